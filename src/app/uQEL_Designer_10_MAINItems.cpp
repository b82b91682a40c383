// Item commands of the main window for SAP 10 dwellings and the multiple-dwelling group:
// creating, copying, renaming, deleting, importing and exporting.

#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMainWindowChooser.h"
#include "uMainWindowSeams.h"
#include "uMainWindowTextFiles.h"
#include "uMessages.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Reading.h"
#include "udmQelLogging.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

namespace {

// Changes the list of buildings in the current project and keeps what refers to them in step: the
// project tree, the current dwelling, the validator and the group's member list. Commands take
// their target from the tree selection, ask for a name, file or confirmation, change the project,
// then rebuild the tree and mark the project as changed. Copy and import read EPC XML into a
// dwelling that is made current first. Since tree nodes hold plain pointers, deletion clears the
// tree and every reference before a building is freed.
const int MaxItemsPerProject = 200;

void ShowText(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

// Takes the building out of the project and hands over its ownership. The delete command ignores
// the returned pointer, so the building is freed at the end of that statement.
std::unique_ptr<TBuilding> ExtractBuilding(TUvalueAndSAPProject &project, TBuilding *building) {
  return project.ExtractBuilding(building);
}

// Names differing only in capitals are the same name.
bool BuildingNameTaken(const QString &name, const TBuilding *except) {
  // The except argument lets a building keep its own name when it is renamed; null compares with
  // all of them.
  for (const auto &b : CurrentProject->Buildings())
    if (b.get() != except && b->BuildingDescription.compare(name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

} // namespace

// Counts up from 1 and always appends to the starting name, so suffixes do not pile up. If "Flat"
// and "Flat (1)" exist, "Flat" becomes "Flat (2)"; a free name is returned unchanged.
QString TQEL_DESIGNER_10_MAIN::FreeBuildingName(const TUvalueAndSAPProject &project,
                                                const QString &start) {
  QString name = start;
  for (int n = 1; project.FindBuilding(name); ++n)
    name = Format("%s (%d)", start, n);
  return name;
}

int TQEL_DESIGNER_10_MAIN::CountSap10Dwellings() const {
  int n = 0;
  if (CurrentProject)
    for (const auto &b : CurrentProject->Buildings())
      n += dynamic_cast<const TSAP_10_Dwelling *>(b.get()) ? 1 : 0;
  return n;
}

// Needs an open project.
void TQEL_DESIGNER_10_MAIN::MarkChanged() {
  CurrentProject->SetDirty(true);
}

// ---- SAP 10 dwellings ----

void TQEL_DESIGNER_10_MAIN::actNewSap10DwellingExecute() {
  TBuildingDescriptionRequest request;
  request.NameTaken = [](const QString &name) { return BuildingNameTaken(name, nullptr); };
  if (!MainWindowChooser().BuildingDescription(this, request))
    return;
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  dwelling->BuildingDescription = request.Name;
  // The version is set before the dwelling joins the project, as ownership moves away with the
  // next statement.
  dwelling->SAP_10_Data()->SAP10_Version = request.Is10_3 ? SAP_10_3 : SAP_10_2;
  CurrentProject->AddBuilding(std::move(dwelling));
  RebuildProjectTree();
  MarkChanged();
}

// The copy is made by writing the source as XML and reading it back, so it holds what that XML
// carries. Only the first selected dwelling is copied.
void TQEL_DESIGNER_10_MAIN::actDuplicateDwellingExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Dwelling || !MainWindowSeams().HasXmlRoad())
    return;
  TSAP_10_Dwelling *source = first->Dwelling;
  // Ask for the copy's name and SAP version.
  TBuildingDescriptionRequest request;
  // Proposes a free name; the dialog can still check what the user types through NameTaken.
  request.Name = FreeBuildingName(*CurrentProject, source->BuildingDescription);
  request.Is10_3 = source->SAP_10_Data()->SAP10_Version == SAP_10_3;
  request.NameTaken = [](const QString &name) { return BuildingNameTaken(name, nullptr); };
  if (!MainWindowChooser().BuildingDescription(this, request))
    return;
  // The copy starts as a new dwelling that the source's EPC XML fills.
  auto copy = std::make_unique<TSAP_10_Dwelling>();
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  // The source is current while its XML is written, then the copy takes its place, together with
  // the validator, before the XML is read.
  sap10->SetCurrent_SAP_10_Dwelling(source);
  const QString xml = MainWindowSeams().BuildDwellingXml(*source);
  sap10->SetCurrent_SAP_10_Dwelling(copy.get());
  if (MainWindowSeams().SetValidationDwelling)
    MainWindowSeams().SetValidationDwelling(copy.get());
  // Read the source's EPC XML into the copy.
  const QString error = MainWindowSeams().ImportDwellingXml(xml, *copy);
  // An error text is shown but does not stop the copy from being added, unlike in the import
  // command below.
  if (!error.isEmpty())
    ShowText(error);
  // Add the copy under its new name.
  copy->BuildingDescription = request.Name;
  CurrentProject->AddBuilding(std::move(copy));
  RebuildProjectTree();
  MarkChanged();
}

// Serves dwellings and groups alike. The version is shown for a dwelling but cannot be changed
// here; actEditSap10VersionExecute does that.
void TQEL_DESIGNER_10_MAIN::actRenameSAP10DwellingExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || (!first->Dwelling && !first->MultipleDwelling))
    return;
  TBuilding *building = first->Dwelling ? static_cast<TBuilding *>(first->Dwelling)
                                        : static_cast<TBuilding *>(first->MultipleDwelling);
  TBuildingDescriptionRequest request;
  request.Name = building->BuildingDescription;
  if (first->Dwelling) {
    request.VersionEnabled = false;
    request.Is10_3 = first->Dwelling->SAP_10_Data()->SAP10_Version == SAP_10_3;
  }
  request.NameTaken = [building](const QString &name) { return BuildingNameTaken(name, building); };
  if (!MainWindowChooser().BuildingDescription(this, request))
    return;
  // The current dwelling is remembered by name, so this must run while the building still has its
  // old one.
  if (FCurrentDwelling == building->BuildingDescription)
    FCurrentDwelling = request.Name;
  building->BuildingDescription = request.Name;
  // The order depends on the names, so sorting follows the renaming and comes before the tree is
  // rebuilt.
  CurrentProject->SortBuildings();
  RebuildProjectTree();
  MarkChanged();
}

// A group has no version to edit, so the command falls back to renaming it. For a dwelling the
// name field is locked and only the version is taken from the dialog.
void TQEL_DESIGNER_10_MAIN::actEditSap10VersionExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first)
    return;
  if (first->MultipleDwelling) {
    actRenameSAP10DwellingExecute();
    return;
  }
  if (!first->Dwelling)
    return;
  TSAP_10_Dwelling *dwelling = first->Dwelling;
  TBuildingDescriptionRequest request;
  request.Name = dwelling->BuildingDescription;
  request.NameEnabled = false;
  request.Is10_3 = dwelling->SAP_10_Data()->SAP10_Version == SAP_10_3;
  if (!MainWindowChooser().BuildingDescription(this, request))
    return;
  dwelling->SAP_10_Data()->SAP10_Version = request.Is10_3 ? SAP_10_3 : SAP_10_2;
  RebuildProjectTree();
  MarkChanged();
}

// Erases the pointer from the member list and does not free the dwelling. Nothing happens if there
// is no group or the dwelling is not a member.
void TQEL_DESIGNER_10_MAIN::RemoveDwellingFromGroup(TBuilding *dwelling) {
  for (const auto &b : CurrentProject->Buildings())
    if (auto *group = dynamic_cast<TSAP10MultipleDwelling *>(b.get())) {
      auto &members = group->DwellingsCollection();
      members.erase(std::remove(members.begin(), members.end(), dwelling), members.end());
      break; // the project's first group
    }
}

void TQEL_DESIGNER_10_MAIN::ForgetDwelling(TBuilding *building) {
  // No reference to a freed dwelling or group may survive anywhere.
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  // Compared by address, so it also works for a group, which simply never matches the current
  // dwelling.
  if (sap10->Current_SAP_10_Dwelling() == building) {
    sap10->SetCurrent_SAP_10_Dwelling(nullptr);
    if (MainWindowSeams().SetValidationDwelling)
      MainWindowSeams().SetValidationDwelling(nullptr);
  }
  if (static_cast<TBuilding *>(sap10->Current_SAP10MultipleDwelling()) == building)
    sap10->SetCurrent_SAP10MultipleDwelling(nullptr);
  // This reads the building's name, so ForgetDwelling has to run before the building is extracted.
  // The test for an empty name keeps an unnamed building from matching when no dwelling is
  // remembered.
  if (!FCurrentDwelling.isEmpty() && FCurrentDwelling == building->BuildingDescription) {
    FCurrentDwelling.clear();
    if (FCards->currentWidget() == FCardSAP10Dwelling)
      ShowProjectCard();
  }
  // Hidden and emptied whichever building goes, as the list may still show a removed dwelling.
  FMultipleDwellingPanel->hide();
  FlbMultipleDwellings->clear();
}

// One item is asked about by name, several by number, for example "3" dwellings. No is the default
// button.
bool TQEL_DESIGNER_10_MAIN::ConfirmDelete(qsizetype Count, const QString &Name,
                                          const QString &Plural) const {
  const QString question =
      Count == 1 ? Format("Are you sure you want to delete \"%s\"?", Name)
                 : Format("Are you sure you want to delete \"%d\" %s?", int(Count), Plural);
  return PromptService().Ask(TPromptKind::Confirmation, question, pbYes | pbNo, pbNo, QString()) ==
         pbYes;
}

// The first selected node decides whether dwellings or a group are deleted. For a group only the
// first one is taken.
void TQEL_DESIGNER_10_MAIN::actDeleteSap10DwellingExecute() {
  // Nothing selected, nothing to delete.
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  if (nodes.isEmpty())
    return;
  const TProjectTreeNode *first = NodeOf(nodes.first());
  if (!first)
    return;
  // Dwellings: each leaves its group and every reference to it goes.
  if (first->Dwelling) {
    // An empty list here means that the selection is mixed, as the message says; nothing is
    // deleted then.
    const QList<TSAP_10_Dwelling *> dwellings = SelectedObjectsOf(&TProjectTreeNode::Dwelling);
    if (dwellings.isEmpty()) {
      ShowText(QStringLiteral("not all selected items are SAP dwellings"));
      return;
    }
    if (!ConfirmDelete(dwellings.size(), dwellings.first()->BuildingDescription,
                       QStringLiteral("dwellings")))
      return;
    // Tree nodes point at the dwellings, so they go before the first dwelling is freed. From here
    // on only the pointers copied into the list are used, not the node.
    ClearProjectTree();
    for (TSAP_10_Dwelling *d : dwellings) {
      // The order matters: the group and the other references let go of the dwelling first,
      // because the extraction frees it.
      RemoveDwellingFromGroup(d);
      ForgetDwelling(d);
      ExtractBuilding(*CurrentProject, d);
    }
    RebuildProjectTree();
    MarkChanged();
    return;
  }
  // A group: its members stay in the project.
  if (first->MultipleDwelling) {
    // Copied out of the node, because clearing the tree may free the node before the group is
    // extracted.
    TSAP10MultipleDwelling *group = first->MultipleDwelling;
    if (!ConfirmDelete(1, group->BuildingDescription, QString()))
      return;
    ClearProjectTree();
    ForgetDwelling(group);
    ExtractBuilding(*CurrentProject, group);
    RebuildProjectTree();
    MarkChanged();
  }
}

// Overwrites the data of every other SAP 10 dwelling in the project, not only the selected ones,
// hence the question with No as default.
void TQEL_DESIGNER_10_MAIN::actCopyNonGeometryDetailsExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Dwelling)
    return;
  TSAP_10_Dwelling *source = first->Dwelling;
  // The source is taken off the count: with four SAP 10 dwellings the question speaks of 3.
  if (PromptService().Ask(TPromptKind::Confirmation,
                          Format("Are you sure you want to copy non geometry details from \"%s\" "
                                 "to %d dwellings in this project?",
                                 source->BuildingDescription, CountSap10Dwellings() - 1),
                          pbYes | pbNo, pbNo, QString()) != pbYes)
    return;
  for (const auto &b : CurrentProject->Buildings()) {
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(b.get());
    // The source is recognised by its name; groups fail the cast and are passed over.
    if (!d || d->BuildingDescription == source->BuildingDescription)
      continue;
    d->CloneNonGeometryData(source);
    // Each changed dwelling is validated at once, so that the findings shown after the loop match
    // the copied data.
    if (MainWindowSeams().ValidateDwelling)
      MainWindowSeams().ValidateDwelling(*d);
  }
  ShowDwellingFindings();
  MarkChanged();
}

// The dwelling joins the project only after its XML has been read without an error. Until then
// this method owns it, and the failure paths must clear the references to it.
void TQEL_DESIGNER_10_MAIN::actImportSAP10DwelllingExecute() {
  if (!MainWindowSeams().HasXmlRoad())
    return;
  // Choose the EPC XML file.
  const QString file = MainWindowChooser().OpenFileName(this, QStringLiteral("XML (*.xml)"),
                                                        QStringLiteral("xml"), QString());
  if (file.isEmpty())
    return;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    ShowText(Format("Cannot read %s", file));
    return;
  }
  // Decoded as the EPC XML reader decodes a file: other programs write Windows-1252 as well.
  const QString xml = DecodeEpcXmlFile(in.readAll());
  // A new dwelling, current while its XML is read.
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  TQelSAP10 *sap10 = FQelSingle->QelSAP10();
  sap10->SetCurrent_SAP_10_Dwelling(dwelling.get());
  if (MainWindowSeams().SetValidationDwelling)
    MainWindowSeams().SetValidationDwelling(dwelling.get());
  QString error;
  try {
    error = MainWindowSeams().ImportDwellingXml(xml, *dwelling);
  } catch (...) {
    // Nothing may go on pointing at the dwelling that is freed here.
    sap10->SetCurrent_SAP_10_Dwelling(nullptr);
    if (MainWindowSeams().SetValidationDwelling)
      MainWindowSeams().SetValidationDwelling(nullptr);
    // Passed on after the references are cleared; leaving the method then frees the dwelling.
    throw;
  }
  // A file the reader refuses adds nothing.
  if (!error.isEmpty()) {
    // The dwelling is freed on return, so the current dwelling and the validator are reset first.
    ShowText(error);
    sap10->SetCurrent_SAP_10_Dwelling(nullptr);
    sap10->SetCurrent_SAP10MultipleDwelling(nullptr);
    if (MainWindowSeams().SetValidationDwelling)
      MainWindowSeams().SetValidationDwelling(nullptr);
    return;
  }
  // Named after the file, made unique, added to the project.
  dwelling->BuildingDescription =
      FreeBuildingName(*CurrentProject, QFileInfo(file).completeBaseName());
  // Copied now because the next statement moves the dwelling away and leaves the local pointer
  // null.
  const QString rrn = dwelling->EPCReferenceNumber;
  CurrentProject->AddBuilding(std::move(dwelling));
  MarkChanged();
  RebuildProjectTree();
  static const QRegularExpression rrnPattern(
      QStringLiteral("^[0-9]{4}-[0-9]{4}-[0-9]{4}-[0-9]{4}-[0-9]{4}$"));
  // Five groups of four digits and four hyphens make 24 characters. The length test is needed as
  // well, because $ also matches before a final line break. A bad or empty number only brings a
  // message; the dwelling stays in the project.
  if (!rrnPattern.match(rrn).hasMatch() || rrn.size() > 24)
    ShowText(Format("RRN (%s) has invalid format, should be %s ", rrn,
                    QStringLiteral("0000-0000-0000-0000-0000")));
  ShowProjectCard();
}

// Writes the first selected dwelling and changes nothing in the project, so it is not marked as
// changed. A failed write is reported and the project card is shown all the same.
void TQEL_DESIGNER_10_MAIN::actExportSap10DwelllingExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Dwelling || !MainWindowSeams().HasXmlRoad())
    return;
  const QString file = MainWindowChooser().SaveFileName(this, QStringLiteral("XML (*.xml)"),
                                                        QStringLiteral("xml"), QString());
  if (file.isEmpty())
    return;
  if (!WriteTextFile(file, MainWindowSeams().BuildDwellingXml(*first->Dwelling)))
    ShowText(Format("Cannot write %s", file));
  ShowProjectCard();
}

// ---- The multiple-dwelling group ----

void TQEL_DESIGNER_10_MAIN::actInsertMultipleDwellingExecute() {
  // A project holds at most one group, which is why RemoveDwellingFromGroup can stop at the first.
  for (const auto &b : CurrentProject->Buildings())
    if (dynamic_cast<TSAP10MultipleDwelling *>(b.get())) {
      ShowText(QStringLiteral("Only one multiple dwelling allowed in a project"));
      return;
    }
  AddMultipleDwellingBuilding();
  RebuildProjectTree();
}

void TQEL_DESIGNER_10_MAIN::AddMultipleDwellingBuilding() {
  // The limit counts all buildings, dwellings and groups together: at 199 one more fits, at 200
  // the command stops.
  if (CurrentProject->BuildingCount() >= MaxItemsPerProject) {
    PromptInformation(
        Format("There is a maximum of %d calculations per project.", MaxItemsPerProject));
    return;
  }
  // The proposed number is the building count plus one, so with 3 buildings it reads "Building 4 -
  // SAP 10 Multiple Dwelling".
  QString description =
      Format("Building %d - SAP 10 Multiple Dwelling", CurrentProject->BuildingCount() + 1);
  // Asks again while the text is blank; only cancelling leaves without a group. The text is stored
  // as typed, since trimming serves the test alone.
  for (;;) {
    if (!PromptInputQuery(QStringLiteral("Description"),
                          QStringLiteral("Enter a description for the building:-"), description))
      return;
    if (!description.trimmed().isEmpty())
      break;
  }
  auto group = std::make_unique<TSAP10MultipleDwelling>();
  group->BuildingDescription = description;
  CurrentProject->AddBuilding(std::move(group));
  MarkChanged();
}

// Takes a dwelling out of the group only; it remains in the project.
void TQEL_DESIGNER_10_MAIN::actMultipleRemoveDwellingExecute() {
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  const TProjectTreeNode *first = nodes.isEmpty() ? nullptr : NodeOf(nodes.first());
  if (!first || !first->MultipleDwelling) {
    PromptError(QStringLiteral("Selected node is not multiple dwelling"));
    return;
  }
  auto &members = first->MultipleDwelling->DwellingsCollection();
  // The list row is used directly as the index into the members, so both must keep the same order.
  // The range check covers no selection, which gives -1.
  const int row = FlbMultipleDwellings->currentRow();
  if (row < 0 || row >= int(members.size()))
    return;
  members.erase(members.begin() + row);
  MarkChanged();
  ApplyNodeTexts(nodes.first());
  // An emptied group has nothing left to show, so its panel closes and it stops being the current
  // group; otherwise the list is filled again to match the shifted rows.
  if (members.empty()) {
    FMultipleDwellingPanel->hide();
    FQelSingle->QelSAP10()->SetCurrent_SAP10MultipleDwelling(nullptr);
  } else
    ShowMultipleDwellingDetails(nodes.first());
}

// Item commands of the main window for U-value constructions: creating, copying, renaming,
// deleting, importing from another project and from and to construction JSON.

#include "Element.h"
#include "uBuilding.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uMainWindowChooser.h"
#include "uMainWindowTextFiles.h"
#include "uMessages.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQelSingle.h"
#include "uSanitizeFilename.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueImportExport.h"
#include "udmQelLogging.h"
#include "uframeSAP10Uvalue.h"
#include "ufrmSap10SelectUvalueTemplate.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <exception>

namespace {

// UvalueLimitReached compares with "less than": at 199 constructions one more is accepted, at 200
// it is refused.
const int MaxItemsPerProject = 200;

void ShowText(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

// Names compare without regard to case; a construction being renamed counts too.
bool UvalueNameTaken(const QString &name) {
  return CurrentProject->UvalueObjectsList.IndexOf(name) >= 0;
}

// An element takes its U-value from the construction of that name (the link box of the element
// dialog); one with a file date took it from a U-value file of that path instead.
bool LinksTo(const TElement &Element, const QString &ConstructionName) {
  // The test for an empty name keeps an element without a link from matching a construction whose
  // name is empty.
  return Element.zDateStamp == 0 && !Element.UvalueFileName.isEmpty() &&
         Element.UvalueFileName.compare(ConstructionName, Qt::CaseInsensitive) == 0;
}

// Calls Visit for every element of every SAP 10 dwelling of the project, with its dwelling.
template <class F> void ForEachDwellingElement(TUvalueAndSAPProject &Project, F Visit) {
  // Other kinds of building are passed over, as are a missing element collection and empty places
  // in it. Visit gets references to the project's own objects and may change them, as renaming
  // does.
  for (const auto &b : Project.Buildings())
    if (auto *d = dynamic_cast<TSAP_10_Dwelling *>(b.get())) {
      TElementCollection *elements = d->GetElementCollection();
      for (int i = 0; elements && i < elements->Count(); ++i)
        if (TElement *e = elements->Objects(i))
          Visit(*d, *e);
    }
}

// The descriptions of the dwellings with an element linked to one of the constructions, in
// project order.
QStringList DwellingsLinkedTo(TUvalueAndSAPProject &Project,
                              const QList<TConstruction *> &Constructions) {
  QStringList names;
  ForEachDwellingElement(Project, [&](TSAP_10_Dwelling &D, TElement &E) {
    for (const TConstruction *c : Constructions)
      if (LinksTo(E, c->ConstructionName) && !names.contains(D.BuildingDescription))
        names << D.BuildingDescription;
  });
  return names;
}

// A construction's name made safe for a file name.
QString SafeFileName(const QString &name) {
  // Outer blanks are removed before the name is sanitized.
  return SanitizeFilename(name.trimmed());
}

} // namespace

QString TQEL_DESIGNER_10_MAIN::FreeUvalueName(const TUvalueAndSAPProject &project,
                                              const QString &start) {
  QString name = start;
  // The number is always added to the original name, not to the last attempt: with "Wall" and
  // "Wall (1)" taken the result is "Wall (2)", not "Wall (1) (1)". A free name comes back
  // unchanged.
  for (int n = 1; project.UvalueObjectsList.IndexOf(name) >= 0; ++n)
    name = Format("%s (%d)", start, n);
  return name;
}

// Failures derived from std::exception end here, so one construction that cannot be calculated
// does not stop RebuildProjectTree from listing the others.
void TQEL_DESIGNER_10_MAIN::RecalculateConstruction(TConstruction &construction) {
  // Condensation risk is calculated with the U-value card's box, which comes with the card.
  try {
    CalculateUvalue(construction, false);
  } catch (const std::exception &) {
    // A construction that cannot be calculated shows the U-value it holds.
  }
}

// Refreshes the node and the status text after a calculation without rebuilding the tree, so the
// selection stays. It does nothing while there is no tree.
void TQEL_DESIGNER_10_MAIN::ConstructionRecalculated(TConstruction *construction) {
  if (!FProjectTree)
    return;
  for (QTreeWidgetItemIterator it(FProjectTree); *it; ++it) {
    const TProjectTreeNode *node = NodeOf(*it);
    if (node && node->Construction == construction)
      ApplyNodeTexts(*it);
  }
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  const TProjectTreeNode *first = nodes.size() == 1 ? NodeOf(nodes.first()) : nullptr;
  // The status text belongs to this construction if its node is the only one selected, or if it is
  // open on the U-value card and that card is in front. Otherwise the text describes something
  // else and is left alone.
  const bool shown = (first && first->Construction == construction) ||
                     (FUvalueFrame && FUvalueFrame->Construction() == construction &&
                      FCards->currentWidget() == FCardUValue);
  if (shown) {
    FstatusDetails->setText(
        construction->getCombinedUvalueStr(false, false, false, 0, false, nullptr, false));
    FstatusDetails->show();
  }
}

// ---- U-value constructions ----

bool TQEL_DESIGNER_10_MAIN::UvalueLimitReached() {
  // Needs an open project. It informs the user itself, so the callers simply return when it gives
  // true.
  if (CurrentProject->UvalueObjectsList.Count() < MaxItemsPerProject)
    return false;
  PromptInformation(
      Format("There is a maximum of %d U-value calculations per project.", MaxItemsPerProject));
  return true;
}

void TQEL_DESIGNER_10_MAIN::AppendConstruction(std::unique_ptr<TConstruction> construction) {
  // The name is read before the pointer is moved away. It becomes the list's key and has to equal
  // ConstructionName, because renaming and deleting find the entry by that name.
  const QString name = construction->ConstructionName;
  CurrentProject->UvalueObjectsList.Add(name, std::move(construction));
}

void TQEL_DESIGNER_10_MAIN::NewUvalue() {
  if (UvalueLimitReached())
    return;
  // The proposal comes from the count, so with 3 constructions it is "Uvalue Element 4". After
  // deletions that name may still be in use, which is why the chooser is given UvalueNameTaken.
  QString name = Format("Uvalue Element %d", CurrentProject->UvalueObjectsList.Count() + 1);
  if (MainWindowChooser().UvalueName(this, name,
                                     [](const QString &n) { return UvalueNameTaken(n); })) {
    AppendConstruction(std::make_unique<TConstruction>(name, QString()));
    MarkChanged();
  }
  RebuildProjectTree();
}

void TQEL_DESIGNER_10_MAIN::actDuplicateUvalueExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  // The limit is tested last, so its message appears only when there is a construction to
  // duplicate.
  if (!first || !first->Construction || UvalueLimitReached())
    return;
  TConstruction *source = first->Construction;
  QString name = FreeUvalueName(*CurrentProject, source->ConstructionName);
  if (!MainWindowChooser().UvalueName(this, name,
                                      [](const QString &n) { return UvalueNameTaken(n); }))
    return;
  auto copy = std::make_unique<TConstruction>(name, QString());
  copy->Clone(*source);
  // ChangeName follows Clone so that the chosen name stands whatever Clone has copied from the
  // source.
  copy->ChangeName(name);
  AppendConstruction(std::move(copy));
  RebuildProjectTree();
  MarkChanged();
}

void TQEL_DESIGNER_10_MAIN::actRenameUvalueExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Construction)
    return;
  TConstruction *c = first->Construction;
  QString name = c->ConstructionName;
  if (!MainWindowChooser().UvalueName(this, name,
                                      [](const QString &n) { return UvalueNameTaken(n); }))
    return;
  // The list is keyed by name: the construction moves to its new key.
  auto &list = CurrentProject->UvalueObjectsList;
  const int index = list.IndexOf(c->ConstructionName);
  if (index < 0)
    return;
  // Extract hands the object over instead of deleting it. The construction keeps its address, so
  // pointers held by the tree and the U-value frame remain valid during the rename.
  std::unique_ptr<TConstruction> owned = list.Extract(index);
  // The old name is copied before ChangeName, since both the current name and the element links
  // are still compared with it.
  const QString oldName = owned->ConstructionName;
  if (FCurrentConstruction == oldName)
    FCurrentConstruction = name;
  owned->ChangeName(name);
  AppendConstruction(std::move(owned));
  // The elements linked to the construction follow it to its new name.
  ForEachDwellingElement(*CurrentProject, [&](TSAP_10_Dwelling &, TElement &E) {
    if (LinksTo(E, oldName))
      E.UvalueFileName = name;
  });
  RebuildProjectTree();
  MarkChanged();
}

// Has to run while the construction still exists, because it reads its name. It takes the object
// out of the U-value frame, the current name and the report windows, so none of them is left with
// a deleted construction.
void TQEL_DESIGNER_10_MAIN::ForgetConstruction(TConstruction *construction) {
  if (FUvalueFrame && FUvalueFrame->Construction() == construction)
    FUvalueFrame->ClearConstruction();
  if (!FCurrentConstruction.isEmpty() && FCurrentConstruction == construction->ConstructionName) {
    FCurrentConstruction.clear();
    // The project card is brought forward only if the U-value card was showing; another card stays
    // where it is.
    if (FCards->currentWidget() == FCardUValue)
      ShowProjectCard();
  }
  // Report windows drop the construction they show.
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionClosed, nullptr));
}

void TQEL_DESIGNER_10_MAIN::actDeleteUvalueExecute() {
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  const TProjectTreeNode *first = nodes.isEmpty() ? nullptr : NodeOf(nodes.first());
  if (!first || !first->Construction)
    return;
  const QList<TConstruction *> constructions = SelectedObjectsOf(&TProjectTreeNode::Construction);
  // The first node is known to be a construction, so an empty list is taken to mean that the
  // selection also holds something else.
  if (constructions.isEmpty()) {
    ShowText(QStringLiteral("not all selected items are U-value"));
    return;
  }
  // The question names the dwellings whose elements take their U-value from one of them.
  const QStringList linked = DwellingsLinkedTo(*CurrentProject, constructions);
  // Unlinked constructions get the usual delete question. With links the question is longer and No
  // is the default button, since the elements of those dwellings depend on the construction.
  if (linked.isEmpty()) {
    if (!ConfirmDelete(constructions.size(), constructions.first()->ConstructionName,
                       QStringLiteral("U-values")))
      return;
  } else {
    const QString which = constructions.size() == 1
                              ? Format("\"%s\" is", constructions.first()->ConstructionName)
                              : QStringLiteral("Some of these U-values are");
    const QString question =
        constructions.size() == 1
            ? Format("Are you sure you want to delete \"%s\"?",
                     constructions.first()->ConstructionName)
            : Format("Are you sure you want to delete \"%d\" U-values?", int(constructions.size()));
    if (PromptService().Ask(TPromptKind::Confirmation,
                            Format("%s linked to elements of these dwellings:\n\n%s\n\n%s", which,
                                   linked.join(QLatin1Char('\n')), question),
                            pbYes | pbNo, pbNo, QString()) != pbYes)
      return;
  }
  // The nodes hold plain pointers to the constructions, so the tree is emptied before the first
  // one is deleted.
  ClearProjectTree();
  auto &list = CurrentProject->UvalueObjectsList;
  for (TConstruction *c : constructions) {
    ForgetConstruction(c);
    // The index is looked up anew for each construction because a deletion shifts the entries
    // behind it. The pointer comparison makes sure that the entry found by name is the selected
    // object and not another one.
    const int index = list.IndexOf(c->ConstructionName);
    if (index >= 0 && list.Object(index) == c)
      list.Delete(index);
  }
  RebuildProjectTree();
  MarkChanged();
}

void TQEL_DESIGNER_10_MAIN::actImportFromUvalueTemplateExecute() {
  // The chooser adds the construction and marks the project changed itself.
  if (ImportFromUvalueTemplate(this, *CurrentProject))
    RebuildProjectTree();
}

void TQEL_DESIGNER_10_MAIN::actImportUvalueExecute() {
  if (UvalueLimitReached())
    return;
  const QString startup = QelSettings().StartupFolder;
  const QString file = MainWindowChooser().OpenFileName(
      this,
      QStringLiteral("QEL Vuvazavi 6 File (*.QDP);;QEL Vuvazavi U-value Template (*.QTF);;QEL "
                     "Vuvazavi 10 File (*.QDP10)"),
      QStringLiteral("QDP"), startup);
  if (file.isEmpty())
    return;
  // The other project lives only until this function returns and owns its constructions, so the
  // chosen one is cloned instead of moved over.
  TUvalueAndSAPProject source;
  if (source.loadProjectFile(file, true, QString(), false) != 0)
    return;
  QStringList names;
  for (int i = 0; i < source.UvalueObjectsList.Count(); ++i)
    names << source.UvalueObjectsList.Key(i);
  const int chosen = MainWindowChooser().SelectObject(this, names);
  // A negative index means that nothing was chosen.
  if (chosen < 0 || chosen >= names.size())
    return;
  const TConstruction *from = source.UvalueObjectsList.Object(chosen);
  QString name = from->ConstructionName;
  auto copy = std::make_unique<TConstruction>(name, QString());
  copy->Clone(*from);
  // The user is asked for a name only when the imported one is taken. Cancelling discards the copy
  // and leaves the project unchanged.
  if (UvalueNameTaken(name)) {
    if (!MainWindowChooser().UvalueName(this, name,
                                        [](const QString &n) { return UvalueNameTaken(n); }))
      return;
  }
  copy->ChangeName(name);
  AppendConstruction(std::move(copy));
  MarkChanged();
  RebuildProjectTree();
}

void TQEL_DESIGNER_10_MAIN::actExportUvalueToJsonExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Construction)
    return;
  const QString file = MainWindowChooser().SaveFileName(
      this, QStringLiteral("QDPJSON (*.qdpjson)"), QStringLiteral("qdpjson"),
      SafeFileName(first->Construction->ConstructionName));
  if (file.isEmpty())
    return;
  TUvalueImportExport exporter;
  // Exporting only reads the construction, so the project is neither marked as changed nor
  // rebuilt.
  if (!WriteTextFile(file, exporter.GetExportJSON(first->Construction)))
    ShowText(Format("Cannot write %s", file));
}

void TQEL_DESIGNER_10_MAIN::actImportUvalueFromJsonExecute() {
  // The project's limit holds for every way a construction comes in.
  if (UvalueLimitReached())
    return;
  const QString file = MainWindowChooser().OpenFileName(this, QStringLiteral("QDPJSON (*.qdpjson)"),
                                                        QStringLiteral("qdpjson"), QString());
  if (file.isEmpty())
    return;
  std::unique_ptr<TConstruction> construction;
  // Reading, parsing and a first calculation share one handler, and the two throws below use it as
  // well. Nothing has been added to the project at this point, so a failure leaves it as it was.
  try {
    QString text;
    if (!ReadTextFile(file, text))
      throw std::runtime_error("The file cannot be read");
    TUvalueImportExport importer;
    construction = importer.ReadConstructionFromJson(text, file);
    if (!construction)
      throw std::runtime_error("No construction in the file");
    // Called directly and not through RecalculateConstruction, which swallows the exception: a
    // construction that cannot be calculated is to be refused here.
    CalculateUvalue(*construction, false);
  } catch (const std::exception &e) {
    // The reader's words name the file and what in it was refused.
    const QString reason = QString::fromUtf8(e.what());
    ShowText(QStringLiteral("Error Opening file") + QStringLiteral("\n\n") + reason);
    LogEventQuietly(reason, file, eltException);
    return;
  }
  QString name = construction->ConstructionName;
  // The name is settled before the construction joins the list, because AppendConstruction uses it
  // as the key. Cancelling the chooser drops the construction.
  if (UvalueNameTaken(name)) {
    if (!MainWindowChooser().UvalueName(this, name,
                                        [](const QString &n) { return UvalueNameTaken(n); }))
      return;
    construction->ChangeName(name);
  }
  AppendConstruction(std::move(construction));
  RebuildProjectTree();
  MarkChanged();
  ShowProjectCard();
}

// The project tree of the main window: its nodes and texts, the selection rules that enable
// the item actions, opening items, drag and drop onto the multiple-dwelling group and the
// group's panel.

#include "SAP_10_Data.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uFrameSAP10Controls.h"
#include "uMainWindowSeams.h"
#include "uMessages.h"
#include "uProjectTree.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uUvalueAndSAPProject.h"
#include "uframeSAP10Uvalue.h"
#include "uframeTestOptions.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTreeWidgetItemIterator>
#include <exception>
#include <optional>

namespace {

// AddNode cuts a longer caption on the right, so a name of 300 characters keeps its first 255.
const int MaxCaptionLength = 255;

int FindingCount(const TSAP_10_Dwelling &d) {
  // Without the AnomalyCount hook a dwelling counts as having no findings, and ApplyNodeTexts goes
  // on to its rating.
  return MainWindowSeams().AnomalyCount ? MainWindowSeams().AnomalyCount(d) : 0;
}

bool ResultsValid(const TSAP_10_Dwelling &d) {
  // Without the ResultsValid hook a dwelling counts as uncalculated: its node shows no rating, and
  // UpdateSelectionActions keeps the report print disabled for it.
  return MainWindowSeams().ResultsValid && MainWindowSeams().ResultsValid(d);
}

// While it lives, the messages of the calculations are kept with the construction they came
// from; questions still go to the user.
class TGatheredCalculationMessages : public IPromptService {
public:
  // FOuter is bound to the current service before FScope installs this object in its place. The
  // other way round, FOuter would refer to this object and a forwarded question would call itself.
  TGatheredCalculationMessages() : FOuter(PromptService()) { FScope.emplace(this); }
  // Copying is barred because the scope was given the address of this very object.
  TGatheredCalculationMessages(const TGatheredCalculationMessages &) = delete;
  TGatheredCalculationMessages &operator=(const TGatheredCalculationMessages &) = delete;

  // The caption is dropped and the text is prefixed with the construction's name, so Construction
  // has to be set before a calculation starts. The same text for the same construction is kept
  // once; for another construction it gives a new line.
  void Show(TPromptKind kind, const QString &text, const QString &) override {
    const QString line = Format("\"%s\": %s", Construction, text);
    if (!FLines.contains(line))
      FLines << line;
    // One error raises the kind of the combined message, and later warnings do not lower it again.
    if (kind == TPromptKind::Error)
      FKind = TPromptKind::Error;
  }
  // A calculation waits for the answer, so a question cannot be held back until ShowOnce.
  int Ask(TPromptKind kind, const QString &text, int buttons, int defaultButton,
          const QString &caption) override {
    return FOuter.Ask(kind, text, buttons, defaultButton, caption);
  }
  bool InputQuery(const QString &caption, const QString &prompt, QString &value) override {
    return FOuter.InputQuery(caption, prompt, value);
  }
  // Ends the redirection first, so that later messages reach the user directly, then shows the
  // kept lines as one message. Nothing is shown when no line was gathered. Without this call the
  // lines are lost, since the destructor does not show them.
  void ShowOnce() {
    FScope.reset();
    if (!FLines.isEmpty())
      FOuter.Show(FKind,
                  QStringLiteral("Calculating the project's U-values:\n\n") +
                      FLines.join(QStringLiteral("\n\n")),
                  QString());
    FLines.clear();
  }

  QString Construction; // the construction being calculated

private:
  // Held by reference: the outer service has to outlive this object.
  IPromptService &FOuter;
  std::optional<TScopedPromptService> FScope;
  QStringList FLines;
  TPromptKind FKind = TPromptKind::Warning;
};

} // namespace

// Gives null for a null item as well as for one that is not a TProjectTreeItem. The result points
// into the item, so it is valid only as long as the item is and must not be kept across
// ClearProjectTree.
const TProjectTreeNode *TQEL_DESIGNER_10_MAIN::NodeOf(const QTreeWidgetItem *item) {
  auto *p = dynamic_cast<const TProjectTreeItem *>(item);
  return p ? &p->Node : nullptr;
}

// Creates the heading at its first use and remembers it in the caller's field, so a kind without
// items gets no heading. The field must be null once the tree has been cleared. The heading's node
// has a caption but no object, which is why UpdateSelectionActions counts a selected heading among
// the other nodes.
QTreeWidgetItem *TQEL_DESIGNER_10_MAIN::GroupNode(QTreeWidgetItem *&field, const QString &caption) {
  if (!field) {
    auto *item = new TProjectTreeItem(FProjectTree);
    item->Node.Caption = caption;
    // The drop flag alone does not make a heading a target: DropDwellingOnGroup ignores a node
    // without a MultipleDwelling.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    ApplyNodeTexts(item);
    QFont f = item->font(0);
    f.setBold(true);
    item->setFont(0, f);
    field = item;
  }
  return field;
}

// Stores its own copy of the node, but the objects the node points to still belong to the project.
// They have to outlive the item, or the tree has to be cleared before they are deleted.
QTreeWidgetItem *TQEL_DESIGNER_10_MAIN::AddNode(QTreeWidgetItem *parent,
                                                const TProjectTreeNode &node) {
  auto *item = new TProjectTreeItem(parent);
  item->Node = node;
  item->Node.Caption = node.Caption.left(MaxCaptionLength);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The flags follow the object behind the node: a dwelling can be picked up and a group can
  // receive it. CanDragNode adds the condition that the project has a group at all.
  if (node.Dwelling)
    flags |= Qt::ItemIsDragEnabled;
  if (node.MultipleDwelling)
    flags |= Qt::ItemIsDropEnabled;
  item->setFlags(flags);
  ApplyNodeTexts(item);
  return item;
}

void TQEL_DESIGNER_10_MAIN::AddDwellingNode(TSAP_10_Dwelling *dwelling) {
  TProjectTreeNode node;
  // The caption is a copy of the name at this moment. ApplyNodeTexts prefers it to the dwelling's
  // own name, so a changed name appears after RebuildProjectTree.
  node.Caption = dwelling->BuildingDescription;
  node.Dwelling = dwelling;
  AddNode(GroupNode(FSAP10DwellingNode, QStringLiteral("SAP 10 Dwelling")), node);
}

void TQEL_DESIGNER_10_MAIN::AddMultipleDwellingNode(TSAP10MultipleDwelling *group) {
  TProjectTreeNode node;
  node.Caption = group->BuildingDescription;
  node.MultipleDwelling = group;
  AddNode(GroupNode(FMultipleDwellingNode, QStringLiteral("Multiple Dwelling")), node);
}

void TQEL_DESIGNER_10_MAIN::AddUvalueNode(TConstruction *construction) {
  TProjectTreeNode node;
  node.Caption = construction->ConstructionName;
  node.Construction = construction;
  AddNode(GroupNode(FUValueNode, QStringLiteral("U-value")), node);
}

// Works out the three columns from the object behind the node. It can be called again on an
// existing item, which lets the callers refresh a text without rebuilding the tree and losing the
// selection.
void TQEL_DESIGNER_10_MAIN::ApplyNodeTexts(QTreeWidgetItem *item) {
  const TProjectTreeNode *node = NodeOf(item);
  if (!node)
    return;
  // Column 0: the caption, else the item's name.
  QString text = node->Caption;
  // Only an empty caption falls back to the object's name, which is then read afresh at each call.
  // That text is not cut to MaxCaptionLength.
  if (text.isEmpty()) {
    if (node->Dwelling)
      text = node->Dwelling->BuildingDescription;
    else if (node->MultipleDwelling)
      text = node->MultipleDwelling->BuildingDescription;
    else if (node->Construction)
      text = node->Construction->ConstructionName;
    else
      text = QStringLiteral("Invalid Node Record");
  }
  item->setText(0, text);

  QString col1, col2;
  QFont small = item->font(1);
  small.setPointSize(8);
  if (const TSAP_10_Dwelling *d = node->Dwelling) {
    // Findings take precedence over the rating: 1 gives "1 Anomaly", 3 gives "3 Anomalies", and 0
    // gives the rating if the results are valid and the display hook is set. Otherwise the column
    // stays empty.
    const int findings = FindingCount(*d);
    if (findings == 1)
      col1 = QStringLiteral("1 Anomaly");
    else if (findings >= 2)
      col1 = Format("%d Anomalies", findings);
    else if (ResultsValid(*d) && MainWindowSeams().SAPRatingDisplay)
      col1 = MainWindowSeams().SAPRatingDisplay(*d);
    // Findings are written small and in red; a valid rating instead colours the background of the
    // cell.
    if (findings > 0) {
      item->setFont(1, small);
      item->setForeground(1, QBrush(Qt::red));
    } else if (ResultsValid(*d) && MainWindowSeams().SAPRatingColor)
      item->setBackground(1, QBrush(MainWindowSeams().SAPRatingColor(*d)));
    // Scottish results name their kind; the texts need the result record.
    col2 = d->SAP_10_Data()->GetSAP10Version();
  } else if (const TSAP10MultipleDwelling *g = node->MultipleDwelling) {
    const int n = int(g->DwellingsCollection().size());
    col1 = n == 1 ? QStringLiteral("1 Dwellling") : Format("%d Dwellings", n);
  } else if (const TConstruction *c = node->Construction) {
    // The U-value is rounded to two decimals for display, so 0.284 reads "U-value 0.28".
    col1 = Format("U-value %0.2f", c->getCombinedMethodUvalue());
    item->setFont(1, small);
  }
  item->setText(1, col1);
  item->setText(2, col2);
}

// Refreshes the dwelling nodes in place, so the selection and the expanded branches stay as they
// are.
void TQEL_DESIGNER_10_MAIN::ShowDwellingFindings() {
  for (QTreeWidgetItemIterator it(FProjectTree); *it; ++it)
    if (const TProjectTreeNode *node = NodeOf(*it); node && node->Dwelling)
      ApplyNodeTexts(*it);
}

// Deletes all items and builds new ones from CurrentProject, so item and node pointers taken
// before the call are invalid afterwards and the selection is gone. Without a project the tree
// stays empty.
void TQEL_DESIGNER_10_MAIN::RebuildProjectTree() {
  // Start from an empty tree without its group nodes.
  FProjectTree->setUpdatesEnabled(false);
  ClearProjectTree();
  // Switched off here and on again when a group turns up below; CanDragNode relies on it.
  FMultipleDwellingsInProject = false;
  if (CurrentProject) {
    // Every building in the project's order, dwellings validated on the way.
    for (const auto &b : CurrentProject->Buildings()) {
      if (auto *d = dynamic_cast<TSAP_10_Dwelling *>(b.get())) {
        // Validation comes before the node is added because the node's text shows the number of
        // findings.
        if (MainWindowSeams().ValidateDwelling)
          MainWindowSeams().ValidateDwelling(*d);
        AddDwellingNode(d);
      } else if (auto *g = dynamic_cast<TSAP10MultipleDwelling *>(b.get())) {
        AddMultipleDwellingNode(g);
        FMultipleDwellingsInProject = true;
      } else {
        TProjectTreeNode node;
        node.Caption = b->BuildingDescription;
        // A building that is neither of the two SAP 10 types is listed as an older dwelling and
        // kept through its base class pointer.
        node.OlderDwelling = b.get();
        AddNode(GroupNode(FOtherDwellingNode, QStringLiteral("Other SAP Dwelling")), node);
      }
    }
    // Every construction, recalculated first so that its text shows the current U-value. What
    // the calculations have to say is said once, in one message that names each construction.
    TGatheredCalculationMessages gathered;
    for (int i = 0; i < CurrentProject->UvalueObjectsList.Count(); ++i) {
      TConstruction *c = CurrentProject->UvalueObjectsList.Object(i);
      // The name is set before the calculation, as Show puts it in front of whatever the
      // calculation reports.
      gathered.Construction = c->ConstructionName;
      RecalculateConstruction(*c);
      AddUvalueNode(c);
    }
    gathered.ShowOnce();
  }
  // Show the tree and what the selection enables.
  FProjectTree->setUpdatesEnabled(true);
  // Nothing is selected in the new tree, so this hides the group panel, disables the item actions
  // and tells the report windows that no construction is shown.
  TreeClick();
  FProjectTree->expandAll();
}

QList<QTreeWidgetItem *> TQEL_DESIGNER_10_MAIN::SelectedNodes() const {
  // In tree order, so that "the first selected node" is the top-most one.
  QList<QTreeWidgetItem *> nodes;
  for (QTreeWidgetItemIterator it(FProjectTree, QTreeWidgetItemIterator::Selected); *it; ++it)
    nodes << *it;
  return nodes;
}

// Clearing deletes the headings too. The four fields must be reset with it, or GroupNode would
// take a deleted heading for an existing one and add children to it.
void TQEL_DESIGNER_10_MAIN::ClearProjectTree() {
  FProjectTree->clear();
  FSAP10DwellingNode = FMultipleDwellingNode = FOtherDwellingNode = FUValueNode = nullptr;
}

// Null stands for an empty selection and also for a first item without a node record, so callers
// need just one test.
const TProjectTreeNode *TQEL_DESIGNER_10_MAIN::FirstSelectedNode() const {
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  return nodes.isEmpty() ? nullptr : NodeOf(nodes.first());
}

// Works in three passes: all item rules off, then the selected nodes counted by kind, then rules
// switched on for a selection of a single kind. A dwelling selected together with its heading
// counts as d = 1 and o = 1, which is mixed, so delete stays off.
void TQEL_DESIGNER_10_MAIN::UpdateSelectionActions() {
  // Every item action off until the selection says otherwise.
  for (const char *name :
       {"actDeleteSap10Dwelling", "actEditSapDwelling", "actDuplicateDwelling",
        "actExportSap10Dwellling", "actRenameSAP10Dwelling", "actEditSap10Version",
        "actPrintSapReports", "actEpcRequest", "actDeleteUvalue", "actEditUvalue",
        "actDuplicateUvalue", "actRenameUvalue", "actExportUvalueToJson",
        "actCopyNonGeometryDetailsToOtherDwellings", "actPrintOtherSapDwelling"})
    SetRule(Action(QString::fromLatin1(name)), false);
  FstatusDetails->hide();
  bool hasGroup = false;
  // A project holds one multiple-dwelling group at most as far as this action goes: once a group
  // is found, inserting another is disabled.
  if (CurrentProject)
    for (const auto &b : CurrentProject->Buildings())
      hasGroup = hasGroup || dynamic_cast<TSAP10MultipleDwelling *>(b.get());
  SetRule(Action("actInsertMultipleDwelling"), !hasGroup);

  // Count what is selected, by kind; older dwellings are among the other nodes.
  int d = 0, g = 0, u = 0, o = 0, older = 0, mismatches = 0;
  Countries firstCountry = id_England;
  QString uncalculated; // the first selected dwelling without results
  bool otherCountry = false;
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  for (QTreeWidgetItem *item : nodes) {
    const TProjectTreeNode *node = NodeOf(item);
    if (node && node->Dwelling) {
      // While d is still 0 this is the first dwelling, and its country becomes the reference.
      // England, England, Scotland gives one mismatch and sets otherCountry.
      if (d == 0)
        firstCountry = node->Dwelling->Country;
      else if (node->Dwelling->Country != firstCountry) {
        ++mismatches;
        otherCountry = true;
      }
      if (ResultsValid(*node->Dwelling))
        SetRule(Action("actEpcRequest"), true);
      else {
        ++mismatches;
        if (uncalculated.isEmpty())
          uncalculated = node->Dwelling->BuildingDescription;
      }
      ++d;
    } else if (node && node->MultipleDwelling)
      ++g;
    else if (node && node->Construction)
      ++u;
    else {
      // Headings and older dwellings both end here. Older ones are counted a second time in their
      // own counter, so that one of them alone can be told from a heading.
      ++o;
      if (node && node->OlderDwelling)
        ++older;
    }
  }
  // One older dwelling alone: its print, from the menu and from the print command.
  const bool oneOlderDwelling = older == 1 && d + g + u == 0 && o == 1;
  SetRule(Action("actPrintOtherSapDwelling"), oneOlderDwelling);

  // Only dwellings: delete and the single-dwelling actions.
  if (d > 0 && g + u + o == 0) {
    QAction *del = Action("actDeleteSap10Dwelling");
    SetRule(del, true);
    if (d == 1) {
      del->setText(QStringLiteral("Delete SAP 10 Dwelling"));
      for (const char *name :
           {"actEditSapDwelling", "actDuplicateDwelling", "actExportSap10Dwellling",
            "actRenameSAP10Dwelling", "actEditSap10Version"})
        SetRule(Action(QString::fromLatin1(name)), true);
      // Copying details needs a second SAP 10 dwelling in the project to receive them.
      SetRule(Action("actCopyNonGeometryDetailsToOtherDwellings"), CountSap10Dwellings() > 1);
    } else {
      del->setText(QStringLiteral("Delete SAP 10 Dwellings"));
      SetRule(Action("actEpcRequest"), true);
    }
    // Printing needs results for all the selected dwellings and one common country; a single
    // mismatch disables it.
    SetRule(Action("actPrintSapReports"), mismatches == 0);
  }
  if (oneOlderDwelling)
    SetRule(Action("actPrintSapReports"), true);
  // A disabled print or lodgement says what it is missing.
  const bool onlyDwellings = d > 0 && g + u + o == 0;
  // Has to run after the last rule for the two actions is set, since it reads the rule to choose
  // between the plain text and the text with the reason. Running it earlier would give a tooltip
  // for an outdated state.
  const auto hint = [this](const char *name, const QString &missing) {
    QAction *a = Action(QString::fromLatin1(name));
    a->setToolTip(RuleEnabled(a) ? a->text() : a->text() + QStringLiteral(": ") + missing);
  };
  const QString selectDwellings = QStringLiteral(
      "select one or more SAP 10 dwellings, or one older SAP dwelling, in the project tree");
  const QString calculateFirst =
      Format("\"%s\" has no calculation results: open it and run Calculate first", uncalculated);
  // The reasons are tried from the broadest to the narrowest: a wrong kind of selection, then
  // different countries, then missing results. With both of the last two, the tooltip names the
  // countries.
  hint("actPrintSapReports",
       !onlyDwellings ? selectDwellings
       : otherCountry ? QStringLiteral("the selected dwellings must all be in one country")
                      : calculateFirst);
  hint("actEpcRequest", !onlyDwellings ? selectDwellings : calculateFirst);
  // Only groups: delete, rename, version.
  if (g > 0 && d + u + o == 0)
    for (const char *name :
         {"actDeleteSap10Dwelling", "actRenameSAP10Dwelling", "actEditSap10Version"})
      SetRule(Action(QString::fromLatin1(name)), true);
  // Only constructions: delete and the single-construction actions.
  if (u > 0 && d + g + o == 0) {
    QAction *del = Action("actDeleteUvalue");
    SetRule(del, true);
    if (u == 1) {
      del->setText(QStringLiteral("Delete U-value"));
      for (const char *name :
           {"actEditUvalue", "actDuplicateUvalue", "actRenameUvalue", "actExportUvalueToJson"})
        SetRule(Action(QString::fromLatin1(name)), true);
      // With u at 1 and the other counters at 0 exactly one node is selected and it holds a
      // construction, so neither pointer needs a test here.
      TConstruction *c = NodeOf(nodes.first())->Construction;
      FstatusDetails->setText(
          c->getCombinedUvalueStr(false, false, false, 0, false, nullptr, false));
      FstatusDetails->show();
    } else
      del->setText(QStringLiteral("Delete U-values"));
  }
}

// Brings everything that depends on the selection up to date. RebuildProjectTree and
// DropDwellingOnGroup call it as well, because they change what the selection means without a
// click.
void TQEL_DESIGNER_10_MAIN::TreeClick() {
  // The panel is hidden first and shown again only if the top-most selected node is a group with
  // members.
  FMultipleDwellingPanel->hide();
  UpdateSelectionActions();
  const QList<QTreeWidgetItem *> nodes = SelectedNodes();
  const TProjectTreeNode *first = nodes.isEmpty() ? nullptr : NodeOf(nodes.first());
  // An empty group gets no panel: ShowMultipleDwellingDetails reads the first member's country and
  // so needs at least one.
  if (first && first->MultipleDwelling && !first->MultipleDwelling->DwellingsCollection().empty()) {
    if (FQelSingle)
      FQelSingle->QelSAP10()->SetCurrent_SAP10MultipleDwelling(first->MultipleDwelling);
    ShowMultipleDwellingDetails(nodes.first());
  }
  auto &bus = TMessageManager::DefaultManager();
  // Report windows follow the first selected node. Anything other than a construction, including
  // no selection, closes what they show.
  if (first && first->Construction)
    bus.SendMessage(TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, first->Construction));
  else
    bus.SendMessage(TUpdateUvalueReportFormsMessage(uurfmConstructionClosed, nullptr));
}

void TQEL_DESIGNER_10_MAIN::TreeDoubleClick() {
  // Opening needs the item's card, so it follows the open actions.
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first)
    return;
  // The open actions are enabled only for a single selected item, so a double-click with several
  // items selected opens nothing.
  if (first->Dwelling && Action("actEditSapDwelling")->isEnabled())
    OpenSelectedDwelling();
  else if (first->Construction && Action("actEditUvalue")->isEnabled())
    OpenSelectedUvalue();
}

void TQEL_DESIGNER_10_MAIN::TreeKeyDown(int key) {
  // The key may have moved the selection, so the rules are brought up to date before they decide
  // what Delete does.
  UpdateSelectionActions();
  if (key == Qt::Key_Delete) {
    // The two delete actions need selections of different kinds and are not enabled by the same
    // selection, so one key press triggers one of them at most.
    if (Action("actDeleteSap10Dwelling")->isEnabled())
      Action("actDeleteSap10Dwelling")->trigger();
    else if (Action("actDeleteUvalue")->isEnabled())
      Action("actDeleteUvalue")->trigger();
    // A confirmation or a rebuilt tree can take the focus away; it is put back so that the
    // keyboard goes on working in the tree.
    FProjectTree->setFocus();
  }
}

void TQEL_DESIGNER_10_MAIN::OpenSelectedDwelling() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Dwelling)
    return;
  TMessageManager::DefaultManager().SendMessage(TOpenSap10ItemMessage(osiSAP10Dwelling));
  // The two current names exclude each other: opening a dwelling clears the construction's name,
  // and OpenSelectedUvalue does the reverse.
  FCurrentDwelling = first->Dwelling->BuildingDescription;
  FCurrentConstruction.clear();
  SelectDwelling(first->Dwelling);
}

void TQEL_DESIGNER_10_MAIN::OpenEditWorksheet(int PageIndex) {
  TSAP_10_Dwelling *dwelling = FQelSingle->QelSAP10()->Current_SAP_10_Dwelling();
  if (!dwelling)
    return;
  // The destructor updates the actions however the block is left, also by an exception, and after
  // the recalculation when the dialog was accepted.
  struct TAfter {
    TQEL_DESIGNER_10_MAIN *W;
    ~TAfter() { W->UpdateActionStates(); }
  } after{this};
  // The leading colons pick the free function; without them the name would mean this member. A
  // cancelled dialog leaves the project unmarked and starts no calculation.
  if (::OpenEditWorksheet(this, *dwelling, PageIndex) == QDialog::Accepted) {
    MarkChanged();
    ValidateCurrentDwelling();
    RecalculateStep();
  }
}

// Makes the dwelling current and brings the rest of the window into line with it. The dwelling
// must not be null, and FQelSingle must exist.
void TQEL_DESIGNER_10_MAIN::SelectDwelling(TSAP_10_Dwelling *dwelling) {
  // Comes first because the steps below, such as ValidateCurrentDwelling, work on the current
  // dwelling and would otherwise deal with the previous one.
  FQelSingle->QelSAP10()->SetCurrent_SAP_10_Dwelling(dwelling);
  if (MainWindowSeams().SetValidationDwelling)
    MainWindowSeams().SetValidationDwelling(dwelling);
  ValidateCurrentDwelling();
  if (FframeSAP10Controls)
    FframeSAP10Controls->SetDwellingName(dwelling->BuildingDescription);
  TMessageManager::DefaultManager().SendMessage(
      TSAP10FileNameChanged(dwelling->BuildingDescription));
  // The test toolbar's comparison source and endpoint follow the dwelling; a failure there is
  // reported on its own and does not stop the dwelling from opening.
  Contain(QStringLiteral("LoadSourceFromCurrentProject"), [this] {
    FframeTestOptions->LoadSourceFromCurrentProject();
    FframeTestOptions->SetUseDevEndpoint(FQelSingle->UseDevCalcEndpoint());
  });
  UpdateActionStates();
  ShowCard(FCardSAP10Dwelling);
  // A stored result shows as after a fresh calculation, without asking the service.
  const TCalcItem *item = dwelling->SAP_10_Data()->CalcItem();
  // Valid stored results are sent as a finished calculation with code 200, so listeners need no
  // separate path for them. Without such results they are told that a calculation is needed, and
  // one starts here only if automatic calculation is on.
  if (item && item->IsValid()) {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(200, item->CalcResults(), QString(), cmsFinishedOK, QString()));
  } else {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
    if (FQelSingle->QelSAP10()->AutoCalculate())
      pnlCalculateBtnClick();
  }
}

// Opens the construction on the U-value card. The report windows are updated here as well, so they
// show the construction that is open.
void TQEL_DESIGNER_10_MAIN::OpenSelectedUvalue() {
  const TProjectTreeNode *first = FirstSelectedNode();
  if (!first || !first->Construction)
    return;
  TMessageManager::DefaultManager().SendMessage(TOpenSap10ItemMessage(osiUvalue));
  FCurrentDwelling.clear();
  FCurrentConstruction = first->Construction->ConstructionName;
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, first->Construction));
  FUvalueFrame->OpenUvalueCard(first->Construction);
  ShowCard(FCardUValue);
}

// Dragging has a purpose only while the project has a group to drop on, so without one even a
// dwelling is refused.
bool TQEL_DESIGNER_10_MAIN::CanDragNode(QTreeWidgetItem *node) const {
  const TProjectTreeNode *n = NodeOf(node);
  return FMultipleDwellingsInProject && n && n->Dwelling;
}

void TQEL_DESIGNER_10_MAIN::DropDwellingOnGroup(QTreeWidgetItem *dwellingNode,
                                                QTreeWidgetItem *groupNode) {
  const TProjectTreeNode *d = NodeOf(dwellingNode);
  const TProjectTreeNode *g = NodeOf(groupNode);
  // CanDragNode also makes sure that d and its dwelling are not null, which the lines below depend
  // on.
  if (!CanDragNode(dwellingNode) || !g || !g->MultipleDwelling)
    return;
  auto &members = g->MultipleDwelling->DwellingsCollection();
  // Membership is tested by pointer, so a dwelling enters the group once, while two dwellings of
  // the same name can both be members.
  if (std::find(members.begin(), members.end(), d->Dwelling) != members.end())
    return;
  // The group only refers to the dwelling; the node stays under its own heading and the project
  // goes on owning the building.
  members.push_back(d->Dwelling);
  CurrentProject->SetDirty(true);
  // The group's text shows its number of members, and TreeClick then refreshes the panel if the
  // group is the first selected node.
  ApplyNodeTexts(groupNode);
  TreeClick();
}

void TQEL_DESIGNER_10_MAIN::UpdateMultipleRemoveAction() {
  // Both tests are needed: a list widget can have a current row that is not selected.
  SetRule(Action("actMultipleRemoveDwelling"),
          FlbMultipleDwellings->currentRow() >= 0 &&
              !FlbMultipleDwellings->selectedItems().isEmpty());
}

// Fills the panel from the group and shows it last, when its parts are set. The group needs at
// least one member, which TreeClick checks before it calls this.
void TQEL_DESIGNER_10_MAIN::ShowMultipleDwellingDetails(QTreeWidgetItem *groupNode) {
  const TProjectTreeNode *node = NodeOf(groupNode);
  if (!node || !node->MultipleDwelling)
    return;
  TSAP10MultipleDwelling *group = node->MultipleDwelling;
  // The members' names.
  FlbMultipleDwellings->clear();
  for (const TBuilding *member : group->DwellingsCollection())
    FlbMultipleDwellings->addItem(member->BuildingDescription);
  // Clearing and refilling the list drops its selection, so the remove action has to be worked out
  // again.
  UpdateMultipleRemoveAction();
  // Members that need attention.
  const int withErrors = group->GetDwellingsWithErrors();
  FpnlMultipleDwellingsNotValid->setVisible(withErrors > 0);
  if (withErrors > 0)
    FpnlMultipleDwellingsNotValid->setText(withErrors == 1
                                               ? QStringLiteral("1 Dwelling is not valid")
                                               : Format("%d Dwellings are not valid", withErrors));
  // Members of different countries.
  const bool countriesMatch = group->GetCountriesMatch();
  FpnlMultipleCountiesMismatch->setVisible(!countriesMatch);
  // Averages and floor area only for a sound group.
  const bool problem = withErrors > 0 || !countriesMatch;
  FpnlAverages->setVisible(!problem);
  FpnlTotalFloorArea->setVisible(!problem);
  SetRule(Action("actMultipleDwellingPrint"), !problem);
  if (!problem) {
    try {
      // The floor area is set before the averages, so an average that fails later hides only the
      // averages and leaves the area on screen.
      FlblTotalFloorArea->setText(Format("%0.2f", group->getTotalFloorArea()) +
                                  QStringLiteral(" m\u00B2"));
      FlblTER->setText(Format("%0.2f", group->getAverageTER()));
      FlblDER->setText(Format("%0.2f", group->getAverageDER()));
      FlblDER->setStyleSheet(group->getDERPassFailAsBool() ? QStringLiteral("color: green")
                                                           : QStringLiteral("color: red"));
      // The countries are known to match here, so the first member speaks for all of them. For
      // Scotland the DFEE and TFEE boxes are hidden and their averages are not asked for.
      const bool scotland = group->DwellingsCollection().front()->Country == id_Scotland;
      FboxDFEE->setVisible(!scotland);
      FboxTFEE->setVisible(!scotland);
      if (!scotland) {
        FlblDFEE->setText(Format("%0.2f", group->getAverageDFEE()));
        FlblTFEE->setText(Format("%0.2f", group->getAverageTFEE()));
        FlblDFEE->setStyleSheet(group->getDFEEPassFailAsBool() ? QStringLiteral("color: green")
                                                               : QStringLiteral("color: red"));
      }
    } catch (const std::exception &) {
      // A member's result text that is not a number leaves the averages out.
      FpnlAverages->hide();
    }
  }
  FMultipleDwellingPanel->show();
}

/*
 * Drives the card on which a construction's layers are listed, edited and calculated. Commands
 * change the borrowed TConstruction, mark the project changed and go through Refresh, which
 * calculates, refills both grids and shows the results; a message then tells the report windows.
 * Selected rows are counted from 1, so row r is layer index r - 1 and row 0 means no selection.
 * FLastFocusedGrid helps decide which list a command works on, and FRefreshing keeps the grids'
 * own signals from starting further edits. The editing windows are reached through FHandlers, and
 * a command whose handler is empty is disabled.
 */
#include "uframeSAP10Uvalue.h"

#include "common.h"
#include "uCalculateUvalue.h"
#include "uCardResultWindows.h"
#include "uCondensation.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uDynamicProperties.h"
#include "uEditTaperLayerForm.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uResistances.h"
#include "uUValueDetails.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueDatabaseDialog.h"
#include "uUvalueGridCells.h"
#include "uzEditConstructionDlg.h"
#include "uzEditMaterial.h"
#include "uzEnvironmentalDlg.h"
#include "uzzGroundFloorDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString SapSection = QStringLiteral("SAP_2");

void ShowPlainMessage(const QString &text) {
  PromptService().Show(TPromptKind::Plain, text, QString());
}

// PasteInto uses this to keep cavities out of the variable layer list. Membership is by explicit
// list, so a cavity type added elsewhere is accepted there until it is named here too.
bool IsCavityType(int t) {
  return t == id_UnVentedClearCavityz || t == id_BridgedCavity || t == id_VentedClearCavityz ||
         t == id_VentedClearCavity6946_2007 || t == id_SlightlyVentedCavity6946_2007;
}

// Layer grid column widths at 96 pixels per inch.
const int LayerGridWidths[10] = {20, 0, 60, 70, 75, 70, 70, 35, 100, 30};
// As in LayerGridWidths, the 0 stands for the Layer column, whose width is worked out from what
// the other columns leave.
const int VarLayerGridWidths[8] = {20, 0, 60, 70, 90, 90, 50, 160};

// Callers release the returned layer into AddLayer with a last argument of true, while a layer
// from the clipboard goes in with false; keep the two apart.
std::unique_ptr<TLayer> NewLayer(const QString &name, LayerTypes type, int moistAndPattern) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewMoistSens = moistAndPattern;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return std::make_unique<TLayer>(p);
}

// The item is selectable but not editable: changes go through the editors, and text typed into a
// cell would be lost at the next refill.
void SetCell(QTableWidget *grid, int row, int column, const QString &text) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  grid->setItem(row, column, item);
}

// The calculation's check for inner layers without vapour resistance, with its message caught:
// a layer just inserted has none yet, and a message box at every change helps nobody. Empty
// when the check passes.
QString ZeroVapourResistanceWarning(TConstruction &c) {
  TRecordingPromptService caught;
  // Declared after the recorder so that it is destroyed first: the recorder is then still alive
  // for as long as prompts are routed to it.
  const TScopedPromptService scope(&caught);
  if (!CheckZeroVapourResistance(c, true))
    return QString();
  const QStringList texts = caught.Texts();
  return texts.isEmpty() ? QString() : texts.first();
}

// A speed button that never goes blank. The window that binds an action to it may clear its
// caption (right for buttons with pictures); these have no picture, so the action's caption,
// or the button's own, comes back.
class TCaptionedToolButton : public QToolButton {
public:
  explicit TCaptionedToolButton(const QString &caption) : FCaption(caption) { setText(caption); }

protected:
  bool event(QEvent *e) override {
    const bool done = QToolButton::event(e);
    switch (e->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::Polish:
    case QEvent::Show:
      KeepCaption();
      break;
    default:
      break;
    }
    return done;
  }
  // A caption cleared while the button is shown is caught before it is drawn blank.
  void paintEvent(QPaintEvent *e) override {
    KeepCaption();
    QToolButton::paintEvent(e);
  }

private:
  // Text, an icon or an arrow each count as something to show, so only a button with none of them
  // is given a caption. Once the text is set the first test returns, which is why calling this
  // from paintEvent does not go on asking for repaints.
  void KeepCaption() {
    if (!text().isEmpty() || !icon().isNull() || arrowType() != Qt::NoArrow)
      return;
    const QAction *a = defaultAction();
    const QString caption = a && !a->iconText().isEmpty() ? a->iconText() : FCaption;
    if (!caption.isEmpty())
      setText(caption);
  }

  QString FCaption;
};

} // namespace

TframeSAP10Uvalue::TframeSAP10Uvalue(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("frameSAP10Uvalue"));
  // The column widths are written for 96 dots per inch. At 120 the factor is 1.25, and a 75 pixel
  // column becomes 93.75, rounded to 94. Without a screen the factor is 1.
  const QScreen *screen = QGuiApplication::primaryScreen();
  FScale = screen ? screen->logicalDotsPerInchX() / 96.0 : 1;
  BuildControls();

  const TMemIniFile ini(TQelFilenames::IniFileName());
  // The box is set before its signal is connected, so loading the setting is not taken for a
  // user's choice. A settings file without the entry starts with the analysis on.
  FCondensationRisk = ini.ReadBool(SapSection, QStringLiteral("Hygro"), true);
  CondensationRiskCB->setChecked(FCondensationRisk);
  // Every change but the card's own rule for constructions without the analysis is a choice.
  ConnectContained(CondensationRiskCB, &QCheckBox::toggled, this, [this](bool Checked) {
    if (!FApplyingCondensationRule)
      FCondensationRisk = Checked;
  });

  // The watcher goes first in the destructor: focus still moves while the child widgets are
  // torn down, and by then this object is a plain QWidget.
  FFocusWatcher = new QObject(this);
  ConnectContained(qApp, &QApplication::focusChanged, FFocusWatcher,
                   [this](QWidget *old, QWidget *now) { FocusChanged(old, now); });
  SetOwnHandlers();
}

// Leaves ShowOptions, ViewReportLegacy and ViewReportNew empty, so their commands stay disabled
// until SetHandlers supplies them. The lambdas for the result windows hold a raw pointer into
// FResultWindows and are valid only while that object lives.
void TframeSAP10Uvalue::SetOwnHandlers() {
  FResultWindows = std::make_unique<TCardResultWindows>(this);
  TCardResultWindows *windows = FResultWindows.get();
  FHandlers.EditConstruction = [this](TConstruction &c) {
    return EditConstructionProperties(this, c, UvalueSG, UvalueVarLayerSG);
  };
  FHandlers.EditEnvironmentalConditions = [this](TConstruction &c) {
    return EditEnvironmentalConditions(this, c);
  };
  FHandlers.EditGroundFloor = [this](TConstruction &c, int Element) {
    return EditGroundFloorOf(this, c, Element);
  };
  FHandlers.EditTaperedLayer = [this](TConstruction &c, TLayer &l) {
    // The :: is needed: the member function of the same name would otherwise hide the free
    // function that opens the editor.
    return ::EditTaperedLayer(this, c, l);
  };
  FHandlers.ShowResultsTable = [windows](TConstruction &c) { windows->ShowResultsTable(c); };
  FHandlers.ShowISO13788Table = [windows](TConstruction &c) { windows->ShowISO13788Table(c); };
  FHandlers.ShowDewPointGraph = [windows](TConstruction &c, bool risk) {
    windows->ShowDewPointGraph(c, risk);
  };
  UpdateCommandStates();
}

TframeSAP10Uvalue::~TframeSAP10Uvalue() {
  delete FFocusWatcher;
  try {
    TMemIniFile ini(TQelFilenames::IniFileName());
    // The stored choice is written, not the state of the box, which ShowResults unticks for ground
    // floors and variable layers whatever the user chose.
    ini.WriteBool(SapSection, QStringLiteral("Hygro"), FCondensationRisk);
    ini.UpdateFile();
  } catch (const std::exception &) {
    // A settings file that cannot be written must not stop the program closing.
  }
}

// ---------------------------------------------------------------------------------------------
// Controls

void TframeSAP10Uvalue::BuildControls() {
  // Handlers that need a construction test FConstruction themselves, because an action's enabled
  // state follows only its entry in FHandlers and says nothing about a construction being open.
  auto action = [this](QAction *&a, const QString &text, auto handler) {
    a = new QAction(text, this);
    ConnectContained(a, &QAction::triggered, this, handler, text);
    addAction(a);
  };
  action(actCopy, QStringLiteral("Copy"), [this] { actCopyExecute(); });
  action(actCut, QStringLiteral("Cut"), [this] { actCutExecute(); });
  action(actPaste, QStringLiteral("Paste"), [this] { actPasteExecute(); });
  action(actEditConstruction, QStringLiteral("Edit Construction"),
         [this] { actEditConstructionExecute(); });
  action(actEditEnvirnomentalConditions, QStringLiteral("Edit Environmental Conditions"),
         [this] { actEditEnvirnomentalConditionsExecute(); });
  actEditEnvirnomentalConditions->setToolTip(QStringLiteral("Edit the environmental conditions"));
  action(actMoveSelectedLayer, QStringLiteral("Move selected variable layer into construction..."),
         [this] { actMoveSelectedLayerExecute(); });
  action(actInsertMaterialFromDb, QStringLiteral("Insert a material from the database"),
         [this] { actInsertMaterialFromDbExecute(); });
  action(actVariableLayer, QStringLiteral("Variable Layer"), [this] { actVariableLayerExecute(); });
  action(actTaperedLayer, QStringLiteral("Tapered Layer"), [this] { actTaperedLayerExecute(); });
  action(actBlankLayer, QStringLiteral("Blank Layer"), [this] { actBlankLayerExecute(); });
  action(actOptions, QStringLiteral("Options"), [this] {
    if (FHandlers.ShowOptions)
      FHandlers.ShowOptions();
  });
  actOptions->setToolTip(QStringLiteral("QEL Options"));
  action(actHygroGraph, QStringLiteral("Dew point graph"), [this] {
    if (FConstruction && FHandlers.ShowDewPointGraph)
      FHandlers.ShowDewPointGraph(*FConstruction, CondensationRiskCB->isChecked());
  });
  action(actHygroResults, QStringLiteral("Results table"), [this] {
    if (FConstruction && FHandlers.ShowResultsTable)
      FHandlers.ShowResultsTable(*FConstruction);
  });
  action(actISO13788, QStringLiteral("ISO 13788 Condensation Table..."), [this] {
    if (FConstruction && FHandlers.ShowISO13788Table)
      FHandlers.ShowISO13788Table(*FConstruction);
  });

  auto *main = new QVBoxLayout(this);
  main->setContentsMargins(4, 4, 4, 4);

  // Speed buttons.
  auto *speed = new QHBoxLayout;
  // With an empty caption the button follows the action's text, tip and enabled state. With its
  // own caption the click and the enabled state are wired by hand; the tip is copied once, so the
  // action's tool tip must be set before this runs.
  auto speedButton = [speed](QAction *a, const QString &caption) {
    auto *b = new QToolButton;
    if (caption.isEmpty()) {
      b->setDefaultAction(a);
    } else {
      // Its own caption: a default action would put the action's text back.
      b->setText(caption);
      b->setToolTip(a->toolTip());
      b->setEnabled(a->isEnabled());
      ConnectContained(b, &QToolButton::clicked, a, &QAction::trigger);
      ConnectContained(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    }
    // Clicking a button must not take the focus from a grid: FocusChanged would then forget the
    // grid, and FocusedGrid would have nothing to offer the command.
    b->setFocusPolicy(Qt::NoFocus);
    speed->addWidget(b);
    return b;
  };
  BackBT = new TCaptionedToolButton(QStringLiteral("Back"));
  BackBT->setObjectName(QStringLiteral("BackBT"));
  BackBT->setArrowType(Qt::LeftArrow);
  BackBT->setText(QString()); // the arrow is its picture
  BackBT->setFocusPolicy(Qt::NoFocus);
  speed->addWidget(BackBT);
  SaveBT = new TCaptionedToolButton(QStringLiteral("Save"));
  SaveBT->setObjectName(QStringLiteral("SaveBT"));
  SaveBT->setFocusPolicy(Qt::NoFocus);
  speed->addWidget(SaveBT);
  speedButton(actCopy, QString());
  speedButton(actCut, QString());
  speedButton(actPaste, QString());
  // The doubled ampersand is Qt's escape for one, so the button reads "°C & %RH"; a single one
  // would be taken as a shortcut mark.
  speedButton(actEditEnvirnomentalConditions, QStringLiteral("°C && %RH"));
  speedButton(actHygroGraph, QString());
  speedButton(actHygroResults, QString());
  sbViewUvalueLegacy = new QToolButton;
  sbViewUvalueLegacy->setText(QStringLiteral("Report"));
  sbViewUvalueLegacy->setToolTip(QStringLiteral("View U-value Report..."));
  sbViewUvalueLegacy->setFocusPolicy(Qt::NoFocus);
  ConnectContained(sbViewUvalueLegacy, &QToolButton::clicked, this, [this] {
    if (FConstruction && FHandlers.ViewReportLegacy)
      FHandlers.ViewReportLegacy(*FConstruction);
  });
  speed->addWidget(sbViewUvalueLegacy);
  sbViewUvalueNew = new QToolButton;
  sbViewUvalueNew->setText(QStringLiteral("Report (new)"));
  sbViewUvalueNew->setToolTip(QStringLiteral("View U-value Report New..."));
  sbViewUvalueNew->setFocusPolicy(Qt::NoFocus);
  ConnectContained(sbViewUvalueNew, &QToolButton::clicked, this, [this] {
    if (FConstruction && FHandlers.ViewReportNew)
      FHandlers.ViewReportNew(*FConstruction);
  });
  speed->addWidget(sbViewUvalueNew);
  speed->addStretch();
  main->addLayout(speed);
  auto *speedRow = speed;

  // Tool bars.
  auto *tools = new QHBoxLayout;
  auto group = [tools](QGroupBox *&gb, const QString &caption,
                       std::initializer_list<QAction *> as) {
    gb = new QGroupBox(caption);
    auto *l = new QHBoxLayout(gb);
    l->setContentsMargins(4, 2, 4, 2);
    for (QAction *a : as) {
      auto *b = new QToolButton;
      b->setDefaultAction(a);
      b->setFocusPolicy(Qt::NoFocus);
      l->addWidget(b);
    }
    tools->addWidget(gb);
  };
  group(EditGB, QStringLiteral("Edit"),
        {actEditConstruction, actEditEnvirnomentalConditions, actMoveSelectedLayer});
  group(InsertGB, QStringLiteral("Insert"),
        {actInsertMaterialFromDb, actVariableLayer, actTaperedLayer, actBlankLayer});
  tools->addStretch();
  // Options sits at the end of the speed-button row, so the tool bars fit 1280 pixels.
  {
    OptionsGB = new QGroupBox(QStringLiteral("Options"));
    auto *l = new QHBoxLayout(OptionsGB);
    l->setContentsMargins(4, 2, 4, 2);
    auto *b = new QToolButton;
    b->setDefaultAction(actOptions);
    b->setFocusPolicy(Qt::NoFocus);
    l->addWidget(b);
    speedRow->addWidget(OptionsGB);
  }
  main->addLayout(tools);

  UvalueDetailsST = new QLabel;
  UvalueDetailsST->setObjectName(QStringLiteral("UvalueDetailsST"));
  UvalueDetailsST->setWordWrap(true);
  main->addWidget(UvalueDetailsST);

  // Grids.
  GridPanel = new QWidget;
  auto *gp = new QVBoxLayout(GridPanel);
  gp->setContentsMargins(0, 0, 0, 0);
  auto makeGrid = [this](QTableWidget *&grid, const char *name, int linkColumn) {
    grid = new QTableWidget;
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->verticalHeader()->setMinimumSectionSize(18);
    grid->verticalHeader()->setFixedWidth(12);
    grid->setHorizontalHeader(new TUvalueGridHeader(grid));
    grid->setWordWrap(true);
    // The delegate is given the address of FWrapText, not its value, so the setting that Refresh
    // copies from the box reaches it without a new delegate. UvalueSG passes 9 as linkColumn,
    // where FillLayerGrid writes Linked; the -1 of the other grid matches no column.
    grid->setItemDelegate(new TUvalueGridDelegate(grid, linkColumn, &FWrapText));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->installEventFilter(this);
    ConnectContained(grid, &QTableWidget::customContextMenuRequested, this,
                     [this, grid](const QPoint &p) {
                       if (PopupMenu)
                         PopupMenu->popup(grid->viewport()->mapToGlobal(p));
                     });
    ConnectContained(grid, &QTableWidget::cellDoubleClicked, this,
                     [this, grid](int, int) { EditLayerClick(grid); });
  };
  makeGrid(UvalueSG, "UvalueSG", 9);
  makeGrid(UvalueVarLayerSG, "UvalueVarLayerSG", -1);
  // The row header is the drag handle of the layer rows.
  UvalueSG->verticalHeader()->setSectionsMovable(true);
  // moveSection in FillLayerGrid raises this signal too; FRefreshing tells those moves from a
  // user's drag. Visual positions start at 0: dragging the third layer to the fifth place reports
  // 2 and 4 and is handled as rows 3 and 5.
  ConnectContained(UvalueSG->verticalHeader(), &QHeaderView::sectionMoved, this,
                   [this](int, int oldVisual, int newVisual) {
                     if (!FRefreshing)
                       UvalueSGRowMoved(oldVisual + 1, newVisual + 1);
                   });
  ConnectContained(UvalueSG, &QTableWidget::cellClicked, this,
                   [this](int row, int column) { UvalueSGClick(row + 1, column); });
  UvalueVarLayerSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  gp->addWidget(UvalueSG, 3);
  VariableLayersST = new QLabel;
  VariableLayersST->setObjectName(QStringLiteral("VariableLayersST"));
  VariableLayersST->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  gp->addWidget(VariableLayersST);
  gp->addWidget(UvalueVarLayerSG, 1);
  GridPanel->installEventFilter(this);
  main->addWidget(GridPanel, 1);

  // Results and options.
  CombinedUvalueST = new QLabel;
  CombinedUvalueST->setObjectName(QStringLiteral("CombinedUvalueST"));
  QFont bold = CombinedUvalueST->font();
  bold.setBold(true);
  CombinedUvalueST->setFont(bold);
  CombinedUvalueST->setWordWrap(true);
  main->addWidget(CombinedUvalueST);
  AddmitanceStringST = new QLabel;
  AddmitanceStringST->setObjectName(QStringLiteral("AddmitanceStringST"));
  AddmitanceStringST->setWordWrap(true);
  main->addWidget(AddmitanceStringST);
  ZeroVapourResistanceST = new QLabel;
  ZeroVapourResistanceST->setObjectName(QStringLiteral("ZeroVapourResistanceST"));
  ZeroVapourResistanceST->setStyleSheet(QStringLiteral("color: red"));
  ZeroVapourResistanceST->setWordWrap(true);
  ZeroVapourResistanceST->hide();
  main->addWidget(ZeroVapourResistanceST);
  auto *bottom = new QHBoxLayout;
  InsulationRoundedST = new QLabel(QStringLiteral("Insulation resistance rounded down"));
  VapResSetToZeroST = new QLabel(QStringLiteral("Vapour resistance above vented cavity = 0"));
  for (QLabel *l : {InsulationRoundedST, VapResSetToZeroST}) {
    l->setStyleSheet(QStringLiteral("color: red"));
    bottom->addWidget(l);
  }
  bottom->addStretch();
  WrapTextCB = new QCheckBox(QStringLiteral("Wrap text"));
  WrapTextCB->setChecked(true);
  CondensationRiskCB = new QCheckBox(QStringLiteral("Condensation risk"));
  bottom->addWidget(WrapTextCB);
  bottom->addWidget(CondensationRiskCB);
  main->addLayout(bottom);

  PopupMenu = new QMenu(this);
  PopupMenu->addAction(actCopy);
  PopupMenu->addAction(actCut);
  PopupMenu->addAction(actPaste);
  PopupMenu->addSeparator();
  QMenu *edit = PopupMenu->addMenu(QStringLiteral("Edit"));
  edit->addActions({actEditConstruction, actEditEnvirnomentalConditions, actMoveSelectedLayer});
  QMenu *insert = PopupMenu->addMenu(QStringLiteral("Insert"));
  insert->addActions({actInsertMaterialFromDb, actVariableLayer, actTaperedLayer, actBlankLayer});
  QMenu *view = PopupMenu->addMenu(QStringLiteral("View"));
  view->addActions({actHygroGraph, actHygroResults, actISO13788});
}

// Replaces the whole set, including what SetOwnHandlers filled in, so a member left empty switches
// its command off. EditGroundFloor and EditTaperedLayer have no button of their own; when they are
// empty, the methods that use them just return.
void TframeSAP10Uvalue::SetHandlers(const TCardHandlers &Handlers) {
  FHandlers = Handlers;
  UpdateCommandStates();
}

void TframeSAP10Uvalue::UpdateCommandStates() {
  // Commands whose windows belong to later subsystems wait for their handlers.
  actEditConstruction->setEnabled(bool(FHandlers.EditConstruction));
  actEditEnvirnomentalConditions->setEnabled(bool(FHandlers.EditEnvironmentalConditions));
  actOptions->setEnabled(bool(FHandlers.ShowOptions));
  actHygroGraph->setEnabled(bool(FHandlers.ShowDewPointGraph));
  actHygroResults->setEnabled(bool(FHandlers.ShowResultsTable));
  actISO13788->setEnabled(bool(FHandlers.ShowISO13788Table));
  sbViewUvalueLegacy->setEnabled(bool(FHandlers.ViewReportLegacy));
  sbViewUvalueNew->setEnabled(bool(FHandlers.ViewReportNew));
}

// ---------------------------------------------------------------------------------------------
// Entry points

void TframeSAP10Uvalue::OpenUvalueCard(TConstruction *Construction) {
  // The pointer is borrowed: the card does not delete it, and its commands go on using it, so the
  // owner has to open another construction or call ClearConstruction before destroying it. Null is
  // accepted and still announced, so that report windows hear that nothing is open.
  FConstruction = Construction;
  // The refresh tells the report windows, once the construction is calculated.
  if (FConstruction)
    RefreshUvalueCard();
  else
    Announce();
}

// A receiver may answer the message by refreshing the card, which would announce again;
// FAnnouncing cuts that loop after the first round. The rollback restores the flag on leaving,
// even when a receiver throws.
void TframeSAP10Uvalue::Announce() {
  if (FAnnouncing)
    return;
  const QScopedValueRollback<bool> guard(FAnnouncing, true);
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, FConstruction));
}

// The pointer goes first, so a receiver that calls back into the card finds no construction. The
// grids are not emptied here; commands on their old rows return because FConstruction is null.
void TframeSAP10Uvalue::ClearConstruction() {
  FConstruction = nullptr;
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionClosed, nullptr));
}

void TframeSAP10Uvalue::SetDirty() {
  if (CurrentProject)
    CurrentProject->SetDirty(true);
}

void TframeSAP10Uvalue::Changed() {
  SetDirty();
  RefreshUvalueCard();
}

// ---------------------------------------------------------------------------------------------
// Focus and rows

void TframeSAP10Uvalue::FocusChanged(QWidget * /*Old*/, QWidget *Now) {
  // Only another control inside the card clears the memory. When focus leaves for a menu or a
  // dialog window, or Now is null because the program lost it, the last grid is kept and a command
  // chosen there still knows its list.
  if (Now == UvalueSG || Now == UvalueVarLayerSG)
    FLastFocusedGrid = static_cast<QTableWidget *>(Now);
  else if (Now && isAncestorOf(Now))
    FLastFocusedGrid = nullptr; // another control of the card took the focus
}

// A grid's FocusIn is recorded as in FocusChanged. A resize of GridPanel runs the full Refresh,
// without the message, to fit the Layer columns to the new width; FRefreshing is tested because a
// refill can itself resize the panel.
bool TframeSAP10Uvalue::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusIn && (watched == UvalueSG || watched == UvalueVarLayerSG))
    FLastFocusedGrid = static_cast<QTableWidget *>(watched);
  // A resize changes only the layout: nothing to announce.
  if (watched == GridPanel && event->type() == QEvent::Resize && FConstruction && !FRefreshing)
    Contain(QStringLiteral("RefreshUvalueCard"), [this] { Refresh(false); });
  return QFrame::eventFilter(watched, event);
}

QTableWidget *TframeSAP10Uvalue::FocusedGrid() const {
  if (UvalueSG->hasFocus())
    return UvalueSG;
  if (UvalueVarLayerSG->hasFocus())
    return UvalueVarLayerSG;
  return FLastFocusedGrid;
}

void TframeSAP10Uvalue::FocusGrid(QTableWidget *Grid) {
  if (!Grid)
    return;
  Grid->setFocus(Qt::OtherFocusReason);
  FLastFocusedGrid = Grid;
}

// currentRow() is 0-based and -1 for none, so the result runs from 1 and is 0 without a grid or a
// selection. The first layer is row 1.
int TframeSAP10Uvalue::SelectedRow(const QTableWidget *Grid) const {
  return Grid ? Grid->currentRow() + 1 : 0;
}

void TframeSAP10Uvalue::SetSelectedRow(QTableWidget *Grid, int Row) {
  if (!Grid)
    return;
  if (Row <= 0 || Row > Grid->rowCount())
    Grid->setCurrentCell(-1, -1);
  else
    Grid->setCurrentCell(Row - 1, std::max(Grid->currentColumn(), 1));
}

// Returns true, after telling the user, when row 1 or 2 of an
// id_BRE443PitchedRoofInsulationAtCeilingz construction is the target. It applies to the layer
// grid only, and callers have to stop on true without a message of their own.
bool TframeSAP10Uvalue::RoofRuleRefuses(const QTableWidget *Grid, int Row) const {
  if (!FConstruction || Grid != UvalueSG ||
      FConstruction->ConstructionElement != id_BRE443PitchedRoofInsulationAtCeilingz ||
      (Row != 1 && Row != 2))
    return false;
  PromptInformation(QStringLiteral("Layers cannot be added above the roof construction."));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Refresh

void TframeSAP10Uvalue::RefreshUvalueCard() {
  Refresh(true);
}

void TframeSAP10Uvalue::Refresh(bool AnnounceRecalculation) {
  if (!FConstruction || FRefreshing)
    return;
  // Covers the calculation and both refills. Clearing and filling the grids raises signals, and
  // row moves or panel resizes seen in that time must not edit the layers or start a second
  // refresh.
  FRefreshing = true;
  FWrapText = WrapTextCB->isChecked();
  // The zero-vapour-resistance warning is shown on the card (ShowResults), not by the run.
  CalculateUvalue(*FConstruction, false);
  // The layer grid, its column widths scaled to the screen.
  QList<int> widths;
  for (int w : LayerGridWidths)
    widths << int(std::lround(w * FScale));
  FillLayerGrid(widths);
  FillVarLayerGrid();
  FRefreshing = false;
  // The results on the card; the recalculation is announced only when asked.
  ShowResults();
  if (AnnounceRecalculation)
    Announce();
}

void TframeSAP10Uvalue::FillLayerGrid(const QList<int> &Widths) {
  TConstruction &c = *FConstruction;
  QTableWidget *g = UvalueSG;
  const int oldRow = g->currentRow() + 1, oldColumn = g->currentColumn();
  g->clear();
  g->setRowCount(0);
  g->setColumnCount(10);
  g->setRowCount(c.LayerCount());
  // A refused or finished drag leaves the row header in layer order again.
  QHeaderView *vh = g->verticalHeader();
  // Works upwards: after step i the first i + 1 positions are in order and later moves do not
  // disturb them. From the order 0, 2, 1 the step i = 1 moves position 2 to 1 and gives 0, 1, 2.
  // The commands rely on this, since they take row positions for layer positions.
  for (int i = 0; i < vh->count(); ++i)
    if (vh->logicalIndex(i) != i)
      vh->moveSection(vh->visualIndex(i), i);
  int sum = 0;
  for (int i = 0; i < 10; ++i) {
    g->setColumnWidth(i, Widths[i]);
    sum += Widths[i] + 2;
  }
  // The Layer column takes what is left, but at least 120. At 96 dots per inch the other widths
  // make 530 and the 2 added per column 20, so sum is 550; a viewport of 1000 leaves 1000 - 550 -
  // 10 = 440.
  g->setColumnWidth(1, std::max(g->viewport()->width() - sum - 10, 120));

  const bool inOut = RegionUsesInwardOutward(c.ConstructionProjectRegion);
  QString resistanceHead = QStringLiteral("Thermal Resistance (m²K/W)");
  if (c.getSlightleyVentedCavityLayer())
    resistanceHead += QStringLiteral("\n\r(uv/v)");
  if (inOut)
    resistanceHead += QStringLiteral("\n\r(out/in)");
  g->setHorizontalHeaderLabels(
      {QStringLiteral("#"), QStringLiteral("Layer"), QStringLiteral("Thickness\n\r(mm)"),
       QStringLiteral("Thermal Conductivity (W/mK)"), resistanceHead,
       QStringLiteral("Vapour Resistivity (MNs/gm)"), QStringLiteral("Vapour Resistance (MNs/g)"),
       QStringLiteral("Pitch\n\r\n\r(º)"),
       QStringLiteral("Bridging\n\rAir gaps\n\r(Level, Delta U\")"),
       QStringLiteral("Link\n\rbrg.")});
  // No heading word is cut: a column is at least as wide as its longest word.
  const QFontMetrics fm(g->horizontalHeader()->font());
  for (int i = 2; i < 10; ++i) {
    int widest = 0;
    for (const QString &word : g->horizontalHeaderItem(i)->text().split(
             QRegularExpression(QStringLiteral("[\\s]+")), Qt::SkipEmptyParts))
      widest = std::max(widest, fm.horizontalAdvance(word) + 8);
    // sum follows each widening, so that the Layer column can give up the space below. A column of
    // 35 whose longest word measures 41 needs 49: it grows by 14, and the Layer column narrows by
    // 14 unless it is held at its minimum.
    if (g->columnWidth(i) < widest) {
      sum += widest - g->columnWidth(i);
      g->setColumnWidth(i, widest);
    }
  }
  g->setColumnWidth(1, std::max(g->viewport()->width() - sum - 10, 120));
  const bool pitched = c.ConstructionElement == id_UPitchedRoofz ||
                       c.ConstructionElement == id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz;
  // Layers are listed from the outside in, so those before the loft space follow the roof slope
  // and show the pitch. With the loft at index 3, indexes 0 to 2 show it and the rest stay blank;
  // without a loft layer every row of a pitched element shows it.
  bool aboveLoft = true;
  for (int i = 0; i < c.LayerCount(); ++i) {
    TLayer *l = c.Layer(i);
    if (l->LayerType == id_LoftSpace)
      aboveLoft = false;
    SetCell(g, i, 0, QString::number(i));
    SetCell(g, i, 1, l->GetName(true, true, &c, i, id_ReturnUK));
    SetCell(g, i, 2, l->GetmmThicknessStr());
    SetCell(g, i, 3, l->GetlambdaStr());
    SetCell(g, i, 4, GetLayerResistanceStr(&c, l));
    SetCell(g, i, 5, l->GetVpResVStr());
    SetCell(g, i, 6, l->GetVpResTStr());
    SetCell(g, i, 7, pitched && aboveLoft ? Format("%0.1f°", c.RoofPitch) : QString());
    SetCell(g, i, 8, l->getBridgeType() > 0 ? GetLayerBridgingDescription(*l, true) : QString());
    SetCell(g, i, 9, l->Linked ? QStringLiteral("-1") : QStringLiteral("0"));
  }
  // Back to the cell that was chosen, where the grid still has it.
  const int row = (oldRow >= 1 && oldRow <= g->rowCount()) ? oldRow : 1;
  // The row number is restored, not the layer: after an insert at the selected row the new layer
  // is the selected one. Columns 0 and 1, or none, come back as column 1.
  const int column = (oldColumn >= 2 && oldColumn < g->columnCount()) ? oldColumn : 1;
  if (g->rowCount() > 0)
    g->setCurrentCell(row - 1, column);
  // Row heights follow the wrap setting.
  const bool wrap = WrapTextCB->isChecked();
  FitGridRowHeights(g, 1, 18, wrap);
  for (int col = 2; col <= 9; ++col)
    FitGridRowHeights(g, col, -1, wrap);
  QHeaderView *hh = g->horizontalHeader();
  if (inOut)
    hh->setFixedHeight(58);
  else {
    // setFixedHeight sets both the minimum and the maximum, so both have to be released when a
    // region with the out/in heading is followed by one without it.
    hh->setMinimumHeight(0);
    hh->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

void TframeSAP10Uvalue::FillVarLayerGrid() {
  TConstruction &c = *FConstruction;
  QTableWidget *g = UvalueVarLayerSG;
  const int oldRow = g->currentRow() + 1, oldColumn = g->currentColumn();
  const int entries = c.VarLayerCollection.Count();
  g->clear();
  g->setRowCount(0);
  g->setColumnCount(8);
  // With no variable layers one blank row remains, so a selected row 1 does not prove that an
  // entry exists; actMoveSelectedLayerExecute and EditLayerClick compare the row with
  // VarLayerCollection.Count() before reading an entry.
  g->setRowCount(std::max(entries, 1)); // the heading and at least one row
  int sum = 0;
  for (int i = 0; i < 8; ++i) {
    const int w = int(std::lround(VarLayerGridWidths[i] * FScale));
    g->setColumnWidth(i, w);
    sum += w + 2;
  }
  const bool hideProportional = QelSettings().DontShowProportionalUvalue;
  g->setColumnHidden(4, hideProportional);
  if (hideProportional)
    sum -= g->columnWidth(4) + 2;
  g->setColumnWidth(1, std::max(g->viewport()->width() - sum - 10, 120));
  g->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Layer"),
                                QStringLiteral("Thickness\n\r(mm)"),
                                QStringLiteral("Thermal\n\rConductivity\n\r(W/mK)"),
                                QStringLiteral("U-value Proportional Area Method (W/m²K)"),
                                QStringLiteral("U-value Combined Method (W/m²K)"),
                                QStringLiteral("dU\""), QStringLiteral("Bridge Details")});
  for (int i = 0; i < entries; ++i) {
    TLayer *l = c.VarLayerCollection.Object(i);
    SetCell(g, i, 0, QString::number(i));
    SetCell(g, i, 1, l->GetName(false, false, nullptr, -1, id_ReturnUK));
    SetCell(g, i, 2, l->GetmmThicknessStr());
    SetCell(g, i, 3, l->GetlambdaStr());
    SetCell(g, i, 4, Format("%0.3f", l->VarLayerUvalue));
    SetCell(g, i, 5, Format("%0.3f", l->VarLayerCombinedMethodUvalue));
    SetCell(g, i, 6, Format("%0.3f", l->AirGapDeltaU));
    SetCell(g, i, 7, l->getBridgeType() > 0 ? GetLayerBridgingDescription(*l, false) : QString());
  }
  const int row = (oldRow >= 1 && oldRow <= g->rowCount()) ? oldRow : 1;
  const int column = (oldColumn >= 2 && oldColumn < g->columnCount()) ? oldColumn : 1;
  g->setCurrentCell(row - 1, column);
  const bool wrap = WrapTextCB->isChecked();
  FitGridRowHeights(g, 1, 18, wrap);
  for (int col = 2; col <= 7; ++col)
    FitGridRowHeights(g, col, -1, wrap);
}

// Reads what the last CalculateUvalue left in the construction, so it must follow it. The
// condensation rule is applied before the vapour warning, which depends on the final state of the
// box. At the end an upper limit of 3.2 over a lower one of 2.0 gives 1.6, above 1.5, and brings
// up a message; steel frames and isSCI_P312 constructions are exempt.
void TframeSAP10Uvalue::ShowResults() {
  TConstruction &c = *FConstruction;
  // The heading: name, description, element.
  const int element = c.ConstructionElement;
  const QString elementName = element >= 0 && element < int(UElementTypeNames.size())
                                  ? UElementTypeNames[element]
                                  : QString();
  UvalueDetailsST->setText(Format("%s | %s | %s | %s", c.ConstructionName,
                                  c.ConstructionDescription, c.ConstructionProjectRef,
                                  elementName));
  // The variable layers line.
  const int entries = c.VarLayerCollection.Count();
  VariableLayersST->setText(entries > 0 ? Format("%s : %d", "Variable layers", entries)
                                        : Format("%s : none", "Variable layers"));
  // The result line, with the inward and outward values where the region has them.
  const bool inOut = RegionUsesInwardOutward(c.ConstructionProjectRegion);
  CombinedUvalueST->setText(
      c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false));
  if (inOut)
    CombinedUvalueST->setToolTip(
        QStringLiteral("Out - ") +
        c.getCombinedUvalueStr(true, true, false, id_Outwardz, true, nullptr, false) +
        QStringLiteral("\r\n") + QStringLiteral("In - ") +
        c.getCombinedUvalueStr(true, true, false, id_Inwardz, true, nullptr, false));
  else
    CombinedUvalueST->setToolTip(
        c.getCombinedUvalueStr(true, true, false, id_ReturnUK, true, nullptr, false));
  // For these two regions the text and tool tip set above are replaced by resistances, the
  // reciprocals of the outward and inward U-values: 0.25 W/m²K outward is shown as 4.000.
  if (c.ConstructionProjectRegion == id_Australia_UvalueRegion ||
      c.ConstructionProjectRegion == id_NewZealand_UvalueRegion) {
    const double rOut = Over(1, c.getCombinedMethodUvalueOutward());
    const double rIn = Over(1, c.getCombinedMethodUvalueInward());
    CombinedUvalueST->setText(Format("%s %0.3fm²K/W / %0.3fm²K/W (out/in)", "R-value", rOut, rIn));
    CombinedUvalueST->setToolTip(QStringLiteral("Out - ") + Format("%0.3fm²K/W", rOut) +
                                 QStringLiteral("\r\n") + QStringLiteral("In - ") +
                                 Format("%0.3fm²K/W", rIn));
  }
  // Admittance and kappa m.
  AddmitanceStringST->setText(Format("%s %s", getAdmittanceStr(c), getKappamStr(c)));
  // No condensation risk for a construction with variable layers or a ground floor; every other
  // construction shows the user's choice again, so a ground floor shown in between does not
  // clear it for the next construction, nor for the next start.
  const bool varLayer = c.ContainsVarLayer();
  const bool groundFloor = ElementIsGroundFloor(element);
  CondensationRiskCB->setVisible(!varLayer);
  CondensationRiskCB->setEnabled(!groundFloor);
  {
    // The flag stops the toggled handler from storing a state the rule forced. If the user's
    // choice is on and a ground floor is shown, the box goes off while FCondensationRisk stays
    // true, and the next wall without variable layers gets the tick back.
    const QScopedValueRollback<bool> rule(FApplyingCondensationRule, true);
    CondensationRiskCB->setChecked(FCondensationRisk && !varLayer && !groundFloor);
  }
  // Rounded down only when this calculation rounded an insulation layer down.
  VapResSetToZeroST->setVisible(QelSettings().SetAllToZero);
  InsulationRoundedST->setVisible(InsulationResistanceRoundedDown(c));
  // Checked only while the analysis is on. The box is read after the rule above, so ground floors
  // and constructions with a variable layer do not get this warning.
  const QString zeroVapour =
      CondensationRiskCB->isChecked() ? ZeroVapourResistanceWarning(c) : QString();
  ZeroVapourResistanceST->setText(zeroVapour);
  ZeroVapourResistanceST->setVisible(!zeroVapour.isEmpty());
  // The variable-layer grid only when there are variable layers.
  UvalueVarLayerSG->setVisible(c.ContainsVarLayer());
  // A wide gap between the upper and lower limits.
  if (Over(c.UpperLimit, c.LowerLimit) > 1.5 && c.ConstructionSteelFrameType == id_NotSteelFrame &&
      !c.isSCI_P312)
    ShowPlainMessage(
        QStringLiteral("This calculation method is not applicable because the ratio of the "
                       "upper to lower limit exceeds 1.5"));
}

// ---------------------------------------------------------------------------------------------
// Layer commands

void TframeSAP10Uvalue::actBlankLayerExecute() {
  if (!FConstruction)
    return;
  QTableWidget *grid = FocusedGrid();
  // Row 1 is the outside surface, and nothing goes above it, so the insert needs row 2 or one
  // further down. The index passed is that of the selected layer, whose place the new one takes:
  // row 4 inserts at index 3.
  if (grid == UvalueSG) {
    const int row = SelectedRow(UvalueSG);
    if (RoofRuleRefuses(UvalueSG, row))
      return;
    if (row < 2) {
      FocusGrid(UvalueSG);
      PromptInformation(QStringLiteral("Select the layer below the one to be inserted."));
      return;
    }
    FConstruction->AddLayer(
        row - 1, false,
        NewLayer(QStringLiteral("Blank layer, double click to edit..."), id_Normal, 3).release(),
        true);
  } else if (grid == UvalueVarLayerSG) {
    // Here the row number itself is the index, one past the selected entry: with row 2 selected
    // the new layer goes in at index 2.
    FConstruction->AddLayer(
        std::max(SelectedRow(UvalueVarLayerSG), 0), true,
        NewLayer(QStringLiteral("Blank layer, double click to edit..."), id_Normal, 3).release(),
        true);
  } else {
    return;
  }
  Changed();
}

// The roof rule comes before the general check, so a refused roof row gets its own message. When
// the selection is missing, the focus is moved to the layer grid, so that the user's next pick
// counts.
void TframeSAP10Uvalue::actVariableLayerExecute() {
  if (!FConstruction)
    return;
  const int row = SelectedRow(UvalueSG);
  if (FocusedGrid() == UvalueSG && RoofRuleRefuses(UvalueSG, row))
    return;
  if (FocusedGrid() != UvalueSG || row < 2) {
    FocusGrid(UvalueSG);
    PromptInformation(
        QStringLiteral("Select the layer above which the variable layer will be inserted."));
    return;
  }
  if (FConstruction->ContainsVarLayer()) {
    PromptInformation(QStringLiteral("The construction already contains a varaible layer."));
    return;
  }
  FConstruction->AddLayer(row - 1, false,
                          NewLayer(QStringLiteral("Variable layer"), id_VariableLayer, 1).release(),
                          true);
  Changed();
}

void TframeSAP10Uvalue::actTaperedLayerExecute() {
  if (!FConstruction)
    return;
  if (FConstruction->ConstructionIsTapered()) {
    ShowPlainMessage(QStringLiteral("Your construction already contains a tapered layer"));
    return;
  }
  const int row = SelectedRow(UvalueSG);
  if (FocusedGrid() != UvalueSG || row <= 1) {
    FocusGrid(UvalueSG);
    ShowPlainMessage(
        QStringLiteral("Select the layer above which the tapered layer will be inserted."));
    return;
  }
  TLayer *added = FConstruction->AddLayer(
      row - 1, false, NewLayer(QStringLiteral("Tapered Insulation"), id_TapperedLayer, 3).release(),
      true);
  // The layer is recorded and drawn before its editor opens, so cancelling the editor leaves the
  // new tapered layer in the construction. EditTaperedLayer refreshes again if the edit is
  // accepted.
  SetDirty();
  RefreshUvalueCard();
  EditTaperedLayer(added);
}

TUvalueDatabaseDialog *TframeSAP10Uvalue::DatabaseDialog() {
  if (!UvalueDatabaseDialog) {
    UvalueDatabaseDialog = new TUvalueDatabaseDialog(this);
    UvalueDatabaseDialog->UvalueSG = UvalueSG;
    UvalueDatabaseDialog->UvalueVarLayerSG = UvalueVarLayerSG;
  }
  return UvalueDatabaseDialog;
}

void TframeSAP10Uvalue::actInsertMaterialFromDbExecute() {
  if (!FConstruction)
    return;
  QTableWidget *grid = FocusedGrid();
  if (!grid) {
    PromptInformation(
        QStringLiteral("Please click on the layer you want to insert a new layer below."));
    return;
  }
  if (RoofRuleRefuses(grid, SelectedRow(grid)))
    return;
  TUvalueDatabaseDialog *dialog = DatabaseDialog();
  dialog->SetUpLayerMode(FConstruction, grid == UvalueVarLayerSG);
  dialog->exec();
  Changed();
}

// ClearLayer puts the layer on the clipboard and, with Cut, takes it out of its list; 0 means done
// and 1 to 4 are refusals with a message each. Any other result passes silently, and the refresh
// follows whatever the result.
void TframeSAP10Uvalue::CopyOrCut(bool Cut) {
  if (!FConstruction)
    return;
  QTableWidget *grid = FocusedGrid();
  if (!grid)
    return;
  const bool varList = grid == UvalueVarLayerSG;
  const int result = FConstruction->ClearLayer(SelectedRow(grid) - 1, varList, Cut, true);
  switch (result) {
  case 0:
    SetDirty();
    break;
  case 1:
    PromptInformation(QStringLiteral("The outside air surface cannot be deleted."));
    break;
  case 2:
    PromptInformation(ElementIsGroundFloor(FConstruction->ConstructionElement)
                          ? QStringLiteral("The ground floor cannot be deleted.")
                          : QStringLiteral("The inside air surface cannot be deleted."));
    break;
  case 3:
    PromptInformation(QStringLiteral("To remove the loft, select View|Construction and click on "
                                     "an Element other than \"Pitched roof, horizontal "
                                     "ceiling\"."));
    break;
  case 4:
    PromptInformation(
        QStringLiteral("You cannot delete the floor deck, screed or subfloor air film."));
    break;
  default:
    break;
  }
  RefreshUvalueCard();
}

void TframeSAP10Uvalue::actCopyExecute() {
  CopyOrCut(false);
}

void TframeSAP10Uvalue::actCutExecute() {
  CopyOrCut(true);
}

void TframeSAP10Uvalue::actPasteExecute() {
  if (!FConstruction)
    return;
  PasteInto(FocusedGrid());
}

// Checks run from the clipboard to the place: something to paste, the roof rule, only one variable
// layer and none in the variable list, no cavities in that list. Grid may be null, and then
// nothing is pasted. actMoveSelectedLayerExecute uses this too, with the layer it has just copied.
void TframeSAP10Uvalue::PasteInto(QTableWidget *Grid) {
  TLayer *clip = LayerClipboard();
  if (!clip) {
    ShowPlainMessage(QStringLiteral("There is no layer on the clipboard."));
    return;
  }
  if (Grid == UvalueSG && RoofRuleRefuses(UvalueSG, SelectedRow(UvalueSG)))
    return;
  if (clip->LayerType == id_VariableLayer) {
    if (FConstruction->ContainsVarLayer()) {
      PromptInformation(QStringLiteral(
          "You cannot paste a variable layer into a construction which already has one."));
      return;
    }
    if (Grid == UvalueVarLayerSG) {
      PromptInformation(
          QStringLiteral("You cannot paste a variable layer into the variable layer list."));
      return;
    }
  }
  if (IsCavityType(clip->LayerType) && Grid == UvalueVarLayerSG) {
    PromptInformation(QStringLiteral("Cavities cannot be inserted pasted as variable layers."));
    return;
  }
  if (Grid == UvalueSG) {
    // A missing selection or the outside surface is moved on to row 2, so the layer lands at index
    // 1, just below the outside surface.
    if (SelectedRow(UvalueSG) < 2)
      SetSelectedRow(UvalueSG, 2);
    FConstruction->AddLayer(SelectedRow(UvalueSG) - 1, false, clip, false);
  } else if (Grid == UvalueVarLayerSG) {
    FConstruction->AddLayer(SelectedRow(UvalueVarLayerSG) - 1, true, clip, false);
  } else {
    return;
  }
  Changed();
}

void TframeSAP10Uvalue::actMoveSelectedLayerExecute() {
  if (!FConstruction)
    return;
  if (!FConstruction->ContainsVarLayer()) {
    ShowPlainMessage(QStringLiteral("The construction does not contain an variable layer."));
    return;
  }
  if (PromptService().Ask(TPromptKind::Information,
                          QStringLiteral("This action will replace the variable layer within the "
                                         "construction with the selected layer from the variable "
                                         "layer list. Do you want to continue?"),
                          pbYes | pbNo, pbYes, QString()) != pbYes)
    return;
  const int entry = SelectedRow(UvalueVarLayerSG) - 1;
  if (entry < 0 || entry >= FConstruction->VarLayerCollection.Count()) {
    ShowPlainMessage(QStringLiteral(
        "Please select the variable layer you want to promote to the construction."));
    return;
  }
  // Order matters. The entry is copied to the clipboard first, replacing what was there, and stays
  // in the list. The variable layer is then removed with a last argument of false, which keeps it
  // off the clipboard, so that PasteInto finds the copied entry.
  FConstruction->ClearLayer(entry, true, false, true);
  const int index = FConstruction->getVarLayerIndex();
  FConstruction->ClearLayer(index, false, true, false);
  FocusGrid(UvalueSG);
  // The grid has to lose the removed row before a row is selected in it. With the variable layer
  // at index 3, row 4 is selected and PasteInto inserts at index 3, the place just freed.
  RefreshUvalueCard();
  SetSelectedRow(UvalueSG, index + 1);
  PasteInto(UvalueSG);
  RefreshUvalueCard();
}

void TframeSAP10Uvalue::UvalueSGRowMoved(int FromRow, int ToRow) {
  if (!FConstruction)
    return;
  // Also the row number of the inside surface, or of the floor: rows 1 and last are fixed at the
  // ends, and a drag from or onto either is refused.
  const int last = FConstruction->LayerCount();
  if (RoofRuleRefuses(UvalueSG, ToRow)) {
    // refused
  } else if (FromRow == 1 || ToRow == 1 || FromRow == last || ToRow == last) {
    ShowPlainMessage(QStringLiteral("Surface resistances cannot be moved."));
  } else if (FConstruction->ClearLayer(FromRow - 1, false, true, true) == 0) {
    // The index counts in the list without the moved layer. Dragging row 3 to row 5 removes index
    // 2 and inserts at index 4, which is row 5 again once the later layers have closed up.
    FConstruction->AddLayer(ToRow - 1, false, LayerClipboard(), false);
    SetDirty();
  }
  // Runs after a refusal too, because the header has already moved the row and only a refill puts
  // it back.
  RefreshUvalueCard();
}

// Only the link column reacts, and row 1, the outside surface, cannot be linked. The flag is
// flipped in the layer itself, and the cell is redrawn by the refresh.
void TframeSAP10Uvalue::UvalueSGClick(int Row, int Column) {
  if (!FConstruction || Column != 9 || Row <= 1 || Row > FConstruction->LayerCount())
    return;
  TLayer *l = FConstruction->Layer(Row - 1);
  l->Linked = !l->Linked;
  // Linking changes the U-value and is saved with the project.
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Editing

void TframeSAP10Uvalue::actEditConstructionExecute() {
  if (!FConstruction || !FHandlers.EditConstruction)
    return;
  if (FHandlers.EditConstruction(*FConstruction))
    SetDirty();
  RefreshUvalueCard();
}

void TframeSAP10Uvalue::actEditEnvirnomentalConditionsExecute() {
  if (!FConstruction || !FHandlers.EditEnvironmentalConditions)
    return;
  FHandlers.EditEnvironmentalConditions(*FConstruction);
  RefreshUvalueCard();
  SetDirty(); // whatever the dialog's result
}

void TframeSAP10Uvalue::EditGroundFloor(int Element) {
  if (!FConstruction || !FHandlers.EditGroundFloor)
    return;
  if (FHandlers.EditGroundFloor(*FConstruction, Element))
    Changed();
}

void TframeSAP10Uvalue::EditTaperedLayer(TLayer *Layer) {
  if (!FConstruction || !Layer || !FHandlers.EditTaperedLayer)
    return;
  if (FHandlers.EditTaperedLayer(*FConstruction, *Layer))
    Changed();
}

// The row is checked against the construction, not the grid, because the blank row of an empty
// variable list can be selected. Surfaces have no layer editor: the first and last rows lead to
// the construction's properties, except that the last row of a ground floor opens the floor
// editor.
void TframeSAP10Uvalue::EditLayerClick(QTableWidget *Grid) {
  if (!FConstruction || !Grid)
    return;
  TConstruction &c = *FConstruction;
  const int row = SelectedRow(Grid);
  TLayer *layer = nullptr;
  if (Grid == UvalueSG) {
    if (row < 1 || row > c.LayerCount())
      return;
    if (row == 1 || row == c.LayerCount()) {
      if (row == c.LayerCount() && ElementIsGroundFloor(c.ConstructionElement))
        EditGroundFloor(c.ConstructionElement);
      else
        actEditConstructionExecute();
      return;
    }
    layer = c.Layer(row - 1);
  } else {
    if (row < 1 || row > c.VarLayerCollection.Count())
      return;
    layer = c.VarLayerCollection.Object(row - 1);
  }

  switch (layer->LayerType) {
  case id_LoftSpace:
    EditLoftSpaceLayer(&c, layer,
                       [](const QString &caption, const QString &prompt, QString &value) {
                         return PromptInputQuery(caption, prompt, value);
                       });
    SetDirty();
    break;
  case id_VariableLayer:
    PromptInformation(QStringLiteral("To edit variable layers, double click on the layer you wish "
                                     "to edit in the variable layer list."));
    break;
  case id_BridgedFloorSlab:
  case id_BridgedFloorSlabScreed:
  case id_TimberFloorDeck:
  case id_AuzSubfloorAirFilm:
    EditGroundFloor(c.ConstructionElement);
    break;
  case id_TapperedLayer:
    EditTaperedLayer(layer);
    break;
  default: {
    // Noted before the editor runs, since GetControls can change the type in place and the two
    // states are compared afterwards.
    const bool wasWellVented = layer->LayerType == id_VentedClearCavity6946_2007;
    TzEditMaterial editor(this);
    editor.CurrentRegion = c.ConstructionProjectRegion;
    editor.FillControls(layer);
    // The layer index plus 1 is the grid row. A lookup that gives index 4 brings the note for row
    // 5 only, and not in the variable list, where the same row number means another layer.
    if (Grid == UvalueSG &&
        row == c.getSteelFrameAndRailLayerTypesLayerIndex(
                   id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners) +
                   1)
      editor.ShowFastenerNote(TzEditMaterial::fnControlledByConstruction);
    if (c.isSCI_P312 || c.ConstructionSteelFrameType != id_NotSteelFrame)
      editor.ShowFastenerNote(TzEditMaterial::fnNotForSteelFrame);
    // Only Accepted writes the controls back; after a cancel the type is unchanged and neither
    // branch below applies.
    if (editor.exec() == QDialog::Accepted) {
      editor.GetControls(layer);
      SetDirty();
    }
    const bool isWellVented = layer->LayerType == id_VentedClearCavity6946_2007;
    // Both directions concern the external surface resistance. Becoming well vented passes the
    // internal resistances, outward and inward, as the external ones; ceasing to be so does not
    // restore the former values, so the user is asked to review them.
    if (wasWellVented && !isWellVented)
      ShowPlainMessage(
          QStringLiteral("Please review the external surface resistance which was set to Rsi "
                         "when the layer was a well ventilated cavity."));
    else if (!wasWellVented && isWellVented)
      c.SetSurfRes(-1, c.getInternalSurfaceResistance(id_Outwardz), -1,
                   c.getInternalSurfaceResistance(id_Inwardz));
    break;
  }
  }
  RefreshUvalueCard();
}

#pragma once
// The U-value card: one construction of the project at a time, its layer grid and
// variable-layer grid, the result lines and the commands that insert, copy, cut, paste, move
// and edit layers. Every change recalculates the construction, redraws the card and marks the
// project changed. The card never owns the construction.
//
// The main window creates the card on its card panel, calls OpenUvalueCard when a U-value item
// of the project tree is opened and ClearConstruction when the card is left, and binds its own
// Back and Save actions to BackBT and SaveBT.
//
// Every refresh after a change or an open sends TUpdateUvalueReportFormsMessage
// (uurfmConstructionUpdated, the construction) once the construction is recalculated and the
// card shows its result, so the report windows and the main window's status line follow it.

#include <QFrame>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class TCardResultWindows;
class TConstruction;
class TLayer;
class TUvalueDatabaseDialog;
class TUvalueGridDelegate;

class TframeSAP10Uvalue : public QFrame {
  Q_OBJECT

public:
  explicit TframeSAP10Uvalue(QWidget *parent = nullptr);
  ~TframeSAP10Uvalue() override;

  // ---- Entry points of the main window ----
  void OpenUvalueCard(TConstruction *Construction);
  void ClearConstruction();
  TConstruction *Construction() const { return FConstruction; }

  // The windows and dialogs the commands open. The card fills in its own (the construction,
  // conditions, ground-floor and tapered-areas dialogs and the results windows); the main window
  // adds the program options and the report windows. A command whose handler is empty stays
  // disabled; the handler does the whole job (show, write back) and returns true when the
  // construction changed, so the card marks the project changed and refreshes.
  struct TCardHandlers {
    std::function<bool(TConstruction &)> EditConstruction; // construction properties
    std::function<bool(TConstruction &)> EditEnvironmentalConditions;
    std::function<bool(TConstruction &, int Element)> EditGroundFloor; // ground floor dialogs
    std::function<bool(TConstruction &, TLayer &)> EditTaperedLayer;   // tapered areas
    std::function<void()> ShowOptions;                                 // program options
    std::function<void(TConstruction &, bool CondensationRisk)> ShowDewPointGraph;
    std::function<void(TConstruction &)> ShowResultsTable;
    std::function<void(TConstruction &)> ShowISO13788Table;
    std::function<void(TConstruction &)> ViewReportLegacy;
    std::function<void(TConstruction &)> ViewReportNew;
  };
  void SetHandlers(const TCardHandlers &Handlers);
  const TCardHandlers &Handlers() const { return FHandlers; }

  // ---- Refresh ----
  // Recalculates, redraws and announces the recalculation on the message bus.
  void RefreshUvalueCard();

  // ---- Commands ----
  void actCopyExecute();
  void actCutExecute();
  void actPasteExecute();
  void actBlankLayerExecute();
  void actVariableLayerExecute();
  void actTaperedLayerExecute();
  void actInsertMaterialFromDbExecute();
  void actMoveSelectedLayerExecute();
  void actEditConstructionExecute();
  void actEditEnvirnomentalConditionsExecute();
  // A layer row dragged from row FromRow to row ToRow (rows counted with the heading as 0).
  void UvalueSGRowMoved(int FromRow, int ToRow);
  // Double click on a grid: edits the layer of its current row.
  void EditLayerClick(QTableWidget *Grid);
  // Click in the layer grid; Row counted with the heading as 0.
  void UvalueSGClick(int Row, int Column);
  void EditGroundFloor(int Element);
  void EditTaperedLayer(TLayer *Layer);

  // ---- Grid rows as the commands count them: the heading is row 0, layer i is row i + 1 ----
  // The grid with the keyboard focus, else the grid that had it last while nothing else of the
  // card took it; null when neither.
  QTableWidget *FocusedGrid() const;
  int SelectedRow(const QTableWidget *Grid) const;
  void SetSelectedRow(QTableWidget *Grid, int Row);
  // Gives a grid the focus as the user's click would (also marks it focused for the commands).
  void FocusGrid(QTableWidget *Grid);

  // ---- Controls ----
  QTableWidget *UvalueSG = nullptr;
  QTableWidget *UvalueVarLayerSG = nullptr;
  QLabel *UvalueDetailsST = nullptr;
  QLabel *VariableLayersST = nullptr;
  QLabel *CombinedUvalueST = nullptr;
  QLabel *AddmitanceStringST = nullptr;
  QLabel *InsulationRoundedST = nullptr;
  QLabel *VapResSetToZeroST = nullptr;
  // The calculation's zero-vapour-resistance warning, shown here instead of a message box.
  QLabel *ZeroVapourResistanceST = nullptr;
  QCheckBox *WrapTextCB = nullptr;
  QCheckBox *CondensationRiskCB = nullptr;
  QToolButton *BackBT = nullptr;
  QToolButton *SaveBT = nullptr;
  QToolButton *sbViewUvalueLegacy = nullptr;
  QToolButton *sbViewUvalueNew = nullptr;
  QGroupBox *EditGB = nullptr;
  QGroupBox *InsertGB = nullptr;
  QGroupBox *OptionsGB = nullptr;
  QMenu *PopupMenu = nullptr;
  QWidget *GridPanel = nullptr;

  QAction *actCopy = nullptr;
  QAction *actCut = nullptr;
  QAction *actPaste = nullptr;
  QAction *actEditConstruction = nullptr;
  QAction *actEditEnvirnomentalConditions = nullptr;
  QAction *actMoveSelectedLayer = nullptr;
  QAction *actInsertMaterialFromDb = nullptr;
  QAction *actVariableLayer = nullptr;
  QAction *actTaperedLayer = nullptr;
  QAction *actBlankLayer = nullptr;
  QAction *actOptions = nullptr;
  QAction *actHygroGraph = nullptr;
  QAction *actHygroResults = nullptr;
  QAction *actISO13788 = nullptr;

  // The materials database dialog, given the card's two grids; made when first opened (null
  // until then) and kept.
  TUvalueDatabaseDialog *UvalueDatabaseDialog = nullptr;
  TUvalueDatabaseDialog *DatabaseDialog();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildControls();
  void UpdateCommandStates();
  void CopyOrCut(bool Cut);
  void PasteInto(QTableWidget *Grid);
  bool RoofRuleRefuses(const QTableWidget *Grid, int Row) const;
  void Refresh(bool AnnounceRecalculation);
  void Announce();
  void Changed(); // recalculation, redraw and project changed
  void SetDirty();
  void FillLayerGrid(const QList<int> &Widths);
  void FillVarLayerGrid();
  void ShowResults();
  void FocusChanged(QWidget *Old, QWidget *Now);
  void SetOwnHandlers();

  TConstruction *FConstruction = nullptr; // not owned
  std::unique_ptr<TCardResultWindows> FResultWindows;
  TCardHandlers FHandlers;
  QTableWidget *FLastFocusedGrid = nullptr;
  QObject *FFocusWatcher = nullptr; // receiver of the application's focus changes
  bool FWrapText = true;            // read by the cell painters
  bool FRefreshing = false;
  bool FAnnouncing = false; // a listener that refreshes the card does not announce again
  // The user's choice of "Condensation risk": shown for every construction that can have it;
  // the box is only cleared, not the choice, while one that cannot is shown.
  bool FCondensationRisk = true;
  bool FApplyingCondensationRule = false;
  double FScale = 1; // screen pixels per inch / 96
};

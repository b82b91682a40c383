#pragma once
// "Tapered Areas": the modal dialog in which the tapered areas of a construction's tapered
// insulation layer are entered: one grid per kind of area with its diagram, layer-wide defaults
// for d0 and lambda, the running total of the area, a bulk change of d0 and the import of the
// board schedule that taper-design programs export as comma-separated text.
//
// The dialog owns no model data. EditTaperedLayer fills it from the layer and the construction,
// shows it and writes it back on OK.

#include "frmQelBase.h"

#include <QString>
#include <QtGlobal>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TConstruction;
class TLayer;

class TEditTaperLayerForm : public TfrmQelBase {
  Q_OBJECT

public:
  static constexpr int GridRowCount = 200;
  static constexpr int GridColCount = 5;
  enum TGridColumn { colDescription, colThickness, colArea, colMinThickness, colLambda };
  // A board schedule is a few kilobytes; anything larger is not one [bytes].
  static constexpr qint64 MaxScheduleFileSize = 8 * 1024 * 1024;
  // Lines of a board-schedule file; a file with more is not one either.
  static constexpr int MaxScheduleLines = 200000;
  // Subset lines listed for choosing; a file with more is not a taper export.
  static constexpr int MaxSubsets = 1000;
  // The largest values a board row may give; a row beyond them (or negative, or not a finite
  // number) is refused with its row number, and nothing of the schedule is imported.
  static constexpr double MaxPlanDimension = 100000; // mm
  static constexpr double MaxBoardThickness = 1000;  // mm
  static constexpr double MaxBoardCount = 100000;
  static constexpr double MaxRowArea = 100000; // m2

  explicit TEditTaperLayerForm(QWidget *parent = nullptr);
  ~TEditTaperLayerForm() override;

  // The grid of a kind of area (a TaperTypes value, 0 to 3).
  QTableWidget *Grid(int TaperType) const;
  QString Cell(int TaperType, int Row, int Col) const;
  void SetCell(int TaperType, int Row, int Col, const QString &Text);
  // Empties every cell of the four grids and puts each on row 0.
  void ClearGrids();

  // ---- Handlers ----
  void NewDiagramsCBClick();
  void ClearAllBTClick();
  void AdjustThicknesses_d0BTClick();
  // Asks for the file, then imports it.
  void ImportGradientFileBTClick();
  // The import once the file is chosen: questions, subset choice, grids, messages.
  void ImportBoardSchedule(const QString &FileName);
  // "Total area: %0.2fm²" over the four grids; redraws the diagrams.
  void CalculateTotalArea();
  // Rows with an area take the layer-wide d0 and lambda in their empty cells.
  void FillDefaults();
  // The diagram's line for a kind: "1 area, %0.2f m²", "%d areas, %0.2f m²", or empty.
  QString SectionSummary(int TaperType) const;
  // Both layer-wide defaults must be positive; false (after the message) keeps it open.
  bool FormCloseQuery();
  void done(int result) override;
  // Shows the diagrams that the setting chooses and the total; run by showEvent.
  void FormShow();

  // ---- Controls ----
  QLineEdit *DescriptionEC = nullptr;
  QLineEdit *MinimumThicknessEC = nullptr; // d0 [mm]
  QLineEdit *LambdaEC = nullptr;           // [W/mK]
  QPushButton *ImportGradientFileBT = nullptr;
  QFileDialog *GradientImportOpenDialog = nullptr; // made on the first import
  QTableWidget *C1SG = nullptr, *C2SG = nullptr, *C3SG = nullptr, *C4SG = nullptr;
  QWidget *C1SkPaintBox = nullptr, *C2SkPaintBox = nullptr, *C3SkPaintBox = nullptr,
          *C4SkPaintBox = nullptr;
  QLabel *C1Image = nullptr, *C2Image = nullptr, *C3Image = nullptr, *C4Image = nullptr;
  QCheckBox *NewDiagramsCB = nullptr;
  QPushButton *ClearAllBT = nullptr;
  QPushButton *AdjustThicknesses_d0BT = nullptr;
  QLabel *TotalAreaST = nullptr;
  QLabel *PitchWarningLB = nullptr;
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildControls();
  void ShowDiagrams(bool UseNew);
  void GridKeyReleased();

  // Set while the dialog fills itself or writes computed values: change handlers stand still.
  bool FFilling = false;
};

// Edits the tapered areas of Construction, whose tapered layer is Layer: fills the dialog,
// shows it and on OK writes the layer's name, d0 and lambda back and rebuilds the
// construction's tapered areas from the grids. True on OK; Cancel changes nothing.
bool EditTaperedLayer(QWidget *Parent, TConstruction &Construction, TLayer &Layer);

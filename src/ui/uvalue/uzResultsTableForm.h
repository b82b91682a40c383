#pragma once
// "Results Table": temperature, dew point, vapour pressures and build-up at every interface of
// a construction, winter or summer, as the last calculation left them in its layers. Not
// modal; the card keeps one instance for the run and never lets it change the construction.
//
// Rows are interfaces: row 0 is the first layer's face towards the first environment, row i + 1
// the face below layer i. Column 0 (width 0) holds "1" where the vapour pressure reaches the
// saturated pressure; such rows are drawn red, the others green.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TConstruction;

class TzResultsTableForm : public QDialog {
  Q_OBJECT

public:
  explicit TzResultsTableForm(QWidget *parent = nullptr);
  ~TzResultsTableForm() override;

  // The construction shown; not owned. Set before showing; dropped (and the grids emptied)
  // when a construction is closed on the card, so a deleted one is never read.
  TConstruction *Construction = nullptr;
  // Season of the last fill: true for winter.
  bool WinterTime = true;

  // Fills both grids from Construction for the chosen season.
  void UpdateGrid();
  // The box's click: stores it in ResultsAlwaysOnTop and makes the window stay on top or not.
  void AlwaysOnTopCBClick();
  // Selects in the description grid the two layers either side of the current interface.
  void LinkDescriptionToResults();

  QGroupBox *ResultsToShowGB = nullptr;
  QButtonGroup *ResultsToShowRG = nullptr; // ids 0 "&Winter", 1 "&Summer"
  QCheckBox *AlwaysOnTopCB = nullptr;
  QPushButton *CloseBT = nullptr;
  QTableWidget *DescriptionSG = nullptr; // one row per layer
  QTableWidget *ResultsSG = nullptr;     // one row per interface, 9 columns
  QLabel *ErrorLB = nullptr;
  QLabel *SeasonLB = nullptr; // first line of the season build-up heading
  QWidget *ISOWorstHeading = nullptr;
  QWidget *ISOPeakHeading = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Top and left into "SAP_2" ResultsFormTop and ResultsFormLeft of the main ini file.
  void SavePlace();

  int FSubscription = 0;
  bool FApplyingStyle = false; // the style change hides and shows the window
  bool FShownOnce = false;
};

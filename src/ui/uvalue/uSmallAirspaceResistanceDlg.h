#pragma once
// "Airspace Resistance Calculator": the unvented airspace resistance of ISO 6946 Annex B for
// the layer editor. One shared instance lives for the rest of the run, so its values persist
// between uses; the caller fills the boxes, shows it modally and reads them after OK.

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

class TSmallAirspaceResistanceDlg : public QDialog {
  Q_OBJECT

public:
  explicit TSmallAirspaceResistanceDlg(QWidget *parent = nullptr);

  // The shared instance, created on first use and freed when the application ends.
  static TSmallAirspaceResistanceDlg &Shared();

  // Heat-flow direction chosen: 0 horizontal, 1 upwards, 2 downwards, -1 none.
  int HeatFlowDirection() const;
  void SetHeatFlowDirection(int direction);

  // Recomputes the result from the boxes (run by every change of a box or the direction).
  void ControlsChange();

  QLineEdit *dEC = nullptr;   // [mm]
  QLineEdit *bEC = nullptr;   // [mm]
  QLineEdit *hroEC = nullptr; // [W/m2K]
  QLineEdit *E1EC = nullptr;
  QLineEdit *E2EC = nullptr;
  QButtonGroup *HeatFlowDirectionRG = nullptr; // button ids 0, 1, 2
  QLabel *CalculatedResistanceST = nullptr;    // "%0.3f" or "n/a" [m2K/W]
  QLabel *WarningST = nullptr;

  void done(int result) override;

private:
  QRadioButton *FDirections[3] = {};
};

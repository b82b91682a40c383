#pragma once
// "Wind Turbine": hub height and rotor diameter of one micro wind turbine. The opener fills the
// properties and copies them back after OK; OK stays in the dialog, with the reason in its
// error label, while either is not a number or is 0.

#include <QDialog>

class QLabel;
class QLineEdit;

class TSap10WindTurbineFrm : public QDialog {
  Q_OBJECT
public:
  explicit TSap10WindTurbineFrm(QWidget *Parent = nullptr);

  double HubHeight() const; // [m]; 0 when the edit is not a number
  void SetHubHeight(double Value);
  double RotorDiameter() const; // [m]
  void SetRotorDiameter(double Value);

  // The first failing check's message, empty when both read.
  QString CheckFields();

  QLineEdit *HubHeightEC = nullptr;
  QLineEdit *RotorDiameterEC = nullptr;
  QLabel *lblError = nullptr;

public slots:
  void done(int Result) override;
};

#pragma once
// "Sap 10 Showers": one shower outlet of a SAP 10 dwelling (type, flow rate, power and the
// WWHRS it is connected to). The opener calls SetWHHRSOptions first, fills the properties for
// an edit, and copies them back after OK. OK is enabled once a shower type is chosen.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSap10RadioGroup;
class TSAP_10_Base_Dwelling;

class TSap10Showersfrm : public QDialog {
  Q_OBJECT
public:
  explicit TSap10Showersfrm(QWidget *Parent = nullptr);

  int ShowerType() const; // TShowerOutletType
  // Runs the type change.
  void SetShowerType(int Value);
  // A flow rate or power left empty reads 0 (the outlet then has none).
  int FlowRate() const;
  void SetFlowRate(int Value);
  int Power() const; // [kW]
  void SetPower(int Value);
  // TConnectedToWWHRS: 0 none, 1 instantaneous 1, 2 instantaneous 2, 3 storage.
  int ShowerWWHRS() const;
  void SetShowerWWHRS(int Value);
  // Enables the connections the dwelling's WWHRS systems allow; "None" is always there.
  void SetWHHRSOptions(const TSAP_10_Base_Dwelling &Dwelling);

  void ShowerTypeCBChange();

  QComboBox *ShowerTypeCB = nullptr;
  QLineEdit *FlowRateEC = nullptr;
  QLineEdit *PowerEC = nullptr;
  TSap10RadioGroup *ConnectedToWWHRSRG = nullptr;
  QPushButton *OKBT = nullptr;
};

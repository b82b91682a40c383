#pragma once
// "Sap 10 Lighting": one fixed lighting row of a SAP 10 dwelling (name, power, efficacy and
// number of fittings). The opener fills the properties, shows the dialog and copies them back
// after OK; OK stays in the dialog, with the reason in its error label, until every field reads.

#include <QDialog>

class QLabel;
class QLineEdit;

class TSap10LightingFrm : public QDialog {
  Q_OBJECT
public:
  explicit TSap10LightingFrm(QWidget *Parent = nullptr);

  QString Name() const;
  void SetName(const QString &Value);
  int Power() const; // [W]; 0 when the edit is not a whole number
  void SetPower(int Value);
  double Efficacy() const; // [lm/W]; 0 when the edit is not a number
  void SetEfficacy(double Value);
  int Number() const;
  void SetNumber(int Value);

  // The first failing check's message, empty when all pass (the focus goes to its field).
  QString CheckFields();

  QLineEdit *NameEC = nullptr;
  QLineEdit *PowerEC = nullptr;
  QLineEdit *EfficacyEC = nullptr;
  QLineEdit *NumberEC = nullptr;
  QLabel *lblError = nullptr;

public slots:
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;
};

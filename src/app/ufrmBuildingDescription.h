#pragma once
// The building-description dialog: the name of a SAP 10 dwelling or group and, for a new
// dwelling, its SAP 10 version.

#include <QDialog>
#include <functional>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TfrmBuildingDescription : public QDialog {
  Q_OBJECT
public:
  explicit TfrmBuildingDescription(QWidget *parent = nullptr);

  // True for a name another item of the project already bears; OK stays disabled for it.
  void SetNameTaken(std::function<bool(const QString &)> nameTaken);
  QString Name() const;
  void SetName(const QString &name);
  bool Is10_3() const;
  void SetIs10_3(bool value);

  QLineEdit *edtName() const { return FedtName; }
  QGroupBox *SAPVersionRG() const { return FSAPVersionRG; }
  QLabel *lblError() const { return FlblError; }
  QDialogButtonBox *Buttons() const { return FButtons; }

private:
  void CheckName();

  QLineEdit *FedtName;
  QGroupBox *FSAPVersionRG;
  QRadioButton *Frb10_2;
  QRadioButton *Frb10_3;
  QLabel *FlblError;
  QDialogButtonBox *FButtons;
  std::function<bool(const QString &)> FNameTaken;
};

#pragma once
// The U-value name dialog: the name of a construction, unique within the project.

#include <QDialog>
#include <functional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TfrmUvalueName : public QDialog {
  Q_OBJECT
public:
  explicit TfrmUvalueName(QWidget *parent = nullptr);

  void SetNameTaken(std::function<bool(const QString &)> nameTaken);
  QString Name() const;
  void SetName(const QString &name);

  QLineEdit *edtName() const { return FedtName; }
  QLabel *lblError() const { return FlblError; }
  QDialogButtonBox *Buttons() const { return FButtons; }

private:
  void CheckName();

  QLineEdit *FedtName;
  QLabel *FlblError;
  QDialogButtonBox *FButtons;
  std::function<bool(const QString &)> FNameTaken;
};

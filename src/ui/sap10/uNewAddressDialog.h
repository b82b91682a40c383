#pragma once
// "New Address": an address the address service does not list, typed by the user for the post
// code looked up. Address line 1 is required.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TNewAddressDialog : public QDialog {
  Q_OBJECT
public:
  explicit TNewAddressDialog(QWidget *parent = nullptr);

  QLineEdit *Add1EC = nullptr;
  QLineEdit *Add2EC = nullptr;
  QLineEdit *Add3EC = nullptr;
  QLineEdit *Add4EC = nullptr;
  QLineEdit *PostCodeEC = nullptr;
  QLabel *lblError = nullptr;
  QPushButton *OKBtn = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void Add1Changed();
};

#pragma once
// "Compliance Assessment Details": the assessor's insurance, name, company and contact details
// of the program's assessor record. OK and Apply store them and write the main ini file.

#include "uAnomaliesSingle.h"
#include "uSingle.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmComplianceAssessentDetailsEdit : public QDialog {
  Q_OBJECT
public:
  explicit TfrmComplianceAssessentDetailsEdit(QWidget *parent = nullptr);
  ~TfrmComplianceAssessentDetailsEdit() override;

  void LoadFields();
  void StoreFields();
  void CheckAnomalies();

  QLineEdit *edtInsurer = nullptr;
  QLineEdit *edtPolicyNo = nullptr;
  QDateEdit *dteEffectiveDate = nullptr;
  QDateEdit *dteExpiryDate = nullptr;
  QLineEdit *edtPiLimit = nullptr;
  QLineEdit *edtPrefix = nullptr;
  QLineEdit *edtFirstname = nullptr;
  QLineEdit *edtSurname = nullptr;
  QLineEdit *edtSuffix = nullptr;
  QLineEdit *edtCompanyName = nullptr;
  QLineEdit *edtAddress1 = nullptr;
  QLineEdit *edtAddress2 = nullptr;
  QLineEdit *edtAddress3 = nullptr;
  QLineEdit *edtTown = nullptr;
  QLineEdit *edtPostcode = nullptr;
  QLineEdit *edtWebsite = nullptr;
  QLineEdit *edtEmail = nullptr;
  QLineEdit *edtTelephone = nullptr;
  QLineEdit *edtFax = nullptr;
  QLabel *lblError = nullptr;
  QPushButton *btnApply = nullptr;

public slots:
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  TSingletonRef<TAnomaliesSingle> FAnomaliesSingle;
};

/*
 * Edits the assessor's insurance and contact details held in the shared settings record. The
 * constructor builds the controls and fills them through LoadFields; StoreFields copies them all
 * back and writes the record to the INI file. OK stores through done and closes, while Apply
 * stores and leaves the dialog open. The anomaly check runs when the dialog is shown and after
 * each Apply, and its list is taken down when the dialog closes or is destroyed.
 */
#include "ufrmComplianceAssessentDetailsEdit.h"

#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uDetailsAnomalyCheck.h"
#include "uQelSingle.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name matches the member's name, so a control can be found by it; the parent owns the
// widget.
QLineEdit *NewEdit(QWidget *Parent, const char *Name) {
  auto *e = new QLineEdit(Parent);
  e->setObjectName(QString::fromLatin1(Name));
  e->setMinimumWidth(260);
  return e;
}

QDateEdit *NewDate(QWidget *Parent, const char *Name) {
  auto *d = new QDateEdit(Parent);
  d->setObjectName(QString::fromLatin1(Name));
  d->setCalendarPopup(true);
  // Day before month, whatever the system's locale would use.
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}

} // namespace

TfrmComplianceAssessentDetailsEdit::TfrmComplianceAssessentDetailsEdit(QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmComplianceAssessentDetailsEdit"));
  setWindowTitle(QStringLiteral("Compliance Assessment Details"));
  auto *lay = new QVBoxLayout(this);
  auto *insurance = new QGroupBox(QStringLiteral("Insurance Details"), this);
  auto *il = new QFormLayout(insurance);
  edtInsurer = NewEdit(insurance, "edtInsurer");
  edtPolicyNo = NewEdit(insurance, "edtPolicyNo");
  dteEffectiveDate = NewDate(insurance, "dteEffectiveDate");
  dteExpiryDate = NewDate(insurance, "dteExpiryDate");
  edtPiLimit = NewEdit(insurance, "edtPiLimit");
  il->addRow(QStringLiteral("Insurer"), edtInsurer);
  il->addRow(QStringLiteral("Policy No."), edtPolicyNo);
  il->addRow(QStringLiteral("Effective Date"), dteEffectiveDate);
  il->addRow(QStringLiteral("Expiry Date"), dteExpiryDate);
  il->addRow(QStringLiteral("PI Limit"), edtPiLimit);
  lay->addWidget(insurance);

  auto *assessor = new QGroupBox(QStringLiteral("Assessor Details"), this);
  auto *al = new QFormLayout(assessor);
  edtPrefix = NewEdit(assessor, "edtPrefix");
  edtFirstname = NewEdit(assessor, "edtFirstname");
  edtSurname = NewEdit(assessor, "edtSurname");
  edtSuffix = NewEdit(assessor, "edtSuffix");
  edtCompanyName = NewEdit(assessor, "edtCompanyName");
  edtAddress1 = NewEdit(assessor, "edtAddress1");
  edtAddress2 = NewEdit(assessor, "edtAddress2");
  edtAddress3 = NewEdit(assessor, "edtAddress3");
  edtTown = NewEdit(assessor, "edtTown");
  edtPostcode = NewEdit(assessor, "edtPostcode");
  edtWebsite = NewEdit(assessor, "edtWebsite");
  edtEmail = NewEdit(assessor, "edtEmail");
  edtTelephone = NewEdit(assessor, "edtTelephone");
  edtFax = NewEdit(assessor, "edtFax");
  al->addRow(QStringLiteral("Prefix"), edtPrefix);
  al->addRow(QStringLiteral("Firstname"), edtFirstname);
  al->addRow(QStringLiteral("Surname"), edtSurname);
  al->addRow(QStringLiteral("Suffix"), edtSuffix);
  al->addRow(QStringLiteral("Company Name"), edtCompanyName);
  al->addRow(QStringLiteral("Address"), edtAddress1);
  // An empty label keeps the second and third address lines aligned under the first.
  al->addRow(QString(), edtAddress2);
  al->addRow(QString(), edtAddress3);
  al->addRow(QStringLiteral("Town"), edtTown);
  al->addRow(QStringLiteral("Postcode"), edtPostcode);
  al->addRow(QStringLiteral("Website"), edtWebsite);
  al->addRow(QStringLiteral("Email"), edtEmail);
  al->addRow(QStringLiteral("Telephone"), edtTelephone);
  al->addRow(QStringLiteral("Fax"), edtFax);
  lay->addWidget(assessor);

  lblError = new QLabel(this);
  lblError->setObjectName(QStringLiteral("lblError"));
  lblError->hide();
  lay->addWidget(lblError);
  auto *buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  // Enter in one of the edits therefore acts as OK, storing and closing, rather than as Apply.
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  btnApply = buttons->button(QDialogButtonBox::Apply);
  btnApply->setObjectName(QStringLiteral("btnApply"));
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Stores first, so the check runs with the applied values already in the settings record. The
  // dialog stays open, and a later Cancel does not take back what was applied.
  ConnectContained(btnApply, &QPushButton::clicked, this, [this] {
    StoreFields();
    CheckAnomalies();
  });
  // Comes last because it writes into controls that must all have been created by then.
  LoadFields();
}

// Covers a dialog destroyed without passing through done; after a normal close the list has
// already been hidden there.
TfrmComplianceAssessentDetailsEdit::~TfrmComplianceAssessentDetailsEdit() {
  HideAnomaliesList(this);
}

// Counterpart of StoreFields: a field added to one needs its line in the other, or it would show
// without being saved, or be saved from an empty control.
void TfrmComplianceAssessentDetailsEdit::LoadFields() {
  const TAssessorRecord &a = QelSettings().Assessor;
  edtInsurer->setText(a.zAssessorInsuranceCompany);
  edtPolicyNo->setText(a.zAssessorInsurancePolicyNumber);
  // Only the date is kept for display; a time of day in the stored value is dropped.
  dteEffectiveDate->setDate(DateTimeToQDateTime(a.AssessorInsurancePolicyEffectiveDate).date());
  dteExpiryDate->setDate(DateTimeToQDateTime(a.AssessorInsurancePolicyExpiryDate).date());
  edtPiLimit->setText(a.zAssessorInsurancePolicyPIlimit);
  edtPrefix->setText(a.AssessorPrefix);
  edtFirstname->setText(a.AssessorFirstName);
  edtSurname->setText(a.AssessorLastName);
  edtSuffix->setText(a.AssessorSuffix);
  edtCompanyName->setText(a.AssessorCompanyName);
  edtAddress1->setText(a.AssessorCompanyAddress1);
  edtAddress2->setText(a.AssessorCompanyAddress2);
  edtAddress3->setText(a.AssessorCompanyAddress3);
  // The town is held as the fourth line of the company address; StoreFields uses the same pairing.
  edtTown->setText(a.AssessorCompanyAddress4);
  edtPostcode->setText(a.AssessorCompanyPostcode);
  edtWebsite->setText(a.AssessorCompanyURL);
  edtEmail->setText(a.AssessorCompanyEmail);
  edtTelephone->setText(a.AssessorCompanyPhone);
  edtFax->setText(a.AssessorCompanyFax);
}

// Copies every control whether or not it was edited, and changes the record in memory before the
// file is written. The text goes in as typed, with no trimming or checking here.
void TfrmComplianceAssessentDetailsEdit::StoreFields() {
  TAssessorRecord &a = QelSettings().Assessor;
  a.zAssessorInsuranceCompany = edtInsurer->text();
  a.zAssessorInsurancePolicyNumber = edtPolicyNo->text();
  // An invalid QTime together with a valid date makes QDateTime use midnight, so 15/03/2024 is
  // stored as the very start of that day. The expiry date is handled the same way.
  a.AssessorInsurancePolicyEffectiveDate =
      QDateTimeToDateTime(QDateTime(dteEffectiveDate->date(), QTime()));
  a.AssessorInsurancePolicyExpiryDate =
      QDateTimeToDateTime(QDateTime(dteExpiryDate->date(), QTime()));
  a.zAssessorInsurancePolicyPIlimit = edtPiLimit->text();
  a.AssessorPrefix = edtPrefix->text();
  a.AssessorFirstName = edtFirstname->text();
  a.AssessorLastName = edtSurname->text();
  a.AssessorSuffix = edtSuffix->text();
  a.AssessorCompanyName = edtCompanyName->text();
  a.AssessorCompanyAddress1 = edtAddress1->text();
  a.AssessorCompanyAddress2 = edtAddress2->text();
  a.AssessorCompanyAddress3 = edtAddress3->text();
  a.AssessorCompanyAddress4 = edtTown->text();
  a.AssessorCompanyPostcode = edtPostcode->text();
  a.AssessorCompanyURL = edtWebsite->text();
  a.AssessorCompanyEmail = edtEmail->text();
  a.AssessorCompanyPhone = edtTelephone->text();
  a.AssessorCompanyFax = edtFax->text();
  // Without this step the changes would exist only in memory; the reference keeps the singleton
  // available for the length of the call.
  TSingletonRef<TQelSingle> qel;
  qel->WriteAssessorInformationToINI();
}

// Passes no field values of its own, only the assessment section and this dialog, so showing the
// dialog and pressing Apply run an identical check.
void TfrmComplianceAssessentDetailsEdit::CheckAnomalies() {
  CheckSectionAnomalies(*FAnomaliesSingle, nullptr, id_Assessment, altAssessment, this);
}

void TfrmComplianceAssessentDetailsEdit::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  // Runs after the base class has handled the event.
  Contain(QStringLiteral("frmComplianceAssessentDetailsEdit.Show"), [this] { CheckAnomalies(); });
}

void TfrmComplianceAssessentDetailsEdit::done(int Result) {
  // A record that cannot be written keeps the dialog open.
  const bool ok = Contain(QStringLiteral("frmComplianceAssessentDetailsEdit.Close"), [&] {
    // Storing comes before the list is hidden: if the write fails, the rest is skipped, and the
    // dialog stays open with its anomaly list still in place. Cancel skips the storing and only
    // hides the list.
    if (Result == QDialog::Accepted)
      StoreFields();
    HideAnomaliesList(this);
  });
  // Leaving out the base call is what keeps the dialog open, since QDialog::done is what hides it
  // and sets the result.
  if (ok)
    QDialog::done(Result);
}

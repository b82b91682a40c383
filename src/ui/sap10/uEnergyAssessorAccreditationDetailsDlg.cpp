/*
 * Edits the energy assessor's scheme, accreditation number and email held in the program settings.
 * Showing the dialog copies the settings into the controls, sets the EPC API banner and runs the
 * anomaly check, which is repeated on resizing and after a refused OK. OK checks the number, then
 * updates the settings and writes them to the INI file; Cancel leaves them alone. The anomalies
 * list is hidden on either way out and again on destruction.
 */
#include "uEnergyAssessorAccreditationDetailsDlg.h"

#include "uAnomaliesSingle.h"
#include "uContainment.h"
#include "uDetailsAnomalyCheck.h"
#include "uDwellingInfoRules.h"
#include "uPromptService.h"
#include "uQelSingle.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEnergyAssessorAccreditationDetailsDlg::TEnergyAssessorAccreditationDetailsDlg(QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("EnergyAssessorAccreditationDetailsDlg"));
  setWindowTitle(QStringLiteral("Energy Assessor Accreditation Details"));
  auto *lay = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  AssessorSchemeNameCB = new QComboBox(this);
  AssessorSchemeNameCB->setObjectName(QStringLiteral("AssessorSchemeNameCB"));
  AssessorSchemeNameCB->addItem(QStringLiteral("Veltrane"));
  AssessorAccrediationNumberEC = new QLineEdit(this);
  AssessorAccrediationNumberEC->setObjectName(QStringLiteral("AssessorAccrediationNumberEC"));
  AssessorCompanyEmailEC = new QLineEdit(this);
  AssessorCompanyEmailEC->setObjectName(QStringLiteral("AssessorCompanyEmailEC"));
  AssessorCompanyEmailEC->setMinimumWidth(280);
  form->addRow(QStringLiteral("Accreditation scheme"), AssessorSchemeNameCB);
  form->addRow(QStringLiteral("Accreditation number"), AssessorAccrediationNumberEC);
  form->addRow(QStringLiteral("Email"), AssessorCompanyEmailEC);
  lay->addLayout(form);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  lay->addWidget(buttons);
  pnlEpcApi = new QWidget(this);
  pnlEpcApi->setObjectName(QStringLiteral("pnlEpcApi"));
  pnlEpcApi->setStyleSheet(QStringLiteral("background: aqua;"));
  auto *pl = new QHBoxLayout(pnlEpcApi);
  lblEpcApi = new QLabel(pnlEpcApi);
  pl->addWidget(lblEpcApi);
  lay->addWidget(pnlEpcApi);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Covers a dialog destroyed without passing through done, so that its anomalies list does not stay
// behind.
TEnergyAssessorAccreditationDetailsDlg::~TEnergyAssessorAccreditationDetailsDlg() {
  HideAnomaliesList(this);
}

void TEnergyAssessorAccreditationDetailsDlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("EnergyAssessorAccreditationDetailsDlg.Show"), [this] {
    const TAssessorRecord &a = QelSettings().Assessor;
    // A stored scheme name that is not in the list gives index -1, which leaves the box without a
    // selection.
    AssessorSchemeNameCB->setCurrentIndex(AssessorSchemeNameCB->findText(a.AssessorSchemeName));
    AssessorAccrediationNumberEC->setText(a.AssessorAccreditationNumber);
    AssessorCompanyEmailEC->setText(a.AssessorCompanyEmail);
    // The banner tells the user that a development or training service is in use; with the live
    // one it is hidden. Any other value leaves the panel as it was.
    switch (QelSettings().EPC_API_Selection) {
    case EpcLive:
      pnlEpcApi->hide();
      break;
    case EpcDevelopment:
      lblEpcApi->setText(QStringLiteral("Using EPC Development API"));
      pnlEpcApi->show();
      break;
    case EpcTraining:
      lblEpcApi->setText(QStringLiteral("Using EPC Training API"));
      pnlEpcApi->show();
      break;
    default:
      break;
    }
    // Comes after the controls are filled, so the check meets the dialog in its loaded state.
    CheckAnomalies();
  });
}

void TEnergyAssessorAccreditationDetailsDlg::resizeEvent(QResizeEvent *Event) {
  QDialog::resizeEvent(Event);
  // Resizing before the dialog is visible is skipped; showEvent runs the first check.
  if (isVisible())
    Contain(QStringLiteral("EnergyAssessorAccreditationDetailsDlg.Resize"),
            [this] { CheckAnomalies(); });
}

void TEnergyAssessorAccreditationDetailsDlg::CheckAnomalies() {
  CheckSectionAnomalies(*FAnomaliesSingle, nullptr, id_Assessment, altAssessment, this);
}

// Cancel is dealt with first and closes even if hiding the anomalies list fails. Any other result
// has to pass the checks on the number.
void TEnergyAssessorAccreditationDetailsDlg::done(int Result) {
  if (Result == QDialog::Rejected) {
    Contain(QStringLiteral("EnergyAssessorAccreditationDetailsDlg.Cancel"),
            [this] { HideAnomaliesList(this); });
    QDialog::done(Result);
    return;
  }
  // Set to true as the last step of the block, so a refused number or a failure while storing
  // leaves the dialog open with its entries.
  bool close = false;
  Contain(QStringLiteral("EnergyAssessorAccreditationDetailsDlg.OK"), [&] {
    // The trimmed text is both checked and stored, so a number made of blanks counts as empty.
    const QString number = AssessorAccrediationNumberEC->text().trimmed();
    bool allowed = true;
    if (number.isEmpty()) {
      PromptService().Show(TPromptKind::Plain,
                           QStringLiteral("Please complete your accreditation number."), QString());
      allowed = false;
    }
    // Not an alternative to the test above: a number that fails both brings up both messages.
    if (!IsValidAccreditationNumber(number)) {
      PromptService().Show(TPromptKind::Plain, QStringLiteral("Accreditation number is invalid."),
                           QString());
      allowed = false;
    }
    if (!allowed) {
      CheckAnomalies();
      return;
    }
    HideAnomaliesList(this);
    // A reference into the shared settings, so these assignments change the running program's
    // values before the INI file is written.
    TAssessorRecord &a = QelSettings().Assessor;
    a.AssessorSchemeName = AssessorSchemeNameCB->currentText().trimmed();
    a.AssessorAccreditationNumber = number;
    a.AssessorCompanyEmail = AssessorCompanyEmailEC->text();
    TSingletonRef<TQelSingle> qel;
    qel->WriteAssessorInformationToINI();
    close = true;
  });
  if (close)
    QDialog::done(Result);
}

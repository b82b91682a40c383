// The compliance assessment details: every field of the assessor record both ways, stored by
// OK and Apply and written to the main ini file, nothing by Cancel.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "ufrmComplianceAssessentDetailsEdit.h"
#include "ufrmSap10AnomaliesList.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Replaces the hooks of TQelSingle and records prompts instead of showing them, so the dialog can
// run without the rest of the application.
class ComplianceDetails : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    TQelSingle::SetSubsystemHooks({});
    // A hook that does nothing, as opposed to the empty one TearDown() puts back.
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
  }
  void TearDown() override {
    // The anomalies form is freed while the base class's folders and settings still exist.
    FreeAnomaliesListForm();
    TQelSingle::SetStartupCheckHook({});
    DialogTest::TearDown();
  }
  TRecordingPromptService Prompts;
  // Declared after Prompts because it holds its address: members are destroyed in reverse order,
  // so the scope ends before the service it points to.
  TScopedPromptService ScopedPrompts{&Prompts};
};

// Each edit with the record field it edits.
struct TFieldCase {
  // Pointers to members, so one loop can reach each edit and its field on whichever dialog and
  // record the test holds.
  QLineEdit *TfrmComplianceAssessentDetailsEdit::*Edit;
  QString TAssessorRecord::*Field;
};
// The position in this table is the number used in the test values. The insurer is 1 and the fax
// 17, which the ini checks rely on, so a row added or moved changes those expected texts.
const TFieldCase Fields[] = {
    {&TfrmComplianceAssessentDetailsEdit::edtInsurer, &TAssessorRecord::zAssessorInsuranceCompany},
    {&TfrmComplianceAssessentDetailsEdit::edtPolicyNo,
     &TAssessorRecord::zAssessorInsurancePolicyNumber},
    {&TfrmComplianceAssessentDetailsEdit::edtPiLimit,
     &TAssessorRecord::zAssessorInsurancePolicyPIlimit},
    {&TfrmComplianceAssessentDetailsEdit::edtPrefix, &TAssessorRecord::AssessorPrefix},
    {&TfrmComplianceAssessentDetailsEdit::edtFirstname, &TAssessorRecord::AssessorFirstName},
    {&TfrmComplianceAssessentDetailsEdit::edtSurname, &TAssessorRecord::AssessorLastName},
    {&TfrmComplianceAssessentDetailsEdit::edtSuffix, &TAssessorRecord::AssessorSuffix},
    {&TfrmComplianceAssessentDetailsEdit::edtCompanyName, &TAssessorRecord::AssessorCompanyName},
    {&TfrmComplianceAssessentDetailsEdit::edtAddress1, &TAssessorRecord::AssessorCompanyAddress1},
    {&TfrmComplianceAssessentDetailsEdit::edtAddress2, &TAssessorRecord::AssessorCompanyAddress2},
    {&TfrmComplianceAssessentDetailsEdit::edtAddress3, &TAssessorRecord::AssessorCompanyAddress3},
    {&TfrmComplianceAssessentDetailsEdit::edtTown, &TAssessorRecord::AssessorCompanyAddress4},
    {&TfrmComplianceAssessentDetailsEdit::edtPostcode, &TAssessorRecord::AssessorCompanyPostcode},
    {&TfrmComplianceAssessentDetailsEdit::edtWebsite, &TAssessorRecord::AssessorCompanyURL},
    {&TfrmComplianceAssessentDetailsEdit::edtEmail, &TAssessorRecord::AssessorCompanyEmail},
    {&TfrmComplianceAssessentDetailsEdit::edtTelephone, &TAssessorRecord::AssessorCompanyPhone},
    {&TfrmComplianceAssessentDetailsEdit::edtFax, &TAssessorRecord::AssessorCompanyFax},
};

} // namespace

TEST_F(ComplianceDetails, EveryFieldGoesBothWaysAndOKWritesTheIniFile) {
  // A reference to the live settings, so it shows what the dialog stores without being fetched
  // again.
  TAssessorRecord &a = QelSettings().Assessor;
  int n = 0;
  // Every field gets its own number; two edits wired to each other's fields would otherwise go
  // unnoticed.
  for (const auto &f : Fields)
    a.*f.Field = QStringLiteral("old %1").arg(++n);
  a.AssessorInsurancePolicyEffectiveDate = QDateTimeToDateTime(QDateTime(QDate(2024, 1, 2), {}));
  a.AssessorInsurancePolicyExpiryDate = QDateTimeToDateTime(QDateTime(QDate(2025, 1, 1), {}));
  TfrmComplianceAssessentDetailsEdit d;
  n = 0;
  // The counter restarts so that the numbers line up again. The new texts have a blank at each end
  // to show whether storing trims them.
  for (const auto &f : Fields) {
    EXPECT_EQ((d.*f.Edit)->text(), QStringLiteral("old %1").arg(++n));
    (d.*f.Edit)->setText(QStringLiteral(" new %1 ").arg(n));
  }
  EXPECT_EQ(d.dteEffectiveDate->date(), QDate(2024, 1, 2));
  EXPECT_EQ(d.dteExpiryDate->date(), QDate(2025, 1, 1));
  d.dteExpiryDate->setDate(QDate(2026, 6, 30));
  d.show();
  d.accept();
  n = 0;
  for (const auto &f : Fields)
    EXPECT_EQ(a.*f.Field, QStringLiteral(" new %1 ").arg(++n)) << "copied unchanged";
  EXPECT_EQ(DateTimeToQDateTime(a.AssessorInsurancePolicyExpiryDate).date(), QDate(2026, 6, 30));
  // Opened only after accept(), so it reads what the dialog wrote to disk.
  const TMemIniFile ini(TQelFilenames::IniFileName());
  // The ini format keeps no blanks around a value.
  EXPECT_EQ(ini.ReadString("SAP_2", "AssessorInsuranceCompany", QString()), "new 1");
  EXPECT_EQ(ini.ReadString("SAP_2", "AssessorCompanyFax", QString()), "new 17");
}

// Three names tell the outcomes apart: "Ann" at the end would mean Cancel undid the Apply, "Cat"
// that it stored the later edit.
TEST_F(ComplianceDetails, ApplyStoresAndStaysCancelStoresNothingMore) {
  QelSettings().Assessor.AssessorFirstName = "Ann";
  TfrmComplianceAssessentDetailsEdit d;
  d.show();
  d.edtFirstname->setText("Bea");
  d.btnApply->click();
  EXPECT_EQ(QelSettings().Assessor.AssessorFirstName, "Bea");
  EXPECT_TRUE(d.isVisible());
  d.edtFirstname->setText("Cat");
  d.reject();
  EXPECT_EQ(QelSettings().Assessor.AssessorFirstName, "Bea");
}

TEST_F(ComplianceDetails, Screenshot) {
  QelSettings().Assessor.AssessorFirstName = "Ann";
  QelSettings().Assessor.AssessorLastName = "Assessor";
  QelSettings().Assessor.AssessorCompanyName = "Assessors Ltd";
  TfrmComplianceAssessentDetailsEdit d;
  d.show();
  // Lets pending layout and paint events run before the window is grabbed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/ComplianceAssessmentDetails.png"));
}

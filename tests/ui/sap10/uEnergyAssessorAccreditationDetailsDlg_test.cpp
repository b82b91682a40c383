// The accreditation dialog: the number must be four capital letters, slashes or underscores and
// six digits as the whole text; what OK stores and writes to the main ini file; the endpoint
// panel.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "uEnergyAssessorAccreditationDetailsDlg.h"
#include "uIniFile.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "ufrmSap10AnomaliesList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// One dialog is built for each test and shown again for every case. Showing it loads the assessor
// record from QelSettings() into the fields, and accept() checks the number before storing
// anything, so tests set the record first, then show, edit and close. Refusals are read from the
// recorded prompts.
class AccreditationDialog : public uidlgtest::DialogTest {
protected:
  // The do-nothing startup check has to be in place before the dialog is built.
  void SetUp() override {
    DialogTest::SetUp();
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    Dlg = std::make_unique<TEnergyAssessorAccreditationDetailsDlg>();
  }
  // The dialog is destroyed by hand because the member would otherwise live on until after the
  // base class has cleaned up. The empty hook keeps this test's startup check from reaching later
  // ones.
  void TearDown() override {
    Dlg.reset();
    FreeAnomaliesListForm();
    TQelSingle::SetStartupCheckHook({});
    DialogTest::TearDown();
  }
  TRecordingPromptService Prompts;
  TScopedPromptService ScopedPrompts{&Prompts};
  std::unique_ptr<TEnergyAssessorAccreditationDetailsDlg> Dlg;
};

} // namespace

// Spaces around the number are trimmed before the check, but a valid number inside longer text is
// refused, as in "XX ABCD123456". Blank text gives two messages, because the check for an empty
// field does not stop the check of the form.
TEST_F(AccreditationDialog, OnlyAWholeNumberOfTheSchemesFormCloses) {
  const struct {
    const char *Number;
    QStringList Messages; // empty: accepted
  } cases[] = {
      {"ABCD123456", {}},
      {"  AB/D123456 ", {}},
      {"AB_D123456", {}},
      {"abcd123456", {"Accreditation number is invalid."}},
      {"ABC123456", {"Accreditation number is invalid."}},
      {"XX ABCD123456", {"Accreditation number is invalid."}},
      {"ABCD123456/2", {"Accreditation number is invalid."}},
      {"   ", {"Please complete your accreditation number.", "Accreditation number is invalid."}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Number);
    // Set again in each round, since an accepted round overwrites the record. The old number is
    // the mark that shows whether a refused round stored anything.
    QelSettings().Assessor.AssessorAccreditationNumber = "OLDX000001";
    QelSettings().Assessor.AssessorSchemeName.clear();
    Dlg->show();
    EXPECT_EQ(Dlg->AssessorSchemeNameCB->currentIndex(), -1) << "no scheme stored, none chosen";
    Dlg->AssessorSchemeNameCB->setCurrentIndex(0);
    Dlg->AssessorAccrediationNumberEC->setText(QString::fromLatin1(c.Number));
    Dlg->AssessorCompanyEmailEC->setText(" me@example.org ");
    // Cleared just before closing so that only messages from accept() are compared.
    Prompts.Clear();
    Dlg->accept();
    EXPECT_EQ(Prompts.Texts(), c.Messages);
    if (c.Messages.isEmpty()) {
      EXPECT_FALSE(Dlg->isVisible());
      EXPECT_EQ(QelSettings().Assessor.AssessorAccreditationNumber,
                QString::fromLatin1(c.Number).trimmed());
      EXPECT_EQ(QelSettings().Assessor.AssessorCompanyEmail, " me@example.org ")
          << "the e-mail as typed";
      EXPECT_EQ(QelSettings().Assessor.AssessorSchemeName, "Veltrane");
      // Read afresh from disk after OK, so this proves the file was written and not just the
      // settings in memory. The key is spelt differently from the settings field and must match
      // the file exactly.
      const TMemIniFile ini(TQelFilenames::IniFileName());
      EXPECT_EQ(ini.ReadString("SAP_2", "AssessorAccrediationNumber", QString()),
                QString::fromLatin1(c.Number).trimmed());
    } else {
      EXPECT_TRUE(Dlg->isVisible()) << "refused: the dialog stays open";
      EXPECT_EQ(QelSettings().Assessor.AssessorAccreditationNumber, "OLDX000001");
    }
    // A refused round leaves the dialog open, and show() on a visible dialog would not load the
    // record again.
    Dlg->hide();
  }
}

// The record is filled in after the dialog was built, so the fields can only match if they are
// loaded on showing. Cancelling with a malformed number must skip the check as well as the
// storing.
TEST_F(AccreditationDialog, CancelStoresNothingAndShowingLoadsTheRecord) {
  QelSettings().Assessor.AssessorSchemeName = "Veltrane";
  QelSettings().Assessor.AssessorAccreditationNumber = "VELT123456";
  QelSettings().Assessor.AssessorCompanyEmail = "a@b.c";
  Dlg->show();
  EXPECT_EQ(Dlg->AssessorSchemeNameCB->currentText(), "Veltrane");
  EXPECT_EQ(Dlg->AssessorAccrediationNumberEC->text(), "VELT123456");
  EXPECT_EQ(Dlg->AssessorCompanyEmailEC->text(), "a@b.c");
  Dlg->AssessorAccrediationNumberEC->setText("bad");
  Dlg->reject();
  EXPECT_TRUE(Prompts.Texts().isEmpty());
  EXPECT_EQ(QelSettings().Assessor.AssessorAccreditationNumber, "VELT123456");
}

// The selection is set before each show(), and the panel's visibility is read while the dialog is
// open, since a child of a hidden window never counts as visible.
TEST_F(AccreditationDialog, ThePanelNamesTheEndpointInUse) {
  const struct {
    int Selection;
    bool Shown;
    const char *Text;
  } cases[] = {
      {0, false, ""}, {1, true, "Using EPC Development API"}, {2, true, "Using EPC Training API"}};
  for (const auto &c : cases) {
    QelSettings().EPC_API_Selection = c.Selection;
    Dlg->show();
    EXPECT_EQ(Dlg->pnlEpcApi->isVisible(), c.Shown) << c.Selection;
    if (c.Shown) {
      EXPECT_EQ(Dlg->lblEpcApi->text(), c.Text);
    }
    Dlg->hide();
  }
  // A selection other than 0 puts the endpoint panel into the picture.
  QelSettings().EPC_API_Selection = 1;
  QelSettings().Assessor.AssessorSchemeName = "Veltrane";
  QelSettings().Assessor.AssessorAccreditationNumber = "VELT123456";
  QelSettings().Assessor.AssessorCompanyEmail = "ann@assessors.example";
  Dlg->show();
  Dlg->resize(420, 160);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Dlg->grab().save(vuvtest::ScreenshotDir() + "/EnergyAssessorAccreditation.png"));
}

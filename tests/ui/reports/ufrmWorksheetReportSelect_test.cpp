// "Worksheet Reports": when OK may be pressed, what "Select all" and "Deselect all" touch, what
// worksheets-only mode hides, and what the print roads read from the form.

#include "ReportWindowsTestSupport.h"
#include "ufrmWorksheetReportSelect.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace reportwindowtest;

namespace {

// Checks the report selection form by itself: the tests set boxes, call the form's handlers
// directly and read back the button, the list and the selection, without printing anything. A
// report counts when its box is both ticked and enabled, and OK needs at least one such report,
// even if its box is hidden. Company identities live in an array outside the form, so the fixture
// resets them before and after each test; otherwise a name set in one test would show up in the
// next.
class WorksheetReportSelect : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    reportstest::ResetIdentities();
  }
  void TearDown() override {
    reportstest::ResetIdentities();
    TAppTestFolders::TearDown();
  }
  // The worksheet kinds are numbered from 0 without gaps, which is what allows the loop counter to
  // be cast to a kind.
  void SetAllWorksheetBoxes(bool Checked) {
    for (int k = 0; k < WorksheetTypeCount; ++k)
      F.WorksheetCheckBox(TWorksheetType(k))->setChecked(Checked);
  }
  TfrmWorksheetReportSelect F;
};

TEST_F(WorksheetReportSelect, OkFollowsTheBoxesThatCanPrint) {
  struct TCase {
    const char *Description;
    std::function<void(TfrmWorksheetReportSelect &)> Set;
    bool Ok;
  } cases[] = {
      {"all fourteen cleared, the hidden PEA ticked",
       [](TfrmWorksheetReportSelect &f) {
         f.SetWorkSheetsOnly(true);
         f.chkCompliance->setChecked(false);
         f.chkSapInputsReport->setChecked(false);
       },
       true},
      {"all cleared", [](TfrmWorksheetReportSelect &f) { f.chkPEA->setChecked(false); }, false},
      {"one disabled ticked box alone",
       [](TfrmWorksheetReportSelect &f) {
         f.chkPEA->setChecked(false);
         f.chkTER->setChecked(true);
         f.chkTER->setEnabled(false);
       },
       false},
      {"one enabled ticked box",
       [](TfrmWorksheetReportSelect &f) {
         f.chkPEA->setChecked(false);
         f.chkImprovedEPCCosts->setChecked(true);
       },
       true},
      {"compliance alone, hidden",
       [](TfrmWorksheetReportSelect &f) {
         f.chkPEA->setChecked(false);
         f.chkCompliance->setChecked(true);
         f.SetWorkSheetsOnly(true);
       },
       true},
      {"SAP inputs alone",
       [](TfrmWorksheetReportSelect &f) {
         f.chkPEA->setChecked(false);
         f.chkSapInputsReport->setChecked(true);
       },
       true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Description);
    // Each case gets its own form, so no box state carries over. The clearing below leaves PEA
    // ticked, as the form starts with it; a case that wants it out has to clear it in its Set
    // function.
    TfrmWorksheetReportSelect f;
    for (int k = 0; k < WorksheetTypeCount; ++k)
      f.WorksheetCheckBox(TWorksheetType(k))->setChecked(false);
    f.chkCompliance->setChecked(false);
    f.chkSapInputsReport->setChecked(false);
    c.Set(f);
    // Changing a box with setChecked does not emit clicked, so the handler that works out OK is
    // called by hand.
    f.OnCheckClick();
    EXPECT_EQ(f.OKBtn->isEnabled(), c.Ok);
  }
}

TEST_F(WorksheetReportSelect, StartsWithEveryReportCheckedTheZipClearedAndOkDisabled) {
  EXPECT_EQ(F.windowTitle(), "Worksheet Reports");
  for (int k = 0; k < WorksheetTypeCount; ++k) {
    QCheckBox *box = F.WorksheetCheckBox(TWorksheetType(k));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->text(), QString::fromLatin1(WorksheetCheckCaption(TWorksheetType(k))));
  }
  EXPECT_TRUE(F.chkPEA->isChecked() && F.chkCompliance->isChecked() &&
              F.chkSapInputsReport->isChecked());
  EXPECT_FALSE(F.chkZipReports->isChecked());
  // OK starts off although every report is ticked. It is worked out by the form's handlers, not
  // from the initial box states.
  EXPECT_FALSE(F.OKBtn->isEnabled());
  EXPECT_EQ(F.chkZipReports->text(), "Zip the reports into one file");
}

TEST_F(WorksheetReportSelect, SelectAllAndDeselectAllTouchTheSeventeenReportsNotTheZip) {
  // The zip box is put in the state opposite to what each command gives the reports, so a command
  // that touched it would be noticed.
  F.chkZipReports->setChecked(true);
  F.Deselectall1Click();
  // Searching the form for its check boxes, rather than listing them, also covers a box that is
  // added later.
  for (QCheckBox *c : F.findChildren<QCheckBox *>())
    EXPECT_EQ(c->isChecked(), c == F.chkZipReports) << qPrintable(c->objectName());
  EXPECT_FALSE(F.OKBtn->isEnabled());
  F.chkZipReports->setChecked(false);
  F.SelectAll1Click();
  for (QCheckBox *c : F.findChildren<QCheckBox *>())
    EXPECT_EQ(c->isChecked(), c != F.chkZipReports) << qPrintable(c->objectName());
  EXPECT_TRUE(F.OKBtn->isEnabled());
  // Both are on the form's pop-up menu.
  QStringList menu;
  for (QAction *a : F.actions())
    menu << a->text();
  EXPECT_EQ(menu, QStringList({"Select all", "Deselect all"}));
}

TEST_F(WorksheetReportSelect, WorksheetsOnlyHidesTheBatchReportsAndTheZip) {
  // The form has to be shown first, because isVisible is false for any child of a window that is
  // not on screen, and the checks for hidden boxes would then pass without proof.
  F.show();
  F.SetWorkSheetsOnly(true);
  for (QCheckBox *c : {F.chkPEA, F.chkCompliance, F.chkSapInputsReport, F.chkZipReports})
    EXPECT_FALSE(c->isVisible()) << qPrintable(c->objectName());
  EXPECT_TRUE(F.chkDER->isVisible());
  F.SetWorkSheetsOnly(false);
  for (QCheckBox *c : {F.chkPEA, F.chkCompliance, F.chkSapInputsReport, F.chkZipReports})
    EXPECT_TRUE(c->isVisible()) << qPrintable(c->objectName());
  F.hide();
}

TEST_F(WorksheetReportSelect, ThePrintRoadsReadTheIdentityAndTheKindsThatCanPrint) {
  CompanyDetailsArray()[4].CompanyName = "Fourth";
  F.FormShow();
  // One empty entry for no identity, then twenty identities. The empty entry makes the list index
  // equal to the array index, so slot 4 is item 4.
  ASSERT_EQ(F.CompanyDetailsArrayCB->count(), 21);
  EXPECT_EQ(F.CompanyDetailsArrayCB->itemText(0), "");
  EXPECT_EQ(F.CompanyDetailsArrayCB->itemText(1), "Blank 0");
  EXPECT_EQ(F.CompanyDetailsArrayCB->itemText(4), "Fourth");
  F.CompanyDetailsArrayCB->setCurrentIndex(4);
  SetAllWorksheetBoxes(false);
  F.chkDER->setChecked(true);
  F.chkTER->setChecked(true);
  F.chkTFEE->setChecked(true);
  F.chkTFEE->setEnabled(false);
  // The old text is no longer in the list after the refill, so the choice can only survive by its
  // position.
  CompanyDetailsArray()[4].CompanyName = "Renamed";
  F.FormShow();
  EXPECT_EQ(F.CompanyDetailsArrayCB->currentIndex(), 4) << "refilled, the choice kept";
  EXPECT_EQ(F.CompanyDetailsArrayCB->itemText(4), "Renamed");
  const TWorksheetSelection s = F.WorksheetSelection();
  EXPECT_EQ(s.CompanyIndex, 4);
  // TFEE is ticked but disabled, so it must be missing here. Going through all kinds also catches
  // one that was chosen by mistake.
  for (int k = 0; k < WorksheetTypeCount; ++k)
    EXPECT_EQ(s.Chosen[std::size_t(k)], k == wtDER || k == wtTER) << k;
}

} // namespace

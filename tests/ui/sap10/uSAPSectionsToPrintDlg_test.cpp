// "Sections To Print" of the older-version SAP reports: its check boxes show the print options
// and OK, only OK, writes them back.

#include "TestSupport.h"
#include "uSAPPrintOptions.h"
#include "uSAPSectionsToPrintDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests build the dialog on a local options object and reach its widgets by object name,
// through Choice or by type. SAPSectionChoices pairs a name and a caption with a bool member of
// Sections, so one loop can check the whole table; FinalIssue lies outside it and is checked
// apart. The second test passes one options object through a cancelled dialog and then an accepted
// one, so the second starts from what the first left.
QPushButton *Button(QDialog &Dialog, QDialogButtonBox::StandardButton Which) {
  auto *box = Dialog.findChild<QDialogButtonBox *>();
  return box ? box->button(Which) : nullptr;
}

TEST(SAPSectionsToPrintDlg, ShowsEveryChoiceWithItsCaption) {
  TSAPPrintOptions options;
  options.Sections.PrintTERCB = true;
  options.Sections.HtbValuesCB = true;
  TSAPSectionsToPrintDlg dialog(nullptr, options);
  EXPECT_EQ(dialog.windowTitle(), "Sections To Print");
  ASSERT_NE(dialog.findChild<QGroupBox *>(), nullptr);
  EXPECT_EQ(dialog.findChild<QGroupBox *>()->title(), "&Sections to print");
  for (const TSAPSectionChoice &c : SAPSectionChoices) {
    SCOPED_TRACE(c.Name);
    QCheckBox *box = dialog.findChild<QCheckBox *>(QString::fromLatin1(c.Name));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, dialog.Choice(c.Name));
    EXPECT_EQ(box->text(), QString::fromLatin1(c.Caption));
    // Member is a pointer to member, so the expected state is read from the options passed in:
    // PrintTERCB, set above, must be ticked.
    EXPECT_EQ(box->isChecked(), options.Sections.*c.Member);
  }
  EXPECT_FALSE(dialog.FinalIssueCB->isChecked());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.grab().save(vuvtest::ScreenshotDir() + "/sap_sections_to_print.png");
}

// Check boxes are clicked as a keyboard or the mouse would (mouse events sent in quick succession
// at one place would be taken for a double click).
TEST(SAPSectionsToPrintDlg, OkWritesTheChoicesBackAndCancelDoesNot) {
  TSAPPrintOptions options;
  options.Sections.PrintTERCB = true;
  {
    TSAPSectionsToPrintDlg dialog(nullptr, options);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Choice("zSAPWorksheetCB")->click();
    dialog.Choice("PrintTERCB")->click();
    dialog.FinalIssueCB->click();
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  // Checked once the dialog is destroyed, so a write made while closing or in its destructor would
  // show here too.
  EXPECT_FALSE(options.Sections.zSAPWorksheetCB);
  EXPECT_TRUE(options.Sections.PrintTERCB);
  EXPECT_FALSE(options.FinalIssue);
  {
    TSAPSectionsToPrintDlg dialog(nullptr, options);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The same clicks again: had Cancel written, they would flip both values back and the checks
    // below would fail.
    dialog.Choice("zSAPWorksheetCB")->click();
    dialog.Choice("PrintTERCB")->click();
    dialog.Choice("PEA_EPC_CB")->click();
    dialog.FinalIssueCB->click();
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(options.Sections.zSAPWorksheetCB);
  EXPECT_FALSE(options.Sections.PrintTERCB);
  EXPECT_TRUE(options.Sections.PEA_EPC_CB);
  // Never clicked, so OK must leave it off.
  EXPECT_FALSE(options.Sections.EnergyRatingNoticeCB);
  EXPECT_TRUE(options.FinalIssue);
}

} // namespace

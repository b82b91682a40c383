// "Identity Options": the 20 sets as a fresh ini file gives them, what OK writes and reads back,
// that Cancel changes nothing, the date controls' enabling, and "Save And Preview" with and
// without a preview window, the real project coming back on every way out.

#include "ReportWindowsTestSupport.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uPdfPagesView.h"
#include "uPrintReport.h"
#include "uUSectionsToPrint.h"
#include "uUvalueReport.h"
#include "uUvalueReportWindow.h"
#include "ufrmIdentityOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace reportwindowtest;

namespace {

// Starts each test with the identity sets read from the ini file. Because the sets, the sections
// to print and the page routine are shared beyond one dialog, TearDown has to release what SetUp
// registered, or the next test would inherit it.
class IdentityOptions : public TReportWindowTest {
protected:
  void SetUp() override {
    TReportWindowTest::SetUp();
    CreateSectionsToPrint();
    RegisterUvaluePageRoutine();
    // Comes last in SetUp and fills CompanyDetailsArray, so a dialog built in a test body opens on
    // the sets of the ini file.
    TReadIdentityDetails::Read(TMemIniFile(TQelFilenames::IniFileName()));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the page routine goes first and the base class cleans
    // up last.
    SetUvaluePageRoutine(nullptr);
    FreeSectionsToPrint();
    TReportWindowTest::TearDown();
  }
  static QString IniValue(const char *Key) {
    return TMemIniFile(TQelFilenames::IniFileName())
        .ReadString(QStringLiteral("SAP_2"), QString::fromLatin1(Key), QStringLiteral("<none>"));
  }
  // The file's path is worked out from the ini file and the name. A file that cannot be opened
  // gives "<no file>", while an existing empty one gives an empty string; the Cancel test relies
  // on that difference.
  static QString DisclaimerFile(const char *Name) {
    QFile f(
        DisclaimerFileName(TMemIniFile(TQelFilenames::IniFileName()), QString::fromLatin1(Name)));
    if (!f.open(QIODevice::ReadOnly))
      return QStringLiteral("<no file>");
    return QString::fromUtf8(f.readAll());
  }
  // Moves the list and then runs the change handler itself, so the switch does not hang on which
  // signal the list sends. ListIndex counts from 0 while identities count from 1: Choose(d, 1)
  // makes CurrentIdentity() 2.
  static void Choose(TfrmIdentityOptions &D, int ListIndex) {
    D.CompanyDetailsArrayCB->setCurrentIndex(ListIndex);
    D.CompanyDetailsArrayCBChange();
  }
};

TEST_F(IdentityOptions, AFreshIniGivesBlank0ToBlank19AndTheDefaults) {
  TfrmIdentityOptions d;
  EXPECT_EQ(d.windowTitle(), "Identity Options");
  ASSERT_EQ(d.CompanyDetailsArrayCB->count(), 20);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(d.CompanyDetailsArrayCB->itemText(i), QStringLiteral("Blank %1").arg(i));
  // Row 0 of the list is identity 1, so the names run one behind the identity numbers: "Blank 0"
  // belongs to identity 1 and "Blank 2" to identity 3.
  EXPECT_EQ(d.CurrentIdentity(), 1);
  EXPECT_EQ(d.NameEC->text(), "Blank 0");
  // Pairs each box with the text a fresh ini must give it. The loop below prints the box's object
  // name on a mismatch, as the values alone repeat too often to tell which box failed.
  struct TDefault {
    QLineEdit *Box;
    const char *Text;
  } defaults[] = {{d.edtLogoTop, "20"},
                  {d.edtLogoLeft, "20"},
                  {d.edtLogoWidth, "65"},
                  {d.edtAddressTop, "10"},
                  {d.edtAddressLeft, "160"},
                  {d.edt_UCM_Top, "40"},
                  {d.edt_UCM_Left, "150"},
                  {d.edtFooterLogoTop, "260"},
                  {d.edtFooterLogoLeft, "50"},
                  {d.edtFooterLogoWidth, "200"},
                  {d.edtFooterDisclaimerTop, "280"},
                  {d.edtDateFontSize, "10"},
                  {d.edtDateTop, "50"},
                  {d.edtDateLeft, "150"},
                  {d.edtProjectItemsFontSize, "10"},
                  {d.edtDisclaimerSAPFontSize, "8"},
                  {d.edtDisclaimerUvalueFontSize, "8"}};
  for (const TDefault &x : defaults)
    EXPECT_EQ(x.Box->text(), x.Text) << qPrintable(x.Box->objectName());
  EXPECT_TRUE(d.cbPrintCompanyDetails->isChecked());
  EXPECT_FALSE(d.cbPrintDate->isChecked());
  EXPECT_FALSE(d.cbDateIncludeTime->isEnabled()) << "the date controls follow Print Date";
  // While the dialog is open, CurrentProject points at its own preview project. Code that reads
  // CurrentProject in that time sees the sample data, which is why the other tests check that
  // FProject is back afterwards.
  EXPECT_EQ(d.PreviewProject(), CurrentProject);
  EXPECT_EQ(CurrentProject->ProjectDescription, "Preview Project");
  EXPECT_EQ(CurrentProject->ProjectRef, "Preview Ref");
  EXPECT_EQ(CurrentProject->ProjectFileName, "Preview.qdp10");
  // Must stop the test on null, because the next line dereferences the pointer.
  ASSERT_NE(d.SampleConstruction(), nullptr);
  EXPECT_EQ(d.SampleConstruction()->ConstructionName, "Test U-value");
}

// Edits two sets in one session, then checks the files and finally a fresh read of them. The
// dialog lives in an inner block, so it is already destroyed when the files and CurrentProject are
// checked.
TEST_F(IdentityOptions, OkWritesEverySetUnderItsSuffixAndTheDisclaimerFiles) {
  {
    TfrmIdentityOptions d;
    d.NameEC->setText("First Co");
    d.SAPDisclaimerEC->setPlainText("Disclaimer of set one");
    // At this point set one's edits have only been typed in. The switch has to carry them away
    // before the boxes are filled with set two, or OK would lose "First Co".
    Choose(d, 1);
    EXPECT_EQ(d.CurrentIdentity(), 2);
    d.NameEC->setText("Second Co");
    d.SAPDisclaimerEC->setPlainText("Disclaimer of set two");
    d.edtDisclaimerSAPFontSize->setText("11");
    d.edtLogoTop->clear(); // an empty box keeps the set's value
    // The default disclaimer and the logo box do not belong to the chosen set: they are saved
    // once, as SAPDisclaimer-Default and PrintHeader, although set two is showing.
    d.DefaultSAPDisclaimerEC->setPlainText("Default words");
    d.zPrintLogoCB->setChecked(true);
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  // Set one's keys have no suffix and later sets add their identity number, so set two is
  // CoName_2. CoName_3 was never opened in the dialog, and its "Blank 2" shows that OK writes the
  // untouched sets too.
  EXPECT_EQ(IniValue("CoName"), "First Co");
  EXPECT_EQ(IniValue("CoName_2"), "Second Co");
  EXPECT_EQ(IniValue("CoName_3"), "Blank 2");
  EXPECT_EQ(IniValue("DisclaimerSAPFontSize_2"), "11");
  // The box was empty when OK was clicked, so the 20 here is the value the set already had.
  EXPECT_EQ(IniValue("mmLogoTop_2"), "20");
  EXPECT_EQ(IniValue("PrintHeader"), "1");
  // Disclaimer texts live in files of their own, and there set one does carry its number:
  // SAPDisclaimer-1 goes with the plain key CoName.
  EXPECT_EQ(DisclaimerFile("SAPDisclaimer-1"), "Disclaimer of set one");
  EXPECT_EQ(DisclaimerFile("SAPDisclaimer-2"), "Disclaimer of set two");
  EXPECT_EQ(DisclaimerFile("SAPDisclaimer-Default"), "Default words");
  // OK also keeps the set last chosen in the list, as an identity number and not as a row.
  EXPECT_EQ(CompanyDetailsIndex(), 2);

  // Read back as the program reads it at start-up.
  reportstest::ResetIdentities();
  // After the reset just above, the values checked below have to come from the saved files and not
  // from what the dialog left in memory.
  TReadIdentityDetails::Read(TMemIniFile(TQelFilenames::IniFileName()));
  // The array is indexed by identity number, so element 2 holds what was saved as CoName_2.
  EXPECT_EQ(CompanyDetailsArray()[2].CompanyName, "Second Co");
  EXPECT_EQ(CompanyDetailsArray()[2].DisclaimerSAPFontSize, 11);
  // The 11 was typed while set two was showing; set one still has its default of 8, so the sizes
  // do not leak between sets.
  EXPECT_EQ(CompanyDetailsArray()[1].DisclaimerSAPFontSize, 8);
  EXPECT_EQ(CompanyDetailsArray()[2].DisclaimerSAPText, "Disclaimer of set two");
  EXPECT_EQ(DefaultSAPDisclaimer(), "Default words");
  EXPECT_EQ(CurrentProject, FProject.get()) << "the real project is back";
  EXPECT_FALSE(FProject->Dirty());
}

TEST_F(IdentityOptions, CancelWritesNothingAndLeavesTheSetsAsTheyWere) {
  // Holds the whole content and not single keys, so an unexpected key written on Cancel would show
  // up as well.
  const QByteArray before = TMemIniFile(TQelFilenames::IniFileName()).ContentBytes();
  // This and the logo setting get known values which the session below moves away from, to
  // identity 5 and to checked. Without that, a Cancel that restored nothing could still pass.
  CompanyDetailsIndex() = 1;
  QelSettings().PrintHeader = false;
  {
    TfrmIdentityOptions d;
    Choose(d, 2);
    d.NameEC->setText("Edited three");
    d.zPrintLogoCB->setChecked(true);
    // Leaving row 2 stores its edits in element 3 of the shared array. Cancel therefore has to put
    // the array back; dropping the contents of the boxes would not be enough.
    Choose(d, 4);
    EXPECT_EQ(CompanyDetailsArray()[3].CompanyName, "Edited three") << "carried while open";
    QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  EXPECT_EQ(TMemIniFile(TQelFilenames::IniFileName()).ContentBytes(), before);
  EXPECT_EQ(DisclaimerFile("SAPDisclaimer-3"), "<no file>");
  EXPECT_EQ(CompanyDetailsArray()[3].CompanyName, "Blank 2");
  EXPECT_EQ(CompanyDetailsIndex(), 1);
  EXPECT_FALSE(QelSettings().PrintHeader);
  EXPECT_EQ(CurrentProject, FProject.get());
}

TEST_F(IdentityOptions, UncheckingPrintDateDisablesTheDateControlsAndTheirValuesAreStillSaved) {
  {
    TfrmIdentityOptions d;
    // A fresh ini has Print Date off and its controls disabled, so it is switched on first. Only
    // then does unchecking it later prove anything.
    d.cbPrintDate->setChecked(true);
    QWidget *const dateControls[] = {
        d.cbPrintDateOnAllPages, d.cbDateIncludeTime, d.edtDateLeft, d.edtDateTop,
        d.edtDateFontSize,       d.cbDateFontColour,  d.fontDate};
    for (QWidget *w : dateControls)
      EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
    d.edtDateTop->setText("77");
    d.edtDateFontSize->setText("14");
    d.cbDateIncludeTime->setChecked(true);
    d.cbPrintDate->setChecked(false);
    for (QWidget *w : dateControls)
      EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    d.cbPrintProjectItems->setChecked(false);
    // The casts give the list one element type. Check boxes and line edits mixed in a braced list
    // would not compile here.
    for (QWidget *w : {static_cast<QWidget *>(d.cbPrintProjectItemsOnAllPages),
                       static_cast<QWidget *>(d.edtProjectItemsLeft),
                       static_cast<QWidget *>(d.edtProjectItemsTop),
                       static_cast<QWidget *>(d.edtProjectItemsFontSize)})
      EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  }
  EXPECT_EQ(IniValue("PrintDate"), "0");
  // The date values were typed before the controls went grey. They must reach the file even though
  // printing the date is saved as "0", so that switching it on again brings them back.
  EXPECT_EQ(IniValue("mmDateTop"), "77");
  EXPECT_EQ(IniValue("DateFontSize"), "14");
  EXPECT_EQ(IniValue("DateIncludeTime"), "1");
}

TEST_F(IdentityOptions, SaveAndPreviewNeedsAPreviewWindow) {
  const QByteArray before = TMemIniFile(TQelFilenames::IniFileName()).ContentBytes();
  TfrmIdentityOptions d;
  // Shown only so that isVisible() further down can prove the dialog stays open after the failed
  // preview.
  d.show();
  QTest::mouseClick(d.btnSaveAndPreview, Qt::LeftButton);
  EXPECT_TRUE(FPrompts.Texts().join('\n').contains(
      "Preview form not set in TfrmIdentityOptions.SaveAndPreview"));
  EXPECT_EQ(TMemIniFile(TQelFilenames::IniFileName()).ContentBytes(), before);
  EXPECT_TRUE(d.isVisible());
  // The dialog object still exists when the next line runs, so it is reject() that brings the real
  // project back and not the destructor.
  d.reject();
  EXPECT_EQ(CurrentProject, FProject.get());
}

TEST_F(IdentityOptions, SaveAndPreviewShowsTheSampleReportWithTheSavedCompany) {
  QCheckBox condensation;
  // Declared before the dialog, so the preview window outlives the dialog that is given its
  // address. The check box comes earlier still, because the preview window is given its address
  // too.
  TfrmUValueReportLegacy preview(nullptr);
  preview.SetCondensationRiskCB(&condensation);
  TConstruction cardWall(QStringLiteral("Card wall"), QStringLiteral("On the card"));
  // Gives the preview window a construction by message before the dialog takes it over. This is
  // the one it must show again at the end.
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, &cardWall));
  // The clipboard takes ownership of the layer. The plain pointer is kept only to check at the end
  // that the very same object is still there, not a copy or a replacement.
  SetLayerClipboard(std::make_unique<TLayer>(TLayerParams{}));
  TLayer *copied = LayerClipboard();
  {
    TfrmIdentityOptions d;
    d.SetPreviewForm(&preview);
    Choose(d, 1);
    d.NameEC->setText("Preview Company Ltd");
    d.zPrintLogoCB->setChecked(true);
    QTest::mouseClick(d.btnSaveAndPreview, Qt::LeftButton);
    EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
    EXPECT_TRUE(preview.isVisible());
    // The window now shows the dialog's own sample in place of the card wall; both the report text
    // and the later return to the card wall depend on this swap.
    EXPECT_EQ(preview.Construction(), d.SampleConstruction());
    ASSERT_GE(preview.PdfDocument->pageCount(), 1);
    const QString text = preview.PdfDocument->getAllText(0).text();
    EXPECT_TRUE(text.contains("Test U-value")) << qPrintable(text.left(400));
    EXPECT_TRUE(text.contains("Preview Company Ltd"));
    // The footer names the preview project's file ("Preview.qdp10"), never the user's.
    EXPECT_TRUE(text.contains("review.qdp10")) << qPrintable(text);
    // Read from the file while the dialog is still open, so the value cannot come from a save made
    // on closing.
    EXPECT_EQ(IniValue("CoName_2"), "Preview Company Ltd") << "saved before the preview";
    EXPECT_TRUE(preview.grab().save(vuvtest::ScreenshotDir() + "/identity_options_preview.png"));
    QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
  }
  // Cancel after saving keeps what was saved; the windows go back to the card's construction.
  EXPECT_EQ(CompanyDetailsArray()[2].CompanyName, "Preview Company Ltd");
  EXPECT_EQ(preview.Construction(), &cardWall);
  EXPECT_FALSE(preview.isVisible()) << "it was hidden when it was handed over";
  EXPECT_EQ(CurrentProject, FProject.get());
  EXPECT_FALSE(FProject->Dirty());
  EXPECT_EQ(LayerClipboard(), copied) << "the user's copied layer is left alone";
  // The clipboard is shared, so it is emptied here to keep this layer from reaching later tests.
  SetLayerClipboard(nullptr);
}

} // namespace

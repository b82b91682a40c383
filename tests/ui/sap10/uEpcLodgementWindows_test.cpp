// The lodgement form and the EPC manager offscreen: the banners, the reasons that forbid a
// lodgement, a lodgement through the form against the loopback servers, and the manager's list,
// colours, buttons and record actions.

#include "../../sap10service/EpcLodgementEnvironment.h"
#include "uEPCManagmentForm.h"
#include "uEpcLodgement.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmLodge_EPC_SAP10.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// Takes the addresses the windows open instead of the desktop.
class TUrlCatcher : public QObject {
  Q_OBJECT
public:
  // Registers the "Open" slot as the handler of both schemes, so an address the windows open is
  // recorded here and no browser or file manager starts. Qt finds the slot by its name at run
  // time, which is why the class needs Q_OBJECT, a public slot and the moc include at the end.
  TUrlCatcher() {
    for (const char *scheme : {"https", "file"})
      QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // URL handlers belong to the whole process, so they must be removed before this object dies.
  // Otherwise a later openUrl would still be directed to a destroyed receiver.
  ~TUrlCatcher() override {
    for (const char *scheme : {"https", "file"})
      QDesktopServices::unsetUrlHandler(scheme);
  }
  // Kept in the order of opening, since a test compares the whole list.
  QList<QUrl> Opened;
public slots:
  void Open(const QUrl &Url) { Opened << Url; }
};

namespace {

class EpcWindowsTest : public TEpcLodgementEnvironment {
protected:
  // A record as the lodgement leaves it.
  int AddRecord(int Status, const QString &UPRN, const QString &Add1, const QString &Reply = {},
                int ReplyId = 0) {
    // The reference number is stored with a space at each end, so the copied number and the
    // certificate address must show that the windows trim it. The returned id is what the manager
    // lists in column 0.
    return TEpcDatabase().AppendRecord({{"Status", Status},
                                        {"UPRN", UPRN},
                                        {"Add1", Add1},
                                        {"PostCode", "AB1 2CD"},
                                        {"EPCReferenceNumber", " 1234-5678-9012-3456-7890 "},
                                        {"SAP05-ReportXML", CalculatedXml()},
                                        {"QEL_QDPFileName", "/projects/House.qdp"},
                                        {"DwellingNameWithinQDPProject", "House type A"},
                                        {"UploadResultID", ReplyId},
                                        {"UploadResultText", Reply}});
  }
  std::unique_ptr<TEPCManagmentForm> ShowManager() {
    auto form = std::make_unique<TEPCManagmentForm>();
    form->show();
    // Waits for real exposure because the tests go on to read isVisible() and grab the window. The
    // expectation is not fatal, so the form is returned either way.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  static void SelectRows(TEPCManagmentForm &F, int First, int Last) {
    // The old selection goes first, then the current row moves to First, then the range is
    // selected over the four columns. One row (First equal to Last) lets the single-record buttons
    // follow that record, and several rows disable them.
    F.SubmisionsSG->clearSelection();
    F.SubmisionsSG->setCurrentCell(First, 0);
    F.SubmisionsSG->setRangeSelected(QTableWidgetSelectionRange(First, 0, Last, 3), true);
  }
  static QString Cell(const TEPCManagmentForm &F, int Row, int Column) {
    // QTableWidget returns a null item for a cell that was never filled, so such a cell reads as
    // empty text.
    const QTableWidgetItem *i = F.SubmisionsSG->item(Row, Column);
    return i ? i->text() : QString();
  }
};

} // namespace

TEST_F(EpcWindowsTest, TheFormsBannerFollowsTheSelection) {
  const struct {
    TEPC_API_Selection Selection;
    const char *Text;
    QColor Colour;
    const char *ManagerText; // nullptr: the manager hides its banner
  } cases[] = {
      {EpcLive, "Live EPC Lodgement", QColor(192, 220, 192), nullptr},
      {EpcDevelopment, "Development EPC Lodgement", QColor(Qt::yellow),
       "Development EPC Lodgement"},
      {EpcTraining, "Training EPC Lodgement", QColor(Qt::yellow), "Trainng EPC Lodgement"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    // The selection is set before either window is constructed, and both banners are read without
    // showing the windows.
    QelSettings().EPC_API_Selection = c.Selection;
    TfrmLodge_EPC_SAP10 form(nullptr, "<xml/>");
    EXPECT_EQ(form.windowTitle(), "EPC Lodgement SAP10");
    EXPECT_EQ(form.CalcXml(), "<xml/>");
    EXPECT_EQ(form.lblEndpoint->text(), c.Text);
    EXPECT_EQ(form.pnlTop->palette().color(QPalette::Window), c.Colour);
    TEPCManagmentForm manager;
    // isHidden() is used because this manager is never shown: isVisible() would be false for the
    // panel in every case and could not tell a hidden banner from an unshown window.
    EXPECT_EQ(manager.pnlTop->isHidden(), c.ManagerText == nullptr);
    if (c.ManagerText) {
      EXPECT_EQ(manager.lblEndpoint->text(), c.ManagerText);
    }
  }
}

// One form is hidden and shown again for each situation, which proves that the reasons are worked
// out on every showing and not once in the constructor.
TEST_F(EpcWindowsTest, ReasonsThatForbidLodgingHideTheLodgeButton) {
  D().Country = id_NortherIreland;
  TfrmLodge_EPC_SAP10 form(nullptr, QString());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.memErrors->isVisible());
  EXPECT_EQ(form.memErrors->toPlainText(),
            "EPC submissions are not available for your selected country.");
  EXPECT_FALSE(form.btnLodge->isVisible());
  EXPECT_FALSE(form.MemProgress->isVisible());
  form.hide();

  // The country changes while the form is hidden. The next showing must drop the old reason, hide
  // the memo and bring the button back.
  D().Country = id_England;
  form.show();
  EXPECT_TRUE(form.memErrors->isHidden());
  EXPECT_TRUE(form.btnLodge->isVisible());
  form.hide();

  // The project's unsaved changes and the dwelling's findings come from the program.
  TUvalueAndSAPProject project;
  // CurrentProject is a global pointer, here aimed at a local object. The old value is kept
  // because the pointer must not outlive that object.
  TUvalueAndSAPProject *saved = CurrentProject;
  CurrentProject = &project;
  // The country is still England, so unsaved changes are the one reason left and the memo must
  // hold exactly that sentence.
  project.SetDirty(true);
  form.show();
  EXPECT_EQ(form.memErrors->toPlainText(),
            "You need to save the project before requesting an EPC.");
  EXPECT_FALSE(form.btnLodge->isVisible());
  form.hide();
  // Put back before the local project is destroyed at the end of the test. The checks above are
  // EXPECTs, so a failing one does not skip this line.
  CurrentProject = saved;
}

TEST_F(EpcWindowsTest, LodgeRunsTheSequenceAndClosesOnlyWhenLodged) {
  if (!UseServices())
    GTEST_SKIP() << "TLS is not available here";
  // Replies are served in the order queued: the first request gets the calculated XML with code
  // 200, and the next is refused with 401. The form itself was given an empty XML string.
  FServer.Enqueue(Reply(200, CalculatedXml().toUtf8()));
  FServer.Enqueue(Reply(401, "Unauthorised", "text/plain"));
  TfrmLodge_EPC_SAP10 form(nullptr, QString());
  form.resize(1280, 800);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The click returns after the sequence has ended, so the result, the prompts and the log can be
  // checked straight away without waiting.
  QTest::mouseClick(form.btnLodge, Qt::LeftButton);
  EXPECT_FALSE(form.Lodged());
  EXPECT_TRUE(form.isVisible()) << "a failed lodgement keeps the form open with its log";
  // After a failed run the button stays hidden until the form is shown again, as the second half
  // of the test does.
  EXPECT_FALSE(form.btnLodge->isVisible());
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Upload to Veltrane failed - Code was 401 Messsage was Unauthorised"});
  const QStringList log = form.MemProgress->toPlainText().split('\n');
  // Fatal on purpose: the indexed reads and last() below need a log with that many lines.
  ASSERT_GE(log.size(), 4);
  EXPECT_EQ(log[0], "EPC Database");
  EXPECT_EQ(log[1], "  Connecting to EPC database...");
  EXPECT_TRUE(log.contains("XML Submission"));
  // Titles start at the margin and their steps are indented by two spaces, so the comparison
  // includes the leading blanks.
  EXPECT_EQ(log.last(), "  Result - Failed");
  EXPECT_EQ(log.count("EPC Database"), 1) << "a title is written once for its group";
  EXPECT_TRUE(form.grab().save(vuvtest::ScreenshotDir() + "/EpcLodgementForm.png"));

  // The refusal's prompt is dropped and a new set of replies is queued, because the first run has
  // used up its own two.
  FPrompts.Clear();
  EnqueueLodgement(200, "200: Lodged");
  // Hiding and showing resets the form after the failure. The assertion that follows must be
  // fatal, since a click on a hidden button would prove nothing.
  form.hide();
  form.show();
  ASSERT_TRUE(form.btnLodge->isVisible());
  QTest::mouseClick(form.btnLodge, Qt::LeftButton);
  EXPECT_TRUE(form.Lodged());
  // Success ends the dialog as accepted, so a caller can tell a lodgement from a closed form by
  // the result as well as by Lodged().
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

// The colour depends on the status number alone, so this needs neither the fixture nor a database.
TEST(EpcManagerColours, StatusColours) {
  // The rows together name every status from 0 to 18 once, plus 100 and 101. The last row takes
  // numbers just outside those ranges: -1, 19, 99 and 102 must fall through to black.
  const struct {
    QList<int> Statuses;
    QColor Colour;
  } cases[] = {
      {{0}, QColor(128, 0, 128)},
      {{1}, QColor(128, 0, 0)},
      {{2, 4}, QColor(0, 0, 255)},
      {{3, 5, 7, 12, 14, 16, 18}, QColor(255, 0, 0)},
      {{6}, QColor(0, 255, 0)},
      {{8}, QColor(255, 255, 0)},
      {{9}, QColor(255, 0, 255)},
      {{10}, QColor(0xA6, 0xCA, 0xF0)},
      {{11, 13, 15, 17, 100, 101}, QColor(0, 128, 0)},
      {{-1, 19, 99, 102}, QColor(0, 0, 0)},
  };
  for (const auto &c : cases)
    for (const int s : c.Statuses)
      EXPECT_EQ(EpcStatusColour(s), c.Colour) << s;
}

TEST_F(EpcWindowsTest, AnEmptyDatabaseShowsOneEmptyRowAndTheActionsDoNothing) {
  auto form = ShowManager();
  EXPECT_EQ(form->windowTitle(), "EPC Request Management");
  EXPECT_EQ(form->SubmisionsSG->columnCount(), 4);
  EXPECT_EQ(form->SubmisionsSG->horizontalHeaderItem(1)->text(), "Date Submitted");
  EXPECT_EQ(form->SubmisionsSG->horizontalHeaderItem(3)->text(), "Property address");
  EXPECT_EQ(form->SubmisionsSG->columnWidth(3), 440);
  // The grid keeps one blank row when there are no records, so its row count is not the record
  // count. The progress maximum below does give the true number, 0.
  EXPECT_EQ(form->SubmisionsSG->rowCount(), 1);
  EXPECT_TRUE(Cell(*form, 0, 0).isEmpty());
  EXPECT_EQ(form->RefillProgress()->maximum(), 0);
  EXPECT_FALSE(form->RefillProgress()->isVisible());
  EXPECT_EQ(
      form->DatabaseLocationST->text(),
      QDir::toNativeSeparators(QFileInfo(TQelFilenames::EPCDatabaseFileName()).absolutePath()));
  // These five work on one record, so they are disabled when no record is selected.
  for (QPushButton *b : {form->ViewReturnedValue, form->GetRRNBT, form->OpenFinalCertificateBT,
                         form->MakeXMLBT, form->DeleteRecordBT})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  // Deleting the selected records stays enabled whatever is selected, so its handler cannot rely
  // on the button to keep an empty selection out.
  EXPECT_TRUE(form->DeleteSelectedRecordsBT->isEnabled());
  // Makes the blank row current, the nearest thing to a record that the handlers can find here.
  form->SubmisionsSG->setCurrentCell(0, 0);
  TUrlCatcher urls;
  // The handlers are called directly because a disabled button ignores clicks. Each must notice by
  // itself that there is no record and return without a prompt or an opened address.
  form->ViewReturnedValueClick();
  form->GetRRNBTClick();
  form->OpenFinalCertificateBTClick();
  form->MakeXMLBTClick();
  form->DeleteRecordBTClick();
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  EXPECT_TRUE(urls.Opened.isEmpty());
}

TEST_F(EpcWindowsTest, RecordsAreListedNewestFirstAndTheButtonsFollowTheSelection) {
  // Appended oldest first, while the manager lists newest first: the record of "3 High Street"
  // comes to row 0 and that of "1 High Street" to row 2.
  const int lodged = AddRecord(11, "UPRN-0000000000", "1 High Street", "200: Lodged", 200);
  const int failed = AddRecord(12, "UPRN-0000000000", "2 High Street", "", 401);
  const int created = AddRecord(1, "UPRN-0123456789", "3 High Street");
  auto form = ShowManager();
  ASSERT_EQ(form->SubmisionsSG->rowCount(), 3);
  EXPECT_EQ(form->RefillProgress()->maximum(), 3);
  EXPECT_EQ(Cell(*form, 0, 0), QString::number(created));
  EXPECT_EQ(Cell(*form, 1, 0), QString::number(failed));
  EXPECT_EQ(Cell(*form, 2, 0), QString::number(lodged));
  EXPECT_EQ(Cell(*form, 2, 2), "11");
  // The address column joins the first address line and the post code with a comma.
  EXPECT_EQ(Cell(*form, 2, 3), "1 High Street, AB1 2CD");
  // The record was added without a date, so the test checks that one is shown and not which.
  EXPECT_FALSE(Cell(*form, 2, 1).isEmpty());

  SelectRows(*form, 2, 2); // lodged
  EXPECT_TRUE(form->ViewReturnedValue->isEnabled());
  EXPECT_TRUE(form->GetRRNBT->isEnabled());
  EXPECT_TRUE(form->DeleteRecordBT->isEnabled());
  EXPECT_TRUE(form->OpenFinalCertificateBT->isEnabled());
  EXPECT_TRUE(form->MakeXMLBT->isEnabled());
  EXPECT_EQ(form->QDPFileNameST->text(), "/projects/House.qdp");
  EXPECT_EQ(form->DwellingDescriptionST->text(), "House type A");

  SelectRows(*form, 1, 1); // failed
  EXPECT_TRUE(form->ViewReturnedValue->isEnabled());
  // This record carries the same reference number and XML as the lodged one, so holding them is
  // not enough: status 12 with reply 401 disables both buttons. The returned value can still be
  // viewed although its text is empty.
  EXPECT_FALSE(form->OpenFinalCertificateBT->isEnabled());
  EXPECT_FALSE(form->MakeXMLBT->isEnabled());

  // With three rows selected it is unclear which record is meant, so the five single-record
  // buttons go off and the deletion of several stays on.
  SelectRows(*form, 0, 2);
  for (QPushButton *b : {form->ViewReturnedValue, form->GetRRNBT, form->OpenFinalCertificateBT,
                         form->MakeXMLBT, form->DeleteRecordBT})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(form->DeleteSelectedRecordsBT->isEnabled());
  form->resize(1280, 800);
  EXPECT_TRUE(form->grab().save(vuvtest::ScreenshotDir() + "/EpcManager.png"));
}

TEST_F(EpcWindowsTest, RecordActions) {
  AddRecord(11, "UPRN-0000000000", "1 High Street", "200: Lodged\nRRN issued", 200);
  // Added last, so it is row 0, and the lodged record is row 1. Its reply is two spaces, which
  // must count as empty text.
  AddRecord(12, "UPRN-0000000000", "2 High Street", "  ", 401);
  auto form = ShowManager();
  TUrlCatcher urls;

  // An empty reply text: the integer only.
  SelectRows(*form, 0, 0);
  form->ViewReturnedValueClick();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Returned integer : 401"});
  // A reply text: the dialog with its lines.
  SelectRows(*form, 1, 1);
  // The timer is set before the click handler runs, because the dialog blocks that call in its own
  // event loop. The lambda then runs inside the loop, and its accept() is what ends it; without
  // that the test would hang.
  QTimer::singleShot(0, form->LodgementReturnDlg(), [&] {
    EXPECT_EQ(form->LodgementReturnDlg()->RetValueST->text(), "200");
    EXPECT_EQ(form->LodgementReturnDlg()->ReturnXMLMemo->toPlainText(), "200: Lodged\nRRN issued");
    form->LodgementReturnDlg()->Button1Click();
    form->LodgementReturnDlg()->accept();
  });
  form->ViewReturnedValueClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "200: Lodged\nRRN issued");
  EXPECT_EQ(form->LodgementReturnDlg()->windowTitle(), "Lodgement Return Values");

  FPrompts.Clear();
  // Row 1 is still selected. The number is stored with outer spaces and must reach the clipboard
  // and the message without them.
  form->GetRRNBTClick();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234-5678-9012-3456-7890");
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"RRN 1234-5678-9012-3456-7890 has been copied to the clipboard."});

  // The register's certificate page: integration site for development, public site for live,
  // none for training; a host that is not set says so.
  FPrompts.Clear();
  TIniFile(TQelFilenames::IniFileName())
      .WriteString("Hosts", "EpcRegisterIntegration", "register-int.example");
  TIniFile(TQelFilenames::IniFileName())
      .WriteString("Hosts", "EpcRegisterSearch", "register.example");
  // Three openings follow under development, live and training in turn. The hosts were written
  // after the manager was shown, so they must be read at the click.
  form->OpenFinalCertificateBTClick();
  QelSettings().EPC_API_Selection = EpcLive;
  form->OpenFinalCertificateBTClick();
  QelSettings().EPC_API_Selection = EpcTraining;
  form->OpenFinalCertificateBTClick();
  EXPECT_EQ(
      urls.Opened,
      (QList<QUrl>{QUrl("https://register-int.example/energy-certificate/1234-5678-9012-3456-7890"),
                   QUrl("https://register.example/energy-certificate/1234-5678-9012-3456-7890")}));
  // Training leaves one message and adds no address, which is why the list above has two entries
  // after three clicks.
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Training not in use here"});
  QelSettings().EPC_API_Selection = EpcDevelopment;
  // Slashes and dots in a reference would alter the path of the certificate address. Such a number
  // must open nothing and give one prompt, whose wording is not fixed here.
  TEpcDatabase().UpdateRecord(TEpcDatabase().ListRecords().front().EPC_ID,
                              {{"EPCReferenceNumber", "1234/../../evil"}});
  FPrompts.Clear();
  urls.Opened.clear();
  SelectRows(*form, 0, 0);
  form->OpenFinalCertificateBTClick();
  EXPECT_TRUE(urls.Opened.isEmpty());
  EXPECT_EQ(FPrompts.Texts().size(), 1);

  // The lodged XML into a "QEL*.XML" file, its folder opened.
  FPrompts.Clear();
  SelectRows(*form, 1, 1);
  form->MakeXMLBTClick();
  const QFileInfo xml(form->LastXmlFile());
  EXPECT_TRUE(xml.fileName().startsWith("QEL")) << xml.fileName().toStdString();
  EXPECT_TRUE(xml.fileName().endsWith(".XML"));
  // The file must hold the record's XML byte for byte as UTF-8, without any reformatting.
  EXPECT_EQ(QString::fromUtf8(FileBytes(xml.filePath())), CalculatedXml());
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{QStringLiteral("Your XML file (%1) has been extracted. Press OK to open "
                                       "the folder.")
                            .arg(QDir::toNativeSeparators(xml.filePath()))});
  // The address is the folder of the file, not the file itself.
  EXPECT_EQ(urls.Opened.last(), QUrl::fromLocalFile(xml.absolutePath()));
  // The manager leaves the extracted file on disk, so the test removes it.
  QFile::remove(xml.filePath());
}

TEST_F(EpcWindowsTest, DeletingAndCompacting) {
  // The numbers show which records survive: listed newest first, row 0 is "3 High Street" and row
  // 3 is "0 High Street".
  for (int i = 0; i < 4; ++i)
    AddRecord(11, "UPRN-0000000000", QStringLiteral("%1 High Street").arg(i));
  auto form = ShowManager();
  SelectRows(*form, 0, 0);
  // Answers are queued before the handler runs, as it asks and acts within one call. No must leave
  // the four records alone, and the Yes queued next removes row 0.
  FPrompts.QueueAnswer(pbNo);
  form->DeleteRecordBTClick();
  EXPECT_EQ(TEpcDatabase().RecordCount(), 4);
  FPrompts.QueueAnswer(pbYes);
  form->DeleteRecordBTClick();
  EXPECT_EQ(TEpcDatabase().RecordCount(), 3);
  EXPECT_EQ(form->SubmisionsSG->rowCount(), 3);
  // The prompts were not cleared between the two attempts, so index 1 is the question that was
  // answered with Yes.
  EXPECT_EQ(FPrompts.Entries()[1].text,
            "Are you sure you want to delete the selected submission including the Certificate?");

  // After the first deletion the rows hold 2, 1 and 0 High Street. Deleting rows 0 and 1 therefore
  // leaves the oldest record, which the address check confirms.
  SelectRows(*form, 0, 1);
  FPrompts.QueueAnswer(pbYes);
  form->DeleteSelectedRecordsBTClick();
  EXPECT_EQ(TEpcDatabase().RecordCount(), 1);
  EXPECT_EQ(Cell(*form, 0, 3), "0 High Street, AB1 2CD");

  FPrompts.Clear();
  FPrompts.QueueAnswer(pbYes);
  form->CompactDBBTClick();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"This operation may cause data loss. Do you have an "
                                          "adequate backup of the EPC database?"});
  // Compacting must keep the live record, and the refilled list must still show it.
  EXPECT_EQ(TEpcDatabase().RecordCount(), 1);
  EXPECT_EQ(form->SubmisionsSG->rowCount(), 1);
  EXPECT_EQ(Cell(*form, 0, 3), "0 High Street, AB1 2CD");
}

#include "uEpcLodgementWindows_test.moc"

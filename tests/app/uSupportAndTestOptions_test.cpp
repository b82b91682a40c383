// The main window's support request and its attachments, the competent member chosen through
// the Settings card, and the Test Options card with the BRE test dwellings.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "SendToMantis.h"
#include "uBuilding.h"
#include "uGridAndFileHelpers.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uPortalApi.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10ServiceSettings.h"
#include "uSecretStore.h"
#include "uUvalueReportItems.h"
#include "udmUvalueCompetentMembers.h"
#include "ufrmMantisSupportRequest.h"
#include "ufrmUvalueCompetentMemberSelection.h"
#include "ufrmWorksheets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Works the support request, the competent member dialog and the Test Options card through the
// main window, and checks what they leave behind: the e-mail file, the requests at a loopback
// server, the settings and the project. The fixture prepares the ini, the XML folder and the hooks
// before any window exists, and tests add their own set-up around the Window() call.
// AttachmentNames and BodyText read the saved mail as plain text: the first collects the quoted
// file names in order, the second decodes the text part.
QStringList AttachmentNames(const QByteArray &Mail) {
  QStringList names;
  static const QRegularExpression name(QStringLiteral("filename=\"([^\"]+)\""));
  for (auto it = name.globalMatch(QString::fromLatin1(Mail)); it.hasNext();)
    names << it.next().captured(1);
  return names;
}

// The e-mail's text part, decoded.
QByteArray BodyText(const QByteArray &Mail) {
  // Without a utf-8 part the result is empty, so a check that the body contains something fails
  // instead of reading elsewhere in the mail.
  const qsizetype start = Mail.indexOf("charset=utf-8");
  if (start < 0)
    return QByteArray();
  // The part's headers end at the first blank line, and 4 is the length of its two line ends. The
  // content runs to the next "--", which can only be the boundary, since standard Base64 has no
  // hyphen.
  const qsizetype body = Mail.indexOf("\r\n\r\n", start) + 4;
  return QByteArray::fromBase64(Mail.mid(body, Mail.indexOf("--", body) - body));
}

// Gives a test the SAP 10 tables, a test ini, an empty XML folder and a secret store in memory.
// The window is not made here but by the test's own Window() call, so a test can write files and
// settings that start-up should find.
class MainWindowSupportTest : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // The hooks belong to TQelSingle as a whole, not to one window, so the earlier set is kept and
    // put back in TearDown.
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    FOpener = DesktopOpener();
    // Reports each link as opened without starting another program.
    DesktopOpener() = [](const QUrl &) { return true; };
    // The test ini brings the Test Options card.
    const QString testIni = QDir(PlatformFolder(TPlatformFolder::CommonAppData))
                                .filePath("QEL/" + ProgramBaseName() + "/Test.ini");
    QDir().mkpath(QFileInfo(testIni).absolutePath());
    TIniFile(testIni).WriteBool("Main", "Present", true);
    FXmlDir = QDir(QCoreApplication::applicationDirPath()).filePath("XML");
    // The test files' folder sits beside the program, shared by every test process that
    // ctest runs at once: one test at a time may own it.
    FXmlLock.emplace(FXmlDir + ".lock");
    // With zero, a lock never counts as stale by its age, so a slow test keeps the folder while
    // other processes wait in lock().
    FXmlLock->setStaleLockTime(0);
    ASSERT_TRUE(FXmlLock->lock());
    // Cleared only once the lock is held, so another process's files are not deleted while it uses
    // them. Tests then start with no test files, whatever an earlier run left.
    QDir(FXmlDir).removeRecursively();
  }
  void TearDown() override {
    SupportRequestDialogRunner() = nullptr;
    // The window goes first, while the replaced hooks and opener still stand, so nothing it does
    // on closing reaches the real ones.
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
    DesktopOpener() = FOpener;
    // The folder is emptied before the lock is given up; the other way round, this could delete
    // files the next process has just written.
    QDir(FXmlDir).removeRecursively();
    FXmlLock.reset();
  }
  void AnswerDialog() {
    // Fills in the dialog and returns true, as if the user had pressed send. It must be set before
    // the action is triggered and stays until TearDown, so one call serves several requests.
    SupportRequestDialogRunner() = [](TfrmMantisSupportRequest &d) {
      d.SetDescription("Calculation failed");
      d.SetContactName("Ann");
      d.SetContactEmail("ann@example.org");
      return true;
    };
  }
  // Reads the file afresh on each call, so the result is that of the latest request.
  QByteArray Mail() { return Read(TMantisSend::EmailFileName()); }

  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
  std::function<bool(const QUrl &)> FOpener;
  QString FXmlDir;
  // Optional because the path is known only in SetUp; reset() destroys the lock file object, which
  // also unlocks it.
  std::optional<QLockFile> FXmlLock;
  TQelSingle::TSubsystemHooks FSavedHooks;
};

TEST_F(MainWindowSupportTest, TheRequestCarriesTheFailedCalculation) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  ASSERT_TRUE(Act("actSendSupportRequest")->isEnabled());
  AnswerDialog();
  Act("actSendSupportRequest")->trigger();
  // No calculation since start: no calculation attachment, no response line.
  EXPECT_FALSE(AttachmentNames(Mail()).contains("ReceivedFromCalcAPI.xml"));
  EXPECT_FALSE(Mail().contains(QByteArray("Calc API Response Code").toBase64().left(12)));

  // Reports a failed calculation by message alone, with no engine run. The check on
  // CalcResponseCode shows that the window has taken in the 500 before the second request is sent.
  TMessageManager::DefaultManager().SendMessage(TCalculateMessage(
      500, QStringLiteral("<Error>bad</Error>"), QString(), cmsFinishedFailed, QString()));
  ASSERT_EQ(w.CalcResponseCode(), 500);
  Act("actSendSupportRequest")->trigger();
  const QByteArray mail = Mail();
  EXPECT_TRUE(AttachmentNames(mail).contains("ReceivedFromCalcAPI.xml"));
  // The body (Base64) carries the response line.
  const QByteArray text = BodyText(mail);
  EXPECT_TRUE(text.contains("Calculation failed"));
  EXPECT_TRUE(text.contains("Contact Name - Ann"));
  EXPECT_TRUE(text.contains("Calc API Response Code 500"));
}

TEST_F(MainWindowSupportTest, AfterAFailedWorksheetCallTheRequestCarriesWhatWasSentAndReceived) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "no TLS";
  server.TrustCertificate();
  {
    // Both SAP 10 versions point at the loopback server, so the test does not depend on which one
    // the dwelling uses. The block writes the ini before the window is made.
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString(ServicesIniSection, ServiceKeySap102CalcHost, server.Host());
    ini.WriteString(ServicesIniSection, ServiceKeySap103CalcHost, server.Host());
    ini.UpdateFile();
  }
  FSecrets.Write(SecretKeySap10CalcApiKey, "K3y0fTheTestServiceK3y0fTheTestService12");
  vuvtest::TCannedReply failure;
  failure.Status = 500;
  failure.Body = "<Error>worksheet engine down</Error>";
  server.Enqueue(failure);

  TQEL_DESIGNER_10_MAIN &w = Window();
  TValidSap10Dwelling fixture;
  TSingletonRef<TQelSingle> qel;
  qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(&fixture.D());
  w.ShowWorksheets();
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(200, QStringLiteral("<SAP-Report/>"), QString(), cmsFinishedOK, QString()));
  // The refresh runs in the background, so the test waits up to 30 seconds for it to end and then
  // lets queued events run before it reads the code.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Worksheets()->RefreshRunning(); }, 30000));
  QCoreApplication::processEvents();
  // A failed call: the window keeps a code other than 0 and 200.
  const int code = w.Worksheets()->ApiResponseCode();
  ASSERT_TRUE(code != 0 && code != 200) << code;

  AnswerDialog();
  Act("actSendSupportRequest")->trigger();
  // The dwelling belongs to the local fixture, so the pointer to it is cleared before the fixture
  // goes out of scope.
  qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
  qel.Release();
  const QByteArray mail = Mail();
  const QStringList names = AttachmentNames(mail);
  EXPECT_TRUE(names.contains("SentToWorkSheetAPI.xml"));
  EXPECT_TRUE(names.contains("ReceivedFromWorkSheetAPI.xml"));
  // Compared with the code the window kept, not with the 500 the server sent, so the mail and the
  // window must agree.
  EXPECT_TRUE(BodyText(mail).contains("Worksheet API Response Code " + QByteArray::number(code)));
  // Compares two truth values: the dwelling line must be there exactly when the window has a
  // current dwelling name.
  EXPECT_TRUE(BodyText(mail).contains("Current Dwelling - ") == !w.CurrentDwellingName().isEmpty());
}

TEST_F(MainWindowSupportTest, AnOpenDwellingIsNamedAndItsEditedXmlGoesOnlyWithUnsavedChanges) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 1");
  // The move hands the dwelling over to the project, so its description is set beforehand, through
  // the fixture.
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  Select({"Plot 1"});
  w.TreeDoubleClick();
  ASSERT_EQ(w.Cards()->currentWidget(), w.SAP10DwellingCard());
  AnswerDialog();
  // The same dwelling is sent twice and only the dirty flag differs: with false the mail has no
  // Edited.xml, with true it has. The dwelling's name is in both.
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    CurrentProject->SetDirty(changed);
    Act("actSendSupportRequest")->trigger();
    const QByteArray mail = Mail();
    EXPECT_EQ(AttachmentNames(mail).contains("Edited.xml"), changed);
    EXPECT_TRUE(BodyText(mail).contains("Current Dwelling - Plot 1"));
  }
}

TEST_F(MainWindowSupportTest, AMemberChosenOnTheSettingsCardIsPrintedOnReports) {
  vuvtest::TLoopbackHttpsServer portal;
  TQEL_DESIGNER_10_MAIN &w = Window();
  // The portal is set up once the window has started (its start-up product check stays off).
  if (!portal.Start())
    GTEST_SKIP() << "no TLS";
  portal.TrustCertificate();
  TIniFile(TQelFilenames::IniFileName()).WriteString("Hosts", "Portal", portal.Host());
  FSecrets.Write(SecretKeyPortalApiKey, "portal-key");
  vuvtest::TCannedReply ok;
  ok.Body = R"({"ok":true})";
  ok.ContentType = "application/json";
  portal.Enqueue(ok);
  TSingletonRef<TQelSingle> qel;
  TdmUvalueCompetentMembers *members = qel->UvalueCompetentMembers();
  ASSERT_NE(members, nullptr);
  members->FUvalueComnpetentMemberList.clear();
  members->FUvalueComnpetentMemberList.push_back(
      std::make_unique<TUvalueComnpetentMember>(12, "CM-012", "Ann Smith"));
  members->SaveAndCheck();
  ASSERT_TRUE(Act("actSelectUvalueCompetentMember")->isEnabled());
  // Drive the dialog the action shows: choose Ann, accept with a key the portal accepts.
  bool seen = false;
  // The action does not return while its dialog is open, so these steps are queued first and run
  // inside the dialog's event loop. A failed ASSERT in here leaves only the lambda; seen then
  // stays false and the check after the trigger fails the test.
  QTimer::singleShot(0, [&] {
    auto *d = w.findChild<TfrmUvalueCompetentMemberSelection *>();
    ASSERT_NE(d, nullptr);
    seen = true;
    // The real check against the loopback portal; only the reachability answer is given.
    d->CheckMember = [](const QString &Id, const QString &Key) {
      return TQEL_Portal_Validate_Uvalue_Competetent_Member(Id, Key, [] { return true; }).FOK;
    };
    // Gives the key "K" and returns true, as if the user had typed it and accepted.
    d->AskApiKey = [](QWidget *, QString &Key) {
      Key = "K";
      return true;
    };
    // The only member sits at index 1, so the entry at index 0 is not a member.
    d->cbMembers->setCurrentIndex(1);
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    if (d->isVisible()) // refused: the test fails below, the window must not wait
      d->reject();
  });
  Act("actSelectUvalueCompetentMember")->trigger();
  ASSERT_TRUE(seen);
  ASSERT_EQ(portal.Requests().size(), 1);
  // The member was made with the number 12, but the portal gets it as JSON text, in quotes.
  EXPECT_EQ(portal.Requests()[0].Body, R"({"id":"12","apikey":"K"})");
  EXPECT_EQ(members->FUCM_ID, 12);
  const auto printed = SelectedCompetentMember();
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(printed->Name, "Ann Smith");
  EXPECT_EQ(printed->MembershipNumber, "CM-012");
  EXPECT_EQ(FSecrets.Values().at(SecretKeyUvalueCompetentMemberApiKey), "K");
}

TEST_F(MainWindowSupportTest, WithoutTestFilesTheCardSaysSoAndAddIsDisabled) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const TTestOptionsControls &t = w.TestOptions();
  ASSERT_NE(w.TestOptionsButton(), nullptr);
  // SetUp removed the XML folder, so the card finds no files here: the label says so, the list is
  // empty and the button is off.
  EXPECT_EQ(t.lblBreTestFilesMissing->text(), "Cannot find test files. Please run a full install.");
  EXPECT_FALSE(t.btnAddBreTest->isEnabled());
  EXPECT_EQ(t.cbBreTestFiles->count(), 0);
}

TEST_F(MainWindowSupportTest, TheModeShowsItsPanelsAndTheStatusBarSaysSo) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const TTestOptionsControls &t = w.TestOptions();
  w.Action("actTestOptions")->trigger();
  // Each row gives the button, whether the add group and the options panel are shown, and the mode
  // expected. Off comes last, so that row also proves that panels shown earlier are hidden again.
  const struct {
    int Button;
    bool AddShown, OptionsShown;
    TBreTestMode Mode;
  } cases[] = {
      {1, true, true, btmSap_10}, {2, false, true, btmSap_10_3}, {0, false, false, btmOff}};
  TSingletonRef<TQelSingle> qel;
  for (const auto &c : cases) {
    QTest::mouseClick(t.BreTestModeButtons->button(c.Button), Qt::LeftButton);
    EXPECT_EQ(qel->BreTestMode(), c.Mode);
    // Asks whether the group would show if its parent did, so the answer does not depend on the
    // windows above it being on screen.
    EXPECT_EQ(t.gbAddBreTest->isVisibleTo(t.gbAddBreTest->parentWidget()), c.AddShown);
    EXPECT_EQ(t.pnlBreTestOptions->isVisibleTo(t.pnlBreTestOptions->parentWidget()),
              c.OptionsShown);
    EXPECT_TRUE(t.rgBreTestMode->isEnabled());
    // All labels in the status bar are searched, so it does not matter which panel carries the
    // text; in the off mode none may have it.
    const QList<QLabel *> panels = w.statusBar()->findChildren<QLabel *>();
    bool said = false;
    for (QLabel *p : panels)
      said = said || p->text().contains("BRE TEST MODE");
    EXPECT_EQ(said, c.Mode != btmOff) << c.Button;
  }
  // The loop ends with the mode off, so button 1 is pressed again to have the panels in the
  // picture.
  if (vuvtest::ScreenshotDir().size())
    QTest::mouseClick(t.BreTestModeButtons->button(1), Qt::LeftButton);
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/test_options_card.png"));
}

TEST_F(MainWindowSupportTest, TheOptionsSetTheirSwitches) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const TTestOptionsControls &t = w.TestOptions();
  TSingletonRef<TQelSingle> qel;
  // One box sets several switches: the development endpoint, the manual test mode and the
  // lodgement selection, which becomes 1. Clearing it takes the endpoint off and puts the
  // selection back to 0.
  t.cbUseDevCalcEndpoint->setChecked(true);
  EXPECT_TRUE(qel->UseDevCalcEndpoint());
  EXPECT_TRUE(qel->SAP_Manual_TestMode());
  EXPECT_TRUE(QelSettings().SAPManualTestMode);
  EXPECT_EQ(QelSettings().EPC_API_Selection, 1); // lodgement in development
  t.cbUseDevCalcEndpoint->setChecked(false);
  EXPECT_FALSE(qel->UseDevCalcEndpoint());
  EXPECT_EQ(QelSettings().EPC_API_Selection, 0);
  QWidget *banner = w.findChild<QWidget *>("pnlUsingTestPortal");
  ASSERT_NE(banner, nullptr);
  t.cbUseTestPortal->setChecked(true);
  EXPECT_TRUE(qel->UseTestPortal());
  EXPECT_TRUE(banner->isVisibleTo(&w));
  t.cbUseTestPortal->setChecked(false);
  EXPECT_FALSE(banner->isVisibleTo(&w));
  // Nothing has touched this box yet, so it must be on from the start.
  EXPECT_TRUE(t.cbAddClientIfMissing->isChecked());
  t.cbIgnoreAnomaly->setChecked(false);
  EXPECT_FALSE(qel->QelSAP10()->BreIgnoreAnomalyUserDefinedMech());
  QTest::mouseClick(t.btnSendErrorMessage, Qt::LeftButton);
  // The test gives up its own reference before the singletons are finalised, and reads the log
  // only after that.
  qel.Release();
  FWindow.reset();
  FinalizeSingletons();
  EXPECT_TRUE(LogTitles().contains("Test Error"));
}

TEST_F(MainWindowSupportTest, AddingABreTestDwellingReadsItOnceAndFillsTheClient) {
  // A dwelling written by the program's own EPC XML writer under the marker file's name.
  {
    TQEL_DESIGNER_10_MAIN &w = Window();
    (void)w;
    QString xml;
    {
      // This inner block ends the dwelling and the singleton reference before the window and the
      // singletons are taken down below.
      TValidSap10Dwelling fixture;
      TSAP_10_Dwelling &source = fixture.D();
      source.BuildingDescription = "source";
      source.BuildingClient = {}; // no client, no postcode
      TSingletonRef<TQelSingle> qel;
      qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(&source);
      xml = MainWindowSeams().BuildDwellingXml(source);
      qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    }
    QDir().mkpath(FXmlDir);
    // The marker file is the good one and is read through list index 0. The file written after it
    // holds broken XML on purpose and is index 1, used at the end of the test.
    Write(QDir(FXmlDir).filePath(BreTestMarkerFile), xml.toUtf8());
    Write(QDir(FXmlDir).filePath("EN-1c-SAP10-dwelling Type 1 - Detached medium size_EPC.xml"),
          "<not an epc");
    // Window, project and singletons all go, so the next Window() call starts afresh and finds the
    // files just written.
    FWindow.reset();
    CurrentProject = nullptr;
    FinalizeSingletons();
  }
  TQEL_DESIGNER_10_MAIN &w = Window();
  const TTestOptionsControls &t = w.TestOptions();
  w.Action("actTestOptions")->trigger();
  ASSERT_TRUE(t.btnAddBreTest->isEnabled());
  // Only two files exist in the folder, yet 105 entries are listed, so the list does not come from
  // the folder's contents.
  ASSERT_EQ(t.cbBreTestFiles->count(), 105);
  QTest::mouseClick(t.BreTestModeButtons->button(1), Qt::LeftButton);
  const QString name = "EN-1a-SAP10-dwelling Type 1 - Detached medium size_EPC";
  // The source dwelling has no client. With the option off its fields stay empty; with it on,
  // index 0 becomes "Test Client" and index 5 the postcode "XX1 1XX".
  for (bool addClient : {false, true}) {
    SCOPED_TRACE(addClient);
    t.cbAddClientIfMissing->setChecked(addClient);
    t.cbBreTestFiles->setCurrentIndex(0);
    // A successful add brings the project card to the front, as checked below, so each pass must
    // return to the Test Options card before it clicks.
    w.Action("actTestOptions")->trigger();
    ASSERT_TRUE(t.btnAddBreTest->isVisible());
    QTest::mouseClick(t.btnAddBreTest, Qt::LeftButton);
    QTest::mouseClick(t.btnAddBreTest, Qt::LeftButton); // a second click adds nothing
    int count = 0;
    for (int i = 0; i < CurrentProject->BuildingCount(); ++i)
      count += CurrentProject->BuildingDescriptionOf(i) == name;
    EXPECT_EQ(count, 1) << qPrintable(FPrompts.Texts().join("\n"));
    // The cast gives null both when the name is not found and when the building is of another
    // type, so the next check covers both.
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(name));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BuildingClient[5], addClient ? "XX1 1XX" : "");
    EXPECT_EQ(d->BuildingClient[0], addClient ? "Test Client" : "");
    EXPECT_TRUE(CurrentProject->Dirty());
    EXPECT_EQ(w.Cards()->currentWidget(), w.ProjectCard());
    if (!addClient) {
      // The next pass reads it again under the same name.
      CurrentProject->ClearBuildings();
      w.RebuildProjectTree();
    }
  }
  // A file the reader refuses: its text is shown and nothing is added.
  const int before = CurrentProject->BuildingCount();
  // Emptied so that the text found below can only come from the refused file.
  FPrompts.Clear();
  t.cbBreTestFiles->setCurrentIndex(1);
  QTest::mouseClick(t.btnAddBreTest, Qt::LeftButton);
  EXPECT_EQ(CurrentProject->BuildingCount(), before);
  EXPECT_FALSE(FPrompts.Texts().isEmpty());
  // Another country lists its own files.
  QTest::mouseClick(t.CountryButtons->button(2), Qt::LeftButton);
  EXPECT_EQ(t.cbBreTestFiles->count(), 10);
  EXPECT_TRUE(t.cbBreTestFiles->itemText(0).startsWith("WLS-"));
}

} // namespace

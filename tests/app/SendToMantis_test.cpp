// Support requests: the report's attachments, the unsent e-mail, the issue tracker on a
// loopback server, the request dialog, and the crash report's support files.

#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "SendToMantis.h"
#include "frmSeriousError.h"
#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uGridAndFileHelpers.h"
#include "uIniFile.h"
#include "uMainWindowSupport.h"
#include "uPlatformFolders.h"
#include "uQelFilenames.h"
#include "uQelMadexceptSupportFile.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"
#include "ufrmCheckInternet.h"
#include "ufrmMantisSupportRequest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing file surfaces in the caller's content
// checks and not here.
QByteArray ReadFile(const QString &Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper alone: when the file cannot be opened the failure is
// recorded, but the calling test carries on.
void WriteFile(const QString &Path, const QByteArray &Bytes) {
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Bytes);
}

// The e-mail's parts: headers and every Base64 body decoded, attachments by file name.
struct TMail {
  QByteArray Headers;
  QByteArray Body;
  // A repeated file name replaces the earlier entry here, while Names keeps both.
  QMap<QString, QByteArray> Attachments;
  QStringList Names; // in order
};

// Takes the boundary from the message headers, cuts the mail into the chunks between separators,
// then splits each chunk at its first blank line into part headers and Base64 data. A part without
// a file name becomes the body.
TMail ParseMail(const QByteArray &Mail) {
  TMail m;
  const qsizetype end = Mail.indexOf("\r\n\r\n");
  m.Headers = Mail.left(end);
  static const QRegularExpression boundary(QStringLiteral("boundary=\"([^\"]+)\""));
  const QString b = boundary.match(QString::fromLatin1(m.Headers)).captured(1);
  QByteArray all = Mail;
  const QByteArray sep = "--" + b.toLatin1() + "\r\n";
  QList<QByteArray> chunks;
  for (qsizetype i = all.indexOf(sep); i >= 0;) {
    // The search is for the boundary without its line end, so that it also finds the closing
    // marker "--boundary--". The last part therefore ends there, and since the closing marker does
    // not match sep, the loop stops after it.
    const qsizetype next = all.indexOf("--" + b.toLatin1(), i + sep.size());
    chunks << all.mid(i + sep.size(), next - i - sep.size());
    i = all.indexOf(sep, next);
  }
  static const QRegularExpression name(QStringLiteral("filename=\"([^\"]+)\""));
  for (const QByteArray &c : chunks) {
    const qsizetype h = c.indexOf("\r\n\r\n");
    const QByteArray head = c.left(h);
    // fromBase64 skips characters outside its alphabet by default, so line breaks inside the data
    // and before the next boundary do no harm.
    const QByteArray data = QByteArray::fromBase64(c.mid(h + 4));
    const auto match = name.match(QString::fromLatin1(head));
    if (match.hasMatch()) {
      m.Attachments.insert(match.captured(1), data);
      m.Names << match.captured(1);
    } else {
      m.Body = data;
    }
  }
  return m;
}

// Fixture for the support-request tests. It replaces the desktop opener with a recorder, keeps
// secrets in memory, and plants marker secrets that a report must not carry. Tests choose the
// current project with OpenProject and the dialog's answers with AnswerDialog.
class SupportTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    QDir().mkpath(TdmQelLoggingSingle::LogsFolder());
    FLogging = std::make_unique<TSingletonRef<TdmQelLoggingSingle>>();
    // CurrentProject is global, so the previous value is kept for TearDown and the test starts
    // with no project.
    FPreviousProject = CurrentProject;
    CurrentProject = nullptr;
    FOpener = DesktopOpener();
    // Records the file instead of opening it, so no mail program starts during the tests.
    // Returning true reports that the opening succeeded.
    DesktopOpener() = [this](const QUrl &Url) {
      FOpened << Url.toLocalFile();
      return true;
    };
    TIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString("Support", "Mailbox1", "support@example.org");
    ini.WriteString("Support", "Mailbox2", "second@example.org");
    // This marker sits in the ini file, which is itself attached to reports; the two below sit in
    // the secret store. The e-mail test searches for all three.
    ini.WriteString("SAP_2", "SchemePassword", "PA55-IN-INI");
    FSecrets.Write(SecretKeyIssueTrackerToken, "TRACKER-T0KEN");
    FSecrets.Write("AssessorPassword", "PA55-IN-STORE");
  }
  void TearDown() override {
    // The globals are restored before FProject is destroyed, so CurrentProject never points at a
    // deleted project. The logging reference goes before the base class finalizes the singletons
    // and gives up the home folder.
    DesktopOpener() = FOpener;
    CurrentProject = FPreviousProject;
    FProject.reset();
    SupportRequestDialogRunner() = nullptr;
    CrashReportOfferAnswer() = nullptr;
    FLogging.reset();
    TAppTestFolders::TearDown();
  }
  // A current project; saved under Name with Backups "%s.bak%d" files when Name is given.
  void OpenProject(const QString &Name, const QList<int> &Backups = {}) {
    // The fixture owns the project and CurrentProject merely points to it. Assigning FProject
    // destroys the project of an earlier call, so the pointer has to be set again straight
    // afterwards.
    FProject = std::make_unique<TUvalueAndSAPProject>();
    CurrentProject = FProject.get();
    if (Name.isEmpty())
      return;
    FProject->ProjectFileName = FDir.filePath(Name);
    FProject->ProjectDescription = "Terrace refurbishment";
    // The project's own bytes go to disk, so the named file really exists when a report looks for
    // it.
    WriteFile(FProject->ProjectFileName, FProject->ProjectFileBytes());
    for (int n : Backups)
      WriteFile(QStringLiteral("%1.bak%2").arg(FProject->ProjectFileName).arg(n), "old");
  }
  // Reduces paths to file names, because the temporary folder differs from run to run.
  static QStringList Names(const QStringList &Paths) {
    QStringList names;
    for (const QString &p : Paths)
      names << QFileInfo(p).fileName();
    return names;
  }
  // Fills and accepts the request dialog when it is shown; a null description keeps what the
  // dialog was given.
  void AnswerDialog(int SendType, const QString &Description = "It went wrong") {
    // Captures by value, since the dialog runs after AnswerDialog has returned and its parameters
    // are gone.
    SupportRequestDialogRunner() = [=](TfrmMantisSupportRequest &d) {
      if (!Description.isNull())
        d.SetDescription(Description);
      d.SetContactName("Ann Assessor");
      d.SetContactEmail("ann@example.org");
      // SendType is used directly as the position in the combo box. Returning true stands for
      // pressing OK.
      d.cbSendType->setCurrentIndex(SendType);
      return true;
    };
  }

  std::unique_ptr<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  TMemorySecretStore FSecrets;
  // Declared after FSecrets because it holds that store's address: it is built later and destroyed
  // earlier than the store.
  TScopedSecretStore FSecretScope{&FSecrets};
  TUvalueAndSAPProject *FPreviousProject = nullptr;
  std::unique_ptr<TUvalueAndSAPProject> FProject;
  std::function<bool(const QUrl &)> FOpener;
  QStringList FOpened;
};

// Checks what a TMantisSend gathers on construction, without sending anything: the project file
// with its backups, the data files that exist, and the summary text with an error line for one
// that does not.
TEST_F(SupportTest, AttachmentsFollowTheProjectAndTheDataFiles) {
  WriteFile(TQelFilenames::UserMatsFileName(), "mats");
  WriteFile(TQelFilenames::UserDefinedThermalBridgesFileName(), "bridges");
  const struct {
    const char *Name;
    QString ProjectFile;
    QList<int> Backups;
    QStringList Expected; // project attachments in order
  } cases[] = {
      {"no project", QString(), {}, {}},
      {"three backups, a gap before the fifth",
       "Site.QDP10",
       {1, 2, 3, 5},
       {"Site.QDP10", "Site.QDP10.bak1", "Site.QDP10.bak2", "Site.QDP10.bak3"}},
      {"never saved", QString(), {}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // "no project" and "never saved" both have an empty file name, so the case's name decides
    // between no current project and a project without a file.
    if (c.ProjectFile.isEmpty() && QLatin1String(c.Name) == QLatin1String("no project"))
      CurrentProject = nullptr;
    else
      OpenProject(c.ProjectFile, c.Backups);
    TMantisSend send;
    const QStringList names = Names(send.FAdditionalFiles);
    QStringList project;
    // The prefix keeps the project file and its backups and drops the ini and data files. Backup 5
    // exists on disk in the second case but is not expected, because the sequence breaks at the
    // absent 4.
    for (const QString &n : names)
      if (n.startsWith("Site.QDP10"))
        project << n;
    EXPECT_EQ(project, c.Expected);
    // A project that was never saved counts like no project here: neither may produce the "Current
    // Project" section.
    EXPECT_EQ(send.FQelData.contains("Current Project"), !c.Expected.isEmpty());
    if (!c.Expected.isEmpty()) {
      EXPECT_TRUE(send.FQelData.contains("Description - Terrace refurbishment"));
    }
    EXPECT_TRUE(names.contains("Lunet.ini"));
    EXPECT_TRUE(names.contains("BugReportHeader.txt"));
    EXPECT_TRUE(names.contains("USERMATS.TXT"));
    // The test writes no user categories file, so it must be absent from the attachments and named
    // in the summary as not found.
    EXPECT_FALSE(names.contains("USERCATS.TXT"));
    EXPECT_TRUE(send.FQelData.contains(
        QStringLiteral("ERROR - File %1 not found").arg(TQelFilenames::UserCatsFileName())));
    EXPECT_TRUE(send.FQelData.contains("QEL DATA"));
    EXPECT_TRUE(send.FQelData.contains("System Information"));
  }
}

// Follows one e-mail request through its whole life. The inner scope matters: the temporary files
// must exist while the sender lives and be gone once it is destroyed, whereas the e-mail file must
// outlast it.
TEST_F(SupportTest, TheEmailIsUnsentKeepsNoSecretAndTheTemporaryFilesGo) {
  QString temp;
  {
    TMantisSend send;
    send.SetExceptMsg("SAP10 Support Request");
    send.SetDetails({"The roof U-value looks wrong", "_______________________________"});
    temp = send.TempDir();
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // Masks the two read bits and compares with no permissions at all, so either bit being set
    // fails the check.
    EXPECT_EQ(QFileInfo(temp).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    send.Send(mstEmail);
    EXPECT_TRUE(QFile::exists(QDir(temp).filePath("QEL Data.txt")));
    EXPECT_TRUE(QFile::exists(QDir(temp).filePath("BugReportHeader.txt")));
  }
  EXPECT_FALSE(QFile::exists(QDir(temp).filePath("QEL Data.txt")));
  EXPECT_FALSE(QFile::exists(QDir(temp).filePath("BugReportHeader.txt")));
  EXPECT_FALSE(QFileInfo(temp).exists());
  const QString eml = TMantisSend::EmailFileName();
  ASSERT_TRUE(QFile::exists(eml));
  EXPECT_EQ(FOpened, QStringList{eml});
  EXPECT_EQ(QFileInfo(eml).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  const QByteArray raw = ReadFile(eml);
  const TMail mail = ParseMail(raw);
  // The line breaks on both sides make this match a complete header line. A mail program that
  // honours X-Unsent opens the message as a draft to be edited and sent.
  EXPECT_TRUE(mail.Headers.contains("\r\nX-Unsent:1\r\n"));
  EXPECT_TRUE(mail.Headers.contains("Subject: SAP10 Support Request\r\n"));
  EXPECT_TRUE(mail.Headers.contains("To: support@example.org, second@example.org"));
  EXPECT_TRUE(mail.Body.contains("The roof U-value looks wrong"));
  EXPECT_TRUE(mail.Names.contains("QEL Data.txt"));
  // The ini file must still be attached with its sections, so the secrets cannot be kept out
  // simply by dropping the file.
  EXPECT_TRUE(mail.Attachments.value("Lunet.ini").contains("[Support]"));
  for (const QByteArray &secret :
       {QByteArray("PA55-IN-INI"), QByteArray("PA55-IN-STORE"), QByteArray("TRACKER-T0KEN")}) {
    // The raw text alone would prove little, as Base64 hides a secret inside an attachment. The
    // decoded attachments are therefore searched as well.
    EXPECT_FALSE(raw.contains(secret));
    for (const QByteArray &a : mail.Attachments)
      EXPECT_FALSE(a.contains(secret)) << secret.constData();
  }
}

TEST_F(SupportTest, AnEmailWithoutAttachmentsStillCarriesTheHeaderAndBody) {
  const TMail mail =
      ParseMail(BuildUnsentEmail({"a@example.org"}, "Subject line", {"line one", "line two"}, {}));
  EXPECT_TRUE(mail.Headers.contains("X-Unsent:1"));
  EXPECT_TRUE(mail.Headers.contains("Subject: Subject line"));
  // Lines are joined with CR LF, with none after the last one.
  EXPECT_EQ(mail.Body, "line one\r\nline two");
  EXPECT_TRUE(mail.Attachments.isEmpty());
}

// The ini file names no tracker host here, so a direct send must raise EMantisSend with this exact
// text.
TEST_F(SupportTest, WithoutATrackerSendDirectRaises) {
  TMantisSend send;
  send.SetExceptMsg("SAP10 Support Request");
  try {
    send.Send(mstMantis);
    // FAIL records the failure and returns from the test; it throws nothing, so the handler below
    // cannot swallow it.
    FAIL() << "no exception";
  } catch (const EMantisSend &e) {
    EXPECT_STREQ(e.what(), "MadExcept not configured to use Mantis");
  }
  send.Send(7); // any other value does nothing
}

TEST_F(SupportTest, SendDirectPostsTheReportToTheTrackerAndARefusalIsNoSuccess) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "no TLS";
  server.TrustCertificate();
  TIniFile ini(TQelFilenames::IniFileName());
  ini.WriteString("Hosts", "IssueTracker", server.Host());
  ini.WriteString("Support", "TrackerProject", "QELD10");
  ini.WriteString("Support", "TrackerCategory", "Support");
  vuvtest::TCannedReply created;
  created.Status = 201;
  created.Body = R"({"issue":{"id":1}})";
  created.ContentType = "application/json";
  server.Enqueue(created);
  // The refusal copies the body and content type of the success and differs in status alone, so
  // the sender has to judge by the status code.
  vuvtest::TCannedReply refused = created;
  refused.Status = 403;
  server.Enqueue(refused);
  {
    TMantisSend send;
    send.SetExceptMsg("SAP10 Support Request");
    send.SetDetails({"Details here"});
    // Text added by hand must arrive as a file of its own, which the loop over the issue's files
    // decodes and compares.
    send.AddTextFileFromString("ReceivedFromCalcAPI.xml", "<reply/>");
    send.Send(mstMantis);
  }
  // Asserted rather than expected, because the next line reads the first request.
  ASSERT_EQ(server.Requests().size(), 1);
  const auto &r = server.Requests()[0];
  EXPECT_EQ(r.Path, "/api/rest/issues");
  // The token comes from the secret store and is sent bare, without a scheme word before it.
  EXPECT_EQ(r.Headers.value("authorization"), "TRACKER-T0KEN");
  const QJsonObject issue = QJsonDocument::fromJson(r.Body).object();
  EXPECT_EQ(issue["summary"].toString(), "SAP10 Support Request");
  EXPECT_EQ(issue["description"].toString(), "Details here");
  EXPECT_EQ(issue["project"].toObject()["name"].toString(), "QELD10");
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$")
                  .match(issue["version"].toObject()["name"].toString())
                  .hasMatch());
  QStringList files;
  for (const QJsonValue &f : issue["files"].toArray()) {
    files << f.toObject()["name"].toString();
    if (files.last() == "ReceivedFromCalcAPI.xml") {
      EXPECT_EQ(QByteArray::fromBase64(f.toObject()["content"].toString().toLatin1()), "<reply/>");
    }
  }
  EXPECT_TRUE(files.contains("ReceivedFromCalcAPI.xml"));
  EXPECT_TRUE(files.contains("QEL Data.txt"));
  EXPECT_FALSE(r.Body.contains("PA55-IN-INI"));

  // This send receives the queued 403 and must raise, even though the reply's body still describes
  // a created issue.
  TMantisSend again;
  EXPECT_THROW(again.Send(mstMantis), EMantisSend);
}

TEST_F(SupportTest, TheDialogEnablesOkOnlyWithAllThreeTextsAndRemembersTheContact) {
  {
    TfrmMantisSupportRequest d;
    EXPECT_EQ(d.windowTitle(), "Support Request");
    EXPECT_EQ(d.cbSendType->currentText(), "Send Via Email");
    EXPECT_FALSE(d.btnOk->isEnabled());
    // Texts of blanks or tabs count as empty. The valid row is repeated at the end to show that
    // the button comes back after having been disabled.
    const struct {
      const char *Description, *Name, *Email;
      bool Ok;
    } cases[] = {{"text", "Ann", "a@b", true},
                 {"   ", "Ann", "a@b", false},
                 {"text", "  ", "a@b", false},
                 {"text", "Ann", " \t", false},
                 {"text", "Ann", "a@b", true}};
    for (const auto &c : cases) {
      d.memDescription->setPlainText(c.Description);
      d.edtName->setText(c.Name);
      d.edtEmail->setText(c.Email);
      EXPECT_EQ(d.btnOk->isEnabled(), c.Ok) << c.Description << "|" << c.Name << "|" << c.Email;
    }
    EXPECT_EQ(d.GetSendType(), mstEmail);
    d.cbSendType->setCurrentIndex(1);
    EXPECT_EQ(d.GetSendType(), mstMantis);
    // The dialog's own entries stop at index 1, so a third is added to reach a selection that has
    // no send type.
    d.cbSendType->addItem("third");
    d.cbSendType->setCurrentIndex(2);
    try {
      d.GetSendType();
      FAIL() << "no exception";
    } catch (const std::exception &e) {
      EXPECT_STREQ(e.what(), "Invalid selection in TfrmMantisSupportRequest.GetSendType");
    }
  }
  // The first dialog was destroyed without being accepted, yet its contact must reappear, with the
  // values of the last row. The description must not.
  TfrmMantisSupportRequest next;
  next.show();
  EXPECT_TRUE(next.grab().save(vuvtest::ScreenshotDir() + "/support_request_dialog.png"));
  EXPECT_EQ(next.GetContactName(), "Ann");
  EXPECT_EQ(next.GetContactEmail(), "a@b");
  EXPECT_TRUE(next.GetDescription().isEmpty());
}

TEST_F(SupportTest, TheDialogSaysWhenTheProjectHasUnsavedChanges) {
  OpenProject("Site.QDP10");
  for (bool dirty : {false, true}) {
    FProject->SetDirty(dirty);
    TfrmMantisSupportRequest d;
    // isVisible is false for a child of a window that is not shown, so without this call the dirty
    // case would fail.
    d.show();
    EXPECT_EQ(d.lblProjectNotSaved->isVisible(), dirty);
  }
}

TEST_F(SupportTest, TheStartUpAndInternetWindowsSendTheirOwnFiles) {
  AnswerDialog(mstEmail);
  QString prefill;
  const auto runner = SupportRequestDialogRunner();
  // Wraps the prepared answer to read the pre-filled description before the answer overwrites it.
  // The runner was copied first because this assignment replaces it.
  SupportRequestDialogRunner() = [&](TfrmMantisSupportRequest &d) {
    prefill = d.GetDescription();
    return runner(d);
  };
  {
    TfrmSeriousError w({"Error writing to folder X", "Cannot write to ini file Y"});
    QTest::mouseClick(w.btnSendSupportRequest(), Qt::LeftButton);
  }
  EXPECT_TRUE(prefill.startsWith("Serious error on start\n\nError writing to folder X"));
  TMail mail = ParseMail(ReadFile(TMantisSend::EmailFileName()));
  EXPECT_TRUE(mail.Headers.contains("Subject: QELD10 Support Request"));
  // Each message ends with CR LF, including the last.
  EXPECT_EQ(mail.Attachments.value("SeriousErrors.txt"),
            "Error writing to folder X\r\nCannot write to ini file Y\r\n");

  // The internet-check window's request, once the program has registered it.
  RegisterSupportRequests([] { return nullptr; });
  // Asserted because the next line calls it.
  ASSERT_TRUE(bool(CheckInternetSeams().SendSupportRequest));
  CheckInternetSeams().SendSupportRequest(nullptr, {"Failed - Portal"});
  // Both requests write to the same e-mail file, so it is read again here; the different subject
  // shows that the second request replaced the first.
  mail = ParseMail(ReadFile(TMantisSend::EmailFileName()));
  EXPECT_TRUE(mail.Headers.contains("Subject: SAP10 Support Request - Internet Check"));
  EXPECT_EQ(mail.Attachments.value("CheckInternetMessages.txt"), "Failed - Portal\r\n");
  UnregisterSupportRequests();
  EXPECT_FALSE(bool(CheckInternetSeams().SendSupportRequest));
}

// Covers the crash report twice: first its support files alone, removed when their owner is
// destroyed, then the full path from a contained exception through the offer and the dialog to the
// e-mail and the event log.
TEST_F(SupportTest, ACrashWithANeverSavedProjectOffersItsCopyAndCleansUp) {
  OpenProject(QString());
  FProject->SetDirty(true);
  // These fields are global and stay set for both halves of the test; they are cleared after the
  // second so that later tests do not report them.
  CrashReportAdditionalFields() = {{"Test Item", "Test Value"}, {"Test Item1", "Test Value1"}};
  QString copy, summary;
  {
    TQelMantisSupportFile files;
    // A project without a file name is offered as NEW.QDP10. The order is asserted because the two
    // entries are read by index below.
    ASSERT_EQ(Names(files.FTempFileNames), QStringList({"QEL Data.txt", "NEW.QDP10"}));
    copy = files.FTempFileNames[1];
    summary = files.FTempFileNames[0];
    const QByteArray text = ReadFile(summary);
    EXPECT_TRUE(text.contains("Test Item - Test Value\r\n"));
    EXPECT_TRUE(text.contains("Test Item1 - Test Value1\r\n"));
    EXPECT_EQ(ReadFile(copy), FProject->ProjectFileBytes());
  }
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_FALSE(QFile::exists(summary));

  // The error message offers the report: the copy goes with it.
  RegisterCrashReportHook([] { return nullptr; });
  QStringList offered;
  CrashReportOfferAnswer() = [&](const QString &Message) {
    offered << Message;
    return true;
  };
  // The null description leaves the dialog's pre-filled text in place, which is how the
  // exception's message can reach the mail body checked below.
  AnswerDialog(mstEmail, QString());
  Contain("btnBoom", [] { throw std::runtime_error("Boom in a handler"); });
  UnregisterCrashReportHook();
  CrashReportAdditionalFields().clear();
  EXPECT_EQ(offered, QStringList{"Boom in a handler"});
  const TMail mail = ParseMail(ReadFile(TMantisSend::EmailFileName()));
  EXPECT_TRUE(mail.Names.contains("NEW.QDP10"));
  EXPECT_TRUE(mail.Attachments.value("QEL Data.txt").contains("Test Item - Test Value"));
  EXPECT_TRUE(mail.Body.contains("Boom in a handler"));
  // The log is complete once the singletons are gone, so the fixture's reference is released and
  // they are finalized before the titles are read. TearDown repeats both steps.
  FLogging.reset();
  FinalizeSingletons();
  EXPECT_TRUE(LogTitles().contains("Boom in a handler"));
  // A report's temporary folder must not survive it. ADD_FAILURE does not stop the test, so all
  // leftovers are listed.
  for (const QString &dir :
       QDir(PlatformFolder(TPlatformFolder::Temp)).entryList({"QEL *"}, QDir::Dirs))
    ADD_FAILURE() << "left behind: " << qPrintable(dir);
}

} // namespace

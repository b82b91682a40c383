// The internet-check window against a loopback server: a row per address with its state, the
// portal greeting's verdicts, and the support button after a failure.

#include "../support/ScopedSeam.h"
#include "AppTestFolders.h"
#include "LoopbackHttpsServer.h"
#include "uCheckForInternet.h"
#include "uContainment.h"
#include "uMainWindowSeams.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"
#include "ufrmCheckInternet.h"

#include <QApplication>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <stdexcept>

namespace {

using vuvtest::TCannedReply;

// Runs the internet-check window against a loopback server and checks its rows, messages, failure
// count and support button. The fixture writes host addresses to the ini file, which have to be in
// place before a check runs. One test mixes reachable, refused and unconfigured hosts, another
// makes every host reachable and varies only the portal greeting, and the last reaches the window
// through the offline prompt. A full check gives twelve rows: ten from these keys, one for a
// download path and one for the portal API.
const char *const AllHostKeys[] = {HostKey::MainSite,           HostKey::Portal,
                                   HostKey::DownloadSite,       HostKey::BoilerDatabaseSite,
                                   HostKey::PcdbSite,           HostKey::IssueTracker,
                                   HostKey::CalculationService, HostKey::SchemeLodgement,
                                   HostKey::EpcRegisterSearch,  HostKey::EpcRegisterIntegration};

// Supplies the loopback server and the helpers that set hosts and read the rows back, on top of
// the test folders of its base class.
class CheckInternetWindowTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    QDir().mkpath(TdmQelLoggingSingle::LogsFolder());
  }
  bool StartServer() {
    // A false result means the server could not start, and callers then skip their test instead of
    // failing it.
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    return true;
  }
  void SetHost(const char *Key, const QString &Host) {
    TIniFile(TQelFilenames::IniFileName()).WriteString("Hosts", Key, Host);
  }
  // A port on which nothing listens.
  static QString ClosedHost() {
    // Port 0 lets the system choose a free port. The number is read before close(), since a closed
    // server reports 0. Afterwards a connection to that address is refused at once, with no wait
    // for a timeout.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
  }
  static QStringList RowTexts(const TfrmCheckInternet &w) {
    QStringList texts;
    for (int i = 0; i < w.vsTree()->topLevelItemCount(); ++i)
      texts << w.vsTree()->topLevelItem(i)->text(0);
    return texts;
  }
  static TfrmCheckInternet::TRowState State(const TfrmCheckInternet &w, int Row) {
    return TfrmCheckInternet::RowState(w.vsTree()->topLevelItem(Row));
  }

  vuvtest::TLoopbackHttpsServer FServer;
};

TEST_F(CheckInternetWindowTest, ShowsARowPerAddressWithItsStateAndOffersSupportAfterAFailure) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available here";
  // The portal answers with an error status: reached all the same.
  TCannedReply main;
  main.Body = "<html/>";
  TCannedReply portal;
  portal.Status = 500;
  portal.Body = "oops";
  // Replies are handed out in the order queued, so the main site gets the 200 and the portal the
  // 500. This relies on the window checking its addresses in row order.
  FServer.Enqueue(main);
  FServer.Enqueue(portal);
  // One host is given bare and the next as a full URL with scheme and trailing slash. Both rows
  // must show the same base address, so either form is accepted.
  SetHost(HostKey::MainSite, FServer.Host());
  SetHost(HostKey::Portal, "https://" + FServer.Host() + "/");
  const QString closed = ClosedHost();
  SetHost(HostKey::DownloadSite, closed);

  TfrmCheckInternet w;
  EXPECT_EQ(w.windowTitle(), "Check Internet Access");
  EXPECT_TRUE(w.btnSendSupportRequest()->isHidden());
  // Becoming the active window runs the check.
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.vsTree()->topLevelItemCount() == 12; }, 20000));
  // Twelve rows alone do not prove that the check is over, so the test also waits for OK to be
  // enabled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.btnOK()->isEnabled(); }, 20000));

  const QString base = FServer.BaseUrl();
  const QStringList rows = RowTexts(w);
  EXPECT_EQ(rows[0], base + "/  (HTTP 200)");
  EXPECT_EQ(State(w, 0), TfrmCheckInternet::rsSuccess);
  EXPECT_EQ(rows[1], base + "/  (HTTP 500)");
  EXPECT_EQ(State(w, 1), TfrmCheckInternet::rsSuccess);
  EXPECT_TRUE(rows[2].startsWith("https://" + closed + "/  (ConnectionRefusedError: "))
      << rows[2].toStdString();
  EXPECT_EQ(State(w, 2), TfrmCheckInternet::rsException);
  EXPECT_EQ(rows[3], "Not configured: BoilerDatabaseSite");
  EXPECT_EQ(rows[4], "Not configured: PcdbSite (/sap/)");
  // Rows 3 to 9 are the seven keys left without a host. They count as failed, not as exceptions,
  // because no connection was tried.
  for (int i = 3; i < 10; ++i)
    EXPECT_EQ(State(w, i), TfrmCheckInternet::rsFailed) << i;
  // This row uses the DownloadSite host again with a longer path, so the closed port refuses it
  // just as it did row 2.
  EXPECT_TRUE(rows[10].startsWith("https://" + closed + "/downloads/UvalueDB_version.asp  ("));
  EXPECT_EQ(State(w, 10), TfrmCheckInternet::rsException);
  // No portal API in this build: its row is an exception row.
  EXPECT_EQ(rows[11], "Portal API Check");
  EXPECT_EQ(State(w, 11), TfrmCheckInternet::rsException);
  for (const QString &r : rows)
    EXPECT_LE(r.size(), 150);

  // Row 2, the seven unconfigured rows 3 to 9, row 10 and row 11 make 10. The HTTP 500 of row 1 is
  // not among them.
  EXPECT_EQ(w.FailCount(), 10);
  EXPECT_TRUE(w.ErrorsLogged());
  EXPECT_EQ(w.Messages().size(), 12);
  EXPECT_EQ(w.Messages()[0], "Success - " + base + "/ - HTTP 200");
  EXPECT_TRUE(w.Messages()[2].startsWith("Exception - https://" + closed + "/ - "));
  EXPECT_EQ(w.Messages()[3], "Failed - Not configured: BoilerDatabaseSite");
  // The portal row's message starts with "Except", while the address rows use "Exception". The two
  // prefixes are checked as they are, so a change to either breaks this test.
  EXPECT_EQ(w.Messages()[11], "Except - Portal API Check");

  // Just the main site and the portal reach this server: unconfigured rows send nothing, and the
  // refused ones went to the closed port.
  ASSERT_EQ(FServer.Requests().size(), 2);
  const auto &headers = FServer.Requests()[0].Headers;
  EXPECT_EQ(headers.value("user-agent"),
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) QEL-InternetCheck");
  EXPECT_EQ(headers.value("accept"),
            "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");

  EXPECT_TRUE(w.btnSendSupportRequest()->isVisible());
  // The support requests are not part of this build: shown, but not yet usable, and it says so.
  EXPECT_FALSE(w.btnSendSupportRequest()->isEnabled());
  EXPECT_EQ(w.btnSendSupportRequest()->toolTip(),
            QString::fromLatin1(SupportRequestNotAvailableHint));
  EXPECT_TRUE(w.btnOK()->isEnabled());
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/check_internet_failures.png"));
  QTest::mouseClick(w.btnOK(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(CheckInternetWindowTest, ThePortalGreetingMustBeTheJsonStringHello) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available here";
  FServer.SetResponder([](const vuvtest::TReceivedRequest &) {
    TCannedReply reply;
    reply.Body = "<html/>";
    return reply;
  });
  // With every host answering 200, rows 0 to 10 succeed in each case and only the greeting in row
  // 11 can change the outcome.
  for (const char *key : AllHostKeys)
    SetHost(key, FServer.Host());

  // The quoted "Hello" is valid JSON and passes. The bare word is not, so the row fails and shows
  // the text received. A throw gives an exception row, which leaves out the "no route" text.
  struct {
    const char *Name;
    std::function<QString()> Greeting;
    QString Row;
    TfrmCheckInternet::TRowState State;
    QString Line;
  } cases[] = {
      {"JSON string", [] { return QStringLiteral("\"Hello\""); }, "Portal API Check",
       TfrmCheckInternet::rsSuccess, "Success - Portal API Check"},
      {"bare word", [] { return QStringLiteral("hello"); }, "Portal API Check (hello)",
       TfrmCheckInternet::rsFailed, "Failed - Portal API Check (hello)"},
      {"call raises", []() -> QString { throw std::runtime_error("no route"); }, "Portal API Check",
       TfrmCheckInternet::rsException, "Except - Portal API Check"},
  };
  // One window serves all the cases, so each run must clear the rows, messages and count of the
  // run before. Otherwise the second case would find 24 rows instead of 12.
  TfrmCheckInternet w;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    TScopedSeam greeting(CheckInternetSeams().PortalGreeting, c.Greeting);
    // Declared before the seam whose lambda refers to it, so that it is still alive when the seam
    // is undone at the end of the round.
    QStringList sent;
    TScopedSeam support(CheckInternetSeams().SendSupportRequest,
                        [&](QWidget *, const QStringList &Messages) { sent = Messages; });
    // The server keeps its requests across the cases, so each round looks only at those added
    // after this count.
    const int before = int(FServer.Requests().size());
    const bool ok = c.State == TfrmCheckInternet::rsSuccess;
    EXPECT_EQ(w.RunCheck(), ok);
    ASSERT_EQ(w.vsTree()->topLevelItemCount(), 12);
    for (int i = 0; i < 11; ++i)
      EXPECT_EQ(State(w, i), TfrmCheckInternet::rsSuccess) << i;
    EXPECT_EQ(RowTexts(w)[11], c.Row);
    EXPECT_EQ(State(w, 11), c.State);
    EXPECT_EQ(w.Messages().last(), c.Line);
    EXPECT_EQ(w.FailCount(), ok ? 0 : 1);
    EXPECT_FALSE(w.ErrorsLogged());
    // The window is not shown in this test, so isVisible() would be false either way. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_EQ(w.btnSendSupportRequest()->isHidden(), ok);

    QList<QByteArray> paths;
    for (int i = before; i < FServer.Requests().size(); ++i)
      paths << FServer.Requests()[i].Path;
    // Ten keys give eleven requests, because the download host is asked twice: once for its root
    // and once, last of all, for the version page. The fifth path is "/sap/", which belongs to
    // PcdbSite.
    EXPECT_EQ(paths, (QList<QByteArray>{"/", "/", "/", "/", "/sap/", "/", "/", "/", "/", "/",
                                        "/downloads/UvalueDB_version.asp"}));
    if (!ok) {
      // With a support handler set, the button is usable and has no hint, and a click passes on
      // exactly the messages the window lists.
      ASSERT_TRUE(w.btnSendSupportRequest()->isEnabled());
      EXPECT_TRUE(w.btnSendSupportRequest()->toolTip().isEmpty());
      w.btnSendSupportRequest()->click();
      EXPECT_EQ(sent, w.Messages());
    }
  }
}

TEST_F(CheckInternetWindowTest, TheOfflinePromptOpensTheWindow) {
  // The registration below changes program-wide hooks, so both are copied first and put back
  // before the expectations are checked.
  const auto kept = ShowCheckInternetWindowHook();
  const TQelSingle::TSubsystemHooks keptHooks = TQelSingle::SubsystemHooks();
  RegisterCheckInternetWindow();
  ResetAskToRunInternetCheck();
  FPrompts.QueueAnswer(pbYes);
  bool opened = false;
  // The window is modal: close it once it has run its check.
  QTimer closer;
  // AskToRunInternetCheck() blocks while the window is open, so this timer does its work inside
  // the window's event loop. Every 50 ms it looks for the window and clicks OK only once the
  // button is enabled and all 12 rows are there.
  ConnectContained(&closer, &QTimer::timeout, &closer, [&] {
    if (auto *w = qobject_cast<TfrmCheckInternet *>(QApplication::activeModalWidget())) {
      if (w->btnOK()->isEnabled() && w->vsTree()->topLevelItemCount() == 12) {
        opened = true;
        w->btnOK()->click();
      }
    }
  });
  closer.start(50);
  AskToRunInternetCheck();
  closer.stop();
  ShowCheckInternetWindowHook() = kept;
  TQelSingle::SetSubsystemHooks(keptHooks);
  EXPECT_TRUE(opened);
  // One entry means that the offline question was the only prompt, and that the check itself
  // raised no further one.
  EXPECT_EQ(FPrompts.Entries().size(), 1);
}

} // namespace

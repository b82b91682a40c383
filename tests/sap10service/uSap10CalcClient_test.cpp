// The remote calculation client against the loopback HTTPS server: which endpoint a dwelling's
// version and the development switch choose, what every request carries, and that every
// calculation that has started ends with a finished or failed message, whatever the server does.

#include "CalcReplies.h"
#include "SAP_10_Data.h"
#include "ServiceTestEnvironment.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uQEL_SAP10.h"
#include "uSap10CalcClient.h"
#include "uSap10ServiceRegistration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A distinctive text, so that finding it in a log event or a file can only mean the key leaked
// there.
const QString ApiKey = QStringLiteral("Ab18Xo00Ou87Kl31Xc11Qt22Ti22Xw13Bb06Cn74");
// Welsh letters, so a wrong encoding shows.
const QString WelshXml = QString::fromUtf8("<SAP-Report><Address>T\xC5\xB4 \xC5\xB7</Address>"
                                           "</SAP-Report>");

// A copy of one broadcast's fields. Messages are kept in order of arrival, so a test can check the
// sequence after the call has returned.
struct TSeen {
  TCalcMessageStatus Status;
  int Code;
  QString Results;
  QString Sent;
  QString Exception;
  TCalcMessageErrorCode ErrorCode;
};

// Makes its own dwelling the current one and records each TCalculateMessage while a test runs. The
// endpoint is worked out from the current dwelling, so SetVersion steers the calls only while
// FDwelling is current.
class CalcClientTest : public TServiceTestEnvironment {
protected:
  void SetUp() override {
    TServiceTestEnvironment::SetUp();
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(&FDwelling);
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TCalculateMessage>(
        [this](const TCalculateMessage &m) {
          FSeen.push_back({m.CalcMessageStatus(), m.ApiResponseCode(), m.CalcResults(),
                           m.SentToCalc(), m.ExceptionMsg(), m.CalcMessageErrorCode()});
        });
  }
  // The listener captures this and the SAP 10 object holds a pointer to FDwelling, so both ties
  // are cut before the base class tears down and the fixture's members are destroyed.
  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TCalculateMessage>(FListener);
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    TServiceTestEnvironment::TearDown();
  }
  // Both families on the loopback server, the key stored.
  bool UseServer() {
    // False means the server could not be started; the tests then skip instead of failing.
    if (!StartServer())
      return false;
    SetService(ServiceKeySap102CalcHost, FServer.Host());
    SetService(ServiceKeySap103CalcHost, FServer.Host());
    FSecrets.Write(QLatin1String(SecretKeySap10CalcApiKey), ApiKey);
    return true;
  }
  void SetVersion(TSAP10_Version Version) { FDwelling.SAP_10_Data()->SAP10_Version = Version; }
  // A failed ASSERT here leaves this helper only, not the test that called it. It guards FSeen[0];
  // a started message must carry nothing but its status.
  void ExpectStartedFirst() const {
    ASSERT_FALSE(FSeen.empty());
    EXPECT_EQ(FSeen[0].Status, cmsCalcStarted);
    EXPECT_EQ(FSeen[0].Code, 0);
    EXPECT_TRUE(FSeen[0].Results.isEmpty() && FSeen[0].Sent.isEmpty() &&
                FSeen[0].Exception.isEmpty());
  }

  TSAP_10_Dwelling FDwelling;
  int FListener = 0;
  std::vector<TSeen> FSeen;
};

} // namespace

TEST_F(CalcClientTest, EndpointsFollowTheCurrentDwellingsVersionAndTheDevelopmentSwitch) {
  // The hosts are given both bare and with scheme, port and trailing slash. The expected addresses
  // show https added to the bare ones and no doubled slash after the port.
  SetService(ServiceKeySap102CalcHost, "calc102.example");
  SetService(ServiceKeySap103CalcHost, "https://calc103.example:8443/");
  SetService(ServiceKeySap102ComplianceReportHost, "pdf102.example");
  SetService(ServiceKeySap103ComplianceReportHost, "pdf103.example");
  struct TCase {
    bool Dev;
    TSAP10_Version Version;
    // The builders take no arguments: they read the settings, the switch and the current dwelling
    // when called, so the loop must set these up before it calls one.
    QString (*Builder)();
    const char *Expected;
  };
  // The families differ in path shape: sap10 or sap10dev for 10.2, 103/live or 103/dev for 10.3.
  // The builders with a version in their name are tried with the other version current, to show
  // that they ignore it.
  const TCase cases[] = {
      {false, SAP_10_2, GetCalculateRatingsEndpoint,
       "https://calc102.example/sap10/v2/sap-calculateratings"},
      {true, SAP_10_3, GetCalculateRatingsEndpoint,
       "https://calc103.example:8443/103/dev/v2/sap-calculateratings"},
      {false, SAP_10_3, GetComplianceReportEndpoint,
       "https://calc103.example:8443/103/live/v2/sap-compliancereport-lig-in-lig-out"},
      {true, SAP_10_2, GetFullSAPWorksheetEndpoint,
       "https://calc102.example/sap10dev/v2/sap-fullsapworksheet-lig-in-json-out"},
      // The Scottish compliance worksheets stay on the SAP 10.2 family.
      {true, SAP_10_3, GetScotlandComplianceWorksheetEndpoint,
       "https://calc102.example/sap10dev/v2/sap-scotland-complianceworksheet-json"},
      {false, SAP_10_3, GetScotlandComplianceWorksheetEndpoint,
       "https://calc102.example/sap10/v2/sap-scotland-complianceworksheet-json"},
      {true, SAP_10_3, GetKCEBaseURL_SAP10_2, "https://calc102.example/sap10dev/v2"},
      {false, SAP_10_2, GetKCEBaseURL_SAP10_3, "https://calc103.example:8443/103/live/v2"},
      // The PDF services have no development variant.
      {true, SAP_10_3, GetComplianceReportServiceURL_SAP10_2,
       "https://pdf102.example/compliance-report"},
      {true, SAP_10_2, GetComplianceReportServiceURL_SAP10_3,
       "https://pdf103.example/compliance-report"},
  };
  for (const TCase &c : cases) {
    (*FQel)->SetUseDevCalcEndpoint(c.Dev);
    SetVersion(c.Version);
    EXPECT_EQ(c.Builder(), QString::fromLatin1(c.Expected)) << c.Expected;
  }

  // No SAP 10 dwelling current: the SAP 10.2 family.
  (*FQel)->SetUseDevCalcEndpoint(false);
  // The fixture's dwelling is set to 10.3 just before it stops being current, so a 10.2 address
  // proves that its version is no longer read.
  SetVersion(SAP_10_3);
  (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
  EXPECT_EQ(GetCalculateRatingsEndpoint(), "https://calc102.example/sap10/v2/sap-calculateratings");
}

// A host that cannot be used gives an empty endpoint rather than an exception. Usable ones are
// tidied: outer spaces and trailing slashes go, and the scheme comes out in lower case.
TEST_F(CalcClientTest, HostSettingsThatCannotBeUsedGiveNoEndpoint) {
  const struct {
    const char *Value;
    const char *Expected;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"http://calc.example", ""}, // never plain HTTP
      {"ftp://calc.example", ""},
      {"https://", ""},
      {"https://user:pw@calc.example", ""},
      {"calc.example/?q=1", ""},
      {"HTTPS://calc.example//", "https://calc.example/sap10/v2/sap-calculateratings"},
      {" calc.example:444 ", "https://calc.example:444/sap10/v2/sap-calculateratings"},
  };
  for (const auto &c : cases) {
    SetService(ServiceKeySap102CalcHost, QString::fromLatin1(c.Value));
    EXPECT_EQ(GetCalculateRatingsEndpoint(), QString::fromLatin1(c.Expected)) << c.Value;
  }
}

TEST_F(CalcClientTest, RatingsOfA103DwellingGoToThe103DevelopmentEndpointAsUtf8WithTheKey) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  (*FQel)->SetUseDevCalcEndpoint(true);
  SetVersion(SAP_10_3);
  const QString reply = calcreplies::RatingsReply();
  // The reply is queued before the call, because CallCalculationApi returns only once the
  // calculation has ended.
  FServer.Enqueue(Reply(200, reply.toUtf8()));

  // A leading byte-order mark in the text is not sent.
  CallCalculationApi(QChar(0xFEFF) + WelshXml, 1);

  // ASSERT rather than EXPECT, since the next line would index an empty list if nothing had
  // arrived.
  ASSERT_EQ(FServer.Requests().size(), 1);
  const vuvtest::TReceivedRequest &request = FServer.Requests()[0];
  EXPECT_EQ(request.Method, "POST");
  // Mode 1 selects the ratings calculation; the 103 and dev parts come from the version and the
  // switch set above.
  EXPECT_EQ(request.Path, "/103/dev/v2/sap-calculateratings");
  EXPECT_EQ(request.Headers.value("accept"), "application/xml");
  EXPECT_EQ(request.Headers.value("content-type"), "application/xml");
  EXPECT_EQ(request.Headers.value("x-api-key"), ApiKey.toUtf8());
  EXPECT_EQ(request.Body, WelshXml.toUtf8());
  // The two letters as raw UTF-8 bytes. Comparing with toUtf8 alone would not show that the
  // expected bytes themselves are right.
  EXPECT_TRUE(request.Body.contains("\xC5\xB4 \xC5\xB7"));
  // EF BB BF is U+FEFF in UTF-8, the mark that was put in front of the text.
  EXPECT_FALSE(request.Body.startsWith("\xEF\xBB\xBF"));

  ASSERT_EQ(FSeen.size(), 2u);
  ExpectStartedFirst();
  EXPECT_EQ(FSeen[1].Status, cmsFinishedOK);
  EXPECT_EQ(FSeen[1].Code, 200);
  EXPECT_EQ(FSeen[1].Results, reply);
  // The message reports the text as the caller passed it, mark included; the mark is dropped only
  // from the bytes on the wire.
  EXPECT_EQ(FSeen[1].Sent, QChar(0xFEFF) + WelshXml);
  EXPECT_TRUE(FSeen[1].Exception.isEmpty());

  // Any other mode asks for the compliance report, on the live 10.2 family here.
  (*FQel)->SetUseDevCalcEndpoint(false);
  SetVersion(SAP_10_2);
  FServer.Enqueue(Reply(200, "<ok/>"));
  CallCalculationApi(WelshXml, 0);
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[1].Path, "/sap10/v2/sap-compliancereport-lig-in-lig-out");
}

TEST_F(CalcClientTest, EveryServerAnswerEndsTheCalculationWithOneFinishedOrFailedMessage) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  const QByteArray plantSize =
      "<Errors><Error><ErrorCode>ERROR_PLANT_SIZE_RATIO</ErrorCode></Error></Errors>";
  // Only status 200 finishes OK. For the error statuses the reply becomes the exception text,
  // shortened to the title when it is an HTML page, while another success status such as 201 fails
  // with its reply kept as results.
  const struct {
    const char *Description;
    int Status;
    QByteArray Body;
    QByteArray ContentType;
    TCalcMessageStatus Expected;
    QString Results;
    QString Exception;
    TCalcMessageErrorCode ErrorCode;
  } cases[] = {
      {"200 is the result", 200, "<SAP-Report/>", "application/xml", cmsFinishedOK, "<SAP-Report/>",
       "", msecNone},
      {"404 carries the error body as the exception text", 404, "<Error>no such</Error>",
       "application/xml", cmsFinishedFailed, "", "<Error>no such</Error>", msecNone},
      {"201 is a failure with the reply as results", 201, "<Created/>", "application/xml",
       cmsFinishedFailed, "<Created/>", "", msecNone},
      {"the plant-size error is recognised", 400, plantSize, "application/xml", cmsFinishedFailed,
       "", QString::fromLatin1(plantSize), msecERROR_PLANT_SIZE_RATIO},
      {"an error page becomes its title", 502,
       "<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad Gateway</h1>"
       "<hr><center>nginx</center></body></html>",
       "text/html", cmsFinishedFailed, "", "502 Bad Gateway", msecNone},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Description);
    // The fixture's list grows over the whole test; without clearing it, the count of two and the
    // indexes below would be wrong from the second case on.
    FSeen.clear();
    FServer.Enqueue(Reply(c.Status, c.Body, c.ContentType));
    CallCalculationApi(WelshXml, 0);
    ASSERT_EQ(FSeen.size(), 2u);
    ExpectStartedFirst();
    EXPECT_EQ(FSeen[1].Status, c.Expected);
    EXPECT_EQ(FSeen[1].Code, c.Status);
    EXPECT_EQ(FSeen[1].Results, c.Results);
    EXPECT_EQ(FSeen[1].Exception, c.Exception);
    EXPECT_EQ(FSeen[1].Sent, WelshXml);
    EXPECT_EQ(FSeen[1].ErrorCode, c.ErrorCode);
  }
}

TEST_F(CalcClientTest, OfflineNothingIsSentOrBroadcast) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // With the connection reported as down, both forms return quietly: no exception, no started
  // message and, for the waiting form, an empty reply.
  FOnline = false;
  CallCalculationApi(WelshXml, 0);
  EXPECT_TRUE(CallCalculationApiAndWait(WelshXml, 1).isEmpty());
  EXPECT_TRUE(FSeen.empty());
  EXPECT_TRUE(FServer.Requests().isEmpty());
  EXPECT_EQ(FAskedToCheck, 0) << "the calculation forms do not offer the check";
}

TEST_F(CalcClientTest, WithoutKeyOrHostNothingIsSentOrBroadcast) {
  // StartServer instead of UseServer, which would store both hosts and the key. Here each case
  // takes away exactly one of the two.
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available here";
  const struct {
    const char *Description;
    bool Host;
    bool Key;
    const char *Named;
  } cases[] = {
      {"no API key", true, false, "Sap10CalcApiKey"},
      {"no host", false, true, "Sap102CalcHost"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Description);
    SetService(ServiceKeySap102CalcHost, c.Host ? FServer.Host() : QString());
    if (c.Key)
      FSecrets.Write(QLatin1String(SecretKeySap10CalcApiKey), ApiKey);
    else
      FSecrets.Delete(QLatin1String(SecretKeySap10CalcApiKey));
    try {
      CallCalculationApi(WelshXml, 0);
      ADD_FAILURE() << "no error raised";
    } catch (const EServiceCallError &e) {
      // The error has to name the missing setting, so the user can tell a missing key from a
      // missing host.
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.Named))) << e.what();
    }
    EXPECT_THROW(CallCalculationApiAndWait(WelshXml, 1), EServiceCallError);
    QString json = "before";
    EXPECT_THROW(RequestWorksheetJson(WelshXml, false, json), EServiceCallError);
    // The output argument is written only after a good reply, so a raised error leaves the
    // caller's text as it was.
    EXPECT_EQ(json, "before");
    // The settings are checked before the started message goes out. Otherwise a listener would see
    // a calculation start that never ends.
    EXPECT_TRUE(FSeen.empty());
    EXPECT_TRUE(FServer.Requests().isEmpty());
  }
}

TEST_F(CalcClientTest, AServerThatNeverAnswersFailsTheCalculationAfterTheReadTimeOut) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  SetService(ServiceKeyReadTimeoutSeconds, "1");
  FServer.Enqueue(Kind(vuvtest::TCannedReply::NeverAnswer));
  QElapsedTimer clock;
  clock.start();
  // The failure reaches the caller twice: as this exception and as the failed message checked
  // below.
  EXPECT_THROW(CallCalculationApi(WelshXml, 0), EServiceCallError);
  // The lower bound shows that the call really waited, with some slack for timer accuracy. The
  // upper one shows that the one-second setting ended it and not a longer default.
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 8000);
  ASSERT_EQ(FSeen.size(), 2u);
  ExpectStartedFirst();
  EXPECT_EQ(FSeen[1].Status, cmsFinishedFailed);
  // No status line ever arrived, so the code stays 0.
  EXPECT_EQ(FSeen[1].Code, 0);
  EXPECT_TRUE(FSeen[1].Exception.contains("did not answer within 1 seconds"))
      << FSeen[1].Exception.toStdString();
}

TEST_F(CalcClientTest, ADroppedConnectionFailsTheCalculation) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  DropEveryConnection();
  EXPECT_THROW(CallCalculationApi(WelshXml, 0), EServiceCallNoReply);
  ASSERT_EQ(FSeen.size(), 2u);
  ExpectStartedFirst();
  EXPECT_EQ(FSeen[1].Status, cmsFinishedFailed);
  EXPECT_EQ(FSeen[1].Exception,
            "The connection to the SAP 10 calculation service closed after the request was "
            "sent, before any reply came; the request was not sent again.");
  EXPECT_EQ(FSeen[1].Sent, WelshXml);
  // One calculation a user action, with the key once: nothing is sent again behind the user.
  QElapsedTimer settle;
  // Events are processed for 300 ms so that a repeat queued behind the call would have time to
  // reach the server and be counted.
  settle.start();
  while (settle.elapsed() < 300)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(FServer.Requests().size(), 1);
}

TEST_F(CalcClientTest, AnUntrustedServerIsRefused) {
  // The server is started directly, without the fixture's StartServer, so the client has not been
  // told to accept its certificate.
  if (!FServer.Start())
    GTEST_SKIP() << "TLS is not available here";
  SetService(ServiceKeySap102CalcHost, FServer.Host());
  FSecrets.Write(QLatin1String(SecretKeySap10CalcApiKey), ApiKey);
  // Certificate not trusted: verification must stop the call before the key is sent.
  EXPECT_THROW(CallCalculationApi(WelshXml, 0), EServiceCallError);
  EXPECT_TRUE(FServer.Requests().isEmpty());
  // The started message goes out before the connection is tried, so a refused certificate must
  // still be followed by a failed one.
  ASSERT_EQ(FSeen.size(), 2u);
  EXPECT_EQ(FSeen[1].Status, cmsFinishedFailed);
}

TEST_F(CalcClientTest, WaitingFormReturnsTheReplyOrLogsTheErrorWithoutTheKey) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Reply(200, "<SAP-Report>ok</SAP-Report>"));
  EXPECT_EQ(CallCalculationApiAndWait(WelshXml, 1), "<SAP-Report>ok</SAP-Report>");
  EXPECT_EQ(FServer.Requests()[0].Path, "/sap10/v2/sap-calculateratings");
  // This form hands its result straight to the caller, so a broadcast would make listeners treat
  // it as the dwelling's own calculation.
  EXPECT_TRUE(FSeen.empty()) << "the waiting form broadcasts nothing";
  EXPECT_TRUE(FLogged.empty());

  FServer.Enqueue(Reply(500, "<Error>engine down</Error>"));
  // A value from before the call shows that an error status empties the reply, unlike
  // RequestWorksheetJson, which keeps the old text.
  QString reply = "stale";
  CallCalculationApiAndWait(WelshXml, 1, reply);
  EXPECT_TRUE(reply.isEmpty());
  // An error status is logged as three events in a fixed order: the failure with its status, then
  // the address, then the XML that was sent.
  ASSERT_EQ(FLogged.size(), 3u);
  EXPECT_TRUE(FLogged[0].Title().contains("500")) << FLogged[0].Title().toStdString();
  EXPECT_EQ(FLogged[0].QEL_EventLogType(), eltException);
  EXPECT_EQ(FLogged[1].Title(), "URL");
  EXPECT_EQ(FLogged[1].Detail(), FServer.BaseUrl() + "/sap10/v2/sap-calculateratings");
  EXPECT_EQ(FLogged[1].QEL_EventLogType(), eltInformation);
  EXPECT_EQ(FLogged[2].Title(), "XML");
  EXPECT_EQ(FLogged[2].Detail(), WelshXml);
  EXPECT_EQ(FLogged[2].QEL_EventLogType(), eltInformation);

  // A failure without an answer is logged too, then raised.
  DropEveryConnection();
  EXPECT_THROW(CallCalculationApiAndWait(WelshXml, 1), EServiceCallError);
  // The three events of the 500 reply are still in the list, so a fourth proves that the dropped
  // connection was logged as well.
  EXPECT_GE(FLogged.size(), 4u);
  for (const TLogEvent &e : FLogged) {
    EXPECT_FALSE(e.Title().contains(ApiKey));
    EXPECT_FALSE(e.Detail().contains(ApiKey));
  }
  // The log events are checked in memory above; this looks for the key's bytes on disk too.
  EXPECT_TRUE(FilesHolding(ApiKey.toUtf8()).isEmpty()) << "the key reached a file";
}

TEST_F(CalcClientTest, WorksheetJsonOfAScottish103DwellingComesFromThe102Family) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  (*FQel)->SetUseDevCalcEndpoint(true);
  SetVersion(SAP_10_3);
  FServer.Enqueue(Reply(200, "{\"sheets\":[]}", "application/json"));
  QString json;
  // The second argument asks for the Scottish worksheet. That goes to the 10.2 family although the
  // dwelling is 10.3, while the call with false below follows the dwelling.
  RequestWorksheetJson(WelshXml, true, json);
  EXPECT_EQ(json, "{\"sheets\":[]}");
  FServer.Enqueue(Reply(200, "{}", "application/json"));
  RequestWorksheetJson(WelshXml, false, json);
  ASSERT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FServer.Requests()[0].Path, "/sap10dev/v2/sap-scotland-complianceworksheet-json");
  EXPECT_EQ(FServer.Requests()[1].Path, "/103/dev/v2/sap-fullsapworksheet-lig-in-json-out");

  // An error status leaves the reply as it was.
  FServer.Enqueue(Reply(503, "<Error>busy</Error>"));
  json = "previous";
  RequestWorksheetJson(WelshXml, false, json);
  EXPECT_EQ(json, "previous");

  // Offline the internet check is offered and nothing is sent.
  FOnline = false;
  RequestWorksheetJson(WelshXml, false, json);
  EXPECT_EQ(json, "previous");
  // Unlike the calculation forms, which stay silent when offline, this one offers the internet
  // check.
  EXPECT_EQ(FAskedToCheck, 1);
  // Two good replies and the 503 make three; the offline call must add none.
  EXPECT_EQ(FServer.Requests().size(), 3);
}

TEST_F(CalcClientTest, WorksheetCallOnAWorkerThreadBroadcastsOnTheGuiThread) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  struct TWorksheetSeen {
    int Code;
    QString Exception;
    QString Json;
    bool OnGuiThread;
  };
  // Empty until a message comes, so a missing broadcast is told apart from one with empty fields.
  std::optional<TWorksheetSeen> seen;
  QEventLoop loop;
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TWorksheetApiMessage>(
      [&](const TWorksheetApiMessage &m) {
        seen = TWorksheetSeen{m.ApiResponseCode(), m.ExceptionMsg(), m.JsonApiResults(),
                              QThread::currentThread() == qApp->thread()};
        loop.quit();
      });
  // Runs one call on a fresh thread while this thread runs an event loop, which delivery on the
  // GUI thread needs. Even if the worker is quick, the handler cannot run before exec, so its quit
  // is not lost.
  const auto runOnWorker = [&] {
    seen.reset();
    std::unique_ptr<QThread> worker(QThread::create([] { CallWorksheetApi(WelshXml, false); }));
    QTimer guard;
    // If no message comes, the loop ends after 15 seconds with seen still empty, and the test
    // fails instead of hanging.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(15000);
    worker->start();
    loop.exec();
    // The worker must have finished before unique_ptr deletes it: destroying a QThread that is
    // still running aborts the program.
    worker->wait();
  };

  FServer.Enqueue(Reply(200, "{\"worksheet\":1}", "application/json"));
  runOnWorker();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->Code, 200);
  EXPECT_EQ(seen->Json, "{\"worksheet\":1}");
  EXPECT_TRUE(seen->Exception.isEmpty());
  EXPECT_TRUE(seen->OnGuiThread);

  FServer.Enqueue(Reply(500, "<Error>no sheets</Error>"));
  runOnWorker();
  ASSERT_TRUE(seen.has_value());
  // The worksheet message gives -1 for a failure and not the HTTP status, so the 500 shows only
  // through the exception text.
  EXPECT_EQ(seen->Code, -1);
  EXPECT_EQ(seen->Exception, "<Error>no sheets</Error>");
  EXPECT_TRUE(seen->Json.isEmpty());

  // No answer at all: still one message, never an exception on the worker.
  DropEveryConnection();
  runOnWorker();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->Code, -1);
  EXPECT_FALSE(seen->Exception.isEmpty());
  TMessageManager::DefaultManager().Unsubscribe<TWorksheetApiMessage>(id);
}

namespace {

// Sets up a streamed reply of about Bytes in size, wrapped in one XML element. Announce decides
// whether the length is stated up front, so a client cannot count on a header to refuse it. A drip
// size above zero spaces the pieces 200 ms apart.
vuvtest::TCannedReply Streamed(qint64 Bytes, bool Announce, int DripBytes = 0) {
  vuvtest::TCannedReply r;
  r.Kind = vuvtest::TCannedReply::Stream;
  r.Body = "<SAP-Report>";
  r.StreamFill = "<Filler>0123456789</Filler>";
  r.StreamEnd = "</SAP-Report>";
  r.StreamBytes = Bytes;
  r.AnnounceLength = Announce;
  r.DripBytes = DripBytes;
  r.DripIntervalMs = DripBytes > 0 ? 200 : 0;
  return r;
}

// A wait window that records what it was told and cancels after CancelAfterMs (never when
// negative).
struct TFakeWaits {
  // Kept outside the window, because the client destroys each window with its call and the test
  // reads the record afterwards. Open is the number of windows built minus those destroyed, so it
  // must be 0 between calls.
  int CancelAfterMs = -1;
  QStringList Services;
  qint64 LastReceived = -1;
  int Open = 0;
};

class TFakeWait : public TServiceCallWait {
public:
  TFakeWait(TFakeWaits &Waits, std::atomic<bool> &Cancel) : FWaits(Waits) {
    ++FWaits.Open;
    // FContext ties the timer to the window: if the call ends first, the window takes the pending
    // shot with it, and the lambda never touches a Cancel flag that is gone.
    if (Waits.CancelAfterMs >= 0)
      QTimer::singleShot(Waits.CancelAfterMs, &FContext, [&Cancel] { Cancel.store(true); });
  }
  ~TFakeWait() override { --FWaits.Open; }
  void Progress(qint64 Received, qint64) override { FWaits.LastReceived = Received; }

private:
  TFakeWaits &FWaits;
  QObject FContext;
};

} // namespace

TEST_F(CalcClientTest, HostileServersFailEveryCallInsideTheDeadline) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  constexpr qint64 gigabyte = 1024LL * 1024 * 1024;
  vuvtest::TCannedReply redirect = Reply(307, "");
  // The same server under another name: another host, which would give a result.
  redirect.Headers = {
      {"Location", "https://localhost:" + QByteArray::number(FServer.Port()) + "/result"}};
  // Each case sets its own limits so that the intended one trips first. The drip would need 1 MB /
  // 2 KB = 512 pieces, over 100 seconds in all, so only the 3-second deadline can stop it.
  const struct {
    const char *Description;
    vuvtest::TCannedReply Reply;
    const char *ReadTimeoutSeconds;
    const char *DeadlineSeconds;
    const char *Failure;
  } cases[] = {
      {"a gigabyte announced", Streamed(gigabyte, true), "10", "20", "too large"},
      {"a gigabyte unannounced", Streamed(gigabyte, false), "10", "20", "too large"},
      // 2 KB every 0.2 s keeps a 2 s read time-out from passing: the deadline ends the call.
      {"a slow drip", Streamed(1024 * 1024, false, 2048), "2", "3",
       "did not send its whole reply within 3 seconds"},
      {"a redirect to another host", redirect, "2", "3",
       "redirected the request to https://localhost"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Description);
    SetService(ServiceKeyReadTimeoutSeconds, c.ReadTimeoutSeconds);
    SetService(ServiceKeyDeadlineSeconds, c.DeadlineSeconds);
    // Answers by the host asked for: a client that followed the redirect would arrive as localhost
    // and get a good result, so the call would succeed and the test would fail.
    FServer.SetResponder([&](const vuvtest::TReceivedRequest &r) {
      if (r.Headers.value("host").startsWith("localhost"))
        return Reply(200, calcreplies::ComplianceReply().toUtf8());
      return c.Reply;
    });
    const auto requestsBefore = FServer.Requests().size();
    // Runs one form of the call and checks its error text, its duration and the bytes streamed.
    // Both forms go through the same checks because each must be bounded by itself.
    const auto expectFailure = [&](const std::function<void()> &Call, const char *Form) {
      SCOPED_TRACE(Form);
      // The server's byte count runs on across calls, so only the difference belongs to this one.
      const qint64 streamedBefore = FServer.StreamedBytes();
      QElapsedTimer clock;
      clock.start();
      try {
        Call();
        ADD_FAILURE() << "no error raised";
      } catch (const EServiceCallError &e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String(c.Failure))) << e.what();
      }
      // Inside the deadline, with room for a loaded machine on the short ones; the bytes
      // below show that an oversized reply was refused as it streamed.
      EXPECT_LT(clock.elapsed(),
                std::max<qint64>(8000, QByteArray(c.DeadlineSeconds).toInt() * 1000));
      // Refused as it streamed: nowhere near the gigabyte. The server counts what it handed to
      // the loopback, whose buffers grow to tens of megabytes the client never reads.
      EXPECT_LT(FServer.StreamedBytes() - streamedBefore, 4 * MaxServiceReplyBytes);
    };
    FSeen.clear();
    expectFailure([] { CallCalculationApi(WelshXml, 0); }, "calculation");
    ASSERT_EQ(FSeen.size(), 2u);
    ExpectStartedFirst();
    EXPECT_EQ(FSeen[1].Status, cmsFinishedFailed);
    EXPECT_TRUE(FSeen[1].Exception.contains(QLatin1String(c.Failure)));
    expectFailure(
        [] {
          QString json;
          RequestWorksheetJson(WelshXml, false, json);
        },
        "worksheet");
    // One request for each of the two calls; a followed redirect would add more.
    EXPECT_EQ(FServer.Requests().size() - requestsBefore, 2) << "a redirect was followed";
  }
}

TEST_F(CalcClientTest, CancellingPutsTheWindowsBackToTheDwellingAsItWas) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // Far longer than the 150 ms before the cancel, so the read time-out cannot be what ends the
  // call.
  SetService(ServiceKeyReadTimeoutSeconds, "20");
  TFakeWaits waits;
  waits.CancelAfterMs = 150;
  // Replaces the real wait window. The factory gets the name of the service to show and the flag
  // that the window sets to cancel.
  SetServiceCallWaitFactory([&waits](const QString &Name, std::atomic<bool> &Cancel) {
    waits.Services << Name;
    return std::make_unique<TFakeWait>(waits, Cancel);
  });
  FServer.SetResponder(
      [](const vuvtest::TReceivedRequest &) { return Kind(vuvtest::TCannedReply::NeverAnswer); });

  // A dwelling that owns its result record.
  RegisterSap10ServiceHooks();
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  // A reference into the dwelling's own record, so it is valid only until the dwelling is reset at
  // the end.
  TCalcItem &item = *dwelling->SAP_10_Data()->CalcItem();
  (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(dwelling.get());

  const QString stored = calcreplies::ComplianceReply();
  // Run without and with earlier results, because what listeners are told after a cancel depends
  // on whether the dwelling still has any.
  for (const QString &before : {QString(), stored}) {
    SCOPED_TRACE(before.isEmpty() ? "no results before" : "results before");
    item.SetCalcResults(before);
    FSeen.clear();
    QElapsedTimer clock;
    clock.start();
    try {
      CallCalculationApi(WelshXml, 0);
      ADD_FAILURE() << "no cancellation raised";
    } catch (const EServiceCallCancelled &e) {
      EXPECT_EQ(e.Message(), "The call to the SAP 10 calculation service was cancelled.");
    }
    // The server never answers, so a quick return can only come from the cancel flag, set after
    // 150 ms.
    EXPECT_LT(clock.elapsed(), 2000) << "cancel must end the call at once";
    EXPECT_EQ(waits.Open, 0) << "the window is gone when the call returns";
    ASSERT_EQ(FSeen.size(), 2u);
    ExpectStartedFirst();
    if (before.isEmpty()) {
      // Without earlier results the dwelling is back to needing a calculation. With them, the
      // stored reply is broadcast again as a finished one with code 200, although the server sent
      // nothing.
      EXPECT_EQ(FSeen[1].Status, cmsCalcNeeded);
    } else {
      EXPECT_EQ(FSeen[1].Status, cmsFinishedOK);
      EXPECT_EQ(FSeen[1].Code, 200);
      EXPECT_EQ(FSeen[1].Results, stored);
    }
    // The cancelled call must not have changed the stored results, whichever message went out.
    EXPECT_EQ(item.CalcResults(), before);
  }
  // One window for each of the two calls, both given the service name that the cancellation
  // message uses.
  EXPECT_EQ(waits.Services, QStringList(2, "the SAP 10 calculation service"));
  for (const TLogEvent &e : FLogged)
    EXPECT_NE(e.QEL_EventLogType(), eltError)
        << "a cancel is no fault: " << e.Title().toStdString();

  // A quick answer closes the window too, and what came was reported.
  waits.CancelAfterMs = -1;
  FServer.SetResponder(
      [](const vuvtest::TReceivedRequest &) { return Reply(200, "<SAP-Report/>"); });
  CallCalculationApi(WelshXml, 0);
  EXPECT_EQ(waits.Open, 0);
  // The last progress report must cover the whole body, here 13 bytes.
  EXPECT_EQ(waits.LastReceived, QByteArray("<SAP-Report/>").size());
  // The factory captures the local waits by reference, so it is taken out before this function
  // returns.
  SetServiceCallWaitFactory({});
  (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(&FDwelling);
  // Safe to destroy only after FDwelling has been made current again; before that the SAP 10
  // object would keep a pointer to freed memory.
  dwelling.reset();
  ClearSap10ServiceHooks();
}

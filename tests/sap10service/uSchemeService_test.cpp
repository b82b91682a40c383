// The scheme service client against the loopback HTTPS server: the address lookup's URLs (user
// text percent-encoded), the authentication, the reading of error replies, the lodgement
// envelope (values escaped, the EPC as Base64 of its UTF-8) and the failures that raise.

#include "ServiceTestEnvironment.h"

#include <QElapsedTimer>
#include <set>

namespace {

// UseServer stores this under the secret key, the expected authorization header is built from it,
// and the transport test searches files for it, so it has to stay a text that would not turn up in
// a file by chance.
const QString Password = QStringLiteral("abcd1234efgh5678");
// The escapes are the UTF-8 of U+0174 and U+0177, two letters outside Latin-1. A conversion
// through Latin-1 anywhere on the way to the Base64 would lose them, and the round-trip
// comparisons would fail.
const QString WelshXml =
    QString::fromUtf8("<SAP-Report><Address>T\xC5\xB4 \xC5\xB7</Address></SAP-Report>");

// The address service's list and details replies, handed back unread.
const QByteArray EawAddressList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><addresses>"
    "<address><id>1001</id><line1>1 High Street</line1><town>Cardiff</town>"
    "<postcode>CF10 1AA</postcode></address>"
    "<address><id>1002</id><line1>2 High Street</line1><town>Cardiff</town>"
    "<postcode>CF10 1AA</postcode></address></addresses>";
const QByteArray EawAddressDetails =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><address><id>1001</id><uprn>100023336956</uprn>"
    "<line1>1 High Street</line1><town>Cardiff</town><postcode>CF10 1AA</postcode></address>";
// The &amp; has to come back still escaped: the tests compare the reply with these bytes, so a
// client that parsed or decoded the list would fail.
const QByteArray ScotlandAddressList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><addresses><address><uprn>906700000001</uprn>"
    "<line1>1 Main Street &amp; Co</line1><town>Edinburgh</town><postcode>EH1 1AA</postcode>"
    "</address></addresses>";

// The parser has to find the texts by their labels: each stands in the u element that follows its
// b label. The &amp; in the description must come out as a plain ampersand, while the heading and
// the type paragraph must not appear in the result.
const QByteArray TomcatPage =
    "<html><head><title>Apache Tomcat/9.0.1 - Error report</title></head><body>"
    "<h1>HTTP Status 500 - Internal Server Error</h1><p><b>type</b> Status report</p>"
    "<p><b>message</b> <u>Assessor not found</u></p>"
    "<p><b>description</b> <u>The server encountered an internal error &amp; stopped.</u></p>"
    "</body></html>";

// Fixture for the tests that go through the server. It records the XML of each lodgement message
// the client broadcasts in FEnvelopes, so a test can compare what was announced with what the
// server received, or show that nothing was announced.
class SchemeServiceTest : public TServiceTestEnvironment {
protected:
  void SetUp() override {
    TServiceTestEnvironment::SetUp();
    // The settings are shared beyond this fixture, and the lodgement test overwrites the
    // accreditation number, so the whole record is kept here and put back in TearDown.
    FSavedAssessor = QelSettings().Assessor;
    // The handler captures this, so the subscription must not outlive the fixture; TearDown uses
    // the returned id to remove it.
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TSAP10SentToEpcLodgement>(
        [this](const TSAP10SentToEpcLodgement &m) { FEnvelopes << m.XML(); });
  }
  void TearDown() override {
    // Undoes SetUp in reverse order. Unsubscribing comes first, so that no later message reaches a
    // handler whose fixture is gone.
    TMessageManager::DefaultManager().Unsubscribe<TSAP10SentToEpcLodgement>(FListener);
    QelSettings().Assessor = FSavedAssessor;
    TServiceTestEnvironment::TearDown();
  }
  // Every server on the loopback, told apart by a base path.
  bool UseServer() {
    // On false nothing has been configured, and the calling test skips itself instead of failing.
    if (!StartServer())
      return false;
    SetService(ServiceKeyAddressServerLive, FServer.BaseUrl() + "/live");
    SetService(ServiceKeyAddressServerDevelopment, FServer.BaseUrl() + "/dev");
    SetService(ServiceKeyAddressServerTraining, FServer.BaseUrl() + "/training");
    SetService(ServiceKeyLodgementServerLive, FServer.BaseUrl() + "/lodge-live");
    SetService(ServiceKeyLodgementServerDevelopment, FServer.BaseUrl() + "/lodge-dev");
    // Written last as part of a complete set-up; the test for a missing password deletes it again
    // after calling UseServer.
    FSecrets.Write(QLatin1String(SecretKeySchemeServicePassword), Password);
    return true;
  }
  // Gives an empty path when nothing was received, so a comparison fails with a readable message
  // instead of reading the last item of an empty list.
  QByteArray LastPath() const {
    return FServer.Requests().isEmpty() ? QByteArray() : FServer.Requests().last().Path;
  }

  TAssessorRecord FSavedAssessor;
  int FListener = 0;
  QStringList FEnvelopes;
};

} // namespace

TEST(SchemeServiceParsing, ErrorRepliesGiveTheirReadableMessage) {
  // The cases run from the most specific form to the least: a servlet page, a message element,
  // plain text, then other HTML pages. Where the servlet page lacks a description, a fixed text
  // takes its place after the one blank, and the two blanks inside that text are part of what is
  // expected.
  const struct {
    const char *Description;
    QByteArray Text;
    QString Expected;
  } cases[] = {
      {"servlet error page: message, one blank, description", TomcatPage,
       "Assessor not found The server encountered an internal error & stopped."},
      {"servlet error page without a description",
       "<html><head><title>Apache Tomcat/9 - Error report</title></head><body>"
       "<p><b>message</b> <u>Bad request</u></p></body></html>",
       "Bad request Could not parse description in  ParseResponseMessage"},
      {"message element of an XML reply",
       "<Response><status>400</status><message>Certificate &amp; UPRN differ</message></Response>",
       "Certificate & UPRN differ"},
      {"message element in a reply that is not a document",
       "Failed: <message>bad id</message> (see log)", "bad id"},
      {"plain text is returned unchanged", "Not authorised", "Not authorised"},
      {"another error page is cut to its title",
       "<html><head><title>503 Service Temporarily Unavailable</title></head><body><center>"
       "<h1>503 Service Temporarily Unavailable</h1></center><hr><center>nginx</center></body>"
       "</html>",
       "503 Service Temporarily Unavailable"},
      {"an error page without a title is cut to its text",
       "<!DOCTYPE html><html><body><script>var x = 1;</script><p>Gateway&nbsp;error</p></body>"
       "</html>",
       "Gateway error"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ParseResponseMessage(QString::fromUtf8(c.Text)), c.Expected) << c.Description;
}

TEST(SchemeServiceParsing, MalformedOrHostileErrorRepliesStayShortAndHarmless) {
  // The closing tag is missing: said so, not an empty text.
  const QString unclosed = ParseResponseMessage("<Response><message>oops");
  // Checks the start alone here; the server test further down checks the whole text, in which the
  // reply itself follows the prefix.
  EXPECT_TRUE(unclosed.startsWith("Could not parse Message from the following - "))
      << unclosed.toStdString();

  // An external entity is never fetched.
  const QString external = ParseResponseMessage(
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><message>&x;</message></r>");
  // Entries of a Unix passwd file usually begin with the root account, so this text would appear
  // if the entity had been replaced by the file's content.
  EXPECT_FALSE(external.contains("root:"));

  // Nor is an internal one expanded: the reply is read as text.
  const QString uses = QStringLiteral("&e;").repeated(1000);
  const QString blowUp = ParseResponseMessage("<!DOCTYPE r [<!ENTITY e \"" + QString(4000, 'x') +
                                              "\">]><r><message>" + uses + "</message></r>");
  // Equality with the unexpanded references proves two things: nothing was substituted, and a
  // message element of 3000 characters is handed over whole, unlike the page text below.
  EXPECT_EQ(blowUp, uses);

  // A long error page is cut.
  const QString page = "<html><body><p>" + QString(5000, QLatin1Char('x')) + "</p></body></html>";
  // The page has no title, so the fallback to its text applies, and 5000 characters must come down
  // to 210 at most.
  EXPECT_LE(ParseResponseMessage(page).size(), 210);
  EXPECT_FALSE(ParseResponseMessage(page).contains("<"));
}

TEST(SchemeServiceParsing, OnlyStatus200IsOK) {
  // 201 and 204 are successes in HTTP but do not count here. 0 is the value the tests start a
  // status with, and -1 is what a lodgement returns when offline, so neither may pass for a
  // success.
  const struct {
    int Status;
    bool OK;
  } cases[] = {{200, true}, {201, false}, {204, false}, {0, false}, {404, false}, {-1, false}};
  for (const auto &c : cases)
    EXPECT_EQ(IsHttpOK(c.Status), c.OK) << c.Status;
}

TEST(SchemeServiceLodgement, TheEnvelopeEscapesItsValuesAndCarriesTheEpcAsBase64OfUtf8) {
  // The five characters that XML reserves are passed together. If the ampersand were replaced
  // after the others, the first one would read &amp;lt; instead of &lt; and the comparison would
  // fail.
  const QString envelope = BuildLodgementEnvelope(1234567890, "<&>\"'", WelshXml);
  EXPECT_EQ(envelope, "<VeltraneServiceRequest><Company_ID>QEL</Company_ID><Company_Job_Ref>"
                      "1234567890</Company_Job_Ref><Notes></Notes><Assessor_ID>"
                      "&lt;&amp;&gt;&quot;&apos;</Assessor_ID><EPC_XML>" +
                          QString::fromLatin1(WelshXml.toUtf8().toBase64()) +
                          "</EPC_XML></VeltraneServiceRequest>");
  // The first section call keeps what follows the opening tag, the second what precedes the
  // closing one, leaving the bare Base64.
  const QString base64 = envelope.section("<EPC_XML>", 1).section("</EPC_XML>", 0, 0);
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1())), WelshXml);
  EXPECT_FALSE(base64.contains('\n'));
}

TEST(SchemeServiceLodgement, JobReferencesHaveTenDigitsAndStayWithinRange) {
  std::set<qint64> seen;
  for (int i = 0; i < 2000; ++i) {
    const qint64 ref = NewLodgementJobReference();
    // The bounds lie inside the ten-digit numbers and one below the largest signed 32-bit value,
    // 2147483647, so a reference also fits a 32-bit integer.
    EXPECT_GE(ref, 1000000001);
    EXPECT_LE(ref, 2147483646);
    EXPECT_EQ(QString::number(ref).size(), 10);
    seen.insert(ref);
  }
  // The set drops repeats, so this tolerates up to nine among 2000 draws. With more than 1.1
  // billion possible values even one repeat is unlikely, which keeps the test from failing by
  // chance.
  EXPECT_GT(seen.size(), 1990u) << "not random";
}

TEST_F(SchemeServiceTest, AddressListUrlsCarryTheSearchTextPercentEncoded) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  const struct {
    const char *Search;
    Countries Country;
    TEPC_API_Selection Selection;
    const char *Path;
  } cases[] = {
      // England and Wales: blanks removed.
      {"CF10 1AA", id_Wales, EpcLive, "/live/service/address/Dom/getAddressList/EAW/CF101AA"},
      {"1 High St & Co #2", id_England, EpcDevelopment,
       "/dev/service/address/Dom/getAddressList/EAW/1HighSt%26Co%232"},
      // Scotland: as entered, blanks encoded.
      {"EH1 1AA", id_Scotland, EpcTraining,
       "/training/service/address/Dom/getAddressList/SCT/EH1%201AA"},
      {"1 Main St & Co #2/?x", id_Scotland, EpcLive,
       "/live/service/address/Dom/getAddressList/SCT/1%20Main%20St%20%26%20Co%20%232%2F%3Fx"},
  };
  // Basic authentication is the Base64 of user name, colon and password. It is computed here
  // independently of the client and compared with the header received.
  const QByteArray auth =
      "Basic " + (QByteArray(SchemeServiceUserName) + ":" + Password.toUtf8()).toBase64();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Search);
    // The reply is queued before the call because the call waits for its answer.
    FServer.Enqueue(Reply(200, c.Country == id_Scotland ? ScotlandAddressList : EawAddressList));
    // Both texts start with a marker: reply must be overwritten by the body, while error must be
    // left as it was when the call succeeds.
    QString reply = "old";
    QString error = "untouched";
    int status = 0;
    GetAddressList(QString::fromUtf8(c.Search), c.Country, reply, error, status, c.Selection);
    // For England, "1 High St & Co #2" first loses its blanks and then becomes 1HighSt%26Co%232.
    // For Scotland the slash and question mark must be encoded too, or the server would take them
    // as a further path segment and the start of a query.
    EXPECT_EQ(LastPath(), c.Path);
    EXPECT_EQ(FServer.Requests().last().Method, "GET");
    EXPECT_EQ(FServer.Requests().last().Headers.value("authorization"), auth);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(reply.toUtf8(), c.Country == id_Scotland ? ScotlandAddressList : EawAddressList);
  }
}

TEST_F(SchemeServiceTest, AddressDetailsForEnglandAndWalesButNeverForScotland) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Reply(200, EawAddressDetails));
  QString reply, error;
  int status = 0;
  // An address id is encoded as it stands: its blank becomes %20, whereas the search text for
  // England and Wales has its blanks removed.
  GetAddressDetails("1001/a b", id_England, EpcLive, reply, error, status);
  EXPECT_EQ(LastPath(), "/live/service/address/Dom/getAddress/EAW/1001%2Fa%20b");
  EXPECT_EQ(status, 200);
  EXPECT_EQ(reply.toUtf8(), EawAddressDetails);

  reply = "old";
  status = 0;
  GetAddressDetails("1001", id_Scotland, EpcLive, reply, error, status);
  // The Scottish call empties the old reply, leaves the status alone and reports through a prompt
  // instead of raising.
  EXPECT_TRUE(reply.isEmpty());
  EXPECT_EQ(status, 0);
  // The one request is the earlier English call, so the Scottish one sent nothing.
  EXPECT_EQ(FServer.Requests().size(), 1);
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Error this procedure should never be called for Scotland"});
}

TEST_F(SchemeServiceTest, ErrorPagesAndMalformedRepliesAreReportedNotRaised) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  const struct {
    const char *Description;
    int Status;
    QByteArray Body;
    QByteArray ContentType;
    QString ErrorText; // null: the reply is handed back
  } cases[] = {
      {"servlet error page", 500, TomcatPage, "text/html",
       "Assessor not found The server encountered an internal error & stopped."},
      {"not-found page", 404,
       "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>",
       "text/html", "404 Not Found"},
      {"malformed error reply", 400, "<Response><message>oops", "application/xml",
       "Could not parse Message from the following - <Response><message>oops"},
      {"malformed list is handed back unread", 200, "<addresses><address>", "application/xml",
       QString()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Description);
    FServer.Enqueue(Reply(c.Status, c.Body, c.ContentType));
    QString reply = "old";
    QString error;
    int status = 0;
    GetAddressList("CF10 1AA", id_Wales, reply, error, status, EpcLive);
    EXPECT_EQ(status, c.Status);
    // A null QString marks the case with status 200, where the body must arrive unparsed even
    // though its XML is broken. In the other cases the two outputs change roles: the message goes
    // to error and the old reply is cleared.
    if (c.ErrorText.isNull()) {
      EXPECT_EQ(reply.toUtf8(), c.Body);
      EXPECT_TRUE(error.isEmpty());
    } else {
      EXPECT_EQ(error, c.ErrorText);
      EXPECT_TRUE(reply.isEmpty());
    }
  }
}

TEST_F(SchemeServiceTest, OfflineNothingIsSentAndTheCheckIsOffered) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  FOnline = false;
  QString reply = "old";
  QString error = "untouched";
  // An unlikely start value, so that a status written by the offline path, even a 0, would be
  // noticed.
  int status = 77;
  GetAddressList("CF10 1AA", id_Wales, reply, error, status, EpcLive);
  EXPECT_TRUE(reply.isEmpty());
  EXPECT_EQ(status, 77);
  EXPECT_EQ(error, "untouched");
  reply = "old";
  GetAddressDetails("1001", id_Wales, EpcLive, reply, error, status);
  EXPECT_TRUE(reply.isEmpty());
  EXPECT_EQ(DirectLodgeSAP10EPC(WelshXml, EpcLive, reply), -1);
  // One offer for each of the three calls above: list, details and lodgement.
  EXPECT_EQ(FAskedToCheck, 3);
  EXPECT_TRUE(FServer.Requests().isEmpty());
  // The online test has to come before the broadcast, or listeners would be told of a lodgement
  // that was not sent.
  EXPECT_TRUE(FEnvelopes.isEmpty());
}

TEST_F(SchemeServiceTest, WithoutPasswordOrServerNothingIsSent) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  FSecrets.Delete(QLatin1String(SecretKeySchemeServicePassword));
  QString reply, error;
  int status = 0;
  // A try block instead of EXPECT_THROW, because the text is checked too: it must name the missing
  // secret.
  try {
    GetAddressList("CF10 1AA", id_Wales, reply, error, status, EpcLive);
    ADD_FAILURE() << "no error raised";
  } catch (const EServiceCallError &e) {
    EXPECT_TRUE(e.Message().contains("SchemeServicePassword")) << e.what();
  }
  EXPECT_THROW(DirectLodgeSAP10EPC(WelshXml, EpcDevelopment, reply), EServiceCallError);
  EXPECT_TRUE(FEnvelopes.isEmpty()) << "nothing broadcast before the call can be made";

  // The password is put back first, so that the errors expected next can come from the server
  // selection alone.
  FSecrets.Write(QLatin1String(SecretKeySchemeServicePassword), Password);
  // An empty address counts as not configured, and the call must raise instead of falling back to
  // another server.
  SetService(ServiceKeyAddressServerTraining, QString());
  EXPECT_THROW(GetAddressList("x", id_Wales, reply, error, status, EpcTraining), EServiceCallError);
  EXPECT_THROW(GetAddressList("x", id_Wales, reply, error, status, TEPC_API_Selection(7)),
               EServiceCallError);
  // None of the failed calls may write a status, since a caller could take it for an answer from
  // the server.
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(SchemeServiceTest, TransportFailuresAndSilenceRaise) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // Shortens the wait to one second, so the unanswered request below ends quickly.
  SetService(ServiceKeyReadTimeoutSeconds, "1");
  FServer.Enqueue(Kind(vuvtest::TCannedReply::NeverAnswer));
  QString reply, error;
  int status = 0;
  QElapsedTimer clock;
  clock.start();
  EXPECT_THROW(GetAddressList("CF10 1AA", id_Wales, reply, error, status, EpcLive),
               EServiceCallError);
  // The lower limit shows that the client really waited, with 100 ms of tolerance for timers; the
  // upper one is wide enough for a slow machine yet shows that the one-second setting took effect.
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_LT(clock.elapsed(), 8000);
  // From here the connection itself fails, a different path from the silence above, but callers
  // must see the same exception type.
  DropEveryConnection();
  EXPECT_THROW(GetAddressList("CF10 1AA", id_Wales, reply, error, status, EpcLive),
               EServiceCallError);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(FilesHolding(Password.toUtf8()).isEmpty()) << "the password reached a file";
}

TEST_F(SchemeServiceTest, DirectLodgementPostsTheEnvelopeToTheSelectedServer) {
  if (!UseServer())
    GTEST_SKIP() << "TLS is not available here";
  // Holds the five reserved characters, so the escaping is checked from the settings through to
  // the request body. TearDown restores the record.
  QelSettings().Assessor.AssessorAccreditationNumber = "STRO<&>\"'01";
  FServer.Enqueue(Reply(200, "200: Lodged RRN 0000-1111-2222-3333-4444", "text/plain"));
  QString reply;
  EXPECT_EQ(DirectLodgeSAP10EPC(WelshXml, EpcDevelopment, reply), 200);
  EXPECT_EQ(reply, "200: Lodged RRN 0000-1111-2222-3333-4444");
  ASSERT_EQ(FServer.Requests().size(), 1);
  const vuvtest::TReceivedRequest &request = FServer.Requests()[0];
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(request.Path, "/lodge-dev/restful/report/pushSAP10JobDirectLodge");
  EXPECT_EQ(request.Headers.value("content-type"), "text/plain");
  // Must stop the test on failure, because the first envelope is read next.
  ASSERT_EQ(FEnvelopes.size(), 1);
  // What listeners are told and what the server receives must be the same bytes, so a copy kept
  // from the message is a true record of the lodgement.
  EXPECT_EQ(request.Body, FEnvelopes[0].toUtf8());
  EXPECT_TRUE(FEnvelopes[0].contains("<Assessor_ID>STRO&lt;&amp;&gt;&quot;&apos;01</Assessor_ID>"));
  const QString base64 = FEnvelopes[0].section("<EPC_XML>", 1).section("</EPC_XML>", 0, 0);
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1())), WelshXml);

  // An error reply comes back parsed; the live server for the live selection.
  FServer.Enqueue(Reply(500, TomcatPage, "text/html"));
  // An HTTP error is returned as the status, with the readable text in reply; exceptions are kept
  // for calls that get no answer.
  EXPECT_EQ(DirectLodgeSAP10EPC(WelshXml, EpcLive, reply), 500);
  EXPECT_EQ(LastPath(), "/lodge-live/restful/report/pushSAP10JobDirectLodge");
  EXPECT_EQ(reply, "Assessor not found The server encountered an internal error & stopped.");

  // There is no training lodgement: nothing broadcast, nothing sent.
  try {
    DirectLodgeSAP10EPC(WelshXml, EpcTraining, reply);
    ADD_FAILURE() << "no error raised";
  } catch (const EServiceCallError &e) {
    EXPECT_EQ(e.Message(), "NO SAP10 API for training");
  }
  // Both counts still stand at the two earlier lodgements, so the refusal came before the
  // broadcast as well as before the request.
  EXPECT_EQ(FServer.Requests().size(), 2);
  EXPECT_EQ(FEnvelopes.size(), 2);
}

// The report-rendering service of the maker's portal over real TLS: the templates reply, the
// rendered PDF, error statuses, empty or foreign replies, a stalled server, the key and the
// address.

#include "UvalueReportTestHelpers.h"
#include "uUSectionsToPrint.h"
#include "uUvalueReportPortal.h"

#include <gtest/gtest.h>

using uvreporttest::MakePdf;
using uvreporttest::ReportWindowTest;

namespace {

// The reply must be an array. An entry is kept only when it is an object with both keys, and a
// single object outside an array yields nothing.
TEST(UvalueReportTemplates, ReadsObjectsWithNameAndHeaderFlagOnly) {
  struct Case {
    const char *Reply;
    QStringList Names;
    QList<bool> NeedsHeader;
  } cases[] = {
      {R"([{"name":"Standard","needsHeaderImage":true},{"name":"Plain","needsHeaderImage":false}])",
       {"Standard", "Plain"},
       {true, false}},
      // A text counts by its value in any case; anything else is false.
      {R"([{"name":"A","needsHeaderImage":"True"},{"name":"B","needsHeaderImage":"TRUE"},
           {"name":"C","needsHeaderImage":"false"},{"name":"D","needsHeaderImage":"yes"}])",
       {"A", "B", "C", "D"},
       {true, true, false, false}},
      // Objects without either key and elements that are no objects are skipped.
      {R"([{"name":"NoFlag"},{"needsHeaderImage":true},"Loose",7,{"name":"Kept","needsHeaderImage":"true"}])",
       {"Kept"},
       {true}},
      {R"({"name":"Standard","needsHeaderImage":true})", {}, {}},
      {"not json", {}, {}},
      {"", {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Reply);
    TUSectionsToPrint sections;
    // An entry from an earlier reading shows that the list is replaced, even when the new reply is
    // unusable and leaves it empty.
    sections.TemplatesFromPortal.push_back(std::make_unique<TReportTemplate>("Old", false));
    ReadTemplates(QByteArray(c.Reply), sections);
    // Has to stop the test on a mismatch, because the loop below indexes the list by the expected
    // count.
    ASSERT_EQ(sections.TemplatesFromPortal.size(), size_t(c.Names.size()));
    for (int i = 0; i < c.Names.size(); ++i) {
      EXPECT_EQ(sections.TemplatesFromPortal[i]->Name, c.Names[i]);
      EXPECT_EQ(sections.TemplatesFromPortal[i]->NeedsHeaderImage, c.NeedsHeader[i]);
    }
  }
}

// Content that is not a PDF has no pages whatever its length. For a PDF, the search for a zero
// page count applies only up to and including 4096 bytes; anything longer is accepted.
TEST(UvalueReportPdfCheck, SmallRepliesWithCountZeroAndForeignRepliesHaveNoPages) {
  // The text before the blanks is 18 bytes long, so this reply has 5018 bytes and lies above the
  // limit. The case padded with 4096 - 18 blanks sits exactly on it.
  const QByteArray padded = "%PDF-1.4\n/Count 0\n" + QByteArray(5000, ' ');
  struct Case {
    const char *What;
    QByteArray Bytes;
    bool NoPages;
  } cases[] = {
      {"real PDF", MakePdf(2), false},
      {"page tree counting none", MakePdf(0), true},
      {"exactly 4096 bytes with /Count 0", "%PDF-1.4\n/Count 0\n" + QByteArray(4096 - 18, ' '),
       true},
      {"longer than 4096 bytes is taken as a PDF", padded, false},
      {"HTML error page", "<html><body>Service unavailable</body></html>", true},
      {"long JSON body", "{\"error\":\"" + QByteArray(6000, 'x') + "\"}", true},
      {"empty", QByteArray(), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(IsPdfWithoutPages(c.Bytes), c.NoPages);
  }
}

TEST(UvalueReportPortalUrls, TemplateNameCannotChangeTheAddress) {
  EXPECT_EQ(GetTemplatesUrl("https://portal.example/api/"), "https://portal.example/api/templates");
  EXPECT_EQ(GetReportUrl("https://portal.example/api/", "Standard"),
            "https://portal.example/api/uvaluereport?templateName=Standard");
  // Unescaped, the & would start a second parameter and the # would cut off the rest as a
  // fragment. Both are percent-encoded, as are =, the space and the slashes, so the whole text
  // stays the value of templateName.
  EXPECT_EQ(GetReportUrl("https://portal.example/api/", "A&debug=1#x y/../z"),
            "https://portal.example/api/uvaluereport?templateName=A%26debug%3D1%23x%20y%2F..%2Fz");
}

// Gives the tests that need the local TLS server a group name of their own. Each of them starts
// the server itself and is skipped when that fails.
class UvalueReportPortal : public ReportWindowTest {};

TEST_F(UvalueReportPortal, DownloadsRenderedPdfWithKeyAndJson) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // The key has to be stored before the download, which sends it in the x-api-key header checked
  // below.
  ASSERT_EQ(WriteSecret(SecretKeyUvalueReportPortal, "k-123"), TSecretResult::Ok);
  const QByteArray pdf = MakePdf(3);
  // The answer is queued before the call, because the download does not return until it has a
  // reply or has given up.
  FServer.Enqueue(Reply(200, pdf, "application/pdf"));
  TReportTemplate t("Standard A&B", true);
  QString error;
  QByteArray got;
  EXPECT_TRUE(DownloadReportPdf(R"({"QDP_EXPORT_JSON":"1"})", &t, error, got))
      << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(got, pdf);
  ASSERT_EQ(FServer.Requests().size(), 1);
  const vuvtest::TReceivedRequest &r = FServer.Requests()[0];
  EXPECT_EQ(r.Method, "POST");
  EXPECT_EQ(r.Path, "/api/uvaluereport?templateName=Standard%20A%26B");
  // The JSON goes out exactly as it was passed in.
  EXPECT_EQ(r.Body, R"({"QDP_EXPORT_JSON":"1"})");
  EXPECT_EQ(r.Headers.value("content-type"), "application/json");
  EXPECT_EQ(r.Headers.value("accept"), "application/json");
  EXPECT_EQ(r.Headers.value("x-api-key"), "k-123");
}

TEST_F(UvalueReportPortal, FailuresGiveTheirMessageAndNoPdf) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  // The error text depends on the reply: a server error shows its own body, or "HTTP 503" when the
  // body is empty, while 204 is named as an unexpected status. The two slow servers hit different
  // limits, one for the first answer and one for the whole reply.
  struct Case {
    const char *What;
    vuvtest::TCannedReply Answer;
    QString Error;
  } cases[] = {
      {"PDF with no pages", Reply(200, MakePdf(0), "application/pdf"),
       "Portal returned a PDF with no pages"},
      {"not a PDF", Reply(200, "<html>maintenance</html>", "text/html"),
       "Portal returned a PDF with no pages"},
      {"server error", Reply(500, "Template engine failed"), "Template engine failed"},
      {"server error without text", Reply(503, ""), "HTTP 503"},
      {"other status", Reply(204, ""), "Portal returned HTTP 204"},
      {"stalled server", Stalled(), "The maker's portal did not answer within 1.5 seconds."},
      {"dripping server", Dripping(),
       "The maker's portal did not send its whole reply within 3 seconds."},
  };
  TReportTemplate t("Standard", false);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    FServer.Enqueue(c.Answer);
    QString error;
    // Starts with old content to show that a failure empties the output, so a caller cannot
    // mistake an earlier PDF for the new one.
    QByteArray got = "stale";
    EXPECT_FALSE(DownloadReportPdf("{}", &t, error, got));
    EXPECT_EQ(error, c.Error);
    EXPECT_TRUE(got.isEmpty());
  }
}

TEST_F(UvalueReportPortal, NoTemplateOfflineOrUnconfiguredMakeNoRequest) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  QString error;
  QByteArray got;
  EXPECT_FALSE(DownloadReportPdf("{}", nullptr, error, got));
  EXPECT_EQ(error, "No report template selected");

  TReportTemplate t("Standard", false);
  FOnline = false;
  EXPECT_FALSE(DownloadReportPdf("{}", &t, error, got));
  EXPECT_EQ(error, "Not connected to the internet.");
  // Back online, so the next refusal can only come from the host setting.
  FOnline = true;

  // The setting takes a plain host. A value with a path and a query is rejected, which leaves the
  // base address empty and stops the download before a request is made.
  TIniFile(TQelFilenames::IniFileName())
      .WriteString(QLatin1String(HostsSection), QLatin1String(HostKey::Portal), "evil/path?x=1");
  EXPECT_TRUE(GetBasePortalUrl().isEmpty());
  EXPECT_FALSE(DownloadReportPdf("{}", &t, error, got));
  EXPECT_EQ(error, "The maker's portal is not set up ([Hosts] Portal).");
  // Covers all three refusals at once: none of them reached the server.
  EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(UvalueReportPortal, TemplatesCallAndNoKeyWithoutSecret) {
  if (!StartPortal())
    GTEST_SKIP() << "TLS is not available here";
  FServer.Enqueue(Reply(200, R"([{"name":"Standard","needsHeaderImage":"True"}])"));
  const TUvalueReportPortalReply reply = GetTemplatesReply();
  EXPECT_EQ(reply.Status, 200);
  ASSERT_EQ(FServer.Requests().size(), 1);
  EXPECT_EQ(FServer.Requests()[0].Method, "GET");
  EXPECT_EQ(FServer.Requests()[0].Path, "/api/templates");
  // No key is stored in this test, and the header must then be absent, not sent empty.
  EXPECT_FALSE(FServer.Requests()[0].Headers.contains("x-api-key"));
}

} // namespace

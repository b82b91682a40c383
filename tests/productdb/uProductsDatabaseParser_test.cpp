#include "LoopbackHttpsServer.h"
#include "TestSupport.h"
#include "uPlatformFolders.h"
#include "uProductsDatabaseParser.h"
#include "uQelSingle.h"

#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TDateTime Day(int y, int m, int d) {
  return EncodeDate(y, m, d);
}

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

} // namespace

TEST(ProductsDatabaseParser, SplitsRevisionTablesAndComments) {
  TProductsDatabaseParser parser;
  parser.ParseLines({
      "# banner before everything",
      "loose line before any table",
      "",
      "   \t",
      " $001,386,2015,12,17 ",
      "$998",
      "\t  $105,210,2,2014,09,04,2  ",
      "# start comment",
      "000001,first",
      "# end comment",
      "  000002,second\t",
      "$313,413,2,2015,09,17",
      "$105,210,9,2015,12,16,1",
      "000003,third",
      "$999 and whatever follows on the line",
      "$122,224,1,2015,01,01",
      "000004,never read",
  });

  EXPECT_EQ(parser.StartLines(),
            (QStringList{"# banner before everything", "loose line before any table"}));
  EXPECT_EQ(parser.RevisionNo(), "386");
  EXPECT_EQ(parser.RevisionDate(), Day(2015, 12, 17));
  EXPECT_EQ(parser.RevisionLine(), "$001,386,2015,12,17");
  EXPECT_TRUE(parser.TestingVersion());

  ASSERT_EQ(parser.Tables().size(), 3u) << "lines after $999 are not read";
  const TPCDTable &first = *parser.Tables()[0];
  EXPECT_EQ(first.Code(), "$105");
  EXPECT_EQ(first.FormatNo(), "210");
  EXPECT_EQ(first.RevisionNo(), "2");
  EXPECT_EQ(first.RevisionDate(), Day(2014, 9, 4));
  EXPECT_EQ(first.Source(), tsBRE);
  EXPECT_EQ(first.Line1(), "$105,210,2,2014,09,04,2");
  EXPECT_EQ(first.StartComments(), QStringList{"# start comment"});
  EXPECT_EQ(first.EndComments(), QStringList{"# end comment"});
  EXPECT_EQ(first.Lines(), (QStringList{"000001,first", "000002,second"}));
  EXPECT_EQ(parser.Tables()[1]->Source(), tsNone);
  EXPECT_EQ(parser.Tables()[2]->Source(), tsGastec);

  // Two tables of one code and format: the first is found.
  EXPECT_EQ(parser.GetTable("$105", "210"), &first);
  EXPECT_EQ(parser.GetTable("$313", "413"), parser.Tables()[1].get());
  EXPECT_EQ(parser.GetTable("$105", "211"), nullptr);
  EXPECT_EQ(parser.GetTable("$122", "224"), nullptr);
  EXPECT_EQ(first.DisplayString(), "Gas and Oil Boiler Table ($105,210)");
}

TEST(ProductsDatabaseParser, TableNames) {
  const struct {
    const char *code;
    const char *name;
  } cases[] = {
      {"$011", "Database Amendments Table"},
      {"$143", "CoGen Table"},
      {"$196", "Fuel Table"},
      {"$329", "MV In-use Factors Table"},
      {"$506", "Heat Interface Unit Table"},
      {"$777", "Unknown - $777"},
      {"$105 ", "Unknown - $105 "},
      {"", "Unknown - "},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PCDTableName(c.code), c.name) << c.code;
}

TEST(ProductsDatabaseParser, RevisionKeptWhenLaterTextHasNone) {
  TProductsDatabaseParser parser;
  parser.ParseLines({"$105,210,2,2014,09,04"});
  EXPECT_EQ(parser.RevisionDate(), 0.0) << "no revision line read yet";
  parser.ParseLines({"$001,386,2015,12,17", "$001,387,2016,01,02"});
  EXPECT_EQ(parser.RevisionNo(), "387") << "a later revision line overwrites";
  parser.ParseLines({"$105,211,1,2016,01,01"});
  EXPECT_EQ(parser.RevisionNo(), "387");
  EXPECT_EQ(parser.RevisionDate(), Day(2016, 1, 2));
}

TEST(ProductsDatabaseParser, CorruptHeadersStopTheParse) {
  const char *bad[] = {
      "$105,210,2,2014,09",        // too few fields
      "$105,210,2,2014,xx,04",     // month not a number
      "$105,210,2,2014,13,04",     // no such month
      "$105,210,2,2015,02,29",     // no such day
      "$105,210,2,2014,09,04,BRE", // source not a number
      "$001,386,2015,12",          // revision line too short
      "$001,386,2015,12,1.5",      // day not whole
  };
  for (const char *line : bad) {
    TProductsDatabaseParser parser;
    EXPECT_THROW(parser.ParseLines({"$001,1,2020,01,01", line, "000001,x"}), EPcdFileError) << line;
  }
}

TEST(ProductsDatabaseParser, OpenPcdFileDecodesAndReplacesTables) {
  QTemporaryDir dir;
  const QString ansi = WriteFile(dir, "ansi.dat", "$172,272,3,2014,01,15\r\nAB,m\xB3\r\n");
  const QString utf8 =
      WriteFile(dir, "utf8.dat", "\xEF\xBB\xBF$172,272,3,2014,01,15\nAB,m\xC2\xB3\n");
  const QString text16 = QStringLiteral("$172,272,3,2014,01,15\rAB,m\u00B3");
  const QByteArray utf16 =
      QByteArray("\xFF\xFE") +
      QByteArray(reinterpret_cast<const char *>(text16.utf16()), 2 * text16.size());
  const QString u16 = WriteFile(dir, "utf16.dat", utf16);

  for (const QString &file : {ansi, utf8, u16}) {
    TProductsDatabaseParser parser;
    parser.ParseLines({"$105,210,2,2014,09,04"});
    parser.OpenPcdFile(file);
    ASSERT_EQ(parser.Tables().size(), 1u) << qPrintable(file);
    EXPECT_EQ(parser.Tables()[0]->Lines(), QStringList{QString::fromUtf8("AB,m\u00B3")})
        << qPrintable(file);
  }

  TProductsDatabaseParser parser;
  EXPECT_THROW(parser.OpenPcdFile(dir.filePath("missing.dat")), EInOutError);
}

TEST(ProductsDatabaseParser, LoadFromUrlAppendsAndReportsFailures) {
  QTemporaryDir dir;
  // The settings and the log in a folder of ours.
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, dir.filePath("common"));
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start()) {
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    GTEST_SKIP() << "TLS is not available here";
  }
  server.TrustCertificate();
  const QMap<QByteArray, QByteArray> files = {
      {"/a.dat", "$001,5,2020,01,02\r\n$105,210,1,2020,01,01\r\n1,a\r\n"},
      {"/b.dat", "$313,413,1,2020,01,01\r\n2,b\r\n"},
      {"/bad.dat", "$313,413,1,2020,01\r\n"}};
  server.SetResponder([&files](const vuvtest::TReceivedRequest &r) {
    vuvtest::TCannedReply reply;
    reply.ContentType.clear(); // no character set named: the file's own rule holds
    reply.Status = files.contains(r.Path) ? 200 : 404;
    reply.Body = files.value(r.Path);
    return reply;
  });
  const QString a = server.BaseUrl() + "/a.dat";
  const QString b = server.BaseUrl() + "/b.dat";
  const QString bad = server.BaseUrl() + "/bad.dat";

  TProductsDatabaseParser parser;
  parser.LoadFromURL(a);
  EXPECT_TRUE(parser.URL_ResultOK()) << qPrintable(parser.URL_Result());
  parser.LoadFromURL(b);
  EXPECT_TRUE(parser.URL_ResultOK());
  EXPECT_EQ(parser.URL_Result(), "$313,413,1,2020,01,01\r\n2,b");
  ASSERT_EQ(parser.Tables().size(), 2u) << "the second download adds to the first";
  EXPECT_EQ(parser.Tables()[1]->Code(), "$313");
  EXPECT_EQ(parser.RevisionDate(), Day(2020, 1, 2));

  // Nothing listens on port 1: the error text is the outcome, nothing is raised.
  TProductsDatabaseParser offline;
  offline.LoadFromURL("https://127.0.0.1:1/pcdb10.dat");
  EXPECT_FALSE(offline.URL_ResultOK());
  EXPECT_FALSE(offline.URL_Result().isEmpty());
  EXPECT_TRUE(offline.Tables().empty());

  // An error status is reported with its code.
  TProductsDatabaseParser missing;
  missing.LoadFromURL(server.BaseUrl() + "/missing.dat");
  EXPECT_FALSE(missing.URL_ResultOK());
  EXPECT_TRUE(missing.URL_Result().startsWith("HTTP 404: ")) << qPrintable(missing.URL_Result());

  // Only HTTPS is fetched: a local file or plain HTTP is not a download.
  for (const QString &url :
       {QUrl::fromLocalFile(WriteFile(dir, "a.dat", files["/a.dat"])).toString(),
        QStringLiteral("http://127.0.0.1:%1/a.dat").arg(server.Port())}) {
    TProductsDatabaseParser other;
    other.LoadFromURL(url);
    EXPECT_FALSE(other.URL_ResultOK()) << qPrintable(url);
    EXPECT_TRUE(other.Tables().empty()) << qPrintable(url);
  }

  // A text that does not parse keeps the text and reports failure.
  TProductsDatabaseParser broken;
  broken.LoadFromURL(bad);
  EXPECT_FALSE(broken.URL_ResultOK());
  EXPECT_EQ(broken.URL_Result(), "$313,413,1,2020,01");
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
}

TEST(ProductsDatabaseParser, RealPcdf2012) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  TProductsDatabaseParser parser;
  parser.OpenPcdFile(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
  EXPECT_EQ(parser.RevisionNo(), "386");
  EXPECT_EQ(parser.RevisionDate(), Day(2015, 12, 17));
  EXPECT_EQ(parser.Tables().size(), 53u);
  // The boiler table comes twice; the first section is the short one of illustrative products.
  int sections = 0;
  int lines = 0;
  for (const auto &t : parser.Tables())
    if (t->Code() == "$105" && t->FormatNo() == "210") {
      ++sections;
      lines += t->Lines().size();
    }
  EXPECT_EQ(sections, 2);
  EXPECT_EQ(lines, 5911);
  EXPECT_EQ(parser.GetTable("$105", "210"), parser.Tables()[32].get());
  EXPECT_EQ(parser.GetTable("$105", "210")->Lines().size(), 12);
  // Trailing blanks of a header are trimmed away.
  EXPECT_EQ(parser.GetTable("$162", "262")->Line1(), "$162,262,8,2015,12,08,2");
}

// Windows-1252 read a line at a time gives what the converter gives for the whole file split
// at CR LF, LF and CR: for every byte value, and for the line ends in any order.
TEST(ProductsDatabaseParser, DecodesWindows1252LineByLine) {
  QByteArray everyByte;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n')
      everyByte += char(b);
  // The bytes where the code page is not Latin-1 in some lines and not in others, at the ends
  // of lines, and on either side of the 256-byte blocks the file is first looked at in.
  QByteArray spread;
  for (int line = 0; line < 40; ++line) {
    QByteArray l(37 + line % 5, char('a' + line % 26));
    if (line % 3 == 0)
      l[0] = '\x80';
    if (line % 4 == 1)
      l[l.size() - 1] = '\x9F';
    spread += l + (line % 2 ? "\r\n" : "\n");
  }
  QByteArray blocks(600, 'b');
  blocks[255] = '\x85';
  blocks[256] = '\x91';
  blocks[511] = '\x99';
  blocks.insert(300, "\r\n");
  const QByteArray cases[] = {
      spread,
      blocks,
      "",
      "a",
      "a\r\nb\r\n",
      "a\nb",
      "a\rb\r",
      "a\r\n\r\nb",
      "a\n\rb",
      "\r\n",
      "\n\n",
      "\r",
      "\x80\x93\x94\x8A\x81\x9D\xB3\xE4 plain, \x96 dash\r\nnext \x80",
      everyByte + "\r\n" + everyByte,
      QByteArray(5000, 'x') + "\x9C" + QByteArray(3, 'y'),
  };
  for (const QByteArray &bytes : cases) {
    const QString text = QStringDecoder("windows-1252")(bytes);
    QStringList expected;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
      if (text[i] == u'\r' || text[i] == u'\n') {
        expected << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
          ++i;
        start = i + 1;
      }
    if (start < text.size())
      expected << text.mid(start);
    EXPECT_EQ(DecodePcdLines(bytes), expected) << bytes.toHex().left(80).constData();
    // The lines split first and decoded one by one, as the loaders of the older files take them.
    std::vector<TPcdLineSpan> spans;
    ASSERT_TRUE(SplitPcdBytes(bytes, spans));
    QStringList oneByOne;
    for (const TPcdLineSpan &span : spans)
      oneByOne << DecodePcdLine(bytes.constData() + span.From, span.End - span.From);
    EXPECT_EQ(oneByOne, expected) << bytes.toHex().left(80).constData();
  }
  EXPECT_EQ(DecodePcdLines("\x80\r\n\x93x\x94"), (QStringList{u"\u20AC"_qs, u"\u201Cx\u201D"_qs}));
  // Text with a byte-order mark is not split into byte positions.
  for (const QByteArray bom : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    std::vector<TPcdLineSpan> spans;
    EXPECT_FALSE(SplitPcdBytes(bom + "a\r\nb", spans));
    EXPECT_TRUE(spans.empty());
  }
}

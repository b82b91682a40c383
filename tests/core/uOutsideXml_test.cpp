// The limits of XML from outside: what is refused with which message and where, what still
// passes (markup inside comments, sections and quoted values counts for nothing), the stream
// reader's own message for a document that is not well-formed, and bytes in other encodings.

#include "TestSupport.h"
#include "uOutsideXml.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The outermost element counts as level one, so Nested(256) is just within the depth limit and
// Nested(257) is the first to break it.
QString Nested(int Depth) {
  return QStringLiteral("<a>").repeated(Depth) + QStringLiteral("</a>").repeated(Depth);
}

// WithAttributes(2) gives <r a0="" a1=""/>. The running number keeps the names distinct, since a
// repeated attribute would make the document malformed instead of too large. Prefix must begin
// with a blank to separate the attributes.
QString WithAttributes(int Count, const QString &Prefix = QStringLiteral(" a")) {
  QString x = QStringLiteral("<r");
  for (int i = 0; i < Count; ++i)
    x += Prefix + QString::number(i) + QStringLiteral("=\"\"");
  return x + QStringLiteral("/>");
}

// The expected messages are written out in full without a position, so a change of wording in the
// checker has to be repeated here. Text() appends the line and column.
const QString Doctype = QStringLiteral(
    "The XML document has a DOCTYPE declaration, which is not accepted in this document");
const QString TooDeep = QStringLiteral("The XML document nests elements more than 256 deep");
const QString TooManyAttributes =
    QStringLiteral("An element of the XML document has more than 1000 attributes");

TEST(OutsideXml, HostileDocumentsAreRefusedWithTheLimitTheyBreak) {
  QString blowUp = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"") +
                   QString(4000, u'x') + QStringLiteral("\">]>\n<r>") +
                   QStringLiteral("&e;").repeated(100000) + QStringLiteral("</r>");
  const struct {
    const char *What;
    QString Xml;
    QString Message;
    qint64 Line;
  } cases[] = {
      {"internal entity used 100000 times", blowUp, Doctype, 2},
      {"DOCTYPE without a subset", QStringLiteral("<!DOCTYPE r SYSTEM \"r.dtd\"><r/>"), Doctype, 1},
      {"DOCTYPE after a comment", QStringLiteral("<!-- a -->\n\n<!DOCTYPE r><r/>"), Doctype, 3},
      {"257 deep", Nested(257), TooDeep, 1},
      {"100000 deep", Nested(100000), TooDeep, 1},
      {"1001 attributes", WithAttributes(1001), TooManyAttributes, 1},
      {"200000 attributes", WithAttributes(200000), TooManyAttributes, 1},
      {"1001 namespace declarations", WithAttributes(1001, QStringLiteral(" xmlns:p")),
       TooManyAttributes, 1},
      {"1001 attributes on a later line", "<r>\n\n" + WithAttributes(1001) + "</r>",
       TooManyAttributes, 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    // The limits must not depend on namespace processing; namespace declarations count as
    // attributes even when it is off.
    for (const bool namespaces : {false, true}) {
      const TOutsideXmlCheck check = CheckOutsideXml(c.Xml, namespaces);
      EXPECT_EQ(check.Outcome, TOutsideXmlCheck::xcRefused);
      EXPECT_EQ(check.Message, c.Message);
      EXPECT_EQ(check.Line, c.Line);
      // The exact column is left open, and the text below is therefore built from the column the
      // check reports.
      EXPECT_GT(check.Column, 0);
      EXPECT_EQ(
          check.Text(),
          QStringLiteral("%1 (line %2, column %3)").arg(c.Message).arg(c.Line).arg(check.Column));
    }
  }
}

TEST(OutsideXml, ADocumentAbove64MBIsRefusedWithoutAPosition) {
  // The tags add 7 characters to a text that already fills the limit. All characters are ASCII, so
  // the UTF-8 form checked below has as many bytes as the string has characters.
  const QString big =
      QStringLiteral("<r>") + QString(OutsideXmlMaxSize, u'x') + QStringLiteral("</r>");
  const TOutsideXmlCheck check = CheckOutsideXml(big);
  const QString words = QStringLiteral("The XML document is larger than 64 MB (67,108,864 bytes)");
  EXPECT_EQ(check.Outcome, TOutsideXmlCheck::xcRefused);
  EXPECT_EQ(check.Text(), words);
  EXPECT_EQ(check.Line, 0);
  EXPECT_EQ(CheckOutsideXml(big.toUtf8()).Text(), words);
  // The limit is inclusive: exactly the maximum passes and one more is refused.
  EXPECT_TRUE(CheckOutsideXmlSize(OutsideXmlMaxSize).Accepted());
  EXPECT_EQ(CheckOutsideXmlSize(OutsideXmlMaxSize + 1).Text(), words);
}

// The limits of each kind are ten times the largest real document of the kind: those of the
// national schemas pass them with room to spare, and the samples' node counts are what the
// limits were sized from.
TEST(OutsideXml, TheRealDocumentsPassTheLimitsOfTheirKindTenTimesOver) {
  VUV_REQUIRE_SHARED("anchors/epc-schema");
  const QString anchors = vuvtest::SharedDir() + QStringLiteral("/anchors/epc-schema");
  const struct {
    const char *File;
    // The limits go with the row and not with the file: the S-19.0.0 sample appears twice, once
    // under each kind, with the same 1024 nodes.
    const TOutsideXmlLimits &Limits;
    qint64 Nodes; // elements, attributes (namespace declarations too), texts that are not blanks
  } documents[] = {
      {"SAP-Schema-S-19.0.0/samples/epc.xml", OutsideXmlEpcLimits, 1024},
      {"SAP-Schema-19.2.0/samples/epc.xml", OutsideXmlEpcLimits, 974},
      {"SAP-Schema-19.0.0/samples/compliance-report.xml", OutsideXmlCalcReplyLimits, 869},
      {"SAP-Schema-S-19.0.0/samples/epc.xml", OutsideXmlCalcReplyLimits, 1024},
  };
  for (const auto &d : documents) {
    SCOPED_TRACE(d.File);
    QFile file(anchors + QLatin1Char('/') + QLatin1String(d.File));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QByteArray bytes = file.readAll();
    const TOutsideXmlCheck check = CheckOutsideXml(bytes, true, d.Limits);
    // An assertion ends the test here, because the count and the margins below mean something only
    // for an accepted document.
    ASSERT_TRUE(check.Accepted()) << qPrintable(check.Text());
    // The count is exact, so a change in what the checker regards as a node shows up here even
    // while the limits still hold.
    EXPECT_EQ(check.Nodes, d.Nodes);
    // Multiplying the measured value avoids rounding: a sample of 1024 nodes needs a limit of at
    // least 10240.
    EXPECT_LE(10 * bytes.size(), d.Limits.MaxSize);
    EXPECT_LE(10 * check.Nodes, d.Limits.MaxNodes);
  }
}

TEST(OutsideXml, ADocumentOfTooManyNodesIsRefusedWhereTheyPassTheLimit) {
  // The size limit of 1 << 20 lies far above these documents, so the node limit alone decides. The
  // number in the expected words must follow the second value.
  const TOutsideXmlLimits limits{1 << 20, 1000};
  const QString words =
      QStringLiteral("The XML document holds more than 1,000 elements, attributes and texts");
  // The root counts too: 1 + 999 elements make 1000 and pass, while 1 + 500 elements with an
  // attribute or text each make 1001 and fail, as do 1 + 1000 comments. Blank text between
  // elements adds nothing, so the last row stays at 1000.
  const struct {
    const char *What;
    QString Xml;
    bool Accepted;
  } cases[] = {
      {"1000 elements", "<r>" + QStringLiteral("<x/>").repeated(999) + "</r>", true},
      {"1001 elements", "<r>" + QStringLiteral("<x/>").repeated(1000) + "</r>", false},
      {"attributes count", "<r>" + QStringLiteral("<x a=\"1\"/>").repeated(500) + "</r>", false},
      {"texts count", "<r>" + QStringLiteral("<x>t</x>").repeated(500) + "</r>", false},
      {"comments count", "<r>" + QStringLiteral("<!--c-->").repeated(1000) + "</r>", false},
      {"blanks do not", "<r>" + QStringLiteral("<x/>\r\n  ").repeated(999) + "</r>", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    const TOutsideXmlCheck check = CheckOutsideXml(c.Xml, false, limits);
    EXPECT_EQ(check.Accepted(), c.Accepted) << qPrintable(check.Text());
    if (!c.Accepted) {
      EXPECT_EQ(check.Message, words);
      EXPECT_EQ(check.Line, 1);
    }
  }
  // A count checked on its own gives the same words without a position, and the limit itself is
  // still accepted.
  EXPECT_EQ(CheckOutsideXmlNodes(1001, limits).Text(), words);
  EXPECT_TRUE(CheckOutsideXmlNodes(1000, limits).Accepted());
}

// These rows sit exactly on the limits or hold text that a naive scan would miscount.
TEST(OutsideXml, DocumentsWithinTheLimitsPass) {
  // Markup that is text, quoted or commented out counts for nothing.
  const QString many = QStringLiteral("x=\"1\" ").repeated(2000);
  // The attribute limit applies to each element, so two elements with 1000 each pass. In the
  // quoted values, the > must not end the tag and the 5000 equals signs must not count as
  // attributes. The string many holds 2000 pairs, twice the limit, so counting it inside a
  // comment, section or instruction would cause a refusal.
  const struct {
    const char *What;
    QString Xml;
  } cases[] = {
      {"256 deep", Nested(256)},
      {"1000 attributes", WithAttributes(1000)},
      {"1000 attributes on each of two elements",
       "<r>" + WithAttributes(1000) + WithAttributes(1000) + "</r>"},
      {"equals signs and brackets in quoted values",
       "<r a=\"" + QString("=").repeated(5000) + "\" b='>" + QString("=").repeated(5000) + "'/>"},
      {"a start tag in a comment", "<r><!-- <x " + many + "> --></r>"},
      {"a start tag in a CDATA section", "<r><![CDATA[<x " + many + ">]]></r>"},
      {"a start tag in a processing instruction",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?p <x " + many + "> ?><r/>"},
      {"a DOCTYPE in a comment", QStringLiteral("<!-- <!DOCTYPE r> --><r/>")},
      {"character references and the predefined entities",
       QStringLiteral("<r a=\"&lt;&#375;\">&amp;&gt;&#x177;</r>")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    const TOutsideXmlCheck check = CheckOutsideXml(c.Xml);
    EXPECT_TRUE(check.Accepted()) << qPrintable(check.Text());
  }
}

// The expected message and position come from running a QXmlStreamReader over the same text, so no
// wording of Qt is fixed here.
TEST(OutsideXml, ADocumentThatIsNotWellFormedGetsTheStreamReadersMessage) {
  const struct {
    const char *What;
    QString Xml;
    // An undeclared prefix is an error only with namespace processing on, so the reader must be
    // set the same way as the check.
    bool Namespaces;
  } cases[] = {
      {"unclosed root", QStringLiteral("<SAP-Report>"), false},
      {"an entity nobody declared", QStringLiteral("<r>&e;</r>"), false},
      {"a prefix nobody declared", QStringLiteral("<p:r/>"), true},
      {"a repeated attribute", QStringLiteral("<r a=\"1\" a=\"2\"/>"), false},
      {"text only", QStringLiteral("not XML"), false},
      // A tag the scan cannot place, then what would be too deep: the reader stops first.
      {"a stray markup declaration", "<r><!ELEMENT r ANY>" + Nested(300) + "</r>", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    const TOutsideXmlCheck check = CheckOutsideXml(c.Xml, c.Namespaces);
    QXmlStreamReader reader(c.Xml);
    reader.setNamespaceProcessing(c.Namespaces);
    // atEnd() also becomes true after an error, so the loop ends at the first fault and the reader
    // keeps its position.
    while (!reader.atEnd())
      reader.readNext();
    // Guards the table itself: a row that turned out to be well-formed would leave no error to
    // compare with.
    ASSERT_TRUE(reader.hasError());
    EXPECT_EQ(check.Outcome, TOutsideXmlCheck::xcNotWellFormed);
    EXPECT_EQ(check.Message, reader.errorString());
    EXPECT_EQ(check.Line, reader.lineNumber());
    EXPECT_EQ(check.Column, reader.columnNumber());
  }
  // Without namespaces a prefix is part of the name.
  EXPECT_TRUE(CheckOutsideXml(QStringLiteral("<p:r/>"), false).Accepted());
}

TEST(OutsideXml, BytesAreCheckedInTheirOwnEncoding) {
  const QString hostile = WithAttributes(1001);
  EXPECT_EQ(CheckOutsideXml(hostile.toUtf8()).Message, TooManyAttributes);
  // In UTF-16 each of these ASCII characters takes two bytes, so the attributes are found only if
  // the bytes are decoded first. The byte order mark announces the encoding, as the document has
  // no XML declaration.
  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QByteArray wide = utf16(hostile);
  EXPECT_EQ(CheckOutsideXml(wide).Message, TooManyAttributes);
  EXPECT_EQ(CheckOutsideXml(QByteArray("<!DOCTYPE r><r/>")).Message, Doctype);
  // The two escaped bytes are one accented letter in UTF-8, matching the declared encoding.
  EXPECT_TRUE(CheckOutsideXml(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                         "<r>Caf\xC3\xA9</r>"))
                  .Accepted());
  // A new encoder is needed because the byte order mark is written only at the start of an
  // encoder's output. The character U+0177 lies outside Latin-1, so both bytes of its code unit
  // matter.
  QStringEncoder utf16Plain(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  EXPECT_TRUE(CheckOutsideXml(utf16Plain(QStringLiteral("<r a=\"1\">\u0177</r>"))).Accepted());
}

} // namespace

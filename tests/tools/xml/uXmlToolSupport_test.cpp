// Reading the tools' XML: the encoding of a file, documents that are refused before a tree is
// built, and what counts as a text element.

#include "TestSupport.h"
#include "uXmlToolSupport.h"

#include <QFile>
#include <QTemporaryDir>

TEST(XmlToolSupport, AFilesEncodingComesFromItsMarkElseUtf8ElseWindows1252) {
  QTemporaryDir dir;
  const struct {
    const char *Name;
    // The UTF-16 row gives its length, 10, because the bytes contain zeros and the array would
    // otherwise end at the first: two for the mark and two for each of the four characters.
    QByteArray Bytes;
    QString Text;
  } cases[] = {
      {"utf8 mark", QByteArray("\xEF\xBB\xBF<a>\xC3\xA9</a>"),
       QString::fromUtf8("<a>\xC3\xA9</a>")},
      {"utf16 mark", QByteArray("\xFF\xFE<\0a\0/\0>\0", 10), QStringLiteral("<a/>")},
      {"utf8", QByteArray("<a>\xE2\x82\xAC</a>"), QString::fromUtf8("<a>\xE2\x82\xAC</a>")},
      // Not UTF-8: 0x80 is the euro sign of Windows-1252.
      {"windows-1252", QByteArray("<a>\x80\xE9</a>"),
       QString::fromUtf8("<a>\xE2\x82\xAC\xC3\xA9</a>")},
  };
  for (const auto &c : cases) {
    const QString file = dir.filePath(QString::fromLatin1(c.Name) + ".xml");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.Bytes);
    // Closed before reading, so that all bytes are on disk.
    f.close();
    EXPECT_EQ(ReadXmlFileAsText(file), c.Text) << c.Name;
  }
  // A missing file is an error and not an empty text.
  EXPECT_THROW(ReadXmlFileAsText(dir.filePath("none.xml")), EXmlToolError);
}

TEST(XmlToolSupport, ADocumentTypeIsNeverRead) {
  QTemporaryDir dir;
  QFile secret(dir.filePath("secret.txt"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("SECRET");
  secret.close();
  // If the entity were resolved, the text of r would be the content of the file written above.
  const QString external =
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.fileName() + "\">]><r>&x;</r>";
  // The second text declares no entity at all: the declaration alone is enough for a refusal.
  for (const QString &xml : {external, QStringLiteral("<!DOCTYPE r><r/>")}) {
    QDomDocument document;
    EXPECT_THROW(ParseXmlText(document, xml), EXmlToolError);
    EXPECT_THROW(ParseXmlBytes(document, xml.toUtf8()), EXmlToolError);
    // The caller's document must stay empty, so nobody can go on with a half-read tree.
    EXPECT_TRUE(document.documentElement().isNull());
  }
}

TEST(XmlToolSupport, MalformedTextGivesTheReadersMessageWithItsPlace) {
  QDomDocument document;
  try {
    ParseXmlText(document, "<r>\n<a></r>");
    ADD_FAILURE() << "parsed";
  } catch (const EXmlToolError &e) {
    EXPECT_TRUE(e.Message().contains("line 2")) << e.what();
  }
}

TEST(XmlToolSupport, TextElements) {
  QDomDocument document;
  ParseXmlText(document, "<r><t>1</t><c><![CDATA[x]]></c><e/><m>a<b/></m><n><b/></n>"
                         "<s:p xmlns:s=\"urn:s\">2</s:p></r>");
  const QDomElement r = document.documentElement();
  // CDATA counts as text. An empty element does not, nor does one with a child element, even if
  // text stands beside it as in m.
  const struct {
    const char *Name;
    bool Text;
    const char *Value;
  } cases[] = {{"t", true, "1"}, {"c", true, "x"}, {"e", false, ""},
               {"m", false, ""}, {"n", false, ""}, {"s:p", true, "2"}};
  for (const auto &c : cases) {
    const QDomElement e = r.firstChildElement(QString::fromLatin1(c.Name));
    ASSERT_FALSE(e.isNull()) << c.Name;
    EXPECT_EQ(IsTextElement(e), c.Text) << c.Name;
    EXPECT_EQ(TextOfTextElement(e), QString::fromLatin1(c.Value)) << c.Name;
  }
  EXPECT_EQ(LocalNameOf(r.firstChildElement("s:p")), "p");
  // The first child of t is its text node, which is not an element and so no text element either.
  EXPECT_FALSE(IsTextElement(r.firstChildElement("t").firstChild()));
}

TEST(XmlToolSupport, BlanksBeforeTheDeclarationAreNoPartOfTheDocument) {
  QDomDocument document;
  // XML allows nothing before the declaration, so the mark and the blanks must be dropped before
  // parsing.
  ParseXmlText(document, QString::fromUtf8("\xEF\xBB\xBF \r\n\t<?xml version=\"1.0\"?><r/>"));
  EXPECT_EQ(document.documentElement().nodeName(), "r");
  // Anything else before it is not.
  EXPECT_THROW(ParseXmlText(document, "x<?xml version=\"1.0\"?><r/>"), EXmlToolError);
}

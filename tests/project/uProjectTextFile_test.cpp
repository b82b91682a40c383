// The line reader's error state: what unchecked, checked and Boolean-routine reads do after a
// failed read; the escapes of texts the code page or the line format cannot hold.

#include "uProjectTextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TProjectLineReader Reader(const QByteArray &bytes) {
  TProjectLineReader r;
  r.SetBytes(bytes);
  return r;
}

TEST(ProjectLineReader, LineEndsAndValues) {
  TProjectLineReader r = Reader("a\r\nb\nc\r  42 \r\n 1.5E+0000\r\nTRUE\r\nTRUE \r\nlast");
  EXPECT_EQ(r.Remaining(), 8);
  EXPECT_EQ(r.Text(), "a");
  EXPECT_EQ(r.Text(), "b");
  EXPECT_EQ(r.Text(), "c");
  EXPECT_EQ(r.Int(), 42);
  EXPECT_DOUBLE_EQ(r.Real(), 1.5);
  EXPECT_TRUE(r.Bool());
  EXPECT_FALSE(r.Bool()); // only "TRUE" exactly
  EXPECT_EQ(r.Text(), "last");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Error(), 0);
}

TEST(ProjectLineReader, FailedReadYieldsNothingUntilCleared) {
  TProjectLineReader r = Reader("x\r\n7\r\nTRUE\r\nnext\r\n");
  EXPECT_EQ(r.Int(), 0);
  EXPECT_EQ(r.Error(), ioInvalidNumeric);
  EXPECT_EQ(r.Int(), 0); // the 7 is not consumed
  EXPECT_EQ(r.Text(), "");
  EXPECT_FALSE(r.BoolRoutine()); // clears the failure without consuming a line
  EXPECT_EQ(r.Error(), 0);
  EXPECT_EQ(r.Int(), 7);
  EXPECT_TRUE(r.BoolRoutine());
  EXPECT_THROW(r.CheckedReal(), EProjectInOutError); // "next" is no number
  EXPECT_THROW(r.CheckedText(), EProjectInOutError); // still pending
}

TEST(ProjectLineReader, CountsBeyondTheFileFail) {
  TProjectLineReader r = Reader("3\r\na\r\nb\r\n");
  EXPECT_EQ(r.Count(), 0);
  EXPECT_EQ(r.Error(), ioReadBeyondEnd);
  TProjectLineReader n = Reader("-4\r\n");
  EXPECT_EQ(n.Count(), 0);
  EXPECT_EQ(n.Error(), 0);
  TProjectLineReader e = Reader("");
  EXPECT_FALSE(e.BoolRoutine());
  EXPECT_EQ(e.Error(), 0);
  e.Skip();
  EXPECT_EQ(e.Error(), ioReadBeyondEnd);
  TProjectLineReader big = Reader("99999999999\r\n");
  EXPECT_EQ(big.Int(), 0);
  EXPECT_EQ(big.Error(), ioInvalidNumeric);
}

// A count may claim exactly the lines left, whatever ends them, and not one more.
TEST(ProjectLineReader, CountsUpToTheLinesLeft) {
  const struct {
    QByteArray rest;
    int lines;
  } cases[] = {
      {"a\r\nb\r\n", 2}, {"a\nb", 2},       {"a\rb\r", 2}, {"\r\n\r\n\r\n", 3},
      {"a\r\r\nb", 3},   {"a\n\r\n\rb", 4}, {"", 0},       {"\n", 1},
  };
  for (const auto &c : cases) {
    for (const int claimed : {c.lines, c.lines + 1}) {
      TProjectLineReader r = Reader(QByteArray::number(claimed) + "\r\n" + c.rest);
      EXPECT_EQ(r.Remaining(), c.lines + 1) << c.rest.toStdString();
      const bool fits = claimed <= c.lines;
      EXPECT_EQ(r.Count(), fits ? claimed : 0) << c.rest.toStdString() << " " << claimed;
      EXPECT_EQ(r.Error(), fits ? 0 : int(ioReadBeyondEnd)) << c.rest.toStdString();
      if (!fits)
        continue;
      EXPECT_EQ(r.Remaining(), c.lines) << c.rest.toStdString();
      r.Skip(claimed);
      EXPECT_EQ(r.Error(), 0) << c.rest.toStdString();
      EXPECT_TRUE(r.AtEnd()) << c.rest.toStdString();
      EXPECT_EQ(r.Remaining(), 0);
      r.Skip();
      EXPECT_EQ(r.Error(), int(ioReadBeyondEnd)) << c.rest.toStdString();
    }
  }
}

TEST(ProjectLineWriter, Encodings) {
  TProjectLineWriter w;
  w.Text(QString::fromUtf8("caf\xc3\xa9"));
  w.Int(-12);
  w.Real(1.5);
  w.Real(-0.001);
  w.Bool(true);
  w.Bool(false);
  w.Empty(2);
  EXPECT_EQ(w.Bytes(), QByteArray("caf\xe9\r\n-12\r\n 1.50000000000000E+0000\r\n"
                                  "-1.00000000000000E-0003\r\nTRUE\r\nFALSE\r\n\r\n\r\n"));
}

// ---- Escapes ----

QString U(const char *utf8) {
  return QString::fromUtf8(utf8);
}

// Checked against the code page itself: a character is plain exactly when Windows-1252 writes
// and reads it back as itself and it is no control but tab.
TEST(ProjectTextEscapes, PlainCharactersAreThoseTheCodePageKeepsAndNoControls) {
  int plain = 0;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const QString s{QChar(char16_t(c))};
    QStringEncoder encode("windows-1252");
    ASSERT_TRUE(encode.isValid());
    const QByteArray bytes = encode(s);
    QStringDecoder decode("windows-1252");
    const bool kept = !encode.hasError() && bytes.size() == 1 && QString(decode(bytes)) == s;
    const bool control = (c < 0x20 && c != u'\t') || c == 0x7F;
    EXPECT_EQ(IsPlainInProjectFile(c), kept && !control) << std::hex << unsigned(c);
    plain += IsPlainInProjectFile(c);
  }
  // Tab, 95 printable ASCII, 96 Latin-1, 27 Windows letters and signs and 5 kept code points.
  EXPECT_EQ(plain, 1 + 95 + 96 + 27 + 5);
  EXPECT_FALSE(IsPlainInProjectFile(0x1F600));
}

TEST(ProjectTextEscapes, TextsAndTheirEscapedForms) {
  const struct {
    const char *name;
    QString text, escaped;
  } cases[] = {
      {"Welsh", U("T\u0177 Newydd, \u0175"), "T&#375; Newydd, &#373;"},
      {"Polish", U("\u0141\u00f3d\u017a"), U("&#321;\u00f3d&#378;")},
      {"CJK", U("\u4e2d\u6587"), "&#20013;&#25991;"},
      {"emoji, one character of two units", U("\U0001F600!"), "&#128512;!"},
      {"line breaks", "a\r\nb\nc\rd", "a&#13;&#10;b&#10;c&#13;d"},
      {"controls", QString(QChar(0)) + QChar(1) + QChar(0x1A) + QChar(0x7F) + QChar(0x80),
       "&#0;&#1;&#26;&#127;&#128;"},
      {"tab stays", "a\tb", "a\tb"},
      {"an escape typed as text", "&#375; &#", "&#38;#375; &#38;#"},
      {"ampersands of words stay", "R&D & Sons;", "R&D & Sons;"},
      {"Windows letters stay", U("\u20ac5 \u2019s \u0152"), U("\u20ac5 \u2019s \u0152")},
      {"a lone surrogate", QString(QChar(0xD83D)) + "x", "&#55357;x"},
      {"a block marker", "SAP10_DWELLING_END", "SAP10_DWELLING_END"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapeProjectText(c.text), c.escaped);
    EXPECT_EQ(UnescapeProjectText(c.escaped), c.text);
  }
  // What the writer never writes stays as it is.
  for (const char *odd : {"&#;", "&#x41;", "&#12345678;", "&#1114112;", "&#65", "&", "&#-1;"})
    EXPECT_EQ(UnescapeProjectText(QString::fromLatin1(odd)), QString::fromLatin1(odd)) << odd;
  EXPECT_EQ(UnescapeProjectText(u"&#1114111;"), QString::fromUcs4(U"\U0010FFFF"));
}

// A writer without escapes writes as earlier versions did and notes a text that needs them;
// one with escapes writes every text on one plain line, which the reader gives back exactly.
TEST(ProjectTextEscapes, WriterNotesNeedAndReaderUndoesEscapes) {
  const QString needing[] = {U("T\u0177"), "two\r\nlines", QString(QChar(1)), U("\U0001F600")};
  const QString plain[] = {U("caf\u00e9 \u20ac"), "&#375;", "a\tb", ""};
  for (const QString &t : plain) {
    TProjectLineWriter w;
    w.Text(t);
    EXPECT_FALSE(w.NeedsEscapes()) << t.toStdString();
  }
  for (const QString &t : needing) {
    TProjectLineWriter w;
    w.Text(t);
    EXPECT_TRUE(w.NeedsEscapes()) << t.toStdString();
  }
  TProjectLineWriter w(true);
  for (const QString &t : needing)
    w.Text(t);
  for (const QString &t : plain)
    w.Text(t);
  w.RawText("&#375;");
  const QByteArray bytes = w.Bytes();
  EXPECT_EQ(bytes,
            QByteArray("T&#375;\r\ntwo&#13;&#10;lines\r\n&#1;\r\n&#128512;\r\ncaf\xe9 \x80\r\n"
                       "&#38;#375;\r\na\tb\r\n\r\n&#375;\r\n"));
  TProjectLineReader r;
  r.SetBytes(bytes);
  r.SetUnescapeTexts(true);
  for (const QString &t : needing)
    EXPECT_EQ(r.Text(), t);
  for (const QString &t : plain)
    EXPECT_EQ(r.CheckedText(), t);
  EXPECT_EQ(r.RawText(), "&#375;");
  EXPECT_TRUE(r.AtEnd());
  // Read as earlier versions read it, every value is on its own line, escapes showing.
  TProjectLineReader older;
  older.SetBytes(bytes);
  EXPECT_EQ(older.Remaining(), 9);
  EXPECT_EQ(older.Text(), "T&#375;");
  EXPECT_EQ(older.Text(), "two&#13;&#10;lines");
}

TEST(ProjectTextEscapes, NoLineOfATextEndsItsBlock) {
  const QString end = QStringLiteral("{End of description}");
  {
    TProjectLineWriter w;
    w.BlockLine(end, end);
    EXPECT_TRUE(w.NeedsEscapes());
  }
  TProjectLineWriter w(true);
  w.BlockLine(end, end);
  w.BlockLine(" " + end + " ", end, true);
  w.BlockLine(" " + end + " ", end);
  w.RawText(end);
  const QByteArray bytes = w.Bytes();
  EXPECT_EQ(bytes, QByteArray("&#123;End of description}\r\n&#32;{End of description} \r\n"
                              " {End of description} \r\n{End of description}\r\n"));
  TProjectLineReader r;
  r.SetBytes(bytes);
  r.SetUnescapeTexts(true);
  QString text;
  EXPECT_FALSE(r.BlockLine(end, text));
  EXPECT_EQ(text, end);
  EXPECT_FALSE(r.BlockLine(end, text, true));
  EXPECT_EQ(text, " " + end);
  // Written for a reader that compares lines as they stand, a trimming reader ends there.
  EXPECT_TRUE(r.BlockLine(end, text, true));
  EXPECT_TRUE(r.BlockLine(end, text));
}

} // namespace

// The quick paths of the line file: Latin-1 texts skip the code-page converter, plain integer
// lines skip the general conversion; both give what the general routes give.

#include "uProjectTextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TEST(ProjectLineFileFastPaths, WindowsCharactersStillGoThroughTheCodePage) {
  struct {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QString::fromUtf8("caf\xc3\xa9 \xc2\xb0"
                         "C \xc3\xbf"),
       "caf\xe9 \xb0"
       "C \xff"},
      {QString::fromUtf8("\xe2\x82\xac"
                         "5 \xe2\x80\x99s"),
       "\x80"
       "5 \x92s"}, // euro, quote
      {QString::fromUtf8("m\xc2\xb2K/W \xe2\x80\xb0"), "m\xb2K/W \x89"},
      {QStringLiteral("plain"), "plain"},
  };
  for (const auto &c : cases) {
    TProjectLineWriter w;
    w.Text(c.text);
    EXPECT_EQ(w.Bytes(), c.bytes + "\r\n") << c.text.toStdString();
    TProjectLineReader r;
    r.SetBytes(c.bytes + "\r\nnext");
    EXPECT_EQ(r.Text(), c.text);
    EXPECT_EQ(r.Text(), "next");
  }
  // A character beyond the code page is left to the converter, as before.
  const QString greek = QString::fromUtf8("\xce\xa9");
  TProjectLineWriter w;
  w.Text(greek);
  QStringEncoder ansi("windows-1252");
  EXPECT_EQ(w.Bytes(), QByteArray(ansi(greek + QStringLiteral("\r\n"))));
}

TEST(ProjectLineFileFastPaths, IntegerLinesReadAsTheGeneralConversion) {
  const char *lines[] = {"42",
                         " 42 ",
                         "+7",
                         "-0",
                         "007",
                         "2147483647",
                         "-2147483648",
                         "2147483648",
                         "-2147483649",
                         "99999999999",
                         "999999999999999999",
                         "1234567890123456789",
                         "-9223372036854775809",
                         "1 2",
                         "",
                         "+",
                         "-",
                         "\t5\t",
                         "5x",
                         "0x10",
                         "--5",
                         "+-5",
                         "1e3",
                         "1.0"};
  for (const char *line : lines) {
    const QString s = QString::fromLatin1(line);
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok, 10);
    const bool expected = ok && v >= INT32_MIN && v <= INT32_MAX && !s.trimmed().isEmpty();
    std::int32_t got = -99;
    EXPECT_EQ(ParseFileInteger(s, got), expected) << line;
    if (expected)
      EXPECT_EQ(got, v) << line;
    else
      EXPECT_EQ(got, -99) << line; // untouched on failure
  }
}

} // namespace

// The quick paths of the line file: Latin-1 texts skip the code-page converter, plain integer
// and real lines skip the general conversions; all give what the general routes give.

#include "uDelphiFormat.h"
#include "uProjectTextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <span>
#include <vector>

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

// Bit for bit, accepted or not: the real of a line as the general conversion reads the trimmed
// line, and the real of a field as TryStrToFloat reads it.
void ExpectRealAsTheGeneralConversion(const QString &text) {
  double quick = 0, general = 0;
  const bool quickRead = ParseFileReal(text, quick);
  ASSERT_EQ(quickRead, TryStrToFloat(QStringView(text).trimmed(), general)) << text.toStdString();
  if (quickRead) {
    ASSERT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << text.toStdString();
  }
  const bool fieldRead = ParseRealField(text, quick);
  ASSERT_EQ(fieldRead, TryStrToFloat(QStringView(text), general)) << text.toStdString();
  if (fieldRead) {
    ASSERT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << text.toStdString();
  }
  // The reader takes the line from the file's bytes.
  const bool lineRead = TryStrToFloat(QStringView(text).trimmed(), general);
  TProjectLineReader r;
  r.SetBytes(text.toLatin1() + "\r\n");
  quick = r.Real();
  ASSERT_EQ(r.Error() == 0, lineRead) << text.toStdString();
  if (lineRead) {
    ASSERT_EQ(std::memcmp(&quick, &general, sizeof quick), 0) << text.toStdString();
  }
}

TEST(ProjectLineFileFastPaths, RealLinesReadAsTheGeneralConversion) {
  const char *texts[] = {" 1.50000000000000E+0000",
                         "-1.00000000000000E-0003",
                         " 0.00000000000000E+0000",
                         "-0.00000000000000E+0000",
                         " 9.99999999999999E+0307",
                         " 2.22507385850720E-0308",
                         " 1.23456789012345E-0030",
                         " 1.23456789012345E+0037",
                         " 1.5000000000000E+0000",
                         " 1.50000000000000E+000",
                         " 1.50000000000000e+0000",
                         " 1.50000000000000E 0000",
                         " 1,50000000000000E+0000",
                         "x1.50000000000000E+0000",
                         "0",
                         "-0",
                         "+0",
                         "007",
                         "1.",
                         ".5",
                         "-.5",
                         "+.5",
                         ".",
                         "-",
                         "+",
                         "",
                         " ",
                         "1e",
                         "1e+",
                         "1E-",
                         "1e5",
                         "1E+22",
                         "1e23",
                         "1e-22",
                         "1e-23",
                         "0e99999",
                         "0e999999",
                         "2.5 ",
                         "  -3.25",
                         "\t4.5",
                         "4.5\t",
                         "1 2",
                         "1..2",
                         "1e2.5",
                         "--1",
                         "+-1",
                         "9007199254740992",
                         "9007199254740993",
                         "9007199254740991.5",
                         "18446744073709551616",
                         "123456789012345678901234567890",
                         "0.000000000000000000000000001",
                         "1000000000000000000000000000000",
                         "4.35",
                         "21.50",
                         "-5.25",
                         "100.000000000000000000",
                         " 1.50000:0000000E+0000",
                         " 1.5000000/000000E+0000",
                         " 1.23456789012:45E+0000",
                         " 1.2345678901234/E+0000",
                         " 1.50000000000000E+00:0",
                         " :.50000000000000E+0000",
                         " 1.50000000000000E+000/",
                         " 1.5000000000000\xe9"
                         "E+0000"};
  for (const char *t : texts)
    ExpectRealAsTheGeneralConversion(QString::fromLatin1(t));
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 30000; ++i) {
    // The writer's form of values of every size, and of the values a file mostly holds.
    std::uint64_t bits = random();
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x))
      ExpectRealAsTheGeneralConversion(FloatToFileStr(x));
    const double plain = double(std::int64_t(random() % 2000001) - 1000000) /
                         double(std::uint64_t(1) << (random() % 12));
    ExpectRealAsTheGeneralConversion(FloatToFileStr(plain));
    ExpectRealAsTheGeneralConversion(FloatToFileStr(plain / 1000.0));
    ExpectRealAsTheGeneralConversion(Format("%0.2f", plain / 7));
    // Decimal texts of any shape.
    QString t = QString(int(random() % 3), QLatin1Char(' '));
    t += QString::fromLatin1(&"-+ "[random() % 3], 1).trimmed();
    for (int d = int(random() % 21); d > 0; --d)
      t += QLatin1Char(char('0' + random() % 10));
    if (random() % 2) {
      t += QLatin1Char('.');
      for (int d = int(random() % 21); d > 0; --d)
        t += QLatin1Char(char('0' + random() % 10));
    }
    if (random() % 2)
      t += QStringLiteral("e%1").arg(int(random() % 81) - 40);
    ExpectRealAsTheGeneralConversion(t);
  }
}

// Number and Boolean lines that show their own end are read without looking for it: whatever the
// line end (or none), the value, the failure and the next line are those of the general route.
TEST(ProjectLineFileFastPaths, LinesThatShowTheirEndReadAsAnyOther) {
  const char *lines[] = {"42",
                         "-7",
                         "007",
                         "-",
                         "",
                         "123456789012345678",
                         "1234567890123456789",
                         "2147483648",
                         "42 ",
                         " 42",
                         "42x",
                         " 1.50000000000000E+0000",
                         "-1.00000000000000E-0003",
                         " 1.50000000000000E+0000 ",
                         " 1.5000000000000xE+0000",
                         " 1.50000000000000E+00000",
                         "1.5",
                         "TRUE",
                         "FALSE",
                         "TRUE ",
                         "TRUEX",
                         "true",
                         "FALS"};
  const char *ends[] = {"\r\n", "\n", "\r", ""};
  for (const char *line : lines)
    for (const char *end : ends) {
      if (!*line && !*end)
        continue; // no line at all
      const QByteArray bytes = QByteArray(line) + end + (*end ? "next" : "");
      const QString text = QString::fromLatin1(line);
      SCOPED_TRACE(bytes.toStdString());
      std::int32_t i = 0;
      const bool isInt = ParseFileInteger(text, i);
      double x = 0;
      const bool isReal = ParseFileReal(text, x);
      const bool isTrue = text == QLatin1String("TRUE");
      auto next = [&](TProjectLineReader &r) {
        if (*end) {
          EXPECT_EQ(r.Text(), "next");
        }
        EXPECT_TRUE(r.AtEnd());
      };
      TProjectLineReader r;
      r.SetBytes(bytes);
      EXPECT_EQ(r.Int(), isInt ? i : 0);
      EXPECT_EQ(r.Error(), isInt ? 0 : int(ioInvalidNumeric));
      if (isInt)
        next(r);
      r.SetBytes(bytes);
      EXPECT_EQ(r.Real(), isReal ? x : 0);
      EXPECT_EQ(r.Error(), isReal ? 0 : int(ioInvalidNumeric));
      if (isReal)
        next(r);
      r.SetBytes(bytes);
      EXPECT_EQ(r.Bool(), isTrue);
      next(r);
      r.SetBytes(bytes);
      EXPECT_EQ(r.BoolRoutine(), isTrue);
      next(r);
    }
}

// Repeated texts share one string: whichever slot a text lands in, a read gives exactly its own
// line, and changing a text read leaves later reads of the same line as they are.
TEST(ProjectLineFileFastPaths, RepeatedTextsReadAsTheirOwnLines) {
  std::mt19937 random(7);
  std::vector<QByteArray> distinct;
  for (int i = 0; i < 3000; ++i) { // more texts than slots, so that slots are taken over
    QByteArray t = QByteArray::number(i);
    while (t.size() < 1 + int(random() % 70))
      t += char('a' + random() % 26);
    if (i % 97 == 0)
      t += '\xe9'; // not ASCII
    distinct.push_back(t);
  }
  std::vector<QByteArray> lines;
  for (int i = 0; i < 20000; ++i)
    lines.push_back(distinct[random() % (i < 10000 ? 40 : distinct.size())]);
  // Texts of one length alike but for their last characters, read in turn: some of them share
  // a slot while it holds one of the others.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 10000; ++i)
      lines.push_back("Material " + QByteArray::number(10000 + i));
  QByteArray bytes;
  for (const QByteArray &l : lines)
    bytes += l + "\r\n";
  QStringDecoder ansi("windows-1252");
  TProjectLineReader r;
  r.SetBytes(bytes);
  for (const QByteArray &l : lines) {
    QString text = r.Text();
    ASSERT_EQ(text, QString(ansi(l))) << l.toStdString();
    text += QLatin1String("changed");
  }
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Error(), 0);
}

// Real lines repeat: whichever slot a text lands in, a read gives the value of exactly its own
// text, also for texts that differ only in the sign or the last digit of the exponent.
TEST(ProjectLineFileFastPaths, RepeatedRealLinesReadAsTheirOwnValues) {
  std::mt19937 random(11);
  std::vector<QByteArray> distinct;
  for (int i = 0; i < 5000; ++i) { // more texts than slots, so that slots are taken over
    const double x = std::ldexp(double(random()), int(random() % 80) - 60);
    distinct.push_back(FloatToFileStr(x).toLatin1());
    distinct.push_back(FloatToFileStr(-x).toLatin1());
    QByteArray e = distinct.back();
    e[22] = char('0' + (e[22] - '0' + 1) % 10);
    distinct.push_back(e);
  }
  std::vector<QByteArray> lines;
  for (int i = 0; i < 30000; ++i)
    lines.push_back(distinct[random() % (i < 10000 ? 30 : distinct.size())]);
  // Texts alike but for their exponent, read in turn: some of them share a slot while it holds
  // one of the others.
  for (int pass = 0; pass < 2; ++pass)
    for (int e = -8; e <= 30; ++e)
      for (char last = '0'; last <= '9'; ++last)
        lines.push_back(QByteArray(" 1.2345678901234") + last + (e < 0 ? "E-" : "E+") +
                        QByteArray::number(std::abs(e)).rightJustified(4, '0'));
  TProjectLineWriter w;
  std::vector<double> expected;
  for (const QByteArray &t : lines) {
    w.Text(QString::fromLatin1(t));
    double x = 0;
    ASSERT_TRUE(ParseFileReal(QString::fromLatin1(t), x)) << t.toStdString();
    expected.push_back(x);
  }
  TProjectLineReader r;
  r.SetBytes(w.Bytes());
  for (const double x : expected) {
    const double v = r.Real();
    ASSERT_EQ(std::memcmp(&v, &x, sizeof v), 0) << v << " " << x;
  }
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Error(), 0);
  // A line of the form's length that an empty slot would match is still no number.
  TProjectLineReader fresh;
  fresh.SetBytes(QByteArray(23, '\0') + "\r\n");
  EXPECT_EQ(fresh.Real(), 0);
  EXPECT_EQ(fresh.Error(), int(ioInvalidNumeric));
}

// Skip passes a run of equal CR LF lines at once; it must land where skipping line by line
// lands, whatever the run holds, and fail as that would at the end of the file.
TEST(ProjectLineFileFastPaths, SkippedRunsLandWhereLineByLineSkippingLands) {
  const struct {
    const char *name;
    QByteArray bytes;
    int skip;
  } cases[] = {
      {"equal lines", "TRUE\r\nTRUE\r\nTRUE\r\nTRUE\r\nnext\r\n", 3},
      {"run longer than the skip", "0\r\n0\r\n0\r\n0\r\n0\r\n", 2},
      {"empty lines", "\r\n\r\n\r\n\r\nnext\r\n", 4},
      {"one line differs", "FALSE\r\nFALSE\r\nFALSX\r\nFALSE\r\nnext\r\n", 4},
      {"a longer line", "ab\r\nab\r\nabab\r\nab\r\nnext\r\n", 3},
      {"LF line ends", "0\n0\n0\nnext\n", 3},
      {"a CR line end", "0\r\n0\r0\r\n0\r\nnext\r\n", 3},
      {"mixed line ends", "x\r\nx\nx\r\nnext", 3},
      {"a CR LF split by the next line", "x\r\nx\r\n\nx\r\nnext", 3},
      {"run to the end without line end", "7\r\n7\r\n7", 3},
      {"run cut short by the end", "7\r\n7\r\n7\r\n", 5},
      {"last line without line end", "7\r\n7\r\n7\r\n7", 5},
      {"skip of one", "a\r\na\r\nnext", 1},
  };
  for (const auto &c : cases) {
    TProjectLineReader one;
    one.SetBytes(c.bytes);
    for (int i = 0; i < c.skip; ++i)
      one.Skip(1);
    TProjectLineReader run;
    run.SetBytes(c.bytes);
    run.Skip(c.skip);
    EXPECT_EQ(run.Error(), one.Error()) << c.name;
    EXPECT_EQ(run.Remaining(), one.Remaining()) << c.name;
    run.ClearError();
    one.ClearError();
    EXPECT_EQ(run.Text(), one.Text()) << c.name;
  }
}

// The writer remembers the texts of the values it writes: many distinct values, whose slots
// meet, written again and again in changing order, must each keep their own text.
TEST(ProjectLineFileFastPaths, RememberedWriterTextsAreEachValuesOwn) {
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i)
    values.push_back(i * 0.25);
  for (int i = 0; i < 3000; ++i)
    values.push_back(100 + i + 0.5);
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i)
    values.push_back(std::ldexp(double(random() >> 11), -int(random() % 80)));
  for (const double x : {-0.0, 1e300, -1e-300, 0.005, -0.005, 2.675, 1.0 / 3,
                         std::numeric_limits<double>::infinity(), std::nan("")})
    values.push_back(x);
  std::vector<double> order = values;
  for (int pass = 0; pass < 3; ++pass) {
    std::shuffle(order.begin(), order.end(), random);
    TProjectLineWriter w;
    QByteArray expected;
    for (const double x : order) {
      w.Real(x);
      char text[FloatToFileLength];
      FloatToFileChars(x, text);
      expected += QByteArray(text, FloatToFileLength) + "\r\n";
    }
    ASSERT_EQ(w.Bytes(), expected) << "pass " << pass;
  }
  // Lines of two-decimal fields, with values whose texts are long or not numbers.
  TProjectLineWriter w;
  QString expected;
  for (size_t at = 0; at < order.size(); at += 48) {
    const std::span<const double> line(order.data() + at, std::min<size_t>(48, order.size() - at));
    w.TwoDecimalsLine(line, '|');
    for (const double x : line)
      expected += Format("%0.2f", x) + QLatin1Char('|');
    expected += QLatin1String("\r\n");
  }
  EXPECT_EQ(w.Bytes(), expected.toLatin1());
}

} // namespace

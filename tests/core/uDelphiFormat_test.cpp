/*
 * Pins the rules of the number, text and date conversions with tables of inputs and exact expected
 * results, so a changed digit, space or sign fails. Two rounding rules live side by side: Round
 * takes halves to the even neighbour, while text formatting takes an exact half away from zero.
 * Dates are real numbers, with whole days since 30 December 1899 and the time as a fraction of a
 * day. Input that cannot be converted is checked as well, as an exception, a default or a false
 * result.
 */
#include "uDelphiFormat.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(DelphiRound, HalvesGoToTheEvenNeighbour) {
  struct {
    double x;
    int64_t expected;
  } cases[] = {{0.5, 0},
               {1.5, 2},
               {2.5, 2},
               {-0.5, 0},
               {-1.5, -2},
               {-2.5, -2},
               {2.4999, 2},
               {72.5, 72},
               {73.5, 74},
               {-2.6, -3},
               {1e15 + 0.5, 1000000000000000},
               {4503599627370497.0, 4503599627370497},
               // below zero the floor is one under the truncation
               {-3.5, -4},
               {-0.3, 0},
               {-7.25, -7},
               {-4503599627370497.0, -4503599627370497},
               // the largest doubles inside the 64-bit range
               {9223372036854774784.0, 9223372036854774784},
               {-9223372036854774784.0, -9223372036854774784}};
  for (const auto &c : cases)
    EXPECT_EQ(Round(c.x), c.expected) << c.x;
  EXPECT_THROW(Round(kNaN), EInvalidOp);
  EXPECT_THROW(Round(1e19), EInvalidOp);
  // -2^63 would fit in int64_t, yet it is refused like the values out of range; the next double
  // above it, 1024 higher, is accepted in the table.
  EXPECT_THROW(Round(-9223372036854775808.0), EInvalidOp);
  EXPECT_THROW(Round(kInf), EInvalidOp);
  EXPECT_THROW(Round(-kInf), EInvalidOp);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_THROW(Trunc(kInf), EInvalidOp);
}

struct TFormatCase {
  const char *pattern;
  QString (*make)(const char *);
  const char *expected;
};

// The arguments are written into a lambda without captures, which lets it convert to a plain
// function pointer, so calls with different argument types fit in one array. They are evaluated
// when the test calls make and must be literals or names visible at namespace scope, such as kNaN.
#define FMT(pattern, expected, ...)                                                                \
  TFormatCase {                                                                                    \
    pattern, [](const char *p) { return Format(QString::fromLatin1(p), __VA_ARGS__); }, expected   \
  }

// Precision on %d counts digits without the sign, so %0.6d turns -42 into -000042. A width pads
// but does not cut: %10.10f of 0.1 keeps its 12 characters. %f with no precision gives two
// decimals, and on %s a precision cuts the text.
const TFormatCase kFormatCases[] = {
    FMT("%d", "42", 42),
    FMT("%0.6d", "000042", 42),
    FMT("%0.6d", "-000042", -42),
    FMT("%5d|", "   42|", 42),
    FMT("%-5d|", "42   |", 42),
    FMT("%d", "-9223372036854775808", std::numeric_limits<long long>::min()),
    FMT("%s", "abc", QStringLiteral("abc")),
    FMT("%-10s|", "ab        |", "ab"),
    FMT("%.2s", "ab", "abc"),
    FMT("%f", "0.20", 0.2),
    FMT("%f", "0.16", 0.16),
    FMT("%f", "1.60", 1.6),
    FMT("%0.2f", "0.13", 0.125), // an exact half goes away from zero
    FMT("%0.2f", "-0.13", -0.125),
    FMT("%0.2f", "2.67", 2.675), // held as 2.67499999...
    FMT("%0.2f", "2.35", 2.345), // held as 2.34500000...
    FMT("%0.2f", "0.99", 0.995),
    FMT("%0.0f", "3", 2.5),
    FMT("%0.0f", "1", 0.5),
    FMT("%0.f", "2", 1.5),
    FMT("%0.1f", "0.1", 0.05),
    FMT("%0.1f", "10.0", 9.96),
    FMT("%0.4f", "1.0000", 0.99995),
    FMT("%0.3f", "1.000", 1.0005),
    FMT("%0.2f", "0.00", -0.001), // no sign on a zero result
    FMT("%0.2f", "100000000000000000000.00", 1e20),
    FMT("%10.10f", "0.1000000000", 0.1),
    FMT("%.3F", "1.235", 1.23456),
    FMT("%8.2f|", "    3.14|", 3.14159),
    FMT("%0.2f", "3.00", 3),
    FMT("%f", "NAN", kNaN),
    FMT("%.0n", "1,234,567", 1234567.0),
    FMT("%.2n", "-1,234.50", -1234.5),
    FMT("%.0n", "999", 999.0),
    FMT("%d%%", "5%", 5),
    FMT("%s|%s|%0.4f", "a|b|0.5000", "a", "b", 0.5),
    FMT("Version %s", "Version 10.2.0.1", "10.2.0.1"),
    FMT("%s", "ab", QStringLiteral("a") + QStringLiteral("b")),
    FMT("%s", "cd", QStringView(u"cd")),
    FMT("%s %s", "e f", QLatin1String("e"), QChar('f')),
};

TEST(DelphiFormat, PatternsAndRounding) {
  for (const auto &c : kFormatCases)
    EXPECT_EQ(c.make(c.pattern), QString::fromLatin1(c.expected)) << c.pattern;
}

TEST(DelphiFormat, BadPatternOrArgumentRaises) {
  EXPECT_THROW(Format("%d", 1.5), EConvertError);
  EXPECT_THROW(Format("%s", 1), EConvertError);
  EXPECT_THROW(Format("%f", "x"), EConvertError);
  EXPECT_THROW(Format("%d %d", 1), EConvertError);
  EXPECT_THROW(Format("%x", 1), EConvertError);
  EXPECT_THROW(Format("100%", 1), EConvertError);
  try {
    Format("%d", 1.5);
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Format '%d' invalid or incompatible with argument"));
  }
}

TEST(DelphiFormat, LocaleDoesNotChangeTheText) {
  // A comma-decimal C locale where one is installed, and the Qt default locale always.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // setlocale returns a pointer to storage that a later call may overwrite, so the name is copied
  // before the loop changes the locale.
  const std::string oldC = std::setlocale(LC_ALL, nullptr);
  // setlocale returns null and changes nothing for a locale that is not installed, so the names
  // are tried until one works.
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
    if (std::setlocale(LC_ALL, name))
      break;
  EXPECT_EQ(Format("%0.2f", 1234.5), QStringLiteral("1234.50"));
  EXPECT_EQ(FloatToStr(0.5), QStringLiteral("0.5"));
  EXPECT_EQ(FloatToFileStr(1.5), QStringLiteral(" 1.50000000000000E+0000"));
  EXPECT_EQ(StrToFloat("2.25"), 2.25);
  EXPECT_EQ(StrToFloatDef("2,25", -1), -1);
  // Both locales belong to the whole process. The checks above are EXPECT and not ASSERT, so a
  // failed one still reaches these two lines.
  std::setlocale(LC_ALL, oldC.c_str());
  QLocale::setDefault(before);
}

TEST(DelphiFormat, FormatFloatPatterns) {
  struct {
    const char *pattern;
    double x;
    const char *expected;
  } cases[] = {
      {"0.0000", 0.00004, "0.0000"},
      {"0.0000", -0.00004, "0.0000"},
      {"0.0000", 0.00005, "0.0001"},
      {"0.0000", 12.3456789, "12.3457"},
      {"0.00", 1.005, "1.00"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"0.##", 1.5, "1.5"},
      {"0.##", 2, "2"},
      {"0", 2.5, "3"},
      {"#.00", 0.5, ".50"},
      {"0.0 m", 1.25, "1.3 m"},
      {"0.0000", -1.23456, "-1.2346"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.x), QString::fromLatin1(c.expected))
        << c.pattern << " " << c.x;
}

TEST(DelphiFormat, FloatToStrShortestFifteenDigits) {
  struct {
    double x;
    const char *expected;
  } cases[] = {
      {1.5, "1.5"},
      {12, "12"},
      {100, "100"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.23e-7, "1.23E-7"},
      {1.5e20, "1.5E20"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.9, "1E15"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FloatToStr(c.x), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(DelphiFormat, FileRealIsTwentyThreeCharacters) {
  struct {
    double x;
    const char *expected;
  } cases[] = {
      {1.5, " 1.50000000000000E+0000"},
      {-1.5, "-1.50000000000000E+0000"},
      {0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {123.456, " 1.23456000000000E+0002"},
      {0.1 + 0.2, " 3.00000000000000E-0001"},
      {9.999999999999999, " 1.00000000000000E+0001"},
      {1e-300, " 1.00000000000000E-0300"},
      {5e-324, " 4.94065645841247E-0324"},
      {1.7976931348623157e308, " 1.79769313486232E+0308"},
      {kNaN, " 0.00000000000000E+0000"}, // kept readable rather than writing "Nan"
      {-kInf, " 0.00000000000000E+0000"},
  };
  for (const auto &c : cases) {
    const QString s = FloatToFileStr(c.x);
    EXPECT_EQ(s, QString::fromLatin1(c.expected));
    EXPECT_EQ(s.size(), 23);
  }
  // Reading back any written real gives it to 15 significant digits.
  for (double x : {1.0 / 3, -2.0 / 7, 6.02214076e23, 1.5e-12, 0.035, 273.15, 1e300}) {
    const double back = StrToFloat(FloatToFileStr(x));
    // Fourteen decimals after a leading digit of at least 1 leave a relative error of at most
    // 5e-15, so 1e-14 allows twice that.
    EXPECT_NEAR(back, x, std::fabs(x) * 1e-14) << x;
  }
}

// Spaces around the number are accepted, but not between sign and digits. 1e-400 is too small for
// a double and reads as 0, while 1e400 is too large and is refused.
TEST(DelphiFormat, ReadingNumbersAcceptsPointOnly) {
  struct {
    const char *text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},  {" 1.5 ", true, 1.5}, {"-1.5E+3", true, -1500}, {"+.5", true, 0.5},
      {"5.", true, 5},     {"1e-400", true, 0},  {"1,5", false, 0},        {"", false, 0},
      {".", false, 0},     {"1e", false, 0},     {"abc", false, 0},        {"1.5x", false, 0},
      {"1e400", false, 0}, {"INF", false, 0},    {"0x10", false, 0},       {"- 1", false, 0},
  };
  for (const auto &c : cases) {
    double v = -99;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, -99) << c.text; // untouched on failure
    }
  }
  EXPECT_EQ(StrToFloatDef("x", 7), 7);
  try {
    StrToFloat("x");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid floating point value"));
  }
  EXPECT_EQ(StrToIntDef("12", 0), 12);
  EXPECT_EQ(StrToIntDef("12.0", -1), -1);
  // The result is 32 bits wide: -2147483648 is the lowest value that fits, and 2147483648 is one
  // past the highest, so the default comes back.
  EXPECT_EQ(StrToIntDef("-2147483648", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(StrToIntDef("2147483648", 0), 0);
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  try {
    StrToInt("abc");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid integer value"));
  }
  // code is 0 on success, otherwise the position, counted from 1, where reading stopped: 12x gives
  // the 12 read so far and position 3, and empty text gives position 1.
  int code = -1;
  EXPECT_EQ(Val("12x", code), 12);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(Val("", code), 0);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Val("  7", code), 7);
  EXPECT_EQ(code, 0);
}

TEST(DelphiDateTime, DaysSince30December1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);

  const QDateTime evening(QDate(2024, 2, 29), QTime(18, 0), Qt::LocalTime);
  EXPECT_EQ(QDateTimeToDateTime(evening), 45351.75);
  EXPECT_EQ(DateTimeToQDateTime(45351.75), evening);
  const QDateTime withMs(QDate(2023, 7, 1), QTime(23, 59, 59, 999), Qt::LocalTime);
  // The fraction for 23:59:59.999 has no exact double, so the way back has to round to the nearest
  // millisecond rather than cut.
  EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(withMs)), withMs);
  // Before the epoch the fraction still counts forward from midnight.
  EXPECT_EQ(DateTimeToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime));
  // The whole part counts days back and the fraction counts hours forward: -1.25 is day -1 at
  // 06:00, not 18:00 on the day before.
  EXPECT_EQ(QDateTimeToDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::LocalTime)), -1.25);
  EXPECT_THROW(DateTimeToQDateTime(kNaN), EConvertError);
  EXPECT_NEAR(Now(), QDateTimeToDateTime(QDateTime::currentDateTime()), 1.0 / 86400);
  EXPECT_EQ(Date(), std::trunc(Now()));
}

TEST(DelphiDateTime, FormatDateTimePatterns) {
  const TDateTime t = EncodeDate(2024, 2, 9) + EncodeTime(7, 5, 9, 45);
  struct {
    const char *pattern;
    const char *expected;
  } cases[] = {
      {"dd/mm/yyyy", "09/02/2024"},     {"hh:nn:ss", "07:05:09"},
      {"d/m/yy h:n:s", "9/2/24 7:5:9"}, {"hh:mm", "07:05"}, // minutes after an hour
      {"'Date' dd", "Date 09"},         {"yyyy-mm-dd hh:nn:ss.zzz", "2024-02-09 07:05:09.045"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatDateTime(c.pattern, t), QString::fromLatin1(c.expected)) << c.pattern;
  // Less than half a millisecond before midnight shows the next day.
  const TDateTime almost = 45351 + (86400000 - 0.4) / 86400000;
  // 0.4 ms before midnight rounds up to 86400000 ms, a full day, which carries from day 45351, 29
  // February, into 1 March.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", almost), QStringLiteral("01/03/2024 00:00:00"));
  EXPECT_EQ(DateToStr(45351.75), QStringLiteral("29/02/2024"));
  EXPECT_EQ(DateTimeToStr(45351), QStringLiteral("29/02/2024"));
  EXPECT_EQ(DateTimeToStr(45351.75), QStringLiteral("29/02/2024 18:00:00"));
}

// Two-digit years go to different centuries: 24 is 2024 and 99 is 1999. Text left over after the
// date, an impossible day or hour, and year-first order are refused.
TEST(DelphiDateTime, ReadingDayFirstDates) {
  struct {
    const char *text;
    bool ok;
    double value;
  } cases[] = {
      {"29/02/2024 18:00:00", true, 45351.75},
      {"29/02/2024 18:00", true, 45351.75},
      {"29/02/2024", true, 45351},
      {"1/3/2024", true, 45352},
      {"01/01/24", true, 45292},
      {"31/12/99", true, 36525},
      {"29/02/2023", false, 0},
      {"2024-02-29", false, 0},
      {"29/02/2024 25:00", false, 0},
      {"29/02/2024x", false, 0},
      {"", false, 0},
  };
  for (const auto &c : cases) {
    TDateTime v = -99;
    EXPECT_EQ(TryStrToDateTime(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  try {
    StrToDateTime("x");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid date and time"));
  }
}

} // namespace

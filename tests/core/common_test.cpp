/*
 * Pins down the edge cases of the shared helper routines for delimited fields, number conversion,
 * rounding, tolerant comparison and complex arithmetic. Most cases are rows of one table: a row
 * holds a function to run and the value it must give, and a single test walks through the table.
 * Routines that change their argument go through small wrappers that copy the text first.
 * Behaviour that does not fit one value, such as exceptions, lists and matrices, has tests of its
 * own after the table.
 */
#include "common.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>
#include <variant>

namespace {

using TValue = std::variant<bool, int64_t, double, QString>;

// One row of the table. The call is held as a function, so it runs inside the test and not while
// the table is being built. Both sides must hold the same variant alternative, which is why int
// results are cast to int64_t and expected texts are written as QString.
struct TCommonCase {
  const char *name;
  std::function<TValue()> actual;
  TValue expected;
};

// In-place routines report their result and what they left of the text.
QString Take(const QString &text, QString (*take)(QString &, QChar)) {
  // The routine cuts the field off its argument, so it works on a copy. For "a|b|c" it returns "a"
  // and leaves "b|c", reported as "a / b|c".
  QString t = text;
  const QString r = take(t, QLatin1Char('|'));
  return r + QStringLiteral(" / ") + t;
}

QString Replace(const QString &text, int n, const QString &value) {
  // ReplaceField edits in place and the caller's text is const, so a copy is changed and returned.
  QString t = text;
  ReplaceField(t, QLatin1Char('|'), n, value);
  return t;
}

// Returns the number and hands back through rest what remains of the text, so that a case can
// check both. The flag chooses the result for a bad number: -1 when true, 0 when false.
int64_t TakeInt(const QString &text, bool flag, QString *rest) {
  QString t = text;
  const int64_t r = TakeIntField(t, QLatin1Char('|'), flag);
  *rest = t;
  return r;
}

// Turns a value into text for failure messages, with quotes around strings so that an empty one
// can be seen.
std::string Show(const TValue &v) {
  return std::visit(
      [](const auto &x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, QString>)
          return "\"" + x.toStdString() + "\"";
        else if constexpr (std::is_same_v<T, bool>)
          return x ? "true" : "false";
        else
          return std::to_string(x);
      },
      v);
}

const QChar bar = QLatin1Char('|');

// Fields count from 1, and a number outside the text gives an empty field. Conversions that take a
// flag give -1 for bad input when it is set and 0 when it is not, so a flagged -1 can also be a
// real value. RoundUp goes away from zero but ignores a tiny excess: 2.000001 stays 2, while
// 2.00002 becomes 3. Over gives 0 when the divisor shows as zero at four decimals: 0.00004 does,
// 0.00005 shows as 0.0001 and so 1 is divided by it, giving 20000.
const TCommonCase kCases[] = {
    // Fields
    {"field 2 of a|b|c", [] { return TValue(GetField("a|b|c", bar, 2)); }, QString("b")},
    {"field 4 of a|b|c", [] { return TValue(GetField("a|b|c", bar, 4)); }, QString()},
    {"field 0 of a|b|c", [] { return TValue(GetField("a|b|c", bar, 0)); }, QString()},
    {"field 2 of a||c", [] { return TValue(GetField("a||c", bar, 2)); }, QString()},
    {"field 3 of a||c", [] { return TValue(GetField("a||c", bar, 3)); }, QString("c")},
    {"field 1 of empty", [] { return TValue(GetField("", bar, 1)); }, QString()},
    {"TakeField without separator", [] { return TValue(Take("abc", TakeField)); },
     QString("abc / ")},
    {"TakeField leaves the rest", [] { return TValue(Take("a|b|c", TakeField)); },
     QString("a / b|c")},
    {"ReplaceField 2", [] { return TValue(Replace("a|b|c", 2, "X")); }, QString("a|X|c")},
    {"ReplaceField 3 ends with separator", [] { return TValue(Replace("a|b|c", 3, "X")); },
     QString("a|b|X|")},
    {"ReplaceField past the end", [] { return TValue(Replace("a|b", 4, "X")); },
     QString("a|b||X|")},
    {"TakeIntField 12abc flagged",
     [] {
       // "12abc" is not a whole number, so the result is -1, yet the field and its separator are
       // still taken off and "x" remains.
       QString rest;
       const int64_t v = TakeInt("12abc|x", true, &rest);
       return TValue(QString::number(v) + " / " + rest);
     },
     QString("-1 / x")},
    {"TakeIntField 12abc unflagged",
     [] {
       // The same bad field gives 0 without the flag; the rest is not looked at here.
       QString rest;
       return TValue(TakeInt("12abc|x", false, &rest));
     },
     int64_t(0)},
    {"TakeIntField reads 20 characters only",
     [] {
       // There are 18 zeros before 12345, so the first 20 characters end in 12 and the digits 345
       // are never read.
       QString rest;
       return TValue(TakeInt("00000000000000000012345|", true, &rest));
     },
     int64_t(12)},
    {"TakeFloatField 1,5",
     [] {
       // The field reader takes a comma as the decimal point, whereas ValFloat below stops at it
       // and reads "1,5" as 1. The text needs a variable of its own because the routine shortens
       // it.
       QString t = "1,5|";
       return TValue(TakeFloatField(t, bar, true));
     },
     1.5},
    {"TakeFloatField bad flagged",
     [] {
       // With the flag set, text that is no number gives -1, as it does for whole numbers.
       QString t = "x|";
       return TValue(TakeFloatField(t, bar, true));
     },
     -1.0},
    {"TakeFloatField bad unflagged",
     [] {
       // Without the flag the same text gives 0, which a caller cannot tell from a field that
       // really holds 0.
       QString t = "x|";
       return TValue(TakeFloatField(t, bar, false));
     },
     0.0},
    {"GetFieldAsFloat trims", [] { return TValue(GetFieldAsFloat("a| 2.5 |c", bar, 2)); }, 2.5},
    {"GetFieldAsInt truncates negative",
     [] { return TValue(int64_t(GetFieldAsInt("-2.9|c", bar, 1))); }, int64_t(-2)},
    {"CountChar", [] { return TValue(int64_t(CountChar("a|b||", bar))); }, int64_t(3)},
    // Conversions
    {"ValInt hexadecimal $", [] { return TValue(int64_t(ValInt("$1F", true))); }, int64_t(31)},
    {"ValInt 0x and blanks", [] { return TValue(int64_t(ValInt("  0x10", true))); }, int64_t(16)},
    {"ValInt trailing blank", [] { return TValue(int64_t(ValInt("12 ", true))); }, int64_t(-1)},
    {"ValInt empty unflagged", [] { return TValue(int64_t(ValInt("", false))); }, int64_t(0)},
    {"ValInt overflow", [] { return TValue(int64_t(ValInt("2147483648", true))); }, int64_t(-1)},
    {"ValInt most negative", [] { return TValue(int64_t(ValInt("-2147483648", true))); },
     int64_t(-2147483648LL)},
    {"ValIntViaFloat 3.9", [] { return TValue(ValIntViaFloat("3.9", true)); }, int64_t(3)},
    {"ValIntViaFloat partial flagged", [] { return TValue(ValIntViaFloat("3.9kg", true)); },
     int64_t(-1)},
    {"ValIntViaFloat partial unflagged", [] { return TValue(ValIntViaFloat("3.9kg", false)); },
     int64_t(3)},
    {"ValFloat reads a start", [] { return TValue(ValFloat("1.5e2x")); }, 150.0},
    {"ValFloat empty", [] { return TValue(ValFloat("")); }, 0.0},
    {"ValFloat comma is not a point", [] { return TValue(ValFloat("1,5")); }, 1.0},
    {"IsNumeric 1E3", [] { return TValue(IsNumeric("1E3")); }, true},
    {"IsNumeric 1,5", [] { return TValue(IsNumeric("1,5")); }, false},
    {"BoolToTrueFalse", [] { return TValue(BoolToTrueFalse(true) + BoolToTrueFalse(false)); },
     QString("TRUEFALSE")},
    {"BoolToLowerTrueFalse",
     [] { return TValue(BoolToLowerTrueFalse(true) + BoolToLowerTrueFalse(false)); },
     QString("truefalse")},
    {"PadWithZeros 7 width 4", [] { return TValue(PadWithZeros(7, 4)); }, QString("00007")},
    {"PadWithZeros 123 width 2", [] { return TValue(PadWithZeros(123, 2)); }, QString("123")},
    {"PadWithZeros 12 width 2", [] { return TValue(PadWithZeros(12, 2)); }, QString("012")},
    {"PadWithZeros 0 width 6", [] { return TValue(PadWithZeros(0, 6)); }, QString("0000000")},
    {"ProgramTitle", [] { return TValue(ProgramTitle()); }, QString("QEL Vuvazavi ")},
    {"DegreesToRadians 180", [] { return TValue(DegreesToRadians(180)); }, std::numbers::pi},
    {"RadiansToDegrees pi/2", [] { return TValue(RadiansToDegrees(std::numbers::pi / 2)); }, 90.0},
    // Rounding
    {"RoundUp 2.1", [] { return TValue(int64_t(RoundUp(2.1))); }, int64_t(3)},
    {"RoundUp 2.0", [] { return TValue(int64_t(RoundUp(2.0))); }, int64_t(2)},
    {"RoundUp 2.00002", [] { return TValue(int64_t(RoundUp(2.00002))); }, int64_t(3)},
    {"RoundUp 2.000001", [] { return TValue(int64_t(RoundUp(2.000001))); }, int64_t(2)},
    {"RoundUp -2.1", [] { return TValue(int64_t(RoundUp(-2.1))); }, int64_t(-3)},
    {"RoundUp 0", [] { return TValue(int64_t(RoundUp(0))); }, int64_t(0)},
    {"RoundUpToInt64 5e9+0.1", [] { return TValue(RoundUpToInt64(5e9 + 0.1)); },
     int64_t(5000000001LL)},
    {"RoundUpTo 1.21 at 1", [] { return TValue(RoundUpTo(1.21, 1)); }, 1.3},
    {"RoundUpTo 1.2 at 1", [] { return TValue(RoundUpTo(1.2, 1)); }, 1.2},
    {"RoundUpTo -0.031 at 2", [] { return TValue(RoundUpTo(-0.031, 2)); }, -0.04},
    {"Round2DP 2.345", [] { return TValue(Round2DP(2.345)); }, 2.35},
    {"Round2DP -2.345", [] { return TValue(Round2DP(-2.345)); }, -2.34},
    {"Round2DP 0.125 nudged up", [] { return TValue(Round2DP(0.125)); }, 0.13},
    {"Round2DP 1.005", [] { return TValue(Round2DP(1.005)); }, 1.01},
    // Safe division
    {"Over 1/0.00004", [] { return TValue(Over(1, 0.00004)); }, 0.0},
    {"Over 1/0.0001", [] { return TValue(Over(1, 0.0001)); }, 10000.0},
    {"Over 1/-0.00004", [] { return TValue(Over(1, -0.00004)); }, 0.0},
    {"Over 1/0.00005 shows 0.0001", [] { return TValue(Over(1, 0.00005)); }, 20000.0},
    {"Over 1/0", [] { return TValue(Over(1, 0)); }, 0.0},
    {"Over overflow", [] { return TValue(Over(1e308, 0.001)); }, 0.0},
    {"Over NaN divisor", [] { return TValue(Over(1, std::nan(""))); }, 0.0},
    {"Interpolate midway", [] { return TValue(Interpolate(10, 20, 1, 3, 2)); }, 15.0},
    {"Interpolate not clamped", [] { return TValue(Interpolate(10, 20, 1, 3, 5)); }, 30.0},
    {"Interpolate x1 = x2", [] { return TValue(Interpolate(10, 20, 2, 2, 7)); }, 10.0},
    {"ClampInt low",
     [] {
       // ClampInt changes its argument and the check is on the variable afterwards: -3 is below
       // the range 0 to 5 and becomes 0.
       int v = -3;
       ClampInt(v, 0, 5);
       return TValue(int64_t(v));
     },
     int64_t(0)},
    {"ClampInt high",
     [] {
       // The upper limit belongs to the range: 9 is brought down to 5 itself.
       int v = 9;
       ClampInt(v, 0, 5);
       return TValue(int64_t(v));
     },
     int64_t(5)},
    // Tolerance comparisons
    {"IsEqual2DP 1.0 1.005", [] { return TValue(IsEqual2DP(1.0, 1.005)); }, true},
    {"IsEqual2DP 1.0 1.006", [] { return TValue(IsEqual2DP(1.0, 1.006)); }, false},
    {"IsLessThan2DP 1.0 1.005", [] { return TValue(IsLessThan2DP(1.0, 1.005)); }, false},
    {"IsLessThan2DP 1.0 1.006", [] { return TValue(IsLessThan2DP(1.0, 1.006)); }, true},
    {"IsLessOrEqual2DP 1.0 1.006", [] { return TValue(IsLessOrEqual2DP(1.0, 1.006)); }, true},
    {"IsLessOrEqual2DP 1.006 1.0", [] { return TValue(IsLessOrEqual2DP(1.006, 1.0)); }, false},
    {"IsGreaterThan2DP 1.006 1.0", [] { return TValue(IsGreaterThan2DP(1.006, 1.0)); }, true},
    {"IsGreaterThan2DP 1.004 1.0", [] { return TValue(IsGreaterThan2DP(1.004, 1.0)); }, false},
    {"IsLessThan4DP 1.0 1.0002", [] { return TValue(IsLessThan4DP(1.0, 1.0002)); }, true},
    {"IsLessThan4DP 1.0 1.00005", [] { return TValue(IsLessThan4DP(1.0, 1.00005)); }, false},
    // ComplexAngle
    {"ComplexAngle (0, 1)",
     [] {
       return TValue(ComplexAngle({0, 1}));
     },
     4.71238898038469},
    {"ComplexAngle (0, -1)",
     [] {
       return TValue(ComplexAngle({0, -1}));
     },
     -1.5707963267948966},
    {"ComplexAngle (-1, 0)",
     [] {
       return TValue(ComplexAngle({-1, 0}));
     },
     0.0},
    {"ComplexAngle (1, 0)",
     [] {
       return TValue(ComplexAngle({1, 0}));
     },
     0.0},
    {"ComplexAngle (1, 1)",
     [] {
       // The usual angle of pi/4 is given less one full turn: pi/4 - 2pi = -7pi/4, about -5.498.
       return TValue(ComplexAngle({1, 1}));
     },
     -5.497787143782138},
    {"ComplexAngle (1, -1)",
     [] {
       // Below the real axis the usual angle is already negative and is given unchanged.
       return TValue(ComplexAngle({1, -1}));
     },
     -std::numbers::pi / 4},
    {"ComplexAngle (-1, 1)",
     [] {
       // Again one turn is taken off: 3pi/4 - 2pi = -5pi/4.
       return TValue(ComplexAngle({-1, 1}));
     },
     -5 * std::numbers::pi / 4},
    {"ComplexAngle (-1, -1)",
     [] {
       // The usual angle here is -3pi/4, so no turn is taken off.
       return TValue(ComplexAngle({-1, -1}));
     },
     -3 * std::numbers::pi / 4},
};

TEST(CommonRoutines, EdgeCases) {
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.name);
    const TValue got = c.actual();
    // The kinds are compared before the values, because std::get throws if the result holds
    // another alternative than the expected one.
    ASSERT_EQ(got.index(), c.expected.index()) << Show(got);
    // Doubles may differ by one part in 10^12, and by 1e-12 outright when the expected value is
    // below 1; for 20000 that allows 2e-8. Other kinds must match exactly.
    if (const auto *d = std::get_if<double>(&c.expected))
      EXPECT_NEAR(std::get<double>(got), *d, 1e-12 * std::max(1.0, std::fabs(*d)));
    else
      EXPECT_EQ(got, c.expected) << Show(got) << " expected " << Show(c.expected);
  }
}

TEST(CommonRoutines, RoundUpOutside32BitsIsARangeError) {
  // 3e9 is above 2147483647, the largest 32-bit integer, so the int version throws where the
  // 64-bit one returns the value. NaN is reported by a different exception.
  EXPECT_THROW(RoundUp(3e9), ERangeError);
  EXPECT_EQ(RoundUpToInt64(3e9), 3000000000LL);
  EXPECT_THROW(RoundUp(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

// At every number of places the result is the double nearest the decimal rounded up (read
// from its text), and places below zero round up to tens, hundreds and so on.
TEST(CommonRoutines, RoundUpToGivesTheNearestDoubleOfTheDecimalAtEveryPlace) {
  for (int n = 0; n <= 15; ++n) {
    SCOPED_TRACE(n);
    // 1/3 rounded up at n places: n threes but the last a four ("1" at 0 places)
    const std::string third = n == 0 ? "1" : "0." + std::string(std::size_t(n - 1), '3') + "4";
    // Compared exactly and without a tolerance: at 3 places the result must be the very double
    // that "0.334" reads as.
    EXPECT_EQ(RoundUpTo(1.0 / 3, n), std::strtod(third.c_str(), nullptr));
  }
  // Runs to 22 places; 10^22 is the largest power of ten that a double holds exactly.
  for (int n = 0; n <= 22; ++n) {
    SCOPED_TRACE(n);
    const std::string exponent = "e-" + std::to_string(n);
    const double six = std::strtod(("6" + exponent).c_str(), nullptr);
    // Five and a half units of the last place go up to six: at 2 places 0.055 becomes 0.06.
    EXPECT_EQ(RoundUpTo(std::strtod(("5.5" + exponent).c_str(), nullptr), n), six);
    // A value already on the grid must stay put, even though its double may lie slightly above the
    // decimal; it must not move on to seven units.
    EXPECT_EQ(RoundUpTo(six, n), six);
  }
  // At -2 places the unit is a hundred: 12.34 hundreds go up to 13.
  EXPECT_EQ(RoundUpTo(1234, -2), 1300.0);
  // Negative values move away from zero: -123.4 tens become -124 tens.
  EXPECT_EQ(RoundUpTo(-1234, -1), -1240.0);
}

TEST(CommonRoutines, SplitDelimitedFollowsStringListRules) {
  // A trailing separator adds an empty last item, but empty text gives no item at all. Inside
  // quotes a doubled quote stands for one, and a quote left open runs to the end of the text.
  struct {
    const char *text;
    QStringList expected;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"", {}},
      {"  a b,c", {"a", "b", "c"}},                          // blanks separate too
      {"\"a b\",\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}}, // quotes keep blanks
      {"\"open", {"open"}},
  };
  // The list starts with an old entry and is shared by the cases, so each also shows that
  // SplitDelimited drops what was there before.
  QStringList list{"stale"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    SplitDelimited(QLatin1Char(','), QString::fromUtf8(c.text), list);
    EXPECT_EQ(list, c.expected);
  }
}

TEST(CommonRoutines, ComplexArithmetic) {
  Complex z;
  SetComplex(z, 3, -4);
  EXPECT_DOUBLE_EQ(ComplexAbs(z), 5);
  // (1+2i)(3+4i) = (3-8) + (4+6)i = -5+10i; the division below takes the product back to 1+2i.
  const Complex p = ComplexMultiply({1, 2}, {3, 4});
  EXPECT_DOUBLE_EQ(p.re, -5);
  EXPECT_DOUBLE_EQ(p.im, 10);
  const Complex q = ComplexDivide({-5, 10}, {3, 4});
  EXPECT_NEAR(q.re, 1, 1e-12);
  EXPECT_NEAR(q.im, 2, 1e-12);
  // Dividing by zero gives zero, in keeping with Over, and not an infinity or NaN that would
  // spread through later sums.
  const Complex zero = ComplexDivide({1, 1}, {0, 0});
  EXPECT_EQ(zero.re, 0);
  EXPECT_EQ(zero.im, 0);
  const Complex s = ComplexAdd({1, 2}, {3, -5});
  EXPECT_EQ(s.re, 4);
  EXPECT_EQ(s.im, -3);

  // Row-order product checked against the written-out 2x2 formula.
  const ComplexMatrix a{{1, 1}, {2, 0}, {0, 1}, {1, -1}};
  const ComplexMatrix b{{0, 2}, {1, 0}, {3, 0}, {0, -1}};
  const ComplexMatrix r = ComplexMatrixMultiply(a, b);
  auto expectC = [](const Complex &got, double re, double im) {
    EXPECT_NEAR(got.re, re, 1e-12);
    EXPECT_NEAR(got.im, im, 1e-12);
  };
  expectC(r.m11, -2 + 6, 2);  // (1+i)(2i) + 2*3
  expectC(r.m12, 1, 1 - 2);   // (1+i)*1 + 2*(-i)
  expectC(r.m21, -2 + 3, -3); // i*2i + (1-i)*3
  expectC(r.m22, -1, 1 - 1);  // i*1 + (1-i)(-i)
}

TEST(CommonRoutines, ShowMsgGoesThroughThePromptService) {
  // Declared before the scope object so that it outlives it: the service must still exist while it
  // is installed. The message is recorded here instead of being shown in a box that would wait for
  // a click.
  TRecordingPromptService rec;
  TScopedPromptService scope(&rec);
  ShowMsg("Nothing to print.");
  ASSERT_EQ(rec.Entries().size(), 1);
  EXPECT_EQ(rec.Entries()[0].kind, TPromptKind::Plain);
  EXPECT_EQ(rec.Entries()[0].text, QStringLiteral("Nothing to print."));
  EXPECT_FALSE(rec.Entries()[0].question);
}

TEST(CommonRoutines, ExeFolderEndsWithSeparator) {
  // Callers can add a file name directly. Qt writes paths with forward slashes on Windows too, so
  // the separator is the same on each platform.
  EXPECT_TRUE(ExeFolder().endsWith('/'));
  EXPECT_EQ(ExeFolder(), QCoreApplication::applicationDirPath() + "/");
}

} // namespace

#include "ProductRecordFields.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

namespace {

// A value as it must be to the bit, or the text of the error it raises.
template <class F> std::string Outcome(F read) {
  try {
    const auto v = read();
    if constexpr (std::is_floating_point_v<decltype(v)>)
      return "bits " + std::to_string(std::bit_cast<std::uint64_t>(v));
    else
      return std::to_string(v);
  } catch (const std::exception &e) {
    return e.what();
  }
}

std::string Bits(double v) {
  return "bits " + std::to_string(std::bit_cast<std::uint64_t>(v));
}

std::string NotInteger(const char *text) {
  return std::string("'") + text + "' is not a valid integer value";
}

} // namespace

// The readers of a field, wherever the field stands on its line, give what the records of the
// product files have always been given: a plain number read at once, anything else as the
// general converters read it (-1 or 0 for a real that does not read, -1 for a whole number
// that does not read, or an error where a whole number must read).
TEST(ProductFieldReaders, FieldTextsReadAsTheRecordsExpect) {
  const double max = std::numeric_limits<double>::max();
  const double denormal = std::numeric_limits<double>::denorm_min();
  const struct {
    const char *text;
    std::string real, real0, integer, whole;
  } cases[] = {
      // empty, blank and plain
      {"", Bits(-1), Bits(0), "-1", NotInteger("")},
      {"0", Bits(0), Bits(0), "0", "0"},
      {"-0", Bits(-0.0), Bits(-0.0), "0", "0"},
      {"7", Bits(7), Bits(7), "7", "7"},
      {"-7", Bits(-7), Bits(-7), "-7", "-7"},
      {"007", Bits(7), Bits(7), "7", "7"},
      {"65.0", Bits(65), Bits(65), "-1", NotInteger("65.0")},
      {"-2.125", Bits(-2.125), Bits(-2.125), "-1", NotInteger("-2.125")},
      {"0.1", Bits(0.1), Bits(0.1), "-1", NotInteger("0.1")},
      {"37.7", Bits(37.7), Bits(37.7), "-1", NotInteger("37.7")},
      // the longest plain forms and the first that are not
      {"123456789", Bits(123456789), Bits(123456789), "123456789", "123456789"},
      {"-123456789", Bits(-123456789), Bits(-123456789), "-123456789", "-123456789"},
      {"2147483647", Bits(2147483647), Bits(2147483647), "2147483647", "2147483647"},
      {"-2147483648", Bits(-2147483648.0), Bits(-2147483648.0), "-2147483648", "-2147483648"},
      {"123456789012345", Bits(123456789012345.0), Bits(123456789012345.0), "-1",
       NotInteger("123456789012345")},
      {"1234567890123456", Bits(1234567890123456.0), Bits(1234567890123456.0), "-1",
       NotInteger("1234567890123456")},
      {"9007199254740993", Bits(9007199254740992.0), Bits(9007199254740992.0), "-1",
       NotInteger("9007199254740993")},
      {"0.000000000000001", Bits(1e-15), Bits(1e-15), "-1", NotInteger("0.000000000000001")},
      {"9.999999999999999", Bits(9.999999999999999), Bits(9.999999999999999), "-1",
       NotInteger("9.999999999999999")},
      {"0.0000000000000001", Bits(1e-16), Bits(1e-16), "-1", NotInteger("0.0000000000000001")},
      // exponents and the ends of the range
      {"1e3", Bits(1000), Bits(1000), "-1", NotInteger("1e3")},
      {"1E-2", Bits(0.01), Bits(0.01), "-1", NotInteger("1E-2")},
      {"1.7976931348623157e308", Bits(max), Bits(max), "-1", NotInteger("1.7976931348623157e308")},
      {"4.9406564584124654e-324", Bits(denormal), Bits(denormal), "-1",
       NotInteger("4.9406564584124654e-324")},
      // signs, spaces and bad numbers
      {"+5", Bits(5), Bits(5), "5", "5"},
      {"--5", Bits(-1), Bits(0), "-1", NotInteger("--5")},
      {"-", Bits(-1), Bits(0), "-1", NotInteger("-")},
      {" 5", Bits(5), Bits(5), "5", "5"},
      {"5 ", Bits(5), Bits(5), "-1", NotInteger("5 ")},
      {"1.", Bits(1), Bits(1), "-1", NotInteger("1.")},
      {".5", Bits(0.5), Bits(0.5), "-1", NotInteger(".5")},
      {"-.5", Bits(-0.5), Bits(-0.5), "-1", NotInteger("-.5")},
      {"12.5.6", Bits(-1), Bits(0), "-1", NotInteger("12.5.6")},
      {"1-2", Bits(-1), Bits(0), "-1", NotInteger("1-2")},
      {"x", Bits(-1), Bits(0), "-1", NotInteger("x")},
      {"0x1F", Bits(-1), Bits(0), "31", "31"},
  };
  for (const auto &c : cases) {
    const QString text = QString::fromLatin1(c.text);
    // Alone, first, between two others and last on its line: the field after it must read
    // from where this one ends.
    const struct {
      QString line;
      int skip;
    } places[] = {
        {text, 0}, {text + u",9"_qs, 0}, {u"8,"_qs + text + u",9"_qs, 1}, {u"8,,"_qs + text, 2}};
    for (const auto &place : places) {
      const auto cursor = [&] {
        TFieldCursor f(place.line);
        f.Skip(place.skip);
        return f;
      };
      const auto read = [&](auto take) {
        TFieldCursor f = cursor();
        const std::string value = Outcome([&] { return take(f); });
        const bool last = place.line.endsWith(text) && !place.line.endsWith(u",9"_qs);
        EXPECT_EQ(f.Index(), place.skip + 1);
        EXPECT_EQ(f.Int(), last ? -1 : 9) << "the field after \"" << c.text << '"';
        return value;
      };
      const std::string where =
          std::string("\"") + c.text + "\" in \"" + place.line.toStdString() + '"';
      EXPECT_EQ(read([](TFieldCursor &f) { return f.Real(); }), c.real) << "Real of " << where;
      EXPECT_EQ(read([](TFieldCursor &f) { return f.RealOr0(); }), c.real0)
          << "RealOr0 of " << where;
      EXPECT_EQ(read([](TFieldCursor &f) { return f.Int(); }), c.integer) << "Int of " << where;
      EXPECT_EQ(read([](TFieldCursor &f) { return f.Whole(); }), c.whole) << "Whole of " << where;
    }
  }
}

// Plain decimals of every length the reader takes at once, and one digit more: the one
// division it makes is rounded as the general converter rounds the text, to the bit.
TEST(ProductFieldReaders, PlainDecimalsRoundAsTheConverter) {
  std::mt19937_64 random(76);
  int compared = 0;
  for (int digits = 1; digits <= 16; ++digits)
    for (int decimals = 0; decimals < digits; ++decimals)
      for (int n = 0; n < 300; ++n) {
        std::string text = random() % 2 ? "-" : "";
        for (int i = 0; i < digits; ++i) {
          if (i == digits - decimals && decimals > 0)
            text += '.';
          text += char('0' + random() % 10);
        }
        const QString line = QString::fromStdString(text + ",1");
        TFieldCursor f(line);
        const double read = f.Real();
        double general = 0;
        ASSERT_TRUE(TryStrToFloat(QString::fromStdString(text), general)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(general))
            << text;
        ASSERT_EQ(read, std::strtod(text.c_str(), nullptr)) << text;
        ASSERT_EQ(f.Int(), 1) << text;
        ++compared;
      }
  EXPECT_EQ(compared, 136 * 300);
}

namespace {

struct TNestedBase {
  std::int32_t A = 0;
  QString Name;
};
struct TNested : TNestedBase {
  std::int32_t B = 0;
  double X = 0, Y = 0;
  QString Tail;
};

using namespace productfields;
using N = TNested;

constexpr TFieldRow<TNestedBase> BaseRun[] = {{fkInt, &TNestedBase::A},
                                              {fkText, &TNestedBase::Name}};
constexpr TFieldRow<N> Level8[] = {{fkReal, &N::Y}};
constexpr TFieldRow<N> Level7[] = {Level8};
constexpr TFieldRow<N> Level6[] = {Level7};
constexpr TFieldRow<N> Level5[] = {Level6};
constexpr TFieldRow<N> Level4[] = {Level5};
constexpr TFieldRow<N> Level3[] = {Level4};
constexpr TFieldRow<N> Level2[] = {{fkReal, &N::X}, Level3, {fkInt, &N::B}};
constexpr TFieldRow<N> Level1[] = {Level2};
constexpr TFieldRow<N> NestedLayout[] = {BaseRun, Level1, {fkSkip, 1}, {fkText, &N::Tail}};

} // namespace

// Runs within runs, deeper than the walk keeps in its own loop, and a run of a base class: the
// fields are read in line order all the same.
TEST(ProductFieldReaders, RunsWithinRunsReadInLineOrder) {
  const QString line = u"5,Baxi,1.5,2.25,6,skipped,end"_qs;
  TFieldCursor f(line);
  TNested r;
  ReadFields(f, NestedLayout, r);
  EXPECT_EQ(r.A, 5);
  EXPECT_EQ(r.Name, "Baxi");
  EXPECT_EQ(r.X, 1.5);
  EXPECT_EQ(r.Y, 2.25);
  EXPECT_EQ(r.B, 6);
  EXPECT_EQ(r.Tail, "end");
  EXPECT_EQ(f.Index(), 7);
}

// The fixed-buffer paths of Format "%f", FloatToStr and FloatToFileStr give the same text as
// the plain digit-string forms, value for value.

#include "uDelphiFormat.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// Values where rounding goes wrong first: halves at every decimal place, runs of nines,
// neighbours of powers of ten, both signs, zero, subnormal, tiny and huge values.
std::vector<double> EdgeValues() {
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           0.125,
                           2.675,
                           2.345,
                           0.995,
                           1.0005,
                           0.99995,
                           0.05,
                           9.96,
                           1e20,
                           1e15 + 0.5,
                           123456.5,
                           0.45,
                           1.45,
                           4.35,
                           0.0000005,
                           999999.995,
                           0.9999995,
                           9.5,
                           99.5,
                           1e-5,
                           1e-4,
                           1e-3,
                           1e15,
                           1e16,
                           1e17,
                           123.456,
                           5e-324,
                           DBL_MIN,
                           DBL_MAX,
                           1e-300,
                           1e300,
                           4503599627370497.0,
                           9007199254740993.0,
                           0.1,
                           0.2,
                           0.3,
                           1.0 / 3,
                           2.0 / 3};
  // Powers of ten from 1e-12 to 1e12, because a carry near them changes the number of digits: 9.5
  // with no decimals becomes 10.
  for (int k = -12; k <= 12; ++k) {
    const double p = std::pow(10.0, k);
    for (double m : {1.0, 5.0, 9.5, 9.95, 9.999999999999995})
      v.push_back(m * p);
    // nextafter gives the closest double on either side of the power, where a wrong guess of the
    // decimal exponent shows up.
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, 2 * p));
    // With d = 2, 1234567 / 100 rounds to 12346, so k = -2 gives about 123.465. From d = 7 on the
    // quotient rounds to 0 and the value is half of p.
    for (int d = 0; d <= 18; ++d)
      v.push_back(p * (std::round(1234567.0 / std::pow(10.0, d)) + 0.5)); // .5 at place d
  }
  for (int i = 0; i < 200; ++i)
    v.push_back(i / 8.0); // exact halves, quarters and eighths
  // The size is taken before the loop, since the loop appends to the same vector and would
  // otherwise never reach its end.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i)
    v.push_back(-v[i]);
  return v;
}

// Random bit patterns cover every exponent; short decimals are what files mostly hold.
std::vector<double> RandomValues() {
  // A fixed seed makes a failing value come back on the next run.
  std::mt19937_64 random(20240303);
  std::vector<double> v;
  while (v.size() < 3000) {
    const uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    // Patterns with all exponent bits set are infinities or NaN and are dropped; the loop goes on
    // until 3000 finite values are held.
    if (std::isfinite(x))
      v.push_back(x);
  }
  std::uniform_int_distribution<int> digits(0, 99999999), places(0, 12);
  for (int i = 0; i < 3000; ++i) {
    const double x = digits(random) / std::pow(10.0, places(random));
    v.push_back(i % 2 ? -x : x);
  }
  std::uniform_real_distribution<double> unit(-1000, 1000);
  for (int i = 0; i < 3000; ++i)
    v.push_back(unit(random));
  return v;
}

// Decimal halves such as 2.675 or 0.0125: held a little above or below the half, so the
// 18 digits and not the shortest text decide their rounding.
std::vector<double> DecimalHalves() {
  std::mt19937_64 random(6946);
  std::uniform_int_distribution<int> whole(0, 999999), places(0, 14);
  std::vector<double> v;
  for (int i = 0; i < 3000; ++i) {
    const int d = places(random);
    // The 5 lands one place after the d decimals: whole = 267 and d = 2 give 2675 / 1000 = 2.675,
    // a half when rounded to two decimals.
    const double x = (whole(random) * 10.0 + 5) / std::pow(10.0, d + 1);
    v.push_back(i % 2 ? -x : x);
    // One step towards zero is enough to turn the rounding the other way when x is held at or just
    // above the half.
    v.push_back(std::nextafter(x, 0.0));
  }
  return v;
}

// make is called inside the tests, so a set is built when its turn comes; name marks the set in
// failure messages.
struct TValueSet {
  const char *name;
  std::vector<double> (*make)();
};

const TValueSet kValueSets[] = {
    {"edge", EdgeValues}, {"random", RandomValues}, {"halves", DecimalHalves}};

// A value goes through Format and also straight through FixedChars, and both texts must equal that
// of DelphiFormatReference::FixedText.
TEST(DelphiFormatFastPath, FixedMatchesTheGeneralPathAtEveryPrecision) {
  QString kPatterns[19];
  for (int d = 0; d <= 18; ++d)
    kPatterns[d] = QStringLiteral("%0.") + QString::number(d) + QLatin1Char('f');
  for (const TValueSet &set : kValueSets) {
    // Counted per set: after ten mismatches the inner loop stops running, which keeps a broken
    // path from flooding the log.
    int mismatches = 0;
    for (double x : set.make())
      for (int decimals = 0; decimals <= 18 && mismatches < 10; ++decimals) {
        const QString fast = Format(kPatterns[decimals], x);
        const QString general = DelphiFormatReference::FixedText(x, decimals);
        char chars[FixedCharsCapacity];
        // FixedChars writes the digits into chars and returns their count. As an argument it is
        // evaluated before fromLatin1 reads the buffer, and the count makes a terminating zero
        // unnecessary.
        const QString raw = QString::fromLatin1(chars, FixedChars(x, decimals, chars));
        if (fast != general || raw != general) {
          ++mismatches;
          ADD_FAILURE() << set.name << " " << x << " decimals " << decimals << ": "
                        << fast.toStdString() << " != " << general.toStdString();
        }
      }
  }
}

TEST(DelphiFormatFastPath, FloatToStrAndFileStrMatchTheGeneralPath) {
  for (const TValueSet &set : kValueSets) {
    int mismatches = 0;
    for (double x : set.make()) {
      if (mismatches >= 10)
        break;
      const QString s = FloatToStr(x), sRef = DelphiFormatReference::FloatToStr(x);
      const QString f = FloatToFileStr(x), fRef = DelphiFormatReference::FloatToFileStr(x);
      if (s != sRef || f != fRef) {
        ++mismatches;
        ADD_FAILURE() << set.name << " " << x << ": " << s.toStdString() << " / "
                      << sRef.toStdString() << ", " << f.toStdString() << " / "
                      << fRef.toStdString();
      }
      // A sign or space, one digit, the point, 14 decimals, E, the exponent sign and four exponent
      // digits: 1 + 1 + 1 + 14 + 1 + 1 + 4 = 23.
      EXPECT_EQ(f.size(), 23);
    }
  }
}

TEST(DelphiFormatFastPath, SpecialValuesAndPatternsAroundTheNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // text is filled while the array is built, so the calls under test have run before the loop
  // compares anything. -0.0005 at three decimals goes away from zero to -0.001, then gets two
  // spaces to reach width 8.
  struct {
    QString text, expected;
  } cases[] = {
      {Format("%0.5f", inf), "INF"},
      {Format("%0.5f", -inf), "-INF"},
      {Format("%f", nan), "NAN"},
      {FloatToStr(-inf), "-INF"},
      {FloatToFileStr(nan), " 0.00000000000000E+0000"},
      {FloatToFileStr(-0.0), " 0.00000000000000E+0000"},
      {FloatToFileStr(-1.5e-300), "-1.50000000000000E-0300"},
      {FloatToFileStr(5e-324), " 4.94065645841247E-0324"},
      {Format("a %0.5f, %d b", 2.5, 7), "a 2.50000, 7 b"},
      {Format("%8.3f|%-8.1f|", -0.0005, 9.96), "  -0.001|10.0    |"},
      {Format("%0.3d|%5d|%-5d|", -7, -12, 3), "-007|  -12|3    |"},
      {Format("%d %d", std::numeric_limits<long long>::max(), 0), "9223372036854775807 0"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.text, c.expected);
}

} // namespace

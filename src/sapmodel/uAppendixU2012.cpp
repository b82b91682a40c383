/*
 * Turns the monthly and orientation constants of the two tables into the ratio of radiation on a
 * tilted surface to that on the horizontal. Each table is read and checked on first use, then
 * shared by later callers. The work splits in two: TSurfaceRadiation2012 takes the polynomials of
 * tilt and orientation, and Cosines the twelve values of a latitude; Factor joins them. Both
 * halves remember their latest results per thread, so threads share just the constant tables.
 */
#include "uAppendixU2012.h"

#include "BuiltInTables.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace {

// Table U3 by month: solar declination [degrees] and UK average horizontal radiation [W/m2].
struct TU3Month {
  double Declination, UKRadiation;
};
const std::array<TU3Month, 12> &TableU3() {
  static const std::array<TU3Month, 12> months = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("TableU3.txt"), 4, 12);
    std::array<TU3Month, 12> v{};
    for (int m = 0; m < 12; ++m) {
      // Callers index by month minus 1 and do not look at this column again, so a row out of place
      // would give another month's figures unnoticed.
      if (t.Integer(m, 0, 1, 12) != m + 1)
        t.Fault(m, QStringLiteral("month out of order"));
      v[std::size_t(m)] = {t.Real(m, 1), t.Real(m, 2)};
      t.Source(m, 3);
    }
    return v;
  }();
  return months;
}

// Table U5: [k1..k9][N, NE/NW, E/W, SE/SW, S].
using TU5Constants = std::array<std::array<double, 5>, 9>;
const TU5Constants &TableU5() {
  static const TU5Constants K = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("TableU5.txt"), 7, 9);
    TU5Constants v{};
    for (int k = 0; k < 9; ++k) {
      // Row 0 must read k1 and row 8 k9, because later lookups go by position alone.
      if (t.Text(k, 0) != QStringLiteral("k%1").arg(k + 1))
        t.Fault(k, QStringLiteral("constant out of order"));
      for (int c = 0; c < 5; ++c)
        v[std::size_t(k)][std::size_t(c)] = t.Real(k, 1 + c);
      t.Source(k, 6);
    }
    return v;
  }();
  return K;
}

std::size_t MonthIndex(int Month) {
  if (Month < 1 || Month > 12)
    ThrowMonthOutside1To12();
  return std::size_t(Month - 1);
}

double Radians(double Degrees) {
  return Degrees * std::numbers::pi / 180;
}

} // namespace

double SolarDeclination2012(int Month) {
  return TableU3()[MonthIndex(Month)].Declination;
}

double UKHorizontalRadiation2012(int Month) {
  return TableU3()[MonthIndex(Month)].UKRadiation;
}

double AppendixU5Constant(int Kn, TAppendixU5Column Column) {
  // The column is tested as well as the number, since an enum variable can hold a value outside
  // its names. Constant 4 of u5South is element [3][4].
  if (Kn < 1 || Kn > 9 || Column < u5North || Column > u5South)
    throw std::out_of_range("Table U5 constant outside k1 to k9");
  return TableU5()[std::size_t(Kn - 1)][std::size_t(Column)];
}

namespace {

// The openings, collectors and arrays of a calculation ask for few tilts and one latitude,
// month after month: each orientation's last polynomials and the last latitude's twelve
// cosines are kept, each thread its own, keyed by the bits of the degrees they were taken of.
struct TLastSurface {
  std::uint64_t Key = 0;
  // A separate flag is needed because Key 0 is also the bit pattern of 0.0 degrees. Without it a
  // first horizontal surface would match an empty slot and get C = 0 instead of 1.
  bool Known = false;
  double A = 0, B = 0, C = 0;
};
struct TLastCosines {
  std::uint64_t Key = 0;
  bool Known = false;
  std::array<double, 12> Cosines{};
};

// The reference is to this thread's single entry, which the next call for another latitude
// overwrites; LatitudeCosines2012 hands out a copy for that reason.
const std::array<double, 12> &Cosines(double LatitudeDegrees) {
  thread_local TLastCosines last;
  const auto key = std::bit_cast<std::uint64_t>(LatitudeDegrees);
  if (!last.Known || last.Key != key) {
    const std::array<TU3Month, 12> &u3 = TableU3();
    for (std::size_t m = 0; m < 12; ++m)
      last.Cosines[m] = std::cos(Radians(LatitudeDegrees - u3[m].Declination));
    last.Key = key;
    last.Known = true;
  }
  return last.Cosines;
}

} // namespace

TSurfaceRadiation2012::TSurfaceRadiation2012(double TiltDegrees, TAppendixU5Column Column) {
  thread_local std::array<TLastSurface, 5> last;
  const bool keep = Column >= u5North && Column <= u5South;
  const auto key = std::bit_cast<std::uint64_t>(TiltDegrees);
  if (keep) {
    const TLastSurface &l = last[std::size_t(Column)];
    if (l.Known && l.Key == key) {
      A = l.A;
      B = l.B;
      C = l.C;
      return;
    }
  }
  // The polynomials run in the sine of half the tilt. A tilt of 0 gives s = 0, so A = B = 0 and C
  // = 1 and the ratio is 1; a vertical surface gives s = 0.7071, s squared 0.5 and s cubed 0.3536.
  const double s = std::sin(Radians(TiltDegrees) / 2);
  const TU5Constants &K = TableU5();
  auto kk = [&K, Column](int n) { return K[std::size_t(n)][std::size_t(Column)]; };
  A = kk(0) * s * s * s + kk(1) * s * s + kk(2) * s;
  B = kk(3) * s * s * s + kk(4) * s * s + kk(5) * s;
  C = kk(6) * s * s * s + kk(7) * s * s + kk(8) * s + 1;
  if (keep)
    last[std::size_t(Column)] = {key, true, A, B, C};
}

double LatitudeCosine2012(double LatitudeDegrees, int Month) {
  // The month is checked first, so a bad one raises before the kept latitude is replaced.
  const std::size_t month = MonthIndex(Month);
  return Cosines(LatitudeDegrees)[month];
}

std::array<double, 12> LatitudeCosines2012(double LatitudeDegrees) {
  return Cosines(LatitudeDegrees);
}

std::array<double, 12> UKHorizontalRadiations2012() {
  const std::array<TU3Month, 12> &u3 = TableU3();
  std::array<double, 12> v{};
  for (std::size_t m = 0; m < 12; ++m)
    v[m] = u3[m].UKRadiation;
  return v;
}

double SurfaceRadiationFactor2012(double TiltDegrees, TAppendixU5Column Column,
                                  double LatitudeDegrees, int Month) {
  const double cosine = LatitudeCosine2012(LatitudeDegrees, Month);
  return TSurfaceRadiation2012(TiltDegrees, Column).Factor(cosine);
}

void ThrowMonthOutside1To12() {
  throw std::out_of_range("Month outside 1 to 12");
}

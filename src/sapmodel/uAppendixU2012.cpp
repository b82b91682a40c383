#include "uAppendixU2012.h"

#include "BuiltInTables.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr std::array<int, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Table U3 by month: solar declination [degrees] and UK average horizontal radiation [W/m2].
struct TU3Month {
  double Declination, UKRadiation;
};
const std::array<TU3Month, 12> &TableU3() {
  static const std::array<TU3Month, 12> months = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("TableU3.txt"), 4, 12);
    std::array<TU3Month, 12> v{};
    for (int m = 0; m < 12; ++m) {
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
    throw std::out_of_range("Month outside 1 to 12");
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
  if (Kn < 1 || Kn > 9 || Column < u5North || Column > u5South)
    throw std::out_of_range("Table U5 constant outside k1 to k9");
  return TableU5()[std::size_t(Kn - 1)][std::size_t(Column)];
}

double SurfaceRadiationFactor2012(double TiltDegrees, TAppendixU5Column Column,
                                  double LatitudeDegrees, int Month) {
  const double s = std::sin(Radians(TiltDegrees) / 2);
  const TU5Constants &K = TableU5();
  auto kk = [&K, Column](int n) { return K[std::size_t(n)][std::size_t(Column)]; };
  const double a = kk(0) * s * s * s + kk(1) * s * s + kk(2) * s;
  const double b = kk(3) * s * s * s + kk(4) * s * s + kk(5) * s;
  const double c = kk(6) * s * s * s + kk(7) * s * s + kk(8) * s + 1;
  const double cosine = std::cos(Radians(LatitudeDegrees - SolarDeclination2012(Month)));
  return a * cosine * cosine + b * cosine + c;
}

int DaysInMonth(int Month) {
  return Days[MonthIndex(Month)];
}

#pragma once

#include <array>
// SAP 2012 Appendix U: solar declination, UK-average horizontal radiation and the radiation on
// an inclined surface (U3.2). One copy shared by the openings, solar water heating, the
// flue-gas heat recovery module and the photovoltaic arrays.

// Columns of Table U5, the k1 to k9 constants by orientation.
enum TAppendixU5Column { u5North, u5NorthEastWest, u5EastWest, u5SouthEastWest, u5South };

// SAP 2012 Table U3, months 1 to 12 [degrees]; other months raise std::out_of_range.
double SolarDeclination2012(int Month);
// SAP 2012 UK-average horizontal radiation, months 1 to 12 [W/m2].
double UKHorizontalRadiation2012(int Month);
// The SAP 2012 UK-average latitude [degrees north].
inline constexpr double UKLatitude2012 = 53.5;
// Table U5 constant k1..k9 (K 1 to 9) of the column.
double AppendixU5Constant(int K, TAppendixU5Column Column);

// The ratio of radiation on a surface of that tilt [degrees] and orientation to the horizontal
// radiation, in the month, at that latitude (U3.2).
double SurfaceRadiationFactor2012(double TiltDegrees, TAppendixU5Column Column,
                                  double LatitudeDegrees, int Month);

// The U3.2 polynomials a, b and c of a surface of that tilt [degrees] and orientation, for
// reckoning many months: Factor of the month's LatitudeCosine2012 is what
// SurfaceRadiationFactor2012 gives.
struct TSurfaceRadiation2012 {
  TSurfaceRadiation2012() = default;
  TSurfaceRadiation2012(double TiltDegrees, TAppendixU5Column Column);
  double Factor(double Cosine) const { return A * Cosine * Cosine + B * Cosine + C; }
  double A = 0, B = 0, C = 0;
};
// cos(latitude - declination) of the month (1 to 12) at that latitude [degrees].
double LatitudeCosine2012(double LatitudeDegrees, int Month);
// The same and the UK-average horizontal radiation of months 1 to 12, at indices 0 to 11.
std::array<double, 12> LatitudeCosines2012(double LatitudeDegrees);
std::array<double, 12> UKHorizontalRadiations2012();

[[noreturn, gnu::cold]] void ThrowMonthOutside1To12();
// Days of months 1 to 12 (February 28); other months raise std::out_of_range. In line: the
// gains, water and heating steps ask it every month.
inline int DaysInMonth(int Month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) [[unlikely]]
    ThrowMonthOutside1To12();
  return Days[Month - 1];
}

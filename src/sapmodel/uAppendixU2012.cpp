#include "uAppendixU2012.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr std::array<double, 12> Declination{-20.7, -12.8, -1.8, 9.8,  18.8,  23.1,
                                             21.2,  13.7,  2.9,  -8.7, -18.4, -23.0};
constexpr std::array<int, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<double, 12> UKRadiation{26, 54, 96, 150, 192, 200, 189, 157, 115, 66, 33, 21};

// [k1..k9][N, NE/NW, E/W, SE/SW, S]
constexpr double K[9][5] = {
    {26.3, 0.165, 1.44, -2.95, -0.66},    {-38.5, -3.68, -2.36, 2.89, -0.106},
    {14.8, 3.0, 1.07, 1.17, 2.93},        {-16.5, 6.38, -0.514, 5.67, 3.63},
    {27.3, -4.53, 1.89, -3.54, -0.374},   {-11.9, -0.405, -1.64, -4.28, -7.4},
    {-1.06, -4.38, -0.542, -2.72, -2.71}, {0.0872, 4.89, -0.757, -0.25, -0.991},
    {-0.191, -1.99, 0.604, 3.07, 4.59},
};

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
  return Declination[MonthIndex(Month)];
}

double UKHorizontalRadiation2012(int Month) {
  return UKRadiation[MonthIndex(Month)];
}

double AppendixU5Constant(int Kn, TAppendixU5Column Column) {
  if (Kn < 1 || Kn > 9 || Column < u5North || Column > u5South)
    throw std::out_of_range("Table U5 constant outside k1 to k9");
  return K[Kn - 1][Column];
}

double SurfaceRadiationFactor2012(double TiltDegrees, TAppendixU5Column Column,
                                  double LatitudeDegrees, int Month) {
  const double s = std::sin(Radians(TiltDegrees) / 2);
  auto kk = [Column](int n) { return K[n][Column]; };
  const double a = kk(0) * s * s * s + kk(1) * s * s + kk(2) * s;
  const double b = kk(3) * s * s * s + kk(4) * s * s + kk(5) * s;
  const double c = kk(6) * s * s * s + kk(7) * s * s + kk(8) * s + 1;
  const double cosine = std::cos(Radians(LatitudeDegrees - SolarDeclination2012(Month)));
  return a * cosine * cosine + b * cosine + c;
}

int DaysInMonth(int Month) {
  return Days[MonthIndex(Month)];
}

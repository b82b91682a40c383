/*
 * Looks up and interpolates the table figures of the calculation: degree-days by base temperature,
 * the backup share of a heat pump by plant size ratio, and product data by ratio and by Vd.
 * CalcHeatPumpPlantSizeRatio joins most of this, blending two columns of one product row and
 * taking the backup share from the fixed table here. The functions keep no state;
 * HeatingDurationCodeOf turns a product's duration text into the code that the backup lookup
 * expects.
 */
#include "Sap10CalcHelpers.h"

#include "OlderProductRecords.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <array>
#include <cmath>

namespace {

// Degree-days at base temperatures 1.0, 1.5, ... 20.5.
constexpr std::array<double, 40> DegreeDaysUK{
    0,    30,   60,   95,   125,  150,  185,  220,  265,  310,  360,  420,  480,  550,
    620,  695,  775,  860,  950,  1045, 1140, 1240, 1345, 1450, 1560, 1670, 1780, 1900,
    2015, 2130, 2250, 2370, 2490, 2610, 2730, 2850, 2970, 3090, 3210, 3330};
// Must keep the same 40 entries and half-degree steps as the UK table, because one index
// calculation serves both.
constexpr std::array<double, 40> DegreeDaysJersey{
    0,    10,   20,   30,   40,   55,   70,   90,   110,  135,  165,  200,  245,  290,
    340,  400,  460,  530,  610,  690,  770,  860,  950,  1050, 1150, 1255, 1360, 1470,
    1580, 1695, 1810, 1925, 2040, 2160, 2280, 2400, 2520, 2640, 2760, 2880};

// Rows must stay in ascending order of PSR, since the lookup takes the first and last rows as the
// limits and searches between them.
struct TBackupRow {
  double PSR;
  std::array<double, 4> Fraction; // duration codes 2 to 5
};
constexpr std::array<TBackupRow, 18> BackupFractions{{
    {0.20, {0.40, 0.53, 0.64, 0.41}},
    {0.25, {0.28, 0.43, 0.57, 0.30}},
    {0.30, {0.19, 0.34, 0.49, 0.20}},
    {0.35, {0.12, 0.27, 0.42, 0.13}},
    {0.40, {0.06, 0.20, 0.35, 0.07}},
    {0.45, {0.03, 0.14, 0.29, 0.03}},
    {0.50, {0.01, 0.09, 0.24, 0.01}},
    {0.55, {0.00, 0.06, 0.19, 0.00}},
    {0.60, {0.00, 0.03, 0.15, 0.00}},
    {0.65, {0.00, 0.02, 0.11, 0.00}},
    {0.70, {0.00, 0.01, 0.09, 0.00}},
    {0.75, {0.00, 0.00, 0.05, 0.00}},
    {0.80, {0.00, 0.00, 0.05, 0.00}},
    {0.85, {0.00, 0.00, 0.03, 0.00}},
    {0.90, {0.00, 0.00, 0.02, 0.00}},
    {0.95, {0.00, 0.00, 0.01, 0.00}},
    {1.00, {0.00, 0.00, 0.01, 0.00}},
    {1.05, {0.00, 0.00, 0.00, 0.00}},
}};

double At(const THeatPump2009::TPlantSizeArray &a, int r, int j) {
  // Negative indices are tested before the casts to an unsigned type. Rows may differ in length,
  // so the column is checked against its own row.
  if (r < 0 || j < 0 || std::size_t(r) >= a.size() || std::size_t(j) >= a[std::size_t(r)].size())
    return 0;
  return a[std::size_t(r)][std::size_t(j)];
}

} // namespace

double RoundToEven(double x, int Decimals) {
  if (!std::isfinite(x))
    return 0;
  const double scale = std::pow(10.0, Decimals);
  const double scaled = x * scale;
  // Values this large would not fit a 64-bit integer, whose limit is about 9.2e18, so x is
  // returned unrounded.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
    return x;
  return double(Round(scaled)) / scale;
}

double InterpolateTableByValue40(Countries Country, double x) {
  const auto &table = Country == id_Jersey ? DegreeDaysJersey : DegreeDaysUK;
  // Written as a negated comparison so that not-a-number also ends here and never reaches the
  // index calculation.
  if (!(x > 1.0))
    return table.front();
  if (x >= 20.5)
    return table.back();
  // For the UK at 15.7 the position is 29.4, so entries 29 and 30 (2130 and 2250, for 15.5 and
  // 16.0) are blended to 2130 + 0.4 x 120 = 2178.
  const double position = (x - 1.0) / 0.5;
  const auto i = std::size_t(std::floor(position));
  if (i + 1 >= table.size())
    return table.back();
  const double x1 = 1.0 + 0.5 * double(i);
  return Interpolate(table[i], table[i + 1], x1, x1 + 0.5, x);
}

double GetPlantSizeRatioBackupFraction(int HeatingDurationCode, double PSR) {
  if (HeatingDurationCode < 2 || HeatingDurationCode > 5)
    return 0;
  const auto column = std::size_t(HeatingDurationCode - 2);
  if (!(PSR > BackupFractions.front().PSR))
    return BackupFractions.front().Fraction[column]; // also 0.2 exactly and not-a-number
  if (PSR > BackupFractions.back().PSR)
    return BackupFractions.back().Fraction[column];
  std::size_t lower = 0;
  // Finds the last row below PSR. With code 3 and PSR 0.42 that is the 0.40 row, and the result is
  // 0.20 - 0.4 x 0.06 = 0.176.
  for (std::size_t i = 0; i < BackupFractions.size(); ++i)
    if (BackupFractions[i].PSR < PSR)
      lower = i;
  const std::size_t upper = std::min(lower + 1, BackupFractions.size() - 1);
  const double value =
      Interpolate(BackupFractions[lower].Fraction[column], BackupFractions[upper].Fraction[column],
                  BackupFractions[lower].PSR, BackupFractions[upper].PSR, PSR);
  return RoundToEven(value, 3);
}

int HeatingDurationCodeOf(const QString &DurationText) {
  const QString t = DurationText.trimmed();
  if (t == u"24")
    return 2;
  if (t == u"16")
    return 3;
  if (t == u"11")
    return 4;
  if (t == u"V")
    return 5;
  // An unknown text, including a lower-case v, gives -1, for which the backup lookup returns 0.
  return -1;
}

double InterpolateBySchedule(double Schedule2, double Schedule3, double Vd) {
  // A Schedule3 of -1 or less, or not-a-number, switches blending off, while 0 counts as a real
  // value.
  if (!(Schedule3 > -1))
    return Schedule2;
  if (Vd >= 199.8)
    return Schedule3;
  // The divisor 99.6 is 199.8 - 100.2. At Vd 150, halfway, figures of 2.0 and 2.6 give 2.3.
  if (Vd > 100.2)
    return Schedule2 + (Schedule3 - Schedule2) / 99.6 * (Vd - 100.2);
  return Schedule2;
}

THeatPumpPlantSizeRatioResult CalcHeatPumpPlantSizeRatio(const THeatPump2009 &HeatPump, int j1,
                                                         int j2, int AirFlowRow,
                                                         int HeatingDurationCode, double PSR,
                                                         double Vd) {
  THeatPumpPlantSizeRatioResult r;
  if (!HeatPump.HeatPumpPlantSizeRatios.empty()) {
    const double psr1 = At(HeatPump.HeatPumpPlantSizeRatios, AirFlowRow, j1);
    const double psr2 = At(HeatPump.HeatPumpPlantSizeRatios, AirFlowRow, j2);
    r.BackupFraction = GetPlantSizeRatioBackupFraction(HeatingDurationCode, PSR);
    r.RunningHours =
        Interpolate(At(HeatPump.HeatPumpRunningHours, AirFlowRow, j1),
                    At(HeatPump.HeatPumpRunningHours, AirFlowRow, j2), psr1, psr2, PSR);
    r.SpaceHeatingNetSpecificElec = Interpolate(
        At(HeatPump.HeatPumpNetSpecificEllecConsumedSpaceHeating, AirFlowRow, j1),
        At(HeatPump.HeatPumpNetSpecificEllecConsumedSpaceHeating, AirFlowRow, j2), psr1, psr2, PSR);
    // efficiencies are interpolated through their reciprocals
    const double inverse1 = Over(1, At(HeatPump.HeatPumpSpaceHeatingEffs, AirFlowRow, j1));
    // The reciprocal is the energy used per unit of heat. Halfway between 200 and 400 this gives
    // about 267, not 300.
    const double inverse2 = Over(1, At(HeatPump.HeatPumpSpaceHeatingEffs, AirFlowRow, j2));
    r.SpaceHeatingEff = Over(1, Interpolate(inverse1, inverse2, psr1, psr2, PSR));
    r.WaterHeatingNetSpecificElec =
        InterpolateBySchedule(HeatPump.NetSpecificElectricityConsumed_Schedule2,
                              HeatPump.NetSpecificElectricityConsumed_Schedule3, Vd);
  }
  // Outside the block above, so it is filled even when the product has no plant size ratios; the
  // other results then keep their initial values.
  r.WaterHeatingEff = InterpolateBySchedule(HeatPump.zWaterHeatingEfficiency_Schedule2,
                                            HeatPump.WaterHeatingEfficiency_Schedule3, Vd);
  return r;
}

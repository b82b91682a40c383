/*
 * Works out what a dwelling's photovoltaic arrays, wind turbine and hydro generator yield in a
 * year and leaves the results in the run, its data records and the dwelling. The radiation and
 * overshading of the three arrays are stored first, and the electricity sums read those stored
 * values back, so the arrays must be processed before a sum is taken. Radiation comes from a fixed
 * annual table below version 992 and from twelve monthly surface calculations from 992 on. The
 * turbine is independent of the arrays and goes from terrain and height to wind speed, power and
 * yearly electricity.
 */
#include "uV99Renewables.h"

#include "OlderProductTables.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uAppendixU2012.h"
#include "uBuilding.h"
#include "uV99AppendixQ.h"
#include "uV99CalcContext.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// SAP 2009 annual radiation [kWh/m2]: rows horizontal, 30, 45, 60 degrees, vertical; columns
// south, SE/SW, E/W, NE/NW, north.
constexpr double Radiation2009[5][5] = {
    {961, 961, 961, 961, 961}, {1073, 1027, 913, 785, 730}, {1054, 997, 854, 686, 640},
    {989, 927, 776, 597, 500}, {746, 705, 582, 440, 371},
};
constexpr std::array<double, 4> Overshading{0.5, 0.65, 0.8, 1.0};
// Index 0 stands for no pitch. Codes 1 to 5 follow the row order of Radiation2009, so the two
// tables must stay in step.
constexpr std::array<double, 6> TiltOfPitch{0, 0, 30, 45, 60, 90}; // by pitch code
constexpr double PVSystemLossPercent = 20;

// Wind speed at the hub over the 10 m speed by terrain: heights [m] and factors.
struct TTerrainWind {
  // Heights must ascend, because WindTurbine takes the last entry not above the turbine's height
  // as the lower end of its interval.
  std::array<double, 4> Height;
  std::array<double, 4> Factor;
};
constexpr std::array<TTerrainWind, 3> TerrainWind{{
    {{0, 2, 5, 10}, {0.28, 0.40, 0.51, 0.56}},
    {{0, 2, 4, 6}, {0.39, 0.53, 0.61, 0.67}},
    {{0, 2, 7, 12}, {0.82, 0.86, 0.94, 1.0}},
}};
constexpr double ReferenceWindSpeed = 5.0; // [m/s]
constexpr double AirDensityHalf = 0.6125;  // [kg/m3], half the density of air
constexpr double TurbinePowerCoefficient = 0.24;
constexpr double WindSpeedDistributionFactor = 1.9;
// This is 365.25 days of 24 hours, whereas the 8.76 in MonthlyRadiationShare rests on 365 days.
constexpr double HoursPerYear = 8766;

bool IsDistrictClimateKind(V98SAPTypes Kind) {
  return Kind == HeatDemand_V98_SAPTypes || Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
         Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
}

TAppendixU5Column ColumnOfOrientation(int OrientationCode) {
  switch (OrientationCode) {
  case id_SouthSolarTankDirection:
    return u5South;
  case id_SESWSolarTankDirection:
    return u5SouthEastWest;
  case id_NENWSolarTankDirection:
    return u5NorthEastWest;
  case id_NorthSolarTankDirection:
    return u5North;
  default:
    return u5EastWest; // also for none and unknown codes
  }
}

// Codes outside 1 to 5 count as horizontal, so the monthly calculation still has a tilt to work
// with, while AnnualRadiation2009 answers 0 for them.
double Tilt(int PitchCode) {
  return PitchCode >= 1 && PitchCode <= 5 ? TiltOfPitch[std::size_t(PitchCode)] : 0;
}

// One array: peak power, pitch, orientation, overshading code and where its results go.
struct TArrayInputs {
  double PeakPower = 0;
  int Pitch = 0;
  int Orientation = 0;
  int OvershadingCode = 0;
  bool Excluded = false;
};

// The first array's inputs sit in the run's data records, those of the other two in the dwelling's
// indexed values. Bringing them into one shape lets ArraysElectricity loop over them, in the same
// order as ArrayResults.
std::array<TArrayInputs, 3> Arrays(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  return {{
      {Run.Data.PhotovoltaicsPeakkW, Run.Data.PVPitch, Run.V9x.PVDirection, Run.Data.PVOvershading,
       D.getAI(AI_PVArray1Excluded) == 1},
      {D.getAR(AR_PVArray2PeakPower), D.getAI(AI_PVArray2Pitch), D.getAI(AI_PVArray2Orientation),
       D.getAI(AI_PVArray2OvershadingCode), D.getAI(AI_PVArray2Excluded) == 1},
      {D.getAR(AR_PVArray3PeakPower), D.getAI(AI_PVArray3Pitch), D.getAI(AI_PVArray3Orientation),
       D.getAI(AI_PVArray3OvershadingCode), D.getAI(AI_PVArray3Excluded) == 1},
  }};
}

// Radiation and overshading factor of the arrays as worked out by the step.
std::array<std::pair<double, double>, 3> ArrayResults(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  return {{{Run.Data.HBoxes5ForPV, Run.Data.HBoxes6ForPV},
           {D.getAR(AR_PVArray2Radiation), D.getAR(AR_PVArray2Overshading)},
           {D.getAR(AR_PVArray3Radiation), D.getAR(AR_PVArray3Overshading)}}};
}

// Reads the stored radiation and overshading instead of working them out, so after an input change
// PhotovoltaicArrays must run first. With RatedOnly set, arrays flagged as excluded add nothing.
double ArraysElectricity(const TV99CalcRun &Run, bool RatedOnly) {
  const auto inputs = Arrays(Run);
  const auto results = ArrayResults(Run);
  double sum = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (!RatedOnly || !inputs[i].Excluded)
      sum += TAnomaliesSingle::getEnergyProducedOrSavedByDwelling(
          inputs[i].PeakPower, results[i].first, results[i].second, PVSystemLossPercent);
  return sum;
}

void PhotovoltaicArrays(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  const auto a = Arrays(Run);
  // Without a pitch or an orientation the stored radiation is left as it was; the overshading
  // factor is rewritten either way.
  if (a[0].Pitch != 0 && a[0].Orientation != 0)
    d.HBoxes5ForPV = AnnualRadiationForRun(Run, a[0].Pitch, a[0].Orientation);
  d.HBoxes6ForPV = OvershadingFactor(a[0].OvershadingCode);
  if (a[1].Pitch >= 1 && a[1].Orientation >= 1)
    D.SetAR(AR_PVArray2Radiation, AnnualRadiationForRun(Run, a[1].Pitch, a[1].Orientation));
  D.SetAR(AR_PVArray2Overshading, OvershadingFactor(a[1].OvershadingCode));
  if (a[2].Pitch >= 1 && a[2].Orientation >= 1)
    D.SetAR(AR_PVArray3Radiation, AnnualRadiationForRun(Run, a[2].Pitch, a[2].Orientation));
  D.SetAR(AR_PVArray3Overshading, OvershadingFactor(a[2].OvershadingCode));
  // Must stay last, since the sum reads back what the lines above stored for the three arrays.
  d.Box[233] = PhotovoltaicElectricity(Run);
}

void WindTurbine(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  // Cleared before the early return, so a run without SAP_981 ends with zeros and not with the
  // figures of the previous run.
  d.AverageWindSpeed = d.Pwind = d.EWind = 0;
  if (!Run.D.SAP_981)
    return;
  const int terrain = x.WindTurbineTerrainType;
  // An unknown terrain code skips this block, which leaves the speed at 0 and so the power and
  // electricity at 0 too.
  if (terrain >= 0 && terrain < int(TerrainWind.size())) {
    const TTerrainWind &t = TerrainWind[std::size_t(terrain)];
    // The table ends at its last height; the input is limited to it.
    if (x.WindTurbines_m_TurbineAboveRidge > t.Height[3])
      x.WindTurbines_m_TurbineAboveRidge = t.Height[3];
    // The limit above is written back to the input record, so whoever reads the height afterwards
    // gets the limited one.
    const double h = x.WindTurbines_m_TurbineAboveRidge;
    std::size_t i = 0;
    for (std::size_t k = 0; k < t.Height.size(); ++k)
      if (t.Height[k] <= h)
        i = k;
    // At the last height i and j are both 3 and the factor is taken directly, as the interval
    // would have no width. Terrain 1 at 9 m is limited to 6 m, giving 0.67 and a speed of 3.35
    // m/s.
    const std::size_t j = std::min<std::size_t>(i + 1, 3);
    const double factor =
        i == j ? t.Factor[i] : Interpolate(t.Factor[i], t.Factor[j], t.Height[i], t.Height[j], h);
    d.AverageWindSpeed = factor * ReferenceWindSpeed;
  }
  const double v = d.AverageWindSpeed;
  const double diameter = x.WindTurbines_m_TurbineRotorDiameter;
  // Power of one turbine in watts from the cube of the speed and the swept area. At 3.35 m/s and a
  // 2 m rotor it is about 17.4 W, and one such turbine then gives about 289 kWh a year below.
  d.Pwind = AirDensityHalf * v * v * v * (std::numbers::pi / 4) * diameter * diameter *
            TurbinePowerCoefficient;
  d.EWind = x.WindTurbines_NumberOfTurbines * d.Pwind * WindSpeedDistributionFactor * HoursPerYear *
            0.001;
}

} // namespace

double AnnualRadiation2009(int PitchCode, int OrientationCode) {
  if (PitchCode < 1 || PitchCode > 5 || OrientationCode < 1 || OrientationCode > 5)
    return 0;
  // Codes start at 1 and the table at 0: pitch 3 with orientation 2 reads row 2, column 1, which
  // is 997.
  return Radiation2009[PitchCode - 1][OrientationCode - 1];
}

double OvershadingFactor(int Code) {
  return Code >= 0 && Code < int(Overshading.size()) ? Overshading[std::size_t(Code)] : 0;
}

double RadiationFactorOnSurface(int PitchCode, int Month, const TTable171PostcodeRegion2012 *Region,
                                V98SAPTypes Kind, int OrientationCode) {
  // The district's latitude needs both a suitable kind and a record; the kind test alone would let
  // a null Region be dereferenced.
  const double latitude = IsDistrictClimateKind(Kind) && Region ? Region->Latitude : UKLatitude2012;
  return SurfaceRadiationFactor2012(Tilt(PitchCode), ColumnOfOrientation(OrientationCode), latitude,
                                    Month);
}

double AnnualRadiationOnSurface(int PitchCode, int OrientationCode,
                                const TTable171PostcodeRegion2012 *Region, V98SAPTypes Kind) {
  // A companion without a district takes the UK average rather than no radiation at all.
  const bool district = IsDistrictClimateKind(Kind) && Region;
  double sum = 0;
  for (int m = 1; m <= 12; ++m) {
    const double horizontal = district ? Region->SolarRadiations[m] : UKHorizontalRadiation2012(m);
    // The factor 0.024 turns a mean flux in W/m2 over a number of days into kWh/m2: 100 W/m2 on
    // the surface for 31 days gives 74.4.
    sum += DaysInMonth(m) * horizontal *
           RadiationFactorOnSurface(PitchCode, m, Region, Kind, OrientationCode) * 0.024;
  }
  return sum;
}

double MonthlyRadiationShare(int PitchCode, int Month, double AnnualRadiation,
                             const TTable171PostcodeRegion2012 *Region, V98SAPTypes Kind,
                             int OrientationCode) {
  const bool district = Region && (Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
                                   Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType);
  const double horizontal =
      district ? Region->SolarRadiations[Month] : UKHorizontalRadiation2012(Month);
  // A month whose flux equals the mean of a 365-day year gives 1, so the twelve values are weights
  // around 1 and do not sum to 1. AnnualRadiation must belong to the same surface and climate.
  return Over(RadiationFactorOnSurface(PitchCode, Month, Region, Kind, OrientationCode) *
                  horizontal * 8.76,
              AnnualRadiation);
}

double AnnualRadiationForRun(const TV99CalcRun &Run, int PitchCode, int OrientationCode) {
  if (Run.Version < 992)
    return AnnualRadiation2009(PitchCode, OrientationCode);
  return AnnualRadiationOnSurface(PitchCode, OrientationCode, Run.D.ATable171PostcodeRegion2012,
                                  Run.Kind);
}

double PhotovoltaicElectricity(const TV99CalcRun &Run) {
  return ArraysElectricity(Run, false);
}

double PhotovoltaicElectricityValued(const TV99CalcRun &Run) {
  const bool rated = Run.Kind == Ratings_V98SAPTypes || Run.Kind == ImprovedDwelling_V98SAPType ||
                     Run.Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
  return ArraysElectricity(Run, rated);
}

void Renewables(TV99CalcRun &Run) {
  PhotovoltaicArrays(Run);
  // Needs the array results stored by the call above; it can be lower than box 233 when an array
  // is excluded.
  Run.PhotovoltaicElectricityValued = PhotovoltaicElectricityValued(Run);
  WindTurbine(Run);
  Run.HydroElectricity = Run.D.getAR(AR_HydroGeneration);
  AlternativeTechnologies(Run);
  AppendixQItems(Run);
}

// The SAP rating from the total cost and the environmental impact value from the CO2 emissions.
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double EnergyCostDeflator = 0.91;
constexpr double CostOffset = 30;      // [pounds]
constexpr double FloorAreaOffset = 45; // [m2]
// The logarithmic and linear formulas meet here, both giving about 52.5. Changing the threshold
// alone would put a jump into the rating.
constexpr double LogarithmicSapFromEcf = 3.4;
// Both impact formulas give about 62.1 at this value, so it is tied to their coefficients in the
// same way.
constexpr double LogarithmicEiFromCf = 28.3;

} // namespace

// The result is neither rounded nor limited: a negative factor gives more than 100, and a large
// one a negative rating.
double SapValueFromEcf(double Ecf) {
  return Ecf >= LogarithmicSapFromEcf ? 111 - 110 * std::log10(Ecf) : 100 - 13.96 * Ecf;
}

// A cost of 400 for 100 m2 gives (364 - 30) / 145 = 2.30, and so a rating of about 67.8. Costs
// below about 33 make the factor negative.
double EnergyCostFactor(double TotalCost, double FloorArea) {
  return Over(TotalCost * EnergyCostDeflator - CostOffset, FloorArea + FloorAreaOffset);
}

double EiValueFromCf(double Cf) {
  return Cf >= LogarithmicEiFromCf ? 200 - 95 * std::log10(Cf) : 100 - 1.34 * Cf;
}

// Needs the total cost in Box[97]. ActualSAP keeps the unrounded value, which may be negative,
// while Box[100] is cut off at 0 and rounded.
void SapRating(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  d.Box[98] = EnergyCostDeflator;
  d.Box[99] = EnergyCostFactor(d.Box[97], d.TotalFloorArea());
  Run.Dwelling.ActualSAP = SapValueFromEcf(d.Box[99]);
  // The rounded rating as the getter gives it (the run is not complete, so not through it).
  d.Box[100] = double(Round(std::max(Run.Dwelling.ActualSAP, 0.0)));
}

// EIValue holds the CO2 emissions on entry and the rating on return, so a second call without new
// emissions would rate a rating.
void EnvironmentalImpact(TSap2005Run &Run) {
  const double cf = Over(Run.Dwelling.EIValue, Run.D.TotalFloorArea() + FloorAreaOffset);
  Run.Dwelling.EIValue = EiValueFromCf(cf);
}

void NorthernIrelandTypicalNewBuild(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  // Always the fixed SAP 9.81 prices, whatever the run prices with.
  const V98FuelsRecord gas = GetV98FuelsRecord(id_GasMains_V98FuelID);
  const V98FuelsRecord elec = GetV98FuelsRecord(id_StandardTarriff_V98FuelID);
  // Price over emission factor gives the cost for each unit of emissions, with the price divided
  // by 100 to turn pence into pounds. The NI figures multiplied by it below are therefore
  // emissions.
  const double g = Over(gas.V981UnitPrice / 100, gas.Emissions);
  const double e = Over(elec.V981UnitPrice / 100, elec.Emissions);
  d.NI_Csandw = g * (d.NI_Es + d.NI_Ew) + d.NI_Epf * e;
  d.NI_Cl = d.NI_El * e;
  // The factor 1.3338 applies to the space and water part only, 0.8 to the whole: 200 and 50 give
  // (266.76 + 50) * 0.8 = 253.41.
  const double cost = (d.NI_Csandw * 1.3338 + d.NI_Cl) * 0.8;
  d.NITypicalNewBuild = SapValueFromEcf(
      Over(cost * EnergyCostDeflator - CostOffset, d.TotalFloorArea() + FloorAreaOffset));
}

// Exactly one emissions method runs, chosen by heating group and CHP share. It has to come before
// EnvironmentalImpact, which converts the emissions held in EIValue.
void RatingEmissionsAndImpact(TSap2005Run &Run) {
  SapRating(Run);
  if (Run.V.PrimeHeatingGroup != id_zCommunityHeatingscheme)
    IndividualSystemsEmissions(Run);
  else if (Run.D.FractionHeatFromCHP == 0)
    CommunityBoilerEmissions(Run);
  else
    CommunityChpEmissions(Run);
  EnvironmentalImpact(Run);
  NorthernIrelandTypicalNewBuild(Run);
}

// Copies finished results and calculates nothing, so RatingEmissionsAndImpact must have run first.
// BaseSAPValue receives the unrounded rating, without the lower limit of Box[100].
void FillSap2005DynamicEPCRecord(TSap2005Run &Run) {
  const TSAP_V98_Dwelling &dw = Run.Dwelling;
  TSAP_Data &d = Run.D;
  EPCRecord &r = d.DynamicEPCRecord;
  r.BuildingProjectStrs = dw.BuildingProjectStrs;
  r.HouseType = dw.HouseType();
  r.BuildingProjectDate = dw.BuildingProjectDate;
  r.TotalFloorArea = d.TotalFloorArea();
  r.BaseSAPValue = dw.ActualSAP;
  r.BaseEIValue = dw.EIValue;
  r.TotalPrimaryEnergyPerm2 = r.BaseTotalPrimaryEnergyPerm2 = d.TotalPrimaryEnergyPerm2;
  r.TonnesOfCO2PerYear = r.BaseTonnesOfCO2PerYear = d.TonnesOfCO2PerYear;
  r.AnnualHeatingCostCurrent = d.AnnualHeatingCost;
  r.AnnualLightingCostCurrent = d.AnnualLightingCost;
  r.AnnualHotWaterCostCurrent = d.AnnualHotwaterCost;
  r.NITypicalNewBuild = d.NITypicalNewBuild;
  r.SeparatedConservatoryWithFixedHeater = d.SeparatedConservatoryWithFixedHeater;
  r.DwellingHasFixedAirConditioning = d.DwellingHasFixedAirConditioning;
  r.SolarPannelArea = d.SolarPannelArea;
  r.PhotovoltaicsPeakkW = d.PhotovoltaicsPeakkW;
  r.PotentialGiven = false;
}

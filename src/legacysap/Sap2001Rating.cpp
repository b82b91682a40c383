// Fuel requirements, costs, the SAP rating, CO2 and the Carbon Index of the SAP 2001
// worksheet, boxes (82) to (116), (121) to (124), (141), (142) and (145).
#include "OlderCalcHelpers.h"
#include "OlderDwellingRoutines.h"
#include "OlderFuelTable.h"
#include "Sap10CalcHelpers.h"
#include "Sap2001Run.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ElectricityFuel = 12;    // the electricity factor is that of this fuel
constexpr int OnPeakFuel = 10;         // "Electricity (on-peak)"
constexpr int OffPeakFuel = 11;        // "Electricity (off-peak)"
constexpr int TenHourOnPeakFuel = 13;  // "Electricity 10 hour tariff (on-peak)"
constexpr int TenHourOffPeakFuel = 14; // "Electricity 10 hour tariff (off-peak)"
constexpr int HeatingTariffFuel = 15;  // "Electricity (24-hr heating tariff)"
constexpr int HeatingOilFuel = 4;
constexpr int CommunityBoilersFuel = 17;
constexpr int WasteHeatFuel = 21;
constexpr int AirSourceHeatPumpFuel = 22;
constexpr int SpecialHeatPumpFuel = 23;
constexpr int SevenHourHeatPumpFuel = 24;
constexpr int HeatPumpOnPeakFuel = 25;
constexpr int HeatPumpOffPeakFuel = 26;
// Looked up by name in the fuel table, so the spelling has to match the entry there.
const QString CPSUSecondaryFuel = QStringLiteral("Electricity 10 hour tariff (on-peak)");
const QString NoThermostat = QStringLiteral("No thermostatic control of room temperature");

bool Mechanical(const TDwelling &d) {
  return d.VentType == id_MechNoRecover || d.VentType == id_MechWithRecover;
}

double Clamp010(double x) {
  return std::clamp(x, 0.0, 10.0);
}

struct TPrices {
  Countries Country;
  double Price(int n) const { return GetOldFuelUnitPrice(n, Country); }
  double Standing(int n) const { return GetOldFuelStandingCharge(n, Country); }
};

// Gives 0 for every heater that is not an immersion, including a boiler-fed tank.
int ImmersionKindOf(HotWaterHeatings h) {
  return h == id_SingleElecImmersion ? 1 : h == id_DualElecImmersion ? 2 : 0;
}

// The SAP value's rating: 1 to 120, halves to the even neighbour.
double RatingOf(double sap) {
  return double(Round(sap <= 0 ? 1 : std::min(sap, 120.0)));
}

// Boxes 82 to 97 are used differently here than for individual heating: 86 and 87 hold the heat
// from CHP and from boilers, and 90 to 92 are costs. Sap2001CarbonIndex relies on this when it
// branches on community heating.
void CommunityFuelAndCosts(TSap2001Run &Run, const TPrices &p) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  auto &C = d.CommHeatFuelCosts;
  B[82] = Run.E1;
  B[83] = d.FractionHeatFromCHP;
  B[84] = 1 - B[83];
  // The factor raises the heat to cover losses in the pipes. In the default case it is 0, which
  // also brings the heat costs in boxes 89 to 92 to 0.
  switch (d.ComunityHeatDistSystem) {
  case 0:
    B[85] = 1.2;
    break;
  case 1:
  case 2:
    B[85] = 1.1;
    break;
  case 3:
    B[85] = 1.05;
    break;
  default:
    B[85] = 0; // no distribution system
  }
  // The CHP share of the space heat: 40 GJ with a share of 0.6, an efficiency of 100 and a factor
  // of 1.05 gives 25.2 GJ. The next box does the same for the boilers' share.
  B[86] = Over(B[81] * B[83] * 100, B[82]) * B[85];
  B[87] = Over(B[81] * B[84] * 100, B[82]) * B[85];
  B[88] = Mechanical(d) ? Run.V * 0.004 : 0;
  // The same two prices are written out again in boxes 89 to 92, so a change has to be made in
  // both places.
  C[1] = C[3] = 3.17;
  C[2] = C[4] = 4.55;
  B[89] = B[86] * 3.17;
  B[90] = B[87] * 4.55;
  B[91] = B[51] * B[83] * 3.17 * B[85];
  B[92] = B[85] * B[51] * B[84] * 4.55;
  B[93] = B[94] = B[141] = B[142] = B[96] = 0;
  C[7] = p.Price(ElectricityFuel);
  if (d.HotWaterSource == id_HotWaterTank) {
    if (d.OffPeakElecImmers) {
      // Assigned rather than added, so this must stay ahead of the community standing charge,
      // which is added to it below.
      B[96] = p.Standing(OffPeakFuel);
      C[5] = p.Price(OnPeakFuel);
      C[6] = p.Price(OffPeakFuel);
      // A percentage: 20 here leaves 80 for the off-peak share in box 141.
      B[93] = CalcOnPeakFractionTDwelling(ImmersionKindOf(Run.TankHeater), d.PrimeFuelName, Run.TFA,
                                          d.TankVolumeReal);
      B[141] = 100 - B[93];
      B[94] = B[93] / 100 * B[51] * C[5];
      B[142] = B[51] * B[141] / 100 * C[6];
    } else {
      C[5] = p.Price(ElectricityFuel);
      B[94] = B[51] * C[5];
    }
    // With a hot water tank, the ventilation electricity in box 95 is charged at the immersion
    // heater's price.
    C[7] = C[5];
  }
  B[95] = B[88] * C[7];
  B[96] += p.Standing(CommunityBoilersFuel);
  if (d.HotWaterSource == id_HotWaterInstantAtPointOfUse)
    B[96] += p.Standing(InstHotWaterFuelToFuelNumber(d.InstWaterHeaterFuel));
  B[97] = B[89] + B[90] + B[91] + B[92] + B[94] + B[95] + B[96] + B[142];
}

void IndividualFuelAndCosts(TSap2001Run &Run, const TPrices &p) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  const HeatingSystemRecord &m = Run.MainSystem;
  const HeatingSystemRecord &s = Run.SecondSystem;
  const TOlderHeatingRefusals refuse = Run.Refusals();
  const bool secondary = Run.SecondHeatingGroup != id_UndefinedHeatingSystemGroup;

  // The table columns are checked before they are used as row and column of the secondary
  // fraction.
  if (secondary) {
    refuse.Require(m, THeatingRole::MainSystem, hsfTable11Column1Group);
    refuse.Require(s, THeatingRole::SecondarySystem, hsfTable11Column2Group);
  }
  const int row = m.Table11Column1Group;
  const int column = s.Table11Column2Group;
  d.SecondFraction = secondary ? Sap2001SecondaryFraction(row, column) : 0;

  if (d.PrimeHeatingGroup == id_Wet && ((m.SubGroupCode == 7 && m.SystemCode == 5) ||
                                        m.zSystemName.contains(QLatin1String("Electric CPSU")))) {
    const double y =
        B[37] * B[77] - Sap2001CPSUHeatValue(d.CPSUOpTemp, d.CPSUCylSize) + (B[39] * 31.71 - B[69]);
    const double degreeDays = InterpolateTableByValue40(d.Country, Over(y, B[37]));
    // The factor 0.0000864 is the 86400 seconds of a day over 10^9, turning W/K times degree days
    // into GJ: 200 W/K and 500 degree days give 8.64 GJ.
    const double onPeakHeat = B[37] * 0.0000864 * degreeDays;
    d.SecondFraction = Over(onPeakHeat, B[81] + B[39]);
    // Kept as the on-peak percentage; the water heating step below leaves box 90 alone when
    // ElectricCPSU is set.
    B[90] = d.SecondFraction * 100;
    Run.ElectricCPSU = true;
    // the store's on-peak top-up stands in for the secondary system in this run
    Run.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
    Run.SecondFuelName = CPSUSecondaryFuel;
    Run.E2 = Run.E1;
    Run.MainPumps = 1;
    Run.SecondPumps = 0;
  }
  // Both lookups must come after the CPSU block, which may have replaced the secondary fuel name.
  const int mainFuel = GetFuelNumberByName(d.PrimeFuelName, true);
  const int secondFuel = GetFuelNumberByName(Run.SecondFuelName, false);

  // Tests the dwelling's own group, not the run's, because the CPSU block clears the latter; the
  // fan data is thus still required.
  if (d.SecondHeatingGroup > id_UndefinedHeatingSystemGroup) {
    // an electric CPSU's on-peak top-up takes the secondary system's efficiency
    if (!Run.ElectricCPSU)
      refuse.Require(s, THeatingRole::SecondarySystem, hsfSpaceEfficiency);
    refuse.Require(s, THeatingRole::SecondarySystem, hsfFanAssisted);
    if (s.FanAssisted)
      refuse.Require(s, THeatingRole::SecondarySystem, hsfNumberOfBoilers);
  }
  if (d.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup && !d.SEDBUKFannedFlue)
    refuse.Require(m, THeatingRole::MainSystem, hsfFanAssisted);
  if (d.PrimeFanAssisted)
    refuse.Require(m, THeatingRole::MainSystem, hsfNumberOfBoilers);

  B[82] = d.SecondFraction;
  B[83] = Run.E1;
  B[84] = Run.E2;
  // Heat becomes fuel by dividing by the efficiency in percent: 50 GJ with a secondary fraction of
  // 0.1 and efficiencies of 75 and 100 needs 60 GJ of main and 5 GJ of secondary fuel.
  B[85] = Over((1 - B[82]) * B[81] * 100, B[83]);
  B[86] = Over(B[82] * B[81] * 100, B[84]);

  // Pumps and fans [GJ of electricity].
  B[145] = (Run.MainPumps + Run.SecondPumps) * 0.47;
  // The 30% surcharge applies to the pumps alone, so it comes before the oil amount: one pump
  // gives 0.47 * 1.3 + 0.35 = 0.961 GJ.
  if (d.PrimeControlsName == NoThermostat)
    B[145] *= 1.3;
  if (mainFuel == HeatingOilFuel)
    B[145] += 0.35;
  B[121] = (d.PrimeFanAssisted ? m.NumberOfBoilers * 0.16 : 0) +
           (s.FanAssisted ? s.NumberOfBoilers * 0.16 : 0);
  B[122] = Mechanical(d) ? Run.V * 0.004 : 0;
  // Warm air fans count where there is no mechanical ventilation, so boxes 122 and 123 are never
  // both filled.
  B[123] = d.PrimeHeatingGroup == id_WarmAir && !Mechanical(d) ? Run.V * 0.002 : 0;
  bool unused = false; // the water step already decided how keep-hot energy is charged
  B[124] = CalcCombiLossFromDatabase(d, false, unused);
  B[87] = B[145] + B[121] + B[122] + B[123] + B[124] + Run.KeepHotElectricity;

  B[88] = p.Price(mainFuel) * B[85];
  B[89] = p.Price(secondFuel) * B[86];

  // A storage combi is treated as a boiler-fed tank. This has to precede ImmersionKind and
  // boilerFed, and the changed TankHeater also decides the water's CO2 factor in
  // Sap2001CarbonIndex.
  if (d.HotWaterSource == id_HotWaterCombiBoiler &&
      (d.CombiBoilerType == id_CombiBoilerTypeStorageCombiPrim ||
       d.CombiBoilerType == id_CombiBoilerTypeStorageCombiSecond))
    Run.TankHeater = id_BoilerFeedz;
  Run.ImmersionKind = ImmersionKindOf(Run.TankHeater);

  const bool heatPump = d.isHeatPump();
  const bool boilerFed = Run.TankHeater == id_BoilerFeedz;
  const bool offPeakMain = mainFuel == OffPeakFuel || mainFuel == TenHourOffPeakFuel;
  // The first matching case wins. Single-rate water heating goes to box 94 and split-rate to boxes
  // 92 and 93; box 97 adds up all three, so those not written here need to be zero beforehand.
  if (d.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    const int fuel = d.InstWaterHeaterFuel;
    B[94] = fuel >= 1 && fuel <= 4 ? B[51] * p.Price(InstHotWaterFuelToFuelNumber(fuel)) : 0;
  } else if (Run.WithoutCylinder) {
    B[94] = B[51] * p.Price(mainFuel);
  } else if (boilerFed && !offPeakMain && !heatPump) {
    B[94] = B[51] * p.Price(mainFuel);
  } else if (d.OffPeakElecImmers || (boilerFed && offPeakMain) || heatPump) {
    if (!Run.ElectricCPSU)
      B[90] = CalcOnPeakFractionTDwelling(Run.ImmersionKind, d.PrimeFuelName, Run.TFA,
                                          d.TankVolumeReal);
    // Overrides the percentage just calculated: 17 for system codes 1 to 3, otherwise 100, which
    // leaves nothing off-peak.
    if (heatPump)
      B[90] = m.SystemCode >= 1 && m.SystemCode <= 3 ? 17 : 100;
    B[91] = 100 - B[90];
    d.OnPeakElecCost = p.Price(Run.ElectricCPSU ? TenHourOnPeakFuel : OnPeakFuel);
    d.OffPeakElecCost = p.Price(Run.ElectricCPSU ? TenHourOffPeakFuel : OffPeakFuel);
    if (heatPump) {
      const bool offPeakHeatPump =
          mainFuel == SevenHourHeatPumpFuel || mainFuel == AirSourceHeatPumpFuel;
      d.OnPeakElecCost = p.Price(offPeakHeatPump ? OnPeakFuel : HeatPumpOnPeakFuel);
      d.OffPeakElecCost = p.Price(offPeakHeatPump ? OnPeakFuel : HeatPumpOffPeakFuel);
    }
    // With 10 GJ of water heating and 17 percent on-peak, 1.7 GJ is charged at the on-peak price
    // and 8.3 GJ at the off-peak one.
    B[92] = B[90] / 100 * B[51] * d.OnPeakElecCost;
    B[93] = B[51] * B[91] / 100 * d.OffPeakElecCost;
  } else {
    B[94] = B[51] * p.Price(mainFuel == HeatingTariffFuel ? HeatingTariffFuel : ElectricityFuel);
  }

  // Pumps and fans also run outside the cheap hours, so an off-peak main fuel is charged here at
  // the on-peak price of its tariff.
  switch (mainFuel) {
  case OffPeakFuel:
  case SevenHourHeatPumpFuel:
    d.PumpFanEnergyCost = p.Price(OnPeakFuel);
    break;
  case TenHourOffPeakFuel:
    d.PumpFanEnergyCost = p.Price(TenHourOnPeakFuel);
    break;
  case HeatingTariffFuel:
    d.PumpFanEnergyCost = p.Price(HeatingTariffFuel);
    break;
  case AirSourceHeatPumpFuel:
    d.PumpFanEnergyCost = p.Price(AirSourceHeatPumpFuel);
    break;
  case SpecialHeatPumpFuel:
  case HeatPumpOnPeakFuel:
  case HeatPumpOffPeakFuel:
    d.PumpFanEnergyCost = p.Price(HeatPumpOnPeakFuel);
    break;
  default:
    d.PumpFanEnergyCost = p.Price(ElectricityFuel);
  }
  B[95] = B[87] * d.PumpFanEnergyCost;

  B[96] = p.Standing(mainFuel);
  // A fuel's standing charge is paid once, however many uses it has; the water heater's fuel is
  // compared with both others for the same reason.
  if (secondFuel != mainFuel)
    B[96] += p.Standing(secondFuel);
  const bool instant = d.HotWaterSource == id_HotWaterInstantAtPointOfUse;
  if (instant) {
    const int heaterFuel = InstHotWaterFuelToFuelNumber(d.InstWaterHeaterFuel);
    if (heaterFuel != mainFuel && heaterFuel != secondFuel)
      B[96] += p.Standing(heaterFuel);
  }
  const auto offPeak = [](int n) { return n == OffPeakFuel || n == TenHourOffPeakFuel; };
  // Adds the off-peak charge for an immersion heater when neither heating fuel has already brought
  // it in.
  if (!offPeak(mainFuel) && !offPeak(secondFuel) && !instant && !Run.WithoutCylinder &&
      d.OffPeakElecImmers && !boilerFed)
    B[96] += p.Standing(OffPeakFuel);
  // Boxes 90 and 91 are percentages in this branch and stay out of the sum.
  B[97] = B[88] + B[89] + B[92] + B[93] + B[94] + B[95] + B[96];
}

} // namespace

// Indexed directly by fuel number, so the order must follow the fuel table. Numbers outside 0 to
// 26 give 0.
double Sap2001CO2Factor(int n) {
  static constexpr double factors[27] = {0,  54,  69,  69,  75,  81,  109, 88,  88,
                                         7,  115, 115, 115, 115, 115, 115, 12,  -1,
                                         -1, 7,   7,   5,   115, 115, 115, 115, 115};
  return n >= 0 && n <= 26 ? factors[n] : 0;
}

// Row and Column count from 1: row 2 with column 1 gives 0.3. Anything outside the table means no
// secondary share.
double Sap2001SecondaryFraction(int Row, int Column) {
  static constexpr double table[5][3] = {
      {0.15, 0.1, 0.05}, {0.3, 0.15, 0.1}, {0.2, 0.2, 0.2}, {0.15, 0.1, 0.1}, {0.15, 0.1, 0.05}};
  if (Row < 1 || Row > 5 || Column < 1 || Column > 3)
    return 0;
  return table[Row - 1][Column - 1];
}

// Matches the listed temperatures and sizes exactly, without interpolation: 90 with 300 gives
// 1830, while 92 gives 0.
double Sap2001CPSUHeatValue(int OpTemp, int CylSize) {
  static constexpr double values[3][3] = {
      {1450, 1620, 1780}, {1650, 1830, 2020}, {1850, 2050, 2260}};
  const int t = OpTemp == 85 ? 0 : OpTemp == 90 ? 1 : OpTemp == 95 ? 2 : -1;
  const int s = CylSize == 270 ? 0 : CylSize == 300 ? 1 : CylSize == 330 ? 2 : -1;
  return t >= 0 && s >= 0 ? values[t][s] : 0;
}

// Must run before Sap2001CarbonIndex, which takes the fuel amounts from boxes 85 to 88.
void Sap2001FuelCostsAndRating(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  const TPrices prices{d.Country};
  if (d.PrimeHeatingGroup == id_zCommunityHeatingscheme)
    CommunityFuelAndCosts(Run, prices);
  else
    IndividualFuelAndCosts(Run, prices);

  auto &B = d.Box;
  B[98] = 1.05;
  B[99] = Over(B[97] * 1.05 - 30, Run.TFA + 45);
  // A cost of 400 for 80 m2 gives (420 - 30) / 125 = 3.12 and a SAP value of about 47.6, rated 48.
  // Zero or less has no logarithm, so the value becomes 0 and the rating 1.
  d.ActualSAP = B[99] > 0 ? 97 - 100 * std::log10(B[99]) : 0;
  B[100] = RatingOf(d.ActualSAP);
}

void Sap2001CarbonIndex(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  auto &F = d.CO2emmFactors;
  // Cleared first because the branches below do not fill the same factors.
  for (int i = 1; i <= 7; ++i)
    F[i] = 0;
  const double electricity = Sap2001CO2Factor(ElectricityFuel);
  const int mainFuel = GetFuelNumberByName(d.PrimeFuelName, true);
  const bool community = d.PrimeHeatingGroup == id_zCommunityHeatingscheme;

  if (community && d.FractionHeatFromCHP != 0) {
    if (GetFuelNumberByName(d.CHPFuelName, false) == WasteHeatFuel) {
      B[107] = 5.0;
    } else {
      B[101] = d.ElecEffOfCHP;
      B[102] = d.HeatEffOfCHP;
      B[103] = Sap2001CO2Factor(GetFuelNumberByName(d.CHPFuelName, false));
      B[104] = electricity;
      B[105] = Over(B[103], B[101]);
      B[106] = Over(B[102], B[101]);
      // CO2 of the CHP fuel, less that of the electricity it replaces, per unit of heat. A factor
      // of 54 with efficiencies of 0.25 and 0.5 gives (216 - 115) / 2 = 50.5; a larger credit
      // stops at 0.
      B[107] = std::max(0.0, Over(B[105] - B[104], B[106]));
    }
    B[108] = B[51] * B[83] * B[85] * B[107];
    F[1] = Sap2001CO2Factor(mainFuel);
    B[109] = B[51] * B[84] * B[85] * F[1] / 0.8;
    F[2] = electricity;
    B[110] = Run.TankHeater == id_SingleElecImmersion || Run.TankHeater == id_DualElecImmersion
                 ? B[51] * F[2]
                 : 0;
    B[111] = B[86] * B[107];
    F[3] = Sap2001CO2Factor(mainFuel);
    B[112] = F[3] * B[87] / 0.8;
    F[4] = electricity;
    B[113] = F[4] * B[88];
    B[114] = B[108] + B[109] + B[110] + B[111] + B[112] + B[113];
    if (B[114] < 0)
      B[114] = 1.0;
    B[115] = Over(B[114], Run.TFA + 45);
    B[116] = Clamp010(CalcCarbonIndex(B[115]));
    d.ActualCarbonIndex = d.Country == id_SoutherIreland ? d.SI_Box85 : B[116];
    // Leaves here because the code below gives boxes 101 to 107 other meanings and would overwrite
    // the CHP figures.
    return;
  }

  if (d.HotWaterSource == id_HotWaterInstantAtPointOfUse) {
    const int fuel = d.InstWaterHeaterFuel;
    // Heater fuels 1 to 3 are used directly as fuel numbers, giving 54, 69 and 69; 4 is
    // electricity.
    F[1] = fuel >= 1 && fuel <= 3 ? Sap2001CO2Factor(fuel) : fuel == 4 ? electricity : 0;
  } else if (Run.WithoutCylinder || Run.TankHeater == id_BoilerFeedz) {
    F[1] = Sap2001CO2Factor(mainFuel);
  } else {
    F[1] = Sap2001CO2Factor(OnPeakFuel);
  }
  F[2] = Sap2001CO2Factor(mainFuel);
  F[3] = Sap2001CO2Factor(GetFuelNumberByName(Run.SecondFuelName, false));
  F[4] = Sap2001CO2Factor(OnPeakFuel);
  double basis = 0;
  // Community heating without CHP: the boiler heat is in box 87 and the electricity in box 88,
  // whereas with individual heating box 87 is the electricity. The divisor 0.75 turns delivered
  // heat into fuel.
  if (community) {
    B[101] = F[1] * B[51] * B[85] / 0.75;
    B[102] = F[2] * B[87] / 0.75;
    B[103] = 0;
    basis = B[88];
  } else {
    B[101] = B[51] * F[1];
    B[102] = B[85] * F[2];
    B[103] = B[86] * F[3];
    basis = B[87];
  }
  B[104] = F[4] * basis;
  B[105] = B[101] + B[102] + B[103] + B[104];
  B[106] = Over(B[105], Run.TFA + 45);
  B[107] = Clamp010(CalcCarbonIndex(B[106]));
  d.ActualCarbonIndex = B[107];
  // Replaces the index with SI_Box85, so Sap2001IrishEnergyPerArea must have run before this.
  if (d.Country == id_SoutherIreland)
    d.ActualCarbonIndex = d.SI_Box85; // energy per square metre [kWh/m2]
}

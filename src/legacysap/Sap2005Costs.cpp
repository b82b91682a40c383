// Energy requirements of individual heating systems: the fraction of heat from secondary
// heating, the space heating fuel and the electricity of pumps and fans.
#include "OlderCalcHelpers.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "SAP_Data.h"
#include "Sap10CalcHelpers.h"
#include "Sap2005Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uCalculationRefusal.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PumpElectricity = 130;    // [kWh/year] per circulation pump
constexpr double OilPumpElectricity = 100; // [kWh/year]
constexpr double FlueFanElectricity = 45;  // [kWh/year] per boiler
constexpr double PumpFactorWithoutThermostatOrInterlock = 1.3;
constexpr double WarmAirFanFactor = 0.6;        // [kWh/year per m3]
constexpr double VentilationFanFactor = 1.22;   // [kWh/year per m3 per W/(l/s)]
constexpr double BalancedFanFactor981 = 2.44;   // [kWh/year per m3 per W/(l/s)]
// Multiplies the fan electricity of balanced systems whose parameters have source 0;
// PumpsAndFansElectricity leaves systems with other sources without it.
constexpr double DefaultBalancedFanInUse = 2.5; // fans with default data
constexpr double SolarPumpElectricity = 75;     // [kWh/year]
constexpr int FirstTable11Group = 1;
constexpr int LastTable11Group = 3;

bool IsBalanced(BuildingVentilationsV98 Type) {
  return Type == id_V98BalancedMechNoRecover || Type == id_V98BalancedMechWithRecover;
}

// Includes the balanced types, so that a balanced system without SAP_981 still gets fan
// electricity from the general formula in PumpsAndFansElectricity.
bool HasVentilationFans(BuildingVentilationsV98 Type) {
  return IsBalanced(Type) || Type == id_PositiveInputFromOutside ||
         Type == id_zV98WholeHouseExtracrVentilation ||
         Type == id_V98DecentralizedWholeHouseExtracrVentilation;
}

constexpr int HeatPumpWetSubGroup = 8;
constexpr int HeatPumpWarmAirSubGroup = 5;

bool MainFuelIsOil(const TSap2005Run &Run) {
  return GetV98FuelsRecord(GetV98FuelIDByName(Run.V.PrimeFuelName(), true)).Table12Type ==
         id_Table12V98Type_Oil;
}

} // namespace

int MainFuelID(const TSap2005Run &Run) {
  return GetV98FuelIDByName(Run.V.PrimeFuelName(), false);
}

// Looks up the same fuel name as MainFuelID but asks for the off-peak entry. On a two-rate tariff
// the two ids differ, so a comparison has to use the id that matches its side of the tariff.
int MainOffPeakFuelID(const TSap2005Run &Run) {
  return GetV98FuelIDByName(Run.V.PrimeFuelName(), true);
}

// The subgroup numbers have meaning only within their heating group, which is why 8 is accepted
// for wet systems and 5 for warm air and neither number is tested alone.
bool IsHeatPumpMainSystem(const TSap2005Run &Run) {
  const int sub = Run.MainSystem.SubGroupCode;
  return (Run.V.PrimeHeatingGroup == id_Wet && sub == HeatPumpWetSubGroup) ||
         (Run.V.PrimeHeatingGroup == id_WarmAir && sub == HeatPumpWarmAirSubGroup);
}

// Leaves the fraction at the 0 that EnergyRequirementsAndCosts has set when there is no secondary
// system or no usable group. It runs before ElectricCpsuMainSystem and MicroChpMainSystem, which
// overwrite the fraction for their systems.
void SecondaryHeatingFraction(TSap2005Run &Run) {
  if (Run.V.SecondHeatingGroup == id_UndefinedHeatingSystemGroup)
    return;
  // The group read below comes from the system record, so the field is demanded before its value
  // is used, and only where a main system is chosen.
  if (Run.V.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup)
    Sap2005Refusals(Run).Require(Run.MainSystem, THeatingRole::MainSystem, hsfTable11Column1Group);
  const int group = Run.MainSystem.Table11Column1Group;
  if (group <= 0)
    return;
  // Only groups 1 to 3 have a fraction; any other must not give a negative share of heat.
  Run.D.SecondFraction = group >= FirstTable11Group && group <= LastTable11Group
                             ? GetSecondaryHeatingFraction(group)
                             : 0;
}

// Splits the demand in Box[81] by the secondary fraction and divides by the efficiencies in
// percent. With 10000 kWh, a fraction of 0.1 and efficiencies of 80 and 50 the main fuel is 9000 *
// 100 / 80 = 11250 and the secondary fuel 1000 * 100 / 50 = 2000 kWh.
void SpaceHeatingFuel(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  d.Box[82] = d.SecondFraction;
  // Taken from the run and not from the system records, because the CPSU and micro-CHP steps
  // replace the efficiencies in the run.
  d.Box[83] = Run.MainSpaceEfficiency;
  d.Box[84] = Run.SecondSpaceEfficiency;
  d.Box[85] = Over((1 - d.Box[82]) * d.Box[81] * 100, d.Box[83]);
  d.Box[130] = Over(d.Box[82] * d.Box[81] * 100, d.Box[84]);
}

// Builds the yearly electricity of pumps, flue fans, warm air, ventilation, combi and solar pump
// in separate boxes and adds them in Box[87]. A record field is demanded only in the cases where
// it affects the result, so a gap that does not matter stops nothing.
void PumpsAndFansElectricity(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  const bool wet = v.PrimeHeatingGroup == id_Wet;
  const bool oil = MainFuelIsOil(Run);
  const TOlderHeatingRefusals refuse = Sap2005Refusals(Run);
  // an electric CPSU's on-peak heat stands in for the secondary system and its pumps
  if (v.SecondHeatingGroup > id_UndefinedHeatingSystemGroup && !Run.ElectricCpsu)
    refuse.Require(Run.SecondSystem, THeatingRole::SecondarySystem, hsfNumberOfPumps);
  // The thermostat entry can change the pump factor only for a wet system without interlock, so it
  // is not demanded otherwise.
  if (wet && !d.BoilerInterlock)
    refuse.Require(Run.MainControls, THeatingRole::MainControls, hcfHasThermostat);
  // The surcharge needs all three: a wet system, no interlock and no thermostat. One pump then
  // uses 130 * 1.3 = 169 kWh instead of 130.
  const double p = Run.MainControls.HasThermostat || !wet || d.BoilerInterlock
                       ? 1.0
                       : PumpFactorWithoutThermostatOrInterlock;
  d.Box[145] = PumpElectricity * (d.PrimeNumberOfPumps + d.SecondNumberOfPumps) * p;
  if (oil && wet)
    d.Box[145] += OilPumpElectricity * p;

  // The boiler count is demanded under the same two conditions that multiply by it below. The
  // conditions have to be changed in both places together.
  if (v.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup) {
    refuse.Require(Run.MainSystem, THeatingRole::MainSystem, hsfFanAssisted);
    if ((d.PrimeFanAssisted && !oil) ||
        (d.DraughtTypeV98 == id_FannedDraughtType && !d.PrimeFanAssisted))
      refuse.Require(Run.MainSystem, THeatingRole::MainSystem, hsfNumberOfBoilers);
  }
  const int boilers = Run.MainSystem.NumberOfBoilers;
  d.Box[121] = 0;
  // This case and the next exclude each other through PrimeFanAssisted, so a flue fan is counted
  // once: two boilers give 90 kWh in either case. An oil system marked as fan assisted gets
  // nothing in either.
  if (d.PrimeFanAssisted && !oil)
    d.Box[121] = FlueFanElectricity * boilers;
  if (d.DraughtTypeV98 == id_FannedDraughtType && !d.PrimeFanAssisted)
    d.Box[121] += FlueFanElectricity * boilers;

  const double volume = d.DwellingVolume;
  // Balanced ventilation excludes the warm air allowance; that system's fans are counted in
  // Box[123] instead. Without it a dwelling of 200 m3 gets 0.6 * 200 = 120 kWh.
  d.Box[122] =
      v.PrimeHeatingGroup == id_WarmAir && !IsBalanced(d.VentType) ? WarmAirFanFactor * volume : 0;
  d.Box[123] = 0;
  // Only this formula uses Box[172]. A balanced system without SAP_981 falls to the branch below,
  // with half the factor and no surcharge for default data.
  if (Run.Dwelling.SAP_981 && IsBalanced(d.VentType)) {
    d.Box[123] = d.SpecificFanPower * BalancedFanFactor981 * d.Box[172] * volume;
    if (d.SourceOfMechVentParams == 0)
      d.Box[123] *= DefaultBalancedFanInUse;
  } else if (HasVentilationFans(d.VentType)) {
    d.Box[123] = d.SpecificFanPower * VentilationFanFactor * volume;
  }
  // This part of the combi loss is met by electricity. WaterHeatingFuel takes the same amount off
  // the fuel, so it is not counted in both.
  d.Box[124] = d.ElectPartOfCombiLoss;
  d.Box[125] = d.SolarPannelArea > 0 && !d.SolarPoweredPump ? SolarPumpElectricity : 0;
  d.Box[87] = d.Box[145] + d.Box[121] + d.Box[122] + d.Box[123] + d.Box[124] + d.Box[125];
}

namespace {

// Sizes the efficiency table and bounds the range check in WaterHeatingEfficiency; a further
// boiler needs this number and a table entry together.
constexpr int LastListedHotWaterOnlyBoiler = 13;
constexpr double MultiPointEfficiency = 65;        // [%]
constexpr double MultiPointPre1998Efficiency = 65; // [%]
constexpr double MultiPointLaterEfficiency = 73;   // [%]
constexpr double GasInstantaneousEfficiency = 70;  // [%]
constexpr double HeatPumpWaterShare = 0.7;

// Efficiencies [%] of the listed hot-water-only boilers by their id 0 to 13.
constexpr double HotWaterOnlyBoilerEfficiency[LastListedHotWaterOnlyBoiler + 1] = {
    65, 70, 55, 46, 50, 60, 65, 65, 70, 60, 70, 75, 45, 55};

bool WithoutCylinder(const TSap2005Run &Run) {
  return IsWithoutHotWaterCylinder(Run.V.HotWaterSource, Run.D.CombiBoilerType(), 0,
                                   Run.D.TankVolumeRealToUseInCalculation, 0);
}

} // namespace

// Finds the efficiency in percent through a chain in which the first match wins, then stores it as
// a fraction. The main system's heat pump must be asked before the general boiler case, which
// would otherwise give it PrimeWaterEff.
void WaterHeatingEfficiency(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const HotWaterSources source = Run.V.HotWaterSource;
  const HeatingSystemRecord &m = Run.MainSystem;
  // Stays in force when no branch applies, as for a plain immersion heater, where the electricity
  // used equals the heat supplied.
  double eff = 100;
  if (d.TankHeater == id_HotWaterOnlyBoiler) {
    // The id is checked before it indexes the table, which has entries for 0 to 13 and nothing
    // beyond.
    const int id = d.HotWaterOnlyBoiler_id();
    // A boiler without a published efficiency is not calculated with 0.
    if (id < 0 || id > LastListedHotWaterOnlyBoiler)
      Sap2005Refusals(Run).Refuse(
          QStringLiteral("Error finding heating system."),
          QStringLiteral("its hot-water-only boiler %1 has no water-heating efficiency (the "
                         "listed hot-water-only boilers are 0 to %2).")
              .arg(id)
              .arg(LastListedHotWaterOnlyBoiler));
    eff = HotWaterOnlyBoilerEfficiency[id];
  } else if (d.TankHeater == id_BoilerFeedz && IsHeatPumpMainSystem(Run)) {
    if (d.HeatPumpSupplementedByImmersion) {
      d.HeatPumpSPFT = m.SpaceEfficiency;
      // Half the heat comes from the pump and half directly from electricity. At 250 percent that
      // is 50 / 250 + 0.5 = 0.7 units of electricity per unit of heat, so the combined efficiency
      // is 100 / 0.7, about 143 percent.
      eff = Over(100, Over(50, d.HeatPumpSPFT) + 0.5);
    } else {
      // The pump works less efficiently for water than for rooms: 250 percent for space heating
      // counts as 0.7 * 250 = 175 here.
      eff = HeatPumpWaterShare * m.SpaceEfficiency;
      d.HeatPumpWaterEff = m.SpaceEfficiency;
    }
  } else if (source == id_HotWaterInstantAtPointOfUse) {
    eff = d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel ? 100
                                                                    : GasInstantaneousEfficiency;
  } else if (WithoutCylinder(Run)) {
    eff = source == id_HotWaterMultiPoint ? MultiPointEfficiency : d.PrimeWaterEff;
  } else if (d.TankHeater == id_BoilerFeedz || source == id_HotWaterCombiBoiler) {
    eff = d.PrimeWaterEff;
  } else if (source == id_HotWaterMultiPoint && d.TankVolumeRealToUseInCalculation > 0) {
    // The age of the heater is known only from the text of its system name, so renaming the entry
    // in the table would move it from 65 to 73 percent.
    eff = m.zSystemName.contains(QLatin1String("pre 1998")) ? MultiPointPre1998Efficiency
                                                            : MultiPointLaterEfficiency;
  }
  // From here on the value is a fraction, so the later steps divide by it without the factor 100
  // that the space heating formulas carry.
  d.WaterHeatingEff = eff / 100;
  d.HeatPumpWaterEff /= 100;
}

// Turns the heat demand for water into fuel, using the efficiency that WaterHeatingEfficiency must
// have set before.
void WaterHeatingFuel(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const double eff = d.WaterHeatingEff;
  if (d.SummerImmersionHeater) {
    // The boiler's share is divided by its efficiency, while the immersion heater's output is
    // taken as its electricity unchanged.
    d.WaterHeatingFuelBoiler = Over(d.OutputFromWaterHeaterBoiler, eff);
    d.WaterHeatingFuelImmersion = d.OutputFromWaterHeaterImmersion;
  } else {
    d.Box[131] = Over(d.Box[51], eff);
  }
  d.Box[131] -= Over(d.ElectPartOfCombiLoss, eff);
  // A community hot water supply replaces the amount worked out above: the demand over the
  // efficiency, raised by the network's loss factor and without the combi deduction.
  if (Run.V.HotWaterSource == id_HotWaterCommunityDHWOnly)
    d.Box[131] = Over(d.Box[51], eff) * d.DHWOnlyComunityHeatDistLoss;
}

namespace {

constexpr int HeatPumpSystemTwo = 2;
constexpr int HeatPumpSystemFour = 4;
constexpr int ElectricStorageGroup = 2;
constexpr int ElectricStorageSubGroup = 1;
constexpr int ElectricStorageSystem = 8;
constexpr int UnderfloorSubGroup = 1;
constexpr int UnderfloorSystemA = 2;
constexpr int UnderfloorSystemB = 3;
constexpr int ElectricBoilerSubGroup = 7;
constexpr int ElectricBoilerSystem = 6;

// The on-peak share of space heating of electric heat pumps, storage and underfloor systems on
// a two-rate tariff, and whether the system is one of them.
bool SplitTariffOnPeakShare(const TSap2005Run &Run, double &Share) {
  const HeatingSystemRecord &m = Run.MainSystem;
  const int g = m.GroupCode, s = m.SubGroupCode, t = m.SystemCode;
  const bool heatPump = g == id_Wet && s == HeatPumpWetSubGroup;
  const bool warmAirHeatPump = g == id_WarmAir && s == HeatPumpWarmAirSubGroup;
  const bool underfloor = Run.V.PrimeHeatingGroup == id_ElectricUnderfloorHeating;
  const bool storage =
      g == ElectricStorageGroup && s == ElectricStorageSubGroup && t == ElectricStorageSystem;
  const bool electricBoiler =
      g == id_Wet && s == ElectricBoilerSubGroup && t == ElectricBoilerSystem;
  // Share is left untouched on this path, so the caller may use it only when the function returns
  // true.
  if (!heatPump && !warmAirHeatPump && !underfloor && !storage && !electricBoiler)
    return false;
  const int fuel = MainFuelID(Run);
  const bool sevenHour = fuel == id_7HourTarriffOnPeak_V98FuelID;
  const bool tenHour = fuel == id_10HourTarriffOnPeak_V98FuelID;
  // A system of these kinds on another tariff still returns true with a share of 0, and is then
  // priced wholly at the off-peak rate found for its fuel.
  Share = 0;
  if (heatPump) {
    // On the 7-hour tariff the type of heat pump decides how much runs on-peak, with 0.7 for types
    // not singled out; on the 10-hour tariff the share is 0.6 for all of them.
    if (sevenHour)
      Share = t == HeatPumpSystemTwo ? 0.8 : t == HeatPumpSystemFour ? 0.9 : 0.7;
    else if (tenHour)
      Share = 0.6;
  }
  // Only two of the underfloor systems join the storage system here. Other underfloor systems keep
  // the share of 0.
  if ((underfloor && s == UnderfloorSubGroup &&
       (t == UnderfloorSystemA || t == UnderfloorSystemB)) ||
      storage) {
    if (sevenHour || tenHour)
      Share = 0.2;
  }
  // The tariff is recognised here by its off-peak id, unlike above, so the lookup for the off-peak
  // entry is needed.
  if (electricBoiler) {
    const int offPeak = MainOffPeakFuelID(Run);
    if (offPeak == id_7HourTarriffOffPeak_V98FuelID)
      Share = 0.9;
    else if (offPeak == id_10HourTarriffOffPeak_V98FuelID)
      Share = 0.6;
  }
  return true;
}

} // namespace

// Unit price in pence per kWh, which is why callers divide by 100. Prices should be asked for
// through this function, so that the SAP version and the EPC setting of the run are applied alike
// everywhere.
double FuelPrice(const TSap2005Run &Run, int FuelID) {
  return GetFuelUnitPriceV98ByFuelID(FuelID, Run.Dwelling.SAP_981, Run.PriceForEPC);
}

void SpaceHeatingCosts(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  // A first value at a single price. It stands for systems without a split and is overwritten
  // below for the others.
  d.Box[88] = d.Box[85] * FuelPrice(Run, MainOffPeakFuelID(Run)) / 100;
  double share = 0;
  if (SplitTariffOnPeakShare(Run, share)) {
    const int fuel = MainFuelID(Run);
    // Mixes the two rates by the on-peak share: 0.7 at 8 p and 0.3 at 3 p gives 5.6 + 0.9 = 6.5 p,
    // so 5000 kWh cost 325 pounds.
    d.HeatPumpUnitPrice =
        share * FuelPrice(Run, fuel) + (1 - share) * FuelPrice(Run, GetOffPeakFuelID(fuel));
    d.Box[88] = d.HeatPumpUnitPrice / 100 * d.Box[85];
  }
  // For an electric CPSU the secondary fuel name has been replaced by its on-peak tariff, so this
  // line prices the on-peak heat without a special case.
  d.Box[89] = FuelPrice(Run, GetV98FuelIDByName(Run.V.SecondFuelName, false)) * d.Box[130] / 100;
}

// Must follow WaterHeatingCosts, which sets the price of pump and fan electricity for heat pumps;
// that is why they are passed over here.
void PumpsFansAndLightingCosts(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  if (!IsHeatPumpMainSystem(Run)) {
    switch (MainFuelID(Run)) {
    case id_7HourTarriffOnPeak_V98FuelID:
      d.PumpFanEnergyCost = FuelPrice(Run, id_7HourTarriffOnPeak_V98FuelID);
      break;
    case id_10HourTarriffOffPeak_V98FuelID:
      d.PumpFanEnergyCost = FuelPrice(Run, id_10HourTarriffOnPeak_V98FuelID);
      break;
    default:
      d.PumpFanEnergyCost = FuelPrice(Run, id_StandardTarriff_V98FuelID);
      break;
    }
  }
  // Covers a heat pump whose water heating went through a branch that sets no pump price, and any
  // lookup that gave 0.
  if (d.PumpFanEnergyCost == 0)
    d.PumpFanEnergyCost = FuelPrice(Run, id_StandardTarriff_V98FuelID);
  d.Box[92] = d.Box[87] * d.PumpFanEnergyCost / 100;
  // Lighting is taken as daytime use: on the 7-hour tariff it pays the on-peak price, otherwise
  // the standard tariff, also for 10-hour customers.
  d.UnitCostOfLightingElectric =
      FuelPrice(Run, MainOffPeakFuelID(Run) == id_7HourTarriffOffPeak_V98FuelID
                         ? id_7HourTarriffOnPeak_V98FuelID
                         : id_StandardTarriff_V98FuelID);
  d.Box[93] = d.El * d.UnitCostOfLightingElectric / 100;
}

namespace {

constexpr int WindTerrainCount = 3;
constexpr int WindHeightCount = 4;
// Hub heights [m] and wind speed factors by terrain (0 dense urban, 1 low rise urban or
// suburban, 2 rural).
constexpr double WindHeights[WindTerrainCount][WindHeightCount] = {
    {0, 2, 5, 10}, {0, 2, 4, 6}, {0, 2, 7, 12}};
// Each factor belongs to the height in the same row and column of the table above, so both tables
// have to be edited together, and the heights must rise along a row.
constexpr double WindFactors[WindTerrainCount][WindHeightCount] = {
    {0.28, 0.40, 0.51, 0.56}, {0.39, 0.53, 0.61, 0.67}, {0.82, 0.86, 0.94, 1.00}};
constexpr double ReferenceWindSpeed = 5;  // [m/s]
// Half of the usual density of 1.225 kg/m3; the half comes from the formula for the power carried
// by moving air.
constexpr double HalfAirDensity = 0.6125; // [kg/m3]
constexpr double TurbinePowerFactor = 0.24;
constexpr double TurbineYieldFactor = 1.9;
constexpr double HoursPerYear = 8766;
// Share of the photovoltaic electricity valued at the import price; the rest is valued at the
// price for electricity sold to the grid.
constexpr double PvWorth981 = 0.5;
constexpr double PvWorth980 = 0.3;
constexpr double WindImportShare = 0.7;

} // namespace

// Reads the factor between two table heights. At 5 m in terrain 1 it lies midway between 0.61 at 4
// m and 0.67 at 6 m, so 0.64. An unknown terrain gives 0 and leaves the height alone.
double WindSpeedFactor(int Terrain, double &HubHeight) {
  if (Terrain < 0 || Terrain >= WindTerrainCount)
    return 0;
  const double *H = WindHeights[Terrain];
  const double *F = WindFactors[Terrain];
  // The capped height is handed back through the reference, so the caller must pass a variable it
  // is willing to see changed: 15 m in terrain 2 returns as 12.
  HubHeight = std::min(HubHeight, H[WindHeightCount - 1]);
  int i = 0;
  for (int k = 0; k < WindHeightCount; ++k)
    if (HubHeight >= H[k])
      i = k;
  // At the last height there is no next entry. Both indexes are then equal and the factor is taken
  // directly, which avoids interpolating over an interval of no width.
  const int j = std::min(i + 1, WindHeightCount - 1);
  return i == j ? F[i] : Interpolate(F[i], F[j], H[i], H[j], HubHeight);
}

// Shared by the community and the individual calculation. It fills the amounts that both totals
// read, so it has to run before either total is formed.
void RenewablesAndAlternativeTechnology(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  const bool sap981 = dw.SAP_981;
  if (d.PVPitch != id_UndefinedSolarPannelPitch && v.PVDirection != id_UndefinedSolarTankDirection)
    d.HBoxes5ForPV = AnnualSolarRadiationV98(d.PVPitch, v.PVDirection);
  d.HBoxes6ForPV = SolarOvershadingFactorV98(d.PVOvershading);

  // Wind is calculated only with SAP_981. Clearing the fields first keeps results of an earlier
  // run from reaching the total of a dwelling that skips the block.
  d.AverageWindSpeed = d.Pwind = d.EWind = d.EWindPrice = d.EWindCost = 0;
  d.EWindEmmissions = d.EWindPrimEnergyFactor = d.EWindPrimEnergyFactorPerYear = 0;
  // The hub height above the table's last height counts as that height in this run only; the
  // user's input stays as entered.
  Run.WindHubHeight = v.WindTurbines_m_TurbineAboveRidge;
  if (sap981) {
    // The factor scales a wind of 5 m/s: 0.64 gives 3.2 m/s. The call may also lower the hub
    // height kept in the run.
    d.AverageWindSpeed =
        WindSpeedFactor(v.WindTurbineTerrainType, Run.WindHubHeight) * ReferenceWindSpeed;
    const double diameter = v.WindTurbines_m_TurbineRotorDiameter;
    const double speed = d.AverageWindSpeed;
    // Power in watts grows with the cube of the speed, so small speed changes matter. For 3.2 m/s
    // and a rotor of 2 m it is 0.6125 * 32.77 * 3.14 * 0.24, about 15.1.
    d.Pwind = HalfAirDensity * speed * speed * speed * (M_PI / 4 * diameter * diameter) *
              TurbinePowerFactor;
    // Watts times hours need the 0.001 to become kWh: the 15.1 W of one turbine give 15.1 * 1.9 *
    // 8766 * 0.001, about 252 kWh a year.
    d.EWind = v.WindTurbines_NumberOfTurbines * d.Pwind * TurbineYieldFactor * HoursPerYear * 0.001;
    d.EWindPrice = WindImportShare * FuelPrice(Run, id_StandardTarriff_V98FuelID) +
                   (1 - WindImportShare) * FuelPrice(Run, id_ElectricitySoldToGrid_V98FuelID);
    // Kept positive as a saving, so the totals subtract it. The photovoltaic amount in Box[135]
    // has the opposite sign and is added.
    d.EWindCost = d.EWindPrice * d.EWind * 0.01;
    const V98FuelsRecord grid = GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID);
    d.EWindEmmissions = grid.Emissions * d.EWind;
    d.EWindPrimEnergyFactor = grid.PrimaryEnergyFactor;
    d.EWindPrimEnergyFactorPerYear = d.EWindPrimEnergyFactor * d.EWind;
  }

  d.Box[95] = CalcPVElectricity(sap981, d.PhotovoltaicsPeakkW, d.HBoxes5ForPV, d.HBoxes6ForPV);
  const double worth = sap981 ? PvWorth981 : PvWorth980;
  const int main = MainFuelID(Run);
  // Both halves of the 7-hour tariff lead to its on-peak price, since the panels produce by day.
  const int import =
      main == id_7HourTarriffOnPeak_V98FuelID || main == id_7HourTarriffOffPeak_V98FuelID
          ? id_7HourTarriffOnPeak_V98FuelID
          : id_StandardTarriff_V98FuelID;
  // With an import price of 8 p and a sale price of 3 p this gives 0.5 * 8 + 0.5 * 3 = 5.5 p for
  // SAP_981 and 0.3 * 8 + 0.7 * 3 = 4.5 p otherwise.
  const double price = worth * FuelPrice(Run, import) +
                       (1 - worth) * FuelPrice(Run, id_ElectricitySoldToGrid_V98FuelID);
  d.Box[135] = -price * d.Box[95] * 0.01;
  d.PVCostSaved = -d.Box[135];
  d.Box[96] = d.Box[136] = 0;

  const auto unitPrice = [&](V98FuelIDs Fuel) {
    return GetFuelUnitPriceV98(GetV98FuelsRecord(Fuel), sap981, Run.PriceForEPC);
  };
  // Savings are stored as a negative amount and use as a positive one, so that the totals can add
  // both without knowing which is which.
  d.AltTechTotalEnergySaved = -0.01 * dw.AltTechEnergySaved * unitPrice(dw.AltTechFuelTypeSaved);
  d.AltTechTotalEnergyUsed = 0.01 * dw.AltTechEnergyUsed * unitPrice(dw.AltTechFuelTypeUsed);
}

namespace {

constexpr int OffPeakElectricityChargeNumber = 11;

bool IsOffPeakElectricity(int Fuel) {
  return Fuel == id_7HourTarriffOffPeak_V98FuelID || Fuel == id_10HourTarriffOffPeak_V98FuelID;
}

} // namespace

// Adds the fixed charges of the fuels in use. The tests before each addition compare it with fuels
// already charged, so that a supply shared by two uses is normally paid for once.
void StandingCharges(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  const auto sc = [&Run](int Fuel) {
    return GetAdditionalStandingChargeV98(GetV98FuelsRecord(Fuel), Run.Dwelling.SAP_981,
                                          Run.PriceForEPC);
  };
  const HotWaterSources source = v.HotWaterSource;
  const int main = MainFuelID(Run);
  const int mainOffPeak = MainOffPeakFuelID(Run);
  const int second = GetV98FuelIDByName(v.SecondFuelName, false);
  const int secondOffPeak = GetV98FuelIDByName(v.SecondFuelName, true);
  double charges = sc(mainOffPeak);
  // A multi-point heater without a tank is taken to burn mains gas, so that supply is charged
  // unless the main heating already brings it.
  if (source == id_HotWaterMultiPoint && d.TankVolumeRealToUseInCalculation == 0 &&
      main != id_GasMains_V98FuelID)
    charges += sc(id_GasMains_V98FuelID);
  // The off-peak ids are compared so that main and secondary heating on the two rates of one
  // tariff count as the same supply.
  if (secondOffPeak != mainOffPeak)
    charges += sc(second);
  if (source == id_HotWaterInstantAtPointOfUse) {
    const int fuel = InstHotWaterFuelToV98FuelID(d.InstWaterHeaterFuel, main, mainOffPeak);
    // Checked against both the main and the secondary fuel, because either may already have
    // brought the charge for this supply.
    if (fuel != mainOffPeak && fuel != second)
      charges += sc(fuel);
  }
  // An off-peak immersion needs a two-rate meter of its own only if neither heating is on an
  // off-peak tariff already. Boiler-fed tanks and dwellings without a cylinder do not qualify.
  if (!IsOffPeakElectricity(mainOffPeak) && !IsOffPeakElectricity(second) &&
      source != id_HotWaterInstantAtPointOfUse && !WithoutCylinder(Run) && d.OffPeakElecImmers &&
      d.TankHeater != id_BoilerFeedz)
    charges += GetOldFuelStandingCharge(OffPeakElectricityChargeNumber, Run.Dwelling.Country);
  if (d.TankHeater == id_HotWaterOnlyBoiler) {
    const int fuel = HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id());
    if (fuel != mainOffPeak)
      charges += sc(fuel);
  }
  // A dwelling that takes only its hot water from the community scheme bears half the standing
  // charge of that fuel.
  if (source == id_HotWaterCommunityDHWOnly)
    charges += sc(GetV98FuelIDByName(d.DHWOnlyComunityHeatFuelz, false)) / 2;
  d.Box[94] = charges;
}

namespace {

constexpr int CpsuSubGroup = 7;
constexpr int CpsuSystem = 5;
constexpr double CpsuStoreHeatFactor = 0.1456;  // [kWh per litre and K]
constexpr double CpsuStoreBaseTemperature = 48; // [degC]
constexpr int MicroChpSubGroup = 11;
constexpr int MicroChpWaterAndSpaceService = 2;
constexpr double MicroChpWaterHeatWeight = 0.66;
constexpr double MicroChpExportShare = 0.6;
constexpr double HeatPumpImmersionOnPeak = 0.17;
constexpr double HeatPumpOnPeak = 0.7;
constexpr double CommunityChpHeatPrice = 1.39; // [p/kWh]

bool IsTwoRateOnPeak(int Fuel) {
  return Fuel == id_7HourTarriffOnPeak_V98FuelID || Fuel == id_10HourTarriffOnPeak_V98FuelID;
}

} // namespace

// Price in pence per kWh by the fuel of the heater at the tap. The electric case also needs the
// main fuel's two ids, because the mapping from heater fuel to tariff takes them into account. An
// undefined fuel costs 0.
double InstantaneousWaterHeaterPrice(const TSap2005Run &Run) {
  switch (Run.D.InstWaterHeaterFuel) {
  case id_MainsGasInstHotWaterFuel:
    return FuelPrice(Run, id_GasMains_V98FuelID);
  case id_LPGInstHotWaterFuel:
    return FuelPrice(Run, id_BulkLPGPropaneOrButane_V98FuelID);
  case id_PropaneInstHotWaterFuel:
    return FuelPrice(Run, id_BottledGasPropane_V98FuelID);
  case id_StdTarrifElecInstHotWaterFuel:
    return FuelPrice(Run, InstHotWaterFuelToV98FuelID(Run.D.InstWaterHeaterFuel, MainFuelID(Run),
                                                      MainOffPeakFuelID(Run)));
  default:
    return 0;
  }
}

// Recasts an electric CPSU as two systems: the on-peak heat becomes the secondary heating and the
// rest stays with the main system. It must run after SecondaryHeatingFraction, whose result it
// replaces, and before SpaceHeatingFuel, which uses the new fraction.
void ElectricCpsuMainSystem(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  TSAP_V9x_Data &v = Run.V;
  const HeatingSystemRecord &m = Run.MainSystem;
  if (v.PrimeHeatingGroup != id_Wet ||
      !((m.SubGroupCode == CpsuSubGroup && m.SystemCode == CpsuSystem) ||
        m.zSystemName.contains(QLatin1String("Electric CPSU"))))
    return;
  auto &Box = d.Box;
  // The usable heat depends on how far the store is above 48 degrees: 300 litres at 85 give 300 *
  // 0.1456 * 37, about 1616.
  const double stored =
      d.CPSUCylSize * CpsuStoreHeatFactor * (d.CPSUOpTemp - CpsuStoreBaseTemperature);
  // One watt running all year makes 8.76 kWh, so the division turns a yearly amount into a mean
  // power that can be added to the other terms.
  const double base = Over(Box[37] * Box[77] - stored + Box[39] / 8.76 - Box[69], Box[37]);
  // The factor 0.024 is 24 hours over 1000 and turns watts kept up for days into kWh.
  const double onPeakHeat = 0.024 * InterpolateTableByValue40(Run.Dwelling.Country, base) * Box[37];
  d.SecondFraction = Over(onPeakHeat, Box[81] + Box[39]);
  // The same share in percent. WaterHeatingCosts keeps this value for an electric CPSU instead of
  // calculating its own, so space and water heating use one split.
  Box[90] = 100 * d.SecondFraction;
  Run.ElectricCpsu = true;
  // The on-peak heat is the secondary heating, on the CPSU's own tariff; the run puts the
  // user's secondary heating back at its end.
  const int main = MainFuelID(Run);
  // Either half of a two-rate tariff leads to its on-peak entry; a main fuel outside both tariffs
  // leaves the standard one.
  int tariff = id_StandardTarriff_V98FuelID;
  if (main == id_7HourTarriffOnPeak_V98FuelID || main == id_7HourTarriffOffPeak_V98FuelID)
    tariff = id_7HourTarriffOnPeak_V98FuelID;
  else if (main == id_10HourTarriffOnPeak_V98FuelID || main == id_10HourTarriffOffPeak_V98FuelID)
    tariff = id_10HourTarriffOnPeak_V98FuelID;
  v.SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  v.SecondSubGroupName.clear();
  v.SecondTypeName.clear();
  v.SecondControlsName.clear();
  v.SecondFuelName = GetV98FuelName(tariff);
  // Both parts come from the same unit, so they must have the same efficiency.
  Run.SecondSpaceEfficiency = Run.MainSpaceEfficiency;
  d.PrimeNumberOfPumps = 1;
  d.SecondNumberOfPumps = 0;
}

// Replaces fraction and efficiency of the run by the micro-CHP figures, then works out its water
// heating fuel and its electricity balance. It has to run before SpaceHeatingFuel, which reads
// both replaced values.
void MicroChpMainSystem(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  if (v.PrimeHeatingGroup != id_Wet || Run.MainSystem.SubGroupCode != MicroChpSubGroup)
    return;
  // The part of space heat that the unit cannot supply counts as secondary: 1000 auxiliary beside
  // 9000 from the unit gives 0.1.
  d.SecondFraction =
      Over(d.MicroCHPAuxHeatRequired, d.MicroCHPAnualSpaceHeatingHeat + d.MicroCHPAuxHeatRequired);
  Run.MainSpaceEfficiency = d.MicroCHPHeatingSeasonThermEff;
  // In summer an immersion heater does the work, so its electricity equals its heat. The cost
  // below accordingly uses the standard tariff for those months.
  if (d.MicroCHPHasSummerImmersion)
    d.MicroCHPSummerSeasonThermEff = 100;
  d.microCHRWinterWaterHeatingFuel =
      Over(d.microCHRWinterWaterHeatingOutput, d.MicroCHPHeatingSeasonThermEff / 100);
  d.microCHRSummerWaterHeatingFuel =
      Over(d.microCHRSummerWaterHeatingOutput, d.MicroCHPSummerSeasonThermEff / 100);
  const int offPeak = MainOffPeakFuelID(Run);
  const double standard = FuelPrice(Run, id_StandardTarriff_V98FuelID);
  d.microCHRWinterWaterHeatingFuelCost =
      FuelPrice(Run, offPeak) * d.microCHRWinterWaterHeatingFuel / 100;
  d.microCHRSummerWaterHeatingFuelCost =
      d.microCHRSummerWaterHeatingFuel *
      (d.MicroCHPHasSummerImmersion ? standard : FuelPrice(Run, offPeak)) / 100;

  const double waterOutput =
      d.microCHRWinterWaterHeatingOutput + d.microCHRSummerWaterHeatingOutput;
  const double spaceHeat = d.Box[81];
  // The boiler record may be absent and is tested before its service is read. For combined water
  // and space service the electricity is scaled by the dwelling's heat against the unit's yearly
  // heat figures, with water weighted by 0.66 on both sides of the ratio.
  if (Run.Dwelling.Boiler && Run.Dwelling.Boiler->CogenDHWService == MicroChpWaterAndSpaceService)
    d.MicroCHPFuelSoldBack =
        Over(waterOutput * MicroChpWaterHeatWeight + spaceHeat * (1 - d.SecondFraction),
             d.MicroCHPAnualWaterHeatingHeat * MicroChpWaterHeatWeight +
                 d.MicroCHPAnualSpaceHeatingHeat) *
            d.MicroCHPHeatingSeasonElecConsumed +
        Over(waterOutput * d.MicroCHPSummerSeasonElecConsumed, d.MicroCHPAnualWaterHeatingHeat);
  else
    d.MicroCHPFuelSoldBack =
        Over(spaceHeat * d.MicroCHPHeatingSeasonThermEff * d.MicroCHPHeatingSeasonElecConsumed,
             d.MicroCHPAnualSpaceHeatingHeat);
  // The sign tells the direction: a positive amount is electricity bought at the standard price.
  // Otherwise the price is mixed, for example 0.4 * 8 + 0.6 * 3 = 5 p.
  d.MicroCHPFuelSoldBackUnitCost =
      d.MicroCHPFuelSoldBack > 0
          ? standard
          : (1 - MicroChpExportShare) * standard +
                MicroChpExportShare * FuelPrice(Run, id_ElectricitySoldToGrid_V98FuelID);
  const V98FuelsRecord grid = GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID);
  d.MicroCHPFuelSoldBackEmm = grid.Emissions;
  d.MicroCHPFuelSoldBackPrime = grid.PrimaryEnergyFactor;
  // The sign of the amount carries through to cost, emissions and primary energy, so exported
  // electricity lowers the total to which this is added.
  d.MicroCHPFuelSoldBackCostPerYear = d.MicroCHPFuelSoldBack * d.MicroCHPFuelSoldBackUnitCost / 100;
  d.MicroCHPFuelSoldBackEmmPerYear = d.MicroCHPFuelSoldBack * d.MicroCHPFuelSoldBackEmm;
  d.MicroCHPFuelSoldBackPrimePerYear = d.MicroCHPFuelSoldBack * d.MicroCHPFuelSoldBackPrime;

  const V98FuelsRecord fuel = GetV98FuelsRecord(offPeak);
  d.microCHPWinterEmmFactor = d.microCHPSummerEmmFactor = fuel.Emissions;
  d.microCHPWinterEmmisions = d.microCHRWinterWaterHeatingFuel * fuel.Emissions;
  d.microCHPSummerEmmisions = d.microCHRSummerWaterHeatingFuel * fuel.Emissions;
  d.microCHPWinterPrimeFactor = d.microCHPSummerPrimeFactor = fuel.PrimaryEnergyFactor;
  d.microCHPWinterPrime = d.microCHRWinterWaterHeatingFuel * fuel.PrimaryEnergyFactor;
  d.microCHPSummerPrime = d.microCHRSummerWaterHeatingFuel * fuel.PrimaryEnergyFactor;
}

// Prices water heating in a chain where the first matching branch decides. Split tariffs fill
// Box[91] and Box[133], a boiler with summer immersion fills two fields of its own, and the other
// branches use Box[134]; the total adds all of them.
void WaterHeatingCosts(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  auto &Box = d.Box;
  const HotWaterSources source = v.HotWaterSource;
  // A storage combi heats its store from the boiler (for this run only: the driver puts the
  // user's heater back).
  if (source == id_HotWaterCombiBoiler &&
      (d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim ||
       d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond))
    d.TankHeater = id_BoilerFeedz;
  // Derived after the heater may have been switched above, so a storage combi gives 0 whatever
  // immersion the user entered.
  const int kind = d.TankHeater == id_SingleElecImmersion ? 1
                   : d.TankHeater == id_DualElecImmersion ? 2
                                                          : 0;
  const double eff = d.WaterHeatingEff;
  const double water = Over(Box[51], eff); // heat output per unit of fuel
  const int main = MainFuelID(Run);
  const int offPeak = MainOffPeakFuelID(Run);
  const double volume = d.TankVolumeRealToUseInCalculation;
  const bool heatPump = IsHeatPumpMainSystem(Run);
  const bool offPeakStore =
      offPeak == id_7HourTarriffOffPeak_V98FuelID || offPeak == id_10HourTarriffOffPeak_V98FuelID;
  // Only one branch below runs, so the boxes of the others must be 0 for the sum in
  // IndividualSystemsTotalCost to be right.
  Box[91] = Box[132] = Box[133] = Box[134] = 0;

  if (source == id_HotWaterInstantAtPointOfUse) {
    d.InstantWaterHeatingUnitFuelPrice = InstantaneousWaterHeaterPrice(Run);
    Box[134] = water * d.InstantWaterHeatingUnitFuelPrice / 100;
  } else if (WithoutCylinder(Run)) {
    // A multi-point heater without a tank is priced as mains gas whatever the main fuel is. Other
    // systems without a cylinder pay for the main fuel, less the combi loss that is met by
    // electricity.
    if (source == id_HotWaterMultiPoint && volume == 0)
      Box[134] = water * FuelPrice(Run, id_GasMains_V98FuelID) / 100;
    else
      Box[134] = Over(Box[51] - d.ElectPartOfCombiLoss, eff) * FuelPrice(Run, offPeak) / 100;
  } else if (source == id_HotWaterCommunityDHWOnly) {
    double unit = 0;
    if (d.DHWOnlyComunityHeatIsCHPz)
      unit = Run.PriceForEPC ? FuelPrice(Run, id_HeatFromCHP_V98FuelID) : CommunityChpHeatPrice;
    else
      unit = FuelPrice(Run, GetV98FuelIDByName(d.DHWOnlyComunityHeatFuelz, true));
    // Box[131] already contains the network loss from WaterHeatingFuel, so it is priced as it
    // stands.
    Box[134] = Box[131] * unit / 100;
  } else if (d.TankHeater == id_HotWaterOnlyBoiler) {
    Box[134] = water *
               FuelPrice(Run, HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id())) /
               100;
  } else if (d.TankHeater == id_BoilerFeedz && !offPeakStore && !heatPump) {
    // The year is shared between boiler and immersion heater with a price for each, using the fuel
    // amounts that WaterHeatingFuel has split in the same case.
    if (d.SummerImmersionHeater) {
      d.WaterHeatingUnitCostImmersion = FuelPrice(Run, id_StandardTarriff_V98FuelID);
      d.WaterHeatingUnitCostBoiler = FuelPrice(Run, offPeak);
      d.WaterHeatingCostImmersion =
          d.WaterHeatingUnitCostImmersion / 100 * d.WaterHeatingFuelImmersion;
      d.WaterHeatingCostBoiler = d.WaterHeatingUnitCostBoiler / 100 * d.WaterHeatingFuelBoiler;
    } else {
      Box[134] = water * FuelPrice(Run, offPeak) / 100;
    }
  } else if (d.OffPeakElecImmers || (d.TankHeater == id_BoilerFeedz && offPeakStore) || heatPump) {
    if (!Run.ElectricCpsu)
      Box[90] = CalcOnPeakFractionV98(kind, main, d.TotalFloorArea(), volume);
    // A heat pump overrides the formula result: all its electricity is on-peak on a single rate,
    // 70 percent on a two-rate tariff, and 17 percent when an immersion heater supports it.
    if (heatPump) {
      double f = 1.0;
      if (IsTwoRateOnPeak(main))
        f = d.HeatPumpSupplementedByImmersion ? HeatPumpImmersionOnPeak : HeatPumpOnPeak;
      Box[90] = 100 * f;
    }
    // The formula can fall below 0 for large tanks. Without this limit the off-peak share in the
    // next line would exceed 100 percent.
    Box[90] = std::max(Box[90], 0.0);
    Box[132] = 100 - Box[90];
    // The order matters: the CPSU always takes the 10-hour prices, although its main fuel is
    // electric and would fit the last case too.
    if (Run.ElectricCpsu) {
      d.OnPeakElecCost = FuelPrice(Run, id_10HourTarriffOnPeak_V98FuelID);
      d.OffPeakElecCost = FuelPrice(Run, id_10HourTarriffOffPeak_V98FuelID);
    } else if (GetV98FuelsRecord(offPeak).Table12Type != id_Table12V98Type_Electricity) {
      // An off-peak immersion in a dwelling heated by a fuel other than electricity is on the
      // 7-hour tariff, never at the price of that fuel.
      d.OnPeakElecCost = FuelPrice(Run, id_7HourTarriffOnPeak_V98FuelID);
      d.OffPeakElecCost = FuelPrice(Run, id_7HourTarriffOffPeak_V98FuelID);
    } else {
      d.OnPeakElecCost = FuelPrice(Run, main);
      d.OffPeakElecCost = FuelPrice(Run, offPeak);
    }
    if (heatPump && main == id_7HourTarriffOnPeak_V98FuelID) {
      d.OnPeakElecCost = FuelPrice(Run, id_7HourTarriffOnPeak_V98FuelID);
      d.OffPeakElecCost = FuelPrice(Run, id_7HourTarriffOffPeak_V98FuelID);
    } else if (heatPump && main == id_10HourTarriffOnPeak_V98FuelID) {
      d.OnPeakElecCost = FuelPrice(Run, id_10HourTarriffOnPeak_V98FuelID);
      d.OffPeakElecCost = FuelPrice(Run, id_10HourTarriffOffPeak_V98FuelID);
    }
    // Handed over to PumpsFansAndLightingCosts, which sets no price of its own for heat pumps and
    // only fills in a missing one.
    if (heatPump)
      d.PumpFanEnergyCost = FuelPrice(Run, offPeak == id_7HourTarriffOffPeak_V98FuelID
                                               ? main
                                               : int(id_StandardTarriff_V98FuelID));
    // One division by 100 is for the percentage and one for pence. With 2500 kWh, 20 percent
    // on-peak and prices of 8 and 3 p the two lines give 40 and 60 pounds.
    Box[91] = water * Box[90] / 100 * d.OnPeakElecCost / 100;
    Box[133] = water * Box[132] / 100 * d.OffPeakElecCost / 100;
  } else if (offPeak == id_24HourHeatingTarriff_V98FuelID) {
    Box[134] = water * FuelPrice(Run, id_24HourHeatingTarriff_V98FuelID) / 100;
  } else if (source == id_HotWaterMultiPoint && volume > 0) {
    Box[134] = water * FuelPrice(Run, main) / 100;
  } else if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
    Box[134] = 0; // priced with the micro-CHP's own water heating fuel
  } else {
    // The remaining case, such as an immersion heater on a single rate, pays the standard
    // electricity price.
    Box[134] = water * FuelPrice(Run, id_StandardTarriff_V98FuelID) / 100;
  }

  if (source == id_HotWaterTank && heatPump)
    d.HeatPumpSupplyingAllHotWater = d.TankHeater == id_BoilerFeedz && !d.SummerImmersionHeater &&
                                     !d.HeatPumpSupplementedByImmersion;
}

// Adds the results of all earlier steps, so it must come last. Photovoltaic and saved energy
// amounts are negative already; the wind saving is positive and therefore subtracted.
void IndividualSystemsTotalCost(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  auto &Box = d.Box;
  const double microChpWater =
      d.microCHRWinterWaterHeatingFuelCost + d.microCHRSummerWaterHeatingFuelCost;
  Box[97] = d.AltTechTotalEnergyUsed + d.AltTechTotalEnergySaved + Box[88] + Box[89] + Box[91] +
            Box[133] + d.WaterHeatingCostImmersion + d.WaterHeatingCostBoiler + Box[134] + Box[92] +
            Box[93] + Box[94] + Box[135] + Box[136] + d.MicroCHPFuelSoldBackCostPerYear +
            microChpWater - d.EWindCost;
  d.AnnualLightingCost = Box[93];
  d.PVCostSaved = -Box[135];
  // Pumps, fans and standing charges are counted as heating. Savings from renewables and
  // electricity sold back enter the total only, not these yearly parts.
  d.AnnualHeatingCost = Box[88] + Box[89] + Box[92] + Box[94];
  d.AnnualHotwaterCost = d.WaterHeatingCostImmersion + d.WaterHeatingCostBoiler + Box[91] +
                         Box[133] + Box[134] + microChpWater;
}

// The order is binding: the fraction and the special main systems settle shares and efficiencies,
// fuel amounts follow, then prices. Pump and fan costs need the price left by the water heating
// step, and the total needs everything before it.
void IndividualSystemsEnergyAndCosts(TSap2005Run &Run) {
  SecondaryHeatingFraction(Run);
  ElectricCpsuMainSystem(Run);
  MicroChpMainSystem(Run);
  SpaceHeatingFuel(Run);
  PumpsAndFansElectricity(Run);
  WaterHeatingEfficiency(Run);
  WaterHeatingFuel(Run);
  SpaceHeatingCosts(Run);
  WaterHeatingCosts(Run);
  PumpsFansAndLightingCosts(Run);
  StandingCharges(Run);
  RenewablesAndAlternativeTechnology(Run);
  IndividualSystemsTotalCost(Run);
}

// Sets up what both routes rely on and then takes one of them. The secondary fraction starts from
// 0 because SecondaryHeatingFraction may return without writing it.
void EnergyRequirementsAndCosts(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  d.SecondFraction = 0;
  // Set before the choice of route, since the community and the individual calculation both
  // multiply hot-water-only community heat by it.
  d.DHWOnlyComunityHeatDistLoss = CommunityDistributionLossFactor(d.DHWOnlyComunityHeatDistSystem);
  if (Run.V.PrimeHeatingGroup == id_zCommunityHeatingscheme)
    CommunityHeatingEnergyAndCosts(Run);
  else
    IndividualSystemsEnergyAndCosts(Run);
}

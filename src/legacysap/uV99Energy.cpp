/*
 * Works out the energy a dwelling uses in a year, from the split of space heating between systems
 * to the delivered total (238). EnergyRequirements drives the work: it sets prices, clears old
 * results, fixes the fractions and efficiencies, fills the monthly fuels and ends with pumps and
 * fans; DeliveredEnergy then adds up what it left behind. Results go into the Box array of
 * Run.Data and the monthly arrays of Run.D, so the order of the steps matters. A second main
 * system is a companion dwelling whose efficiency, pump electricity and thermostat factor are read
 * here, so it has to be calculated before its parent.
 */
#include "uV99Energy.h"

#include "BuiltInTables.h"
#include "OlderCalcHelpers.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_Var.h"
#include "Sap_VarFields.h"
#include "WWHR.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Emissions.h"
#include "uV99FGHRS.h"
#include "uV99Gains.h"
#include "uV99Rating.h"
#include "uV99Renewables.h"
#include "uV99Temperature.h"

#include <array>
#include <cmath>

namespace {

constexpr double PumpElectricity = 130;        // [kWh/year]
constexpr double LowPowerPumpElectricity = 30; // [kWh/year], SAP 2012
// Raises pump electricity by 30% where nothing switches the pump off: 130 kWh becomes 169 kWh.
constexpr double NoThermostatPumpFactor = 1.3;
constexpr double HoursPerYear = 8760;
constexpr double DefaultDataBalancedFactor = 2.5;
constexpr int FuelStandardTariff = 21;
constexpr int FuelDisplacedElectricity = 28;
constexpr int Fuel18HourOffPeak = 50;
constexpr int OilPumpElectricity = 100; // [kWh/year]
constexpr int FlueFanElectricity = 45;  // [kWh/year] per boiler

} // namespace

// (202) is what the secondary system leaves, and (204) and (205) divide it, so (201), (204) and
// (205) add up to 1. With a secondary fraction of 0.1 and a first main share of 0.7: (202) = 0.9,
// (203) = 0.3, (204) = 0.63 and (205) = 0.27.
TV99HeatFractions HeatFractions(double SecondFraction, double FirstMainShare) {
  TV99HeatFractions f;
  f.Box201 = SecondFraction;
  f.Box202 = 1 - f.Box201;
  f.Box203 = 1 - FirstMainShare;
  f.Box204 = f.Box202 * (1 - f.Box203);
  f.Box205 = f.Box202 * f.Box203;
  return f;
}

// Moves the whole main share to one system but leaves the secondary fraction alone. With factors
// 0.2 and 0.5 the second system emits more, so (203) = 1, (204) = 0 and (205) = (202). Equal
// factors keep the entered split.
void PutMainHeatingOnTheHigherEmitter(TV99HeatFractions &F, double Factor1, double Factor2) {
  if (Factor1 == Factor2)
    return;
  F.Box203 = Factor2 < Factor1 ? 0 : 1;
  F.Box204 = F.Box202 * (1 - F.Box203);
  F.Box205 = F.Box202 * F.Box203;
}

// Efficiency in percent by list position, 0 to 14; index 3 gives 46. An index outside the list
// gives 0, which WaterHeaterEfficiency turns into a refusal instead of calculating with it.
double HotWaterOnlyBoilerEfficiency(int Index) {
  static constexpr double Efficiency[15] = {65, 70, 55, 46, 50, 60, 65, 65,
                                            70, 60, 70, 75, 45, 55, 65};
  if (Index < 0 || Index >= 15)
    return 0;
  return Efficiency[Index];
}

// Total heat divided by total fuel, so the larger load pulls the result towards its own
// efficiency. With Q1 = 600 at 80% and Q2 = 200 at 70%: 800 / (7.5 + 2.857) = 77.2%. Without space
// heating the result is Box216 itself; the early return covers a month with no load at all, where
// there is nothing to weigh.
double MonthlyWaterHeaterEfficiency(double Q1, double Q2, double Winter, double Box216) {
  if (Q1 == 0 && Q2 == 0)
    return Box216;
  return Over(Q1 + Q2, Over(Q1, Winter) + Over(Q2, Box216));
}

// One sign is enough: the type name, the system code or the database record. The record's value
// counts only when the efficiency came from the database, so callers may pass 0 when they have no
// record.
bool IsCondensingCPSU(const QString &TypeName, int XMLSystemCode, bool FromDatabase,
                      int DatabaseCondensing) {
  return IsCondensingText(TypeName) || IsCondensingBoilerCode(XMLSystemCode) ||
         (FromDatabase && DatabaseCondensing == 2);
}

// On-peak energy in kWh for a month, where x is the minimum temperature less the external one.
// With H = 200 in a 31-day month the loss is 148.8 kWh per degree, and x = 2 gives 148.8 * 2 / (1
// - 0.135) = 344 kWh. June to September take none.
double ElectricCPSUOnPeakEnergy(int Month, double H, double x) {
  if (Month >= 6 && Month <= 9)
    return 0;
  const double loss = H * 0.024 * DaysInMonth(Month);
  // x / (1 - exp(-x)) tends to 1 as x nears 0, but at exactly 0 it would be 0 / 0, so the limit is
  // returned directly.
  if (x == 0)
    return loss;
  return loss * x / (1 - std::exp(-x));
}

namespace {

// SAP 2012 Table 10c: split and packaged systems by energy label class A to G
// (data/Table10c.txt), read on first use.
const std::array<std::array<double, 2>, 7> &Table10cRows() {
  // A function-local static: the lambda runs once, on the first call, and later calls return the
  // same rows.
  static const std::array<std::array<double, 2>, 7> rows = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("Table10c.txt"), 5, 7);
    std::array<std::array<double, 2>, 7> v{};
    for (int r = 0; r < t.Count(); ++r) {
      // CoolingEER finds a class by position alone, so row r must hold class r + 1 and its letter;
      // a reordered file would otherwise give wrong ratios without any sign.
      if (t.Integer(r, 0, 1, 7) != r + 1 || t.Text(r, 1) != QChar(u'A' + r))
        t.Fault(r, QStringLiteral("label class out of order"));
      v[std::size_t(r)] = {t.Real(r, 2), t.Real(r, 3)};
      t.Source(r, 4);
    }
    return v;
  }();
  return rows;
}

} // namespace

// An entered ratio takes precedence over the table. LabelClass runs from 1 to 7 and Column from 1
// to 2; anything else gives 0, and Over then makes the cooling energy 0 as well. The compressor
// factor applies to entered values too: 3.0 becomes 3.75 or 4.05.
double CoolingEER(bool Entered, double EnteredEER, int LabelClass, int Column, bool Factor125) {
  const auto &Table10c = Table10cRows();
  double eer = EnteredEER;
  if (!Entered)
    eer = LabelClass < 1 || LabelClass > 7 || Column < 1 || Column > 2
              ? 0
              : Table10c[std::size_t(LabelClass - 1)][std::size_t(Column - 1)];
  return eer * (Factor125 ? 1.25 : 1.35);
}

// Electricity of one pump; callers multiply by the number of pumps where that applies. Before 992
// both flags are ignored and the answer is 130, so a system without pumps is brought to 0 by its
// pump count and not here.
double CentralHeatingPumpElectricity(int Version, bool LowPowerPump, bool HasPump) {
  if (Version != 992)
    return PumpElectricity;
  if (!HasPump)
    return 0;
  return LowPowerPump ? LowPowerPumpElectricity : PumpElectricity;
}

// The increase needs all three conditions: a wet system, controls without a thermostat and no
// boiler interlock. Any one missing gives 1.0, which makes the factor harmless to apply
// everywhere.
double NoThermostatFactor(bool WetMainSystem, bool ControlsHaveThermostat, bool BoilerInterlock) {
  return WetMainSystem && !ControlsHaveThermostat && !BoilerInterlock ? NoThermostatPumpFactor
                                                                      : 1.0;
}

// Ventilation types other than the five tested here use no fan energy. Balanced systems replace
// the first result, so neither the in-use factor nor the heat pump's hours affect them. An extract
// system with fan power 0.8, 250 m3 and factor 1.4 gives 0.8 * 1.22 * 250 * 1.4 = 341.6 kWh.
double MechanicalVentilationFanEnergy(const TV99FanInputs &F) {
  const auto v = static_cast<BuildingVentilationsV98>(F.VentType);
  const bool balanced = v == id_V98BalancedMechNoRecover || v == id_V98BalancedMechWithRecover;
  if (!balanced && v != id_PositiveInputFromOutside && v != id_zV98WholeHouseExtracrVentilation &&
      v != id_V98DecentralizedWholeHouseExtracrVentilation)
    return 0;
  double e = 0;
  // The fan is charged only for hours in which the heat pump is not running: 3000 running hours
  // leave 5760 of the 8760. Dividing by 3600 turns the hourly air volume into a flow per second.
  if (F.ExhaustAirHeatPump)
    e = F.DwellingVolume * F.SpecificFanPower * F.DefaultInUseFactor * F.Box23a *
        F.ExhaustAirFlowFactor * (HoursPerYear - F.HeatPumpRunningHours) / 3600;
  else
    e = F.SpecificFanPower * 1.22 * F.DwellingVolume * F.DefaultInUseFactor;
  if (balanced) {
    e = F.SpecificFanPower * 2.44 * F.Box23a * F.DwellingVolume;
    // The default-data factor belongs to balanced systems only: 1.0 * 2.44 * 0.5 * 250 = 305 kWh
    // becomes 762.5 kWh.
    if (F.DefaultData)
      e *= DefaultDataBalancedFactor;
  }
  return e;
}

// Postcode data are used from 992 only, and only when the run asks for them and a region is
// present; a null region falls back to the UK values.
double ElectricCPSUExternalTemperature(const TV99CalcRun &Run, int Month) {
  if (Run.Version < 992)
    return UKExternalTemperature2009(Month);
  if (Run.UsesPostcodeClimate() && Run.D.ATable171PostcodeRegion2012)
    return Run.D.ATable171PostcodeRegion2012->ExternalTemperaturers[Month];
  return UKExternalTemperature2012(Month);
}

// The first term turns the month's hot water from kWh into a mean power in W: 150 kWh in 31 days
// is 201.6 W. With H = 200, Box93 = 19, Cmax = 300 and Box95 = 500 the result is (201.6 + 3800 -
// 300 - 500) / 200 = 16.0 degrees.
double ElectricCPSUMinimumTemperature(int Month, double Box45, double H, double Box93, double Cmax,
                                      double Box95) {
  return Over(Box45 * 1000 / (24 * DaysInMonth(Month)) + H * Box93 - Cmax - Box95, H);
}

namespace {

bool IsHeatPumpRecord(const HeatingSystemRecord &r) {
  return (r.GroupCode == 1 && r.SubGroupCode == 8) || (r.GroupCode == 3 && r.SubGroupCode == 5);
}

// x and r must belong to the same dwelling. The group and subgroup have to match first; after that
// either the system code or the type name decides.
bool IsElectricCPSU(const TSAP_V9x_Data &x, const HeatingSystemRecord &r) {
  return x.PrimeHeatingGroup == id_Wet && r.SubGroupCode == 7 &&
         (r.SystemCode == 5 || x.PrimeTypeName().contains(QLatin1String("Electric CPSU")));
}

bool IsOilFuel(const TV99CalcRun &Run, const QString &FuelName) {
  return V99FuelRecord(ConvertedFuelID(Run, FuelName)).Table12Type == id_Table12V98Type_Oil;
}

// Kinds whose second main system counts in the pumps and fans: not the target, fabric and
// second-main companions.
bool CountsSecondMainPumps(V98SAPTypes Kind) {
  return Kind != TargetTER_V98_SAPTypes && Kind != zFabricEnergyEfficiency_V98SAPTypes &&
         Kind != SecondMainHeating_V98SAPTypes && Kind != zTER_FEE_V98_SAPTypes;
}

// Where the Scottish package came from: 1 main system 1's fuel, 2 main system 2's, 0 outside
// Scotland and for the companions of kind 2 and above.
int ScottishPackageSource(const TV99CalcRun &Run, const TSAP_V99_Dwelling *Second) {
  // The comparison relies on the order of the enumeration: every kind from Ratings_V98SAPTypes
  // upwards is treated as outside the package.
  if (Run.D.Country != id_Scotland || Run.Kind >= Ratings_V98SAPTypes)
    return 0;
  if (Run.Version >= 992 || !Second)
    return 1;
  auto factorOf = [&Run](const QString &fuel) {
    const V98FuelsRecord &r = V99FuelRecord(NamedFuelID(Run, fuel));
    return Run.Version == 992 ? r.EmissionsV992 : r.zEmissionsV99;
  };
  // The second system wins only with a strictly higher factor, so a tie stays with main system 1.
  return factorOf(Second->GetSAP_V9x_Data()->PrimeFuelName()) > factorOf(Run.V9x.PrimeFuelName())
             ? 2
             : 1;
}

// Has to run before MicroCHPAndHeatPumpEnergy, which prices its electricity with the lighting unit
// cost set here.
void SetTariffAndAuxiliaryPrices(TV99CalcRun &Run) {
  const TV99Tariff tariff = ElectricityTariff(Run);
  Run.TariffOnPeak = tariff.OnPeak;
  Run.TariffOffPeak = tariff.OffPeak;
  const TV99AuxiliaryPrices aux = AuxiliaryElectricityPrices(PricesOf(Run), tariff.OnPeak);
  Run.Data.PumpFanEnergyCost = aux.PumpsAndFans;
  Run.Data.MechVentFanEnergyCost = aux.MechVentFans;
  Run.Data.UnitCostOfLightingElectric = aux.Lighting;
}

// DeliveredEnergy adds MicroCHPFuelSoldBack for every dwelling, while only micro-CHP and database
// heat pumps recalculate it. Without this reset, a value from an earlier calculation on the same
// data would remain in the total.
void ClearMicroCHPResults(TSAP_Data &d) {
  for (double *v : {&d.MicroCHPFuelSoldBack, &d.MicroCHPFuelSoldBackUnitCost,
                    &d.MicroCHPFuelSoldBackCostPerYear, &d.MicroCHPFuelSoldBackEmm,
                    &d.MicroCHPFuelSoldBackEmmPerYear, &d.MicroCHPFuelSoldBackPrime,
                    &d.MicroCHPFuelSoldBackPrimePerYear, &d.microCHRWinterWaterHeatingFuel,
                    &d.microCHRSummerWaterHeatingFuel, &d.microCHRWinterWaterHeatingFuelCost,
                    &d.microCHRSummerWaterHeatingFuelCost, &d.microCHPWinterEmmFactor,
                    &d.microCHPWinterEmmisions, &d.microCHPSummerEmmFactor,
                    &d.microCHPSummerEmmisions, &d.microCHPWinterPrimeFactor,
                    &d.microCHPWinterPrime, &d.microCHPSummerPrimeFactor, &d.microCHPSummerPrime})
    *v = 0;
}

// Steps 6 to 9 of database micro-CHP and heat pumps: water-heating fuel and its cost, the
// electricity generated or used, and the factors of both.
void MicroCHPAndHeatPumpEnergy(TV99CalcRun &Run, double Box204) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  const TV99Prices prices = PricesOf(Run);
  const int mainFuel = ConvertedFuelID(Run, Run.V9x.PrimeFuelName());
  // Efficiencies are percentages, hence the division by 100: 2000 kWh of output at 80% needs 2500
  // kWh of fuel.
  d.microCHRWinterWaterHeatingFuel =
      Over(d.microCHRWinterWaterHeatingOutput, d.MicroCHPHeatingSeasonThermEff / 100);
  d.microCHRSummerWaterHeatingFuel =
      Over(d.microCHRSummerWaterHeatingOutput, d.MicroCHPSummerSeasonThermEff / 100);
  d.microCHRWinterWaterHeatingFuelCost =
      d.microCHRWinterWaterHeatingFuel * prices.Unit(mainFuel) / 100;
  // Where an immersion heater covers the summer, its energy is priced as standard-tariff
  // electricity and not as the main fuel.
  d.microCHRSummerWaterHeatingFuelCost =
      d.microCHRSummerWaterHeatingFuel *
      prices.Unit(d.MicroCHPHasSummerImmersion ? FuelStandardTariff : mainFuel) / 100;

  // -1 means no record was found; the electricity then stays at the 0 that ClearMicroCHPResults
  // wrote.
  int provision = -1;
  if (D.HeatPump2009 && Run.V9x.isHeatPumpFromDatabase())
    provision = D.HeatPump2009->ServiceProvision;
  else if (Run.V9x.isMicroCHP() && D.Boiler)
    provision = D.Boiler->CogenDHWService;
  if (provision >= 0) {
    // Electricity per unit of heat, times the heat: space heating from main system 1 for the
    // winter part, the year's hot water for the summer part. The sign is kept, so a positive
    // figure is electricity used and a negative one is electricity generated.
    const double winter = d.Box[98] * Box204 * d.MicroCHPHeatingSeasonElecConsumed;
    const double summer = d.MicroCHPSummerSeasonElecConsumed * YearSum(D.Box64);
    // RecoveredFlueGasHeat, which lifts negative months of (64) to 0, runs later, so service 2
    // does its own cut-off here while services 1 and 4 take the plain sum.
    double positive = 0;
    for (int m = 1; m <= 12; ++m)
      positive += std::max(0.0, D.Box64[m]);
    // The service decides which parts count: 1 and 2 take space and water heating, 3 space heating
    // only and 4 water heating only. Other values leave 0.
    switch (provision) {
    case 1:
      d.MicroCHPFuelSoldBack = winter + summer;
      break;
    case 2:
      d.MicroCHPFuelSoldBack = d.MicroCHPSummerSeasonElecConsumed * positive + winter;
      break;
    case 3:
      d.MicroCHPFuelSoldBack = winter;
      break;
    case 4:
      d.MicroCHPFuelSoldBack = summer;
      break;
    default:
      break;
    }
  }
  // The price depends on the amount of electricity, so it can only be looked up once the switch
  // above has set it.
  d.MicroCHPFuelSoldBackUnitCost =
      MicroCHPElectricityUnitPrice(prices, d.MicroCHPFuelSoldBack, d.UnitCostOfLightingElectric);
  d.MicroCHPFuelSoldBackEmm =
      GetDwellingFuelEmissionFactor(FuelDisplacedElectricity, D.Country, Run.Kind, 0, Run.Version);
  d.MicroCHPFuelSoldBackPrime = V99PrimaryEnergyFactor(FuelDisplacedElectricity, Run.Version);
  d.MicroCHPFuelSoldBackCostPerYear = d.MicroCHPFuelSoldBack * d.MicroCHPFuelSoldBackUnitCost / 100;
  d.MicroCHPFuelSoldBackEmmPerYear = d.MicroCHPFuelSoldBack * d.MicroCHPFuelSoldBackEmm;
  d.MicroCHPFuelSoldBackPrimePerYear = d.MicroCHPFuelSoldBack * d.MicroCHPFuelSoldBackPrime;

  d.microCHPWinterEmmFactor = d.microCHPSummerEmmFactor =
      GetDwellingFuelEmissionFactor(mainFuel, D.Country, Run.Kind, 0, Run.Version);
  d.microCHPWinterEmmisions = d.microCHRWinterWaterHeatingFuel * d.microCHPWinterEmmFactor;
  d.microCHPSummerEmmisions = d.microCHRSummerWaterHeatingFuel * d.microCHPSummerEmmFactor;
  d.microCHPWinterPrimeFactor = d.microCHPSummerPrimeFactor =
      V99PrimaryEnergyFactor(mainFuel, Run.Version);
  d.microCHPWinterPrime = d.microCHRWinterWaterHeatingFuel * d.microCHPWinterPrimeFactor;
  d.microCHPSummerPrime = d.microCHRSummerWaterHeatingFuel * d.microCHPSummerPrimeFactor;
}

// The heat flue-gas heat recovery gives the water heater, added into (64) as the negative
// BoxG6; no month's (64) stays below 0.
void RecoveredFlueGasHeat(TV99CalcRun &Run) {
  // Changes (64) in place, so a second call on the same values would take the recovered heat off
  // twice. With BoxG6 = -20 a month of 150 becomes 130 and a month of 15 becomes 0. The cut-off at
  // 0 also applies to dwellings without heat recovery.
  TSAP_V99_Dwelling &D = Run.D;
  if (D.getAB(AB_FGHRSFitted) && D.GetFGHRSystem()->Index > 0 &&
      Run.Kind != HeatDemand_V98_SAPTypes) {
    CalcFGHRValues(Run, true);
    for (int m = 1; m <= 12; ++m)
      D.Box64[m] += D.BoxG6[m];
  }
  for (int m = 1; m <= 12; ++m)
    if (D.Box64[m] < 0)
      D.Box64[m] = 0;
}

// The winter efficiency (217) weighs the water heating against: main system 1's (or 2's when
// it heats the water), unadjusted where the combi or CPSU data ask for it.
struct TWinterShare {
  double Fraction = 0;   // of the space heating from the water-heating system
  double Efficiency = 0; // [%]
};
// Reads (204) to (206), so EnergyRequirements must have stored them first.
TWinterShare WinterShareOfWaterHeater(const TV99CalcRun &Run, const TSAP_V99_Dwelling *Second) {
  const TSAP_Data &d = Run.Data;
  const TSAP_V9x_Data &x = Run.V9x;
  // When the second system heats the water, its own share (205) and efficiency are weighed, and
  // none of the combi and CPSU rules below apply.
  if (Second && Run.D.getAB(AB_WaterFromSecondMainSystem))
    return {d.Box[205], Second->GlobalPrimeHeatEff};
  double eff = Run.Version == 992 ? Run.D.PrimeHeatEffWithoutTable4cIncrementAdj : d.Box[206];
  // The fragment without its first letter matches the word whether it is written with a capital or
  // not.
  const bool combi = x.HotWaterSource == id_HotWaterCombiBoiler ||
                     x.PrimeTypeName().contains(QLatin1String("ombi"));
  const SourceOfBoilerEffs source = x.SourceOfBoilerEff;
  const bool databaseCombi = combi && source == id_FromDatabaseSourceOfBoilerEffs;
  // the name tests last: a combi decides without them
  auto plainCPSU = [&] {
    return x.isCPSUBoiler() &&
           !IsCondensingCPSU(x.PrimeTypeName(), x.GlobalPrimeHeatingSystem.XMLSystemCode,
                             source == id_FromDatabaseSourceOfBoilerEffs,
                             Run.D.Boiler ? Run.D.Boiler->Condensing : 0);
  };
  // Outside the database, a combi takes the unadjusted efficiency if it uses a default value, or a
  // SEDBUK value entered with main heating input 1.
  const bool dataCombi =
      combi &&
      ((source == id_SourceOfBoilerEffsSEDBUK && Run.D.getAI(AI_MainHeatingSystemInput) == 1) ||
       source == id_SourceOfBoilerEffsDefault);
  if (databaseCombi || dataCombi || plainCPSU())
    eff = d.SpaceHeatingUnadjustedEfficiency;
  return {d.Box[204], eff};
}

// Divides the fuels already in (211) and (219) between the high and low rates, so it must follow
// the monthly loop.
void ElectricCPSUSplit(TV99CalcRun &Run, bool IsCPSU) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  // Cleared before the early return, so a dwelling without an electric CPSU ends with zeros and
  // not with an earlier result.
  for (Double12Array *a :
       {&D.TminMonthly, &D.Eonpeak, &D.ElecCPSUHighRateFraction, &D.ElecCPSUHighRateUnits,
        &D.ElecCPSULowRateUnits, &D.ElectricCPSUWaterHeatingHighRateUnits,
        &D.ElectricCPSUWaterHeatingLowRateUnits})
    *a = Double12Array();
  D.Cmax = 0;
  if (!IsCPSU)
    return;
  D.CSPUisSecondaryHeating = true;
  // Heat the store can give above 48 degrees: a size of 300 at 55 degrees gives 300 * 0.1456 * 7 =
  // 305.8.
  D.Cmax = d.CPSUCylSize * 0.1456 * (d.CPSUOpTemp - 48);
  const bool eighteenHour = ConvertedFuelID(Run, Run.V9x.PrimeFuelName()) == Fuel18HourOffPeak;
  for (int m = 1; m <= 12; ++m) {
    D.TminMonthly[m] =
        ElectricCPSUMinimumTemperature(m, D.Box45[m], D.Box39[m], D.Box93[m], D.Cmax, D.Box95[m]);
    const double x = D.TminMonthly[m] - ElectricCPSUExternalTemperature(Run, m);
    D.Eonpeak[m] = ElectricCPSUOnPeakEnergy(m, D.Box39[m], x);
    // On the 18-hour tariff everything goes to the low rate. Otherwise 344 kWh on-peak out of 1720
    // kWh of space and water heat gives 0.2, so 1500 kWh in (211) splits into 300 high and 1200
    // low. The same fraction serves water heating.
    const double f = eighteenHour ? 0 : Over(D.Eonpeak[m], D.Box98[m] + D.Box45[m]);
    D.ElecCPSUHighRateFraction[m] = f;
    D.ElecCPSUHighRateUnits[m] = D.Box211[m] * f;
    D.ElecCPSULowRateUnits[m] = D.Box211[m] * (1 - f);
    D.ElectricCPSUWaterHeatingHighRateUnits[m] = D.Box219[m] * f;
    D.ElectricCPSUWaterHeatingLowRateUnits[m] = D.Box219[m] * (1 - f);
  }
}

// Builds (230a) to (230h) and their sum (231). It also stores this dwelling's pump electricity and
// thermostat factor, which a parent dwelling reads when this one is its second main system.
void PumpsAndFans(TV99CalcRun &Run, const TSAP_V99_Dwelling *Second, bool IsCPSU) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  HeatingSystemRecord &p = D.GlobalPrimHeatingSystem;

  TV99FanInputs fans;
  fans.VentType = d.VentType;
  fans.DwellingVolume = d.DwellingVolume;
  fans.SpecificFanPower = d.SpecificFanPower;
  fans.DefaultInUseFactor = d.DefaultInUseFactor;
  fans.Box23a = D.VentilationBoxes.Box23a;
  fans.ExhaustAirHeatPump =
      D.HeatPump2009 && x.isHeatPumpFromDatabase() && D.HeatPump2009->HeatSource > 3;
  fans.ExhaustAirFlowFactor = Run.ExhaustAirFlowFactor;
  fans.HeatPumpRunningHours = D.HeatPumpRunningHoursToUse;
  fans.DefaultData = d.SourceOfMechVentParams == 0;
  const double b230a = MechanicalVentilationFanEnergy(fans);
  const bool balanced =
      d.VentType == id_V98BalancedMechNoRecover || d.VentType == id_V98BalancedMechWithRecover;
  // Warm air fans take 0.6 kWh per m3 of dwelling, 150 kWh for 250 m3. With balanced ventilation
  // they are not added, as (230a) already holds fan energy for the dwelling.
  const double b230b = x.PrimeHeatingGroup == id_WarmAir && !balanced ? 0.6 * d.DwellingVolume : 0;

  // central heating pumps
  const bool wet = x.PrimeHeatingGroup == id_Wet;
  const bool mainSystem = x.PrimeHeatingGroup > id_UndefinedHeatingSystemGroup;
  const TOlderHeatingRefusals refuse = Run.Refusals();
  // The thermostat flag matters only for a wet system without interlock, so the calculation is
  // refused for a missing flag only in that case.
  if (mainSystem && wet && !d.BoilerInterlock)
    refuse.Require(x.GlobalPrimHeatingControl, THeatingRole::MainControls, hcfHasThermostat);
  const double P = CentralHeatingPumpElectricity(Run.Version, D.getAB(AB_CentralHeatingPump2013),
                                                 p.NumberOfPumps > 0);
  const double k =
      NoThermostatFactor(wet, x.GlobalPrimHeatingControl.HasThermostat, d.BoilerInterlock);
  p.CentralHeatingPumpElec = P;
  D.GlobalNoThermostatAdj = k;
  const int S = ScottishPackageSource(Run, Second);
  // With a shared pump, one of the two systems must leave its pumps out, or the same pump would be
  // counted twice.
  const bool ab31 = D.getAB(AB_SecondMainUsesFirstPump);
  const bool countsSecond = Second && CountsSecondMainPumps(Run.Kind);
  double b230c = 0;
  // An electric CPSU counts as one pump, whatever its record says.
  if (IsCPSU)
    b230c = P * k;
  else if (!(ab31 && S == 2))
    b230c = p.NumberOfPumps * P * k;
  if (Second) {
    const HeatingSystemRecord &sp = Second->GlobalPrimHeatingSystem;
    // At 992 the second system brings its own pump electricity and thermostat factor. Before 992
    // its pump count is combined with this dwelling's values, and it is left out when the Scottish
    // package came from main system 1.
    if (Run.Version == 992) {
      if (countsSecond && !ab31)
        b230c += sp.NumberOfPumps * sp.CentralHeatingPumpElec * Second->GlobalNoThermostatAdj;
    } else if (S != 1) {
      b230c += sp.NumberOfPumps * P * k;
    }
    // Reached when neither system has given any pump energy so far; it lets a second system that
    // is an electric CPSU count one pump despite a pump count of 0.
    if (b230c == 0 && countsSecond) {
      if (IsElectricCPSU(*Second->GetSAP_V9x_Data(), sp))
        b230c = P * Second->GlobalNoThermostatAdj;
      else if (S != 1 && !ab31)
        b230c = sp.NumberOfPumps * P * Second->GlobalNoThermostatAdj;
    }
  }

  // oil pump and flue fans
  double b230d = 0;
  if (wet && IsOilFuel(Run, x.PrimeFuelName()) && !x.isMicroCHP())
    b230d = OilPumpElectricity * k;
  // The oil pump is charged once: the second system's counts only if the first gave none. Without
  // thermostat and interlock, 100 kWh becomes 130 kWh.
  if (b230d == 0 && countsSecond && Second->GetSAP_V9x_Data()->PrimeHeatingGroup == id_Wet &&
      IsOilFuel(Run, Second->GetSAP_V9x_Data()->PrimeFuelName()))
    b230d = OilPumpElectricity * Second->GlobalNoThermostatAdj;
  double b230e = 0;
  // The number of boilers is demanded only where a flue fan will be multiplied by it, so other
  // systems can do without it.
  if (mainSystem && ((d.PrimeFanAssisted && !IsOilFuel(Run, x.PrimeFuelName())) ||
                     (d.DraughtTypeV98 == id_FannedDraughtType && !d.PrimeFanAssisted)))
    refuse.Require(p, THeatingRole::MainSystem, hsfNumberOfBoilers);
  if (d.PrimeFanAssisted && !IsOilFuel(Run, x.PrimeFuelName()))
    b230e = FlueFanElectricity * p.NumberOfBoilers;
  if (countsSecond && Second->GetSAP_Data()->PrimeFanAssisted &&
      !IsOilFuel(Run, Second->GetSAP_V9x_Data()->PrimeFuelName()))
    b230e += FlueFanElectricity * Second->GlobalPrimHeatingSystem.NumberOfBoilers;
  // Excludes fan-assisted systems, which were handled above, so a boiler's fan is not counted
  // twice. Two boilers give 90 kWh.
  if (d.DraughtTypeV98 == id_FannedDraughtType && !d.PrimeFanAssisted)
    b230e += FlueFanElectricity * p.NumberOfBoilers;

  // From 992 this sums the monthly keep-hot values, which the loop in EnergyRequirements must have
  // filled already.
  const double b230f =
      Run.Version < 992 ? d.ElectPartOfCombiLoss : YearSum(D.LessProvidedByElectricKeepHot);
  double b230g = 0;
  if (d.SolarPannelArea > 0 && !d.SolarPoweredPump)
    b230g = Run.Version < 992 ? 75 : 50;
  double b230h = 0;
  // The recovery systems' consumption is a daily figure, hence 365. It is counted only at 992 and
  // only without a solar panel; an absent system is skipped.
  if (Run.Version == 992 && !(d.SolarPannelArea > 0) && D.getAB(AB_WWHRSPresent))
    for (const TWWHR *w : {D.WWHRSystem1.get(), D.WWHRSystem2.get()})
      if (w && w->WWHRElectricityConsumption > 0)
        b230h += 365 * w->WWHRElectricityConsumption;

  TV99EnergyBoxes &e = D.EnergyBoxes;
  e.Box230a = b230a;
  e.Box230b = b230b;
  e.Box230c = b230c;
  e.Box230d = b230d;
  e.Box230e = b230e;
  e.Box230f = b230f;
  e.Box230g = b230g;
  e.Box230h = b230h;
  d.Box[231] = b230a + b230b + b230c + b230d + b230e + b230f + b230g + b230h;
}

} // namespace

// The months sit at indices 1 to 12; index 0 is never read.
double YearSum(const Double12Array &a) {
  double s = 0;
  for (int m = 1; m <= 12; ++m)
    s += a[m];
  return s;
}

// Null means there is no second system to count. The companion itself also gets null, as does a
// run whose second object is its own dwelling, so a system is never added to itself. Callers must
// test the result.
TSAP_V99_Dwelling *SecondMainHeatingCompanion(const TV99CalcRun &Run) {
  if (!Run.D.getAB(AB_SecondMainHeatingSystem) || Run.Kind == SecondMainHeating_V98SAPTypes)
    return nullptr;
  TSAP_V99_Dwelling *second = SecondMainObject(Run);
  return second == &Run.D ? nullptr : second;
}

// Falls back to the run's own dwelling when no companion exists, so callers always have a dwelling
// to read.
TSAP_V99_Dwelling &WaterHeatingDwelling(const TV99CalcRun &Run) {
  if (Run.D.getAB(AB_WaterFromSecondMainSystem))
    if (TSAP_V99_Dwelling *second = SecondMainHeatingCompanion(Run))
      return *second;
  return Run.D;
}

// Finds the efficiency (216) in percent from the hot water source, the tank heater and the system
// that heats the water. Fixed tells EnergyRequirements to use it unchanged in all months;
// otherwise it is blended with the space heating efficiency. The fraction is also kept in
// WaterHeatingEff.
TV99WaterHeaterEfficiency WaterHeaterEfficiency(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  const TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_V99_Dwelling &W = WaterHeatingDwelling(Run);
  const TSAP_Data &w = *W.GetSAP_Data();
  const HeatingSystemRecord &main = D.GlobalPrimHeatingSystem;
  const HeatingSystemRecord &waterSystem = W.GlobalPrimHeatingSystem;
  const HotWaterSources source = x.HotWaterSource;
  const HotWaterHeatings tank = d.TankHeater;

  d.HeatPumpWaterEff = d.HeatPumpSPFT = 0;
  double eff = 100;
  bool fixed = (tank == id_BoilerFeedz && x.isHeatPump()) ||
               (source == id_HotWaterFromMicroCHPOrDBHeatPump && x.isHeatPumpFromDatabase()) ||
               tank == id_SingleElecImmersion || tank == id_DualElecImmersion ||
               tank == id_HotWaterOnlyBoiler;
  if (source == id_HotWaterFromMicroCHPOrDBHeatPump) {
    eff = w.MicroCHPSummerSeasonThermEff;
  } else if (tank == id_HotWaterOnlyBoiler && source != id_HotWaterInstantAtPointOfUse) {
    eff = HotWaterOnlyBoilerEfficiency(d.HotWaterOnlyBoiler_id());
    // a boiler without a published efficiency is not calculated with 0
    if (!(eff > 0))
      Run.Refusals().Refuse(
          QStringLiteral("Error finding heating system."),
          QStringLiteral("its hot-water-only boiler %1 has no water-heating efficiency (the "
                         "listed hot-water-only boilers are 0 to 14).")
              .arg(d.HotWaterOnlyBoiler_id()));
    fixed = true;
  } else if (tank == id_BoilerFeedz && IsHeatPumpRecord(waterSystem) &&
             !D.getAB(AB_WaterFromSecondMainSystem)) {
    if (d.HeatPumpSupplementedByImmersion) {
      d.HeatPumpSPFT = waterSystem.SpaceEfficiencySummer;
      // Half the heat comes from the heat pump and half from an immersion heater at 100%. With a
      // summer efficiency of 320: 100 / (50 / 320 + 0.5) = 152.4%.
      eff = Over(100, Over(50, d.HeatPumpSPFT) + 0.5);
    } else if (Run.Version < 992) {
      // Before 992 water heating takes 70% of the summer space efficiency: 320 becomes 224.
      eff = waterSystem.SpaceEfficiencySummer * 0.7;
    } else {
      Run.Refusals().Require(waterSystem, THeatingRole::MainSystem, hsfHeatPumpWaterHeatingEff);
      eff = d.PrimWaterEffPercentAdj / 100 * waterSystem.HeatPumpWaterHeatingEff_WasCost;
    }
    d.HeatPumpWaterEff = main.SpaceEfficiencySummer;
  } else if (source != id_HotWaterInstantAtPointOfUse) {
    const bool multipoint = source == id_HotWaterMultiPoint;
    if (IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                  d.TankVolumeRealToUseInCalculation, 0)) {
      eff = multipoint ? 65 : w.PrimeWaterEff;
    } else if (tank != id_BoilerFeedz && source != id_HotWaterCombiBoiler) {
      if (multipoint) {
        eff = x.PrimeTypeName().contains(QLatin1String("pre 1998")) ? 65 : 73;
        fixed = true;
      } else {
        eff = 100;
      }
    } else if (D.getAB(AB_HotWaterFromSecondary)) {
      eff = d.SecondWaterEff;
      if (Run.Version == 992 && x.GlobalSecondSystem.XMLSystemCode == 606) {
        eff = 65;
        fixed = true;
      }
    } else if (&W != &D && W.GetSAP_V9x_Data()->isHeatPumpFromDatabase() && W.HeatPump2009) {
      // A database heat pump serving as second main system is derated by its vessel: 0.6 if the
      // entered volume is smaller than the record's and HWVessel is not 1, else 0.95. At 300% that
      // means 180% or 285%.
      const THeatPump2009 &hp = *W.HeatPump2009;
      D.HeatPumpWaterHeatingInUseFactor =
          hp.HWVessel != 1 && d.TankVolumeRealUserEntered < hp.VesselVolume ? 0.6 : 0.95;
      eff = w.MicroCHPSummerSeasonThermEff * D.HeatPumpWaterHeatingInUseFactor;
      fixed = true;
    } else {
      eff = w.PrimeWaterEff;
    }
  } else {
    eff = d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel ? 100 : 70;
    fixed = true;
  }
  // Stands after the whole selection because these two system codes override whatever was chosen
  // there.
  if (Run.Version == 992 && (main.XMLSystemCode == 511 || main.XMLSystemCode == 520)) {
    eff = 74;
    fixed = true;
  }
  // the Table 4c water adjustment is already part of PrimeWaterEff and SecondWaterEff
  d.WaterHeatingEff = eff / 100;
  d.HeatPumpWaterEff /= 100;
  return {d.WaterHeatingEff * 100, fixed};
}

// The order is binding: prices and cleared results first, then fractions and efficiencies, then
// changes to (64), then the monthly fuels, and last the totals and the pumps that read them.
void EnergyRequirements(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  SetTariffAndAuxiliaryPrices(Run);
  ClearMicroCHPResults(d);
  TSAP_V99_Dwelling *second = SecondMainHeatingCompanion(Run);
  const bool community = x.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  const bool microOrHeatPump = x.isMicroCHPOrHeatPumpFromDatabase();

  // fractions (201) to (205) and efficiencies (206) to (208)
  double mainEff = D.GlobalPrimeHeatEff;
  double secondaryEff = x.GlobalSecondSystem.SpaceEfficiency;
  // Database units bring their own secondary fraction and seasonal efficiency. They must replace
  // the general values before HeatFractions runs. With no secondary system defined, the remainder
  // is taken at 100%.
  if (microOrHeatPump) {
    d.SecondFraction = D.MicroCHPSecondFraction;
    if (x.SecondHeatingGroup == id_UndefinedHeatingSystemGroup)
      secondaryEff = 100;
    mainEff = d.MicroCHPHeatingSeasonThermEff;
  }
  TV99HeatFractions f = HeatFractions(d.SecondFraction, D.getAR(AR_FirstMainSystemShare));
  // Only the actual dwelling in Scotland before 992 gives all main heating to the system with the
  // higher emission factor.
  if (D.Country == id_Scotland && Run.Version < 992 && Run.Kind == ActualDER_V98SAPTypes &&
      second) {
    auto factor = [&Run](const QString &fuel) {
      return GetDwellingFuelEmissionFactor(NamedFuelID(Run, fuel), Run.D.Country, Run.Kind, 0,
                                           Run.Version);
    };
    PutMainHeatingOnTheHigherEmitter(f, factor(x.PrimeFuelName()),
                                     factor(second->GetSAP_V9x_Data()->PrimeFuelName()));
  }
  d.Box[201] = f.Box201;
  d.Box[202] = f.Box202;
  d.Box[203] = f.Box203;
  d.Box[204] = f.Box204;
  d.Box[205] = f.Box205;
  d.Box[206] = mainEff;
  // The companion publishes its efficiency here; the parent dwelling reads it as (207).
  if (Run.Kind == SecondMainHeating_V98SAPTypes)
    D.GlobalPrimeHeatEff = mainEff;
  d.Box[207] = second ? second->GlobalPrimeHeatEff : 0;
  d.Box[208] = secondaryEff;
  // Runs before the flue-gas heat is taken off, so the electricity of these units is based on the
  // full hot water demand.
  if (microOrHeatPump)
    MicroCHPAndHeatPumpEnergy(Run, f.Box204);

  // Must come before the monthly loop, which takes its water heating load from (64).
  RecoveredFlueGasHeat(Run);
  const TV99WaterHeaterEfficiency water = WaterHeaterEfficiency(Run);
  d.Box[216] = water.Box216;

  // monthly fuels
  const bool cpsu = !community && IsElectricCPSU(x, D.GlobalPrimHeatingSystem);
  const TWinterShare winter = WinterShareOfWaterHeater(Run, second);
  int provision = -1;
  if (x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump) {
    if (D.HeatPump2009 && x.isHeatPumpFromDatabase())
      provision = D.HeatPump2009->ServiceProvision;
    else if (x.isMicroCHP() && D.Boiler)
      provision = D.Boiler->CogenDHWService;
  }
  const bool databaseBoiler = x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && D.Boiler;
  for (int m = 1; m <= 12; ++m) {
    // The heating season is January to May and October to December; it matters only for service 2.
    const bool winterMonth = m <= 5 || m >= 10;
    D.Box216[m] = water.Box216;
    // A community scheme's space heating has no fuel in these boxes, but the water heating lines
    // below still run for it.
    if (community) {
      D.Box211[m] = D.Box213[m] = D.Box215[m] = 0;
    } else {
      // Fuel is heat over efficiency: 1000 kWh with (204) = 0.63 at 90% gives 700 kWh.
      D.Box211[m] = Over((D.Box98[m] * f.Box204 + D.Box210[m]) * 100, d.Box[206]);
      // Over gives 0 for a system without an efficiency: the common case tested first
      D.Box213[m] =
          (d.Box[207] == 0 ? 0.0 : Over((D.Box98[m] * f.Box203 + D.Box212[m]) * 100, d.Box[207])) *
          f.Box202;
      D.Box215[m] =
          d.Box[208] == 0 ? 0.0 : Over((D.Box98[m] * f.Box201 + D.Box214[m]) * 100, d.Box[208]);
    }
    double e217 = water.Box216;
    // A fixed efficiency skips the blend with space heating. For micro-CHP and database heat
    // pumps, services 1 and 4 blend in every month, service 2 in the heating season only, and
    // other services keep (216).
    if (!water.Fixed) {
      if (x.HotWaterSource != id_HotWaterFromMicroCHPOrDBHeatPump)
        e217 = MonthlyWaterHeaterEfficiency(D.Box98[m] * winter.Fraction, D.Box64[m],
                                            winter.Efficiency, water.Box216);
      else if (provision == 1 || provision == 4 || (provision == 2 && winterMonth))
        e217 = MonthlyWaterHeaterEfficiency(D.Box98[m] * f.Box204, D.Box64[m], d.Box[206],
                                            water.Box216);
    }
    D.Box217[m] = e217;
    // keep-hot electricity is not a load on the water heater
    D.WaterheatingReqLessElecKeephot[m] = D.Box64[m];
    D.LessProvidedByElectricKeepHot[m] = 0;
    if (d.ElectPartOfCombiLoss > 0) {
      double keepHot = D.Box61[m];
      // At 992 a database boiler cannot draw more than its keep-hot power allows: 50 W over 31
      // days is 31 * 0.024 * 50 = 37.2 kWh, so a loss of 40 kWh is cut to that.
      if (Run.Version == 992 && databaseBoiler && D.Boiler->khPower > 0)
        keepHot = std::min(keepHot, DaysInMonth(m) * 0.024 * D.Boiler->khPower);
      D.LessProvidedByElectricKeepHot[m] = keepHot;
      D.WaterheatingReqLessElecKeephot[m] -= keepHot;
    }
    // Uses the load without keep-hot electricity, which is counted in (230f); leaving it in would
    // charge the same energy twice.
    D.Box219[m] = Over((D.WaterheatingReqLessElecKeephot[m] + D.Box218[m]) * 100, D.Box217[m]);
  }
  // Needs (211) and (219) for all twelve months, so it cannot move into the loop.
  ElectricCPSUSplit(Run, cpsu);

  // totals, cooling, summer immersion
  d.Box[211] = YearSum(D.Box211);
  d.Box[213] = YearSum(D.Box213);
  d.Box[215] = YearSum(D.Box215);
  d.Box[219] = YearSum(D.Box219);
  d.Box[209] = CoolingEER(D.getAB(AB_UserDefinedEER), D.getAR(AR_UserDefinedEER),
                          D.getAI(AI_CoolingEnergyLabel), D.getAI(AI_CoolingSystemType),
                          D.getAI(AI_CoolingCompressorControl) == 1);
  // Cooling is counted from June to August; the other months stay 0 from the reset.
  D.Box221 = Double12Array();
  if (d.DwellingHasFixedAirConditioning)
    for (int m = 6; m <= 8; ++m)
      D.Box221[m] = Over(D.Box107[m], d.Box[209]);
  d.Box[221] = d.DwellingHasFixedAirConditioning ? YearSum(D.Box221) : 0;
  D.EnergyBoxes.SummerImmersion = YearSum(D.Box64SummerImmersion);
  // The split between boiler and immersion is given only when an immersion heater works in summer;
  // otherwise both stay 0.
  d.WaterHeatingFuelBoiler = d.WaterHeatingFuelImmersion = 0;
  if (d.SummerImmersionHeater ||
      (x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump && d.MicroCHPHasSummerImmersion)) {
    d.WaterHeatingFuelBoiler = d.Box[219];
    d.WaterHeatingFuelImmersion = D.EnergyBoxes.SummerImmersion;
  }
  PumpsAndFans(Run, second, cpsu);
}

// Needs the totals from EnergyRequirements and the generation figures to be ready. Uses are added
// and generation is taken off; MicroCHPFuelSoldBack is added because it carries its own sign,
// negative when the unit generates more than it uses.
void DeliveredEnergy(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  double total = d.Box[211] + d.Box[213] + d.Box[215] + d.Box[219] + D.EnergyBoxes.SummerImmersion +
                 d.Box[221] + d.Box[231] + d.El - PhotovoltaicElectricityValued(Run) - d.EWind +
                 d.MicroCHPFuelSoldBack - D.getAR(AR_HydroGeneration) - D.AltTechEnergySaved +
                 D.AltTechEnergyUsed;
  // Appendix Q items that save energy
  for (int i = 0; i < D.AppendixQCollection.Count(); ++i) {
    const QString &line = D.AppendixQCollection.Strings(i);
    // A negative second field marks a saving, so adding it lowers the total, while the fourth
    // field is added alongside: -500 and 100 change it by -400. Items that save nothing are passed
    // over.
    if (GetAppendixQField2(line) < 0)
      total += GetAppendixQField2(line) + GetAppendixQField4(line);
  }
  d.Box[238] = total;
}

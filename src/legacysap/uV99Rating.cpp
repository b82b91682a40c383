/*
 * Prices a dwelling's yearly energy and turns the total cost into its SAP rating.
 * PriceGeneratedElectricity has to run before FuelCostsAndRating, as the total in Box 255 takes in
 * the credits it leaves for photovoltaics, wind and hydro. For individual heating the costs of
 * heating, water, fans, lighting and standing charges are summed there; for a community scheme Box
 * 255 is used as it stands. TV99Prices hides whether a price comes from the version's table or
 * from the EPC prices, and two-rate tariffs blend an on-peak and an off-peak price.
 */
#include "uV99Rating.h"

#include "OlderCalcHelpers.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Emissions.h"
#include "uV99Energy.h"
#include "uV99Renewables.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr int FuelStandardTariff = 21;
// In these pairs the off-peak id is the on-peak id plus one, and the 18-hour tariff follows suit
// with 49 and 50. Code below steps between the two by adding or subtracting 1, so the ids cannot
// be renumbered singly.
constexpr int Fuel7HourOnPeak = 22, Fuel7HourOffPeak = 23;
constexpr int Fuel10HourOnPeak = 24, Fuel10HourOffPeak = 25;
constexpr int Fuel18HourOnPeak = 49;
constexpr int FuelSoldToGrid = 27;
constexpr double LogarithmicFromECF = 3.5;
constexpr double FloorAreaOffset = 45; // [m2] of the energy cost factor

bool IsSAP2009(int Version) {
  return Version == 990 || Version == 991;
}

// The getters of the rating come through here, which is why they take a dwelling they may change:
// a stale one is recalculated before ActualSAP is read.
void NeedsCalculation(TSAP_V99_Dwelling &D) {
  if (D.NeedsRecalc)
    D.RecalcV99(false, false, false, false, false, false, 0);
}

} // namespace

const V98FuelsRecord &V99FuelRecord(int FuelID) {
  return V98FuelsRecordOfId(FuelID);
}

// A version other than 990, 991 and 992 gets the price 0 without any error, so a new version has
// to be added here and in V99AdditionalStandingCharge.
double V99UnitPrice(int Version, int FuelID) {
  const V98FuelsRecord &r = V99FuelRecord(FuelID);
  if (IsSAP2009(Version))
    return r.zV99UnitPrice;
  return Version == 992 ? r.V992UnitPrice : 0;
}

double V99AdditionalStandingCharge(int Version, int FuelID) {
  const V98FuelsRecord &r = V99FuelRecord(FuelID);
  if (IsSAP2009(Version))
    return r.zAddStandingCharge99;
  return Version == 992 ? r.AddStandingCharge992 : 0;
}

double TV99Prices::Unit(int FuelID) const {
  if (ForEPC) {
    // A negative answer means there is no EPC price for the fuel, and the version's table price is
    // used instead; 0 is accepted as a price.
    const double p = GetFuelUnitPriceV99ByFuelID(FuelID, true, Version);
    if (p >= 0)
      return p;
  }
  return V99UnitPrice(Version, FuelID);
}

double TV99Prices::StandingCharge(int FuelID) const {
  if (ForEPC)
    return GetAdditionalStandingChargeV99(V99FuelRecord(FuelID), true, Version);
  return V99AdditionalStandingCharge(Version, FuelID);
}

TV99Prices PricesOf(const TV99CalcRun &Run) {
  return {Run.Version, Run.Args.PassedPriceForEPC};
}

// The id of the fuel as named. For a two-rate tariff the rules below compare it with the on-peak
// ids, and the id from ConvertedFuelID with the off-peak ones.
int NamedFuelID(const TV99CalcRun &Run, const QString &FuelName) {
  return Run.FuelID(FuelName, false);
}
int ConvertedFuelID(const TV99CalcRun &Run, const QString &FuelName) {
  return Run.FuelID(FuelName, true);
}

// The run's memo knows the main fuel's ids already: the cost steps ask them too.
TV99Tariff ElectricityTariff(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  const QString tariff = D.getAS(AS_ElectricityTariff);
  const QString &mainFuel = D.GetSAP_V9x_Data()->PrimeFuelName();
  // Without a tariff of its own the dwelling follows its main fuel: an electric one supplies both
  // ids, while any other fuel puts the electricity on the standard tariff, on-peak and off-peak
  // alike.
  if (tariff.isEmpty() || tariff == QLatin1String("Default")) {
    if (V99FuelRecord(ConvertedFuelID(Run, mainFuel)).FuelGroup != id_Electric)
      return {FuelStandardTariff, FuelStandardTariff};
    return {NamedFuelID(Run, mainFuel), ConvertedFuelID(Run, mainFuel)};
  }
  return {NamedFuelID(Run, tariff), ConvertedFuelID(Run, tariff)};
}

// Expects the on-peak id of the tariff: an off-peak id would fall to the default and be priced at
// the standard tariff. At 15 on-peak and 5 off-peak, the 7-hour tariff gives 0.9 * 15 + 0.1 * 5 =
// 14 for the outer two prices and 0.71 * 15 + 0.29 * 5 = 12.1 for the middle one.
TV99AuxiliaryPrices AuxiliaryElectricityPrices(const TV99Prices &Prices, int OnPeakTariff) {
  auto price = [&Prices](int id) { return Prices.Unit(id); };
  auto blend = [&price](double f, int on, int off) { return f * price(on) + (1 - f) * price(off); };
  // pumps and fans, and lighting, pay the same blend: it is priced once
  switch (OnPeakTariff) {
  case Fuel7HourOnPeak: {
    const double p = blend(0.9, Fuel7HourOnPeak, Fuel7HourOffPeak);
    return {p, blend(0.71, Fuel7HourOnPeak, Fuel7HourOffPeak), p};
  }
  case Fuel10HourOnPeak: {
    const double p = blend(0.8, Fuel10HourOnPeak, Fuel10HourOffPeak);
    return {p, blend(0.58, Fuel10HourOnPeak, Fuel10HourOffPeak), p};
  }
  case Fuel18HourOnPeak: {
    const double p = price(Fuel18HourOnPeak);
    return {p, p, p};
  }
  default: {
    const double p = price(FuelStandardTariff);
    return {p, p, p};
  }
  }
}

// Decides whether MainSystemUnitPrice blends two prices and whether IndividualHeatingCosts records
// a HeatPumpUnitPrice. A system not matched here pays the price of its converted fuel for all its
// energy.
bool IsTwoRateMainSystem(const TV99MainTariff &T) {
  const int g = T.RecordGroup, s = T.RecordSubGroup;
  return (g == 1 && s == 8) || (g == 3 && s == 5) ||
         T.HeatingGroup == id_zOtherHeatingSystemGroup ||
         T.HeatingGroup == id_ElectricUnderfloorHeating || (T.HeatingGroup == id_Room && s == 3) ||
         (g == 1 && s == 7 && T.RecordSystem == 6) || (g == 2 && s == 1 && T.RecordSystem == 8);
}

// The share of the heating energy bought at the high rate. The rules run one after another and a
// later match overwrites an earlier one, so their order counts. If none sets a value the share is
// 0 and all the energy is priced at the low rate.
double MainHighRateFraction(const TV99MainTariff &T) {
  const int g = T.RecordGroup, s = T.RecordSubGroup, c = T.RecordSystem;
  // record rows test the fuel as named (the on-peak names), the others either name
  const bool named7 = T.NamedFuel == Fuel7HourOnPeak, named10 = T.NamedFuel == Fuel10HourOnPeak;
  const bool any7 = T.ConvertedFuel == Fuel7HourOffPeak;
  const bool any10 = T.ConvertedFuel == Fuel10HourOffPeak;
  double f = 0;
  // Changes the share only when one of the two tariffs matches, so a rule whose tariffs do not
  // apply leaves the earlier result in place.
  auto set = [&f](bool t7, double f7, bool t10, double f10) {
    if (t7)
      f = f7;
    else if (t10)
      f = f10;
  };
  if ((g == 1 && s == 8) || (g == 3 && s == 5)) {
    double f7 = 0.7;
    if ((g == 1 && c == 2) || (g == 3 && c == 2))
      f7 = 0.8;
    else if (g == 1 && c == 4)
      f7 = 0.9;
    set(named7, f7, named10, 0.6);
    // Overrides the tariff-dependent value: a system of these rows with c = 4 on the 7-hour tariff
    // has 0.9, but 0.8 once its efficiency comes from the database.
    if (T.FromDatabase)
      f = 0.8;
  }
  if ((g == 7 && s == 1 && (c == 2 || c == 3)) || (g == 2 && s == 1 && c == 8))
    set(named7, 0.2, named10, 0.2);
  if (g == 1 && s == 7 && c == 6)
    set(any7, 0.9, any10, 0.5);
  if (T.HeatingGroup == id_ElectricUnderfloorHeating) {
    // Code 423 has a share on the 7-hour tariff only. Code 421 sets nothing here and so keeps the
    // share found so far.
    if (T.XMLSystemCode == 423)
      set(any7, 0.2, false, 0);
    else if (T.XMLSystemCode != 421)
      set(any7, 0.9, any10, 0.5);
  }
  if (T.HeatingGroup == id_Room && s == 3)
    set(any7, 1.0, any10, 0.5);
  if (T.HeatingGroup == id_zOtherHeatingSystemGroup)
    set(any7, 1.0, any10, 0.5);
  return f;
}

double MainSystemUnitPrice(const TV99Prices &Prices, const TV99MainTariff &T) {
  if (!IsTwoRateMainSystem(T))
    return Prices.Unit(T.ConvertedFuel);
  // Finds the on-peak id of the pair. Different ids mean the named one is the on-peak one; if both
  // are the same off-peak id, the one before it is taken, as 23 gives 22.
  const int onPeak = T.ConvertedFuel != T.NamedFuel ? T.NamedFuel
                     : T.ConvertedFuel == Fuel7HourOffPeak ||
                             T.ConvertedFuel == Fuel10HourOffPeak ||
                             T.ConvertedFuel == Fuel18HourOnPeak + 1
                         ? T.ConvertedFuel - 1
                         : T.NamedFuel;
  // With a share of 0.7 and prices of 15 and 5 the blend is 0.7 * 15 + 0.3 * 5 = 12.
  const double f = MainHighRateFraction(T);
  return f * Prices.Unit(onPeak) + (1 - f) * Prices.Unit(GetOffPeakFuelID(onPeak));
}

namespace {

// QString::toInt of a charged fuel's text, read here where it is one to three digits: the
// list is read back every worksheet.
int FuelIdOfText(const QString &Text) {
  const qsizetype n = Text.size();
  // Up to three digits cannot overflow the sum below. Empty, longer or signed texts go to toInt,
  // which returns 0 for what it cannot read.
  if (n < 1 || n > 3)
    return Text.toInt();
  int id = 0;
  for (const QChar c : Text) {
    if (c < u'0' || c > u'9')
      return Text.toInt();
    id = id * 10 + (c.unicode() - u'0');
  }
  return id;
}

} // namespace

// Sums the charge of each entry in the list, so a fuel listed twice is paid twice;
// CollectStandingCharges tests for repeats before it adds. A community fuel counts half when it
// does not serve the main heating: a charge of 100 adds 50.
double AdditionalStandingCharges(const TV99CalcRun &Run, bool CommunityMainHeating) {
  const auto &fuels = Run.D.AdditionalStandingChargesCollection;
  const TV99Prices prices = PricesOf(Run);
  double sum = 0;
  for (int i = 0; i < fuels.Count(); ++i) {
    const int id = FuelIdOfText(fuels.Strings(i));
    const double charge = prices.StandingCharge(id);
    const bool community = V99FuelRecord(id).Table12Type == id_Table12V98Type_Community;
    sum += community && !CommunityMainHeating ? charge / 2 : charge;
  }
  return sum;
}

// An unknown version gets 0, which makes the energy cost factor 0 and the rating 100 whatever the
// costs are.
double V99Deflator(int Version) {
  if (IsSAP2009(Version))
    return 0.47;
  return Version == 992 ? 0.42 : 0;
}

// The logarithmic branch flattens the fall for high costs, and the two meet closely at 3.5, at
// about 51.17 and 51.18. A factor of 2 gives 72.1 and a factor of 10 gives -4; the negative value
// is kept here and cut off only in V99SAPRatingOf. The branch test also keeps zero and negative
// factors away from the logarithm.
double V99SAPValue(double ECF) {
  if (ECF >= LogarithmicFromECF)
    return 117 - 121 * std::log10(ECF);
  return 100 - 13.95 * ECF;
}

int V99SAPRatingOf(double SAPValue) {
  // In the default rounding mode 72.5 becomes 72 and 73.5 becomes 74.
  const double r = std::nearbyint(SAPValue); // halves to even
  // Converting a NaN or a value outside the range of int would be undefined, and the negated test
  // catches both before the cast.
  if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
    throw std::range_error("SAP 2009/2012 calculation: the SAP rating is out of range");
  // Ratings have a floor of 0 but no ceiling: a dwelling whose credits exceed its costs can rate
  // above 100.
  return r < 0 ? 0 : static_cast<int>(r);
}

void SAPRating(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  d.Box[256] = V99Deflator(Run.Version);
  d.Box[257] = Over(d.Box[256] * d.Box[255], d.TotalFloorArea() + FloorAreaOffset);
  Run.D.ActualSAP = V99SAPValue(d.Box[257]);
  d.Box[258] = V99SAPRatingOf(Run.D.ActualSAP);
}

int getV99SAPrating(TSAP_V99_Dwelling &D) {
  NeedsCalculation(D);
  return V99SAPRatingOf(D.ActualSAP);
}

double getV99SAPvalue(TSAP_V99_Dwelling &D) {
  NeedsCalculation(D);
  return D.ActualSAP;
}

QString getV99SAPratingAsStr(TSAP_V99_Dwelling &D, bool IncudeBand) {
  const int rating = getV99SAPrating(D);
  const QString band = IncudeBand ? GetSAPBandLetter(rating) : QString();
  return QStringLiteral("%1 %2").arg(band).arg(rating);
}

double SecondaryUnitPrice(const TV99Prices &Prices, int SecondaryFuel, int TariffOnPeak) {
  if (SecondaryFuel == Fuel10HourOnPeak || SecondaryFuel == Fuel10HourOffPeak)
    return 0.5 * Prices.Unit(SecondaryFuel) + 0.5 * Prices.Unit(GetOffPeakFuelID(SecondaryFuel));
  // 0 means that no secondary fuel is given; its energy is then priced at the run's on-peak
  // electricity tariff.
  return Prices.Unit(SecondaryFuel == 0 ? TariffOnPeak : SecondaryFuel);
}

// Only a positive NetElectricity pays the standard tariff. Zero or less is valued at 60 % of the
// sold-to-grid price and 40 % of the lighting price: 10 and 15 give 12.
double MicroCHPElectricityUnitPrice(const TV99Prices &Prices, double NetElectricity,
                                    double LightingPrice) {
  if (NetElectricity > 0)
    return Prices.Unit(FuelStandardTariff);
  return 0.6 * Prices.Unit(FuelSoldToGrid) + 0.4 * LightingPrice;
}

// Either id of a 7-hour or 10-hour pair gives the same blend, so callers need not know which one
// they hold. Other fuels, the 18-hour tariff among them, keep their plain price.
double BlendedUnitPrice(const TV99Prices &Prices, int FuelID) {
  if (FuelID == Fuel7HourOnPeak || FuelID == Fuel7HourOffPeak)
    return 0.9 * Prices.Unit(Fuel7HourOnPeak) + 0.1 * Prices.Unit(Fuel7HourOffPeak);
  if (FuelID == Fuel10HourOnPeak || FuelID == Fuel10HourOffPeak)
    return 0.8 * Prices.Unit(Fuel10HourOnPeak) + 0.2 * Prices.Unit(Fuel10HourOffPeak);
  return Prices.Unit(FuelID);
}

// A standard-tariff electric heater pays the lighting price handed in, which may itself be a
// blend. A fuel not listed here costs 0.
double InstantaneousWaterHeaterPrice(const TV99Prices &Prices, int HeaterFuel,
                                     double LightingPrice) {
  switch (HeaterFuel) {
  case id_MainsGasInstHotWaterFuel:
    return Prices.Unit(id_GasMains_V98FuelID);
  case id_LPGInstHotWaterFuel:
    return Prices.Unit(id_BulkLPGPropaneOrButane_V98FuelID);
  case id_PropaneInstHotWaterFuel:
    return Prices.Unit(id_BottledGasPropane_V98FuelID);
  case id_StdTarrifElecInstHotWaterFuel:
    return LightingPrice;
  default:
    return 0;
  }
}

namespace {

constexpr int FuelMainsGas = 1;
constexpr int Fuel24HourHeating = 26;
constexpr int FuelHeatFromGasBoilers = 29;
constexpr int FuelDisplacedElectricity = 28;

bool IsOffPeak7or10(int FuelID) {
  return FuelID == Fuel7HourOffPeak || FuelID == Fuel10HourOffPeak;
}

bool IsEPCCostKind(V98SAPTypes Kind) {
  return Kind == EPCCostEmmAndPrimEnergy_V98_SAPType ||
         Kind == ImprovedEPCCostEmmAndPrimEnergy_V98SAPType;
}

// The stored index means a different fuel id from version 992 on, so it has to be translated by
// the table of the run's version.
int HotWaterOnlyBoilerFuel(const TV99CalcRun &Run) {
  const int index = Run.Data.HotWaterOnlyBoilerFuel_id();
  return Run.Version < 992 ? HotWaterOnlyBoilerFuelToV98FuelID(index)
                           : HotWaterOnlyBoilerFuelToV99FuelID(index);
}

// Step 6: water heating (243) to (247).
// The ids of the main and secondary fuels' names, asked once for the costs of a worksheet.
struct TV99CostFuels {
  int MainNamed = 0, MainConverted = 0, SecondaryNamed = 0, SecondaryConverted = 0;
};

TV99CostFuels CostFuelsOf(const TV99CalcRun &Run) {
  const TSAP_V9x_Data &x = Run.V9x;
  return {NamedFuelID(Run, x.PrimeFuelName()), ConvertedFuelID(Run, x.PrimeFuelName()),
          NamedFuelID(Run, x.SecondFuelName), ConvertedFuelID(Run, x.SecondFuelName)};
}

// Exactly one branch of the chain below prices the hot water, and the first match wins, so moving
// a branch changes which dwellings it catches. The cost ends up in Box 245 and 246 for two rates,
// in Box 247 for one, or in the separate immersion and boiler costs; Box 255 adds them all.
void WaterHeatingCosts(TV99CalcRun &Run, const TV99Prices &prices, const TV99CostFuels &Fuels) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  const HotWaterSources source = x.HotWaterSource;
  // A storage combi is treated as a cylinder fed by the boiler. The change is written to the data
  // before it is read below, and CollectStandingCharges depends on it as well.
  if (source == id_HotWaterCombiBoiler &&
      (d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiPrim ||
       d.CombiBoilerType() == id_CombiBoilerTypeStorageCombiSecond))
    d.TankHeater = id_BoilerFeedz;
  const HotWaterHeatings tank = d.TankHeater;
  const bool waterFromSecondary = tank == id_BoilerFeedz && D.getAB(AB_HotWaterFromSecondary);
  const int namedW = waterFromSecondary ? Fuels.SecondaryNamed : Fuels.MainNamed;
  const int convertedW = waterFromSecondary ? Fuels.SecondaryConverted : Fuels.MainConverted;
  const int mainConverted = Fuels.MainConverted;
  const bool summerImmersion =
      d.SummerImmersionHeater ||
      (source == id_HotWaterFromMicroCHPOrDBHeatPump && d.MicroCHPHasSummerImmersion);
  const bool noCylinder = IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                                    d.TankVolumeRealToUseInCalculation, 0);
  // Since one branch fills only some of these, the rest must be cleared, or costs of the previous
  // worksheet would stay in the total.
  d.WaterHeatingCostImmersion = d.WaterHeatingCostBoiler = 0;
  d.InstantWaterHeatingUnitFuelPrice = 0;
  d.WaterHeatingUnitCostImmersion = d.WaterHeatingUnitCostBoiler = 0;
  for (int b = 243; b <= 247; ++b)
    d.Box[b] = 0;

  // Here the split between the rates comes from the monthly units already worked out, so no
  // on-peak percentage is needed.
  if (D.CSPUisSecondaryHeating) {
    const bool eighteen = mainConverted == Fuel18HourOnPeak + 1;
    d.OnPeakElecCost = prices.Unit(eighteen ? Fuel18HourOnPeak : Fuel10HourOnPeak);
    d.OffPeakElecCost = prices.Unit(eighteen ? Fuel18HourOnPeak + 1 : Fuel10HourOffPeak);
    d.Box[245] = YearSum(D.ElectricCPSUWaterHeatingHighRateUnits) * d.OnPeakElecCost / 100;
    d.Box[246] = YearSum(D.ElectricCPSUWaterHeatingLowRateUnits) * d.OffPeakElecCost / 100;
  } else if (source == id_HotWaterInstantAtPointOfUse) {
    d.InstantWaterHeatingUnitFuelPrice =
        InstantaneousWaterHeaterPrice(prices, d.InstWaterHeaterFuel, d.UnitCostOfLightingElectric);
    d.Box[247] = d.Box[219] * d.InstantWaterHeatingUnitFuelPrice / 100;
  } else if (source == id_HotWaterCommunityDHWOnly) {
    // community hot water is priced in its heat sources' lines, cylinder or none
    d.Box[247] = 0;
  } else if (noCylinder && source != id_HotWaterFromMicroCHPOrDBHeatPump) {
    const bool multipointNoTank =
        source == id_HotWaterMultiPoint && !(d.TankVolumeRealToUseInCalculation > 0);
    d.Box[247] = d.Box[219] * prices.Unit(multipointNoTank ? FuelMainsGas : mainConverted) / 100;
  } else if (tank == id_HotWaterOnlyBoiler) {
    d.Box[247] = d.Box[219] * prices.Unit(HotWaterOnlyBoilerFuel(Run)) / 100;
  } else if ((tank == id_BoilerFeedz && !IsOffPeak7or10(convertedW) && !x.isHeatPump()) ||
             (source == id_HotWaterFromMicroCHPOrDBHeatPump && d.MicroCHPHasSummerImmersion)) {
    // The dwelling that heats the water may be another than the run's own, so its main fuel is
    // looked up afresh. From version 992 on, hot water from the secondary system replaces that
    // fuel.
    TSAP_V99_Dwelling &heater = WaterHeatingDwelling(Run);
    D.TempSAP_V99_Dwelling = &heater;
    int fuel = ConvertedFuelID(Run, heater.GetSAP_V9x_Data()->PrimeFuelName());
    if (Run.Version >= 992 && D.getAB(AB_HotWaterFromSecondary))
      fuel = Fuels.SecondaryConverted;
    // The year is split into two costs, immersion at the standard tariff and boiler at its own
    // fuel, and Box 247 stays 0 so that the water is not charged twice.
    if (summerImmersion) {
      d.WaterHeatingUnitCostImmersion = prices.Unit(FuelStandardTariff);
      d.WaterHeatingUnitCostBoiler = prices.Unit(convertedW);
      d.WaterHeatingCostImmersion =
          d.WaterHeatingUnitCostImmersion * d.WaterHeatingFuelImmersion / 100;
      d.WaterHeatingCostBoiler = d.WaterHeatingUnitCostBoiler * d.WaterHeatingFuelBoiler / 100;
    } else {
      d.Box[247] = d.Box[219] * prices.Unit(fuel) / 100;
    }
  } else if (d.OffPeakElecImmers || (tank == id_BoilerFeedz && IsOffPeak7or10(convertedW)) ||
             x.isHeatPump()) {
    // 1 stands for a single and 2 for a dual immersion heater; 0 is passed when the cylinder has
    // neither.
    const int kind = tank == id_SingleElecImmersion ? 1 : tank == id_DualElecImmersion ? 2 : 0;
    d.Box[243] =
        CalcOnPeakFractionV99(kind, Run.Version < 992 ? namedW : Run.TariffOnPeak,
                              d.TotalFloorArea(), d.CylinderSizeUsedForLoss, D.AssumedOccupancy);
    const bool heatPumpWater =
        x.isHeatPump() && (source == id_HotWaterFromMicroCHPOrDBHeatPump || tank == id_BoilerFeedz);
    // For a heat pump the percentage just found is replaced: off-peak it is 17 with a
    // supplementing immersion heater and 70 without, and on any other fuel 100.
    if (heatPumpWater)
      d.Box[243] =
          100 *
          (IsOffPeak7or10(convertedW) ? (d.HeatPumpSupplementedByImmersion ? 0.17 : 0.7) : 1.0);
    // Clamped before Box 244 is derived, so that the low-rate share cannot rise above 100.
    d.Box[243] = std::max(0.0, d.Box[243]);
    d.Box[244] = 100 - d.Box[243];
    // An immersion heater pays the run's electricity tariff, while a cylinder fed by the boiler
    // pays the two ids of the fuel that heats it.
    if (tank != id_BoilerFeedz) {
      d.OnPeakElecCost = prices.Unit(Run.TariffOnPeak);
      d.OffPeakElecCost = prices.Unit(Run.TariffOffPeak);
    } else {
      d.OnPeakElecCost = prices.Unit(namedW);
      d.OffPeakElecCost = prices.Unit(convertedW);
    }
    if (x.isHeatPump() && source == id_HotWaterFromMicroCHPOrDBHeatPump &&
        IsOffPeak7or10(convertedW)) {
      // Relies on the on-peak id being one below the off-peak id.
      d.OnPeakElecCost = prices.Unit(convertedW - 1);
      d.OffPeakElecCost = prices.Unit(convertedW);
    }
    // One division is for the percentage, the other for the price: 17 % of 2000 kWh at 15 costs
    // 0.17 * 2000 * 15 / 100 = 51.
    d.Box[245] = d.Box[243] / 100 * d.Box[219] * d.OnPeakElecCost / 100;
    d.Box[246] = d.Box[244] / 100 * d.Box[219] * d.OffPeakElecCost / 100;
  } else {
    int fuel = FuelStandardTariff;
    if (convertedW == Fuel24HourHeating)
      fuel = Fuel24HourHeating;
    else if (source == id_HotWaterMultiPoint)
      fuel = namedW;
    else if (source == id_HotWaterFromMicroCHPOrDBHeatPump)
      fuel = convertedW;
    d.Box[247] = d.Box[219] * prices.Unit(fuel) / 100;
  }
  d.HeatPumpSupplyingAllHotWater = source == id_HotWaterTank && x.isHeatPump() &&
                                   tank == id_BoilerFeedz && !summerImmersion &&
                                   !d.HeatPumpSupplementedByImmersion && !(d.SolarPannelArea > 0) &&
                                   D.GlobalPrimHeatingSystem.XMLSystemCode != 202;
}

// QString::number of a fuel id, the texts of the table's ids made once: the list of charged
// fuels is rebuilt every worksheet.
QString FuelIdText(int FuelID) {
  // Built on the first call and shared from then on; an id outside 0 to 127 gets a fresh text.
  static const std::array<QString, 128> texts = [] {
    std::array<QString, 128> t;
    for (std::size_t i = 0; i < t.size(); ++i)
      t[i] = QString::number(int(i));
    return t;
  }();
  if (FuelID >= 0 && FuelID < int(texts.size()))
    return texts[std::size_t(FuelID)];
  return QString::number(FuelID);
}

// Step 9: the fuels whose additional standing charges the dwelling pays.
void CollectStandingCharges(TV99CalcRun &Run, const TV99CostFuels &Fuels) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  auto &fuels = D.AdditionalStandingChargesCollection;
  auto add = [&fuels](int id) { fuels.Add(FuelIdText(id)); };
  const int mainNamed = Fuels.MainNamed, mainConverted = Fuels.MainConverted;
  const int secondaryNamed = Fuels.SecondaryNamed, secondaryConverted = Fuels.SecondaryConverted;
  const HotWaterSources source = x.HotWaterSource;
  // Before version 992 the main fuel is listed unconditionally; from then on the standard tariff
  // is left out. The EPC cost kinds list the id as named, which can carry another charge than the
  // converted one.
  if (Run.Version < 992)
    add(mainConverted);
  else if (mainConverted != FuelStandardTariff)
    add(IsEPCCostKind(Run.Kind) ? mainNamed : mainConverted);
  if (const TSAP_V99_Dwelling *second = SecondMainHeatingCompanion(Run)) {
    const QString &fuel = second->GetSAP_V9x_Data()->PrimeFuelName();
    if (NamedFuelID(Run, fuel) != FuelStandardTariff)
      add(ConvertedFuelID(Run, fuel));
  }
  // Gas for a multipoint heater without a tank is listed only if the main fuel is not mains gas
  // already, as its charge would otherwise be paid twice.
  if (source == id_HotWaterMultiPoint && !(d.TankVolumeRealToUseInCalculation > 0) &&
      mainConverted != FuelMainsGas)
    add(FuelMainsGas);
  if (secondaryConverted != 0 && secondaryConverted != mainConverted &&
      (Run.Version < 992 || secondaryConverted != FuelStandardTariff))
    add(secondaryConverted);
  if (source == id_HotWaterInstantAtPointOfUse) {
    const int heater =
        InstHotWaterFuelToV98FuelID(d.InstWaterHeaterFuel, Run.TariffOnPeak, FuelStandardTariff);
    if (heater != 0 && heater != mainConverted && heater != secondaryNamed)
      add(heater);
  }
  const bool cylinder = !IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                                   d.TankVolumeRealToUseInCalculation, 0);
  // An off-peak immersion heater brings in the tariff's charge only if neither the main nor the
  // secondary fuel is off-peak already and the boiler does not heat the cylinder.
  if (!IsOffPeak7or10(mainConverted) && !IsOffPeak7or10(secondaryNamed) &&
      source != id_HotWaterInstantAtPointOfUse && cylinder && d.OffPeakElecImmers &&
      d.TankHeater != id_BoilerFeedz)
    add(IsEPCCostKind(Run.Kind) ? Run.TariffOnPeak : Run.TariffOffPeak);
  if (d.TankHeater == id_HotWaterOnlyBoiler) {
    const int boiler = HotWaterOnlyBoilerFuel(Run);
    if (boiler != 0 && boiler != mainConverted && boiler != secondaryConverted)
      add(boiler);
  }
  if (source == id_HotWaterCommunityDHWOnly)
    add(FuelHeatFromGasBoilers);
}

// Adds up the costs held in the heat source rows. WaterHeatingCosts leaves Box 247 at 0 for this
// source, so the water is counted once.
double DHWOnlyWaterCosts(const TV99CalcRun &Run) {
  if (Run.V9x.HotWaterSource != id_HotWaterCommunityDHWOnly)
    return 0;
  const auto &lines = Run.D.DHWOnlyCommunityHeatingHeatSourceCollection;
  double sum = 0;
  for (int i = 0; i < lines.Count(); ++i)
    sum += GetHeatSourceField13(lines.Strings(i));
  return sum;
}

void IndividualHeatingCosts(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  TV99EnergyBoxes &e = D.EnergyBoxes;
  const TV99Prices prices = PricesOf(Run);
  // Stops short of Box 252, which PriceGeneratedElectricity has already filled and the total below
  // still needs.
  for (int b = 240; b <= 251; ++b)
    d.Box[b] = 0;

  // main systems and secondary
  const HeatingSystemRecord &r = D.GlobalPrimHeatingSystem;
  TV99MainTariff T;
  T.HeatingGroup = x.PrimeHeatingGroup;
  T.RecordGroup = r.GroupCode;
  T.RecordSubGroup = r.SubGroupCode;
  T.RecordSystem = r.SystemCode;
  T.XMLSystemCode = r.XMLSystemCode;
  const TV99CostFuels fuels = CostFuelsOf(Run);
  T.NamedFuel = fuels.MainNamed;
  T.ConvertedFuel = fuels.MainConverted;
  T.FromDatabase = x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs;
  const double mainPrice = MainSystemUnitPrice(prices, T);
  d.HeatPumpUnitPrice = IsTwoRateMainSystem(T) ? mainPrice : 0;
  e.CPSUHighRateEnergy = e.CPSULowRateEnergy = e.CPSUHighRateCost = e.CPSULowRateCost = 0;
  // The two-rate costs take the place of Box 240, which stays 0; filling both would charge the
  // main heating twice.
  if (D.CSPUisSecondaryHeating) {
    e.CPSUHighRateEnergy = YearSum(D.ElecCPSUHighRateUnits);
    e.CPSULowRateEnergy = YearSum(D.ElecCPSULowRateUnits);
    e.CPSUHighRateCost = e.CPSUHighRateEnergy * prices.Unit(T.NamedFuel) / 100;
    e.CPSULowRateCost = e.CPSULowRateEnergy * prices.Unit(GetOffPeakFuelID(T.NamedFuel)) / 100;
  } else {
    d.Box[240] = d.Box[211] * mainPrice / 100;
  }
  if (const TSAP_V99_Dwelling *second = SecondMainHeatingCompanion(Run))
    d.Box[241] = d.Box[213] *
                 prices.Unit(ConvertedFuelID(Run, second->GetSAP_V9x_Data()->PrimeFuelName())) /
                 100;
  d.Box[242] =
      d.Box[215] * SecondaryUnitPrice(prices, fuels.SecondaryNamed, Run.TariffOnPeak) / 100;

  WaterHeatingCosts(Run, prices, fuels);

  // cooling, pumps and fans, lighting
  d.Box[248] = d.Box[221] * d.PumpFanEnergyCost / 100;
  // Box 230a is taken out because its fans have a price of their own and are added to the total as
  // MechVentFanCost.
  d.Box[249] = (d.Box[231] - e.Box230a) * d.PumpFanEnergyCost / 100;
  e.MechVentFanCost = e.Box230a * d.MechVentFanEnergyCost / 100;
  // This cost and the solar pump's are shares of Box 249. They are not added to Box 255 again, but
  // serve to move the amounts from the heating to the hot water in the yearly costs below.
  e.KeepHotCost = e.Box230f * d.PumpFanEnergyCost / 100;
  e.SolarPumpCost = e.Box230g * d.PumpFanEnergyCost / 100;
  d.Box[250] = d.El * d.UnitCostOfLightingElectric / 100;

  CollectStandingCharges(Run, fuels);
  d.Box[251] = AdditionalStandingCharges(Run, false);

  const double dhwOnly = DHWOnlyWaterCosts(Run);
  const double microCHP = d.MicroCHPFuelSoldBackCostPerYear + d.microCHRWinterWaterHeatingFuelCost +
                          d.microCHRSummerWaterHeatingFuelCost;
  // The signs differ: Box 252 and HydroCost are stored as negative credits and are added, while
  // EWindCost is stored as a positive saving and has to be subtracted.
  d.Box[255] = d.AltTechTotalEnergySaved + d.AltTechTotalEnergyUsed + e.CPSUHighRateCost +
               e.CPSULowRateCost + d.Box[240] + d.Box[241] + d.Box[242] + d.Box[245] + d.Box[246] +
               d.WaterHeatingCostImmersion + d.WaterHeatingCostBoiler + d.Box[247] + d.Box[248] +
               d.Box[249] + d.Box[250] + d.Box[251] + D.AltAddTechTotalEnergySaved +
               D.AltAddTechTotalEnergyUsed + microCHP - d.EWindCost + d.Box[252] + e.HydroCost +
               e.MechVentFanCost + dhwOnly;

  d.AnnualLightingCost = d.Box[250];
  // Standing charges are counted under heating. Cooling and generated electricity belong to none
  // of the three yearly costs, so these need not add up to Box 255.
  d.AnnualHeatingCost = d.Box[240] + d.Box[241] + d.Box[242] + d.Box[249] + e.MechVentFanCost +
                        d.Box[251] + e.CPSUHighRateCost + e.CPSULowRateCost - e.SolarPumpCost -
                        e.KeepHotCost;
  d.AnnualHotwaterCost = d.WaterHeatingCostImmersion + d.WaterHeatingCostBoiler + d.Box[245] +
                         d.Box[246] + d.Box[247] + d.microCHRWinterWaterHeatingFuelCost +
                         d.microCHRSummerWaterHeatingFuelCost + e.SolarPumpCost + e.KeepHotCost +
                         dhwOnly;
}

} // namespace

// Reads the lighting price from the data, so that must be set beforehand.
void PriceGeneratedElectricity(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  const TV99Prices prices = PricesOf(Run);
  const double lighting = d.UnitCostOfLightingElectric;
  const double soldToGrid = prices.Unit(FuelSoldToGrid); // the photovoltaics' and the wind's
  // Half the electricity is valued at the lighting price and half at the sold-to-grid price: 1000
  // kWh at 15 and 10 give -125. The factor 0.01 matches the division by 100 in the other costs.
  d.Box[252] = -0.01 * PhotovoltaicElectricityValued(Run) * (0.5 * lighting + 0.5 * soldToGrid);
  d.PVCostSaved = -d.Box[252];
  // Wind uses shares of 70 and 30 %, so the same two prices give 13.5.
  d.EWindPrice = 0.7 * lighting + 0.3 * soldToGrid;
  d.EWindCost = d.EWindPrice * d.EWind * 0.01;
  d.EWindEmmissions = d.EWind * GetDwellingFuelEmissionFactor(FuelDisplacedElectricity, D.Country,
                                                              Run.Kind, 0, Run.Version);
  d.EWindPrimEnergyFactor = V99PrimaryEnergyFactor(FuelDisplacedElectricity, Run.Version);
  d.EWindPrimEnergyFactorPerYear = d.EWindPrimEnergyFactor * d.EWind;
  d.UnitCostOfHydroElectric = 0.6 * prices.Unit(FuelStandardTariff) + 0.4 * lighting;
  D.EnergyBoxes.HydroCost = -D.getAR(AR_HydroGeneration) * d.UnitCostOfHydroElectric / 100;
}

void FuelCostsAndRating(TV99CalcRun &Run) {
  // The costs above cover individual heating only; a community scheme must arrive with Box 255
  // already filled, as the rating reads it either way.
  if (Run.V9x.PrimeHeatingGroup != id_zCommunityHeatingscheme)
    IndividualHeatingCosts(Run);
  SAPRating(Run);
}

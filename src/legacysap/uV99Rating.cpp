#include "uV99Rating.h"

#include "OlderFuelTable.h"
#include "SapTextCodes.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr int FuelStandardTariff = 21;
constexpr int Fuel7HourOnPeak = 22, Fuel7HourOffPeak = 23;
constexpr int Fuel10HourOnPeak = 24, Fuel10HourOffPeak = 25;
constexpr int Fuel18HourOnPeak = 49;
constexpr int FuelSoldToGrid = 27;
constexpr double LogarithmicFromECF = 3.5;
constexpr double FloorAreaOffset = 45; // [m2] of the energy cost factor

bool IsSAP2009(int Version) {
  return Version == 990 || Version == 991;
}

void NeedsCalculation(TSAP_V99_Dwelling &D) {
  if (D.NeedsRecalc)
    D.RecalcV99(false, false, false, false, false, false, 0);
}

} // namespace

double V99UnitPrice(int Version, int FuelID) {
  const V98FuelsRecord r = GetV98FuelsRecord(FuelID);
  if (IsSAP2009(Version))
    return r.zV99UnitPrice;
  return Version == 992 ? r.V992UnitPrice : 0;
}

double V99AdditionalStandingCharge(int Version, int FuelID) {
  const V98FuelsRecord r = GetV98FuelsRecord(FuelID);
  if (IsSAP2009(Version))
    return r.zAddStandingCharge99;
  return Version == 992 ? r.AddStandingCharge992 : 0;
}

TV99AuxiliaryPrices AuxiliaryElectricityPrices(int Version, int OnPeakTariff) {
  auto price = [Version](int id) { return V99UnitPrice(Version, id); };
  auto blend = [&price](double f, int on, int off) { return f * price(on) + (1 - f) * price(off); };
  switch (OnPeakTariff) {
  case Fuel7HourOnPeak:
    return {blend(0.9, Fuel7HourOnPeak, Fuel7HourOffPeak),
            blend(0.71, Fuel7HourOnPeak, Fuel7HourOffPeak),
            blend(0.9, Fuel7HourOnPeak, Fuel7HourOffPeak)};
  case Fuel10HourOnPeak:
    return {blend(0.8, Fuel10HourOnPeak, Fuel10HourOffPeak),
            blend(0.58, Fuel10HourOnPeak, Fuel10HourOffPeak),
            blend(0.8, Fuel10HourOnPeak, Fuel10HourOffPeak)};
  case Fuel18HourOnPeak:
    return {price(Fuel18HourOnPeak), price(Fuel18HourOnPeak), price(Fuel18HourOnPeak)};
  default:
    return {price(FuelStandardTariff), price(FuelStandardTariff), price(FuelStandardTariff)};
  }
}

bool IsTwoRateMainSystem(const TV99MainTariff &T) {
  const int g = T.RecordGroup, s = T.RecordSubGroup;
  return (g == 1 && s == 8) || (g == 3 && s == 5) ||
         T.HeatingGroup == id_zOtherHeatingSystemGroup ||
         T.HeatingGroup == id_ElectricUnderfloorHeating || (T.HeatingGroup == id_Room && s == 3) ||
         (g == 1 && s == 7 && T.RecordSystem == 6) || (g == 2 && s == 1 && T.RecordSystem == 8);
}

double MainHighRateFraction(const TV99MainTariff &T) {
  const int g = T.RecordGroup, s = T.RecordSubGroup, c = T.RecordSystem;
  // record rows test the fuel as named (the on-peak names), the others either name
  const bool named7 = T.NamedFuel == Fuel7HourOnPeak, named10 = T.NamedFuel == Fuel10HourOnPeak;
  const bool any7 = T.ConvertedFuel == Fuel7HourOffPeak;
  const bool any10 = T.ConvertedFuel == Fuel10HourOffPeak;
  double f = 0;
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
    if (T.FromDatabase)
      f = 0.8;
  }
  if ((g == 7 && s == 1 && (c == 2 || c == 3)) || (g == 2 && s == 1 && c == 8))
    set(named7, 0.2, named10, 0.2);
  if (g == 1 && s == 7 && c == 6)
    set(any7, 0.9, any10, 0.5);
  if (T.HeatingGroup == id_ElectricUnderfloorHeating) {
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

double MainSystemUnitPrice(int Version, const TV99MainTariff &T) {
  if (!IsTwoRateMainSystem(T))
    return V99UnitPrice(Version, T.ConvertedFuel);
  const int onPeak = T.ConvertedFuel != T.NamedFuel ? T.NamedFuel
                     : T.ConvertedFuel == Fuel7HourOffPeak ||
                             T.ConvertedFuel == Fuel10HourOffPeak ||
                             T.ConvertedFuel == Fuel18HourOnPeak + 1
                         ? T.ConvertedFuel - 1
                         : T.NamedFuel;
  const double f = MainHighRateFraction(T);
  return f * V99UnitPrice(Version, onPeak) +
         (1 - f) * V99UnitPrice(Version, GetOffPeakFuelID(onPeak));
}

double AdditionalStandingCharges(const TV99CalcRun &Run, bool CommunityMainHeating) {
  const auto &fuels = Run.D.AdditionalStandingChargesCollection;
  double sum = 0;
  for (int i = 0; i < fuels.Count(); ++i) {
    const int id = fuels.Strings(i).toInt();
    const double charge = V99AdditionalStandingCharge(Run.Version, id);
    const bool community = GetV98FuelsRecord(id).Table12Type == id_Table12V98Type_Community;
    sum += community && !CommunityMainHeating ? charge / 2 : charge;
  }
  return sum;
}

double V99Deflator(int Version) {
  if (IsSAP2009(Version))
    return 0.47;
  return Version == 992 ? 0.42 : 0;
}

double V99SAPValue(double ECF) {
  if (ECF >= LogarithmicFromECF)
    return 117 - 121 * std::log10(ECF);
  return 100 - 13.95 * ECF;
}

int V99SAPRatingOf(double SAPValue) {
  const double r = std::nearbyint(SAPValue); // halves to even
  if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max()))
    throw std::range_error("SAP 2009/2012 calculation: the SAP rating is out of range");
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

double SecondaryUnitPrice(int Version, int SecondaryFuel, int TariffOnPeak) {
  if (SecondaryFuel == Fuel10HourOnPeak || SecondaryFuel == Fuel10HourOffPeak)
    return 0.5 * V99UnitPrice(Version, SecondaryFuel) +
           0.5 * V99UnitPrice(Version, GetOffPeakFuelID(SecondaryFuel));
  return V99UnitPrice(Version, SecondaryFuel == 0 ? TariffOnPeak : SecondaryFuel);
}

double MicroCHPElectricityUnitPrice(int Version, double NetElectricity, double LightingPrice) {
  if (NetElectricity > 0)
    return V99UnitPrice(Version, FuelStandardTariff);
  return 0.6 * V99UnitPrice(Version, FuelSoldToGrid) + 0.4 * LightingPrice;
}

/*
 * Works out a dwelling's mean internal temperature for each month from its external temperatures,
 * gains and heat losses, with a parallel set of cooling figures for June to August.
 * MeanInternalTemperature fills the external temperatures and time constants first, then the
 * utilisation factors, the living area and the rest of the dwelling, and last mixes the zones by
 * floor area. Each stage leaves its result in the dwelling's Box arrays, where the next one reads
 * it, so the order of stages is fixed. The loss and gain arrays Box39, Box40, Box84 and Box84Cool
 * must be filled before it runs.
 */
#include "uV99Temperature.h"

#include "OlderCalcHelpers.h"
#include "OlderCommunityHeatSources.h"
#include "OlderProductRecords.h"
#include "OlderProductTables.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDwellingInfoRules.h"
#include "uV99CalcContext.h"
#include "uV99Heating.h"
#include "uV99SpaceHeating.h"

#include <algorithm>
#include <array>

namespace {

constexpr double LivingAreaTemperature = 21;     // [C]
// Enters the background temperature as (1 - R) * 19 + R * (outside + useful gains / loss). With R
// = 0.75, outside 5 and a gains term of 4, that is 4.75 + 6.75 = 11.5 C.
constexpr double HeatingOffBaseTemperature = 19; // [C]
// Caps the heat loss parameter before the rest-of-dwelling formulas. HLP * HLP / 12 - HLP has its
// lowest point at 6, so a larger value would make the demand temperature rise again with a worse
// fabric.
constexpr double Table9cHeatLossLimit = 6;       // [W/m2K]

bool IsCoolingMonth(int Month) {
  return Month >= 6 && Month <= 8;
}

bool IsFabricCompanion(V98SAPTypes Kind) {
  return Kind == zFabricEnergyEfficiency_V98SAPTypes || Kind == zTER_FEE_V98_SAPTypes;
}

// The record must be present as well as selected: a heat pump choice without its HeatPump2009
// record, or a micro-CHP without its Boiler record, does not count.
bool HasDatabaseMicroCHPOrHeatPump(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  return (D.HeatPump2009 && Run.V9x.isHeatPumpFromDatabase()) || (D.Boiler && Run.V9x.isMicroCHP());
}

int Region(const TV99CalcRun &Run) {
  return LocationIndexToSAPRegion(Run.D.LocationInCountry);
}

// ExternalTemperatureV99 and ExternalCoolingTemperatureV99 of months 1 to 12, each table row
// chosen once.
void ExternalTemperatures(const TV99CalcRun &Run, const std::array<double, 12> &Regional,
                          Double12Array &Te, Double12Array &TeCool) {
  // The district may be null even when the run asks for postcode climate, so both are tested
  // before it is used. This choice must stay in step with ExternalTemperatureV99, which makes it
  // for one month.
  const TTable171PostcodeRegion2012 *district = Run.D.ATable171PostcodeRegion2012;
  const std::array<double, 12> &uk2012 = UKExternalTemperatures2012();
  if (Run.Version < 992 && Run.ForRHI)
    Te.Items = Regional;
  else if (Run.Version < 992)
    Te.Items = UKExternalTemperatures2009();
  else if (Run.UsesPostcodeClimate() && district)
    Te = district->ExternalTemperaturers;
  else
    Te.Items = uk2012;
  // Starts from a fresh array because the loop writes June to August only.
  TeCool = Double12Array();
  for (int m = 6; m <= 8; ++m) {
    // The plain arrays count January as 0, while Double12Array's own index is the month number, so
    // June (6) is item 5.
    const std::size_t i = std::size_t(m - 1);
    TeCool.Items[i] = Run.Version < 992 ? Regional[i] : uk2012[i];
  }
}

TV99ClimateContext Climate(const TV99CalcRun &Run) {
  return {Run.Version, Run.Kind, Run.D.ATable171PostcodeRegion2012, Run.ForRHI};
}

// Five weekdays and two weekend days: 19 C and 20 C give (95 + 40) / 7 = 19.29 C.
double WeekAverage(double Weekday, double Weekend) {
  return (5 * Weekday + 2 * Weekend) / 7;
}

// The first off period of the rest of the dwelling set by a time and
// temperature zone control that goes with the boiler.
void ApplyZoneControl(const TV99CalcRun &Run, TV99HeatingOffHours &Hours) {
  const THeatingControl *zone = Run.D.TTZCHeatingControl.get();
  // Any of these conditions leaves the hours chosen by control type as they are.
  if (!zone || zone->Index() < 1 || zone->ControllerType() == 1 ||
      Run.Kind == zFabricEnergyEfficiency_V98SAPTypes)
    return;
  QString reason;
  if (!HeatGeneratorAndControllerCompatible(Run.D.Boiler.get(), zone, reason))
    return; // the heating step has told the user already
  // Weekends are set too, so a control of type 1 or 2 loses its default of no first off period at
  // weekends. The second off periods stay.
  Hours.Weekday1 = Hours.Weekend1 = zone->HoursHeatingOff();
}

// Borrowed pointers into the dwelling's arrays, which let the same code fill the results of either
// main system.
struct TRestArrays {
  Double12Array *Box88, *Box89, *Box89Cool, *Box90, *Box90Cool;
  Double12Array *Weekday, *Weekend, *WeekdayCool, *WeekendCool;
};

// The rest of the dwelling's arrays of one system: the same for every month.
TElsewhereTemperatureArrays ElsewhereArrays(TSAP_V99_Dwelling &D, const Double12Array &tc,
                                            const TRestArrays &Out) {
  // Losses, gains and climate are common to both systems; the result arrays come from Out. The
  // struct keeps the address of tc, so tc must outlive every use of it.
  TElsewhereTemperatureArrays a;
  a.TimeConstant = &tc;
  a.H = &D.Box39;
  a.G = &D.Box84;
  a.G2 = &D.Box84Cool;
  a.Te = &D.Box96;
  a.Te2 = &D.Box96Cool;
  a.a = &D.alpha;
  a.Th2 = Out.Box88;
  a.Eta = Out.Box89;
  a.Eta2 = Out.Box89Cool;
  // The weekday pair comes before the weekend pair, each with the heating array first and the
  // cooling array second.
  a.T1 = Out.Weekday;
  a.T2 = Out.WeekdayCool;
  a.T3 = Out.Weekend;
  a.T4 = Out.WeekendCool;
  return a;
}

// The rest of the dwelling heated by one system, all twelve months.
void RestOfDwelling(TV99CalcRun &Run, const bool (&RunningHours)[12], int ControlType,
                    const Double12Array &HLP, double R, const TV99HeatingOffHours &Hours,
                    const TElsewhereTemperatureArrays &a, const TRestArrays &Out,
                    const TV99ClimateContext &Climate) {
  TSAP_V99_Dwelling &D = Run.D;
  // Fills the arrays that a points to, and the loop below reads them through Out, so a and Out
  // must be built from the same TRestArrays.
  CalcElsewhereTemperaturesV99(ControlType, D.LocationInCountry, HLP, R, Hours.Weekday1,
                               Hours.Weekday2, Hours.Weekend1, Hours.Weekend2, a, Climate);
  for (int m = 1; m <= 12; ++m) {
    (*Out.Box90)[m] = WeekAverage((*Out.Weekday)[m], (*Out.Weekend)[m]);
    (*Out.Box90Cool)[m] =
        IsCoolingMonth(m) ? WeekAverage((*Out.WeekdayCool)[m], (*Out.WeekendCool)[m]) : 0;
    // Replaces the plain week average just stored. The weekday value stands for the 9-hour day and
    // the weekend value for the 16-hour day.
    if (RunningHours[m - 1]) {
      // One field serves all months and both systems, so after the calculation it holds the last
      // value worked out.
      D.MicroCogenTh = AllDayRestOfDwellingTemperature(ControlType, HLP[m], Run.Version);
      (*Out.Box90)[m] = WeightHeatingDurationTemperature(D, m, (*Out.Weekday)[m], (*Out.Weekend)[m],
                                                         D.MicroCogenTh);
    }
  }
}

} // namespace

// Does not cap HLP itself; RestOfDwelling passes the capped value. At HLP 2, control type 1 gives
// 20 C, while the others give 21 - 2 + 4 / 12 = 19.33 C from version 992 and 19.34 C before it.
double AllDayRestOfDwellingTemperature(int ControlType, double HLP, int Version) {
  if (ControlType == 1)
    return LivingAreaTemperature - 0.5 * HLP;
  return LivingAreaTemperature - HLP + (Version < 992 ? 0.085 * HLP * HLP : HLP * HLP / 12);
}

// MeanInternalTemperature applies the same three conditions but tests the two that do not depend
// on the month once, so a change here is needed there too.
bool WeighsByRunningHours(const TV99CalcRun &Run, int Month) {
  return IsOutsideKinds6to9A(Month) && !IsFabricCompanion(Run.Kind) &&
         HasDatabaseMicroCHPOrHeatPump(Run);
}

TV99HeatingOffHours RestOfDwellingOffHours(int ControlType) {
  // Every other value, 0 included, takes the defaults of the struct: 7 and 8 hours off on
  // weekdays, 0 and 8 at weekends.
  if (ControlType == 3)
    return {9, 8, 9, 8};
  return {};
}

double ExternalTemperatureV99(const TV99CalcRun &Run, int Month) {
  if (Run.Version < 992)
    return Run.ForRHI ? Regional2009(Region(Run), Month) : UKExternalTemperature2009(Month);
  // A companion without a district takes the UK average, not 0 degrees.
  const TTable171PostcodeRegion2012 *district = Run.D.ATable171PostcodeRegion2012;
  if (Run.UsesPostcodeClimate() && district)
    return district->ExternalTemperaturers[Month];
  return UKExternalTemperature2012(Month);
}

// Versions before 992 use the dwelling's region and later ones the UK average; a postcode district
// has no effect on the cooling months.
double ExternalCoolingTemperatureV99(const TV99CalcRun &Run, int Month) {
  if (!IsCoolingMonth(Month))
    return 0;
  return Run.Version < 992 ? Regional2009(Region(Run), Month) : UKExternalTemperature2012(Month);
}

// An object set explicitly wins over the dwelling's own companion, and that over the parent's. The
// caller gets a borrowed pointer and must not delete it.
TSAP_V99_Dwelling *SecondMainObject(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  if (D.SecondMainHeatingSystemObjectToUse)
    return D.SecondMainHeatingSystemObjectToUse;
  if (D.SecondMainHeatingSAP_V99_Dwelling)
    return D.SecondMainHeatingSAP_V99_Dwelling.get();
  // a companion calculates with its owner's second system
  if (D.ParentSAP_V99_Dwelling && D.ParentSAP_V99_Dwelling->SecondMainHeatingSAP_V99_Dwelling)
    return D.ParentSAP_V99_Dwelling->SecondMainHeatingSAP_V99_Dwelling.get();
  return nullptr;
}

// A true result also means that SecondMainObject is not null, which lets MeanInternalTemperature
// dereference it without another test.
bool HasSecondMainShare(const TV99CalcRun &Run) {
  return Run.D.getAB(AB_SecondMainHeatingSystem) && Run.Kind != SecondMainHeating_V98SAPTypes &&
         !Run.D.getAB(AB_BothMainSystemsHeatWholeHouse) && SecondMainObject(Run);
}

void MeanInternalTemperature(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  const int region = Region(Run);
  const TV99ClimateContext climate = Climate(Run);
  const double living = Over(d.LivingArea, d.TotalFloorArea()); // (91)
  d.Box[85] = LivingAreaTemperature;                            // (85) Th1 [C]
  d.Box[91] = living;
  const double share1 = D.getAR(AR_FirstMainSystemShare);
  TSAP_V99_Dwelling *second = SecondMainObject(Run);
  const bool shared = HasSecondMainShare(Run);
  const double primeR = d.PrimeResponc;
  // Responsiveness is weighted by heat share: shares of 0.6 and 0.4 with values 1 and 0.5 give
  // 0.8.
  const double R =
      shared ? share1 * primeR + (1 - share1) * second->GetSAP_Data()->PrimeResponc : primeR;
  const double Rbase = Run.Version < 992 ? primeR : R;
  // True when the second system's share is larger than the whole rest of the dwelling. With a
  // living area of 0.3 and a first share of 0.2, 0.8 > 0.7, so the second system's control then
  // governs the entire rest and no zones are split.
  D.SecondMainHeatingSystemHeatsMostOfHouse = D.getAB(AB_SecondMainHeatingSystem) &&
                                              !D.getAB(AB_BothMainSystemsHeatWholeHouse) &&
                                              second && (1 - share1) > (1 - living);
  const bool zones = shared && !D.SecondMainHeatingSystemHeatsMostOfHouse;
  const int restControl = D.SecondMainHeatingSystemHeatsMostOfHouse
                              ? second->GetSAP_Data()->PrimeControl
                              : d.PrimeControl;

  Double12Array tc;
  const std::array<double, 12> regional = Regionals2009(region);
  ExternalTemperatures(Run, regional, D.Box96, D.Box96Cool);
  for (int m = 1; m <= 12; ++m) {
    D.Box91[m] = living;
    // The 3.6 turns kJ into Wh so that tau is in hours. For 250 and a heat loss parameter of 2,
    // tau is 34.7, alpha 3.31 and tc 12.68.
    D.tau[m] = Over(d.Box[35], 3.6 * D.Box40[m]);
    D.alpha[m] = 1 + D.tau[m] / 15;
    tc[m] = 4 + 0.25 * D.tau[m];
  }
  // the living area at 21 C
  Double12Array living21;
  living21.Items.fill(LivingAreaTemperature);
  // Needs alpha from the loop above and yields Box86, which the living area's background
  // temperature reads below.
  CalcUtilisationFactorsV99(D.Box86, nullptr, living21, D.Box39, D.Box84, D.alpha,
                            UtilisationClimateV99(region, climate));
  Double12Array summer;
  for (int m = 6; m <= 8; ++m)
    summer[m] = regional[std::size_t(m - 1)];
  // Cleared first because the call covers months 6 to 8 only.
  D.Box86Cool = Double12Array();
  CalcGivenUtilisationFactorsV99(D.Box86Cool, nullptr, 6, 8, living21, D.Box39, summer, D.Box84Cool,
                                 D.alpha);

  // The living area keeps the default hours whatever the control type.
  const TV99HeatingOffHours livingHours;
  // the product records' tests read texts: once per calculation
  const bool weighsByRunningHours =
      !IsFabricCompanion(Run.Kind) && HasDatabaseMicroCHPOrHeatPump(Run);
  // the off hours and the arrays of each system are the same every month
  TV99HeatingOffHours restHours = RestOfDwellingOffHours(restControl);
  ApplyZoneControl(Run, restHours);
  const TRestArrays rest1 = {&D.Box88,
                             &D.Box89,
                             &D.Box89Cool,
                             &D.Box90System1,
                             &D.Box90CoolSystem1,
                             &D.TweekdayRestOfHouseSystem1,
                             &D.TweekendRestOfHouseSystem1,
                             &D.TweekdayRestOfHouseCoolSystem1,
                             &D.TweekendRestOfHouseCoolSystem1};
  const TElsewhereTemperatureArrays elsewhere1 = ElsewhereArrays(D, tc, rest1);
  int control2 = 0;
  TV99HeatingOffHours hours2;
  const TRestArrays rest2 = {&D.Box88System2,
                             &D.Box89System2,
                             &D.Box89CoolSystem2,
                             &D.Box90System2,
                             &D.Box90CoolSystem2,
                             &D.TweekdayRestOfHouseSystem2,
                             &D.TweekendRestOfHouseSystem2,
                             &D.TweekdayRestOfHouseCoolSystem2,
                             &D.TweekendRestOfHouseCoolSystem2};
  const TElsewhereTemperatureArrays elsewhere2 = ElsewhereArrays(D, tc, rest2);
  if (zones) {
    // the main system's own control when its fuel set the Scottish package
    control2 =
        Run.ScottishPackageFromMainSystem ? d.PrimeControl : second->GetSAP_Data()->PrimeControl;
    hours2 = RestOfDwellingOffHours(control2);
    ApplyZoneControl(Run, hours2);
  }
  bool runningHours[12];
  Double12Array HLP;
  for (int m = 1; m <= 12; ++m) {
    const bool cool = IsCoolingMonth(m);

    // living area
    const double Tsc = (1 - Rbase) * HeatingOffBaseTemperature +
                       Rbase * (D.Box96[m] + Over(D.Box86[m] * D.Box84[m], D.Box39[m]));
    // the weekday and weekend mean temperatures; the second off periods are as
    // long on both kinds of day, so their reduction is worked out once
    auto reduced = [&](double Base, double &Weekday, double &Weekend) {
      // Holds the month and background temperature fixed, so each call needs just the length of an
      // off period and returns the drop it causes.
      TOffPeriodReductions u(tc[m], Base, LivingAreaTemperature);
      const double u2 = u(livingHours.Weekday2);
      Weekday = LivingAreaTemperature - (u(livingHours.Weekday1) + u2);
      Weekend = LivingAreaTemperature -
                (u(livingHours.Weekend1) +
                 (livingHours.Weekend2 == livingHours.Weekday2 ? u2 : u(livingHours.Weekend2)));
    };
    reduced(Tsc, D.TweekdayLivingArea[m], D.TweekendLivingArea[m]);
    // Zeroed for every month so that months without cooling hold no figures of an earlier run.
    D.TweekdayLivingAreaCool[m] = D.TweekendLivingAreaCool[m] = 0;
    if (cool) {
      // only the cooling months need it
      const double TscCool =
          (1 - Rbase) * HeatingOffBaseTemperature +
          Rbase * (D.Box96Cool[m] + Over(D.Box86Cool[m] * D.Box84Cool[m], D.Box39[m]));
      reduced(TscCool, D.TweekdayLivingAreaCool[m], D.TweekendLivingAreaCool[m]);
    }
    // RestOfDwelling reads these flags and HLP for all months, so this loop must finish before it
    // is called.
    runningHours[m - 1] = weighsByRunningHours && IsOutsideKinds6to9A(m);
    D.Box87[m] =
        runningHours[m - 1]
            ? WeightHeatingDurationTemperature(D, m, D.TweekdayLivingArea[m],
                                               D.TweekendLivingArea[m], LivingAreaTemperature)
            : WeekAverage(D.TweekdayLivingArea[m], D.TweekendLivingArea[m]);
    D.Box87Cool[m] =
        cool ? WeekAverage(D.TweekdayLivingAreaCool[m], D.TweekendLivingAreaCool[m]) : 0;
    HLP[m] = std::min(D.Box40[m], Table9cHeatLossLimit);
  }

  // rest of the dwelling
  RestOfDwelling(Run, runningHours, restControl, HLP, Rbase, restHours, elsewhere1, rest1, climate);
  if (zones)
    RestOfDwelling(Run, runningHours, control2, HLP, Rbase, hours2, elsewhere2, rest2, climate);
  double adjustment = D.GlobalPrimHeatingSystem.TemperatureAdjustment;
  // Only version 992 itself weights the adjustment by share; other versions take the first
  // system's alone.
  if (Run.Version == 992 && shared)
    adjustment =
        share1 * adjustment + (1 - share1) * second->GlobalPrimHeatingSystem.TemperatureAdjustment;
  for (int m = 1; m <= 12; ++m) {
    const bool cool = IsCoolingMonth(m);
    // The weekday and weekend arrays keep the first system's figures even with two zones; only
    // Box90 and Box90Cool are mixed below.
    D.TweekdayRestOfHouse[m] = D.TweekdayRestOfHouseSystem1[m];
    D.TweekendRestOfHouse[m] = D.TweekendRestOfHouseSystem1[m];
    D.TweekdayRestOfHouseCool[m] = D.TweekdayRestOfHouseCoolSystem1[m];
    D.TweekendRestOfHouseCool[m] = D.TweekendRestOfHouseCoolSystem1[m];
    D.Box90[m] = D.Box90System1[m];
    D.Box90Cool[m] = D.Box90CoolSystem1[m];

    if (zones) {
      // The fractions of the rest heated by each system, adding up to 1. A living area of 0.3 and
      // a first share of 0.6 give f2 = 0.4 / 0.7 = 0.571 and f1 = 0.3 / 0.7 = 0.429. Because zones
      // excludes a second share above 1 - living, f1 does not go negative.
      const double f2 = Over(1 - share1, 1 - living);
      const double f1 = Over(1 - (1 - share1) - living, 1 - living);
      D.Box90[m] = f1 * D.Box90System1[m] + f2 * D.Box90System2[m];
      D.Box90Cool[m] = f1 * D.Box90CoolSystem1[m] + f2 * D.Box90CoolSystem2[m];
    }

    // Weighted by floor area: 0.3 at 19 C and 0.7 at 17 C give 17.6 C.
    D.Box92[m] = living * D.Box87[m] + (1 - living) * D.Box90[m];
    D.Box92Cool[m] = cool ? living * D.Box87Cool[m] + (1 - living) * D.Box90Cool[m] : 0;
    D.Box93[m] = D.Box92[m] + adjustment;
    D.Box93Cool[m] = cool ? D.Box92Cool[m] + adjustment : 0;
  }
}

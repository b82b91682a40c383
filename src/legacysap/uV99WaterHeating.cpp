/*
 * Works out a dwelling's hot-water energy month by month, from the daily volume in Box[43] to the
 * heater output and the heat gains. WaterHeating drives the steps, which hand results on through
 * the monthly boxes of the run's dwelling and the worksheet boxes of its data, so their order
 * matters. Demand comes first, then the storage, primary and combi losses, then the savings, and
 * Totals adds them up. Savings are stored as negative figures. Most steps clear their boxes before
 * deciding whether they apply, so a case that does not apply counts as zero. Run.Version and
 * Run.Kind choose between the variants of a formula.
 */
#include "uV99WaterHeating.h"

#include "BuiltInTables.h"
#include "OlderCalcHelpers.h"
#include "OlderDwellingRoutines.h"
#include "Sap10ProductRecords.h"
#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "WWHR.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99FGHRS.h"
#include "uV99Renewables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The twelve factors average exactly 1, so they move use from summer to winter without changing
// the yearly mean: Box[43] of 100 litres gives 110 in January and 90 in June.
constexpr std::array<double, 12> UseFactor1c{1.10, 1.06, 1.02, 0.98, 0.94, 0.90,
                                             0.90, 0.94, 0.98, 1.02, 1.06, 1.10};
constexpr std::array<double, 12> Rise1d{41.2, 41.4, 40.1, 37.6, 36.4, 33.9,
                                        30.4, 33.4, 33.5, 36.3, 39.4, 39.9};
constexpr std::array<double, 12> FactorH5{1.0,  1.0,  0.94, 0.70, 0.45, 0.44,
                                          0.44, 0.48, 0.76, 0.94, 1.0,  1.0};
// SAP 2009 Table G2, cold mains water [C] (data/TableG2.txt), read on first use.
const std::array<double, 12> &ColdMains() {
  // The function-local static is filled once, on the first call, and later calls reuse it. Each
  // row must carry its own month number, because the values are stored by row position and a
  // swapped row would otherwise go unnoticed.
  static const std::array<double, 12> months = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("TableG2.txt"), 3, 12);
    std::array<double, 12> v{};
    for (int m = 0; m < 12; ++m) {
      if (t.Integer(m, 0, 1, 12) != m + 1)
        t.Fault(m, QStringLiteral("month out of order"));
      v[std::size_t(m)] = t.Real(m, 1);
      t.Source(m, 2);
    }
    return v;
  }();
  return months;
}
// SAP 2009 monthly share of the annual radiation by pitch: horizontal, 30, 45, 60, vertical.
constexpr double Share2009[5][12] = {
    {0.24, 0.5, 0.86, 1.37, 1.74, 1.84, 1.78, 1.5, 1.06, 0.63, 0.31, 0.19},
    {0.35, 0.63, 0.92, 1.3, 1.58, 1.68, 1.62, 1.39, 1.08, 0.74, 0.43, 0.29},
    {0.39, 0.69, 0.95, 1.27, 1.52, 1.61, 1.55, 1.34, 1.08, 0.79, 0.48, 0.33},
    {0.44, 0.74, 0.97, 1.24, 1.45, 1.54, 1.48, 1.3, 1.09, 0.84, 0.53, 0.37},
    {0.58, 0.92, 1.05, 1.15, 1.25, 1.33, 1.28, 1.15, 1.1, 0.99, 0.69, 0.5},
};

// Turns month 1 to 12 into subscript 0 to 11. The table getters go through it, so a wrong month
// throws instead of reading beyond an array.
std::size_t Index(int Month) {
  if (Month < 1 || Month > 12)
    throw std::out_of_range("Month outside 1 to 12");
  return std::size_t(Month - 1);
}

bool IsSummerMonth(int Month) {
  return Month >= 6 && Month <= 9;
}

bool IsFabricCompanion(V98SAPTypes Kind) {
  return Kind == zFabricEnergyEfficiency_V98SAPTypes || Kind == zTER_FEE_V98_SAPTypes;
}

bool IsCommunitySource(HotWaterSources s) {
  return s == id_HotWaterCommunityHeating || s == id_HotWaterCommunityDHWOnly;
}

// The second source counts only while the water really comes from the micro-CHP or heat pump. A
// true answer suppresses the primary loss from June to September and moves the output of those
// months into Box64SummerImmersion.
bool HasSummerImmersion(const TV99CalcRun &Run) {
  return Run.Data.SummerImmersionHeater ||
         (Run.V9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump &&
          Run.Data.MicroCHPHasSummerImmersion);
}

bool HasSolarPanel(const TV99CalcRun &Run) {
  return Run.Data.SolarPannelArea > 0;
}

// Text that is not a number counts as 0. In WWHRSaving a low limit of 0 causes no reduction, while
// a high limit of 0 cancels the saving for any positive dedicated volume.
double VolumeOf(const QString &Text) {
  bool ok = false;
  const double v = Text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

// ---- storage loss ----

bool HasCylinder(const TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  const HotWaterSources source = Run.V9x.HotWaterSource;
  if (source == id_HotWaterInstantAtPointOfUse)
    return false;
  return !IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0,
                                    d.TankVolumeRealToUseInCalculation, 0);
}

constexpr double SecondMainHeatPumpVesselTemperatureFactor = 0.54;
constexpr double CommunityStoreVolume = 110;        // [litres]
constexpr double CommunityStoreLossFactor = 0.0152; // [kWh/litre/day]

// Community hot water without a cylinder in the dwelling (and not heated there by an immersion
// or at the point of use): the loss of the scheme's store is counted.
bool CommunityCylinderOutsideDwelling(const TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  const HotWaterSources source = Run.V9x.HotWaterSource;
  const bool community =
      Run.V9x.PrimeHeatingGroup == id_zCommunityHeatingscheme || IsCommunitySource(source);
  if (!community || d.ComunityHeatHotWaterCylInHousez)
    return false;
  // An immersion heater or point-of-use heating means the scheme does not supply the hot water
  // from its own store, so no store loss is charged even though the dwelling is on a community
  // scheme.
  const bool immersion =
      d.TankHeater == id_SingleElecImmersion || d.TankHeater == id_DualElecImmersion;
  return !immersion && source != id_HotWaterInstantAtPointOfUse;
}

// From 992 a storage WWHRS whose store is part of the cylinder (no separate store, no solar
// panel) takes its dedicated volume out of the cylinder's loss.
bool SharesCylinderWithWWHRS(const TV99CalcRun &Run) {
  if (Run.Version != 992 || Run.Kind == HeatDemand_V98_SAPTypes || HasSolarPanel(Run) ||
      !Run.D.getAB(AB_WWHRSPresent))
    return false;
  const TWWHR *w1 = Run.D.WWHRSystem1.get();
  const TWWHR *w2 = Run.D.WWHRSystem2.get();
  // Either system with storage type "2" rules out sharing, even if the other is a storage system.
  // Null systems are skipped, as one or both may be absent.
  for (const TWWHR *w : {w1, w2})
    if (w && w->WWHRStorageType.trimmed() == QLatin1String("2"))
      return false;
  return (w1 && w1->IsStorage()) || (w2 && w2->IsStorage());
}

// A storage combi from the product database whose record holds hot-water test results.
bool IsTestedDatabaseStorageCombi(const TV99CalcRun &Run) {
  const TBoiler2009 *b = Run.D.Boiler.get();
  const CombiBoilerTypes type = Run.Data.CombiBoilerType();
  return b && Run.V9x.HotWaterSource == id_HotWaterCombiBoiler &&
         Run.V9x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs &&
         (type == id_CombiBoilerTypeStorageCombiPrim ||
          type == id_CombiBoilerTypeStorageCombiSecond) &&
         b->SeparateDHWTests >= 1;
}

void StorageLoss(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  // Each branch below fills only some of these boxes, so without clearing them the figures of an
  // earlier calculation could remain beside the new ones. The early return for a dwelling without
  // a cylinder also relies on these zeros.
  for (int b = 47; b <= 55; ++b)
    d.Box[b] = 0;
  D.Box56 = {};
  D.Box57 = {};
  const bool community = CommunityCylinderOutsideDwelling(Run);
  if (community) {
    // This changes the shared run data, not a local copy. PrimaryLossApplies, called next, then
    // sees a volume of 0 and answers false, and SolarWaterHeating reads the same 0 as its cylinder
    // volume.
    d.TankVolumeRealToUseInCalculation = 0;
    d.HotWaterTankInsulationThickness = 0;
    d.HotWaterTankInsulationType = id_Foam;
  } else if (!HasCylinder(Run)) {
    return;
  }
  const double volume = d.TankVolumeRealToUseInCalculation;
  if (community) {
    // the scheme's store: a standard cylinder of 110 litres
    d.Box[47] = CommunityStoreVolume;
    d.Box[51] = CommunityStoreLossFactor;
    d.Box[52] = CalcCylinderVolumeFactor(d.Box[47]);
    d.Box[53] =
        GetStorageTemperatureFactorV99(false, Run.V9x.GlobalPrimeHeatingSystem, D, Run.Version);
    // Volume times loss per litre gives 110 x 0.0152 = 1.672 kWh a day before the volume and
    // temperature factors are applied.
    d.Box[54] = d.Box[47] * d.Box[51] * d.Box[52] * d.Box[53];
    d.Box[55] = d.Box[54];
  } else if (D.UseManuDeclaredHotWaterTankLossFactor) {
    d.Box[47] = volume;
    d.Box[48] = d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation;
    // A declared loss needs only a temperature factor, as it already covers the whole vessel. A
    // declared 2.0 kWh a day with the factor 0.54 gives 1.08 in (50).
    d.Box[49] = VesselFromSecondMainHeatPump(Run)
                    ? SecondMainHeatPumpVesselTemperatureFactor
                    : GetStorageTemperatureFactorV99(true, Run.V9x.GlobalPrimeHeatingSystem, D,
                                                     Run.Version);
    d.Box[50] = d.Box[48] * d.Box[49];
    d.Box[55] = d.Box[50];
  } else {
    d.Box[47] = volume;
    // The floor at 0 keeps a negative loss factor from turning the storage loss into a gain.
    d.Box[51] = std::max(
        0.0, CalcCylinderLossFactor(d.HotWaterTankInsulationType, d.CombiBoilerType(),
                                    d.ThermalStoreType, d.HotWaterTankInsulationThickness,
                                    Run.V9x.HotWaterSource, false, false, Run.V9x.PrimeFuelName()));
    d.Box[52] = CalcCylinderVolumeFactor(volume);
    d.Box[53] =
        GetStorageTemperatureFactorV99(false, Run.V9x.GlobalPrimeHeatingSystem, D, Run.Version);
    d.Box[54] = d.Box[47] * d.Box[51] * d.Box[52] * d.Box[53];
    d.Box[55] = d.Box[54];
  }
  // This must follow the branches, since it replaces whatever (55) they produced, while (47) stays
  // in use for the volume shares below.
  if (IsTestedDatabaseStorageCombi(Run))
    d.Box[55] = DatabaseStorageCombiStoreLoss(Run);
  const bool sharedSolar = HasSolarPanel(Run) && !d.SeparateSolarCylinder;
  const bool sharedWWHRS = SharesCylinderWithWWHRS(Run);
  const double wwhrsVolume = D.getAR(AR_WWHRSDedicatedVolume);
  // (56) keeps the full loss and (57) only the part outside the dedicated volume, which is what
  // Totals counts. With a 200 litre cylinder of which 60 litres are solar, (57) is 140 / 200 = 0.7
  // of (56). The solar and WWHRS cases cannot both hold, because sharing with a WWHRS requires
  // that there is no panel.
  for (int m = 1; m <= 12; ++m) {
    D.Box56[m] = DaysInMonth(m) * d.Box[55];
    if (community)
      D.Box57[m] = D.Box56[m];
    else if (sharedSolar)
      D.Box57[m] = D.Box56[m] * Over(d.Box[47] - d.SolarTankVolume, d.Box[47]);
    else if (sharedWWHRS)
      D.Box57[m] = D.Box56[m] * Over(d.Box[47] - wwhrsVolume, d.Box[47]);
    else
      D.Box57[m] = D.Box56[m];
  }
  d.CylinderSizeUsedForLoss = volume;
  if (sharedSolar)
    d.CylinderSizeUsedForLoss -= d.SolarTankVolume;
  if (sharedWWHRS)
    d.CylinderSizeUsedForLoss -= wwhrsVolume;
}

// ---- primary loss ----

bool PrimaryLossApplies(const TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  const HotWaterSources source = Run.V9x.HotWaterSource;
  // A volume of 0 or less or a combi boiler ends the matter before the heater kind is looked at,
  // so the tests below apply only to dwellings with a stored volume.
  if (d.TankVolumeRealToUseInCalculation <= 0 || source == id_HotWaterCombiBoiler)
    return false;
  return d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler ||
         source == id_HotWaterFromMicroCHPOrDBHeatPump || source == id_HotWaterMultiPoint ||
         source == id_HotWaterTank || source == id_HotWaterBoilerWithThermalStore ||
         IsCommunitySource(source);
}

// Answers the insulated fraction p that MonthlyPrimaryLoss2012 uses to weight its two pipe rates.
// An unlisted code counts as wholly uninsulated, which gives the highest loss.
double PipeworkInsulatedFraction(const TV99CalcRun &Run) {
  if (IsCommunitySource(Run.V9x.HotWaterSource))
    return 1.0;
  switch (Run.D.getAI(AI_PrimaryPipeworkInsulation)) {
  case 1:
    return 1.0;
  case 2:
    return 0.1;
  case 3:
    return 0.3;
  default:
    return 0;
  }
}

// The order of the tests decides: community supply and summer months give 3 hours even without a
// cylinder thermostat, and a missing thermostat gives 11 whether or not there is a separate timer.
double PrimaryHours(const TV99CalcRun &Run, int Month) {
  if (IsCommunitySource(Run.V9x.HotWaterSource) || IsSummerMonth(Month))
    return 3;
  if (!Run.Data.zCylinderStat)
    return 11;
  return Run.Data.SeperateTimerForDHW ? 3 : 5;
}

void PrimaryLoss(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  D.Box59 = {};
  d.Box[58] = 0;
  const HotWaterSources source = Run.V9x.HotWaterSource;
  // Set before the early return, so the flag on the dwelling is renewed on every run, including
  // those without a primary loss.
  D.UseTableH5 = d.zCylinderStat && HasSolarPanel(Run) && Run.Kind != HeatDemand_V98_SAPTypes &&
                 !(Run.Version == 992 && IsCommunitySource(source));
  if (!PrimaryLossApplies(Run))
    return;
  const double annual = AnnualPrimaryLoss2009(Run);
  // (58), the annual loss the SAP 2009 months are spread from (the worksheet prints it)
  if (Run.Version < 992 && !IsFabricCompanion(Run.Kind))
    d.Box[58] = annual;
  const bool integralVessel = D.getAB(AB_NoSeparateCylinder);
  // For 992 the annual figure serves only as a yes or no; the amount comes from the monthly
  // formula. The further conditions admit cases whose annual figure is 0, such as a close-coupled
  // thermal store with pipework code 0.
  bool monthly992 = false;
  if (Run.Version == 992)
    monthly992 = annual > 0 || IsCommunitySource(source) ||
                 (source == id_HotWaterBoilerWithThermalStore &&
                  !(d.ThermalStoreCoupling == id_CloseCoupledThermalStore &&
                    D.getAI(AI_PrimaryPipeworkInsulation) != 0));
  const double p = PipeworkInsulatedFraction(Run);
  for (int m = 1; m <= 12; ++m) {
    // Skipped months keep the 0 set at the top: there is either no separate cylinder to feed, or
    // the immersion heater does the work in summer.
    if (integralVessel || (IsSummerMonth(m) && HasSummerImmersion(Run)))
      continue;
    double loss = 0;
    if (Run.Version == 992)
      loss = monthly992 ? MonthlyPrimaryLoss2012(DaysInMonth(m), p, PrimaryHours(Run, m)) : 0;
    else
      loss = annual * DaysInMonth(m) / 365;
    // Before 992 an annual loss of 610 kWh gives 610 x 31 / 365 = 51.8 in January. With solar
    // heating and a thermostat the H5 factor lowers the warmer months, for example to 0.70 of the
    // loss in April.
    D.Box59[m] = D.UseTableH5 ? loss * PrimaryLossFactorH5(m) : loss;
  }
}

// ---- combi loss ----

bool IsDatabaseCombiFuel(int Fuel) {
  return (Fuel >= 1 && Fuel <= 4) || Fuel == 7 || Fuel == 9 || Fuel == 71 ||
         (Fuel >= 73 && Fuel <= 76);
}

double RoundTo2(double v) {
  return std::round(v * 100) / 100;
}

// The combi loss of a database boiler in a month [kWh]; Scaled false when the figure is the
// month's own (from the boiler's hot-water tests) rather than a yearly one.
double DatabaseCombiLoss(TV99CalcRun &Run, int Month, bool &Scaled) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  // D.Boiler must not be null, which CombiLoss checks before calling. (44) and (45) of the month
  // must already be filled.
  const TBoiler2009 &b = *D.Boiler;
  const bool fghrsFitted = D.getAB(AB_FGHRSFitted);
  const double u = b.StoreVol + (fghrsFitted ? D.GetFGHRSystem()->HeatStoreTotalVolume : 0);
  const double vd = D.Box44[Month];
  // Days with less than 100 litres of use scale the loss down in proportion, 80 litres giving 0.8;
  // larger use does not raise it above the full figure.
  const double f = std::min(vd / 100, 1.0);
  double loss = 0;
  Scaled = true;
  if (u < 15) {
    // A keep-hot facility loses heat whatever the draw-off, so f is not applied to it. The factor
    // 8.76 is 8760 hours / 1000, turning a steady power in watts into kWh a year: 120 gives
    // 1051.2. The electric part depends on no month, so the repeated monthly calls write the same
    // value.
    if (b.KeepHot > 0) {
      loss = b.khTimer < 1 ? 900 : 600;
      d.ElectPartOfCombiLoss = b.KeepHot == 3 ? loss : std::max(loss, b.khPower * 8.76);
    } else {
      loss = 600 * f;
    }
  } else if (u <= 55) {
    // Falls by 15 kWh for each litre above 15: a volume of 35 gives 600 - 300 = 300 before f. It
    // meets 600 at 15 litres and reaches 0 at 55, beyond which the loss stays 0.
    loss = (600 - (u - 15) * 15) * f;
  }
  if (b.SeparateDHWTests >= 1)
    D.SeparateDHWTestsStr =
        "   store loss determined from EN 13203-2 tests, taken from boiler data record";
  // Without usable test results the yearly table figure is the answer, and Scaled stays true so
  // that the caller spreads it over the months.
  if (b.Maintype != 2 || b.SeparateDHWTests < 1)
    return loss;
  const bool fghr = b.getHasIntegralFGHRInDatabase() || fghrsFitted;
  double R = b.RejectedEnergy_R1_inHWTest1, F = b.StorageLossFactor_F1;
  if (b.SeparateDHWTests >= 2) {
    // Here dv is the distance of the daily volume from 100.2 litres, limited to the tested range.
    // With tests value 3 the range is 36 to 100.2, so 60 litres gives 40.2. Otherwise it is 100.2
    // to 199.8, so 150 litres gives -49.8. F3 then corrects the rejected-energy factor R by that
    // distance.
    double dv = 100.2 - vd;
    if (b.SeparateDHWTests == 3) {
      if (vd < 36)
        dv = 64.2;
      else if (vd > 100.2)
        dv = 0;
    } else {
      if (vd < 100.2)
        dv = 0;
      else if (vd > 199.8)
        dv = -99.6;
    }
    R += b.StorageLossFactorF3 * dv;
    F = b.StorageLossFactorF2;
  }
  // From here the figure comes from the month's own days and demand, so multiplying it by days /
  // 365 again would make it far too small.
  Scaled = false;
  const double days = DaysInMonth(Month);
  // A boiler with a store gets only the rejected energy here. The daily storage loss of a tested
  // storage combi enters through (55) instead, and adding it again would count it twice.
  if (b.StoreVol > 0)
    return fghr ? 0 : D.Box45[Month] * R * f;
  const double tested = fghr ? days * F : days * F + D.Box45[Month] * R * f;
  return Run.Version < 992 ? RoundTo2(tested) : tested;
}

void CombiLoss(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  const TSAP_Data &d = Run.Data;
  D.Box61 = {};
  if (Run.V9x.HotWaterSource != id_HotWaterCombiBoiler)
    return;
  if (Run.V9x.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && D.Boiler &&
      IsDatabaseCombiFuel(D.Boiler->Fuel)) {
    for (int m = 1; m <= 12; ++m) {
      bool scaled = true;
      const double loss = DatabaseCombiLoss(Run, m, scaled);
      // A yearly 600 kWh becomes 600 x 31 / 365 = 51.0 in January. The floor is needed because a
      // negative dv can pull R, and with it a tested loss, below 0.
      D.Box61[m] = std::max(0.0, scaled ? loss * DaysInMonth(m) / 365 : loss);
    }
    return;
  }
  // an instantaneous combi has no store whatever volume was entered
  const double store = d.CombiBoilerType() == id_CombiBoilerTypeInstantCombi
                           ? 0
                           : d.TankVolumeRealToUseInCalculation;
  for (int m = 1; m <= 12; ++m) {
    const double annual = CombiLossOtherSources(store, d.SEDBUKKeepHot, D.Box44[m]);
    D.Box61[m] = std::max(0.0, annual * DaysInMonth(m) / 365);
  }
}

// ---- waste-water heat recovery ----

struct TWWHRSide {
  double Efficiency = 0;  // [%]
  double Utilisation = 0; // factor
  double WasteWater = 0;  // fraction
};
// A missing system gives zeros throughout, so its terms drop out of the efficiency sums and
// callers need no null test.
TWWHRSide SideOf(const TWWHR *w) {
  if (!w)
    return {};
  return {std::max(0.0, w->MixerShowerEfficiency), w->MixerShowerUtilisationFactor,
          w->WWHRWasteWaterFraction};
}

bool IsStorageSystem(const TWWHR *w) {
  return w && w->IsStorage();
}

// Only the first system decides Storage, and a true answer therefore also guarantees that it is
// not null. One of two showers served, with waste fraction 0.9, efficiency 50 and utilisation
// 0.95, gives 0.9 x 0.5 x 0.95 / 2 = 0.214.
double WWHRSEfficiency2012(const TV99CalcRun &Run, bool &Storage) {
  const TSAP_V99_Dwelling &D = Run.D;
  const TWWHR *w1 = D.WWHRSystem1.get();
  const TWWHR *w2 = D.WWHRSystem2.get();
  Storage = IsStorageSystem(w1);
  const TWWHRSide s1 = SideOf(w1), s2 = SideOf(w2);
  if (Storage)
    // no showers given: no saving rather than a division by nothing
    return D.getAI(AI_StorageWWHRSShowers) > 0
               ? D.getAI(AI_StorageWWHRSShowersServed) * s1.WasteWater * s1.Efficiency / 100 *
                     s1.Utilisation / D.getAI(AI_StorageWWHRSShowers)
               : 0;
  // Showers in rooms with a bath are reduced by the waste-water fraction, since part of the hot
  // water goes to the bath; the others count in full. Dividing by all rooms with a bath or shower
  // dilutes the result by those without recovery.
  const double sum =
      D.getAI(AI_WWHRS1ShowersWithBath) * s1.WasteWater * s1.Efficiency / 100 * s1.Utilisation +
      D.getAI(AI_WWHRS2ShowersWithBath) * s2.WasteWater * s2.Efficiency / 100 * s2.Utilisation +
      D.getAI(AI_WWHRS1ShowersWithoutBath) * s1.Efficiency / 100 * s1.Utilisation +
      D.getAI(AI_WWHRS2ShowersWithoutBath) * s2.Efficiency / 100 * s2.Utilisation;
  return D.getAI(AI_WWHRSRoomsWithBathOrShower) > 0 ? sum / D.getAI(AI_WWHRSRoomsWithBathOrShower)
                                                    : 0;
}

double WWHRSEfficiency2009(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  const TWWHRSide s1 = SideOf(D.WWHRSystem1.get()), s2 = SideOf(D.WWHRSystem2.get());
  auto count = [&D](int i) { return std::max(0, D.getAI(i)); };
  const double total = count(AI_WWHRSRoomsWithBathOrShower);
  if (total <= 0)
    return 0;
  // The older method uses a fixed 0.635 for rooms with a bath in place of the system's own
  // fraction. One such room with efficiency 50 and utilisation 1 gives 0.635 x 50 / 100 = 0.3175.
  // Negative counts have already been raised to 0.
  return (0.635 * (count(AI_WWHRS1ShowersWithBath) * s1.Efficiency * s1.Utilisation +
                   count(AI_WWHRS2ShowersWithBath) * s2.Efficiency * s2.Utilisation) +
          count(AI_WWHRS1ShowersWithoutBath) * s1.Efficiency * s1.Utilisation +
          count(AI_WWHRS2ShowersWithoutBath) * s2.Efficiency * s2.Utilisation) /
         100 / total;
}

// ---- totals ----

void Totals(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  const bool fabric = IsFabricCompanion(Run.Kind);
  // For the fabric runs these parts must be zero before the loop, because (65) reads them
  // directly. What remains of (65) is then the share from 0.85 x (45).
  if (fabric) {
    D.Box46 = {};
    D.Box57 = {};
    D.Box59 = {};
    D.Box61 = {};
    D.Box63 = {};
  }
  const bool wwhrs = D.getAB(AB_WWHRSPresent);
  const bool summerImmersion = HasSummerImmersion(Run);
  const bool cylinderCounts =
      d.CylinderInHeatedSpace ||
      (IsCommunitySource(Run.V9x.HotWaterSource) &&
       (d.ComunityHeatHotWaterCylInHousez || d.DHWOnlyComunityHeatHotWaterCylInHousez));
  for (int m = 1; m <= 12; ++m) {
    // (46) carries the other 15 % of (45), so the two together restore the whole demand. At the
    // point of use (46) is 0 and only 85 % is counted.
    D.Box62[m] = fabric ? 0 : 0.85 * D.Box45[m] + D.Box46[m] + D.Box57[m] + D.Box59[m] + D.Box61[m];
    double out = D.Box62[m] + D.Box63[m] + D.Box63FGHRS[m];
    if (wwhrs)
      out += D.BoxG10[m];
    // The saving terms can exceed the demand in a sunny month. Only 992 cuts the output off at 0;
    // earlier versions keep the negative month.
    if (Run.Version == 992 && out < 0)
      out = 0;
    D.Box64SummerImmersion[m] = D.Box217SummerImmersion[m] = 0;
    // The month's output moves to the immersion boxes and (64) becomes 0, so the same energy is
    // not charged to both heaters.
    if (IsSummerMonth(m) && summerImmersion) {
      D.Box64SummerImmersion[m] = std::max(0.0, out);
      D.Box217SummerImmersion[m] = 100;
      out = 0;
    }
    D.Box64[m] = out;
    // With (45) at 100, (46) at 15 and no losses the gain is 0.25 x 85 + 0.8 x 15 = 33.25. The
    // cylinder loss counts as a gain only when its heat reaches the dwelling.
    D.Box65[m] = 0.25 * (0.85 * D.Box45[m] + D.Box61[m]) +
                 0.8 * (D.Box46[m] + (cylinderCounts ? D.Box57[m] : 0) + D.Box59[m]);
  }
  if (fabric && !summerImmersion) {
    D.Box56 = {};
    D.Box64 = {};
  }
}

} // namespace

bool VesselFromSecondMainHeatPump(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  if (!D.getAB(AB_WaterFromSecondMainSystem) || !D.getAB(AB_SecondMainHeatingSystem) ||
      Run.Data.TankHeater != id_BoilerFeedz || !D.SecondMainHeatingSAP_V99_Dwelling)
    return false;
  const THeatPump2009 *hp = D.SecondMainHeatingSAP_V99_Dwelling->HeatPump2009.get();
  if (!hp || (hp->HWVessel != 1 && hp->HWVessel != 2))
    return false;
  // the main system's own vessel comes first
  return !(Run.V9x.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump && D.HeatPump2009 &&
           Run.V9x.isHeatPumpFromDatabase());
}

double DatabaseStorageCombiStoreLoss(const TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  const TBoiler2009 &b = *D.Boiler;
  double loss = 0;
  // Requires a boiler record, which IsTestedDatabaseStorageCombi has checked in StorageLoss. The
  // boiler's own store takes precedence; the flue-gas store is used only without one, and if
  // neither applies the loss stays 0.
  if (b.StoreType > 0) {
    loss = b.SeparateDHWTests >= 2 ? b.StorageLossFactorF2 : b.StorageLossFactor_F1;
  } else if (b.getHasIntegralFGHRInDatabase() ||
             (D.getAB(AB_FGHRSFitted) && IsCloseCoupledHotWaterStore(Run))) {
    // the flue-gas heat store holds the hot water
    loss = GetStorageTemperatureFactorV99(true, Run.V9x.GlobalPrimeHeatingSystem, D, Run.Version) *
           D.GetFGHRSystem()->HeatStoreLossRate;
  }
  return std::max(0.0, loss);
}

double HotWaterUseFactor(int Month) {
  return UseFactor1c[Index(Month)];
}
double HotWaterTemperatureRise(int Month) {
  return Rise1d[Index(Month)];
}
double PrimaryLossFactorH5(int Month) {
  return FactorH5[Index(Month)];
}
double ColdMainsTemperature(int Month) {
  return ColdMains()[Index(Month)];
}
double MonthlyRadiationFactor2009(int PitchCode, int Month) {
  // Taken before the pitch is tested, so a wrong month throws even for a pitch code that would
  // answer 0.
  const std::size_t m = Index(Month);
  return PitchCode >= 1 && PitchCode <= 5 ? Share2009[PitchCode - 1][m] : 0;
}

// Keep-hot matters only below 15 litres, where untimed gives 900 and everything else 600. Unlike
// the database route, small use scales the keep-hot loss too. A 35 litre store at 80 litres a day
// gives 300 x 0.8 = 240.
double CombiLossOtherSources(double StoreVolume, SEDBUKKeepHots KeepHot, double Vd) {
  double loss = 0;
  if (StoreVolume < 15)
    loss = KeepHot == id_KeepHotUnTimed ? 900 : 600;
  else if (StoreVolume <= 55)
    loss = 600 - (StoreVolume - 15) * 15;
  if (Vd < 100)
    loss *= Vd / 100;
  return loss;
}

double AnnualPrimaryLoss2009(const TV99CalcRun &Run) {
  const TSAP_Data &d = Run.Data;
  const HotWaterSources source = Run.V9x.HotWaterSource;
  // The cases are tested from special to general, and the first match wins. The thermostat is
  // considered only for ordinary cylinders, where having one halves the uninsulated figure from
  // 1220 to 610.
  if (source == id_HotWaterCPSU || Run.V9x.GlobalPrimeHeatingSystem.XMLSystemCode == 191)
    return 0;
  if (source == id_HotWaterFromMicroCHPOrDBHeatPump && Run.D.getAB(AB_NoSeparateCylinder))
    return 0;
  if (source == id_HotWaterBoilerWithThermalStore) {
    if (d.ThermalStoreCoupling == id_CloseCoupledThermalStore)
      return 0;
    return d.InsulatedPrimary ? 280 : 470;
  }
  if (IsCommunitySource(source))
    return 360;
  if (d.zCylinderStat)
    return d.InsulatedPrimary ? 360 : 610;
  return d.InsulatedPrimary ? 610 : 1220;
}

double MonthlyPrimaryLoss2012(int Days, double p, double h) {
  // Fully insulated pipework at 3 hours over 31 days gives 31 x 14 x (0.0273 + 0.0263) = 23.3 kWh;
  // bare pipework at 11 hours gives 128.4.
  return Days * 14 * ((0.0091 * p + 0.0245 * (1 - p)) * h + 0.0263);
}

double WWHRSaving(const TV99CalcRun &Run, int Month) {
  const TSAP_V99_Dwelling &D = Run.D;
  if (!D.getAB(AB_WWHRSPresent) || Run.Kind == HeatDemand_V98_SAPTypes)
    return 0;
  const double N = D.AssumedOccupancy;
  const double cold = ColdMainsTemperature(Month);
  const double rise = HotWaterTemperatureRise(Month);
  const double days = DaysInMonth(Month);
  const double f = HotWaterUseFactor(Month);
  const bool target = D.getAB(AB_WaterUseTarget);
  if (Run.Version < 992) {
    // The ratio of the hot-water rise to the rise up to a 41 degree shower converts litres of
    // mixed water to litres of hot water. The product with 4.18 is in kJ, and dividing by 3600
    // gives kWh.
    const double k = rise / (41 - cold);
    const double perPerson = 8.25 * k + 26.1, fixed = 11.88 * k;
    return (N * perPerson + fixed) * WWHRSEfficiency2009(Run) * (35 - cold) * 4.18 * days * f /
           3600;
  }
  const TWWHR *w1 = D.WWHRSystem1.get();
  const TWWHR *w2 = D.WWHRSystem2.get();
  // A storage system and a solar panel are not credited together, so the saving is dropped before
  // any efficiency is worked out.
  if ((IsStorageSystem(w1) || IsStorageSystem(w2)) && HasSolarPanel(Run))
    return 0;
  bool storage = false;
  const double eff = WWHRSEfficiency2012(Run, storage);
  const double k = rise / (40 - cold);
  // The water-use target lowers both figures by 5 %: 23.75 is 0.95 x 25 and 34.2 is 0.95 x 36.
  const double perPerson = 0.3 * (target ? 23.75 : 25) * k + 23.8;
  const double fixed = 0.3 * (target ? 34.2 : 36) * k;
  double saving = (N * perPerson + fixed) * eff * (34 - cold) * 4.18 * days * f / 3600;
  if (storage) {
    // The full saving holds only between the two limits. With limits 40 and 60, a volume of 30
    // keeps 30 / 40 = 0.75, a volume of 75 keeps 2 - 1.25 = 0.75, and anything above 120 gives
    // nothing.
    const double vol = D.getAR(AR_WWHRSDedicatedVolume);
    const double low = VolumeOf(w1->WWHRLowDedicatedVolume);
    const double high = VolumeOf(w1->WWHRHighDedicatedVolume);
    if (low > vol)
      saving *= Over(vol, low);
    else if (vol > 2 * high)
      saving = 0;
    else if (vol > high)
      saving *= 2 - Over(vol, high);
  }
  return saving;
}

void SolarWaterHeating(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  auto &H = d.HBoxes; // H1 .. H20 at 0 .. 19
  // Cleared before the test for a panel, so a dwelling without one reports zeros and Totals adds
  // no solar saving.
  H = {};
  D.Box63 = {};
  if (Run.Kind == HeatDemand_V98_SAPTypes || d.SolarPannelArea <= 0)
    return;
  const int pitch = d.SolarPannelPitch;
  const int direction = Run.V9x.SolarTankDirection;
  H[0] = d.SolarPannelArea;
  H[1] = d.SolarZeroLossEff;
  H[2] = d.SolarCollectorHeatLossCoef;
  if (Run.Version == 992) {
    H[17] = D.getAR(AR_SolarSecondOrderCoefficient);
    // Measured coefficients are combined when either is given: 4 and 0.01 give (4 + 0.45) x 0.892
    // = 3.97. With neither, a default for the collector type stands in.
    if (H[2] > 0 || H[17] > 0)
      H[18] = (H[2] + 45 * H[17]) * 0.892;
    else
      H[18] = d.SolarCollectorType == id_EvacTubeSolarCollectorType     ? 3.0
              : d.SolarCollectorType == id_FlatPannelSolarCollectorType ? 6.0
                                                                        : 20.0;
    H[3] = Over(H[18], H[1]);
  } else {
    H[3] = Over(H[2], H[1]);
  }
  H[4] = AnnualRadiationForRun(Run, pitch, direction);
  H[5] = OvershadingFactor(d.SolarPannelsOvershading);
  H[6] = H[5] * H[0] * H[1] * H[4];
  H[19] = 1;
  if (Run.Version == 992) {
    switch (D.getAI(AI_SolarPumpKind)) {
    case 1:
      H[19] = 1.29;
      break;
    case 2:
      H[19] = 0.64;
      break;
    case 4:
      H[19] = 1.09;
      break;
    default:
      break;
    }
  }
  double sum45 = 0, sumG10 = 0;
  for (int m = 1; m <= 12; ++m) {
    // BoxG10 holds negative savings, so adding it lowers the demand the panel has to meet.
    // WaterHeating must therefore fill it before calling this method.
    sum45 += D.Box45[m];
    sumG10 += D.BoxG10[m];
  }
  // H8 is the solar energy available relative to the demand. The pump factor is 1 before 992, so
  // there it changes nothing; for 992 it applies to the demand but not to the recovered heat.
  H[7] =
      Run.Version < 992 ? Over(H[6], (sum45 + sumG10) * H[19]) : Over(H[6], sumG10 + sum45 * H[19]);
  // The usable share falls as supply outgrows demand: a ratio of 0.5 gives 0.865 and a ratio of 1
  // gives 0.632. The test avoids dividing by a zero ratio.
  H[8] = H[7] > 0 ? 1 - std::exp(-1 / H[7]) : 0;
  if (!d.zCylinderStat && d.TankHeater == id_BoilerFeedz && HasCylinder(Run))
    H[8] *= 0.9;
  // The curve and the straight line nearly meet at 20, with 0.476 and 0.477, so the change of
  // formula causes no real jump. A ratio of 5 gives 0.80.
  H[9] = H[3] >= 20 ? 0.693 - 0.0108 * H[3] : 0.97 - 0.0367 * H[3] + 0.0006 * H[3] * H[3];
  H[10] = d.SolarTankVolume;
  H[11] = d.TankVolumeRealToUseInCalculation;
  // In a shared cylinder 30 % of the volume above the solar part counts as well: 60 solar litres
  // of 200 give 60 + 0.3 x 140 = 102.
  H[12] = d.SeparateSolarCylinder ? H[10] : H[10] + 0.3 * (H[11] - H[10]);
  H[13] = d.Box[43];
  H[14] = Over(H[12], H[13]);
  // A volume equal to the daily use or larger gives the full factor 1, and half of it gives 0.861.
  // The test keeps the logarithm away from 0.
  H[15] = H[14] > 0 ? std::min(1.0, 1 + 0.2 * std::log(H[14])) : 0;
  // The sign makes the yearly saving negative, so that Totals can add (63) to the demand like the
  // other terms.
  H[16] = -H[6] * H[8] * H[9] * H[15];
  for (int m = 1; m <= 12; ++m) {
    const double share = Run.Version == 992
                             ? MonthlyRadiationShare(pitch, m, H[4], D.ATable171PostcodeRegion2012,
                                                     Run.Kind, direction)
                             : MonthlyRadiationFactor2009(pitch, m);
    D.Box63[m] = H[16] * share * DaysInMonth(m) / 365;
  }
}

void WaterHeating(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  const double c = Run.Version == 990 ? 4.19 : 4.18;
  const bool pointOfUse = Run.V9x.HotWaterSource == id_HotWaterInstantAtPointOfUse;
  for (int m = 1; m <= 12; ++m) {
    D.Box44[m] = Run.Data.Box[43] * HotWaterUseFactor(m);
    // Litres x kJ per litre and degree x degrees / 3600 gives kWh. With Box[43] at 100, January is
    // 4.18 x 110 x 31 x 41.2 / 3600 = 163.1.
    D.Box45[m] = c * D.Box44[m] * DaysInMonth(m) * HotWaterTemperatureRise(m) / 3600;
    D.Box46[m] = pointOfUse ? 0 : 0.15 * D.Box45[m];
  }
  // The storage step comes before the primary loss because it may set the cylinder volume to 0,
  // and the combi loss needs (44) and (45) from the loop above.
  StorageLoss(Run);
  PrimaryLoss(Run);
  CombiLoss(Run);
  for (int m = 1; m <= 12; ++m)
    D.BoxG10[m] = -WWHRSaving(Run, m);
  SolarWaterHeating(Run);
  // Without a flue-gas system its boxes are emptied, since Totals adds Box63FGHRS unconditionally
  // and would otherwise pick up an earlier result.
  if (D.getAB(AB_FGHRSFitted)) {
    CalcFGHRSPhotovoltaicModule(Run);
  } else {
    D.GBoxes = {};
    D.Box63FGHRS = {};
  }
  Totals(Run);
}

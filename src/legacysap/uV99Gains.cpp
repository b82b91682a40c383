/*
 * Works out a dwelling's lighting and appliance energy and its internal, solar and total heat
 * gains month by month, with a second set of gains for the cooling months June to August.
 * InternalAndSolarGains drives the work: it forms yearly energies from floor area and occupancy,
 * spreads them over the months, adds the pump, fan and solar gains and writes the results to the
 * dwelling and its data. The run's kind, version and country decide whether gains are reduced,
 * which lighting fraction counts and whether a second main system's pumps add heat. The occupancy
 * and Box65 are read here and not formed, so they must be filled before.
 */
#include "uV99Gains.h"

#include "OlderCalcHelpers.h"
#include "OlderGlassElements.h"
#include "common.h"
#include "uAppendixU2012.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Temperature.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double ReducedLightingGains = 0.4;
constexpr double ReducedApplianceGains = 0.67;

bool IsCoolingMonth(int Month) {
  return Month >= 6 && Month <= 8;
}

bool IsFabricCompanion(V98SAPTypes Kind) {
  return Kind == zFabricEnergyEfficiency_V98SAPTypes || Kind == zTER_FEE_V98_SAPTypes;
}

bool IsWindowOrRooflight(WindowRooflightDoorElements Kind) {
  return Kind == id_Window || Kind == id_RLightDblUnder70 || Kind == id_RLightDblOver70;
}

// Calls f for each glazed opening in collection order, element by element. Elements without a
// glass collection, and objects that AsGlassElementV98 gives no pointer for, are passed over, so f
// gets valid references.
template <class F> void ForEachOpening(const TSAP_V99_Dwelling &D, F &&f) {
  const TElementCollection *elements = D.GetElementCollection();
  if (!elements)
    return;
  for (int i = 0; i < elements->Count(); ++i) {
    const TElement *e = elements->Objects(i);
    if (!e || !e->GlassCollection)
      continue;
    for (int j = 0; j < e->GlassCollection->Count(); ++j)
      if (const auto *g = AsGlassElementV98(e->GlassCollection->Objects(j)))
        f(*e, *g);
  }
}

// The second main system's pump gains are added for these kinds (the own gains being 0).
bool AddsSecondWaterPumpGains(const TV99CalcRun &Run) {
  const int k = Run.Kind;
  const bool notFabricOrSecond = k != 3 && k != 4 && k != 6;
  // In Scotland kind 1 is left out only from version 992 on. Elsewhere it is left out at each
  // version, and from 992 a second system that runs on the first one's pump adds nothing either.
  if (Run.D.Country == id_Scotland)
    return notFabricOrSecond && (Run.Version < 992 || k != 1);
  return notFabricOrSecond && k != 1 &&
         (Run.Version < 992 || !Run.D.getAB(AB_SecondMainUsesFirstPump));
}
bool AddsSecondOilPumpGains(const TV99CalcRun &Run) {
  const int k = Run.Kind;
  const bool notFabricOrSecond = k != 3 && k != 4 && k != 6;
  // Unlike the water pump, a shared pump plays no part here: only a Scottish run before 992 lets
  // kind 1 count.
  if (Run.D.Country == id_Scotland && Run.Version < 992)
    return notFabricOrSecond;
  return notFabricOrSecond && k != 1;
}

double PumpAndFanGains(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  const TSAP_Data &d = Run.Data;
  const TPumpAndFanGainsV99 g = CalcPumpAndFanGainsV99(
      d.PrimeNumberOfPumps, Run.V9x.PrimeHeatingGroup, d.VentType, d.PumpInHeatedSpace,
      d.OilPumpInHeatedSpace, Run.V9x.PrimeFuelName(), d.DwellingVolume, d.SpecificFanPower,
      d.DefaultInUseFactor, Run.Version, D.getAB(AB_CentralHeatingPump2013));
  // Stored before the fabric return below, because a dwelling that has this one as its second main
  // system reads these two fields rather than working them out. The second system's own gains must
  // therefore be formed first.
  D.GlobalWaterPumpGains = g.Pumps;
  D.GlobalOilPumpGains = g.OilPump;
  if (IsFabricCompanion(Run.Kind))
    return 0;
  // Local copies: a gain borrowed from the second system enters the sum but leaves the dwelling's
  // own fields as they were. It is taken only where the own gain is 0, so two pumps of one sort
  // are not added up.
  double pumps = D.GlobalWaterPumpGains, oil = D.GlobalOilPumpGains;
  if (const TSAP_V99_Dwelling *second = SecondMainObject(Run)) {
    if (pumps == 0 && AddsSecondWaterPumpGains(Run))
      pumps = second->GlobalWaterPumpGains;
    if (oil == 0 && AddsSecondOilPumpGains(Run))
      oil = second->GlobalOilPumpGains;
  }
  return g.Fans + pumps + oil;
}

} // namespace

bool UsesReducedGains(const TV99CalcRun &Run) {
  switch (Run.Kind) {
  case ActualDER_V98SAPTypes:
  case TargetTER_V98_SAPTypes:
  case zFabricEnergyEfficiency_V98SAPTypes:
  case StandardCase_V98SAPTypes:
  case zTER_FEE_V98_SAPTypes:
    return !Run.Args.ForNIBenchmark;
  default:
    return false;
  }
}

double LowEnergyLightingFractionV99(const TV99CalcRun &Run) {
  const int k = Run.Kind;
  // For these kinds at 992 the fraction comes from the outlet counts: 6 low-energy outlets of 8
  // give 0.75, and so a C1 of 1 - 0.5 * 0.75 = 0.625.
  if (Run.Version == 992 && (k == 0 || k == 2 || k == 7 || k == 8 || k == 9 || k == 10))
    return Over(Run.D.getAI(AI_LowEnergyFixedLightingOutlets),
                Run.D.getAI(AI_FixedLightingOutlets));
  return Run.Data.LowEnergyLightingFraction;
}

double LightGlazingRatio(const TV99CalcRun &Run) {
  const bool actual = Run.Kind == ActualDER_V98SAPTypes;
  const TOpeningOwner owner = Run.D.OpeningOwner(Run.ForRHI);
  double sum = 0;
  ForEachOpening(Run.D, [&](const TElement &e, const TGlassElementV98 &g) {
    if (!IsWindowOrRooflight(g.WindowRooflightDoorElement))
      return;
    sum += 0.9 * g.getGlassArea() *
           g.getFrameFactor(id_LightTransmittanceType, e.CurtainWall, Run.Kind, actual) *
           g.getTransmittanceFactors(id_LightTransmittanceType) *
           g.getGlassSolarAccessFactorV98(id_LightAccessFactorTypes, true, actual, Run.Kind, owner);
  });
  return Over(sum, Run.Data.TotalFloorArea());
}

double DaylightFactorC2(double Gl) {
  // The parabola has its lowest point near 0.0952, where it gives about 0.96, so the change to the
  // constant makes no real step. Without the limit C2 would rise again for larger ratios. A Gl of
  // 0.05 gives 0.1305 - 0.497 + 1.433 = 1.0665.
  return Gl <= 0.095 ? 52.2 * Gl * Gl - 9.94 * Gl + 1.433 : 0.96;
}

namespace {

// The monthly swing of the lighting (1 + 0.5 cos) and appliance (1 + 0.157 cos) energy, the
// same for every dwelling: taken once.
struct TMonthlySwing {
  double Lighting[13], Appliances[13];
};
const TMonthlySwing &MonthlySwing() {
  // Months index the arrays directly, so entry 0 stays 0. Lighting is highest in January, about
  // 1.457, and lowest in June, about 0.503.
  static const TMonthlySwing swing = [] {
    const double twoPi = 2 * std::numbers::pi;
    TMonthlySwing v{};
    for (int m = 1; m <= 12; ++m) {
      v.Lighting[m] = 1 + 0.5 * std::cos(twoPi * (m - 0.2) / 12);
      v.Appliances[m] = 1 + 0.157 * std::cos(twoPi * (m - 1.78) / 12);
    }
    return v;
  }();
  return swing;
}

} // namespace

void InternalAndSolarGains(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  const double tfa = d.TotalFloorArea();
  const double N = D.AssumedOccupancy;
  const bool reduced = UsesReducedGains(Run);
  const TMonthlySwing &swing = MonthlySwing();

  // lighting and appliances scale alike
  const double scale = std::pow(tfa * N, 0.4714);
  D.Eb = 59.73 * scale;
  d.C1 = 1 - 0.5 * LowEnergyLightingFractionV99(Run);
  d.Gl = LightGlazingRatio(Run);
  d.C2 = DaylightFactorC2(d.Gl);
  D.El_initial = D.Eb * d.C1 * d.C2;
  // appliances
  D.Ea_initial = 207.8 * scale;
  // Cleared here because the loop adds to them; a second run on the same dwelling would otherwise
  // double them.
  D.El_total = D.Ea_total = 0;
  for (int m = 1; m <= 12; ++m) {
    const double days = DaysInMonth(m);
    // The weighted monthly shares need not add up to exactly El_initial, which is why the yearly
    // total is summed from the months.
    D.Elm[m] = D.El_initial * swing.Lighting[m] * days / 365;
    D.Eam[m] = D.Ea_initial * swing.Appliances[m] * days / 365;
    D.El_total += D.Elm[m];
    D.Ea_total += D.Eam[m];
    // Monthly energy becomes a mean power: 31 kWh of appliances in January is 31 * 1000 / 744 =
    // 41.7 W. The Cool arrays hold the full gains of all twelve months and the reduced ones are
    // taken from them, so they must be set first.
    D.GlmCool[m] = D.Elm[m] * 0.85 * 1000 / (24 * days);
    D.GamCool[m] = D.Eam[m] * 1000 / (24 * days);
    D.Glm[m] = reduced ? ReducedLightingGains * D.GlmCool[m] : D.GlmCool[m];
    D.Gam[m] = reduced ? ReducedApplianceGains * D.GamCool[m] : D.GamCool[m];
  }
  d.El = D.El_total;
  D.EquL16 = Over(119 + 24 * N, tfa);

  const double pumpsAndFans = PumpAndFanGains(Run);
  const bool actual = Run.Kind == ActualDER_V98SAPTypes;
  const TOpeningOwner owner = D.OpeningOwner(Run.ForRHI);
  // (83) summed opening by opening, in the openings' order as the monthly sums need: an
  // opening's access factors hold for every month, and one flux serves both gains of a
  // cooling month.
  std::array<double, 13> solar{}, solarCool{};
  ForEachOpening(D, [&](const TElement &e, const TGlassElementV98 &g) {
    const double heating =
        g.getGlassSolarAccessFactorV98(id_SolarAccessFactorTypes, true, actual, Run.Kind, owner);
    const double summer = g.getGlassSolarAccessFactorV98(id_SolarAccessFactorForSummerType, true,
                                                         actual, Run.Kind, owner);
    const double nine = g.getZeroPointNineValue();
    Double12Array gains;
    g.GetGainsV99Months(e.CurtainWall, Run.Kind, D.LocationInCountry, id_HeatingFluxSeason,
                        owner.BuildingFaces, Run.Version, D.ATable171PostcodeRegion2012, owner,
                        gains);
    // Both sums start from the same monthly gain and differ in the access factor, so solarCool
    // stays 0 outside June to August.
    for (int m = 1; m <= 12; ++m) {
      const double month = gains[m];
      solar[std::size_t(m)] += month * heating * nine;
      if (IsCoolingMonth(m))
        solarCool[std::size_t(m)] += month * summer * nine;
    }
  });
  for (int m = 1; m <= 12; ++m) {
    const double days = DaysInMonth(m);
    // With an occupancy of 2.5 the reduced figures are 125 here and 35.5 in Box69, against 150 and
    // 52.5 in full. The loss in Box71 is -100 either way.
    D.Box66[m] = (reduced ? 50 : 60) * N;
    D.Box67[m] = D.Glm[m];
    D.Box68[m] = D.Gam[m];
    D.Box69[m] = reduced ? 23 + 5 * N : 35 + 7 * N;
    D.Box70[m] = pumpsAndFans;
    D.Box71[m] = -40 * N;
    D.Box72[m] = D.Box65[m] * 1000 / (24 * days);
    D.Box73[m] =
        D.Box66[m] + D.Box67[m] + D.Box68[m] + D.Box69[m] + D.Box70[m] + D.Box71[m] + D.Box72[m];

    // the cooling months take the typical gains whatever the rule, without pumps and fans
    const bool cool = IsCoolingMonth(m);
    D.Box66Cool[m] = cool ? 60 * N : 0;
    D.Box67Cool[m] = cool ? D.GlmCool[m] : 0;
    D.Box68Cool[m] = cool ? D.GamCool[m] : 0;
    D.Box69Cool[m] = cool ? 35 + 7 * N : 0;
    D.Box70Cool[m] = 0;
    D.Box71Cool[m] = cool ? -40 * N : 0;
    // Takes the same water heating gain as the heating side, so Box72 of this month must be set
    // before.
    D.Box72Cool[m] = cool ? D.Box72[m] : 0;
    D.Box73Cool[m] = D.Box66Cool[m] + D.Box67Cool[m] + D.Box68Cool[m] + D.Box69Cool[m] +
                     D.Box70Cool[m] + D.Box71Cool[m] + D.Box72Cool[m];

    D.Box83[m] = solar[std::size_t(m)];
    D.Box83Cool[m] = solarCool[std::size_t(m)];
    D.Box84[m] = D.Box73[m] + D.Box83[m];
    D.Box84Cool[m] = cool ? D.Box73Cool[m] + D.Box83Cool[m] : 0;
  }
}

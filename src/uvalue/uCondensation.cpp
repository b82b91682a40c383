#include "uCondensation.h"

#include "common.h"
#include "uConstruction.h"
#include "uInlineOver.h"
#include "uPromptService.h"
#include "uResistances.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A value for each layer of a construction, or each layer of the walk: a construction seldom
// has more than sixteen, so a calculation's arrays stay off the heap.
template <class T> using TLayerArray = QVarLengthArray<T, 16>;

// Layer indexes of the walk from the outdoor side to the inside surface. Floors are listed
// from the inside down, so they are walked from the last layer back to the outside surface.
TLayerArray<int> WalkOrder(const TConstruction &Con) {
  TLayerArray<int> walk;
  const int count = Con.LayerCount();
  walk.reserve(count);
  if (ElementIsFloor(Con.ConstructionElement)) {
    for (int i = count - 1; i >= 0; --i) {
      walk.push_back(i);
      if (Con.Layer(i)->LayerType == id_ExtAirSurface)
        break;
    }
  } else {
    for (int i = 0; i < count; ++i) {
      walk.push_back(i);
      if (Con.Layer(i)->LayerType == id_IntAirSurface)
        break;
    }
  }
  return walk;
}

// The indexes of the inner layers (1..count-2) from the outdoor side inwards.
TLayerArray<int> InnerLayersOutsideIn(const TConstruction &Con) {
  TLayerArray<int> inner;
  const int count = Con.LayerCount();
  for (int i = 1; i <= count - 2; ++i)
    inner.push_back(i);
  if (ElementIsFloor(Con.ConstructionElement))
    std::reverse(inner.begin(), inner.end());
  return inner;
}

struct TSeasonFields {
  double TLayer::*TempAbove;
  double TLayer::*TempBelow;
  double TLayer::*DewAbove;
  double TLayer::*DewBelow;
  double TLayer::*VPAbove;
  double TLayer::*VPBelow;
  double TLayer::*SVPAbove;
  double TLayer::*SVPBelow;
};

constexpr TSeasonFields WinterFields{&TLayer::InterfaceTempAbove,
                                     &TLayer::InterfaceTempBelow,
                                     &TLayer::DewTempAbove,
                                     &TLayer::DewTempBelow,
                                     &TLayer::VPAbove,
                                     &TLayer::VPBelow,
                                     &TLayer::SVPAbove,
                                     &TLayer::SVPBelow};
constexpr TSeasonFields SummerFields{&TLayer::SumInterfaceTempAbove,
                                     &TLayer::SumInterfaceTempBelow,
                                     &TLayer::SumDewTempAbove,
                                     &TLayer::SumDewTempBelow,
                                     &TLayer::SumVPAbove,
                                     &TLayer::SumVPBelow,
                                     &TLayer::SumSVPAbove,
                                     &TLayer::SumSVPBelow};

// Slope factors of a walk from the outdoor side: the slope holds until a loft space, which is
// itself flat, as is all beyond it.
struct TSlopeFactors {
  explicit TSlopeFactors(const TConstruction &Con)
      : Sloped(PitchFactor(id_Normal, &Con, StartingPitchAngle(Con))),
        Flat(PitchFactor(id_Normal, &Con, 0)) {}
  double Sloped, Flat;
};

// R_tot: the rounded resistances from index 0 to the first inside surface.
double TotalResistance(const TConstruction &Con, int direction, const TSlopeFactors &pf,
                       const TLayerCalcSettings &settings) {
  double Rtot = 0;
  bool flat = false;
  for (int i = 0; i < Con.LayerCount(); ++i) {
    const TLayer *l = Con.Layer(i);
    if (l->LayerType == id_LoftSpace)
      flat = true;
    Rtot += l->GetRoundedThermalResistance(direction, settings) * (flat ? pf.Flat : pf.Sloped);
    if (l->LayerType == id_IntAirSurface)
      break;
  }
  return Rtot;
}

// What a Glaser pass in one heat-flow direction takes from a layer of the walk.
struct TWalkStep {
  TLayer *Layer;
  double Z;         // vapour resistance of the layer
  double ZAfter;    // of the walk after it
  double BOverRtot; // resistance up to its inner side over R_tot
  double ZOverZtot; // its vapour resistance over Z_tot
};

// The walk of a construction and what the condensation passes take from its layers. None of
// it depends on the climate, so it is worked out once for every month and both seasons, with
// the sums in the order of the walk, as a pass working them out as it went would have them.
class TCondensationWalk {
public:
  TCondensationWalk(const TConstruction &Con, const TLayerCalcSettings &settings)
      : FCon(Con), FSettings(settings), FIndexes(WalkOrder(Con)),
        FInnerIndexes(InnerLayersOutsideIn(Con)) {
    for (int i : FInnerIndexes) {
      FInner.push_back(Con.Layer(i));
      FZtot += FInner.back()->getVpResTWith(settings);
    }
  }

  const TConstruction &Construction() const { return FCon; }
  const TLayerCalcSettings &Settings() const { return FSettings; }
  bool Empty() const { return FIndexes.empty(); }
  bool TakesInEveryLayer() const { return int(FIndexes.size()) == FCon.LayerCount(); }
  // Layer indexes in the order of the walk.
  const TLayerArray<int> &Indexes() const { return FIndexes; }
  // The inner layers from the outdoor side inwards, and their indexes.
  const TLayerArray<TLayer *> &Inner() const { return FInner; }
  const TLayerArray<int> &InnerIndexes() const { return FInnerIndexes; }
  // Z_tot: the vapour resistances of the inner layers.
  double Ztot() const { return FZtot; }

  // The walk's steps in one direction (AustralianHeatflowInOutTypes).
  const TLayerArray<TWalkStep> &Steps(int direction) {
    TLayerArray<TWalkStep> &steps = FSteps[size_t(direction)];
    if (!steps.empty() || FIndexes.empty())
      return steps;
    const TSlopeFactors pf(FCon);
    const double Rtot = TotalResistance(FCon, direction, pf, FSettings);
    const size_t n = FIndexes.size();
    steps.resize(n);
    bool flat = false;
    double B = 0;
    for (size_t k = 0; k < n; ++k) {
      TLayer *l = FCon.Layer(FIndexes[k]);
      if (l->LayerType == id_LoftSpace)
        flat = true;
      B += l->GetUNRoundedThermalResistance(direction, FSettings) * (flat ? pf.Flat : pf.Sloped);
      TWalkStep &step = steps[k];
      step.Layer = l;
      step.Z = l->getVpResTWith(FSettings);
      step.BOverRtot = InlineOver(B, Rtot);
      step.ZOverZtot = InlineOver(step.Z, FZtot);
    }
    for (size_t k = 0; k < n; ++k) {
      double Z = 0;
      for (size_t r = k + 1; r < n; ++r)
        Z += steps[r].Z;
      steps[k].ZAfter = Z;
    }
    return steps;
  }

private:
  const TConstruction &FCon;
  const TLayerCalcSettings FSettings;
  const TLayerArray<int> FIndexes;
  const TLayerArray<int> FInnerIndexes;
  TLayerArray<TLayer *> FInner;
  double FZtot = 0;
  std::array<TLayerArray<TWalkStep>, 3> FSteps; // by direction
};

// One Glaser pass over the walk for one season. A layer's "above" values are those below the
// layer before it.
void SeasonPass(const TLayerArray<TWalkStep> &steps, double Te, double Ti, double pe, double pi,
                const TSeasonFields &f) {
  const double dT = Ti - Te;
  double dp = pi - pe;
  bool planePassed = false;
  double Z = 0; // beyond the last condensation plane
  double tempAbove = Te, VPAbove = pe;
  double SVPAbove = SaturationVapourPressure(Te), dewAbove = DewPointFromVapourPressure(pe);
  const size_t n = steps.size();
  for (size_t k = 0; k < n; ++k) {
    const TWalkStep &step = steps[k];
    double tempBelow = Te + step.BOverRtot * dT;
    // A layer without resistance (or vapour resistance) leaves the value as it was above.
    const double SVPBelow = tempBelow == tempAbove ? SVPAbove : SaturationVapourPressure(tempBelow);
    double VPBelow = VPAbove + (planePassed ? InlineOver(step.Z, Z) : step.ZOverZtot) * dp;
    const bool last = k == n - 1;
    if (VPBelow >= SVPBelow) {
      // Condensation plane: the vapour flow restarts from saturation here.
      VPBelow = SVPBelow;
      dp = pi - SVPBelow;
      if (!last) {
        Z = step.ZAfter;
        planePassed = true;
      }
    }
    if (last) {
      tempBelow = Ti;
      VPBelow = pi;
    }
    const double dewBelow = VPBelow == VPAbove ? dewAbove : DewPointFromVapourPressure(VPBelow);
    TLayer *l = step.Layer;
    l->*f.TempAbove = tempAbove;
    l->*f.VPAbove = VPAbove;
    l->*f.SVPAbove = SVPAbove;
    l->*f.DewAbove = dewAbove;
    l->*f.TempBelow = tempBelow;
    l->*f.VPBelow = VPBelow;
    l->*f.SVPBelow = SVPBelow;
    l->*f.DewBelow = dewBelow;
    tempAbove = tempBelow;
    VPAbove = VPBelow;
    SVPAbove = SVPBelow;
    dewAbove = dewBelow;
  }
}

// Interface values of both seasons and the build-up of the construction's two-season
// conditions; with a month (1..12), that month's WaterBuildup too.
void TwoSeasonCondensation(TConstruction &Con, TCondensationWalk &walk, int Month, int Direction) {
  // The heat-flow direction follows the winter temperatures unless the UK one is asked for.
  int direction = id_ReturnUK;
  if (Direction != id_ReturnUK)
    direction = Con.InternalWntTemp > Con.ExternalWntTemp ? id_Outwardz : id_Inwardz;
  if (walk.Empty())
    return;
  const TLayerCalcSettings &settings = walk.Settings();
  const TLayerArray<TLayer *> &inner = walk.Inner();
  // One Glaser pass for winter, one for summer.
  const TLayerArray<TWalkStep> &steps = walk.Steps(direction);
  SeasonPass(steps, Con.ExternalWntTemp, Con.InternalWntTemp, Con.ExternalWntPress,
             Con.InternalWntPress, WinterFields);
  SeasonPass(steps, Con.ExternalSumTemp, Con.InternalSumTemp, Con.ExternalSumPress,
             Con.InternalSumPress, SummerFields);

  // Build-up over the period [g/m2], pressures in kPa.
  const double L = Con.BuildUpPeriod * 24 * 60 * 60 / 1000;
  TLayerArray<TLayer *> planes;
  TLayerArray<double> segments{0}; // Z1 .. Z(n+1)
  for (TLayer *l : inner) {
    l->SetWinterBuildupAbove(0);
    l->SetWinterBuildupBelow(0);
    l->SetSummerBuildupAbove(0);
    l->SetSummerBuildupBelow(0);
    segments.back() += l->getVpResTWith(settings);
    if (l->VPBelow == l->SVPBelow) {
      planes.push_back(l);
      segments.push_back(0);
    }
  }
  const int n = int(planes.size());
  for (int j = 1; j <= n; ++j) {
    const auto flow = [&](double pe, double pi, double TLayer::*svp) {
      const double pPrev = j == 1 ? pe : planes[j - 2]->*svp * 0.1;
      const double pNext = j == n ? pi : planes[j]->*svp * 0.1;
      const double pj = planes[j - 1]->*svp * 0.1;
      return (InlineOver(pNext - pj, segments[j]) - InlineOver(pj - pPrev, segments[j - 1])) * L;
    };
    planes[j - 1]->SetWinterBuildupBelow(
        flow(Con.ExternalWntPress * 0.1, Con.InternalWntPress * 0.1, &TLayer::SVPBelow));
    planes[j - 1]->SetSummerBuildupBelow(
        flow(Con.ExternalSumPress * 0.1, Con.InternalSumPress * 0.1, &TLayer::SumSVPBelow));
  }

  // Monthly build-up, or the evaporation potential where nothing condenses.
  if (Month < 1 || Month > 12)
    return;
  const double pe = Con.ExternalWntPress * 0.1, pi = Con.InternalWntPress * 0.1;
  double Zout = 0;
  for (int j = 0; j < int(inner.size()); ++j) {
    TLayer *l = inner[j];
    Zout += l->getVpResTWith(settings);
    double value = l->GetWinterBuildupBelow();
    if (value == 0) {
      double Zin = 0;
      for (int r = j + 1; r < int(inner.size()); ++r)
        Zin += inner[r]->getVpResTWith(settings);
      const double ps = l->SVPBelow * 0.1;
      const double E = (Over(pi - ps, Zin) - Over(ps - pe, Zout)) * L;
      value = E <= 0 ? E : 0;
    }
    l->WaterBuildup[Month - 1] = value;
  }
}

} // namespace

void CalculateTwoSeasonCondensation(TConstruction &Con, int Month, int Direction) {
  TCondensationWalk walk(Con, TLayerCalcSettings::Current());
  TwoSeasonCondensation(Con, walk, Month, Direction);
}

namespace {

// The twelve monthly runs of the two-season pass give a layer nothing but its WaterBuildup of
// the month: the two-season run after them writes every interface value and build-up again.
// So a month here works out only the winter values that WaterBuildup depends on, and writes
// nothing else. The evaporation potential of a month counts only for a layer that condenses in
// some month (the accumulation clears the year of any other), so it is worked out at the end of
// the year for those layers alone.
class TMonthlyCondensation {
public:
  // Only when the walk takes in every layer is every value of a month written again later.
  static bool Applies(const TCondensationWalk &walk) {
    return !walk.Empty() && walk.TakesInEveryLayer();
  }

  explicit TMonthlyCondensation(TCondensationWalk &walk) : FWalk(walk) {
    const TLayerArray<int> &indexes = walk.Indexes();
    const qsizetype count = walk.Inner().size();
    FInner.resize(count);
    double Zout = 0;
    for (qsizetype j = 0; j < count; ++j) {
      TInner &row = FInner[j];
      row.Layer = walk.Inner()[j];
      row.Step =
          int(std::find(indexes.begin(), indexes.end(), walk.InnerIndexes()[j]) - indexes.begin());
      row.Z = row.Layer->getVpResTWith(walk.Settings());
      Zout += row.Z;
      row.Zout = Zout;
    }
    for (qsizetype j = 0; j < count; ++j) {
      double Zin = 0;
      for (qsizetype r = j + 1; r < count; ++r)
        Zin += FInner[r].Z;
      FInner[j].ZinAfter = Zin;
    }
    FPass.resize(indexes.size());
    FPlanes.resize(count);
    FSegments.resize(count + 1);
  }

  // Month m (1..12) of the construction's climate: the build-up at its condensation planes.
  void Month(int m, int Direction) {
    const TConstruction &Con = FWalk.Construction();
    const double Te = Con.ExtConditions[size_t(m - 1)];
    const double RHe = Con.ExtConditions[size_t(12 + m - 1)];
    const double Ti = Con.IntConditions[size_t(m - 1)];
    const double RHi = Con.IntConditions[size_t(12 + m - 1)];
    const double SVPe = SaturationVapourPressure(Te);
    const double pe = SVPe * RHe / 100;
    // The room is mostly at one temperature all year.
    if (!FHasInside || Ti != FInsideTemperature) {
      FInsideTemperature = Ti;
      FInsideSVP = SaturationVapourPressure(Ti);
      FHasInside = true;
    }
    const double pi = FInsideSVP * RHi / 100;
    int direction = id_ReturnUK;
    if (Direction != id_ReturnUK)
      direction = Ti > Te ? id_Outwardz : id_Inwardz;
    const TLayerArray<TWalkStep> &steps = FWalk.Steps(direction);

    // Winter pass. The last layer's saturation pressure decides nothing that is kept. Where the
    // vapour pressure is surely below the saturation pressure there is no plane, and the
    // saturation pressure is worked out only if the evaporation asks for it.
    // The arrays are taken through plain pointers: their sizes are fixed for the walk.
    const size_t n = steps.size();
    const TWalkStep *step = steps.data();
    TPassValues *pass = FPass.data();
    const double dT = Ti - Te;
    double dp = pi - pe;
    bool planePassed = false; // Z is no longer Z_tot
    double Z = FWalk.Ztot();
    double VPAbove = pe;
    double tempAbove = Te, SVPAbove = SVPe;
    bool SVPAboveKnown = true;
    for (size_t k = 0; k < n; ++k) {
      TPassValues &out = pass[k];
      double VPBelow = VPAbove + (planePassed ? InlineOver(step[k].Z, Z) : step[k].ZOverZtot) * dp;
      if (k + 1 < n) {
        const double tempBelow = Te + step[k].BOverRtot * dT;
        out.TempBelow = tempBelow;
        if (tempBelow == tempAbove && SVPAboveKnown) {
          out.SVPBelow = SVPAbove;
          out.SVPKnown = true;
        } else {
          const double x = SaturationExponent(tempBelow);
          out.SVPKnown = !SurelyBelowSaturation(VPBelow, x);
          if (out.SVPKnown)
            out.SVPBelow = SaturationVapourPressureOfExponent(x);
        }
        tempAbove = tempBelow;
        SVPAbove = out.SVPBelow;
        SVPAboveKnown = out.SVPKnown;
        if (out.SVPKnown && VPBelow >= out.SVPBelow) {
          VPBelow = out.SVPBelow;
          dp = pi - out.SVPBelow;
          Z = step[k].ZAfter;
          planePassed = true;
        }
      } else {
        VPBelow = pi;
      }
      out.VPBelow = VPBelow;
      VPAbove = VPBelow;
    }

    // Build-up at the condensation planes [g/m2], pressures in kPa.
    const size_t month = size_t(m - 1);
    const double period = DaysInMonth[month];
    const double L = period * 24 * 60 * 60 / 1000;
    TInner *rows = FInner.data();
    const qsizetype count = FInner.size();
    int *planeRows = FPlanes.data();
    double *segments = FSegments.data(); // Z1 .. Z(planes + 1)
    int planes = 0;
    segments[0] = 0;
    for (qsizetype j = 0; j < count; ++j) {
      TInner &row = rows[j];
      const TPassValues &at = pass[row.Step];
      row.Buildup[month] = 0;
      row.TempBelow[month] = at.TempBelow;
      row.SVPKnown[month] = at.SVPKnown;
      if (at.SVPKnown)
        row.SVPkPa[month] = at.SVPBelow * 0.1;
      segments[planes] += row.Z;
      if (at.SVPKnown && at.VPBelow == at.SVPBelow) {
        planeRows[planes++] = int(j);
        segments[planes] = 0;
      }
    }
    const double peKPa = pe * 0.1, piKPa = pi * 0.1;
    auto svpKPa = [&](int plane) { return rows[planeRows[plane]].SVPkPa[month]; };
    for (int j = 1; j <= planes; ++j) {
      const double pPrev = j == 1 ? peKPa : svpKPa(j - 2);
      const double pNext = j == planes ? piKPa : svpKPa(j);
      const double pj = svpKPa(j - 1);
      TInner &row = rows[planeRows[j - 1]];
      row.Buildup[month] =
          (InlineOver(pNext - pj, segments[j]) - InlineOver(pj - pPrev, segments[j - 1])) * L;
      if (row.Buildup[month] > 0)
        row.Condenses = true;
    }
    FMonths[month] = {peKPa, piKPa, L};
  }

  // After the twelve months: every inner layer's WaterBuildup, the month's build-up or, where
  // nothing condenses, its evaporation potential; nothing for a layer that never condenses.
  void WriteWaterBuildup() {
    for (const TInner &row : FInner) {
      std::array<double, 12> &water = row.Layer->WaterBuildup;
      if (!row.Condenses) {
        water.fill(0);
        continue;
      }
      for (size_t month = 0; month < 12; ++month) {
        double value = row.Buildup[month];
        if (value == 0) {
          const TMonthPressures &p = FMonths[month];
          const double ps = row.SVPKnown[month]
                                ? row.SVPkPa[month]
                                : SaturationVapourPressure(row.TempBelow[month]) * 0.1;
          const double E =
              (InlineOver(p.piKPa - ps, row.ZinAfter) - InlineOver(ps - p.peKPa, row.Zout)) * p.L;
          value = E <= 0 ? E : 0;
        }
        water[month] = value;
      }
    }
  }

private:
  struct TInner {
    // The monthly values are not cleared first: every month writes its own before they are
    // read (the saturation pressure only where it is known).
    TInner() {}
    TLayer *Layer = nullptr;
    int Step = 0;        // its place in the walk
    double Z = 0;        // its vapour resistance
    double Zout = 0;     // of the inner layers out to it, itself included
    double ZinAfter = 0; // of those inward of it
    // By month: the build-up, the temperature at its inner side and the saturation pressure
    // there [kPa] where the pass worked it out.
    std::array<double, 12> Buildup, TempBelow, SVPkPa;
    std::array<bool, 12> SVPKnown;
    bool Condenses = false; // in some month
  };
  struct TMonthPressures {
    double peKPa = 0, piKPa = 0, L = 0;
  };
  struct TPassValues {
    double TempBelow = 0, SVPBelow = 0, VPBelow = 0;
    bool SVPKnown = false;
  };

  TCondensationWalk &FWalk;
  TLayerArray<TInner> FInner;
  bool FHasInside = false;
  double FInsideTemperature = 0, FInsideSVP = 0; // the last month's
  // One month's values by walk step, and the planes and segments of its build-up.
  TLayerArray<TPassValues> FPass;
  TLayerArray<int> FPlanes; // the rows of a month's planes
  TLayerArray<double> FSegments;
  std::array<TMonthPressures, 12> FMonths;
};

int NextMonth(int m) {
  return m == 12 ? 1 : m + 1;
}
int PreviousMonth(int m) {
  return m == 1 ? 12 : m - 1;
}

// Accumulates one layer's monthly build-up from the start of its condensing run.
void AccumulateLayer(TLayer &l) {
  auto water = [&](int m) -> double & { return l.WaterBuildup[m - 1]; };
  auto cumulative = [&](int m) -> double & { return l.CumlativeBuildup[m - 1]; };
  l.CumlativeBuildup.fill(0);
  l.StartingMonth = 0;
  for (int m = 1; m <= 12; ++m)
    if (water(m) > 0) {
      l.StartingMonth = m;
      break;
    }
  if (l.StartingMonth == 0) {
    l.WaterBuildup.fill(0);
    return;
  }
  int m = l.StartingMonth;
  for (int step = 0; step < 12; ++step) {
    m = PreviousMonth(m);
    if (water(m) <= 0)
      break;
  }
  l.StartingMonth = NextMonth(m);
  double total = 0;
  m = l.StartingMonth;
  for (int k = 0; k < 12; ++k, m = NextMonth(m)) {
    total += water(m);
    if (total < 0)
      total = 0;
    cumulative(m) = total;
  }
  m = l.StartingMonth;
  for (int k = 0; k < 12; ++k, m = NextMonth(m))
    if (cumulative(PreviousMonth(m)) <= 0 && water(m) <= 0)
      water(m) = 0; // nothing left to evaporate
}

void SetConditionPressures(TConstruction &Con) {
  Con.ExternalWntPress = SaturationVapourPressure(Con.ExternalWntTemp) * Con.ExternalWntRH / 100;
  Con.InternalWntPress = SaturationVapourPressure(Con.InternalWntTemp) * Con.InternalWntRH / 100;
  Con.ExternalSumPress = SaturationVapourPressure(Con.ExternalSumTemp) * Con.ExternalSumRH / 100;
  Con.InternalSumPress = SaturationVapourPressure(Con.InternalSumTemp) * Con.InternalSumRH / 100;
}

} // namespace

void CalculateMonthlyCondensation(TConstruction &Con, int Direction) {
  CalculateMonthlyCondensation(Con, Direction, TLayerCalcSettings::Current());
}

void CalculateMonthlyCondensation(TConstruction &Con, int Direction,
                                  const TLayerCalcSettings &settings) {
  // Clear the monthly build-up of the inner layers.
  Con.OverallPeakCumlative = 0;
  Con.AnualTotal = 0;
  Con.AnualTotalInterface = 0;
  for (int i = 1; i <= Con.LayerCount() - 2; ++i)
    Con.Layer(i)->WaterBuildup.fill(0);
  // Each month's conditions in turn; the two-season values are kept to be put back after.
  const double keptTe = Con.ExternalWntTemp, keptRHe = Con.ExternalWntRH;
  const double keptTi = Con.InternalWntTemp, keptRHi = Con.InternalWntRH;
  const double keptPeriod = Con.BuildUpPeriod;
  TCondensationWalk walk(Con, settings);
  if (TMonthlyCondensation::Applies(walk)) {
    TMonthlyCondensation monthly(walk);
    for (int m = 1; m <= 12; ++m)
      monthly.Month(m, Direction);
    monthly.WriteWaterBuildup();
  } else {
    for (int m = 1; m <= 12; ++m) {
      Con.BuildUpPeriod = DaysInMonth[m - 1];
      Con.ExternalWntTemp = Con.ExtConditions[m - 1];
      Con.ExternalWntRH = Con.ExtConditions[12 + m - 1];
      Con.InternalWntTemp = Con.IntConditions[m - 1];
      Con.InternalWntRH = Con.IntConditions[12 + m - 1];
      Con.ExternalWntPress =
          SaturationVapourPressure(Con.ExternalWntTemp) * Con.ExternalWntRH / 100;
      Con.InternalWntPress =
          SaturationVapourPressure(Con.InternalWntTemp) * Con.InternalWntRH / 100;
      TwoSeasonCondensation(Con, walk, m, Direction);
    }
  }
  // Accumulate each layer's build-up and find the peaks; a layer that never condenses is cleared.
  for (int i = 1; i <= Con.LayerCount() - 2; ++i) {
    TLayer &l = *Con.Layer(i);
    AccumulateLayer(l);
    l.PeakBuildup = 0;
    l.PeakMonth = -1;
    l.CumlativePeakBuildup = 0;
    l.CumlativePeakMonth = -1;
    if (l.StartingMonth == 0)
      continue; // never condenses: its year is all 0
    for (int m = 1; m <= 12; ++m) {
      if (l.WaterBuildup[m - 1] > l.PeakBuildup) {
        l.PeakBuildup = l.WaterBuildup[m - 1];
        l.PeakMonth = m;
      }
      if (l.CumlativeBuildup[m - 1] > l.CumlativePeakBuildup) {
        l.CumlativePeakBuildup = l.CumlativeBuildup[m - 1];
        l.CumlativePeakMonth = m;
      }
      if (l.CumlativeBuildup[m - 1] > Con.OverallPeakCumlative) {
        Con.OverallPeakCumlative = l.CumlativeBuildup[m - 1];
        Con.OverallPeakCumlativeLayer = i;
      }
    }
    if (l.PeakMonth == -1) {
      l.WaterBuildup.fill(0);
      l.CumlativeBuildup.fill(0);
    }
    // What the last month of the cycle leaves does not dry out: it is there when the next
    // year's condensation begins.
    if (l.StartingMonth > 0) {
      const double left = l.CumlativeBuildup[size_t(PreviousMonth(l.StartingMonth) - 1)];
      if (left > Con.AnualTotal) {
        Con.AnualTotal = left;
        Con.AnualTotalInterface = i;
      }
    }
  }
  // Put back the kept conditions.
  Con.ExternalWntTemp = keptTe;
  Con.ExternalWntRH = keptRHe;
  Con.InternalWntTemp = keptTi;
  Con.InternalWntRH = keptRHi;
  Con.BuildUpPeriod = keptPeriod;
  Con.ColdestMonth = Con.WarmestMonth = 1;
  // The 2003 method takes the coldest and warmest months as winter and summer.
  if (Con.Use2003CondensationMethod()) {
    for (int m = 2; m <= 12; ++m) {
      if (Con.ExtConditions[m - 1] < Con.ExtConditions[Con.ColdestMonth - 1])
        Con.ColdestMonth = m;
      if (Con.ExtConditions[m - 1] > Con.ExtConditions[Con.WarmestMonth - 1])
        Con.WarmestMonth = m;
    }
    const int c = Con.ColdestMonth - 1, w = Con.WarmestMonth - 1;
    Con.BuildUpPeriod = DaysInMonth[c];
    Con.ExternalWntTemp = Con.ExtConditions[c];
    Con.ExternalWntRH = Con.ExtConditions[12 + c];
    Con.InternalWntTemp = Con.IntConditions[c];
    Con.InternalWntRH = Con.IntConditions[12 + c];
    Con.ExternalSumTemp = Con.ExtConditions[w];
    Con.ExternalSumRH = Con.ExtConditions[12 + w];
    Con.InternalSumTemp = Con.IntConditions[w];
    Con.InternalSumRH = Con.IntConditions[12 + w];
  }
  // The two-season pass on the resulting conditions.
  SetConditionPressures(Con);
  TwoSeasonCondensation(Con, walk, -1, Direction);
}

bool CheckZeroVapourResistance(TConstruction &Con, bool ShowWarnings) {
  return CheckZeroVapourResistance(Con, ShowWarnings, TLayerCalcSettings::Current());
}

bool CheckZeroVapourResistance(TConstruction &Con, bool ShowWarnings,
                               const TLayerCalcSettings &settings) {
  if (!ShowWarnings || QuietMode)
    return false;
  for (int i = 1; i <= Con.LayerCount() - 2; ++i) {
    const TLayer *l = Con.Layer(i);
    const int t = l->LayerType;
    const bool checked = (t >= id_NormalUndefinedLayerType && t <= id_Composite) ||
                         t == id_FixedVPRes || t == id_LayerList;
    const bool zeroedBeyondCavity =
        (l->OutsideVentedCavity || l->OutsideVentedCavity6946_2007) && settings.SetAllToZero;
    if (l->getVpResTWith(settings) <= 0 && checked && !zeroedBeyondCavity) {
      PromptError(QStringLiteral("Layer \"%1\" has zero vapour resistance so condensation "
                                 "predication cannot be performed.")
                      .arg(l->LayerName));
      return true;
    }
  }
  return false;
}

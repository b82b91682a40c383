#include "uCondensation.h"

#include "common.h"
#include "uConstruction.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uResistances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Layer indexes of the walk from the outdoor side to the inside surface. Floors are listed
// from the inside down, so they are walked from the last layer back to the outside surface.
std::vector<int> WalkOrder(const TConstruction &Con) {
  std::vector<int> walk;
  const int count = Con.LayerCount();
  walk.reserve(size_t(count));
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

// The inner layers (indexes 1..count-2) from the outdoor side inwards.
std::vector<TLayer *> InnerLayersOutsideIn(const TConstruction &Con) {
  std::vector<TLayer *> inner;
  const int count = Con.LayerCount();
  inner.reserve(size_t(std::max(count - 2, 0)));
  for (int i = 1; i <= count - 2; ++i)
    inner.push_back(Con.Layer(i));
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
double TotalResistance(const TConstruction &Con, int direction, const TSlopeFactors &pf) {
  double Rtot = 0;
  bool flat = false;
  for (int i = 0; i < Con.LayerCount(); ++i) {
    const TLayer *l = Con.Layer(i);
    if (l->LayerType == id_LoftSpace)
      flat = true;
    Rtot += l->GetRoundedThermalResistance(direction) * (flat ? pf.Flat : pf.Sloped);
    if (l->LayerType == id_IntAirSurface)
      break;
  }
  return Rtot;
}

// One Glaser pass over the walk for one season. A layer's "above" values are those below the
// layer before it, so they are taken from there rather than worked out again.
void SeasonPass(const TConstruction &Con, const std::vector<int> &walk, int direction, double Rtot,
                double Ztot, double Te, double Ti, double pe, double pi, const TSeasonFields &f) {
  const TSlopeFactors pf(Con);
  const double dT = Ti - Te;
  double dp = pi - pe;
  double Z = Ztot;
  double B = 0;
  bool flat = false;
  const int n = int(walk.size());
  for (int k = 0; k < n; ++k) {
    TLayer *l = Con.Layer(walk[k]);
    if (l->LayerType == id_LoftSpace)
      flat = true;
    B += l->GetUNRoundedThermalResistance(direction) * (flat ? pf.Flat : pf.Sloped);
    if (k == 0) {
      l->*f.TempAbove = Te;
      l->*f.VPAbove = pe;
      l->*f.SVPAbove = SaturationVapourPressure(l->*f.TempAbove);
      l->*f.DewAbove = DewPointFromVapourPressure(l->*f.VPAbove);
    } else {
      const TLayer *prev = Con.Layer(walk[k - 1]);
      l->*f.TempAbove = prev->*f.TempBelow;
      l->*f.VPAbove = prev->*f.VPBelow;
      l->*f.SVPAbove = prev->*f.SVPBelow;
      l->*f.DewAbove = prev->*f.DewBelow;
    }
    l->*f.TempBelow = Te + Over(B, Rtot) * dT;
    l->*f.SVPBelow = SaturationVapourPressure(l->*f.TempBelow);
    l->*f.VPBelow = l->*f.VPAbove + Over(l->getVpResT(), Z) * dp;
    const bool last = k == n - 1;
    if (l->*f.VPBelow >= l->*f.SVPBelow) {
      // Condensation plane: the vapour flow restarts from saturation here.
      l->*f.VPBelow = l->*f.SVPBelow;
      dp = pi - l->*f.SVPBelow;
      if (!last) {
        Z = 0;
        for (int r = k + 1; r < n; ++r)
          Z += Con.Layer(walk[r])->getVpResT();
      }
    }
    if (last) {
      l->*f.TempBelow = Ti;
      l->*f.VPBelow = pi;
    }
    l->*f.DewBelow = DewPointFromVapourPressure(l->*f.VPBelow);
  }
}

} // namespace

void CalculateTwoSeasonCondensation(TConstruction &Con, int Month, int Direction) {
  // The heat-flow direction follows the winter temperatures unless the UK one is asked for.
  int direction = id_ReturnUK;
  if (Direction != id_ReturnUK)
    direction = Con.InternalWntTemp > Con.ExternalWntTemp ? id_Outwardz : id_Inwardz;
  const std::vector<int> walk = WalkOrder(Con);
  const std::vector<TLayer *> inner = InnerLayersOutsideIn(Con);
  if (walk.empty())
    return;
  // Total thermal and vapour resistances.
  const double Rtot = TotalResistance(Con, direction, TSlopeFactors(Con));
  double Ztot = 0;
  for (const TLayer *l : inner)
    Ztot += l->getVpResT();
  // One Glaser pass for winter, one for summer.
  SeasonPass(Con, walk, direction, Rtot, Ztot, Con.ExternalWntTemp, Con.InternalWntTemp,
             Con.ExternalWntPress, Con.InternalWntPress, WinterFields);
  SeasonPass(Con, walk, direction, Rtot, Ztot, Con.ExternalSumTemp, Con.InternalSumTemp,
             Con.ExternalSumPress, Con.InternalSumPress, SummerFields);

  // Build-up over the period [g/m2], pressures in kPa.
  const double L = Con.BuildUpPeriod * 24 * 60 * 60 / 1000;
  std::vector<TLayer *> planes;
  std::vector<double> segments{0}; // Z1 .. Z(n+1)
  for (TLayer *l : inner) {
    l->SetWinterBuildupAbove(0);
    l->SetWinterBuildupBelow(0);
    l->SetSummerBuildupAbove(0);
    l->SetSummerBuildupBelow(0);
    segments.back() += l->getVpResT();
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
      return (Over(pNext - pj, segments[j]) - Over(pj - pPrev, segments[j - 1])) * L;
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
    Zout += l->getVpResT();
    double value = l->GetWinterBuildupBelow();
    if (value == 0) {
      double Zin = 0;
      for (int r = j + 1; r < int(inner.size()); ++r)
        Zin += inner[r]->getVpResT();
      const double ps = l->SVPBelow * 0.1;
      const double E = (Over(pi - ps, Zin) - Over(ps - pe, Zout)) * L;
      value = E <= 0 ? E : 0;
    }
    l->WaterBuildup[Month - 1] = value;
  }
}

namespace {

// Over(t, b) for one divisor and many dividends: whether a finite divisor counts as zero is
// decided once (Over(1, b) is 0 exactly when it does), and a quotient that is not a finite
// number goes to Over itself.
class TFixedDivisor {
public:
  TFixedDivisor() = default;
  explicit TFixedDivisor(double b) : FDivisor(b), FZero(std::isfinite(b) && Over(1, b) == 0) {}
  double Quotient(double t) const {
    if (FZero)
      return 0;
    const double q = t / FDivisor;
    return std::isfinite(q) ? q : Over(t, FDivisor);
  }

private:
  double FDivisor = 0;
  bool FZero = true;
};

// The twelve monthly runs of CalculateTwoSeasonCondensation give a layer nothing but its
// WaterBuildup of the month: the two-season run after them writes every interface value and
// build-up again. So a month here works out only the winter values that WaterBuildup depends
// on, and writes nothing else. What does not change from month to month (resistances, vapour
// resistances, their sums and the quotients of the walk) is worked out once, with the same
// sums in the same order as the full run, so that every value comes out the same.
class TMonthlyCondensation {
public:
  // Only when the walk takes in every layer is every value of a month written again later.
  static bool Applies(const TConstruction &Con, const std::vector<int> &walk) {
    return !walk.empty() && int(walk.size()) == Con.LayerCount();
  }

  TMonthlyCondensation(const TConstruction &Con, std::vector<int> walk)
      : FCon(Con), FWalk(std::move(walk)) {
    const std::vector<TLayer *> inner = InnerLayersOutsideIn(Con);
    FInner.reserve(inner.size());
    for (TLayer *l : inner) {
      const int index = Con.ConstructionLayers.IndexOfObject(l);
      FInner.push_back({l, int(std::find(FWalk.begin(), FWalk.end(), index) - FWalk.begin()), 0});
    }
    FPass.resize(FWalk.size());
    FPlanes.reserve(FInner.size());
    FSegments.reserve(FInner.size() + 1);
  }

  // Month m (1..12) of the construction's climate into every inner layer's WaterBuildup.
  void Month(int m, int Direction) {
    const double Te = FCon.ExtConditions[size_t(m - 1)];
    const double RHe = FCon.ExtConditions[size_t(12 + m - 1)];
    const double Ti = FCon.IntConditions[size_t(m - 1)];
    const double RHi = FCon.IntConditions[size_t(12 + m - 1)];
    const double pe = SaturationVapourPressure(Te) * RHe / 100;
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
    const TDirection &v = Values(direction);

    // Winter pass. The last layer's saturation pressure decides nothing that is kept.
    const size_t n = FWalk.size();
    const double dT = Ti - Te;
    double dp = pi - pe;
    bool planePassed = false; // Z is no longer Z_tot
    double Z = v.Ztot;
    double VPAbove = pe;
    for (size_t k = 0; k < n; ++k) {
      const TStep &step = v.Steps[k];
      TPassValues &out = FPass[k];
      double VPBelow = VPAbove + (planePassed ? Over(step.Z, Z) : step.ZOverZtot) * dp;
      if (k + 1 < n) {
        out.SVPBelow = SaturationVapourPressure(Te + step.BOverRtot * dT);
        if (VPBelow >= out.SVPBelow) {
          VPBelow = out.SVPBelow;
          dp = pi - out.SVPBelow;
          Z = step.ZAfter;
          planePassed = true;
        }
      } else {
        VPBelow = pi;
      }
      out.VPBelow = VPBelow;
      VPAbove = VPBelow;
    }

    // Build-up at the condensation planes [g/m2], pressures in kPa.
    const double period = DaysInMonth[size_t(m - 1)];
    const double L = period * 24 * 60 * 60 / 1000;
    FPlanes.clear();
    FSegments.assign(1, 0);
    for (size_t j = 0; j < FInner.size(); ++j) {
      TInner &row = FInner[j];
      row.Buildup = 0;
      FSegments.back() += v.Inner[j].Z;
      const TPassValues &at = FPass[size_t(row.Step)];
      if (at.VPBelow == at.SVPBelow) {
        FPlanes.push_back(j);
        FSegments.push_back(0);
      }
    }
    const int planes = int(FPlanes.size());
    const double peKPa = pe * 0.1, piKPa = pi * 0.1;
    auto svpKPa = [&](int plane) {
      return FPass[size_t(FInner[FPlanes[size_t(plane)]].Step)].SVPBelow * 0.1;
    };
    for (int j = 1; j <= planes; ++j) {
      const double pPrev = j == 1 ? peKPa : svpKPa(j - 2);
      const double pNext = j == planes ? piKPa : svpKPa(j);
      const double pj = svpKPa(j - 1);
      FInner[FPlanes[size_t(j - 1)]].Buildup =
          (Over(pNext - pj, FSegments[size_t(j)]) - Over(pj - pPrev, FSegments[size_t(j - 1)])) * L;
    }

    // The month's build-up, or the evaporation potential where nothing condenses.
    for (size_t j = 0; j < FInner.size(); ++j) {
      const TInner &row = FInner[j];
      double value = row.Buildup;
      if (value == 0) {
        const double ps = FPass[size_t(row.Step)].SVPBelow * 0.1;
        const double E =
            (v.Inner[j].ZinAfter.Quotient(piKPa - ps) - v.Inner[j].Zout.Quotient(ps - peKPa)) * L;
        value = E <= 0 ? E : 0;
      }
      row.Layer->WaterBuildup[size_t(m - 1)] = value;
    }
  }

private:
  struct TStep {
    double Z;         // vapour resistance of the walk's layer
    double ZAfter;    // of the walk after it
    double BOverRtot; // resistance up to its inner side over R_tot
    double ZOverZtot; // its vapour resistance over Z_tot
  };
  struct TInnerValues {
    double Z;               // vapour resistance of the inner layer
    TFixedDivisor Zout;     // of the inner layers out to it, itself included
    TFixedDivisor ZinAfter; // of those inward of it
  };
  // The layers' values in one direction.
  struct TDirection {
    bool Ready = false;
    double Ztot = 0;
    std::vector<TStep> Steps;
    std::vector<TInnerValues> Inner;
  };
  struct TInner {
    TLayer *Layer;
    int Step;       // its place in the walk
    double Buildup; // of the month
  };
  struct TPassValues {
    double SVPBelow = 0, VPBelow = 0;
  };

  const TDirection &Values(int direction) {
    TDirection &v = FValues[size_t(direction)];
    if (v.Ready)
      return v;
    const TSlopeFactors pf(FCon);
    const double Rtot = TotalResistance(FCon, direction, pf);
    for (const TInner &row : FInner)
      v.Ztot += row.Layer->getVpResT();
    const size_t n = FWalk.size();
    v.Steps.resize(n);
    bool flat = false;
    double B = 0;
    for (size_t k = 0; k < n; ++k) {
      const TLayer *l = FCon.Layer(FWalk[k]);
      if (l->LayerType == id_LoftSpace)
        flat = true;
      B += l->GetUNRoundedThermalResistance(direction) * (flat ? pf.Flat : pf.Sloped);
      v.Steps[k].Z = l->getVpResT();
      v.Steps[k].BOverRtot = Over(B, Rtot);
      v.Steps[k].ZOverZtot = Over(v.Steps[k].Z, v.Ztot);
    }
    for (size_t k = 0; k < n; ++k) {
      double Z = 0;
      for (size_t r = k + 1; r < n; ++r)
        Z += v.Steps[r].Z;
      v.Steps[k].ZAfter = Z;
    }
    const size_t inner = FInner.size();
    v.Inner.resize(inner);
    double Zout = 0;
    for (size_t j = 0; j < inner; ++j) {
      v.Inner[j].Z = FInner[j].Layer->getVpResT();
      Zout += v.Inner[j].Z;
      v.Inner[j].Zout = TFixedDivisor(Zout);
    }
    for (size_t j = 0; j < inner; ++j) {
      double Zin = 0;
      for (size_t r = j + 1; r < inner; ++r)
        Zin += v.Inner[r].Z;
      v.Inner[j].ZinAfter = TFixedDivisor(Zin);
    }
    v.Ready = true;
    return v;
  }

  const TConstruction &FCon;
  const std::vector<int> FWalk;
  std::vector<TInner> FInner;
  std::array<TDirection, 3> FValues; // by direction
  bool FHasInside = false;
  double FInsideTemperature = 0, FInsideSVP = 0; // the last month's
  // One month's values by walk step, and the planes and segments of its build-up.
  std::vector<TPassValues> FPass;
  std::vector<size_t> FPlanes;
  std::vector<double> FSegments;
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
  std::vector<int> walk = WalkOrder(Con);
  if (TMonthlyCondensation::Applies(Con, walk)) {
    TMonthlyCondensation monthly(Con, std::move(walk));
    for (int m = 1; m <= 12; ++m)
      monthly.Month(m, Direction);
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
      CalculateTwoSeasonCondensation(Con, m, Direction);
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
  CalculateTwoSeasonCondensation(Con, -1, Direction);
}

bool CheckZeroVapourResistance(TConstruction &Con, bool ShowWarnings) {
  if (!ShowWarnings || QuietMode)
    return false;
  for (int i = 1; i <= Con.LayerCount() - 2; ++i) {
    const TLayer *l = Con.Layer(i);
    const int t = l->LayerType;
    const bool checked = (t >= id_NormalUndefinedLayerType && t <= id_Composite) ||
                         t == id_FixedVPRes || t == id_LayerList;
    const bool zeroedBeyondCavity =
        (l->OutsideVentedCavity || l->OutsideVentedCavity6946_2007) && QelSettings().SetAllToZero;
    if (l->getVpResT() <= 0 && checked && !zeroedBeyondCavity) {
      PromptError(QStringLiteral("Layer \"%1\" has zero vapour resistance so condensation "
                                 "predication cannot be performed.")
                      .arg(l->LayerName));
      return true;
    }
  }
  return false;
}

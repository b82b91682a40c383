#include "uCondensation.h"

#include "common.h"
#include "uConstruction.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uResistances.h"

#include <algorithm>
#include <vector>

namespace {

// Layer indexes of the walk from the outdoor side to the inside surface. Floors are listed
// from the inside down, so they are walked from the last layer back to the outside surface.
std::vector<int> WalkOrder(const TConstruction &Con) {
  std::vector<int> walk;
  const int count = Con.LayerCount();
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

// One Glaser pass over the walk for one season.
void SeasonPass(const TConstruction &Con, const std::vector<int> &walk, int direction, double Rtot,
                double Ztot, double Te, double Ti, double pe, double pi, const TSeasonFields &f) {
  const double dT = Ti - Te;
  double dp = pi - pe;
  double Z = Ztot;
  double B = 0;
  double angle = StartingPitchAngle(Con);
  const int n = int(walk.size());
  for (int k = 0; k < n; ++k) {
    TLayer *l = Con.Layer(walk[k]);
    if (l->LayerType == id_LoftSpace)
      angle = 0;
    B += l->GetUNRoundedThermalResistance(direction) * PitchFactor(l->LayerType, &Con, angle);
    if (k == 0) {
      l->*f.TempAbove = Te;
      l->*f.VPAbove = pe;
    } else {
      const TLayer *prev = Con.Layer(walk[k - 1]);
      l->*f.TempAbove = prev->*f.TempBelow;
      l->*f.VPAbove = prev->*f.VPBelow;
    }
    l->*f.SVPAbove = SaturationVapourPressure(l->*f.TempAbove);
    l->*f.DewAbove = DewPointFromVapourPressure(l->*f.VPAbove);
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
  // 1.
  int direction = id_ReturnUK;
  if (Direction != id_ReturnUK)
    direction = Con.InternalWntTemp > Con.ExternalWntTemp ? id_Outwardz : id_Inwardz;
  const std::vector<int> walk = WalkOrder(Con);
  const std::vector<TLayer *> inner = InnerLayersOutsideIn(Con);
  if (walk.empty())
    return;
  // 2.
  double Rtot = 0;
  double angle = StartingPitchAngle(Con);
  for (int i = 0; i < Con.LayerCount(); ++i) {
    const TLayer *l = Con.Layer(i);
    if (l->LayerType == id_LoftSpace)
      angle = 0;
    Rtot += l->GetRoundedThermalResistance(direction) * PitchFactor(l->LayerType, &Con, angle);
    if (l->LayerType == id_IntAirSurface)
      break;
  }
  double Ztot = 0;
  for (const TLayer *l : inner)
    Ztot += l->getVpResT();
  // 3. to 5.
  SeasonPass(Con, walk, direction, Rtot, Ztot, Con.ExternalWntTemp, Con.InternalWntTemp,
             Con.ExternalWntPress, Con.InternalWntPress, WinterFields);
  SeasonPass(Con, walk, direction, Rtot, Ztot, Con.ExternalSumTemp, Con.InternalSumTemp,
             Con.ExternalSumPress, Con.InternalSumPress, SummerFields);

  // 6. Build-up over the period [g/m2], pressures in kPa.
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

  // 7. Monthly build-up, or the evaporation potential where nothing condenses.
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
  // 1.
  Con.OverallPeakCumlative = 0;
  for (int i = 1; i <= Con.LayerCount() - 2; ++i)
    Con.Layer(i)->WaterBuildup.fill(0);
  // 2.
  const double keptTe = Con.ExternalWntTemp, keptRHe = Con.ExternalWntRH;
  const double keptTi = Con.InternalWntTemp, keptRHi = Con.InternalWntRH;
  const double keptPeriod = Con.BuildUpPeriod;
  for (int m = 1; m <= 12; ++m) {
    Con.BuildUpPeriod = DaysInMonth[m - 1];
    Con.ExternalWntTemp = Con.ExtConditions[m - 1];
    Con.ExternalWntRH = Con.ExtConditions[12 + m - 1];
    Con.InternalWntTemp = Con.IntConditions[m - 1];
    Con.InternalWntRH = Con.IntConditions[12 + m - 1];
    Con.ExternalWntPress = SaturationVapourPressure(Con.ExternalWntTemp) * Con.ExternalWntRH / 100;
    Con.InternalWntPress = SaturationVapourPressure(Con.InternalWntTemp) * Con.InternalWntRH / 100;
    CalculateTwoSeasonCondensation(Con, m, Direction);
  }
  // 3. and 4.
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
  }
  // 5.
  Con.ExternalWntTemp = keptTe;
  Con.ExternalWntRH = keptRHe;
  Con.InternalWntTemp = keptTi;
  Con.InternalWntRH = keptRHi;
  Con.BuildUpPeriod = keptPeriod;
  Con.ColdestMonth = Con.WarmestMonth = 1;
  // 6.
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
  // 7.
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

#include "uCalculateUvalue.h"

#include "common.h"
#include "uCondensation.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uDynamicProperties.h"
#include "uGroundFloor.h"
#include "uInlineOver.h"
#include "uPromptService.h"
#include "uResistances.h"
#include "uTaperedInsulation.h"
#include "uUvalueElement.h"

#include <QMap>
#include <algorithm>
#include <vector>

namespace {

void MarkNotCalculated(TConstruction &Con, TUvalueCalcState why) {
  if (Con.UvalueCalcState == ucsCalculated)
    Con.UvalueCalcState = why;
}

// Ground floors take their U-value from ISO 13370; suspended floors in Australia and New
// Zealand use their sub-floor air film layers instead.
bool UsesGroundFloorUvalue(const TConstruction &Con) {
  if (!ElementIsGroundFloor(Con.ConstructionElement))
    return false;
  return Con.ConstructionElement != id_USuspendedGroundFloor ||
         !RegionIsAustralasia(Con.ConstructionProjectRegion);
}

TLayer *VarLayerEntry(const TConstruction &Con, int entry) {
  if (entry < 0 || entry >= Con.VarLayerCollection.Count())
    return nullptr;
  return Con.VarLayerCollection.Object(entry);
}

// The layer at index i of this run: the variable-layer entry stands in for the variable layer.
TLayer *LayerInRun(const TConstruction &Con, int i, TLayer *entry) {
  TLayer *l = Con.Layer(i);
  return (entry && l == Con.VarLayer) ? entry : l;
}

// 1 / sum of the rounded resistances up to and including the first inside surface.
double NoBridgeUvalue(const TConstruction &Con, TLayer *entry, int dir,
                      const TLayerCalcSettings &settings) {
  const double slopedFactor = PitchFactor(id_Normal, &Con, StartingPitchAngle(Con));
  const double flatFactor = PitchFactor(id_Normal, &Con, 0);
  bool flat = false;
  double sum = 0;
  for (int i = 0; i < Con.LayerCount(); ++i) {
    const TLayer *l = LayerInRun(Con, i, entry);
    if (l->LayerType == id_LoftSpace)
      flat = true; // the loft space and what lies beyond it are not slope-corrected
    sum += l->GetRoundedThermalResistance(dir, settings) * (flat ? flatFactor : slopedFactor);
    if (Con.Layer(i)->LayerType == id_IntAirSurface)
      break;
  }
  return InlineOver(1, sum);
}

// Flags the layers that lie beyond a ventilated space, walking from the inside outward.
void SetVentedSpaceFlags(TConstruction &Con) {
  bool passedVented = false, passedWellVented = false;
  auto visit = [&](TLayer *l) {
    if (l->LayerType == id_LoftSpace || l->LayerType == id_VentedClearCavityz) {
      l->OutsideVentedCavity = false;
      passedVented = true;
    } else {
      l->OutsideVentedCavity = passedVented;
    }
    if (l->LayerType == id_VentedClearCavity6946_2007) {
      l->OutsideVentedCavity6946_2007 = false;
      passedWellVented = true;
    } else {
      l->OutsideVentedCavity6946_2007 = passedWellVented;
    }
  };
  const int n = Con.LayerCount();
  if (ElementIsFloor(Con.ConstructionElement))
    for (int i = 1; i <= n - 2; ++i)
      visit(Con.Layer(i));
  else
    for (int i = n - 2; i >= 1; --i)
      visit(Con.Layer(i));
}

struct TFractions {
  double m = 0;  // main material
  double b = 0;  // bridge
  double b2 = 0; // second bridge
};

TFractions LimitFractions(const TLayer &l) {
  const double w = l.zNonBridgeWidth, h = l.zNonBridgeHeight, b = l.zBridgeWidth;
  const double b2 = l.LayerHasSecondBridge ? l.SecondBridgeWidth : 0;
  TFractions f;
  if (l.TLayer_UseUserDefinedThermalBridgeProportion)
    f.m = 1 - l.TLayer_UserDefinedThermalBridgeProportion;
  else if (l.BridgeType == 1)
    f.m = InlineOver(w, w + b + b2);
  else
    f.m = InlineOver(w * h, (w + b) * (b + h));
  f.b2 = InlineOver(b2, w + b + b2);
  f.b = 1 - f.m - f.b2;
  return f;
}

bool IsPathBridged(const TLayer &l) {
  return (l.BridgeType == 1 || l.BridgeType == 2) && !l.OutsideVentedCavity6946_2007;
}

// The construction's path list as the working list of the upper limit: the paths of the last
// run are rewritten in place and the list keeps their keys, so a recalculation allocates
// nothing for them.
class THeatPaths {
public:
  explicit THeatPaths(TOwnedKeyedList<THeatPathObject> &list) : FList(list) {}

  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  THeatPathObject &operator[](size_t i) const { return *FList.Object(int(i)); }

  void emplace_back(double fraction, double resistance, const QString &description, int paths) {
    if (FSize < size_t(FList.Count())) {
      THeatPathObject &p = *FList.Object(int(FSize));
      p.Fraction = fraction;
      p.Resistance = resistance;
      p.PathDescription = description;
      p.NumberOfPaths = paths;
    } else {
      FList.Append(PadWithZeros(int64_t(FSize), 4),
                   std::make_unique<THeatPathObject>(fraction, resistance, description, paths));
    }
    ++FSize;
  }
  void push_back(const THeatPathObject &p) {
    emplace_back(p.Fraction, p.Resistance, p.PathDescription, p.NumberOfPaths);
  }
  // Drops the paths of the last run beyond this one's.
  void Finish() {
    while (FList.Count() > int(FSize))
      FList.Delete(FList.Count() - 1);
  }

private:
  TOwnedKeyedList<THeatPathObject> &FList;
  size_t FSize = 0;
};

QString Joined(const QString &a, const QString &b) {
  return a + QStringLiteral(" / ") + b;
}

// The linked group starting at j: k layers sharing one set of bands.
void AddLinkedGroupPaths(THeatPaths &paths, const std::vector<TLayer *> &group,
                         const std::vector<double> &P, int dir,
                         const TLayerCalcSettings &settings) {
  // Distinct material fractions and 1.0, as the texts compare them, ascending.
  QMap<double, QString> sorted;
  QStringList seen;
  auto addBand = [&](double f) {
    const QString key = Format("%10.10f", f);
    if (seen.contains(key))
      return;
    seen.append(key);
    sorted.insert(f, key);
  };
  for (const TLayer *l : group)
    addBand(l->getMatFractionz());
  addBand(1.0);
  const std::vector<double> bands(sorted.keyBegin(), sorted.keyEnd());
  const int M = int(bands.size());

  auto Rm = [&](size_t g) { return group[g]->GetRoundedThermalResistance(dir, settings) * P[g]; };
  auto Rb = [&](size_t g) { return group[g]->getBridgeThResT() * P[g]; };

  if (paths.empty()) {
    for (int t = 0; t < M; ++t) {
      QString description;
      double resistance = 0;
      for (size_t g = 0; g < group.size(); ++g) {
        if (!description.isEmpty())
          description += QStringLiteral(" / ");
        if (bands[size_t(t)] - group[g]->getMatFractionz() > 0.0001) {
          description = Format("%s %s", description, group[g]->BridgeName);
          resistance += Rb(g);
        } else {
          description = Format("%s %s", description, group[g]->LayerName);
          resistance += Rm(g);
        }
      }
      const double below = t > 0 ? bands[size_t(t - 1)] : 0;
      paths.emplace_back(bands[size_t(t)] - below, resistance, description, M);
    }
    return;
  }
  const size_t existing = paths.size();
  const double firstMaterial = LimitFractions(*group.front()).m;
  for (size_t n = 0; n < existing; ++n) {
    const THeatPathObject base = paths[n];
    for (int t = 0; t < M - 1; ++t) {
      THeatPathObject copy(base.Fraction, base.Resistance, base.PathDescription, M);
      for (size_t g = 0; g < group.size(); ++g) {
        if (bands[size_t(t)] >= group[g]->getMatFractionz() - 0.005) {
          copy.PathDescription = Format("%s %s", copy.PathDescription, group[g]->BridgeName);
          copy.Resistance += Rb(g);
        } else {
          copy.PathDescription = Format("%s %s", copy.PathDescription, group[g]->LayerName);
          copy.Resistance += Rm(g);
        }
      }
      const double next = t + 1 < M - 1 ? bands[size_t(t + 1)] : 1.0;
      copy.Fraction *= next - bands[size_t(t)];
      paths.push_back(copy);
    }
    THeatPathObject &path = paths[n];
    for (size_t g = 0; g < group.size(); ++g) {
      path.PathDescription += QStringLiteral(" / ") + group[g]->LayerName;
      path.Resistance += Rm(g);
    }
    path.Fraction *= firstMaterial;
  }
}

// The limits calculation; TooMany tells whether bridged layers had to be left out.
double CombinedLimits(int entryIndex, TConstruction &Con, int dir,
                      const TLayerCalcSettings &settings, bool &TooMany) {
  TooMany = false;
  TLayer *entry = VarLayerEntry(Con, entryIndex);
  const bool suspended = Con.ConstructionElement == id_USuspendedGroundFloor;
  // The ground is left out.
  const int end = std::max(suspended ? Con.LayerCount() - 1 : Con.LayerCount(), 0);
  const double extra = (suspended ? Con.zSuspendedGroundFloorUndersideSurfaceResistance : 0) +
                       Con.getUnheatedSpaceResistance();
  auto layerAt = [&](int i) { return LayerInRun(Con, i, entry); };
  // Slope factors: the loft space and what lies beyond it are flat.
  int firstLoft = end;
  for (int i = 0; i < end; ++i)
    if (layerAt(i)->LayerType == id_LoftSpace) {
      firstLoft = i;
      break;
    }
  const double slopedFactor = PitchFactor(id_Normal, &Con, StartingPitchAngle(Con));
  const double flatFactor = PitchFactor(id_Normal, &Con, 0);
  auto P = [&](int i) { return i >= firstLoft ? flatFactor : slopedFactor; };

  // The limits start cleared.
  double U = 0;
  Con.LowerLimit = 0;
  Con.UpperLimit = 0;

  // Lower limit R'' from equivalent layers.
  double lower = 0;
  for (int i = 0; i < end; ++i) {
    TLayer *l = layerAt(i);
    const double R = l->GetRoundedThermalResistance(dir, settings);
    if (l->BridgeType < 1) {
      lower += R * P(i);
      l->SetBridgedThermalResistance(R * P(i));
    } else if (!l->OutsideVentedCavity6946_2007) {
      const TFractions f = LimitFractions(*l);
      const double E =
          InlineOver(1, InlineOver(f.m, R * P(i)) + InlineOver(f.b2, l->SecondBridgeThResT * P(i)) +
                            InlineOver(f.b, l->getBridgeThResT() * P(i)));
      lower += E;
      l->SetBridgedThermalResistance(E);
    }
  }
  lower += extra;

  // More bridged layers than the method takes: those are left out of the paths too, so
  // that the number of paths stays bounded; the result is not a U-value anyway. They are the
  // bridged layers from the first one past the limit on.
  int firstLeftOut = end;
  int bridged = 0;
  for (int i = 0; i < end; ++i) {
    if (!IsPathBridged(*layerAt(i)))
      continue;
    if (++bridged > MaxBridgedLayersPerElement) {
      firstLeftOut = std::min(firstLeftOut, i);
      TooMany = true;
      if (!QuietMode)
        PromptInformation(
            Format("Cannot calculate more than %d bridged layers per element in this version.",
                   MaxBridgedLayersPerElement));
    }
  }

  // Unbridged resistance H.
  double H = 0;
  for (int i = 0; i < end; ++i) {
    const TLayer *l = layerAt(i);
    if (l->BridgeType >= 1)
      continue;
    const double R = l->GetRoundedThermalResistance(dir, settings);
    H += l->LayerType == id_LoftSpace ? R : R * P(i);
  }
  H += extra;

  // Heat-flow paths through the bridged layers.
  THeatPaths paths(Con.HeatPathList);
  for (int j = 0; j < end; ++j) {
    TLayer *l = layerAt(j);
    if (!IsPathBridged(*l) || j >= firstLeftOut)
      continue;
    const double p = P(j);
    const double Rm = l->GetRoundedThermalResistance(dir, settings) * p;
    const double Rb = l->getBridgeThResT() * p;
    const double Rb2 = l->LayerHasSecondBridge ? l->SecondBridgeThResT * p : 0;
    const int k = Con.LayerAreLinked(j);
    const int m = l->LayerHasSecondBridge ? 3 : 2;
    const TFractions f = LimitFractions(*l);
    const bool previousLinked = j > 0 && layerAt(j - 1)->Linked;
    if (k < 2 || previousLinked) {
      if (paths.empty()) {
        paths.emplace_back(f.m, Rm, l->LayerName, m);
        paths.emplace_back(f.b, Rb, l->BridgeName, m);
        if (l->LayerHasSecondBridge)
          paths.emplace_back(f.b2, Rb2, l->SecondBridgeName, m);
      } else if (j > 0 && LayersHaveSameBridging(*l, *layerAt(j - 1))) {
        // The studs run on through this layer: material stays material, bridge stays bridge.
        const size_t N = paths.size();
        for (size_t t = 0; t < N; ++t) {
          THeatPathObject &path = paths[t];
          if (t < N / 2) {
            path.PathDescription += QStringLiteral(" / ") + l->LayerName;
            path.Resistance += Rm;
          } else {
            path.PathDescription += QStringLiteral(" / ") + l->BridgeName;
            path.Resistance += Rb;
          }
        }
      } else {
        const size_t N = paths.size();
        for (size_t t = 0; t < N; ++t) {
          const THeatPathObject base = paths[t];
          paths.emplace_back(base.Fraction * f.b, base.Resistance + Rb,
                             Joined(base.PathDescription, l->BridgeName), m);
          if (l->LayerHasSecondBridge)
            paths.emplace_back(base.Fraction * f.b2, base.Resistance + Rb2,
                               Joined(base.PathDescription, l->SecondBridgeName), m);
          THeatPathObject &path = paths[t];
          path.PathDescription = Joined(base.PathDescription, l->LayerName);
          path.Resistance = base.Resistance + Rm;
          path.Fraction = base.Fraction * f.m;
        }
      }
    } else {
      const int last = std::min(j + k, end);
      std::vector<TLayer *> group;
      std::vector<double> groupP;
      for (int g = j; g < last; ++g) {
        group.push_back(layerAt(g));
        groupP.push_back(P(g));
      }
      AddLinkedGroupPaths(paths, group, groupP, dir, settings);
      j = last - 1; // the walk continues after the group
    }
  }
  paths.Finish();

  // Upper limit R' from the parallel paths.
  double conductance = 0;
  for (size_t i = 0; i < paths.size(); ++i)
    conductance += InlineOver(paths[i].Fraction, paths[i].Resistance + H);
  double upper = InlineOver(1, conductance);
  if (upper == 0)
    upper = H;
  Con.LowerLimit = lower;
  Con.UpperLimit = upper;

  // Combination of the limits.
  Con.LightSteelFrame_p = 0.5;
  double RT;
  if (Con.isSCI_P312) {
    double p = 0.8 * Over(lower, upper) + 0.44 - 0.1 * Over(Con.P312_mm_RailWidth_w, 40) -
               0.2 * Over(600, Con.P312_mm_RailSpacing_s) -
               0.04 * Over(Con.P312_mm_RailDepth_d, 100);
    p = std::clamp(p, 0.0, 1.0);
    Con.LightSteelFrame_p = p;
    RT = (1 - p) * lower + p * upper;
  } else if (Con.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame) {
    double p = 0.8 * Over(lower, upper) - 0.2 * Over(600, Con.mmConstructionSteelStudSpacing) -
               0.04 * Over(Con.mmConstructionSteelStudDepth, 100) +
               (Con.ConstructionSteelFlangeWidth == id_SteelFlangNotLessThan80mm ? 0.24 : 0.32);
    if (p < 0)
      p = 0;
    Con.LightSteelFrame_p = p;
    RT = (1 - p) * lower + p * upper;
  } else {
    RT = (upper + lower) / 2;
  }
  U = InlineOver(1, RT);

  // The corrections that are always added, without the 3 % rule.
  Con.UnmodifiedCombinedMethodUvalue = U;
  U +=
      Con.getDeltaUrc(1) + Con.getDeltaUrc(2) + Con.zgetDeltaULoftHatch() + Con.getDeltaUWindPost();
  return U;
}

// The corrections that count only together and only from 3 % of U (BS EN ISO 6946).
double ThreePercentCorrections(TConstruction &Con, TLayer *entry, int dir,
                               const TLayerCalcSettings &settings) {
  return Con.getTotalDeltaUg(entry, dir, settings) +
         Con.zgetDeltaUf(Con.UnmodifiedCombinedMethodUvalue, dir, settings) + Con.getDeltaUp() +
         Con.zgetDeltaUr(dir, settings);
}

} // namespace

double CalculateCombinedLimits(int VarLayerEntry, TConstruction &Con, int Direction) {
  return CalculateCombinedLimits(VarLayerEntry, Con, Direction, TLayerCalcSettings::Current());
}

double CalculateCombinedLimits(int VarLayerEntry, TConstruction &Con, int Direction,
                               const TLayerCalcSettings &settings) {
  bool tooMany = false;
  const double U = CombinedLimits(VarLayerEntry, Con, Direction, settings, tooMany);
  if (tooMany)
    MarkNotCalculated(Con, ucsTooManyBridgedLayers);
  return U;
}

double CalculateConstruction(TConstruction &Con, bool ShowWarnings, int Direction) {
  return CalculateConstruction(Con, ShowWarnings, Direction, TLayerCalcSettings::Current());
}

double CalculateConstruction(TConstruction &Con, bool ShowWarnings, int Direction,
                             const TLayerCalcSettings &settings) {
  const int dir = Direction;
  // Clear earlier results; note the layer crossed by fasteners, for its resistance and thickness.
  Con.OldUvalue = 0;
  Con.GroundFloor_BDashz = Con.GroundFloor_dg = Con.GroundFloor_Ug = Con.GroundFloor_Ux = 0;
  Con.GroundFloor_dt = Con.GroundFloor_ddash = Con.GroundFloor_GroundFloorUvalue = 0;
  Con.GroundFloor_EdgeReductionFactor = 0;
  Con.ThermalResistanceOffInsulationLayer = 0;
  Con.ThicknessOffInsulationLayer = 0;
  const int fastened = Con.getSteelFrameAndRailLayerTypesLayerIndex(
      id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners);
  if (fastened >= 0) {
    Con.ThermalResistanceOffInsulationLayer =
        Con.Layer(fastened)->GetRoundedThermalResistance(dir, settings);
    Con.ThicknessOffInsulationLayer = Con.Layer(fastened)->mmThickness;
  }
  SetVentedSpaceFlags(Con);
  // U-value without bridging, for the construction as it stands.
  Con.OldUvalue = NoBridgeUvalue(Con, nullptr, dir, settings);

  const bool ground = UsesGroundFloorUvalue(Con);
  const bool suspended = Con.ConstructionElement == id_USuspendedGroundFloor;
  const double underside = Con.zSuspendedGroundFloorUndersideSurfaceResistance;
  // Every entry of the variable-layer list in place of the variable layer.
  if (Con.VarLayer) {
    for (int e = 0; e < Con.VarLayerCollection.Count(); ++e) {
      TLayer *entry = Con.VarLayerCollection.Object(e);
      Con.OldUvalue = NoBridgeUvalue(Con, entry, dir, settings);
      const double Re = Con.CalculateHeatFlowElements(e, dir, settings);
      bool tooMany = false;
      double U = CombinedLimits(e, Con, dir, settings, tooMany);
      if (ground) {
        const double Rse = Con.zgetExternalSurfaceResistance(dir);
        Con.CalculatedFloorDeckResistance = Re - Rse + underside;
        entry->SetVarLayerUvalue(GroundFloorUvalue(Con, dir, Re));
        Con.CalculatedFloorDeckResistance = Over(1, U) - Rse + underside;
        entry->SetVarLayerCombinedMethodUvalue(GroundFloorUvalue(Con, dir, Over(1, U)));
      } else {
        const double dU = ThreePercentCorrections(Con, entry, dir, settings);
        if (dU >= 0.03 * U)
          U += dU;
        entry->SetVarLayerCombinedMethodUvalue(U);
        entry->SetVarLayerUvalue(Over(1, Re));
      }
      if (tooMany) {
        // Shown as no value rather than a partial sum.
        MarkNotCalculated(Con, ucsTooManyBridgedLayers);
        entry->SetVarLayerUvalue(0);
        entry->SetVarLayerCombinedMethodUvalue(0);
      }
    }
    Con.OldUvalue = NoBridgeUvalue(Con, nullptr, dir, settings);
  }
  // The construction as it stands: heat-flow elements, then the combined method.
  Con.CalculateHeatFlowElements(-1, dir, settings);
  double U = CalculateCombinedLimits(-1, Con, dir, settings);
  // Ground floors and basements (ISO 13370).
  Con.CalculatedFloorDeckResistance = 0;
  if (ground) {
    if (Con.ConstructionElement != id_BasementWall)
      Con.OldUvalue = 0;
    Con.CalculatedFloorDeckResistance = InlineOver(1, U);
    if (suspended)
      Con.CalculatedFloorDeckResistance += underside - Con.zgetExternalSurfaceResistance(dir);
    U = GroundFloorUvalue(Con, dir, Con.CalculatedFloorDeckResistance);
  }
  Con.CombinedMethodUvalue = U;
  // Tapered insulation: the area-weighted mean over the tapered areas.
  if (Con.ConstructionIsTapered()) {
    if (Con.TaperedAreas.IsEmpty()) {
      Con.TaperTotalA = Con.TaperTotalUA = Con.TaperAverageUvalue = 0;
      U = 0;
    } else {
      U = CalculateTaperAverageUvalue(Con, U);
    }
    if (Con.TaperTotalA <= 0)
      MarkNotCalculated(Con, ucsNoTaperedAreas);
  }
  // Corrections below 3 % of U are not applied.
  {
    const double Rref = Con.CalculatedFloorDeckResistance != 0 ? Con.CalculatedFloorDeckResistance
                                                               : InlineOver(1, U);
    const double dU = ThreePercentCorrections(Con, nullptr, dir, settings);
    if (dU >= InlineOver(0.03, Rref))
      U += dU;
  }
  Con.CombinedMethodUvalue = U;
  // Condensation risk.
  CalculateMonthlyCondensation(Con, dir, settings);
  CheckZeroVapourResistance(Con, ShowWarnings, settings);
  // Admittance, decrement and kappa m.
  CalculateDynamicProperties(Con, dir, settings);
  return U;
}

void CalculateUvalue(TConstruction &Con, bool ShowWarnings) {
  CalculateUvalue(Con, ShowWarnings, TLayerCalcSettings::Current());
}

void CalculateUvalue(TConstruction &Con, bool ShowWarnings, const TLayerCalcSettings &settings) {
  Con.UvalueCalcState = ucsCalculated;
  if (RegionUsesInwardOutward(Con.ConstructionProjectRegion)) {
    // The mean of an outward and an inward run.
    Con.CombinedMethodUvalueOutward =
        CalculateConstruction(Con, ShowWarnings, id_Outwardz, settings);
    Con.CombinedMethodUvalueInward = CalculateConstruction(Con, ShowWarnings, id_Inwardz, settings);
    Con.CombinedMethodUvalue =
        (Con.CombinedMethodUvalueOutward + Con.CombinedMethodUvalueInward) / 2;
  } else {
    // One run; a slightly ventilated cavity then lies between its unvented and vented results.
    for (int i = 0; i < Con.LayerCount(); ++i)
      Con.Layer(i)->DisplaySilghtlyVentedValues = false;
    double U = CalculateConstruction(Con, ShowWarnings, id_ReturnUK, settings);
    Con.CombinedMethodUvalueOutward = 0;
    Con.CombinedMethodUvalueInward = 0;
    const int x = Con.getSlightleyVentedCavityLayerIndex();
    if (x >= 0) {
      // ISO 6946 slightly ventilated air layer: between the unvented and the vented state.
      TLayer *cavity = Con.Layer(x);
      const double A = cavity->VentedCavityOpening; // [mm2 per m]
      // The unvented result, and the resistances to put back afterwards.
      const double Ru = Over(1, U);
      const double cavityR = cavity->GetRoundedThermalResistance(id_ReturnUK, settings);
      const double firstR = Con.Layer(0)->GetRoundedThermalResistance(id_ReturnUK, settings);
      // Keep the unvented resistances of the layers outside the cavity.
      for (int i = 0; i < Con.LayerCount(); ++i)
        Con.Layer(i)->SavedResWhenUnVented =
            i < x ? Con.Layer(i)->GetRoundedThermalResistance(id_ReturnUK, settings) : 0;
      // Run again with the cavity fully vented.
      cavity->LayerType = id_VentedClearCavity6946_2007;
      const double Rv = Over(1, CalculateConstruction(Con, false, id_ReturnUK, settings));
      // Back to slightly vented; the layers outside the cavity keep both results for display.
      cavity->LayerType = id_SlightlyVentedCavity6946_2007;
      for (int i = 0; i < Con.LayerCount(); ++i) {
        TLayer *l = Con.Layer(i);
        if (i < x) {
          l->SavedResWhenFullyVented = l->GetRoundedThermalResistance(id_ReturnUK, settings);
          l->DisplaySilghtlyVentedValues = true;
        } else {
          l->SavedResWhenUnVented = 0;
          l->DisplaySilghtlyVentedValues = false;
        }
      }
      // Leave every layer result in the unvented state.
      Con.SetSurfRes(-1, firstR, -1, -1);
      cavity->SetThermalResistance(cavityR, id_ReturnUK);
      CalculateConstruction(Con, false, id_ReturnUK, settings);
      // Resistance linear in the opening: unvented at 500, fully vented at 1500 mm2 per m.
      U = Over(1, (1500 - A) / 1000 * Ru + (A - 500) / 1000 * Rv);
      Con.CombinedMethodUvalue = U;
    }
  }
  if (!Con.UvalueCalculated()) {
    Con.CombinedMethodUvalue = 0;
    Con.CombinedMethodUvalueOutward = 0;
    Con.CombinedMethodUvalueInward = 0;
    Con.UnmodifiedCombinedMethodUvalue = 0;
  }
}

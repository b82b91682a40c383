/*
 * Resolves the thermal resistance of layers and of a construction's surfaces by heat flow
 * direction, and adds them up. The tables are indexed by the class from SurfaceResistanceClass.
 * LayerHasDirectionalResistance decides whether a layer's outward and inward fields or its plain
 * Resistance apply, and readers and writers of those values ask it alike. The layer list runs from
 * the external surface at index 0 to the internal surface at the end, an order that the getters,
 * SetSurfRes and the slope correction all rely on.
 */
#include "uResistances.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <cmath>
#include <numbers>
#include <vector>

// Rows: roofs, walls, suspended ground floors, other floors; columns: high, low emissivity.
const double IntSurfaceResistances[4][5][3] = {
    {},
    {{}, {0, 0.10, 0.22}, {0, 0.13, 0.30}, {0, 0.17, 0.55}, {0, 0.17, 0.55}},
    {{}, {0, 0.11, 0.11}, {0, 0.12, 0.12}, {0, 0.16, 0.16}, {0, 0.16, 0.16}},
    {{}, {0, 0.09, 0.09}, {0, 0.09, 0.09}, {0, 0.09, 0.09}, {0, 0.09, 0.09}},
};
const double IntSurfaceResistancesInward[4][5][3] = {
    {},
    {{}, {0, 0, 0}, {0, 0.12, 0}, {0, 0, 0}, {0, 0, 0}},
    {{}, {0, 0.16, 0.16}, {0, 0.12, 0.12}, {0, 0.11, 0.11}, {0, 0.11, 0.11}},
    {{}, {0, 0.09, 0.09}, {0, 0.09, 0.09}, {0, 0.09, 0.09}, {0, 0.09, 0.09}},
};
// Emissivity matters in set 1 only: a wall has 0.04 at high and 0.07 at low emissivity, while sets
// 2 and 3 give 0.03 throughout.
const double ExtSurfaceResistances[4][5][3] = {
    {},
    {{}, {0, 0.04, 0.05}, {0, 0.04, 0.07}, {0, 0.04, 0.09}, {0, 0.04, 0.09}},
    {{}, {0, 0.03, 0.03}, {0, 0.03, 0.03}, {0, 0.03, 0.03}, {0, 0.03, 0.03}},
    {{}, {0, 0.03, 0.03}, {0, 0.03, 0.03}, {0, 0.03, 0.03}, {0, 0.03, 0.03}},
};
const double ExtSurfaceResistancesInward[4][5][3] = {
    {},
    {{}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{}, {0, 0.04, 0.04}, {0, 0.04, 0.04}, {0, 0.04, 0.04}, {0, 0.04, 0.04}},
    {{}, {0, 0.03, 0.03}, {0, 0.03, 0.03}, {0, 0.03, 0.03}, {0, 0.03, 0.03}},
};

// The result is the second index of the tables above. An element not listed falls into class 4, so
// a new kind of roof or wall must be added here or it takes the floor values.
int SurfaceResistanceClass(int element) {
  switch (element) {
  case id_UFlatRoof:
  case id_UPitchedRoofz:
  case id_UCathRoof:
  case id_BRE443PitchedRoofInsulationAtCeilingz:
  case id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz:
    return 1;
  case id_UWall:
  case id_BasementWall:
    return 2;
  case id_USuspendedGroundFloor:
    return 3;
  default:
    return 4;
  }
}

// A null construction or layer gives false, so a layer without an owner works with its plain
// Resistance.
bool LayerHasDirectionalResistance(const TConstruction *construction, const TLayer *layer) {
  if (!construction || !layer || !RegionUsesInwardOutward(construction->ConstructionProjectRegion))
    return false;
  const int t = layer->LayerType;
  return t == id_ExtAirSurface || t == id_IntAirSurface || t == id_LoftSpace ||
         layer->TLayer_AustralianProductCB;
}

// Outside Australia the resistance is scaled by the cosine of the slope: at 30 degrees a layer of
// 2.0 counts as 1.732. A null construction takes the cosine too.
double PitchFactor(int /*layerType*/, const TConstruction *construction, double angle) {
  if (construction && construction->ConstructionProjectRegion == id_Australia_UvalueRegion)
    return 1;
  if (angle == 0)
    return 1; // cos(0) is exactly 1; most constructions are not sloped
  return std::cos(angle * std::numbers::pi / 180);
}

// Elements that are not pitched roofs start at 0 even if RoofPitch holds a number.
double StartingPitchAngle(const TConstruction &construction) {
  return ElementIsPitchedRoof(construction.ConstructionElement) ? construction.RoofPitch : 0;
}

double SmallAirspaceResistance(int direction, bool &small, double d, double b, double E1, double E2,
                               double hro) {
  // Conduction through still air is the lower bound for ha. Horizontally, d = 0.01 gives 2.5,
  // which beats 1.25, while d = 0.05 gives 0.5 and 1.25 stands.
  const double conduction = Over(0.025, d);
  double ha;
  switch (direction) {
  case 0:
    ha = std::max(1.25, conduction);
    break;
  case 1:
    ha = std::max(1.95, conduction);
    break;
  case 2:
    // The test on d keeps a zero depth out of the negative power, which would be infinite.
    ha = std::max(d > 0 ? 0.12 * std::pow(d, -0.44) : 0.0, conduction);
    break;
  default:
    ha = std::max(0.0, conduction);
    break;
  }
  // The caller learns through this reference which formula was used: d = 0.02 with b = 0.15 is
  // small, as 0.15 < 0.2, and b = 0.3 is not.
  small = b < 10 * d;
  double hr;
  if (small) {
    // For a very wide space the ratio tends to 0 and the last term to 1, so the sum approaches the
    // -1 of the other formula. At the switch, ratio 0.1, the term is about 1.05.
    const double ratio = Over(d, b);
    hr = Over(hro,
              Over(1, E1) + Over(1, E2) - 2 + Over(2, 1 + std::sqrt(1 + ratio * ratio) - ratio));
  } else {
    hr = Over(hro, Over(1, E1) + Over(1, E2) - 1);
  }
  return Over(1, ha + hr);
}

// Adds half a step and cuts the rest, so 0.125 gives 0.13 at two decimals. It suits values that
// are not negative, since trunc cuts towards zero.
double RoundHalfUp(bool threeDecimals, double x) {
  const double scale = threeDecimals ? 1000 : 100;
  return std::trunc(x * scale + 0.5) / scale;
}

// Goes to the next step up, 0.2312 to 0.232 at three decimals. A negative x moves towards zero,
// which getCombinedUvalueStr uses to round R-values down.
double RoundUpDecimal(bool threeDecimals, double x) {
  const double scale = threeDecimals ? 1000 : 100;
  // A value that is exactly on a step (0.057) must stay there although x * scale comes out
  // as 57.00000000000001 in binary.
  return std::ceil(x * scale - 1e-9) / scale;
}

// ---- Layer resistances ----

TLayerCalcSettings TLayerCalcSettings::Current() {
  // Copies the settings once, so a caller that passes the copy on handles all its layers and
  // directions under the same settings.
  const TQelSettings &s = QelSettings();
  TLayerCalcSettings current;
  current.GlobalRoundDownThermalResistance = s.GlobalRoundDownThermalResistance;
  current.TwoDirectionTreatment = s.TwoDirectionTreatment;
  current.SetAllToZero = s.SetAllToZero;
  current.FastenersTo2007_6946 = s.FastenersTo2007_6946;
  return current;
}

double TLayer::GetUNRoundedThermalResistance(int direction) const {
  return GetUNRoundedThermalResistance(direction, TLayerCalcSettings::Current());
}

double TLayer::GetRoundedThermalResistance(int direction) const {
  return GetRoundedThermalResistance(direction, TLayerCalcSettings::Current());
}

// GetUNRoundedThermalResistance (uLayer.h): type 17 from thickness and lambda, a membrane 0;
// then the directional value below for directions 1 and 2, else Resistance; the two surfaces
// keep it, a layer beyond a well-ventilated cavity and that cavity itself give 0.
double TLayer::DirectionalResistance(int direction, const TLayerCalcSettings &settings) const {
  double r = Resistance;
  if (LayerHasDirectionalResistance(OwnerConstruction, this)) {
    // A directional value of 0 or less counts as not given and falls back to Resistance below; a
    // loft space keeps it as it stands.
    r = direction == id_Outwardz ? TLayer_OutwardThermalResistance : TLayer_InwardThermalResistance;
    if (r <= 0 && LayerType != id_LoftSpace)
      r = Resistance;
    const int treatment = settings.TwoDirectionTreatment;
    if (TLayer_AuzInsulationDecreasePercent > 0 && (treatment == 1 || treatment == 2)) {
      // Mean temperature of the insulation in the two directions of the region [°C].
      double t = 0;
      if (OwnerConstruction->ConstructionProjectRegion == id_Australia_UvalueRegion)
        t = direction == id_Outwardz ? 15 : 30;
      else if (OwnerConstruction->ConstructionProjectRegion == id_NewZealand_UvalueRegion)
        t = direction == id_Outwardz ? 12 : 27;
      // The percentage applies per degree away from 23 °C. In Australia, r = 2 with 0.5 percent
      // gives f = 0.07 inward (30 °C), so r becomes 1.93. Outward (15 °C) f is -0.08 and r rises
      // to 2.08; treatment 2 refuses that gain and leaves 2.
      double f = r * TLayer_AuzInsulationDecreasePercent / 100 * (t - 23);
      if (treatment == 2 && f < 0)
        f = 0;
      r -= f;
    }
  }
  return r;
}

// GetRoundedThermalResistance (uLayer.h): an insulation layer's resistance rounded down while
// the setting is on.
double TLayer::RoundedDownResistance(double r) const {
  try {
    // For example 1.99 * 20 = 39.8 is cut to 39 and gives 1.95.
    return double(Trunc(r * 20)) / 20; // BR 443: down to a multiple of 0.05
  } catch (const EInvalidOp &) {
    // A log that cannot be written must not stop the calculation.
    LogEventQuietly(QStringLiteral("Error calculating thermal resistance"),
                    Format("Error calculating thermal resistance in layer %s. Resistance %f",
                           LayerName, Resistance),
                    eltError);
    return 0;
  }
}

// Compares the results of the two layer methods instead of repeating their rules, so the answer
// follows what the calculation does.
bool InsulationResistanceRoundedDown(const TConstruction &construction) {
  const TLayerCalcSettings settings = TLayerCalcSettings::Current();
  if (!settings.GlobalRoundDownThermalResistance)
    return false;
  const std::vector<int> directions =
      RegionUsesInwardOutward(construction.ConstructionProjectRegion)
          ? std::vector<int>{id_Outwardz, id_Inwardz}
          : std::vector<int>{id_ReturnUK};
  auto rounded = [&](const TLayer *l) {
    if (!l->IsInsulationLayer())
      return false;
    for (int d : directions)
      // A value already on a 0.05 step may come back with binary noise: that is no rounding.
      if (l->GetRoundedThermalResistance(d, settings) <
          l->GetUNRoundedThermalResistance(d, settings) - 1e-9)
        return true;
    return false;
  };
  for (int i = 0; i < construction.LayerCount(); ++i)
    if (rounded(construction.Layer(i)))
      return true;
  for (int i = 0; i < construction.VarLayerCollection.Count(); ++i)
    if (rounded(construction.VarLayerCollection.Object(i)))
      return true;
  return false;
}

// Each call changes one field and leaves the other two as they were. Layers without directional
// values take the number into Resistance whatever the direction.
void TLayer::SetThermalResistance(double NewThermalResistance, int direction) {
  if (LayerHasDirectionalResistance(OwnerConstruction, this) && direction == id_Outwardz)
    TLayer_OutwardThermalResistance = NewThermalResistance;
  else if (LayerHasDirectionalResistance(OwnerConstruction, this) && direction == id_Inwardz)
    TLayer_InwardThermalResistance = NewThermalResistance;
  else
    Resistance = NewThermalResistance;
}

// Thickness in metres over lambda: 100 mm at 0.035 gives 2.857. The outward and inward values are
// not touched.
void TLayer::ResetThermalResistance(bool roundto3dps) {
  Resistance = Over(mmThickness / 1000, Getlambda());
  if (roundto3dps)
    Resistance = RoundUpTo(Resistance, 3);
}

// ---- Construction surfaces and sums ----

namespace {

// Returns the stored number as it is, without the fallback to Resistance that
// DirectionalResistance has. The null layer stands for an empty construction.
double SurfaceValue(const TConstruction &c, const TLayer *layer, int direction) {
  if (!layer)
    return 0;
  if (LayerHasDirectionalResistance(&c, layer)) {
    if (direction == id_Outwardz)
      return layer->TLayer_OutwardThermalResistance;
    if (direction == id_Inwardz)
      return layer->TLayer_InwardThermalResistance;
  }
  return layer->Resistance;
}

} // namespace

double TConstruction::zgetExternalSurfaceResistance(int direction) const {
  return SurfaceValue(*this, LayerCount() ? Layer(0) : nullptr, direction);
}

double TConstruction::getInternalSurfaceResistance(int direction) const {
  return SurfaceValue(*this, LayerCount() ? Layer(LayerCount() - 1) : nullptr, direction);
}

void TConstruction::SetSurfRes(double IntRes, double ExtRes, double IntResInward,
                               double ExtResInward) {
  // With fewer than two layers the first and the last would not be separate surfaces.
  if (LayerCount() < 2)
    return;
  TLayer *first = Layer(0);
  TLayer *last = Layer(LayerCount() - 1);
  // A negative argument means leave this value alone; 0 is stored. The outward field is written
  // together with Resistance so that both agree.
  if (IntRes >= 0) {
    last->Resistance = IntRes;
    last->TLayer_OutwardThermalResistance = IntRes;
  }
  if (ExtRes >= 0) {
    first->Resistance = ExtRes;
    first->TLayer_OutwardThermalResistance = ExtRes;
  }
  if (IntResInward >= 0)
    last->TLayer_InwardThermalResistance = IntResInward;
  if (ExtResInward >= 0)
    first->TLayer_InwardThermalResistance = ExtResInward;
}

double TConstruction::getUnBridgedThermalResistance(int direction) const {
  const bool suspended = ConstructionElement == id_USuspendedGroundFloor;
  // A suspended ground floor leaves out its last layer; the underside resistance is added after
  // the loop instead, without a slope factor.
  const int end = suspended ? LayerCount() - 1 : LayerCount();
  double angle = StartingPitchAngle(*this);
  double sum = 0;
  for (int i = 0; i < end; ++i) {
    const TLayer *l = Layer(i);
    // The reset must come before the sum below, so that the loft space itself already counts with
    // factor 1. Bridged layers still pass through this test although they add nothing.
    if (l->LayerType == id_LoftSpace)
      angle = 0; // the loft space and what lies beyond it are not slope-corrected
    if (l->BridgeType == 0)
      sum += l->GetRoundedThermalResistance(direction) * PitchFactor(l->LayerType, this, angle);
  }
  if (suspended)
    sum += zSuspendedGroundFloorUndersideSurfaceResistance;
  return sum;
}

double TConstruction::getUnheatedSpaceResistance() const {
  // Internal area over the total loss: 20 m² against 30 m² at 0.5 plus 0.33 * 3 * 10 gives 20 /
  // 24.9 = 0.803.
  if (Use6946Post2007) {
    double losses = 0; // [W/K]
    for (const QString &line : ExternalElements)
      losses += ValFloat(GetField(line, QLatin1Char('|'), 1)) *
                ValFloat(GetField(line, QLatin1Char('|'), 2));
    losses += 0.33 * VentilationRate * VolumeOfUnheatedSpace;
    return Over(A_Internal, losses);
  }
  if (A_Internal == 0 && A_Externalz == 0)
    return 0;
  // Areas of 20 and 40 give 0.09 + 0.4 * 0.5 = 0.29. The cap of 0.5 takes over above a ratio of
  // 1.025.
  return std::min(0.5, 0.09 + 0.4 * Over(A_Internal, A_Externalz));
}

#include "uUvalueElement.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uInlineOver.h"
#include "uPromptService.h"
#include "uResistances.h"

#include <algorithm>
#include <array>

TUvalueElement::TUvalueElement(int NewLayersBridged, int NewTotalBridgesOff, int NewLayersUnbridged,
                               int NewHeatFlowPaths, double NewElementResistance,
                               double NewNonBridgedResistance,
                               const TMaterialArray &NewMaterialResistances,
                               const TBridgeReals &NewPathResistances,
                               const TMaterialArray &NewMaterialFractions,
                               const TBridgeReals &NewHeatPathFractions)
    : LayersBridged(NewLayersBridged), TotalBridgesOff(NewTotalBridgesOff),
      TotalHeatFlowPaths(NewHeatFlowPaths), LayersUnbridged(NewLayersUnbridged),
      ElementResistance(NewElementResistance), NonBridgedResistance(NewNonBridgedResistance),
      MaterialResistances(NewMaterialResistances), MaterialFractions(NewMaterialFractions),
      PathResistances(NewPathResistances), HeatPathFractions(NewHeatPathFractions) {}

namespace {

bool EndsElement(int type) {
  return type == id_UnVentedClearCavityz || type == id_IntAirSurface || type == id_LoftSpace ||
         type == id_VentedClearCavityz || type == id_VentedClearCavity6946_2007 ||
         type == id_SlightlyVentedCavity6946_2007;
}

// Cavities whose resistance is shared half and half with the next element.
bool IsSplitCavity(int type) {
  return type == id_UnVentedClearCavityz || type == id_VentedClearCavityz ||
         type == id_VentedClearCavity6946_2007 || type == id_SlightlyVentedCavity6946_2007;
}

bool SamePattern(const TLayer &a, const TLayer &b) {
  return a.zNonBridgeWidth == b.zNonBridgeWidth && a.zNonBridgeHeight == b.zNonBridgeHeight &&
         a.zBridgeWidth == b.zBridgeWidth &&
         a.TLayer_UseUserDefinedThermalBridgeProportion ==
             b.TLayer_UseUserDefinedThermalBridgeProportion &&
         a.TLayer_UserDefinedThermalBridgeProportion == b.TLayer_UserDefinedThermalBridgeProportion;
}

// Every field is set when a slot is taken.
struct TSlot {
  double MaterialResistance, BridgeResistance;
  double MaterialFraction, BridgeFraction;
};

// The element to fill next: one of the last run's, rewritten in place (it keeps its key and
// its path arrays), or a new one.
TUvalueElement &NextElement(TOwnedKeyedList<TUvalueElement> &elements, int number) {
  if (number <= elements.Count())
    return *elements.Object(number - 1);
  elements.Add(PadWithZeros(number, 4), std::make_unique<TUvalueElement>());
  return *elements.Object(number - 1);
}

// Only the slots and path entries of the element's last contents differ from the defaults.
void ResetSlotsFrom(TUvalueElement &e, int first) {
  for (int s = first; s <= e.LayersBridged; ++s)
    for (int m = 0; m <= 1; ++m) {
      e.MaterialResistances(s, m) = 0;
      e.MaterialFractions(s, m) = 0;
    }
}
void ResetPathsFrom(TUvalueElement &e, int first) {
  for (int p = first; p <= e.TotalHeatFlowPaths; ++p) {
    e.PathResistances[p] = 0;
    e.HeatPathFractions[p] = 1;
  }
}

} // namespace

TUvalueElement::TUvalueElement() {
  HeatPathFractions.Values.fill(1);
}

double TConstruction::CalculateHeatFlowElements(int VarLayerEntry, int direction) {
  return CalculateHeatFlowElements(VarLayerEntry, direction, TLayerCalcSettings::Current());
}

double TConstruction::CalculateHeatFlowElements(int VarLayerEntry, int direction,
                                                const TLayerCalcSettings &settings) {
  CalculatedFloorDeckResistance = 0;
  const int count = LayerCount();
  TLayer *entry = (VarLayerEntry >= 0 && VarLayerEntry < VarLayerCollection.Count())
                      ? VarLayerCollection.Object(VarLayerEntry)
                      : nullptr;
  auto layerAt = [&](int i) -> TLayer * {
    TLayer *l = Layer(i);
    return (entry && l == VarLayer) ? entry : l;
  };

  // The slope factor holds until a loft space, then the angle is 0.
  const double slopedFactor = PitchFactor(id_Normal, this, StartingPitchAngle(*this));
  const double flatFactor = PitchFactor(id_Normal, this, 0);
  bool flat = false;
  double carried = 0; // the half of a cavity that belongs to the next element
  double sum = 0;
  int number = 0;
  int start = 0;
  while (start < count) {
    // The element runs to the next cavity (or the last layer).
    int end = start;
    while (end < count - 1 && !EndsElement(Layer(end)->LayerType))
      ++end;
    int bridgedCount = 0;
    int unbridgedCount = 0;
    for (int i = start; i <= end; ++i) {
      if (layerAt(i)->BridgeType >= 1)
        ++bridgedCount;
      if (Layer(i)->BridgeType < 1)
        ++unbridgedCount;
    }
    // Too many bridged layers: the walk stops here.
    if (bridgedCount > MaxBridgedLayersPerElement) {
      if (!QuietMode)
        PromptInformation(
            Format("Cannot calculate more than %d bridged layers per element in this version.",
                   MaxBridgedLayersPerElement));
      break;
    }
    // As calculated, with the variable-layer entry in place.
    std::array<const TLayer *, MaxBridgedLayersPerElement> bridged{};
    for (int i = start, k = 0; i <= end; ++i)
      if (layerAt(i)->BridgeType >= 1)
        bridged[size_t(k++)] = layerAt(i);
    // Ordinals of the bridged layers that close their pattern.
    std::array<int, MaxBridgedLayersPerElement> closing{};
    int closingCount = 0;
    for (int k = 0; k < bridgedCount; ++k) {
      bool continued = false;
      for (int j = k + 1; j < bridgedCount && !continued; ++j)
        continued = SamePattern(*bridged[size_t(k)], *bridged[size_t(j)]);
      if (!continued)
        closing[size_t(closingCount++)] = k + 1;
    }
    // Unbridged resistances summed (half a cavity or loft space goes on to the next element);
    // each bridged layer fills a slot with its resistances and fractions.
    double unbridged = carried;
    carried = 0;
    std::array<TSlot, MaxBridgedLayersPerElement> bridgeSlots;
    int slotCount = 0;
    for (int i = start; i <= end; ++i) {
      TLayer *l = layerAt(i);
      const double pf = flat ? flatFactor : slopedFactor;
      if (l->BridgeType < 1) {
        const double r = l->GetRoundedThermalResistance(direction, settings);
        if (IsSplitCavity(l->LayerType)) {
          unbridged += r * pf / 2;
          carried = r * pf / 2;
        } else if (l->LayerType == id_LoftSpace) {
          unbridged += r * pf / 2;
          carried = r / 2;
          flat = true;
        } else {
          unbridged += r * pf;
        }
      } else if (l->BridgeType <= 2) {
        TSlot &slot = bridgeSlots[size_t(slotCount++)];
        slot.MaterialResistance = l->GetRoundedThermalResistance(direction, settings) * pf;
        slot.BridgeResistance = l->getBridgeThResT() * pf;
        const double w = l->zNonBridgeWidth, h = l->zNonBridgeHeight, b = l->zBridgeWidth;
        if (l->TLayer_UseUserDefinedThermalBridgeProportion)
          slot.MaterialFraction = 1 - l->TLayer_UserDefinedThermalBridgeProportion;
        else if (l->BridgeType == 1)
          slot.MaterialFraction = InlineOver(w, w + b);
        else
          slot.MaterialFraction = InlineOver(w * h, (w + b) * (h + b));
        slot.BridgeFraction = 1 - slot.MaterialFraction;
      }
    }
    const int totalBridgesOff = slotCount;
    // Linked layers share one pattern: fold each into the layer that closes it.
    {
      int k = 0, next = 0;
      for (int i = 1; slotCount > closingCount && k + 1 < slotCount; ++i) {
        if (next < closingCount && closing[size_t(next)] == i) {
          ++k;
          ++next;
        } else {
          TSlot &into = bridgeSlots[size_t(k)];
          const TSlot &from = bridgeSlots[size_t(k + 1)];
          into.MaterialResistance += from.MaterialResistance;
          into.BridgeResistance += from.BridgeResistance;
          into.MaterialFraction = from.MaterialFraction;
          into.BridgeFraction = from.BridgeFraction;
          std::copy(bridgeSlots.begin() + k + 2, bridgeSlots.begin() + slotCount,
                    bridgeSlots.begin() + k + 1);
          --slotCount;
        }
      }
    }
    // Every combination of material and bridge across the bridgeSlots is one path.
    const int n = slotCount;
    ++number;
    TUvalueElement &e = NextElement(zElements, number);
    ResetSlotsFrom(e, n + 1);
    for (int s = 1; s <= n; ++s) {
      const TSlot &slot = bridgeSlots[size_t(s - 1)];
      e.MaterialResistances(s, 0) = slot.MaterialResistance;
      e.MaterialResistances(s, 1) = slot.BridgeResistance;
      e.MaterialFractions(s, 0) = slot.MaterialFraction;
      e.MaterialFractions(s, 1) = slot.BridgeFraction;
    }
    double elementResistance = unbridged;
    int paths = 0;
    if (n >= 1) {
      paths = 1 << n;
      double conductance = 0;
      for (int p = 0; p < paths; ++p) {
        double r = unbridged, f = 1;
        for (int s = 1; s <= n; ++s) {
          const TSlot &slot = bridgeSlots[size_t(s - 1)];
          if (p & (1 << (n - s))) {
            r += slot.BridgeResistance;
            f *= slot.BridgeFraction;
          } else {
            r += slot.MaterialResistance;
            f *= slot.MaterialFraction;
          }
        }
        e.PathResistances[p + 1] = r;
        e.HeatPathFractions[p + 1] = f;
        conductance += InlineOver(f, r);
      }
      elementResistance = InlineOver(1, conductance);
    }
    // Clear the unused paths and record the element's results.
    ResetPathsFrom(e, paths + 1);
    e.LayersBridged = n;
    e.TotalBridgesOff = totalBridgesOff;
    e.TotalHeatFlowPaths = paths;
    e.LayersUnbridged = unbridgedCount;
    e.ElementResistance = elementResistance;
    e.NonBridgedResistance = unbridged;
    sum += elementResistance;
    // The inside surface ends the walk.
    if (Layer(end)->LayerType == id_IntAirSurface)
      break;
    start = end + 1;
  }
  // Elements beyond this run's are left over from an earlier one.
  while (zElements.Count() > number)
    zElements.Delete(zElements.Count() - 1);
  return sum;
}

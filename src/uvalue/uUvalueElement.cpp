#include "uUvalueElement.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uResistances.h"

#include <vector>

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

struct TSlot {
  double MaterialResistance = 0, BridgeResistance = 0;
  double MaterialFraction = 0, BridgeFraction = 0;
};

} // namespace

double TConstruction::CalculateHeatFlowElements(int VarLayerEntry, int direction) {
  CalculatedFloorDeckResistance = 0;
  zElements.Clear();
  const int count = LayerCount();
  TLayer *entry = (VarLayerEntry >= 0 && VarLayerEntry < VarLayerCollection.Count())
                      ? VarLayerCollection.Object(VarLayerEntry)
                      : nullptr;
  auto layerAt = [&](int i) -> TLayer * {
    TLayer *l = Layer(i);
    return (entry && l == VarLayer) ? entry : l;
  };

  double angle = StartingPitchAngle(*this);
  double carried = 0; // the half of a cavity that belongs to the next element
  double sum = 0;
  int number = 0;
  int start = 0;
  while (start < count) {
    // 1. The element runs to the next cavity (or the last layer).
    int end = start;
    while (end < count - 1 && !EndsElement(Layer(end)->LayerType))
      ++end;
    std::vector<TLayer *> bridged; // as calculated, with the variable-layer entry in place
    int unbridgedCount = 0;
    for (int i = start; i <= end; ++i) {
      if (layerAt(i)->BridgeType >= 1)
        bridged.push_back(layerAt(i));
      if (Layer(i)->BridgeType < 1)
        ++unbridgedCount;
    }
    // 2.
    if (int(bridged.size()) > MaxBridgedLayersPerElement) {
      if (!QuietMode)
        PromptInformation(
            Format("Cannot calculate more than %d bridged layers per element in this version.",
                   MaxBridgedLayersPerElement));
      return sum;
    }
    // 3. Ordinals of the bridged layers that close their pattern.
    std::vector<int> closing;
    for (size_t k = 0; k < bridged.size(); ++k) {
      bool continued = false;
      for (size_t j = k + 1; j < bridged.size() && !continued; ++j)
        continued = SamePattern(*bridged[k], *bridged[j]);
      if (!continued)
        closing.push_back(int(k) + 1);
    }
    // 4.
    double unbridged = carried;
    carried = 0;
    std::vector<TSlot> bridgeSlots;
    for (int i = start; i <= end; ++i) {
      TLayer *l = layerAt(i);
      const double pf = PitchFactor(l->LayerType, this, angle);
      if (l->BridgeType < 1) {
        const double r = l->GetRoundedThermalResistance(direction);
        if (IsSplitCavity(l->LayerType)) {
          unbridged += r * pf / 2;
          carried = r * pf / 2;
        } else if (l->LayerType == id_LoftSpace) {
          unbridged += r * pf / 2;
          carried = r / 2;
          angle = 0;
        } else {
          unbridged += r * pf;
        }
      } else if (l->BridgeType <= 2) {
        TSlot slot;
        slot.MaterialResistance = l->GetRoundedThermalResistance(direction) * pf;
        slot.BridgeResistance = l->getBridgeThResT() * pf;
        const double w = l->zNonBridgeWidth, h = l->zNonBridgeHeight, b = l->zBridgeWidth;
        if (l->TLayer_UseUserDefinedThermalBridgeProportion)
          slot.MaterialFraction = 1 - l->TLayer_UserDefinedThermalBridgeProportion;
        else if (l->BridgeType == 1)
          slot.MaterialFraction = Over(w, w + b);
        else
          slot.MaterialFraction = Over(w * h, (w + b) * (h + b));
        slot.BridgeFraction = 1 - slot.MaterialFraction;
        bridgeSlots.push_back(slot);
      }
    }
    const int totalBridgesOff = int(bridgeSlots.size());
    // 5. Linked layers share one pattern: fold each into the layer that closes it.
    {
      size_t k = 0, next = 0;
      for (int i = 1; bridgeSlots.size() > closing.size() && k + 1 < bridgeSlots.size(); ++i) {
        if (next < closing.size() && closing[next] == i) {
          ++k;
          ++next;
        } else {
          bridgeSlots[k].MaterialResistance += bridgeSlots[k + 1].MaterialResistance;
          bridgeSlots[k].BridgeResistance += bridgeSlots[k + 1].BridgeResistance;
          bridgeSlots[k].MaterialFraction = bridgeSlots[k + 1].MaterialFraction;
          bridgeSlots[k].BridgeFraction = bridgeSlots[k + 1].BridgeFraction;
          bridgeSlots.erase(bridgeSlots.begin() + long(k) + 1);
        }
      }
    }
    // 6. Every combination of material and bridge across the bridgeSlots is one path.
    const int n = int(bridgeSlots.size());
    TMaterialArray materialResistances, materialFractions;
    TBridgeReals pathResistances, pathFractions;
    pathFractions.Values.fill(1);
    for (int s = 1; s <= n; ++s) {
      materialResistances(s, 0) = bridgeSlots[size_t(s - 1)].MaterialResistance;
      materialResistances(s, 1) = bridgeSlots[size_t(s - 1)].BridgeResistance;
      materialFractions(s, 0) = bridgeSlots[size_t(s - 1)].MaterialFraction;
      materialFractions(s, 1) = bridgeSlots[size_t(s - 1)].BridgeFraction;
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
        pathResistances[p + 1] = r;
        pathFractions[p + 1] = f;
        conductance += Over(f, r);
      }
      elementResistance = Over(1, conductance);
    }
    // 7.
    sum += elementResistance;
    ++number;
    zElements.Add(PadWithZeros(number, 4),
                  std::make_unique<TUvalueElement>(
                      n, totalBridgesOff, unbridgedCount, paths, elementResistance, unbridged,
                      materialResistances, pathResistances, materialFractions, pathFractions));
    // 8.
    if (Layer(end)->LayerType == id_IntAirSurface)
      break;
    start = end + 1;
  }
  return sum;
}

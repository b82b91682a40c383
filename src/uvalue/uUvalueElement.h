#pragma once
// One heat-flow element: a run of layers ending with a cavity or the inside surface, with
// the parallel paths through its bridged layers.

#include "UvalueObjects.h"

// Most bridged layers an element can hold (2^10 paths).
constexpr int MaxBridgedLayersPerElement = 10;

class TUvalueElement {
public:
  // No bridged layer and no path: path resistances 0, path fractions 1.
  TUvalueElement();
  TUvalueElement(int NewLayersBridged, int NewTotalBridgesOff, int NewLayersUnbridged,
                 int NewHeatFlowPaths, double NewElementResistance, double NewNonBridgedResistance,
                 const TMaterialArray &NewMaterialResistances,
                 const TBridgeReals &NewPathResistances, const TMaterialArray &NewMaterialFractions,
                 const TBridgeReals &NewHeatPathFractions);

  int GetLayersBridged() const { return LayersBridged; }
  int GetTotalLayersBridged() const { return TotalBridgesOff; }
  int GetHeatFlowPaths() const { return TotalHeatFlowPaths; }
  int GetLayersUnbridged() const { return LayersUnbridged; }
  double GetElementResistance() const { return ElementResistance; }
  double GetNonBridgedResistance() const { return NonBridgedResistance; }
  // Index from 1.
  double NewGetPathResistance(int Index) const { return PathResistances[Index]; }
  // LayerNum 1..10, Material 0 (material) or 1 (bridge).
  double GetMaterialFraction(int LayerNum, int Material) const {
    return MaterialFractions(LayerNum, Material);
  }
  double GetHeatPathFraction(int Index) const { return HeatPathFractions[Index]; }

  int LayersBridged = 0;
  int TotalBridgesOff = 0;
  int TotalHeatFlowPaths = 0;
  int LayersUnbridged = 0;
  double ElementResistance = 0;    // [m2K/W]
  double NonBridgedResistance = 0; // [m2K/W]
  TMaterialArray MaterialResistances;
  TMaterialArray MaterialFractions;
  // Slots beyond LayersBridged hold 0, path entries beyond TotalHeatFlowPaths 0 and 1:
  // CalculateHeatFlowElements rewrites an element in place and resets only what its earlier
  // contents used.
  TBridgeReals PathResistances;
  TBridgeReals HeatPathFractions;
};

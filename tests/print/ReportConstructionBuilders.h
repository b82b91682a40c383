#pragma once
// Layers for the report tests' constructions: a material by thickness and conductivity, and a
// layer bridged at a given proportion.

#include "uConstruction.h"
#include "uLayer.h"

#include <QString>

namespace reportbuild {

inline TLayer *Add(TConstruction &c, const TLayerParams &p) {
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

inline TLayerParams Material(const QString &name, double mm, double lambda, double resistance = 0) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewResistance = resistance;
  p.NewVpResV = 50;
  p.NewDensity = 1000;
  p.NewSpecificHeatCapacity = 1000;
  p.NewMoistSens = 1;
  return p;
}

inline TLayer *Bridge(TLayer *l, const QString &bridge, double lambda, double proportion) {
  l->BridgeType = 1;
  l->BridgeName = bridge;
  l->BridgeLambda = lambda;
  l->BridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  l->TLayer_UseUserDefinedThermalBridgeProportion = true;
  l->TLayer_UserDefinedThermalBridgeProportion = proportion;
  return l;
}

} // namespace reportbuild

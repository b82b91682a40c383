#pragma once

// Layer kinds, bridge-thickness flags and steel-frame/rail roles: shared by the
// materials products and the layers of a construction. Values are stored in the
// materials files and project files, so they never change.

enum LayerTypes : int {
  id_NormalUndefinedLayerType = 0,
  id_Normal = 1,
  id_NotUsedReserved = 2,
  id_Membrane = 3,
  id_Composite = 4,
  id_UnVentedClearCavityz = 5,
  id_ExtAirSurface = 6,
  id_IntAirSurface = 7,
  id_LoftSpace = 8,
  id_VariableLayer = 9,
  id_BridgedCavity = 10,
  id_VentedClearCavityz = 11,
  id_BridgedFloorSlab = 12,
  id_BridgedFloorSlabScreed = 13,
  id_TimberFloorDeck = 14,
  id_FixedVPRes = 15,
  id_LayerList = 16,
  id_TapperedLayer = 17,
  id_VentedClearCavity6946_2007 = 18,
  id_SlightlyVentedCavity6946_2007 = 19,
  id_AuzSubfloorAirFilm = 20,
};

enum BridgeThicknessFlags : int {
  id_BridgeThicknessFixedAtValue = 0,
  id_BridgeThicknessFollowsMaterial = 1,
};

enum SteelFrameAndRailLayerTypes : int {
  id_UndefinedSteelFrameAndRailLayerTypes = 0,
  id_BridgedByRail = 1,
  id_NewIsSecondCompressedLayer = 2,
  id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners = 3,
  id_XPSLayerIndex = 4,
};

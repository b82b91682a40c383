/*
 * Builds constructions and layers with predictable values for tests that write a record and
 * compare what comes back. MakeTestConstruction creates the construction, takes its numbered
 * layers and one variable layer from MakeTestLayer, hands them over through AddTestLayer and then
 * assigns the construction's own members. The seed shifts many of the numbers, so records made
 * with different seeds can be told apart, while equal arguments give equal contents. The functions
 * share no state. The caller owns what the two Make functions return; the pointer from
 * AddTestLayer belongs to the construction.
 */
#pragma once
// Constructions with a distinct value in every stored field, so that a reader that drops or
// swaps a field changes the bytes written back.

#include "uConstruction.h"

#include <QString>
#include <memory>

// Fills a parameter struct, builds the layer from it, then sets further members on the finished
// layer. Only some fields follow the seed: seed 1 gives thickness 101, Newlambda 0.036,
// NewResistance 2.6 and the bridge name "Timber 1", while NewNonBridgeWidth stays 550 whatever the
// seed.
inline std::unique_ptr<TLayer> MakeTestLayer(const QString &name, int seed) {
  TLayerParams p;
  p.NewName = name;
  p.NewBridgeName = QStringLiteral("Timber %1").arg(seed);
  p.NewThickness = 100 + seed;
  // The divisors here and in the next line are floating-point so that a small seed is not lost to
  // integer division: seed 4 adds 0.004 and gives 0.039, where 4 / 1000 would add 0.
  p.Newlambda = 0.035 + seed / 1000.0;
  p.NewResistance = 2.5 + seed / 10.0;
  p.NewVpResV = 50 + seed;
  p.NewVpResT = 5 + seed;
  p.NewDensity = 30 + seed;
  p.NewBridgeLambda = 0.13;
  p.NewBridgeThResT = 0.75 + seed;
  p.NewNonBridgeWidth = 550;
  p.NewNonBridgeHeight = 0;
  p.NewBridgeWidth = 38 + seed;
  p.NewIntSurfEm = 1;
  p.NewExtSurfEm = 2;
  p.NewBridgeType = 1;
  p.NewBridgeThickness = 90 + seed;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFixedAtValue;
  p.NewLayerType = id_Normal;
  p.NewMoistSens = -1;
  p.NewAirGapDeltaU = 0.01 * seed;
  p.NewPattern = 3;
  p.NewSecondPattern = 4;
  p.NewThirdPattern = 5;
  p.NewSecondPatternInside = 1;
  p.NewmmSecondPatternThickness = 12;
  p.NewmmThirdPatternThickness = 13;
  p.NewLayerHasSecondBridge = true;
  p.NewSecondBridgeLambda = 50;
  p.NewSecondBridgeWidth = 1.5;
  p.NewSecondBridgeName = QStringLiteral("Steel");
  p.NewSecondBridgeThResT = 0.002;
  p.NewSpecificHeatCapacity = 1400;
  p.NewSpareReal4 = 4.5;
  p.NewSpareReal5 = 5.5;
  p.NewSteelFrameAndRailLayerType = id_BridgedByRail;
  p.NewSpareInt2 = 2;
  p.NewSpareInt3 = 3;
  p.NewSpareInt4 = 4;
  p.NewSpareInt5 = 5;
  p.NewIsSecondCompressedLayer = true;
  p.NewIsXPSLayer = true;
  // The parameters have to be complete here. A new stored field is set above this line if
  // TLayerParams carries it, and on the finished layer below if it does not.
  auto l = std::make_unique<TLayer>(p);
  l->ListOfThicknesses = {QStringLiteral("100"), QStringLiteral("120")};
  l->ListOfLayersNotToUseWithThisOne = {QStringLiteral("Foil")};
  l->LayerHoldsConstructionMechFastenerDetails = true;
  l->Layer_ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan80mm;
  l->Layer_ConstructionSteelFrameType = id_WarmSteelFrame;
  l->Layer_mmConstructionSteelStudSpacing = 600;
  l->Layer_mmConstructionSteelStudDepth = 150;
  l->TLayer_Alpha = 0.8;
  l->TLayer_FastenerTC = 17;
  l->TLayer_Fastenerpm = 4.4;
  l->TLayer_mmsquFastenersxArea = 12.5;
  l->Linked = true;
  l->TLayer_AustralianProductCB = true;
  l->TLayer_UseUserDefinedThermalBridgeProportion = true;
  l->TLayer_UsePointThermalTransmittancez = true;
  l->SmallAirSpace_HeatFlowDirection = 2;
  l->VentedCavityOpening = 700;
  l->Angle = 45;
  l->TLayer_RequisiteProdID = 11;
  l->TLayer_ProdIDz = 12;
  l->TLayer_FastenersRecess = 3.5;
  l->SmallAirSpace_mm_d = 25;
  l->SmallAirSpace_mm_b = 400;
  l->SmallAirSpace_hro = 4.9;
  l->SmallAirSpace_E1 = 0.05;
  l->SmallAirSpace_E2 = 0.85;
  l->TLayer_InwardThermalResistance = 0.33;
  l->TLayer_OutwardThermalResistance = 0.44;
  l->TLayer_AuzInsulationDecreasePercent = 2.5;
  l->TLayer_UserDefinedThermalBridgeProportion = 0.12;
  l->TLayer_AuzInsulationTypez = QStringLiteral("Bulk");
  // One string with several parts between bars, so a reader or writer that splits at the bar or
  // loses one changes the text.
  l->TLayer_StandardThermalBridgestr = QStringLiteral("Timber studs|Softwood|0.13|0.15|0");
  l->TLayer_MechanicalFastenerCorrectionDescription = QStringLiteral("Steel ties");
  l->TLayer_SourceStr = QStringLiteral("BBA 123");
  l->TLayer_SourceIDs = QStringLiteral("7|8");
  return l;
}

// Adds a layer through the construction (which keeps a copy) with the carried lists.
inline TLayer *AddTestLayer(TConstruction &c, int index, bool varList,
                            std::unique_ptr<TLayer> layer) {
  // AddLayer gets a bare pointer, and the layer passed in is destroyed when this function returns.
  // Later changes must go through the returned pointer, which the caller must not delete.
  TLayer *added = c.AddLayer(index, varList, layer.get(), false);
  // Both lists are set on the kept layer itself, so they are present whatever AddLayer carries
  // over. The source is still alive here because the parameter owns it until the return.
  added->ListOfThicknesses = layer->ListOfThicknesses;
  added->ListOfLayersNotToUseWithThisOne = layer->ListOfLayersNotToUseWithThisOne;
  return added;
}

// Each layer gets a seed of its own. With seed 10 and three layers the thicknesses are 111, 112
// and 113, and the variable layer, made with seed 30, has 130. From 20 layers on, one numbered
// layer would share the seed of the variable layer and differ from it only by name.
inline std::unique_ptr<TConstruction> MakeTestConstruction(const QString &name, int seed,
                                                           int layers = 3) {
  auto c = std::make_unique<TConstruction>(name, QStringLiteral("Description of ") + name);
  for (int i = 1; i <= layers; ++i)
    AddTestLayer(*c, i, false, MakeTestLayer(QStringLiteral("Layer %1").arg(i), seed + i));
  // The variable layer goes into the other list by the true flag, with index 0, whereas the
  // numbered layers above start at index 1.
  AddTestLayer(*c, 0, true, MakeTestLayer(QStringLiteral("Variable A"), seed + 20));
  for (int i = 0; i < 6; ++i) {
    c->ConstructionClient[size_t(i)] = QStringLiteral("Client line %1").arg(i + 1);
    c->ConstructionProjectStrs[size_t(i)] = QStringLiteral("Project line %1").arg(i + 1);
  }
  c->ConstructionProjectDate = QStringLiteral("3 March 2024");
  c->ConstructionProjectRef = QStringLiteral("REF-%1").arg(seed);
  c->RoofPitch = 35 + seed;
  c->zExposure = id_ExposedExp;
  c->ConstructionElement = id_UWall;
  c->InternalEmis = LowEmmissivity;
  c->ExternalEmis = NoEmmissivity;
  c->SetSurfRes(0.13, 0.04, 0, 0);
  c->InternalWntTemp = 20;
  c->ExternalWntTemp = -2.5;
  c->InternalWntRH = 55;
  c->ExternalWntRH = 90;
  c->InternalSumTemp = 21;
  c->ExternalSumTemp = 17;
  c->InternalSumRH = 60;
  c->ExternalSumRH = 70;
  c->BuildUpPeriod = 62;
  c->BuildingUseStr = QStringLiteral("Offices");
  c->PoverACalculated = true;
  c->GroundFloorCalcMethod = id_LengthBreadth;
  c->GroundFloorType = id_BeamAndBlockFloor;
  c->EdgeInsulationType = id_VertEdgeInsulation;
  // Running value for the list of members below; it grows after each one, so no two of them get
  // the same number.
  double x = 1;
  // The position in this list decides the value a member gets. Inserting a member in the middle
  // shifts the values of those after it; adding one at the end leaves the others as they were.
  for (double *f : {&c->zDeckResistance,
                    &c->FloorLength,
                    &c->FloorBreadth,
                    &c->FloorPerimeter,
                    &c->FloorArea,
                    &c->FloorPOverA,
                    &c->EIIntSurfaceRes,
                    &c->EIExtSurfaceRes,
                    &c->EIInsulationThickness,
                    &c->EIInsulationConductivity,
                    &c->EIInsulationWidthDepth,
                    &c->BlockConductivity,
                    &c->mmBlockWidth,
                    &c->BeamConductivity,
                    &c->mmBeamWidth,
                    &c->EarthConductivity,
                    &c->WallThickness,
                    &c->mmScreedDepth,
                    &c->ScreedConductivity,
                    &c->mmBlockThickness,
                    &c->Alpha,
                    &c->FastenerTC,
                    &c->Fastenerpm,
                    &c->mmsquFastenersxArea,
                    &c->A_Internal,
                    &c->MeterFloorHeightAboveExtGround,
                    &c->UnderfloorWallUvalue,
                    &c->VentOpening,
                    &c->AverageWindSpeed,
                    &c->WindShieldFactor,
                    &c->ISOInternalTemperature,
                    &c->ThermalResistanceOffInsulationLayer,
                    &c->ThicknessOffInsulationLayer,
                    &c->P312_mm_RailWidth_w,
                    &c->P312_mm_RailSpacing_s,
                    &c->P312_mm_RailDepth_d,
                    &c->P312_mm_Dp_DepthOfProfile,
                    &c->P312_mm_Dr_DistanceBetweenRibs,
                    &c->P312_mm_Dp_WidthOfProfile,
                    &c->InvertedRoof_fx,
                    &c->InvertedRoof_p,
                    &c->RainscreenCladding_XorL_1,
                    &c->RainscreenCladding_NorA_1,
                    &c->notusedmmMinimumTaperedLayerThickness,
                    &c->FastenersRecess,
                    &c->VentilationRate,
                    &c->VolumeOfUnheatedSpace,
                    &c->zSuspendedGroundFloorUndersideSurfaceResistance,
                    &c->AuzOutwardSubfloorAirfilmResistance,
                    &c->AuzInwardSubfloorAirfilmResistance,
                    &c->AuzOutwardGroundResistance,
                    &c->AuzIntwardGroundResistance,
                    &c->zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
                    &c->ResistanceOfInsulationOnGroundRg,
                    &c->WindpostLengthMeter,
                    &c->WindpostArea,
                    &c->WindpostPsiz,
                    &c->RainscreenCladding_Psi_1,
                    &c->RainscreenCladding_XorL_2,
                    &c->RainscreenCladding_NorA_2,
                    &c->RainscreenCladding_Psi_2,
                    &c->DeckThickness}) {
    *f = x + seed / 100.0;
    // With seed 10 the first three members get 1.10, 2.35 and 3.60. The seed adds the same amount
    // to each, so the gap of 1.25 between neighbours remains.
    x += 1.25;
  }
  c->A_Externalz = 0; // with both areas above 0 the reader turns Use6946Post2007 off
  c->EdgeBlockDiscription = QStringLiteral("Edge blocks");
  c->BlockAndBeamDescription = QStringLiteral("Beam and block");
  c->InsulationName = QStringLiteral("PIR");
  c->CalcDeck = true;
  c->TrenchBlock = true;
  c->FileNote1 = 3;
  c->FileNote2 = 4;
  c->ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan50mm;
  c->mmConstructionSteelStudSpacing = 610;
  c->mmConstructionSteelStudDepth = 140;
  c->ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
  c->SetUse2003CondensationMethod(false);
  c->NewBuildingLocation = QStringLiteral("Leeds");
  c->NewBuildingUse = QStringLiteral("Dwelling");
  // The two arrays use ranges that do not meet, 0.25 to 23.25 and 100.5 to 123.5, so swapped
  // arrays and shifted slots both show.
  for (int i = 0; i < 24; ++i) {
    c->ExtConditions[size_t(i)] = i + 0.25;
    c->IntConditions[size_t(i)] = 100 + i + 0.5;
  }
  c->ClientTel = QStringLiteral("0113 000");
  c->ClientFax = QStringLiteral("0113 001");
  c->ClientEmail = QStringLiteral("a@b.c");
  c->isSCI_P312 = true;
  c->isInsulationCompressed = true;
  c->isInvertedRoof = true;
  c->zMechanicalFastenerCorrectionCBIndex = 2;
  c->isRainscreenCladding = true;
  // Two areas are needed to show a mix-up of order: the first has area 10, thickness 50 and
  // minimum 25, the second 11, 51 and 26. Counting TaperType from k + 1 keeps both away from the
  // value 0.
  for (int k = 0; k < 2; ++k) {
    auto a = std::make_unique<TTaperedArea>();
    a->TaperArea = 10 + k;
    a->mmTaperThickness = 50 + k;
    a->TaperType = TaperTypes(k + 1);
    a->TaperDescription = QStringLiteral("Area %1").arg(k + 1);
    a->mmTaperMinThickness = 25 + k;
    a->TaperLambda = 0.022;
    // The key is copied out first because the next call gives the area away. The order in which
    // arguments are evaluated is not fixed, so reading the description inside that call could come
    // after the move.
    const QString key = a->TaperDescription;
    c->TaperedAreas.Add(key, std::move(a));
  }
  c->ConstructionProjectRegion = id_Ireland_UvalueRegion;
  c->ExternalElements = {QStringLiteral("10.5|0.3"), QStringLiteral("4|1.8")};
  c->InternalConditionsStr = QStringLiteral("Class 3");
  c->UvalueReportNotes = QStringLiteral("Notes");
  c->RainAndBrackectDescription1 = QStringLiteral("Brackets");
  c->RainAndBrackectDescription2 = QStringLiteral("Rails");
  c->RiskLevel = 2;
  c->EnvironmentalClimat = 3;
  c->EnvironmentalOccupancy = 4;
  c->AuzVentedGroundFloor = id_Vented;
  c->AuzEmmGroundFloorCavity = id_HighEmmGroundFloorCavity;
  c->LoftHatchInsulation = id_50mmLoftHatchInsulation;
  c->RainAndBrackectSystem1 = id_RailType;
  c->RainAndBrackectSystem2 = id_BracketType;
  c->RoofConstruction = id_SheetedRoofOverCladding;
  // A_Internal got a value above 0 in the member loop (31 plus the seed share), so it is the 0 in
  // A_Externalz that lets this flag come back as true.
  c->Use6946Post2007 = true;
  c->CalcIntBasedOnExt = false;
  c->UseInternalDesignData = true;
  c->HasWindpost = true;
  c->UsePointThermalTransmittance = true;
  return c;
}

#include "uUvalueImportExport.h"

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uProjectFileParts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <tuple>

namespace {

QString N(const char *base, int i) {
  return Format("%s%d", base, i);
}

} // namespace

QString TUvalueImportExport::GetExportJSON(TConstruction *Construction) {
  FConstruction = Construction;
  FWriteJsonAnyway = false;
  TConstruction &c = *Construction;
  TJsonObject o;
  // 1 to 9
  o.AddRaw(QStringLiteral("QDP_JSON_Identifier"), JsonQuote(QStringLiteral("QDP_JSON")));
  o.AddRaw(QStringLiteral("QDP_JSON_Version"), JsonQuote(QStringLiteral("1")));
  AddStringPair(o, QStringLiteral("ConstructionName"), c.ConstructionName);
  AddStringPair(o, QStringLiteral("ConstructionDescription"), c.ConstructionDescription);
  for (int i = 1; i <= 6; ++i) {
    AddStringPair(o, N("ConstructionClient", i), c.ConstructionClient[size_t(i - 1)]);
    AddStringPair(o, N("ConstructionProjectStrs", i), c.ConstructionProjectStrs[size_t(i - 1)]);
  }
  AddStringPair(o, QStringLiteral("ConstructionProjectDate"), c.ConstructionProjectDate);
  AddStringPair(o, QStringLiteral("ConstructionProjectRef"), c.ConstructionProjectRef);
  AddFloatPair(o, QStringLiteral("RoofPitch"), c.RoofPitch);
  AddIntegerPair(o, QStringLiteral("Exposure"), c.zExposure);
  AddIntegerPair(o, QStringLiteral("ConstructionElement"), c.ConstructionElement);
  AddIntegerPair(o, QStringLiteral("InternalEmis"), c.InternalEmis);
  AddIntegerPair(o, QStringLiteral("ExternalEmis"), c.ExternalEmis);
  // 10 to 13
  auto layerObject = [this](TLayer &l) {
    TJsonObject j;
    AddStringPair(j, QStringLiteral("LayerName"), l.LayerName);
    AddFloatPair(j, QStringLiteral("VarLayerUvalue"), l.VarLayerUvalue);
    AddStringPair(j, QStringLiteral("BridgeName"), l.BridgeName);
    AddFloatPair(j, QStringLiteral("mmThickness"), l.GetmmThickness());
    AddFloatPair(j, QStringLiteral("lambda"), l.lambda);
    AddFloatPair(j, QStringLiteral("Resistance"), l.getResistance());
    AddFloatPair(j, QStringLiteral("VpResV"), l.getVpResV());
    AddFloatPair(j, QStringLiteral("VpResT"), l.getVpResT());
    AddFloatPair(j, QStringLiteral("Density"), l.Density);
    AddFloatPair(j, QStringLiteral("BridgeLambda"), l.BridgeLambda);
    AddFloatPair(j, QStringLiteral("BridgeThResT"), l.getBridgeThResT());
    AddFloatPair(j, QStringLiteral("NonBridgeWidth"), l.zNonBridgeWidth);
    AddFloatPair(j, QStringLiteral("NonBridgeHeight"), l.zNonBridgeHeight);
    AddFloatPair(j, QStringLiteral("BridgeWidth"), l.zBridgeWidth);
    AddIntegerPair(j, QStringLiteral("LayerType"), l.LayerType);
    AddIntegerPair(j, QStringLiteral("IntSurfEm"), l.IntSurfEm);
    AddIntegerPair(j, QStringLiteral("ExtSurfEm"), l.ExtSurfEm);
    AddIntegerPair(j, QStringLiteral("BridgeType"), l.getBridgeType());
    AddFloatPair(j, QStringLiteral("BridgeThickness"), l.BridgeThickness);
    AddIntegerPair(j, QStringLiteral("MoistSensAndPatCode"), l.GetMoistSensAndPatCodez());
    AddFloatPair(j, QStringLiteral("AirGapDeltaU"), l.AirGapDeltaU);
    AddIntegerPair(j, QStringLiteral("BridgeThicknessFlag"), l.BridgeThicknessFlag);
    AddIntegerPair(j, QStringLiteral("Pattern"), l.Pattern);
    AddIntegerPair(j, QStringLiteral("SecondPattern"), l.SecondPattern);
    AddIntegerPair(j, QStringLiteral("ThirdPattern"), l.ThirdPattern);
    AddIntegerPair(j, QStringLiteral("SecondPatternInside"), l.SecondPatternInside);
    AddIntegerPair(j, QStringLiteral("mmSecondPatternThickness"), l.mmSecondPatternThickness);
    AddIntegerPair(j, QStringLiteral("mmThirdPatternThickness"), l.mmThirdPatternThickness);
    AddFloatPair(j, QStringLiteral("SecondBridgeLambda"), l.SecondBridgeLambda);
    AddBoolPair(j, QStringLiteral("LayerHasSecondBridge"), l.LayerHasSecondBridge);
    AddFloatPair(j, QStringLiteral("SecondBridgeWidth"), l.SecondBridgeWidth);
    AddStringPair(j, QStringLiteral("SecondBridgeName"), l.SecondBridgeName);
    AddFloatPair(j, QStringLiteral("SecondBridgeThResT"), l.SecondBridgeThResT);
    AddFloatPair(j, QStringLiteral("SpecificHeatCapacity"), l.SpecificHeatCapacity);
    AddIntegerPair(j, QStringLiteral("SteelFrameAndRailLayerType"), l.SteelFrameAndRailLayerType);
    AddBoolPair(j, QStringLiteral("IsSecondCompressedLayer"), l.IsSecondCompressedLayer);
    AddBoolPair(j, QStringLiteral("IsXPSLayer"), l.IsXPSLayer);
    AddIntegerPair(j, QStringLiteral("ListOfThicknessesCount"), int(l.ListOfThicknesses.size()));
    for (int k = 0; k < l.ListOfThicknesses.size(); ++k)
      AddStringPair(j, N("ListOfThicknesses", k), l.ListOfThicknesses[k]);
    AddIntegerPair(j, QStringLiteral("ListOfLayersNotToUseWithThisCount"),
                   int(l.ListOfLayersNotToUseWithThisOne.size()));
    for (int k = 0; k < l.ListOfLayersNotToUseWithThisOne.size(); ++k)
      AddStringPair(j, N("ListOfLayersNotToUseWithThisOne", k),
                    l.ListOfLayersNotToUseWithThisOne[k]);
    AddBoolPair(j, QStringLiteral("LayerHoldsConstructionMechFastenerDetails"),
                l.LayerHoldsConstructionMechFastenerDetails);
    AddIntegerPair(j, QStringLiteral("Layer_ConstructionSteelFlangeWidth"),
                   l.Layer_ConstructionSteelFlangeWidth);
    AddIntegerPair(j, QStringLiteral("Layer_ConstructionSteelFrameType"),
                   l.Layer_ConstructionSteelFrameType);
    AddFloatPair(j, QStringLiteral("Layer_mmConstructionSteelStudSpacing"),
                 l.Layer_mmConstructionSteelStudSpacing);
    AddFloatPair(j, QStringLiteral("Layer_mmConstructionSteelStudDepth"),
                 l.Layer_mmConstructionSteelStudDepth);
    AddFloatPair(j, QStringLiteral("TLayer_Alpha"), l.TLayer_Alpha);
    AddFloatPair(j, QStringLiteral("TLayer_FastenerTC"), l.TLayer_FastenerTC);
    AddFloatPair(j, QStringLiteral("TLayer_Fastenerpm"), l.TLayer_Fastenerpm);
    AddFloatPair(j, QStringLiteral("TLayer_mmsquFastenersxArea"), l.TLayer_mmsquFastenersxArea);
    AddBoolPair(j, QStringLiteral("Linked"), l.Linked);
    AddBoolPair(j, QStringLiteral("TLayer_AustralianProductCB"), l.TLayer_AustralianProductCB);
    AddBoolPair(j, QStringLiteral("TLayer_UseUserDefinedThermalBridgeProportion"),
                l.TLayer_UseUserDefinedThermalBridgeProportion);
    AddBoolPair(j, QStringLiteral("TLayer_UsePointThermalTransmittance"),
                l.TLayer_UsePointThermalTransmittancez);
    AddIntegerPair(j, QStringLiteral("SmallAirSpace_HeatFlowDirection"),
                   l.SmallAirSpace_HeatFlowDirection);
    AddIntegerPair(j, QStringLiteral("VentedCavityOpening"), l.VentedCavityOpening);
    AddIntegerPair(j, QStringLiteral("Angle"), l.Angle);
    AddIntegerPair(j, QStringLiteral("TLayer_RequisiteProdID"), l.TLayer_RequisiteProdID);
    AddIntegerPair(j, QStringLiteral("TLayer_ProdID"), l.TLayer_ProdIDz);
    AddFloatPair(j, QStringLiteral("TLayer_FastenersRecess"), l.TLayer_FastenersRecess);
    AddFloatPair(j, QStringLiteral("SmallAirSpace_mm_d"), l.SmallAirSpace_mm_d);
    AddFloatPair(j, QStringLiteral("SmallAirSpace_mm_b"), l.SmallAirSpace_mm_b);
    AddFloatPair(j, QStringLiteral("SmallAirSpace_hro"), l.SmallAirSpace_hro);
    AddFloatPair(j, QStringLiteral("SmallAirSpace_E1"), l.SmallAirSpace_E1);
    AddFloatPair(j, QStringLiteral("SmallAirSpace_E2"), l.SmallAirSpace_E2);
    AddFloatPair(j, QStringLiteral("TLayer_InwardThermalResistance"),
                 l.TLayer_InwardThermalResistance);
    AddFloatPair(j, QStringLiteral("TLayer_OutwardThermalResistance"),
                 l.TLayer_OutwardThermalResistance);
    AddFloatPair(j, QStringLiteral("TLayer_AuzInsulationDecreasePercent"),
                 l.TLayer_AuzInsulationDecreasePercent);
    AddFloatPair(j, QStringLiteral("TLayer_UserDefinedThermalBridgeProportion"),
                 l.TLayer_UserDefinedThermalBridgeProportion);
    AddStringPair(j, QStringLiteral("TLayer_AuzInsulationType"), l.TLayer_AuzInsulationTypez);
    AddStringPair(j, QStringLiteral("TLayer_StandardThermalBridgestr"),
                  l.TLayer_StandardThermalBridgestr);
    AddStringPair(j, QStringLiteral("TLayer_MechanicalFastenerCorrectionDescription"),
                  l.TLayer_MechanicalFastenerCorrectionDescription);
    AddStringPair(j, QStringLiteral("TLayer_SourceStr"), l.TLayer_SourceStr);
    AddStringPair(j, QStringLiteral("TLayer_SourceIDs"), l.TLayer_SourceIDs);
    return j;
  };
  const int n = std::max(0, c.LayerCount() - 2);
  AddIntegerPair(o, QStringLiteral("NumLayers"), n);
  std::vector<TJsonObject> layers;
  for (int i = 1; i <= n; ++i)
    layers.push_back(layerObject(*c.Layer(i)));
  o.AddArray(QStringLiteral("Layers"), layers);
  AddIntegerPair(o, QStringLiteral("NumVarLayers"), c.VarLayerCollection.Count());
  std::vector<TJsonObject> varLayers;
  for (int i = 0; i < c.VarLayerCollection.Count(); ++i)
    varLayers.push_back(layerObject(*c.VarLayerCollection.Object(i)));
  o.AddArray(QStringLiteral("VariableLayers"), varLayers);
  // 14 to 24
  AddFloatPair(o, QStringLiteral("InternalSurfaceResistance"),
               c.getInternalSurfaceResistance(id_ReturnUK));
  AddFloatPair(o, QStringLiteral("ExternalSurfaceResistance"),
               c.zgetExternalSurfaceResistance(id_ReturnUK));
  const std::pair<const char *, double> climate[] = {
      {"InternalWntTemp", c.InternalWntTemp}, {"ExternalWntTemp", c.ExternalWntTemp},
      {"InternalWntRH", c.InternalWntRH},     {"ExternalWntRH", c.ExternalWntRH},
      {"InternalSumTemp", c.InternalSumTemp}, {"ExternalSumTemp", c.ExternalSumTemp},
      {"InternalSumRH", c.InternalSumRH},     {"ExternalSumRH", c.ExternalSumRH},
      {"BuildUpPeriod", c.BuildUpPeriod}};
  for (const auto &[name, value] : climate)
    AddFloatPair(o, QString::fromLatin1(name), value);
  AddStringPair(o, QStringLiteral("BuildingUseStr"), c.BuildingUseStr);
  AddBoolPair(o, QStringLiteral("PoverACalculated"), c.PoverACalculated);
  AddIntegerPair(o, QStringLiteral("GroundFloorCalcMethod"), c.GroundFloorCalcMethod);
  AddIntegerPair(o, QStringLiteral("GroundFloorType"), c.GroundFloorType);
  AddIntegerPair(o, QStringLiteral("EdgeInsulationType"), c.EdgeInsulationType);
  const std::pair<const char *, double> floor[] = {
      {"zDeckResistance", c.zDeckResistance},
      {"FloorLength", c.FloorLength},
      {"FloorBreadth", c.FloorBreadth},
      {"FloorPerimeter", c.FloorPerimeter},
      {"FloorArea", c.FloorArea},
      {"FloorPOverA", c.FloorPOverA},
      {"EIIntSurfaceRes", c.EIIntSurfaceRes},
      {"EIExtSurfaceRes", c.EIExtSurfaceRes},
      {"EIInsulationThickness", c.EIInsulationThickness},
      {"EIInsulationConductivity", c.EIInsulationConductivity},
      {"EIInsulationWidthDepth", c.EIInsulationWidthDepth},
      {"BlockConductivity", c.BlockConductivity},
      {"mmBlockWidth", c.mmBlockWidth},
      {"BeamConductivity", c.BeamConductivity},
      {"mmBeamWidth", c.mmBeamWidth},
      {"EarthConductivity", c.EarthConductivity},
      {"WallThickness", c.WallThickness}};
  for (const auto &[name, value] : floor)
    AddFloatPair(o, QString::fromLatin1(name), value);
  AddStringPair(o, QStringLiteral("EdgeBlockDiscription"), c.EdgeBlockDiscription);
  AddStringPair(o, QStringLiteral("BlockAndBeamDescription"), c.BlockAndBeamDescription);
  AddStringPair(o, QStringLiteral("InsulationName"), c.InsulationName);
  AddBoolPair(o, QStringLiteral("CalcDeck"), c.CalcDeck);
  AddBoolPair(o, QStringLiteral("TrenchBlock"), c.TrenchBlock);
  const std::pair<const char *, double> screed[] = {{"mmScreedDepth", c.mmScreedDepth},
                                                    {"ScreedConductivity", c.ScreedConductivity},
                                                    {"mmBlockThickness", c.mmBlockThickness},
                                                    {"Alpha", c.Alpha},
                                                    {"FastenerTC", c.FastenerTC},
                                                    {"Fastenerpm", c.Fastenerpm},
                                                    {"mmsquFastenersxArea", c.mmsquFastenersxArea},
                                                    {"A_Internal", c.A_Internal},
                                                    {"A_Externalz", c.A_Externalz}};
  for (const auto &[name, value] : screed)
    AddFloatPair(o, QString::fromLatin1(name), value);
  AddIntegerPair(o, QStringLiteral("FileNote1"), c.FileNote1);
  AddIntegerPair(o, QStringLiteral("FileNote2"), c.FileNote2);
  const std::pair<const char *, double> suspended[] = {
      {"MeterFloorHeightAboveExtGround", c.MeterFloorHeightAboveExtGround},
      {"UnderfloorWallUvalue", c.UnderfloorWallUvalue},
      {"VentOpening", c.VentOpening},
      {"AverageWindSpeed", c.AverageWindSpeed},
      {"WindShieldFactor", c.WindShieldFactor}};
  for (const auto &[name, value] : suspended)
    AddFloatPair(o, QString::fromLatin1(name), value);
  // 25 to 32
  AddIntegerPair(o, QStringLiteral("ConstructionSteelFlangeWidth"), c.ConstructionSteelFlangeWidth);
  AddFloatPair(o, QStringLiteral("mmConstructionSteelStudSpacing"),
               c.mmConstructionSteelStudSpacing);
  AddFloatPair(o, QStringLiteral("mmConstructionSteelStudDepth"), c.mmConstructionSteelStudDepth);
  AddIntegerPair(o, QStringLiteral("ConstructionSteelFrameType"), c.ConstructionSteelFrameType);
  AddBoolPair(o, QStringLiteral("Use2003CondensationMethod"), c.Use2003CondensationMethod());
  AddStringPair(o, QStringLiteral("NewBuildingLocation"), c.NewBuildingLocation);
  AddStringPair(o, QStringLiteral("NewBuildingUse"), c.NewBuildingUse);
  QString weather;
  for (const ConditionArray *a : {&c.ExtConditions, &c.IntConditions})
    for (double v : *a)
      weather = Format("%0.2f|", v) + weather;
  AddStringPair(o, QStringLiteral("WeatherConditions"), weather);
  AddFloatPair(o, QStringLiteral("ISOInternalTemperature"), c.ISOInternalTemperature);
  AddFloatPair(o, QStringLiteral("ThermalResistanceOffInsulationLayer"),
               c.ThermalResistanceOffInsulationLayer);
  AddFloatPair(o, QStringLiteral("ThicknessOffInsulationLayer"), c.ThicknessOffInsulationLayer);
  AddStringPair(o, QStringLiteral("ClientTel"), c.ClientTel);
  AddStringPair(o, QStringLiteral("ClientFax"), c.ClientFax);
  AddStringPair(o, QStringLiteral("ClientEmail"), c.ClientEmail);
  // 33 to 45
  AddBoolPair(o, QStringLiteral("isSCI_P312"), c.isSCI_P312);
  AddFloatPair(o, QStringLiteral("SP312_mm_RailWidth_w"), c.P312_mm_RailWidth_w);
  AddFloatPair(o, QStringLiteral("SP312_mm_RailSpacing_s"), c.P312_mm_RailSpacing_s);
  AddFloatPair(o, QStringLiteral("SP312_mm_RailDepth_d"), c.P312_mm_RailDepth_d);
  AddBoolPair(o, QStringLiteral("SisInsulationCompressed"), c.isInsulationCompressed);
  AddFloatPair(o, QStringLiteral("SP312_mm_Dp_DepthOfProfile"), c.P312_mm_Dp_DepthOfProfile);
  AddFloatPair(o, QStringLiteral("SP312_mm_Dr_DistanceBetweenRibs"),
               c.P312_mm_Dr_DistanceBetweenRibs);
  AddFloatPair(o, QStringLiteral("SP312_mm_Dp_WidthOfProfile"), c.P312_mm_Dp_WidthOfProfile);
  AddFloatPair(o, QStringLiteral("SInvertedRoof_fx"), c.InvertedRoof_fx);
  AddFloatPair(o, QStringLiteral("SInvertedRoof_p"), c.InvertedRoof_p);
  AddBoolPair(o, QStringLiteral("SisInvertedRoof"), c.isInvertedRoof);
  AddIntegerPair(o, QStringLiteral("SzMechanicalFastenerCorrectionCBIndex"),
                 c.zMechanicalFastenerCorrectionCBIndex);
  AddBoolPair(o, QStringLiteral("SisRainscreenCladding"), c.isRainscreenCladding);
  AddFloatPair(o, QStringLiteral("SRainscreenCladding_XorL_1"), c.RainscreenCladding_XorL_1);
  AddFloatPair(o, QStringLiteral("SRainscreenCladding_NorA_1"), c.RainscreenCladding_NorA_1);
  AddIntegerPair(o, QStringLiteral("STaperedAreasCount"), c.TaperedAreas.Count());
  for (int k = 0; k < c.TaperedAreas.Count(); ++k) {
    const TTaperedArea &a = *c.TaperedAreas.Object(k);
    AddFloatPair(o, N("TaperArea", k), a.TaperArea);
    AddFloatPair(o, N("TaperThickness", k), a.mmTaperThickness);
    AddIntegerPair(o, N("TaperType", k), a.TaperType);
    AddStringPair(o, N("TaperDescription", k), a.TaperDescription);
    AddFloatPair(o, N("TaperMinThickness", k), a.mmTaperMinThickness);
    AddFloatPair(o, N("TaperLambda", k), a.TaperLambda);
  }
  AddFloatPair(o, QStringLiteral("notusedmmMinimumTaperedLayerThickness"),
               c.notusedmmMinimumTaperedLayerThickness);
  AddFloatPair(o, QStringLiteral("FastenersRecess"), c.FastenersRecess);
  AddIntegerPair(o, QStringLiteral("ConstructionProjectRegion"), c.ConstructionProjectRegion);
  QString elements;
  for (const QString &e : c.ExternalElements)
    elements += e + QChar(0x00AC);
  AddStringPair(o, QStringLiteral("ExternalElements"), elements);
  AddStringPair(o, QStringLiteral("InternalConditionsStr"), c.InternalConditionsStr);
  AddStringPair(o, QStringLiteral("UvalueReportNotes"), c.UvalueReportNotes);
  AddStringPair(o, QStringLiteral("RainAndBrackectDescription1"), c.RainAndBrackectDescription1);
  AddStringPair(o, QStringLiteral("RainAndBrackectDescription2"), c.RainAndBrackectDescription2);
  // 48 to 55
  const std::pair<const char *, int> enums[] = {
      {"RiskLevel", c.RiskLevel},
      {"EnvironmentalClimat", c.EnvironmentalClimat},
      {"EnvironmentalOccupancy", c.EnvironmentalOccupancy},
      {"AuzVentedGroundFloor", c.AuzVentedGroundFloor},
      {"AuzEmmGroundFloorCavity", c.AuzEmmGroundFloorCavity},
      {"LoftHatchInsulation", c.LoftHatchInsulation},
      {"RainAndBrackectSystem1", c.RainAndBrackectSystem1},
      {"RainAndBrackectSystem2", c.RainAndBrackectSystem2},
      {"RoofConstruction", c.RoofConstruction}};
  for (const auto &[name, value] : enums)
    AddIntegerPair(o, QString::fromLatin1(name), value);
  AddFloatPair(o, QStringLiteral("VentilationRate"), c.VentilationRate);
  AddFloatPair(o, QStringLiteral("VolumeOfUnheatedSpace"), c.VolumeOfUnheatedSpace);
  AddFloatPair(o, QStringLiteral("InternalSurfaceResistanceInwards"),
               c.getInternalSurfaceResistance(id_Inwardz));
  AddFloatPair(o, QStringLiteral("ExternalSurfaceResistanceInwards"),
               c.zgetExternalSurfaceResistance(id_Inwardz));
  AddFloatPair(o, QStringLiteral("SuspendedGroundFloorUndersideSurfaceResistance"),
               c.zSuspendedGroundFloorUndersideSurfaceResistance);
  const std::pair<const char *, double> auz[] = {
      {"AuzOutwardSubfloorAirfilmResistance", c.AuzOutwardSubfloorAirfilmResistance},
      {"AuzInwardSubfloorAirfilmResistance", c.AuzInwardSubfloorAirfilmResistance},
      {"AuzOutwardGroundResistance", c.AuzOutwardGroundResistance},
      {"AuzIntwardGroundResistance", c.AuzIntwardGroundResistance}};
  for (const auto &[name, value] : auz)
    AddFloatPair(o, QString::fromLatin1(name), value);
  AddFloatPair(o, QStringLiteral("SuspendedGroundFloorSubfloorGroundSurfaceResistance"),
               c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance);
  const std::pair<const char *, double> rest[] = {
      {"ResistanceOfInsulationOnGroundRg", c.ResistanceOfInsulationOnGroundRg},
      {"WindpostLengthMeter", c.WindpostLengthMeter},
      {"WindpostArea", c.WindpostArea},
      {"WindpostPsiz", c.WindpostPsiz},
      {"RainscreenCladding_Psi_1", c.RainscreenCladding_Psi_1},
      {"RainscreenCladding_XorL_2", c.RainscreenCladding_XorL_2},
      {"RainscreenCladding_NorA_2", c.RainscreenCladding_NorA_2},
      {"RainscreenCladding_Psi_2", c.RainscreenCladding_Psi_2},
      {"DeckThickness", c.DeckThickness}};
  for (const auto &[name, value] : rest)
    AddFloatPair(o, QString::fromLatin1(name), value);
  AddBoolPair(o, QStringLiteral("Use6946Post2007"), c.Use6946Post2007);
  AddBoolPair(o, QStringLiteral("CalcIntBasedOnExt"), c.CalcIntBasedOnExt);
  AddBoolPair(o, QStringLiteral("UseInternalDesignData"), c.UseInternalDesignData);
  AddBoolPair(o, QStringLiteral("HasWindpost"), c.HasWindpost);
  AddBoolPair(o, QStringLiteral("UsePointThermalTransmittance"), c.UsePointThermalTransmittance);
  return o.ToJson();
}

namespace {

using J = TJsonReadWrite;

// Layers are kept under 5-character position keys ("00000" to "99999"), which sort in list
// order only up to this many entries (surface entries included).
constexpr int kMaxLayerListEntries = 100000;

// What a refused file is called in the message: its name, or the kind of text when the caller
// has none.
QString Where(const QString &fileName) {
  return fileName.isEmpty() ? QStringLiteral("QDP Json file") : fileName;
}

// A count of numbered members can ask for no more entries than the object has members, so a
// damaged or hostile file cannot make the reader loop or allocate beyond its own size. Below 0
// counts as none.
int CheckedCount(const QJsonObject &o, const char *countName, const QString &where,
                 const QString &element) {
  const int n = J::GetIntegerPair(o, QString::fromLatin1(countName));
  if (n > o.size())
    throw TUvalueImportExportException(
        Format("%s: %s%s %d is more than %s holds", where, element, countName, n,
               element.isEmpty() ? QStringLiteral("the file") : QStringLiteral("the layer"))
            .toStdString());
  return std::max(n, 0);
}

std::unique_ptr<TLayer> ReadLayerObject(const QJsonObject &j, const QString &where,
                                        const QString &element) {
  TLayerParams p;
  p.NewName = J::GetStringPair(j, QStringLiteral("LayerName"));
  p.NewBridgeName = J::GetStringPair(j, QStringLiteral("BridgeName"));
  p.NewThickness = J::GetFloatPair(j, QStringLiteral("mmThickness"));
  p.Newlambda = J::GetFloatPair(j, QStringLiteral("lambda"));
  p.NewResistance = J::GetFloatPair(j, QStringLiteral("Resistance"));
  p.NewVpResV = J::GetFloatPair(j, QStringLiteral("VpResV"));
  p.NewVpResT = J::GetFloatPair(j, QStringLiteral("VpResT"));
  p.NewDensity = J::GetFloatPair(j, QStringLiteral("Density"));
  p.NewBridgeLambda = J::GetFloatPair(j, QStringLiteral("BridgeLambda"));
  p.NewBridgeThResT = J::GetFloatPair(j, QStringLiteral("BridgeThResT"));
  p.NewNonBridgeWidth = J::GetFloatPair(j, QStringLiteral("NonBridgeWidth"));
  p.NewNonBridgeHeight = J::GetFloatPair(j, QStringLiteral("NonBridgeHeight"));
  p.NewBridgeWidth = J::GetFloatPair(j, QStringLiteral("BridgeWidth"));
  p.NewLayerType = LayerTypes(J::GetIntegerPair(j, QStringLiteral("LayerType")));
  p.NewIntSurfEm = J::GetIntegerPair(j, QStringLiteral("IntSurfEm"));
  p.NewExtSurfEm = J::GetIntegerPair(j, QStringLiteral("ExtSurfEm"));
  p.NewBridgeType = J::GetIntegerPair(j, QStringLiteral("BridgeType"));
  p.NewBridgeThickness = J::GetFloatPair(j, QStringLiteral("BridgeThickness"));
  p.NewMoistSens = J::GetIntegerPair(j, QStringLiteral("MoistSensAndPatCode"));
  p.NewAirGapDeltaU = J::GetFloatPair(j, QStringLiteral("AirGapDeltaU"));
  p.NewBridgeThicknessFlag =
      BridgeThicknessFlags(J::GetIntegerPair(j, QStringLiteral("BridgeThicknessFlag")));
  p.NewPattern = J::GetIntegerPair(j, QStringLiteral("Pattern"));
  p.NewSecondPattern = J::GetIntegerPair(j, QStringLiteral("SecondPattern"));
  p.NewThirdPattern = J::GetIntegerPair(j, QStringLiteral("ThirdPattern"));
  p.NewSecondPatternInside = J::GetIntegerPair(j, QStringLiteral("SecondPatternInside"));
  p.NewmmSecondPatternThickness = J::GetIntegerPair(j, QStringLiteral("mmSecondPatternThickness"));
  p.NewmmThirdPatternThickness = J::GetIntegerPair(j, QStringLiteral("mmThirdPatternThickness"));
  p.NewSecondBridgeLambda = J::GetFloatPair(j, QStringLiteral("SecondBridgeLambda"));
  p.NewLayerHasSecondBridge = J::GetBoolPair(j, QStringLiteral("LayerHasSecondBridge"));
  p.NewSecondBridgeWidth = J::GetFloatPair(j, QStringLiteral("SecondBridgeWidth"));
  p.NewSecondBridgeName = J::GetStringPair(j, QStringLiteral("SecondBridgeName"));
  p.NewSecondBridgeThResT = J::GetFloatPair(j, QStringLiteral("SecondBridgeThResT"));
  p.NewSteelFrameAndRailLayerType = SteelFrameAndRailLayerTypes(
      J::GetIntegerPair(j, QStringLiteral("SteelFrameAndRailLayerType")));
  p.NewIsSecondCompressedLayer = J::GetBoolPair(j, QStringLiteral("IsSecondCompressedLayer"));
  p.NewIsXPSLayer = J::GetBoolPair(j, QStringLiteral("IsXPSLayer"));
  // AddLayer records the creation values once the layer is complete.
  auto layer = std::make_unique<TLayer>(p, TLayer::TDeferCreationString{});
  TLayer &l = *layer;
  const int thicknesses = CheckedCount(j, "ListOfThicknessesCount", where, element);
  for (int k = 0; k < thicknesses; ++k)
    AddSortedUnique(l.ListOfThicknesses, J::GetStringPair(j, N("ListOfThicknesses", k)));
  const int notWith = CheckedCount(j, "ListOfLayersNotToUseWithThisCount", where, element);
  for (int k = 0; k < notWith; ++k)
    AddSortedUnique(l.ListOfLayersNotToUseWithThisOne,
                    J::GetStringPair(j, N("ListOfLayersNotToUseWithThisOne", k)));
  l.LayerHoldsConstructionMechFastenerDetails =
      J::GetBoolPair(j, QStringLiteral("LayerHoldsConstructionMechFastenerDetails"));
  l.Layer_ConstructionSteelFlangeWidth = ConstructionSteelFlangeWidths(
      J::GetIntegerPair(j, QStringLiteral("Layer_ConstructionSteelFlangeWidth")));
  l.Layer_ConstructionSteelFrameType = ConstructionSteelFrameTypes(
      J::GetIntegerPair(j, QStringLiteral("Layer_ConstructionSteelFrameType")));
  l.Layer_mmConstructionSteelStudSpacing =
      J::GetFloatPair(j, QStringLiteral("Layer_mmConstructionSteelStudSpacing"));
  l.Layer_mmConstructionSteelStudDepth =
      J::GetFloatPair(j, QStringLiteral("Layer_mmConstructionSteelStudDepth"));
  l.TLayer_Alpha = J::GetFloatPair(j, QStringLiteral("TLayer_Alpha"));
  l.TLayer_FastenerTC = J::GetFloatPair(j, QStringLiteral("TLayer_FastenerTC"));
  l.TLayer_Fastenerpm = J::GetFloatPair(j, QStringLiteral("TLayer_Fastenerpm"));
  l.TLayer_mmsquFastenersxArea = J::GetFloatPair(j, QStringLiteral("TLayer_mmsquFastenersxArea"));
  l.Linked = J::GetBoolPair(j, QStringLiteral("Linked"));
  l.TLayer_AustralianProductCB = J::GetBoolPair(j, QStringLiteral("TLayer_AustralianProductCB"));
  l.TLayer_UseUserDefinedThermalBridgeProportion =
      J::GetBoolPair(j, QStringLiteral("TLayer_UseUserDefinedThermalBridgeProportion"));
  // Carried by the file; restored so that an import equals what was exported.
  l.TLayer_UsePointThermalTransmittancez =
      J::GetBoolPair(j, QStringLiteral("TLayer_UsePointThermalTransmittance"));
  l.VarLayerUvalue = J::GetFloatPair(j, QStringLiteral("VarLayerUvalue"));
  l.SmallAirSpace_HeatFlowDirection =
      J::GetIntegerPair(j, QStringLiteral("SmallAirSpace_HeatFlowDirection"));
  l.VentedCavityOpening = J::GetIntegerPair(j, QStringLiteral("VentedCavityOpening"));
  l.Angle = J::GetIntegerPair(j, QStringLiteral("Angle"));
  l.TLayer_RequisiteProdID = J::GetIntegerPair(j, QStringLiteral("TLayer_RequisiteProdID"));
  l.TLayer_ProdIDz = J::GetIntegerPair(j, QStringLiteral("TLayer_ProdID"));
  l.TLayer_FastenersRecess = J::GetFloatPair(j, QStringLiteral("TLayer_FastenersRecess"));
  l.SmallAirSpace_mm_d = J::GetFloatPair(j, QStringLiteral("SmallAirSpace_mm_d"));
  l.SmallAirSpace_mm_b = J::GetFloatPair(j, QStringLiteral("SmallAirSpace_mm_b"));
  l.SmallAirSpace_hro = J::GetFloatPair(j, QStringLiteral("SmallAirSpace_hro"));
  l.SmallAirSpace_E1 = J::GetFloatPair(j, QStringLiteral("SmallAirSpace_E1"));
  l.SmallAirSpace_E2 = J::GetFloatPair(j, QStringLiteral("SmallAirSpace_E2"));
  l.TLayer_InwardThermalResistance =
      J::GetFloatPair(j, QStringLiteral("TLayer_InwardThermalResistance"));
  l.TLayer_OutwardThermalResistance =
      J::GetFloatPair(j, QStringLiteral("TLayer_OutwardThermalResistance"));
  l.TLayer_AuzInsulationDecreasePercent =
      J::GetFloatPair(j, QStringLiteral("TLayer_AuzInsulationDecreasePercent"));
  l.TLayer_UserDefinedThermalBridgeProportion =
      J::GetFloatPair(j, QStringLiteral("TLayer_UserDefinedThermalBridgeProportion"));
  l.TLayer_AuzInsulationTypez = J::GetStringPair(j, QStringLiteral("TLayer_AuzInsulationType"));
  l.TLayer_StandardThermalBridgestr =
      J::GetStringPair(j, QStringLiteral("TLayer_StandardThermalBridgestr"));
  l.TLayer_MechanicalFastenerCorrectionDescription =
      J::GetStringPair(j, QStringLiteral("TLayer_MechanicalFastenerCorrectionDescription"));
  l.TLayer_SourceStr = J::GetStringPair(j, QStringLiteral("TLayer_SourceStr"));
  l.TLayer_SourceIDs = J::GetStringPair(j, QStringLiteral("TLayer_SourceIDs"));
  CorrectLayerAfterReading(l);
  l.SpecificHeatCapacity = J::GetFloatPair(j, QStringLiteral("SpecificHeatCapacity"));
  return layer;
}

// The read layer holds only what a copy would take, the two lists and VarLayerUvalue: it goes
// in itself rather than as a copy.
void InsertLayer(TConstruction &c, int index, bool varList, std::unique_ptr<TLayer> read) {
  c.AddLayer(index, varList, std::move(read));
}

} // namespace

std::unique_ptr<TConstruction>
TUvalueImportExport::ReadConstructionFromJson(const QString &JsonText, const QString &FileName) {
  const QString where = Where(FileName);
  // 1 to 4
  if (!JsonText.contains(QLatin1String("QDP_JSON_Identifier")))
    throw TUvalueImportExportException("Invalid QDP Json file");
  const QJsonDocument doc = QJsonDocument::fromJson(JsonText.toUtf8());
  if (!doc.isObject())
    throw std::runtime_error("Invalid JSON");
  const QJsonObject o = doc.object();
  const QString identifier = GetStringPair(o, QStringLiteral("QDP_JSON_Identifier"));
  if (identifier != QLatin1String("QDP_JSON"))
    throw TUvalueImportExportException((Format("Expecting %s getting ", "QDP_JSON") +
                                        QLatin1Char('"') + identifier + QLatin1Char('"'))
                                           .toStdString());
  if (GetIntegerPair(o, QStringLiteral("QDP_JSON_Version")) == 0)
    throw TUvalueImportExportException("Version missing");
  // 5, 6
  auto owned =
      std::make_unique<TConstruction>(GetStringPair(o, QStringLiteral("ConstructionName")),
                                      GetStringPair(o, QStringLiteral("ConstructionDescription")));
  TConstruction &c = *owned;
  auto str = [&o](const char *name) { return GetStringPair(o, QString::fromLatin1(name)); };
  auto real = [&o](const char *name) { return GetFloatPair(o, QString::fromLatin1(name)); };
  auto integer = [&o](const char *name) { return GetIntegerPair(o, QString::fromLatin1(name)); };
  auto boolean = [&o](const char *name) { return GetBoolPair(o, QString::fromLatin1(name)); };
  for (int i = 1; i <= 6; ++i) {
    c.ConstructionClient[size_t(i - 1)] = GetStringPair(o, N("ConstructionClient", i));
    c.ConstructionProjectStrs[size_t(i - 1)] = GetStringPair(o, N("ConstructionProjectStrs", i));
  }
  c.ConstructionProjectDate = str("ConstructionProjectDate");
  c.ConstructionProjectRef = str("ConstructionProjectRef");
  c.RoofPitch = real("RoofPitch");
  c.zExposure = ExposureTypes(integer("Exposure"));
  c.ConstructionElement = UElementTypes(integer("ConstructionElement"));
  c.InternalEmis = Emmissivitys(integer("InternalEmis"));
  c.ExternalEmis = Emmissivitys(integer("ExternalEmis"));
  c.SetSurfRes(real("InternalSurfaceResistance"), real("ExternalSurfaceResistance"), 0, 0);
  for (auto [field, name] : std::initializer_list<std::pair<double *, const char *>>{
           {&c.InternalWntTemp, "InternalWntTemp"},
           {&c.ExternalWntTemp, "ExternalWntTemp"},
           {&c.InternalWntRH, "InternalWntRH"},
           {&c.ExternalWntRH, "ExternalWntRH"},
           {&c.InternalSumTemp, "InternalSumTemp"},
           {&c.ExternalSumTemp, "ExternalSumTemp"},
           {&c.InternalSumRH, "InternalSumRH"},
           {&c.ExternalSumRH, "ExternalSumRH"},
           {&c.BuildUpPeriod, "BuildUpPeriod"},
           {&c.zDeckResistance, "zDeckResistance"},
           {&c.FloorLength, "FloorLength"},
           {&c.FloorBreadth, "FloorBreadth"},
           {&c.FloorPerimeter, "FloorPerimeter"},
           {&c.FloorArea, "FloorArea"},
           {&c.FloorPOverA, "FloorPOverA"},
           {&c.EIIntSurfaceRes, "EIIntSurfaceRes"},
           {&c.EIExtSurfaceRes, "EIExtSurfaceRes"},
           {&c.EIInsulationThickness, "EIInsulationThickness"},
           {&c.EIInsulationConductivity, "EIInsulationConductivity"},
           {&c.EIInsulationWidthDepth, "EIInsulationWidthDepth"},
           {&c.BlockConductivity, "BlockConductivity"},
           {&c.mmBlockWidth, "mmBlockWidth"},
           {&c.BeamConductivity, "BeamConductivity"},
           {&c.mmBeamWidth, "mmBeamWidth"},
           {&c.EarthConductivity, "EarthConductivity"},
           {&c.WallThickness, "WallThickness"},
           {&c.mmScreedDepth, "mmScreedDepth"},
           {&c.ScreedConductivity, "ScreedConductivity"},
           {&c.mmBlockThickness, "mmBlockThickness"},
           {&c.Alpha, "Alpha"},
           {&c.FastenerTC, "FastenerTC"},
           {&c.Fastenerpm, "Fastenerpm"},
           {&c.mmsquFastenersxArea, "mmsquFastenersxArea"},
           {&c.A_Internal, "A_Internal"},
           {&c.A_Externalz, "A_Externalz"},
           {&c.mmConstructionSteelStudSpacing, "mmConstructionSteelStudSpacing"},
           {&c.mmConstructionSteelStudDepth, "mmConstructionSteelStudDepth"},
           {&c.ISOInternalTemperature, "ISOInternalTemperature"},
           {&c.ThermalResistanceOffInsulationLayer, "ThermalResistanceOffInsulationLayer"},
           {&c.ThicknessOffInsulationLayer, "ThicknessOffInsulationLayer"},
           {&c.P312_mm_RailWidth_w, "SP312_mm_RailWidth_w"},
           {&c.P312_mm_RailSpacing_s, "SP312_mm_RailSpacing_s"},
           {&c.P312_mm_RailDepth_d, "SP312_mm_RailDepth_d"},
           {&c.P312_mm_Dp_DepthOfProfile, "SP312_mm_Dp_DepthOfProfile"},
           {&c.P312_mm_Dr_DistanceBetweenRibs, "SP312_mm_Dr_DistanceBetweenRibs"},
           {&c.P312_mm_Dp_WidthOfProfile, "SP312_mm_Dp_WidthOfProfile"},
           {&c.InvertedRoof_fx, "SInvertedRoof_fx"},
           {&c.InvertedRoof_p, "SInvertedRoof_p"},
           {&c.RainscreenCladding_XorL_1, "SRainscreenCladding_XorL_1"},
           {&c.RainscreenCladding_NorA_1, "SRainscreenCladding_NorA_1"},
           {&c.notusedmmMinimumTaperedLayerThickness, "notusedmmMinimumTaperedLayerThickness"},
           {&c.FastenersRecess, "FastenersRecess"},
           {&c.VentilationRate, "VentilationRate"},
           {&c.VolumeOfUnheatedSpace, "VolumeOfUnheatedSpace"},
           {&c.zSuspendedGroundFloorUndersideSurfaceResistance,
            "SuspendedGroundFloorUndersideSurfaceResistance"},
           {&c.AuzOutwardSubfloorAirfilmResistance, "AuzOutwardSubfloorAirfilmResistance"},
           {&c.AuzInwardSubfloorAirfilmResistance, "AuzInwardSubfloorAirfilmResistance"},
           {&c.AuzOutwardGroundResistance, "AuzOutwardGroundResistance"},
           {&c.AuzIntwardGroundResistance, "AuzIntwardGroundResistance"},
           {&c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
            "SuspendedGroundFloorSubfloorGroundSurfaceResistance"},
           {&c.ResistanceOfInsulationOnGroundRg, "ResistanceOfInsulationOnGroundRg"},
           {&c.WindpostLengthMeter, "WindpostLengthMeter"},
           {&c.WindpostArea, "WindpostArea"},
           {&c.WindpostPsiz, "WindpostPsiz"},
           {&c.RainscreenCladding_Psi_1, "RainscreenCladding_Psi_1"},
           {&c.RainscreenCladding_XorL_2, "RainscreenCladding_XorL_2"},
           {&c.RainscreenCladding_NorA_2, "RainscreenCladding_NorA_2"},
           {&c.RainscreenCladding_Psi_2, "RainscreenCladding_Psi_2"},
           {&c.DeckThickness, "DeckThickness"}})
    *field = real(name);
  // Carried by the file; restored when present so that an import equals what was exported.
  for (auto [field, name] : std::initializer_list<std::pair<double *, const char *>>{
           {&c.MeterFloorHeightAboveExtGround, "MeterFloorHeightAboveExtGround"},
           {&c.UnderfloorWallUvalue, "UnderfloorWallUvalue"},
           {&c.VentOpening, "VentOpening"},
           {&c.AverageWindSpeed, "AverageWindSpeed"},
           {&c.WindShieldFactor, "WindShieldFactor"}})
    if (o.contains(QString::fromLatin1(name)))
      *field = real(name);
  c.BuildingUseStr = str("BuildingUseStr");
  c.PoverACalculated = boolean("PoverACalculated");
  c.GroundFloorCalcMethod = GroundFloorCalcMethods(integer("GroundFloorCalcMethod"));
  c.GroundFloorType = GroundFloorTypes(integer("GroundFloorType"));
  c.EdgeInsulationType = EdgeInsulationTypes(integer("EdgeInsulationType"));
  c.EdgeBlockDiscription = str("EdgeBlockDiscription");
  c.BlockAndBeamDescription = str("BlockAndBeamDescription");
  c.InsulationName = str("InsulationName");
  c.CalcDeck = boolean("CalcDeck");
  c.TrenchBlock = boolean("TrenchBlock");
  c.FileNote1 = integer("FileNote1");
  c.FileNote2 = integer("FileNote2");
  c.ConstructionSteelFlangeWidth =
      ConstructionSteelFlangeWidths(integer("ConstructionSteelFlangeWidth"));
  c.ConstructionSteelFrameType = ConstructionSteelFrameTypes(integer("ConstructionSteelFrameType"));
  c.SetUse2003CondensationMethod(boolean("Use2003CondensationMethod"));
  c.NewBuildingLocation = str("NewBuildingLocation");
  c.NewBuildingUse = str("NewBuildingUse");
  QString weather = str("WeatherConditions");
  for (ConditionArray *a : {&c.IntConditions, &c.ExtConditions})
    for (int i = int(a->size()) - 1; i >= 0; --i)
      (*a)[size_t(i)] = TakeFloatField(weather, QLatin1Char('|'), false);
  c.ClientTel = str("ClientTel");
  c.ClientFax = str("ClientFax");
  c.ClientEmail = str("ClientEmail");
  c.isSCI_P312 = boolean("isSCI_P312");
  c.isInsulationCompressed = boolean("SisInsulationCompressed");
  c.isInvertedRoof = boolean("SisInvertedRoof");
  c.zMechanicalFastenerCorrectionCBIndex = integer("SzMechanicalFastenerCorrectionCBIndex");
  c.isRainscreenCladding = boolean("SisRainscreenCladding");
  c.TaperedAreas.Clear();
  const int tapered = CheckedCount(o, "STaperedAreasCount", where, QString());
  for (int k = 0; k < tapered; ++k) {
    auto a = std::make_unique<TTaperedArea>();
    a->TaperArea = GetFloatPair(o, N("TaperArea", k));
    a->mmTaperThickness = GetFloatPair(o, N("TaperThickness", k));
    a->TaperType = TaperTypes(GetIntegerPair(o, N("TaperType", k)));
    a->TaperDescription = GetStringPair(o, N("TaperDescription", k));
    a->mmTaperMinThickness = GetFloatPair(o, N("TaperMinThickness", k));
    a->TaperLambda = GetFloatPair(o, N("TaperLambda", k));
    const QString key = a->TaperDescription;
    c.TaperedAreas.Add(key, std::move(a));
  }
  const int region = integer("ConstructionProjectRegion");
  c.ConstructionProjectRegion = (region >= id_UK_UvalueRegion && region <= id_Europe_UvalueRegion)
                                    ? UValueRegions(region)
                                    : DefaultUvalueRegion();
  c.ExternalElements.clear();
  QString elements = str("ExternalElements").trimmed();
  while (!elements.isEmpty())
    c.ExternalElements.append(TakeField(elements, QChar(0x00AC)));
  c.InternalConditionsStr = str("InternalConditionsStr");
  c.UvalueReportNotes = str("UvalueReportNotes");
  c.RainAndBrackectDescription1 = str("RainAndBrackectDescription1");
  c.RainAndBrackectDescription2 = str("RainAndBrackectDescription2");
  c.RiskLevel = integer("RiskLevel");
  c.EnvironmentalClimat = integer("EnvironmentalClimat");
  c.EnvironmentalOccupancy = integer("EnvironmentalOccupancy");
  c.AuzVentedGroundFloor = AuzVentedGroundFloorTypes(integer("AuzVentedGroundFloor"));
  c.AuzEmmGroundFloorCavity = AuzEmmGroundFloorCavityTypes(integer("AuzEmmGroundFloorCavity"));
  c.LoftHatchInsulation = LoftHatchInsulationTypes(integer("LoftHatchInsulation"));
  c.RainAndBrackectSystem1 = RailAndBracketTypes(integer("RainAndBrackectSystem1"));
  c.RainAndBrackectSystem2 = RailAndBracketTypes(integer("RainAndBrackectSystem2"));
  c.RoofConstruction = RoofConstructionTypes(integer("RoofConstruction"));
  c.SetSurfRes(-1, -1, real("InternalSurfaceResistanceInwards"),
               real("ExternalSurfaceResistanceInwards"));
  c.Use6946Post2007 = boolean("Use6946Post2007");
  c.CalcIntBasedOnExt = boolean("CalcIntBasedOnExt");
  c.UseInternalDesignData = boolean("UseInternalDesignData");
  c.HasWindpost = boolean("HasWindpost");
  c.UsePointThermalTransmittance = boolean("UsePointThermalTransmittance");
  // 7, 8
  const QJsonArray layers = o.value(QStringLiteral("Layers")).toArray();
  const QJsonArray varLayers = o.value(QStringLiteral("VariableLayers")).toArray();
  for (const auto &[name, array, limit] :
       {std::tuple(QStringLiteral("Layers"), &layers, kMaxLayerListEntries - 2),
        std::tuple(QStringLiteral("VariableLayers"), &varLayers, kMaxLayerListEntries)})
    if (array->size() > limit)
      throw TUvalueImportExportException(
          Format("%s: %s holds %d layers, more than a construction can hold (%d)", where, name,
                 int(array->size()), limit)
              .toStdString());
  for (int i = 0; i < layers.size(); ++i)
    InsertLayer(c, i + 1, false,
                ReadLayerObject(layers.at(i).toObject(), where, Format("Layers[%d] ", i)));
  for (int i = 0; i < varLayers.size(); ++i)
    InsertLayer(
        c, i, true,
        ReadLayerObject(varLayers.at(i).toObject(), where, Format("VariableLayers[%d] ", i)));
  return owned;
}

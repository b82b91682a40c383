// Construction, layer, tapered-area and layer-list records of the project file.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uProjectFileParts.h"
#include "uVapourPressure.h"

#include <QHash>

namespace {

// Reads of one record: unchecked (a failure is kept, Booleans through the Boolean routine)
// or checked (every failure raises).
class TRecordReads {
public:
  TRecordReads(TProjectLineReader &r, bool checked) : R(r), Checked(checked) {}
  QString T() { return Checked ? R.CheckedText() : R.Text(); }
  std::int32_t I() { return Checked ? R.CheckedInt() : R.Int(); }
  // An enumeration: the low byte of the integer.
  std::int32_t E() { return I() & 0xFF; }
  double D() { return Checked ? R.CheckedReal() : R.Real(); }
  bool B() { return Checked ? R.CheckedBool() : R.BoolRoutine(); }
  void S(int n) { Checked ? R.CheckedSkip(n) : R.Skip(n); }
  int N() { return Checked ? R.CheckedCount() : R.Count(); }

  TProjectLineReader &R;
  bool Checked;
};

void WriteLayer(TProjectLineWriter &w, TLayer &l) {
  // 1 to 3
  w.Text(l.LayerName);
  w.Real(l.VarLayerUvalue);
  w.Text(l.BridgeName);
  // 4
  for (double x :
       {l.GetmmThickness(), l.lambda, l.getResistance(), l.getVpResV(), l.getVpResT(), l.Density,
        l.BridgeLambda, l.getBridgeThResT(), l.zNonBridgeWidth, l.zNonBridgeHeight, l.zBridgeWidth})
    w.Real(x);
  // 5 to 9
  w.Int(l.LayerType);
  w.Int(l.IntSurfEm);
  w.Int(l.ExtSurfEm);
  w.Int(l.getBridgeType());
  w.Real(l.BridgeThickness);
  w.Int(l.GetMoistSensAndPatCodez());
  w.Real(l.AirGapDeltaU);
  w.Int(l.BridgeThicknessFlag);
  // 10
  for (int x : {l.Pattern, l.SecondPattern, l.ThirdPattern, l.SecondPatternInside,
                l.mmSecondPatternThickness, l.mmThirdPatternThickness})
    w.Int(x);
  // 11
  w.Real(l.SecondBridgeLambda);
  w.Bool(l.LayerHasSecondBridge);
  w.Real(l.SecondBridgeWidth);
  w.Text(l.SecondBridgeName);
  for (double x : {l.SecondBridgeThResT, l.SpecificHeatCapacity, l.SpareReal4, l.SpareReal5})
    w.Real(x);
  for (int x :
       {int(l.SteelFrameAndRailLayerType), l.SpareInt2, l.SpareInt3, l.SpareInt4, l.SpareInt5})
    w.Int(x);
  w.Bool(l.IsSecondCompressedLayer);
  w.Bool(l.IsXPSLayer);
  // 12, 13
  w.Int(l.ListOfThicknesses.size());
  for (const QString &s : l.ListOfThicknesses)
    w.Text(s);
  w.Int(l.ListOfLayersNotToUseWithThisOne.size());
  for (const QString &s : l.ListOfLayersNotToUseWithThisOne)
    w.Text(s);
  // 14
  w.Bool(l.LayerHoldsConstructionMechFastenerDetails);
  w.Int(l.Layer_ConstructionSteelFlangeWidth);
  w.Int(l.Layer_ConstructionSteelFrameType);
  for (double x :
       {l.Layer_mmConstructionSteelStudSpacing, l.Layer_mmConstructionSteelStudDepth,
        l.TLayer_Alpha, l.TLayer_FastenerTC, l.TLayer_Fastenerpm, l.TLayer_mmsquFastenersxArea})
    w.Real(x);
  // 15 to 19
  w.Repeat(QStringLiteral("TRUE"), 10);
  for (bool b :
       {l.Linked, l.TLayer_AustralianProductCB, l.TLayer_UseUserDefinedThermalBridgeProportion,
        l.TLayer_UsePointThermalTransmittancez})
    w.Bool(b);
  w.Repeat(QStringLiteral("FALSE"), 6);
  for (int x : {l.SmallAirSpace_HeatFlowDirection, l.VentedCavityOpening, l.Angle,
                l.TLayer_RequisiteProdID, l.TLayer_ProdIDz})
    w.Int(x);
  w.Repeat(QStringLiteral("0"), 5);
  // 20 to 22
  for (double x :
       {l.TLayer_FastenersRecess, l.SmallAirSpace_mm_d, l.SmallAirSpace_mm_b, l.SmallAirSpace_hro,
        l.SmallAirSpace_E1, l.SmallAirSpace_E2, l.TLayer_InwardThermalResistance,
        l.TLayer_OutwardThermalResistance, l.TLayer_AuzInsulationDecreasePercent,
        l.TLayer_UserDefinedThermalBridgeProportion})
    w.Real(x);
  for (const QString *s : {&l.TLayer_AuzInsulationTypez, &l.TLayer_StandardThermalBridgestr,
                           &l.TLayer_MechanicalFastenerCorrectionDescription, &l.TLayer_SourceStr,
                           &l.TLayer_SourceIDs})
    w.Text(*s);
  w.Empty(5);
}

} // namespace

void CorrectLayerAfterReading(TLayer &l) {
  // An older text lacks the fifth field; an empty text means no standard bridge and stays
  // empty, so that repeated saving does not keep lengthening it.
  if (!l.TLayer_StandardThermalBridgestr.isEmpty() &&
      GetField(l.TLayer_StandardThermalBridgestr, QLatin1Char('|'), 5).isEmpty())
    l.TLayer_StandardThermalBridgestr += QStringLiteral("|0");
  if (l.SmallAirSpace_hro == 0)
    l.SmallAirSpace_hro = 5.1;
  if (l.SmallAirSpace_E1 == 0)
    l.SmallAirSpace_E1 = 0.9;
  if (l.SmallAirSpace_E2 == 0)
    l.SmallAirSpace_E2 = 0.9;
}

namespace {

// A layer for a construction leaves its creation record to AddLayer, which records it from the
// finished layer; a layer of a layer list records it from the values read.
std::unique_ptr<TLayer> ReadLayer(TRecordReads &r, int version, const QString &constructionName,
                                  TBridgeWarning &warning, bool forConstruction) {
  TLayerParams p;
  // 1 to 3 (row 2 is not taken back)
  p.NewName = r.T();
  r.S(1);
  p.NewBridgeName = r.T();
  // 4
  p.NewThickness = r.D();
  p.Newlambda = r.D();
  p.NewResistance = r.D();
  p.NewVpResV = r.D();
  p.NewVpResT = r.D();
  p.NewDensity = r.D();
  p.NewBridgeLambda = r.D();
  p.NewBridgeThResT = r.D();
  p.NewNonBridgeWidth = r.D();
  p.NewNonBridgeHeight = r.D();
  p.NewBridgeWidth = r.D();
  // 5
  p.NewLayerType = LayerTypes(r.E());
  p.NewIntSurfEm = r.I();
  p.NewExtSurfEm = r.I();
  p.NewBridgeType = r.I();
  // 6 to 9 with the bridging rule
  const double t = p.NewThickness;
  int flag = 0;
  double bridgeThickness = 0;
  if (version < 3) {
    const double x = r.D();
    p.NewMoistSens = r.I();
    p.NewAirGapDeltaU = r.D();
    if (x == 1) {
      flag = 1;
      bridgeThickness = t;
    } else if (x == 0) {
      flag = 0;
      bridgeThickness = t;
    } else {
      flag = 0;
      bridgeThickness = x;
    }
  } else {
    bridgeThickness = r.D();
    p.NewMoistSens = r.I();
    p.NewAirGapDeltaU = r.D();
    flag = r.I() & 0xFF;
  }
  if (p.NewBridgeType <= 0) {
    flag = 1;
  } else if (flag == 0 && bridgeThickness == 0) {
    bridgeThickness = t;
    flag = 1;
    if (p.NewBridgeThResT == 0)
      p.NewBridgeThResT = Over(t / 1000, p.NewBridgeLambda);
    else
      p.NewBridgeLambda = Over(t / 1000, p.NewBridgeThResT);
    warning.Flag = true;
    warning.Str = Format("%s %s - %s", warning.Str, constructionName, p.NewName);
  }
  p.NewBridgeThickness = bridgeThickness;
  p.NewBridgeThicknessFlag = BridgeThicknessFlags(flag);
  // 10
  if (version >= 7) {
    p.NewPattern = r.I();
    p.NewSecondPattern = r.I();
    p.NewThirdPattern = r.I();
    p.NewSecondPatternInside = r.I();
    p.NewmmSecondPatternThickness = r.I();
    p.NewmmThirdPatternThickness = r.I();
  }
  // 11
  if (version >= 9) {
    p.NewSecondBridgeLambda = r.D();
    p.NewLayerHasSecondBridge = r.B();
    p.NewSecondBridgeWidth = r.D();
    p.NewSecondBridgeName = r.T();
    p.NewSecondBridgeThResT = r.D();
    p.NewSpecificHeatCapacity = r.D();
    p.NewSpareReal4 = r.D();
    p.NewSpareReal5 = r.D();
    p.NewSteelFrameAndRailLayerType = SteelFrameAndRailLayerTypes(r.E());
    p.NewSpareInt2 = r.I();
    p.NewSpareInt3 = r.I();
    p.NewSpareInt4 = r.I();
    p.NewSpareInt5 = r.I();
    p.NewIsSecondCompressedLayer = r.B();
    p.NewIsXPSLayer = r.B();
  }
  auto layer = forConstruction ? std::make_unique<TLayer>(p, TLayer::TDeferCreationString{})
                               : std::make_unique<TLayer>(p);
  TLayer &l = *layer;
  // 12, 13
  if (version >= 21) {
    const int n = r.N();
    for (int i = 0; i < n; ++i)
      AddSortedUnique(l.ListOfThicknesses, r.T());
  }
  if (version >= 23) {
    const int n = r.N();
    for (int i = 0; i < n; ++i)
      AddSortedUnique(l.ListOfLayersNotToUseWithThisOne, r.T());
    // 14
    l.LayerHoldsConstructionMechFastenerDetails = r.B();
    l.Layer_ConstructionSteelFlangeWidth = ConstructionSteelFlangeWidths(r.E());
    l.Layer_ConstructionSteelFrameType = ConstructionSteelFrameTypes(r.E());
    l.Layer_mmConstructionSteelStudSpacing = r.D();
    l.Layer_mmConstructionSteelStudDepth = r.D();
    l.TLayer_Alpha = r.D();
    l.TLayer_FastenerTC = r.D();
    l.TLayer_Fastenerpm = r.D();
    l.TLayer_mmsquFastenersxArea = r.D();
    // 15 to 19
    r.S(10);
    l.Linked = r.B();
    l.TLayer_AustralianProductCB = r.B();
    l.TLayer_UseUserDefinedThermalBridgeProportion = r.B();
    l.TLayer_UsePointThermalTransmittancez = r.B();
    r.S(6);
    l.SmallAirSpace_HeatFlowDirection = r.I();
    l.VentedCavityOpening = r.I();
    l.Angle = r.I();
    l.TLayer_RequisiteProdID = r.I();
    l.TLayer_ProdIDz = r.I();
    r.S(5);
    // 20 to 22
    l.TLayer_FastenersRecess = r.D();
    l.SmallAirSpace_mm_d = r.D();
    l.SmallAirSpace_mm_b = r.D();
    l.SmallAirSpace_hro = r.D();
    l.SmallAirSpace_E1 = r.D();
    l.SmallAirSpace_E2 = r.D();
    l.TLayer_InwardThermalResistance = r.D();
    l.TLayer_OutwardThermalResistance = r.D();
    l.TLayer_AuzInsulationDecreasePercent = r.D();
    l.TLayer_UserDefinedThermalBridgeProportion = r.D();
    l.TLayer_AuzInsulationTypez = r.T();
    l.TLayer_StandardThermalBridgestr = r.T();
    l.TLayer_MechanicalFastenerCorrectionDescription = r.T();
    l.TLayer_SourceStr = r.T();
    l.TLayer_SourceIDs = r.T();
    r.S(5);
    CorrectLayerAfterReading(l);
  }
  return layer;
}

// The read layer goes in itself: it holds only what a copy would take (the creation values,
// the extra values and the two carried lists), so it equals the copy without building one.
void InsertReadLayer(TConstruction &c, int index, bool varList, std::unique_ptr<TLayer> read) {
  c.AddLayer(index, varList, std::move(read));
}

QString ConditionsLine(const TConstruction &c) {
  QString line;
  for (const ConditionArray *a : {&c.ExtConditions, &c.IntConditions})
    for (double v : *a)
      line = Format("%0.2f", v) + QLatin1Char('|') + line;
  return line;
}

void ParseConditionsLine(TConstruction &c, QString line) {
  for (ConditionArray *a : {&c.IntConditions, &c.ExtConditions})
    for (int i = int(a->size()) - 1; i >= 0; --i)
      (*a)[size_t(i)] = TakeFloatField(line, QLatin1Char('|'), false);
}

void WriteConstruction(TProjectLineWriter &w, TConstruction &c, int position) {
  // 1 to 6
  w.Text(c.ConstructionName);
  w.Text(c.ConstructionDescription);
  for (int i = 0; i < 6; ++i) {
    w.Text(c.ConstructionClient[i]);
    w.Text(c.ConstructionProjectStrs[i]);
  }
  w.Text(c.ConstructionProjectDate);
  w.Text(c.ConstructionProjectRef);
  w.Real(c.RoofPitch);
  for (int x :
       {int(c.zExposure), int(c.ConstructionElement), int(c.InternalEmis), int(c.ExternalEmis)})
    w.Int(x);
  w.Text(c.ConstructionName);
  w.Text(c.ConstructionDescription);
  // 7, 8
  const int n = std::max(0, c.LayerCount() - 2);
  w.Int(n);
  for (int i = 1; i <= n; ++i)
    WriteLayer(w, *c.Layer(i));
  w.Int(c.VarLayerCollection.Count());
  for (int i = 0; i < c.VarLayerCollection.Count(); ++i)
    WriteLayer(w, *c.VarLayerCollection.Object(i));
  // 9 to 11
  w.Real(c.getInternalSurfaceResistance(id_ReturnUK));
  w.Real(c.zgetExternalSurfaceResistance(id_ReturnUK));
  for (double x :
       {c.InternalWntTemp, c.ExternalWntTemp, c.InternalWntRH, c.ExternalWntRH, c.InternalSumTemp,
        c.ExternalSumTemp, c.InternalSumRH, c.ExternalSumRH, c.BuildUpPeriod})
    w.Real(x);
  w.Text(c.BuildingUseStr);
  // 12 to 18
  w.Bool(c.PoverACalculated);
  w.Int(c.GroundFloorCalcMethod);
  w.Int(c.GroundFloorType);
  w.Int(c.EdgeInsulationType);
  for (double x :
       {c.zDeckResistance, c.FloorLength, c.FloorBreadth, c.FloorPerimeter, c.FloorArea,
        c.FloorPOverA, c.EIIntSurfaceRes, c.EIExtSurfaceRes, c.EIInsulationThickness,
        c.EIInsulationConductivity, c.EIInsulationWidthDepth, c.BlockConductivity, c.mmBlockWidth,
        c.BeamConductivity, c.mmBeamWidth, c.EarthConductivity, c.WallThickness})
    w.Real(x);
  w.Text(c.EdgeBlockDiscription);
  w.Text(c.BlockAndBeamDescription);
  w.Text(c.InsulationName);
  w.Bool(c.CalcDeck);
  w.Bool(c.TrenchBlock);
  for (double x : {c.mmScreedDepth, c.ScreedConductivity, c.mmBlockThickness, c.Alpha, c.FastenerTC,
                   c.Fastenerpm, c.mmsquFastenersxArea, c.A_Internal, c.A_Externalz})
    w.Real(x);
  w.Int(c.FileNote1);
  w.Int(c.FileNote2);
  // 19 to 24
  for (double x : {c.MeterFloorHeightAboveExtGround, c.UnderfloorWallUvalue, c.VentOpening,
                   c.AverageWindSpeed, c.WindShieldFactor})
    w.Real(x);
  w.Int(c.ConstructionSteelFlangeWidth);
  w.Real(c.mmConstructionSteelStudSpacing);
  w.Real(c.mmConstructionSteelStudDepth);
  w.Int(c.ConstructionSteelFrameType);
  w.Bool(c.FUse2003CondensationMethod);
  w.Text(c.NewBuildingLocation);
  w.Text(c.NewBuildingUse);
  w.Text(ConditionsLine(c));
  w.Real(c.ISOInternalTemperature);
  w.Real(c.ThermalResistanceOffInsulationLayer);
  w.Real(c.ThicknessOffInsulationLayer);
  w.Text(c.ClientTel);
  w.Text(c.ClientFax);
  w.Text(c.ClientEmail);
  // 25 to 27
  w.Bool(c.isSCI_P312);
  w.Real(c.P312_mm_RailWidth_w);
  w.Real(c.P312_mm_RailSpacing_s);
  w.Real(c.P312_mm_RailDepth_d);
  w.Bool(c.isInsulationCompressed);
  for (double x : {c.P312_mm_Dp_DepthOfProfile, c.P312_mm_Dr_DistanceBetweenRibs,
                   c.P312_mm_Dp_WidthOfProfile, c.InvertedRoof_fx, c.InvertedRoof_p})
    w.Real(x);
  w.Bool(c.isInvertedRoof);
  w.Int(c.zMechanicalFastenerCorrectionCBIndex);
  w.Bool(c.isRainscreenCladding);
  w.Real(c.RainscreenCladding_XorL_1);
  w.Real(c.RainscreenCladding_NorA_1);
  // 28 to 30
  w.Int(c.TaperedAreas.Count());
  for (int i = 0; i < c.TaperedAreas.Count(); ++i) {
    const TTaperedArea &a = *c.TaperedAreas.Object(i);
    w.Real(a.TaperArea);
    w.Real(a.mmTaperThickness);
    w.Int(a.TaperType);
    w.Text(a.TaperDescription);
    w.Real(a.mmTaperMinThickness);
    w.Real(a.TaperLambda);
  }
  w.Real(c.notusedmmMinimumTaperedLayerThickness);
  w.Real(c.FastenersRecess);
  w.Int(c.ConstructionProjectRegion);
  // 31 to 33
  QString elements;
  for (const QString &e : c.ExternalElements)
    elements += e + QChar(0x00AC);
  w.Text(elements);
  w.Text(c.InternalConditionsStr);
  w.Text(c.UvalueReportNotes);
  w.Text(c.RainAndBrackectDescription1);
  w.Text(c.RainAndBrackectDescription2);
  w.Empty(26);
  // 34 to 39
  for (int x :
       {c.RiskLevel, c.EnvironmentalClimat, c.EnvironmentalOccupancy, int(c.AuzVentedGroundFloor),
        int(c.AuzEmmGroundFloorCavity), int(c.LoftHatchInsulation), int(c.RainAndBrackectSystem1),
        int(c.RainAndBrackectSystem2), int(c.RoofConstruction)})
    w.Int(x);
  w.Repeat(QStringLiteral("0"), 22);
  w.Real(c.VentilationRate);
  w.Real(c.VolumeOfUnheatedSpace);
  w.Real(c.getInternalSurfaceResistance(id_Inwardz));
  w.Real(c.zgetExternalSurfaceResistance(id_Inwardz));
  for (double x :
       {c.zSuspendedGroundFloorUndersideSurfaceResistance, c.AuzOutwardSubfloorAirfilmResistance,
        c.AuzInwardSubfloorAirfilmResistance, c.AuzOutwardGroundResistance,
        c.AuzIntwardGroundResistance, c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
        c.ResistanceOfInsulationOnGroundRg, c.WindpostLengthMeter, c.WindpostArea, c.WindpostPsiz,
        c.RainscreenCladding_Psi_1, c.RainscreenCladding_XorL_2, c.RainscreenCladding_NorA_2,
        c.RainscreenCladding_Psi_2, c.DeckThickness})
    w.Real(x);
  for (int i = 0; i < 12; ++i)
    w.Real(0);
  // 40 to 44
  w.Bool(c.Use6946Post2007);
  w.Bool(c.CalcIntBasedOnExt);
  w.Repeat(QStringLiteral("TRUE"), 29);
  w.Bool(c.UseInternalDesignData);
  w.Bool(c.HasWindpost);
  w.Repeat(QStringLiteral("FALSE"), 28);
  w.Bool(c.UsePointThermalTransmittance);
  // 45
  w.Text(Format("[%s%d]", "Exports", position));
  w.Text(QStringLiteral("~Uvlaue~ = 0"));
  w.Text(QStringLiteral("~TotalRatePerSquare~ = ") + FloatToFileStr(c.getTotalRatePerSquare()));
  w.Text(QStringLiteral("~Description~ = ") + c.ConstructionDescription);
  w.Bool(c.VodorizoAutoCreatedFile);
  w.Text(QStringLiteral("~UvlaueCombinedMethod~ = ") +
         Format("%0.3f", c.getCombinedMethodUvalue()));
}

std::unique_ptr<TConstruction> ReadConstruction(TProjectLineReader &reader, int version,
                                                TBridgeWarning &warning) {
  TRecordReads r(reader, false);
  auto owned = std::make_unique<TConstruction>(QString(), QString());
  TConstruction &c = *owned;
  // 1 to 6
  c.ConstructionName = r.T();
  c.ConstructionDescription = r.T();
  for (int i = 0; i < 6; ++i) {
    c.ConstructionClient[i] = r.T();
    c.ConstructionProjectStrs[i] = r.T();
  }
  c.ConstructionProjectDate = r.T();
  c.ConstructionProjectRef = r.T();
  c.RoofPitch = r.D();
  c.zExposure = ExposureTypes(r.E());
  c.ConstructionElement = UElementTypes(r.E());
  c.InternalEmis = Emmissivitys(r.E());
  c.ExternalEmis = Emmissivitys(r.E());
  c.ChangeName(r.T());
  c.ChangeDescription(r.T());
  // 7, 8
  const int n = r.N();
  for (int i = 1; i <= n; ++i)
    InsertReadLayer(c, i, false, ReadLayer(r, version, c.ConstructionName, warning, true));
  const int m = r.N();
  for (int j = 1; j <= m; ++j)
    InsertReadLayer(c, j - 1, true, ReadLayer(r, version, c.ConstructionName, warning, true));
  // 9 to 11
  const double inside = r.D();
  const double outside = r.D();
  c.SetSurfRes(inside, outside, 0, 0);
  c.SetClimate();
  for (double *x : {&c.InternalWntTemp, &c.ExternalWntTemp, &c.InternalWntRH, &c.ExternalWntRH,
                    &c.InternalSumTemp, &c.ExternalSumTemp, &c.InternalSumRH, &c.ExternalSumRH,
                    &c.BuildUpPeriod})
    *x = r.D();
  c.ExternalWntPress = SaturationVapourPressure(c.ExternalWntTemp) * c.ExternalWntRH / 100;
  c.InternalWntPress = SaturationVapourPressure(c.InternalWntTemp) * c.InternalWntRH / 100;
  c.ExternalSumPress = SaturationVapourPressure(c.ExternalSumTemp) * c.ExternalSumRH / 100;
  c.InternalSumPress = SaturationVapourPressure(c.InternalSumTemp) * c.InternalSumRH / 100;
  c.BuildingUseStr = r.T();
  // 12 to 18
  c.PoverACalculated = version >= 1 ? r.B() : true;
  c.GroundFloorCalcMethod = GroundFloorCalcMethods(r.E());
  c.GroundFloorType = GroundFloorTypes(r.E());
  c.EdgeInsulationType = EdgeInsulationTypes(r.E());
  for (double *x : {&c.zDeckResistance, &c.FloorLength, &c.FloorBreadth, &c.FloorPerimeter,
                    &c.FloorArea, &c.FloorPOverA, &c.EIIntSurfaceRes, &c.EIExtSurfaceRes,
                    &c.EIInsulationThickness, &c.EIInsulationConductivity,
                    &c.EIInsulationWidthDepth, &c.BlockConductivity, &c.mmBlockWidth,
                    &c.BeamConductivity, &c.mmBeamWidth, &c.EarthConductivity, &c.WallThickness})
    *x = r.D();
  c.EdgeBlockDiscription = r.T();
  c.BlockAndBeamDescription = r.T();
  c.InsulationName = r.T();
  c.CalcDeck = r.B();
  c.TrenchBlock = r.B();
  for (double *x :
       {&c.mmScreedDepth, &c.ScreedConductivity, &c.mmBlockThickness, &c.Alpha, &c.FastenerTC,
        &c.Fastenerpm, &c.mmsquFastenersxArea, &c.A_Internal, &c.A_Externalz})
    *x = r.D();
  c.FileNote1 = r.I();
  c.FileNote2 = r.I();
  // 19
  if (version >= 2) {
    for (double *x : {&c.MeterFloorHeightAboveExtGround, &c.UnderfloorWallUvalue, &c.VentOpening,
                      &c.AverageWindSpeed, &c.WindShieldFactor})
      *x = r.D();
  } else {
    c.MeterFloorHeightAboveExtGround = 0.225;
    c.UnderfloorWallUvalue = 1.7;
    c.VentOpening = 0.0015;
    c.AverageWindSpeed = 5.0;
    c.WindShieldFactor = 0.05;
  }
  // 20 to 24
  if (version >= 6) {
    c.ConstructionSteelFlangeWidth = ConstructionSteelFlangeWidths(r.E());
    c.mmConstructionSteelStudSpacing = r.D();
    c.mmConstructionSteelStudDepth = r.D();
    c.ConstructionSteelFrameType = ConstructionSteelFrameTypes(r.E());
    c.SetUse2003CondensationMethod(r.B());
    c.NewBuildingLocation = r.T();
    c.NewBuildingUse = r.T();
    ParseConditionsLine(c, r.T());
    c.ISOInternalTemperature = r.D();
    if (version >= 8) {
      c.ThermalResistanceOffInsulationLayer = r.D();
      c.ThicknessOffInsulationLayer = r.D();
    } else {
      r.S(2);
      c.ThermalResistanceOffInsulationLayer = 0;
      c.ThicknessOffInsulationLayer = 0;
    }
    c.ClientTel = r.T();
    c.ClientFax = r.T();
    c.ClientEmail = r.T();
  } else {
    c.ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan80mm;
    c.mmConstructionSteelStudSpacing = 400.0;
    c.mmConstructionSteelStudDepth = 150.0;
    c.ConstructionSteelFrameType = id_NotSteelFrame;
    c.SetUse2003CondensationMethod(false);
    c.ExtConditions.fill(0);
    c.IntConditions.fill(0);
    c.ThermalResistanceOffInsulationLayer = 0;
    c.ThicknessOffInsulationLayer = 0;
  }
  // 25
  if (version >= 9) {
    c.isSCI_P312 = r.B();
    c.P312_mm_RailWidth_w = r.D();
    c.P312_mm_RailSpacing_s = r.D();
    c.P312_mm_RailDepth_d = r.D();
    c.isInsulationCompressed = r.B();
    c.P312_mm_Dp_DepthOfProfile = r.D();
    c.P312_mm_Dr_DistanceBetweenRibs = r.D();
    c.P312_mm_Dp_WidthOfProfile = r.D();
    c.InvertedRoof_fx = r.D();
    c.InvertedRoof_p = r.D();
    c.isInvertedRoof = r.B();
  } else {
    c.isSCI_P312 = c.isInsulationCompressed = c.isInvertedRoof = false;
    c.P312_mm_RailWidth_w = 40.0;
    c.P312_mm_RailSpacing_s = 1200.0;
    c.P312_mm_RailDepth_d = 0;
    c.P312_mm_Dp_DepthOfProfile = 20.0;
    c.P312_mm_Dr_DistanceBetweenRibs = 600.0;
    c.P312_mm_Dp_WidthOfProfile = 90.0;
    c.InvertedRoof_fx = 0.04;
    c.InvertedRoof_p = 3.0;
  }
  // 26, 27
  c.zMechanicalFastenerCorrectionCBIndex = version >= 10 ? r.I() : -1;
  if (version >= 19) {
    c.isRainscreenCladding = r.B();
    c.RainscreenCladding_XorL_1 = r.D();
    c.RainscreenCladding_NorA_1 = r.D();
  } else {
    c.isRainscreenCladding = false;
    c.RainscreenCladding_XorL_1 = 0.02;
    c.RainscreenCladding_NorA_1 = 2.77;
  }
  // 28
  c.TaperedAreas.Clear();
  if (version >= 25) {
    const int k = r.N();
    const TLayer *tapered = c.getTaperedLayer();
    for (int i = 0; i < k; ++i) {
      auto a = std::make_unique<TTaperedArea>();
      a->TaperArea = r.D();
      a->mmTaperThickness = r.D();
      a->TaperType = TaperTypes(r.E());
      a->TaperDescription = r.T();
      if (version >= 34) {
        a->mmTaperMinThickness = r.D();
        a->TaperLambda = r.D();
      } else {
        a->mmTaperMinThickness = tapered ? tapered->GetmmThickness() : 0;
        a->TaperLambda = tapered ? tapered->lambda : 0;
      }
      const QString key = a->TaperDescription;
      c.TaperedAreas.Add(key, std::move(a));
    }
    c.notusedmmMinimumTaperedLayerThickness = r.D();
  }
  // 29, 30
  c.FastenersRecess = version >= 30 ? r.D() : 0;
  if (version >= 33) {
    const std::int32_t region = r.I();
    c.ConstructionProjectRegion = (region >= id_UK_UvalueRegion && region <= id_Europe_UvalueRegion)
                                      ? UValueRegions(region)
                                      : DefaultUvalueRegion();
  } else {
    c.ConstructionProjectRegion = DefaultUvalueRegion();
  }
  // 31 to 39
  c.ExternalElements.clear();
  if (version >= 33) {
    QString elements = r.T().trimmed();
    while (!elements.isEmpty())
      c.ExternalElements.append(TakeField(elements, QChar(0x00AC)));
    c.InternalConditionsStr = r.T();
    c.UvalueReportNotes = r.T();
    c.RainAndBrackectDescription1 = r.T();
    c.RainAndBrackectDescription2 = r.T();
    r.S(26);
    c.RiskLevel = r.I();
    c.EnvironmentalClimat = r.I();
    c.EnvironmentalOccupancy = r.I();
    c.AuzVentedGroundFloor = AuzVentedGroundFloorTypes(r.E());
    c.AuzEmmGroundFloorCavity = AuzEmmGroundFloorCavityTypes(r.E());
    c.LoftHatchInsulation = LoftHatchInsulationTypes(r.E());
    c.RainAndBrackectSystem1 = RailAndBracketTypes(r.E());
    c.RainAndBrackectSystem2 = RailAndBracketTypes(r.E());
    c.RoofConstruction = RoofConstructionTypes(r.E());
    if (c.RainAndBrackectSystem1 == id_UndefineRailAndBracketType)
      c.RainAndBrackectSystem1 = id_BracketType;
    r.S(22);
    c.VentilationRate = r.D();
    c.VolumeOfUnheatedSpace = r.D();
    const double insideInward = r.D();
    const double outsideInward = r.D();
    c.SetSurfRes(-1, -1, insideInward, outsideInward);
    for (double *x : {&c.zSuspendedGroundFloorUndersideSurfaceResistance,
                      &c.AuzOutwardSubfloorAirfilmResistance, &c.AuzInwardSubfloorAirfilmResistance,
                      &c.AuzOutwardGroundResistance, &c.AuzIntwardGroundResistance,
                      &c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
                      &c.ResistanceOfInsulationOnGroundRg, &c.WindpostLengthMeter, &c.WindpostArea,
                      &c.WindpostPsiz, &c.RainscreenCladding_Psi_1, &c.RainscreenCladding_XorL_2,
                      &c.RainscreenCladding_NorA_2, &c.RainscreenCladding_Psi_2, &c.DeckThickness})
      *x = r.D();
    if (c.zSuspendedGroundFloorUndersideSurfaceResistance == 0)
      c.zSuspendedGroundFloorUndersideSurfaceResistance = 0.17;
    if (c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance == 0)
      c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance = 0.17;
    r.S(12);
    c.Use6946Post2007 = r.B();
    c.CalcIntBasedOnExt = r.B();
    r.S(29);
    c.UseInternalDesignData = r.B();
    c.HasWindpost = r.B();
    r.S(28);
    c.UsePointThermalTransmittance = r.B();
  } else {
    c.RiskLevel = c.EnvironmentalClimat = c.EnvironmentalOccupancy = 0;
    c.VentilationRate = c.VolumeOfUnheatedSpace = 0;
    c.Use6946Post2007 = false;
  }
  if (c.A_Externalz > 0 && c.A_Internal > 0)
    c.Use6946Post2007 = false;
  // 45
  r.S(6);
  c.SetSurfaceNames();
  return owned;
}

} // namespace

void WriteConstructionsSection(TProjectLineWriter &w, TUvalueProject &p) {
  const int n = p.UvalueObjectsList.Count();
  w.Int(n);
  const auto &progress = ProjectProgressHooks();
  if (progress.Reset)
    progress.Reset(std::max(0, n - 1));
  for (int i = 0; i < n; ++i) {
    TConstruction *c = p.UvalueObjectsList.Object(i);
    if (progress.Step)
      progress.Step(i, c->ConstructionDescription);
    WriteConstruction(w, *c, i);
  }
}

void ReadConstructionsSection(TProjectLineReader &r, TUvalueProject &p, int version, bool merging,
                              const QString &SearchUvalueName, TBridgeWarning &warning) {
  if (!merging)
    p.UvalueObjectsList.Clear();
  const int n = r.Count();
  // Names compare without regard to case, so names alike but for case share one counter.
  QHash<QString, int> mergedCounters;
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<TConstruction> c = ReadConstruction(r, version, warning);
    const QString name = UniqueProjectName(
        c->ConstructionName, [&](const QString &s) { return p.UvalueObjectsList.IndexOf(s) >= 0; },
        &mergedCounters[c->ConstructionName.toCaseFolded()]);
    c->ChangeName(name);
    if (!SearchUvalueName.isEmpty() && name != SearchUvalueName)
      continue;
    p.UvalueObjectsList.Add(name, std::move(c));
  }
}

void WriteLayerListsSection(TProjectLineWriter &w, TUvalueProject &p) {
  w.Int(p.LayerLists.Count());
  for (int i = 0; i < p.LayerLists.Count(); ++i) {
    TListOfLayers &list = *p.LayerLists.Object(i);
    w.Text(p.LayerLists.Key(i));
    w.Int(list.LayersInThisList.Count());
    for (const QString *s :
         {&list.ListDescription, &list.AdditionalHelp, &list.NoUsedText1, &list.NoUsedText2,
          &list.NoUsedText3, &list.NoUsedText4, &list.NoUsedText5})
      w.Text(*s);
    for (double x :
         {list.NoUsedReal1, list.NoUsedReal2, list.NoUsedReal3, list.NoUsedReal4, list.NoUsedReal5})
      w.Real(x);
    for (int x :
         {list.NoUsedInt1, list.NoUsedInt2, list.NoUsedInt3, list.NoUsedInt4, list.NoUsedInt5})
      w.Int(x);
    for (bool b :
         {list.NoUsedBoolTrue1, list.NoUsedBoolTrue2, list.NoUsedBoolTrue3, list.NoUsedBoolTrue4,
          list.NoUsedBoolTrue5, list.NoUsedBoolFalse1, list.NoUsedBoolFalse2, list.NoUsedBoolFalse3,
          list.NoUsedBoolFalse4, list.NoUsedBoolFalse5})
      w.Bool(b);
    for (int j = 0; j < list.LayersInThisList.Count(); ++j) {
      w.Text(list.LayersInThisList.Key(j));
      WriteLayer(w, *list.LayersInThisList.Object(j));
    }
  }
}

void ReadLayerListsSection(TProjectLineReader &reader, TUvalueProject &p, int version,
                           TBridgeWarning &warning) {
  p.LayerLists.Clear();
  if (version < 20)
    return;
  TRecordReads r(reader, true);
  const int n = r.N();
  for (int i = 0; i < n; ++i) {
    const QString name = r.T();
    const int layers = r.N();
    auto list = std::make_unique<TListOfLayers>(name, QString());
    r.S(1); // the description always equals the name
    list->AdditionalHelp = r.T();
    for (QString *s : {&list->NoUsedText1, &list->NoUsedText2, &list->NoUsedText3,
                       &list->NoUsedText4, &list->NoUsedText5})
      *s = r.T();
    for (double *x : {&list->NoUsedReal1, &list->NoUsedReal2, &list->NoUsedReal3,
                      &list->NoUsedReal4, &list->NoUsedReal5})
      *x = r.D();
    for (int *x : {&list->NoUsedInt1, &list->NoUsedInt2, &list->NoUsedInt3, &list->NoUsedInt4,
                   &list->NoUsedInt5})
      *x = r.I();
    for (bool *b : {&list->NoUsedBoolTrue1, &list->NoUsedBoolTrue2, &list->NoUsedBoolTrue3,
                    &list->NoUsedBoolTrue4, &list->NoUsedBoolTrue5, &list->NoUsedBoolFalse1,
                    &list->NoUsedBoolFalse2, &list->NoUsedBoolFalse3, &list->NoUsedBoolFalse4,
                    &list->NoUsedBoolFalse5})
      *b = r.B();
    for (int j = 0; j < layers; ++j) {
      const QString key = r.T();
      list->LayersInThisList.Add(key, ReadLayer(r, version, QString(), warning, false));
    }
    p.LayerLists.Add(name, std::move(list));
  }
}

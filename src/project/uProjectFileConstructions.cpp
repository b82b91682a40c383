// Construction, layer, tapered-area and layer-list records of the project file.

#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uProjectFileRows.h"
#include "uProjectLists.h"
#include "uVapourPressure.h"

#include <QHash>

namespace {

using namespace filerows;
using C = TConstruction;
using L = TLayer;
using P = TLayerParams;
using A = TTaperedArea;
using TConstructionLine = TFileLine<TConstruction>;
using TLayerLine = TFileLine<TLayer, TLayerRead>;
using TTaperedAreaLine = TFileLine<TTaperedArea>;
using TLayerListLine = TFileLine<TListOfLayers>;

// A value that the layer is created with.
template <auto Source, auto Param> constexpr TLayerLine Created(const char *name, int from = 0) {
  // The value is written from the layer but read into the creation parameters, since no layer
  // exists until MakeLayer has run.
  return Line<Source, &InParams<Param>>(name, from);
}

// A field of the layer, read once the layer is made.
template <auto M> constexpr TLayerLine LayerLine(const char *name, int from) {
  // Rows made with this have to stand below the MakeLayer step in the table, because they need the
  // finished layer.
  return Line<M, &InLayer<M>>(name, from);
}

// ---- Construction groups ----

int InnerLayerCount(const TConstruction &c) {
  // The two surface entries are not counted: a list of 5 entries has 3 inner layers. A list
  // shorter than two gives 0 instead of a negative count.
  return std::max(0, c.LayerCount() - 2);
}

// Entries 1 to n of the layer list (between the outside and inside surface entries).
void WriteInnerLayers(const TConstructionLine &, TFileOut &out, C &c) {
  const int n = InnerLayerCount(c);
  out.W.Int(n);
  for (int i = 1; i <= n; ++i)
    WriteLayerRecord(out.W, *c.Layer(i));
}

void ReadInnerLayers(const TConstructionLine &, TFileIn &in, C &c) {
  const int n = in.R.N();
  // The layers get a reading context of their own. It carries the construction's name for the
  // bridging warning and the flag that leaves the creation record to AddLayer; the shared values
  // are passed on so that layers of different constructions can reuse them.
  TFileIn layers{in.R, in.Version, in.Warning, c.ConstructionName, true};
  layers.Share = in.Share;
  // The read layer goes in itself: it holds only what a copy would take (the creation values,
  // the extra values and the two carried lists), so it equals the copy without building one.
  for (int i = 1; i <= n; ++i)
    c.AddLayer(i, false, ReadLayerRecord(layers));
}

void WriteVarLayers(const TConstructionLine &, TFileOut &out, C &c) {
  out.W.Int(c.VarLayerCollection.Count());
  for (int i = 0; i < c.VarLayerCollection.Count(); ++i)
    WriteLayerRecord(out.W, *c.VarLayerCollection.Object(i));
}

void ReadVarLayers(const TConstructionLine &, TFileIn &in, C &c) {
  const int m = in.R.N();
  TFileIn layers{in.R, in.Version, in.Warning, c.ConstructionName, true};
  layers.Share = in.Share;
  // Variable layers have no surface entries around them, so their positions start at 0, while the
  // inner layers above start at 1.
  for (int j = 1; j <= m; ++j)
    c.AddLayer(j - 1, true, ReadLayerRecord(layers));
}

double InsideResistance(C &c) {
  return c.getInternalSurfaceResistance(id_ReturnUK);
}
double OutsideResistance(C &c) {
  return c.zgetExternalSurfaceResistance(id_ReturnUK);
}
double InsideResistanceInward(C &c) {
  return c.getInternalSurfaceResistance(id_Inwardz);
}
double OutsideResistanceInward(C &c) {
  return c.zgetExternalSurfaceResistance(id_Inwardz);
}
// The ordinary pair also sets the two inward values to 0; from version 33 they follow (a
// negative value leaves a resistance as it is).
void SetInsideResistance(C &c, double v) {
  // Because this clears the inward pair, the two inward rows must stay below the ordinary ones in
  // the table; read earlier, their values would be lost.
  c.SetSurfRes(v, -1, 0, 0);
}
void SetOutsideResistance(C &c, double v) {
  c.SetSurfRes(-1, v, 0, 0);
}
void SetInsideResistanceInward(C &c, double v) {
  // Sets one inward value and passes -1 for the other three, so the ordinary pair read before
  // stays as it is.
  c.SetSurfRes(-1, -1, v, -1);
}
void SetOutsideResistanceInward(C &c, double v) {
  c.SetSurfRes(-1, -1, -1, v);
}

void ClimateDefaults(const TConstructionLine &, TFileIn &, C &c) {
  // Runs ahead of the temperature and humidity rows, so that the values in the file are the ones
  // that remain.
  c.SetClimate();
}

void SetVapourPressures(const TConstructionLine &, TFileIn &, C &c) {
  // Partial pressure is the saturation pressure at the temperature times the relative humidity in
  // percent: at 60 % it is 0.6 of saturation. The four pressures are not in the file, so this step
  // has to follow the eight temperature and humidity rows it works from.
  c.ExternalWntPress = SaturationVapourPressure(c.ExternalWntTemp) * c.ExternalWntRH / 100;
  c.InternalWntPress = SaturationVapourPressure(c.InternalWntTemp) * c.InternalWntRH / 100;
  c.ExternalSumPress = SaturationVapourPressure(c.ExternalSumTemp) * c.ExternalSumRH / 100;
  c.InternalSumPress = SaturationVapourPressure(c.InternalSumTemp) * c.InternalSumRH / 100;
}

void WriteConditions(const TConstructionLine &, TFileOut &out, C &c) {
  // The values in the order of ConditionsText.
  std::array<double, 2 * std::tuple_size_v<ConditionArray>> values;
  auto at = values.begin();
  // Each table is copied back to front, the internal one first. std::copy returns the place after
  // its last value, which is where the external table goes on.
  for (const ConditionArray *a : {&c.IntConditions, &c.ExtConditions})
    at = std::copy(a->rbegin(), a->rend(), at);
  out.W.TwoDecimalsLine(values, '|');
}
void ReadConditions(const TConstructionLine &, TFileIn &in, C &c) {
  // The line is taken before the comparison, so the reader moves on by one line whether or not the
  // remembered tables are used.
  const QString text = in.R.T();
  TRecordShare *share = in.Share;
  // The same line gives the same values (it sets all of both tables).
  if (share && share->HasConditions && text == share->LastConditions) {
    c.IntConditions = share->LastIntConditions;
    c.ExtConditions = share->LastExtConditions;
    return;
  }
  // Parsing comes first and the finished tables are remembered afterwards, so the text and both
  // tables kept in the share belong to the same line.
  ReadConditionsText(c, text);
  if (share) {
    share->HasConditions = true;
    share->LastConditions = text;
    share->LastIntConditions = c.IntConditions;
    share->LastExtConditions = c.ExtConditions;
  }
}
void NoConditions(const TConstructionLine &, TFileIn &, C &c) {
  // Stands in for files before version 6, which have no line of monthly conditions.
  c.ExtConditions.fill(0);
  c.IntConditions.fill(0);
}

void WriteTaperedAreas(const TConstructionLine &, TFileOut &out, C &c) {
  out.W.Int(c.TaperedAreas.Count());
  for (int i = 0; i < c.TaperedAreas.Count(); ++i)
    WriteLines(TaperedAreaFileLines(), out, *c.TaperedAreas.Object(i));
}

void ReadTaperedAreas(const TConstructionLine &, TFileIn &in, C &c) {
  // Areas the construction already holds are removed first, so that afterwards it has just those
  // of the file.
  c.TaperedAreas.Clear();
  const int k = in.R.N();
  TFileIn areas{in.R, in.Version, in.Warning};
  // Areas of older files take their missing thickness and lambda from this layer. It can be found
  // here because the layers stand far above the tapered areas in the table.
  areas.TaperedLayer = c.getTaperedLayer();
  for (int i = 0; i < k; ++i) {
    auto a = std::make_unique<TTaperedArea>();
    ReadLines(TaperedAreaFileLines(), areas, *a);
    // Copied out first, because the same call that uses the key also moves the area away.
    const QString key = a->TaperDescription;
    c.TaperedAreas.Add(key, std::move(a));
  }
}

void NoTaperedAreas(const TConstructionLine &, TFileIn &, C &c) {
  c.TaperedAreas.Clear();
}

int Region(C &c) {
  return c.ConstructionProjectRegion;
}
void SetRegion(C &c, int region) {
  c.ConstructionProjectRegion = RegionOrDefault(region);
}
void DefaultRegion(const TConstructionLine &, TFileIn &, C &c) {
  c.ConstructionProjectRegion = DefaultUvalueRegion();
}

void WriteExternalElements(const TConstructionLine &, TFileOut &out, C &c) {
  out.W.Text(ExternalElementsText(c));
}
void ReadExternalElements(const TConstructionLine &, TFileIn &in, C &c) {
  ReadExternalElementsText(c, in.R.T());
}
void NoExternalElements(const TConstructionLine &, TFileIn &, C &c) {
  c.ExternalElements.clear();
}

// Either area alone can stand for the unheated space; both together mean the older method.
void BothAreasMeanOlderMethod(const TConstructionLine &, TFileIn &, C &c) {
  // Overrides the flag read from the file, so the step has to stand below the Use6946Post2007 row.
  // Areas of 20 and 15 switch it off; 20 and 0 leave it as read.
  if (c.A_Externalz > 0 && c.A_Internal > 0)
    c.Use6946Post2007 = false;
}

// Six lines for the export tools of older programs: written for every construction, passed
// over by the reader, so nothing of them is taken back.
void WriteExports(const TConstructionLine &, TFileOut &out, C &c) {
  // The heading carries the construction's position in its section, counted from 0: the fourth one
  // writes "[Exports3]". A line more or fewer in this block would shift what the reader takes for
  // the following record.
  out.W.Text(Format("[%s%d]", "Exports", out.Position));
  out.W.Text(QStringLiteral("~Uvlaue~ = 0"));
  out.W.Text(QStringLiteral("~TotalRatePerSquare~ = ") + FloatToFileStr(c.getTotalRatePerSquare()));
  out.W.Text(QStringLiteral("~Description~ = ") + c.ConstructionDescription);
  out.W.Bool(c.VodorizoAutoCreatedFile);
  out.W.Text(QStringLiteral("~UvlaueCombinedMethod~ = ") +
             Format("%0.3f", c.getCombinedMethodUvalue()));
}

void NameSurfaces(const TConstructionLine &, TFileIn &, C &c) {
  c.SetSurfaceNames();
}

// One table serves writing and reading, so the order of the rows is the file format and moving one
// makes existing files unreadable. The number after a name is the first version that has the line;
// an older file gets the default given with LineOr, so VentOpening is 0.0015 for a version 1 file.
// Steps hold no line of their own: they run at their place and may use just what the rows above
// have read. A new line therefore needs a new version number as well as a row.
constexpr TConstructionLine ConstructionLines[] = {
    Line<&C::ConstructionName>("ConstructionName"),
    Line<&C::ConstructionDescription>("ConstructionDescription"),
    Line<&Element<&C::ConstructionClient, 0>>("ConstructionClient 1"),
    Line<&Element<&C::ConstructionProjectStrs, 0>>("ConstructionProjectStrs 1"),
    Line<&Element<&C::ConstructionClient, 1>>("ConstructionClient 2"),
    Line<&Element<&C::ConstructionProjectStrs, 1>>("ConstructionProjectStrs 2"),
    Line<&Element<&C::ConstructionClient, 2>>("ConstructionClient 3"),
    Line<&Element<&C::ConstructionProjectStrs, 2>>("ConstructionProjectStrs 3"),
    Line<&Element<&C::ConstructionClient, 3>>("ConstructionClient 4"),
    Line<&Element<&C::ConstructionProjectStrs, 3>>("ConstructionProjectStrs 4"),
    Line<&Element<&C::ConstructionClient, 4>>("ConstructionClient 5"),
    Line<&Element<&C::ConstructionProjectStrs, 4>>("ConstructionProjectStrs 5"),
    Line<&Element<&C::ConstructionClient, 5>>("ConstructionClient 6"),
    Line<&Element<&C::ConstructionProjectStrs, 5>>("ConstructionProjectStrs 6"),
    Line<&C::ConstructionProjectDate>("ConstructionProjectDate"),
    Line<&C::ConstructionProjectRef>("ConstructionProjectRef"),
    Line<&C::RoofPitch>("RoofPitch"),
    Line<&C::zExposure>("zExposure"),
    Line<&C::ConstructionElement>("ConstructionElement"),
    Line<&C::InternalEmis>("InternalEmis"),
    Line<&C::ExternalEmis>("ExternalEmis"),
    // Again, applied through the rename and re-describe operations.
    Line<&C::ConstructionName, &C::ChangeName>("ConstructionName again"),
    Line<&C::ConstructionDescription, &C::ChangeDescription>("ConstructionDescription again"),
    Group<C>("layers", 0, &WriteInnerLayers, &ReadInnerLayers),
    Group<C>("variable layers", 0, &WriteVarLayers, &ReadVarLayers),
    Line<&InsideResistance, &SetInsideResistance>("inside surface resistance"),
    Line<&OutsideResistance, &SetOutsideResistance>("outside surface resistance"),
    Step<C>("SetClimate", &ClimateDefaults),
    Line<&C::InternalWntTemp>("InternalWntTemp"),
    Line<&C::ExternalWntTemp>("ExternalWntTemp"),
    Line<&C::InternalWntRH>("InternalWntRH"),
    Line<&C::ExternalWntRH>("ExternalWntRH"),
    Line<&C::InternalSumTemp>("InternalSumTemp"),
    Line<&C::ExternalSumTemp>("ExternalSumTemp"),
    Line<&C::InternalSumRH>("InternalSumRH"),
    Line<&C::ExternalSumRH>("ExternalSumRH"),
    Line<&C::BuildUpPeriod>("BuildUpPeriod"),
    Step<C>("vapour pressures", &SetVapourPressures),
    Line<&C::BuildingUseStr>("BuildingUseStr"),
    LineOr<&C::PoverACalculated>("PoverACalculated", 1, true),
    Line<&C::GroundFloorCalcMethod>("GroundFloorCalcMethod"),
    Line<&C::GroundFloorType>("GroundFloorType"),
    Line<&C::EdgeInsulationType>("EdgeInsulationType"),
    Line<&C::zDeckResistance>("zDeckResistance"),
    Line<&C::FloorLength>("FloorLength"),
    Line<&C::FloorBreadth>("FloorBreadth"),
    Line<&C::FloorPerimeter>("FloorPerimeter"),
    Line<&C::FloorArea>("FloorArea"),
    Line<&C::FloorPOverA>("FloorPOverA"),
    Line<&C::EIIntSurfaceRes>("EIIntSurfaceRes"),
    Line<&C::EIExtSurfaceRes>("EIExtSurfaceRes"),
    Line<&C::EIInsulationThickness>("EIInsulationThickness"),
    Line<&C::EIInsulationConductivity>("EIInsulationConductivity"),
    Line<&C::EIInsulationWidthDepth>("EIInsulationWidthDepth"),
    Line<&C::BlockConductivity>("BlockConductivity"),
    Line<&C::mmBlockWidth>("mmBlockWidth"),
    Line<&C::BeamConductivity>("BeamConductivity"),
    Line<&C::mmBeamWidth>("mmBeamWidth"),
    Line<&C::EarthConductivity>("EarthConductivity"),
    Line<&C::WallThickness>("WallThickness"),
    Line<&C::EdgeBlockDiscription>("EdgeBlockDiscription"),
    Line<&C::BlockAndBeamDescription>("BlockAndBeamDescription"),
    Line<&C::InsulationName>("InsulationName"),
    Line<&C::CalcDeck>("CalcDeck"),
    Line<&C::TrenchBlock>("TrenchBlock"),
    Line<&C::mmScreedDepth>("mmScreedDepth"),
    Line<&C::ScreedConductivity>("ScreedConductivity"),
    Line<&C::mmBlockThickness>("mmBlockThickness"),
    Line<&C::Alpha>("Alpha"),
    Line<&C::FastenerTC>("FastenerTC"),
    Line<&C::Fastenerpm>("Fastenerpm"),
    Line<&C::mmsquFastenersxArea>("mmsquFastenersxArea"),
    Line<&C::A_Internal>("A_Internal"),
    Line<&C::A_Externalz>("A_Externalz"),
    Line<&C::FileNote1>("FileNote1"),
    Line<&C::FileNote2>("FileNote2"),
    LineOr<&C::MeterFloorHeightAboveExtGround>("MeterFloorHeightAboveExtGround", 2, 0.225),
    LineOr<&C::UnderfloorWallUvalue>("UnderfloorWallUvalue", 2, 1.7),
    LineOr<&C::VentOpening>("VentOpening", 2, 0.0015),
    LineOr<&C::AverageWindSpeed>("AverageWindSpeed", 2, 5.0),
    LineOr<&C::WindShieldFactor>("WindShieldFactor", 2, 0.05),
    LineOr<&C::ConstructionSteelFlangeWidth>("ConstructionSteelFlangeWidth", 6,
                                             id_SteelFlangNotLessThan80mm),
    LineOr<&C::mmConstructionSteelStudSpacing>("mmConstructionSteelStudSpacing", 6, 400.0),
    LineOr<&C::mmConstructionSteelStudDepth>("mmConstructionSteelStudDepth", 6, 150.0),
    LineOr<&C::ConstructionSteelFrameType>("ConstructionSteelFrameType", 6, id_NotSteelFrame),
    LineOr<&C::FUse2003CondensationMethod, &C::SetUse2003CondensationMethod>(
        "FUse2003CondensationMethod", 6, false),
    Line<&C::NewBuildingLocation>("NewBuildingLocation", 6),
    Line<&C::NewBuildingUse>("NewBuildingUse", 6),
    Group<C>("monthly conditions", 6, &WriteConditions, &ReadConditions, &NoConditions),
    Line<&C::ISOInternalTemperature>("ISOInternalTemperature", 6),
    LineOr<&C::ThermalResistanceOffInsulationLayer>("ThermalResistanceOffInsulationLayer", 8, 0),
    LineOr<&C::ThicknessOffInsulationLayer>("ThicknessOffInsulationLayer", 8, 0),
    OldLines<C>("two lines of versions 6 and 7", 6, 8, 2),
    Line<&C::ClientTel>("ClientTel", 6),
    Line<&C::ClientFax>("ClientFax", 6),
    Line<&C::ClientEmail>("ClientEmail", 6),
    LineOr<&C::isSCI_P312>("isSCI_P312", 9, false),
    LineOr<&C::P312_mm_RailWidth_w>("P312_mm_RailWidth_w", 9, 40.0),
    LineOr<&C::P312_mm_RailSpacing_s>("P312_mm_RailSpacing_s", 9, 1200.0),
    LineOr<&C::P312_mm_RailDepth_d>("P312_mm_RailDepth_d", 9, 0),
    LineOr<&C::isInsulationCompressed>("isInsulationCompressed", 9, false),
    LineOr<&C::P312_mm_Dp_DepthOfProfile>("P312_mm_Dp_DepthOfProfile", 9, 20.0),
    LineOr<&C::P312_mm_Dr_DistanceBetweenRibs>("P312_mm_Dr_DistanceBetweenRibs", 9, 600.0),
    LineOr<&C::P312_mm_Dp_WidthOfProfile>("P312_mm_Dp_WidthOfProfile", 9, 90.0),
    LineOr<&C::InvertedRoof_fx>("InvertedRoof_fx", 9, 0.04),
    LineOr<&C::InvertedRoof_p>("InvertedRoof_p", 9, 3.0),
    LineOr<&C::isInvertedRoof>("isInvertedRoof", 9, false),
    LineOr<&C::zMechanicalFastenerCorrectionCBIndex>("zMechanicalFastenerCorrectionCBIndex", 10,
                                                     -1),
    LineOr<&C::isRainscreenCladding>("isRainscreenCladding", 19, false),
    LineOr<&C::RainscreenCladding_XorL_1>("RainscreenCladding_XorL_1", 19, 0.02),
    LineOr<&C::RainscreenCladding_NorA_1>("RainscreenCladding_NorA_1", 19, 2.77),
    Group<C>("tapered areas", 25, &WriteTaperedAreas, &ReadTaperedAreas, &NoTaperedAreas),
    Line<&C::notusedmmMinimumTaperedLayerThickness>("notusedmmMinimumTaperedLayerThickness", 25),
    LineOr<&C::FastenersRecess>("FastenersRecess", 30, 0),
    // A region the program does not know reads as the default region of the settings.
    WithAbsent(Line<&Region, &SetRegion>("ConstructionProjectRegion", 33), &DefaultRegion),
    Group<C>("external elements", 33, &WriteExternalElements, &ReadExternalElements,
             &NoExternalElements),
    Line<&C::InternalConditionsStr>("InternalConditionsStr", 33),
    Line<&C::UvalueReportNotes>("UvalueReportNotes", 33),
    Line<&C::RainAndBrackectDescription1>("RainAndBrackectDescription1", 33),
    Line<&C::RainAndBrackectDescription2>("RainAndBrackectDescription2", 33),
    Reserved<C>("26 empty lines", 26, "", 33),
    LineOr<&C::RiskLevel>("RiskLevel", 33, 0),
    LineOr<&C::EnvironmentalClimat>("EnvironmentalClimat", 33, 0),
    LineOr<&C::EnvironmentalOccupancy>("EnvironmentalOccupancy", 33, 0),
    Line<&C::AuzVentedGroundFloor>("AuzVentedGroundFloor", 33),
    Line<&C::AuzEmmGroundFloorCavity>("AuzEmmGroundFloorCavity", 33),
    Line<&C::LoftHatchInsulation>("LoftHatchInsulation", 33),
    LineZeroAs<&C::RainAndBrackectSystem1>("RainAndBrackectSystem1", 33, id_BracketType),
    Line<&C::RainAndBrackectSystem2>("RainAndBrackectSystem2", 33),
    Line<&C::RoofConstruction>("RoofConstruction", 33),
    Reserved<C>("22 lines 0", 22, "0", 33),
    LineOr<&C::VentilationRate>("VentilationRate", 33, 0),
    LineOr<&C::VolumeOfUnheatedSpace>("VolumeOfUnheatedSpace", 33, 0),
    Line<&InsideResistanceInward, &SetInsideResistanceInward>("inside surface resistance inward",
                                                              33),
    Line<&OutsideResistanceInward, &SetOutsideResistanceInward>("outside surface resistance inward",
                                                                33),
    LineZeroAs<&C::zSuspendedGroundFloorUndersideSurfaceResistance>(
        "zSuspendedGroundFloorUndersideSurfaceResistance", 33, 0.17),
    Line<&C::AuzOutwardSubfloorAirfilmResistance>("AuzOutwardSubfloorAirfilmResistance", 33),
    Line<&C::AuzInwardSubfloorAirfilmResistance>("AuzInwardSubfloorAirfilmResistance", 33),
    Line<&C::AuzOutwardGroundResistance>("AuzOutwardGroundResistance", 33),
    Line<&C::AuzIntwardGroundResistance>("AuzIntwardGroundResistance", 33),
    LineZeroAs<&C::zSuspendedGroundFloorSubfloorGroundSurfaceResistance>(
        "zSuspendedGroundFloorSubfloorGroundSurfaceResistance", 33, 0.17),
    Line<&C::ResistanceOfInsulationOnGroundRg>("ResistanceOfInsulationOnGroundRg", 33),
    Line<&C::WindpostLengthMeter>("WindpostLengthMeter", 33),
    Line<&C::WindpostArea>("WindpostArea", 33),
    Line<&C::WindpostPsiz>("WindpostPsiz", 33),
    Line<&C::RainscreenCladding_Psi_1>("RainscreenCladding_Psi_1", 33),
    Line<&C::RainscreenCladding_XorL_2>("RainscreenCladding_XorL_2", 33),
    Line<&C::RainscreenCladding_NorA_2>("RainscreenCladding_NorA_2", 33),
    Line<&C::RainscreenCladding_Psi_2>("RainscreenCladding_Psi_2", 33),
    Line<&C::DeckThickness>("DeckThickness", 33),
    Reserved<C>("12 real lines 0", 12, nullptr, 33),
    LineOr<&C::Use6946Post2007>("Use6946Post2007", 33, false),
    Line<&C::CalcIntBasedOnExt>("CalcIntBasedOnExt", 33),
    Reserved<C>("29 lines TRUE", 29, "TRUE", 33),
    Line<&C::UseInternalDesignData>("UseInternalDesignData", 33),
    Line<&C::HasWindpost>("HasWindpost", 33),
    Reserved<C>("28 lines FALSE", 28, "FALSE", 33),
    Line<&C::UsePointThermalTransmittance>("UsePointThermalTransmittance", 33),
    Step<C>("both areas mean the older method", &BothAreasMeanOlderMethod),
    SkippedGroup<C>("exports block", 6, &WriteExports),
    Step<C>("SetSurfaceNames", &NameSurfaces),
};

// ---- Layer groups and steps ----

// From version 3 the two lines are read as they are. Before, the thickness line holds a code:
// 1 and 0 mean the bridge follows the material, other values are the bridge thickness. A
// bridged layer without a bridge thickness gets the layer's and its missing resistance or
// conductivity, and is reported at the end of the load.
void ApplyBridgingRule(const TLayerLine &, TFileIn &in, TLayerRead &t) {
  TLayerParams &p = t.Params;
  // The rule works on copies of the flag and the bridge thickness and stores both at the end, so
  // the tests below see the values as corrected so far.
  const double thickness = p.NewThickness;
  int flag = p.NewBridgeThicknessFlag;
  double bridgeThickness = p.NewBridgeThickness;
  if (in.Version < 3) {
    // With a layer of 100 mm, code 1 gives flag 1 and a bridge of 100 mm, code 0 gives flag 0 and
    // also 100 mm, and code 50 gives flag 0 and a bridge of 50 mm.
    const double x = p.NewBridgeThickness;
    flag = x == 1 ? 1 : 0;
    bridgeThickness = x == 1 || x == 0 ? thickness : x;
  }
  // A layer without a bridge is marked as following the material whatever the file says, and is
  // not reported.
  if (p.NewBridgeType <= 0) {
    flag = 1;
  } else if (flag == 0 && bridgeThickness == 0) {
    bridgeThickness = thickness;
    flag = 1;
    // Thickness is in mm, hence the division by 1000. A bridge of 100 mm with a lambda of 0.5 gets
    // the resistance 0.2; if the resistance 0.2 was given instead, the lambda becomes 0.5. A
    // resistance that is present therefore wins over the lambda read.
    if (p.NewBridgeThResT == 0)
      p.NewBridgeThResT = Over(thickness / 1000, p.NewBridgeLambda);
    else
      p.NewBridgeLambda = Over(thickness / 1000, p.NewBridgeThResT);
    in.Warning.Flag = true;
    // The text grows with each layer concerned, by the name of the construction and of the layer,
    // so one message at the end can name them together.
    in.Warning.Str = Format("%s %s - %s", in.Warning.Str, in.Owner, p.NewName);
  }
  // Written back into the parameters, because MakeLayer builds the layer from them further down
  // the table.
  p.NewBridgeThickness = bridgeThickness;
  p.NewBridgeThicknessFlag = BridgeThicknessFlags(flag);
}

// A layer for a construction leaves its creation record to AddLayer, which records it from the
// finished layer; a layer of a layer list records it from the values read.
void MakeLayer(const TLayerLine &, TFileIn &in, TLayerRead &t) {
  // From this step on t.Layer is set: rows above it fill the parameters, and rows below it write
  // into the layer. Without a share there is no store of creation strings, and a null pointer is
  // passed.
  t.Layer = in.DeferCreationString
                ? std::make_unique<TLayer>(
                      t.Params,
                      TLayer::TDeferCreationString{in.Share ? &in.Share->CreationStrings : nullptr})
                : std::make_unique<TLayer>(t.Params);
}

// The number of items goes first, since ReadList relies on it to know where the list ends.
template <auto List> void WriteList(const TLayerLine &, TFileOut &out, TLayer &l) {
  const QStringList &list = l.*List;
  out.W.Int(list.size());
  for (const QString &s : list)
    out.W.Text(s);
}

// Sorted, duplicates dropped. The file holds the list sorted, so an item mostly goes last.
// Items that are one for one those of the last list of the kind (sorted, without duplicates)
// make that list again, so the layer shares it.
template <auto List> void ReadList(const TLayerLine &, TFileIn &in, TLayerRead &t) {
  // One remembered list for each of the two kinds used in the table. A third kind would need a
  // slot of its own, as it would otherwise share the second.
  constexpr size_t kind = List == &L::ListOfThicknesses ? 0 : 1;
  const int n = in.R.N();
  QStringList &list = t.Layer.get()->*List;
  // A list that already holds items after the layer was made is merged with those of the file, so
  // it can neither be taken from the remembered list nor be remembered itself.
  QStringList *last = in.Share && list.isEmpty() ? &in.Share->LastLists[kind] : nullptr;
  // Lists of different length cannot be the same, so the comparison is not even started for them.
  bool sharing = last && last->size() == n;
  if (!sharing)
    list.reserve(list.size() + n); // n is no more than the lines left
  for (int i = 0; i < n; ++i) {
    QString item = in.R.T();
    // While the items agree with the remembered list nothing is stored. With 10, 20, 30 remembered
    // and 10, 20, 40 in the file, the third item ends the agreement: 10 and 20 are copied over at
    // once and 40 is then added as usual.
    if (sharing) {
      if (item == last->at(i))
        continue;
      // The items so far are the last list's first ones, in order.
      sharing = false;
      list.reserve(n);
      list.append(last->mid(0, i));
    }
    // An item greater than the last one goes straight to the end. An equal or smaller one takes
    // the slower way, which finds its place or drops it as a duplicate; the comparison ignores
    // case.
    if (list.isEmpty() || CompareIgnoringCase(list.constLast(), item) < 0)
      list.append(std::move(item));
    else
      AddSortedUnique(list, item);
  }
  // Full agreement assigns the remembered list, and Qt lets both use the same data until one is
  // changed. Otherwise the new list is remembered for the next layer; it is sorted and free of
  // duplicates, as the comparison above requires.
  if (sharing)
    list = *last;
  else if (last)
    *last = list;
}

void CorrectLayer(const TLayerLine &, TFileIn &, TLayerRead &t) {
  CorrectLayerAfterReading(*t.Layer);
}

// The rows fall into two parts divided by the MakeLayer step: those above read creation
// parameters, those below read into the layer. The bridging rule stands after the thicknesses,
// lambdas and flag it combines and before the layer is made. The corrections run from version 23
// on, the version that brought the fields they correct; layers of older files keep what they were
// created with.
constexpr TLayerLine LayerLines[] = {
    Created<&L::LayerName, &P::NewName>("LayerName"),
    Skipped<&L::VarLayerUvalue, TLayerRead>("VarLayerUvalue"),
    Created<&L::BridgeName, &P::NewBridgeName>("BridgeName"),
    Created<&L::GetmmThickness, &P::NewThickness>("GetmmThickness"),
    Created<&L::lambda, &P::Newlambda>("lambda"),
    Created<&L::getResistance, &P::NewResistance>("getResistance"),
    Created<&L::getVpResV, &P::NewVpResV>("getVpResV"),
    Created<&L::getVpResT, &P::NewVpResT>("getVpResT"),
    Created<&L::Density, &P::NewDensity>("Density"),
    Created<&L::BridgeLambda, &P::NewBridgeLambda>("BridgeLambda"),
    Created<&L::getBridgeThResT, &P::NewBridgeThResT>("getBridgeThResT"),
    Created<&L::zNonBridgeWidth, &P::NewNonBridgeWidth>("zNonBridgeWidth"),
    Created<&L::zNonBridgeHeight, &P::NewNonBridgeHeight>("zNonBridgeHeight"),
    Created<&L::zBridgeWidth, &P::NewBridgeWidth>("zBridgeWidth"),
    Created<&L::LayerType, &P::NewLayerType>("LayerType"),
    Created<&L::IntSurfEm, &P::NewIntSurfEm>("IntSurfEm"),
    Created<&L::ExtSurfEm, &P::NewExtSurfEm>("ExtSurfEm"),
    Created<&L::getBridgeType, &P::NewBridgeType>("getBridgeType"),
    // Before version 3 the old bridge code (see the bridging rule).
    Created<&L::BridgeThickness, &P::NewBridgeThickness>("BridgeThickness"),
    Created<&L::GetMoistSensAndPatCodez, &P::NewMoistSens>("GetMoistSensAndPatCodez"),
    Created<&L::AirGapDeltaU, &P::NewAirGapDeltaU>("AirGapDeltaU"),
    Created<&L::BridgeThicknessFlag, &P::NewBridgeThicknessFlag>("BridgeThicknessFlag", 3),
    Step<L, TLayerRead>("bridging rule", &ApplyBridgingRule),
    Created<&L::Pattern, &P::NewPattern>("Pattern", 7),
    Created<&L::SecondPattern, &P::NewSecondPattern>("SecondPattern", 7),
    Created<&L::ThirdPattern, &P::NewThirdPattern>("ThirdPattern", 7),
    Created<&L::SecondPatternInside, &P::NewSecondPatternInside>("SecondPatternInside", 7),
    Created<&L::mmSecondPatternThickness, &P::NewmmSecondPatternThickness>(
        "mmSecondPatternThickness", 7),
    Created<&L::mmThirdPatternThickness, &P::NewmmThirdPatternThickness>("mmThirdPatternThickness",
                                                                         7),
    Created<&L::SecondBridgeLambda, &P::NewSecondBridgeLambda>("SecondBridgeLambda", 9),
    Created<&L::LayerHasSecondBridge, &P::NewLayerHasSecondBridge>("LayerHasSecondBridge", 9),
    Created<&L::SecondBridgeWidth, &P::NewSecondBridgeWidth>("SecondBridgeWidth", 9),
    Created<&L::SecondBridgeName, &P::NewSecondBridgeName>("SecondBridgeName", 9),
    Created<&L::SecondBridgeThResT, &P::NewSecondBridgeThResT>("SecondBridgeThResT", 9),
    Created<&L::SpecificHeatCapacity, &P::NewSpecificHeatCapacity>("SpecificHeatCapacity", 9),
    Created<&L::SpareReal4, &P::NewSpareReal4>("SpareReal4", 9),
    Created<&L::SpareReal5, &P::NewSpareReal5>("SpareReal5", 9),
    Created<&L::SteelFrameAndRailLayerType, &P::NewSteelFrameAndRailLayerType>(
        "SteelFrameAndRailLayerType", 9),
    Created<&L::SpareInt2, &P::NewSpareInt2>("SpareInt2", 9),
    Created<&L::SpareInt3, &P::NewSpareInt3>("SpareInt3", 9),
    Created<&L::SpareInt4, &P::NewSpareInt4>("SpareInt4", 9),
    Created<&L::SpareInt5, &P::NewSpareInt5>("SpareInt5", 9),
    Created<&L::IsSecondCompressedLayer, &P::NewIsSecondCompressedLayer>("IsSecondCompressedLayer",
                                                                         9),
    Created<&L::IsXPSLayer, &P::NewIsXPSLayer>("IsXPSLayer", 9),
    Step<L, TLayerRead>("the layer is made", &MakeLayer),
    Group<L, TLayerRead>("ListOfThicknesses", 21, &WriteList<&L::ListOfThicknesses>,
                         &ReadList<&L::ListOfThicknesses>),
    Group<L, TLayerRead>("ListOfLayersNotToUseWithThisOne", 23,
                         &WriteList<&L::ListOfLayersNotToUseWithThisOne>,
                         &ReadList<&L::ListOfLayersNotToUseWithThisOne>),
    LayerLine<&L::LayerHoldsConstructionMechFastenerDetails>(
        "LayerHoldsConstructionMechFastenerDetails", 23),
    LayerLine<&L::Layer_ConstructionSteelFlangeWidth>("Layer_ConstructionSteelFlangeWidth", 23),
    LayerLine<&L::Layer_ConstructionSteelFrameType>("Layer_ConstructionSteelFrameType", 23),
    LayerLine<&L::Layer_mmConstructionSteelStudSpacing>("Layer_mmConstructionSteelStudSpacing", 23),
    LayerLine<&L::Layer_mmConstructionSteelStudDepth>("Layer_mmConstructionSteelStudDepth", 23),
    LayerLine<&L::TLayer_Alpha>("TLayer_Alpha", 23),
    LayerLine<&L::TLayer_FastenerTC>("TLayer_FastenerTC", 23),
    LayerLine<&L::TLayer_Fastenerpm>("TLayer_Fastenerpm", 23),
    LayerLine<&L::TLayer_mmsquFastenersxArea>("TLayer_mmsquFastenersxArea", 23),
    Reserved<L, TLayerRead>("10 lines TRUE", 10, "TRUE", 23),
    LayerLine<&L::Linked>("Linked", 23),
    LayerLine<&L::TLayer_AustralianProductCB>("TLayer_AustralianProductCB", 23),
    LayerLine<&L::TLayer_UseUserDefinedThermalBridgeProportion>(
        "TLayer_UseUserDefinedThermalBridgeProportion", 23),
    LayerLine<&L::TLayer_UsePointThermalTransmittancez>("TLayer_UsePointThermalTransmittancez", 23),
    Reserved<L, TLayerRead>("6 lines FALSE", 6, "FALSE", 23),
    LayerLine<&L::SmallAirSpace_HeatFlowDirection>("SmallAirSpace_HeatFlowDirection", 23),
    LayerLine<&L::VentedCavityOpening>("VentedCavityOpening", 23),
    LayerLine<&L::Angle>("Angle", 23),
    LayerLine<&L::TLayer_RequisiteProdID>("TLayer_RequisiteProdID", 23),
    LayerLine<&L::TLayer_ProdIDz>("TLayer_ProdIDz", 23),
    Reserved<L, TLayerRead>("5 lines 0", 5, "0", 23),
    LayerLine<&L::TLayer_FastenersRecess>("TLayer_FastenersRecess", 23),
    LayerLine<&L::SmallAirSpace_mm_d>("SmallAirSpace_mm_d", 23),
    LayerLine<&L::SmallAirSpace_mm_b>("SmallAirSpace_mm_b", 23),
    LayerLine<&L::SmallAirSpace_hro>("SmallAirSpace_hro", 23),
    LayerLine<&L::SmallAirSpace_E1>("SmallAirSpace_E1", 23),
    LayerLine<&L::SmallAirSpace_E2>("SmallAirSpace_E2", 23),
    LayerLine<&L::TLayer_InwardThermalResistance>("TLayer_InwardThermalResistance", 23),
    LayerLine<&L::TLayer_OutwardThermalResistance>("TLayer_OutwardThermalResistance", 23),
    LayerLine<&L::TLayer_AuzInsulationDecreasePercent>("TLayer_AuzInsulationDecreasePercent", 23),
    LayerLine<&L::TLayer_UserDefinedThermalBridgeProportion>(
        "TLayer_UserDefinedThermalBridgeProportion", 23),
    LayerLine<&L::TLayer_AuzInsulationTypez>("TLayer_AuzInsulationTypez", 23),
    LayerLine<&L::TLayer_StandardThermalBridgestr>("TLayer_StandardThermalBridgestr", 23),
    LayerLine<&L::TLayer_MechanicalFastenerCorrectionDescription>(
        "TLayer_MechanicalFastenerCorrectionDescription", 23),
    LayerLine<&L::TLayer_SourceStr>("TLayer_SourceStr", 23),
    LayerLine<&L::TLayer_SourceIDs>("TLayer_SourceIDs", 23),
    Reserved<L, TLayerRead>("5 empty lines", 5, "", 23),
    Step<L, TLayerRead>("corrections", &CorrectLayer, 23),
};

// ---- Tapered areas ----

// Files before version 34 lack the last two lines: the tapered layer stands in.
void TaperedLayerThickness(const TTaperedAreaLine &, TFileIn &in, A &a) {
  // TaperedLayer is set by ReadTaperedAreas; a construction without a tapered layer gives 0 here
  // and for the lambda.
  a.mmTaperMinThickness = in.TaperedLayer ? in.TaperedLayer->GetmmThickness() : 0;
}
void TaperedLayerLambda(const TTaperedAreaLine &, TFileIn &in, A &a) {
  a.TaperLambda = in.TaperedLayer ? in.TaperedLayer->lambda : 0;
}

// These rows are repeated for each area after the count written by WriteTaperedAreas, and the last
// two exist from version 34 on.
constexpr TTaperedAreaLine TaperedAreaLines[] = {
    Line<&A::TaperArea>("TaperArea"),
    Line<&A::mmTaperThickness>("mmTaperThickness"),
    Line<&A::TaperType>("TaperType"),
    Line<&A::TaperDescription>("TaperDescription"),
    WithAbsent(Line<&A::mmTaperMinThickness>("mmTaperMinThickness", 34), &TaperedLayerThickness),
    WithAbsent(Line<&A::TaperLambda>("TaperLambda", 34), &TaperedLayerLambda),
};

// ---- Layer lists ----

using LL = TListOfLayers;

// The list's name and number of layers stand before these rows and its layers after them; the
// layer list section handles both.
constexpr TLayerListLine LayerListLines[] = {
    // The reader names the list by its key instead.
    Skipped<&LL::ListDescription>("ListDescription"),
    Line<&LL::AdditionalHelp>("AdditionalHelp"),
    Line<&LL::NoUsedText1>("NoUsedText1"),
    Line<&LL::NoUsedText2>("NoUsedText2"),
    Line<&LL::NoUsedText3>("NoUsedText3"),
    Line<&LL::NoUsedText4>("NoUsedText4"),
    Line<&LL::NoUsedText5>("NoUsedText5"),
    Line<&LL::NoUsedReal1>("NoUsedReal1"),
    Line<&LL::NoUsedReal2>("NoUsedReal2"),
    Line<&LL::NoUsedReal3>("NoUsedReal3"),
    Line<&LL::NoUsedReal4>("NoUsedReal4"),
    Line<&LL::NoUsedReal5>("NoUsedReal5"),
    Line<&LL::NoUsedInt1>("NoUsedInt1"),
    Line<&LL::NoUsedInt2>("NoUsedInt2"),
    Line<&LL::NoUsedInt3>("NoUsedInt3"),
    Line<&LL::NoUsedInt4>("NoUsedInt4"),
    Line<&LL::NoUsedInt5>("NoUsedInt5"),
    Line<&LL::NoUsedBoolTrue1>("NoUsedBoolTrue1"),
    Line<&LL::NoUsedBoolTrue2>("NoUsedBoolTrue2"),
    Line<&LL::NoUsedBoolTrue3>("NoUsedBoolTrue3"),
    Line<&LL::NoUsedBoolTrue4>("NoUsedBoolTrue4"),
    Line<&LL::NoUsedBoolTrue5>("NoUsedBoolTrue5"),
    Line<&LL::NoUsedBoolFalse1>("NoUsedBoolFalse1"),
    Line<&LL::NoUsedBoolFalse2>("NoUsedBoolFalse2"),
    Line<&LL::NoUsedBoolFalse3>("NoUsedBoolFalse3"),
    Line<&LL::NoUsedBoolFalse4>("NoUsedBoolFalse4"),
    Line<&LL::NoUsedBoolFalse5>("NoUsedBoolFalse5"),
};

} // namespace

// The tables stay private to this unit and are handed out as spans, which remain valid because the
// tables live as long as the program.
std::span<const TFileLine<TConstruction>> ConstructionFileLines() {
  return ConstructionLines;
}

std::span<const TFileLine<TLayer, TLayerRead>> LayerFileLines() {
  return LayerLines;
}

std::span<const TFileLine<TTaperedArea>> TaperedAreaFileLines() {
  return TaperedAreaLines;
}

std::span<const TFileLine<TListOfLayers>> LayerListFileLines() {
  return LayerListLines;
}

namespace {

// GetField(text, '|', 5).isEmpty(), without taking the fields apart: a missing field is empty.
bool FifthFieldEmpty(QStringView text) {
  // Stops right behind the fourth bar. "a|b|c|d" has three bars and counts as empty, as do
  // "a|b|c|d|", where the text ends there, and "a|b|c|d||x", where the next bar follows at once;
  // "a|b|c|d|0" does not.
  int bars = 0;
  qsizetype at = 0;
  while (bars < 4 && at < text.size())
    bars += text[at++] == u'|';
  return bars < 4 || at >= text.size() || text[at] == u'|';
}

} // namespace

// Turns "a|b|c|d" into "a|b|c|d|0"; at the next reading the fifth field is present and the text
// stays as it is.
void CorrectLayerAfterReading(TLayer &l) {
  // An older text lacks the fifth field; an empty text means no standard bridge and stays
  // empty, so that repeated saving does not keep lengthening it.
  if (!l.TLayer_StandardThermalBridgestr.isEmpty() &&
      FifthFieldEmpty(l.TLayer_StandardThermalBridgestr))
    l.TLayer_StandardThermalBridgestr += QStringLiteral("|0");
  // Zero counts as not filled in for these three air space values, so a zero in the file does not
  // survive reading.
  if (l.SmallAirSpace_hro == 0)
    l.SmallAirSpace_hro = 5.1;
  if (l.SmallAirSpace_E1 == 0)
    l.SmallAirSpace_E1 = 0.9;
  if (l.SmallAirSpace_E2 == 0)
    l.SmallAirSpace_E2 = 0.9;
}

// With 20 and 21.5 as the last two internal values, the text begins "21.50|20.00|".
// ReadConditionsText undoes this order, so the two must be changed together.
QString ConditionsText(const TConstruction &c) {
  // Each value goes in front of those before it: the last value of IntConditions comes first.
  QString text;
  // Room for 384 characters is set aside to avoid repeated growth; it is no limit.
  text.reserve(2 * 24 * 8);
  for (const ConditionArray *a : {&c.IntConditions, &c.ExtConditions})
    for (auto v = a->rbegin(); v != a->rend(); ++v) {
      text += Format("%0.2f", *v);
      text += QLatin1Char('|');
    }
  return text;
}

void ReadConditionsText(TConstruction &c, QStringView text) {
  // The fields from the front, each up to the next "|" (TakeFloatField's rules: a comma is a
  // decimal point, a field that does not read and a missing one are 0).
  qsizetype at = 0;
  // Counts down from the last value of each table, because the first field of the text belongs to
  // the last internal value.
  for (ConditionArray *a : {&c.IntConditions, &c.ExtConditions})
    for (int i = int(a->size()) - 1; i >= 0; --i) {
      qsizetype end = at;
      bool comma = false;
      for (; end < text.size() && text[end] != u'|'; ++end)
        comma |= text[end] == u',';
      const QStringView field = text.mid(at, end - at);
      // At the end of the text the position stays there, so the remaining fields come out empty
      // and set their values to 0. A short line thus still fills both tables completely.
      at = end < text.size() ? end + 1 : text.size();
      double v = 0;
      // The text is copied just for a field with a comma, "21,5" being read as 21.5; other fields
      // are read in place.
      const bool read = comma ? ParseRealField(field.toString().replace(u',', u'.'), v)
                              : ParseRealField(field, v);
      (*a)[size_t(i)] = read ? v : 0;
    }
}

QString ExternalElementsText(const TConstruction &c) {
  QString text;
  // The character 0x00AC follows every element, the last one included, so two elements are written
  // with two of them.
  for (const QString &e : c.ExternalElements)
    text += e + QChar(0x00AC);
  return text;
}

void ReadExternalElementsText(TConstruction &c, const QString &text) {
  c.ExternalElements.clear();
  QString elements = text.trimmed();
  // TakeField removes what it returns from the front of the text, and the loop ends when nothing
  // is left. The mark behind the last element therefore does not add an empty one.
  while (!elements.isEmpty())
    c.ExternalElements.append(TakeField(elements, QChar(0x00AC)));
}

UValueRegions RegionOrDefault(int region) {
  // The range is tested before the cast, so a number from a file cannot become a region that the
  // program does not know.
  return region >= id_UK_UvalueRegion && region <= id_Europe_UvalueRegion ? UValueRegions(region)
                                                                          : DefaultUvalueRegion();
}

void WriteLayerRecord(TProjectLineWriter &w, TLayer &l) {
  TFileOut out{w};
  WriteLines(LayerFileLines(), out, l);
}

// The values gather in a TLayerRead, since the layer is made partway through the table; the
// finished layer then passes to the caller.
std::unique_ptr<TLayer> ReadLayerRecord(TFileIn &in) {
  TLayerRead t;
  ReadLines(LayerFileLines(), in, t);
  return std::move(t.Layer);
}

// The position is used for nothing but the heading of the exports block.
void WriteConstructionRecord(TProjectLineWriter &w, TConstruction &c, int position) {
  TFileOut out{w, position};
  WriteLines(ConstructionFileLines(), out, c);
}

std::unique_ptr<TConstruction>
ReadConstructionRecord(TRecordReads &r, int version, TBridgeWarning &warning, TRecordShare *share) {
  // The record holds the project date (from the first version on), so today's is not wanted.
  auto c = std::make_unique<TConstruction>(QString(), QString(), TConstruction::TNoProjectDate{},
                                           share ? &share->CreationStrings : nullptr);
  // No owner is given here; the groups that read layers set up contexts with the construction's
  // name, which has been read by then.
  TFileIn in{r, version, warning};
  in.Share = share;
  ReadLines(ConstructionFileLines(), in, *c);
  return c;
}

void WriteConstructionsSection(TProjectLineWriter &w, TUvalueProject &p) {
  const int n = p.UvalueObjectsList.Count();
  w.Int(n);
  const auto &progress = ProjectProgressHooks();
  // The progress hooks are optional. The limit is the highest index: five constructions give 4 and
  // then the steps 0 to 4, and an empty project gives 0 and no step.
  if (progress.Reset)
    progress.Reset(std::max(0, n - 1));
  for (int i = 0; i < n; ++i) {
    TConstruction *c = p.UvalueObjectsList.Object(i);
    if (progress.Step)
      progress.Step(i, c->ConstructionDescription);
    WriteConstructionRecord(w, *c, i);
  }
}

void ReadConstructionsSection(TProjectLineReader &r, TUvalueProject &p, int version, bool merging,
                              const QString &SearchUvalueName, TBridgeWarning &warning) {
  // When merging, the constructions already in the project stay, and the names read are checked
  // against them as well.
  if (!merging)
    p.UvalueObjectsList.Clear();
  TRecordReads reads(r, false);
  const int n = r.Count();
  // Names compare without regard to case, so names alike but for case share one counter.
  QHash<QString, int> mergedCounters;
  // Lives for the whole section, so that equal lists, condition lines and creation strings of
  // later constructions can be taken from earlier ones.
  TRecordShare share;
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<TConstruction> c = ReadConstructionRecord(reads, version, warning, &share);
    auto isTaken = [&](const QString &s) { return p.UvalueObjectsList.IndexOf(s) >= 0; };
    QString name = c->ConstructionName;
    // The name can be taken by a construction of the open project or by an earlier one of the same
    // file. The counter belongs to the name and is kept from record to record.
    if (isTaken(name))
      name = UniqueProjectName(name, isTaken, &mergedCounters[name.toCaseFolded()]);
    // The construction's own name and its key in the list have to agree, so the new name is set
    // before the construction is added.
    c->ChangeName(name);
    // The test comes after the record has been read in full, because reading is what moves on to
    // the next one. A construction passed over is freed here and does not occupy its name.
    if (!SearchUvalueName.isEmpty() && name != SearchUvalueName)
      continue;
    p.UvalueObjectsList.Add(name, std::move(c));
  }
}

// For each list the file holds the name, the number of layers, the rows of the table, and then a
// key and a record per layer. ReadLayerListsSection takes them in this order.
void WriteLayerListsSection(TProjectLineWriter &w, TUvalueProject &p) {
  w.Int(p.LayerLists.Count());
  TFileOut out{w};
  for (int i = 0; i < p.LayerLists.Count(); ++i) {
    TListOfLayers &list = *p.LayerLists.Object(i);
    w.Text(p.LayerLists.Key(i));
    w.Int(list.LayersInThisList.Count());
    WriteLines(LayerListFileLines(), out, list);
    for (int j = 0; j < list.LayersInThisList.Count(); ++j) {
      w.Text(list.LayersInThisList.Key(j));
      WriteLayerRecord(w, *list.LayersInThisList.Object(j));
    }
  }
}

void ReadLayerListsSection(TProjectLineReader &reader, TUvalueProject &p, int version,
                           TBridgeWarning &warning) {
  // The lists are emptied even for files before version 20, which have no such section, so none of
  // the earlier project's remain.
  p.LayerLists.Clear();
  if (version < 20)
    return;
  TRecordReads r(reader, true);
  // One context serves all lists. It names no owner and does not defer the creation record, since
  // these layers do not pass through AddLayer.
  TFileIn in{r, version, warning};
  const int n = r.N();
  for (int i = 0; i < n; ++i) {
    const QString name = r.T();
    // The count has to be kept until the table rows are read, because the layers it counts come
    // after them.
    const int layers = r.N();
    // The description always equals the name.
    auto list = std::make_unique<TListOfLayers>(name, QString());
    ReadLines(LayerListFileLines(), in, *list);
    for (int j = 0; j < layers; ++j) {
      const QString key = r.T();
      list->LayersInThisList.Add(key, ReadLayerRecord(in));
    }
    p.LayerLists.Add(name, std::move(list));
  }
}

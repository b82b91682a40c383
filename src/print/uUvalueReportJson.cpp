// The frame of the U-value report JSON: the top level, the layer rows and the ground floor
// group. The section groups are in uUvalueReportJsonSections.cpp.

#include "uUvalueReportJson.h"

#include "common.h"
#include "uCompanyDetails.h"
#include "uCondensationGraph.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uUSectionsToPrint.h"
#include "uUValueDetails.h"
#include "uUvalueReportSections.h"
#include "uUvalueSingle.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

// An index outside 0 to N-1 gives an empty string instead of a read past the array, so a type code
// with no name yields an empty value and the report still gets written.
template <std::size_t N> QString NameOf(const std::array<QString, N> &Names, int Index) {
  return Index >= 0 && Index < int(N) ? Names[std::size_t(Index)] : QString();
}

// Two element types carry a pitch. The pitched roof with insulation at ceiling level is not one of
// them, so its RoofPitch value and the pitch text of its layers stay empty.
bool HasRoofPitch(int Element) {
  return Element == id_UPitchedRoofz ||
         Element == id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz;
}

// The roof pitch of a pitched roof's layers down to its loft space; the loft space and the
// ceiling below it lie flat, as the calculation takes them.
QString LayerPitchText(const TConstruction &c, const TLayer &Layer, int Index) {
  // The layer itself is tested as well as the list, because the layer passed in need not be the
  // list entry at Index: variable layers come with the index of their place in the main list, and
  // made-up rows come with -1.
  if (!HasRoofPitch(c.ConstructionElement) || Layer.LayerType == id_LoftSpace)
    return {};
  // The walk includes Index itself. With the loft space at entry 3, entries 0 to 2 get the pitch
  // and entries 3 and up get none. An Index of -1 skips the loop, so such a layer of a pitched
  // roof gets the pitch. The second bound keeps an Index past the end of the list from reading
  // beyond it.
  for (int j = 0; j <= Index && j < c.LayerCount(); ++j)
    if (c.Layer(j)->LayerType == id_LoftSpace)
      return {};
  return Format("%0.1f°", c.RoofPitch);
}

} // namespace

// Works on the text of FloatToStr: text with a point is kept, and otherwise ".0" is put after the
// whole digits. So 0.125 stays "0.125" and 20 becomes "20.0". It counts on FloatToStr writing "."
// as the decimal separator and an upper-case "E", the only forms looked for here.
QString ReportJsonNumber(double Value) {
  // JSON has no literal for NaN or infinity, and this text goes into the document unquoted, so one
  // such value would make the whole document unreadable.
  if (!std::isfinite(Value))
    return QStringLiteral("0.0");
  QString text = FloatToStr(Value);
  if (text.contains(QLatin1Char('.')))
    return text;
  // The decimal has to go before the exponent: "1E-5" is cut at the E and becomes "1.0E-5", where
  // appending at the end would give "1E-5.0", which is no number.
  const qsizetype e = text.indexOf(QLatin1Char('E'));
  if (e < 0)
    return text + QStringLiteral(".0");
  return text.left(e) + QStringLiteral(".0") + text.mid(e);
}

// The graph renderer is made once and serves both the winter and the summer picture. The raw
// pointer has a single owner because the class cannot be copied.
TUvalueReportExport::TUvalueReportExport() : FCondensationGraph(new TCondensationGraph) {}

TUvalueReportExport::~TUvalueReportExport() {
  delete FCondensationGraph;
}

// AddRaw takes the value as finished JSON text, so what is passed must already be a valid literal;
// ReportJsonNumber sees to that.
void TUvalueReportExport::AddNumberPair(TJsonObject &o, const QString &name, double value) const {
  o.AddRaw(name, ReportJsonNumber(value));
}

// A flag is the quoted text "true", not a JSON boolean. There is no counterpart for false: callers
// leave the pair out, except for the 2003 method flag, which AddMonthlyConditions passes as empty
// text.
void TUvalueReportExport::AddFlagPair(TJsonObject &o, const QString &name) const {
  o.AddRaw(name, JsonQuote(QStringLiteral("true")));
}

// Each line becomes an object with one "Title" pair, in the order given. Empty lines are kept as
// rows, since some callers use them as spacers. An empty list still goes through AddArray, and its
// count is 0. Two lines under "HeatPaths" give an array of two and "HeatPaths_Count" 2.
void TUvalueReportExport::AddLineList(TJsonObject &o, const QString &name, const QStringList &lines,
                                      bool WithCount) const {
  std::vector<TJsonObject> items;
  items.reserve(std::size_t(lines.size()));
  for (const QString &line : lines) {
    TJsonObject item;
    AddStringPair(item, QStringLiteral("Title"), line);
    items.push_back(std::move(item));
  }
  o.AddArray(name, items);
  if (WithCount)
    AddIntegerPair(o, name + QStringLiteral("_Count"), int(items.size()));
}

// The Add methods read FConstruction without a null check, so they may run only between the
// assignments here and the resets below. Both objects belong to the caller and may be gone after
// the call, which is why the pointers are cleared on the normal and on the failing path.
QString TUvalueReportExport::GetReportJSON(TConstruction &aConstruction,
                                           const TReportTemplate &aReportTemplate) {
  FConstruction = &aConstruction;
  FReportTemplate = &aReportTemplate;
  FWriteJsonAnyway = true;
  TJsonObject o;
  // An exception, such as the one for an unreadable header logo, is passed on to the caller once
  // the borrowed pointers are cleared. The half-filled object is dropped, so no partial document
  // is returned.
  try {
    BuildReportJSON(o);
  } catch (...) {
    FConstruction = nullptr;
    FReportTemplate = nullptr;
    throw;
  }
  FConstruction = nullptr;
  FReportTemplate = nullptr;
  return o.ToJson();
}

// One row form for listed layers, variable layers and the made-up deck row. Name replaces the
// layer's own name when it is not empty. The pitch belongs to the construction and not to the
// layer, so Index must be a position in the main layer list for the pitch text to be right.
TJsonObject TUvalueReportExport::AddLayerRow(const TLayer &Layer, int Index,
                                             const QString &Name) const {
  const TConstruction &c = *FConstruction;
  TJsonObject row;
  AddStringPair(row, QStringLiteral("LayerName"), Name.isEmpty() ? Layer.LayerName : Name);
  AddNumberPair(row, QStringLiteral("VarLayerUvalue"), Layer.GetVarLayerUvalue());
  AddStringPair(row, QStringLiteral("mmThickness"), Layer.GetmmThicknessStr());
  AddStringPair(row, QStringLiteral("lambda"), Layer.GetlambdaStr());
  // The rounded resistance is the same figure AddNonBridgedLayers tests when it picks its rows, so
  // a row chosen there does not show a zero.
  AddNumberPair(row, QStringLiteral("Resistance"), Layer.GetRoundedThermalResistance(id_ReturnUK));
  AddStringPair(row, QStringLiteral("Pitch"), LayerPitchText(c, Layer, Index));
  AddStringPair(row, QStringLiteral("BridgeDetails"),
                GetLayerBridgingDescription(Layer, false).trimmed());
  AddStringPair(row, QStringLiteral("CavityDetails"), AirspaceDescription(Layer));
  return row;
}

void TUvalueReportExport::AddCompetentMember(TJsonObject &o) const {
  // The optional must be tested before it is read. Id 0 is the default of TReportCompetentMember
  // and counts as no member, and so does a negative id.
  if (!FCompetentMember || FCompetentMember->Id <= 0)
    return;
  AddStringPair(o, QStringLiteral("CompetentMemberNumber"), FCompetentMember->MembershipNumber);
  AddStringPair(o, QStringLiteral("CompetentMemberName"), FCompetentMember->Name);
}

// The values are finished texts with their units. The pairs after the edge insulation test are
// reached only by floors that have edge insulation, so a pair meant for every ground floor has to
// be added above that return.
void TUvalueReportExport::AddGroundFloorDetails(TJsonObject &o) const {
  const TConstruction &c = *FConstruction;
  // Puts the group's prefix before the short key: "PA" becomes "GroundFloorDetails_PA".
  const auto text = [&](const char *key, const QString &value) {
    AddStringPair(o, QStringLiteral("GroundFloorDetails_") + QLatin1String(key), value);
  };
  text("FloorType", NameOf(GroundFloorTypeNames, c.GroundFloorType));
  text("CalculationMethod", QStringLiteral("EN ISO 13370:2007"));
  // Perimeter and area go out only when PoverACalculated is set. The ratio below is written either
  // way, so 0.4 appears as ": 0.400" even without the two figures behind it.
  if (c.PoverACalculated) {
    text("Perimeter", Format("%0.2f m", c.FloorPerimeter));
    text("Area", Format("%0.2f m²", c.FloorArea));
  }
  text("PA", Format(": %0.3f", c.FloorPOverA));
  text("CharDimension_B", Format("%0.3f", c.GroundFloor_BDashz));
  text("ThermalConductivity", Format("%0.3f W/mK", c.EarthConductivity));
  text("WidthOfWalls", Format("%0.3f m", c.WallThickness));
  // The test excludes the solid floor instead of naming the others, so a newly added floor type
  // would get the void and ventilation figures too.
  if (c.GroundFloorType != id_SolidFloor) {
    text("MeterFloorHeightAboveExtGround", Format("%0.3f m", c.MeterFloorHeightAboveExtGround));
    text("UnderfloorWallUvalue", Format("%0.3f W/m²K", c.UnderfloorWallUvalue));
    text("AverageWindSpeed", Format("%0.3f m/s", c.AverageWindSpeed));
    text("WindShieldFactor", Format("%0.3f", c.WindShieldFactor));
    text("VentOpening", Format("%0.4f m²/m", c.VentOpening));
    text("SuspendedGroundFloorSubfloorGroundSurfaceResistance",
         Format("%0.3f m²K/W", c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance));
    text("ResistanceOfInsulationOnGroundRg",
         Format("%0.3f m²K/W", c.ResistanceOfInsulationOnGroundRg));
    text("InternalSurfaceResistance",
         Format("%0.3f m²K/W", c.getInternalSurfaceResistance(id_ReturnUK)));
    // The deck is shown in one of two ways: as a single resistance when CalcDeck is off, or as the
    // screed, block and beam figures when it is on. The description in between does not depend on
    // that choice.
    if (!c.CalcDeck)
      text("DeckResistance", Format("%0.3fm²K/W", c.zDeckResistance));
    if (!c.BlockAndBeamDescription.isEmpty())
      text("BlockAndBeamDescription", c.BlockAndBeamDescription);
    if (c.CalcDeck) {
      text("mmScreedDepth", Format("%0.0fmm", c.mmScreedDepth));
      text("ScreedConductivity", Format("%0.3fW/mK", c.ScreedConductivity));
      text("mmBlockThickness", Format("%0.0fmm", c.mmBlockThickness));
      text("BlockConductivity", Format("%0.3fW/mK", c.BlockConductivity));
      text("mmBlockWidth", Format("%0.0fmm", c.mmBlockWidth));
      text("mmBeamWidth", Format("%0.0fmm", c.mmBeamWidth));
      text("BeamConductivity", Format("%0.3fW/mK", c.BeamConductivity));
    }
  }
  text("EdgeInsulationPosition", NameOf(EdgeInsulationTypeNames, c.EdgeInsulationType));
  if (c.EdgeInsulationType == id_NoEdgeInsulation)
    return;
  if (!c.InsulationName.isEmpty())
    text("EdgeInsulationMaterial", c.InsulationName);
  // Width and depth share one field and one key, and the wording tells them apart: every type
  // other than horizontal reads as a depth. A horizontal strip of 600 mm at 0.035 gives
  // "Insulation width: 600mm Insulation conductivity: 0.035W/mK".
  text("EdgeInsulationWidthDepth",
       Format("%s: %0.0fmm Insulation conductivity: %0.3fW/mK",
              c.EdgeInsulationType == id_HorizEdgeInsulation ? QStringLiteral("Insulation width")
                                                             : QStringLiteral("Insulation depth"),
              c.EIInsulationWidthDepth, c.EIInsulationConductivity));
  if (!c.EdgeBlockDiscription.isEmpty())
    text("EdgeInsulationBlockDescription", Format("Foundations: %s", c.EdgeBlockDiscription));
}

// Statement order here is pair order in the document, so moving a block moves its pairs. The
// construction is held non-const because some of the getters called below change state, such as
// the shared fastener lists.
void TUvalueReportExport::BuildReportJSON(TJsonObject &o) {
  TConstruction &c = *FConstruction;
  const int element = c.ConstructionElement;
  const CompanyDetailsForPrintRecord &s = SelectedCompanyDetails();

  AddStringPair(o, QStringLiteral("QDP_EXPORT_JSON_Identifier"), QStringLiteral("QDP_EXPORT_JSON"));
  AddStringPair(o, QStringLiteral("QDP_EXPORT_JSON_Version"), QStringLiteral("1"));
  AddStringPair(o, QStringLiteral("ReportDate"), DateToStr(Date()));
  AddStringPair(o, QStringLiteral("ConstructionName"), c.ConstructionName);
  AddStringPair(o, QStringLiteral("ConstructionDescription"), c.ConstructionDescription);
  // The keys count from 1 and the arrays from 0, so ConstructionClient1 comes from entry 0. Client
  // and project lines alternate in the document.
  for (int i = 1; i <= 6; ++i) {
    AddStringPair(o, Format("%s%d", QStringLiteral("ConstructionClient"), i),
                  c.ConstructionClient[std::size_t(i - 1)]);
    AddStringPair(o, Format("%s%d", QStringLiteral("ConstructionProjectStrs"), i),
                  c.ConstructionProjectStrs[std::size_t(i - 1)]);
  }
  AddStringPair(o, QStringLiteral("ConstructionProjectDate"), c.ConstructionProjectDate);
  AddStringPair(o, QStringLiteral("ConstructionProjectRef"), c.ConstructionProjectRef);

  AddStringPair(o, QStringLiteral("CompanyName"), s.CompanyName);
  AddStringPair(o, QStringLiteral("CompanyAddress"), s.CompanyAddress);
  AddStringPair(o, QStringLiteral("CompanyAddress2"), s.CompanyAddress2);
  AddStringPair(o, QStringLiteral("CompanyTown"), s.CompanyTown);
  AddStringPair(o, QStringLiteral("CompanyNumbers"), s.CompanyNumbers);
  AddStringPair(o, QStringLiteral("CompanyOtherDetails"), s.CompanyOtherDetails);
  AddStringPair(o, QStringLiteral("CompanyEmail"), s.zCompanyemail);
  AddStringPair(o, QStringLiteral("DisclaimerUvalueText"), s.DisclaimerUvalueText);
  // A missing logo file is passed over quietly, but one that exists and cannot be read stops the
  // whole export. The name is used as stored, so a relative one is resolved against the working
  // directory.
  if (FReportTemplate->NeedsHeaderImage && !s.LogoFileName.isEmpty() &&
      QFileInfo::exists(s.LogoFileName))
    AddStringPair(o, QStringLiteral("HeaderLogo"), FileToBase64(s.LogoFileName));
  // The footer logo goes out as a file name only; its picture is not embedded as the header logo's
  // is.
  AddStringPair(o, QStringLiteral("FooterLogoFileName"), s.FooterLogoFileName);
  if (s.PrintHeaderLogoOnAllPages)
    AddFlagPair(o, QStringLiteral("PrintHeaderLogoOnAllPages"));

  AddNumberPair(o, QStringLiteral("Uvalue"), c.getCombinedMethodUvalue());
  AddStringPair(o, QStringLiteral("UvalueCombined"),
                c.getCombinedUvalueStr(true, true, true, id_ReturnUK, false, nullptr, false));
  AddCompetentMember(o);
  AddStringPair(o, QStringLiteral("Element"), NameOf(UElementTypeNames, element));
  AddStringPair(o, QStringLiteral("RoofPitch"),
                HasRoofPitch(element) ? Format("%0.1f°", c.RoofPitch) : QString());
  AddStringPair(o, QStringLiteral("InternalSurfaceEmissivity"),
                NameOf(EmmissivityNames, c.InternalEmis));
  AddStringPair(o, QStringLiteral("ExternalSurfaceEmissivity"),
                NameOf(EmmissivityNames, c.ExternalEmis));
  // Written with text only when the calculation does not use the 2003 condensation method. With
  // that method the building use comes from AddMonthlyConditions, provided a condensation section
  // is chosen.
  AddStringPair(o, QStringLiteral("BuildingUse"),
                !c.BuildingUseStr.isEmpty() && !c.Use2003CondensationMethod()
                    ? Format(": %s", c.BuildingUseStr)
                    : QString());
  if (c.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame) {
    AddStringPair(o, QStringLiteral("ColdOrHybridSteelFrame_StudDepth"),
                  Format("%0.1f mm", c.mmConstructionSteelStudDepth));
    AddStringPair(o, QStringLiteral("ColdOrHybridSteelFrame_StudSpacing"),
                  Format("%0.1f mm", c.mmConstructionSteelStudSpacing));
    AddStringPair(o, QStringLiteral("ColdOrHybridSteelFrame_FlangeWidth"),
                  c.ConstructionSteelFlangeWidth == id_SteelFlangNotLessThan80mm
                      ? QStringLiteral("not exceeding 80mm")
                      : QStringLiteral("not exceeding 50mm"));
    // The same p with which AddTotalResistanceLines weighs the upper and lower limits.
    AddStringPair(o, QStringLiteral("ColdOrHybridSteelFrame_P"),
                  Format("%0.3f", c.LightSteelFrame_p));
  }
  if ((element == id_UWall || element == id_UFloor) && c.isRainscreenCladding) {
    AddStringPair(o, QStringLiteral("RainScreenCladdingDetails1"),
                  c.getRainScreenCladdingDetails(1));
    AddStringPair(o, QStringLiteral("RainScreenCladdingDetails2"),
                  c.getRainScreenCladdingDetails(2));
  }

  // Counts the entries between the first and the last, while the Layers array holds those two as
  // well. A list of 7 gives NumLayers 5 and Layers_Count 7, or 6 for a suspended ground floor.
  AddIntegerPair(o, QStringLiteral("NumLayers"), c.LayerCount() - 2);
  const bool suspended = element == id_USuspendedGroundFloor;
  // The last entry of a suspended ground floor is left out of the rows, and its underside surface
  // resistance follows the array as a pair of its own.
  const int layerEnd = suspended ? c.LayerCount() - 1 : c.LayerCount();
  std::vector<TJsonObject> layers;
  for (int i = 0; i < layerEnd; ++i)
    layers.push_back(AddLayerRow(*c.Layer(i), i));
  o.AddArray(QStringLiteral("Layers"), layers);
  AddIntegerPair(o, QStringLiteral("Layers_Count"), int(layers.size()));
  if (suspended)
    AddStringPair(o, QStringLiteral("SuspendedGroundFloorUndersideSurfaceResistance"),
                  Format("%0.3f", c.zSuspendedGroundFloorUndersideSurfaceResistance));
  if (ElementIsGroundFloor(element))
    AddGroundFloorDetails(o);

  AddIntegerPair(o, QStringLiteral("NumVarLayers"), c.VarLayerCollection.Count());
  std::vector<TJsonObject> varLayers;
  // All variable layers share one index, the place the variable layer has in the main list, so
  // their pitch text follows that place and not their order in this collection.
  for (int i = 0; i < c.VarLayerCollection.Count(); ++i)
    varLayers.push_back(AddLayerRow(*c.VarLayerCollection.Object(i), c.getVarLayerIndex()));
  o.AddArray(QStringLiteral("VariableLayers"), varLayers);
  AddNumberPair(o, QStringLiteral("TotalThickness"), c.GetTotalThickness(false));

  // The fastener lists are shared: refill them with this construction's lines first.
  c.zgetDeltaUf(c.getUnmodifiedCombinedMethodUvalue(), id_ReturnUK);
  // A list of one line or none counts as no fasteners and gives an empty array with count 0.
  // AddTotalResistanceLines applies the same test, so the two places agree.
  AddLineList(o, QStringLiteral("MechanicalFasteners"),
              FastenerReportLines.size() > 1 ? FastenerReportLines : QStringList(), true);

  if (element == id_UFlatRoof && c.isInvertedRoof) {
    const QString details = c.getInvertedRoofDetails(c.zgetDeltaUr(id_ReturnUK));
    // Splitting an empty text would still give one empty line, so without details neither the flag
    // nor the list is written.
    if (!details.isEmpty()) {
      AddFlagPair(o, QStringLiteral("InvertedRoofDetails_Print"));
      // The two-character line end has to stand first in the pattern. Otherwise it would be
      // matched as two separate ends and leave an empty line after each real one.
      AddLineList(o, QStringLiteral("InvertedRoofDetailsLines"),
                  details.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))), true);
    }
  }
  AddNumberPair(o, QStringLiteral("AirGaps"), c.getTotalDeltaUg(nullptr, id_ReturnUK));
  // Not the same pair of elements as in HasRoofPitch: the roof insulated at ceiling level has a
  // loft hatch line but no pitch, and the one insulated at the rafters with a flat ceiling has a
  // pitch but no loft hatch line.
  if (element == id_UPitchedRoofz || element == id_BRE443PitchedRoofInsulationAtCeilingz)
    AddStringPair(o, QStringLiteral("LoftHatchInsulation"),
                  Format("Loft hatch (%s), Delta U = %0.3fW/m²K",
                         NameOf(LoftHatchInsulationNames, c.LoftHatchInsulation),
                         c.zgetDeltaULoftHatch()));
  if (element == id_UWall && c.HasWindpost)
    AddStringPair(o, QStringLiteral("WindPosts"),
                  Format("Windposts (L=%0.3fm A=%0.3fm² Psi=%0.3fW/mK), Delta U = %0.3fW/m²K",
                         c.WindpostLengthMeter, c.WindpostArea, c.WindpostPsiz,
                         c.getDeltaUWindPost()));
  if (c.isConstructionBridged(true))
    AddStringPair(o, QStringLiteral("BridgedNotes"),
                  QStringLiteral("(Based on the combined method for determining U-values of "
                                 "structures containing repeating thermal bridges)"));

  const TUSectionsToPrint defaults;
  // The sections set on this object win, then the program's current choice, then the defaults. The
  // defaults are a named local because the reference below may bind to them and is used to the end
  // of the method.
  const TUSectionsToPrint *chosen = FSections ? FSections : SectionsToPrint();
  const TUSectionsToPrint &sections = chosen ? *chosen : defaults;
  if (sections.PrintBridgeDetails) {
    AddFlagPair(o, QStringLiteral("BridgeDetails_Print"));
    AddBridgeDetails(o);
  }
  if (sections.PrintAdmittance) {
    AddFlagPair(o, QStringLiteral("ThermalMass_Print"));
    AddThermalMass(o);
  }
  // The flag follows the chosen section alone. AddTaperedLayer adds nothing when the construction
  // has no tapered layer, so a reader may meet the flag without its group.
  if (sections.TaperedInsulation) {
    AddFlagPair(o, QStringLiteral("TaperedLayer_Print"));
    AddTaperedLayer(o);
  }
  if (sections.ISOMoisturePage) {
    AddFlagPair(o, QStringLiteral("ISOMoisture_Print"));
    AddIsoMoisture(o);
  }
  // Both seasons share the monthly conditions and the vapour layers, so these are written once,
  // before either season, when at least one of the two is chosen.
  if (sections.PrintCondensationRiskAnalysis || sections.PrintSummerCondensation) {
    AddMonthlyConditions(o);
    AddVapourLayers(o);
  }
  if (sections.PrintCondensationRiskAnalysis) {
    AddFlagPair(o, QStringLiteral("CondensationRisk_PrintWinter"));
    AddCondensationSeason(o, false);
  }
  if (sections.PrintSummerCondensation) {
    AddFlagPair(o, QStringLiteral("CondensationRisk_PrintSummer"));
    AddCondensationSeason(o, true);
  }
}

// Uses a fresh writer for each call, so nothing carries over between documents. The writer only
// borrows Sections, which outlives it here. UTF-8 matters because the texts hold signs such as the
// degree sign and the superscript two.
QByteArray UvalueReportJson(TConstruction &Construction, const TReportTemplate &ReportTemplate,
                            const TUSectionsToPrint &Sections,
                            const std::optional<TReportCompetentMember> &Member) {
  TUvalueReportExport writer;
  writer.SetSections(&Sections);
  writer.SetCompetentMember(Member);
  return writer.GetReportJSON(Construction, ReportTemplate).toUtf8();
}

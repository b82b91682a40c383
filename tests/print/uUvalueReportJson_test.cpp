// The U-value report JSON for the portal: frame and number forms, the order of the top-level
// pairs, the suspended floor's layers, the ground floor group, the moisture interfaces, the
// condensation rows and the header logo, checked on calculated constructions.

#include "PrintTestSupport.h"
#include "ReportConstructionBuilders.h"
#include "TestSupport.h"
#include "uCalculateUvalue.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uDynamicProperties.h"
#include "uPromptService.h"
#include "uUSectionsToPrint.h"
#include "uUValueDetails.h"
#include "uUvalueReportJson.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

namespace {

using reportbuild::Add;
using reportbuild::Bridge;
using reportbuild::Material;

// Each array holds twelve temperatures followed by twelve relative humidities, so month m has its
// humidity at m + 12. Outside temperatures rise by one degree a month from 4 in January to 15 in
// December, which makes a mixed-up month visible.
void Climate(TConstruction &c) {
  for (std::size_t m = 0; m < 12; ++m) {
    c.ExtConditions[m] = 4 + double(m);
    c.ExtConditions[m + 12] = 85;
    c.IntConditions[m] = 20;
    c.IntConditions[m + 12] = 55;
  }
  // The single winter condition repeats January's outside values. The older condensation method's
  // test expects it as "20.0°C @ 55.0%RH / 4.0°C @ 85.0%RH".
  c.InternalWntTemp = 20;
  c.InternalWntRH = 55;
  c.ExternalWntTemp = 4;
  c.ExternalWntRH = 85;
}

// Sets the climate and calculates, so the construction comes back ready to write. A test that
// changes an input of the calculation afterwards has to calculate again. The wool is c.Layer(4),
// as index 0 is the outside surface.
void BuildTimberFrameWall(TConstruction &c) {
  Add(c, Material("Brick outer leaf", 102.5, 0.77));
  Add(c, Material("Cavity", 50, 0, 0.18));
  Add(c, Material("OSB sheathing", 9, 0.13));
  Bridge(Add(c, Material("Mineral wool", 140, 0.035)), "Softwood", 0.13, 0.15);
  Add(c, Material("Plasterboard", 12.5, 0.21));
  Climate(c);
  CalculateUvalue(c, false);
}

// Returns a calculated floor. The surface resistances 0.04 and 0.17 differ on purpose for the
// ground thickness test, which needs to tell one from the other.
void BuildSuspendedFloor(TConstruction &c) {
  c.ConstructionElement = id_USuspendedGroundFloor;
  c.SetSurfRes(0.04, 0.17, -1, -1);
  c.SetSurfaceNames();
  c.FloorPOverA = 0.5;
  c.GroundFloorType = id_SupendedFloor;
  c.zSuspendedGroundFloorUndersideSurfaceResistance = 0.2;
  Add(c, Material("Chipboard", 22, 0.13));
  Bridge(Add(c, Material("Wool", 150, 0.04)), "Joists", 0.13, 0.12);
  Add(c, Material("Void", 200, 0, 0.2));
  Climate(c);
  CalculateUvalue(c, false);
}

// The order fixes the indexes the pitch test uses: tiles 1, loft space 2, quilt 3, plasterboard 4.
// The loft type must be set before the layer is added, since it divides the sloping part from the
// flat one.
void BuildPitchedRoof(TConstruction &c) {
  c.ConstructionElement = id_UPitchedRoofz;
  c.RoofPitch = 35;
  c.SetSurfRes(0.1, 0.04, -1, -1);
  c.SetSurfaceNames();
  Add(c, Material("Tiles", 12, 1.0));
  TLayerParams loft = Material("Roof space", 0, 0, 0.2);
  loft.NewLayerType = id_LoftSpace;
  Add(c, loft);
  Bridge(Add(c, Material("Quilt", 100, 0.044)), "Joists", 0.13, 0.08);
  Add(c, Material("Plasterboard", 12.5, 0.21));
  Climate(c);
  CalculateUvalue(c, false);
}

// The keys of the outermost object in the order they stand, read from the text itself (a
// parsed document no longer knows the order). Also tells whether white space stood between
// tokens.
struct TScan {
  QStringList Keys;
  // Starts true and turns false at the first white space found outside a text.
  bool Compact = true;
};

// Walks the text once and tracks the nesting depth. A text counts as a key only at depth 1 and
// only right after the opening brace or a comma. In {"a":"b","c":[1,2]} this gives a and c: b
// follows a colon, and the comma in the array stands at depth 2. It does not check the syntax,
// which is left to Parse.
TScan ScanTopLevel(const QString &Json) {
  TScan scan;
  int depth = 0;
  bool expectKey = false;
  for (qsizetype i = 0; i < Json.size(); ++i) {
    const QChar ch = Json[i];
    if (ch == '"') {
      QString text;
      // Consumes the text up to its closing quote, so braces, commas and spaces inside it reach
      // none of the branches below.
      for (++i; i < Json.size() && Json[i] != '"'; ++i) {
        // Steps over the backslash so that an escaped quote does not end the text. The character
        // after it is taken as it stands, which is enough for keys without escapes.
        if (Json[i] == '\\')
          ++i;
        text += Json[i];
      }
      if (depth == 1 && expectKey)
        scan.Keys << text;
      // Whatever text was read, the next one is a value until a comma at depth 1 says otherwise.
      expectKey = false;
    } else if (ch == '{' || ch == '[') {
      ++depth;
      // Only the outermost brace announces a key; objects nested inside arrays open at a greater
      // depth.
      expectKey = ch == '{' && depth == 1;
    } else if (ch == '}' || ch == ']') {
      --depth;
    } else if (ch == ',') {
      // Assigned, not just switched on, so a comma inside a nested array or object clears the
      // flag.
      expectKey = depth == 1;
    } else if (ch.isSpace()) {
      scan.Compact = false;
    }
  }
  return scan;
}

// A text that does not parse is reported here, and the result is then an empty object. Lookups in
// it return their defaults, so callers that check for a zero or an empty text pass another
// default, such as -1 or "missing".
QJsonObject Parse(const QString &Json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(Json.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(error.errorString());
  EXPECT_TRUE(doc.isObject());
  return doc.object();
}

// Company details and fastener lines are globals that the writer reads. They are cleared before
// each test so that no values of an earlier one reach the JSON.
class UvalueReportJsonTest : public printtest::PrintStateTest {
protected:
  void SetUp() override {
    PrintStateTest::SetUp();
    // Entry 1 is the record from which the tests expect the company name and the logo file.
    CompanyDetailsArray()[1] = CompanyDetailsForPrintRecord{};
    FastenerReportLines.clear();
    FastenerResultLines.clear();
    MechFastCorrList.clear();
  }
  void TearDown() override {
    FastenerReportLines.clear();
    FastenerResultLines.clear();
    CompanyDetailsArray()[1] = CompanyDetailsForPrintRecord{};
    PrintStateTest::TearDown();
  }

  // The writer returns UTF-8 bytes. They are turned into a QString so that the scan goes by
  // characters and signs such as the degree sign can be looked for directly.
  QString Json(TConstruction &c, const TUSectionsToPrint &Sections, bool NeedsHeader = false) {
    const TReportTemplate report(QStringLiteral("Standard"), NeedsHeader);
    return QString::fromUtf8(UvalueReportJson(c, report, Sections));
  }

  // Declared before FScoped so that it is destroyed after it; the scope keeps a pointer to this
  // object.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

// Leaves the basic document for tests that look at something else. Bridge details are on by
// default and have to be switched off; a test then turns on the one section it needs.
TUSectionsToPrint NoSections() {
  TUSectionsToPrint s;
  s.PrintBridgeDetails = false;
  s.PrintUvalueCalculation = false;
  return s;
}

// Whole numbers keep ".0", one third stops after fifteen digits, and an exponent is written with a
// capital E and without a plus sign. JSON has no form for NaN or infinity, so both are written as
// 0.0.
TEST(ReportJsonNumber, KeepsOneDecimalAtLeastAndFifteenDigitsAtMost) {
  const struct {
    double Value;
    const char *Expected;
  } cases[] = {{20, "20.0"},
               {0, "0.0"},
               {-3, "-3.0"},
               {0.125, "0.125"},
               {1.0 / 3, "0.333333333333333"},
               {1e-5, "1.0E-5"},
               {1.5e20, "1.5E20"},
               {1e20, "1.0E20"},
               {std::numeric_limits<double>::quiet_NaN(), "0.0"},
               {std::numeric_limits<double>::infinity(), "0.0"}};
  for (const auto &k : cases) {
    const QString text = ReportJsonNumber(k.Value);
    EXPECT_EQ(text, QString::fromLatin1(k.Expected)) << k.Value;
    // Every form must still be a JSON number.
    const QJsonDocument doc = QJsonDocument::fromJson(("[" + text + "]").toUtf8());
    EXPECT_TRUE(doc.isArray() && doc.array().at(0).isDouble()) << qPrintable(text);
  }
}

// With the optional sections off, the whole list of top-level keys is compared. A key added, lost
// or moved therefore fails this test, and the list has to be changed together with the writer.
TEST_F(UvalueReportJsonTest, TheBridgedWallWritesTheTopLevelInOrderCompactAndParsable) {
  TConstruction c(QStringLiteral("Timber frame wall"), QString());
  BuildTimberFrameWall(c);
  c.ConstructionClient[0] = QStringLiteral("Client one");
  // The quotes in the name check the escaping: the raw text must still scan and parse, and the
  // parsed value must give the name back unchanged.
  CompanyDetailsArray()[1].CompanyName = QStringLiteral("Quelmark \"Test\" Ltd");
  const TUSectionsToPrint sections = NoSections();
  const QString json = Json(c, sections);

  // Checked on the raw text, because these two pairs must open the document and a parsed object
  // has lost the order.
  EXPECT_TRUE(json.startsWith(
      "{\"QDP_EXPORT_JSON_Identifier\":\"QDP_EXPORT_JSON\",\"QDP_EXPORT_JSON_Version\":\"1\","))
      << qPrintable(json.left(120));
  const TScan scan = ScanTopLevel(json);
  EXPECT_TRUE(scan.Compact);
  const QStringList expected = {"QDP_EXPORT_JSON_Identifier",
                                "QDP_EXPORT_JSON_Version",
                                "ReportDate",
                                "ConstructionName",
                                "ConstructionDescription",
                                "ConstructionClient1",
                                "ConstructionProjectStrs1",
                                "ConstructionClient2",
                                "ConstructionProjectStrs2",
                                "ConstructionClient3",
                                "ConstructionProjectStrs3",
                                "ConstructionClient4",
                                "ConstructionProjectStrs4",
                                "ConstructionClient5",
                                "ConstructionProjectStrs5",
                                "ConstructionClient6",
                                "ConstructionProjectStrs6",
                                "ConstructionProjectDate",
                                "ConstructionProjectRef",
                                "CompanyName",
                                "CompanyAddress",
                                "CompanyAddress2",
                                "CompanyTown",
                                "CompanyNumbers",
                                "CompanyOtherDetails",
                                "CompanyEmail",
                                "DisclaimerUvalueText",
                                "FooterLogoFileName",
                                "Uvalue",
                                "UvalueCombined",
                                "Element",
                                "RoofPitch",
                                "InternalSurfaceEmissivity",
                                "ExternalSurfaceEmissivity",
                                "BuildingUse",
                                "NumLayers",
                                "Layers",
                                "Layers_Count",
                                "NumVarLayers",
                                "VariableLayers",
                                "TotalThickness",
                                "MechanicalFasteners",
                                "MechanicalFasteners_Count",
                                "AirGaps",
                                "BridgedNotes"};
  EXPECT_EQ(scan.Keys, expected);

  const QJsonObject o = Parse(json);
  // The default "missing" tells an empty description, which is written, from a key that is absent.
  EXPECT_EQ(o.value("ConstructionDescription").toString("missing"), QString());
  EXPECT_EQ(o.value("ConstructionClient1").toString(), "Client one");
  EXPECT_EQ(o.value("CompanyName").toString(), "Quelmark \"Test\" Ltd");
  EXPECT_EQ(o.value("ReportDate").toString(), DateToStr(Date()));
  EXPECT_EQ(o.value("Element").toString(), "Wall");
  // NumLayers counts the five layers added, while the Layers array also carries the outside and
  // inside surfaces: 5 + 2 = 7.
  EXPECT_EQ(o.value("NumLayers").toInt(), 5);
  EXPECT_EQ(o.value("Layers").toArray().size(), 7);
  EXPECT_EQ(o.value("Layers_Count").toInt(), 7);
  EXPECT_DOUBLE_EQ(o.value("Uvalue").toDouble(), c.getCombinedMethodUvalue());
  EXPECT_EQ(o.value("UvalueCombined").toString(),
            c.getCombinedUvalueStr(true, true, true, 0, false, nullptr, false));
  // 102.5 + 50 + 9 + 140 + 12.5 mm: a whole number keeps its decimal.
  EXPECT_TRUE(json.contains("\"TotalThickness\":314.0,")) << qPrintable(json);
  EXPECT_FALSE(json.contains("CondensationRisk_Use2003"));

  // The array counts from 0 and starts with the outside surface, so position 4 is the fourth layer
  // added. Its thickness and conductivity are compared as texts, not as numbers.
  const QJsonObject wool = o.value("Layers").toArray().at(4).toObject();
  EXPECT_EQ(wool.value("LayerName").toString(), "Mineral wool");
  EXPECT_EQ(wool.value("mmThickness").toString(), "140.0");
  EXPECT_EQ(wool.value("lambda").toString(), "0.035");
  EXPECT_EQ(wool.value("BridgeDetails").toString(),
            GetLayerBridgingDescription(*c.Layer(4), false).trimmed());
  // Two empty texts would satisfy the comparison above, so the description must also hold
  // something.
  EXPECT_FALSE(wool.value("BridgeDetails").toString().isEmpty());
}

// Compares the keys from the start of the group to the end of the document, so nothing may follow
// the group. The lower-case ending of BridgeDetails_NonBridgedLayers_count is part of the expected
// key.
TEST_F(UvalueReportJsonTest, TheBridgeDetailsGroupNumbersLayersAndEndsWithTheUvalueLine) {
  TConstruction c(QStringLiteral("Timber frame wall"), QStringLiteral("d"));
  BuildTimberFrameWall(c);
  TUSectionsToPrint sections; // bridge details on by default
  const QString json = Json(c, sections);
  const QStringList keys = ScanTopLevel(json).Keys;
  const qsizetype start = keys.indexOf("BridgeDetails_Print");
  ASSERT_GE(start, 0);
  const QStringList expected = {"BridgeDetails_Print",
                                "BridgeDetails_BridgedLayersCount",
                                "BridgeDetails_BridgedLayersHeading",
                                "BridgeDetails_NonBridgedLayers",
                                "BridgeDetails_NonBridgedLayers_count",
                                "BridgeDetails_ResistanceOfNonBridgedLayers",
                                "BridgeDetails_BridgedLayerTitle",
                                "BridgeDetails_BridgedLayers",
                                "BridgeDetails_BridgedLayers_Count",
                                "HeatPaths",
                                "HeatPaths_Count",
                                "HeatFlowPaths",
                                "HeatFlowPaths_Count",
                                "UpperResistanceLine1",
                                "UpperResistanceLineFormula",
                                "LowerResistanceLine1",
                                "LowerResistanceLineFormula",
                                "BridgeDetailsPart8Title",
                                "BridgeDetailsPart8Lines",
                                "BridgeDetailsPart8Lines_Count"};
  EXPECT_EQ(keys.mid(start), expected);

  const QJsonObject o = Parse(json);
  EXPECT_EQ(o.value("BridgeDetails_BridgedLayersHeading").toString(),
            "Construction includes 1 bridged layer");
  EXPECT_EQ(o.value("BridgeDetails_BridgedLayers").toArray().at(0).toObject().value("LayerName"),
            "Mineral wool (L1) bridged by Softwood (B1)");
  EXPECT_EQ(o.value("HeatPaths_Count").toInt(), c.HeatPathList.Count());
  // Only the end of each formula is compared. That ties the result to the model's limit without
  // repeating the terms that lead to it.
  EXPECT_TRUE(o.value("UpperResistanceLineFormula")
                  .toString()
                  .endsWith(Format(") = %0.3fm²K/W", c.UpperLimit)));
  EXPECT_TRUE(o.value("LowerResistanceLineFormula")
                  .toString()
                  .endsWith(Format(" = %0.3fm²K/W", c.LowerLimit)));
  EXPECT_EQ(o.value("BridgeDetailsPart8Title").toString(), "Total resistance of wall");
  const QJsonArray lines = o.value("BridgeDetailsPart8Lines").toArray();
  // The closing lines are addressed from the end because the number of lines before them may vary.
  // From last to third last they are the U-value, an empty line and the air gap correction.
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(lines.at(lines.size() - 3)
                  .toObject()
                  .value("Title")
                  .toString()
                  .startsWith("Correction for air gaps, Delta Ug = "));
  EXPECT_EQ(lines.at(lines.size() - 2).toObject().value("Title").toString("missing"), QString());
  // The closing line must give the U-value with its corrections, to two decimals.
  EXPECT_TRUE(lines.last().toObject().value("Title").toString().endsWith(
      Format("%0.2f W/m²K", c.getCombinedMethodUvalue())));
}

// Every group at once, on the three kinds the portal sees most: the whole document must parse
// and no key may stand twice at the top level (a parser would keep only one of them).
TEST_F(UvalueReportJsonTest, EveryGroupTogetherParsesWithUniqueKeysForWallRoofAndFloor) {
  // Plain function pointers are enough, as the builders capture nothing. Each builder also
  // calculates.
  const struct {
    const char *Case;
    void (*Build)(TConstruction &);
  } cases[] = {{"timber frame wall", BuildTimberFrameWall},
               {"pitched roof", BuildPitchedRoof},
               {"suspended floor", BuildSuspendedFloor}};
  TUSectionsToPrint sections;
  sections.ISOMoisturePage = sections.PrintAdmittance = sections.PrintBridgeDetails = true;
  sections.PrintCondensationRiskAnalysis = sections.PrintSummerCondensation = true;
  sections.TaperedInsulation = true;
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Case);
    TConstruction c(QString::fromLatin1(k.Case), QString());
    k.Build(c);
    const QString json = Json(c, sections);
    const QJsonObject o = Parse(json);
    const TScan scan = ScanTopLevel(json);
    EXPECT_TRUE(scan.Compact);
    // The object keeps one entry for a repeated key, while the scan lists each occurrence. With
    // one repeat among 50 written keys the sizes would be 49 and 50.
    EXPECT_EQ(o.size(), scan.Keys.size()) << "a key written twice";
    for (const char *key :
         {"BridgeDetails_Print", "ThermalMass_Print", "TaperedLayer_Print", "ISOMoisture_Print",
          "CondensationRiskVapourLayers", "CondensationRisk_PrintWinter",
          "CondensationRisk_PrintSummer", "CondRiskImageWinter", "CondRiskImageSummer"})
      EXPECT_TRUE(o.contains(key)) << key;
    // Asking for tapered insulation writes TaperedLayer_Print even here, but the layer's details
    // need a tapered layer, which none of the three constructions has.
    EXPECT_FALSE(o.contains("Taperedlayer_LayerName")) << "no tapered layer";
  }
}

// Without a bridged layer there are no heat paths and no limits to write, so their keys are left
// out altogether, not written empty. The total and its lines remain.
TEST_F(UvalueReportJsonTest, AWallWithoutBridgesWritesOnlyTheNonBridgedPartAndTheTotal) {
  TConstruction c(QStringLiteral("Masonry"), QString());
  Add(c, Material("Brick", 102.5, 0.77));
  Add(c, Material("Block", 100, 0.15));
  CalculateUvalue(c, false);
  TUSectionsToPrint sections;
  const QJsonObject o = Parse(Json(c, sections));
  // The default of -1 makes a missing key fail; toInt would otherwise return the same 0 that is
  // expected. The heading uses the plural for 0 and the singular for 1.
  EXPECT_EQ(o.value("BridgeDetails_BridgedLayersCount").toInt(-1), 0);
  EXPECT_EQ(o.value("BridgeDetails_BridgedLayersHeading").toString(),
            "Construction includes 0 bridged layers");
  for (const char *absent : {"BridgeDetails_BridgedLayers", "HeatPaths", "HeatFlowPaths",
                             "UpperResistanceLine1", "LowerResistanceLine1", "BridgedNotes"})
    EXPECT_FALSE(o.contains(absent)) << absent;
  EXPECT_TRUE(o.contains("BridgeDetailsPart8Lines"));
}

// The last entry of a suspended floor stands for the ground. It is left out of both layer lists,
// and the list of non-bridged layers closes with a row for the deck's underside instead.
TEST_F(UvalueReportJsonTest, TheSuspendedFloorLeavesOutTheGroundAndEndsTheListWithTheDeck) {
  TConstruction c(QStringLiteral("Suspended floor"), QString());
  BuildSuspendedFloor(c);
  TUSectionsToPrint sections;
  const QString json = Json(c, sections);
  const QJsonObject o = Parse(json);

  const QJsonArray layers = o.value("Layers").toArray();
  EXPECT_EQ(layers.size(), c.LayerCount() - 1);
  EXPECT_EQ(o.value("Layers_Count").toInt(), c.LayerCount() - 1);
  // Entries count from 0, so LayerCount() - 1 is the one left out and LayerCount() - 2 the last
  // one written.
  EXPECT_EQ(layers.last().toObject().value("LayerName").toString(),
            c.Layer(c.LayerCount() - 2)->LayerName);
  EXPECT_EQ(o.value("SuspendedGroundFloorUndersideSurfaceResistance").toString(), "0.200");

  EXPECT_EQ(o.value("BridgeDetails_IsSuspendedGroundFloor").toString(), "true");
  const QJsonArray rows = o.value("BridgeDetails_NonBridgedLayers").toArray();
  ASSERT_FALSE(rows.isEmpty());
  const QJsonObject deck = rows.last().toObject();
  EXPECT_EQ(deck.value("LayerName").toString(), "Deck underside surface resistance");
  // In this row the resistance is a JSON number, but the thickness is a text and reads "0.0".
  EXPECT_DOUBLE_EQ(deck.value("Resistance").toDouble(), 0.2);
  EXPECT_EQ(deck.value("mmThickness").toString(), "0.0");
  EXPECT_EQ(o.value("BridgeDetails_NonBridgedLayers_count").toInt(), rows.size());
  // The ground must be missing from the whole list, not merely from its end, where the deck row
  // now stands.
  for (const QJsonValue &row : rows)
    EXPECT_NE(row.toObject().value("LayerName").toString(), c.Layer(c.LayerCount() - 1)->LayerName);
  EXPECT_EQ(o.value("BridgeDetailsPart8Title").toString(),
            "Total resistance of suspended ground floor");

  // Not a solid floor: the void's keys are there; no edge insulation ends the group.
  EXPECT_EQ(o.value("GroundFloorDetails_FloorType").toString(), "Suspended floor");
  EXPECT_EQ(o.value("GroundFloorDetails_PA").toString(), ": 0.500");
  EXPECT_EQ(o.value("GroundFloorDetails_VentOpening").toString(), "0.0015 m²/m");
  // Order matters here, so the keys come from the scan. NumVarLayers right after the position
  // "None" shows that no further edge insulation key was written between them.
  const QStringList keys = ScanTopLevel(json).Keys;
  const qsizetype edge = keys.indexOf("GroundFloorDetails_EdgeInsulationPosition");
  ASSERT_GE(edge, 0);
  EXPECT_EQ(o.value("GroundFloorDetails_EdgeInsulationPosition").toString(), "None");
  EXPECT_EQ(keys.value(edge + 1), "NumVarLayers");
}

// The numbers of a formula line, in the order they stand.
QList<double> Numbers(const QString &Line) {
  QList<double> out;
  // A decimal point is required, so the 1 in "(1/3.5581)" and the 3 in "3%" are not taken as
  // figures. Compiled once and shared by later calls.
  static const QRegularExpression number(QStringLiteral("-?\\d+\\.\\d+"));
  for (auto it = number.globalMatch(Line); it.hasNext();)
    out << it.next().captured().toDouble();
  return out;
}

// Leading spaces are ignored in the comparison but kept in the result, so a caller can still check
// the indent. The result is empty if no line matches, which callers test before reading figures
// from it.
QString LineStartingWith(const QJsonObject &o, const QString &Start) {
  for (const QJsonValue &v : o.value("BridgeDetailsPart8Lines").toArray()) {
    const QString line = v.toObject().value("Title").toString();
    if (line.trimmed().startsWith(Start))
      return line;
  }
  return QString();
}

// The ground's equivalent thickness is written with the surface resistance the calculation
// used (the floor's first layer), as on the printed page, so that its figures add up.
TEST_F(UvalueReportJsonTest, TheSuspendedFloorsGroundThicknessAddsUp) {
  TConstruction c(QStringLiteral("Suspended floor"), QString());
  BuildSuspendedFloor(c);
  // The builder has already calculated with another value, so the calculation is repeated;
  // GroundFloor_dg would otherwise not match the resistance written beside it.
  c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance = 0.17;
  CalculateUvalue(c, false);
  // If the two surface resistances were equal, a line written with the wrong one would look the
  // same and the test would show nothing.
  ASSERT_NE(c.zgetExternalSurfaceResistance(id_ReturnUK),
            c.getInternalSurfaceResistance(id_ReturnUK));
  const QJsonObject o = Parse(Json(c, TUSectionsToPrint()));
  const QString line = LineStartingWith(o, "Equivalent thickness of ground, dg = ");
  ASSERT_FALSE(line.isEmpty());
  // The whole line is compared, including its two leading spaces. The last argument is the model's
  // own result, so the check below tests the line against itself.
  EXPECT_EQ(line,
            Format("  Equivalent thickness of ground, dg = %0.3f + %0.3f(%0.3f + %0.3f + %0.3f) = "
                   "%0.3fm",
                   c.WallThickness, c.EarthConductivity,
                   c.zSuspendedGroundFloorSubfloorGroundSurfaceResistance,
                   c.ResistanceOfInsulationOnGroundRg, c.zgetExternalSurfaceResistance(id_ReturnUK),
                   c.GroundFloor_dg));
  const QList<double> n = Numbers(line);
  ASSERT_EQ(n.size(), 6);
  // Repeats the sum from the printed figures alone. Each was rounded to three decimals, and the
  // error in the bracket is multiplied by the ground's conductivity, hence the allowance of 0.002.
  EXPECT_NEAR(n[0] + n[1] * (n[2] + n[3] + n[4]), n[5], 0.002) << qPrintable(line);
}

// Light steel frames and rail-and-bracket cladding weigh their limits by p, on the printed page
// and in the calculation: the JSON's total and its long U-value line do the same, so that
// 1 / Rt and the corrections give the U-value.
TEST_F(UvalueReportJsonTest, WeightedTotalsAndTheirLongUvalueLineAddUp) {
  // Runs the same layers as both kinds of frame. The kinds differ in the steel's fraction, the
  // fields that describe the frame or the rail, and the symbol that opens the total's line.
  for (const bool sci : {false, true}) {
    SCOPED_TRACE(sci ? "rail and bracket" : "light steel frame");
    TConstruction c(QStringLiteral("Frame"), QString());
    Add(c, Material("Render board", 12, 0.3));
    Add(c, Material("PIR board", 50, 0.022));
    // Bridge returns the layer it was given, already part of the construction, so the test can go
    // on setting its fields before the calculation.
    TLayer *wool =
        Bridge(Add(c, Material("Mineral wool", 150, 0.038)), "Steel", 50, sci ? 0.005 : 0.01);
    Add(c, Material("Plasterboard", 12.5, 0.21));
    wool->AirGapDeltaU = 0.04; // the corrections pass 3 %: the long line
    if (sci) {
      c.isSCI_P312 = true;
      c.P312_mm_RailSpacing_s = 1500;
      c.P312_mm_RailWidth_w = 30;
      c.P312_mm_RailDepth_d = 30;
      // The layer itself must also be marked as bridged by a rail; the rail's spacing, width and
      // depth are kept on the construction.
      wool->SteelFrameAndRailLayerType = id_BridgedByRail;
    } else {
      c.ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
      c.ConstructionSteelFlangeWidth = id_SteelFlangNotLessThan80mm;
    }
    Climate(c);
    CalculateUvalue(c, false);
    const double p = c.LightSteelFrame_p;
    // At a p of 0 or 1 one of the limits would drop out of the sum, and a line that left it out
    // could not be told from a right one.
    ASSERT_GT(p, 0);
    ASSERT_LT(p, 1);
    const double Rt = p * c.UpperLimit + (1 - p) * c.LowerLimit;
    // The weighted total must differ visibly from the plain mean, or a writer that ignored p would
    // pass.
    ASSERT_GT(std::abs(Rt - (c.UpperLimit + c.LowerLimit) / 2), 0.001) << "p must tell";

    const QJsonObject o = Parse(Json(c, TUSectionsToPrint()));
    const QString total = LineStartingWith(o, sci ? QStringLiteral("R<sub>R</sub>")
                                                  : QStringLiteral("R<sub>T</sub>"));
    ASSERT_FALSE(total.isEmpty());
    EXPECT_TRUE(total.endsWith(Format("(%0.3f x %0.3f + (1 - %0.3f) x %0.3f) = %0.2f m²K/W", p,
                                      c.UpperLimit, p, c.LowerLimit, Rt)))
        << qPrintable(total);

    // The long line opens with "U = (1 / Rt)", whereas the short sentence opens with the sum of
    // corrections, so finding it also shows that the 3 % limit was passed.
    const QString u = LineStartingWith(o, "U = (1 / Rt)");
    ASSERT_FALSE(u.isEmpty());
    const QList<double> n = Numbers(u);
    // The seven figures are Rt, the five corrections and the U-value. The 1 before the slash has
    // no decimals and is not among them.
    ASSERT_EQ(n.size(), 7) << qPrintable(u);
    // Both sides are formatted to the four decimals printed, so the comparison does not fail on
    // digits the line cannot show.
    EXPECT_EQ(Format("%0.4f", n[0]), Format("%0.4f", Rt)) << qPrintable(u);
    // The U-value is printed to two decimals and can be off by 0.005; the rest of the 0.006 covers
    // the rounding of Rt and the corrections.
    EXPECT_NEAR(1 / n[0] + n[1] + n[2] + n[3] + n[4] + n[5], n[6], 0.006) << qPrintable(u);
    EXPECT_EQ(Format("%0.2f", n[6]), Format("%0.2f", c.getCombinedMethodUvalue()));
  }
}

// A floor on the ground has no void and no deck, so those keys must be absent and not just empty.
// All its layers are written, unlike the suspended floor, which drops its last entry.
TEST_F(UvalueReportJsonTest, ASolidFloorHasNoVoidKeysAndWritesItsEdgeInsulation) {
  TConstruction c(QStringLiteral("Solid floor"), QString());
  c.ConstructionElement = id_USolidGroundFloorz;
  c.SetSurfaceNames();
  c.GroundFloorType = id_SolidFloor;
  c.FloorPOverA = 0.4;
  c.EdgeInsulationType = id_HorizEdgeInsulation;
  c.EIInsulationWidthDepth = 600;
  c.EIInsulationConductivity = 0.035;
  c.EdgeBlockDiscription = QStringLiteral("Strip footing");
  Add(c, Material("Screed", 65, 1.15));
  Add(c, Material("PIR", 100, 0.022));
  Add(c, Material("Slab", 150, 1.13));
  CalculateUvalue(c, false);
  const TUSectionsToPrint sections = NoSections();
  const QJsonObject o = Parse(Json(c, sections));
  EXPECT_EQ(o.value("GroundFloorDetails_FloorType").toString(), "Solid floor");
  for (const char *absent :
       {"GroundFloorDetails_MeterFloorHeightAboveExtGround", "GroundFloorDetails_VentOpening",
        "GroundFloorDetails_DeckResistance", "GroundFloorDetails_InternalSurfaceResistance",
        "SuspendedGroundFloorUndersideSurfaceResistance"})
    EXPECT_FALSE(o.contains(absent)) << absent;
  EXPECT_EQ(o.value("GroundFloorDetails_EdgeInsulationPosition").toString(), "Horizontal");
  // Width and conductivity share one text. The thickness, which this test does not set, has no
  // part in it.
  EXPECT_EQ(o.value("GroundFloorDetails_EdgeInsulationWidthDepth").toString(),
            "Insulation width: 600mm Insulation conductivity: 0.035W/mK");
  EXPECT_EQ(o.value("GroundFloorDetails_EdgeInsulationBlockDescription").toString(),
            "Foundations: Strip footing");
  EXPECT_EQ(o.value("Layers_Count").toInt(), c.LayerCount());
}

// The pitch belongs to layers on the slope. The tiles carry it, while the loft space and the quilt
// below it have the key with an empty text.
TEST_F(UvalueReportJsonTest, ThePitchedRoofCarriesItsPitchRawAndItsLoftHatch) {
  TConstruction c(QStringLiteral("Pitched roof"), QString());
  BuildPitchedRoof(c);
  TUSectionsToPrint sections;
  sections.PrintAdmittance = true;
  const QString json = Json(c, sections);
  // Looks for the degree sign itself in the raw text. After parsing, a plain sign and its escape
  // are the same character, so the form can be checked only here.
  EXPECT_TRUE(json.contains(QString::fromUtf8("\"RoofPitch\":\"35.0°\""))) << "written as is";
  EXPECT_FALSE(json.contains("\\u00b0"));
  const QJsonObject o = Parse(json);
  const QJsonArray layers = o.value("Layers").toArray();
  EXPECT_EQ(layers.at(1).toObject().value("Pitch").toString(), QString::fromUtf8("35.0°"));
  EXPECT_EQ(layers.at(2).toObject().value("Pitch").toString("missing"), QString())
      << "the loft space";
  EXPECT_EQ(layers.at(3).toObject().value("Pitch").toString("missing"), QString())
      << "the ceiling quilt below the loft lies flat";
  EXPECT_TRUE(o.value("LoftHatchInsulation").toString().startsWith("Loft hatch (No loft hatch)"));
  EXPECT_EQ(o.value("BridgeDetailsPart8Title").toString(), "Total resistance of roof");

  EXPECT_EQ(o.value("ThermalMass_Print").toString(), "true");
  // The two surfaces have no mass, so the list is two shorter than the number of entries.
  EXPECT_EQ(o.value("ThermalMassDetails_Count").toInt(), c.LayerCount() - 2);
  // The same value is written twice in different forms, with one decimal as the total and with
  // four as the kappa value.
  EXPECT_EQ(o.value("ThermalMassTotal").toString(), Format("%.1f", c.Kappam));
  EXPECT_EQ(o.value("ThermalMassKappaValue").toString(), Format("%.4f", c.Kappam));
  EXPECT_EQ(o.value("ThermalMassAdmittanceString").toString(), getAdmittanceStr(c));
}

// The titles follow the number of wet interfaces, but a month's row has room for four. The fifth
// must therefore appear among the titles and nowhere in the monthly figures.
TEST_F(UvalueReportJsonTest, FiveMoistureInterfacesGiveFiveTitlesButFourCarriedInTwelveMonths) {
  TConstruction c(QStringLiteral("Wall"), QString());
  for (int i = 1; i <= 7; ++i)
    Add(c, Material(Format("Layer %d", i), 20, 0.13));
  Climate(c);
  CalculateUvalue(c, false);
  // Entries 1 to 5 hold water; the outside surface and the last inner layer never count.
  c.Layer(0)->WaterBuildup[0] = 99;
  c.Layer(7)->WaterBuildup[0] = 99;
  for (int i = 1; i <= 5; ++i) {
    // Month index 2 is March. The figures are set after the calculation, so that none of its
    // results replaces them, and they differ for each entry, which makes a swapped interface
    // visible.
    c.Layer(i)->WaterBuildup[2] = 100 * i;
    c.Layer(i)->CumlativeBuildup[2] = 1000 * i;
  }
  // Stored amounts are divided by 1000 when written, so 2500 comes out as 2.5. In the same way 100
  // becomes 0.1 and 1000 becomes 1 in the monthly rows.
  c.OverallPeakCumlative = 2500;
  TUSectionsToPrint sections = NoSections();
  sections.ISOMoisturePage = true;
  const QString json = Json(c, sections);
  const QJsonObject o = Parse(json);

  EXPECT_EQ(o.value("IsoMoisture_Interfaces_Count").toInt(), 5);
  const QJsonArray titles = o.value("IsoMoisture_Interfaces").toArray();
  ASSERT_EQ(titles.size(), 5);
  EXPECT_EQ(titles.at(0).toObject().value("Title").toString(), "Interface 1 : Layer 1 / Layer 2");
  EXPECT_EQ(titles.at(4).toObject().value("Title").toString(), "Interface 5 : Layer 5 / Layer 6");
  EXPECT_DOUBLE_EQ(o.value("IsoMoisture_OverallPeakCumlative").toDouble(), 2.5);

  const QJsonArray months = o.value("IsoMoisture_MonthlyData").toArray();
  ASSERT_EQ(months.size(), 12);
  EXPECT_EQ(o.value("IsoMoisture_MonthlyData_Count").toInt(), 12);
  const QJsonObject mar = months.at(2).toObject();
  EXPECT_EQ(mar.value("IsoMoisture_Month").toString(), "Mar");
  for (int j = 1; j <= 4; ++j) {
    EXPECT_DOUBLE_EQ(mar.value(Format("IsoMoisture_WaterBuildUp%d", j)).toDouble(), 0.1 * j);
    EXPECT_DOUBLE_EQ(mar.value(Format("IsoMoisture_CumulativeBuildup%d", j)).toDouble(), j);
  }
  EXPECT_FALSE(mar.contains("IsoMoisture_WaterBuildUp5"));
  // Entry 5 holds 500 in March, which would be written as 0.5.
  EXPECT_FALSE(json.contains("0.5,")) << "the fifth interface is not carried";
  EXPECT_TRUE(json.contains("\"IsoMoisture_IntTemperature\":20.0,")) << "twenty as 20.0";
  // January has no water at interface 1, and the default of -1 shows that the zero is written and
  // not left out.
  EXPECT_DOUBLE_EQ(months.at(0).toObject().value("IsoMoisture_WaterBuildUp1").toDouble(-1), 0);
}

// The single layer is at once the first and the last, so there is no second layer to form an
// interface with. Its water in January must not appear, yet the twelve months are written in full
// with zeros.
TEST_F(UvalueReportJsonTest, AWallOfOneLayerHasNoInterfacesAndTwelveEmptyMonths) {
  TConstruction c(QStringLiteral("Thin"), QString());
  Add(c, Material("Panel", 50, 0.04));
  Climate(c);
  CalculateUvalue(c, false);
  c.Layer(1)->WaterBuildup[0] = 5;
  TUSectionsToPrint sections = NoSections();
  sections.ISOMoisturePage = true;
  const QJsonObject o = Parse(Json(c, sections));
  EXPECT_EQ(o.value("IsoMoisture_Interfaces_Count").toInt(-1), 0);
  const QJsonArray months = o.value("IsoMoisture_MonthlyData").toArray();
  ASSERT_EQ(months.size(), 12);
  for (const QJsonValue &m : months)
    for (int j = 1; j <= 4; ++j)
      EXPECT_DOUBLE_EQ(m.toObject().value(Format("IsoMoisture_WaterBuildUp%d", j)).toDouble(-1), 0);
}

// The peaks are set by hand after the builder has calculated, so the texts expected for each row
// are known exactly.
TEST_F(UvalueReportJsonTest, TheOlderMethodRowsShowPeaksMonthsAndNoValuesOnTheLastRow) {
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildTimberFrameWall(c);
  c.SetUse2003CondensationMethod(true);
  c.NewBuildingUse = QStringLiteral("Dwelling");
  // Months count from 1 here, so 1 marks January, whose title gets "(worst)". The peak months
  // below count the same way.
  c.ColdestMonth = 1;
  // A peak of 0.05 is too small to be shown, so the row's text stays empty although a month is
  // set.
  c.Layer(1)->PeakBuildup = 0.05;
  c.Layer(1)->PeakMonth = 3;
  c.Layer(2)->PeakBuildup = 5.2;
  c.Layer(2)->PeakMonth = 1;
  // The season's peak keeps one decimal, 5.2, but the cumulative one is written whole: 40.4
  // becomes "40 in Feb".
  c.Layer(2)->CumlativePeakBuildup = 40.4;
  c.Layer(2)->CumlativePeakMonth = 2;
  c.Layer(2)->WinterBuildupBelow = 3;
  TUSectionsToPrint sections = NoSections();
  sections.PrintCondensationRiskAnalysis = true;
  const QString json = Json(c, sections);
  const QJsonObject o = Parse(json);

  EXPECT_EQ(o.value("CondensationRisk_Use2003").toString(), "true");
  EXPECT_EQ(o.value("CondRiskTitleJan").toString(), "Jan (worst)");
  EXPECT_EQ(o.value("CondRiskTitleFeb").toString(), "Feb");
  EXPECT_EQ(o.value("CondensationRiskVapourLayers_Count").toInt(), c.LayerCount());
  EXPECT_EQ(o.value("CondensationRisk_WorstCaseIntExtConditionsWinter").toString(),
            QString::fromUtf8("Worst case internal / external conditions for graph : 20.0°C @ "
                              "55.0%RH / 4.0°C @ 85.0%RH "));
  // The picture is written as base64 with line breaks, closing with one. fromBase64 skips
  // characters outside its alphabet, so the breaks need not be removed first.
  const QByteArray png =
      QByteArray::fromBase64(o.value("CondRiskImageWinter").toString().toLatin1());
  const QImage graph = QImage::fromData(png, "PNG");
  EXPECT_EQ(graph.size(), QSize(1200, 700));
  EXPECT_TRUE(o.value("CondRiskImageWinter").toString().endsWith("\r\n"));

  const QJsonArray rows = o.value("CondensationRiskLayersWinter").toArray();
  ASSERT_EQ(rows.size(), c.LayerCount());
  EXPECT_EQ(o.value("CondensationRiskLayersWinter_Count").toInt(), c.LayerCount());
  const QJsonObject low = rows.at(1).toObject();
  // Row 0 is the outside surface and numbering in the name starts at 1, so the first layer added
  // is row 1 and is called "2 Brick outer leaf".
  EXPECT_EQ(low.value("LayerName").toString(), "2 Brick outer leaf");
  EXPECT_EQ(low.value("WorstConditionOrSeasonBuildup").toString("missing"), QString());
  const QJsonObject peak = rows.at(2).toObject();
  EXPECT_EQ(peak.value("WorstConditionOrSeasonBuildup").toString(), "5.2 in Jan");
  EXPECT_EQ(peak.value("PeakBuildup").toString(), "40 in Feb");
  EXPECT_EQ(peak.value("Condensation").toString(), "Yes");
  EXPECT_DOUBLE_EQ(peak.value("InterfaceTemp").toDouble(), c.Layer(2)->InterfaceTempBelow);
  // The vapour pressure is scaled by 0.1 on its way into the row, while the interface temperature
  // is passed on unscaled.
  EXPECT_DOUBLE_EQ(peak.value("VapourPressure").toDouble(), c.Layer(2)->VPBelow * 0.1);
  // The last row walked has no interface below it: integer zeros, empty texts.
  EXPECT_TRUE(json.contains(
      "\"InterfaceTemp\":0,\"DewpointTemp\":0,\"VapourPressure\":0,\"SaturatedVapourPressure\":0,"
      "\"WorstConditionOrSeasonBuildup\":\"\",\"PeakBuildup\":\"\",\"Condensation\":\"\"}]"));
  EXPECT_FALSE(o.contains("CondensationRisk_PrintSummer"));
}

// Under the current method the Use2003 key is still written, but with an empty text, and the month
// titles are left out. Only the summer section is asked for, so the winter keys must be absent.
TEST_F(UvalueReportJsonTest, TheCurrentMethodWritesOnlyAnEmptyUse2003AndTheBuildupPeriod) {
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildTimberFrameWall(c);
  c.SetUse2003CondensationMethod(false);
  c.BuildUpPeriod = 60;
  TUSectionsToPrint sections = NoSections();
  sections.PrintSummerCondensation = true;
  const QJsonObject o = Parse(Json(c, sections));
  EXPECT_EQ(o.value("CondensationRisk_Use2003").toString("missing"), QString());
  EXPECT_FALSE(o.contains("CondRiskTitleJan"));
  EXPECT_FALSE(o.contains("CondensationRisk_PrintWinter"));
  EXPECT_EQ(o.value("CondensationRisk_PrintSummer").toString(), "true");
  EXPECT_EQ(o.value("CondRiskIntExtBuildUpPeriodSummer").toString(), "Buildup period 60 days");
  const QJsonArray rows = o.value("CondensationRiskLayersSummer").toArray();
  ASSERT_GE(rows.size(), 2);
  // A dry interface is written as "No" after two spaces and its peak as a dash, whereas the older
  // method leaves a small peak empty.
  EXPECT_EQ(rows.at(0).toObject().value("Condensation").toString(), "  No");
  EXPECT_EQ(rows.at(0).toObject().value("PeakBuildup").toString(), "-");
}

// The areas are filled in by hand and the construction is not calculated, as the tapered section
// is checked on stored values alone.
TEST_F(UvalueReportJsonTest, TaperedAreasOfOneKindSortByDescriptionAndLeaveTheOthersEmpty) {
  TConstruction c(QStringLiteral("Tapered roof"), QString());
  c.ConstructionElement = id_UFlatRoof;
  TLayerParams p;
  p.NewName = QStringLiteral("Tapered PIR");
  p.NewLayerType = id_TapperedLayer;
  p.NewThickness = 50;
  p.Newlambda = 0.025;
  // Inserted at LayerCount() - 1, which puts the layer before the last entry, so the inside
  // surface stays at the end.
  c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
  c.TaperTotalA = 110.5;
  // Unsorted, one pair equal but for case: both stay.
  for (const char *description : {"south", "North", "north", "East"}) {
    auto a = std::make_unique<TTaperedArea>();
    a->TaperType = id_RectArea;
    a->TaperDescription = QString::fromLatin1(description);
    a->mmTaperMinThickness = 50;
    a->mmTaperThickness = 120;
    a->TaperArea = 20;
    a->TaperLambda = 0.025;
    // The key is the number of areas so far, padded to four digits: "0000", "0001" and so on. It
    // is unique and does not depend on the description, so both spellings of north are kept.
    c.TaperedAreas.Add(Format("%0.4d", c.TaperedAreas.Count()), std::move(a));
  }
  TUSectionsToPrint sections = NoSections();
  sections.TaperedInsulation = true;
  const QJsonObject o = Parse(Json(c, sections));
  EXPECT_EQ(o.value("TaperedLayer_Print").toString(), "true");
  EXPECT_EQ(o.value("Taperedlayer_LayerName").toString(), "Tapered PIR");
  EXPECT_DOUBLE_EQ(o.value("Taperedlayer_TotalA").toDouble(), 110.5);
  QStringList order;
  for (const QJsonValue &a : o.value("Taperedlayer_AreasRectangular").toArray())
    order << a.toObject().value("Description").toString();
  // The areas went in as south, North, north, East. They come out in order of description, not in
  // the order of their keys.
  EXPECT_EQ(order, QStringList({"East", "North", "north", "south"}));
  EXPECT_EQ(o.value("Taperedlayer_AreasRectangular_Count").toInt(), 4);
  const QJsonObject first = o.value("Taperedlayer_AreasRectangular").toArray().at(0).toObject();
  EXPECT_EQ(first.value("MinThickness").toString(), "50.0");
  EXPECT_EQ(first.value("Area").toString(), "20.00");
  const QImage diagram = QImage::fromData(
      QByteArray::fromBase64(o.value("Taperedlayer_ImageRectangular").toString().toLatin1()),
      "PNG");
  EXPECT_EQ(diagram.size(), QSize(900, 348));
  // The other kinds still get an empty array and a count of 0, so a reader finds the keys, but no
  // diagram is written for them.
  for (const char *kind : {"TriangularThickAtApex", "TriangularThinAtApex", "FlatBoards"}) {
    const QString areas = QStringLiteral("Taperedlayer_Areas") + kind;
    EXPECT_TRUE(o.value(areas).isArray() && o.value(areas).toArray().isEmpty()) << kind;
    EXPECT_EQ(o.value(areas + "_Count").toInt(-1), 0) << kind;
    EXPECT_FALSE(o.contains(QStringLiteral("Taperedlayer_Image") + kind)) << kind;
  }
}

// The key right after UvalueCombined tells whether a member was written: the member's number if
// so, otherwise Element follows at once. An id of 0 counts as none selected, even with a number
// and name filled in.
TEST_F(UvalueReportJsonTest, TheCompetentMemberFollowsTheUvalueTextOnlyWhenOneIsSelected) {
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildTimberFrameWall(c);
  const TUSectionsToPrint sections = NoSections();
  const TReportTemplate report(QStringLiteral("Standard"), false);
  const struct {
    const char *Case;
    std::optional<TReportCompetentMember> Member;
    bool Written;
  } cases[] = {{"none selected", std::nullopt, false},
               {"id 0", TReportCompetentMember{0, "M-0", "Nobody"}, false},
               {"selected", TReportCompetentMember{7, "M-123", "A. Assessor"}, true}};
  for (const auto &k : cases) {
    // Calls the writer directly, as the fixture's Json helper has no parameter for a member.
    const QString json = QString::fromUtf8(UvalueReportJson(c, report, sections, k.Member));
    const QStringList keys = ScanTopLevel(json).Keys;
    const qsizetype at = keys.indexOf("UvalueCombined");
    ASSERT_GE(at, 0);
    EXPECT_EQ(keys.value(at + 1), k.Written ? "CompetentMemberNumber" : "Element") << k.Case;
    if (k.Written) {
      const QJsonObject o = Parse(json);
      EXPECT_EQ(o.value("CompetentMemberNumber").toString(), "M-123");
      EXPECT_EQ(o.value("CompetentMemberName").toString(), "A. Assessor");
    }
  }
}

// The fastener lines are globals left by whichever construction was worked on last. These are
// headed "Other wall" while the construction written is called "Wall", so neither the fastener
// list nor any other part of the JSON may take them up.
TEST_F(UvalueReportJsonTest, StaleFastenerLinesOfAnotherConstructionAreNotWritten) {
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildTimberFrameWall(c);
  FastenerReportLines = QStringList{"Other wall", "Alpha 0.8", "Delta Uf 0.02"};
  FastenerResultLines = QStringList{"Stale detail 1", "Stale detail 2", "Stale detail 3"};
  TUSectionsToPrint sections;
  const QString json = Json(c, sections);
  const QJsonObject o = Parse(json);
  EXPECT_TRUE(o.value("MechanicalFasteners").toArray().isEmpty());
  EXPECT_EQ(o.value("MechanicalFasteners_Count").toInt(-1), 0);
  EXPECT_FALSE(json.contains("Stale detail"));
}

// The logo needs a template that wants a header and a file that exists. A missing file or an empty
// name leaves the key out and is not an error.
TEST_F(UvalueReportJsonTest, TheHeaderLogoGoesOnlyWhereTheTemplateWantsItAndTheFileExists) {
  QTemporaryDir dir;
  const QString logo = QDir(dir.path()).filePath("logo.png");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // Without the picture on disk the last case could not succeed, so the test stops here if saving
  // fails.
  ASSERT_TRUE(picture.save(logo));
  TConstruction c(QStringLiteral("Wall"), QString());
  BuildTimberFrameWall(c);
  const TUSectionsToPrint sections = NoSections();
  const struct {
    const char *Case;
    bool Needs;
    QString File;
    bool Written;
  } cases[] = {{"template needs no header", false, logo, false},
               {"file missing", true, logo + ".gone", false},
               {"no file name", true, QString(), false},
               {"written", true, logo, true}};
  for (const auto &k : cases) {
    // The path is set anew for each case. The fixture clears the company record afterwards, so the
    // name of the temporary file does not reach another test.
    CompanyDetailsArray()[1].LogoFileName = k.File;
    const QJsonObject o = Parse(Json(c, sections, k.Needs));
    EXPECT_EQ(o.contains("HeaderLogo"), k.Written) << k.Case;
    if (k.Written) {
      const QString text = o.value("HeaderLogo").toString();
      EXPECT_FALSE(text.endsWith("\r\n")) << "a file read whole has no closing line break";
      QFile f(logo);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      // Decoding must give back the file's bytes exactly: the logo is embedded as it stands, not
      // loaded and encoded again like a drawn diagram.
      EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()), f.readAll());
    }
  }
}

} // namespace

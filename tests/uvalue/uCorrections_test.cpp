/*
 * Tests the U-value corrections of TConstruction: air gaps, fasteners, inverted roofs, rainscreen
 * brackets and rails, loft hatches, wind posts and compressed insulation. The tests set the fields
 * that a correction reads and compare its result with the formula written out in numbers.
 * CalculateUvalue is not run here, so its intermediate values, such as OldUvalue, are put in by
 * hand before the call. The fastener correction also writes its text to the shared lists
 * FastenerReportLines and FastenerResultLines, which the fixture empties, and prompts go to a
 * recording service.
 */
#include "UvalueTestHelpers.h"
#include "uCorrections.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

using namespace uvtest;

namespace {

// The new layer goes in front of the one that ends the list, so layers stay in the order they are
// added and the first is Layer(1). The returned pointer lets a test set further fields on the
// layer.
TLayer *Add(TConstruction &c, const TLayerParams &p) {
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

} // namespace

class CorrectionsTest : public UvalueTest {
protected:
  void SetUp() override {
    // The base set-up runs first, so the values set below are the ones a test starts with.
    UvalueTest::SetUp();
    QuietMode = false;
    FastenerReportLines.clear();
    FastenerResultLines.clear();
  }
  // Must stay declared before scope, which holds its address: members are built in this order and
  // destroyed in reverse.
  TRecordingPromptService prompts;
  TScopedPromptService scope{&prompts};
};

TEST_F(CorrectionsTest, AirGaps) {
  TConstruction c("Wall", "");
  // The layer's share of R_T is squared: 0.01 × (2.0 / 4.0)² = 0.0025.
  Add(c, Fixed("Insulation", id_Normal, 2.0))->AirGapDeltaU = 0.01;
  c.OldUvalue = 0.25; // R_T 4.0
  EXPECT_NEAR(c.getTotalDeltaUg(nullptr, 0), 0.0025, 1e-12);
  // A variable-layer entry counts as well.
  TLayer entry(Fixed("Entry", id_Normal, 4.0));
  // The entry has R 4.0, all of R_T, so its 0.04 counts in full on top of the wall's 0.0025.
  entry.AirGapDeltaU = 0.04;
  EXPECT_NEAR(c.getTotalDeltaUg(&entry, 0), 0.0025 + 0.04, 1e-12);
  // A ground floor compares bridged resistances with its deck resistance.
  c.CalculatedFloorDeckResistance = 8.0;
  // The ratio is now 4.0 / 8.0, which gives 0.0025 again. Against the R_T of 4.0 it would be 1 and
  // the result 0.01, so this value shows that the deck resistance is used.
  c.Layer(1)->SetBridgedThermalResistance(4.0);
  EXPECT_NEAR(c.getTotalDeltaUg(nullptr, 0), 0.0025, 1e-12);
  EXPECT_TRUE(prompts.Entries().isEmpty());
}

TEST_F(CorrectionsTest, AirGapsOfSciP312UseTheFirstValue) {
  TConstruction c("Wall", "");
  c.isSCI_P312 = true;
  Add(c, Fixed("A", id_Normal, 1.0))->AirGapDeltaU = 0.01;
  Add(c, Fixed("B", id_Normal, 1.0))->AirGapDeltaU = 0.04;
  c.OldUvalue = 0.25;
  // The resistances of both layers are taken together: (2.0 / 4.0)² = 0.25, times the first
  // layer's 0.01. Correcting the layers one by one would give 0.0625 × (0.01 + 0.04) = 0.003125
  // instead.
  EXPECT_NEAR(c.getTotalDeltaUg(nullptr, 0), 0.01 * 0.25, 1e-12);
  ASSERT_EQ(prompts.Entries().size(), 1);
  EXPECT_EQ(prompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_EQ(prompts.Entries()[0].text,
            "All air gap delta U values must be the same for layers where the value is greater "
            "than zero. The value 0.010 will be used in this calculation.");
}

TEST_F(CorrectionsTest, FastenersThroughTheInsulation) {
  TConstruction c("Wall", "");
  TLayer *ins = Add(c, Params("Insulation", id_Normal, 100, 0.025));
  ins->Resistance = 4.0;
  ins->SteelFrameAndRailLayerType = id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
  c.Alpha = 0.8;
  c.FastenerTC = 17;
  c.Fastenerpm = 4;
  // Given in mm²; the formula needs m², hence 0.0000126 in the expected values.
  c.mmsquFastenersxArea = 12.6;
  c.ThermalResistanceOffInsulationLayer = 4.0;
  c.ThicknessOffInsulationLayer = 100;
  c.OldUvalue = 0.2; // R_T 5.0
  const double dUf = c.zgetDeltaUf(0.2, 0);
  // The factor 0.64 is (4.0 / 5.0)², the squared share of the insulation in R_T, and 0.1 is the
  // insulation thickness in metres.
  EXPECT_NEAR(dUf, 0.8 * 17 * 4 * 0.0000126 * 0.64 / 0.1, 1e-12);
  EXPECT_EQ(Format("%0.5f", dUf), "0.00439");
  const QStringList report = {
      "Mechanical fasteners :-",
      "   Alpha : 0.80 per m  lambda f : 17.0000W/mK   nf : 4.000 per m²  Af : 12.600mm²  "
      "Recess : 0.0mm",
      "   Delta Uf for Insulation : 0.0044",
      "   nf = fasteners per m²   Af = fasteners cross-sectional area",
  };
  EXPECT_EQ(FastenerReportLines, report);
  QStringList results = report;
  // The result list differs from the report only by the line naming the standard, directly after
  // the heading.
  results.insert(1, "Calculations to BS EN ISO 6946:2017");
  EXPECT_EQ(FastenerResultLines, results);

  // A recess shortens the fastener's path through the layer.
  c.FastenersRecess = 20;
  // 100 mm less the 20 mm recess leaves 0.08 m, and the resistance shrinks in proportion: 0.08 /
  // 0.025 = 3.2. Alpha is scaled by 0.08 / 0.1 as well, so the correction falls from 0.0044 to
  // about 0.0022.
  const double d1 = 0.08, R1 = d1 / (0.1 / 4.0);
  EXPECT_NEAR(c.zgetDeltaUf(0.2, 0),
              0.8 * (d1 / 0.1) * 17 * 4 * 0.0000126 * (R1 / 5.0) * (R1 / 5.0) / 0.1, 1e-12);

  // Without the 2007 method only the heading is written.
  QelSettings().FastenersTo2007_6946 = false;
  // Neither the resistance ratio, the thickness nor the recess, still 20 here, enters this result.
  EXPECT_NEAR(c.zgetDeltaUf(0.2, 0), 0.8 * 17 * 4 * 0.0000126, 1e-12);
  // The lists were not cleared between the calls, so this also shows that a call replaces the
  // lines of the one before.
  EXPECT_EQ(FastenerReportLines, QStringList{"Mechanical fasteners :-"});
  EXPECT_EQ(FastenerResultLines, QStringList{"Mechanical fasteners :-"});
}

TEST_F(CorrectionsTest, PointTransmittance) {
  for (bool steelFrame : {false, true}) {
    TConstruction c("Wall", "");
    TLayer *ins = Add(c, Params("Insulation", id_Normal, 100, 0.025));
    ins->SteelFrameAndRailLayerType =
        id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
    c.UsePointThermalTransmittance = true;
    c.FastenerTC = 0.002;
    c.Fastenerpm = 5;
    c.ThermalResistanceOffInsulationLayer = 4.0;
    c.ThicknessOffInsulationLayer = 100;
    c.OldUvalue = 0.2;
    if (steelFrame)
      c.ConstructionSteelFrameType = id_WarmSteelFrame;
    // Simply 0.002 × 5. The squared resistance ratio is not applied, which would make it 0.0064
    // with R_T 5.0, and neither the frame type nor the U-value passed in changes the result.
    EXPECT_NEAR(c.zgetDeltaUf(0.3, 0), 0.01, 1e-12) << steelFrame;
    EXPECT_TRUE(FastenerReportLines.contains(
        "   Point thermal transmittance : 0.0020W/K   nf : 5.000 per m²  "));
  }
}

TEST_F(CorrectionsTest, LayerFastenersAndSteelFrame) {
  TConstruction c("Wall", "");
  // This layer has no fastener layer type; the fields set on the layer itself bring in the
  // correction, 0.004 × 2 = 0.008.
  TLayer *board = Add(c, Params("Board", id_Normal, 50, 0.025)); // R 2.0
  board->TLayer_MechanicalFastenerCorrectionDescription = "Screws";
  board->TLayer_UsePointThermalTransmittancez = true;
  board->TLayer_FastenerTC = 0.004;
  board->TLayer_Fastenerpm = 2;
  c.OldUvalue = 0.25;
  EXPECT_NEAR(c.zgetDeltaUf(0.25, 0), 0.008, 1e-12);
  EXPECT_EQ(FastenerReportLines,
            (QStringList{"Mechanical fasteners :-", "   Screws",
                         "   Point thermal transmittance : 0.0040W/K   nf : 2.000 per m²  ",
                         "   Delta Uf for Board : 0.0080",
                         "   nf = fasteners per m²   Af = fasteners cross-sectional area"}));

  // A cold frame uses alpha 1.6 and R_T from the U-value before corrections.
  TConstruction s("Steel", "");
  Add(s, Params("Ins", id_Normal, 100, 0.025))->SteelFrameAndRailLayerType =
      id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
  s.ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
  s.FastenerTC = 50;
  s.Fastenerpm = 2;
  s.mmsquFastenersxArea = 10;
  s.ThermalResistanceOffInsulationLayer = 2.0;
  s.ThicknessOffInsulationLayer = 100;
  // OldUvalue is not set on this construction, so R_T 4.0 comes from the 0.25 passed in: (2.0 /
  // 4.0)² = 0.25, and the result is 0.004.
  EXPECT_NEAR(s.zgetDeltaUf(0.25, 0), 1.6 * 50 * 2 * 0.00001 * 0.25 / 0.1, 1e-12);
  // Unlike the line for the wall without a frame, this one ends after Af and has no recess.
  EXPECT_EQ(FastenerReportLines.at(1),
            "   Alpha : 1.60 per m  lambda f : 50.0000W/mK   nf : 2.000 per m²  Af : 10.000mm²");
  EXPECT_EQ(FastenerReportLines.at(2), "   Delta Uf for Ins : 0.0040");
}

TEST_F(CorrectionsTest, InvertedRoof) {
  TConstruction c("Roof", "");
  c.ConstructionElement = id_UFlatRoof;
  c.isInvertedRoof = true;
  Add(c, Fixed("Deck", id_Normal, 1.0));
  Add(c, Fixed("XPS", id_Normal, 2.5))->IsXPSLayer = true;
  // R_T is 4.0, of which the XPS layer holds 2.5. With the f.x of 0.04 and p of 3 shown in the
  // text below, 0.04 × 3 × (2.5 / 4.0)² = 0.0469.
  c.UnmodifiedCombinedMethodUvalue = 0.25;
  const double dUr = c.zgetDeltaUr(0);
  EXPECT_EQ(Format("%0.4f", dUr), "0.0469");
  EXPECT_EQ(c.getInvertedRoofDetails(dUr),
            "Rainwater cooling\r\nf.x : 0.040(W.day)/(m².K.mm)\r\np : 3.000mm/day\r\n"
            "Insulation Layer(s) : XPS\r\nDelta Ur: 0.0469 W/m².K");
  // Both conditions are needed: the flag on a flat roof. Each is taken away in turn while the XPS
  // layer stays.
  c.isInvertedRoof = false;
  EXPECT_DOUBLE_EQ(c.zgetDeltaUr(0), 0);
  c.isInvertedRoof = true;
  c.ConstructionElement = id_UWall;
  EXPECT_DOUBLE_EQ(c.zgetDeltaUr(0), 0);
}

TEST_F(CorrectionsTest, RainscreenCladding) {
  TConstruction c("Wall", "");
  c.isRainscreenCladding = true;
  c.RainAndBrackectSystem1 = id_BracketType;
  c.RainAndBrackectDescription1 = "Brackets";
  c.RainAndBrackectSystem2 = id_RailType;
  c.RainAndBrackectDescription2 = "Rails";
  c.RainscreenCladding_XorL_2 = 2.0;
  c.RainscreenCladding_NorA_2 = 5.0;
  c.RainscreenCladding_Psi_2 = 0.01;
  // A bracket system multiplies X by n: 0.02 × 2.77 = 0.0554. Neither is set above, so these are
  // the values a new construction holds.
  EXPECT_NEAR(c.getDeltaUrc(1), 0.02 * 2.77, 1e-12);
  // A rail system spreads its length over the area: L × Psi / A = 2.0 × 0.01 / 5.0 = 0.004.
  EXPECT_NEAR(c.getDeltaUrc(2), 0.004, 1e-12);
  EXPECT_EQ(c.getRainScreenCladdingDetails(1),
            "Rainscreen cladding bracket system 1: Brackets X : 0.020 W/K  n : 2.770 per m²");
  EXPECT_EQ(c.getRainScreenCladdingDetails(2), "Rainscreen cladding rail system 2: Rails L : "
                                               "2.000 m  A : 5.000 m² Psi :  0.010 W/mK");
  // The type decides alone: L, A and Psi are still set, yet both the correction and its text
  // vanish.
  c.RainAndBrackectSystem2 = id_UndefineRailAndBracketType;
  EXPECT_DOUBLE_EQ(c.getDeltaUrc(2), 0);
  EXPECT_EQ(c.getRainScreenCladdingDetails(2), "");
  // System 1 is still a bracket, but on a flat roof it gives no correction.
  c.ConstructionElement = id_UFlatRoof;
  EXPECT_DOUBLE_EQ(c.getDeltaUrc(1), 0);
}

TEST_F(CorrectionsTest, LoftHatchAndWindPosts) {
  // The last row has an uninsulated hatch in a wall and expects 0, so the element must be a
  // pitched roof for the hatch to count.
  const struct {
    UElementTypes element;
    LoftHatchInsulationTypes hatch;
    double dU;
  } hatches[] = {
      {id_UPitchedRoofz, id_UninsulatedLoftHatch, 0.015},
      {id_BRE443PitchedRoofInsulationAtCeilingz, id_25mmLoftHatchInsulation, 0.006},
      {id_UPitchedRoofz, id_50mmLoftHatchInsulation, 0.003},
      {id_UPitchedRoofz, id_NoLoftHatch, 0},
      {id_UWall, id_UninsulatedLoftHatch, 0},
  };
  for (const auto &k : hatches) {
    TConstruction c("Roof", "");
    c.ConstructionElement = k.element;
    c.LoftHatchInsulation = k.hatch;
    EXPECT_DOUBLE_EQ(c.zgetDeltaULoftHatch(), k.dU) << k.element << " " << k.hatch;
  }
  TConstruction w("Wall", "");
  w.WindpostLengthMeter = 10;
  w.WindpostArea = 20;
  // Length and area have no effect until HasWindpost is set.
  EXPECT_DOUBLE_EQ(w.getDeltaUWindPost(), 0);
  w.HasWindpost = true;
  EXPECT_NEAR(w.getDeltaUWindPost(), 0.09, 1e-12);
  // A zero area gives 0 although the flag and the length are still set.
  w.WindpostArea = 0;
  EXPECT_DOUBLE_EQ(w.getDeltaUWindPost(), 0);
}

TEST_F(CorrectionsTest, CompressedInsulationOverProfiledSheet) {
  TConstruction c("Roof", "");
  c.isSCI_P312 = true;
  Add(c, Params("Rail insulation", id_Normal, 100, 0.04))->SteelFrameAndRailLayerType =
      id_BridgedByRail;
  EXPECT_DOUBLE_EQ(c.getDeltaUp(), 0); // not compressed
  // Compression takes 20 mm off the 100 mm layer. The correction is the rise in conductance,
  // weighted with 0.15: 0.075 - 0.06 = 0.015.
  c.isInsulationCompressed = true;
  // wp/D = 0.15; tp = 0.08 m
  EXPECT_NEAR(c.getDeltaUp(), 0.15 * 0.04 / 0.08 - 0.15 * 0.04 / 0.1, 1e-12);
  // The second layer's 50 mm joins both depths, 0.13 m compressed and 0.15 m full, so the
  // correction drops to about 0.0062.
  Add(c, Params("Second", id_Normal, 50, 0.04))->IsSecondCompressedLayer = true;
  EXPECT_NEAR(c.getDeltaUp(), 0.15 * 0.04 / 0.13 - 0.15 * 0.04 / 0.15, 1e-12);
  // Both flags are set, but there is no rail layer to compress.
  TConstruction none("Roof", "");
  none.isSCI_P312 = none.isInsulationCompressed = true;
  EXPECT_DOUBLE_EQ(none.getDeltaUp(), 0);
}

TEST(AirGapCorrectionLevelTest, Levels) {
  const struct {
    double dU;
    int level;
  } cases[] = {{0, 0}, {0.0049, 0}, {0.005, 1}, {0.0249, 1}, {0.025, 2}, {0.1, 2}};
  for (const auto &k : cases)
    EXPECT_EQ(AirGapCorrectionLevel(k.dU), k.level) << k.dU;
}

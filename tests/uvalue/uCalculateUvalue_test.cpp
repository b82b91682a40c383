/*
 * These tests check CalculateUvalue against results worked out by hand from layer resistances and
 * bridge fractions. Each test builds a TConstruction from outside to inside, sets surface
 * resistances or other options where it needs them, runs the calculation and reads the results
 * left on the construction, its layers and its heat path list. Layers have to be in place before
 * the run, because the limits and paths are derived from them. The fixture swaps in a recording
 * prompt service, so tests can also check which messages were raised.
 */
#include "UvalueTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uUValueDetails.h"

#include <cmath>

using namespace uvtest;

namespace {

const QString TooManyBridgedLayers =
    QStringLiteral("Cannot calculate more than 10 bridged layers per element in this version.");

// Appends one layer before the inside surface and returns the construction's copy of it.
TLayer *Add(TConstruction &c, const TLayerParams &p) {
  // The index is that of the last layer, the inside surface, which is pushed back by one. The
  // first layer added therefore becomes Layer(1), with the outside surface at Layer(0). Callers
  // use the returned pointer to set further fields on the stored layer.
  return c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// A bridged layer with a user-defined bridge proportion and a fixed bridge resistance.
TLayer *AddBridged(TConstruction &c, const QString &name, double R, double Rb, double fb) {
  TLayer *l = Add(c, Fixed(name, id_Normal, R));
  l->BridgeName = name + QStringLiteral(" stud");
  l->BridgeType = 1;
  // The proportion is the bridge's share of the area, so 0.15 leaves 0.85 to the main material.
  l->TLayer_UseUserDefinedThermalBridgeProportion = true;
  l->TLayer_UserDefinedThermalBridgeProportion = fb;
  l->SetBridgeThResT(Rb);
  return l;
}

} // namespace

class CalculateUvalueTest : public UvalueTest {
protected:
  void SetUp() override {
    UvalueTest::SetUp();
    // QuietMode is a global that suppresses messages, so it is cleared here for the tests that
    // expect a prompt to be recorded.
    QuietMode = false;
  }
  TRecordingPromptService prompts;
  // Declared after prompts because it holds that object's address: members are destroyed in
  // reverse order, so the scope ends while the recorder still exists.
  TScopedPromptService scope{&prompts};
};

// With no bridges the heat flow has no parallel paths, so both limits equal the plain sum with the
// default surfaces: 0.04 + 0.12 + 0.18 + 0.5 + 0.05 + 0.13 = 1.02, giving U = 0.980.
TEST_F(CalculateUvalueTest, UnbridgedCavityWall) {
  TConstruction c("Wall", "");
  Add(c, Fixed("Brick", id_Normal, 0.12));
  Add(c, Fixed("Cavity", id_UnVentedClearCavityz, 0.18));
  Add(c, Fixed("Block", id_Normal, 0.5));
  Add(c, Fixed("Plaster", id_Normal, 0.05));
  CalculateUvalue(c, false);
  EXPECT_TRUE(c.UvalueCalculated());
  EXPECT_NEAR(c.LowerLimit, 1.02, 1e-12);
  EXPECT_NEAR(c.UpperLimit, 1.02, 1e-12);
  EXPECT_EQ(Format("%0.3f", c.CombinedMethodUvalue), "0.980");
  EXPECT_NEAR(c.CombinedMethodUvalue, 1 / 1.02, 1e-12);
  EXPECT_NEAR(c.OldUvalue, c.CombinedMethodUvalue, 1e-12);
  EXPECT_NEAR(c.UnmodifiedCombinedMethodUvalue, c.CombinedMethodUvalue, 1e-12);
  EXPECT_EQ(c.GetConstructionHeatFlowPaths(), 0);
  // 0.5 weights the upper and lower limits equally, which is the ordinary mean of the two.
  EXPECT_DOUBLE_EQ(c.LightSteelFrame_p, 0.5);
  EXPECT_DOUBLE_EQ(c.CombinedMethodUvalueOutward, 0);
  EXPECT_TRUE(prompts.Entries().isEmpty());
}

TEST_F(CalculateUvalueTest, StudWallByItsFormula) {
  TConstruction c("Wall", "");
  c.SetSurfRes(0.13, 0.04, -1, -1);
  Add(c, Fixed("Board", id_Normal, 0.33)); // unbridged layers 0.5 in all
  AddBridged(c, "Insulation", 2.5, 0.6, 0.15);
  CalculateUvalue(c, false);
  // The upper limit adds the unbridged 0.5 to each path before combining: 0.5 + 2.5 = 3.0 and 0.5
  // + 0.6 = 1.1, which gives about 2.383. The lower limit combines the bridged layer first and
  // then adds 0.5, about 2.195. U is 1 over their mean, about 0.437.
  const double upper = 1 / (0.85 / 3.0 + 0.15 / 1.1);
  const double lower = 0.5 + 1 / (0.85 / 2.5 + 0.15 / 0.6);
  EXPECT_NEAR(c.UpperLimit, upper, 1e-12);
  EXPECT_NEAR(c.LowerLimit, lower, 1e-12);
  EXPECT_NEAR(c.CombinedMethodUvalue, 2 / (upper + lower), 1e-12);
  ASSERT_EQ(c.HeatPathList.Count(), 2);
  EXPECT_EQ(c.HeatPathList[0]->PathDescription, "Insulation");
  EXPECT_NEAR(c.HeatPathList[0]->Fraction, 0.85, 1e-12);
  // A path's resistance covers the bridged layers alone: 2.5 here, not the 3.0 that includes board
  // and surfaces.
  EXPECT_NEAR(c.HeatPathList[0]->Resistance, 2.5, 1e-12);
  EXPECT_EQ(c.HeatPathList[1]->PathDescription, "Insulation stud");
  EXPECT_NEAR(c.HeatPathList[1]->Fraction, 0.15, 1e-12);
  EXPECT_EQ(c.HeatPathList[1]->NumberOfPaths, 2);
  // Layer(2) is the insulation, after the outside surface and the board.
  EXPECT_NEAR(c.Layer(2)->getBridgedThermalResistance(), 1 / (0.85 / 2.5 + 0.15 / 0.6), 1e-12);
}

TEST_F(CalculateUvalueTest, PathsOfTwoBridgedLayers) {
  // Same bridging carries the studs on; other bridging splits every path.
  const struct {
    double fb2;
    int paths;
    const char *first;
    double firstFraction;
    const char *last;
  } cases[] = {
      {0.15, 2, "A / B", 0.85, "A stud / B stud"},
      {0.10, 4, "A / B", 0.85 * 0.90, "A stud / B stud"},
  };
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    AddBridged(c, "A", 2.0, 0.5, 0.15);
    AddBridged(c, "B", 1.0, 0.25, k.fb2);
    CalculateUvalue(c, false);
    ASSERT_EQ(c.HeatPathList.Count(), k.paths) << k.fb2;
    EXPECT_EQ(c.HeatPathList[0]->PathDescription, k.first);
    EXPECT_NEAR(c.HeatPathList[0]->Fraction, k.firstFraction, 1e-12);
    EXPECT_NEAR(c.HeatPathList[0]->Resistance, 3.0, 1e-12);
    const THeatPathObject *last = c.HeatPathList[k.paths - 1];
    EXPECT_EQ(last->PathDescription, k.last);
    // With equal proportions the divisor cancels fb2 and the stud path keeps 0.15. With 0.10 the
    // two proportions multiply: 0.15 x 0.10 = 0.015.
    EXPECT_NEAR(last->Fraction, 0.15 * k.fb2 / (k.paths == 2 ? k.fb2 : 1), 1e-12);
    EXPECT_NEAR(last->Resistance, 0.75, 1e-12);
    double total = 0;
    for (int i = 0; i < c.HeatPathList.Count(); ++i)
      total += c.HeatPathList[i]->Fraction;
    // The paths must cover the whole area once. For four paths: 0.765 + 0.085 + 0.135 + 0.015 = 1.
    EXPECT_NEAR(total, 1, 1e-12);
  }
}

TEST_F(CalculateUvalueTest, SlightlyVentilatedCavityBetweenUnventedAndVented) {
  // Unvented: 0.04 + 0.12 + 0.18 + 0.5 + 0.05 + 0.13 = 1.02. Vented: the brick and the cavity
  // count nothing: 0.72.
  const double Ru = 1.02, Rv = 0.72;
  const struct {
    int A;
    double U;
  } cases[] = {
      {1500, 1 / Rv},
      {500, 1 / Ru},
      {1000, 1 / (0.5 * Ru + 0.5 * Rv)},
  };
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    Add(c, Fixed("Brick", id_Normal, 0.12));
    TLayer *cavity = Add(c, Fixed("Cavity", id_SlightlyVentedCavity6946_2007, 0.18));
    cavity->VentedCavityOpening = k.A;
    Add(c, Fixed("Block", id_Normal, 0.5));
    Add(c, Fixed("Plaster", id_Normal, 0.05));
    CalculateUvalue(c, false);
    EXPECT_NEAR(c.CombinedMethodUvalue, k.U, 1e-12) << k.A;
    // The layers are left describing the unvented state.
    EXPECT_EQ(cavity->LayerType, id_SlightlyVentedCavity6946_2007);
    EXPECT_DOUBLE_EQ(cavity->Resistance, 0.18);
    EXPECT_DOUBLE_EQ(c.Layer(0)->Resistance, 0.04);
    // OldUvalue stays at the unvented value for every opening, even at 1500 where the combined
    // U-value is the vented one.
    EXPECT_NEAR(c.OldUvalue, 1 / Ru, 1e-12);
    EXPECT_FALSE(c.Layer(1)->OutsideVentedCavity6946_2007);
    // The brick lies outside the cavity, so it keeps both states for display: 0.12 unvented and 0
    // vented. The outside surface keeps 0.04 when vented, and the block inside the cavity has
    // nothing saved.
    EXPECT_DOUBLE_EQ(c.Layer(1)->SavedResWhenUnVented, 0.12);
    EXPECT_DOUBLE_EQ(c.Layer(1)->SavedResWhenFullyVented, 0);
    EXPECT_DOUBLE_EQ(c.Layer(0)->SavedResWhenFullyVented, 0.04);
    EXPECT_TRUE(c.Layer(1)->DisplaySilghtlyVentedValues);
    EXPECT_FALSE(c.Layer(2)->DisplaySilghtlyVentedValues);
    EXPECT_DOUBLE_EQ(c.Layer(3)->SavedResWhenUnVented, 0);
  }
}

TEST_F(CalculateUvalueTest, ThreePercentRule) {
  // No surface resistances and one layer of R 2: U = 0.5 and ΔUg = ΔU'', so 0.015 is 3 %.
  const struct {
    double airGap;
    // 0.0145 / 0.5 is 2.9 %, so the correction is dropped and U stays 0.5. At exactly 3 % it is
    // added in full, so the threshold itself counts as significant.
    double U;
  } cases[] = {{0.0145, 0.5}, {0.015, 0.515}};
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    c.SetSurfRes(0, 0, -1, -1);
    Add(c, Fixed("Insulation", id_Normal, 2.0))->AirGapDeltaU = k.airGap;
    CalculateUvalue(c, false);
    EXPECT_NEAR(c.UnmodifiedCombinedMethodUvalue, 0.5, 1e-12);
    EXPECT_NEAR(c.CombinedMethodUvalue, k.U, 1e-12) << k.airGap;
  }
}

TEST_F(CalculateUvalueTest, AlwaysAddedCorrectionsIgnoreTheThreePercentRule) {
  TConstruction c("Wall", "");
  c.SetSurfRes(0, 0, -1, -1);
  Add(c, Fixed("Block", id_Normal, 2.0));
  c.HasWindpost = true;
  c.WindpostLengthMeter = 1;
  c.WindpostPsiz = 0.01;
  c.WindpostArea = 10; // 0.001, far below 3 %
  // The windpost adds psi x length / area = 0.01 x 1 / 10 = 0.001, which is 0.2 % of 0.5 and would
  // be dropped if it were subject to the threshold.
  CalculateUvalue(c, false);
  EXPECT_NEAR(c.UnmodifiedCombinedMethodUvalue, 0.5, 1e-12);
  EXPECT_NEAR(c.CombinedMethodUvalue, 0.501, 1e-12);
}

TEST_F(CalculateUvalueTest, VariableLayerEntries) {
  TConstruction c("Wall", "");
  c.SetSurfRes(0.1, 0.1, -1, -1);
  Add(c, Fixed("Block", id_Normal, 0.8));
  Add(c, Fixed("Insulation", id_VariableLayer, 1.0));
  // Adding a layer of type id_VariableLayer is what sets VarLayer, so this must hold before
  // entries are put in its collection.
  ASSERT_NE(c.VarLayer, nullptr);
  const double entries[] = {1.0, 2.0, 3.0};
  // Each entry goes in at the current count, so the collection keeps this order and Object(i)
  // matches entries[i] below.
  for (double R : entries)
    c.AddLayer(c.VarLayerCollection.Count(), true,
               new TLayer(Fixed(Format("Ins %0.1f", R), id_Normal, R)), true);
  CalculateUvalue(c, false);
  for (int i = 0; i < 3; ++i) {
    const TLayer *e = c.VarLayerCollection.Object(i);
    // Each entry replaces the variable layer's own resistance while the rest stays 0.1 + 0.8 + 0.1
    // = 1.0, giving 0.5, 0.333 and 0.25.
    EXPECT_NEAR(e->VarLayerCombinedMethodUvalue, 1 / (1.0 + entries[i]), 1e-12) << i;
    EXPECT_NEAR(e->VarLayerUvalue, 1 / (1.0 + entries[i]), 1e-12) << i;
  }
  // The construction itself with the variable layer's own values.
  EXPECT_NEAR(c.CombinedMethodUvalue, 0.5, 1e-12);
  EXPECT_NEAR(c.OldUvalue, 0.5, 1e-12);
  EXPECT_EQ(c.getCombinedUvalueStr(false, true, false, 0, false, nullptr, false),
            "For U-values see variable layer list.");
}

TEST_F(CalculateUvalueTest, InwardOutwardRegionsTakeTheMean) {
  QelSettings().DefaultUvalueRegionID = id_NewZealand_UvalueRegion;
  TConstruction c("Wall", "");
  c.SetSurfRes(0.10, 0.03, 0.16, 0.04);
  Add(c, Fixed("Block", id_Normal, 2.0));
  CalculateUvalue(c, false);
  EXPECT_NEAR(c.CombinedMethodUvalueOutward, 1 / 2.13, 1e-12);
  EXPECT_NEAR(c.CombinedMethodUvalueInward, 1 / 2.20, 1e-12);
  // The two U-values are averaged, not the resistances: 0.46948 and 0.45455 give 0.46201, while 1
  // over the mean resistance of 2.165 would give 0.46189. The tight tolerance tells them apart.
  EXPECT_NEAR(c.CombinedMethodUvalue, (1 / 2.13 + 1 / 2.20) / 2, 1e-12);
}

TEST_F(CalculateUvalueTest, SteelFramePFactorsAreClamped) {
  const struct {
    bool sci;
    double p;
  } cases[] = {{false, 0}, {true, 1}};
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    // A weak bridge keeps R''/R' close to 1, a strong one far from it.
    AddBridged(c, "Insulation", 2.5, k.sci ? 2.0 : 0.01, 0.1);
    if (k.sci) {
      c.isSCI_P312 = true;
      c.P312_mm_RailWidth_w = 0;
      // The limits come to about 2.610 and 2.609, so 0.8 x 0.9997 + 0.44 is about 1.24 and is cut
      // to 1.
      c.P312_mm_RailSpacing_s = 1e9; // p = 0.8 R''/R' + 0.44 > 1
    } else {
      c.ConstructionSteelFrameType = id_ColdOrHybridSteelFrame;
      c.mmConstructionSteelStudSpacing = 100; // - 0.2 x 6 drives p below 0
    }
    CalculateUvalue(c, false);
    EXPECT_DOUBLE_EQ(c.LightSteelFrame_p, k.p) << k.sci;
    // p weights the upper limit and 1 - p the lower, so a clamped p of 1 leaves the upper limit
    // alone and 0 leaves the lower.
    EXPECT_NEAR(c.CombinedMethodUvalue, 1 / (k.sci ? c.UpperLimit : c.LowerLimit), 1e-12);
    // The limits must differ, or the check above could not show which one was used.
    EXPECT_GT(c.UpperLimit, c.LowerLimit);
  }
}

TEST_F(CalculateUvalueTest, GroundFloorFromItsLayers) {
  TConstruction c("Floor", "");
  c.ConstructionElement = id_USolidGroundFloorz;
  c.SetSurfRes(0.17, 0.04, -1, -1); // Rsi is the last layer, Rse the first
  Add(c, Fixed("Slab insulation", id_Normal, 2.0));
  c.FloorPOverA = 0.5;
  c.EarthConductivity = 1.5;
  c.WallThickness = 0.3;
  CalculateUvalue(c, false);
  EXPECT_NEAR(c.CalculatedFloorDeckResistance, 2.21, 1e-12);
  // Traced by the ISO 13370 slab formula: B = 2 / 0.5 = 4 and dt = 0.3 + 1.5 x 2.21 = 3.615. As dt
  // is below B, U = 2 x 1.5 / (4π + 3.615) x ln(4π / 3.615 + 1), about 0.2779.
  EXPECT_NEAR(c.CombinedMethodUvalue, 0.2779, 5e-5);
  EXPECT_DOUBLE_EQ(c.OldUvalue, 0);
}

TEST_F(CalculateUvalueTest, TooManyBridgedLayersIsNotCalculated) {
  const struct {
    int layers;
    bool calculated;
    int paths;
  } cases[] = {{10, true, 1024}, {11, false, 1024}};
  for (const auto &k : cases) {
    prompts.Clear();
    TConstruction c("Wall", "");
    // The proportions alternate because neighbouring layers with equal bridging would share paths
    // instead of doubling them.
    for (int i = 0; i < k.layers; ++i)
      AddBridged(c, Format("L%d", i), 0.5, 0.1, i % 2 ? 0.1 : 0.2);
    CalculateUvalue(c, false);
    EXPECT_EQ(c.UvalueCalculated(), k.calculated) << k.layers;
    EXPECT_EQ(c.GetConstructionHeatFlowPaths(), k.paths);
    TUValueDetails details;
    const QString line = c.getCombinedUvalueStr(false, true, false, 0, false, &details, false);
    if (k.calculated) {
      EXPECT_TRUE(prompts.Entries().isEmpty());
      EXPECT_GT(c.CombinedMethodUvalue, 0);
      EXPECT_FALSE(details.UValue().isEmpty());
    } else {
      EXPECT_EQ(c.UvalueCalcState, ucsTooManyBridgedLayers);
      ASSERT_FALSE(prompts.Entries().isEmpty());
      for (const auto &e : prompts.Entries()) {
        EXPECT_EQ(e.text, TooManyBridgedLayers);
        EXPECT_EQ(e.kind, TPromptKind::Information);
      }
      EXPECT_DOUBLE_EQ(c.CombinedMethodUvalue, 0);
      EXPECT_EQ(line, "U-value, Combined Method  : not calculated");
      EXPECT_EQ(details.CombinedUvalueStr(), line);
      EXPECT_TRUE(details.UValue().isEmpty());
    }
  }
}

// All layers have the same proportion and so would share two paths, yet eleven are still refused:
// the limit counts bridged layers, not paths. Clearing Layer(1), the first bridged one, brings the
// count down to ten.
TEST_F(CalculateUvalueTest, NotCalculatedIsClearedByTheNextCalculation) {
  TConstruction c("Wall", "");
  for (int i = 0; i < 11; ++i)
    AddBridged(c, Format("L%d", i), 0.5, 0.1, 0.15);
  CalculateUvalue(c, false);
  EXPECT_FALSE(c.UvalueCalculated());
  ASSERT_EQ(c.ClearLayer(1, false, true, false), 0);
  CalculateUvalue(c, false);
  EXPECT_TRUE(c.UvalueCalculated());
  EXPECT_GT(c.CombinedMethodUvalue, 0);
}

TEST_F(CalculateUvalueTest, TaperedRoof) {
  // Surfaces 0 and the tapered layer alone: R0 = R1 = 2 for a rectangle of 100 mm at 0.05.
  auto roof = [](TConstruction &c) {
    c.ConstructionElement = id_UFlatRoof;
    c.SetSurfRes(0, 0, -1, -1);
    Add(c, Params("Taper", id_TapperedLayer, 100, 0.05));
  };
  {
    TConstruction c("Roof", "");
    roof(c);
    CalculateUvalue(c, false);
    // A tapered layer without any tapered area has nothing to average over, so the run ends with
    // its own state and a U-value of 0.
    EXPECT_EQ(c.UvalueCalcState, ucsNoTaperedAreas);
    EXPECT_DOUBLE_EQ(c.CombinedMethodUvalue, 0);
    TUValueDetails details;
    EXPECT_EQ(c.getCombinedUvalueStr(true, true, false, 0, false, &details, false),
              "U-value, Combined Method  : not calculated");
    EXPECT_TRUE(details.UValue().isEmpty());
  }
  {
    TConstruction c("Roof", "");
    roof(c);
    auto area = std::make_unique<TTaperedArea>();
    area->TaperType = id_RectArea;
    area->TaperDescription = "A";
    area->mmTaperThickness = 100;
    area->mmTaperMinThickness = 100;
    area->TaperLambda = 0.05;
    area->TaperArea = 10;
    // The collection takes ownership, so area must be filled in before this call and is null after
    // it.
    c.TaperedAreas.Add("A", std::move(area));
    CalculateUvalue(c, false);
    EXPECT_TRUE(c.UvalueCalculated());
    // For a rectangle U = ln(1 + R1 / R0) / R1, here ln 2 / 2, about 0.347.
    EXPECT_NEAR(c.CombinedMethodUvalue, std::log(2.0) / 2, 1e-12);
  }
}

TEST_F(CalculateUvalueTest, LinkedLayersShareBands) {
  TConstruction c("Wall", "");
  AddBridged(c, "A", 2.0, 0.5, 0.2)->Linked = true;  // material fraction 0.8
  AddBridged(c, "B", 1.0, 0.25, 0.1)->Linked = true; // 0.9
  CalculateUvalue(c, false);
  // The material fractions act as cut points on one shared scale: up to 0.8 both materials, from
  // 0.8 to 0.9 A's stud beside B's material, from 0.9 to 1 both studs. Independent layers would
  // give four paths, the first with 0.8 x 0.9 = 0.72.
  const struct {
    const char *description;
    double fraction, resistance;
  } expected[] = {
      {" A /  B", 0.8, 3.0},
      {" A stud /  B", 0.1, 1.5},
      {" A stud /  B stud", 0.1, 0.75},
  };
  ASSERT_EQ(c.HeatPathList.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const THeatPathObject *p = c.HeatPathList[i];
    EXPECT_EQ(p->PathDescription, expected[i].description) << i;
    EXPECT_NEAR(p->Fraction, expected[i].fraction, 1e-9) << i;
    EXPECT_NEAR(p->Resistance, expected[i].resistance, 1e-12) << i;
    EXPECT_EQ(p->NumberOfPaths, 3);
  }
}

TEST_F(CalculateUvalueTest, WarningsOnlyFromTheFirstRun) {
  // The extra runs of a slightly ventilated cavity must not repeat the refusal.
  for (bool show : {false, true}) {
    prompts.Clear();
    TConstruction c("Wall", "");
    Add(c, Fixed("Brick", id_Normal, 0.12))->SetVpResT(5);
    // An opening of 1000 lies between the unvented and vented ends, so both states have to be
    // calculated. A warning raised in each run would show up as more than one entry.
    Add(c, Fixed("Cavity", id_SlightlyVentedCavity6946_2007, 0.18))->VentedCavityOpening = 1000;
    Add(c, Fixed("Foil", id_Membrane, 0));
    Add(c, Fixed("Block", id_Normal, 0.5))->SetVpResT(5);
    CalculateUvalue(c, show);
    EXPECT_EQ(prompts.Entries().size(), show ? 1 : 0);
    if (show) {
      EXPECT_TRUE(prompts.Entries()[0].text.contains("has zero vapour resistance"));
    }
  }
}

TEST_F(CalculateUvalueTest, QuietModeKeepsTheBridgedLayerMessageAway) {
  QuietMode = true;
  TConstruction c("Wall", "");
  for (int i = 0; i < 12; ++i)
    AddBridged(c, Format("L%d", i), 0.5, 0.1, 0.15);
  // Warnings are requested and twelve layers exceed the limit, so QuietMode alone accounts for the
  // empty list. The refusal still shows in the calculation state.
  CalculateUvalue(c, true);
  // Reset before the checks, since the global outlives this test.
  QuietMode = false;
  EXPECT_FALSE(c.UvalueCalculated());
  EXPECT_TRUE(prompts.Entries().isEmpty());
}

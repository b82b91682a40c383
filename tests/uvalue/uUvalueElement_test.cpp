/*
 * Follows heat through a construction that CalculateHeatFlowElements cuts into elements at
 * cavities and loft spaces. Within an element each distinct bridging pattern doubles the number of
 * heat flow paths, and the path resistances are combined in parallel, weighted by their area
 * fractions. The call returns the sum over the elements and rebuilds zElements, from which the
 * tests read the intermediate figures. Element pointers therefore have to be fetched again after
 * each calculation.
 */
#include "UvalueTestHelpers.h"
#include "uPromptService.h"

#include <cmath>
#include <numbers>
#include <numeric>

using namespace uvtest;

class HeatFlowElementTest : public UvalueTest {
protected:
  // Makes a layer with resistance r whose bridge has resistance bridgeR. The bridge takes b / (w +
  // b) of the area, so 510 and 90 give 0.15.
  static TLayerParams Bridged(const QString &name, double r, double bridgeR, double w, double b) {
    TLayerParams p = Fixed(name, id_Normal, r);
    p.NewBridgeType = 1;
    p.NewBridgeThResT = bridgeR;
    p.NewNonBridgeWidth = w;
    p.NewBridgeWidth = b;
    return p;
  }
  // Paths are numbered from 1. Their fractions must add up to 1, or part of the area would be lost
  // or counted twice.
  static double FractionSum(const TUvalueElement &e) {
    double sum = 0;
    for (int p = 1; p <= e.GetHeatFlowPaths(); ++p)
      sum += e.GetHeatPathFraction(p);
    return sum;
  }
};

TEST_F(HeatFlowElementTest, CavityWallGivesTwoElementsThatAddUp) {
  TConstruction con("Cavity wall", "");
  AddInner(con, {Fixed("Brick", id_Normal, 0.12), Fixed("Cavity", id_UnVentedClearCavityz, 0.18),
                 Fixed("Block", id_Normal, 0.5), Fixed("Plaster", id_Normal, 0.05)});
  const double sum = con.CalculateHeatFlowElements(-1, id_ReturnUK);
  ASSERT_EQ(con.zElements.Count(), 2);
  EXPECT_EQ(con.zElements.Key(0), "00001");
  const TUvalueElement *outer = con.zElements.Object(0);
  const TUvalueElement *inner = con.zElements.Object(1);
  // The cavity's 0.18 is shared equally, 0.09 to each side. The 0.04 and 0.13 are the outside and
  // inside surface resistances, which AddInner leaves at the two ends.
  EXPECT_NEAR(outer->GetElementResistance(), 0.04 + 0.12 + 0.09, 1e-12);
  EXPECT_NEAR(inner->GetElementResistance(), 0.09 + 0.5 + 0.05 + 0.13, 1e-12);
  EXPECT_EQ(outer->GetLayersUnbridged(), 3);
  EXPECT_EQ(inner->GetLayersUnbridged(), 3);
  // Without bridging no paths are set up at all; the count is 0, not 1.
  EXPECT_EQ(outer->GetHeatFlowPaths(), 0);
  EXPECT_NEAR(sum, 1.02, 1e-12);
  // With no bridges the element sum, 0.25 + 0.77 = 1.02, has to equal the plain sum of the layers.
  EXPECT_NEAR(sum, con.getUnBridgedThermalResistance(id_ReturnUK), 1e-12);

  // A second run rebuilds the list rather than adding to it.
  con.CalculateHeatFlowElements(-1, id_ReturnUK);
  EXPECT_EQ(con.zElements.Count(), 2);
  EXPECT_EQ(con.CalculatedFloorDeckResistance, 0);
}

TEST_F(HeatFlowElementTest, OneBridgedLayerGivesTwoPaths) {
  TConstruction con("Stud wall", "");
  AddInner(con, {Fixed("Board", id_Normal, 0.33), Bridged("Insulation", 2.5, 0.6, 510, 90)});
  const double sum = con.CalculateHeatFlowElements(-1, id_ReturnUK);
  ASSERT_EQ(con.zElements.Count(), 1);
  const TUvalueElement *e = con.zElements.Object(0);
  EXPECT_EQ(e->GetLayersBridged(), 1);
  EXPECT_EQ(e->GetHeatFlowPaths(), 2);
  // Unbridged layers are common to both paths: 0.04 + 0.33 + 0.13 = 0.5. Path 1 adds the
  // insulation's 2.5, path 2 the bridge's 0.6.
  EXPECT_NEAR(e->GetNonBridgedResistance(), 0.5, 1e-12);
  EXPECT_NEAR(e->GetMaterialFraction(1, 0), 0.85, 1e-12);
  EXPECT_NEAR(e->GetMaterialFraction(1, 1), 0.15, 1e-12);
  EXPECT_NEAR(e->NewGetPathResistance(1), 3.0, 1e-12);
  EXPECT_NEAR(e->NewGetPathResistance(2), 1.1, 1e-12);
  // 0.85 / 3.0 + 0.15 / 1.1 = 0.4197, so the combined resistance is about 2.383.
  EXPECT_NEAR(sum, 1 / (0.85 / 3.0 + 0.15 / 1.1), 1e-12);
  EXPECT_NEAR(FractionSum(*e), 1, 1e-12);
  EXPECT_EQ(e->GetHeatPathFraction(3), 1); // beyond the paths
}

TEST_F(HeatFlowElementTest, LinkedLayersWithTheSamePatternMerge) {
  TConstruction con("Timber frame", "");
  AddInner(con, {Bridged("Insulation 1", 2.0, 0.5, 510, 90),
                 Bridged("Insulation 2", 1.0, 0.3, 510, 90), Fixed("Board", id_Normal, 0.1)});
  const double sum = con.CalculateHeatFlowElements(-1, id_ReturnUK);
  const TUvalueElement *e = con.zElements.Object(0);
  // Both layers are counted as bridged, but equal widths let them act as one: materials 2.0 + 1.0
  // = 3.0 and bridges 0.5 + 0.3 = 0.8.
  EXPECT_EQ(e->GetTotalLayersBridged(), 2);
  EXPECT_EQ(e->GetLayersBridged(), 1);
  EXPECT_EQ(e->GetHeatFlowPaths(), 2);
  const double h = 0.04 + 0.1 + 0.13;
  EXPECT_NEAR(sum, 1 / (0.85 / (h + 3.0) + 0.15 / (h + 0.8)), 1e-12);

  // Different patterns stay apart: four paths.
  con.Layer(2)->zNonBridgeWidth = 310;
  con.CalculateHeatFlowElements(-1, id_ReturnUK);
  // The recalculation rebuilt the list, so the earlier pointer must not be used any more.
  e = con.zElements.Object(0);
  EXPECT_EQ(e->GetLayersBridged(), 2);
  EXPECT_EQ(e->GetHeatFlowPaths(), 4);
  EXPECT_NEAR(FractionSum(*e), 1, 1e-12);
  // Path 1 takes both materials, path 4 both bridges.
  EXPECT_NEAR(e->NewGetPathResistance(1), h + 3.0, 1e-12);
  // The innermost bridged layer switches first: path 2 keeps the first insulation and takes the
  // second layer's bridge.
  EXPECT_NEAR(e->NewGetPathResistance(2), h + 2.0 + 0.3, 1e-12);
  EXPECT_NEAR(e->NewGetPathResistance(4), h + 0.8, 1e-12);
}

TEST_F(HeatFlowElementTest, TenBridgedLayersGive1024PathsElevenGiveTheMessage) {
  TRecordingPromptService prompts;
  // Declared after the recorder, so the scope ends before the recorder it points to is destroyed.
  TScopedPromptService scope(&prompts);
  for (int layers : {10, 11}) {
    TConstruction con("Many", "");
    for (int i = 0; i < layers; ++i)
      AddInner(con, {Bridged(QString("L%1").arg(i), 0.2, 0.1, 400 + 10 * i, 50)});
    AddInner(con, {Fixed("Cavity", id_UnVentedClearCavityz, 0.18), Fixed("Block", id_Normal, 0.5)});
    prompts.Clear();
    const double sum = con.CalculateHeatFlowElements(-1, id_ReturnUK);
    if (layers == 10) {
      EXPECT_TRUE(prompts.Entries().isEmpty());
      ASSERT_EQ(con.zElements.Count(), 2);
      const TUvalueElement *e = con.zElements.Object(0);
      EXPECT_EQ(e->GetHeatFlowPaths(), 1024);
      EXPECT_NEAR(FractionSum(*e), 1, 1e-9);
      // The tenth slot takes its bridge in every other path, the ninth in pairs.
      EXPECT_NEAR(e->NewGetPathResistance(2) - e->NewGetPathResistance(1), 0.1 - 0.2, 1e-12);
      EXPECT_NEAR(e->NewGetPathResistance(3) - e->NewGetPathResistance(1), 0.1 - 0.2, 1e-12);
      // Path 513 is 512 = 2^9 steps after path 1, which switches the first layer alone to its
      // bridge.
      EXPECT_NEAR(e->NewGetPathResistance(513) - e->NewGetPathResistance(1), 0.1 - 0.2, 1e-12);
      EXPECT_GT(sum, 0);
    } else {
      ASSERT_EQ(prompts.Entries().size(), 1);
      EXPECT_EQ(prompts.Entries()[0].kind, TPromptKind::Information);
      EXPECT_EQ(prompts.Texts().value(0),
                "Cannot calculate more than 10 bridged layers per element in this version.");
      // Eleven bridged layers fail the whole construction: the unbridged block beyond the cavity
      // gets no element either.
      EXPECT_EQ(con.zElements.Count(), 0);
      EXPECT_EQ(sum, 0);
    }
  }
}

TEST_F(HeatFlowElementTest, QuietModeSuppressesTheMessage) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TConstruction con("Many", "");
  for (int i = 0; i < 11; ++i)
    AddInner(con, {Bridged(QString("L%1").arg(i), 0.2, 0.1, 400 + 10 * i, 50)});
  QuietMode = true;
  con.CalculateHeatFlowElements(-1, id_ReturnUK);
  // Switched off straight after the run so that later calculations can prompt again.
  QuietMode = false;
  EXPECT_TRUE(prompts.Entries().isEmpty());
}

TEST_F(HeatFlowElementTest, VariableLayerEntryTakesThePlaceOfTheVariableLayer) {
  TConstruction con("Wall", "");
  AddInner(con, {Fixed("Brick", id_Normal, 0.12), Fixed("var", id_VariableLayer, 1.0)});
  con.AddLayer(0, true, new TLayer(Fixed("50 mm", id_Normal, 2.0)), true);
  con.AddLayer(1, true, new TLayer(Bridged("studs", 2.5, 0.6, 510, 90)), true);
  // Index -1 uses the variable layer's own resistance 1.0; 0 and 1 pick an entry from the list
  // filled through AddLayer with true as second argument.
  EXPECT_NEAR(con.CalculateHeatFlowElements(-1, id_ReturnUK), 0.04 + 0.12 + 1.0 + 0.13, 1e-12);
  EXPECT_NEAR(con.CalculateHeatFlowElements(0, id_ReturnUK), 0.04 + 0.12 + 2.0 + 0.13, 1e-12);
  con.CalculateHeatFlowElements(1, id_ReturnUK);
  // The chosen entry brings its bridging along, so a construction without other bridges now has
  // two paths.
  EXPECT_EQ(con.zElements.Object(0)->GetHeatFlowPaths(), 2);
}

TEST_F(HeatFlowElementTest, LoftSpaceEndsTheSlope) {
  TConstruction con("Roof", "");
  con.ConstructionElement = id_UPitchedRoofz;
  AddInner(con, {Fixed("Tiles", id_Normal, 0.1), Fixed("Loft", id_LoftSpace, 0.2),
                 Fixed("Board", id_Normal, 0.06)});
  // The slope is 30 degrees. The outer element, with half the loft space, is multiplied by the
  // cosine: 0.24 x 0.866 = 0.208. The inner element, with the other half, lies flat and keeps its
  // full 0.29.
  const double c = std::cos(std::numbers::pi / 6);
  con.CalculateHeatFlowElements(-1, id_ReturnUK);
  ASSERT_EQ(con.zElements.Count(), 2);
  EXPECT_NEAR(con.zElements.Object(0)->GetElementResistance(), (0.04 + 0.1 + 0.1) * c, 1e-12);
  EXPECT_NEAR(con.zElements.Object(1)->GetElementResistance(), 0.1 + 0.06 + 0.13, 1e-12);
}

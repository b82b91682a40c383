/*
 * Checks TLayer: the values it derives from TLayerParams when made, the texts it shows in a row,
 * its bridge and fastener corrections, and the creation string that records its inputs. Most tests
 * fill a parameter set, build a layer from it and read the results back. Some then change the
 * layer's public fields, because several getters work from the current fields rather than from
 * values fixed at creation. The creation string can be put off and shared through a memo, and one
 * test compares that route with a layer made alone. The last tests cover the standard bridge table
 * and the keyed layer list.
 */
#include "UvalueTestHelpers.h"

#include <cmath>
#include <vector>

using namespace uvtest;

class LayerTest : public UvalueTest {};

TEST_F(LayerTest, CreationDerivesResistanceAndVapourResistance) {
  TLayerParams p = Params("Insulation", id_Normal, 100, 0.04);
  p.NewVpResV = 50;
  TLayer layer(p);
  // Thickness is in millimetres: 0.1 m / 0.04 = 2.5, and the vapour resistance is 0.1 m * 50 = 5.
  EXPECT_NEAR(layer.Resistance, 2.5, 1e-12);
  EXPECT_NEAR(layer.VpResT, 5, 1e-12);
  // A given resistance is kept.
  TLayer given(Params("Board", id_Normal, 100, 0.04, 1.7));
  EXPECT_DOUBLE_EQ(given.Resistance, 1.7);
}

TEST_F(LayerTest, VentedClearCavityKeepsZeroResistance) {
  // Thickness over conductivity would give 0.25 here, but this cavity type stays at 0. The
  // unvented one below does derive its 0.05 / 0.25 = 0.2.
  TLayer cavity(Params("Cavity", id_VentedClearCavityz, 50, 0.2));
  EXPECT_EQ(cavity.Resistance, 0);
  TLayer unvented(Params("Cavity", id_UnVentedClearCavityz, 50, 0.25));
  EXPECT_NEAR(unvented.Resistance, 0.2, 1e-12);
}

TEST_F(LayerTest, BridgeThicknessFollowsMaterialOrStaysFixed) {
  TLayerParams p = Params("Studs", id_Normal, 90, 0.04);
  p.NewBridgeLambda = 0.13;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  TLayer follows(p);
  EXPECT_DOUBLE_EQ(follows.BridgeThickness, 90);
  EXPECT_NEAR(follows.BridgeThResT, 0.09 / 0.13, 1e-12);

  p.NewBridgeThicknessFlag = id_BridgeThicknessFixedAtValue;
  TLayer fixed(p);
  // With the fixed flag the bridge doesn't take over the material's 90 mm. No thickness of its own
  // was given, so both it and its resistance are 0.
  EXPECT_EQ(fixed.BridgeThickness, 0);
  EXPECT_EQ(fixed.BridgeThResT, 0);
  EXPECT_EQ(fixed.getBridgeThResT(), 0);
}

TEST_F(LayerTest, MaterialFractionOfTwoWayPattern) {
  TLayerParams p = Params("Blocks", id_Normal, 100, 0.2);
  p.NewBridgeType = 2;
  p.NewNonBridgeWidth = 440;
  p.NewNonBridgeHeight = 215;
  p.NewBridgeWidth = 10;
  TLayer blocks(p);
  // The share of block in a block plus its 10 mm joint, taken in both directions: 440 * 215 / (450
  // * 225) = 0.9343.
  EXPECT_NEAR(blocks.getMatFractionz(), 0.9343, 0.00005);
  EXPECT_DOUBLE_EQ(blocks.getmmAirSpaceWidth(), 215);

  p.NewBridgeType = 1;
  p.NewSecondBridgeWidth = 0;
  TLayer studs(p);
  EXPECT_NEAR(studs.getMatFractionz(), 440.0 / 450.0, 1e-12);
  // The user's proportion is that of the bridge, so the material gets 1 - 0.15 = 0.85 and the
  // widths no longer matter.
  studs.TLayer_UseUserDefinedThermalBridgeProportion = true;
  studs.TLayer_UserDefinedThermalBridgeProportion = 0.15;
  EXPECT_NEAR(studs.getMatFractionz(), 0.85, 1e-12);
  studs.BridgeType = 0;
  // Without a bridge type the fraction is 0, not 1, even with the user's proportion still switched
  // on. Callers must test for a bridge before they multiply by it.
  EXPECT_EQ(studs.getMatFractionz(), 0);
}

TEST_F(LayerTest, RoundBuildupToInteger) {
  const struct {
    double x;
    int expected;
  } cases[] = {{0.002, 1}, {-0.002, -1}, {0.0004, 0}, {-0.0004, 0}, {0, 0}, {2.5, 3}, {-2.5, -3}};
  for (const auto &c : cases)
    EXPECT_EQ(RoundBuildupToInteger(c.x), c.expected) << c.x;
}

TEST_F(LayerTest, VapourResistanceTexts) {
  const struct {
    LayerTypes type;
    double vpResT;
    const char *expected;
  } cases[] = {
      {id_Normal, 150000, "150000"},
      {id_Normal, 99999.5, "99999.50"},
      {id_Membrane, 12.345, "12.35"},
      {id_IntAirSurface, 5, "-"},
  };
  for (const auto &c : cases) {
    TLayerParams p = Fixed("Layer", c.type, 0.1);
    p.NewVpResT = c.vpResT;
    EXPECT_EQ(TLayer(p).GetVpResTStr(), QString::fromLatin1(c.expected)) << c.vpResT;
  }
  TLayerParams p = Params("Brick", id_Normal, 100, 0.77);
  p.NewVpResV = 250000;
  EXPECT_EQ(TLayer(p).GetVpResVStr(), "250000");
  p.NewLayerType = id_Membrane;
  EXPECT_EQ(TLayer(p).GetVpResVStr(), "-");
}

TEST_F(LayerTest, VapourResistanceBeyondVentedCavityWithSetAllToZero) {
  TLayerParams p = Params("Tiles", id_Normal, 10, 1);
  p.NewVpResV = 100;
  TLayer layer(p);
  // Lying beyond a vented cavity changes nothing by itself. The getters return 0 once SetAllToZero
  // is on as well, and GetUnAdjustedVpResT keeps 0.01 m * 100 = 1 throughout.
  layer.OutsideVentedCavity = true;
  EXPECT_DOUBLE_EQ(layer.getVpResT(), 1);
  QelSettings().SetAllToZero = true;
  EXPECT_EQ(layer.getVpResT(), 0);
  EXPECT_EQ(layer.getVpResV(), 0);
  EXPECT_DOUBLE_EQ(layer.GetUnAdjustedVpResT(), 1);
}

TEST_F(LayerTest, RowTexts) {
  TLayer brick(Params("Brick", id_Normal, 102.5, 0.77));
  EXPECT_EQ(brick.GetmmThicknessStr(), "102.5");
  EXPECT_EQ(brick.GetlambdaStr(), "0.770");
  EXPECT_EQ(brick.GetResistanceStr(id_ReturnUK), "0.133");
  EXPECT_EQ(brick.GetResistanceStrWithUnits(id_ReturnUK), "0.133 m²K/W");

  TLayer surface(Fixed("Inside", id_IntAirSurface, 0.13));
  EXPECT_EQ(surface.GetResistanceStr(id_ReturnUK), "0.130");
  // A surface with zero resistance shows a dash in place of 0.000, and no unit follows the dash.
  TLayer noSurface(Fixed("Inside", id_IntAirSurface, 0));
  EXPECT_EQ(noSurface.GetResistanceStr(id_ReturnUK), "-");
  EXPECT_EQ(noSurface.GetResistanceStrWithUnits(id_ReturnUK), "-");
  EXPECT_EQ(noSurface.GetmmThicknessStr(), "-");

  TLayer cavity(Fixed("Cavity", id_UnVentedClearCavityz, 0.18));
  EXPECT_EQ(cavity.GetmmThicknessStr(), "-");
  EXPECT_EQ(cavity.GetlambdaStr(), "-");

  TLayer taper(Params("Taper", id_TapperedLayer, 50, 0.025));
  // The prefix marks the 50 mm as d0 of the taper, while the resistance is worked out as for a
  // flat layer: 0.05 / 0.025 = 2.
  EXPECT_EQ(taper.GetmmThicknessStr(), "d0=50.0");
  EXPECT_EQ(taper.GetResistanceStr(id_ReturnUK), "2.000");

  TLayer slightly(Fixed("Slightly vented", id_SlightlyVentedCavity6946_2007, 0.18));
  // Set after creation, this second figure appears behind the slash in the resistance text.
  slightly.SavedResWhenFullyVented = 0.09;
  EXPECT_EQ(slightly.GetResistanceStr(id_ReturnUK), "0.180/0.090");

  // The dash depends on the layer type: a membrane shows it even though it holds a resistance of
  // 0.5.
  TLayer membrane(Fixed("Membrane", id_Membrane, 0.5));
  EXPECT_EQ(membrane.GetResistanceStr(id_ReturnUK), "-");
}

TEST_F(LayerTest, FastenerDescriptionBlankOrNoneMeansNoCorrection) {
  TLayer layer(Params("Insulation", id_Normal, 100, 0.04));
  const struct {
    const char *description;
    bool bridged;
  } cases[] = {{"", false}, {"   ", false}, {"~None", false}, {" ~None ", false}, {"Screws", true}};
  for (const auto &c : cases) {
    // Spaces around the text are ignored, so a blank text and a padded ~None both mean no
    // fasteners.
    layer.TLayer_MechanicalFastenerCorrectionDescription = QString::fromLatin1(c.description);
    EXPECT_EQ(layer.isBridgedByMechanicalFasteners(), c.bridged) << c.description;
  }
}

TEST_F(LayerTest, LayerDeltaUf) {
  TLayerParams p = Params("Insulation", id_Normal, 100, 0.025); // R 4.0
  TLayer layer(p);
  // No fastener description has been set yet, so the correction is 0 whatever the other fields
  // hold.
  EXPECT_EQ(layer.getLayerDeltaUf(id_ReturnUK, 0.25, true), 0);
  layer.TLayer_MechanicalFastenerCorrectionDescription = "Screws";
  layer.TLayer_Alpha = 0.8;
  layer.TLayer_FastenerTC = 50;
  layer.TLayer_Fastenerpm = 4;
  layer.TLayer_mmsquFastenersxArea = 12.5;
  // Without the 2007 rules: alpha x lambda f x nf x Af.
  EXPECT_NEAR(layer.getLayerDeltaUf(id_ReturnUK, 0.25, false), 0.8 * 50 * 4 * 12.5e-6, 1e-12);
  // ISO 6946:2007 Annex D with R1 = R_T = 4 and no recess: 0.8 x lambda f x nf x Af / d0.
  EXPECT_NEAR(layer.getLayerDeltaUf(id_ReturnUK, 0.25, true), 0.8 * 50 * 4 * 12.5e-6 / 0.1, 1e-12);
  layer.TLayer_UsePointThermalTransmittancez = true;
  // With the point transmittance option the 50 is used per fastener: 4 * 50 = 200, with no part
  // for alpha, area or thickness.
  EXPECT_NEAR(layer.getLayerDeltaUf(id_ReturnUK, 0.25, true), 200, 1e-12);
}

TEST_F(LayerTest, NamesOfLayerTypes) {
  EXPECT_EQ(LayerTypeToLayerTypeName(0), "Normal or Undefined");
  EXPECT_EQ(LayerTypeToLayerTypeName(18), "Vented Clear Cavity 6946:2017");
  EXPECT_EQ(LayerTypeToLayerTypeName(20), "Auz Sub-floor Air Film");
  // The valid numbers end at 20. A number on either side of the range gets an error text, not a
  // read outside the names.
  EXPECT_EQ(LayerTypeToLayerTypeName(21), "Error in function LayerTypeToLayerTypeName");
  EXPECT_EQ(LayerTypeToLayerTypeName(-1), "Error in function LayerTypeToLayerTypeName");
}

TEST_F(LayerTest, CreationStringRecordsTheFortyTwoValues) {
  TLayerParams p = Params("Brick", id_Normal, 102.5, 0.77);
  p.NewIsXPSLayer = true;
  TLayer layer(p);
  const QStringList fields = layer.CreationString.split(", ");
  // Asserted, not expected, because the checks below index up to 41 and must not run on a shorter
  // list. The split works because the name holds no comma followed by a space.
  ASSERT_EQ(fields.size(), 42);
  EXPECT_EQ(fields[0], "\"Brick\"");
  EXPECT_EQ(fields[2], "102.50000");
  EXPECT_EQ(fields[18], "1");
  EXPECT_EQ(fields[27], "\"FALSE\"");
  EXPECT_EQ(fields[41], "\"TRUE\"");
}

// A layer recorded through a memo gets the record a layer made alone gets, whichever values
// the memo already holds: values that differ only in the last bit, in sign, in the case of a
// name, or only after the layer derived its own values, each keep their own record.
TEST_F(LayerTest, CreationStringThroughTheMemoIsTheLayersOwn) {
  const TLayerParams base = Params("Brick", id_Normal, 102.5, 0.77);
  std::vector<TLayerParams> cases;
  cases.push_back(base);
  cases.push_back(base); // the same again: the memo's record
  TLayerParams p = base;
  p.Newlambda = std::nextafter(base.Newlambda, 1.0);
  cases.push_back(p);
  p = base;
  // Negative zero equals 0 under ==, so a memo that matched values with == would hand this layer
  // the record of the base case.
  p.NewAirGapDeltaU = -0.0;
  cases.push_back(p);
  p = base;
  p.NewAirGapDeltaU = -0.000004; // rounds to the text of 0 with a sign
  cases.push_back(p);
  p = base;
  p.NewName = QStringLiteral("brick");
  cases.push_back(p);
  p = base;
  // The same text moves from the name to the bridge name, so a key that merely joined the texts
  // without marking their fields could confuse the two.
  p.NewBridgeName = QStringLiteral("Brick");
  p.NewName.clear();
  cases.push_back(p);
  p = base;
  p.NewSecondBridgeName = QString::fromUtf8("St\xc3\xa4hl");
  cases.push_back(p);
  p = base;
  p.NewResistance = 0; // derived from thickness and conductivity
  cases.push_back(p);
  p = base;
  p.NewIsXPSLayer = true;
  cases.push_back(p);
  p = base;
  p.NewSpareInt5 = -1;
  cases.push_back(p);
  TCreationStringMemo memo;
  // The first pass fills the memo and the second meets it with the values already seen.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < cases.size(); ++i) {
      TLayer alone(cases[i], TLayer::TDeferCreationString{});
      alone.RecordCreationString();
      TLayer viaMemo(cases[i], TLayer::TDeferCreationString{&memo});
      // A deferred layer has no record until RecordCreationString is called, so code that reads
      // the string earlier finds it empty.
      EXPECT_TRUE(viaMemo.CreationString.isEmpty());
      viaMemo.RecordCreationString();
      EXPECT_EQ(viaMemo.CreationString, alone.CreationString) << "case " << i << " pass " << pass;
      // The memo serves the first record only: a later one is made from the values then.
      viaMemo.mmThickness = 55;
      viaMemo.RecordCreationString();
      // The reference is a new layer built from the current fields, so a memo record from before
      // the thickness change would show up as a mismatch.
      EXPECT_EQ(viaMemo.CreationString, TLayer(viaMemo.CreateParams()).CreationString);
    }
}

TEST_F(LayerTest, StandardThermalBridgesHoldFiveFields) {
  EXPECT_TRUE(StandardThermalBridges[0].isEmpty());
  for (size_t i = 1; i < StandardThermalBridges.size(); ++i) {
    const QStringList f = StandardThermalBridges[i].split('|');
    // Stops the test before f[4] is read from a row with too few fields.
    ASSERT_EQ(f.size(), 5) << StandardThermalBridges[i].toStdString();
    EXPECT_EQ(f[4], "0");
  }
  EXPECT_EQ(StandardThermalBridges[18], "I-beam web, 4 to 8 mm (BR 443 4.5.2)|OSB|0.13|0.040|0");
}

TEST_F(LayerTest, ListOfLayersStartsWithItsFlags) {
  TListOfLayers list("Walls", "help");
  EXPECT_EQ(list.ListDescription, "Walls");
  EXPECT_TRUE(list.NoUsedBoolTrue3);
  EXPECT_FALSE(list.NoUsedBoolFalse5);
  list.LayersInThisList.Add("00000", std::make_unique<TLayer>(Fixed("a", id_Normal, 1)));
  // A key can be used once. The second Add throws and leaves the list with its first layer, which
  // the count of 1 confirms.
  EXPECT_THROW(
      list.LayersInThisList.Add("00000", std::make_unique<TLayer>(Fixed("b", id_Normal, 1))),
      EKeyedListError);
  EXPECT_EQ(list.LayersInThisList.Count(), 1);
}

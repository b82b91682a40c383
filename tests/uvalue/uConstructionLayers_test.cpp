/*
 * Covers editing the layer list of a construction: inserting, cutting, copying and pasting layers,
 * the special removal routines, and the names and roles read from layers. A construction starts
 * with its two surface layers, so inner layers begin at index 1. The same calls also work on a
 * second list of variable-layer entries, chosen by a flag and starting empty. Ownership matters
 * throughout, because insertion stores a copy and a flag says whether the layer passed in is to be
 * freed. Copied layers go through one shared clipboard.
 */
#include "UvalueTestHelpers.h"
#include "uMaterialsObjects.h"

using namespace uvtest;

class LayerEditingTest : public UvalueTest {};

namespace {
// Reads the keys in list order, so one comparison checks both the numbering and the sequence.
QStringList Keys(const TOwnedKeyedList<TLayer> &list) {
  QStringList keys;
  for (int i = 0; i < list.Count(); ++i)
    keys << list.Key(i);
  return keys;
}
QStringList Names(const TOwnedKeyedList<TLayer> &list) {
  QStringList names;
  for (int i = 0; i < list.Count(); ++i)
    names << list.Object(i)->LayerName;
  return names;
}
} // namespace

TEST_F(LayerEditingTest, AddLayerInsertsACopyWithPositionKeys) {
  TConstruction con("Wall", "");
  // This layer lives on the stack, so the last argument of AddLayer below must be false; asking
  // for it to be freed would delete memory that was never allocated with new.
  TLayer original(Params("Brick", id_Normal, 100, 0.77));
  original.TLayer_SourceStr = "BR 443";
  original.InterfaceTempAbove = 12; // a result, not copied
  TLayer *added = con.AddLayer(1, false, &original, false);
  ASSERT_NE(added, &original);
  EXPECT_EQ(Keys(con.ConstructionLayers), (QStringList{"00000", "00001", "00002"}));
  EXPECT_EQ(Names(con.ConstructionLayers),
            (QStringList{"Outside surface resistance", "Brick", "Inside surface resistance"}));
  EXPECT_EQ(added->OwnerConstruction, &con);
  EXPECT_EQ(added->TLayer_SourceStr, "BR 443");
  EXPECT_EQ(added->InterfaceTempAbove, 0);
  // The creation record is rebuilt from the values copied.
  EXPECT_EQ(added->CreationString, TLayer(original.CreateParams()).CreationString);

  // Here the layer comes from new and the true flag hands it over. Index 1 pushes Brick to 2, and
  // the keys are numbered afresh to match.
  con.AddLayer(1, false, new TLayer(Fixed("Render", id_Normal, 0.1)), true);
  EXPECT_EQ(Names(con.ConstructionLayers), (QStringList{"Outside surface resistance", "Render",
                                                        "Brick", "Inside surface resistance"}));
  EXPECT_EQ(Keys(con.ConstructionLayers), (QStringList{"00000", "00001", "00002", "00003"}));
}

TEST_F(LayerEditingTest, InsertAfterADeletionKeepsTheOrder) {
  TConstruction con("Wall", "");
  for (int i = 0; i < 3; ++i)
    con.AddLayer(con.VarLayerCollection.Count(), true,
                 new TLayer(Fixed(QString("e%1").arg(i), id_Normal, 1)), true);
  ASSERT_EQ(con.ClearLayer(1, true, true, false), 0); // keys now 00000, 00002
  // The count is 2 now, but key 00002 is still held by e2. A key taken straight from the count
  // would clash with it, so the new entry has to be placed by position.
  con.AddLayer(con.VarLayerCollection.Count(), true, new TLayer(Fixed("last", id_Normal, 1)), true);
  EXPECT_EQ(Names(con.VarLayerCollection), (QStringList{"e0", "e2", "last"}));
  // A negative index is taken as the front of the list.
  con.AddLayer(-5, true, new TLayer(Fixed("first", id_Normal, 1)), true);
  EXPECT_EQ(Names(con.VarLayerCollection), (QStringList{"first", "e0", "e2", "last"}));
}

TEST_F(LayerEditingTest, ClearLayerRefusals) {
  TConstruction con("Floor", "");
  // With the surfaces at both ends the indices are Loft 1, Deck 2, Slab 3, Film 4 and Board 5.
  AddInner(con, {Fixed("Loft", id_LoftSpace, 0.2), Fixed("Deck", id_TimberFloorDeck, 0.1),
                 Fixed("Slab", id_BridgedFloorSlab, 0.1), Fixed("Film", id_AuzSubfloorAirFilm, 0.1),
                 Fixed("Board", id_Normal, 0.1)});
  const int last = con.LayerCount() - 1;
  // The result tells why nothing was removed: 1 and 2 for the first and last surface, 3 for the
  // loft space, 4 for the floor deck, slab and air film, and -1 for an index outside the list. The
  // variable list is empty here, so even index 0 is outside it.
  const struct {
    int index;
    bool varList, cut;
    int expected;
  } cases[] = {
      {0, false, true, 1},  {last, false, true, 2}, {1, false, true, 3}, {2, false, true, 4},
      {3, false, false, 4}, {4, false, true, 4},    {0, true, true, -1}, {99, false, true, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(con.ClearLayer(c.index, c.varList, c.cut, true), c.expected) << c.index;
  EXPECT_EQ(con.LayerCount(), 7);
  // The refused calls asked for a clipboard copy too, so a refusal must come before anything is
  // copied, also when cut is false.
  EXPECT_EQ(LayerClipboard(), nullptr);
  EXPECT_EQ(con.ClearLayer(5, false, true, false), 0);
  EXPECT_EQ(con.LayerCount(), 6);
}

TEST_F(LayerEditingTest, CutAndCopyOfTheVariableLayer) {
  TConstruction con("Wall", "");
  AddInner(con, {Fixed("var", id_VariableLayer, 1)});
  ASSERT_NE(con.VarLayer, nullptr);
  con.VarLayer->TLayer_Alpha = 0.8;
  // With cut false and the clipboard flag true this is a plain copy: the layer stays where it is
  // and the clipboard gets its own.
  EXPECT_EQ(con.ClearLayer(1, false, false, true), 0);
  EXPECT_NE(con.VarLayer, nullptr);
  ASSERT_NE(LayerClipboard(), nullptr);
  EXPECT_EQ(LayerClipboard()->LayerName, "var");
  // The clipboard can outlive the construction, so its layer must not point back to one.
  EXPECT_EQ(LayerClipboard()->OwnerConstruction, nullptr);
  EXPECT_DOUBLE_EQ(LayerClipboard()->TLayer_Alpha, 0.8);
  EXPECT_EQ(con.LayerCount(), 3);

  // Removing the variable layer also has to reset VarLayer, which would otherwise point to a
  // deleted object. The clipboard is not asked for here and keeps its earlier copy.
  EXPECT_EQ(con.ClearLayer(1, false, true, false), 0);
  EXPECT_EQ(con.VarLayer, nullptr);
  EXPECT_EQ(con.LayerCount(), 2);

  // Pasting the clipboard with the free flag empties the clipboard instead of freeing it twice.
  TLayer *pasted = con.AddLayer(1, false, LayerClipboard(), true);
  EXPECT_EQ(LayerClipboard(), nullptr);
  // VarLayer follows the new copy in the list, not the clipboard object that was passed in.
  EXPECT_EQ(con.VarLayer, pasted);
}

// ClearLayer refuses the slab, deck, air film and loft types, so they need these calls. Each one
// searches by type, and the first two checks show that -1 means nothing was found.
TEST_F(LayerEditingTest, SpecialLayersAreRemovedByTheirOwnRoutines) {
  TConstruction con("Floor", "");
  EXPECT_EQ(con.ClearLoftSpace(), -1);
  EXPECT_EQ(con.zClearBridgedFloorDeck(), -1);
  AddInner(con, {Fixed("Screed", id_BridgedFloorSlabScreed, 0.1),
                 Fixed("Slab", id_BridgedFloorSlab, 0.1), Fixed("Deck", id_TimberFloorDeck, 0.1),
                 Fixed("Film", id_AuzSubfloorAirFilm, 0.1), Fixed("Loft", id_LoftSpace, 0.1)});
  // Takes out the slab together with its screed. The four calls therefore remove five layers and
  // leave only the two surfaces.
  EXPECT_EQ(con.zClearBridgedFloorDeck(), 2);
  EXPECT_EQ(con.zClearTimberFloorDeck(), 1);
  EXPECT_EQ(con.ClearAuzSubFloorAirFilm(), 1);
  EXPECT_EQ(con.ClearLoftSpace(), 1);
  EXPECT_EQ(con.LayerCount(), 2);
}

TEST_F(LayerEditingTest, RoleLookupKeepsOneHolderPerRole) {
  TConstruction con("Wall", "");
  TLayerParams rail = Fixed("rail 1", id_Normal, 1);
  rail.NewSteelFrameAndRailLayerType = id_BridgedByRail;
  TLayerParams rail2 = rail;
  rail2.NewName = "rail 2";
  TLayerParams compressed = Fixed("c1", id_Normal, 1);
  compressed.NewIsSecondCompressedLayer = true;
  TLayerParams compressed2 = compressed;
  compressed2.NewName = "c2";
  AddInner(con, {Fixed("plain", id_Normal, 1), rail, rail2, compressed, compressed2});
  // Two layers claim the rail role, at indices 2 and 3. The first in list order keeps it and the
  // later one reads as undefined afterwards.
  EXPECT_EQ(con.getSteelFrameAndRailLayerTypesLayerIndex(id_BridgedByRail), 2);
  EXPECT_EQ(con.Layer(3)->SteelFrameAndRailLayerType, id_UndefinedSteelFrameAndRailLayerTypes);
  // This role is held in a flag of its own on the layer instead of the type field, but the same
  // lookup finds it and again leaves only the first holder.
  EXPECT_EQ(con.getSteelFrameAndRailLayerTypesLayerIndex(id_NewIsSecondCompressedLayer), 4);
  EXPECT_FALSE(con.Layer(5)->IsSecondCompressedLayer);
  EXPECT_EQ(con.getSteelFrameAndRailLayerTypesLayerIndex(id_XPSLayerIndex), -1);
  EXPECT_EQ(con.getNameOfSteelFrameAndRailLayer(id_BridgedByRail), "rail 1");
  EXPECT_EQ(con.getNameOfSteelFrameAndRailLayer(id_XPSLayerIndex), "None.");
}

TEST_F(LayerEditingTest, FastenerCorrectionDescriptionOfTheChosenEntry) {
  TConstruction con("Wall", "");
  // Entries are fields joined by bars with the description first. A chosen entry of 1 means the
  // first string added here and 2 the second, while -1, 0 and 3 lie outside and give an empty
  // text.
  MechFastCorrList << "Clear cavity walls|||||"
                   << "Warm pitched roof|0.8|17|6.7|7.45";
  const struct {
    int entry;
    const char *expected;
  } cases[] = {{-1, ""}, {0, ""}, {1, "Clear cavity walls"}, {2, "Warm pitched roof"}, {3, ""}};
  for (const auto &c : cases) {
    con.zMechanicalFastenerCorrectionCBIndex = c.entry;
    EXPECT_EQ(con.getConstructionMechanicalFastenerCorrectionStr(), QString::fromLatin1(c.expected))
        << c.entry;
  }
}

TEST_F(LayerEditingTest, NameWithFastenerText) {
  TConstruction con("Wall", "");
  TLayerParams p = Params("Insulation", id_Normal, 100, 0.025);
  AddInner(con, {p});
  TLayer *l = con.Layer(1);
  EXPECT_EQ(l->GetName(true, false, &con, 1, id_ReturnUK), "Insulation");
  l->TLayer_MechanicalFastenerCorrectionDescription = "Screws";
  l->TLayer_UsePointThermalTransmittancez = true;
  // The transmittance per fastener times the number per square metre gives the Delta Uf shown in
  // the name: 0.002 x 4 = 0.008.
  l->TLayer_FastenerTC = 0.002;
  l->TLayer_Fastenerpm = 4;
  EXPECT_EQ(l->GetName(true, false, &con, 1, id_ReturnUK),
            "Insulation\r\nMechanical fasteners : Screws\r\nDelta Uf : 0.008");
  // Three ways to lose the extra lines: the first argument is false, no construction is given, or
  // the construction is a warm steel frame.
  EXPECT_EQ(l->GetName(false, false, &con, 1, id_ReturnUK), "Insulation");
  EXPECT_EQ(l->GetName(true, false, nullptr, 1, id_ReturnUK), "Insulation");
  con.ConstructionSteelFrameType = id_WarmSteelFrame;
  EXPECT_EQ(l->GetName(true, false, &con, 1, id_ReturnUK), "Insulation");
}

TEST_F(LayerEditingTest, InsertLayerFromProduct) {
  TUvalueProduct product(false);
  // The part between the hash signs is a prefix that must not reach the layer name.
  product.Name = "#AB1#Mineral wool";
  product.Thickness = 100;
  // The product gives resistances per metre, so the layer gets lambda 1 / 25 = 0.04, R = 0.1 /
  // 0.04 = 2.5 and, with 5 per metre, a vapour resistance of 5 x 0.1 = 0.5.
  product.zThResV = 25; // lambda 0.04
  product.Moisturesens = -1;
  product.ProductType = id_Normal;
  product.VpResV = 5;
  product.Pattern3 = 7;
  product.SpareBool2 = true;
  product.UProduct_ProdIDz = 42;
  product.UProduct_SourceStr = "maker";
  product.UProduct_UseUserDefinedThermalBridgeProportion = true;
  product.UProduct_UserDefinedThermalBridgeProportion = 0.15;

  TConstruction con("Wall", "");
  TLayer *l = InsertLayerFromProduct(con.ConstructionLayers, product, 1, &con);
  ASSERT_EQ(con.LayerCount(), 3);
  EXPECT_EQ(con.Layer(1), l);
  EXPECT_EQ(l->LayerName, "Mineral wool");
  EXPECT_NEAR(l->lambda, 0.04, 1e-12);
  EXPECT_NEAR(l->Resistance, 2.5, 1e-12);
  EXPECT_NEAR(l->VpResT, 0.5, 1e-12);
  EXPECT_TRUE(l->IsInsulationLayer());
  EXPECT_TRUE(l->IsXPSLayer);
  EXPECT_EQ(l->ThirdPattern, 7);
  EXPECT_EQ(l->TLayer_ProdIDz, 42);
  EXPECT_EQ(l->TLayer_SourceStr, "maker");
  EXPECT_DOUBLE_EQ(l->TLayer_UserDefinedThermalBridgeProportion, 0.15);
  EXPECT_EQ(l->OwnerConstruction, &con);
  EXPECT_EQ(Keys(con.ConstructionLayers), (QStringList{"00000", "00001", "00002"}));

  // The target list is a parameter, and a negative index into an empty list still has to produce
  // the first key.
  InsertLayerFromProduct(con.VarLayerCollection, product, -3, &con);
  EXPECT_EQ(con.VarLayerCollection.Count(), 1);
  EXPECT_EQ(con.VarLayerCollection.Key(0), "00000");
}

TEST_F(LayerEditingTest, EditLoftSpaceLayerPrompts) {
  struct Answer {
    bool ok;
    QString text;
  };
  // The region decides how many questions are asked: one resistance for the UK, separate outward
  // and inward ones for Australia.
  for (int region : {int(id_UK_UvalueRegion), int(id_Australia_UvalueRegion)}) {
    QelSettings().DefaultUvalueRegionID = region;
    TConstruction con("Roof", "");
    AddInner(con, {Params("Loft", id_LoftSpace, 300, 0, 0.2)});
    TLayer *loft = con.Layer(1);
    QStringList prompts, defaults;
    // The third answer is a cancel and only the Australian run gets that far. The leading blank in
    // the second must be accepted, since the dialog's own default is padded in the same way.
    QList<Answer> answers = {{true, "400"}, {true, " 0.350"}, {false, "9"}};
    EditLoftSpaceLayer(&con, loft,
                       [&](const QString &caption, const QString &prompt, QString &value) {
                         EXPECT_EQ(caption, "Edit Loft Space");
                         prompts << prompt;
                         defaults << value;
                         const Answer a = answers.takeFirst();
                         // On a cancel the text is left untouched, so the edit routine has to go
                         // by the returned flag.
                         if (a.ok)
                           value = a.text;
                         return a.ok;
                       });
    EXPECT_DOUBLE_EQ(loft->mmThickness, 400);
    EXPECT_EQ(defaults.value(0), "300.0");
    if (region == id_UK_UvalueRegion) {
      EXPECT_EQ(prompts, (QStringList{"Enter loft thickness (mm):",
                                      "Enter loft thermal resistance (W/m²K):"}));
      EXPECT_EQ(defaults.value(1), " 0.200");
      EXPECT_DOUBLE_EQ(loft->Resistance, 0.35);
    } else {
      EXPECT_EQ(prompts, (QStringList{"Enter loft thickness (mm):",
                                      "Enter loft outward thermal resistance (W/m²K):",
                                      "Enter loft inward thermal resistance (W/m²K):"}));
      EXPECT_DOUBLE_EQ(loft->TLayer_OutwardThermalResistance, 0.35);
      EXPECT_DOUBLE_EQ(loft->TLayer_InwardThermalResistance, 0); // cancelled
      // The outward figure goes to its own field, so the plain resistance keeps its starting
      // value.
      EXPECT_DOUBLE_EQ(loft->Resistance, 0.2);
    }
  }
}

TEST(ProductSuitsRegion, AustraliaAndTheRest) {
  // Australian records appear elsewhere only when both flags are set, and a UK record does not
  // appear in an Australian project. Ireland and the UK share theirs without any flag.
  const struct {
    int record, project;
    bool showAll, notManufacturer, expected;
  } cases[] = {
      {id_Australia_UvalueRegion, id_UK_UvalueRegion, false, false, false},
      {id_Australia_UvalueRegion, id_UK_UvalueRegion, true, false, false},
      {id_Australia_UvalueRegion, id_UK_UvalueRegion, false, true, false},
      {id_Australia_UvalueRegion, id_UK_UvalueRegion, true, true, true},
      {id_Australia_UvalueRegion, id_Australia_UvalueRegion, false, false, true},
      {id_Ireland_UvalueRegion, id_UK_UvalueRegion, false, false, true},
      {id_UK_UvalueRegion, id_Australia_UvalueRegion, false, false, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ProductSuitsRegion(c.record, c.project, c.showAll, c.notManufacturer), c.expected)
        << c.record << " " << c.project << " " << c.showAll << c.notManufacturer;
}

TEST_F(LayerEditingTest, LinkedLayersAreCountedFromTheGivenIndex) {
  TConstruction con("Wall", "");
  AddInner(con, {Fixed("a", id_Normal, 1), Fixed("b", id_Normal, 1), Fixed("c", id_Normal, 1)});
  con.Layer(1)->Linked = true;
  con.Layer(2)->Linked = true;
  // The count covers the given layer and those after it, so it drops from 2 to 1 to 0. An index
  // past the end gives 0 as well.
  EXPECT_EQ(con.LayerAreLinked(1), 2);
  EXPECT_EQ(con.LayerAreLinked(2), 1);
  EXPECT_EQ(con.LayerAreLinked(3), 0);
  EXPECT_EQ(con.LayerAreLinked(99), 0);
}

TEST_F(LayerEditingTest, NameOfTheFastenerLayerWithAChosenCorrection) {
  TConstruction con("Wall", "");
  TLayerParams p = Params("Insulation|PIR", id_Normal, 100, 0.025);
  p.NewSteelFrameAndRailLayerType = id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
  AddInner(con, {p});
  MechFastCorrList << "Clear cavity walls|||||";
  con.zMechanicalFastenerCorrectionCBIndex = 1;
  // The added line uses only the part of the layer name before the bar, while the first line keeps
  // the full name. This route needs both the fastener role on the layer and a chosen entry.
  EXPECT_EQ(con.Layer(1)->GetName(true, false, &con, 1, id_ReturnUK),
            "Insulation|PIR\r\nMechanical fasteners : Insulation");
  // Another index, or no entry chosen: no fastener text.
  EXPECT_EQ(con.Layer(1)->GetName(true, false, &con, 2, id_ReturnUK), "Insulation|PIR");
  con.zMechanicalFastenerCorrectionCBIndex = -1;
  EXPECT_EQ(con.Layer(1)->GetName(true, false, &con, 1, id_ReturnUK), "Insulation|PIR");
}

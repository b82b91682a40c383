// A layer handed over to AddLayer ends up as the copy AddLayer makes of it would be, with
// the creation record built once.

#include "UvalueTestHelpers.h"

using namespace uvtest;

// Adds nothing to UvalueTest and exists to give these tests a suite name of their own.
class AddLayerHandOverTest : public UvalueTest {};

namespace {

// Keys in list order, so that one comparison covers both the numbering and the sequence.
QStringList Keys(const TOwnedKeyedList<TLayer> &list) {
  QStringList keys;
  for (int i = 0; i < list.Count(); ++i)
    keys << list.Key(i);
  return keys;
}

// Values the constructor derives from the thickness, which the copy's record shows.
TLayerParams Bridged() {
  TLayerParams p = Params("Studs and wool", id_Normal, 140, 0.035);
  p.NewBridgeType = 1;
  p.NewBridgeLambda = 0.13;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  p.NewVpResV = 5.5;
  return p;
}

TLayerParams Variable() {
  TLayerParams p = Params("Variable insulation", id_VariableLayer, 100, 0.022);
  p.NewSpecificHeatCapacity = 1400;
  return p;
}

// Set on the finished layer and not through its parameters, so they would be lost if AddLayer
// rebuilt the layer from those.
void Extras(TLayer &l) {
  l.TLayer_SourceStr = QStringLiteral("BBA 123");
  l.SmallAirSpace_hro = 4.9;
  l.Angle = 45;
}

} // namespace

TEST_F(AddLayerHandOverTest, EqualsTheCopyOfTheSameLayer) {
  struct {
    TLayerParams p;
    bool derived; // the copy's record then differs from the original's
  } cases[] = {
      {Params("Brick", id_Normal, 102.5, 0.77), true},
      {Bridged(), true},
      {Params("Vented cavity", id_VentedClearCavityz, 50, 0), false},
      {Fixed("Membrane", id_Membrane, 0.02), false},
      {Variable(), true},
  };
  for (const auto &c : cases) {
    const TLayerParams &p = c.p;
    TConstruction copied("Wall", ""), handed("Wall", "");
    TLayer original(p);
    Extras(original);
    // The last argument is false because the original lives on the stack and must stay the test's
    // own.
    TLayer *copy = copied.AddLayer(1, false, &original, false);

    // The record stays empty until AddLayer builds it, and is then compared with the one of the
    // copy.
    auto layer = std::make_unique<TLayer>(p, TLayer::TDeferCreationString{});
    EXPECT_TRUE(layer->CreationString.isEmpty());
    Extras(*layer);
    // Kept as a plain pointer, for the owning one is empty after the move below.
    TLayer *kept = layer.get();
    TLayer *added = handed.AddLayer(1, false, std::move(layer));

    ASSERT_EQ(added, kept) << p.NewName.toStdString(); // the layer itself, not a copy
    EXPECT_EQ(added->CreationString, copy->CreationString) << p.NewName.toStdString();
    // Guards the cases themselves: it proves that copying does change the record where "derived"
    // says so, and does not elsewhere.
    EXPECT_EQ(copy->CreationString != original.CreationString, c.derived)
        << p.NewName.toStdString();
    EXPECT_EQ(added->OwnerConstruction, &handed);
    EXPECT_EQ(added->getResistance(), copy->getResistance()) << p.NewName.toStdString();
    EXPECT_EQ(added->BridgeThickness, copy->BridgeThickness) << p.NewName.toStdString();
    EXPECT_EQ(added->GetUnAdjustedVpResT(), copy->GetUnAdjustedVpResT()) << p.NewName.toStdString();
    EXPECT_EQ(added->getBridgeThResT(), copy->getBridgeThResT()) << p.NewName.toStdString();
    EXPECT_EQ(added->TLayer_SourceStr, copy->TLayer_SourceStr);
    EXPECT_EQ(added->SmallAirSpace_hro, copy->SmallAirSpace_hro);
    EXPECT_EQ(handed.VarLayer == added, copied.VarLayer == copy) << p.NewName.toStdString();
    EXPECT_EQ(Keys(handed.ConstructionLayers), Keys(copied.ConstructionLayers));
  }
  // The surface layers the constructor hands over record their values as copies did.
  TConstruction con("Wall", "");
  EXPECT_EQ(con.Layer(0)->CreationString, TLayer(con.Layer(0)->CreateParams()).CreationString);
  EXPECT_TRUE(con.Layer(1)->CreationString.startsWith("\"Inside surface resistance\""));
}

TEST_F(AddLayerHandOverTest, PositionKeysAfterADeletionAndNoLayer) {
  TConstruction con("Wall", "");
  for (int i = 0; i < 3; ++i)
    con.AddLayer(con.VarLayerCollection.Count(), true,
                 std::make_unique<TLayer>(Fixed(QString("e%1").arg(i), id_Normal, 1)));
  // Removing the middle entry leaves a gap in the keys. The next insertion at position 2 would
  // meet the existing key 00002 unless the entries are renumbered first.
  ASSERT_EQ(con.ClearLayer(1, true, true, false), 0); // keys now 00000, 00002
  con.AddLayer(2, true, std::make_unique<TLayer>(Fixed("last", id_Normal, 1)));
  EXPECT_EQ(Keys(con.VarLayerCollection), (QStringList{"00000", "00001", "00002"}));
  EXPECT_EQ(con.VarLayerCollection.Object(2)->LayerName, "last");
  // Nine in front of three make twelve, so "last" moves to index 11. The padded keys keep text
  // order equal to position beyond nine: "00010" sorts after "00009", where "10" would sort before
  // "9".
  for (int i = 0; i < 9; ++i)
    con.AddLayer(0, true, std::make_unique<TLayer>(Fixed("front", id_Normal, 1)));
  EXPECT_EQ(con.VarLayerCollection.Key(11), "00011");
  EXPECT_EQ(con.VarLayerCollection.Object(11)->LayerName, "last");
  // An empty pointer is turned down without touching the list.
  EXPECT_EQ(con.AddLayer(0, true, std::unique_ptr<TLayer>()), nullptr);
  EXPECT_EQ(con.VarLayerCollection.Count(), 12);
}

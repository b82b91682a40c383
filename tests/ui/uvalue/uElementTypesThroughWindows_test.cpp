// One construction of each element type made through the windows (the construction dialog and
// the ground floor dialogs it opens, layers added through the model) against the same
// construction put together with model calls only: both give the same U-value.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uAuzGroundFloorDialog.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uzEditConstructionDlg.h"
#include "uzzGroundFloorDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

// Checks the construction dialog against the model by building one construction twice for a table
// row. Both copies get the same region, surface resistances and layers. One is then edited by a
// function that clicks and types in the dialog, and the other by a function that sets the matching
// fields directly. CalculateUvalue runs on both, and the U-values and layer names must agree. The
// dialog handlers have to be registered before the call or click that opens their dialog, because
// a modal dialog holds up the caller until it closes.
TLayerParams Params(const QString &name, LayerTypes type, double mm, double lambda, int moist = 1) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = 50;
  p.NewMoistSens = moist;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return p;
}

// Selecting the old text first makes the typed keys replace it; otherwise they would be inserted
// into the value already shown.
void Type(QLineEdit *box, const QString &text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

// A click where the button's indicator and caption are, as the user's would be.
void Click(QAbstractButton *b) {
  // The default click point is the widget's centre. In a stretched check box or radio button that
  // can lie beyond the caption, where Qt ignores the click.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void ClickOK(QDialog &dlg) {
  // Needs a dialog that holds a QDialogButtonBox with an OK button, as neither pointer is tested.
  QTest::mouseClick(dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
}

// Picks by the item's data, not its caption. An absent value gives index -1, which clears the
// selection.
void Choose(QComboBox *combo, int data) {
  combo->setCurrentIndex(combo->findData(data));
}

// Inner layers, outside (or inside, for floors) first, put in above the last layer.
void AddLayers(TConstruction &c, std::initializer_list<TLayerParams> layers) {
  // LayerCount is read again for each layer, so the list keeps its order: with two surfaces in
  // place the first layer goes in at 1 and the second at 2.
  for (const TLayerParams &p : layers)
    c.AddLayer(c.LayerCount() - 1, false, std::make_unique<TLayer>(p));
}

// Returns the first layer with exactly this name, or null. The table's Model functions use the
// result unchecked, so the name must be one that their Layers function added.
TLayer *Named(TConstruction &c, const QString &name) {
  for (int i = 0; i < c.LayerCount(); ++i)
    if (c.Layer(i)->LayerName == name)
      return c.Layer(i);
  return nullptr;
}

// One table row. A new row must change the same things in Window and in Model, since the test
// compares nothing but the results of the two.
struct TElementCase {
  const char *Description;
  UValueRegions Region;
  std::function<void(TConstruction &)> Layers;
  // Drives the construction dialog (and any dialog its OK opens) before OK.
  std::function<void(TzEditConstructionDlg &)> Window;
  // Sets on the construction what the windows set.
  std::function<void(TConstruction &)> Model;
};

const TElementCase kCases[] = {
    {"wall with fasteners and windposts", id_UK_UvalueRegion,
     [](TConstruction &c) {
       // The insulation passes -1 as its last value, while the other layers take the default of 1
       // from Params.
       AddLayers(c, {Params("Brick", id_Normal, 102.5, 0.77),
                     Params("PIR", id_Normal, 90, 0.022, -1), Params("Block", id_Normal, 100, 1.13),
                     Params("Plasterboard", id_Normal, 12.5, 0.21)});
     },
     [](TzEditConstructionDlg &dlg) {
       Click(dlg.InternalLowEmissivityRB);
       Type(dlg.AlphaEC, "6");
       Type(dlg.FastenerTCEC, "17");
       Type(dlg.FastenerpmEC, "4");
       Type(dlg.FastenersxAreaEC, "12.6");
       // The entry is looked up by its text, so it must read exactly like the layer name given in
       // Layers. The Model function marks the same layer through Named.
       dlg.LightSteelFrameCB->setCurrentIndex(dlg.LightSteelFrameCB->findText("PIR"));
       Click(dlg.WindpostsCB);
       Type(dlg.WindpostLengthMeterEC, "10");
       Type(dlg.WindpostAreaEC, "40");
       Type(dlg.WindpostPsiEC, "0.2");
     },
     [](TConstruction &c) {
       c.InternalEmis = LowEmmissivity;
       // Replaces the 0.13 set in make() with 0.30, to go with the low emissivity choice above.
       // Without this the two U-values would start from different surfaces.
       c.SetSurfRes(0.30, 0.04, 0, 0);
       c.Alpha = 6;
       c.FastenerTC = 17;
       c.Fastenerpm = 4;
       c.mmsquFastenersxArea = 12.6;
       Named(c, "PIR")->SteelFrameAndRailLayerType =
           id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners;
       c.HasWindpost = true;
       c.WindpostLengthMeter = 10;
       c.WindpostArea = 40;
       c.WindpostPsiz = 0.2;
     }},
    {"pitched roof insulated at the ceiling", id_UK_UvalueRegion,
     [](TConstruction &c) {
       AddLayers(c, {Params("Mineral wool", id_Normal, 270, 0.044, -1),
                     Params("Plasterboard", id_Normal, 12.5, 0.21)});
     },
     [](TzEditConstructionDlg &dlg) {
       // Nothing in this function adds a loft layer. The Model function puts one in by hand, so
       // the comparison also shows that the dialog adds it for this element.
       Choose(dlg.ElementTypeCB, id_BRE443PitchedRoofInsulationAtCeilingz);
       Choose(dlg.RoofConstructionCB, id_SheetedRoofOverUnderlay);
       Choose(dlg.LoftHatchInsulationCB, id_UninsulatedLoftHatch);
     },
     [](TConstruction &c) {
       c.ConstructionElement = id_BRE443PitchedRoofInsulationAtCeilingz;
       c.RoofConstruction = id_SheetedRoofOverUnderlay;
       c.LoftHatchInsulation = id_UninsulatedLoftHatch;
       TLayerParams loft;
       // The wording matters, because the test compares layer names as well as U-values.
       loft.NewName = "Sheeted roof, or tiled roof with felt or boards or similar under the tiles";
       loft.NewLayerType = id_LoftSpace;
       loft.NewResistance = 0.2;
       loft.NewMoistSens = 1;
       // Index 1 is directly after the first surface, so the loft space goes above the mineral
       // wool, which moves from 1 to 2.
       c.AddLayer(1, false, std::make_unique<TLayer>(loft));
       c.SetSurfRes(0.10, 0.04, 0, 0);
       c.SetSurfaceNames();
     }},
    {"inverted flat roof", id_UK_UvalueRegion,
     [](TConstruction &c) {
       AddLayers(c, {Params("XPS", id_Normal, 150, 0.034, -1),
                     Params("Concrete deck", id_Normal, 150, 1.13),
                     Params("Plasterboard", id_Normal, 12.5, 0.21)});
     },
     [](TzEditConstructionDlg &dlg) {
       Choose(dlg.ElementTypeCB, id_UFlatRoof);
       Click(dlg.InvertedFlatRoofCB);
       // The list entry is ticked through its check state. The call to first() needs a match, so
       // the text has to equal the layer name given in Layers.
       dlg.XPSLayerCB->findItems("XPS", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
     },
     [](TConstruction &c) {
       c.ConstructionElement = id_UFlatRoof;
       c.isInvertedRoof = true;
       Named(c, "XPS")->IsXPSLayer = true;
       c.SetSurfRes(0.10, 0.04, 0, 0);
     }},
    {"solid ground floor with edge insulation", id_UK_UvalueRegion,
     [](TConstruction &c) {
       AddLayers(c,
                 {Params("Screed", id_Normal, 65, 1.15), Params("PIR", id_Normal, 100, 0.022, -1),
                  Params("Slab", id_Normal, 150, 1.13)});
     },
     [](TzEditConstructionDlg &dlg) {
       Choose(dlg.ElementTypeCB, id_USolidGroundFloorz);
       // This only registers the handler. The dialog opens later, when the test body clicks OK in
       // the construction dialog, and by then the answer must be ready.
       WhenModal<TzzGroundFloorDialog>([](TzzGroundFloorDialog &gf) {
         Type(gf.FloorPOverAEC, "0.5");
         // Chosen before the sizes are typed, because the insulation panel stays hidden while no
         // edge insulation is selected.
         Click(gf.HorizEdgeInsulationRB);
         Type(gf.mmInsulationWidthDepthEC, "1000");
         Type(gf.mmInsulationThicknessEC, "50");
         Type(gf.InsulationConductivityEC, "0.035");
         ClickOK(gf);
       });
     },
     [](TConstruction &c) {
       c.ConstructionElement = id_USolidGroundFloorz;
       c.SetSurfRes(0.04, 0.17, 0, 0);
       c.GroundFloorType = id_SolidFloor;
       c.FloorPOverA = 0.5;
       c.EdgeInsulationType = id_HorizEdgeInsulation;
       c.EIInsulationWidthDepth = 1000;
       c.EIInsulationThickness = 50;
       c.EIInsulationConductivity = 0.035;
       c.SetSurfaceNames();
     }},
    {"suspended block and beam floor", id_UK_UvalueRegion,
     [](TConstruction &c) { AddLayers(c, {Params("PIR", id_Normal, 75, 0.022, -1)}); },
     [](TzEditConstructionDlg &dlg) {
       Choose(dlg.ElementTypeCB, id_USuspendedGroundFloor);
       WhenModal<TzzGroundFloorDialog>([](TzzGroundFloorDialog &gf) {
         // Three values are entered and the rest is left at the dialog's defaults, which the Model
         // function below has to spell out.
         Click(gf.BlockAndBeamFloorRB);
         Type(gf.FloorPOverAEC, "0.4");
         Type(gf.BlockConductivityEC, "0.19");
         ClickOK(gf);
       });
     },
     [](TConstruction &c) {
       c.ConstructionElement = id_USuspendedGroundFloor;
       c.SetSurfRes(0.04, 0.17, 0, 0);
       c.GroundFloorType = id_BeamAndBlockFloor;
       c.CalcDeck = true;
       c.FloorPOverA = 0.4;
       c.BlockConductivity = 0.19;
       // The conductivity is read from the construction, so the expected layer follows the
       // program's default if that changes.
       TLayerParams screed =
           Params("Floor screed", id_BridgedFloorSlabScreed, 50, c.ScreedConductivity);
       screed.NewVpResV = 0;
       // The screed goes in before the deck, which leaves the order insulation, screed, deck,
       // ground.
       AddLayers(c, {screed});
       // The trailing space belongs to the name: the dialog joins this prefix to the deck
       // description, which is empty here. Trimming it would break the name comparison.
       TLayerParams deck = Params("Bridged floor deck ", id_BridgedFloorSlab, 100, 0.19);
       deck.NewVpResV = 0;
       deck.NewBridgeName = "Concrete beams";
       deck.NewBridgeType = 1;
       deck.NewBridgeLambda = 1.13;
       // A 60 mm beam beside 440 mm of block makes the beam 60 / 500, or 12 %, of the deck's
       // width.
       deck.NewBridgeWidth = 60;
       deck.NewNonBridgeWidth = 440;
       deck.NewBridgeThickness = 100;
       AddLayers(c, {deck});
       c.SetSurfaceNames();
     }},
    {"basement wall", id_UK_UvalueRegion,
     [](TConstruction &c) {
       // These layers start with the plasterboard, the reverse of the order in the first wall row.
       AddLayers(c,
                 {Params("Plasterboard", id_Normal, 12.5, 0.21),
                  Params("PIR", id_Normal, 60, 0.022, -1), Params("Masonry", id_Normal, 300, 1.7)});
     },
     [](TzEditConstructionDlg &dlg) {
       Choose(dlg.ElementTypeCB, id_BasementWall);
       WhenModal<TzzGroundFloorDialog>([](TzzGroundFloorDialog &gf) {
         Type(gf.FloorPOverAEC, "0.5");
         // No insulation type is picked first: for a basement wall the dialog hides that choice
         // and shows the insulation panel at once.
         Type(gf.mmInsulationThicknessEC, "50");
         Type(gf.InsulationConductivityEC, "0.035");
         ClickOK(gf);
       });
     },
     [](TConstruction &c) {
       c.ConstructionElement = id_BasementWall;
       c.SetSurfRes(0.04, 0.13, 0, 0.12);
       // The window function types no height, so 2.5 is the value that the dialog is left to
       // supply itself.
       c.MeterFloorHeightAboveExtGround = 2.5;
       c.FloorPOverA = 0.5;
       c.EIInsulationThickness = 50;
       c.EIInsulationConductivity = 0.035;
       c.SetSurfaceNames();
     }},
    {"Australian suspended floor", id_Australia_UvalueRegion,
     [](TConstruction &c) {
       AddLayers(c, {Params("Timber floor", id_Normal, 19, 0.13),
                     Params("Bulk insulation", id_Normal, 90, 0.04, -1)});
     },
     [](TzEditConstructionDlg &dlg) {
       Choose(dlg.ElementTypeCB, id_USuspendedGroundFloor);
       WhenModal<TAuzGroundFloorDialog>([](TAuzGroundFloorDialog &a) {
         // The two clicks also fill in the air film and ground resistances, so no figures are
         // typed in this row.
         Click(a.NonVentilatedRB);
         Click(a.HighEmissivityRB);
         ClickOK(a);
       });
     },
     [](TConstruction &c) {
       c.ConstructionElement = id_USuspendedGroundFloor;
       c.AuzVentedGroundFloor = id_NonVented;
       c.AuzEmmGroundFloorCavity = id_HighEmmGroundFloorCavity;
       TLayerParams film;
       film.NewName = "Subfloor Air Film";
       film.NewLayerType = id_AuzSubfloorAirFilm;
       film.NewMoistSens = 1;
       // The two directional resistances are set on the layer itself, and before the move, after
       // which this pointer is empty.
       auto layer = std::make_unique<TLayer>(film);
       layer->TLayer_AustralianProductCB = true;
       layer->TLayer_OutwardThermalResistance = 0.16;
       layer->TLayer_InwardThermalResistance = 0.11;
       c.AddLayer(c.LayerCount() - 1, false, std::move(layer));
       // 0.58 and 0.56 are the outward and inward ground resistances that go with a non-ventilated
       // subfloor.
       c.SetSurfRes(0.58, 0.16, 0.56, 0.11);
       c.SetSurfaceNames();
     }},
};

class ElementTypesThroughWindows : public DialogTest,
                                   public ::testing::WithParamInterface<TElementCase> {};

TEST_P(ElementTypesThroughWindows, GiveTheUvalueOfTheModelAlone) {
  const TElementCase &t = GetParam();
  // Called twice so that the two constructions share no layers, and a change made by the dialog
  // cannot reach the model's copy.
  auto make = [&t] {
    auto c = std::make_unique<TConstruction>("Construction", "Made in the test");
    c->ConstructionProjectRegion = t.Region;
    // Both start from the same surfaces, whatever the region's defaults.
    c->SetSurfRes(0.13, 0.04, 0.12, 0);
    t.Layers(*c);
    return c;
  };
  auto windows = make();
  auto model = make();

  QTableWidget layerGrid(windows->LayerCount(), 3);
  // Registered before EditConstructionProperties, which does not return until the dialog has
  // closed.
  WhenModal<TzEditConstructionDlg>([&t](TzEditConstructionDlg &dlg) {
    t.Window(dlg);
    ClickOK(dlg);
  });
  ASSERT_TRUE(EditConstructionProperties(nullptr, *windows, &layerGrid, nullptr));
  // A prompt would mean that a dialog questioned or refused the input; its text is shown as the
  // failure message.
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();
  t.Model(*model);

  CalculateUvalue(*windows, false);
  CalculateUvalue(*model, false);
  ASSERT_TRUE(model->UvalueCalculated());
  const double u = model->getCombinedMethodUvalue();
  // The range stops two equal but meaningless results, such as two zeros, from passing.
  EXPECT_GT(u, 0.05);
  EXPECT_LT(u, 2.0);
  EXPECT_DOUBLE_EQ(windows->getCombinedMethodUvalue(), u);
  // The directional values are compared too, as the Australian row has different resistances
  // outward and inward.
  EXPECT_DOUBLE_EQ(windows->getCombinedMethodUvalueOutward(),
                   model->getCombinedMethodUvalueOutward());
  EXPECT_DOUBLE_EQ(windows->getCombinedMethodUvalueInward(),
                   model->getCombinedMethodUvalueInward());
  // Stops the test on a mismatch, because the loop below uses one index for both constructions.
  ASSERT_EQ(windows->LayerCount(), model->LayerCount());
  for (int i = 0; i < model->LayerCount(); ++i)
    EXPECT_EQ(windows->Layer(i)->LayerName, model->Layer(i)->LayerName) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, ElementTypesThroughWindows, ::testing::ValuesIn(kCases),
                         [](const auto &p) {
                           // The index keeps the names distinct even if two descriptions read
                           // alike.
                           return ReadableTestName(p.index, p.param.Description);
                         });

} // namespace

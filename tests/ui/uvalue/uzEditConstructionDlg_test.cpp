// The construction properties dialog driven through its widgets: default surface resistances,
// loft spaces, the SCI P312 and fastener rules and checks, notes, the unheated space, and that
// Cancel (also of the ground floor dialog it opens) leaves the construction as it was.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uAuzGroundFloorDialog.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uQelFilenames.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueImportExport.h"
#include "uUvalueSingle.h"
#include "uframeSAP10Uvalue.h"
#include "uzEditConstructionDlg.h"
#include "uzzGroundFloorDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <optional>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

// Builds the parameters of one layer: thickness in mm, then lambda. Vapour resistivity is fixed at
// 50 for all test layers, and moist defaults to 1, so a caller passes it only to differ, as the
// insulation does with -1.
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

// Types through key events, so the text passes the box's validator and raises textEdited as a
// user's entry does. Selecting first makes the keys replace the old text. An empty string sends no
// keys and would leave the old text standing, hence the clear() at the end.
void Type(QLineEdit *box, const QString &text) {
  box->selectAll();
  QTest::keyClicks(box, text);
  if (text.isEmpty())
    box->clear();
}

// A click where the button's indicator and caption are, as the user's would be.
void Click(QAbstractButton *b) {
  // Without a position QTest clicks the widget's centre. On a check box or radio button stretched
  // wider than its caption, the centre can lie outside the part that reacts, and the click would
  // do nothing.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// A failed ASSERT leaves only this helper, not the lambda that called it, so the caller carries on
// and the dialog is closed by its WhenModal result instead.
void ClickOK(QDialog &dlg) {
  auto *buttons = dlg.findChild<QDialogButtonBox *>();
  ASSERT_TRUE(buttons);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Finds the item by its data, not its position, because the two differ in the element list.
// setCurrentIndex emits currentIndexChanged only when the index really changes and does not emit
// activated, so choosing the current item triggers nothing.
void Choose(QComboBox *combo, int data) {
  const int i = combo->findData(data);
  ASSERT_GE(i, 0) << data;
  combo->setCurrentIndex(i);
}

// Matches the whole caption, case included. It serves the layer lists, whose items are picked here
// by layer name.
void ChooseText(QComboBox *combo, const QString &text) {
  const int i = combo->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  combo->setCurrentIndex(i);
}

// Serialises the construction to JSON so that two snapshots can be compared as plain strings. A
// test takes one before the dialog opens and one after it closes; equal strings mean that no
// exported field changed.
QString AllFields(TConstruction &c) {
  TUvalueImportExport io;
  io.FWriteJsonAnyway = true;
  return io.GetExportJSON(&c);
}

// Fixture that owns the construction and drives the real dialog modally. A test prepares FCon,
// passes its widget actions to Run or RunOK, then inspects FCon after the dialog has closed. The
// dialog works on FCon through a raw pointer, so FCon must not be replaced while one is open.
class ConstructionDialog : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Held first: its set-up empties the lists the tests fill.
    FUvalueSingle.emplace();
    // The test starts with this UK wall. One that needs another element or region calls Make
    // again, which destroys this construction together with its layers.
    Make(id_UWall);
  }
  void TearDown() override {
    // Teardown runs in the reverse order of set-up: the construction goes while the singleton
    // still exists, and the singleton goes before the base class cleans up.
    FCon.reset();
    FUvalueSingle.reset();
    DialogTest::TearDown();
  }
  // Outside surface, brick, insulation, block, inside surface.
  TConstruction &Make(int element, UValueRegions region = id_UK_UvalueRegion) {
    // Assigning here frees the previous construction, so layer pointers obtained from it, for
    // example through Named, are no longer valid.
    FCon = std::make_unique<TConstruction>("Wall 1", "Test wall");
    FCon->ConstructionProjectRegion = region;
    FCon->ConstructionElement = UElementTypes(element);
    // Each layer is inserted at the index of the last one, which keeps the inside surface at the
    // end: brick lands at 1, insulation at 2 and block at 3, giving five layers in all. Tests rely
    // on these positions.
    for (const TLayerParams &p :
         {Params("Brick", id_Normal, 102.5, 0.77), Params("Insulation", id_Normal, 90, 0.022, -1),
          Params("Block", id_Normal, 100, 1.13)})
      FCon->AddLayer(FCon->LayerCount() - 1, false, std::make_unique<TLayer>(p));
    return *FCon;
  }
  // Shows the dialog for the construction; Act runs while it is open. The dialog then closes
  // with Result unless Act closed it.
  int Run(const std::function<void(TzEditConstructionDlg &)> &Act, int Result = QDialog::Rejected) {
    // The action has to be registered before exec(), because exec() blocks until the dialog closes
    // and nothing after it could reach the widgets.
    WhenModal<TzEditConstructionDlg>(Act, Result);
    TzEditConstructionDlg dlg;
    dlg.Construction = FCon.get();
    dlg.UvalueSG = FLayerGrid;
    return dlg.exec();
  }
  // Act, then OK through the button; true when the dialog closed with OK.
  bool RunOK(const std::function<void(TzEditConstructionDlg &)> &Act) {
    // Rejected is the fallback for a refused OK. If the click is accepted, the dialog has already
    // closed with Accepted; if a check stops it, the dialog is still open and is then closed as
    // rejected, so the function returns false.
    return Run(
               [&Act](TzEditConstructionDlg &dlg) {
                 Act(dlg);
                 ClickOK(dlg);
               },
               QDialog::Rejected) == QDialog::Accepted;
  }
  // Counts by layer type rather than by name, since the loft layer's name changes with the roof
  // construction. The comparison adds 0 or 1 for each layer.
  int LoftSpaces() const {
    int n = 0;
    for (int i = 0; i < FCon->LayerCount(); ++i)
      n += FCon->Layer(i)->LayerType == id_LoftSpace;
    return n;
  }
  // Returns the first layer with this name, or null if there is none. Callers dereference the
  // result directly, so they must ask for a name that is present. The layer stays owned by FCon.
  const TLayer *Named(const QString &name) const {
    for (int i = 0; i < FCon->LayerCount(); ++i)
      if (FCon->Layer(i)->LayerName == name)
        return FCon->Layer(i);
    return nullptr;
  }

  // An optional, so that the singleton reference can be taken in SetUp after the base class is
  // ready and released in TearDown at a chosen point, instead of following the fixture's
  // constructor and destructor.
  std::optional<TSingletonRef<TUvalueSingle>> FUvalueSingle;
  std::unique_ptr<TConstruction> FCon;
  // Stands in for the card's layer grid, whose current row decides where a loft space goes. Not
  // owned; null unless a test points it at a grid of its own.
  QTableWidget *FLayerGrid = nullptr;
};

// ---- Default surface resistances ----

struct TSurfaceCase {
  const char *Description;
  UValueRegions Region;
  int Element;
  // True means the test clicks that side's low emissivity button. False means no click, so the
  // side keeps the high emissivity that a new construction starts with.
  bool InsideLow, OutsideLow;
  // Inside and outside surface [m2K/W], each outward and inward.
  const char *Rsi, *RsiInward, *Rse, *RseInward;
};

// The resistances are the exact texts expected in the boxes, three decimals included. In the UK
// wall rows, low emissivity moves the inside from 0.130 to 0.300 and the outside from 0.040 to
// 0.070. The two New Zealand rows expect the same four numbers although one is a wall with high
// emissivity and the other a roof with both sides low.
const TSurfaceCase kSurfaceCases[] = {
    {"UK wall high", id_UK_UvalueRegion, id_UWall, false, false, "0.130", "0.120", "0.040",
     "0.000"},
    {"UK wall low", id_UK_UvalueRegion, id_UWall, true, true, "0.300", "0.000", "0.070", "0.000"},
    {"UK flat roof high", id_UK_UvalueRegion, id_UFlatRoof, false, false, "0.100", "0.000", "0.040",
     "0.000"},
    {"UK pitched roof low", id_UK_UvalueRegion, id_BRE443PitchedRoofInsulationAtCeilingz, true,
     true, "0.220", "0.000", "0.050", "0.000"},
    {"UK floor high", id_UK_UvalueRegion, id_UFloor, false, false, "0.170", "0.000", "0.040",
     "0.000"},
    {"UK suspended ground floor low", id_UK_UvalueRegion, id_USuspendedGroundFloor, true, true,
     "0.550", "0.000", "0.090", "0.000"},
    {"UK basement wall is a wall", id_UK_UvalueRegion, id_BasementWall, false, false, "0.130",
     "0.120", "0.040", "0.000"},
    {"Australia wall", id_Australia_UvalueRegion, id_UWall, false, false, "0.120", "0.120", "0.030",
     "0.040"},
    {"Australia roof", id_Australia_UvalueRegion, id_UFlatRoof, true, false, "0.110", "0.160",
     "0.030", "0.040"},
    {"Middle East solid floor", id_MiddleEast_UvalueRegionz, id_USolidGroundFloorz, false, false,
     "0.160", "0.110", "0.030", "0.040"},
    {"New Zealand wall", id_NewZealand_UvalueRegion, id_UWall, false, false, "0.090", "0.090",
     "0.030", "0.030"},
    {"New Zealand roof low", id_NewZealand_UvalueRegion, id_UCathRoof, true, true, "0.090", "0.090",
     "0.030", "0.030"},
};

// Joins the dialog fixture to the table, so that each row runs as its own test with a fresh
// construction.
class SurfaceDefaults : public ConstructionDialog,
                        public ::testing::WithParamInterface<TSurfaceCase> {};

// Chooses the row's element, sets the emissivities by clicks, then reads the four boxes. All
// checks run inside the open dialog, since its widgets are gone once Run returns.
TEST_P(SurfaceDefaults, FollowTheElementEmissivityAndRegion) {
  const TSurfaceCase &t = GetParam();
  // Start from another element, so that choosing the case's element is a change.
  Make(t.Element == id_UWall ? id_UFloor : id_UWall, t.Region);
  Run([&t](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, t.Element);
    const bool floor = ElementIsFloor(t.Element);
    // The External controls always hold the first layer: for floors the inside surface.
    QGroupBox *insideGroup = floor ? dlg.ExternalSurfaceGB : dlg.InternalSurfaceGB;
    // Guards the mapping used below. If the captions were not swapped for floors, the inside and
    // outside expectations would be compared with the wrong boxes.
    EXPECT_EQ(insideGroup->title(), "Internal Surface");
    if (t.InsideLow)
      Click(floor ? dlg.ExternalLowEmissivityRB : dlg.InternalLowEmissivityRB);
    if (t.OutsideLow)
      Click(floor ? dlg.InternalLowEmissivityRB : dlg.ExternalLowEmissivityRB);
    QLineEdit *rsi = floor ? dlg.ExternalSurfaceResistanceEC : dlg.InternalSurfaceResistanceEC;
    QLineEdit *rsiIn =
        floor ? dlg.InwardExternalSurfaceResistanceEC : dlg.InwardInternalSurfaceResistanceEC;
    QLineEdit *rse = floor ? dlg.InternalSurfaceResistanceEC : dlg.ExternalSurfaceResistanceEC;
    QLineEdit *rseIn =
        floor ? dlg.InwardInternalSurfaceResistanceEC : dlg.InwardExternalSurfaceResistanceEC;
    EXPECT_EQ(rsi->text(), t.Rsi);
    EXPECT_EQ(rsiIn->text(), t.RsiInward);
    EXPECT_EQ(rse->text(), t.Rse);
    EXPECT_EQ(rseIn->text(), t.RseInward);
    // isVisible() is true only when the widget and all its parents are shown, so this can be asked
    // only while the dialog is open.
    EXPECT_EQ(dlg.InwardInternalSurfaceResistanceEC->isVisible(),
              RegionUsesInwardOutward(t.Region));
  });
}

INSTANTIATE_TEST_SUITE_P(Table, SurfaceDefaults, ::testing::ValuesIn(kSurfaceCases),
                         [](const auto &p) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores, while the descriptions contain spaces. The row index
                           // goes in along with the text.
                           return ReadableTestName(p.index, p.param.Description);
                         });

TEST_F(ConstructionDialog, OKWritesTheSurfacesIntoTheFirstAndLastLayers) {
  // Starting from a flat roof makes the choice of a wall a real change, which is what recalculates
  // the surfaces. With the inside then set to low, the wall gives 0.30 inside and keeps 0.04
  // outside.
  Make(id_UFlatRoof);
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_UWall);
    Click(dlg.InternalLowEmissivityRB);
  }));
  EXPECT_DOUBLE_EQ(FCon->getInternalSurfaceResistance(id_ReturnUK), 0.30);
  EXPECT_DOUBLE_EQ(FCon->zgetExternalSurfaceResistance(id_ReturnUK), 0.04);
  EXPECT_EQ(FCon->InternalEmis, LowEmmissivity);
  EXPECT_EQ(FCon->ExternalEmis, HighEmmissivity);
  EXPECT_EQ(FCon->ConstructionElement, id_UWall);
}

TEST_F(ConstructionDialog, NeitherEmissivityButtonCountsAsLow) {
  // With no emissivity stored, neither radio button is checked. The calculation treats a side that
  // is not high as low, so the wall shows 0.300 and 0.070, the same as the low emissivity row of
  // the table.
  FCon->InternalEmis = NoEmmissivity;
  FCon->ExternalEmis = NoEmmissivity;
  FCon->ConstructionElement = id_UFlatRoof;
  Run([](TzEditConstructionDlg &dlg) {
    EXPECT_FALSE(dlg.InternalHighEmissivityRB->isChecked());
    EXPECT_FALSE(dlg.InternalLowEmissivityRB->isChecked());
    Choose(dlg.ElementTypeCB, id_UWall);
    EXPECT_EQ(dlg.InternalSurfaceResistanceEC->text(), "0.300");
    EXPECT_EQ(dlg.ExternalSurfaceResistanceEC->text(), "0.070");
  });
}

TEST_F(ConstructionDialog, WellVentilatedCavityGivesTheOutsideSurfaceRsi) {
  // The cavity goes in at index 1, directly inside the outside surface. A UK wall without it would
  // show 0.040 outside; with it the outside takes the inside value of 0.130.
  FCon->AddLayer(
      1, false,
      std::make_unique<TLayer>(Params("Vented cavity", id_VentedClearCavity6946_2007, 50, 0)));
  FCon->ConstructionElement = id_UFlatRoof;
  Run([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_UWall);
    EXPECT_EQ(dlg.InternalSurfaceResistanceEC->text(), "0.130");
    EXPECT_EQ(dlg.ExternalSurfaceResistanceEC->text(), "0.130");
    // An emissivity click recalculates too, and keeps Rse = Rsi.
    Click(dlg.InternalLowEmissivityRB);
    EXPECT_EQ(dlg.InternalSurfaceResistanceEC->text(), "0.300");
    EXPECT_EQ(dlg.ExternalSurfaceResistanceEC->text(), "0.300");
  });
}

TEST_F(ConstructionDialog, ShowingKeepsTheStoredSurfacesAndAFloorSwapsTheCaptions) {
  // Neither 0.111 nor 0.055 is a default in the table, so a recalculation on opening would show up
  // at once. The numbers stay with their boxes and only the captions swap: for this floor, 0.055
  // appears under "Internal Surface".
  FCon->SetSurfRes(0.111, 0.055, -1, -1);
  FCon->ConstructionElement = id_USolidGroundFloorz;
  Run([](TzEditConstructionDlg &dlg) {
    EXPECT_EQ(dlg.InternalSurfaceResistanceEC->text(), "0.111");
    EXPECT_EQ(dlg.ExternalSurfaceResistanceEC->text(), "0.055");
    EXPECT_EQ(dlg.ExternalSurfaceGB->title(), "Internal Surface");
    EXPECT_EQ(dlg.InternalSurfaceGB->title(), "External Surface");
  });
}

// ---- Element list and what each element shows ----

TEST_F(ConstructionDialog, ElementListAndTheControlsEachElementShows) {
  // One row for each element, with the visibility expected of the control that stands for each
  // group. The Brackets column is checked on the rainscreen cladding box.
  struct TShown {
    int Element;
    bool Windposts, RoofConstruction, LoftHatch, Inverted, Brackets, Pitch;
  };
  const TShown rows[] = {
      {id_UFlatRoof, false, false, false, true, false, false},
      {id_UWall, true, false, false, false, true, false},
      {id_UFloor, false, false, false, false, true, false},
      {id_UPitchedRoofz, false, false, true, false, false, true},
      {id_BRE443PitchedRoofInsulationAtCeilingz, false, true, true, false, false, false},
      {id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz, false, false, false, false, false, true},
      {id_BasementFloor, false, false, false, false, false, false},
  };
  // The rows run one after another in the same open dialog, so controls must both appear and
  // disappear as the element changes. The construction starts as a wall and the first row is a
  // flat roof, so even that row is a change.
  Run([&rows](TzEditConstructionDlg &dlg) {
    ASSERT_EQ(dlg.ElementTypeCB->count(), 11);
    EXPECT_EQ(dlg.ElementTypeCB->itemText(3), "Pitch roof, horizontal ceiling (legacy)");
    // Position 5 holds element 10: list positions and element numbers are not interchangeable,
    // which is why the tests select by item data.
    EXPECT_EQ(dlg.ElementTypeCB->itemData(5).toInt(), 10);
    EXPECT_EQ(dlg.ElementTypeCB->itemText(10), "Basement Floor");
    EXPECT_EQ(dlg.ConstructionDescriptionCB->count(), 16);
    EXPECT_EQ(dlg.RoofConstructionCB->count(), 5);
    for (const TShown &r : rows) {
      Choose(dlg.ElementTypeCB, r.Element);
      SCOPED_TRACE(r.Element);
      EXPECT_EQ(dlg.WindpostsCB->isVisible(), r.Windposts);
      EXPECT_EQ(dlg.RoofConstructionCB->isVisible(), r.RoofConstruction);
      EXPECT_EQ(dlg.LoftHatchInsulationCB->isVisible(), r.LoftHatch);
      EXPECT_EQ(dlg.InvertedFlatRoofCB->isVisible(), r.Inverted);
      EXPECT_EQ(dlg.RainscreenCladdingCB->isVisible(), r.Brackets);
      EXPECT_EQ(dlg.RoofPitchEC->isVisible(), r.Pitch);
    }
    // A windpost ticked on a wall is unticked when the element no longer offers it.
    Choose(dlg.ElementTypeCB, id_UWall);
    // The click ticks the box and brings up the length field. On the flat roof the box is hidden,
    // but its checked state can still be read, and it must be false rather than merely out of
    // sight.
    Click(dlg.WindpostsCB);
    EXPECT_TRUE(dlg.WindpostLengthMeterEC->isVisible());
    Choose(dlg.ElementTypeCB, id_UFlatRoof);
    EXPECT_FALSE(dlg.WindpostsCB->isChecked());
  });
}

// ---- Loft spaces ----

TEST_F(ConstructionDialog, RoofConstructionsPutTheirLoftSpaceInsideTheOutsideSurface) {
  Make(id_UFlatRoof);
  const int before = FCon->LayerCount();
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_BRE443PitchedRoofInsulationAtCeilingz);
    // Item data 2 is stored as id_SheetedRoofOverUnderlay, and its loft layer carries 0.2 m2K/W.
    // Item 4, used further down, carries 0.3.
    Choose(dlg.RoofConstructionCB, 2);
    // The fastener role goes to the insulation, which the loft space moves down a place.
    ChooseText(dlg.LightSteelFrameCB, "Insulation");
  }));
  ASSERT_EQ(FCon->LayerCount(), before + 1);
  EXPECT_EQ(FCon->Layer(1)->LayerName,
            "Sheeted roof, or tiled roof with felt or boards or similar under the tiles");
  EXPECT_EQ(FCon->Layer(1)->LayerType, id_LoftSpace);
  EXPECT_DOUBLE_EQ(FCon->Layer(1)->Resistance, 0.2);
  EXPECT_EQ(FCon->RoofConstruction, id_SheetedRoofOverUnderlay);
  // Looked up by name because the positions shift: the insulation goes from 2 to 3 and the brick
  // from 1 to 2. A role applied by the old position 2 would land on the brick, which the next
  // check rules out.
  EXPECT_EQ(Named("Insulation")->SteelFrameAndRailLayerType,
            id_BridgedByFastenersInLightSteelOrBridgedByMehanicalFasteners);
  EXPECT_EQ(Named("Brick")->SteelFrameAndRailLayerType, id_UndefinedSteelFrameAndRailLayerTypes);

  // Reopening must show the stored choices. Changing the roof construction must then replace the
  // loft layer, not add a second one, so the count stays at 1 while the resistance goes from 0.2
  // to 0.3.
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    EXPECT_EQ(dlg.RoofConstructionCB->currentData().toInt(), 2);
    EXPECT_EQ(dlg.LightSteelFrameCB->currentText(), "Insulation");
    Choose(dlg.RoofConstructionCB, 4);
  }));
  EXPECT_EQ(LoftSpaces(), 1);
  EXPECT_EQ(FCon->Layer(1)->LayerName, "Roof lined with boards and felt");
  EXPECT_DOUBLE_EQ(FCon->Layer(1)->Resistance, 0.3);
}

TEST_F(ConstructionDialog, PitchedRoofLoftSpaceGoesBelowTheLayerSelectedOnTheCard) {
  Make(id_UFlatRoof);
  // Grid rows match layer indexes here, so row 1 is the brick. The loft space is expected one
  // place below it, at index 2.
  QTableWidget grid(FCon->LayerCount(), 3);
  FLayerGrid = &grid;
  grid.setCurrentCell(1, 1); // the brick
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_UPitchedRoofz);
    Type(dlg.RoofPitchEC, "35");
  }));
  EXPECT_EQ(FCon->Layer(1)->LayerName, "Brick");
  EXPECT_EQ(FCon->Layer(2)->LayerName, "Loft space");
  EXPECT_DOUBLE_EQ(FCon->Layer(2)->Resistance, 0.18);
  EXPECT_DOUBLE_EQ(FCon->RoofPitch, 35);

  // An element 11 roof: the old loft goes, the new one comes with its own resistance; a
  // selection on a surface row puts it just inside the outside surface.
  grid.setCurrentCell(FCon->LayerCount() - 1, 1);
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz);
  }));
  // Changing between two loft elements removes the old loft layer before adding the new one. The
  // resistance goes from 0.18 to 0.16, so a reused layer with its old value would be noticed.
  EXPECT_EQ(LoftSpaces(), 1);
  EXPECT_EQ(FCon->Layer(1)->LayerName, "Loft space");
  EXPECT_DOUBLE_EQ(FCon->Layer(1)->Resistance, 0.16);

  // A wall has no loft, so the layer is taken out again and the brick returns to index 1.
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) { Choose(dlg.ElementTypeCB, id_UWall); }));
  EXPECT_EQ(LoftSpaces(), 0);
  EXPECT_EQ(FCon->Layer(1)->LayerName, "Brick");
}

TEST_F(ConstructionDialog, RoofConstructionMustBeChosen) {
  Make(id_UFlatRoof);
  const QString before = AllFields(*FCon);
  EXPECT_FALSE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_BRE443PitchedRoofInsulationAtCeilingz);
  }));
  // first() on an empty list is undefined, so the test stops here if no prompt was shown.
  ASSERT_FALSE(FPrompts.Texts().isEmpty());
  EXPECT_EQ(FPrompts.Texts().first(), "You must select the the roof construction");
  EXPECT_EQ(AllFields(*FCon), before);
}

// ---- SCI P312 checks ----

struct TRailCase {
  const char *Description;
  // Kept as text because the values are typed into the boxes as a user would type them.
  const char *Spacing, *Width, *Depth, *PerM2, *ProfileDepth;
  const char *Message; // null: accepted
};

// The first row sits exactly on the limits (spacing 1200, width and depth 40, 1.3 per m2, profile
// depth 25) and must be accepted. The other rows each put a single value out of range, so the
// first prompt can come from that check alone.
const TRailCase kRailCases[] = {
    {"limits themselves pass", "1200", "40", "40", "1.3", "25", nullptr},
    {"spacing below 1200", "1199", "40", "40", "1.3", "20", "Rail spacing must be > 1200"},
    {"width above 40", "1200", "40.1", "30", "1.3", "20", "Rail width must be > 0 and <= 40"},
    {"width 0", "1200", "0", "30", "1", "20", "Rail width must be > 0 and <= 40"},
    {"depth above 40", "1200", "40", "40.1", "1", "20", "Rail depth must be > 0 and <= 40"},
    {"more than 1.3 per m2", "1200", "40", "30", "1.31", "20",
     "Fasteners per square metre must be > 0 and <= 1.3"},
    {"profile deeper than 25", "1200", "40", "30", "1", "25.1",
     "For profiles deeper than 25mm, un-check \"Insulation is compressed by inner or outer "
     "sheet\" and use the compressed insulation thickness in the main calculation."},
    {"profile depth 0", "1200", "40", "30", "1", "0",
     "Enter \"Sheet profile width\", \"Sheet profile depth\" and \"Sheet profile seperation\""},
};

class RailChecks : public ConstructionDialog, public ::testing::WithParamInterface<TRailCase> {};

TEST_P(RailChecks, RefuseOutOfRangeValues) {
  const TRailCase &t = GetParam();
  const QString before = AllFields(*FCon);
  const bool closed = RunOK([&t](TzEditConstructionDlg &dlg) {
    // Ticking SCI P312 shows the rail fields that are filled in below and sets alpha to 1.6 by
    // itself, which is why alpha is never typed here yet is expected to be stored.
    Click(dlg.isSCI_P312CB);
    ASSERT_TRUE(dlg.RailSpacingEC->isVisible());
    ChooseText(dlg.LayerBridgedByRailCB, "Insulation");
    Click(dlg.isInsulationCompressedCB);
    // Naming a second compressed layer avoids the question that OK asks when compression is ticked
    // without one; otherwise that prompt would mix with the range messages.
    ChooseText(dlg.SecondCompressedLayerCB, "Block");
    // The fastener lambda and area have to be filled in as well, or OK would stop at the message
    // about missing fastener values.
    Type(dlg.FastenerTCEC, "50");
    Type(dlg.FastenersxAreaEC, "12");
    Type(dlg.RailSpacingEC, t.Spacing);
    Type(dlg.RailWidthEC, t.Width);
    Type(dlg.RailDepthEC, t.Depth);
    Type(dlg.FastenerpmEC, t.PerM2);
    Type(dlg.SheetProfileDepthEC, t.ProfileDepth);
  });
  if (!t.Message) {
    EXPECT_TRUE(closed);
    // An accepted row must close without a single prompt, not merely end up closed.
    EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();
    EXPECT_TRUE(FCon->isSCI_P312);
    EXPECT_DOUBLE_EQ(FCon->P312_mm_RailSpacing_s, 1200);
    EXPECT_DOUBLE_EQ(FCon->P312_mm_RailDepth_d, 40);
    EXPECT_DOUBLE_EQ(FCon->Fastenerpm, 1.3);
    EXPECT_DOUBLE_EQ(FCon->Alpha, 1.6);
    EXPECT_EQ(Named("Insulation")->SteelFrameAndRailLayerType, id_BridgedByRail);
    EXPECT_TRUE(Named("Block")->IsSecondCompressedLayer);
    return;
  }
  EXPECT_FALSE(closed);
  ASSERT_FALSE(FPrompts.Texts().isEmpty());
  // Only the first prompt is compared, because it belongs to the check that stopped OK. The
  // snapshot then confirms that the refused values were not left in the construction.
  EXPECT_EQ(FPrompts.Texts().first(), t.Message);
  EXPECT_EQ(AllFields(*FCon), before);
}

INSTANTIATE_TEST_SUITE_P(Table, RailChecks, ::testing::ValuesIn(kRailCases), [](const auto &p) {
  return ReadableTestName(p.index, p.param.Description);
});

TEST_F(ConstructionDialog, P312NeedsTheRailLayerAndTheFastenerValues) {
  // The checks run in order: with nothing filled in, the missing rail layer is reported first.
  // Choosing that layer in the second run lets OK get as far as the fastener values.
  EXPECT_FALSE(RunOK([](TzEditConstructionDlg &dlg) { Click(dlg.isSCI_P312CB); }));
  EXPECT_EQ(FPrompts.Texts().value(0), "You must select the layer the rails bridge");
  // The prompt list keeps growing between runs, so it is emptied for value(0) to mean the first
  // prompt of the next run. value(0) gives an empty string if there was none, so the comparison
  // fails without a crash.
  FPrompts.Clear();
  EXPECT_FALSE(RunOK([](TzEditConstructionDlg &dlg) {
    Click(dlg.isSCI_P312CB);
    ChooseText(dlg.LayerBridgedByRailCB, "Insulation");
  }));
  EXPECT_EQ(FPrompts.Texts().value(0),
            "Enter \"Alpha\", \"Fastener lambda\", \"Fasteners per square metre\" and "
            "\"Fasteners cross- sectional area\"");
  EXPECT_FALSE(FCon->isSCI_P312);
}

TEST_F(ConstructionDialog, SecondCompressedLayerQuestionYesKeepsTheDialogOpen) {
  // Compression is ticked but no second compressed layer is chosen, which makes OK ask its
  // question. The same entries are used for both runs, since the first one writes nothing.
  auto act = [](TzEditConstructionDlg &dlg) {
    Click(dlg.isSCI_P312CB);
    ChooseText(dlg.LayerBridgedByRailCB, "Insulation");
    Click(dlg.isInsulationCompressedCB);
    Type(dlg.FastenerTCEC, "50");
    Type(dlg.FastenerpmEC, "1");
    Type(dlg.FastenersxAreaEC, "12");
    Type(dlg.RailDepthEC, "30");
  };
  // Answers are queued before the dialog opens, because the question appears in the middle of the
  // OK click. Yes goes back to the dialog and OK is not completed; No accepts the entries as they
  // are.
  FPrompts.QueueAnswer(pbYes);
  EXPECT_FALSE(RunOK(act));
  EXPECT_FALSE(FCon->isSCI_P312);
  FPrompts.QueueAnswer(pbNo);
  EXPECT_TRUE(RunOK(act));
  EXPECT_TRUE(FCon->isSCI_P312);
  EXPECT_TRUE(FCon->isInsulationCompressed);
}

// ---- Steel frame and fastener rules ----

TEST_F(ConstructionDialog, SteelFrameP312AndPointTransmittanceRules) {
  // 0.4 differs from the fixed values 0.8 and 1.6, so the box shows plainly whether alpha is the
  // user's own or set by a rule.
  FCon->Alpha = 0.4;
  Run([](TzEditConstructionDlg &dlg) {
    EXPECT_TRUE(dlg.NotSteelFrameRB->isChecked());
    EXPECT_TRUE(dlg.AlphaEC->isEnabled());
    EXPECT_EQ(dlg.AlphaEC->text(), "0.4");
    EXPECT_FALSE(dlg.StudSpacingEC->isVisible());

    // A warm frame fixes alpha at 0.8 and locks the box; the cold or hybrid frame below fixes it
    // at 1.6 and also shows the stud spacing and flange width.
    Click(dlg.WarmSteelFrameRB);
    EXPECT_FALSE(dlg.AlphaEC->isEnabled());
    EXPECT_EQ(dlg.AlphaEC->text(), "0.8");
    EXPECT_FALSE(dlg.FlangeWidthGB->isVisible());

    Click(dlg.ColdHybridSteelFrameRB);
    EXPECT_EQ(dlg.AlphaEC->text(), "1.6");
    EXPECT_TRUE(dlg.StudSpacingEC->isVisible());
    EXPECT_TRUE(dlg.FlangeWidthGB->isVisible());

    // SCI P312 takes the construction out of the steel frames.
    Click(dlg.isSCI_P312CB);
    EXPECT_TRUE(dlg.NotSteelFrameRB->isChecked());
    EXPECT_EQ(dlg.MechanicalFastenersGB->title(), "Brackets");
    EXPECT_EQ(dlg.LightSteelFrameST->text(), "Layer bridged by brackets");
    EXPECT_EQ(dlg.FastenerTCST->text(), "Bracket lambda");
    EXPECT_EQ(dlg.AlphaEC->text(), "1.6");
    EXPECT_FALSE(dlg.AlphaEC->isEnabled());
    EXPECT_TRUE(dlg.RailSpacingEC->isVisible());

    // And a steel frame takes it out of SCI P312.
    Click(dlg.WarmSteelFrameRB);
    EXPECT_FALSE(dlg.isSCI_P312CB->isChecked());
    EXPECT_EQ(dlg.MechanicalFastenersGB->title(), "Mechanical fasteners");
    EXPECT_EQ(dlg.AlphaEC->text(), "0.8");
    EXPECT_FALSE(dlg.RailSpacingEC->isVisible());

    Click(dlg.NotSteelFrameRB);
    EXPECT_TRUE(dlg.AlphaEC->isEnabled());
    // The lambda box is reused for a point value in W/K. Alpha, the fastener area and the recess
    // are locked while that method is on.
    Click(dlg.UsePointThermalTransmittanceCB);
    EXPECT_EQ(dlg.FastenerTCST->text(), "Point thermal transmittance");
    EXPECT_EQ(dlg.FastenerTCSTU->text(), "W/K");
    EXPECT_FALSE(dlg.AlphaEC->isEnabled());
    EXPECT_FALSE(dlg.FastenersxAreaEC->isEnabled());
    EXPECT_FALSE(dlg.RecessEC->isEnabled());
  });
}

TEST_F(ConstructionDialog, FastenerCorrectionEntryFillsTheBoxes) {
  // The fields are name, alpha, lambda, fasteners per m2, area, recess and a flag. "on" in the
  // last field selects point thermal transmittance, so in the second entry 0.02 is a W/K value
  // rather than a conductivity.
  MechFastCorrList = {"Roof fixings|0.8|50|4|12.5|2|", "Brackets|0|0.02|3|||on"};
  // The index counts from 1 for the list entries, as 0 means no entry. 2 is therefore "Brackets".
  FCon->zMechanicalFastenerCorrectionCBIndex = 2;
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    EXPECT_EQ(dlg.MechanicalFastenerCorrectionCB->currentText(), "Brackets");
    EXPECT_TRUE(dlg.EditMechCorrBT->isEnabled());
    // Showing keeps the construction's own values.
    EXPECT_EQ(dlg.AlphaEC->text(), "0.0");
    dlg.MechanicalFastenerCorrectionCB->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the signal Qt sends when a user picks an item. It
    // is emitted by hand so that the boxes are filled; opening the dialog must leave them alone.
    emit dlg.MechanicalFastenerCorrectionCB->activated(1);
    EXPECT_EQ(dlg.AlphaEC->text(), "0.8");
    EXPECT_EQ(dlg.FastenerTCEC->text(), "50");
    EXPECT_EQ(dlg.FastenerpmEC->text(), "4");
    EXPECT_EQ(dlg.FastenersxAreaEC->text(), "12.5");
    EXPECT_EQ(dlg.RecessEC->text(), "2");
    EXPECT_FALSE(dlg.UsePointThermalTransmittanceCB->isChecked());
    dlg.MechanicalFastenerCorrectionCB->setCurrentIndex(2);
    emit dlg.MechanicalFastenerCorrectionCB->activated(2);
    EXPECT_TRUE(dlg.UsePointThermalTransmittanceCB->isChecked());
    EXPECT_EQ(dlg.FastenerTCST->text(), "Point thermal transmittance");
    dlg.MechanicalFastenerCorrectionCB->setCurrentIndex(0);
    emit dlg.MechanicalFastenerCorrectionCB->activated(0);
    // Going back to no entry empties the boxes and disables the edit button. Entry 1 is then
    // chosen again so that OK has known values to store.
    EXPECT_EQ(dlg.AlphaEC->text(), "");
    EXPECT_FALSE(dlg.EditMechCorrBT->isEnabled());
    dlg.MechanicalFastenerCorrectionCB->setCurrentIndex(1);
    emit dlg.MechanicalFastenerCorrectionCB->activated(1);
  }));
  EXPECT_EQ(FCon->zMechanicalFastenerCorrectionCBIndex, 1);
  EXPECT_DOUBLE_EQ(FCon->Alpha, 0.8);
  EXPECT_DOUBLE_EQ(FCon->FastenerTC, 50);
  EXPECT_DOUBLE_EQ(FCon->Fastenerpm, 4);
  EXPECT_DOUBLE_EQ(FCon->mmsquFastenersxArea, 12.5);
  EXPECT_DOUBLE_EQ(FCon->FastenersRecess, 2);
}

TEST_F(ConstructionDialog, ValuesNotTouchedKeepTheirFullPrecision) {
  // The box shows this as 0.1235. Reading the text back on OK would lose the remaining digits, so
  // a box left untouched must not overwrite the stored number.
  FCon->FastenerTC = 0.123456789;
  FCon->RoofPitch = 32.25;
  ASSERT_TRUE(
      RunOK([](TzEditConstructionDlg &dlg) { EXPECT_EQ(dlg.FastenerTCEC->text(), "0.1235"); }));
  EXPECT_DOUBLE_EQ(FCon->FastenerTC, 0.123456789);
  EXPECT_DOUBLE_EQ(FCon->RoofPitch, 32.25);
}

// ---- Notes, unheated space, phrases ----

TEST_F(ConstructionDialog, NotesShowAsLinesAndAreStoredTrimmedWithBars) {
  // Notes are stored on one line with a bar between the lines, and the memo shows each part on its
  // own line.
  FCon->UvalueReportNotes = "First part|Second part";
  Run([](TzEditConstructionDlg &dlg) {
    EXPECT_EQ(dlg.UvalueReportNotesMemo->toPlainText(), "First part\nSecond part");
    dlg.UvalueReportNotesMemo->setPlainText("Changed");
  });
  EXPECT_EQ(FCon->UvalueReportNotes, "First part|Second part"); // Cancel
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    dlg.PageControl->setCurrentIndex(2);
    // The leading spaces and trailing blank lines must go before the line breaks become bars;
    // otherwise the stored text would end in empty parts.
    dlg.UvalueReportNotesMemo->setPlainText("  Line one\nLine two\n\n");
  }));
  EXPECT_EQ(FCon->UvalueReportNotes, "Line one|Line two");
}

TEST_F(ConstructionDialog, AllFiftyExternalElementRowsAreStored) {
  // Each entry holds an area and a U-value. Only two rows are given, and the grid still has to
  // show fifty.
  FCon->ExternalElements = {"60|0.3", "40|2"};
  FCon->Use6946Post2007 = false;
  FCon->A_Externalz = 12;
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    QTableWidget *g = dlg.ExternalElementsSG;
    ASSERT_EQ(g->rowCount(), 50);
    EXPECT_EQ(g->item(1, 0)->text(), "1");
    EXPECT_EQ(g->item(0, 1)->text(), "60");
    EXPECT_EQ(g->item(1, 2)->text(), "2");
    EXPECT_EQ(g->item(2, 1)->text(), "");
    EXPECT_TRUE(dlg.UsePre2007MethodCB->isChecked());
    EXPECT_EQ(dlg.A_ExternalzEC->text(), "12.00");
    g->item(3, 1)->setText("5.5");
    g->item(3, 2)->setText("1");
    Type(dlg.A_InternalEC, "50");
    Type(dlg.VentilationRateEC, "3");
    Type(dlg.VolumeOfUnheatedSpaceEC, "100");
    // The box opened ticked because Use6946Post2007 is false, so this click clears it and switches
    // to the 2007 method.
    Click(dlg.UsePre2007MethodCB);
  }));
  // The two entries have grown to fifty. Rows left empty are written as zeros, and rows that were
  // filled in get three decimals.
  ASSERT_EQ(FCon->ExternalElements.size(), 50);
  EXPECT_EQ(FCon->ExternalElements[0], "60.000|0.300");
  EXPECT_EQ(FCon->ExternalElements[2], "0.000|0.000");
  EXPECT_EQ(FCon->ExternalElements[3], "5.500|1.000");
  EXPECT_TRUE(FCon->Use6946Post2007);
  EXPECT_DOUBLE_EQ(FCon->A_Externalz, 0); // not used by the 2007 method
  // Inside area over heat loss: 60 x 0.3 = 18, 40 x 2 = 80 and 5.5 x 1 = 5.5 from the elements,
  // plus 0.33 x 3 x 100 = 99 for ventilation. That is 50 / 202.5, about 0.247 m2K/W.
  EXPECT_NEAR(FCon->getUnheatedSpaceResistance(), 50.0 / (18 + 80 + 5.5 + 99), 1e-12);
  Run([](TzEditConstructionDlg &dlg) {
    EXPECT_EQ(dlg.ExternalElementsSG->item(2, 1)->text(), ""); // an empty row stays empty
    EXPECT_EQ(dlg.ExternalElementsSG->item(3, 1)->text(), "5.5");
  });
}

TEST_F(ConstructionDialog, StandardPhrasesAddReplaceAndAreKept) {
  UvalueNotesList.Clear();
  // The list holds the phrase with its line break, while the combo joins the lines with a space so
  // that it fits on one row.
  UvalueNotesList.Add("Ventilate the roof space.\r\nSee BS 5250.");
  ASSERT_TRUE(RunOK([this](TzEditConstructionDlg &dlg) {
    ASSERT_EQ(dlg.StandardUvaluePhrasesCB->count(), 1);
    EXPECT_EQ(dlg.StandardUvaluePhrasesCB->itemText(0), "Ventilate the roof space. See BS 5250.");
    dlg.UvalueReportNotesMemo->setPlainText("Own note");
    // Yes adds the phrase after the existing note with a blank line between them; No, queued
    // further down, replaces the whole note.
    FPrompts.QueueAnswer(pbYes);
    dlg.StandardUvaluePhrasesCB->setCurrentIndex(0);
    emit dlg.StandardUvaluePhrasesCB->activated(0);
    EXPECT_EQ(dlg.UvalueReportNotesMemo->toPlainText(),
              "Own note\n\nVentilate the roof space.\nSee BS 5250.");
    FPrompts.QueueAnswer(pbNo);
    emit dlg.StandardUvaluePhrasesCB->activated(0);
    EXPECT_EQ(dlg.UvalueReportNotesMemo->toPlainText(), "Ventilate the roof space.\nSee BS 5250.");

    // The click on the button blocks while the phrase dialog is open, so the action for that inner
    // dialog must be registered first.
    WhenModal<TStandardPhraseDlg>(
        [](TStandardPhraseDlg &p) { p.PhraseMemo->setPlainText("Check the DPC.\nTwo lines."); });
    Click(dlg.NewPhraseBT);
    EXPECT_EQ(dlg.StandardUvaluePhrasesCB->count(), 2);
  }));
  EXPECT_EQ(FCon->UvalueReportNotes, "Ventilate the roof space.|See BS 5250.");
  // The new phrase is in the user's file, read back as it was typed.
  UvalueNotesList.Clear();
  LoadUvalueNotesFile(TQelFilenames::UserDefinedUvalueNotesFileName());
  ASSERT_EQ(UvalueNotesList.Count(), 2);
  // The memo works with plain line feeds, but the list and the file use CR LF. The new phrase is
  // found at index 0, ahead of the older one.
  EXPECT_EQ(UvalueNotesList.Strings(0), "Check the DPC.\r\nTwo lines.");

  FPrompts.Clear();
  Run([this](TzEditConstructionDlg &dlg) {
    // The combo opens with nothing selected, so the first click only prompts. The second click,
    // with a phrase selected, changes that entry in place and leaves the count at 2.
    Click(dlg.EditPhraseBT);
    EXPECT_EQ(FPrompts.Texts().value(0), "Select a phrase to edit.");
    dlg.StandardUvaluePhrasesCB->setCurrentIndex(0);
    WhenModal<TStandardPhraseDlg>([](TStandardPhraseDlg &p) {
      EXPECT_EQ(p.PhraseMemo->toPlainText(), "Check the DPC.\nTwo lines.");
      p.PhraseMemo->setPlainText("Check the damp-proof course.");
    });
    Click(dlg.EditPhraseBT);
    ASSERT_EQ(dlg.StandardUvaluePhrasesCB->count(), 2);
    EXPECT_EQ(dlg.StandardUvaluePhrasesCB->itemText(0), "Check the damp-proof course.");
  });
  // The phrase list is global, so it is emptied to keep these phrases out of later tests.
  UvalueNotesList.Clear();
}

// ---- Cancel and the ground floor dialogs ----

TEST_F(ConstructionDialog, CancelLeavesEveryFieldAsItWas) {
  MechFastCorrList = {"Roof fixings|0.8|50|4|12.5|2|"};
  const QString before = AllFields(*FCon);
  // Run rejects by default, so this is a Cancel after edits to combos, radio buttons, a grid cell
  // and the memo. None of them may reach the exported fields.
  Run([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_BRE443PitchedRoofInsulationAtCeilingz);
    Choose(dlg.RoofConstructionCB, 1);
    Click(dlg.InternalLowEmissivityRB);
    Click(dlg.ColdHybridSteelFrameRB);
    dlg.MechanicalFastenerCorrectionCB->setCurrentIndex(1);
    emit dlg.MechanicalFastenerCorrectionCB->activated(1);
    ChooseText(dlg.LightSteelFrameCB, "Insulation");
    Type(dlg.A_InternalEC, "20");
    dlg.ExternalElementsSG->item(0, 1)->setText("3");
    dlg.UvalueReportNotesMemo->setPlainText("Not kept");
    dlg.ConstructionDescriptionCB->setCurrentText("Not kept either");
  });
  EXPECT_EQ(AllFields(*FCon), before);
}

TEST_F(ConstructionDialog, CancelledGroundFloorDialogWritesNothingAndKeepsTheDialogOpen) {
  FCon->RoofPitch = 40;
  FCon->Alpha = 0.8;
  const QString before = AllFields(*FCon);
  bool stillOpen = false;
  Run([&stillOpen](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_BasementWall);
    Type(dlg.RoofPitchEC, "20");
    Type(dlg.AlphaEC, "4");
    Click(dlg.InternalLowEmissivityRB);
    // OK on a basement wall opens the ground floor dialog from within the click. Its action is
    // registered beforehand, with Rejected to play the user's Cancel.
    WhenModal<TzzGroundFloorDialog>(
        [](TzzGroundFloorDialog &gf) {
          // A new basement wall starts 2.5 m deep.
          EXPECT_EQ(gf.MeterFloorHeightAboveExtGroundEC->text(), "2.500");
          EXPECT_TRUE(gf.BasementWallNote1ST->isVisible());
          ASSERT_TRUE(gf.Construction);
          // The inner dialog must already work with the newly chosen element, although a Cancel
          // has to leave the construction as a wall.
          EXPECT_EQ(gf.Construction->ConstructionElement, id_BasementWall);
        },
        QDialog::Rejected);
    ClickOK(dlg);
    // Read here because the dialog object no longer exists once Run returns. ClickOK has come back
    // by now, as the inner dialog is closed.
    stillOpen = dlg.isVisible();
  });
  EXPECT_TRUE(stillOpen);
  // Cancel after the cancelled ground floor: every field as before, element and depth too.
  EXPECT_EQ(AllFields(*FCon), before);
  EXPECT_EQ(FCon->ConstructionElement, id_UWall);
  EXPECT_DOUBLE_EQ(FCon->MeterFloorHeightAboveExtGround, 0.225);
}

TEST_F(ConstructionDialog, ConfirmedGroundFloorDialogCompletesTheOK) {
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_BasementWall);
    // The outer OK succeeds only if this inner dialog is confirmed, so RunOK returning true covers
    // both.
    WhenModal<TzzGroundFloorDialog>([](TzzGroundFloorDialog &gf) {
      Type(gf.FloorPOverAEC, "0.5");
      Type(gf.MeterFloorHeightAboveExtGroundEC, "2.8");
    });
  }));
  EXPECT_EQ(FCon->ConstructionElement, id_BasementWall);
  EXPECT_DOUBLE_EQ(FCon->MeterFloorHeightAboveExtGround, 2.8);
  EXPECT_DOUBLE_EQ(FCon->FloorPOverA, 0.5);
  // A basement wall takes the floor layer order: the inside surface moves to index 0 and the
  // ground is last, the reverse of the wall this construction started as.
  EXPECT_EQ(FCon->Layer(0)->LayerName, "Inside surface");
  EXPECT_EQ(FCon->Layer(FCon->LayerCount() - 1)->LayerName, "Ground");
  // A floor's first layer is its inside surface.
  EXPECT_DOUBLE_EQ(FCon->zgetExternalSurfaceResistance(id_ReturnUK), 0.13);
  EXPECT_DOUBLE_EQ(FCon->getInternalSurfaceResistance(id_ReturnUK), 0.04);
}

TEST_F(ConstructionDialog, AustralianSuspendedFloorKeepsTheGroundResistancesItWasGiven) {
  Make(id_UWall, id_Australia_UvalueRegion);
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) {
    Choose(dlg.ElementTypeCB, id_USuspendedGroundFloor);
    WhenModal<TAuzGroundFloorDialog>([](TAuzGroundFloorDialog &a) {
      Click(a.NonVentilatedRB);
      Click(a.LowEmissivityRB);
    });
  }));
  const TLayer *ground = FCon->Layer(FCon->LayerCount() - 1);
  // These two values come from the options clicked in the ground floor dialog. The outer dialog's
  // surface boxes must not overwrite them when OK finishes.
  EXPECT_DOUBLE_EQ(ground->TLayer_OutwardThermalResistance, 0.58);
  EXPECT_DOUBLE_EQ(ground->TLayer_InwardThermalResistance, 0.56);
  // The inside surface from the dialog's boxes: set 2, suspended floor.
  EXPECT_DOUBLE_EQ(FCon->Layer(0)->TLayer_OutwardThermalResistance, 0.16);
  EXPECT_DOUBLE_EQ(FCon->Layer(0)->TLayer_InwardThermalResistance, 0.11);
  // The subfloor air film sits directly above the ground, hence the last index but one.
  const TLayer *film = FCon->Layer(FCon->LayerCount() - 2);
  EXPECT_EQ(film->LayerType, id_AuzSubfloorAirFilm);
  EXPECT_EQ(FCon->AuzVentedGroundFloor, id_NonVented);

  // Back to a wall: the air film goes.
  ASSERT_TRUE(RunOK([](TzEditConstructionDlg &dlg) { Choose(dlg.ElementTypeCB, id_UWall); }));
  for (int i = 0; i < FCon->LayerCount(); ++i)
    EXPECT_NE(FCon->Layer(i)->LayerType, id_AuzSubfloorAirFilm);
}

TEST_F(ConstructionDialog, EntryFunctionReportsOK) {
  WhenModal<TzEditConstructionDlg>([](TzEditConstructionDlg &dlg) {
    Type(dlg.AlphaEC, "0.5");
    ClickOK(dlg);
  });
  // Passes null for the parent and both grids: the entry function must work without a card behind
  // it.
  EXPECT_TRUE(EditConstructionProperties(nullptr, *FCon, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(FCon->Alpha, 0.5);
  WhenModal<TzEditConstructionDlg>([](TzEditConstructionDlg &) {}, QDialog::Rejected);
  EXPECT_FALSE(EditConstructionProperties(nullptr, *FCon, nullptr, nullptr));
}

TEST_F(ConstructionDialog, CardCommandsReachTheDialogsThroughTheirEntryFunctions) {
  TUvalueAndSAPProject project;
  // CurrentProject is global, so the old pointer is kept and put back at the end. The card lives
  // in the inner block, which destroys it before the project it works on is replaced.
  TUvalueAndSAPProject *const previous = CurrentProject;
  CurrentProject = &project;
  {
    TframeSAP10Uvalue card;
    card.resize(1280, 800);
    TframeSAP10Uvalue::TCardHandlers h;
    // The handlers capture the card by reference and are held by that same card, so they do not
    // outlive it. They connect its commands to the same entry functions the application code
    // offers.
    h.EditConstruction = [&card](TConstruction &c) {
      return EditConstructionProperties(&card, c, card.UvalueSG, card.UvalueVarLayerSG);
    };
    h.EditGroundFloor = [&card](TConstruction &c, int element) {
      return EditGroundFloorOf(&card, c, element);
    };
    card.SetHandlers(h);
    card.OpenUvalueCard(FCon.get());
    const int rows = card.UvalueSG->rowCount();

    // Cancel: nothing changes, the project stays clean.
    WhenModal<TzEditConstructionDlg>(
        [](TzEditConstructionDlg &dlg) { Choose(dlg.ElementTypeCB, id_UPitchedRoofz); },
        QDialog::Rejected);
    card.actEditConstructionExecute();
    EXPECT_FALSE(project.Dirty());
    EXPECT_EQ(card.UvalueSG->rowCount(), rows);

    // OK: the loft space goes below the row selected on the card (the brick).
    card.FocusGrid(card.UvalueSG);
    // Card rows count from 1, unlike layer indexes, so row 2 is layer 1, the brick. The loft space
    // then becomes layer 2 and the grid gains one row.
    card.SetSelectedRow(card.UvalueSG, 2);
    WhenModal<TzEditConstructionDlg>([](TzEditConstructionDlg &dlg) {
      Choose(dlg.ElementTypeCB, id_UPitchedRoofz);
      ClickOK(dlg);
    });
    card.actEditConstructionExecute();
    EXPECT_TRUE(project.Dirty());
    ASSERT_EQ(card.UvalueSG->rowCount(), rows + 1);
    EXPECT_EQ(FCon->Layer(2)->LayerName, "Loft space");

    // The ground row of a ground floor opens the ground floor dialog.
    FCon->ConstructionElement = id_USolidGroundFloorz;
    card.RefreshUvalueCard();
    card.SetSelectedRow(card.UvalueSG, card.UvalueSG->rowCount());
    bool opened = false;
    WhenModal<TzzGroundFloorDialog>(
        [&opened](TzzGroundFloorDialog &gf) {
          // Stays false both when the dialog never opens and when it opens with another element,
          // so the check after the click covers both cases.
          opened = gf.Construction->ConstructionElement == id_USolidGroundFloorz;
        },
        QDialog::Rejected);
    card.EditLayerClick(card.UvalueSG);
    EXPECT_TRUE(opened);
  }
  CurrentProject = previous;
}

TEST_F(ConstructionDialog, Screenshot) {
  MechFastCorrList = TUvalueSingle::BuiltInMechFastCorrLines();
  FCon->ConstructionDescription = "Brick and block cavity wall, full fill";
  // The cladding and windpost flags, with the P312 and compression clicks below, bring up fields
  // that would otherwise be hidden, so the pictures show them.
  FCon->isRainscreenCladding = true;
  FCon->HasWindpost = true;
  const QString folder = vuvtest::ScreenshotDir();
  Run([&folder](TzEditConstructionDlg &dlg) {
    Click(dlg.isSCI_P312CB);
    Click(dlg.isInsulationCompressedCB);
    dlg.RainAndBrackectSystem2CB->setCurrentIndex(2);
    // Each tab is made current before it is grabbed. The files are numbered from 1, and a picture
    // that cannot be saved fails the test.
    for (int page = 0; page < dlg.PageControl->count(); ++page) {
      dlg.PageControl->setCurrentIndex(page);
      EXPECT_TRUE(dlg.grab().save(
          QDir(folder).filePath(QString("construction-dialog-page%1.png").arg(page + 1))));
    }
  });
}

} // namespace

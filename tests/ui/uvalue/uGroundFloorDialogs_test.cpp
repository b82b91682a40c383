// The ground floor dialogs driven through their widgets: perimeter and P/A, the deck layers
// they keep in step, the checks of OK, basements, products from the database, and the
// Australian suspended floor with its air film and ground resistances.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uAuzGroundFloorDialog.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uUvalueDatabaseDialog.h"
#include "uzzGroundFloorDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <type_traits>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

// Opens the ground floor dialogs on a small test floor, works their widgets and checks two things:
// what the dialog shows while it is open, and what the construction holds once it has closed. The
// fixture builds the floor, and Edit ties a test together: it registers a function to run inside
// the dialog, opens the dialog and reports whether OK was accepted. Several tests call Edit
// repeatedly on the same construction, so the values left by one pass are the starting point of
// the next. Two tables supply the cases for the refusals of OK and for the Australian air films.
void Type(QLineEdit *box, const QString &text) {
  box->selectAll();
  // Typing an empty string sends no keys and would leave the old value in place, so an empty text
  // needs clear().
  if (text.isEmpty())
    box->clear();
  else
    QTest::keyClicks(box, text);
}

// A click where the button's indicator and caption are, as the user's would be.
void Click(QAbstractButton *b) {
  // Aims near the left edge because the centre of a wide button can lie outside the area that Qt
  // accepts for a click.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void ClickOK(QDialog &dlg) {
  auto *buttons = dlg.findChild<QDialogButtonBox *>();
  // A failed ASSERT here leaves this helper but not the calling test, which carries on with the
  // dialog still open.
  ASSERT_TRUE(buttons);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class GroundFloor : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Held first: its set-up empties the product lists the tests fill.
    FUvalueSingle.emplace();
    // Gives each test a UK floor. Tests for other regions call Make again, which replaces it.
    Make(id_UK_UvalueRegion);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the construction first, then the held singleton,
    // then the base fixture.
    FCon.reset();
    FUvalueSingle.reset();
    DialogTest::TearDown();
  }
  // Inside surface, insulation, ground.
  TConstruction &Make(UValueRegions region) {
    // Destroys the previous construction, so layer pointers or references taken from it must not
    // be used after this call.
    FCon = std::make_unique<TConstruction>("Floor 1", "Test floor");
    FCon->ConstructionProjectRegion = region;
    FCon->ConstructionElement = id_USolidGroundFloorz;
    TLayerParams p;
    p.NewName = "Floor insulation";
    p.NewLayerType = id_Normal;
    p.NewThickness = 100;
    p.Newlambda = 0.022;
    p.NewMoistSens = -1;
    // Index 1 lies between the two surface layers that the new construction already has.
    FCon->AddLayer(1, false, std::make_unique<TLayer>(p));
    // A P/A above zero is needed for OK to be accepted, so tests that do not touch it can still
    // close the dialog.
    FCon->FloorPOverA = 0.5;
    return *FCon;
  }
  // Opens the card's ground floor editing for Element; Act runs in the dialog, then OK is
  // clicked (a refused OK leaves the dialog to be cancelled). True when it closed with OK.
  template <class T = TzzGroundFloorDialog>
  bool Edit(int Element, const std::function<void(std::type_identity_t<T> &)> &Act,
            bool ok = true) {
    // Act can be captured by reference because Edit does not return until the dialog has closed.
    // The type_identity_t in the signature keeps T from being deduced from Act, so a plain lambda
    // converts to std::function and T comes from the default or from the explicit argument.
    WhenModal<T>(
        [&Act, ok](T &dlg) {
          Act(dlg);
          if (ok)
            ClickOK(dlg);
        },
        QDialog::Rejected);
    // Element is passed separately from the construction's own ConstructionElement, and the two
    // may differ when the dialog opens.
    return EditGroundFloorOf(nullptr, *FCon, Element);
  }
  // Used to show that repeated edits neither duplicate a generated layer nor leave an old one
  // behind.
  int LayersOfType(LayerTypes type) const {
    int n = 0;
    for (int i = 0; i < FCon->LayerCount(); ++i)
      n += FCon->Layer(i)->LayerType == type;
    return n;
  }
  // Counts from the bottom: 0 is the last surface and 1 the layer just above it, so with five
  // layers Last(1) is index 3. The layer still belongs to FCon.
  const TLayer *Last(int fromEnd = 0) const {
    return FCon->Layer(FCon->LayerCount() - 1 - fromEnd);
  }

  // An optional, so that SetUp and TearDown decide when the reference is taken and released, not
  // the fixture's constructor and destructor.
  std::optional<TSingletonRef<TUvalueSingle>> FUvalueSingle;
  std::unique_ptr<TConstruction> FCon;
};

TEST_F(GroundFloor, PerimeterAreaAndPoverAFollowEachOther) {
  ASSERT_TRUE(Edit(id_USolidGroundFloorz, [](TzzGroundFloorDialog &dlg) {
    EXPECT_FALSE(dlg.FloorPerimeterEC->isVisible());
    EXPECT_EQ(dlg.FloorPOverAEC->text(), "0.50000");
    // The perimeter box is hidden until this is ticked.
    Click(dlg.PoverACalculatedCB);
    EXPECT_TRUE(dlg.FloorPerimeterEC->isVisible());
    Type(dlg.FloorAreaEC, "100");
    // 40 / 100 gives 0.4.
    Type(dlg.FloorPerimeterEC, "40");
    EXPECT_EQ(dlg.FloorPOverAEC->text(), "0.40000");
    // Now the other way round: the area stays at 100 and the perimeter becomes 0.5 x 100 = 50.
    Type(dlg.FloorPOverAEC, "0.5");
    EXPECT_EQ(dlg.FloorPerimeterEC->text(), "50.000");
    // A perimeter over an area of nothing gives a P/A of 0.
    Type(dlg.FloorAreaEC, "0");
    EXPECT_EQ(dlg.FloorPOverAEC->text(), "0.00000");
    // 40 / 130 is 0.30769..., which five decimals cannot hold exactly. That lets the check after
    // OK tell the full value from the text in the box.
    Type(dlg.FloorAreaEC, "130");
    Type(dlg.FloorPerimeterEC, "40");
  }));
  EXPECT_TRUE(FCon->PoverACalculated);
  EXPECT_DOUBLE_EQ(FCon->FloorArea, 130);
  EXPECT_DOUBLE_EQ(FCon->FloorPerimeter, 40);
  // The derived P/A is kept whole, not as its five-decimal text.
  EXPECT_DOUBLE_EQ(FCon->FloorPOverA, 40.0 / 130);
  EXPECT_EQ(FCon->ConstructionElement, id_USolidGroundFloorz);
}

// The perimeter is worked out from the stored area, 0.45 x 80 = 36, although the box for it was
// not switched on.
TEST_F(GroundFloor, WithoutCalculatingPoverAThePerimeterFollowsIt) {
  FCon->FloorArea = 80;
  ASSERT_TRUE(Edit(id_USolidGroundFloorz, [](TzzGroundFloorDialog &dlg) {
    Type(dlg.FloorPOverAEC, "0.45");
    EXPECT_EQ(dlg.FloorPerimeterEC->text(), "36.000");
  }));
  EXPECT_DOUBLE_EQ(FCon->FloorPerimeter, 36);
}

TEST_F(GroundFloor, DefaultButtonFillsTheIso13370Defaults) {
  FCon->ConstructionElement = id_USuspendedGroundFloor;
  FCon->GroundFloorType = id_SupendedFloor;
  // The dialog is cancelled and the result of Edit ignored, since the test is about the button and
  // not about OK.
  Edit(
      id_USuspendedGroundFloor,
      [](TzzGroundFloorDialog &dlg) {
        // Each box first gets a value that differs from its default, so a box that the button
        // misses shows up below.
        for (QLineEdit *e :
             {dlg.MeterFloorHeightAboveExtGroundEC, dlg.UnderfloorWallUvalueEC, dlg.VentOpeningEC,
              dlg.AverageWindSpeedEC, dlg.WindShieldFactorEC, dlg.zEarthConductivityEC,
              dlg.mWallThicknessEC, dlg.SuspendedGroundFloorUndersideSurfaceResistanceEC,
              dlg.zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC,
              dlg.ResistanceOfInsulationOnGroundRgEC})
          Type(e, "9");
        Click(dlg.DefaultBT);
        // The texts are compared as shown, so the number of decimals counts too: four for the vent
        // opening and three for the others.
        const std::pair<QLineEdit *, const char *> expected[] = {
            {dlg.MeterFloorHeightAboveExtGroundEC, "0.225"},
            {dlg.UnderfloorWallUvalueEC, "1.700"},
            {dlg.VentOpeningEC, "0.0015"},
            {dlg.AverageWindSpeedEC, "5.000"},
            {dlg.WindShieldFactorEC, "0.050"},
            {dlg.zEarthConductivityEC, "1.500"},
            {dlg.mWallThicknessEC, "0.300"},
            {dlg.SuspendedGroundFloorUndersideSurfaceResistanceEC, "0.170"},
            {dlg.zSuspendedGroundFloorSubfloorGroundSurfaceResistanceEC, "0.170"},
            {dlg.ResistanceOfInsulationOnGroundRgEC, "0.000"}};
        // The object name in the message tells which box failed, as the loop's own line would not.
        for (const auto &[box, text] : expected)
          EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
        // The underfloor space is only asked about for a suspended ground floor.
        EXPECT_TRUE(dlg.VentOpeningEC->isVisible());
        EXPECT_TRUE(dlg.ISO13370HelpBT->isVisible());
      },
      false);
}

TEST_F(GroundFloor, BlockAndBeamAddsScreedAndDeckOnceAndKeepsThemInStep) {
  FCon->ConstructionElement = id_USuspendedGroundFloor;
  FCon->GroundFloorType = id_SupendedFloor;
  // Counted beforehand so that the test can ask for exactly two more layers, however many the
  // floor starts with.
  const int before = FCon->LayerCount();
  ASSERT_TRUE(Edit(id_USuspendedGroundFloor, [](TzzGroundFloorDialog &dlg) {
    EXPECT_FALSE(dlg.SolidFloorRB->isEnabled());
    Click(dlg.BlockAndBeamFloorRB);
    // Block and beam turns the deck calculation on and hides the check box, so the user cannot
    // switch it off for this floor type.
    EXPECT_TRUE(dlg.CalcDeckCB->isChecked());
    EXPECT_FALSE(dlg.CalcDeckCB->isVisible());
    EXPECT_TRUE(dlg.BlockGB->isVisible());
    EXPECT_FALSE(dlg.DeckResistanceEC->isVisible());
    // A doubled ampersand is Qt's way of showing one in a caption, and text() returns it still
    // doubled.
    EXPECT_EQ(dlg.BlockAndBeamFloorRB->text(), "Suspended block && beam");
    Type(dlg.DeckDescriptionEC, "Beam and block");
    Type(dlg.BlockConductivityEC, "0.19");
  }));
  ASSERT_EQ(FCon->LayerCount(), before + 2);
  // From the bottom up the floor now reads ground, deck, screed.
  const TLayer *screed = Last(2);
  const TLayer *deck = Last(1);
  EXPECT_EQ(screed->LayerName, "Floor screed");
  EXPECT_EQ(screed->LayerType, id_BridgedFloorSlabScreed);
  EXPECT_DOUBLE_EQ(screed->mmThickness, 50);
  EXPECT_DOUBLE_EQ(screed->lambda, FCon->ScreedConductivity); // the program's default
  // Thickness is in mm and resistance needs metres, so 50 mm becomes 0.05 here.
  EXPECT_DOUBLE_EQ(screed->Resistance, 0.05 / FCon->ScreedConductivity);
  EXPECT_EQ(deck->LayerName, "Bridged floor deck Beam and block");
  EXPECT_EQ(deck->LayerType, id_BridgedFloorSlab);
  EXPECT_EQ(deck->BridgeName, "Concrete beams");
  EXPECT_EQ(deck->BridgeType, 1);
  EXPECT_DOUBLE_EQ(deck->mmThickness, 100);
  EXPECT_DOUBLE_EQ(deck->zBridgeWidth, 60);
  EXPECT_DOUBLE_EQ(deck->zNonBridgeWidth, 440);
  EXPECT_DOUBLE_EQ(deck->BridgeLambda, 1.13);
  // 100 mm of block at 0.19 gives 0.1 / 0.19, about 0.526. The beams have their own conductivity
  // of 1.13 and do not enter this figure.
  EXPECT_DOUBLE_EQ(deck->Resistance, 0.1 / 0.19);
  EXPECT_EQ(FCon->GroundFloorType, id_BeamAndBlockFloor);
  EXPECT_TRUE(FCon->CalcDeck);
  EXPECT_EQ(FCon->Layer(0)->LayerName, "Inside surface");
  EXPECT_EQ(Last()->LayerName, "Ground");

  // A second OK updates the same two layers.
  ASSERT_TRUE(Edit(id_USuspendedGroundFloor, [](TzzGroundFloorDialog &dlg) {
    // The dialog opens with the choice that the first OK stored.
    EXPECT_TRUE(dlg.BlockAndBeamFloorRB->isChecked());
    Type(dlg.mmBlockThicknessEC, "150");
    Type(dlg.mmScreedDepthEC, "65");
  }));
  EXPECT_EQ(FCon->LayerCount(), before + 2);
  EXPECT_EQ(LayersOfType(id_BridgedFloorSlab), 1);
  EXPECT_EQ(LayersOfType(id_BridgedFloorSlabScreed), 1);
  // The layers are fetched again through Last, not through the screed and deck pointers taken
  // before the second OK.
  EXPECT_DOUBLE_EQ(Last(1)->mmThickness, 150);
  EXPECT_DOUBLE_EQ(Last(1)->BridgeThickness, 150);
  EXPECT_DOUBLE_EQ(Last(1)->Resistance, 0.15 / 0.19);
  // The beam takes the new block depth as well: 0.15 / 1.13, about 0.133.
  EXPECT_DOUBLE_EQ(Last(1)->BridgeThResT, 0.15 / 1.13);
  EXPECT_DOUBLE_EQ(Last(2)->mmThickness, 65);
}

TEST_F(GroundFloor, TimberDeckNeedsItsValuesAndGoesWhenTheFloorBecomesSolid) {
  FCon->ConstructionElement = id_USuspendedGroundFloor;
  FCon->GroundFloorType = id_SupendedFloor;
  FCon->zDeckResistance = 0;
  EXPECT_FALSE(Edit(
      id_USuspendedGroundFloor,
      [this](TzzGroundFloorDialog &dlg) {
        EXPECT_TRUE(dlg.DeckResistanceEC->isVisible());
        // OK is clicked inside the function so that two refusals can be followed in one opening.
        // The first leaves the dialog up, and the second shows that the checks go on to the
        // thickness once a resistance is there.
        ClickOK(dlg);
        EXPECT_EQ(FPrompts.Texts().value(0), "Please enter a deck resistance.");
        Type(dlg.DeckResistanceEC, "0.2");
        ClickOK(dlg);
        EXPECT_EQ(FPrompts.Texts().value(1), "Please enter a deck thickness.");
      },
      false));
  // A refused OK must add nothing to the construction.
  EXPECT_EQ(LayersOfType(id_TimberFloorDeck), 0);

  FPrompts.Clear();
  FCon->GroundFloorType = id_BeamAndBlockFloor; // the deck layer comes with the change to 3
  ASSERT_TRUE(Edit(id_USuspendedGroundFloor, [](TzzGroundFloorDialog &dlg) {
    Click(dlg.SuspendedFloorRB);
    // Going back from block and beam also switches the deck calculation off, so the values typed
    // next are the ones that count.
    EXPECT_FALSE(dlg.CalcDeckCB->isChecked());
    Type(dlg.DeckResistanceEC, "0.2");
    Type(dlg.DeckThicknessEC, "18");
    Type(dlg.DeckDescriptionEC, "Chipboard");
  }));
  ASSERT_EQ(LayersOfType(id_TimberFloorDeck), 1);
  EXPECT_EQ(Last(1)->LayerName, "Floor deck Chipboard");
  // The typed resistance is stored as it is, not worked out from the 18 mm thickness.
  EXPECT_DOUBLE_EQ(Last(1)->Resistance, 0.2);
  EXPECT_DOUBLE_EQ(Last(1)->mmThickness, 18);
  // The change of floor type must not leave the block deck beside the timber one.
  EXPECT_EQ(LayersOfType(id_BridgedFloorSlab), 0);

  // Made a solid ground floor: only "Solid" is offered, and the timber deck goes.
  ASSERT_TRUE(Edit(id_USolidGroundFloorz, [](TzzGroundFloorDialog &dlg) {
    EXPECT_TRUE(dlg.SolidFloorRB->isChecked());
    EXPECT_FALSE(dlg.SuspendedFloorRB->isEnabled());
    EXPECT_FALSE(dlg.BlockAndBeamFloorRB->isEnabled());
    EXPECT_FALSE(dlg.DeckGB->isVisible());
  }));
  // The floor type follows the element, although no radio button was clicked.
  EXPECT_EQ(FCon->GroundFloorType, id_SolidFloor);
  EXPECT_EQ(LayersOfType(id_TimberFloorDeck), 0);
}

TEST_F(GroundFloor, SuspendedFloorWithoutAFloorTypeIsRefused) {
  // The stored type does not fit a suspended floor, so the dialog opens with Solid neither
  // selected nor available, and OK has nothing to accept.
  FCon->GroundFloorType = id_SolidFloor;
  EXPECT_FALSE(Edit(id_USuspendedGroundFloor, [](TzzGroundFloorDialog &dlg) {
    EXPECT_FALSE(dlg.SolidFloorRB->isChecked());
    EXPECT_FALSE(dlg.SolidFloorRB->isEnabled());
  }));
  EXPECT_EQ(FPrompts.Texts().value(0), "Select a floor type.");
  EXPECT_EQ(FCon->GroundFloorType, id_SolidFloor);
}

// Act makes the one change that the row is about. A null Message means that no prompt may appear,
// and Closes tells whether OK should be accepted.
struct TRefusalCase {
  const char *Description;
  std::function<void(TzzGroundFloorDialog &)> Act;
  int Answer; // to the P/A question, pbNone when none is asked
  const char *Message;
  bool Closes;
};

class GroundFloorChecks : public GroundFloor, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(GroundFloorChecks, OfOK) {
  const TRefusalCase &t = GetParam();
  // The starting point is a floor that passes the checks, as the table's first row shows. A
  // refusal in another row therefore comes from the change made by its Act.
  FCon->ConstructionElement = id_USuspendedGroundFloor;
  FCon->GroundFloorType = id_BeamAndBlockFloor;
  FCon->CalcDeck = true;
  FCon->BlockConductivity = 0.19;
  // The answer has to be queued before the dialog opens, because the question comes up while OK is
  // being handled.
  if (t.Answer != pbNone)
    FPrompts.QueueAnswer(t.Answer);
  EXPECT_EQ(Edit(id_USuspendedGroundFloor, t.Act), t.Closes);
  // The first prompt is compared, so the expected message must be the first check to object.
  if (t.Message)
    EXPECT_EQ(FPrompts.Texts().value(0), t.Message);
  else
    EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();
}

// The two rows with a P/A of 1.2 get the same question and differ in the answer, which decides
// whether the dialog closes. The block conductivity row empties its box, showing that a blank is
// treated like zero.
const TRefusalCase kRefusals[] = {
    {"block and beam defaults pass", [](TzzGroundFloorDialog &) {}, pbNone, nullptr, true},
    {"P/A of 0", [](TzzGroundFloorDialog &d) { Type(d.FloorPOverAEC, "0"); }, pbNone,
     "P/A must be greater than zero.", false},
    {"P/A above 1 not confirmed", [](TzzGroundFloorDialog &d) { Type(d.FloorPOverAEC, "1.2"); },
     pbNo,
     "Are you sure you want to use a P/A greater than 1 (only VERY small floors have a P/A over "
     "1)?",
     false},
    {"P/A above 1 confirmed", [](TzzGroundFloorDialog &d) { Type(d.FloorPOverAEC, "1.2"); }, pbYes,
     "Are you sure you want to use a P/A greater than 1 (only VERY small floors have a P/A over "
     "1)?",
     true},
    {"edge insulation without a width",
     [](TzzGroundFloorDialog &d) {
       Click(d.HorizEdgeInsulationRB);
       Type(d.mmInsulationWidthDepthEC, "0");
     },
     pbNone, "Please enter an insulation width or depth.", false},
    {"web width 0", [](TzzGroundFloorDialog &d) { Type(d.mmWebWidthEC, "0"); }, pbNone,
     "The beam web width must be greater than zero.", false},
    {"beam conductivity 0", [](TzzGroundFloorDialog &d) { Type(d.WebConductivityEC, "0"); }, pbNone,
     "The beam conductivity must be greater than zero.", false},
    {"block width 0", [](TzzGroundFloorDialog &d) { Type(d.mmBlockWidthEC, "0"); }, pbNone,
     "The block width must be greater than zero.", false},
    {"block conductivity 0", [](TzzGroundFloorDialog &d) { Type(d.BlockConductivityEC, ""); },
     pbNone, "The block conductivity must be greater than zero.", false},
    {"block thickness 0", [](TzzGroundFloorDialog &d) { Type(d.mmBlockThicknessEC, "-1"); }, pbNone,
     "The block thickness must be greater than zero.", false},
};

INSTANTIATE_TEST_SUITE_P(Table, GroundFloorChecks, ::testing::ValuesIn(kRefusals),
                         [](const auto &p) {
                           // The row's index and description form the test's name, so a failure
                           // can be traced to its row.
                           return ReadableTestName(p.index, p.param.Description);
                         });

TEST_F(GroundFloor, EdgeInsulationLabelsTheWidthOrDepthAndIsWritten) {
  ASSERT_TRUE(Edit(id_USolidGroundFloorz, [](TzzGroundFloorDialog &dlg) {
    EXPECT_TRUE(dlg.NoneEdgeInsulationRB->isChecked());
    EXPECT_FALSE(dlg.InsulationPanel->isVisible());
    // One box serves both directions, and its caption changes with the choice: a depth for
    // vertical insulation, a width for horizontal.
    Click(dlg.VertEdgeInsulationRB);
    EXPECT_TRUE(dlg.InsulationPanel->isVisible());
    EXPECT_EQ(dlg.mmInsulationWidthDepthST->text(), "Insulation depth (mm)");
    Click(dlg.HorizEdgeInsulationRB);
    EXPECT_EQ(dlg.mmInsulationWidthDepthST->text(), "Insulation width (mm)");
    Type(dlg.mmInsulationWidthDepthEC, "1000");
    Type(dlg.mmInsulationThicknessEC, "50");
    Type(dlg.InsulationConductivityEC, "0.035");
    Type(dlg.InsulationNameEC, "XPS");
  }));
  EXPECT_EQ(FCon->EdgeInsulationType, id_HorizEdgeInsulation);
  EXPECT_DOUBLE_EQ(FCon->EIInsulationWidthDepth, 1000);
  EXPECT_DOUBLE_EQ(FCon->EIInsulationThickness, 50);
  EXPECT_DOUBLE_EQ(FCon->EIInsulationConductivity, 0.035);
  EXPECT_EQ(FCon->InsulationName, "XPS");
}

TEST_F(GroundFloor, BasementsAreSlabsWithTheirOwnCaptionsAndNotes) {
  struct TRow {
    // The flags are what the dialog should show for that element: the insulation group, the wall
    // notes and the floor notes.
    int Element;
    bool InsulationGroup, WallNotes, FloorNotes;
  };
  for (const TRow r :
       {TRow{id_BasementWall, true, true, false}, TRow{id_BasementFloor, false, false, true}}) {
    SCOPED_TRACE(r.Element);
    // Reset on each pass, because the previous OK has changed this construction.
    FCon->GroundFloorType = id_SupendedFloor; // left from an earlier element
    FCon->EdgeInsulationType = id_HorizEdgeInsulation;
    // A width of 0 would be refused for a floor with edge insulation. The accepted OK below shows
    // that the check does not apply to basements.
    FCon->EIInsulationWidthDepth = 0;
    ASSERT_TRUE(Edit(r.Element, [&r](TzzGroundFloorDialog &dlg) {
      EXPECT_FALSE(dlg.FloorTypeRG->isVisible());
      // The choice is hidden but still set to solid, which replaces the suspended type left in the
      // construction.
      EXPECT_TRUE(dlg.SolidFloorRB->isChecked());
      EXPECT_FALSE(dlg.DeckGB->isVisible());
      EXPECT_FALSE(dlg.ISO13370HelpBT->isVisible());
      EXPECT_FALSE(dlg.VentOpeningEC->isVisible());
      EXPECT_TRUE(dlg.MeterFloorHeightAboveExtGroundEC->isVisible());
      EXPECT_EQ(dlg.SuspendedDetailsGB->title(), "Basement Details for ISO 13370");
      EXPECT_EQ(dlg.FloorDimensionsGB->title(), "Basement floor dimensions");
      EXPECT_EQ(dlg.EdgeInsulationGB->isVisible(), r.InsulationGroup);
      EXPECT_EQ(dlg.EdgeInsulationGB->title(), "Basement floor insulation");
      EXPECT_FALSE(dlg.HorizEdgeInsulationRB->isVisible());
      // Not selected, although the construction still holds horizontal edge insulation.
      EXPECT_FALSE(dlg.HorizEdgeInsulationRB->isChecked());
      EXPECT_FALSE(dlg.mmInsulationWidthDepthEC->isVisible());
      EXPECT_EQ(dlg.InsulationPanel->isVisible(), r.InsulationGroup);
      EXPECT_EQ(dlg.BasementWallNote1ST->isVisible(), r.WallNotes);
      EXPECT_EQ(dlg.BasementFloorNote2ST->isVisible(), r.FloorNotes);
    }));
    EXPECT_EQ(FCon->GroundFloorType, id_SolidFloor);
    EXPECT_EQ(FCon->EdgeInsulationType, id_HorizEdgeInsulation); // not the basement's to change
  }
}

TEST_F(GroundFloor, ProductsFromTheDatabaseFillTheInsulationAndTheDeck) {
  // The lists hold just what is added here, since SetUp emptied them, so row 0 is this category.
  auto category = std::make_unique<TUvalueCategory>(false);
  category->Category_ID = 10;
  category->CategoryName = "Floors";
  UvalueCategoriesList.Add(CategoryKeyText(10), category);
  auto add = [](const char *name, double mm, double lambda) {
    auto p = std::make_unique<TUvalueProduct>(false);
    p->ProductCategory_ID = 10;
    p->Name = name;
    p->ProductType = id_Normal;
    p->Thickness = mm;
    // The product stores resistivity, the inverse of conductivity: 0.022 is kept as about 45.45,
    // and the dialog turns it back into 0.022.
    p->zThResV = 1 / lambda;
    p->Moisturesens = 1;
    UvalueProductsList.Add(p->GetKeyText(), p);
  };
  add("Edge board", 50, 0.022);
  // The missing thickness is what makes the dialog ask for one later.
  add("Chipboard deck", 0, 0.13);
  // Registers the handler for the next database dialog, so it must be called just before the
  // button that opens it. The name is captured by value because pick has returned by the time the
  // handler runs.
  auto pick = [](const QString &name) {
    WhenModal<TUvalueDatabaseDialog>([name](TUvalueDatabaseDialog &db) {
      // Opened from the floor dialog, the database offers its own button for taking over a product
      // in place of the one that adds a layer.
      EXPECT_TRUE(db.UseInFloorBT->isVisible());
      EXPECT_FALSE(db.AddSelectedProductToConstructionBT->isVisible());
      db.CategoryLB->setCurrentRow(0);
      // Called directly so that the product list is filled for the selected row before it is
      // searched.
      db.CategoryChosen();
      const auto items = db.ProductLB->findItems(name, Qt::MatchStartsWith);
      ASSERT_EQ(items.size(), 1) << name.toStdString();
      db.ProductLB->setCurrentItem(items.first());
      Click(db.UseInFloorBT);
    });
  };
  FCon->ConstructionElement = id_USuspendedGroundFloor;
  FCon->GroundFloorType = id_SupendedFloor;
  // Queued before the dialog opens, ready for the thickness question of the second product.
  FPrompts.QueueInput("20");
  ASSERT_TRUE(Edit(id_USuspendedGroundFloor, [&pick](TzzGroundFloorDialog &dlg) {
    Click(dlg.HorizEdgeInsulationRB);
    pick("Edge board");
    Click(dlg.EdgeInsulationDatabaseBT);
    EXPECT_EQ(dlg.InsulationNameEC->text(), "Edge board");
    EXPECT_EQ(dlg.mmInsulationThicknessEC->text(), "50.0");
    EXPECT_EQ(dlg.InsulationConductivityEC->text(), "0.022");
    // The product brings no width, and OK would be refused without one.
    Type(dlg.mmInsulationWidthDepthEC, "600");
    // A deck product without a thickness asks for one and takes its resistance from it.
    pick("Chipboard deck");
    Click(dlg.DeckDatabaseBT);
    EXPECT_EQ(dlg.DeckDescriptionEC->text(), "Chipboard deck");
    EXPECT_EQ(dlg.DeckResistanceEC->text(), "0.154"); // 20 mm / 1000 / 0.13
    EXPECT_EQ(dlg.DeckThicknessEC->text(), "20");
  }));
  // A single question: the edge board has its own 50 mm and must not ask.
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Enter the product thickness in mm"});
  // Here the rounded text is what gets stored, 0.154 and not 0.1538..., unlike the derived P/A.
  EXPECT_NEAR(FCon->zDeckResistance, 0.154, 1e-12);
  EXPECT_EQ(Last(1)->LayerName, "Floor deck Chipboard deck");
}

TEST_F(GroundFloor, HelpWindowNamesTheSymbols) {
  Edit(
      id_USuspendedGroundFloor,
      [](TzzGroundFloorDialog &dlg) {
        bool shown = false;
        // Registered before the click, which does not return until the help window has closed. The
        // flag starts as false, so a window that does not open fails the test.
        WhenModal<TISO13370HelpDlg>([&shown](TISO13370HelpDlg &help) {
          shown = help.windowTitle() == "ISO13370 Suspended Floor Help";
        });
        Click(dlg.ISO13370HelpBT);
        EXPECT_TRUE(shown);
      },
      false);
}

TEST_F(GroundFloor, CardEditingSetsTheElementOnlyWhileTheDialogIsShown) {
  FCon->ConstructionElement = id_UWall;
  // Starts at a value that is no element, so the check below also fails if the dialog did not
  // open.
  int seen = -1;
  EXPECT_FALSE(Edit(
      id_BasementFloor,
      [&seen](TzzGroundFloorDialog &dlg) { seen = dlg.Construction->ConstructionElement; }, false));
  EXPECT_EQ(seen, id_BasementFloor);
  // Cancelling must give the wall its own element back.
  EXPECT_EQ(FCon->ConstructionElement, id_UWall);
  // Null pointers are answered with 0, and no dialog opens.
  EXPECT_EQ(EditGroundFloorForConstruction(nullptr, nullptr, id_BasementFloor), 0);
}

// ---- Australia and New Zealand ----

struct TFilmCase {
  const char *Description;
  bool Ventilated, LowEmissivity;
  const char *FilmOut, *FilmIn, *GroundOut, *GroundIn;
};

// Facing makes a difference only without ventilation: both ventilated rows give 0.080, while the
// others go from 0.800 to 0.160 outward. The figures are texts, compared as shown and then
// converted for the checks on the layers.
const TFilmCase kFilms[] = {
    {"ventilated low e", true, true, "0.080", "0.080", "0", "0"},
    {"ventilated high e", true, false, "0.080", "0.080", "0", "0"},
    {"non-ventilated low e", false, true, "0.800", "0.230", "0.580", "0.560"},
    {"non-ventilated high e", false, false, "0.160", "0.110", "0.580", "0.560"},
};

class AustralianFilms : public GroundFloor, public ::testing::WithParamInterface<TFilmCase> {};

TEST_P(AustralianFilms, FollowVentilationAndFacing) {
  const TFilmCase &t = GetParam();
  // Replaces the UK floor from SetUp, because the region decides which dialog opens.
  Make(id_Australia_UvalueRegion);
  const bool ok =
      Edit<TAuzGroundFloorDialog>(id_USuspendedGroundFloor, [&t](TAuzGroundFloorDialog &dlg) {
        Click(t.Ventilated ? dlg.VentilatedRB : dlg.NonVentilatedRB);
        Click(t.LowEmissivity ? dlg.LowEmissivityRB : dlg.HighEmissivityRB);
        EXPECT_EQ(dlg.OutwardSubfloorAirFilmEC->text(), t.FilmOut);
        EXPECT_EQ(dlg.InwardSubfloorAirFilmEC->text(), t.FilmIn);
        EXPECT_EQ(dlg.OutwardGroundResistanceEC->text(), t.GroundOut);
        EXPECT_EQ(dlg.InwardGroundResistanceEC->text(), t.GroundIn);
      });
  // A ventilated subfloor takes ground resistances of 0.
  ASSERT_TRUE(ok) << FPrompts.Texts().join(" / ").toStdString();
  // The film is placed between the insulation and the ground.
  const TLayer *film = Last(1);
  EXPECT_EQ(film->LayerName, "Subfloor Air Film");
  EXPECT_EQ(film->LayerType, id_AuzSubfloorAirFilm);
  EXPECT_TRUE(film->TLayer_AustralianProductCB);
  EXPECT_DOUBLE_EQ(film->TLayer_OutwardThermalResistance, QString(t.FilmOut).toDouble());
  EXPECT_DOUBLE_EQ(film->TLayer_InwardThermalResistance, QString(t.FilmIn).toDouble());
  // The ground's plain resistance takes the outward figure, so a non-ventilated floor has 0.58
  // here and keeps 0.56 for inward separately.
  EXPECT_DOUBLE_EQ(Last()->Resistance, QString(t.GroundOut).toDouble());
  EXPECT_DOUBLE_EQ(Last()->TLayer_OutwardThermalResistance, QString(t.GroundOut).toDouble());
  EXPECT_DOUBLE_EQ(Last()->TLayer_InwardThermalResistance, QString(t.GroundIn).toDouble());
  EXPECT_EQ(FCon->AuzVentedGroundFloor, t.Ventilated ? id_Vented : id_NonVented);
  EXPECT_EQ(FCon->AuzEmmGroundFloorCavity,
            t.LowEmissivity ? id_LowEmmGroundFloorCavity : id_HighEmmGroundFloorCavity);
}

INSTANTIATE_TEST_SUITE_P(Table, AustralianFilms, ::testing::ValuesIn(kFilms), [](const auto &p) {
  return ReadableTestName(p.index, p.param.Description);
});

TEST_F(GroundFloor, AustralianDialogChecksAndReplacesItsAirFilm) {
  // New Zealand gets the same dialog as Australia.
  Make(id_NewZealand_UvalueRegion);
  FCon->AuzVentedGroundFloor = id_NonVented;
  FCon->AuzEmmGroundFloorCavity = id_HighEmmGroundFloorCavity;
  // The film resistances are stored but the ground ones are not, which leaves exactly the gap that
  // OK should object to: a non-ventilated subfloor needs them.
  FCon->AuzOutwardSubfloorAirfilmResistance = 0.16;
  FCon->AuzInwardSubfloorAirfilmResistance = 0.11;
  EXPECT_FALSE(
      Edit<TAuzGroundFloorDialog>(id_USuspendedGroundFloor, [](TAuzGroundFloorDialog &dlg) {
        EXPECT_TRUE(dlg.NonVentilatedRB->isChecked());
        EXPECT_TRUE(dlg.HighEmissivityRB->isChecked());
        EXPECT_EQ(dlg.OutwardSubfloorAirFilmEC->text(), "0.160");
        EXPECT_EQ(dlg.OutwardGroundResistanceEC->text(), "0.000");
      }));
  EXPECT_EQ(FPrompts.Texts().value(0), "Enter an outward Ground thermal resistance.");
  // The refusal comes before any layer is added.
  EXPECT_EQ(LayersOfType(id_AuzSubfloorAirFilm), 0);

  FPrompts.Clear();
  // With no ventilation stored, the dialog has no choice to show, and OK asks for one.
  FCon->AuzVentedGroundFloor = id_UndefinedVented;
  EXPECT_FALSE(
      Edit<TAuzGroundFloorDialog>(id_USuspendedGroundFloor, [](TAuzGroundFloorDialog &) {}));
  EXPECT_EQ(FPrompts.Texts().value(0), "Select a Ventilation.");

  // Two OKs: one air film, just above the ground.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(Edit<TAuzGroundFloorDialog>(
        id_USuspendedGroundFloor, [](TAuzGroundFloorDialog &d) { Click(d.VentilatedRB); }));
  // The second OK must replace or update the film, not add another beside it.
  EXPECT_EQ(LayersOfType(id_AuzSubfloorAirFilm), 1);
  EXPECT_EQ(Last(1)->LayerType, id_AuzSubfloorAirFilm);

  // Elsewhere, and for other elements, the ground floor dialog opens instead.
  for (const auto &[region, element] :
       {std::pair{id_UK_UvalueRegion, int(id_USuspendedGroundFloor)},
        std::pair{id_Australia_UvalueRegion, int(id_USolidGroundFloorz)}}) {
    // Region and element are changed on the same construction. Both must fit for the Australian
    // dialog, so each pair breaks one of the two conditions.
    FCon->ConstructionProjectRegion = region;
    // Set by a handler for the ordinary dialog, so it stays false if the other one opens.
    bool opened = false;
    Edit(
        element, [&opened](TzzGroundFloorDialog &) { opened = true; }, false);
    EXPECT_TRUE(opened);
  }
}

// Checks that the pictures can be saved, not how they look.
TEST_F(GroundFloor, Screenshots) {
  const QString folder = vuvtest::ScreenshotDir();
  FCon->ConstructionElement = id_USuspendedGroundFloor;
  FCon->GroundFloorType = id_BeamAndBlockFloor;
  FCon->CalcDeck = true;
  FCon->BlockConductivity = 0.19;
  // Edge insulation is switched on so that its panel is visible in the picture.
  FCon->EdgeInsulationType = id_HorizEdgeInsulation;
  FCon->InsulationName = "XPS edge board";
  FCon->EIInsulationWidthDepth = 600;
  Edit(
      id_USuspendedGroundFloor,
      [&folder](TzzGroundFloorDialog &dlg) {
        // Taken inside the handler, while the dialog is on show.
        EXPECT_TRUE(dlg.grab().save(QDir(folder).filePath("ground-floor-dialog.png")));
      },
      false);
  // Uses the same construction, so the basement dialog opens with the block and beam values still
  // stored.
  Edit(
      id_BasementWall,
      [&folder](TzzGroundFloorDialog &dlg) {
        EXPECT_TRUE(dlg.grab().save(QDir(folder).filePath("ground-floor-dialog-basement.png")));
      },
      false);
  Make(id_Australia_UvalueRegion);
  Edit<TAuzGroundFloorDialog>(
      id_USuspendedGroundFloor,
      [&folder](TAuzGroundFloorDialog &dlg) {
        // The clicks fill the resistance boxes, so the picture shows figures for a non-ventilated
        // floor.
        Click(dlg.NonVentilatedRB);
        Click(dlg.LowEmissivityRB);
        EXPECT_TRUE(dlg.grab().save(QDir(folder).filePath("australian-floor-dialog.png")));
      },
      false);
}

} // namespace

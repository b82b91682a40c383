/*
 * Drives the U-value card with constructions built in memory and checks what it shows, which
 * commands it refuses and what it changes in the layers. The fixture puts a project of its own in
 * the global CurrentProject, Make() builds a construction and Open() hands it to the card.
 * Commands then act on the grid and row picked by Select(), and their messages are collected in
 * FPrompts. Clipboard and current project are shared global state, so SetUp and TearDown reset
 * them around each test. The card works on a construction that the fixture owns, so a test that
 * loops over several closes each one before building the next.
 */
#include "UvalueDialogTestHelpers.h"
#include "common.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueDatabaseDialog.h"
#include "uframeSAP10Uvalue.h"
#include "uzEditMaterial.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using uidlgtest::DialogTest;

namespace {

// Builds the parameters of one layer. Cavities and loft spaces pass lambda 0 and give their
// resistance directly, as in the 50 mm cavity with 0.18.
TLayerParams Params(const QString &name, LayerTypes type, double mm, double lambda,
                    double resistance = 0) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewResistance = resistance;
  p.NewVpResV = 50; // keeps the condensation check quiet
  p.NewMoistSens = 3;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return p;
}

// FCon is not released in TearDown but with the fixture itself, so the construction outlasts the
// card that points to it.
class UvalueCard : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The layer clipboard is global, and a layer left by an earlier test would change what paste
    // does. TearDown empties it again.
    SetLayerClipboard(nullptr);
    FProject = std::make_unique<TUvalueAndSAPProject>();
    // Kept so that TearDown can put back the project that was current before the test.
    FPreviousProject = CurrentProject;
    CurrentProject = FProject.get();
    FCard = std::make_unique<TframeSAP10Uvalue>();
    FCard->resize(1280, 800);
  }
  void TearDown() override {
    // The card goes first, while the project and the construction still exist. CurrentProject is
    // then moved off FProject before that is destroyed, so the global never points to a deleted
    // project.
    FCard.reset();
    CurrentProject = FPreviousProject;
    FProject.reset();
    SetLayerClipboard(nullptr);
    DialogTest::TearDown();
  }
  // Outside surface, the given inner layers, inside surface.
  TConstruction &Make(std::initializer_list<TLayerParams> layers, int element = id_UWall) {
    // Replaces the construction of an earlier call and destroys it. A card that still has it open
    // must be cleared first.
    FCon = std::make_unique<TConstruction>("Wall 1", "Test wall");
    FCon->ConstructionElement = UElementTypes(element);
    // A new construction already has its two surfaces, so LayerCount() - 1 places each layer just
    // before the inside surface and keeps the given order: the first goes to index 1, the second
    // to index 2.
    for (const TLayerParams &p : layers)
      FCon->AddLayer(FCon->LayerCount() - 1, false, new TLayer(p), true);
    return *FCon;
  }
  // Gives five layers: outside surface, Brick, Insulation, Block, inside surface. Grid rows count
  // from 1 and layer indexes from 0, so Insulation is row 3 and Layer(2).
  TConstruction &ThreeLayerWall(int element = id_UWall) {
    return Make({Params("Brick", id_Normal, 100, 0.77), Params("Insulation", id_Normal, 50, 0.04),
                 Params("Block", id_Normal, 100, 0.15)},
                element);
  }
  // Drops the messages raised by opening, so that a test sees those of its own commands.
  // LimitRatioMessage counts the opening message and therefore calls OpenUvalueCard() itself.
  void Open(TConstruction &c) {
    FCard->OpenUvalueCard(&c);
    FPrompts.Clear();
  }
  // The focus is set first because copy, paste and the insert commands work on the grid that has
  // it. Rows count from 1; row 0 stands for no selection.
  void Select(QTableWidget *grid, int row) {
    FCard->FocusGrid(grid);
    FCard->SetSelectedRow(grid, row);
  }
  QStringList Names() const {
    QStringList out;
    for (int i = 0; i < FCon->LayerCount(); ++i)
      out << FCon->Layer(i)->LayerName;
    return out;
  }
  // Takes the row counted from 1, as the card does, and the column counted from 0. A cell without
  // an item reads as an empty string, so it can't be told from one with empty text.
  QString Cell(QTableWidget *g, int row, int column) const {
    const QTableWidgetItem *item = g->item(row - 1, column);
    return item ? item->text() : QString();
  }

  std::unique_ptr<TUvalueAndSAPProject> FProject;
  TUvalueAndSAPProject *FPreviousProject = nullptr;
  std::unique_ptr<TframeSAP10Uvalue> FCard;
  std::unique_ptr<TConstruction> FCon;
};

TEST_F(UvalueCard, OpenAndClearTellTheReportWindows) {
  QList<std::pair<int, TConstruction *>> seen;
  auto &bus = TMessageManager::DefaultManager();
  // The handler stores into the local list by reference, so it has to be unsubscribed before the
  // first assertion that can leave the test. Otherwise a later message would write to a list that
  // no longer exists.
  const int id = bus.SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
      [&seen](const TUpdateUvalueReportFormsMessage &m) {
        seen.append({m.MessageType(), m.Construction()});
      });
  TConstruction &c = ThreeLayerWall();
  FCard->OpenUvalueCard(&c);
  FCard->ClearConstruction();
  bus.Unsubscribe<TUpdateUvalueReportFormsMessage>(id);
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], std::make_pair(int(uurfmConstructionUpdated), &c));
  // Closing sends no construction, so a receiver can't read one from this message.
  EXPECT_EQ(seen[1], std::make_pair(int(uurfmConstructionClosed), (TConstruction *)nullptr));
  EXPECT_EQ(FCard->Construction(), nullptr);
  // Commands do nothing without a construction.
  FCard->actBlankLayerExecute();
  FCard->actPasteExecute();
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

TEST_F(UvalueCard, RefreshFillsGridAndLabels) {
  TConstruction &c = ThreeLayerWall();
  c.ConstructionProjectRef = "Ref 9";
  Open(c);
  QTableWidget *g = FCard->UvalueSG;
  ASSERT_EQ(g->rowCount(), 5);
  ASSERT_EQ(g->columnCount(), 10);
  EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Thickness\n\r(mm)");
  EXPECT_EQ(g->horizontalHeaderItem(8)->text(), "Bridging\n\rAir gaps\n\r(Level, Delta U\")");
  // Column 0 numbers the layers from the outside surface as 0, so the first inner layer, in grid
  // row 2, is 1. Column 9 is the link flag, "0" for not linked.
  EXPECT_EQ(Cell(g, 2, 0), "1");
  EXPECT_EQ(Cell(g, 2, 1), "Brick");
  EXPECT_EQ(Cell(g, 2, 2), "100.0");
  EXPECT_EQ(Cell(g, 2, 3), "0.770");
  EXPECT_EQ(Cell(g, 2, 9), "0");
  EXPECT_EQ(FCard->UvalueDetailsST->text(), "Wall 1 | Test wall | Ref 9 | Wall");
  // The expected text comes from the construction itself, so this checks that the label passes it
  // on. The start of the wording is checked on its own below.
  EXPECT_EQ(FCard->CombinedUvalueST->text(),
            c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false));
  EXPECT_TRUE(FCard->CombinedUvalueST->text().startsWith("U-value, Combined Method"));
  EXPECT_TRUE(FCard->AddmitanceStringST->text().startsWith("Admittance : "));
  EXPECT_TRUE(FCard->AddmitanceStringST->text().contains("Kappa m: "));
  // No variable layer: one empty row, the count says none and the grid is hidden.
  EXPECT_EQ(FCard->UvalueVarLayerSG->rowCount(), 1);
  EXPECT_EQ(FCard->VariableLayersST->text(), "Variable layers : none");
  EXPECT_TRUE(FCard->UvalueVarLayerSG->isHidden());
  EXPECT_TRUE(FCard->UvalueVarLayerSG->isColumnHidden(4)); // DontShowProportionalUvalue
  EXPECT_TRUE(FProject->Dirty() == false);                 // opening alone changes nothing
}

TEST_F(UvalueCard, CopyOfTheFirstRowIsRefusedForEveryElement) {
  // Walks the element types by their numeric values, from the first named here to the last,
  // because the wording for the last row depends on the element.
  for (int element = id_UFlatRoof; element <= id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz;
       ++element) {
    TConstruction &c = ThreeLayerWall(element);
    Open(c);
    // Something must be on the clipboard already, or a refused copy that emptied it would go
    // unnoticed. The pointer comparison below also catches a replacement by an equal layer.
    SetLayerClipboard(std::make_unique<TLayer>(Params("Kept", id_Normal, 10, 1)));
    TLayer *kept = LayerClipboard();
    Select(FCard->UvalueSG, 1);
    FCard->actCopyExecute();
    EXPECT_EQ(FPrompts.Texts(), QStringList{"The outside air surface cannot be deleted."})
        << element;
    EXPECT_EQ(LayerClipboard(), kept) << element;
    // The last row names the ground for ground floors and basements.
    FPrompts.Clear();
    // Rows count from 1, so LayerCount() is the row of the last surface.
    Select(FCard->UvalueSG, c.LayerCount());
    FCard->actCutExecute();
    EXPECT_EQ(FPrompts.Texts(), QStringList{ElementIsGroundFloor(element)
                                                ? "The ground floor cannot be deleted."
                                                : "The inside air surface cannot be deleted."})
        << element;
    EXPECT_EQ(c.LayerCount(), 5);
    // The next round of Make() destroys this construction, so the card has to let go of it first.
    FCard->ClearConstruction();
  }
}

TEST_F(UvalueCard, CopyCutAndPaste) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  Select(FCard->UvalueSG, 2);
  // The clipboard is still empty here, so paste gives its message and inserts nothing.
  FCard->actPasteExecute();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"There is no layer on the clipboard."});
  FCard->actCopyExecute();
  ASSERT_NE(LayerClipboard(), nullptr);
  EXPECT_EQ(LayerClipboard()->LayerName, "Brick");
  EXPECT_TRUE(FProject->Dirty()); // a copy marks the project changed as well
  // Paste with row 1 selected inserts just below the first surface.
  Select(FCard->UvalueSG, 1);
  FCard->actPasteExecute();
  EXPECT_EQ(Names().mid(1, 2), (QStringList{"Brick", "Brick"}));
  EXPECT_EQ(c.LayerCount(), 6);
  EXPECT_NE(LayerClipboard(), nullptr); // the clipboard keeps its layer
  // Cut removes the selected layer.
  Select(FCard->UvalueSG, 4);
  // The pasted Brick moved Insulation from row 3 to row 4, so row 4 is the one to cut.
  FCard->actCutExecute();
  EXPECT_EQ(LayerClipboard()->LayerName, "Insulation");
  EXPECT_FALSE(Names().contains("Insulation"));
}

TEST_F(UvalueCard, PasteRefusals) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  // A variable layer never goes into the variable-layer list, even without one in the
  // construction.
  SetLayerClipboard(std::make_unique<TLayer>(Params("Variable layer", id_VariableLayer, 0, 0)));
  Select(FCard->UvalueVarLayerSG, 1);
  FCard->actPasteExecute();
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"You cannot paste a variable layer into the variable layer list."});
  // Cavities do not go there either.
  FPrompts.Clear();
  SetLayerClipboard(
      std::make_unique<TLayer>(Params("Cavity", id_UnVentedClearCavityz, 50, 0, 0.18)));
  // No new selection is needed: the variable-layer list still has the focus from above.
  FCard->actPasteExecute();
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Cavities cannot be inserted pasted as variable layers."});
  EXPECT_EQ(c.VarLayerCollection.Count(), 0);
}

TEST_F(UvalueCard, RowMoves) {
  // From and to are grid rows. Rows 1 and 5 are the surfaces, which may be neither moved nor used
  // as a target. The last case moves between inner rows and is refused for the roof element alone;
  // the flat roof and the wall allow such moves.
  struct Case {
    int element, from, to;
    const char *message; // null: moved
  } cases[] = {
      {id_UWall, 3, 5, "Surface resistances cannot be moved."},
      {id_UWall, 3, 1, "Surface resistances cannot be moved."},
      {id_UWall, 1, 3, "Surface resistances cannot be moved."},
      {id_UFlatRoof, 3, 2, nullptr},
      {id_UWall, 2, 4, nullptr},
      {id_BRE443PitchedRoofInsulationAtCeilingz, 4, 2,
       "Layers cannot be added above the roof construction."},
  };
  for (const Case &k : cases) {
    TConstruction &c = ThreeLayerWall(k.element);
    Open(c);
    const QStringList before = Names();
    FCard->UvalueSGRowMoved(k.from, k.to);
    if (k.message) {
      EXPECT_EQ(FPrompts.Texts(), QStringList{k.message}) << k.from << ">" << k.to;
      EXPECT_EQ(Names(), before);
    } else {
      EXPECT_TRUE(FPrompts.Texts().isEmpty());
      // The moved layer ends on the target row itself, also when moving down: Brick from row 2 to
      // row 4 becomes layer index 3, and the two between move up by one.
      EXPECT_EQ(Names().at(k.to - 1), before.at(k.from - 1)) << k.from << ">" << k.to;
      EXPECT_EQ(Names().size(), before.size());
    }
    // The grid always shows the layers in their order again.
    for (int r = 1; r <= c.LayerCount(); ++r)
      EXPECT_EQ(Cell(FCard->UvalueSG, r, 1).section('\n', 0, 0), c.Layer(r - 1)->LayerName);
    FCard->ClearConstruction();
  }
}

TEST_F(UvalueCard, DraggingTheRowHeaderMovesTheLayer) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  // The header counts its sections from 0, so section 3 is grid row 4 and section 1 is row 2.
  FCard->UvalueSG->verticalHeader()->moveSection(3, 1); // "Block" onto row 2
  EXPECT_EQ(Names().mid(1, 3), (QStringList{"Block", "Brick", "Insulation"}));
  // The header is back in its natural order after the drag. The layers themselves have moved, and
  // a header that stayed permuted would no longer match row r with layer r - 1.
  EXPECT_EQ(FCard->UvalueSG->verticalHeader()->logicalIndex(1), 1);
}

TEST_F(UvalueCard, BlankAndVariableLayers) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  Select(FCard->UvalueSG, 1);
  FCard->actBlankLayerExecute();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Select the layer below the one to be inserted."});
  Select(FCard->UvalueSG, 3);
  // In the main grid a new layer goes above the selected one. Row 3 is Insulation, so the blank
  // layer takes index 2. Above row 1 would be outside the surface, hence the refusal before.
  FCard->actBlankLayerExecute();
  EXPECT_EQ(Names().at(2), "Blank layer, double click to edit...");
  EXPECT_EQ(c.Layer(2)->MoistSensAndPatCode, 3);

  FPrompts.Clear();
  Select(FCard->UvalueSG, 2);
  FCard->actVariableLayerExecute();
  ASSERT_NE(c.VarLayer, nullptr);
  // VarLayer points to the very layer that stands in the list of layers, here above Brick at index
  // 1.
  EXPECT_EQ(c.Layer(1), c.VarLayer);
  EXPECT_FALSE(FCard->UvalueVarLayerSG->isHidden());
  EXPECT_TRUE(FCard->CondensationRiskCB->isHidden());
  // A construction takes one variable layer, so the second attempt is refused wherever it is
  // tried.
  Select(FCard->UvalueSG, 4);
  FCard->actVariableLayerExecute();
  EXPECT_TRUE(FPrompts.Texts().contains("The construction already contains a varaible layer."));

  // Blank layers in the variable-layer list: nothing current inserts at index 0, a current
  // entry gets the new one below it.
  FCard->FocusGrid(FCard->UvalueVarLayerSG);
  FCard->SetSelectedRow(FCard->UvalueVarLayerSG, 0);
  FCard->actBlankLayerExecute();
  ASSERT_EQ(c.VarLayerCollection.Count(), 1);
  // Renamed because two blank layers would look alike, and the check below has to tell which one
  // comes first.
  c.VarLayerCollection.Object(0)->ChangeName("First");
  FCard->RefreshUvalueCard();
  Select(FCard->UvalueVarLayerSG, 1);
  FCard->actBlankLayerExecute();
  ASSERT_EQ(c.VarLayerCollection.Count(), 2);
  EXPECT_EQ(c.VarLayerCollection.Object(0)->LayerName, "First");
  EXPECT_EQ(FCard->VariableLayersST->text(), "Variable layers : 2");
  // Two entries give two rows. An empty list also shows one row, so the row count alone doesn't
  // tell 0 entries from 1.
  EXPECT_EQ(FCard->UvalueVarLayerSG->rowCount(), 2);

  // Promoting an entry replaces the variable layer in place; the list keeps its entries.
  FPrompts.QueueAnswer(pbYes);
  Select(FCard->UvalueVarLayerSG, 1);
  // The command asks for confirmation while it runs, so the answer has to be queued before the
  // call.
  FCard->actMoveSelectedLayerExecute();
  // The pointer is cleared because the layer it named has been replaced; the entries remain,
  // although no variable layer refers to them now.
  EXPECT_EQ(c.VarLayer, nullptr);
  EXPECT_EQ(Names().at(1), "First");
  EXPECT_EQ(c.VarLayerCollection.Count(), 2);
}

TEST_F(UvalueCard, RoofRuleRefusesLayersAboveTheRoof) {
  TConstruction &c = ThreeLayerWall(id_BRE443PitchedRoofInsulationAtCeilingz);
  Open(c);
  // With a layer on the clipboard, paste is refused for the roof rule and not for an empty
  // clipboard.
  SetLayerClipboard(std::make_unique<TLayer>(Params("Board", id_Normal, 10, 0.2)));
  for (int row : {1, 2}) {
    // Member pointers put the four inserting commands through the same check. On row 1 the roof
    // message also takes the place of the usual request to select a layer below.
    for (auto command :
         {&TframeSAP10Uvalue::actBlankLayerExecute, &TframeSAP10Uvalue::actVariableLayerExecute,
          &TframeSAP10Uvalue::actInsertMaterialFromDbExecute,
          &TframeSAP10Uvalue::actPasteExecute}) {
      FPrompts.Clear();
      Select(FCard->UvalueSG, row);
      (FCard.get()->*command)();
      EXPECT_EQ(FPrompts.Texts(),
                QStringList{"Layers cannot be added above the roof construction."})
          << row;
    }
  }
  EXPECT_EQ(c.LayerCount(), 5);
}

TEST_F(UvalueCard, LimitRatioMessage) {
  // Steel studs through the insulation push the upper limit far above the lower one.
  TLayerParams studs = Params("Insulation with studs", id_Normal, 100, 0.04);
  // A 2 mm stud in every 600 mm covers a third of a percent of the area but carries most of the
  // heat. Averaged by area, (598 * 0.04 + 2 * 50) / 600 gives about 0.21 instead of 0.04, and the
  // two limits move far apart.
  studs.NewBridgeType = 1;
  studs.NewBridgeLambda = 50;
  studs.NewBridgeWidth = 2;
  studs.NewNonBridgeWidth = 598;
  studs.NewBridgeThickness = 100;
  const QString message = "This calculation method is not applicable because the ratio of the "
                          "upper to lower limit exceeds 1.5";
  // Two messages mean one from opening and one from the refresh. The warm steel frame and the
  // isSCI_P312 flag each suppress it for the same layers, and the wall without bridging has
  // nothing to report.
  struct Case {
    bool bridged;
    int steelFrame;
    bool p312;
    int messages;
  } cases[] = {{true, id_NotSteelFrame, false, 2},
               {true, id_WarmSteelFrame, false, 0},
               {true, id_NotSteelFrame, true, 0},
               {false, id_NotSteelFrame, false, 0}};
  for (const Case &k : cases) {
    TConstruction &c =
        k.bridged ? Make({Params("Board", id_Normal, 12.5, 0.21), studs}) : ThreeLayerWall();
    // Both settings are made before the card opens, because opening already runs the check.
    c.ConstructionSteelFrameType = ConstructionSteelFrameTypes(k.steelFrame);
    c.isSCI_P312 = k.p312;
    FPrompts.Clear();
    FCard->OpenUvalueCard(&c);
    FCard->RefreshUvalueCard(); // shown again at every refresh
    // Counts this one message, so other prompts raised by the opening don't disturb the result.
    EXPECT_EQ(FPrompts.Texts().count(message), k.messages)
        << k.bridged << k.steelFrame << k.p312 << " ratio " << Over(c.UpperLimit, c.LowerLimit);
    if (k.messages) {
      EXPECT_GT(Over(c.UpperLimit, c.LowerLimit), 1.5);
    }
    FCard->ClearConstruction();
  }
}

TEST_F(UvalueCard, PitchShowsAboveTheLoftSpaceOnly) {
  // The rows are outside surface, Tiles, Loft space, Plasterboard and inside surface. The pitch
  // belongs to rows 1 and 2; the loft row and what lies below it stay empty.
  TConstruction &c =
      Make({Params("Tiles", id_Normal, 10, 1), Params("Loft space", id_LoftSpace, 0, 0, 0.2),
            Params("Plasterboard", id_Normal, 12.5, 0.21)},
           id_UPitchedRoofz);
  c.RoofPitch = 35;
  Open(c);
  EXPECT_EQ(Cell(FCard->UvalueSG, 1, 7), "35.0°");
  EXPECT_EQ(Cell(FCard->UvalueSG, 2, 7), "35.0°");
  EXPECT_EQ(Cell(FCard->UvalueSG, 3, 7), "");
  EXPECT_EQ(Cell(FCard->UvalueSG, 4, 7), "");
  // RoofPitch is still 35 here, so the empty cell shows that the element decides and not the
  // stored angle.
  c.ConstructionElement = id_UFlatRoof;
  FCard->RefreshUvalueCard();
  EXPECT_EQ(Cell(FCard->UvalueSG, 1, 7), "");
  // The loft space cannot be copied.
  Select(FCard->UvalueSG, 3);
  FPrompts.Clear();
  FCard->actCopyExecute();
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"To remove the loft, select View|Construction and click on an Element "
                        "other than \"Pitched roof, horizontal ceiling\"."});
}

TEST_F(UvalueCard, RegionsThatCalculateBothDirections) {
  TConstruction &c = ThreeLayerWall();
  c.ConstructionProjectRegion = id_NewZealand_UvalueRegion;
  Open(c);
  const QString nz = FCard->CombinedUvalueST->text();
  // An R-value is the reciprocal of the U-value, taken separately for each direction, since the
  // surface resistances differ with the heat flow.
  EXPECT_EQ(nz, Format("R-value %0.3fm²K/W / %0.3fm²K/W (out/in)",
                       Over(1, c.getCombinedMethodUvalueOutward()),
                       Over(1, c.getCombinedMethodUvalueInward())));
  EXPECT_TRUE(FCard->CombinedUvalueST->toolTip().startsWith("Out - "));
  EXPECT_TRUE(FCard->UvalueSG->horizontalHeaderItem(4)->text().endsWith("\n\r(out/in)"));
  EXPECT_TRUE(Cell(FCard->UvalueSG, 1, 4).contains('/')); // surfaces show out/in

  // The same construction is switched in place, so the refresh has to replace the R-value text
  // left by the first region.
  c.ConstructionProjectRegion = id_MiddleEast_UvalueRegionz;
  FCard->RefreshUvalueCard();
  EXPECT_TRUE(FCard->CombinedUvalueST->text().startsWith("U-value"));
  EXPECT_TRUE(FCard->CombinedUvalueST->toolTip().contains("\r\nIn - "));
}

TEST_F(UvalueCard, ClickInTheLinkColumnTogglesLinking) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  // Row 3 is Layer(2) and column 9 the link column. A set flag shows as "-1", a cleared one as
  // "0".
  FCard->UvalueSGClick(3, 9);
  EXPECT_TRUE(c.Layer(2)->Linked);
  EXPECT_EQ(Cell(FCard->UvalueSG, 3, 9), "-1");
  FCard->UvalueSGClick(3, 9);
  EXPECT_FALSE(c.Layer(2)->Linked);
  FCard->UvalueSGClick(1, 9); // not the first surface
  FCard->UvalueSGClick(3, 8); // nor another column
  EXPECT_FALSE(c.Layer(0)->Linked);
  EXPECT_FALSE(c.Layer(2)->Linked);
}

TEST_F(UvalueCard, GroundFloorsDisableTheCondensationRisk) {
  TConstruction &c = ThreeLayerWall(id_USolidGroundFloorz);
  // Ticked before opening, so that the card has to remove the tick itself; a box that was never
  // ticked would pass without that.
  FCard->CondensationRiskCB->setChecked(true);
  Open(c);
  EXPECT_FALSE(FCard->CondensationRiskCB->isChecked());
  EXPECT_FALSE(FCard->CondensationRiskCB->isEnabled());
  c.ConstructionElement = id_UWall;
  FCard->RefreshUvalueCard();
  EXPECT_TRUE(FCard->CondensationRiskCB->isEnabled());
}

TEST_F(UvalueCard, CommandsOfLaterWindowsWaitForTheirHandlers) {
  // The card's own dialogs are there; the report windows come from the main window.
  EXPECT_TRUE(FCard->actEditConstruction->isEnabled());
  EXPECT_TRUE(FCard->actEditEnvirnomentalConditions->isEnabled());
  EXPECT_TRUE(FCard->actHygroResults->isEnabled());
  EXPECT_FALSE(FCard->sbViewUvalueLegacy->isEnabled());
  EXPECT_TRUE(FCard->actBlankLayer->isEnabled());
  TConstruction *edited = nullptr;
  // This is a copy: one handler is changed and the whole set is handed back, so the others stay in
  // place. A command is enabled as long as its handler is set.
  TframeSAP10Uvalue::TCardHandlers h = FCard->Handlers();
  h.EditConstruction = nullptr;
  FCard->SetHandlers(h);
  EXPECT_FALSE(FCard->actEditConstruction->isEnabled());
  h.EditConstruction = [&edited](TConstruction &c) {
    edited = &c;
    return false; // cancelled
  };
  FCard->SetHandlers(h);
  EXPECT_TRUE(FCard->actEditConstruction->isEnabled());
  TConstruction &c = ThreeLayerWall();
  Open(c);
  // The surface rows open the construction's properties.
  Select(FCard->UvalueSG, 1);
  // Double-clicking a surface row calls EditConstruction with the open construction. The handler
  // returns false, which counts as cancelled, so the project stays unchanged.
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_EQ(edited, &c);
  EXPECT_FALSE(FProject->Dirty());
}

TEST_F(UvalueCard, DoubleClickEditsTheLayerInTheLayerEditor) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  Select(FCard->UvalueSG, 3);
  // Set up before the call that opens the editor, because EditLayerClick() doesn't return until
  // the modal dialog has closed. The function runs while the dialog is open, and the dialog is
  // then accepted unless another result is given.
  uidlgtest::WhenModal<TzEditMaterial>([](TzEditMaterial &dlg) {
    EXPECT_EQ(dlg.DescriptionEC->text(), "Insulation");
    EXPECT_FALSE(dlg.MechanicalFastenersGB->isHidden());
    dlg.ThicknessEC->setText("100");
  });
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_DOUBLE_EQ(c.Layer(2)->mmThickness, 100);
  EXPECT_EQ(Cell(FCard->UvalueSG, 3, 2), "100.0");
  EXPECT_TRUE(FProject->Dirty());

  // Cancel writes nothing; a light steel frame replaces the fastener group by its note.
  FProject->SetDirty(false);
  // The frame type is read when the editor opens, so the change takes effect without refreshing
  // the card.
  c.ConstructionSteelFrameType = id_WarmSteelFrame;
  uidlgtest::WhenModal<TzEditMaterial>(
      [](TzEditMaterial &dlg) {
        EXPECT_TRUE(dlg.MechanicalFastenersGB->isHidden());
        dlg.ThicknessEC->setText("20");
      },
      QDialog::Rejected);
  FCard->EditLayerClick(FCard->UvalueSG);
  // The 20 typed before cancelling never reaches the layer, which keeps the 100 accepted earlier.
  EXPECT_DOUBLE_EQ(c.Layer(2)->mmThickness, 100);
  EXPECT_FALSE(FProject->Dirty());
}

TEST_F(UvalueCard, WellVentedCavityTakesTheInsideResistanceOutside) {
  TConstruction &c = ThreeLayerWall();
  Open(c);
  const double inside = c.getInternalSurfaceResistance(id_ReturnUK);
  // If both resistances were equal from the start, the comparison after the edit would hold
  // without any change, so the test stops here in that case.
  ASSERT_NE(c.zgetExternalSurfaceResistance(id_ReturnUK), inside);
  Select(FCard->UvalueSG, 3);
  uidlgtest::WhenModal<TzEditMaterial>(
      [](TzEditMaterial &dlg) { dlg.VentedCavity6946_2007CB->click(); });
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_EQ(c.Layer(2)->LayerType, id_VentedClearCavity6946_2007);
  EXPECT_DOUBLE_EQ(c.zgetExternalSurfaceResistance(id_ReturnUK), inside);

  FPrompts.Clear();
  // Going back to a normal layer asks the user to review the external resistance, because the edit
  // before had set it to the inside value.
  uidlgtest::WhenModal<TzEditMaterial>([](TzEditMaterial &dlg) { dlg.NormalRB->click(); });
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Please review the external surface resistance which was set to Rsi when "
                        "the layer was a well ventilated cavity."});
}

} // namespace

namespace {

// The card with a bridged timber-frame wall at 1280 x 800, saved for a look when
// VUV_SCREENSHOT_DIR names a folder.
TEST_F(UvalueCard, ScreenshotOfABridgedTimberFrameWall) {
  // A 38 mm stud and 562 mm of mineral wool repeat every 600 mm, so the timber takes about 6
  // percent of the layer.
  TLayerParams studs = Params("Mineral wool between timber studs", id_Normal, 140, 0.035);
  studs.NewBridgeType = 1;
  studs.NewBridgeName = "Softwood";
  studs.NewBridgeLambda = 0.13;
  studs.NewBridgeWidth = 38;
  studs.NewNonBridgeWidth = 562;
  TConstruction &c = Make({Params("Brick outer leaf", id_Normal, 102.5, 0.77),
                           Params("Clear cavity", id_UnVentedClearCavityz, 50, 0, 0.18),
                           Params("OSB sheathing", id_Normal, 9, 0.13), studs,
                           Params("Plasterboard", id_Normal, 12.5, 0.21)});
  FCard->show();
  Open(c);
  const QImage shot = FCard->grab().toImage();
  const QString folder = qEnvironmentVariable("VUV_SCREENSHOT_DIR");
  // Without a folder the picture isn't saved, but the checks on its size and on the bridging cell
  // still run.
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QDir(folder).filePath("uvalue-card-timber-frame.png")));
  }
  EXPECT_EQ(shot.size(), QSize(1280, 800));            // nothing forces the card wider
  // Row 5 is the stud layer, after the outside surface, brick, cavity and sheathing; column 8
  // holds the bridging text.
  EXPECT_FALSE(Cell(FCard->UvalueSG, 5, 8).isEmpty()); // the bridging text of the stud layer
}

} // namespace

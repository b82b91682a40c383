// The dwelling item list: the elements with their glazings or the floors of the current SAP 10
// dwelling, the details of an item (a floor's storeys with their party marks), the messages
// that rebuild and empty it, and a dwelling freed while the list still shows it.

#include "../epcxml/EpcFixtureDwellings.h"
#include "TestHomeFolders.h"
#include "ToolTestSupport.h"
#include "uMessages.h"
#include "uQEL_SAP10.h"
#include "ufrmShowElements.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <optional>

using namespace tooltest;

namespace {

// Shows a dwelling's elements in the list window and compares the rows and detail grids with
// strings. The window asks a callback for its dwelling, and the callback returns whatever
// MakeCurrent last stored. Storing another dwelling changes no row by itself: a Refresh, a change
// of filter or a message on the bus makes the window read it again. Select fills the detail grids,
// which Grid reads back as "label=value". The dwelling is not owned by the window, so tests using
// a local one must withdraw it before it is destroyed.
class ShowElements : public ::testing::Test {
protected:
  void SetUp() override {
    // The singleton is held before the window is made and released after it is gone, so it exists
    // for the window's whole life.
    FQel.emplace();
    W = std::make_unique<TfrmShowElements>();
    // The callback reads FShown at the time of each call, so it is installed once and follows
    // later calls of MakeCurrent.
    W->SetDwellingSource([this] { return FShown; });
    W->show();
  }
  void TearDown() override {
    W.reset();
    FQel.reset();
  }
  // The dwelling the window's owner hands it; the application's current dwelling stays none.
  void MakeCurrent(TSAP_10_Dwelling *Dwelling) { FShown = Dwelling; }
  // Not owned. Null stands for no current dwelling and is the state a test starts in.
  TSAP_10_Dwelling *FShown = nullptr;
  TShowElementsModel &M() { return *W->Model(); }
  // The cells of a row, joined by "|".
  QString Cells(const QModelIndex &Row) {
    // Cells are looked up under the row's own parent, so this works for glazings below an element
    // as well as for top rows.
    QStringList cells;
    for (int c = 0; c < TShowElementsModel::ColumnCount; ++c)
      cells << M().index(Row.row(), c, Row.parent()).data().toString();
    return cells.join(u'|');
  }
  QStringList TopRows() {
    QStringList rows;
    for (int r = 0; r < M().rowCount(); ++r)
      rows << Cells(M().index(r, 0));
    return rows;
  }
  // Looks at top rows only, so a glazing is not found here. A missing row is recorded as a
  // failure, but the test goes on with an invalid index.
  QModelIndex RowOf(const QString &Description) {
    for (int r = 0; r < M().rowCount(); ++r)
      if (M().index(r, TShowElementsModel::colDescription).data() == Description)
        return M().index(r, 0);
    ADD_FAILURE() << "no row " << qPrintable(Description);
    return QModelIndex();
  }
  // ShowDetails is called directly because selecting the row that is already current signals no
  // change. The floor test relies on this when it selects "first" again after changing the party
  // flags.
  void Select(const QModelIndex &Index) {
    W->List()->setCurrentIndex(Index);
    W->ShowDetails();
  }
  static QStringList Grid(const QTableWidget *G) {
    QStringList rows;
    for (int r = 0; r < G->rowCount(); ++r)
      rows << G->item(r, 0)->text() + "=" + G->item(r, 1)->text();
    return rows;
  }
  static void Send(TCalcMessageStatus Status) {
    TMessageManager::DefaultManager().SendMessage(TCalculateMessage(0, "", "", Status, ""));
  }

  // Members are built in this order and destroyed in reverse: the folder before the home that uses
  // its path, the prompt service before the scope that points to it.
  QTemporaryDir FDir;
  TTestHomeFolders FHome{FDir.path()};
  TEpcFixture F;
  std::optional<TSingletonRef<TQelSingle>> FQel;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
  std::unique_ptr<TfrmShowElements> W;
};

TEST(ShowElementsNames, TypesAsTheyAreDeclared) {
  // Each number goes through both functions, as the two enumerations overlap: the value of
  // id_ExposedWall is also that of sgtfDouble. A number outside an enumeration gives an empty
  // string.
  const struct {
    int Value;
    const char *Element, *GlazingFull;
  } cases[] = {{0, "id_UndefinedElementType", "sgtfNotApplicable"},
               {id_ExposedWall, "id_ExposedWall", "sgtfDouble"},
               {id_ExposedFloor, "id_ExposedFloor", "sgtfDouble_low_E_soft_0_05"},
               {id_InternalCeiling, "id_InternalCeiling", "sgtfTriple_low_E_hard_0_15"},
               {sgtfSecondary_glazing, "", "sgtfSecondary_glazing"},
               {-1, "", ""}};
  for (const auto &c : cases) {
    EXPECT_EQ(ElementTypeIdentifier(c.Value), c.Element) << c.Value;
    EXPECT_EQ(GlazingTypeFullIdentifier(c.Value), c.GlazingFull) << c.Value;
  }
  for (int type : {id_GroundFloor, id_ExposedFloor, id_BasementFloorV98SAP, id_InternalFloor})
    EXPECT_TRUE(IsFloorElementType(type));
  // The names mislead here: a party floor and the old semi-exposed floor do not count as floors.
  for (int type : {id_ExposedWall, id_PartyFloor, id_OldSemiExposedFloor, id_FlatRoofz})
    EXPECT_FALSE(IsFloorElementType(type));
}

TEST_F(ShowElements, WithoutACurrentDwellingTheListIsEmpty) {
  W->Refresh();
  EXPECT_EQ(M().rowCount(), 0);
  // Changing the filter also rebuilds the list, so it has to cope with a missing dwelling just as
  // Refresh does.
  W->lbFilter()->setCurrentRow(TfrmShowElements::fFloors);
  EXPECT_EQ(M().rowCount(), 0);
}

TEST_F(ShowElements, ElementsWithTheirGlazingsOrTheFloorsOnly) {
  // The last two numbers are the area and the storey, which return in the row as "2|12.00". Walls
  // and roofs leave the storey cell blank.
  F.AddElement("exposed", id_ExposedFloor, "Exposed floor (1)", 0.2, 12, 2);
  MakeCurrent(&F.D());
  W->Refresh();
  // Net areas: the wall's 100 m2 less its window (10) and door (2).
  QStringList rows = TopRows();
  // Sorted on both sides, so the order of the rows is not part of what is checked.
  rows.sort();
  EXPECT_EQ(rows, (QStringList{"id_ExposedFloor|2|12.00|exposed", "id_ExposedWall||88.00|wall",
                               "id_GroundFloor|0|50.00|ground", "id_InternalFloor|1|50.00|first",
                               "id_PitchedRoofsInsuBetweenJoist||50.00|roof"}));
  const QModelIndex wall = RowOf("wall");
  ASSERT_EQ(M().rowCount(wall), 2);
  EXPECT_TRUE(W->List()->isExpanded(wall));
  // Both glazing rows show the wall's net 88.00 and not their own areas of 10 and 2.
  QStringList glazings{Cells(M().index(0, 0, wall)), Cells(M().index(1, 0, wall))};
  glazings.sort();
  EXPECT_EQ(glazings,
            (QStringList{"Doors (1)||88.00|An opening", "Windows (1)||88.00|An opening"}));
  EXPECT_EQ(M().rowCount(RowOf("roof")), 0);

  W->lbFilter()->setCurrentRow(TfrmShowElements::fFloors);
  rows = TopRows();
  rows.sort();
  EXPECT_EQ(rows, (QStringList{"id_ExposedFloor|2|12.00|exposed", "id_GroundFloor|0|50.00|ground",
                               "id_InternalFloor|1|50.00|first"}));
  // The floors filter gives a flat list, without glazings below the rows.
  for (int r = 0; r < M().rowCount(); ++r)
    EXPECT_EQ(M().rowCount(M().index(r, 0)), 0);

  // A dwelling without floors lists none.
  TSAP_10_Dwelling flat(TSapTablesContext(&F.Fuels, F.Heating.get()));
  // A dwelling with just a wall: the floors filter, still set from above, has to drop the earlier
  // dwelling's floors and end up empty.
  AddSap10Element(flat, "wall", id_ExposedWall, "Walls (1)", 0.3, 40, 0, true);
  MakeCurrent(&flat);
  W->Refresh();
  EXPECT_EQ(M().rowCount(), 0);
  W->lbFilter()->setCurrentRow(TfrmShowElements::fItems);
  EXPECT_EQ(TopRows(), QStringList{"id_ExposedWall||40.00|wall"});
  // The local dwelling is destroyed when the test body ends, before TearDown removes the window,
  // so the callback must stop returning it here.
  MakeCurrent(nullptr);
}

TEST_F(ShowElements, AFloorShowsEveryStoreyWithItsPartyMark) {
  TSAP_Data &s = F.Sap();
  // Entry 1 becomes 10.125 by 2.1 and is shown as "10.13 - 2.10". The fraction 0.125 is exact in
  // binary, so these areas lie precisely halfway and show that halves are rounded up.
  for (int entry = 1; entry <= 7; ++entry) {
    s.zFloorAreaV98[entry] = 10 * entry + 0.125;
    s.zRoomHeightV98[entry] = 2 + entry / 10.0;
  }
  // The eighth line does not come from the arrays but from these two values: 33.333 and 2.4 give
  // "33.33 - 2.40".
  F.D().SetAR(25, 33.333);
  F.D().SetAR(26, 2.4);
  MakeCurrent(&F.D());
  W->Refresh();
  const QString values[] = {"10.13 - 2.10", "20.13 - 2.20", "30.13 - 2.30", "40.13 - 2.40",
                            "50.13 - 2.50", "60.13 - 2.60", "70.13 - 2.70", "33.33 - 2.40"};
  const struct {
    const char *Step;
    bool Party; // every party flag of the dwelling
    QStringList Labels;
  } steps[] = {{"no party floors",
                false,
                {"Basement floor", "Ground floor (1)", "Ground floor (2)", "Exposed floor",
                 "First floor", "Second floor", "Third floor", "Fourth and other floors"}},
               {"every flag set",
                true,
                {"Basement floor", "Ground floor (1) PARTY", "Ground floor (2)", "Exposed floor",
                 "First floor PARTY", "Second floor PARTY", "Third floor PARTY",
                 "Fourth and other floors PARTY"}}};
  for (const auto &step : steps) {
    // Five flags mark five of the eight storeys; the basement, the second ground floor and the
    // exposed floor stay unmarked. Flag 26 set through SetAB is separate from value 26 set through
    // SetAR, so the last line keeps its 2.40.
    for (int flag : {17, 18, 19, 21, 26})
      F.D().SetAB(flag, step.Party);
    Select(RowOf("first"));
    EXPECT_TRUE(W->DetailsPanel()->isVisible()) << step.Step;
    EXPECT_EQ(W->lblUpper()->text(), "Element");
    EXPECT_EQ(Grid(W->UpperGrid()), (QStringList{"Element Type=id_InternalFloor",
                                                 "SAP Name=First floor", "Description=first"}));
    EXPECT_TRUE(W->LowerPart()->isVisible());
    EXPECT_EQ(W->lblLower()->text(), "Floor Dimension Areas");
    QStringList expected;
    for (int i = 0; i < 8; ++i)
      expected << step.Labels[i] + "=" + values[i];
    EXPECT_EQ(Grid(W->LowerGrid()), expected) << step.Step;
    // Last rows counted from zero: three rows in the upper grid and eight in the lower.
    EXPECT_EQ(W->ElementRow(), 2);
    EXPECT_EQ(W->DetailsBottomRow(), 7);
  }
  // Only the first floor marked.
  for (int flag : {18, 19, 21, 26})
    F.D().SetAB(flag, false);
  // Flag 17 is still set from the last step and belongs to the first floor. Selecting the ground
  // floor shows the same storeys, as the lower grid describes the dwelling and not the chosen row.
  Select(RowOf("ground"));
  EXPECT_EQ(Grid(W->LowerGrid())[4], "First floor PARTY=50.13 - 2.50");
  EXPECT_EQ(Grid(W->LowerGrid())[1], "Ground floor (1)=20.13 - 2.20");
  EXPECT_GT(W->DetailsPanel()->width(), 100);
  SaveScreenshot(W.get(), "ShowElements_Floor");
}

TEST_F(ShowElements, AGlazingShowsItsParentAndAWallNoLowerPart) {
  MakeCurrent(&F.D());
  W->Refresh();
  const QModelIndex wall = RowOf("wall");
  // Found by its name, so the order of the wall's two glazings does not matter.
  QModelIndex window;
  for (int r = 0; r < M().rowCount(wall); ++r)
    if (M().index(r, 0, wall).data() == "Windows (1)")
      window = M().index(r, 0, wall);
  ASSERT_TRUE(window.isValid());
  Select(window);
  EXPECT_EQ(W->lblUpper()->text(), "Parent Element");
  EXPECT_EQ(Grid(W->UpperGrid()),
            (QStringList{"Element Type=id_ExposedWall", "SAP Name=Walls (1)", "Description=wall"}));
  EXPECT_TRUE(W->LowerPart()->isVisible());
  EXPECT_EQ(W->lblLower()->text(), "Glass element");
  const QStringList lower = Grid(W->LowerGrid());
  ASSERT_EQ(lower.size(), 3);
  EXPECT_TRUE(lower[0].startsWith("Glazing Type Full=sgtfDouble")) << qPrintable(lower[0]);
  EXPECT_EQ(lower[1], "Name=Windows (1)");
  EXPECT_EQ(lower[2], "Description=An opening");
  SaveScreenshot(W.get(), "ShowElements_Glazing");

  // The wall follows a glazing on purpose: the three rows left in the lower grid must be removed,
  // not just hidden, and the bottom row goes back to -1.
  Select(wall);
  EXPECT_TRUE(W->DetailsPanel()->isVisible());
  EXPECT_EQ(W->lblUpper()->text(), "Element");
  EXPECT_FALSE(W->LowerPart()->isVisible());
  EXPECT_EQ(W->LowerGrid()->rowCount(), 0);
  EXPECT_EQ(W->DetailsBottomRow(), -1);
  Select(QModelIndex());
  EXPECT_FALSE(W->DetailsPanel()->isVisible());
  EXPECT_EQ(W->UpperGrid()->rowCount(), 0);
}

TEST_F(ShowElements, CalculationMessagesRebuildAndOpeningAnotherDwellingEmpties) {
  MakeCurrent(&F.D());
  W->Refresh();
  ASSERT_EQ(M().rowCount(), 4);
  W->hide(); // a hidden list follows the dwelling too
  F.AddElement("party", id_PartyWall, "Party wall (1)", 0.0, 20);
  for (TCalcMessageStatus status :
       {cmsCalcNeeded, cmsCalcStarted, cmsFinishedOK, cmsFinishedFailed}) {
    // Takes in what was added so far, such as the party wall before the loop, so that the
    // difference of one below is the element added next and is due to the message.
    W->Refresh();
    F.AddElement(QString("extra %1").arg(int(status)), id_ExposedWall, "Walls (2)", 0.3, 5);
    const int before = M().rowCount();
    Send(status);
    EXPECT_EQ(M().rowCount(), before + 1) << int(status);
  }
  auto &bus = TMessageManager::DefaultManager();
  // The callback still returns the dwelling, yet the list empties: this message does not read it
  // again. The next calculation message does, and the rows return.
  bus.SendMessage(TSAP10FileNameChanged("other.qel"));
  EXPECT_EQ(M().rowCount(), 0);
  Send(cmsCalcNeeded);
  ASSERT_GT(M().rowCount(), 0);
  bus.SendMessage(TOpenSap10ItemMessage(TOpenSap10ItemType(0)));
  EXPECT_EQ(M().rowCount(), 0);
}

TEST_F(ShowElements, ADwellingFreedWithoutAMessageLeavesNoRowPointingIntoIt) {
  auto dwelling = std::make_unique<TSAP_10_Dwelling>(TSapTablesContext(&F.Fuels, F.Heating.get()));
  AddSap10Element(*dwelling, "wall", id_ExposedWall, "Walls (1)", 0.3, 40, 0, true);
  AddSap10Element(*dwelling, "floor", id_GroundFloor, "Ground floor", 0.2, 40, 0, true);
  MakeCurrent(dwelling.get());
  W->Refresh();
  ASSERT_EQ(M().rowCount(), 2);
  // As closing the project does: the dwelling goes, no message is sent.
  MakeCurrent(nullptr);
  dwelling.reset();
  // Without a message the rows stay, so each of them has to notice that its element is gone. Four
  // blank cells joined give "|||", and ElementOf returns null instead of an old address.
  EXPECT_EQ(M().rowCount(), 2);
  EXPECT_EQ(Cells(M().index(0, 0)), "|||");
  EXPECT_EQ(M().ElementOf(M().index(1, 0)), nullptr);
  Select(M().index(1, 0));
  EXPECT_FALSE(W->DetailsPanel()->isVisible());
  EXPECT_FALSE(W->grab().isNull()); // drawn without reaching into the freed dwelling
}

} // namespace

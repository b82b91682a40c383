// The general page of the SAP 10 editor: volumes, totals and number of storeys from the typed
// dimensions, the living area and its fraction (and that dimension changes never rewrite the
// living area), the lighting grid, and what the transfer shows and stores.

#include "Sap10EditorWindowTestFixture.h"
#include "uDelphiFormat.h"
#include "uSap10GeneralPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using sap10editor::EditorTest;

namespace {

// Each test gets its own page, built without a parent and tied to the dwelling of the base
// fixture. The page reports back through two callbacks, which the fixture stores in Storeys and
// FloorAreas, so a test can compare what the page shows in its labels with what it tells its
// owner.
class GeneralPage : public EditorTest {
protected:
  // The base SetUp has to run first, because D() is used here. The callbacks are set before
  // SetDwelling, so nothing the page reports from then on is lost.
  void SetUp() override {
    EditorTest::SetUp();
    Page = std::make_unique<TSap10GeneralPage>(nullptr);
    Page->OnNumberOfStoreysChanged = [this](int n) { Storeys = n; };
    Page->OnTotalFloorAreaChanged = [this](double a) { FloorAreas << a; };
    Page->SetDwelling(&D());
  }
  // The page goes before the base TearDown, since it was given a pointer to the dwelling and its
  // callbacks write into this fixture.
  void TearDown() override {
    Page.reset();
    EditorTest::TearDown();
  }
  // Types into the edit as a user does: the old text selected and replaced.
  static void Type(QLineEdit *e, const QString &text) {
    e->selectAll();
    // The explicit delete matters for an empty text: keyClicks then sends no key at all, and the
    // old text would stay in the edit.
    e->del();
    QTest::keyClicks(e, text);
  }
  // Empties the area and height of each row, so a test starts from a total of 0 whatever the
  // dwelling held. The lowest storey area and the living area are left alone.
  void ClearDimensions() {
    for (int r = 0; r < TSap10GeneralPage::RowCount; ++r) {
      Type(Page->AreaEC[r], "");
      Type(Page->HeightEC[r], "");
    }
  }

  std::unique_ptr<TSap10GeneralPage> Page;
  // Starts at -1, a number no case expects, so a callback that never ran is noticed.
  int Storeys = -1;
  // Keeps each reported total in order. Typing goes key by key and can report totals on the way,
  // so tests look at the last entry only.
  QList<double> FloorAreas;
};

// Typed input and expected output are both text, so the number of decimals shown is checked too.
// The arrays are indexed by row up to RowCount and have to keep the page's row order.
struct TDimensionsCase {
  const char *Description;
  // Area and height text per row: basement, ground, ground (2), exposed, first, second, third,
  // fourth and other.
  const char *Area[8];
  const char *Height[8];
  // Volumes are expected for each row, with "0.00" where the area or the height is missing or does
  // not read as a number.
  const char *Volumes[8];
  const char *TotalFloorArea;
  const char *TotalVolume;
  // A row counts as a storey only with both an area and a height: 40 with no height adds to the
  // floor area but not to this number.
  int Storeys;
};

// The rounding case shows the order of the steps. Each row of 10.333 by 1 is shown as 10.33, and
// the total volume adds those to 20.66, where the unrounded sum 20.666 would show as 20.67. The
// floor area does add the unrounded figures, so it shows 20.67.
const TDimensionsCase DimensionsCases[] = {
    {"ground and first floor",
     {"", "50", "", "", "50", "", "", ""},
     {"", "2.5", "", "", "2.4", "", "", ""},
     {"0.00", "125.00", "0.00", "0.00", "120.00", "0.00", "0.00", "0.00"},
     "100.00",
     "245.00",
     2},
    {"a storey with an area but no height counts for the area only",
     {"", "50", "", "", "40", "", "", ""},
     {"", "2.5", "", "", "", "", "", ""},
     {"0.00", "125.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
     "90.00",
     "125.00",
     1},
    {"every row, the fourth from the input store",
     {"10", "20", "5", "3", "20", "20", "20", "15"},
     {"2", "2.5", "2.5", "2.5", "2.4", "2.4", "2.4", "2.3"},
     {"20.00", "50.00", "12.50", "7.50", "48.00", "48.00", "48.00", "34.50"},
     "113.00",
     "268.50",
     8},
    {"the total volume adds the volumes as shown",
     {"", "10.333", "10.333", "", "", "", "", ""},
     {"", "1", "1", "", "", "", "", ""},
     {"0.00", "10.33", "10.33", "0.00", "0.00", "0.00", "0.00", "0.00"},
     "20.67",
     "20.66",
     2},
    {"text that is not a number reads as far as it goes",
     {"", "50m2", "", "", "abc", "", "", ""},
     {"", "2.5", "", "", "2.4", "", "", ""},
     {"0.00", "125.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
     "50.00",
     "125.00",
     1},
};

// The cases share one page, so each also proves that nothing of the case before it is left in the
// labels.
TEST_F(GeneralPage, DimensionsGiveVolumesTotalsAndTheNumberOfStoreys) {
  for (const TDimensionsCase &c : DimensionsCases) {
    SCOPED_TRACE(c.Description);
    ClearDimensions();
    for (int r = 0; r < TSap10GeneralPage::RowCount; ++r) {
      Type(Page->AreaEC[r], c.Area[r]);
      Type(Page->HeightEC[r], c.Height[r]);
    }
    for (int r = 0; r < TSap10GeneralPage::RowCount; ++r)
      EXPECT_EQ(Page->VolumeST[r]->text(), c.Volumes[r]) << "row " << r;
    EXPECT_EQ(Page->TotalFloorAreaST->text(), c.TotalFloorArea);
    EXPECT_EQ(Page->TotalVolumeST->text(), c.TotalVolume);
    EXPECT_EQ(Storeys, c.Storeys);
    // last() must not be called on an empty list, so the test stops here if no total was ever
    // reported.
    ASSERT_FALSE(FloorAreas.isEmpty());
    // The reported total is a plain double, so it is brought to two decimals before the comparison
    // with the label's text, as with 20.666 and "20.67".
    EXPECT_EQ(Format("%0.2f", FloorAreas.last()), c.TotalFloorArea);
  }
}

// The total stays at 50.00; it would be 120.00 if the lowest storey area were added as another
// row.
TEST_F(GeneralPage, TheLowestStoreyAreaTakesNoPartInTheTotal) {
  ClearDimensions();
  Type(Page->GroundFloorArea1EC, "50");
  Type(Page->LowestStoreyAreaEC, "70");
  EXPECT_EQ(Page->TotalFloorAreaST->text(), "50.00");
}

// The two edits derive from each other through the total floor area, here 100: typing 25 gives 25
// / 100 = 0.2500, and typing 0.3 gives 0.3 * 100 = 30.0000. The edit being typed in must keep its
// text, or the user's typing would be reformatted under the cursor.
TEST_F(GeneralPage, LivingAreaAndFractionRewriteOnlyTheOtherEdit) {
  ClearDimensions();
  Type(Page->GroundFloorArea1EC, "50");
  Type(Page->GroundFloorHeight1EC, "2.5");
  Type(Page->FirstFloorAreaEC, "50");
  Type(Page->FirstFloorHeightEC, "2.4");
  ASSERT_EQ(Page->TotalFloorAreaST->text(), "100.00");

  Type(Page->LivingAreaEC, "25");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.2500");
  EXPECT_EQ(Page->LivingAreaEC->text(), "25");

  Type(Page->LivingAreaFractionEC, "0.3");
  EXPECT_EQ(Page->LivingAreaEC->text(), "30.0000");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.3");
}

// The living area is the value that is kept and the fraction is the one that follows. With a total
// of 0 the fraction reads 0.0000 and no division takes place. With 70 it is 21.5 / 70 = 0.3071;
// going back from that would give 0.3071 * 70 = 21.497 and spoil the typed 21.5.
TEST_F(GeneralPage, DimensionChangesReDeriveTheFractionButNeverRewriteTheLivingArea) {
  ClearDimensions();
  Type(Page->LivingAreaEC, "21.5");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.0000");

  // A dimension change that leaves the total at 0 keeps the typed living area.
  Type(Page->GroundFloorHeight1EC, "2.5");
  ASSERT_EQ(Page->TotalFloorAreaST->text(), "0.00");
  EXPECT_EQ(Page->LivingAreaEC->text(), "21.5");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.0000");

  // A total that does not divide evenly: the fraction follows, the area is not re-derived
  // from its four decimals.
  Type(Page->GroundFloorArea1EC, "70");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.3071");
  EXPECT_EQ(Page->LivingAreaEC->text(), "21.5");
  // Taking the area away brings the total back to 0, which must not pull the living area to 0 with
  // it.
  Type(Page->GroundFloorArea1EC, "");
  EXPECT_EQ(Page->LivingAreaEC->text(), "21.5");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.0000");
}

TEST_F(GeneralPage, TheLowestStoreyAreaIsHiddenWhileItIsTheGroundFloorArea) {
  // isVisible is false for a child of a window that is not shown, so without this the last check
  // could not pass.
  Page->show();
  Page->LowestStoreyAreaSameAsGroundFloorCB->click();
  EXPECT_TRUE(Page->LowestStoreyAreaSameAsGroundFloorCB->isChecked());
  EXPECT_FALSE(Page->LowestStoreyAreaEC->isVisible());
  Page->LowestStoreyAreaSameAsGroundFloorCB->click();
  EXPECT_TRUE(Page->LowestStoreyAreaEC->isVisible());
}

// A cell without an item reads as an empty string, the same as a cell with empty text, so the
// tests do not depend on which of the two the grid uses.
QStringList Row(const QTableWidget *g, int r) {
  QStringList out;
  for (int c = 0; c < g->columnCount(); ++c)
    out << (g->item(r, c) ? g->item(r, c)->text() : QString());
  return out;
}

// Fitting i stands in grid row i + 2, below the two heading rows.
TEST_F(GeneralPage, TheLightingGridHasTwoHeadingRowsAndOneRowPerFitting) {
  const QStringList heading0{"Name", "Number", "Efficacy", "Power"};
  const QStringList heading1{"", "", "Lumens/W", "W"};
  Page->TransferData(1);
  QTableWidget *g = Page->LightingSG;
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(Row(g, 0), heading0);
  EXPECT_EQ(Row(g, 1), heading1);
  EXPECT_EQ(Row(g, 2), QStringList({"LED", "12", "80", "10"}));

  // The constructor takes name, power, efficacy and number, while the columns run name, number,
  // efficacy, power. The efficacy of 12.6 is shown as the whole number 13.
  Page->Lighting().push_back(std::make_unique<TSAP_10_Lighting>("Halogen", 35, 12.6, 3));
  Page->FillLightingGrid();
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(Row(g, 3), QStringList({"Halogen", "3", "13", "35"}));

  // No fittings: the headings and one empty row.
  Page->Lighting().clear();
  Page->FillLightingGrid();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(Row(g, 0), heading0);
  EXPECT_EQ(Row(g, 2), QStringList({"", "", "", ""}));
}

// With the 12.5 of the fourth floor, the total is 50 + 50 + 12.5 = 112.50 and the living fraction
// 20 / 112.5 = 0.1778.
TEST_F(GeneralPage, DirectionOneShowsTheDwelling) {
  // Numbered slots 25 and 26 of the dwelling hold the fourth floor's area and height. Their
  // product 28.125 is shown as 28.13.
  D().SetAR(25, 12.5);
  D().SetAR(26, 2.25);
  D().SetAB(17, true);
  D().SetAI(53, 4);
  D().SetBuildingFaces(id_EW);
  D().Country = id_Scotland;
  D().SetAI(76, 2);
  D().SetAI(75, 1);
  Valid->Sap10().LowestStoreyAreSameAsGroundFloor = true;
  Valid->Sap10().TerrainType = 3;
  // A stored 0 means that nothing is chosen, so the combo box is expected at index -1.
  Valid->Sap10().ConservatoryType = 0;
  Page->show();
  Page->TransferData(1);

  EXPECT_EQ(Page->GroundFloorArea1EC->text(), "50.00");
  EXPECT_EQ(Page->GroundFloorHeight1EC->text(), "2.50");
  EXPECT_EQ(Page->BasementFloorAreaEC->text(), "0.00");
  EXPECT_EQ(Page->FourthFloorAreaEC->text(), "12.50");
  EXPECT_EQ(Page->FourthFloorHeightEC->text(), "2.25");
  EXPECT_EQ(Page->FourthFloorVolumeST->text(), "28.13");
  EXPECT_EQ(Page->TotalFloorAreaST->text(), "112.50");
  EXPECT_EQ(Page->TotalVolumeST->text(), "278.13");
  EXPECT_EQ(Storeys, 3);
  EXPECT_EQ(Page->LivingAreaEC->text(), "20.00");
  EXPECT_EQ(Page->LivingAreaFractionEC->text(), "0.1778");
  EXPECT_TRUE(Page->LowestStoreyAreaSameAsGroundFloorCB->isChecked());
  EXPECT_FALSE(Page->LowestStoreyAreaEC->isVisible());
  EXPECT_TRUE(Page->FirstFloorIsPartyCB->isChecked());
  EXPECT_FALSE(Page->GroundFloorIsPartyCB->isChecked());
  EXPECT_EQ(Page->FourthAndOtherPartyStoryEC->text(), "4");
  EXPECT_EQ(Page->BuildingFacesCB->currentText(), "n/a");
  EXPECT_EQ(Page->ShelteredSidesEC->text(), "2.0");
  EXPECT_EQ(Page->TerrainTypeCB->currentText(), "Rural");
  EXPECT_EQ(Page->ConservatoryTypeCB->currentIndex(), -1);
  EXPECT_TRUE(Page->NumberOfDwellingsAboveEC->isVisible());
  EXPECT_TRUE(Page->NumberOfDwellingsBelowST->isVisible());
  EXPECT_EQ(Page->NumberOfDwellingsAboveEC->text(), "2");
  EXPECT_EQ(Page->NumberOfDwellingsBelowEC->text(), "1");

  // The country decides whether the dwellings above and below are shown, and the page is filled
  // again to take up the change.
  D().Country = id_England;
  Page->TransferData(1);
  EXPECT_FALSE(Page->NumberOfDwellingsAboveEC->isVisible());
  EXPECT_FALSE(Page->NumberOfDwellingsAboveST->isVisible());
  EXPECT_FALSE(Page->NumberOfDwellingsBelowEC->isVisible());
}

TEST_F(GeneralPage, DirectionTwoStoresWhatThePageHolds) {
  // Fills the page first, so the rows not typed into below, such as the first floor, go back with
  // the values they came with.
  Page->TransferData(1);
  Type(Page->GroundFloorArea1EC, "50.555");
  Type(Page->GroundFloorHeight1EC, "2.456");
  Type(Page->BasementFloorAreaEC, "20");
  Type(Page->BasementFloorHeightEC, "2.1");
  Type(Page->FourthFloorAreaEC, "10");
  Type(Page->FourthFloorHeightEC, "2.345");
  Type(Page->LowestStoreyAreaEC, "44.5");
  Type(Page->LivingAreaEC, "31.25");
  Type(Page->FourthAndOtherPartyStoryEC, "third");
  Type(Page->NumberOfDwellingsAboveEC, "3");
  Type(Page->NumberOfDwellingsBelowEC, "x");
  Type(Page->ShelteredSidesEC, "1.5");
  Page->GroundFloorIsPartyCB->setChecked(true);
  Page->FourthAndOtherFloorIsPartyCB->setChecked(true);
  Page->LowestStoreyAreaSameAsGroundFloorCB->setChecked(true);
  Page->BuildingFacesCB->setCurrentText("n/a");
  Page->TerrainTypeCB->setCurrentIndex(-1);
  Page->ConservatoryTypeCB->setCurrentText("Seperated heated conservatory");
  Page->Lighting().push_back(std::make_unique<TSAP_10_Lighting>("Halogen", 35, 12.5, 3));
  // Any value other than 0 will do: it makes the reset by the write back visible.
  Valid->Sap().SortFall_NumberOfStories = 7;
  // The flag has to start as false, or finding it true later would prove nothing.
  ASSERT_FALSE(D().getAB(21));

  Page->TransferData(2);

  const TSAP_Data &s = Valid->Sap();
  const TSAP_10_Data &t = Valid->Sap10();
  EXPECT_DOUBLE_EQ(s.zFloorAreaV98[2], 50.555); // areas as typed
  EXPECT_DOUBLE_EQ(s.zRoomHeightV98[2], 2.46);  // heights at two decimals
  EXPECT_DOUBLE_EQ(s.zFloorAreaV98[1], 20);
  EXPECT_DOUBLE_EQ(s.zRoomHeightV98[1], 2.1);
  EXPECT_DOUBLE_EQ(s.zFloorAreaV98[5], 50);
  EXPECT_DOUBLE_EQ(s.zRoomHeightV98[5], 2.5);
  EXPECT_DOUBLE_EQ(D().getAR(25), 10);
  EXPECT_DOUBLE_EQ(D().getAR(26), 2.35);
  // 50.555 + 20 + 50 + 10, so the fourth floor's area counts although it is kept in a numbered
  // slot and not in the array.
  EXPECT_DOUBLE_EQ(s.TotalFloorArea(), 130.555);
  EXPECT_DOUBLE_EQ(t.LowestStoreyArea, 44.5);
  EXPECT_TRUE(t.LowestStoreyAreSameAsGroundFloor);
  EXPECT_DOUBLE_EQ(s.LivingArea, 31.25);
  EXPECT_EQ(D().getAI(53), -1); // not a whole number
  EXPECT_EQ(D().getAI(76), 3);  // hidden outside Scotland, stored all the same
  EXPECT_EQ(D().getAI(75), -1);
  EXPECT_TRUE(D().getAB(21));
  EXPECT_FALSE(D().getAB(17));
  EXPECT_TRUE(D().getAB(26));
  EXPECT_EQ(D().GetBuildingFaces(), id_EW); // "n/a"
  EXPECT_EQ(t.TerrainType, 0);              // no selection
  EXPECT_EQ(t.ConservatoryType, 3);
  EXPECT_DOUBLE_EQ(s.NumberOfShelteredSides, 1.5);
  EXPECT_EQ(s.SortFall_NumberOfStories, 0);
  // The fitting the dwelling came with and the one added on the page. The test stops here on any
  // other size, since the second is indexed next.
  ASSERT_EQ(t.Lighting().size(), 2u);
  EXPECT_EQ(t.Lighting()[1]->Name(), "Halogen");
  EXPECT_EQ(t.Lighting()[1]->Power(), 35);
  EXPECT_DOUBLE_EQ(t.Lighting()[1]->Efficacy(), 12.5);
  EXPECT_EQ(t.Lighting()[1]->NumberOfOutlets(), 3);
  // The dwelling's fittings are copies: the page's list is its own.
  Page->Lighting().clear();
  EXPECT_EQ(t.Lighting().size(), 2u);
}

TEST_F(GeneralPage, Screenshot) {
  // Scotland is chosen so that the dwellings above and below appear in the picture.
  D().Country = id_Scotland;
  Page->resize(1180, 640);
  Page->show();
  Page->TransferData(1);
  Screenshot(*Page, "sap10_general_page");
}

} // namespace

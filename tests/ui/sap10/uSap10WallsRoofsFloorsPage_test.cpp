// The walls, roofs and floors page on its own: the element grid and its totals, New, Edit,
// Duplicate and Delete through the opaque element dialog (each written into the dwelling at
// once and marking the project changed), the thermal mass parameter and the thermal bridging
// controls through the transfer.

#include "../../sapmodel/Sap10ValidDwelling.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uEditElementSAP10Dlg.h"
#include "uGridAndFileHelpers.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "uUvalueAndSAPProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

// A cell without an item reads as an empty string, so a row whose cells were never filled and a
// row of blank items compare equal. The tests for the empty trailing row rely on this.
QStringList Row(const QTableWidget *g, int row) {
  QStringList cells;
  for (int c = 0; c < g->columnCount(); ++c)
    cells.append(g->item(row, c) ? g->item(row, c)->text() : QString());
  return cells;
}

// An element filed under its real collection key.
TElement *AddKeyed(TSAP_10_Dwelling &d, ElementTypes type, double u, double area,
                   const QString &description, double heatCap = 100) {
  // Only type, U-value, area, description and heat capacity vary between tests; the rest stay at
  // zero, -1, false or empty.
  auto *e = new TElement(type, u, area, 0, 0, description, 0, QString(), 0, 0, -1, false, false,
                         QString(), heatCap, 0, 0, QString(), QString());
  // The second argument is the complete key, a type letter, a bar and the GUID, such as "a|" plus
  // the GUID for a pitched roof. The key depends on the GUID, so the element has to exist before
  // it can be filed. Callers go on using the returned pointer to recognise the element in the
  // collection.
  d.GetElementCollection()->AddObject(OpaqueElementTypes::GetElementTypeLetter(type, e->GUID), e);
  return e;
}

// Picks an entry the way a user would. Setting the index from code does not emit activated in Qt,
// so the signal is emitted by hand to run the slots connected to it. The assertion stops this
// helper before index -1 is used when the text is missing, but it does not end the calling test.
void Choose(QComboBox *box, const QString &text) {
  const int i = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(text);
  box->setCurrentIndex(i);
  emit box->activated(i);
}

// Builds a page over a valid dwelling, with a project of its own installed as the global
// CurrentProject. The page's callbacks only record what happened: whether Cancel was disabled, how
// often the openings tree was rebuilt and how often the dwelling was reported changed. A test acts
// on the page's controls and then reads these records together with the project's dirty flag and
// the collection.
class WallsRoofsFloorsPage : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The global is saved here and put back in TearDown, so a test does not leave it pointing at
    // the fixture's destroyed project.
    FPrevious = CurrentProject;
    CurrentProject = &FProject;
    FValid = std::make_unique<TValidSap10Dwelling>();
    Page = std::make_unique<TSap10WallsRoofsFloorsPage>();
    Page->OnDisableCancel = [this] { CancelDisabled = true; };
    Page->OnRebuildOpeningsTree = [this] { ++TreeRebuilds; };
    // Copies the tree counter at the moment of the notice. Two independent counters could not show
    // which callback ran first.
    Page->OnDwellingChanged = [this] {
      ++DwellingChanges;
      RebuildsWhenChanged = TreeRebuilds;
    };
    Open(FValid->D());
  }
  void TearDown() override {
    // The page goes before FValid because SetUp handed it the address of that object's dwelling.
    Page.reset();
    FValid.reset();
    CurrentProject = FPrevious;
    DialogTest::TearDown();
  }
  // Points the page at a dwelling, loads its controls and gives it a floor area of 100. The
  // records are cleared last, so whatever loading triggers is not mistaken for the effect of a
  // test's own action. RebuildsWhenChanged is not reset here.
  void Open(TSAP_10_Dwelling &d) {
    Page->SetDwelling(&d);
    Page->TransferData(1);
    Page->TotalFloorAreaChanged(100);
    FProject.SetDirty(false);
    CancelDisabled = false;
    TreeRebuilds = 0;
    DwellingChanges = 0;
  }
  // Goes through the page's current dwelling, so it follows a later call of Open with another
  // dwelling.
  TElementCollection &Elements() { return *Page->Dwelling()->GetElementCollection(); }
  // Takes a grid row, not a collection index. Two heading rows come first, so the element at index
  // i is in row i + 2; a row of -1 leaves no current cell.
  void Select(int row) { Page->RoofWallFloorSG->setCurrentCell(row, 0); }
  // Needs both signs of a change: the dirty flag on the project and at least one notice to the
  // editor. A test that checks a second action must reset both first.
  bool ProjectChanged() const { return FProject.Dirty() && DwellingChanges > 0; }

  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  std::unique_ptr<TValidSap10Dwelling> FValid;
  std::unique_ptr<TSap10WallsRoofsFloorsPage> Page;
  bool CancelDisabled = false;
  int TreeRebuilds = 0;
  int DwellingChanges = 0;
  int RebuildsWhenChanged = -1; // openings tree rebuilds seen by the last change notice
};

// The fixture's elements in collection order: first (internal floor), ground, roof, wall.
constexpr int WallRow = 5;
// The ground floor is at index 1, and 1 + 2 heading rows gives 3; the wall at index 3 gives 5 in
// the same way.
constexpr int GroundRow = 3;

TEST_F(WallsRoofsFloorsPage, DwellingWithoutElementsShowsHeadingsAndOneEmptyRow) {
  TSAP_10_Dwelling empty;
  Open(empty);
  const QTableWidget *g = Page->RoofWallFloorSG;
  // Two heading rows plus the blank row that ends the grid.
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(Row(g, 0), QStringList({"No.", "Element type", "Net Area", "U-value", "A x U",
                                    "Factored UA", "kappa-value", "A x K"}));
  EXPECT_EQ(Row(g, 1),
            QStringList({"", "", "(m²)", "(W/m²K)", "(W/K)", "(W/K)", "(kJ/m²K)", "(kJ/K)"}));
  EXPECT_EQ(Row(g, 2), QStringList(8, QString()));
  EXPECT_EQ(Page->TotalHeatCapacityST->text(), "0.00");
  EXPECT_EQ(Page->TMP_EC->text(), "0.00");
}

TEST_F(WallsRoofsFloorsPage, GridShowsEachElementWithItsTotals) {
  TElement *wall = FValid->Element("wall");
  // The extra resistance affects only the factored column. A U-value of 0.25 is a resistance of 4;
  // adding 1 gives 5, hence a factored U-value of 0.2 and 100 x 0.2 = 20 W/K, while the plain A x
  // U stays at 25. The grid is filled again because the element was changed behind the page.
  wall->SetThermalResOfUnheatedSpace(1.0);
  Page->FillElementGrid();
  const QTableWidget *g = Page->RoofWallFloorSG;
  ASSERT_EQ(g->rowCount(), 7);
  EXPECT_EQ(Row(g, 2), QStringList({"0", "Internal floor, First floor, first", "50.000", "0.000",
                                    "0.000", "0.000", "100.00", "5000.00"}));
  EXPECT_EQ(Row(g, WallRow), QStringList({"3", "Walls, Walls (1), wall", "100.000", "0.250",
                                          "25.000", "20.000", "100.00", "10000.00"}));
  EXPECT_EQ(Row(g, 6), QStringList(8, QString()));
  EXPECT_EQ(Page->TotalHeatCapacityST->text(), "25000.00");
  // The heat capacity total divided by the floor area set in Open: 25000 / 100 = 250.
  EXPECT_EQ(Page->TMP_EC->text(), "250.00");
  // With a zero floor area the parameter is 0, not a failure.
  Page->TotalFloorAreaChanged(0);
  EXPECT_EQ(Page->TMP_EC->text(), "0.00");
}

TEST_F(WallsRoofsFloorsPage, SelectionThatIsNoElementChangesNothing) {
  struct Button {
    QPushButton *button;
    const char *message;
  } buttons[] = {{Page->EditElementBT, "Select an element to edit."},
                 {Page->DuplicateElementBT, "Select an element to duplicate."},
                 {Page->DeleteElementBT, "Select an element to delete."}};
  // With four elements in rows 2 to 5, the rows tried are no selection, the two headings and the
  // blank last row. Each button must refuse each of them with its own message and touch nothing.
  for (const Button &b : buttons)
    for (int row : {-1, 0, 1, 6}) {
      Select(row);
      FPrompts.Clear();
      b.button->click();
      EXPECT_EQ(FPrompts.Texts(), QStringList({b.message})) << b.message << " row " << row;
      EXPECT_EQ(Elements().Count(), 4);
      EXPECT_FALSE(FProject.Dirty());
      EXPECT_FALSE(CancelDisabled);
    }
}

TEST_F(WallsRoofsFloorsPage, DeletingAnElementWithOpeningsNamesTheirNumber) {
  const QString withOpenings = "This element contains 2 doors, windows or rooflights that will "
                               "also be deleted if you delete this element. Are you sure you "
                               "want to delete this element?";
  Select(WallRow);
  // The answer is queued before the click because the question is asked while the click is being
  // handled.
  FPrompts.QueueAnswer(pbNo);
  Page->DeleteElementBT->click();
  EXPECT_EQ(FPrompts.Texts(), QStringList({withOpenings}));
  EXPECT_EQ(Elements().Count(), 4);
  EXPECT_FALSE(FProject.Dirty());
  EXPECT_FALSE(CancelDisabled);

  FPrompts.Clear();
  FPrompts.QueueAnswer(pbYes);
  Page->DeleteElementBT->click();
  EXPECT_EQ(FPrompts.Texts(), QStringList({withOpenings}));
  EXPECT_EQ(Elements().Count(), 3);
  // The lookup must now find nothing. The wall object may be gone, so the test does not use a
  // pointer to it after this deletion.
  EXPECT_EQ(FValid->Element("wall"), nullptr);
  EXPECT_TRUE(ProjectChanged());
  EXPECT_TRUE(CancelDisabled);
  EXPECT_EQ(TreeRebuilds, 1);
  // The tree no longer shows the deleted openings when the editor hears of the change.
  EXPECT_EQ(RebuildsWhenChanged, 1);
  // Three remaining elements, two heading rows and the blank row.
  EXPECT_EQ(Page->RoofWallFloorSG->rowCount(), 6);

  FPrompts.Clear();
  FPrompts.QueueAnswer(pbNo);
  // The constant still holds, since the deleted wall stood after the ground floor and no earlier
  // row moved. This element has no openings, so the question leaves out their number.
  Select(GroundRow);
  Page->DeleteElementBT->click();
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Are you sure you want to delete this element?"}));
}

TEST_F(WallsRoofsFloorsPage, DuplicateMarksTheProjectChangedAndLeavesCancel) {
  // No: the copy has no openings.
  Select(WallRow);
  FPrompts.QueueAnswer(pbNo);
  Page->DuplicateElementBT->click();
  EXPECT_EQ(FPrompts.Texts(),
            QStringList({"Do you want to duplicate the windows, doors and/or roof lights for "
                         "this element too?"}));
  ASSERT_EQ(Elements().Count(), 5);
  EXPECT_TRUE(ProjectChanged());
  // Duplicating leaves Cancel available, whereas adding, editing and deleting disable it.
  EXPECT_FALSE(CancelDisabled);
  EXPECT_EQ(TreeRebuilds, 1);
  const TElement *wall = FValid->Element("wall");
  const TElement *copy = nullptr;
  // The copy is found by exclusion, as the exposed wall that is not the original.
  for (int i = 0; i < Elements().Count(); ++i)
    if (Elements().Objects(i) != wall && Elements().Objects(i)->ElementType == id_ExposedWall)
      copy = Elements().Objects(i);
  ASSERT_NE(copy, nullptr);
  // The copy is filed under a key built from its own GUID, although the original is filed under
  // the plain name "wall".
  EXPECT_GE(Elements().IndexOf("c|" + copy->GUID), 0);
  EXPECT_NE(copy->GUID, wall->GUID);
  EXPECT_EQ(copy->GlassCollection->Count(), 0);
  EXPECT_DOUBLE_EQ(copy->getUvalue(), 0.25);
  EXPECT_DOUBLE_EQ(copy->getUserEnteredArea(), 100);
  EXPECT_DOUBLE_EQ(copy->HeatCap, 100);
  EXPECT_EQ(copy->Description, wall->Description);
  // The names are numbered again over both walls.
  EXPECT_EQ(QStringList({wall->SAP_Name, copy->SAP_Name}).count("Walls (2)"), 1);

  // Yes: each opening is copied under its glazing type's name.
  FProject.SetDirty(false);
  // ProjectChanged reads this counter too, so clearing the dirty flag alone would let the first
  // duplication's notice count for the second.
  DwellingChanges = 0;
  // The row is worked out afresh because the copy just added may have shifted the original.
  Select(Elements().IndexOf("wall") + 2);
  FPrompts.QueueAnswer(pbYes);
  Page->DuplicateElementBT->click();
  ASSERT_EQ(Elements().Count(), 6);
  EXPECT_TRUE(ProjectChanged());
  int withOpenings = 0;
  // The original and the first copy, which has no openings, are skipped, so exactly one element
  // must be left: the new copy with both openings.
  for (int i = 0; i < Elements().Count(); ++i) {
    const TElement *e = Elements().Objects(i);
    if (e == wall || e->GlassCollection->Count() == 0)
      continue;
    ++withOpenings;
    ASSERT_EQ(e->GlassCollection->Count(), 2);
    for (int j = 0; j < 2; ++j) {
      const auto *o = dynamic_cast<const TGlassElementSap10 *>(e->GlassCollection->Objects(j));
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(e->GlassCollection->Strings(j),
                o->SAP10_OpeningType()->SAP10_GlazingTypeObject()->FullName());
      // The openings must be new objects. If the copy shared them with the original, deleting or
      // editing one wall's openings would affect the other's.
      EXPECT_NE(o, wall->GlassCollection->Objects(0));
      EXPECT_NE(o, wall->GlassCollection->Objects(1));
    }
  }
  EXPECT_EQ(withOpenings, 1);
  EXPECT_EQ(wall->GlassCollection->Count(), 2);
}

TEST_F(WallsRoofsFloorsPage, DuplicatedInternalFloorKeepsItsHeatCapacityBelow) {
  Select(2); // the internal floor, which holds no openings: nothing is asked
  Page->DuplicateElementBT->click();
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  ASSERT_EQ(Elements().Count(), 5);
  int floors = 0;
  // Original and copy are checked alike, so the test shows both that the copy received the values
  // and that the original kept them.
  for (int i = 0; i < Elements().Count(); ++i)
    if (Elements().Objects(i)->ElementType == id_InternalFloor) {
      ++floors;
      EXPECT_DOUBLE_EQ(Elements().Objects(i)->HeatCapBelow, 18);
      EXPECT_EQ(Elements().Objects(i)->RelativeStorey, 1);
    }
  EXPECT_EQ(floors, 2);
}

TEST_F(WallsRoofsFloorsPage, NewElementIsAddedOnOkOnly) {
  // The handler is set up before the click because the modal dialog opens and closes while the
  // click is being handled. It fills in some fields and then rejects, to show that entered data is
  // dropped.
  WhenModal<TEditOpaqueElementDlg>(
      [](TEditOpaqueElementDlg &d) {
        EXPECT_EQ(d.windowTitle(), "New Element");
        Choose(d.ElementTypeCB, "Flat roofs");
        d.ElementAreaEC->setText("30");
      },
      QDialog::Rejected);
  Page->NewElementBT->click();
  EXPECT_EQ(Elements().Count(), 4);
  EXPECT_FALSE(FProject.Dirty());
  EXPECT_FALSE(CancelDisabled);
  // The openings tree is rebuilt even after a rejected dialog, yet the project stays unchanged.
  EXPECT_EQ(TreeRebuilds, 1);

  WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &d) {
    // The dialog starts blank again; the type and area entered in the rejected one must not
    // reappear.
    EXPECT_TRUE(d.NeedsHeatCap);
    EXPECT_EQ(d.ElementTypeCB->currentIndex(), -1);
    EXPECT_EQ(d.ElementUvalueFactor->text(), "0");
    EXPECT_TRUE(d.ElementAreaEC->text().isEmpty());
    EXPECT_TRUE(d.ElementUvalueEC->text().isEmpty());
    EXPECT_TRUE(d.ElemetCostEC->text().isEmpty());
    Choose(d.ElementTypeCB, "Flat roofs");
    // The list of constructions depends on the element type, so the type has to be chosen first.
    EXPECT_EQ(d.ConstructionCB->count(), 4);
    Choose(d.ConstructionCB, "Plasterboard, insulated flat roof");
    d.ElementAreaEC->setText("30");
    d.ElementUvalueEC->setText("0.18");
  });
  Page->NewElementBT->click();
  ASSERT_EQ(Elements().Count(), 5);
  const TElement *roof = nullptr;
  int at = -1;
  for (int i = 0; i < Elements().Count(); ++i)
    if (Elements().Objects(i)->ElementType == id_FlatRoofz) {
      roof = Elements().Objects(i);
      at = i;
    }
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(Elements().Strings(at), "|" + roof->GUID); // flat roofs have no worksheet letter
  EXPECT_DOUBLE_EQ(roof->getUserEnteredArea(), 30);
  // The heat capacity was not typed in. It comes from the chosen construction, whose stored text
  // ends in the same 9.
  EXPECT_DOUBLE_EQ(roof->HeatCap, 9);
  EXPECT_EQ(roof->ElementHeatCapConstruction, "1|Plasterboard, insulated flat roof|9");
  EXPECT_EQ(roof->SAP_Name, "Roof (2)"); // after the fixture's pitched roof
  EXPECT_TRUE(ProjectChanged());
  EXPECT_TRUE(CancelDisabled);
  EXPECT_EQ(Row(Page->RoofWallFloorSG, at + 2)[1], "Flat roofs, Roof (2)");
}

TEST_F(WallsRoofsFloorsPage, EditingKeepsOrMovesTheElementByItsKind) {
  TSAP_10_Dwelling d;
  TElement *wall = AddKeyed(d, id_ExposedWall, 0.3, 40, "South wall");
  TElement *ground = AddKeyed(d, id_GroundFloor, 0.2, 50, "Slab");
  Open(d);
  ASSERT_EQ(Elements().Objects(0), wall);

  // Same kind: the element stays where it is; the double-click opens it.
  Page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
  WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &dlg) {
    EXPECT_EQ(dlg.windowTitle(), "Edit Element");
    EXPECT_EQ(dlg.ElementTypeCB->currentText(), "Walls");
    dlg.ElementAreaEC->setText("42");
  });
  const QRect cell = Page->RoofWallFloorSG->visualRect(Page->RoofWallFloorSG->model()->index(2, 1));
  // A plain click comes first, as in real use, and makes the cell current before the double-click
  // opens the dialog for it.
  QTest::mouseClick(Page->RoofWallFloorSG->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(Page->RoofWallFloorSG->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Elements().Objects(0), wall);
  EXPECT_DOUBLE_EQ(wall->getUserEnteredArea(), 42);
  EXPECT_TRUE(ProjectChanged());
  EXPECT_TRUE(CancelDisabled);

  // A floor turned into a roof moves to the roofs' place and takes the roofs' key.
  Select(3);
  WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &dlg) {
    Choose(dlg.ElementTypeCB, "Pitched roofs insulated between joists");
    dlg.RelativeStoreyCB->setCurrentIndex(-1);
  });
  Page->EditElementBT->click();
  ASSERT_EQ(Elements().Count(), 2);
  // The same object is kept and only filed anew: it moves from index 1 to index 0, ahead of the
  // wall. Pointers to it stay valid through a change of kind.
  EXPECT_EQ(Elements().Objects(0), ground);
  EXPECT_EQ(Elements().Strings(0), "a|" + ground->GUID);
  EXPECT_EQ(ground->ElementType, id_PitchedRoofsInsuBetweenJoist);
  EXPECT_EQ(Row(Page->RoofWallFloorSG, 2)[1],
            "Pitched roofs insulated between joists, Roof (1), Slab");

  // Cancel leaves the element as it was.
  FProject.SetDirty(false);
  // The former floor is now in row 2, not row 3, because of its move.
  Select(2);
  WhenModal<TEditOpaqueElementDlg>(
      [](TEditOpaqueElementDlg &dlg) { dlg.ElementAreaEC->setText("1"); }, QDialog::Rejected);
  Page->EditElementBT->click();
  EXPECT_DOUBLE_EQ(ground->getUserEnteredArea(), 50);
  EXPECT_FALSE(FProject.Dirty());
}

TEST_F(WallsRoofsFloorsPage, IncompleteElementIsOpenedForEditing) {
  TSAP_10_Dwelling d;
  AddKeyed(d, id_ExposedWall, 0.3, 40, "South wall");
  Open(d);
  EXPECT_FALSE(Page->EditIncompleteElement());
  TElement *undefined = AddKeyed(d, id_UndefinedElementType, 0.4, 10, "From import");
  Page->FillElementGrid();
  // An undefined type alone does not make an element incomplete while it has a U-value, here 0.4.
  // Once the U-value is 0 as well, the call below opens the dialog.
  EXPECT_FALSE(Page->EditIncompleteElement());
  undefined->SetUvalue(0);
  bool opened = false;
  WhenModal<TEditOpaqueElementDlg>(
      [&](TEditOpaqueElementDlg &dlg) {
        opened = true;
        EXPECT_EQ(dlg.DescriptionMemo->toPlainText(), "From import");
      },
      QDialog::Rejected);
  // The result tells that an incomplete element was found and opened, not that the edit was
  // accepted: the dialog is rejected here and the call still returns true.
  EXPECT_TRUE(Page->EditIncompleteElement());
  EXPECT_TRUE(opened);
  EXPECT_EQ(Page->RoofWallFloorSG->currentRow(), Elements().IndexOf("|" + undefined->GUID) + 2);
}

TEST_F(WallsRoofsFloorsPage, TransferWritesBackWhatItRead) {
  TSAP_10_Dwelling &d = FValid->D();
  TSAP_Data &sap = *d.SAP_Data();
  d.SAP_10_Data()->SetKnownThermalBridgeDetails(false);
  sap.UserSpecifiedHtbValue = 12.34567;
  sap.EnterThermalBridgingYvalue = true;
  sap.ThermalBridgingYvalue = 0.123456;
  sap.UserDefinedYCalcRef = "Ref 1";
  d.SetAB(32, true);
  d.SetAB(2, true);
  sap.OverheatingTMP = 123.456;
  Page->TransferData(1);
  Page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
  EXPECT_TRUE(Page->UnknownThermalBridgeDetailsRB->isChecked());
  EXPECT_FALSE(Page->HtbPanel->isVisible());
  EXPECT_EQ(Page->htbec->text(), "12.3457");
  // The group is hidden while the details are unknown and a Y-value is set to be entered, but its
  // contents are still loaded and later written back.
  EXPECT_FALSE(Page->gb_Y_Value->isVisible());
  EXPECT_EQ(Page->ThermalBridgingYvalueEC->text(), "0.1235");
  EXPECT_TRUE(Page->UserDefinedTMPCB->isChecked());
  EXPECT_TRUE(Page->TMP_EC->isEnabled());
  EXPECT_EQ(Page->TMP_EC->text(), "123.46");

  // The user's parameter survives element changes and dimension changes.
  Select(WallRow);
  // The copied wall adds 100 x 100 = 10000 to the heat capacity, raising the total from 25000 to
  // 35000. The last check of this test depends on it.
  FPrompts.QueueAnswer(pbNo);
  Page->DuplicateElementBT->click();
  Page->TotalFloorAreaChanged(80);
  EXPECT_EQ(Page->TMP_EC->text(), "123.46");

  // The stored values are wiped or reversed first, so what is found after TransferData(2) can only
  // have come from the controls.
  sap.UserSpecifiedHtbValue = 0;
  sap.EnterThermalBridgingYvalue = false;
  sap.ThermalBridgingYvalue = 0;
  sap.UserDefinedYCalcRef.clear();
  d.SetAB(32, false);
  d.SetAB(2, false);
  d.SAP_10_Data()->SetKnownThermalBridgeDetails(true);
  d.NeedsRecalc = false;
  Page->TransferData(2);
  EXPECT_TRUE(d.NeedsRecalc);
  EXPECT_FALSE(d.SAP_10_Data()->KnownThermalBridgeDetails());
  // What goes back is the displayed text, so the stored value takes on the rounding of the edit:
  // 12.34567 is shown as 12.3457 and saved as that. The Y-value and the thermal mass parameter are
  // rounded likewise, to four and two decimals.
  EXPECT_DOUBLE_EQ(sap.UserSpecifiedHtbValue, 12.3457);
  EXPECT_TRUE(sap.EnterThermalBridgingYvalue);
  EXPECT_DOUBLE_EQ(sap.ThermalBridgingYvalue, 0.1235);
  EXPECT_EQ(sap.UserDefinedYCalcRef, "Ref 1");
  EXPECT_TRUE(d.getAB(32));
  EXPECT_TRUE(d.getAB(2));
  EXPECT_DOUBLE_EQ(sap.OverheatingTMP, 123.46);

  // Unchecking derives the parameter again and locks the edit.
  Page->UserDefinedTMPCB->click();
  EXPECT_FALSE(Page->TMP_EC->isEnabled());
  // Uses the total with the duplicated wall and the latest floor area: 35000 / 80 = 437.50.
  EXPECT_EQ(Page->TMP_EC->text(), Format("%0.2f", 35000.0 / 80));
}

TEST_F(WallsRoofsFloorsPage, KnownThermalBridgesOfferTheHtbCalculation) {
  // A new page starts on the known details.
  EXPECT_TRUE(TSap10WallsRoofsFloorsPage().KnownThermalBridgeDetailsRB->isChecked());
  FValid->Sap10().SetKnownThermalBridgeDetails(true);
  Page->TransferData(1);
  Page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
  EXPECT_TRUE(Page->KnownThermalBridgeDetailsRB->isChecked());
  EXPECT_TRUE(Page->HtbPanel->isVisible());
  EXPECT_FALSE(Page->CalculateHtbBT->isEnabled()); // no junction table handed over
  Page->UnknownThermalBridgeDetailsRB->click();
  EXPECT_FALSE(Page->HtbPanel->isVisible());
  Page->KnownThermalBridgeDetailsRB->click();
  EXPECT_TRUE(Page->HtbPanel->isVisible());

  Page->hide();
  bool answer = false;
  // Fills in a total even when it returns false, which proves that the page goes by the result and
  // not by the text. The answer is captured by reference, so it can be switched between the
  // clicks.
  Page->OnCalculateHtb = [&answer](QString &total) {
    total = "7.2500";
    return answer;
  };
  // The callback was assigned while the page was hidden; the button is expected to be enabled once
  // the page is shown again.
  Page->show();
  ASSERT_TRUE(Page->CalculateHtbBT->isEnabled());
  Page->htbec->setText("1.0000");
  Page->CalculateHtbBT->click();
  EXPECT_EQ(Page->htbec->text(), "1.0000");
  EXPECT_FALSE(FProject.Dirty());
  answer = true;
  Page->CalculateHtbBT->click();
  EXPECT_EQ(Page->htbec->text(), "7.2500");
  EXPECT_TRUE(ProjectChanged());
  EXPECT_FALSE(CancelDisabled);
}

TEST_F(WallsRoofsFloorsPage, SendToExcelWritesTheElementGridIntoAWorkbook) {
  AddKeyed(*Page->Dwelling(), id_ExposedWall, 0.25, 40, "Front wall");
  // Reloads the page, as the wall was added straight to the collection and the export is compared
  // with the grid.
  Page->TransferData(1);
  QString opened;
  const auto previous = DesktopOpener();
  // Stands in for the desktop's file opener, so no outside program starts and the path of the
  // workbook is caught.
  DesktopOpener() = [&opened](const QUrl &Url) {
    opened = Url.toLocalFile();
    return true;
  };
  QTest::mouseClick(Page->SendOpaqueElementsToExcelBT, Qt::LeftButton);
  // Put back before the first assertion, because a failing ASSERT leaves the test at once and
  // would keep a lambda that refers to a dead local.
  DesktopOpener() = previous;
  ASSERT_FALSE(opened.isEmpty());
  // An xlsx workbook is a zip archive, so the sheet's XML can be read without a spreadsheet
  // library.
  QuaZip zip(opened);
  ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
  ASSERT_TRUE(zip.setCurrentFile("xl/worksheets/sheet1.xml"));
  QuaZipFile sheet(&zip);
  ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(sheet.readAll());
  // Every filled cell of the grid is in the sheet, headings included.
  const QTableWidget *g = Page->RoofWallFloorSG;
  int filled = 0;
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->item(r, c) && !g->item(r, c)->text().isEmpty()) {
        ++filled;
        // Looks for the cell's reference, with rows counted from 1 in the sheet and from 0 in the
        // grid: grid row 2 is sheet row 3. Only the presence of the cell is checked here, not its
        // content.
        EXPECT_TRUE(
            xml.contains(QStringLiteral("r=\"%1%2\"").arg(SpreadsheetColumnName(c)).arg(r + 1)))
            << r << "," << c;
      }
  // Without this an empty grid would pass, since the loop would have nothing to check.
  EXPECT_GT(filled, 2);
  EXPECT_TRUE(xml.contains("Front wall"));
}

TEST_F(WallsRoofsFloorsPage, Screenshot) {
  TSAP_10_Dwelling d;
  AddKeyed(d, id_ExposedWall, 0.28, 96.5, "Cavity wall, full fill", 190);
  AddKeyed(d, id_PitchedRoofsInsuBetweenJoist, 0.13, 48.2, "Loft insulation 300 mm", 9);
  AddKeyed(d, id_GroundFloor, 0.18, 48.2, "Slab on ground", 110);
  // The elements were added directly, so their names are numbered here, before Open fills the grid
  // that shows them.
  d.UpdateOpaqueElementNames();
  Open(d);
  Page->resize(1280, 800);
  Page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
  QCoreApplication::processEvents(); // pending layouts, before the picture
  // Checks only that the picture could be saved; it is not compared with a reference image.
  EXPECT_TRUE(Page->grab().save(vuvtest::ScreenshotDir() + "/walls_roofs_floors_page.png"));
}

} // namespace

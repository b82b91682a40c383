/*
 * Drives the product picker dialog through its widgets and checks what reaches the construction.
 * Each test fills the shared UvalueCategoriesList and UvalueProductsList, in most cases builds a
 * four-line wall, and then opens the dialog in layer mode or floor mode. The data must be in place
 * before the dialog is set up, because its lists are filled from it at that point. Clicks and
 * typed short codes then change the wall, and the tests read back the layers, the list rows and
 * the messages collected in FPrompts.
 */
#include "UvalueDialogTestHelpers.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uUvalueDatabaseDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using uidlgtest::DialogTest;

namespace {

class ProductsPicker : public DialogTest {
protected:
  // The user flag is a separate argument and is not derived from the id, so a test that uses an id
  // above 99999 has to pass true itself to match what AddProduct does.
  TUvalueCategory *AddCategory(int id, const QString &name, int region = 0, int group = 0,
                               bool user = false) {
    auto c = std::make_unique<TUvalueCategory>(user);
    c->Category_ID = id;
    c->CategoryName = name;
    c->CategoryRegion_ID = region;
    c->zGroupID = group;
    // Add receives the unique_ptr by reference and may leave it empty, so the plain pointer is
    // taken first. It stays usable only as long as the list keeps the entry.
    TUvalueCategory *raw = c.get();
    // EXPECT is used because ASSERT cannot return from a function that has a result. A negative
    // index therefore marks the test as failed but lets it run on.
    EXPECT_GE(UvalueCategoriesList.Add(CategoryKeyText(id), c), 0);
    return raw;
  }
  TUvalueProduct *AddProduct(int category, const QString &name, const QString &code,
                             LayerTypes type = id_Normal, double mm = 100, double lambda = 0.04,
                             bool active = true) {
    // The constructor flag comes from the category id: 100001 gives true, 10 gives false.
    auto p = std::make_unique<TUvalueProduct>(category > 99999);
    p->ProductCategory_ID = category;
    p->Name = name;
    p->Shortcode = code;
    p->ProductType = type;
    p->Thickness = mm;
    // Stores the reciprocal of lambda, so 0.04 gives 25. A lambda of 0, as used for the cavities
    // and the membrane, gives 0 instead of a division by zero.
    p->zThResV = lambda > 0 ? 1 / lambda : 0;
    p->Active = active;
    TUvalueProduct *raw = p.get();
    EXPECT_GE(UvalueProductsList.Add(p->GetKeyText(), p), 0);
    return raw;
  }
  // Outside surface, brick, block, inside surface.
  void MakeWall() {
    FWall = std::make_unique<TConstruction>("Wall", "");
    for (const char *name : {"Brick", "Block"}) {
      TLayerParams p;
      p.NewName = name;
      p.NewLayerType = id_Normal;
      p.NewThickness = 100;
      p.Newlambda = 0.5;
      // Inserts just before the last line, the inside surface. The new wall has two lines, so
      // Brick goes to index 1; with three lines Block goes to index 2, which makes four lines in
      // all.
      FWall->AddLayer(FWall->LayerCount() - 1, false, new TLayer(p), true);
    }
    // The grid needs one row per layer, otherwise setCurrentCell in OpenLayerMode would have no
    // cell to make current.
    FGrid.setRowCount(FWall->LayerCount());
    FGrid.setColumnCount(1);
  }
  // Needs MakeWall first. The grid's current row is set before SetUpLayerMode because the dialog
  // takes its starting line in the construction list from it. With varLayers the caller also sets
  // UvalueVarLayerSG beforehand.
  void OpenLayerMode(int gridRow, bool varLayers = false) {
    FGrid.setCurrentCell(gridRow, 0);
    FDlg.UvalueSG = &FGrid;
    FDlg.SetUpLayerMode(FWall.get(), varLayers);
    FDlg.show();
  }
  QStringList ListTexts(const QListWidget *lb) const {
    QStringList out;
    for (int i = 0; i < lb->count(); ++i)
      out << lb->item(i)->text();
    return out;
  }
  // Takes the first row whose text begins with the name, so product names within a test should not
  // be prefixes of one another. When nothing matches it returns false and leaves the current row
  // alone.
  bool SelectProduct(const QString &name) {
    for (int i = 0; i < FDlg.ProductLB->count(); ++i)
      if (FDlg.ProductLB->item(i)->text().startsWith(name)) {
        FDlg.ProductLB->setCurrentRow(i);
        return true;
      }
    return false;
  }
  QString LayerName(int i) const { return FWall->Layer(i)->LayerName; }

  // Members are destroyed in reverse order, so the dialog goes first while the grid and the wall
  // it points to still exist. Keep FDlg last.
  std::unique_ptr<TConstruction> FWall;
  QTableWidget FGrid;
  TUvalueDatabaseDialog FDlg;
};

} // namespace

TEST_F(ProductsPicker, RegionFilterAndAllRegionsOption) {
  AddCategory(10, "UK insulation", 0);
  AddCategory(11, "Aus insulation", 2);
  AddCategory(12, "$Aus maker", 2);
  AddCategory(13, "$UK maker", 0);
  // Every category gets a product, because a category without one is left out of the list, as the
  // next test shows with "Empty".
  for (int id : {10, 11, 12, 13})
    AddProduct(id, QString("P%1").arg(id), QString("C%1").arg(id));
  MakeWall();
  struct Case {
    UValueRegions region;
    bool allRegions;
    QStringList listed;
  } cases[] = {
      {id_UK_UvalueRegion, false, {"UK insulation", "UK maker"}},
      {id_Australia_UvalueRegion, false, {"Aus insulation", "Aus maker"}},
      // The option adds the other regions' categories, never a maker's.
      {id_UK_UvalueRegion, true, {"Aus insulation", "UK insulation", "UK maker"}},
      {id_Australia_UvalueRegion, true, {"Aus insulation", "Aus maker", "UK insulation"}},
  };
  for (const Case &c : cases) {
    // The region and the option are set before the dialog is opened, since the category list is
    // built on opening.
    FWall->ConstructionProjectRegion = c.region;
    QelSettings().ShowGenericProductDataForAllRegions = c.allRegions;
    OpenLayerMode(1);
    QStringList shown = ListTexts(FDlg.CategoryLB);
    // Sorting takes the display order out of the comparison; the expected lists are written
    // alphabetically. The order itself is checked in the next test.
    shown.sort();
    EXPECT_EQ(shown, c.listed) << int(c.region) << c.allRegions;
    FDlg.hide();
  }
}

TEST_F(ProductsPicker, MyDatabaseDeprecatedAndStyles) {
  AddCategory(10, "Generic", 0);
  AddCategory(11, "Old blocks", 0, 1);
  AddCategory(12, "$Maker", 0);
  AddCategory(100001, "Mine", 0, 0, true);
  AddCategory(100002, "Mine, nothing active", 0, 0, true);
  AddCategory(14, "Empty", 0);
  AddProduct(10, "Mineral wool", "MW");
  AddProduct(11, "Clinker block", "CB");
  AddProduct(12, "Board", "BD");
  AddProduct(100001, "My board", "MB");
  AddProduct(100002, "Retired", "RT", id_Normal, 100, 0.04, false);
  MakeWall();
  OpenLayerMode(1);
  // Three of the six categories are missing, each for its own reason: "Old blocks" has group 1 and
  // counts as deprecated, "Empty" has no product, and "Mine, nothing active" has only an inactive
  // one. The leading $ marks a maker and is not shown.
  EXPECT_EQ(ListTexts(FDlg.CategoryLB), (QStringList{"Maker", "Generic", "Mine"}));
  EXPECT_TRUE(FDlg.pnlShowMyDB->isHidden());
  // Looks the item up afresh on each call, because clicking a check box can rebuild the list and
  // leave an old item pointer invalid. A missing text gives null, hence the ASSERT before the
  // items are used.
  auto item = [&](const QString &text) -> QListWidgetItem * {
    auto found = FDlg.CategoryLB->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  };
  ASSERT_TRUE(item("Maker") && item("Mine") && item("Generic"));
  EXPECT_TRUE(item("Maker")->font().bold());
  EXPECT_TRUE(item("Mine")->font().italic());
  EXPECT_FALSE(item("Generic")->font().bold() || item("Generic")->font().italic());

  FDlg.ShowDeprecatedCB->click();
  ASSERT_TRUE(item("Old blocks"));
  EXPECT_EQ(item("Old blocks")->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(item("Generic")->foreground().color(), QColor(Qt::black));

  FDlg.OnlyShowMyDBCB->click();
  EXPECT_EQ(ListTexts(FDlg.CategoryLB), QStringList{"Mine"});
  EXPECT_FALSE(FDlg.pnlShowMyDB->isHidden());
  EXPECT_TRUE(QelSettings().OnlyShowMyDB);
  // The choice is kept in the main ini file.
  TMemIniFile ini(TQelFilenames::IniFileName());
  // The default is false, so a key that was not written fails here.
  EXPECT_TRUE(ini.ReadBool("SAP_2", "OnlyShowMyDB", false));
}

TEST_F(ProductsPicker, ShortCodeInsertsItsProduct) {
  AddCategory(10, "Boards", 0);
  AddProduct(10, "Gypsum plasterboard", "GYP", id_Normal, 12.5, 0.21);
  AddProduct(10, "Gypsum other", "GYP2", id_Normal, 15, 0.25);
  MakeWall();
  OpenLayerMode(2);
  ASSERT_EQ(FDlg.ConstructionLB->currentRow(), 2);
  // Typed in small letters to show that case does not matter. The whole code has to match: GYP2
  // also begins with these letters, yet GYP is the product inserted.
  QTest::keyClicks(FDlg.ShortCodeEC, "gyp");
  QTest::keyClick(FDlg.ShortCodeEC, Qt::Key_Return);
  ASSERT_EQ(FWall->LayerCount(), 5);
  EXPECT_EQ(LayerName(2), "Gypsum plasterboard");
  EXPECT_TRUE(FDlg.ShortCodeEC->text().isEmpty());
  EXPECT_TRUE(FDlg.isVisible());
  // A second Enter at once does nothing.
  QTest::keyClick(FDlg.ShortCodeEC, Qt::Key_Return);
  EXPECT_EQ(FWall->LayerCount(), 5);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());

  QTest::keyClicks(FDlg.ShortCodeEC, "xyz");
  QTest::keyClick(FDlg.ShortCodeEC, Qt::Key_Return);
  // The message quotes the code in capitals although it was typed as "xyz".
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Sort code \"XYZ\" not found."});
  EXPECT_EQ(FWall->LayerCount(), 5);
}

TEST_F(ProductsPicker, ThreeInsertsLandOneBelowTheOther) {
  AddCategory(10, "Boards", 0);
  AddProduct(10, "A board", "A");
  AddProduct(10, "B board", "B");
  AddProduct(10, "C board", "C");
  MakeWall();
  OpenLayerMode(2);
  for (const char *name : {"A board", "B board", "C board"}) {
    ASSERT_TRUE(SelectProduct(name));
    FDlg.AddSelectedProductToConstructionBT->click();
  }
  ASSERT_EQ(FWall->LayerCount(), 7);
  EXPECT_EQ(LayerName(1), "Brick");
  EXPECT_EQ(LayerName(2), "A board");
  EXPECT_EQ(LayerName(3), "B board");
  EXPECT_EQ(LayerName(4), "C board");
  EXPECT_EQ(LayerName(5), "Block");
  EXPECT_EQ(FDlg.ConstructionLB->count(), 7);
}

TEST_F(ProductsPicker, GridRowZeroAndConstructionLineZeroGiveLineOne) {
  AddCategory(10, "Boards", 0);
  AddProduct(10, "A board", "A");
  MakeWall();
  OpenLayerMode(0);
  EXPECT_EQ(FDlg.ConstructionLB->currentRow(), 1);
  FDlg.ConstructionLB->setCurrentRow(3);
  QTest::mouseClick(FDlg.ConstructionLB->viewport(), Qt::LeftButton, {},
                    FDlg.ConstructionLB->visualItemRect(FDlg.ConstructionLB->item(0)).center());
  EXPECT_EQ(FDlg.ConstructionLB->currentRow(), 1);
  FDlg.AddSelectedProductToConstructionBT->click();
  EXPECT_EQ(LayerName(1), "A board");
}

TEST_F(ProductsPicker, TypedThicknessLeavesTheDatabaseProductAlone) {
  AddCategory(10, "Insulation", 0);
  // A thickness of 0 makes the dialog ask for one when the product is added.
  TUvalueProduct *wool = AddProduct(10, "Generic wool", "GW", id_Normal, 0, 0.04);
  // AddProduct does not set ThResT, so it gets a known value here for the comparison at the end.
  wool->ThResT = 0;
  MakeWall();
  OpenLayerMode(2);
  struct Case {
    bool typed;
    double layerMm;
  } cases[] = {{true, 100}, {false, 0}};
  for (const Case &c : cases) {
    FPrompts.Clear();
    if (c.typed)
      FPrompts.QueueInput("100");
    ASSERT_TRUE(SelectProduct("Generic wool"));
    // Read before the click, because adding a layer moves the current line on.
    const int at = FDlg.ConstructionLB->currentRow();
    FDlg.AddSelectedProductToConstructionBT->click();
    const TLayer *layer = FWall->Layer(at);
    EXPECT_EQ(layer->LayerName, "Generic wool");
    EXPECT_DOUBLE_EQ(layer->GetmmThickness(), c.layerMm);
    if (c.typed) {
      // 100 mm is 0.1 m, and 0.1 times 25 gives 2.5.
      EXPECT_NEAR(layer->Resistance, 2.5, 1e-9);
    }
    // The typed thickness belongs to the new layer only. If it were written into the shared
    // product, the second pass would find 100 here and would not ask again.
    EXPECT_EQ(wool->Thickness, 0);
    EXPECT_DOUBLE_EQ(wool->zThResV, 25);
    EXPECT_EQ(wool->ThResT, 0);
  }
}

TEST_F(ProductsPicker, RefusalsOfTheAddButton) {
  AddCategory(10, "Cavities", 0);
  AddProduct(10, "Clear cavity", "CC", id_UnVentedClearCavityz, 50, 0);
  MakeWall();
  TLayerParams v;
  v.NewName = "Var";
  v.NewLayerType = id_Normal;
  v.NewThickness = 50;
  v.Newlambda = 0.04;
  FWall->AddLayer(0, true, new TLayer(v), true);
  QTableWidget varGrid(1, 1);
  varGrid.setCurrentCell(0, 0);
  // Set before opening, because variable-layer mode works with this grid instead of the layer
  // grid.
  FDlg.UvalueVarLayerSG = &varGrid;
  OpenLayerMode(1, true);
  // Clears both the current row and the selection, so that the first click has no product to
  // transfer.
  FDlg.ProductLB->setCurrentRow(-1);
  FDlg.ProductLB->clearSelection();
  FDlg.AddSelectedProductToConstructionBT->click();
  ASSERT_TRUE(SelectProduct("Clear cavity"));
  FDlg.AddSelectedProductToConstructionBT->click();
  // A short code cannot slip a cavity in either.
  QTest::keyClicks(FDlg.ShortCodeEC, "cc");
  QTest::keyClick(FDlg.ShortCodeEC, Qt::Key_Return);
  EXPECT_EQ(FPrompts.Texts(), (QStringList{"Select a product to transfer.",
                                           "Cavities cannot be inserted as variable layers.",
                                           "Cavities cannot be inserted as variable layers."}));
  // Three attempts gave three messages, and neither the one variable layer nor the four wall lines
  // changed.
  EXPECT_EQ(FWall->VarLayerCollection.Count(), 1);
  EXPECT_EQ(FWall->LayerCount(), 4);
}

TEST_F(ProductsPicker, WellVentedCavityTakesTheInsideSurfaceResistanceOutside) {
  AddCategory(10, "Cavities", 0);
  AddProduct(10, "Vented cavity", "VC", id_VentedClearCavity6946_2007, 50, 0);
  MakeWall();
  const double inside = FWall->getInternalSurfaceResistance(id_ReturnUK);
  // The two resistances must differ at the start, or the equality after the insert would prove
  // nothing.
  ASSERT_NE(FWall->zgetExternalSurfaceResistance(id_ReturnUK), inside);
  OpenLayerMode(2);
  ASSERT_TRUE(SelectProduct("Vented cavity"));
  FDlg.AddSelectedProductToConstructionBT->click();
  EXPECT_DOUBLE_EQ(FWall->zgetExternalSurfaceResistance(id_ReturnUK), inside);
}

TEST_F(ProductsPicker, RequisiteProductGoesInFirst) {
  AddCategory(100001, "Mine", 0, 0, true);
  TUvalueProduct *membrane = AddProduct(100001, "My membrane", "MM", id_Membrane, 0, 0);
  // The link between the products is the number -7, held as the membrane's own id and as the
  // board's requisite id. Both are set through the returned pointers, after the products have
  // joined the list.
  membrane->UProduct_ProdIDz = -7;
  TUvalueProduct *board = AddProduct(100001, "My board", "MB");
  board->UProduct_RequisiteProdID = -7;
  MakeWall();
  OpenLayerMode(2);
  ASSERT_TRUE(SelectProduct("My board"));
  FDlg.AddSelectedProductToConstructionBT->click();
  ASSERT_EQ(FWall->LayerCount(), 6);
  EXPECT_EQ(LayerName(2), "My board");
  EXPECT_EQ(LayerName(3), "My membrane");
}

TEST_F(ProductsPicker, FloorModeDoubleClickChoosesAndCloses) {
  AddCategory(10, "Insulation", 0);
  AddProduct(10, "Floor board", "FB");
  TUvalueProduct *slab = AddProduct(10, "Slab", "SL");
  MakeWall();
  // Floor mode is set up with the wall alone; no grid is handed over, so OpenLayerMode is not
  // used.
  FDlg.SetUpFloorMode(FWall.get());
  FDlg.show();
  EXPECT_TRUE(FDlg.AddSelectedProductToConstructionBT->isHidden());
  EXPECT_TRUE(FDlg.ShortCodeEC->isHidden());
  EXPECT_TRUE(FDlg.ConstructionLB->isHidden());
  EXPECT_FALSE(FDlg.UseInFloorBT->isHidden());
  ASSERT_TRUE(SelectProduct("Slab"));
  QListWidgetItem *item = FDlg.ProductLB->currentItem();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&FDlg));
  // A double click is a click and then the double click.
  QTest::mouseClick(FDlg.ProductLB->viewport(), Qt::LeftButton, {},
                    FDlg.ProductLB->visualItemRect(item).center());
  EXPECT_TRUE(FDlg.isVisible());
  QTest::mouseDClick(FDlg.ProductLB->viewport(), Qt::LeftButton, {},
                     FDlg.ProductLB->visualItemRect(item).center());
  EXPECT_FALSE(FDlg.isVisible());
  EXPECT_EQ(FDlg.result(), QDialog::Accepted);
  // The result is the database object itself, compared by address, and the wall keeps its four
  // lines because choosing for a floor inserts nothing.
  EXPECT_EQ(FDlg.SelectedProduct(), slab);
  EXPECT_EQ(FWall->LayerCount(), 4);
}

TEST_F(ProductsPicker, ReopeningReturnsToTheLinesChosenLastTime) {
  AddCategory(10, "A category", 0);
  AddCategory(11, "B category", 0);
  AddProduct(11, "B one", "B1");
  AddProduct(11, "B two", "B2");
  AddProduct(10, "A one", "A1");
  MakeWall();
  OpenLayerMode(1);
  FDlg.CategoryLB->setCurrentRow(1);
  // Called directly after the row change so that the product list belongs to "B category" before a
  // product row is picked.
  FDlg.CategoryChosen();
  ASSERT_EQ(ListTexts(FDlg.ProductLB).size(), 2);
  FDlg.ProductLB->setCurrentRow(1);
  FDlg.hide();
  OpenLayerMode(1);
  EXPECT_EQ(FDlg.CategoryLB->currentRow(), 1);
  EXPECT_EQ(FDlg.ProductLB->currentRow(), 1);
  // A shorter list falls back to the first lines.
  FDlg.hide();
  // Only "A category" gets a product again, so both lists shrink to one line and the remembered
  // row 1 no longer exists.
  UvalueProductsList.Clear();
  AddProduct(10, "A one", "A1");
  OpenLayerMode(1);
  EXPECT_EQ(FDlg.CategoryLB->currentRow(), 0);
  EXPECT_EQ(FDlg.ProductLB->currentRow(), 0);
}

// A cavity wall built through the widgets (products picker, layer editor) shows on the card
// the U-value the calculation gives for the same construction.

#include "UvalueDialogTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueDatabaseDialog.h"
#include "uframeSAP10Uvalue.h"
#include "uzEditMaterial.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using uidlgtest::DialogTest;

namespace {

class CardEndToEnd : public DialogTest {
protected:
  // The test's own project stands in as CurrentProject before the card is created, and the shared
  // layer clipboard starts empty.
  void SetUp() override {
    DialogTest::SetUp();
    SetLayerClipboard(nullptr);
    FPrevious = CurrentProject;
    CurrentProject = &FProject;
    FCard = std::make_unique<TframeSAP10Uvalue>();
    FCard->resize(1280, 800);
  }
  // The card is destroyed before the previous project is put back, so it does not outlive the
  // project it was working on as the current one.
  void TearDown() override {
    FCard.reset();
    CurrentProject = FPrevious;
    SetLayerClipboard(nullptr);
    DialogTest::TearDown();
  }
  // Puts a product in the database lists that the picker reads. A solid layer is given by lambda
  // with resistance 0, a cavity by its resistance with lambda 0.
  void AddProduct(const QString &name, const QString &code, LayerTypes type, double mm,
                  double lambda, double resistance, double vpResV) {
    // The products share category 10, so the first call creates it and later calls find it.
    if (UvalueCategoriesList.IndexOf(CategoryKeyText(10)) < 0) {
      auto c = std::make_unique<TUvalueCategory>(false);
      c->Category_ID = 10;
      c->CategoryName = "Walls";
      UvalueCategoriesList.Add(CategoryKeyText(10), c);
    }
    auto p = std::make_unique<TUvalueProduct>(false);
    p->ProductCategory_ID = 10;
    p->Name = name;
    p->Shortcode = code;
    p->ProductType = type;
    p->Thickness = mm;
    // Products store resistivity, the inverse of lambda: 0.022 becomes 45.45. The clear cavity
    // passes lambda 0, which must not be divided by; it gets 0 here and its 0.18 goes into ThResT.
    p->zThResV = lambda > 0 ? 1 / lambda : 0;
    p->ThResT = resistance;
    p->VpResV = vpResV;
    p->VpResT = type == id_Normal ? 0 : 0.1;
    p->Moisturesens = 1;
    UvalueProductsList.Add(p->GetKeyText(), p);
  }

  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  std::unique_ptr<TframeSAP10Uvalue> FCard;
};

TEST_F(CardEndToEnd, CavityWallBuiltThroughTheWidgetsShowsTheCalculatedUvalue) {
  AddProduct("Brick outer leaf", "BRK", id_Normal, 102.5, 0.77, 0, 50);
  AddProduct("Clear cavity", "CAV", id_UnVentedClearCavityz, 50, 0, 0.18, 0);
  AddProduct("PIR board", "PIR", id_Normal, 50, 0.022, 0, 300);
  AddProduct("Dense block", "BLK", id_Normal, 100, 1.13, 0, 100);
  AddProduct("Plasterboard", "PLB", id_Normal, 12.5, 0.21, 0, 45);

  FProject.UvalueObjectsList.Add(
      "Cavity wall", std::make_unique<TConstruction>("Cavity wall", "Built on the card"));
  TConstruction &wall = *FProject.UvalueObjectsList.Object(0);
  FCard->OpenUvalueCard(&wall);
  FCard->FocusGrid(FCard->UvalueSG);
  // A new construction has just its two surfaces, in rows 1 and 2 under the header.
  FCard->SetSelectedRow(FCard->UvalueSG, 2); // above the inside surface

  // The products picker: five short codes, each landing below the one before.
  uidlgtest::WhenModal<TUvalueDatabaseDialog>([](TUvalueDatabaseDialog &dlg) {
    // The codes are typed in lower case though the products hold them in upper case, so the search
    // has to ignore case. Return inserts the product and must leave the box ready for the next
    // code.
    for (const char *code : {"brk", "cav", "pir", "blk", "plb"}) {
      QTest::keyClicks(dlg.ShortCodeEC, code);
      QTest::keyClick(dlg.ShortCodeEC, Qt::Key_Return);
    }
    // Closing with reject keeps the five layers, because each was inserted at its Return and not
    // when the dialog closes.
    dlg.reject();
  });
  FCard->actInsertMaterialFromDbExecute();
  // Five products between the two surfaces, so the products are layers 1 to 5.
  ASSERT_EQ(wall.LayerCount(), 7);
  const QStringList expected{"Brick outer leaf", "Clear cavity", "PIR board", "Dense block",
                             "Plasterboard"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(wall.Layer(i + 1)->LayerName, expected[i]);
  EXPECT_TRUE(FProject.Dirty());

  // The layer editor: the insulation becomes 90 mm thick.
  FCard->SetSelectedRow(FCard->UvalueSG, 4);
  // Row 4 is layer 3, the PIR board. The handler must be in place before EditLayerClick opens the
  // editor.
  uidlgtest::WhenModal<TzEditMaterial>([](TzEditMaterial &dlg) {
    ASSERT_EQ(dlg.DescriptionEC->text(), "PIR board");
    dlg.ThicknessEC->setText("90");
    // The resistance follows the thickness while the dialog is still open: 0.090 / 0.022 = 4.091.
    EXPECT_EQ(dlg.ThermalResistanceEC->text(), "4.091");
  });
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_DOUBLE_EQ(wall.Layer(3)->mmThickness, 90);
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();

  // The card's line against the calculation on the same construction, and against the same
  // layers put together without the widgets.
  const QString shown = FCard->CombinedUvalueST->text();
  CalculateUvalue(wall, true);
  const double u = wall.getCombinedMethodUvalue();
  EXPECT_EQ(shown,
            wall.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false));
  // Guards against both sides of the comparison above being formatted wrongly in the same way: the
  // text must contain the number itself, to three decimals.
  EXPECT_TRUE(shown.contains(Format("%0.3f", u))) << shown.toStdString();

  TConstruction direct("Direct", "");
  // Runs over layers 1 to 5 and leaves out the wall's surfaces, since the new construction brings
  // its own two. Inserting before the last layer keeps the order from outside to inside.
  for (int i = 1; i < wall.LayerCount() - 1; ++i)
    direct.AddLayer(direct.LayerCount() - 1, false, wall.Layer(i), false);
  CalculateUvalue(direct, true);
  EXPECT_NEAR(direct.getCombinedMethodUvalue(), u, 1e-12);
  // 0.13 + 0.133 + 0.18 + 4.091 + 0.088 + 0.060 + 0.04 = 4.722 m2K/W, before corrections.
  EXPECT_NEAR(u, 1 / 4.722, 0.003);

  // Saved and opened again, the project gives the same result.
  QTemporaryDir dir;
  const QString file = dir.filePath("cavity.QDP10");
  ASSERT_EQ(FProject.saveProjectFile(file), 0) << FPrompts.Texts().join(" / ").toStdString();
  // A separate project, so the result below rests on what the file holds and not on the wall still
  // in memory.
  TUvalueAndSAPProject reopened;
  ASSERT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0);
  ASSERT_EQ(reopened.UvalueObjectsList.Count(), 1);
  TConstruction &again = *reopened.UvalueObjectsList.Object(0);
  // The loaded wall is calculated afresh before its text and value are compared with those from
  // before saving.
  CalculateUvalue(again, true);
  EXPECT_EQ(again.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false),
            shown);
  EXPECT_DOUBLE_EQ(again.getCombinedMethodUvalue(), u);
}

} // namespace

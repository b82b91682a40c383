// A new user on a new machine: empty data folders and no product files; start, build a cavity
// wall from the installed generic materials, save it and open it again from the command line.

#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "MainWindowTestSupport.h"
#include "Sap_Var.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uUvalueDatabaseDialog.h"
#include "uframeSAP10Uvalue.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

class FirstRunWalkthrough : public TMainWindowTest {
protected:
  // Picks the category and the product whose names start as given, then adds the product.
  static void AddFromPicker(TUvalueDatabaseDialog &dlg, const QString &category,
                            const QString &product) {
    QListWidgetItem *c = nullptr;
    for (int i = 0; i < dlg.CategoryLB->count() && !c; ++i)
      if (dlg.CategoryLB->item(i)->text().startsWith(category))
        c = dlg.CategoryLB->item(i);
    ASSERT_NE(c, nullptr) << qPrintable(category);
    dlg.CategoryLB->setCurrentItem(c);
    emit dlg.CategoryLB->itemClicked(c);
    QListWidgetItem *p = nullptr;
    for (int i = 0; i < dlg.ProductLB->count() && !p; ++i)
      if (dlg.ProductLB->item(i)->text().startsWith(product))
        p = dlg.ProductLB->item(i);
    ASSERT_NE(p, nullptr) << qPrintable(product);
    dlg.ProductLB->setCurrentItem(p);
    QTest::mouseClick(dlg.AddSelectedProductToConstructionBT, Qt::LeftButton);
  }
  static QStringList LayerNames(const TConstruction &c) {
    QStringList names;
    for (int i = 0; i < c.LayerCount(); ++i)
      names << c.Layer(i)->LayerName;
    return names;
  }
};

} // namespace

TEST_F(FirstRunWalkthrough, BuildSaveAndReopenACavityWall) {
  // Start: one message, about the product database files that are not there.
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  ASSERT_EQ(FPrompts.Entries().size(), 1) << FPrompts.Texts().join("\n---\n").toStdString();
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains("pcdf2012.dat"));
  // The older engines' heating and control tables come with the program: read, and no word.
  EXPECT_FALSE(FPrompts.Entries()[0].text.contains(" file from disk."));
  EXPECT_NE(HeatingSystems2005Table[0].XMLSystemCode, 0);
  EXPECT_NE(HeatingControls2012Table[0].XMLSystemCode, 0);
  FPrompts.Clear();

  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Cavity wall";
  Act("actNewUvalue")->trigger();
  Select({"Cavity wall"});
  Act("actEditUvalue")->trigger();
  ASSERT_EQ(w.Cards()->currentWidget(), w.UValueCard());
  TframeSAP10Uvalue &card = *w.UvalueFrame();
  TConstruction &wall = *card.Construction();
  card.FocusGrid(card.UvalueSG);
  card.SetSelectedRow(card.UvalueSG, 2); // above the inside surface

  // The picker offers the generic categories; four materials go in, each asking its thickness.
  QStringList categories;
  uidlgtest::WhenModal<TUvalueDatabaseDialog>([&](TUvalueDatabaseDialog &dlg) {
    for (int i = 0; i < dlg.CategoryLB->count(); ++i)
      categories << dlg.CategoryLB->item(i)->text();
    for (const char *mm : {"102.5", "100", "100", "12.5"})
      FPrompts.QueueInput(mm);
    AddFromPicker(dlg, "Masonry", "Brickwork, outer leaf");
    AddFromPicker(dlg, "Insulation", "Polyisocyanurate (PIR)");
    AddFromPicker(dlg, "Masonry", "Dense aggregate concrete block");
    AddFromPicker(dlg, "Plaster and render", "Gypsum plasterboard, standard");
    dlg.reject();
  });
  card.actInsertMaterialFromDbExecute();
  for (const char *c : {"Masonry", "Insulation", "Plaster and render", "Timber and board"})
    EXPECT_TRUE(categories.filter(c).size() == 1) << c;
  ASSERT_EQ(wall.LayerCount(), 6) << LayerNames(wall).join(" | ").toStdString();
  EXPECT_TRUE(wall.Layer(1)->LayerName.startsWith("Brickwork, outer leaf"));
  EXPECT_TRUE(wall.Layer(4)->LayerName.startsWith("Gypsum plasterboard"));
  EXPECT_DOUBLE_EQ(wall.Layer(2)->mmThickness, 100);

  // The card and the status line show the U-value the calculation gives on the same layers.
  TConstruction direct("Direct", "");
  for (int i = 1; i < wall.LayerCount() - 1; ++i)
    direct.AddLayer(direct.LayerCount() - 1, false, wall.Layer(i), false);
  CalculateUvalue(direct, true);
  const double u = direct.getCombinedMethodUvalue();
  const QString u2 = Format("%0.2f", u);
  EXPECT_TRUE(card.CombinedUvalueST->text().contains(Format("%0.3f", u)))
      << card.CombinedUvalueST->text().toStdString();
  const auto *status = w.findChild<QLabel *>("statusDetails");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().contains(u2 + "W/m")) << status->text().toStdString();
  // 0.13 + 0.133 + 4.545 + 0.088 + 0.060 + 0.04 m2K/W for the four layers and the surfaces.
  EXPECT_NEAR(u, 1 / 4.996, 0.005);
  // Only the questions the user answered (name, thicknesses); no warning came up.
  EXPECT_EQ(FPrompts.Texts(),
            QStringList({"Enter a name for this Project:", "Enter the product thickness in mm",
                         "Enter the product thickness in mm", "Enter the product thickness in mm",
                         "Enter the product thickness in mm"}));

  // Saved, then opened from the command line in a new run.
  const QString file = Path("Riverside Terrace.qdp10");
  FChooser.Files << file;
  Act("actSaveAs")->trigger();
  ASSERT_EQ(CurrentProject->ProjectFileName, file);
  const QStringList layers = LayerNames(wall);
  FWindow.reset();
  FinalizeSingletons();
  TQEL_DESIGNER_10_MAIN::SetStartupArguments({"prog", file});
  TQEL_DESIGNER_10_MAIN &again = Window();
  EXPECT_EQ(again.windowTitle(), "QEL Vuvazavi 10 - " + QDir::toNativeSeparators(file));
  ASSERT_EQ(CurrentProject->UvalueObjectsList.Count(), 1);
  TConstruction &reopened = *CurrentProject->UvalueObjectsList.Object(0);
  EXPECT_EQ(LayerNames(reopened), layers);
  CalculateUvalue(reopened, true);
  EXPECT_DOUBLE_EQ(reopened.getCombinedMethodUvalue(), u);
}

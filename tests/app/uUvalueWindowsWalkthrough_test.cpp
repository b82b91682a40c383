// A user makes a flat roof and sets its conditions from the U-value card of the main window:
// the construction dialog, the environmental conditions and the results windows, each reached
// through the card's own commands.

#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "uCalculateUvalue.h"
#include "uCardResultWindows.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uframeSAP10Uvalue.h"
#include "uzCondensationGraphWindow.h"
#include "uzEditConstructionDlg.h"
#include "uzEnvironmentalDlg.h"
#include "uzResultsTableForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

class UvalueWindowsWalkthrough : public TMainWindowTest {};

TLayerParams Params(const QString &name, double mm, double lambda) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = 50;
  p.NewMoistSens = 1;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return p;
}

} // namespace

TEST_F(UvalueWindowsWalkthrough, AFlatRoofFromTheCard) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  FPrompts.Clear();
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();
  FChooser.Names << "Roof";
  Act("actNewUvalue")->trigger();
  Select({"Roof"});
  Act("actEditUvalue")->trigger();
  TframeSAP10Uvalue &card = *w.UvalueFrame();
  TConstruction &roof = *card.Construction();
  for (const TLayerParams &p : {Params("Concrete deck", 150, 1.35), Params("PIR board", 120, 0.022),
                                Params("Plasterboard", 12.5, 0.21)})
    roof.AddLayer(roof.LayerCount() - 1, false, std::make_unique<TLayer>(p));
  card.RefreshUvalueCard();

  // Edit Construction: the element becomes a flat roof.
  ASSERT_TRUE(card.actEditConstruction->isEnabled());
  uidlgtest::WhenModal<TzEditConstructionDlg>([&](TzEditConstructionDlg &dlg) {
    dlg.ElementTypeCB->setCurrentIndex(dlg.ElementTypeCB->findData(int(id_UFlatRoof)));
    EXPECT_TRUE(dlg.grab().save(vuvtest::ScreenshotDir() + "/walkthrough_construction.png"));
    QTest::mouseClick(dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  card.actEditConstruction->trigger();
  EXPECT_EQ(roof.ConstructionElement, id_UFlatRoof);
  EXPECT_TRUE(CurrentProject->Dirty());

  // The card shows what the calculation gives for the roof as it now stands.
  TConstruction copy(QStringLiteral("Copy"), QString());
  copy.Clone(roof);
  CalculateUvalue(copy, false);
  EXPECT_TRUE(card.CombinedUvalueST->text().contains(
      QString::number(copy.getCombinedMethodUvalue(), 'f', 3)))
      << card.CombinedUvalueST->text().toStdString();

  // Environmental conditions: opened from the card's own speed button, confirmed as shown.
  bool shown = false;
  uidlgtest::WhenModal<TzEnvironmentalDlg>([&](TzEnvironmentalDlg &dlg) {
    shown = true;
    EXPECT_TRUE(dlg.grab().save(vuvtest::ScreenshotDir() + "/walkthrough_conditions.png"));
    dlg.reject();
  });
  card.actEditEnvirnomentalConditions->trigger();
  EXPECT_TRUE(shown);

  // The results table and the graph come up for the roof, not modal.
  card.actHygroResults->trigger();
  card.actHygroGraph->trigger();
  QApplication::processEvents();
  auto *results = w.findChild<TzResultsTableForm *>();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->isVisible());
  auto *graph = w.findChild<TzCondensationGraphWindow *>();
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->isVisible());
  EXPECT_TRUE(results->grab().save(vuvtest::ScreenshotDir() + "/walkthrough_results.png"));
  EXPECT_TRUE(graph->grab().save(vuvtest::ScreenshotDir() + "/walkthrough_graph.png"));
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/walkthrough_card_flat_roof.png"));
  results->close();
  graph->close();
}

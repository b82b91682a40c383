// The U-value card as a new user meets it: building a wall layer by layer, saving and opening
// it again. No message box at every change, warnings only when they hold, buttons and labels
// whole, values kept by an untouched layer editor, and every recalculation announced.

#include "UvalueDialogTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uUvalueAndSAPProject.h"
#include "uframeSAP10Uvalue.h"
#include "uzEditMaterial.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

using uidlgtest::DialogTest;

namespace {

TLayerParams Params(const QString &name, LayerTypes type, double mm, double lambda,
                    int moistAndPattern = 3) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = 50;
  p.NewMoistSens = moistAndPattern; // below 0: thermal insulation
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return p;
}

class CardFirstUse : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    SetLayerClipboard(nullptr);
    FProject = std::make_unique<TUvalueAndSAPProject>();
    FPrevious = CurrentProject;
    CurrentProject = FProject.get();
    FCard = std::make_unique<TframeSAP10Uvalue>();
    FCard->resize(1280, 800);
  }
  void TearDown() override {
    FCard.reset();
    CurrentProject = FPrevious;
    FProject.reset();
    SetLayerClipboard(nullptr);
    DialogTest::TearDown();
  }
  // Outside surface, the given inner layers, inside surface; owned by the project.
  TConstruction &Make(std::initializer_list<TLayerParams> layers) {
    auto c = std::make_unique<TConstruction>("Wall 1", "Test wall");
    c->ConstructionElement = id_UWall;
    for (const TLayerParams &p : layers)
      c->AddLayer(c->LayerCount() - 1, false, new TLayer(p), true);
    const int n = FProject->UvalueObjectsList.Count();
    FProject->UvalueObjectsList.Add(Format("Wall %d", n + 1), std::move(c));
    return *FProject->UvalueObjectsList.Object(n);
  }
  TConstruction &ThreeLayerWall() {
    return Make({Params("Brick", id_Normal, 100, 0.77),
                 Params("Mineral wool", id_Normal, 90, 0.022, -3),
                 Params("Block", id_Normal, 100, 0.15)});
  }
  void Select(int row) {
    FCard->FocusGrid(FCard->UvalueSG);
    FCard->SetSelectedRow(FCard->UvalueSG, row);
  }
  QString Shown() const { return FCard->CombinedUvalueST->text(); }
  QStringList Texts() const { return FPrompts.Texts(); }
  static bool Shows(const QWidget *w) { return !w->isHidden(); }

  std::unique_ptr<TUvalueAndSAPProject> FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  std::unique_ptr<TframeSAP10Uvalue> FCard;
};

// ---- 1. A warning the user can do nothing about yet ----

TEST_F(CardFirstUse, ABlankLayerWarnsOnTheCardNotInAMessageBoxAtEveryChange) {
  TConstruction &c = ThreeLayerWall();
  FCard->OpenUvalueCard(&c);
  ASSERT_TRUE(FCard->CondensationRiskCB->isChecked());
  EXPECT_FALSE(Shows(FCard->ZeroVapourResistanceST));

  Select(3);
  FCard->actBlankLayerExecute();
  ASSERT_EQ(c.Layer(2)->LayerName, "Blank layer, double click to edit...");
  const QString warning = "Layer \"Blank layer, double click to edit...\" has zero vapour "
                          "resistance so condensation predication cannot be performed.";
  EXPECT_TRUE(Shows(FCard->ZeroVapourResistanceST));
  EXPECT_EQ(FCard->ZeroVapourResistanceST->text(), warning);

  // More changes while the blank layer is still blank: no box, the label stays.
  Select(2);
  FCard->actCopyExecute();
  Select(5);
  FCard->actPasteExecute();
  FCard->UvalueSGClick(4, 9);
  EXPECT_TRUE(Texts().isEmpty()) << Texts().join(" / ").toStdString();
  EXPECT_EQ(FCard->ZeroVapourResistanceST->text(), warning);

  // The results are those of the calculation itself.
  const QString shown = Shown();
  CalculateUvalue(c, false);
  EXPECT_EQ(shown, c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false));

  // Without the condensation risk there is nothing to warn about.
  FCard->CondensationRiskCB->setChecked(false);
  FCard->RefreshUvalueCard();
  EXPECT_FALSE(Shows(FCard->ZeroVapourResistanceST));
  FCard->CondensationRiskCB->setChecked(true);

  // The user gives the blank layer its values in the layer editor: the warning goes.
  Select(3);
  uidlgtest::WhenModal<TzEditMaterial>([](TzEditMaterial &dlg) {
    dlg.DescriptionEC->setText("OSB");
    dlg.ThicknessEC->setText("9");
    dlg.ThermalConductivityEC->setText("0.13");
    dlg.VapourResistivityEC->setText("50");
  });
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_EQ(c.Layer(2)->LayerName, "OSB");
  EXPECT_FALSE(Shows(FCard->ZeroVapourResistanceST));
  EXPECT_TRUE(Texts().isEmpty()) << Texts().join(" / ").toStdString();
}

// ---- 2. "Insulation resistance rounded down" only after a rounding ----

TEST_F(CardFirstUse, InsulationRoundedShowsOnlyWhenTheCalculationRoundedDown) {
  struct Case {
    const char *What;
    std::vector<TLayerParams> Layers;
    bool Setting, Shown;
  } cases[] = {
      {"new construction: the two surfaces only", {}, true, false},
      {"insulation of 4.091 counts 4.05", {Params("PIR", id_Normal, 90, 0.022, -3)}, true, true},
      {"insulation of exactly 2.00", {Params("PIR", id_Normal, 50, 0.025, -3)}, true, false},
      {"4.091 that is not insulation", {Params("Board", id_Normal, 90, 0.022, 3)}, true, false},
      {"rounding switched off", {Params("PIR", id_Normal, 90, 0.022, -3)}, false, false},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.What);
    QelSettings().GlobalRoundDownThermalResistance = k.Setting;
    TConstruction &c = Make({});
    for (const TLayerParams &p : k.Layers)
      c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
    FCard->OpenUvalueCard(&c);
    EXPECT_EQ(Shows(FCard->InsulationRoundedST), k.Shown);
  }

  // The label follows the construction as it changes on the card.
  QelSettings().GlobalRoundDownThermalResistance = true;
  TConstruction &c = Make({Params("Brick", id_Normal, 100, 0.77)});
  FCard->OpenUvalueCard(&c);
  EXPECT_FALSE(Shows(FCard->InsulationRoundedST));
  SetLayerClipboard(std::make_unique<TLayer>(Params("PIR", id_Normal, 90, 0.022, -3)));
  Select(2);
  FCard->actPasteExecute();
  EXPECT_TRUE(Shows(FCard->InsulationRoundedST));
  Select(2);
  FCard->actCutExecute();
  EXPECT_FALSE(Shows(FCard->InsulationRoundedST));
}

// ---- 3. Buttons never blank ----

// Every shown button of the card carries a caption, an icon or an arrow, and has the width it
// asks for.
void ExpectEveryButtonShowsSomething(QWidget &card, const char *state) {
  SCOPED_TRACE(state);
  card.grab(); // paints every button once, as the screen would
  QCoreApplication::processEvents();
  for (QAbstractButton *b : card.findChildren<QAbstractButton *>()) {
    // The grids' corner buttons select all cells and carry nothing by design.
    if (!b->isVisible() || QLatin1String(b->metaObject()->className()) == "QTableCornerButton")
      continue;
    const auto *tb = qobject_cast<QToolButton *>(b);
    const bool arrow = tb && tb->arrowType() != Qt::NoArrow;
    EXPECT_TRUE(!b->text().isEmpty() || !b->icon().isNull() || arrow)
        << b->objectName().toStdString() << " is blank";
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
  }
}

TEST_F(CardFirstUse, EveryButtonShowsItsCaptionInEveryState) {
  // Bound as the main window binds its own Back and Save actions.
  QAction back("Back to project"), save("&Save");
  FCard->BackBT->setDefaultAction(&back);
  FCard->BackBT->setText(QString());
  FCard->SaveBT->setDefaultAction(&save);
  FCard->SaveBT->setText(QString());
  FCard->show();
  ExpectEveryButtonShowsSomething(*FCard, "shown");
  EXPECT_EQ(FCard->SaveBT->text(), "Save");

  TConstruction &c = ThreeLayerWall();
  FCard->OpenUvalueCard(&c);
  ExpectEveryButtonShowsSomething(*FCard, "after opening a construction");

  save.trigger();
  save.setEnabled(false); // the project has no changes left to save
  FCard->SaveBT->setText(QString());
  ExpectEveryButtonShowsSomething(*FCard, "after Save");
  EXPECT_EQ(FCard->SaveBT->text(), "Save");

  FCard->ClearConstruction();
  save.setEnabled(true);
  ExpectEveryButtonShowsSomething(*FCard, "after closing");
}

// ---- 4. Labels whole at the default size ----

TEST_F(CardFirstUse, EveryLabelIsWholeAtTheDefaultSize) {
  QelSettings().SetAllToZero = true; // both red labels and the vapour warning at once
  TConstruction &c = ThreeLayerWall();
  c.ConstructionName = "External wall - cavity with partial fill insulation";
  c.ConstructionDescription = "Brick outer leaf, 90 mm mineral wool, dense block inner leaf";
  c.ConstructionProjectRef = "Riverside Terrace, plot 12";
  FCard->show();
  FCard->OpenUvalueCard(&c);
  Select(3);
  FCard->actBlankLayerExecute();
  ASSERT_TRUE(Shows(FCard->ZeroVapourResistanceST));
  ASSERT_TRUE(Shows(FCard->InsulationRoundedST));
  ASSERT_TRUE(Shows(FCard->VapResSetToZeroST));
  QCoreApplication::processEvents();

  EXPECT_EQ(FCard->size(), QSize(1280, 800)); // nothing forces the card wider
  for (QLabel *l : FCard->findChildren<QLabel *>()) {
    if (!l->isVisible() || l->text().isEmpty())
      continue;
    if (l->wordWrap())
      EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
    else
      EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
  }
  for (QCheckBox *b : FCard->findChildren<QCheckBox *>())
    if (b->isVisible()) {
      EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
  const QString folder = qEnvironmentVariable("VUV_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(FCard->grab().save(QDir(folder).filePath("uvalue-card-first-use.png")));
  }
}

// ---- 5. A wall saved, opened again and its membrane opened in the layer editor ----

TEST_F(CardFirstUse, AnUntouchedLayerEditorKeepsAMembraneThinnerThanItsBoxShows) {
  TConstruction &built = Make({Params("Brick", id_Normal, 102.5, 0.77),
                               Params("Breather membrane", id_Membrane, 0.2, 0),
                               Params("Mineral wool", id_Normal, 90, 0.035, -3),
                               Params("Plasterboard", id_Normal, 12.5, 0.21)});
  built.Layer(2)->VpResT = 0.25;
  QTemporaryDir dir;
  const QString file = dir.filePath("membrane.QDP10");
  ASSERT_EQ(FProject->saveProjectFile(file), 0) << Texts().join(" / ").toStdString();
  TUvalueAndSAPProject reopened;
  ASSERT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0);
  TConstruction &c = *reopened.UvalueObjectsList.Object(0);
  ASSERT_DOUBLE_EQ(c.Layer(2)->mmThickness, 0.2);

  FCard->OpenUvalueCard(&c);
  const QString before = Shown();
  Select(3);
  uidlgtest::WhenModal<TzEditMaterial>([](TzEditMaterial &dlg) {
    EXPECT_EQ(dlg.DescriptionEC->text(), "Breather membrane");
    QTest::mouseClick(dlg.OKBT, Qt::LeftButton);
  });
  FCard->EditLayerClick(FCard->UvalueSG);
  EXPECT_DOUBLE_EQ(c.Layer(2)->mmThickness, 0.2);
  EXPECT_DOUBLE_EQ(c.Layer(2)->VpResT, 0.25);
  EXPECT_EQ(Shown(), before);
}

// ---- 6. Every recalculation announced, after it ----

TEST_F(CardFirstUse, EveryChangeAnnouncesTheRecalculationOnceItIsShown) {
  struct Heard {
    TConstruction *Construction;
    double Uvalue;      // of the construction when the message came
    QString CardShowed; // the card's result line when the message came
  };
  QList<Heard> heard;
  auto &bus = TMessageManager::DefaultManager();
  const int id = bus.SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
      [&](const TUpdateUvalueReportFormsMessage &m) {
        if (m.MessageType() == uurfmConstructionUpdated && m.Construction())
          heard.append({m.Construction(), m.Construction()->getCombinedMethodUvalue(), Shown()});
      });

  TConstruction &c = ThreeLayerWall();
  FCard->OpenUvalueCard(&c);
  struct Step {
    const char *What;
    std::function<void()> Do;
  } steps[] = {
      {"opened", [] {}},
      {"layer added",
       [&] {
         SetLayerClipboard(std::make_unique<TLayer>(Params("Render", id_Normal, 20, 1.0)));
         Select(2);
         FCard->actPasteExecute();
       }},
      {"layer edited",
       [&] {
         Select(4);
         uidlgtest::WhenModal<TzEditMaterial>(
             [](TzEditMaterial &dlg) { dlg.ThicknessEC->setText("150"); });
         FCard->EditLayerClick(FCard->UvalueSG);
       }},
      {"layer deleted",
       [&] {
         Select(2);
         FCard->actCutExecute();
       }},
      {"layer moved", [&] { FCard->UvalueSGRowMoved(2, 4); }},
      {"link toggled", [&] { FCard->UvalueSGClick(3, 9); }},
      {"blank layer inserted",
       [&] {
         Select(3);
         FCard->actBlankLayerExecute();
       }},
  };
  QList<double> uvalues;
  for (const Step &s : steps) {
    SCOPED_TRACE(s.What);
    if (QLatin1String(s.What) != QLatin1String("opened"))
      heard.clear();
    s.Do();
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last().Construction, &c);
    EXPECT_EQ(heard.last().Uvalue, c.getCombinedMethodUvalue());
    EXPECT_EQ(heard.last().CardShowed, Shown());
    EXPECT_EQ(Shown(),
              c.getCombinedUvalueStr(false, true, false, id_ReturnUK, true, nullptr, false));
    uvalues << c.getCombinedMethodUvalue();
  }
  // The steps did change the U-value, so the announcements above carried new values.
  EXPECT_NE(uvalues[1], uvalues[0]);
  EXPECT_NE(uvalues[2], uvalues[1]);
  EXPECT_NE(uvalues[3], uvalues[2]);
  EXPECT_TRUE(FProject->Dirty());

  // Linking alone is a change of the project too.
  FProject->SetDirty(false);
  FCard->UvalueSGClick(3, 9);
  EXPECT_TRUE(FProject->Dirty());

  // A resize only lays the grids out again: the report windows need not render again.
  heard.clear();
  FCard->show();
  const QSize grown = FCard->size() + QSize(40, 30);
  FCard->resize(grown);
  ASSERT_TRUE(QTest::qWaitFor([&] { return FCard->size() == grown; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(heard.isEmpty());
  bus.Unsubscribe<TUpdateUvalueReportFormsMessage>(id);
}

} // namespace

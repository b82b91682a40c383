// The results table and the ISO 13788 table show what the calculation left in the layers of
// a construction, opened the way the U-value card opens them.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uCardResultWindows.h"
#include "uConstruction.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uUvalueAndSAPProject.h"
#include "uVapourPressure.h"
#include "uframeSAP10Uvalue.h"
#include "uzCondensationGraphWindow.h"
#include "uzISOCondensationForm.h"
#include "uzResultsTableForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

using uidlgtest::DialogTest;

namespace {

// Builds small wall and floor constructions and checks what the hygrothermal windows display
// against the layer fields behind them. Some tests let CalculateUvalue fill those fields, while
// others set them by hand to pin down rounding, texts and month order. The windows are reached
// through TCardResultWindows, either over a bare widget or through the handlers of a real U-value
// card. The results table is modeless and reused between showings, so its tests read it after the
// call. The ISO 13788 table is modal, so its tests arm a WhenModal handler first and compare what
// it collected afterwards.
TLayerParams Material(const QString &name, LayerTypes type, double mm, double lambda, double vpResV,
                      double vpResT = 0, int moist = 3) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = vpResV;
  p.NewVpResT = vpResT;
  p.NewMoistSens = moist; // below 0: thermal insulation
  return p;
}

// A southern-England year outside, a humid dwelling inside (20 °C, 65 %).
void SetUkClimate(TConstruction &c) {
  const double te[12] = {4.3, 4.4, 6.6, 8.8, 12.3, 15.4, 17.6, 17.5, 14.9, 11.5, 7.3, 5.2};
  const double rhe[12] = {88, 85, 81, 76, 75, 75, 75, 78, 82, 86, 88, 89};
  for (int m = 0; m < 12; ++m) {
    // Both condition arrays hold two blocks of twelve: the temperature of month m at index m and
    // its relative humidity in per cent at 12 + m. July (m = 6) puts 17.6 at index 6 and 75 at
    // index 18.
    c.ExtConditions[m] = te[m];
    c.ExtConditions[12 + m] = rhe[m];
    c.IntConditions[m] = 20;
    c.IntConditions[12 + m] = 65;
  }
}

// Brick, full-fill mineral wool, aircrete block, plasterboard: the brick holds the vapour back
// on the cold side, so moisture gathers at its inner face in the winter months. With a
// vapour control layer behind the plasterboard nothing condenses.
std::unique_ptr<TConstruction> CavityWall(bool WithVapourControl) {
  auto c = std::make_unique<TConstruction>(WithVapourControl ? "Cavity wall with VCL"
                                                             : "Cavity wall, full fill",
                                           "Brick / mineral wool / aircrete / plasterboard");
  c->ConstructionElement = id_UWall;
  // A new construction already has its outer and inner surface as layers, so inserting at
  // LayerCount() - 1 places each material just before the inner surface. The first goes in at
  // index 1, the next at 2, and the calls below therefore run from outside to inside. Tests rely
  // on the resulting numbers: the brick is layer 1, and the wall without the vapour control layer
  // has six layers in all.
  const auto add = [&](const TLayerParams &p) {
    c->AddLayer(c->LayerCount() - 1, false, new TLayer(p), true);
  };
  add(Material("Brick outer leaf", id_Normal, 102.5, 0.77, 50));
  add(Material("Mineral wool cavity batt", id_Normal, 100, 0.037, 5, 0, -3));
  add(Material("Aircrete block", id_Normal, 100, 0.15, 30));
  // The membrane has no thickness, so its vapour resistance is passed as vpResT (250) and vpResV
  // stays 0. It takes index 4 and moves the plasterboard to 5, giving seven layers.
  if (WithVapourControl)
    add(Material("Polythene vapour control layer", id_Membrane, 0, 0, 0, 250));
  add(Material("Plasterboard on dabs", id_Normal, 12.5, 0.21, 45));
  // The climate has to be in place before the calculation, which derives the vapour pressures and
  // the monthly build-up from it.
  SetUkClimate(*c);
  CalculateUvalue(*c, true);
  return c;
}

// Fixture that stands in a plain widget for the card, which is enough to own the windows. Its
// helpers open the table and read its cells and stored settings.
class HygrothermalResults : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    FCard = std::make_unique<QWidget>();
    FWindows = std::make_unique<TCardResultWindows>(FCard.get());
  }
  void TearDown() override {
    // The window holder was built on the card's pointer, so it goes first. The forms themselves
    // belong to the card and store their place when destroyed, so the card goes before the base
    // fixture is torn down.
    FWindows.reset();
    FCard.reset();
    DialogTest::TearDown();
  }
  // Shows the table for the given construction and returns the form, which the card owns. Repeated
  // calls give the same form, retargeted to the new construction, so an earlier reference stays
  // valid until the card is destroyed.
  TzResultsTableForm &Table(TConstruction &c) {
    FWindows->ShowResultsTable(c);
    TzResultsTableForm *t = FWindows->ResultsTableForm();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // A cell without an item reads as an empty string, so comparing with "" accepts both a missing
  // item and an empty one.
  static QString Cell(const QTableWidget *g, int row, int col) {
    const QTableWidgetItem *i = g->item(row, col);
    return i ? i->text() : QString();
  }
  // A cell that is not a number is reported with its position and counts as 0. The check is
  // non-fatal, so the remaining cells are still compared.
  static double Number(const QTableWidget *g, int row, int col) {
    bool ok = false;
    const double v = Cell(g, row, col).toDouble(&ok);
    EXPECT_TRUE(ok) << "row " << row << " column " << col << ": "
                    << Cell(g, row, col).toStdString();
    return v;
  }
  // Builds a new TMemIniFile for each read, so the result comes from the ini file and not from the
  // values held by QelSettings(). Passing a default that differs from the expected value makes a
  // missing key fail the test.
  static int ReadIni(const char *key, int def) {
    return TMemIniFile(TQelFilenames::IniFileName()).ReadInteger("SAP_2", key, def);
  }

  std::unique_ptr<QWidget> FCard;
  // Declared after FCard, so it would also be destroyed before the card if TearDown did not reset
  // it.
  std::unique_ptr<TCardResultWindows> FWindows;
};

// ---- Results table ----

// Every cell of both seasons against the layer fields the calculation wrote, for a wall that
// condenses and one that does not.
TEST_F(HygrothermalResults, TableShowsTheValuesOfTheCalculation) {
  for (bool vcl : {false, true}) {
    SCOPED_TRACE(vcl ? "with vapour control layer" : "full-fill cavity wall");
    auto wall = CavityWall(vcl);
    // The calculation must have run without raising a prompt; otherwise the figures compared below
    // would not come from a normal run.
    ASSERT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(" / ").toStdString();
    TzResultsTableForm &t = Table(*wall);
    const int n = wall->LayerCount();
    for (int season : {0, 1}) {
      t.ResultsToShowRG->button(season)->click();
      const bool w = season == 0;
      EXPECT_EQ(t.SeasonLB->text(), w ? "Winter" : "Summer");
      // n layers have n + 1 faces: the outer face of layer 0 and the lower face of each layer.
      ASSERT_EQ(t.ResultsSG->rowCount(), n + 1);
      int condensing = 0;
      for (int r = 0; r <= n; ++r) {
        SCOPED_TRACE(testing::Message() << (w ? "winter" : "summer") << " row " << r);
        // Row 0 is the upper face of layer 0, and row r is the lower face of layer r - 1. Row 2 is
        // thus the lower face of layer 1, the inner face of the brick.
        const TLayer &l = *wall->Layer(r == 0 ? 0 : r - 1);
        const bool a = r == 0;
        const double temp = a ? (w ? l.InterfaceTempAbove : l.SumInterfaceTempAbove)
                              : (w ? l.InterfaceTempBelow : l.SumInterfaceTempBelow);
        const double dew =
            a ? (w ? l.DewTempAbove : l.SumDewTempAbove) : (w ? l.DewTempBelow : l.SumDewTempBelow);
        const double vp = a ? (w ? l.VPAbove : l.SumVPAbove) : (w ? l.VPBelow : l.SumVPBelow);
        const double svp = a ? (w ? l.SVPAbove : l.SumSVPAbove) : (w ? l.SVPBelow : l.SumSVPBelow);
        const double winter = a ? l.GetWinterBuildupAbove() : l.GetWinterBuildupBelow();
        const double summer = a ? l.GetSummerBuildupAbove() : l.GetSummerBuildupBelow();
        // The tolerances are half of the last digit shown: 0.05 for one decimal and 0.0005 for
        // three. A correctly rounded cell passes, while one that is a whole digit off does not.
        EXPECT_NEAR(Number(t.ResultsSG, r, 1), temp, 0.05);
        EXPECT_NEAR(Number(t.ResultsSG, r, 2), dew, 0.05);
        EXPECT_NEAR(Number(t.ResultsSG, r, 3), vp / 10, 0.0005); // hPa shown as kPa
        EXPECT_NEAR(Number(t.ResultsSG, r, 4), svp / 10, 0.0005);
        EXPECT_NEAR(Number(t.ResultsSG, r, 5), w ? winter : summer, 0.05);
        // The total column adds both seasons, so it is the same whichever season button is
        // pressed.
        EXPECT_NEAR(Number(t.ResultsSG, r, 6), winter + summer, 0.05);
        // Equality counts as condensation, because the calculation can leave the vapour pressure
        // exactly at saturation.
        EXPECT_EQ(Cell(t.ResultsSG, r, 0), vp >= svp ? "1" : "0");
        condensing += Cell(t.ResultsSG, r, 0) == "1";
        for (int col = 1; col <= 6; ++col)
          EXPECT_TRUE(Cell(t.ResultsSG, r, col)
                          .contains(QRegularExpression(col == 3 || col == 4 ? "^-?\\d+\\.\\d{3}$"
                                                                            : "^-?\\d+\\.\\d$")))
              << Cell(t.ResultsSG, r, col).toStdString();
        // The ISO peaks of the default method, below-layer rows only.
        if (a) {
          EXPECT_EQ(Cell(t.ResultsSG, r, 7), "");
        } else {
          // Months are stored from 1 to 12 and the name array starts at 0, hence the - 1. A month
          // below 1 means there is no peak, and the cell then reads "n/a".
          const QString worst = l.PeakMonth < 1
                                    ? QString("n/a")
                                    : QString(" in %1").arg(MonthShortNames[l.PeakMonth - 1]);
          EXPECT_TRUE(Cell(t.ResultsSG, r, 7).endsWith(worst))
              << Cell(t.ResultsSG, r, 7).toStdString();
          const QString peak =
              l.CumlativePeakMonth < 1
                  ? QString("n/a")
                  : QString(" in %1").arg(MonthShortNames[l.CumlativePeakMonth - 1]);
          EXPECT_TRUE(Cell(t.ResultsSG, r, 8).endsWith(peak))
              << Cell(t.ResultsSG, r, 8).toStdString();
        }
      }
      // Winter condensation at the brick's inner face only for the wall without the VCL.
      if (w && !vcl) {
        EXPECT_EQ(Cell(t.ResultsSG, 2, 0), "1");
        EXPECT_GT(Number(t.ResultsSG, 2, 5), 0);
        EXPECT_TRUE(Cell(t.ResultsSG, 2, 7).contains(" in "))
            << Cell(t.ResultsSG, 2, 7).toStdString();
      } else if (vcl) {
        EXPECT_EQ(condensing, 0);
      }
    }
    ASSERT_EQ(t.DescriptionSG->rowCount(), n);
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(Cell(t.DescriptionSG, i, 0), wall->Layer(i)->LayerName);
    EXPECT_TRUE(t.ResultsSG->isVisible());
    // "..." is the label's text when there is no message to give.
    EXPECT_EQ(t.ErrorLB->text(), "...");
    EXPECT_TRUE(t.ISOWorstHeading->isVisible());
    t.ResultsToShowRG->button(0)->click();
    t.close();
  }
}

// Hand-set layer values: the texts and the rules that pick them.
TEST_F(HygrothermalResults, TableTextsFollowTheirRules) {
  TConstruction c("Hand-set", "");
  c.AddLayer(1, false, new TLayer(Material("Board", id_Normal, 20, 0.1, 10)), true);
  TLayer &out = *c.Layer(0), &board = *c.Layer(1), &in = *c.Layer(2);
  // Row 0 takes its figures from the "Above" fields of the outer surface. Winter -2.04 is shown as
  // "-2.0" and summer 17.96 as "18.0", so each season must read its own field.
  out.InterfaceTempAbove = -2.04;
  out.SumInterfaceTempAbove = 17.96;
  out.VPAbove = 4.5;
  out.SVPAbove = 5.2;
  // Equal pressures are the boundary case of the condensation rule. 8.7261 hPa is shown as 0.873
  // kPa in both pressure columns, and the flag is "1".
  board.VPBelow = board.SVPBelow = 8.7261; // saturated: condenses
  board.SumVPBelow = 12.34;
  board.SumSVPBelow = 20.0;
  // 12.25 and its sum with -30.5, which is -18.25, both end exactly on a half. The expected "12.3"
  // and "-18.3" require rounding away from zero, where printf-style rounding to even would give
  // 12.2 and -18.2.
  board.SetWinterBuildupBelow(12.25);
  board.SetSummerBuildupBelow(-30.5);
  board.PeakBuildup = 11.04;
  board.PeakMonth = 1;
  // A peak amount without a valid month must still read "n/a", so the 25 must not appear in column
  // 8.
  board.CumlativePeakBuildup = 25;
  board.CumlativePeakMonth = 0; // none
  in.PeakMonth = 13;            // out of range
  // Columns 7 and 8 are filled only while this flag is set; the end of the test clears it and
  // expects them hidden.
  c.FUse2003CondensationMethod = true;

  TzResultsTableForm &t = Table(c);
  struct Case {
    int Season, Row, Column;
    const char *Text;
  } cases[] = {
      {0, 0, 1, "-2.0"},  {1, 0, 1, "18.0"},        {0, 0, 3, "0.450"},
      {0, 0, 4, "0.520"}, {0, 0, 0, "0"},           {0, 0, 7, ""},
      {0, 2, 0, "1"},     {0, 2, 3, "0.873"},       {0, 2, 4, "0.873"},
      {0, 2, 5, "12.3"},  {1, 2, 5, "-30.5"},       {0, 2, 6, "-18.3"},
      {1, 2, 6, "-18.3"}, {0, 2, 7, "11.0 in Jan"}, {0, 2, 8, "n/a"},
      {1, 2, 0, "0"},     {1, 2, 3, "1.234"},       {0, 3, 7, "n/a"},
  };
  for (const Case &k : cases) {
    t.ResultsToShowRG->button(k.Season)->click();
    EXPECT_EQ(Cell(t.ResultsSG, k.Row, k.Column), k.Text)
        << "season " << k.Season << " row " << k.Row << " column " << k.Column;
  }

  // The saturated row is drawn red, the others green; a selected row sky blue.
  t.ResultsToShowRG->button(0)->click();
  // The selection and the current cell are removed first, because a selected row is painted sky
  // blue and would hide the red or green being counted.
  t.ResultsSG->clearSelection();
  t.ResultsSG->setCurrentCell(-1, -1);
  const QImage shot = t.ResultsSG->viewport()->grab().toImage();
  // Counts the pixels of one row, over columns 1 to 6, that satisfy a colour test. The rectangles
  // are in viewport coordinates and the picture is a grab of that same viewport, so they index it
  // directly at a device pixel ratio of 1.
  const auto count = [&](int row, auto pick) {
    int hits = 0;
    const QRect band = t.ResultsSG->visualRect(t.ResultsSG->model()->index(row, 1))
                           .united(t.ResultsSG->visualRect(t.ResultsSG->model()->index(row, 6)));
    for (int y = band.top(); y <= band.bottom(); ++y)
      for (int x = band.left(); x <= band.right(); ++x)
        hits += pick(shot.pixelColor(x, y));
    return hits;
  };
  // Ranges are used instead of exact colours because smoothed text blends into its background. The
  // two ranges cannot overlap: red needs a red value above 180, green one below 70.
  const auto red = [](QColor p) { return p.red() > 180 && p.green() < 90 && p.blue() < 90; };
  const auto green = [](QColor p) { return p.green() > 80 && p.red() < 70 && p.blue() < 70; };
  EXPECT_GT(count(2, red), 0);
  EXPECT_EQ(count(2, green), 0);
  EXPECT_GT(count(0, green), 0);
  EXPECT_EQ(count(0, red), 0);
  t.ResultsSG->selectRow(2);
  const QImage selected = t.ResultsSG->viewport()->grab().toImage();
  const QRect cell = t.ResultsSG->visualRect(t.ResultsSG->model()->index(2, 3));
  // One pixel in from the corner lands on the cell's background, clear of its edge.
  EXPECT_EQ(selected.pixelColor(cell.left() + 1, cell.top() + 1), QColor(166, 202, 240));

  // Without the older method the ISO columns and their headings go.
  c.FUse2003CondensationMethod = false;
  // Changing the flag does not touch the open form by itself; pressing a season button refills the
  // grid and applies the new column rule.
  t.ResultsToShowRG->button(1)->click();
  EXPECT_EQ(Cell(t.ResultsSG, 2, 7), "");
  EXPECT_TRUE(t.ResultsSG->isColumnHidden(7));
  EXPECT_FALSE(t.ISOWorstHeading->isVisible());
  EXPECT_FALSE(t.ISOPeakHeading->isVisible());
}

// Covers which message wins. A variable layer hides the results with its own text, but a
// ground-contact element gives the ground floor text even when it also has a variable layer, as
// the basement floor case shows. An upper floor is treated like a wall.
TEST_F(HygrothermalResults, VariableLayersAndGroundFloorsHideTheResults) {
  struct Case {
    const char *What;
    UElementTypes Element;
    bool VariableLayer;
    const char *Message; // null: results shown
  } cases[] = {
      {"wall", id_UWall, false, nullptr},
      {"wall with a variable layer", id_UWall, true,
       "Delete the variable layer to view hygro-thermal values"},
      {"suspended ground floor", id_USuspendedGroundFloor, false,
       "Hygro-thermal values are not valid for ground floors."},
      {"solid ground floor", id_USolidGroundFloorz, false,
       "Hygro-thermal values are not valid for ground floors."},
      {"basement wall", id_BasementWall, false,
       "Hygro-thermal values are not valid for ground floors."},
      {"basement floor with a variable layer", id_BasementFloor, true,
       "Hygro-thermal values are not valid for ground floors."},
      {"upper floor", id_UFloor, false, nullptr},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.What);
    TConstruction c(k.What, "");
    c.ConstructionElement = k.Element;
    c.AddLayer(1, false, new TLayer(Material("Screed", id_Normal, 65, 1.15, 100)), true);
    if (k.VariableLayer)
      c.AddLayer(2, false, new TLayer(Material("Variable", id_VariableLayer, 100, 0.03, 5)), true);
    TzResultsTableForm &t = Table(c);
    // The grid is hidden exactly when a message is expected.
    EXPECT_EQ(t.ResultsSG->isVisible(), k.Message == nullptr);
    EXPECT_EQ(t.ErrorLB->text(), k.Message ? k.Message : "...");
    t.close();
  }
}

// The description grid follows the results grid: its top row and the two layers on either
// side of the chosen interface.
TEST_F(HygrothermalResults, DescriptionFollowsTheChosenInterface) {
  auto wall = CavityWall(false);
  TzResultsTableForm &t = Table(*wall);
  const int n = wall->LayerCount();
  // Collects the rows selected in the description grid. They are sorted because selectedItems()
  // promises no particular order, and the comparison with the expected list depends on it.
  const auto selectedRows = [&] {
    QList<int> rows;
    for (const QTableWidgetItem *i : t.DescriptionSG->selectedItems())
      rows << i->row();
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  // Interface r lies between layers r - 1 and r, so row 3 selects layers 2 and 3. The two ends
  // have a single neighbour: row 0 selects layer 0, and row n selects layer n - 1.
  struct Case {
    int Row;
    QList<int> Layers;
  } cases[] = {{0, {0}}, {1, {0, 1}}, {3, {2, 3}}, {n, {n - 1}}};
  for (const Case &k : cases) {
    const QRect cell = t.ResultsSG->visualRect(t.ResultsSG->model()->index(k.Row, 2));
    QTest::mouseClick(t.ResultsSG->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(t.ResultsSG->currentRow(), k.Row);
    EXPECT_EQ(selectedRows(), k.Layers) << "interface " << k.Row;
  }
  // Keys move the interface and the layers with it.
  QTest::keyClick(t.ResultsSG, Qt::Key_Home, Qt::ControlModifier);
  // Ctrl+Home has moved to row 0, so two steps down reach interface 2, between layers 1 and 2.
  QTest::keyClick(t.ResultsSG, Qt::Key_Down);
  QTest::keyClick(t.ResultsSG, Qt::Key_Down);
  EXPECT_EQ(t.ResultsSG->currentRow(), 2);
  EXPECT_EQ(selectedRows(), (QList<int>{1, 2}));

  // A short window scrolls both grids together.
  t.resize(t.width(), 150);
  // The new height has to pass through the layout before the scroll bar gets its range.
  QCoreApplication::processEvents();
  // setValue() clamps to the maximum, so without a scroll range the next lines would compare
  // nothing useful.
  ASSERT_GT(t.ResultsSG->verticalScrollBar()->maximum(), 0);
  t.ResultsSG->verticalScrollBar()->setValue(2);
  EXPECT_EQ(t.DescriptionSG->verticalScrollBar()->value(), 2);
}

TEST_F(HygrothermalResults, TableWindowLifecycle) {
  auto first = CavityWall(false);
  auto second = CavityWall(true);

  // First showing: the default place, not on top, the window counted visible.
  TzResultsTableForm &t = Table(*first);
  EXPECT_TRUE(t.isVisible());
  EXPECT_FALSE(t.isModal());
  EXPECT_EQ(t.windowTitle(), "Results Table");
  // The default position, used while no place has been stored.
  EXPECT_EQ(t.pos(), QPoint(10, 10));
  EXPECT_TRUE(QelSettings().ResultsVisible);
  EXPECT_FALSE(t.windowFlags() & Qt::WindowStaysOnTopHint);

  // Closing stores the place; showing again comes back to it, the same window, summer kept.
  t.move(140, 90);
  t.ResultsToShowRG->button(1)->click();
  t.CloseBT->click();
  EXPECT_FALSE(t.isVisible());
  EXPECT_FALSE(QelSettings().ResultsVisible);
  EXPECT_EQ(ReadIni("ResultsFormTop", -1), 90);
  EXPECT_EQ(ReadIni("ResultsFormLeft", -1), 140);
  TzResultsTableForm &again = Table(*first);
  EXPECT_EQ(&again, &t);
  EXPECT_EQ(t.pos(), QPoint(140, 90));
  // The form is only hidden on closing, so the chosen season survives until the next showing.
  EXPECT_EQ(t.SeasonLB->text(), "Summer");

  // Shown for another construction while open: its figures, not those of the first.
  const int firstRows = t.ResultsSG->rowCount();
  // The first wall gives 6 + 1 rows and the second 7 + 1, so a grid left over from the first would
  // show in the row count.
  Table(*second);
  EXPECT_EQ(t.ResultsSG->rowCount(), second->LayerCount() + 1);
  EXPECT_NE(t.ResultsSG->rowCount(), firstRows);
  EXPECT_EQ(t.DescriptionSG->item(4, 0)->text(), "Polythene vapour control layer");

  // Always on top: the setting applies at showing, the box writes it back.
  QelSettings().ResultsAlwaysOnTop = true;
  Table(*second);
  EXPECT_TRUE(t.AlwaysOnTopCB->isChecked());
  EXPECT_TRUE(t.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(t.isVisible());
  EXPECT_TRUE(QelSettings().ResultsVisible);
  t.AlwaysOnTopCB->click();
  EXPECT_FALSE(QelSettings().ResultsAlwaysOnTop);
  EXPECT_FALSE(t.windowFlags() & Qt::WindowStaysOnTopHint);
  // Qt hides a window when its flags are changed, so the form has to show itself again after the
  // box is clicked.
  EXPECT_TRUE(t.isVisible());
  // The default is true, so a key that was never written would fail here.
  EXPECT_FALSE(
      TMemIniFile(TQelFilenames::IniFileName()).ReadBool("SAP_2", "ResultsAlwaysOnTop", true));

  // The construction closed on the card is let go; nothing of it is shown any more.
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionClosed, nullptr));
  // The form must drop its pointer, since the construction may be destroyed after this message.
  EXPECT_EQ(t.Construction, nullptr);
  EXPECT_EQ(t.ResultsSG->rowCount(), 0);
  // Pressing a season button refills the grid, so it must also cope with having no construction
  // and leave the grid empty.
  t.ResultsToShowRG->button(0)->click();
  EXPECT_EQ(t.ResultsSG->rowCount(), 0);

  // Destroyed while shown, it still stores its place.
  t.move(33, 44);
  // Destroying the card destroys the form it owns, so t must not be used from here on. The
  // accessor must notice this and return null, even though the window holder itself is still
  // alive.
  FCard.reset();
  EXPECT_EQ(FWindows->ResultsTableForm(), nullptr);
  EXPECT_EQ(ReadIni("ResultsFormTop", -1), 44);
  EXPECT_EQ(ReadIni("ResultsFormLeft", -1), 33);
}

// ---- ISO 13788 table ----

TEST_F(HygrothermalResults, IsoTableListsTheMonthsFromTheStartingMonth) {
  TConstruction c("Hand-set", "");
  for (const char *name : {"Render", "Brick", "Insulation", "Block"})
    c.AddLayer(c.LayerCount() - 1, false, new TLayer(Material(name, id_Normal, 50, 0.5, 10)), true);
  // Layer 0 is the outer surface and Render is layer 1, which makes Brick layer 2. Entry i of the
  // interface list belongs to layer i + 1, so these figures appear under entry 1.
  TLayer &brick = *c.Layer(2); // figures at the brick / insulation interface
  for (int m = 0; m < 12; ++m) {
    // The figures differ from month to month and between the two arrays, so a shifted row or
    // swapped column shows up. They also run from negative to positive: -6.83 for month 1, 0.02
    // for month 6.
    brick.WaterBuildup[m] = (m + 1) * 1.37 - 8.2;
    brick.CumlativeBuildup[m] = (m + 1) * 10.1234;
  }
  // A starting month of 0 means none was set, and the list then begins in January. November and
  // December check the wrap past the end of the year.
  struct Case {
    int StartingMonth;
    const char *First, *Last;
  } cases[] = {{11, "Nov", "Oct"}, {1, "Jan", "Dec"}, {12, "Dec", "Nov"}, {0, "Jan", "Dec"}};
  for (const Case &k : cases) {
    SCOPED_TRACE(k.StartingMonth);
    brick.StartingMonth = k.StartingMonth;
    QStringList months, gc, ma, headings;
    QStringList interfaces;
    // The handler has to be armed before the window is shown, because the show call returns only
    // after the modal dialog has closed. It fills the lists captured by reference, and they are
    // checked after that.
    uidlgtest::WhenModal<TzISOCondensationForm>([&](TzISOCondensationForm &f) {
      for (int i = 0; i < f.LayersListBox->count(); ++i)
        interfaces << f.LayersListBox->item(i)->text();
      // Nothing shown until an interface is chosen.
      EXPECT_EQ(f.ConditionsSG->item(1, 0)->text(), "");
      QListWidgetItem *item = f.LayersListBox->item(1);
      QTest::mouseClick(f.LayersListBox->viewport(), Qt::LeftButton, {},
                        f.LayersListBox->visualItemRect(item).center());
      headings << f.ConditionsSG->item(0, 1)->text() << f.ConditionsSG->item(0, 2)->text();
      for (int r = 1; r <= 12; ++r) {
        months << f.ConditionsSG->item(r, 0)->text();
        gc << f.ConditionsSG->item(r, 1)->text();
        ma << f.ConditionsSG->item(r, 2)->text();
      }
    });
    FWindows->ShowISO13788Table(c);
    EXPECT_EQ(interfaces,
              (QStringList{"Render / Brick", "Brick / Insulation", "Insulation / Block"}));
    EXPECT_EQ(headings, (QStringList{"gc (g/m²)", "Ma (g/m²)"}));
    // This also stops the test if the handler never ran; first() and last() must not be called on
    // an empty list.
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), k.First);
    EXPECT_EQ(months.last(), k.Last);
    const int start = k.StartingMonth <= 0 ? 1 : k.StartingMonth;
    for (int r = 0; r < 12; ++r) {
      // With a start in November, r = 2 gives (11 - 1 + 2) % 12 = 0, which is January.
      const int m = (start - 1 + r) % 12; // 0-based month of row r + 1
      EXPECT_EQ(months[r], MonthShortNames[m]);
      EXPECT_EQ(gc[r], QString::asprintf("%.2f", brick.WaterBuildup[m]));
      EXPECT_EQ(ma[r], QString::asprintf("%.2f", brick.CumlativeBuildup[m]));
    }
  }
}

TEST_F(HygrothermalResults, IsoTableInterfacesAndPrinting) {
  // Two surfaces and one material: no interface between materials.
  TConstruction three("Three", "");
  three.AddLayer(1, false, new TLayer(Material("Brick", id_Normal, 100, 0.77, 50)), true);
  TConstruction four("Four", "");
  four.AddLayer(1, false, new TLayer(Material("Brick", id_Normal, 100, 0.77, 50)), true);
  four.AddLayer(2, false, new TLayer(Material("Block", id_Normal, 100, 0.5, 10)), true);
  // The surfaces do not count as materials, so three layers give an empty list and four give one
  // entry.
  struct Case {
    TConstruction *C;
    QStringList Interfaces;
  } cases[] = {{&three, {}}, {&four, {"Brick / Block"}}};
  EXPECT_TRUE(TzISOCondensationForm::FormPrinter()) << "the form prints by itself";
  // The printer is shared by all instances of the form, so the original is kept and put back at
  // the end for whatever runs later in the same process.
  const TzISOCondensationForm::TFormPrinter own = TzISOCondensationForm::FormPrinter();
  TzISOCondensationForm::SetFormPrinter(nullptr);
  for (const Case &k : cases) {
    QStringList shown;
    // Starts as true so that the check for a disabled button fails if the handler never ran.
    bool printEnabled = true;
    uidlgtest::WhenModal<TzISOCondensationForm>([&](TzISOCondensationForm &f) {
      for (int i = 0; i < f.LayersListBox->count(); ++i)
        shown << f.LayersListBox->item(i)->text();
      printEnabled = f.PrintFormBT->isEnabled();
      f.CloseBT->click();
    });
    FWindows->ShowISO13788Table(*k.C);
    EXPECT_EQ(shown, k.Interfaces);
    EXPECT_FALSE(printEnabled) << "no printer";
  }

  // With a printer: the button is off while the printer dialog is open.
  int printed = 0;
  bool enabledWhilePrinting = true;
  // Replaces printing with a function that only records the call and the state of the button at
  // that moment.
  TzISOCondensationForm::SetFormPrinter([&](QWidget &form) {
    ++printed;
    enabledWhilePrinting = static_cast<TzISOCondensationForm &>(form).PrintFormBT->isEnabled();
  });
  bool enabledAfter = false;
  uidlgtest::WhenModal<TzISOCondensationForm>([&](TzISOCondensationForm &f) {
    f.PrintFormBT->click();
    // click() runs the printer before it returns, so this reads the state after printing has
    // finished.
    enabledAfter = f.PrintFormBT->isEnabled();
  });
  FWindows->ShowISO13788Table(four);
  // The replacement captures local variables by reference, so it must be removed before the test
  // returns.
  TzISOCondensationForm::SetFormPrinter(own);
  EXPECT_EQ(printed, 1);
  EXPECT_FALSE(enabledWhilePrinting);
  EXPECT_TRUE(enabledAfter);
  // One instance for the run, owned by the card.
  ASSERT_NE(FWindows->ISOCondensationForm(), nullptr);
  EXPECT_EQ(FWindows->ISOCondensationForm()->parent(), FCard.get());
  EXPECT_EQ(FWindows->ISOCondensationForm()->windowTitle(), "ISO Condensation Table");
}

// The calculated wall: the condensing interface lists its cycle from its own starting month.
TEST_F(HygrothermalResults, IsoTableOfTheCalculatedCavityWall) {
  auto wall = CavityWall(false);
  const TLayer &brick = *wall->Layer(1);
  // A starting month of at least 1 marks an interface that condenses. The indexing below subtracts
  // 1 from it and needs that guarantee.
  ASSERT_GE(brick.StartingMonth, 1) << "the brick's inner face condenses";
  ASSERT_GT(brick.PeakBuildup, 0);
  QStringList months, gc;
  uidlgtest::WhenModal<TzISOCondensationForm>([&](TzISOCondensationForm &f) {
    // Setting the current row fills the grid just as a mouse click on the entry does.
    f.LayersListBox->setCurrentRow(0); // Brick / Mineral wool
    for (int r = 1; r <= 12; ++r) {
      months << f.ConditionsSG->item(r, 0)->text();
      gc << f.ConditionsSG->item(r, 1)->text();
    }
    f.resize(f.sizeHint());
    EXPECT_TRUE(
        f.grab().save(QDir(vuvtest::ScreenshotDir()).filePath("iso-condensation-table.png")));
  });
  FWindows->ShowISO13788Table(*wall);
  ASSERT_EQ(months.size(), 12);
  EXPECT_EQ(months[0], MonthShortNames[brick.StartingMonth - 1]);
  // Turns the peak month into a position in the list. With a start in November and a peak in
  // February this is (2 - 11 + 12) % 12 = 3, the fourth entry. Adding 12 keeps the value from
  // going negative, since % in C++ keeps the sign.
  const int peakRow = (brick.PeakMonth - brick.StartingMonth + 12) % 12;
  // The peak is the amount gathered in its own month, so it has to match that month's gc cell to
  // within the rounding of two decimals.
  EXPECT_NEAR(gc[peakRow].toDouble(), brick.PeakBuildup, 0.005);
}

// ---- From the card ----

class HygrothermalResultsFromTheCard : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // CurrentProject is a global. It points at the fixture's own project during the test and is
    // restored in TearDown.
    FPrevious = CurrentProject;
    CurrentProject = &FProject;
    FHost = std::make_unique<QWidget>();
    FCard = new TframeSAP10Uvalue(FHost.get());
    FWindows = std::make_unique<TCardResultWindows>(FCard);
    TframeSAP10Uvalue::TCardHandlers h;
    // The card does not open windows itself; its view commands call these handlers. They capture
    // the fixture and look up FWindows when called, so FWindows has to live as long as the card
    // can trigger them.
    h.ShowResultsTable = [this](TConstruction &c) { FWindows->ShowResultsTable(c); };
    h.ShowISO13788Table = [this](TConstruction &c) { FWindows->ShowISO13788Table(c); };
    h.ShowDewPointGraph = [this](TConstruction &c, bool risk) {
      FWindows->ShowDewPointGraph(c, risk);
    };
    FCard->SetHandlers(h);
  }
  void TearDown() override {
    FWindows.reset();
    // Deletes the card along with its host. The global is switched back only afterwards, so the
    // card never outlives the project it works on.
    FHost.reset();
    CurrentProject = FPrevious;
    DialogTest::TearDown();
  }
  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPrevious = nullptr;
  std::unique_ptr<QWidget> FHost;
  // Owned by FHost as its child, so it is not deleted here.
  TframeSAP10Uvalue *FCard = nullptr;
  std::unique_ptr<TCardResultWindows> FWindows;
};

TEST_F(HygrothermalResultsFromTheCard, ViewCommandsOpenTheWindowsForTheCardsConstruction) {
  FProject.UvalueObjectsList.Add("Cavity wall, full fill", CavityWall(false));
  // The list took over the construction, so the reference stays good for the whole test, and the
  // windows are expected to point at this very object and not at a copy.
  TConstruction &wall = *FProject.UvalueObjectsList.Object(0);
  FCard->OpenUvalueCard(&wall);
  ASSERT_TRUE(FCard->actHygroResults->isEnabled());

  FCard->actHygroResults->trigger();
  TzResultsTableForm *table = FWindows->ResultsTableForm();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(table->Construction, &wall);
  EXPECT_EQ(table->parent(), FCard);
  EXPECT_EQ(table->ResultsSG->rowCount(), wall.LayerCount() + 1);
  // Row 2 is the inner face of the brick, and a newly created table starts with winter, where that
  // face condenses.
  EXPECT_EQ(table->ResultsSG->item(2, 0)->text(), "1");

  // The box is cleared before the command runs because its state is passed to the graph when it
  // opens.
  FCard->CondensationRiskCB->setChecked(false);
  FCard->actHygroGraph->trigger();
  TzCondensationGraphWindow *graph = FWindows->CondensationGraphWindow();
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->isVisible());
  EXPECT_EQ(graph->Construction, &wall);
  EXPECT_FALSE(graph->CondensationRiskCBChecked());
  // Unlike the table, the graph belongs to the card's parent widget.
  EXPECT_EQ(graph->parent(), FHost.get());

  QString listed;
  uidlgtest::WhenModal<TzISOCondensationForm>([&](TzISOCondensationForm &f) {
    EXPECT_TRUE(f.isModal());
    EXPECT_EQ(f.Construction, &wall);
    listed = f.LayersListBox->item(0)->text();
  });
  FCard->actISO13788->trigger();
  EXPECT_EQ(listed, "Brick outer leaf / Mineral wool cavity batt");

  // Leaving the card lets the windows go of the construction.
  FCard->ClearConstruction();
  EXPECT_EQ(table->Construction, nullptr);
  EXPECT_EQ(graph->Construction, nullptr);
}

TEST_F(HygrothermalResults, Screenshot) {
  auto wall = CavityWall(false);
  TzResultsTableForm &t = Table(*wall);
  // Selecting the condensing interface puts the highlight and the two adjoining layers into the
  // picture.
  t.ResultsSG->selectRow(2);
  QCoreApplication::processEvents();
  EXPECT_TRUE(t.grab().save(QDir(vuvtest::ScreenshotDir()).filePath("results-table.png")));
}

} // namespace

// The condensation graph window as the U-value card uses it: created once, pointed at the
// construction being edited, closed and shown again.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uCalculateUvalue.h"
#include "uCardResultWindows.h"
#include "uCondensationGraph.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uzCondensationGraphWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using uidlgtest::DialogTest;

namespace {

// These tests open the condensation graph window through the card's TCardResultWindows and compare
// what it paints, pixel by pixel, with a reference picture. Wall() builds calculated constructions
// from Material() layers, and Show() points the window at one of them. Shown() grabs the new
// graph, while Expected() draws the same graph directly; OldGraph() does the like for the report
// page kept in PreBits. The remaining tests follow the window's state through activation, closing,
// reopening and the stored settings.
TLayerParams Material(const QString &name, double mm, double lambda, double vpResV, int moist = 3) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = vpResV;
  p.NewMoistSens = moist; // below 0: thermal insulation
  return p;
}

// A southern-England year outside, a humid dwelling inside; the full-fill cavity wall
// condenses at the brick's inner face in winter.
std::unique_ptr<TConstruction> Wall(const QString &name,
                                    std::initializer_list<TLayerParams> layers) {
  auto c = std::make_unique<TConstruction>(name, "");
  c->ConstructionElement = id_UWall;
  // A new construction already has its two surfaces, so LayerCount() - 1 is 1 for the first
  // material, 2 for the second and so on. Each goes in just ahead of the last surface, which keeps
  // the order listed.
  for (const TLayerParams &p : layers)
    c->AddLayer(c->LayerCount() - 1, false, new TLayer(p), true);
  const double te[12] = {4.3, 4.4, 6.6, 8.8, 12.3, 15.4, 17.6, 17.5, 14.9, 11.5, 7.3, 5.2};
  const double rhe[12] = {88, 85, 81, 76, 75, 75, 75, 78, 82, 86, 88, 89};
  // Each array holds twelve temperatures followed by twelve relative humidities: for m = 0, 4.3
  // goes to slot 0 and 88 to slot 12.
  for (int m = 0; m < 12; ++m) {
    c->ExtConditions[m] = te[m];
    c->ExtConditions[12 + m] = rhe[m];
    c->IntConditions[m] = 20;
    c->IntConditions[12 + m] = 65;
  }
  // Comes last so that the results cover all the layers and both climates.
  CalculateUvalue(*c, true);
  return c;
}

// The wool passes -3 to count as insulation; the other layers take the default of 3.
std::unique_ptr<TConstruction> CavityWall() {
  return Wall("Cavity wall, full fill", {Material("Brick outer leaf", 102.5, 0.77, 50),
                                         Material("Mineral wool cavity batt", 100, 0.037, 5, -3),
                                         Material("Aircrete block", 100, 0.15, 30),
                                         Material("Plasterboard on dabs", 12.5, 0.21, 45)});
}

// At 183.5 mm against the cavity wall's 315 mm, and with other materials, this gives a graph that
// is plainly different.
std::unique_ptr<TConstruction> TimberFrameWall() {
  return Wall("Timber frame wall",
              {Material("Timber cladding", 20, 0.13, 50), Material("OSB sheathing", 11, 0.13, 200),
               Material("Mineral wool between studs", 140, 0.035, 5, -3),
               Material("Plasterboard", 12.5, 0.21, 45)});
}

// Adds one for each paint event seen. Returning false passes the event on, so the watched widget
// still paints itself.
struct TPaintCounter : QObject {
  int Count = 0;
  bool eventFilter(QObject *, QEvent *e) override {
    Count += e->type() == QEvent::Paint;
    return false;
  }
};

// FHost stands in for the main window and FCard for the card on it. The graph window becomes a
// child of FHost, so destroying the host destroys the window as well.
class GraphWindow : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    FHost = std::make_unique<QWidget>();
    FCard = new QWidget(FHost.get());
    FWindows = std::make_unique<TCardResultWindows>(FCard);
  }
  void TearDown() override {
    // The result windows go before the host that owns their card. Resetting the host again is
    // harmless when a test has already done so.
    FWindows.reset();
    FHost.reset();
    DialogTest::TearDown();
  }
  TzCondensationGraphWindow &Show(TConstruction &c, bool risk = true) {
    FWindows->ShowDewPointGraph(c, risk);
    TzCondensationGraphWindow *w = FWindows->CondensationGraphWindow();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // What the "New Graph" tab shows, and what the graph drawing gives for the same box.
  static QImage Shown(TzCondensationGraphWindow &w) {
    // Every picture compared is brought to RGB32, so that a difference in pixel format or alpha is
    // not counted as a difference in drawing.
    return w.SkPaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QImage Expected(const QSize &size, const TConstruction *c, int season) {
    QImage img(size, QImage::Format_RGB32);
    // The graph is drawn over the box's background, so the reference starts from the same window
    // colour. Season 0 is winter and 1 is summer.
    img.fill(QApplication::palette().color(QPalette::Window));
    QPainter p(&img);
    TCondensationGraph().DrawGraph(p, QRectF(QPointF(0, 0), QSizeF(size)), season, id_ReturnUK, c);
    p.end();
    return img;
  }
  // Returns the number of differing pixels, or -1 when the sizes differ. The -1 fails both kinds
  // of check used here, "equal to 0" and "greater than".
  static int Differences(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
      return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  // The report's graph-only page for the window as it stands.
  static QImage OldGraph(TzCondensationGraphWindow &w, TConstruction *c, int season) {
    // Size, resolution and the risk box are read from the window at the time of the call, so a
    // resize must have been handled before this is called.
    QImage img(w.PreBits.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PrintUvaluePage(&p, -2, img.width(), img.height(), false, w.PpiX, w.PpiY, -1, 4, season, c,
                    CurrentProject, w.CondensationRiskCBChecked(), w.width(), w.height());
    p.end();
    return img;
  }
  // Opens the file anew at each call, so a test reads what has been stored by then.
  static TMemIniFile Ini() { return TMemIniFile(TQelFilenames::IniFileName()); }

  std::unique_ptr<QWidget> FHost;
  QWidget *FCard = nullptr; // child of FHost, as the card sits in the main window
  std::unique_ptr<TCardResultWindows> FWindows;
};

TEST_F(GraphWindow, DrawsTheConstructionItIsPointedAt) {
  auto cavity = CavityWall();
  auto timber = TimberFrameWall();
  TzCondensationGraphWindow &w = Show(*cavity);
  EXPECT_EQ(w.windowTitle(), "Condensation Graph");
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.parent(), FHost.get()) << "owned by the card's parent";
  EXPECT_EQ(w.RegistryPositionName(), "GraphForm");
  EXPECT_EQ(w.PageControl1->currentWidget(), w.tsNewGraph);

  const QImage first = Shown(w);
  EXPECT_EQ(Differences(first, Expected(first.size(), cavity.get(), 0)), 0);

  // Pointed at a second construction while open: the box is painted again, with it.
  QCoreApplication::processEvents();
  // Paints still pending from the first showing were delivered just before, so the counter sees
  // only those caused by the second Show().
  TPaintCounter paints;
  w.SkPaintBox1->installEventFilter(&paints);
  TzCondensationGraphWindow &again = Show(*timber);
  EXPECT_EQ(&again, &w);
  QCoreApplication::processEvents();
  EXPECT_GT(paints.Count, 0);
  // Grabbing a widget makes it paint too, so the count is taken and the filter removed before the
  // next grab.
  w.SkPaintBox1->removeEventFilter(&paints);
  const QImage second = Shown(w);
  EXPECT_EQ(Differences(second, Expected(second.size(), timber.get(), 0)), 0);
  EXPECT_GT(Differences(second, first), 1000);

  // Summer is drawn with the summer values.
  w.ResultsToShowRG->button(1)->click();
  const QImage summer = Shown(w);
  EXPECT_EQ(Differences(summer, Expected(summer.size(), timber.get(), 1)), 0);
  EXPECT_GT(Differences(summer, second), 0);

  // The construction closed on the card is let go: an empty box, not a stale or freed one.
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionClosed, nullptr));
  // The test still owns both constructions; only the window's pointer is dropped.
  EXPECT_EQ(w.Construction, nullptr);
  const QImage empty = Shown(w);
  QImage blank(empty.size(), QImage::Format_RGB32);
  // Filling with the box's own first pixel tests for one even colour without assuming which colour
  // it is.
  blank.fill(empty.pixel(0, 0));
  EXPECT_EQ(Differences(empty, blank), 0);
}

TEST_F(GraphWindow, OpensOnTheNewGraphWheneverActivated) {
  auto cavity = CavityWall();
  TzCondensationGraphWindow &w = Show(*cavity);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QWidget other;
  other.show();
  // The second round shows that the tab is reset on each activation, not just on the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    w.PageControl1->setCurrentWidget(w.tsOldGraph);
    other.activateWindow();
    // Activation is granted by the window system some time after the request, so each change has
    // to be waited for before the tab is checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsOldGraph) << "inactive: the tab stays";
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsNewGraph);
  }
}

TEST_F(GraphWindow, ClosingAndReopeningKeepsSeasonSizeAndPlace) {
  auto cavity = CavityWall();
  TzCondensationGraphWindow &w = Show(*cavity);
  EXPECT_TRUE(QelSettings().GraphVisible);
  w.ResultsToShowRG->button(1)->click();
  w.resize(720, 430);
  w.move(60, 70);
  w.CloseBT->click();
  // Close only hides the window: the same object is used below and must come back with its state.
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(QelSettings().GraphVisible);

  TzCondensationGraphWindow &again = Show(*cavity);
  EXPECT_EQ(&again, &w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(QelSettings().GraphVisible);
  EXPECT_EQ(w.Season(), 1);
  EXPECT_TRUE(w.ResultsToShowRG->button(1)->isChecked());
  EXPECT_EQ(w.size(), QSize(720, 430));
  EXPECT_EQ(w.pos(), QPoint(60, 70));
  const QImage summer = Shown(w);
  EXPECT_EQ(Differences(summer, Expected(summer.size(), cavity.get(), 1)), 0);

  // Into the next run: the window stores its place under "GraphForm" when destroyed.
  FHost.reset();
  // The host took the window with it, so w must not be used from here on. The holder reports null
  // instead of the destroyed window.
  EXPECT_EQ(FWindows->CondensationGraphWindow(), nullptr);
  EXPECT_EQ(Ini().ReadInteger("SAP_2", "GraphFormWidth", 0), 720);
  EXPECT_EQ(Ini().ReadInteger("SAP_2", "GraphFormLeft", 0), 60);
  // A separate window without a parent can only get its size and place from what was stored.
  TzCondensationGraphWindow next(nullptr);
  next.show();
  EXPECT_EQ(next.size(), QSize(720, 430));
  EXPECT_EQ(next.pos(), QPoint(60, 70));
}

TEST_F(GraphWindow, AlwaysOnTopFollowsTheSettingAndTheBox) {
  auto cavity = CavityWall();
  // Set before the window is first shown, so that both the check box and the window flag have to
  // pick it up.
  QelSettings().GraphAlwaysOnTop = true;
  TzCondensationGraphWindow &w = Show(*cavity, false);
  EXPECT_FALSE(w.CondensationRiskCBChecked());
  EXPECT_TRUE(w.AlwaysOnTopCB->isChecked());
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w.isVisible());

  const QPoint place = w.pos();
  w.AlwaysOnTopCB->click();
  EXPECT_FALSE(QelSettings().GraphAlwaysOnTop);
  // The default is the opposite of the value expected, here and in the last check, so a missing
  // entry fails the test.
  EXPECT_FALSE(Ini().ReadBool("SAP_2", "GraphAlwaysOnTop", true));
  EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  // Qt hides a window when its flags are changed, so it has to be shown again at the same place,
  // and that hiding must not be recorded as the user closing it.
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(QelSettings().GraphVisible) << "restyling is no closing";
  EXPECT_EQ(w.pos(), place);
  w.AlwaysOnTopCB->click();
  EXPECT_TRUE(QelSettings().GraphAlwaysOnTop);
  EXPECT_TRUE(Ini().ReadBool("SAP_2", "GraphAlwaysOnTop", false));
}

// The old graph's picture is the window's size at A4 resolution, drawn by the report's
// graph-only page.
TEST_F(GraphWindow, OldGraphPictureFollowsTheWindowSize) {
  auto cavity = CavityWall();
  TzCondensationGraphWindow &w = Show(*cavity);
  // An A4 page is 8.2677 by 11.6929 inches. At 827 by 1169 both resolutions round to 100; at 611
  // by 300 they are 74 and 26, so the two directions scale separately.
  struct Case {
    int Width, Height;
  } cases[] = {{611, 300}, {827, 1169}, {1000, 420}};
  for (const Case &k : cases) {
    w.resize(k.Width, k.Height);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.PreBits.size(), w.size());
    EXPECT_EQ(w.PpiX, Round(w.width() / 8.2677));
    EXPECT_EQ(w.PpiY, Round(w.height() / 11.6929));
    EXPECT_EQ(
        Differences(w.PreBits.convertToFormat(QImage::Format_RGB32), OldGraph(w, cavity.get(), 0)),
        0);
  }
}

// The "Old Graph" tab shows the report's graph page, redrawn on a season click and on a resize
// only: pointed at another construction it keeps its picture until then.
TEST_F(GraphWindow, OldGraphIsTheReportGraphPage) {
  auto cavity = CavityWall();
  auto timber = TimberFrameWall();
  TzCondensationGraphWindow &w = Show(*cavity);
  QCoreApplication::processEvents();
  const QImage winter = w.PreBits.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(Differences(winter, OldGraph(w, cavity.get(), 0)), 0);
  // Two blank pages would also match each other, so the picture is checked against plain white as
  // well.
  QImage white(winter.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_GT(Differences(winter, white), 1000) << "the graph is drawn";
  int red = 0;
  for (int y = 0; y < winter.height(); ++y)
    for (int x = 0; x < winter.width(); ++x) {
      const QColor c = winter.pixelColor(x, y);
      // Counts a pixel as red when red is above 200 and both green and blue are below 80.
      red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(red, 20) << "the interface-temperature line";

  // The tab shows the picture stretched into its box, 10 pixels in from the sides.
  w.PageControl1->setCurrentWidget(w.tsOldGraph);
  QCoreApplication::processEvents();
  const QImage tab = w.imgOldGraph->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage expectedTab(tab.size(), QImage::Format_RGB32);
  expectedTab.fill(QApplication::palette().color(QPalette::Window));
  {
    // The block ends the painter before the image is compared. A QRect made from two corners
    // includes both, so in a tab 600 wide the picture covers x = 10 to 590, which is 581 pixels.
    QPainter p(&expectedTab);
    p.drawImage(QRect(QPoint(10, 0), QPoint(tab.width() - 10, tab.height() - 10)), w.PreBits);
  }
  EXPECT_EQ(Differences(tab, expectedTab), 0);

  w.ResultsToShowRG->button(1)->click();
  // Read without processing events first: the click itself must have redrawn the picture.
  const QImage summer = w.PreBits.convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Differences(summer, OldGraph(w, cavity.get(), 1)), 0);
  EXPECT_GT(Differences(summer, winter), 0);

  Show(*timber);
  QCoreApplication::processEvents();
  EXPECT_EQ(Differences(w.PreBits.convertToFormat(QImage::Format_RGB32), summer), 0)
      << "kept until the window is resized or the season clicked";
  // A wider window forces the redraw. It now shows the timber wall, still with the summer values
  // chosen earlier.
  w.resize(w.width() + 40, w.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(
      Differences(w.PreBits.convertToFormat(QImage::Format_RGB32), OldGraph(w, timber.get(), 1)),
      0);
}

TEST_F(GraphWindow, Screenshot) {
  auto cavity = CavityWall();
  TzCondensationGraphWindow &w = Show(*cavity);
  QCoreApplication::processEvents();
  // Only the saving is checked. Events are processed before each grab so that the new size or tab
  // has taken effect.
  EXPECT_TRUE(w.grab().save(QDir(vuvtest::ScreenshotDir()).filePath("condensation-graph.png")));
  w.resize(900, 560);
  QCoreApplication::processEvents();
  EXPECT_TRUE(
      w.grab().save(QDir(vuvtest::ScreenshotDir()).filePath("condensation-graph-large.png")));
  w.PageControl1->setCurrentWidget(w.tsOldGraph);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QDir(vuvtest::ScreenshotDir()).filePath("condensation-graph-old.png")));
}

} // namespace

/*
 * Shows one construction's graph for the chosen season on two tabs that are fed in different ways.
 * The new graph is drawn straight onto its box at paint time, while RedrawOldGraph lets
 * PrintUvaluePage render the old one into PreBits, which painting merely stretches. A resize has
 * to come first, since it creates PreBits and works out its resolution. PreBits keeps what it last
 * held until RedrawOldGraph runs again. Showing and hiding the window also keep the GraphVisible
 * setting up to date.
 */
#include "uzCondensationGraphWindow.h"

#include "UvalueObjects.h"
#include "commonGui.h"
#include "uCondensationGraph.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

constexpr int kWinter = 0; // id_Winter of Seasons
constexpr int kSummer = 1; // id_Summer
static_assert(kWinter == 0 && kSummer == 1, "the ids of the season row's buttons");
constexpr double kA4WidthInches = 8.2677, kA4HeightInches = 11.6929;

// A plain surface whose painting is the window's business.
class TPaintBox : public QWidget {
public:
  // The callback runs inside paintEvent with a painter already open on this widget, so it must
  // draw with that one and not keep the reference.
  TPaintBox(std::function<void(QPainter &)> Paint, QWidget *parent)
      : QWidget(parent), FPaint(std::move(Paint)) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    FPaint(p);
  }

private:
  std::function<void(QPainter &)> FPaint;
};

} // namespace

TzCondensationGraphWindow::TzCondensationGraphWindow(QWidget *AOwner,
                                                     const QString &aRegistryPositionName)
    : TfrmQelsaveposition(AOwner, aRegistryPositionName.isEmpty() ? QStringLiteral("GraphForm")
                                                                  : aRegistryPositionName),
      FCondensationGraph(std::make_unique<TCondensationGraph>()) {
  setObjectName(QStringLiteral("zCondensationGraphWindow"));
  setWindowTitle(QStringLiteral("Condensation Graph"));
  setModal(false);
  setSizeGripEnabled(true);
  auto *main = new QVBoxLayout(this);

  main->addLayout(NewSeasonResultsRow(*this, QStringLiteral(" Results to show "),
                                      Qt::AlignTop | Qt::AlignRight, ResultsToShowGB,
                                      ResultsToShowRG, AlwaysOnTopCB, CloseBT));

  PageControl1 = new QTabWidget(this);
  tsNewGraph = new QWidget;
  auto *newLay = new QVBoxLayout(tsNewGraph);
  newLay->setContentsMargins(0, 0, 0, 0);
  SkPaintBox1 = new TPaintBox([this](QPainter &p) { PaintNewGraph(p); }, tsNewGraph);
  SkPaintBox1->setObjectName(QStringLiteral("SkPaintBox1"));
  newLay->addWidget(SkPaintBox1);
  PageControl1->addTab(tsNewGraph, QStringLiteral("New Graph"));
  tsOldGraph = new QWidget;
  auto *oldLay = new QVBoxLayout(tsOldGraph);
  oldLay->setContentsMargins(0, 0, 0, 0);
  imgOldGraph = new TPaintBox([this](QPainter &p) { PaintOldGraph(p); }, tsOldGraph);
  imgOldGraph->setObjectName(QStringLiteral("imgOldGraph"));
  oldLay->addWidget(imgOldGraph);
  PageControl1->addTab(tsOldGraph, QStringLiteral("Old Graph"));
  main->addWidget(PageControl1, 1);

  // The old graph is cached in PreBits and needs an explicit redraw for the new season; the new
  // graph reads Season() at its next paint.
  ConnectContained(ResultsToShowRG, &QButtonGroup::idClicked, this, [this] {
    RedrawOldGraph();
    SkPaintBox1->update();
    update();
  });
  ConnectContained(AlwaysOnTopCB, &QCheckBox::clicked, this, [this] { AlwaysOnTopCBClick(); });
  ConnectContained(CloseBT, &QPushButton::clicked, this, [this] { close(); });

  FSubscription =
      TMessageManager::DefaultManager().SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
          [this](const TUpdateUvalueReportFormsMessage &m) {
            // Any construction being closed clears the pointer, whichever one it was;
            // PaintNewGraph then draws nothing.
            if (m.MessageType() != uurfmConstructionClosed || !Construction)
              return;
            Construction = nullptr;
            SkPaintBox1->update();
          });

  // Taller than the 300 the graph was once given: its fixed margins take 230 pixels of the
  // paint box's height before any of the plot shows.
  resize(611, 520);
}

TzCondensationGraphWindow::~TzCondensationGraphWindow() {
  // The handler captures this window, so it has to be removed before the window goes.
  TMessageManager::DefaultManager().Unsubscribe<TUpdateUvalueReportFormsMessage>(FSubscription);
}

int TzCondensationGraphWindow::Season() const {
  // checkedId is -1 while no button is on, which counts as winter here.
  return ResultsToShowRG->checkedId() == kSummer ? kSummer : kWinter;
}

void TzCondensationGraphWindow::RedrawOldGraph() {
  // PreBits is null until the first resize event has created it.
  if (PreBits.isNull())
    return;
  // The older graph is the report page routine's graph-only page (-2, report kind 4), the
  // window's size being the page's.
  PreBits.fill(Qt::white);
  {
    // The inner block ends the painter on PreBits before the box is asked to repaint from it.
    QPainter painter(&PreBits);
    PrintUvaluePage(&painter, -2, PreBits.width(), PreBits.height(), false, PpiX, PpiY, -1, 4,
                    Season(), Construction, CurrentProject, FCondensationRiskCBChecked, width(),
                    height());
  }
  imgOldGraph->update();
}

void TzCondensationGraphWindow::AlwaysOnTopCBClick() {
  const bool on = AlwaysOnTopCB->isChecked();
  // The ini file is written only when the setting really changes.
  if (QelSettings().GraphAlwaysOnTop != on) {
    QelSettings().GraphAlwaysOnTop = on;
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteBool(QStringLiteral("SAP_2"), QStringLiteral("GraphAlwaysOnTop"), on);
    ini.UpdateFile();
  }
  // While this is set, showEvent and hideEvent leave GraphVisible alone, so switching the window
  // style is not taken for the user opening or closing the graph.
  FApplyingStyle = true;
  SetWindowStaysOnTop(*this, on);
  FApplyingStyle = false;
}

void TzCondensationGraphWindow::PaintNewGraph(QPainter &Painter) {
  if (!Construction)
    return;
  FCondensationGraph->DrawGraph(Painter, QRectF(SkPaintBox1->rect()),
                                Season() == kWinter ? kWinter : kSummer, id_ReturnUK, Construction);
}

void TzCondensationGraphWindow::PaintOldGraph(QPainter &Painter) {
  if (PreBits.isNull())
    return;
  // A QRect built from two points includes both corners. A box of 500 by 400 gives x 10 to 490 and
  // y 0 to 390, so 481 by 391 pixels; a box narrower than 20 gives an invalid rectangle and
  // nothing is drawn.
  const QRect target(QPoint(10, 0), QPoint(imgOldGraph->width() - 10, imgOldGraph->height() - 10));
  if (target.isValid())
    Painter.drawImage(target, PreBits);
}

bool TzCondensationGraphWindow::event(QEvent *e) {
  // Each activation brings the New Graph tab back to the front, even if the old one was being
  // viewed.
  if (e->type() == QEvent::WindowActivate)
    PageControl1->setCurrentIndex(0);
  return TfrmQelsaveposition::event(e);
}

void TzCondensationGraphWindow::showEvent(QShowEvent *e) {
  TfrmQelsaveposition::showEvent(e);
  // Spontaneous show events come from the window system, such as restoring a minimised window, and
  // do not count as opening the graph.
  if (e->spontaneous() || FApplyingStyle)
    return;
  QelSettings().GraphVisible = true;
  SkPaintBox1->update();
  update();
}

void TzCondensationGraphWindow::hideEvent(QHideEvent *e) {
  TfrmQelsaveposition::hideEvent(e);
  if (e->spontaneous() || FApplyingStyle)
    return;
  QelSettings().GraphVisible = false;
}

void TzCondensationGraphWindow::resizeEvent(QResizeEvent *e) {
  TfrmQelsaveposition::resizeEvent(e);
  // The picture takes the whole window's size, not the paint box's, and at least one pixel each
  // way. The resolution is the one that makes it an A4 page: at 611 by 520, 611 / 8.2677 rounds to
  // 74 and 520 / 11.6929 to 44. All three must be set before RedrawOldGraph uses them.
  PreBits = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
  PpiX = int(Round(PreBits.width() / kA4WidthInches));
  PpiY = int(Round(PreBits.height() / kA4HeightInches));
  RedrawOldGraph();
  update();
}

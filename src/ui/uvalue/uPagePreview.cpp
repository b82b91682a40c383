/*
 * Shows a report page by page on screen and supplies the progress windows for long work. The
 * preview has PrintReport paint one A4 page into a bitmap, and paintEvent scales that bitmap to
 * the window and shifts it by the scroll bar, so scrolling never runs the report again. The page
 * total is shared through PrintState(), where a negative PageCount means the pages still have to
 * be counted before one is drawn. The progress windows turn Cancel into a flag instead of closing,
 * so the work itself decides when to stop.
 */
#include "uPagePreview.h"

#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uUvalueAndSAPProject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr double kA4WidthInches = 8.2677;
constexpr double kA4HeightInches = 11.6929;
} // namespace

// Shared by the whole program: TPrintAbort sets it on Cancel and clears it each time the program
// shows the window.
bool PrintAbortRequested = false;

TzPreviewForm::TzPreviewForm(QWidget *AOwner, const QString &aRegistryPositionName,
                             bool aCondensationRisk, TConstruction *aConstruction,
                             int aProductToDraw, TSAPPrintContext *aSAPContext)
    : TfrmQelsaveposition(AOwner, aRegistryPositionName.isEmpty() ? QStringLiteral("PreviewForm")
                                                                  : aRegistryPositionName),
      FCondensationRisk(aCondensationRisk), FConstruction(aConstruction),
      FProductToDraw(aProductToDraw), FSAPContext(aSAPContext) {
  setObjectName(QStringLiteral("zPreviewForm"));
  setWindowTitle(QStringLiteral("Preview"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);

  ToolBar = new QWidget(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  // The page is painted on the dialog itself and slides up under the bar when scrolled; without a
  // filled background it would show through between the buttons.
  ToolBar->setAutoFillBackground(true);
  auto *bar = new QHBoxLayout(ToolBar);
  bar->setContentsMargins(4, 4, 4, 4);
  // Each call also appends its button to the bar, so the order of the calls is the order on
  // screen.
  auto button = [&](const char *Name, const QString &Hint, QStyle::StandardPixmap Icon) {
    auto *b = new QToolButton(ToolBar);
    b->setObjectName(QLatin1String(Name));
    b->setToolTip(Hint);
    b->setIcon(style()->standardIcon(Icon));
    bar->addWidget(b);
    return b;
  };
  LeftPageSB = button("LeftPageSB", QStringLiteral("Previous page"), QStyle::SP_ArrowLeft);
  RightPageSB = button("RightPageSB", QStringLiteral("Next page"), QStyle::SP_ArrowRight);
  PageDisplayST = new QLabel(QStringLiteral("Page # of #"), ToolBar);
  PageDisplayST->setObjectName(QStringLiteral("PageDisplayST"));
  bar->addWidget(PageDisplayST);
  bar->addStretch(1);
  PrintBT = new QPushButton(QStringLiteral("Print"), ToolBar);
  PrintBT->setObjectName(QStringLiteral("PrintBT"));
  PrintBT->setToolTip(QStringLiteral("Print"));
  PrintBT->setDefault(true);
  bar->addWidget(PrintBT);
  CloseSB = button("CloseSB", QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);

  ScrollBar1 = new QScrollBar(Qt::Vertical, this);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  // The scroll value is used by paintEvent as a pixel offset, so the page can move up by at most
  // 1000 pixels, 200 for a page step.
  ScrollBar1->setRange(0, 1000);
  ScrollBar1->setPageStep(200);
  ScrollBar1->setSingleStep(5);
  ScrollBar1->setValue(0);
  ScrollBar1->setFocus();

  ConnectContained(LeftPageSB, &QToolButton::clicked, this, [this] { LeftPageSBClick(); });
  ConnectContained(RightPageSB, &QToolButton::clicked, this, [this] { RightPageSBClick(); });
  ConnectContained(CloseSB, &QToolButton::clicked, this, [this] { reject(); });
  // Print does no printing here; it closes the dialog with Accepted as its result.
  ConnectContained(PrintBT, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(ScrollBar1, &QScrollBar::valueChanged, this, [this] { update(); });

  resize(640, 800);
  // Cleared last, because resizeEvent must not draw while the form is still being built.
  FCreating = false;
}

TzPreviewForm::~TzPreviewForm() = default;

QString TzPreviewForm::PageDisplayText() const {
  return QStringLiteral("Page %1 of %2").arg(FPage).arg(PrintState().PageCount);
}

// Makes a fresh A4 bitmap from the screen's resolution, not from the window size. At 96 dpi the
// width is 793 (793.7 cut off), the height 1122, and both resolutions come back as 96. The new
// image has undefined content, so a DrawPage with a positive page must follow before it is shown.
void TzPreviewForm::SizeBitmap() {
  const int width = int(Trunc(logicalDpiX() * kA4WidthInches));
  const int height = int(Round(width * kA4HeightInches / kA4WidthInches));
  FPpiX = int(Round(width / kA4WidthInches));
  FPpiY = int(Round(height / kA4HeightInches));
  FPreBits = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
}

// A positive page is drawn on a white ground and becomes the current page. With -1 the report runs
// only for its count: the bitmap is not cleared and FPage stays as it was.
void TzPreviewForm::DrawPage(int aPage) {
  if (FPreBits.isNull())
    return;
  if (aPage > 0)
    FPreBits.fill(Qt::white);
  QPainter painter(&FPreBits);
  PrintReport(&painter, aPage, FPreBits.width(), FPreBits.height(), true, FPpiX, FPpiY, -1,
              FProductToDraw, 2, false, FConstruction, CurrentProject, FCondensationRisk, false,
              FSAPContext);
  if (aPage > 0)
    FPage = aPage;
}

// The order matters: the bitmap must exist before any report run, and the count must be known
// before the paging buttons are set. With a single page both arrows are disabled.
void TzPreviewForm::FormActivate() {
  SizeBitmap();
  // A SAP print is counted afresh by every preview of it.
  if (FSAPContext || PrintState().PageCount < 0)
    DrawPage(-1);
  FPage = 1;
  DrawPage(1);
  const bool paging = PrintState().PageCount > 1;
  LeftPageSB->setEnabled(paging);
  RightPageSB->setEnabled(paging);
  PrintBT->setEnabled(true);
  FActivated = true;
  update();
}

// On page 1 nothing is redrawn; DrawPage itself moves FPage, so the label follows at the next
// paint.
void TzPreviewForm::LeftPageSBClick() {
  if (FPage >= 2)
    DrawPage(FPage - 1);
  update();
}

void TzPreviewForm::RightPageSBClick() {
  if (FPage < PrintState().PageCount)
    DrawPage(FPage + 1);
  update();
}

// The bar and scroll bar are in no layout and are placed by hand. The tool bar goes first because
// its height sets the top of the scroll bar: with a 40 pixel bar in an 800 pixel window, 760
// remain. A window lower than the bar gives 0, not a negative height.
void TzPreviewForm::PlaceScrollBar() {
  ToolBar->setGeometry(0, 0, width(), ToolBar->sizeHint().height());
  const int top = ToolBar->height();
  const int w = ScrollBar1->sizeHint().width();
  ScrollBar1->setGeometry(width() - w, top, w, std::max(0, height() - top));
}

void TzPreviewForm::showEvent(QShowEvent *event) {
  TfrmQelsaveposition::showEvent(event);
  Contain(QStringLiteral("FormShow"), [&] {
    PlaceScrollBar();
    // The first showing is the form's activation: the pages are counted and drawn then.
    if (!event->spontaneous() && !FActivated)
      FormActivate();
    update();
  });
}

void TzPreviewForm::resizeEvent(QResizeEvent *event) {
  TfrmQelsaveposition::resizeEvent(event);
  Contain(QStringLiteral("FormResize"), [&] {
    PlaceScrollBar();
    // Before the first activation there is no bitmap, so a resize then only places the controls.
    // The return leaves the lambda, not the event handler.
    if (FCreating || FPreBits.isNull())
      return;
    // This replaces the bitmap, so the current page has to be drawn again below.
    SizeBitmap();
    if (PrintState().PageCount < 0)
      DrawPage(-1);
    if (FPage < 1)
      FPage = 1;
    ScrollBar1->setValue(0);
    DrawPage(FPage);
    update();
  });
}

void TzPreviewForm::paintEvent(QPaintEvent *event) {
  TfrmQelsaveposition::paintEvent(event);
  Contain(QStringLiteral("FormPaint"), [&] {
    PageDisplayST->setText(PageDisplayText());
    if (FPreBits.isNull())
      return;
    // Leaves 10 pixels on either side of the page. A 640 pixel window with a 16 pixel scroll bar
    // gives a width of 604 and, in A4 proportion, a height of 854. The page always fits the width;
    // only its height needs scrolling.
    const int w = width() - ScrollBar1->width() - 20;
    if (w <= 0)
      return;
    const int h = int(Round(w * kA4HeightInches / kA4WidthInches));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(10, ToolBar->height() + 10 - ScrollBar1->value(), w, h), FPreBits);
  });
}

void TzPreviewForm::done(int r) {
  // Print, Cancel and the close box all end here.
  Contain(QStringLiteral("FormCloseQuery"), [&] { SavePosition(); });
  TfrmQelsaveposition::done(r);
}

// ---- print progress ----

TPrintAbort::TPrintAbort(QWidget *AOwner) : QDialog(AOwner) {
  setObjectName(QStringLiteral("PrintAbort"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
  auto *lay = new QVBoxLayout(this);
  auto label = [&](const QString &Text, const char *Name) {
    auto *l = new QLabel(Text, this);
    l->setObjectName(QLatin1String(Name));
    l->setAlignment(Qt::AlignCenter);
    lay->addWidget(l);
    return l;
  };
  label(QStringLiteral("Printing..."), "Label1");
  PageNumberLB = label(QStringLiteral("Page Number"), "PageNumberLB");
  label(QStringLiteral("Press Cancel or Esc to stop."), "Label2");
  FileNameLB = label(QStringLiteral("File Name"), "FileNameLB");
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  lay->addWidget(CancelBtn, 0, Qt::AlignCenter);
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  setMinimumWidth(300);
}

void TPrintAbort::CancelBtnClick() {
  PrintAbortRequested = true;
}

// Esc and the close box arrive here too. The base reject is not called, so the window stays up
// after a cancel until other code closes it.
void TPrintAbort::reject() {
  CancelBtnClick();
}

void TPrintAbort::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window, and must
  // not wipe out a cancel already requested.
  if (!event->spontaneous())
    PrintAbortRequested = false;
}

// ---- general progress ----

TProgressBarForm::TProgressBarForm(QWidget *AOwner) : QDialog(AOwner) {
  setObjectName(QStringLiteral("ProgressBarForm"));
  setWindowTitle(QStringLiteral("Progress"));
  auto *lay = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Working, please wait."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  lay->addWidget(Label1);
  ProgressMessageST = new QLabel(QStringLiteral("..."), this);
  ProgressMessageST->setObjectName(QStringLiteral("ProgressMessageST"));
  ProgressMessageST->setAlignment(Qt::AlignCenter);
  lay->addWidget(ProgressMessageST);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  lay->addWidget(ProgressBar1);
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
  lay->addWidget(ProgressBar2);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  CancelBtn->hide();
  lay->addWidget(CancelBtn, 0, Qt::AlignRight);
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  setMinimumWidth(360);
}

// Also resets an earlier request and enables the button again, so a window can be used for another
// run.
void TProgressBarForm::SetCancelOffered(bool Offered) {
  FCancelOffered = Offered;
  FCancelRequested = false;
  CancelBtn->setEnabled(true);
  CancelBtn->setVisible(Offered);
}

// Without an offered Cancel, Esc closes the window as in any dialog. With one, the request is only
// recorded and the button disabled, so the window remains visible while the work winds down.
void TProgressBarForm::reject() {
  if (!FCancelOffered) {
    QDialog::reject();
    return;
  }
  // The caller stops after the step in hand and frees the window itself.
  FCancelRequested = true;
  CancelBtn->setEnabled(false);
}

// Creates the window on first use and reuses it afterwards. If an owner was given but is now null,
// nothing is shown; the other methods test FForm, so they can be called even when no window was
// made.
void TProgressBarFormProgress::Start(int Maximum) {
  if (FHadOwner && !FOwner)
    return;
  if (!FForm)
    FForm = new TProgressBarForm(FOwner);
  FForm->ProgressBar1->setRange(0, Maximum);
  // A reused bar still holds its last value, and a new one starts below its minimum; both must
  // begin at 0 for Step to count correctly.
  FForm->ProgressBar1->setValue(0);
  FForm->show();
  // Paints at once, since the work that follows may not return to the event loop.
  FForm->repaint();
}

void TProgressBarFormProgress::Caption(const QString &Text) {
  if (FForm)
    FForm->ProgressMessageST->setText(Text);
}

void TProgressBarFormProgress::Step() {
  if (!FForm)
    return;
  QProgressBar *bar = FForm->ProgressBar1;
  // Extra steps stay at the end: with a maximum of 3, a fourth step gives min(4, 3) = 3.
  bar->setValue(std::min(bar->value() + 1, bar->maximum()));
  FForm->repaint();
}

// Hides the window without deleting it, so a later Start can show it again.
void TProgressBarFormProgress::Finish() {
  if (FForm)
    FForm->hide();
}

/*
 * Renders PDF pages to images for two outputs: paper, through PrintPdfDocument, and a scrolling
 * column of labels, through TPdfPagesView. Both go through PageOnPaper, so a page has the same
 * white background on paper and on screen. The view borrows the document and keeps finished
 * pixmaps, so Refresh must run again whenever the document's content changes. FRenderedWidth links
 * Refresh to resizeEvent, which compares the new width with the one last rendered.
 */
#include "uPdfPagesView.h"

#include "uContainment.h"

#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPixmap>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A page as a picture on white paper (the rendering is transparent where nothing is printed).
QImage PageOnPaper(QPdfDocument &Document, int Page, const QSize &Size) {
  QImage paper(Size, QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter p(&paper);
  p.drawImage(0, 0, Document.render(Page, Size));
  return paper;
}

} // namespace

int PrintPdfDocument(QPdfDocument &Document, QPrinter &Printer) {
  const int count = Document.pageCount();
  // A bound of 0 means no range is set. With 5 pages, a range of 4 to 9 prints 4 and 5, while 7 to
  // 9 gives first 7 and last 5 and returns before a print job is begun.
  const int first = Printer.fromPage() > 0 ? std::max(1, Printer.fromPage()) : 1;
  const int last = Printer.toPage() > 0 ? std::min(count, Printer.toPage()) : count;
  if (first > last)
    return 0;
  QPainter painter;
  if (!painter.begin(&Printer))
    return 0;
  // Pages are rasterised; 300 px/in is plenty for a report and keeps the job small.
  const int dpi = std::min(Printer.resolution(), 300);
  int sent = 0;
  for (int page = first; page <= last; ++page) {
    // begin() has already opened the first sheet, so newPage() comes only between pages; calling
    // it earlier would put out a blank one.
    if (sent > 0 && !Printer.newPage())
      break;
    // Points are 1/72 inch: an A4 page of 595 x 842 at 300 dpi becomes 2479 x 3508 pixels. The
    // minimum of 1 keeps the image from being empty.
    const QSizeF points = Document.pagePointSize(page - 1);
    const QSize pixels(std::max(1, int(points.width() / 72.0 * dpi)),
                       std::max(1, int(points.height() / 72.0 * dpi)));
    const QRect target = painter.viewport();
    const QSize fitted = pixels.scaled(target.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(target.topLeft(), fitted), PageOnPaper(Document, page - 1, pixels));
    ++sent;
  }
  painter.end();
  return sent;
}

TPdfPagesView::TPdfPagesView(QWidget *Parent) : QScrollArea(Parent) {
  setWidgetResizable(true);
  setBackgroundRole(QPalette::Dark);
  FPages = new QWidget;
  FLayout = new QVBoxLayout(FPages);
  FLayout->setContentsMargins(10, 10, 10, 10);
  FLayout->setSpacing(10);
  FLayout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The scroll area takes ownership of FPages here, and with it the layout and every page label.
  setWidget(FPages);
}

void TPdfPagesView::SetDocument(QPdfDocument *Document) {
  FDocument = Document;
  Refresh();
}

int TPdfPagesView::ShownPages() const {
  return FLayout->count();
}

void TPdfPagesView::Refresh() {
  // takeAt hands over the layout item but not its widget, so both are deleted, the label first
  // because it is reached through the item.
  while (QLayoutItem *item = FLayout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  FRenderedWidth = viewport()->width();
  if (!FDocument || FDocument->status() != QPdfDocument::Status::Ready)
    return;
  // The margins and the scroll bar's width are always taken off, so the bar appearing does not
  // change the fit. A viewport of 640 with a bar of 16 gives pages 604 wide.
  const int width =
      std::max(100, FRenderedWidth - 2 * 10 - verticalScrollBar()->sizeHint().width());
  for (int i = 0; i < FDocument->pageCount(); ++i) {
    const QSizeF points = FDocument->pagePointSize(i);
    // Guards the division below; a page skipped here is not counted by ShownPages.
    if (points.width() <= 0)
      continue;
    const QSize size(width, int(width * points.height() / points.width()));
    auto *page = new QLabel(FPages);
    page->setPixmap(QPixmap::fromImage(PageOnPaper(*FDocument, i, size)));
    page->setFixedSize(size);
    FLayout->addWidget(page);
  }
}

void TPdfPagesView::resizeEvent(QResizeEvent *event) {
  QScrollArea::resizeEvent(event);
  Contain(QStringLiteral("TPdfPagesView.resize"), [this] {
    // Re-rendering on every pixel would make dragging the frame slow.
    if (std::abs(viewport()->width() - FRenderedWidth) > 24)
      Refresh();
  });
}

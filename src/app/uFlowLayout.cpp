/*
 * Places items in rows with a single pass, Arrange, that serves both for measuring a height and
 * for setting the geometry, so the two cannot disagree.
 */
#include "uFlowLayout.h"

#include <QWidget>
#include <algorithm>

TFlowLayout::TFlowLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent), FHSpacing(hSpacing), FVSpacing(vSpacing) {}

TFlowLayout::~TFlowLayout() {
  // takeAt removes the item from the list and returns null once it is empty, which ends the loop.
  while (QLayoutItem *item = takeAt(0))
    delete item;
}

void TFlowLayout::addItem(QLayoutItem *item) {
  FItems.append(item);
}

QLayoutItem *TFlowLayout::itemAt(int index) const {
  return index >= 0 && index < FItems.size() ? FItems.at(index) : nullptr;
}

QLayoutItem *TFlowLayout::takeAt(int index) {
  return index >= 0 && index < FItems.size() ? FItems.takeAt(index) : nullptr;
}

QSize TFlowLayout::minimumSize() const {
  // As narrow as the widest item: everything else wraps.
  QSize size;
  for (const QLayoutItem *item : FItems)
    size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int TFlowLayout::Arrange(const QRect &rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem *item : FItems) {
    // Items that report themselves empty, such as hidden widgets, take neither room nor spacing.
    if (item->isEmpty())
      continue;
    const QSize hint = item->sizeHint();
    // QRect::right is x + width - 1, hence the + 1: in a width of 100, two items of 48 with a gap
    // of 4 end at exactly 100 and share a row. The first test stops an over-wide item from leaving
    // an empty row before it.
    if (x > area.x() && x + hint.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + FVSpacing;
      rowHeight = 0;
    }
    if (apply)
      item->setGeometry(QRect(QPoint(x, y), hint));
    x += hint.width() + FHSpacing;
    rowHeight = std::max(rowHeight, hint.height());
  }
  return y + rowHeight - rect.y() + m.bottom();
}

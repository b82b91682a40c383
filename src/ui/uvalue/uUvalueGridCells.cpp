/*
 * Supplies the texts, cell painting and sizing for the U-value tables. The delegate takes a cell's
 * text from the model, converts it through DisplayText and draws background and text itself,
 * without the base class painting. The height fit and the headings wrap at the column width less
 * 4, which matches the 2-pixel margins left on both sides when drawing. The delegate reads its
 * wrap flag through a pointer while painting, but the height fit gets it as an argument, so a
 * caller that changes the flag has to run the fit again.
 */
#include "uUvalueGridCells.h"

#include "common.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uResistances.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

QString GetLayerResistanceStr(const TConstruction *Construction, const TLayer *Layer) {
  // A row without a layer gets an empty text.
  if (!Layer)
    return QString();
  if (LayerHasDirectionalResistance(Construction, Layer))
    return Layer->GetResistanceStr(id_Outwardz) + QStringLiteral("/") +
           Layer->GetResistanceStr(id_Inwardz);
  return Layer->GetResistanceStr(id_ReturnUK);
}

// WrapText may be null, which means no wrapping; otherwise the flag must outlive the delegate,
// since each paint reads it again.
TUvalueGridDelegate::TUvalueGridDelegate(QObject *parent, int LinkColumn, const bool *WrapText)
    : QStyledItemDelegate(parent), FLinkColumn(LinkColumn), FWrapText(WrapText) {}

QString TUvalueGridDelegate::DisplayText(int column, const QString &text) {
  if (column != 0)
    return text;
  // A stored "0" shows as 1 and "4" as 5; text that is not a whole number leaves the cell blank.
  bool ok = false;
  const int i = text.trimmed().toInt(&ok);
  return ok ? QString::number(i + 1) : QString();
}

void TUvalueGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
  const int column = index.column();
  const QString text = index.data(Qt::DisplayRole).toString();
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette &pal = option.palette;
  // Rows counted from 1 as on the heading-row grid: odd rows plain, even rows money green.
  const int row = index.row() + 1;
  QColor back = (row % 2 == 1) ? pal.color(QPalette::Base) : QColor(0xC0, 0xDC, 0xC0);
  QColor fore = pal.color(QPalette::Text);
  // Tested before the selection, so a "-1" stays red and other link cells stay plain even in a
  // selected or green row.
  if (column == FLinkColumn) {
    back = text == QStringLiteral("-1") ? QColor(Qt::red) : pal.color(QPalette::Base);
  } else if (selected) {
    back = pal.color(QPalette::Highlight);
    fore = pal.color(QPalette::HighlightedText);
  }
  painter->save();
  painter->fillRect(option.rect, back);
  if (column != FLinkColumn) {
    int align = Qt::AlignLeft;
    if (column >= 2 && column <= 6)
      align = Qt::AlignRight;
    const bool wrap = FWrapText && *FWrapText;
    painter->setPen(fore);
    painter->setFont(option.font);
    const QRect r = option.rect.adjusted(2, 2, -2, -2);
    painter->drawText(r, align | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0),
                      DisplayText(column, text));
  }
  painter->restore();
}

void FitGridRowHeights(QTableWidget *Grid, int Column, int PreferredHeight, bool Wrap) {
  if (!Grid || Column < 0 || Column >= Grid->columnCount())
    return;
  const QFontMetrics fm(Grid->font());
  const int width = std::max(Grid->columnWidth(Column) - 4, 1);
  for (int row = 0; row < Grid->rowCount(); ++row) {
    if (!Wrap) {
      Grid->setRowHeight(row, 18);
      continue;
    }
    const QTableWidgetItem *item = Grid->item(row, Column);
    const QString text = item ? item->text() : QString();
    // A missing or empty cell counts as one line of text, so its row keeps a readable height.
    const int textHeight =
        text.isEmpty()
            ? fm.height()
            : fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    // With text 32 high, a row of 38 grows to 40. With text 20 high and PreferredHeight 50, a row
    // of 60 is set to 50.
    if (Grid->rowHeight(row) < textHeight + 8)
      Grid->setRowHeight(row, textHeight + 8);
    else if (PreferredHeight > 0 && textHeight + 8 < PreferredHeight)
      Grid->setRowHeight(row, PreferredHeight);
  }
}

TUvalueGridHeader::TUvalueGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(false);
}

namespace {
// The headings keep their "\n\r" breaks; the carriage return is not drawn.
QString HeadingText(const QHeaderView *h, int logicalIndex) {
  return h->model() ? h->model()
                          ->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole)
                          .toString()
                          .remove(QLatin1Char('\r'))
                    : QString();
}
} // namespace

void TUvalueGridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
  painter->save();
  painter->fillRect(rect, palette().color(QPalette::Button));
  painter->setPen(palette().color(QPalette::Mid));
  // drawRect with a thin pen reaches one pixel past the rectangle's width and height, hence the -1
  // to keep the frame inside the section.
  painter->drawRect(rect.adjusted(0, 0, -1, -1));
  painter->setPen(palette().color(QPalette::ButtonText));
  painter->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    HeadingText(this, logicalIndex));
  painter->restore();
}

QSize TUvalueGridHeader::sectionSizeFromContents(int logicalIndex) const {
  const int width = std::max(sectionSize(logicalIndex) - 4, 8);
  const QRect r = fontMetrics().boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap,
                                             HeadingText(this, logicalIndex));
  // The width is handed back unchanged, so only the height follows the wrapped heading: the
  // 2-pixel margins above and below plus 2 spare.
  return QSize(sectionSize(logicalIndex), r.height() + 6);
}

#pragma once
// Cell texts and painting shared by the U-value grids: the resistance text of a layer row,
// the cell painter (alternate row colours, alignment, the link column) and the row-height fit.

#include <QHeaderView>
#include <QString>
#include <QStyledItemDelegate>

class QTableWidget;
class TConstruction;
class TLayer;

// The thermal resistance text of a layer row: "out/in" for directional layers in the regions
// that calculate both heat-flow directions, else the single value.
QString GetLayerResistanceStr(const TConstruction *Construction, const TLayer *Layer);

// Paints the cells of the U-value grids. Grid rows are numbered as the layers they show
// (the heading row is the header), so row r here is row r + 1 of the heading-row numbering.
class TUvalueGridDelegate : public QStyledItemDelegate {
public:
  // LinkColumn: the column painted red for "-1" and showing no text (-1 for none).
  TUvalueGridDelegate(QObject *parent, int LinkColumn, const bool *WrapText);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;

  // The text a cell shows: column 0 holds the layer index and shows it plus 1.
  static QString DisplayText(int column, const QString &text);

private:
  int FLinkColumn;
  const bool *FWrapText; // not owned; the card's "Wrap text" state
};

// Fits the row heights of the grid to the text of one column: a row lower than its text
// becomes text height + 8; a row whose text needs less than PreferredHeight takes it (when
// above 0). Without Wrap every row is 18 high.
void FitGridRowHeights(QTableWidget *Grid, int Column, int PreferredHeight, bool Wrap);

// Column headings that wrap at their column's width, as the grids' heading row always does.
class TUvalueGridHeader : public QHeaderView {
public:
  explicit TUvalueGridHeader(QWidget *parent);

protected:
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;
};

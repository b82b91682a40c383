#pragma once
// The comparer's tree as an item model: one row per pair of the comparison, holding nothing but
// a reference to the pair; texts and colours are drawn from the pair when asked.

#include <QAbstractItemModel>
#include <QColor>

class TXMLNodeObject;

// The colour of a cell whose side lacks the node.
inline const QColor MissingCellColour(245, 222, 179);

class TXmlCompareModel : public QAbstractItemModel {
public:
  using QAbstractItemModel::QAbstractItemModel;

  enum TColumn { colFile1, colFile2, colValue1, colValue2, ColumnCount };

  // Not owned. Empty (null) before the pairs are freed.
  void SetRoot(TXMLNodeObject *Root);
  TXMLNodeObject *Root() const { return FRoot; }
  static TXMLNodeObject *PairOf(const QModelIndex &Index);
  QModelIndex IndexOf(TXMLNodeObject *Pair) const;

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

  // The cell text of a pair.
  static QString CellText(const TXMLNodeObject &Pair, int Column);

private:
  TXMLNodeObject *FRoot = nullptr;
};

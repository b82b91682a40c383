/*
 * Presents a comparison's tree of node pairs to Qt views as a four-column model. Each index
 * carries the address of its pair, so index(), parent() and data() get from an index to its pair
 * without a search, and cell texts and colours are worked out on every request. The model does not
 * own the pairs: SetRoot swaps the root inside a model reset, and an index taken before that must
 * not be used afterwards.
 */
#include "uXmlCompareModel.h"

#include "uXMLCompare.h"
#include "uXmlToolSupport.h"

void TXmlCompareModel::SetRoot(TXMLNodeObject *Root) {
  beginResetModel();
  FRoot = Root;
  endResetModel();
}

TXMLNodeObject *TXmlCompareModel::PairOf(const QModelIndex &Index) {
  return Index.isValid() ? static_cast<TXMLNodeObject *>(Index.internalPointer()) : nullptr;
}

QModelIndex TXmlCompareModel::IndexOf(TXMLNodeObject *Pair) const {
  // The pair itself supplies its row, and column 0 is used because rowCount() gives children to
  // that column only. A null pair, such as the parent of the root, becomes the invalid index.
  return Pair ? createIndex(Pair->IndexInParent(), 0, Pair) : QModelIndex();
}

QModelIndex TXmlCompareModel::index(int Row, int Column, const QModelIndex &Parent) const {
  if (Row < 0 || Column < 0 || Column >= ColumnCount)
    return QModelIndex();
  // The root is the single top-level row: row 0 under the invalid parent is the root, row 1 does
  // not exist.
  if (!Parent.isValid())
    return FRoot && Row == 0 ? createIndex(0, Column, FRoot) : QModelIndex();
  const TXMLNodeObject *parent = PairOf(Parent);
  if (Row >= int(parent->Children().size()))
    return QModelIndex();
  return createIndex(Row, Column, parent->Children()[std::size_t(Row)].get());
}

QModelIndex TXmlCompareModel::parent(const QModelIndex &Child) const {
  const TXMLNodeObject *pair = PairOf(Child);
  return pair ? IndexOf(pair->Parent()) : QModelIndex();
}

int TXmlCompareModel::rowCount(const QModelIndex &Parent) const {
  if (!Parent.isValid())
    return FRoot ? 1 : 0;
  if (Parent.column() != 0)
    return 0;
  return int(PairOf(Parent)->Children().size());
}

int TXmlCompareModel::columnCount(const QModelIndex &) const {
  return ColumnCount;
}

QString TXmlCompareModel::CellText(const TXMLNodeObject &Pair, int Column) {
  switch (Column) {
  case colFile1:
    return Pair.XmlFile1Node().isNull() ? QString() : Pair.XmlFile1Node().nodeName();
  case colFile2:
    return Pair.XmlFile2Node().isNull() ? QString() : Pair.XmlFile2Node().nodeName();
  case colValue1:
    return TextOfTextElement(Pair.XmlFile1Node());
  case colValue2: {
    // Left empty where the values agree.
    const QString value2 = TextOfTextElement(Pair.XmlFile2Node());
    return value2 != TextOfTextElement(Pair.XmlFile1Node()) ? value2 : QString();
  }
  default:
    return QString();
  }
}

QVariant TXmlCompareModel::data(const QModelIndex &Index, int Role) const {
  const TXMLNodeObject *pair = PairOf(Index);
  if (!pair)
    return QVariant();
  switch (Role) {
  case Qt::DisplayRole:
    return CellText(*pair, Index.column());
  case Qt::BackgroundRole: {
    // The column is not tested for this status, so the grey runs across the whole row, while a
    // missing node colours just the cell of its own side.
    const TValueCompare status = pair->Status();
    if (status == vcEnergyAssessmentGroup)
      return QColor(Qt::lightGray); // silver
    if ((status == vcFile1Missing && Index.column() == colFile1) ||
        (status == vcFile2Missing && Index.column() == colFile2))
      return MissingCellColour;
    return QVariant();
  }
  case Qt::ForegroundRole:
    if (Index.column() != colValue1 && Index.column() != colValue2)
      return QVariant();
    switch (pair->Status()) {
    case vcDifferent:
      return QColor(Qt::red);
    case vcNumberSame:
      return QColor(Qt::blue);
    case vcNotSet:
      return QColor(128, 0, 128); // purple
    default:
      return QVariant();
    }
  default:
    return QVariant();
  }
}

QVariant TXmlCompareModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
    return QVariant();
  switch (Section) {
  case colFile1:
    return QStringLiteral("File 1");
  case colFile2:
    return QStringLiteral("File 2");
  default:
    return QString();
  }
}

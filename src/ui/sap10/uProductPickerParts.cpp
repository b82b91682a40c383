/*
 * Builds, fills and reads the widgets of the product pickers, keeping no state of its own between
 * calls. Brands collected from a product list fill the manufacturer box with its signals blocked;
 * the chosen brand then decides which products get a grid row. Each cell stores its product's
 * position in the list, and a selected row finds its record through it, so a grid must be read
 * with the same list it was filled from. Maker details are looked up separately, by the reference
 * shown in the row.
 */
#include "uProductPickerParts.h"

#include "Sap_VarLookups.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uPromptService.h"
#include "uSingle.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ProductRole = Qt::UserRole; // position of the product in its list

// Name is not read when Named is false, so a look without a maker list name can pass null.
void NameIf(bool Named, QObject *Object, const char *Name) {
  if (Named)
    Object->setObjectName(QString::fromLatin1(Name));
}

} // namespace

TPickerHeadLook HeatRecoveryHeadLook(const char *ManufacturersName, bool DateLabel) {
  return {.ManufacturersName = ManufacturersName,
          .MakerListName = "BoilerMakerAddressLB",
          .MakerListHeight = 130,
          .DateLabel = DateLabel,
          .NoProductsLine = false,
          .NamedLabels = true,
          .TableTextWidth = 90,
          .Stretch = 0};
}

// The widgets belong to Dialog; the returned head only points at them. Members for parts the look
// leaves out stay null, so callers must check those before use.
TPickerHead AddPickerHead(QDialog *Dialog, QVBoxLayout *Main, const TPickerHeadLook &Look) {
  TPickerHead head;
  auto *top = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Manufacturer"), Dialog));
  head.Manufacturers = new QComboBox(Dialog);
  head.Manufacturers->setObjectName(QString::fromLatin1(Look.ManufacturersName));
  head.Manufacturers->setMinimumWidth(300);
  left->addWidget(head.Manufacturers);
  if (Look.DateLabel) {
    head.DataBaseVersion = new QLabel(Dialog);
    NameIf(Look.NamedLabels, head.DataBaseVersion, "DataBaseVersion");
  }
  head.VersionNumber = new QLabel(Dialog);
  NameIf(Look.NamedLabels, head.VersionNumber, "DataBaseVersionNumberST");
  if (head.DataBaseVersion)
    left->addWidget(head.DataBaseVersion);
  left->addWidget(head.VersionNumber);
  auto *table = new QHBoxLayout;
  table->addWidget(new QLabel(QStringLiteral("Table:"), Dialog));
  head.TableFormat = new QLabel(Dialog);
  NameIf(Look.NamedLabels, head.TableFormat, "zTableFormatST");
  if (Look.TableTextWidth > 0)
    head.TableFormat->setMinimumWidth(Look.TableTextWidth);
  table->addWidget(head.TableFormat);
  table->addStretch(Look.Stretch);
  left->addLayout(table);
  if (Look.NoProductsLine) {
    head.NoProducts = new QLabel(Dialog);
    head.NoProducts->setWordWrap(true);
    left->addWidget(head.NoProducts);
  }
  left->addStretch(Look.Stretch);
  top->addLayout(left);
  head.MakerAddress = new QListWidget(Dialog);
  NameIf(Look.MakerListName != nullptr, head.MakerAddress, Look.MakerListName);
  head.MakerAddress->setMaximumHeight(Look.MakerListHeight);
  // The stretch of 1 gives the spare width to the maker's details, not to the manufacturer column.
  top->addWidget(head.MakerAddress, 1);
  Main->addLayout(top);
  return head;
}

// currentCellChanged also fires for a move between columns of one row and when code sets the
// current cell, so Click runs when ListBrandProducts chooses the first row.
void ConnectPickerHandlers(QDialog *Dialog, QComboBox *Manufacturers, QTableWidget *Grid,
                           std::function<void()> Change, std::function<void()> Click) {
  ConnectContained(Manufacturers, &QComboBox::currentIndexChanged, Dialog, std::move(Change));
  ConnectContained(Grid, &QTableWidget::currentCellChanged, Dialog, std::move(Click));
}

QString DatabaseDateText() {
  TSingletonRef<TProductDatabasesSingle> products;
  const TDAT_FileInformation *pcdb = products->PCDF10_Inf();
  return Format("Database date %s", pcdb && pcdb->RevisionDate() > 0
                                        ? FormatDateTime("dd/mm/yyyy", pcdb->RevisionDate())
                                        : QString());
}

// Case affects only the order. Duplicates are compared case-sensitively, so "ABC" and "abc" both
// stay in the result even when sorted without regard to case.
QStringList
CollectBrands(const TProductList *List, Qt::CaseSensitivity Case,
              const std::function<std::optional<QString>(const TProductRecord &)> &BrandOf) {
  QStringList brands;
  for (int i = 0; List && i < List->Count(); ++i) {
    const std::optional<QString> brand = BrandOf(*List->Items(i));
    if (brand && !brands.contains(*brand))
      brands.append(*brand);
  }
  std::sort(brands.begin(), brands.end(),
            [Case](const QString &a, const QString &b) { return a.compare(b, Case) < 0; });
  return brands;
}

void FillManufacturers(QComboBox *Box, const QStringList &Brands, int Current) {
  // Clearing and refilling would change the current index and run the picker's change handler
  // halfway through. The block lasts until return, so a caller that wants the products listed has
  // to start that itself.
  const QSignalBlocker block(Box);
  Box->clear();
  Box->addItems(Brands);
  Box->setCurrentIndex(Current);
}

// NoProducts is written without a null check, so a head built without NoProductsLine has no label
// to pass here.
void ListBrandsAtStoredMaker(QComboBox *Box, QLabel *NoProducts, const QStringList &Brands,
                             const QString &Maker, const QString &NoneText) {
  if (Brands.isEmpty() && !NoneText.isEmpty())
    NoProducts->setText(NoneText);
  else
    NoProducts->clear();
  // The whole text is tried first, so a brand that itself contains "{" is still found. Otherwise
  // "Abc{12" is cut to "Abc" and tried again. With neither listed, a sole brand is chosen; among
  // several, none is.
  int chosen = Brands.indexOf(Maker);
  if (chosen < 0 && Maker.contains(QLatin1Char('{')))
    chosen = Brands.indexOf(Maker.section(QLatin1Char('{'), 0, 0));
  if (chosen < 0 && Brands.size() == 1)
    chosen = 0;
  FillManufacturers(Box, Brands, chosen);
}

void ChooseManufacturerQuietly(QComboBox *Box, const QString &Brand) {
  const QSignalBlocker block(Box);
  Box->setCurrentIndex(Box->findText(Brand));
}

void ResetProductGrid(QTableWidget *Grid, int Columns, std::span<const char *const> Headers) {
  Grid->clear();
  // clear() removes items and headers but keeps the grid's dimensions, so the rows have to be
  // dropped separately and the headers made anew.
  Grid->setRowCount(0);
  Grid->setColumnCount(Columns);
  for (int c = 0; c < Columns && c < int(Headers.size()); ++c)
    Grid->setHorizontalHeaderItem(
        c, new QTableWidgetItem(QString::fromLatin1(Headers[std::size_t(c)])));
}

// Takes the old row count as its index before growing the grid: with 3 rows present the new one is
// row 3 and the count becomes 4. The row exists as soon as the object does, so create it only for
// a product that fits.
TProductRow::TProductRow(QTableWidget *Grid, int Position)
    : FGrid(Grid), FRow(Grid->rowCount()), FPosition(Position) {
  FGrid->setRowCount(FRow + 1);
}

void TProductRow::Put(int Column, const QString &Text) const {
  auto *item = new QTableWidgetItem(Text);
  // SelectedListProduct reads the position from column 0, so each row needs that column filled.
  item->setData(ProductRole, FPosition);
  FGrid->setItem(FRow, Column, item);
}

void TProductRow::PutFrom(int FirstColumn, std::span<const QString> Texts) const {
  for (std::size_t k = 0; k < Texts.size(); ++k)
    Put(FirstColumn + int(k), Texts[k]);
}

// Rows are appended and the grid is not emptied first, so reset it beforehand; rows left over
// would also keep the message about no matching system from appearing.
void ListBrandProducts(
    const QComboBox *Box, QTableWidget *Grid, const TProductList *List,
    const std::function<void(int, const TProductRecord &, const QString &)> &AddRow) {
  if (Box->currentIndex() < 0 || !List)
    return;
  const QString brand = Box->currentText();
  for (int i = 0; i < List->Count(); ++i)
    AddRow(i, *List->Items(i), brand);
  Grid->resizeColumnsToContents();
  if (Grid->rowCount() > 0)
    Grid->setCurrentCell(0, 0);
  else
    PromptInformation(
        QStringLiteral("This manufacturer does not make a system that matches your criteria."));
}

// Without a current row, item() returns null and so does this. The range check covers a position
// beyond the end of List.
const TProductRecord *SelectedListProduct(const QTableWidget *Grid, const TProductList *List) {
  const QTableWidgetItem *item = Grid->item(Grid->currentRow(), 0);
  if (!item || !List)
    return nullptr;
  const int position = item->data(ProductRole).toInt();
  return position >= 0 && position < List->Count() ? List->Items(position) : nullptr;
}

// Compares the exact text and stops at the first match, so of two rows with the same reference the
// upper one is selected.
void SelectProductRow(QTableWidget *Grid, const QString &Ref) {
  for (int r = 0; r < Grid->rowCount(); ++r)
    if (Grid->item(r, 0) && Grid->item(r, 0)->text() == Ref) {
      Grid->setCurrentCell(r, 0);
      return;
    }
}

void ShowMakerOfSelectedRow(QListWidget *Details, const QTableWidget *Grid, int Column) {
  // Cleared before the lookup, so the previous maker's details do not linger when no row is
  // selected or the cell holds no whole number.
  Details->clear();
  const QTableWidgetItem *item = Grid->item(Grid->currentRow(), Column);
  int manuRef = 0;
  if (item && TryStrToInt(item->text(), manuRef))
    Details->addItems(ProductMakerDetails(manuRef));
}

QSpinBox *NewCountSpinBox(QWidget *Parent) {
  auto *spin = new QSpinBox(Parent);
  // The range reaches below 0 so that a negative entry gets as far as the handler. For -5 it sets
  // 0, which fires the signal again with 0, and that second call does nothing.
  spin->setRange(-99999, 99999);
  ConnectContained(spin, &QSpinBox::valueChanged, spin, [spin](int Value) {
    if (Value < 0)
      spin->setValue(0);
  });
  return spin;
}

// Searches the 2012 makers, then 2009, then 2005, and returns the first line whose index matches.
// A reference missing from a newer list is therefore still found in an older one.
QString ProductMakerLine(int ManuRef) {
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return QString();
  // The makers of the newest file that has them.
  for (const TProductList *makers :
       {&products->BoilerMakers2012List(), &products->BoilerMakers2009List(),
        &products->BoilerMakers2005List()})
    for (int i = 0; i < makers->Count(); ++i)
      if (makers->Items(i)->Index() == ManuRef)
        return makers->Items(i)->OriginalStr();
  return QString();
}

QStringList ProductMakerDetails(int ManuRef) {
  QStringList out;
  const QString line = ProductMakerLine(ManuRef);
  if (line.isEmpty())
    return out;
  // index, name, eight address lines, telephone, web address, amendment date
  const QStringList f = line.split(QLatin1Char(','));
  // Field 0, the index, is skipped, and a short line simply ends the loop early. "7,Abc,,High St"
  // gives "Abc" and "High St".
  for (int k = 1; k <= 12 && k < f.size(); ++k)
    if (!f.at(k).trimmed().isEmpty())
      out.append(f.at(k).trimmed());
  return out;
}

bool AcceptProductStatus(int Status, const QString &Table) {
  if (Status == 0)
    return true;
  const QString text = GetPCDBProductStatusText(Status, Table);
  if (Status == 1) {
    PromptInformation(text);
    return false;
  }
  // Any answer other than Yes leaves the product unchosen.
  return PromptQuestion(text, pbYes | pbNo, pbNo) == pbYes;
}

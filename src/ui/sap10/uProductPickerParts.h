#pragma once
// What the product-database pickers (FGHRS, WWHRS, mechanical ventilation, MVHR duct) share:
// the manufacturer column with the database and table texts beside the maker's details, the
// product grid whose rows keep their product's position in its list, the makers' details, the
// status check of a chosen product and the one shared instance of each picker. The pickers
// keep their own widgets, filters and columns; these only build, fill and read them.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class TProductList;
class TProductRecord;

// Where the pickers' heads differ.
struct TPickerHeadLook {
  const char *ManufacturersName = "";  // object name of the manufacturer box
  const char *MakerListName = nullptr; // object name of the maker's details; null: none
  int MakerListHeight = 150;           // most height of the maker's details
  bool DateLabel = true;               // a database date label above the version number
  bool NoProductsLine = true;          // a line that says no products are loaded
  bool NamedLabels = false;            // the labels carry the names of their members
  int TableTextWidth = 0;              // least width of the table text; 0: none
  int Stretch = 1;                     // of the spaces after the table text and the column
};

// The head of the flue gas and waste water heat recovery pickers: named labels, a narrower
// maker list, no no-products line.
TPickerHeadLook HeatRecoveryHeadLook(const char *ManufacturersName, bool DateLabel);

// The widgets of a picker's head, for the picker's members.
struct TPickerHead {
  QComboBox *Manufacturers = nullptr;
  QLabel *DataBaseVersion = nullptr; // null without DateLabel
  QLabel *VersionNumber = nullptr;
  QLabel *TableFormat = nullptr;
  QLabel *NoProducts = nullptr; // null without NoProductsLine
  QListWidget *MakerAddress = nullptr;
};

// Adds the head to Main: "Manufacturer" and its box, the date, version and "Table:" texts
// (and the no-products line) in a column, the maker's details to the right.
TPickerHead AddPickerHead(QDialog *Dialog, QVBoxLayout *Main, const TPickerHeadLook &Look);

// Runs the picker's manufacturer change when the box's brand changes and its row click when
// the grid's current row does.
void ConnectPickerHandlers(QDialog *Dialog, QComboBox *Manufacturers, QTableWidget *Grid,
                           std::function<void()> Change, std::function<void()> Click);

// "Database date dd/mm/yyyy" of the SAP 10 product database; no date when none is loaded.
QString DatabaseDateText();

// The brands of the list's products, each once, sorted with Case; BrandOf gives a product's
// brand, or nothing for a product the picker does not list. None without a list.
QStringList
CollectBrands(const TProductList *List, Qt::CaseSensitivity Case,
              const std::function<std::optional<QString>(const TProductRecord &)> &BrandOf);
// Lists the brands with Current chosen, without running the box's change.
void FillManufacturers(QComboBox *Box, const QStringList &Brands, int Current);
// Lists the brands with the brand of the product the picker opened with chosen: Maker, or its
// part before a "{", or the only brand there is. Without brands the no-products line says
// NoneText (empty: nothing).
void ListBrandsAtStoredMaker(QComboBox *Box, QLabel *NoProducts, const QStringList &Brands,
                             const QString &Maker, const QString &NoneText);
// Chooses Brand (none when it is not listed), without running the box's change.
void ChooseManufacturerQuietly(QComboBox *Box, const QString &Brand);

// Empties the grid to Columns columns, the first of them headed by Headers.
void ResetProductGrid(QTableWidget *Grid, int Columns, std::span<const char *const> Headers);

// One new row at the foot of a product grid; each cell keeps the product's position in its list.
class TProductRow {
public:
  TProductRow(QTableWidget *Grid, int Position);
  void Put(int Column, const QString &Text) const;
  void PutFrom(int FirstColumn, std::span<const QString> Texts) const;

private:
  QTableWidget *FGrid;
  int FRow;
  int FPosition;
};

// Lists the products of the brand chosen in Box: AddRow is given each product's position in
// the list, the product and the brand, and adds the product's row when it fits. Then the
// columns are fitted and the first row chosen, or the user told that none fits. Nothing is
// listed while no brand is chosen or the list is not there.
void ListBrandProducts(
    const QComboBox *Box, QTableWidget *Grid, const TProductList *List,
    const std::function<void(int, const TProductRecord &, const QString &)> &AddRow);
// The product whose position the selected row keeps; null when no product row is selected.
const TProductRecord *SelectedListProduct(const QTableWidget *Grid, const TProductList *List);
// Selects the row whose first cell reads Ref; the selection stays where none does.
void SelectProductRow(QTableWidget *Grid, const QString &Ref);
// Shows the details of the maker whose reference the selected row holds in Column.
void ShowMakerOfSelectedRow(QListWidget *Details, const QTableWidget *Grid, int Column);

// The line of the manufacturer with that reference, from the newest product database that
// has makers; empty when none has it.
QString ProductMakerLine(int ManuRef);
// The manufacturer details of a product database: name, eight address lines, telephone, web
// address and amendment date of the maker with that reference, without the empty ones.
QStringList ProductMakerDetails(int ManuRef);
// A count spin edit that turns a value below 0 into 0 at once.
QSpinBox *NewCountSpinBox(QWidget *Parent);

// Whether a product with that database status may be chosen: 0 may; 1 may not (the status is
// shown); any other asks, and may when the user answers Yes.
bool AcceptProductStatus(int Status, const QString &Table);

// The program's one instance of a picker, made on first use; FreeSharedPicker destroys it.
template <class TDialog> TDialog &SharedPicker();
template <class TDialog> void FreeSharedPicker();

// ---- templates ----

namespace PickerDetail {
template <class TDialog> QPointer<TDialog> &Slot() {
  static QPointer<TDialog> dialog;
  return dialog;
}
} // namespace PickerDetail

template <class TDialog> TDialog &SharedPicker() {
  QPointer<TDialog> &dialog = PickerDetail::Slot<TDialog>();
  if (!dialog)
    dialog = new TDialog(nullptr);
  return *dialog;
}

template <class TDialog> void FreeSharedPicker() {
  delete PickerDetail::Slot<TDialog>().data();
}

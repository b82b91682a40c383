/*
 * Lists the MVHR ducts of one brand in a grid and lets OK close the dialog when the selected
 * duct's status allows it. The opener sets the table text, the stored maker and the stored duct
 * before showing, and each showing runs FormShow, which lists the brands, refills the grid and
 * then selects the stored duct. Products are kept as raw comma-separated lines, so each step that
 * needs a field parses the line into a TDuctLine again. The product list is also looked up anew at
 * each step, following the current table text.
 */
#include "uMVHRDuctDlg.h"

#include "common.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductPickerParts.h"
#include "uProductRecord.h"
#include "uSingle.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sizes both the headers and the cell array in ManufacturerChange. A new column needs this number,
// a header and a cell at the same position.
constexpr int Columns = 9;

// The headers as the original names them; the cells follow the duct line (no status column,
// a qualifier column), so the third to ninth headers name what the cells hold.
const char *const Headers[Columns] = {"Ref.",          "Manufacturer id", "Manufacturer",
                                      "Brand",         "Model",           "Qualifier",
                                      "1st Year Made", "Final Year Made", "Duct type"};

// A type that Parse could not read arrives as -1 and shows as "error", like any number outside 1
// to 3.
QString DuctTypeName(int Type) {
  switch (Type) {
  case 1:
    return QStringLiteral("flexible");
  case 2:
    return QStringLiteral("rigid");
  case 3:
    return QStringLiteral("semi-rigid");
  default:
    return QStringLiteral("error");
  }
}

// Surrounding blanks are allowed, but the rest must be a whole number: " 7 " gives 7, while an
// empty text or "12.5" gives -1.
int WholeOrMinus1(const QString &Text) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  return ok ? v : -1;
}

} // namespace

TDuctLine TDuctLine::Parse(const QString &Line) {
  // A plain split at commas, with no handling of quotes. The value calls below return an empty
  // text past the end of the list, so a short line gives empty texts and -1 for the numbers
  // instead of failing. Field 3 is not kept.
  const QStringList f = Line.split(QLatin1Char(','));
  TDuctLine d;
  d.Index = WholeOrMinus1(f.value(0));
  d.ManuRef = WholeOrMinus1(f.value(1));
  d.Status = WholeOrMinus1(f.value(2));
  d.ManuName = f.value(4);
  d.Brand = f.value(5);
  d.Model = f.value(6);
  d.Qualifier = f.value(7);
  d.Firstyear = f.value(8);
  d.Lastyear = f.value(9);
  d.DuctType = WholeOrMinus1(f.value(10));
  return d;
}

TMVHRDuctDlg::TMVHRDuctDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MVHRDuctDlg"));
  setWindowTitle(QStringLiteral("MVHR Duct"));
  auto *main = new QVBoxLayout(this);
  const TPickerHead head = AddPickerHead(this, main, {.ManufacturersName = "ManufacturersCB"});
  ManufacturersCB = head.Manufacturers;
  DataBaseVersion = head.DataBaseVersion;
  zDataBaseVersionNumberST = head.VersionNumber;
  zTableFormatST = head.TableFormat;
  NoProductsST = head.NoProducts;
  MakerAddressLB = head.MakerAddress;
  MechVentDuctSG = NewReadOnlyRowGrid(this, QStringLiteral("MechVentDuctSG"));
  ResetProductGrid(MechVentDuctSG, Columns, Headers);
  main->addWidget(MechVentDuctSG, 1);
  AddOkCancelButtons(*this, *main, QStringLiteral("Use the selected duct"));
  ConnectPickerHandlers(
      this, ManufacturersCB, MechVentDuctSG, [this] { ManufacturerChange(); },
      [this] { GridClick(); });
  resize(900, 520);
}

TProductList *TMVHRDuctDlg::ProductList() const {
  TSingletonRef<TProductDatabasesSingle> products;
  try {
    if (zTableStringToLookup == QLatin1String("$341,442"))
      return &products->MVHRDuctSAP10List();
    return &products->MVHRDuct2012List();
  } catch (const EProductDatabasesError &) {
    // A database error raised while fetching either list becomes a null result, so callers have to
    // allow for having no list at all.
    return nullptr;
  }
}

void TMVHRDuctDlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  // Runs at every showing, not just the first, so the reused instance picks up the values the
  // opener has set since the last time.
  Contain(QStringLiteral("MVHRDuctDlg.FormShow"), [this] { FormShow(); });
}

void TMVHRDuctDlg::FormShow() {
  DataBaseVersion->setText(DatabaseDateText());
  zTableFormatST->setText(zTableStringToLookup);
  const QStringList brands =
      CollectBrands(ProductList(), Qt::CaseInsensitive, [](const TProductRecord &Entry) {
        return std::optional<QString>(TDuctLine::Parse(Entry.OriginalStr()).Brand);
      });
  // The text at the end is for the case where no brands were found, which includes a null product
  // list.
  ListBrandsAtStoredMaker(ManufacturersCB, NoProductsST, brands, SelectedMechVentDuctMakerStr,
                          QStringLiteral("No product database (PCDB) with MVHR ducts is loaded."));
  ManufacturerChange();
  // Has to follow ManufacturerChange: the stored duct can only be found once the grid holds its
  // maker's rows.
  SelectProductRow(MechVentDuctSG, SelectedMechVentDuctStr);
}

void TMVHRDuctDlg::ManufacturerChange() {
  MakerAddressLB->clear();
  MechVentDuctSG->clearContents();
  // clearContents leaves the rows in place, so they are removed separately; the column headers
  // survive both calls.
  MechVentDuctSG->setRowCount(0);
  ListBrandProducts(ManufacturersCB, MechVentDuctSG, ProductList(),
                    [this](int Position, const TProductRecord &Entry, const QString &Brand) {
                      const TDuctLine d = TDuctLine::Parse(Entry.OriginalStr());
                      // Ignores case, as the brand collection in FormShow does, so spellings
                      // merged into one brand entry still bring up all their ducts.
                      if (d.Brand.compare(Brand, Qt::CaseInsensitive) != 0)
                        return;
                      const QString cells[Columns] = {Format("%d", d.Index),
                                                      Format("%d", d.ManuRef),
                                                      d.ManuName,
                                                      d.Brand,
                                                      d.Model,
                                                      d.Qualifier,
                                                      d.Firstyear,
                                                      d.Lastyear,
                                                      DuctTypeName(d.DuctType)};
                      TProductRow(MechVentDuctSG, Position).PutFrom(0, cells);
                    });
}

void TMVHRDuctDlg::GridClick() {
  // Cleared before the lookup, so a row without a product does not keep showing the previous
  // maker's address.
  MakerAddressLB->clear();
  if (const TProductRecord *p = SelectedProduct())
    MakerAddressLB->addItems(ProductMakerDetails(TDuctLine::Parse(p->OriginalStr()).ManuRef));
}

const TProductRecord *TMVHRDuctDlg::SelectedProduct() const {
  return SelectedListProduct(MechVentDuctSG, ProductList());
}

void TMVHRDuctDlg::done(int Result) {
  // A check that raised keeps the dialog open, as in the other pickers: an unchecked duct is
  // never taken.
  if (DialogMayClose(Result, QStringLiteral("MVHRDuctDlg.FormCloseQuery"), [this] {
        const TProductRecord *p = SelectedProduct();
        if (!p)
          return true; // matches no duct: closes without a change
        const int status = TDuctLine::Parse(p->OriginalStr()).Status;
        // Zero, and the -1 that Parse gives for an unreadable status, close without a question.
        // From 1 upwards AcceptProductStatus decides.
        return status <= 0 || AcceptProductStatus(status, zTableStringToLookup);
      }))
    QDialog::done(Result);
}

TMVHRDuctDlg &MVHRDuctDlg() {
  return SharedPicker<TMVHRDuctDlg>();
}

void FreeMVHRDuctDlg() {
  FreeSharedPicker<TMVHRDuctDlg>();
}

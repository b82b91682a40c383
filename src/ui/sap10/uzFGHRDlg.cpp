/*
 * Lets the user pick a flue gas heat recovery product by brand and keeps the record text of the
 * accepted one in a hidden label. zTableStringToLookup decides which list is read and which of its
 * records count, so it must be set before FillLists. Choosing a brand refills the grid, and
 * clicking a row shows its maker. On closing, done consults CloseQuery, which writes the saved
 * text. The grid starts with fixed columns and widens by seven for each equation its records need.
 */
#include "uzFGHRDlg.h"

#include "Sap10ProductRecords.h"
#include "commonGui.h"
#include "uDelphiFormat.h"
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
#include <algorithm>

namespace {

// Compared as a whole with zTableStringToLookup; any other text makes ProductList use the 2009
// list.
const QString Sap10Table = QStringLiteral("$313,414");

// Columns 10 and 11 hold the applicable boiler types and then the test fuel; the headings
// follow what the columns hold.
const char *const Headers[TzFGHRDlg::FixedColumns] = {"Ref.",
                                                      "DB Entry Date",
                                                      "Manufacturer id",
                                                      "Manufacturer",
                                                      "Brand",
                                                      "Model",
                                                      "Qualifier",
                                                      "1st Year Made",
                                                      "Final Year Made",
                                                      "Applicable fuel",
                                                      "Applicable boiler types",
                                                      "Test fuel",
                                                      "Integral only",
                                                      "Heat store",
                                                      "Heat store total volume",
                                                      "Heat store recaptured volume",
                                                      "Heat store loss rate",
                                                      "Direct total heat recovered",
                                                      "Direct useful heat recovered",
                                                      "Power consumption",
                                                      "Photovoltaic module",
                                                      "Cable loss",
                                                      "Number of equations"};

// One block of seven headings per equation, in the order in which the coefficients are stored. The
// %s becomes the equation's letter, A for the first.
const char *const EquationHeaders[7] = {"Space heating requirement %s",
                                        "Coef a for equ %s for inst combi without keep-hot",
                                        "Coef b for equ %s for inst combi without keep-hot",
                                        "Coef c for equ %s for inst combi without keep-hot",
                                        "Coef a for equ %s for other boilers",
                                        "Coef b for equ %s for other boilers",
                                        "Coef c for equ %s for other boilers"};

} // namespace

TzFGHRDlg::TzFGHRDlg(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("zFGHRDlg"));
  setWindowTitle(QStringLiteral("FGHRS Database"));
  auto *main = new QVBoxLayout(this);
  const TPickerHead head =
      AddPickerHead(this, main, HeatRecoveryHeadLook("FGHRManufacturersCB", false));
  FGHRManufacturersCB = head.Manufacturers;
  DataBaseVersionNumberST = head.VersionNumber;
  zTableFormatST = head.TableFormat;
  BoilerMakerAddressLB = head.MakerAddress;
  FGHRSG = NewReadOnlyRowGrid(this, QStringLiteral("FGHRSG"));
  main->addWidget(FGHRSG, 1);
  // Never shown: the label only carries the accepted record's text from CloseQuery to whoever
  // opened the dialog.
  SavedSystemST = new QLabel(this);
  SavedSystemST->setObjectName(QStringLiteral("SavedSystemST"));
  SavedSystemST->hide();
  main->addWidget(SavedSystemST);
  AddOkCancelButtons(*this, *main);
  ConnectPickerHandlers(
      this, FGHRManufacturersCB, FGHRSG, [this] { FGHRManufacturersCBChange(); },
      [this] { FGHRSGClick(); });
  resize(1150, 560);
}

// Null until the product lists have been created. The list is looked up afresh on each call and
// belongs to the product databases, so callers must not delete it.
TProductList *TzFGHRDlg::ProductList() const {
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return nullptr;
  return zTableStringToLookup == Sap10Table ? &products->FGHRSAP10List()
                                            : &products->FGHR2009List();
}

void TzFGHRDlg::FillLists() {
  ResetProductGrid(FGHRSG, FixedColumns, Headers);
  zTableFormatST->setText(zTableStringToLookup);
  const QStringList brands =
      CollectBrands(ProductList(), Qt::CaseSensitive,
                    [this](const TProductRecord &Entry) -> std::optional<QString> {
                      const auto *f = Entry.As<TFGHR>();
                      // A record of another type or another table gives no brand.
                      if (f && Entry.TableStr() == zTableStringToLookup)
                        return f->Brand;
                      return std::nullopt;
                    });
  FillManufacturers(FGHRManufacturersCB, brands, -1);
}

// Calls the change handler itself, so the grid is refilled even if the choice raises no signal.
void TzFGHRDlg::SelectManufacturer(const QString &Brand) {
  ChooseManufacturerQuietly(FGHRManufacturersCB, Brand);
  FGHRManufacturersCBChange();
}

// The grid holds just the chosen brand's products, so the product's brand has to be selected
// first.
void TzFGHRDlg::SelectProduct(int Index) {
  SelectProductRow(FGHRSG, QString::number(Index));
  FGHRSGClick();
}

void TzFGHRDlg::FGHRManufacturersCBChange() {
  BoilerMakerAddressLB->clear();
  FGHRSG->setRowCount(0);
  // Drops the equation columns the previous brand may have added; the widening below counts on
  // starting from the fixed columns.
  FGHRSG->setColumnCount(FixedColumns);
  ListBrandProducts(
      FGHRManufacturersCB, FGHRSG, ProductList(),
      [this](int Position, const TProductRecord &Entry, const QString &Brand) {
        const auto *f = Entry.As<TFGHR>();
        // These tests come before the row object is made, so a rejected record writes nothing.
        // Brands are compared without regard to case, and only an IntegralOnly of exactly 1
        // excludes a product.
        if (!f || Entry.TableStr() != zTableStringToLookup || f->IntegralOnly == 1 ||
            f->Brand.compare(Brand, Qt::CaseInsensitive) != 0)
          return;
        const TProductRow row(FGHRSG, Position);
        // Must stay in step with Headers, position by position; FGHRSGClick also relies on ManuRef
        // being in column 2.
        const QString texts[FixedColumns] = {Format("%d", f->Index),
                                             f->Updated,
                                             Format("%d", f->ManuRef),
                                             f->Manu,
                                             f->Brand,
                                             f->Model,
                                             f->Quaifier,
                                             f->Firstyear,
                                             f->Lastyear,
                                             QString::number(f->ApplicableFuel),
                                             f->ApplicableBoilerTypes,
                                             QString::number(f->TestFuel),
                                             QString::number(f->IntegralOnly),
                                             QString::number(f->HeatStore),
                                             Format("%0.2f", f->HeatStoreTotalVolume),
                                             Format("%0.2f", f->HeatStoreRecaputuredVolume),
                                             Format("%0.2f", f->HeatStoreLossRate),
                                             Format("%0.2f", f->DirectTotalHeatTecovered),
                                             Format("%0.2f", f->DirectUsefulHeatRecovered),
                                             Format("%0.2f", f->PowerConsumption),
                                             QString::number(f->PhotovoltaicModule),
                                             Format("%0.2f", f->CableLoss),
                                             QString::number(f->NumberOfEquations)};
        row.PutFrom(0, texts);
        // Only the equations the record holds (its count may claim more).
        const int equations =
            std::max(0, std::min(f->NumberOfEquations, (int(f->Coefficients.size()) - 1) / 7));
        // Coefficients start at element 1, hence the size less one above. With 22 elements and a
        // claimed count of 5, (22 - 1) / 7 gives 3 equations, so 23 + 21 = 44 columns are needed.
        // An empty vector gives 0.
        const int needed = FixedColumns + 7 * equations;
        if (needed > FGHRSG->columnCount()) {
          // Number of equations already headed by earlier records. If the grid has 37 columns and
          // this record needs 44, from is 2 and only block C gets new headings. Records with fewer
          // equations leave their later cells unfilled.
          const int from = (FGHRSG->columnCount() - FixedColumns) / 7;
          FGHRSG->setColumnCount(needed);
          for (int k = from; k < equations; ++k)
            for (int n = 0; n < 7; ++n)
              FGHRSG->setHorizontalHeaderItem(
                  FixedColumns + 7 * k + n,
                  new QTableWidgetItem(
                      Format(QString::fromLatin1(EquationHeaders[n]), QString(QChar(u'A' + k)))));
        }
        // For equation B (k = 1) and n = 0 this puts element 8 into column 30. The highest element
        // read is 7 * equations, which the limit above keeps inside the vector.
        for (int k = 0; k < equations; ++k)
          for (int n = 0; n < 7; ++n)
            row.Put(FixedColumns + 7 * k + n,
                    Format("%0.3f", f->Coefficients.at(std::size_t(7 * k + n + 1))));
      });
}

void TzFGHRDlg::FGHRSGClick() {
  ShowMakerOfSelectedRow(BoilerMakerAddressLB, FGHRSG, 2);
}

// Null when no product is selected or the record is of another type. The row is resolved against
// the list of the current table text, so changing zTableStringToLookup calls for FillLists before
// this is used.
const TFGHR *TzFGHRDlg::SelectedProduct() const {
  const TProductRecord *p = SelectedListProduct(FGHRSG, ProductList());
  return p ? p->As<TFGHR>() : nullptr;
}

bool TzFGHRDlg::CloseQuery() {
  const TFGHR *f = SelectedProduct();
  if (!f)
    return true; // the saved line stays as it was
  // The status is checked before anything is saved: a refused product returns false and leaves the
  // earlier text in place.
  if (!AcceptProductStatus(f->FGHR_StatusFlag, zTableStringToLookup))
    return false;
  // Saves the record's own text, not the grid's, which is rounded to two or three decimals.
  SavedSystemST->setText(f->OriginalStr);
  return true;
}

// The dialog closes only through the base call, so a refusal leaves it open with its selection.
void TzFGHRDlg::done(int Result) {
  if (DialogMayClose(Result, QStringLiteral("zFGHRDlg.FormCloseQuery"),
                     [this] { return CloseQuery(); }))
    QDialog::done(Result);
}

TzFGHRDlg &zFGHRDlg() {
  return SharedPicker<TzFGHRDlg>();
}

// References obtained from zFGHRDlg must not be used after this.
void FreezFGHRDlg() {
  FreeSharedPicker<TzFGHRDlg>();
}

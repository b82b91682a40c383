#include "uzFGHRDlg.h"

#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uPromptService.h"
#include "uSingle.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString Sap10Table = QStringLiteral("$313,414");
constexpr int ProductRole = Qt::UserRole;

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

const char *const EquationHeaders[7] = {"Space heating requirement %s",
                                        "Coef a for equ %s for inst combi without keep-hot",
                                        "Coef b for equ %s for inst combi without keep-hot",
                                        "Coef c for equ %s for inst combi without keep-hot",
                                        "Coef a for equ %s for other boilers",
                                        "Coef b for equ %s for other boilers",
                                        "Coef c for equ %s for other boilers"};

QPointer<TzFGHRDlg> &Instance() {
  static QPointer<TzFGHRDlg> dialog;
  return dialog;
}

} // namespace

TzFGHRDlg::TzFGHRDlg(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("zFGHRDlg"));
  setWindowTitle(QStringLiteral("FGHRS Database"));
  auto *main = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Manufacturer"), this));
  FGHRManufacturersCB = new QComboBox(this);
  FGHRManufacturersCB->setObjectName(QStringLiteral("FGHRManufacturersCB"));
  FGHRManufacturersCB->setMinimumWidth(300);
  left->addWidget(FGHRManufacturersCB);
  DataBaseVersionNumberST = new QLabel(this);
  DataBaseVersionNumberST->setObjectName(QStringLiteral("DataBaseVersionNumberST"));
  left->addWidget(DataBaseVersionNumberST);
  auto *table = new QHBoxLayout;
  table->addWidget(new QLabel(QStringLiteral("Table:"), this));
  zTableFormatST = new QLabel(this);
  zTableFormatST->setObjectName(QStringLiteral("zTableFormatST"));
  zTableFormatST->setMinimumWidth(90);
  table->addWidget(zTableFormatST);
  table->addStretch();
  left->addLayout(table);
  left->addStretch();
  top->addLayout(left);
  BoilerMakerAddressLB = new QListWidget(this);
  BoilerMakerAddressLB->setObjectName(QStringLiteral("BoilerMakerAddressLB"));
  BoilerMakerAddressLB->setMaximumHeight(130);
  top->addWidget(BoilerMakerAddressLB, 1);
  main->addLayout(top);
  FGHRSG = NewReadOnlyRowGrid(this, QStringLiteral("FGHRSG"));
  main->addWidget(FGHRSG, 1);
  SavedSystemST = new QLabel(this);
  SavedSystemST->setObjectName(QStringLiteral("SavedSystemST"));
  SavedSystemST->hide();
  main->addWidget(SavedSystemST);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  main->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(FGHRManufacturersCB, &QComboBox::currentIndexChanged, this,
                   &TzFGHRDlg::FGHRManufacturersCBChange);
  ConnectContained(FGHRSG, &QTableWidget::currentCellChanged, this, &TzFGHRDlg::FGHRSGClick);
  resize(1150, 560);
}

TProductList *TzFGHRDlg::ProductList() const {
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return nullptr;
  return zTableStringToLookup == Sap10Table ? &products->FGHRSAP10List()
                                            : &products->FGHR2009List();
}

void TzFGHRDlg::FillLists() {
  FGHRSG->clear();
  FGHRSG->setRowCount(0);
  FGHRSG->setColumnCount(FixedColumns);
  for (int c = 0; c < FixedColumns; ++c)
    FGHRSG->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(Headers[c])));
  zTableFormatST->setText(zTableStringToLookup);
  QStringList brands;
  const TProductList *list = ProductList();
  for (int i = 0; list && i < list->Count(); ++i) {
    const TProductRecord &entry = *list->Items(i);
    const auto *f = entry.As<TFGHR>();
    if (f && entry.TableStr() == zTableStringToLookup && !brands.contains(f->Brand))
      brands.append(f->Brand);
  }
  std::sort(brands.begin(), brands.end());
  const QSignalBlocker block(FGHRManufacturersCB);
  FGHRManufacturersCB->clear();
  FGHRManufacturersCB->addItems(brands);
  FGHRManufacturersCB->setCurrentIndex(-1);
}

void TzFGHRDlg::SelectManufacturer(const QString &Brand) {
  {
    const QSignalBlocker block(FGHRManufacturersCB);
    FGHRManufacturersCB->setCurrentIndex(FGHRManufacturersCB->findText(Brand));
  }
  FGHRManufacturersCBChange();
}

void TzFGHRDlg::SelectProduct(int Index) {
  for (int r = 0; r < FGHRSG->rowCount(); ++r)
    if (FGHRSG->item(r, 0) && FGHRSG->item(r, 0)->text() == QString::number(Index)) {
      FGHRSG->setCurrentCell(r, 0);
      break;
    }
  FGHRSGClick();
}

void TzFGHRDlg::FGHRManufacturersCBChange() {
  BoilerMakerAddressLB->clear();
  FGHRSG->setRowCount(0);
  FGHRSG->setColumnCount(FixedColumns);
  const TProductList *list = ProductList();
  if (FGHRManufacturersCB->currentIndex() < 0 || !list)
    return;
  const QString brand = FGHRManufacturersCB->currentText();
  const auto put = [this](int Row, int Column, const QString &Text, int Position) {
    auto *item = new QTableWidgetItem(Text);
    item->setData(ProductRole, Position);
    FGHRSG->setItem(Row, Column, item);
  };
  for (int i = 0; i < list->Count(); ++i) {
    const TProductRecord &entry = *list->Items(i);
    const auto *f = entry.As<TFGHR>();
    if (!f || entry.TableStr() != zTableStringToLookup || f->IntegralOnly == 1 ||
        f->Brand.compare(brand, Qt::CaseInsensitive) != 0)
      continue;
    const int row = FGHRSG->rowCount();
    FGHRSG->setRowCount(row + 1);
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
    for (int c = 0; c < FixedColumns; ++c)
      put(row, c, texts[c], i);
    // Only the equations the record holds (its count may claim more).
    const int equations =
        std::max(0, std::min(f->NumberOfEquations, (int(f->Coefficients.size()) - 1) / 7));
    const int needed = FixedColumns + 7 * equations;
    if (needed > FGHRSG->columnCount()) {
      const int from = (FGHRSG->columnCount() - FixedColumns) / 7;
      FGHRSG->setColumnCount(needed);
      for (int k = from; k < equations; ++k)
        for (int n = 0; n < 7; ++n)
          FGHRSG->setHorizontalHeaderItem(
              FixedColumns + 7 * k + n,
              new QTableWidgetItem(
                  Format(QString::fromLatin1(EquationHeaders[n]), QString(QChar(u'A' + k)))));
    }
    for (int k = 0; k < equations; ++k)
      for (int n = 0; n < 7; ++n)
        put(row, FixedColumns + 7 * k + n,
            Format("%0.3f", f->Coefficients.at(std::size_t(7 * k + n + 1))), i);
  }
  FGHRSG->resizeColumnsToContents();
  if (FGHRSG->rowCount() > 0)
    FGHRSG->setCurrentCell(0, 0);
  else
    PromptInformation(
        QStringLiteral("This manufacturer does not make a system that matches your criteria."));
}

void TzFGHRDlg::FGHRSGClick() {
  BoilerMakerAddressLB->clear();
  const QTableWidgetItem *item = FGHRSG->item(FGHRSG->currentRow(), 2);
  int manuRef = 0;
  if (item && TryStrToInt(item->text(), manuRef))
    BoilerMakerAddressLB->addItems(ProductMakerDetails(manuRef));
}

const TFGHR *TzFGHRDlg::SelectedProduct() const {
  const QTableWidgetItem *item = FGHRSG->item(FGHRSG->currentRow(), 0);
  const TProductList *list = ProductList();
  if (!item || !list)
    return nullptr;
  const int position = item->data(ProductRole).toInt();
  return position >= 0 && position < list->Count() ? list->Items(position)->As<TFGHR>() : nullptr;
}

bool TzFGHRDlg::CloseQuery() {
  const TFGHR *f = SelectedProduct();
  if (!f)
    return true; // the saved line stays as it was
  if (f->FGHR_StatusFlag != 0) {
    const QString text = GetPCDBProductStatusText(f->FGHR_StatusFlag, zTableStringToLookup);
    if (f->FGHR_StatusFlag == 1) {
      PromptInformation(text);
      return false;
    }
    if (PromptQuestion(text, pbYes | pbNo, pbNo) != pbYes)
      return false;
  }
  SavedSystemST->setText(f->OriginalStr);
  return true;
}

void TzFGHRDlg::done(int Result) {
  if (Result == QDialog::Accepted) {
    bool ok = false;
    Contain(QStringLiteral("zFGHRDlg.FormCloseQuery"), [&] { ok = CloseQuery(); });
    if (!ok)
      return;
  }
  QDialog::done(Result);
}

TzFGHRDlg &zFGHRDlg() {
  QPointer<TzFGHRDlg> &dialog = Instance();
  if (!dialog)
    dialog = new TzFGHRDlg(nullptr);
  return *dialog;
}

void FreezFGHRDlg() {
  delete Instance().data();
}

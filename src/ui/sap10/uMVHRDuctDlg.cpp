#include "uMVHRDuctDlg.h"

#include "Sap_VarLookups.h"
#include "common.h"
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
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int Columns = 9;
constexpr int ProductRole = Qt::UserRole;

// The headers as the original names them; the cells follow the duct line (no status column,
// a qualifier column), so the third to ninth headers name what the cells hold.
const char *const Headers[Columns] = {"Ref.",          "Manufacturer id", "Manufacturer",
                                      "Brand",         "Model",           "Qualifier",
                                      "1st Year Made", "Final Year Made", "Duct type"};

QPointer<TMVHRDuctDlg> &Instance() {
  static QPointer<TMVHRDuctDlg> dialog;
  return dialog;
}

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

int WholeOrMinus1(const QString &Text) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  return ok ? v : -1;
}

} // namespace

TDuctLine TDuctLine::Parse(const QString &Line) {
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
  auto *top = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Manufacturer"), this));
  ManufacturersCB = new QComboBox(this);
  ManufacturersCB->setObjectName(QStringLiteral("ManufacturersCB"));
  ManufacturersCB->setMinimumWidth(300);
  left->addWidget(ManufacturersCB);
  DataBaseVersion = new QLabel(this);
  zDataBaseVersionNumberST = new QLabel(this);
  left->addWidget(DataBaseVersion);
  left->addWidget(zDataBaseVersionNumberST);
  auto *table = new QHBoxLayout;
  table->addWidget(new QLabel(QStringLiteral("Table:"), this));
  zTableFormatST = new QLabel(this);
  table->addWidget(zTableFormatST);
  table->addStretch(1);
  left->addLayout(table);
  NoProductsST = new QLabel(this);
  NoProductsST->setWordWrap(true);
  left->addWidget(NoProductsST);
  left->addStretch(1);
  top->addLayout(left);
  MakerAddressLB = new QListWidget(this);
  MakerAddressLB->setMaximumHeight(150);
  top->addWidget(MakerAddressLB, 1);
  main->addLayout(top);
  MechVentDuctSG = NewReadOnlyRowGrid(this, QStringLiteral("MechVentDuctSG"));
  MechVentDuctSG->setColumnCount(Columns);
  for (int c = 0; c < Columns; ++c)
    MechVentDuctSG->setHorizontalHeaderItem(c,
                                            new QTableWidgetItem(QString::fromLatin1(Headers[c])));
  main->addWidget(MechVentDuctSG, 1);
  auto *buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Use the selected duct"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  main->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(ManufacturersCB, &QComboBox::currentIndexChanged, this,
                   &TMVHRDuctDlg::ManufacturerChange);
  ConnectContained(MechVentDuctSG, &QTableWidget::currentCellChanged, this,
                   &TMVHRDuctDlg::GridClick);
  resize(900, 520);
}

TProductList *TMVHRDuctDlg::ProductList() const {
  TSingletonRef<TProductDatabasesSingle> products;
  try {
    if (zTableStringToLookup == QLatin1String("$341,442"))
      return &products->MVHRDuctSAP10List();
    return &products->MVHRDuct2012List();
  } catch (const EProductDatabasesError &) {
    return nullptr;
  }
}

void TMVHRDuctDlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("MVHRDuctDlg.FormShow"), [this] { FormShow(); });
}

void TMVHRDuctDlg::FormShow() {
  TSingletonRef<TProductDatabasesSingle> products;
  const TDAT_FileInformation *pcdb = products->PCDF10_Inf();
  DataBaseVersion->setText(
      Format("Database date %s", pcdb && pcdb->RevisionDate() > 0
                                     ? FormatDateTime("dd/mm/yyyy", pcdb->RevisionDate())
                                     : QString()));
  zTableFormatST->setText(zTableStringToLookup);
  QStringList brands;
  TProductList *list = ProductList();
  for (int i = 0; list && i < list->Count(); ++i) {
    const QString brand = TDuctLine::Parse(list->Items(i)->OriginalStr()).Brand;
    if (!brands.contains(brand))
      brands.append(brand);
  }
  std::sort(brands.begin(), brands.end(), [](const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  if (brands.isEmpty())
    NoProductsST->setText(QStringLiteral("No product database (PCDB) with MVHR ducts is loaded."));
  else
    NoProductsST->clear();
  {
    const QSignalBlocker block(ManufacturersCB);
    ManufacturersCB->clear();
    ManufacturersCB->addItems(brands);
    int chosen = brands.indexOf(SelectedMechVentDuctMakerStr);
    if (chosen < 0 && SelectedMechVentDuctMakerStr.contains(QLatin1Char('{')))
      chosen = brands.indexOf(SelectedMechVentDuctMakerStr.section(QLatin1Char('{'), 0, 0));
    if (chosen < 0 && brands.size() == 1)
      chosen = 0;
    ManufacturersCB->setCurrentIndex(chosen);
  }
  ManufacturerChange();
  for (int r = 0; r < MechVentDuctSG->rowCount(); ++r)
    if (MechVentDuctSG->item(r, 0)->text() == SelectedMechVentDuctStr) {
      MechVentDuctSG->setCurrentCell(r, 0);
      break;
    }
}

void TMVHRDuctDlg::ManufacturerChange() {
  MakerAddressLB->clear();
  MechVentDuctSG->clearContents();
  MechVentDuctSG->setRowCount(0);
  TProductList *list = ProductList();
  if (ManufacturersCB->currentIndex() < 0 || !list)
    return;
  const QString brand = ManufacturersCB->currentText();
  for (int i = 0; i < list->Count(); ++i) {
    const TDuctLine d = TDuctLine::Parse(list->Items(i)->OriginalStr());
    if (d.Brand.compare(brand, Qt::CaseInsensitive) != 0)
      continue;
    const int row = MechVentDuctSG->rowCount();
    MechVentDuctSG->setRowCount(row + 1);
    const QString cells[Columns] = {Format("%d", d.Index),
                                    Format("%d", d.ManuRef),
                                    d.ManuName,
                                    d.Brand,
                                    d.Model,
                                    d.Qualifier,
                                    d.Firstyear,
                                    d.Lastyear,
                                    DuctTypeName(d.DuctType)};
    for (int c = 0; c < Columns; ++c) {
      auto *item = new QTableWidgetItem(cells[c]);
      item->setData(ProductRole, i);
      MechVentDuctSG->setItem(row, c, item);
    }
  }
  MechVentDuctSG->resizeColumnsToContents();
  if (MechVentDuctSG->rowCount() > 0)
    MechVentDuctSG->setCurrentCell(0, 0);
  else
    PromptInformation(
        QStringLiteral("This manufacturer does not make a system that matches your criteria."));
}

void TMVHRDuctDlg::GridClick() {
  MakerAddressLB->clear();
  if (const TProductRecord *p = SelectedProduct())
    MakerAddressLB->addItems(ProductMakerDetails(TDuctLine::Parse(p->OriginalStr()).ManuRef));
}

const TProductRecord *TMVHRDuctDlg::SelectedProduct() const {
  const QTableWidgetItem *item = MechVentDuctSG->item(MechVentDuctSG->currentRow(), 0);
  TProductList *list = ProductList();
  if (!item || !list)
    return nullptr;
  const int position = item->data(ProductRole).toInt();
  return position >= 0 && position < list->Count() ? list->Items(position) : nullptr;
}

void TMVHRDuctDlg::done(int Result) {
  if (Result == QDialog::Accepted) {
    bool ok = true;
    Contain(QStringLiteral("MVHRDuctDlg.FormCloseQuery"), [&] {
      const TProductRecord *p = SelectedProduct();
      if (!p)
        return; // matches no duct: closes without a change
      const int status = TDuctLine::Parse(p->OriginalStr()).Status;
      if (status <= 0)
        return;
      const QString text = GetPCDBProductStatusText(status, zTableStringToLookup);
      if (status == 1) {
        PromptInformation(text);
        ok = false;
      } else {
        ok = PromptQuestion(text, pbYes | pbNo, pbNo) == pbYes;
      }
    });
    if (!ok)
      return;
  }
  QDialog::done(Result);
}

TMVHRDuctDlg &MVHRDuctDlg() {
  QPointer<TMVHRDuctDlg> &dialog = Instance();
  if (!dialog)
    dialog = new TMVHRDuctDlg(nullptr);
  return *dialog;
}

void FreeMVHRDuctDlg() {
  delete Instance().data();
}

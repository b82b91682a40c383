#include "uMechVentDB_SAP10_Dlg.h"

#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "uUserDefinedMechVentDetailsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString CentralTable = QStringLiteral("$323,431");
const QString DecentralTable = QStringLiteral("$322,428");
constexpr int ProductRole = Qt::UserRole; // position of the product in its list

const char *const Headers[TMechVentDB_SAP10_Dlg::FixedColumns] = {
    "Ref.",           "Manufacturer id", "Manufacturer",         "Brand", "Model",
    "Qualifier",      "1st Year Made",   "Final Year Made",      "Type",  "Duct",
    "Test duct size", "Summer by-pass",  "Configurations tested"};

QPointer<TMechVentDB_SAP10_Dlg> &Instance() {
  static QPointer<TMechVentDB_SAP10_Dlg> dialog;
  return dialog;
}

QString DuctName(int Type) {
  switch (Type) {
  case 0:
    return QStringLiteral("Unspecified");
  case 1:
    return QStringLiteral("Flexible");
  case 2:
    return QStringLiteral("Rigid");
  case 3:
    return QStringLiteral("Semi-Rigid");
  default:
    return QString();
  }
}

QString TestDuctSize(int Size) {
  switch (Size) {
  case 1:
    return QStringLiteral("125mm dia/204mm x 60mm");
  case 2:
    return QStringLiteral("100mm dia/100mm x 50mm");
  default:
    return QString();
  }
}

QString SummerByPass(int Value) {
  static const char *const names[] = {"Unknown", "no", "optional", "yes"};
  if (Value < 0)
    return QStringLiteral("n/a");
  return Value < 4 ? QString::fromLatin1(names[Value]) : QString();
}

int WholeOrMinus1(const QString &Text) {
  bool ok = false;
  const int v = Text.trimmed().toInt(&ok);
  return ok ? v : -1;
}

// The products of a list, null when the product lists are not there.
TProductList *ListFor(const QString &Table) {
  TSingletonRef<TProductDatabasesSingle> products;
  try {
    if (Table == CentralTable)
      return &products->CentralMEVSAP10List();
    if (Table == DecentralTable)
      return &products->DeCentralMEVSAP10List();
  } catch (const EProductDatabasesError &) {
  }
  return nullptr;
}

const TProductRecordHead *Head(const TProductRecord &r) {
  return r.As<TProductRecordHead>();
}

} // namespace

QSpinBox *NewCountSpinBox(QWidget *Parent) {
  auto *spin = new QSpinBox(Parent);
  spin->setRange(-99999, 99999);
  ConnectContained(spin, &QSpinBox::valueChanged, spin, [spin](int Value) {
    if (Value < 0)
      spin->setValue(0);
  });
  return spin;
}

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
  for (int k = 1; k <= 12 && k < f.size(); ++k)
    if (!f.at(k).trimmed().isEmpty())
      out.append(f.at(k).trimmed());
  return out;
}

TMechVentDB_SAP10_Dlg::TMechVentDB_SAP10_Dlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MechVentDB_SAP10_Dlg"));
  setWindowTitle(QStringLiteral("Mechanical Ventilation Database"));
  auto *main = new QVBoxLayout(this);

  auto *top = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Manufacturer"), this));
  MechVentrManufacturersCB = new QComboBox(this);
  MechVentrManufacturersCB->setObjectName(QStringLiteral("MechVentrManufacturersCB"));
  MechVentrManufacturersCB->setMinimumWidth(300);
  left->addWidget(MechVentrManufacturersCB);
  DataBaseVersion = new QLabel(this);
  zDataBaseVersionNumberST = new QLabel(this);
  auto *table = new QHBoxLayout;
  table->addWidget(new QLabel(QStringLiteral("Table:"), this));
  zTableFormatST = new QLabel(this);
  table->addWidget(zTableFormatST);
  table->addStretch(1);
  left->addWidget(DataBaseVersion);
  left->addWidget(zDataBaseVersionNumberST);
  left->addLayout(table);
  NoProductsST = new QLabel(this);
  NoProductsST->setWordWrap(true);
  left->addWidget(NoProductsST);
  left->addStretch(1);
  top->addLayout(left);
  BoilerMakerAddressLB = new QListWidget(this);
  BoilerMakerAddressLB->setObjectName(QStringLiteral("BoilerMakerAddressLB"));
  BoilerMakerAddressLB->setMaximumHeight(150);
  top->addWidget(BoilerMakerAddressLB, 1);
  main->addLayout(top);

  MechVentSG = NewReadOnlyRowGrid(this, QStringLiteral("MechVentSG"));
  main->addWidget(MechVentSG, 1);

  auto *lower = new QHBoxLayout;
  auto *options = new QVBoxLayout;
  MechVentInsulatedDuctCB = new QCheckBox(QStringLiteral("Insulated duct"), this);
  MechanicalVentMeasuredInstallationCB =
      new QCheckBox(QStringLiteral("Mechanical Vent Measured Installation"), this);
  MechVentMeasuredSPFEC = new QLineEdit(this);
  MechVentMeasuredSPFEC->setMaximumWidth(90);
  options->addWidget(MechVentInsulatedDuctCB);
  auto *measured = new QHBoxLayout;
  measured->addWidget(MechanicalVentMeasuredInstallationCB);
  measured->addWidget(MechVentMeasuredSPFEC);
  measured->addStretch(1);
  options->addLayout(measured);
  RGMechVentDuctLevel = new QGroupBox(QStringLiteral("Mech Vent Duct Insulation Level"), this);
  auto *levels = new QHBoxLayout(RGMechVentDuctLevel);
  DuctLevelGroup = new QButtonGroup(this);
  int id = 0;
  for (const char *t : {"None", "Level 1", "Level 2"}) {
    auto *rb = new QRadioButton(QString::fromLatin1(t), RGMechVentDuctLevel);
    DuctLevelGroup->addButton(rb, id++);
    levels->addWidget(rb);
  }
  options->addWidget(RGMechVentDuctLevel);
  lower->addLayout(options);

  MEVGB = new QGroupBox(QStringLiteral("Balanced or mechanical whole house ventilation"), this);
  auto *mev = new QFormLayout(MEVGB);
  MechVentNumberOfWetRoomsEC = NewCountSpinBox(MEVGB);
  MechVentNumberOfWetRoomsEC->setObjectName(QStringLiteral("MechVentNumberOfWetRoomsEC"));
  mev->addRow(QStringLiteral("Wet rooms excluding kitchen"), MechVentNumberOfWetRoomsEC);
  lower->addWidget(MEVGB);
  DecentralGB = NewDecentralGroup(this, SPF_EC, Num_EC, false);
  lower->addWidget(DecentralGB);
  lower->addStretch(1);
  main->addLayout(lower);

  auto *buttons = new QDialogButtonBox(this);
  QPushButton *use =
      buttons->addButton(QStringLiteral("Use the selected system"), QDialogButtonBox::AcceptRole);
  use->setObjectName(QStringLiteral("OKBT"));
  buttons->addButton(QDialogButtonBox::Cancel);
  main->addWidget(buttons);

  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(MechVentrManufacturersCB, &QComboBox::currentIndexChanged, this,
                   &TMechVentDB_SAP10_Dlg::ManufacturerChange);
  ConnectContained(MechVentSG, &QTableWidget::currentCellChanged, this,
                   &TMechVentDB_SAP10_Dlg::GridClick);
  ConnectContained(MechanicalVentMeasuredInstallationCB, &QCheckBox::toggled, this,
                   [this](bool On) { MechVentMeasuredSPFEC->setEnabled(On); });
  MechVentMeasuredSPFEC->setEnabled(false);
  ResetGrid(FixedColumns);
  resize(1100, 640);
}

bool TMechVentDB_SAP10_Dlg::IsDecentralised() const {
  return zTableStringToLookup == DecentralTable;
}

TProductList *TMechVentDB_SAP10_Dlg::ProductList() const {
  return ListFor(zTableStringToLookup);
}

void TMechVentDB_SAP10_Dlg::ResetGrid(int Columns) {
  MechVentSG->clear();
  MechVentSG->setRowCount(0);
  MechVentSG->setColumnCount(Columns);
  for (int c = 0; c < FixedColumns && c < Columns; ++c)
    MechVentSG->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(Headers[c])));
}

void TMechVentDB_SAP10_Dlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("MechVentDB_SAP10_Dlg.FormShow"), [this] { FormShow(); });
}

void TMechVentDB_SAP10_Dlg::FormShow() {
  TSingletonRef<TProductDatabasesSingle> products;
  const TDAT_FileInformation *pcdb = products->PCDF10_Inf();
  DataBaseVersion->setText(
      Format("Database date %s", pcdb && pcdb->RevisionDate() > 0
                                     ? FormatDateTime("dd/mm/yyyy", pcdb->RevisionDate())
                                     : QString()));
  zTableFormatST->setText(zTableStringToLookup);
  MEVGB->setVisible(!IsDecentralised());
  DecentralGB->setVisible(IsDecentralised());
  ResetGrid(FixedColumns);

  QStringList brands;
  TProductList *list = ProductList();
  for (int i = 0; list && i < list->Count(); ++i)
    if (const TProductRecordHead *h = Head(*list->Items(i)))
      if (!brands.contains(h->Brand))
        brands.append(h->Brand);
  std::sort(brands.begin(), brands.end(), [](const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  // Without the product database nothing can be picked: say so rather than show empty lists.
  if (!zTableStringToLookup.isEmpty() && brands.isEmpty())
    NoProductsST->setText(
        QStringLiteral("No product database (PCDB) with ventilation products is loaded."));
  else
    NoProductsST->clear();
  {
    const QSignalBlocker block(MechVentrManufacturersCB);
    MechVentrManufacturersCB->clear();
    MechVentrManufacturersCB->addItems(brands);
    int chosen = brands.indexOf(SelectedMechVentMakerStr);
    if (chosen < 0 && SelectedMechVentMakerStr.contains(QLatin1Char('{')))
      chosen = brands.indexOf(SelectedMechVentMakerStr.section(QLatin1Char('{'), 0, 0));
    if (chosen < 0 && brands.size() == 1)
      chosen = 0;
    MechVentrManufacturersCB->setCurrentIndex(chosen);
  }
  ManufacturerChange();
  for (int r = 0; r < MechVentSG->rowCount(); ++r)
    if (MechVentSG->item(r, 0) && MechVentSG->item(r, 0)->text() == SelectedMechVentStr) {
      MechVentSG->setCurrentCell(r, 0);
      break;
    }
}

void TMechVentDB_SAP10_Dlg::ManufacturerChange() {
  BoilerMakerAddressLB->clear();
  ResetGrid(FixedColumns);
  const QString brand = MechVentrManufacturersCB->currentText();
  TProductList *list = ProductList();
  if (MechVentrManufacturersCB->currentIndex() < 0 || !list)
    return;
  const bool central = !IsDecentralised();
  int columns = FixedColumns;
  const auto put = [this](int Row, int Column, const QString &Text, int Position) {
    auto *item = new QTableWidgetItem(Text);
    item->setData(ProductRole, Position);
    MechVentSG->setItem(Row, Column, item);
  };
  for (int i = 0; i < list->Count(); ++i) {
    const TProductRecord &entry = *list->Items(i);
    if (entry.TableStr() != zTableStringToLookup)
      continue;
    const TProductRecordHead *h = Head(entry);
    if (!h)
      continue;
    if (central ? h->Brand.compare(brand, Qt::CaseInsensitive) != 0 : h->Brand != brand)
      continue;
    const auto *c = entry.As<TCentralMEV_MVHR_SAP10>();
    const auto *d = entry.As<TDeCentralMEV_SAP10>();
    if (central && (!c || c->MainType != MainTypeToUse || c->IntegralOnly != TypeToFind))
      continue;
    if (!central && !d)
      continue;
    const int row = MechVentSG->rowCount();
    MechVentSG->setRowCount(row + 1);
    put(row, 0, Format("%d", h->Index), i);
    put(row, 1, Format("%d", h->ManuRef), i);
    put(row, 2, central ? c->ManuName : d->ManuName, i);
    put(row, 3, h->Brand, i);
    put(row, 4, h->Model, i);
    put(row, 5, h->Quaifier, i);
    put(row, 6, h->Firstyear, i);
    put(row, 7, h->Lastyear, i);
    put(row, 8, Format("%d", central ? c->MainType : d->MainType), i);
    put(row, 9, DuctName(central ? c->DuctingType : d->DuctingType), i);
    put(row, 10, central ? TestDuctSize(c->TestDuctSize) : QString(), i);
    put(row, 11, central ? SummerByPass(c->SummerByPass) : QString(), i);
    put(row, 12, Format("%d", central ? c->ExhaustConfigsTested : d->ConfigsTested), i);
    if (!central)
      continue;
    const auto &configs = c->ExhaustConfigsTestedList();
    const int needed = FixedColumns + 4 * int(configs.size());
    if (needed > columns) {
      MechVentSG->setColumnCount(needed);
      for (int k = (columns - FixedColumns) / 4; k < int(configs.size()); ++k) {
        const QString letter = QString(QChar(u'A' + k));
        const char *const names[] = {" Add. wet rooms", " Nom flow rate", " SFP",
                                     " Heat exchanger eff."};
        for (int n = 0; n < 4; ++n)
          MechVentSG->setHorizontalHeaderItem(
              FixedColumns + 4 * k + n,
              new QTableWidgetItem(letter + QString::fromLatin1(names[n])));
      }
      columns = needed;
    }
    for (int k = 0; k < int(configs.size()); ++k) {
      const TExhaustConfigTested &t = *configs.at(std::size_t(k));
      const int at = FixedColumns + 4 * k;
      put(row, at, Format("%d", t.NumAdditionalWetRooms()), i);
      put(row, at + 1, Format("%f", t.NominalTestFlow()), i);
      put(row, at + 2, Format("%f", t.SpecificFanPower()), i);
      put(row, at + 3, Format("%f", t.HeatExchangerEfficiency()), i);
    }
  }
  MechVentSG->resizeColumnsToContents();
  if (MechVentSG->rowCount() > 0)
    MechVentSG->setCurrentCell(0, 0);
  else
    PromptInformation(
        QStringLiteral("This manufacturer does not make a system that matches your criteria."));
}

const TProductRecord *TMechVentDB_SAP10_Dlg::SelectedProduct() const {
  const QTableWidgetItem *item = MechVentSG->item(MechVentSG->currentRow(), 0);
  TProductList *list = ProductList();
  if (!item || !list)
    return nullptr;
  const int position = item->data(ProductRole).toInt();
  return position >= 0 && position < list->Count() ? list->Items(position) : nullptr;
}

int TMechVentDB_SAP10_Dlg::SelectedIndex() const {
  const QTableWidgetItem *item = MechVentSG->item(MechVentSG->currentRow(), 0);
  return item ? WholeOrMinus1(item->text()) : -1;
}

int TMechVentDB_SAP10_Dlg::SelectedManuRef() const {
  const QTableWidgetItem *item = MechVentSG->item(MechVentSG->currentRow(), 1);
  return item ? WholeOrMinus1(item->text()) : -1;
}

void TMechVentDB_SAP10_Dlg::GridClick() {
  BoilerMakerAddressLB->clear();
  const int manuRef = SelectedManuRef();
  if (manuRef >= 0)
    BoilerMakerAddressLB->addItems(ProductMakerDetails(manuRef));
  const TProductRecord *p = SelectedProduct();
  if (!IsDecentralised() || !p)
    return;
  const QStringList f = p->OriginalStr().split(QLatin1Char(','));
  for (int k = 0; k < 6; ++k)
    SPF_EC[std::size_t(k)]->setText(Format("%0.3f", ValFloat(f.value(16 + 4 * k).trimmed())));
}

int TMechVentDB_SAP10_Dlg::DuctLevel() const {
  return DuctLevelGroup->checkedId();
}

void TMechVentDB_SAP10_Dlg::SetDuctLevel(int Level) {
  if (QAbstractButton *b = DuctLevelGroup->button(Level)) {
    b->setChecked(true);
    return;
  }
  DuctLevelGroup->setExclusive(false);
  for (QAbstractButton *b : DuctLevelGroup->buttons())
    b->setChecked(false);
  DuctLevelGroup->setExclusive(true);
}

bool TMechVentDB_SAP10_Dlg::CloseQuery() {
  const TProductRecord *p = SelectedProduct();
  if (SelectedIndex() < 0 || !p) {
    PromptInformation(QStringLiteral("Please select a boiler from the list."));
    return false;
  }
  const auto *c = p->As<TCentralMEV_MVHR_SAP10>();
  if (MEVGB->isVisibleTo(this) && c) {
    const int wet = MechVentNumberOfWetRoomsEC->value();
    QString tested;
    bool found = false;
    for (const auto &t : c->ExhaustConfigsTestedList()) {
      tested += Format("%d, ", t->NumAdditionalWetRooms());
      found = found || t->NumAdditionalWetRooms() == wet;
    }
    if (!found) {
      PromptInformation(QStringLiteral("\"Wet rooms excluding kitchen\" must be one of the "
                                       "tested configurations of ") +
                        tested);
      return false;
    }
  }
  int status = 0;
  if (c)
    status = c->CentralMEV_StatusFlag;
  else if (const auto *d = p->As<TDeCentralMEV_SAP10>())
    status = d->DeCentralMEV_StatusFlag;
  if (status == 0)
    return true;
  const QString text = GetPCDBProductStatusText(status, zTableStringToLookup);
  if (status == 1) {
    PromptInformation(text);
    return false;
  }
  return PromptQuestion(text, pbYes | pbNo, pbNo) == pbYes;
}

void TMechVentDB_SAP10_Dlg::done(int Result) {
  if (Result != QDialog::Rejected) {
    bool ok = false;
    Contain(QStringLiteral("MechVentDB_SAP10_Dlg.FormCloseQuery"), [&] { ok = CloseQuery(); });
    if (!ok)
      return;
  }
  QDialog::done(Result);
}

TMechVentDB_SAP10_Dlg &MechVentDB_SAP10_Dlg() {
  QPointer<TMechVentDB_SAP10_Dlg> &dialog = Instance();
  if (!dialog)
    dialog = new TMechVentDB_SAP10_Dlg(nullptr);
  return *dialog;
}

void FreeMechVentDB_SAP10_Dlg() {
  delete Instance().data();
}

/*
 * Lists the mechanical ventilation products of one brand, from either the central or the
 * decentralised table, and checks the chosen one before OK may close the dialog.
 * zTableStringToLookup steers the whole form: it selects the product list, the input group that is
 * visible and the record type a row must have. It has to be set before showing, together with the
 * stored maker and product and, for central systems, MainTypeToUse and TypeToFind. FormShow then
 * fills the brands, the grid and the selection in that order. On OK, CloseQuery tests the
 * selection, the number of wet rooms for central systems and finally the product status.
 */
#include "uMechVentDB_SAP10_Dlg.h"

#include "Sap10ProductRecords.h"
#include "common.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductPickerParts.h"
#include "uProductRecord.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "uUserDefinedMechVentDetailsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Compared literally with the opener's table text. Any other text gives no product list and counts
// as not decentralised.
const QString CentralTable = QStringLiteral("$323,431");
const QString DecentralTable = QStringLiteral("$322,428");

// Names the fixed columns only. ManufacturerChange adds four more for each tested configuration of
// a central product.
const char *const Headers[TMechVentDB_SAP10_Dlg::FixedColumns] = {
    "Ref.",           "Manufacturer id", "Manufacturer",         "Brand", "Model",
    "Qualifier",      "1st Year Made",   "Final Year Made",      "Type",  "Duct",
    "Test duct size", "Summer by-pass",  "Configurations tested"};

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

// Negative values read "n/a", 0 to 3 index the names and larger ones give an empty text: 2 reads
// "optional", 4 stays blank.
QString SummerByPass(int Value) {
  static const char *const names[] = {"Unknown", "no", "optional", "yes"};
  if (Value < 0)
    return QStringLiteral("n/a");
  return Value < 4 ? QString::fromLatin1(names[Value]) : QString();
}

// Returns -1 for an empty or non-whole text. SelectedIndex and SelectedManuRef return the same
// value when there is no cell, so their callers need just one test for below zero.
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
  // Reached for a table text that is neither constant as well as after a database error, so null
  // does not tell the two apart.
  return nullptr;
}

const TProductRecordHead *Head(const TProductRecord &r) {
  return r.As<TProductRecordHead>();
}

} // namespace

TMechVentDB_SAP10_Dlg::TMechVentDB_SAP10_Dlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MechVentDB_SAP10_Dlg"));
  setWindowTitle(QStringLiteral("Mechanical Ventilation Database"));
  auto *main = new QVBoxLayout(this);

  const TPickerHead head = AddPickerHead(
      this, main,
      {.ManufacturersName = "MechVentrManufacturersCB", .MakerListName = "BoilerMakerAddressLB"});
  MechVentrManufacturersCB = head.Manufacturers;
  DataBaseVersion = head.DataBaseVersion;
  zDataBaseVersionNumberST = head.VersionNumber;
  zTableFormatST = head.TableFormat;
  NoProductsST = head.NoProducts;
  BoilerMakerAddressLB = head.MakerAddress;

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
  // The button ids run 0, 1, 2 in the order of the captions and are what DuctLevel returns, so
  // reordering the captions would change the meaning of a level.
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

  AddOkCancelButtons(*this, *main, QStringLiteral("Use the selected system"))
      ->setObjectName(QStringLiteral("OKBT"));

  ConnectPickerHandlers(
      this, MechVentrManufacturersCB, MechVentSG, [this] { ManufacturerChange(); },
      [this] { GridClick(); });
  ConnectContained(MechanicalVentMeasuredInstallationCB, &QCheckBox::toggled, this,
                   [this](bool On) { MechVentMeasuredSPFEC->setEnabled(On); });
  // toggled fires only when the box changes, and it starts unchecked, so the matching disabled
  // state has to be set once by hand.
  MechVentMeasuredSPFEC->setEnabled(false);
  ResetGrid(FixedColumns);
  resize(1100, 640);
}

// Only the exact decentralised text counts; an empty or unknown table is handled on the central
// branch.
bool TMechVentDB_SAP10_Dlg::IsDecentralised() const {
  return zTableStringToLookup == DecentralTable;
}

TProductList *TMechVentDB_SAP10_Dlg::ProductList() const {
  return ListFor(zTableStringToLookup);
}

void TMechVentDB_SAP10_Dlg::ResetGrid(int Columns) {
  ResetProductGrid(MechVentSG, Columns, Headers);
}

void TMechVentDB_SAP10_Dlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("MechVentDB_SAP10_Dlg.FormShow"), [this] { FormShow(); });
}

void TMechVentDB_SAP10_Dlg::FormShow() {
  DataBaseVersion->setText(DatabaseDateText());
  zTableFormatST->setText(zTableStringToLookup);
  // Exactly one of the two groups is shown. CloseQuery relies on this one's visibility to decide
  // whether the wet rooms have to be checked.
  MEVGB->setVisible(!IsDecentralised());
  DecentralGB->setVisible(IsDecentralised());
  ResetGrid(FixedColumns);

  const QStringList brands =
      CollectBrands(ProductList(), Qt::CaseInsensitive,
                    [](const TProductRecord &Entry) -> std::optional<QString> {
                      if (const TProductRecordHead *h = Head(Entry))
                        return h->Brand;
                      // An entry without a record head has no brand to offer and returns no value,
                      // rather than an empty brand name.
                      return std::nullopt;
                    });
  // Without the product database nothing can be picked: say so rather than show empty lists.
  ListBrandsAtStoredMaker(
      MechVentrManufacturersCB, NoProductsST, brands, SelectedMechVentMakerStr,
      zTableStringToLookup.isEmpty()
          ? QString()
          : QStringLiteral("No product database (PCDB) with ventilation products is loaded."));
  // Called directly so that the grid holds the restored maker's products before the stored one is
  // looked for in it.
  ManufacturerChange();
  SelectProductRow(MechVentSG, SelectedMechVentStr);
}

void TMechVentDB_SAP10_Dlg::ManufacturerChange() {
  BoilerMakerAddressLB->clear();
  ResetGrid(FixedColumns);
  const bool central = !IsDecentralised();
  // The widest layout needed so far in this listing. It grows with the product that has the most
  // tested configurations and does not shrink for later rows.
  int columns = FixedColumns;
  ListBrandProducts(
      MechVentrManufacturersCB, MechVentSG, ProductList(),
      [&](int Position, const TProductRecord &Entry, const QString &Brand) {
        if (Entry.TableStr() != zTableStringToLookup)
          return;
        const TProductRecordHead *h = Head(Entry);
        if (!h)
          return;
        if (central ? h->Brand.compare(Brand, Qt::CaseInsensitive) != 0 : h->Brand != Brand)
          return;
        const auto *c = Entry.As<TCentralMEV_MVHR_SAP10>();
        const auto *d = Entry.As<TDeCentralMEV_SAP10>();
        // Central rows must also match the main type and the integral setting the opener asked
        // for. This test and the next guarantee that c or d, whichever the branch uses, is not
        // null in the cell texts below.
        if (central && (!c || c->MainType != MainTypeToUse || c->IntegralOnly != TypeToFind))
          return;
        if (!central && !d)
          return;
        const TProductRow row(MechVentSG, Position);
        const QString texts[FixedColumns] = {
            Format("%d", h->Index),
            Format("%d", h->ManuRef),
            central ? c->ManuName : d->ManuName,
            h->Brand,
            h->Model,
            h->Quaifier,
            h->Firstyear,
            h->Lastyear,
            Format("%d", central ? c->MainType : d->MainType),
            DuctName(central ? c->DuctingType : d->DuctingType),
            central ? TestDuctSize(c->TestDuctSize) : QString(),
            central ? SummerByPass(c->SummerByPass) : QString(),
            Format("%d", central ? c->ExhaustConfigsTested : d->ConfigsTested)};
        row.PutFrom(0, texts);
        if (!central)
          return;
        const auto &configs = c->ExhaustConfigsTestedList();
        // Four columns per tested configuration follow the fixed ones. With the 13 fixed headings,
        // a product with three configurations needs 13 + 4 * 3 = 25 columns.
        const int needed = FixedColumns + 4 * int(configs.size());
        if (needed > columns) {
          MechVentSG->setColumnCount(needed);
          // Adds headers only for configurations not labelled yet. If an earlier row widened the
          // grid to 21 columns and this one needs 25, k starts at (21 - 13) / 4 = 2, so only the
          // four "C" headers are added, in columns 21 to 24.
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
          // Columns are counted from 0, so configuration k starts right after the fixed columns
          // and the k blocks before it. The four values must keep the order of the header names
          // above.
          const int at = FixedColumns + 4 * k;
          row.Put(at, Format("%d", t.NumAdditionalWetRooms()));
          row.Put(at + 1, Format("%f", t.NominalTestFlow()));
          row.Put(at + 2, Format("%f", t.SpecificFanPower()));
          row.Put(at + 3, Format("%f", t.HeatExchangerEfficiency()));
        }
      });
}

const TProductRecord *TMechVentDB_SAP10_Dlg::SelectedProduct() const {
  return SelectedListProduct(MechVentSG, ProductList());
}

int TMechVentDB_SAP10_Dlg::SelectedIndex() const {
  // With no current row the row number is -1, for which item returns null, so the result is -1.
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
  // The rest applies to decentralised products alone; for a central one the click just refreshes
  // the maker's address.
  if (!IsDecentralised() || !p)
    return;
  const QStringList f = p->OriginalStr().split(QLatin1Char(','));
  // The six figures stand in every fourth field from 16: k = 0 reads field 16, k = 1 field 20 and
  // k = 5 field 36. Each click on a product overwrites what the boxes held.
  for (int k = 0; k < 6; ++k)
    SPF_EC[std::size_t(k)]->setText(Format("%0.3f", ValFloat(f.value(16 + 4 * k).trimmed())));
}

// Gives 0 to 2, or -1 when no level is checked.
int TMechVentDB_SAP10_Dlg::DuctLevel() const {
  return DuctLevelGroup->checkedId();
}

void TMechVentDB_SAP10_Dlg::SetDuctLevel(int Level) {
  if (QAbstractButton *b = DuctLevelGroup->button(Level)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the buttons are cleared. This is how a level without a button, such as -1, comes to show
  // no choice.
  DuctLevelGroup->setExclusive(false);
  for (QAbstractButton *b : DuctLevelGroup->buttons())
    b->setChecked(false);
  DuctLevelGroup->setExclusive(true);
}

bool TMechVentDB_SAP10_Dlg::CloseQuery() {
  const TProductRecord *p = SelectedProduct();
  // Both are tested: the reference cell must hold a number, and a product must be found for the
  // selected row.
  if (SelectedIndex() < 0 || !p) {
    PromptInformation(QStringLiteral("Please select a boiler from the list."));
    return false;
  }
  const auto *c = p->As<TCentralMEV_MVHR_SAP10>();
  // isVisibleTo asks whether the group would show if the dialog were shown, so the answer does not
  // depend on the dialog being on screen at that moment.
  if (MEVGB->isVisibleTo(this) && c) {
    const int wet = MechVentNumberOfWetRoomsEC->value();
    QString tested;
    bool found = false;
    // Runs through the whole list even after a match, because the message names every tested
    // number. With 1, 2 and 3 tested, an entry of 4 is refused and the text ends in "1, 2, 3, ".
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
  // Stays 0 if the record is of neither type; otherwise the flag comes from the record type that
  // matches.
  int status = 0;
  if (c)
    status = c->CentralMEV_StatusFlag;
  else if (const auto *d = p->As<TDeCentralMEV_SAP10>())
    status = d->DeCentralMEV_StatusFlag;
  return AcceptProductStatus(status, zTableStringToLookup);
}

void TMechVentDB_SAP10_Dlg::done(int Result) {
  // The base done, which closes the dialog, runs only if DialogMayClose agrees, so a false from
  // CloseQuery keeps the user's selection and entries on screen.
  if (DialogMayClose(Result, QStringLiteral("MechVentDB_SAP10_Dlg.FormCloseQuery"),
                     [this] { return CloseQuery(); }))
    QDialog::done(Result);
}

TMechVentDB_SAP10_Dlg &MechVentDB_SAP10_Dlg() {
  return SharedPicker<TMechVentDB_SAP10_Dlg>();
}

void FreeMechVentDB_SAP10_Dlg() {
  FreeSharedPicker<TMechVentDB_SAP10_Dlg>();
}

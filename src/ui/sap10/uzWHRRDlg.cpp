/*
 * Lets the user choose waste water heat recovery products from a database grid for three slots:
 * two instantaneous systems and one storage system. FillLists offers the brands of the table in
 * zTableStringToLookup, a change of brand refills the grid, and SelectSystem checks the product of
 * the current row before storing it. A slot is a visible summary label paired with a hidden label
 * that keeps the product's line, and storage excludes the two instantaneous slots. The table
 * string steers the product list, the row filter, the type checks and the visible controls, so it
 * has to be set before FillLists and before showing.
 */
#include "uzWHRRDlg.h"

#include "WWHR.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductPickerParts.h"
#include "uProductRecord.h"
#include "uPromptService.h"
#include "uSingle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The two table strings are tested in different places. ProductList takes the SAP10 list only for
// Sap10Table and the 2009 list for any other string, while FormShow and SelectSystem hide the
// storage controls and skip the type checks only for OlderTable.
const QString Sap10Table = QStringLiteral("$353,454");
const QString OlderTable = QStringLiteral("$351,451");

// The order must match the texts array in WWHRManufacturersCBChange. Two columns are also read
// back by position: SelectSystem takes the product index from column 0 and WWHRSGClick passes
// column 1, the manufacturer id.
const char *const Headers[TzWHRRDlg::Columns] = {
    "Ref.",          "Manufacturer id", "Manufacturer", "Brand",       "Model",        "Qualifier",
    "1st Year Made", "Final Year Made", "Efficiency",   "Utilisation", "DB Entry Date"};

QLabel *SummaryLabel(QWidget *Parent, const char *Name) {
  auto *l = new QLabel(Parent);
  l->setObjectName(QString::fromLatin1(Name));
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(320);
  return l;
}

// Used as storage rather than display. An explicit hide() keeps the label hidden when its parent
// is shown, and a hidden widget takes no room in a layout.
QLabel *SavedLabel(QWidget *Parent, const char *Name) {
  auto *l = new QLabel(Parent);
  l->setObjectName(QString::fromLatin1(Name));
  l->hide();
  return l;
}

QSpinBox *Count(QWidget *Parent, const char *Name) {
  QSpinBox *s = NewCountSpinBox(Parent);
  s->setObjectName(QString::fromLatin1(Name));
  s->setMaximumWidth(80);
  return s;
}

QPushButton *Button(QWidget *Parent, const char *Text, const char *Name) {
  auto *b = new QPushButton(QString::fromLatin1(Text), Parent);
  b->setObjectName(QString::fromLatin1(Name));
  // Push buttons in a QDialog are auto-default unless told otherwise, so without this the Enter
  // key could press a Select or Clear button.
  b->setAutoDefault(false);
  return b;
}

} // namespace

TzWHRRDlg::TzWHRRDlg(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("zWHRRDlg"));
  setWindowTitle(QStringLiteral("WWHR Database"));
  auto *main = new QVBoxLayout(this);

  // The shared helper builds the top of the dialog. Its widgets are copied into the members
  // because the handlers and the opener reach them there.
  const TPickerHead head =
      AddPickerHead(this, main, HeatRecoveryHeadLook("WWHRManufacturersCB", true));
  WWHRManufacturersCB = head.Manufacturers;
  DataBaseVersion = head.DataBaseVersion;
  DataBaseVersionNumberST = head.VersionNumber;
  zTableFormatST = head.TableFormat;
  BoilerMakerAddressLB = head.MakerAddress;

  WWHRSG = NewReadOnlyRowGrid(this, QStringLiteral("WWHRSG"));
  main->addWidget(WWHRSG, 1);

  // The chosen systems with the buttons that choose and clear them.
  auto *chosen = new QGroupBox(QStringLiteral("Selected systems"), this);
  auto *grid = new QGridLayout(chosen);
  SelectSystem1BT = Button(chosen, "Select as instantaneous system 1", "SelectSystem1BT");
  SelectSystem2BT = Button(chosen, "Select as instantaneous system 2", "SelectSystem2BT");
  SelectStorageBT = Button(chosen, "Select as storage system", "SelectStorageBT");
  ClearSystem1BT = Button(chosen, "Clear", "ClearSystem1BT");
  ClearSystem2BT = Button(chosen, "Clear", "ClearSystem2BT");
  ClearStorageBT = Button(chosen, "Clear", "ClearStorageBT");
  System1ST = SummaryLabel(chosen, "System1ST");
  System2ST = SummaryLabel(chosen, "System2ST");
  StorageSystemST = SummaryLabel(chosen, "StorageSystemST");
  SavedSystem1ST = SavedLabel(chosen, "SavedSystem1ST");
  SavedSystem2ST = SavedLabel(chosen, "SavedSystem2ST");
  SavedStorageSystemST = SavedLabel(chosen, "SavedStorageSystemST");
  WWHR_ShowersWithBath1EC = Count(chosen, "WWHR_ShowersWithBath1EC");
  WWHR_ShowersWithOUTBath1EC = Count(chosen, "WWHR_ShowersWithOUTBath1EC");
  WWHR_ShowersWithBath2EC = Count(chosen, "WWHR_ShowersWithBath2EC");
  WWHR_ShowersWithOUTBath2EC = Count(chosen, "WWHR_ShowersWithOUTBath2EC");
  grid->addWidget(new QLabel(QStringLiteral("Mixer showers in rooms with bath"), chosen), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("without bath"), chosen), 0, 4);
  grid->addWidget(SelectSystem1BT, 1, 0);
  grid->addWidget(System1ST, 1, 1);
  grid->addWidget(ClearSystem1BT, 1, 2);
  grid->addWidget(WWHR_ShowersWithBath1EC, 1, 3);
  grid->addWidget(WWHR_ShowersWithOUTBath1EC, 1, 4);
  grid->addWidget(SelectSystem2BT, 2, 0);
  grid->addWidget(System2ST, 2, 1);
  grid->addWidget(ClearSystem2BT, 2, 2);
  grid->addWidget(WWHR_ShowersWithBath2EC, 2, 3);
  grid->addWidget(WWHR_ShowersWithOUTBath2EC, 2, 4);
  grid->setColumnStretch(1, 1);
  main->addWidget(chosen);

  auto *lower = new QHBoxLayout;
  auto *rooms = new QFormLayout;
  WWHR_TotalBatherroomsEC = Count(this, "WWHR_TotalBatherroomsEC");
  rooms->addRow(QStringLiteral("Total rooms with shower and/or bath"), WWHR_TotalBatherroomsEC);
  lower->addLayout(rooms);
  StorageGB = new QGroupBox(QStringLiteral("Storage system"), this);
  StorageGB->setObjectName(QStringLiteral("StorageGB"));
  auto *storage = new QGridLayout(StorageGB);
  // The storage buttons and labels were created as children of the "Selected systems" box. Adding
  // them to this layout moves them under StorageGB, so hiding that group in FormShow hides them as
  // well.
  storage->addWidget(SelectStorageBT, 0, 0);
  storage->addWidget(StorageSystemST, 0, 1);
  storage->addWidget(ClearStorageBT, 0, 2);
  storage->addWidget(SavedStorageSystemST, 0, 3);
  WWHRTotalShowersAndBathsSP = Count(StorageGB, "WWHRTotalShowersAndBathsSP");
  WWHR_BathsAndShowersToWWHRSSP = Count(StorageGB, "WWHR_BathsAndShowersToWWHRSSP");
  WWHRDedicatedStorageVolumeEC = new QLineEdit(StorageGB);
  WWHRDedicatedStorageVolumeEC->setObjectName(QStringLiteral("WWHRDedicatedStorageVolumeEC"));
  WWHRDedicatedStorageVolumeEC->setMaximumWidth(90);
  auto *counts = new QFormLayout;
  counts->addRow(QStringLiteral("Total number of baths and showers (any type)"),
                 WWHRTotalShowersAndBathsSP);
  counts->addRow(QStringLiteral("Number of baths and showers whose waste water is routed through "
                                "the WWHRS"),
                 WWHR_BathsAndShowersToWWHRSSP);
  counts->addRow(QStringLiteral("Dedicated WWHRS storage volume (litres)"),
                 WWHRDedicatedStorageVolumeEC);
  storage->addLayout(counts, 1, 0, 1, 3);
  storage->setColumnStretch(1, 1);
  lower->addWidget(StorageGB, 1);
  main->addLayout(lower);
  // These two hidden labels become children of the dialog here, and keep their texts without
  // taking any space.
  main->addWidget(SavedSystem1ST);
  main->addWidget(SavedSystem2ST);

  AddOkCancelButtons(*this, *main);
  ConnectPickerHandlers(
      this, WWHRManufacturersCB, WWHRSG, [this] { WWHRManufacturersCBChange(); },
      [this] { WWHRSGClick(); });
  ConnectContained(SelectSystem1BT, &QPushButton::clicked, this,
                   [this] { SelectSystem(ssSystem1); });
  ConnectContained(SelectSystem2BT, &QPushButton::clicked, this,
                   [this] { SelectSystem(ssSystem2); });
  ConnectContained(SelectStorageBT, &QPushButton::clicked, this,
                   [this] { SelectSystem(ssStorage); });
  ConnectContained(ClearSystem1BT, &QPushButton::clicked, this, [this] { ClearSystem(ssSystem1); });
  ConnectContained(ClearSystem2BT, &QPushButton::clicked, this, [this] { ClearSystem(ssSystem2); });
  ConnectContained(ClearStorageBT, &QPushButton::clicked, this, [this] { ClearSystem(ssStorage); });
  resize(1150, 700);
}

// The list is looked up afresh at each call, so a new zTableStringToLookup takes effect at the
// next FillLists or change of brand, but does not by itself refresh what is already displayed.
TProductList *TzWHRRDlg::ProductList() const {
  TSingletonRef<TProductDatabasesSingle> products;
  if (!products->PCDBListsCreated())
    return nullptr;
  return zTableStringToLookup == Sap10Table ? &products->WWHRSAP10List()
                                            : &products->WWHR2009List();
}

void TzWHRRDlg::FillLists() {
  ResetProductGrid(WWHRSG, Columns, Headers);
  const QStringList brands =
      CollectBrands(ProductList(), Qt::CaseSensitive,
                    [this](const TProductRecord &Entry) -> std::optional<QString> {
                      // The record's own table string is compared as well as the list being chosen
                      // by table, so records of another table add no brand.
                      if (Entry.TableStr() != zTableStringToLookup)
                        return std::nullopt;
                      return TWWHR(Entry.TableStr(), Entry.OriginalStr()).Brand;
                    });
  FillManufacturers(WWHRManufacturersCB, brands, -1);
}

void TzWHRRDlg::SelectManufacturer(const QString &Brand) {
  ChooseManufacturerQuietly(WWHRManufacturersCB, Brand);
  // The handler is called directly, so the grid is refilled even when Brand was already the
  // current entry.
  WWHRManufacturersCBChange();
}

void TzWHRRDlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  // Qt also sends show events when a minimised window is restored. FormShow only derives labels
  // and visibility from zTableStringToLookup, so running it again gives the same result.
  Contain(QStringLiteral("zWHRRDlg.FormShow"), [this] { FormShow(); });
}

void TzWHRRDlg::FormShow() {
  DataBaseVersion->setText(DatabaseDateText());
  zTableFormatST->setText(zTableStringToLookup);
  const bool older = zTableStringToLookup == OlderTable;
  // Visibility is set both ways because the shared instance may be opened for the older table
  // first and for the SAP10 table afterwards.
  StorageGB->setVisible(!older);
  SelectStorageBT->setVisible(!older);
}

void TzWHRRDlg::WWHRManufacturersCBChange() {
  // The maker's address belongs to a selected row, so it is cleared together with the rows before
  // the new brand is listed.
  BoilerMakerAddressLB->clear();
  WWHRSG->setRowCount(0);
  ListBrandProducts(WWHRManufacturersCB, WWHRSG, ProductList(),
                    [this](int Position, const TProductRecord &Entry, const QString &Brand) {
                      if (Entry.TableStr() != zTableStringToLookup)
                        return;
                      const TWWHR w(Entry.TableStr(), Entry.OriginalStr());
                      // Upper and lower case count as equal here: a product stored under "ABC" is
                      // listed when the box shows "Abc".
                      if (w.Brand.compare(Brand, Qt::CaseInsensitive) != 0)
                        return;
                      // One text for each entry of Headers, in the same order. An efficiency of -1
                      // gives an empty cell, while 45.5 is shown as "45.50"; the utilisation
                      // factor is formatted whatever its value.
                      const QString texts[Columns] = {
                          Format("%d", w.Index),
                          Format("%d", w.ManuRef),
                          w.Manu,
                          w.Brand,
                          w.Model,
                          w.Quaifier,
                          w.Firstyear,
                          w.Lastyear,
                          w.MixerShowerEfficiency == -1 ? QString()
                                                        : Format("%0.2f", w.MixerShowerEfficiency),
                          Format("%0.2f", w.MixerShowerUtilisationFactor),
                          w.Updated};
                      TProductRow(WWHRSG, Position).PutFrom(0, texts);
                    });
}

void TzWHRRDlg::WWHRSGClick() {
  ShowMakerOfSelectedRow(BoilerMakerAddressLB, WWHRSG, 1);
}

// Works in two stages: every check comes first, and only then are labels changed, so a refused
// product leaves the earlier choice and its counts as they were. The grid supplies just the index;
// the product itself is read again from the database.
bool TzWHRRDlg::SelectSystem(TSystemSlot Slot) {
  // With no current row, currentRow() is -1 and item() returns null, so the method ends with false
  // and without a message. A first cell that holds no whole number ends the same way.
  const QTableWidgetItem *item = WWHRSG->item(WWHRSG->currentRow(), 0);
  int index = 0;
  if (!item || !TryStrToInt(item->text(), index))
    return false;
  TSingletonRef<TProductDatabasesSingle> products;
  const TProductRecord *entry = products->GetWWHR(index, zTableStringToLookup);
  if (!entry)
    return false;
  const TWWHR w(zTableStringToLookup, entry->OriginalStr());
  if (!AcceptProductStatus(w.WWHR_StatusFlag, zTableStringToLookup))
    return false;
  // Products of the older table skip the type and qualifier checks. For other tables, slots 1 and
  // 2 need an instantaneous product and the storage slot needs a storage product.
  if (zTableStringToLookup != OlderTable) {
    if (Slot != ssStorage && !w.IsInstantaneous()) {
      PromptInformation(QStringLiteral("The selected WWHR system is not an instantaneous type"));
      return false;
    }
    if (Slot == ssStorage && !w.IsStorage()) {
      PromptInformation(QStringLiteral("The selected WWHR system is not a storage type"));
      return false;
    }
    // Only slot 2 of a SAP10 dwelling is restricted, and the comparison is exact: "System A" or
    // "system b" is refused here, though slot 1 would take either.
    if (Slot == ssSystem2 && IsSAP10Dwelling && w.Quaifier != u"System B") {
      PromptInformation(QStringLiteral("Use qualifier System B for instantaneous system 2"));
      return false;
    }
  }
  SetSystem(Slot, w.getSummaryStr(), w.OriginalStr);
  // Keeps storage and instantaneous systems from being chosen together. With systems 1 and 2 set,
  // choosing storage empties both and zeroes their shower counts; choosing system 2 empties
  // storage but leaves system 1 and its counts alone.
  if (Slot == ssStorage) {
    ClearSystem(ssSystem1);
    ClearSystem(ssSystem2);
  } else {
    ClearSystem(ssStorage);
  }
  return true;
}

void TzWHRRDlg::SetSystem(TSystemSlot Slot, const QString &Summary, const QString &Line) {
  // Both arrays are indexed by TSystemSlot, so they must follow the order of the enum: ssSystem1
  // is 0, ssSystem2 is 1 and ssStorage is 2.
  QLabel *shown[] = {System1ST, System2ST, StorageSystemST};
  QLabel *saved[] = {SavedSystem1ST, SavedSystem2ST, SavedStorageSystemST};
  shown[Slot]->setText(Summary);
  saved[Slot]->setText(Line);
}

// Empties both labels of the slot and also resets the entries that describe only that system.
// SetSystem alone leaves those entries untouched. The total of rooms belongs to no slot and is
// kept.
void TzWHRRDlg::ClearSystem(TSystemSlot Slot) {
  SetSystem(Slot, QString(), QString());
  switch (Slot) {
  case ssSystem1:
    WWHR_ShowersWithBath1EC->setValue(0);
    WWHR_ShowersWithOUTBath1EC->setValue(0);
    break;
  case ssSystem2:
    WWHR_ShowersWithBath2EC->setValue(0);
    WWHR_ShowersWithOUTBath2EC->setValue(0);
    break;
  case ssStorage:
    WWHRTotalShowersAndBathsSP->setValue(0);
    WWHR_BathsAndShowersToWWHRSSP->setValue(0);
    WWHRDedicatedStorageVolumeEC->clear();
    break;
  }
}

void TzWHRRDlg::done(int Result) {
  // Cancel and Escape arrive as Rejected and skip the check. Returning without calling
  // QDialog::done is what keeps the dialog open.
  if (Result != QDialog::Rejected && WWHR_TotalBatherroomsEC->value() < 0) {
    PromptInformation(QStringLiteral("Enter an total number of show/bath rooms"));
    return;
  }
  QDialog::done(Result);
}

TzWHRRDlg &zWHRRDlg() {
  return SharedPicker<TzWHRRDlg>();
}

// A reference obtained earlier from zWHRRDlg must not be used after this call; ask for the picker
// again instead.
void FreezWHRRDlg() {
  FreeSharedPicker<TzWHRRDlg>();
}

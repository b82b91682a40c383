/*
 * Lets the user pick a product from the loaded SAP 10 lists and applies it to a dwelling's heating
 * system. SelectHeatingProduct drives it: it sets TableStringToLookup and the preselected texts,
 * calls FillListAndClearTable, runs the dialog, then hands the chosen table, reference and storage
 * heater lines to ApplyHeatingProductChoice and updates the page. TableStringToLookup steers the
 * headings, panels, product list and filters, so it must be set before the list is filled. Filling
 * runs from brands to rows to the maker's address, and OK closes the dialog after CloseAccepted
 * agrees.
 */
#include "uSelectBoilerSAP10Dlg.h"

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uSap10PrimaryHeatingPage.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString HeatPumps = QString::fromLatin1(Sap10HeatPumpTable);
const QString StorageHeaters = QString::fromLatin1(Sap10StorageHeaterTable);
// Limits the sum of the quantities over all lines, not the number of lines. The message in
// AddStorageHeaterBTClick spells out the 4, so both must change together.
constexpr int MaximumStorageHeaters = 4;

// Cuts the text of the popup entries at drawing time. The items keep their full text, which
// findText and currentText go on using.
class TMakerCutDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    Option->text = TSap10MakerComboBox::DisplayText(Option->text);
  }
};

template <class W> W *Named(W *Widget, const char *Name) {
  Widget->setObjectName(QString::fromLatin1(Name));
  return Widget;
}

// Both sides of a brand comparison must pass through this, since the result depends on the system
// locale.
QString Lower(const QString &Text) {
  return QLocale::system().toLower(Text);
}

// The question of a product whose status is not 0 or 1.
bool AskStatus(const QString &StatusText) {
  return PromptQuestion(Format("The status of this product is \"%s\". Are you sure you want to "
                               "use it?",
                               StatusText)) == pbYes;
}

// Callers deal with statuses 0 and 1 before asking for a text, so those two have no case here and
// would read as "unknown".
QString StorageHeaterStatusText(int Status) {
  switch (Status) {
  case 2:
    return QStringLiteral("under investigation");
  case 3:
    return QStringLiteral("not valid");
  case 4:
    return QStringLiteral(
        "The SAP Boiler methodology is currently being reviewed. This entry may change.");
  default:
    return QStringLiteral("unknown");
  }
}

// Frees a counted singleton reference when the scope ends.
struct TProductsRef {
  // Each object takes one reference and gives it back once. Copying is deleted because two
  // destructors would then free a single Create.
  TProductDatabasesSingle *P = TSingleton::Create<TProductDatabasesSingle>();
  ~TProductsRef() { P->Free(); }
  TProductsRef() = default;
  TProductsRef(const TProductsRef &) = delete;
  TProductsRef &operator=(const TProductsRef &) = delete;
};

} // namespace

// ---- Manufacturer list ------------------------------------------------------------------------

TSap10MakerComboBox::TSap10MakerComboBox(QWidget *parent) : QComboBox(parent) {
  setItemDelegate(new TMakerCutDelegate(this));
}

// Cuts at the first brace: "Acme{12}" shows as "Acme". The test is > 0, not >= 0, so an entry that
// starts with a brace is shown whole instead of blank.
QString TSap10MakerComboBox::DisplayText(const QString &Entry) {
  const qsizetype brace = Entry.indexOf(u'{');
  return brace > 0 ? Entry.left(brace) : Entry;
}

// The delegate draws the popup but not the closed box, so the current text is cut again here
// before the frame and label are drawn.
void TSap10MakerComboBox::paintEvent(QPaintEvent *) {
  Contain(QStringLiteral("MakerComboBox.paintEvent"), [this] {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = DisplayText(option.currentText);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  });
}

// ---- Picker -----------------------------------------------------------------------------------

TSelectBoilerSAP10Dlg::TSelectBoilerSAP10Dlg(QWidget *parent, TSAP10HeatingSystem *HeatingSystem,
                                             TSAP10HeatingGroup *HeatingGroup, TSap10Fuel *Fuel,
                                             const TSap10FuelList *FuelList)
    : TfrmQelBase(parent), FHeatingSystem(HeatingSystem), FHeatingGroup(HeatingGroup), FFuel(Fuel),
      FFuelList(FuelList), FProducts(TSingleton::Create<TProductDatabasesSingle>()) {
  setObjectName(QStringLiteral("SelectBoilerSAP10Dlg"));
  setWindowTitle(QStringLiteral("BRE Boilers Database SAP10"));
  auto *main = new QVBoxLayout(this);

  auto *top = new QGridLayout;
  DataBaseVersion = Named(new QLabel(this), "DataBaseVersion");
  DataBaseVersionNumberST = Named(new QLabel(this), "DataBaseVersionNumberST");
  zTableFormatST = Named(new QLabel(this), "zTableFormatST");
  BoilerManufacturersCB = Named(new TSap10MakerComboBox(this), "BoilerManufacturersCB");
  BoilerManufacturersCB->setMinimumWidth(280);
  BoilerManufacturersCB->setMaxVisibleItems(25);
  BoilerMakerAddressLB = Named(new QListWidget(this), "BoilerMakerAddressLB");
  BoilerMakerAddressLB->setMaximumHeight(120);
  top->addWidget(new QLabel(QStringLiteral("Brand"), this), 0, 0);
  top->addWidget(BoilerManufacturersCB, 0, 1);
  top->addWidget(DataBaseVersion, 1, 1);
  top->addWidget(DataBaseVersionNumberST, 2, 1);
  top->addWidget(new QLabel(QStringLiteral("Table:"), this), 3, 0);
  top->addWidget(zTableFormatST, 3, 1);
  top->addWidget(BoilerMakerAddressLB, 0, 2, 4, 1);
  top->setColumnStretch(2, 1);
  main->addLayout(top);

  main->addWidget(new QLabel(QStringLiteral("Available boilers/heat pumps"), this));
  BoilersSG = Named(new QTableWidget(this), "BoilersSG");
  BoilersSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  BoilersSG->setSelectionMode(QAbstractItemView::SingleSelection);
  BoilersSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BoilersSG->verticalHeader()->setVisible(false);
  main->addWidget(BoilersSG, 1);

  pnlFilters = Named(new QWidget(this), "pnlFilters");
  auto *filters = new QHBoxLayout(pnlFilters);
  filters->setContentsMargins(0, 0, 0, 0);
  MinSAPWinterSeasonalEfficiencyEC =
      Named(new QLineEdit(pnlFilters), "MinSAPWinterSeasonalEfficiencyEC");
  MinSAPWinterSeasonalEfficiencyEC->setMaximumWidth(70);
  FilterCB = Named(new QCheckBox(QStringLiteral("Filter"), pnlFilters), "FilterCB");
  MountingPositionCB = Named(new QComboBox(pnlFilters), "MountingPositionCB");
  // The order is part of the filter: PassesRowFilters takes the index less 1 as the mounting code,
  // so the blank entry must stay first and new entries must follow the codes.
  MountingPositionCB->addItems(
      {QString(), "unknown", "floor", "wall", "either floor or wall", "back boiler"});
  FiltersOKBT = Named(new QPushButton(QStringLiteral("Use the selected appliance"), pnlFilters),
                      "FiltersOKBT");
  FiltersCancelBT = Named(new QPushButton(QStringLiteral("Cancel"), pnlFilters), "FiltersCancelBT");
  filters->addWidget(new QLabel(QStringLiteral("Min. SAP winter seasonal efficiency (%)")));
  filters->addWidget(MinSAPWinterSeasonalEfficiencyEC);
  filters->addWidget(new QLabel(QStringLiteral("Mounting position")));
  filters->addWidget(MountingPositionCB);
  filters->addWidget(FilterCB);
  filters->addStretch();
  filters->addWidget(FiltersOKBT);
  filters->addWidget(FiltersCancelBT);
  main->addWidget(pnlFilters);

  pnlStorageHeaters = Named(new QWidget(this), "pnlStorageHeaters");
  auto *storage = new QGridLayout(pnlStorageHeaters);
  storage->setContentsMargins(0, 0, 0, 0);
  StorageHeatersLB = Named(new QListWidget(pnlStorageHeaters), "StorageHeatersLB");
  StorageHeatersLB->setMaximumHeight(90);
  AddStorageHeaterBT =
      Named(new QPushButton(QStringLiteral("Add storage heater to list"), pnlStorageHeaters),
            "AddStorageHeaterBT");
  // Stays off until BoilerManufacturersCBChange has put at least one storage heater in the grid.
  AddStorageHeaterBT->setEnabled(false);
  DeleteStorageHeaterBT =
      Named(new QPushButton(QStringLiteral("Delete selected storage heater"), pnlStorageHeaters),
            "DeleteStorageHeaterBT");
  StorageHeatersOKBT =
      Named(new QPushButton(QStringLiteral("OK"), pnlStorageHeaters), "StorageHeatersOKBT");
  StorageHeatersCancelBT =
      Named(new QPushButton(QStringLiteral("Cancel"), pnlStorageHeaters), "StorageHeatersCancelBT");
  storage->addWidget(new QLabel(QStringLiteral("Selected storage heaters:")), 0, 0);
  storage->addWidget(StorageHeatersLB, 1, 0, 3, 1);
  storage->addWidget(AddStorageHeaterBT, 1, 1);
  storage->addWidget(DeleteStorageHeaterBT, 2, 1);
  auto *storageButtons = new QHBoxLayout;
  storageButtons->addWidget(StorageHeatersOKBT);
  storageButtons->addWidget(StorageHeatersCancelBT);
  storage->addLayout(storageButtons, 3, 1);
  storage->setColumnStretch(0, 1);
  main->addWidget(pnlStorageHeaters);

  pnlBottom = Named(new QWidget(this), "pnlBottom");
  auto *bottom = new QHBoxLayout(pnlBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  BottomOKBT =
      Named(new QPushButton(QStringLiteral("Use the selected appliance"), pnlBottom), "BottomOKBT");
  BottomCancelBT = Named(new QPushButton(QStringLiteral("Cancel"), pnlBottom), "BottomCancelBT");
  bottom->addStretch();
  bottom->addWidget(BottomOKBT);
  bottom->addWidget(BottomCancelBT);
  main->addWidget(pnlBottom);

  using D = TSelectBoilerSAP10Dlg;
  // The activated signal comes from user choices, not from setCurrentIndex, so code that changes
  // the brand has to call BoilerManufacturersCBChange itself.
  ConnectContained(BoilerManufacturersCB, &QComboBox::activated, this,
                   &D::BoilerManufacturersCBChange);
  ConnectContained(BoilersSG, &QTableWidget::itemSelectionChanged, this, &D::BoilersSGClick);
  ConnectContained(FilterCB, &QCheckBox::clicked, this, &D::FilterCBClick);
  // Editing a filter turns filtering on.
  const auto filterEdited = [this] {
    if (FFilling)
      return;
    // FilterCB is connected by clicked, which setChecked does not emit, so ticking the box here
    // does not cause a second refill beside the one below.
    if (!FilterCB->isChecked())
      FilterCB->setChecked(true);
    BoilerManufacturersCBChange();
  };
  ConnectContained(MinSAPWinterSeasonalEfficiencyEC, &QLineEdit::textEdited, this, filterEdited);
  ConnectContained(MountingPositionCB, &QComboBox::activated, this, filterEdited);
  ConnectContained(AddStorageHeaterBT, &QPushButton::clicked, this, &D::AddStorageHeaterBTClick);
  ConnectContained(DeleteStorageHeaterBT, &QPushButton::clicked, this,
                   &D::DeleteStorageHeaterBTClick);
  for (QPushButton *ok : {FiltersOKBT, StorageHeatersOKBT, BottomOKBT}) {
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed
    // elsewhere, such as in the efficiency edit, could then trigger one of these.
    ok->setAutoDefault(false);
    // All three OK buttons end in done, so the same closing check applies whichever panel is
    // showing.
    ConnectContained(ok, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  }
  for (QPushButton *cancel : {FiltersCancelBT, StorageHeatersCancelBT, BottomCancelBT}) {
    cancel->setAutoDefault(false);
    ConnectContained(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  }
  // The grid keeps at least one row, empty if need be; AddRow counts on finding it.
  BoilersSG->setColumnCount(1);
  BoilersSG->setRowCount(1);
  ShowPanels();
  resize(1180, 640);
}

TSelectBoilerSAP10Dlg::~TSelectBoilerSAP10Dlg() {
  // Gives back the reference taken by Create in the constructor's initializer list.
  FProducts->Free();
}

// The bottom panel's condition is the negation of the other two, so there is always a panel with
// OK and Cancel. It must run again whenever TableStringToLookup changes, which is why showEvent
// repeats the constructor's call.
void TSelectBoilerSAP10Dlg::ShowPanels() {
  pnlFilters->setVisible(TableStringToLookup == QLatin1String(Sap10GasOilBoilerTable));
  pnlStorageHeaters->setVisible(TableStringToLookup == StorageHeaters);
  pnlBottom->setVisible(TableStringToLookup != QLatin1String(Sap10GasOilBoilerTable) &&
                        TableStringToLookup != StorageHeaters);
}

void TSelectBoilerSAP10Dlg::showEvent(QShowEvent *event) {
  TfrmQelBase::showEvent(event);
  Contain(QStringLiteral("SelectBoilerSAP10Dlg.FormShow"), [this] {
    // There may be no file information; the date then counts as 0 and the label shows no date.
    const TDAT_FileInformation *info = FProducts->PCDF10_Inf();
    const TDateTime date = info ? info->RevisionDate() : 0;
    DataBaseVersion->setText(
        Format("Database date %s",
               date > 0 ? DateTimeToQDateTime(date).date().toString(QStringLiteral("dd/MM/yyyy"))
                        : QString()));
    ShowPanels();
    // Deletions count from the moment the dialog is shown. CloseAccepted uses the flag to let OK
    // through without a selected row.
    FStorageHeaterDeleted = false;
  });
}

void TSelectBoilerSAP10Dlg::FitColumns() {
  BoilersSG->resizeColumnsToContents();
}

// Compares fuel groups, not codes, so a product for another fuel of the same group matches. Stop
// is set when the code is not in the table; callers must then leave their loop, or the message
// would come up again for further products. A missing list or fuel is a plain no, without Stop.
bool TSelectBoilerSAP10Dlg::FuelGroupMatches(int FuelCode, bool &Stop) const {
  if (!FFuelList || !FFuel)
    return false;
  const TSap10Fuel *fuel = FFuelList->GetFuel(FuelCode); // shows the table's message
  if (!fuel) {
    Stop = true;
    return false;
  }
  return fuel->FuelGroup() == FFuel->FuelGroup();
}

bool TSelectBoilerSAP10Dlg::ListedInManufacturers(const TBoilerSap10 &b, bool &Stop) const {
  if (b.TableStr != TableStringToLookup)
    return false;
  // This table goes by the exact fuel code and also takes products with fuel 0; the others go by
  // fuel group.
  if (TableStringToLookup == QLatin1String("$122,225"))
    return b.Fuel == 0 || (FFuel && b.Fuel == FFuel->Code());
  return FuelGroupMatches(b.Fuel, Stop);
}

bool TSelectBoilerSAP10Dlg::PassesRowFilters(const TBoilerSap10 &b, bool &Stop) const {
  // With this table an exact fuel code passes at once. Since && stops early, FuelGroupMatches,
  // with its possible message, runs just for the remaining cases.
  if (!(TableStringToLookup == QLatin1String("$122,225") && FFuel && b.Fuel == FFuel->Code()) &&
      !FuelGroupMatches(b.Fuel, Stop))
    return false;
  if (FilterCB->isChecked()) {
    const double minimum = ValFloat(MinSAPWinterSeasonalEfficiencyEC->text().trimmed());
    // A minimum of 0 or less filters nothing. With 85 entered, a boiler at 84.9 is dropped and one
    // at 85 stays.
    if (minimum > 0 && b.SAPWinterSeasonalEfficiency < minimum)
      return false;
    // The blank entry has index 0 and gives -1, which means no mounting filter. "floor" has index
    // 2 and so asks for Mounting 1.
    const int mounting = MountingPositionCB->currentIndex() - 1;
    if (mounting >= 0 && b.Mounting != mounting)
      return false;
  }
  const int group = FHeatingGroup ? int(FHeatingGroup->HeatingSystemGroup()) : 0;
  const bool ownTypes = TableStringToLookup == QLatin1String("$143,244") ||
                        TableStringToLookup == QLatin1String("$143,243") ||
                        TableStringToLookup == QLatin1String("$122,225");
  // Groups 1 to 3 narrow the rows by the wording of the system's name, except for the three tables
  // above. A missing group counts as 0 and skips this.
  if (group >= 1 && group <= 3 && !ownTypes) {
    // The search is case-sensitive, and leaving out the first letter lets "ombi" match both
    // "Combi" and "combi". A name such as "Condensing Combi" asks for Maintype 2 and Condensing 2;
    // a name with neither word, or no system at all, asks for 1 and 1.
    const QString name = FHeatingSystem ? FHeatingSystem->SystemName() : QString();
    if (b.Maintype != (name.contains(QLatin1String("ombi")) ? 2 : 1))
      return false;
    if (b.Condensing != (name.contains(QLatin1String("Condensing")) ? 2 : 1))
      return false;
  }
  return true;
}

void TSelectBoilerSAP10Dlg::FillListAndClearTable() {
  FFilling = true;
  // The destructor resets the flag on every way out, an exception included. Were it left set,
  // filterEdited would ignore all later edits of the filters.
  const struct TDone {
    bool &F;
    ~TDone() { F = false; }
  } filling{FFilling};
  zTableFormatST->setText(TableStringToLookup);
  const QStringList headings = SelectBoilerHeadings(TableStringToLookup);
  {
    // Clearing the grid can change the selection, and without the block BoilersSGClick would run
    // on a half-built table.
    const QSignalBlocker block(BoilersSG);
    BoilersSG->clear();
    BoilersSG->setColumnCount(int(headings.size()));
    BoilersSG->setRowCount(1);
    BoilersSG->setHorizontalHeaderLabels(headings);
  }
  FitColumns();

  QStringList brands;
  QSet<QString> seen;
  const auto add = [&](const QString &Brand) {
    if (!seen.contains(Brand)) {
      seen.insert(Brand);
      brands << Brand;
    }
  };
  if (FProducts->PCDBListsCreated()) {
    // Heat pump brands are gathered by table alone. The fuel is tested later, when the rows are
    // filled, so a listed brand can still end up with no rows.
    if (TableStringToLookup == HeatPumps) {
      for (const auto &entry : FProducts->HeatPumpsSAP10List())
        if (const auto *h = entry->As<THeatPumpSAP10>(); h && h->TableStr == TableStringToLookup)
          add(h->Brand);
    } else {
      bool stop = false;
      for (const auto &entry : FProducts->BoilersSAP10List()) {
        const auto *b = entry->As<TBoilerSap10>();
        if (b && ListedInManufacturers(*b, stop))
          add(b->Brand);
        // FuelGroupMatches has already shown its message; the brands gathered so far are kept.
        if (stop)
          break;
      }
    }
  }
  brands.sort();
  BoilerManufacturersCB->clear();
  BoilerManufacturersCB->addItems(brands);
  // The stored maker must match an entry exactly. If it does not, a single brand is taken by
  // itself, while several leave the box at -1 and the grid empty until the user chooses.
  int chosen = BoilerManufacturersCB->findText(SelectedBoilerMakerStr, Qt::MatchExactly);
  if (chosen < 0 && brands.size() == 1)
    chosen = 0;
  // Needed even for -1, because adding items to an empty combo box makes the first one current.
  BoilerManufacturersCB->setCurrentIndex(chosen);
  BoilerManufacturersCBChange();
  // Column 0 holds the reference. This has to follow the refill above, which rebuilds the rows and
  // moves to the first one.
  for (int r = 0; r < BoilersSG->rowCount(); ++r)
    if (const QTableWidgetItem *item = BoilersSG->item(r, 0);
        item && !SelectedBoilerStr.isEmpty() && item->text() == SelectedBoilerStr)
      BoilersSG->setCurrentCell(r, 0);
}

void TSelectBoilerSAP10Dlg::AddRow(const QStringList &Texts) {
  // The first row of a refill takes the empty row the grid keeps.
  int row = BoilersSG->rowCount() - 1;
  // An item in column 0 marks the last row as used. The first call finds row 0 empty and fills it;
  // the second finds it taken, so row becomes 1 and the count 2.
  if (BoilersSG->item(row, 0))
    BoilersSG->setRowCount(++row + 1);
  // The columns must already be set by FillListAndClearTable; texts beyond the last column are
  // dropped.
  for (int c = 0; c < BoilersSG->columnCount() && c < Texts.size(); ++c)
    BoilersSG->setItem(row, c, new QTableWidgetItem(Texts[c]));
}

// Rebuilds the rows for the current brand, then selects the first and shows its maker's address.
// Brand changes, filter edits and the preselection code all come through here, so whatever must be
// reset belongs at the top, before the early return.
void TSelectBoilerSAP10Dlg::BoilerManufacturersCBChange() {
  BoilerMakerAddressLB->clear();
  {
    const QSignalBlocker block(BoilersSG);
    BoilersSG->clearContents();
    BoilersSG->setRowCount(1);
  }
  AddStorageHeaterBT->setEnabled(false);
  // With no brand chosen the grid just stays empty; the message about missing matches is for a
  // brand that was searched.
  if (BoilerManufacturersCB->currentIndex() < 0 || !FProducts->PCDBListsCreated())
    return;
  const QString brand = Lower(BoilerManufacturersCB->currentText());
  int rows = 0;
  {
    const QSignalBlocker block(BoilersSG);
    if (TableStringToLookup == HeatPumps) {
      for (const auto &entry : FProducts->HeatPumpsSAP10List()) {
        const auto *h = entry->As<THeatPumpSAP10>();
        // Unlike the boiler filters, heat pumps need the exact fuel code, so without a fuel no
        // heat pump is listed.
        if (!h || Lower(h->Brand) != brand || !FFuel || h->Fuel != FFuel->Code() ||
            h->TableStr != HeatPumps)
          continue;
        AddRow(SelectHeatPumpRowTexts(*h, FFuelList));
        ++rows;
      }
    } else {
      // Storage heaters are matched by brand and table alone; the fuel, efficiency and mounting
      // filters do not apply to them.
      const bool storage = TableStringToLookup == StorageHeaters;
      bool stop = false;
      for (const auto &entry : FProducts->BoilersSAP10List()) {
        const auto *b = entry->As<TBoilerSap10>();
        if (!b || Lower(b->Brand) != brand || b->TableStr != TableStringToLookup)
          continue;
        if (!storage && !PassesRowFilters(*b, stop)) {
          // A false result has two meanings: with stop set the fuel table failed and the search
          // ends, otherwise this one product is skipped.
          if (stop)
            break;
          continue;
        }
        AddRow(SelectBoilerRowTexts(*b, TableStringToLookup, FFuelList));
        ++rows;
        if (storage)
          AddStorageHeaterBT->setEnabled(true);
      }
    }
  }
  FitColumns();
  BoilersSG->setCurrentCell(0, 0);
  // The selection signal comes only when the selection changes. Row 0 may have been selected
  // before the refill, so the direct call makes sure the address matches the new row.
  BoilersSGClick();
  if (rows == 0)
    PromptInformation(
        QStringLiteral("This manufacturer does not make a boiler which matches your criteria."));
}

void TSelectBoilerSAP10Dlg::FilterCBClick() {
  BoilerManufacturersCBChange();
}

void TSelectBoilerSAP10Dlg::BoilersSGClick() {
  BoilerMakerAddressLB->clear();
  const int row = BoilersSG->currentRow();
  // Column 1 holds the maker's reference, not the product's. The empty row kept in a cleared grid
  // has no item there, so the address list stays empty.
  const QTableWidgetItem *item = row >= 0 ? BoilersSG->item(row, 1) : nullptr;
  if (!item || !FProducts->PCDBListsCreated())
    return;
  const long reference = std::lround(ValFloat(item->text().trimmed()));
  if (reference <= 0)
    return;
  for (const auto &maker : FProducts->BoilerMakers2012List()) {
    if (maker->Index() != reference)
      continue;
    // Name, eight address lines, telephone, web address and amendment date.
    const QStringList fields = maker->OriginalStr().split(u',');
    // Field 0 is skipped. The name is field 1, the address 2 to 9, and the last three are 10 to
    // 12; shorter lines and blank fields just give fewer entries.
    for (int f = 1; f <= 12 && f < fields.size(); ++f)
      if (!fields[f].trimmed().isEmpty())
        BoilerMakerAddressLB->addItem(fields[f].trimmed());
  }
}

void TSelectBoilerSAP10Dlg::SelectManufacturerAndRow(const QString &Brand,
                                                     const QString &Reference) {
  // A brand that is not found sets the index to -1, so the call below empties the grid and returns
  // without a message.
  BoilerManufacturersCB->setCurrentIndex(BoilerManufacturersCB->findText(Brand, Qt::MatchExactly));
  BoilerManufacturersCBChange();
  // The refill has already selected row 0, which stays selected if no row carries the reference.
  for (int r = 0; r < BoilersSG->rowCount(); ++r)
    if (const QTableWidgetItem *item = BoilersSG->item(r, 0); item && item->text() == Reference)
      BoilersSG->setCurrentCell(r, 0);
  BoilersSGClick();
}

TBoilerSap10 *TSelectBoilerSAP10Dlg::getBoilerFromIndex(int Reference) const {
  if (!FProducts->PCDBListsCreated())
    return nullptr;
  // Searches by Index over all tables and returns the first hit. The pointer leads into the
  // product list, so the caller must not delete it.
  for (const auto &entry : FProducts->BoilersSAP10List())
    if (auto *b = entry->As<TBoilerSap10>(); b && b->Index == Reference)
      return b;
  return nullptr;
}

// Column 0 of the current row as text. It is empty when the grid shows just its blank row, which
// callers notice when the text fails to convert to a number.
QString TSelectBoilerSAP10Dlg::SelectedReference() const {
  const int row = BoilersSG->currentRow();
  const QTableWidgetItem *item = row >= 0 ? BoilersSG->item(row, 0) : nullptr;
  return item ? item->text() : QString();
}

QStringList TSelectBoilerSAP10Dlg::StorageHeaterLines() const {
  QStringList lines;
  // Reads the stored line, not the shown text, because the shown form has no separators and could
  // not be split back into fields.
  for (int i = 0; i < StorageHeatersLB->count(); ++i)
    lines << StorageHeatersLB->item(i)->data(Qt::UserRole).toString();
  return lines;
}

void TSelectBoilerSAP10Dlg::SetStorageHeaterLines(const QStringList &Lines) {
  StorageHeatersLB->clear();
  for (const QString &line : Lines) {
    // Shown as "%s x %s %s %s" of the line's four fields; the line itself is what is read.
    auto *item = new QListWidgetItem(Format("%s x %s %s %s", GetField(line, u'|', 1),
                                            GetField(line, u'|', 2), GetField(line, u'|', 3),
                                            GetField(line, u'|', 4)));
    // For example, "2|101|Acme|X1" is shown as "2 x 101 Acme X1" and kept unchanged under UserRole
    // for StorageHeaterLines.
    item->setData(Qt::UserRole, line);
    StorageHeatersLB->addItem(item);
  }
}

void TSelectBoilerSAP10Dlg::AddStorageHeaterBTClick() {
  QString typed;
  if (!PromptInputQuery(QStringLiteral("Quantity"),
                        QStringLiteral("Enter the number of heaters requied:"), typed))
    return;
  const int quantity = StrToInt(typed.trimmed()); // raises for a text that is not a number
  if (quantity < 1) {
    PromptInformation(QStringLiteral("Enter a number of heaters of at least 1."));
    return;
  }
  // Adds up the first field of each line. With lines for 1 and 2 heaters, a further 1 makes 4 and
  // passes, while a further 2 makes 5 and is refused.
  int listed = 0;
  for (const QString &line : StorageHeaterLines())
    listed += ValInt(GetField(line, u'|', 1).trimmed(), false);
  if (listed + quantity > MaximumStorageHeaters) {
    PromptInformation(QStringLiteral("The maximum number of storage heaters is 4."));
    return;
  }
  int32_t reference = 0;
  // With no product row selected the text is empty and the click ends here without a message.
  if (!TryStrToInt(SelectedReference().trimmed(), reference))
    return;
  const TBoilerSap10 *heater = getBoilerFromIndex(reference);
  if (!heater)
    return;
  // The status is settled on adding: 0 goes straight in, 1 is refused, and others need a Yes.
  // CloseAccepted relies on this and does not ask again for storage heaters.
  const int status = heater->Boiler2009Status;
  if (status == 1) {
    PromptInformation(QStringLiteral("The selected product is \"illustrative (non-existent)\" and "
                                     "cannot be used in your SAP assesment."));
    return;
  }
  if (status != 0 && !AskStatus(StorageHeaterStatusText(status)))
    return;
  QStringList lines = StorageHeaterLines();
  // The field order is fixed as quantity, reference, brand, model, split by a bar; the sum above
  // and SetStorageHeaterLines read the fields by these positions.
  lines << Format("%s|%s|%s|%s", typed.trimmed(), SelectedReference(), heater->Brand,
                  heater->Model);
  SetStorageHeaterLines(lines);
}

void TSelectBoilerSAP10Dlg::DeleteStorageHeaterBTClick() {
  const int row = StorageHeatersLB->currentRow();
  if (row < 0)
    return;
  // takeItem removes the item from the list and hands over its ownership, so it has to be deleted
  // here.
  delete StorageHeatersLB->takeItem(row);
  FStorageHeaterDeleted = true;
}

// Status 0 passes silently and 1 is refused, with the text shown if ShowRefusal is set. For other
// values the user decides.
bool TSelectBoilerSAP10Dlg::StatusAccepts(int Status, const QString &StatusText, bool ShowRefusal) {
  if (Status == 0)
    return true;
  if (Status == 1) {
    if (ShowRefusal)
      PromptInformation(StatusText);
    return false;
  }
  return AskStatus(StatusText);
}

bool TSelectBoilerSAP10Dlg::CloseAccepted() {
  int32_t reference = 0;
  if (!TryStrToInt(SelectedReference().trimmed(), reference)) {
    // After a deletion OK may close with no row selected, so that a shortened or emptied heater
    // list can be confirmed.
    if (FStorageHeaterDeleted)
      return true;
    PromptInformation(QStringLiteral("Please select a boiler from the list."));
    return false;
  }
  if (!FProducts->PCDBListsCreated() || TableStringToLookup == StorageHeaters)
    return true;
  // Index and table must both match, and the found test keeps the status of the first match
  // although the loop runs on.
  bool found = false;
  int status = 0;
  if (TableStringToLookup == HeatPumps) {
    for (const auto &entry : FProducts->HeatPumpsSAP10List())
      if (const auto *h = entry->As<THeatPumpSAP10>();
          !found && h && h->Index == reference && h->TableStr == TableStringToLookup) {
        found = true;
        status = h->Status;
      }
  } else {
    for (const auto &entry : FProducts->BoilersSAP10List())
      if (const auto *b = entry->As<TBoilerSap10>();
          !found && b && b->Index == reference && b->TableStr == TableStringToLookup) {
        found = true;
        status = b->Boiler2009Status;
      }
  }
  // A product that is not in the list has no status to object to, so it is accepted.
  return !found ||
         StatusAccepts(status, GetPCDBProductStatusText(status, TableStringToLookup), true);
}

void TSelectBoilerSAP10Dlg::done(int Result) {
  // Cancel skips the check. For OK the dialog stays open if CloseAccepted says no and also if
  // Contain returns false, since close then cannot be relied on.
  if (Result == QDialog::Accepted) {
    bool close = false;
    if (!Contain(QStringLiteral("SelectBoilerSAP10Dlg.FormCloseQuery"),
                 [&] { close = CloseAccepted(); }) ||
        !close)
      return;
  }
  TfrmQelBase::done(Result);
}

// ---- The loaded products ----------------------------------------------------------------------

std::vector<TBoilerSap10 *> TSap10LoadedHeatingProducts::Boilers(int Reference,
                                                                 const QString &Table) const {
  // Returns every match, as one reference may occur more than once; an empty Table accepts any
  // table. The pointers lead into the loaded lists and must not be used after those are released.
  std::vector<TBoilerSap10 *> out;
  if (!FProducts.PCDBListsCreated())
    return out;
  for (const auto &entry : FProducts.BoilersSAP10List())
    if (auto *b = entry->As<TBoilerSap10>();
        b && b->Index == Reference && (Table.isEmpty() || b->TableStr == Table))
      out.push_back(b);
  return out;
}

std::vector<THeatPumpSAP10 *> TSap10LoadedHeatingProducts::HeatPumps(int Reference,
                                                                     const QString &Table) const {
  // Follows the same rules as Boilers, but searches the separate heat pump list.
  std::vector<THeatPumpSAP10 *> out;
  if (!FProducts.PCDBListsCreated())
    return out;
  for (const auto &entry : FProducts.HeatPumpsSAP10List())
    if (auto *h = entry->As<THeatPumpSAP10>();
        h && h->Index == Reference && (Table.isEmpty() || h->TableStr == Table))
      out.push_back(h);
  return out;
}

QString TSap10LoadedHeatingProducts::MakerLine(int Reference) const {
  if (!FProducts.PCDBListsCreated())
    return QString();
  // Gives the first matching maker's raw comma-separated line, or an empty string if there is
  // none.
  for (const auto &maker : FProducts.BoilerMakers2012List())
    if (maker->Index() == Reference)
      return maker->OriginalStr();
  return QString();
}

// ---- "Select product..." ----------------------------------------------------------------------

bool SelectHeatingProduct(QWidget *Parent, TSAP_10_Dwelling &Dwelling,
                          TSap10PrimaryHeatingPage &Page, int MainHeatingNumber,
                          const TSap10HeatingProductHooks &Hooks) {
  // Number 2 means the second main heating, which may be absent and then ends the call with false.
  // Any other number works on the dwelling itself.
  TSAP_10_Base_Dwelling *system =
      MainHeatingNumber == 2 ? Dwelling.SecondMainHeatingSAP_10_Dwelling() : &Dwelling;
  if (!system)
    return false;
  // Declared before loaded and dlg, so it is destroyed after them and the product lists outlive
  // everything here that refers to them.
  const TProductsRef products;
  const TProductDatabasesSingle &db = *products.P;
  if (!db.PCDBListsCreated() ||
      (db.BoilersSAP10List().Count() == 0 && db.HeatPumpsSAP10List().Count() == 0)) {
    PromptInformation(QStringLiteral("No SAP 10 product database is loaded: there are no "
                                     "products to select from."));
    return false;
  }
  const TSap10LoadedHeatingProducts loaded(db);

  TSAP10HeatingGroup *group = Page.GetSelectedPrimaryHeatingGroup();
  TSAP10HeatingSystem *heating = Page.GetSelectedPrimaryHeatingSystem();
  TSelectBoilerSAP10Dlg dlg(Parent, heating, group, Page.GetSelectedPrimaryFuel(),
                            Dwelling.Tables().FuelList());
  const TDAT_FileInformation *info = db.PCDF10_Inf();
  dlg.DataBaseVersionNumberST->setText(
      Format("Database revision %s", info ? info->RevisionNo() : QString()));
  dlg.SetStorageHeaterLines({});
  dlg.TableStringToLookup.clear();
  // An electric storage group takes the storage heater table whatever the system's own TableString
  // says, and is the one case where stored heater lines are loaded. With neither group nor system
  // the table stays empty.
  if (group && group->HeatingSystemGroup() == TSAPHeatingSystemGroup::id_ElectricStorage) {
    dlg.TableStringToLookup = StorageHeaters;
    dlg.SetStorageHeaterLines(StoredStorageHeaterLines(*system, loaded));
  } else if (heating) {
    dlg.TableStringToLookup = heating->TableString();
  }
  // The two preselection texts and the table must be in place before FillListAndClearTable, which
  // reads all three.
  dlg.SelectedBoilerMakerStr = PreselectedMakerEntry(*system);
  const bool hasBoiler = system->Boiler && system->Boiler->Index > 0;
  dlg.SelectedBoilerStr = hasBoiler ? Format("%d", system->Boiler->Index) : QString();
  dlg.FillListAndClearTable();
  // Now goes to the stored product by its own brand and reference. This refills the grid, so it
  // overrides the choice made by FillListAndClearTable.
  if (dlg.TableStringToLookup == HeatPumps) {
    if (const THeatPumpSAP10 *h = system->HeatPump())
      dlg.SelectManufacturerAndRow(h->Brand, Format("%d", h->Index));
  } else if (hasBoiler) {
    dlg.SelectManufacturerAndRow(system->Boiler->Brand, Format("%d", system->Boiler->Index));
  }
  dlg.zTableFormatST->setText(dlg.TableStringToLookup);
  if (dlg.exec() != QDialog::Accepted)
    return false;

  // Cancel has already returned, so nothing on the page or in the dwelling changes before this
  // point.
  Page.SelectedBoilerST->clear();
  Page.SelectedBoilerST->setToolTip(QString());
  if (Page.OnDisableCancel)
    Page.OnDisableCancel();
  // The dialog is closed but still exists, so its selection and heater lines can be read until the
  // function ends.
  TSap10HeatingProductChoice choice;
  choice.Table = dlg.TableStringToLookup;
  choice.Reference = dlg.SelectedReference();
  choice.StorageHeaters = dlg.StorageHeaterLines();
  // This is the step that works on the heating system; everything after it passes the outcome on
  // to the page and the hooks.
  const TSap10HeatingProductOutcome out = ApplyHeatingProductChoice(*system, choice, loaded);

  Page.SelectedBoilerST->setText(out.SelectedBoilerText);
  Page.SelectedBoilerST->setToolTip(out.SelectedBoilerHint);
  if (out.FromDatabase)
    Page.zSelectBoilerRB->setChecked(true);
  if (out.RangeCooker) {
    // Written with four decimals, so 1.5 becomes "1.5000".
    Page.RangeCookerEmissionFactorEC->setText(Format("%0.4f", out.CaseLossAtFullOutput));
    Page.RangeCookerHeatTransferToWaterEC->setText(Format("%0.4f", out.FullOutputPower));
  }
  if (out.WaterHeatingOnly)
    Page.HideSpaceHeatingDistributionControls();
  // Both hooks are optional. They run after the choice has been applied, so they see the finished
  // outcome.
  if (Hooks.RenewableHWSPage)
    Hooks.RenewableHWSPage(out);
  if (Hooks.WaterHeatingPage)
    Hooks.WaterHeatingPage(out);
  // Comes last, so that a listener finds the page's fields and the hooks' changes already in
  // place.
  if (Page.OnDwellingChanged)
    Page.OnDwellingChanged();
  return true;
}

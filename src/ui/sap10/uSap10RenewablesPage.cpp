/*
 * Edits a dwelling's photovoltaic arrays, hydro generation, battery capacity, wind turbines and
 * Appendix Q special features. TransferData moves the data both ways: direction 1 fills the
 * controls from the dwelling, any other value writes them back. Wind turbines are edited in a
 * private copy, FWindTurbines, that reaches the dwelling only on that write, while the special
 * feature handlers change the dwelling's own list at once and call Changed. Both lists keep raw
 * pointers in their rows, so a row and the object behind it must go together. FromTheBack marks
 * changes made by code, so that the hydro grid's change signal does not answer them.
 */
#include "uSap10RenewablesPage.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uNewEditAppendixQItem.h"
#include "uPromptService.h"
#include "uSap10RadioGroup.h"
#include "uSap10RenewableHWSPage.h"
#include "uSap10WindTurbineFrm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char *const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Pointers to members in calendar order, so that grid column c, Months[c] and HydroMonths[c] all
// mean the same month. Loading and storing index this table by column, so its order must match the
// header texts.
constexpr double THydroMonthData::*HydroMonths[12] = {
    &THydroMonthData::Jan, &THydroMonthData::Feb, &THydroMonthData::Mar, &THydroMonthData::Apr,
    &THydroMonthData::May, &THydroMonthData::Jun, &THydroMonthData::Jul, &THydroMonthData::Aug,
    &THydroMonthData::Sep, &THydroMonthData::Oct, &THydroMonthData::Nov, &THydroMonthData::Dec};

// Arrays 2 and 3 live in the numbered input store: peak [kW], pitch and overshading.
constexpr int PeakAR[3] = {0, AR_PVArray2PeakPower, AR_PVArray3PeakPower};
// Element 0 is a filler in these tables so that they can be indexed by the same number as PV. The
// first array is kept in named fields of the SAP data instead, which is why the loops using the
// tables start at 1.
constexpr int PitchAI[3] = {0, AI_PVArray2Pitch, AI_PVArray3Pitch};
constexpr int OvershadingAI[3] = {0, AI_PVArray2OvershadingCode, AI_PVArray3OvershadingCode};

// List rows carry the address of their object under this role. A feature row points into the
// dwelling's list and a turbine row into FWindTurbines; neither owns what it points to.
constexpr int FeatureRole = Qt::UserRole;
constexpr int TurbineRole = Qt::UserRole;

QLineEdit *NumberEdit(QWidget *Parent, const char *Name) {
  auto *e = new QLineEdit(Parent);
  e->setObjectName(QString::fromLatin1(Name));
  e->setFixedWidth(80);
  e->setAlignment(Qt::AlignRight);
  return e;
}

QPushButton *Button(QWidget *Parent, const char *Text, const char *Name) {
  auto *b = new QPushButton(QString::fromLatin1(Text), Parent);
  b->setObjectName(QString::fromLatin1(Name));
  // Inside a dialog Qt makes push buttons auto-default, and Enter pressed in an edit field could
  // then open one of these prompts.
  b->setAutoDefault(false);
  return b;
}

// The number edits show this text and are read back from it, so a value that passes through the
// page keeps two decimals: 3.456 is shown as 3.46 and stored as that.
QString F2(double v) {
  return Format("%0.2f", v);
}

} // namespace

// One Appendix Q dialog is created here and reused for every New and Edit, so each use has to
// reset or fill it before running it.
TSap10RenewablesPage::TSap10RenewablesPage(QWidget *parent) : TSap10EditorPage(parent) {
  setObjectName(QStringLiteral("RenewablesTS"));
  FNewEditAppendixQItem = new TNewEditAppendixQItem(this);
  FNewEditAppendixQItem->UseSAP10Values();
  BuildControls();
}

TSap10RenewablesPage::~TSap10RenewablesPage() = default;

void TSap10RenewablesPage::BuildControls() {
  auto *main = new QVBoxLayout(this);

  auto *arrays = new QHBoxLayout;
  const char *names[3][4] = {
      {"PhotovoltaicsPeakkWEC", "PVPitchRG", "PVDirectionRG", "PVOvershadingRG"},
      {"PhotovoltaicsPeakkW2EC", "PVPitch2RG", "PVDirection2RG", "PVOvershading2RG"},
      {"PhotovoltaicsPeakkW3EC", "PVPitch3RG", "PVDirection3RG", "PVOvershading3RG"}};
  // The three arrays get identical controls; only the object names differ. Row a of names belongs
  // to PV[a], in the order peak, pitch, direction, overshading.
  for (int a = 0; a < 3; ++a) {
    auto *box = new QGroupBox(Format("Photovoltaic array %d", a + 1), this);
    auto *grid = new QGridLayout(box);
    auto *peak = new QHBoxLayout;
    peak->addWidget(new QLabel(QStringLiteral("Peak kW"), box));
    PV[a].PeakkWEC = NumberEdit(box, names[a][0]);
    peak->addWidget(PV[a].PeakkWEC);
    peak->addStretch();
    grid->addLayout(peak, 0, 0, 1, 2);
    PV[a].PitchRG = new TSap10RadioGroup(QStringLiteral("Pitch"), Sap10PitchItems(), box, 1);
    PV[a].DirectionRG =
        new TSap10RadioGroup(QStringLiteral("Direction"), Sap10DirectionItems(true), box, 3);
    PV[a].OvershadingRG =
        new TSap10RadioGroup(QStringLiteral("Overshading"), Sap10OvershadingItems(), box, 1);
    PV[a].PitchRG->setObjectName(QString::fromLatin1(names[a][1]));
    PV[a].DirectionRG->setObjectName(QString::fromLatin1(names[a][2]));
    PV[a].OvershadingRG->setObjectName(QString::fromLatin1(names[a][3]));
    // Selects the fourth overshading choice, index 3 counting from 0, until TransferData loads a
    // dwelling's own value.
    PV[a].OvershadingRG->SetItemIndex(3);
    grid->addWidget(PV[a].PitchRG, 1, 0);
    grid->addWidget(PV[a].OvershadingRG, 1, 1);
    grid->addWidget(PV[a].DirectionRG, 2, 0, 1, 2);
    arrays->addWidget(box, 1);
  }
  // The single names are further pointers to the first array's controls, not extra widgets; a
  // change through either is seen by both.
  PhotovoltaicsPeakkWEC = PV[0].PeakkWEC;
  PVPitchRG = PV[0].PitchRG;
  PVDirectionRG = PV[0].DirectionRG;
  PVOvershadingRG = PV[0].OvershadingRG;
  main->addLayout(arrays);

  auto *lower = new QHBoxLayout;
  auto *left = new QVBoxLayout;
  PVConnectionCB = new QCheckBox(QStringLiteral("Connected to electricity meter"), this);
  PVConnectionCB->setObjectName(QStringLiteral("PVConnectionCB"));
  left->addWidget(PVConnectionCB);
  auto *hydro = new QGroupBox(QStringLiteral("Hydro-electric generation"), this);
  auto *hydroBox = new QVBoxLayout(hydro);
  auto *hydroForm = new QFormLayout;
  HydroElectricGenerationEC = NumberEdit(hydro, "HydroElectricGenerationEC");
  hydroForm->addRow(QStringLiteral("Hydro-electric generation (kWh/year)"),
                    HydroElectricGenerationEC);
  hydroBox->addLayout(hydroForm);
  HydroConnectedToElectricMeterCB =
      new QCheckBox(QStringLiteral("Hydro connected to electric meter"), hydro);
  HydroConnectedToElectricMeterCB->setObjectName(QStringLiteral("HydroConnectedToElectricMeterCB"));
  hydroBox->addWidget(HydroConnectedToElectricMeterCB);
  HydroElecGenMonthsSG = new QTableWidget(1, 12, hydro);
  HydroElecGenMonthsSG->setObjectName(QStringLiteral("HydroElecGenMonthsSG"));
  for (int c = 0; c < 12; ++c) {
    HydroElecGenMonthsSG->setHorizontalHeaderItem(
        c, new QTableWidgetItem(QString::fromLatin1(Months[c])));
    // Every column gets an item up front because TransferData uses item(0, c) without a null test.
    // The signals are connected at the end of this method, so filling the grid here triggers no
    // handler.
    HydroElecGenMonthsSG->setItem(0, c, new QTableWidgetItem(QStringLiteral("0")));
  }
  HydroElecGenMonthsSG->verticalHeader()->hide();
  HydroElecGenMonthsSG->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  HydroElecGenMonthsSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  HydroElecGenMonthsSG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  HydroElecGenMonthsSG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With both scroll bars off, the grid must be just tall enough for the header and its single
  // row; the 4 extra pixels leave room around them.
  HydroElecGenMonthsSG->setFixedHeight(
      HydroElecGenMonthsSG->horizontalHeader()->sizeHint().height() +
      HydroElecGenMonthsSG->verticalHeader()->defaultSectionSize() + 4);
  HydroElecGenMonthsSG->setMinimumWidth(12 * 44);
  hydroBox->addWidget(HydroElecGenMonthsSG);
  left->addWidget(hydro);
  auto *battery = new QFormLayout;
  BatteryCapacityEC = NumberEdit(this, "BatteryCapacityEC");
  battery->addRow(QStringLiteral("Battery Storage Capacity (kWh)"), BatteryCapacityEC);
  left->addLayout(battery);
  left->addStretch();
  lower->addLayout(left, 3);

  auto *turbines = new QGroupBox(
      QStringLiteral("Micro wind turbines on the building or within its curtilage"), this);
  auto *turbinesBox = new QVBoxLayout(turbines);
  WindTurbineConnectedToElectricMeterCB =
      new QCheckBox(QStringLiteral("Wind turbine connected to electric meter"), turbines);
  WindTurbineConnectedToElectricMeterCB->setObjectName(
      QStringLiteral("WindTurbineConnectedToElectricMeterCB"));
  turbinesBox->addWidget(WindTurbineConnectedToElectricMeterCB);
  WindTurbinesLB = new QListWidget(turbines);
  WindTurbinesLB->setObjectName(QStringLiteral("WindTurbinesLB"));
  auto *turbineRow = new QHBoxLayout;
  turbineRow->addWidget(WindTurbinesLB, 1);
  auto *turbineButtons = new QVBoxLayout;
  NewWindTurbineBT = Button(turbines, "New...", "NewWindTurbineBT");
  EditWindTurbineBT = Button(turbines, "Edit...", "EditWindTurbineBT");
  DeleteWindTurbineBT = Button(turbines, "Delete...", "DeleteWindTurbineBT");
  for (QPushButton *b : {NewWindTurbineBT, EditWindTurbineBT, DeleteWindTurbineBT})
    turbineButtons->addWidget(b);
  turbineButtons->addStretch();
  turbineRow->addLayout(turbineButtons);
  turbinesBox->addLayout(turbineRow);
  // The two lists share one column, one above the other, so the page fits the window.
  auto *lists = new QVBoxLayout;
  lists->addWidget(turbines, 1);

  auto *features = new QGroupBox(
      QStringLiteral("Special features / new energy-saving technologies (Appendix Q)"), this);
  auto *featuresBox = new QVBoxLayout(features);
  AppendixQTechListLB = new QListWidget(features);
  AppendixQTechListLB->setObjectName(QStringLiteral("AppendixQTechListLB"));
  // Sorting means that a row number says nothing about a feature's place in the dwelling's list,
  // so handlers find the feature through the pointer in the row.
  AppendixQTechListLB->setSortingEnabled(true);
  auto *featureRow = new QHBoxLayout;
  featureRow->addWidget(AppendixQTechListLB, 1);
  auto *featureButtons = new QVBoxLayout;
  NewAppendixQBT = Button(features, "New...", "NewAppendixQBT");
  EditAppendixQBT = Button(features, "Edit...", "EditAppendixQBT");
  DeleteAppendixQBT = Button(features, "Delete...", "DeleteAppendixQBT");
  for (QPushButton *b : {NewAppendixQBT, EditAppendixQBT, DeleteAppendixQBT})
    featureButtons->addWidget(b);
  featureButtons->addStretch();
  featureRow->addLayout(featureButtons);
  featuresBox->addLayout(featureRow);
  lists->addWidget(features, 1);
  lower->addLayout(lists, 2);
  main->addLayout(lower, 1);

  ConnectContained(NewWindTurbineBT, &QPushButton::clicked, this,
                   &TSap10RenewablesPage::NewWindTurbineBTClick);
  ConnectContained(EditWindTurbineBT, &QPushButton::clicked, this,
                   &TSap10RenewablesPage::EditWindTurbineBTClick);
  ConnectContained(WindTurbinesLB, &QListWidget::itemDoubleClicked, this,
                   &TSap10RenewablesPage::EditWindTurbineBTClick);
  ConnectContained(DeleteWindTurbineBT, &QPushButton::clicked, this,
                   &TSap10RenewablesPage::DeleteWindTurbineBTClick);
  ConnectContained(NewAppendixQBT, &QPushButton::clicked, this,
                   &TSap10RenewablesPage::NewAppendixQBTClick);
  ConnectContained(EditAppendixQBT, &QPushButton::clicked, this,
                   &TSap10RenewablesPage::EditAppendixQBTClick);
  ConnectContained(AppendixQTechListLB, &QListWidget::itemDoubleClicked, this,
                   &TSap10RenewablesPage::EditAppendixQBTClick);
  ConnectContained(DeleteAppendixQBT, &QPushButton::clicked, this,
                   &TSap10RenewablesPage::DeleteAppendixQBTClick);
  // Leaving a cell normalises every month; typing in one normalises the other eleven.
  ConnectContained(HydroElecGenMonthsSG, &QTableWidget::currentCellChanged, this,
                   [this] { NormaliseHydroMonthCells(-1); });
  ConnectContained(HydroElecGenMonthsSG, &QTableWidget::itemChanged, this,
                   [this](QTableWidgetItem *Item) {
                     // itemChanged fires for setText in code as well as for typing, and
                     // FromTheBack tells them apart. The typed column is passed as the one to
                     // skip, so the user's text stays as entered until the current cell changes.
                     if (!FromTheBack && Item)
                       NormaliseHydroMonthCells(Item->column());
                   });
}

// Spaces are dropped before parsing, inner ones included, so " 1 250 " is read as 1250. Empty text
// and text that is not a number both become "0.0", so a normalised cell can be parsed again.
// Numbers get the same format that TransferData uses when loading.
QString TSap10RenewablesPage::NormaliseHydroCellText(const QString &Text) {
  QString rest = Text.trimmed();
  rest.remove(QLatin1Char(' '));
  double v = 0;
  if (!rest.isEmpty() && TryStrToFloat(rest, v))
    return Format("%0.f", v);
  return QStringLiteral("0.0");
}

// Rewrites the month cells in normal form, except SkipColumn; -1 matches no column, so all twelve
// are done. The flag is raised because each setText would otherwise come back here through
// itemChanged, and its former value is restored rather than cleared so that a caller that had
// already raised it keeps its protection.
void TSap10RenewablesPage::NormaliseHydroMonthCells(int SkipColumn) {
  const bool wasFromTheBack = FromTheBack;
  FromTheBack = true;
  for (int c = 0; c < 12; ++c) {
    if (c == SkipColumn)
      continue;
    QTableWidgetItem *cell = HydroElecGenMonthsSG->item(0, c);
    const QString normal = NormaliseHydroCellText(cell ? cell->text() : QString());
    if (!cell)
      HydroElecGenMonthsSG->setItem(0, c, new QTableWidgetItem(normal));
    else if (cell->text() != normal)
      cell->setText(normal);
  }
  FromTheBack = wasFromTheBack;
}

// Rebuilds the whole list, so the selection is lost. It must run after each change to
// FWindTurbines, as the rows hold addresses of its elements. Those addresses survive growth of the
// vector, because only the unique_ptrs move, not the turbines. Passing the list widget as parent
// appends the row.
void TSap10RenewablesPage::FillWindTurbineList() {
  WindTurbinesLB->clear();
  for (const auto &t : FWindTurbines) {
    auto *item =
        new QListWidgetItem(Format("Rotor Diameter %s Hub Height %s",
                                   FloatToStr(t->RotorDiameter()), FloatToStr(t->HubHeight())),
                            WindTurbinesLB);
    item->setData(TurbineRole, QVariant::fromValue(static_cast<void *>(t.get())));
  }
}

// Returns a borrowed pointer, or null when no row is current; the callers test for null and do
// nothing.
TSapWindTurbine *TSap10RenewablesPage::SelectedWindTurbine() const {
  const QListWidgetItem *item = WindTurbinesLB->currentItem();
  return item ? static_cast<TSapWindTurbine *>(item->data(TurbineRole).value<void *>()) : nullptr;
}

void TSap10RenewablesPage::NewWindTurbineBTClick() {
  TSap10WindTurbineFrm dlg(this);
  if (dlg.exec() != QDialog::Accepted)
    return;
  // The constructor takes the hub height first and the rotor diameter second, the reverse of the
  // order shown in the list.
  FWindTurbines.push_back(std::make_unique<TSapWindTurbine>(dlg.HubHeight(), dlg.RotorDiameter()));
  FillWindTurbineList();
}

// Serves both the Edit button and a double-click on a row. The turbine is changed in place, and
// only after the dialog is accepted, so cancelling leaves it as it was.
void TSap10RenewablesPage::EditWindTurbineBTClick() {
  TSapWindTurbine *t = SelectedWindTurbine();
  if (!t)
    return;
  TSap10WindTurbineFrm dlg(this);
  dlg.SetRotorDiameter(t->RotorDiameter());
  dlg.SetHubHeight(t->HubHeight());
  if (dlg.exec() != QDialog::Accepted)
    return;
  t->SetRotorDiameter(dlg.RotorDiameter());
  t->SetHubHeight(dlg.HubHeight());
  FillWindTurbineList();
}

void TSap10RenewablesPage::DeleteWindTurbineBTClick() {
  TSapWindTurbine *t = SelectedWindTurbine();
  if (!t)
    return;
  if (PromptQuestion(QStringLiteral("Are you sure you want to delete this wind turbine?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  // Matches by address, so a second turbine with equal dimensions stays. After this line t and its
  // row's pointer are dangling, and the refill that follows removes that row.
  std::erase_if(FWindTurbines, [t](const auto &p) { return p.get() == t; });
  FillWindTurbineList();
}

void TSap10RenewablesPage::ReadSpecialFeatureFromDialog(TSpecialFeature &Feature) const {
  FNewEditAppendixQItem->ReadInto(Feature);
}

// Both text and pointer are set before the item joins the list. Ownership of the feature stays
// with the dwelling, so the row must be removed whenever the feature is.
void TSap10RenewablesPage::AddSpecialFeatureItem(TSpecialFeature *Feature) {
  // Shown as the first "|"-separated field of the description.
  auto *item = new QListWidgetItem(Feature->Description().section(QLatin1Char('|'), 0, 0));
  item->setData(FeatureRole, QVariant::fromValue(static_cast<void *>(Feature)));
  AppendixQTechListLB->addItem(item);
}

void TSap10RenewablesPage::NewAppendixQBTClick() {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  // The shared dialog may still hold the values of the last feature edited, so it is reset before
  // being shown.
  FNewEditAppendixQItem->ResetForNew();
  if (FNewEditAppendixQItem->exec() != QDialog::Accepted)
    return;
  auto feature = std::make_unique<TSpecialFeature>();
  ReadSpecialFeatureFromDialog(*feature);
  // The plain pointer is taken before the move, which leaves feature null. The object itself stays
  // at the same address inside the dwelling's list, so the row can refer to it.
  TSpecialFeature *added = feature.get();
  d->SAP_10_Data()->SpecialFeatures()->Items().push_back(std::move(feature));
  AddSpecialFeatureItem(added);
  Changed();
}

void TSap10RenewablesPage::EditAppendixQBTClick() {
  QListWidgetItem *item = AppendixQTechListLB->currentItem();
  if (!item) {
    PromptInformation(QStringLiteral("Select an item to edit"));
    return;
  }
  auto *feature = static_cast<TSpecialFeature *>(item->data(FeatureRole).value<void *>());
  FNewEditAppendixQItem->FillFrom(*feature);
  if (FNewEditAppendixQItem->exec() != QDialog::Accepted)
    return;
  // Writes straight into the dwelling's feature, with no working copy, so the row's pointer stays
  // valid and only its text needs renewing.
  ReadSpecialFeatureFromDialog(*feature);
  item->setText(feature->Description().section(QLatin1Char('|'), 0, 0));
  Changed();
}

void TSap10RenewablesPage::DeleteAppendixQBTClick() {
  TSAP_10_Dwelling *d = Dwelling();
  QListWidgetItem *item = AppendixQTechListLB->currentItem();
  if (!item) {
    PromptInformation(QStringLiteral("Select an item to delete"));
    return;
  }
  if (!d || PromptQuestion(QStringLiteral("Are you sure you want to delete this item?"),
                           pbYes | pbNo | pbCancel, pbNo) != pbYes)
    return;
  // The pointer has to be read before the item is deleted. Deleting a QListWidgetItem also takes
  // it out of its list, so no row is left pointing to the feature when it is erased next.
  auto *feature = static_cast<TSpecialFeature *>(item->data(FeatureRole).value<void *>());
  delete item;
  std::erase_if(d->SAP_10_Data()->SpecialFeatures()->Items(),
                [feature](const auto &p) { return p.get() == feature; });
  Changed();
}

// The parsed values are thrown away; the calls are there for StrToFloat to refuse a month that is
// not a number. A missing cell is parsed as empty text. The other number edits are not looked at
// here.
void TSap10RenewablesPage::CheckFields() {
  for (int c = 0; c < 12; ++c) {
    const QTableWidgetItem *cell = HydroElecGenMonthsSG->item(0, c);
    StrToFloat(cell ? cell->text() : QString());
  }
}

// Does nothing without a dwelling. Loading and storing mirror each other, so a new field needs a
// line in both halves, with the same index shift in each.
void TSap10RenewablesPage::TransferData(int Direction) {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TSAP_Data &s = *d->SAP_Data();
  TSAP_10_Data &t = *d->SAP_10_Data();
  // Gathers the three separately named direction fields by address, so that both halves can reach
  // them with the array number.
  TSAP10SolarTankDirections *directions[3] = {&t.PVDirection1, &t.PVDirection2, &t.PVDirection3};

  if (Direction == 1) {
    // Filling the grid emits itemChanged for the cells; with the flag raised, the handler leaves
    // the half-loaded months alone.
    const bool wasFromTheBack = FromTheBack;
    FromTheBack = true;
    for (int c = 0; c < 12; ++c)
      HydroElecGenMonthsSG->item(0, c)->setText(Format("%0.f", t.HydroMonthData.*HydroMonths[c]));
    // Copies each turbine instead of sharing it, so that edits on the page leave the dwelling
    // untouched until the data is stored.
    FWindTurbines.clear();
    for (const auto &w : t.SapWindTurbines())
      FWindTurbines.push_back(
          std::make_unique<TSapWindTurbine>(w->HubHeight(), w->RotorDiameter()));
    FillWindTurbineList();
    PV[0].PeakkWEC->setText(F2(s.PhotovoltaicsPeakkW));
    // Pitch is stored counting from 1 and the radio group counts from 0: a stored 3 selects index
    // 2, and a stored 0 gives -1. Direction is shifted the same way, but overshading is stored as
    // the plain index.
    PV[0].PitchRG->SetItemIndex(int(s.PVPitch) - 1);
    PV[0].OvershadingRG->SetItemIndex(s.PVOvershading);
    for (int a = 1; a < 3; ++a) {
      PV[a].PeakkWEC->setText(F2(d->getAR(PeakAR[a])));
      PV[a].PitchRG->SetItemIndex(d->getAI(PitchAI[a]) - 1);
      PV[a].OvershadingRG->SetItemIndex(d->getAI(OvershadingAI[a]));
    }
    for (int a = 0; a < 3; ++a)
      PV[a].DirectionRG->SetItemIndex(int(*directions[a]) - 1);
    PVConnectionCB->setChecked(t.PVConnectedToGrid);
    HydroElectricGenerationEC->setText(F2(d->getAR(AR_HydroGeneration)));
    HydroConnectedToElectricMeterCB->setChecked(t.HydroConnectedToElectricMeter);
    BatteryCapacityEC->setText(F2(t.BatteryCapacity));
    WindTurbineConnectedToElectricMeterCB->setChecked(t.WindTurbineConnectedToElectricMeter);
    // The old rows point to features of whichever dwelling was loaded before, so they are dropped
    // and rebuilt from the current one.
    AppendixQTechListLB->clear();
    for (const auto &f : t.SpecialFeatures()->Items())
      AddSpecialFeatureItem(f.get());
    FromTheBack = wasFromTheBack;
    return;
  }

  // Runs before the first assignment, so a month that is refused stops the store while the
  // dwelling is still unchanged.
  CheckFields();
  for (int c = 0; c < 12; ++c)
    t.HydroMonthData.*HydroMonths[c] = StrToFloat(HydroElecGenMonthsSG->item(0, c)->text());
  // Replaces the dwelling's turbines with fresh copies, which ends the life of the old objects.
  // The page keeps its own set, so the pointers in its list rows remain valid after a store.
  t.SapWindTurbines().clear();
  for (const auto &w : FWindTurbines)
    t.SapWindTurbines().push_back(
        std::make_unique<TSapWindTurbine>(w->HubHeight(), w->RotorDiameter()));
  s.PhotovoltaicsPeakkW = ValFloat(PV[0].PeakkWEC->text());
  // Undoes the shift made on loading: index 2 is stored as 3, and -1 goes back to 0.
  s.PVPitch = SolarPannelPitchs(PV[0].PitchRG->ItemIndex() + 1);
  s.PVOvershading = PV[0].OvershadingRG->ItemIndex();
  for (int a = 1; a < 3; ++a) {
    d->SetAR(PeakAR[a], ValFloat(PV[a].PeakkWEC->text()));
    d->SetAI(PitchAI[a], PV[a].PitchRG->ItemIndex() + 1);
    d->SetAI(OvershadingAI[a], PV[a].OvershadingRG->ItemIndex());
  }
  for (int a = 0; a < 3; ++a)
    *directions[a] = TSAP10SolarTankDirections(PV[a].DirectionRG->ItemIndex() + 1);
  t.PVConnectedToGrid = PVConnectionCB->isChecked();
  t.HydroConnectedToElectricMeter = HydroConnectedToElectricMeterCB->isChecked();
  t.WindTurbineConnectedToElectricMeter = WindTurbineConnectedToElectricMeterCB->isChecked();
  // The yearly hydro figure is stored as entered, apart from the twelve months; nothing here
  // derives one from the other.
  d->SetAR(AR_HydroGeneration, ValFloat(HydroElectricGenerationEC->text()));
  t.BatteryCapacity = ValFloat(BatteryCapacityEC->text());
}

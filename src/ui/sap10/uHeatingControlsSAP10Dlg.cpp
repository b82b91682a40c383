/*
 * Fills a grid with the controllers of one product table, one manufacturer at a time, and hands
 * back the raw product line of the row accepted with OK. Prepare has to run first: it sets the
 * table label, and both the manufacturer list and the grid are filtered by that label through
 * Table(). Choosing a manufacturer refills the grid, and the selected grid row in turn decides
 * which maker's address is listed. On OK, done runs AcceptSelectedRow, which writes the accepted
 * line into SavedSystemST; SavedSystemStr reads it back from there, so the label itself holds the
 * result.
 */
#include "uHeatingControlsSAP10Dlg.h"

#include "OlderProductRecords.h"
#include "Sap10ProductRecords.h"
#include "Sap_VarLookups.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The order is tied to HeatingControlRowTexts, and other methods read cells by number: column 0 as
// the product reference, column 2 as the maker reference. Moving a heading means changing all of
// those places together.
const char *const Headings[THeatingControlsSAP10Dlg::ColumnCount] = {
    "Ref.",
    "DB Entry Date",
    "Manufacturer id",
    "Manufacturer",
    "Brand",
    "Model",
    "Qualifier",
    "1st Year Made",
    "Final Year Made",
    "Controller type",
    "Heating system category",
    "Fuel",
    "Heat generator control requirements",
    "Efficiency adjustment for boiler",
    "Hours heating off",
    "Delayed start"};

// Code 3 is codes 1 and 2 together. Zero and any other value read as "Error" rather than leaving
// the cell blank.
QString ControllerTypeText(int Code) {
  switch (Code) {
  case 1:
    return QStringLiteral("Weather/load compensation");
  case 2:
    return QStringLiteral("TTZC");
  case 3:
    return QStringLiteral("Weather/load compensation & TTZC");
  default:
    return QStringLiteral("Error");
  }
}

QString DelayedStartText(int Code) {
  switch (Code) {
  case 1:
    return QStringLiteral("No");
  case 2:
    return QStringLiteral("Yes");
  case 3:
    return QStringLiteral("Incompatible with separate control device");
  default:
    return QStringLiteral("Error");
  }
}

} // namespace

// Has to return exactly ColumnCount texts in heading order, because the grid loop indexes the list
// by column without checking its size.
QStringList HeatingControlRowTexts(const THeatingControl &r) {
  return {Format("%d", r.Index()),
          r.Updated(),
          Format("%d", r.ManuRef()),
          r.Manu(),
          r.Brand(),
          r.Model(),
          r.Quaifier(),
          r.Firstyear(),
          r.Lastyear(),
          ControllerTypeText(r.ControllerType()),
          Format("%d", r.HeatingSystemCategory()),
          Format("%d", r.Fuel()),
          r.HeatGeneratorControlRequirements(),
          Format("%0.2f", r.EfficiencyAdjustmentForBoiler()),
          Format("%0.2f", r.HoursHeatingOff()),
          DelayedStartText(r.DelayedStart())};
}

THeatingControlsSAP10Dlg::THeatingControlsSAP10Dlg(QWidget *parent) : TfrmQelBase(parent) {
  // Paired with the Free in the destructor, so the product lists are requested through this
  // pointer for as long as the dialog exists.
  FProducts = TSingleton::Create<TProductDatabasesSingle>();
  setObjectName(QStringLiteral("HeatingControlsSAP10Dlg"));
  setWindowTitle(QStringLiteral("Heating Controls Database"));
  auto *main = new QVBoxLayout(this);

  auto *top = new QGridLayout;
  DataBaseVersion = new QLabel(this);
  DataBaseVersion->setObjectName(QStringLiteral("DataBaseVersion"));
  DataBaseVersionNumberST = new QLabel(this);
  DataBaseVersionNumberST->setObjectName(QStringLiteral("DataBaseVersionNumberST"));
  zTableFormatST = new QLabel(this);
  zTableFormatST->setObjectName(QStringLiteral("zTableFormatST"));
  HeatingControlsManufacturersCB = new QComboBox(this);
  HeatingControlsManufacturersCB->setObjectName(QStringLiteral("HeatingControlsManufacturersCB"));
  HeatingControlsManufacturersCB->setMinimumWidth(260);
  BoilerMakerAddressLB = new QListWidget(this);
  BoilerMakerAddressLB->setObjectName(QStringLiteral("BoilerMakerAddressLB"));
  BoilerMakerAddressLB->setMaximumHeight(110);
  top->addWidget(new QLabel(QStringLiteral("Manufacturer"), this), 0, 0);
  top->addWidget(HeatingControlsManufacturersCB, 0, 1);
  top->addWidget(DataBaseVersionNumberST, 0, 2);
  top->addWidget(new QLabel(QStringLiteral("Table:"), this), 1, 0);
  top->addWidget(zTableFormatST, 1, 1);
  top->addWidget(DataBaseVersion, 1, 2);
  top->addWidget(BoilerMakerAddressLB, 0, 3, 3, 1);
  top->setColumnStretch(3, 1);
  main->addLayout(top);

  main->addWidget(new QLabel(QStringLiteral("Available"), this));
  HeatingControlsSG = new QTableWidget(this);
  HeatingControlsSG->setObjectName(QStringLiteral("HeatingControlsSG"));
  HeatingControlsSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  HeatingControlsSG->setSelectionMode(QAbstractItemView::SingleSelection);
  HeatingControlsSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  HeatingControlsSG->verticalHeader()->setVisible(false);
  main->addWidget(HeatingControlsSG, 1);

  auto *bottom = new QHBoxLayout;
  SavedSystemST = new QLabel(QStringLiteral("..."), this);
  SavedSystemST->setObjectName(QStringLiteral("SavedSystemST"));
  SavedSystemST->setTextInteractionFlags(Qt::TextSelectableByMouse);
  OKBT = new QPushButton(QStringLiteral("OK"), this);
  OKBT->setObjectName(QStringLiteral("OKBT"));
  CancelBT = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBT->setObjectName(QStringLiteral("CancelBT"));
  bottom->addWidget(SavedSystemST, 1);
  bottom->addWidget(OKBT);
  bottom->addWidget(CancelBT);
  main->addLayout(bottom);

  // activated is emitted for a choice by the user only, not for setCurrentIndex or a refill. Code
  // that changes the manufacturer itself, as Prepare does, therefore has to call the handler too.
  ConnectContained(HeatingControlsManufacturersCB, &QComboBox::activated, this,
                   &THeatingControlsSAP10Dlg::HeatingControlsManufacturersCBChange);
  ConnectContained(HeatingControlsSG, &QTableWidget::itemSelectionChanged, this,
                   &THeatingControlsSAP10Dlg::HeatingControlsSGClick);
  ConnectContained(OKBT, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectContained(CancelBT, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  resize(1100, 560);
}

THeatingControlsSAP10Dlg::~THeatingControlsSAP10Dlg() {
  FProducts->Free();
}

QString THeatingControlsSAP10Dlg::Table() const {
  return zTableFormatST->text();
}

QString THeatingControlsSAP10Dlg::SavedSystemStr() const {
  return SavedSystemST->text();
}

void THeatingControlsSAP10Dlg::Prepare(const QString &Table, const QString &SavedLine,
                                       const QString &Brand, int Reference) {
  FChosen = false;
  // Must come before FillListAndClearTable, which reads this label back through Table() as its
  // filter.
  zTableFormatST->setText(Table);
  const TDAT_FileInformation *info = FProducts->PCDF10_Inf();
  DataBaseVersionNumberST->setText(
      Format("Database revision %s", info ? info->RevisionNo() : QString()));
  SavedSystemST->setText(SavedLine.isEmpty() ? QStringLiteral("...") : SavedLine);
  FillListAndClearTable();
  if (Brand.isEmpty())
    return;
  // A brand that is not in the list gives index -1; the change handler then leaves one blank row
  // and the loop below finds nothing to select.
  HeatingControlsManufacturersCB->setCurrentIndex(
      HeatingControlsManufacturersCB->findText(Brand, Qt::MatchExactly));
  HeatingControlsManufacturersCBChange();
  for (int r = 0; r < HeatingControlsSG->rowCount(); ++r) {
    const QTableWidgetItem *item = HeatingControlsSG->item(r, 0);
    int32_t ref = 0;
    // Compares as numbers, and a blank or unreadable cell is passed over, so the empty row left
    // for an unknown brand cannot match.
    if (item && TryStrToInt(item->text(), ref) && ref == Reference) {
      HeatingControlsSG->selectRow(r);
      // selectRow signals only when the selection really changes, and the manufacturer change has
      // already selected row 0. The direct call covers that case; the handler clears the address
      // list before filling it, so running twice leaves the same entries.
      HeatingControlsSGClick();
    }
  }
}

void THeatingControlsSAP10Dlg::FitColumns() {
  HeatingControlsSG->resizeColumnsToContents();
}

void THeatingControlsSAP10Dlg::FillListAndClearTable() {
  // clear also removes the header items, which is why the headings are set again on each call. One
  // blank row stays until a manufacturer is chosen.
  HeatingControlsSG->clear();
  HeatingControlsSG->setColumnCount(ColumnCount);
  HeatingControlsSG->setRowCount(1);
  QStringList headings;
  for (const char *h : Headings)
    headings << QString::fromLatin1(h);
  HeatingControlsSG->setHorizontalHeaderLabels(headings);
  FitColumns();

  QStringList brands;
  QSet<QString> seen;
  for (const auto &entry : FProducts->HeatingControlsSAP10List()) {
    const auto *r = entry->As<THeatingControl>();
    // Keeps one entry per brand, and only brands that have a controller in the current table, so a
    // manufacturer known from another table alone is not offered.
    if (!r || r->TableStr() != Table() || seen.contains(r->Brand()))
      continue;
    seen.insert(r->Brand());
    brands << r->Brand();
  }
  brands.sort();
  HeatingControlsManufacturersCB->clear();
  HeatingControlsManufacturersCB->addItems(brands);
  // Adding items to an empty combo box makes the first one current. Going back to -1 leaves no
  // manufacturer chosen until the user or Prepare picks one.
  HeatingControlsManufacturersCB->setCurrentIndex(-1);
}

void THeatingControlsSAP10Dlg::HeatingControlsManufacturersCBChange() {
  BoilerMakerAddressLB->clear();
  {
    // Keeps HeatingControlsSGClick from running on a grid that is only partly emptied. The inner
    // scope ends the block before the early return below.
    const QSignalBlocker block(HeatingControlsSG);
    HeatingControlsSG->clearContents();
    HeatingControlsSG->setRowCount(1);
  }
  if (HeatingControlsManufacturersCB->currentIndex() < 0)
    return;
  // Both sides of the brand comparison are lowered, so records whose brand differs only in case
  // are listed together.
  const QString brand = HeatingControlsManufacturersCB->currentText().toLower();
  int rows = 0;
  {
    const QSignalBlocker block(HeatingControlsSG);
    for (const auto &entry : FProducts->HeatingControlsSAP10List()) {
      const auto *r = entry->As<THeatingControl>();
      if (!r || r->Brand().toLower() != brand || r->TableStr() != Table())
        continue;
      // The row has to exist before its cells are set, because setItem ignores a position outside
      // the table. The grid takes ownership of each item.
      HeatingControlsSG->setRowCount(rows + 1);
      const QStringList texts = HeatingControlRowTexts(*r);
      for (int c = 0; c < ColumnCount; ++c)
        HeatingControlsSG->setItem(rows, c, new QTableWidgetItem(texts[c]));
      ++rows;
    }
  }
  FitColumns();
  // Done after the signals are released, so that a selection change can reach the click handler.
  // Row 0 exists even without a match, as the blank row left above.
  HeatingControlsSG->selectRow(0);
  if (rows == 0)
    PromptInformation(
        QStringLiteral("This manufacturer does not make a system that matches your criteria."));
}

void THeatingControlsSAP10Dlg::HeatingControlsSGClick() {
  BoilerMakerAddressLB->clear();
  const int row = HeatingControlsSG->currentRow();
  const QTableWidgetItem *item = row >= 0 ? HeatingControlsSG->item(row, 2) : nullptr;
  double value = -1;
  // A missing or unreadable maker reference becomes -1, which the test below treats as no maker,
  // leaving the address list empty.
  if (!item || !TryStrToFloat(item->text().trimmed(), value))
    value = -1;
  const long reference = std::lround(value);
  if (reference <= 0)
    return;
  const TProductList &makers = FProducts->BoilerMakers2009List();
  for (const auto &maker : makers) {
    if (maker->Index() != reference)
      continue;
    // Name, eight address lines, telephone, web address and amendment date.
    const QStringList fields = maker->OriginalStr().split(u',');
    // Starts at field 1, stops early on a shorter line, and drops blank fields so that the address
    // shows without gaps.
    for (int f = 1; f <= 12 && f < fields.size(); ++f)
      if (!fields[f].trimmed().isEmpty())
        BoilerMakerAddressLB->addItem(fields[f].trimmed());
  }
}

bool THeatingControlsSAP10Dlg::AcceptSelectedRow() {
  const int row = HeatingControlsSG->currentRow();
  const QTableWidgetItem *item = row >= 0 ? HeatingControlsSG->item(row, 0) : nullptr;
  // With no current row or an empty cell the text is empty, and StrToInt raises instead of
  // returning a number. done contains that error and the dialog stays open.
  const int reference = StrToInt(item ? item->text() : QString());
  for (const auto &entry : FProducts->HeatingControlsSAP10List()) {
    const auto *r = entry->As<THeatingControl>();
    if (!r || r->Index() != reference)
      continue;
    // Status 0 is accepted silently, 1 is refused with its status text, and any other value, such
    // as 2, needs a "yes" from the user.
    const int status = r->HeatingControlStatus();
    if (status == 1) {
      PromptInformation(GetPCDBProductStatusText(status, Table()));
      return false;
    }
    if (status != 0 &&
        PromptQuestion(Format("The status of this product is \"%s\". Are you sure you want to "
                              "use it?",
                              GetPCDBProductStatusText(status, Table()))) != pbYes)
      return false;
    // The saved line is replaced only after the status has passed, so a refusal leaves the earlier
    // product line in place.
    SavedSystemST->setText(r->OriginalStr());
    FChosen = true;
    return true;
  }
  return true; // no record of that reference: nothing accepted, the saved line stays
}

void THeatingControlsSAP10Dlg::done(int Result) {
  if (Result == QDialog::Accepted) {
    // Cleared before the check, so an OK that matches no record, or a refused OK followed by
    // Cancel, leaves HasChosenProduct false.
    FChosen = false;
    // A reference that does not read shows its conversion error and keeps the picker open.
    bool close = false;
    if (!Contain(QStringLiteral("HeatingControlsSAP10Dlg.FormClose"),
                 [&] { close = AcceptSelectedRow(); }) ||
        !close)
      return;
  }
  TfrmQelBase::done(Result);
}

/*
 * Shows heat network records in a read-only grid and the description of the one clicked. Both ways
 * of filling end in the overload that takes a vector, which keeps the record pointers in FNetworks
 * and writes one row for each. A click reads the reference number back from the row's first cell
 * and looks it up in FNetworks, so the grid text is the link between row and record. The records
 * stay with their owner and have to outlive their use here.
 */
#include "uCommunityHeatingNetworkDlg.h"

#include "OlderProductRecords.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uSingle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order has to match RowTexts, because the grid puts heading and text of the same position
// into one column.
const char *const Headings[] = {"Ref.",
                                "DB Entry Date",
                                "DB Entry Version",
                                "Validity end date",
                                "Date of initial operation",
                                "Total number of dwellings included",
                                "Number of flats",
                                "Non-domestic floor area connected",
                                "Total number of existing dwellings",
                                "Service provision",
                                "Provisional or actual data",
                                "Year",
                                "Distribution loss factor",
                                "Pumping electrical energy per dwelling",
                                "Number of heat sources"};
// Has to equal the number of headings and of texts in RowTexts: the fill loops index both up to
// this count, so a larger value would read past their ends and a smaller one would drop the last
// columns.
constexpr int ColumnCount = 15;

// The first text has to remain a plain whole number, as NetworkSGClick parses it to find the
// record. The loss factor and pumping energy are rounded to two decimals, so 1.056 shows as
// "1.06"; the record keeps the full value.
QStringList RowTexts(const TComHeatingNetwork &n) {
  return {Format("%d", n.Index),
          n.Updated,
          n.CommunityHeatNetworkVersionNumber,
          n.ValidityEndDate,
          n.DateOfInitialOperation,
          n.TotalNumberOfDwellingsIncluded,
          n.NumberOfFlats,
          n.NondomesticFloorAreaConnected,
          n.TotalNumberOfExistingDwellings,
          ServiceProvisionText(n.ServiceProvision),
          ProvisionalOrActualDataText(n.ProvisionalOrActualData),
          n.Year,
          Format("%0.2f", n.DistributionLossFactor),
          Format("%0.2f", n.PumpingElectricalEnergyPerDwelling),
          QString::number(n.NumberOfHeatSources)};
}

// The grid takes ownership of the item and deletes one it replaces. The row and column have to
// exist already, since setItem does not enlarge the grid.
void SetCell(QTableWidget *Grid, int Row, int Column, const QString &Text) {
  auto *item = new QTableWidgetItem(Text);
  // Clears the edit flag alone, so cells can still be selected and clicked.
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  Grid->setItem(Row, Column, item);
}

} // namespace

// Codes without a text of their own, 2 among them, show as "error" instead of stopping the fill.
QString ServiceProvisionText(int ServiceProvision) {
  switch (ServiceProvision) {
  case 1:
    return QStringLiteral("space and water heating");
  case 3:
    return QStringLiteral("space heating only");
  case 4:
    return QStringLiteral("water heating only");
  default:
    return QStringLiteral("error");
  }
}

// Knows the codes 1 and 2; another value, such as 0, shows as "error".
QString ProvisionalOrActualDataText(int ProvisionalOrActualData) {
  switch (ProvisionalOrActualData) {
  case 1:
    return QStringLiteral("provisional (estimated) data");
  case 2:
    return QStringLiteral("actual recorded data");
  default:
    return QStringLiteral("error");
  }
}

// Builds the grid and the memo before the closing fill, which writes to both.
TCommunityHeatingNetworkDlg::TCommunityHeatingNetworkDlg(QWidget *parent) : TfrmQelBase(parent) {
  setObjectName(QStringLiteral("CommunityHeatingNetworkDlg"));
  setWindowTitle(QStringLiteral("Community Heating Network Database"));
  auto named = [](auto *W, const char *Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };
  auto *main = new QVBoxLayout(this);
  auto *labels = new QHBoxLayout;
  DataBaseVersionNumberST =
      named(new QLabel(QStringLiteral("..."), this), "DataBaseVersionNumberST");
  DataBaseVersion = named(new QLabel(QStringLiteral("..."), this), "DataBaseVersion");
  zTableFormatST = named(new QLabel(QStringLiteral("..."), this), "zTableFormatST");
  labels->addWidget(DataBaseVersionNumberST);
  labels->addSpacing(20);
  labels->addWidget(DataBaseVersion);
  labels->addSpacing(20);
  labels->addWidget(new QLabel(QStringLiteral("Table:"), this));
  labels->addWidget(zTableFormatST);
  labels->addStretch();
  main->addLayout(labels);
  main->addWidget(new QLabel(QStringLiteral("Networks"), this));
  NetworkSG = named(new QTableWidget(this), "NetworkSG");
  // A click on a cell marks its whole row, one row at a time, so the marked row is the one whose
  // description is shown.
  NetworkSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  NetworkSG->setSelectionMode(QAbstractItemView::SingleSelection);
  // the heading row is the grid's first row, as the fixed row of the original grid
  NetworkSG->horizontalHeader()->hide();
  NetworkSG->verticalHeader()->hide();
  main->addWidget(NetworkSG, 1);
  main->addWidget(new QLabel(QStringLiteral("Description"), this));
  NetworkDescriptionMemo = named(new QPlainTextEdit(this), "NetworkDescriptionMemo");
  NetworkDescriptionMemo->setReadOnly(true);
  NetworkDescriptionMemo->setFixedHeight(90);
  main->addWidget(NetworkDescriptionMemo);
  SavedSystemST = named(new QLabel(this), "SavedSystemST");
  SavedSystemST->hide();
  main->addWidget(SavedSystemST);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBT = named(new QPushButton(QStringLiteral("OK"), this), "OKBT");
  CancelBT = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBT");
  OKBT->setDefault(true);
  buttons->addWidget(OKBT);
  buttons->addWidget(CancelBT);
  main->addLayout(buttons);

  using D = TCommunityHeatingNetworkDlg;
  // The signal's row and column are not passed on; NetworkSGClick asks the grid for its current
  // row. Moving through the rows with the keyboard sends no cellClicked and leaves the description
  // as it is.
  ConnectContained(NetworkSG, &QTableWidget::cellClicked, this, &D::NetworkSGClick);
  ConnectContained(OKBT, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectContained(CancelBT, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  resize(900, 480);
  // Gives the new dialog its heading row and one blank row; the networks appear once one of the
  // fill methods is called. The explicit vector type selects the overload that does not look for a
  // database.
  FillListAndClearTable(std::vector<const TComHeatingNetwork *>());
}

TCommunityHeatingNetworkDlg::~TCommunityHeatingNetworkDlg() = default;

// Gathers pointers to the records and hands them to the other overload. Without a database
// instance the vector stays empty, which also clears rows shown before.
void TCommunityHeatingNetworkDlg::FillListAndClearTable() {
  std::vector<const TComHeatingNetwork *> networks;
  // The static cast relies on the instance having been looked up by the same type; null skips the
  // block.
  if (auto *databases = static_cast<TProductDatabasesSingle *>(
          TSingleton::FindInstance(typeid(TProductDatabasesSingle)))) {
    const TProductList &list = databases->HeatNetworks2012List();
    // Entries for which ItemAs gives null are left out, so a grid row does not have to match the
    // position in the product list.
    for (int i = 0; i < list.Count(); ++i)
      if (const auto *n = list.ItemAs<TComHeatingNetwork>(i))
        networks.push_back(n);
  }
  FillListAndClearTable(networks);
}

void TCommunityHeatingNetworkDlg::FillListAndClearTable(
    const std::vector<const TComHeatingNetwork *> &Networks) {
  // Copies the pointers, not the records. The copy is needed because the vector built by the other
  // overload ends with that call, while later clicks still search the list.
  FNetworks = Networks;
  // clear removes the cells but keeps the grid's size; the row count of 2 below then cuts off what
  // is left of a longer earlier list.
  NetworkSG->clear();
  NetworkSG->setColumnCount(ColumnCount);
  // One heading row and one blank row. Three networks add three more, giving five: row 0 the
  // headings, rows 1 to 3 the networks, row 4 blank.
  NetworkSG->setRowCount(2);
  for (int c = 0; c < ColumnCount; ++c)
    SetCell(NetworkSG, 0, c, QString::fromLatin1(Headings[c]));
  // each network takes the empty row and adds the next one
  int row = 1;
  for (const TComHeatingNetwork *n : FNetworks) {
    // Grows the grid before the row is filled, so a blank row remains below the last network.
    NetworkSG->setRowCount(NetworkSG->rowCount() + 1);
    const QStringList texts = RowTexts(*n);
    for (int c = 0; c < ColumnCount; ++c)
      SetCell(NetworkSG, row, c, texts[c]);
    ++row;
  }
  // Done after the last row, so that the widths fit the headings and all the networks.
  NetworkSG->resizeColumnsToContents();
  // A description still showing would belong to the earlier list.
  NetworkDescriptionMemo->clear();
}

// Empties the memo first, so each early return below leaves no description from an earlier click.
void TCommunityHeatingNetworkDlg::NetworkSGClick() {
  NetworkDescriptionMemo->clear();
  const int row = NetworkSG->currentRow();
  if (row < 0 || row >= NetworkSG->rowCount())
    return;
  const QTableWidgetItem *ref = NetworkSG->item(row, 0);
  // Stays false when the cell has no item, as in the blank row, and when toInt fails on the
  // heading "Ref."; testing for 0 instead would confuse these with a network numbered 0.
  bool ok = false;
  const int index = ref ? ref->text().trimmed().toInt(&ok) : 0;
  if (!ok)
    return; // the heading row and the empty last row
  // The search does not stop at the first match: if two records carry the number 7, both
  // descriptions are appended, each as its own paragraph.
  for (const TComHeatingNetwork *n : FNetworks)
    if (n->Index == index)
      NetworkDescriptionMemo->appendPlainText(n->Description);
}

/*
 * Shows, month by month, the condensation figures at one interface between two neighbouring layers
 * of a construction. Each showing refills the interface list from Construction, and picking a list
 * row then writes twelve months into the grid, so Construction must be set before the dialog is
 * shown. The list row is the link back to the layers: row n stands for layers n + 1 and n + 2.
 * Printing goes through one replaceable function that all instances share.
 */
#include "uzISOCondensationForm.h"

#include "UvalueObjects.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uLayer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The form's picture on one page, after the printer dialog.
void PrintFormImage(QWidget &Form) {
  QPrinter printer;
  QPrintDialog dialog(&printer, &Form);
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QImage image = Form.grab().toImage();
  QPainter painter(&printer);
  // The largest size with the image's proportions that fits the page: a 600 x 400 image on a 1200
  // x 1600 viewport becomes 1200 x 800.
  QSize size = image.size();
  size.scale(painter.viewport().size(), Qt::KeepAspectRatio);
  painter.setViewport(painter.viewport().x(), painter.viewport().y(), size.width(), size.height());
  painter.setWindow(image.rect());
  painter.drawImage(0, 0, image);
}

// Built on first use and handed out by reference, so SetFormPrinter can assign through it and
// FormPrinter reads the same object.
TzISOCondensationForm::TFormPrinter &Printer() {
  static TzISOCondensationForm::TFormPrinter printer = PrintFormImage;
  return printer;
}

// The table owns the item and deletes the one it replaces, so a cell can be written again without
// clearing it first.
void SetCell(QTableWidget *g, int Row, int Column, const QString &Text) {
  auto *item = new QTableWidgetItem(Text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                     : Qt::AlignRight | Qt::AlignVCenter);
  if (Row == 0) // the heading row
    item->setBackground(g->palette().button());
  g->setItem(Row, Column, item);
}

} // namespace

void TzISOCondensationForm::SetFormPrinter(TFormPrinter Printer_) {
  Printer() = std::move(Printer_);
}

const TzISOCondensationForm::TFormPrinter &TzISOCondensationForm::FormPrinter() {
  return Printer();
}

TzISOCondensationForm::TzISOCondensationForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("zISOCondensationForm"));
  setWindowTitle(QStringLiteral("ISO Condensation Table"));
  setModal(true);
  auto *main = new QVBoxLayout(this);
  HintLB = new QLabel(QStringLiteral("Click on an interface to view the build-up figures"), this);
  main->addWidget(HintLB);

  auto *body = new QHBoxLayout;
  LayersListBox = new QListWidget(this);
  LayersListBox->setObjectName(QStringLiteral("LayersListBox"));
  LayersListBox->setMinimumWidth(300);
  body->addWidget(LayersListBox, 1);

  ConditionsSG = new QTableWidget(13, 3, this);
  ConditionsSG->setObjectName(QStringLiteral("ConditionsSG"));
  ConditionsSG->horizontalHeader()->hide();
  ConditionsSG->verticalHeader()->hide();
  ConditionsSG->verticalHeader()->setDefaultSectionSize(20);
  ConditionsSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ConditionsSG->setSelectionMode(QAbstractItemView::NoSelection);
  ConditionsSG->setFocusPolicy(Qt::NoFocus);
  ConditionsSG->setColumnWidth(0, 60);
  ConditionsSG->setColumnWidth(1, 90);
  ConditionsSG->setColumnWidth(2, 90);
  ConditionsSG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ConditionsSG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int frame = 2 * ConditionsSG->frameWidth();
  // The scroll bars are off, so the grid must be exactly as large as its cells: 240 wide and 260
  // high plus the frame on both sides. A change to the columns, rows or row height has to be made
  // here too, or cells are cut off.
  ConditionsSG->setFixedSize(60 + 90 + 90 + frame, 13 * 20 + frame);
  for (int col = 0; col < 3; ++col)
    SetCell(ConditionsSG, 0, col, QString());
  body->addWidget(ConditionsSG, 0, Qt::AlignTop);
  main->addLayout(body, 1);

  auto *buttons = new QHBoxLayout;
  PrintFormBT = new QPushButton(QStringLiteral("Print form"), this);
  // Keeps Enter on Close, the default button.
  PrintFormBT->setAutoDefault(false);
  buttons->addWidget(PrintFormBT);
  buttons->addStretch(1);
  CloseBT = new QPushButton(QStringLiteral("Close"), this);
  CloseBT->setDefault(true);
  buttons->addWidget(CloseBT);
  main->addLayout(buttons);

  ConnectContained(LayersListBox, &QListWidget::currentRowChanged, this,
                   [this](int row) { LayersListBoxClick(row); });
  // A click on the row that is already current changes no row and would write nothing without this
  // second signal.
  ConnectContained(LayersListBox, &QListWidget::itemClicked, this,
                   [this] { LayersListBoxClick(LayersListBox->currentRow()); });
  ConnectContained(PrintFormBT, &QPushButton::clicked, this, [this] { PrintFormBTClick(); });
  ConnectContained(CloseBT, &QPushButton::clicked, this, [this] { accept(); });
}

void TzISOCondensationForm::FillInterfaceList() {
  LayersListBox->clear();
  // Pairs of neighbouring material layers; the two surfaces take no part.
  const TConstruction *c = Construction;
  // With 5 layers, 0 and 4 are the surfaces and the pairs are 1/2 and 2/3. Fewer than 4 layers
  // give an empty list.
  if (c)
    for (int a = 1; a <= c->LayerCount() - 3; ++a) {
      const TLayer *upper = c->Layer(a), *lower = c->Layer(a + 1);
      LayersListBox->addItem(Format("%s / %s", upper ? upper->LayerName : QString(),
                                    lower ? lower->LayerName : QString()));
    }
  // Figures from the previous showing would otherwise stand beside a list in which nothing has
  // been picked yet.
  for (int r = 1; r <= 12; ++r)
    for (int col = 0; col < 3; ++col)
      SetCell(ConditionsSG, r, col, QString());
}

void TzISOCondensationForm::LayersListBoxClick(int Index) {
  const TConstruction *c = Construction;
  // Index is -1 when no row is current. The layer count is checked as well, since the list
  // reflects the construction as it was when last filled.
  if (!c || Index < 0 || Index >= LayersListBox->count() || Index + 1 >= c->LayerCount())
    return;
  const TLayer *l = c->Layer(Index + 1); // the upper layer of the pair: figures below it
  if (!l)
    return;
  SetCell(ConditionsSG, 0, 1, QStringLiteral("gc (g/m²)"));
  SetCell(ConditionsSG, 0, 2, QStringLiteral("Ma (g/m²)"));
  // Brings the month into 1 to 12: zero or less becomes 1, and 13 wraps to 1. A start of 11 lists
  // November, December, January and so on to October.
  int m = l->StartingMonth <= 0 ? 1 : (l->StartingMonth - 1) % 12 + 1;
  for (int r = 1; r <= 12; ++r) {
    SetCell(ConditionsSG, r, 0, MonthShortNames[size_t(m - 1)]);
    // The figures are stored by calendar month, not by position in the cycle, so they are read
    // with m and not with r.
    SetCell(ConditionsSG, r, 1, Format("%0.2f", l->WaterBuildup[size_t(m - 1)]));
    SetCell(ConditionsSG, r, 2, Format("%0.2f", l->CumlativeBuildup[size_t(m - 1)]));
    m = m == 12 ? 1 : m + 1;
  }
}

void TzISOCondensationForm::PrintFormBTClick() {
  // Works on a copy, so replacing the shared printer while this one runs does not destroy the
  // function being called.
  const TFormPrinter printer = Printer();
  if (!printer)
    return;
  PrintFormBT->setEnabled(false);
  // Enabled again whatever the printer did.
  struct TEnableAgain {
    QPushButton *Button;
    ~TEnableAgain() { Button->setEnabled(true); }
  } again{PrintFormBT};
  printer(*this);
}

void TzISOCondensationForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The window system also sends show events, for example when a minimised window comes back;
  // refilling then would wipe the figures on view.
  if (event->spontaneous())
    return;
  PrintFormBT->setEnabled(bool(Printer()));
  FillInterfaceList();
}

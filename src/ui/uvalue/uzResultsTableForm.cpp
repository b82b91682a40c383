/*
 * Shows the temperatures, vapour pressures and build-up at a construction's interfaces, with the
 * layer names in a second grid beside them. UpdateGrid does all the filling: on showing, on a
 * change of season and when a construction is closed. The two grids are separate widgets, kept in
 * step by the scroll bar of the results grid and by LinkDescriptionToResults. Changing the
 * stay-on-top style hides and shows the window, so FApplyingStyle tells the show and hide handlers
 * to ignore those events. The window's place and the stay-on-top choice are written to the ini
 * file.
 */
#include "uzResultsTableForm.h"

#include "UvalueObjects.h"
#include "commonGui.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

const QString kSAP2 = QStringLiteral("SAP_2");
const QColor kSkyBlue(166, 202, 240);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
constexpr int kColumnWidth = 86;
constexpr int kISOColumnWidth = 116; // room for "(g/m²) (Month)" and "1450.9 in Apr"
constexpr int kRowHeight = 20;

// Cells drawn by hand: sky-blue selected rows with black text; elsewhere the window colour,
// with red text on a condensing interface and green on the others (results grid) or plain
// text (description grid).
class TResultsCellDelegate : public QStyledItemDelegate {
public:
  TResultsCellDelegate(bool Results, QObject *parent)
      : QStyledItemDelegate(parent), FResults(Results) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    // The Active colours are asked for by name because the description grid is disabled and would
    // otherwise be drawn in greyed colours.
    QColor text = option.palette.color(QPalette::Active, QPalette::WindowText);
    // Selection is tested first, so a selected condensing row is black on blue, not red. Otherwise
    // the flag in column 0 of the same row decides, which works although that column has no width.
    if (selected)
      text = Qt::black;
    else if (FResults)
      text = index.siblingAtColumn(0).data().toString() == QLatin1String("1") ? kRed : kGreen;
    // The view uses one painter for many cells; without save and restore the pen and font set here
    // would carry over to the next one.
    painter->save();
    painter->fillRect(option.rect,
                      selected ? kSkyBlue : option.palette.color(QPalette::Active, QPalette::Base));
    painter->setPen(text);
    painter->setFont(option.font);
    const Qt::Alignment align = (FResults ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), int(align), index.data().toString());
    painter->restore();
  }

private:
  bool FResults;
};

QTableWidget *NewGrid(QWidget *parent, int Columns, bool Results) {
  auto *g = new QTableWidget(0, Columns, parent);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  // Lets a column shrink to nothing, as the flag column of the results grid does.
  g->horizontalHeader()->setMinimumSectionSize(0);
  g->verticalHeader()->setDefaultSectionSize(kRowHeight);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The scroll bar then counts rows, not pixels, so the value of one grid can be handed straight
  // to the other.
  g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  g->setWordWrap(false);
  // A view does not take ownership of its delegate; the grid as parent is what deletes it.
  g->setItemDelegate(new TResultsCellDelegate(Results, g));
  return g;
}

// Sets no colour or alignment on the item, because TResultsCellDelegate decides both when it
// draws.
void SetCell(QTableWidget *g, int Row, int Column, const QString &Text) {
  auto *item = new QTableWidgetItem(Text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  g->setItem(Row, Column, item);
}

// A three-line column heading as wide as its column; First gets the top line.
QWidget *Heading(QWidget *parent, const QString &Line1, const QString &Line2, const QString &Line3,
                 QLabel **First = nullptr, int Width = kColumnWidth) {
  auto *box = new QWidget(parent);
  // The headings are separate widgets above the grid, so they line up with its columns only while
  // both use the same width constants.
  box->setFixedWidth(Width);
  auto *lay = new QVBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 2);
  lay->setSpacing(0);
  for (const QString &t : {Line1, Line2, Line3}) {
    auto *l = new QLabel(t, box);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lay->addWidget(l);
    // Only the top label is handed out, and only into a pointer that is still null, so the caller
    // has to clear its pointer before the call.
    if (First && !*First)
      *First = l;
  }
  return box;
}

// "%0.1f in %s" with the three-letter month name; "n/a" for no month.
QString PeakText(double Buildup, int Month) {
  // The month is checked before it is used as an index. A build-up of 1450.94 with month 4 reads
  // entry 3 and gives "1450.9 in Apr".
  if (Month < 1 || Month > 12)
    return QStringLiteral("n/a");
  return Format("%0.1f in %s", Buildup, MonthShortNames[size_t(Month - 1)]);
}

// The element types for which UpdateGrid hides the results and shows the ground-floor message
// instead.
bool IsGroundElement(int Element) {
  return Element == id_USuspendedGroundFloor || Element == id_USolidGroundFloorz ||
         Element == id_BasementWall || Element == id_BasementFloor;
}

} // namespace

TzResultsTableForm::TzResultsTableForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("zResultsTableForm"));
  setWindowTitle(QStringLiteral("Results Table"));
  // The rest of the program stays usable while this window is open, so the construction can be
  // closed under it; the subscription below deals with that.
  setModal(false);
  auto *main = new QVBoxLayout(this);

  // Must come before the connections below, which use the season group, the check box and the
  // Close button set up here.
  main->addLayout(NewSeasonResultsRow(*this, QStringLiteral("Results to show"), Qt::AlignTop,
                                      ResultsToShowGB, ResultsToShowRG, AlwaysOnTopCB, CloseBT));

  auto *body = new QGridLayout;
  body->setHorizontalSpacing(6);
  body->setVerticalSpacing(0);
  auto *headings = new QWidget(this);
  auto *hl = new QHBoxLayout(headings);
  hl->setContentsMargins(1, 0, 0, 0);
  hl->setSpacing(0);
  const QString gm2 = QStringLiteral("(g/m²)");
  const QString degC = QStringLiteral("(°C)"), kPa = QStringLiteral("(kPa)");
  const QString buildup = QStringLiteral("Buildup"), iso = QStringLiteral("ISO - Winter");
  const QString gm2Month = QStringLiteral("(g/m²) (Month)");
  hl->addWidget(
      Heading(headings, QStringLiteral("Interface"), QStringLiteral("Temperature"), degC));
  hl->addWidget(Heading(headings, QStringLiteral("Dewpoint"), QStringLiteral("Temperature"), degC));
  hl->addWidget(Heading(headings, QStringLiteral("Vapour"), QStringLiteral("Pressure"), kPa));
  hl->addWidget(Heading(headings, QString(), QStringLiteral("SVP"), kPa));
  SeasonLB = nullptr;
  hl->addWidget(Heading(headings, QStringLiteral("Winter"), buildup, gm2, &SeasonLB));
  hl->addWidget(Heading(headings, QStringLiteral("Annual"), buildup, gm2));
  ISOWorstHeading =
      Heading(headings, iso, QStringLiteral("Worst Buildup"), gm2Month, nullptr, kISOColumnWidth);
  ISOPeakHeading =
      Heading(headings, iso, QStringLiteral("Peak Buildup"), gm2Month, nullptr, kISOColumnWidth);
  hl->addWidget(ISOWorstHeading);
  hl->addWidget(ISOPeakHeading);
  hl->addStretch(1);
  body->addWidget(headings, 0, 1);

  // The layer names sit between their two interfaces: half a row lower than the results.
  auto *descriptionBox = new QWidget(this);
  auto *dl = new QVBoxLayout(descriptionBox);
  dl->setContentsMargins(0, kRowHeight / 2, 0, 0);
  DescriptionSG = NewGrid(descriptionBox, 1, false);
  DescriptionSG->setObjectName(QStringLiteral("DescriptionSG"));
  // Disabled so that the user cannot select or scroll the names on their own; the code still does
  // both to follow the results grid.
  DescriptionSG->setEnabled(false);
  DescriptionSG->horizontalHeader()->setStretchLastSection(true);
  DescriptionSG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DescriptionSG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DescriptionSG->setMinimumWidth(200);
  dl->addWidget(DescriptionSG);
  body->addWidget(descriptionBox, 1, 0);

  ResultsSG = NewGrid(this, 9, true);
  ResultsSG->setObjectName(QStringLiteral("ResultsSG"));
  ResultsSG->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int c = 1; c < 9; ++c)
    ResultsSG->setColumnWidth(c, c >= 7 ? kISOColumnWidth : kColumnWidth);
  // The flag column has no width but is not hidden; the delegate reads it to choose the text
  // colour of the whole row.
  ResultsSG->setColumnWidth(0, 0);
  ResultsSG->installEventFilter(this);
  // Every column shows whole; the layer names take what is left.
  ResultsSG->setMinimumWidth(6 * kColumnWidth + 2 * kISOColumnWidth + 2 * ResultsSG->frameWidth() +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  body->addWidget(ResultsSG, 1, 1);
  body->setColumnStretch(0, 1);
  main->addLayout(body, 1);

  ErrorLB = new QLabel(QStringLiteral("..."), this);
  ErrorLB->setObjectName(QStringLiteral("ErrorLB"));
  main->addWidget(ErrorLB);

  // The signal comes from a click and not from setChecked, so showEvent reads the group for
  // itself.
  ConnectContained(ResultsToShowRG, &QButtonGroup::idClicked, this, [this] {
    WinterTime = ResultsToShowRG->checkedId() == 0;
    UpdateGrid();
  });
  ConnectContained(AlwaysOnTopCB, &QCheckBox::clicked, this, [this] { AlwaysOnTopCBClick(); });
  ConnectContained(CloseBT, &QPushButton::clicked, this, [this] { close(); });
  // The link runs one way: the results grid leads and the names follow.
  ConnectContained(ResultsSG->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this](int row) { DescriptionSG->verticalScrollBar()->setValue(row); });
  // A click on the row that is already selected changes no selection, so the click is connected as
  // well as the selection change.
  ConnectContained(ResultsSG, &QTableWidget::cellClicked, this,
                   [this] { LinkDescriptionToResults(); });
  ConnectContained(ResultsSG, &QTableWidget::itemSelectionChanged, this,
                   [this] { LinkDescriptionToResults(); });

  FSubscription =
      TMessageManager::DefaultManager().SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
          [this](const TUpdateUvalueReportFormsMessage &m) {
            // The message is not compared with the construction on show: whichever one was closed,
            // the pointer is dropped. It is cleared before UpdateGrid runs, so the refill finds
            // nothing to read and empties both grids.
            if (m.MessageType() != uurfmConstructionClosed || !Construction)
              return;
            Construction = nullptr;
            UpdateGrid();
          });

  // 6 x 86 + 2 x 116 + 300 gives a starting width of 1048, of which 300 is for the layer names,
  // the scroll bar and the margins.
  resize(6 * kColumnWidth + 2 * kISOColumnWidth + 300, 420);
}

TzResultsTableForm::~TzResultsTableForm() {
  // The handler captures this, so it has to be removed before the form is gone.
  TMessageManager::DefaultManager().Unsubscribe<TUpdateUvalueReportFormsMessage>(FSubscription);
  // A window that was never shown has no place worth keeping, and saving it would overwrite the
  // one already stored.
  if (!FShownOnce)
    return;
  // A destructor must not throw: a failed write only costs the remembered place.
  try {
    SavePlace();
  } catch (const std::exception &e) {
    qWarning().noquote() << QString::fromUtf8(e.what());
  }
}

// Rebuilds both grids from nothing, so it can be called at any time. With a null Construction the
// row counts become 0 and the peak columns are hidden.
void TzResultsTableForm::UpdateGrid() {
  // The season, then the grids emptied: one results row per layer interface.
  SeasonLB->setText(WinterTime ? QStringLiteral("Winter") : QStringLiteral("Summer"));
  ResultsSG->clearContents();
  DescriptionSG->clearContents();
  const TConstruction *c = Construction;
  const int layers = c ? c->LayerCount() : 0;
  // Layers have one more face than their number: 4 layers give 5 rows.
  ResultsSG->setRowCount(layers > 0 ? layers + 1 : 0);
  const bool olderMethod = c && c->FUse2003CondensationMethod;

  // An interface row: condensation flag, temperatures, pressures and buildup.
  const auto fillRow = [&](int row, const TLayer &l, bool above) {
    // Two choices pick each figure: above selects the face of the layer, which is true for row 0
    // alone, and w selects the winter or summer set.
    const bool w = WinterTime;
    const double temp = above ? (w ? l.InterfaceTempAbove : l.SumInterfaceTempAbove)
                              : (w ? l.InterfaceTempBelow : l.SumInterfaceTempBelow);
    const double dew =
        above ? (w ? l.DewTempAbove : l.SumDewTempAbove) : (w ? l.DewTempBelow : l.SumDewTempBelow);
    const double vp = above ? (w ? l.VPAbove : l.SumVPAbove) : (w ? l.VPBelow : l.SumVPBelow);
    const double svp = above ? (w ? l.SVPAbove : l.SumSVPAbove) : (w ? l.SVPBelow : l.SumSVPBelow);
    const double winterBuildup = above ? l.GetWinterBuildupAbove() : l.GetWinterBuildupBelow();
    const double summerBuildup = above ? l.GetSummerBuildupAbove() : l.GetSummerBuildupBelow();
    // Equal pressures count as condensing. The unrounded values are compared, so 12.341 against
    // 12.343 is flagged "0" although both cells read 1.234.
    SetCell(ResultsSG, row, 0, vp >= svp ? QStringLiteral("1") : QStringLiteral("0"));
    SetCell(ResultsSG, row, 1, Format("%0.1f", temp));
    SetCell(ResultsSG, row, 2, Format("%0.1f", dew));
    // The layers hold hPa; the table shows kPa.
    SetCell(ResultsSG, row, 3, Format("%0.3f", vp * 0.1));
    SetCell(ResultsSG, row, 4, Format("%0.3f", svp * 0.1));
    // Column 5 follows the chosen season, while column 6 is the sum of both and stays the same
    // when the season changes.
    SetCell(ResultsSG, row, 5, Format("%0.1f", w ? winterBuildup : summerBuildup));
    SetCell(ResultsSG, row, 6, Format("%0.1f", winterBuildup + summerBuildup));
    // The peak figures belong to the face below a layer, so row 0 keeps these two cells empty.
    if (olderMethod && !above) {
      SetCell(ResultsSG, row, 7, PeakText(l.PeakBuildup, l.PeakMonth));
      SetCell(ResultsSG, row, 8, PeakText(l.CumlativePeakBuildup, l.CumlativePeakMonth));
    }
  };
  // Layer 0 fills rows 0 and 1, and each later layer i fills row i + 1. A null layer leaves its
  // row blank instead of shifting the others.
  for (int i = 0; i < layers; ++i) {
    const TLayer *l = c->Layer(i);
    if (!l)
      continue;
    if (i == 0)
      fillRow(0, *l, true);
    fillRow(i + 1, *l, false);
  }

  // The ground-floor message wins over the variable-layer one.
  ResultsSG->show();
  if (c && c->ContainsVarLayer()) {
    ErrorLB->setText(QStringLiteral("Delete the variable layer to view hygro-thermal values"));
    ResultsSG->hide();
  }
  if (c && IsGroundElement(c->ConstructionElement)) {
    ErrorLB->setText(QStringLiteral("Hygro-thermal values are not valid for ground floors."));
    ResultsSG->hide();
  }

  // The layer names beside the results; the peak columns only with the older method.
  DescriptionSG->setRowCount(layers);
  for (int i = 0; i < layers; ++i)
    if (const TLayer *l = c->Layer(i))
      SetCell(DescriptionSG, i, 0, l->GetName(false, false, nullptr, -1, id_ReturnUK));
  // The two headings are not part of the grid, so they must be shown or hidden together with
  // columns 7 and 8.
  ISOWorstHeading->setVisible(olderMethod);
  ISOPeakHeading->setVisible(olderMethod);
  // Without the older method the two columns hold nothing.
  ResultsSG->setColumnHidden(7, !olderMethod);
  ResultsSG->setColumnHidden(8, !olderMethod);
  // Set directly, because the results scroll bar sends no signal when a refill leaves its value
  // unchanged.
  DescriptionSG->verticalScrollBar()->setValue(ResultsSG->verticalScrollBar()->value());
}

// Row r of the results lies between layers r - 1 and r. With no current row the names are just
// left unselected.
void TzResultsTableForm::LinkDescriptionToResults() {
  const int r = ResultsSG->currentRow();
  const int rows = DescriptionSG->rowCount();
  DescriptionSG->clearSelection();
  if (r < 0 || rows == 0)
    return;
  // The outer faces have a layer on one side only, and the bounds then make both ends the same
  // row. With 4 layers, row 2 selects names 1 and 2, row 0 selects name 0, and row 4 selects name
  // 3.
  const int first = qBound(0, r - 1, rows - 1);
  const int last = qBound(0, r, rows - 1);
  DescriptionSG->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, 0), true);
  DescriptionSG->verticalScrollBar()->setValue(ResultsSG->verticalScrollBar()->value());
}

void TzResultsTableForm::AlwaysOnTopCBClick() {
  const bool on = AlwaysOnTopCB->isChecked();
  // The ini file is written only when the choice differs from the setting in memory; the window
  // style is applied either way.
  if (QelSettings().ResultsAlwaysOnTop != on) {
    QelSettings().ResultsAlwaysOnTop = on;
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteBool(kSAP2, QStringLiteral("ResultsAlwaysOnTop"), on);
    ini.UpdateFile();
  }
  // Changing the window flags makes Qt hide the window. Without this guard hideEvent would record
  // the table as closed and showEvent would reset the message and refill the grids.
  FApplyingStyle = true;
  SetWindowStaysOnTop(*this, on);
  FApplyingStyle = false;
}

void TzResultsTableForm::SavePlace() {
  TMemIniFile ini(TQelFilenames::IniFileName());
  // For a window, x() and y() include its frame, which is the same position that move() takes.
  ini.WriteInteger(kSAP2, QStringLiteral("ResultsFormTop"), y());
  ini.WriteInteger(kSAP2, QStringLiteral("ResultsFormLeft"), x());
  ini.UpdateFile();
}

void TzResultsTableForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Restoring a minimised window and the style change in AlwaysOnTopCBClick both arrive here
  // without being a real opening.
  if (event->spontaneous() || FApplyingStyle)
    return;
  FShownOnce = true;
  ErrorLB->setText(QStringLiteral("..."));
  ResultsSG->setColumnWidth(0, 0);
  // Tested against 1 so that winter also applies when no button is checked and the id is -1.
  WinterTime = ResultsToShowRG->checkedId() != 1;
  UpdateGrid();
  QelSettings().ResultsVisible = true;
}

void TzResultsTableForm::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  if (event->spontaneous() || FApplyingStyle)
    return;
  // Runs for a real closing or hiding only, so the place saved is the last one the user left the
  // window at.
  QelSettings().ResultsVisible = false;
  SavePlace();
}

bool TzResultsTableForm::eventFilter(QObject *watched, QEvent *event) {
  // A key press reaches the filter before the grid moves its row, and its selection change
  // links the grids; the release comes after the move.
  if (watched == ResultsSG && event->type() == QEvent::KeyRelease)
    Contain(objectName(), [this] { LinkDescriptionToResults(); });
  // The event is passed on in every case, so the grid still handles its own keys.
  return QDialog::eventFilter(watched, event);
}

/*
 * Edits a private copy of the dwelling's junction rows, each held as one text line and parsed only
 * when it is shown or edited. FormShow loads the copy, the button handlers change it, and FillGrid
 * rebuilds the whole grid and the total from it after each change, so the grid is never the source
 * of the data. Add and Edit share one junction form, whose fields RowFromForm turns back into a
 * text line. The copy reaches the dwelling in done, on OK only, and CalculateHtb then hands the
 * total's text to its caller.
 */
#include "ufrmCalculateHtbSAP10.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "uThermalBridgeJunctions.h"
#include "ufrmNewJunction.h"
#include "ufrmSelectThermalBridgeHeadDetail.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int Columns = 5;
// Grid row 0 carries the headings, so list row i is shown in grid row i + 1.
constexpr int HeaderRows = 1;
constexpr int RowIndexRole = Qt::UserRole; // the list row a grid row shows

const char *const Headers[Columns] = {
    "Junction type", "Accredited linear thermal transmittance (W/mK)",
    "Achieved linear thermal transmittance (W/mK)", "Detail length (m)",
    "Linear thermal transmittance x Detail length (W/K)"};

QLabel *Note(const char *Text, QWidget *Parent) {
  auto *l = new QLabel(QString::fromUtf8(Text), Parent);
  l->setWordWrap(true);
  return l;
}

} // namespace

TCalculateHtbSAP10Form::TCalculateHtbSAP10Form(QWidget *parent, TSAP_10_Dwelling &Dwelling)
    : QDialog(parent), FDwelling(Dwelling) {
  setObjectName(QStringLiteral("CalculateHtbSAP10Form"));
  setWindowTitle(QStringLiteral("Calculate Htb"));
  FNewJunctionForm = new TNewJunctionForm(this);
  FNewJunctionForm->SetSap10Mode(true);
  // Hands the junction form the same lookup that fills the accredited column, so both take their
  // default from one place.
  FNewJunctionForm->TableK1Default = &TCalculateHtbSAP10Form::TableK1Default;

  auto *main = new QVBoxLayout(this);
  JunctionsSG = new QTableWidget(this);
  JunctionsSG->setObjectName(QStringLiteral("JunctionsSG"));
  JunctionsSG->setColumnCount(Columns);
  // The headings are ordinary cells in row 0, filled by FillGrid, which lets them wrap over a
  // taller row.
  JunctionsSG->horizontalHeader()->hide();
  JunctionsSG->verticalHeader()->hide();
  JunctionsSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  JunctionsSG->setSelectionMode(QAbstractItemView::SingleSelection);
  JunctionsSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  JunctionsSG->setWordWrap(true);
  JunctionsSG->verticalHeader()->setDefaultSectionSize(36);
  JunctionsSG->setColumnWidth(0, 250);
  for (int c = 1; c < Columns; ++c)
    JunctionsSG->setColumnWidth(c, 125);
  // Column 0 takes what the others leave.
  JunctionsSG->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  main->addWidget(JunctionsSG, 1);

  auto *total = new QHBoxLayout;
  total->addStretch(1);
  total->addWidget(new QLabel(QStringLiteral("Total :"), this));
  TotalST = new QLabel(QStringLiteral("0.0000"), this);
  TotalST->setObjectName(QStringLiteral("TotalST"));
  TotalST->setMinimumWidth(80);
  TotalST->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total->addWidget(TotalST);
  main->addLayout(total);

  main->addWidget(Note("(a) Value of  linear thermal transmittance is applied to both sides of "
                       "the party floor.",
                       this));
  main->addWidget(Note("(b) This is an externally supported balcony (the balcony slab is not a "
                       "continuation of the floor slab) where the wall insulation is continuous "
                       "and not bridged by the balcony slab or its supports.",
                       this));
  main->addWidget(
      Note("(c) Value of linear thermal transmittance is applied to each dwelling ", this));
  main->addWidget(Note("[T] from Table K1, [A] from approved source, [N] calculated/from "
                       "non-approved source, [D] default",
                       this));
  main->addWidget(Note("E – Junction with an external wall. P – Junction with a party wall. R – "
                       "Junction within a roof or with a room-in-roof. O – Other type",
                       this));

  auto *buttons = new QHBoxLayout;
  AddBT = new QPushButton(QStringLiteral("Add..."), this);
  EditBT = new QPushButton(QStringLiteral("Edit..."), this);
  DeleteBT = new QPushButton(QStringLiteral("Delete"), this);
  FlushBT = new QPushButton(QStringLiteral("Flush"), this);
  FlushBT->setToolTip(QStringLiteral("Delete all junctions with zero length."));
  ImportFromOpeningsBT = new QPushButton(QStringLiteral("Import from openings "), this);
  for (QPushButton *b : {AddBT, EditBT, DeleteBT, FlushBT, ImportFromOpeningsBT}) {
    // Push buttons in a dialog are auto-default, so Enter could otherwise trigger one of these
    // instead of OK.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->addWidget(box);
  main->addLayout(buttons);

  ConnectContained(AddBT, &QPushButton::clicked, this, &TCalculateHtbSAP10Form::AddBTClick);
  ConnectContained(EditBT, &QPushButton::clicked, this, &TCalculateHtbSAP10Form::EditBTClick);
  ConnectContained(JunctionsSG, &QTableWidget::cellDoubleClicked, this,
                   &TCalculateHtbSAP10Form::EditBTClick);
  ConnectContained(DeleteBT, &QPushButton::clicked, this, &TCalculateHtbSAP10Form::DeleteBTClick);
  ConnectContained(FlushBT, &QPushButton::clicked, this, &TCalculateHtbSAP10Form::FlushBTClick);
  ConnectContained(ImportFromOpeningsBT, &QPushButton::clicked, this,
                   &TCalculateHtbSAP10Form::ImportFromOpeningsBTClick);
  ConnectContained(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

  resize(900, 620);
}

// The lookup reports an unknown code by an exception, which becomes 0 here so that one such row
// does not stop the grid from filling. Other exception types pass through to the caller.
double TCalculateHtbSAP10Form::TableK1Default(const QString &Code) {
  TSingletonRef<TProductDatabasesSingle> products;
  try {
    return products->GetTableK1_Object(Code)->DefaultValue();
  } catch (const EProductDatabasesError &) {
    return 0; // no such junction in Table K1, or the table is not loaded
  }
}

void TCalculateHtbSAP10Form::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("CalculateHtbSAP10Form.FormShow"), [this] { FormShow(); });
}

// Replaces the private rows with those of the dwelling, so the copy starts from the dwelling's
// state when the dialog appears, not when it is constructed.
void TCalculateHtbSAP10Form::FormShow() {
  FNewJunctionForm->SetVersionText(FDwelling.getSAPVersionStr());
  FNewJunctionForm->FillJunctionList();
  PrivateJunctionCollection = JunctionRowsToEdit(FDwelling);
  FillGrid();
}

void TCalculateHtbSAP10Form::FillGrid() {
  QTableWidget *g = JunctionsSG;
  // Read before the grid is cut down, because removing rows can move the current cell.
  const int remembered = g->currentRow();
  g->clearContents();
  // Shrinks to the heading and one row first, so row heights and cells of a longer earlier list do
  // not linger.
  g->setRowCount(HeaderRows + 1);
  g->setRowHeight(0, 72);
  for (int c = 0; c < Columns; ++c) {
    auto *item = new QTableWidgetItem(QString::fromLatin1(Headers[c]));
    // Enabled but not selectable, so the heading row cannot be picked as a junction.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(g->palette().button());
    g->setItem(0, c, item);
  }
  // Stores the list index in the cell itself; SelectedRow reads it back from column 0 to find the
  // junction behind a grid row.
  const auto put = [g](int Row, int Column, const QString &Text, int ListRow) {
    auto *item = new QTableWidgetItem(Text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(RowIndexRole, ListRow);
    item->setTextAlignment(Column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(Row, Column, item);
  };
  const int count = int(PrivateJunctionCollection.size());
  // An empty list still gets one blank row below the headings: no junctions give 2 grid rows,
  // three junctions give 4. The blank row has no items, which is how SelectedRow tells it from
  // data.
  g->setRowCount(HeaderRows + count + (count == 0 ? 1 : 0));
  double total = 0;
  for (int i = 0; i < count; ++i) {
    const TJunctionRow r = TJunctionRow::Parse(PrivateJunctionCollection.at(i));
    const int row = HeaderRows + i;
    g->setRowHeight(row, 36);
    // Two lines in one cell: code, type description and source marker above, the row's own
    // description indented below.
    put(row, 0,
        r.Code + QLatin1Char(' ') + GetJunctionDescription(r.Code) + QLatin1Char(' ') +
            JunctionSourceMarker(r.Source) + QStringLiteral("\n   ") + r.Description,
        i);
    put(row, 1, Format("%0.3f", TableK1Default(r.Code)), i);
    put(row, 2, Format("%0.3f", r.Psi), i);
    put(row, 3, Format("%0.3f", r.Length), i);
    // The product of the numbers as shown, so the total adds up to what the grid shows.
    const double loss = JunctionRowHeatLoss(r);
    put(row, 4, Format("%0.3f", loss), i);
    total += loss;
  }
  // Keeps the cursor on its grid row if that still exists, otherwise moves it to the last one.
  // With three junctions and the cursor on grid row 3, deleting that junction leaves 3 grid rows,
  // so the cursor goes to row 2. After deleting from the middle, the following junction moves up
  // under the cursor.
  if (count > 0)
    g->setCurrentCell(
        remembered >= HeaderRows && remembered < g->rowCount() ? remembered : g->rowCount() - 1, 0);
  TotalST->setText(Format("%0.4f", total));
}

QString TCalculateHtbSAP10Form::TotalText() const {
  return TotalST->text();
}

// Returns -1 for no current row, the headings and the blank row of an empty list, so Edit and
// Delete can stop on a negative result. The stored index is also checked against the list before
// it is used.
int TCalculateHtbSAP10Form::SelectedRow() const {
  const QTableWidgetItem *item = JunctionsSG->item(JunctionsSG->currentRow(), 0);
  if (!item || JunctionsSG->currentRow() < HeaderRows || !item->data(RowIndexRole).isValid())
    return -1;
  const int i = item->data(RowIndexRole).toInt();
  return i >= 0 && i < PrivateJunctionCollection.size() ? i : -1;
}

// On false, Row is left untouched and the user has already been told, so callers simply return.
bool TCalculateHtbSAP10Form::RowFromForm(int Origin, QString &Row) {
  TNewJunctionForm &f = *FNewJunctionForm;
  const QString code = f.SelectedCode();
  if (code.isEmpty()) {
    PromptInformation(QStringLiteral("Error finding junction type."));
    return false;
  }
  TJunctionRow r;
  r.Code = code;
  r.Description = f.DescriptionEC->text();
  r.Length = ValFloat(f.LengthEC->text());
  r.Psi = ValFloat(f.AchievedEC->text());
  // The list position is one higher than the stored source: position 1 stores 0, position 3 stores
  // 2. EditBTClick adds the one back.
  r.Source = f.SourceOfValueCB->currentIndex() - 1;
  r.Origin = Origin;
  Row = r.Text();
  return true;
}

void TCalculateHtbSAP10Form::AddBTClick() {
  TNewJunctionForm &f = *FNewJunctionForm;
  // Only the three text fields are emptied here; the type and source lists are not reset by this
  // handler.
  f.DescriptionEC->clear();
  f.LengthEC->clear();
  f.AchievedEC->clear();
  if (f.exec() != QDialog::Accepted)
    return;
  QString row;
  if (!RowFromForm(JunctionOriginOther, row))
    return;
  PrivateJunctionCollection.append(row);
  FillGrid();
  // FillGrid puts the cursor back where it was, so the new row is selected explicitly: with five
  // junctions it is grid row 5.
  JunctionsSG->setCurrentCell(HeaderRows + int(PrivateJunctionCollection.size()) - 1, 0);
}

void TCalculateHtbSAP10Form::EditBTClick() {
  const int i = SelectedRow();
  if (i < 0)
    return;
  const TJunctionRow r = TJunctionRow::Parse(PrivateJunctionCollection.at(i));
  TNewJunctionForm &f = *FNewJunctionForm;
  f.FillJunctionList();
  {
    // The row's own values, not the psi a change of type or source would propose.
    const QSignalBlocker types(f.JunctionTypeCB);
    const QSignalBlocker sources(f.SourceOfValueCB);
    // The texts are set after the type, and with the signals of both lists blocked, so the stored
    // psi stands when the form opens.
    f.SelectCode(r.Code);
    f.DescriptionEC->setText(r.Description);
    f.LengthEC->setText(Format("%0.3f", r.Length));
    f.AchievedEC->setText(Format("%0.3f", r.Psi));
    // A source beyond the end of the list selects nothing: with four entries, source 2 selects
    // position 3, while source 3 would need position 4 and gives -1.
    f.SourceOfValueCB->setCurrentIndex(r.Source + 1 < f.SourceOfValueCB->count() ? r.Source + 1
                                                                                 : -1);
  }
  // The blockers have ended with the block above, so changes the user makes in the form send their
  // signals again.
  if (f.exec() != QDialog::Accepted)
    return;
  QString row;
  // The origin is taken from the row being replaced, so editing does not turn an imported junction
  // into a manually added one.
  if (!RowFromForm(r.Origin, row))
    return;
  PrivateJunctionCollection[i] = row;
  FillGrid();
}

void TCalculateHtbSAP10Form::DeleteBTClick() {
  const int i = SelectedRow();
  if (i < 0)
    return;
  PrivateJunctionCollection.removeAt(i);
  FillGrid();
}

void TCalculateHtbSAP10Form::FlushBTClick() {
  RemoveZeroLengthJunctions(PrivateJunctionCollection);
  FDwelling.SetAB(AB_JunctionListEdited, true);
  // The callback is optional, and calling an empty std::function would throw.
  if (OnDwellingChanged)
    OnDwellingChanged();
  FillGrid();
  PromptInformation(QStringLiteral("All done."));
}

void TCalculateHtbSAP10Form::ImportFromOpeningsBTClick() {
  TSelectThermalBridgeHeadDetailDlg &lintels = SelectThermalBridgeHeadDetailDlg();
  if (lintels.exec() != QDialog::Accepted)
    return;
  const QString lintel = lintels.LintelCode();
  if (lintel.isEmpty())
    return;
  // The question is put only when imported rows exist. Answering No keeps them, and the new rows
  // are added after them.
  if (HasImportedJunctions(PrivateJunctionCollection) &&
      PromptQuestion(QStringLiteral("Would you like to replace the previous imported openings?"),
                     pbYes | pbNo, pbYes) == pbYes)
    RemoveImportedJunctions(PrivateJunctionCollection);
  const bool combine =
      PromptQuestion(QStringLiteral("Would you like to combine lintels, sills and jambs into one "
                                    "lintel, sill and jamb?"),
                     pbYes | pbNo, pbYes) == pbYes;
  // Both questions are answered before anything is appended, because the choice to combine shapes
  // the rows that are built.
  PrivateJunctionCollection.append(JunctionRowsFromOpenings(FDwelling, lintel, combine));
  FillGrid();
  PromptInformation(QStringLiteral("All done."));
}

// Accept and reject both end here, which makes it the one place to store the rows. If storing
// fails, the base call is skipped and the dialog stays open with the rows intact; Cancel closes
// without storing them.
void TCalculateHtbSAP10Form::done(int Result) {
  if (Result == QDialog::Accepted) {
    if (!Contain(QStringLiteral("CalculateHtbSAP10Form.FormClose"), [this] {
          FDwelling.SetAS(AS_ThermalJunctions, JoinJunctionList(PrivateJunctionCollection));
        }))
      return;
  }
  QDialog::done(Result);
}

bool CalculateHtb(QWidget *Parent, TSAP_10_Dwelling &Dwelling, QString &TotalText,
                  const std::function<void()> &DwellingChanged) {
  TCalculateHtbSAP10Form form(Parent, Dwelling);
  form.OnDwellingChanged = DwellingChanged;
  if (form.exec() != QDialog::Accepted)
    return false;
  // Read while the form still exists. On Cancel the caller's TotalText keeps its earlier value.
  TotalText = form.TotalText();
  return true;
}

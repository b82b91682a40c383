/*
 * Finds a published wall U-value from four choices (wall type, block, option, thickness) and lets
 * the user make them in a dialog. The functions in UvalueWiz turn choice indexes into a table row
 * and column, so the order of every caption list is tied to the layout of the tables. In the
 * dialog a click on wall type or option refills the groups that depend on it, and each click ends
 * in ShowUvalue, which looks the value up again from the four checked indexes. An index of -1,
 * meaning nothing is checked, passes through the lookup as "no value" and appears as "n/a". A
 * hidden memo over the dialog lists row and column sums of the tables, for checking them against
 * another copy.
 */
#include "uUvalueWizDlg.h"

#include "uContainment.h"
#include "uDelphiFormat.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace UvalueWiz {
namespace {

// U-values [hundredths of W/m2K]: one column per block, one row per option and thickness.
// Only the maker's published rows are held; 0 marks a choice without a published value, which
// looks up as none (shown "n/a") rather than as a figure nobody has published.
// row 3o + t
constexpr int ClearCavityTable[9][9] = {
    {59, 56, 54, 49, 66, 58, 50, 71, 63}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {28, 27, 27, 25, 29, 27, 25, 30, 29},
};
// row 6o + 3t; the rows between are not looked up
constexpr int PartialFillTable[30][8] = {
    {53, 50, 44, 58, 51, 45, 62, 55}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
};
// row b + 3t, b = 0, 3, 9, 18; the rows between are not looked up
constexpr int FullFillTable[27][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
    {26, 25, 24, 27, 25, 24, 28, 27}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
};
// row b + t, b = 0, 1, 2, 4, 6
constexpr int SolidWallTable[8][8] = {
    {57, 48, 43, 76, 73, 61, 85, 80}, {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},         {24, 22, 21, 27, 27, 25, 28, 28},
};

// A flat view of one of the two-dimensional arrays, so that tables of different sizes can be read
// by the same code. Rows and Columns must equal the declared bounds of the array, since TableEntry
// checks its arguments against them and nothing else.
struct TTable {
  int Rows;
  int Columns;
  const int *Entries; // row by row
};

// Indexed by wall type, in the order of WallTypes(). OptionBaseRows, ThicknessRowSteps and the
// lists in Thicknesses() follow the same order, so a new or moved wall type has to change in all
// of them together.
const std::array<TTable, WallTypeCount> Tables = {{
    {9, 9, &ClearCavityTable[0][0]},
    {30, 8, &PartialFillTable[0][0]},
    {27, 8, &FullFillTable[0][0]},
    {8, 8, &SolidWallTable[0][0]},
}};

// First row of each option, per wall type.
const std::array<QList<int>, WallTypeCount> OptionBaseRows = {{
    {0, 3, 6},
    {0, 6, 12, 18, 24},
    {0, 3, 9, 18},
    {0, 1, 2, 4, 6},
}};
// Rows between two thicknesses of one option.
const std::array<int, WallTypeCount> ThicknessRowSteps = {1, 3, 3, 1};

// Shared by the clear cavity options (indexes 0 to 2) and the end of the solid wall options
// (indexes 2 to 4). Adding or reordering a grade therefore shifts the option indexes of both wall
// types, and their base rows must follow.
const QStringList PlasterboardGrades = {
    QStringLiteral("EPS insulated plasterboard on dabs"),
    QStringLiteral("XPS insulated plasterboard on dabs"),
    QStringLiteral("PIR insulated plasterboard on dabs"),
};

// The blocks of both partial fill and full fill. The eight entries stand for columns 0 to 7 of
// those two tables, in this order.
const QStringList CavityBlocks = {
    QStringLiteral("100mm 2.8N Thermal"),  QStringLiteral("125mm 2.8N Thermal"),
    QStringLiteral("150mm 2.8N Thermal"),  QStringLiteral("100mm 3.6N Standard"),
    QStringLiteral("125mm 3.6N Standard"), QStringLiteral("150mm 3.6N Standard"),
    QStringLiteral("100mm 7N Dense"),      QStringLiteral("140mm 7N Dense"),
};

// Tested before an index is cast to size_t: the -1 of a group with nothing checked would otherwise
// become a huge array index.
bool ValidWallType(int WallType) {
  return WallType >= 0 && WallType < WallTypeCount;
}

} // namespace

QStringList WallTypes() {
  return {QStringLiteral("Clear cavity"), QStringLiteral("Partial fill"),
          QStringLiteral("Full fill"), QStringLiteral("Solid wall")};
}

// The position of a block is its column in the wall type's table, so each list must be as long as
// the table is wide: nine for clear cavity, eight for the others. An unknown wall type gives an
// empty list, which empties the group in the dialog.
QStringList Blocks(int WallType) {
  switch (WallType) {
  case 0:
    return {QStringLiteral("100mm 2.8N Thermal"),  QStringLiteral("115mm 2.8N Thermal"),
            QStringLiteral("125mm 2.8N Thermal"),  QStringLiteral("150mm 2.8N Thermal"),
            QStringLiteral("100mm 3.6N Standard"), QStringLiteral("125mm 3.6N Standard"),
            QStringLiteral("150mm 3.6N Standard"), QStringLiteral("100mm 7N Dense"),
            QStringLiteral("140mm 7N Dense")};
  case 1:
  case 2:
    return CavityBlocks;
  case 3:
    return {QStringLiteral("215mm 2.8N Thermal"),  QStringLiteral("265mm 2.8N Thermal"),
            QStringLiteral("300mm 2.8N Thermal"),  QStringLiteral("190mm 3.6N Standard"),
            QStringLiteral("215mm 3.6N Standard"), QStringLiteral("275mm 3.6N Standard"),
            QStringLiteral("190mm 7N Dense"),      QStringLiteral("215mm 7N Dense")};
  default:
    return {};
  }
}

// Clear cavity and solid wall share the default caption, which also serves when no wall type is
// chosen.
QString OptionCaption(int WallType) {
  switch (WallType) {
  case 1:
    return QStringLiteral("Cavity insulation");
  case 2:
    return QStringLiteral("Full cavity fill");
  default:
    return QStringLiteral("Internal finish");
  }
}

// The position of an option selects its entry in OptionBaseRows and in Thicknesses(), so the three
// must agree in length and order: 3, 5, 4 and 5 options for the four wall types.
QStringList Options(int WallType) {
  switch (WallType) {
  case 0:
    return PlasterboardGrades;
  case 1:
    return {QStringLiteral("EPS cavity board"), QStringLiteral("XPS cavity board"),
            QStringLiteral("PIR cavity board"), QStringLiteral("Aerogel cavity blanket"),
            QStringLiteral("Phenolic cavity board")};
  case 2:
    return {QStringLiteral("Blown glass wool"), QStringLiteral("Blown mineral wool"),
            QStringLiteral("Bonded EPS bead"), QStringLiteral("Glass wool cavity batts")};
  case 3:
    return QStringList{QStringLiteral("L/wt Plaster"), QStringLiteral("Plasterboard on dabs")} +
           PlasterboardGrades;
  default:
    return {};
  }
}

// Gives the thicknesses of one option; their positions become row offsets in TableRow. A list must
// not grow past the next option's first row: full fill option 1 starts at row 3 with step 3, so
// its two thicknesses take rows 3 and 6, and a third would land on row 9, where option 2 begins.
// An invalid wall type or option gives an empty list, and TableRow relies on that.
QStringList Thicknesses(int WallType, int Option) {
  static const std::array<QList<QStringList>, WallTypeCount> thicknesses = {{
      {{"22mm", "30mm", "40mm"}, {"27mm", "35mm", "50mm"}, {"30mm", "40mm", "50mm"}},
      {{"25mm", "50mm"}, {"30mm", "40mm"}, {"30mm", "50mm"}, {"12mm", "20mm"}, {"25mm", "30mm"}},
      {{"50mm"}, {"65mm", "75mm"}, {"50mm", "65mm", "75mm"}, {"50mm", "65mm", "100mm"}},
      {{"13mm"}, {"12.5mm"}, {"22mm", "40mm"}, {"27mm", "50mm"}, {"30mm", "50mm"}},
  }};
  if (!ValidWallType(WallType) || Option < 0 || Option >= thicknesses[size_t(WallType)].size())
    return {};
  return thicknesses[size_t(WallType)][Option];
}

int TableRows(int WallType) {
  return ValidWallType(WallType) ? Tables[size_t(WallType)].Rows : 0;
}

int TableColumns(int WallType) {
  return ValidWallType(WallType) ? Tables[size_t(WallType)].Columns : 0;
}

// Out-of-range arguments give 0, the same as an entry without a published value, so a caller that
// needs to tell them apart must check the bounds itself.
int TableEntry(int WallType, int Row, int Column) {
  if (!ValidWallType(WallType))
    return 0;
  const TTable &t = Tables[size_t(WallType)];
  if (Row < 0 || Row >= t.Rows || Column < 0 || Column >= t.Columns)
    return 0;
  // The entries lie row after row: clear cavity row 8, column 3 is entry 8 * 9 + 3 = 75, which
  // holds 25.
  return t.Entries[Row * t.Columns + Column];
}

// Returns the table row of a choice, or -1 when any part of it is missing or out of range.
int TableRow(int WallType, int Option, int Thickness) {
  // This one test covers all three arguments: for a bad wall type or option the list is empty, so
  // no thickness passes and the unchecked indexing below is never reached.
  if (Thickness < 0 || Thickness >= Thicknesses(WallType, Option).size())
    return -1;
  const size_t w = size_t(WallType);
  // Full fill, option 3, thickness 2 (100mm batts) gives 18 + 3 * 2 = row 24. Solid wall, option
  // 4, thickness 1 gives 6 + 1 * 1 = row 7.
  return OptionBaseRows[w][Option] + ThicknessRowSteps[w] * Thickness;
}

// Returns the U-value in hundredths, or -1 both for an incomplete choice and for one without a
// published value. Clear cavity, block 3, option 0, thickness 0 reads row 0, column 3 and returns
// 49, that is 0.49; the same choice with thickness 1 reads a 0 in row 1 and returns -1.
int LookupUvalue(int WallType, int Block, int Option, int Thickness) {
  const int row = TableRow(WallType, Option, Thickness);
  if (row < 0 || Block < 0 || Block >= TableColumns(WallType))
    return -1;
  const int u = TableEntry(WallType, row, Block);
  return u > 0 ? u : -1; // no published value
}

QString DescriptionPrefix() {
  // How the block maker names a wall of its blocks; users find their elements by it.
  return QStringLiteral("Corbelt Wall Specification : ");
}

// Lists the sum of each column and then of each row for every table. Zero entries and rows that
// are never looked up are included, so a stray figure in one of them shows as well.
QStringList ChecksumLines() {
  QStringList lines{QStringLiteral("Checksums:-")};
  for (int w = 0; w < WallTypeCount; ++w) {
    const int rows = TableRows(w), columns = TableColumns(w);
    for (int c = 0; c < columns; ++c) {
      int sum = 0;
      for (int r = 0; r < rows; ++r)
        sum += TableEntry(w, r, c);
      // A column sum is labelled with the last row index and its column, as if written at the
      // column's foot. Clear cavity column 0 adds 59 and 28 and gives "8 0 87 ".
      lines << Format("%d %d %d ", rows - 1, c, sum);
    }
    for (int r = 0; r < rows; ++r) {
      int sum = 0;
      for (int c = 0; c < columns; ++c)
        sum += TableEntry(w, r, c);
      // A row sum is labelled with its row and the last column index: clear cavity row 0 gives "0
      // 8 526 ".
      lines << Format("%d %d %d ", r, columns - 1, sum);
    }
  }
  return lines;
}

} // namespace UvalueWiz

// ---- TWizRadioGroup ----

TWizRadioGroup::TWizRadioGroup(const QString &Caption, QWidget *parent)
    : QGroupBox(Caption, parent) {
  FButtons = new QButtonGroup(this);
  FLayout = new QVBoxLayout(this);
  // The stretch stays last because SetItems inserts each button at its own index in front of it;
  // this keeps the buttons together at the top when the group is taller than its items.
  FLayout->addStretch(1);
  // idClicked reports clicks, not changes made by setChecked, so SetItemIndex raises no Clicked
  // and code that calls it must refresh the result itself.
  ConnectContained(FButtons, &QButtonGroup::idClicked, this, [this](int id) { emit Clicked(id); });
}

// Replaces the buttons and leaves none checked, so ItemIndex is -1 afterwards even when the new
// items equal the old ones.
void TWizRadioGroup::SetItems(const QStringList &Items) {
  // buttons() returns a copy of the list, so buttons can be removed from the group and deleted
  // while looping over it.
  for (QAbstractButton *b : FButtons->buttons()) {
    FButtons->removeButton(b);
    delete b;
  }
  FItems = Items;
  for (int i = 0; i < FItems.size(); ++i) {
    auto *b = new QRadioButton(FItems[i], this);
    // The item's index is given as the button id, which lets checkedId() serve directly as
    // ItemIndex.
    FButtons->addButton(b, i);
    FLayout->insertWidget(i, b);
  }
}

int TWizRadioGroup::ItemIndex() const {
  return FButtons->checkedId();
}

// An Index without a button, such as -1, clears the choice.
void TWizRadioGroup::SetItemIndex(int Index) {
  if (QAbstractButton *b = FButtons->button(Index)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group never unchecks its last button by itself.
  FButtons->setExclusive(false);
  for (QAbstractButton *b : FButtons->buttons())
    b->setChecked(false);
  // Must be switched back on, or later clicks could leave several buttons checked at once.
  FButtons->setExclusive(true);
}

QString TWizRadioGroup::ItemText() const {
  const int i = ItemIndex();
  return i >= 0 && i < FItems.size() ? FItems[i] : QString();
}

QRadioButton *TWizRadioGroup::Button(int Index) const {
  return qobject_cast<QRadioButton *>(FButtons->button(Index));
}

// ---- TUvalueWizDlg ----

TUvalueWizDlg::TUvalueWizDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UvalueWizDlg"));
  setWindowTitle(QStringLiteral("U-value Wizard"));
  auto *main = new QVBoxLayout(this);

  auto *groups = new QGridLayout;
  WallTypeRG = new TWizRadioGroup(QStringLiteral("Wall Type"), this);
  WallTypeRG->setObjectName(QStringLiteral("WallTypeRG"));
  CorbeltRG = new TWizRadioGroup(QStringLiteral("Corbelt"), this);
  CorbeltRG->setObjectName(QStringLiteral("CorbeltRG"));
  OptionRG = new TWizRadioGroup(UvalueWiz::OptionCaption(0), this);
  OptionRG->setObjectName(QStringLiteral("OptionRG"));
  ThicknessRG = new TWizRadioGroup(QStringLiteral("Thickness"), this);
  ThicknessRG->setObjectName(QStringLiteral("ThicknessRG"));
  TWizRadioGroup *const order[] = {WallTypeRG, CorbeltRG, OptionRG, ThicknessRG};
  // Puts a bold number above each group. The fourth label is kept because a double-click on it
  // opens the checksums.
  for (int i = 0; i < 4; ++i) {
    auto *number = new QLabel(Format("%d.", i + 1), this);
    QFont f = number->font();
    f.setBold(true);
    number->setFont(f);
    groups->addWidget(number, 0, i);
    groups->addWidget(order[i], 1, i);
    if (i == 3)
      ThicknessNumberST = number;
  }
  groups->setColumnStretch(2, 1);
  main->addLayout(groups, 1);

  auto *result = new QHBoxLayout;
  result->addWidget(new QLabel(QStringLiteral("U-value (W/m²K):"), this));
  UvalueST = new QLabel(this);
  UvalueST->setObjectName(QStringLiteral("UvalueST"));
  UvalueST->setToolTip(QStringLiteral(
      "n/a signals the Uvalue will be greater than 0.7 and will not comply with Part L"));
  QFont big = UvalueST->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  UvalueST->setFont(big);
  UvalueST->setMinimumWidth(60);
  result->addWidget(UvalueST);
  naNoteST = new QLabel(QStringLiteral("n/a signals the U-value will be greater than 0.7 and will "
                                       "not comply with Part L or you haven't  specified all "
                                       "options"),
                        this);
  naNoteST->setObjectName(QStringLiteral("naNoteST"));
  naNoteST->setWordWrap(true);
  result->addWidget(naNoteST, 1);
  // Keeps the value beside its caption while the note is hidden.
  result->addStretch(0);
  UvalueST->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  main->addLayout(result);

  auto *buttons = new QDialogButtonBox(this);
  UseBtn = buttons->addButton(QStringLiteral("Use this U-value"), QDialogButtonBox::AcceptRole);
  UseBtn->setObjectName(QStringLiteral("UseBtn"));
  CancelBtn = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  main->addWidget(buttons);

  // Belongs to no layout: it is laid over the whole dialog, so ShowChecksums and resizeEvent set
  // its geometry by hand.
  ChecksumsMemo = new QPlainTextEdit(this);
  ChecksumsMemo->setObjectName(QStringLiteral("ChecksumsMemo"));
  ChecksumsMemo->setReadOnly(true);
  ChecksumsMemo->hide();
  // Mouse presses inside a scroll area go to its viewport, so a filter on the memo itself would
  // miss the click that closes it.
  ChecksumsMemo->viewport()->installEventFilter(this);
  ThicknessNumberST->installEventFilter(this);

  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(WallTypeRG, &TWizRadioGroup::Clicked, this, &TUvalueWizDlg::WallTypeRGClick);
  ConnectContained(OptionRG, &TWizRadioGroup::Clicked, this, &TUvalueWizDlg::OptionRGClick);
  // Block and thickness have no dependent groups, so their clicks go straight to the lookup.
  ConnectContained(CorbeltRG, &TWizRadioGroup::Clicked, this, &TUvalueWizDlg::ShowUvalue);
  ConnectContained(ThicknessRG, &TWizRadioGroup::Clicked, this, &TUvalueWizDlg::ShowUvalue);

  // Room for the largest item sets from the start, so the window does not jump as they change.
  QSize blocks, options, thicknesses;
  // Fills the groups with every possible item set in turn and keeps the largest width and height
  // of each. WallTypeRG is left out, as its items never change.
  for (int w = 0; w < UvalueWiz::WallTypeCount; ++w) {
    CorbeltRG->SetItems(UvalueWiz::Blocks(w));
    blocks = blocks.expandedTo(CorbeltRG->sizeHint());
    OptionRG->SetItems(UvalueWiz::Options(w));
    options = options.expandedTo(OptionRG->sizeHint());
    for (int o = 0; o < UvalueWiz::Options(w).size(); ++o) {
      ThicknessRG->SetItems(UvalueWiz::Thicknesses(w, o));
      thicknesses = thicknesses.expandedTo(ThicknessRG->sizeHint());
    }
  }
  CorbeltRG->setMinimumSize(blocks);
  OptionRG->setMinimumSize(options);
  ThicknessRG->setMinimumSize(thicknesses);
  // The measuring loop leaves the last wall type's items in the groups; they must go before the
  // user has chosen a wall type.
  CorbeltRG->Clear();
  OptionRG->Clear();
  ThicknessRG->Clear();

  WallTypeRG->SetItems(UvalueWiz::WallTypes());
  // With nothing checked yet this sets the starting state: "n/a" with the note visible.
  ShowUvalue();
}

// Refilling drops the chosen block and option, so the result reads "n/a" until both are chosen
// again. A thickness still checked from before does no harm meanwhile, because TableRow rejects
// option -1 whatever the thickness.
void TUvalueWizDlg::WallTypeRGClick() {
  const int w = WallTypeRG->ItemIndex();
  CorbeltRG->SetItems(UvalueWiz::Blocks(w));
  OptionRG->setTitle(UvalueWiz::OptionCaption(w));
  OptionRG->SetItems(UvalueWiz::Options(w));
  // The thickness group keeps its items until an option is chosen.
  ShowUvalue();
}

void TUvalueWizDlg::OptionRGClick() {
  ThicknessRG->SetItems(UvalueWiz::Thicknesses(WallTypeRG->ItemIndex(), OptionRG->ItemIndex()));
  // A sole thickness is chosen for the user, as with the 50mm of full fill option 0. This raises
  // no click, hence the explicit ShowUvalue below.
  if (ThicknessRG->Items().size() == 1)
    ThicknessRG->SetItemIndex(0);
  ShowUvalue();
}

void TUvalueWizDlg::ShowUvalue() {
  const int u = UvalueWiz::LookupUvalue(WallTypeRG->ItemIndex(), CorbeltRG->ItemIndex(),
                                        OptionRG->ItemIndex(), ThicknessRG->ItemIndex());
  if (u < 0) {
    UvalueST->setText(QStringLiteral("n/a"));
    naNoteST->show();
  } else {
    // The table holds whole hundredths; dividing by 100.0 avoids integer division, so 49 shows as
    // 0.49.
    UvalueST->setText(Format("%0.2f", u / 100.0));
    naNoteST->hide();
  }
}

// Returns the text as displayed, which can be "n/a", so it must be checked before it is converted
// to a number.
QString TUvalueWizDlg::UvalueText() const {
  return UvalueST->text();
}

// Builds the description from the captions, or returns an empty string while any group lacks a
// choice. It does not ask whether the choice has a published value. An example: "Corbelt Wall
// Specification : Clear cavity, EPS insulated plasterboard on dabs, 100mm 2.8N Thermal Corbelt
// 22mm thick."
QString TUvalueWizDlg::WallDescription() const {
  for (const TWizRadioGroup *g : {WallTypeRG, CorbeltRG, OptionRG, ThicknessRG})
    if (g->ItemText().isEmpty())
      return QString();
  QString s = UvalueWiz::DescriptionPrefix() +
              Format("%s, %s", WallTypeRG->ItemText(), OptionRG->ItemText());
  s = Format("%s, %s Corbelt", s, CorbeltRG->ItemText());
  return Format("%s %s thick.", s, ThicknessRG->ItemText());
}

// Rebuilds the text at each opening and raises the memo above the dialog's other controls, which
// it covers until it is clicked.
void TUvalueWizDlg::ShowChecksums() {
  ChecksumsMemo->setPlainText(UvalueWiz::ChecksumLines().join(QLatin1Char('\n')));
  ChecksumsMemo->setGeometry(rect());
  ChecksumsMemo->raise();
  ChecksumsMemo->show();
}

// Handles the two mouse actions of the checksum memo: a double-click on the fourth number opens it
// and a press inside it closes it. Returning true ends the event there, so the press does not also
// reach the text; everything else goes on to QDialog.
bool TUvalueWizDlg::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ThicknessNumberST && event->type() == QEvent::MouseButtonDblClick) {
    Contain(QStringLiteral("UvalueWizDlg"), [this] { ShowChecksums(); });
    return true;
  }
  if (watched == ChecksumsMemo->viewport() && event->type() == QEvent::MouseButtonPress) {
    ChecksumsMemo->hide();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Keeps the memo covering the dialog as its size changes, whether it is visible at the time or
// not.
void TUvalueWizDlg::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  if (ChecksumsMemo)
    ChecksumsMemo->setGeometry(rect());
}

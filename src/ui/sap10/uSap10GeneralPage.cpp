/*
 * Builds one editor page of edits, tick boxes, lists and a light-fitting table, and moves their
 * values to and from the dwelling. TransferData(1) fills the controls; the text changes this
 * causes run RoomSizesChange and LivingAreaChange, which derive volumes, totals and the
 * living-area fraction and report storey count and floor area through the page's callbacks.
 * TransferData(2) reads the controls back, so the shown text is what gets stored. Light fittings
 * are edited in FLighting, a copy owned by the page, and reach the dwelling only on that write.
 * FromTheBack keeps the living area and its fraction from rewriting each other in turn.
 */
#include "uSap10GeneralPage.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uSap10LightingFrm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Caption is the row's visible label; the other three become the Qt object names of the row's area
// edit, height edit and volume label, by which the widgets can be looked up.
struct TStoreyRow {
  const char *Caption;
  const char *AreaName;
  const char *HeightName;
  const char *VolumeName;
};

// The order matters: row r here is row r of AreaEC, HeightEC and VolumeST, rows 0 to 6 map to
// record entries 1 to 7 through RecordIndex, and row 7 is FourthRow. Moving a line without
// adjusting FourthRow and the named members set in BuildControls would put a floor's sizes under
// another floor.
constexpr TStoreyRow StoreyRows[TSap10GeneralPage::RowCount] = {
    {"Basement floor", "BasementFloorAreaEC", "BasementFloorHeightEC", "BasementFloorVolumeST"},
    {"Ground floor", "GroundFloorArea1EC", "GroundFloorHeight1EC", "GroundFloorVolume1ST"},
    {"Ground floor (2)", "GroundFloorArea2EC", "GroundFloorHeight2EC", "GroundFloorVolume2ST"},
    {"Exposed floor", "ExposedFloorAreaEC", "ExposedFloorHeightEC", "ExposedFloorVolumeST"},
    {"First floor", "FirstFloorAreaEC", "FirstFloorHeightEC", "FirstFloorVolumeST"},
    {"Second floor", "SecondFloorAreaEC", "SecondFloorHeightEC", "SecondFloorVolumeST"},
    {"Third floor", "ThirdFloorAreaEC", "ThirdFloorHeightEC", "ThirdFloorVolumeST"},
    {"Fourth and other floors", "FourthFloorAreaEC", "FourthFloorHeightEC", "FourthFloorVolumeST"},
};

// The fourth-and-other-floors row lives in the numbered input store, not in the record arrays.
constexpr int FourthRow = 7;

// Record index (1-based) of storey row r of the page.
int RecordIndex(int Row) {
  return Row + 1;
}

// For values shown through it, two decimals is also the precision that survives a load and a
// write, because the page reads the text back and not the number behind it.
QString F2(double v) {
  return Format("%0.2f", v);
}

// Sets no validator, so any text can be typed, even a half-finished number; the handlers and
// TransferData(2) turn it into a value with ValFloat or ValInt. The parent owns the edit.
QLineEdit *NumberEdit(QWidget *parent, const char *name, int width = 70) {
  auto *e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setFixedWidth(width);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// The user cannot edit these figures, but their text is read again: RoomSizesChange sums the
// volume labels, and LivingAreaChange takes the floor area from the label of the total.
QLabel *ValueLabel(QWidget *parent, const char *name) {
  auto *l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setMinimumWidth(70);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  return l;
}

// Has no caption because the "Party floor" heading of its grid column names it.
QCheckBox *PartyBox(QWidget *parent, const char *name) {
  auto *c = new QCheckBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

// Stored code c sits at index c - 1; index -1 (no selection) stores 0.
void SetCodeIndex(QComboBox *cb, int Code) {
  // With three entries, code 3 selects index 2, while code 0 or 4 gives -1 and an empty box. A
  // code outside the list is therefore written back as 0 by CodeOfIndex.
  cb->setCurrentIndex(Code >= 1 && Code <= cb->count() ? Code - 1 : -1);
}
int CodeOfIndex(const QComboBox *cb) {
  return cb->currentIndex() + 1;
}

} // namespace

TSap10GeneralPage::TSap10GeneralPage(QWidget *parent) : TSap10EditorPage(parent) {
  setObjectName(QStringLiteral("GeneralTS"));
  // The controls must exist before the constructor ends: TransferData and the handlers use the
  // pointers without testing them.
  BuildControls();
}

// Defined here because the header only forward declares TSAP_10_Lighting, and the unique_ptrs in
// FLighting need the complete type to delete their fittings.
TSap10GeneralPage::~TSap10GeneralPage() = default;

// Creates the widgets group by group under Qt parents, which own and delete them, and connects the
// signals last, when every control the handlers touch exists.
void TSap10GeneralPage::BuildControls() {
  auto *main = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *right = new QVBoxLayout;
  main->addLayout(left, 3);
  main->addLayout(right, 2);

  // Storeys.
  auto *dims = new QGroupBox(QStringLiteral("Dimensions"), this);
  auto *grid = new QGridLayout(dims);
  grid->addWidget(new QLabel(QStringLiteral("Area [m2]"), dims), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Average storey height [m]"), dims), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Volume [m3]"), dims), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Party floor"), dims), 0, 4);
  // Grid row 0 holds the headings, so storey row r sits in grid row r + 1: the ground floor, r =
  // 1, is in grid row 2.
  for (int r = 0; r < RowCount; ++r) {
    const TStoreyRow &row = StoreyRows[r];
    grid->addWidget(new QLabel(QString::fromLatin1(row.Caption), dims), r + 1, 0);
    AreaEC[r] = NumberEdit(dims, row.AreaName);
    HeightEC[r] = NumberEdit(dims, row.HeightName);
    VolumeST[r] = ValueLabel(dims, row.VolumeName);
    grid->addWidget(AreaEC[r], r + 1, 1);
    grid->addWidget(HeightEC[r], r + 1, 2);
    grid->addWidget(VolumeST[r], r + 1, 3);
  }
  // The named members are second pointers to the widgets in the arrays, not further widgets, so a
  // change through either is seen by both. The indexes repeat the order of StoreyRows and have to
  // move with it.
  BasementFloorAreaEC = AreaEC[0];
  BasementFloorHeightEC = HeightEC[0];
  BasementFloorVolumeST = VolumeST[0];
  GroundFloorArea1EC = AreaEC[1];
  GroundFloorHeight1EC = HeightEC[1];
  GroundFloorVolume1ST = VolumeST[1];
  GroundFloorArea2EC = AreaEC[2];
  GroundFloorHeight2EC = HeightEC[2];
  GroundFloorVolume2ST = VolumeST[2];
  ExposedFloorAreaEC = AreaEC[3];
  ExposedFloorHeightEC = HeightEC[3];
  ExposedFloorVolumeST = VolumeST[3];
  FirstFloorAreaEC = AreaEC[4];
  FirstFloorHeightEC = HeightEC[4];
  FirstFloorVolumeST = VolumeST[4];
  SecondFloorAreaEC = AreaEC[5];
  SecondFloorHeightEC = HeightEC[5];
  SecondFloorVolumeST = VolumeST[5];
  ThirdFloorAreaEC = AreaEC[6];
  ThirdFloorHeightEC = HeightEC[6];
  ThirdFloorVolumeST = VolumeST[6];
  FourthFloorAreaEC = AreaEC[7];
  FourthFloorHeightEC = HeightEC[7];
  FourthFloorVolumeST = VolumeST[7];

  GroundFloorIsPartyCB = PartyBox(dims, "GroundFloorIsPartyCB");
  FirstFloorIsPartyCB = PartyBox(dims, "FirstFloorIsPartyCB");
  SecondFloorIsPartyCB = PartyBox(dims, "SecondFloorIsPartyCB");
  zThirdFloorIsPartyCB = PartyBox(dims, "zThirdFloorIsPartyCB");
  FourthAndOtherFloorIsPartyCB = PartyBox(dims, "FourthAndOtherFloorIsPartyCB");
  // Only five of the eight storeys have a party box. The numbers are grid rows, one more than the
  // storey row: 2 is the ground floor (r = 1), 5 to 7 are the first to third floors (r = 4 to 6)
  // and 8 is the fourth and other floors (r = 7).
  grid->addWidget(GroundFloorIsPartyCB, 2, 4, Qt::AlignCenter);
  grid->addWidget(FirstFloorIsPartyCB, 5, 4, Qt::AlignCenter);
  grid->addWidget(SecondFloorIsPartyCB, 6, 4, Qt::AlignCenter);
  grid->addWidget(zThirdFloorIsPartyCB, 7, 4, Qt::AlignCenter);
  grid->addWidget(FourthAndOtherFloorIsPartyCB, 8, 4, Qt::AlignCenter);

  auto *storeyRow = new QHBoxLayout;
  storeyRow->addWidget(new QLabel(QStringLiteral("Party floor storey"), dims));
  FourthAndOtherPartyStoryEC = NumberEdit(dims, "FourthAndOtherPartyStoryEC", 50);
  storeyRow->addWidget(FourthAndOtherPartyStoryEC);
  storeyRow->addStretch();
  grid->addLayout(storeyRow, 9, 3, 1, 2);

  TotalFloorAreaST = ValueLabel(dims, "TotalFloorAreaST");
  TotalVolumeST = ValueLabel(dims, "TotalVolumeST");
  grid->addWidget(new QLabel(QStringLiteral("Total floor area"), dims), 10, 0);
  grid->addWidget(TotalFloorAreaST, 10, 1);
  grid->addWidget(new QLabel(QStringLiteral("Dwelling volume"), dims), 10, 2, Qt::AlignRight);
  grid->addWidget(TotalVolumeST, 10, 3);
  // Column 5 holds no widget and takes the spare width, which keeps the edits together at the
  // left.
  grid->setColumnStretch(5, 1);
  left->addWidget(dims);

  auto *lowest = new QGroupBox(QStringLiteral("Lowest storey"), this);
  auto *lowestRow = new QHBoxLayout(lowest);
  LowestStoreyAreaSameAsGroundFloorCB =
      new QCheckBox(QStringLiteral("Lowest storey area same as ground floor"), lowest);
  LowestStoreyAreaSameAsGroundFloorCB->setObjectName(
      QStringLiteral("LowestStoreyAreaSameAsGroundFloorCB"));
  LowestStoreyAreaEC = NumberEdit(lowest, "LowestStoreyAreaEC");
  lowestRow->addWidget(LowestStoreyAreaSameAsGroundFloorCB);
  lowestRow->addWidget(LowestStoreyAreaEC);
  lowestRow->addStretch();
  left->addWidget(lowest);

  auto *living = new QGroupBox(QStringLiteral("Living area"), this);
  auto *livingRow = new QHBoxLayout(living);
  LivingAreaEC = NumberEdit(living, "LivingAreaEC", 90);
  LivingAreaFractionEC = NumberEdit(living, "LivingAreaFractionEC");
  livingRow->addWidget(new QLabel(QStringLiteral("Living area [m2]"), living));
  livingRow->addWidget(LivingAreaEC);
  livingRow->addWidget(new QLabel(QStringLiteral("or enter a fraction between 0 and 1"), living));
  livingRow->addWidget(LivingAreaFractionEC);
  livingRow->addStretch();
  left->addWidget(living);
  left->addStretch();

  // Site.
  auto *site = new QGroupBox(QStringLiteral("Site"), this);
  auto *form = new QFormLayout(site);
  BuildingFacesCB = new QComboBox(site);
  BuildingFacesCB->setObjectName(QStringLiteral("BuildingFacesCB"));
  // An entry's position is its stored code less one, from North as 1 to n/a as 9, so a new entry
  // can only go at the end without changing what stored codes mean. The same holds for the terrain
  // and conservatory lists below.
  BuildingFacesCB->addItems({"North", "NorthEast", "East", "SouthEast", "South", "SouthWest",
                             "West", "NorthWest", "n/a"});
  form->addRow(QStringLiteral("Front of dwelling Orientation"), BuildingFacesCB);
  ShelteredSidesEC = NumberEdit(site, "ShelteredSidesEC");
  form->addRow(QStringLiteral("Sheltered sides"), ShelteredSidesEC);
  TerrainTypeCB = new QComboBox(site);
  TerrainTypeCB->setObjectName(QStringLiteral("TerrainTypeCB"));
  TerrainTypeCB->addItems({"Urban", "Suburban", "Rural"});
  form->addRow(QStringLiteral("Terrain Type"), TerrainTypeCB);
  ConservatoryTypeCB = new QComboBox(site);
  ConservatoryTypeCB->setObjectName(QStringLiteral("ConservatoryTypeCB"));
  ConservatoryTypeCB->addItems({"No conservatory", "Separated unheated conservatory",
                                "Seperated heated conservatory", "Not separated"});
  form->addRow(QStringLiteral("Conservatory Type"), ConservatoryTypeCB);
  NumberOfDwellingsAboveST = new QLabel(QStringLiteral("Number of dwellings above"), site);
  NumberOfDwellingsAboveST->setObjectName(QStringLiteral("NumberOfDwellingsAboveST"));
  NumberOfDwellingsAboveEC = NumberEdit(site, "NumberOfDwellingsAboveEC");
  form->addRow(NumberOfDwellingsAboveST, NumberOfDwellingsAboveEC);
  NumberOfDwellingsBelowST = new QLabel(QStringLiteral("Number of dwellings below"), site);
  NumberOfDwellingsBelowST->setObjectName(QStringLiteral("NumberOfDwellingsBelowST"));
  NumberOfDwellingsBelowEC = NumberEdit(site, "NumberOfDwellingsBelowEC");
  form->addRow(NumberOfDwellingsBelowST, NumberOfDwellingsBelowEC);
  right->addWidget(site);

  // Light fittings.
  auto *lighting = new QGroupBox(QStringLiteral("Lighting"), this);
  auto *lightingBox = new QVBoxLayout(lighting);
  LightingSG = new QTableWidget(lighting);
  LightingSG->setObjectName(QStringLiteral("LightingSG"));
  LightingSG->setColumnCount(4);
  // The headings are ordinary cells in rows 0 and 1, filled by FillLightingGrid, so the table's
  // own headers are hidden.
  LightingSG->horizontalHeader()->hide();
  LightingSG->verticalHeader()->hide();
  LightingSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  LightingSG->setSelectionMode(QAbstractItemView::SingleSelection);
  LightingSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LightingSG->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  LightingSG->setMinimumHeight(160);
  lightingBox->addWidget(LightingSG);
  auto *buttons = new QHBoxLayout;
  NewLightingBT = new QPushButton(QStringLiteral("New..."), lighting);
  NewLightingBT->setObjectName(QStringLiteral("NewLightingBT"));
  EditLightingBT = new QPushButton(QStringLiteral("Edit..."), lighting);
  EditLightingBT->setObjectName(QStringLiteral("EditLightingBT"));
  DeleteLightingBT = new QPushButton(QStringLiteral("Delete..."), lighting);
  DeleteLightingBT->setObjectName(QStringLiteral("DeleteLightingBT"));
  for (QPushButton *b : {NewLightingBT, EditLightingBT, DeleteLightingBT}) {
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in one of
    // the edits could then press it.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  lightingBox->addLayout(buttons);
  right->addWidget(lighting, 1);

  for (int r = 0; r < RowCount; ++r) {
    ConnectContained(AreaEC[r], &QLineEdit::textChanged, this, &TSap10GeneralPage::RoomSizesChange);
    ConnectContained(HeightEC[r], &QLineEdit::textChanged, this,
                     &TSap10GeneralPage::RoomSizesChange);
  }
  ConnectContained(LowestStoreyAreaEC, &QLineEdit::textChanged, this,
                   &TSap10GeneralPage::RoomSizesChange);
  // The lambda passes on which edit changed, because LivingAreaChange works in both directions and
  // chooses by the sender.
  ConnectContained(LivingAreaEC, &QLineEdit::textChanged, this,
                   [this] { LivingAreaChange(LivingAreaEC); });
  ConnectContained(LivingAreaFractionEC, &QLineEdit::textChanged, this,
                   [this] { LivingAreaChange(LivingAreaFractionEC); });
  ConnectContained(LowestStoreyAreaSameAsGroundFloorCB, &QCheckBox::clicked, this,
                   &TSap10GeneralPage::LowestStoreyAreaSameAsGroundFloorCBClick);
  ConnectContained(NewLightingBT, &QPushButton::clicked, this,
                   &TSap10GeneralPage::NewLightingBTClick);
  ConnectContained(EditLightingBT, &QPushButton::clicked, this,
                   &TSap10GeneralPage::EditLightingBTClick);
  // The row and column of the signal are dropped; the handler goes by the current row, so a double
  // click on a heading row opens nothing.
  ConnectContained(LightingSG, &QTableWidget::cellDoubleClicked, this,
                   &TSap10GeneralPage::EditLightingBTClick);
  ConnectContained(DeleteLightingBT, &QPushButton::clicked, this,
                   &TSap10GeneralPage::DeleteLightingBTClick);

  // Shows the heading rows even before a dwelling is loaded.
  FillLightingGrid();
}

// Runs on each change of an area or height, and during a load once for each text that really
// changes, so the callbacks can receive totals of a half-filled page before the final ones. It
// does not test FromTheBack, since the volumes and totals have to follow a load as well.
void TSap10GeneralPage::RoomSizesChange() {
  double totalArea = 0;
  double totalVolume = 0;
  int storeys = 0;
  for (int r = 0; r < RowCount; ++r) {
    const double area = ValFloat(AreaEC[r]->text());
    const double volume = area * ValFloat(HeightEC[r]->text());
    // With three floors of 33.33 m2 by 2.40 m, each volume is 79.992 and shows as 79.99; the total
    // is then 239.97, which agrees with the column, where the unrounded sum would show 239.98.
    VolumeST[r]->setText(F2(volume));
    totalArea += area;
    // The total volume adds the volumes as shown, each already at two decimals.
    totalVolume += ValFloat(VolumeST[r]->text());
    // A storey counts by its volume, so a row with an area but no height adds to the total area
    // and not to the storey count.
    if (volume > 0)
      ++storeys;
  }
  TotalFloorAreaST->setText(F2(totalArea));
  TotalVolumeST->setText(F2(totalVolume));
  if (OnNumberOfStoreysChanged)
    OnNumberOfStoreysChanged(storeys);

  // Only the shown fraction follows the dimensions; the living area stays as entered.
  const bool wasFromTheBack = FromTheBack;
  // Without the flag, setting the fraction would run LivingAreaChange for it and rewrite the
  // living area from a rounded figure: 25 m2 of 90 m2 gives 0.2778, which multiplied back gives
  // 25.0020. The earlier value is restored at the end, so a caller that had already raised the
  // flag still finds it raised.
  FromTheBack = true;
  const double floorArea = ValFloat(TotalFloorAreaST->text());
  LivingAreaFractionEC->setText(Format("%0.4f", Over(ValFloat(LivingAreaEC->text()), floorArea)));
  if (OnTotalFloorAreaChanged)
    OnTotalFloorAreaChanged(floorArea);
  FromTheBack = wasFromTheBack;
}

// Keeps the two living-area edits in step: the one typed in sets the other. With a floor area of
// 80.00, typing an area of 20 shows the fraction 0.2500, and typing a fraction of 0.3 shows an
// area of 24.0000. TransferData(2) stores only the area.
void TSap10GeneralPage::LivingAreaChange(QObject *Sender) {
  if (FromTheBack)
    return;
  // The setText below fires textChanged of the other edit, which enters this method again; the
  // flag makes that inner call return at once, so the edit being typed in keeps its text.
  FromTheBack = true;
  const double floorArea = ValFloat(TotalFloorAreaST->text());
  if (Sender == LivingAreaEC)
    LivingAreaFractionEC->setText(Format("%0.4f", Over(ValFloat(LivingAreaEC->text()), floorArea)));
  else if (Sender == LivingAreaFractionEC)
    LivingAreaEC->setText(Format("%0.4f", floorArea * ValFloat(LivingAreaFractionEC->text())));
  FromTheBack = false;
}

// Hiding changes only the view: the edit keeps its text, and TransferData(2) stores the area along
// with the tick whether or not the edit is visible.
void TSap10GeneralPage::LowestStoreyAreaSameAsGroundFloorCBClick() {
  LowestStoreyAreaEC->setVisible(!LowestStoreyAreaSameAsGroundFloorCB->isChecked());
}

// Rebuilds the whole table from FLighting, so each change of the list has to be followed by a
// call. Grid row i + 2 shows fitting i, a mapping SelectedLighting reverses.
void TSap10GeneralPage::FillLightingGrid() {
  const int rows = int(FLighting.size()) + 2;
  LightingSG->clearContents();
  // An empty list still gets one blank row under the two heading rows; SelectedLighting returns
  // null for it.
  LightingSG->setRowCount(rows == 2 ? 3 : rows);
  const QStringList heading0{"Name", "Number", "Efficacy", "Power"};
  const QStringList heading1{"", "", "Lumens/W", "W"};
  auto set = [this](int row, int col, const QString &text) {
    // setItem hands the new item to the table, which deletes it on the next clearContents.
    LightingSG->setItem(row, col, new QTableWidgetItem(text));
  };
  for (int c = 0; c < 4; ++c) {
    set(0, c, heading0[c]);
    set(1, c, heading1[c]);
    for (int h = 0; h < 2; ++h) {
      QTableWidgetItem *item = LightingSG->item(h, c);
      // Leaving out the selectable flag keeps the heading rows from being picked like a fitting.
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(palette().button());
    }
  }
  for (int i = 0; i < int(FLighting.size()); ++i) {
    const TSAP_10_Lighting &l = *FLighting[std::size_t(i)];
    set(i + 2, 0, l.Name());
    set(i + 2, 1, QString::number(l.NumberOfOutlets()));
    set(i + 2, 2, Format("%0.f", l.Efficacy()));
    set(i + 2, 3, QString::number(l.Power()));
  }
}

TSAP_10_Lighting *TSap10GeneralPage::SelectedLighting() const {
  // Row 2 gives fitting 0; a heading row, or no current row (-1), gives a negative index and so
  // null. The returned pointer belongs to FLighting and lasts until that entry is deleted or the
  // list is reloaded.
  const int i = LightingSG->currentRow() - 2; // two heading rows
  return i >= 0 && i < int(FLighting.size()) ? FLighting[std::size_t(i)].get() : nullptr;
}

// Adds to the working list only and does not call Changed(); the dwelling gets the new fitting
// when TransferData(2) runs.
void TSap10GeneralPage::NewLightingBTClick() {
  TSap10LightingFrm dlg(this);
  if (dlg.exec() != QDialog::Accepted)
    return;
  FLighting.push_back(
      std::make_unique<TSAP_10_Lighting>(dlg.Name(), dlg.Power(), dlg.Efficacy(), dlg.Number()));
  FillLightingGrid();
}

// Also serves the double click. The values come back from the dialog only after OK, so cancelling
// leaves the fitting as it was. The object is changed in place and keeps its position in the list.
void TSap10GeneralPage::EditLightingBTClick() {
  TSAP_10_Lighting *l = SelectedLighting();
  if (!l)
    return;
  TSap10LightingFrm dlg(this);
  dlg.SetName(l->Name());
  dlg.SetNumber(l->NumberOfOutlets());
  dlg.SetEfficacy(l->Efficacy());
  dlg.SetPower(l->Power());
  if (dlg.exec() != QDialog::Accepted)
    return;
  l->SetName(dlg.Name());
  l->SetNumberOfOutlets(dlg.Number());
  l->SetEfficacy(dlg.Efficacy());
  l->SetPower(dlg.Power());
  FillLightingGrid();
}

void TSap10GeneralPage::DeleteLightingBTClick() {
  TSAP_10_Lighting *l = SelectedLighting();
  if (!l)
    return;
  if (PromptQuestion(Format("Are you sure you want to delete light fitting %s?", l->Name()),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  // Matches by address, so of two fittings with the same name only the selected one goes. l is
  // destroyed here and must not be used afterwards.
  std::erase_if(FLighting, [l](const auto &p) { return p.get() == l; });
  FillLightingGrid();
}

// Direction 1 loads and any other value writes; without a dwelling neither happens.
void TSap10GeneralPage::TransferData(int Direction) {
  TSAP_10_Dwelling *dw = Dwelling();
  if (!dw)
    return;
  TSAP_Data &s = *dw->SAP_Data();
  TSAP_10_Data &t = *dw->SAP_10_Data();

  if (Direction == 1) {
    // These setText calls are not guarded by FromTheBack, so the volumes, totals and fraction are
    // derived as the texts change and need no loading of their own.
    for (int r = 0; r < FourthRow; ++r) {
      AreaEC[r]->setText(F2(s.zFloorAreaV98[RecordIndex(r)]));
      HeightEC[r]->setText(F2(s.zRoomHeightV98[RecordIndex(r)]));
    }
    AreaEC[FourthRow]->setText(F2(dw->getAR(AR_ExtraStoreyFloorArea)));
    HeightEC[FourthRow]->setText(F2(dw->getAR(AR_ExtraStoreyRoomHeight)));
    LowestStoreyAreaEC->setText(F2(t.LowestStoreyArea));
    LowestStoreyAreaSameAsGroundFloorCB->setChecked(t.LowestStoreyAreSameAsGroundFloor);
    // setChecked does not emit clicked, so the handler is called directly to bring the edit's
    // visibility in line with the loaded tick.
    LowestStoreyAreaSameAsGroundFloorCBClick();
    LivingAreaEC->setText(F2(s.LivingArea));
    GroundFloorIsPartyCB->setChecked(dw->getAB(AB_GroundFloorIsParty));
    FirstFloorIsPartyCB->setChecked(dw->getAB(AB_FirstFloorIsParty));
    SecondFloorIsPartyCB->setChecked(dw->getAB(AB_SecondFloorIsParty));
    zThirdFloorIsPartyCB->setChecked(dw->getAB(AB_ThirdFloorIsParty));
    FourthAndOtherFloorIsPartyCB->setChecked(dw->getAB(AB_FourthAndOtherFloorsAreParty));
    FourthAndOtherPartyStoryEC->setText(Format("%d", dw->getAI(AI_FourthAndOtherPartyStorey)));
    SetCodeIndex(BuildingFacesCB, int(dw->GetBuildingFaces()));
    NumberOfDwellingsAboveEC->setText(Format("%d", dw->getAI(AI_DwellingsAbove)));
    NumberOfDwellingsBelowEC->setText(Format("%d", dw->getAI(AI_DwellingsBelow)));
    // Hiding the dwelling counts outside Scotland does not clear them: the edits have just been
    // filled, and direction 2 writes their values for every country.
    const bool scotland = dw->Country == id_Scotland;
    for (QWidget *w :
         std::initializer_list<QWidget *>{NumberOfDwellingsAboveST, NumberOfDwellingsAboveEC,
                                          NumberOfDwellingsBelowST, NumberOfDwellingsBelowEC})
      w->setVisible(scotland);
    ShelteredSidesEC->setText(Format("%0.1f", s.NumberOfShelteredSides));
    SetCodeIndex(TerrainTypeCB, t.TerrainType);
    SetCodeIndex(ConservatoryTypeCB, t.ConservatoryType);
    // Each fitting is copied into a new object, so edits and deletions on the page leave the
    // dwelling's own list alone until the write.
    FLighting.clear();
    for (const auto &l : t.Lighting())
      FLighting.push_back(std::make_unique<TSAP_10_Lighting>(l->Name(), l->Power(), l->Efficacy(),
                                                             l->NumberOfOutlets()));
    FillLightingGrid();
    return;
  }

  // The record rows and the lowest storey.
  for (int r = 0; r < FourthRow; ++r) {
    s.zFloorAreaV98[RecordIndex(r)] = ValFloat(AreaEC[r]->text());
    s.zRoomHeightV98[RecordIndex(r)] = ValFloat(HeightEC[r]->text());
  }
  t.LowestStoreyArea = ValFloat(LowestStoreyAreaEC->text());
  t.LowestStoreyAreSameAsGroundFloor = LowestStoreyAreaSameAsGroundFloorCB->isChecked();
  // Terrain and conservatory.
  t.TerrainType = CodeOfIndex(TerrainTypeCB);
  t.ConservatoryType = CodeOfIndex(ConservatoryTypeCB);
  // Heights are kept at two decimals; areas as typed.
  for (int r = 0; r < FourthRow; ++r)
    s.zRoomHeightV98[RecordIndex(r)] = Round2DP(s.zRoomHeightV98[RecordIndex(r)]);
  // The fourth and other floors.
  dw->SetAR(AR_ExtraStoreyFloorArea, ValFloat(AreaEC[FourthRow]->text()));
  dw->SetAR(AR_ExtraStoreyRoomHeight, Round2DP(ValFloat(HeightEC[FourthRow]->text())));
  // Comes after the record rows and the extra storey's area are written. That area is passed in
  // because it lives outside the record arrays.
  s.UpdateTotalFloorArea(dw->getAR(AR_ExtraStoreyFloorArea));
  s.LivingArea = ValFloat(LivingAreaEC->text());
  // The lighting rows edited on the page replace the dwelling's.
  t.Lighting().clear();
  // The dwelling gets fresh copies, so the page can go on editing its own list after a write. The
  // fittings the dwelling held before are already destroyed, so pointers to them must not be kept
  // across this call.
  for (const auto &l : FLighting)
    t.Lighting().push_back(std::make_unique<TSAP_10_Lighting>(l->Name(), l->Power(), l->Efficacy(),
                                                              l->NumberOfOutlets()));
  // Building faces, dwellings above and below, and the party floors.
  dw->SetBuildingFaces(Orientations(CodeOfIndex(BuildingFacesCB)));
  dw->SetAI(AI_DwellingsAbove, ValInt(NumberOfDwellingsAboveEC->text(), true));
  dw->SetAI(AI_DwellingsBelow, ValInt(NumberOfDwellingsBelowEC->text(), true));
  dw->SetAB(AB_GroundFloorIsParty, GroundFloorIsPartyCB->isChecked());
  dw->SetAB(AB_FirstFloorIsParty, FirstFloorIsPartyCB->isChecked());
  dw->SetAB(AB_SecondFloorIsParty, SecondFloorIsPartyCB->isChecked());
  dw->SetAB(AB_ThirdFloorIsParty, zThirdFloorIsPartyCB->isChecked());
  dw->SetAB(AB_FourthAndOtherFloorsAreParty, FourthAndOtherFloorIsPartyCB->isChecked());
  dw->SetAI(AI_FourthAndOtherPartyStorey, ValInt(FourthAndOtherPartyStoryEC->text(), true));
  s.SortFall_NumberOfStories = 0;
  // The edit is this page's, so this page stores it (the ventilation page reads it too).
  s.NumberOfShelteredSides = ValFloat(ShelteredSidesEC->text());
}

/*
 * Builds the environmental conditions dialog in code and moves one construction's climate data
 * between its fields, two working arrays and the controls. Showing the dialog copies the
 * construction into the controls and arrays. From then on each monthly handler that derives values
 * reads the grid into the arrays, changes them and writes the grid again, so the grid and arrays
 * must be kept in step in that order. FromTheBack is the shared guard: while it is set, handlers
 * that react to value changes return at once, so filling controls from code starts no derivation.
 * Closing with OK passes through done(), which checks the input and then writes everything back.
 */
#include "uzEnvironmentalDlg.h"

#include "common.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uEditEnvironmentalConditionsDlg.h"
#include "uEnvironmentalConditions.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uVapourPressure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

// Read at the moment of the click, so a new value assigned here takes effect on the next click of
// the link.
QString TzEnvironmentalDlg::LocationsMapURL = QStringLiteral("https://www.google.com/maps");

namespace {

// Sets a flag for the life of a scope and puts back what it held.
class TFlagScope {
public:
  // Restoring the old value instead of false is what makes nesting work: FormShow holds the flag
  // while it calls FillListsFromDatabase, and the inner scope must leave it set for the rest of
  // FormShow.
  explicit TFlagScope(bool &flag) : FFlag(flag), FOld(flag) { FFlag = true; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope &) = delete;
  TFlagScope &operator=(const TFlagScope &) = delete;

private:
  // A reference to the caller's flag, which therefore has to outlive this object.
  bool &FFlag;
  bool FOld;
};

// One decimal is also the precision of whatever is read back from a control: 4.26 is shown as 4.3,
// and the next ReadGrid puts 4.3 into the working array.
QString F1(double v) {
  return Format("%0.1f", v);
}

// Sets both buttons of an exclusive pair, neither allowed (which an exclusive pair refuses);
// when both are asked for the second wins, as the later of two checks would.
void CheckPair(QRadioButton *first, QRadioButton *second, bool checkFirst, bool checkSecond) {
  // Exclusivity is lifted for the change and restored afterwards, so clicks by the user still
  // behave as a pair. setChecked emits no clicked signal, so the handlers connected to clicked do
  // not run and callers must apply the visibility rules themselves.
  first->setAutoExclusive(false);
  second->setAutoExclusive(false);
  first->setChecked(checkFirst && !checkSecond);
  second->setChecked(checkSecond);
  first->setAutoExclusive(true);
  second->setAutoExclusive(true);
}

// Checks the button of code 0 or 1; any other code checks neither.
void CheckCode(QRadioButton *code0, QRadioButton *code1, int code) {
  CheckPair(code0, code1, code == 0, code == 1);
}

// The stored code of a pair; the old one when neither is checked.
int PairCode(const QRadioButton *code0, const QRadioButton *code1, int old) {
  // Returning the old code lets a value outside 0 and 1 survive a show and save: a stored 7 checks
  // neither button, and unless the user picks one, 7 is written back.
  if (code0->isChecked())
    return 0;
  if (code1->isChecked())
    return 1;
  return old;
}

QLineEdit *NumberBox(QWidget *parent) {
  auto *e = new QLineEdit(parent);
  e->setMaximumWidth(90);
  return e;
}

QComboBox *ListBox(QWidget *parent, int characters) {
  auto *c = new QComboBox(parent);
  // The width follows the given number of characters and not the longest item, so long pre-set
  // names cannot stretch the dialog.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(characters);
  return c;
}

} // namespace

TzEnvironmentalDlg::TzEnvironmentalDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("zEnvironmentalDlg"));
  setWindowTitle(QStringLiteral("Environmental Conditions"));
  auto *main = new QVBoxLayout(this);

  Use2003CondensationMethodCB = new QCheckBox(QStringLiteral("Use 2003 Condensation Method"), this);
  main->addWidget(Use2003CondensationMethodCB);

  MethodPages = new QStackedWidget(this);
  main->addWidget(MethodPages, 1);

  // ---- Two-season method ----
  TwoSeasonPage = new QWidget(MethodPages);
  auto *twoSeason = new QHBoxLayout(TwoSeasonPage);
  twoSeason->setContentsMargins(0, 0, 0, 0);
  IntConditionsGB = new QGroupBox(QStringLiteral(" Internal conditions "), TwoSeasonPage);
  auto *intForm = new QFormLayout(IntConditionsGB);
  BuildingUseCB = ListBox(IntConditionsGB, 26);
  BuildingUseCB->setEditable(true);
  // Text that matches no use may be typed and is kept as the building use, but pressing Enter does
  // not add it to the list.
  BuildingUseCB->setInsertPolicy(QComboBox::NoInsert);
  // Completed as the program always has: to the use's own spelling (BuildingUseCBKeyPress).
  BuildingUseCB->setCompleter(nullptr);
  // The filter sees a key press before the line edit handles it, so FLetterTyped is already set
  // when textEdited calls BuildingUseCBKeyPress.
  BuildingUseCB->lineEdit()->installEventFilter(this);
  IntSummerTempEC = NumberBox(IntConditionsGB);
  IntWinterTempEC = NumberBox(IntConditionsGB);
  IntSummerRHEC = NumberBox(IntConditionsGB);
  IntWinterRHEC = NumberBox(IntConditionsGB);
  intForm->addRow(QStringLiteral("Building use"), BuildingUseCB);
  intForm->addRow(QStringLiteral("Summer temperature (°C)"), IntSummerTempEC);
  intForm->addRow(QStringLiteral("Winter temperature (°C)"), IntWinterTempEC);
  intForm->addRow(QStringLiteral("Summer relative humidity (%)"), IntSummerRHEC);
  intForm->addRow(QStringLiteral("Winter relative humidity  (%)"), IntWinterRHEC);
  twoSeason->addWidget(IntConditionsGB, 0, Qt::AlignTop);

  ExtConditionsGB = new QGroupBox(QStringLiteral(" External conditions "), TwoSeasonPage);
  auto *extForm = new QFormLayout(ExtConditionsGB);
  ExtSummerTempEC = NumberBox(ExtConditionsGB);
  ExtWinterTempEC = NumberBox(ExtConditionsGB);
  ExtSummerRHEC = NumberBox(ExtConditionsGB);
  ExtWinterRHEC = NumberBox(ExtConditionsGB);
  BuildUpPeriodEC = NumberBox(ExtConditionsGB);
  Button1 = new QPushButton(QStringLiteral("Default"), ExtConditionsGB);
  extForm->addRow(QStringLiteral("Summer temperature (°C)"), ExtSummerTempEC);
  extForm->addRow(QStringLiteral("Winter temperature (°C)"), ExtWinterTempEC);
  extForm->addRow(QStringLiteral("Summer relative humidity (%)"), ExtSummerRHEC);
  extForm->addRow(QStringLiteral("Winter relative humidity  (%)"), ExtWinterRHEC);
  extForm->addRow(QStringLiteral("Build-up period (days)"), BuildUpPeriodEC);
  extForm->addRow(QString(), Button1);
  twoSeason->addWidget(ExtConditionsGB, 0, Qt::AlignTop);
  twoSeason->addStretch(1);
  MethodPages->addWidget(TwoSeasonPage);

  // ---- Monthly method ----
  MonthlyPage = new QWidget(MethodPages);
  auto *monthly = new QHBoxLayout(MonthlyPage);
  monthly->setContentsMargins(0, 0, 0, 0);
  auto *left = new QVBoxLayout;
  monthly->addLayout(left, 0);

  MonthlyExtGB = new QGroupBox(QStringLiteral("External Conditions"), MonthlyPage);
  auto *extMonthly = new QFormLayout(MonthlyExtGB);
  NewBuildingLocationCB = ListBox(MonthlyExtGB, 28);
  RiskLevelCB = ListBox(MonthlyExtGB, 14);
  MapURLST = new QLabel(MonthlyExtGB);
  // The href is a mere token that makes the label emit linkActivated; the address opened comes
  // from LocationsMapURL.
  MapURLST->setText(QStringLiteral("<a href=\"map\">View locations on Google Maps</a>"));
  MapURLST->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  MapURLST->setCursor(Qt::PointingHandCursor);
  extMonthly->addRow(QStringLiteral("Building location"), NewBuildingLocationCB);
  extMonthly->addRow(QStringLiteral("Risk level"), RiskLevelCB);
  extMonthly->addRow(QString(), MapURLST);
  left->addWidget(MonthlyExtGB);

  MonthlyIntGB = new QGroupBox(QStringLiteral("Internal Conditions"), MonthlyPage);
  auto *intMonthly = new QVBoxLayout(MonthlyIntGB);
  SourceGB = new QGroupBox(QStringLiteral("Source of internal conditions"), MonthlyIntGB);
  auto *source = new QGridLayout(SourceGB);
  // Radio buttons exclude each other within one parent, so the source, climate and occupancy pairs
  // each need a group box of their own. Under a shared parent, checking one pair would uncheck
  // another.
  UseInternalDesignDataRB = new QRadioButton(QStringLiteral("Use design data "), SourceGB);
  CalcIntBasedOnExtRB =
      new QRadioButton(QStringLiteral("Calculate from external conditions "), SourceGB);
  InternalConditionsCB = ListBox(SourceGB, 28);
  ShowAllZonesCB = new QCheckBox(QStringLiteral("Show all zones"), SourceGB);
  source->addWidget(UseInternalDesignDataRB, 0, 0);
  source->addWidget(CalcIntBasedOnExtRB, 0, 1);
  source->addWidget(InternalConditionsCB, 1, 0);
  source->addWidget(ShowAllZonesCB, 1, 1);
  intMonthly->addWidget(SourceGB);

  ClimateGB = new QGroupBox(QStringLiteral("Climate"), MonthlyIntGB);
  auto *climate = new QHBoxLayout(ClimateGB);
  MaritimeRB = new QRadioButton(QStringLiteral("Maritime"), ClimateGB);
  ContinentalRB = new QRadioButton(QStringLiteral("'Continental' or tropical"), ClimateGB);
  climate->addWidget(MaritimeRB);
  climate->addWidget(ContinentalRB);
  climate->addStretch(1);
  intMonthly->addWidget(ClimateGB);

  auto *derived = new QFormLayout;
  NewBuildingUseLB = new QLabel(QStringLiteral("Internal humidity class"), MonthlyIntGB);
  NewBuildingUseCB = ListBox(MonthlyIntGB, 28);
  NewBuildingUseCB->view()->setMinimumWidth(560); // the class texts are long
  // The closed box may cut off a long class text, so the tooltip repeats the chosen one in full.
  ConnectContained(NewBuildingUseCB, &QComboBox::currentTextChanged, NewBuildingUseCB,
                   [this](const QString &text) { NewBuildingUseCB->setToolTip(text); });
  ISOInternalTemperatureLB = new QLabel(QStringLiteral("Internal temperature (°C)"), MonthlyIntGB);
  ISOInternalTemperatureEC = NumberBox(MonthlyIntGB);
  derived->addRow(NewBuildingUseLB, NewBuildingUseCB);
  derived->addRow(ISOInternalTemperatureLB, ISOInternalTemperatureEC);
  intMonthly->addLayout(derived);

  OccupancyGB = new QGroupBox(QStringLiteral("Occupancy"), MonthlyIntGB);
  auto *occupancy = new QHBoxLayout(OccupancyGB);
  OccupancyNormalRB = new QRadioButton(QStringLiteral("Normal"), OccupancyGB);
  OccupancyHighRB = new QRadioButton(QStringLiteral("High"), OccupancyGB);
  occupancy->addWidget(OccupancyNormalRB);
  occupancy->addWidget(OccupancyHighRB);
  occupancy->addStretch(1);
  intMonthly->addWidget(OccupancyGB);
  intMonthly->addStretch(1);
  left->addWidget(MonthlyIntGB, 1);

  auto *right = new QVBoxLayout;
  monthly->addLayout(right, 1);
  ConditionsSG = new QTableWidget(12, 4, MonthlyPage);
  ConditionsSG->setHorizontalHeaderLabels({QStringLiteral("Int T"), QStringLiteral("Int RH"),
                                           QStringLiteral("Ext T"), QStringLiteral("Ext RH")});
  QStringList months;
  for (const QString &m : MonthShortNames)
    months << m;
  ConditionsSG->setVerticalHeaderLabels(months);
  ConditionsSG->verticalHeader()->setDefaultSectionSize(20);
  ConditionsSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ConditionsSG->setMinimumWidth(300);
  // Room for the header and 12 rows of 20 pixels, 240 in all, plus 4 for the frame, so that the
  // whole year shows without scrolling.
  ConditionsSG->setMinimumHeight(ConditionsSG->horizontalHeader()->sizeHint().height() + 12 * 20 +
                                 4);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 4; ++c)
      ConditionsSG->setItem(r, c, new QTableWidgetItem(F1(0)));
  right->addWidget(ConditionsSG);
  EditInternalEnvironmentalConditionsBT =
      new QPushButton(QStringLiteral("Manage environmental pre-sets..."), MonthlyPage);
  right->addWidget(EditInternalEnvironmentalConditionsBT, 0, Qt::AlignLeft);
  PresetLinesMemo = new QPlainTextEdit(MonthlyPage);
  PresetLinesMemo->setMaximumHeight(60);
  PresetLineEC = new QLineEdit(MonthlyPage);
  PresetLineEC->setToolTip(
      QStringLiteral("Double-click to make a pre-set line of the values typed above"));
  // A line edit has no double-click signal, so eventFilter catches the event.
  PresetLineEC->installEventFilter(this);
  right->addWidget(PresetLinesMemo);
  right->addWidget(PresetLineEC);
  right->addStretch(1);
  MethodPages->addWidget(MonthlyPage);

  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  main->addWidget(Buttons);

  for (const QString &n : InternalHumidityClassNames)
    NewBuildingUseCB->addItem(n);
  // Adding the first item to an empty box selects it. Resetting to -1 makes "no class chosen" the
  // starting state, which the prompts rely on.
  NewBuildingUseCB->setCurrentIndex(-1);
  for (const QString &n : RiskLevelNames)
    RiskLevelCB->addItem(n);
  CheckPair(UseInternalDesignDataRB, CalcIntBasedOnExtRB, false, true);

  // accept and reject both end in the virtual done(), where the checks and the writing take place.
  ConnectContained(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Check boxes and radio buttons are connected through clicked, which is not emitted when code
  // changes them. Combo box and text signals fire for changes from code too, which is why their
  // handlers test FromTheBack.
  ConnectContained(Use2003CondensationMethodCB, &QCheckBox::clicked, this,
                   &TzEnvironmentalDlg::Use2003CondensationMethodCBClick);
  ConnectContained(BuildingUseCB, &QComboBox::currentTextChanged, this,
                   &TzEnvironmentalDlg::BuildingUseCBChange);
  ConnectContained(BuildingUseCB->lineEdit(), &QLineEdit::textEdited, this,
                   &TzEnvironmentalDlg::BuildingUseCBKeyPress);
  ConnectContained(Button1, &QPushButton::clicked, this, &TzEnvironmentalDlg::Button1Click);
  ConnectContained(NewBuildingLocationCB, &QComboBox::currentIndexChanged, this,
                   &TzEnvironmentalDlg::NewBuildingLocationCBChange);
  ConnectContained(RiskLevelCB, &QComboBox::currentIndexChanged, this,
                   &TzEnvironmentalDlg::RiskLevelCBChange);
  ConnectContained(MapURLST, &QLabel::linkActivated, this, &TzEnvironmentalDlg::MapURLSTClick);
  ConnectContained(UseInternalDesignDataRB, &QRadioButton::clicked, this,
                   &TzEnvironmentalDlg::SourceOfInternalConditionsClick);
  ConnectContained(CalcIntBasedOnExtRB, &QRadioButton::clicked, this,
                   &TzEnvironmentalDlg::SourceOfInternalConditionsClick);
  ConnectContained(InternalConditionsCB, &QComboBox::currentIndexChanged, this,
                   &TzEnvironmentalDlg::InternalConditionsCBChange);
  ConnectContained(ShowAllZonesCB, &QCheckBox::clicked, this,
                   &TzEnvironmentalDlg::FillListsFromDatabase);
  ConnectContained(MaritimeRB, &QRadioButton::clicked, this, &TzEnvironmentalDlg::ClimateClick);
  ConnectContained(ContinentalRB, &QRadioButton::clicked, this, &TzEnvironmentalDlg::ClimateClick);
  // The argument tells the handler who called: true from the class list itself, false from the
  // temperature box, where a missing class is worth a message.
  ConnectContained(NewBuildingUseCB, &QComboBox::currentIndexChanged, this,
                   [this] { NewBuildingUseCBChange(true); });
  ConnectContained(ISOInternalTemperatureEC, &QLineEdit::textChanged, this,
                   [this] { NewBuildingUseCBChange(false); });
  ConnectContained(OccupancyNormalRB, &QRadioButton::clicked, this,
                   &TzEnvironmentalDlg::OccupancyClick);
  ConnectContained(OccupancyHighRB, &QRadioButton::clicked, this,
                   &TzEnvironmentalDlg::OccupancyClick);
  ConnectContained(EditInternalEnvironmentalConditionsBT, &QPushButton::clicked, this,
                   &TzEnvironmentalDlg::EditInternalEnvironmentalConditionsBTClick);
  // Brings the page and the visible controls into line with the initial button states, as no click
  // has done so yet.
  Use2003CondensationMethodCBClick();
  ApplySourceRules();
}

void TzEnvironmentalDlg::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Refilling then would discard what the user has typed.
  if (!event->spontaneous())
    Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
}

bool TzEnvironmentalDlg::eventFilter(QObject *watched, QEvent *event) {
  if (watched == BuildingUseCB->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Every other key clears the flag, so Backspace or Delete is not answered by completing the
    // text just removed. Key codes are the same for upper and lower case.
    FLetterTyped = key >= Qt::Key_A && key <= Qt::Key_Z;
  }
  if (watched == PresetLineEC && event->type() == QEvent::MouseButtonDblClick) {
    Contain(QStringLiteral("PresetLineECDblClick"), [this] { PresetLineECDblClick(); });
    // Consumes the double click, so the line edit does not also select a word.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

int TzEnvironmentalDlg::RiskLevel() const {
  // No selection has index -1 and is looked up as level 0. FormClose tests the index itself, so
  // this fallback is not stored.
  return std::max(0, RiskLevelCB->currentIndex());
}

// ---- Show ----

void TzEnvironmentalDlg::FormShow() {
  // Held to the end of the method. Without it, setting the location or class would look up and
  // derive values over the stored months before the other controls are filled.
  TFlagScope back(FromTheBack);
  BuildingUseCB->clear();
  for (const TBuildingUse &u : BuildingUses)
    BuildingUseCB->addItem(u.Name);
  if (!Construction)
    return;
  const TConstruction &c = *Construction;
  IntSummerTempEC->setText(F1(c.InternalSumTemp));
  IntWinterTempEC->setText(F1(c.InternalWntTemp));
  IntSummerRHEC->setText(F1(c.InternalSumRH));
  IntWinterRHEC->setText(F1(c.InternalWntRH));
  // Selecting an index also rewrites the edit text, and -1 empties it. The stored text is
  // therefore set afterwards, which keeps a use that is not in the list.
  BuildingUseCB->setCurrentIndex(BuildingUseCB->findText(c.BuildingUseStr, Qt::MatchExactly));
  BuildingUseCB->setEditText(c.BuildingUseStr);
  ExtSummerTempEC->setText(F1(c.ExternalSumTemp));
  ExtWinterTempEC->setText(F1(c.ExternalWntTemp));
  ExtSummerRHEC->setText(F1(c.ExternalSumRH));
  ExtWinterRHEC->setText(F1(c.ExternalWntRH));
  BuildUpPeriodEC->setText(F1(c.BuildUpPeriod));
  // The arrays must be loaded before RefreshGrid, which takes the cells from them.
  LocalExtConditions = c.ExtConditions;
  LocalIntConditions = c.IntConditions;
  // Has to come before the location and internal condition are selected below, since findText can
  // find only names already in the lists.
  FillListsFromDatabase();
  RefreshGrid();
  NewBuildingUseCB->setCurrentIndex(NewBuildingUseCB->findText(c.NewBuildingUse, Qt::MatchExactly));
  ISOInternalTemperatureEC->setText(F1(c.ISOInternalTemperature));
  NewBuildingLocationCB->setCurrentIndex(
      NewBuildingLocationCB->findText(c.NewBuildingLocation, Qt::MatchExactly));
  // A stored level outside the list shows as no selection, and FormClose then leaves the stored
  // level alone.
  RiskLevelCB->setCurrentIndex(c.RiskLevel >= 0 && c.RiskLevel < RiskLevelCB->count() ? c.RiskLevel
                                                                                      : -1);
  Use2003CondensationMethodCB->setChecked(c.Use2003CondensationMethod());
  CheckCode(MaritimeRB, ContinentalRB, c.EnvironmentalClimat);
  CheckCode(OccupancyNormalRB, OccupancyHighRB, c.EnvironmentalOccupancy);
  // If both flags are stored as true, calculation from external conditions wins. If both are
  // false, neither button is checked and ApplySourceRules treats that like the calculated case.
  CheckPair(UseInternalDesignDataRB, CalcIntBasedOnExtRB, c.UseInternalDesignData,
            c.CalcIntBasedOnExt);
  InternalConditionsCB->setCurrentIndex(
      InternalConditionsCB->findText(c.InternalConditionsStr, Qt::MatchExactly));
  // Setting the buttons from code emitted no clicks, so the page and visibility are applied here,
  // after all the buttons they depend on.
  Use2003CondensationMethodCBClick();
  ApplySourceRules();
  const int region = c.ConstructionProjectRegion;
  // The map link is offered for the UK and Ireland regions only.
  MapURLST->setVisible(region == id_UK_UvalueRegion || region == id_Ireland_UvalueRegion);
}

void TzEnvironmentalDlg::FillListsFromDatabase() {
  // Clearing and filling the boxes emits index changes. With the guard set, the months in the grid
  // stay as they are even if a choice disappears.
  TFlagScope back(FromTheBack);
  const bool all = ShowAllZonesCB->isChecked();
  const int region = Construction ? int(Construction->ConstructionProjectRegion) : 0;
  const auto refill = [&](QComboBox *box, const QString &kind) {
    // The choice is remembered by name because its position may differ in the new list. A name no
    // longer listed gives -1, which also undoes the automatic selection of the first item.
    const QString shown = box->currentText();
    box->clear();
    box->addItems(EnvPresetNames(kind, region, all));
    box->setCurrentIndex(box->findText(shown, Qt::MatchExactly));
  };
  refill(NewBuildingLocationCB, EnvKindExternal);
  refill(InternalConditionsCB, EnvKindInternal);
  // Read before clear(), which resets the index to -1. Here the position is enough, as the level
  // is itself an index; -1 passes the test below and stays -1.
  const int risk = RiskLevelCB->currentIndex();
  RiskLevelCB->clear();
  for (const QString &n : RiskLevelNames)
    RiskLevelCB->addItem(n);
  RiskLevelCB->setCurrentIndex(risk < RiskLevelCB->count() ? risk : -1);
}

// ---- Grid ----

void TzEnvironmentalDlg::RefreshGrid() {
  TFlagScope back(FromTheBack);
  for (int m = 0; m < 12; ++m) {
    // Each array holds 12 temperatures followed by 12 humidities, so month m has its humidity at
    // 12 + m. March is m = 2: temperature at index 2, humidity at 14.
    const double values[4] = {LocalIntConditions[m], LocalIntConditions[12 + m],
                              LocalExtConditions[m], LocalExtConditions[12 + m]};
    for (int col = 0; col < 4; ++col) {
      QTableWidgetItem *item = ConditionsSG->item(m, col);
      // Covers a cell without an item; setItem hands the new one to the table, which then owns it.
      if (!item)
        ConditionsSG->setItem(m, col, item = new QTableWidgetItem);
      item->setText(F1(values[col]));
    }
  }
}

// The inverse of RefreshGrid, with the same column order. Handlers call it before they change an
// array, since typed cells reach the arrays in no other way; a cell without an item counts as 0.0.
void TzEnvironmentalDlg::ReadGrid() {
  const auto cell = [this](int row, int col) {
    const QTableWidgetItem *item = ConditionsSG->item(row, col);
    return item ? ValFloat(item->text()) : 0.0;
  };
  for (int m = 0; m < 12; ++m) {
    LocalIntConditions[m] = cell(m, 0);
    LocalIntConditions[12 + m] = cell(m, 1);
    LocalExtConditions[m] = cell(m, 2);
    LocalExtConditions[12 + m] = cell(m, 3);
  }
}

// ---- Monthly pre-sets and derivations ----

void TzEnvironmentalDlg::NewBuildingLocationCBChange() {
  if (FromTheBack)
    return;
  ReadGrid(); // values typed into the other columns stay
  // -1 means no climate given. The buttons change only when the lookup succeeds and yields 0 or 1;
  // otherwise the user's choice stays.
  int region = -1, climate = -1;
  if (LookupEnvironmentalPreset(NewBuildingLocationCB->currentText(), EnvKindExternal,
                                LocalExtConditions, region, climate, RiskLevel()) &&
      (climate == 0 || climate == 1)) {
    TFlagScope back(FromTheBack);
    CheckCode(MaritimeRB, ContinentalRB, climate);
    ApplySourceRules();
  }
  // Must come before the derivations: both start with ReadGrid, which would otherwise overwrite
  // the external values just looked up with the old cells.
  RefreshGrid();
  // Both calls can take effect. A class chosen earlier still derives while its list is hidden, so
  // the occupancy calculation comes second and, where its group is visible, works on the internal
  // months last.
  NewBuildingUseCBChange(false);
  OccupancyClick();
  RefreshGrid();
}

void TzEnvironmentalDlg::RiskLevelCBChange() {
  if (FromTheBack)
    return;
  ReadGrid();
  int region = -1, climate = -1;
  // The external months depend on location and risk level together, so the location is looked up
  // again. The climate returned is not used: a change of risk leaves the climate buttons alone.
  LookupEnvironmentalPreset(NewBuildingLocationCB->currentText(), EnvKindExternal,
                            LocalExtConditions, region, climate, RiskLevel());
  // Shows the new external months first, because the derivation below reads them back from the
  // grid.
  RefreshGrid();
  NewBuildingUseCBChange(false);
  RefreshGrid();
}

void TzEnvironmentalDlg::NewBuildingUseCBChange(bool FromClassList) {
  if (FromTheBack || !CalcIntBasedOnExtRB->isChecked())
    return;
  // Classes count from 1 while the list counts from 0: the first item is class 1, the fifth is
  // class 5, and no selection (-1) gives 0, for which nothing is derived.
  const int humidityClass = NewBuildingUseCB->currentIndex() + 1;
  // The message is limited to a visible class list. isVisibleTo asks whether the control would
  // show if the dialog did, so it also works before the dialog is on screen.
  if (NewBuildingUseCB->isVisibleTo(this) && humidityClass < 1 && !FromClassList) {
    PromptInformation(QStringLiteral("Select an \"Internal humidity class\""));
    return;
  }
  // Picks up external values typed by hand, so the derivation uses what the grid shows and not
  // just the last pre-set.
  ReadGrid();
  if (humidityClass >= 1 && humidityClass <= 5)
    DeriveInternalConditionsFromHumidityClass(LocalIntConditions, LocalExtConditions,
                                              ValFloat(ISOInternalTemperatureEC->text()),
                                              humidityClass);
  RefreshGrid();
}

void TzEnvironmentalDlg::OccupancyClick() {
  if (FromTheBack || !CalcIntBasedOnExtRB->isChecked() || !OccupancyGB->isVisibleTo(this))
    return;
  ReadGrid();
  // The calculation takes 1 for normal and 2 for high, one more than the codes 0 and 1 stored in
  // the construction; 255 is passed when neither is checked.
  const int occupancy =
      OccupancyNormalRB->isChecked() ? 1 : (OccupancyHighRB->isChecked() ? 2 : 255);
  // Takes the first 12 entries, the external temperatures; the external humidities at 12 to 23
  // play no part in this calculation.
  std::array<double, 12> external{};
  for (std::size_t m = 0; m < 12; ++m)
    external[m] = LocalExtConditions[m];
  MonthlyInternalConditions(LocalIntConditions, external, occupancy);
  RefreshGrid();
}

void TzEnvironmentalDlg::InternalConditionsCBChange() {
  // Pre-sets fill the internal months in design mode only; in the other mode those months are
  // derived from the external ones.
  if (FromTheBack || !UseInternalDesignDataRB->isChecked())
    return;
  if (InternalConditionsCB->currentIndex() < 0) {
    PromptInformation(QStringLiteral("Select an internal condition."));
    return;
  }
  ReadGrid();
  // Required by the lookup but not used afterwards: an internal pre-set does not touch the climate
  // buttons.
  int region = -1, climate = -1;
  LookupEnvironmentalPreset(InternalConditionsCB->currentText(), EnvKindInternal,
                            LocalIntConditions, region, climate, RiskLevel());
  RefreshGrid();
}

// ---- Visibility ----

void TzEnvironmentalDlg::ApplySourceRules() {
  const bool design = UseInternalDesignDataRB->isChecked();
  InternalConditionsCB->setVisible(design);
  ShowAllZonesCB->setVisible(design);
  ClimateGB->setVisible(!design);
  // The controls that depend on climate are hidden one by one, as they lie outside ClimateGB.
  // FormCloseQuery and the derivations test their visibility, so hiding them also switches off the
  // checks for class and occupancy.
  if (design) {
    OccupancyGB->setVisible(false);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget *w :
         {static_cast<QWidget *>(NewBuildingUseLB), static_cast<QWidget *>(NewBuildingUseCB),
          static_cast<QWidget *>(ISOInternalTemperatureLB),
          static_cast<QWidget *>(ISOInternalTemperatureEC)})
      w->setVisible(false);
  } else {
    ApplyClimateRules();
  }
}

// Maritime shows the class and temperature, continental shows the occupancy, and with neither
// checked both sets are hidden.
void TzEnvironmentalDlg::ApplyClimateRules() {
  OccupancyGB->setVisible(ContinentalRB->isChecked());
  const bool maritime = MaritimeRB->isChecked();
  for (QWidget *w :
       {static_cast<QWidget *>(NewBuildingUseLB), static_cast<QWidget *>(NewBuildingUseCB),
        static_cast<QWidget *>(ISOInternalTemperatureLB),
        static_cast<QWidget *>(ISOInternalTemperatureEC)})
    w->setVisible(maritime);
}

// Switching to design data changes visibility alone; the months stay until a pre-set is picked.
// Switching back derives them anew.
void TzEnvironmentalDlg::SourceOfInternalConditionsClick() {
  ApplySourceRules();
  if (CalcIntBasedOnExtRB->isChecked())
    ClimateClick();
}

void TzEnvironmentalDlg::ClimateClick() {
  // Visibility is settled first because the choice of derivation below is read from it.
  ApplyClimateRules();
  if (NewBuildingUseCB->isVisibleTo(this))
    NewBuildingUseCBChange(false);
  else
    OccupancyClick();
}

void TzEnvironmentalDlg::Use2003CondensationMethodCBClick() {
  // The page in view also decides which checks FormCloseQuery makes.
  MethodPages->setCurrentWidget(Use2003CondensationMethodCB->isChecked() ? MonthlyPage
                                                                         : TwoSeasonPage);
}

// ---- Two-season method ----

void TzEnvironmentalDlg::BuildingUseCBChange(const QString &Text) {
  if (FromTheBack)
    return;
  // Runs for every change of the text, including while it is being typed. Text that names no known
  // use leaves the numbers alone; a known use gives one temperature and one humidity, which serve
  // both seasons.
  const TBuildingUse *use = FindBuildingUse(Text);
  if (!use)
    return;
  TFlagScope back(FromTheBack);
  IntSummerTempEC->setText(F1(use->Temperature));
  IntWinterTempEC->setText(F1(use->Temperature));
  IntSummerRHEC->setText(F1(use->RH));
  IntWinterRHEC->setText(F1(use->RH));
}

void TzEnvironmentalDlg::BuildingUseCBKeyPress() {
  if (!FLetterTyped)
    return;
  // Cleared so that one key press allows one completion; a later paste does not trigger another.
  FLetterTyped = false;
  QLineEdit *edit = BuildingUseCB->lineEdit();
  const QString typed = edit->text();
  // Completes only with the cursor at the end, so that correcting a letter in the middle does not
  // replace the text.
  if (typed.isEmpty() || edit->cursorPosition() != typed.length())
    return;
  for (const TBuildingUse &u : BuildingUses)
    if (u.Name.startsWith(typed, Qt::CaseInsensitive)) {
      // setText emits no textEdited, so this does not call itself, but it does emit the text
      // change through which BuildingUseCBChange fills in the numbers.
      edit->setText(u.Name);
      // Selecting the added part lets the next letter replace it. For a use named "Office", typing
      // "of" gives "Office" with the 4 characters from position 2 selected. If several uses match,
      // the first in the table is taken.
      edit->setSelection(typed.length(), u.Name.length() - typed.length());
      return;
    }
}

void TzEnvironmentalDlg::Button1Click() {
  // Replaces the external two-season values only; the construction is untouched until OK.
  ExtSummerTempEC->setText(F1(18.0));
  ExtSummerRHEC->setText(F1(65.0));
  ExtWinterTempEC->setText(F1(5.0));
  ExtWinterRHEC->setText(F1(95.0));
  BuildUpPeriodEC->setText(F1(60.0));
}

// ---- Other commands ----

void TzEnvironmentalDlg::EditInternalEnvironmentalConditionsBTClick() {
  TEditEnvironmentalConditionsDlg::Shared().exec();
  // Pre-sets may have been added, renamed or removed in that dialog, so the lists are rebuilt. The
  // grid is not reloaded, even if the chosen pre-set was edited.
  FillListsFromDatabase();
}

void TzEnvironmentalDlg::MapURLSTClick() {
  QDesktopServices::openUrl(QUrl(LocationsMapURL));
}

void TzEnvironmentalDlg::PresetLineECDblClick() {
  // Joins the trimmed, non-blank lines of the memo between a fixed start and end. Lines "a" and
  // "b" give "1|0|~CZ |a|b|2"; an empty memo gives "1|0|~CZ |2".
  QStringList parts{QStringLiteral("1|0|~CZ ")};
  for (const QString &line : PresetLinesMemo->toPlainText().split(QLatin1Char('\n'))) {
    const QString t = line.trimmed();
    if (!t.isEmpty())
      parts << t;
  }
  PresetLineEC->setText(parts.join(QLatin1Char('|')) + QStringLiteral("|2"));
  PresetLinesMemo->clear();
}

// ---- Close ----

bool TzEnvironmentalDlg::FormCloseQuery() {
  // Only the page in view is checked, although FormClose writes the values of both pages.
  if (MethodPages->currentWidget() == TwoSeasonPage) {
    for (const QLineEdit *e : {IntSummerRHEC, IntWinterRHEC, ExtSummerRHEC, ExtWinterRHEC}) {
      const double rh = ValFloat(e->text());
      // Both limits are excluded: 0 and 100 are refused, 99.9 is accepted. The first value out of
      // range ends the check with a single message.
      if (rh >= 100 || rh <= 0) {
        PromptInformation(QStringLiteral("%RHs should be greater than 0% and less than 100%."));
        return false;
      }
    }
    return true;
  }
  if (!MaritimeRB->isChecked() && !ContinentalRB->isChecked()) {
    PromptInformation(QStringLiteral("Select a \"Climate\""));
    return false;
  }
  // Asks for a class only where the user can see the list; the occupancy check below follows the
  // same rule.
  if (NewBuildingUseCB->isVisibleTo(this) && NewBuildingUseCB->currentIndex() < 0) {
    PromptInformation(QStringLiteral("Select a \"Internal humidity class\""));
    return false;
  }
  if (OccupancyGB->isVisibleTo(this) && !OccupancyNormalRB->isChecked() &&
      !OccupancyHighRB->isChecked()) {
    PromptInformation(QStringLiteral("Select an \"Occupancy\""));
    return false;
  }
  return true;
}

void TzEnvironmentalDlg::FormClose() {
  if (!Construction)
    return;
  TConstruction &c = *Construction;
  c.InternalSumTemp = ValFloat(IntSummerTempEC->text());
  c.InternalWntTemp = ValFloat(IntWinterTempEC->text());
  c.InternalSumRH = ValFloat(IntSummerRHEC->text());
  c.InternalWntRH = ValFloat(IntWinterRHEC->text());
  c.BuildingUseStr = BuildingUseCB->currentText();
  c.ExternalSumTemp = ValFloat(ExtSummerTempEC->text());
  c.ExternalWntTemp = ValFloat(ExtWinterTempEC->text());
  c.ExternalSumRH = ValFloat(ExtSummerRHEC->text());
  c.ExternalWntRH = ValFloat(ExtWinterRHEC->text());
  c.BuildUpPeriod = ValFloat(BuildUpPeriodEC->text());
  // Vapour pressure is the saturation pressure at the temperature times the relative humidity, so
  // 50% gives half of it. These lines use the fields just assigned and must stay below them, or
  // the pressures would belong to the old conditions.
  c.ExternalWntPress = SaturationVapourPressure(c.ExternalWntTemp) * c.ExternalWntRH / 100;
  c.InternalWntPress = SaturationVapourPressure(c.InternalWntTemp) * c.InternalWntRH / 100;
  c.ExternalSumPress = SaturationVapourPressure(c.ExternalSumTemp) * c.ExternalSumRH / 100;
  c.InternalSumPress = SaturationVapourPressure(c.InternalSumTemp) * c.InternalSumRH / 100;
  // Collects cells typed since the last handler ran; without it those edits would be lost.
  ReadGrid();
  c.ExtConditions = LocalExtConditions;
  c.IntConditions = LocalIntConditions;
  c.NewBuildingUse = NewBuildingUseCB->currentText();
  // With no selection the stored level is kept, in the same way as PairCode keeps a code below.
  if (RiskLevelCB->currentIndex() >= 0)
    c.RiskLevel = RiskLevelCB->currentIndex();
  c.ISOInternalTemperature = ValFloat(ISOInternalTemperatureEC->text());
  c.NewBuildingLocation = NewBuildingLocationCB->currentText();
  c.SetUse2003CondensationMethod(Use2003CondensationMethodCB->isChecked());
  c.EnvironmentalClimat = PairCode(MaritimeRB, ContinentalRB, c.EnvironmentalClimat);
  c.EnvironmentalOccupancy = PairCode(OccupancyNormalRB, OccupancyHighRB, c.EnvironmentalOccupancy);
  c.UseInternalDesignData = UseInternalDesignDataRB->isChecked();
  c.CalcIntBasedOnExt = CalcIntBasedOnExtRB->isChecked();
  c.InternalConditionsStr = InternalConditionsCB->currentText();
}

void TzEnvironmentalDlg::done(int result) {
  // Any other result, such as Cancel, skips both steps, so the construction is not written.
  // Returning early leaves the dialog open because the base done() is what closes it.
  if (result == QDialog::Accepted) {
    // A check or write that fails unexpectedly keeps the dialog open, as a refused value does.
    bool ok = false;
    Contain(QStringLiteral("FormCloseQuery"), [&] { ok = FormCloseQuery(); });
    if (!ok)
      return;
    if (!Contain(QStringLiteral("FormClose"), [this] { FormClose(); }))
      return;
  }
  QDialog::done(result);
}

bool EditEnvironmentalConditions(QWidget *Parent, TConstruction &Construction) {
  TzEnvironmentalDlg dlg(Parent);
  // Must be set before exec(), because showing the dialog fills the controls from it.
  dlg.Construction = &Construction;
  // Setting the box from code does not rebuild the lists; FormShow does that during exec() and
  // reads the box then.
  dlg.ShowAllZonesCB->setChecked(QelSettings().ShowAllZonesInternalConditions);
  dlg.exec();
  // Stored after Cancel as well, since it is a display preference and not part of the
  // construction.
  QelSettings().ShowAllZonesInternalConditions = dlg.ShowAllZonesCB->isChecked();
  return true;
}

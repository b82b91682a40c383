/*
 * Builds the ventilation page of the dwelling editor, copies its values to and from the dwelling,
 * and runs the dialogs for products, ducts and user-defined details. BuildControls makes the
 * widgets, connects the handlers and then runs them once, so the groups on show match the empty
 * controls. TransferData with direction 1 fills the page, and with another value writes it back;
 * because saving also reads hidden controls, handlers often reset what they hide. The three
 * dialogs follow one pattern: a Setup method fills the dialog, exec runs it, and a Read method
 * writes an accepted result straight into the dwelling. Button positions and list indexes double
 * as stored codes, so their order is part of the data.
 */
#include "uSap10VentilationPage.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "common.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uMVHRDuctDlg.h"
#include "uMVHRDuctRecord.h"
#include "uMechVentDB_SAP10_Dlg.h"
#include "uProductDatabasesSingle.h"
#include "uProductPickerParts.h"
#include "uProductRecord.h"
#include "uSapModelSeams.h"
#include "uSingle.h"
#include "uUserDefinedMechVentDetailsForm.h"
#include "uUvalueAndSAPProject.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The position in this list is the stored VentType and the number tested across the page: 4, for
// example, is heat recovery and 8 the decentralized type. Entries must keep their places;
// inserting one in the middle would change the meaning of saved dwellings and of the index tests
// below. Index 0 is the blank choice.
const char *const VentilationTypes[] = {
    "",
    "Natural ventilation with intermittent extract fans",
    "Natural ventilation with passive stack",
    "Balanced whole house mechanical ventilation without heat recovery",
    "Balanced whole house mechanical ventilation with heat recovery",
    "Positive input ventilation from outside",
    "Positive input ventilation from loft",
    "Mechanical whole house extract ventilation",
    "Decentralized mechanical whole house extract ventilation"};

// The class is saved as text and found again by exact match, so the order here is free but the
// spelling is not. A stored text missing from this list leaves the combo with no selection.
const char *const EnergyLabelClasses[] = {"",  "A+++", "A++", "A+", "A", "B",
                                          "C", "D",    "E",   "F",  "G", "ND"};

// The digits (with a sign) before the first character that does not belong to a whole number;
// 0 when there are none.
int LenientWhole(const QString &Text) {
  const QString t = Text.trimmed();
  int i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
    ++i;
  const int start = i;
  // Nine digits at most keep the value within an int: 999999999 fits, while ten digits could
  // overflow and make toInt return 0. "12 floors" stops at the space and gives 12; a lone "-" has
  // no digit after start and gives 0.
  while (i < t.size() && t[i].isDigit() && i - start < 9)
    ++i;
  return i > start ? t.left(i).toInt() : 0;
}

// Index of the checked button of a group; -1 when none.
template <std::size_t N> int CheckedIndex(const std::array<QRadioButton *, N> &Buttons) {
  // The position found here is turned into a stored code by adding 1 in TransferData, so -1 for no
  // button becomes code 0.
  for (std::size_t i = 0; i < N; ++i)
    if (Buttons[i]->isChecked())
      return int(i);
  return -1;
}

// Checks button Index; any other index clears them all.
template <class List> void CheckIndex(const List &Buttons, int Index) {
  for (std::size_t i = 0; i < std::size(Buttons); ++i) {
    QRadioButton *b = Buttons[i];
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
    // exclusivity is lifted while each button is set. Without this, index -1 could not clear a
    // group. setChecked does not emit clicked, so callers that need a handler tied to clicked must
    // run it themselves.
    b->setAutoExclusive(false);
    b->setChecked(int(i) == Index);
    b->setAutoExclusive(true);
  }
}

// Short items stand side by side, to keep the page within the editor.
QGroupBox *RadioGroup(QWidget *Parent, const QString &Caption,
                      std::initializer_list<const char *> Items, QRadioButton **Out,
                      bool SideBySide = false) {
  // The new box owns its layout and its buttons, and Parent owns the box. Being children of one
  // box also makes the buttons exclude each other without a QButtonGroup.
  auto *box = new QGroupBox(Caption, Parent);
  QBoxLayout *l = SideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                             : static_cast<QBoxLayout *>(new QVBoxLayout(box));
  // Tight as the editor's other radio groups (TSap10RadioGroup).
  l->setContentsMargins(6, 2, 6, 2);
  if (!SideBySide)
    l->setSpacing(0);
  int i = 0;
  for (const char *item : Items) {
    // Out is written without a bounds check, so the caller's array needs at least as many places
    // as there are items. The caption order sets the button index used by CheckIndex and
    // CheckedIndex.
    Out[i] = new QRadioButton(QString::fromUtf8(item), box);
    l->addWidget(Out[i]);
    ++i;
  }
  // The stretch takes up the spare width, keeping short items together on the left.
  if (SideBySide)
    l->addStretch(1);
  return box;
}

// The two spaces are part of the pattern, so an empty qualifier still leaves a trailing space in
// the label.
QString ProductText(const QString &ManuName, const QString &Model, const QString &Qualifier) {
  return Format("%s %s %s", ManuName, Model, Qualifier);
}

// The SFP and heat-exchanger efficiency of the tested configuration with that many wet rooms;
// false when none was tested.
bool ConfigurationFor(const TCentralMEV_MVHR_SAP10 &Product, int WetRooms, double &SFP,
                      double &Efficiency) {
  // The number of wet rooms must match exactly, with no fallback to the nearest one, and the first
  // match wins. On failure SFP and Efficiency are left untouched, so the caller has to initialise
  // them.
  for (const auto &c : Product.ExhaustConfigsTestedList())
    if (c->NumAdditionalWetRooms() == WetRooms) {
      SFP = c->SpecificFanPower();
      Efficiency = c->HeatExchangerEfficiency();
      return true;
    }
  return false;
}

// The line of the dwelling's duct record; string input 28 while no record holds one (no
// product module registered).
QString CurrentDuctLine(const TSAP_10_Dwelling &D) {
  // A record with an empty line counts as no record here, so the stored string is used in that
  // case too.
  if (D.MVHRDuct && !D.MVHRDuct->OriginalStr.isEmpty())
    return D.MVHRDuct->OriginalStr;
  return D.getAS(AS_MVHRDuctLine);
}

// Puts a newly built record in place of the one in Slot. The new record is made before the old one
// is released, so a failed build leaves Slot as it was and never dangling.
template <class T> void ReplaceRecord(T *&Slot, const QString &Table, const QString &Line) {
  T *made = TSeamPtr<T>::NewFromLine(Table, Line);
  if (!made)
    return; // no product module registered: the line is kept all the same
  // The comparison with made guards against releasing the very record about to be stored, and the
  // Free hook is optional, so it is tested before the call.
  if (Slot && Slot != made && TObjectSeam<T>::Get().Free)
    TObjectSeam<T>::Get().Free(Slot);
  Slot = made;
}

} // namespace

TSap10VentilationPage::TSap10VentilationPage(QWidget *parent) : TSap10EditorPage(parent) {
  BuildControls();
}

// Makes one count box with a fixed object name by which it can be looked up. The box is captured
// in the handler because all count boxes share SpinnersOnChange.
QSpinBox *TSap10VentilationPage::CountSpin(const char *Name) {
  QSpinBox *spin = NewCountSpinBox(this);
  spin->setObjectName(QString::fromLatin1(Name));
  spin->setMaximumWidth(70);
  ConnectContained(spin, &QSpinBox::valueChanged, this, [this, spin] { SpinnersOnChange(spin); });
  return spin;
}

// Creates the widgets first and connects signals last, so no handler can run while a control it
// touches is still unset. The calls at the end then put the page in its starting state.
void TSap10VentilationPage::BuildControls() {
  // Three columns that fit the editor whatever shows: the chimneys and the ventilation type;
  // the mechanical ventilation source and the cooling; the air permeability with the groups
  // its source brings (each choice swaps groups below the source, never above it).
  auto *main = new QHBoxLayout(this);
  auto *col1 = new QVBoxLayout;
  auto *col2 = new QVBoxLayout;
  auto *col3 = new QVBoxLayout;
  main->addLayout(col1, 1);
  main->addLayout(col2, 1);
  main->addLayout(col3, 1);

  // ---- Chimneys, flues, fans and vents ----
  auto *countsGB = new QGroupBox(QStringLiteral("Chimneys, flues, fans and vents"), this);
  auto *counts = new QGridLayout(countsGB);
  counts->addWidget(new QLabel(QStringLiteral("main heating"), countsGB), 0, 1);
  counts->addWidget(new QLabel(QStringLiteral("secondary heating"), countsGB), 0, 2);
  counts->addWidget(new QLabel(QStringLiteral("other"), countsGB), 0, 3);
  const char *const rows[] = {"Open Chimneys", "Open flues", "Chimneys/flues to closed fire",
                              "Flues to solid fuel boiler", "Flues to other heater"};
  // Rows and columns run in the same order as the captions above and as countFields in
  // TransferData. Changing one table alone would save counts into the wrong fields.
  const char *const names[5][3] = {
      {"ChimneysSE", "ChimneysSecondSE", "ChimneysOtherSE"},
      {"FluesSE", "FluesSecondSE", "FluesOtherSE"},
      {"ChimneysFluesClosedSE", "ChimneysFluesClosedSecondarySE", "ChimneysFluesClosedOtherSE"},
      {"FluesToSolidFuelSE", "FluesToSolidFuelSecondarySE", "FluesToSolidFuelOtherSE"},
      {"FluesToOtherHeaterSE", "FluesToOtherHeaterSecondarySE", "FluesToOtherHeaterOtherSE"}};
  for (int r = 0; r < 5; ++r) {
    auto *l = new QLabel(QString::fromLatin1(rows[r]), countsGB);
    l->setWordWrap(true);
    counts->addWidget(l, r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      // Grid row 0 holds the column headings and column 0 the row captions, hence the + 1 on both.
      // CountSE[2][1], for example, sits at grid row 3, column 2.
      CountSE[std::size_t(r)][std::size_t(c)] = CountSpin(names[r][c]);
      counts->addWidget(CountSE[std::size_t(r)][std::size_t(c)], r + 1, c + 1);
    }
  }
  // These named members point to the same boxes as CountSE; they are second names, not extra
  // widgets, so a value set through one is seen through the other.
  ChimneysSE = CountSE[0][0];
  ChimneysSecondSE = CountSE[0][1];
  ChimneysOtherSE = CountSE[0][2];
  FluesSE = CountSE[1][0];
  FluesSecondSE = CountSE[1][1];
  FluesOtherSE = CountSE[1][2];
  ChimneysFluesClosedSE = CountSE[2][0];
  ChimneysFluesClosedSecondarySE = CountSE[2][1];
  ChimneysFluesClosedOtherSE = CountSE[2][2];
  FluesToSolidFuelSE = CountSE[3][0];
  FluesToSolidFuelSecondarySE = CountSE[3][1];
  FluesToSolidFuelOtherSE = CountSE[3][2];
  FluesToOtherHeaterSE = CountSE[4][0];
  FluesToOtherHeaterSecondarySE = CountSE[4][1];
  FluesToOtherHeaterOtherSE = CountSE[4][2];
  auto *singles = new QFormLayout;
  BlockedChimneySE = CountSpin("BlockedChimneySE");
  IntermittentFansSE = CountSpin("IntermittentFansSE");
  PassiveVentsSE = CountSpin("PassiveVentsSE");
  FluelessGasFiresSE = CountSpin("FluelessGasFiresSE");
  // These two captions are kept as members because VentilationTypeCBChange hides them together
  // with their boxes. The other two rows stay on show and use plain text.
  IntermittentFansST = new QLabel(QStringLiteral("Number of intermittent extract fans"), this);
  PassiveVentsST = new QLabel(QStringLiteral("Number of passive vents"), this);
  singles->addRow(QStringLiteral("Number of blocked chimneys"), BlockedChimneySE);
  singles->addRow(IntermittentFansST, IntermittentFansSE);
  singles->addRow(PassiveVentsST, PassiveVentsSE);
  singles->addRow(QStringLiteral("Number of flueless gas fires"), FluelessGasFiresSE);
  // Row 6 is the first free one after the heading row and the five count rows, and the form spans
  // all four columns.
  counts->addLayout(singles, 6, 0, 1, 4);
  col1->addWidget(countsGB);

  // ---- Ventilation type and mechanical ventilation ----
  auto *ventGB = new QGroupBox(QStringLiteral("Ventilation Type"), this);
  auto *vent = new QVBoxLayout(ventGB);
  VentilationTypeCB = new QComboBox(this);
  VentilationTypeCB->setObjectName(QStringLiteral("VentilationTypeCB"));
  // Adding the first item moves the current index from -1 to 0 and emits currentIndexChanged. The
  // combo is not connected yet, so VentilationTypeCBChange does not run before MechVentSourceGB
  // exists.
  for (const char *t : VentilationTypes)
    VentilationTypeCB->addItem(QString::fromLatin1(t));
  vent->addWidget(VentilationTypeCB);
  MEV_MVHRPartOfExhaustAirHeatPumpCB =
      new QCheckBox(QStringLiteral("MEV or MVHR is part of exhaust air heat pump"), this);
  MechVentApprovedInstallerCB = new QCheckBox(QStringLiteral("Approved installation scheme"), this);
  vent->addWidget(MEV_MVHRPartOfExhaustAirHeatPumpCB);
  vent->addWidget(MechVentApprovedInstallerCB);
  col1->addWidget(ventGB);

  MechVentSourceGB =
      new QGroupBox(QStringLiteral("Source of mechanical ventilation parameters"), this);
  auto *source = new QGridLayout(MechVentSourceGB);
  MechVentDefaultRB = new QRadioButton(QStringLiteral("Default"), MechVentSourceGB);
  MechVentUserDefinedRB = new QRadioButton(QStringLiteral("User defined"), MechVentSourceGB);
  MechVentDatabaseRB = new QRadioButton(QStringLiteral("Database"), MechVentSourceGB);
  DefineMechVentDBBT = new QPushButton(QStringLiteral("Enter details..."), MechVentSourceGB);
  LookupMechVentDBBT = new QPushButton(QStringLiteral("Lookup..."), MechVentSourceGB);
  SelectedMechVentST = new QLabel(MechVentSourceGB);
  SelectedMechVentST->setObjectName(QStringLiteral("SelectedMechVentST"));
  SelectedMechVentST->setWordWrap(true);
  source->addWidget(MechVentDefaultRB, 0, 0);
  source->addWidget(MechVentUserDefinedRB, 1, 0);
  source->addWidget(DefineMechVentDBBT, 1, 1);
  source->addWidget(MechVentDatabaseRB, 2, 0);
  source->addWidget(LookupMechVentDBBT, 2, 1);
  source->addWidget(SelectedMechVentST, 3, 0, 1, 2);
  MVHRDuctFromDatabaseCB = new QCheckBox(QStringLiteral("Duct from database"), MechVentSourceGB);
  LookupMVHRDuctBT = new QPushButton(QStringLiteral("Lookup..."), MechVentSourceGB);
  SelectedMechVentDuctST = new QLabel(MechVentSourceGB);
  SelectedMechVentDuctST->setObjectName(QStringLiteral("SelectedMechVentDuctST"));
  SelectedMechVentDuctST->setWordWrap(true);
  source->addWidget(MVHRDuctFromDatabaseCB, 4, 0);
  source->addWidget(LookupMVHRDuctBT, 4, 1);
  source->addWidget(SelectedMechVentDuctST, 5, 0, 1, 2);
  // RadioGroup fills this local array in caption order, and the buttons are then copied to the
  // named members. Index 0 is inside and 1 is outside, which TransferData stores as 1 and 2.
  QRadioButton *placement[2] = {};
  MVDuctPlacementRB = RadioGroup(MechVentSourceGB, QStringLiteral("MV Duct Placement"),
                                 {"Inside heated envelope", "Outside heated envelope"}, placement);
  MVDuctInsideRB = placement[0];
  MVDuctOutsideRB = placement[1];
  source->addWidget(MVDuctPlacementRB, 6, 0, 1, 2);
  col1->addStretch(1);
  col2->addWidget(MechVentSourceGB);

  // ---- Air permeability ----
  QRadioButton *permeability[2] = {};
  PermeabilityTestGB =
      RadioGroup(this, QStringLiteral("Permeability Test"), {"q50", "q4"}, permeability, true);
  PermeabilityQ50RB = permeability[0];
  PermeabilityQ4RB = permeability[1];
  col3->addWidget(PermeabilityTestGB);
  SourceOfQ50GB = new QGroupBox(QStringLiteral("Source of q50 value"), this);
  auto *sourceQ = new QGridLayout(SourceOfQ50GB);
  // The three source buttons share SourceOfQ50GB as parent, which makes them mutually exclusive
  // and keeps them independent of the q50/q4 pair in its own box.
  PressTestSourceOfQ50RB = new QRadioButton(QStringLiteral("Pressure Test"), SourceOfQ50GB);
  zCalculatedSourceOfQ50RB = new QRadioButton(QStringLiteral("Calculated "), SourceOfQ50GB);
  // The note is a separate label, not part of the button text, so it can wrap; TransferData has to
  // hide and show it along with its button.
  zCalculatedNoteST =
      new QLabel(QStringLiteral("(not suitable for Building Regulations compliance)"), this);
  zCalculatedNoteST->setWordWrap(true);
  AssumedSourceOfQ50RB = new QRadioButton(QStringLiteral("Assumed"), SourceOfQ50GB);
  SmallDevelopmentNoPressureTestingCB = new QCheckBox(
      QStringLiteral("Small development - no pressure testing carried out"), SourceOfQ50GB);
  sourceQ->addWidget(PressTestSourceOfQ50RB, 0, 0);
  sourceQ->addWidget(zCalculatedSourceOfQ50RB, 1, 0);
  sourceQ->addWidget(zCalculatedNoteST, 1, 1);
  sourceQ->addWidget(AssumedSourceOfQ50RB, 2, 0);
  sourceQ->addWidget(SmallDevelopmentNoPressureTestingCB, 3, 0, 1, 2);
  // The box comes and goes with "Assumed"; its row stays, so the radios above it keep still.
  QSizePolicy keep = SmallDevelopmentNoPressureTestingCB->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  SmallDevelopmentNoPressureTestingCB->setSizePolicy(keep);
  sourceQ->setColumnStretch(1, 1);
  col3->addWidget(SourceOfQ50GB);

  PressurisationTestResultGB = new QGroupBox(QStringLiteral(" Pressurisation Test Result "), this);
  auto *result = new QGridLayout(PressurisationTestResultGB);
  lbl_Q4_Q50 = new QLabel(QString::fromUtf8("Design q50 (m³/m².h)"), PressurisationTestResultGB);
  L50EC = new QLineEdit(PressurisationTestResultGB);
  L50EC->setObjectName(QStringLiteral("L50EC"));
  L50EC->setMaximumWidth(90);
  result->addWidget(lbl_Q4_Q50, 0, 0);
  result->addWidget(L50EC, 0, 1);
  QRadioButton *stage[2] = {};
  // The two stage buttons have a box of their own so that TransferData can hide them as a unit for
  // Scotland.
  AsBuiltAsDesignedGB = new QGroupBox(PressurisationTestResultGB);
  auto *stageL = new QHBoxLayout(AsBuiltAsDesignedGB);
  stage[0] = new QRadioButton(QStringLiteral("as built"), AsBuiltAsDesignedGB);
  stage[1] = new QRadioButton(QStringLiteral("as designed"), AsBuiltAsDesignedGB);
  stageL->addWidget(stage[0]);
  stageL->addWidget(stage[1]);
  AsBuiltRB = stage[0];
  AsDesignedRB = stage[1];
  result->addWidget(AsBuiltAsDesignedGB, 1, 0, 1, 2);
  ThisDwellingHasBenPressureTestedCB =
      new QCheckBox(QStringLiteral("This dwelling has been pressure tested"), this);
  result->addWidget(ThisDwellingHasBenPressureTestedCB, 2, 0, 1, 2);
  col3->addWidget(PressurisationTestResultGB);

  ConstructionStageGB = new QGroupBox(QStringLiteral("Construction stage"), this);
  auto *stageForm = new QFormLayout(ConstructionStageGB);
  FirstPressureTestDateEC = new QLineEdit(ConstructionStageGB);
  FirstPressureTestQ50ValueEC = new QLineEdit(ConstructionStageGB);
  SecondPressureTestDateEC = new QLineEdit(ConstructionStageGB);
  SecondPressureTestQ50ValueEC = new QLineEdit(ConstructionStageGB);
  DwellingFailedPressureTestCB =
      new QCheckBox(QStringLiteral("Dwelling failed first pressure test"), ConstructionStageGB);
  stageForm->addRow(QStringLiteral("First test date"), FirstPressureTestDateEC);
  stageForm->addRow(QStringLiteral("First test q50"), FirstPressureTestQ50ValueEC);
  stageForm->addRow(DwellingFailedPressureTestCB);
  stageForm->addRow(QStringLiteral("Second test date"), SecondPressureTestDateEC);
  stageForm->addRow(QStringLiteral("Second test q50"), SecondPressureTestQ50ValueEC);
  ConstructionStageGB->hide(); // kept for the transfer only
  col3->addWidget(ConstructionStageGB);

  ConstructionGB = new QGroupBox(QStringLiteral(" Construction "), this);
  auto *construction = new QGridLayout(ConstructionGB);
  NumberOfStoreysEC = new QLineEdit(ConstructionGB);
  NumberOfStoreysEC->setObjectName(QStringLiteral("NumberOfStoreysEC"));
  NumberOfStoreysEC->setMaximumWidth(60);
  construction->addWidget(new QLabel(QStringLiteral("Number of storeys"), ConstructionGB), 0, 0);
  construction->addWidget(NumberOfStoreysEC, 0, 1);
  // The arrays behind these groups are filled in caption order, and a button's index plus 1 is the
  // stored enum value: "Timber or metal frame" is index 1 and is stored as 2. New captions must
  // follow the enum order.
  ConstructionTypeRG =
      RadioGroup(ConstructionGB, QStringLiteral(" Construction Type "),
                 {"Masonry", "Timber or metal frame"}, ConstructionTypeRB.data(), true);
  FloorTypeRG = RadioGroup(
      ConstructionGB, QStringLiteral(" Floor Type "),
      {"Non timber floor", "Unsealed suspended timber floor", "Sealed suspended timber floor"},
      FloorTypeRB.data());
  LobbyTypeRG = RadioGroup(ConstructionGB, QStringLiteral(" Lobby Type "),
                           {"No draught lobby", "Draught lobby"}, LobbyTypeRB.data(), true);
  construction->addWidget(ConstructionTypeRG, 1, 0, 1, 2);
  construction->addWidget(FloorTypeRG, 2, 0, 1, 2);
  construction->addWidget(LobbyTypeRG, 3, 0, 1, 2);
  col3->addWidget(ConstructionGB);

  // "&&" shows one "&" (a single one would mark the next letter as the mnemonic).
  DraughtStrippingGB =
      new QGroupBox(QStringLiteral("% of windows && doors draught stripped *"), this);
  auto *draught = new QVBoxLayout(DraughtStrippingGB);
  PercentDraughtStrippedEC = new QLineEdit(DraughtStrippingGB);
  PercentDraughtStrippedEC->setMaximumWidth(90);
  draught->addWidget(PercentDraughtStrippedEC);
  auto *note = new QLabel(QStringLiteral("* Enter 100 for new dwellings which are to comply with "
                                         "the Building Regulations"),
                          DraughtStrippingGB);
  note->setWordWrap(true);
  draught->addWidget(note);
  col3->addWidget(DraughtStrippingGB);
  col3->addStretch(1);

  // ---- Cooling ----
  DwellingHasFixedAirConditioningCB =
      new QCheckBox(QStringLiteral("Dwelling has fixed air conditioning system"), this);
  PartOCoolingRequiredCB = new QCheckBox(QStringLiteral("Part O Cooling Required"), this);
  col2->addWidget(DwellingHasFixedAirConditioningCB);
  col2->addWidget(PartOCoolingRequiredCB);
  CoolingGB = new QGroupBox(QStringLiteral("Cooling"), this);
  auto *cooling = new QFormLayout(CoolingGB);
  CooledFractionEC = new QLineEdit(CoolingGB);
  CooledFractionEC->setMinimumWidth(80);
  CooledFractionEC->setMaximumWidth(90);
  Cooling_System_ClassCB = new QComboBox(CoolingGB);
  for (const char *c : EnergyLabelClasses)
    Cooling_System_ClassCB->addItem(QString::fromLatin1(c));
  UserDefinedEnergyEfficiencyRatioCB =
      new QCheckBox(QStringLiteral("User defined Energy Efficiency Ratio"), CoolingGB);
  EnergyEfficiencyRatioEC = new QLineEdit(CoolingGB);
  EnergyEfficiencyRatioEC->setMinimumWidth(80);
  EnergyEfficiencyRatioEC->setMaximumWidth(90);
  Cooling_System_ClassCB->setMinimumWidth(90);
  auto *fraction =
      new QLabel(QStringLiteral("Cooled fraction (enter 0 if there is no cooling)"), CoolingGB);
  fraction->setWordWrap(true);
  cooling->addRow(fraction, CooledFractionEC);
  cooling->addRow(QStringLiteral("Energy label class"), Cooling_System_ClassCB);
  cooling->addRow(UserDefinedEnergyEfficiencyRatioCB);
  cooling->addRow(QStringLiteral("EER"), EnergyEfficiencyRatioEC);
  col2->addWidget(CoolingGB);
  col2->addStretch(1);

  // ---- Handlers ----
  ConnectContained(VentilationTypeCB, &QComboBox::currentIndexChanged, this,
                   &TSap10VentilationPage::VentilationTypeCBChange);
  // These buttons react to clicked, which setChecked does not emit. Code that changes the source
  // itself, as TransferData does, must therefore call PressurisationTestCBs with the button it has
  // checked.
  for (QRadioButton *rb : {PressTestSourceOfQ50RB, zCalculatedSourceOfQ50RB, AssumedSourceOfQ50RB})
    ConnectContained(rb, &QRadioButton::clicked, this, [this, rb] { PressurisationTestCBs(rb); });
  for (QRadioButton *rb : {PermeabilityQ50RB, PermeabilityQ4RB})
    ConnectContained(rb, &QRadioButton::clicked, this,
                     &TSap10VentilationPage::PermeabilityTestGBClick);
  ConnectContained(SmallDevelopmentNoPressureTestingCB, &QCheckBox::clicked, this,
                   &TSap10VentilationPage::SmallDevelopmentNoPressureTestingCBClick);
  for (QRadioButton *rb : {AsBuiltRB, AsDesignedRB})
    ConnectContained(rb, &QRadioButton::clicked, this,
                     &TSap10VentilationPage::AsBuiltAsDesignedClick);
  // This box uses toggled, so a change made by code, as in PartOCoolingRequiredCBClick, also shows
  // or hides the cooling group.
  ConnectContained(DwellingHasFixedAirConditioningCB, &QCheckBox::toggled, this,
                   &TSap10VentilationPage::zFixedAirConCBClick);
  // This box uses clicked, so loading a dwelling can set it without switching on fixed air
  // conditioning.
  ConnectContained(PartOCoolingRequiredCB, &QCheckBox::clicked, this,
                   &TSap10VentilationPage::PartOCoolingRequiredCBClick);
  ConnectContained(UserDefinedEnergyEfficiencyRatioCB, &QCheckBox::toggled, this,
                   &TSap10VentilationPage::UserDefinedEnergyEfficiencyRatioCBClick);
  ConnectContained(DefineMechVentDBBT, &QPushButton::clicked, this,
                   &TSap10VentilationPage::DefineMechVentDBBTClick);
  ConnectContained(LookupMechVentDBBT, &QPushButton::clicked, this,
                   &TSap10VentilationPage::LookupMechVentDBBTClick);
  ConnectContained(LookupMVHRDuctBT, &QPushButton::clicked, this,
                   &TSap10VentilationPage::LookupMVHRDuctBTClick);

  // The connected signals have not fired yet, so the handlers are called by hand. With nothing
  // chosen, this hides the mechanical source and cooling groups, disables the q50 source group and
  // leaves the plain test result group on show.
  VentilationTypeCBChange();
  zFixedAirConCBClick();
  UserDefinedEnergyEfficiencyRatioCBClick();
  PermeabilityTestGBClick();
  ShowGroupsWithoutQ50Source();
}

// ---- Handlers ----

void TSap10VentilationPage::SpinnersOnChange(QSpinBox *Sender) {
  // Setting 0 can fire the change signal again, but the second call sees 0 and does nothing, so
  // the handler does not loop.
  if (Sender && Sender->value() < 0)
    Sender->setValue(0);
}

// Changes the text on the page only; the dwelling receives the number when TransferData next
// saves, where LenientWhole reads it back.
void TSap10VentilationPage::SetNumberOfStoreys(int NumberOfStoreys) {
  NumberOfStoreysEC->setText(Format("%d", NumberOfStoreys));
}

// Derives what is on show from the combo index alone, so it can be called again at any time. It is
// run by the signal, by BuildControls and by TransferData after a load.
void TSap10VentilationPage::VentilationTypeCBChange() {
  const int i = VentilationTypeCB->currentIndex();
  // Balanced systems (3 and 4) and whole house extract (7) take no intermittent fans or passive
  // vents. The decentralized type 8 and the positive input types 5 and 6 are not in this test, so
  // they keep both fields.
  const bool noFans = i == 3 || i == 4 || i == 7;
  for (QWidget *w : std::initializer_list<QWidget *>{IntermittentFansSE, IntermittentFansST,
                                                     PassiveVentsSE, PassiveVentsST})
    w->setVisible(!noFans);
  if (noFans) {
    // Saving reads these boxes even when they are hidden, so they are zeroed to keep an old fan
    // count out of the dwelling. Going back to another type does not bring the former counts back.
    IntermittentFansSE->setValue(0);
    PassiveVentsSE->setValue(0);
  }
  // Types 1, 2 and 6 have no source of parameters to choose: positive input from the loft (6) is
  // left out, while positive input from outside (5) is included.
  MechVentSourceGB->setVisible(i == 3 || i == 4 || i == 5 || i == 7 || i == 8);
  MVDuctPlacementRB->setVisible(i == 4);
  // These are shown within their group and so still disappear whenever MechVentSourceGB is hidden.
  LookupMechVentDBBT->setVisible(true);
  MechVentDatabaseRB->setVisible(true);
  SelectedMechVentST->setVisible(true);
}

void TSap10VentilationPage::UpdateDraughtStrippingVisibility() {
  DraughtStrippingGB->setVisible(zCalculatedSourceOfQ50RB->isChecked());
}

// Shows and resets the fields that depend on the q50 source. Sender must already be checked when
// this is called, because UpdateDraughtStrippingVisibility looks at the button's own state and not
// at Sender.
void TSap10VentilationPage::PressurisationTestCBs(QRadioButton *Sender) {
  ConstructionGB->setVisible(Sender == zCalculatedSourceOfQ50RB);
  PressurisationTestResultGB->setVisible(Sender != zCalculatedSourceOfQ50RB);
  // The assumed source always works with 15.0. This also happens during a load, where the call
  // comes after the stored q50 has been put in the box and so replaces it on the page.
  if (Sender == AssumedSourceOfQ50RB)
    L50EC->setText(QStringLiteral("15.0"));
  L50EC->setEnabled(Sender == PressTestSourceOfQ50RB);
  UpdateDraughtStrippingVisibility();
  // Without a dwelling the country counts as not Scotland. The small development box is offered
  // only for an assumed value outside Scotland.
  const bool scotland = Dwelling() && Dwelling()->Country == id_Scotland;
  const bool small = Sender == AssumedSourceOfQ50RB && !scotland;
  SmallDevelopmentNoPressureTestingCB->setVisible(small);
  // A hidden box is still saved, so it is cleared as soon as the source no longer allows it.
  if (!small)
    SmallDevelopmentNoPressureTestingCB->setChecked(false);
}

// Gives the page its state for no chosen source, which PressurisationTestCBs does not cover
// because it is given a button. The result group is on show and the fields for a calculated value
// are not.
void TSap10VentilationPage::ShowGroupsWithoutQ50Source() {
  ConstructionGB->setVisible(false);
  PressurisationTestResultGB->setVisible(true);
  UpdateDraughtStrippingVisibility();
  SmallDevelopmentNoPressureTestingCB->setVisible(false);
  SmallDevelopmentNoPressureTestingCB->setChecked(false);
}

void TSap10VentilationPage::PermeabilityTestGBClick() {
  if (PermeabilityQ50RB->isChecked() || PermeabilityQ4RB->isChecked()) {
    // The two choices exclude each other, so q4 follows when q50 is not checked. The same input
    // box and source buttons serve both; only the captions change.
    const bool q50 = PermeabilityQ50RB->isChecked();
    lbl_Q4_Q50->setText(QString::fromUtf8(q50 ? "Design q50 (m³/m².h)" : "Design q4 (m³/m².h)"));
    SourceOfQ50GB->setTitle(q50 ? QStringLiteral("Source of q50 value")
                                : QStringLiteral("Source of q4 value"));
    SourceOfQ50GB->setEnabled(true);
    // PressurisationTestCBs sets the enabled state of this box too, so whichever of the two
    // handlers runs last decides it.
    L50EC->setEnabled(true);
    return;
  }
  // With neither q50 nor q4 chosen, a typed figure would have no meaning, so both the source and
  // the value are locked until a choice is made.
  lbl_Q4_Q50->setText(QStringLiteral("Design not selected"));
  SourceOfQ50GB->setTitle(QStringLiteral("Source of q value"));
  SourceOfQ50GB->setEnabled(false);
  L50EC->setEnabled(false);
}

void TSap10VentilationPage::SmallDevelopmentNoPressureTestingCBClick() {
  if (SmallDevelopmentNoPressureTestingCB->isChecked()) {
    // A small development without a test can only be "as designed" (index 1). The choice is moved
    // before "as built" is disabled, so that the disabled button is not left as the checked one.
    CheckIndex(std::array<QRadioButton *, 2>{AsBuiltRB, AsDesignedRB}, 1);
    AsBuiltRB->setEnabled(false);
  } else {
    AsBuiltRB->setEnabled(true);
  }
}

// Keeps the construction stage group out of sight whichever stage is clicked; its fields still
// take part in loading and saving.
void TSap10VentilationPage::AsBuiltAsDesignedClick() {
  ConstructionStageGB->hide();
}

void TSap10VentilationPage::zFixedAirConCBClick() {
  CoolingGB->setVisible(DwellingHasFixedAirConditioningCB->isChecked());
}

void TSap10VentilationPage::PartOCoolingRequiredCBClick() {
  if (!DwellingHasFixedAirConditioningCB->isChecked())
    DwellingHasFixedAirConditioningCB->setChecked(true);
  // setChecked emits toggled only when the state changes, so the direct call brings the cooling
  // group up to date when the box was already ticked.
  zFixedAirConCBClick();
}

// Exactly one of the two inputs is open at a time: the label class by default, or the typed ratio
// once the box is ticked. The closed one keeps its value and is still saved.
void TSap10VentilationPage::UserDefinedEnergyEfficiencyRatioCBClick() {
  Cooling_System_ClassCB->setEnabled(!UserDefinedEnergyEfficiencyRatioCB->isChecked());
  EnergyEfficiencyRatioEC->setEnabled(UserDefinedEnergyEfficiencyRatioCB->isChecked());
}

// ---- Transfer ----

void TSap10VentilationPage::TransferData(int Direction) {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TSAP_Data &s = *d->SAP_Data();
  TSAP_10_Data &t = *d->SAP_10_Data();
  // The pressure test may be null, so its uses below are guarded; the load then falls back to
  // undefined source, as built and no pressure code.
  TPressureTest *test = t.PressTest();
  // Pointers to the stored counts in the same row and column order as CountSE. Both directions go
  // through this one table, so a count cannot be loaded from one field and saved to another.
  std::int32_t *countFields[5][3] = {
      {&t.OpenChimneys, &t.OpenChimneysSecondary, &t.OpenChimneysOther},
      {&t.OpenFlues, &t.OpenFluesSecondary, &t.OpenFluesOther},
      {&t.ChimneysFluesClosed, &t.ChimneysFluesClosedSecondary, &t.ChimneysFluesClosedOther},
      {&t.FluesToSolidFuelBoiler, &t.FluesToSolidFuelBoilerSecondary,
       &t.FluesToSolidFuelBoilerOther},
      {&t.FluesToOtherHeater, &t.FluesToOtherHeaterSecondary, &t.FluesToOtherHeaterOther}};
  // The order here is calculated, pressure test, assumed, which is not the order on screen. Index
  // 1, used by the Scottish rule below, is therefore the pressure test.
  const std::array<QRadioButton *, 3> sources = {zCalculatedSourceOfQ50RB, PressTestSourceOfQ50RB,
                                                 AssumedSourceOfQ50RB};

  if (Direction == 1) {
    // Duct placement.
    CheckIndex(std::array<QRadioButton *, 2>{MVDuctInsideRB, MVDuctOutsideRB},
               t.MechanicalVentDuctPlacement == 1   ? 0
               : t.MechanicalVentDuctPlacement == 2 ? 1
                                                    : -1);
    // Counts, storeys, draught stripping, q50.
    IntermittentFansSE->setValue(s.NumberOfFans);
    PassiveVentsSE->setValue(d->getAI(AI_NumberOfPassiveVents));
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        CountSE[std::size_t(r)][std::size_t(c)]->setValue(*countFields[r][c]);
    FluelessGasFiresSE->setValue(s.NumberOfFluelessGasFires);
    BlockedChimneySE->setValue(t.BlockedChimneys);
    NumberOfStoreysEC->setText(Format("%d", s.NumberOfStoreys));
    PercentDraughtStrippedEC->setText(Format("%0.1f", s.PercentDraughtStripped));
    // Saving reads this text back, so the two decimals shown also set the precision kept: 4.567
    // becomes 4.57 after a load and a save.
    L50EC->setText(Format("%0.2f", s.L50Value));
    // Floor and lobby types, the q50 source (each checked radio runs its click), the stage.
    CheckIndex(FloorTypeRB, int(s.FloorType) - 1);
    // Stored codes start at 1 and buttons at 0: code 2 checks "Draught lobby" at index 1, and code
    // 0 gives -1, which leaves the group clear.
    CheckIndex(LobbyTypeRB, int(s.DraughtLobby) - 1);
    const PressTestsV98 source = test ? test->PressTestType() : id_UndefinedSourceOfQ50;
    // The group is cleared first because a checked button in an exclusive group ignores
    // setChecked(false); the source of the dwelling loaded before could otherwise stay checked.
    CheckIndex(sources, -1);
    PressTestSourceOfQ50RB->setChecked(source == id_PressTestSourceOfQ50);
    if (source == id_PressTestSourceOfQ50)
      PressurisationTestCBs(PressTestSourceOfQ50RB);
    UpdateDraughtStrippingVisibility();
    zCalculatedSourceOfQ50RB->setChecked(source == id_CalculatedSourceOfQ50);
    if (source == id_CalculatedSourceOfQ50)
      PressurisationTestCBs(zCalculatedSourceOfQ50RB);
    AssumedSourceOfQ50RB->setChecked(source == id_AssumedSourceOfQ50);
    if (source == id_AssumedSourceOfQ50)
      PressurisationTestCBs(AssumedSourceOfQ50RB);
    // When none of the three was checked, PressurisationTestCBs has not run, and the groups would
    // still reflect the previous dwelling.
    if (CheckedIndex(sources) < 0)
      ShowGroupsWithoutQ50Source();
    const bool designed = test && test->AsDesigned();
    CheckIndex(std::array<QRadioButton *, 2>{AsBuiltRB, AsDesignedRB}, designed ? 1 : 0);
    // This must follow the source handlers above, which clear the box when the source does not
    // allow it.
    SmallDevelopmentNoPressureTestingCB->setChecked(test &&
                                                    test->SmallDevelopmentNoPressureTesting());
    // Ventilation type (no shift), construction type, the construction-stage values.
    {
      // The signal is held back so that VentilationTypeCBChange runs once, through the direct call
      // below, and not also here. The block ends with the enclosing braces.
      const QSignalBlocker block(VentilationTypeCB);
      // The list has nine entries, 0 to 8. A stored type of 9 or more would point past the end and
      // shows the blank entry instead.
      VentilationTypeCB->setCurrentIndex(s.VentType < VentilationTypeCB->count() ? s.VentType : 0);
    }
    CheckIndex(ConstructionTypeRB, int(s.ConstructionType) - 1);
    FirstPressureTestQ50ValueEC->setText(Format("%0.2f", s.FirstPressureTestQ50Value));
    FirstPressureTestDateEC->setText(s.FirstPressureTestDate);
    DwellingFailedPressureTestCB->setChecked(s.DwellingFailedPressureTest);
    SecondPressureTestQ50ValueEC->setText(Format("%0.2f", s.SecondPressureTestQ50Value));
    SecondPressureTestDateEC->setText(s.SecondPressureTestDate);
    // The fan and vent counts are already on the page, so for types 3, 4 and 7 this call sets them
    // to 0 there, and the next save stores those zeros.
    VentilationTypeCBChange();
    // Source of the parameters, the product and duct labels, the boxes.
    CheckIndex(
        std::array<QRadioButton *, 3>{MechVentDefaultRB, MechVentUserDefinedRB, MechVentDatabaseRB},
        s.SourceOfMechVentParams == 1   ? 1
        : s.SourceOfMechVentParams == 2 ? 2
                                        : 0);
    // Source 2 means the product database, the only source for which the label describes a
    // product.
    SelectedMechVentST->setText(s.SourceOfMechVentParams == 2 ? d->getMechVentSummaryStr(s.VentType)
                                                              : QString());
    // The stored flag has the opposite sense to the box: a tested dwelling is one for which
    // nothing is added to the design value. Saving inverts it again.
    ThisDwellingHasBenPressureTestedCB->setChecked(!d->getAB(AB_AddTwoToDesignAirPermeability));
    MEV_MVHRPartOfExhaustAirHeatPumpCB->setChecked(d->getAB(AB_MEVPartOfExhaustAirHeatPump));
    MVHRDuctFromDatabaseCB->setChecked(d->getAB(AB_MVHRDuctFromDatabase));
    const QString duct = CurrentDuctLine(*d);
    if (duct.isEmpty()) {
      SelectedMechVentDuctST->clear();
    } else {
      const TDuctLine line = TDuctLine::Parse(duct);
      SelectedMechVentDuctST->setText(ProductText(line.ManuName, line.Model, line.Qualifier));
    }
    // Approved installation, cooling, the permeability choice.
    MechVentApprovedInstallerCB->setChecked(d->getAB(AB_MVInUseFactorApproved));
    DwellingHasFixedAirConditioningCB->setChecked(s.DwellingHasFixedAirConditioning);
    PartOCoolingRequiredCB->setChecked(t.SAP_10_3_Data.PartOCoolingRequired);
    // The box is offered only for SAP 10.3, but its value is loaded and saved for other versions
    // as well, so it survives a change of version.
    PartOCoolingRequiredCB->setVisible(t.SAP10_Version == SAP_10_3);
    // Called directly because toggled does not fire when the loaded value equals what the box
    // already showed.
    zFixedAirConCBClick();
    const TQelPressureCode code = test ? test->PressureCode() : qecNone;
    if (code == qecQ50 || code == qecQ4)
      CheckIndex(std::array<QRadioButton *, 2>{PermeabilityQ50RB, PermeabilityQ4RB},
                 code == qecQ50 ? 0 : 1);
    PermeabilityTestGBClick();
    CooledFractionEC->setText(Format("%0.4f", d->getAR(AR_CooledFraction)));
    EnergyEfficiencyRatioEC->setText(Format("%0.2f", d->getAR(AR_UserDefinedEER)));
    UserDefinedEnergyEfficiencyRatioCB->setChecked(d->getAB(AB_UserDefinedEER));
    UserDefinedEnergyEfficiencyRatioCBClick();
    // A text that is not in the list gives -1 and an empty combo; saving then writes an empty
    // string, since currentText is empty without a selection.
    const int cls = Cooling_System_ClassCB->findText(t.CoolingSystemClass, Qt::MatchExactly);
    Cooling_System_ClassCB->setCurrentIndex(cls);
    // The stage rules, then the country rule.
    AsBuiltAsDesignedClick();
    // Has to come after the stage and the small development box are loaded, because a ticked box
    // overrides the stored stage with "as designed".
    SmallDevelopmentNoPressureTestingCBClick();
    const bool scotland = d->Country == id_Scotland;
    if (scotland) {
      AsBuiltAsDesignedGB->hide();
      // The stage is forced as well as hidden, since saving reads AsDesignedRB whether or not its
      // box is on show.
      CheckIndex(std::array<QRadioButton *, 2>{AsBuiltRB, AsDesignedRB}, 1);
      // A calculated source is not offered for Scotland, so a dwelling that holds one is moved to
      // the pressure test. CheckIndex emits no clicked, so the handler is called by hand to swap
      // the groups.
      if (zCalculatedSourceOfQ50RB->isChecked()) {
        CheckIndex(sources, 1);
        PressurisationTestCBs(PressTestSourceOfQ50RB);
      }
      zCalculatedSourceOfQ50RB->setChecked(false);
      zCalculatedSourceOfQ50RB->hide();
      zCalculatedNoteST->hide();
      SmallDevelopmentNoPressureTestingCB->setChecked(false);
      SmallDevelopmentNoPressureTestingCB->hide();
    } else {
      // Undoes the hiding left by an earlier load of a Scottish dwelling. The small development
      // box is not shown here because the source handlers have already decided its visibility.
      AsBuiltAsDesignedGB->show();
      zCalculatedSourceOfQ50RB->show();
      zCalculatedNoteST->show();
    }
    return;
  }

  // From here on the page is saved. Recalculation is requested on every save, without comparing
  // old and new values.
  d->NeedsRecalc = true;
  if (test)
    test->SetAsDesigned(AsDesignedRB->isChecked());
  s.NumberOfFans = IntermittentFansSE->value();
  d->SetAI(AI_NumberOfPassiveVents, ValInt(PassiveVentsSE->text(), true));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      *countFields[r][c] = CountSE[std::size_t(r)][std::size_t(c)]->value();
  s.NumberOfFluelessGasFires = FluelessGasFiresSE->value();
  t.BlockedChimneys = BlockedChimneySE->value();
  // Text after the number is ignored and an empty field gives 0, so "2 storeys" is saved as 2.
  s.NumberOfStoreys = LenientWhole(NumberOfStoreysEC->text());
  s.PercentDraughtStripped = ValFloat(PercentDraughtStrippedEC->text());
  s.L50Value = ValFloat(L50EC->text());
  // With no button checked, CheckedIndex returns -1 and the stored code becomes 0, the reverse of
  // the - 1 used when loading.
  s.FloorType = FloorTypes(CheckedIndex(FloorTypeRB) + 1);
  s.DraughtLobby = DraughtLobbys(CheckedIndex(LobbyTypeRB) + 1);
  if (test) {
    test->SetPressureCode(PermeabilityQ50RB->isChecked()  ? qecQ50
                          : PermeabilityQ4RB->isChecked() ? qecQ4
                                                          : qecNone);
    test->SetPressTestType(PressTestSourceOfQ50RB->isChecked()     ? id_PressTestSourceOfQ50
                           : zCalculatedSourceOfQ50RB->isChecked() ? id_CalculatedSourceOfQ50
                           : AssumedSourceOfQ50RB->isChecked()     ? id_AssumedSourceOfQ50
                                                                   : id_UndefinedSourceOfQ50);
    test->SetSmallDevelopmentNoPressureTesting(SmallDevelopmentNoPressureTestingCB->isChecked());
  }
  // A combo with no selection reports -1, which is stored as 0, the blank type, so that VentType
  // stays a valid index.
  s.VentType = BuildingVentilationsV98(std::max(0, VentilationTypeCB->currentIndex()));
  s.ConstructionType = ConstructionTypes(CheckedIndex(ConstructionTypeRB) + 1);
  s.FirstPressureTestDate = FirstPressureTestDateEC->text();
  s.SecondPressureTestDate = SecondPressureTestDateEC->text();
  s.FirstPressureTestQ50Value = ValFloat(FirstPressureTestQ50ValueEC->text());
  s.SecondPressureTestQ50Value = ValFloat(SecondPressureTestQ50ValueEC->text());
  s.DwellingFailedPressureTest = DwellingFailedPressureTestCB->isChecked();
  // No control on this page edits these two fields; each save puts them back to the same fixed
  // values.
  s.SpecificFanPower = 0;
  s.UseDefaultSFP = true;
  // If none of the three is checked, the stored source stays as it is, unlike the other groups,
  // which fall back to a code for no choice.
  if (MechVentDefaultRB->isChecked())
    s.SourceOfMechVentParams = 0;
  else if (MechVentUserDefinedRB->isChecked())
    s.SourceOfMechVentParams = 1;
  else if (MechVentDatabaseRB->isChecked())
    s.SourceOfMechVentParams = 2;
  d->SetAB(AB_AddTwoToDesignAirPermeability, !ThisDwellingHasBenPressureTestedCB->isChecked());
  d->SetAB(AB_MEVPartOfExhaustAirHeatPump, MEV_MVHRPartOfExhaustAirHeatPumpCB->isChecked());
  d->SetAB(AB_MVHRDuctFromDatabase, MVHRDuctFromDatabaseCB->isChecked());
  // No choice is stored as -1; loading treats any value other than 1 and 2 as no choice, so the
  // group comes back clear.
  t.MechanicalVentDuctPlacement = MVDuctInsideRB->isChecked()    ? 1
                                  : MVDuctOutsideRB->isChecked() ? 2
                                                                 : -1;
  d->SetAB(AB_MVInUseFactorApproved, MechVentApprovedInstallerCB->isChecked());
  s.DwellingHasFixedAirConditioning = DwellingHasFixedAirConditioningCB->isChecked();
  t.SAP_10_3_Data.PartOCoolingRequired = PartOCoolingRequiredCB->isChecked();
  d->SetAR(AR_CooledFraction, ValFloat(CooledFractionEC->text()));
  d->SetAR(AR_UserDefinedEER, ValFloat(EnergyEfficiencyRatioEC->text()));
  d->SetAB(AB_UserDefinedEER, UserDefinedEnergyEfficiencyRatioCB->isChecked());
  // The text is stored and not the index, which lets the list be reordered without touching saved
  // dwellings.
  t.CoolingSystemClass = Cooling_System_ClassCB->currentText();
}

// ---- Look-ups ----

void TSap10VentilationPage::MarkProjectChanged() {
  if (CurrentProject)
    CurrentProject->SetDirty(true);
  Changed();
}

// Called when a chosen product or duct goes straight into the dwelling, so the editor can stop
// offering Cancel. The callback is optional.
void TSap10VentilationPage::DisableCancel() {
  if (OnDisableCancel)
    OnDisableCancel();
}

// Returns the dialog from the MechVentPicker hook if one is set, and otherwise the shared one. The
// page holds a reference only and does not own the dialog; the two methods below work in the same
// way.
TMechVentDB_SAP10_Dlg &TSap10VentilationPage::Picker() {
  return MechVentPicker ? MechVentPicker() : MechVentDB_SAP10_Dlg();
}
TMVHRDuctDlg &TSap10VentilationPage::Ducts() {
  return DuctPicker ? DuctPicker() : MVHRDuctDlg();
}
TUserDefinedMechVentDetailsForm &TSap10VentilationPage::Details() {
  return UserDefinedDetails ? UserDefinedDetails() : UserDefinedMechVentDetailsForm();
}

// Chooses the product table from the type on the page. The whole house types share one table and
// the decentralized type has its own. Types without a source group, and an empty combo, give an
// empty string.
QString TSap10VentilationPage::MechVentTable() const {
  switch (VentilationTypeCB->currentIndex()) {
  case 3:
  case 4:
  case 5:
  case 7:
    return QStringLiteral("$323,431");
  case 8:
    return QStringLiteral("$322,428");
  default:
    return QString();
  }
}

// Fills the product dialog from the dwelling without changing the dwelling, so a cancelled dialog
// leaves nothing to undo. The type comes from the combo and not from VentType, because a new
// choice may not be saved yet. The caller must have checked that there is a dwelling.
void TSap10VentilationPage::SetupMechVentPicker(TMechVentDB_SAP10_Dlg &Dialog) {
  TSAP_10_Dwelling &d = *Dwelling();
  TSAP_Data &s = *d.SAP_Data();
  TSAP_10_Data &t = *d.SAP_10_Data();
  TSingletonRef<TProductDatabasesSingle> products;
  Dialog.zDataBaseVersionNumberST->setText(
      Format("Database revision %s",
             products->PCDF10_Inf() ? products->PCDF10_Inf()->RevisionNo() : QString()));
  Dialog.zTableStringToLookup = MechVentTable();
  // The dialog's type numbers differ from the combo's and even cross over: 3 (no heat recovery)
  // becomes 4, and 4 (heat recovery) becomes 3. Passing the index straight through would search
  // for the wrong kind of product.
  switch (VentilationTypeCB->currentIndex()) {
  case 3:
    Dialog.MainTypeToUse = 4;
    break;
  case 4:
    Dialog.MainTypeToUse = 3;
    break;
  case 5:
    Dialog.MainTypeToUse = 5;
    break;
  case 7:
    Dialog.MainTypeToUse = 1;
    break;
  case 8:
    Dialog.MainTypeToUse = 2;
    break;
  default:
    Dialog.MainTypeToUse = 0;
  }
  Dialog.TypeToFind = MEV_MVHRPartOfExhaustAirHeatPumpCB->isChecked() ? 1 : 0;
  // ReadMechVentPicker puts the same question to the dialog, so the record, the fields and the
  // group on show agree before and after it runs.
  const bool decentral = Dialog.IsDecentralised();
  // The two record types need a cast to their common base before one conditional expression can
  // return either.
  const TProductRecordHead *current =
      decentral ? static_cast<const TProductRecordHead *>(d.DeCentralMEV_SAP10)
                : static_cast<const TProductRecordHead *>(d.CentralMEV_MVHR_SAP10);
  // Without a current product both strings are empty, so the dialog is given no earlier choice to
  // select.
  Dialog.SelectedMechVentMakerStr = current ? current->Brand : QString();
  Dialog.SelectedMechVentStr = current ? Format("%d", current->Index) : QString();
  Dialog.MechVentNumberOfWetRoomsEC->setValue(s.MechVentNumberOfWetRooms);
  Dialog.MechVentInsulatedDuctCB->setChecked(s.MechVentInsulatedDuct);
  Dialog.MechanicalVentMeasuredInstallationCB->setChecked(t.MechanicalVentMeasuredInstallation);
  Dialog.MechVentMeasuredSPFEC->setText(Format("%0.3f", t.MechVentMeasuredSPF));
  Dialog.MechVentMeasuredSPFEC->setEnabled(t.MechanicalVentMeasuredInstallation);
  Dialog.SetDuctLevel(t.MechVentInsulatedDuctLevel);
  // These two lists and the dialog's SPF_EC and Num_EC arrays are matched by position. The same
  // order is repeated in the three other methods that handle these six pairs, so a change must be
  // made in all of them.
  const double spf[6] = {s.Kit_Room_SPF,   s.Other_Room_SPF, s.Kit_Duct_SPF,
                         s.Other_Duct_SPF, s.Kit_Wall_SPF,   s.Other_Wall_SPF};
  const int num[6] = {s.Kit_Room_Num,   s.Other_Room_Num, s.Kit_Duct_Num,
                      s.Other_Duct_Num, s.Kit_Wall_Num,   s.Other_Wall_Num};
  for (std::size_t k = 0; k < 6; ++k) {
    Dialog.SPF_EC[k]->setText(Format("%0.3f", spf[k]));
    Dialog.Num_EC[k]->setValue(num[k]);
  }
  Dialog.DecentralGB->setVisible(decentral);
  Dialog.MEVGB->setVisible(!decentral);
}

// Writes the accepted dialog into the dwelling. The options are stored even when no product was
// picked; the record, the label and the source change only with a product.
void TSap10VentilationPage::ReadMechVentPicker(const TMechVentDB_SAP10_Dlg &Dialog) {
  TSAP_10_Dwelling &d = *Dwelling();
  TSAP_Data &s = *d.SAP_Data();
  TSAP_10_Data &t = *d.SAP_10_Data();
  SelectedMechVentST->clear();
  DisableCancel();
  const TProductRecord *product = Dialog.SelectedProduct();
  // The number of wet rooms must be stored before the product is handled, because ConfigurationFor
  // below looks up the tested figures by it.
  s.MechVentNumberOfWetRooms = Dialog.MechVentNumberOfWetRoomsEC->value();
  s.MechVentInsulatedDuct = Dialog.MechVentInsulatedDuctCB->isChecked();
  // A negative level, meaning none selected, is stored as 0.
  t.MechVentInsulatedDuctLevel = std::max(0, Dialog.DuctLevel());
  t.MechanicalVentMeasuredInstallation = Dialog.MechanicalVentMeasuredInstallationCB->isChecked();
  t.MechVentMeasuredSPF = ValFloat(Dialog.MechVentMeasuredSPFEC->text());
  const bool decentral = Dialog.IsDecentralised();
  // The six pairs belong to decentralised products only; for a central one the dwelling keeps the
  // values it had.
  if (decentral) {
    double *spf[6] = {&s.Kit_Room_SPF,   &s.Other_Room_SPF, &s.Kit_Duct_SPF,
                      &s.Other_Duct_SPF, &s.Kit_Wall_SPF,   &s.Other_Wall_SPF};
    std::int32_t *num[6] = {&s.Kit_Room_Num,   &s.Other_Room_Num, &s.Kit_Duct_Num,
                            &s.Other_Duct_Num, &s.Kit_Wall_Num,   &s.Other_Wall_Num};
    for (std::size_t k = 0; k < 6; ++k) {
      *spf[k] = ValFloat(Dialog.SPF_EC[k]->text());
      *num[k] = Dialog.Num_EC[k]->value();
    }
  }
  if (product) {
    const QString table = Dialog.zTableStringToLookup;
    const QString line = product->OriginalStr();
    if (decentral) {
      // The record is replaced and its source line is stored beside it, so the choice survives
      // even when no record could be built.
      ReplaceRecord(d.DeCentralMEV_SAP10, table, line);
      d.DeCentralMEV_SAP10_String = line;
      if (const auto *p = product->As<TDeCentralMEV_SAP10>()) {
        SelectedMechVentST->setText(ProductText(p->ManuName, p->Model, p->Quaifier));
        // The product counts duct types from 1 and the dwelling from 0, so ducting type 1 is
        // stored as 0. The central branch shifts in the same way.
        s.zMechVentDuctType = p->DuctingType - 1;
      }
      s.MechVentUnmodifiedSPFFromDB = 0;
      // A decentralised product has no heat recovery.
      s.MechVentUserDefinedEfficiency = 0;
    } else {
      ReplaceRecord(d.CentralMEV_MVHR_SAP10, table, line);
      d.CentralMEV_SAP10_String = line;
      if (const auto *p = product->As<TCentralMEV_MVHR_SAP10>()) {
        SelectedMechVentST->setText(ProductText(p->ManuName, p->Model, p->Quaifier));
        s.zMechVentDuctType = p->DuctingType - 1;
        double spf = 0;
        double efficiency = 0;
        // The result is ignored on purpose of the zeros above: if only 1 and 2 wet rooms were
        // tested and the dwelling has 3, both the SPF and the efficiency are stored as 0.
        ConfigurationFor(*p, s.MechVentNumberOfWetRooms, spf, efficiency);
        s.MechVentUnmodifiedSPFFromDB = spf;
        s.MechVentUserDefinedEfficiency = efficiency;
      }
    }
    // The maker of the chosen product; an empty record when no product database has it, so
    // that the dwelling still tells the product (its summary is empty without a maker).
    ReplaceRecord(s.MechVentMaker, QString(), ProductMakerLine(Dialog.SelectedManuRef()));
    // Index 2 is "Database". Only the button changes here; the stored source follows when the page
    // is next saved.
    CheckIndex(
        std::array<QRadioButton *, 3>{MechVentDefaultRB, MechVentUserDefinedRB, MechVentDatabaseRB},
        2);
  }
  d.NeedsRecalc = true;
  MarkProjectChanged();
}

void TSap10VentilationPage::LookupMechVentDBBTClick() {
  if (!Dwelling())
    return;
  TMechVentDB_SAP10_Dlg &dialog = Picker();
  SetupMechVentPicker(dialog);
  // Anything but acceptance ends here with the dwelling unchanged, since the setup step wrote only
  // to the dialog.
  if (dialog.exec() != QDialog::Accepted)
    return;
  ReadMechVentPicker(dialog);
}

void TSap10VentilationPage::SetupDuctPicker(TMVHRDuctDlg &Dialog) {
  TSAP_10_Dwelling &d = *Dwelling();
  TSingletonRef<TProductDatabasesSingle> products;
  Dialog.zTableStringToLookup = QStringLiteral("$341,442");
  Dialog.zDataBaseVersionNumberST->setText(
      Format("Database revision %s",
             products->PCDF10_Inf() ? products->PCDF10_Inf()->RevisionNo() : QString()));
  const TDuctLine current = TDuctLine::Parse(CurrentDuctLine(d));
  Dialog.SelectedMechVentDuctMakerStr = current.Brand;
  // An index below 0 stands for no duct and gives an empty string, while 0 counts as a real index
  // and is passed on.
  Dialog.SelectedMechVentDuctStr = current.Index >= 0 ? Format("%d", current.Index) : QString();
}

void TSap10VentilationPage::ReadDuctPicker(const TMVHRDuctDlg &Dialog) {
  const TProductRecord *duct = Dialog.SelectedProduct();
  // Leaving before the first write means that accepting without a duct changes nothing: the old
  // duct, the label and Cancel all stay as they were.
  if (!duct)
    return;
  TSAP_10_Dwelling &d = *Dwelling();
  SelectedMechVentDuctST->clear();
  DisableCancel();
  // The record and the stored line are both updated because CurrentDuctLine prefers the record and
  // falls back on the line.
  ReplaceRecord(d.MVHRDuct, Dialog.zTableStringToLookup, duct->OriginalStr());
  d.SetAS(AS_MVHRDuctLine, duct->OriginalStr());
  const TDuctLine line = TDuctLine::Parse(duct->OriginalStr());
  SelectedMechVentDuctST->setText(ProductText(line.ManuName, line.Model, line.Qualifier));
  // Picking a duct implies using it. The box has no handler, so the dwelling's flag is set
  // separately on the next line and does not wait for a save.
  MVHRDuctFromDatabaseCB->setChecked(true);
  d.SetAB(AB_MVHRDuctFromDatabase, true);
  d.NeedsRecalc = true;
  MarkProjectChanged();
}

void TSap10VentilationPage::LookupMVHRDuctBTClick() {
  if (!Dwelling())
    return;
  TMVHRDuctDlg &dialog = Ducts();
  SetupDuctPicker(dialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  ReadDuctPicker(dialog);
}

// Fills the details form from the dwelling, which is only read here. All six pairs are loaded even
// for types that do not show them, because ReadUserDefinedDetails writes all six back.
void TSap10VentilationPage::SetupUserDefinedDetails(TUserDefinedMechVentDetailsForm &Dialog) {
  const TSAP_10_Dwelling &d = *Dwelling();
  const TSAP_Data &s = *d.SAP_Data();
  const TSAP_10_Data &t = *d.SAP_10_Data();
  Dialog.UserDefinedMechVentBrandModelEC->setText(s.UserDefinedMechVentBrandModel);
  Dialog.SetDuctType(s.zMechVentDuctType);
  Dialog.MechVentInsulatedDuctCB->setChecked(s.MechVentInsulatedDuct);
  Dialog.SetDuctLevel(t.MechVentInsulatedDuctLevel);
  Dialog.MechVentNumberOfWetRoomsEC->setValue(s.MechVentNumberOfWetRooms);
  Dialog.MechVentUserDefinedSPFEC->setText(Format("%0.3f", s.MechVentUserDefinedSPF));
  Dialog.MechVentUserDefinedEfficiencyEC->setText(Format("%0.3f", s.MechVentUserDefinedEfficiency));
  const double spf[6] = {s.Kit_Room_SPF,   s.Other_Room_SPF, s.Kit_Duct_SPF,
                         s.Other_Duct_SPF, s.Kit_Wall_SPF,   s.Other_Wall_SPF};
  const int num[6] = {s.Kit_Room_Num,   s.Other_Room_Num, s.Kit_Duct_Num,
                      s.Other_Duct_Num, s.Kit_Wall_Num,   s.Other_Wall_Num};
  for (std::size_t k = 0; k < 6; ++k) {
    Dialog.SPF_EC[k]->setText(Format("%0.3f", spf[k]));
    Dialog.Num_EC[k]->setValue(num[k]);
  }
  // The type on the page decides which fields appear: 3, 4 and 7 get the central group, 8 gets the
  // decentral one, and type 5 gets neither.
  const int type = VentilationTypeCB->currentIndex();
  Dialog.MEVGB->setVisible(type == 3 || type == 4 || type == 7);
  Dialog.DecentralGB->setVisible(type == 8);
}

void TSap10VentilationPage::ReadUserDefinedDetails(const TUserDefinedMechVentDetailsForm &Dialog) {
  TSAP_10_Dwelling &d = *Dwelling();
  TSAP_Data &s = *d.SAP_Data();
  TSAP_10_Data &t = *d.SAP_10_Data();
  s.UserDefinedMechVentBrandModel = Dialog.UserDefinedMechVentBrandModelEC->text();
  // The duct type is stored as the dialog gives it, with no shift, to match SetDuctType in the
  // setup step; the - 1 applies only to values taken from product records.
  s.zMechVentDuctType = Dialog.DuctType();
  s.MechVentInsulatedDuct = Dialog.MechVentInsulatedDuctCB->isChecked();
  t.MechVentInsulatedDuctLevel = std::max(0, Dialog.DuctLevel());
  s.MechVentNumberOfWetRooms = Dialog.MechVentNumberOfWetRoomsEC->value();
  s.MechVentUserDefinedSPF = ValFloat(Dialog.MechVentUserDefinedSPFEC->text());
  s.MechVentUserDefinedEfficiency = ValFloat(Dialog.MechVentUserDefinedEfficiencyEC->text());
  double *spf[6] = {&s.Kit_Room_SPF,   &s.Other_Room_SPF, &s.Kit_Duct_SPF,
                    &s.Other_Duct_SPF, &s.Kit_Wall_SPF,   &s.Other_Wall_SPF};
  std::int32_t *num[6] = {&s.Kit_Room_Num,   &s.Other_Room_Num, &s.Kit_Duct_Num,
                          &s.Other_Duct_Num, &s.Kit_Wall_Num,   &s.Other_Wall_Num};
  // Unlike the product dialog, this writes the six pairs for every type. Pairs that were hidden
  // still hold what the setup step put in, so they pass through at three decimals.
  for (std::size_t k = 0; k < 6; ++k) {
    *spf[k] = ValFloat(Dialog.SPF_EC[k]->text());
    *num[k] = Dialog.Num_EC[k]->value();
  }
  d.NeedsRecalc = true;
  // Written into the dwelling at once: the project has changed (Cancel stays enabled).
  MarkProjectChanged();
}

void TSap10VentilationPage::DefineMechVentDBBTClick() {
  if (!Dwelling())
    return;
  TUserDefinedMechVentDetailsForm &dialog = Details();
  SetupUserDefinedDetails(dialog);
  // A cancelled form is dropped here. The next opening fills every field again from the dwelling,
  // so abandoned entries do not come back.
  if (dialog.exec() != QDialog::Accepted)
    return;
  ReadUserDefinedDetails(dialog);
}

/*
 * Builds the page on which a dwelling's main heating is chosen and keeps its controls in step with
 * that choice. The choice runs down a chain: the group fills the sub-groups and heating controls,
 * the sub-group fills the systems and fuels, and each step ends by working out again which
 * controls are shown. Code that selects an item does not set off the handler, so every handler
 * that selects for the user must call the next rule itself. List items carry pointers to the table
 * objects, and the GetSelected methods read them back. The editor is reached through optional
 * callbacks, tested before each call.
 */
#include "uSap10PrimaryHeatingPage.h"

#include "OlderProductRecords.h"
#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uHeatingControlsSAP10Dlg.h"
#include "uPromptService.h"
#include "uSap10PrimaryHeatingPageHelpers.h"
#include "uSap10PrimaryHeatingRules.h"
#include "uframeCommunityHeatingSystem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <stdexcept>

using namespace sap10primary;

namespace {

// Shared by all instances of the page and only ever 1 or 2, because SetShownMainHeatingSystem is
// the one place that writes it.
int ShownSystem = 1; // for the life of the process

// Draws the items of a fuel list as their text cut before " (on-peak)".
class TOnPeakCutDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  // Changes only the text that is drawn; the item keeps its full text, so findText() and
  // currentText() still work with the " (on-peak)" part.
  void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    Option->text = CutBeforeOnPeak(Option->text);
  }
};

// The object name makes the label reachable through findChild() and style sheets, as Named does
// for the other widgets.
QLabel *Label(QWidget *Parent, const char *Name, const QString &Text) {
  auto *l = new QLabel(Text, Parent);
  l->setObjectName(QString::fromLatin1(Name));
  return l;
}

// Hands the widget back with its own type, so that creating, naming and assigning fit in one
// expression.
template <class W> W *Named(W *Widget, const char *Name) {
  Widget->setObjectName(QString::fromLatin1(Name));
  return Widget;
}

} // namespace

// The delegate draws the items of the open list only; the closed box is drawn by paintEvent, which
// has to cut the text a second time. The view does not take ownership of a delegate, hence the
// parent.
TSap10FuelComboBox::TSap10FuelComboBox(QWidget *parent) : QComboBox(parent) {
  setItemDelegate(new TOnPeakCutDelegate(this));
}

// Replaces the base class's drawing instead of adding to it, since the full text would otherwise
// be painted first.
void TSap10FuelComboBox::paintEvent(QPaintEvent *) {
  Contain(QStringLiteral("FuelComboBox.paintEvent"), [this] {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = CutBeforeOnPeak(option.currentText);
    // The frame and arrow go first and the label over them; the other way round the frame would
    // cover the text.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  });
}

int TSap10PrimaryHeatingPage::ShownMainHeatingSystem() {
  return ShownSystem;
}

void TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(int Number) {
  // Anything but 2 counts as the first system: 0, 3 and -1 all give 1.
  ShownSystem = Number == 2 ? 2 : 1;
}

TSap10PrimaryHeatingPage::TSap10PrimaryHeatingPage(QWidget *parent) : TSap10EditorPage(parent) {
  // Must come before ConnectHandlers, which uses the widget pointers set here.
  BuildControls();
  ConnectHandlers();
  // Stays off until SetProductDatabaseAvailable reports a database and a callback to choose from
  // it is in place.
  SelectBoilerBT->setEnabled(false);
}

TSap10PrimaryHeatingPage::~TSap10PrimaryHeatingPage() = default;

// ---- Controls ----------------------------------------------------------------------------

void TSap10PrimaryHeatingPage::BuildControls() {
  auto *main = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *middle = new QVBoxLayout;
  auto *right = new QVBoxLayout;
  // The stretch factors share the width 3:5:3, so the middle column with the system lists gets
  // 5/11 of it.
  main->addLayout(left, 3);
  main->addLayout(middle, 5);
  main->addLayout(right, 3);

  // Dwelling-wide settings.
  auto *tariff = new QFormLayout;
  ElectTarrifST = Label(this, "ElectTarrifST", QStringLiteral("Electricity tariff:"));
  // Being a fuel combo box, this list also draws its names cut before " (on-peak)", while
  // currentText() returns them whole.
  ElectTarrifCB = Named(new TSap10FuelComboBox(this), "ElectTarrifCB");
  tariff->addRow(ElectTarrifST, ElectTarrifCB);
  left->addLayout(tariff);
  DwellingIsExportCapableCB =
      Named(new QCheckBox(QStringLiteral("Dwelling is export capable"), this),
            "DwellingIsExportCapableCB");
  ElectricitySmartMeterPresentCB =
      Named(new QCheckBox(QStringLiteral("Electricity smart meter present"), this),
            "ElectricitySmartMeterPresentCB");
  GasSmartMeterPresentCB = Named(new QCheckBox(QStringLiteral("Gas smart meter present"), this),
                                 "GasSmartMeterPresentCB");
  left->addWidget(DwellingIsExportCapableCB);
  left->addWidget(ElectricitySmartMeterPresentCB);
  left->addWidget(GasSmartMeterPresentCB);

  auto *smoke = Named(new QGroupBox(QStringLiteral("Dwelling in smoke control area"), this),
                      "DwellingInSmokeControlAreaGB");
  // The three answers have the group box as parent, which makes them exclusive among themselves
  // and independent of the page's other radios.
  auto *smokeRow = new QHBoxLayout(smoke);
  DwellingInSmokeControlAreaYesRB =
      Named(new QRadioButton(QStringLiteral("Yes"), smoke), "DwellingInSmokeControlAreaYesRB");
  DwellingInSmokeControlAreaNoRB =
      Named(new QRadioButton(QStringLiteral("No"), smoke), "DwellingInSmokeControlAreaNoRB");
  DwellingInSmokeControlAreaDontKnowRB =
      Named(new QRadioButton(QStringLiteral("Don't know"), smoke),
            "DwellingInSmokeControlAreaDontKnowRB");
  smokeRow->addWidget(DwellingInSmokeControlAreaYesRB);
  smokeRow->addWidget(DwellingInSmokeControlAreaNoRB);
  smokeRow->addWidget(DwellingInSmokeControlAreaDontKnowRB);
  left->addWidget(smoke);

  DwellingHasTwoMainHeatingSystemsCB =
      Named(new QCheckBox(QStringLiteral("Dwelling has two main heating systems"), this),
            "DwellingHasTwoMainHeatingSystemsCB");
  left->addWidget(DwellingHasTwoMainHeatingSystemsCB);
  auto *numberRow = new QHBoxLayout;
  MainHeatingSystemNumberTitleST =
      Label(this, "MainHeatingSystemNumberTitleST", QStringLiteral("Main heating system"));
  MainHeatingSystemNumberST = Label(this, "MainHeatingSystemNumberST", QStringLiteral("1"));
  numberRow->addWidget(MainHeatingSystemNumberTitleST);
  numberRow->addWidget(MainHeatingSystemNumberST);
  numberRow->addStretch();
  left->addLayout(numberRow);
  MainHeatingSystemNumberGB = Named(new QGroupBox(this), "MainHeatingSystemNumberGB");
  auto *numbers = new QGridLayout(MainHeatingSystemNumberGB);
  MainHeatingSystem1CB =
      Named(new QRadioButton(QStringLiteral("Main heating system 1"), MainHeatingSystemNumberGB),
            "MainHeatingSystem1CB");
  MainHeatingSystem2CB =
      Named(new QRadioButton(QStringLiteral("Main heating system 2"), MainHeatingSystemNumberGB),
            "MainHeatingSystem2CB");
  MainHeatingSystem1FractionST =
      Label(MainHeatingSystemNumberGB, "MainHeatingSystem1FractionST", QStringLiteral("Fraction"));
  MainHeatingSystem1FractionEC =
      Named(new QLineEdit(MainHeatingSystemNumberGB), "MainHeatingSystem1FractionEC");
  MainHeatingSystem1FractionEC->setFixedWidth(60);
  BothSystemsHeatWholeHouseCB = Named(
      new QCheckBox(QStringLiteral("Both systems heat whole house"), MainHeatingSystemNumberGB),
      "BothSystemsHeatWholeHouseCB");
  System2UsesSystem1PumpCB = Named(
      new QCheckBox(QStringLiteral("System 2 uses System 1's pump"), MainHeatingSystemNumberGB),
      "System2UsesSystem1PumpCB");
  numbers->addWidget(MainHeatingSystem1CB, 0, 0);
  numbers->addWidget(MainHeatingSystem1FractionST, 0, 1);
  numbers->addWidget(MainHeatingSystem1FractionEC, 0, 2);
  numbers->addWidget(MainHeatingSystem2CB, 1, 0);
  numbers->addWidget(BothSystemsHeatWholeHouseCB, 2, 0, 1, 3);
  numbers->addWidget(System2UsesSystem1PumpCB, 3, 0, 1, 3);
  left->addWidget(MainHeatingSystemNumberGB);

  CommunityHeatingGB =
      Named(new QGroupBox(QStringLiteral("Community heating"), this), "CommunityHeatingGB");
  auto *community = new QVBoxLayout(CommunityHeatingGB);
  CommunityHeatingFrame =
      Named(new TframeCommunityHeatingSystem(CommunityHeatingGB), "frameCommunityHeatingSystem");
  // Changes made inside the embedded frame are passed on as changes of this page.
  CommunityHeatingFrame->OnDwellingChanged = [this] { Changed(); };
  community->addWidget(CommunityHeatingFrame);
  left->addWidget(CommunityHeatingGB);
  left->addStretch();

  // The system.
  auto *system = new QGridLayout;
  int row = 0;
  // Captures row by reference and moves it on, so the calls must stay in the order of the rows on
  // screen. Five calls use rows 0 to 4 and leave row at 5 for the controller line, which is added
  // by hand because it holds a layout and not a single widget.
  auto addRow = [&](QLabel *label, QWidget *w) {
    system->addWidget(label, row, 0);
    system->addWidget(w, row, 1);
    ++row;
  };
  PrimSpaceHeatingGroupCB = Named(new QComboBox(this), "PrimSpaceHeatingGroupCB");
  addRow(Label(this, "PrimSpaceHeatingGroupLB", QStringLiteral("Group")), PrimSpaceHeatingGroupCB);
  PrimSpaceHeatingSubGroupLB =
      Label(this, "PrimSpaceHeatingSubGroupLB", QStringLiteral("Sub-group"));
  PrimSpaceHeatingSubGroupCB = Named(new QComboBox(this), "PrimSpaceHeatingSubGroupCB");
  addRow(PrimSpaceHeatingSubGroupLB, PrimSpaceHeatingSubGroupCB);
  PrimSpaceHeatingSystemLB = Label(this, "PrimSpaceHeatingSystemLB", QStringLiteral("System"));
  PrimSpaceHeatingSystemCB = Named(new QComboBox(this), "PrimSpaceHeatingSystemCB");
  addRow(PrimSpaceHeatingSystemLB, PrimSpaceHeatingSystemCB);
  PrimSpaceHeatingFuelST = Label(this, "PrimSpaceHeatingFuelST", QStringLiteral("Fuel"));
  PrimSpaceHeatingFuelCB = Named(new TSap10FuelComboBox(this), "PrimSpaceHeatingFuelCB");
  addRow(PrimSpaceHeatingFuelST, PrimSpaceHeatingFuelCB);
  HeatingControlsST = Label(this, "HeatingControlsST", QStringLiteral("Heating controls"));
  PrimSpaceHeatingComtrolsCB = Named(new QComboBox(this), "PrimSpaceHeatingComtrolsCB");
  addRow(HeatingControlsST, PrimSpaceHeatingComtrolsCB);
  // The cast gives the braced list one element type; two different pointer types in it would not
  // compile.
  for (QComboBox *c :
       {PrimSpaceHeatingGroupCB, PrimSpaceHeatingSubGroupCB, PrimSpaceHeatingSystemCB,
        static_cast<QComboBox *>(PrimSpaceHeatingFuelCB), PrimSpaceHeatingComtrolsCB}) {
    // Sizes the boxes by a fixed number of characters instead of their longest item, so refilling
    // a list with long names does not widen the page.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(24);
  }
  ControllerST = Label(this, "ControllerST", QStringLiteral("Controller"));
  auto *controller = new QHBoxLayout;
  HeatingControlDBST = Label(this, "HeatingControlDBST", QStringLiteral("..."));
  // Lets a long product summary run over several lines instead of stretching the column.
  HeatingControlDBST->setWordWrap(true);
  SelectHeatingControlDBBT =
      Named(new QPushButton(QStringLiteral("Select..."), this), "SelectHeatingControlDBBT");
  ClearSelectHeatingControlDatabaseBT =
      Named(new QPushButton(QStringLiteral("Clear"), this), "ClearSelectHeatingControlDatabaseBT");
  controller->addWidget(HeatingControlDBST, 1);
  controller->addWidget(SelectHeatingControlDBBT);
  controller->addWidget(ClearSelectHeatingControlDatabaseBT);
  system->addWidget(ControllerST, row, 0);
  system->addLayout(controller, row, 1);
  system->setColumnStretch(1, 1);
  middle->addLayout(system);

  // The captions go through fromUtf8 and the page is the parent, so these boxes can be shown and
  // hidden one by one without a container.
  auto check = [this](const char *name, const char *caption) {
    return Named(new QCheckBox(QString::fromUtf8(caption), this), name);
  };
  BoilerInterlockCB = check("BoilerInterlockCB", "Boiler Interlock");
  OilPumpInHeatedSpaceCB = check("OilPumpInHeatedSpaceCB", "Oil Pump in heated space");
  PumpInHeatedSpaceCB = check("PumpInHeatedSpaceCB", "Central heating pump in heated space");
  CentralHeatingPump2013OrLaterCB =
      check("CentralHeatingPump2013OrLaterCB", "Central heating pump 2013 or later");
  HeatPumpInstalledToMisCB = check("HeatPumpInstalledToMisCB", "Heat Pump installed to MIS");
  MCSApprovedInstallerCB = check("MCSApprovedInstallerCB", "MCS installed heat pump");
  isHETASPrimSolidFuelRoomHeaterCB =
      check("isHETASPrimSolidFuelRoomHeaterCB", "Solid fuel heater/boiler HETAS approved");
  DelayedStartThermostatCB = check("DelayedStartThermostatCB", "Delayed start thermostat");
  for (QCheckBox *c :
       {BoilerInterlockCB, OilPumpInHeatedSpaceCB, PumpInHeatedSpaceCB,
        CentralHeatingPump2013OrLaterCB, HeatPumpInstalledToMisCB, MCSApprovedInstallerCB,
        isHETASPrimSolidFuelRoomHeaterCB, DelayedStartThermostatCB})
    middle->addWidget(c);
  auto *flow = new QHBoxLayout;
  HeatDistributionST = Label(this, "HeatDistributionST", QStringLiteral("Design flow temp"));
  HeatDistributionEC = Named(new QLineEdit(this), "HeatDistributionEC");
  HeatDistributionEC->setFixedWidth(60);
  flow->addWidget(HeatDistributionST);
  flow->addWidget(HeatDistributionEC);
  flow->addStretch();
  middle->addLayout(flow);

  PrimaryHeatingUseManuSEDBUKCB =
      check("PrimaryHeatingUseManuSEDBUKCB", "Use manufacturer's declared efficiency");
  middle->addWidget(PrimaryHeatingUseManuSEDBUKCB);
  // Shown and hidden as a whole, from the tick box above and from the group rule; the fields keep
  // their text while hidden.
  PrimaryHeatingUseManuSEDBUKGB = Named(new QGroupBox(this), "PrimaryHeatingUseManuSEDBUKGB");
  auto *manu = new QFormLayout(PrimaryHeatingUseManuSEDBUKGB);
  PrimaryHeatingMakeEC =
      Named(new QLineEdit(PrimaryHeatingUseManuSEDBUKGB), "PrimaryHeatingMakeEC");
  PrimaryHeatingModelEC =
      Named(new QLineEdit(PrimaryHeatingUseManuSEDBUKGB), "PrimaryHeatingModelEC");
  PrimaryHeatingDeclaredSEDBUKEC =
      Named(new QLineEdit(PrimaryHeatingUseManuSEDBUKGB), "PrimaryHeatingDeclaredSEDBUKEC");
  PrimaryHeaterTestMethodCB =
      Named(new QComboBox(PrimaryHeatingUseManuSEDBUKGB), "PrimaryHeaterTestMethodCB");
  PrimaryHeaterTestMethodCB->addItems({QStringLiteral("BS EN 13229"), QStringLiteral("BS EN 13240"),
                                       QStringLiteral("BS EN 14785")});
  manu->addRow(QStringLiteral("Make"), PrimaryHeatingMakeEC);
  manu->addRow(QStringLiteral("Model"), PrimaryHeatingModelEC);
  manu->addRow(QStringLiteral("Declared efficiency, %"), PrimaryHeatingDeclaredSEDBUKEC);
  manu->addRow(QStringLiteral("BS Test Method"), PrimaryHeaterTestMethodCB);
  middle->addWidget(PrimaryHeatingUseManuSEDBUKGB);
  middle->addStretch();

  // Source of efficiency.
  BoilerEfficGB =
      Named(new QGroupBox(QStringLiteral("Source of Efficiency"), this), "BoilerEfficGB");
  auto *effic = new QGridLayout(BoilerEfficGB);
  UseDefaultSEDBUKRB = Named(new QRadioButton(QStringLiteral("Use default value"), BoilerEfficGB),
                             "UseDefaultSEDBUKRB");
  DefaultSEDBUKvalueST = Label(BoilerEfficGB, "DefaultSEDBUKvalueST", QStringLiteral("..."));
  zSelectBoilerRB =
      Named(new QRadioButton(QStringLiteral("Select from the product database..."), BoilerEfficGB),
            "zSelectBoilerRB");
  SelectBoilerBT =
      Named(new QPushButton(QStringLiteral("Select product..."), BoilerEfficGB), "SelectBoilerBT");
  SelectedBoilerST = Label(BoilerEfficGB, "SelectedBoilerST", QString());
  SelectedBoilerST->setWordWrap(true);
  UseBoilerEffAgainstFabricCB = Named(
      new QCheckBox(QStringLiteral("Use boiler efficiency to offset poorer fabric"), BoilerEfficGB),
      "UseBoilerEffAgainstFabricCB");
  SEDBUKFannedFlueCB =
      Named(new QCheckBox(QStringLiteral("Fanned flue"), BoilerEfficGB), "SEDBUKFannedFlueCB");
  // Flue and draught each get a group box of their own, so a choice in one does not clear the
  // other.
  FlueTypeGB = Named(new QGroupBox(QStringLiteral("Fl&ue"), BoilerEfficGB), "FlueTypeGB");
  auto *flue = new QHBoxLayout(FlueTypeGB);
  FlueUnknownRB = Named(new QRadioButton(QStringLiteral("Un-known"), FlueTypeGB), "FlueUnknownRB");
  FlueOpenRB = Named(new QRadioButton(QStringLiteral("Open"), FlueTypeGB), "FlueOpenRB");
  FlueRoomSealedRB =
      Named(new QRadioButton(QStringLiteral("Room-sealed"), FlueTypeGB), "FlueRoomSealedRB");
  flue->addWidget(FlueUnknownRB);
  flue->addWidget(FlueOpenRB);
  flue->addWidget(FlueRoomSealedRB);
  DraughtTypeGB = Named(new QGroupBox(QStringLiteral("&Draught"), BoilerEfficGB), "DraughtTypeGB");
  auto *draught = new QHBoxLayout(DraughtTypeGB);
  DraughtUnknownRB =
      Named(new QRadioButton(QStringLiteral("Un-known"), DraughtTypeGB), "DraughtUnknownRB");
  DraughtNaturalRB =
      Named(new QRadioButton(QStringLiteral("Natural"), DraughtTypeGB), "DraughtNaturalRB");
  DraughtFannedRB =
      Named(new QRadioButton(QStringLiteral("Fanned"), DraughtTypeGB), "DraughtFannedRB");
  draught->addWidget(DraughtUnknownRB);
  draught->addWidget(DraughtNaturalRB);
  draught->addWidget(DraughtFannedRB);
  RangeCookerDetails =
      Named(new QGroupBox(QStringLiteral("Range Cooker"), BoilerEfficGB), "RangeCookerDetails");
  auto *range = new QFormLayout(RangeCookerDetails);
  RangeCookerEmissionFactorEC =
      Named(new QLineEdit(RangeCookerDetails), "RangeCookerEmissionFactorEC");
  RangeCookerHeatTransferToWaterEC =
      Named(new QLineEdit(RangeCookerDetails), "RangeCookerHeatTransferToWaterEC");
  range->addRow(QStringLiteral("Case emission, kW"), RangeCookerEmissionFactorEC);
  range->addRow(QStringLiteral("Heat to water, kW"), RangeCookerHeatTransferToWaterEC);
  // The two source radios share a parent of their own: an automatically exclusive radio counts
  // every radio under its parent, the flue and draught ones too, and a click on the checked
  // source would then clear it.
  auto *sources = Named(new QWidget(BoilerEfficGB), "BoilerEfficSourcesPanel");
  auto *sourceGrid = new QGridLayout(sources);
  sourceGrid->setContentsMargins(0, 0, 0, 0);
  // Adding a widget to this grid also moves it from BoilerEfficGB to the sources panel; this
  // change of parent is what separates the two radios from the others.
  sourceGrid->addWidget(UseDefaultSEDBUKRB, 0, 0);
  sourceGrid->addWidget(DefaultSEDBUKvalueST, 0, 1);
  sourceGrid->addWidget(zSelectBoilerRB, 1, 0);
  sourceGrid->addWidget(SelectBoilerBT, 1, 1);
  SelectBoilerUnavailableST = Label(sources, "SelectBoilerUnavailableST", QString());
  SelectBoilerUnavailableST->setWordWrap(true);
  // Takes no room until SetProductDatabaseAvailable has a reason to show.
  SelectBoilerUnavailableST->hide();
  sourceGrid->addWidget(SelectBoilerUnavailableST, 2, 0, 1, 2);
  effic->addWidget(sources, 0, 0, 2, 2);
  effic->addWidget(SelectedBoilerST, 2, 0, 1, 2);
  effic->addWidget(UseBoilerEffAgainstFabricCB, 3, 0, 1, 2);
  effic->addWidget(SEDBUKFannedFlueCB, 4, 0, 1, 2);
  effic->addWidget(FlueTypeGB, 5, 0, 1, 2);
  effic->addWidget(DraughtTypeGB, 6, 0, 1, 2);
  effic->addWidget(RangeCookerDetails, 7, 0, 1, 2);
  // The rows that the source of efficiency shows and hides keep their room, so that choosing a
  // source moves nothing on the page, least of all the radio under the cursor.
  for (QWidget *w :
       std::initializer_list<QWidget *>{DefaultSEDBUKvalueST, SelectBoilerBT, SEDBUKFannedFlueCB,
                                        FlueTypeGB, DraughtTypeGB, RangeCookerDetails}) {
    // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }
  right->addWidget(BoilerEfficGB);

  // Emitters.
  HeatEmmiterRG = Named(new QGroupBox(QStringLiteral("Heat emitters"), this), "HeatEmmiterRG");
  auto *emitters = new QVBoxLayout(HeatEmmiterRG);
  // All five emitters share HeatEmmiterRG as parent and are therefore exclusive. The tick box
  // added to the same group takes no part in that.
  auto radio = [this](const char *name, const char *caption) {
    return Named(new QRadioButton(QString::fromUtf8(caption), HeatEmmiterRG), name);
  };
  RadiatorsRB = radio("RadiatorsRB", "Radiators");
  UnderfloorConcreteRB = radio("UnderfloorConcreteRB", "Underfloor, pipes in concrete slab");
  UnderfloorTimberRB = radio("UnderfloorTimberRB", "Underfloor, pipes in insulated timber floor");
  UnderfloorScreedRB = radio("UnderfloorScreedRB", "Underfloor, pipes in screed above insulation");
  FanCoilUnitsRB = radio("FanCoilUnitsRB", "Fan coil units");
  UnderfloorHeatingAlsoHasRadiatorsCB =
      Named(new QCheckBox(QStringLiteral("Underfloor heating also has radiators"), HeatEmmiterRG),
            "UnderfloorHeatingAlsoHasRadiatorsCB");
  for (QWidget *w : std::initializer_list<QWidget *>{
           RadiatorsRB, UnderfloorConcreteRB, UnderfloorTimberRB, UnderfloorScreedRB,
           FanCoilUnitsRB, UnderfloorHeatingAlsoHasRadiatorsCB})
    emitters->addWidget(w);
  right->addWidget(HeatEmmiterRG);
  right->addStretch();
}

void TSap10PrimaryHeatingPage::ConnectHandlers() {
  using P = TSap10PrimaryHeatingPage;
  // Lists: the user's choice only; code that selects an item runs the rule itself.
  ConnectContained(PrimSpaceHeatingGroupCB, &QComboBox::activated, this,
                   &P::PrimSpaceHeatingGroupCBChange);
  ConnectContained(PrimSpaceHeatingSubGroupCB, &QComboBox::activated, this,
                   &P::PrimSpaceHeatingSubGroupCBChange);
  ConnectContained(PrimSpaceHeatingSystemCB, &QComboBox::activated, this,
                   &P::PrimSpaceHeatingSystemCBChange);
  ConnectContained(PrimSpaceHeatingFuelCB, &QComboBox::activated, this,
                   &P::PrimSpaceHeatingFuelCBChange);
  // Check boxes run their rule on every change of state, radios when they become checked.
  ConnectContained(PrimaryHeatingUseManuSEDBUKCB, &QCheckBox::toggled, this,
                   &P::PrimaryHeatingUseManuSEDBUKCBClick);
  ConnectContained(BoilerInterlockCB, &QCheckBox::toggled, this, &P::BoilerInterlockCBClick);
  ConnectContained(DwellingHasTwoMainHeatingSystemsCB, &QCheckBox::toggled, this,
                   &P::DwellingHasTwoMainHeatingSystemsCBClick);
  // A click in an exclusive group toggles two radios, the one left and the one chosen. Dropping
  // the unchecked signal makes the handler run once: going from Radiators to Fan coil units runs
  // it for the latter only.
  auto whenChecked = [this](QRadioButton *Radio, void (P::*Handler)()) {
    ConnectContained(Radio, &QRadioButton::toggled, this, [this, Handler](bool Checked) {
      if (Checked)
        (this->*Handler)();
    });
  };
  whenChecked(UseDefaultSEDBUKRB, &P::UseDefaultSEDBUKRBClick);
  whenChecked(zSelectBoilerRB, &P::zSelectBoilerRBClick);
  // One handler serves all five, because it reads the state of the radios and not which of them
  // was clicked.
  for (QRadioButton *r :
       {RadiatorsRB, UnderfloorConcreteRB, UnderfloorTimberRB, UnderfloorScreedRB, FanCoilUnitsRB})
    whenChecked(r, &P::EmittersChanged);
  whenChecked(MainHeatingSystem1CB, &P::MainHeatingNumberChange);
  whenChecked(MainHeatingSystem2CB, &P::MainHeatingNumberChange);
  ConnectContained(SelectHeatingControlDBBT, &QPushButton::clicked, this,
                   &P::SelectHeatingControlDBBTClick);
  ConnectContained(ClearSelectHeatingControlDatabaseBT, &QPushButton::clicked, this,
                   &P::ClearSelectHeatingControlDatabaseBTClick);
  ConnectContained(SelectBoilerBT, &QPushButton::clicked, this, &P::SelectBoilerBTClick);
}

// OnSelectBoiler is tested at the moment of the call, so the editor has to set it first; set
// later, it leaves the button disabled until this method runs again.
void TSap10PrimaryHeatingPage::SetProductDatabaseAvailable(bool Available, const QString &Why) {
  FProductDatabaseAvailable = Available;
  SelectBoilerBT->setEnabled(Available && OnSelectBoiler != nullptr);
  // Shown whichever source is chosen, so that switching the source moves nothing.
  const QString why = Available ? QString() : Why;
  SelectBoilerBT->setToolTip(why);
  // The same reason goes into the tooltip and the label; an available database empties both and
  // hides the label.
  SelectBoilerUnavailableST->setText(why);
  SelectBoilerUnavailableST->setVisible(!why.isEmpty());
}

// Needs a dwelling, as it reads Dwelling() without a test. Refills only when the tables' heating
// objects are a different instance or the list is empty; otherwise the items and the current
// selection stay as they are.
void TSap10PrimaryHeatingPage::FillGroupList() {
  const TSAP10HeatingObjects *objects = Dwelling()->Tables().HeatingObjects();
  if (FGroupsOf == objects && PrimSpaceHeatingGroupCB->count() > 0)
    return;
  // Remembered before the test for null; the list is then empty, so the next call does not return
  // early and tries again.
  FGroupsOf = objects;
  PrimSpaceHeatingGroupCB->clear();
  if (!objects)
    return;
  // Item index = group ordinal: the groups are built in that order.
  for (const auto &g : objects->HeatingGroups()->Groups())
    AddItem(PrimSpaceHeatingGroupCB, g->HeatingGroupName(), g.get());
  // Undoes the selection Qt makes of the first item, so that no group counts as chosen until the
  // user or the loading code picks one.
  PrimSpaceHeatingGroupCB->setCurrentIndex(-1);
}

// An unknown or empty stored name falls back to the first tariff in the list.
void TSap10PrimaryHeatingPage::FillTariffList(const QString &Stored) {
  ElectTarrifCB->clear();
  ElectTarrifCB->addItems(Sap10ElectricityTariffNames());
  // findText matches the whole name and its case by default, so a name that differs in capitals
  // counts as unknown.
  const int at = ElectTarrifCB->findText(Stored);
  ElectTarrifCB->setCurrentIndex(at >= 0 ? at : 0);
}

// Offers the control types of the group selected now, so it must run after the group's selection
// is settled. With no group selected the undefined group is asked.
void TSap10PrimaryHeatingPage::FillHeatingControlsList() {
  PrimSpaceHeatingComtrolsCB->clear();
  const TSAP10HeatingObjects *objects = Dwelling()->Tables().HeatingObjects();
  if (!objects)
    return;
  const TSAP10HeatingGroup *group = GetSelectedPrimaryHeatingGroup();
  for (TSAP10ControlType *c :
       objects->ControlTypes()->GetListForHeatingGroup(group->HeatingSystemGroup()))
    AddItem(PrimSpaceHeatingComtrolsCB, c->ControlsName(), c);
  // The old choice is not carried over to the new list; the user has to pick a control again.
  PrimSpaceHeatingComtrolsCB->setCurrentIndex(-1);
}

// ---- Readers --------------------------------------------------------------------------------

TSAP10HeatingGroup *TSap10PrimaryHeatingPage::GetSelectedPrimaryHeatingGroup() const {
  // Falls back to the undefined group, so that callers can ask for its HeatingSystemGroup()
  // without testing for null, as the visibility rules do.
  if (auto *g = ItemObject<TSAP10HeatingGroup>(PrimSpaceHeatingGroupCB,
                                               PrimSpaceHeatingGroupCB->currentIndex()))
    return g;
  return Dwelling()->Tables().UndefinedHeatingGroup();
}

TSAP10HeatingSubGroup *TSap10PrimaryHeatingPage::GetSelectedPrimarySubGroup() const {
  return ItemObject<TSAP10HeatingSubGroup>(PrimSpaceHeatingSubGroupCB,
                                           PrimSpaceHeatingSubGroupCB->currentIndex());
}

// With nothing selected the blank system is returned. Code that must tell no choice from a choice
// asks ItemObject directly, as SetupEfficiencySourceControls does.
TSAP10HeatingSystem *TSap10PrimaryHeatingPage::GetSelectedPrimaryHeatingSystem() const {
  if (auto *s = ItemObject<TSAP10HeatingSystem>(PrimSpaceHeatingSystemCB,
                                                PrimSpaceHeatingSystemCB->currentIndex()))
    return s;
  return Dwelling()->SAP_10_Data()->BlankHeatingSystem();
}

// The blank fuel stands for no selection; PrimSpaceHeatingFuelCBChange reads the item itself where
// it needs a null instead.
TSap10Fuel *TSap10PrimaryHeatingPage::GetSelectedPrimaryFuel() const {
  if (auto *f =
          ItemObject<TSap10Fuel>(PrimSpaceHeatingFuelCB, PrimSpaceHeatingFuelCB->currentIndex()))
    return f;
  return Dwelling()->Tables().BlankFuel();
}

// Gives the "none" control type when nothing is selected, which is the state right after
// FillHeatingControlsList.
TSAP10ControlType *TSap10PrimaryHeatingPage::GetSelectedPrimaryControlType() const {
  if (auto *c = ItemObject<TSAP10ControlType>(PrimSpaceHeatingComtrolsCB,
                                              PrimSpaceHeatingComtrolsCB->currentIndex()))
    return c;
  return Dwelling()->Tables().NoneControlType();
}

// The heat pump, HETAS and efficiency rules judge the sub-group by this text, so a change in the
// names of the sub-groups can change which controls appear. It is empty when none is selected.
QString TSap10PrimaryHeatingPage::SubGroupText() const {
  return PrimSpaceHeatingSubGroupCB->currentText();
}

// The code is the radio's place in the array plus one: radiators give 1, underfloor in screed 4,
// fan coil units 5, and nothing checked gives 0. Reordering the array changes the codes.
int TSap10PrimaryHeatingPage::CheckedEmitterCode() const {
  const QRadioButton *radios[] = {RadiatorsRB, UnderfloorConcreteRB, UnderfloorTimberRB,
                                  UnderfloorScreedRB, FanCoilUnitsRB};
  for (int i = 0; i < 5; ++i)
    if (radios[i]->isChecked())
      return i + 1;
  return 0;
}

// Any number other than 2 means the dwelling itself; the second system is kept in a dwelling
// object of its own.
TSAP_10_Base_Dwelling *TSap10PrimaryHeatingPage::MainSystemDwelling(int MainHeatingNumber) const {
  if (!Dwelling())
    return nullptr;
  if (MainHeatingNumber == 2)
    return Dwelling()->SecondMainHeatingSAP_10_Dwelling();
  return Dwelling();
}

// Reads the radio and not the remembered ShownSystem. With neither radio checked the answer is 2.
int TSap10PrimaryHeatingPage::ShownNumber() const {
  return MainHeatingSystem1CB->isChecked() ? 1 : 2;
}

// Called before or after a write that goes straight into the dwelling, which Cancel can no longer
// take back.
void TSap10PrimaryHeatingPage::DisableCancel() {
  if (OnDisableCancel)
    OnDisableCancel();
}

int TSap10PrimaryHeatingPage::ReadHeatDistribution() const {
  return StrToInt(HeatDistributionEC->text());
}

// The number is dropped here; the read is made so that the field's text goes through the same
// conversion as when its value is used.
void TSap10PrimaryHeatingPage::CheckFields() {
  ReadHeatDistribution();
}

// ---- Rules ------------------------------------------------------------------------------------

void TSap10PrimaryHeatingPage::PrimSpaceHeatingGroupCBChange() {
  // The three lists depend on the group, so they are emptied before anything else; if no group is
  // selected they simply stay empty.
  PrimSpaceHeatingSubGroupCB->clear();
  PrimSpaceHeatingSystemCB->clear();
  PrimSpaceHeatingFuelCB->clear();
  const int index = PrimSpaceHeatingGroupCB->currentIndex();
  if (auto *group = ItemObject<TSAP10HeatingGroup>(PrimSpaceHeatingGroupCB, index)) {
    for (TSAP10HeatingSubGroup *s : group->SubGroups())
      AddItem(PrimSpaceHeatingSubGroupCB, s->SubGroupName(), s);
    // A list that was filled has no selection until one is made (Qt selects the first item).
    PrimSpaceHeatingSubGroupCB->setCurrentIndex(-1);
    // A single sub-group is chosen for the user. Selecting it in code does not emit activated, so
    // its rule is called by hand to fill the systems and fuels.
    if (PrimSpaceHeatingSubGroupCB->count() == 1) {
      PrimSpaceHeatingSubGroupCB->setCurrentIndex(0);
      PrimSpaceHeatingSubGroupCBChange();
    }
    // Runs for every group, since the controls depend on the group alone and not on the sub-group.
    FillHeatingControlsList();
  }
  // Needed even though the sub-group rule does the same, because with several sub-groups that rule
  // has not run.
  SetupEfficiencySourceControls();
  SetupHeatEmitterControls();

  // From here on only visibility is set, from one table of flags for the group; with no selection
  // the undefined group's flags apply.
  const int g = int(GetSelectedPrimaryHeatingGroup()->HeatingSystemGroup());
  const TPrimaryGroupVisibility v = PrimaryGroupVisibility(g);
  HeatingControlDBST->setVisible(v.ControllerProduct);
  CommunityHeatingGB->setVisible(v.CommunityHeating);
  PrimSpaceHeatingSubGroupCB->setVisible(v.SubGroup);
  PrimSpaceHeatingSubGroupLB->setVisible(v.SubGroup);
  PrimSpaceHeatingSystemCB->setVisible(v.System);
  PrimSpaceHeatingSystemLB->setVisible(v.System);
  PrimSpaceHeatingFuelCB->setVisible(v.Fuel);
  PrimSpaceHeatingFuelST->setVisible(v.Fuel);
  // The system rule has to run for community heating whatever the lists above hold, so that
  // OnMainSystemChanged is told. If a single system was selected on the way here, it runs a second
  // time.
  if (v.CommunityHeating)
    PrimSpaceHeatingSystemCBChange();
  // The pump, its age and the design flow temperature share one flag, so they come and go
  // together.
  PumpInHeatedSpaceCB->setVisible(v.PumpInHeatedSpace);
  CentralHeatingPump2013OrLaterCB->setVisible(v.PumpInHeatedSpace);
  HeatDistributionST->setVisible(v.PumpInHeatedSpace);
  HeatDistributionEC->setVisible(v.PumpInHeatedSpace);
  // The declared efficiency and its test methods are those of room heaters.
  PrimaryHeatingUseManuSEDBUKCB->setVisible(g == int(TSAPHeatingSystemGroup::id_RoomHeaters));
  // Reads the visibility set on the line before, so the order matters: the box appears only if its
  // tick box is both shown and ticked.
  PrimaryHeatingUseManuSEDBUKGB->setVisible(Shown(PrimaryHeatingUseManuSEDBUKCB) &&
                                            PrimaryHeatingUseManuSEDBUKCB->isChecked());
  // Comes last, when the page itself already matches the new group.
  if (v.CommunityHeating && OnSecondaryGroupToNone)
    OnSecondaryGroupToNone();
}

// The part that depends on a heat pump sub-group. A new sub-group passes true to update the MCS
// box and bring back the fan coil radio as well; a new system passes false and leaves those two
// alone.
void TSap10PrimaryHeatingPage::SetHeatPumpFlags(bool SubGroupRule) {
  const bool heatPump = IsHeatPumpSubGroupText(SubGroupText());
  BoilerInterlockCB->setVisible(
      BoilerInterlockVisible(SubGroupText(), PrimSpaceHeatingFuelCB->currentText()));
  HeatPumpInstalledToMisCB->setVisible(heatPump);
  // Told in both cases, so that the control elsewhere is hidden again when the choice moves away
  // from a heat pump.
  if (OnHeatPumpSupplementedByImmersionVisible)
    OnHeatPumpSupplementedByImmersionVisible(heatPump);
  if (SubGroupRule) {
    MCSApprovedInstallerCB->setVisible(heatPump);
    FanCoilUnitsRB->setVisible(true);
  }
}

// Refills systems and fuels for the chosen sub-group. With none chosen it leaves both lists empty
// and touches no visibility.
void TSap10PrimaryHeatingPage::PrimSpaceHeatingSubGroupCBChange() {
  PrimSpaceHeatingSystemCB->clear();
  PrimSpaceHeatingFuelCB->clear();
  TSAP10HeatingSubGroup *sub = GetSelectedPrimarySubGroup();
  if (!sub)
    return;
  for (TSAP10HeatingSystem *s : sub->HeatingSystems())
    AddItem(PrimSpaceHeatingSystemCB, s->SystemName(), s);
  for (TSap10Fuel *f : sub->Fuels())
    AddItem(PrimSpaceHeatingFuelCB, f->ShortName(), f);
  // A single system is chosen for the user and its rule called by hand, because selecting in code
  // does not set it off.
  if (PrimSpaceHeatingSystemCB->count() == 1) {
    PrimSpaceHeatingSystemCB->setCurrentIndex(0);
    PrimSpaceHeatingSystemCBChange();
  } else {
    // Several systems, or none, leave the choice open; without this the first one added would
    // count as chosen.
    PrimSpaceHeatingSystemCB->setCurrentIndex(-1);
  }
  // Settled only after the system rule above, which may have run while Qt still had the first fuel
  // selected.
  PrimSpaceHeatingFuelCB->setCurrentIndex(PrimSpaceHeatingFuelCB->count() == 1 ? 0 : -1);
  // Repeated now that the fuel is final. With three fuels, for example, the system rule may have
  // seen index 0, whereas the index is now -1, and the visibility of the efficiency box depends on
  // it.
  SetupEfficiencySourceControls();
  // The label follows the list, whose visibility is not decided in this method.
  HeatingControlsST->setVisible(Shown(PrimSpaceHeatingComtrolsCB));
  // Comes after the fuel is settled because the boiler interlock rule reads the fuel's text as
  // well as the sub-group's.
  SetHeatPumpFlags(true);
}

void TSap10PrimaryHeatingPage::PrimSpaceHeatingSystemCBChange() {
  // Also resets the default value text, so a figure belonging to the previous system does not stay
  // on screen.
  SetupEfficiencySourceControls();
  // Choosing any system of a heat pump sub-group clears the secondary system through the editor's
  // callback.
  if (IsHeatPumpSubGroupText(SubGroupText()) && OnClearSecondarySystem)
    OnClearSecondarySystem();
  SetHeatPumpFlags(false);
  // While FromTheBack is set the editor is not told; the page's own controls have been updated by
  // then in either case.
  if (!FromTheBack && OnMainSystemChanged)
    OnMainSystemChanged();
}

// Repeats the interlock and MIS rules because the interlock depends on the fuel too, then decides
// on the oil pump box.
void TSap10PrimaryHeatingPage::PrimSpaceHeatingFuelCBChange() {
  SetupEfficiencySourceControls();
  const bool heatPump = IsHeatPumpSubGroupText(SubGroupText());
  BoilerInterlockCB->setVisible(
      BoilerInterlockVisible(SubGroupText(), PrimSpaceHeatingFuelCB->currentText()));
  HeatPumpInstalledToMisCB->setVisible(heatPump);
  if (heatPump && OnClearSecondarySystem)
    OnClearSecondarySystem();
  // Read straight from the item, so that no selection gives null and hides the oil pump box
  // instead of asking the blank fuel for its group.
  const TSap10Fuel *fuel =
      ItemObject<TSap10Fuel>(PrimSpaceHeatingFuelCB, PrimSpaceHeatingFuelCB->currentIndex());
  OilPumpInHeatedSpaceCB->setVisible(fuel && fuel->FuelGroup() == id_Oil);
}

// Called from the group, sub-group, system, fuel and boiler interlock handlers, so it must cope
// with a half-made choice: the system may be null and the sub-group text empty. It works only from
// the current selection and can be called any number of times.
void TSap10PrimaryHeatingPage::SetupEfficiencySourceControls() {
  DefaultSEDBUKvalueST->setText(QStringLiteral("..."));
  // Kept as null when nothing is selected, because both rules below take the bare pointer and the
  // blank system would look like a choice.
  const TSAP10HeatingSystem *system = ItemObject<TSAP10HeatingSystem>(
      PrimSpaceHeatingSystemCB, PrimSpaceHeatingSystemCB->currentIndex());
  BoilerEfficGB->setVisible(
      EfficiencySourceVisible(system, PrimSpaceHeatingFuelCB->currentIndex() >= 0));
  isHETASPrimSolidFuelRoomHeaterCB->setVisible(IsHETASPrimarySubGroupText(SubGroupText()));

  const int g = int(GetSelectedPrimaryHeatingGroup()->HeatingSystemGroup());
  // Each case sets the flue, draught and range cooker boxes, so none of them keeps its state from
  // the system chosen before.
  switch (GetEfficiencySourceCase(g, system, SubGroupText())) {
  case TEfficiencySourceCase::MicroCHP:
    // setChecked(true) on a radio that is already checked emits no toggled signal, so the handler
    // is then called directly; otherwise the signal runs it.
    if (zSelectBoilerRB->isChecked())
      zSelectBoilerRBClick();
    else
      zSelectBoilerRB->setChecked(true);
    // Follows the switch to the product database, so the source that is disabled here is not the
    // one left checked.
    UseDefaultSEDBUKRB->setEnabled(false);
    FlueTypeGB->setVisible(false);
    DraughtTypeGB->setVisible(false);
    RangeCookerDetails->setVisible(false);
    break;
  case TEfficiencySourceCase::HeatPump:
    zSelectBoilerRB->setEnabled(true);
    UseDefaultSEDBUKRB->setEnabled(true);
    FlueTypeGB->setVisible(true);
    DraughtTypeGB->setVisible(false);
    RangeCookerDetails->setVisible(false);
    break;
  case TEfficiencySourceCase::StorageHeaters:
    zSelectBoilerRB->setEnabled(true);
    UseDefaultSEDBUKRB->setEnabled(true);
    FlueTypeGB->setVisible(false);
    DraughtTypeGB->setVisible(false);
    RangeCookerDetails->setVisible(false);
    break;
  case TEfficiencySourceCase::Other:
    UseDefaultSEDBUKRB->setEnabled(true);
    FlueTypeGB->setVisible(true);
    DraughtTypeGB->setVisible(true);
    RangeCookerDetails->setVisible(true);
    break;
  }
}

// Hides or shows the whole group; which emitter is checked does not change.
void TSap10PrimaryHeatingPage::SetupHeatEmitterControls() {
  const int g = int(GetSelectedPrimaryHeatingGroup()->HeatingSystemGroup());
  HeatEmmiterRG->setVisible(PrimaryGroupVisibility(g).HeatEmitters);
}

// The extra tick box belongs to the three underfloor choices. It is also visible when no emitter
// is checked, since only radiators and fan coils are ruled out.
void TSap10PrimaryHeatingPage::EmittersChanged() {
  UnderfloorHeatingAlsoHasRadiatorsCB->setVisible(!RadiatorsRB->isChecked() &&
                                                  !FanCoilUnitsRB->isChecked());
}

// Swaps the default value in for the product button. The rows hidden by either source keep their
// room, so the radios do not move under the cursor.
void TSap10PrimaryHeatingPage::UseDefaultSEDBUKRBClick() {
  SEDBUKFannedFlueCB->setVisible(true);
  DraughtTypeGB->setVisible(true);
  FlueTypeGB->setVisible(true);
  DefaultSEDBUKvalueST->setVisible(true);
  SelectBoilerBT->setVisible(false);
}

// Counterpart of UseDefaultSEDBUKRBClick: the flue, draught and range cooker entries go along with
// the default value. SetupEfficiencySourceControls calls it directly as well, so it must not
// depend on having been set off by a click.
void TSap10PrimaryHeatingPage::zSelectBoilerRBClick() {
  SEDBUKFannedFlueCB->setVisible(false);
  DraughtTypeGB->setVisible(false);
  FlueTypeGB->setVisible(false);
  DefaultSEDBUKvalueST->setVisible(false);
  RangeCookerDetails->setVisible(false);
  SelectBoilerBT->setVisible(true);
}

// Only the display changes: make, model and declared efficiency keep what was typed when the box
// is unticked.
void TSap10PrimaryHeatingPage::PrimaryHeatingUseManuSEDBUKCBClick() {
  PrimaryHeatingUseManuSEDBUKGB->setVisible(PrimaryHeatingUseManuSEDBUKCB->isChecked());
}

// Runs on changes made by code too, since toggled is connected, and sets the default value text
// back to "...".
void TSap10PrimaryHeatingPage::BoilerInterlockCBClick() {
  SetupEfficiencySourceControls();
}

// Shows or hides the choice between the systems but does not alter which one is selected, nor the
// fraction.
void TSap10PrimaryHeatingPage::DwellingHasTwoMainHeatingSystemsCBClick() {
  const bool two = DwellingHasTwoMainHeatingSystemsCB->isChecked();
  MainHeatingSystemNumberGB->setVisible(two);
  MainHeatingSystemNumberTitleST->setVisible(two);
  MainHeatingSystemNumberST->setVisible(two);
}

// The callback gets 1 or 2, so the product chosen can be stored for the system on screen.
void TSap10PrimaryHeatingPage::SelectBoilerBTClick() {
  if (OnSelectBoiler)
    OnSelectBoiler(ShownNumber());
}

// Takes the distribution and emitter controls off the page and clears the ticks among them, so
// that no hidden box is later read as set.
void TSap10PrimaryHeatingPage::HideSpaceHeatingDistributionControls() {
  HeatDistributionST->setVisible(false);
  HeatDistributionEC->setVisible(false);
  HeatEmmiterRG->setVisible(false);
  UseDefaultSEDBUKRB->setVisible(false);
  // Qt ignores setChecked(false) on the checked radio of an exclusive group, so a plain call like
  // those for the tick boxes below would not clear it.
  UncheckAll({UseDefaultSEDBUKRB});
  for (QCheckBox *c : {UnderfloorHeatingAlsoHasRadiatorsCB, PumpInHeatedSpaceCB,
                       CentralHeatingPump2013OrLaterCB}) {
    c->setVisible(false);
    c->setChecked(false);
  }
  FlueTypeGB->setVisible(false);
}

// ---- Heating controls product ---------------------------------------------------------------

void TSap10PrimaryHeatingPage::SelectHeatingControlDBBTClick() {
  // Judged by the table of the selected system, not by the sub-group's text; with no system
  // selected the blank one is asked.
  if (GetSelectedPrimaryHeatingSystem()->TableString() == QLatin1String(HeatPumpTable)) {
    PromptInformation(QStringLiteral("No controllers available for heat pumps."));
    return;
  }
  // Made at first use and kept for later ones; the page is its parent and deletes it.
  if (!FHeatingControlsSAP10Dlg)
    FHeatingControlsSAP10Dlg = new THeatingControlsSAP10Dlg(this);
  THeatingControlsSAP10Dlg &dlg = *FHeatingControlsSAP10Dlg;
  // The dwelling is used without a test, so one has to be loaded before the button can be used.
  TSAP_10_Dwelling *d = Dwelling();
  // A record object may exist without a product in it; only a non-empty original string marks a
  // product as chosen. Otherwise the dialog starts with "...", no brand and index -1.
  const THeatingControlSAP10 *current =
      d->HeatingControlOrginalStr.isEmpty() ? nullptr : d->HeatingControlPCDF;
  dlg.Prepare(QString::fromLatin1(ControllerTable),
              current ? d->HeatingControlOrginalStr : QStringLiteral("..."),
              current ? current->Brand() : QString(), current ? current->Index() : -1);
  // OK without a product picked is treated like Cancel: nothing is written and the editor's Cancel
  // button stays enabled.
  if (dlg.exec() != QDialog::Accepted || !dlg.HasChosenProduct())
    return;
  // Clearing is used here to get an empty record to fill; the second test is needed because none
  // may have been made.
  if (!d->HeatingControlPCDF)
    d->ClearHeatingControl();
  if (!d->HeatingControlPCDF)
    throw std::runtime_error("No controller record can be made: product records are not set up");
  // Comes after the throw above, so a failure to get a record does not cost the user the Cancel
  // button.
  DisableCancel();
  d->HeatingControlPCDF->Update(QString::fromLatin1(ControllerTable), dlg.SavedSystemStr());
  // Has to follow Update, which supplies the new string. The next opening of the dialog reads it
  // to see whether a product is chosen.
  d->HeatingControlOrginalStr = d->HeatingControlPCDF->OriginalStr();
  HeatingControlDBST->setText(d->HeatingControlPCDF->getSummaryStr());
  Changed();
}

void TSap10PrimaryHeatingPage::ClearSelectHeatingControlDatabaseBTClick() {
  TSAP_10_Dwelling *d = Dwelling();
  d->ClearHeatingControl();
  // The record may still exist after clearing, and its own summary is then shown; only without a
  // record is the label emptied.
  HeatingControlDBST->setText(d->HeatingControlPCDF ? d->HeatingControlPCDF->getSummaryStr()
                                                    : QString());
  // Clearing is written into the dwelling at once, just like a selection, so it ends with the same
  // two reports.
  DisableCancel();
  Changed();
}

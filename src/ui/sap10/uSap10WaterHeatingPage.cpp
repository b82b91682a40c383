/*
 * Builds the controls for choosing how the dwelling's hot water is heated and stored, and decides
 * which of them are on view. The widgets are created first and connected after; from then on a
 * change of source, heater or loss factor runs SetupControls, which combines the page's own
 * choices with the main heating system. That system is read through callbacks where they are set,
 * otherwise from the dwelling, and results that concern other controls go out through further
 * callbacks. FromTheBack is shared by the handlers and marks text the code writes itself, so that
 * it is not taken for typing.
 */
#include "uSap10WaterHeatingPage.h"

#include "OlderProductRecords.h"
#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uSap10RadioGroup.h"
#include "uSap10WaterHeatingPageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sap10water;

namespace {

// Returns the same pointer with its concrete type, so that a widget can be created, named and
// assigned in one expression.
template <class W> W *Named(W *Widget, const char *Name) {
  Widget->setObjectName(QString::fromLatin1(Name));
  return Widget;
}

// Qt makes radio buttons exclusive among those with the same parent. Parent therefore decides
// which buttons clear each other, while Layout only places the button.
QRadioButton *Radio(QWidget *Parent, QLayout *Layout, const char *Name, const QString &Text) {
  auto *r = Named(new QRadioButton(Text, Parent), Name);
  Layout->addWidget(r);
  return r;
}

QCheckBox *Check(QWidget *Parent, QLayout *Layout, const char *Name, const QString &Text) {
  auto *c = Named(new QCheckBox(Text, Parent), Name);
  Layout->addWidget(c);
  return c;
}

// The box comes back without an inner layout; the caller installs one before adding controls to
// it.
QGroupBox *Group(QWidget *Parent, QLayout *Layout, const char *Name, const QString &Caption) {
  auto *g = Named(new QGroupBox(Caption, Parent), Name);
  Layout->addWidget(g);
  return g;
}

// Unlike Radio and Check this adds the field to no layout, so the caller has to place it. Width is
// an upper limit in pixels; the field may become narrower.
QLineEdit *Edit(QWidget *Parent, const char *Name, int Width = 70) {
  auto *e = Named(new QLineEdit(Parent), Name);
  e->setMaximumWidth(Width);
  return e;
}

} // namespace

// The order matters: ConnectHandlers and FillShowersGrid need the widgets made by BuildControls.
// Connecting last also keeps the initial index and text settings from running the visibility rules
// on a half-built page.
TSap10WaterHeatingPage::TSap10WaterHeatingPage(QWidget *parent) : TSap10EditorPage(parent) {
  BuildControls();
  ConnectHandlers();
  FillShowersGrid();
}

// The widgets need no deletion here: each has the page or one of its group boxes as parent, and Qt
// deletes children with their parent.
TSap10WaterHeatingPage::~TSap10WaterHeatingPage() = default;

void TSap10WaterHeatingPage::BuildControls() {
  // Four columns above (source and store kinds, the cylinder, the boxes, the hot-water-only
  // heat network), the showers, baths and cold water below.
  auto *main = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  auto *bottom = new QHBoxLayout;
  // The stretch of 1 gives spare height to the four columns; the row with showers and baths keeps
  // its natural height.
  main->addLayout(top, 1);
  main->addLayout(bottom);
  auto *col1 = new QVBoxLayout;
  auto *col2 = new QVBoxLayout;
  auto *col3 = new QVBoxLayout;
  auto *col4 = new QVBoxLayout;
  // The widths are shared 3:3:4:3, so 1300 pixels give about 300, 300, 400 and 300, before spacing
  // and minimum widths are taken into account.
  top->addLayout(col1, 3);
  top->addLayout(col2, 3);
  top->addLayout(col3, 4);
  top->addLayout(col4, 3);

  // ---- Source, instantaneous fuel, tank heater, combi and thermal store ----
  col1->addWidget(new QLabel(QStringLiteral("Hot water source"), this));
  HotWaterSourceCB = Named(new QComboBox(this), "HotWaterSourceCB");
  // The order of the names is a contract with SetupControls, which switches on the index, from 0
  // for a storage tank to 8 for community hot water only. A name inserted in the middle would
  // shift the cases after it.
  for (const char *s : HotWaterSourceNames)
    HotWaterSourceCB->addItem(QString::fromLatin1(s));
  // Qt selects the first item when an empty box is filled. Going back to -1 leaves the source
  // unanswered, and SetupControls then shows no source-specific group.
  HotWaterSourceCB->setCurrentIndex(-1);
  // The longest source must not widen the column.
  HotWaterSourceCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  HotWaterSourceCB->setMinimumContentsLength(20);
  col1->addWidget(HotWaterSourceCB);

  FuelGB = Group(this, col1, "FuelGB", QStringLiteral("Fuel"));
  auto *fuel = new QGridLayout(FuelGB);
  // These four are created directly instead of through Radio because a grid needs a row and column
  // for each. FuelGB as parent still makes them exclusive.
  ElectricRB = Named(new QRadioButton(QStringLiteral("Electric"), FuelGB), "ElectricRB");
  LPGRB = Named(new QRadioButton(QStringLiteral("Bulk LPG"), FuelGB), "LPGRB");
  MainsGasRB = Named(new QRadioButton(QStringLiteral("Mains gas"), FuelGB), "MainsGasRB");
  PropaneRB = Named(new QRadioButton(QStringLiteral("Propane"), FuelGB), "PropaneRB");
  fuel->addWidget(ElectricRB, 0, 0);
  fuel->addWidget(LPGRB, 0, 1);
  fuel->addWidget(MainsGasRB, 1, 0);
  fuel->addWidget(PropaneRB, 1, 1);

  TankHeaterGB = Group(this, col1, "TankHeaterGB", QStringLiteral("Hot water tank heater"));
  auto *heater = new QVBoxLayout(TankHeaterGB);
  SingleImmersionHeaterRB = Radio(TankHeaterGB, heater, "SingleImmersionHeaterRB",
                                  QStringLiteral("Single immersion heater"));
  DualImmersionHeaterRB =
      Radio(TankHeaterGB, heater, "DualImmersionHeaterRB", QStringLiteral("Dual immersion heater"));
  BoilerFeedRB =
      Radio(TankHeaterGB, heater, "BoilerFeedRB", QStringLiteral("Boiler or heatpump feed"));
  HotWaterOnlyBoilerRB =
      Radio(TankHeaterGB, heater, "HotWaterOnlyBoilerRB", QStringLiteral("Hot water only boiler"));
  HotWaterOnlyBoilerCB = Named(new QComboBox(TankHeaterGB), "HotWaterOnlyBoilerCB");
  for (const char *b : HotWaterOnlyBoilerNames)
    HotWaterOnlyBoilerCB->addItem(QString::fromLatin1(b));
  HotWaterOnlyBoilerCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  HotWaterOnlyBoilerCB->setMinimumContentsLength(18);
  // As with the source, -1 undoes the automatic choice of the first item, so no boiler kind
  // appears to have been chosen.
  HotWaterOnlyBoilerCB->setCurrentIndex(-1);
  heater->addWidget(HotWaterOnlyBoilerCB);
  HotWaterOnlyBoilerFuelCB = Named(new QComboBox(TankHeaterGB), "HotWaterOnlyBoilerFuelCB");
  for (const char *f : HotWaterOnlyBoilerFuelNames)
    HotWaterOnlyBoilerFuelCB->addItem(QString::fromLatin1(f));
  HotWaterOnlyBoilerFuelCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  HotWaterOnlyBoilerFuelCB->setMinimumContentsLength(18);
  HotWaterOnlyBoilerFuelCB->setCurrentIndex(-1);
  heater->addWidget(HotWaterOnlyBoilerFuelCB);

  CombiBoilerTypeGB =
      Group(this, col1, "CombiBoilerTypeGB", QStringLiteral("Combination boiler type"));
  auto *combi = new QVBoxLayout(CombiBoilerTypeGB);
  InstantCombiRB =
      Radio(CombiBoilerTypeGB, combi, "InstantCombiRB", QStringLiteral("Instantaneous"));
  StorageCombiPrimRB = Radio(CombiBoilerTypeGB, combi, "StorageCombiPrimRB",
                             QStringLiteral("Storage with a primary store"));
  StorageCombiSecondRB = Radio(CombiBoilerTypeGB, combi, "StorageCombiSecondRB",
                               QStringLiteral("Storage with secondary store"));

  ThermalStoreTypeGB =
      Group(this, col1, "ThermalStoreTypeGB", QStringLiteral("Thermal store type"));
  auto *store = new QHBoxLayout(ThermalStoreTypeGB);
  HotWaterOnlyThermalStoreRB = Radio(ThermalStoreTypeGB, store, "HotWaterOnlyThermalStoreRB",
                                     QStringLiteral("Hot water only"));
  IntegratedThermalStoreRB =
      Radio(ThermalStoreTypeGB, store, "IntegratedThermalStoreRB", QStringLiteral("Integrated"));
  // Each Yes/No pair has its own group box as parent. With a shared parent, a Yes here would clear
  // the answer about the airing cupboard.
  ThermalStoreCloseCoupledGB = Group(this, col1, "ThermalStoreCloseCoupledGB",
                                     QStringLiteral("Is the Thermal Store close coupled?"));
  auto *coupled = new QHBoxLayout(ThermalStoreCloseCoupledGB);
  ThermalStoreCloseCoupledRB = Radio(ThermalStoreCloseCoupledGB, coupled,
                                     "ThermalStoreCloseCoupledRB", QStringLiteral("Yes"));
  NOTThermalStoreCloseCoupledRB = Radio(ThermalStoreCloseCoupledGB, coupled,
                                        "NOTThermalStoreCloseCoupledRB", QStringLiteral("No"));
  CPSU_or_ThermalStoreInCupboardGB = Group(this, col1, "CPSU_or_ThermalStoreInCupboardGB",
                                           QStringLiteral("CPSU/Thermal store in airing cupboard"));
  auto *cupboard = new QHBoxLayout(CPSU_or_ThermalStoreInCupboardGB);
  InCupboardYesRB =
      Radio(CPSU_or_ThermalStoreInCupboardGB, cupboard, "InCupboardYesRB", QStringLiteral("Yes"));
  InCupboardNoRB =
      Radio(CPSU_or_ThermalStoreInCupboardGB, cupboard, "InCupboardNoRB", QStringLiteral("No"));
  col1->addStretch(1);

  // ---- The cylinder or store ----
  HotWaterTankVolGB = Group(this, col2, "HotWaterTankVolGB", QStringLiteral("Hot water tank"));
  auto *tank = new QGridLayout(HotWaterTankVolGB);
  TankVolumeST = new QLabel(QStringLiteral("Volume (l)"), HotWaterTankVolGB);
  TankVolumeEC = Named(new QComboBox(HotWaterTankVolGB), "TankVolumeEC");
  // The three sizes are suggestions and other volumes can be typed. The value is therefore the
  // edit text, not the current index.
  TankVolumeEC->setEditable(true);
  TankVolumeEC->addItems({QStringLiteral("110"), QStringLiteral("160"), QStringLiteral("210")});
  // Adding the items selected 110; the text is emptied so that it does not pass for a volume the
  // user entered.
  TankVolumeEC->setEditText(QString());
  TankVolumeEC->setMaximumWidth(90);
  // Created on the page, but adding it to the tank's grid below makes HotWaterTankVolGB its
  // parent, so it is hidden together with that box.
  HeatExchangerAreaST = new QLabel(QStringLiteral("Heat pump heat exchanger area"), this);
  HeatExchangerAreaST->setWordWrap(true);
  HeatExchangerAreaEC = Edit(HotWaterTankVolGB, "HeatExchangerAreaEC", 90);
  tank->addWidget(TankVolumeST, 0, 0);
  tank->addWidget(TankVolumeEC, 0, 1);
  tank->addWidget(HeatExchangerAreaST, 1, 0);
  tank->addWidget(HeatExchangerAreaEC, 1, 1);
  DontUseHPOverrideDatabaseValuesCB =
      Named(new QCheckBox(QStringLiteral("Override heat pump database values"), this),
            "DontUseHPOverrideDatabaseValuesCB");
  col2->addWidget(DontUseHPOverrideDatabaseValuesCB);

  // The caption is empty because the label inside carries the wording. The group is there so that
  // label and field are shown and hidden as one.
  ManuDeclaredLossFactorGB = Group(this, col2, "ManuDeclaredLossFactorGB", QString());
  auto *loss = new QHBoxLayout(ManuDeclaredLossFactorGB);
  auto *lossLabel = new QLabel(QStringLiteral("Declared loss factor if known (kWh/day)"), this);
  lossLabel->setWordWrap(true);
  loss->addWidget(lossLabel, 1);
  ManuDeclaredHotWaterTankLossFactorEC =
      Edit(ManuDeclaredLossFactorGB, "ManuDeclaredHotWaterTankLossFactorEC");
  loss->addWidget(ManuDeclaredHotWaterTankLossFactorEC);

  TankInsulationGB =
      Group(this, col2, "TankInsulationGB", QStringLiteral("Storage tank insulation"));
  auto *insulation = new QGridLayout(TankInsulationGB);
  FoamRB = Named(new QRadioButton(QStringLiteral("Factory"), TankInsulationGB), "FoamRB");
  JacketRB = Named(new QRadioButton(QStringLiteral("Jacket"), TankInsulationGB), "JacketRB");
  TankInsulationThicknessEC = Edit(TankInsulationGB, "TankInsulationThicknessEC");
  insulation->addWidget(FoamRB, 0, 0);
  insulation->addWidget(JacketRB, 0, 1);
  insulation->addWidget(new QLabel(QStringLiteral("Thickness (mm)"), TankInsulationGB), 1, 0);
  insulation->addWidget(TankInsulationThicknessEC, 1, 1);

  CPSUOpTempGB =
      Group(this, col2, "CPSUOpTempGB", QStringLiteral("CPSU Winter operating temperature"));
  auto *temp = new QGridLayout(CPSUOpTempGB);
  // The degree sign lies outside ASCII, so the text is decoded as UTF-8 and this source has to
  // stay saved in that encoding.
  CPSUOpTemp85 = Named(new QRadioButton(QString::fromUtf8("85°C"), CPSUOpTempGB), "CPSUOpTemp85");
  CPSUOpTemp90 = Named(new QRadioButton(QString::fromUtf8("90°C"), CPSUOpTempGB), "CPSUOpTemp90");
  CPSUOpTemp95 = Named(new QRadioButton(QString::fromUtf8("95°C"), CPSUOpTempGB), "CPSUOpTemp95");
  CPSUOpOtherTempEC = Edit(CPSUOpTempGB, "CPSUOpOtherTempEC", 60);
  temp->addWidget(CPSUOpTemp85, 0, 0);
  temp->addWidget(CPSUOpTemp90, 0, 1);
  temp->addWidget(CPSUOpTemp95, 0, 2);
  // The label spans two columns, which puts the field in the third, below the 95 button.
  temp->addWidget(new QLabel(QString::fromUtf8("Other (°C)"), CPSUOpTempGB), 1, 0, 1, 2);
  temp->addWidget(CPSUOpOtherTempEC, 1, 2);

  CPSUCylSizeGB = Group(this, col2, "CPSUCylSizeGB", QStringLiteral("CPSU Cylinder size"));
  auto *size = new QGridLayout(CPSUCylSizeGB);
  CPSUCylSize270 =
      Named(new QRadioButton(QStringLiteral("270 litres"), CPSUCylSizeGB), "CPSUCylSize270");
  CPSUCylSize300 =
      Named(new QRadioButton(QStringLiteral("300 litres"), CPSUCylSizeGB), "CPSUCylSize300");
  CPSUCylSize330 =
      Named(new QRadioButton(QStringLiteral("330 litres"), CPSUCylSizeGB), "CPSUCylSize330");
  CPSUCylSizeOtherEC = Edit(CPSUCylSizeGB, "CPSUCylSizeOtherEC", 60);
  size->addWidget(CPSUCylSize270, 0, 0);
  size->addWidget(CPSUCylSize300, 0, 1);
  size->addWidget(CPSUCylSize330, 1, 0);
  size->addWidget(new QLabel(QStringLiteral("Other (litres)"), CPSUCylSizeGB), 2, 0);
  size->addWidget(CPSUCylSizeOtherEC, 2, 1);
  col2->addStretch(1);

  // ---- Controls, pipework and immersion heaters ----
  auto *primary = new QHBoxLayout;
  xInsulatedPrimaryST =
      Named(new QLabel(QStringLiteral("Primary insulation*"), this), "xInsulatedPrimaryST");
  xInsulatedPrimaryCB = Named(new QComboBox(this), "xInsulatedPrimaryCB");
  xInsulatedPrimaryCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  xInsulatedPrimaryCB->setMinimumContentsLength(16);
  for (const char *p : PrimaryInsulationNames)
    xInsulatedPrimaryCB->addItem(QString::fromLatin1(p));
  xInsulatedPrimaryCB->setCurrentIndex(-1);
  col3->addWidget(xInsulatedPrimaryST);
  primary->addWidget(xInsulatedPrimaryCB, 1);
  col3->addLayout(primary);
  zInsulatedPrimaryCB =
      Check(this, col3, "zInsulatedPrimaryCB", QStringLiteral("Insulated primary*"));
  // The reset in SetupControls hides this box as well; hiding it here covers the time before the
  // rules first run.
  zInsulatedPrimaryCB->hide();
  PrimaryNoMoreThan1500mmlongCB = Check(this, col3, "PrimaryNoMoreThan1500mmlongCB",
                                        QStringLiteral("Primary no more than 1.5m long"));
  CylinderStatCB = Check(this, col3, "CylinderStatCB", QStringLiteral("Cylinder thermostat*"));
  CylinderInHeatedSpaceCB =
      Check(this, col3, "CylinderInHeatedSpaceCB", QStringLiteral("Cylinder in heated space"));
  OffPeakElectricCB = Check(this, col3, "OffPeakElectricCB",
                            QStringLiteral("Off peak electricity immersion heaters"));
  SummerImmersionHeaterCB =
      Check(this, col3, "SummerImmersionHeaterCB", QStringLiteral("Summer immersion heater"));
  HeatPumpSupplementedByImmersionCB = Check(this, col3, "HeatPumpSupplementedByImmersionCB",
                                            QStringLiteral("Supplemented by immersion heater"));
  MicroCHPHasSummerImmersionCB =
      Check(this, col3, "MicroCHPHasSummerImmersionCB",
            QStringLiteral("Micro-CHP / heat pump summer immersion heaters"));
  DHWVesselWithinMicroCHP_CB = Check(this, col3, "DHWVesselWithinMicroCHP_CB",
                                     QStringLiteral("DHW vessel within micro-CHP"));
  HWFromSeconMainBoilerCB =
      Check(this, col3, "HWFromSeconMainBoilerCB", QStringLiteral("From 2nd main heating system"));
  HWFromSecondaryHeatingSystemCB = Check(this, col3, "HWFromSecondaryHeatingSystemCB",
                                         QStringLiteral("From secondary heating system"));
  SeperateTimerForDHWCB = Check(this, col3, "SeperateTimerForDHWCB",
                                QStringLiteral("Separate timer for domestic hot water"));
  ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB =
      Check(this, col3, "ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB",
            QStringLiteral("Thermal store or CPSU has seperate timer for heating store"));
  ComunityHeatHotWaterCylInHouseCB = Check(this, col3, "ComunityHeatHotWaterCylInHouseCB",
                                           QStringLiteral("DHW cylinder within dwelling"));
  PlateHeatExchangerInCommunityHeatingCB =
      Check(this, col3, "PlateHeatExchangerInCommunityHeatingCB",
            QStringLiteral("Plate heat exchanger in Community Heating"));
  TotalWaterUseLessThan125CB =
      Check(this, col3, "TotalWaterUseLessThan125CB",
            QStringLiteral("Total water use of not more than 125 litres/person/day"));
  PvDiverterPresentCB =
      Check(this, col3, "PvDiverterPresentCB", QStringLiteral("PV diverter present"));
  BuildingRegulationsNoteST =
      Named(new QLabel(QStringLiteral("* Required by the Building Regulations"), this),
            "BuildingRegulationsNoteST");
  col3->addWidget(BuildingRegulationsNoteST);
  col3->addStretch(1);

  // ---- Community, showers, baths, cold water ----
  HotWaterOnlyCommunityHeatingGB = Group(this, col4, "HotWaterOnlyCommunityHeatingGB",
                                         QStringLiteral("Hot water only community heating"));
  auto *community = new QVBoxLayout(HotWaterOnlyCommunityHeatingGB);
  community->setContentsMargins(4, 4, 4, 4);
  // An empty, named widget that reserves the place inside the group; BuildControls puts nothing
  // into it.
  CommunityFrameHost = Named(new QWidget(HotWaterOnlyCommunityHeatingGB), "CommunityFrameHost");
  community->addWidget(CommunityFrameHost);

  col4->addStretch(1);

  auto *showers = Named(new QGroupBox(QStringLiteral("Showers"), this), "ShowersGB");
  auto *showersL = new QHBoxLayout(showers);
  ShowersSG = Named(new QTableWidget(showers), "ShowersSG");
  ShowersSG->setColumnCount(4);
  // Qt's own headers are hidden. The headings counted in the height below are an ordinary row of
  // the grid.
  ShowersSG->horizontalHeader()->hide();
  ShowersSG->verticalHeader()->hide();
  // The hidden vertical header still sets the row height. It has to match the 20 in the fixed
  // height: six rows of 20 pixels and 4 for the frame make 124.
  ShowersSG->verticalHeader()->setDefaultSectionSize(20);
  ShowersSG->setSelectionBehavior(QAbstractItemView::SelectRows);
  ShowersSG->setSelectionMode(QAbstractItemView::SingleSelection);
  // With cell editing off, a double click opens no cell editor and is left to the edit handler
  // connected in ConnectHandlers.
  ShowersSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ShowersSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ShowersSG->setFixedHeight(6 * 20 + 4); // the five outlets allowed and the headings
  showersL->addWidget(ShowersSG, 1);
  auto *buttons = new QVBoxLayout;
  btnNewShower = Named(new QPushButton(QStringLiteral("New..."), showers), "btnNewShower");
  btnEditShower = Named(new QPushButton(QStringLiteral("Edit..."), showers), "btnEditShower");
  btnDeleteShower = Named(new QPushButton(QStringLiteral("Delete..."), showers), "btnDeleteShower");
  for (QPushButton *b : {btnNewShower, btnEditShower, btnDeleteShower}) {
    // A push button in a dialog is an auto-default button, so Enter pressed in a field could
    // otherwise open the shower functions.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  showersL->addLayout(buttons);
  bottom->addWidget(showers, 3);

  auto *col5 = new QVBoxLayout;
  bottom->addLayout(col5, 1);
  auto *baths = new QHBoxLayout;
  baths->addWidget(new QLabel(QStringLiteral("Baths"), this));
  NumberOfBathsEC = Edit(this, "NumberOfBathsEC", 60);
  baths->addWidget(NumberOfBathsEC);
  baths->addStretch(1);
  col5->addLayout(baths);
  ColdWaterSourceRG =
      new TSap10RadioGroup(QStringLiteral("Cold Water Source"),
                           {QStringLiteral("Mains"), QStringLiteral("Header tank")}, this, 2);
  ColdWaterSourceRG->setObjectName(QStringLiteral("ColdWaterSourceRG"));
  col5->addWidget(ColdWaterSourceRG);
  col5->addStretch(1);
}

// Where one handler serves several controls, the lambda passes on the control itself:
// SetupControls chooses its amount of work by the sender's type, and the CPSU handlers tell the
// value from the button.
void TSap10WaterHeatingPage::ConnectHandlers() {
  // currentIndexChanged also fires when code sets the index. MainHeatingSystemChanged and
  // BoilerProductChosen rely on this to run the rules by merely changing the source.
  ConnectContained(HotWaterSourceCB, &QComboBox::currentIndexChanged, this,
                   [this] { SetupControls(HotWaterSourceCB); });
  // The radios whose choice changes what the page shows; the hot-water-only boiler as well,
  // so that its timer and pipework boxes follow at once.
  for (QRadioButton *r :
       {InstantCombiRB, StorageCombiPrimRB, StorageCombiSecondRB, SingleImmersionHeaterRB,
        DualImmersionHeaterRB, BoilerFeedRB, HotWaterOnlyBoilerRB})
    ConnectContained(r, &QRadioButton::clicked, this, [this, r] { SetupControls(r); });
  // The pointer is captured by value because the loop variable is gone when the click arrives.
  // clicked, unlike toggled, stays silent when code checks or clears a button.
  for (QRadioButton *r : {CPSUCylSize270, CPSUCylSize300, CPSUCylSize330})
    ConnectContained(r, &QRadioButton::clicked, this, [this, r] { CPSUClySizeChange(r); });
  // textChanged fires for setText as well as for typing, which is why the handler has to test
  // FromTheBack.
  ConnectContained(CPSUCylSizeOtherEC, &QLineEdit::textChanged, this,
                   &TSap10WaterHeatingPage::CPSUCylSizeOtherECChange);
  for (QRadioButton *r : {CPSUOpTemp85, CPSUOpTemp90, CPSUOpTemp95})
    ConnectContained(r, &QRadioButton::clicked, this, [this, r] { CPSUOpTempClick(r); });
  ConnectContained(CPSUOpOtherTempEC, &QLineEdit::textChanged, this,
                   &TSap10WaterHeatingPage::CPSUOpOtherTempECChange);
  // setChecked does not emit clicked, so SetupControls can tick and lock this box for community
  // heating without reaching the interlock handler.
  ConnectContained(CylinderStatCB, &QCheckBox::clicked, this,
                   &TSap10WaterHeatingPage::CylinderStatCBClick);
  ConnectContained(ComunityHeatHotWaterCylInHouseCB, &QCheckBox::clicked, this,
                   &TSap10WaterHeatingPage::DHWOnlyComunityHeatHotWaterCylInHouseCBClick);
  ConnectContained(DontUseHPOverrideDatabaseValuesCB, &QCheckBox::clicked, this,
                   &TSap10WaterHeatingPage::DontUseHPOverrideDatabaseValuesCBClick);
  // A declared loss factor decides whether the insulation is asked for.
  ConnectContained(ManuDeclaredHotWaterTankLossFactorEC, &QLineEdit::textChanged, this, [this] {
    // A nested run of SetupControls would lower FromTheBack while the caller still needs it
    // raised, so text written by code is skipped. When the user types 1.5, the run hides
    // TankInsulationGB; emptying the field brings it back.
    if (!FromTheBack)
      SetupControls(ManuDeclaredHotWaterTankLossFactorEC);
  });
  ConnectContained(btnNewShower, &QPushButton::clicked, this,
                   &TSap10WaterHeatingPage::btnNewShowerClick);
  ConnectContained(btnEditShower, &QPushButton::clicked, this,
                   &TSap10WaterHeatingPage::btnEditShowerClick);
  ConnectContained(ShowersSG, &QTableWidget::cellDoubleClicked, this,
                   &TSap10WaterHeatingPage::btnEditShowerClick);
  ConnectContained(btnDeleteShower, &QPushButton::clicked, this,
                   &TSap10WaterHeatingPage::btnDeleteShowerClick);
}

// ---- Readers of the primary page ----

QString TSap10WaterHeatingPage::SubGroupText() const {
  // A callback that is set has precedence, and its text is taken even when empty. The dwelling is
  // consulted only when there is no callback.
  if (PrimarySubGroupText)
    return PrimarySubGroupText();
  const TSAP_10_Dwelling *d = Dwelling();
  // Empty text means unknown. It matches none of the sub-group tests in SetupControls, so the main
  // system counts as neither a heat pump nor an electric boiler.
  if (!d)
    return QString();
  const TSAP10HeatingSystem *system = d->SAP_10_Data()->GetPrimeHeatingSystem();
  const TSAP10HeatingSubGroup *sub = system ? system->SubGroup() : nullptr;
  return sub ? sub->SubGroupName() : QString();
}

// Follows the same order as SubGroupText: callback first, then the dwelling's fuel. Without a fuel
// the text is empty, and a heat pump then does not count as gas-fired.
QString TSap10WaterHeatingPage::FuelText() const {
  if (PrimaryFuelText)
    return PrimaryFuelText();
  const TSAP_10_Dwelling *d = Dwelling();
  const TSap10Fuel *fuel = d ? d->SAP_10_Data()->PrimeFuel() : nullptr;
  return fuel ? fuel->ShortName() : QString();
}

// The callback's answer replaces the dwelling's stored flag. With neither a callback nor a
// dwelling the result is false.
bool TSap10WaterHeatingPage::TwoMainHeatingSystems() const {
  if (DwellingHasTwoMainHeatingSystems)
    return DwellingHasTwoMainHeatingSystems();
  return Dwelling() && Dwelling()->getAB(AB_SecondMainHeatingSystem);
}

// ---- Visibility rules ----

void TSap10WaterHeatingPage::SetupControls(QObject *Sender) {
  // The main system: its sub-group, fuel and heat pump record.
  const QString subGroup = SubGroupText();
  const QString fuel = FuelText();
  // The text match is case-sensitive, so the sub-group names have to keep this exact spelling.
  const bool heatPump = subGroup.contains(QLatin1String("Heat pump"));
  // Separates heat pumps that burn gas or LPG from the rest; further down they are offered the
  // boiler interlock like a boiler.
  const bool gasHeatPump =
      heatPump && (fuel.contains(QLatin1String("Gas")) || fuel.contains(QLatin1String("LPG")));
  // Stays raised until the last statement, because the rules may write into fields whose
  // textChanged handlers would otherwise react. An early return added in between has to lower it,
  // or typed CPSU sizes and temperatures would be ignored from then on.
  FromTheBack = true;
  bool showSolar = true;
  const TSAP_10_Dwelling *d = Dwelling();
  // Null without a dwelling and possibly with one, so each rule that reads the record tests it
  // first.
  const THeatPumpSAP10 *heatPumpRecord = d ? d->HeatPump() : nullptr;
  const bool overrideHP = DontUseHPOverrideDatabaseValuesCB->isChecked();
  const QList<QRadioButton *> heaters{SingleImmersionHeaterRB, DualImmersionHeaterRB, BoilerFeedRB,
                                      HotWaterOnlyBoilerRB};

  // Reset, unless a choice of the page itself runs the rules.
  if (!qobject_cast<QRadioButton *>(Sender) && !qobject_cast<QLineEdit *>(Sender)) {
    // Reached for the source list, the override check box and a null sender, for which
    // qobject_cast gives null. A radio button or line edit skips the reset and the switch and runs
    // only the rules after them, on the groups already showing.
    for (QRadioButton *r : heaters)
      r->setEnabled(true);
    // Restores the caption, which the rule for an integrated heat pump vessel replaces with a
    // message.
    xInsulatedPrimaryST->setText(QStringLiteral("Primary insulation*"));
    // Hiding comes first and each case shows only what it needs. A widget shown by a case must
    // also be in this list, or it would remain after a change to another source.
    for (QWidget *w : std::initializer_list<QWidget *>{OffPeakElectricCB,
                                                       xInsulatedPrimaryCB,
                                                       xInsulatedPrimaryST,
                                                       zInsulatedPrimaryCB,
                                                       PrimaryNoMoreThan1500mmlongCB,
                                                       CylinderStatCB,
                                                       CylinderInHeatedSpaceCB,
                                                       BuildingRegulationsNoteST,
                                                       HotWaterTankVolGB,
                                                       ManuDeclaredLossFactorGB,
                                                       TankInsulationGB,
                                                       CombiBoilerTypeGB,
                                                       CPSU_or_ThermalStoreInCupboardGB,
                                                       CPSUOpTempGB,
                                                       CPSUCylSizeGB,
                                                       ThermalStoreTypeGB,
                                                       ThermalStoreCloseCoupledGB,
                                                       FuelGB,
                                                       TankHeaterGB,
                                                       HotWaterOnlyCommunityHeatingGB,
                                                       SeperateTimerForDHWCB,
                                                       MicroCHPHasSummerImmersionCB,
                                                       ComunityHeatHotWaterCylInHouseCB})
      w->hide();
    // Both community sources lock one or both of these boxes; without this they would stay locked
    // under the next source.
    CylinderStatCB->setEnabled(true);
    CylinderInHeatedSpaceCB->setEnabled(true);
    // The storage tank case can hide the volume on its own, inside its group, so showing the group
    // again would not bring it back.
    TankVolumeST->show();
    TankVolumeEC->show();
    // Calling an empty std::function throws, hence the test before each optional callback. The
    // interlock starts hidden and is offered again by the tank heater rule below.
    if (OnBoilerInterlockVisible)
      OnBoilerInterlockVisible(false);

    // Show what the hot water source asks for.
    auto forceBoilerFeed = [&] {
      // For stores fed by the boiler alone: the feed is chosen and all four choices are disabled,
      // so the user sees the answer but cannot change it. Later rules test isEnabled to tell this
      // forced feed from one the user chose.
      TankHeaterGB->show();
      for (QRadioButton *r : heaters) {
        SetRadioChecked(r, r == BoilerFeedRB);
        r->setEnabled(false);
      }
    };
    // The cases follow the order of HotWaterSourceNames. With nothing chosen the index is -1 and
    // the page stays as the reset left it.
    switch (HotWaterSourceCB->currentIndex()) {
    case 0: { // storage tank
      for (QWidget *w : std::initializer_list<QWidget *>{
               HotWaterTankVolGB, ManuDeclaredLossFactorGB, TankInsulationGB, TankHeaterGB})
        w->show();
      SeperateTimerForDHWCB->setVisible(BoilerFeedRB->isChecked());
      // A heat pump for water heating only, as the second main system, brings its own vessel.
      if (TwoMainHeatingSystems() && heatPumpRecord &&
          heatPumpRecord->ServiceProvision == WaterHeatingOnlyProvision) {
        // Either a volume in the record or a missing exchanger area hides the whole group. With an
        // area of 3, a volume of 150 hides it, since the record supplies the volume, while a
        // volume of 0 leaves it open for an entry.
        bool hideTank = false;
        if (heatPumpRecord->VesselHeatExchangerArea <= 0) {
          HeatExchangerAreaST->hide();
          HeatExchangerAreaEC->hide();
          HeatExchangerAreaEC->clear();
          hideTank = true;
        }
        if (heatPumpRecord->VesselVolume > 0) {
          TankVolumeST->hide();
          TankVolumeEC->hide();
          hideTank = true;
        }
        // With the loss known, neither the declared factor nor the insulation is asked for. Hiding
        // the loss factor group also keeps the last rule of this method from showing the
        // insulation again.
        if (heatPumpRecord->VesselHeatLoss > 0) {
          ManuDeclaredLossFactorGB->hide();
          TankInsulationGB->hide();
          FoamRB->setChecked(true);
        }
        if (hideTank)
          HotWaterTankVolGB->hide();
      }
      break;
    }
    case 1: // instantaneous at point of use
      FuelGB->show();
      SeperateTimerForDHWCB->hide();
      // Kept in a variable and handed to OnSolarGroupVisible after the switch, so that the
      // callback gets one final answer per run.
      showSolar = false;
      break;
    case 2: // combination boiler: its type is asked for, and stored
      CombiBoilerTypeGB->show();
      break;
    case 3: // community heating
      for (QWidget *w : std::initializer_list<QWidget *>{
               HotWaterTankVolGB, ManuDeclaredLossFactorGB, TankInsulationGB, TankHeaterGB})
        w->show();
      // The thermostat is taken as present and cannot be unticked while this source is chosen; the
      // reset unlocks it for the next one.
      CylinderStatCB->setChecked(true);
      CylinderStatCB->setEnabled(false);
      CylinderInHeatedSpaceCB->setEnabled(true);
      SeperateTimerForDHWCB->hide();
      ComunityHeatHotWaterCylInHouseCB->show();
      break;
    case 4: // multi-point
      // TankHeaterGB stays hidden for this source, so the tank heater rule below does not run. The
      // cylinder boxes and the primary insulation therefore have to be shown here.
      for (QWidget *w : std::initializer_list<QWidget *>{
               TankInsulationGB, HotWaterTankVolGB, ManuDeclaredLossFactorGB, CylinderStatCB,
               CylinderInHeatedSpaceCB, xInsulatedPrimaryCB, xInsulatedPrimaryST,
               SeperateTimerForDHWCB})
        w->show();
      showSolar = false;
      break;
    case 5: // thermal store
      forceBoilerFeed();
      for (QWidget *w : std::initializer_list<QWidget *>{
               HotWaterTankVolGB, ManuDeclaredLossFactorGB, ThermalStoreCloseCoupledGB,
               ThermalStoreTypeGB, CPSU_or_ThermalStoreInCupboardGB, TankInsulationGB,
               xInsulatedPrimaryCB, xInsulatedPrimaryST})
        w->show();
      SeperateTimerForDHWCB->hide();
      break;
    case 6: // CPSU
      // An exact comparison, unlike the heat pump test: a longer name that merely contains these
      // words keeps the tank group. The size is still asked for through CPSUCylSizeGB.
      HotWaterTankVolGB->setVisible(subGroup != QLatin1String("Electric boilers"));
      for (QWidget *w : std::initializer_list<QWidget *>{
               CPSU_or_ThermalStoreInCupboardGB, CPSUOpTempGB, CPSUCylSizeGB, TankInsulationGB,
               ManuDeclaredLossFactorGB})
        w->show();
      forceBoilerFeed();
      SeperateTimerForDHWCB->hide();
      break;
    case 7: // micro-CHP or heat pump
      HotWaterTankVolGB->show();
      ManuDeclaredLossFactorGB->show();
      TankInsulationGB->setVisible(overrideHP);
      MicroCHPHasSummerImmersionCB->show();
      SeperateTimerForDHWCB->show();
      break;
    case 8: // community hot water only
      for (QWidget *w : std::initializer_list<QWidget *>{
               HotWaterTankVolGB, ManuDeclaredLossFactorGB, TankInsulationGB, TankHeaterGB})
        w->show();
      CylinderStatCB->setChecked(true);
      CylinderStatCB->setEnabled(false);
      // Here the heated space is fixed as well as the thermostat, whereas under community heating
      // the user can still choose it.
      CylinderInHeatedSpaceCB->setChecked(true);
      CylinderInHeatedSpaceCB->setEnabled(false);
      SeperateTimerForDHWCB->hide();
      ComunityHeatHotWaterCylInHouseCB->show();
      HotWaterOnlyCommunityHeatingGB->show();
      // Has to follow the line that shows the check box, because the handler shows the tank only
      // when that box is on view and ticked. With the box unticked, the tank group shown above is
      // hidden again and its volume emptied.
      DHWOnlyComunityHeatHotWaterCylInHouseCBClick();
      break;
    default:
      break;
    }
  }

  // A box that is not on offer must not keep an old tick. isHidden reports the box's own state,
  // whereas isVisible would also be false whenever the page itself is off screen.
  if (MicroCHPHasSummerImmersionCB->isHidden())
    MicroCHPHasSummerImmersionCB->setChecked(false);
  // Stores in a cupboard and thermal stores are insulated in the factory.
  if (Shown(ThermalStoreTypeGB) || Shown(CPSU_or_ThermalStoreInCupboardGB)) {
    // The factory choice is made before the jacket is disabled; otherwise a jacket chosen earlier
    // would stay selected with no way to change it by hand.
    FoamRB->setChecked(true);
    JacketRB->setEnabled(false);
  } else {
    JacketRB->setEnabled(true);
  }
  // A tank heated by a boiler shows its own timer; with no tank heater none stays chosen.
  if (Shown(TankHeaterGB)) {
    if (BoilerFeedRB->isChecked() || HotWaterOnlyBoilerRB->isChecked())
      SeperateTimerForDHWCB->show();
  } else {
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing all
    // four goes through the helper.
    for (QRadioButton *r : heaters)
      SetRadioChecked(r, false);
  }
  // The kind and fuel of a hot-water-only boiler are asked for with it.
  HotWaterOnlyBoilerCB->setVisible(HotWaterOnlyBoilerRB->isChecked());
  // Both lists follow the radio button, which has just been cleared if there is no tank heater, so
  // they disappear for such sources too.
  HotWaterOnlyBoilerFuelCB->setVisible(HotWaterOnlyBoilerRB->isChecked());
  if (OnSolarGroupVisible)
    OnSolarGroupVisible(showSolar);
  // With a tank heater: off-peak tariff, primary insulation, cylinder and interlock.
  if (Shown(TankHeaterGB)) {
    // Off-peak supply is asked about as soon as an immersion heater of some kind is in use, be it
    // the main heater, a summer one or a supplement to a heat pump.
    OffPeakElectricCB->setVisible(
        SingleImmersionHeaterRB->isChecked() || DualImmersionHeaterRB->isChecked() ||
        HeatPumpSupplementedByImmersionCB->isChecked() || SummerImmersionHeaterCB->isChecked());
    // The feed counts only if it is enabled. For a CPSU, whose feed is forced and disabled, this
    // is false; a hot water only boiler or a feed the user chose makes it true.
    const bool primaryShown =
        (BoilerFeedRB->isChecked() && Shown(BoilerFeedRB) && BoilerFeedRB->isEnabled()) ||
        HotWaterOnlyBoilerRB->isChecked();
    xInsulatedPrimaryCB->setVisible(primaryShown);
    xInsulatedPrimaryST->setVisible(primaryShown);
    CylinderStatCB->show();
    CylinderInHeatedSpaceCB->show();
    // Hidden for a heat pump unless it burns gas or LPG: a boiler gives true, a heat pump on
    // electricity false, and one whose fuel name contains LPG true.
    if (OnBoilerInterlockVisible)
      OnBoilerInterlockVisible(!heatPump || gasHeatPump);
    if (OnHeatPumpInstalledToMisVisible)
      OnHeatPumpInstalledToMisVisible(heatPump);
    BuildingRegulationsNoteST->setVisible(Shown(CylinderStatCB));
  }
  // A heat pump whose vessel is integrated has no primary pipework to insulate.
  if (HotWaterSourceCB->currentIndex() == 7 && heatPumpRecord) {
    // For an integrated vessel the list is hidden and its label becomes the explanation. Without a
    // record neither branch runs and both stay hidden from the reset.
    if (heatPumpRecord->HWVessel == 1) {
      xInsulatedPrimaryCB->hide();
      xInsulatedPrimaryST->setText(QStringLiteral("Heat Pump HW Vessel is integrated"));
      xInsulatedPrimaryST->show();
    } else {
      xInsulatedPrimaryCB->show();
      xInsulatedPrimaryST->show();
    }
  }
  // A separate timer for heating the store only with a thermal store or CPSU.
  const bool storeTimer = Shown(ThermalStoreTypeGB) || Shown(CPSUOpTempGB);
  // The first group is shown only for a thermal store and the second only for a CPSU, so their
  // visibility stands for the source, even when a radio click skipped the switch.
  ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB->setVisible(storeTimer);
  if (!storeTimer)
    ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB->setChecked(false);
  // Summer and supplementary immersion heaters only with a boiler feed.
  if (!(BoilerFeedRB->isChecked() && BoilerFeedRB->isEnabled())) {
    // A forced, disabled feed is cleared here as well, so a thermal store or CPSU cannot keep
    // these ticks from a storage tank chosen earlier.
    SummerImmersionHeaterCB->setChecked(false);
    HeatPumpSupplementedByImmersionCB->setChecked(false);
  }
  // A boiler with its own flue gas heat recovery leaves no FGHRS to choose.
  if (OnFGHRSEnabled) {
    // Stays true without a dwelling or a boiler, so only a boiler whose record includes the heat
    // recovery takes the choice away.
    bool fghrs = true;
    if (d && d->Boiler)
      fghrs = !d->Boiler->getHasIntegralFGHRInDatabase();
    OnFGHRSEnabled(fghrs);
  }
  // Heat exchanger area only when the heat pump's database values are overridden.
  HeatExchangerAreaEC->setVisible(overrideHP);
  HeatExchangerAreaST->setVisible(overrideHP);
  // A declared loss factor takes the place of the insulation.
  if (Shown(ManuDeclaredLossFactorGB))
    TankInsulationGB->setVisible(ManuDeclaredHotWaterTankLossFactorEC->text().trimmed().isEmpty());
  FromTheBack = false;
}

// ---- Handlers ----

void TSap10WaterHeatingPage::CPSUClySizeChange(QRadioButton *Sender) {
  // Any button other than the first two counts as 330, so a further size needs a test of its own.
  const QString size = Sender == CPSUCylSize270   ? QStringLiteral("270")
                       : Sender == CPSUCylSize300 ? QStringLiteral("300")
                                                  : QStringLiteral("330");
  // Raised because writing the other size would run CPSUCylSizeOtherECChange, which would clear
  // the button just clicked. A click on 300 thus leaves 300 in both fields and the button chosen.
  FromTheBack = true;
  TankVolumeEC->setEditText(QString());
  TankVolumeEC->setEditText(size);
  CPSUCylSizeOtherEC->setText(size);
  FromTheBack = false;
}

// Passes a typed size on to the tank volume and clears the fixed sizes. Typing 250 gives a volume
// of 250 with no button chosen; typing 300 does not choose the 300 button either.
void TSap10WaterHeatingPage::CPSUCylSizeOtherECChange() {
  if (FromTheBack)
    return;
  FromTheBack = true;
  TankVolumeEC->setEditText(CPSUCylSizeOtherEC->text());
  UncheckAll({CPSUCylSize270, CPSUCylSize300, CPSUCylSize330});
  FromTheBack = false;
}

// The chosen temperature is written into the text field, so that field holds the value whether it
// was clicked or typed. The third button is the fallback and gives 95.
void TSap10WaterHeatingPage::CPSUOpTempClick(QRadioButton *Sender) {
  if (FromTheBack)
    return;
  FromTheBack = true;
  CPSUOpOtherTempEC->setText(Sender == CPSUOpTemp85   ? QStringLiteral("85")
                             : Sender == CPSUOpTemp90 ? QStringLiteral("90")
                                                      : QStringLiteral("95"));
  FromTheBack = false;
}

// A typed temperature clears the three buttons. Text written by CPSUOpTempClick is turned away by
// the flag, so the clicked button keeps its mark.
void TSap10WaterHeatingPage::CPSUOpOtherTempECChange() {
  if (FromTheBack)
    return;
  FromTheBack = true;
  UncheckAll({CPSUOpTemp85, CPSUOpTemp90, CPSUOpTemp95});
  FromTheBack = false;
}

// Works one way: unticking the thermostat also clears the boiler interlock, but ticking it again
// does not restore the interlock.
void TSap10WaterHeatingPage::CylinderStatCBClick() {
  if (!CylinderStatCB->isChecked() && OnUncheckBoilerInterlock)
    OnUncheckBoilerInterlock();
}

// Runs on a click and from SetupControls for community hot water only. In both cases the tank is
// asked for only when the cylinder is within the dwelling.
void TSap10WaterHeatingPage::DHWOnlyComunityHeatHotWaterCylInHouseCBClick() {
  const bool checked = ComunityHeatHotWaterCylInHouseCB->isChecked();
  HotWaterTankVolGB->setVisible(Shown(ComunityHeatHotWaterCylInHouseCB) && checked);
  TankInsulationGB->setVisible(checked);
  if (Shown(HotWaterTankVolGB)) {
    // An empty volume takes the first size; a volume typed is kept.
    if (TankVolumeEC->currentText().trimmed().isEmpty()) {
      // Takes the first size on the list, so an empty volume becomes 110.
      TankVolumeEC->setCurrentIndex(0);
      TankVolumeEC->setEditText(TankVolumeEC->itemText(0));
    }
  } else {
    // A hidden tank keeps no volume. If 180 was typed, unticking the box empties it and ticking it
    // again starts from 110.
    TankVolumeEC->setEditText(QString());
  }
}

// A check box as sender is neither a radio button nor a line edit, so the full reset and the
// source's case run again with the new setting.
void TSap10WaterHeatingPage::DontUseHPOverrideDatabaseValuesCBClick() {
  SetupControls(DontUseHPOverrideDatabaseValuesCB);
}

// Moves the source to the combination boiler when the main system's name says so. A change to a
// system of another kind leaves the source as it is.
void TSap10WaterHeatingPage::MainHeatingSystemChanged() {
  QString name;
  if (PrimarySystemName)
    name = PrimarySystemName();
  else if (Dwelling())
    name = Dwelling()->SAP_10_Data()->GetPrimeHeatingSystem()->SystemName();
  // Leaving out the first letter lets both "Combi" and "combi" match.
  if (name.contains(QLatin1String("ombi")) && HotWaterSourceCB->currentIndex() != CombiSourceIndex)
    HotWaterSourceCB->setCurrentIndex(CombiSourceIndex); // runs SetupControls
}

// Takes over the store data of a chosen product. Only main types 2 (combination boiler) and 3
// (CPSU) carry it here; for others the page is left untouched.
void TSap10WaterHeatingPage::BoilerProductChosen(const TBoiler2005 &Boiler) {
  if (Boiler.Maintype != 2 && Boiler.Maintype != 3)
    return;
  if (Boiler.Maintype == 2) {
    // Changing the source runs SetupControls at once, but only if the index really changes; the
    // call at the end covers a source that was already right.
    HotWaterSourceCB->setCurrentIndex(CombiSourceIndex);
    // Store type 1 means a primary store and 2 a secondary one; other values, 0 among them, count
    // as instantaneous.
    SetRadioChecked(Boiler.StoreType == 1   ? StorageCombiPrimRB
                    : Boiler.StoreType == 2 ? StorageCombiSecondRB
                                            : InstantCombiRB,
                    true);
  } else {
    HotWaterSourceCB->setCurrentIndex(CPSUSourceIndex);
  }
  // Raised only now, because the source change above may have run SetupControls, which lowers the
  // flag when it ends.
  FromTheBack = true;
  // The volume is written with two decimals and the insulation thickness below with one, so 48
  // litres and 25 mm read 48.00 and 25.0.
  TankVolumeEC->setEditText(Format("%0.2f", Boiler.StoreVol));
  // A declared factor left from before would hide the insulation for a CPSU, although the
  // product's own thickness is filled in next.
  ManuDeclaredHotWaterTankLossFactorEC->clear();
  TankInsulationThicknessEC->setText(Format("%0.1f", Boiler.InsThick));
  FoamRB->setChecked(true);
  FromTheBack = false;
  // The fields were filled with the handlers kept quiet, so the rules have to run once more. The
  // null sender asks for the full pass, including the reset.
  SetupControls(nullptr);
}

/*
 * Builds the page for solar water heating, waste water heat recovery and flue gas heat recovery,
 * and moves its values to and from the dwelling. TransferData loads the controls or stores them,
 * and several radio groups show an index one below the stored code, so that no selection is stored
 * as 0. The two lookup buttons work differently: an accepted dialog writes its product to the
 * dwelling at once, and then refreshes the labels and reports the change. A product is kept both
 * as a text line and, where a record class is registered, as a record built from that line.
 * FromTheBack is up during a load, so that the custom pitch handler leaves the pitch group alone.
 */
#include "uSap10RenewableHWSPage.h"

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "WWHR.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uSap10RadioGroup.h"
#include "uSingle.h"
#include "uzFGHRDlg.h"
#include "uzWHRRDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Each string is handed both to the lookup dialog and to the record class, so a line picked in the
// dialog is read as an entry of the same table.
const QString WWHRTable = QStringLiteral("$353,454");
const QString FGHRTable = QStringLiteral("$313,414");

struct TCollectorDefaults {
  double ZeroLossEff;
  double HeatLossCoef;
  double SecondOrderCoef;
};
// One row for each item of SolarCollectorTypeRG, in the same order: evacuated tube, flat plate,
// unglazed. The click handler uses the item's index as the row, so the two must change together.
constexpr TCollectorDefaults CollectorDefaults[] = {
    {0.6, 3.0, 0.00807}, {0.75, 6.0, 0.0161}, {0.9, 20.0, 0.0538}};

// Parallel to Sap10PitchItems: "Horizontal" is 0 and "Vertical" is 90. The pitch group and the
// custom pitch are converted into each other through this table.
constexpr int PitchDegrees[] = {0, 30, 45, 60, 90};

// The edit has no validator, so it accepts whatever is typed, and the code that reads it has to
// cope with text that is no number. The parent owns the edit.
QLineEdit *NumberEdit(QWidget *Parent, const char *Name, int Width = 80) {
  auto *e = new QLineEdit(Parent);
  e->setObjectName(QString::fromLatin1(Name));
  e->setFixedWidth(Width);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// Text and name pass through fromLatin1, so they should be plain ASCII. A caption such as the one
// with the m² sign is therefore given elsewhere as a QStringLiteral.
QCheckBox *Box(QWidget *Parent, const char *Text, const char *Name) {
  auto *c = new QCheckBox(QString::fromLatin1(Text), Parent);
  c->setObjectName(QString::fromLatin1(Name));
  return c;
}

TSap10RadioGroup *Group(QWidget *Parent, const char *Caption, const QStringList &Items,
                        const char *Name, int Columns = 1) {
  auto *g = new TSap10RadioGroup(QString::fromLatin1(Caption), Items, Parent, Columns);
  g->setObjectName(QString::fromLatin1(Name));
  return g;
}

QString F2(double v) {
  return Format("%0.2f", v);
}

// Stored code c at index c - 1; no selection stores 0.
int CodeIndex(int Code) {
  // Code 1 gives index 0. Code 0 gives -1, which SetItemIndex answers by clearing the group.
  return Code - 1;
}

QString WWHRSummary(const TWWHR *System, const QString &Line) {
  if (System)
    return System->getSummaryStr();
  return TWWHR(WWHRTable, Line).getSummaryStr(); // no record class registered: the line says
}

// The dwelling's record of system 1 or 2 rebuilt from the line (or blank for an empty one).
void ReplaceWWHR(TSAP_10_Base_Dwelling &D, int System, const QString &Line) {
  // Null means no record could be made. The dwelling then keeps its old record, and the caller
  // still stores the new line.
  TWWHR *made = TSeamPtr<TWWHR>::NewFromLine(WWHRTable, Line);
  if (!made)
    return;
  // Fetched before the setter runs, since afterwards the dwelling hands out the new record.
  TWWHR *old = System == 1 ? D.WWHRSystem1() : D.WWHRSystem2();
  if (System == 1)
    D.SetWWHRSystem1(made);
  else
    D.SetWWHRSystem2(made);
  // The old record is freed only after the new one is in place, so the dwelling does not point at
  // freed memory in between. The comparison protects the record just installed.
  if (old && old != made && TObjectSeam<TWWHR>::Get().Free)
    TObjectSeam<TWWHR>::Get().Free(old);
}

// Frees the dwelling's own FGHRS record (never the blank one it hands out when it has none)
// and gives it Made.
void ReplaceFGHR(TSAP_10_Base_Dwelling &D, TFGHR *Made) {
  // Clearing the dwelling's record shows whether it owned one. If GetFGHRSystem still returns the
  // same pointer afterwards, that was the shared blank record, which must not be freed; a
  // different pointer means the record was the dwelling's own.
  TFGHR *current = D.GetFGHRSystem();
  D.SetFGHRSystem(nullptr);
  const bool own = current && D.GetFGHRSystem() != current;
  // A caller may pass in the record the dwelling already has, and freeing it would leave the last
  // line installing a dead pointer.
  if (own && current != Made) {
    // A registered Free goes with the class that made the record, so plain delete is only the
    // fallback.
    auto &seam = TObjectSeam<TFGHR>::Get();
    if (seam.Free)
      seam.Free(current);
    else
      delete current;
  }
  D.SetFGHRSystem(Made);
}

// DisconnectShowerOutlets compares this with 1 for an instantaneous system and 2 for a storage
// one. A missing system counts as 0 and so fits neither.
int Kind(const TWWHR *System) {
  return System ? System->WWHRInstantaneousOrStorage : 0;
}

} // namespace

// Shared by the solar panel and the flue gas module. The stored code is the index plus one, so a
// new item in the middle would shift the meaning of dwellings already saved.
const QStringList &Sap10PitchItems() {
  static const QStringList items{"Horizontal", "30 degrees", "45 degrees", "60 degrees",
                                 "Vertical"};
  return items;
}

// "Horizontal" goes last, at index 8, so that the eight compass directions have the same index
// with and without it.
QStringList Sap10DirectionItems(bool WithHorizontal) {
  QStringList items{"North", "North East", "East", "South East",
                    "South", "South West", "West", "North West"};
  if (WithHorizontal)
    items << QStringLiteral("Horizontal");
  return items;
}

// The index itself is stored, without the shift by one that pitch and direction have, so the order
// of the items fixes the meaning of the stored numbers.
const QStringList &Sap10OvershadingItems() {
  static const QStringList items{"Severe >80%", "Heavy >60% - 80%", "Significant >25% - 60% ",
                                 "Modest 10% - 25% ", "None or very little <10%"};
  return items;
}

TSap10RenewableHWSPage::TSap10RenewableHWSPage(QWidget *parent) : TSap10EditorPage(parent) {
  setObjectName(QStringLiteral("RenewableHWS_TS"));
  BuildControls();
}

// Creates the widgets in two columns, solar on the left and heat recovery on the right, and
// connects the handlers at the end. The widgets belong to their Qt parents, so nothing has to be
// deleted by hand. Object names match the member names.
void TSap10RenewableHWSPage::BuildControls() {
  auto *main = new QHBoxLayout(this);

  SolarPanelDetailsGB = new QGroupBox(QStringLiteral("Solar panel details"), this);
  SolarPanelDetailsGB->setObjectName(QStringLiteral("SolarPanelDetailsGB"));
  auto *solar = new QGridLayout(SolarPanelDetailsGB);
  auto *values = new QFormLayout;
  SolarPanelAreaEC = NumberEdit(SolarPanelDetailsGB, "SolarPanelAreaEC");
  values->addRow(QStringLiteral("Aperture area of collector (net) (m²)"), SolarPanelAreaEC);
  DeclaredValuesCB = Box(SolarPanelDetailsGB, "Declared values", "DeclaredValuesCB");
  values->addRow(DeclaredValuesCB);
  SolarZeroLossEffEC = NumberEdit(SolarPanelDetailsGB, "SolarZeroLossEffEC");
  values->addRow(QStringLiteral("Zero-loss collector efficiency"), SolarZeroLossEffEC);
  SolarCollectorHeatLossCoefEC = NumberEdit(SolarPanelDetailsGB, "SolarCollectorHeatLossCoefEC");
  values->addRow(QStringLiteral("Collector heat loss coeffficient"), SolarCollectorHeatLossCoefEC);
  SecondOrderSolarCollectorHeatLossCoefEC =
      NumberEdit(SolarPanelDetailsGB, "SecondOrderSolarCollectorHeatLossCoefEC");
  values->addRow(QStringLiteral("2nd order collector heat loss coef."),
                 SecondOrderSolarCollectorHeatLossCoefEC);
  CollectorLoopEfficiencyEC = NumberEdit(SolarPanelDetailsGB, "CollectorLoopEfficiencyEC");
  values->addRow(QStringLiteral("Collector Loop Efficiency"), CollectorLoopEfficiencyEC);
  IncidenceAngleModifierEC = NumberEdit(SolarPanelDetailsGB, "IncidenceAngleModifierEC");
  values->addRow(QStringLiteral("Incidence Angle Modifier"), IncidenceAngleModifierEC);
  DedecatedSolarTankVolumeEC = NumberEdit(SolarPanelDetailsGB, "DedecatedSolarTankVolumeEC");
  values->addRow(QStringLiteral("Dedicated solar storage (litres)"), DedecatedSolarTankVolumeEC);
  SeparateSolarCylinderCB =
      Box(SolarPanelDetailsGB, "Separate solar cylinder", "SeparateSolarCylinderCB");
  SolarPoweredPumpCB = Box(SolarPanelDetailsGB, "Solar powered pump", "SolarPoweredPumpCB");
  IsCommunitySolarCB = Box(SolarPanelDetailsGB, "Is community solar", "IsCommunitySolarCB");
  values->addRow(SeparateSolarCylinderCB);
  values->addRow(SolarPoweredPumpCB);
  values->addRow(IsCommunitySolarCB);
  solar->addLayout(values, 0, 0, 2, 1);

  SolarCollectorTypeRG = Group(SolarPanelDetailsGB, "Solar collector type",
                               {"Evacuated tube collector", "Flat plate collector", "Unglazed"},
                               "SolarCollectorTypeRG");
  solar->addWidget(SolarCollectorTypeRG, 0, 1);
  // The blank first item takes index 0, so the index equals the stored provision number and no
  // shift by one is needed.
  SolarServiceProvisionRG =
      Group(SolarPanelDetailsGB, "Service Provision",
            {"", "Space and water heatiing", "Space heatiing only", "Water heatiing only"},
            "SolarServiceProvisionRG");
  solar->addWidget(SolarServiceProvisionRG, 1, 1);
  // TSap10RadioGroup fills column by column: eight items in two columns give (8 + 2 - 1) / 2 = 4
  // rows, so North to South East stand on the left and South to North West on the right.
  SolarPannelDirectionRG = Group(SolarPanelDetailsGB, "Direction", Sap10DirectionItems(false),
                                 "SolarPannelDirectionRG", 2);
  solar->addWidget(SolarPannelDirectionRG, 2, 0);
  auto *pitchBox = new QVBoxLayout;
  SolarPannelPitchRG = Group(SolarPanelDetailsGB, "Pitch", Sap10PitchItems(), "SolarPannelPitchRG");
  pitchBox->addWidget(SolarPannelPitchRG);
  auto *custom = new QHBoxLayout;
  custom->addWidget(new QLabel(QStringLiteral("Custom pitch (degrees)"), SolarPanelDetailsGB));
  CustomPitchEC = NumberEdit(SolarPanelDetailsGB, "CustomPitchEC", 60);
  custom->addWidget(CustomPitchEC);
  custom->addStretch();
  pitchBox->addLayout(custom);
  solar->addLayout(pitchBox, 2, 1);
  SolarPannelsOvershadingRG = Group(SolarPanelDetailsGB, "Overshading", Sap10OvershadingItems(),
                                    "SolarPannelsOvershadingRG", 3);
  // Starts on index 3, "Modest 10% - 25%", until a load sets the dwelling's own value.
  SolarPannelsOvershadingRG->SetItemIndex(3);
  solar->addWidget(SolarPannelsOvershadingRG, 3, 0, 1, 2);
  solar->setRowStretch(4, 1);
  main->addWidget(SolarPanelDetailsGB, 3);

  auto *right = new QVBoxLayout;
  auto *wwhrs = new QGroupBox(QStringLiteral("Waste water heat recovery"), this);
  auto *wwhrsGrid = new QGridLayout(wwhrs);
  WasteWaterHeatRecoveryCB = Box(wwhrs, "WWHRS", "WasteWaterHeatRecoveryCB");
  WasteWaterHeatRecovery1DBBT = new QPushButton(QStringLiteral("Lookup..."), wwhrs);
  WasteWaterHeatRecovery1DBBT->setObjectName(QStringLiteral("WasteWaterHeatRecovery1DBBT"));
  WasteWaterHeatRecoveryDBST = new QLabel(wwhrs);
  WasteWaterHeatRecoveryDBST->setObjectName(QStringLiteral("WasteWaterHeatRecoveryDBST"));
  WasteWaterHeatRecoveryDBST->setFrameShape(QFrame::StyledPanel);
  WasteWaterHeatRecoveryDBST->setWordWrap(true);
  WasteWaterHeatRecoveryDBST->setMinimumHeight(40);
  WWHRDedicatedStorageVolumeEC = NumberEdit(wwhrs, "WWHRDedicatedStorageVolumeEC");
  wwhrsGrid->addWidget(WasteWaterHeatRecoveryCB, 0, 0);
  wwhrsGrid->addWidget(WasteWaterHeatRecovery1DBBT, 0, 1, Qt::AlignLeft);
  wwhrsGrid->addWidget(WasteWaterHeatRecoveryDBST, 1, 0, 1, 3);
  wwhrsGrid->addWidget(new QLabel(QStringLiteral("WWHR Dedicated storage volume (l)"), wwhrs), 2, 0,
                       1, 2);
  wwhrsGrid->addWidget(WWHRDedicatedStorageVolumeEC, 2, 2);
  wwhrsGrid->setColumnStretch(2, 1);
  right->addWidget(wwhrs);

  auto *fghrs = new QGroupBox(QStringLiteral("Flue gas heat recovery"), this);
  auto *fghrsBox = new QGridLayout(fghrs);
  FlueGasHeatRecoveryCB = Box(fghrs, "FGHRS", "FlueGasHeatRecoveryCB");
  FlueGassHeatRecoveryDBBT = new QPushButton(QStringLiteral("Lookup..."), fghrs);
  FlueGassHeatRecoveryDBBT->setObjectName(QStringLiteral("FlueGassHeatRecoveryDBBT"));
  FlueGasHeatRecoveryDBST = new QLabel(fghrs);
  FlueGasHeatRecoveryDBST->setObjectName(QStringLiteral("FlueGasHeatRecoveryDBST"));
  FlueGasHeatRecoveryDBST->setFrameShape(QFrame::StyledPanel);
  FlueGasHeatRecoveryDBST->setWordWrap(true);
  FlueGasHeatRecoveryDBST->setMinimumHeight(40);
  fghrsBox->addWidget(FlueGasHeatRecoveryCB, 0, 0);
  fghrsBox->addWidget(FlueGassHeatRecoveryDBBT, 0, 1, Qt::AlignLeft);
  fghrsBox->addWidget(FlueGasHeatRecoveryDBST, 1, 0, 1, 3);
  fghrsBox->setColumnStretch(2, 1);

  FGHRS_PV_GB = new QGroupBox(QStringLiteral("FGHRS PV Module"), fghrs);
  FGHRS_PV_GB->setObjectName(QStringLiteral("FGHRS_PV_GB"));
  auto *pv = new QGridLayout(FGHRS_PV_GB);
  auto *peak = new QHBoxLayout;
  peak->addWidget(new QLabel(QStringLiteral("Peak kW"), FGHRS_PV_GB));
  FGHRS_PhotovoltaicsPeakkWEC = NumberEdit(FGHRS_PV_GB, "FGHRS_PhotovoltaicsPeakkWEC");
  peak->addWidget(FGHRS_PhotovoltaicsPeakkWEC);
  peak->addStretch();
  pv->addLayout(peak, 0, 0, 1, 2);
  FGHRS_PVPitchRG = Group(FGHRS_PV_GB, "Pitch", Sap10PitchItems(), "FGHRS_PVPitchRG");
  // The module can also be stored as lying flat, hence the ninth item. The first eight directions
  // have the same codes as those of the solar panel.
  FGHRS_PVDirectionRG =
      Group(FGHRS_PV_GB, "Direction", Sap10DirectionItems(true), "FGHRS_PVDirectionRG", 2);
  FGHRS_PVOvershadingRG =
      Group(FGHRS_PV_GB, "Overshading", Sap10OvershadingItems(), "FGHRS_PVOvershadingRG", 2);
  FGHRS_PVOvershadingRG->SetItemIndex(3);
  pv->addWidget(FGHRS_PVPitchRG, 1, 0);
  pv->addWidget(FGHRS_PVDirectionRG, 1, 1);
  pv->addWidget(FGHRS_PVOvershadingRG, 2, 0, 1, 2);
  fghrsBox->addWidget(FGHRS_PV_GB, 2, 0, 1, 3);
  // Hidden until a photovoltaic flue gas product is known; TransferData and the lookup then show
  // it.
  FGHRS_PV_GB->hide();
  right->addWidget(fghrs);
  right->addStretch();
  main->addLayout(right, 2);

  // idClicked is sent for a user's click and not when code checks a button. Loading a stored
  // collector type therefore does not replace the stored efficiency and heat loss figures with the
  // defaults.
  ConnectContained(SolarCollectorTypeRG->Buttons, &QButtonGroup::idClicked, this,
                   &TSap10RenewableHWSPage::SolarCollectorTypeRGClick);
  ConnectContained(SolarPannelPitchRG->Buttons, &QButtonGroup::idClicked, this,
                   &TSap10RenewableHWSPage::SolarPannelPitchRGClick);
  // textEdited is sent for typing only, so the text written by the pitch handler does not set off
  // this one.
  ConnectContained(CustomPitchEC, &QLineEdit::textEdited, this,
                   &TSap10RenewableHWSPage::CustomPitchECChange);
  ConnectContained(WasteWaterHeatRecovery1DBBT, &QPushButton::clicked, this,
                   &TSap10RenewableHWSPage::WasteWaterHeatRecovery1DBBTClick);
  ConnectContained(FlueGassHeatRecoveryDBBT, &QPushButton::clicked, this,
                   &TSap10RenewableHWSPage::FlueGassHeatRecoveryDBBTClick);
}

// Hiding the box also affects what is stored: the next save finds it hidden and empties the
// collector area before reading it.
void TSap10RenewableHWSPage::SetSolarPanelDetailsVisible(bool Visible) {
  SolarPanelDetailsGB->setVisible(Visible);
}

// Fills the three collector figures with the defaults for the clicked type, replacing what they
// held. Flat plate, index 1, gives 0.75, 6.00 and 0.01610.
void TSap10RenewableHWSPage::SolarCollectorTypeRGClick() {
  const int type = SolarCollectorTypeRG->ItemIndex();
  // Guards the table lookup, as the index is -1 while nothing is selected.
  if (type < 0 || type > 2)
    return;
  const TCollectorDefaults &d = CollectorDefaults[type];
  SolarZeroLossEffEC->setText(Format("%0.2f", d.ZeroLossEff));
  SolarCollectorHeatLossCoefEC->setText(Format("%0.2f", d.HeatLossCoef));
  // Five decimals are needed here: with two, the evacuated tube value 0.00807 would turn into
  // 0.01.
  SecondOrderSolarCollectorHeatLossCoefEC->setText(Format("%0.5f", d.SecondOrderCoef));
}

void TSap10RenewableHWSPage::SetupSolarDirectionControl() {
  // A horizontal panel, index 0, faces no direction. The disabled group keeps its selection, which
  // is still stored and is usable again once another pitch is chosen. With no pitch selected the
  // group stays enabled.
  SolarPannelDirectionRG->setEnabled(SolarPannelPitchRG->ItemIndex() != 0);
}

void TSap10RenewableHWSPage::SolarPannelPitchRGClick() {
  SetupSolarDirectionControl();
  const int pitch = SolarPannelPitchRG->ItemIndex();
  // Index 2 writes 45 into the edit. An index of -1 leaves the custom pitch as it is.
  if (pitch >= 0 && pitch <= 4)
    CustomPitchEC->setText(QString::number(PitchDegrees[pitch]));
}

void TSap10RenewableHWSPage::CustomPitchECChange() {
  if (FromTheBack)
    return;
  // When this raises, for instance on an emptied edit, the lines below do not run and the pitch
  // group keeps its last selection.
  const int degrees = StrToInt(CustomPitchEC->text()); // raises for a text that is no number
  // Stays -1 when no listed pitch matches, which clears the group. Typing 45 first gives 4, which
  // matches nothing, and then 45, which selects index 2.
  int index = -1;
  for (int i = 0; i < 5; ++i)
    if (PitchDegrees[i] == degrees)
      index = i;
  // Setting the index in code sends no click, so the pitch handler does not write over the text
  // being typed.
  SolarPannelPitchRG->SetItemIndex(index);
  SetupSolarDirectionControl();
}

// Used by the lookups, which change the dwelling as soon as their dialog is accepted instead of at
// the next save. The callback is optional.
void TSap10RenewableHWSPage::DisableCancel() {
  if (OnDisableCancel)
    OnDisableCancel();
}

// Shows system 1 and system 2 side by side, split by a slash. The dwelling must not be null here;
// both callers have checked it.
void TSap10RenewableHWSPage::ShowWWHRSSummary() {
  TSAP_10_Dwelling *d = Dwelling();
  WasteWaterHeatRecoveryDBST->setText(WWHRSummary(d->WWHRSystem1(), d->getAS(AS_WWHRSystem1Line)) +
                                      QStringLiteral(" / ") +
                                      WWHRSummary(d->WWHRSystem2(), d->getAS(AS_WWHRSystem2Line)));
}

void TSap10RenewableHWSPage::CheckFields() {
  // Called for its exception alone. TransferData runs this before its first write, so a custom
  // pitch that is no whole number refuses the save with the dwelling unchanged.
  StrToInt(CustomPitchEC->text());
}

// Direction 1 loads the controls and another value stores them. The two halves mirror each other,
// so a field added to one needs its counterpart in the other, with the same shift between index
// and code.
void TSap10RenewableHWSPage::TransferData(int Direction) {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TSAP_Data &s = *d->SAP_Data();
  TSAP_10_Data &t = *d->SAP_10_Data();

  if (Direction == 1) {
    // The stored pitch and custom pitch are shown as they are: neither rewrites the other.
    const bool wasFromTheBack = FromTheBack;
    // The earlier value is put back at the end of the load, so a load that runs inside another one
    // does not lower the flag too soon.
    FromTheBack = true;
    SolarPannelDirectionRG->SetItemIndex(CodeIndex(t.SAP10SolarTankDirections));
    SolarPannelPitchRG->SetItemIndex(CodeIndex(s.SolarPannelPitch));
    CustomPitchEC->setText(Format("%d", t.CustomSolarPannelPitch));
    SetupSolarDirectionControl();
    SolarCollectorTypeRG->SetItemIndex(CodeIndex(s.SolarCollectorType));
    SolarPannelsOvershadingRG->SetItemIndex(s.SolarPannelsOvershading);
    SeparateSolarCylinderCB->setChecked(s.SeparateSolarCylinder);
    // Only 2 means declared values. Another number loads as unticked, and the next save stores 1
    // for it.
    DeclaredValuesCB->setChecked(s.Solar_Panel_Collector_Data_Source == 2);
    SolarPoweredPumpCB->setChecked(s.SolarPoweredPump);
    DedecatedSolarTankVolumeEC->setText(F2(s.SolarTankVolume));
    SolarPanelAreaEC->setText(F2(s.SolarPannelArea));
    SolarZeroLossEffEC->setText(F2(s.SolarZeroLossEff));
    SolarCollectorHeatLossCoefEC->setText(F2(s.SolarCollectorHeatLossCoef));
    CollectorLoopEfficiencyEC->setText(F2(t.CollectorLoopEfficiency));
    IncidenceAngleModifierEC->setText(F2(t.IncidenceAngleModifier));
    IsCommunitySolarCB->setChecked(t.IsCommunitySolar);
    SolarServiceProvisionRG->SetItemIndex(int(t.SolarServiceProvision));
    SecondOrderSolarCollectorHeatLossCoefEC->setText(
        Format("%0.5f", d->getAR(AR_SolarSecondOrderCoefficient)));

    WasteWaterHeatRecoveryCB->setChecked(d->getAB(AB_WWHRSPresent));
    ShowWWHRSSummary();
    FlueGasHeatRecoveryCB->setChecked(d->getAB(AB_FGHRSFitted));
    const TFGHR *fghr = d->GetFGHRSystem();
    FlueGasHeatRecoveryDBST->setText(fghr ? fghr->getSummaryStr() : QString());
    // Follows the product and not the tick box, so the module's inputs stay visible while a
    // photovoltaic product is stored but unticked.
    FGHRS_PV_GB->setVisible(fghr && fghr->IsPhotoVoltaic());
    WWHRDedicatedStorageVolumeEC->setText(F2(d->getAR(AR_WWHRSDedicatedVolume)));
    FGHRS_PhotovoltaicsPeakkWEC->setText(F2(d->getAR(AR_FGHRSPVPeakPower)));
    FGHRS_PVPitchRG->SetItemIndex(CodeIndex(d->getAI(AI_FGHRSPVPitch)));
    FGHRS_PVDirectionRG->SetItemIndex(CodeIndex(t.FGHRS_PVDirection));
    FGHRS_PVOvershadingRG->SetItemIndex(d->getAI(AI_FGHRSPVOvershading));
    FromTheBack = wasFromTheBack;
    return;
  }

  CheckFields();
  if (SolarPanelDetailsGB->isHidden())
    SolarPanelAreaEC->clear();
  s.SolarPannelArea = ValFloat(SolarPanelAreaEC->text());
  // No selection, index -1, is stored as 0. South, index 4, is stored as 5, and CodeIndex turns it
  // back into 4 on the next load.
  t.SAP10SolarTankDirections = TSAP10SolarTankDirections(SolarPannelDirectionRG->ItemIndex() + 1);
  s.SolarPannelPitch = SolarPannelPitchs(SolarPannelPitchRG->ItemIndex() + 1);
  t.CustomSolarPannelPitch = StrToInt(CustomPitchEC->text());
  s.SolarCollectorType = SolarCollectorTypes(SolarCollectorTypeRG->ItemIndex() + 1);
  s.SolarPannelsOvershading = SolarPannelsOvershadingRG->ItemIndex();
  s.SeparateSolarCylinder = SeparateSolarCylinderCB->isChecked();
  s.Solar_Panel_Collector_Data_Source = DeclaredValuesCB->isChecked() ? 2 : 1;
  s.SolarPoweredPump = SolarPoweredPumpCB->isChecked();
  s.SolarTankVolume = ValFloat(DedecatedSolarTankVolumeEC->text());
  s.SolarZeroLossEff = ValFloat(SolarZeroLossEffEC->text());
  s.SolarCollectorHeatLossCoef = ValFloat(SolarCollectorHeatLossCoefEC->text());
  t.CollectorLoopEfficiency = ValFloat(CollectorLoopEfficiencyEC->text());
  t.IncidenceAngleModifier = ValFloat(IncidenceAngleModifierEC->text());
  t.IsCommunitySolar = IsCommunitySolarCB->isChecked();
  // A stored provision outside the four items loads as no selection, -1. The lower bound turns
  // that into 0, the blank item, so that a negative number is not stored.
  t.SolarServiceProvision =
      TSolarServiceProvision(std::max(0, SolarServiceProvisionRG->ItemIndex()));
  d->SetAR(AR_SolarSecondOrderCoefficient,
           ValFloat(SecondOrderSolarCollectorHeatLossCoefEC->text()));
  // The ticks are stored apart from the products: clearing a box leaves the product line and its
  // record in the dwelling.
  d->SetAB(AB_WWHRSPresent, WasteWaterHeatRecoveryCB->isChecked());
  d->SetAB(AB_FGHRSFitted, FlueGasHeatRecoveryCB->isChecked());
  d->SetAR(AR_WWHRSDedicatedVolume, ValFloat(WWHRDedicatedStorageVolumeEC->text()));
  d->SetAR(AR_FGHRSPVPeakPower, ValFloat(FGHRS_PhotovoltaicsPeakkWEC->text()));
  d->SetAI(AI_FGHRSPVPitch, FGHRS_PVPitchRG->ItemIndex() + 1);
  t.FGHRS_PVDirection = TSAP10SolarTankDirections(FGHRS_PVDirectionRG->ItemIndex() + 1);
  d->SetAI(AI_FGHRSPVOvershading, FGHRS_PVOvershadingRG->ItemIndex());
}

// Sets free the showers whose connection no longer fits the dwelling's systems, and returns how
// many were changed so that the caller can report it only when needed. It reads the dwelling's
// records, so new ones must be installed before the call.
int DisconnectShowerOutlets(std::vector<std::unique_ptr<TSAP_10_ShowerOutlet>> &Outlets,
                            const TSAP_10_Base_Dwelling &D) {
  const int first = Kind(D.WWHRSystem1());
  const int second = Kind(D.WWHRSystem2());
  int changed = 0;
  for (const auto &o : Outlets) {
    const TConnectedToWWHRS c = o->ShowerWWHRS();
    // Storage is checked against system 1, because a storage product is kept in that place. If
    // system 1 changes from instantaneous, kind 1, to storage, kind 2, showers on instantaneous
    // system 1 are disconnected and storage ones stay.
    if ((c == ctwInstantaneousWWHRS1 && first != 1) ||
        (c == ctwInstantaneousWWHRS2 && second != 1) || (c == ctwStorageWWHRS && first != 2)) {
      o->SetShowerWWHRS(ctwNone);
      ++changed;
    }
  }
  return changed;
}

// Opens the waste water dialog with the dwelling's present values and, if it is accepted, writes
// products, shower counts and volume straight to the dwelling. Cancelling leaves the dwelling
// unchanged, since the writes come after exec.
void TSap10RenewableHWSPage::WasteWaterHeatRecovery1DBBTClick() {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TzWHRRDlg &dlg = zWHRRDlg();
  TSingletonRef<TProductDatabasesSingle> products;
  dlg.zTableStringToLookup = WWHRTable;
  dlg.IsSAP10Dwelling = true;
  // Null when there is no database information; the revision text is then left blank.
  const TDAT_FileInformation *pcdb = products->PCDF10_Inf();
  dlg.DataBaseVersionNumberST->setText(
      Format("Database revision %s", pcdb ? pcdb->RevisionNo() : QString()));
  dlg.WWHR_TotalBatherroomsEC->setValue(d->getAI(AI_WWHRSRoomsWithBathOrShower));
  dlg.WWHR_ShowersWithBath1EC->setValue(d->getAI(AI_WWHRS1ShowersWithBath));
  dlg.WWHR_ShowersWithOUTBath1EC->setValue(d->getAI(AI_WWHRS1ShowersWithoutBath));
  dlg.WWHR_ShowersWithOUTBath2EC->setValue(d->getAI(AI_WWHRS2ShowersWithoutBath));
  dlg.WWHR_ShowersWithBath2EC->setValue(d->getAI(AI_WWHRS2ShowersWithBath));
  dlg.WWHRTotalShowersAndBathsSP->setValue(d->getAI(AI_StorageWWHRSShowers));
  dlg.WWHR_BathsAndShowersToWWHRSSP->setValue(d->getAI(AI_StorageWWHRSShowersServed));
  dlg.WWHRDedicatedStorageVolumeEC->setText(F2(d->getAR(AR_WWHRSDedicatedVolume)));
  const QString line1 = d->getAS(AS_WWHRSystem1Line);
  const QString line2 = d->getAS(AS_WWHRSystem2Line);
  const TWWHR system1(WWHRTable, line1);
  if (system1.IsStorage()) {
    dlg.SetSystem(TzWHRRDlg::ssStorage, system1.getSummaryStr(), line1);
    // The slots not in use are blanked as well, because the dialog outlives this call and may
    // still hold the lines of an earlier lookup.
    dlg.SetSystem(TzWHRRDlg::ssSystem1, QString(), QString());
    dlg.SetSystem(TzWHRRDlg::ssSystem2, QString(), QString());
  } else {
    dlg.SetSystem(TzWHRRDlg::ssSystem1, system1.getSummaryStr(), line1);
    dlg.SetSystem(TzWHRRDlg::ssSystem2, TWWHR(WWHRTable, line2).getSummaryStr(), line2);
    dlg.SetSystem(TzWHRRDlg::ssStorage, QString(), QString());
  }
  // The lists are filled before the manufacturer is selected, as there has to be an entry to
  // select.
  dlg.FillLists();
  if (!system1.Brand.isEmpty())
    dlg.SelectManufacturer(system1.Brand);
  if (dlg.exec() != QDialog::Accepted)
    return;

  const QString saved1 = !dlg.SavedSystem1ST->text().isEmpty() ? dlg.SavedSystem1ST->text()
                                                               : dlg.SavedStorageSystemST->text();
  const QString saved2 = dlg.SavedSystem2ST->text();
  // Both the records and the lines are replaced. Without a registered record class ReplaceWWHR
  // changes nothing, and the lines alone carry the choice.
  ReplaceWWHR(*d, 1, saved1);
  ReplaceWWHR(*d, 2, saved2);
  d->SetAS(AS_WWHRSystem1Line, saved1);
  d->SetAS(AS_WWHRSystem2Line, saved2);
  d->SetAI(AI_WWHRSRoomsWithBathOrShower, dlg.WWHR_TotalBatherroomsEC->value());
  d->SetAI(AI_WWHRS1ShowersWithBath, dlg.WWHR_ShowersWithBath1EC->value());
  d->SetAI(AI_WWHRS1ShowersWithoutBath, dlg.WWHR_ShowersWithOUTBath1EC->value());
  d->SetAI(AI_WWHRS2ShowersWithoutBath, dlg.WWHR_ShowersWithOUTBath2EC->value());
  d->SetAI(AI_WWHRS2ShowersWithBath, dlg.WWHR_ShowersWithBath2EC->value());
  d->SetAI(AI_StorageWWHRSShowers, dlg.WWHRTotalShowersAndBathsSP->value());
  d->SetAI(AI_StorageWWHRSShowersServed, dlg.WWHR_BathsAndShowersToWWHRSSP->value());
  d->SetAR(AR_WWHRSDedicatedVolume, ValFloat(dlg.WWHRDedicatedStorageVolumeEC->text()));
  // The page has its own edit for this volume, and TransferData stores that one. Without this
  // refresh the next save would put the old volume back over the one from the dialog.
  WWHRDedicatedStorageVolumeEC->setText(F2(d->getAR(AR_WWHRSDedicatedVolume)));

  DisableCancel();
  ShowWWHRSSummary();
  WasteWaterHeatRecoveryCB->setChecked(true);
  // Done after the new records are in place, because the showers are checked against them. The
  // callback may be absent or return null, and the change is reported only if a shower was
  // actually disconnected.
  if (ShowerOutlets) {
    if (auto *outlets = ShowerOutlets())
      if (DisconnectShowerOutlets(*outlets, *d) > 0 && OnShowerOutletsChanged)
        OnShowerOutletsChanged();
  }
  Changed();
}

// Opens the flue gas dialog on the dwelling's present product and, if it is accepted, stores the
// chosen one at once.
void TSap10RenewableHWSPage::FlueGassHeatRecoveryDBBTClick() {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TzFGHRDlg &dlg = zFGHRDlg();
  TSingletonRef<TProductDatabasesSingle> products;
  dlg.zTableStringToLookup = FGHRTable;
  const TDAT_FileInformation *pcdb = products->PCDF10_Inf();
  dlg.DataBaseVersionNumberST->setText(
      Format("Database revision %s", pcdb ? pcdb->RevisionNo() : QString()));
  const TFGHR *current = d->GetFGHRSystem();
  const QString currentLine = current ? current->OriginalStr : QString();
  // Three dots stand for no product. The same text is tested after the dialog closes, so the two
  // places must stay alike.
  dlg.SavedSystemST->setText(currentLine.isEmpty() ? QStringLiteral("...") : currentLine);
  dlg.FillLists();
  // The product is preselected only if it came from a stored line, as the blank record has no
  // manufacturer or product to look for.
  if (current && !currentLine.isEmpty()) {
    dlg.SelectManufacturer(current->Brand);
    dlg.SelectProduct(current->Index);
  }
  if (dlg.exec() != QDialog::Accepted)
    return;
  const QString line = dlg.SavedSystemST->text();
  if (line == u"...")
    return; // nothing was chosen and there was nothing before
  DisableCancel();
  // The label and the module box below are filled from this local record. ReplaceFGHR may free the
  // one current points to, so current must not be used after that call.
  const TFGHR chosen(FGHRTable, line);
  // Without the record class registered the dwelling keeps the line alone.
  if (TFGHR *made = TSeamPtr<TFGHR>::NewFromLine(FGHRTable, line))
    ReplaceFGHR(*d, made);
  d->SetAS(AS_FGHRSLine, line);
  FlueGasHeatRecoveryDBST->setText(chosen.getSummaryStr());
  FlueGasHeatRecoveryCB->setChecked(true);
  // This only shows or hides the module's inputs; their values reach the dwelling with the next
  // save.
  FGHRS_PV_GB->setVisible(chosen.IsPhotoVoltaic());
  Changed();
}

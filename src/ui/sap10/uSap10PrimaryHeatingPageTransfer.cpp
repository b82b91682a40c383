/*
 * Carries the primary heating page's values between its controls and the dwelling, for whichever
 * of the two main systems is on show. TransferData loads the page or stores it, and leaves the
 * values of the shown system to SetupPrimaryHeatingControls and PulldownPrimaryHeatingControls.
 * MainHeatingNumberChange uses the same pair to switch systems, storing the system being left
 * before the other is shown. FromTheBack is raised during a load, so that the switch made then
 * skips its storing half. The flow temperature is read strictly ahead of the writes, and a text
 * that does not read stops the operation with an exception while the dwelling is still untouched.
 */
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
#include "uSap10PrimaryHeatingPage.h"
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

// ---- Switching main systems --------------------------------------------------------------

void TSap10PrimaryHeatingPage::MainHeatingNumberChange() {
  // The radios have already moved when this runs, so this is the system to show next, and the
  // controls still hold the values of the other one.
  const int shown = ShownNumber();
  if (!FromTheBack) {
    // The system shown until now is written first; refuse the switch before anything of
    // either system is written when its flow temperature does not read.
    try {
      // Called for its exception alone; PulldownPrimaryHeatingControls reads the value again when
      // it stores it.
      ReadHeatDistribution();
    } catch (...) {
      // The radios are blocked while the choice is put back, so that this does not count as
      // another switch. With 2 as the new number the user was leaving system 1, so system 1 is
      // checked again.
      const QSignalBlocker b1(MainHeatingSystem1CB), b2(MainHeatingSystem2CB);
      (shown == 1 ? MainHeatingSystem2CB : MainHeatingSystem1CB)->setChecked(true);
      // Passed on once the radio is back. Nothing below has run yet, so the number label, the
      // visible controls and both stored systems still agree.
      throw;
    }
  }
  // The share, the tariff and the whole-house choice are stored once for the dwelling, not for
  // each system, and they appear only beside system 1.
  const bool one = shown == 1;
  MainHeatingSystemNumberST->setText(one ? QStringLiteral("1") : QStringLiteral("2"));
  MainHeatingSystem1FractionEC->setVisible(one);
  DwellingHasTwoMainHeatingSystemsCB->setEnabled(one);
  BothSystemsHeatWholeHouseCB->setVisible(one);
  ElectTarrifST->setVisible(one);
  ElectTarrifCB->setVisible(one);
  if (!FromTheBack) {
    // Has to come before the setup below, which refills the same controls: the other way round,
    // the new system's values would be stored over the system being left. When 2 is shown next,
    // system 1 is stored here.
    PulldownPrimaryHeatingControls(one ? 2 : 1);
    DisableCancel();
    Changed();
  }
  SetupPrimaryHeatingControls(shown);
  // The edit's own hidden flag is tested, which setVisible above has set, so the caption follows
  // the edit even while the page is not on screen.
  MainHeatingSystem1FractionST->setVisible(Shown(MainHeatingSystem1FractionEC));
}

// ---- Set up and pull down -----------------------------------------------------------------

void TSap10PrimaryHeatingPage::SetupPrimaryHeatingControls(int MainHeatingNumberToUse) {
  // The lists are set from the group down to the fuel, and the change handlers are called by hand
  // between the steps, so that a later list is searched only after the wider choice has been
  // applied. Without a record for this number the controls keep what they showed.
  TSAP_10_Base_Dwelling *d = MainSystemDwelling(MainHeatingNumberToUse);
  if (!d)
    return;
  FillGroupList();
  const TSAP_10_Data &t = *d->SAP_10_Data();
  const TSAP_Data &s = *d->SAP_Data();

  // Group.
  const TSAP10HeatingGroup *group = t.PrimeHeatingGroup();
  const int ordinal = group ? int(group->HeatingSystemGroup()) : 0;
  // The group's ordinal is also its row: ordinal 3 selects row 3. Ordinal 0, used when no group is
  // stored, and an ordinal beyond the list both leave the list without a selection.
  PrimSpaceHeatingGroupCB->setCurrentIndex(
      ordinal > 0 && ordinal < PrimSpaceHeatingGroupCB->count() ? ordinal : -1);
  if (Shown(PrimSpaceHeatingGroupCB))
    PrimSpaceHeatingGroupCBChange();

  // Sub-group, found from the stored system and fuel; then the controls list.
  const TSAP10HeatingSystem *system = t.GetPrimeHeatingSystem();
  const TSap10Fuel *fuel = t.PrimeFuel();
  // ItemObject gives null for row -1, so without a selected group no sub-group is searched for.
  if (const auto *shownGroup = ItemObject<TSAP10HeatingGroup>(
          PrimSpaceHeatingGroupCB, PrimSpaceHeatingGroupCB->currentIndex()))
    PrimSpaceHeatingSubGroupCB->setCurrentIndex(StoredSubGroupIndex(*shownGroup, system, fuel));
  PrimSpaceHeatingSubGroupCBChange();
  FillHeatingControlsList();

  // System and controls.
  if (Shown(PrimSpaceHeatingSystemCB) && system)
    PrimSpaceHeatingSystemCB->setCurrentIndex(
        PrimSpaceHeatingSystemCB->findText(system->SystemName(), Qt::MatchExactly));
  // findText gives -1 for a name the list does not offer, so a stored control that does not fit
  // the group shows as no choice instead of as some other control.
  PrimSpaceHeatingComtrolsCB->setCurrentIndex(
      t.PrimControlType ? PrimSpaceHeatingComtrolsCB->findText(t.PrimControlType->ControlsName(),
                                                               Qt::MatchExactly)
                        : -1);
  PrimSpaceHeatingSystemCBChange();

  // Fuel.
  PrimSpaceHeatingFuelCB->setCurrentIndex(
      fuel ? PrimSpaceHeatingFuelCB->findText(fuel->ShortName(), Qt::MatchExactly) : -1);
  PrimSpaceHeatingFuelCBChange();

  // Source of efficiency, and the summary of a product chosen from the database.
  UncheckAll({UseDefaultSEDBUKRB, zSelectBoilerRB});
  // Another source, such as id_NotNeededSourceOfBoilerEffs, leaves both radios clear after the
  // reset above.
  if (t.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault)
    UseDefaultSEDBUKRB->setChecked(true);
  else if (t.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs)
    zSelectBoilerRB->setChecked(true);
  // The label may still hold the product of the system shown before, so text and tool tip are both
  // emptied when this system has no database product.
  if (t.SourceOfBoilerEff != id_FromDatabaseSourceOfBoilerEffs) {
    SelectedBoilerST->clear();
    SelectedBoilerST->setToolTip(QString());
  } else if (t.GetIsHeatPump()) {
    SelectedBoilerST->setText(d->getHeatPumpSummaryStr());
    SelectedBoilerST->setToolTip(QString());
  } else {
    const QString summary = d->getBoilerSummaryStr(true);
    SelectedBoilerST->setText(summary);
    // replace works in place, so a copy is changed and the label keeps its slashes. A summary of
    // "A/B" gives a tool tip with A above B.
    SelectedBoilerST->setToolTip(QString(summary).replace(u'/', u'\n'));
  }

  // Flags and edits.
  BoilerInterlockCB->setChecked(s.BoilerInterlock);
  HeatPumpInstalledToMisCB->setChecked(t.HeatPumpInstalledToMIS);
  PrimaryHeatingMakeEC->setText(s.PrimaryRoomHeatingBoilerMake);
  PrimaryHeatingModelEC->setText(s.PrimaryRoomHeatingBoilerModel);
  PrimaryHeatingDeclaredSEDBUKEC->setText(Format("%0.2f", s.PrimaryRoomHeatingDeclaredSEDBUK));
  PrimaryHeatingUseManuSEDBUKCB->setChecked(t.PrimaryRoomHeatingUseManuSEDBUK);
  PrimaryHeatingUseManuSEDBUKGB->setVisible(Shown(PrimaryHeatingUseManuSEDBUKCB) &&
                                            PrimaryHeatingUseManuSEDBUKCB->isChecked());
  // A stored number at or beyond the length of the list shows no choice.
  PrimaryHeaterTestMethodCB->setCurrentIndex(s.PrimaryRoomHeaterTestMethod <
                                                     PrimaryHeaterTestMethodCB->count()
                                                 ? s.PrimaryRoomHeaterTestMethod
                                                 : -1);

  // Emitters: every radio cleared, so a system without an emitter shows none.
  QRadioButton *emitters[] = {RadiatorsRB, UnderfloorConcreteRB, UnderfloorTimberRB,
                              UnderfloorScreedRB, FanCoilUnitsRB};
  UncheckAll(
      {RadiatorsRB, UnderfloorConcreteRB, UnderfloorTimberRB, UnderfloorScreedRB, FanCoilUnitsRB});
  // Codes 1 to 5 follow the order of the array above: code 3 checks emitters[2],
  // UnderfloorTimberRB. Another code leaves the five radios clear.
  const int emitter = int(s.WetHeatingEmitter);
  if (emitter >= 1 && emitter <= 5)
    emitters[emitter - 1]->setChecked(true);
  // Called directly so that it also runs for a system without an emitter, where no radio gets
  // checked.
  EmittersChanged();

  // Community heating distribution.
  CommunityHeatingFrame->SetDwelling(Dwelling());
  // The frame gets the page's own dwelling first and then the record of the shown system, which
  // differ in role when system 2 is on show.
  CommunityHeatingFrame->SetupDistribution(*d);

  // Which efficiency-source and emitter controls the shown system has.
  SetupEfficiencySourceControls();
  SetupHeatEmitterControls();

  // Pump, installer and distribution flags; the oil pump only with an oil fuel.
  PumpInHeatedSpaceCB->setChecked(s.PumpInHeatedSpace);
  CentralHeatingPump2013OrLaterCB->setChecked(d->getAB(AB_CentralHeatingPump2013));
  MCSApprovedInstallerCB->setChecked(d->getAB(AB_MCSInstalledHeatPump));
  HeatDistributionEC->setText(Format("%d", t.HeatDistribution));
  OilPumpInHeatedSpaceCB->setChecked(s.OilPumpInHeatedSpace);
  SEDBUKFannedFlueCB->setChecked(s.SEDBUKFannedFlue);
  UnderfloorHeatingAlsoHasRadiatorsCB->setChecked(d->getAB(AB_UnderfloorAlsoHasRadiators));
  // Ticked on each setup and not taken from the record; PulldownPrimaryHeatingControls does not
  // store it either.
  UseBoilerEffAgainstFabricCB->setChecked(true);
  // The fuel is taken from the list and not from the record, so the pump box follows what the user
  // sees. No selected fuel gives null and hides it.
  const TSap10Fuel *shownFuel =
      ItemObject<TSap10Fuel>(PrimSpaceHeatingFuelCB, PrimSpaceHeatingFuelCB->currentIndex());
  OilPumpInHeatedSpaceCB->setVisible(shownFuel && shownFuel->FuelGroup() == id_Oil);

  // Range cooker values, solid fuel room heater, flue and draught types.
  RangeCookerEmissionFactorEC->setText(Format("%0.4f", s.RangeCookerEmissionFactor));
  RangeCookerHeatTransferToWaterEC->setText(Format("%0.4f", s.RangeCookerHeatTransferToWater));
  DelayedStartThermostatCB->setChecked(s.DelayedStartThermostat);
  isHETASPrimSolidFuelRoomHeaterCB->setChecked(s.isHETASPrimSolidFuelRoomHeater);
  QRadioButton *flues[] = {FlueUnknownRB, FlueOpenRB, FlueRoomSealedRB};
  // The stored number is the array index, so the array has to keep the order of the flue type's
  // values: 1 checks FlueOpenRB. A number above 2 leaves the radios as they are.
  if (int(s.zFlueTypeV98) <= 2)
    flues[int(s.zFlueTypeV98)]->setChecked(true);
  QRadioButton *draughts[] = {DraughtUnknownRB, DraughtNaturalRB, DraughtFannedRB};
  if (int(s.DraughtTypeV98) <= 2)
    draughts[int(s.DraughtTypeV98)]->setChecked(true);

  // A water-only heat pump as the second system shows no space-heating distribution.
  if (MainHeatingNumberToUse == 2) {
    // Kept as the last step, so that no setup above can show again what is hidden here.
    const THeatPumpSAP10 *heatPump = Dwelling()->HeatPump();
    if (heatPump && heatPump->ServiceProvision == WaterHeatingOnlyProvision)
      HideSpaceHeatingDistributionControls();
  }
}

// Stores the controls in the record of system 1 or 2, the reverse of SetupPrimaryHeatingControls.
// Visibility counts as input: a hidden system list, efficiency box or flue box may still hold an
// earlier choice, so a default is stored in its place. The controls must therefore still be set up
// for the system whose number is passed.
void TSap10PrimaryHeatingPage::PulldownPrimaryHeatingControls(int MainHeatingNumberToUse) {
  TSAP_10_Base_Dwelling *d = MainSystemDwelling(MainHeatingNumberToUse);
  if (!d)
    return;
  // Read strictly before anything is written, so a refused text leaves the system as it was.
  const int heatDistribution = ReadHeatDistribution();
  TSAP_10_Data &t = *d->SAP_10_Data();
  TSAP_Data &s = *d->SAP_Data();
  const TSapTablesContext &tables = d->Tables();

  // Group, system, controls and fuel; with the system list hidden, the group's default.
  TSAP10HeatingGroup *group = GetSelectedPrimaryHeatingGroup();
  t.SetPrimeHeatingGroup(group);
  TSAP10HeatingSystem *system = ItemObject<TSAP10HeatingSystem>(
      PrimSpaceHeatingSystemCB, PrimSpaceHeatingSystemCB->currentIndex());
  // A hidden list can keep a selection that does not belong to the current group, so its row is
  // not used. When there are no heating tables to look up code 0 in, null is stored.
  if (!system || !Shown(PrimSpaceHeatingSystemCB))
    system = tables.HasHeatingTables() ? tables.HeatingSystemByCode(group, 0) : nullptr;
  t.SetPrimeHeatingSystem(system);
  t.PrimControlType = GetSelectedPrimaryControlType();
  t.SetPrimeFuel(GetSelectedPrimaryFuel());
  // Source of efficiency: not needed when its box is hidden.
  s.CHPFuelName.clear();
  // With the box shown but neither radio in force, for example a default radio that is checked yet
  // disabled, the stored source is left as it was.
  if (Shown(BoilerEfficGB)) {
    if (UseDefaultSEDBUKRB->isEnabled() && UseDefaultSEDBUKRB->isChecked())
      t.SourceOfBoilerEff = id_SourceOfBoilerEffsDefault;
    else if (zSelectBoilerRB->isChecked())
      t.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  } else {
    t.SourceOfBoilerEff = id_NotNeededSourceOfBoilerEffs;
  }
  // Flags and the declared product details.
  s.BoilerInterlock = Shown(BoilerInterlockCB) && BoilerInterlockCB->isChecked();
  t.HeatPumpInstalledToMIS = HeatPumpInstalledToMisCB->isChecked();
  s.PrimaryRoomHeatingBoilerMake = PrimaryHeatingMakeEC->text();
  s.PrimaryRoomHeatingBoilerModel = PrimaryHeatingModelEC->text();
  // Unlike the flow temperature, a text here that is no number does not stop the save; the stored
  // figure simply stays.
  ReadRealInto(PrimaryHeatingDeclaredSEDBUKEC, s.PrimaryRoomHeatingDeclaredSEDBUK);
  t.PrimaryRoomHeatingUseManuSEDBUK = PrimaryHeatingUseManuSEDBUKCB->isChecked();
  s.PrimaryRoomHeaterTestMethod = PrimaryHeaterTestMethodCB->currentIndex();
  // Flue, pump and distribution flags; radiators with underfloor only with emitters.
  s.SEDBUKFannedFlue = SEDBUKFannedFlueCB->isChecked();
  s.PumpInHeatedSpace = PumpInHeatedSpaceCB->isChecked();
  d->SetAB(AB_CentralHeatingPump2013, CentralHeatingPump2013OrLaterCB->isChecked());
  d->SetAB(AB_MCSInstalledHeatPump, MCSApprovedInstallerCB->isChecked());
  t.HeatDistribution = heatDistribution;
  s.OilPumpInHeatedSpace = OilPumpInHeatedSpaceCB->isChecked();
  d->SetAB(AB_UnderfloorAlsoHasRadiators,
           UnderfloorHeatingAlsoHasRadiatorsCB->isChecked() && Shown(HeatEmmiterRG));
  // Community heating distribution.
  CommunityHeatingFrame->SetDwelling(Dwelling());
  CommunityHeatingFrame->PulldownDistribution(*d);
  // The older community inputs are not used by SAP 10.
  s.FractionHeatFromCHP = 0;
  s.Geothermal = false;
  s.CommunityHeatingsBoilerEfficiency = 0;
  s.ElecEffOfCHP = 0;
  s.HeatEffOfCHP = 0;
  // Emitter and range cooker values.
  const int g = int(group->HeatingSystemGroup());
  // The checked radio is not stored directly. The rule also gets the group and whether the emitter
  // box is shown, so it can tell a live choice from one left in a hidden box.
  s.WetHeatingEmitter =
      WetHeatingEmitters(WetHeatingEmitterToStore(g, Shown(HeatEmmiterRG), CheckedEmitterCode()));
  ReadRealInto(RangeCookerEmissionFactorEC, s.RangeCookerEmissionFactor);
  ReadRealInto(RangeCookerHeatTransferToWaterEC, s.RangeCookerHeatTransferToWater);
  // Solid fuel room heater and delayed start thermostat.
  s.isHETASPrimSolidFuelRoomHeater =
      Shown(isHETASPrimSolidFuelRoomHeaterCB) && isHETASPrimSolidFuelRoomHeaterCB->isChecked();
  s.DelayedStartThermostat = DelayedStartThermostatCB->isChecked();
  // Flue and draught types; unknown when they or the efficiency box are hidden.
  if (FlueUnknownRB->isChecked())
    s.zFlueTypeV98 = id_UnknownFlueType;
  else if (FlueOpenRB->isChecked())
    s.zFlueTypeV98 = id_OpenFlueType;
  else if (FlueRoomSealedRB->isChecked())
    s.zFlueTypeV98 = id_RoomSealedFlueType;
  if (DraughtUnknownRB->isChecked())
    s.DraughtTypeV98 = id_UnknownDraughtType;
  else if (DraughtNaturalRB->isChecked())
    s.DraughtTypeV98 = id_NaturalDraughtType;
  else if (DraughtFannedRB->isChecked())
    s.DraughtTypeV98 = id_FannedDraughtType;
  // Comes after the radios have been read, to override them. Shown looks at a widget's own flag
  // and not at its surroundings, so both boxes have to be asked.
  if (!Shown(FlueTypeGB) || !Shown(BoilerEfficGB)) {
    s.zFlueTypeV98 = id_UnknownFlueType;
    s.SEDBUKFannedFlue = false;
    // The check box is cleared along with the record, so the old tick does not come back at the
    // next save if the box is shown again.
    SEDBUKFannedFlueCB->setChecked(false);
  }
  if (!Shown(DraughtTypeGB) || !Shown(BoilerEfficGB))
    s.DraughtTypeV98 = id_UnknownDraughtType;
  s.CommunityHeatingsBoiler2Efficiency = 0;
  s.Boiler1HeatFraction = 0;
}

// ---- Transfer -------------------------------------------------------------------------------

void TSap10PrimaryHeatingPage::TransferData(int Direction) {
  // Direction 1 loads the page and another value stores it; without a dwelling neither happens.
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TSAP_10_Data &t = *d->SAP_10_Data();
  TSAP_Data &s = *d->SAP_Data();
  if (Direction == 1) {
    FillGroupList();
    DwellingIsExportCapableCB->setChecked(t.DwellingExportCapable);
    ElectricitySmartMeterPresentCB->setChecked(t.ElectricSmartMeterPresent);
    GasSmartMeterPresentCB->setChecked(t.GasSmartMeterPresent);

    UncheckAll({DwellingInSmokeControlAreaYesRB, DwellingInSmokeControlAreaNoRB,
                DwellingInSmokeControlAreaDontKnowRB});
    // The codes are 0 for not known, 1 for no and 2 for yes. Another code leaves the three radios
    // clear, and the save below then keeps that code because it finds none of them checked.
    if (s.IntSmokelessArea == 0)
      DwellingInSmokeControlAreaDontKnowRB->setChecked(true);
    else if (s.IntSmokelessArea == 1)
      DwellingInSmokeControlAreaNoRB->setChecked(true);
    else if (s.IntSmokelessArea == 2)
      DwellingInSmokeControlAreaYesRB->setChecked(true);
    FillTariffList(d->getAS(AS_ElectricityTariff));

    // While this is up, MainHeatingNumberChange does not store the controls first. They still hold
    // values from before the load, which would otherwise overwrite the dwelling about to be shown.
    FromTheBack = true;
    // Lowers the flag even when a step below throws. If it stayed up, the next switch of systems
    // would lose the user's edits.
    struct TBackGuard {
      bool &Flag;
      ~TBackGuard() { Flag = false; }
    } guard{FromTheBack};
    DwellingHasTwoMainHeatingSystemsCB->setChecked(d->getAB(AB_SecondMainHeatingSystem));
    {
      // The radios are kept quiet here because the switch is run by the direct call below, once
      // the share and the shared options have been filled in.
      const QSignalBlocker b1(MainHeatingSystem1CB), b2(MainHeatingSystem2CB);
      (ShownMainHeatingSystem() == 2 ? MainHeatingSystem2CB : MainHeatingSystem1CB)
          ->setChecked(true);
    }
    MainHeatingSystem1FractionEC->setText(Format("%0.2f", d->getAR(AR_FirstMainSystemShare)));
    BothSystemsHeatWholeHouseCB->setChecked(d->getAB(AB_BothMainSystemsHeatWholeHouse));
    System2UsesSystem1PumpCB->setChecked(d->getAB(AB_SecondMainUsesFirstPump));
    MainHeatingNumberChange();
    // setChecked sends no clicked signal, so the click handler is called by hand to bring the
    // dependent controls into line.
    DwellingHasTwoMainHeatingSystemsCBClick();
    FromTheBack = false;

    CommunityHeatingFrame->SetDwelling(d);
    CommunityHeatingFrame->Refresh();

    // A summary needs both a control record and its stored text; if either is missing the label
    // shows three dots.
    const THeatingControlSAP10 *control = d->HeatingControlPCDF;
    HeatingControlDBST->setText(control && !d->HeatingControlOrginalStr.isEmpty()
                                    ? control->getSummaryStr()
                                    : QStringLiteral("..."));
    SelectBoilerBT->setEnabled(FProductDatabaseAvailable && OnSelectBoiler != nullptr);
    return;
  }

  ReadHeatDistribution(); // nothing is written when it does not read
  t.DwellingExportCapable = DwellingIsExportCapableCB->isChecked();
  t.ElectricSmartMeterPresent = ElectricitySmartMeterPresentCB->isChecked();
  t.GasSmartMeterPresent = GasSmartMeterPresentCB->isChecked();
  if (DwellingInSmokeControlAreaDontKnowRB->isChecked())
    s.IntSmokelessArea = 0;
  else if (DwellingInSmokeControlAreaNoRB->isChecked())
    s.IntSmokelessArea = 1;
  else if (DwellingInSmokeControlAreaYesRB->isChecked())
    s.IntSmokelessArea = 2;
  d->SetAS(AS_ElectricityTariff, ElectTarrifCB->currentText());
  d->SetAB(AB_SecondMainHeatingSystem, DwellingHasTwoMainHeatingSystemsCB->isChecked());
  const int shown = ShownNumber();
  // Stored so that the next load opens on the system the user was looking at.
  SetShownMainHeatingSystem(shown);
  d->SetAR(AR_FirstMainSystemShare, ValFloat(MainHeatingSystem1FractionEC->text()));
  d->SetAB(AB_BothMainSystemsHeatWholeHouse, BothSystemsHeatWholeHouseCB->isChecked());
  d->SetAB(AB_SecondMainUsesFirstPump, System2UsesSystem1PumpCB->isChecked());
  // Only the shown system is stored here. Edits to the other one were stored by
  // MainHeatingNumberChange when the user left it.
  PulldownPrimaryHeatingControls(shown);
  // Only a change is written: an empty list must not grow the store.
  const QString sources = CommunityHeatingFrame->HeatSourcesText();
  if (d->getAS(AS_CommunityHeatSources) != sources)
    d->SetAS(AS_CommunityHeatSources, sources);
}

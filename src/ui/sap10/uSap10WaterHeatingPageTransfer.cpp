// The water heating page's data transfer: controls from the dwelling (1) and into it (2).

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uSap10RadioGroup.h"
#include "uSap10WaterHeatingPage.h"
#include "uSap10WaterHeatingPageHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace sap10water;

namespace {

// The digits (with a sign) before the first character that does not belong to a whole number;
// 0 when there are none.
int LenientWhole(const QString &Text) {
  // "65 C" gives 65, "abc" and a lone "-" give 0. At most nine digits are taken, so toInt cannot
  // overflow: "12345678901" reads as 123456789.
  const QString t = Text.trimmed();
  int i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
    ++i;
  const int start = i;
  while (i < t.size() && t[i].isDigit() && i - start < 9)
    ++i;
  return i > start ? t.left(i).toInt() : 0;
}

// An index outside the list clears the selection instead of picking a wrong item: with four items,
// 4 and -1 both end as -1.
void SetIndex(QComboBox *Combo, int Index) {
  Combo->setCurrentIndex(Index >= 0 && Index < Combo->count() ? Index : -1);
}

} // namespace

// Without a dwelling this does nothing. Direction 1 fills the controls; any other value writes the
// dwelling.
void TSap10WaterHeatingPage::TransferData(int Direction) {
  if (!Dwelling())
    return;
  if (Direction == 1)
    TransferToControls();
  else
    TransferFromControls();
}

int TSap10WaterHeatingPage::ReadNumberOfBaths() const {
  return StrToInt(NumberOfBathsEC->text());
}

// The value is dropped on purpose: the EConvertError that the strict reading raises is the whole
// check.
void TSap10WaterHeatingPage::CheckFields() {
  ReadNumberOfBaths();
}

// Fills each control from the stored values while FromTheBack is set, then lets SetupControls
// apply the rules to the finished page. Code lists and index offsets used here must mirror those
// in TransferFromControls, or a load followed by a write would change the data.
void TSap10WaterHeatingPage::TransferToControls() {
  TSAP_10_Dwelling &d = *Dwelling();
  const TSAP_Data &s = *d.SAP_Data();
  const TSAP_10_Data &t = *d.SAP_10_Data();
  // The rules run once, at the end; the handlers that follow a user's choice stay quiet.
  FromTheBack = true;

  NumberOfBathsEC->setText(Format("%d", t.NumberOfBaths));
  // Stored codes start at 1 and items at 0; a stored 0 becomes -1, no item, and is written back as
  // 0.
  ColdWaterSourceRG->SetItemIndex(t.ColdWaterSource - 1);
  // The page gets its own new objects, so edits reach the dwelling only through the transfer. The
  // constructor takes power before flow rate, the reverse of the grid's columns.
  FShowerOutlets.clear();
  for (const auto &o : t.ShowerOutlets())
    FShowerOutlets.push_back(std::make_unique<TSAP_10_ShowerOutlet>(
        o->ShowerType(), o->ShowerWWHRS(), o->Power(), o->FlowRate()));
  FillShowersGrid();
  PlateHeatExchangerInCommunityHeatingCB->setChecked(d.getAB(AB_CommunityPlateHeatExchanger));

  {
    // Changing the list here must not run the source's handlers while half of the page still holds
    // old values; the block ends with this scope.
    const QSignalBlocker block(HotWaterSourceCB);
    // The stored code 0 gives -1, nothing chosen. The search text "ombi" fits both "Combi" and
    // "combi"; a match selects index 2, which the next write stores as code 3.
    int source = int(t.HotWaterSource) - 1;
    // Nothing chosen yet and a combination boiler as the main system: its hot water.
    if (source < 0 && t.GetPrimeHeatingSystem()->SystemName().contains(QLatin1String("ombi")))
      source = CombiSourceIndex;
    SetIndex(HotWaterSourceCB, source);
  }

  // A temperature other than these three, such as 88, leaves all three radios unchecked. The edit
  // below then carries it, and the write falls back to that edit.
  CheckCode({CPSUOpTemp85, CPSUOpTemp90, CPSUOpTemp95}, {85, 90, 95}, s.CPSUOpTemp);
  CPSUOpOtherTempEC->setText(Format("%d", s.CPSUOpTemp));
  CheckCode({CPSUCylSize270, CPSUCylSize300, CPSUCylSize330}, {270, 300, 330}, s.CPSUCylSize);
  TankInsulationThicknessEC->setText(Format("%0.2f", s.HotWaterTankInsulationThickness));
  // The codes do not follow the order of the radios: electric is 4, LPG 2, mains gas 1, propane 3.
  // The write uses the same pairs, so change both together.
  CheckCode({ElectricRB, LPGRB, MainsGasRB, PropaneRB}, {4, 2, 1, 3}, int(s.InstWaterHeaterFuel));
  CheckCode({SingleImmersionHeaterRB, DualImmersionHeaterRB, BoilerFeedRB, HotWaterOnlyBoilerRB},
            {1, 2, 3, 4}, int(s.TankHeater));
  SetIndex(HotWaterOnlyBoilerCB, s.HotWaterOnlyBoiler_id());
  SetIndex(HotWaterOnlyBoilerFuelCB, s.HotWaterOnlyBoilerFuel_id());
  zInsulatedPrimaryCB->setChecked(s.InsulatedPrimary);
  SetIndex(xInsulatedPrimaryCB, d.getAI(AI_PrimaryPipeworkInsulation));
  PrimaryNoMoreThan1500mmlongCB->setChecked(s.PrimaryNoMoreThan1500mmlong);
  OffPeakElectricCB->setChecked(s.OffPeakElecImmers);
  CylinderStatCB->setChecked(s.zCylinderStat);
  CylinderInHeatedSpaceCB->setChecked(s.CylinderInHeatedSpace);
  HWFromSeconMainBoilerCB->setChecked(d.getAB(AB_WaterFromSecondMainSystem));
  HWFromSecondaryHeatingSystemCB->setChecked(d.getAB(AB_HotWaterFromSecondary));
  // One of these two calls passes true, and checking that radio unchecks its partner; an
  // auto-exclusive radio that is checked ignores setChecked(false).
  InCupboardYesRB->setChecked(s.ThermalStoreOrCPSUInAiringCupboard);
  InCupboardNoRB->setChecked(!s.ThermalStoreOrCPSUInAiringCupboard);
  CheckCode({InstantCombiRB, StorageCombiPrimRB, StorageCombiSecondRB}, {1, 2, 3},
            int(s.CombiBoilerType()));
  CheckCode({HotWaterOnlyThermalStoreRB, IntegratedThermalStoreRB}, {1, 2},
            int(s.ThermalStoreType));
  CheckCode({ThermalStoreCloseCoupledRB, NOTThermalStoreCloseCoupledRB}, {1, 2},
            int(s.ThermalStoreCoupling));
  if (OnCommunityFrameTransfer)
    OnCommunityFrameTransfer(1);
  ComunityHeatHotWaterCylInHouseCB->setChecked(s.ComunityHeatHotWaterCylInHousez);
  // Run directly once the box is set, because setChecked never emits clicked, and emits toggled
  // only when the state changes.
  DHWOnlyComunityHeatHotWaterCylInHouseCBClick();
  CheckCode({FoamRB, JacketRB}, {1, 2}, int(s.HotWaterTankInsulationType));
  // The write reads this text back, so the page keeps one decimal: 117.26 appears as 117.3 and is
  // then stored as 117.3.
  TankVolumeEC->setEditText(Format("%0.1f", s.TankVolumeRealUserEntered));
  // The CPSU's own size: the tank volume is entered apart and must not overwrite it.
  CPSUCylSizeOtherEC->setText(Format("%d", s.CPSUCylSize));
  // Zero means that no factor was entered and shows as an empty edit rather than "0.00".
  ManuDeclaredHotWaterTankLossFactorEC->setText(
      s.ManuDeclaredHotWaterTankLossFactorUserEntered > 0
          ? Format("%0.2f", s.ManuDeclaredHotWaterTankLossFactorUserEntered)
          : QString());

  SummerImmersionHeaterCB->setChecked(s.SummerImmersionHeater);
  HeatPumpSupplementedByImmersionCB->setChecked(s.HeatPumpSupplementedByImmersion);
  // The primary page shows it for a heat-pump main system; the same rule until it says.
  HeatPumpSupplementedByImmersionCB->setVisible(
      SubGroupText().contains(QLatin1String("Heat pump")));
  MicroCHPHasSummerImmersionCB->setChecked(s.MicroCHPHasSummerImmersion);
  DHWVesselWithinMicroCHP_CB->setChecked(d.getAB(AB_NoSeparateCylinder));
  HeatExchangerAreaEC->setText(Format("%0.2f", d.getAR(AR_CylinderHeatExchangerArea)));
  SeperateTimerForDHWCB->setChecked(s.SeperateTimerForDHW);
  ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB->setChecked(
      s.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore);
  // For Scotland and Northern Ireland the box is unchecked as well as hidden. The write does not
  // look at its visibility, so the cleared mark is what stores false there.
  const bool waterUseAsked = d.Country != id_Scotland && d.Country != id_NortherIreland;
  TotalWaterUseLessThan125CB->setChecked(waterUseAsked && d.getAB(AB_WaterUseTarget));
  TotalWaterUseLessThan125CB->setVisible(waterUseAsked);
  PvDiverterPresentCB->setChecked(t.PvDiverterPresent);

  // The null sender makes SetupControls set the whole page up from the chosen source, so it has to
  // come after every control is filled.
  FromTheBack = false;
  SetupControls(nullptr);
}

// Writes the page into the dwelling. Some hidden or disabled controls are stored as a fixed value
// instead of their own state, so SetupControls must have run for the current source before this
// does.
void TSap10WaterHeatingPage::TransferFromControls() {
  TSAP_10_Dwelling &d = *Dwelling();
  TSAP_Data &s = *d.SAP_Data();
  TSAP_10_Data &t = *d.SAP_10_Data();

  // Read first because it can raise: a text such as "two" then stops the write before any field of
  // the dwelling has changed.
  t.NumberOfBaths = ReadNumberOfBaths();
  t.ColdWaterSource = ColdWaterSourceRG->ItemIndex() + 1;
  // The dwelling's list is rebuilt from copies, so the page and the dwelling never share an outlet
  // and the page can go on editing its own.
  t.ShowerOutlets().clear();
  for (const auto &o : FShowerOutlets)
    t.ShowerOutlets().push_back(std::make_unique<TSAP_10_ShowerOutlet>(*o));
  d.SetAB(AB_CommunityPlateHeatExchanger, PlateHeatExchangerInCommunityHeatingCB->isChecked());
  // No selection is index -1 and is stored as code 0.
  t.HotWaterSource = HotWaterSources(HotWaterSourceCB->currentIndex() + 1);

  // A checked radio wins over the edit. CheckedCode returns 0 when none is checked, which cannot
  // be confused with a choice since no code in the list is 0; then "88" in the edit stores 88.
  const int temp = CheckedCode({CPSUOpTemp85, CPSUOpTemp90, CPSUOpTemp95}, {85, 90, 95});
  s.CPSUOpTemp = temp ? temp : LenientWhole(CPSUOpOtherTempEC->text());
  const int size = CheckedCode({CPSUCylSize270, CPSUCylSize300, CPSUCylSize330}, {270, 300, 330});
  s.CPSUCylSize = size ? size : LenientWhole(CPSUCylSizeOtherEC->text());
  s.TankVolumeRealUserEntered = ValFloat(TankVolumeEC->currentText());
  s.HotWaterTankInsulationThickness = ValFloat(TankInsulationThicknessEC->text());
  s.HotWaterTankInsulationType = Jackets(CheckedCode({FoamRB, JacketRB}, {1, 2}));
  s.InstWaterHeaterFuel =
      InstHotWaterFuels(CheckedCode({ElectricRB, LPGRB, MainsGasRB, PropaneRB}, {4, 2, 1, 3}));
  s.TankHeater = HotWaterHeatings(CheckedCode(
      {SingleImmersionHeaterRB, DualImmersionHeaterRB, BoilerFeedRB, HotWaterOnlyBoilerRB},
      {1, 2, 3, 4}));
  s.SetHotWaterOnlyBoiler_id(HotWaterOnlyBoilerCB->currentIndex());
  s.SetHotWaterOnlyBoilerFuel_id(HotWaterOnlyBoilerFuelCB->currentIndex());
  s.InsulatedPrimary = zInsulatedPrimaryCB->isChecked();
  d.SetAI(AI_PrimaryPipeworkInsulation, xInsulatedPrimaryCB->currentIndex());
  s.PrimaryNoMoreThan1500mmlong = PrimaryNoMoreThan1500mmlongCB->isChecked();
  // A box hidden by the rules counts as unchecked, whatever mark it still carries. Shown looks at
  // the box's own flag, so the result is the same when the page itself is not on screen.
  s.OffPeakElecImmers = Shown(OffPeakElectricCB) && OffPeakElectricCB->isChecked();
  s.zCylinderStat = CylinderStatCB->isChecked();
  // Here a hidden box counts as true, the opposite of the off-peak box above: only a visible,
  // unchecked box stores false.
  s.CylinderInHeatedSpace = !Shown(CylinderInHeatedSpaceCB) || CylinderInHeatedSpaceCB->isChecked();
  d.SetAB(AB_WaterFromSecondMainSystem, HWFromSeconMainBoilerCB->isChecked());
  d.SetAB(AB_HotWaterFromSecondary, HWFromSecondaryHeatingSystemCB->isChecked());
  s.ThermalStoreOrCPSUInAiringCupboard = InCupboardYesRB->isChecked();
  // The type asked for with a combination boiler; any other source leaves it as it was.
  if (Shown(CombiBoilerTypeGB))
    s.SetCombiBoilerType(CombiBoilerTypes(
        CheckedCode({InstantCombiRB, StorageCombiPrimRB, StorageCombiSecondRB}, {1, 2, 3})));
  s.ThermalStoreType = ThermalStoreTypes(
      CheckedCode({HotWaterOnlyThermalStoreRB, IntegratedThermalStoreRB}, {1, 2}));
  s.ThermalStoreCoupling = ThermalStoreCouplings(
      CheckedCode({ThermalStoreCloseCoupledRB, NOTThermalStoreCloseCoupledRB}, {1, 2}));
  if (OnCommunityFrameTransfer)
    OnCommunityFrameTransfer(2);
  s.ComunityHeatHotWaterCylInHousez = ComunityHeatHotWaterCylInHouseCB->isChecked();
  s.ManuDeclaredHotWaterTankLossFactorUserEntered =
      Shown(ManuDeclaredLossFactorGB) ? ValFloat(ManuDeclaredHotWaterTankLossFactorEC->text()) : 0;
  // Hot-water-only community heating without a cylinder in the dwelling has no loss factor to
  // keep, so it is reset even if the group is visible and filled in.
  if (HotWaterSourceCB->currentIndex() == CommunityDHWOnlySourceIndex &&
      !ComunityHeatHotWaterCylInHouseCB->isChecked())
    s.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  // Tested by its enabled state, not its visibility: a mark left on a disabled box is stored as
  // false.
  s.SummerImmersionHeater =
      SummerImmersionHeaterCB->isChecked() && SummerImmersionHeaterCB->isEnabled();
  s.HeatPumpSupplementedByImmersion = HeatPumpSupplementedByImmersionCB->isChecked();
  s.MicroCHPHasSummerImmersion = MicroCHPHasSummerImmersionCB->isChecked();
  d.SetAB(AB_NoSeparateCylinder, DHWVesselWithinMicroCHP_CB->isChecked());
  d.SetAR(AR_CylinderHeatExchangerArea, ValFloat(HeatExchangerAreaEC->text()));
  s.SeperateTimerForDHW = SeperateTimerForDHWCB->isChecked();
  s.ThermalStoreOrCPSUHasSeperateTimerForHeatingStore =
      ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB->isChecked();
  d.SetAB(AB_WaterUseTarget, TotalWaterUseLessThan125CB->isChecked());
  t.PvDiverterPresent = PvDiverterPresentCB->isChecked();
}

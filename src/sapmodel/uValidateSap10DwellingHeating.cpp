// Checks of the pages "Primary heating system", "Secondary heating system", "Water heating",
// "Summer overheating" and "Photovoltaic & Alternative Technologies".

#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uExceptions.h"
#include "uQelSingle.h"

#include <cmath>

namespace {

// Held as plain ints so that they compare directly with GroupOf, where 0 means that there is no
// group.
constexpr int GroupMicroCHP = int(TSAPHeatingSystemGroup::id_MicroCogeneration);
constexpr int GroupCommunity = int(TSAPHeatingSystemGroup::id_CommunityHeating);
constexpr int GroupStorage = int(TSAPHeatingSystemGroup::id_ElectricStorage);

int GroupOf(const TSAP10HeatingGroup *g) {
  return g ? int(g->HeatingSystemGroup()) : 0;
}
// A missing group counts as not wet, so the emitter checks are skipped for it.
bool IsWet(const TSAP10HeatingGroup *g) {
  return g && g->IsWet();
}
// A missing fuel gives an empty name, so no fuel and a fuel without a name lead to the same
// finding.
QString NameOf(const TSap10Fuel *f) {
  return f ? f->Name() : QString();
}
TSAP10ControlGroups ControlGroupOf(const TSAP10ControlType *c) {
  return c ? c->ControlGroup() : cg_None;
}

// Heat fractions that must add up to 1, compared with a tolerance: 0.7 + 0.2 + 0.1 is not
// exactly 1 in binary.
bool HeatFractionsAddUpToOne(const TCommunityHeatingSystem &system) {
  // Null sources are skipped, and an empty list sums to 0 and fails. The tolerance covers binary
  // rounding only: three fractions of 0.333 make 0.999 and fail as well.
  double sum = 0;
  for (const auto &source : system.HeatSources())
    if (source)
      sum += source->HeatFraction();
  return std::fabs(sum - 1.0) < 1e-9;
}

// A hexadecimal bit set of a product line; 0 when the text is not one.
std::int32_t BitsOf(const std::function<std::int32_t()> &read) {
  // The reading is passed in as a function so that the conversion happens inside this try; other
  // exceptions pass through. A requirement read as 0 asks for nothing and is met, while
  // capabilities read as 0 fail against any requirement.
  try {
    return read();
  } catch (const EConvertError &) {
    return 0;
  }
}

// Returns the finding as text, empty when there is none. Without a boiler, a control or a
// capability text there is nothing to compare, and the answer is empty too.
QString BoilerControlCompatibility(const TSAP_10_Base_Dwelling &dw) {
  const TBoilerSap10 *boiler = dw.Boiler;
  const THeatingControlSAP10 *control = dw.HeatingControlPCDF;
  if (!boiler || !control || boiler->ControlCapabilities.trimmed().isEmpty())
    return QString();
  QString text;
  const std::int32_t capabilities =
      BitsOf([&] { return boiler->getControlCompatibilitiesAsInt(); });
  const std::int32_t required =
      BitsOf([&] { return control->getHeatGeneratorControlRequirementsAsInt(); });
  // Every required bit must be among the capabilities. Required 6 (binary 110) against
  // capabilities 14 (1110) leaves 6 and passes; against 10 (1010) it leaves 2 and fails.
  if ((capabilities & required) != required)
    text = QStringLiteral("Heat generator and controller are not compatible.");
  // Runs after the bit test, so a difference in fuel replaces its message; only one text is
  // returned.
  if (boiler->Fuel != control->Fuel())
    text = QStringLiteral("Heat generator and controller are not compatible. Different fuels.");
  return text;
}

QString HeatPumpControlCompatibility(const TSAP_10_Base_Dwelling &dw) {
  const THeatPumpSAP10 *hp = dw.HeatPump();
  const THeatingControlSAP10 *control = dw.HeatingControlPCDF;
  if (!hp || !control || hp->ControlCapabilities.trimmed().isEmpty())
    return QString();
  const std::int32_t capabilities = BitsOf([&] { return hp->getControlCompatibilitiesAsInt(); });
  const std::int32_t required =
      BitsOf([&] { return control->getHeatGeneratorControlRequirementsAsInt(); });
  return (capabilities & required) != required
             ? QStringLiteral("Heat generator and controller are not compatible.")
             : QString();
}

// A system object whose original text is blank counts as not selected, so callers need to test
// only for null.
const TFGHR *SelectedFGHRS(const TSAP_10_Base_Dwelling &dw) {
  const TFGHR *f = dw.GetFGHRSystem();
  return f && !f->OriginalStr.trimmed().isEmpty() ? f : nullptr;
}

} // namespace

// The values read at the top are shared by all the blocks, because the water heating checks depend
// on the primary heating and the heating checks on the hot water source. No block returns early,
// so one wrong input can lead to several findings on different pages.
void TAnomaliesSingle::CheckHeatingHotWaterAndRenewables() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const TSAP_Data &d = *dw.SAP_Data();
  const TSAP_10_Data &s = *dw.SAP_10_Data();
  const HotWaterSources source = s.HotWaterSource;
  const int group = GroupOf(s.PrimeHeatingGroup());
  // The system and its sub-group are used without a null test, so both getters must yield an
  // object; an undefined system is recognised by its empty names.
  const TSAP10HeatingSystem *prime = s.GetPrimeHeatingSystem();
  const QString primeName = prime->SystemName();
  const QString primeSubGroup = prime->SubGroup()->SubGroupName();
  const bool heatPump = s.IsHeatPump();
  const bool hasCylinder =
      !IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0, d.TankVolumeRealUserEntered, 0);
  // The hot water sources that need a tank heater; the pipework check below applies to them as
  // well.
  const bool tankSource = source == 1 || source == 4 || source == 6 || source == 7 || source == 9;

  // Water heating.
  if (d.TankHeater == id_HotWaterOnlyBoiler) {
    AddDiscrepancy(id_DlgHotWater, d.HotWaterOnlyBoiler_id() >= 0,
                   "Hot water tank boiler undefined");
    AddDiscrepancy(id_DlgHotWater, d.HotWaterOnlyBoilerFuel_id() >= 0,
                   "Hot water tank boiler fuel undefined");
  }
  AddDiscrepancy(id_DlgHotWater, s.ShowerOutlets().size() < 6, "Only 5 shower outlets allowed.");
  AddDiscrepancy(id_DlgHotWater, source != 0, "Source of domestic hot water undefined");
  if (tankSource)
    AddDiscrepancy(id_DlgHotWater, d.TankHeater != 0, "Hot water tank heater undefined");
  // A negative value is the unset state and 0 is accepted. The question arises only when the tank
  // heater is id_BoilerFeedz.
  if (tankSource && d.TankHeater == id_BoilerFeedz && dw.getAI(AI_PrimaryPipeworkInsulation) < 0)
    AddDiscrepancy(id_DlgHotWater, false, "Undefined primary pipework insulation.");
  if (dw.getAB(AB_WaterFromSecondMainSystem) && !dw.getAB(AB_SecondMainHeatingSystem))
    AddDiscrepancy(id_DlgHotWater, false,
                   "Hot water cannot be supplied by second main system when no second main "
                   "system is defined.");
  if (source == id_HotWaterBoilerWithThermalStore) {
    AddDiscrepancy(id_DlgHotWater, d.ThermalStoreCoupling != 0, "Thermal store coupling undefined");
    if (d.ThermalStoreType == id_IntegratedThermalStoreType)
      AddDiscrepancy(id_DlgHotWater, d.HotWaterTankInsulationThickness >= 38,
                     "Tank insulation thickness must be 38mm or more");
  }
  const TCommunityHeatingSystem *waterOnly = s.CommunityHeatingSystem_2Only.get();
  // A system on a sub heat network is not asked for sources of its own. An empty source list gives
  // both findings, since the fractions of no sources sum to 0.
  if (source == id_HotWaterCommunityDHWOnly && waterOnly && !waterOnly->SubHeatNetwork()) {
    AddDiscrepancy(id_DlgHotWater, !waterOnly->HeatSources().empty(),
                   "No hot water only community heating heat sources defined");
    AddDiscrepancy(id_DlgHotWater, HeatFractionsAddUpToOne(*waterOnly),
                   "Total summed heat fraction for all hot water only community heating heat "
                   "sources must be equal to 1");
  }
  // A cylinder in the house needs a volume or a declared loss factor; the finding appears only
  // when both are missing.
  if (source == id_HotWaterCommunityDHWOnly && d.ComunityHeatHotWaterCylInHousez &&
      d.TankVolumeRealUserEntered <= 0 &&
      d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation <= 0)
    AddDiscrepancy(id_DlgHotWater, false, "Hot water tank volumn must be greater than zero");
  if (s.isHeatPumpFromDatabase() && source == id_HotWaterFromMicroCHPOrDBHeatPump &&
      dw.HeatPump() && dw.HeatPump()->ServiceProvision == 3)
    AddDiscrepancy(id_DlgHotWater, false,
                   "The selected heat pump is for space heating only and does not supply water "
                   "heating.");
  if (s.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK && d.SEDBUKKeepHot != id_KeepHotNone)
    AddDiscrepancy(id_DlgHotWater,
                   source == id_HotWaterCombiBoiler &&
                       d.CombiBoilerType() == id_CombiBoilerTypeInstantCombi,
                   "You need to select an Instantaneous Combination Boiler for Water Heating if "
                   "you are specifying a keep-hot function");
  if (group == GroupCommunity)
    AddDiscrepancy(id_DlgHotWater, source == 1 || source == 2 || source == 4 || source == 9,
                   "Water heating not compatible with community space heating");
  if (source == id_HotWaterCombiBoiler) {
    // Leaving out the first letter lets a case-sensitive search match both "Combi" and "combi".
    AddDiscrepancy(id_DlgHotWater, primeName.contains(u"ombi"),
                   "Heating should be from a combi boiler if the hot water source is a combi "
                   "boiler");
    if (s.SourceOfBoilerEff == id_SourceOfBoilerEffsDefault)
      AddDiscrepancy(id_DlgHotWater, d.CombiBoilerType() == id_CombiBoilerTypeInstantCombi,
                     "Combination boiler type must be \"instantaneous\" with default boiler "
                     "efficiency");
  }
  if (hasCylinder && dw.Country == id_SoutherIreland)
    AddDiscrepancy(id_DlgHotWater, d.HotWaterTankInsulationThickness >= 25,
                   "Insulation thickness must be greater 25mm or more");
  if (hasCylinder)
    AddDiscrepancy(id_DlgHotWater, d.HotWaterTankInsulationType != 0,
                   "Undefined storage tank insulation");
  if (hasCylinder && source != 4 && source != 5 && source != 8)
    AddDiscrepancy(id_DlgHotWater, d.TankVolumeRealUserEntered > 0,
                   "Tank volume must be greater than zero");

  // Solar water heating.
  if (d.SolarPannelArea > 0) {
    // The solar entries are asked for only with a panel area above zero, and their findings go to
    // the overheating page.
    AddDiscrepancy(id_DlgOverheating, s.SAP10SolarTankDirections != std_None,
                   "Solar panel direction");
    AddDiscrepancy(id_DlgOverheating, s.CustomSolarPannelPitch < 91,
                   "Custom Solar panel pitch must be 90 degrees or less");
    AddDiscrepancy(id_DlgOverheating, d.SolarCollectorType != 0, "Solar panel collector type");
    // Overshading code 0 is a valid choice and a negative one is unset, whereas for the collector
    // type 0 is the unset value.
    AddDiscrepancy(id_DlgOverheating, d.SolarPannelsOvershading >= 0, "Solar panel overshading");
    AddDiscrepancy(id_DlgOverheating, d.SolarTankVolume > 0,
                   "Dedicated solar storage must be > zero");
    AddDiscrepancy(id_DlgOverheating, s.SolarServiceProvision != sspNone,
                   "Select solar panel service provision");
    if (d.Solar_Panel_Collector_Data_Source == 2) {
      AddDiscrepancy(id_DlgOverheating, d.SolarZeroLossEff > 0,
                     "Zero-loss collector efficiency must be > zero");
      AddDiscrepancy(id_DlgOverheating, d.SolarCollectorHeatLossCoef > 0,
                     "Collector heat loss coeffficient must be > zero");
    }
  }

  // Primary heating and flue-gas heat recovery.
  AddDiscrepancy(id_DlgPrimeHeating, group != 0, "Primary heating group undefined");
  if (group == GroupMicroCHP)
    AddDiscrepancy(id_DlgPrimeHeating, dw.Boiler && dw.Boiler->Index > 0,
                   "Boiler required from database for Micro-CHP");
  const TFGHR *fghrs = SelectedFGHRS(dw);
  if (dw.getAB(AB_FGHRSFitted) && !fghrs)
    AddDiscrepancy(id_DlgOverheating, false, "No FGHRS system selected.");
  if (dw.getAB(AB_FGHRSFitted) && heatPump)
    AddDiscrepancy(id_DlgOverheating, false, "FGHRS not applicable for Heat Pumps.");
  // The selection is tested before IsPhotoVoltaic is called on it; with nothing selected, the
  // first FGHRS check has already made the finding.
  if (dw.getAB(AB_FGHRSFitted) && fghrs && fghrs->IsPhotoVoltaic()) {
    AddDiscrepancy(id_DlgOverheating, dw.getAR(AR_FGHRSPVPeakPower) > 0, "Set FGHRS peak Kw.");
    AddDiscrepancy(id_DlgOverheating, dw.getAI(AI_FGHRSPVPitch) > 0, "Set FGHRS pitch.");
    AddDiscrepancy(id_DlgOverheating, s.FGHRS_PVDirection != std_None, "Set FGHRS direction.");
  }
  if (!dw.HeatingControlOrginalStr.isEmpty() && dw.Boiler && dw.Boiler->Index > 0) {
    // The text is both condition and message: an empty one passes, any other is shown as it is.
    const QString text = BoilerControlCompatibility(dw);
    AddDiscrepancy(id_DlgPrimeHeating, text.isEmpty(), text);
  }
  if (s.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs &&
      !dw.HeatingControlOrginalStr.isEmpty() && dw.HeatPump() && dw.HeatPump()->Index > 0) {
    const QString text = HeatPumpControlCompatibility(dw);
    AddDiscrepancy(id_DlgPrimeHeating, text.isEmpty(), text);
  }
  // Any stored control is reported for a heat pump, in addition to what the comparison above
  // found.
  if (heatPump && !dw.HeatingControlOrginalStr.isEmpty())
    AddDiscrepancy(id_DlgPrimeHeating, false, "No controllers available for heat pumps");
  // Micro-CHP and community heating need not name a sub-group and system; micro-CHP is asked for a
  // database boiler instead.
  if (group != GroupMicroCHP && group != GroupCommunity) {
    AddDiscrepancy(id_DlgPrimeHeating, !primeSubGroup.isEmpty(),
                   "Primary heating sub-group undefined");
    AddDiscrepancy(id_DlgPrimeHeating, !primeName.isEmpty(), "Primary heating system undefined");
  }
  AddDiscrepancy(id_DlgPrimeHeating, ControlGroupOf(s.PrimControlType) != cg_None,
                 "Primary heating controls undefined");
  // With community heating the fuel belongs to the individual heat sources, which
  // CheckCommunityHeatSourceFuels checks.
  if (group != GroupCommunity)
    AddDiscrepancy(id_DlgPrimeHeating, !NameOf(s.PrimeFuel()).isEmpty(),
                   "Primary heating fuel undefined");
  if (s.SourceOfBoilerEff != id_NotNeededSourceOfBoilerEffs)
    AddDiscrepancy(id_DlgPrimeHeating, s.SourceOfBoilerEff != id_UndefinedSourceOfBoilerEffs,
                   "Undefined source of boiler efficiency");
  if (s.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs) {
    // Heat pumps are tried first, then storage heaters, and every other group falls through to the
    // boiler, so another kind of database product needs its own branch before the last one. Index
    // 0 is accepted; a negative index or a missing object is not.
    if (heatPump)
      AddDiscrepancy(id_DlgPrimeHeating, dw.HeatPump() && dw.HeatPump()->Index >= 0,
                     "No heat pump selected form database");
    else if (group == GroupStorage)
      AddDiscrepancy(id_DlgPrimeHeating, !dw.getAS(AS_StorageHeaters).isEmpty(),
                     "No storage heaters selected.");
    else
      AddDiscrepancy(id_DlgPrimeHeating, dw.Boiler && dw.Boiler->Index >= 0,
                     "No boiler selected from database");
    // Any Maintype but 2 is treated as not a combi. A missing boiler is passed over here, as the
    // branches above deal with the selection.
    if (dw.Boiler && dw.Boiler->Maintype != 2 && source == id_HotWaterCombiBoiler)
      AddDiscrepancy(id_DlgPrimeHeating, false,
                     "Hot water source is combi but selected boiler is not a combi boiler.");
  }
  if (s.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK && group != GroupCommunity) {
    AddDiscrepancy(id_DlgPrimeHeating, d.DeclaredSEDBUK > 0, "No boiler SEDBUK value entered");
    AddDiscrepancy(id_DlgPrimeHeating, dw.getAI(AI_MainHeatingSystemInput) > 0,
                   "No boiler SEDBUK year selected");
  }
  // For solid fuel the year input must be exactly 2; a value of 1 satisfies the check above but
  // not this one.
  if (s.isSolidFuelBoiler() && s.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK &&
      dw.getAI(AI_MainHeatingSystemInput) != 2)
    AddDiscrepancy(id_DlgPrimeHeating, false, "Enter 2009 SEDBUK value for solid fuel boilers");
  if (dw.getSAPVersion() > 991 && dw.XMLSAPDataTypeInt != 1 &&
      s.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK && s.isGasOrOilerBoiler())
    AddDiscrepancy(id_DlgPrimeHeating, false,
                   "Source of boiler efficiency cannot be manufacturer's declared value for a "
                   "dwelling as built.");
  if (IsWet(s.PrimeHeatingGroup())) {
    AddDiscrepancy(id_DlgPrimeHeating, d.WetHeatingEmitter != 0, "Undefined heat emitters");
    const bool condensingOrDBHeatPump =
        dw.isCondensing(s.GetSecondHeatingSystem()->XMLSystemCode()) || s.isHeatPumpFromDatabase();
    if (condensingOrDBHeatPump && dw.getAS(AS_DesignFlowTemperature) == u"2")
      AddDiscrepancy(id_DlgPrimeHeating, false,
                     QString::fromUtf16(u"Design flow temperature should be \"> 45\u00b0C\" or "
                                        u"\"> 35\u00b0C & <= 45\u00b0C\" or \"<= 35\u00b0C\" for "
                                        u"database heat pumps and condensing boilers"));
    // Refuses codes 1 and 3, while a database heat pump is refused code 2 above, so the accepted
    // codes depend on where the heat pump's data comes from. An empty text passes both tests.
    if (heatPump && !s.isHeatPumpFromDatabase() &&
        (dw.getAS(AS_DesignFlowTemperature) == u"1" || dw.getAS(AS_DesignFlowTemperature) == u"3"))
      AddDiscrepancy(id_DlgPrimeHeating, false,
                     QString::fromUtf16(u"Design flow temperature should be \"> 35\u00b0C\" or "
                                        u"\"<= 35\u00b0C\" for heat pumps from Table 4a"));
  }
  // Upper-casing the sub-group name makes the search independent of case; an empty name does not
  // match.
  if (primeSubGroup.toUpper().contains(u"AUTOMATIC IGNITION"))
    AddDiscrepancy(id_DlgPrimeHeating, d.DraughtTypeV98 != id_NaturalDraughtType,
                   "A \"Natural Draught\" should not be used with a Auto ignition boiler because "
                   "of the risk of freezing");
  if (dw.getAB(AB_SecondMainHeatingSystem) && group == GroupCommunity)
    AddDiscrepancy(id_DlgPrimeHeating, false,
                   "Only one main heating system is possible with community heating.");
  const TCommunityHeatingSystem *spaceSystem = s.CommunityHeatingSystem_1or3.get();
  if (group == GroupCommunity && spaceSystem && !spaceSystem->SubHeatNetwork())
    AddDiscrepancy(id_DlgPrimeHeating, HeatFractionsAddUpToOne(*spaceSystem),
                   "Total summed heat fraction for all community heating heat sources must be "
                   "equal to 1");
  // A missing control type counts as not CELECT, and the null test keeps ControlsName from being
  // called on it.
  if (primeName.contains(u"CELECT"))
    AddDiscrepancy(id_DlgPrimeHeating,
                   s.PrimControlType && s.PrimControlType->ControlsName().contains(u"CELECT"),
                   "Heating controls should be CELECT type with selected heating system");

  // Secondary heating.
  const int secondGroup = GroupOf(s.SecondHeatingGroup());
  const TSAP10HeatingSystem *second = s.GetSecondHeatingSystem();
  AddDiscrepancy(id_DlgSecondHeating, true, "Secondary heating group undefined");
  // With a manufacturer's efficiency no system name is needed; make, model and efficiency are
  // asked for further down instead.
  if (secondGroup != 0 && !d.SecondHeatingUseManuSEDBUK)
    AddDiscrepancy(id_DlgSecondHeating, !second->SystemName().isEmpty(),
                   "Secondary heating system undefined");
  if (secondGroup != 0) {
    AddDiscrepancy(id_DlgSecondHeating, !NameOf(s.SecondaryFuel()).isEmpty(),
                   "Secondary heating fuel undefined");
    // Ties the secondary system to the ventilation input: system code 613 needs at least one
    // flueless gas fire entered there.
    if (second->XMLSystemCode() == 613 && d.NumberOfFluelessGasFires < 1)
      AddDiscrepancy(id_DlgSecondHeating, false,
                     "The secondary heating is from a flueless gas fire but there are no "
                     "flueless gas fires on the ventilation tab");
  }
  if (d.SecondHeatingUseManuSEDBUK) {
    AddDiscrepancy(id_DlgSecondHeating, !d.SecondHeatingBoilerMake.isEmpty(), "Make undefined");
    AddDiscrepancy(id_DlgSecondHeating, !d.SecondHeatingBoilerModel.isEmpty(), "Model undefined");
    AddDiscrepancy(id_DlgSecondHeating, d.SecondHeatingDeclaredSEDBUK > 0,
                   "Declared efficiency must be > 0");
  }

  // Photovoltaics.
  if (d.PhotovoltaicsPeakkW > 0) {
    // Each array is checked by its own peak power, so array 3 is checked even when array 2 is
    // empty. A pitch of 0 counts as unset in all three, while overshading 0 is a valid code.
    AddDiscrepancy(id_DlgAltTechnologies, s.PVDirection1 != std_None, "Undefined PV 1 direction");
    AddDiscrepancy(id_DlgAltTechnologies, d.PVPitch != 0, "Undefined PV 1 pitch ");
    AddDiscrepancy(id_DlgAltTechnologies, d.PVOvershading >= 0, "Undefined PV 1 overshading");
  }
  if (dw.getAR(AR_PVArray2PeakPower) > 0) {
    // Arrays 2 and 3 keep their power, pitch and overshading in the dwelling's indexed inputs,
    // whereas array 1 has fields of its own in SAP_Data; only the directions of all three sit
    // together in SAP_10_Data.
    AddDiscrepancy(id_DlgAltTechnologies, s.PVDirection2 != std_None, "Undefined PV 2 direction");
    AddDiscrepancy(id_DlgAltTechnologies, dw.getAI(AI_PVArray2Pitch) > 0, "Undefined PV 2 pitch ");
    AddDiscrepancy(id_DlgAltTechnologies, dw.getAI(AI_PVArray2OvershadingCode) >= 0,
                   "Undefined PV 2 overshading");
  }
  if (dw.getAR(AR_PVArray3PeakPower) > 0) {
    AddDiscrepancy(id_DlgAltTechnologies, s.PVDirection3 != std_None, "Undefined PV 3 direction");
    AddDiscrepancy(id_DlgAltTechnologies, dw.getAI(AI_PVArray3Pitch) > 0, "Undefined PV 3 pitch ");
    AddDiscrepancy(id_DlgAltTechnologies, dw.getAI(AI_PVArray3OvershadingCode) >= 0,
                   "Undefined PV 3 overshading");
  }
}

// The second main system is held as the primary system of a separate dwelling object, which is why
// the getters for the primary system are used on it. Nothing is checked unless the input flag is
// set and that object exists.
void TAnomaliesSingle::CheckSecondMainHeatingSystem() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const TSAP_10_Base_Dwelling *second = dw.SecondMainHeatingSAP_10_Dwelling();
  if (!dw.getAB(AB_SecondMainHeatingSystem) || !second)
    return;
  const TSAP_10_Data &s = *second->SAP_10_Data();
  const int group = GroupOf(s.PrimeHeatingGroup());
  const TSAP10HeatingSystem *system = s.GetPrimeHeatingSystem();
  AddDiscrepancy(id_DlgPrimeHeating, group != 0,
                 "2nd main system - Primary heating group undefined");
  AddDiscrepancy(id_DlgPrimeHeating, !system->SubGroup()->SubGroupName().isEmpty(),
                 "2nd main system - Primary heating sub-group undefined");
  AddDiscrepancy(id_DlgPrimeHeating, !system->SystemName().isEmpty(),
                 "2nd main system - Primary heating system undefined");
  AddDiscrepancy(id_DlgPrimeHeating, ControlGroupOf(s.PrimControlType) != cg_None,
                 "2nd main system - Primary heating controls undefined");
  if (group != GroupCommunity)
    AddDiscrepancy(id_DlgPrimeHeating, !NameOf(s.PrimeFuel()).isEmpty(),
                   "2nd main system - Primary heating fuel undefined");
  // Only wet systems need emitters, and a heat pump with service provision 4 is exempt. The null
  // test comes first, so a system without a heat pump is still checked.
  if (IsWet(s.PrimeHeatingGroup()) &&
      (!second->HeatPump() || second->HeatPump()->ServiceProvision != 4))
    AddDiscrepancy(id_DlgPrimeHeating, second->SAP_Data()->WetHeatingEmitter != 0,
                   "2nd main system - Undefined heat emitters");
}

// Monthly values and a yearly figure are alternatives. A January value of 50 together with a
// yearly 600 gives the finding; either one alone, or neither, passes.
void TAnomaliesSingle::CheckHydroInput() {
  const TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const THydroMonthData &h = dw.SAP_10_Data()->HydroMonthData;
  const double months =
      h.Jan + h.Feb + h.Mar + h.Apr + h.May + h.Jun + h.Jul + h.Aug + h.Sep + h.Oct + h.Nov + h.Dec;
  if (months > 0 && dw.getAR(AR_HydroGeneration) > 0)
    AddAnomaly(id_DlgAltTechnologies, false, "Set either hydro month values OR kWh/year");
}

// The limit is inclusive: 15 passes and 16 is reported.
void TAnomaliesSingle::CheckBatteryCapacity() {
  AddAnomaly(id_DlgAltTechnologies, FSAP_10_Dwelling->SAP_10_Data()->BatteryCapacity <= 15,
             "Maximum battery capacity is 15kWh");
}

// Looks up each heat source's fuel code among the fuels allowed for its source type. The fuel list
// comes from the dwelling's tables, else from FQelSingle when there is one, else from each source
// itself.
void TAnomaliesSingle::CheckCommunityHeatSourceFuels() {
  const TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const TSAP_10_Data &s = *dw.SAP_10_Data();
  const TSap10FuelList *fuels = dw.Tables().FuelList();
  if (!fuels && FQelSingle)
    fuels = FQelSingle->FuelList();
  const auto checkSources = [&](const TCommunityHeatingSystem *system,
                                TAnomalySectionType section) {
    // An absent or inactive system is skipped whole, so sources still entered in an inactive one
    // give no findings.
    if (!system || !system->Active())
      return;
    for (const auto &source : system->HeatSources()) {
      if (!source)
        continue;
      // A code of 0 or less is reported here and, unless the allowed list holds it, again by the
      // next check.
      AddAnomaly(section, source->FuelTypeCode() > 0, "Community Heat source fuel type not set");
      const TSap10FuelList *list = fuels ? fuels : &source->Sap10FuelList();
      const std::vector<TSap10Fuel *> *allowed =
          list->GetListForHeatSourceType(source->HeatSourceTypeCode());
      bool valid = false;
      // Without a list for the source type no fuel is valid, so the finding is made. The
      // conditional yields a temporary vector that lives until the loop ends; it copies the
      // pointers, not the fuels.
      for (const TSap10Fuel *f : allowed ? *allowed : std::vector<TSap10Fuel *>{})
        if (f && f->Code() == source->FuelTypeCode())
          valid = true;
      const TSap10HeatSourceType *type = source->HeatSourceType();
      AddAnomaly(section, valid,
                 Format("Fuel code %d not valid for %s", source->FuelTypeCode(),
                        type ? type->Name() : QString()));
    }
  };
  // Both systems go through the same check; only the page that receives the findings differs.
  checkSources(s.CommunityHeatingSystem_1or3.get(), id_DlgPrimeHeating);
  checkSources(s.CommunityHeatingSystem_2Only.get(), id_DlgHotWater);
}

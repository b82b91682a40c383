#include "SAP_Data.h"

#include "Sap_VarLookups.h"
#include "uDelphiFormat.h"
#include "uSapModelSeams.h"

// ---- TSAP_Data ----

bool TSAP_Data::getCrossVentilationPossible() const {
  return OverheatingBuildingForm == 0 || OverheatingBuildingForm == 2;
}

double TSAP_Data::getEffectOfNonReopeatingThermalBridges(double ExposedArea) const {
  if (UserSpecifiedHtb)
    return UserSpecifiedHtbValue;
  if (EnterThermalBridgingYvalue)
    return ExposedArea * ThermalBridgingYvalue;
  if (AllDetailsAreRobust == id_AllDetailsAreRobust)
    return ExposedArea * 0.08;
  return ExposedArea * 0.15; // undefined counts as not robust
}

double TSAP_Data::getEffectOfNonReopeatingThermalBridges1(double ExposedArea) const {
  return getEffectOfNonReopeatingThermalBridges(ExposedArea);
}

void TSAP_Data::UpdateTotalFloorArea(double aFourthFloorArea) {
  double total = aFourthFloorArea;
  for (int storey = 1; storey <= 7; ++storey)
    total += zFloorAreaV98[storey];
  SetTotalFloorArea(total);
}

// ---- TSAP_V9x_Data ----

QString TSAP_V9x_Data::getOverallCompliance() const {
  QString result;
  if (OtherFail)
    result += Format("Other fail - %s|", OtherFailStr);

  const struct {
    bool failed;
    const char *text;
  } checks[] = {
      {ChecklistCIFail, "TER/DER fail|"},
      {ChecklistWallToHighV98, "Wall U-value too high|"},
      {ChecklistPartyWallToHighV98, "Party wall U-value too high|"},
      {ChecklistBasementWallToHighV98, "Basement wall U-value too high|"},
      {ChecklistFloorToHighV98, "Floor U-value too high|"},
      {ChecklistRoofToHighV98, "Roof U-value too high|"},
      {ChecklistGlassToHighV98, "Openings U-value too high|"},
      {ChecklistAverageWallToHighV98, "Average wall U-value too high|"},
      {ChecklistAverageCurtainWallToHighV98, "Average curtain wall U-value too high|"},
      {ChecklistAverageFloorToHighV98, "Average floor U-value too high|"},
      {ChecklistAverageRoofToHighV98, "Average roof U-value too high|"},
      {ChecklistAverageGlassToHighV98, "Average openings U-value too high|"},
      {ChecklistPrimeBoilerFail, "Primary boiler unsuitable|"},
      {ChecklistSecondBoilerFail, "Secondary boiler unsuitable|"},
      {ChecklistCylinderLossFail, "Cylinder loss too high|"},
      {CheckListInsulatedPrimaryFail, "Un-insulated primary|"},
      {CheckListSolarHotWaterCylinderTooSmallFail, "Solar hot water storage too small|"},
      {CheckListNoIndTimeerForDHWFail, "No independent timer for DHW|"},
      {ChecklistPrimeControlsFail, "Primary heating controls unsuitable|"},
      {ChecklistSecondControlsFail, "Secondary heating controls unsuitable|"},
      {CheckListCylinderStatFail, "No cylinder thermostat|"},
      {CheckListSummerOverheatingFail, "High risk of summer overheating|"},
      {CheckListPressureTestFail, "Pressure test|"},
      {ChecklistSingleBurinerRangeCookerFail, "Range Cooker must be Twin Burner|"},
  };
  for (const auto &check : checks)
    if (check.failed)
      result += check.text;

  if (ChecklistSmokeyFail)
    result += getSmokeyStatement() + "|";
  if (ChecklistMechVentFail)
    result += QString("Mechanical Ventilation SFP too high") + "|";
  if (ChecklistFEEFail)
    result += "FEE fail|";
  if (ChecklistLELFail)
    result += "LEL fail|";
  return result.trimmed();
}

QString TSAP_V9x_Data::getSmokeyStatement() const {
  if (IntSmokelessArea != 0 && IntSmokelessArea != 2)
    return QString();
  QString result;
  for (const QString &fuel : {FPrimeFuelName, PrimSpaceHeating2FuelName, SecondFuelName})
    if (IsSolidFuelName(fuel))
      result += GetSmokeControlText(fuel, true, IntSmokelessArea) + " ";
  if (IntSmokelessArea == 0 && !result.trimmed().isEmpty())
    result += " if the dwelling is in a Smoke Control Area.";
  return result;
}

bool TSAP_V9x_Data::isHeatPump() const {
  if (PrimeHeatingGroup != id_Wet && PrimeHeatingGroup != id_WarmAir)
    return false;
  return FPrimeTypeName.toUpper().contains("HEAT PUMP") ||
         PrimeSubGroupName.toUpper().contains("HEAT PUMP");
}

bool TSAP_V9x_Data::isWetHeatPump() const {
  return isHeatPump() && PrimeHeatingGroup == id_Wet;
}

bool TSAP_V9x_Data::isHeatPumpFromDatabase() const {
  return isHeatPump() && SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs;
}

bool TSAP_V9x_Data::isMicroCHP() const {
  return PrimeHeatingGroup == id_Wet && PrimeSubGroupName.toUpper() == "MICRO-CHP";
}

bool TSAP_V9x_Data::isMicroCHPOrHeatPumpFromDatabase() const {
  return isMicroCHP() || isHeatPumpFromDatabase();
}

bool TSAP_V9x_Data::isElectricBoilers() const {
  return PrimeHeatingGroup == id_Wet && PrimeSubGroupName.toUpper() == "ELECTRIC BOILERS";
}

bool TSAP_V9x_Data::isCPSUBoiler() const {
  return PrimeHeatingGroup == id_Wet && PrimeSubGroupName.toUpper().contains("CPSU");
}

bool TSAP_V9x_Data::isRangeCookerBoiler() const {
  return PrimeSubGroupName.toUpper().contains("RANGE");
}

bool TSAP_V9x_Data::isRangeCookerBoiler1() const {
  return isRangeCookerBoiler();
}

bool TSAP_V9x_Data::isSolidFuelBoiler() const {
  return PrimeSubGroupName == "Solid fuel boilers";
}

bool TSAP_V9x_Data::isGasOrOilerBoiler() const {
  if (isHeatPump())
    return false;
  if (PrimeHeatingGroup != id_Wet && PrimeHeatingGroup != id_WarmAir)
    return false;
  const auto &groupOf = OlderSapSeams().V98FuelGroupByName;
  if (!groupOf)
    return false; // the older fuel table is not loaded: no fuel is known to be gas or oil
  const FuelGroups group = groupOf(FPrimeFuelName);
  return group == id_Gas || group == id_Oil;
}

bool TSAP_V9x_Data::getSolarValuesV99() const {
  return isGasOrOilerBoiler();
}

bool TSAP_V9x_Data::SecondaryHeatingIsFixed(int XMLSystemCode) const {
  return SecondHeatingGroup != id_UndefinedHeatingSystemGroup && XMLSystemCode != 693;
}

int TSAP_V9x_Data::HeatingSystemGroupToXML(HeatingSystemGroups GroupToUse) const {
  switch (GroupToUse) {
  case id_Wet:
    return isHeatPump() ? 4 : isMicroCHP() ? 3 : 2;
  case id_Storage:
    return 7;
  case id_WarmAir:
    return isHeatPump() ? 5 : 9;
  case id_Room:
    return 10;
  case id_zOtherHeatingSystemGroup:
    return 11;
  case id_zCommunityHeatingscheme:
    return 6;
  case id_ElectricUnderfloorHeating:
    return 8;
  default:
    return 1;
  }
}

int TSAP_V9x_Data::GasOrOilBoilerTypeToXML() const {
  if (PrimeSubGroupName.toUpper().contains("CPSU"))
    return 3;
  if (HotWaterSource == id_HotWaterCombiBoiler)
    return 2;
  if (isRangeCookerBoiler())
    return 4;
  return 1;
}

int TSAP_V9x_Data::SolidFuelBoilerTypeToXML() const {
  const QString name = FPrimeTypeName.toUpper();
  if (name.contains("CLOSED ROOMHEATER"))
    return 3;
  if (name.contains("OPEN FIRE"))
    return 2;
  return 1;
}

int TSAP_V9x_Data::SourceOfBoilerEffsToXML() const {
  switch (SourceOfBoilerEff) {
  case id_FromDatabaseSourceOfBoilerEffs:
    return 1;
  case id_SourceOfBoilerEffsSEDBUK:
    return 2;
  case id_UndefinedSourceOfBoilerEffs:
    return PrimaryRoomHeatingUseManuSEDBUK ? 2 : 3;
  default:
    return 3;
  }
}

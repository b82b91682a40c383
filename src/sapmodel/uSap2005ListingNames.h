#pragma once
// The names the SAP 2005 input-data listing and compliance checklist print for the codes of a
// dwelling; a code outside its table gives an empty name (the line is still printed).

#include "SAP_Data.h"
#include "Sap_Var.h"

#include <QString>

QString StoreyName(int Storey); // 1 basement to 7 third and other floors
QString FacingName(int BuildingFaces);
QString WindowOvershadingName(int Overshading);
QString SolarOvershadingName(int Overshading);
QString VentilationName(int VentType);
QString HeatingGroupName(int Group);
QString CommunityDistributionName(int DistributionSystem);
QString KeepHotName(SEDBUKKeepHots KeepHot);
QString KeepHotFuelName(SEDBUKKeepHotFuels Fuel);
QString RoomHeaterTestMethodName(int TestMethod);
QString FlueTypeName(FlueTypesV98 Flue);
QString DraughtTypeName(DraughtTypesV98 Draught);
QString WetEmitterName(int Emitter);
QString HotWaterSourceName(int Source);
QString InstantHeaterFuelName(int Fuel);
QString CombiBoilerTypeName(int CombiType);
QString HotWaterOnlyBoilerName(int Boiler);
QString ThermalStoreTypeName(ThermalStoreTypes Type);
QString SolarCollectorTypeName(int Type);
QString SolarPitchName(int Pitch);
QString SolarDirectionName(int Direction);
QString WindTurbineTerrainName(int Terrain);
QString BlindsName(int Blinds);
// The cylinder heater the SAP 2005 calculation works with and its listings show: a storage
// combi heats its store as a boiler, whatever was entered.
HotWaterHeatings CylinderHeaterV98(HotWaterSources Source, CombiBoilerTypes CombiType,
                                   HotWaterHeatings Entered);
// The ventilation types that list and check a specific fan power (balanced, positive input from
// outside, whole-house extract).
bool HasSpecificFanPowerV98(BuildingVentilationsV98 Vent);
// The hot water comes from a cylinder that the checklist checks: a source other than a heater at
// the point of use, with a cylinder of the volume the calculation used.
bool ChecksHotWaterCylinderV98(const TSAP_Data &D, const TSAP_V9x_Data &V);
// The main system of the calculation is an electric CPSU (wet, sub-group 7 system 5, or named so).
bool IsElectricCPSUV98(HeatingSystemGroups PrimeGroup, const HeatingSystemRecord &MainSystem);
// The secondary heating the SAP 2005 calculation works with and its listings show: under an
// electric CPSU main system none, with on-peak electricity as its fuel, whatever was entered.
struct TSecondaryHeatingV98 {
  HeatingSystemGroups Group = id_UndefinedHeatingSystemGroup;
  QString SubGroupName;
  QString TypeName;
  QString FuelName;
  QString ControlsName;
};
TSecondaryHeatingV98 SecondaryHeatingAsCalculatedV98(const TSAP_V9x_Data &V,
                                                     const HeatingSystemRecord &MainSystem);
// The text without " (on-peak)" and " (off-peak)".
QString RemovePeakTariffSuffix(const QString &Text);

#include "uEpcXmlFields.h"

using namespace epcfields;

std::span<const TEpcFieldRow<TEnergyUse>> EnergyUseFields() {
  static const TEpcFieldRow<TEnergyUse> rows[] = {
      Integer<&TEnergyUse::EnergyRatingCurrent>("Energy-Rating-Current"),
      Integer<&TEnergyUse::EnergyRatingPotential>("Energy-Rating-Potential"),
      Integer<&TEnergyUse::EnvironmentalImpactCurrent>("Environmental-Impact-Current"),
      Integer<&TEnergyUse::EnvironmentalImpactPotential>("Environmental-Impact-Potential"),
      Integer<&TEnergyUse::EnergyConsumptionCurrent>("Energy-Consumption-Current"),
      Integer<&TEnergyUse::EnergyConsumptionPotential>("Energy-Consumption-Potential"),
      Real<&TEnergyUse::CO2EmissionsCurrent, 1>("CO2-Emissions-Current"),
      Real<&TEnergyUse::CO2EmissionsPotential, 1>("CO2-Emissions-Potential"),
      Real<&TEnergyUse::CO2EmissionsCurrentPerFloorArea, 0>("CO2-Emissions-Current-Per-Floor-Area"),
      Integer<&TEnergyUse::LightingCostCurrent>("Lighting-Cost-Current"),
      Integer<&TEnergyUse::LightingCostPotential>("Lighting-Cost-Potential"),
      Integer<&TEnergyUse::HeatingCostCurrent>("Heating-Cost-Current"),
      Integer<&TEnergyUse::HeatingCostPotential>("Heating-Cost-Potential"),
      Integer<&TEnergyUse::HotWaterCostCurrent>("Hot-Water-Cost-Current"),
      Integer<&TEnergyUse::HotWaterCostPotential>("Hot-Water-Cost-Potential"),
  };
  return rows;
}

std::span<const TEpcFieldRow<TSAP_10_Data>> PropertyDetailsFields() {
  static const TEpcFieldRow<TSAP_10_Data> rows[] = {
      Boolean<&TSAP_10_Data::DwellingExportCapable>("Is-Dwelling-Export-Capable"),
      Boolean<&TSAP_10_Data::GasSmartMeterPresent>("Gas-Smart-Meter-Present"),
      Boolean<&TSAP_10_Data::ElectricSmartMeterPresent>("Electricity-Smart-Meter-Present"),
      Integer<&TSAP_10_Data::TerrainType>("Terrain-Type"),
  };
  return rows;
}

std::span<const TEpcFieldRow<TSAP_10_Data>> VentilationSplitCountFields() {
  static const TEpcFieldRow<TSAP_10_Data> rows[] = {
      Integer<&TSAP_10_Data::OpenChimneys>("QEL-Open-Chimneys-Count"),
      Integer<&TSAP_10_Data::OpenChimneysSecondary>("QEL-Open-Chimneys-Count-Secondary"),
      Integer<&TSAP_10_Data::OpenChimneysOther>("QEL-Open-Chimneys-Count-Other"),
      Integer<&TSAP_10_Data::OpenFlues>("QEL-Open-Flues-Count"),
      Integer<&TSAP_10_Data::OpenFluesSecondary>("QEL-Open-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::OpenFluesOther>("QEL-Open-Flues-Count-Other"),
      Integer<&TSAP_10_Data::ChimneysFluesClosed>("QEL-Closed-Flues-Count"),
      Integer<&TSAP_10_Data::ChimneysFluesClosedSecondary>("QEL-Closed-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::ChimneysFluesClosedOther>("QEL-Closed-Flues-Count-Other"),
      Integer<&TSAP_10_Data::FluesToSolidFuelBoiler>("QEL-Boilers-Flues-Count"),
      Integer<&TSAP_10_Data::FluesToSolidFuelBoilerSecondary>("QEL-Boilers-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::FluesToSolidFuelBoilerOther>("QEL-Boilers-Flues-Count-Other"),
      Integer<&TSAP_10_Data::FluesToOtherHeater>("QEL-Other-Flues-Count"),
      Integer<&TSAP_10_Data::FluesToOtherHeaterSecondary>("QEL-Other-Flues-Count-Secondary"),
      Integer<&TSAP_10_Data::FluesToOtherHeaterOther>("QEL-Other-Flues-Count-Other"),
  };
  return rows;
}

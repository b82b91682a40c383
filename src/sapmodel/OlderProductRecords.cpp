#include "OlderProductRecords.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

double TBoiler2005::FullAndPartPowerEfficiency() const {
  const double full = Over(HeatToWaterAtFullPower + HeatToRoomAtFullPower, FuelInAtFullPower);
  // Without part-power figures the part-power efficiency is taken as 95% of the full.
  const double part = HeatToWaterAtPartPower > 0 && HeatToRoomAtPartPower > 0
                          ? Over(HeatToWaterAtPartPower + HeatToRoomAtPartPower, FuelInAtPartPower)
                          : 0.95 * full;
  return (full + part) / 2 * 100;
}

double TBoiler2005::getEfficiencyz() const {
  if (TableStr == QLatin1String("$121,221") && PrivEfficiency <= 0) {
    return FullAndPartPowerEfficiency();
  }
  return PrivEfficiency;
}

QString THeatingControl::getSummaryStr() const {
  if (FOriginalStr.isEmpty())
    return QString();
  return Format(u"%s %s %s"_qs, FBrand, FModel, FQuaifier);
}

std::int32_t THeatingControl::getHeatGeneratorControlRequirementsAsInt() const {
  return HexStrToInt(FHeatGeneratorControlRequirements);
}

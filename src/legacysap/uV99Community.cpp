#include "uV99Community.h"

#include "uV99Rating.h"

namespace {

constexpr int EnteredLossFactorSystem = 5;
constexpr int SourceKindCHP = 4;
constexpr int FuelHeatFromCHP = 37;
constexpr int FuelHeatFromGasBoilers = 29;
constexpr double PumpingShareOfHeat = 0.01;

} // namespace

double CommunityDistributionLossFactor(int DistributionSystem, double Entered) {
  switch (DistributionSystem) {
  case 0:
    return 1.2;
  case 1:
  case 2:
    return 1.1;
  case 3:
    return 1.05;
  case 4:
    return 1.5;
  case EnteredLossFactorSystem:
    return Entered;
  default:
    return 0;
  }
}

TV99ChargingFactors CommunityChargingFactors(int ControlsXMLCode) {
  switch (ControlsXMLCode) {
  case 2301:
  case 2302:
    return {1.1, 1.05};
  case 2303:
  case 2304:
  case 2305:
  case 2307:
  case 2311:
    return {1.05, 1.05};
  case 2308:
  case 2309:
    return {1.1, 1.0};
  case 2306:
  case 2310:
  case 2312:
    return {1.0, 1.0};
  default:
    return {0, 0};
  }
}

double DHWOnlyChargingFactor(int ChargingKind, double Water) {
  if (ChargingKind == 1)
    return 1.05;
  if (ChargingKind == 2)
    return 1.0;
  return Water;
}

double HeatSourceUnitPrice(int Version, int SourceKind, int FuelID) {
  if (SourceKind == SourceKindCHP)
    return V99UnitPrice(Version, FuelHeatFromCHP);
  return V99UnitPrice(Version, FuelID == 0 ? FuelHeatFromGasBoilers : FuelID);
}

TV99NetworkPumping NetworkPumpingElectricity(double HeatDelivered, int NetworkIndex,
                                             double PumpingPerDwelling) {
  if (NetworkIndex >= 0)
    return {PumpingPerDwelling, false};
  return {PumpingShareOfHeat * HeatDelivered, true};
}

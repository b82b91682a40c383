#include "uV99Emissions.h"

#include "OlderFuelTable.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"

namespace {

constexpr int FuelDualFuelAppliance = 20;
constexpr int FuelHouseCoal = 13;
constexpr int FuelDisplacedElectricity = 28;

} // namespace

int V99FactorColumnVersion(int Version) {
  return Version == 991 ? 990 : Version;
}

double GetDwellingFuelEmissionFactor(int FuelID, Countries Country, V98SAPTypes Kind,
                                     double Default, int Version) {
  if (Kind == TargetTER_V98_SAPTypes && Country != id_Scotland && Version < 992)
    return GetV98FuelsRecord(FuelID).Emissions;
  if (Kind == ActualDER_V98SAPTypes && Country == id_Scotland && Version >= 992 &&
      FuelID == FuelDualFuelAppliance)
    FuelID = FuelHouseCoal;
  return GetFuelEmissionFactorByVersion(FuelID, V99FactorColumnVersion(Version), Default);
}

double V99PrimaryEnergyFactor(int FuelID, int Version, double Default) {
  return GetFuelPrimaryEnergyFactorByVersion(FuelID, V99FactorColumnVersion(Version), Default);
}

double GetDisplacedElectricityEmissionFactor(int Version) {
  return GetFuelEmissionFactorByVersion(FuelDisplacedElectricity, V99FactorColumnVersion(Version),
                                        0);
}

double GetDisplacedElectricityPrimaryEnergyFactor(int Version) {
  return V99PrimaryEnergyFactor(FuelDisplacedElectricity, Version);
}

double V99HeatingEmissionFactor(const TV99CalcRun &Run, int FuelID, bool FromSource8) {
  const double passed = Run.Args.PassedEmissionFactor;
  if (passed > 0 && Run.Version == 992 && !FromSource8)
    return passed;
  return GetDwellingFuelEmissionFactor(FuelID, Run.D.Country, Run.Kind, 0, Run.Version);
}

double CommunitySpaceAndWaterEmissions(const TSAP_V99_Dwelling &D, double Sum) {
  const TSAP_V99_Dwelling *parent = D.ParentSAP_V99_Dwelling;
  if (D.V98SAPType == ImprovedDwelling_V98SAPType && parent && parent->ActualFEE <= parent->TFEE)
    return Sum;
  return Sum < 0 ? 0 : Sum;
}

TV99TERComponents TERComponents(int Version, double Box267, double Box268, double Box272,
                                double FloorArea) {
  double heating = Box272 - Box268;
  if (Version >= 992)
    heating -= Box267;
  return {Over(Box268, FloorArea), Over(Box267, FloorArea), Over(heating, FloorArea)};
}

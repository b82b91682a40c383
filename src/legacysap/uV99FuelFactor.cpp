/*
 * Chooses the fuel factor of a dwelling and the emission ratios for heating and lighting.
 * getFuelFactor looks at the parent dwelling if there is one, checks whether any of its systems
 * burns mains gas, and otherwise lets one main system's fuel decide. getEFAH builds on that result
 * and on the deciding dwelling it hands back, while getEFAL is a constant.
 */
#include "uV99FuelFactor.h"

#include "OlderFuelTable.h"
#include "common.h"
#include "uBuilding.h"

namespace {

constexpr double EFALGridElectricity = 1.2251184834123223; // 0.517 / 0.422
constexpr double SecondSystemShareLimit = 0.5; // main system 2 decides below this share of 1

TCERFuelFactorTypes FactorTypeOfName(const QString &FuelName) {
  return V98FuelsRecordOfId(GetV98FuelIDByName(FuelName, true)).TCERFuelFactorType;
}
TCERFuelFactorTypes MainFactorType(const TSAP_V99_Dwelling &D) {
  return FactorTypeOfName(D.GetSAP_V9x_Data()->PrimeFuelName());
}
bool IsMainsGas(TCERFuelFactorTypes t) {
  return t == id_MainsGas_TCERFuelFactorType;
}

// Some system of the actual dwelling P burns mains gas.
bool BurnsMainsGas(const TSAP_V99_Dwelling &Asked, const TSAP_V99_Dwelling &P) {
  // The main and secondary fuels are tested first, then the hot water source. The fuels of a
  // hot-water-only boiler and of community hot water are read from the asking dwelling, not from
  // P.
  const TSAP_V9x_Data &x = *P.GetSAP_V9x_Data();
  const TSAP_Data &d = *P.GetSAP_Data();
  if (IsMainsGas(MainFactorType(P)) || IsMainsGas(FactorTypeOfName(x.SecondFuelName)))
    return true;
  switch (x.HotWaterSource) {
  case id_HotWaterMultiPoint:
    // A multipoint heater counts as gas only when there is no tank volume.
    return d.TankVolumeRealToUseInCalculation <= 0;
  case id_HotWaterInstantAtPointOfUse:
    return d.InstWaterHeaterFuel == id_MainsGasInstHotWaterFuel;
  case id_HotWaterTank:
    return d.TankHeater == id_HotWaterOnlyBoiler &&
           HotWaterOnlyBoilerFuelToV98FuelID(Asked.GetSAP_Data()->HotWaterOnlyBoilerFuel_id()) == 1;
  case id_HotWaterCommunityDHWOnly:
    return IsMainsGas(FactorTypeOfName(Asked.GetSAP_Data()->DHWOnlyComunityHeatFuelz));
  default:
    return false;
  }
}

// Mains gas and unlisted types give 1.0; oil is the one listed fuel with the same factor in both
// versions.
double FactorOfType(TCERFuelFactorTypes Type, int Version) {
  const bool v2012 = Version == 992;
  switch (Type) {
  case id_LPG_TCERFuelFactorType:
    return v2012 ? 1.06 : 1.10;
  case id_Oil_TCERFuelFactorType:
    return 1.17;
  case id_GridElectric_TCERFuelFactorType:
    return v2012 ? 1.55 : 1.47;
  case id_SolidMineral_TCERFuelFactorType:
    return v2012 ? 1.35 : 1.28;
  default:
    return 1.0;
  }
}

// Community heat from waste combustion, biomass, power stations, biogas or geothermal sources.
bool IsLowCarbonCommunityFuel(int FuelID) {
  for (int id : {34, 35, 36, 40, 41})
    if (FuelID == id)
      return true;
  return false;
}

} // namespace

double getFuelFactor(const TSAP_V99_Dwelling &Asked, TSAP_V99_Dwelling *&ObjectToUse) {
  // Stays null when mains gas is burned, which getEFAH tests for.
  ObjectToUse = nullptr;
  const TSAP_V99_Dwelling &P = Asked.ParentSAP_V99_Dwelling ? *Asked.ParentSAP_V99_Dwelling : Asked;
  TSAP_V99_Dwelling *second = Asked.SecondMainHeatingSystemObjectToUse;
  const bool twoSystems = Asked.getAB(AB_SecondMainHeatingSystem);
  double factor = 1.0;
  if (!BurnsMainsGas(Asked, P)) {
    TSAP_V99_Dwelling *deciding = const_cast<TSAP_V99_Dwelling *>(&P);
    // With a first system share of 0.4 the second system decides; at exactly 0.5 the first still
    // does.
    if (twoSystems && second && Asked.getAR(AR_FirstMainSystemShare) < SecondSystemShareLimit)
      deciding = second;
    ObjectToUse = deciding;
    factor = FactorOfType(MainFactorType(*deciding), deciding->getSAPVersion());
  }
  // Comes last because it overrides the factor found above; ObjectToUse keeps the deciding
  // dwelling even so.
  if (IsLowCarbonCommunityFuel(GetV98FuelIDByName(P.GetSAP_Data()->CHPFuelName, true)) ||
      (twoSystems && second && IsMainsGas(MainFactorType(*second))))
    factor = 1.0;
  return factor;
}

double getEFAH(TSAP_V99_Dwelling &Asked) {
  // Passes the member by reference, so each call replaces TempSAP_V99_Dwelling.
  const double factor = getFuelFactor(Asked, Asked.TempSAP_V99_Dwelling);
  // The exact comparison works because a factor of 1 is always assigned as the literal 1.0. Fuel 1
  // then supplies the emissions, otherwise the deciding dwelling's main fuel.
  const V98FuelsRecord r =
      factor == 1.0 || !Asked.TempSAP_V99_Dwelling
          ? GetV98FuelsRecord(1)
          : GetV98FuelsRecord(GetV98FuelIDByName(
                Asked.TempSAP_V99_Dwelling->GetSAP_V9x_Data()->PrimeFuelName(), true));
  switch (Asked.getSAPVersion()) {
  case 990:
  case 991: // SAP 2009 columns, as every other step of the calculation
    return Over(r.zEmissionsV99, r.Emissions);
  case 992:
    return Over(r.EmissionsV992, r.Emissions);
  default:
    return 0;
  }
}

double getEFAL() {
  return EFALGridElectricity;
}

// CO2 emissions and primary energy of a dwelling with individual heating systems, (101) to
// (113), with the DER and the inputs of the Northern Ireland rating.
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"

namespace {

enum EnergyUse {
  MainSpace,
  SecondSpace,
  Water,
  PumpsFans,
  Lighting,
  Photovoltaic,
  AltTechSaved,
  SummerImmersion,
  AltTechUsed,
  EnergyUseCount
};

struct TFactors {
  TSAP_Data &D;
  void Set(EnergyUse Use, int FuelID) {
    const V98FuelsRecord fuel = GetV98FuelsRecord(FuelID);
    D.CO2emmFactors[Use] = fuel.Emissions;
    D.CO2emmFactors[EnergyUseCount + Use] = fuel.PrimaryEnergyFactor;
  }
  double &c(EnergyUse Use) { return D.CO2emmFactors[Use]; }
  double &p(EnergyUse Use) { return D.CO2emmFactors[EnergyUseCount + Use]; }
  double &E(EnergyUse Use) { return D.CO2Energys[Use]; }
};

int InstantaneousFuel(InstHotWaterFuels Fuel) {
  switch (Fuel) {
  case id_MainsGasInstHotWaterFuel:
    return id_GasMains_V98FuelID;
  case id_LPGInstHotWaterFuel:
    return id_BulkLPGPropaneOrButane_V98FuelID;
  case id_PropaneInstHotWaterFuel:
    return id_BottledGasPropane_V98FuelID;
  case id_StdTarrifElecInstHotWaterFuel:
    return id_StandardTarriff_V98FuelID;
  default:
    return id_UnidentifiedV98FuelID;
  }
}

// The fuel of the water heating emission factors; none for an instantaneous heater of no
// known fuel.
int WaterHeatingFuelID(const TSap2005Run &Run) {
  const TSAP_Data &d = Run.D;
  const HotWaterSources source = Run.V.HotWaterSource;
  const int mainOffPeak = GetV98FuelIDByName(Run.V.PrimeFuelName(), true);
  const double volume = d.TankVolumeRealToUseInCalculation;
  if (source == id_HotWaterInstantAtPointOfUse)
    return InstantaneousFuel(d.InstWaterHeaterFuel);
  const bool noCylinder = IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0, volume, 0);
  if ((noCylinder && source != id_HotWaterCommunityDHWOnly) ||
      (source == id_HotWaterMultiPoint && volume > 0))
    return source == id_HotWaterMultiPoint && volume == 0 ? int(id_GasMains_V98FuelID)
                                                          : mainOffPeak;
  if (source == id_HotWaterCommunityDHWOnly)
    return GetV98FuelIDByName(d.DHWOnlyComunityHeatFuelz, true);
  if (d.TankHeater == id_HotWaterOnlyBoiler)
    return HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id());
  if (d.TankHeater == id_BoilerFeedz)
    return mainOffPeak;
  return id_StandardTarriff_V98FuelID;
}

} // namespace

void HotWaterOnlyChpFactors(TSap2005Run &Run, double BaseHeat) {
  TSAP_Data &d = Run.D;
  auto &Box = d.Box;
  const double eta = d.DHWOnlyComunityHeatEfficiencyz;
  const double r = d.DHWOnlyComunityHeatCHPHeatToPowerRationz;
  Box[177] = Box[146] = Over(eta / 100, r + 1);
  Box[178] = Box[147] = Box[177] * r;
  const V98FuelsRecord fuel =
      GetV98FuelsRecord(GetV98FuelIDByName(d.DHWOnlyComunityHeatFuelz, true));
  const V98FuelsRecord grid = GetV98FuelsRecord(id_ElectricityDisplacedFromGrid_V98FuelID);
  Box[179] = fuel.Emissions;
  Box[148] = fuel.PrimaryEnergyFactor;
  Box[180] = grid.Emissions;
  Box[149] = grid.PrimaryEnergyFactor;
  Box[181] = Over(Box[179], Box[177]);
  Box[151] = Over(Box[148], Box[146]);
  Box[182] = Box[152] = r;
  Box[183] = std::max(0.0, Over(Box[181] - Box[180], Box[182]));
  Box[153] = std::max(0.0, Over(Box[151] - Box[149], Box[152]));
  Box[184] = BaseHeat * Box[183];
  Box[154] = BaseHeat * Box[153];
}

void IndividualSystemsEmissions(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  auto &Box = d.Box;
  d.CO2emmFactors.fill(0);
  TFactors f{d};
  const double tfa = d.TotalFloorArea();

  f.Set(MainSpace, GetV98FuelIDByName(v.PrimeFuelName(), true));
  f.E(MainSpace) = Box[85];
  Box[101] = f.E(MainSpace) * f.c(MainSpace);
  f.Set(SecondSpace, GetV98FuelIDByName(v.SecondFuelName, false));
  f.E(SecondSpace) = Box[130];
  Box[102] = f.E(SecondSpace) * f.c(SecondSpace);

  const int waterFuel = WaterHeatingFuelID(Run);
  if (waterFuel != id_UnidentifiedV98FuelID)
    f.Set(Water, waterFuel);
  f.E(Water) = Box[131];
  if (v.HotWaterSource == id_HotWaterCommunityDHWOnly)
    f.E(Water) = Over(f.E(Water), d.DHWOnlyComunityHeatEfficiencyz / 100);
  if (d.SummerImmersionHeater) {
    f.E(Water) = d.WaterHeatingFuelBoiler;
    f.E(SummerImmersion) = d.WaterHeatingFuelImmersion;
    f.Set(SummerImmersion, id_StandardTarriff_V98FuelID);
    d.WaterHeatingBoilerCO2 = f.E(Water) * f.c(Water);
    d.WaterHeatingImmersionCO2 = f.E(SummerImmersion) * f.c(SummerImmersion);
    Box[107] = Box[101] + Box[102] + d.WaterHeatingBoilerCO2 + d.WaterHeatingImmersionCO2;
  } else {
    double w = 0;
    if (v.HotWaterSource == id_HotWaterCommunityDHWOnly && d.DHWOnlyComunityHeatIsCHPz) {
      f.p(Water) = 0;
      f.p(SummerImmersion) = 0;
      HotWaterOnlyChpFactors(Run, Box[131]);
      w = Box[184];
    } else {
      Box[103] = f.E(Water) * f.c(Water);
      if (v.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
        Box[103] = f.E(Water) = f.c(Water) = 0;
      w = Box[103];
    }
    Box[107] = Box[101] + Box[102] + w;
  }
  Box[107] += d.microCHPWinterEmmisions + d.microCHPSummerEmmisions;
  d.NI_Es = Box[101] + Box[102];
  d.NI_Ew = Box[103] + Box[184];

  f.Set(PumpsFans, id_StandardTarriff_V98FuelID);
  f.E(PumpsFans) = Box[87];
  Box[108] = f.E(PumpsFans) * f.c(PumpsFans);
  d.NI_Epf = Box[108];
  f.Set(Lighting, id_StandardTarriff_V98FuelID);
  f.E(Lighting) = d.El;
  Box[109] = f.E(Lighting) * f.c(Lighting);
  d.NI_El = Box[109];
  f.c(Photovoltaic) = GetElectricityEmissionFactorV98();
  f.p(Photovoltaic) = GetElectricityPrimaryEnergyFactorV98();
  f.E(Photovoltaic) = -Box[95];
  Box[110] = f.E(Photovoltaic) * f.c(Photovoltaic);
  f.Set(AltTechSaved, dw.AltTechFuelTypeSaved);
  f.E(AltTechSaved) = -dw.AltTechEnergySaved;
  Box[111] = f.E(AltTechSaved) * f.c(AltTechSaved);
  f.Set(AltTechUsed, dw.AltTechFuelTypeUsed);
  f.E(AltTechUsed) = dw.AltTechEnergyUsed;
  Box[167] = f.E(AltTechUsed) * f.c(AltTechUsed);

  Box[112] = Box[107] + Box[108] + Box[109] + Box[110] + Box[111] + Box[167] +
             d.MicroCHPFuelSoldBackEmmPerYear - d.EWindEmmissions;
  Box[113] = Over(Box[112], tfa);
  d.zCl_value = Over(Box[109], tfa);
  d.Ch_value = Over(Box[112] - Box[109], tfa);
  dw.ActualDCER = Box[113];
  dw.EIValue = Box[112];

  double secondBoiler = 0;
  for (int k = 0; k <= 1; ++k)
    secondBoiler +=
        d.CO2emmFactors_SecondComBoiler[EnergyUseCount + k] * d.CO2Energys_SecondComBoiler[k];
  double primary = secondBoiler;
  for (int k = 0; k < EnergyUseCount; ++k)
    primary += f.p(EnergyUse(k)) * f.E(EnergyUse(k));
  const double microChpPrime = d.microCHPWinterPrime + d.microCHPSummerPrime;
  d.TotalPrimaryEnergy = primary + d.MicroCHPFuelSoldBackPrimePerYear + microChpPrime -
                         d.EWindPrimEnergyFactorPerYear + Box[154];
  d.TotalPrimaryEnergyPerm2 = Over(d.TotalPrimaryEnergy, tfa);
  d.TonnesOfCO2PerYear = Box[112] / 1000;
  d.TotalSpaceHeatingAndWater = secondBoiler + f.p(MainSpace) * f.E(MainSpace) +
                                f.p(SecondSpace) * f.E(SecondSpace) + f.p(Water) * f.E(Water) +
                                f.p(SummerImmersion) * f.E(SummerImmersion) + microChpPrime +
                                Box[154];
}

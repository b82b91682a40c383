// CO2 emissions and primary energy of a dwelling with individual heating systems, (101) to
// (113), with the DER and the inputs of the Northern Ireland rating.
#include "OlderFuelTable.h"
#include "SAP_Data.h"
#include "Sap2005Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"

#include <algorithm>

namespace {

// These values index two arrays. CO2Energys has one slot per use, while CO2emmFactors has two
// blocks: emission factors at Use and primary energy factors at EnergyUseCount + Use. With nine
// uses, Water is at 2 and 11. EnergyUseCount must stay last, because it is both the offset of the
// second block and the bound of the primary energy sum.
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

// A view onto the run's arrays rather than a copy: the accessors return references, so assigning
// through them changes the results in TSAP_Data directly.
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
  // This test comes first, so a point-of-use heater takes its own fuel whatever cylinder volume or
  // tank heater is entered.
  if (source == id_HotWaterInstantAtPointOfUse)
    return InstantaneousFuel(d.InstWaterHeaterFuel);
  const bool noCylinder = IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0, volume, 0);
  // A multipoint heater without stored volume counts as mains gas; with a volume of, say, 110 it
  // takes the main fuel, as do the other sources without a cylinder. The community hot water
  // source is held back here because it has its own fuel name, read just below.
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

// Steps shared by individual systems and community boilers: pumps and fans (their electricity
// given), lighting, photovoltaics, the alternative technology, the totals, the DER and the
// primary energy.
void CommonEmissions(TSap2005Run &Run, double PumpAndFanElectricity) {
  // The caller must already have set Box[107] to the emissions of space and water heating, and
  // filled the factors and energies of those uses, since the primary energy sum below reads them.
  TSAP_Data &d = Run.D;
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  auto &Box = d.Box;
  TFactors f{d};
  const double tfa = d.TotalFloorArea();
  f.Set(PumpsFans, id_StandardTarriff_V98FuelID);
  f.E(PumpsFans) = PumpAndFanElectricity;
  Box[108] = f.E(PumpsFans) * f.c(PumpsFans);
  d.NI_Epf = Box[108];
  f.Set(Lighting, id_StandardTarriff_V98FuelID);
  f.E(Lighting) = d.El;
  Box[109] = f.E(Lighting) * f.c(Lighting);
  d.NI_El = Box[109];
  f.c(Photovoltaic) = GetElectricityEmissionFactorV98();
  f.p(Photovoltaic) = GetElectricityPrimaryEnergyFactorV98();
  // Stored negative so that both emissions and primary energy come out as credits: 800 in Box[95]
  // at a factor of 0.5 gives -400 in Box[110]. The energy saved by the alternative technology is
  // negated for the same reason, while the energy it uses stays positive and has its own fuel.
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
  // Everything except lighting, so this and zCl_value together make up the rate in Box[113].
  d.Ch_value = Over(Box[112] - Box[109], tfa);
  dw.ActualDCER = Box[113];
  dw.EIValue = Box[112];

  // Slots 0 and 1 of the second boiler's arrays are its space and water heating, kept apart from
  // the main arrays because its fuel and efficiency may differ.
  double secondBoiler = 0;
  for (int k = 0; k <= 1; ++k)
    secondBoiler +=
        d.CO2emmFactors_SecondComBoiler[EnergyUseCount + k] * d.CO2Energys_SecondComBoiler[k];
  double primary = secondBoiler;
  for (int k = 0; k < EnergyUseCount; ++k)
    primary += f.p(EnergyUse(k)) * f.E(EnergyUse(k));
  const double microChpPrime = d.microCHPWinterPrime + d.microCHPSummerPrime;
  // Box[154] carries the primary energy of hot water from a community CHP plant. The callers clear
  // the matching factor or energy in the arrays first, otherwise that heat would be counted twice.
  d.TotalPrimaryEnergy = primary + d.MicroCHPFuelSoldBackPrimePerYear + microChpPrime -
                         d.EWindPrimEnergyFactorPerYear + Box[154];
  d.TotalPrimaryEnergyPerm2 = Over(d.TotalPrimaryEnergy, tfa);
  d.TonnesOfCO2PerYear = Box[112] / 1000;
  // Only the heating uses are picked here; fans, lighting, photovoltaics and the alternative
  // technology are left out.
  d.TotalSpaceHeatingAndWater = secondBoiler + f.p(MainSpace) * f.E(MainSpace) +
                                f.p(SecondSpace) * f.E(SecondSpace) + f.p(Water) * f.E(Water) +
                                f.p(SummerImmersion) * f.E(SummerImmersion) + microChpPrime +
                                Box[154];
}

} // namespace

// Works out emissions (177 to 184) and primary energy (146 to 154) per unit of CHP heat side by
// side, then multiplies both by BaseHeat. An efficiency of 75 and a heat to power ratio of 2 give
// 0.25 electricity and 0.5 heat per unit of fuel.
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
  // The fuel burnt per unit of electricity, less the grid electricity it displaces, is spread over
  // the heat. With fuel at 0.2, grid at 0.5, an electrical share of 0.25 and a ratio of 2: (0.8 -
  // 0.5) / 2 = 0.15. The floor at zero stops a large grid credit from making the heat negative.
  Box[183] = std::max(0.0, Over(Box[181] - Box[180], Box[182]));
  Box[153] = std::max(0.0, Over(Box[151] - Box[149], Box[152]));
  Box[184] = BaseHeat * Box[183];
  Box[154] = BaseHeat * Box[153];
}

// Fills the space and water heating uses from the worksheet boxes, sums them into Box[107] and
// leaves the rest to CommonEmissions. Boxes 85, 87, 95, 130 and 131 must be ready beforehand.
void IndividualSystemsEmissions(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  auto &Box = d.Box;
  // Only the factors are cleared, not CO2Energys. A use that is not set in this run may hold an
  // old energy, but its zero factor keeps it out of the primary energy sum.
  d.CO2emmFactors.fill(0);
  TFactors f{d};

  f.Set(MainSpace, GetV98FuelIDByName(v.PrimeFuelName(), true));
  f.E(MainSpace) = Box[85];
  Box[101] = f.E(MainSpace) * f.c(MainSpace);
  f.Set(SecondSpace, GetV98FuelIDByName(v.SecondFuelName, false));
  f.E(SecondSpace) = Box[130];
  Box[102] = f.E(SecondSpace) * f.c(SecondSpace);

  const int waterFuel = WaterHeatingFuelID(Run);
  // With no identified fuel the water factors stay at the zeros filled in above.
  if (waterFuel != id_UnidentifiedV98FuelID)
    f.Set(Water, waterFuel);
  f.E(Water) = Box[131];
  // Turns the heat needed into fuel: 3000 at an efficiency of 75 becomes 4000.
  if (v.HotWaterSource == id_HotWaterCommunityDHWOnly)
    f.E(Water) = Over(f.E(Water), d.DHWOnlyComunityHeatEfficiencyz / 100);
  // The boiler and the summer immersion heater split the water heating, so the energy set above is
  // replaced by the boiler's part and the immersion part goes into its own slot at the standard
  // tariff.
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
      // Box[131] is passed undivided, as the plant's efficiency is already inside the CHP factors.
      // The primary factors are zeroed just before because Box[154] brings in this heat later.
      HotWaterOnlyChpFactors(Run, Box[131]);
      w = Box[184];
    } else {
      Box[103] = f.E(Water) * f.c(Water);
      // Water heating from these sources is cleared here; zeroing the energy also removes its
      // primary energy. The micro-CHP emissions are added to Box[107] below, and its primary
      // energy in CommonEmissions.
      if (v.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
        Box[103] = f.E(Water) = f.c(Water) = 0;
      w = Box[103];
    }
    Box[107] = Box[101] + Box[102] + w;
  }
  Box[107] += d.microCHPWinterEmmisions + d.microCHPSummerEmmisions;
  d.NI_Es = Box[101] + Box[102];
  d.NI_Ew = Box[103] + Box[184];

  CommonEmissions(Run, Box[87]);
}

namespace {

bool IsImmersion(HotWaterHeatings Heater) {
  return Heater == id_SingleElecImmersion || Heater == id_DualElecImmersion;
}

} // namespace

// Reuses the slots: MainSpace is space heating, but SecondSpace is water heating here, and Water
// and SummerImmersion keep zero factors. CommonEmissions still adds up correctly because it sums
// the slots without regard to their meaning.
void CommunityBoilerEmissions(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  auto &Box = d.Box;
  d.CO2emmFactors.fill(0);
  TFactors f{d};
  const bool instantaneous = v.HotWaterSource == id_HotWaterInstantAtPointOfUse;
  const bool immersion = IsImmersion(d.TankHeater);
  const int mainFuel = MainFuelID(Run);
  const int mainOffPeak = MainOffPeakFuelID(Run);

  Box[104] = d.CommunityHeatingsBoilerEfficiency;
  f.Set(MainSpace, mainOffPeak);
  // Heat divided by a percentage efficiency: 8000 at 80 needs 10000 of fuel.
  f.E(MainSpace) = Over(Box[87] * 100, Box[104]);
  Box[105] = f.E(MainSpace) * f.c(MainSpace);

  // Instantaneous and immersion heating take their energy as it stands; only heat from a boiler is
  // divided by the efficiency in Box[104].
  if (instantaneous) {
    f.Set(SecondSpace, InstHotWaterFuelToV98FuelID(d.InstWaterHeaterFuel, mainFuel, mainOffPeak));
    f.E(SecondSpace) = d.ComunityWaterHeatingEnergyRequirement;
  } else if (immersion) {
    f.Set(SecondSpace, id_StandardTarriff_V98FuelID);
    f.E(SecondSpace) = d.ComunityWaterHeatingEnergyImersion;
  } else {
    f.Set(SecondSpace, d.TankHeater == id_HotWaterOnlyBoiler
                           ? HotWaterOnlyBoilerFuelToV98FuelID(d.HotWaterOnlyBoilerFuel_id())
                           : mainFuel);
    f.E(SecondSpace) = Over(Box[121] * 100, Box[104]);
  }
  Box[106] = f.E(SecondSpace) * f.c(SecondSpace);

  // The second boiler of the scheme, in its own factors and energies (uses 0 and 1).
  auto &c2 = d.CO2emmFactors_SecondComBoiler;
  auto &e2 = d.CO2Energys_SecondComBoiler;
  // Boxes 175 and 176 enter the total below even without a second boiler, so they must not keep
  // values from an earlier calculation.
  Box[174] = Box[175] = Box[176] = 0;
  if (d.UseSecondCommunityBoiler) {
    Box[174] = d.CommunityHeatingsBoiler2Efficiency;
    const V98FuelsRecord space =
        GetV98FuelsRecord(GetV98FuelIDByName(v.PrimSpaceHeating2FuelName, true));
    c2[MainSpace] = space.Emissions;
    c2[EnergyUseCount + MainSpace] = space.PrimaryEnergyFactor;
    e2[MainSpace] = Over(Box[86] * 100, Box[174]);
    Box[175] = e2[MainSpace] * c2[MainSpace];
    // An instantaneous heater's whole demand is already in SecondSpace, so the second boiler gets
    // no share of the water heating.
    if (!instantaneous) {
      const V98FuelsRecord water =
          GetV98FuelsRecord(GetV98FuelIDByName(v.PrimSpaceHeating2FuelName, false));
      c2[SecondSpace] = water.Emissions;
      c2[EnergyUseCount + SecondSpace] = water.PrimaryEnergyFactor;
      e2[SecondSpace] =
          immersion ? d.ComunityWaterHeatingEnergyImersion : Over(Box[145] * 100, Box[174]);
      Box[176] = e2[SecondSpace] * c2[SecondSpace];
    }
  }

  Box[184] = 0;
  if (v.HotWaterSource == id_HotWaterCommunityDHWOnly && d.DHWOnlyComunityHeatIsCHPz) {
    f.p(Water) = 0;
    f.p(SummerImmersion) = 0;
    // Clearing the energy takes water heating out of the primary energy sum, where Box[154]
    // replaces it. Boxes 106 and 176 were computed above and must be zeroed before the total,
    // where Box[184] stands for this heat.
    f.E(SecondSpace) = 0;
    HotWaterOnlyChpFactors(Run, Box[121]);
    Box[106] = 0;
    Box[176] = 0;
  }

  Box[107] = Box[105] + Box[106] + Box[175] + Box[176] + Box[184];
  d.Box107BeforeZeroing = 0;
  // A total of -50 is kept in Box107BeforeZeroing and Box[107] becomes 0, before CommonEmissions
  // adds the other uses to it.
  if (Box[107] <= 0) {
    d.Box107BeforeZeroing = Box[107];
    Box[107] = 0;
  }
  CommonEmissions(Run, Box[88]);
}

namespace {

constexpr double WasteHeatEmissions = 0.018; // [kg/kWh]
constexpr double WasteHeatPrimaryEnergy = 1.05;

} // namespace

// Does not go through CommonEmissions: it has its own box layout, with Box[107] a factor per unit
// of CHP heat and Box[119] the total, and writes the same result fields itself. Emissions and
// primary energy run in parallel, so a change to one usually needs its twin.
void CommunityChpEmissions(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  TSAP_V98_Dwelling &dw = Run.Dwelling;
  auto &Box = d.Box;
  d.CO2emmFactors.fill(0);
  TFactors f{d};
  const double tfa = d.TotalFloorArea();
  const int mainOffPeak = MainOffPeakFuelID(Run);
  f.Set(MainSpace, mainOffPeak);
  // MainSpace and Water must share this fuel: below, the boilers' water heat (Box[121]) uses the
  // MainSpace factors and their space heat (Box[87]) the Water factors.
  f.Set(Water, mainOffPeak);
  f.Set(SecondSpace, id_StandardTarriff_V98FuelID);
  f.Set(PumpsFans, id_StandardTarriff_V98FuelID);
  f.Set(Lighting, id_StandardTarriff_V98FuelID);
  f.c(Photovoltaic) = GetElectricityEmissionFactorV98();
  f.p(Photovoltaic) = GetElectricityPrimaryEnergyFactorV98();
  f.Set(AltTechSaved, dw.AltTechFuelTypeSaved);
  f.Set(AltTechUsed, dw.AltTechFuelTypeUsed);

  const int chpFuel = GetV98FuelIDByName(d.CHPFuelName, true);
  // Such heat takes fixed factors, with no fuel burnt and no credit for electricity.
  if (chpFuel == id_WasteHeatFromPowerStations_V98FuelID ||
      chpFuel == id_GeothermalHeatSource_V98FuelID || d.Geothermal) {
    Box[107] = WasteHeatEmissions;
    Box[153] = WasteHeatPrimaryEnergy;
  } else {
    Box[101] = Box[146] = d.ElecEffOfCHP;
    Box[102] = Box[147] = d.HeatEffOfCHP;
    // When the CHP fuel is only given as heat from CHP, the factors come from the fuel named for
    // the second heat source instead.
    const int fuel = chpFuel == id_HeatFromCHP_V98FuelID
                         ? int(GetV98FuelIDByName(v.PrimSpaceHeating2FuelName, true))
                         : chpFuel;
    const V98FuelsRecord burnt = GetV98FuelsRecord(fuel);
    const V98FuelsRecord chpElectricity = GetV98FuelsRecord(id_ElectricityFromCHP_V98FuelID);
    Box[103] = burnt.Emissions;
    Box[148] = burnt.PrimaryEnergyFactor;
    Box[104] = chpElectricity.Emissions;
    Box[149] = chpElectricity.PrimaryEnergyFactor;
    Box[105] = Over(Box[103], Box[101]);
    Box[151] = Over(Box[148], Box[146]);
    Box[106] = Over(Box[102], Box[101]);
    Box[152] = Over(Box[147], Box[146]);
    // The same balance as in HotWaterOnlyChpFactors but without the floor at zero, so the factor
    // can go negative: burnt fuel at 0.1, efficiencies of 0.25 and 0.5 and electricity at 0.5 give
    // (0.4 - 0.5) / 2 = -0.05. The check on Box[115] deals with a negative sum.
    Box[107] = Over(Box[105] - Box[104], Box[106]);
    Box[153] = Over(Box[151] - Box[149], Box[152]);
  }

  Box[108] = Box[107] * Box[145];
  Box[154] = Box[153] * Box[145];
  Box[109] = Box[155] = d.CommunityHeatingsBoilerEfficiency;
  Box[110] = Over(Box[121] * 100, Box[109]) * f.c(MainSpace);
  Box[156] = Over(Box[121] * 100, Box[155]) * f.p(MainSpace);
  if (IsImmersion(d.TankHeater)) {
    Box[111] = f.c(SecondSpace) * Box[51];
    Box[157] = f.p(SecondSpace) * Box[51];
  }
  Box[112] = Box[86] * Box[107];
  Box[158] = Box[86] * Box[153];
  Box[113] = Over(Box[87] * 100, Box[109]) * f.c(Water);
  Box[159] = Over(Box[87] * 100, Box[155]) * f.p(Water);
  Box[114] = Box[88] * f.c(PumpsFans);
  Box[160] = Box[88] * f.p(PumpsFans);

  Box[115] = Box[108] + Box[110] + Box[111] + Box[112] + Box[113] + Box[114];
  d.SavedBox115 = 0;
  if (Box[115] < 0) {
    // 9.81 keeps the credit for the zero-carbon assessment and shows no emissions; 9.80 shows 1.
    if (dw.SAP_981)
      d.SavedBox115 = Box[115];
    Box[115] = dw.SAP_981 ? 0 : 1;
  }
  Box[161] = Box[154] + Box[156] + Box[157] + Box[158] + Box[159] + Box[160];
  // Unlike the emissions, a negative primary energy becomes 1 in either edition, and its value is
  // not kept.
  if (Box[161] < 0)
    Box[161] = 1;

  Box[116] = d.El * f.c(Lighting);
  Box[162] = d.El * f.p(Lighting);
  // Kept positive here and subtracted in the totals, whereas CommonEmissions stores it negative
  // and adds it. The saved energy below is negated, so its boxes are added.
  Box[117] = Box[95] * f.c(Photovoltaic);
  Box[163] = Box[95] * f.p(Photovoltaic);
  Box[118] = Box[164] = 0;
  const double saved = -dw.AltTechEnergySaved;
  Box[168] = saved * f.c(AltTechSaved);
  Box[170] = saved * f.p(AltTechSaved);
  const double used = dw.AltTechEnergyUsed;
  Box[169] = used * f.c(AltTechUsed);
  Box[171] = used * f.p(AltTechUsed);

  Box[119] = Box[115] + Box[116] - Box[117] + Box[118] + Box[168] + Box[169] - d.EWindEmmissions;
  Box[165] = Box[161] + Box[162] - Box[163] + Box[164] + Box[170] + Box[171] -
             d.EWindPrimEnergyFactorPerYear;
  Box[120] = Over(Box[119], tfa);
  Box[166] = Over(Box[165], tfa);
  dw.ActualDCER = Box[120];
  dw.EIValue = Box[119];
  d.TotalPrimaryEnergy = Box[165];
  d.TotalPrimaryEnergyPerm2 = Box[166];
  d.TonnesOfCO2PerYear = Box[119] / 1000;
  // Not given for this way by the worksheet: the lighting and the rest per m2 as the other ways
  // give them, and the primary energy of space and water heating without the fans.
  d.zCl_value = Over(Box[116], tfa);
  d.Ch_value = Over(Box[119] - Box[116], tfa);
  d.TotalSpaceHeatingAndWater = Box[154] + Box[156] + Box[157] + Box[158] + Box[159];
}

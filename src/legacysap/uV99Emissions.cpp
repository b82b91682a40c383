/*
 * Turns the energy boxes of a calculated dwelling into yearly CO2 and primary energy, then into
 * totals and figures per floor area. EmissionsAndPrimaryEnergy drives the work: it clears its
 * results, prices individual or community heating, then adds pumps, cooling, lighting, generation
 * and alternative technologies. Small lookups choose each fuel's factor by version, country and
 * dwelling kind. Shared state lives in the run's data and the dwelling's EnergyBoxes, so the
 * energy boxes read here, such as 211, 219 and 313, must be filled beforehand.
 */
#include "uV99Emissions.h"

#include "OlderCommunityHeatSources.h"
#include "OlderFuelTable.h"
#include "SapTextHelpers.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"
#include "uV99Community.h"
#include "uV99Energy.h"
#include "uV99Rating.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int FuelDualFuelAppliance = 20;
constexpr int FuelHouseCoal = 13;
constexpr int FuelDisplacedElectricity = 28;

} // namespace

// Version 991 reads the factor columns of 990; other versions read their own. Table lookups by
// version go through this mapping.
int V99FactorColumnVersion(int Version) {
  return Version == 991 ? 990 : Version;
}

double GetDwellingFuelEmissionFactor(int FuelID, Countries Country, V98SAPTypes Kind,
                                     double Default, int Version) {
  // A target dwelling outside Scotland before 992 takes the factor from its fuel record, so
  // neither Default nor the version column plays a part here.
  if (Kind == TargetTER_V98_SAPTypes && Country != id_Scotland && Version < 992)
    return V99FuelRecord(FuelID).Emissions;
  // From 992 an actual dwelling in Scotland prices fuel 20 as fuel 13. FuelID is a by-value copy,
  // so the caller still looks up primary energy with 20.
  if (Kind == ActualDER_V98SAPTypes && Country == id_Scotland && Version >= 992 &&
      FuelID == FuelDualFuelAppliance)
    FuelID = FuelHouseCoal;
  return GetFuelEmissionFactorByVersion(FuelID, V99FactorColumnVersion(Version), Default);
}

// Takes no country or dwelling kind, so the substitutions made for the CO2 factor don't apply to
// primary energy.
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
  // A factor supplied with the run replaces the table value only when positive, in version 992
  // exactly, and when the caller has not set FromSource8.
  if (passed > 0 && Run.Version == 992 && !FromSource8)
    return passed;
  return GetDwellingFuelEmissionFactor(FuelID, Run.D.Country, Run.Kind, 0, Run.Version);
}

double CommunitySpaceAndWaterEmissions(const TSAP_V99_Dwelling &D, double Sum) {
  const TSAP_V99_Dwelling *parent = D.ParentSAP_V99_Dwelling;
  // A negative sum is normally raised to 0, but an improved dwelling keeps it when its parent's
  // ActualFEE is no higher than its TFEE. A sum of -120 then stays -120 instead of becoming 0.
  if (D.V98SAPType == ImprovedDwelling_V98SAPType && parent && parent->ActualFEE <= parent->TFEE)
    return Sum;
  return Sum < 0 ? 0 : Sum;
}

TV99TERComponents TERComponents(int Version, double Box267, double Box268, double Box272,
                                double FloorArea) {
  // From 992 pumps and fans are taken out of heating, so the three parts add up to box 272 per
  // area; earlier they stay inside heating as well as being reported apart. With boxes 272, 268
  // and 267 at 2000, 300 and 100 over 100 m2, heating is 16 from 992 and 17 before.
  double heating = Box272 - Box268;
  if (Version >= 992)
    heating -= Box267;
  return {Over(Box268, FloorArea), Over(Box267, FloorArea), Over(heating, FloorArea)};
}

namespace {

constexpr int FuelMainsGas = 1;
constexpr int FuelStandardTariff = 21;
constexpr int SlotMain = 0, SlotSecondary = 1, SlotWater = 2, SlotPumps = 3, SlotLighting = 4;
constexpr int SlotPV = 5, SlotAltSaved = 6, SlotSummerImmersion = 7, SlotAltUsed = 8;
// Slots 0 to 8 hold CO2 factors and 9 to 17 the matching primary factors. A tenth slot would
// overwrite the primary factor of slot 0 unless this offset grows too.
constexpr int PE = 9; // offset of the primary energy factors in CO2emmFactors

// A view over the run's data that stores nothing itself: what Set writes stays in the data after
// the view is gone. One energy per slot serves both CO2 and primary energy.
struct TSlots {
  TSAP_Data &d;
  void Set(int Slot, double Factor, double PrimaryFactor, double Energy) {
    d.CO2emmFactors[Slot] = Factor;
    d.CO2emmFactors[Slot + PE] = PrimaryFactor;
    d.CO2Energys[Slot] = Energy;
  }
  double CO2(int Slot) const { return d.CO2emmFactors[Slot] * d.CO2Energys[Slot]; }
  double Primary(int Slot) const { return d.CO2emmFactors[Slot + PE] * d.CO2Energys[Slot]; }
};

// The fuel that heats the water of an individual system, for its CO2 and primary energy.
int WaterHeatingFuel(TV99CalcRun &Run, bool &Known) {
  const TSAP_Data &d = Run.Data;
  const TSAP_V9x_Data &x = Run.V9x;
  const HotWaterSources source = x.HotWaterSource;
  // Known turns false only for a point-of-use heater whose fuel is not listed below; the caller
  // then prices the water with zero factors.
  Known = true;
  if (source == id_HotWaterInstantAtPointOfUse) {
    switch (d.InstWaterHeaterFuel) {
    case id_MainsGasInstHotWaterFuel:
      return FuelMainsGas;
    case id_LPGInstHotWaterFuel:
      return id_BulkLPGPropaneOrButane_V98FuelID;
    case id_PropaneInstHotWaterFuel:
      return id_BottledGasPropane_V98FuelID;
    case id_StdTarrifElecInstHotWaterFuel:
      return FuelStandardTariff;
    default:
      Known = false;
      return 0;
    }
  }
  const bool multipoint = source == id_HotWaterMultiPoint;
  // Without a cylinder the water takes the main system's fuel, except that a multipoint heater
  // with no tank volume takes mains gas. A multipoint heater with a tank is let in by the second
  // test and also uses the main fuel.
  if (IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0, d.TankVolumeRealToUseInCalculation,
                                0) ||
      (multipoint && d.TankVolumeRealToUseInCalculation > 0))
    return multipoint && !(d.TankVolumeRealToUseInCalculation > 0)
               ? FuelMainsGas
               : ConvertedFuelID(Run, x.PrimeFuelName());
  if (d.TankHeater == id_HotWaterOnlyBoiler) {
    // The stored index is translated by a different table from 992 on, so the same index need not
    // mean the same fuel in both.
    const int index = d.HotWaterOnlyBoilerFuel_id();
    return Run.Version < 992 ? HotWaterOnlyBoilerFuelToV98FuelID(index)
                             : HotWaterOnlyBoilerFuelToV99FuelID(index);
  }
  if (d.TankHeater == id_BoilerFeedz || source == id_HotWaterFromMicroCHPOrDBHeatPump) {
    TSAP_V99_Dwelling &heater = WaterHeatingDwelling(Run);
    // A side effect beyond the returned fuel: the dwelling is left pointing at the one that heats
    // its water.
    Run.D.TempSAP_V99_Dwelling = &heater;
    return ConvertedFuelID(Run, heater.GetSAP_V9x_Data()->PrimeFuelName());
  }
  // Whatever reaches this point, such as a cylinder heated by immersion, is priced as standard
  // tariff electricity.
  return FuelStandardTariff;
}

// Steps 6 to 8: the community scheme's heat sources, pumping, water and secondary heating.
void CommunityEmissions(TV99CalcRun &Run, double Factor21, double PE21) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  TV99EnergyBoxes &e = D.EnergyBoxes;
  const int column = V99FactorColumnVersion(Run.Version);
  auto factor = [&Run](int id) {
    return GetDwellingFuelEmissionFactor(id, Run.D.Country, Run.Kind, 0, Run.Version);
  };
  // Scottish treatment of the heat sources applies to the actual and target dwellings only; other
  // kinds pass false even in Scotland.
  const bool scotland = D.Country == id_Scotland &&
                        (Run.Kind == ActualDER_V98SAPTypes || Run.Kind == TargetTER_V98_SAPTypes);
  QStringList lines = HeatSourceLines(D.CommunityHeatingHeatSourceCollection);
  double renewable = 0;
  CalcCommunityHeatSources(scotland, lines, D.SpaceAndWaterEmmsionBeforeZeroing,
                           D.SpaceAndWaterPrimaryEnergyBeforeZeroing, renewable, column);
  // The calculation works on a text copy of the heat sources, so the lines must be written back
  // for the collection to hold its results.
  StoreHeatSourceLines(D.CommunityHeatingHeatSourceCollection, lines);
  // Copied before the pumping electricity is added, so this figure covers the heat sources alone.
  // Moving it below the next additions would change it.
  D.SpaceAndWaterEmmsionForZC5BeforeZeroing = D.SpaceAndWaterEmmsionBeforeZeroing;
  e.CommunityCHPRenewableCO2 = renewable;
  // Renames the main fuel after the scheme's, so later readers of PrimeFuelName see that name. A
  // scheme without heat sources keeps the old one.
  if (!lines.isEmpty())
    x.SetPrimeFuelName(GetV98FuelName(SchemeFuelID(lines)));
  D.SpaceAndWaterEmmsionBeforeZeroing += d.Box[313] * Factor21;
  D.SpaceAndWaterPrimaryEnergyBeforeZeroing += d.Box[313] * PE21;
  // The unfloored sum stays in the BeforeZeroing field, while the box used in the totals gets the
  // floored one.
  e.CommunitySpaceAndWaterCO2 =
      CommunitySpaceAndWaterEmissions(D, D.SpaceAndWaterEmmsionBeforeZeroing);
  // Primary energy is floored at 0 for every dwelling, without the exception made for improved
  // dwellings' CO2.
  e.CommunitySpaceAndWaterPrimaryEnergy = std::max(0.0, D.SpaceAndWaterPrimaryEnergyBeforeZeroing);

  int waterFuel = 0;
  // Fuel 0 stands for no separate water heater, which leaves both water figures at 0. Immersion
  // heaters use the on-peak tariff.
  if (d.TankHeater == id_SingleElecImmersion || d.TankHeater == id_DualElecImmersion)
    waterFuel = Run.TariffOnPeak;
  else if (x.HotWaterSource == id_HotWaterInstantAtPointOfUse)
    waterFuel =
        InstHotWaterFuelToV98FuelID(d.InstWaterHeaterFuel, Run.TariffOnPeak, FuelStandardTariff);
  e.CommunityWaterHeatingCO2 =
      e.CommunityWaterHeatingElectricity * (waterFuel ? factor(waterFuel) : 0);
  e.CommunityWaterHeatingPrimaryEnergy =
      e.CommunityWaterHeatingElectricity *
      (waterFuel ? V99PrimaryEnergyFactor(waterFuel, Run.Version) : 0);
  // An id of 0 means no secondary fuel and gives zero, unlike individual heating, where a missing
  // name falls back to the on-peak tariff.
  const int secondary = NamedFuelID(Run, x.SecondFuelName);
  e.CommunitySecondaryCO2 = secondary ? e.CommunitySecondaryFuel * factor(secondary) : 0;
  e.CommunitySecondaryPrimaryEnergy =
      secondary ? e.CommunitySecondaryFuel * V99PrimaryEnergyFactor(secondary, Run.Version) : 0;
}

// Step 7a: individual heating with community hot water alone.
void DHWOnlyEmissions(TV99CalcRun &Run, double Factor21, double PE21) {
  TSAP_V99_Dwelling &D = Run.D;
  TV99EnergyBoxes &e = D.EnergyBoxes;
  // Follows the community scheme's steps with the hot-water heat sources and their own pumping
  // energy, but passes false for Scotland and leaves the main fuel name alone, since the space
  // heating is individual.
  QStringList lines = HeatSourceLines(D.DHWOnlyCommunityHeatingHeatSourceCollection);
  double renewable = 0;
  CalcCommunityHeatSources(false, lines, D.SpaceAndWaterEmmsionBeforeZeroing,
                           D.SpaceAndWaterPrimaryEnergyBeforeZeroing, renewable,
                           V99FactorColumnVersion(Run.Version));
  StoreHeatSourceLines(D.DHWOnlyCommunityHeatingHeatSourceCollection, lines);
  D.SpaceAndWaterEmmsionBeforeZeroing += e.DHWOnlyPumping * Factor21;
  D.SpaceAndWaterPrimaryEnergyBeforeZeroing += e.DHWOnlyPumping * PE21;
  e.CommunitySpaceAndWaterCO2 =
      CommunitySpaceAndWaterEmissions(D, D.SpaceAndWaterEmmsionBeforeZeroing);
  e.CommunitySpaceAndWaterPrimaryEnergy = std::max(0.0, D.SpaceAndWaterPrimaryEnergyBeforeZeroing);
}

} // namespace

void EmissionsAndPrimaryEnergy(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V9x_Data &x = Run.V9x;
  TSAP_V99_Dwelling &D = Run.D;
  TV99EnergyBoxes &e = D.EnergyBoxes;
  // Cleared first because each route fills only some slots and boxes. In the community route the
  // heating and water slots stay zero and add nothing to the primary energy loop, and figures of
  // an earlier run can't leak into the totals.
  d.CO2emmFactors = {};
  d.CO2Energys = {};
  for (int b = 261; b <= 273; ++b)
    d.Box[b] = 0;
  d.WaterHeatingBoilerCO2 = d.WaterHeatingImmersionCO2 = 0;
  e.Box262PrimaryEnergy = e.CoolingPrimaryEnergy = 0;
  e.CommunitySpaceAndWaterCO2 = e.CommunitySpaceAndWaterPrimaryEnergy = 0;
  e.CommunitySecondaryCO2 = e.CommunitySecondaryPrimaryEnergy = 0;
  e.CommunityWaterHeatingCO2 = e.CommunityWaterHeatingPrimaryEnergy = 0;
  D.SpaceAndWaterEmmsionBeforeZeroing = D.SpaceAndWaterPrimaryEnergyBeforeZeroing = 0;
  auto factor = [&Run](int id) {
    return GetDwellingFuelEmissionFactor(id, Run.D.Country, Run.Kind, 0, Run.Version);
  };
  auto primary = [&Run](int id) { return V99PrimaryEnergyFactor(id, Run.Version); };
  const double f21 = factor(FuelStandardTariff), pe21 = primary(FuelStandardTariff);
  TSlots slot{d};
  const bool community = x.PrimeHeatingGroup == id_zCommunityHeatingscheme;
  const HotWaterSources source = x.HotWaterSource;

  if (!community) {
    const int main = ConvertedFuelID(Run, x.PrimeFuelName());
    slot.Set(SlotMain, V99HeatingEmissionFactor(Run, main), primary(main), d.Box[211]);
    d.Box[261] = slot.CO2(SlotMain);
    // The second main system has no slot of its own: its CO2 goes to box 262 and its primary
    // energy to a separate field, which the totals must add by name.
    if (const TSAP_V99_Dwelling *second = SecondMainHeatingCompanion(Run)) {
      const int fuel = ConvertedFuelID(Run, second->GetSAP_V9x_Data()->PrimeFuelName());
      d.Box[262] = d.Box[213] * factor(fuel);
      e.Box262PrimaryEnergy = d.Box[213] * primary(fuel);
    }
    int secondary = NamedFuelID(Run, x.SecondFuelName);
    // An unnamed secondary fuel is priced at the on-peak tariff; with no energy in box 215 this
    // still gives 0.
    if (secondary == 0)
      secondary = Run.TariffOnPeak;
    slot.Set(SlotSecondary, factor(secondary), primary(secondary), d.Box[215]);
    d.Box[263] = slot.CO2(SlotSecondary);

    bool known = true;
    const int water = WaterHeatingFuel(Run, known);
    const bool source8 = source == id_HotWaterFromMicroCHPOrDBHeatPump;
    slot.Set(SlotWater, known ? V99HeatingEmissionFactor(Run, water, source8) : 0,
             known ? primary(water) : 0, d.Box[219]);
    const bool summerImmersion =
        d.SummerImmersionHeater || (source8 && d.MicroCHPHasSummerImmersion);
    // The water energy is split between boiler and summer immersion, each with its own factors.
    // Box 264 stays 0 here, so the sums below can add all three without counting water twice.
    if (summerImmersion) {
      d.CO2Energys[SlotWater] = d.WaterHeatingFuelBoiler;
      slot.Set(SlotSummerImmersion, f21, pe21, d.WaterHeatingFuelImmersion);
      d.WaterHeatingBoilerCO2 = slot.CO2(SlotWater);
      d.WaterHeatingImmersionCO2 = slot.CO2(SlotSummerImmersion);
    } else if (source != id_HotWaterCommunityDHWOnly) {
      // The water is priced again on this dwelling's own main fuel, replacing the factors of the
      // dwelling that WaterHeatingFuel chose.
      if (source8) {
        const int mainFuel = ConvertedFuelID(Run, x.PrimeFuelName());
        slot.Set(SlotWater, factor(mainFuel), primary(mainFuel), d.Box[219]);
      }
      d.Box[264] = slot.CO2(SlotWater);
    } else {
      // Zero primary factors keep the water slot out of the primary energy loop, and box 264 stays
      // 0, because DHWOnlyEmissions supplies this water's figures.
      d.CO2emmFactors[SlotWater + PE] = d.CO2emmFactors[SlotSummerImmersion + PE] = 0;
    }
    d.Box[265] = d.Box[261] + d.Box[262] + d.Box[263] + d.Box[264] + d.WaterHeatingBoilerCO2 +
                 d.WaterHeatingImmersionCO2 + d.microCHPWinterEmmisions + d.microCHPSummerEmmisions;
    d.NI_Es = d.Box[261] + d.Box[262] + d.Box[263];
    d.NI_Ew = d.Box[264] + d.WaterHeatingBoilerCO2 + d.WaterHeatingImmersionCO2;
    if (source == id_HotWaterCommunityDHWOnly)
      DHWOnlyEmissions(Run, f21, pe21);
  } else {
    CommunityEmissions(Run, f21, pe21);
  }
  e.CommunityCO2 =
      e.CommunitySpaceAndWaterCO2 + e.CommunitySecondaryCO2 + e.CommunityWaterHeatingCO2;
  const double communityCO2 = e.CommunityCO2;
  const double communityPrimary = e.CommunitySpaceAndWaterPrimaryEnergy +
                                  e.CommunitySecondaryPrimaryEnergy +
                                  e.CommunityWaterHeatingPrimaryEnergy;

  // both routes
  slot.Set(SlotPumps, f21, pe21, community ? d.Box[331] : d.Box[231]);
  d.Box[267] = slot.CO2(SlotPumps);
  d.NI_Epf = d.Box[267];
  // Cooling has no slot either, so its primary energy is kept apart and added to the total by
  // name.
  const double cooling = community ? e.CommunityCoolingEnergy : d.Box[221];
  d.Box[266] = f21 * cooling;
  e.CoolingPrimaryEnergy = pe21 * cooling;
  slot.Set(SlotLighting, f21, pe21, d.El);
  d.Box[268] = slot.CO2(SlotLighting);
  d.NI_El = d.Box[268];
  const double displaced = GetDisplacedElectricityEmissionFactor(Run.Version);
  const double displacedPE = GetDisplacedElectricityPrimaryEnergyFactor(Run.Version);
  // Generation enters as negative energy and so becomes a credit: 800 kWh at a factor of 0.5 gives
  // -400 kg in box 269.
  slot.Set(SlotPV, displaced, displacedPE, -d.Box[233]);
  d.Box[269] = slot.CO2(SlotPV);
  d.EmmissionFactorOfHydroElectric = displaced;
  d.PrimaryFactorOfHydroElectric = displacedPE;
  e.HydroCO2 = -D.getAR(AR_HydroGeneration) * displaced;
  e.HydroPrimaryEnergy = -D.getAR(AR_HydroGeneration) * displacedPE;
  // alternative technologies: their fuels are fuel ids for the CO2 and the primary energy alike
  slot.Set(SlotAltSaved, factor(D.AltTechFuelTypeSaved), primary(D.AltTechFuelTypeSaved),
           -D.AltTechEnergySaved);
  slot.Set(SlotAltUsed, factor(D.AltTechFuelTypeUsed), primary(D.AltTechFuelTypeUsed),
           D.AltTechEnergyUsed);

  // Signs differ by source: photovoltaic, hydro and saved alternative energy are already negative
  // and are added, while the wind figure is subtracted. Box 265 is a subtotal and is left out, as
  // its parts are listed here.
  d.Box[272] = d.Box[261] + d.Box[262] + d.Box[263] + d.Box[264] + d.Box[266] + d.Box[267] +
               d.Box[268] + d.Box[269] + e.HydroCO2 + d.MicroCHPFuelSoldBackEmmPerYear -
               d.EWindEmmissions + slot.CO2(SlotAltSaved) + slot.CO2(SlotAltUsed) +
               D.AltAddTechTotalEmissionSaved + D.AltAddTechTotalEmissionUsed +
               d.WaterHeatingBoilerCO2 + d.WaterHeatingImmersionCO2 + communityCO2;
  const double area = d.TotalFloorArea();
  d.Box[273] = Over(d.Box[272], area);
  // Needs boxes 267, 268 and 272 in their final state, so it must follow the total.
  const TV99TERComponents ter =
      TERComponents(Run.Version, d.Box[267], d.Box[268], d.Box[272], area);
  d.zCl_value = ter.Lighting;
  d.Cp_value = ter.PumpsAndFans;
  d.Ch_value = ter.Heating;
  D.ActualDCER = d.Box[273];
  D.EIValue = d.Box[272];

  double totalPrimary = 0;
  // Covers the nine slots; the lines after it add the primary energy that has no slot, such as the
  // second main system, cooling, hydro and community heat.
  for (int i = 0; i < 9; ++i)
    totalPrimary += slot.Primary(i);
  totalPrimary += d.MicroCHPFuelSoldBackPrimePerYear + d.microCHPWinterPrime +
                  d.microCHPSummerPrime - d.EWindPrimEnergyFactorPerYear +
                  D.AltAddTechTotalPrimaryEnergySaved + D.AltAddTechTotalPrimaryEnergyUsed +
                  e.Box262PrimaryEnergy + e.CoolingPrimaryEnergy + e.HydroPrimaryEnergy +
                  communityPrimary;
  d.TotalPrimaryEnergy = totalPrimary;
  d.TotalPrimaryEnergyPerm2 = Over(totalPrimary, area);
  // Box 272 is in kg, so 2500 becomes 2.5 tonnes.
  d.TonnesOfCO2PerYear = d.Box[272] / 1000;
  d.kgOfCO2PerYearPerm2 = d.Box[273];
  d.TotalSpaceHeatingAndWater =
      slot.Primary(SlotMain) + slot.Primary(SlotSecondary) + slot.Primary(SlotWater) +
      slot.Primary(SlotSummerImmersion) + d.microCHPWinterPrime + d.microCHPSummerPrime +
      e.CommunitySpaceAndWaterPrimaryEnergy + e.CommunitySecondaryPrimaryEnergy;
  // Delivered energy comes from a different box in each route, 338 for a community scheme and 238
  // otherwise, and is given per floor area.
  d.EnergyDeliveredCurrent = Over(community ? d.Box[338] : d.Box[238], area);
}

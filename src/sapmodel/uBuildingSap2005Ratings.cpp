// The figures reports, certificates and the checklist show from a SAP 2005 calculation: SAP
// rating and band, DER, TER with its fuel factor by country, EI rating and band, and the Code
// for Sustainable Homes CO2 reduction and level.
#include "OlderFuelTable.h"
#include "SapTextCodes.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uSap2005ListingNames.h"

#include <cmath>

namespace {

// The name is first resolved to a fuel ID and the type is read from that fuel's table record, so
// two names that resolve to the same fuel get the same factor type.
TCERFuelFactorTypes FactorTypeOfFuel(const QString &FuelName) {
  return GetV98FuelsRecord(GetV98FuelIDByName(FuelName, true)).TCERFuelFactorType;
}

bool IsMainsGasFactor(const QString &FuelName) {
  return FactorTypeOfFuel(FuelName) == id_MainsGas_TCERFuelFactorType;
}

// Maps a factor type to its multiplier on the heating part of the target. The result -1 is a
// marker for a type without a factor, not a number to calculate with, so callers have to test for
// a negative value before multiplying, as getTCER does.
double FactorOfType(TCERFuelFactorTypes Type) {
  switch (Type) {
  case id_MainsGas_TCERFuelFactorType:
  case id_Renewable_TCERFuelFactorType:
  case id_SolidMulti_fuel_TCERFuelFactorType:
    return 1.00;
  case id_LPG_TCERFuelFactorType:
    return 1.10;
  case id_Oil_TCERFuelFactorType:
    return 1.17;
  case id_GridElectric_TCERFuelFactorType:
    return 1.47;
  case id_SolidMineral_TCERFuelFactorType:
    return 1.28;
  default:
    return -1;
  }
}

// Community heat from waste combustion, biomass, power stations, biogas or geothermal sources.
bool IsLowCarbonCommunityHeat(V98FuelIDs Fuel) {
  switch (Fuel) {
  case id_HeatFromBoilersWasteCombustion_V98FuelID:
  case id_HeatFromBoilersBiomass_V98FuelID:
  case id_WasteHeatFromPowerStations_V98FuelID:
  case id_HeatFromBoilersBiogas_V98FuelID:
  case id_GeothermalHeatSource_V98FuelID:
    return true;
  default:
    return false;
  }
}

// The first rule that matches wins. Mains gas used for main heating, secondary heating or one of
// the listed hot water sources gives 1, and only when none applies does the main fuel's own factor
// count. Oil main heating with a mains gas secondary therefore gives 1, not 1.17. The result can
// be -1 when the main fuel's type has no factor.
double FuelFactorBeforeCommunityHeat(const TSAP_V98_Dwelling &Dwelling,
                                     const TSAP_V98_Dwelling &Parent) {
  // The heating data come from the parent dwelling. The dwelling itself supplies only the hot
  // water boiler fuel and the community hot water fuel, so the two sources must not be swapped
  // when a rule is changed.
  const TSAP_V9x_Data &pv = *Parent.SAP_V9x_Data();
  const TSAP_Data &pd = *Parent.SAP_Data();
  const TSAP_Data &own = *Dwelling.SAP_Data();
  if (IsMainsGasFactor(pv.PrimeFuelName()))
    return 1;
  // The secondary fuel the calculation worked with (an electric CPSU's own electricity).
  const QString secondFuel =
      SecondaryHeatingAsCalculatedV98(pv, pv.GlobalPrimeHeatingSystem).FuelName;
  // A multipoint heater counts as mains gas whatever fuel is recorded, while an instantaneous
  // heater at the point of use counts only when its fuel is mains gas.
  if (IsMainsGasFactor(secondFuel) || pv.HotWaterSource == id_HotWaterMultiPoint ||
      (pv.HotWaterSource == id_HotWaterInstantAtPointOfUse &&
       pd.InstWaterHeaterFuel == id_MainsGasInstHotWaterFuel))
    return 1;
  // The boiler fuel has its own ID range, so it is converted to the V98 fuel ID before the
  // comparison.
  if (pv.HotWaterSource == id_HotWaterTank && pd.TankHeater == id_HotWaterOnlyBoiler &&
      HotWaterOnlyBoilerFuelToV98FuelID(own.HotWaterOnlyBoilerFuel_id()) == id_GasMains_V98FuelID)
    return 1;
  if (pv.HotWaterSource == id_HotWaterCommunityDHWOnly &&
      IsMainsGasFactor(own.DHWOnlyComunityHeatFuelz))
    return 1;
  // Reached only when no mains gas rule applied, so a main fuel without a factor type passes its
  // -1 on from here.
  return FactorOfType(FactorTypeOfFuel(pv.PrimeFuelName()));
}

} // namespace

// Empties the results of a run so that no figure of an earlier calculation can be shown, then does
// the same for the companion dwellings. Reason is stored on the companions only; this dwelling's
// own CalculationRefusal and NeedsRecalc are left to the caller.
void TSAP_V98_Dwelling::ClearCalculationResults(const QString &Reason) {
  ActualSAP = ActualDCER = EIValue = 0;
  TSAP_Data &d = *FSAP_Data;
  d.Box = {};
  d.HBoxes = {};
  d.ZCBoxes = {};
  d.IsZeroCarbonDwellingHLPOK = d.IsZeroCarbonDwellingDEROK = false;
  d.IsZeroCarbonDwellingNETCO2OK = d.IsZeroCarbonDwelling = false;
  d.DynamicEPCRecord = EPCRecord{};
  d.Page3TableCol2Strs = {};
  d.Page3TableCol3Strs = {};
  d.Page3TableCol4Strs = {};
  d.HeatingEmmBandEquStr.clear();
  d.HeatingCostBandEquStr.clear();
  d.WaterHeatingEmmBandEquStr.clear();
  d.WaterHeatingCostBandEquStr.clear();
  d.CO2emmFactors = {};
  d.CO2Energys = {};
  d.CO2emmFactors_SecondComBoiler = {};
  d.CO2Energys_SecondComBoiler = {};
  d.CommHeatFuelCosts = {};
  d.AchievedElementsV1 = {};
  // One loop over pointers zeroes the plain double results. A new result field of this type has to
  // be added to the list, otherwise it keeps the value of the previous run after a clear.
  for (double *value :
       {// ratings, emission rates, energy and costs
        &d.Target_Ch, &d.Ch_value, &d.zTarget_Cl, &d.zCl_value, &d.Target_Cp, &d.Cp_value,
        &d.TotalPrimaryEnergy, &d.TotalPrimaryEnergyPerm2, &d.TotalSpaceHeatingAndWater,
        &d.TonnesOfCO2PerYear, &d.kgOfCO2PerYearPerm2, &d.AnnualLightingCost, &d.AnnualHeatingCost,
        &d.AnnualHotwaterCost, &d.NITypicalNewBuild, &d.NI_Es, &d.NI_Ew, &d.NI_Epf, &d.NI_El,
        &d.NI_Csandw, &d.NI_Cl, &d.EnergyDeliveredCurrent, &d.SpaceHeatingRequirement,
        &d.WaterHeatingEff, &d.HeatPumpWaterEff, &d.HeatPumpSPFT,
        &d.ComunityWaterHeatingEnergyRequirement, &d.ComunityWaterHeatingEnergyImersion,
        &d.CommunityHeatingWaterHeatingRequirement, &d.WaterHeatingCostImmersion,
        &d.WaterHeatingCostBoiler, &d.WaterHeatingFuelBoiler, &d.WaterHeatingFuelImmersion,
        &d.WaterHeatingBoilerCO2, &d.WaterHeatingImmersionCO2, &d.PVCostSaved, &d.EWind,
        &d.EWindCost, &d.EWindEmmissions, &d.AltTechTotalEnergySaved, &d.AltTechTotalEnergyUsed,
        // the improvement figures of the certificate
        &d.ImprovedEIValue_101, &d.ImprovedEIValue_102, &d.ImprovedEIValue_103,
        &d.ImprovedEIValue_104, &d.ImprovedSAPValue_101, &d.ImprovedSAPValue_102,
        &d.ImprovedSAPValue_103, &d.ImprovedSAPValue_104, &d.AnnualCostSaving_101,
        &d.AnnualCostSaving_102, &d.AnnualCostSaving_103, &d.AnnualCostSaving_104,
        &d.PotentailAnnualEnergyUse_101, &d.PotentailCO2AnnualEmmisions_101,
        &d.AnnualHeatingCostPotential_101, &d.AnnualLightingCostPotential_101,
        &d.AnnualHotWaterCostPotential_101, &d.AnnualLightingCostCurrent,
        &d.AnnualHeatingCostCurrent, &d.AnnualHotWaterCostCurrent, &d.AnnualTotalCostCurrent,
        &d.BaseEIValue, &d.BaseSAPValue, &d.BaseTotalPrimaryEnergyPerm2, &d.BaseTonnesOfCO2PerYear,
        &d.BasekgOfCO2PerYearPerm2,
        // summer overheating
        &d.Tthreshold, &d.DeltaTMass, &d.TeSummer, &d.SummerGainLossRation, &d.TotalSummerGains,
        &d.TotalGSummerSolar, &d.HeatLossEoefficientUnderSummerConditions, &d.HvSummer,
        // heating values of the run
        &d.SpaceHeatingUnadjustedEfficiency, &d.PrimeWaterEff, &d.SecondWaterEff,
        &d.PrimeControlTemp, &d.PrimeControlEff, &d.PrimeResponc, &d.SecondControlTemp,
        &d.SecondControlEff, &d.SecondResponc,
        // fabric statistics
        &d.HighestWindowUvalue, &d.RoofsAreaWeightedUvalue, &d.WallsAreaWeightedUvalue,
        &d.PartyWallsAreaWeightedUvalue, &d.FloorsAreaWeightedUvalue, &d.WindowsAreaWeightedUvalue,
        &d.WindowsAreaWeightedUvalueForEPC, &d.WindowsAreaWeightedUvalueFor992CheckList,
        &d.RoofsTotalArea, &d.WallsTotalArea, &d.PartyWallsTotalArea, &d.FloorsTotalArea,
        &d.WindowsTotalArea, &d.WindowsPercentSingleGlazed, &d.WindowsPercentDoubleGlazed,
        &d.WindowsPercentTrippleGlazed, &d.WindowsPercentSecondaryGlazed, &d.CurtainWallsTotalArea,
        &d.CurtainWallsWorstUvalue, &d.CurtainWallsAreaWeightedUvalue,
        &d.WallAndCurtainWallAreaWeightedUvalue, &d.WallsWorstUvalue, &d.zPartyWallsWorstUvalue,
        &d.RoofsWorstUvalue, &d.FloorsWorstUvalue, &d.TotalExposedSurfaceArea})
    *value = 0;
  d.PrimeControl = d.PrimeNumberOfPumps = d.PrimTable4HeatingType = 0;
  d.SecondControl = d.SecondNumberOfBoilers = d.SecondNumberOfPumps = 0;
  d.SecondTable4HeatingType = 0;
  d.PrimeFanAssisted = d.SecondFanAssisted = false;

  // the checklist values
  TSAP_V9x_Data &x = *FSAP_V9x_Data;
  x.ClearChecklistResults();
  x.ChecklistPrimaryHeatingSystemAssessed = x.ChecklistSecondaryHeatingSystemAssessed = false;
  x.PrimeUnAcceptable = x.SecondUnAcceptable = false;
  x.PrimeControlXMLCode = x.SecondControlXMLCode = 0;
  // This record also feeds the secondary fuel lookup in FuelFactorBeforeCommunityHeat, so after a
  // clear the fuel factor of a dwelling with this parent is worked out from a blank heating
  // system.
  x.GlobalPrimeHeatingSystem = HeatingSystemRecord();
  x.GlobalPrimHeatingControl = HeatingControlsRecord();
  x.GlobalSecondSystem = HeatingSystemRecord();

  // The target and ratings dwellings hold results of their own and are cleared recursively. The
  // comparison with this stops endless recursion if a companion pointer leads back to the same
  // dwelling.
  for (TSAP_V98_Dwelling *companion :
       {TargetSAP_V98_Dwelling2.get(), RattingsSAP_V98_Dwelling.get()})
    if (companion && companion != this) {
      companion->ClearCalculationResults(Reason);
      companion->CalculationRefusal = Reason;
      // With the flag off, the getters of the companion return the cleared zeros and do not start
      // a calculation that has just been refused.
      companion->NeedsRecalc = false;
    }
}

// Calculates on demand for the SAP and DER getters. The const getters for the TER and EI values do
// not pass through here and read whatever the last run left behind.
void TSAP_V98_Dwelling::RecalcIfNeeded() {
  if (NeedsRecalc)
    RecalcV98(false, false, false);
}

double TSAP_V98_Dwelling::getV98SAPvalue() {
  RecalcIfNeeded();
  return ActualSAP;
}

// A negative SAP value is raised to 0 before rounding, so -3.2 gives a rating of 0.
std::int32_t TSAP_V98_Dwelling::getV98SAPrating() {
  RecalcIfNeeded();
  return std::int32_t(Round(std::max(ActualSAP, 0.0)));
}

// The separating space is part of the format, so without the band a rating of 72 comes out with a
// leading space.
QString TSAP_V98_Dwelling::getV98SAPratingAsStr(bool IncudeBand) {
  const std::int32_t rating = getV98SAPrating();
  return Format("%s %d", IncudeBand ? GetSAPBandLetter(rating) : QString(), rating);
}

QString TSAP_V98_Dwelling::getSAPBand() {
  return GetSAPBandLetter(getV98SAPrating());
}

double TSAP_V98_Dwelling::getDCER() {
  RecalcIfNeeded();
  return ActualDCER;
}

QString TSAP_V98_Dwelling::getDCERAsStr() {
  return Format("%0.2f", getDCER());
}

// Returns -1 when there is no parent to read the heating from. The low-carbon community heat test
// comes last and overrides the earlier result, including a -1 for a main fuel without a factor.
double TSAP_V98_Dwelling::getFuelFactor() const {
  const TSAP_V98_Dwelling *parent = ParentSAP_V98_Dwelling;
  if (!parent)
    return -1;
  const double factor = FuelFactorBeforeCommunityHeat(*this, *parent);
  if (IsLowCarbonCommunityHeat(GetV98FuelIDByName(parent->SAP_Data()->CHPFuelName, false)))
    return 1;
  return factor;
}

// The exact comparison with 1 works because the factor comes from literals and is not calculated.
// A factor of -1 also yields 1.14 here, which is why getTCER rejects negative factors first.
double TSAP_V98_Dwelling::getNI_XtraFuelFactor() const {
  return getFuelFactor() == 1 ? 1 : 1.14;
}

// Works on the targets of the last run. With Target_Ch 20, zTarget_Cl 5 and an oil factor of 1.17,
// England and Wales give (1.17 * 20 + 5) * 0.8 = 22.72, Northern Ireland gives (1.14 * 20 * 1.17 +
// 5) * 0.8 = 25.34, and Scotland gives the plain sum, 25. The fuel factor scales the heating part
// only. A result of -1 means that there is no TER.
double TSAP_V98_Dwelling::getTCER() const {
  const TSAP_Data &d = *SAP_Data();
  if (Country == id_Scotland)
    return d.Target_Ch + d.zTarget_Cl;
  if (Country != id_England && Country != id_Wales && Country != id_NortherIreland)
    return -1;
  // A main fuel without a TER factor has no TER: a negative factor would give a plausible-looking
  // but meaningless figure.
  const double factor = getFuelFactor();
  if (factor < 0)
    return -1;
  if (Country == id_NortherIreland)
    return (getNI_XtraFuelFactor() * d.Target_Ch * factor + d.zTarget_Cl) * 0.8;
  return (factor * d.Target_Ch + d.zTarget_Cl) * 0.8;
}

bool TSAP_V98_Dwelling::HasTCER() const {
  return Country == id_Scotland || getTCER() >= 0;
}

// A missing fuel factor is explained in words, while a country outside the four handled ones
// prints -1.00.
QString TSAP_V98_Dwelling::getTCERAsStr() const {
  if (!HasTCER()) {
    if (Country == id_England || Country == id_Wales || Country == id_NortherIreland)
      return QStringLiteral("none (main heating fuel has no TER fuel factor)");
    return Format("%0.2f", -1.0);
  }
  return Format("%0.2f", getTCER());
}

double TSAP_V98_Dwelling::getEIValue() const {
  return EIValue;
}

// The lowest EI rating is 1, unlike the SAP rating, which may be 0. An EI value of 0.4 rounds to 0
// and is raised to 1.
std::int32_t TSAP_V98_Dwelling::getEIRating() const {
  return std::max<std::int32_t>(RoundHalfAway(EIValue), 1);
}

QString TSAP_V98_Dwelling::getEIBand() const {
  return GetSAPBandLetter(getEIRating());
}

double TSAP_V98_Dwelling::getCSHReduction(bool ShowNegValues, bool truncate) {
  TSAP_V98_Dwelling *source =
      Country == id_Scotland || !RattingsSAP_V98_Dwelling ? this : RattingsSAP_V98_Dwelling.get();
  // Fetched before the TER is looked at because getDCER may run the calculation. When the source
  // is this dwelling, that run also renews the targets getTCER reads.
  const double der = source->getDCER();
  // Without a TER there is nothing to improve on.
  if (!HasTCER())
    return 0;
  double r = (1 - Over(der, getTCER())) * 100;
  if (truncate)
    r = double(Trunc(r));
  // A DER above the TER gives a negative reduction, which is shown as 0 unless the caller asks for
  // negative values.
  if (r < 0 && !ShowNegValues)
    r = 0;
  // A negative DER would give more than 100 percent, so the result is capped.
  return std::min(r, 100.0);
}

QString TSAP_V98_Dwelling::getCSHReductionStr(bool ShowNegValues) {
  return Format("%0.1f%%", getCSHReduction(ShowNegValues, false));
}

QString TSAP_V98_Dwelling::getCSHLevelStr() {
  const double x = RoundUpTo(getCSHReduction(false, false), 1);
  int level = 0;
  // The thresholds are tested from the top, so the first match is the highest level reached: 30
  // misses 44 but passes 25 and gives level 3. At 100 the zero carbon flag decides between levels
  // 5 and 6. Below 10 the level stays 0 and the text is empty.
  if (x >= 100)
    level = SAP_Data()->IsZeroCarbonDwelling ? 6 : 5;
  else if (x >= 44)
    level = 4;
  else if (x >= 25)
    level = 3;
  else if (x >= 18)
    level = 2;
  else if (x >= 10)
    level = 1;
  return level ? Format("(Level %d)", level) : QString();
}

// A measured or an assumed air permeability is accepted; a calculated or undefined source is not.
bool TSAP_V98_Dwelling::isValidForBuildingRegulations() const {
  const PressTestsV98 test = SAP_V9x_Data()->PressTest;
  return test == id_PressTestSourceOfQ50 || test == id_AssumedSourceOfQ50;
}

// Dimensions, ventilation rate (7) to (25), heat losses (32) to (38) and the micro-CHP plant
// size of Appendix N; the default specific fan power of mechanical ventilation.
#include "Element.h"
#include "MVInUseFactor.h"
#include "OlderCalcHelpers.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"

#include <cmath>

namespace {

// Values of SourceOfMechVentParams. With anything else the default efficiency and fan powers
// apply.
constexpr int MechVentFromUserData = 1;
constexpr int MechVentFromProductData = 2;
constexpr double DefaultHeatRecoveryEfficiency = 46.2; // [%] 9.81 without a product
constexpr double InsulatedDuctInUseFactor = 0.85;
constexpr double UninsulatedDuctInUseFactor = 0.7;

bool IsBalanced(BuildingVentilationsV98 Type) {
  return Type == id_V98BalancedMechNoRecover || Type == id_V98BalancedMechWithRecover;
}

bool IsExtractOrPositiveInput(BuildingVentilationsV98 Type) {
  return Type == id_PositiveInputFromOutside || Type == id_zV98WholeHouseExtracrVentilation ||
         Type == id_V98DecentralizedWholeHouseExtracrVentilation;
}

// Returns a percentage, as EffectiveAirChangeRate divides it by 100. A user or product efficiency
// is cut by the factor for the ducts: 90 % becomes 76.5 % with insulated ducts and 63 % with
// uninsulated ones. The default is returned as it stands, without a duct factor. Product data
// without a product record give 0, so no heat is credited as recovered.
double HeatRecoveryEfficiency(const TSAP_Data &d) {
  double eff;
  if (d.SourceOfMechVentParams == MechVentFromUserData)
    eff = d.MechVentUserDefinedEfficiency;
  else if (d.SourceOfMechVentParams == MechVentFromProductData)
    eff = d.CentralMEV_MVHR ? d.CentralMEV_MVHR->getEfficiency(d.MechVentNumberOfWetRooms) : 0;
  else
    return DefaultHeatRecoveryEfficiency;
  return eff * (d.MechVentInsulatedDuct ? InsulatedDuctInUseFactor : UninsulatedDuctInUseFactor);
}

// Turns the infiltration rate of box (22) into the rate with ventilation of box (25), in air
// changes per hour. Boxes 172 and 173 must be set first, because the 9.81 branches read them;
// without 9.81 the balanced systems add a fixed 0.5 or 0.17 instead.
double EffectiveAirChangeRate(const TSAP_Data &d, bool SAP981) {
  const auto &Box = d.Box;
  switch (d.VentType) {
  case id_V98BalancedMechNoRecover:
    return SAP981 ? Box[22] + Box[172] : Box[22] + 0.5;
  case id_V98BalancedMechWithRecover:
    // Box 173 is a percentage: 0.4 air changes at 76.5 % recovery add 0.4 * 0.235 = 0.094.
    return SAP981 ? Box[22] + Box[172] * (1 - Box[173] / 100) : Box[22] + 0.17;
  case id_PositiveInputFromOutside:
  case id_zV98WholeHouseExtracrVentilation:
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    // The system supplies at least 0.5 air changes. Both branches give 0.5 at an infiltration of
    // 0.25, so there is no jump; 0.4 gives 0.65.
    return Box[22] < 0.25 ? 0.5 : Box[22] + 0.25;
  case id_V98NaturalWithIntermittentExtractFans:
  case id_V98NaturalWithPassiveStack:
  case id_PositiveInputFromLoft:
    // Below one air change the occupants are taken to open windows, hence the curve: 0.6 gives 0.5
    // + 0.5 * 0.36 = 0.68. Both branches give 1 at 1.
    return Box[22] >= 1 ? Box[22] : 0.5 + 0.5 * Box[22] * Box[22];
  default:
    return -1;
  }
}

using TCogenGroup = TBoiler2005::TCogenGroup;

// Picks the two test groups of the boiler record whose plant size ratios enclose that of this
// dwelling and interpolates the package's performance between them. Boxes (37) and (38) must be
// final before the call, and the dwelling must have a boiler record, since the pointer is
// dereferenced without a test.
void MicroCHPPlantSize(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TBoiler2005 &b = *Run.Dwelling.Boiler;
  d.MicroCHPDesignHeatLoss = d.Box[37] * 20;
  // The design loss is in watts at a 20 K difference and the package power in kilowatts, hence the
  // 1000. A loss of 250 W/K gives 5000 W, and a 6 kW package then has a ratio of 1.2.
  d.MicroCHPPlantSizeRatio = Over(b.CogenPackagePowerTop, d.MicroCHPDesignHeatLoss / 1000);
  const double r = d.MicroCHPPlantSizeRatio;
  const TCogenGroup *groups[] = {&b.A_, &b.B_, &b.C_, &b.D_};
  int bottom = 4, top = 4; // below A or above D: D for both
  // Range ends are inclusive and the first match wins, so a ratio equal to that of B takes A and
  // B. With group ratios of 0.5, 1, 1.5 and 2, a plant at 1.2 gets bottom 2 and top 3.
  if (b.A_.CogenPlantSizeRatio <= r && r <= b.B_.CogenPlantSizeRatio)
    bottom = 1, top = 2;
  else if (b.B_.CogenPlantSizeRatio <= r && r <= b.C_.CogenPlantSizeRatio)
    bottom = 2, top = 3;
  else if (b.C_.CogenPlantSizeRatio <= r && r <= b.D_.CogenPlantSizeRatio)
    bottom = 3, top = 4;
  d.MicroCHPBottomGroupToUse = bottom;
  d.MicroCHPTopGroupToUse = top;
  // Groups are numbered from 1 in the results but indexed from 0 in the array.
  const TCogenGroup &lo = *groups[bottom - 1];
  const TCogenGroup &hi = *groups[top - 1];
  // The Bot_ and Top_ fields keep the figures of both groups as the record has them. The
  // interpolation below reads lo and hi directly, so a change to these copies does not alter its
  // result.
  d.Bot_CogenPlantSizeRatio = lo.CogenPlantSizeRatio;
  d.Bot_CogenAnnualHeatGeneratedForSpaceHeating = lo.CogenAnnualHeatGeneratedForSpaceHeating;
  d.Bot_CogenAnnualHeatGeneratedForDHW = lo.CogenAnnualHeatGeneratedForDHW;
  d.Bot_CogenAuxHeatRequired = lo.CogenAuxHeatRequired;
  d.Bot_CogenHeatingSeasonThermalEff = lo.CogenHeatingSeasonThermalEff;
  d.Bot_CogenSummerSeasonThermalEff = lo.CogenSummerSeasonThermalEff;
  d.Bot_CogenHeatingSeasonElecConsumed = lo.CogenHeatingSeasonElecConsumed;
  d.Bot_CogenSummerSeasonElecConsumed = lo.CogenSummerSeasonElecConsumed;
  d.Bot_CogenDaysOfExcessHeating16_9hrs = lo.CogenDaysOfExcessHeating16_9hrs;
  d.Bot_CogenDaysOfExcessHeating24_9hrs = lo.CogenDaysOfExcessHeating24_9hrs;
  d.Bot_CogenDaysOfExcessHeating24_16hrs = lo.CogenDaysOfExcessHeating24_16hrs;
  d.Top_CogenPlantSizeRatio = hi.CogenPlantSizeRatio;
  d.Top_CogenAnnualHeatGeneratedForSpaceHeating = hi.CogenAnnualHeatGeneratedForSpaceHeating;
  d.Top_CogenAnnualHeatGeneratedForDHW = hi.CogenAnnualHeatGeneratedForDHW;
  d.Top_CogenAuxHeatRequired = hi.CogenAuxHeatRequired;
  d.Top_CogenHeatingSeasonThermalEff = hi.CogenHeatingSeasonThermalEff;
  d.Top_CogenSummerSeasonThermalEff = hi.CogenSummerSeasonThermalEff;
  d.Top_CogenHeatingSeasonElecConsumed = hi.CogenHeatingSeasonElecConsumed;
  d.Top_CogenSummerSeasonElecConsumed = hi.CogenSummerSeasonElecConsumed;
  d.Top_CogenDaysOfExcessHeating16_9hrs = hi.CogenDaysOfExcessHeating16_9hrs;
  d.Top_CogenDaysOfExcessHeating24_9hrs = hi.CogenDaysOfExcessHeating24_9hrs;
  d.Top_CogenDaysOfExcessHeating24_16hrs = hi.CogenDaysOfExcessHeating24_16hrs;

  const auto at = [&](double Bottom, double Top) {
    return Interpolate(Bottom, Top, lo.CogenPlantSizeRatio, hi.CogenPlantSizeRatio, r);
  };
  d.MicroCHPAnualSpaceHeatingHeat =
      at(lo.CogenAnnualHeatGeneratedForSpaceHeating, hi.CogenAnnualHeatGeneratedForSpaceHeating);
  d.MicroCHPAnualWaterHeatingHeat =
      at(lo.CogenAnnualHeatGeneratedForDHW, hi.CogenAnnualHeatGeneratedForDHW);
  d.MicroCHPAuxHeatRequired = at(lo.CogenAuxHeatRequired, hi.CogenAuxHeatRequired);
  d.MicroCHPHeatingSeasonThermEff =
      at(lo.CogenHeatingSeasonThermalEff, hi.CogenHeatingSeasonThermalEff);
  d.MicroCHPSummerSeasonThermEff =
      at(lo.CogenSummerSeasonThermalEff, hi.CogenSummerSeasonThermalEff);
  d.MicroCHPHeatingSeasonElecConsumed =
      at(lo.CogenHeatingSeasonElecConsumed, hi.CogenHeatingSeasonElecConsumed);
  d.MicroCHPSummerSeasonElecConsumed =
      at(lo.CogenSummerSeasonElecConsumed, hi.CogenSummerSeasonElecConsumed);
  // Day counts to the nearest whole day, halves to even.
  const auto days = [&](int Bottom, int Top) {
    // In the default rounding mode 12.5 becomes 12 and 13.5 becomes 14; std::round would give 13
    // and 14.
    return static_cast<std::int32_t>(std::nearbyint(at(Bottom, Top)));
  };
  d.MicroCHPDays16InsteadOf9 =
      days(lo.CogenDaysOfExcessHeating16_9hrs, hi.CogenDaysOfExcessHeating16_9hrs);
  d.MicroCHPDays24InsteadOf9 =
      days(lo.CogenDaysOfExcessHeating24_9hrs, hi.CogenDaysOfExcessHeating24_9hrs);
  d.MicroCHPDays24InsteadOf16 =
      days(lo.CogenDaysOfExcessHeating24_16hrs, hi.CogenDaysOfExcessHeating24_16hrs);
  const TMeanTemperaturesT16T9 t = InterpolateTableByValueB(d.Box[38]);
  d.T16 = t.T16;
  d.T9 = t.T9;
}

} // namespace

// Under 9.81 a user or product figure replaces the 2.0, and without such a source the 2.0 stays
// for every kind of ventilation. Without 9.81 the source is ignored and the kind decides: 0.8 for
// extract or positive input from outside, else 2.0.
void DefaultSpecificFanPower(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  d.SpecificFanPower = 2.0;
  if (Run.Dwelling.SAP_981) {
    if (d.SourceOfMechVentParams != MechVentFromUserData &&
        d.SourceOfMechVentParams != MechVentFromProductData)
      return;
    // Decentralised extract takes this path even with product data. The other product systems
    // multiply the database figure by an in-use factor: 0.6 with a factor of 1.4 gives 0.84.
    if (d.SourceOfMechVentParams == MechVentFromUserData ||
        d.VentType == id_V98DecentralizedWholeHouseExtracrVentilation)
      d.MechVentUserDefinedSPFToUseInCalculation = Run.Dwelling.getSPFFromUserDefinedData();
    else
      d.MechVentUserDefinedSPFToUseInCalculation =
          GetDefaultMVInUseFactor(d.VentType, d.zMechVentDuctType) * d.MechVentUnmodifiedSPFFromDB;
    d.SpecificFanPower = d.MechVentUserDefinedSPFToUseInCalculation;
    return;
  }
  if (IsExtractOrPositiveInput(d.VentType))
    d.SpecificFanPower = 0.8;
}

// Fills the boxes in worksheet order, each from earlier ones, so the sequence matters. It zeroes
// the whole box array first and must therefore run before any step whose boxes are to be kept,
// such as WaterHeatingRequirement, which also needs the floor area set here.
void DimensionsVentilationAndHeatLosses(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  const TSAP_V9x_Data &v = Run.V;
  auto &Box = d.Box;
  const bool sap981 = Run.Dwelling.SAP_981;

  d.SetTotalFloorArea(0);
  d.DwellingVolume = 0;
  Box.Items.fill(0);
  // Storeys count from 1. One with no area adds nothing to the floor area or the volume.
  for (int storey = 1; storey <= 7; ++storey) {
    d.zVolumeV98[storey] = d.zFloorAreaV98[storey] * d.zRoomHeightV98[storey];
    d.SetTotalFloorArea(d.TotalFloorArea() + d.zFloorAreaV98[storey]);
    d.DwellingVolume += d.zVolumeV98[storey];
  }
  const double tfa = d.TotalFloorArea();
  const double volume = d.DwellingVolume;

  // Boxes (7) to (9) and 143 are air flows in m3 per hour; dividing by the volume makes them air
  // changes. One chimney and two fans give 60, which in 240 m3 is 0.25.
  Box[7] = 40.0 * v.NumberOfChimneys;
  Box[8] = 20.0 * v.NumberOfFlues;
  Box[9] = 10.0 * d.NumberOfFans;
  Box[143] = 40.0 * d.NumberOfFluelessGasFires;
  Box[10] = Over(Box[7] + Box[8] + Box[9] + Box[143], volume);
  Box[11] = d.NumberOfStoreys;
  Box[12] = (Box[11] - 1) * 0.1;
  Box[13] = d.ConstructionType == id_Masonry ? 0.35 : 0.25;
  switch (d.FloorType) {
  case id_UnsealedTimber:
    Box[14] = 0.2;
    break;
  case id_SealedTimber:
    Box[14] = 0.1;
    break;
  default:
    Box[14] = 0;
    break;
  }
  Box[15] = d.DraughtLobby == id_DraughtLobby ? 0 : 0.05;
  Box[16] = d.PercentDraughtStripped;
  // Falls from 0.25 with no draught stripping to 0.05 at 100 %.
  Box[17] = 0.25 - 0.2 * Box[16] / 100;
  Box[18] = Box[10] + Box[12] + Box[13] + Box[14] + Box[15] + Box[17];
  d.DwellingFailedPressureTest = false;
  d.L50ToUseInCalculation = d.L50Value;
  // A tested or assumed permeability replaces the estimate of box (18), but the openings of box
  // (10) are added again because the pressure figure leaves them out: 7 / 20 + 0.25 = 0.6.
  if (v.PressTest == id_PressTestSourceOfQ50 || v.PressTest == id_AssumedSourceOfQ50)
    Box[19] = d.L50ToUseInCalculation / 20 + Box[10];
  else
    Box[19] = Box[18];
  Box[20] = d.NumberOfShelteredSides;
  Box[21] = 1 - 0.075 * Box[20];
  Box[22] = Box[19] * Box[21];
  Box[23] = 0;
  Box[24] = 0;

  Box[173] = 0;
  if (sap981 && IsBalanced(d.VentType)) {
    Box[172] = d.NumberOfStoreys < 2 ? 0.3 : 0.35;
    // Raises the mechanical rate until it and the infiltration make 0.5 together: 0.1 with 0.35
    // falls short, so the rate becomes 0.4.
    if (Box[172] + Box[22] < 0.5)
      Box[172] = 0.5 - Box[22];
  } else {
    Box[172] = 0;
  }
  if (sap981 && d.VentType == id_V98BalancedMechWithRecover)
    Box[173] = HeatRecoveryEfficiency(d);
  Box[25] = EffectiveAirChangeRate(d, sap981);

  // 0.33 Wh/m3K is the heat capacity of air, so the result is in W/K: 0.7 air changes in 240 m3
  // lose 55.44.
  Box[36] = Box[25] * 0.33 * volume;
  double ua = 0;
  const TElementCollection *elements = Run.Dwelling.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    const TElement &e = *elements->Objects(i);
    d.TotalExposedSurfaceArea += e.getGrossArea();
    ua += e.getFactoredUA();
    // Net element areas and the opening areas below add up to the total area from which box (34)
    // derives the thermal bridges.
    Box[32] += e.getNetArea();
    const TGlassCollection *openings = e.GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j) {
      // The cast gives null for an opening of another type, which then adds neither heat loss nor
      // area.
      const auto *o = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
      if (!o)
        continue;
      ua += o->getGlassFactoredUA(true);
      Box[32] += o->getGlassArea();
    }
  }
  Box[33] = ua;
  Box[34] = d.getEffectOfNonReopeatingThermalBridges(Box[32]);
  Box[35] = Box[33] + Box[34];
  Box[37] = Box[35] + Box[36];
  Box[38] = Over(Box[37], tfa);

  // Kept last because the plant size needs boxes (37) and (38).
  if (v.HotWaterSource == id_HotWaterFromMicroCHPOrDBHeatPump)
    MicroCHPPlantSize(Run);
}

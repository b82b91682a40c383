// Water heating, gains, temperatures and the space heating requirement of the SAP 2001
// worksheet, boxes (39) to (81), (140) and (144).
#include "OlderCalcHelpers.h"
#include "OlderDwellingRoutines.h"
#include "OlderProductRecords.h"
#include "Sap10CalcHelpers.h"
#include "Sap2001Run.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"

namespace {

// Half the water heated by a heat pump of these systems, half at 100 %.
bool HalfWaterByHeatPump(const TDwelling &d, const HeatingSystemRecord &m) {
  // The group and sub-group must match as a pair, since the same sub-group code means something
  // else in another group.
  const bool heatPump = (d.PrimeHeatingGroup == id_Wet && m.SubGroupCode == 8) ||
                        (d.PrimeHeatingGroup == id_WarmAir && m.SubGroupCode == 5);
  return heatPump && m.SystemCode >= 1 && m.SystemCode <= 3;
}

} // namespace

// Fills the boxes with general values first and then overwrites them for special hot water
// sources, so the later blocks win and their order matters. Boxes (43), (49) and (51) are formed
// only once the volume, loss factor and primary loss are final.
void Sap2001WaterHeating(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  const HotWaterSources source = d.HotWaterSource;
  const bool community = d.PrimeHeatingGroup == id_zCommunityHeatingscheme;

  const bool irish = d.Country == id_SoutherIreland; // hot water in kWh
  if (irish) {
    const THotWaterEnergySAP2001 hw = CalcHotWaterEnergySAP2001(Run.TFA);
    B[39] = hw.First;
    B[40] = hw.Second;
  } else {
    const THotWaterEnergyTDwelling hw = CalcHotWaterEnergyTDwelling(Run.TFA);
    B[39] = hw.Main;
    B[40] = hw.Extra;
  }
  B[41] = d.TankVolumeReal;
  B[144] = CalcCylinderVolumeFactor(B[41]);
  B[42] =
      irish
          ? GetCylinderLossSouthernIreland(d.InsulationType, d.InsulationThickness, Run.TFA)
          : CalcCylinderLossFactorTDwelling(d.InsulationType, d.CombiBoilerType, d.ThermalStoreType,
                                            d.InsulationThickness, source, d.OffPeakElecImmers,
                                            d.ThermalStoreOrCPSUInAiringCupboard, d.PrimeFuelName);

  // Solar water heating.
  B[44] = d.SolarPannelArea;
  B[45] = 1.3 * B[44];
  B[46] = Over(B[39], B[45]);
  // The solar yield levels off and stays below both the demand and box (45): 4 m2 gives 5.2, a
  // demand of 7.8 gives a ratio of 1.5, and box (47) is 5.2 * 1.5 / 2.5 = 3.12.
  B[47] = Over(B[45] * B[46], B[46] + 1);

  // Primary circuit loss.
  if (Run.TankHeater != id_BoilerFeedz || source == id_HotWaterCombiBoiler)
    B[48] = 0;
  else if (d.zCylinderStat && d.InsulatedPrimary)
    B[48] = 1.3;
  else if (d.zCylinderStat || d.InsulatedPrimary)
    B[48] = 2.2;
  else
    B[48] = 4.4;
  if (source == id_HotWaterCPSU)
    B[48] = 0;
  if (source == id_HotWaterBoilerWithThermalStore)
    B[48] = d.ThermalStoreCoupling == id_CloseCoupledThermalStore ? 0
            : d.InsulatedPrimary                                  ? 1.0
                                                                  : 1.7;

  // Comes after the primary loss rules so that its zeros hold. A community scheme keeps box (40),
  // its distribution loss.
  if (source == id_HotWaterInstantAtPointOfUse) {
    if (!community)
      B[40] = 0;
    B[41] = B[42] = B[47] = B[48] = 0;
  }
  Run.WithoutCylinder =
      IsWithoutHotWaterCylinder(source, d.CombiBoilerType, 0, d.TankVolumeReal, 0);
  if (Run.WithoutCylinder) {
    // A community scheme without a cylinder in the dwelling is still charged for a 110 litre store
    // and a primary loss.
    if (community) {
      B[41] = 110;
      B[42] = irish ? 7.9 : 0.0079;
      B[48] = 1.3;
    } else {
      B[41] = B[42] = B[48] = 0;
    }
    B[47] = 0;
  } else if (community) {
    B[48] = 1.3;
  }

  // Keep-hot losses of combis.
  if (d.SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs && d.Boiler &&
      d.Boiler->Maintype == 2) {
    B[48] += CalcCombiLossFromDatabase(d, true, Run.KeepHotElectric);
  } else if (d.SourceOfBoilerEff == id_SourceOfBoilerEffsSEDBUK &&
             source == id_HotWaterCombiBoiler) {
    const bool timed = d.SEDBUKKeepHot == id_KeepHotTimed;
    const bool untimed = d.SEDBUKKeepHot == id_KeepHotUnTimed;
    // Here the keep-hot loss replaces box (48), whereas the database branch above adds to it.
    if (d.SEDBUKKeepHot == id_KeepHotNone || timed)
      B[48] = 0.8;
    else if (untimed)
      B[48] = 2.0;
    if ((timed || untimed) && d.SEDBUKKeepHotFuel == id_KeepHotElec) {
      Run.KeepHotElectric = true;
      Run.KeepHotElectricity = timed ? 0.8 : 2.0;
    }
    if (d.TankVolumeReal > 0)
      B[48] = 0;
  }

  // A positive loss only shows that there is one; its amount is replaced by the value for the
  // floor area. 80 m2 falls in band 1, and so does exactly 100 m2.
  if (irish && B[48] > 0) {
    const double tfa = Run.TFA;
    const int band = tfa > 100 ? 0 : tfa >= 75 ? 1 : tfa >= 50 ? 2 : 3;
    static constexpr double insulated[4] = {611, 550, 428, 306};
    static constexpr double bare[4] = {361, 325, 253, 181};
    B[48] = d.InsulatedPrimary ? insulated[band] : bare[band];
  }

  B[43] = B[41] * B[42] * B[144];
  B[49] = B[39] + B[40] + B[43] + B[48] - B[47];

  if (HalfWaterByHeatPump(d, Run.MainSystem)) {
    // -1 marks that no single efficiency applies. At 250 %, a demand of 10 needs 10 * 50 / 250 = 2
    // for the heat pump half and 5 for the other, 7 in all.
    B[50] = -1;
    B[51] = Over(B[49] * 50, d.SpaceHeatingUnadjustedEfficiency) + B[49] * 0.5;
  } else {
    if (source == id_HotWaterInstantAtPointOfUse)
      B[50] = d.InstWaterHeaterFuel == id_StdTarrifElecInstHotWaterFuel ? 100 : 70;
    else if (Run.WithoutCylinder)
      B[50] = source == id_HotWaterMultiPoint ? 65 : d.PrimeWaterEff;
    else if (Run.TankHeater == id_BoilerFeedz)
      B[50] = d.PrimeWaterEff;
    else
      B[50] = 100; // electric immersion
    // a keep-hot facility on electricity is charged as electricity, not as water-heating fuel
    B[51] = Over((Run.KeepHotElectric ? B[49] - B[48] : B[49]) * 100, B[50]);
  }
  // Losses warm the dwelling by 80 % and the hot water itself by 25 %: losses of 4 and a demand of
  // 8 give 3.2 + 2 = 5.2.
  B[52] = (B[40] + B[43] + B[48]) * 0.8 + 0.25 * B[39];
  if (irish) {
    // Box (49) holds only the losses from here on, and the next two lines build on that. The
    // factor 0.114 turns kWh per year into watts.
    B[49] = B[40] + B[43] + B[48];
    B[51] = B[39] + B[49];
    B[52] = (0.8 * B[49] + 0.25 * B[39]) * 0.114;
  }
}

void Sap2001Gains(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  B[53] = CalcInternalGains(d.Country, Run.TFA);
  B[140] =
      CalcPumpAndFanGainsTDwelling(Run.MainSystem.NumberOfPumps, d.PrimeHeatingGroup, d.VentType,
                                   d.PumpInHeatedSpace, d.OilPumpInHeatedSpace, d.PrimeFuelName);
  // Turns GJ per year into watts: 5.2 becomes about 165 W.
  B[54] = B[52] * 31.7; // 31.7 here; the hot-water formulas use 31.71
  const bool irish = d.Country == id_SoutherIreland;
  // The Irish box (52) is already in watts, so it is added directly instead of through box (54).
  B[55] = irish ? B[52] + B[53] + B[140] : B[53] + B[140] + B[54];

  TOpeningOwner owner;
  owner.BuildingFaces = d.GetBuildingFaces();
  owner.Country = d.Country;
  owner.SAPVersion = 970;
  double solar = 0;
  const TElementCollection &elements = *d.GetElementCollection();
  for (int i = 0; i < elements.Count(); ++i) {
    const TGlassCollection &openings = *elements.Objects(i)->GlassCollection;
    for (int j = 0; j < openings.Count(); ++j)
      if (const auto *o = dynamic_cast<const TGlassElementOld *>(openings.Objects(j)))
        solar += o->getGains(owner) * o->getGlassSolarAccessFactor();
  }
  B[65] = solar;
  B[66] = B[65] + B[55];
  // SI_Box50 takes the place of box (37) for Southern Ireland, so the fabric step must have run.
  B[67] = Over(B[66], irish ? d.SI_Box50 : B[37]);
  B[68] = CalcExpDecayFactor(B[67]);
  B[69] = B[66] * B[68];
  Sap2001IrishEnergyPerArea(Run);
}

void Sap2001SpaceHeatingRequirement(TSap2001Run &Run) {
  TDwelling &d = Run.Dwelling;
  auto &B = d.Box;
  // without a main system there is no table row, and the temperatures start from 0
  const int row = d.PrimTable4HeatingType;
  B[70] = row >= 1 && row <= 7 ? InterpolateTableByValueA(row, B[38]) : 0;
  B[71] = Run.T1;
  // Gains above 4 K per unit of loss raise the temperature and smaller ones lower it: at a
  // responsiveness of 1, a ratio of 9 gives +1.0 K and 3 gives -0.2 K.
  B[72] = (Over(B[69], B[37]) - 4) * 0.2 * d.PrimeResponc;
  B[73] = B[70] + B[71] + B[72];
  const int control = d.PrimeControl;
  B[74] = control >= 1 && control <= 3 ? InterpolateTableByValueC(control, B[38]) : 0;
  B[75] = Over(d.LivingArea, Run.TFA);
  B[76] = 1 - B[75];
  // Averages the living area with the cooler rest: 19 C, a difference of 1.5 K and 70 % outside
  // the living area give 17.95 C.
  B[77] = B[73] - B[74] * B[76];
  B[78] = Over(B[69], B[37]);
  // Gains carry part of the temperature rise, so degree-days are taken from this lower base
  // temperature.
  B[79] = B[77] - B[78];
  B[80] = InterpolateTableByValue40(d.Country, B[79]);
  for (int i = 1; i <= 8; ++i)
    d.CommHeatFuelCosts[i] = 0;
  // 0.0000864 is the GJ in one watt over a day: 2000 degree-days at 200 W/K need 34.56 GJ.
  B[81] = B[80] * 0.0000864 * B[37];
  d.SecondFraction = 0;
}

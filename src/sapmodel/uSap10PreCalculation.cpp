/*
 * Prepares a SAP 10 dwelling for the main calculation. RunSap10PreCalculation clears the previous
 * results, then sums fabric and openings, derives volumes, exposed area and occupancy, sizes the
 * heat pump or micro-CHP against the heat loss, and fills the first worksheet boxes. The steps
 * communicate through the dwelling's TSAP_Data and a TSap10PreCalcWork held by the anomalies
 * object, so their order is part of the logic: floor area comes before occupancy, and daily
 * hot-water volume before plant sizing. Input problems found on the way are reported as anomalies.
 */
#include "uSap10PreCalculation.h"

#include "SAP10HeatingObjects.h"
#include "Sap10CalcHelpers.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <cmath>

namespace {

int PrimaryGroupOf(const TSAP_10_Data &s) {
  return s.PrimeHeatingGroup() ? int(s.PrimeHeatingGroup()->HeatingSystemGroup()) : 0;
}

// Every element of the dwelling, in collection order.
template <class F> void ForEachElement(const TSAP_10_Base_Dwelling &d, F f) {
  // A missing collection means no iterations, and empty slots are skipped, so callbacks always
  // receive a real element.
  const TElementCollection *elements = d.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i)
    if (TElement *e = elements->Objects(i))
      f(*e);
}

// Every SAP 10 opening of an element.
template <class F> void ForEachOpening(const TElement &e, F f) {
  // Openings of another class fail the cast and are passed over without notice.
  for (int j = 0; e.GlassCollection && j < e.GlassCollection->Count(); ++j)
    if (auto *g = dynamic_cast<TGlassElementSap10 *>(e.GlassCollection->Objects(j)))
      f(*g);
}

int OpeningCode(const TGlassElementSap10 &g) {
  // Code 0 means that no opening type is set. Callers rely on the reverse too: a code of 1 or more
  // implies that the type object exists.
  return g.SAP10_OpeningType() ? int(g.SAP10_OpeningType()->OpeningTypeCode()) : 0;
}

// Many later steps add to a field or take its maximum instead of assigning it, so a field missing
// from this reset would carry its value over from one run to the next. A new accumulator in
// TSAP_Data needs an entry here.
void ResetRecords(TSAP_10_Dwelling &dw, TSap10PreCalcWork &w) {
  TSAP_Data &d = *dw.SAP_Data();
  TSAP_10_Data &s = *dw.SAP_10_Data();
  // The calculation works on copies, which leaves the values entered by the user untouched.
  d.TankVolumeRealToUseInCalculation = d.TankVolumeRealUserEntered;
  d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation =
      d.ManuDeclaredHotWaterTankLossFactorUserEntered;
  d.zLowOrZeroCarbonEnergySources.clear();
  dw.SetAS(AS_ClearedAtCalculation14, QString());
  dw.SetAS(AS_ClearedAtCalculation15, QString());
  dw.SetAI(AI_ResetAtCalculation, -1);
  for (int n : {2, 3, 34, 35})
    dw.SetAR(n, 0);
  // A single main system supplies everything, so its share is forced to 1. With a second system
  // the entered share is kept.
  if (!dw.getAB(AB_SecondMainHeatingSystem))
    dw.SetAR(AR_FirstMainSystemShare, 1.0);
  d.OverheatingBuildingRegionz = dw.LocationInCountry;
  s.HeatPumpPlantSizeRatioTooLarge = false;
  s.HeatPumpPlantSizeRatioTooSmall = false;
  dw.AdditionalStandingChargesCollection.Clear();
  dw.MicroCHPSecondFraction = 0;
  dw.CSPUisSecondaryHeating = false;

  d.Box = {};
  d.TotalExposedSurfaceArea = 0;
  d.FractionHeatFromCHP = 0;
  d.FractionHeatFromCHP_DHW = 0;
  d.SecondFraction = 0;
  for (double *v :
       {&d.NITypicalNewBuild, &d.NI_Es, &d.NI_Ew, &d.NI_Epf, &d.NI_El, &d.NI_Csandw, &d.NI_Cl})
    *v = 0;
  d.HeatPumpSupplyingAllHotWater = false;
  d.HeatPumpUnitPrice = 0;
  d.HeatPumpWaterEff = 0;
  d.DHWOnlyComunityHeatDistLoss = 0;
  d.UseSecondCommunityBoiler = false;
  d.ComunityWaterHeatingEnergyImersion = 0;
  d.PermittedByDHCGCylinderLoss = 0;
  d.RangeCookerAdj = 0;
  for (double *v :
       {&d.MicroCHPAnualSpaceHeatingHeat, &d.MicroCHPAnualWaterHeatingHeat,
        &d.MicroCHPAuxHeatRequired, &d.MicroCHPHeatingSeasonThermEff,
        &d.MicroCHPSummerSeasonThermEff, &d.MicroCHPHeatingSeasonElecConsumed,
        &d.MicroCHPSummerSeasonElecConsumed, &d.MicroCHPDesignHeatLoss, &d.MicroCHPPlantSizeRatio,
        &d.microCHPWinterEmmFactor, &d.microCHPWinterEmmisions, &d.microCHPSummerEmmFactor,
        &d.microCHPSummerEmmisions, &d.microCHPWinterPrimeFactor, &d.microCHPWinterPrime,
        &d.microCHPSummerPrimeFactor, &d.microCHPSummerPrime})
    *v = 0;
  d.MicroCHPDays16InsteadOf9 = 0;
  d.MicroCHPDays24InsteadOf9 = 0;
  d.MicroCHPDays24InsteadOf16 = 0;
  d.PrimeFanAssisted = false;
  d.SecondFanAssisted = false;
  for (double *v : {&d.SecondControlTemp, &d.SecondControlEff, &d.SecondResponc,
                    &d.PrimeControlTemp, &d.PrimeControlEff, &d.PrimeWaterEff, &d.PrimeResponc})
    *v = 0;
  // HighestWindowUvalue shows why this matters: SummariseGlazing takes the maximum with the value
  // already there, so an old, higher figure would otherwise never come down.
  for (double *v : {&d.TotalRoofAreaForMaxUvalue,
                    &d.TotalWallAreaForMaxUvalue,
                    &d.TotalPartyWallAreaForMaxUvalue,
                    &d.TotalFloorAreaForMaxUvalue,
                    &d.TotalGlassAreaForMaxUvalue,
                    &d.TotalRoofUAForMaxUvalue,
                    &d.TotalWallUAForMaxUvalue,
                    &d.TotalPartyWallUAForMaxUvalue,
                    &d.TotalFloorUAForMaxUvalue,
                    &d.TotalGlassUAForMaxUvalue,
                    &d.HighestWindowUvalue,
                    &d.RoofsAreaWeightedUvalue,
                    &d.WallsAreaWeightedUvalue,
                    &d.PartyWallsAreaWeightedUvalue,
                    &d.FloorsAreaWeightedUvalue,
                    &d.WindowsAreaWeightedUvalue,
                    &d.WindowsAreaWeightedUvalueForEPC,
                    &d.WindowsAreaWeightedUvalueFor992CheckList,
                    &d.RoofsTotalArea,
                    &d.WallsTotalArea,
                    &d.PartyWallsTotalArea,
                    &d.FloorsTotalArea,
                    &d.WindowsTotalArea,
                    &d.WindowsPercentSingleGlazed,
                    &d.WindowsPercentDoubleGlazed,
                    &d.WindowsPercentTrippleGlazed,
                    &d.WindowsPercentSecondaryGlazed,
                    &d.TotalCurtainWallAreaForMaxUvalue,
                    &d.TotalCurtainWallUAForMaxUvalue,
                    &d.CurtainWallsTotalArea,
                    &d.CurtainWallsWorstUvalue,
                    &d.CurtainWallsAreaWeightedUvalue,
                    &d.WallAndCurtainWallAreaWeightedUvalue,
                    &d.WallsWorstUvalue,
                    &d.zPartyWallsWorstUvalue,
                    &d.RoofsWorstUvalue,
                    &d.FloorsWorstUvalue})
    *v = 0;
  // Needed because SummariseElements writes only some of the positions; the others must read 0.
  d.AchievedElementsV1 = {};
  for (double *v :
       {&d.HBoxes5ForPV, &d.HBoxes6ForPV, &d.AltTechTotalEnergySaved, &d.AltTechTotalEnergyUsed,
        &d.Pwind, &d.EWind, &d.EWindPrice, &d.EWindCost, &d.AverageWindSpeed, &d.PVCostSaved})
    *v = 0;
  d.IsZeroCarbonDwellingHLPOK = false;
  d.IsZeroCarbonDwellingDEROK = false;
  d.IsZeroCarbonDwellingNETCO2OK = false;
  d.IsZeroCarbonDwelling = false;
  for (double *v :
       {&d.OnPeakElecCost, &d.OffPeakElecCost, &d.PumpFanEnergyCost, &d.MechVentFanEnergyCost})
    *v = 0;
  // Replaces the whole work record with its defaults, so nothing may be stored in it before this
  // step.
  w = TSap10PreCalcWork{};

  // All six from this dwelling's country on every run, so none is left over from a dwelling
  // validated before; England, Wales and Northern Ireland have no curtain-wall limits.
  TLimitingUvalues &limits = d.LimitingUvalues;
  // Only Scotland's limits depend on the SAP version.
  if (dw.Country == id_Scotland) {
    if (dw.getSAPVersion() >= 992)
      limits = {0.22, 0.15, 0.18, 1.6, 1.6, 3.3};
    else
      limits = {0.25, 0.18, 0.2, 1.8, 1.8, 3.3};
  } else if (dw.Country == id_Wales) {
    limits = {0.21, 0.15, 0.18, 1.6, 0, 0};
  } else {
    limits = {0.3, 0.2, 0.25, 2.0, 0, 0};
  }

  // Mechanical ventilation.
  const int vent = d.VentType;
  // With neither source 1 nor 2 a default fan power is set by ventilation type. Types not listed
  // keep the fan power they already had.
  if (d.SourceOfMechVentParams != 1 && d.SourceOfMechVentParams != 2) {
    if (vent == 3 || vent == 4)
      d.SpecificFanPower = 2.0;
    else if (vent == 5 || vent == 7 || vent == 8)
      d.SpecificFanPower = 0.8;
    d.DefaultInUseFactor = 2.5;
  } else {
    // Source 1, and type 8 with either source, takes the figure from the user's data. What remains
    // is source 2, where the database figure is multiplied by an in-use factor: 0.8 with a factor
    // of 1.25 gives 1.0.
    if (d.SourceOfMechVentParams == 1 || vent == 8) {
      d.MechVentUserDefinedSPFToUseInCalculation = dw.getSPFFromUserDefinedData();
    } else {
      // without the product database's in-use table no record applies: the factor is 1
      const auto &factorOf = ProductFieldSeams().MVInUseFactorSFP;
      const double factor =
          factorOf ? factorOf(vent, d.zMechVentDuctType, dw.getAB(AB_MVInUseFactorApproved),
                              dw.getDuctFromDatabase(), dw.getSAPVersion(), d.MechVentInsulatedDuct)
                   : 1.0;
      d.MechVentUserDefinedSPFToUseInCalculation = factor * d.MechVentUnmodifiedSPFFromDB;
    }
    d.SpecificFanPower = d.MechVentUserDefinedSPFToUseInCalculation;
  }
}

// Collects area, UA and the worst U-value for each fabric group in one pass, plus the largest
// U-value for each element type. Elements without a positive net area are ignored, so a wall taken
// up entirely by openings cannot set a worst U-value.
void SummariseElements(TSAP_10_Dwelling &dw) {
  TSAP_Data &d = *dw.SAP_Data();
  struct TGroup {
    double UA = 0, Area = 0, Worst = 0;
    void Add(const TElement &e) {
      UA += e.getFactoredUA();
      Area += e.getNetArea();
      Worst = std::max(Worst, e.getFactoredUvalue());
    }
  } roofs, walls, curtainWalls, floors, partyWalls;

  // Indexed directly by element type 1 to 19; slot 0 stays unused.
  std::array<double, 20> largest{};
  ForEachElement(dw, [&](const TElement &e) {
    const int type = int(e.ElementType);
    if (type < 1 || type > 19 || !(e.getNetArea() > 0))
      return;
    largest[std::size_t(type)] = std::max(largest[std::size_t(type)], e.getFactoredUvalue());
    switch (type) {
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
      roofs.Add(e);
      break;
    case 2:
    // Curtain walls leave the wall totals but have already been counted in the per-type maximum
    // above, so the checklist entry for type 2 can come from one.
    case 12:
      (e.CurtainWall ? curtainWalls : walls).Add(e);
      break;
    case 3:
    case 6:
    case 13:
      floors.Add(e);
      break;
    case 14:
      partyWalls.Add(e);
      break;
    default:
      break;
    }
  });
  // position in the checklist of the largest U-value of each type (from 1)
  const std::pair<int, int> positions[] = {{1, 1}, {2, 2}, {6, 3},  {3, 4},  {10, 5},
                                           {9, 6}, {7, 7}, {8, 10}, {14, 11}};
  // Types and checklist positions are numbered differently: type 6 fills position 3, which is
  // index 2. Positions 8 and 9 have no type here and stay at the 0 set by ResetRecords.
  for (const auto &[type, position] : positions)
    d.AchievedElementsV1[std::size_t(position - 1)] = largest[std::size_t(type)];

  d.RoofsWorstUvalue = roofs.Worst;
  d.WallsWorstUvalue = walls.Worst;
  d.CurtainWallsWorstUvalue = curtainWalls.Worst;
  d.FloorsWorstUvalue = floors.Worst;
  d.zPartyWallsWorstUvalue = partyWalls.Worst;
  d.RoofsTotalArea = d.TotalRoofAreaForMaxUvalue = roofs.Area;
  d.TotalRoofUAForMaxUvalue = roofs.UA;
  d.WallsTotalArea = d.TotalWallAreaForMaxUvalue = walls.Area;
  d.TotalWallUAForMaxUvalue = walls.UA;
  d.CurtainWallsTotalArea = d.TotalCurtainWallAreaForMaxUvalue = curtainWalls.Area;
  d.TotalCurtainWallUAForMaxUvalue = curtainWalls.UA;
  d.FloorsTotalArea = d.TotalFloorAreaForMaxUvalue = floors.Area;
  d.TotalFloorUAForMaxUvalue = floors.UA;
  d.PartyWallsTotalArea = d.TotalPartyWallAreaForMaxUvalue = partyWalls.Area;
  d.TotalPartyWallUAForMaxUvalue = partyWalls.UA;

  // Dividing summed UA by summed area weights each element by its size: 20 m² at 0.2 and 10 m² at
  // 0.5 give 9 / 30 = 0.3. A group without elements gives 0.
  d.RoofsAreaWeightedUvalue = Over(roofs.UA, roofs.Area);
  d.WallsAreaWeightedUvalue = Over(walls.UA, walls.Area);
  d.FloorsAreaWeightedUvalue = Over(floors.UA, floors.Area);
  d.CurtainWallsAreaWeightedUvalue = Over(curtainWalls.UA, curtainWalls.Area);
  d.PartyWallsAreaWeightedUvalue = Over(partyWalls.UA, partyWalls.Area);
  // Formed from the combined sums, since averaging the two group averages would ignore their
  // sizes.
  d.WallAndCurtainWallAreaWeightedUvalue =
      Over(walls.UA + curtainWalls.UA, walls.Area + curtainWalls.Area);
}

// Keeps separate totals because the uses differ: one for all openings, one for the certificate and
// one for the checklist. Solid doors never enter the certificate figure, and enter the checklist
// only from version 992.
void SummariseGlazing(TSAP_10_Dwelling &dw, TSap10PreCalcWork &w) {
  TSAP_Data &d = *dw.SAP_Data();
  double allA = 0, allUA = 0, epcA = 0, epcUA = 0, checkA = 0, checkUA = 0, singleA = 0;
  w.SolidDoorArea = 0;
  ForEachElement(dw, [&](const TElement &e) {
    ForEachOpening(e, [&](const TGlassElementSap10 &g) {
      const double a = g.getGlassArea();
      const double u = g.GetGlassUvalue(false);
      const double ua = g.getGlassUA(false);
      const int code = OpeningCode(g);
      d.HighestWindowUvalue = std::max(d.HighestWindowUvalue, u);
      allA += a;
      allUA += ua;
      if (dw.getSAPVersion() > 991 && code == 1) {
        checkA += a;
        checkUA += ua;
      }
      // An opening without a type counts as a solid door here, and its area is therefore taken out
      // of the window total below.
      if (code == 0 || code == 1)
        w.SolidDoorArea += a;
      // A semi-glazed door of 2 m² at U 1.4 adds 1 m² and 1.4 W/K to both the checklist and the
      // certificate totals.
      if (code == 2) { // a semi-glazed door counts as half glazing
        checkA += a / 2;
        checkUA += a / 2 * u;
        epcA += a / 2;
        epcUA += a / 2 * u;
      }
      if (code >= 3) {
        checkA += a;
        checkUA += ua;
        epcA += a;
        epcUA += ua;
      }
      const TSAP10_OpeningType *type = g.SAP10_OpeningType();
      // The full area is added even for a semi-glazed door, which matches WindowsTotalArea, where
      // such doors are not halved either.
      if (code >= 2 && type && type->SAP10_GlazingTypeObject() &&
          int(type->SAP10_GlazingTypeObject()->SAP10_GlazingTypeFull()) < 2)
        singleA += a;
    });
  });
  d.WindowsAreaWeightedUvalue = Over(allUA, allA);
  d.WindowsAreaWeightedUvalueForEPC = Over(epcUA, epcA);
  d.WindowsAreaWeightedUvalueFor992CheckList = Over(checkUA, checkA);
  d.TotalGlassAreaForMaxUvalue = checkA;
  d.TotalGlassUAForMaxUvalue = checkUA;
  d.WindowsTotalArea = allA - w.SolidDoorArea;
  // Gives a whole percentage, with halves going to the even number: 1 m² of 8 is 12.5 and becomes
  // 12.
  d.WindowsPercentSingleGlazed = RoundToEven(Over(singleA, d.WindowsTotalArea) * 100, 0);
  d.WindowsPercentDoubleGlazed = 0;
  d.WindowsPercentTrippleGlazed = 0;
  d.WindowsPercentSecondaryGlazed = 0;
}

// Replaces the U-value of each element that names a construction file. Without an installed lookup
// nothing changes, and a failed lookup leaves that element's own value. It has to run before
// ExposedAreaAndThermalMass, which reads each element's UA afresh.
void UvaluesFromConstructions(TSAP_10_Dwelling &dw) {
  const auto &uvalueOf = AnomaliesSeams().ConstructionUvalue;
  if (!uvalueOf)
    return;
  ForEachElement(dw, [&](TElement &e) {
    double u = 0;
    if (!e.UvalueFileName.isEmpty() && uvalueOf(e.UvalueFileName, u))
      e.SetUvalue(u);
  });
}

// Storeys 1 to 7 sit in arrays and the extra storey in two separate dwelling values, so each total
// and check treats it on its own. The floor area set here is needed by the thermal mass,
// occupancy, living-area and cooling steps that follow.
void VolumesAndFloorArea(TAnomaliesSingle &an, TSAP_10_Dwelling &dw) {
  TSAP_Data &d = *dw.SAP_Data();
  d.DwellingVolume = 0;
  // Empties every box a second time, so no earlier step may leave a result in Box.
  d.Box = {};
  double volume = 0;
  for (int level = 1; level <= 7; ++level) {
    d.zVolumeV98[level] = d.zFloorAreaV98[level] * d.zRoomHeightV98[level];
    volume += d.zVolumeV98[level];
  }
  d.UpdateTotalFloorArea(dw.getAR(AR_ExtraStoreyFloorArea));
  d.DwellingVolume =
      volume + dw.getAR(AR_ExtraStoreyFloorArea) * dw.getAR(AR_ExtraStoreyRoomHeight);

  const char *messages[] = {
      "Missing basement floor storey height",   "Missing ground floor floor storey height",
      "Missing ground floor [2] storey height", "Missing Exposed floor storey height",
      "Missing first floor storey height",      "Missing second floor storey height",
      "Missing third floor storey height"};
  // The flag passed to AddAnomaly says whether a rule holds, so false reports the problem. Storeys
  // count from 1 and messages from 0, hence the shift by one.
  for (int level = 1; level <= 7; ++level)
    if (d.zFloorAreaV98[level] > 0 && d.zRoomHeightV98[level] == 0)
      an.AddAnomaly(id_DlgDimensions, false, QString::fromLatin1(messages[level - 1]));
  if (dw.getAR(AR_ExtraStoreyFloorArea) > 0 && dw.getAR(AR_ExtraStoreyRoomHeight) == 0)
    an.AddAnomaly(id_DlgDimensions, false, QStringLiteral("Missing fourth floor storey height"));
}

void ExposedAreaAndThermalMass(TAnomaliesSingle &an, TSAP_10_Dwelling &dw) {
  TSAP_Data &d = *dw.SAP_Data();
  d.Box[31] = 0;
  double fabric = 0;
  double heatCapacity = 0;
  ForEachElement(dw, [&](const TElement &e) {
    // Added before the early return because internal elements store heat although they lose none
    // to the outside.
    heatCapacity += e.getHeatCapA();
    if (e.isInternalElement())
      return;
    // The gross area of an element already contains its openings, while Box 31 takes the net area
    // here and adds each opening in the loop below.
    if (e.isExposedSurfaceElement()) {
      d.TotalExposedSurfaceArea += e.getGrossArea();
      d.Box[31] += e.getNetArea();
    }
    fabric += e.getFactoredUA();
    ForEachOpening(e, [&](const TGlassElementSap10 &g) {
      d.Box[31] += g.getGlassArea();
      fabric += g.getGlassFactoredUA(true);
      // An opening without a type still counts towards area and heat loss. The return skips only
      // its size check, which needs the type object.
      const int code = OpeningCode(g);
      if (code < 1)
        return;
      const TSAP10_OpeningType *type = g.SAP10_OpeningType();
      const QString glazing =
          type->SAP10_GlazingTypeObject() ? type->SAP10_GlazingTypeObject()->FullName() : QString();
      // Types 1 to 3 must be larger than 0.25 m² and the others larger than 0.1 m². The test is
      // strict, so an opening of exactly the limit is reported.
      const double smallest = code <= 3 ? 0.25 : 0.1;
      an.AddAnomaly(id_DlgGlazing, g.getGlassArea() > smallest,
                    Format("%s %s is too small", type->OpeningTypeCodeName(), glazing));
    });
  });
  d.Box[33] = fabric;
  d.Box[34] = heatCapacity;
  // Outside Scotland the thermal mass parameter is fixed at 250. In Scotland it is the entered
  // value or heat capacity divided by floor area: 18000 over 90 m² gives 200. This is why the
  // floor area must be known by now.
  if (dw.Country != id_Scotland)
    d.Box[35] = 250;
  else
    d.Box[35] = dw.getAB(AB_OverheatingTMPUserEntered) ? d.OverheatingTMP
                                                       : Over(d.Box[34], d.TotalFloorArea());
}

// Bracketing rows of a list of tested plant size ratios (entries 1..n of Ratios) for PSR.
struct TBracket {
  int Top = 1;
  int Bottom = 1;
  // Also true when there are no ratios at all, since none then exceeds the plant size ratio.
  bool LargerThanAll = false;
};
// Expects ascending ratios. With 0.2, 0.5 and 1.0, a PSR of 0.7 gives rows 2 and 3, and 1.5 gives
// row 1 twice with LargerThanAll set. At 0.1 the first ratio already exceeds, but the loop goes on
// to row 2 so that there are two different rows to interpolate between. An exact match counts as
// not exceeded: 0.5 gives rows 2 and 3.
TBracket FindBracket(const std::vector<double> &Ratios, int n, double PSR) {
  TBracket b;
  bool exceeded = false;
  for (int j = 1; j <= n && std::size_t(j) < Ratios.size(); ++j) {
    if (Ratios[std::size_t(j)] > PSR) {
      exceeded = true;
      b.Top = j;
      if (b.Top != 1)
        break;
    }
  }
  b.LargerThanAll = !exceeded;
  b.Bottom = b.Top < 2 ? 1 : b.Top - 1;
  return b;
}

// The first index is the air-flow test set, the second the plant size ratio. Anything outside the
// table reads as 0.
double PlantSizeAt(const THeatPump2009::TPlantSizeArray &a, int r, int j) {
  if (r < 0 || j < 0 || std::size_t(r) >= a.size() || std::size_t(j) >= a[std::size_t(r)].size())
    return 0;
  return a[std::size_t(r)][std::size_t(j)];
}

void MicroCHPPlantSize(TSAP_10_Dwelling &dw, TSap10PreCalcWork &w) {
  TSAP_Data &d = *dw.SAP_Data();
  const TBoilerSap10 *boiler = dw.Boiler;
  if (!boiler)
    return;
  d.MicroCHPDesignHeatLoss = d.Box[39] * 24.2;
  const double psr =
      RoundToEven(Over(boiler->CogenPackagePowerTop, d.MicroCHPDesignHeatLoss / 1000), 4);
  d.MicroCHPPlantSizeRatio = psr;
  // Entry 0 of the list is unused, so the usable rows are one fewer than its size. Taking the
  // smaller number also covers a record that declares more rows than it holds.
  const int rows =
      std::min<int>(boiler->NumberOfPlantSizes, int(boiler->CogenPlantSizeRations.size()) - 1);
  const auto at = [](const std::vector<double> &v, int i) {
    return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)] : 0.0;
  };
  // Without test rows both ends are set to 0, and the inverted efficiencies below then have
  // nothing to interpolate.
  if (rows <= 0) {
    d.Bot_CogenPlantSizeRatio = d.Top_CogenPlantSizeRatio = 0;
    w.Bot_CogenSpaceHeatingEffs = w.Top_CogenSpaceHeatingEffs = 0;
    w.Bot_CogenNetSpecificEllecConsumedSpaceHeating = 0;
    w.Top_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  } else {
    const TBracket b = FindBracket(boiler->CogenPlantSizeRations, rows, psr);
    w.PSRLargerThanDBRecord = b.LargerThanAll;
    d.MicroCHPTopGroupToUse = b.Top;
    d.MicroCHPBottomGroupToUse = b.Bottom;
    d.Bot_CogenPlantSizeRatio = at(boiler->CogenPlantSizeRations, b.Bottom);
    d.Top_CogenPlantSizeRatio = at(boiler->CogenPlantSizeRations, b.Top);
    w.Bot_CogenSpaceHeatingEffs = at(boiler->CogenSpaceHeatingEffs, b.Bottom);
    w.Top_CogenSpaceHeatingEffs = at(boiler->CogenSpaceHeatingEffs, b.Top);
    w.Bot_CogenNetSpecificEllecConsumedSpaceHeating =
        at(boiler->CogenNetSpecificEllecConsumedSpaceHeating, b.Bottom);
    w.Top_CogenNetSpecificEllecConsumedSpaceHeating =
        at(boiler->CogenNetSpecificEllecConsumedSpaceHeating, b.Top);
  }
  w.HeatingDuration_x = HeatingDurationCodeOf(boiler->HeatingDuration);
  dw.MicroCHPSecondFraction = GetPlantSizeRatioBackupFraction(w.HeatingDuration_x, psr);
  // Depends on the daily hot-water volume in Box 43, which OccupancyAndPlantSize sets before
  // calling this.
  d.MicroCHPSummerSeasonThermEff =
      InterpolateBySchedule(boiler->WaterHeatingEffSch2, boiler->WaterHeatingEffSch3, d.Box[43]);
  d.MicroCHPSummerSeasonElecConsumed = InterpolateBySchedule(
      boiler->NetSpecificEllecConsumedSch2, boiler->NetSpecificEllecConsumedSch3, d.Box[43]);
  d.MicroCHPHeatingSeasonElecConsumed =
      Interpolate(w.Bot_CogenNetSpecificEllecConsumedSpaceHeating,
                  w.Top_CogenNetSpecificEllecConsumedSpaceHeating, d.Bot_CogenPlantSizeRatio,
                  d.Top_CogenPlantSizeRatio, psr);
  // Interpolates reciprocals because fuel use, not efficiency, varies evenly between the rows.
  // Halfway between 80 and 50 the result is about 61.5, not 65.
  d.MicroCHPHeatingSeasonThermEff = Over(
      1, Interpolate(Over(1, w.Bot_CogenSpaceHeatingEffs), Over(1, w.Top_CogenSpaceHeatingEffs),
                     d.Bot_CogenPlantSizeRatio, d.Top_CogenPlantSizeRatio, psr));
}

// Sets a general primary loss first and then lets particular sources override it, so the order of
// the two blocks matters. It also works out how much of the cylinder counts for storage loss.
void PrimaryLossAndCylinder(TSAP_10_Dwelling &dw, TSap10PreCalcWork &w) {
  TSAP_Data &d = *dw.SAP_Data();
  const TSAP_10_Data &s = *dw.SAP_10_Data();
  const HotWaterSources source = s.HotWaterSource;
  const double cylinder = d.TankVolumeRealToUseInCalculation;
  w.FGHRSystemHeatStoreTotalVolume =
      dw.GetFGHRSystem() ? dw.GetFGHRSystem()->HeatStoreTotalVolume : 0;

  const bool boilerFed = d.TankHeater == id_BoilerFeedz || d.TankHeater == id_HotWaterOnlyBoiler;
  double loss = 0;
  if ((boilerFed && source != id_HotWaterCombiBoiler) ||
      ((source == id_HotWaterFromMicroCHPOrDBHeatPump || source == id_HotWaterMultiPoint) &&
       cylinder > 0)) {
    // Insulated pipework and a thermostat give 360, one of the two gives 610, and neither gives
    // 1220.
    if (d.zCylinderStat)
      loss = d.InsulatedPrimary ? 360 : 610;
    else
      loss = d.InsulatedPrimary ? 610 : 1220;
  }
  // A CPSU or a close-coupled store has no primary circuit loss. Community heating without a
  // cylinder still gets the fixed 360.
  if (source == id_HotWaterCPSU)
    loss = 0;
  else if (source == id_HotWaterBoilerWithThermalStore)
    loss = d.ThermalStoreCoupling == id_CloseCoupledThermalStore ? 0
                                                                 : (d.InsulatedPrimary ? 280 : 470);
  else if (source == id_HotWaterCommunityHeating &&
           IsWithoutHotWaterCylinder(source, d.CombiBoilerType(), 0, cylinder, 0) &&
           PrimaryGroupOf(s) == int(TSAPHeatingSystemGroup::id_CommunityHeating))
    loss = 360;
  else if (source == id_HotWaterFromMicroCHPOrDBHeatPump && dw.getAB(AB_NoSeparateCylinder))
    loss = 0;
  d.Box[58] = loss;

  double used = cylinder;
  // Volume kept for solar heat is taken off only when it is part of the same cylinder: 250 litres
  // with 80 for solar leaves 170. From version 992 the part reserved for combined waste-water
  // recovery comes off as well.
  if (d.SolarPannelArea > 0 && !d.SeparateSolarCylinder)
    used -= d.SolarTankVolume;
  if (dw.getSAPVersion() > 991 && dw.isCombinedStorageWWHRS())
    used -= dw.getAR(AR_WWHRSDedicatedVolume);
  d.CylinderSizeUsedForLoss = used;

  d.MicroCHPFuelSoldBack = 0;
  d.microCHRWinterWaterHeatingFuel = 0;
  d.microCHRSummerWaterHeatingFuel = 0;
  d.microCHRWinterWaterHeatingFuelCost = 0;
  d.microCHRSummerWaterHeatingFuelCost = 0;
  d.PrimaryCircuitLossWinter = 0;
  d.PrimaryCircuitLossSummer = 0;
  d.WaterHeatingCostBoiler = 0;
  d.WaterHeatingCostImmersion = 0;
}

void OccupancyAndPlantSize(TSAP_10_Dwelling &dw, TSap10PreCalcWork &w) {
  TSAP_Data &d = *dw.SAP_Data();
  const TSAP_10_Data &s = *dw.SAP_10_Data();
  // Hot water is calculated on the second main system's own dwelling object only when that system
  // exists and feeds the cylinder. In every other case the dwelling points to itself.
  if (dw.getAB(AB_WaterFromSecondMainSystem) && dw.getAB(AB_SecondMainHeatingSystem) &&
      d.TankHeater == id_BoilerFeedz && dw.SecondMainHeatingSAP_10_Dwelling())
    dw.SetObjectToUseForHotwater(dw.SecondMainHeatingSAP_10_Dwelling());
  else
    dw.SetObjectToUseForHotwater(&dw);

  const double tfa = d.TotalFloorArea();
  double n = 1;
  // Up to 13.9 m² one occupant is assumed. For 100 m² a is 86.1, giving about 2.74 occupants and
  // 104.5 litres of hot water a day; a single occupant gives 61 litres.
  if (tfa > 13.9) {
    const double a = tfa - 13.9;
    n = 1 + 1.76 * (1 - std::exp(-0.000349 * a * a)) + 0.0013 * a;
  }
  w.AssumedOccupancy = n;
  d.Box[42] = n;
  d.Box[43] = 25 * n + 36; // daily hot-water volume [litres]
  w.VdAverage = d.Box[43];

  // Must follow Box 43, which both sizing routines read. They also write the same MicroCHP fields,
  // so for a micro-CHP primary group the second call has the last word.
  CalcDatabaseHeatPumpPlantSize(dw, w, d.Box[39]);
  if (PrimaryGroupOf(s) == int(TSAPHeatingSystemGroup::id_MicroCogeneration))
    MicroCHPPlantSize(dw, w);
  PrimaryLossAndCylinder(dw, w);
}

} // namespace

// Rates a database heat pump against the design heat loss and derives its seasonal efficiencies,
// running hours and backup share. The heat transfer coefficient is a parameter, so a caller can
// repeat the sizing with another value. Results go into the MicroCHP fields, which serve heat
// pumps as well. Without a database heat pump it returns and leaves them as they were.
void CalcDatabaseHeatPumpPlantSize(TSAP_10_Dwelling &dw, TSap10PreCalcWork &w,
                                   double HeatTransferCoefficient) {
  TSAP_Data &d = *dw.SAP_Data();
  TSAP_10_Data &s = *dw.SAP_10_Data();
  const THeatPumpSAP10 *hp = dw.HeatPump();
  if (!s.isHeatPumpFromDatabase() || !hp)
    return;
  d.MicroCHPDesignHeatLoss = HeatTransferCoefficient * 24.2; // [W]
  // The heat loss is converted from W to kW to match the output. With 200 W/K it is 4840 W, so a 6
  // kW unit has a ratio of 6 / 4.84 = 1.2397.
  const double psr = RoundToEven(Over(hp->MaximumOutput, d.MicroCHPDesignHeatLoss / 1000), 4);
  d.MicroCHPPlantSizeRatio = psr;

  // the ratios of air-flow row 1 decide the bracketing rows
  const std::vector<double> noRatios;
  const std::vector<double> &ratios =
      hp->HeatPumpPlantSizeRatios.size() > 1 ? hp->HeatPumpPlantSizeRatios[1] : noRatios;
  const int rows = std::min<int>(hp->Number_of_plant_size_ratios, int(ratios.size()) - 1);
  // Requires at least one row before indexing, and takes the last row as the largest ratio.
  s.HeatPumpPlantSizeRatioTooLarge = rows >= 1 && psr > ratios[std::size_t(rows)];
  s.HeatPumpPlantSizeRatioTooSmall = psr < 0.2;
  w.HeatingDuration_x = HeatingDurationCodeOf(hp->FHeatingDuration);

  const TBracket b = FindBracket(ratios, rows, psr);
  w.PSRLargerThanDBRecord = b.LargerThanAll;
  d.MicroCHPTopGroupToUse = b.Top;
  d.MicroCHPBottomGroupToUse = b.Bottom;
  if (b.LargerThanAll) {
    // Keeps the highest tested ratio and its efficiency as the starting point for the
    // extrapolation below.
    for (int j = 1; j <= rows; ++j)
      if (ratios[std::size_t(j)] >= w.LargestPSR) {
        w.LargestPSR = ratios[std::size_t(j)];
        w.HeatingEffsForLargestPSR = PlantSizeAt(hp->HeatPumpSpaceHeatingEffs, 1, j);
      }
  }

  const double vd = d.Box[43];
  THeatPumpPlantSizeRatioResult r;
  if (hp->NumberOfAirFlowRates < 2) {
    r = CalcHeatPumpPlantSizeRatio(*hp, b.Bottom, b.Top, 1, w.HeatingDuration_x, psr, vd);
    dw.HeatPumpRunningHoursToUse = r.RunningHours;
    // Works on reciprocals that end at 1/100, so the efficiency reaches 100 at four times the
    // largest ratio. With 250 at a largest ratio of 2, a PSR of 5 lies halfway to 8 and gives
    // about 142.9.
    if (b.LargerThanAll && dw.getSAPVersion() > 991) {
      // beyond the tested ratios the efficiency falls towards 1 % at four times the largest
      r.SpaceHeatingEff = Over(1, Interpolate(Over(1, w.HeatingEffsForLargestPSR), 1.0 / 100,
                                              w.LargestPSR, 4 * w.LargestPSR, psr));
      // The oversized case has now been dealt with by the extrapolation, so the flag is withdrawn.
      s.HeatPumpPlantSizeRatioTooLarge = false;
    }
  } else {
    const double rate190 = d.Box[190];
    const double rates[4] = {0, hp->Air_flow_rate_1, hp->Air_flow_rate_2, hp->Air_flow_rate_3};
    // Dividing by 3.6 turns m³/h into litres per second: 250 m³ at 0.5 air changes an hour is 34.7
    // l/s.
    w.ThroughPut = d.DwellingVolume * rate190 / 3.6;
    w.HeatPumpOverVentilatioRatio_Rhp =
        w.ThroughPut > rates[1] ? 1 : Over(rates[1] * 3.6, d.DwellingVolume * rate190);
    // Picks the test sets on either side of the actual air flow. With rates of 20, 30 and 40, a
    // flow of 25 uses sets 1 and 2, 35 uses 2 and 3, and 50 uses set 3 alone. A third rate of -1
    // means there is no such set; flows above the second rate then still use sets 1 and 2.
    if (rates[1] >= w.ThroughPut)
      w.BotAirFlowTestSetToUse = w.TopAirFlowTestSetToUse = 1;
    else if (rates[3] != -1 && rates[3] <= w.ThroughPut)
      w.BotAirFlowTestSetToUse = w.TopAirFlowTestSetToUse = 3;
    else if (rates[3] != -1 && rates[2] <= w.ThroughPut) {
      w.BotAirFlowTestSetToUse = 2;
      w.TopAirFlowTestSetToUse = 3;
    } else {
      w.BotAirFlowTestSetToUse = 1;
      w.TopAirFlowTestSetToUse = 2;
    }
    w.BotAirFlowRate = rates[w.BotAirFlowTestSetToUse];
    w.TopAirFlowRate = rates[w.TopAirFlowTestSetToUse];
    // With a single set the flow is replaced by that set's own rate, so nothing is extrapolated
    // beyond the tests.
    w.ThroughPutToUse =
        w.BotAirFlowTestSetToUse == w.TopAirFlowTestSetToUse ? w.BotAirFlowRate : w.ThroughPut;
    const THeatPumpPlantSizeRatioResult bot = CalcHeatPumpPlantSizeRatio(
        *hp, b.Bottom, b.Top, w.BotAirFlowTestSetToUse, w.HeatingDuration_x, psr, vd);
    const THeatPumpPlantSizeRatioResult top = CalcHeatPumpPlantSizeRatio(
        *hp, b.Bottom, b.Top, w.TopAirFlowTestSetToUse, w.HeatingDuration_x, psr, vd);
    // Starts from the lower set, and its water-heating figures, space-heating electricity and
    // backup share are kept. Only the running hours and, from version 992, the space-heating
    // efficiency are interpolated between the sets.
    r = bot;
    w.BotHeatPumpRunningHoursToUse = bot.RunningHours;
    w.TopHeatPumpRunningHoursToUse = top.RunningHours;
    dw.HeatPumpRunningHoursToUse = Interpolate(bot.RunningHours, top.RunningHours, w.BotAirFlowRate,
                                               w.TopAirFlowRate, w.ThroughPutToUse);
    if (dw.getSAPVersion() > 991) {
      w.BotMicroCHPHeatingSeasonThermEff = bot.SpaceHeatingEff;
      w.TopMicroCHPHeatingSeasonThermEff = top.SpaceHeatingEff;
      r.SpaceHeatingEff = Interpolate(bot.SpaceHeatingEff, top.SpaceHeatingEff, w.BotAirFlowRate,
                                      w.TopAirFlowRate, w.ThroughPutToUse);
    }
  }
  d.MicroCHPHeatingSeasonThermEff = r.SpaceHeatingEff * 0.95;
  d.MicroCHPHeatingSeasonElecConsumed = r.SpaceHeatingNetSpecificElec;
  d.MicroCHPSummerSeasonElecConsumed = r.WaterHeatingNetSpecificElec;
  dw.MicroCHPSecondFraction = r.BackupFraction;
  // Vessel kind 1 always meets the test. Kind 2 needs a cylinder at least as large, with no more
  // heat loss and at least as much exchanger area as the one tested. Any other kind fails, and a
  // water efficiency of 200 then becomes 120 instead of 190.
  const bool vesselMeetsTest =
      hp->HWVessel == 1 ||
      (hp->HWVessel == 2 && d.TankVolumeRealToUseInCalculation >= hp->VesselVolume &&
       hp->VesselHeatLoss >= d.ManuDeclaredHotWaterTankLossFactorToUseInCalculation &&
       dw.getAR(AR_CylinderHeatExchangerArea) >= hp->VesselHeatExchangerArea);
  d.MicroCHPSummerSeasonThermEff = r.WaterHeatingEff * (vesselMeetsTest ? 0.95 : 0.6);
}

// ResetRecords has to come first because the later steps accumulate into the fields it clears. The
// figures after the calls use the floor area that VolumesAndFloorArea has stored.
void RunSap10PreCalculation(TAnomaliesSingle &Anomalies, TSAP_10_Dwelling &Dwelling) {
  TSap10PreCalcWork &w = Anomalies.PreCalcWork();
  TSAP_Data &d = *Dwelling.SAP_Data();

  ResetRecords(Dwelling, w);
  SummariseElements(Dwelling);
  SummariseGlazing(Dwelling, w);
  UvaluesFromConstructions(Dwelling);
  VolumesAndFloorArea(Anomalies, Dwelling);
  ExposedAreaAndThermalMass(Anomalies, Dwelling);
  OccupancyAndPlantSize(Dwelling, w);

  // Lighting: the low-energy fraction and the correction it gives.
  w.LowEnergyLightingFractionToUse = Over(Dwelling.getAI(AI_LowEnergyFixedLightingOutlets),
                                          Dwelling.getAI(AI_FixedLightingOutlets));
  // With 6 of 8 outlets low-energy the fraction is 0.75 and the correction 0.625. Without any
  // outlets the fraction is 0 and the correction stays at 1.
  d.C1 = 1 - 0.5 * w.LowEnergyLightingFractionToUse;
  d.Gl = 0;
  // Living area: its heating temperature and its fraction of the floor area.
  const double tfa = d.TotalFloorArea();
  d.Box[85] = 21;
  d.Box[91] = Over(d.LivingArea, tfa);
  // Cooling; the monthly cooling requirement needs heat-loss data not formed here.
  if (d.DwellingHasFixedAirConditioning) {
    // An entered cooled fraction takes precedence; otherwise it is derived from the cooled area
    // and stored in the dwelling. 30 m² of 120 gives 0.25.
    if (!(Dwelling.getAR(AR_CooledFraction) > 0) && Dwelling.getAR(AR_CooledArea) > 0)
      Dwelling.SetAR(AR_CooledFraction, Over(Dwelling.getAR(AR_CooledArea), tfa));
    d.Box[105] = Dwelling.getAR(AR_CooledFraction);
    d.Box[108] = Over(d.Box[107], tfa);
  }
  // Heating and cooling demand together; the base temperature and its degree days.
  d.Box[109] = d.Box[99] + d.Box[108];
  d.Box[78] = Over(d.Box[69], d.Box[37]);
  d.Box[79] = d.Box[77] - d.Box[78];
  d.Box[80] = InterpolateTableByValue40(Dwelling.Country, d.Box[79]);
}

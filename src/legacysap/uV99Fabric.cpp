/*
 * Turns the dwelling's elements and openings into U-value statistics, heat losses, floor area,
 * volume, occupancy and hot water use. Two iteration helpers walk the elements and their glazing,
 * and the steps write their results into the run's data and the dwelling's monthly boxes.
 * FloorAreaAndVolume has to come before HeatLosses and OccupancyAndHotWaterUse, because they read
 * the total floor area or volume it sets. HeatLosses also needs the monthly air change rates (25).
 */
#include "uV99Fabric.h"

#include "OlderGlassElements.h"
#include "common.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"

#include <algorithm>
#include <cmath>

namespace {

enum class TElementClass { None, Roof, Wall, CurtainWall, PartyWall, Floor };

// A curtain wall is not a type of its own but a flag on an exposed or basement wall. Types that
// are not listed give None and stay out of the class sums.
TElementClass ClassOf(const TElement &e) {
  switch (e.ElementType) {
  case id_PitchedRoofsInsuBetweenJoist:
  case id_Skillingzz:
  case id_FlatRoofz:
  case id_PitchedRoofsIntegratedInsulation:
  case id_PitchedRoofsInsuBetweenRafters:
    return TElementClass::Roof;
  case id_ExposedWall:
  case id_BasementWallV98SAP:
    return e.CurtainWall ? TElementClass::CurtainWall : TElementClass::Wall;
  case id_PartyWall:
    return TElementClass::PartyWall;
  case id_GroundFloor:
  case id_ExposedFloor:
  case id_BasementFloorV98SAP:
    return TElementClass::Floor;
  default:
    return TElementClass::None;
  }
}

// The AchievedElementsV1 slot (1-based) of an element type; 0 for a type not reported.
int AchievedSlotOf(ElementTypes t) {
  switch (t) {
  case id_PitchedRoofsInsuBetweenJoist:
    return 1;
  case id_ExposedWall:
    return 2;
  case id_ExposedFloor:
    return 3;
  case id_GroundFloor:
    return 4;
  case id_PitchedRoofsInsuBetweenRafters:
    return 5;
  case id_PitchedRoofsIntegratedInsulation:
    return 6;
  case id_Skillingzz:
    return 7;
  case id_FlatRoofz:
    return 10;
  case id_PartyWall:
    return 11;
  default:
    // Basement walls and floors end here: they count in their class sums but have no slot.
    return 0;
  }
}

// Running totals of one class; UA divided by Area gives its area-weighted U-value.
struct TClassSums {
  double Worst = 0;
  double UA = 0;   // [W/K]
  double Area = 0; // [m2]
};

// Skips a missing collection and null entries. The elements are handed over as non-const even
// though the dwelling is const, which RefreshUvaluesFromConstructions relies on to set U-values.
template <class F> void ForEachElement(const TSAP_V99_Dwelling &D, F &&f) {
  const TElementCollection *elements = D.GetElementCollection();
  if (!elements)
    return;
  for (int i = 0; i < elements->Count(); ++i)
    if (TElement *e = elements->Objects(i))
      f(*e);
}

template <class F> void ForEachOpening(const TElement &e, F &&f) {
  if (!e.GlassCollection)
    return;
  // An opening that does not convert to the V98 glass type is passed over.
  for (int j = 0; j < e.GlassCollection->Count(); ++j)
    if (const auto *g = AsGlassElementV98(e.GlassCollection->Objects(j)))
      f(*g);
}

bool IsDoubleGlazing(int t) {
  return (t >= 2 && t <= 7) || (t >= 14 && t <= 17);
}
bool IsTripleGlazing(int t) {
  return (t >= 8 && t <= 13) || (t >= 18 && t <= 21);
}

// Whole percent of the share, halves to even; 0 without glazing.
double PercentOf(double Share, double Total) {
  if (Total == 0)
    return 0;
  // Under the default rounding mode a share of 1 in 8 (12.5) gives 12 and 3 in 8 (37.5) gives 38.
  return std::nearbyint(100 * Share / Total);
}

} // namespace

void ElementStatistics(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TClassSums roof, wall, curtain, party, floor;
  // The slots keep the largest U-value met, so they must start from zero on each run.
  std::fill(d.AchievedElementsV1.begin(), d.AchievedElementsV1.end(), 0.0);
  ForEachElement(Run.D, [&](const TElement &e) {
    // the net area adds up the element's openings: once for the three uses here
    const double net = e.getNetArea();
    // An element without net area has no part in the class figures, but the second pass still
    // counts its openings.
    if (!(net > 0))
      return;
    const double u = e.getFactoredUvalue();
    if (const int slot = AchievedSlotOf(e.ElementType); slot > 0)
      d.AchievedElementsV1[std::size_t(slot - 1)] =
          std::max(d.AchievedElementsV1[std::size_t(slot - 1)], u);
    TClassSums *sums = nullptr;
    switch (ClassOf(e)) {
    case TElementClass::Roof:
      sums = &roof;
      break;
    case TElementClass::Wall:
      sums = &wall;
      break;
    case TElementClass::CurtainWall:
      sums = &curtain;
      break;
    case TElementClass::PartyWall:
      sums = &party;
      break;
    case TElementClass::Floor:
      sums = &floor;
      break;
    case TElementClass::None:
      return;
    }
    sums->Worst = std::max(sums->Worst, u);
    sums->UA += u * net; // the factored UA
    sums->Area += net;
  });
  d.RoofsWorstUvalue = roof.Worst;
  d.WallsWorstUvalue = wall.Worst;
  d.FloorsWorstUvalue = floor.Worst;
  d.CurtainWallsWorstUvalue = curtain.Worst;
  d.RoofsAreaWeightedUvalue = Over(roof.UA, roof.Area);
  d.WallsAreaWeightedUvalue = Over(wall.UA, wall.Area);
  d.FloorsAreaWeightedUvalue = Over(floor.UA, floor.Area);
  d.CurtainWallsAreaWeightedUvalue = Over(curtain.UA, curtain.Area);
  d.PartyWallsAreaWeightedUvalue = Over(party.UA, party.Area);
  // Weighted by the summed areas, not the mean of two averages: 80 m2 at 0.2 and 20 m2 at 1.5 give
  // 46 / 100 = 0.46.
  d.WallAndCurtainWallAreaWeightedUvalue = Over(wall.UA + curtain.UA, wall.Area + curtain.Area);
  d.RoofsTotalArea = roof.Area;
  d.WallsTotalArea = wall.Area;
  d.FloorsTotalArea = floor.Area;
  d.CurtainWallsTotalArea = curtain.Area;
  d.PartyWallsTotalArea = party.Area;

  double ua = 0, area = 0, epcUA = 0, epcArea = 0, checkUA = 0, checkArea = 0, nonGlazed = 0;
  double single = 0, dbl = 0, triple = 0, secondary = 0, highest = 0;
  ForEachElement(Run.D, [&](const TElement &e) {
    ForEachOpening(e, [&](const TGlassElementV98 &g) {
      const double a = g.getGlassArea();
      const double u = g.GetGlassUvalue(false);
      const double glassUA = u * a; // the glass UA
      ua += glassUA;
      area += a;
      highest = std::max(highest, u);
      const auto kind = g.getWindowRooflightDoorElement();
      // Solid doors and openings of undefined kind stay in the overall average and the highest
      // U-value but leave the EPC average and the glazing shares. Solid doors still enter the
      // checklist average for version 992.
      if (kind == id_UndefinedWindowRooflightDoorElement || kind == id_SolidDoor) {
        if (kind == id_SolidDoor && Run.Version == 992) {
          checkUA += glassUA;
          checkArea += a;
        }
        nonGlazed += a;
        return;
      }
      // a half-glazed door counts with its glazed half
      const double f = kind == id_HalfGlazedDoor ? 0.5 : 1.0;
      epcUA += f * glassUA;
      epcArea += f * a;
      checkUA += f * glassUA;
      checkArea += f * a;
      // The glazing shares take the full area, unlike the sums above: a 2 m2 half-glazed door adds
      // 1 to epcArea but 2 to its glazing type.
      const int t = g.NewGlassElementType;
      if (t <= 1)
        single += a;
      else if (IsDoubleGlazing(t))
        dbl += a;
      else if (IsTripleGlazing(t))
        triple += a;
      else if (t == id_SecondaryGlazing)
        secondary += a;
    });
  });
  d.HighestWindowUvalue = highest;
  d.WindowsAreaWeightedUvalue = Over(ua, area);
  d.WindowsAreaWeightedUvalueForEPC = Over(epcUA, epcArea);
  d.WindowsAreaWeightedUvalueFor992CheckList = Over(checkUA, checkArea);
  // The base of the percentages. A glazing code outside the ranges above is part of it without a
  // share, so the percentages need not add up to 100.
  d.WindowsTotalArea = area - nonGlazed;
  d.WindowsPercentSingleGlazed = PercentOf(single, d.WindowsTotalArea);
  d.WindowsPercentDoubleGlazed = PercentOf(dbl, d.WindowsTotalArea);
  d.WindowsPercentTrippleGlazed = PercentOf(triple, d.WindowsTotalArea);
  d.WindowsPercentSecondaryGlazed = PercentOf(secondary, d.WindowsTotalArea);
}

void RefreshUvaluesFromConstructions(TV99CalcRun &Run) {
  if (Run.Kind != ActualDER_V98SAPTypes)
    return;
  ForEachElement(Run.D, [&](TElement &e) {
    if (e.UvalueFileName.isEmpty())
      return;
    // Asked for only once a linked element is met, so a dwelling without links does not need the
    // service.
    const auto &lookup = RequireV99Service(Run.Services.ConstructionUvalue, "ConstructionUvalue");
    double u = 0;
    if (lookup(e.UvalueFileName, u))
      e.SetUvalue(Round2DP(u));
  });
}

void FloorAreaAndVolume(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  double volume = 0;
  // Storeys are numbered from 1; the extra storey is held apart and is added to both the floor
  // area and the volume.
  for (int i = 1; i <= 7; ++i) {
    d.zVolumeV98[i] = d.zFloorAreaV98[i] * d.zRoomHeightV98[i];
    volume += d.zVolumeV98[i];
  }
  d.UpdateTotalFloorArea(Run.D.getAR(AR_ExtraStoreyFloorArea));
  d.DwellingVolume =
      volume + Run.D.getAR(AR_ExtraStoreyFloorArea) * Run.D.getAR(AR_ExtraStoreyRoomHeight);
}

void HeatLosses(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  TSAP_V99_Dwelling &D = Run.D;
  double heatCap = 0, exposed = 0, fabric = 0;
  d.TotalExposedSurfaceArea = 0;
  ForEachElement(D, [&](const TElement &e) {
    // the net area adds up the element's openings: once for its three uses here
    const double net = e.getNetArea();
    // Taken before the internal elements are left out, because they store heat although they lose
    // none to the outside.
    heatCap += e.HeatCap * net; // the heat capacity
    if (e.isInternalElement())
      return;
    if (e.isExposedSurfaceElement()) {
      // The gross area goes to the total exposed surface. Box (31) is built from net areas
      // instead, with each opening's area added on its own below.
      d.TotalExposedSurfaceArea += e.getGrossArea();
      exposed += net;
    }
    fabric += e.getFactoredUvalue() * net; // the factored UA
    ForEachOpening(e, [&](const TGlassElementV98 &g) {
      fabric += g.getGlassFactoredUA(true);
      exposed += g.getGlassArea();
    });
  });
  d.Box[31] = exposed;
  d.Box[33] = fabric;
  d.Box[34] = heatCap; // [kJ/K]

  const bool scotland = D.Country == id_Scotland;
  double tmp;
  // A target dwelling outside Scotland has a fixed 250. Otherwise an entered value comes first,
  // then the heat capacity per floor area: 25000 kJ/K over 100 m2 gives 250.
  if (Run.Kind == TargetTER_V98_SAPTypes && !scotland)
    tmp = 250;
  else if (D.getAB(AB_OverheatingTMPUserEntered))
    tmp = d.OverheatingTMP;
  else
    tmp = Over(heatCap, d.TotalFloorArea());
  // A Scottish target takes over its parent's (35), so the parent's heat losses must be calculated
  // first. The identity test excludes a dwelling that is its own parent.
  if (Run.Kind == TargetTER_V98_SAPTypes && scotland && D.ParentSAP_V99_Dwelling &&
      D.ParentSAP_V99_Dwelling != &D)
    tmp = D.ParentSAP_V99_Dwelling->GetSAP_Data()->Box[35];
  d.Box[35] = tmp;
  d.OverheatingTMP = tmp;

  // Needs the exposed area (31), so it can only follow the element loop.
  d.Box[36] = d.getEffectOfNonReopeatingThermalBridges(d.Box[31]);
  d.Box[37] = d.Box[33] + d.Box[36];
  double sum39 = 0, sum40 = 0;
  for (int m = 1; m <= 12; ++m) {
    // Ventilation loss in W/K: 0.6 air changes an hour in 250 m3 give 0.33 * 0.6 * 250 = 49.5.
    D.Box38[m] = 0.33 * D.Box25[m] * d.DwellingVolume;
    D.Box39[m] = d.Box[37] + D.Box38[m];
    D.Box40[m] = Over(D.Box39[m], d.TotalFloorArea());
    sum39 += D.Box39[m];
    sum40 += D.Box40[m];
  }
  // A plain mean of twelve months, not weighted by their days.
  d.Box[39] = sum39 / 12;
  d.Box[40] = sum40 / 12;
}

// Up to 13.9 m2 the answer is one person. For 100 m2, x is 86.1 and the result is 1 + 1.63 + 0.11,
// about 2.74.
double V99AssumedOccupancy(double TotalFloorArea) {
  if (!(TotalFloorArea > 13.9))
    return 1;
  const double x = TotalFloorArea - 13.9;
  return 1 + 1.76 * (1 - std::exp(-0.000349 * x * x)) + 0.0013 * x;
}

void OccupancyAndHotWaterUse(TV99CalcRun &Run) {
  TSAP_Data &d = Run.Data;
  const double n = V99AssumedOccupancy(d.TotalFloorArea());
  Run.D.AssumedOccupancy = n;
  d.Box[42] = n;
  // An occupancy of 2.74 gives about 104.5 litres a day, or 99.3 after the 5% cut for a water use
  // target outside Scotland.
  double vd = 25 * n + 36;
  if (Run.D.getAB(AB_WaterUseTarget) && Run.D.Country != id_Scotland)
    vd *= 0.95;
  d.Box[43] = vd;
}

// Fabric statistics of the checklist and the refresh of linked U-values.
#include "Element.h"
#include "OlderGlassElements.h"
#include "Sap2005Run.h"
#include "common.h"
#include "uBuilding.h"

#include <algorithm>
#include <cmath>

namespace {

// None marks types that count towards no roof, wall or floor figure. Curtain walls have no group
// of their own: they arrive as Wall and are split off by the element's CurtainWall flag.
enum class TFabricGroup { None, Roof, Wall, Floor };

// The basement wall and basement floor types belong to a group here but have no entry in
// AchievedEntryOf, so they affect the group figures and not AchievedElementsV1.
TFabricGroup GroupOf(ElementTypes Type) {
  switch (Type) {
  case id_PitchedRoofsInsuBetweenJoist:
  case id_Skillingzz:
  case id_FlatRoofz:
  case id_PitchedRoofsIntegratedInsulation:
  case id_PitchedRoofsInsuBetweenRafters:
    return TFabricGroup::Roof;
  case id_ExposedWall:
  case id_BasementWallV98SAP:
    return TFabricGroup::Wall;
  case id_GroundFloor:
  case id_ExposedFloor:
  case id_BasementFloorV98SAP:
    return TFabricGroup::Floor;
  default:
    return TFabricGroup::None;
  }
}

// Entry of AchievedElementsV1 for an element type; -1 for types without one.
int AchievedEntryOf(ElementTypes Type) {
  // Entries 7 and 8 are assigned to no type, so FabricStatistics leaves them at the zero of its
  // initial fill.
  switch (Type) {
  case id_PitchedRoofsInsuBetweenJoist:
    return 0;
  case id_ExposedWall:
    return 1;
  case id_ExposedFloor:
    return 2;
  case id_GroundFloor:
    return 3;
  case id_PitchedRoofsInsuBetweenRafters:
    return 4;
  case id_PitchedRoofsIntegratedInsulation:
    return 5;
  case id_Skillingzz:
    return 6;
  case id_FlatRoofz:
    return 9;
  default:
    return -1;
  }
}

enum class TGlazingClass { Single, Double, Triple };

// An undefined glass type counts as single glazing. Whatever is neither single nor in the triple
// ranges falls through to Double, so a new enumerator outside those ranges is counted as double
// glazing.
TGlazingClass GlazingClassOf(GlassElementTypesNew Type) {
  if (Type == id_NewzUndefinedGlassElementType || Type == id_zSng)
    return TGlazingClass::Single;
  // Both tests are inclusive ranges over the enumerator values, so they depend on the order in
  // which GlassElementTypesNew is declared.
  if ((Type >= id_TrpAir && Type <= id_TrpArgonLowESoftz) ||
      (Type >= id_TrpAirLowEHardEn15 && Type <= id_TrpArgonLowESoftEn05z))
    return TGlazingClass::Triple;
  return TGlazingClass::Double;
}

} // namespace

// Works in two passes: opaque elements by type, then the openings of all elements. During the
// first pass the AreaWeightedUvalue fields hold sums of UA, and they become U-values only when
// they are divided by their areas afterwards.
void FabricStatistics(TSap2005Run &Run) {
  TSAP_Data &d = Run.D;
  // The sums and maxima are built up directly in these fields, so without the reset a second call
  // would add to the results of the first.
  d.RoofsWorstUvalue = d.WallsWorstUvalue = d.FloorsWorstUvalue = d.CurtainWallsWorstUvalue = 0;
  d.RoofsTotalArea = d.WallsTotalArea = d.FloorsTotalArea = d.CurtainWallsTotalArea = 0;
  d.RoofsAreaWeightedUvalue = d.WallsAreaWeightedUvalue = d.FloorsAreaWeightedUvalue = 0;
  d.CurtainWallsAreaWeightedUvalue = d.WallAndCurtainWallAreaWeightedUvalue = 0;
  d.AchievedElementsV1.fill(0);
  d.HighestWindowUvalue = d.WindowsAreaWeightedUvalue = d.WindowsTotalArea = 0;
  d.WindowsPercentSingleGlazed = d.WindowsPercentDoubleGlazed = 0;
  d.WindowsPercentTrippleGlazed = 0;

  const TElementCollection *elements = Run.Dwelling.GetElementCollection();
  const int count = elements ? elements->Count() : 0;
  // The elements are scanned once for each type so that worstOfType is the maximum of a single
  // type. An element whose type lies outside 1 to 19 enters no opaque figure.
  for (int type = 1; type <= 19; ++type) {
    double worstOfType = 0;
    for (int i = 0; i < count; ++i) {
      const TElement &e = *elements->Objects(i);
      // Written as a negated comparison so that a NaN area is skipped together with zero and
      // negative ones.
      if (e.ElementType != type || !(e.getNetArea() > 0))
        continue;
      const double f = e.getFactoredUvalue();
      worstOfType = std::max(worstOfType, f);
      double *worst = nullptr;
      double *ua = nullptr;
      double *area = nullptr;
      switch (GroupOf(e.ElementType)) {
      case TFabricGroup::Roof:
        worst = &d.RoofsWorstUvalue, ua = &d.RoofsAreaWeightedUvalue, area = &d.RoofsTotalArea;
        break;
      case TFabricGroup::Wall:
        // Only the group figures separate curtain walls from other walls. worstOfType has already
        // taken both, so entry 1 of AchievedElementsV1 is the worst of the two kinds.
        if (e.CurtainWall)
          worst = &d.CurtainWallsWorstUvalue, ua = &d.CurtainWallsAreaWeightedUvalue,
          area = &d.CurtainWallsTotalArea;
        else
          worst = &d.WallsWorstUvalue, ua = &d.WallsAreaWeightedUvalue, area = &d.WallsTotalArea;
        break;
      case TFabricGroup::Floor:
        worst = &d.FloorsWorstUvalue, ua = &d.FloorsAreaWeightedUvalue, area = &d.FloorsTotalArea;
        break;
      case TFabricGroup::None:
        break;
      }
      if (!worst)
        continue;
      *worst = std::max(*worst, f);
      *ua += e.getFactoredUA();
      *area += e.getNetArea();
    }
    // A type with no element of positive net area stores 0 here.
    if (const int entry = AchievedEntryOf(ElementTypes(type)); entry >= 0)
      d.AchievedElementsV1[std::size_t(entry)] = worstOfType;
  }
  // This must come before the divisions below, while both wall fields still hold UA sums. With UA
  // 30 over 100 m2 of wall and 60 over 50 m2 of curtain wall the result is 90 / 150 = 0.6; after
  // the divisions it would be (0.3 + 1.2) / 150 = 0.01.
  d.WallAndCurtainWallAreaWeightedUvalue =
      Over(d.WallsAreaWeightedUvalue + d.CurtainWallsAreaWeightedUvalue,
           d.WallsTotalArea + d.CurtainWallsTotalArea);
  d.RoofsAreaWeightedUvalue = Over(d.RoofsAreaWeightedUvalue, d.RoofsTotalArea);
  d.WallsAreaWeightedUvalue = Over(d.WallsAreaWeightedUvalue, d.WallsTotalArea);
  d.CurtainWallsAreaWeightedUvalue =
      Over(d.CurtainWallsAreaWeightedUvalue, d.CurtainWallsTotalArea);
  d.FloorsAreaWeightedUvalue = Over(d.FloorsAreaWeightedUvalue, d.FloorsTotalArea);

  double ua = 0, area = 0, excluded = 0, single = 0, dbl = 0, triple = 0;
  for (int i = 0; i < count; ++i) {
    const TGlassCollection *openings = elements->Objects(i)->GlassCollection;
    for (int j = 0; openings && j < openings->Count(); ++j) {
      // The cast yields null for an opening of another class, which is then left out of all the
      // window figures.
      const auto *o = dynamic_cast<const TGlassElementV98 *>(openings->Objects(j));
      if (!o)
        continue;
      // These three lines run before the door test, so solid doors and undefined openings count in
      // the weighted and the highest U-value, though not in the glazing shares.
      ua += o->getGlassUA(false);
      area += o->getGlassArea();
      d.HighestWindowUvalue = std::max(d.HighestWindowUvalue, o->GetGlassUvalue(false));
      if (o->WindowRooflightDoorElement == id_UndefinedWindowRooflightDoorElement ||
          o->WindowRooflightDoorElement == id_SolidDoor) {
        excluded += o->getGlassArea();
        continue;
      }
      switch (GlazingClassOf(o->NewGlassElementType)) {
      case TGlazingClass::Single:
        single += o->getGlassArea();
        break;
      case TGlazingClass::Double:
        dbl += o->getGlassArea();
        break;
      case TGlazingClass::Triple:
        triple += o->getGlassArea();
        break;
      }
    }
  }
  d.WindowsAreaWeightedUvalue = Over(ua, area);
  // The area without solid doors and undefined openings is the base of the percentages. With 10 m2
  // of windows and a 2 m2 solid door, the weighted U-value is taken over 12 m2 and the shares over
  // 10 m2, so that the three shares add up to 100.
  d.WindowsTotalArea = area - excluded;
  d.WindowsPercentSingleGlazed = Over(single, d.WindowsTotalArea) * 100;
  d.WindowsPercentDoubleGlazed = Over(dbl, d.WindowsTotalArea) * 100;
  d.WindowsPercentTrippleGlazed = Over(triple, d.WindowsTotalArea) * 100;
}

// Does nothing unless a LinkedUvalue lookup is set and the dwelling is of the ActualDER type.
// Elements without a U-value file name keep their own value.
void RefreshLinkedUvalues(TSap2005Run &Run) {
  if (!Run.LinkedUvalue || Run.Dwelling.V98SAPType != ActualDER_V98SAPTypes)
    return;
  TElementCollection *elements = Run.Dwelling.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i) {
    TElement &e = *elements->Objects(i);
    if (e.UvalueFileName.isEmpty())
      continue;
    // An empty result leaves the element's present U-value in place. A found value of 0.347
    // becomes 34.7 + 0.5 = 35.2, is cut to 35 and stored as 0.35.
    if (const std::optional<double> u = Run.LinkedUvalue(e.UvalueFileName))
      e.SetUvalue(std::trunc(*u * 100 + 0.5) / 100); // half up at two decimals
  }
}

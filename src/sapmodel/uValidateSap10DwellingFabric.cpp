// Checks of the pages "Walls, roofs & floors", "Opening types" and "Windows, doors &
// rooflights".

#include "SAP_10_Data.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"

#include <QLocale>
#include <algorithm>

namespace {

// Calls f for each non-null element in collection order. The null test of the collection is part
// of the loop condition, so a dwelling without one makes no calls.
template <class F> void ForEachElement(const TSAP_10_Base_Dwelling &d, F f) {
  const TElementCollection *elements = d.GetElementCollection();
  for (int i = 0; elements && i < elements->Count(); ++i)
    if (const TElement *e = elements->Objects(i))
      f(*e);
}

// The cast drops null entries and glass elements of other classes, so f receives SAP 10 openings
// only.
template <class F> void ForEachOpening(const TElement &e, F f) {
  for (int j = 0; e.GlassCollection && j < e.GlassCollection->Count(); ++j)
    if (auto *g = dynamic_cast<const TGlassElementSap10 *>(e.GlassCollection->Objects(j)))
      f(*g);
}

// An opening without a type gives 0, which the zero-UA check of glass elements passes over because
// it looks only at codes above 2.
int OpeningCode(const TGlassElementSap10 &g) {
  return g.SAP10_OpeningType() ? int(g.SAP10_OpeningType()->OpeningTypeCode()) : 0;
}

QString OpeningTypeText(const TGlassElementSap10 &g) {
  return g.SAP10_OpeningType() ? g.SAP10_OpeningType()->OpeningTypeCodeName() : QString();
}

QString GlazingText(const TSAP10_OpeningType *type) {
  return type && type->SAP10_GlazingTypeObject() ? type->SAP10_GlazingTypeObject()->FullName()
                                                 : QString();
}

// A missing glazing object reads as sgtInvalid, so callers can compare the result without a null
// test.
TSAP10_GlazingType GlazingTypeOf(const TSAP10_OpeningType &type) {
  return type.SAP10_GlazingTypeObject() ? type.SAP10_GlazingTypeObject()->SAP10_GlazingType()
                                        : sgtInvalid;
}

// Sorted as the program's string lists sort: ignoring case.
void SortList(QStringList &list) {
  // The sort is stable, so names that differ only in case keep the order in which they were
  // collected.
  std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
}

bool ContainsIgnoringCase(const QStringList &list, const QString &name) {
  return std::any_of(list.begin(), list.end(),
                     [&](const QString &s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

// One pass over the elements checks UA values and names and sets the two glazing flags reported at
// the end. Openings are looked at only inside exposed surface elements, so a window in another
// element does not count as glazing.
void TAnomaliesSingle::CheckFabricAndGlazing() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  const TSAP_Data &d = *dw.SAP_Data();

  bool anyGlazing = false;
  bool anyWindow = false;
  QStringList earlierNames;
  ForEachElement(dw, [&](const TElement &e) {
    if (e.isExposedSurfaceElement()) {
      // A wall of gross area 12 and net area 0 is skipped, while an element whose areas are both 0
      // still needs a UA above zero.
      if (!(e.getNetArea() == 0 &&
            e.getGrossArea() > 0)) // a fully glazed wall has no UA of its own
        AddAnomaly(id_DlgRoofWallFloor, e.getFactoredUA() > 0,
                   Format("Element %s, %s, %s has zero UA", e.getElementName(), e.Description,
                          e.SAP_Name));
      ForEachOpening(e, [&](const TGlassElementSap10 &g) {
        anyGlazing = true;
        const int code = OpeningCode(g);
        if (code == otcWindow)
          anyWindow = true;
        if (code > 2)
          AddAnomaly(id_DlgRoofWallFloor, g.getGlassFactoredUA(true) > 0,
                     Format("Glass Element %s %s has zero UA, check opening type",
                            OpeningTypeText(g), GlazingText(g.SAP10_OpeningType())));
      });
    }
    // names of elements must not repeat
    if (!e.SAP_Name.isEmpty() && e.SAP_Name != u"Party wall" &&
        ContainsIgnoringCase(earlierNames, e.SAP_Name))
      AddAnomaly(id_DlgRoofWallFloor, false,
                 Format("Duplicate opening type name found - %s", e.SAP_Name));
    // Added after the test, so an element does not match itself; three elements of one name give
    // two findings. Party walls are exempt because CheckNamesOfOpeningTypesAndElements demands the
    // same name of each of them.
    earlierNames.append(e.SAP_Name);
  });

  AddDiscrepancy(id_DlgRoofWallFloor, d.TotalExposedSurfaceArea > 0,
                 "Total exposed surface area is zero");
  if (d.UserSpecifiedHtb)
    AddDiscrepancy(id_DlgRoofWallFloor, d.UserSpecifiedHtbValue > 0, "Htb is undefined");
  // A user-entered thermal mass parameter is checked in place of the floors' heat capacities;
  // without it, each internal floor needs a HeatCapBelow above 0.
  if (dw.getAB(AB_OverheatingTMPUserEntered))
    AddDiscrepancy(id_DlgRoofWallFloor, d.OverheatingTMP > 0, "Undefined Thermal Mass Parameter");
  else
    ForEachElement(dw, [&](const TElement &e) {
      if (e.ElementType == id_InternalFloor)
        AddDiscrepancy(id_DlgRoofWallFloor, e.HeatCapBelow > 0,
                       "One or more internal floors doesn't have a Heat Cap below defined.");
    });
  AddDiscrepancy(id_DlgGlazing, anyGlazing, "There is no glazing");
  AddDiscrepancy(id_DlgGlazing, anyWindow, "There are no windows");
}

void TAnomaliesSingle::CheckOpeningTypeData() {
  for (const auto &type : FSAP_10_Dwelling->SAP_10_Data()->SAP10_OpeningTypes()) {
    if (!type)
      continue;
    const QString name = type->Name();
    const int source = type->DataSource();
    AddDiscrepancy(id_DlgOpeningTypes, source >= 2 && source <= 4,
                   Format("Invalid datasource in %s", name));
    AddDiscrepancy(id_DlgOpeningTypes, type->FrameType() != ft_UndefinedWindowFrame,
                   Format("Invalid frame type in %s", name));
    // The comparison relies on the order of the glazing enumeration: table data with a value above
    // sgtSingle needs a gap, sgtSingle itself does not.
    if (source == odscSaptable && GlazingTypeOf(*type) > sgtSingle &&
        type->GlazingGapType() == ggtNone)
      AddDiscrepancy(id_DlgOpeningTypes, false, Format("Invalid glazing type in %s", name));
    // Asked of windows only; doors and roof windows are not required to have a glazing type here.
    if (type->OpeningTypeCode() == otcWindow)
      AddDiscrepancy(id_DlgOpeningTypes, GlazingTypeOf(*type) > sgtNotApplicable,
                     Format("Invalid glazing type in %s", name));
  }
}

// Sorts the names into one list per kind, then compares each list with the numbered names it
// should hold. Windows, roof windows and doors are numbered over the opening types, walls and
// roofs over the elements.
void TAnomaliesSingle::CheckNamesOfOpeningTypesAndElements() {
  TSAP_10_Dwelling &dw = *FSAP_10_Dwelling;
  QStringList windows, roofWindows, doors, roofs, walls, internalWalls;
  for (const auto &type : dw.SAP_10_Data()->SAP10_OpeningTypes()) {
    if (!type)
      continue;
    switch (type->OpeningTypeCode()) {
    case otcNone:
      AddDiscrepancy(id_DlgOpeningTypes, false, "Undefined opening type (Shouldn't happen)");
      break;
    case otcWindow:
      windows.append(type->Name());
      break;
    // Both kinds share one numbering, so a roof window and a roof light are expected as "Roof
    // windows (1)" and "Roof windows (2)".
    case otcRoofWindow:
    case otcRoofLight:
      roofWindows.append(type->Name());
      break;
    case otcSolidDoor:
    case otcSemiGlazedDoor:
    case otcDoorToCorridor:
      doors.append(type->Name());
      break;
    default: // a code outside the list names no kind
      break;
    }
  }

  int floorCount = 0;
  int partyCeilings = 0;
  ForEachElement(dw, [&](const TElement &e) {
    switch (e.ElementType) {
    case id_PitchedRoofsInsuBetweenJoist:
    case id_FlatRoofz:
    case id_PitchedRoofsIntegratedInsulation:
    case id_PitchedRoofsInsuBetweenRafters:
      roofs.append(e.SAP_Name);
      break;
    // These kinds are numbered together, so an exposed wall and a basement wall are expected as
    // "Walls (1)" and "Walls (2)".
    case id_ExposedWall:
    case id_Skillingzz:
    case id_BasementWallV98SAP:
      walls.append(e.SAP_Name);
      break;
    case id_InternalWall:
      internalWalls.append(e.SAP_Name);
      break;
    case id_GroundFloor:
    case id_BasementFloorV98SAP:
    case id_PartyFloor:
    case id_InternalFloor:
      ++floorCount;
      break;
    case id_PartyCeiling:
      ++partyCeilings;
      break;
    default:
      break;
    }
    // This comparison is exact in case, unlike the numbered names below: "party wall" is reported.
    if (e.ElementType == id_PartyWall && e.SAP_Name != u"Party wall")
      AddAnomaly(id_DlgRoofWallFloor, false,
                 Format("Element name \"%s\" invalid, expecting \"Party wall\"", e.SAP_Name));
    if (e.ElementType == id_PartyCeiling && e.SAP_Name != u"Party ceiling")
      AddAnomaly(id_DlgRoofWallFloor, false,
                 Format("Element name \"%s\" invalid, expecting \"Party ceiling\"", e.SAP_Name));
    AddAnomaly(id_DlgRoofWallFloor, e.HeatCap < 1000,
               Format("Heat Cap (kappa value) of %f is too large.", e.HeatCap));
  });
  // Must come before checkSequence, which picks the name for its message by position. The order is
  // textual, so "Windows (10)" stands before "Windows (2)".
  for (QStringList *list : {&windows, &roofWindows, &doors, &roofs, &walls, &internalWalls})
    SortList(*list);

  // Opening-type names must run "Windows (1)", "Windows (2)" ... without a gap.
  const auto checkSequence = [&](const QStringList &list, const char *format, const char *message) {
    // With "Windows (1)" and "Windows (3)", n = 1 is found, n = 2 is not, and the message names
    // list[1], "Windows (3)". Because n stops at the list size, a repeated name also shows up as a
    // missing number. Only the first gap is reported, and an empty list passes.
    for (int n = 1; n <= list.size(); ++n)
      if (!ContainsIgnoringCase(list, Format(format, n))) {
        AddAnomaly(id_DlgOpeningTypes, false, Format(message, list[n - 1]));
        return;
      }
  };
  checkSequence(windows, "Windows (%d)",
                "Opening type name \"%s\" invalid, expecting \"Windows (n)\"");
  checkSequence(roofWindows, "Roof windows (%d)",
                "Opening type name \"%s\" invalid, expecting \"Roof windows (n)\"");
  // One type named "Doors", in whatever case, is enough to skip the numbering of all door types.
  if (!ContainsIgnoringCase(doors, QStringLiteral("Doors")))
    checkSequence(doors, "Doors (%d)", "Opening type name \"%s\" invalid, expecting \"Doors (n)\"");

  // Element names must each occur once: "Walls (1)", "Walls (2)" ...
  const QLocale locale;
  // Goes on after a finding, unlike checkSequence. For "Walls (1)", "Walls (1)" and "Walls (3)",
  // number 1 is reported as occurring 2 times, number 2 as not found, and number 3 passes.
  const auto checkElementNames = [&](const QStringList &list, const char *format,
                                     const char *noneFound, const char *moreThanOnce) {
    for (int n = 1; n <= list.size(); ++n) {
      const QString wanted = locale.toLower(Format(format, n));
      const auto found = std::count_if(
          list.begin(), list.end(), [&](const QString &s) { return locale.toLower(s) == wanted; });
      if (found == 0)
        AddAnomaly(id_DlgRoofWallFloor, false, Format(noneFound, n));
      else if (found >= 2)
        AddAnomaly(id_DlgRoofWallFloor, false, Format(moreThanOnce, n, int(found)));
    }
  };
  checkElementNames(walls, "Walls (%d)", "Can't find element with name \"Walls (%d)\"",
                    "Element with name \"Walls (%d)\" occurs %d");
  checkElementNames(internalWalls, "Internal wall (%d)",
                    "Can't find element with name \"Internal wall (%d)\"",
                    "Element with name \"Internal wall (%d)\" occurs %d");
  checkElementNames(roofs, "Roof (%d)", "Can't find element with name \"Roof (%d)\"",
                    "Element with name \"Roof (%d)\" occurs %d");

  AddAnomaly(id_DlgRoofWallFloor, floorCount > 0, "Add SAP Floor");
  // Eight floors pass and nine are reported; ground, basement, party and internal floors all
  // count.
  AddAnomaly(id_DlgRoofWallFloor, floorCount < 9, "SAP10 only allows 8 floors.");
  AddAnomaly(id_DlgRoofWallFloor, !walls.isEmpty(), "Add SAP Wall");
  // A roof is asked for only when no party ceiling was counted.
  if (partyCeilings == 0)
    AddAnomaly(id_DlgRoofWallFloor, !roofs.isEmpty(), "Add SAP Roof");
}

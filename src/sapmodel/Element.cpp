/*
 * Works out the areas, heat loss, heat capacity and cost of a building element and sorts elements
 * into groups by their type. The entered area is either gross or net, and the openings in
 * GlassCollection are used to get the other one. Most results build on each other: the U-value is
 * corrected for an adjoining unheated space, then multiplied by the net area. Several type tests
 * compare ranges of ElementTypes and so depend on the order of that enum.
 */
#include "Element.h"

#include "SapTextHelpers.h"
#include "common.h"
#include "uSapModelSeams.h"

#include <QUuid>

// Upper case throughout, so a text comparison with a lower-case form of the same GUID would fail.
QString NewGuidString() {
  return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// NewUvalueFactor is not a multiplier: it is stored as the thermal resistance of the unheated
// space. NewArea is gross or net as NewElementAreasAreGross says. LinkedGUID is taken as passed,
// even when empty, while an empty GUID is replaced by a new one.
TElement::TElement(ElementTypes NewElementType, double NewUvalue, double NewArea,
                   double NewUvalueFactor, double NewPerimeter, const QString &NewDescription,
                   double NewCostPer, const QString &NewUvalueFileName, int NewDateStamp,
                   int /*Dummy*/, int NewSortFall_id, bool NewElementAreasAreGross,
                   bool NewCurtainWall, const QString &NewElementHeatCapConstruction,
                   double NewHeatCap, int NewPartyWallTypeID, int NewRelativeStorey,
                   const QString &NewGUID, const QString &NewLinkedGUID)
    : ElementType(NewElementType),
      GlassCollection(new TGlassCollection(true, TDuplicates::dupAccept)),
      Description(NewDescription), CurtainWall(NewCurtainWall), PartyWallTypeID(NewPartyWallTypeID),
      RelativeStorey(NewRelativeStorey), LinkedGUID(NewLinkedGUID), PrivateUvalue(NewUvalue),
      zArea(NewArea), ThermalResOfUnheatedSpace(NewUvalueFactor), Perimeter(NewPerimeter),
      SortFall_id(NewSortFall_id), CostPer(NewCostPer), UvalueFileName(NewUvalueFileName),
      zDateStamp(NewDateStamp), ElementAreasAreGross(NewElementAreasAreGross),
      ElementHeatCapConstruction(NewElementHeatCapConstruction), HeatCap(NewHeatCap) {
  // a GUID with blanks around it is kept as passed
  GUID = NewGUID.trimmed().isEmpty() ? NewGuidString() : NewGUID;
}

TElement::~TElement() {
  FreeGlassElements();
}

// The caller owns the returned element. It gets a fresh GUID, because an empty one is passed.
TElement *TElement::NewUndefinedElement(bool NewElementAreasAreGross) {
  return new TElement(id_UndefinedElementType, 0, 0, 0, 0, QString(), 9.0, QString(), 0, 0, -1,
                      NewElementAreasAreGross, false, QString(), 0, 0, 0, QString(), QString());
}

// Empties the list but keeps it for new openings, whereas FreeGlassElements removes the list
// itself.
void TElement::ClearGlassElements() {
  if (GlassCollection)
    GlassCollection->Clear();
}

void TElement::FreeGlassElements() {
  delete GlassCollection;
  // Setting null lets the destructor run after an explicit call without deleting the list twice,
  // and lets the area methods see that there are no openings.
  GlassCollection = nullptr;
}

double TElement::getUvalue() const {
  // party floors and ceilings and internal elements lose no heat
  if (ElementType >= id_PartyFloor && ElementType <= id_InternalCeiling)
    return 0;
  return PrivateUvalue;
}

// Adds up the openings; without a list the area is 0, and null entries are skipped.
double TElement::GetOwnedGlazedArea() const {
  double area = 0;
  if (!GlassCollection)
    return 0;
  for (int i = 0; i < GlassCollection->Count(); ++i)
    if (const TGlassElementBase *opening = GlassCollection->Objects(i))
      area += opening->getGlassArea();
  return area;
}

// With an entered area of 20 and openings of 5, a gross entry gives net 15 and gross 20, while a
// net entry gives net 20 and gross 25.
double TElement::getNetArea() const {
  return ElementAreasAreGross ? zArea - GetOwnedGlazedArea() : zArea;
}

double TElement::getGrossArea() const {
  return ElementAreasAreGross ? zArea : zArea + GetOwnedGlazedArea();
}

double TElement::getFactoredUvalue() const {
  // without a U-value (or for elements that lose no heat) the resistance alone must not
  // turn into a heat loss of 1 / Ru
  const double u = getUvalue();
  if (u == 0)
    return 0;
  // With U = 0.5 and a resistance of 0.5 this is 1 / (2 + 0.5) = 0.4.
  return Over(1, Over(1, u) + ThermalResOfUnheatedSpace);
}

// The net area leaves out the openings, so their heat loss has to be added separately.
double TElement::getUA() const {
  return getUvalue() * getNetArea();
}
double TElement::getFactoredUA() const {
  return getFactoredUvalue() * getNetArea();
}
// Uses HeatCap alone; HeatCapBelow is not part of the result.
double TElement::getHeatCapA() const {
  return HeatCap * getNetArea();
}
double TElement::getTotalCost() const {
  return getNetArea() * CostPer;
}

QString TElement::getElementName() const {
  // A type read from a damaged file names nothing rather than stopping the caller.
  const int type = int(ElementType);
  // id_InternalCeiling is the last type, so it must stay last in the enum or this bound must move.
  return type <= int(id_InternalCeiling) ? GetElementTypeName(type) : QString();
}

bool TElement::isPartyElement() const {
  return ElementType >= id_PartyWall && ElementType <= id_PartyCeiling;
}

bool TElement::isInternalElement() const {
  return ElementType >= id_InternalWall && ElementType <= id_InternalCeiling;
}

// Exactly the types that are neither party nor internal, which includes id_UndefinedElementType.
bool TElement::isExposedSurfaceElement() const {
  return ElementType < id_PartyWall || ElementType > id_InternalCeiling;
}

QString TElement::getBoxNumber() const {
  switch (ElementType) {
  case id_PitchedRoofsInsuBetweenJoist:
  case id_Skillingzz:
  case id_FlatRoofz:
  case id_PitchedRoofsIntegratedInsulation:
  case id_PitchedRoofsInsuBetweenRafters:
    return "30";
  case id_GroundFloor:
  case id_ExposedFloor:
    return "28";
  case id_ExposedWall:
  case id_OldSemiExposedWall:
  case id_OldSemiExposedFloor:
    return "29";
  default:
    return QString();
  }
}

// These numbers are not the enum values: id_ExposedWall is 2 in the enum but 4 here. -1 means that
// the type has no number.
int TElement::GetPropNotiNum() const {
  switch (ElementType) {
  case id_PitchedRoofsInsuBetweenJoist:
    return 1;
  case id_PitchedRoofsIntegratedInsulation:
    return 2;
  case id_PitchedRoofsInsuBetweenRafters:
    return 3;
  case id_ExposedWall:
    return 4;
  case id_GroundFloor:
    return 5;
  case id_ExposedFloor:
    return 6;
  case id_FlatRoofz:
    return 7;
  case id_Skillingzz:
    return 8;
  case id_VehicelDoorsz:
    return 9;
  default:
    return -1;
  }
}

namespace {
bool IsRoofType(ElementTypes t) {
  return t == id_PitchedRoofsInsuBetweenJoist || t == id_FlatRoofz ||
         t == id_PitchedRoofsIntegratedInsulation || t == id_PitchedRoofsInsuBetweenRafters;
}
// id_Skillingzz is judged by the wall limits, although getBoxNumber puts it with the roof types.
bool IsExposedWallType(ElementTypes t) {
  return t == id_ExposedWall || t == id_Skillingzz;
}
bool IsFloorType(ElementTypes t) {
  return t == id_GroundFloor || t == id_ExposedFloor;
}
} // namespace

bool TElement::IsChecklistKeyFeature() const {
  const double u = getFactoredUvalue();
  if (IsExposedWallType(ElementType))
    return u < 0.28;
  if (IsFloorType(ElementType))
    return u < 0.20;
  if (IsRoofType(ElementType))
    return u < 0.16;
  return false;
}

// Version 992 has its own limits, and there the wall limit also depends on the country. An exposed
// wall of 0.16 passes in Wales but not elsewhere under 992, and passes in any country under
// another version.
bool TElement::IsChecklistKeyFeature99(int SAPVersion, Countries Country) const {
  const double u = getFactoredUvalue();
  if (SAPVersion != 992) {
    if (IsExposedWallType(ElementType) || ElementType == id_PartyWall)
      return u < 0.20;
    if (IsFloorType(ElementType))
      return u < 0.20;
    if (IsRoofType(ElementType))
      return u < 0.13;
    return false;
  }
  // An element without a U-value comes out as 0, which would otherwise be below each of the limits
  // that follow.
  if (u <= 0)
    return false;
  if (IsExposedWallType(ElementType))
    return Country == id_Wales ? u < 0.18 : u < 0.15;
  if (IsRoofType(ElementType) || IsFloorType(ElementType))
    return u < 0.13;
  if (ElementType == id_PartyWall)
    return u < 0.20;
  return false;
}

/*
 * Supplies the U-value model's display names and the small tests that sort regions and element
 * types into groups. The tables hold no keys: an enumeration value is itself the index, so entries
 * must keep the order of the enumerations. The region and element tests are pure functions of an
 * int and reject or default unknown values. Insulation types have no enumeration here, so their
 * factor is found from the name's position in its table.
 */
#include "UvalueObjects.h"

// A const array at namespace scope is local to its source file by default; the extern declaration
// in the header is what lets other units link to it.
const std::array<QString, 12> UElementTypeNames = {
    QStringLiteral("Undefined"),
    QStringLiteral("Flat roof"),
    QStringLiteral("Wall"),
    QStringLiteral("Floor"),
    QStringLiteral("Pitch roof, horizontal ceiling"),
    QStringLiteral("Pitched roof, ceiling at rafter line"),
    QStringLiteral("Suspended ground floor"),
    QStringLiteral("Solid ground floor"),
    QStringLiteral("Basement wall"),
    QStringLiteral("Basement floor"),
    QStringLiteral("BRE443 Pitched roof - insulation at ceiling level"),
    QStringLiteral("BRE443 Pitched roof - insulation at rafter level, flat ceiling"),
};

const std::array<QString, 3> EmmissivityNames = {QStringLiteral("Undefined"),
                                                 QStringLiteral("High"), QStringLiteral("Low")};

const std::array<QString, 4> GroundFloorTypeNames = {
    QStringLiteral("Undefined"), QStringLiteral("Solid floor"),
    QStringLiteral("Beam & Block floor"), QStringLiteral("Suspended floor")};

// Unlike the floor types, this table has no "Undefined" entry: 0 already means horizontal, and no
// insulation is 2.
const std::array<QString, 3> EdgeInsulationTypeNames = {
    QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("None")};

const std::array<QString, 4> LoftHatchInsulationNames = {
    QStringLiteral("No loft hatch"), QStringLiteral("Uninsulated loft hatch"),
    QStringLiteral("25mm loft hatch insulation"), QStringLiteral("50mm loft hatch insulation")};

const std::array<QString, 7> UValueRegionNames = {
    QStringLiteral("UK"),          QStringLiteral("Ireland"), QStringLiteral("Australia"),
    QStringLiteral("New Zealand"), QStringLiteral("Asia"),    QStringLiteral("Middle East"),
    QStringLiteral("Europe")};

const std::array<QString, 8> BuildingUseNames = {
    QStringLiteral("BS5250 dry/moist occupancy"),
    QStringLiteral("BS5250 moist/wet occupancy"),
    QStringLiteral("House or flat"),
    QStringLiteral("Offices"),
    QStringLiteral("School"),
    QStringLiteral("Factories or heated warehouse"),
    QStringLiteral("Textile factory"),
    QStringLiteral("Swimming pool hall"),
};

const std::array<QString, 12> MonthShortNames = {
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
    QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};

const std::array<QString, 5> AuzInsulationTypeNames = {
    QString(), QStringLiteral("Glass wool / polyester / sheep's wool"), QStringLiteral("Brantholm"),
    QStringLiteral("Cellulose"), QStringLiteral("Other")};

bool RegionUsesInwardOutward(int region) {
  // Wider than RegionIsAustralasia by the Middle East, so the two tests are not interchangeable.
  return region == id_Australia_UvalueRegion || region == id_NewZealand_UvalueRegion ||
         region == id_MiddleEast_UvalueRegionz;
}

bool RegionIsAustralasia(int region) {
  return region == id_Australia_UvalueRegion || region == id_NewZealand_UvalueRegion;
}

int RegionSurfaceResistanceSet(int region) {
  if (region == id_Australia_UvalueRegion || region == id_MiddleEast_UvalueRegionz)
    return 2;
  if (region == id_NewZealand_UvalueRegion)
    return 3;
  // Any value outside the enumeration also ends up here.
  return 1;
}

bool ElementIsFloor(int element) {
  return element == id_UFloor ||
         (element >= id_USuspendedGroundFloor && element <= id_BasementFloor);
}

bool ElementIsGroundFloor(int element) {
  // The range test relies on the four types being consecutive, 6 to 9, so basement wall (8) is
  // included.
  return element >= id_USuspendedGroundFloor && element <= id_BasementFloor;
}

bool ElementIsPitchedRoof(int element) {
  // Types 5 and 10 are roofs too but give false.
  return element == id_UPitchedRoofz ||
         element == id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz;
}

// The comparison is exact and case-sensitive, so rewording a table entry stops texts with the old
// wording from matching.
int AuzInsulationTypeIndex(const QString &text) {
  int found = -1;
  for (int i = 0; i < int(AuzInsulationTypeNames.size()); ++i)
    if (AuzInsulationTypeNames[i] == text)
      found = i + 1;
  return found;
}

double AuzInsulationTypeFactor(const QString &text) {
  // The cases are table positions plus one: "Cellulose" is entry 3, gives index 4 and so 0.52.
  // Reordering the names would silently shift the factors.
  switch (AuzInsulationTypeIndex(text)) {
  case 2:
    return 0.65;
  case 3:
    return 0.39;
  case 4:
    return 0.52;
  // Reached by "Other" (5) and by unmatched text (-1).
  default:
    return 0;
  }
}

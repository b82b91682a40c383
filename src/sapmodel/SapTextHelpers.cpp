/*
 * Decides whether a dwelling lacks a hot-water cylinder, and turns element and opening types into
 * display names and short text keys. The element functions share one constant table whose row
 * number is the element type, so name, reverse lookup and key stay in step. Nothing here keeps
 * state, so calls may come in any order.
 */
#include "SapTextHelpers.h"

#include "Element.h"

#include <array>
#include <iterator>
#include <stdexcept>
#include <string>

bool IsWithoutHotWaterCylinder(HotWaterSources Source, CombiBoilerTypes CombiType,
                               int /*UnusedCode*/, double CylinderVolume, double HeatStoreVolume) {
  bool without = CylinderVolume <= 0 || Source == id_HotWaterInstantAtPointOfUse ||
                 Source == id_HotWaterCombiBoiler || Source == id_HotWaterMultiPoint;
  // A storage combi holds hot water itself, so it counts as a cylinder even at CylinderVolume 0,
  // which undoes the combi rule above.
  if (Source == id_HotWaterCombiBoiler && (CombiType == id_CombiBoilerTypeStorageCombiPrim ||
                                           CombiType == id_CombiBoilerTypeStorageCombiSecond))
    without = false;
  // A multipoint source with a volume of 120 has a cylinder, while id_HotWaterInstantAtPointOfUse
  // with 120 still has none.
  if (Source == id_HotWaterMultiPoint && CylinderVolume > 0)
    without = false;
  if (HeatStoreVolume > 0)
    return false;
  return without;
}

// ---- Element types ----

namespace {

struct TTypeRow {
  const char *Name;
  const char *Letter;
};

// Indexed by element type, so the rows must keep their order. Types 1, 9 and 10 share the letter
// a, so a letter cannot be turned back into a type.
constexpr TTypeRow TypeRows[] = {
    {"Undefined element", ""},
    {"Pitched roofs insulated between joists", "a"},
    {"Walls", "c"},
    {"Ground floors", "g"},
    {"Semi-exposed Walls", ""},
    {"Semi-exposed Floors", ""},
    {"Exposed floors", "e"},
    {"Sloping walls, Skillings, Cambceils", "b"},
    {"Flat roofs", ""},
    {"Pitched roofs with integrated insulation", "a"},
    {"Pitched roofs insulated between rafters", "a"},
    {"Vehicle access doors", "k"},
    {"Basement walls", "l"},
    {"Basement floors", "m"},
    {"Party wall", "o"},
    {"Party floor", "p"},
    {"Party ceiling", "q"},
    {"Internal wall", "r"},
    {"Internal floor", "s"},
    {"Internal ceiling", "t"},
};
constexpr int TypeCount = int(std::size(TypeRows));

} // namespace

QString GetElementTypeName(int ElementType) {
  if (ElementType < 0 || ElementType >= TypeCount)
    throw std::out_of_range("Range check error (element type " + std::to_string(ElementType) + ")");
  return QString::fromUtf8(TypeRows[ElementType].Name);
}

int GetElementTypeByName(const QString &Text) {
  // Starts at 1, so the name of row 0 gives -1 like an unknown name.
  for (int t = 1; t < TypeCount; ++t)
    if (Text == QString::fromUtf8(TypeRows[t].Name))
      return t;
  return -1;
}

bool IsEditableElementType(int ElementType) {
  return ElementType != id_OldSemiExposedWall && ElementType != id_OldSemiExposedFloor &&
         ElementType != id_VehicelDoorsz && ElementType != id_InternalCeiling;
}

QString GetElementTypeLetter(int ElementType, const QString &GUID) {
  // Does not throw, unlike GetElementTypeName: type 2 gives c|GUID, type 20 only |GUID.
  const QString letter = ElementType >= 0 && ElementType < TypeCount
                             ? QString::fromUtf8(TypeRows[ElementType].Letter)
                             : QString();
  return letter + QLatin1Char('|') + GUID;
}

QString GetOpeningTypeLetter(int GlassElementType, int WindowRooflightDoorElement) {
  // Indexed by WindowRooflightDoorElements. A window (1) with glazing 3 gives ac and with glazing
  // 14 gives ad, so related glazings sort together.
  static const char *const kinds[] = {"", "a", "b", "c", "", "d", "e"};
  // glazing types 0 to 22
  static const char *const types[] = {"",  "a", "b", "c", "e", "g", "h", "j", "l", "m", "o", "q",
                                      "r", "t", "d", "f", "i", "k", "n", "p", "s", "u", "y"};
  const auto letter = [](const char *const *table, int size, int n) {
    return n >= 0 && n < size ? QLatin1String(table[n]) : QLatin1String("");
  };
  return QString(letter(kinds, 7, WindowRooflightDoorElement)) +
         letter(types, 23, GlassElementType);
}

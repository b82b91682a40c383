#include "SapTextHelpers.h"

#include "Element.h"

#include <array>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

struct TFuelName {
  const char16_t *Name;
  V98FuelIDs Id;
};

// Names and ids of entries 1..51 of the fuel table of the older engines, in table order.
const std::array<TFuelName, 51> FuelNames{{
    {u"Gas (mains)", V98FuelIDs(1)},
    {u"LNG", V98FuelIDs(2)},
    {u"Bulk LPG", V98FuelIDs(3)},
    {u"Bottled LPG", V98FuelIDs(4)},
    {u"LPG subject to Special Condition 18", V98FuelIDs(5)},
    {u"Heating oil", V98FuelIDs(6)},
    {u"Biodiesel from from used cooking oil", V98FuelIDs(7)},
    {u"Biodiesel from animal/vegetable oils", V98FuelIDs(9)},
    {u"Appliances able to use mineral oil or liquid biofuel", V98FuelIDs(10)},
    {u"B30K", V98FuelIDs(11)},
    {u"Bioethanol from any biomass source", V98FuelIDs(12)},
    {u"House coal", V98FuelIDs(13)},
    {u"Anthracite", V98FuelIDs(14)},
    {u"Manufactured smokeless fuel", V98FuelIDs(15)},
    {u"Wood logs", V98FuelIDs(16)},
    {u"Wood pellets (in bags, for secondary heating)", V98FuelIDs(17)},
    {u"Wood pellets (bulk supply in bags, for main heating)", V98FuelIDs(18)},
    {u"Wood chips", V98FuelIDs(19)},
    {u"Dual fuel appliance (anthracite & wood)", V98FuelIDs(20)},
    {u"Standard tariff", V98FuelIDs(21)},
    {u"7-hour tariff (on-peak)", V98FuelIDs(22)},
    {u"7-hour tariff (off-peak)", V98FuelIDs(23)},
    {u"10-hour tariff (on-peak)", V98FuelIDs(24)},
    {u"10-hour tariff (off-peak)", V98FuelIDs(25)},
    {u"18-hour tariff (on-peak)", V98FuelIDs(49)},
    {u"18-hour tariff (off-peak)", V98FuelIDs(50)},
    {u"24-hour heating tariff", V98FuelIDs(26)},
    {u"Electricity sold to grid", V98FuelIDs(27)},
    {u"Electricity displaced from grid", V98FuelIDs(28)},
    {u"Heat from boilers - mains gas", V98FuelIDs(29)},
    {u"Heat from boilers - LPG", V98FuelIDs(30)},
    {u"Heat from boilers - oil", V98FuelIDs(31)},
    {u"Heat from boilers - B30D", V98FuelIDs(32)},
    {u"Heat from boilers - solid fuel", V98FuelIDs(33)},
    {u"Heat from electric heat pump", V98FuelIDs(39)},
    {u"Heat from boilers - waste combustion", V98FuelIDs(34)},
    {u"Heat from boilers - biomass", V98FuelIDs(35)},
    {u"Heat from boilers - biogas (landfill or sewage gas)", V98FuelIDs(40)},
    {u"Heat from boilers - special fuel", V98FuelIDs(52)},
    {u"Waste heat from power stations", V98FuelIDs(36)},
    {u"Geothermal heat source", V98FuelIDs(41)},
    {u"Heat from CHP", V98FuelIDs(37)},
    {u"Electricity from CHP", V98FuelIDs(38)},
    {u"Electricity for pumping", V98FuelIDs(42)},
    {u"Dumy", V98FuelIDs(43)},
    {u"biogas (including anaerobic digestion)", V98FuelIDs(44)},
    {u"Biodiesel from animal/vegetable oils", V98FuelIDs(45)},
    {u"Heat from boilers that can use mineral oil or liquid biofuel", V98FuelIDs(46)},
    {u"Heat from boilers using biodiesel from any biomass source", V98FuelIDs(47)},
    {u"Heat from boilers using biodiesel from vegetable oil only", V98FuelIDs(48)},
    {u"electricity, any tariff", V98FuelIDs(51)},
}};

} // namespace

V98FuelIDs GetV98FuelIDByName(const QString &FuelName, bool OffPeak) {
  QString name = FuelName;
  if (name == u"Default")
    name = QStringLiteral("Standard tariff");
  if (OffPeak) {
    const int at = name.indexOf(u"on-peak");
    if (at >= 0)
      name.replace(at, 7, QStringLiteral("off-peak"));
  }
  for (const TFuelName &fuel : FuelNames)
    if (name == QString::fromUtf16(fuel.Name))
      return fuel.Id;
  return id_UnidentifiedV98FuelID;
}

bool IsWithoutHotWaterCylinder(HotWaterSources Source, CombiBoilerTypes CombiType,
                               int /*UnusedCode*/, double CylinderVolume, double HeatStoreVolume) {
  bool without = CylinderVolume <= 0 || Source == id_HotWaterInstantAtPointOfUse ||
                 Source == id_HotWaterCombiBoiler || Source == id_HotWaterMultiPoint;
  if (Source == id_HotWaterCombiBoiler && (CombiType == id_CombiBoilerTypeStorageCombiPrim ||
                                           CombiType == id_CombiBoilerTypeStorageCombiSecond))
    without = false;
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
  const QString letter = ElementType >= 0 && ElementType < TypeCount
                             ? QString::fromUtf8(TypeRows[ElementType].Letter)
                             : QString();
  return letter + QLatin1Char('|') + GUID;
}

QString GetOpeningTypeLetter(int GlassElementType, int WindowRooflightDoorElement) {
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

Orientations DegreesToOrientation(double Angle) {
  // Sector limits from the top down; the first exceeded gives the sector.
  static constexpr struct {
    double Above;
    Orientations Sector;
  } Sectors[] = {{337.5, id_N}, {292.5, id_NW}, {247.5, id_W}, {202.5, id_SW},
                 {157.5, id_S}, {112.5, id_SE}, {67.5, id_E},  {22.5, id_NE}};
  for (const auto &s : Sectors)
    if (Angle > s.Above)
      return s.Sector;
  return id_N;
}

/*
 * Turns the numeric codes of a dwelling into the wording printed in listings, and settles a few
 * inputs the way the calculation treats them. Most functions hold a constant table in code order
 * and pass it to one bounds-checked lookup, so the position of an entry is its code and reordering
 * a table changes what stored dwellings print. Functions taking an enum mostly use a switch
 * instead, which does not depend on the enumerators' numbers. The last functions apply rules: they
 * override entered values or decide whether a section applies. Nothing here keeps state between
 * calls.
 */
#include "uSap2005ListingNames.h"

#include "OlderFuelTable.h"
#include "SapTextHelpers.h"

#include <array>
#include <cstddef>

namespace {

// N comes from the table itself, so adding an entry widens the accepted range without another
// edit. An index below 0 or from N upwards gives an empty string; with 7 entries, 6 is the last
// that reads the table. The negative test has to come before the cast to size_t, which would turn
// -1 into a huge position.
template <std::size_t N> QString NameAt(const std::array<const char16_t *, N> &Names, int Index) {
  if (Index < 0 || Index >= int(N))
    return QString();
  return QString::fromUtf16(Names[std::size_t(Index)]);
}

} // namespace

// Storeys count from 1 while the table counts from 0, hence the subtraction: 1 reads entry 0,
// "Basement floor", and 7 reads entry 6. Storey 0 becomes -1 and gives an empty name.
QString StoreyName(int Storey) {
  static constexpr std::array<const char16_t *, 7> names = {
      u"Basement floor", u"Ground floor (1)", u"Ground floor (2)",      u"Exposed floor",
      u"First floor",    u"Second floor",     u"Third and other floors"};
  return NameAt(names, Storey - 1);
}

// Codes 1 to 8 run clockwise from North to NorthWest and 9 is the combined East/West. Both ends, 0
// and 10, print "n/a", whereas 11 prints nothing.
QString FacingName(int BuildingFaces) {
  static constexpr std::array<const char16_t *, 11> names = {
      u"n/a",       u"North", u"NorthEast", u"East",      u"SouthEast", u"South",
      u"SouthWest", u"West",  u"NorthWest", u"East/West", u"n/a"};
  return NameAt(names, BuildingFaces);
}

// Code 0 is a real choice here, the heaviest shading, so an unset value of 0 cannot be told from
// it.
QString WindowOvershadingName(int Overshading) {
  static constexpr std::array<const char16_t *, 4> names = {
      u"Heavy (>80 % sky blocked)", u"More than average (60-80 % sky blocked)",
      u"Average or unknown (20-60 % sky blocked)", u"Very little  (<20 % sky blocked)"};
  return NameAt(names, Overshading);
}

// Kept apart from the window table because the wording of codes 1 to 3 differs, though both run
// from heavy at 0 to very little at 3.
QString SolarOvershadingName(int Overshading) {
  static constexpr std::array<const char16_t *, 4> names = {
      u"Heavy (>80 % sky blocked)", u"Significant (>60-80 % sky blocked)",
      u"Modest (20-60 % sky blocked)", u"None or very little  (<20 % sky blocked)"};
  return NameAt(names, Overshading);
}

// The blank entry 0 keeps the real types at codes 1 to 8; without it each name would move down by
// one.
QString VentilationName(int VentType) {
  static constexpr std::array<const char16_t *, 9> names = {
      u"",
      u"Natural ventilation with intermittent extract fans",
      u"Natural ventilation with passive stack ventilators",
      u"Balanced whole house mechanical ventilation without heat recovery",
      u"Balanced whole house mechanical ventilation with heat recovery",
      u"Positive input ventilation from outside",
      u"Positive input ventilation from loft",
      u"Mechanical whole house extract ventilation",
      u"Decentralised mechanical whole house extract ventilation"};
  return NameAt(names, VentType);
}

// Group 0 prints the word "None", unlike a code outside 0 to 7, which prints nothing.
QString HeatingGroupName(int Group) {
  static constexpr std::array<const char16_t *, 8> names = {
      u"None",
      u"Central heating systems with radiators or underfloor heating",
      u"Storage radiator systems",
      u"Warm-air systems",
      u"Room heater systems",
      u"Other space- and water-heating systems",
      u"Community Heating Scheme",
      u"Electric underfloor heating"};
  return NameAt(names, Group);
}

// Codes 0 to 3 describe actual pipework; 4 and 5 say instead that the system is unknown or that
// its loss was calculated.
QString CommunityDistributionName(int DistributionSystem) {
  static constexpr std::array<const char16_t *, 6> names = {
      u"Piping <= 1990, not pre-insulated, medium/high temp, full flow",
      u"Piping <= 1990, pre-insulated, low temp, full flow",
      u"Piping >= 1991, pre-insulated, medium temp, variable flow",
      u"Piping >= 1991, pre-insulated, low temp, variable flow",
      u"Unknown",
      u"Calculated"};
  return NameAt(names, DistributionSystem);
}

// A value outside the three cases leaves the name empty, while FlueTypeName and DraughtTypeName
// answer "Unknown" in that situation.
QString KeepHotName(SEDBUKKeepHots KeepHot) {
  switch (KeepHot) {
  case id_KeepHotNone:
    return QStringLiteral("None");
  case id_KeepHotTimed:
    return QStringLiteral("Timed");
  case id_KeepHotUnTimed:
    return QStringLiteral("Un-timed");
  default:
    return QString();
  }
}

QString KeepHotFuelName(SEDBUKKeepHotFuels Fuel) {
  switch (Fuel) {
  case id_KeepHotMainFuel:
    return QStringLiteral("Main fuel");
  case id_KeepHotElec:
    return QStringLiteral("Electricity");
  default:
    return QString();
  }
}

// Counts from 0 with no blank entry, so 0 already names a standard, "BS EN 13229", and 5 gives
// nothing.
QString RoomHeaterTestMethodName(int TestMethod) {
  static constexpr std::array<const char16_t *, 5> names = {
      u"BS EN 13229", u"BS EN 13240", u"BS EN 14785", u"BS EN 13278", u"OFS A102"};
  return NameAt(names, TestMethod);
}

QString FlueTypeName(FlueTypesV98 Flue) {
  switch (Flue) {
  case id_OpenFlueType:
    return QStringLiteral("Open");
  case id_RoomSealedFlueType:
    return QStringLiteral("Room sealed");
  default:
    return QStringLiteral("Unknown");
  }
}

QString DraughtTypeName(DraughtTypesV98 Draught) {
  switch (Draught) {
  case id_NaturalDraughtType:
    return QStringLiteral("Natural");
  case id_FannedDraughtType:
    return QStringLiteral("Fanned");
  default:
    return QStringLiteral("Unknown");
  }
}

// Emitters are numbered 1 to 5; 0 has a blank entry and prints as empty.
QString WetEmitterName(int Emitter) {
  static constexpr std::array<const char16_t *, 6> names = {
      u"",
      u"Radiators",
      u"Underfloor, pipes in concrete slab",
      u"Underfloor, pipes in insulated timber floor",
      u"Underfloor, pipes in screed above insulation",
      u"Fan coil units"};
  return NameAt(names, Emitter);
}

// Source 0 prints an explicit "Undefined hot water source", so a listing shows that no source was
// chosen.
QString HotWaterSourceName(int Source) {
  static constexpr std::array<const char16_t *, 10> names = {
      u"Undefined hot water source",
      u"Hot water storage tank",
      u"Instantaneous water heating at point of use",
      u"Combination boiler",
      u"Community heating scheme",
      u"Multi-point gas water heater or heat exchange built into a gas warm air system",
      u"Boiler with a thermal store",
      u"Combined primary storage unit (CPSU)",
      u"MicroCHP or Heat Pump",
      u"Community heating scheme - domestic hot water only"};
  return NameAt(names, Source);
}

QString InstantHeaterFuelName(int Fuel) {
  static constexpr std::array<const char16_t *, 5> names = {u"", u"mains gas", u"LPG", u"Propane",
                                                            u"Electricity"};
  return NameAt(names, Fuel);
}

QString CombiBoilerTypeName(int CombiType) {
  static constexpr std::array<const char16_t *, 4> names = {
      u"", u"Instantaneous", u"Storage with a primary store", u"Storage with secondary store"};
  return NameAt(names, CombiType);
}

// Codes 0 to 2 are plain boilers by fuel, 3 to 8 gas range cookers, 9 to 11 oil ones, 12 and 13
// solid fuel ones, and 14 a back boiler of the secondary system.
QString HotWaterOnlyBoilerName(int Boiler) {
  static constexpr std::array<const char16_t *, 15> names = {
      u"Gas boiler/circulator",
      u"Oil boiler/circulator",
      u"Solid fuel boiler/circulator",
      u"Range cooker boiler - gas, single burner with permanent pilot",
      u"Range cooker boiler - gas, single burner with automatic ignition",
      u"Range cooker boiler - gas, twin burner with permanent pilot pre 1998",
      u"Range cooker boiler - gas, twin burner with automatic ignition pre 1998",
      u"Range cooker boiler - gas, twin burner with permanent pilot 1998 or later",
      u"Range cooker boiler - gas, twin burner with automatic ignition 1998 or later",
      u"Range cooker boiler - oil, single burner",
      u"Range cooker boiler - oil, twin burner pre 1998",
      u"Range cooker boiler - oil, twin burner 1998 or later",
      u"Range cooker boiler - solid fuel, integral oven and boiler",
      u"Range cooker boiler - solid fuel, independent oven and boiler",
      u"From secondary system - Back boiler (hot water only), gas"};
  return NameAt(names, Boiler);
}

QString ThermalStoreTypeName(ThermalStoreTypes Type) {
  switch (Type) {
  case id_HotWaterOnlyThermalStoreType:
    return QStringLiteral("Hot water only");
  case id_IntegratedThermalStoreType:
    return QStringLiteral("Integrated");
  default:
    return QStringLiteral("n/a");
  }
}

QString SolarCollectorTypeName(int Type) {
  static constexpr std::array<const char16_t *, 4> names = {u"", u"Evacuated tube collector",
                                                            u"Flat plate collector", u"Unglazed"};
  return NameAt(names, Type);
}

// The argument is a code and not an angle: 30 degrees is code 2, and passing 30 itself gives an
// empty name.
QString SolarPitchName(int Pitch) {
  static constexpr std::array<const char16_t *, 6> names = {
      u"", u"Horizontal", u"30 degrees", u"45 degrees", u"60 degrees", u"Vertical"};
  return NameAt(names, Pitch);
}

// Directions that mirror each other about the north-south line share one code. The numbering is
// not that of FacingName: South is 1 here and 5 there.
QString SolarDirectionName(int Direction) {
  static constexpr std::array<const char16_t *, 6> names = {u"",          u"South", u"SE/SW",
                                                            u"East/West", u"NE/NW", u"North"};
  return NameAt(names, Direction);
}

QString WindTurbineTerrainName(int Terrain) {
  static constexpr std::array<const char16_t *, 3> names = {u"Dense urban",
                                                            u"Low rise urban / suburan", u"Rural"};
  return NameAt(names, Terrain);
}

QString BlindsName(int Blinds) {
  static constexpr std::array<const char16_t *, 11> names = {
      u"None",
      u"Net curtain (covering whole window)",
      u"Net curtain (covering half window)",
      u"Dark-coloured curtain or roller blind",
      u"Light-coloured curtain or roller blind",
      u"Dark-coloured venetian blind",
      u"Light-coloured venetian blind",
      u"Dark-coloured external shutter, window closed",
      u"White-coloured external shutter, window closed",
      u"Dark-coloured external shutter, window fully open",
      u"White-coloured external shutter, window fully open"};
  return NameAt(names, Blinds);
}

// Works on a copy and removes every occurrence, wherever it stands, together with the space before
// the bracket, so "Tariff (on-peak)" becomes "Tariff". The match is case-sensitive.
QString RemovePeakTariffSuffix(const QString &Text) {
  QString result = Text;
  result.remove(QStringLiteral(" (on-peak)"));
  result.remove(QStringLiteral(" (off-peak)"));
  return result;
}

// CombiType counts only while the source is a combi boiler, so a combi type left over from an
// earlier choice does not override the heater entered for another source.
HotWaterHeatings CylinderHeaterV98(HotWaterSources Source, CombiBoilerTypes CombiType,
                                   HotWaterHeatings Entered) {
  if (Source == id_HotWaterCombiBoiler && (CombiType == id_CombiBoilerTypeStorageCombiPrim ||
                                           CombiType == id_CombiBoilerTypeStorageCombiSecond))
    return id_BoilerFeedz;
  return Entered;
}

// The group must be wet in either case; after that the code pair 7 and 5 or the name is enough.
// The name test is a case-sensitive search, so extra words around "Electric CPSU" do not matter.
bool IsElectricCPSUV98(HeatingSystemGroups PrimeGroup, const HeatingSystemRecord &MainSystem) {
  return PrimeGroup == id_Wet && ((MainSystem.SubGroupCode == 7 && MainSystem.SystemCode == 5) ||
                                  MainSystem.zSystemName.contains(QLatin1String("Electric CPSU")));
}

TSecondaryHeatingV98 SecondaryHeatingAsCalculatedV98(const TSAP_V9x_Data &V,
                                                     const HeatingSystemRecord &MainSystem) {
  // Starts with an undefined group and empty names. For an electric CPSU only FuelName is filled
  // in below, so the entered secondary system does not show through.
  TSecondaryHeatingV98 s;
  if (!IsElectricCPSUV98(V.PrimeHeatingGroup, MainSystem)) {
    s.Group = V.SecondHeatingGroup;
    s.SubGroupName = V.SecondSubGroupName;
    s.TypeName = V.SecondTypeName;
    s.FuelName = V.SecondFuelName;
    s.ControlsName = V.SecondControlsName;
    return s;
  }
  // The CPSU's on-peak electricity: of its own two-rate tariff, else the standard tariff.
  switch (GetV98FuelIDByName(V.PrimeFuelName(), false)) {
  // The main fuel may be recorded under either half of the tariff; both lead to the on-peak name
  // of the same tariff, so 7-hour off-peak gives 7-hour on-peak.
  case id_7HourTarriffOnPeak_V98FuelID:
  case id_7HourTarriffOffPeak_V98FuelID:
    s.FuelName = GetV98FuelName(id_7HourTarriffOnPeak_V98FuelID);
    break;
  case id_10HourTarriffOnPeak_V98FuelID:
  case id_10HourTarriffOffPeak_V98FuelID:
    s.FuelName = GetV98FuelName(id_10HourTarriffOnPeak_V98FuelID);
    break;
  default:
    s.FuelName = GetV98FuelName(id_StandardTarriff_V98FuelID);
    break;
  }
  return s;
}

// Types not listed fall to the default and get no fan power line, so a new mechanical type has to
// be added here to be listed and checked.
bool HasSpecificFanPowerV98(BuildingVentilationsV98 Vent) {
  switch (Vent) {
  case id_V98BalancedMechNoRecover:
  case id_V98BalancedMechWithRecover:
  case id_PositiveInputFromOutside:
  case id_zV98WholeHouseExtracrVentilation:
  case id_V98DecentralizedWholeHouseExtracrVentilation:
    return true;
  default:
    return false;
  }
}

// The source is taken from V, while the combi type and the tank volume come from D, so both
// records must describe the same dwelling. The point-of-use test comes first and settles that case
// without consulting the cylinder rule.
bool ChecksHotWaterCylinderV98(const TSAP_Data &D, const TSAP_V9x_Data &V) {
  return V.HotWaterSource != id_HotWaterInstantAtPointOfUse &&
         !IsWithoutHotWaterCylinder(V.HotWaterSource, D.CombiBoilerType(), 0,
                                    D.TankVolumeRealToUseInCalculation, 0);
}

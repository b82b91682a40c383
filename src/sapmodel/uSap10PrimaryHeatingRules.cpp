/*
 * Answers the questions of the primary heating page as plain functions of a group ordinal, display
 * texts and catalogue objects. The functions keep no state, so they can be called in any order.
 * Group-dependent rules compare the ordinal with the enumeration values cast to int below, while
 * the heat pump, interlock and solid fuel rules look for words in the displayed text. The tariff
 * list and the distribution codes come from fixed tables whose order matters.
 */
#include "uSap10PrimaryHeatingRules.h"

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap_VarLookups.h"

#include <array>

namespace {

struct TElectricFuel {
  const char *Name;
  int Id; // V98 fuel id
};

// The electric-group entries of the older fuel table (1..50), in table order.
constexpr std::array<TElectricFuel, 10> ElectricFuels{{
    {"Standard tariff", 21},
    {"7-hour tariff (on-peak)", 22},
    {"7-hour tariff (off-peak)", 23},
    {"10-hour tariff (on-peak)", 24},
    {"10-hour tariff (off-peak)", 25},
    {"18-hour tariff (on-peak)", 49},
    {"18-hour tariff (off-peak)", 50},
    {"24-hour heating tariff", 26},
    {"Electricity sold to grid", 27},
    {"Electricity displaced from grid", 28},
}};

constexpr int SoldToGridId = 27;
constexpr int DisplacedFromGridId = 28;

constexpr int GroupMicroCHP = int(TSAPHeatingSystemGroup::id_MicroCogeneration);
constexpr int GroupHeatPumpWarmAir = int(TSAPHeatingSystemGroup::id_HeatPumpWithWarmAir);
constexpr int GroupCommunity = int(TSAPHeatingSystemGroup::id_CommunityHeating);
constexpr int GroupStorage = int(TSAPHeatingSystemGroup::id_ElectricStorage);

} // namespace

QStringList Sap10ElectricityTariffNames() {
  QStringList names{QStringLiteral("Default")};
  for (const TElectricFuel &f : ElectricFuels) {
    const QString name = QString::fromLatin1(f.Name);
    // The two grid entries are recognised by id, while the off-peak rates are recognised by their
    // text.
    if (IsOffPeakText(name) || f.Id == SoldToGridId || f.Id == DisplacedFromGridId)
      continue;
    names << name;
  }
  return names;
}

QString CutBeforeOnPeak(const QString &Text) {
  // The marker includes its leading blank, so "7-hour tariff (on-peak)" becomes "7-hour tariff"
  // with no blank left at the end.
  const qsizetype at = Text.indexOf(QLatin1String(" (on-peak)"));
  return at < 0 ? Text : Text.left(at);
}

bool IsHeatPumpSubGroupText(const QString &SubGroupText) {
  return SubGroupText.contains(QLatin1String("Heat pump"));
}

bool BoilerInterlockVisible(const QString &SubGroupText, const QString &FuelText) {
  return !IsHeatPumpSubGroupText(SubGroupText) || FuelText.contains(QLatin1String("Gas")) ||
         FuelText.contains(QLatin1String("LPG"));
}

bool IsHETASPrimarySubGroupText(const QString &SubGroupText) {
  const QString upper = SubGroupText.toUpper();
  return upper == QLatin1String("SOLID FUEL BOILERS") || upper == QLatin1String("SOLID FUEL");
}

TPrimaryGroupVisibility PrimaryGroupVisibility(int GroupOrdinal) {
  // For -1 no comparison below matches a group, and the result equals the struct's defaults.
  TPrimaryGroupVisibility v;
  v.ControllerProduct = GroupOrdinal != GroupStorage;
  v.CommunityHeating = GroupOrdinal == GroupCommunity;
  v.SubGroup = GroupOrdinal != GroupCommunity;
  v.System = GroupOrdinal != GroupMicroCHP && GroupOrdinal != GroupCommunity;
  v.Fuel = GroupOrdinal != GroupCommunity;
  v.PumpInHeatedSpace =
      GroupOrdinal == int(TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor);
  // A range test on ordinals, so it depends on the order of the enumeration: inserting a group
  // before the fourth one changes which groups show emitters.
  v.HeatEmitters = GroupOrdinal >= 1 && GroupOrdinal <= 3;
  return v;
}

TEfficiencySourceCase GetEfficiencySourceCase(int GroupOrdinal, const TSAP10HeatingSystem *System,
                                              const QString &SubGroupText) {
  if (GroupOrdinal == GroupMicroCHP)
    return TEfficiencySourceCase::MicroCHP;
  // Either text is enough and case is ignored, unlike in IsHeatPumpSubGroupText. A null system
  // leaves the decision to the sub-group text.
  const bool heatPump = (System && System->SystemName().toUpper().contains("HEAT PUMP")) ||
                        SubGroupText.toUpper().contains(QLatin1String("HEAT PUMP"));
  if (heatPump)
    return TEfficiencySourceCase::HeatPump;
  if (GroupOrdinal == GroupStorage)
    return TEfficiencySourceCase::StorageHeaters;
  return TEfficiencySourceCase::Other;
}

bool EfficiencySourceVisible(const TSAP10HeatingSystem *System, bool FuelSelected) {
  return System && !System->TableString().isEmpty() && FuelSelected;
}

int StoredSubGroupIndex(const TSAP10HeatingGroup &Group, const TSAP10HeatingSystem *System,
                        const TSap10Fuel *Fuel) {
  const auto &subGroups = Group.SubGroups();
  // A system passed in must have a sub-group, as it is dereferenced here; a null system counts as
  // a blank name.
  const QString name = System ? System->SubGroup()->SubGroupName() : QString();
  const bool fuelHasName = Fuel && !Fuel->Name().isEmpty();
  // A name that matches no sub-group gives -1 without trying the fuel. With neither a name nor a
  // named fuel, the search is for a sub-group whose own name is blank.
  if (!name.isEmpty() || !fuelHasName) {
    for (std::size_t i = 0; i < subGroups.size(); ++i)
      if (subGroups[i]->SubGroupName() == name)
        return int(i);
    return -1;
  }
  for (std::size_t i = 0; i < subGroups.size(); ++i)
    if (subGroups[i]->FuelGroup() == Fuel->FuelGroup())
      return int(i);
  return -1;
}

int WetHeatingEmitterToStore(int GroupOrdinal, bool EmittersVisible, int CheckedEmitterCode) {
  if (GroupOrdinal == GroupHeatPumpWarmAir)
    return 5; // fan coil units
  return EmittersVisible ? CheckedEmitterCode : 0;
}

namespace {
// Frame list index -> heat distribution type code.
constexpr std::array<int, 5> DistributionCodes{8, 7, 5, 6, 9};
} // namespace

int HeatDistributionCodeFromIndex(int Index) {
  // The position in the table is the list index, so index 0 gives code 8 and index 4 gives code 9;
  // reordering the frame's list means reordering the table.
  return Index >= 0 && Index < int(DistributionCodes.size()) ? DistributionCodes[std::size_t(Index)]
                                                             : -1;
}

int HeatDistributionIndexFromCode(int Code) {
  for (std::size_t i = 0; i < DistributionCodes.size(); ++i)
    if (DistributionCodes[i] == Code)
      return int(i);
  return -1;
}

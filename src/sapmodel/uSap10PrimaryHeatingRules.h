#pragma once
// The rules of the SAP 10 editor's primary heating page that need no widget: the electricity
// tariff list, which controls a chosen heating group shows, the case that decides the source
// of efficiency, the sub-group a stored system is shown under, the emitter code stored for a
// group, and the heat-network distribution codes of the community frame.

#include <QString>
#include <QStringList>

class TSAP10HeatingGroup;
class TSAP10HeatingSubGroup;
class TSAP10HeatingSystem;
class TSap10Fuel;

// "Default", then the names of the electric entries of the older fuel table in table order,
// without the off-peak rates and the electricity sold to or displaced from the grid.
QStringList Sap10ElectricityTariffNames();

// The text of a fuel or tariff item as the lists draw it: cut before the first " (on-peak)".
QString CutBeforeOnPeak(const QString &Text);

// The boiler group's sub-group "Heat pumps": the sub-group text holds "Heat pump" (case
// sensitive, so the heat-pump groups' "Electric" and "Gas-fired" sub-groups are not).
bool IsHeatPumpSubGroupText(const QString &SubGroupText);
// "Boiler Interlock" is shown unless the sub-group is a heat-pump one with a fuel that is not
// gas or LPG.
bool BoilerInterlockVisible(const QString &SubGroupText, const QString &FuelText);
// The HETAS box of the primary page: "SOLID FUEL BOILERS" or "SOLID FUEL" (upper-cased).
bool IsHETASPrimarySubGroupText(const QString &SubGroupText);

// What a chosen group (its ordinal 0..10, -1 for none) shows of the page.
struct TPrimaryGroupVisibility {
  bool ControllerProduct = true; // HeatingControlDBST
  bool CommunityHeating = false; // CommunityHeatingGB
  bool SubGroup = true;
  bool System = true;
  bool Fuel = true;
  bool PumpInHeatedSpace = false; // with the 2013 pump box and the design flow temperature
  bool HeatEmitters = false;      // wet systems only
};
TPrimaryGroupVisibility PrimaryGroupVisibility(int GroupOrdinal);

// The row of the efficiency-source table that applies, first match wins.
enum class TEfficiencySourceCase { MicroCHP, HeatPump, StorageHeaters, Other };
TEfficiencySourceCase GetEfficiencySourceCase(int GroupOrdinal, const TSAP10HeatingSystem *System,
                                              const QString &SubGroupText);
// "Source of Efficiency" is shown for a system with a product table and a chosen fuel.
bool EfficiencySourceVisible(const TSAP10HeatingSystem *System, bool FuelSelected);

// Index in Group's sub-groups under which a stored system is shown: its own sub-group by name
// when that has a name or the fuel has none; else (a blank system with a known fuel) the
// first sub-group of the fuel's fuel group. -1 when none fits.
int StoredSubGroupIndex(const TSAP10HeatingGroup &Group, const TSAP10HeatingSystem *System,
                        const TSap10Fuel *Fuel);

// The emitter code stored for the group: fan coil units for heat pumps with warm air whatever
// is checked; the checked radio's code (0 none) while the emitter group is shown; else 0.
int WetHeatingEmitterToStore(int GroupOrdinal, bool EmittersVisible, int CheckedEmitterCode);

// Heat distribution type of a heat network and the index of the frame's distribution list
// ("Network is compliant with Code of Practice", "... not compliant ...", "Calculated",
// "Unknown", "Two adjoining dwellings"): -1 for no selection either way.
int HeatDistributionCodeFromIndex(int Index);
int HeatDistributionIndexFromCode(int Code);

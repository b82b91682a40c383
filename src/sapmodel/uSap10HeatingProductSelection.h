#pragma once
// What choosing a heating product from the SAP 10 product database does to a main heating
// system (the dwelling for system 1, its second-main-heating sub-dwelling for system 2): the
// boiler, heat-pump, flue-gas heat recovery and manufacturer records, AS[3], AS[6], AS[9],
// AS[13] and AS[22]. The picker writes nothing; this is applied after its OK. What the other
// editor pages must show in consequence comes back as a TSap10HeatingProductOutcome.
//
// The product database lives in a higher layer and is handed in as TSap10HeatingProducts.

#include "Sap_Var.h"

#include <QString>
#include <QStringList>
#include <vector>

class TBoilerSap10;
class THeatPumpSAP10;
class TSAP_10_Base_Dwelling;

inline constexpr const char *Sap10HeatPumpTable = "$362,465";
inline constexpr const char *Sap10StorageHeaterTable = "$391,491";
inline constexpr const char *Sap10GasOilBoilerTable = "$105,211";

// The loaded SAP 10 products the selection reads. The records stay owned by the database.
class TSap10HeatingProducts {
public:
  virtual ~TSap10HeatingProducts() = default;
  // Every boiler-like record (storage heaters too) of that reference under that table header;
  // an empty Table matches any table.
  virtual std::vector<TBoilerSap10 *> Boilers(int Reference, const QString &Table) const = 0;
  virtual std::vector<THeatPumpSAP10 *> HeatPumps(int Reference, const QString &Table) const = 0;
  // The raw line of the current-format manufacturer record of that reference; empty for none.
  virtual QString MakerLine(int Reference) const = 0;
};

// What the picker hands back after OK.
struct TSap10HeatingProductChoice {
  QString Table;
  // Column 0 of the selected grid row (the product reference as text).
  QString Reference;
  // The storage-heater list: "quantity|reference|brand|model" a line.
  QStringList StorageHeaters;
};

enum class TSap10FGHRSChange { Unchanged, Replaced, Removed };

// What the primary heating, water heating and renewable hot water pages show after a choice.
struct TSap10HeatingProductOutcome {
  // "SelectedBoilerST".
  QString SelectedBoilerText;
  QString SelectedBoilerHint;
  // A boiler-table product was written: "Select from the product database..." is checked.
  bool FromDatabase = false;
  // Range cookers: case loss at full output and full output power [kW].
  bool RangeCooker = false;
  double CaseLossAtFullOutput = 0;
  double FullOutputPower = 0;
  // Heat pumps with an integral or specified vessel: its heat loss as the declared loss factor.
  bool SetDeclaredLossFactor = false;
  double DeclaredLossFactor = 0;
  // A heat pump for water heating only: the space-heating distribution controls are hidden.
  bool WaterHeatingOnly = false;
  // "$105,211" combi (id_HotWaterCombiBoiler) or CPSU (id_HotWaterCPSU); else undefined.
  HotWaterSources HotWaterSource = id_UndefinedHotWaterSource;
  CombiBoilerTypes CombiType = id_UndefinedCombiBoilerType; // combis only
  double TankVolume = 0;                                    // [litres], combi and CPSU
  double InsulationThickness = 0; // [mm], combi and CPSU; "Factory" insulation
  TSap10FGHRSChange FGHRS = TSap10FGHRSChange::Unchanged;
  QString FGHRSSummary;
  bool FGHRSHasPV = false;
};

// The stored storage heaters (AS[22] items "quantity|reference|high heat retention") as picker
// lines "quantity|reference|brand|model"; items whose product is not loaded are left out.
QStringList StoredStorageHeaterLines(const TSAP_10_Base_Dwelling &System,
                                     const TSap10HeatingProducts &Products);
// The manufacturer entry the picker preselects: "name{reference}"; empty without a record.
QString PreselectedMakerEntry(const TSAP_10_Base_Dwelling &System);

// AS[22] of the picker's storage-heater lines: "%d|%s|%s" (quantity, reference, "true" or
// "false" for high heat retention) joined by "¬".
QString StorageHeatersInput(const QStringList &Lines, const TSap10HeatingProducts &Products);
// "%d x %s %s %s" (quantity, brand, model, qualifier) of each line, joined by Separator.
QString StorageHeatersSummary(const QStringList &Lines, const TSap10HeatingProducts &Products,
                              const QString &Separator);

// Writes the choice into the main heating system. A product line that does not parse raises
// before anything is written. Shows "Your selected FGHR system has been replaced by your
// selected Boiler's integral FGHR system" through the prompt service when a boiler's integral
// unit replaces an FGHRS that is not integral-only.
TSap10HeatingProductOutcome ApplyHeatingProductChoice(TSAP_10_Base_Dwelling &System,
                                                      const TSap10HeatingProductChoice &Choice,
                                                      const TSap10HeatingProducts &Products);

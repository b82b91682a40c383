#pragma once
// The environmental pre-sets of the condensation calculation and the fixed lists of the
// environmental conditions dialog.
//
// A pre-set is one line of EnvironmentalConditionsList, 29 fields joined by "|": kind ("0"
// internal design data, "1" external building location), origin ("1" the user's own), name (a
// leading "~" is not part of the name and means the months come as 12 temperatures then 12
// humidities, else as month-by-month pairs), the 24 monthly values [°C, %], region
// (UValueRegions) and climate ("0" maritime, "1" continental or tropical). The user's lines are
// kept in "UserDefinedEnvironmentalConditions.txt"; the program's own in "Env_sys.txt".

#include "UvalueObjects.h"

#include <QString>
#include <QStringList>
#include <array>

class TConstruction;

inline const QString EnvKindInternal = QStringLiteral("0");
inline const QString EnvKindExternal = QStringLiteral("1");

// Internal temperature [°C] and relative humidity [%] a building use sets for both seasons.
struct TBuildingUse {
  QString Name;
  double Temperature = 0;
  double RH = 0;
};
// In BuildingUseNames order.
extern const std::array<TBuildingUse, 8> BuildingUses;
// The use of exactly that name; nullptr when none.
const TBuildingUse *FindBuildingUse(const QString &Name);

// Class n (1..5) is entry n - 1.
extern const std::array<QString, 5> InternalHumidityClassNames;
// Indexed by risk level 0..4.
extern const std::array<QString, 5> RiskLevelNames;

// ---- Whether a construction has a climate at all ----
// A new construction has every condition at 0; condensation figures worked out from that
// describe no climate and must not be reported as results.

// True when any monthly internal or external temperature or humidity is not 0.
bool MonthlyConditionsSet(const TConstruction &C);
// True when the conditions the construction's condensation method uses were set: the monthly
// ones for the 2003 method, else the winter and summer design values.
bool CondensationConditionsSet(const TConstruction &C);

// ---- Fields of one pre-set line ----
QString EnvPresetKind(const QString &Line);
bool IsUserEnvPreset(const QString &Line);
// The name without its "~".
QString EnvPresetName(const QString &Line);
int EnvPresetRegion(const QString &Line);

// Names of the pre-sets of Kind in Region (every region when AllRegions), each once, sorted
// without regard to case.
QStringList EnvPresetNames(const QString &Kind, int Region, bool AllRegions);

// Reads the first pre-set of Kind named Name into Values (12 temperatures then 12
// humidities) with the offsets of RiskLevel (0..4) added, and its region and climate. False,
// with nothing changed, when there is no such pre-set.
bool LookupEnvironmentalPreset(const QString &Name, const QString &Kind, ConditionArray &Values,
                               int &Region, int &Climate, int RiskLevel);

// The internal climate of a maritime climate from the external months and humidity class
// HumidityClass (1..5): every month at the internal temperature Ti [°C], its humidity from the
// class's vapour pressure excess over the month's external vapour pressure, kept within
// 1.0..99.0 %.
void DeriveInternalConditionsFromHumidityClass(ConditionArray &Internal,
                                               const ConditionArray &External, double Ti,
                                               int HumidityClass);

// ---- The user's pre-sets ----

// True when any pre-set, of either kind and origin, has the name (compared without regard to
// case, as the list compares its lines).
bool EnvPresetNameExists(const QString &Name);
// Name itself when no pre-set has it, else "Name (copy n)" with the first free n from 1.
QString UniqueEnvPresetName(const QString &Name);
// A name or cell as it may go into a line: no field separators or line breaks, and a name
// without the leading "~" that would change how its months are read.
QString CleanEnvPresetName(const QString &Name);
QString CleanEnvPresetCell(const QString &Cell);
// The line of a user pre-set. Cells holds 24 texts as typed: January temperature, January
// humidity, February temperature, and so on.
QString MakeUserEnvPresetLine(const QString &Kind, const QString &Name, const QStringList &Cells,
                              int Region, int Climate);
// Adds a line to the pre-sets; false when an equal line is held already.
bool AddEnvPresetLine(const QString &Line);
// Removes the last user pre-set of Kind named Name; false when there is none.
bool RemoveUserEnvPreset(const QString &Kind, const QString &Name);
// The user's lines in list order.
QStringList UserEnvPresetLines();
// Writes the user's lines to "UserDefinedEnvironmentalConditions.txt". On failure shows
// "Error %d saving user defined environmental conditions file to disk." and returns false;
// the lines in memory stay as they are.
bool SaveUserEnvironmentalConditions();

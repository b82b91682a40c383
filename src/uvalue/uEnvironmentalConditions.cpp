/*
 * Manages ready-made climates for the condensation calculation and derives indoor humidity from
 * outdoor conditions and a humidity class. A pre-set is one text line with fields split by '|':
 * kind, user flag, name, 24 values, region and climate. The EnvPreset functions read these fields
 * and MakeUserEnvPresetLine writes them, so both must keep the same positions. Built-in and user
 * lines share EnvironmentalConditionsList, where the flag tells them apart. Adding and removing
 * change that list in memory; SaveUserEnvironmentalConditions writes the user lines to disk.
 */
#include "uEnvironmentalConditions.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uUvalueSingle.h"
#include "uVapourPressure.h"

#include <algorithm>

// Literal names: another unit's table may not be built yet while this one is.
const std::array<TBuildingUse, 8> BuildingUses = {{
    {QStringLiteral("BS5250 dry/moist occupancy"), 15, 65},
    {QStringLiteral("BS5250 moist/wet occupancy"), 15, 85},
    {QStringLiteral("House or flat"), 20, 55},
    {QStringLiteral("Offices"), 20, 40},
    {QStringLiteral("School"), 20, 50},
    {QStringLiteral("Factories or heated warehouse"), 15, 35},
    {QStringLiteral("Textile factory"), 20, 70},
    {QStringLiteral("Swimming pool hall"), 25, 70},
}};

// Index 0 is class 1, so a class number is one more than its index.
const std::array<QString, 5> InternalHumidityClassNames = {
    QStringLiteral("1 - Storage areas"),
    QStringLiteral("2 - Offices, shops and dwellings with low occupancy"),
    QStringLiteral("3 - Dwellings with high occupancy and other buildings with unknown occupancy"),
    QStringLiteral("4 - Sports halls, kitchens, canteens, school classrooms, hospitals and "
                   "buildings with unflued gas heaters"),
    QStringLiteral("5 - Special buildings")};

const std::array<QString, 5> RiskLevelNames = {
    QStringLiteral("Average"), QStringLiteral("1 in 5 years"), QStringLiteral("1 in 10 years"),
    QStringLiteral("1 in 20 years"), QStringLiteral("1 in 50 years")};

// All zeros means that nothing has been entered. A month at 0 °C does no harm, as one value other
// than zero is enough.
bool MonthlyConditionsSet(const TConstruction &C) {
  const auto set = [](double v) { return v != 0; };
  return std::any_of(C.IntConditions.begin(), C.IntConditions.end(), set) ||
         std::any_of(C.ExtConditions.begin(), C.ExtConditions.end(), set);
}

// The 2003 method works with monthly values, the other with one winter and one summer set, so the
// test looks at the data that the chosen method uses.
bool CondensationConditionsSet(const TConstruction &C) {
  if (C.Use2003CondensationMethod())
    return MonthlyConditionsSet(C);
  const double seasons[] = {C.InternalWntTemp, C.InternalWntRH, C.ExternalWntTemp, C.ExternalWntRH,
                            C.InternalSumTemp, C.InternalSumRH, C.ExternalSumTemp, C.ExternalSumRH};
  return std::any_of(std::begin(seasons), std::end(seasons), [](double v) { return v != 0; });
}

namespace {

const QChar kSep = QLatin1Char('|');

} // namespace

// The match is exact, including case. The pointer refers to the constant table, so the caller must
// not delete it; null means that the name is unknown.
const TBuildingUse *FindBuildingUse(const QString &Name) {
  for (const TBuildingUse &u : BuildingUses)
    if (u.Name == Name)
      return &u;
  return nullptr;
}

QString EnvPresetKind(const QString &Line) {
  return GetField(Line, kSep, 1);
}

bool IsUserEnvPreset(const QString &Line) {
  return GetField(Line, kSep, 2) == QLatin1String("1");
}

// A leading '~' in the stored line is a mark, not part of the name. One is removed here, so
// callers compare and show names without it.
QString EnvPresetName(const QString &Line) {
  QString name = GetField(Line, kSep, 3);
  if (name.startsWith(QLatin1Char('~')))
    name.remove(0, 1);
  return name;
}

// Fields count from 1: three leading fields and 24 values put the region at 28 and the climate at
// 29.
int EnvPresetRegion(const QString &Line) {
  return GetFieldAsInt(Line, kSep, 28);
}

QStringList EnvPresetNames(const QString &Kind, int Region, bool AllRegions) {
  QStringList names;
  for (const QString &line : EnvironmentalConditionsList.Items()) {
    if (EnvPresetKind(line) != Kind || (!AllRegions && EnvPresetRegion(line) != Region))
      continue;
    const QString name = EnvPresetName(line);
    // Lines that share a name, for example in several regions, appear once. The comparison is
    // case-sensitive, while the sort below ignores case.
    if (!names.contains(name))
      names.append(name);
  }
  std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

// When the result is false, Values, Region and Climate are left untouched, but
// MonthlyConditionLines has been replaced by then. Name is the form without '~', as EnvPresetName
// returns it.
bool LookupEnvironmentalPreset(const QString &Name, const QString &Kind, ConditionArray &Values,
                               int &Region, int &Climate, int RiskLevel) {
  // The monthly lookup walks its own list: hand it the pre-sets as they stand now (the list
  // is shared, so this copies nothing).
  MonthlyConditionLines = EnvironmentalConditionsList.Items();
  bool found = false;
  for (const QString &line : MonthlyConditionLines)
    if (EnvPresetKind(line) == Kind && EnvPresetName(line) == Name) {
      found = true;
      break;
    }
  if (!found)
    return false;
  LookupVariantValues(Name, Kind, Values, Climate, Region, RiskLevel);
  return true;
}

// Fills Internal with 12 temperatures followed by 12 relative humidities, the layout that External
// must have too. The indoor temperature is Ti in every month.
void DeriveInternalConditionsFromHumidityClass(ConditionArray &Internal,
                                               const ConditionArray &External, double Ti,
                                               int HumidityClass) {
  const double divisor = SaturationVapourPressure(Ti) * 0.1; // [kPa]
  for (std::size_t m = 0; m < 12; ++m) {
    const double Te = External[m];
    const double RHe = External[12 + m];
    // The class sets how far the indoor vapour pressure lies above the outdoor one, given the
    // outdoor temperature.
    const double dp = InternalVapourPressureExcess(HumidityClass, true, Te); // [kPa]
    const double pe = RHe / 100 * SaturationVapourPressure(Te) * 0.1;        // [kPa]
    const double pi = pe + dp;
    // Example: 80 % at 5 °C is about 0.70 kPa; with an excess of 0.5 the indoor pressure is 1.20,
    // and against 2.34 kPa at 20 °C that is about 51 %.
    double RHi = divisor == 0 ? 0 : 100 * pi / divisor;
    // Keeps the humidity within 1 to 99 %. A zero divisor gives 0 above and so ends up as 1.
    if (RHi >= 99)
      RHi = 99.0;
    else if (RHi <= 1)
      RHi = 1.0;
    Internal[m] = Ti;
    Internal[12 + m] = RHi;
  }
}

// Looks through both built-in and user lines of every kind and ignores case, so it is stricter
// than the exact match used for lookup and removal.
bool EnvPresetNameExists(const QString &Name) {
  for (const QString &line : EnvironmentalConditionsList.Items())
    if (QString::compare(EnvPresetName(line), Name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QString UniqueEnvPresetName(const QString &Name) {
  if (!EnvPresetNameExists(Name))
    return Name;
  QString candidate;
  // Counts up until a name is free: "Office" becomes "Office (copy 1)", then "Office (copy 2)".
  // The loop ends because the list is finite.
  for (int n = 1;; ++n) {
    candidate = Format("%s (copy %d)", Name, n);
    if (!EnvPresetNameExists(candidate))
      return candidate;
  }
}

// A '|' would shift the fields after it and a line break would split the record, so both are
// dropped.
QString CleanEnvPresetCell(const QString &Cell) {
  QString s = Cell;
  s.remove(kSep);
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  return s;
}

QString CleanEnvPresetName(const QString &Name) {
  QString s = CleanEnvPresetCell(Name).trimmed();
  // EnvPresetName removes one leading '~' on reading. If the name kept its own, it would read back
  // differently and could not be found again.
  while (s.startsWith(QLatin1Char('~')))
    s = s.mid(1).trimmed();
  return s;
}

QString MakeUserEnvPresetLine(const QString &Kind, const QString &Name, const QStringList &Cells,
                              int Region, int Climate) {
  QStringList fields{Kind, QStringLiteral("1"), CleanEnvPresetName(Name)};
  // Missing cells are written as empty fields, because value() returns an empty string past the
  // end, and extra cells are ignored. There are thus 24 in each line and the region stays at field
  // 28.
  for (int i = 0; i < 24; ++i)
    fields << CleanEnvPresetCell(Cells.value(i));
  fields << QString::number(Region) << QString::number(Climate);
  return fields.join(kSep);
}

bool AddEnvPresetLine(const QString &Line) {
  return EnvironmentalConditionsList.Add(Line) >= 0;
}

// Removes one matching user line, the last in the list, and leaves a built-in pre-set of the same
// name alone. The file on disk stays as it was until the user lines are saved.
bool RemoveUserEnvPreset(const QString &Kind, const QString &Name) {
  // This is a copy, so its lines survive the Clear() below and can be put back.
  QStringList lines = EnvironmentalConditionsList.Items();
  for (int i = lines.size() - 1; i >= 0; --i) {
    const QString &line = lines[i];
    if (!IsUserEnvPreset(line) || EnvPresetKind(line) != Kind || EnvPresetName(line) != Name)
      continue;
    lines.removeAt(i);
    // The sorted list has no removal of its own: refill it, which keeps its order.
    EnvironmentalConditionsList.Clear();
    for (const QString &l : lines)
      EnvironmentalConditionsList.Add(l);
    return true;
  }
  return false;
}

QStringList UserEnvPresetLines() {
  QStringList lines;
  for (const QString &line : EnvironmentalConditionsList.Items())
    if (IsUserEnvPreset(line))
      lines.append(line);
  return lines;
}

// Writes just the user lines, so built-in pre-sets do not end up in the user's file. On failure
// the user has already been told when false comes back.
bool SaveUserEnvironmentalConditions() {
  int code = 0;
  QString reason;
  if (TMaterialsLoadAndSave::WriteTextLines(
          TQelFilenames::UserDefinedEnvironmentalConditionsFileName(), UserEnvPresetLines(), code,
          reason))
    return true;
  PromptError(Format("Error %d saving user defined environmental conditions file to disk.", code));
  return false;
}

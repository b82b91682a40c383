/*
 * Small stateless conversions and lookups for the older SAP engines: ratings to bands, flags to
 * words, old codes to new ones, and default or required values by code. Most are independent of
 * each other; the band letter depends on RoundNonNegative, and the U-value lookup first finds a
 * minimum efficiency and then reads a table. The list of condensing boiler codes is the one piece
 * of data kept between calls, read and checked on first use.
 */
#include "SapTextCodes.h"

#include "BuiltInTables.h"
#include "OlderCalcHelpers.h"
#include "SapTextHelpers.h"
#include "uQelFilenames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

// Rounding first can give another band than GetSAPBandNumber: 20.6 rounds to 21 and is "F", while
// the number is 7, the band of "G". Negative ratings become 0 and so "G".
QString GetSAPBandLetter(double Rating) {
  const std::int32_t r = RoundNonNegative(Rating);
  if (r <= 20)
    return QStringLiteral("G");
  if (r <= 38)
    return QStringLiteral("F");
  if (r <= 54)
    return QStringLiteral("E");
  if (r <= 68)
    return QStringLiteral("D");
  if (r <= 80)
    return QStringLiteral("C");
  if (r <= 91)
    return QStringLiteral("B");
  return QStringLiteral("A");
}

// The limits are one above those of the letters because the rating is compared unrounded: 91.5 is
// below 92 and gives 2, though its letter is "A".
int GetSAPBandNumber(double Rating) {
  if (Rating < 21)
    return 7;
  if (Rating < 39)
    return 6;
  if (Rating < 55)
    return 5;
  if (Rating < 69)
    return 4;
  if (Rating < 81)
    return 3;
  if (Rating < 92)
    return 2;
  return 1;
}

std::int32_t RoundNonNegative(double Value) {
  if (Value < 0)
    return 0;
  const double r = std::nearbyint(Value); // the default rounding mode: halves to even
  // Written as a negated test so that NaN, which fails every comparison, raises too. The check
  // follows the rounding, so 2147483647.5 is caught after it has become 2147483648.
  if (!(r <= double(std::numeric_limits<std::int32_t>::max())))
    throw std::out_of_range("Range check error (value beyond 32 bits)");
  return std::int32_t(r);
}

QString RoundNonNegativeAsStr(double Value) {
  return QString::number(RoundNonNegative(Value));
}

// Only 1 passes; any other value, such as 2 or -1, reads "Fail". The yes/no and OK/fail words
// follow the same rule.
QString GetPassFailStr(int Value) {
  return Value == 1 ? QStringLiteral("Pass") : QStringLiteral("Fail");
}

QString GetPassFailNAStr(int Value, int /*Kind*/) {
  return GetPassFailStr(Value);
}

QString GetYesNoStr(int Value) {
  return Value == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString GetOKFailStr(int Value) {
  return Value == 1 ? QStringLiteral("OK") : QStringLiteral("Fail");
}

QString GetFootnoteMark(bool Flag) {
  return Flag ? QString(QChar(0x00B9)) : QString();
}

bool IsCondensingText(const QString &Text) {
  return Text.contains(QLatin1String("Condensing"));
}

const std::vector<int> &CondensingBoilerCodes() {
  // Built once and then shared. If reading throws, the static stays unset and the next call tries
  // again.
  static const std::vector<int> codes = [] {
    const TBuiltInTable t = TBuiltInTable::Read(QStringLiteral("CondensingBoilers.txt"), 3);
    std::vector<int> v;
    for (int r = 0; r < t.Count(); ++r) {
      const int code = t.Integer(r, 0, 101, 999);
      // IsCondensingBoilerCode searches by halving, which needs rising order; an equal code is
      // faulted as well, so duplicates do not slip in.
      if (!v.empty() && code <= v.back())
        t.Fault(r, QStringLiteral("codes must rise"));
      if (t.Text(r, 1).isEmpty())
        t.Fault(r, QStringLiteral("no published name"));
      t.Source(r, 2);
      v.push_back(code);
    }
    // Row -1 is passed because an empty table has no row to name.
    if (v.empty())
      t.Fault(-1, QStringLiteral("no codes"));
    return v;
  }();
  return codes;
}

bool IsCondensingBoilerCode(int XMLSystemCode) {
  const std::vector<int> &codes = CondensingBoilerCodes();
  return std::binary_search(codes.begin(), codes.end(), XMLSystemCode);
}

int GetBracedNumber(const QString &Text) {
  const int close = Text.indexOf(QLatin1Char('}'));
  if (close < 0)
    return -1;
  const int open = Text.indexOf(QLatin1Char('{'));
  // Without a "{" before the first "}" the number is taken from the start of the text: "12}" gives
  // 12, but "}{5}" gives -1 because nothing stands before the brace.
  const int from = open >= 0 && open < close ? open + 1 : 0;
  bool ok = false;
  const int n = Text.mid(from, close - from).toInt(&ok);
  return ok ? n : -1;
}

// With MinusOne false, a failed conversion cannot be told from a real "0".
double StrToFloatOrMinusOne(const QString &Text, bool MinusOne) {
  bool ok = false;
  const double v = Text.trimmed().toDouble(&ok);
  if (ok)
    return v;
  return MinusOne ? -1 : 0;
}

int GetElementTypeInPrintOrder(int Position) {
  // Entry 0 only fills the place before position 1, so positions index directly: 2 gives type 9
  // and 11 gives type 13. A longer list needs the upper limit below raised with it.
  static constexpr int order[] = {0, 1, 9, 10, 8, 7, 2, 6, 3, 11, 12, 13};
  return Position >= 1 && Position <= 11 ? order[Position] : 0;
}

bool IsWindowOrRooflight(int OpeningKind) {
  return OpeningKind == 1 || OpeningKind == 5 || OpeningKind == 6;
}

// SoftLowE matters for codes 3 and 5 alone, where it picks the next glazing type: code 3 gives 3
// without it and 4 with it. Unknown codes give zeros.
TOldGlazing ConvertOldGlazingType(int OldCode, bool SoftLowE) {
  switch (OldCode) {
  case 1:
    return {1, 1};
  case 2:
    return {2, 1};
  case 3:
    return {SoftLowE ? 4 : 3, 1};
  case 4:
    return {5, 1};
  case 5:
    return {SoftLowE ? 7 : 6, 1};
  case 6:
    return {8, 1};
  case 7:
    return {1, 4};
  case 8:
    return {1, 3};
  case 9:
    return {2, 4};
  case 10:
    return {2, 3};
  case 11:
    return {0, 2};
  case 12:
    return {2, 5};
  case 13:
    return {2, 6};
  default:
    return {0, 0};
  }
}

double GetRequiredElementUvalueForMinimum(int ElementType, Countries Country, int HeatingGroup,
                                          double MainHeatingEfficiency, double MinimumEfficiency,
                                          bool NewBuilding) {
  // Columns: Southern Ireland new building, Southern Ireland other, Scotland, other countries.
  struct TRow {
    double IrishNew, IrishOther, Scotland, Other;
  };
  // The row number is the element type, so rows must not be moved or dropped. Types 0, 4 and 5
  // hold zeros, the same answer as a type outside the table.
  static constexpr TRow rows[] = {
      {0, 0, 0, 0},
      {0.16, 0.35, 0.16, 0.16},
      {0.27, 0.6, 0.3, 0.35},
      {0.25, 0, 0.25, 0.25},
      {0, 0, 0, 0},
      {0, 0, 0, 0},
      {0.25, 0.6, 0.25, 0.25},
      {0.2, 0.35, 0.2, 0.2},
      {0.22, 0.35, 0.25, 0.25},
      {0.2, 0.35, 0.25, 0.25},
      {0.2, 0.35, 0.2, 0.2},
      {0, 0, 0.7, 0.7},
  };
  if (ElementType < 0 || ElementType >= int(std::size(rows)))
    return 0;
  const TRow &row = rows[ElementType];
  if (Country == id_SoutherIreland)
    return NewBuilding ? row.IrishNew : row.IrishOther;
  if (Country != id_Scotland)
    return row.Other;
  // A minimum of 0 means none is known; without that test any efficiency would reach it and earn
  // the more lenient value.
  const bool efficientBoiler = (HeatingGroup == 1 || HeatingGroup == 3) && MinimumEfficiency != 0 &&
                               MainHeatingEfficiency >= MinimumEfficiency;
  if (efficientBoiler)
    return row.Scotland;
  // Scotland without an efficient enough boiler: type 2 needs 0.27 here instead of the table's
  // 0.3. Types 8 and 11 have the same value either way.
  switch (ElementType) {
  case 1:
    return 0.16;
  case 2:
    return 0.27;
  case 3:
  case 6:
  case 9:
    return 0.22;
  case 7:
  case 10:
    return 0.18;
  case 8:
    return 0.25;
  case 11:
    return 0.7;
  default:
    return 0;
  }
}

double GetRequiredElementUvalue(int ElementType, Countries Country, int HeatingGroup,
                                HotWaterSources WaterSource, double MainHeatingEfficiency,
                                const QString &MainFuelName, bool NewBuilding, bool OlderRules) {
  // The minimum is looked up for Scotland alone, since the other countries' branches do not read
  // it.
  const double minimum = Country == id_Scotland
                             ? GetMinimumBoilerEfficiency(MainFuelName, WaterSource, OlderRules)
                             : 0;
  return GetRequiredElementUvalueForMinimum(ElementType, Country, HeatingGroup,
                                            MainHeatingEfficiency, minimum, NewBuilding);
}

double GetDefaultSpecificFanPower(int VentilationType) {
  switch (VentilationType) {
  case 0:
  case 1:
  case 2:
  case 6:
    return 0;
  case 3:
  case 4:
    return 2.0;
  case 5:
  case 7:
  case 8:
    return 0.8;
  default:
    // Codes 0 to 8 are handled above, so this sees only the rest: -1 gives 0, 9 gives -1.
    return VentilationType < 0 ? 0 : -1;
  }
}

bool IsMultiPointHotWater(HotWaterSources Source) {
  return Source == id_HotWaterMultiPoint;
}

bool IsInstantHotWater(HotWaterSources Source) {
  return Source == id_HotWaterInstantAtPointOfUse;
}

bool IsWithoutHotWaterCylinderV99(bool FirstFlag, bool SecondFlag, HotWaterSources Source,
                                  double CylinderVolume, CombiBoilerTypes CombiType,
                                  SourceOfBoilerEffs SourceOfBoilerEff, int UnusedCode,
                                  double HeatStoreVolume) {
  // Here the two flags decide alone and the volumes and combi type are ignored; one flag set is
  // not enough to give false.
  if (Source == id_HotWaterFromMicroCHPOrDBHeatPump &&
      SourceOfBoilerEff == id_FromDatabaseSourceOfBoilerEffs)
    return !(FirstFlag && SecondFlag);
  // The arguments go in another order than they came. Both volumes are doubles, so swapping them
  // would still compile.
  return IsWithoutHotWaterCylinder(Source, CombiType, UnusedCode, CylinderVolume, HeatStoreVolume);
}

QString GetExternalDefinitionsFileName() {
  return TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(),
                                 QStringLiteral("ExternalDefinitions.xml"));
}

void ClearEPCRecord(EPCRecord &Record) {
  // Assigning a fresh record resets its fields together, so a field added later needs no line
  // here.
  Record = EPCRecord{};
}

/*
 * Checks and converts address, country, region and postcode-table input. Each function works only
 * from its arguments and the constant tables at the top, so no order of calls matters. Input that
 * fits nothing gives a plain return value instead of an exception: false, an empty text, 0, -1 or
 * id_UndefinedCountry.
 */
#include "uDwellingInfoRules.h"

#include <QRegularExpression>
#include <array>

namespace {

const std::array<const char *, 6> CountryNames = {
    "England", "Scotland", "Northern Ireland", "Southern Ireland", "Jersey", "Wales"};
// Only the first text differs from CountryNames, so "England" matches nothing here yet still ends
// at 0, the default of GetCountryFromName.
const std::array<const char *, 6> CountryLookupNames = {
    "England or Wales", "Scotland", "Northern Ireland", "Southern Ireland", "Jersey", "Wales"};

// SAP region of location positions 1 to 21 (the alphabetical list of the location box).
const std::array<int, 21> LocationRegions = {9, 12, 11, 15, 17, 6, 10, 16, 8,  21, 19,
                                             5, 20, 2,  4,  3,  1, 13, 7,  14, 18};

bool ReadWhole(const QString &Text, int &Value) {
  bool ok = false;
  Value = Text.trimmed().toInt(&ok);
  return ok;
}

} // namespace

bool IsValidAccreditationNumber(const QString &Number) {
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral("[A-Z/_]{4}[0-9]{6}")));
  return pattern.match(Number).hasMatch();
}

TClientPaste ParseClientPaste(const QString &Text) {
  QString s = Text;
  // Commas must become separators before the line breaks bring in their own ", ". "A, B\r\nC"
  // turns into "A| B, C": one separator, field "A" and post code "B, C".
  s.replace(QLatin1Char(','), QLatin1Char('|'));
  s.replace(QLatin1String("\r\n"), QLatin1String(", "));
  s.replace(QLatin1Char('\r'), QLatin1String(", "));
  s.replace(QLatin1Char('\n'), QLatin1String(", "));
  const QStringList fields = s.split(QLatin1Char('|'));
  TClientPaste out;
  out.Separators = int(fields.size()) - 1;
  out.PostCode = fields.last().trimmed();
  // Of seven fields the first five are kept, the seventh is the post code and the sixth is
  // dropped.
  for (int i = 0; i < out.Separators && i < 5; ++i)
    out.Fields << fields[i].trimmed();
  return out;
}

QString CountryDisplayName(int Country) {
  return Country >= 0 && Country < int(CountryNames.size())
             ? QString::fromLatin1(CountryNames[size_t(Country)])
             : QString();
}

int GetCountryFromName(const QString &Name) {
  int found = 0;
  for (size_t i = 0; i < CountryLookupNames.size(); ++i)
    if (Name == QLatin1String(CountryLookupNames[i]))
      found = int(i);
  return found;
}

Countries PCDBCountryToCountry(int Code) {
  switch (Code) {
  case 2:
    return id_Scotland;
  case 3:
    return id_NortherIreland;
  case 4:
    return id_England;
  case 5:
    return id_Wales;
  default:
    return id_UndefinedCountry;
  }
}

int LocationIndexToSAPRegion(int Position) {
  return Position >= 1 && Position <= 21 ? LocationRegions[size_t(Position - 1)] : 0;
}

// The table holds each region 1 to 21 once, so at most one position matches: region 9 gives 1.
int SAPRegionToLocationIndex(int Region) {
  int found = -1;
  for (int p = 1; p <= 21; ++p)
    if (LocationRegions[size_t(p - 1)] == Region)
      found = p;
  return found;
}

QString OutwardCode(const QString &PostCode) {
  const QString t = PostCode.trimmed();
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  return blank < 0 ? t : t.left(blank);
}

bool ReadOlderPostcodeDistrict(const QString &Line, QString &Outward, int &ClimateRegion) {
  const QStringList f = Line.split(QLatin1Char(','));
  // A third field that is no number fails with ClimateRegion already set to 0; a line that is too
  // short leaves it untouched.
  if (f.size() < 3 || !ReadWhole(f[2], ClimateRegion))
    return false;
  Outward = f[0].trimmed() + f[1].trimmed();
  return true;
}

bool ReadPostcodeDistrict2012(const QString &Line, QString &Outward, int &Region, int &Country) {
  const QStringList f = Line.split(QLatin1Char(','));
  if (f.size() < 5 || !ReadWhole(f[3], Region) || !ReadWhole(f[4], Country))
    return false;
  Outward = f[0].trimmed() + f[1].trimmed();
  return true;
}

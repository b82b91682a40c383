/*
 * Converts between the codes, names and indices of the SAP data, mostly by scanning small constant
 * tables or by switches. The position in a table is often the index handed to callers, so the
 * order of rows is part of the interface. Two global lists are shared state: one feeds
 * TranslateText, the other LookupVariantValues, and both must be filled before those functions can
 * find anything. A failed lookup mostly shows as an empty string, -1 or the unchanged input, while
 * the date, hexadecimal and integer rounding conversions throw.
 */
#include "Sap_VarLookups.h"

#include "SapTextHelpers.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <QDomElement>
#include <cmath>
#include <limits>
#include <stdexcept>

// Entries have the form English=Welsh. While the list is empty every text comes back untranslated.
QStringList EnglishToWelshList;
// Bar-separated lines with the name in field 1, the key in field 3, 24 values in fields 4 to 27
// and two integers in fields 28 and 29.
QStringList MonthlyConditionLines;

namespace {

constexpr QChar JunctionSep = u'^';

// number ^ code ^ description ^ psi approved ^ psi default ^ order ^ psi [W/mK]
const std::array<const char16_t *, JunctionTableLineCount> JunctionTable = {
    u"1^E1^Steel lintel with perforated steel base plate^0.50^1.00^1^0.05",
    u"2^E2^Other lintels (including other steel lintels)^0.30^1.00^2^0.05",
    u"3^E3^Sill^0.04^0.08^3^0.05",
    u"4^E4^Jamb^0.05^0.10^4^0.05",
    u"5^E5^Ground floor (normal)^0.16^0.32^5^0.16",
    u"-1^E19^Ground floor (inverted)^0.00^0.07^^0.07",
    u"-1^E20^Exposed floor (normal)^0.00^0.32^^0.32",
    u"-1^E21^Exposed floor (inverted)^0.00^0.32^^0.32",
    u"-1^E22^Basement floor^0.00^0.07^^0.07",
    u"6^E6^Intermediate floor within a dwelling^0.07^0.14^6^0",
    u"7^E7^Intermediate floor between dwellings (in blocks of flats) (a)^0.07^0.14^7^0.07",
    u"8^E8^Balcony within a dwelling, wall insulation continuous (b)^0.00^0.00^8^0",
    u"9^E9^Balcony between dwellings, wall insulation continuous (b) (c)^0.02^0.04^9^0.02",
    u"-1^E23^Balcony within or between dwellings, balcony support penetrates wall "
    u"insulation^0.00^1.00^^0.02",
    u"10^E10^Eaves (insulation at ceiling level)^0.06^0.12^10^0.06",
    u"-1^E24^Eaves (insulation at ceiling level - inverted)^0.00^0.24^^0.24",
    u"11^E11^Eaves (insulation at rafter level)^0.04^0.08^11^0.04",
    u"12^E12^Gable (insulation at ceiling level)^0.24^0.48^12^0.06",
    u"13^E13^Gable (insulation at rafter level)^0.04^0.08^13^0.08",
    u"19^E14^Flat roof^0.00^0.08^19^0.08",
    u"20^E15^Flat roof with parapet^0.00^0.56^20^0.56",
    u"14^E16^Corner (normal)^0.09^0.18^14^0.09",
    u"15^E17^Corner (inverted \u2013 internal area greater than external area)^-0.09^0.00^15^-0.09",
    u"16^E-1^other type 1^0.00^0.00^17^0",
    u"17^E-2^other type 1^0.00^0.00^18^0",
    u"18^E18^Party wall between dwellings (c)^0.06^0.12^16^0.06",
    u"-1^E25^Staggered party wall between dwellings (c)^0.00^0.12^^0.06",
    u"21^P1^Ground floor (c)^0.00^0.16^21^0.08",
    u"-1^P6^Ground floor (inverted) (c)^0.00^0.07^^0.07",
    u"22^P2^Intermediate floor within a dwelling (c)^0.00^0.00^22^0",
    u"23^P3^Intermediate floor between dwellings (in blocks of flats) (c)^0.00^0.00^23^0",
    u"-1^P7^Exposed floor (normal) (c)^0.00^0.16^^0.16",
    u"-1^P8^Exposed floor (inverted) (c)^0.00^0.24^^0.24",
    u"26^P4^Roof (insulation at ceiling level) (c)^0.00^0.24^24^0.12",
    u"27^P5^Roof (insulation at rafter level) (c)^0.00^0.08^25^0.08",
    u"24^P-1^Gable (insulation at ceiling level)^0.12^0.24^12^",
    u"25^P-2^Gable (insulation at rafter level)^0.02^0.04^13^",
    u"-1^R1^Head of roof window^0.00^0.08^^0.08",
    u"-1^R2^Sill of roof window^0.00^0.06^^0.06",
    u"-1^R3^Jamb of roof window^0.00^0.08^^0.08",
    u"-1^R4^Ridge (vaulted ceiling)^0.00^0.08^^0.08",
    u"-1^R5^Ridge (inverted)^0.00^0.04^^0.04",
    u"-1^R6^Flat ceiling^0.00^0.06^^0.06",
    u"-1^R7^Flat ceiling(inverted)^0.00^0.04^^0.04",
    u"-1^R8^Roof to wall (rafter)^0.00^0.06^^0.06",
    u"-1^R9^Roof to wall (flat ceiling)^0.00^0.04^^0.04",
};

// Here n is the position in the table counted from 1. It is not checked, so callers must keep it
// between 1 and JunctionTableLineCount.
QString JunctionLine(int n) {
  return QString::fromUtf16(JunctionTable[std::size_t(n - 1)]);
}

// An empty line yields an empty field, which lets the text lookups below pass on a failed search
// without testing for it.
QString JunctionField(const QString &line, int field) {
  return GetField(line, JunctionSep, field).trimmed();
}

// Both languages sit in one row, so a single index serves the two name functions.
struct THouseType {
  const char16_t *English;
  const char16_t *Welsh;
};

// GetHouseTypeFromXMLCodes holds indices into this table as plain numbers, so moving or inserting
// a row changes what it returns.
const std::array<THouseType, HouseTypeCount> HouseTypes = {{
    {u"Detached house", u"Ty ar wah\u00e2n"},
    {u"Semi-detached house", u"Ty p\u00e2r"},
    {u"Mid-terrace house", u"Ty canol teras"},
    {u"End-terrace house", u"Ty pen teras"},
    {u"Detached bungalow", u"Byngalo ar wah\u00e2n"},
    {u"Semi-detached bungalow", u"Byngalo p\u00e2r"},
    {u"Mid-terrace bungalow", u"Byngalo canol teras"},
    {u"End-terrace bungalow", u"Byngalo pen teras"},
    {u"Ground-floor flat", u"Fflat llawr isaf"},
    {u"Mid-floor flat", u"Fflat llawr canol"},
    {u"Top-floor flat", u"Fflat llawr uchaf"},
    {u"Ground-floor maisonette", u"Fflat deulawr llawr isaf"},
    {u"Mid-floor maisonette", u"Fflat deulawr llawr canol"},
    {u"Top-floor maisonette", u"Fflat deulawr llawr uchaf"},
    {u"Basement flat", u"Fflat islawr"},
    {u"Basement maisonette", u"Fflat deulawr islawr"},
    {u"Park home", u"Cartref mewn parc"},
    {u"Enclosed end-terrace house", u"Enclosed end-terrace house"},
    {u"Enclosed mid-terrace house", u"Enclosed mid-terrace house"},
}};

// Only the first 16 house types are searched by GetHouseTypeIndex.
constexpr int SearchedHouseTypeCount = 16;

// "Undefined" is an ordinary entry: its index is 0, while a text that is not in the table gives
// -1.
const std::array<const char16_t *, ClimateRegionCount> ClimateRegions = {
    u"Undefined",
    u"Borders",
    u"East Anglia",
    u"East Pennines",
    u"East Scotland",
    u"Highland",
    u"Midlands",
    u"North East England",
    u"North East Scotland",
    u"North West England/South West Scotland",
    u"Northern Ireland",
    u"Orkney",
    u"Severn Valley",
    u"Shetland",
    u"South East England",
    u"South West England",
    u"Southern England",
    u"Thames Valley",
    u"Wales",
    u"West Pennines",
    u"West Scotland",
    u"Western Isles",
};

// Runs parallel to StarTexts: index 3 is "Average" here and three filled stars there.
const std::array<const char16_t *, 6> EfficiencyRatings = {u"-",       u"Very Poor", u"Poor",
                                                           u"Average", u"Good",      u"Very Good"};

// Index 0 is a figure dash (U+2012), not a hyphen.
const std::array<const char16_t *, 6> StarTexts = {
    u"\u2012",
    u"\u2605\u2606\u2606\u2606\u2606",
    u"\u2605\u2605\u2606\u2606\u2606",
    u"\u2605\u2605\u2605\u2606\u2606",
    u"\u2605\u2605\u2605\u2605\u2606",
    u"\u2605\u2605\u2605\u2605\u2605",
};

// The comparison is exact, including letter case, and N is deduced so that the loop follows the
// size of the table.
template <std::size_t N>
int IndexIn(const std::array<const char16_t *, N> &table, const QString &text) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == QString::fromUtf16(table[i]))
      return int(i);
  return -1;
}

// An index outside the table gives an empty string, so callers may pass a value straight from
// stored data.
template <std::size_t N> QString TextAt(const std::array<const char16_t *, N> &table, int i) {
  if (i < 0 || std::size_t(i) >= N)
    return QString();
  return QString::fromUtf16(table[std::size_t(i)]);
}

int FuelIDOfName(const QString &fuelName) {
  return GetV98FuelIDByName(fuelName, false);
}

} // namespace

// ---- Junction table ----

QString GetJunctionCode(int n) {
  // The argument is the table position, not the junction number in field 1: position 6 is E19, and
  // E6 stands at position 10.
  if (n < 1 || n > JunctionTableLineCount)
    return QString();
  return JunctionField(JunctionLine(n), 2);
}

int GetJunctionNumber(int n) {
  // The result -1 has two sources: a position outside the table, and a line that stores -1 as its
  // number.
  if (n < 1 || n > JunctionTableLineCount)
    return -1;
  return GetFieldAsInt(JunctionLine(n), JunctionSep, 1);
}

QString FindJunctionLine(const QString &code) {
  // Only surrounding spaces are forgiven; "e1" does not find E1. An unknown code gives an empty
  // line.
  const QString wanted = code.trimmed();
  for (int n = 1; n <= JunctionTableLineCount; ++n) {
    const QString line = JunctionLine(n);
    if (JunctionField(line, 2) == wanted)
      return line;
  }
  return QString();
}

QString NormaliseJunctionCode(const QString &code) {
  // Returns the code as the table spells it, so " E5 " becomes "E5". An unknown code becomes
  // empty, which makes this usable as a test of existence.
  return JunctionField(FindJunctionLine(code), 2);
}

QString GetJunctionDescription(const QString &code) {
  return JunctionField(FindJunctionLine(code), 3);
}

QString GetJunctionOrderByCode(const QString &code) {
  // Stays text because some lines, such as E19, have no order and give an empty string.
  return JunctionField(FindJunctionLine(code), 6);
}

QString GetJunctionCodeByNumber(const QString &number) {
  int32_t wanted = 0;
  // -1 marks the junctions without a number, so it must not find one of them.
  if (!TryStrToInt(number.trimmed(), wanted) || wanted < 1)
    return QString();
  for (int n = 1; n <= JunctionTableLineCount; ++n)
    if (GetJunctionNumber(n) == wanted)
      return GetJunctionCode(n);
  return QString();
}

// The column is 3 + n, so for E1 the values are 0.50 for n = 1, 1.00 for n = 2 and 0.05 for n = 4.
// With n = 3 the order column is read, which is no psi value.
double GetJunctionPsiValue(const QString &code, int n) {
  const QString line = FindJunctionLine(code);
  // The 0 for an unknown code cannot be told from a stored zero, as in E8.
  if (line.isEmpty())
    return 0;
  return GetFieldAsFloat(line, JunctionSep, 3 + n);
}

bool IsStandardJunctionCode(const QString &code) {
  // Only the four listed codes are refused; an empty or unknown code also counts as standard.
  const QString c = code.trimmed();
  return c != u"E-1" && c != u"E-2" && c != u"P-1" && c != u"P-2";
}

// ---- House types, regions, ratings and stars ----

QString GetHouseTypeName(int index) {
  if (index < 0 || index >= HouseTypeCount)
    return QString();
  return QString::fromUtf16(HouseTypes[std::size_t(index)].English);
}

QString GetWelshHouseTypeName(int index) {
  if (index < 0 || index >= HouseTypeCount)
    return QString();
  return QString::fromUtf16(HouseTypes[std::size_t(index)].Welsh);
}

int GetHouseTypeIndex(const QString &text) {
  // "Park home" has index 16, so it gives -1 here although GetHouseTypeName(16) returns it.
  for (int i = 0; i < SearchedHouseTypeCount; ++i)
    if (text == GetHouseTypeName(i))
      return i;
  return -1;
}

QString WelshHouseType(const QString &text) {
  // Unlike GetHouseTypeIndex this searches the whole table, so "Park home" is translated. A text
  // without a match is handed back unchanged.
  for (int i = 0; i < HouseTypeCount; ++i)
    if (text == GetHouseTypeName(i))
      return GetWelshHouseTypeName(i);
  return text;
}

int GetFlatLevel(const QString &text) {
  // Basement flats and maisonettes give -1 like houses do. GetHouseTypeFromXMLCodes uses level 0
  // for them, so this result cannot be passed on to it for a basement.
  if (text == u"Ground-floor flat" || text == u"Ground-floor maisonette")
    return 1;
  if (text == u"Mid-floor flat" || text == u"Mid-floor maisonette")
    return 2;
  if (text == u"Top-floor flat" || text == u"Top-floor maisonette")
    return 3;
  return -1;
}

bool IsHouseOrBungalow(const QString &text) {
  // A substring test in any letter case: "Enclosed mid-terrace house" passes, "Park home" does
  // not.
  const QString upper = text.toUpper();
  return upper.contains(u"HOUSE") || upper.contains(u"BUNGALOW");
}

QString GetHouseTypeFromXMLCodes(int propertyType, int builtForm, int flatLevel) {
  // Houses and bungalows are chosen by the built form, counted from 1; flats and maisonettes by
  // the level, counted from 0. The argument that does not apply is ignored, and index stays -1
  // when the codes select nothing.
  int index = -1;
  switch (propertyType) {
  case 0: { // house
    // Forms 3 and 4 are end-terrace and mid-terrace, the reverse of the table order, so form 3
    // maps to index 3 and form 4 to index 2. Forms 5 and 6 are the enclosed types at the end of
    // the table.
    static constexpr int byForm[] = {0, 1, 3, 2, 17, 18};
    if (builtForm >= 1 && builtForm <= 6)
      index = byForm[builtForm - 1];
    break;
  }
  case 1: { // bungalow
    // The same swap of the two terrace forms applies, but there are no enclosed bungalows, so
    // forms 5 and 6 are refused.
    static constexpr int byForm[] = {4, 5, 7, 6};
    if (builtForm >= 1 && builtForm <= 4)
      index = byForm[builtForm - 1];
    break;
  }
  case 2: { // flat
    // Level 0 is the basement flat, which stands at index 14 and not before the ground floor at 8,
    // so the index cannot be computed from the level.
    static constexpr int byLevel[] = {14, 8, 9, 10};
    if (flatLevel >= 0 && flatLevel <= 3)
      index = byLevel[flatLevel];
    break;
  }
  case 3: { // maisonette
    static constexpr int byLevel[] = {15, 11, 12, 13};
    if (flatLevel >= 0 && flatLevel <= 3)
      index = byLevel[flatLevel];
    break;
  }
  default:
    break;
  }
  // The failure is returned as text and not thrown: a bungalow with form 5 gives "Error 1 5". The
  // flat level does not appear in it, even when it was the value that did not fit.
  if (index < 0)
    return Format(u"Error %d %d"_qs, propertyType, builtForm);
  return GetHouseTypeName(index);
}

QString GetClimateRegionName(int index) {
  return TextAt(ClimateRegions, index);
}

int GetClimateRegionIndex(const QString &text) {
  return IndexIn(ClimateRegions, text);
}

QString GetEfficiencyRatingText(int index) {
  return TextAt(EfficiencyRatings, index);
}

int GetEfficiencyRatingIndex(const QString &text) {
  return IndexIn(EfficiencyRatings, text);
}

QString GetComplianceText(const QString &text) {
  if (text == u"Very Poor" || text == u"Poor")
    return u"Compliant"_qs;
  return text;
}

// Feature tables ask for a dozen of these a worksheet: each is made once and shared.
QString GetStarText(int index) {
  // A local static is initialised once, on the first call, even with several threads. Copies of a
  // QString share their data, so returning one does not duplicate the characters.
  static const std::array<QString, StarTexts.size()> texts = [] {
    std::array<QString, StarTexts.size()> t;
    for (std::size_t i = 0; i < t.size(); ++i)
      t[i] = QString::fromUtf16(StarTexts[i]);
    return t;
  }();
  if (index < 0 || std::size_t(index) >= texts.size())
    return QString();
  return texts[std::size_t(index)];
}

int StarTextToStars(const QString &text) {
  // The dash at index 0 stands for no rating and gives -1, so a result is from 1 to 5 or -1.
  const int i = IndexIn(StarTexts, text);
  return i >= 1 ? i : -1;
}

int StarTextToRating(const QString &text) {
  // The plain hyphen of EfficiencyRatings is accepted as 0 beside the figure dash, which IndexIn
  // finds at index 0.
  if (text == u"-")
    return 0;
  return IndexIn(StarTexts, text);
}

int GetAccreditationSchemeID(const QString &text) {
  return text == u"Veltrane" ? int(id_Veltrane) : int(id_UnknownAcreditationScheme);
}

// ---- Orientations ----

int XMLOrientationToOrientation(int code) {
  if (code == 0)
    return id_EW;
  if (code >= 1 && code <= 8)
    return code;
  if (code == 9)
    return id_Horizontal;
  return id_UndefinedOrientation;
}

int OrientationToXMLOrientation(int orientation) {
  // Every value that is neither a compass direction nor horizontal becomes 0, which
  // XMLOrientationToOrientation reads as id_EW. An undefined orientation therefore does not
  // survive the way there and back.
  if (orientation >= 1 && orientation <= 8)
    return orientation;
  if (orientation == id_Horizontal)
    return 9;
  return 0;
}

int OrientationToDegrees(int orientation) {
  // Directions are 45 degrees apart starting at 1: 3 gives 90 and 8 gives 315. The 0 at the end
  // also stands for horizontal and unknown values, so it does not prove direction 1.
  if (orientation >= 1 && orientation <= 8)
    return (orientation - 1) * 45;
  if (orientation == id_EW)
    return 90;
  return 0;
}

int RotateOrientation(int face, int facing) {
  const bool faceIsCompass = face >= 1 && face <= 8;
  const bool facingIsCompass = facing >= 1 && facing <= 8;
  // Both directions are shifted to start at 0, added and wrapped at eight: face 3 with facing 7
  // gives (2 + 6) % 8 + 1 = 1. Facing 1 leaves the face as it is.
  if (faceIsCompass && facingIsCompass)
    return ((face - 1) + (facing - 1)) % 8 + 1;
  // Turning a building does not tilt a horizontal face, so it stays horizontal unless the facing
  // is id_EW. Everything else that is not a pair of compass directions ends as id_EW.
  if (face == id_Horizontal && facing != id_EW)
    return id_Horizontal;
  return id_EW;
}

int UnrotateOrientation(int compassOrientation, int facing) {
  // Inverts RotateOrientation by trying all eight faces. For a compass facing no two faces give
  // the same result, so at most one matches: orientation 1 with facing 7 gives face 3. A result of
  // 0 means that no face fits.
  int result = 0;
  for (int face = 1; face <= 8; ++face)
    if (RotateOrientation(face, facing) == compassOrientation)
      result = face;
  return result;
}

// ---- Overheating ----

int GetOverheatingLikelihood(double t) {
  // Each limit belongs to the band above it: 20.5 gives 2, 22 gives 3 and 23.5 gives 4. A NaN
  // fails every comparison and also ends at 4.
  if (t < 20.5)
    return 1;
  if (t < 22)
    return 2;
  if (t < 23.5)
    return 3;
  return 4;
}

QString getOverheatingLikelihoodStr(bool shortText, double t) {
  switch (GetOverheatingLikelihood(t)) {
  case 1:
    return shortText ? u"Not sig."_qs : u"Not significant"_qs;
  case 2:
    return u"Slight"_qs;
  case 3:
    return u"Medium"_qs;
  default:
    return u"High"_qs;
  }
}

// ---- Texts and translation ----

namespace {

// The Welsh value of one text in the translation list; the text itself when there is none.
QString TranslateOne(const QString &text) {
  for (const QString &pair : EnglishToWelshList) {
    // The first equals sign splits the pair, so the Welsh part may contain another one but the
    // English part may not.
    const qsizetype eq = pair.indexOf(u'=');
    if (eq < 0)
      continue;
    // Names of a string list compare without regard to letter case.
    if (pair.left(eq).compare(text, Qt::CaseInsensitive) != 0)
      continue;
    const QString welsh = pair.mid(eq + 1).trimmed();
    // The first matching entry decides, even when its translation is blank; the text is then kept
    // and later duplicates are not tried.
    return welsh.isEmpty() ? text : welsh;
  }
  return text;
}

} // namespace

QString TranslateText(const QString &text, bool wordByWord, int language) {
  // Only language 1 is translated, whereas the two functions below treat every positive language
  // alike.
  if (language != 1)
    return text;
  if (!wordByWord)
    return TranslateOne(text);
  // Each word is looked up alone, so an entry for a phrase such as "Solid fuel" is found only when
  // wordByWord is false. Words without an entry stay as they are.
  QStringList words;
  SplitDelimited(u' ', text, words);
  for (QString &word : words)
    word = TranslateOne(word);
  return words.join(u' ');
}

int LanguageFieldOffset(int language) {
  return language > 0 ? 2 : 1;
}

QString GetRecordTextForLanguage(int language, const QString &recordText) {
  // Field 1 is passed over, so the two texts stand one position behind LanguageFieldOffset.
  return GetField(recordText, u'|', language > 0 ? 3 : 2);
}

QString RecordStringToCommaList(const QString &text, int skipFirst) {
  // Fields 1, 3, 5 and so on of what remains are joined with nothing between them, so the commas
  // must come from the fields themselves. With skipFirst = 1, "1|Walls|x|, Roofs" becomes "Walls,
  // Roofs". Dropping the first field also changes which of the others count as odd.
  QString rest = text;
  if (skipFirst == 1)
    DeleteField(rest, u'|');
  QString joined;
  for (int n = 1; !rest.isEmpty(); ++n) {
    const QString field = TakeField(rest, u'|');
    if (n % 2 == 1)
      joined += field;
  }
  joined = joined.trimmed();
  // When nothing is left the original text is returned whole, with its separators and its first
  // field.
  if (joined.isEmpty())
    joined = text;
  // Closes the gap left by an item that holds only a comma: "a, , b" becomes "a, b".
  joined.replace(u", ,"_qs, u","_qs);
  return joined;
}

QString GetSmokeControlText(const QString &fuelName, bool withName, int kind) {
  if (kind != 0 && kind != 2)
    return QString();
  QString statement;
  switch (FuelIDOfName(fuelName)) {
  case id_HouseCoal_V98FuelID:
  case id_DualFuelApplianceAnthraciteAndWood_V98FuelID:
    statement = u"Not permitted"_qs;
    break;
  case id_ManufacturedSmokelessFuel_V98FuelID:
    statement = u"Authorised smokeless fuel only"_qs;
    break;
  case id_WoodChipAnthraciteBriquette_V98FuelID:
  case id_WoodPelletsInBags_V98FuelID:
  case id_BulkWoodPellets_V98FuelID:
  case id_WoodChips_V98FuelID:
    statement = u"Exempted appliances only"_qs;
    break;
  default: // anthracite and every other fuel
    break;
  }
  // The name is added only to an existing statement, so a fuel without one gives an empty string
  // and not a name with a loose dash.
  if (withName && !statement.isEmpty())
    return fuelName + u" - "_qs + statement;
  return statement;
}

QString GetGeothermalOrCHPText(bool geothermal) {
  return geothermal ? u"geothermal"_qs : u"CHP"_qs;
}

void FixTariffSpelling(QString &text) {
  // Changes the first occurrence only, whatever its letter case, and always writes it in lower
  // case. The 7 is the length of the word searched for and must change with it.
  const qsizetype at = text.indexOf(u"TARRIFF"_qs, 0, Qt::CaseInsensitive);
  if (at >= 0)
    text.replace(at, 7, u"tariff"_qs);
}

QString GetElementGroupName(int elementType) {
  // Types 7 to 10 share the heading of type 1. Types 4, 5 and 11 have no heading and give an empty
  // string like any unknown type.
  switch (elementType) {
  case 1:
  case 7:
  case 8:
  case 9:
  case 10:
    return u"Roofs"_qs;
  case 2:
    return u"Walls"_qs;
  case 3:
    return u"Ground floors"_qs;
  case 6:
    return u"Exposed floors"_qs;
  case 12:
    return u"Basement walls"_qs;
  case 13:
    return u"Basement floors"_qs;
  case 14:
    return u"Party walls"_qs;
  case 15:
    return u"Party floors"_qs;
  case 16:
    return u"Party ceilings"_qs;
  case 17:
    return u"Internal Walls"_qs;
  case 18:
    return u"Internal floors"_qs;
  case 19:
    return u"Internal ceilings"_qs;
  default:
    return QString();
  }
}

QString GetPCDBProductStatusText(int status, const QString &tableHeader) {
  switch (status) {
  case 1:
    return u"The selected product is \"illustrative (non-existent)\" and cannot be used in your "
           u"SAP assesment."_qs;
  case 2:
    return u"under investigation"_qs;
  case 3:
    return u"not valid"_qs;
  case 4: {
    QString kind;
    // The header matters for this status only. One that is not listed is quoted inside the
    // message, so the caller still gets a text.
    if (tableHeader == u"$103,206" || tableHeader == u"$104,208" || tableHeader == u"$105,210")
      kind = u"Gas and Oil Boiler"_qs;
    else
      kind = Format(u"Unknow Table Format \"%s\""_qs, tableHeader);
    return Format(u"The SAP %s methodology is currently being reviewed. This entry may change."_qs,
                  kind);
  }
  default:
    return u"unknown"_qs;
  }
}

QString IntToStrZeroPad(int n, int digits) {
  // The precision counts digits without the sign and never cuts: with digits = 3, 7 gives "007",
  // -7 gives "-007" and 1234 stays "1234".
  return QString::asprintf("%.*d", digits, n);
}

QString IntToStrPlus100(int n, bool plus100) {
  // Widened to 64 bits before the addition, so a value near the int limit does not overflow.
  return QString::number(qint64(n) + (plus100 ? 100 : 0));
}

double ParseDateTimeText(const QString &text) {
  // Expects year-month-day and turns it round for StrToDateTime: "2012-03-31" becomes
  // "31/03/2012". Anything but three parts throws before the conversion is tried.
  const QStringList parts = text.split(u'-');
  if (parts.size() != 3)
    throw EConvertError(Format(u"'%s' is not a valid date"_qs, text));
  return StrToDateTime(parts[2] + u'/' + parts[1] + u'/' + parts[0]);
}

QString GetNodeText(const QDomNode &node) {
  if (node.isNull())
    return QString();
  // The node value of an element is empty in the DOM, so its text is gathered from its
  // descendants; attributes and text nodes carry their text as the value.
  if (node.isElement())
    return node.toElement().text();
  return node.nodeValue();
}

int32_t HexStrToInt(const QString &text) {
  bool ok = false;
  // Eight hexadecimal digits wrap into the sign bit, as the platform's conversion does.
  const uint32_t value = text.trimmed().toUInt(&ok, 16);
  // A sign is refused even when the digits after it are good. "FFFFFFFF" gives -1, while
  // "100000000" needs more than 32 bits and throws.
  if (!ok || text.trimmed().startsWith(u'+') || text.trimmed().startsWith(u'-'))
    throw EConvertError(Format(u"'%s' is not a valid integer value"_qs, text));
  return int32_t(value);
}

bool IsValidEmailAddress(const QString &text) {
  // A test of shape only: at least one character before the first @ and a dot somewhere after it.
  const qsizetype at = text.indexOf(u'@');
  if (at <= 0)
    return false;
  return text.mid(at + 1).contains(u'.');
}

bool IsYes(const QString &text) {
  // Accepts "y" and "Y" alone; "Yes" or a letter with spaces around it is false.
  return text.toUpper() == u"Y";
}

bool IsOffPeakText(const QString &text) {
  return text.contains(u"off-peak"_qs);
}

// ---- Codes and numbers ----

bool IsElectricHeatingCode(int code) {
  // Code 194 lies between the accepted 193 and 195 but is not accepted itself.
  return (code >= 400 && code <= 499) || code == 515 || code == 701 || code == 195 ||
         (code >= 191 && code <= 193) || (code >= 691 && code <= 694);
}

bool IsSolidFuelName(const QString &fuelName) {
  const int id = FuelIDOfName(fuelName);
  // Relies on the numeric order of the fuel ids: an id added between these two ends counts as
  // solid fuel without any change here.
  return id >= id_HouseCoal_V98FuelID && id <= id_DualFuelApplianceAnthraciteAndWood_V98FuelID;
}

bool IsSolidFuelBoilerGroup(const QString &groupName) {
  return groupName.toUpper() == u"SOLID FUEL BOILERS";
}

bool IsHeatingSystemInList(const HeatingSystemRecord &record) {
  static const QStringList listed = {
      u"1|6|5"_qs, u"1|6|6"_qs, u"1|6|7"_qs,  u"1|6|8"_qs,  u"1|6|11"_qs, u"1|6|3"_qs, u"4|2|2"_qs,
      u"4|2|4"_qs, u"4|2|6"_qs, u"1|11|1"_qs, u"1|11|2"_qs, u"1|11|3"_qs, u"1|8|6"_qs};
  // All three codes must match one entry: group 1, sub-group 6 and system 5 give the key "1|6|5".
  // The order and separators must stay those of the list above.
  const QString key =
      Format(u"%d|%d|%d"_qs, record.GroupCode, record.SubGroupCode, record.SystemCode);
  return listed.contains(key);
}

int SAPVersionToYear(int version) {
  if (version == 990)
    return 2009;
  if (version == 992)
    return 2012;
  return -1;
}

bool IsOutsideKinds6to9A(int month) {
  return month < 6 || month > 9;
}

bool IsOutsideKinds6to9B(int month) {
  return month < 6 || month > 9;
}

bool IsKind6to8(int month) {
  return month >= 6 && month <= 8;
}

bool IsNotKind15to19(int elementType) {
  return elementType < 15 || elementType > 19;
}

int MapKind7to13(int elementType) {
  // Folds types into the basic groups named by GetElementGroupName: 7 to 10 into roofs, basement
  // walls (12) into walls and basement floors (13) into ground floors. Other types, 11 included,
  // pass through unchanged.
  if (elementType >= 7 && elementType <= 10)
    return 1;
  if (elementType == 12)
    return 2;
  if (elementType == 13)
    return 3;
  return elementType;
}

bool IsKindTwo(int n) {
  return n == 2;
}

bool IsMinusOne(int n) {
  return n == -1;
}

int MapPrintOrder(int n) {
  // A lookup by position, so n = 3 gives 6. The values 8 and 9 do not occur in the result.
  static constexpr int order[] = {1, 5, 6, 10, 7, 2, 3, 4, 11};
  if (n >= 1 && n <= 9)
    return order[n - 1];
  return -1;
}

double RoundToDecimals(int n, double x) {
  // With n = 2, 3.14159 becomes 314.159, then 314, then 3.14. A negative n rounds before the
  // decimal point: n = -2 turns 1234 into 1200. How a tie falls is decided by Round.
  const double scale = std::pow(10.0, n);
  return double(Round(x * scale)) / scale;
}

int32_t RoundHalfAway(double x) {
  // The offset is just under a half, so an exact half goes towards zero: 2.5 becomes 2.99999 and
  // gives 2, while 2.51 gives 3. Negative values mirror this.
  const double shifted = x > 0 ? x + 0.49999 : x - 0.49999;
  const double truncated = std::trunc(shifted);
  // Written as a negated range test so that a NaN, which fails both comparisons, throws as well.
  // It must come before the cast, which is undefined for a double outside the int32_t range.
  if (!(truncated >= double(std::numeric_limits<int32_t>::min()) &&
        truncated <= double(std::numeric_limits<int32_t>::max())))
    throw std::range_error("Range check error");
  return int32_t(truncated);
}

double NoRounding(double x) {
  return x;
}

int MaxInt(int a, int b) {
  return a > b ? a : b;
}

bool AlwaysTrue() {
  return true;
}

// ---- Monthly condition lookup ----

void GetVariantAxisRange(int variationType, int &lower, int &upper) {
  // Both outputs are set on every path; an unknown type gives 0 and 0, which leaves the looked-up
  // values unshifted.
  switch (variationType) {
  case 1:
    lower = -1, upper = 2;
    break;
  case 2:
    lower = -1, upper = 4;
    break;
  case 3:
    lower = -2, upper = 4;
    break;
  case 4:
    lower = -4, upper = 6;
    break;
  default:
    lower = 0, upper = 0;
    break;
  }
}

// Copies the first line whose name and key both match, shifted by the offsets of the variation
// type. Without a match values, a and b keep what they held, so the caller must set them
// beforehand if it needs to notice a miss.
void LookupVariantValues(const QString &key, const QString &name, std::array<double, 24> &values,
                         int &a, int &b, int variationType) {
  for (const QString &line : MonthlyConditionLines) {
    QString third = GetField(line, u'|', 3);
    // A leading tilde marks the block layout and is not part of the key, so it has to be removed
    // before the comparison.
    const bool monthsInBlocks = third.startsWith(u'~');
    if (monthsInBlocks)
      third.remove(0, 1);
    if (third != key || GetField(line, u'|', 1) != name)
      continue;

    std::array<double, 24> read{};
    // Both layouts end with the first values in slots 0 to 11 and the second in 12 to 23. In the
    // paired layout i = 0, 1, 2 and 23 go to slots 0, 12, 1 and 23.
    for (int i = 0; i < 24; ++i) {
      const double v = GetFieldAsFloat(line, u'|', 4 + i);
      // Pairs are (first value, second value) month by month; blocks are 12 then 12.
      const int slot = monthsInBlocks ? i : (i % 2) * 12 + i / 2;
      read[std::size_t(slot)] = v;
    }
    int lower = 0, upper = 0;
    GetVariantAxisRange(variationType, lower, upper);
    // The halves are shifted by different amounts: for type 2 a stored 3 becomes 2 in the first
    // half and 7 in the second.
    for (int i = 0; i < 24; ++i)
      values[std::size_t(i)] = read[std::size_t(i)] + (i < 12 ? lower : upper);
    // These follow the 24 values directly, and b comes before a in the line.
    b = GetFieldAsInt(line, u'|', 28);
    a = GetFieldAsInt(line, u'|', 29);
    return;
  }
}

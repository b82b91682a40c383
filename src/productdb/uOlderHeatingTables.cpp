/*
 * Turns bar-separated text files of heating systems and heating controls into fixed-size tables of
 * records, in an older and a newer line format. ReadOlderHeatingTables reads the files one after
 * another and hands the lines of each to a list reader, which clears its table and fills it from
 * the front, one parsed line per row. The line parsers pull fields strictly left to right, so the
 * order of their calls is the file format and can't be changed. Many empty fields also set a bit
 * in MissingFields, which tells a missing value from a real 0. A file that can't be read leaves
 * its table cleared, and the remaining files are still loaded.
 */
#include "uOlderHeatingTables.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "udmQelLogging.h"

#include <QDir>
#include <algorithm>
#include <charconv>

namespace {

const QChar kSep = QLatin1Char('|');

// The "|" fields of one line, taken from the front (a missing field is empty).
class TFields {
public:
  // FRest is only a view into Line, so the string must outlive the reader and stay unchanged while
  // fields are taken.
  explicit TFields(const QString &Line) : FRest(Line) {}
  QStringView Next() {
    if (FDone)
      return {};
    const qsizetype at = FRest.indexOf(kSep);
    if (at < 0) {
      // The last field has no bar to cut at and FRest keeps its text, so without this flag each
      // further call would return that field again. "a|b" gives "a", "b", then empty fields.
      FDone = true;
      return FRest;
    }
    const QStringView field = FRest.left(at);
    FRest = FRest.mid(at + 1);
    return field;
  }
  // Goes round Take and so leaves FLastEmpty untouched; NoteEmpty after a Text call would report
  // on an earlier field.
  QString Text() { return Next().toString(); }
  // Whether the field taken last was empty or blank: its source gave no value.
  bool LastWasEmpty() const { return FLastEmpty; }
  QStringView Take() {
    // Trimming serves the emptiness test only; the caller gets the field with its blanks.
    const QStringView field = Next();
    FLastEmpty = field.trimmed().isEmpty();
    return field;
  }

private:
  QStringView FRest;
  bool FDone = false;
  bool FLastEmpty = false;
};

// Records in Missing that the field just taken was empty.
template <class Mask> void NoteEmpty(const TFields &F, std::uint32_t &Missing, Mask Bit) {
  // Must run right after the Take-based call it reports on, since the next one overwrites the
  // flag.
  if (F.LastWasEmpty())
    Missing |= Bit;
}

// The rules of TakeIntField and TakeFloatField: an unreadable field gives 0.
int TakeInt(TFields &F) {
  const QStringView field = F.Take();
  if (field.isEmpty())
    return 0;
  // Plain digits, the usual case, are read on the spot; anything else the general way.
  if (field.size() <= 9) {
    // Nine digits reach at most 999999999, so the sum can't overflow an int.
    int v = 0;
    bool digits = true;
    for (const QChar c : field) {
      // A sign or a blank also ends the quick way and leaves the field to ValInt.
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
        digits = false;
        break;
      }
      v = v * 10 + (c.unicode() - '0');
    }
    if (digits)
      return v;
  }
  // At most the first 20 characters are passed on, however long the field is.
  return ValInt(field.left(20).toString(), false);
}

double TakeReal(TFields &F) {
  const QStringView field = F.Take();
  if (field.isEmpty())
    return 0;
  // Digits with at most one decimal point, the usual case, are read on the spot.
  if (field.size() < 32) {
    // The size test above keeps each index of the copy loop inside this buffer.
    char buffer[32];
    int points = 0;
    bool plain = true;
    for (qsizetype i = 0; i < field.size(); ++i) {
      const QChar c = field[i];
      if (c == QLatin1Char('.') || c == QLatin1Char(','))
        ++points;
      else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        plain = false;
      // A decimal comma is accepted as a point, so "78,5" reads as 78.5. Other characters may be
      // mangled by the narrowing, but then plain is false and the buffer isn't parsed.
      buffer[i] = c == QLatin1Char(',') ? '.' : char(c.unicode());
    }
    double v = 0;
    // The size must exceed the number of points so that at least one digit is present; a lone "."
    // takes the general way. from_chars ignores the locale, so the point is always the decimal
    // sign.
    if (plain && points <= 1 && field.size() > points &&
        std::from_chars(buffer, buffer + field.size(), v).ec == std::errc())
      return v;
  }
  // Signed, exponent, blank-padded or long numbers arrive here; what still doesn't convert becomes
  // 0.
  QString text = field.toString();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  double v;
  return TryStrToFloat(text, v) ? v : 0;
}

// A flag field: true when the text is exactly Letter (after upper-casing when asked).
bool TakeFlag(TFields &F, QChar Letter, bool UpperCase) {
  // The match is on the whole field without trimming: for the letter Y, "Yes" and " Y" are false,
  // as is an empty field.
  const QStringView text = F.Take();
  return text.size() == 1 && (UpperCase ? text[0].toUpper() : text[0]) == Letter;
}

FuelGroups ToFuelGroup(int Value) {
  // The range is checked before the cast, so a number outside the enumeration becomes
  // id_UndefinedFuelGroup and not an invalid enum value.
  return Value >= 0 && Value < SapEnumCount<FuelGroups> ? FuelGroups(Value) : id_UndefinedFuelGroup;
}

// The fields after the name that the two heating formats share, from Table4HeatingType on.
void TakeSharedSystemFields(TFields &Line, HeatingSystemRecord &R) {
  // A reference, so the bits set below land in the record and add to those the caller has already
  // noted.
  std::uint32_t &m = R.MissingFields;
  R.Table4HeatingType = TakeInt(Line);
  NoteEmpty(Line, m, hsfTable4HeatingType);
  R.Responsiveness = TakeReal(Line);
  NoteEmpty(Line, m, hsfResponsiveness);
  // This flag is written as Y but SuppliesHotWater below as T, and both are case-sensitive here.
  R.FanAssisted = TakeFlag(Line, QLatin1Char('Y'), false);
  NoteEmpty(Line, m, hsfFanAssisted);
  R.Table11Column1Group = TakeInt(Line);
  NoteEmpty(Line, m, hsfTable11Column1Group);
  R.Table11Column2Group = TakeInt(Line);
  NoteEmpty(Line, m, hsfTable11Column2Group);
  R.NumberOfPumps = TakeInt(Line);
  NoteEmpty(Line, m, hsfNumberOfPumps);
  R.NumberOfBoilers = TakeInt(Line);
  NoteEmpty(Line, m, hsfNumberOfBoilers);
  R.NHERsystem = TakeInt(Line);
  NoteEmpty(Line, m, hsfNHERsystem);
  R.HeatPumpWaterHeatingEff_WasCost = TakeReal(Line);
  NoteEmpty(Line, m, hsfHeatPumpWaterHeatingEff);
  R.SuppliesHotWater = TakeFlag(Line, QLatin1Char('T'), false);
  NoteEmpty(Line, m, hsfSuppliesHotWater);
  R.V98Table11MainHeatingGroup = TakeInt(Line);
  NoteEmpty(Line, m, hsfV98Table11MainHeatingGroup);
}

bool IsHeatingComment(const QString &Line) {
  return Line.isEmpty() || Line.startsWith(QLatin1String("//"));
}

void ReportTooMany(const QString &FileName, int Capacity) {
  // An overlong file gives a log warning; the rows already read stay in use.
  LogEventQuietly(QStringLiteral("Heating table file too long"),
                  Format("%s holds more than %d records; the records after the first %d are not "
                         "read.",
                         QDir::toNativeSeparators(FileName), Capacity, Capacity),
                  eltWarning);
}

template <class T> void Zero(std::span<T> Table) {
  // Clears the whole table, so rows beyond the new count can't keep records from an earlier load.
  std::fill(Table.begin(), Table.end(), T{});
}

} // namespace

TOlderHeatingTableFiles InstalledOlderHeatingTableFiles() {
  // The names are matched by position, so this order must follow that of TOlderHeatingTableFiles.
  return {TQelFilenames::HeatingFileName(),      TQelFilenames::ControlsFileName(),
          TQelFilenames::Heating2005FileName(),  TQelFilenames::Heating2012FileName(),
          TQelFilenames::Controls2005FileName(), TQelFilenames::Controls2012FileName()};
}

HeatingSystemRecord ReadHeatingSystemLine2001(const QString &Line) {
  HeatingSystemRecord r;
  TFields s(Line);
  r.GroupCode = TakeInt(s);
  r.SubGroupCode = TakeInt(s);
  r.SystemCode = TakeInt(s);
  // The name keeps its blanks here, whereas the 2005 format trims it.
  r.zSystemName = s.Text();
  r.FuelGroup = ToFuelGroup(TakeInt(s));
  r.SpaceEfficiency = TakeReal(s);
  NoteEmpty(s, r.MissingFields, hsfSpaceEfficiency);
  TakeSharedSystemFields(s, r);
  return r;
}

HeatingSystemRecord ReadHeatingSystemLine2005(const QString &Line) {
  HeatingSystemRecord r;
  TFields s(Line);
  r.GroupCode = TakeInt(s);
  r.SubGroupCode = TakeInt(s);
  r.SystemCode = TakeInt(s);
  r.zSystemName = s.Next().trimmed().toString();
  r.FuelGroup = ToFuelGroup(TakeInt(s));
  r.SpaceEfficiency = TakeReal(s);
  NoteEmpty(s, r.MissingFields, hsfSpaceEfficiency);
  // Solid-fuel room heaters and boilers carry a HETAS efficiency, gas room heaters an LPG one;
  // a row without the field has none to give.
  if ((r.GroupCode == 4 && r.SubGroupCode == 2) || (r.GroupCode == 1 && r.SubGroupCode == 6)) {
    // Only these rows have this column, and reading it elsewhere would shift all later fields by
    // one. In group 4, subgroup 2 the seventh field is the HETAS efficiency and the eighth
    // Table4HeatingType; in group 1, subgroup 1 the seventh is already Table4HeatingType.
    r.HETASSpaceEfficiency = TakeReal(s);
    NoteEmpty(s, r.MissingFields, hsfHETASSpaceEfficiency);
  } else {
    // No field was taken, so the bit is set directly; otherwise the default would pass for a value
    // given by the file.
    r.MissingFields |= hsfHETASSpaceEfficiency;
  }
  if (r.GroupCode == 4 && r.SubGroupCode == 1) {
    r.LPGSpaceEfficiency = TakeReal(s);
    NoteEmpty(s, r.MissingFields, hsfLPGSpaceEfficiency);
  } else {
    r.MissingFields |= hsfLPGSpaceEfficiency;
  }
  // The two optional columns exclude each other, so at most one extra field has been taken before
  // the shared ones start.
  TakeSharedSystemFields(s, r);
  r.XMLSystemCode = TakeInt(s);
  NoteEmpty(s, r.MissingFields, hsfXMLSystemCode);
  r.Efficiency2009Winter = TakeReal(s);
  NoteEmpty(s, r.MissingFields, hsfEfficiency2009Winter);
  r.Efficiency2009Summer = TakeReal(s);
  NoteEmpty(s, r.MissingFields, hsfEfficiency2009Summer);
  return r;
}

HeatingControlsRecord ReadHeatingControlsLine2001(const QString &Line) {
  HeatingControlsRecord r;
  TFields s(Line);
  r.GroupCode = TakeInt(s);
  r.OrderCode = TakeInt(s);
  r.ControlsName = s.Text();
  r.ControlCode = TakeInt(s);
  NoteEmpty(s, r.MissingFields, hcfControlCode);
  r.Efficiency = TakeReal(s);
  NoteEmpty(s, r.MissingFields, hcfEfficiency);
  r.TempAdj = TakeReal(s);
  NoteEmpty(s, r.MissingFields, hcfTempAdj);
  return r;
}

HeatingControlsRecord ReadHeatingControlsLine2005(const QString &Line) {
  HeatingControlsRecord r;
  TFields s(Line);
  r.GroupCode = TakeInt(s);
  r.OrderCode = TakeInt(s);
  r.ControlsName = s.Text();
  std::uint32_t &m = r.MissingFields;
  r.ControlCode = TakeInt(s);
  NoteEmpty(s, m, hcfControlCode);
  r.Efficiency = TakeReal(s);
  NoteEmpty(s, m, hcfEfficiency);
  r.TempAdj = TakeReal(s);
  NoteEmpty(s, m, hcfTempAdj);
  // Compared with the exact text "1"; anything else, including " 1", means no thermostat. Going
  // through Take keeps the NoteEmpty below valid.
  r.HasThermostat = s.Take() == QLatin1String("1");
  NoteEmpty(s, m, hcfHasThermostat);
  r.ChecklistControlsSmallPass = TakeFlag(s, QLatin1Char('T'), true);
  NoteEmpty(s, m, hcfChecklistControlsSmallPass);
  // Groups 1, 3 and 8 have three more pass columns after the small one. In group 2 a single T
  // passes small, medium and large, and the next field is already HasDelayedStartThermostat.
  if (r.GroupCode == 1 || r.GroupCode == 3 || r.GroupCode == 8) {
    r.ChecklistControlsMediumPass = TakeFlag(s, QLatin1Char('T'), true);
    NoteEmpty(s, m, hcfChecklistControlsMediumPass);
    r.ChecklistControlsLargePass = TakeFlag(s, QLatin1Char('T'), true);
    NoteEmpty(s, m, hcfChecklistControlsLargePass);
    r.ChecklistControlsHeatPumpPass = TakeFlag(s, QLatin1Char('T'), true);
    NoteEmpty(s, m, hcfChecklistControlsHeatPumpPass);
  } else {
    r.ChecklistControlsMediumPass = r.ChecklistControlsSmallPass;
    r.ChecklistControlsLargePass = r.ChecklistControlsSmallPass;
    // The copied values are as missing as their source, so its missing state is copied with them.
    if (r.isMissing(hcfChecklistControlsSmallPass))
      m |= hcfChecklistControlsMediumPass | hcfChecklistControlsLargePass;
    // these groups have no heat-pump column: their controls never pass it
  }
  r.HasDelayedStartThermostat = TakeFlag(s, QLatin1Char('T'), true);
  NoteEmpty(s, m, hcfHasDelayedStartThermostat);
  r.ControlsNameForEPC = s.Text();
  // An empty EPC name falls back to the ordinary one, so the field is filled whenever ControlsName
  // is.
  if (r.ControlsNameForEPC.isEmpty())
    r.ControlsNameForEPC = r.ControlsName;
  r.XMLSystemCode = TakeInt(s);
  NoteEmpty(s, m, hcfXMLSystemCode);
  return r;
}

int ReadHeatingSystemLines(const QStringList &Lines, bool Newer,
                           std::span<HeatingSystemRecord> Table, bool &TooMany) {
  Zero(Table);
  TooMany = false;
  std::size_t n = 0;
  for (const QString &line : Lines) {
    // The line is tested untrimmed, so "//" counts as a comment only at its very start.
    if (IsHeatingComment(line))
      continue;
    // Checked after the comment test, so comments or empty lines behind the last record of a full
    // table don't raise TooMany.
    if (n == Table.size()) {
      TooMany = true;
      break;
    }
    Table[n++] = Newer ? ReadHeatingSystemLine2005(line) : ReadHeatingSystemLine2001(line);
  }
  return int(n);
}

int ReadHeatingControlsLines2001(const QStringList &Lines, std::span<HeatingControlsRecord> Table) {
  Zero(Table);
  // Row i is line i: blank and comment lines take a row too, and lines beyond the table are
  // dropped without a flag.
  const std::size_t n = std::min(Table.size(), std::size_t(Lines.size()));
  for (std::size_t i = 0; i < n; ++i)
    Table[i] = ReadHeatingControlsLine2001(Lines[qsizetype(i)]);
  return int(n);
}

int ReadHeatingControlsLines2005(const QStringList &Lines, int MaxRecords,
                                 std::span<HeatingControlsRecord> Table, bool &TooMany) {
  Zero(Table);
  TooMany = false;
  // Raising a negative MaxRecords to 0 comes before the cast, which would otherwise turn it into a
  // huge limit; the table size still caps the result.
  const std::size_t limit = std::min(Table.size(), std::size_t(std::max(MaxRecords, 0)));
  std::size_t n = 0;
  for (const QString &raw : Lines) {
    const QString line = raw.trimmed();
    if (IsHeatingComment(line))
      continue;
    if (n == limit) {
      TooMany = true;
      break;
    }
    Table[n++] = ReadHeatingControlsLine2005(line);
  }
  return int(n);
}

namespace {

// Reads one file's lines; false (and the error box) when it cannot be read.
bool ReadTableFile(const QString &FileName, const char *ErrorPattern, QStringList &Lines) {
  int code = 0;
  if (TMaterialsLoadAndSave::ReadTextLines(FileName, Lines, code))
    return true;
  // Drops whatever a failed read left behind, because the callers ignore the result and parse
  // Lines anyway; an empty list then just clears the table.
  Lines.clear();
  PromptError(Format(QString::fromLatin1(ErrorPattern), code));
  return false;
}

template <class T, std::size_t N>
void ReadSystems(const QString &FileName, const char *ErrorPattern, bool Newer,
                 std::array<T, N> &Table) {
  QStringList lines;
  ReadTableFile(FileName, ErrorPattern, lines);
  bool tooMany = false;
  ReadHeatingSystemLines(lines, Newer, Table, tooMany);
  // Reported after parsing, with the array size as the capacity, since that alone limits this
  // table.
  if (tooMany)
    ReportTooMany(FileName, int(N));
}

template <std::size_t N>
void ReadControls2005(const QString &FileName, const char *ErrorPattern, int MaxRecords,
                      std::array<HeatingControlsRecord, N> &Table) {
  QStringList lines;
  ReadTableFile(FileName, ErrorPattern, lines);
  bool tooMany = false;
  ReadHeatingControlsLines2005(lines, MaxRecords, Table, tooMany);
  if (tooMany)
    ReportTooMany(FileName, MaxRecords);
}

} // namespace

void ReadOlderHeatingTables(const TOlderHeatingTableFiles &Files) {
  // The false selects the 2001 line format; the 2005 and 2012 files below share the newer one.
  ReadSystems(Files.Heating, "Error %d loading heating file from disk.", false,
              HeatingSystemsTable);
  {
    QStringList lines;
    ReadTableFile(Files.Controls, "Error %d loading controls file from disk.", lines);
    ReadHeatingControlsLines2001(lines, HeatingControlsTable);
  }
  ReadSystems(Files.Heating2005, "Error %d loading 2005 heating file from disk.", true,
              HeatingSystems2005Table);
  ReadSystems(Files.Heating2012, "Error %d loading 2012 heating file from disk.", true,
              HeatingSystems2012Table);
  // The limits 60 and 68 are passed apart from the array sizes and are the figures quoted in the
  // warning, so a change to a table's size doesn't move them.
  ReadControls2005(Files.Controls2005, "Error %d loading 2005 controls file from disk.", 60,
                   HeatingControls2005Table);
  ReadControls2005(Files.Controls2012, "Error %d loading 2012 controls file from disk.", 68,
                   HeatingControls2012Table);
}

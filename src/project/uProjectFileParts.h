#pragma once
// Sections and helpers of the project file shared by the two project classes. The
// construction and layer records live in their own module so that the dwelling side and the
// U-value side are never compiled together.

#include "uFieldTable.h"
#include "uProjectTextFile.h"
#include "uUvalueProject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>

inline constexpr int ProjectFileWriterVersion = 36;
inline const QString ProjectFileVersionLine = QStringLiteral("A.36");
inline const QString ProjectFileMagic = QStringLiteral("QELDESA.01");
// Follows the version on the first line of a file whose texts carry escapes. Readers take the
// version from characters 3 and 4 of that line, so earlier versions still open the file.
inline const QString ProjectFileEscapeMark = QStringLiteral(" &#N;");

inline const QString MsgNotAProjectFile = QStringLiteral(
    "This file is not a QEL Vuvazavi Project file or was produced by an incompatible version.");
inline const QString MsgNewerProjectFile =
    QStringLiteral("This file has been created by a newer version of QEL Vuvazavi Project. Please "
                   "update to open this file.");
inline const QString MsgLoadError = QStringLiteral(
    "Error %d loading QEL Vuvazavi Project file from disk. Calculation results will be "
    "unreliable.");
inline const QString MsgBridgeWarning =
    QStringLiteral("The following bridged layer had their resistance set to zero. You should "
                   "check these layers in your calculation. %s");
// The reason in words, then the file.
inline const QString MsgSaveError = QStringLiteral(
    "The project could not be saved: %s.\nThe file \"%s\" on disk has not been changed.");
inline const QString MsgSavedFilesError =
    QStringLiteral("Error %d saving to \"saved files\" file.");
inline const QString MsgCannotOpen =
    QStringLiteral("The project file \"%s\" could not be opened for reading: %s");

// Bridged layers whose missing bridge details the reader filled in.
struct TBridgeWarning {
  bool Flag = false;
  QString Str;
};

// Opens the file and reads the version and magic lines. 0 when readable, -1 (message shown)
// when the file cannot be opened, the magic line is wrong or the version line unreadable, -2
// (message shown) when CheckNewer and the version is above the writer's.
int OpenProjectFile(TProjectLineReader &reader, const QString &fileName, bool CheckNewer,
                    int &version);

// The file that write makes: with texts as they are, as every earlier version wrote it, unless
// a text needs an escape; then written again with escapes, its first line saying so.
QByteArray ProjectFileBytesOf(const std::function<void(TProjectLineWriter &)> &write);

// Header lines, project section, region and reserved lines.
void WriteProjectStart(TProjectLineWriter &w, const TUvalueProject &p);
void ReadProjectSection(TProjectLineReader &r, TUvalueProject &p, int version, bool merging);

// "Merged in - %d %s" for the first counter whose name is free. With `next`, the search starts
// at the counter found last time and leaves there the one it finds: while a file is read names
// are only added, so the first free counter of a name never goes down, and keeping one counter
// per name spares a file of many constructions of one name the square of their number.
template <class IsTaken>
QString UniqueProjectName(const QString &name, IsTaken isTaken, int *next = nullptr);

// ---- U-value side (uProjectFileConstructions.cpp) ----
void WriteConstructionsSection(TProjectLineWriter &w, TUvalueProject &p);
// Empties the list unless merging; a construction not matching SearchUvalueName is dropped.
void ReadConstructionsSection(TProjectLineReader &r, TUvalueProject &p, int version, bool merging,
                              const QString &SearchUvalueName, TBridgeWarning &warning);
void WriteLayerListsSection(TProjectLineWriter &w, TUvalueProject &p);
// Empties the layer lists, then reads them from version 20; every read checked.
void ReadLayerListsSection(TProjectLineReader &r, TUvalueProject &p, int version,
                           TBridgeWarning &warning);

// ---- Construction and layer records (uProjectFileConstructions.cpp) ----

// Reads of one record: unchecked (a failure is kept, Booleans through the Boolean routine)
// or checked (every failure raises).
class TRecordReads {
public:
  TRecordReads(TProjectLineReader &r, bool checked) : R(r), Checked(checked) {}
  QString T() { return Checked ? R.CheckedText() : R.Text(); }
  std::int32_t I() { return Checked ? R.CheckedInt() : R.Int(); }
  // An enumeration: the low byte of the integer.
  std::int32_t E() { return I() & 0xFF; }
  double D() { return Checked ? R.CheckedReal() : R.Real(); }
  bool B() {
    if (Checked)
      return R.CheckedBool();
    Note();
    return R.BoolRoutine();
  }
  void S(int n) { Checked ? R.CheckedSkip(n) : R.Skip(n); }
  int N() { return Checked ? R.CheckedCount() : R.Count(); }

  // Keeps the first failure of the record, which the Boolean routine would clear.
  void Note() {
    if (R.Error() && !Failed) {
      Failed = R.Error();
      FailedLine = R.ErrorLine();
    }
  }

  TProjectLineReader &R;
  bool Checked;
  int Failed = 0;     // the first failure's code
  int FailedLine = 0; // and its line
};

// Where a row writes.
struct TFileOut {
  TProjectLineWriter &W;
  int Position = 0; // of the construction in UvalueObjectsList (its exports block)
};

// What the reader of the constructions shares between their records: a file repeats its
// layers and climates, so equal creation strings, carried lists and conditions lines are made
// once and shared.
struct TRecordShare {
  TCreationStringMemo CreationStrings;
  // The last list read of each kind (ListOfThicknesses, ListOfLayersNotToUseWithThisOne).
  std::array<QStringList, 2> LastLists;
  // The last monthly-conditions line read and its values: constructions share a climate.
  bool HasConditions = false;
  QString LastConditions;
  ConditionArray LastIntConditions{}, LastExtConditions{};
};

// What a row reads from, and what the reader keeps while it reads a record.
struct TFileIn {
  TRecordReads &R;
  int Version;
  TBridgeWarning &Warning;
  QString Owner = QString();            // construction whose layers are read; empty in a list
  bool DeferCreationString = false;     // a layer for a construction: AddLayer records it
  const TLayer *TaperedLayer = nullptr; // stands in for tapered-area lines before version 34
  TRecordShare *Share = nullptr;        // for the layers of constructions; not owned
  struct TOlderRead *Older = nullptr;   // for the records of the older dwellings; not owned
};

// How the reader treats the lines of a row.
enum class TFileRead : std::uint8_t {
  frLines,    // read into the record
  frSkipped,  // written, passed over by the reader (reserved runs, values not taken back)
  frStep,     // no lines: a step of the reader at this place
  frOldLines, // lines of the versions From to Before - 1 only, passed over; not written
};

// One line, or a run or group of lines, of a record of the project file, in file order. A
// file older than From has no such lines: the reader then calls SetAbsent, or leaves the field
// as it is when there is none. S is the record written, T what the reader fills.
template <class S, class T = S> struct TFileLine {
  const char *Name; // the field the lines hold, or what the run or step is
  TValueKind Kind;
  TFileRead Rule;
  std::int16_t From = 0;
  std::int16_t Before = 0;    // frOldLines
  std::int16_t Count = 0;     // lines of a reserved run or of old lines
  const char *Text = nullptr; // each line of a reserved run; null: the real 0
  double Absent = 0;          // what SetAbsentValue sets
  double ZeroReadsAs = 0;     // what ReadZeroAs makes of a 0 read
  void (*Write)(const TFileLine &, TFileOut &, S &) = nullptr;
  void (*Read)(const TFileLine &, TFileIn &, T &) = nullptr;
  void (*SetAbsent)(const TFileLine &, TFileIn &, T &) = nullptr;
};

template <class S, class T>
void WriteLines(std::span<const TFileLine<S, T>> lines, TFileOut &out, S &s) {
  for (const TFileLine<S, T> &l : lines)
    if (l.Write)
      l.Write(l, out, s);
}

template <class S, class T>
void ReadLines(std::span<const TFileLine<S, T>> lines, TFileIn &in, T &t) {
  for (const TFileLine<S, T> &l : lines) {
    if (in.Version < l.From || (l.Rule == TFileRead::frOldLines && in.Version >= l.Before)) {
      if (l.SetAbsent)
        l.SetAbsent(l, in, t);
    } else {
      l.Read(l, in, t);
    }
  }
}

class TConstruction;
class TListOfLayers;
class TTaperedArea;

// In file order: the construction record, the layer record (the layers and variable layers of
// a construction and the layers of a layer list), the tapered-area record, and the fields of a
// layer list between its layer count and its layers.
std::span<const TFileLine<TConstruction>> ConstructionFileLines();
std::span<const TFileLine<TLayer, TLayerRead>> LayerFileLines();
std::span<const TFileLine<TTaperedArea>> TaperedAreaFileLines();
std::span<const TFileLine<TListOfLayers>> LayerListFileLines();

void WriteConstructionRecord(TProjectLineWriter &w, TConstruction &c, int position);
// The layers of the construction share what they can through share, when given.
std::unique_ptr<TConstruction> ReadConstructionRecord(TRecordReads &r, int version,
                                                      TBridgeWarning &warning,
                                                      TRecordShare *share = nullptr);
void WriteLayerRecord(TProjectLineWriter &w, TLayer &l);
std::unique_ptr<TLayer> ReadLayerRecord(TFileIn &in);

// The reader's corrections of a layer from version 23, shared with the construction JSON import.
void CorrectLayerAfterReading(TLayer &l);

// Texts that both the project file and the construction JSON file hold: the 48 monthly
// conditions ("%0.2f|" each, the last value first; the project writer writes the same line
// through TProjectLineWriter::TwoDecimalsLine) and the external elements (each followed by
// "¬"). Reading them fills the construction's tables and list.
QString ConditionsText(const TConstruction &c);
void ReadConditionsText(TConstruction &c, QStringView text);
QString ExternalElementsText(const TConstruction &c);
void ReadExternalElementsText(TConstruction &c, const QString &text);
// A region the program knows, else the default region of the settings.
UValueRegions RegionOrDefault(int region);

// Writes an event-log entry; a log that cannot be written never stops a load or save.
void LogProjectFileError(const QString &title, const QString &detail);

template <class IsTaken>
QString UniqueProjectName(const QString &name, IsTaken isTaken, int *next) {
  if (!isTaken(name))
    return name;
  for (int i = next && *next > 1 ? *next : 1;; ++i) {
    const QString candidate = QStringLiteral("Merged in - %1 %2").arg(i).arg(name);
    if (!isTaken(candidate)) {
      if (next)
        *next = i;
      return candidate;
    }
  }
}

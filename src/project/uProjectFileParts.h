#pragma once
// Sections and helpers of the project file shared by the two project classes. The
// construction and layer records live in their own module so that the dwelling side and the
// U-value side are never compiled together.

#include "uProjectTextFile.h"
#include "uUvalueProject.h"

#include <QByteArray>
#include <QString>

inline constexpr int ProjectFileWriterVersion = 36;
inline const QString ProjectFileVersionLine = QStringLiteral("A.36");
inline const QString ProjectFileMagic = QStringLiteral("QELDESA.01");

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
inline const QString MsgSaveError = QStringLiteral("Error %d saving file to disk.");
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

// Writes the file through a temporary file in its folder, flushed and renamed over the old
// one, so that a failed save leaves the last good file. With makeBak an existing file is first
// copied to the ".BAK" name. 0 or the error code; reason gets the system's text.
int CommitProjectFile(const QString &fileName, const QByteArray &bytes, bool makeBak,
                      QString &reason);

// The reader's corrections of a layer from version 23, shared with the construction JSON import.
class TLayer;
void CorrectLayerAfterReading(TLayer &l);

// Writes an event-log entry; a log that cannot be written never stops a load or save.
void LogProjectFileError(const QString &title, const QString &detail);

// For tests: makes the next commit fail after the temporary file was written.
void SimulateProjectCommitFailure(bool fail);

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

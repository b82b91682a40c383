#pragma once
// The one writer of project files and their backups. A save never moves the user's file away:
// the new file is written to a temporary file in the same folder and flushed to disk, the file
// it replaces is kept as the newest of five rotating backups ("%s.bak%d", 1 the newest; by a
// hard link, or a copy where the file system has none), and then the new file takes the
// project's name in one rename. Killed at any point, the project is whole under its name, old
// or new.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Points of a save's run, in order (tests stop a save at each of them).
enum class TProjectSaveStep : std::uint8_t {
  pssBegin,            // nothing written yet
  pssSavedFilesLine,   // the saved-files log is done with
  pssBytesBuilt,       // the new file is complete in memory
  pssTempOpened,       // the temporary file beside the project exists
  pssTempWriting,      // one more part of the new file is in the temporary file
  pssTempFlushed,      // the whole new file is in the temporary file
  pssOldestSetAside,   // "%s.bak5" moved to "%s.bak6" until the new file is in place
  pssBackupShifted,    // one of "%s.bak4" .. "%s.bak1" moved up by one
  pssReplacedFileKept, // the file about to be replaced is "%s.bak1"
  pssReplaced,         // the new file is on disk under the project's name
  pssOldestGone,       // "%s.bak6" deleted
};

// Why a save failed, in the words the user is given.
enum class TProjectSaveFailure : std::uint8_t {
  psfNone,
  psfDiskFull,
  psfNoPermission,       // the folder cannot be written
  psfReadOnlyFile,       // the project file itself is read-only
  psfReadOnlyFileSystem, // the disk or share holding the folder takes no writes at all
  psfFolderMissing,
  psfOther, // the system's own words
};

// Test seams of the writer; empty in the program.
struct TProjectSaveHooks {
  // Called at every point of a save's run (pssTempWriting once per part written).
  std::function<void(TProjectSaveStep Step)> AtStep;
  // A failure to stage at a step that writes the new file (pssTempOpened, pssTempWriting,
  // pssTempFlushed, pssReplaced): the writer acts as if the system had reported it there.
  std::function<TProjectSaveFailure(TProjectSaveStep Step)> FailAt;
  // Keep the replaced file by copying it, as on file systems without hard links.
  bool CopyBackups = false;
};
TProjectSaveHooks &ProjectSaveHooks();
// Reports a point of the run to the hook, when there is one.
void ProjectSavePoint(TProjectSaveStep Step);

// What went wrong with a save: the words for the user and the system's own text for the log.
struct TProjectSaveError {
  int Code = 0;
  TProjectSaveFailure Failure = TProjectSaveFailure::psfNone;
  QString Words;      // e.g. "The disk is full"
  QString SystemText; // the operating system's message
};

// "%s.bak%d" of the file and n (1 to 5; 6 only while a save runs, or left by one killed).
QString ProjectBackupFileName(const QString &FileName, int n);
inline constexpr int ProjectBackupCount = 5;

// Writes bytes as the file named, keeping a file it replaces as the newest backup. 0, or the
// error code with the error filled in; a failed save leaves the old file and backups as they
// were. A failed deletion, move or copy of a backup does not stop the save (it is logged).
// The oldest backup waits as "%s.bak6" until the new file is in place, so that a save that
// fails at its last step can put every backup back.
int CommitProjectFile(const QString &FileName, const QByteArray &Bytes, TProjectSaveError &Error);

// The words for a failure of a save of the file.
QString ProjectSaveFailureWords(TProjectSaveFailure Failure, const QString &FileName,
                                const QString &SystemText);

// Copies of the project left beside it by saves that did not finish: "<file>.previous" (left by
// earlier versions, which moved the file away while saving) and the writer's temporary files
// ("<file>.XXXXXX", six letters), newest first. The writer never deletes them: the user is
// offered them. A file of the temporaries' pattern counts only while the project is missing or
// when it is newer than the project and holds other bytes: a user's own "Job.qdp10.backup" is
// not offered at every open, and neither is a copy the next save has overtaken.
QStringList LeftoverSaveFiles(const QString &FileName);

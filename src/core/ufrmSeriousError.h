#pragma once
// Start-up checks: can the program write where it must (settings folder, logs folder, event
// log, main ini), and are the data files there. The windows that show the problems belong to
// the GUI, which registers them with SetStartupErrorWindows; without one the problems go to the
// prompt service.

#include <QString>
#include <QStringList>

class TQelFilenames;

class IStartupErrorWindows {
public:
  virtual ~IStartupErrorWindows() = default;
  // The serious-error window, modal, with one problem a line.
  virtual void ShowSeriousErrors(const QStringList &lines) = 0;
  // The data-file errors window, modal, for a file-names object that failed its check.
  virtual void ShowDataFileErrors(const TQelFilenames &filenames) = 0;
};

// Registers the windows (not owned); nullptr falls back to the prompt service.
void SetStartupErrorWindows(IStartupErrorWindows *windows);
// The windows registered; null when none.
IStartupErrorWindows *StartupErrorWindows();

// The environment checks; true when problems were found (and shown).
bool RunStartupChecks();
// Writes "QELTEMP.txt" into the folder and deletes it again; any failure gives false.
bool IsFolderWritable(const QString &folder);
// "File exists" [+ "File is set to read only"] or "File does not exist" [+ "Cannot find
// directory %s"].
void AddFileStateLines(const QString &fileName, QStringList &lines);
// The data-file check of the main window's start-up.
void CheckDataFilesOnStart();

#pragma once
// The one place that names the program's data files and their folders, and the start-up check
// that the files the program needs are there and writable. The folders behind the user data,
// EPC database and shared files come from the settings read at start-up (QelSettings()).

#include <QString>
#include <QStringList>

class TQelFilenames {
public:
  TQelFilenames() = default;

  // Folders.
  // "QEL" in the machine-wide application data folder; created when missing, at every call.
  static QString QelAppDataDirectory();
  // "QEL/QEL Vuvazavi" in the machine-wide application data folder: installed shared data.
  static QString QelCommonAppDataDirectory();
  // "UserDateSourceFolderUserDefined", else the common data folder.
  static QString UserDataDirectory();
  // "EPCDatabasePath", else the common data folder.
  static QString EPCDatabaseDirectory();
  // "SharedFileDirect" when set, else the user data folder.
  static QString SharedDirectory();
  // Folder of the running program.
  static QString ProgramDirectory();

  // Files (full paths unless stated).
  static QString IniFileName();
  static QString EnvSysFileName();
  // The heating-system and control tables of the older SAP engines, in the program folder.
  static QString HeatingFileName();
  static QString ControlsFileName();
  static QString Heating2005FileName();
  static QString Heating2012FileName();
  static QString Controls2005FileName();
  static QString Controls2012FileName();
  // Bare name of the local EPC database for the lodgement mode "EPC_API_Selection".
  static QString EPCDatabaseName();
  static QString EPCDatabaseFileName();
  static QString TempEPCDatabaseFileName();
  static QString ErrorMessagesListFileName();
  static QString SavedFilesFileName();
  static QString UserMatsFileName();
  static QString UserMatsBackupFileName();
  static QString UserCatsFileName();
  static QString UserCatsBackupFileName();
  static QString ProductsFileName();
  static QString ProductsBackupFileName();
  static QString CategoryFileName();
  static QString CategoryBackupFileName();
  static QString MechFastCorrFileName();
  static QString UserDefinedThermalBridgesFileName();
  static QString UserDefinedEnvironmentalConditionsFileName();
  static QString UserDefinedUvalueNotesFileName();
  static QString ClientsFileName();
  static QString SalesRepsFileName();
  static QString AdvisorsFileName();

  // Checks the data files in a fixed order; true when Errors is empty. Never raises.
  bool Validate();
  // Whether the local EPC database is part of this build (its lodgement registers it); the
  // check includes it only then.
  static void SetEPCDatabaseInUse(bool Value);
  const QStringList &Errors() const { return FErrors; }
  const QStringList &Messages() const { return FMessages; }

  // Joins a folder and a name with the platform's separator.
  static QString JoinPath(const QString &Folder, const QString &Name);
  // The file's read-only attribute (the owner may not write it).
  static bool IsReadOnlyFile(const QString &FileName);

private:
  bool CheckFile(const QString &Label, const QString &FileName);
  void WriteTestIniFile();

  QStringList FErrors;
  QStringList FMessages;
  static bool FEPCDatabaseInUse;
};

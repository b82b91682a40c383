/*
 * Builds the full path of each data file from a folder and a fixed name, and checks at start-up
 * that the needed files can be used. The folder functions read QelSettings() at each call and
 * cache nothing, so a changed setting moves the dependent paths at once. This also means the
 * settings must be loaded before paths in the user, shared or EPC database folders are asked for.
 * Validate() sends the files through CheckFile(), which gathers texts in FMessages and FErrors for
 * the caller to show.
 */
#include "uQelFilenames.h"

#include "common.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace {

// An empty folder setting would make paths relative to whatever the working folder is.
QString FolderSetting(const QString &value, const QString &fallback) {
  // Blanks alone count as empty, but a value that is used is returned untrimmed.
  return value.trimmed().isEmpty() ? fallback : value;
}

} // namespace

QString TQelFilenames::JoinPath(const QString &Folder, const QString &Name) {
  // cleanPath removes the doubled separator when the folder already ends in one: "C:/Data/" and
  // "x.txt" become "C:/Data//x.txt", then "C:/Data/x.txt".
  return QDir::toNativeSeparators(QDir::cleanPath(Folder + QLatin1Char('/') + Name));
}

// A missing file gives false, so CheckFile() tests for existence first and reports that case
// separately.
bool TQelFilenames::IsReadOnlyFile(const QString &FileName) {
  const QFileInfo info(FileName);
  return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

QString TQelFilenames::QelAppDataDirectory() {
  const QString dir = JoinPath(PlatformFolder(TPlatformFolder::CommonAppData), "QEL");
  // The result of mkpath is ignored: the path is returned even when the folder could not be made,
  // and the problem shows up when a file in it is used.
  QDir().mkpath(dir);
  return dir;
}

// Unlike QelAppDataDirectory(), this does not create the folder.
QString TQelFilenames::QelCommonAppDataDirectory() {
  return JoinPath(PlatformFolder(TPlatformFolder::CommonAppData), "QEL/QEL Vuvazavi");
}

QString TQelFilenames::UserDataDirectory() {
  return FolderSetting(QelSettings().UserDateSourceFolderUserDefined, QelCommonAppDataDirectory());
}

QString TQelFilenames::EPCDatabaseDirectory() {
  return FolderSetting(QelSettings().EPCDatabasePath, QelCommonAppDataDirectory());
}

// The fallback has two steps: the shared folder, then the user's own, then the common data folder.
QString TQelFilenames::SharedDirectory() {
  return FolderSetting(QelSettings().SharedFileDirect, UserDataDirectory());
}

QString TQelFilenames::ProgramDirectory() {
  return QDir::toNativeSeparators(ExeFolder());
}

// Asking for this name also creates the "QEL" folder, through QelAppDataDirectory().
QString TQelFilenames::IniFileName() {
  return JoinPath(QelAppDataDirectory(), "Lunet.ini");
}

QString TQelFilenames::EnvSysFileName() {
  return JoinPath(ProgramDirectory(), "Env_sys.txt");
}

QString TQelFilenames::HeatingFileName() {
  return JoinPath(ProgramDirectory(), "heating.txt");
}

QString TQelFilenames::ControlsFileName() {
  return JoinPath(ProgramDirectory(), "controls.txt");
}

QString TQelFilenames::Heating2005FileName() {
  return JoinPath(ProgramDirectory(), "heating2005.txt");
}

QString TQelFilenames::Heating2012FileName() {
  return JoinPath(ProgramDirectory(), "heating2012.txt");
}

QString TQelFilenames::Controls2005FileName() {
  return JoinPath(ProgramDirectory(), "controls2005.txt");
}

QString TQelFilenames::Controls2012FileName() {
  return JoinPath(ProgramDirectory(), "controls2012.txt");
}

// Each mode has its own file, so records of one mode never land in the database of another. Mode 0
// and unknown values share the default name.
QString TQelFilenames::EPCDatabaseName() {
  switch (QelSettings().EPC_API_Selection) {
  case 1:
    return QStringLiteral("QEL_EPCS_UTA_SAP10.sqlite");
  case 2:
    return QStringLiteral("QEL_EPCS_Test_SAP10.sqlite");
  default:
    return QStringLiteral("QEL_EPCS_SAP10.sqlite");
  }
}

QString TQelFilenames::EPCDatabaseFileName() {
  return JoinPath(EPCDatabaseDirectory(), EPCDatabaseName());
}

// Same bare name as the real database, one folder deeper; the "temp" folder is not created here.
QString TQelFilenames::TempEPCDatabaseFileName() {
  return JoinPath(JoinPath(EPCDatabaseDirectory(), "temp"), EPCDatabaseName());
}

QString TQelFilenames::ErrorMessagesListFileName() {
  return JoinPath(QelCommonAppDataDirectory(), "QelErrormessagesList.csv");
}

// From here to UserDefinedUvalueNotesFileName() the files follow the user data folder. Each backup
// lies beside its original under the same base name.
QString TQelFilenames::SavedFilesFileName() {
  return JoinPath(UserDataDirectory(), "SavedFiles.TXT");
}
QString TQelFilenames::UserMatsFileName() {
  return JoinPath(UserDataDirectory(), "USERMATS.TXT");
}
QString TQelFilenames::UserMatsBackupFileName() {
  return JoinPath(UserDataDirectory(), "USERMATS.BAK");
}
QString TQelFilenames::UserCatsFileName() {
  return JoinPath(UserDataDirectory(), "USERCATS.TXT");
}
QString TQelFilenames::UserCatsBackupFileName() {
  return JoinPath(UserDataDirectory(), "USERCATS.BAK");
}
QString TQelFilenames::ProductsFileName() {
  return JoinPath(UserDataDirectory(), "products.txt");
}
QString TQelFilenames::ProductsBackupFileName() {
  return JoinPath(UserDataDirectory(), "products.bak");
}
QString TQelFilenames::CategoryFileName() {
  return JoinPath(UserDataDirectory(), "category.txt");
}
QString TQelFilenames::CategoryBackupFileName() {
  return JoinPath(UserDataDirectory(), "category.bak");
}
QString TQelFilenames::MechFastCorrFileName() {
  return JoinPath(UserDataDirectory(), "MechFastCorr.txt");
}
QString TQelFilenames::UserDefinedThermalBridgesFileName() {
  return JoinPath(UserDataDirectory(), "UserDefinedThermalBridges.txt");
}
QString TQelFilenames::UserDefinedEnvironmentalConditionsFileName() {
  return JoinPath(UserDataDirectory(), "UserDefinedEnvironmentalConditions.txt");
}
QString TQelFilenames::UserDefinedUvalueNotesFileName() {
  return JoinPath(UserDataDirectory(), "UserDefinedUvalueNotes.txt");
}
// Clients, sales reps and advisors use the shared folder, so several users can work with one set
// of lists.
QString TQelFilenames::ClientsFileName() {
  return JoinPath(SharedDirectory(), "Clients.TXT");
}
QString TQelFilenames::SalesRepsFileName() {
  return JoinPath(SharedDirectory(), "SalesReps.TXT");
}
QString TQelFilenames::AdvisorsFileName() {
  return JoinPath(SharedDirectory(), "Advisors.TXT");
}

// Logs the label and path in every case and adds at most one error per file. Just the ini check
// uses the result.
bool TQelFilenames::CheckFile(const QString &Label, const QString &FileName) {
  FMessages.append(QStringLiteral("%1 - %2").arg(Label, FileName));
  if (!QFileInfo::exists(FileName)) {
    FErrors.append(QStringLiteral("File not found - %1").arg(FileName));
    return false;
  }
  if (IsReadOnlyFile(FileName)) {
    FErrors.append(QStringLiteral("File %1 is read-only").arg(FileName));
    return false;
  }
  return true;
}

// Really writes to the file, since a write can fail even where the read-only test passes. The
// failure becomes an error text, so Validate() goes on to the next file.
void TQelFilenames::WriteTestIniFile() {
  const QString ini = IniFileName();
  try {
    TMemIniFile file(ini);
    file.WriteString("Check", "Check", "OK");
    file.UpdateFile();
  } catch (const std::exception &e) {
    FErrors.append(
        QStringLiteral("Cannot write to - %1 - %2").arg(ini, QString::fromUtf8(e.what())));
  }
}

// Static, so it holds for every instance; it has to be set before Validate() runs to have an
// effect.
bool TQelFilenames::FEPCDatabaseInUse = false;

void TQelFilenames::SetEPCDatabaseInUse(bool Value) {
  FEPCDatabaseInUse = Value;
}

bool TQelFilenames::Validate() {
  FErrors.clear();
  FMessages.clear();
  // The local EPC database is checked once this build holds the lodgement that keeps it; until
  // then a missing file would be reported at every start for nothing that reads it.
  if (FEPCDatabaseInUse)
    CheckFile("EPC Database", EPCDatabaseFileName());
  // The write test is skipped for a missing or read-only ini, which already has its error.
  if (CheckFile("Lunet ini", IniFileName()))
    WriteTestIniFile();
  // The results are not chained, so one run reports all the files with problems.
  CheckFile("Env_sys.txt", EnvSysFileName());
  CheckFile("USERMATS.TXT", UserMatsFileName());
  CheckFile("USERCATS.TXT", UserCatsFileName());
  CheckFile("products.txt", ProductsFileName());
  CheckFile("category.txt", CategoryFileName());
  CheckFile("MechFastCorr.txt", MechFastCorrFileName());
  CheckFile("UserDefinedThermalBridges.txt", UserDefinedThermalBridgesFileName());
  CheckFile("UserDefinedEnvironmentalConditions.txt", UserDefinedEnvironmentalConditionsFileName());
  CheckFile("UserDefinedUvalueNotes.txt", UserDefinedUvalueNotesFileName());
  return FErrors.isEmpty();
}

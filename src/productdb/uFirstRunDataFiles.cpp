/*
 * Prepares a machine's data folders and starting files in a fixed order. The folders come first,
 * because InstallMaterialsDatabase answers TargetFolderMissing when its target is not there. The
 * materials pair follows, then the user's side files through WriteNewSideFile. The result lists
 * what this run wrote, so a file that was already present or could not be written is left out.
 */
#include "uFirstRunDataFiles.h"

#include "uInstalledMaterials.h"
#include "uMaterialsObjects.h"
#include "uQelFilenames.h"
#include "uUvalueSingle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool WriteNewSideFile(const QString &fileName, const QStringList &lines) {
  if (QFileInfo::exists(fileName))
    return false;
  // WriteTextLines needs both outputs, but they go no further: a failed write just returns false,
  // the same answer as for a file that already exists.
  int code = 0;
  QString reason;
  return TMaterialsLoadAndSave::WriteTextLines(fileName, lines, code, reason);
}

} // namespace

QStringList PrepareFirstRunDataFiles(const QString &ProgramFolder) {
  QStringList written;
  QDir().mkpath(TQelFilenames::QelCommonAppDataDirectory());
  QDir().mkpath(TQelFilenames::UserDataDirectory());
  const QString userFolder = TQelFilenames::UserDataDirectory();
  if (InstallMaterialsDatabase(ProgramFolder, userFolder) == TInstallMaterialsResult::Installed)
    written << TQelFilenames::CategoryFileName() << TQelFilenames::ProductsFileName();
  for (const QString &file : {TQelFilenames::UserMatsFileName(), TQelFilenames::UserCatsFileName(),
                              TQelFilenames::UserDefinedThermalBridgesFileName(),
                              TQelFilenames::UserDefinedEnvironmentalConditionsFileName(),
                              TQelFilenames::UserDefinedUvalueNotesFileName()})
    if (WriteNewSideFile(file, {}))
      written << file;
  // The corrections a missing file stands for, so the list the user sees stays the same.
  if (WriteNewSideFile(TQelFilenames::MechFastCorrFileName(),
                       TUvalueSingle::BuiltInMechFastCorrLines()))
    written << TQelFilenames::MechFastCorrFileName();
  return written;
}

/*
 * Picks the start folder for project dialogs by trying the two file names in order, then falling
 * back to documents and home.
 */
#include "uProjectDialogFolder.h"

#include "uPlatformFolders.h"
#include "uQelFilenames.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The existing folder of File, empty when there is none or it is the program's folder.
QString UsableFolderOf(const QString &File) {
  // The file itself may be gone; only its folder has to exist.
  if (File.isEmpty())
    return {};
  const QDir folder = QFileInfo(File).absoluteDir();
  if (!folder.exists())
    return {};
  const QString path = folder.absolutePath();
  const QString program = TQelFilenames::ProgramDirectory();
  // QDir equality compares the folders rather than their spelling, so a differently written path
  // still matches.
  if (!program.isEmpty() && QDir(program) == folder)
    return {};
  return path;
}

} // namespace

QString ProjectDialogFolder(const QString &ProjectFileName, const QString &LastOpenedFile) {
  for (const QString &file : {ProjectFileName, LastOpenedFile}) {
    const QString folder = UsableFolderOf(file);
    if (!folder.isEmpty())
      return folder;
  }
  const QString documents = PlatformFolder(TPlatformFolder::Documents);
  if (QDir().mkpath(documents))
    return QDir(documents).absolutePath();
  return QDir::homePath();
}

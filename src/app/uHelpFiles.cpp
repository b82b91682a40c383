/*
 * Builds the path of a help file in the program folder and opens it through a replaceable handler,
 * or through the desktop when none is set. Failure to find or open the file gives a warning and
 * false.
 */
#include "uHelpFiles.h"

#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

THelpFileOpener &Opener() {
  static THelpFileOpener opener;
  return opener;
}

} // namespace

QString HelpFilePath(const QString &Name) {
  return QDir(TQelFilenames::ProgramDirectory()).filePath(Name);
}

bool OpenHelpFile(const QString &Path) {
  const QString shown = QDir::toNativeSeparators(Path);
  // isFile also turns away a folder of that name.
  if (Path.isEmpty() || !QFileInfo(Path).isFile()) {
    PromptWarning(QStringLiteral("The help file %1 is not installed.").arg(shown));
    return false;
  }
  const QUrl url = QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath());
  // An empty handler counts as none, so setting one restores the desktop.
  const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
  if (!opened)
    PromptWarning(QStringLiteral("The help file %1 could not be opened: no program on this "
                                 "computer opens it.")
                      .arg(shown));
  return opened;
}

void SetHelpFileOpener(THelpFileOpener Handler) {
  Opener() = std::move(Handler);
}

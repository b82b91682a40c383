#include "uInstalledMaterials.h"

#include "uQelFilenames.h"
#include "udmQelLogging.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <memory>

namespace {

// Older than any materials release, so the server's date is always the same or later.
QDateTime InstalledFileTime() {
  return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
}

// A dangling link still takes the name: never write through or over it.
bool NameTaken(const QString &path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

bool ReadWhole(const QString &path, QByteArray &bytes, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Cannot open \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
  }
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("Cannot read \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
  }
  return true;
}

// The bytes in a temporary file beside the target, dated old; removed again unless renamed.
std::unique_ptr<QTemporaryFile> WriteTemporary(const QString &target, const QByteArray &bytes,
                                               QString &error) {
  auto file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
  if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
    error = QStringLiteral("Cannot write \"%1\": %2")
                .arg(QDir::toNativeSeparators(target), file->errorString());
    return nullptr;
  }
  if (!file->setFileTime(InstalledFileTime(), QFileDevice::FileModificationTime))
    qWarning().noquote() << "Cannot date" << target << "as installed:" << file->errorString();
  file->close();
  return file;
}

} // namespace

TInstallMaterialsResult InstallMaterialsDatabase(const QString &SourceFolder,
                                                 const QString &TargetFolder, QString *ErrorText) {
  // The bare names of the one place that names the data files.
  const QString categoryName = QFileInfo(TQelFilenames::CategoryFileName()).fileName();
  const QString productsName = QFileInfo(TQelFilenames::ProductsFileName()).fileName();
  const QString sourceCategory = TQelFilenames::JoinPath(SourceFolder, categoryName);
  const QString sourceProducts = TQelFilenames::JoinPath(SourceFolder, productsName);
  const QString targetCategory = TQelFilenames::JoinPath(TargetFolder, categoryName);
  const QString targetProducts = TQelFilenames::JoinPath(TargetFolder, productsName);

  if (!QFileInfo(sourceCategory).isFile() || !QFileInfo(sourceProducts).isFile())
    return TInstallMaterialsResult::NoSource;
  if (TargetFolder.trimmed().isEmpty() || !QFileInfo(TargetFolder).isDir())
    return TInstallMaterialsResult::TargetFolderMissing;
  // Either file may belong to another database (the maker's download, an edited one).
  if (NameTaken(targetCategory) || NameTaken(targetProducts))
    return TInstallMaterialsResult::TargetHasFiles;

  QString error;
  auto fail = [&] {
    if (ErrorText)
      *ErrorText = error;
    LogEventQuietly(QStringLiteral("Error installing materials database"), error, eltError);
    return TInstallMaterialsResult::Failed;
  };

  QByteArray categoryBytes, productsBytes;
  if (!ReadWhole(sourceCategory, categoryBytes, error) ||
      !ReadWhole(sourceProducts, productsBytes, error))
    return fail();
  const std::unique_ptr<QTemporaryFile> categoryTemp =
      WriteTemporary(targetCategory, categoryBytes, error);
  if (!categoryTemp)
    return fail();
  const std::unique_ptr<QTemporaryFile> productsTemp =
      WriteTemporary(targetProducts, productsBytes, error);
  if (!productsTemp)
    return fail();

  // A rename never replaces a file that appeared meanwhile.
  if (!QFile::rename(productsTemp->fileName(), targetProducts)) {
    error = QStringLiteral("Cannot create \"%1\"").arg(QDir::toNativeSeparators(targetProducts));
    return fail();
  }
  if (!QFile::rename(categoryTemp->fileName(), targetCategory)) {
    // Products without their categories would hide in the picker: take ours away again.
    QFile::remove(targetProducts);
    error = QStringLiteral("Cannot create \"%1\"").arg(QDir::toNativeSeparators(targetCategory));
    return fail();
  }

  LogEventQuietly(QStringLiteral("Materials database installed"),
                  QStringLiteral("%1 and %2 from %3 to %4")
                      .arg(categoryName, productsName, QDir::toNativeSeparators(SourceFolder),
                           QDir::toNativeSeparators(TargetFolder)),
                  eltInformation);
  return TInstallMaterialsResult::Installed;
}

#pragma once
// What every reader's fuzz target needs: a private folder for the program's data, a prompt
// service that says nothing, and the input written there as the file the reader opens.

#include "uPlatformFolders.h"
#include "uPromptService.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace vuvfuzz {

class TSilentPrompts : public IPromptService {
public:
  void Show(TPromptKind, const QString &, const QString &) override {}
  int Ask(TPromptKind, const QString &, int, int defaultButton, const QString &) override {
    return defaultButton;
  }
};

// Made once by LLVMFuzzerInitialize; the platform folders point into it for the whole run.
inline QTemporaryDir &Folder() {
  static QTemporaryDir *dir = [] {
    auto *d = new QTemporaryDir;
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData,
                              d->filePath(QStringLiteral("common")));
    SetPlatformFolderOverride(TPlatformFolder::UserAppData, d->filePath(QStringLiteral("user")));
    SetPlatformFolderOverride(TPlatformFolder::Documents, d->filePath(QStringLiteral("docs")));
    static TSilentPrompts prompts;
    SetPromptService(&prompts);
    return d;
  }();
  return *dir;
}

inline QString PathOf(const QString &name) {
  return QDir(Folder().path()).filePath(name);
}

// False when the file cannot be written (the input is then skipped).
inline bool WriteInput(const QString &path, const std::uint8_t *data, std::size_t size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  return f.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

} // namespace vuvfuzz

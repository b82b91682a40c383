// libFuzzer target of the project file reader: any bytes give a result or a raised error,
// never a crash, a sanitizer report or a hang. Seed corpus: tests/project/fixtures.

#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

class TSilentPrompts : public IPromptService {
public:
  void Show(TPromptKind, const QString &, const QString &) override {}
  int Ask(TPromptKind, const QString &, int, int defaultButton, const QString &) override {
    return defaultButton;
  }
};

QTemporaryDir *gDir = nullptr;
TSilentPrompts gPrompts;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  gDir = new QTemporaryDir;
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, gDir->path());
  SetPlatformFolderOverride(TPlatformFolder::UserAppData, gDir->path());
  SetPromptService(&gPrompts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = QDir(gDir->path()).filePath(QStringLiteral("input.QDP10"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
  }
  TUvalueAndSAPProject project;
  try {
    project.loadProjectFile(path, false, QString(), false);
  } catch (const std::exception &) {
    // Errors the reader raises to its caller by design.
  }
  return 0;
}

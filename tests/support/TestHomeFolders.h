#pragma once
// A throw-away home for the test's platform folders and the registry's storage, taken while it
// lives: tests never see the user's real folders or settings. Header-only, for the programs
// that link the core library.

#include "uIniFile.h"
#include "uPlatformFolders.h"

#include <QDir>
#include <QString>

class TTestHomeFolders {
public:
  static constexpr TPlatformFolder kFolders[] = {TPlatformFolder::CommonAppData,
                                                 TPlatformFolder::UserAppData,
                                                 TPlatformFolder::Documents, TPlatformFolder::Temp};

  explicit TTestHomeFolders(const QString &Home) {
    for (auto f : kFolders) {
      const QString p = QDir(Home).filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    TRegistryIniFile::SetStorageFolderOverride(QDir(Home).filePath("registry"));
  }
  ~TTestHomeFolders() {
    TRegistryIniFile::SetStorageFolderOverride(QString());
    for (auto f : kFolders)
      SetPlatformFolderOverride(f, QString());
  }
  TTestHomeFolders(const TTestHomeFolders &) = delete;
  TTestHomeFolders &operator=(const TTestHomeFolders &) = delete;
};

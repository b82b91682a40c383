#pragma once
// A throw-away home for every folder and setting the windows touch, so tests never see the
// user's real settings.

#include "TestSupport.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uSingle.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

class TAppTestFolders : public ::testing::Test {
protected:
  static constexpr TPlatformFolder kFolders[] = {TPlatformFolder::CommonAppData,
                                                 TPlatformFolder::UserAppData,
                                                 TPlatformFolder::Documents, TPlatformFolder::Temp};
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    for (auto f : kFolders) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.filePath("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("settings"));
    TRegistryIniFile::SetStorageFolderOverride(FDir.filePath("registry"));
  }
  void TearDown() override {
    FinalizeSingletons();
    TRegistryIniFile::SetStorageFolderOverride(QString());
    for (auto f : kFolders)
      SetPlatformFolderOverride(f, QString());
  }
  QString Path(const QString &name) const { return FDir.filePath(name); }

  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
};

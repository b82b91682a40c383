#pragma once
// A throw-away home for every folder and setting the windows touch, so tests never see the
// user's real settings.

#include "TestHomeFolders.h"
#include "TestSupport.h"
#include "uPromptService.h"
#include "uSingle.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

class TAppTestFolders : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.filePath("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("settings"));
  }
  void TearDown() override {
    FinalizeSingletons();
    FHome.reset();
  }
  QString Path(const QString &name) const { return FDir.filePath(name); }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
};

/*
 * Gives each test a new temporary folder, points the platform folders and the user data folder
 * into it, and restores the settings afterwards. SetUp and TearDown form a pair, so a derived
 * fixture that overrides one must call it. Prompts are recorded for the whole life of the fixture
 * object.
 */
#pragma once
// A test fixture that keeps every file the project code touches (settings, saved-files log,
// event log) inside a temporary folder and records what the user would be told.

#include "TestSupport.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelSingle.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TProjectTestEnv : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    for (const char *sub : {"common", "user", "docs", "data"})
      QDir(Dir.path()).mkpath(QString::fromLatin1(sub));
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, Dir.filePath("common"));
    SetPlatformFolderOverride(TPlatformFolder::UserAppData, Dir.filePath("user"));
    SetPlatformFolderOverride(TPlatformFolder::Documents, Dir.filePath("docs"));
    // The copy has to be taken before the next line changes the shared settings, as TearDown
    // writes it back.
    FSavedSettings = QelSettings();
    QelSettings().UserDateSourceFolderUserDefined = Dir.filePath("data");
  }
  void TearDown() override {
    QelSettings() = FSavedSettings;
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    SetPlatformFolderOverride(TPlatformFolder::UserAppData, QString());
    SetPlatformFolderOverride(TPlatformFolder::Documents, QString());
  }

  QString Path(const QString &name) const { return Dir.filePath(name); }
  // A file that cannot be opened and an empty file both give an empty array.
  static QByteArray ReadBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void WriteBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QString Fixture(const QString &name) {
    return vuvtest::TestsDir() + QStringLiteral("/project/fixtures/") + name;
  }
  // Lines of a written project file (CR LF ends).
  static QList<QByteArray> Lines(const QByteArray &bytes) {
    // "A\r\nB\r\n" splits into "A\r", "B\r" and an empty tail; the tail is dropped and the CRs
    // cut, leaving "A" and "B". Blank lines inside the text stay.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
      lines.removeLast();
    for (QByteArray &l : lines)
      if (l.endsWith('\r'))
        l.chop(1);
    return lines;
  }

  QTemporaryDir Dir;
  TRecordingPromptService Prompts;
  // Declared after Prompts, so it is built later and destroyed earlier, and its pointer stays
  // valid throughout.
  TScopedPromptService Scope{&Prompts};

private:
  TQelSettings FSavedSettings;
};

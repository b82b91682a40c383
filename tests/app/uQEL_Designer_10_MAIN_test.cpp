#include "uQEL_Designer_10_MAIN.h"

#include "uLogEvent.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "udmQelLogging.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A throw-away home for every folder and setting the program touches.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp}) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.filePath("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("settings"));
  }
  void TearDown() override {
    FinalizeSingletons();
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp})
      SetPlatformFolderOverride(f, QString());
  }

  QStringList LogTitles() {
    QStringList titles;
    const QString file = TdmQelLoggingSingle::LogsFolder();
    QDir logs(file);
    const auto files = logs.entryList({"*.qellog"});
    for (const QString &name : files) {
      auto db = QSqlDatabase::addDatabase("QSQLITE", "probe");
      db.setDatabaseName(logs.filePath(name));
      EXPECT_TRUE(db.open());
      QSqlQuery q("select Title from Logs", db);
      while (q.next())
        titles << q.value(0).toString();
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase("probe");
    }
    return titles;
  }

  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
};

} // namespace

TEST_F(MainWindowTest, StartsShowsSplashLinesAndClosesCleanly) {
  {
    TQEL_DESIGNER_10_MAIN w;
    EXPECT_EQ(w.windowTitle(), "QEL Vuvazavi 10");
    ASSERT_FALSE(w.SplashLines().isEmpty());
    EXPECT_EQ(w.SplashLines().first(), "initializing..");
    // No splash window survives construction.
    for (QWidget *tl : QApplication::topLevelWidgets())
      EXPECT_NE(tl->objectName(), "frmSplashSAP10");

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.ProjectOpened());
    EXPECT_EQ(w.Cards()->currentWidget(), w.ProjectCard());
    // No test ini file: the "Test Options" button is gone.
    EXPECT_EQ(w.TestOptionsButton(), nullptr);
    EXPECT_TRUE(w.close());
  }
  FinalizeSingletons();
  const QStringList titles = LogTitles();
  ASSERT_GE(titles.size(), 3) << qPrintable(titles.join(", "));
  EXPECT_EQ(titles.first(), "Application Start");
  EXPECT_EQ(titles.at(1), "Computer Name");
  EXPECT_EQ(titles.last(), "Application Finish");
}

#pragma once
// A main window in a throw-away home, with every file dialog and name dialog answered from
// queues so that no dialog ever waits for a user.

#include "AppTestFolders.h"
#include "uMainWindowChooser.h"
#include "uMainWindowSeams.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

// The titles of every event-log entry written so far (complete once the window and the
// singletons are gone).
inline QStringList LogTitles() {
  QStringList titles;
  QDir logs(TdmQelLoggingSingle::LogsFolder());
  for (const QString &name : logs.entryList({"*.qellog"})) {
    {
      auto db = QSqlDatabase::addDatabase("QSQLITE", "log-titles");
      db.setDatabaseName(logs.filePath(name));
      EXPECT_TRUE(db.open());
      QSqlQuery q("select Title from Logs", db);
      while (q.next())
        titles << q.value(0).toString();
      db.close();
    }
    QSqlDatabase::removeDatabase("log-titles");
  }
  return titles;
}

class TQueuedChooser : public IMainWindowChooser {
public:
  QString OpenFileName(QWidget *, const QString &filter, const QString &,
                       const QString &folder) override {
    Filters << filter;
    Folders << folder;
    return Files.isEmpty() ? QString() : Files.takeFirst();
  }
  QString SaveFileName(QWidget *, const QString &filter, const QString &,
                       const QString &proposedName) override {
    Filters << filter;
    Offered << proposedName;
    return Files.isEmpty() ? QString() : Files.takeFirst();
  }
  bool BuildingDescription(QWidget *, TBuildingDescriptionRequest &request) override {
    Offered << request.Name;
    LastRequest = request;
    if (Names.isEmpty())
      return false;
    const QString name = Names.takeFirst();
    if (!name.isNull())
      request.Name = name;
    request.Is10_3 = Use10_3;
    return true;
  }
  bool UvalueName(QWidget *, QString &name,
                  const std::function<bool(const QString &)> &nameTaken) override {
    Offered << name;
    WarningShown << (nameTaken && nameTaken(name));
    if (Names.isEmpty())
      return false;
    const QString given = Names.takeFirst();
    if (!given.isNull())
      name = given;
    return true;
  }
  int SelectObject(QWidget *, const QStringList &names) override {
    Listed = names;
    return Selection;
  }

  QStringList Files; // answers of the file dialogs; empty cancels
  QStringList Names; // answers of the name dialogs (a null text keeps the offer); empty cancels
  bool Use10_3 = false;
  int Selection = -1;
  QStringList Offered, Filters, Listed;
  QStringList Folders; // where each open dialog started
  QList<bool> WarningShown;
  TBuildingDescriptionRequest LastRequest;
};

class TMainWindowTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    SetMainWindowChooser(&FChooser);
  }
  void TearDown() override {
    // Seams first: what a test registered must not be called by the window's shut-down.
    MainWindowSeams() = TMainWindowSeams();
    FWindow.reset();
    SetMainWindowChooser(nullptr);
    TQEL_DESIGNER_10_MAIN::SetStartupArguments({});
    TAppTestFolders::TearDown();
  }
  TQEL_DESIGNER_10_MAIN &Window() {
    if (!FWindow) {
      FWindow = std::make_unique<TQEL_DESIGNER_10_MAIN>();
      FWindow->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    }
    return *FWindow;
  }
  QTreeWidgetItem *Node(const QString &text) {
    for (QTreeWidgetItemIterator it(Window().ProjectTree()); *it; ++it)
      if ((*it)->text(0) == text)
        return *it;
    return nullptr;
  }
  void Select(const QStringList &texts) {
    Window().ProjectTree()->clearSelection();
    for (const QString &t : texts) {
      QTreeWidgetItem *n = Node(t);
      EXPECT_NE(n, nullptr) << qPrintable(t);
      if (n)
        n->setSelected(true);
    }
    Window().TreeClick();
  }
  QAction *Act(const char *name) { return Window().Action(QString::fromLatin1(name)); }
  static QByteArray Read(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static void Write(const QString &file, const QByteArray &bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  bool Rule(const char *name) { return TQEL_DESIGNER_10_MAIN::RuleEnabled(Act(name)); }

  TQueuedChooser FChooser;
  std::unique_ptr<TQEL_DESIGNER_10_MAIN> FWindow;
};

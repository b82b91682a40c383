/*
 * Tests the event log viewer from its small parts up to the window: month titles made from file
 * names, sessions that gather events, the tree of days, runs and entries, and the window that
 * lists the month files. The viewer tests with data write entries through the real log writer into
 * the logs folder, then load a month file and inspect the result. Entries with the same session
 * GUID form one run, and a run is filed under the day it started. Files must be written before a
 * viewer loads them.
 */
#include "AppTestFolders.h"
#include "frameQelEventLogViewer.h"
#include "frmQelEventLogViewer.h"
#include "uDelphiFormat.h"
#include "udmQelLogging.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The part after the last underscore is read as a four-digit year and a month, so 202306 gives Jun
// 2023; 01 and 12 cover both ends of the range. A name that cannot be read this way is returned
// whole, extension included.
TEST(LogFileForList, TitleFromTheFileName) {
  struct {
    const char *file;
    const char *title;
  } cases[] = {
      {"QEL_Designer_10_202306.qellog", "Jun 2023"}, {"QEL_Designer_10_202301.qellog", "Jan 2023"},
      {"QEL_Designer_10_202412.qellog", "Dec 2024"}, {"nodate.qellog", "nodate.qellog"}, // no "_"
      {"Log_2023xx.qellog", "Log_2023xx.qellog"}, // month not a number
      {"Log_202313.qellog", "Log_202313.qellog"}, // no such month
  };
  for (const auto &c : cases)
    EXPECT_EQ(TLogFileForList(c.file).GetTitle(), c.title) << c.file;
}

TEST(LogSession, CountsErrorsAndTakesStartAndFinish) {
  TLogSession s("{G}");
  EXPECT_EQ(s.SessionStart(), TLogSession::UnknownDate());
  EXPECT_EQ(s.SessionEnd(), TLogSession::UnknownDate());
  // Events are listed newest first, the order in which the tree also shows them. Dates are day
  // numbers whose fraction is the time of day, so 45000.5 is noon.
  const struct {
    const char *title;
    TQEL_EventLogType type;
    double date;
  } events[] = {{"Application Finish", eltInformation, 45000.9},
                {"boom", eltException, 45000.8},
                {"bad", eltError, 45000.7},
                {"worse", eltError, 45000.6},
                {"careful", eltWarning, 45000.55},
                {"Application Start x", eltInformation, 45000.52}, // not exactly the marker
                {"Application Start", eltInformation, 45000.5}};
  for (const auto &e : events) {
    auto ev = std::make_unique<TLogEvent>();
    ev->SetTitle(e.title);
    ev->SetQEL_EventLogType(e.type);
    ev->SetEventDate(e.date);
    // The session takes ownership and ev is null afterwards, so title, type and date have to be
    // set before this call.
    s.AddEvent(std::move(ev));
  }
  // Errors and exceptions are counted apart: "bad" and "worse" make 2, "boom" makes 1.
  EXPECT_EQ(s.ErrorCount(), 2);
  EXPECT_EQ(s.ExceptionCount(), 1);
  EXPECT_EQ(s.WarningCount(), 0);
  EXPECT_DOUBLE_EQ(s.SessionStart(), 45000.5);
  EXPECT_DOUBLE_EQ(s.SessionEnd(), 45000.9);
  EXPECT_EQ(s.Events().size(), 7u);
  // Events keep the order in which they were added, so the first one added is at the front.
  EXPECT_EQ(s.Events().front()->Title(), "Application Finish");
}

class EventLogViewerTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    FLogs = TdmQelLoggingSingle::LogsFolder();
    QDir().mkpath(FLogs);
  }

  // Writes one run's entries through the real log writer, each at its own time.
  void WriteRun(const QString &guid,
                const std::vector<std::tuple<QDateTime, QString, TQEL_EventLogType>> &entries) {
    TdmQelLogging log(guid, FLogs);
    for (const auto &[when, title, type] : entries) {
      // The clock is replaced before each save, so an entry gets its listed time instead of the
      // current one. The copy "when = when" is needed because a structured binding cannot portably
      // be captured by name.
      log.SetClock([when = when] { return when; });
      log.SaveEventlogMessage(title, "detail of " + title, type);
    }
  }
  static QDateTime At(int y, int m, int d, int h, int n) {
    return QDateTime(QDate(y, m, d), QTime(h, n));
  }
  // Gathers the three columns (date, type, message) so that a row can be compared in one check.
  static QStringList Texts(const QTreeWidgetItem *n) {
    return {n->text(0), n->text(1), n->text(2)};
  }
  // Writes a raw row, for texts the writer would never produce.
  void InsertRaw(const QString &file, const QString &guid, const QString &title,
                 const QString &time) {
    {
      // The inner block destroys the query and the database handle before removeDatabase() runs;
      // Qt warns about a connection still in use if either is alive then.
      auto db = QSqlDatabase::addDatabase("QSQLITE", "raw");
      db.setDatabaseName(file);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      q.prepare("insert into Logs (Title, Detail, EventTime, EventType, SessionGuid) values "
                "(?, '', ?, 0, ?)");
      // Values are bound by position, so this order must match the question marks: title, time,
      // GUID.
      q.addBindValue(title);
      q.addBindValue(time);
      q.addBindValue(guid);
      ASSERT_TRUE(q.exec());
    }
    QSqlDatabase::removeDatabase("raw");
  }

  QString FLogs;
};

TEST_F(EventLogViewerTest, ListsMonthFilesNewestFirstAndLoadsTheNewest) {
  WriteRun("{MAY}", {{At(2023, 5, 10, 9, 0), "Application Start", eltInformation}});
  // June is written after May but must come first in the list, and the two months end up in
  // separate files.
  WriteRun("{JUN}", {{At(2023, 6, 2, 9, 0), "Application Start", eltInformation}});
  TfrmQelEventLogViewer w;
  ASSERT_EQ(w.cbLogFiles()->count(), 2);
  EXPECT_EQ(w.cbLogFiles()->itemText(0), "Jun 2023");
  EXPECT_EQ(w.cbLogFiles()->itemText(1), "May 2023");
  EXPECT_EQ(w.windowTitle(), "Event Log");
  EXPECT_EQ(w.tbOpenLogFolder()->text(), "Open log folder");

  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_EQ(w.cbLogFiles()->currentIndex(), 0);
  ASSERT_EQ(w.frameViewer()->EventSessions().size(), 1u);
  EXPECT_EQ(w.frameViewer()->EventSessions()[0]->SessionGUID(), "{JUN}");

  // Choosing the other month loads it.
  w.cbLogFiles()->setCurrentIndex(1);
  // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
  // test emits it by hand to trigger the load.
  emit w.cbLogFiles()->activated(1);
  ASSERT_EQ(w.frameViewer()->EventSessions().size(), 1u);
  EXPECT_EQ(w.frameViewer()->EventSessions()[0]->SessionGUID(), "{MAY}");
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(EventLogViewerTest, EmptyLogsFolderGivesEmptyListAndTree) {
  // With no log files there is nothing to select, and showing the window must not raise a prompt.
  TfrmQelEventLogViewer w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.cbLogFiles()->count(), 0);
  EXPECT_EQ(w.frameViewer()->vstTree()->topLevelItemCount(), 0);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(EventLogViewerTest, TreeOfDaysRunsAndEntries) {
  // Two runs on 5 June, one killed before its finish; a run over midnight filed under its
  // start; and entries without a start.
  WriteRun("{A}", {{At(2023, 6, 5, 8, 0), "Application Start", eltInformation},
                   {At(2023, 6, 5, 8, 5), "Odd", eltWarning},
                   {At(2023, 6, 5, 8, 10), "Application Finish", eltInformation}});
  WriteRun("{B}", {{At(2023, 6, 5, 14, 0), "Application Start", eltInformation},
                   {At(2023, 6, 5, 14, 1), "Failed", eltError}});
  WriteRun("{C}", {{At(2023, 6, 6, 23, 50), "Application Start", eltInformation},
                   {At(2023, 6, 7, 0, 20), "Application Finish", eltInformation}});
  WriteRun("{D}", {{At(2023, 6, 8, 10, 0), "Crash", eltException}});

  TframeQelEventLogViewer f;
  f.resize(900, 500);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // This object serves only to work out the file name. Any date in June gives the same month file,
  // so the first of the month will do.
  TdmQelLogging names("{X}", FLogs);
  f.GetEventSessions(names.GetEventLogFileNameForDate(At(2023, 6, 1, 0, 0)));
  QTreeWidget *t = f.vstTree();
  EXPECT_EQ(t->headerItem()->text(0), "Event date");
  EXPECT_EQ(t->headerItem()->text(1), "Event type");
  EXPECT_EQ(t->headerItem()->text(2), "Message");

  // Newest rows first: D (no start), then C, then B and A on the same day.
  ASSERT_EQ(t->topLevelItemCount(), 3);
  EXPECT_EQ(t->topLevelItem(0)->text(0), "Fri 01 Jan"); // 1 January 100
  EXPECT_EQ(t->topLevelItem(1)->text(0), "Tue 06 Jun");
  EXPECT_EQ(t->topLevelItem(2)->text(0), "Mon 05 Jun");

  const QTreeWidgetItem *noStart = t->topLevelItem(0)->child(0);
  EXPECT_EQ(Texts(noStart), QStringList({"Session", "", "No session start or end dates"}));
  EXPECT_EQ(Texts(noStart->child(0)), QStringList({"08/06/2023 10:00:00", "Except", "Crash"}));
  EXPECT_EQ(noStart->child(0)->foreground(1).color(), QColor(Qt::red));
  // The red of a failed entry is carried up to its day, so trouble shows even while the day is
  // collapsed.
  EXPECT_EQ(t->topLevelItem(0)->foreground(0).color(), QColor(Qt::red));

  // This run starts on 6 June at 23:50 and ends on 7 June at 00:20; both entries stay together
  // under 6 June and no row appears for the 7th.
  const QTreeWidgetItem *overMidnight = t->topLevelItem(1)->child(0);
  EXPECT_EQ(overMidnight->text(2), "");
  EXPECT_EQ(overMidnight->childCount(), 2);
  EXPECT_NE(t->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));

  const QTreeWidgetItem *day5 = t->topLevelItem(2);
  ASSERT_EQ(day5->childCount(), 2);
  EXPECT_EQ(day5->foreground(0).color(), QColor(Qt::red));
  // Runs within a day are newest first too, so the 14:00 run is child 0 and the 08:00 run is child
  // 1.
  const QTreeWidgetItem *killed = day5->child(0);
  EXPECT_EQ(Texts(killed), QStringList({"Session", "", "No session end date"}));
  EXPECT_EQ(killed->foreground(0).color(), QColor(Qt::red));
  EXPECT_EQ(Texts(killed->child(0)), QStringList({"05/06/2023 14:01:00", "Err", "Failed"}));
  // Its entries are in reverse order of time: finish at 08:10, the warning at 08:05, start at
  // 08:00. Child 1 is therefore the warning.
  const QTreeWidgetItem *clean = day5->child(1);
  EXPECT_EQ(clean->childCount(), 3);
  EXPECT_EQ(clean->child(1)->text(1), "Warn");
  EXPECT_EQ(clean->child(1)->foreground(1).color(), QColor(128, 128, 0));
  EXPECT_EQ(clean->child(0)->text(1), "Inf");

  // An entry shows its detail; a run its start and finish; a day nothing.
  EXPECT_FALSE(f.pnlRight()->isVisible());
  // Scrolling also expands the parents; without it the entry could have no rectangle in the
  // viewport to click on.
  t->scrollToItem(clean->child(1));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(clean->child(1)).center());
  EXPECT_TRUE(f.pnlRight()->isVisible());
  EXPECT_TRUE(f.memEventDetails()->isVisible());
  EXPECT_EQ(f.memEventDetails()->toPlainText(), "detail of Odd");
  // Selecting from code must update the right-hand panel just as a click does. The cast is needed
  // because setCurrentItem() takes a non-const pointer.
  t->setCurrentItem(const_cast<QTreeWidgetItem *>(clean));
  EXPECT_TRUE(f.pnlSessionDetail()->isVisible());
  EXPECT_FALSE(f.memEventDetails()->isVisible());
  EXPECT_EQ(f.lblSessionStart()->text(), "05/06/2023 08:00:00");
  EXPECT_EQ(f.lblSessionFinish()->text(), "05/06/2023 08:10:00");
  t->setCurrentItem(const_cast<QTreeWidgetItem *>(killed));
  // The killed run has no finish, so the label must be emptied and not keep 08:10 from the run
  // selected before.
  EXPECT_EQ(f.lblSessionFinish()->text(), "");
  t->setCurrentItem(t->topLevelItem(2));
  EXPECT_FALSE(f.pnlRight()->isVisible());
}

TEST_F(EventLogViewerTest, RunWithoutStartFallsUnderTheEarliestDay) {
  // Only the finish is known here. The day comes from the start alone, so the run goes under the
  // placeholder date and not under 1 July.
  WriteRun("{E}", {{At(2023, 7, 1, 9, 0), "Something", eltInformation},
                   {At(2023, 7, 1, 9, 30), "Application Finish", eltInformation}});
  TframeQelEventLogViewer f;
  TdmQelLogging names("{X}", FLogs);
  f.GetEventSessions(names.GetEventLogFileNameForDate(At(2023, 7, 1, 0, 0)));
  ASSERT_EQ(f.vstTree()->topLevelItemCount(), 1);
  EXPECT_EQ(f.vstTree()->topLevelItem(0)->text(0), "Fri 01 Jan");
  EXPECT_EQ(f.vstTree()->topLevelItem(0)->child(0)->text(2), "No session start date");
}

TEST_F(EventLogViewerTest, UnreadableTimeStopsTheLoadAndKeepsTheTree) {
  WriteRun("{G}", {{At(2023, 8, 1, 9, 0), "Application Start", eltInformation}});
  TdmQelLogging names("{X}", FLogs);
  const QString file = names.GetEventLogFileNameForDate(At(2023, 8, 1, 0, 0));
  TframeQelEventLogViewer f;
  f.GetEventSessions(file);
  ASSERT_EQ(f.vstTree()->topLevelItemCount(), 1);
  // The address is kept to show later that the failed load left the same session object in place
  // and did not build an equal one.
  const TLogSession *before = f.EventSessions()[0].get();

  // The bad row joins a file that has just loaded well, so the second load fails on this row
  // alone.
  InsertRaw(file, "{H}", "garbage", "not a time");
  EXPECT_THROW(f.GetEventSessions(file), EConvertError);
  ASSERT_EQ(f.vstTree()->topLevelItemCount(), 1);
  ASSERT_EQ(f.EventSessions().size(), 1u);
  EXPECT_EQ(f.EventSessions()[0].get(), before);
  // The kept nodes still work.
  f.vstTree()->setCurrentItem(f.vstTree()->topLevelItem(0)->child(0)->child(0));
  EXPECT_EQ(f.memEventDetails()->toPlainText(), "detail of Application Start");

  // The window tells the user instead of failing.
  TfrmQelEventLogViewer w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The window loads this file as the newest month, catches the conversion error and reports it
  // once, quoting the stored text.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_EQ(FPrompts.Entries()[0].text, "'not a time' is not a valid date and time");
}

TEST_F(EventLogViewerTest, DashesInTheTimeReadAsSlashes) {
  WriteRun("{J}", {{At(2023, 9, 3, 9, 0), "Application Start", eltInformation}});
  TdmQelLogging names("{X}", FLogs);
  const QString file = names.GetEventLogFileNameForDate(At(2023, 9, 1, 0, 0));
  // The GUID matches the run written above, so this row becomes its finish and no second session
  // appears. The date is read day first: 03-09-2023 is 3 September.
  InsertRaw(file, "{J}", "Application Finish", "03-09-2023 10:15:00");
  TframeQelEventLogViewer f;
  f.GetEventSessions(file);
  ASSERT_EQ(f.EventSessions().size(), 1u);
  EXPECT_EQ(DateTimeToStr(f.EventSessions()[0]->SessionEnd()), "03/09/2023 10:15:00");
}

TEST_F(EventLogViewerTest, MissingFileIsAnErrorNotACrash) {
  TframeQelEventLogViewer f;
  EXPECT_THROW(f.GetEventSessions(FLogs + "/absent.qellog"), std::runtime_error);
  // SQLite by default creates a missing database when it is opened, so this makes sure that a
  // failed load leaves no empty log file behind.
  EXPECT_FALSE(QFileInfo::exists(FLogs + "/absent.qellog"));
}

} // namespace

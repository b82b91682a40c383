/*
 * Reads an SQLite event log into memory and shows it as a tree of days, sessions and events, with
 * the details of the selected item beside it. GetEventSessions groups the rows by session GUID and
 * passes the result to RebuildTree, which makes the items; NodeClick then fills the right-hand
 * pane. Session and event items hold the plain addresses of objects owned by FEventSessions. The
 * tree must therefore be emptied before that list is replaced or destroyed.
 */
#include "frameQelEventLogViewer.h"

#include "uContainment.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The kind stored under KindRole tells how to read ObjectRole: a day item holds a date number, the
// other two hold an object's address. Counting from 1 keeps an item without a kind, which reads as
// 0, from matching any of them.
enum TNodeKind { nkDay = 1, nkSession = 2, nkEvent = 3 };
constexpr int KindRole = Qt::UserRole;
constexpr int ObjectRole = Qt::UserRole + 1;

const QColor Olive(128, 128, 0);

// "ddd dd mmm" with the English short names, as the program's own locale writes them.
QString DayText(TDateTime Day) {
  static const char *const Days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char *const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int y = 0, m = 0, d = 0;
  DecodeDate(Day, y, m, d);
  const QDate date(y, m, d);
  // dayOfWeek runs from 1 for Monday to 7 and months from 1 to 12, while the arrays start at 0.
  // Tuesday 5 March gives Days[1] and Months[2], so "Tue 05 Mar".
  return QStringLiteral("%1 %2 %3")
      .arg(QLatin1String(Days[date.dayOfWeek() - 1]))
      .arg(d, 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(Months[m - 1]));
}

QString TypeText(TQEL_EventLogType Type) {
  switch (Type) {
  case eltInformation:
    return QStringLiteral("Inf");
  case eltWarning:
    return QStringLiteral("Warn");
  case eltError:
    return QStringLiteral("Err");
  case eltException:
    return QStringLiteral("Except");
  }
  return QString();
}

QString SessionMessage(const TLogSession &Session) {
  const bool noStart = Session.SessionStart() == TLogSession::UnknownDate();
  const bool noEnd = Session.SessionEnd() == TLogSession::UnknownDate();
  // The case of both dates missing has to be tested first, or it would be reported as a missing
  // start only.
  if (noStart && noEnd)
    return QStringLiteral("No session start or end dates");
  if (noStart)
    return QStringLiteral("No session start date");
  if (noEnd)
    return QStringLiteral("No session end date");
  return QString();
}

QString KnownDateText(TDateTime Value) {
  return Value == TLogSession::UnknownDate() ? QString() : DateTimeToStr(Value);
}

QLabel *BoldCaption(const QString &Text, QWidget *Parent) {
  auto *label = new QLabel(Text, Parent);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

// Closes and forgets the connection's file however the load ends.
class TOpenLogFile {
public:
  // The false keeps Qt from opening the connection at once, since file name and options must be
  // set before it opens.
  TOpenLogFile(const QString &Connection, const QString &FileName)
      : FDb(QSqlDatabase::database(Connection, false)) {
    FDb.setDatabaseName(FileName);
    // Read-only: viewing must never create or change a log file.
    FDb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!FDb.open())
      throw std::runtime_error(QStringLiteral("Cannot open the log file \"%1\": %2")
                                   .arg(FileName, FDb.lastError().text())
                                   .toStdString());
  }
  // Closes the file but leaves the connection registered, so the next load can use it again under
  // the same name.
  ~TOpenLogFile() { FDb.close(); }
  QSqlDatabase &Db() { return FDb; }

private:
  // Another handle to the registered connection, not a connection of its own. It has to be gone
  // before the frame's destructor calls removeDatabase.
  QSqlDatabase FDb;
};

} // namespace

// Marks a start or finish that is not known. The value is made once and compared for equality, so
// callers must test against this function and not a date of their own.
TDateTime TLogSession::UnknownDate() {
  static const TDateTime date = EncodeDate(100, 1, 1);
  return date;
}

// Counts errors and exceptions separately and takes the session's limits from events with exactly
// these two titles. A repeated title overwrites the earlier date; as the loader adds the newest
// rows first, the oldest one remains.
void TLogSession::AddEvent(std::unique_ptr<TLogEvent> Event) {
  if (Event->QEL_EventLogType() == eltException)
    ++FExceptionCount;
  else if (Event->QEL_EventLogType() == eltError)
    ++FErrorCount;
  if (Event->Title() == QLatin1String("Application Start"))
    FSessionStart = Event->EventDate();
  else if (Event->Title() == QLatin1String("Application Finish"))
    FSessionEnd = Event->EventDate();
  // Must stay last: the move leaves Event empty, and the lines above still read it.
  FEvents.push_back(std::move(Event));
}

TframeQelEventLogViewer::TframeQelEventLogViewer(QWidget *parent)
    : QFrame(parent), FvstTree(new QTreeWidget(this)), FpnlRight(new QWidget(this)),
      FmemEventDetails(new QPlainTextEdit(FpnlRight)), FpnlSessionDetail(new QWidget(FpnlRight)),
      FlblSessionStart(new QLabel(FpnlSessionDetail)),
      FlblSessionFinish(new QLabel(FpnlSessionDetail)),
      FConnectionName(QStringLiteral("QelLogViewer_") +
                      QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setObjectName(QStringLiteral("frameQelEventLogViewer"));
  FvstTree->setObjectName(QStringLiteral("vstTree"));
  FvstTree->setColumnCount(3);
  FvstTree->setHeaderLabels(
      {QStringLiteral("Event date"), QStringLiteral("Event type"), QStringLiteral("Message")});
  FvstTree->setUniformRowHeights(true);
  FvstTree->header()->resizeSection(0, 200);
  FvstTree->header()->resizeSection(1, 80);
  // Follows the current item, so moving through the tree with the keyboard updates the details
  // just as a click does.
  ConnectContained(FvstTree, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem *current, QTreeWidgetItem *) { NodeClick(current); });

  FpnlRight->setObjectName(QStringLiteral("pnlRight"));
  FmemEventDetails->setObjectName(QStringLiteral("memEventDetails"));
  FmemEventDetails->setReadOnly(true);
  FpnlSessionDetail->setObjectName(QStringLiteral("pnlSessionDetail"));
  FlblSessionStart->setObjectName(QStringLiteral("lblSessionStart"));
  FlblSessionFinish->setObjectName(QStringLiteral("lblSessionFinish"));
  auto *session = new QVBoxLayout(FpnlSessionDetail);
  session->addWidget(BoldCaption(QStringLiteral("Session Start"), FpnlSessionDetail));
  session->addWidget(FlblSessionStart);
  session->addWidget(BoldCaption(QStringLiteral("Session Finish"), FpnlSessionDetail));
  session->addWidget(FlblSessionFinish);
  session->addStretch();
  auto *right = new QVBoxLayout(FpnlRight);
  right->setContentsMargins(0, 0, 0, 0);
  // Both views share this layout, and NodeClick shows one while it hides the other.
  right->addWidget(FmemEventDetails);
  right->addWidget(FpnlSessionDetail);
  FpnlRight->hide();

  auto *splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(FvstTree);
  splitter->addWidget(FpnlRight);
  // Extra width is shared 3 to 2: of 500 added pixels the tree gets 300 and the details 200.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  auto *lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(splitter);

  // Only registers the connection; no file is opened until GetEventSessions runs.
  QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
}

TframeQelEventLogViewer::~TframeQelEventLogViewer() {
  // The tree refers to the sessions: empty it before they go.
  FvstTree->clear();
  FEventSessions.clear();
  // Qt wants no query or database handle in use at this point. The loader keeps its own inside a
  // block, so none outlives a load.
  QSqlDatabase::removeDatabase(FConnectionName);
}

void TframeQelEventLogViewer::GetEventSessions(const QString &FullFileName) {
  // Read into a new list so that a failed load leaves the shown tree and its objects intact.
  std::vector<std::unique_ptr<TLogSession>> sessions;
  {
    // Declared before the query, so the query is destroyed first and the file closes after it. The
    // block ends before the tree is touched.
    TOpenLogFile file(FConnectionName, FullFileName);
    QSqlQuery qryLogs(file.Db());
    if (!qryLogs.exec(QStringLiteral("select * from logs order by EventTime desc")))
      throw std::runtime_error(QStringLiteral("Cannot read the log file \"%1\": %2")
                                   .arg(FullFileName, qryLogs.lastError().text())
                                   .toStdString());
    const QSqlRecord rec = qryLogs.record();
    // "select *" promises no column order, so the positions are looked up by name once before the
    // loop.
    const int cTitle = rec.indexOf(QStringLiteral("Title"));
    const int cDetail = rec.indexOf(QStringLiteral("Detail"));
    const int cTime = rec.indexOf(QStringLiteral("EventTime"));
    const int cType = rec.indexOf(QStringLiteral("EventType"));
    const int cGuid = rec.indexOf(QStringLiteral("SessionGuid"));
    while (qryLogs.next()) {
      auto event = std::make_unique<TLogEvent>();
      QString when = qryLogs.value(cTime).toString();
      // StrToDateTime gets the date with slashes, so yyyy-mm-dd is passed on as yyyy/mm/dd.
      when.replace(QLatin1Char('-'), QLatin1Char('/'));
      event->SetEventDate(StrToDateTime(when));
      event->SetTitle(qryLogs.value(cTitle).toString());
      event->SetDetail(qryLogs.value(cDetail).toString());
      const int type = qryLogs.value(cType).toInt();
      // Checked before the cast so that no number outside the enum gets in. Such a row is kept and
      // shown as information.
      event->SetQEL_EventLogType(type >= eltInformation && type <= eltException
                                     ? TQEL_EventLogType(type)
                                     : eltInformation);
      const QString guid = qryLogs.value(cGuid).toString();
      TLogSession *session = nullptr;
      // Rows come newest first, so a session takes its place in the list by its latest event. Rows
      // with an empty GUID all fall into one session.
      for (const auto &s : sessions)
        if (s->SessionGUID() == guid) {
          session = s.get();
          break;
        }
      if (!session) {
        // Held by pointer, so the objects stay where they are when the vector grows or is moved;
        // the address taken here and those in the tree rely on it.
        sessions.push_back(std::make_unique<TLogSession>(guid));
        session = sessions.back().get();
      }
      session->AddEvent(std::move(event));
    }
  }
  // Has to come before the assignment, which destroys the old sessions that the items still point
  // to.
  FvstTree->clear();
  FEventSessions = std::move(sessions);
  RebuildTree();
}

void TframeQelEventLogViewer::RebuildTree() {
  FpnlRight->hide();
  FvstTree->clear();
  const QColor red(Qt::red);
  for (const auto &session : FEventSessions) {
    // Cutting off the time gives sessions of one day the same whole number, 45000.75 becoming
    // 45000, so the exact comparison below works. A session with an unknown start goes under the
    // day of UnknownDate.
    const TDateTime day = TDateTime(Trunc(session->SessionStart()));
    QTreeWidgetItem *dayNode = nullptr;
    // The whole top level is searched, not just the last item: sessions are ordered by latest
    // event, so start days need not come in sequence.
    for (int i = 0; i < FvstTree->topLevelItemCount(); ++i) {
      QTreeWidgetItem *n = FvstTree->topLevelItem(i);
      if (n->data(0, ObjectRole).toDouble() == day) {
        dayNode = n;
        break;
      }
    }
    if (!dayNode) {
      dayNode = new QTreeWidgetItem(FvstTree, {DayText(day)});
      dayNode->setData(0, KindRole, nkDay);
      dayNode->setData(0, ObjectRole, day);
    }
    auto *sessionNode = new QTreeWidgetItem(
        dayNode, {QStringLiteral("Session"), QString(), SessionMessage(*session)});
    sessionNode->setData(0, KindRole, nkSession);
    sessionNode->setData(0, ObjectRole, QVariant::fromValue<quintptr>(quintptr(session.get())));
    // One such session is enough to turn the day red, and later sessions of that day do not reset
    // it. Warnings have no effect here.
    if (session->ErrorCount() > 0 || session->ExceptionCount() > 0) {
      dayNode->setForeground(0, red);
      sessionNode->setForeground(0, red);
    }
    for (const auto &event : session->Events()) {
      auto *node =
          new QTreeWidgetItem(sessionNode, {DateTimeToStr(event->EventDate()),
                                            TypeText(event->QEL_EventLogType()), event->Title()});
      node->setData(0, KindRole, nkEvent);
      node->setData(0, ObjectRole, QVariant::fromValue<quintptr>(quintptr(event.get())));
      if (event->QEL_EventLogType() == eltWarning)
        node->setForeground(1, Olive);
      else if (event->QEL_EventLogType() >= eltError)
        node->setForeground(1, red);
    }
  }
  FvstTree->expandAll();
}

void TframeQelEventLogViewer::NodeClick(QTreeWidgetItem *Node) {
  // Hidden first, so that a day item or an empty selection leaves no old details on show.
  FpnlRight->hide();
  if (!Node)
    return;
  const int kind = Node->data(0, KindRole).toInt();
  // Means something only for sessions and events; for a day the role holds a date, and the value
  // read here goes unused.
  const quintptr object = Node->data(0, ObjectRole).value<quintptr>();
  if (kind == nkEvent) {
    // The cast trusts the kind, so RebuildTree must always store kind and address as a matching
    // pair.
    const auto *event = reinterpret_cast<const TLogEvent *>(object);
    FmemEventDetails->setPlainText(event->Detail());
    FpnlSessionDetail->hide();
    FmemEventDetails->show();
    FpnlRight->show();
  } else if (kind == nkSession) {
    const auto *session = reinterpret_cast<const TLogSession *>(object);
    // An unknown date leaves its label blank, which also clears the text of the session shown
    // before.
    FlblSessionStart->setText(KnownDateText(session->SessionStart()));
    FlblSessionFinish->setText(KnownDateText(session->SessionEnd()));
    FmemEventDetails->hide();
    FpnlSessionDetail->show();
    FpnlRight->show();
  }
}

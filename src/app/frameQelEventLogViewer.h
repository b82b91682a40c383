#pragma once
// Shows one month file of the event log as a tree: days, the program runs of each day, and the
// entries of each run, with the details of the clicked entry or run beside it.

#include "uDelphiFormat.h"
#include "uLogEvent.h"

#include <QFrame>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// One run of the program within a log file.
class TLogSession {
public:
  // The earliest date there is (1 January 100): the start or end is not known.
  static TDateTime UnknownDate();

  explicit TLogSession(const QString &SessionGUID) : FSessionGUID(SessionGUID) {}
  // Appends the entry, counts errors and exceptions, and takes the run's start and finish from
  // the "Application Start" and "Application Finish" entries.
  void AddEvent(std::unique_ptr<TLogEvent> Event);

  int ErrorCount() const { return FErrorCount; }
  TDateTime SessionStart() const { return FSessionStart; }
  TDateTime SessionEnd() const { return FSessionEnd; }
  const QString &SessionGUID() const { return FSessionGUID; }
  const std::vector<std::unique_ptr<TLogEvent>> &Events() const { return FEvents; }
  int ExceptionCount() const { return FExceptionCount; }
  int WarningCount() const { return FWarningCount; }

private:
  int FErrorCount = 0;
  TDateTime FSessionStart = UnknownDate();
  TDateTime FSessionEnd = UnknownDate();
  QString FSessionGUID;
  std::vector<std::unique_ptr<TLogEvent>> FEvents;
  int FExceptionCount = 0;
  int FWarningCount = 0; // kept for the record layout; warnings are not counted
};

class TframeQelEventLogViewer : public QFrame {
  Q_OBJECT
public:
  explicit TframeQelEventLogViewer(QWidget *parent = nullptr);
  ~TframeQelEventLogViewer() override;

  // Loads a log file and rebuilds the tree. Raises EConvertError for an entry whose time cannot
  // be read and std::runtime_error when the file cannot be read; the tree then keeps what it
  // showed.
  void GetEventSessions(const QString &FullFileName);

  const std::vector<std::unique_ptr<TLogSession>> &EventSessions() const { return FEventSessions; }
  QTreeWidget *vstTree() const { return FvstTree; }
  QWidget *pnlRight() const { return FpnlRight; }
  QPlainTextEdit *memEventDetails() const { return FmemEventDetails; }
  QWidget *pnlSessionDetail() const { return FpnlSessionDetail; }
  QLabel *lblSessionStart() const { return FlblSessionStart; }
  QLabel *lblSessionFinish() const { return FlblSessionFinish; }

private:
  void RebuildTree();
  void NodeClick(QTreeWidgetItem *Node);

  QTreeWidget *FvstTree;
  QWidget *FpnlRight;
  QPlainTextEdit *FmemEventDetails;
  QWidget *FpnlSessionDetail;
  QLabel *FlblSessionStart;
  QLabel *FlblSessionFinish;
  QString FConnectionName;
  std::vector<std::unique_ptr<TLogSession>> FEventSessions;
};

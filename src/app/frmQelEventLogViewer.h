#pragma once
// The "Event Log" window: picks one month file of the event log and shows it in the viewer
// frame.

#include "uSingle.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QToolButton;
class TdmQelLoggingSingle;
class TframeQelEventLogViewer;

// One month file of the logs folder.
class TLogFileForList {
public:
  explicit TLogFileForList(const QString &LogFilename) : FLogFilename(LogFilename) {}
  // "Jun 2023" for "..._202306.qellog"; the file name itself when it has no date.
  QString GetTitle() const;
  const QString &LogFilename() const { return FLogFilename; }

private:
  QString FLogFilename; // without folder
};

class TfrmQelEventLogViewer : public QDialog {
  Q_OBJECT
public:
  explicit TfrmQelEventLogViewer(QWidget *parent = nullptr);
  ~TfrmQelEventLogViewer() override;

  // The folder the month files are listed from.
  QString LogsFolder() const;
  const std::vector<std::unique_ptr<TLogFileForList>> &LogFiles() const { return FLogFiles; }
  QComboBox *cbLogFiles() const { return FcbLogFiles; }
  QToolButton *tbOpenLogFolder() const { return FtbOpenLogFolder; }
  TframeQelEventLogViewer *frameViewer() const { return FframeViewer; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void ListLogFiles();
  void FormShow();
  void cbLogFilesClick();
  void tbOpenLogFolderClick();

  TSingletonRef<TdmQelLoggingSingle> FdmQelLoggingSingle;
  std::vector<std::unique_ptr<TLogFileForList>> FLogFiles;
  QComboBox *FcbLogFiles;
  QToolButton *FtbOpenLogFolder;
  TframeQelEventLogViewer *FframeViewer;
};

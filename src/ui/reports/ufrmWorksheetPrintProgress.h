#pragma once
// "SAP Worksheet Print": the progress window of the batch print of SAP reports. It is driven
// only by TWorkSheetProgressMessage: ten units of the bar per dwelling, each step two units,
// never into the next dwelling's ten before that dwelling begins. Cancel (or Esc) sets
// Cancelled, which the batch print reads between its steps; the window lets the GUI process
// pending events after every message, which is how that click is seen.
//
// Entry point for the batch print:
//   TfrmWorksheetPrintProgress progress(mainWindow);
//   progress.SetSaveDirectory(projectFolder);
//   bus.SendMessage(TWorkSheetProgressMessage(wsptStart, QString(), count));
//   progress.show();
//   ... wsptNewDwelling, wsptConnectToApi, wsptSavePDF ... while (!progress.Cancelled())
//   bus.SendMessage(TWorkSheetProgressMessage(wsptFinish, QString(), count));
//   progress.exec();

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QUrl;
class TWorkSheetProgressMessage;

class TfrmWorksheetPrintProgress : public QDialog {
  Q_OBJECT

public:
  explicit TfrmWorksheetPrintProgress(QWidget *Owner = nullptr);
  ~TfrmWorksheetPrintProgress() override;

  bool Cancelled() const { return FCancelled; }
  const QString &SaveDirectory() const { return FSaveDirectory; }
  void SetSaveDirectory(const QString &Value) { FSaveDirectory = Value; }
  int DwellingsStarted() const { return FDwellingsStarted; }

  void WorkSheetProgressListener(const TWorkSheetProgressMessage &Message);
  void btnCancelClick();
  void btnShowInFolderClick();

  // The desktop's shell; tests replace it.
  std::function<void(const QUrl &)> OpenUrl;

  QLabel *lblStatus = nullptr;
  QLabel *lblDwellingName = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnClose = nullptr;
  QPushButton *btnShowInFolder = nullptr;

public slots:
  // Esc presses Cancel while it is there; the window is never closed by it.
  void reject() override;

private:
  void Step();

  bool FCancelled = false;
  int FDwellingsStarted = 0;
  QString FSaveDirectory;
  int FWorkheetProgressMessageID = 0;
};

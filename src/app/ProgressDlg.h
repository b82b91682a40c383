#pragma once
// The shared progress dialog: a status line and a log of what is being done.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TProgressDlg : public QDialog {
  Q_OBJECT
public:
  explicit TProgressDlg(QWidget *owner);

  QLabel *lblStatus() const { return FStatus; }
  QPlainTextEdit *memo() const { return FMemo; }

private:
  QLabel *FStatus;
  QPlainTextEdit *FMemo;
  QPushButton *FClose;
};

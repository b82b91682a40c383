#pragma once
// The windows of the start-up checks: problems writing where the program must, and missing
// data files.

#include "ufrmSeriousError.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmSeriousError : public QDialog {
  Q_OBJECT
public:
  TfrmSeriousError(const QStringList &lines, QWidget *parent = nullptr);
  QPlainTextEdit *memErrors() const { return FMemErrors; }
  QPushButton *btnSendSupportRequest() const { return FSupport; }

private:
  QPlainTextEdit *FMemErrors;
  QPushButton *FSupport;
};

class TfrmQelErrors : public QDialog {
  Q_OBJECT
public:
  TfrmQelErrors(const TQelFilenames &filenames, QWidget *parent = nullptr);
  QPlainTextEdit *memErrors() const { return FMemErrors; }

private:
  const TQelFilenames &FQelFilenames; // not owned
  QPlainTextEdit *FMemErrors;
};

// Shows the two windows modally for the start-up checks.
class TStartupErrorWindows : public IStartupErrorWindows {
public:
  void ShowSeriousErrors(const QStringList &lines) override;
  void ShowDataFileErrors(const TQelFilenames &filenames) override;
};

#pragma once
// The support window that lists the facts of the system-information singleton, with the rows
// that could not be found in red, and saves them as a text file.

#include "uSingle.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTreeWidget;
class TWYSystemInformation;

class TfrmSystemInformation : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSystemInformation(QWidget *parent = nullptr);
  ~TfrmSystemInformation() override;

  // Writes one line per row: "%s -- %s (%s)" with an error, else "%s -- %s". False when the
  // file cannot be written (the user has been told).
  bool SaveToFile(const QString &FileName);

  // The save dialog; tests replace it. Returns the chosen file or empty.
  using TSaveFileChooser = std::function<QString(QWidget *parent)>;
  void SetSaveFileChooser(TSaveFileChooser Chooser) { FSaveFileChooser = std::move(Chooser); }

  QTreeWidget *vtInf() const { return FvtInf; }
  QPushButton *btnOK() const { return FbtnOK; }
  QPushButton *btnSave() const { return FbtnSave; }
  TWYSystemInformation *WYSystemInformation() const { return FWYSystemInformation.get(); }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void FormShow();
  void btnSaveClick();

  TSingletonRef<TWYSystemInformation> FWYSystemInformation;
  QTreeWidget *FvtInf;
  QPushButton *FbtnOK;
  QPushButton *FbtnSave;
  TSaveFileChooser FSaveFileChooser;
};

// Registers the system information with the application singleton and gives it the screen and
// printer facts of the GUI. Call once at start-up, before the application singleton is made.
void RegisterSystemInformation();

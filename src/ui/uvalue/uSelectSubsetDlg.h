#pragma once
// "Subset Selection": picks one board schedule out of a taper export file that holds several.
// The caller fills SubsetLB with the schedules' subset lines and reads the selected line after
// OK. One instance serves the whole run.

#include <QDialog>

class QListWidget;
class QPushButton;

class TSelectSubsetDlg : public QDialog {
  Q_OBJECT

public:
  explicit TSelectSubsetDlg(QWidget *parent = nullptr);

  // The shared instance, created on first use and freed when the application ends.
  static TSelectSubsetDlg &Shared();

  // Closing with OK needs a selected line; false (after the message) keeps the dialog open.
  bool FormCloseQuery();
  void done(int result) override;

  QListWidget *SubsetLB = nullptr;
  QPushButton *OKBtn = nullptr;
  QPushButton *CancelBtn = nullptr;
};

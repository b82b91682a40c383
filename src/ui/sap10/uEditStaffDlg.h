#pragma once
// "Advisors & Representatives": the program's technical advisors and local representatives in
// two editable grids. On OK both lists are rebuilt from their grids and saved.

#include <QDialog>

class QTableWidget;

class TEditStaffDlg : public QDialog {
  Q_OBJECT
public:
  explicit TEditStaffDlg(QWidget *parent = nullptr);

  QTableWidget *TechAdvisorsSG = nullptr;
  QTableWidget *RepsSG = nullptr;

public slots:
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;
};

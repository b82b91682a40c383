#pragma once
// "Edit Clients": the program's clients list in one editable grid. On OK the list is rebuilt
// from the grid; the caller saves it.

#include <QDialog>

class QTableWidget;

class TEditClientsForm : public QDialog {
  Q_OBJECT
public:
  explicit TEditClientsForm(QWidget *parent = nullptr);

  QTableWidget *ClientsListSG = nullptr;

public slots:
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;
};

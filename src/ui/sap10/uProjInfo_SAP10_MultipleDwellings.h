#pragma once
// "Project Information & Options", shown as "Project Address": the six project address lines
// of a group of SAP 10 dwellings assessed together. The opener fills and reads the edits.

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class TProjInfo_SAP10_MultipleDwellings : public QDialog {
  Q_OBJECT
public:
  explicit TProjInfo_SAP10_MultipleDwellings(QWidget *parent = nullptr);

  std::array<QLineEdit *, 6> Project{}; // Project1 .. Project6 (post code)
  QPushButton *OKBtn = nullptr;

protected:
  void keyPressEvent(QKeyEvent *Event) override;
  bool eventFilter(QObject *Watched, QEvent *Event) override;
};

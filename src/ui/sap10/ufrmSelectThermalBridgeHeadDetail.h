#pragma once
// "Lintel Type": which lintel junction the openings imported into the Htb table take. One
// shared instance serves the program; it keeps its last choice between uses.

#include <QDialog>
#include <QString>

class QListWidget;

class TSelectThermalBridgeHeadDetailDlg : public QDialog {
  Q_OBJECT

public:
  explicit TSelectThermalBridgeHeadDetailDlg(QWidget *parent = nullptr);

  // "E1" for the first item, "E2" for the second; empty when nothing is selected.
  QString LintelCode() const;

  QListWidget *LintelTypeLB = nullptr;

public slots:
  // Anything but Cancel needs a selection.
  void done(int Result) override;
};

// The program's one lintel dialog, made on first use; FreeSelectThermalBridgeHeadDetailDlg
// destroys it (the main window's shared dialogs at their end, tests after each case).
TSelectThermalBridgeHeadDetailDlg &SelectThermalBridgeHeadDetailDlg();
void FreeSelectThermalBridgeHeadDetailDlg();

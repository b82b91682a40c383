#pragma once
// Fixed help windows of the layer editor: thermal bridge types, mechanical-fastener
// correction and air-gap correction. Created for each showing and freed after it.

#include <QDialog>

class QLabel;

// "Thermal Bridge Types": a picture of one- and two-dimensional bridges and a close button.
class TThermalBridgeDlg : public QDialog {
  Q_OBJECT

public:
  explicit TThermalBridgeDlg(QWidget *parent = nullptr);
  QLabel *PictureImage = nullptr;
};

// "Correction for mechanical fasteners".
class TMechFastersHelpDlg : public QDialog {
  Q_OBJECT

public:
  explicit TMechFastersHelpDlg(QWidget *parent = nullptr);
  static QStringList HelpLines();
};

// "Air Gap Correction", with OK and Cancel.
class TGapHelpDlg : public QDialog {
  Q_OBJECT

public:
  explicit TGapHelpDlg(QWidget *parent = nullptr);
  static QStringList HelpLines();
};

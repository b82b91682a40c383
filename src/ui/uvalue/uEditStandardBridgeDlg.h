#pragma once
// "Bridge Details": type, material, proportion and conductivity of one of the user's standard
// repeating thermal bridges. A shared instance; the caller fills the boxes and reads them
// after OK.

#include <QDialog>

class QLineEdit;

class TEditStandardBridgeDlg : public QDialog {
  Q_OBJECT

public:
  explicit TEditStandardBridgeDlg(QWidget *parent = nullptr);

  // The shared instance, created on first use and freed when the application ends.
  static TEditStandardBridgeDlg &Shared();

  // The checks of closing with OK, in order; false after the message.
  bool Validate();
  void done(int result) override;

  QLineEdit *StandardBridgeFractionsEC = nullptr; // "Type"
  QLineEdit *BridgeNameEC = nullptr;              // "Material"
  QLineEdit *ProportionBridgedEC = nullptr;
  QLineEdit *BridgeConductivityEC = nullptr; // [W/mK]
};

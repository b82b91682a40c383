#pragma once
// The building-description dialog: the name of a SAP 10 dwelling or group and, for a new
// dwelling, its SAP 10 version.

#include "ufrmNameDialog.h"

class QGroupBox;
class QRadioButton;

class TfrmBuildingDescription : public TfrmNameDialog {
  Q_OBJECT
public:
  explicit TfrmBuildingDescription(QWidget *parent = nullptr);

  bool Is10_3() const;
  void SetIs10_3(bool value);

  QGroupBox *SAPVersionRG() const { return FSAPVersionRG; }

protected:
  // A disabled name edit means the name is not being changed (version only).
  bool NameBeingChanged() const override;

private:
  QGroupBox *FSAPVersionRG = nullptr;
  QRadioButton *Frb10_2 = nullptr;
  QRadioButton *Frb10_3 = nullptr;
};

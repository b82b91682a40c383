#pragma once
// " Correction for mechanical fasteners ": one entry of the fastener-correction list (alpha,
// fastener lambda or point transmittance, number per m2, cross-section, recess). A shared
// instance; the caller fills the boxes and reads them after OK.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

class TEditCorrectionsForm : public QDialog {
  Q_OBJECT

public:
  explicit TEditCorrectionsForm(QWidget *parent = nullptr);

  // The shared instance, created on first use and freed when the application ends.
  static TEditCorrectionsForm &Shared();

  // Labels and enabled boxes follow the point box; also called by the layer editor after it
  // sets the box.
  void UsePointThermalTransmittanceCBClick();

  // A trimmed description must be there; false after the message.
  bool Validate();
  void done(int result) override;

  QLineEdit *DescriptionEC = nullptr;
  QLineEdit *AlphaEC = nullptr; // [1/m]
  QLabel *FastenerTCST = nullptr;
  QLabel *FastenerTCSTU = nullptr;
  QLineEdit *FastenerTCEC = nullptr; // [W/mK] or [W/K]
  QLineEdit *FastenerpmEC = nullptr;
  QLineEdit *FastenersxAreaEC = nullptr; // [mm2]
  QLineEdit *RecessEC = nullptr;         // [mm]
  QCheckBox *UsePointThermalTransmittanceCB = nullptr;
};

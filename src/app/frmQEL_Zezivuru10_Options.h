/*
 * Declares a tabbed dialog whose edits, check boxes and radio buttons are child controls handed
 * out through read-only accessors. Two replaceable chooser functions stand between the button
 * handlers and the platform's file dialogs, so a choice can be supplied without opening one. The
 * check boxes have no member of their own: they share one list and are reached by settings key.
 * The button handlers are public and take no arguments, so they can be called directly without a
 * click.
 */
#pragma once
// The program options dialog: print, U-value and TIMSA-logo settings and the user data folder,
// stored in the main ini file and the registry when the user presses OK.

#include "frmQelBase.h"
#include "uSingle.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TQelSingle;

class TfrmQEL_Zezivuru10_Options : public TfrmQelBase {
  Q_OBJECT
public:
  explicit TfrmQEL_Zezivuru10_Options(QWidget *parent = nullptr);
  ~TfrmQEL_Zezivuru10_Options() override;

  // The platform's dialogs; tests replace them. Each returns the choice or empty.
  using TChooser = std::function<QString(QWidget *parent, const QString &start)>;
  // The given function is moved in and replaces the earlier one completely; there is no chain back
  // to the platform dialog.
  void SetFolderChooser(TChooser Chooser) { FFolderChooser = std::move(Chooser); }
  void SetPictureChooser(TChooser Chooser) { FPictureChooser = std::move(Chooser); }

  // The button handlers.
  void OpenUserDataFolderBTClick();
  void SelectUserDataFolderBTClick();
  void btnSelectTIMSAImaGEClick();
  void OKBtnClick();

  // These accessors return the stored pointers as they are, so they give null until the matching
  // control has been assigned.
  QTabWidget *PageControl() const { return FPageControl; }
  QLineEdit *edUserDataFolder() const { return FedUserDataFolder; }
  QLineEdit *edTIMSAFileName() const { return FedTIMSAFileName; }
  QLabel *imgTIMSA() const { return FimgTIMSA; }
  QLabel *lblFileNotFound() const { return FlblFileNotFound; }
  QLineEdit *edTIMSATop() const { return FedTIMSATop; }
  QLineEdit *edTIMSALeft() const { return FedTIMSALeft; }
  QLineEdit *edTIMSAWidth() const { return FedTIMSAWidth; }
  QLineEdit *edScreedConductivity() const { return FedScreedConductivity; }
  QLineEdit *edWatermarkText() const { return FedWatermarkText; }
  QLineEdit *edWatermarkTextAngle() const { return FedWatermarkTextAngle; }
  QLineEdit *edWatermarkTextSize() const { return FedWatermarkTextSize; }
  QRadioButton *rbAdjustAtAllTemperatures() const { return FrbAdjustAll; }
  QRadioButton *rbAdjustAbove23() const { return FrbAdjustAbove23; }
  QPushButton *OKBtn() const { return FOKBtn; }
  QPushButton *CancelBtn() const { return FCancelBtn; }
  // The check box of a settings key ("PrintHeader", "DontShowProportionalUvalue", ...).
  QCheckBox *CheckBoxOf(const QString &Key) const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BuildControls();
  void AfterConstruction();
  void FormShow();
  void LoadTIMSAImage(const QString &FileName);
  QCheckBox *AddCheckBox(const QString &Key, const QString &Caption, QWidget *Parent);

  TSingletonRef<TQelSingle> FQelSingle;
  TChooser FFolderChooser;
  TChooser FPictureChooser;

  // Null defaults make a read before the controls are built give a null pointer instead of a stray
  // address.
  QTabWidget *FPageControl = nullptr;
  QWidget *FtsOptions = nullptr;
  QLineEdit *FedUserDataFolder = nullptr;
  QLineEdit *FedTIMSAFileName = nullptr;
  QLabel *FimgTIMSA = nullptr;
  QLabel *FlblFileNotFound = nullptr;
  QLineEdit *FedTIMSATop = nullptr;
  QLineEdit *FedTIMSALeft = nullptr;
  QLineEdit *FedTIMSAWidth = nullptr;
  QLineEdit *FedScreedConductivity = nullptr;
  QLineEdit *FedWatermarkText = nullptr;
  QLineEdit *FedWatermarkTextAngle = nullptr;
  QLineEdit *FedWatermarkTextSize = nullptr;
  QRadioButton *FrbAdjustAll = nullptr;
  QRadioButton *FrbAdjustAbove23 = nullptr;
  QPushButton *FOKBtn = nullptr;
  QPushButton *FCancelBtn = nullptr;
  // A list of plain pointers deletes nothing when it goes, so a check box added here needs a Qt
  // parent to free it.
  QList<QCheckBox *> FCheckBoxes;
};

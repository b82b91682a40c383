#pragma once
// "Identity Options": the modal editor of the 20 report identity sets (company block, logos,
// disclaimers, date and project-item blocks) and of the options that apply to all of them. OK
// saves them to the main ini file and the disclaimer files; "Save And Preview" saves and shows
// the sample U-value report "Test U-value" in the caller's U-value report window.
//
// While the dialog exists the current project is a preview project ("Preview Project"), so the
// sample report never shows or touches the user's project; the real one is put back on every
// way out (an exception included), is never marked changed, and the preview project is never
// saved. Cancel leaves the sets and the all-identity options as they were when the dialog opened
// (or when it last saved): only OK and "Save And Preview" change them.
//
// Entry point (worksheets window, PEA window, main window):
//   TfrmIdentityOptions d(this);
//   d.SetPreviewForm(uvalueCard->GetfrmUValueReportLegacy());
//   d.SelectIdentity(listIndex);   // optional: 0 none, n set n
//   d.exec();

#include "uCompanyDetails.h"
#include "uUvalueReportItems.h"
#include "uUvalueReportWindow.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QUrl;
class TConstruction;
class TUvalueAndSAPProject;

class TfrmIdentityOptions : public QDialog {
  Q_OBJECT

public:
  explicit TfrmIdentityOptions(QWidget *Owner = nullptr);
  ~TfrmIdentityOptions() override;

  TfrmUValueReport *PreviewForm() const { return FPreviewForm; }
  void SetPreviewForm(TfrmUValueReport *Value);
  // Selects the identity of a worksheets-style list (0 none, n set n) and loads it.
  void SelectIdentity(int ListIndex);
  int CurrentIdentity() const { return FCurrentIdentity; }
  TConstruction *SampleConstruction() const { return FConstruction.get(); }
  TUvalueAndSAPProject *PreviewProject() const { return FProjectSwap.Preview(); }

  void CompanyDetailsArrayCBChange();
  void OKBtnClick();
  void btnSaveAndPreviewClick();
  void LocateImageBTClick();
  void LocateFooterImageBtnClick();
  void LogoFileNameECExit();
  void FooterLogoFileNameECExit();
  void cbPrintDateClick();
  void cbPrintProjectItemsClick();
  void BitBtn1Click();

  void ControlsToRecord();
  void RecordToControls();
  void SaveIdentities();
  void SaveAndPreview();

  // Seams for the file dialog and the desktop's shell (tests answer them).
  std::function<QString(QWidget *Parent)> ChooseImageFile;
  std::function<void(const QUrl &)> OpenUrl;

  QComboBox *CompanyDetailsArrayCB = nullptr;
  QTabWidget *PageControl = nullptr;
  // Identity
  QLineEdit *NameEC = nullptr, *Address1EC = nullptr, *Address2EC = nullptr, *Address3EC = nullptr,
            *PhoneFaxEC = nullptr, *EmailEC = nullptr;
  QCheckBox *cbPrintCompanyDetails = nullptr;
  QLineEdit *LogoFileNameEC = nullptr;
  QPushButton *LocateImageBT = nullptr;
  QLabel *imgLogo = nullptr, *lblLogoFileNotFound = nullptr;
  QLineEdit *edtLogoTop = nullptr, *edtLogoLeft = nullptr, *edtLogoWidth = nullptr,
            *edtAddressTop = nullptr, *edtAddressLeft = nullptr;
  QCheckBox *cbShowOnAllPages = nullptr;
  QLineEdit *FooterLogoFileNameEC = nullptr;
  QPushButton *LocateFooterImageBtn = nullptr;
  QLabel *imgFooterLogo = nullptr, *lblFooterFileNotFound = nullptr;
  QLineEdit *edtFooterLogoTop = nullptr, *edtFooterLogoLeft = nullptr,
            *edtFooterLogoWidth = nullptr, *edtFooterDisclaimerTop = nullptr;
  // Additional
  QCheckBox *cbPrintConstructionDate = nullptr;
  QCheckBox *cbPrintDate = nullptr, *cbPrintDateOnAllPages = nullptr, *cbDateIncludeTime = nullptr;
  QComboBox *cbDateFontColour = nullptr;
  QLineEdit *edtDateFontSize = nullptr, *edtDateTop = nullptr, *edtDateLeft = nullptr;
  QFontComboBox *fontDate = nullptr;
  QCheckBox *cbPrintProjectItems = nullptr, *cbPrintProjectItemsOnAllPages = nullptr;
  QLineEdit *edtProjectItemsFontSize = nullptr, *edtProjectItemsTop = nullptr,
            *edtProjectItemsLeft = nullptr;
  // U-value Competent Members
  QLineEdit *edt_UCM_Top = nullptr, *edt_UCM_Left = nullptr;
  // Disclaimers
  QPlainTextEdit *DefaultUvalueDisclaimerEC = nullptr, *DefaultSAPDisclaimerEC = nullptr;
  QPlainTextEdit *UvalueDisclaimerEC = nullptr, *SAPDisclaimerEC = nullptr;
  QLineEdit *edtDisclaimerUvalueFontSize = nullptr, *edtDisclaimerSAPFontSize = nullptr;
  QCheckBox *cbPrintUvalueDisclaimerOnSeparatePage = nullptr;
  // All Options
  QCheckBox *PrintUvalueDisclaimerCB = nullptr, *zPrintLogoCB = nullptr,
            *OmitFilenameOnPrintoutCB = nullptr;
  QLineEdit *WatermarkTextEC = nullptr, *WatermarkAngleEC = nullptr, *WatermarkSizeEC = nullptr;
  QCheckBox *PrintWatermarkTextCB = nullptr;
  // Bottom
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *btnSaveAndPreview = nullptr,
              *BitBtn1 = nullptr;
  QStatusBar *StatusBar = nullptr;

  void done(int Result) override;

private:
  // What Cancel restores: every set and every option that applies to all of them.
  struct TSnapshot {
    std::array<CompanyDetailsForPrintRecord, CompanyDetailsSetCount> Sets;
    QString DefaultSAP, DefaultUvalue;
    bool PrintUvalueDisclaimer = false, PrintHeader = false, OmitFilenameOnPrintout = false;
    int CompanyDetailsIndex = 1;
    TUvalueWatermarkOptions Watermark;
  };
  TSnapshot TakeSnapshot() const;
  void Restore(const TSnapshot &S);
  void FillIdentityNames();
  void ShowPicture(QLabel *Picture, QLabel *NotFound, const QString &FileName);
  void FormClose();

  // The preview project in the place of the current one; the real one goes back when this is
  // destroyed or restored early, also when the dialog's construction fails half-way. Neither
  // making nor freeing the preview project touches the user's copied layer.
  class TPreviewProjectSwap {
  public:
    TPreviewProjectSwap();
    ~TPreviewProjectSwap();
    TPreviewProjectSwap(const TPreviewProjectSwap &) = delete;
    TPreviewProjectSwap &operator=(const TPreviewProjectSwap &) = delete;
    TUvalueAndSAPProject *Preview() const { return FPreview.get(); }
    TUvalueAndSAPProject *Real() const { return FReal; }
    void PutRealProjectBack();

  private:
    std::unique_ptr<TUvalueAndSAPProject> FPreview;
    TUvalueAndSAPProject *FReal = nullptr;
    bool FSwapped = false;
  };

  int FCurrentIdentity = 1;
  QPointer<TfrmUValueReport> FPreviewForm;
  bool FPreviewFormIsShowing = false;
  bool FPreviewShown = false;                 // the sample went to the report windows
  TConstruction *FCardConstruction = nullptr; // what the preview form showed before; not owned
  std::unique_ptr<TConstruction> FConstruction;
  TPreviewProjectSwap FProjectSwap;
  TUvalueWatermarkOptions FWatermark; // in memory until saved
  TSnapshot FSaved;
  bool FFilling = false;
};

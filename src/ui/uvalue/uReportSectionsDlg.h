#pragma once
// "Sections To Print": what a U-value report holds (sections, identity, watermark, TIMSA logo,
// portal template) and whether print-all zips its files. The choices are the U-value print
// settings, section "Vuvazavi" of the main ini file; OK saves them, copies the section choice
// into SectionsToPrint() and broadcasts TUpdateUvalueReportFormsMessage (print options changed).
//
// Entry points for the main window (one dialog for the run, USectionsToPrintFrm()):
//   "Print All U-values":        USectionsToPrintFrm().PrintAllUvaluesForCurrentProject(project);
//   "Print All U-values (new)":  USectionsToPrintFrm().PrintAllUvaluesForCurrentProjectAPI(
//                                    project, templatesFetched, download);
// Report windows call Setup(construction, condensationRisk) and exec() it.

#include "uPrintAllUvalues.h"
#include "uUvalueReportItems.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TConstruction;
class TReportTemplate;
class TUvalueAndSAPProject;

// The U-value print settings.
struct TUvaluePrintSettings {
  bool PrintBridgeDetailsCBChecked = true;
  bool PrintTaperedInsulationCBChecked = true;
  bool PrintCondensationRiskAnaysisCBChecked = true;
  bool PrintIsoMoistureTableCBChecked = true;
  bool PrintSummertimeCondensationResultsCBChecked = true;
  bool PrintAdmittanceCBChecked = true;
  QString PrintUvalueWatermarkText = QStringLiteral("DRAFT");
  int PrintUvalueWatermarkTextAngle = 45; // [degrees]
  int PrintUvalueWatermarkTextSize = 80;  // [pt]
  bool PrintUvalueWatermarkTextBool = false;
  bool DefualtToPrintTIMSALogo = false; // written by the program options only
  int SavedCompanyDetailsPointer = 0;   // 1-based; 0 none chosen
  QString SavedUvaluetemplate;
  bool ZipAllUvalueReports = false;
};

class TUSectionsToPrintFrm : public QDialog {
  Q_OBJECT
public:
  explicit TUSectionsToPrintFrm(QWidget *Parent = nullptr);

  void Setup(TConstruction *aConstruction, bool CondensationRisk);
  static bool CanPrint(const QCheckBox *aCheckBox);
  TReportTemplate *GetSelectedReportTemplate() const;

  // Where a project without a file name writes its files; default: a folder dialog. Empty
  // answer: the run stops.
  std::function<QString()> ChooseFolder;
  // Asked before a modal show in a print-all; default exec(). Tests answer at once.
  std::function<int()> ShowModal;
  // Writes one report in the local run; default WriteUvalueReportPdf.
  TPrintAllUvalues::TWritePdf WritePdf;
  // Opens a folder after a run when the user asks; default the desktop's file manager.
  std::function<void(const QString &)> OpenFolder;

  // The local print-all of every construction of the project.
  TPrintAllUvalues::TResult PrintAllUvaluesForCurrentProject(TUvalueAndSAPProject &Project);
  // The portal print-all: the templates must have been fetched into SectionsToPrint() (false
  // TemplatesOK: the run does not start). Download fetches one construction's PDF for the
  // selected template.
  using TDownloadWithTemplate =
      std::function<bool(TConstruction &, const TReportTemplate &, QByteArray &, QString &)>;
  TPrintAllUvalues::TResult
  PrintAllUvaluesForCurrentProjectAPI(TUvalueAndSAPProject &Project, bool TemplatesOK,
                                      const TDownloadWithTemplate &Download);

  void LoadSettings();
  void SaveSettings() const;
  void SettingsToControls();
  void ControlsToSectionsToPrint();
  TUvaluePrintSettings &Settings() { return FSettings; }

  QComboBox *CompanyDetailsArrayCB = nullptr;
  QLabel *lblPrinterPaperSizeWarning = nullptr;
  QCheckBox *PrintSummerCondensationCB = nullptr;
  QCheckBox *PrintBridgeDetailsCB = nullptr;
  QCheckBox *CoverSheetCB = nullptr;
  QCheckBox *ISOMoisturePageCB = nullptr;
  QCheckBox *PrintAdmittanceCB = nullptr;
  QCheckBox *TaperedInsulationCB = nullptr;
  QCheckBox *PrintCondensationRiskAnalysisCB = nullptr;
  QCheckBox *PrintUvalueCalculationCB = nullptr;
  QCheckBox *zPrintTIMSALogoCB = nullptr;
  QCheckBox *PrintUvalueWatermarkTextCB = nullptr;
  QLineEdit *WatermarkTextEC = nullptr;
  QLineEdit *WatermarkTextAngleEC = nullptr;
  QLineEdit *WatermarkTextSizeEC = nullptr;
  QWidget *pnlTemplates = nullptr;
  QComboBox *TemplatesCB = nullptr;
  QWidget *pnlZip = nullptr;
  QCheckBox *ZipReportsCB = nullptr;

  // Every close: the identity follows the list; OK saves and broadcasts, others undo edits.
  void done(int Result) override;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void FormClose(int Result);
  int RunModal();
  QString OutputFolder(TUvalueAndSAPProject &Project);
  void OfferToOpenFolder(const QString &Message, const QString &LastOutput);

  TUvaluePrintSettings FSettings;
};

// The one dialog of the run, made on first use.
TUSectionsToPrintFrm &USectionsToPrintFrm();
// Frees it (shut-down).
void FreeUSectionsToPrintFrm();

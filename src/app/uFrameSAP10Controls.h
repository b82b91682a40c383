#pragma once
// The top of the SAP 10 dwelling card: a speed bar with one button per page of the SAP 10
// editor and a light per section showing how complete its data is, the report and EPC buttons,
// the current dwelling's name and SAP version, and the results of the last calculation. It
// keeps itself up to date from the message bus: the lights follow TAnomaliesUpDatedMessage, the
// results and the status text follow TCalculateMessage.
//
// Buttons of features not in this build keep their enabling rule (property "rule") but stay
// disabled (property "waiting"), as the main window's actions do.

#include <QFrame>
#include <QLabel>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QGroupBox;
class QHBoxLayout;
class QToolButton;
class TAnomaliesSingle;
class TCalcItem;
class TCalculateMessage;
class TEnergyAssessorAccreditationDetailsDlg;
class TfrmUValueReport;

// A section light; a click runs OnClick (contained).
class TLedImage : public QLabel {
public:
  TLedImage(const QString &Name, int Section, QWidget *Parent);
  int Section() const { return FSection; }
  // Red, orange or green for a section's complete status 0, 1 or 2; -1 before any validation.
  int Status() const { return FStatus; }
  void SetStatus(int Status);
  std::function<void()> OnClick;

protected:
  void mouseReleaseEvent(QMouseEvent *Event) override;

private:
  int FSection;
  int FStatus = -1;
};

class TframeSAP10Controls : public QFrame {
  Q_OBJECT
public:
  explicit TframeSAP10Controls(QWidget *Parent = nullptr);
  ~TframeSAP10Controls() override;

  // Opens the SAP 10 editor at a page (0 to 9); the main window assigns it.
  std::function<void(int PageIndex)> OnOpenEditWorksheet;

  const QString &DwellingName() const { return FDwellingName; }
  // Shows the name ("New" when empty) and the current SAP 10 dwelling's SAP version.
  void SetDwellingName(const QString &Value);
  // "Compliance..." and the PEA report only for a compliance result; a Scottish EPC rating
  // result may be lodged instead.
  void CheckForScotlandEPC();
  // The result XML of the last successful calculation shown; empty otherwise.
  const QString &CalcResults() const { return FCalcResults; }

  // Opens the editor at the page of a section (section - 2); raises while OnOpenEditWorksheet is
  // not assigned.
  void OpenEditSpeedBtnClick(int PageIndex);
  void OpenEditLEDClick(TLedImage *Led);

  static bool RuleEnabled(const QAbstractButton *Button);

  // EPC lodgement (uFrameSAP10ControlsEpc.cpp): the lodgement form for the shown result, then
  // the EPC manager when it lodged; without accreditation details the accreditation dialog.
  void sbEpcRequestClick();
  void sbEpcRequestManagementClick();
  void ShowEpcManagementForm();
  // "Predictive Energy Assessment Report": the PEA window of the current SAP 10 dwelling with
  // the card's result, modal, freed afterwards.
  void sbPredictiveEnergyAssessmentReportClick();
  // The U-value report window the identity options preview on; the main window assigns it.
  std::function<TfrmUValueReport *()> GetPreviewForm;

  QLabel *Label1 = nullptr;
  QLabel *pnlCalcResults = nullptr;
  QWidget *pnlCalcDisplay = nullptr;
  QLabel *lblEnergyRating = nullptr;
  QLabel *lblDwellingName = nullptr;
  QLabel *pnlSAPVersion = nullptr;
  QToolButton *sbBackToProject = nullptr;
  QToolButton *sbSave = nullptr;
  // The ten results in their display order: TER, DER, TDER, DDER, TPER, DPER, TFEE, DFEE, ISHD,
  // DSHD; each a captioned container holding its value panel.
  static constexpr int ResultCount = 10;
  QGroupBox *ResultContainer[ResultCount] = {};
  QLabel *ResultValue[ResultCount] = {};
  QGroupBox *Container(const QString &Caption) const;
  QLabel *Value(const QString &Caption) const;

  TLedImage *Led(int Section) const; // 1 to 11, 12 for LEDAssessment
  QToolButton *DwellingInfoButton = nullptr;
  QToolButton *sbAssessment = nullptr;
  QToolButton *sbWorksheets = nullptr;
  QToolButton *sbCompliance = nullptr;
  QToolButton *sbInputDataReport = nullptr;
  QToolButton *sbHelp = nullptr;
  QToolButton *sbEpcRequest = nullptr;
  QToolButton *sbEpcRequestManagement = nullptr;
  QToolButton *sbPredictiveEnergyAssessmentReport = nullptr;
  // The editor's page buttons, page 0 to 9.
  QToolButton *PageButton[10] = {};

private:
  void BuildControls();
  void AnomaliesChangeListener();
  void CalculateUpdateMessageListener(const TCalculateMessage &Message);
  void FillResults(const QString &ResultXml);
  void HideResults();
  void SetRule(QAbstractButton *Button, bool Enabled);
  // The lodgement button's tooltip: what it is missing while it is disabled.
  void ShowEpcRequestHint();
  void ConnectEpcButtons();

  TAnomaliesSingle *FAnomaliesSingle = nullptr; // counted reference
  int FCalcMessageID = 0;
  QString FCalcResults;
  QString FDwellingName;
  int FMessageId = 0;
  std::unique_ptr<TCalcItem> FCalcItem; // parses results for display only
  QHBoxLayout *FResultsRow = nullptr;
  TLedImage *FLeds[13] = {};
  TEnergyAssessorAccreditationDetailsDlg *FAccreditationDlg = nullptr; // made once, owned
};

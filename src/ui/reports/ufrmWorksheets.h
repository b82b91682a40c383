#pragma once
// "Worksheets": the full SAP worksheets of the current SAP 10 dwelling as the remote service
// computes them. After every successful calculation (while shown; else when next shown) the
// window builds the dwelling's XML on the GUI thread and sends it to the worksheet endpoint on a
// short-lived worker thread, parses the JSON reply and shows one worksheet at a time, one tab per
// worksheet kind the reply holds. "Print preview" prints a chosen set of worksheets; the
// identity button opens the identity options.
//
// Refreshes are numbered and one runs at a time: a calculation message makes any reply still
// on its way stale (it is dropped when it comes), and a refresh asked for while one runs starts
// when that one ends. So a stale worksheet is never shown. The worker only makes the call; its
// reply reaches the bus on the GUI thread ahead of the worker's end, so the reply listener runs
// before ThreadTerminated.
//
// Entry points for the main window (which keeps the one instance):
//   frmWorksheets = new TfrmWorksheets(this);
//   frmWorksheets->GetPreviewForm = [this] { return uvalueCard->GetfrmUValueReportLegacy(); };
//   actShowWorksheets / "Worksheets...":  frmWorksheets->show(); frmWorksheets->raise();
// The batch print uses frmWorksheetReportSelect() and dmWorksheetPrint().

#include "frmQelSaveFormPosition.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QString>
#include <functional>
#include <memory>

class QBuffer;
class QComboBox;
class QLabel;
class QPdfDocument;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QThread;
class QToolButton;
class TCalculateMessage;
class TfrmUValueReport;
class TfrmWorksheetReportSelect;
class TJsonParse;
class TPdfPagesView;
class TSAP10FileNameChanged;
class TWorksheetApiMessage;

class TfrmWorksheets : public TfrmQelsaveposition {
  Q_OBJECT

public:
  explicit TfrmWorksheets(QWidget *Owner = nullptr);
  ~TfrmWorksheets() override;

  TdmWorksheetPrint_Quelmark *dmWorksheetPrint() const { return FdmWorksheetPrint.get(); }
  TdmWorksheetPrint_Quelmark *dmWorksheetPrintForPreview() const {
    return FdmWorksheetPrintForPreview.get();
  }
  TfrmWorksheetReportSelect *frmWorksheetReportSelect() const { return FfrmWorksheetReportSelect; }
  const QString &WorksheetJsonApiResults() const { return FWorksheetJsonApiResults; }
  int ApiResponseCode() const { return FApiResponseCode; }
  const QString &XMLSent() const { return FXMLSent; }
  bool CalcRunOK() const { return FCalcRunOK; }
  // The root of the reply the window holds; null while none is held.
  class TJSONItem *JsonRoot() const;
  // A refresh is running or waiting for the running one to end.
  bool RefreshRunning() const;

  // Replaces the parse tree by that of aJsonText; true when it has a root (handed to both
  // print modules, tabs and boxes set).
  bool JsonParse(const QString &aJsonText);
  void CheckTabs();
  TWorksheetType GetWorksheetType() const;
  void ShowWorksheet(int CompanyIndex);
  QString BuildXML();
  QString GetComplianceXML(const QString &aXML);
  void FillCompanyDetailsList();
  // "%s - %s.pdf": the project file's name without folder and extension, and the current
  // dwelling's name made file-safe.
  QString DefaultPdfFileName() const;

  void FormShow();
  void PageControlChange();
  void CompanyDetailsArrayCBChange();
  void sbEditIdentitiesClick();
  void btnPrintPreviewClick();
  void btnCloseClick();

  void CalculateUpdateMessageListener(const TCalculateMessage &Message);
  void WorksheetApiMessageListener(const TWorksheetApiMessage &Message);
  void SAP10FileNameChangedListener(const TSAP10FileNameChanged &Message);

  // The U-value report window the identity options preview on (the main window gives the
  // card's legacy report window); empty gives none.
  std::function<TfrmUValueReport *()> GetPreviewForm;

  QTabWidget *PageControl = nullptr;
  QWidget *pnlOptions = nullptr;
  QComboBox *CompanyDetailsArrayCB = nullptr;
  QToolButton *sbEditIdentities = nullptr;
  QWidget *pnlBody = nullptr;
  QLabel *lblBodyCaption = nullptr; // the body's status line
  TPdfPagesView *frxPreview = nullptr;
  QPdfDocument *PreviewDocument = nullptr;
  QWidget *pnlFailed = nullptr;
  QLabel *lblApiCallFailed = nullptr;
  QPlainTextEdit *memError = nullptr;
  QPushButton *btnPrintPreview = nullptr;
  QPushButton *btnClose = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void CallApiInThread();
  void ThreadTerminated(int Refresh, const QString &ThreadError);
  void FreeParseTree();
  void SetPreviewPdf(const QByteArray &Pdf);
  void SetIdentityControlsEnabled(bool Enabled);
  void SetBodyCaption(const QString &Text);

  std::unique_ptr<TdmWorksheetPrint_Quelmark> FdmWorksheetPrint;
  std::unique_ptr<TdmWorksheetPrint_Quelmark> FdmWorksheetPrintForPreview;
  TfrmWorksheetReportSelect *FfrmWorksheetReportSelect = nullptr; // child of the window
  std::unique_ptr<TJsonParse> FJsonParse;
  QString FWorksheetJsonApiResults;
  int FApiResponseCode = 0;
  QString FXMLSent;
  bool FCalcRunOK = false;
  QString FCurrentSAP10Filename;
  int FCalcMessageID = 0;
  int FWorksheetMessageID = 0;
  int FSAP10FileNameChanged = 0;

  int FRefreshNumber = 0;       // bumped by every refresh and every calculation message
  int FRunningRefresh = 0;      // the refresh whose worker runs; 0 when none
  bool FReplyHandled = false;   // the running refresh's reply has come
  bool FRefreshPending = false; // asked for while a worker ran

  QByteArray FPreviewPdf;
  std::unique_ptr<QBuffer> FPreviewBuffer;
};

#pragma once
// "Compliance": the building-regulations compliance report of the current SAP 10 dwelling after
// a successful calculation, by the dwelling's road:
//   - Scotland: the results XML is posted to the engine's compliance-report endpoint
//     ("sap-compliancereport-lig-in-lig-out" of the dwelling's SAP 10 version, with the
//     calculation service's "x-api-key"); the XML reply becomes the compliance report
//     (udmScottishComplianceReport.h), shown in the report preview;
//   - an extension or change of use (building types 3 and 4) elsewhere: the results XML itself
//     becomes the report; no request is made, also offline;
//   - a new dwelling (types 1 and 2) elsewhere: the results XML is posted to the accreditation
//     scheme's compliance-report service, whose PDF is shown in the PDF viewer.
// Print and Save PDF work on what is shown; CallApiManually writes the report of the current
// dwelling to a file for the batch print, without a dialog.
//
// To reach the two services a user sets, in the main ini's section [Services]:
// Sap102CalcHost / Sap103CalcHost (the engine), Sap102ComplianceReportHost /
// Sap103ComplianceReportHost (the compliance-report service, path "/compliance-report"),
// optionally ComplianceReportHostHeader (the Host the service expects, a host name); and the
// calculation service's API key in the credential store ("Sap10CalcApiKey").
//
// Every call runs over HTTPS with TLS 1.2 or later, the server's certificate verified, a
// connect time-out, a read time-out and a deadline; no basic authentication is sent. A refresh
// runs on one short-lived worker thread that touches no control and reads no model object (the
// request is made on the GUI thread first); one refresh runs at a time, a request meanwhile is
// ignored; a calculation message makes a running refresh stale (its outcome is dropped).
// AbortAndWait (the main window's close, and the destructor) cancels a running call and waits
// for its worker, so no handler runs after the window is gone.
//
// Every refresh starts from cleared call fields, so nothing of an earlier call is shown or
// written. A failure goes to the event log with the URL and status (never the dwelling's XML).

#include "frmQelSaveFormPosition.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QThread;
class QToolButton;
class TCalculateMessage;
class TdmScottishComplianceReport;
class TPdfPagesView;
class TSAP_10_Dwelling;

// The print road could not write the compliance report (nothing was written).
class EComplianceWindow : public std::runtime_error {
public:
  explicit EComplianceWindow(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

inline constexpr const char *ServiceKeyComplianceReportHostHeader = "ComplianceReportHostHeader";

class TfrmCompliance : public TfrmQelsaveposition {
  Q_OBJECT

public:
  explicit TfrmCompliance(QWidget *Owner = nullptr);
  ~TfrmCompliance() override;

  // The batch print: the results to report on, then the report written to aFileName.
  void SetCalcResults(const QString &Value);
  // Raises EComplianceWindow (and writes nothing) when no report came.
  void CallApiManually(const QString &aFileName);
  // Cancels a running call and waits for its worker.
  void AbortAndWait();

  const QString &CalcResults() const { return FCalcResults; }
  bool CalcRunOK() const { return FCalcRunOK; }
  int ApiResponseCode() const { return FApiResponseCode; }
  const QString &ReceivedFromComplianceError() const { return FReceivedFromComplianceError; }
  const QByteArray &CompliancePdf() const { return FCompliancePdf; }
  const QString &ScottishComplianceApiResults() const { return FScottishComplianceApiResults; }
  TdmScottishComplianceReport *dmScottishComplianceReport() const {
    return FdmScottishComplianceReport.get();
  }
  bool RefreshRunning() const { return FWorker != nullptr; }
  // The bytes the report preview shows (the report exported to PDF); empty when none.
  const QByteArray &PreviewPdf() const { return FPreviewPdf; }
  QString StatusText() const;
  // "<project folder>/<project> - <dwelling> - Compliance.pdf" (the documents folder for a
  // project never saved).
  QString DefaultPdfFileName() const;

  bool HasAccreditationDetails();
  void FormShow();
  void pnlRefreshBtnClick();
  void tbPrintComplianceXmlClick();
  void tbSaveCompliancePDFClick();
  void btnCloseClick();
  void CalculateUpdateMessageListener(const TCalculateMessage &Message);

  // Seams for the modal file and printer dialogs (tests answer them).
  std::function<QString(QWidget *Parent, const QString &Proposed)> ChooseSaveFileName;
  std::function<bool(QWidget *Parent, QPrinter &Printer, int PageCount)> ChoosePrinter;

  QWidget *pnlBody = nullptr;
  QLabel *lblBody = nullptr; // the status line
  QPushButton *pnlRefreshBtn = nullptr;
  TPdfPagesView *WPViewPDF = nullptr;
  TPdfPagesView *frxPreview = nullptr;
  QPlainTextEdit *memTextResults = nullptr;
  QToolButton *tbPrintComplianceXml = nullptr;
  QToolButton *tbSaveCompliancePDF = nullptr;
  QPushButton *btnClose = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  struct TCall;
  struct TOutcome;
  void CallApiInThread();
  // The request of the dwelling's road; raises EComplianceWindow when a setting is missing.
  TCall MakeCall(bool Scottish) const;
  static TOutcome RunCall(const TCall &Call, const std::atomic<bool> *Cancel, bool HandleUserInput);
  void TakeOutcome(const TCall &Call, const TOutcome &Outcome);
  // The reply of the call made for Dwelling (open when it was made and when it came).
  void ThreadTerminated(int Refresh, const QString &ThreadError, TSAP_10_Dwelling *Dwelling);
  // The report of Xml for the dwelling it belongs to.
  void ShowReport(const QString &Xml, TSAP_10_Dwelling *Dwelling);
  void ShowFailure(const QString &Status, bool ShowMemo);
  void ClearCallFields();
  void ClearResults();
  void SetStatus(const QString &Text);
  void SetPdf(TPdfPagesView *View, QPdfDocument *Document, std::unique_ptr<QBuffer> &Buffer,
              QByteArray &Bytes, const QByteArray &Pdf);
  void SetToolsEnabled(bool Enabled);
  void LogFailure(const QString &Url, const QString &What) const;

  QString FCalcResults;
  bool FCalcRunOK = false;
  int FApiResponseCode = 0;
  QString FReceivedFromComplianceError;
  QByteArray FCompliancePdf;
  QString FScottishComplianceApiResults;
  std::unique_ptr<TdmScottishComplianceReport> FdmScottishComplianceReport;
  int FCalcMessageID = 0;

  int FRefreshNumber = 0; // bumped by every refresh and every calculation message
  QThread *FWorker = nullptr;
  std::atomic<bool> FCancel{false};

  QPdfDocument *FViewerDocument = nullptr;
  std::unique_ptr<QBuffer> FViewerBuffer;
  QByteArray FViewerPdf;
  QPdfDocument *FPreviewDocument = nullptr;
  std::unique_ptr<QBuffer> FPreviewBuffer;
  QByteArray FPreviewPdf;
};

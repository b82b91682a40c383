/*
 * Fetches or makes the compliance report of the current SAP 10 dwelling, shows it, and prints or
 * saves it. A calculation message stores the results; Refresh or showing the window then runs
 * CallApiInThread, which posts them to a service on a worker thread or, for some building types,
 * makes the report from them directly. ThreadTerminated turns the outcome into a shown report or a
 * failure text. FRefreshNumber ties an outcome to the calculation it was asked for, so a late one
 * is dropped. CallApiManually does the same fetch without a thread, writes a file and reports
 * failures by throwing.
 */
#include "ufrmCompliance.h"

#include "SAP_10_Data.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uContainment.h"
#include "uHttpsExchange.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPdfPagesView.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uReportWindowParts.h"
#include "uSanitizeFilename.h"
#include "uSap10CalcClient.h"
#include "uSap10ServiceSettings.h"
#include "uSchemeService.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"
#include "udmScottishComplianceReport.h"
#include "udmUniqueFrxExport.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QShowEvent>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const ComplianceServiceName = "the compliance-report service";
const char *const EngineServiceName = "the SAP 10 calculation service";

const QString GettingReport = QStringLiteral("Getting Compliance Report...");
const QString RunCalculate = QStringLiteral("Run Calculate");
const QString Offline =
    QStringLiteral("The compliance report could not be fetched: the internet cannot be reached.");

// The Host the compliance-report service expects; empty when not set or not a host name.
QByteArray ComplianceHostHeader() {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  const QString value =
      ini.ReadString(QLatin1String(ServicesIniSection),
                     QLatin1String(ServiceKeyComplianceReportHostHeader), QString())
          .trimmed();
  // Labels of letters, digits and inner hyphens joined by dots, with an optional port of up to
  // five digits: "host-1:8443" passes, "-host" and "host/path" do not. The value goes into a
  // request header, so text of another shape is treated as not set.
  static const QRegularExpression hostName(
      QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*"
                     "[A-Za-z0-9])?)*(?::[0-9]{1,5})?$"));
  return hostName.match(value).hasMatch() ? value.toLatin1() : QByteArray();
}

// False for a null dwelling; CalculateUpdateMessageListener relies on this when it tests before
// using the pointer.
bool IsScottish(const TSAP_10_Dwelling *D) {
  return D && D->Country == id_Scotland;
}

// Types 3 and up outside Scotland take their report from the calculation results, with no service
// involved. The message listener refuses types from 5, so for results it has stored this means 3
// and 4. A Scottish dwelling of type 3 still needs the call.
bool HasReportFromResults(const TSAP_10_Dwelling *D) {
  return D && !IsScottish(D) && D->XMLSAPDataTypeInt >= 3;
}

} // namespace

// Everything one request needs, held by value. The worker gets a copy, so it reads neither the
// window nor the dwelling while the user goes on editing.
struct TfrmCompliance::TCall {
  bool Scottish = false;
  QString ServiceName;
  THttpsCall Https;
};

// Either Status and Body are filled, or Failure is. A reply with status 500 still counts as
// answered; Answered is false when no reply came at all.
struct TfrmCompliance::TOutcome {
  bool Answered = false;
  int Status = 0;
  QByteArray Body;
  QString Failure; // why no answer came
};

TfrmCompliance::TfrmCompliance(QWidget *Owner)
    : TfrmQelsaveposition(Owner, QStringLiteral("frmCompliance")) {
  setObjectName(QStringLiteral("frmCompliance"));
  setWindowTitle(QStringLiteral("Compliance"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  const TPrintSaveButtons tools =
      AddPrintSaveToolbar(this, *outer, "tbPrintComplianceXml", "tbSaveCompliancePDF");
  tbPrintComplianceXml = tools.Print;
  tbSaveCompliancePDF = tools.Save;

  pnlBody = new QWidget(this);
  pnlBody->setObjectName(QStringLiteral("pnlBody"));
  auto *body = new QVBoxLayout(pnlBody);
  body->setContentsMargins(0, 0, 0, 0);
  lblBody = new QLabel(pnlBody);
  lblBody->setObjectName(QStringLiteral("lblBody"));
  lblBody->setAlignment(Qt::AlignCenter);
  lblBody->setWordWrap(true);
  QFont big = lblBody->font();
  big.setPointSize(big.pointSize() + 6);
  lblBody->setFont(big);
  body->addWidget(lblBody);
  pnlRefreshBtn = new QPushButton(QStringLiteral("Refresh"), pnlBody);
  pnlRefreshBtn->setObjectName(QStringLiteral("pnlRefreshBtn"));
  pnlRefreshBtn->setStyleSheet(QStringLiteral("background: lime; font-weight: bold; padding: "
                                              "6px 18px;"));
  pnlRefreshBtn->hide();
  body->addWidget(pnlRefreshBtn, 0, Qt::AlignCenter);
  // Two separate viewers: WPViewPDF shows the PDF the service sent, frxPreview the PDF made here
  // from a report. Which of them is visible also tells Print and Save what to work on, so one must
  // be hidden whenever the other is shown.
  FViewerDocument = new QPdfDocument(this);
  WPViewPDF = new TPdfPagesView(pnlBody);
  WPViewPDF->setObjectName(QStringLiteral("WPViewPDF"));
  WPViewPDF->SetDocument(FViewerDocument);
  WPViewPDF->hide();
  body->addWidget(WPViewPDF, 1);
  FPreviewDocument = new QPdfDocument(this);
  frxPreview = new TPdfPagesView(pnlBody);
  frxPreview->setObjectName(QStringLiteral("frxPreview"));
  frxPreview->SetDocument(FPreviewDocument);
  frxPreview->hide();
  body->addWidget(frxPreview, 1);
  memTextResults = new QPlainTextEdit(pnlBody);
  memTextResults->setObjectName(QStringLiteral("memTextResults"));
  memTextResults->setReadOnly(true);
  memTextResults->setLineWrapMode(QPlainTextEdit::NoWrap);
  memTextResults->hide();
  body->addWidget(memTextResults, 1);
  body->addStretch(0);
  outer->addWidget(pnlBody, 1);

  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);

  FdmScottishComplianceReport = std::make_unique<TdmScottishComplianceReport>();
  // The report is shown in the embedded preview, from the PDF the shared export makes of it.
  FdmScottishComplianceReport->Preview = [this](const TPreparedReport &Report) {
    frxPreview->show();
    SetPdf(frxPreview, FPreviewDocument, FPreviewBuffer, FPreviewPdf,
           dmUniqueFrxExport().ExportToBytes(Report));
  };

  ChooseSaveFileName = [](QWidget *Parent, const QString &Proposed) {
    return QFileDialog::getSaveFileName(Parent, QString(), Proposed, QStringLiteral("PDF (*.pdf)"));
  };
  ChoosePrinter = [](QWidget *Parent, QPrinter &Printer, int Pages) {
    QPrintDialog dialog(&Printer, Parent);
    dialog.setMinMax(1, Pages);
    return dialog.exec() == QDialog::Accepted;
  };
  ConnectContained(pnlRefreshBtn, &QPushButton::clicked, this, [this] { pnlRefreshBtnClick(); });
  ConnectContained(tbPrintComplianceXml, &QToolButton::clicked, this,
                   [this] { tbPrintComplianceXmlClick(); });
  ConnectContained(tbSaveCompliancePDF, &QToolButton::clicked, this,
                   [this] { tbSaveCompliancePDFClick(); });
  ConnectContained(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  SetToolsEnabled(false);
  SetStatus(RunCalculate);

  // The listener captures this window, so the subscription has to end before the window does; the
  // destructor uses the id kept here.
  FCalcMessageID = TMessageManager::DefaultManager().SubscribeToMessage<TCalculateMessage>(
      [this](const TCalculateMessage &m) {
        Contain(QStringLiteral("frmCompliance.CalculateUpdateMessageListener"),
                [&] { CalculateUpdateMessageListener(m); });
      });
  resize(1000, 820);
}

// Messages are stopped first, so none arrives during the teardown, then the worker is waited for.
// The documents are closed last because, as child objects, they outlive the buffers they read
// from.
TfrmCompliance::~TfrmCompliance() {
  TMessageManager::DefaultManager().Unsubscribe<TCalculateMessage>(FCalcMessageID);
  AbortAndWait();
  FViewerDocument->close();
  FPreviewDocument->close();
}

// The worker holds a pointer to FCancel, a member of this window, so the thread must have ended
// before the window is destroyed. Blocks until RunCall has returned.
void TfrmCompliance::AbortAndWait() {
  if (!FWorker)
    return;
  FCancel = true;
  FWorker->wait();
  // Its completion is not handled: the window may be going.
  QObject::disconnect(FWorker, nullptr, this, nullptr);
  // Deleted directly, since the handler that would have called deleteLater() has just been
  // disconnected.
  delete FWorker;
  FWorker = nullptr;
  ++FRefreshNumber;
}

QString TfrmCompliance::StatusText() const {
  return lblBody->text();
}

void TfrmCompliance::SetStatus(const QString &Text) {
  // An empty text also hides the label, leaving the space to the report.
  lblBody->setText(Text);
  lblBody->setVisible(!Text.isEmpty());
}

void TfrmCompliance::SetToolsEnabled(bool Enabled) {
  tbPrintComplianceXml->setEnabled(Enabled);
  tbSaveCompliancePDF->setEnabled(Enabled);
}

void TfrmCompliance::SetPdf(TPdfPagesView *View, QPdfDocument *Document,
                            std::unique_ptr<QBuffer> &Buffer, QByteArray &Bytes,
                            const QByteArray &Pdf) {
  ShowPdfInView(*View, *Document, Buffer, Bytes, Pdf);
}

// Forgets the last reply but keeps FCalcResults, so the same calculation can be sent again. The
// code -1 stands for no answer yet and, not being 200, can never pass as a success.
void TfrmCompliance::ClearCallFields() {
  FApiResponseCode = -1;
  FReceivedFromComplianceError.clear();
  FCompliancePdf.clear();
  FScottishComplianceApiResults.clear();
  memTextResults->clear();
}

// Goes further than ClearCallFields: the calculation results go too, and with FCalcRunOK false
// showing the window starts no fetch until a calculation finishes. Both viewers are emptied, so no
// pages of an earlier dwelling remain behind the status text.
void TfrmCompliance::ClearResults() {
  FCalcResults.clear();
  FCalcRunOK = false;
  memTextResults->hide();
  SetPdf(WPViewPDF, FViewerDocument, FViewerBuffer, FViewerPdf, QByteArray());
  WPViewPDF->hide();
  SetPdf(frxPreview, FPreviewDocument, FPreviewBuffer, FPreviewPdf, QByteArray());
  frxPreview->hide();
  pnlRefreshBtn->hide();
  SetToolsEnabled(false);
}

// Leaves FCalcRunOK alone. CallApiManually and CallApiInThread need just a non-empty result,
// whereas FormShow waits for a finished calculation message.
void TfrmCompliance::SetCalcResults(const QString &Value) {
  FCalcResults = Value;
}

bool TfrmCompliance::HasAccreditationDetails() {
  const TAssessorRecord &a = QelSettings().Assessor;
  // Scheme, accreditation number and company email are all required, and blanks count as missing.
  // A false return has already prompted the user and asked for the accreditation editor, so
  // callers simply stop.
  if (!a.AssessorSchemeName.trimmed().isEmpty() &&
      !a.AssessorAccreditationNumber.trimmed().isEmpty() &&
      !a.AssessorCompanyEmail.trimmed().isEmpty())
    return true;
  PromptService().Show(TPromptKind::Plain, QStringLiteral("Please enter accreditation details"),
                       QString());
  TMessageManager::DefaultManager().SendMessage(TRunActionMessage(arEditAccreditation));
  return false;
}

QString TfrmCompliance::DefaultPdfFileName() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  const QString folder = project.isEmpty() ? PlatformFolder(TPlatformFolder::Documents)
                                           : QFileInfo(project).absolutePath();
  // Project "Mill.Lane.abc" and a dwelling "Plot 1" give "Mill.Lane - Plot 1 - Compliance.pdf", as
  // completeBaseName() drops the last suffix alone. Both values go into one arg() call, so a "%2"
  // inside the project name is not taken for a placeholder.
  return QDir(folder).filePath(QStringLiteral("%1 - %2 - Compliance.pdf")
                                   .arg(QFileInfo(project).completeBaseName(),
                                        SanitizeFilename(d ? d->BuildingDescription : QString())));
}

void TfrmCompliance::LogFailure(const QString &Url, const QString &What) const {
  // The URL and the status only: the dwelling's XML and the key stay out of the log.
  LogEventQuietly(QStringLiteral("Compliance report not fetched"),
                  QStringLiteral("URL: %1\r\n%2").arg(Url, What), eltError);
}

// ---- Calls ----

TfrmCompliance::TCall TfrmCompliance::MakeCall(bool Scottish) const {
  // Reads the dwelling, the settings and FCalcResults on the calling thread, before a worker
  // exists. A missing address or key throws EComplianceWindow, and the text names the setting to
  // fill in for the dwelling's SAP version.
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  TCall call;
  call.Scottish = Scottish;
  QString url;
  if (Scottish) {
    call.ServiceName = QString::fromLatin1(EngineServiceName);
    url = GetComplianceReportEndpoint();
    if (url.isEmpty())
      throw EComplianceWindow(
          QStringLiteral("the address of the SAP 10 calculation service is "
                         "not set (main ini, section [%1], key %2)")
              .arg(QLatin1String(ServicesIniSection),
                   QLatin1String(d && d->SAP_10_Data()->SAP10_Version == SAP_10_3
                                     ? ServiceKeySap103CalcHost
                                     : ServiceKeySap102CalcHost)));
    const QString key = ServiceSecret(SecretKeySap10CalcApiKey);
    if (key.isEmpty())
      throw EComplianceWindow(QStringLiteral("the API key of the SAP 10 calculation service is "
                                             "not set (credential store, key \"%1\")")
                                  .arg(QLatin1String(SecretKeySap10CalcApiKey)));
    call.Https.Headers = {{"Accept", "application/xml"},
                          {"x-api-key", key.toUtf8()},
                          {"Content-Type", "application/xml"}};
  } else {
    call.ServiceName = QString::fromLatin1(ComplianceServiceName);
    const bool v103 = d && d->SAP_10_Data()->SAP10_Version == SAP_10_3;
    url = v103 ? GetComplianceReportServiceURL_SAP10_3() : GetComplianceReportServiceURL_SAP10_2();
    if (url.isEmpty())
      throw EComplianceWindow(QStringLiteral("the address of the compliance-report service is "
                                             "not set (main ini, section [%1], key %2)")
                                  .arg(QLatin1String(ServicesIniSection),
                                       QLatin1String(v103 ? ServiceKeySap103ComplianceReportHost
                                                          : ServiceKeySap102ComplianceReportHost)));
    call.Https.Headers = {{"Accept", "application/xml"}, {"Content-Type", "application/xml"}};
    // With no valid host configured, no Host header is added to the list.
    const QByteArray host = ComplianceHostHeader();
    if (!host.isEmpty())
      call.Https.Headers.append({"Host", host});
  }
  // A leading byte order mark would be encoded as three bytes in front of the XML, so it is cut
  // off. This works on a copy; FCalcResults stays as received.
  QString body = FCalcResults;
  if (body.startsWith(QChar(0xFEFF)))
    body.remove(0, 1);
  call.Https.Method = "POST";
  call.Https.Url = QUrl(url);
  call.Https.Body = body.toUtf8();
  call.Https.Limits.ConnectTimeoutMs = ServiceConnectTimeoutMs;
  call.Https.Limits.ReadTimeoutMs = ServiceReadTimeoutMs();
  call.Https.Limits.DeadlineMs = ServiceDeadlineMs();
  call.Https.Limits.MaxReplyBytes = MaxServiceReplyBytes;
  // The request carries the dwelling's data, so it is not to be passed on to another address. A
  // reply such as 302 is no report either, since callers accept just 200.
  call.Https.Redirects = THttpsRedirects::None;
  return call;
}

// Runs on the worker for the window and on the caller's thread for CallApiManually, so it uses its
// arguments alone and touches no member or widget. The call is copied because the cancel flag has
// to be set in it.
TfrmCompliance::TOutcome TfrmCompliance::RunCall(const TCall &Call, const std::atomic<bool> *Cancel,
                                                 bool HandleUserInput) {
  THttpsCall https = Call.Https;
  https.Cancel = Cancel;
  https.HandleUserInput = HandleUserInput;
  TOutcome outcome;
  const THttpsResult result = RunHttpsExchange(https);
  outcome.Answered = result.Answered();
  if (outcome.Answered) {
    outcome.Status = result.Status;
    outcome.Body = result.Body;
  } else {
    outcome.Failure = HttpsFailureText(result, https.Limits, Call.ServiceName);
  }
  return outcome;
}

void TfrmCompliance::TakeOutcome(const TCall &Call, const TOutcome &Outcome) {
  // Without an answer the fields keep their cleared state; logging that failure is left to the
  // caller, which has the reason.
  if (!Outcome.Answered)
    return;
  FApiResponseCode = Outcome.Status;
  // The status decides where the body goes: 404 fills the error text, 200 fills the Scottish XML
  // or the PDF. A 302 also lands in a report field, but its code keeps it from being shown.
  if (Outcome.Status >= 400)
    FReceivedFromComplianceError = QString::fromUtf8(Outcome.Body);
  else if (Call.Scottish)
    FScottishComplianceApiResults = QString::fromUtf8(Outcome.Body);
  else
    FCompliancePdf = Outcome.Body;
  if (Outcome.Status != 200)
    LogFailure(Call.Https.Url.toString(), QStringLiteral("Status: %1").arg(Outcome.Status));
}

void TfrmCompliance::CallApiInThread() {
  if (FWorker)
    return; // one refresh at a time
  ClearCallFields();
  pnlRefreshBtn->hide();
  WPViewPDF->hide();
  frxPreview->hide();
  memTextResults->hide();
  SetToolsEnabled(false);
  SetStatus(GettingReport);
  // Painted at once, because the connection check and MakeCall below still run on this thread and
  // would delay a normal update.
  lblBody->repaint();
  TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  if (!d || FCalcResults.isEmpty()) {
    SetStatus(RunCalculate);
    return;
  }
  // Each refresh and each calculation message raises the number. If this refresh is 4 and a
  // message makes it 5, the reply to 4 is dropped when it arrives.
  const int refresh = ++FRefreshNumber;
  if (HasReportFromResults(d)) {
    FApiResponseCode = 200; // the results are the report: no call
    // Takes the same path as a fetched report, called directly with the current number so that it
    // is accepted.
    ThreadTerminated(refresh, QString(), d);
    return;
  }
  if (!IsInternetAvailable()) {
    AskToRunInternetCheckHook();
    ShowFailure(Offline, false);
    return;
  }
  const bool scottish = IsScottish(d);
  TCall call;
  try {
    call = MakeCall(scottish);
  } catch (const EComplianceWindow &e) {
    LogFailure(QString(), e.Message());
    ShowFailure(QStringLiteral("The compliance report could not be fetched: %1").arg(e.Message()),
                false);
    return;
  }
  // Shared by the worker, which writes it, and the finished handler, which reads it once the
  // thread has ended; it lives as long as either needs it.
  auto outcome = std::make_shared<TOutcome>();
  // Reset before the thread starts, otherwise a flag left set by an earlier abort would cancel the
  // new call.
  FCancel = false;
  const std::atomic<bool> *cancel = &FCancel;
  FWorker = QThread::create([call, outcome, cancel] { *outcome = RunCall(call, cancel, false); });
  FWorker->setObjectName(QStringLiteral("ComplianceRefresh"));
  QThread *worker = FWorker;
  // QThread::finished carries a private argument that the containment wrapper cannot take, so
  // the handler contains itself.
  QObject::connect(worker, &QThread::finished, this, [this, worker, refresh, call, outcome, d] {
    // Cleared first, so that a new refresh can start even when this outcome is dropped below.
    if (FWorker == worker)
      FWorker = nullptr;
    worker->deleteLater();
    if (refresh != FRefreshNumber)
      return; // a calculation came while it ran
    // The reply is the asked dwelling's: with another one open it is no report of either.
    if (CurrentSAP10Dwelling() != d)
      return;
    Contain(QStringLiteral("frmCompliance.ThreadTerminated"), [&] {
      // TakeOutcome logs statuses other than 200 but says nothing of a call that got no answer, so
      // that case is logged here.
      TakeOutcome(call, *outcome);
      if (!outcome->Answered)
        LogFailure(call.Https.Url.toString(), outcome->Failure);
      ThreadTerminated(refresh, outcome->Failure, d);
    });
  });
  // Started after the connection is made, so a call that ends quickly cannot finish unnoticed.
  worker->start();
}

// The common end of a failed refresh: status text, no viewer, tools off. The memo is shown just
// when it holds the service's own error text. Another try comes with the next finished calculation
// or when the window is shown again.
void TfrmCompliance::ShowFailure(const QString &Status, bool ShowMemo) {
  SetStatus(Status);
  memTextResults->setVisible(ShowMemo);
  WPViewPDF->hide();
  frxPreview->hide();
  SetToolsEnabled(false);
  pnlRefreshBtn->hide();
}

void TfrmCompliance::ShowReport(const QString &Xml, TSAP_10_Dwelling *Dwelling) {
  // Loading and laying out the reply can throw. The preview is then emptied, so that half-made or
  // earlier pages can be neither shown nor saved, and the reason goes to the log and the status
  // line.
  try {
    FdmScottishComplianceReport->LoadXml(Xml, Dwelling);
    FdmScottishComplianceReport->PrintReport();
  } catch (const std::exception &e) {
    const QString why = QString::fromUtf8(e.what());
    LogEventQuietly(QStringLiteral("Compliance report not made"), why, eltError);
    SetPdf(frxPreview, FPreviewDocument, FPreviewBuffer, FPreviewPdf, QByteArray());
    ShowFailure(QStringLiteral("The compliance report could not be made: %1").arg(why), false);
    return;
  }
  SetStatus(QString());
  memTextResults->hide();
  WPViewPDF->hide();
  frxPreview->show();
  SetToolsEnabled(true);
  pnlRefreshBtn->hide();
}

// Tests from the earliest failure to the latest: no answer, an error body, a code other than 200,
// and then the report itself. A 404 with a body shows that body in the memo; a 404 with an empty
// body shows "API Call Failed 404".
void TfrmCompliance::ThreadTerminated(int Refresh, const QString &ThreadError,
                                      TSAP_10_Dwelling *d) {
  if (Refresh != FRefreshNumber)
    return;
  if (!ThreadError.isEmpty()) {
    ShowFailure(QStringLiteral("Thread Exception %1").arg(ThreadError), false);
  } else if (!FReceivedFromComplianceError.isEmpty()) {
    memTextResults->setPlainText(FReceivedFromComplianceError);
    ShowFailure(QStringLiteral("Exception"), true);
  } else if (FApiResponseCode != 200) {
    ShowFailure(QStringLiteral("API Call Failed %1").arg(FApiResponseCode), false);
  } else if (IsScottish(d) || HasReportFromResults(d)) {
    ShowReport(IsScottish(d) ? FScottishComplianceApiResults : FCalcResults, d);
  } else {
    SetPdf(WPViewPDF, FViewerDocument, FViewerBuffer, FViewerPdf, FCompliancePdf);
    // Status 200 does not prove the body is a PDF; a web page sent with 200 fails to load and ends
    // here. The tools are enabled only after this test.
    if (FViewerDocument->status() != QPdfDocument::Status::Ready) {
      LogFailure(QString(), QStringLiteral("The reply of the compliance-report service is not a "
                                           "PDF (%1 bytes)")
                                .arg(FCompliancePdf.size()));
      ShowFailure(QStringLiteral("The compliance-report service sent no readable PDF."), false);
      return;
    }
    SetStatus(QString());
    memTextResults->hide();
    frxPreview->hide();
    WPViewPDF->show();
    WPViewPDF->Refresh();
    SetToolsEnabled(true);
    pnlRefreshBtn->hide();
  }
}

// Blocks until the report is written to aFileName. There is no worker or refresh number, and
// problems reach the caller as exceptions instead of a status text.
void TfrmCompliance::CallApiManually(const QString &aFileName) {
  ClearCallFields();
  TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  if (!d || FCalcResults.isEmpty())
    throw EComplianceWindow(QStringLiteral("There is no calculated dwelling to report on."));
  // These types have no service report to fetch, so the request is refused before the network is
  // touched.
  if (HasReportFromResults(d)) {
    FApiResponseCode = 200;
    throw EComplianceWindow(QStringLiteral("No compliance report is fetched for a dwelling of "
                                           "building type \"%1\"; nothing was written.")
                                .arg(BuildingTypeName(d->XMLSAPDataTypeInt)));
  }
  if (!IsInternetAvailable()) {
    AskToRunInternetCheckHook();
    throw EComplianceWindow(Offline);
  }
  const bool scottish = IsScottish(d);
  TCall call;
  try {
    call = MakeCall(scottish);
  } catch (const EComplianceWindow &e) {
    LogFailure(QString(), e.Message());
    throw EComplianceWindow(
        QStringLiteral("The compliance report could not be fetched: %1").arg(e.Message()));
  }
  const TOutcome outcome = RunCall(call, nullptr, false);
  TakeOutcome(call, outcome);
  if (!outcome.Answered) {
    LogFailure(call.Https.Url.toString(), outcome.Failure);
    throw EComplianceWindow(
        QStringLiteral("The compliance report could not be fetched: %1").arg(outcome.Failure));
  }
  if (FApiResponseCode != 200)
    throw EComplianceWindow(
        QStringLiteral("The compliance report could not be fetched: the service answered %1.")
            .arg(FApiResponseCode));
  // The Scottish service answers with XML, so the pages are made here and exported; the other
  // service's reply is already the PDF and is written unchanged further down.
  if (scottish) {
    FdmScottishComplianceReport->LoadXml(FScottishComplianceApiResults, d);
    FdmScottishComplianceReport->PrepareReport();
    QString error;
    if (!dmUniqueFrxExport().ExportToFile(FdmScottishComplianceReport->Prepared(), aFileName,
                                          error))
      throw EComplianceWindow(QStringLiteral("The compliance report could not be saved to %1: %2")
                                  .arg(aFileName, error));
    return;
  }
  // An empty body with status 200 would otherwise be saved as a file of zero bytes.
  if (FCompliancePdf.isEmpty())
    throw EComplianceWindow(QStringLiteral("The compliance-report service sent an empty reply."));
  QSaveFile file(aFileName);
  // The tests run left to right, so commit() is reached only after a complete write. Leaving
  // without it discards the temporary file and keeps what was at aFileName.
  if (!file.open(QIODevice::WriteOnly) || file.write(FCompliancePdf) != FCompliancePdf.size() ||
      !file.commit())
    throw EComplianceWindow(QStringLiteral("The compliance report could not be saved to %1: %2")
                                .arg(aFileName, file.errorString()));
}

// ---- Messages and handlers ----

void TfrmCompliance::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  // Whatever is on its way belongs to the dwelling as it was.
  ++FRefreshNumber;
  SetStatus(QString());
  // The two refusals come before the status test, so a calculation that finished for a type from 5
  // up, or with a calculated pressure test, never has its results stored.
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  const TCalcMessageStatus status = Message.CalcMessageStatus();
  QString text;
  if (d && d->XMLSAPDataTypeInt >= 5) {
    text = QStringLiteral("Compliance not valid for building type \"%1\"")
               .arg(BuildingTypeName(d->XMLSAPDataTypeInt));
  } else if (d && d->SAP_10_Data()->PressTest() &&
             d->SAP_10_Data()->PressTest()->PressTestType() == id_CalculatedSourceOfQ50) {
    text = QStringLiteral("Compliance not valid for calculated pressure test (in ventilation)");
  } else if (d && status == cmsFinishedOK) {
    // The results are kept but not sent: the user asks with the Refresh button, or showing the
    // window does. The old report is hidden and the tools are off, because it no longer matches
    // the calculation.
    FCalcRunOK = true;
    FCalcResults = Message.CalcResults();
    ClearCallFields();
    memTextResults->hide();
    WPViewPDF->hide();
    frxPreview->hide();
    pnlRefreshBtn->show();
    SetToolsEnabled(false);
  } else {
    // A Scottish dwelling can be calculated for something other than compliance; its results would
    // not suit this window, so it hides itself.
    if (status == cmsCalcNeeded && IsScottish(d)) {
      const TCalcItem *item = d->SAP_10_Data()->CalcItem();
      if (!item || !item->GetIsCompliance())
        hide();
    }
    text = RunCalculate;
  }
  // The text is empty in the finished branch alone. Each other branch wipes the stored results
  // here, which must not happen to those just received.
  if (!text.isEmpty()) {
    SetStatus(text);
    ClearCallFields();
    ClearResults();
  }
}

void TfrmCompliance::showEvent(QShowEvent *Event) {
  TfrmQelsaveposition::showEvent(Event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window,
  // and must not start another fetch.
  if (Event->spontaneous())
    return;
  Contain(QStringLiteral("frmCompliance.FormShow"), [this] { FormShow(); });
}

void TfrmCompliance::FormShow() {
  // The accreditation check stands last because it prompts the user; it should not do so when
  // there is nothing to fetch or a fetch is still running.
  if (FCalcRunOK && !FWorker && HasAccreditationDetails()) {
    pnlRefreshBtn->hide();
    CallApiInThread();
  }
}

void TfrmCompliance::pnlRefreshBtnClick() {
  if (HasAccreditationDetails()) {
    pnlRefreshBtn->hide();
    CallApiInThread();
  }
}

void TfrmCompliance::tbPrintComplianceXmlClick() {
  // The visible viewer names the document; with a status or error text on show there is none and
  // nothing is printed.
  QPdfDocument *doc = WPViewPDF->isVisible()    ? FViewerDocument
                      : frxPreview->isVisible() ? FPreviewDocument
                                                : nullptr;
  if (!doc || doc->status() != QPdfDocument::Status::Ready || !ChoosePrinter)
    return;
  QPrinter printer(QPrinter::HighResolution);
  const QSizeF first = doc->pagePointSize(0);
  // The orientation of the first page is used for the whole job, and a square page prints as
  // portrait.
  printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
  if (ChoosePrinter(this, printer, doc->pageCount()))
    PrintPdfDocument(*doc, printer);
}

void TfrmCompliance::tbSaveCompliancePDFClick() {
  // What is shown is what is saved: the service's bytes unchanged, or the report's PDF.
  const QByteArray *bytes = WPViewPDF->isVisible()    ? &FCompliancePdf
                            : frxPreview->isVisible() ? &FPreviewPdf
                                                      : nullptr;
  if (!bytes || bytes->isEmpty() || !ChooseSaveFileName)
    return;
  QString chosen = ChooseSaveFileName(this, DefaultPdfFileName());
  if (chosen.isEmpty())
    return;
  if (QFileInfo(chosen).suffix().isEmpty())
    chosen += QStringLiteral(".pdf");
  QSaveFile file(chosen);
  // The old file is replaced at commit(), so a failed write leaves it intact.
  if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
    throw std::runtime_error(QStringLiteral("The PDF could not be saved to %1: %2")
                                 .arg(QDir::toNativeSeparators(chosen), file.errorString())
                                 .toStdString());
}

void TfrmCompliance::btnCloseClick() {
  // Hidden rather than destroyed, so the window goes on receiving calculation messages and keeps
  // its results; the next show passes through FormShow and fetches afresh.
  hide();
}

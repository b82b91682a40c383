/*
 * Fetches the worksheets of the open dwelling from a web service and shows them one kind at a time
 * as PDF. A finished calculation discards what is held and, if the window is visible,
 * CallApiInThread builds the XML and starts a worker; otherwise FormShow does so later. The reply
 * arrives as a message on the GUI thread, is parsed into a tree that both print modules point
 * into, and is drawn by ShowWorksheet. ThreadTerminated then settles the panels and buttons.
 * FRefreshNumber, FRunningRefresh and FRefreshPending keep one worker at a time and turn away
 * replies that a newer calculation has overtaken.
 */
#include "ufrmWorksheets.h"

#include "SAP_10_Data.h"
#include "Sap_VarLookups.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uCompanyDetails.h"
#include "uComplianceXML.h"
#include "uContainment.h"
#include "uJsonParse.h"
#include "uMessages.h"
#include "uPdfPagesView.h"
#include "uQelSingle.h"
#include "uReportPreviewWindow.h"
#include "uReportWindowParts.h"
#include "uSanitizeFilename.h"
#include "uSap10CalcClient.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"
#include "udmUniqueFrxExport.h"
#include "ufrmIdentityOptions.h"
#include "ufrmWorksheetReportSelect.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <typeinfo>

namespace {

// The tabs in window order: name, caption, title label and the kind each stands for.
struct TTabInfo {
  const char *Name;
  const char *Caption;
  const char *Title;
  TWorksheetType Kind;
};
// A row's position is its tab index, and that order differs from the order in the report selection
// form. Go from tab to kind through Kind and from kind to tab through TabOf, never by casting one
// to the other. A missing row would still compile and leave null names for the constructor to
// read.
constexpr TTabInfo Tabs[WorksheetTypeCount] = {
    {"tsDER", "DER", "Dwelling Emissions", wtDER},
    {"tsTER", "TER", "Target Emissions", wtTER},
    {"tsTER_1", "TER 1", "Target Emissions 1", wtTER_1},
    {"tsTER_2", "TER 2", "Target Emissions 2", wtTER_2},
    {"tsDFEE", "DFEE", "Dwelling Fabric Energy Efficiency", wtDFEE},
    {"tsTFEE", "TFEE", "Target Fabric Energy Efficiency", wtTFEE},
    {"tsRatings", "Ratings", "Energy Ratings", wtEnergyRatings},
    {"tsImproved", "Improved", "Improved Energy Ratings", wtImprovedEnergyRatings},
    {"tsEPCCosts", "EPC Costs", "Cost Emission And Energy", wtCostEmissionAndEnergy},
    {"tsImprovedEPCCosts", "Improved EPC Costs", "Improved Cost Emission And Energy",
     wtImprovedCostEmissionAndEnergy},
    {"tsDSHD", "DSHD", "Dwelling space heating demand", wtDSHD},
    {"tsISHD", "ISHD", "Illustrative space heating demand", wtISHD},
    {"tsISHD_1", "ISHD 1", "Illustrative space heating demand 1", wtISHD_1},
    {"tsISHD_2", "ISHD 2", "Illustrative space heating demand 2", wtISHD_2},
};

int TabOf(TWorksheetType Kind) {
  for (int i = 0; i < WorksheetTypeCount; ++i)
    if (Tabs[i].Kind == Kind)
      return i;
  // A kind without a row falls back to the first tab.
  return 0;
}

// What the worker hands back besides the reply message.
struct TWorkerResult {
  // Written by the worker and read on the GUI thread after the worker has finished, so it needs no
  // lock. Empty means that no exception got out of the call.
  QString Error;
};

} // namespace

TfrmWorksheets::TfrmWorksheets(QWidget *Owner)
    : TfrmQelsaveposition(Owner, QStringLiteral("frmWorksheets")) {
  setObjectName(QStringLiteral("frmWorksheets"));
  setWindowTitle(QStringLiteral("Worksheets"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  InstallReportPreview();
  FCalcRunOK = false;

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  for (const TTabInfo &t : Tabs) {
    // A page holds just its title. The preview below the tabs is one widget for all kinds, so
    // changing the tab means printing again into the same view.
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(t.Name));
    auto *l = new QHBoxLayout(page);
    l->setContentsMargins(6, 2, 6, 2);
    auto *title = new QLabel(QString::fromLatin1(t.Title), page);
    title->setObjectName(QString::fromLatin1(t.Name) + QStringLiteral("Title"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    l->addWidget(title);
    PageControl->addTab(page, QString::fromLatin1(t.Caption));
  }
  PageControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  outer->addWidget(PageControl);

  const TIdentityPanel identity = MakeIdentityPanel(this);
  pnlOptions = identity.Panel;
  CompanyDetailsArrayCB = identity.List;
  sbEditIdentities = identity.Edit;
  outer->addWidget(pnlOptions);

  pnlBody = new QWidget(this);
  pnlBody->setObjectName(QStringLiteral("pnlBody"));
  auto *body = new QVBoxLayout(pnlBody);
  body->setContentsMargins(0, 0, 0, 0);
  lblBodyCaption = new QLabel(pnlBody);
  lblBodyCaption->setObjectName(QStringLiteral("lblBodyCaption"));
  lblBodyCaption->setAlignment(Qt::AlignCenter);
  QFont captionFont = lblBodyCaption->font();
  captionFont.setPointSize(captionFont.pointSize() + 4);
  lblBodyCaption->setFont(captionFont);
  body->addWidget(lblBodyCaption);
  lblBodyCaption->hide();
  PreviewDocument = new QPdfDocument(this);
  frxPreview = new TPdfPagesView(pnlBody);
  frxPreview->setObjectName(QStringLiteral("frxPreview"));
  frxPreview->SetDocument(PreviewDocument);
  frxPreview->hide();
  body->addWidget(frxPreview, 1);
  pnlFailed = new QWidget(pnlBody);
  pnlFailed->setObjectName(QStringLiteral("pnlFailed"));
  auto *failed = new QVBoxLayout(pnlFailed);
  lblApiCallFailed = new QLabel(QStringLiteral("API Call Failed"), pnlFailed);
  lblApiCallFailed->setObjectName(QStringLiteral("lblApiCallFailed"));
  QFont failedFont = lblApiCallFailed->font();
  failedFont.setPointSize(failedFont.pointSize() + 4);
  failedFont.setBold(true);
  lblApiCallFailed->setFont(failedFont);
  lblApiCallFailed->setStyleSheet(QStringLiteral("color: red;"));
  failed->addWidget(lblApiCallFailed);
  auto *support = new QLabel(QStringLiteral("Send Support Request"), pnlFailed);
  support->setObjectName(QStringLiteral("lblSendSupportRequest"));
  failed->addWidget(support);
  pnlFailed->hide();
  body->addWidget(pnlFailed);
  memError = new QPlainTextEdit(pnlBody);
  memError->setObjectName(QStringLiteral("memError"));
  memError->setReadOnly(true);
  memError->setLineWrapMode(QPlainTextEdit::NoWrap);
  memError->hide();
  body->addWidget(memError, 1);
  body->addStretch(0);
  outer->addWidget(pnlBody, 1);

  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  btnPrintPreview = new QPushButton(QStringLiteral("Print preview"), this);
  btnPrintPreview->setObjectName(QStringLiteral("btnPrintPreview"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnPrintPreview);
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);

  // This module feeds the embedded view. A second one, made below, serves the print preview, so a
  // combined print leaves the pages prepared here alone.
  FdmWorksheetPrint = std::make_unique<TdmWorksheetPrint_Quelmark>();
  FfrmWorksheetReportSelect = new TfrmWorksheetReportSelect(this);
  auto &bus = TMessageManager::DefaultManager();
  FSAP10FileNameChanged = bus.SubscribeToMessage<TSAP10FileNameChanged>(
      [this](const TSAP10FileNameChanged &m) { SAP10FileNameChangedListener(m); });
  // Done before currentChanged is connected, so it does not start a print.
  PageControl->setCurrentIndex(TabOf(wtDER));
  FApiResponseCode = 0;
  FdmWorksheetPrintForPreview = std::make_unique<TdmWorksheetPrint_Quelmark>();
  // A problem of the worksheets is shown here; it never fails the calculation that sent this.
  FCalcMessageID = bus.SubscribeToMessage<TCalculateMessage>([this](const TCalculateMessage &m) {
    Contain(QStringLiteral("frmWorksheets.CalculateUpdateMessageListener"),
            [&] { CalculateUpdateMessageListener(m); });
  });
  FWorksheetMessageID =
      bus.SubscribeToMessage<TWorksheetApiMessage>([this](const TWorksheetApiMessage &m) {
        // The bus runs on the sender's stack (a posted call of the worker): a failure shows
        // here.
        Contain(QStringLiteral("frmWorksheets.WorksheetApiMessageListener"),
                [&] { WorksheetApiMessageListener(m); });
      });

  ConnectContained(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
  // activated comes from a choice by the user and not from code, so refilling the list needs no
  // signal blocking; those who refill call ShowWorksheet themselves.
  ConnectContained(CompanyDetailsArrayCB, &QComboBox::activated, this,
                   [this] { CompanyDetailsArrayCBChange(); });
  ConnectContained(sbEditIdentities, &QToolButton::clicked, this,
                   [this] { sbEditIdentitiesClick(); });
  ConnectContained(btnPrintPreview, &QPushButton::clicked, this,
                   [this] { btnPrintPreviewClick(); });
  ConnectContained(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  FillCompanyDetailsList();
  // These stay off until ThreadTerminated has seen a reply with status 200.
  SetIdentityControlsEnabled(false);
  btnPrintPreview->setEnabled(false);
  resize(1180, 820);
}

TfrmWorksheets::~TfrmWorksheets() {
  // Unsubscribed first: the handlers capture this window and use the tree and modules that are
  // about to go.
  auto &bus = TMessageManager::DefaultManager();
  bus.Unsubscribe<TSAP10FileNameChanged>(FSAP10FileNameChanged);
  bus.Unsubscribe<TCalculateMessage>(FCalcMessageID);
  bus.Unsubscribe<TWorksheetApiMessage>(FWorksheetMessageID);
  FreeParseTree();
  // Closed while the preview buffer still exists, as the document itself is deleted later as a
  // child object.
  PreviewDocument->close();
}

TJSONItem *TfrmWorksheets::JsonRoot() const {
  return FJsonParse ? FJsonParse->Root() : nullptr;
}

bool TfrmWorksheets::RefreshRunning() const {
  // A refresh that waits for the running one to end counts as well.
  return FRunningRefresh != 0 || FRefreshPending;
}

void TfrmWorksheets::FreeParseTree() {
  // The modules point into the tree: they let go first.
  FdmWorksheetPrint->SetItem(nullptr);
  FdmWorksheetPrintForPreview->SetItem(nullptr);
  FJsonParse.reset();
}

void TfrmWorksheets::SetBodyCaption(const QString &Text) {
  lblBodyCaption->setText(Text);
  // An empty status line takes no room from the worksheet.
  lblBodyCaption->setVisible(!Text.isEmpty());
}

void TfrmWorksheets::SetIdentityControlsEnabled(bool Enabled) {
  CompanyDetailsArrayCB->setEnabled(Enabled);
  sbEditIdentities->setEnabled(Enabled);
}

void TfrmWorksheets::SetPreviewPdf(const QByteArray &Pdf) {
  ShowPdfInView(*frxPreview, *PreviewDocument, FPreviewBuffer, FPreviewPdf, Pdf);
}

bool TfrmWorksheets::JsonParse(const QString &aJsonText) {
  // The old tree goes before the new text is read, so after a failed parse no earlier worksheets
  // are left to show.
  FreeParseTree();
  FJsonParse = std::make_unique<TJsonParse>();
  FJsonParse->Parse(aJsonText);
  TJSONItem *root = FJsonParse->Root();
  if (!root)
    return false;
  FdmWorksheetPrint->SetItem(root);
  FdmWorksheetPrintForPreview->SetItem(root);
  // Comes after SetItem, because CheckTabs asks the print module which kinds the new tree holds.
  CheckTabs();
  return true;
}

void TfrmWorksheets::CheckTabs() {
  // Hiding the current tab makes the tab widget select another, and each such change would print a
  // worksheet halfway through the loop. The caller prints once afterwards. The earlier blocking
  // state is put back at the end.
  const bool blocked = PageControl->blockSignals(true);
  int firstShown = -1;
  for (int i = 0; i < WorksheetTypeCount; ++i) {
    const bool present = FdmWorksheetPrint->GetRootFromJson(Tabs[i].Kind, false);
    PageControl->setTabVisible(i, present);
    FfrmWorksheetReportSelect->WorksheetCheckBox(Tabs[i].Kind)->setEnabled(present);
    if (present && firstShown < 0)
      firstShown = i;
  }
  // The user's tab is kept when its kind is still there. If the reply holds no kind at all,
  // firstShown is -1 and no tab is chosen here.
  if (firstShown >= 0 && !PageControl->isTabVisible(PageControl->currentIndex()))
    PageControl->setCurrentIndex(firstShown);
  PageControl->blockSignals(blocked);
}

TWorksheetType TfrmWorksheets::GetWorksheetType() const {
  const int i = PageControl->currentIndex();
  // The index is -1 when no tab is current; the dwelling emissions sheet then stands in.
  return i >= 0 && i < WorksheetTypeCount ? Tabs[i].Kind : wtDER;
}

// Draws from the reply already held and never asks the service, so changing the tab or the
// identity costs no request. Without a parsed reply it does nothing.
void TfrmWorksheets::ShowWorksheet(int CompanyIndex) {
  if (!FJsonParse || !FJsonParse->Root())
    return;
  try {
    // The replies are those of the dwelling open now (a calculation message comes with each).
    FdmWorksheetPrint->SetDwelling(CurrentSAP10Dwelling());
    FdmWorksheetPrint->Print(GetWorksheetType(), CompanyIndex);
  } catch (const EWorksheetPrint &e) {
    // A reply without a section ends this worksheet; the other kinds may still show.
    SetPreviewPdf(QByteArray());
    frxPreview->hide();
    // This text is also a signal: ThreadTerminated takes a non-empty label after status 200 as a
    // worksheet that could not be shown. Success must clear it, as below.
    lblApiCallFailed->setText(QString::fromUtf8(e.what()));
    pnlFailed->show();
    btnPrintPreview->setEnabled(false);
    return;
  }
  lblApiCallFailed->clear();
  pnlFailed->hide();
  // Shown before the pages go in: a hidden view lays its pages out again only when resized.
  frxPreview->show();
  SetPreviewPdf(dmUniqueFrxExport().ExportToBytes(FdmWorksheetPrint->Prepared()));
  // While a refresh runs, the button is left to ThreadTerminated, which enables it once the
  // outcome is known.
  if (FRunningRefresh == 0)
    btnPrintPreview->setEnabled(true);
}

QString TfrmWorksheets::BuildXML() {
  TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  // CallApiInThread catches this and shows the text in the window.
  if (!d)
    throw std::runtime_error("No SAP 10 dwelling is open");
  TXML_SAP10_Generation writer;
  const int scheme = GetAccreditationSchemeID(QelSettings().Assessor.AssessorSchemeName);
  return QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                  false, scheme, QString(), d));
}

QString TfrmWorksheets::GetComplianceXML(const QString &aXML) {
  return TComplianceXML(aXML).GetComplianceXML();
}

void TfrmWorksheets::FillCompanyDetailsList() {
  FillIdentityList(*CompanyDetailsArrayCB);
}

QString TfrmWorksheets::DefaultPdfFileName() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  return QStringLiteral("%1 - %2.pdf")
      .arg(QFileInfo(project).completeBaseName(),
           SanitizeFilename(d ? d->BuildingDescription : QString()));
}

// ---- messages ----

void TfrmWorksheets::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  // Whatever is on its way belongs to the dwelling as it was.
  ++FRefreshNumber;
  // The calculation makes any waiting refresh obsolete; a new one is asked for below if the result
  // is usable.
  FRefreshPending = false;
  // Must happen even while the window is hidden, since FormShow would otherwise show the old
  // worksheets again instead of asking for new ones.
  FreeParseTree();
  SetPreviewPdf(QByteArray());
  frxPreview->hide();
  SetIdentityControlsEnabled(false);
  btnPrintPreview->setEnabled(false);
  pnlFailed->hide();
  memError->hide();
  if (Message.CalcMessageStatus() == cmsFinishedOK) {
    FCalcRunOK = true;
    // A hidden window sends nothing. FCalcRunOK remembers the result, and FormShow makes the
    // request when the window is next opened.
    if (isVisible())
      CallApiInThread();
  } else {
    FCalcRunOK = false;
    SetBodyCaption(QStringLiteral("Run Calculate"));
  }
}

void TfrmWorksheets::CallApiInThread() {
  btnPrintPreview->setEnabled(false);
  pnlFailed->hide();
  memError->hide();
  // A refresh that gets no reply (offline) ends without a failure text of an earlier one.
  lblApiCallFailed->clear();
  memError->clear();
  // Zero stands for "no reply yet". If the worker ends without one, ThreadTerminated finds it
  // still zero and takes its failure branch.
  FApiResponseCode = 0;
  SetBodyCaption(QStringLiteral("Updating Worksheets..."));
  // Painted now, without running other events in the middle of a refresh.
  lblBodyCaption->repaint();
  // One worker at a time. Several calculations during one refresh leave a single mark here, and
  // the later call builds its XML from the dwelling as it is then, so the states in between are
  // not sent.
  if (FRunningRefresh != 0) {
    FRefreshPending = true;
    return;
  }
  FRefreshPending = false;
  bool scottish = false;
  QString xml;
  try {
    FXMLSent = BuildXML();
    const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
    const TCalcItem *item = d ? d->SAP_10_Data()->CalcItem() : nullptr;
    // The compliance XML is sent for a dwelling in Scotland whose result is a compliance one; any
    // other dwelling sends the XML as BuildXML wrote it.
    scottish = d && d->Country == id_Scotland && item && item->GetIsCompliance();
    // Built here on the GUI thread: the worker reads no model object.
    xml = scottish ? GetComplianceXML(FXMLSent) : FXMLSent;
  } catch (const std::exception &e) {
    // No worker has been started at this point, so ThreadTerminated will not run and the failure
    // has to be shown in full here.
    SetBodyCaption(QString());
    lblApiCallFailed->setText(QStringLiteral("API Call Failure"));
    memError->setPlainText(QString::fromUtf8(e.what()));
    memError->show();
    pnlFailed->show();
    return;
  }
  // Say refresh 4 is running and a calculation raises FRefreshNumber to 5. The reply to 4 is then
  // ignored, ThreadTerminated(4) sees the mismatch, and a waiting refresh starts as number 6.
  const int refresh = ++FRefreshNumber;
  FRunningRefresh = refresh;
  FReplyHandled = false;
  // Held by both the worker and the finished handler, so it outlives whichever ends first.
  auto result = std::make_shared<TWorkerResult>();
  QThread *worker = QThread::create([xml, scottish, result] {
    try {
      // The reply does not come back through result but as a TWorksheetApiMessage. An exception
      // leaving the thread function would end the program, so it is turned into text here.
      CallWorksheetApi(xml, scottish);
    } catch (const std::exception &e) {
      result->Error = QString::fromUtf8(e.what());
    } catch (...) {
      result->Error = QStringLiteral("Unknown error");
    }
  });
  worker->setObjectName(QStringLiteral("WorksheetRefresh"));
  // QThread::finished carries a private argument that the containment wrapper cannot take, so
  // the handlers contain themselves.
  QObject::connect(worker, &QThread::finished, this, [this, refresh, result] {
    // With this window as context the handler runs on the GUI thread and is dropped if the window
    // is destroyed first. A reply the worker posted before ending is delivered ahead of it, so
    // ThreadTerminated can rely on FApiResponseCode.
    Contain(QStringLiteral("frmWorksheets.ThreadTerminated"),
            [&] { ThreadTerminated(refresh, result->Error); });
  });
  // Tied to the worker and not to the window, so the thread object is freed even when the window
  // has gone.
  QObject::connect(worker, &QThread::finished, worker, [worker] {
    Contain(QStringLiteral("frmWorksheets.WorkerFinished"), [worker] { worker->deleteLater(); });
  });
  worker->start();
}

void TfrmWorksheets::WorksheetApiMessageListener(const TWorksheetApiMessage &Message) {
  // Only the reply of the refresh that runs, once, and only while no calculation came since.
  if (FRunningRefresh == 0 || FRunningRefresh != FRefreshNumber || FReplyHandled)
    return;
  // Set before any work, so a second message during the same refresh is ignored even if this one
  // fails to parse or print.
  FReplyHandled = true;
  FApiResponseCode = Message.ApiResponseCode();
  FWorksheetJsonApiResults = Message.JsonApiResults();
  SetBodyCaption(QString());
  lblApiCallFailed->clear();
  memError->clear();
  if (!Message.ExceptionMsg().isEmpty()) {
    // The branches here choose the text; the failure panel is shown by ThreadTerminated when the
    // worker ends.
    lblApiCallFailed->setText(QStringLiteral("API Call Failure"));
    memError->setPlainText(Message.ExceptionMsg());
  } else if (Message.ApiResponseCode() != 200) {
    lblApiCallFailed->setText(QStringLiteral("API Call Failed %1").arg(Message.ApiResponseCode()));
  } else if (JsonParse(Message.JsonApiResults())) {
    lblApiCallFailed->clear();
    // FRunningRefresh is still set at this point, so ShowWorksheet leaves "Print preview" disabled
    // for now.
    ShowWorksheet(CompanyDetailsArrayCB->currentIndex());
  } else {
    frxPreview->hide();
    // Drops the parser that has no root, so FormShow makes a new request the next time the window
    // is opened.
    FreeParseTree();
    lblApiCallFailed->setText(QStringLiteral("Error parsing Json"));
  }
}

void TfrmWorksheets::ThreadTerminated(int Refresh, const QString &ThreadError) {
  // Cleared first: CallApiInThread below would otherwise see a running refresh and merely mark
  // another one as waiting.
  FRunningRefresh = 0;
  if (Refresh != FRefreshNumber) {
    // A calculation came while it ran: its outcome is not shown.
    if (FRefreshPending)
      CallApiInThread();
    return;
  }
  if (!ThreadError.isEmpty()) {
    // The exception text replaces whatever a reply may have left, since the thread's failure is
    // the outcome to report.
    memError->setPlainText(QStringLiteral("Thread Exception %1").arg(ThreadError));
    frxPreview->hide();
    SetIdentityControlsEnabled(false);
    lblApiCallFailed->setText(QStringLiteral("Thread Failure"));
    memError->show();
    pnlFailed->show();
  } else if (FApiResponseCode == 200) {
    frxPreview->show();
    // Enabled even if this worksheet failed, as another kind in the same reply may still print.
    SetIdentityControlsEnabled(true);
    btnPrintPreview->setEnabled(true);
    // Status 200 is not enough: the JSON may have been unreadable or ShowWorksheet may have missed
    // a section, and either leaves text in the label.
    if (!lblApiCallFailed->text().isEmpty()) {
      pnlFailed->show();
      frxPreview->hide();
      btnPrintPreview->setEnabled(false);
    }
  } else {
    // Reached for a status other than 200 and for zero, no reply. The memo is shown just when an
    // exception text came with the reply.
    frxPreview->hide();
    pnlFailed->show();
    SetIdentityControlsEnabled(false);
    memError->setVisible(!memError->toPlainText().isEmpty());
    btnPrintPreview->setEnabled(false);
  }
  // An offline or unanswered refresh leaves no caption of its own behind.
  if (lblBodyCaption->text() == QLatin1String("Updating Worksheets..."))
    SetBodyCaption(QString());
}

void TfrmWorksheets::SAP10FileNameChangedListener(const TSAP10FileNameChanged &Message) {
  FCurrentSAP10Filename = Message.Filename();
  const QFileInfo info(FCurrentSAP10Filename);
  // The suffix and its dot are cut from the full path, so the folder stays: "Mill.v2.xml" has 11
  // characters, less 3 and 1 leaves "Mill.v2", and the export name becomes "Mill.v2.pdf". A name
  // without a suffix is used whole.
  const QString base =
      info.suffix().isEmpty()
          ? FCurrentSAP10Filename
          : FCurrentSAP10Filename.left(FCurrentSAP10Filename.size() - info.suffix().size() - 1);
  dmUniqueFrxExport().FileName = base + QStringLiteral(".pdf");
}

// ---- handlers ----

void TfrmWorksheets::showEvent(QShowEvent *Event) {
  TfrmQelsaveposition::showEvent(Event);
  // Spontaneous events come from the window system, for example on restoring a minimised window;
  // the content is still there and needs no new print or request.
  if (Event->spontaneous())
    return;
  Contain(QStringLiteral("frmWorksheets.FormShow"), [this] { FormShow(); });
}

void TfrmWorksheets::FormShow() {
  FillCompanyDetailsList();
  // A reply in hand is drawn again, which also picks up edited identities. Without one, a good
  // calculation leads to a request, so reopening the window retries a refresh that failed.
  // Otherwise the window waits for a calculation.
  if (FJsonParse && FJsonParse->Root())
    ShowWorksheet(CompanyDetailsArrayCB->currentIndex());
  else if (FCalcRunOK)
    CallApiInThread();
}

void TfrmWorksheets::PageControlChange() {
  ShowWorksheet(CompanyDetailsArrayCB->currentIndex());
}

void TfrmWorksheets::CompanyDetailsArrayCBChange() {
  const int index = CompanyDetailsArrayCB->currentIndex();
  ShowWorksheet(index);
  // Keeps the selection form on the same identity, so the next print preview proposes the one on
  // screen.
  FfrmWorksheetReportSelect->CompanyDetailsArrayCB->setCurrentIndex(index);
}

void TfrmWorksheets::sbEditIdentitiesClick() {
  TfrmIdentityOptions dialog(this);
  // The hook may be unset; the dialog then gets a null preview form.
  dialog.SetPreviewForm(GetPreviewForm ? GetPreviewForm() : nullptr);
  dialog.SelectIdentity(CompanyDetailsArrayCB->currentIndex());
  if (dialog.exec() == QDialog::Accepted) {
    // The list is refilled before the print, which then reads the row selected afterwards.
    FillCompanyDetailsList();
    ShowWorksheet(CompanyDetailsArrayCB->currentIndex());
  }
}

void TfrmWorksheets::btnPrintPreviewClick() {
  // The selection form also serves the batch print in full mode, so the mode is set at each use.
  FfrmWorksheetReportSelect->SetWorkSheetsOnly(true);
  if (FfrmWorksheetReportSelect->exec() != QDialog::Accepted)
    return;
  dmUniqueFrxExport().DefaultFileName = DefaultPdfFileName();
  // The dwelling can change between two previews, so it is handed over each time, as ShowWorksheet
  // does for its own module.
  FdmWorksheetPrintForPreview->SetDwelling(CurrentSAP10Dwelling());
  FdmWorksheetPrintForPreview->PrintCombined(FfrmWorksheetReportSelect->WorksheetSelection(),
                                             QString());
  ShowWorksheet(CompanyDetailsArrayCB->currentIndex());
}

void TfrmWorksheets::btnCloseClick() {
  // Hiding keeps the reply and the subscriptions: calculations are still noticed, and the next
  // show can draw without a request.
  hide();
}

/*
 * Shows a U-value report that the portal renders from JSON, using the viewer, error text and
 * message handling inherited from the base window. The templates must be fetched first: FAllOK
 * records the outcome, and while it is false the base takes over no construction and starts no
 * rendering. RenderReport then selects a template, has ReportJson build the JSON and hands the
 * reply to the viewer or the error text. DownloadReportPdf takes the same JSON route for a
 * construction and template of the caller's choice, but leaves the viewer alone and reports
 * through its parameters.
 */
#include "uUvalueReportApiWindow.h"

#include "uContainment.h"
#include "uMessages.h"
#include "uPdfPagesView.h"
#include "uPromptService.h"
#include "uUSectionsToPrint.h"
#include "uUvalueReportPortal.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <stdexcept>

namespace {

// Hourglass and the "Retrieving Report" panel for the length of a blocking portal call.
class TRetrieving {
public:
  explicit TRetrieving(QLabel *Panel) : FPanel(Panel) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    FPanel->show();
    FPanel->raise();
    // show() only queues a paint; repaint() draws the panel at once, before the caller goes on to
    // its blocking work.
    FPanel->repaint();
  }
  // Also runs when an exception leaves RenderReport, so a failed call cannot leave the hourglass
  // or the panel behind.
  ~TRetrieving() {
    FPanel->hide();
    QApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor twice for a single override.
  TRetrieving(const TRetrieving &) = delete;
  TRetrieving &operator=(const TRetrieving &) = delete;

private:
  QLabel *FPanel;
};

QLabel *CreamPanel(QWidget *Parent, const QString &Name, const QString &Text) {
  auto *l = new QLabel(Text, Parent);
  l->setObjectName(Name);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  l->setStyleSheet(QStringLiteral("background-color: #FFFBF0; border: 1px solid #C8C0A8;"
                                  " padding: 4px 12px;"));
  return l;
}

} // namespace

// Empty until assigned. Each window copies it on construction, so a later assignment does not
// reach windows that already exist.
TUvalueReportJsonFunction &TfrmUValueReportAPI::DefaultReportJson() {
  static TUvalueReportJsonFunction function;
  return function;
}

TfrmUValueReportAPI::TfrmUValueReportAPI(QWidget *AOwner, const QString &aRegistryPositionName)
    : TfrmUValueReport(AOwner, aRegistryPositionName.isEmpty()
                                   ? QStringLiteral("UvalueReportFormAPI")
                                   : aRegistryPositionName),
      ReportJson(DefaultReportJson()) {
  setObjectName(QStringLiteral("frmUValueReportAPI"));
  setWindowTitle(QStringLiteral("U-value report NEW"));
  pnlBeta = CreamPanel(pnlTop, QStringLiteral("pnlBeta"), QStringLiteral("Beta"));
  // Index 1 puts the label between the toolbar and the saved-PDF panel of the base window.
  if (auto *top = qobject_cast<QHBoxLayout *>(pnlTop->layout()))
    top->insertWidget(1, pnlBeta);
  pnlRetrievingReport =
      CreamPanel(this, QStringLiteral("pnlRetrievingReport"), QStringLiteral("Retrieving Report"));
  // The panel is in no layout, so it needs a position of its own; without hide() it would appear
  // together with the window.
  pnlRetrievingReport->setGeometry(40, 80, 220, 40);
  pnlRetrievingReport->hide();
  FetchTemplates();
}

bool TfrmUValueReportAPI::FetchTemplates() {
  try {
    GetTemplatesFromPortal();
  } catch (const std::exception &) {
    PromptError(QStringLiteral("Can't get templates from website"));
    FAllOK = false;
  }
  return FAllOK;
}

void TfrmUValueReportAPI::GetTemplatesFromPortal() {
  // Set before the call so that a retry can succeed after a failure. A call that throws leaves it
  // true, and FetchTemplates then clears it.
  FAllOK = true;
  const TUvalueReportPortalReply reply = GetTemplatesReply();
  TUSectionsToPrint &sections = SectionsToPrint() ? *SectionsToPrint() : CreateSectionsToPrint();
  // An error status leaves the template list as it was.
  if (reply.Status >= 400) {
    PromptError(reply.ErrorText());
    FAllOK = false;
    return;
  }
  ReadTemplates(reply.Body, sections);
}

QByteArray TfrmUValueReportAPI::BuildReportJson(TConstruction &Construction,
                                                const TReportTemplate &Template) const {
  if (!ReportJson)
    throw std::runtime_error("The U-value report JSON is not available.");
  return ReportJson(Construction, Template);
}

void TfrmUValueReportAPI::RenderReport() {
  if (!FConstruction)
    return;
  TRetrieving retrieving(pnlRetrievingReport);
  // Cleared first, so that no earlier report stays on view or can be saved when a later step
  // fails.
  ClearViewer();
  // Selected anew for each rendering, because ReadTemplates destroys the earlier templates when it
  // refills the list.
  FReportTemplate = GetSelectedReportTemplate();
  if (!FReportTemplate)
    throw std::runtime_error(QStringLiteral("ReportTemplate not set in %1")
                                 .arg(QString::fromLatin1(metaObject()->className()))
                                 .toStdString());
  ShowReportPdf(BuildReportJson(*FConstruction, *FReportTemplate));
  UpdateButtons();
}

void TfrmUValueReportAPI::ShowReportPdf(const QByteArray &Json) {
  const TUvalueReportPortalReply reply = PostReportJson(Json, FReportTemplate->Name);
  if (reply.Status >= 400) {
    ShowErrorText(reply.ErrorText());
    return;
  }
  // Other statuses below 400, such as 204 or 302, leave the viewer empty.
  if (reply.Status != 200)
    return;
  // Only a PDF with pages becomes the report: anything else could be saved as one.
  if (IsPdfWithoutPages(reply.Body)) {
    ShowErrorText(QStringLiteral("Portal returned a PDF with no pages"));
    return;
  }
  LoadPdf(reply.Body);
}

void TfrmUValueReportAPI::ShowPrintOptions() {
  if (const auto &show = UvalueReportWindowHooks().ShowPrintOptions)
    show(this, FConstruction, CondensationRisk(), true);
}

bool TfrmUValueReportAPI::DownloadReportPdf(TConstruction *aConstruction,
                                            const TReportTemplate *aTemplate,
                                            QString &aErrorMessage, QByteArray &aPdfStream) {
  aErrorMessage.clear();
  aPdfStream.clear();
  if (!aTemplate) {
    aErrorMessage = QStringLiteral("No report template selected");
    return false;
  }
  if (!aConstruction) {
    aErrorMessage = QStringLiteral("No construction to report");
    return false;
  }
  QByteArray json;
  try {
    json = BuildReportJson(*aConstruction, *aTemplate);
  } catch (const std::exception &e) {
    aErrorMessage = QString::fromUtf8(e.what());
    return false;
  }
  // The :: is needed: the member of the same name hides the free function.
  return ::DownloadReportPdf(json, aTemplate, aErrorMessage, aPdfStream);
}

TfrmUValueReportAPI *ShowUvalueReportApi(QPointer<TfrmUValueReportAPI> &Slot, QWidget *Owner,
                                         QCheckBox *CondensationRiskCB,
                                         TConstruction *Construction) {
  if (!Slot) {
    Slot = new TfrmUValueReportAPI(Owner, QStringLiteral("UValueReportApiTest"));
    Slot->SetCondensationRiskCB(CondensationRiskCB);
    Slot->setWindowTitle(QStringLiteral("U-value report from API"));
  } else if (!Slot->AllOK()) {
    // The templates may be there now; until they are the window stays empty.
    Slot->FetchTemplates();
  }
  // Sent before show(): a hidden window only stores the construction and its show event renders
  // it, while a visible one renders during the send.
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, Construction));
  Slot->show();
  Slot->raise();
  return Slot.data();
}

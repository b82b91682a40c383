/*
 * A window that turns calculation results into a PDF preview of the SAP input data, which the user
 * can then print or save. The work starts with a TCalculateMessage: its listener loads the results
 * into FdmInputDataReport, whose Preview callback exports the prepared report to PDF bytes and
 * puts them in the view. The label, the PDF view and the text box share one body area, and the
 * listener and ShowFailure switch between them and enable or disable the tools to match. Printing
 * draws from the previewed document, while saving exports the prepared report again, so both
 * depend on an earlier successful run.
 */
#include "ufrmInputDataReport.h"

#include "uBuilding.h"
#include "uContainment.h"
#include "uMessages.h"
#include "uPdfPagesView.h"
#include "uPlatformFolders.h"
#include "uReportWindowParts.h"
#include "uSanitizeFilename.h"
#include "uUvalueAndSAPProject.h"
#include "udmInputDataReport.h"
#include "udmQelLogging.h"
#include "udmUniqueFrxExport.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// As the worksheets window says it.
QString RunCalculateText() {
  return QStringLiteral("Run Calculate");
}

} // namespace

TfrmInputDataReport::TfrmInputDataReport(QWidget *Owner)
    : TfrmQelsaveposition(Owner, QStringLiteral("frmInputDataReport")) {
  setObjectName(QStringLiteral("frmInputDataReport"));
  setWindowTitle(QStringLiteral("SAP Input Data"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  const TPrintSaveButtons tools = AddPrintSaveToolbar(this, *outer, "tbPrint", "tbSavePDF");
  tbPrint = tools.Print;
  tbSavePDF = tools.Save;

  pnlBody = new QWidget(this);
  pnlBody->setObjectName(QStringLiteral("pnlBody"));
  auto *body = new QVBoxLayout(pnlBody);
  body->setContentsMargins(0, 0, 0, 0);
  lblBody = new QLabel(pnlBody);
  lblBody->setObjectName(QStringLiteral("lblBody"));
  lblBody->setAlignment(Qt::AlignCenter);
  // Until a calculation brings results the window says what it waits for.
  lblBody->setText(RunCalculateText());
  body->addWidget(lblBody);
  // Owned by the window through its parent, so it outlives the data members; the destructor has to
  // allow for that.
  FPreviewDocument = new QPdfDocument(this);
  frxPreview = new TPdfPagesView(pnlBody);
  frxPreview->setObjectName(QStringLiteral("frxPreview"));
  frxPreview->SetDocument(FPreviewDocument);
  frxPreview->hide();
  body->addWidget(frxPreview, 1);
  memTextResults = new QPlainTextEdit(pnlBody);
  memTextResults->setObjectName(QStringLiteral("memTextResults"));
  memTextResults->setReadOnly(true);
  memTextResults->hide();
  body->addWidget(memTextResults, 1);
  outer->addWidget(pnlBody, 1);

  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);

  FdmInputDataReport = std::make_unique<TdmInputDataReport>();
  // The captured this is valid for as long as the callback can run, because the window owns the
  // object that holds it.
  FdmInputDataReport->Preview = [this](const TPreparedReport &Report) {
    SetPreviewPdf(dmUniqueFrxExport().ExportToBytes(Report));
  };
  // The file and printer choices are replaceable functions, so a caller can answer them without a
  // dialog opening. An empty file name means the user cancelled.
  ChooseSaveFileName = [](QWidget *Parent, const QString &Proposed) {
    return QFileDialog::getSaveFileName(Parent, QString(), Proposed, QStringLiteral("PDF (*.pdf)"));
  };
  ChoosePrinter = [](QWidget *Parent, QPrinter &Printer, int Pages) {
    QPrintDialog dialog(&Printer, Parent);
    // Limits the page range to the pages that exist: a 7-page report accepts 1 to 7.
    dialog.setMinMax(1, Pages);
    return dialog.exec() == QDialog::Accepted;
  };
  ConnectContained(tbPrint, &QToolButton::clicked, this, [this] { tbPrintClick(); });
  ConnectContained(tbSavePDF, &QToolButton::clicked, this, [this] { tbSavePDFClick(); });
  ConnectContained(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  // Nothing can be printed or saved until the listener has made a first report.
  SetToolsEnabled(false);

  // The subscription captures this, so its id is kept for the destructor to end it.
  FCalcMessageID = TMessageManager::DefaultManager().SubscribeToMessage<TCalculateMessage>(
      [this](const TCalculateMessage &m) {
        Contain(QStringLiteral("frmInputDataReport.CalculateUpdateMessageListener"),
                [&] { CalculateUpdateMessageListener(m); });
      });
  resize(900, 820);
}

TfrmInputDataReport::~TfrmInputDataReport() {
  // Without this, a later calculation would call into a destroyed window.
  TMessageManager::DefaultManager().Unsubscribe<TCalculateMessage>(FCalcMessageID);
  // The document is a child object, freed by the base class after the members are gone. Closing it
  // here ends its use of the preview buffer while that buffer still exists.
  FPreviewDocument->close();
}

// Only stores the text: no report is made and the view does not change. The next TCalculateMessage
// overwrites the value.
void TfrmInputDataReport::SetCalcResults(const QString &Value) {
  FCalcResults = Value;
}

// Asks isHidden, not isVisible, so the answer stays true while the window itself is closed with a
// report in it.
bool TfrmInputDataReport::ReportShown() const {
  return !frxPreview->isHidden() && !FPreviewPdf.isEmpty();
}

void TfrmInputDataReport::SetToolsEnabled(bool Enabled) {
  tbPrint->setEnabled(Enabled);
  tbSavePDF->setEnabled(Enabled);
}

void TfrmInputDataReport::SetPreviewPdf(const QByteArray &Pdf) {
  ShowPdfInView(*frxPreview, *FPreviewDocument, FPreviewBuffer, FPreviewPdf, Pdf);
}

// Logs the reason, then drops any earlier report, so that old pages can't be taken for the new
// results, printed or saved.
void TfrmInputDataReport::ShowFailure(const QString &Why) {
  LogEventQuietly(QStringLiteral("SAP input data report not made"), Why, eltError);
  SetPreviewPdf(QByteArray());
  frxPreview->hide();
  memTextResults->setPlainText(
      QStringLiteral("The SAP input data report could not be made: %1").arg(Why));
  memTextResults->show();
  SetToolsEnabled(false);
}

// Empty results return the window to its waiting state; other results replace the report. The
// preview is shown and the tools enabled only after PrintReport has returned without an exception.
void TfrmInputDataReport::CalculateUpdateMessageListener(const TCalculateMessage &Message) {
  lblBody->clear();
  lblBody->hide();
  FCalcResults = Message.CalcResults();
  if (FCalcResults.isEmpty()) {
    SetPreviewPdf(QByteArray());
    frxPreview->hide();
    memTextResults->hide();
    SetToolsEnabled(false);
    lblBody->setText(RunCalculateText());
    lblBody->show();
    return;
  }
  // A report that cannot be made stays here: the calculation that sent the message goes on.
  try {
    // Counted before the work starts, so attempts that fail are included.
    ++FReportsMade;
    // The results of the message are those of the dwelling open now.
    FdmInputDataReport->LoadXml(FCalcResults, CurrentSAP10Dwelling());
    FdmInputDataReport->PrintReport(QString());
  } catch (const std::exception &e) {
    ShowFailure(QString::fromUtf8(e.what()));
    return;
  }
  frxPreview->show();
  memTextResults->hide();
  SetToolsEnabled(true);
}

// For a project file /jobs/Mill.v2.dat and a sanitized description of Plot 3, this gives
// /jobs/Mill.v2 - Plot 3 - SAP Inputs.pdf: completeBaseName cuts only the last suffix. With no
// project file name the folder is Documents and the project part is left out. With no current
// dwelling the description is empty.
QString TfrmInputDataReport::DefaultPdfFileName() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  const TSAP_10_Dwelling *d = CurrentSAP10Dwelling();
  const QString dwelling = SanitizeFilename(d ? d->BuildingDescription : QString());
  if (project.isEmpty())
    return QDir(PlatformFolder(TPlatformFolder::Documents))
        .filePath(QStringLiteral("%1 - SAP Inputs.pdf").arg(dwelling));
  // Both values go into one arg call, so a %2 inside the project name is not replaced by the
  // dwelling.
  return QDir(QFileInfo(project).absolutePath())
      .filePath(QStringLiteral("%1 - %2 - SAP Inputs.pdf")
                    .arg(QFileInfo(project).completeBaseName(), dwelling));
}

void TfrmInputDataReport::tbPrintClick() {
  // The chooser is checked too, since calling an empty std::function throws.
  if (!ReportShown() || FPreviewDocument->status() != QPdfDocument::Status::Ready || !ChoosePrinter)
    return;
  QPrinter printer(QPrinter::HighResolution);
  if (ChoosePrinter(this, printer, FPreviewDocument->pageCount()))
    PrintPdfDocument(*FPreviewDocument, printer);
}

void TfrmInputDataReport::tbSavePDFClick() {
  if (!ReportShown())
    return;
  const bool saved = CurrentProject && !CurrentProject->ProjectFileName.isEmpty();
  // For a saved project this is the final path, used without asking; otherwise it is only the
  // proposal for the chooser.
  QString file = DefaultPdfFileName();
  if (!saved) {
    // No project folder to go to: the user says where.
    if (!ChooseSaveFileName)
      return;
    file = ChooseSaveFileName(this, file);
    if (file.isEmpty())
      return;
    // A chosen name of plan becomes plan.pdf; a name that already has a suffix stays as it is.
    if (QFileInfo(file).suffix().isEmpty())
      file += QStringLiteral(".pdf");
  }
  QString error;
  // A failed export comes back as a false result with a text, and is turned into an exception
  // here, so a direct caller must be ready to catch it.
  if (!dmUniqueFrxExport().ExportToFile(FdmInputDataReport->Prepared(), file, error))
    throw std::runtime_error(QStringLiteral("The PDF could not be saved to %1: %2")
                                 .arg(QDir::toNativeSeparators(file), error)
                                 .toStdString());
}

void TfrmInputDataReport::btnCloseClick() {
  // Hides the window without destroying it, so the subscription goes on and later calculations
  // still update the report.
  hide();
}

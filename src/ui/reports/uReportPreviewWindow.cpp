/*
 * Turns a finished report into a PDF held in memory, shows its pages in a window and lets the user
 * print or save them. The report constructor exports the pages and hands the bytes to the PDF
 * constructor, which keeps them in FPdf, reads them through a buffer into PdfDocument and shows
 * that document in PdfView. Printing draws from the document, while saving writes FPdf itself, so
 * the two can be available independently. InstallReportPreview sets the hook that opens this
 * window modally.
 */
#include "uReportPreviewWindow.h"

#include "uBandReport.h"
#include "uContainment.h"
#include "uPdfPagesView.h"
#include "uPlatformFolders.h"
#include "uUvalueAndSAPProject.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmReportPreview::TfrmReportPreview(QWidget *Owner, const TPreparedReport &Report,
                                     const QString &Caption)
    : TfrmReportPreview(Owner, dmUniqueFrxExport().ExportToBytes(Report), Caption) {}

TfrmReportPreview::TfrmReportPreview(QWidget *Owner, const QByteArray &Pdf, const QString &Caption)
    : TfrmQelsaveposition(Owner, QStringLiteral("ReportPreview")), FPdf(Pdf) {
  setObjectName(QStringLiteral("frmReportPreview"));
  setWindowTitle(Caption);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto *top = new QWidget(this);
  auto *topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(2, 2, 2, 2);
  auto *bar = new QToolBar(top);
  const auto tool = [bar](const char *Name, const char *Text) {
    auto *b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(QString::fromLatin1(Text));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
  };
  btnPrint = tool("btnPrint", "Print");
  btnSavePdf = tool("btnSavePdf", "Save PDF");
  topLayout->addWidget(bar);
  lblSaved = new QLabel(top);
  lblSaved->setObjectName(QStringLiteral("lblSaved"));
  topLayout->addWidget(lblSaved, 1);
  outer->addWidget(top);

  PdfDocument = new QPdfDocument(this);
  // The buffer reads FPdf in place and the document reads the buffer, so neither may be changed or
  // freed while the document is loaded. Without bytes nothing is loaded and PageCount() stays 0.
  if (!FPdf.isEmpty()) {
    FBuffer = std::make_unique<QBuffer>(&FPdf);
    FBuffer->open(QIODevice::ReadOnly);
    PdfDocument->load(FBuffer.get());
  }
  PdfView = new TPdfPagesView(this);
  PdfView->setObjectName(QStringLiteral("PdfView"));
  PdfView->SetDocument(PdfDocument);
  outer->addWidget(PdfView, 1);

  auto *bottom = new QHBoxLayout;
  bottom->setContentsMargins(6, 6, 6, 6);
  bottom->addStretch(1);
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);

  ChooseSaveFileName = [](QWidget *Parent, const QString &Proposed) {
    return QFileDialog::getSaveFileName(Parent, QString(), Proposed, QStringLiteral("PDF (*.pdf)"));
  };
  ChoosePrinter = [](QWidget *Parent, QPrinter &Printer, int Pages) {
    QPrintDialog dialog(&Printer, Parent);
    dialog.setMinMax(1, Pages);
    return dialog.exec() == QDialog::Accepted;
  };
  ConnectContained(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
  ConnectContained(btnSavePdf, &QToolButton::clicked, this, [this] { btnSavePdfClick(); });
  ConnectContained(btnClose, &QPushButton::clicked, this, [this] { accept(); });
  // Print needs a document that loaded with pages, Save just needs bytes.
  btnPrint->setEnabled(PageCount() > 0);
  btnSavePdf->setEnabled(!FPdf.isEmpty());
  resize(1100, 820);
}

// The document is a child of the window and is deleted by the base class, after the members
// FBuffer and FPdf have gone. Closing it here ends its reading while both still exist.
TfrmReportPreview::~TfrmReportPreview() {
  PdfDocument->close();
}

int TfrmReportPreview::PageCount() const {
  return PdfDocument->status() == QPdfDocument::Status::Ready ? PdfDocument->pageCount() : 0;
}

QString TfrmReportPreview::ProposedFileName() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  const QString folder = project.isEmpty() ? PlatformFolder(TPlatformFolder::Documents)
                                           : QFileInfo(project).absolutePath();
  return QDir(folder).filePath(dmUniqueFrxExport().DefaultFileName);
}

bool TfrmReportPreview::SavePdfTo(const QString &FileName, QString &Error) {
  Error.clear();
  const QFileInfo info(FileName);
  // A relative name would be resolved against the working directory, which the user did not
  // choose, so it is refused like an empty one.
  if (FileName.isEmpty() || info.isRelative()) {
    Error = QStringLiteral("Choose a folder for the PDF.");
    return false;
  }
  QSaveFile file(info.absoluteFilePath());
  // A short write counts as a failure. The error text is read before cancelWriting(), and a file
  // already at that path stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(FPdf) != FPdf.size()) {
    Error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    Error = file.errorString();
    return false;
  }
  // Set after the commit, so a failed save leaves the previous path and label standing.
  FLastSavedPDF = info.absoluteFilePath();
  lblSaved->setText(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(FLastSavedPDF)));
  return true;
}

void TfrmReportPreview::btnSavePdfClick() {
  if (FPdf.isEmpty() || !ChooseSaveFileName)
    return;
  QString chosen = ChooseSaveFileName(this, ProposedFileName());
  if (chosen.isEmpty())
    return;
  // "report" becomes "report.pdf"; a name that already has a suffix is kept.
  if (QFileInfo(chosen).suffix().isEmpty())
    chosen += QStringLiteral(".pdf");
  QString error;
  if (!SavePdfTo(chosen, error))
    throw std::runtime_error(
        QStringLiteral("The PDF could not be saved: %1").arg(error).toStdString());
}

void TfrmReportPreview::btnPrintClick() {
  const int pages = PageCount();
  if (pages < 1 || !ChoosePrinter)
    return;
  QPrinter printer(QPrinter::HighResolution);
  const QSizeF first = PdfDocument->pagePointSize(0);
  // The first page decides for the whole job: 842 x 595 points gives landscape, 595 x 842 or a
  // square page gives portrait.
  printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
  if (ChoosePrinter(this, printer, pages))
    PrintPdfDocument(*PdfDocument, printer);
}

void InstallReportPreview() {
  ReportPreviewHook() = [](const TPreparedReport &Report, const QString &Caption) {
    // The window can live on the stack because exec() returns only once it is closed.
    TfrmReportPreview preview(QApplication::activeWindow(), Report, Caption);
    preview.exec();
  };
}

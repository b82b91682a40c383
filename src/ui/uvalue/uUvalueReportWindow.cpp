/*
 * Provides the report window with its toolbar, PDF viewer, error text, saving and printing, and a
 * variant that draws the report locally. Constructions arrive by message and the latest is kept;
 * the window's handlers call RenderReport, implemented by the derived windows, only when it is
 * visible, and the show event catches up on what arrived while it was hidden. A rendering ends in
 * LoadPdf, which keeps the bytes in FReportPdfStream, or in ShowErrorText, which empties them.
 * Saving and the button states go by those bytes. FProcessing keeps one rendering from starting
 * inside another.
 */
#include "uUvalueReportWindow.h"

#include "uConstruction.h"
#include "uContainment.h"
#include "uMessages.h"
#include "uPdfPagesView.h"
#include "uPlatformFolders.h"
#include "uPrintGeometry.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uSanitizeFilename.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A4 in inches: 210 mm / 25.4 = 8.2677 and 297 mm / 25.4 = 11.6929.
constexpr double kA4WidthInches = 8.2677;
constexpr double kA4HeightInches = 11.6929;
constexpr int kUvalueReportKind = 7;

QToolButton *AddToolButton(QToolBar *Bar, const QString &Name, const QString &Text) {
  auto *b = new QToolButton(Bar);
  b->setObjectName(Name);
  b->setText(Text);
  b->setToolTip(Text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  Bar->addWidget(b);
  return b;
}

} // namespace

TUvalueReportWindowHooks &UvalueReportWindowHooks() {
  static TUvalueReportWindowHooks hooks;
  return hooks;
}

// A registered hook decides alone, even when it returns null; without one the first portal
// template is taken, or null if there is none. A template from the portal list still belongs to
// that list and is gone once ReadTemplates refills it.
TReportTemplate *GetSelectedReportTemplate() {
  if (const auto &selected = UvalueReportWindowHooks().SelectedReportTemplate)
    return selected();
  TUSectionsToPrint *sections = SectionsToPrint();
  if (!sections || sections->TemplatesFromPortal.empty())
    return nullptr;
  return sections->TemplatesFromPortal.front().get();
}

TfrmUValueReport::TfrmUValueReport(QWidget *AOwner, const QString &aRegistryPositionName)
    : TfrmQelsaveposition(AOwner, aRegistryPositionName.isEmpty()
                                      ? QStringLiteral("UvalueReportForm")
                                      : aRegistryPositionName) {
  setObjectName(QStringLiteral("frmUValueReport"));
  setWindowTitle(QStringLiteral("U-Value Report"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto *main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);

  pnlTop = new QWidget(this);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  auto *top = new QHBoxLayout(pnlTop);
  top->setContentsMargins(2, 2, 2, 2);
  ToolBarCompliancePdf = new QToolBar(pnlTop);
  ToolBarCompliancePdf->setObjectName(QStringLiteral("ToolBarCompliancePdf"));
  tbPreviewSettings =
      AddToolButton(ToolBarCompliancePdf, QStringLiteral("tbPreviewSettings"), "Preview Settings");
  tbPrintPdf = AddToolButton(ToolBarCompliancePdf, QStringLiteral("tbPrintPdf"), "Print");
  tbSavePDF = AddToolButton(ToolBarCompliancePdf, QStringLiteral("tbSavePDF"), "Save PDF");
  ToolBarCompliancePdf->addSeparator();
  top->addWidget(ToolBarCompliancePdf);

  pnlSavedPDF = new QWidget(pnlTop);
  pnlSavedPDF->setObjectName(QStringLiteral("pnlSavedPDF"));
  auto *saved = new QHBoxLayout(pnlSavedPDF);
  saved->setContentsMargins(8, 0, 0, 0);
  lblSavedPDF = new QLabel(pnlSavedPDF);
  lblSavedPDF->setObjectName(QStringLiteral("lblSavedPDF"));
  saved->addWidget(lblSavedPDF);
  auto *toolBar1 = new QToolBar(pnlSavedPDF);
  toolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolButton1 = AddToolButton(toolBar1, QStringLiteral("ToolButton1"), "Open Folder");
  ToolButton2 = AddToolButton(toolBar1, QStringLiteral("ToolButton2"), "Open PDF");
  saved->addWidget(toolBar1);
  pnlSavedPDF->hide();
  top->addWidget(pnlSavedPDF);
  top->addStretch(1);
  main->addWidget(pnlTop);

  PdfDocument = new QPdfDocument(this);
  WPViewPDF = new TPdfPagesView(this);
  WPViewPDF->setObjectName(QStringLiteral("WPViewPDF"));
  WPViewPDF->SetDocument(PdfDocument);
  main->addWidget(WPViewPDF, 1);

  // Shares the viewer's place in the layout: LoadPdf shows the viewer and hides this,
  // ShowErrorText does the reverse.
  memError = new QPlainTextEdit(this);
  memError->setObjectName(QStringLiteral("memError"));
  memError->setReadOnly(true);
  memError->hide();
  main->addWidget(memError, 1);

  auto *pnlBottom = new QWidget(this);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  auto *bottom = new QHBoxLayout(pnlBottom);
  bottom->addStretch(1);
  btnClose = new QPushButton(QStringLiteral("Close"), pnlBottom);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnClose);
  main->addWidget(pnlBottom);

  // Both functions can be replaced from outside. An empty ChooseSaveFileName works like a
  // cancelled dialog, and an empty OpenUrl makes the two open buttons do nothing.
  ChooseSaveFileName = [](QWidget *Parent, const QString &Proposed) {
    return QFileDialog::getSaveFileName(Parent, QString(), Proposed, QStringLiteral("PDF (*.pdf)"));
  };
  OpenUrl = [](const QUrl &Url) { QDesktopServices::openUrl(Url); };

  ConnectContained(btnClose, &QPushButton::clicked, this, [this] {
    // Shown modally the OK result ends the modal run; otherwise it only hides the window.
    if (isModal())
      accept();
    else
      close();
  });
  ConnectContained(tbPreviewSettings, &QToolButton::clicked, this, [this] { ShowPrintOptions(); });
  ConnectContained(tbPrintPdf, &QToolButton::clicked, this, [this] { tbPrintPdfClick(); });
  ConnectContained(tbSavePDF, &QToolButton::clicked, this, [this] { tbSavePDFClick(); });
  ConnectContained(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
  ConnectContained(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });

  FMessageID =
      TMessageManager::DefaultManager().SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
          [this](const TUpdateUvalueReportFormsMessage &m) {
            // The bus runs on the sender's stack: a failed rendering is shown here, not raised
            // into the card.
            Contain(QStringLiteral("UpdateUvalueReportFormsMessageListener"), [&] {
              // The panel names a file saved from an earlier report, so it goes on each message,
              // even one that DoUpdateUvalueReportForms then ignores.
              pnlSavedPDF->hide();
              DoUpdateUvalueReportForms(m);
            });
          });
  UpdateButtons();
  resize(820, 900);
}

TfrmUValueReport::~TfrmUValueReport() {
  // The listener holds this pointer, so it must be removed before the window is gone.
  TMessageManager::DefaultManager().Unsubscribe<TUpdateUvalueReportFormsMessage>(FMessageID);
  // The document is a child object, deleted only after the members, but it reads from FPdfBuffer,
  // which is a member. Closing it here ends that use while the buffer still exists.
  PdfDocument->close();
}

// showEvent raises an error while no check box has been given; passing null brings that state
// back.
void TfrmUValueReport::SetCondensationRiskCB(QCheckBox *Value) {
  FCondensationRiskCB = Value;
  FCondensationRiskCBSet = Value != nullptr;
}

bool TfrmUValueReport::CondensationRisk() const {
  return FCondensationRiskCB && FCondensationRiskCB->isChecked();
}

void TfrmUValueReport::DoUpdateUvalueReportForms(const TUpdateUvalueReportFormsMessage &Message) {
  // A message that arrives during a rendering is dropped, not queued. This can happen because a
  // portal call waits in a local event loop.
  if (!FAllOK || FProcessing)
    return;
  FProcessing = true;
  // Resets the flag on return and on an exception alike. Were it left set after a failed
  // rendering, the window would ignore all later messages.
  struct TClear {
    bool &Flag;
    ~TClear() { Flag = false; }
  } clear{FProcessing};

  switch (Message.MessageType()) {
  case uurfmPrintOptionsChanged:
    // A hidden window skips the work, since its show event renders with the options then in force.
    if (FConstruction && isVisible())
      RenderReport();
    break;
  case uurfmConstructionUpdated:
    FConstruction = Message.Construction();
    // Runs before the rendering, so that the sections are set up for the new construction, and
    // also when the window is hidden or the construction is null.
    if (const auto &setup = UvalueReportWindowHooks().SetupSectionsDialog)
      setup(FConstruction, CondensationRisk());
    if (FConstruction && isVisible())
      RenderReport();
    break;
  case uurfmConstructionClosed:
    // Let go whichever construction the message carries; with none left, the viewer is emptied
    // below.
    FConstruction = nullptr;
    break;
  case uurfrmConstructionSelected:
    // Selecting the construction already held keeps the report as it is, whereas
    // uurfmConstructionUpdated renders the same construction again.
    if (Message.Construction() != FConstruction) {
      FConstruction = Message.Construction();
      if (FConstruction && isVisible())
        RenderReport();
    }
    break;
  }
  if (!FConstruction)
    ClearViewer();
  UpdateButtons();
}

void TfrmUValueReport::ShowPrintOptions() {
  if (const auto &show = UvalueReportWindowHooks().ShowPrintOptions)
    show(this, FConstruction, CondensationRisk(), false);
}

void TfrmUValueReport::showEvent(QShowEvent *event) {
  TfrmQelsaveposition::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored, and need no new rendering.
  if (event->spontaneous())
    return;
  // Qt does not support exceptions passing through its event handling, so errors have to be caught
  // inside the handler.
  Contain(QStringLiteral("FormShow"), [this] {
    if (!FCondensationRiskCBSet)
      throw std::runtime_error(QStringLiteral("CondensationRiskCB not checked in %1")
                                   .arg(QString::fromLatin1(metaObject()->className()))
                                   .toStdString());
    if (FConstruction && FAllOK && !FProcessing) {
      // RenderReport does not set the flag itself, so it is set here, as in
      // DoUpdateUvalueReportForms, to hold off messages during the rendering.
      FProcessing = true;
      struct TClear {
        bool &Flag;
        ~TClear() { Flag = false; }
      } clear{FProcessing};
      RenderReport();
    }
    UpdateButtons();
  });
}

void TfrmUValueReport::LoadPdf(const QByteArray &Pdf) {
  // The order matters: the document reads from the buffer and the buffer points at
  // FReportPdfStream, so both are released before the bytes are replaced.
  PdfDocument->close();
  FPdfBuffer.reset();
  FReportPdfStream = Pdf;
  memError->hide();
  WPViewPDF->show();
  if (FReportPdfStream.isEmpty())
    return;
  // The buffer uses the member's bytes without copying them, so FReportPdfStream must not change
  // while it is open.
  FPdfBuffer = std::make_unique<QBuffer>(&FReportPdfStream);
  FPdfBuffer->open(QIODevice::ReadOnly);
  PdfDocument->load(FPdfBuffer.get());
  WPViewPDF->Refresh();
}

void TfrmUValueReport::ClearViewer() {
  PdfDocument->close();
  FPdfBuffer.reset();
  FReportPdfStream.clear();
  WPViewPDF->Refresh();
}

void TfrmUValueReport::ShowErrorText(const QString &Text) {
  // Emptying the bytes as well keeps an earlier report from being saved while an error is on view.
  ClearViewer();
  WPViewPDF->hide();
  memError->setPlainText(Text);
  memError->show();
}

// Only reads the state, so it has to be called after the construction or the report bytes change.
// With a construction but no report, Preview Settings is enabled while Print and Save PDF are not.
void TfrmUValueReport::UpdateButtons() {
  const bool on = FConstruction != nullptr;
  tbPrintPdf->setEnabled(on && !FReportPdfStream.isEmpty());
  tbSavePDF->setEnabled(on && !FReportPdfStream.isEmpty());
  tbPreviewSettings->setEnabled(on);
}

QString TfrmUValueReport::ProposedPdfFolder() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  if (!project.isEmpty())
    return QFileInfo(project).absolutePath();
  // Never the program's current folder.
  return PlatformFolder(TPlatformFolder::Documents);
}

QString TfrmUValueReport::ProposedPdfFileName() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  // completeBaseName drops only the last extension: project "Plot 4.2.abc" with construction
  // "Wall" gives "Plot 4.2 - Wall.pdf" before sanitizing. Without a project the part before the
  // dash is empty.
  return SanitizeFilename(QStringLiteral("%1 - %2.pdf")
                              .arg(QFileInfo(project).completeBaseName(),
                                   FConstruction ? FConstruction->ConstructionName : QString()));
}

bool TfrmUValueReport::SaveReportPdfTo(const QString &FileName, QString &Error) {
  Error.clear();
  if (FReportPdfStream.isEmpty()) {
    Error = QStringLiteral("There is no report to save.");
    return false;
  }
  const QFileInfo info(FileName);
  if (FileName.isEmpty() || info.isRelative()) {
    // A relative name would land in the program's current folder.
    Error = QStringLiteral("Choose a folder for the PDF.");
    return false;
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves an existing PDF untouched. A short write counts as a failure too.
  QSaveFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly) || file.write(FReportPdfStream) != FReportPdfStream.size()) {
    Error = file.errorString();
    file.cancelWriting();
    return false;
  }
  // Some errors show only when the file is finished, so nothing is recorded as saved before this
  // succeeds.
  if (!file.commit()) {
    Error = file.errorString();
    return false;
  }
  // Open Folder and Open PDF use these paths, which therefore name only a file that was really
  // written.
  FLastSavedPDF = info.absoluteFilePath();
  FLastSavedDirectory = info.absolutePath();
  lblSavedPDF->setText(info.fileName());
  pnlSavedPDF->show();
  return true;
}

void TfrmUValueReport::tbSavePDFClick() {
  if (FReportPdfStream.isEmpty())
    return;
  const QString proposed = QDir(ProposedPdfFolder()).filePath(ProposedPdfFileName());
  QString chosen = ChooseSaveFileName ? ChooseSaveFileName(this, proposed) : QString();
  if (chosen.isEmpty())
    return;
  // "Wall" becomes "Wall.pdf", while "Wall.txt" keeps the ending the user chose.
  if (QFileInfo(chosen).suffix().isEmpty())
    chosen += QStringLiteral(".pdf");
  QString error;
  if (!SaveReportPdfTo(chosen, error))
    throw std::runtime_error(
        QStringLiteral("The PDF could not be saved: %1").arg(error).toStdString());
}

void TfrmUValueReport::tbPrintPdfClick() {
  // Asks the document rather than the bytes: data that could not be loaded has no pages to print.
  if (PdfDocument->pageCount() < 1)
    return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, PdfDocument->pageCount());
  if (dialog.exec() == QDialog::Accepted)
    PrintPdfDocument(*PdfDocument, printer);
}

void TfrmUValueReport::ToolButton1Click() {
  if (!FLastSavedDirectory.isEmpty() && OpenUrl)
    OpenUrl(QUrl::fromLocalFile(FLastSavedDirectory));
}

void TfrmUValueReport::ToolButton2Click() {
  if (!FLastSavedPDF.isEmpty() && OpenUrl)
    OpenUrl(QUrl::fromLocalFile(FLastSavedPDF));
}

// ---- the locally drawn report ----

TfrmUValueReportLegacy::TfrmUValueReportLegacy(QWidget *AOwner,
                                               const QString &aRegistryPositionName)
    : TfrmUValueReport(AOwner, aRegistryPositionName.isEmpty()
                                   ? QStringLiteral("UvalueReportFormLegacy")
                                   : aRegistryPositionName) {
  setObjectName(QStringLiteral("frmUValueReportLegacy"));
  setWindowTitle(QStringLiteral("U-value Report"));
}

// Works in two passes over PrintReport: one with page -1, after which the page count is read from
// PrintState, then one call for each page into a PDF held in memory. The finished bytes go to
// LoadPdf, like those of the portal.
void TfrmUValueReportLegacy::RenderReport() {
  if (!FConstruction)
    return;
  TPrintState &s = PrintState();
  // Set to -1 so that a count from an earlier report cannot pass for this one; if the first pass
  // sets none, the viewer is cleared below.
  s.PageCount = -1;
  // The PDF has no unprintable border of its own.
  ClearPrinterOffsets();
  ClearUvaluePageLists();
  const int ppi = ReportPdfResolution;
  // Rounded rather than cut off: at 300 pixels per inch, for example, the height is 3507.87, which
  // gives 3508 instead of 3507.
  const int widthPx = int(std::lround(kA4WidthInches * ppi));
  const int heightPx = int(std::lround(kA4HeightInches * ppi));
  // Read once, so that both passes lay out the report with the same setting even if the box
  // changes in between.
  const bool condensation = CondensationRisk();
  {
    // The drawing is recorded only to be thrown away. The block ends the painter before the
    // picture it draws on.
    QPicture counting;
    QPainter painter(&counting);
    // Apart from the painter and the page number, the arguments must match those of the drawing
    // pass, or the count may not fit the pages drawn.
    PrintReport(&painter, -1, widthPx, heightPx, false, ppi, ppi, -1, kUvalueReportKind, 2, false,
                FConstruction, CurrentProject, condensation, false, nullptr);
  }
  const int pages = s.PageCount;
  if (pages < 1) {
    ClearViewer();
    UpdateButtons();
    return;
  }
  s.FirstPrintPage = 1;
  s.LastPrintPage = pages;
  QByteArray pdf;
  bool drawn = false;
  {
    // Declared in this order so that painter, writer and buffer are destroyed in reverse, each
    // before the one it writes to, and all before pdf is used.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    ConfigureReportPdfWriter(writer);
    writer.setTitle(FConstruction->ConstructionName);
    QPainter painter;
    if (painter.begin(&writer)) {
      drawn = true;
      for (int page = 1; page <= pages; ++page) {
        // The writer starts on its first page, so a report of 3 pages needs only 2 calls of
        // newPage.
        if (page > 1 && !writer.newPage()) {
          drawn = false;
          break;
        }
        PrintReport(&painter, page, widthPx, heightPx, false, ppi, ppi, -1, kUvalueReportKind, 2,
                    false, FConstruction, CurrentProject, condensation, false, nullptr);
      }
      // end() stands first so that it runs even when a page has failed; with the operands swapped
      // it would be skipped.
      drawn = painter.end() && drawn;
    }
  }
  if (!drawn)
    throw std::runtime_error("The report pages could not be drawn.");
  // Reached only when all pages were drawn, so a partial PDF never gets into the viewer.
  LoadPdf(pdf);
  UpdateButtons();
}

// Creates the window if needed but does not show it. Owner and check box count only at creation;
// for an existing window they are ignored.
TfrmUValueReportLegacy *LegacyUvalueReportWindow(QPointer<TfrmUValueReportLegacy> &Slot,
                                                 QWidget *Owner, QCheckBox *CondensationRiskCB) {
  if (!Slot) {
    Slot = new TfrmUValueReportLegacy(Owner);
    Slot->SetCondensationRiskCB(CondensationRiskCB);
  }
  return Slot.data();
}

TfrmUValueReportLegacy *ShowUvalueReportLegacy(QPointer<TfrmUValueReportLegacy> &Slot,
                                               QWidget *Owner, QCheckBox *CondensationRiskCB,
                                               TConstruction *Construction) {
  TfrmUValueReportLegacy *w = LegacyUvalueReportWindow(Slot, Owner, CondensationRiskCB);
  // Shown before the message is sent, so that the update finds the window visible and renders at
  // once.
  w->show();
  w->raise();
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, Construction));
  return w;
}

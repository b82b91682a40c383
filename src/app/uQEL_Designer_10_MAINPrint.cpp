// The main window's print of the multiple-dwelling summary: the page preview, then the printer
// dialog and the page loop through the print dispatcher.

#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uMainWindowPrinting.h"
#include "uPagePreview.h"
#include "uPrintGeometry.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAPPrintContext.h"
#include "uUvalueAndSAPProject.h"
#include "uframeSAP10Uvalue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <memory>

namespace {

// Both the preview and CallPage pass this value, so what the user previews and what is printed are
// the same kind of report.
constexpr int MultipleDwellingReportKind = 14;

// A function installed in MainWindowPrinting() takes the place of the modal dialog, and its result
// decides whether printing goes on.
bool ExecPreview(TzPreviewForm &Preview) {
  if (MainWindowPrinting().ExecPreview)
    return MainWindowPrinting().ExecPreview(Preview);
  return Preview.exec() == QDialog::Accepted;
}

// The page range is set before either route is taken, so an installed replacement receives the
// printer in the same state as the real dialog.
bool ExecPrintDialog(QPrinter &Printer, int PageCount, QWidget *Parent) {
  TQEL_DESIGNER_10_MAIN::InitPrintDialog(Printer, PageCount);
  if (MainWindowPrinting().ExecPrintDialog)
    return MainWindowPrinting().ExecPrintDialog(Printer, PageCount, Parent);
  QPrintDialog dialog(&Printer, Parent);
  dialog.setMinMax(1, PageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  return dialog.exec() == QDialog::Accepted;
}

// Width, height and resolution come from the printer even when Canvas is a QPicture, which keeps
// the counting pass and the drawn pages on one layout. A Page of -1 is the counting pass, after
// which the caller reads PrintState().PageCount; the pages drawn are numbered from 1.
void CallPage(QPainter *Canvas, int Page, const QPrinter &Printer, bool CondensationRisk,
              TSAPPrintContext &Print) {
  PrintReport(Canvas, Page, Printer.width(), Printer.height(), false, Printer.logicalDpiX(),
              Printer.logicalDpiY(), -1, MultipleDwellingReportKind, 2, false, nullptr,
              CurrentProject, CondensationRisk, false, &Print);
}

// Gives the first multiple dwelling among the project's buildings, or nullptr when there is no
// project or it holds none.
TSAP10MultipleDwelling *ProjectGroup() {
  if (!CurrentProject)
    return nullptr;
  for (const auto &b : CurrentProject->Buildings())
    if (auto *group = dynamic_cast<TSAP10MultipleDwelling *>(b.get()))
      return group;
  return nullptr;
}

} // namespace

void TQEL_DESIGNER_10_MAIN::InitPrintDialog(QPrinter &Printer, int PageCount) {
  Printer.setPrintRange(QPrinter::AllPages);
  // The upper bound is held at 1 or more so that the range is never reversed: a PageCount of -1
  // gives 1 to 1.
  Printer.setFromTo(1, std::max(1, PageCount));
}

void TQEL_DESIGNER_10_MAIN::PreparePrintRange(const QPrinter &Printer) {
  SetupPrinterPages(Printer);
}

TMainWindowPrinting &MainWindowPrinting() {
  static TMainWindowPrinting printing;
  return printing;
}

void TQEL_DESIGNER_10_MAIN::actMultipleDwellingPrintExecute() {
  const TProjectTreeNode *first = FirstSelectedNode();
  // The selected node's own multiple dwelling comes first; the project's is used only when the
  // selection has none.
  TSAP10MultipleDwelling *group =
      first && first->MultipleDwelling ? first->MultipleDwelling : ProjectGroup();
  if (!group)
    return;
  FQelSingle->QelSAP10()->SetCurrent_SAP10MultipleDwelling(group);
  const bool condensationRisk = FUvalueFrame && FUvalueFrame->CondensationRiskCB &&
                                FUvalueFrame->CondensationRiskCB->isChecked();
  TPrintState &s = PrintState();
  // The print state is shared, so the count of an earlier print is cleared here; otherwise it
  // could pass the check after the preview.
  s.PageCount = -1;
  TSAPPrintContext print(group);

  {
    // The preview counts the pages at the screen's resolution and shows them.
    ClearPrinterOffsets();
    TzPreviewForm preview(this, QString(), condensationRisk, nullptr, MultipleDwellingReportKind,
                          &print);
    if (!ExecPreview(preview))
      return;
  }
  if (s.PageCount < 1)
    return;

  QPrinter printer(QPrinter::HighResolution);
  if (!ExecPrintDialog(printer, s.PageCount, this))
    return;
  const QString fileName =
      QFileInfo(CurrentProject ? CurrentProject->ProjectFileName : QString()).fileName();
  printer.setDocName(Format("%s %s", ProgramTitle(), fileName));

  // PreparePrintRange. The pages are counted again at the printer's resolution, so that the page
  // list the printed pages follow is laid out as they are drawn.
  SetPrinterOffsets(printer);
  {
    QPicture counting;
    QPainter painter(&counting);
    s.PageCount = -1;
    CallPage(&painter, -1, printer, condensationRisk, print);
  }
  if (s.PageCount < 1)
    return;
  PreparePrintRange(printer);
  // The range is read after PreparePrintRange and clamped to the pages just counted: with 5 pages,
  // a requested 3 to 9 prints 3 to 5.
  const int firstPage = std::max(1, s.FirstPrintPage);
  const int lastPage = std::min(s.PageCount, s.LastPrintPage);
  if (firstPage > lastPage)
    return;

  auto abortWindow = std::make_unique<TPrintAbort>(this);
  abortWindow->setWindowTitle(ProgramTitle());
  abortWindow->FileNameLB->setText(fileName);
  abortWindow->show();
  bool cancelled = false;
  {
    QPainter painter;
    if (!painter.begin(&printer))
      throw std::runtime_error("The printer could not be started.");
    for (int page = firstPage; page <= lastPage; ++page) {
      QCoreApplication::processEvents(); // the cancel window's button
      if (PrintAbortRequested) {
        printer.abort();
        cancelled = true;
        break;
      }
      // The total shown is the last page of the range, not the number of pages being printed: for
      // 3 to 5 the first label is "Page 3 of 5".
      abortWindow->PageNumberLB->setText(Format("Page %d of %d", page, lastPage));
      CallPage(&painter, page, printer, condensationRisk, print);
      // Beginning the painter already opens the first page, so a new one is started only between
      // pages; doing it after the last would add a blank sheet.
      if (page < lastPage)
        printer.newPage();
    }
    painter.end();
  }
  // The cancel window is closed before the message below, which also covers a job that the printer
  // itself reports as aborted.
  abortWindow.reset();
  if (cancelled || printer.printerState() == QPrinter::Aborted)
    PromptInformation(QStringLiteral("The print job did not finish printing."));
}

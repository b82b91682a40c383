#pragma once
// The dialogs of the main window's multiple-dwelling print: the page preview and the printer
// dialog. The program shows the real dialogs; tests register their own so that no dialog waits
// for a user.

#include <functional>

class QPrinter;
class QWidget;
class TzPreviewForm;

struct TMainWindowPrinting {
  // Shows the preview modally; true when the user chose Print.
  std::function<bool(TzPreviewForm &Preview)> ExecPreview;
  // The printer dialog, prepared for pages 1 to PageCount with page ranges allowed; true when
  // confirmed (the chosen range is left in the printer).
  std::function<bool(QPrinter &Printer, int PageCount, QWidget *Parent)> ExecPrintDialog;
};

// Empty members: the real dialogs.
TMainWindowPrinting &MainWindowPrinting();

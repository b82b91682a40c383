#pragma once
// "U-Value Report": the report of the construction on the U-value card as a PDF, with Print,
// Save PDF, Open Folder / Open PDF of the saved file and the report's sections. The windows never
// call the card: they follow it through TUpdateUvalueReportFormsMessage, and render only while
// shown (a message while hidden only takes the construction; showing renders it).
//
// TfrmUValueReport is the base; TfrmUValueReportLegacy draws the report locally into an
// in-memory PDF, TfrmUValueReportAPI (uUvalueReportApiWindow.h) has the portal render it.
//
// Entry points for the U-value card (the windows are children of the card, which keeps them in
// QPointer fields):
//   "View U-value Report...":      ShowUvalueReportLegacy(FfrmUValueReportLegacy, this,
//                                                         CondensationRiskCB, construction);
//   GetfrmUValueReportLegacy:      LegacyUvalueReportWindow(FfrmUValueReportLegacy, this,
//                                                           CondensationRiskCB);
// The shared sections dialog is reached through UvalueReportWindowHooks(), which the lead
// registers at start-up.

#include "frmQelSaveFormPosition.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QBuffer;
#include <QCheckBox>
class QLabel;
class QPdfDocument;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QUrl;
class QWidget;
class TConstruction;
class TPdfPagesView;
class TReportTemplate;
class TUpdateUvalueReportFormsMessage;

// The shared report sections dialog, registered by the program; empty members do nothing (the
// selected template then falls back to the first template fetched from the portal).
struct TUvalueReportWindowHooks {
  // Creates the shared dialog when needed and sets it up for the construction.
  std::function<void(TConstruction *Construction, bool CondensationRisk)> SetupSectionsDialog;
  // Shows the dialog modally; ShowTemplates shows its template choice for the duration. OK on it
  // broadcasts uurfmPrintOptionsChanged.
  std::function<void(QWidget *Parent, TConstruction *Construction, bool CondensationRisk,
                     bool ShowTemplates)>
      ShowPrintOptions;
  // The template chosen in the dialog; null when none.
  std::function<TReportTemplate *()> SelectedReportTemplate;
};
TUvalueReportWindowHooks &UvalueReportWindowHooks();
// The template the portal renders with: the dialog's choice (see above).
TReportTemplate *GetSelectedReportTemplate();

class TfrmUValueReport : public TfrmQelsaveposition {
  Q_OBJECT

public:
  // The position name is "UvalueReportForm" when none is given.
  explicit TfrmUValueReport(QWidget *AOwner, const QString &aRegistryPositionName = QString());
  ~TfrmUValueReport() override;

  // The card's "Condensation risk" box (not owned); must be set before the window is shown.
  QCheckBox *CondensationRiskCB() const { return FCondensationRiskCB; }
  void SetCondensationRiskCB(QCheckBox *Value);
  bool CondensationRisk() const;

  TConstruction *Construction() const { return FConstruction; }
  bool AllOK() const { return FAllOK; }
  // The PDF now shown (empty when none).
  const QByteArray &ReportPdf() const { return FReportPdfStream; }
  const QString &LastSavedPDF() const { return FLastSavedPDF; }
  const QString &LastSavedDirectory() const { return FLastSavedDirectory; }

  virtual void DoUpdateUvalueReportForms(const TUpdateUvalueReportFormsMessage &Message);
  // Puts the PDF of the construction into the viewer.
  virtual void RenderReport() = 0;
  virtual void ShowPrintOptions();

  // The save dialog's folder and file name: the project file's folder (the documents folder for
  // a project never saved) and "<project> - <construction>.pdf" made safe.
  QString ProposedPdfFolder() const;
  QString ProposedPdfFileName() const;
  // Writes the PDF shown to FileName through a temporary file, then shows it as the saved PDF.
  // False with the reason in Error; an existing file is then left as it was.
  bool SaveReportPdfTo(const QString &FileName, QString &Error);

  void tbSavePDFClick();
  void tbPrintPdfClick();
  void ToolButton1Click(); // Open Folder
  void ToolButton2Click(); // Open PDF

  // Seams for the modal file dialog and the desktop's shell.
  std::function<QString(QWidget *Parent, const QString &ProposedPath)> ChooseSaveFileName;
  std::function<void(const QUrl &Url)> OpenUrl;

  QToolBar *ToolBarCompliancePdf = nullptr;
  QToolButton *tbPreviewSettings = nullptr;
  QToolButton *tbPrintPdf = nullptr;
  QToolButton *tbSavePDF = nullptr;
  QWidget *pnlTop = nullptr;
  QWidget *pnlSavedPDF = nullptr;
  QLabel *lblSavedPDF = nullptr;
  QToolButton *ToolButton1 = nullptr;
  QToolButton *ToolButton2 = nullptr;
  TPdfPagesView *WPViewPDF = nullptr;
  QPdfDocument *PdfDocument = nullptr;
  QPlainTextEdit *memError = nullptr;
  QPushButton *btnClose = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

  // Shows Pdf in the viewer (memError hidden) and keeps it as the report.
  void LoadPdf(const QByteArray &Pdf);
  // Empties the viewer and drops the report.
  void ClearViewer();
  // Shows the server's text in place of the viewer.
  void ShowErrorText(const QString &Text);
  void UpdateButtons();

  QByteArray FReportPdfStream;
  QPointer<QCheckBox> FCondensationRiskCB;
  bool FCondensationRiskCBSet = false;
  TConstruction *FConstruction = nullptr; // not owned; dropped on uurfmConstructionClosed
  QString FLastSavedDirectory;
  QString FLastSavedPDF;
  int FMessageID = 0;
  bool FAllOK = true;
  bool FProcessing = false;

private:
  std::unique_ptr<QBuffer> FPdfBuffer;
};

// The locally drawn report: counted and drawn page by page through the print dispatcher into
// an A4 PDF at the screen's resolution.
class TfrmUValueReportLegacy : public TfrmUValueReport {
  Q_OBJECT

public:
  // The position name is "UvalueReportFormLegacy" when none is given.
  explicit TfrmUValueReportLegacy(QWidget *AOwner,
                                  const QString &aRegistryPositionName = QString());

  void RenderReport() override;
};

// The card's local report window, created in Slot on first use (owner Owner) and bound to the
// card's box.
TfrmUValueReportLegacy *LegacyUvalueReportWindow(QPointer<TfrmUValueReportLegacy> &Slot,
                                                 QWidget *Owner, QCheckBox *CondensationRiskCB);
// "View U-value Report...": shows the local window, then sends uurfmConstructionUpdated with
// the construction (which renders it).
TfrmUValueReportLegacy *ShowUvalueReportLegacy(QPointer<TfrmUValueReportLegacy> &Slot,
                                               QWidget *Owner, QCheckBox *CondensationRiskCB,
                                               TConstruction *Construction);

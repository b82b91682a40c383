#pragma once
// "Predictive Energy Assessment": the PEA of one SAP 10 dwelling from its own PEA module, shown
// in an embedded preview, with "Print preview" (the report preview window, from which the user
// prints or saves it) and "Close". The identity list starts on its empty entry, so by default
// the PEA prints no company details; another entry prints that company-details set.
//
// A dwelling without calculation results has no PEA: the window says so in place of the page
// and offers no print preview (so no PDF) until the dwelling has been calculated.
//
// The card's "Predictive Energy Assessment Report" button creates it with the current SAP 10
// dwelling and the card's result, shows it modally and frees it. The window never changes the
// dwelling or the result (neither is owned).

#include "frmQelSaveFormPosition.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QBuffer;
class QComboBox;
class QLabel;
class QPdfDocument;
class QPushButton;
class QTabWidget;
class QToolButton;
class TCalcItem;
class TdmPredictiveEnergyAssessmentReport;
class TfrmUValueReport;
class TPdfPagesView;
class TSAP_10_Dwelling;

class TfrmPredictiveEnergyAssessmentReport : public TfrmQelsaveposition {
  Q_OBJECT

public:
  TfrmPredictiveEnergyAssessmentReport(QWidget *AOwner, TSAP_10_Dwelling *aSAP_10_Dwelling,
                                       TCalcItem *aCalcItem);
  ~TfrmPredictiveEnergyAssessmentReport() override;

  TdmPredictiveEnergyAssessmentReport *dmPredictiveEnergyAssessmentReport() const {
    return FdmPredictiveEnergyAssessmentReport.get();
  }
  // "%s - %s - PEA.pdf": the project file's name without folder and extension, and the
  // dwelling's name made file-safe.
  QString DefaultPdfFileName() const;
  const QByteArray &PreviewPdf() const { return FPreviewPdf; }

  void FormShow();
  void btnPrintPreviewClick();
  void CompanyDetailsArrayCBChange();
  void sbEditIdentitiesClick();
  void FillCompanyDetailsList();

  // The U-value report window the identity options preview on; empty gives none.
  std::function<TfrmUValueReport *()> GetPreviewForm;

  QTabWidget *PageControl = nullptr;
  QWidget *pnlOptions = nullptr;
  QComboBox *CompanyDetailsArrayCB = nullptr;
  QToolButton *sbEditIdentities = nullptr;
  TPdfPagesView *frxPreview = nullptr;
  QPdfDocument *PreviewDocument = nullptr;
  QLabel *lblNotCalculated = nullptr; // shown instead of the page while there are no results
  QPushButton *btnPrintPreview = nullptr;
  QPushButton *btnClose = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void PrintWithChosenIdentity();
  void SetPreviewPdf(const QByteArray &Pdf);

  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned
  TCalcItem *FCalcItem = nullptr;               // not owned
  std::unique_ptr<TdmPredictiveEnergyAssessmentReport> FdmPredictiveEnergyAssessmentReport;
  QByteArray FPreviewPdf;
  std::unique_ptr<QBuffer> FPreviewBuffer;
};

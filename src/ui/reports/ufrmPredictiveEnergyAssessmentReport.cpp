/*
 * Shows one dwelling's assessment as a PDF inside the window and sends the same report to a
 * separate preview window on request. The reports are made through PrintWithChosenIdentity, which
 * passes the dwelling, its result and the selected list row to the report module. The module's
 * BoundPreview callback decides where a report ends: while set, the prepared pages are exported to
 * PDF bytes and put in the embedded view, and btnPrintPreviewClick takes it away for the length of
 * one call. FormShow settles at each show whether the page or the "not calculated" label is seen.
 */
#include "ufrmPredictiveEnergyAssessmentReport.h"

#include "uBuilding.h"
#include "uCompanyDetails.h"
#include "uContainment.h"
#include "uPdfPagesView.h"
#include "uReportPreviewWindow.h"
#include "uReportWindowParts.h"
#include "uSanitizeFilename.h"
#include "uUvalueAndSAPProject.h"
#include "udmPredictiveEnergyAssessmentReport.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"
#include "ufrmIdentityOptions.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPredictiveEnergyAssessmentReport::TfrmPredictiveEnergyAssessmentReport(
    QWidget *AOwner, TSAP_10_Dwelling *aSAP_10_Dwelling, TCalcItem *aCalcItem)
    : TfrmQelsaveposition(AOwner, QStringLiteral("frmPredictiveEnergyAssessmentReport")),
      FSAP_10_Dwelling(aSAP_10_Dwelling), FCalcItem(aCalcItem),
      FdmPredictiveEnergyAssessmentReport(std::make_unique<TdmPredictiveEnergyAssessmentReport>()) {
  setObjectName(QStringLiteral("frmPredictiveEnergyAssessmentReport"));
  setWindowTitle(QStringLiteral("Predictive Energy Assessment"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  InstallReportPreview();

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  auto *page = new QWidget;
  page->setObjectName(QStringLiteral("tsPEA"));
  auto *pageLayout = new QHBoxLayout(page);
  pageLayout->setContentsMargins(6, 2, 6, 2);
  auto *title = new QLabel(QStringLiteral("Predicted Energy Assessment"), page);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  pageLayout->addWidget(title);
  PageControl->addTab(page, QStringLiteral("PEA"));
  PageControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  outer->addWidget(PageControl);

  const TIdentityPanel identity = MakeIdentityPanel(this);
  pnlOptions = identity.Panel;
  CompanyDetailsArrayCB = identity.List;
  sbEditIdentities = identity.Edit;
  outer->addWidget(pnlOptions);

  PreviewDocument = new QPdfDocument(this);
  frxPreview = new TPdfPagesView(this);
  frxPreview->setObjectName(QStringLiteral("frxPreview"));
  frxPreview->SetDocument(PreviewDocument);
  outer->addWidget(frxPreview, 1);
  lblNotCalculated = new QLabel(this);
  lblNotCalculated->setObjectName(QStringLiteral("lblNotCalculated"));
  lblNotCalculated->setAlignment(Qt::AlignCenter);
  lblNotCalculated->setWordWrap(true);
  lblNotCalculated->hide();
  outer->addWidget(lblNotCalculated, 1);

  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  btnPrintPreview = new QPushButton(QStringLiteral("Print preview"), this);
  btnPrintPreview->setObjectName(QStringLiteral("btnPrintPreview"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(btnPrintPreview);
  bottom->addWidget(btnClose);
  outer->addLayout(bottom);

  FdmPredictiveEnergyAssessmentReport->BoundPreview = [this](const TPreparedReport &Report) {
    SetPreviewPdf(dmUniqueFrxExport().ExportToBytes(Report));
  };
  FillCompanyDetailsList();
  // The list is connected below this line, so choosing the first row makes no report yet; the
  // first one comes from FormShow.
  CompanyDetailsArrayCB->setCurrentIndex(0);

  ConnectContained(CompanyDetailsArrayCB, &QComboBox::currentIndexChanged, this,
                   [this] { CompanyDetailsArrayCBChange(); });
  ConnectContained(sbEditIdentities, &QToolButton::clicked, this,
                   [this] { sbEditIdentitiesClick(); });
  ConnectContained(btnPrintPreview, &QPushButton::clicked, this,
                   [this] { btnPrintPreviewClick(); });
  ConnectContained(btnClose, &QPushButton::clicked, this, [this] { reject(); });
  resize(900, 860);
}

TfrmPredictiveEnergyAssessmentReport::~TfrmPredictiveEnergyAssessmentReport() {
  // The preview buffer is a member and goes as soon as this body ends, while the document is a
  // child object that QObject's destructor deletes later. Closing the document first keeps it from
  // reading a buffer that is gone.
  PreviewDocument->close();
}

void TfrmPredictiveEnergyAssessmentReport::showEvent(QShowEvent *Event) {
  TfrmQelsaveposition::showEvent(Event);
  // Restoring a minimised window also brings a show event, so FormShow must bear being run
  // repeatedly.
  Contain(QStringLiteral("frmPredictiveEnergyAssessmentReport.FormShow"), [this] { FormShow(); });
}

void TfrmPredictiveEnergyAssessmentReport::SetPreviewPdf(const QByteArray &Pdf) {
  ShowPdfInView(*frxPreview, *PreviewDocument, FPreviewBuffer, FPreviewPdf, Pdf);
}

void TfrmPredictiveEnergyAssessmentReport::FillCompanyDetailsList() {
  // Refilling moves the current index, which would run CompanyDetailsArrayCBChange and make
  // reports from a half-filled list. A caller that wants a report must therefore ask for it
  // afterwards.
  const QSignalBlocker quiet(CompanyDetailsArrayCB);
  FillIdentityList(*CompanyDetailsArrayCB);
}

void TfrmPredictiveEnergyAssessmentReport::PrintWithChosenIdentity() {
  if (!TdmPredictiveEnergyAssessmentReport::IsCalculated(FCalcItem))
    return; // the window says so instead
  // Row 0 is the empty entry (no company details); row n is set n.
  FdmPredictiveEnergyAssessmentReport->PrintReport(
      FSAP_10_Dwelling, FCalcItem, CompanyDetailsArrayCB->currentIndex(), QString());
}

void TfrmPredictiveEnergyAssessmentReport::FormShow() {
  const bool calculated = TdmPredictiveEnergyAssessmentReport::IsCalculated(FCalcItem);
  btnPrintPreview->setEnabled(calculated);
  CompanyDetailsArrayCB->setEnabled(calculated);
  if (!calculated) {
    // Empty bytes take out a page left from an earlier show, so no old assessment stays behind the
    // label.
    SetPreviewPdf(QByteArray());
    frxPreview->hide();
    lblNotCalculated->setText(
        FSAP_10_Dwelling ? TdmPredictiveEnergyAssessmentReport::NotCalculatedText(*FSAP_10_Dwelling)
                         : QStringLiteral("No dwelling is open."));
    lblNotCalculated->show();
    return;
  }
  lblNotCalculated->hide();
  PrintWithChosenIdentity();
  frxPreview->show();
}

void TfrmPredictiveEnergyAssessmentReport::CompanyDetailsArrayCBChange() {
  PrintWithChosenIdentity();
}

QString TfrmPredictiveEnergyAssessmentReport::DefaultPdfFileName() const {
  const QString project = CurrentProject ? CurrentProject->ProjectFileName : QString();
  // Only the last extension is dropped: project "Mill.v2.xyz" and dwelling "Plot 3" give "Mill.v2
  // - Plot 3 - PEA.pdf". Both names go in with one arg call, so a "%2" inside a project name is
  // not replaced.
  return QStringLiteral("%1 - %2 - PEA.pdf")
      .arg(QFileInfo(project).completeBaseName(),
           SanitizeFilename(FSAP_10_Dwelling ? FSAP_10_Dwelling->BuildingDescription : QString()));
}

void TfrmPredictiveEnergyAssessmentReport::btnPrintPreviewClick() {
  // The export object is shared with the other report windows, so the name is set anew before each
  // preview.
  dmUniqueFrxExport().DefaultFileName = DefaultPdfFileName();
  // The full preview window instead of the embedded one, then back.
  auto bound = std::move(FdmPredictiveEnergyAssessmentReport->BoundPreview);
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
  FdmPredictiveEnergyAssessmentReport->BoundPreview = nullptr;
  struct TRebind {
    TdmPredictiveEnergyAssessmentReport &M;
    std::function<void(const TPreparedReport &)> &B;
    // Runs on an exception too; otherwise the embedded preview would get no further reports. It is
    // declared after "bound" and so destroyed before it.
    ~TRebind() { M.BoundPreview = std::move(B); }
  } rebind{*FdmPredictiveEnergyAssessmentReport, bound};
  PrintWithChosenIdentity();
}

void TfrmPredictiveEnergyAssessmentReport::sbEditIdentitiesClick() {
  TfrmIdentityOptions dialog(this);
  dialog.SetPreviewForm(GetPreviewForm ? GetPreviewForm() : nullptr);
  dialog.SelectIdentity(CompanyDetailsArrayCB->currentIndex());
  if (dialog.exec() == QDialog::Accepted) {
    // The refill is silent, and the set's details may have changed under the same row, so the
    // report is remade explicitly.
    FillCompanyDetailsList();
    PrintWithChosenIdentity();
  }
}

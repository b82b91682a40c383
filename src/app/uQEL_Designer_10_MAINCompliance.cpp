// The main window's share of the compliance road: the limiting fabric values frame on the SAP 10
// card (whose Scottish choice the calculation reads), and the compliance window it keeps for
// its lifetime, shown from "Show Compliance" and the card's "Compliance..."; likewise the input
// data report window, from "Input Data Report" and the card's button.

#include "uAnomaliesSingle.h"
#include "uContainment.h"
#include "uFrameSAP10Controls.h"
#include "uFrameSAP10Values.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "ufrmCompliance.h"
#include "ufrmInputDataReport.h"

#include <QAction>
#include <QToolButton>
#include <QVBoxLayout>

void TQEL_DESIGNER_10_MAIN::CreateComplianceWindow() {
  if (!FfrmCompliance)
    FfrmCompliance = new TfrmCompliance(this);
}

void TQEL_DESIGNER_10_MAIN::ShowCompliance() {
  CreateComplianceWindow();
  FfrmCompliance->show();
  FfrmCompliance->raise();
  FfrmCompliance->activateWindow();
}

void TQEL_DESIGNER_10_MAIN::CreateInputDataReportWindow() {
  if (!FfrmInputDataReport)
    FfrmInputDataReport = new TfrmInputDataReport(this);
}

void TQEL_DESIGNER_10_MAIN::ShowInputDataReport() {
  CreateInputDataReportWindow();
  FfrmInputDataReport->show();
  FfrmInputDataReport->raise();
  FfrmInputDataReport->activateWindow();
}

void TQEL_DESIGNER_10_MAIN::StopReportWorkers() {
  if (FfrmCompliance)
    FfrmCompliance->AbortAndWait();
}

void TQEL_DESIGNER_10_MAIN::AddSAP10ValuesFrame(QWidget *Card, QVBoxLayout *Layout) {
  FFrameSAP10Values = new TFrameSAP10Values(Card);
  FFrameSAP10Values->OnOpenEditWorksheet = [this](int PageIndex) { OpenEditWorksheet(PageIndex); };
  // A new Scottish choice is calculated at once when automatic calculation is on.
  FFrameSAP10Values->OnCountryTypeChanged = [this] {
    if (FQelSingle && FQelSingle->QelSAP10()->AutoCalculate() &&
        FQelSingle->QelSAP10()->Current_SAP_10_Dwelling())
      pnlCalculateBtnClick();
  };
  Layout->addWidget(FFrameSAP10Values);

  // The compliance action and the card's button are in this build.
  QAction *show = Action(QStringLiteral("actShowCompliance"));
  show->setProperty("waiting", false);
  SetRule(show, show->property("rule").toBool());
  ConnectContained(show, &QAction::triggered, this, [this] { ShowCompliance(); });
  QToolButton *button = FframeSAP10Controls->sbCompliance;
  button->setProperty("waiting", false);
  button->setEnabled(button->property("rule").toBool());
  ConnectContained(button, &QToolButton::clicked, this, [this] { ShowCompliance(); });

  QAction *inputData = Action(QStringLiteral("actInputDataReport"));
  inputData->setProperty("waiting", false);
  SetRule(inputData, inputData->property("rule").toBool());
  ConnectContained(inputData, &QAction::triggered, this, [this] { ShowInputDataReport(); });
  QToolButton *inputButton = FframeSAP10Controls->sbInputDataReport;
  inputButton->setProperty("waiting", false);
  inputButton->setEnabled(inputButton->property("rule").toBool());
  ConnectContained(inputButton, &QToolButton::clicked, this, [this] { ShowInputDataReport(); });
}

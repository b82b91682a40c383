// The card's "Predictive Energy Assessment Report" button opens the PEA window of the current
// SAP 10 dwelling, modally.

#include "../ui/reports/ReportWindowsTestSupport.h"
#include "uFrameSAP10Controls.h"
#include "udmPredictiveEnergyAssessmentReport.h"
#include "ufrmPredictiveEnergyAssessmentReport.h"

#include <QPdfDocument>
#include <QToolButton>

using namespace reportwindowtest;

namespace {

// Feeds a calculation reply to the SAP 10 controls frame through the message manager, then clicks
// the frame's report button and looks into the window that opens. The reply has to come before the
// click, because the button is expected to be enabled once the result has arrived.
class PEACard : public TReportWindowTest {};

TEST_F(PEACard, TheCardsButtonOpensItWithTheCardsResult) {
  TframeSAP10Controls frame;
  frame.show();
  const QString reply = QStringLiteral(
      "<SAP-Report><Energy-Assessment><Energy-Use><Energy-Rating-Current>66"
      "</Energy-Rating-Current><Environmental-Impact-Current>71"
      "</Environmental-Impact-Current></Energy-Use></Energy-Assessment></SAP-Report>");
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(200, reply, QString(), cmsFinishedOK, QString()));
  ASSERT_TRUE(frame.sbPredictiveEnergyAssessmentReport->isEnabled());
  bool shown = false;
  // Set up before the click: a modal window holds click() until it closes, so the checks have to
  // run from inside it.
  WhenModalShows<TfrmPredictiveEnergyAssessmentReport>(
      [&](TfrmPredictiveEnergyAssessmentReport &w) {
        shown = true;
        EXPECT_EQ(w.PreviewDocument->pageCount(), 1);
        const auto *m = w.dmPredictiveEnergyAssessmentReport();
        EXPECT_EQ(m->EnergyEfficiencyPointer().Number, "66");
        EXPECT_EQ(m->EnergyEfficiencyPointer().Top, 360);
        EXPECT_EQ(m->EnvironmentalImpactPointer().Number, "71");
        // A smaller Top is higher up: 71 stands 40 above the 66 of the other pointer.
        EXPECT_EQ(m->EnvironmentalImpactPointer().Top, 320);
      },
      QDialog::Rejected);
  frame.sbPredictiveEnergyAssessmentReport->click();
  EXPECT_TRUE(shown);
}

} // namespace

// The top of the SAP 10 card: its captions, the section lights that follow the validation, the
// results that follow the calculation messages, and the page buttons and lights that open the
// editor.

#include "../sap10service/CalcReplies.h"
#include "AppTestFolders.h"
#include "uAnomaliesSingle.h"
#include "uFrameSAP10Controls.h"
#include "uMessages.h"
#include "uQelSingle.h"

#include <QGroupBox>
#include <QLayout>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace calcreplies;

namespace {

// Drives the card with no main window around it: each test sends calculation messages through the
// default TMessageManager, or notifies the anomalies watchers, and then reads the captions, lights
// and rules the card shows. SetUp clears the subsystem hooks and puts in a startup check that does
// nothing before the card is built, and it shows the card because isVisible on a child is false
// until its parents are shown. A test that reads positions has to call Layout after Send. TearDown
// drops the card before the anomalies reference and restores the startup check after both.
class FrameSAP10Controls : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FFrame = std::make_unique<TframeSAP10Controls>();
    FFrame->resize(1200, 480);
    FFrame->show();
  }
  void TearDown() override {
    FFrame.reset();
    FAnomalies.reset();
    TQelSingle::SetStartupCheckHook({});
    TAppTestFolders::TearDown();
  }
  // Only a status of cmsFinishedOK carries the code 200; every other status goes out with 0. The
  // tests expect the card to have changed as soon as this returns, so they read captions and rules
  // straight after it.
  static void Send(TCalcMessageStatus Status, const QString &Reply = QString(),
                   const QString &Error = QString()) {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(Status == cmsFinishedOK ? 200 : 0, Reply, QString(), Status, Error));
  }
  // The captions of the result containers shown, left to right.
  QStringList ShownResults() const {
    QList<QGroupBox *> shown;
    // isVisible also takes the parents into account, so nothing is listed while the display panel
    // that holds the results is hidden.
    for (QGroupBox *b : FFrame->ResultContainer)
      if (b->isVisible())
        shown << b;
    // The order is taken from the positions on screen, not from the order of ResultContainer, so
    // the list proves what a user reads from left to right. The positions are current only once
    // Layout has run.
    std::sort(shown.begin(), shown.end(),
              [](QGroupBox *a, QGroupBox *b) { return a->x() < b->x(); });
    QStringList titles;
    for (QGroupBox *b : shown)
      titles << b->title();
    return titles;
  }
  // Showing or hiding a container only posts a layout request. Handling the pending events and
  // then activating the layout brings x() up to date before a test compares positions.
  void Layout() {
    QCoreApplication::processEvents();
    FFrame->layout()->activate();
  }

  std::unique_ptr<TframeSAP10Controls> FFrame;
  // Filled only by the test of the lights. Holding the reference keeps one TAnomaliesSingle alive
  // from the adding of the findings until TearDown.
  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
};

TEST_F(FrameSAP10Controls, ButtonsCarryTheirCaptionsAndLaterFeaturesWait) {
  const char *pages[][2] = {{"sbDimensions", "Overall Dwelling Dimensions"},
                            {"sbRoofWallFloor", "Roofs, Walls and Floors"},
                            {"sbOpeningTypes", "Opening types"},
                            {"sbOpenings", "Doors, Windows and Rooflights"},
                            {"sbVentilation", "Ventilation Rate"},
                            {"sbPrimaryHeating", "Main Space-heating"},
                            {"sbSecondaryHeating", "Secondary Space-heating"},
                            {"sbWaterHeating", "Water Heating"},
                            {"sbRenewableHWS", "Renewable HWS"},
                            {"sbRenewables", "Photovoltaic and alternative technologies"}};
  // The index matters as well as the caption: PageButton[i] is later expected to open page i, so a
  // reordering of the buttons has to be made in this table too.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(FFrame->PageButton[i]->objectName(), pages[i][0]);
    EXPECT_EQ(FFrame->PageButton[i]->text(), pages[i][1]);
    EXPECT_TRUE(FFrame->PageButton[i]->isEnabled());
  }
  struct TWaiting {
    QToolButton *Button;
    const char *Caption;
  } waiting[] = {{FFrame->sbCompliance, "Compliance..."},
                 {FFrame->sbInputDataReport, "Input Data Report"}};
  for (const TWaiting &w : waiting) {
    EXPECT_EQ(w.Button->text(), w.Caption);
    EXPECT_TRUE(w.Button->isVisible()) << w.Caption;
    // Visible but disabled is the expected state, so a button that is hidden instead fails the
    // check above.
    EXPECT_FALSE(w.Button->isEnabled()) << w.Caption;
  }
  // The EPC buttons are in this build: the request waits for a result, the manager is open.
  EXPECT_EQ(FFrame->sbEpcRequest->text(), "EPC Request");
  EXPECT_FALSE(FFrame->sbEpcRequest->isEnabled());
  EXPECT_EQ(FFrame->sbEpcRequestManagement->text(), "EPC Request Management...");
  EXPECT_TRUE(FFrame->sbEpcRequestManagement->isVisible());
  EXPECT_TRUE(FFrame->sbEpcRequestManagement->isEnabled());
  // The worksheets and the PEA are in this build: their buttons follow their rules alone.
  EXPECT_EQ(FFrame->sbWorksheets->text(), "Worksheets...");
  EXPECT_EQ(FFrame->sbPredictiveEnergyAssessmentReport->text(),
            "Predictive Energy Assessment Report");
  for (QToolButton *b : {FFrame->sbWorksheets, FFrame->sbPredictiveEnergyAssessmentReport}) {
    EXPECT_TRUE(b->isVisible());
    // The expected state is read from the rule instead of being written as true or false, so this
    // checks that button and rule agree, whatever the rule says at startup.
    EXPECT_EQ(b->isEnabled(), TframeSAP10Controls::RuleEnabled(b));
  }
  EXPECT_EQ(FFrame->sbHelp->text(), "Help...");
  EXPECT_TRUE(FFrame->sbHelp->isEnabled());
  EXPECT_EQ(FFrame->Label1->text(), "Conservation of Fuel & Power in Dwellings  - SAP 10");
  EXPECT_EQ(FFrame->DwellingInfoButton->text(), "Dwelling Information");
  EXPECT_EQ(FFrame->sbAssessment->text(), "Assessment...");
  EXPECT_EQ(FFrame->lblDwellingName->text(), "New");
  FFrame->SetDwellingName("Plot 4");
  EXPECT_EQ(FFrame->lblDwellingName->text(), "Plot 4");
  EXPECT_FALSE(FFrame->pnlSAPVersion->isVisible()) << "no current SAP 10 dwelling";
  EXPECT_FALSE(FFrame->pnlCalcDisplay->isVisible());
}

// Sections 1 and 2 below are light states: a finding added with false gives 1, while the
// discrepancy added with true for the dimensions leaves that light at 2, the same as a section
// with no finding at all.
TEST_F(FrameSAP10Controls, LightsFollowTheAnomaliesMessage) {
  FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
  TAnomaliesSingle &a = **FAnomalies;
  // Findings left in the shared object by earlier work would turn further lights to 1 and break
  // the expected 2s.
  a.Clear();
  a.AddAnomaly(id_DlgRoofWallFloor, false, "Add a wall");
  a.AddDiscrepancy(id_DlgHotWater, false, "Tank volume missing");
  a.AddDiscrepancy(id_DlgDimensions, true, "Floor area given");
  Send(cmsFinishedOK, RatingsReply());
  // The results must be seen first; otherwise the hidden panel after NotifyWatchers would prove
  // nothing, since it also starts hidden.
  ASSERT_TRUE(FFrame->pnlCalcDisplay->isVisible());
  a.NotifyWatchers();
  EXPECT_FALSE(FFrame->pnlCalcDisplay->isVisible()) << "results hide while findings stand";
  struct TCase {
    int Section;
    const char *Led;
    int Status;
  } cases[] = {{id_DwellingInfoDlg, "LED01", 2},    {id_DlgDimensions, "LED02", 2},
               {id_DlgRoofWallFloor, "LED03", 1},   {id_DlgHotWater, "LED09", 1},
               {id_DlgAltTechnologies, "LED11", 2}, {id_Assessment, "LEDAssessment", 2}};
  for (const TCase &c : cases) {
    TLedImage *led = FFrame->Led(c.Section);
    ASSERT_NE(led, nullptr) << c.Led;
    EXPECT_EQ(led->objectName(), c.Led);
    EXPECT_EQ(led->Status(), c.Status) << c.Led;
    // The tooltip comes from the same section number as the light, so a light wired to the wrong
    // section shows here even when its state happens to match.
    EXPECT_EQ(led->toolTip(), AnomalySectionName(TAnomalySectionType(c.Section))) << c.Led;
  }
}

TEST_F(FrameSAP10Controls, AFinishedCalculationShowsTheRatingAndTheValuesInOrder) {
  Send(cmsFinishedOK, ComplianceReply());
  Layout();
  EXPECT_TRUE(FFrame->pnlCalcDisplay->isVisible());
  EXPECT_EQ(FFrame->lblEnergyRating->text(), "Energy Rating B (84)");
  // Ten containers in pairs, target before dwelling value, for example TER and then DER.
  EXPECT_EQ(ShownResults(), QStringList({"TER", "DER", "TDER", "DDER", "TPER", "DPER", "TFEE",
                                         "DFEE", "ISHD", "DSHD"}));
  EXPECT_EQ(FFrame->Value("TER")->text(), "20.1");
  EXPECT_EQ(FFrame->Value("DER")->text(), "19.9");
  EXPECT_EQ(FFrame->CalcResults(), ComplianceReply());
  EXPECT_TRUE(TframeSAP10Controls::RuleEnabled(FFrame->sbWorksheets));
  // The rating stands 75 pixels right of the last container's left edge.
  EXPECT_EQ(FFrame->lblEnergyRating->x(), FFrame->Container("DSHD")->x() + 75);

  // A reply with only some values shows those, still in order.
  Send(cmsFinishedOK, RatingsReply("<TER>20.1</TER><DER>19.9</DER><DPER>90</DPER>"
                                   "<Energy-Rating-Current>70</Energy-Rating-Current>"));
  Layout();
  // TPER is absent from the reply, so its container has to disappear although the full reply
  // before it had shown it; DPER then closes up behind DER.
  EXPECT_EQ(ShownResults(), QStringList({"TER", "DER", "DPER"}));
  EXPECT_EQ(FFrame->lblEnergyRating->text(), "Energy Rating C (70)");
  EXPECT_EQ(FFrame->lblEnergyRating->x(), FFrame->Container("DPER")->x() + 75);
}

// The comparison is strict: 19.9 and 20.1 against a target of 20.1 are green, 20.2 is red. With no
// target in the reply the value stays green, but a target that is not a number gives no colour at
// all.
TEST_F(FrameSAP10Controls, TheDwellingValueIsRedOnlyAboveItsTarget) {
  struct TCase {
    const char *Values;
    const char *Style;
  } cases[] = {
      {"<TER>20.1</TER><DER>19.9</DER>", "color: green;"},
      {"<TER>20.1</TER><DER>20.1</DER>", "color: green;"},
      {"<TER>20.1</TER><DER>20.2</DER>", "color: red;"},
      {"<DER>20.2</DER>", "color: green;"},
      {"<TER>n/a</TER><DER>20.2</DER>", ""},
  };
  for (const TCase &c : cases) {
    Send(cmsFinishedOK, RatingsReply(QString::fromLatin1(c.Values)));
    // The same card takes all the replies in turn, so each row also proves that the style of the
    // row before is replaced; the last row has to clear the green.
    EXPECT_EQ(FFrame->Value("DER")->styleSheet(), QString::fromLatin1(c.Style)) << c.Values;
  }
  // A second pair shows that the colouring is not tied to TER and DER: 46.5 is above 45.
  Send(cmsFinishedOK, RatingsReply("<TFEE>45</TFEE><DFEE>46.5</DFEE>"));
  EXPECT_EQ(FFrame->Value("DFEE")->styleSheet(), "color: red;");
}

TEST_F(FrameSAP10Controls, CalculatingShowsWhileStartedAndAFailureClearsIt) {
  // A finished result comes first, so that the checks after the start message prove that the old
  // values are taken away.
  Send(cmsFinishedOK, RatingsReply());
  Send(cmsCalcStarted);
  EXPECT_EQ(FFrame->pnlCalcResults->text(), "Calculating...");
  EXPECT_FALSE(FFrame->pnlCalcDisplay->isVisible());
  EXPECT_FALSE(TframeSAP10Controls::RuleEnabled(FFrame->sbWorksheets));
  // Sent while the card still says "Calculating...", because a failure has to end that state as
  // well as leave no results behind.
  Send(cmsFinishedFailed, QString(), "<ErrorCode>ERROR_X</ErrorCode>");
  EXPECT_TRUE(FFrame->pnlCalcResults->text().isEmpty());
  EXPECT_FALSE(FFrame->pnlCalcDisplay->isVisible());
  EXPECT_FALSE(TframeSAP10Controls::RuleEnabled(FFrame->sbCompliance));
  EXPECT_FALSE(TframeSAP10Controls::RuleEnabled(FFrame->sbPredictiveEnergyAssessmentReport));
  // An empty reply text means that there are no results to hand on; the earlier successful reply
  // must not survive the failure.
  EXPECT_TRUE(FFrame->CalcResults().isEmpty());
  // The next calculation-needed message (no current dwelling) opens compliance again and keeps
  // the EPC request closed.
  Send(cmsCalcNeeded);
  EXPECT_TRUE(TframeSAP10Controls::RuleEnabled(FFrame->sbCompliance));
  EXPECT_TRUE(TframeSAP10Controls::RuleEnabled(FFrame->sbPredictiveEnergyAssessmentReport));
  EXPECT_FALSE(TframeSAP10Controls::RuleEnabled(FFrame->sbEpcRequest));
  EXPECT_TRUE(FFrame->pnlCalcResults->text().isEmpty());
}

TEST_F(FrameSAP10Controls, PageButtonsAndLightsOpenTheEditorAtTheirPage) {
  QList<int> opened;
  // The callback receives the page index, and the list keeps the order of the clicks, so a click
  // that opens twice or out of turn is caught.
  FFrame->OnOpenEditWorksheet = [&](int Page) { opened << Page; };
  QTest::mouseClick(FFrame->PageButton[0], Qt::LeftButton);
  QTest::mouseClick(FFrame->PageButton[9], Qt::LeftButton);
  // The first and the last button are tried, which shows that the index passed is the zero-based
  // place in PageButton.
  EXPECT_EQ(opened, QList<int>({0, 9}));

  opened.clear();
  // The states are set by hand, without any findings, so only the click handling is tested: state
  // 1 opens a page, state 2 is the green one.
  FFrame->Led(id_DlgGlazing)->SetStatus(1);
  FFrame->Led(id_DlgVentilation)->SetStatus(2);
  FFrame->Led(id_DlgAltTechnologies)->SetStatus(0);
  for (int section : {int(id_DlgGlazing), int(id_DlgVentilation), int(id_DlgAltTechnologies)})
    QTest::mouseClick(FFrame->Led(section), Qt::LeftButton);
  // Only the glazing light answers, with page 3, the index at which PageButton holds the "Doors,
  // Windows and Rooflights" button.
  EXPECT_EQ(opened, QList<int>({3})) << "a green light and LED11 do nothing";

  // With no callback set, a click must end in a message to the user; an empty std::function would
  // throw if it were called.
  FFrame->OnOpenEditWorksheet = nullptr;
  FPrompts.Clear();
  QTest::mouseClick(FFrame->PageButton[2], Qt::LeftButton);
  EXPECT_TRUE(FPrompts.Texts().join("\n").contains(
      "OnOpenEditWorksheet property not set in TframeSAP10Controls"))
      << FPrompts.Texts().join("\n").toStdString();
}

} // namespace

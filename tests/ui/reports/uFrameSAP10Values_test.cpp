// The limiting fabric values frame on real widgets: maxima by country, achieved values and red
// rows, the Scottish choice the calculation reads, and the click that opens the editor.

#include "ReportWindowsTestSupport.h"
#include "SAP_Data.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uFrameSAP10Values.h"
#include "uMaxPermitted.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace reportwindowtest;

namespace {

// Adds the anomalies singleton and a shown frame to the shared report window set-up. Tests change
// the dwelling first and then send a message, because the frame refreshes its panels on messages.
class FrameSAP10Values : public TReportWindowTest {
protected:
  void SetUp() override {
    TReportWindowTest::SetUp();
    FAnomalies = std::make_unique<TSingletonRef<TAnomaliesSingle>>();
    (*FAnomalies)->SetSAP_10_Dwelling(&FDwelling->D());
    FFrame = std::make_unique<TFrameSAP10Values>();
    FFrame->show();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, so the frame goes while the singleton and the
    // dwelling still exist.
    FFrame.reset();
    FAnomalies.reset();
    TReportWindowTest::TearDown();
  }
  TSAP_Data &Sap() { return FDwelling->Sap(); }
  // The frame refreshes its achieved values and red rows on this message. Tests read the panels
  // straight after it, so delivery has to be finished when SendMessage returns.
  void Validated() { TMessageManager::DefaultManager().SendMessage(TAnomaliesUpDatedMessage()); }
  // Plays a calculation message without running a calculation. The tests use cmsCalcNeeded to make
  // the frame take up a changed country or dwelling type, and cmsFinishedOK with a result text to
  // set the Scottish mode.
  void Calc(TCalcMessageStatus Status, const QString &Results = {}) {
    TMessageManager::DefaultManager().SendMessage(TCalculateMessage(
        Status == cmsFinishedOK ? 200 : 0, Results, QString(), Status, QString()));
  }
  QString Achieved(int Row) const { return FFrame->AchievedPanel(Row)->text(); }
  QString Max(int Row) const { return FFrame->MaxPanel(Row)->text(); }

  std::unique_ptr<TSingletonRef<TAnomaliesSingle>> FAnomalies;
  std::unique_ptr<TFrameSAP10Values> FFrame;
};

} // namespace

TEST_F(FrameSAP10Values, MaximaByCountryAndDwellingType) {
  struct TCase {
    Countries Country;
    int PropertyType; // AI 31: 2 and 3 are flats and maisonettes
    const char *Walls, *Roofs, *PartyWalls, *Floors;
  };
  // Only Wales tells flats from houses here: its wall maximum is 0.18 for type 1 and 0.21 for type
  // 2.
  const TCase cases[] = {
      {id_England, 1, "0.26", "0.16", "0.20", "0.18"},
      {id_England, 2, "0.26", "0.16", "0.20", "0.18"},
      {id_Wales, 1, "0.18", "0.13", "0.20", "0.15"},
      {id_Wales, 2, "0.21", "0.13", "0.20", "0.15"},
      {id_Scotland, 3, "0.17", "0.12", "0.00", "0.15"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.Country)).arg(c.PropertyType).toStdString());
    FDwelling->D().Country = c.Country;
    FDwelling->D().SetAI(31, c.PropertyType);
    Calc(cmsCalcNeeded);
    // Row 6 holds the walls, rows 1 to 5 share the roof maximum, row 7 is the party walls, and
    // rows 8 and 9 share the floor maximum.
    EXPECT_EQ(Max(6), QLatin1String(c.Walls));
    for (int r = 1; r <= 5; ++r)
      EXPECT_EQ(Max(r), QLatin1String(c.Roofs)) << r;
    EXPECT_EQ(Max(7), QLatin1String(c.PartyWalls));
    EXPECT_EQ(Max(8), QLatin1String(c.Floors));
    EXPECT_EQ(Max(9), QLatin1String(c.Floors));
  }
}

TEST_F(FrameSAP10Values, RoofRowsTurnRedTogether) {
  FDwelling->D().Country = id_England;
  Calc(cmsCalcNeeded);
  Sap().AchievedElementsV1 = {};
  Sap().AchievedElementsV1[0] = 0.2;
  Sap().AchievedElementsV1[1] = 0.25;
  Sap().WallsAreaWeightedUvalue = 0.24;
  Sap().HighestWindowUvalue = 1.8;
  Sap().WindowsAreaWeightedUvalue = 1.655;
  // Lies just above the roof maximum of 0.16 but rounds to it. The rows must pass, so the
  // comparison works on two decimals, as displayed.
  Sap().RoofsAreaWeightedUvalue = 0.164;
  Validated();
  // The first figure is the element's own value, the second the area-weighted one: 0.2 and 0.164
  // give "0.20 / 0.16".
  EXPECT_EQ(Achieved(1), QStringLiteral("0.20 / 0.16"));
  EXPECT_EQ(Achieved(4), QStringLiteral("..."));           // no flat roofs
  EXPECT_EQ(Achieved(2), QStringLiteral(".."));            // none between rafters
  EXPECT_EQ(Achieved(5), QStringLiteral("0.00 / 0.16"));   // sloping walls always shown
  EXPECT_EQ(Achieved(10), QStringLiteral("1.80 / 1.655")); // windows never coloured
  for (int r = 1; r <= 10; ++r)
    EXPECT_FALSE(FFrame->IsFailing(r)) << r;
  // Rounds to 0.17, above 0.16. All five roof rows fail together because they are judged by the
  // one weighted roof value, even those with no element of their own.
  Sap().RoofsAreaWeightedUvalue = 0.166;
  Validated();
  for (int r = 1; r <= 5; ++r)
    EXPECT_TRUE(FFrame->IsFailing(r)) << r;
  for (int r = 6; r <= 10; ++r)
    EXPECT_FALSE(FFrame->IsFailing(r)) << r;
}

TEST_F(FrameSAP10Values, ScotlandHasNoPartyWallCheck) {
  FDwelling->D().Country = id_Scotland;
  // Party wall values well above the 0.00 shown as maximum: comparing them would turn the row red,
  // so Scotland must skip the check instead of testing against zero.
  Sap().AchievedElementsV1[10] = 0.5;
  Sap().PartyWallsAreaWeightedUvalue = 0.5;
  Calc(cmsCalcNeeded);
  Validated();
  EXPECT_EQ(Max(7), QStringLiteral("0.00"));
  EXPECT_EQ(Achieved(7), QStringLiteral(".."));
  EXPECT_FALSE(FFrame->IsFailing(7));
  EXPECT_TRUE(FFrame->CountryTypeCB->isVisible());
  EXPECT_FALSE(FFrame->pnlCountry->isVisible());
  ASSERT_EQ(FFrame->CountryTypeCB->count(), 2);
  EXPECT_EQ(FFrame->CountryTypeCB->itemText(0), QStringLiteral("Scotland (Compliance)"));
  EXPECT_EQ(FFrame->CountryTypeCB->itemText(1), QStringLiteral("Scotland (EPC)"));
}

TEST_F(FrameSAP10Values, ACountryWithoutLimitsShowsItselfWithoutMaxima) {
  FDwelling->D().Country = id_England;
  Calc(cmsCalcNeeded);
  // First makes row 6 fail under the English limit, 0.50 against 0.26. The later check then proves
  // that changing country clears a red row and not merely that none was set.
  Sap().AchievedElementsV1[1] = 0.5;
  Sap().WallsAreaWeightedUvalue = 0.5;
  Validated();
  EXPECT_TRUE(FFrame->IsFailing(6));
  FDwelling->D().Country = id_NortherIreland;
  FDwelling->D().LocationInCountry = 10;
  Calc(cmsCalcNeeded);
  EXPECT_EQ(FFrame->pnlCountry->text(), QStringLiteral(" Northern Ireland"));
  EXPECT_TRUE(FFrame->pnlCountry->isVisible());
  EXPECT_EQ(FFrame->CountryTypeCB->count(), 0);
  EXPECT_EQ(FFrame->lblLocationInCountry->text(), QStringLiteral("Northern Ireland"));
  EXPECT_EQ(FFrame->MaxPermitted(), nullptr);
  for (int r = 1; r <= 9; ++r) {
    EXPECT_TRUE(Max(r).isEmpty()) << r;
    EXPECT_FALSE(FFrame->IsFailing(r)) << r;
  }
  // Achieved values stay on show without maxima; only the judgement is dropped.
  EXPECT_EQ(Achieved(6), QStringLiteral("0.50 / 0.50"));
}

TEST_F(FrameSAP10Values, TheScottishChoiceShownIsTheOneUsed) {
  FDwelling->D().Country = id_Scotland;
  Calc(cmsCalcNeeded);
  EXPECT_TRUE(FFrame->IsScottishCompliance());
  EXPECT_EQ(FFrame->CountryTypeCB->currentIndex(), 0);
  int needed = 0;
  // Adds 1 for each request for a new calculation and 0 for other states, so the messages sent
  // further down could not blur the count.
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TCalculateMessage>(
      [&](const TCalculateMessage &m) { needed += m.CalcMessageStatus() == cmsCalcNeeded; });
  int changed = 0;
  FFrame->OnCountryTypeChanged = [&] { ++changed; };
  FFrame->CountryTypeCB->setCurrentIndex(1);
  // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the test
  // emits it by hand.
  emit FFrame->CountryTypeCB->activated(1);
  // The handler refers to a local counter and has to be removed before the test ends.
  TMessageManager::DefaultManager().Unsubscribe<TCalculateMessage>(id);
  EXPECT_EQ(needed, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(FFrame->IsScottishCompliance());
  // A compliance result shows its mode, and the next calculation follows it.
  Calc(cmsFinishedOK, QStringLiteral("<SAP-Compliance-Report/>"));
  // The root element of the result decides the entry shown: a compliance report selects 0, a plain
  // SAP report selects 1.
  EXPECT_EQ(FFrame->CountryTypeCB->currentIndex(), 0);
  EXPECT_TRUE(FFrame->IsScottishCompliance());
  Calc(cmsFinishedOK, QStringLiteral("<SAP-Report/>"));
  EXPECT_EQ(FFrame->CountryTypeCB->currentIndex(), 1);
  EXPECT_FALSE(FFrame->IsScottishCompliance());
  FDwelling->D().Country = id_England;
  EXPECT_FALSE(FFrame->IsScottishCompliance());
}

TEST_F(FrameSAP10Values, AClickOnAnAchievedValueOpensTheWallsPage) {
  Calc(cmsCalcNeeded);
  Validated();
  std::vector<int> pages;
  FFrame->OnOpenEditWorksheet = [&](int Page) { pages.push_back(Page); };
  QTest::mouseClick(FFrame->AchievedPanel(6), Qt::LeftButton);
  QTest::mouseClick(FFrame->AchievedPanel(10), Qt::LeftButton);
  // Both rows lead to page 1, the windows row as well as the walls row.
  EXPECT_EQ(pages, (std::vector<int>{1, 1}));
  FFrame->OnOpenEditWorksheet = nullptr;
  try {
    // Called directly instead of through a mouse click, since Qt does not support exceptions
    // passing through its event delivery.
    FFrame->ButtonClicked();
    ADD_FAILURE() << "no failure";
  } catch (const std::exception &e) {
    EXPECT_STREQ(e.what(), "OnOpenEditWorksheet property not set in TFrameSAP10Values");
  }
}

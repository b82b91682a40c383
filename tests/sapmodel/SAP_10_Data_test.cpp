/*
 * Checks the SAP 10 data record and its helpers: the list of heating types, the pressure test, the
 * special feature and the record's own readers. The pressure test gets the closest look, as one
 * combined code is spread over several fields and later turned into an XML code that depends on
 * the argument passed. Refused values are caught by a recording prompt service instead of being
 * shown.
 */
#include "SAP_10_Data.h"
#include "uPromptService.h"

#include <gtest/gtest.h>

namespace {

TEST(HeatingTypesList, Lookups) {
  const THeatingTypesList list;
  EXPECT_EQ(list.Items().Count(), 41);
  EXPECT_EQ(list.GetHeatingTypeFromCode(8), "LNG");
  // An unknown code yields a text containing the number, whereas 0 yields an empty text.
  EXPECT_EQ(list.GetHeatingTypeFromCode(5), "Unknown heating code 5");
  EXPECT_EQ(list.GetHeatingTypeFromCode(0), "");
  // Name to code and back need not return the same name: this one gives 8, and 8 reads back as
  // "LNG".
  EXPECT_EQ(list.GetHeatingCodeFromName("LPG subject to Special Condition 18"), 8);
  EXPECT_EQ(list.GetHeatingCodeFromName("B30K"), 75);
  EXPECT_EQ(list.GetHeatingCodeFromName("b30k"), -1); // names compare exactly
  EXPECT_EQ(list.GetHeatingCodeFromName("nothing"), -1);
}

// Each row gives a combined code and the fields it must set. Different codes may share XML codes:
// a measured value and a design value both give 1 or 6, and only the as-designed flag tells them
// apart.
TEST(PressureTest, CombinedCodes) {
  const struct {
    TSapPressureTestCode code;
    TQelPressureCode pressure;
    PressTestsV98 source;
    // 1 means the flag must end up set, 0 cleared.
    int asDesigned; // -1 kept
    // Expected for argument 0; the next field is expected for both 5 and 6.
    int xmlNew;
    int xmlExisting;
  } rows[] = {
      {sptcNone, qecNone, id_UndefinedSourceOfQ50, -1, 0, 0},
      {sptcYesNewDwellingValueMeasuredInThisDwelling, qecQ50, id_PressTestSourceOfQ50, 0, 1, 6},
      {sptcYesNewDwellingDesignValue, qecQ50, id_PressTestSourceOfQ50, 1, 1, 6},
      {sptcNoTestValueAssumedForCalculationNewDwelling, qecQ50, id_AssumedSourceOfQ50, 1, 3, 4},
      {sptcNoTestSapAlgorithmUsedExistingDwelling, qecQ50, id_CalculatedSourceOfQ50, 0, 5, 5},
      {sptcAverageForOtherDwellingsOfTheSameTypeNewDwelling, qecQ50, id_CalculatedSourceOfQ50, -1,
       5, 5},
      {sptcYesExistingDwelling, qecQ50, id_PressTestSourceOfQ50, 0, 1, 6},
      {sptcYesMeasuredValueLowPressurePulse, qecQ4, id_UndefinedSourceOfQ50, -1, 7, 7},
  };
  // Starting with the flag both off and on separates codes that leave it alone from codes that
  // happen to write the value already there.
  for (bool before : {false, true}) {
    for (const auto &r : rows) {
      TPressureTest test;
      test.SetAsDesigned(before);
      test.SetSapPressureTestCode(r.code);
      EXPECT_EQ(test.PressureCode(), r.pressure) << int(r.code);
      EXPECT_EQ(test.PressTestType(), r.source) << int(r.code);
      EXPECT_EQ(test.AsDesigned(), r.asDesigned < 0 ? before : r.asDesigned == 1) << int(r.code);
      EXPECT_EQ(test.GetSapPressureTestCode(0), r.xmlNew) << int(r.code);
      EXPECT_EQ(test.GetSapPressureTestCode(5), r.xmlExisting) << int(r.code);
      EXPECT_EQ(test.GetSapPressureTestCode(6), r.xmlExisting) << int(r.code);
    }
  }
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TPressureTest test;
  // Sets a known state first, so the checks below can show that the refused values left it
  // unchanged.
  test.SetSapPressureTestCode(sptcYesExistingDwelling);
  test.SetSapPressureTestCode(static_cast<TSapPressureTestCode>(42)); // unknown: nothing changes
  test.SetPressureCode(static_cast<TQelPressureCode>(3));
  EXPECT_EQ(test.PressTestType(), id_PressTestSourceOfQ50);
  EXPECT_EQ(test.PressureCode(), qecQ50);
  // One message for each refused call, in call order; both setters use the same wording.
  EXPECT_EQ(prompts.Texts(),
            QStringList({"Unknown pressure test code 42; the value was not changed.",
                         "Unknown pressure test code 3; the value was not changed."}));
  TPressureTest copy;
  // Set on the source before cloning, so a true value in the copy can only have come from Clone.
  test.SetSmallDevelopmentNoPressureTesting(true);
  copy.Clone(test);
  EXPECT_EQ(copy.PressureCode(), qecQ50);
  EXPECT_TRUE(copy.SmallDevelopmentNoPressureTesting());
}

TEST(Sap10Data, ConstructionAndReaders) {
  TSAP_10_Data d;
  EXPECT_EQ(d.SAP10_Version, SAP_10_2);
  EXPECT_EQ(d.GetSAP10Version(), "SAP 10.2");
  d.SAP10_Version = SAP_10_3;
  EXPECT_EQ(d.GetSAP10Version(), "SAP 10.3");
  ASSERT_NE(d.PressTest(), nullptr);
  ASSERT_NE(d.SpecialFeatures(), nullptr);
  // without heating tables nothing is a heat pump and no system is referenced
  EXPECT_FALSE(d.IsHeatPump());
  EXPECT_FALSE(d.isGasOrOilerBoiler());
  EXPECT_FALSE(d.isMicroCHPOrHeatPumpFromDatabase());
  EXPECT_EQ(d.SourceOfBoilerEffsToXML(), 3);
  // With no source of efficiency chosen, this flag alone moves the XML code from 3 to 2.
  d.PrimaryRoomHeatingUseManuSEDBUK = true;
  EXPECT_EQ(d.SourceOfBoilerEffsToXML(), 2);

  // Each of the four lists gets an entry, so that ClearLists has something to remove from every
  // one checked.
  d.Lighting().push_back(std::make_unique<TSAP_10_Lighting>("LED", 5, 80, 10));
  d.ShowerOutlets().push_back(
      std::make_unique<TSAP_10_ShowerOutlet>(sotUnventedHotWaterSystem, ctwNone, 0, 8));
  d.SapWindTurbines().push_back(std::make_unique<TSapWindTurbine>(10, 2));
  d.SAP10_OpeningTypes().push_back(std::make_unique<TSAP10_OpeningType>());
  d.ClearLists();
  EXPECT_TRUE(d.Lighting().empty());
  EXPECT_TRUE(d.ShowerOutlets().empty());
  EXPECT_TRUE(d.SapWindTurbines().empty());
  EXPECT_TRUE(d.SAP10_OpeningTypes().empty());
}

// Months count from 1. Both ends of the year are stored and read back, and month 13 throws instead
// of reading past the end.
TEST(SpecialFeature, MonthlyAirChangeRates) {
  TSpecialFeature feature;
  feature.SetAirChangeRate(1, 0.5);
  feature.SetAirChangeRate(12, 0.7);
  EXPECT_EQ(feature.AirChangeRate(1), 0.5);
  EXPECT_EQ(feature.AirChangeRate(12), 0.7);
  EXPECT_THROW(feature.AirChangeRate(13), std::out_of_range);
}

} // namespace

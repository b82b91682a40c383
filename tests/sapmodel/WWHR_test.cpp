// The waste water heat recovery record read from the lines of its three tables, its summary,
// and the seams through which the dwelling makes, copies and asks it.

#include "WWHR.h"
#include "uBuilding.h"
#include "uPromptService.h"

#include <gtest/gtest.h>

namespace {

// The table name decides where each field is read, so the three lines differ in length and order.
// The index comes first in all of them, and a leading zero is dropped: "020900" gives 20900.
// Values a layout does not carry keep their defaults, such as kind -1 for the oldest layout and
// efficiency -1 for the second. Text where a number is expected, the final "x", reads as 0.
TEST(WWHR, ReadsTheLayoutOfEachTable) {
  const struct {
    const char *Table, *Line;
    int Index, ManuRef, Status, Kind;
    const char *Model, *Qualifier;
    double Efficiency, Utilisation, WasteWaterFraction, Electricity;
  } cases[] = {
      {"$353,454",
       "717001,020900,2,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,Shower Tray A,System A,2019,"
       "current,skipped,1,A,,37.6,0.979,,,,4.5",
       717001, 20900, 2, 1, "Shower Tray A", "System A", 37.6, 0.979, 0, 4.5},
      {"$353,453",
       "491002,2,0,2012/Jan/01,Maker,Brand,Store,Q,2012,current,2,B,1,,0.9,0.5,90,60,120,x", 491002,
       2, 0, 2, "Store", "Q", -1, 0.9, 0.5, 0},
      {"$351,451", "351001,7,2009/Jan/01,Maker,Brand,Tray,Q,2009,2011,40.5,0.8", 351001, 7, 0, -1,
       "Tray", "Q", 40.5, 0.8, 0, 0},
  };
  for (const auto &c : cases) {
    // Names the table in every failure message of this pass.
    SCOPED_TRACE(c.Table);
    const TWWHR w(c.Table, c.Line);
    EXPECT_EQ(w.TableStr, c.Table);
    EXPECT_EQ(w.OriginalStr, c.Line);
    EXPECT_EQ(w.Index, c.Index);
    EXPECT_EQ(w.ManuRef, c.ManuRef);
    EXPECT_EQ(w.WWHR_StatusFlag, c.Status);
    EXPECT_EQ(w.WWHRInstantaneousOrStorage, c.Kind);
    EXPECT_EQ(w.Model, c.Model);
    EXPECT_EQ(w.Quaifier, c.Qualifier);
    EXPECT_DOUBLE_EQ(w.MixerShowerEfficiency, c.Efficiency);
    EXPECT_DOUBLE_EQ(w.MixerShowerUtilisationFactor, c.Utilisation);
    EXPECT_DOUBLE_EQ(w.WWHRWasteWaterFraction, c.WasteWaterFraction);
    EXPECT_DOUBLE_EQ(w.WWHRElectricityConsumption, c.Electricity);
  }
  // Brand, model and qualifier, then the two factors with two decimals, so 0.979 shows as 0.98.
  // The manufacturer is left out.
  EXPECT_EQ(TWWHR("$353,454", cases[0].Line).getSummaryStr(),
            "Fixture Shower Tray A System A 37.60 0.98");
  EXPECT_EQ(TWWHR("$353,454", "").getSummaryStr(), "");
  // A short line leaves the missing fields empty rather than failing.
  const TWWHR cut("$353,454", "717001,020900");
  EXPECT_EQ(cut.Index, 717001);
  EXPECT_EQ(cut.WWHRInstantaneousOrStorage, -1);
}

TEST(WWHR, TheDwellingHoldsItsSystemsThroughTheSeams) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  // Has to come before a dwelling is made, as the dwelling gets its systems through these seams.
  RegisterWWHRSeams();
  {
    // The inner block ends both dwellings while the seams are still in place.
    TSAP_10_Dwelling source;
    ASSERT_NE(source.WWHRSystem1(), nullptr);
    EXPECT_EQ(source.WWHRSystem1()->getSummaryStr(), "");
    const QString store =
        "491002,2,0,2012/Jan/01,Maker,Brand,Store,Q,2012,current,,2,B,1,,0.9,90,60,120,3";
    source.SetAS(4, store);
    source.SetAB(6, true);
    TSAP_10_Dwelling copy;
    // The stored line must arrive in the copy's own system, and the storage questions are then
    // answered from it.
    copy.CloneNonGeometryData(&source);
    ASSERT_NE(copy.WWHRSystem1(), nullptr);
    EXPECT_EQ(copy.WWHRSystem1()->OriginalStr, store);
    EXPECT_TRUE(copy.isStorageWWHRS());
    EXPECT_TRUE(copy.isCombinedStorageWWHRS());
  }
  // The seams are program-wide, so they are emptied for the tests that follow.
  TObjectSeam<TWWHR>::Get() = {};
  ProductFieldSeams().WWHRInstantaneousOrStorage = nullptr;
  ProductFieldSeams().WWHRStorageType = nullptr;
}

} // namespace

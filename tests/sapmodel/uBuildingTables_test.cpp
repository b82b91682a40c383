// The SAP 10 dwelling with the product records and tables of this library wired in.

#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "uBuilding.h"

#include <gtest/gtest.h>

namespace {

class WiredDwellingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterSapTableSeams(); }
};

TEST_F(WiredDwellingTest, FGHRSystemIsNeverNil) {
  TSAP_10_Dwelling d;
  TFGHR *own = d.FGHRSystem();
  ASSERT_NE(own, nullptr);
  d.SetFGHRSystem(nullptr);
  ASSERT_NE(d.FGHRSystem(), nullptr); // the blank record
  EXPECT_NE(d.FGHRSystem(), own);
  delete own; // no longer held by the dwelling: setting the reference frees nothing
}

TEST_F(WiredDwellingTest, NewDwellingHoldsBlankRecords) {
  TSAP_10_Dwelling d;
  EXPECT_NE(d.Boiler, nullptr);
  EXPECT_NE(d.HeatingControlPCDF, nullptr);
  EXPECT_NE(d.CentralMEV_MVHR_SAP10, nullptr);
  EXPECT_NE(d.DeCentralMEV_SAP10, nullptr);
  EXPECT_NE(d.SAP_10_Data()->BlankHeatingSystem(), nullptr);
  EXPECT_EQ(d.SAP_10_Data()->GetPrimeHeatingSystem(), d.SAP_10_Data()->BlankHeatingSystem());
  EXPECT_TRUE(d.SAP_10_Data()->CommunityHeatingSystem_1or3);
  EXPECT_TRUE(d.SAP_10_Data()->CommunityHeatingSystem_2Only);
}

TEST_F(WiredDwellingTest, CloneRebuildsTheFGHRRecordFromItsLine) {
  TSAP_10_Dwelling source;
  TSAP_10_Dwelling target;
  source.FGHRSystem()->OriginalStr = "not the source's own record";
  target.CloneNonGeometryData(&source); // no FGHR line stored: a blank record
  ASSERT_NE(target.FGHRSystem(), nullptr);
  EXPECT_EQ(target.FGHRSystem()->OriginalStr, "");
  ASSERT_NE(target.Boiler, nullptr);
  EXPECT_NE(target.Boiler, source.Boiler);
}

} // namespace

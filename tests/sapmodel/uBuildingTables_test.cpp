// The SAP 10 dwelling with the product records and tables of this library wired in.

#include "CommunityHeatingSystem.h"
#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uBuilding.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class WiredDwellingTest : public ::testing::Test {
protected:
  // SetUpTestSuite runs once, before the first test of this suite, and no teardown here takes the
  // registration back. Each dwelling built in these tests can therefore create its product records
  // through the registered functions.
  static void SetUpTestSuite() { RegisterSapTableSeams(); }
};

// Taking the record out passes it to the test: once the setter has replaced the reference, the
// dwelling no longer frees the old object, so the test must.
TEST_F(WiredDwellingTest, FGHRSystemIsNeverNil) {
  TSAP_10_Dwelling d;
  TFGHR *own = d.FGHRSystem();
  ASSERT_NE(own, nullptr);
  d.SetFGHRSystem(nullptr);
  ASSERT_NE(d.FGHRSystem(), nullptr); // the blank record
  // The old record is still alive here, so a different address proves a second object. Deleting it
  // first could let the blank record reuse the same address.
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

// The marker text sits only in the source's record. It would show up in the target if the clone
// shared the pointer or copied the record's contents.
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

// The dwelling reads the SAP 10 tables it was given, not the application's.
class DwellingTablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is a global setting needed only while the heating files are read. It is set again
    // straight after, and the tests then work from the loaded objects.
    SetSap10TablesFolder(vuvtest::DataDir());
    FHeating = std::make_unique<TSAP10HeatingObjects>(&FFuels);
    FHeating->ReadHeatingSAP10();
    SetSap10TablesFolder(QString());
  }
  // The context carries plain pointers and the fixture keeps ownership, so a dwelling given this
  // context must not outlive the fixture.
  TSapTablesContext Tables() const { return {&FFuels, FHeating.get()}; }

  // Declared before FHeating, which is given its address. Members are destroyed in reverse order,
  // so the heating objects go first.
  TSap10FuelList FFuels;
  std::unique_ptr<TSAP10HeatingObjects> FHeating;
};

TEST_F(DwellingTablesTest, NewDwellingRefersToTheBlankEntriesOfItsTables) {
  TSAP_10_Dwelling d(Tables());
  const TSAP_10_Base_Dwelling *parts[] = {&d, d.SecondMainHeatingSAP_10_Dwelling()};
  // The second main heating part must hold the same tables as the dwelling that owns it, so both
  // go through the same checks.
  for (const TSAP_10_Base_Dwelling *part : parts) {
    const TSAP_10_Data &s = *part->SAP_10_Data();
    EXPECT_EQ(part->Tables().FuelList(), &FFuels);
    EXPECT_EQ(s.PrimeFuel(), FFuels.GetFuel(0));
    EXPECT_EQ(s.SecondaryFuel(), FFuels.GetFuel(0));
    EXPECT_EQ(s.PrimeHeatingGroup(), FHeating->HeatingGroups()->UndefinedHeatingGroup());
    EXPECT_EQ(s.SecondHeatingGroup(), FHeating->HeatingGroups()->UndefinedHeatingGroup());
    EXPECT_EQ(s.GetPrimeHeatingSystem(), s.BlankHeatingSystem()); // no system of code 0
    ASSERT_NE(s.PrimControlType, nullptr);
    // With controls loaded, an undefined control is a real entry with this code, shared by the
    // primary and secondary systems; without tables the pointer is null.
    EXPECT_EQ(s.PrimControlType->XMLSystemCode(), 2699);
    EXPECT_EQ(s.SecondaryControlType, s.PrimControlType);
  }
}

// A system code is searched for only inside the group passed in. Code 104 is found in group 1, but
// a null group stands for the undefined group, where the same code gives null.
TEST_F(DwellingTablesTest, LookupsByCodeUseTheTables) {
  const TSapTablesContext tables = Tables();
  EXPECT_EQ(tables.FuelByCode(1)->ShortName(), "Mains gas");
  TSAP10HeatingGroup *boilers = FHeating->HeatingGroups()->FindGroup(1);
  ASSERT_NE(tables.HeatingSystemByCode(boilers, 104), nullptr);
  EXPECT_EQ(tables.HeatingSystemByCode(boilers, 104)->XMLSystemCode(), 104);
  EXPECT_EQ(tables.HeatingSystemByCode(nullptr, 104), nullptr); // not in the undefined group
}

// No fixture supplies tables here, so the dwelling falls back on blank entries: fuel code 0 and
// system code -1.
TEST(DwellingWithoutTables, BlankEntriesAnswerAndLookupsByCodeRaise) {
  EXPECT_EQ(TSapTablesContext::Application().FuelList(), nullptr); // no application singleton
  TSAP_10_Dwelling d;
  EXPECT_FALSE(d.Tables().HasHeatingTables());
  const TSAP_10_Data &s = *d.SAP_10_Data();
  ASSERT_NE(s.PrimeFuel(), nullptr);
  EXPECT_EQ(s.PrimeFuel()->Code(), 0);
  EXPECT_EQ(s.PrimeFuel()->FuelGroup(), id_UndefinedFuelGroup);
  ASSERT_NE(s.PrimeHeatingGroup(), nullptr);
  EXPECT_EQ(s.PrimeHeatingGroup()->HeatingSystemGroup(),
            TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup);
  ASSERT_NE(s.GetPrimeHeatingSystem(), nullptr);
  EXPECT_EQ(s.GetPrimeHeatingSystem()->XMLSystemCode(), -1);
  EXPECT_NE(s.GetPrimeHeatingSystem()->SubGroup()->HeatingSystemGroup(), nullptr);
  EXPECT_EQ(s.PrimControlType, nullptr); // as for a controls file without "none"
  EXPECT_FALSE(s.IsHeatPump());
  ASSERT_TRUE(s.CommunityHeatingSystem_2Only);
  EXPECT_EQ(s.CommunityHeatingSystem_2Only->CommunityHeatingUse(), chuWaterHeatingOnly);

  // Missing tables raise an exception, which keeps them apart from a code that loaded tables lack,
  // where the answer is null. A lookup that returns normally records a failure and the loop still
  // tries the next one.
  for (const auto &lookup : std::initializer_list<std::function<void()>>{
           [&] { d.Tables().FuelByCode(1); },
           [&] { d.Tables().HeatingSystemByCode(s.PrimeHeatingGroup(), 104); }}) {
    try {
      lookup();
      ADD_FAILURE() << "no error";
    } catch (const ESapTablesNotLoaded &e) {
      EXPECT_STREQ(e.what(), "SAP 10 tables are not loaded");
    }
  }
}

} // namespace

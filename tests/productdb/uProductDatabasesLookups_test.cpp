// What the dwelling model finds in the product lists through its seams, and lines whose counts
// their records refuse.

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "uBoiler2009.h"
#include "uBuilding.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uSapModelSeams.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using C = TProductRecordClass;

// The twelfth field, 1000, is the one the record gives as StorageHeaters_OutputPower.
const QString kStorage1 = u"716001,020900,0,2021/Mar/01,Fixture Products Ltd,Fixture,Storage 1.5,"
                          u"medium,2019,current,12.0,1000,,0.45,1"_qs;
const QString kStorage2 = u"716002,020900,0,2021/Mar/01,Fixture Products Ltd,Fixture,Storage 2.0,"
                          u"large,2019,current,16.0,1400,,0.45,1"_qs;

// A SAP 10 gas boiler whose integral unit is the SAP 10 product 723001.
const QString kSap10Boiler =
    u"17001,42,1,2023/01/05,Acme Heating,Acme,Condens 30,Combi,GC 47-001-01,2015,current,1,1,1,2,"
    u"1,313,723001,1,2,1,7.5,>70kW,A,89.1,88.4,87.2,85.0,84.5,x,2,0,0,1.5,1,2,0.05,0.01,1,0,0,45,0,"
    u"25,1,65,1.2,1,1.1,0.2,0.3,0.4,1.5,0.6,0.7,0.8,0.9,1,0,30,0x0F"_qs;
const QString kSap10FGHR = u"723001,020900,0,2021/Mar/01,Fixture Products Ltd,Fixture,FGHRS 1,,"
                           u"2019,current,1,1,RCSK,0,0,,,,,,,0,,1,1000,0.1,0.2,0.3,0.4,0.5,0.6"_qs;
// A 2012 gas boiler whose integral unit is the 2012 product 723001 (the same index).
const QString k2012Boiler =
    u"16353,227,0,u,ATAG,ATAG,A325EC,X,,2010,current,1,2,1,2,1,313,723001"_qs;
// Sharing index 723001 with the SAP 10 unit is deliberate: a lookup in the wrong list would still
// find a unit, and the table and line compared in the test would give it away.
const QString k2012FGHR = u"723001,227,0,u,Atag,Atag,EC,,2010,current,1,1,C,1,2,0,0,,0,0,0,0,,1,"
                          u"0,6.0,-0.0285,-20.9,0,0,0"_qs;

} // namespace

class ProductLookupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    // The handler copies the latest event as "title|detail" while the log still has it as its last
    // one. It reads through FLogging, so the subscription has to begin after FLogging is filled
    // and end before it is released.
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          const TLogEvent &e = (*FLogging)->dmQelLogging()->LastLogEvent();
          FLog << e.Title() + "|" + e.Detail();
        });
    FDb.emplace();
    Db().CreatePCDBLists();
  }

  // The listener stays subscribed while the lists and the database go, and is taken off before the
  // logging singleton it reads from is released.
  void TearDown() override {
    Db().DestroyPCDBLists();
    FDb.reset();
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FListener);
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }

  TProductDatabasesSingle &Db() { return **FDb; }
  // The assertion ends this helper, not the calling test; the message shows the refused line.
  void Add(TProductList &list, C recordClass, const char *table, const QString &line) {
    ASSERT_TRUE(Db().AddProductRecord(list, recordClass, table, line)) << qPrintable(line);
  }

  QTemporaryDir FDir;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  int FListener = 0;
  QStringList FLog;
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
};

TEST_F(ProductLookupsTest, Sap10BoilerByIndexLivesWithTheLists) {
  Add(Db().BoilersSAP10List(), C::TBoilerSap10, "$391,491", kStorage1);
  Add(Db().Boilers2009List(), C::TBoiler2009, "$105,210", k2012Boiler);
  // A reference to the seam itself, not a copy. CreatePCDBLists fills the seam and
  // DestroyPCDBLists empties it, so after the lists go the test asks ProductFieldSeams() afresh.
  const auto &find = ProductFieldSeams().Sap10BoilerByIndex;
  ASSERT_TRUE(find);
  ASSERT_NE(find(716001), nullptr);
  // Compares addresses: the lookup hands out the record the list owns, so the pointer is good only
  // as long as the list keeps that entry.
  EXPECT_EQ(find(716001), Db().BoilersSAP10List().ItemAs<TBoilerSap10>(0))
      << "the list's own record";
  EXPECT_EQ(find(716001)->StorageHeaters_OutputPower, 1000);
  EXPECT_EQ(find(16353), nullptr) << "SAP 10 boilers only";
  EXPECT_EQ(find(1), nullptr);

  Db().DestroyPCDBLists();
  EXPECT_FALSE(ProductFieldSeams().Sap10BoilerByIndex);
  Db().CreatePCDBLists();
  EXPECT_TRUE(ProductFieldSeams().Sap10BoilerByIndex);
  EXPECT_EQ(ProductFieldSeams().Sap10BoilerByIndex(716001), nullptr) << "new lists are empty";
}

TEST_F(ProductLookupsTest, StorageHeaterSummaryNamesTheLoadedHeaters) {
  Add(Db().BoilersSAP10List(), C::TBoilerSap10, "$391,491", kStorage1);
  Add(Db().BoilersSAP10List(), C::TBoilerSap10, "$391,491", kStorage2);
  RegisterSapTableSeams();
  // The summary asks for group 6, the electric storage heaters of the heating groups.
  TSAP10HeatingGroup storage(TSAPHeatingSystemGroup::id_ElectricStorage);
  {
    TSAP_10_Dwelling d;
    // The dwelling gets the address of a local group, which is declared outside this block so that
    // it outlives the dwelling; the pointer is set back to nullptr before the block ends.
    d.SAP_10_Data()->SetPrimeHeatingGroup(&storage);
    d.SAP_10_Data()->SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
    d.SetAS(22, u"2|716001\u00AC3|999999\u00AC1|716002\u00AC"_qs);
    EXPECT_EQ(d.getBoilerSummaryStr(false),
              "2 x 716001 Fixture Storage 1.5 medium / 1 x 716002 Fixture Storage 2.0 large");
    EXPECT_EQ(d.getSap10BoilerFromIndex(716002), Db().BoilersSAP10List().ItemAs<TBoilerSap10>(1));

    Db().DestroyPCDBLists();
    EXPECT_EQ(d.getBoilerSummaryStr(false), "") << "no lists, no heaters";
    d.SAP_10_Data()->SetPrimeHeatingGroup(nullptr);
  }
}

// Both boilers name unit 723001 of table 313, so the class of the boiler alone decides which list
// is searched: FGHRSAP10List for TBoilerSap10, FGHR2009List for the 2012 boiler.
TEST_F(ProductLookupsTest, IntegralFlueGasHeatRecoveryFromTheListOfItsDatabase) {
  Add(Db().FGHRSAP10List(), C::TFGHR, "$313,414", kSap10FGHR);
  Add(Db().FGHR2009List(), C::TFGHR, "$313,413", k2012FGHR);
  const TBoilerSap10 sap10(u"$105,211"_qs, kSap10Boiler);
  const TBoiler2009 boiler2012(u"$105,210"_qs, k2012Boiler);
  const struct {
    const TBoiler2009 *boiler;
    const char *table;
    QString line;
  } cases[] = {{&sap10, "$313,414", kSap10FGHR}, {&boiler2012, "$313,413", k2012FGHR}};
  for (const auto &c : cases) {
    // The caller owns the returned unit, hence the unique_ptr; the address checks below confirm
    // that it is not the entry the list would free itself.
    std::unique_ptr<TFGHR> unit(c.boiler->getIntegralFGHRInDatabase());
    ASSERT_NE(unit, nullptr) << c.table;
    EXPECT_EQ(unit->TableStr, c.table);
    EXPECT_EQ(unit->OriginalStr, c.line);
    EXPECT_EQ(unit->Index, 723001);
    EXPECT_NE(unit.get(), Db().FGHRSAP10List().ItemAs<TFGHR>(0)) << "a new record, not the list's";
    EXPECT_NE(unit.get(), Db().FGHR2009List().ItemAs<TFGHR>(0));
  }

  // Each searches only its own list.
  Db().FGHRSAP10List().Clear();
  EXPECT_EQ(std::unique_ptr<TFGHR>(sap10.getIntegralFGHRInDatabase()), nullptr);
  EXPECT_NE(std::unique_ptr<TFGHR>(boiler2012.getIntegralFGHRInDatabase()), nullptr);

  Db().DestroyPCDBLists();
  EXPECT_EQ(std::unique_ptr<TFGHR>(boiler2012.getIntegralFGHRInDatabase()), nullptr)
      << "the lookup goes with the lists";
}

TEST_F(ProductLookupsTest, ACountTheLineCannotHoldIsAnIgnoredEntry) {
  // Fields 0 to 58, empty except the index, field 54 and the count in field 58. The few values
  // joined on later are far fewer than the 100000000 groups the count announces.
  QStringList heatPump(59, QString());
  heatPump[0] = heatPump[1] = u"721009"_qs;
  heatPump[54] = u"1"_qs;
  heatPump[58] = u"100000000"_qs; // plant size ratios
  // Six record classes, each with a count far beyond the fields that follow it. The record has to
  // refuse the line instead of making room for that many values, and AddProductRecord turns the
  // refusal into false and a log entry.
  const struct {
    TProductList *list;
    C recordClass;
    const char *table;
    QString line;
  } cases[] = {
      {&Db().FGHRSAP10List(), C::TFGHR, "$313,414",
       u"723009,1,0,u,M,B,Mo,,2019,,1,1,C,0,0,,,,,,,0,,10000000,1000,0.1,0.2,0.3,0.4,0.5,0.6"_qs},
      {&Db().HeatPumpsSAP10List(), C::THeatPumpSAP10, "$362,465",
       heatPump.join(u',') + u",0.2,,300,,0.3,,,310,"_qs},
      {&Db().CentralMEVSAP10List(), C::TCentralMEV_MVHR_SAP10, "$323,431",
       u"718009,1,0,u,M,B,Mo,,2019,,,2,0,1,1,1,2000000000,1,21,0.6,90"_qs},
      {Db().ComHeatingNetworkCollectionSAP10(), C::TComHeatingNetwork_DB_SAP10, "$501,602",
       u"722009,01,0,u,N,D,2030,ZZ1,1,1,2020,1000000,Main,1.5,,,,,"_qs},
      {&Db().Boilers2009List(), C::TBoiler2009, "$143,243",
       u"692009,1,1,u,5.03,M,B,Mo,Gas,2011,,1,2,2,1,3,,54.7,-0.096,,,14,14,11,2,1000000,0.5,81.9,"
       u"-0.045"_qs},
      {&Db().HeatPumps2009List(), C::THeatPump2009, "$362,464",
       u"100019,1,0,u,1.01,M,B,Mo,,2010,,3,39,1,4,3,1,2,150,2.5,0.415,,140.9,0,,,0000,1,,1.958,24,"
       u",1,1,,,,,70000000,0.2,443.0,0,"_qs},
  };
  for (const auto &c : cases) {
    // The log strings gather over the whole test, so they are cleared for each case; the
    // comparison below then demands exactly one entry, holding the full line.
    FLog.clear();
    EXPECT_FALSE(Db().AddProductRecord(*c.list, c.recordClass, c.table, c.line)) << c.table;
    EXPECT_EQ(c.list->Count(), 0) << c.table;
    EXPECT_EQ(FLog, QStringList{"Error Parsing Data File, entry ignored|" + c.line}) << c.table;
  }
}

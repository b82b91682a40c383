#pragma once
// Heat networks of the SAP 10 product database for the tests of the network picker and the
// community heating frames: one of each use, laid out as the product file's table "$501,602"
// has them (the first is the test fixture file's network), loaded into the product lists.

#include "CommunityHeatingSystem.h"
#include "Sap10EditorWindowTestFixture.h"
#include "Sap10ProductRecords.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"

#include <optional>

namespace sap10networks {

inline const QString Table = QStringLiteral("$501,602");
// Reference, version, status, date, name, description, validity, postcode, service provision
// (1 space and water, 3 space only, 4 water only), provisional, year, sub-networks (name,
// distribution loss factor and five more fields each).
inline const QString SpaceAndWater = QStringLiteral(
    "722001,01,0,2021/Mar/01 10:00,Fixture Heat Network,A made-up network for tests,2030/Dec/31,"
    "ZZ1 1ZZ,1,1,2020,1,Main network,1.5,,,,,");
inline const QString SpaceOnly = QStringLiteral(
    "722002,01,0,2021/Apr/01 10:00,Space Network,Space heating only,2030/Dec/31,ZZ1 1ZZ,3,1,2020,"
    "2,North block,1.2,,,,,,South block,1.3,,,,,");
inline const QString WaterOnly = QStringLiteral(
    "722003,01,0,2021/May/01 10:00,Water Network,Hot water only,2030/Dec/31,ZZ1 1ZZ,4,1,2020,1,"
    "Riser A,1.1,,,,,");

class NetworksTest : public sap10editor::EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    FDb.emplace();
    Db = &**FDb;
    if (!Db->PCDBListsCreated())
      Db->CreatePCDBLists();
    Db->ResetProductLists();
    Db->PCDF10_Inf()->SetRevisionNo("612");
    Db->PCDF10_Inf()->SetRevisionDate(EncodeDate(2024, 2, 3));
    for (const QString &line : {SpaceAndWater, SpaceOnly, WaterOnly})
      ASSERT_TRUE(Db->AddProductRecord(*Db->ComHeatingNetworkCollectionSAP10(),
                                       TProductRecordClass::TComHeatingNetwork_DB_SAP10, Table,
                                       line));
  }
  void TearDown() override {
    // Nothing of the dwelling may point into the lists once they are emptied.
    for (auto *system : {Valid->Sap10().CommunityHeatingSystem_1or3.get(),
                         Valid->Sap10().CommunityHeatingSystem_2Only.get()})
      if (system)
        system->SetSubHeatNetwork(nullptr);
    Db->ResetProductLists();
    FDb.reset();
    EditorTest::TearDown();
  }
  // The network of that reference in the product lists.
  TComHeatingNetwork_DB_SAP10 *Network(int Reference) const {
    TProductList *list = Db->ComHeatingNetworkCollectionSAP10();
    for (int i = 0; i < list->Count(); ++i)
      if (auto *n = list->ItemAs<TComHeatingNetwork_DB_SAP10>(i); n && n->Index == Reference)
        return n;
    ADD_FAILURE() << "no network " << Reference;
    return nullptr;
  }

  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
  TProductDatabasesSingle *Db = nullptr; // of FDb
};

} // namespace sap10networks

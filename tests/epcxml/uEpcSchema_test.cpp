// Every cleaned document the writer makes must validate against the national schema of its
// country and SAP 10 version.

#include "EpcFixtureDwellings.h"
#include "EpcSchemaValidation.h"
#include "uEpcCleanup.h"

namespace {

struct TSchemaCase {
  const char *Name;
  Countries Country;
  TSAP10_Version Version;
  THeatingFamily Family;
  const char *SchemaFolder; // under anchors/epc-schema
};

const TSchemaCase SchemaCases[] = {
    {"EnglandGasCombi102", id_England, SAP_10_2, THeatingFamily::GasCombi, "SAP-Schema-19.0.0"},
    {"EnglandGasCombi102On1910", id_England, SAP_10_2, THeatingFamily::GasCombi,
     "SAP-Schema-19.1.0"},
    {"EnglandHeatPump102", id_England, SAP_10_2, THeatingFamily::HeatPump, "SAP-Schema-19.1.0"},
    {"EnglandCommunity102", id_England, SAP_10_2, THeatingFamily::Community, "SAP-Schema-19.0.0"},
    {"EnglandStorage103", id_England, SAP_10_3, THeatingFamily::StorageHeaters,
     "SAP-Schema-19.2.0"},
    {"EnglandGasCombi103", id_England, SAP_10_3, THeatingFamily::GasCombi, "SAP-Schema-19.2.0"},
    {"EnglandCommunity103", id_England, SAP_10_3, THeatingFamily::Community, "SAP-Schema-19.2.0"},
    {"WalesRoomHeaters102", id_Wales, SAP_10_2, THeatingFamily::RoomHeaters, "SAP-Schema-19.1.0"},
    {"WalesHeatPump103", id_Wales, SAP_10_3, THeatingFamily::HeatPump, "SAP-Schema-19.2.0"},
    {"ScotlandGasCombi102", id_Scotland, SAP_10_2, THeatingFamily::GasCombi, "SAP-Schema-S-19.0.0"},
    {"ScotlandHeatPump103", id_Scotland, SAP_10_3, THeatingFamily::HeatPump, "SAP-Schema-S-19.0.0"},
    {"ScotlandStorage102", id_Scotland, SAP_10_2, THeatingFamily::StorageHeaters,
     "SAP-Schema-S-19.0.0"},
};

class EpcSchemaTest : public ::testing::TestWithParam<TSchemaCase> {};

TEST_P(EpcSchemaTest, CleanedDocumentValidates) {
  const TSchemaCase &c = GetParam();
  VUV_REQUIRE_EPC_SCHEMA(c.SchemaFolder);

  TEpcFixture f;
  f.D().Country = c.Country;
  f.Sap10().SAP10_Version = c.Version;
  f.SetHeatingFamily(c.Family);
  // The Scottish schema takes a UPRN of ten digits only, never the placeholder of a property
  // without one.
  if (c.Country == id_Scotland)
    f.D().UPRN = "0123456789";
  const QString cleaned = TEpcCleanup(f.Text()).GetUpdatedXML();
  EXPECT_EQ(vuvtest::EpcSchemaErrors(cleaned, c.SchemaFolder, c.Name), QString());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EpcSchemaTest, ::testing::ValuesIn(SchemaCases),
                         [](const auto &testInfo) { return std::string(testInfo.param.Name); });

} // namespace

// The referee refuses what it should: a document that is not a SAP report fails.
TEST(EpcSchemaReferee, RefusesADocumentOutsideTheSchema) {
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.0.0");
  EXPECT_NE(vuvtest::EpcSchemaErrors(QStringLiteral("<Not-A-Report/>"), "SAP-Schema-19.0.0"),
            QString());
}

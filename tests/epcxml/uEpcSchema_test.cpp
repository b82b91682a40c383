// Every cleaned document the writer makes must validate against the national schema of its
// country and SAP 10 version.

#include "EpcFixtureDwellings.h"
#include "uEpcCleanup.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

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
  VUV_REQUIRE_SHARED("anchors/epc-schema");
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty())
    GTEST_SKIP() << "xmllint not found (Debian package libxml2-utils)";
  const QString xsd = vuvtest::SharedDir() + "/anchors/epc-schema/" + c.SchemaFolder +
                      "/schema/SAP/Templates/SAP-Report.xsd";
  ASSERT_TRUE(QFileInfo::exists(xsd)) << qPrintable(xsd);

  TEpcFixture f;
  f.D().Country = c.Country;
  f.Sap10().SAP10_Version = c.Version;
  f.SetHeatingFamily(c.Family);
  // The Scottish schema takes a UPRN of ten digits only, never the placeholder of a property
  // without one.
  if (c.Country == id_Scotland)
    f.D().UPRN = "0123456789";
  const QString cleaned = TEpcCleanup(f.Text()).GetUpdatedXML();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QString::fromLatin1(c.Name) + ".xml");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(cleaned.toUtf8());
  out.close();

  QProcess lint;
  lint.start(xmllint, {"--noout", "--schema", xsd, file});
  ASSERT_TRUE(lint.waitForFinished(60000));
  const QStringList errors = QString::fromUtf8(lint.readAllStandardError()).split('\n');
  EXPECT_EQ(lint.exitCode(), 0) << errors.mid(0, 8).join('\n').toStdString();
  if (lint.exitCode() != 0 && qEnvironmentVariableIsSet("VUV_KEEP_EPC_XML"))
    QFile::copy(file, qEnvironmentVariable("VUV_KEEP_EPC_XML") + "/" + c.Name + ".xml");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EpcSchemaTest, ::testing::ValuesIn(SchemaCases),
                         [](const auto &testInfo) { return std::string(testInfo.param.Name); });

} // namespace

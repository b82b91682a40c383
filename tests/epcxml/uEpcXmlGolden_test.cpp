// The documents the writer makes of the test dwellings, and the findings of the validation it
// runs first, held byte for byte against golden files: every country, SAP 10 version and heating
// family, reduced-data building parts, Welsh texts, a hidden reference number, and a dwelling
// whose client and assessor details break every pattern check. The values that change with the
// day or the build (dates of writing, a new dwelling's project date, construction year, the
// program's name and version) are masked on both sides. VUV_REGENERATE_GOLDEN rewrites the golden
// files from the code as it is.

#include "EpcFixtureDwellings.h"
#include "uAnomaliesSingle.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

QString GoldenPath(const QString &Name) {
  return vuvtest::TestsDir() + QStringLiteral("/epcxml/fixtures/golden/") + Name;
}

QByteArray ReadBytes(const QString &Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ExpectGolden(const QByteArray &Bytes, const QString &Name) {
  const QString path = GoldenPath(Name);
  if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN")) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(Bytes);
  }
  const QByteArray golden = ReadBytes(path);
  ASSERT_FALSE(golden.isEmpty()) << "missing golden file " << path.toStdString();
  if (Bytes == golden)
    return;
  // The first line that differs, to read in the failure.
  const QList<QByteArray> got = Bytes.split('\n'), want = golden.split('\n');
  qsizetype i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i])
    ++i;
  ADD_FAILURE() << "differs from " << path.toStdString() << " at line " << i + 1 << ":\n  got  "
                << (i < got.size() ? got[i].toStdString() : "<end>") << "\n  want "
                << (i < want.size() ? want[i].toStdString() : "<end>");
}

// The values of the day and of the build, replaced by "*".
QByteArray Masked(QByteArray Xml) {
  for (const char *name : {"Completion-Date", "Registration-Date", "Construction-Year",
                           "Project-Date", "User-Interface-Name", "User-Interface-Version"}) {
    const QByteArray open = QByteArray("<") + name + '>', close = QByteArray("</") + name + '>';
    for (qsizetype at = Xml.indexOf(open); at >= 0; at = Xml.indexOf(open, at + 1)) {
      const qsizetype from = at + open.size(), to = Xml.indexOf(close, from);
      if (to > from && !Xml.mid(from, to - from).contains('\n'))
        Xml.replace(from, to - from, "*");
    }
  }
  return Xml;
}

// Every section in the order it was first used, its counts, its items in order, then the
// catalogue of checks made.
QByteArray FindingsText(const TAnomaliesSingle &A) {
  QString out;
  for (const auto &section : A.AnomalyGroups()) {
    out += QStringLiteral("%1 %2/%3\n")
               .arg(AnomalySectionEnumName(section->Section()))
               .arg(section->PassCount())
               .arg(section->PassMark());
    for (const auto &item : section->Anomalies())
      out +=
          QStringLiteral("  %1%2 %3\n")
              .arg(item->AnomalyType() == atDiscrepancy ? QStringLiteral("D") : QStringLiteral("A"))
              .arg(int(item->AnomalyKey()))
              .arg(item->Title());
  }
  out += QStringLiteral("catalogue\n");
  for (const QString &line : A.ListErrormessages())
    out += QStringLiteral("  ") + line + u'\n';
  return out.toUtf8();
}

struct TGoldenCase {
  const char *Name;
  Countries Country;
  TSAP10_Version Version;
  THeatingFamily Family;
  std::function<void(TEpcFixture &)> Change; // may be empty
  bool HideRRN = false;
};

void Welsh(TEpcFixture &f) {
  f.D().EPCLanguage_id = 1;
  f.D().BuildingDescription = QString::fromUtf16(u"t\u0177 p\u00e2r");
  f.D().BuildingProjectStrs[3] = QString::fromUtf16(u"Caerdydd \u0175\u00e2");
}

// Client and assessor texts that fail each pattern, and a malformed reference number.
void BrokenDetails(TEpcFixture &f) {
  f.D().ClientTel = "abc";
  f.D().ClientFax = "fax";
  f.D().ClientEmail = "ann at example";
  f.D().BuildingClient[5] = "SW1A";
  f.D().EPCReferenceNumber = "1234-5678";
  TAssessorRecord &a = QelSettings().Assessor;
  a.AssessorCompanyPostcode = "nowhere";
  a.AssessorCompanyURL = "http:example";
  a.AssessorAccreditationNumber = "abcd123456";
  a.AssessorCompanyEmail = "ann@example.com and more";
  a.AssessorCompanyPhone = "none";
  a.AssessorCompanyFax = "";
  a.zAssessorInsurancePolicyPIlimit = "lots";
  f.Sap().LivingArea = 0;
  f.Sap10().Lighting().clear();
}

const TGoldenCase GoldenCases[] = {
    {"EnglandGasCombi102", id_England, SAP_10_2, THeatingFamily::GasCombi, {}},
    {"EnglandGasCombi103", id_England, SAP_10_3, THeatingFamily::GasCombi, {}},
    {"EnglandHeatPump102", id_England, SAP_10_2, THeatingFamily::HeatPump, {}},
    {"EnglandCommunity102", id_England, SAP_10_2, THeatingFamily::Community, {}},
    {"EnglandCommunity103", id_England, SAP_10_3, THeatingFamily::Community, {}},
    {"EnglandStorage103", id_England, SAP_10_3, THeatingFamily::StorageHeaters, {}},
    {"WalesRoomHeaters102", id_Wales, SAP_10_2, THeatingFamily::RoomHeaters, Welsh},
    {"WalesHeatPump103", id_Wales, SAP_10_3, THeatingFamily::HeatPump, {}},
    {"ScotlandGasCombi102", id_Scotland, SAP_10_2, THeatingFamily::GasCombi, {}},
    {"ScotlandHeatPump103", id_Scotland, SAP_10_3, THeatingFamily::HeatPump, {}},
    {"NorthernIrelandGasCombi103", id_NortherIreland, SAP_10_3, THeatingFamily::GasCombi, {}},
    {"NorthernIrelandStorage102", id_NortherIreland, SAP_10_2, THeatingFamily::StorageHeaters, {}},
    {"EnglandReducedDataParts", id_England, SAP_10_2, THeatingFamily::GasCombi,
     [](TEpcFixture &f) { AddReducedDataBuildingParts(f.D()); }},
    {"EnglandHiddenReference", id_England, SAP_10_3, THeatingFamily::GasCombi, {}, true},
    {"EnglandBrokenDetails", id_England, SAP_10_2, THeatingFamily::GasCombi, BrokenDetails},
    {"ScotlandBrokenDetails", id_Scotland, SAP_10_3, THeatingFamily::HeatPump, BrokenDetails},
};

class EpcXmlGoldenTest : public ::testing::TestWithParam<TGoldenCase> {};

TEST_P(EpcXmlGoldenTest, DocumentAndFindingsAreThoseOfTheGoldenFiles) {
  const TGoldenCase &c = GetParam();
  TEpcFixture f;
  f.D().Country = c.Country;
  f.Sap10().SAP10_Version = c.Version;
  f.SetHeatingFamily(c.Family);
  if (c.Change)
    c.Change(f);
  // A fresh findings object for this dwelling alone, kept to read after the write.
  TSingletonRef<TAnomaliesSingle> findings;
  ASSERT_EQ(findings->RefCount(), 1) << "another holder would share its catalogue";
  const QByteArray xml = f.Generate(c.HideRRN);
  ExpectGolden(Masked(xml), QString::fromLatin1(c.Name) + QStringLiteral(".xml"));
  ExpectGolden(FindingsText(*findings), QString::fromLatin1(c.Name) + QStringLiteral(".txt"));

  // A second write of the same dwelling with the same findings object gives the same bytes
  // and the same findings (the catalogue is complete after the first run).
  EXPECT_TRUE(f.Generate(c.HideRRN) == xml) << "the second document differs";
  ExpectGolden(FindingsText(*findings), QString::fromLatin1(c.Name) + QStringLiteral(".txt"));
}

INSTANTIATE_TEST_SUITE_P(Dwellings, EpcXmlGoldenTest, ::testing::ValuesIn(GoldenCases),
                         [](const auto &testInfo) { return std::string(testInfo.param.Name); });

} // namespace

// A SAP 10 dwelling kept in the project file as its EPC XML: saved and reopened, and duplicated
// the way the main window does it (written, then read into a new dwelling), it keeps what the
// national document has no place for, its reduced-data building parts.

#include "EpcFixtureDwellings.h"
#include "EpcFixtureProject.h"
#include "TestHomeFolders.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Reading.h"

#include <QTemporaryDir>

namespace {

QString DwellingXml(TSAP_10_Dwelling &Dwelling) {
  TXML_SAP10_Generation writer;
  return QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                  false, 0, QString(), &Dwelling));
}

TEST(Sap10ProjectFile, ReducedDataBuildingPartsSurviveSavingReopeningAndDuplicating) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TTestHomeFolders home(dir.filePath("home"));
  TEpcFixture f;
  // The project reads its dwellings with the application's tables: the fixture's.
  const TEpcFixtureProjectTables tables(f);
  SetSAP10ProjectXmlHooks({DwellingXml, ReadSap10DwellingXml});
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);

  AddReducedDataBuildingParts(f.D());
  const QStringList parts = RdSAPValues(f.D());
  ASSERT_EQ(f.D().rdSAPBuildingParts.Count(), 2);

  const QString file = dir.filePath("parts.QDP10");
  {
    TUvalueAndSAPProject saved;
    saved.AddBuilding(std::move(f.Dwelling));
    ASSERT_EQ(saved.saveProjectFile(file), 0) << prompts.Texts().join("\n").toStdString();
    f.Dwelling.reset(
        static_cast<TSAP_10_Dwelling *>(saved.ExtractBuilding(saved.Building(0)).release()));
  }
  TUvalueAndSAPProject reopened;
  ASSERT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0)
      << prompts.Texts().join("\n").toStdString();
  ASSERT_EQ(reopened.BuildingCount(), 1);
  auto *d = dynamic_cast<TSAP_10_Dwelling *>(reopened.Building(0));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(RdSAPValues(*d).join('\n').toStdString(), parts.join('\n').toStdString());
  EXPECT_EQ(FirstValue(DwellingXml(*d), "Construction-Age-Band"), "C");

  // The duplicate starts as a new dwelling that the source's EPC XML fills.
  TSAP_10_Dwelling copy;
  EXPECT_EQ(ReadSap10DwellingXml(DwellingXml(*d), copy), "");
  EXPECT_EQ(RdSAPValues(copy).join('\n').toStdString(), parts.join('\n').toStdString());
}

} // namespace

// A stand-alone SAP 2001 file imported as a new dwelling of the project.

#include "ProjectTestEnv.h"
#include "common.h"
#include "uBuilding.h"
#include "uSap2001File.h"
#include "uUvalueAndSAPProject.h"

namespace {

class AddSAPFileToProject : public TProjectTestEnv {
protected:
  static QString SapFixture(const QString &name) {
    return vuvtest::TestsDir() + QStringLiteral("/sapmodel/fixtures/") + name;
  }
  // Made anew for each test, so the building counts below start from an empty project. The base
  // fixture is constructed first, with its prompt recorder in place.
  TUvalueAndSAPProject Project;
};

TEST_F(AddSAPFileToProject, AddsTheDwellingUnderTheDescriptionGiven) {
  // an empty description is asked again
  Prompts.QueueInput(QString());
  // Answers are taken in the order queued. The empty one leads to a second question, hence the two
  // recorded entries checked below.
  Prompts.QueueInput(QStringLiteral("Mill house"));
  ASSERT_EQ(Project.addSAPFileToProject(SapFixture("sap2001_v12.sap")), 0);
  ASSERT_EQ(Project.BuildingCount(), 1);
  auto *d = dynamic_cast<TDwelling *>(Project.Building(0));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->BuildingDescription, "Mill house");
  EXPECT_EQ(d->HotWaterSource, id_HotWaterCPSU);
  ASSERT_EQ(Prompts.Entries().size(), 2);
  EXPECT_EQ(Prompts.Entries()[0].caption, "Description");
  EXPECT_EQ(Prompts.Entries()[0].text, "Enter a description for the dwelling:-");
}

TEST_F(AddSAPFileToProject, QuietModeTakesTheProposedDescription) {
  QuietMode = true;
  // Both results are stored and QuietMode is switched off before the checks, because the flag is
  // global and would otherwise reach later tests.
  const int first = Project.addSAPFileToProject(SapFixture("sap2001_v11.sap"));
  const int second = Project.addSAPFileToProject(SapFixture("sap2001_v3.sap"));
  QuietMode = false;
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(Prompts.Entries().isEmpty());
  ASSERT_EQ(Project.BuildingCount(), 2);
  EXPECT_EQ(Project.BuildingDescriptionOf(0), "Building 1 - Dwelling");
  // The number in the proposed description is the position counted from 1, so index 1 gives
  // "Building 2".
  EXPECT_EQ(Project.BuildingDescriptionOf(1), "Building 2 - Dwelling");
}

// Cancelled, not a SAP file, missing or damaged: the project gains nothing.
TEST_F(AddSAPFileToProject, AFileNotReadAddsNothing) {
  EXPECT_EQ(Project.addSAPFileToProject(SapFixture("sap2001_v12.sap")), -1); // no input: cancel

  const QString notSap = Path("other.sap");
  WriteBytes(notSap, "SA12\r\nQELSAPC.01\r\n");
  // An answer is queued so that the call gets past the description and fails on the file itself.
  Prompts.QueueInput(QStringLiteral("A"));
  EXPECT_EQ(Project.addSAPFileToProject(notSap), sfNotASapFile);

  Prompts.QueueInput(QStringLiteral("B"));
  EXPECT_EQ(Project.addSAPFileToProject(Path("missing.sap")), sfCannotOpen);

  // Cutting the good fixture in half keeps its valid start, so it is still taken for a SAP file
  // and fails further in, by an exception and not by a return code.
  QByteArray damaged = ReadBytes(SapFixture("sap2001_v12.sap"));
  damaged.truncate(damaged.size() / 2);
  WriteBytes(Path("damaged.sap"), damaged);
  Prompts.QueueInput(QStringLiteral("C"));
  EXPECT_THROW(Project.addSAPFileToProject(Path("damaged.sap")), ESap2001FileError);

  // One check covers all four attempts, since they use the same project.
  EXPECT_EQ(Project.BuildingCount(), 0);
}

} // namespace

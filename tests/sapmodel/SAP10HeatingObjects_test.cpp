/*
 * Checks how the heating-system and control tables are read, looked up and handed to the rest of
 * the program. Small table texts go into a temporary folder, the process-wide table folder is
 * pointed there, and the parsed objects are compared with what the texts imply. The folder has to
 * be set first, because the controls are read while their object is constructed and the systems
 * when ReadHeatingSAP10 is called. One test runs over the installed tables and checks rules that
 * hold across whole files. The fixture tests go through the application singleton, where
 * registered hooks do the loading and failures end up as prompts.
 */
#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10TablesRegistration.h"
#include "SapTablesContext.h"
#include "TestSupport.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "uSapModelSeams.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A folder holding the two tables with the texts given (null leaves a file out).
class TablesFolder {
public:
  TablesFolder(const char *heating, const char *controls) {
    // A fatal gtest assertion returns from the enclosing function, which a constructor does not
    // permit, so this check is non-fatal and the ASSERT sits in the void helper Write.
    EXPECT_TRUE(FDir.isValid());
    Write(HeatingSap10FileName, heating);
    Write(ControlsSap10FileName, controls);
    SetSap10TablesFolder(FDir.path());
  }
  // Runs before FDir is destroyed, so the process-wide setting is cleared while the directory it
  // names still exists.
  ~TablesFolder() { SetSap10TablesFolder(QString()); }
  QString Path() const { return FDir.path(); }

private:
  void Write(const char *name, const char *text) {
    // Null and empty differ: "" still creates a file with no lines, which lets a test supply only
    // the table it is about.
    if (!text)
      return;
    QFile f(QDir(FDir.path()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes up to the terminating zero; the QFile destructor then flushes and closes, so the text
    // is on disk before a reader opens the file.
    f.write(text);
  }
  QTemporaryDir FDir;
};

// Eight lines give six records, since the comment and the blank line are skipped. Fields in order:
// control group, a number, delayed-start flag, name, control code, EPC name, XML code. The tests
// below address records by position: 0 is 2104, 1 the flagged 2699, 2 code five, 3 the indented
// line, 4 the second 2699 and 5 the group 9 line.
const char *kControls = "// comment\r\n"
                        "1|1||Programmer and room thermostat|2104||2104\r\n"
                        "0|1|T|No controls, delayed|2699||2699\r\n"
                        "\r\n"
                        "1|2||Code five|5|EPC five|5\r\n"
                        " //not a comment|2|t|Indented|9|x|2105\r\n"
                        "0|2|TRUE|No controls|2699||2699\r\n"
                        "9|1||Outside the groups|1|x|2901\r\n";

} // namespace

TEST(TSAP10ControlTypes, LinesFlagsAndLookups) {
  TablesFolder folder("", kControls);
  const TSAP10ControlTypes controls;
  // Fatal on a wrong count, because the lines below index the records by position.
  ASSERT_EQ(controls.Items().size(), 6u);
  // "//" must stand in the first column to make a comment.
  EXPECT_EQ(controls.Items()[3]->XMLSystemCode(), 2105);
  EXPECT_TRUE(controls.Items()[3]->HasDelayedStartThermostat());  // "t"
  EXPECT_FALSE(controls.Items()[4]->HasDelayedStartThermostat()); // "TRUE"
  // An empty EPC field falls back to the control's own name, while a filled one, as in record 2,
  // is used as it stands.
  EXPECT_EQ(controls.Items()[0]->ControlsNameForEPC(), "Programmer and room thermostat");
  EXPECT_EQ(controls.Items()[2]->ControlsNameForEPC(), "EPC five");
  EXPECT_EQ(controls.Items()[0]->ControlNameWithCode(), "Programmer and room thermostat (2104)");

  // Pointers are compared, not contents: a lookup has to return the very object that Items() owns.
  EXPECT_EQ(controls.FindControl(5, false), controls.Items()[2].get());
  // No code-5 control with a delayed start: the last code-2699 control of the file.
  EXPECT_EQ(controls.FindControl(5, true), controls.Items()[4].get());
  EXPECT_EQ(controls.ControlTypeNone(), controls.Items()[4].get());
  EXPECT_EQ(controls.FindControl(2699, true), controls.Items()[1].get());

  EXPECT_EQ(controls.GetListForHeatingGroup(TSAPHeatingSystemGroup::id_ElectricUnderFloor),
            controls.List(cg_HeatPumps));
  // Micro-cogeneration uses the boiler controls, here the two lines of group 1: 2104 and code
  // five.
  EXPECT_EQ(controls.GetListForHeatingGroup(TSAPHeatingSystemGroup::id_MicroCogeneration).size(),
            2u);
  EXPECT_EQ(controls.List(cg_None).size(), 3u); // the indented line's group reads as 0
  // Groups 0 to 7 hold 3 + 2 = 5 of the six records.
  size_t inGroups = 0;
  for (int g = 0; g < 8; ++g)
    inGroups += controls.List(TSAP10ControlGroups(g)).size();
  EXPECT_EQ(inGroups, 5u); // group 9 stays in Items only
}

// Each case has its own scope, so the first folder is gone and the setting reset before the second
// one is made.
TEST(TSAP10ControlTypes, NoneControlFallbacks) {
  {
    TablesFolder folder("", "0|1|T|flagged|2699||2699\n");
    const TSAP10ControlTypes controls;
    // The only 2699 line carries the delayed-start flag and still serves as the "none" control.
    EXPECT_EQ(controls.ControlTypeNone(), controls.Items()[0].get());
  }
  {
    TablesFolder folder("", "1|1||only|2104||2104\n");
    const TSAP10ControlTypes controls;
    // Without a 2699 line the result is null, so callers must be ready for that.
    EXPECT_EQ(controls.ControlTypeNone(), nullptr);
  }
}

TEST(TSAP10HeatingObjects, SystemsGroupsAndSubGroups) {
  // The first two fields pick group and sub-group, the last is the XML code. Past the comment
  // line, the five systems keep file order: 0 solid fuel, 1 combi, 2 unknown pair, 3 heat pump, 4
  // bad group.
  TablesFolder folder("// systems\n"
                      "1|6|5|Closed roomheater with boiler to radiators|3|158\n"
                      "1|1|2|Condensing combi with automatic ignition|1|104\n"
                      "1|99|1|  Unknown pair  |1|199\n"
                      "3|1|6|Air source heat pump|4|224\n"
                      "x|1|1|Bad group|1|1\n",
                      "0|1||None|2699||2699\n");
  // The heating objects receive this list's address, so it is declared first and destroyed after
  // them.
  const TSap10FuelList fuels;
  TSAP10HeatingObjects objects(&fuels);
  EXPECT_TRUE(objects.HeatingSystems().empty()); // not read until asked
  objects.ReadHeatingSAP10();
  ASSERT_EQ(objects.HeatingSystems().size(), 5u);
  const TSAP10HeatingGroups &groups = *objects.HeatingGroups();
  // Groups and sub-groups do not come from the file: five lines were read, yet 11 and 32 exist.
  ASSERT_EQ(groups.Groups().size(), 11u);
  EXPECT_EQ(groups.SubGroups().size(), 32u);
  // Only the low byte of the number counts: 0x103 is 259, and 259 - 256 = 3 finds the heat pumps.
  EXPECT_EQ(groups.FindGroup(0x103)->HeatingSystemGroup(),
            TSAPHeatingSystemGroup::id_HeatPumpWithRadiatorsOrUnderFloor);
  // An unknown group number gives the undefined group, but an unknown sub-group gives null, so
  // only the second needs a null check.
  EXPECT_EQ(groups.FindGroup(42), groups.UndefinedHeatingGroup());
  EXPECT_EQ(groups.FindSubGroup(1, 11), nullptr);
  // The number searched for is not the GroupCode: 1 finds the group whose code is 2, as code 1
  // belongs to the undefined group.
  EXPECT_EQ(groups.FindGroup(1)->GroupCode(), 2);
  EXPECT_TRUE(groups.FindGroup(2)->IsWet());
  EXPECT_FALSE(groups.FindGroup(5)->IsWet());
  EXPECT_EQ(groups.FindGroup(9)->HeatingGroupName(), "Room heaters");
  // The "Liquid" room heaters list the fuels of the undefined group.
  const TSAP10HeatingSubGroup *liquid = groups.FindSubGroup(9, 4);
  ASSERT_EQ(liquid->Fuels().size(), 2u);
  EXPECT_EQ(liquid->Fuels()[1]->Code(), 99);
  EXPECT_TRUE(groups.FindSubGroup(1, 4)->isCPSUBoiler());

  TSAP10HeatingSystem *solid =
      objects.FindHeatingSystem(158, TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor);
  ASSERT_NE(solid, nullptr);
  EXPECT_TRUE(solid->isSolidFuelBoiler());
  EXPECT_EQ(solid->SolidFuelBoilerTypeToXML(), 3);
  EXPECT_TRUE(solid->CanHaveSummerImersionHeater()); // 1|6|5 whatever the XML code
  EXPECT_EQ(solid->TableString(), "$122,225");
  // The sub-group keeps plain pointers back to its systems; the systems themselves are owned by
  // the heating objects.
  EXPECT_EQ(solid->SubGroup()->HeatingSystems(), std::vector<TSAP10HeatingSystem *>{solid});
  // Code and group must both match: 158 exists, but not among the room heaters.
  EXPECT_EQ(objects.FindHeatingSystem(158, TSAPHeatingSystemGroup::id_RoomHeaters), nullptr);

  const TSAP10HeatingSystem *combi = objects.HeatingSystems()[1].get();
  EXPECT_TRUE(combi->isCombi());
  EXPECT_TRUE(combi->isCodensingBoiler());
  EXPECT_FALSE(combi->isAutoIgnitionBoiler()); // read from the sub-group's name
  EXPECT_FALSE(combi->IsHeatPump());
  EXPECT_EQ(combi->TableString(), "$105,211");
  EXPECT_EQ(combi->SystemNameWithCode(), "Condensing combi with automatic ignition (104)");

  // An unknown pair still loads, with the blank sub-group, in no group's list.
  const TSAP10HeatingSystem *unknown = objects.HeatingSystems()[2].get();
  // The blanks around the name in the file are trimmed.
  EXPECT_EQ(unknown->SystemName(), "Unknown pair");
  EXPECT_EQ(unknown->SubGroupReference(), nullptr);
  EXPECT_EQ(unknown->SubGroup()->SubGroupCode(), 1);
  EXPECT_EQ(unknown->SubGroup()->SubGroupName(), "");
  EXPECT_EQ(unknown->SubGroup()->HeatingSystemGroup(), groups.UndefinedHeatingGroup());
  EXPECT_EQ(unknown->TableString(), "");
  for (const auto &sub : groups.SubGroups())
    for (const TSAP10HeatingSystem *s : sub->HeatingSystems())
      EXPECT_NE(s, unknown);

  EXPECT_TRUE(objects.HeatingSystems()[3]->IsHeatPump());
  EXPECT_EQ(objects.HeatingSystems()[3]->TableString(), "$362,465");
  EXPECT_EQ(objects.HeatingSystems()[4]->HeatingSystemGroup(),
            TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup); // "x" reads as 0

  // A reload leaves no sub-group pointing at a freed system.
  objects.ReadHeatingSAP10();
  // The count would be 2 if the old entries were kept. Pointers taken before the reload, such as
  // solid and combi, must not be used from here on.
  EXPECT_EQ(groups.FindSubGroup(1, 6)->HeatingSystems().size(), 1u);

  const TSAP10HeatingSystem blank;
  EXPECT_EQ(blank.XMLSystemCode(), -1);
  EXPECT_EQ(blank.SortOrder(), 1);
  EXPECT_EQ(blank.SubGroup()->SubGroupCode(), 1);
}

TEST(TSAP10HeatingObjects, MissingFilesRaiseTheFileOpenError) {
  TablesFolder folder(nullptr, nullptr);
  // A try block instead of EXPECT_THROW, because the message is examined too. The path between its
  // two checked parts changes with the temporary folder.
  try {
    TSAP10ControlTypes controls;
    FAIL() << "no error";
  } catch (const EFOpenError &e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Cannot open file \""));
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("CONTROLSSAP10.TXT"));
  }
  const TSap10FuelList fuels;
  QString error;
  // The tolerant factory puts the failure into the error text and still returns a usable object,
  // with no controls in it.
  auto objects = TSAP10HeatingObjects::CreateTolerant(&fuels, error);
  EXPECT_TRUE(error.contains("CONTROLSSAP10.TXT"));
  EXPECT_EQ(objects->ControlTypes()->ControlTypeNone(), nullptr);
  // Tolerance covers construction only: reading the systems still throws, and the list stays empty
  // afterwards.
  EXPECT_THROW(objects->ReadHeatingSAP10(), EFOpenError);
  EXPECT_TRUE(objects->HeatingSystems().empty());
}

TEST(InstalledTables, EveryLineLoadsIntoABuiltInSubGroup) {
  SetSap10TablesFolder(vuvtest::DataDir());
  const TSap10FuelList fuels;
  TSAP10HeatingObjects objects(&fuels);
  objects.ReadHeatingSAP10();
  // Everything is in memory by now, so the setting is reset before a fatal assertion could leave
  // the test early.
  SetSap10TablesFolder(QString());
  EXPECT_GE(objects.HeatingSystems().size(), 100u);
  QSet<int> codes;
  for (const auto &s : objects.HeatingSystems()) {
    EXPECT_NE(s->SubGroupReference(), nullptr) << s->XMLSystemCode();
    EXPECT_FALSE(s->SystemName().isEmpty());
    EXPECT_GE(s->XMLSystemCode(), 101);
    EXPECT_LE(s->XMLSystemCode(), 899);
    EXPECT_FALSE(codes.contains(s->XMLSystemCode())) << s->XMLSystemCode();
    codes.insert(s->XMLSystemCode());
  }
  const TSAP10ControlTypes &controls = *objects.ControlTypes();
  EXPECT_GE(controls.Items().size(), 50u);
  ASSERT_NE(controls.ControlTypeNone(), nullptr);
  EXPECT_EQ(controls.ControlTypeNone()->ControlsName(), "No heating system present");
  for (const auto &c : controls.Items()) {
    EXPECT_EQ(c->ControlCode(), c->XMLSystemCode());
    // Compares two truth values, so it holds both ways: group 0 contains no other codes, and these
    // two codes appear in no other group.
    EXPECT_EQ(c->ControlGroupNumber() == 0,
              c->XMLSystemCode() == 2699 || c->XMLSystemCode() == 2100);
  }
  EXPECT_FALSE(
      controls.GetListForHeatingGroup(TSAPHeatingSystemGroup::id_CommunityHeating).empty());
  // Every boiler control has its twin with a separate delayed start, under a name of its own and
  // with the same EPC name, so a document with Has-Separate-Delayed-Start keeps its control.
  const auto &boilers = controls.List(cg_BoilerAbdMicroCHP);
  int plain = 0;
  QSet<QString> names;
  for (const TSAP10ControlType *c : boilers) {
    // Checked before the delayed controls are skipped, so names must differ across plain and
    // delayed ones together.
    EXPECT_FALSE(names.contains(c->ControlsName())) << qPrintable(c->ControlsName());
    names.insert(c->ControlsName());
    if (c->HasDelayedStartThermostat())
      continue;
    ++plain;
    const TSAP10ControlType *delayed = controls.FindControl(c->XMLSystemCode(), true);
    // Non-null alone proves little, since FindControl can fall back to a 2699 control; the code
    // and flag checks below rule that out.
    ASSERT_NE(delayed, nullptr);
    EXPECT_EQ(delayed->XMLSystemCode(), c->XMLSystemCode());
    EXPECT_TRUE(delayed->HasDelayedStartThermostat()) << c->XMLSystemCode();
    EXPECT_EQ(delayed->ControlGroup(), cg_BoilerAbdMicroCHP);
    EXPECT_EQ(delayed->ControlsNameForEPC(), c->ControlsNameForEPC());
    // Fails if two plain boiler controls share a code, as the lookup can return only one of them.
    EXPECT_EQ(controls.FindControl(c->XMLSystemCode(), false), c);
  }
  // 12 plain controls and their 12 delayed twins make up the 24.
  EXPECT_EQ(plain, 12);
  EXPECT_EQ(boilers.size(), 24u);
}

// Isolates tests that create the application singleton. The common data folder is redirected and
// the startup check replaced by one that does nothing before the singleton exists, and the hooks
// are saved so that a test's registration does not reach later tests.
class SingletonTables : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FTemp.path());
    FSavedHooks = TQelSingle::SubsystemHooks();
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
  }
  void TearDown() override {
    // The singletons go first, while the test's hooks and folders are still in force; only then
    // are the settings put back.
    FinalizeSingletons();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
    TQelSingle::SetStartupCheckHook(nullptr);
    SetSap10TablesFolder(QString());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  QTemporaryDir FTemp;
  TQelSingle::TSubsystemHooks FSavedHooks;
};

TEST_F(SingletonTables, RegisteredHooksLoadTheInstalledTables) {
  // Folder, hooks and prompt service must all be in place before the singleton reference below,
  // since creating the singleton runs the loading.
  SetSap10TablesFolder(vuvtest::DataDir());
  RegisterSapTablesWithQelSingle();
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TSingletonRef<TQelSingle> single;
  ASSERT_NE(single->FuelList(), nullptr);
  ASSERT_NE(single->HeatingObjects(), nullptr);
  EXPECT_TRUE(prompts.Texts().isEmpty()) << qPrintable(prompts.Texts().join('\n'));
  EXPECT_NE(single->HeatingObjects()->FindHeatingSystem(
                104, TSAPHeatingSystemGroup::id_BoilerWithRadiatorsOrUnderFloor),
            nullptr);
  // The dwellings' context reaches the same tables.
  const TSapTablesContext tables = TSapTablesContext::Application();
  EXPECT_EQ(tables.FuelList(), single->FuelList());
  EXPECT_EQ(tables.HeatingObjects(), single->HeatingObjects());
  EXPECT_EQ(tables.FuelByCode(1)->ShortName(), "Mains gas");
  EXPECT_EQ(tables.NoneControlType()->XMLSystemCode(), 2699);
  TSAP10HeatingGroup *undefined = tables.UndefinedHeatingGroup();
  EXPECT_EQ(undefined, single->HeatingObjects()->HeatingGroups()->UndefinedHeatingGroup());
  EXPECT_EQ(undefined->GroupCode(), 1);
  // A blank system made now refers to the singleton's undefined group.
  const TSAP10HeatingSystem blank;
  EXPECT_EQ(blank.SubGroup()->HeatingSystemGroup(), undefined);
}

TEST_F(SingletonTables, MissingTablesAreReportedNotFatal) {
  // A folder never created inside the fresh temporary one, so both tables are missing.
  SetSap10TablesFolder(FTemp.path() + QStringLiteral("/none"));
  RegisterSapTablesWithQelSingle();
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TSingletonRef<TQelSingle> single;
  ASSERT_NE(single->HeatingObjects(), nullptr);
  EXPECT_TRUE(single->HeatingObjects()->HeatingSystems().empty());
  EXPECT_EQ(single->HeatingObjects()->ControlTypes()->ControlTypeNone(), nullptr);
  // One prompt for each missing file, controls first because they are read during construction,
  // before the systems.
  ASSERT_EQ(prompts.Texts().size(), 2);
  EXPECT_TRUE(prompts.Texts()[0].contains("CONTROLSSAP10.TXT"));
  EXPECT_TRUE(prompts.Texts()[1].contains("HEATINGSAP10.TXT"));
}

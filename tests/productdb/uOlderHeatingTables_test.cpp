// The readers of the heating-system and control tables of the older SAP engines, and the
// installed tables themselves.

#include "OlderHeatingLookups.h"
#include "TestSupport.h"
#include "common.h"
#include "uMessages.h"
#include "uOlderHeatingTables.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every %1 in the line is replaced by the row's number, counted from 1, so the record at index n
// carries n + 1. With 40 rows, index 37 holds 38. The tests use this to tell which row landed in
// which entry.
QStringList Repeat(const QString &Line, int Count) {
  QStringList lines;
  for (int i = 0; i < Count; ++i)
    lines << Line.arg(i + 1);
  return lines;
}

// The function must return void because ASSERT_TRUE leaves it with a plain return. A failed open
// therefore ends only this helper: the failure is recorded, but the calling test carries on.
void WriteFile(const QString &Path, const QStringList &Lines) {
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The join puts CRLF between the lines and the extra one ends the last line, so the readers meet
  // Windows line ends throughout.
  f.write(Lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

// The paths are matched by position, not by name, so this order has to follow the order of the
// members in TOlderHeatingTableFiles. Nothing is created here; a test writes just the files it
// wants to be present.
TOlderHeatingTableFiles FilesIn(const QString &Dir) {
  return {Dir + "/heating.txt",     Dir + "/controls.txt",     Dir + "/heating2005.txt",
          Dir + "/heating2012.txt", Dir + "/controls2005.txt", Dir + "/controls2012.txt"};
}

} // namespace

// Fixture that gives each test a temporary application-data folder and captures what the readers
// report: log events go to FLog as text, prompts go to FPrompts. The tables are program-wide, so
// what one test loads would be seen by the next unless it is cleared.
class OlderHeatingTablesTest : public ::testing::Test {
protected:
  // The folder override comes first, so that the logs folder is asked for and the logging
  // reference taken with the temporary folder already in force. A failed ASSERT here keeps the
  // test body from running.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    // The callback captures this and reads through FLogging, so the subscription must end before
    // either goes away.
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          // The message itself is not used; the event is fetched from the logging object as the
          // last one stored.
          const TLogEvent &e = (*FLogging)->dmQelLogging()->LastLogEvent();
          // Title and detail are joined so that a search for a file name finds it in either part.
          FLog << e.Title() + "|" + e.Detail();
        });
    SetPromptService(&FPrompts);
  }
  // The prompt service is withdrawn first because it points at a member of this fixture. The
  // listener is removed before FLogging is reset, since an event arriving in between would make
  // the callback dereference an empty optional.
  void TearDown() override {
    SetPromptService(nullptr);
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FListener);
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    // Leave the program-wide tables empty for the next test.
    HeatingSystemsTable.fill({});
    HeatingSystems2005Table.fill({});
    HeatingSystems2012Table.fill({});
    HeatingControlsTable.fill({});
    HeatingControls2005Table.fill({});
    HeatingControls2012Table.fill({});
  }

  QTemporaryDir FDir;
  // Optional, so that the reference can be taken after the folder override is set and given up at
  // a chosen point in TearDown, not with the fixture's own construction and destruction.
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  int FListener = 0;
  QStringList FLog;
  TRecordingPromptService FPrompts;
};

TEST_F(OlderHeatingTablesTest, SapTwoThousandOneControlsTakeExactlyTheFirst38Lines) {
  std::array<HeatingControlsRecord, 38> table{};
  EXPECT_EQ(ReadHeatingControlsLines2001(Repeat("1|%1|Name %1|2|0.5|0,3", 40), table), 38);
  EXPECT_EQ(table[37].OrderCode, 38);
  EXPECT_EQ(table[0].ControlsName, "Name 1");
  EXPECT_DOUBLE_EQ(table[0].TempAdj, 0.3); // "," read as the decimal separator
  // The same table is used again on purpose. The first read left group 1 in all 38 entries, so the
  // zeros expected below in entries 30 to 37 show that the reader clears what a shorter file does
  // not fill.
  EXPECT_EQ(ReadHeatingControlsLines2001(Repeat("1|%1|Name|2|0|0", 30), table), 30);
  EXPECT_EQ(table[29].OrderCode, 30);
  for (int i = 30; i < 38; ++i)
    EXPECT_EQ(table[i].GroupCode, 0) << i;
}

TEST_F(OlderHeatingTablesTest, ControlsFilesStopAtTheirRecordLimitAndSayItOnce) {
  const QString dir = FDir.path();
  // 80 rows against a limit of 68 leave 12 over, yet one log event is expected: the report is made
  // per file, not per surplus row.
  WriteFile(dir + "/controls2012.txt", Repeat("2|%1|Name|1|0|0|0|T|F|||%1", 80));
  ReadOlderHeatingTables(FilesIn(dir));
  EXPECT_EQ(HeatingControls2012Table[67].OrderCode, 68);
  EXPECT_EQ(HeatingControls2012Table[68].GroupCode, 0); // the array's last entry stays empty
  EXPECT_EQ(FLog.filter("controls2012.txt").size(), 1) << FLog.join("\n").toStdString();
}

// The limit is checked at two levels. The line reader takes 135 of the 150 rows and signals the
// rest through tooMany; the file reader stores the same 135 and turns the overflow into a single
// log event.
TEST_F(OlderHeatingTablesTest, HeatingFilesStopAtTheArraySize) {
  std::array<HeatingSystemRecord, 135> table{};
  bool tooMany = false;
  // The row number stands in the 3rd field and again in the 18th, so SystemCode and XMLSystemCode
  // can both be checked against the row they came from.
  const QStringList lines = Repeat("1|1|%1|System|1|80||||||||||||%1||", 150);
  EXPECT_EQ(ReadHeatingSystemLines(lines, true, table, tooMany), 135);
  EXPECT_TRUE(tooMany);
  EXPECT_EQ(table[134].SystemCode, 135);

  const QString dir = FDir.path();
  WriteFile(dir + "/heating2005.txt", lines);
  ReadOlderHeatingTables(FilesIn(dir));
  EXPECT_EQ(HeatingSystems2005Table[134].XMLSystemCode, 135);
  EXPECT_EQ(FLog.filter("heating2005.txt").size(), 1);
}

// The group code in the first field decides the layout of the rest. The group 2 row has one pass
// field, which puts its XML code in the 11th field; the group 1 row has four, which moves the code
// to the 14th. A row read with the wrong layout would shift every later column.
TEST_F(OlderHeatingTablesTest, ControlsLinesReadTheirFlagsByGroup) {
  // Group 2 has one pass field: a lower-case "t" passes small, medium and large.
  const HeatingControlsRecord storage =
      ReadHeatingControlsLine2005("2|1|Manual charge control|3|0|0.3|0|t|T||2401");
  EXPECT_TRUE(storage.ChecklistControlsSmallPass);
  EXPECT_TRUE(storage.ChecklistControlsMediumPass);
  EXPECT_TRUE(storage.ChecklistControlsLargePass);
  // The single pass field is spread over the three sizes but not to the heat-pump flag.
  EXPECT_FALSE(storage.ChecklistControlsHeatPumpPass);
  EXPECT_TRUE(storage.HasDelayedStartThermostat);
  EXPECT_EQ(storage.ControlsNameForEPC, "Manual charge control"); // no EPC name of its own
  EXPECT_EQ(storage.XMLSystemCode, 2401);

  // Groups 1, 3 and 8 carry medium, large and heat-pump passes of their own.
  const HeatingControlsRecord wet =
      ReadHeatingControlsLine2005("1|6|Programmer + roomstat + TRVs|2|0|0|1|F|T|F|T|F|EPC|2106");
  EXPECT_TRUE(wet.HasThermostat);
  EXPECT_FALSE(wet.ChecklistControlsSmallPass);
  EXPECT_TRUE(wet.ChecklistControlsMediumPass);
  EXPECT_FALSE(wet.ChecklistControlsLargePass);
  EXPECT_TRUE(wet.ChecklistControlsHeatPumpPass);
  EXPECT_FALSE(wet.HasDelayedStartThermostat);
  EXPECT_EQ(wet.ControlsNameForEPC, "EPC");
  EXPECT_EQ(wet.XMLSystemCode, 2106);
  // A thermostat field that is not exactly the number 1 is no thermostat.
  EXPECT_FALSE(ReadHeatingControlsLine2005("1|1|X|1|0|0|Y|F|F|F|F|F||2101").HasThermostat);
}

// Some rows carry a second efficiency in the 7th field, and group and subgroup together decide
// what it means: 65 in the 4/2 row is the HETAS value, 60 in the 4/1 row the LPG value. The 1/1
// row has no such field, so its 7th is already the heating type and its XML code is the 18th field
// instead of the 19th.
TEST_F(OlderHeatingTablesTest, HeatingLinesPlaceTheHetasAndLpgEfficiencyByGroup) {
  struct TCase {
    const char *Line;
    double Hetas, Lpg;
    int XmlCode;
  } cases[] = {
      {"4|2|633|Closed room heater|3|60|65|3|0.5|N|1||||||F|1|633||", 65, 0, 633},
      {"4|1|609|Gas fire|1|58|60|1|1|N|1||||||F|1|609||", 0, 60, 609},
      {"1|6|151|Manual feed|3|60|70|2|0.75|N|1||1||||T|1|151||", 70, 0, 151},
      {"1|1|102|Condensing|1|84|2||Y|||1||||T||102|84|74", 0, 0, 102},
  };
  for (const TCase &c : cases) {
    const HeatingSystemRecord r = ReadHeatingSystemLine2005(c.Line);
    EXPECT_DOUBLE_EQ(r.HETASSpaceEfficiency, c.Hetas) << c.Line;
    EXPECT_DOUBLE_EQ(r.LPGSpaceEfficiency, c.Lpg) << c.Line;
    EXPECT_EQ(r.XMLSystemCode, c.XmlCode) << c.Line;
  }
  // The 2 after the efficiency 84 must come out as the heating type and not as a second
  // efficiency. The fan flag is set by Y, the hot water flag by T.
  const HeatingSystemRecord boiler = ReadHeatingSystemLine2005(cases[3].Line);
  EXPECT_EQ(boiler.Table4HeatingType, 2);
  EXPECT_TRUE(boiler.FanAssisted);
  EXPECT_TRUE(boiler.SuppliesHotWater);
  EXPECT_DOUBLE_EQ(boiler.Efficiency2009Summer, 74);
  // Unreadable whole numbers and reals give 0.
  const HeatingSystemRecord junk = ReadHeatingSystemLine2005("x|1|99999999999999999999999|  Name  |"
                                                             "z|y");
  EXPECT_EQ(junk.GroupCode, 0);
  // The 2005 reader trims the name, while the 2001 reader, checked last, keeps its blanks. Names
  // are used for lookups, so this difference matters.
  EXPECT_EQ(junk.zSystemName, "Name");
  EXPECT_DOUBLE_EQ(junk.SpaceEfficiency, 0);
  EXPECT_EQ(ReadHeatingSystemLine2001("1|1|1|  Name |1|65").zSystemName, "  Name ");
}

// A field the row leaves empty reads 0 as before, but is marked as missing, so a calculation can
// tell "no published value" from a published 0.
TEST_F(OlderHeatingTablesTest, EmptyFieldsAreMarkedMissingAndAPublishedZeroIsNot) {
  const HeatingSystemRecord boiler =
      ReadHeatingSystemLine2005("1|1|102|Condensing|1|84|2||Y|||1||||T||102|84|74");
  EXPECT_FALSE(boiler.isMissing(hsfSpaceEfficiency));
  EXPECT_FALSE(boiler.isMissing(hsfTable4HeatingType));
  EXPECT_TRUE(boiler.isMissing(hsfResponsiveness));
  EXPECT_TRUE(boiler.isMissing(hsfTable11Column1Group));
  EXPECT_FALSE(boiler.isMissing(hsfNumberOfPumps));
  EXPECT_TRUE(boiler.isMissing(hsfNumberOfBoilers));
  EXPECT_TRUE(boiler.isMissing(hsfHeatPumpWaterHeatingEff));
  EXPECT_TRUE(boiler.isMissing(hsfV98Table11MainHeatingGroup));
  EXPECT_FALSE(boiler.isMissing(hsfEfficiency2009Summer));
  // A boiler row has no HETAS or LPG field at all.
  EXPECT_TRUE(boiler.isMissing(hsfHETASSpaceEfficiency));
  EXPECT_TRUE(boiler.isMissing(hsfLPGSpaceEfficiency));
  const HeatingSystemRecord storage =
      ReadHeatingSystemLine2005("2|1|401|Old storage heaters|4|100|5|0|N|2||0|0||| T|2|401||");
  // The row has a written 0 in this field: the value is the same as for a blank one, and only
  // isMissing tells them apart.
  EXPECT_DOUBLE_EQ(storage.Responsiveness, 0);
  EXPECT_FALSE(storage.isMissing(hsfResponsiveness));
  EXPECT_FALSE(storage.isMissing(hsfNumberOfBoilers));
  EXPECT_TRUE(storage.isMissing(hsfNHERsystem));
  EXPECT_TRUE(ReadHeatingSystemLine2005("4|2|633|Closed room heater|3|60||3|0.5|N|1||||||F|1|633||")
                  .isMissing(hsfHETASSpaceEfficiency));
  EXPECT_TRUE(ReadHeatingSystemLine2001("1|1|1|Name|1||1").isMissing(hsfSpaceEfficiency));

  // The blank small and medium fields are marked missing, whereas the F in the large field is a
  // value and is not.
  const HeatingControlsRecord programmer =
      ReadHeatingControlsLine2005("1|2|Programmer, no thermostat|1||0|0|||F|F|F|2102");
  EXPECT_FALSE(programmer.isMissing(hcfControlCode));
  EXPECT_TRUE(programmer.isMissing(hcfEfficiency));
  EXPECT_FALSE(programmer.isMissing(hcfTempAdj));
  EXPECT_TRUE(programmer.isMissing(hcfChecklistControlsSmallPass));
  EXPECT_TRUE(programmer.isMissing(hcfChecklistControlsMediumPass));
  EXPECT_FALSE(programmer.isMissing(hcfChecklistControlsLargePass));
  // Groups without medium and large columns take the small column, missing or not.
  const HeatingControlsRecord storageControls =
      ReadHeatingControlsLine2005("2|1|Manual charge control|3||0.3|0||F||2401");
  EXPECT_TRUE(storageControls.isMissing(hcfChecklistControlsSmallPass));
  EXPECT_TRUE(storageControls.isMissing(hcfChecklistControlsLargePass));
  EXPECT_FALSE(ReadHeatingControlsLine2005("2|1|Manual charge control|3||0.3|0|T|F||2401")
                   .isMissing(hcfChecklistControlsMediumPass));
  EXPECT_TRUE(ReadHeatingControlsLine2001("1|1|Name|1|0|").isMissing(hcfTempAdj));
}

// No expected numbers are written down. Whatever the common field readers make of each text, the
// table reader has to make the same, including signs, blanks, overflow and either decimal
// separator.
TEST_F(OlderHeatingTablesTest, NumbersReadAsTheCommonFieldReadersReadThem) {
  const char *texts[] = {"12", "007", "-3", "+5", " 7", "7 ", "1e2",   "99999999999", "1,5",
                         ".5", "1.",  ".",  ",",  "",   "x",  "2.5.1", "0x10",        "1,234"};
  for (const char *t : texts) {
    const QString text = QString::fromLatin1(t);
    const HeatingControlsRecord r =
        ReadHeatingControlsLine2001(text + "|0|Name|" + text + "|" + text + "|0");
    // Each reader gets a copy of its own, so that nothing the first does to its argument can reach
    // the second or the text itself.
    QString a = text, b = text;
    EXPECT_EQ(r.GroupCode, TakeIntField(a, '|', false)) << t;
    EXPECT_EQ(r.Efficiency, TakeFloatField(b, '|', false)) << t;
  }
}

// The plain comment and the empty line are skipped by both readers. The indented comment counts as
// a row for the heating reader, giving 2 records with the real one at index 1; the controls reader
// skips it, giving 1 record at index 0.
TEST_F(OlderHeatingTablesTest, AnIndentedCommentIsARecordOnlyInTheHeatingFiles) {
  const QStringList lines = {"// comment", "  // indented", "", "1|1|101|A|1|74"};
  std::array<HeatingSystemRecord, 142> systems{};
  bool tooMany = false;
  EXPECT_EQ(ReadHeatingSystemLines(lines, true, systems, tooMany), 2);
  EXPECT_EQ(systems[0].zSystemName, ""); // the indented line, read as a record
  std::array<HeatingControlsRecord, 69> controls{};
  EXPECT_EQ(ReadHeatingControlsLines2005(lines, 68, controls, tooMany), 1);
  EXPECT_EQ(controls[0].GroupCode, 1);
}

// One of the six files exists, so five prompts are expected, in reading order. The size is
// asserted first because the checks below index into the list.
TEST_F(OlderHeatingTablesTest, AMissingFileIsReportedAndTheNextFileIsStillRead) {
  const QString dir = FDir.path();
  WriteFile(dir + "/controls2012.txt",
            {"1|4|Programmer + room thermostat|1|0|0|1|F|F|F|F|F||2104"});
  ReadOlderHeatingTables(FilesIn(dir));
  const QStringList texts = FPrompts.Texts();
  ASSERT_EQ(texts.size(), 5);
  EXPECT_TRUE(texts[0].startsWith("Error ") &&
              texts[0].endsWith(" loading heating file from disk."));
  EXPECT_TRUE(texts[4].endsWith(" loading 2005 controls file from disk."))
      << texts[4].toStdString();
  EXPECT_EQ(HeatingControls2012Table[0].XMLSystemCode, 2104);
}

// ---- The installed tables ----

TEST_F(OlderHeatingTablesTest, TheInstalledTablesReadWithoutAMessage) {
  ReadOlderHeatingTables(FilesIn(vuvtest::DataDir()));
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join("\n").toStdString();
  // An empty log also shows that no installed file runs past its record limit, as that would have
  // logged an event.
  EXPECT_TRUE(FLog.isEmpty()) << FLog.join("\n").toStdString();
  EXPECT_EQ(HeatingSystems2005Table[134].XMLSystemCode != 0, true); // 135 entries, all used
  EXPECT_NE(HeatingSystems2012Table[0].XMLSystemCode, 0);
  EXPECT_NE(HeatingControls2005Table[0].XMLSystemCode, 0);
}

TEST_F(OlderHeatingTablesTest, EveryInstalledSystemCodeIsAPublishedCode) {
  VUV_REQUIRE_SHARED("data/sap2009/epc_space_heating_codes.csv");
  QFile csv(vuvtest::SharedDir() + "/data/sap2009/epc_space_heating_codes.csv");
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  QSet<int> codes{224}; // the SAP 2012 heat pump of the 9.92 list
  // The first line holds the column headings; after it, the code is the first comma-separated
  // column of each row.
  csv.readLine();
  while (!csv.atEnd())
    codes.insert(QString::fromUtf8(csv.readLine()).section(',', 0, 0).toInt());
  ReadOlderHeatingTables(FilesIn(vuvtest::DataDir()));
  // A generic lambda, so that both tables can be passed whatever their array sizes.
  const auto checkCodes = [&](const auto &Table) {
    for (const HeatingSystemRecord &r : Table) {
      // Group 0 marks an entry no row has filled. Its code is 0 as well and must not be looked up
      // in the list.
      if (r.GroupCode != 0) {
        EXPECT_TRUE(codes.contains(r.XMLSystemCode)) << r.XMLSystemCode;
      }
    }
  };
  checkCodes(HeatingSystems2005Table);
  checkCodes(HeatingSystems2012Table);
}

TEST_F(OlderHeatingTablesTest, TheNamesTheEnginesAskForAreFound) {
  ReadOlderHeatingTables(FilesIn(vuvtest::DataDir()));
  struct TSystem {
    int Group;
    const char *SubGroup, *Name;
    int Version;
    double Efficiency;
  } systems[] = {
      {1, "Gas boilers (including LPG) 1998 or later", "Condensing with automatic ignition", 990,
       84},
      {1, "Gas boilers (including LPG) 1998 or later", "Condensing combi with automatic ignition",
       992, 84},
      {1, "Oil boilers", "Condensing boiler", 980, 84},
      {1, "Heat pumps", "Air-to-water heat pump", 990, 250},
      {1, "Solid fuel boilers", "Wood chip/pellet boiler", 992, 63},
      {1, "Solid fuel boilers", "Auto (gravity) feed independent boiler in heated space", 980, 65},
      {4, "Electric (direct acting)", "Panel, convector or radiant heaters", 992, 100},
      {4, "Solid fuel", "Closed room heater", 990, 60},
      {4, "Gas", "Gas fire, flueless", 992, 90},
  };
  for (const TSystem &s : systems) {
    // Declared inside the loop so that each lookup starts from a fresh record and cannot pass on
    // values left by the one before.
    HeatingSystemRecord r;
    ASSERT_TRUE(GetHeatingSystemRecord(r, s.Group, s.SubGroup, s.Name, s.Version)) << s.Name;
    EXPECT_DOUBLE_EQ(r.SpaceEfficiency, s.Efficiency) << s.Name;
  }
  // The SAP 2012 heat pump is installed by its code and name, without an efficiency: found, with
  // the efficiency marked missing for a calculation that needs it to refuse.
  HeatingSystemRecord hp;
  EXPECT_TRUE(GetHeatingSystemRecord(hp, 1, "Heat pumps",
                                     "Electric Air source heat pump in other cases", 992));
  EXPECT_EQ(hp.XMLSystemCode, 224);
  EXPECT_TRUE(hp.isMissing(hsfSpaceEfficiency));

  // Name stands before SubGroup here, the reverse of TSystem. Both are plain strings, so a swapped
  // pair would compile and show up only as a failed lookup.
  struct TControls {
    int Group;
    const char *Name, *SubGroup;
    int Version, Code;
  } controls[] = {
      {1, "Programmer + roomstat + TRVs", "Gas boilers (including LPG) 1998 or later", 980, 2106},
      {1, "Programmer + room thermostat", "Gas boilers (including LPG) 1998 or later", 992, 2104},
      {1, "Time and temperature zone control", "Gas boilers (including LPG) 1998 or later", 992,
       2110},
      {1, "Delayed start thermostat + programmer + TRVs", "Oil boilers", 980, 2106},
      {1, "Delayed start time and temperature zone control", "Oil boilers", 992, 2110},
      {1, "Programmer + room thermostat", "Heat pumps", 980, 2204},
      {1, "2207 Time and temperature zone control", "Heat pumps", 992, 2207},
      {4, "No thermostatic control of room temperature", "Gas", 992, 2601},
  };
  for (const TControls &c : controls) {
    HeatingControlsRecord r;
    // The subgroup takes part in the choice: "Programmer + room thermostat" gives 2104 for gas
    // boilers but 2204 for heat pumps. The delayed start names give the same codes as their plain
    // counterparts, 2106 and 2110.
    ASSERT_TRUE(GetHeatingControlsRecord(r, c.Group, c.Name, "", c.SubGroup, true, c.Version))
        << c.Name;
    EXPECT_EQ(r.XMLSystemCode, c.Code) << c.Name;
  }
}

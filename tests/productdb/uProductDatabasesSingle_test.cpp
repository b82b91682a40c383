/*
 * Tests the singleton that loads the product data files into lists, from the choice of a file's
 * path to the records, prompts, log entries and in-date flags a load leaves behind. The main
 * fixture points the user and common data folders at a temporary directory; a test writes files
 * there, has the file names chosen, runs a load and compares the lists with expected values or
 * with counts taken from the raw file. A derived fixture loads three older files with and without
 * reading them ahead and compares both outcomes as text. Folder settings, prompts and message
 * subscriptions are shared state, so SetUp and TearDown keep a fixed order.
 */
#include "Sap10ProductRecords.h"
#include "TestSupport.h"
#include "WWHR.h"
#include "uBoiler2009.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSapModelSeams.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <set>

namespace {

TDateTime Day(int y, int m, int d) {
  return EncodeDate(y, m, d);
}

QString FixturePath(const QString &name) {
  return vuvtest::TestsDir() + "/productdb/fixtures/" + name;
}

QStringList FixtureLines(const QString &name) {
  return ReadPcdFileLines(FixturePath(name));
}

// Writes CRLF line ends in Latin-1. Characters outside Latin-1, such as the euro sign, would be
// lost here, so the test of encodings writes its own bytes. A failed open ends this helper, not
// the test.
void WriteLines(const QString &path, const QStringList &lines) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
  f.write(lines.join("\r\n").toLatin1() + "\r\n");
}

// The fixture without the sections of the given tables ("$143,244").
QStringList WithoutTables(const QStringList &lines, const std::set<QString> &drop) {
  QStringList out;
  // Holds from one '$' line to the next, so dropping a table removes its header together with its
  // data lines, and lines before the first header are kept.
  bool dropping = false;
  for (const QString &line : lines) {
    // Just the first two fields are compared: "$143,244" matches the header whatever section
    // number and date follow.
    if (line.startsWith('$'))
      dropping = drop.count(line.section(',', 0, 1)) > 0;
    if (!dropping)
      out << line;
  }
  return out;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList Models(const TProductList &list) {
  QStringList out;
  for (const auto &r : list)
    out << r->Model();
  return out;
}

} // namespace

// Every test gets its own user and common folders, a recording prompt service, the saved log
// events as text, and a database object whose lists are created but empty.
class ProductDatabasesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // The setting is shared by the whole program; TearDown puts this value back once the temporary
    // folder is about to go.
    FSavedUserFolder = QelSettings().UserDateSourceFolderUserDefined;
    QelSettings().UserDateSourceFolderUserDefined = UserFolder();
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.filePath("common"));
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    // Subscribed after FLogging is filled, because the handler reads the last event through it,
    // and before FDb exists, so that nothing the database logs is missed.
    FListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          const TLogEvent &e = (*FLogging)->dmQelLogging()->LastLogEvent();
          FLog << e.Title() + "|" + e.Detail();
        });
    FDb.emplace();
    Db().CreatePCDBLists();
  }

  // The order matters: the lists go while FDb still holds the object, the listener is taken off
  // before the log it reads is released, and the shared folder settings are restored at the end.
  void TearDown() override {
    Db().DestroyPCDBLists();
    FDb.reset();
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FListener);
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    QelSettings().UserDateSourceFolderUserDefined = FSavedUserFolder;
  }

  TProductDatabasesSingle &Db() { return **FDb; }
  QString UserFolder() const { return FDir.filePath("user"); }
  // Native separators, because the prompts print paths that way and the tests compare whole texts.
  QString UserFile(const QString &name) const {
    return QDir::toNativeSeparators(UserFolder() + "/" + name);
  }
  // The file is written before SetDataFileNames, which prefers the folder where the file exists.
  // The lists are not emptied here, so a test that loads more than once calls ResetForLoading
  // itself.
  void LoadSap10(const QStringList &lines) {
    WriteLines(UserFile("pcdb10.dat"), lines);
    Db().SetDataFileNames();
    Db().LoadPCDB10();
  }

  QTemporaryDir FDir;
  QString FSavedUserFolder;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  int FListener = 0;
  QStringList FLog;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts because it holds its address; destruction runs backwards, so the
  // recorder is uninstalled before it is destroyed.
  TScopedPromptService FScopedPrompts{&FPrompts};
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
};

// ---- In-date rule ---------------------------------------------------------------------------

TEST(ProductDatabasesInDate, LimitByMonth) {
  // The limit depends on the month of the current date, not of the revision: 55 days pass in
  // January, 38 in February. Hours do not count against a file: 38.9 days still pass, 39.1 do not.
  const struct {
    TDateTime revision;
    TDateTime now;
    bool inDate;
  } cases[] = {
      {Day(2023, 1, 10), Day(2023, 2, 17) + 0.9, true},  // 38 days and some hours, February
      {Day(2023, 1, 10), Day(2023, 2, 18) + 0.1, false}, // 39 days
      {Day(2022, 12, 1), Day(2023, 1, 20) + 0.5, true},  // 50 days in January
      {Day(2023, 1, 1), Day(2023, 2, 20), false},        // 50 days in February
      {Day(2022, 12, 1), Day(2023, 1, 25), true},        // 55 days in January
      {Day(2022, 12, 1), Day(2023, 1, 26), false},       // 56
  };
  for (const auto &c : cases)
    EXPECT_EQ(TProductDatabasesSingle::IsInDate(c.revision, c.now,
                                                TProductDatabasesSingle::OutOfDateDaysFor(c.now)),
              c.inDate)
        << c.now - c.revision << " days";
}

TEST(ProductDatabasesFiles, FirstFolderElseSecond) {
  QTemporaryDir user, program;
  // Opening for writing is enough to create an empty file; the temporary QFile closes it at the
  // end of the statement.
  QFile(program.filePath("pcdf2012.dat")).open(QIODevice::WriteOnly);
  // The chosen path comes back with native separators, while filePath gives forward slashes, so it
  // is converted before the comparison.
  const auto choose = [&](const QString &second, const char *name) {
    return QDir::fromNativeSeparators(
        TProductDatabasesSingle::ChooseDataFile(user.path(), second, name));
  };
  EXPECT_EQ(choose(program.path(), "pcdf2012.dat"), program.filePath("pcdf2012.dat"));
  EXPECT_EQ(choose(QString(), "pcdf2012.dat"), user.filePath("pcdf2012.dat"));
  // Found in neither folder, the file is named in the first one, which is why the messages about a
  // missing file show the user's folder.
  EXPECT_EQ(choose(program.path(), "bedf2005.dat"), user.filePath("bedf2005.dat"));
  // Now the file is in both folders, and the first one has to win.
  QFile(user.filePath("pcdf2012.dat")).open(QIODevice::WriteOnly);
  EXPECT_EQ(choose(program.path(), "pcdf2012.dat"), user.filePath("pcdf2012.dat"));
}

// ---- SAP 10 file ----------------------------------------------------------------------------

TEST_F(ProductDatabasesTest, Sap10FileFillsItsLists) {
  LoadSap10(FixtureLines("pcdb10.dat"));
  // Prompts and log come first: if the load complained, the message explains the list differences
  // that follow.
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  EXPECT_TRUE(FLog.isEmpty()) << qPrintable(FLog.join("\n"));

  EXPECT_EQ(Db().PCDF10_Inf()->RevisionNo(), "501");
  EXPECT_EQ(Db().PCDF10_Inf()->RevisionDate(), Day(2021, 3, 1));

  // Models are expected in the order of the list's keys, not in file order. The boilers list takes
  // products of several tables, among them micro-CHP, warm air and storage heaters; postcodes and
  // heat networks have no model and show an empty text.
  const struct {
    TProductList *list;
    QStringList models;
  } cases[] = {
      {&Db().BoilersSAP10List(),
       {"Combi 30", "Log Boiler 20", "Micro-CHP 1", "Range 80", "Storage 1.5", "System 24",
        "Warm Air 12"}},
      {&Db().WWHRSAP10List(), {"Shower Tray A", "Shower Tray B"}},
      {&Db().CentralMEVSAP10List(), {"MVHR 200"}},
      {&Db().DeCentralMEVSAP10List(), {"Fan 100"}},
      {&Db().HeatingControlsSAP10List(), {"Weather Comp", "Zone Control"}},
      {&Db().HeatPumpsSAP10List(), {"Air Source 8", "Air Source 8"}},
      {&Db().FGHRSAP10List(), {"FGHRS 1"}},
      {&Db().MVHRDuctSAP10List(), {"Duct 75"}},
      {&Db().PostcodeRegions2012List(), {""}},
      {Db().ComHeatingNetworkCollectionSAP10(), {""}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Models(*c.list), c.models);

  // Equal models: the one read last comes first.
  EXPECT_EQ(Db().HeatPumpsSAP10List().Items(0)->Index(), 721002);
  // 721001 comes before 721002 in the file, but an equal key is inserted in front of the one
  // already there.
  EXPECT_EQ(Db().HeatPumpsSAP10List().Items(1)->Index(), 721001);
  EXPECT_EQ(Db().BoilersSAP10List().Items(0)->TableStr(), "$105,211");
  EXPECT_EQ(Db().BoilersSAP10List().Items(0)->RecordClass(), TProductRecordClass::TBoilerSap10);
  EXPECT_EQ(Db().ComHeatingNetworkCollectionSAP10()->Items(0)->TableStr(), "$501,602");
  EXPECT_EQ(Db().PostcodeRegions2012List().Items(0)->TableStr(), "") << "built from the line alone";
  EXPECT_TRUE(Db().PostcodeRegions2012List().Items(0)->OriginalStr().startsWith("ZZ,99,"));
}

TEST_F(ProductDatabasesTest, Sap10MissingTables) {
  // Micro-CHP products may come in format 244 or 243. With 244 gone, 243 is read in its place
  // without a word; with both gone, one prompt names 243. In the third case both are present and
  // just the newer one is loaded.
  const struct {
    std::set<QString> drop;
    QStringList messages;
    bool oldCoGen;
  } cases[] = {
      {{"$143,244"}, {}, true},
      {{"$143,244", "$143,243"}, {"Cannot find table CoGen Table ($143) Format code 243"}, false},
      {{"$362,465", "$172,272"},
       {"Cannot find table Heat Pump Table ($362) Format code 465",
        "Cannot find table Postcode Table ($172) Format code 272"},
       false},
  };
  for (const auto &c : cases) {
    // The cases share one object, so both the prompts and the lists of the previous case are
    // cleared before the next load.
    FPrompts.Clear();
    Db().ResetForLoading();
    LoadSap10(WithoutTables(FixtureLines("pcdb10.dat"), c.drop));
    EXPECT_EQ(FPrompts.Texts(), c.messages);
    EXPECT_EQ(Models(Db().BoilersSAP10List()).contains("Micro-CHP old"), c.oldCoGen);
    // Where the older format was used, the product of the newer one must be absent; for the other
    // cases oldCoGen is false and this line asks nothing.
    EXPECT_FALSE(Models(Db().BoilersSAP10List()).contains("Micro-CHP 1") && c.oldCoGen);
  }
}

TEST_F(ProductDatabasesTest, Sap10FileMissingOrUnreadable) {
  // The names are chosen while the folder is still empty, so the prompt has to show the path in
  // the user folder.
  Db().SetDataFileNames();
  Db().LoadPCDB10();
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Texts()[0], "SAP 10 PCD File does not exist " + UserFile("pcdb10.dat"));

  FPrompts.Clear();
  QStringList lines = FixtureLines("pcdb10.dat");
  // Month 13 makes the date of the boiler section unreadable. The text has to match the fixture's
  // header exactly, since indexOf would give -1 otherwise and replace needs a valid position.
  lines.replace(lines.indexOf("$105,211,1,2021,03,01,2"), "$105,211,1,2021,13,01,2");
  LoadSap10(lines);
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_TRUE(
      FPrompts.Texts()[0].startsWith("Error reading SAP 10 PCD File " + UserFile("pcdb10.dat")));
  // Unlike a bad data line, which is skipped, a bad section header ends in an error prompt and
  // leaves no boilers.
  EXPECT_EQ(Db().BoilersSAP10List().Count(), 0);
}

TEST_F(ProductDatabasesTest, Sap10BadLineIsLoggedAndSkipped) {
  QStringList lines = FixtureLines("pcdb10.dat");
  // Put directly behind the header, in front of the good lines, so the test shows that reading
  // goes on after the refused entry. X1 is not a number and cannot serve as an index.
  lines.insert(lines.indexOf("$362,465,1,2021,03,01,2") + 1, "X1,020900,0,bad heat pump");
  LoadSap10(lines);
  EXPECT_EQ(FLog, QStringList{"Error Parsing Data File, entry ignored|X1,020900,0,bad heat pump"});
  EXPECT_EQ(Db().HeatPumpsSAP10List().Count(), 2);
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

TEST_F(ProductDatabasesTest, LookupsByIndex) {
  LoadSap10(FixtureLines("pcdb10.dat"));
  // The table text chooses the list: $353,454 searches the SAP 10 list and $353,453 the older one,
  // which is empty here. An index that is not found gives nullptr.
  ASSERT_NE(Db().GetWWHR(717002, "$353,454"), nullptr);
  EXPECT_EQ(Db().GetWWHR(717002, "$353,454")->Model(), "Shower Tray B");
  EXPECT_EQ(Db().GetWWHR(717002, "$353,453"), nullptr) << "the older list is searched";
  EXPECT_EQ(Db().GetWWHR(1, "$353,454"), nullptr);
  ASSERT_NE(Db().GetCentralMEV(718001), nullptr);
  EXPECT_EQ(Db().GetCentralMEV(718001)->Model, "MVHR 200");
  // 719001 exists, but among the decentralised units; the two lookups do not search each other's
  // list.
  EXPECT_EQ(Db().GetCentralMEV(719001), nullptr);
  ASSERT_NE(Db().GetDeCentralMEV(719001), nullptr);
  EXPECT_EQ(Db().GetDeCentralMEV(719001)->Model, "Fan 100");
  ASSERT_NE(Db().GetHeatingControl(720001), nullptr);
  EXPECT_EQ(Db().GetHeatingControl(720001)->Model(), "Zone Control");
  EXPECT_EQ(Db().GetHeatingControl(0), nullptr);
}

// ---- Table K1 -------------------------------------------------------------------------------

TEST_F(ProductDatabasesTest, TableK1Defaults) {
  Db().LoadTableK1Defaults();
  // Loaded twice on purpose: the second call has to replace the 44 entries, not bring them to 88.
  Db().LoadTableK1Defaults();
  ASSERT_EQ(Db().TableK1List().size(), 44u) << "held once after a reload";
  EXPECT_EQ(Db().TableK1List().front()->Ref(), "E1");
  EXPECT_EQ(Db().TableK1List().back()->Ref(), "R11");

  const struct {
    const char *ref;
    double psi;
  } cases[] = {{"E17", 0.0}, {"P2", 0.0},  {"P3", 0.0},   {"E1", 1.0},  {"E2", 1.0},
               {"E23", 1.0}, {"E5", 0.32}, {"E22", 0.22}, {"R9", 0.32}, {"R11", 0.24}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(Db().GetTableK1_Object(c.ref)->DefaultValue(), c.psi) << c.ref;
  EXPECT_EQ(Db().GetTableK1_Object("E17")->Name(),
            QString::fromUtf8("Corner (inverted \u2013 internal area greater than external area)"));
  EXPECT_EQ(Db().GetTableK1_Object("R11")->Name(), "Upstands or kerbs of rooflights**");

  // Caught by hand and not with EXPECT_THROW, because the text of the error is checked too. Unlike
  // the product lookups, which give nullptr, a reference that is not found raises here.
  try {
    Db().GetTableK1_Object("e1");
    FAIL() << "references are compared with case";
  } catch (const EProductDatabasesError &e) {
    EXPECT_STREQ(e.what(), "Cannot find a sSAP10 table K1 object with a ref of e1");
  }
}

// ---- Older files ----------------------------------------------------------------------------

TEST_F(ProductDatabasesTest, Pcdf2012SectionsAndBadEntries) {
  const QString file = UserFile("pcdf2012.dat");
  // The file mixes the awkward cases: a blank before an index, a comment, an empty line, a table
  // in three sections, a section without lines, a repeated maker, and a section after the $999 end
  // mark.
  WriteLines(file, {
                       "$001,400,2020,01,02",
                       "$102,207,1,2020,01,01",
                       "000001,Maker One",
                       "000001,Maker One again",
                       "$105,210,1,2020,01,01",
                       " 000010,1,1,u,m,b,Leading",
                       "#comment",
                       "",
                       "$105,210,1,2020,01,01",
                       "000011,1,1,u,m,b,Second",
                       "$313,413,1,2020,01,01",
                       "000020,1,0,u,m,b,Fghr",
                       "$105,210,1,2020,01,01",
                       "000012,1,1,u,m,b,Third",
                       "$381,481,1,2020,01,01",
                       "$999",
                       "$105,210,1,2020,01,01",
                       "000013,1,1,u,m,b,After the end",
                   });
  // 18 days after the revision date in the first line, well within the January limit, so the
  // result does not depend on the day the test is run.
  Db().SetClock([] { return Day(2020, 1, 20); });
  Db().ResetForLoading();
  Db().SetDataFileNames();
  Db().LoadPCDF2012();

  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  EXPECT_EQ(Models(Db().Boilers2009List()), (QStringList{"Leading", "Second", "Third"}))
      << "every section of a repeated table, also one straight after another";
  // The leading blank is tolerated when the index is read but stays in the stored line, which is
  // kept as the file has it.
  EXPECT_TRUE(Db().Boilers2009List().Items(0)->OriginalStr().startsWith(" 000010"));
  EXPECT_EQ(Db().FGHR2009List().Count(), 1);
  // The repeated index 000001 is refused by the makers list: the first entry stays, and the
  // refused line goes to the log without a prompt.
  EXPECT_EQ(Db().BoilerMakers2012List().Count(), 1);
  EXPECT_EQ(FLog, QStringList{"Error Parsing Data File, entry ignored|000001,Maker One again"});
  EXPECT_EQ(Db().PCDF2012RevisionText(), "400");
  EXPECT_TRUE(Db().BoilerDB2012IsInDate());
}

// The older files are read line by line from their bytes, unless a byte-order mark says how
// they are encoded: the same text gives the same records either way.
TEST_F(ProductDatabasesTest, Pcdf2012ReadsAlikeWithOrWithoutAByteOrderMark) {
  // The text has characters that Latin-1 lacks, such as the euro sign and curly quotes, and one
  // line that ends in a bare \n among the CRLF ones.
  const QString text = u"$001,400,2020,01,02\r\n$102,207,1,2020,01,01\r\n000001,Maker \u20AC\r\n"
                       u"$105,210,1,2020,01,01\r\n000010,1,1,u,m,b,Caf\u00E9 \u201CPlus\u201D\r\n"
                       u"#c\r\n\r\n000011,1,1,u,m,b,Second\n$999\r\n"_qs;
  // Runs the whole sequence for one set of bytes: write, reset, choose the name, load. It returns
  // the revision and, for makers and boilers, the stored line with the model, so both the raw text
  // and the parsed field are compared.
  const auto load = [&](const QByteArray &bytes) {
    QFile f(UserFile("pcdf2012.dat"));
    // Truncate, because the second call writes over the file of the first one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    Db().SetClock([] { return Day(2020, 1, 20); });
    Db().ResetForLoading();
    Db().SetDataFileNames();
    Db().LoadPCDF2012();
    QStringList seen{Db().PCDF2012RevisionText()};
    for (const TProductList *list : {&Db().BoilerMakers2012List(), &Db().Boilers2009List()})
      for (int i = 0; i < list->Count(); ++i)
        seen << list->Items(i)->OriginalStr() + u'|' + list->Items(i)->Model();
    return seen;
  };
  const QStringList ansi = load(QStringEncoder("windows-1252")(text));
  EXPECT_EQ(ansi, load("\xEF\xBB\xBF" + text.toUtf8()));
  // Compared with fixed text as well, since two equally wrong readings would still equal each
  // other. Makers have no model, so nothing follows their bar.
  EXPECT_EQ(ansi, (QStringList{
                      "400", u"000001,Maker \u20AC|"_qs,
                      u"000010,1,1,u,m,b,Caf\u00E9 \u201CPlus\u201D|Caf\u00E9 \u201CPlus\u201D"_qs,
                      "000011,1,1,u,m,b,Second|Second"}));
}

TEST_F(ProductDatabasesTest, Pcdf2009ManufacturersHeldOnce) {
  // Makers come from two tables here, $102,207 and then $301,207. Index 000002 is in both: the
  // first name, Beta, stays, and the second is dropped without a log entry, unlike a repeat within
  // the 2012 file's maker table.
  WriteLines(UserFile("pcdf2009.dat"), {
                                           "#",
                                           "$001,321,2019,06,01",
                                           "$102,207,1,2019,01,01",
                                           "000001,Alpha",
                                           "000002,Beta",
                                           "$301,207,1,2019,01,01",
                                           "000002,Beta again",
                                           "000003,Gamma",
                                           "$105,210",
                                       });
  Db().SetClock([] { return Day(2019, 8, 1); });
  Db().ResetForLoading();
  Db().SetDataFileNames();
  Db().LoadPCDF2009();
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  EXPECT_TRUE(FLog.isEmpty()) << qPrintable(FLog.join("\n"));
  ASSERT_EQ(Db().BoilerMakers2009List().Count(), 3);
  // The key of this list is the index without leading zeros, so "2" finds 000002.
  EXPECT_EQ(Db().BoilerMakers2009List().Items(Db().BoilerMakers2009List().IndexOf("2"))->Name(),
            "Beta");
  EXPECT_EQ(Db().PCDF2009RevisionText(), "321");
  EXPECT_EQ(Db().PCDF2009_Inf()->RevisionDate(), Day(2019, 6, 1));
  EXPECT_FALSE(Db().BoilerDB2009IsInDate()) << "61 days old in August";
}

TEST_F(ProductDatabasesTest, MissingOlderFilesAreReportedAndSkipped) {
  Db().ResetForLoading();
  Db().SetDataFileNames();

  Db().LoadPCDF2009();
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Texts()[0], "File not found : \"" + UserFile("pcdf2009.dat") + "\".");
  // A file that was not found counts as out of date, so the flag has to be false after the failed
  // load.
  EXPECT_FALSE(Db().BoilerDB2009IsInDate());

  FPrompts.Clear();
  Db().LoadPCDF2012();
  const QString path = Db().PCDF2012_Inf()->Filename();
  // One line for the missing file, not one for each of its tables.
  EXPECT_EQ(FPrompts.Texts(), QStringList({"File not found : \"" + path + "\"."}));
  EXPECT_FALSE(Db().BoilerDB2012IsInDate());

  FPrompts.Clear();
  int opened = 0;
  // The hook stands in for opening a browser. It is static and refers to the local counter, so it
  // has to be removed before this test ends.
  TProductDatabasesSingle::SetOpenPCDBWebPageHook([&] { ++opened; });
  // Answers are used in order: No for bedf.dat, Yes for bedf2005.dat. The web page is therefore
  // asked for once, although both loads put the question.
  FPrompts.QueueAnswer(pbNo);
  FPrompts.QueueAnswer(pbYes);
  Db().LoadBEDF();
  Db().LoadBEDF2005();
  TProductDatabasesSingle::SetOpenPCDBWebPageHook(nullptr);
  ASSERT_EQ(FPrompts.Entries().size(), 2);
  EXPECT_TRUE(FPrompts.Entries()[0].question);
  // The question, then every place the file was looked for.
  for (int i = 0; i < 2; ++i) {
    // The two questions differ just in the file name, which appears under the user folder first
    // and the program folder second, the order in which the places are searched.
    const QString name = i == 0 ? "bedf.dat" : "bedf2005.dat";
    EXPECT_EQ(FPrompts.Texts()[i],
              "No Boiler Database could be found. You should visit " +
                  TProductDatabasesSingle::PCDBWebSiteAddress() + " and download the database to " +
                  UserFolder() + ". Do you want to go to the web site now?\n\nLooked for:\n" +
                  QDir::toNativeSeparators(UserFile(name)) + "\n" +
                  QDir::toNativeSeparators(
                      TQelFilenames::JoinPath(TQelFilenames::ProgramDirectory(), name)));
  }
  EXPECT_EQ(opened, 1);
}

TEST_F(ProductDatabasesTest, ReloadStartsFromEmptyLists) {
  WriteLines(UserFile("pcdb10.dat"), FixtureLines("pcdb10.dat"));
  // The second round would show 14 boilers and 88 Table K1 entries if LoadProductsDatabase added
  // to what the first round left.
  for (int i = 0; i < 2; ++i) {
    FPrompts.Clear();
    Db().LoadProductsDatabase();
    EXPECT_EQ(Db().BoilersSAP10List().Count(), 7);
    EXPECT_EQ(Db().TableK1List().size(), 44u);
  }
  // bedf.dat, bedf2005.dat, pcdf2009.dat and pcdf2012.dat are absent: one prompt each.
  EXPECT_EQ(FPrompts.Entries().size(), 4);
  // The date an information record has when its file was not read. It lies far in the past, so the
  // overall in-date check fails.
  EXPECT_EQ(Db().PCDF2009_Inf()->RevisionDate(), Day(1900, 1, 1));
  EXPECT_FALSE(Db().AllBoilersIndate());
  // This flag is true although bedf2005.dat is absent, so it does not show that the file was
  // loaded.
  EXPECT_TRUE(Db().BoilerDB2005IsInDate());
}

// ---- The real public files ------------------------------------------------------------------

namespace {

// Data lines of every section of each table, counted from the raw file independently of the
// loaders; manufacturer tables also by distinct index.
struct TRawCount {
  // Keys are "$code,format". Lines suit the lists that take each line; the distinct indexes suit
  // the makers lists, which hold an index once.
  std::map<QString, int> lines;
  std::map<QString, std::set<int>> indexes;
};

// Splits the bytes itself and does not use the parser that the loaders use, so a mistake in the
// parser cannot hide in both numbers.
TRawCount CountRaw(const QString &path) {
  TRawCount c;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QString table;
  for (const QByteArray &raw : f.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).remove('\r');
    if (line.startsWith("$999"))
      break;
    if (line.startsWith('$')) {
      // A table that comes again later in the file returns to the same key, and its lines are
      // added to the earlier ones.
      table = line.section(',', 0, 1);
      continue;
    }
    if (line.isEmpty() || line.startsWith('#'))
      continue;
    ++c.lines[table];
    c.indexes[table].insert(line.section(',', 0, 0).toInt());
  }
  return c;
}

} // namespace

TEST_F(ProductDatabasesTest, RealPcdf2012LoadsEveryListedTable) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString path = vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat";
  TRawCount raw = CountRaw(path);

  Db().SetClock([] { return Day(2016, 1, 25); }); // 39 days old, but in January
  Db().ResetForLoading();
  Db().PCDF2012_Inf()->SetFilename(path);
  Db().LoadPCDF2012();
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  EXPECT_TRUE(FLog.isEmpty()) << qPrintable(FLog.join("\n"));
  EXPECT_TRUE(Db().BoilerDB2012IsInDate());
  EXPECT_EQ(Db().PCDF2012_Inf()->RevisionDate(), Day(2015, 12, 17));
  EXPECT_EQ(Db().PCDF2012RevisionText(), "386");

  // One list can be fed by several tables: Boilers2009List is expected to hold the lines of six.
  // The makers are counted by index, the others by line.
  const struct {
    const char *name;
    TProductList *list;
    int expected;
  } lists[] = {
      {"BoilerMakers2012List", &Db().BoilerMakers2012List(), int(raw.indexes["$102,207"].size())},
      {"Boilers2009List", &Db().Boilers2009List(),
       raw.lines["$105,210"] + raw.lines["$381,481"] + raw.lines["$122,224"] +
           raw.lines["$131,233"] + raw.lines["$143,243"] + raw.lines["$391,491"]},
      {"PostcodeRegions2012List", &Db().PostcodeRegions2012List(), raw.lines["$172,272"]},
      {"WWHR2009List", &Db().WWHR2009List(), raw.lines["$353,453"]},
      {"CentralMEV2009List", &Db().CentralMEV2009List(), raw.lines["$323,426"]},
      {"DeCentralMEV2009List", &Db().DeCentralMEV2009List(), raw.lines["$322,427"]},
      {"MVHRDuct2012List", &Db().MVHRDuct2012List(), raw.lines["$341,441"]},
      {"FGHR2009List", &Db().FGHR2009List(), raw.lines["$313,413"]},
      {"HeatingControls2012List", &Db().HeatingControls2012List(), raw.lines["$371,471"]},
      {"HeatNetworks2012List", &Db().HeatNetworks2012List(), raw.lines["$501,601"]},
      {"HeatPumps2009List", &Db().HeatPumps2009List(), raw.lines["$362,464"]},
      {"FuelPrices2012List", &Db().FuelPrices2012List(), raw.lines["$191,292"]},
      {"IndicativeCostsList", &Db().IndicativeCostsList(), raw.lines["$181,283"]},
  };
  for (const auto &l : lists) {
    // Prints both counts to the test output, so the sizes can be read even when nothing fails.
    std::cout << "  " << l.name << ": " << l.list->Count() << " (raw file " << l.expected << ")\n";
    EXPECT_EQ(l.list->Count(), l.expected) << l.name;
    EXPECT_GT(l.list->Count(), 0) << l.name;
  }
  // The boiler table comes in two sections with other tables between them.
  int illustrative = 0, later = 0;
  // Splits the boilers of $105,210 by index, 690000 to 699999 against the rest. Both parts have to
  // be present, which shows that reading the table did not stop at the end of its first section.
  for (const auto &r : Db().Boilers2009List())
    if (r->TableStr() == "$105,210")
      (r->Index() >= 690000 && r->Index() < 700000 ? illustrative : later)++;
  EXPECT_EQ(illustrative + later, raw.lines["$105,210"]);
  EXPECT_GT(illustrative, 0);
  EXPECT_GT(later, 0);

  // The reset keeps the file name set earlier, so the same file is loaded again with a later
  // clock. The file is unchanged; just the February limit makes it out of date.
  Db().SetClock([] { return Day(2016, 2, 5); }); // 50 days old in February
  Db().ResetForLoading();
  Db().LoadPCDF2012();
  EXPECT_FALSE(Db().BoilerDB2012IsInDate());
}

// The first entry of the list with that index and table, as its record class.
template <class T> T *Find(const TProductList &list, int index, const char *table) {
  // The table is part of the search because one list holds records of several tables. The result
  // belongs to the list, and nullptr means that no entry matched.
  for (const auto &r : list)
    if (r->Index() == index && r->TableStr() == QLatin1String(table))
      return r->As<T>();
  return nullptr;
}

// Expected values are the fields of the raw lines, read from the file with grep (line numbers of
// pcdf2012.dat as published).
TEST_F(ProductDatabasesTest, RealPcdf2012GivesTypedRecords) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  Db().ResetForLoading();
  Db().PCDF2012_Inf()->SetFilename(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
  Db().LoadPCDF2012();
  ASSERT_TRUE(FLog.isEmpty()) << qPrintable(FLog.join("\n"));

  // Line 10988: a gas boiler with an integral flue-gas heat-recovery unit.
  const TBoiler2009 *boiler = Find<TBoiler2009>(Db().Boilers2009List(), 16353, "$105,210");
  ASSERT_NE(boiler, nullptr);
  EXPECT_EQ(boiler->Boiler2009Status, 0);
  EXPECT_EQ(boiler->Updated, "2015/Jan/22 08:45");
  EXPECT_EQ(boiler->Manu, "ATAG Verwarming Nederland");
  EXPECT_EQ(boiler->Brand, "ATAG");
  EXPECT_EQ(boiler->Model, "A325EC");
  EXPECT_EQ(boiler->Quaifier, "X");
  EXPECT_EQ(boiler->Fuel, 1);
  EXPECT_EQ(boiler->Mounting, 2);
  EXPECT_EQ(boiler->SubsiduaryTypeTable, "313");
  // The reference stays text with its leading zero; the lookup below still has to find unit 60023
  // with it.
  EXPECT_EQ(boiler->SubsiduaryTypeIndex, "060023");
  EXPECT_DOUBLE_EQ(boiler->OutputHi, 28.8);
  EXPECT_DOUBLE_EQ(boiler->AnnualSeasonalEfficiency, 89.7);
  EXPECT_DOUBLE_EQ(boiler->getSpaceEfficiency(id_Winter), 90.6);
  EXPECT_DOUBLE_EQ(boiler->getSpaceEfficiency(id_Summer), 87.3);
  // An empty number field reads as -1, which keeps it apart from a real 0. The other checks for -1
  // in this test rest on the same rule.
  EXPECT_DOUBLE_EQ(boiler->HotWaterEfficiency, -1); // empty field 27
  EXPECT_DOUBLE_EQ(boiler->HotWaterEfficiency2, 85.2);
  EXPECT_DOUBLE_EQ(boiler->SAP2005SeasonalEfficiency, 91.0);
  EXPECT_DOUBLE_EQ(boiler->Equation, 104);
  EXPECT_EQ(boiler->SeparateDHWTests, 1);
  EXPECT_DOUBLE_EQ(boiler->StorageLossFactor_F1, 0.13684);
  EXPECT_DOUBLE_EQ(boiler->khPower, -1);
  EXPECT_EQ(boiler->getControlCompatibilitiesAsInt(), 5); // "0005"

  // Line 4151: that unit.
  const TFGHR *fghr = Find<TFGHR>(Db().FGHR2009List(), 60023, "$313,413");
  ASSERT_NE(fghr, nullptr);
  EXPECT_EQ(fghr->Manu, "Atag Heating Limited UK");
  EXPECT_EQ(fghr->Model, "EC");
  EXPECT_EQ(fghr->ApplicableBoilerTypes, "C");
  EXPECT_EQ(fghr->IntegralOnly, 1);
  EXPECT_EQ(fghr->HeatStore, 2);
  EXPECT_DOUBLE_EQ(fghr->CableLoss, -1);
  EXPECT_EQ(fghr->NumberOfEquations, 6);
  // Six equations of seven values make 42, and the vector has one place more because the values
  // start at index 1. The sixth group therefore starts at 5 x 7 + 1 = 36, where 20000 stands.
  ASSERT_EQ(fghr->Coefficients.size(), 43u);
  EXPECT_DOUBLE_EQ(fghr->Coefficients[3], -0.0285);
  EXPECT_DOUBLE_EQ(fghr->Coefficients[36], 20000);
  double a1, b1, c1, q1, a2, b2, c2, q2;
  // 1500 lies between two equations, so getCoefs gives both neighbours: the one for 1000 in the
  // first four results and the one for 2000 in the last four.
  fghr->getCoefs(1500, true, a1, b1, c1, q1, a2, b2, c2, q2);
  EXPECT_DOUBLE_EQ(q1, 1000);
  EXPECT_DOUBLE_EQ(a1, 12.4);
  EXPECT_DOUBLE_EQ(q2, 2000);
  EXPECT_DOUBLE_EQ(c2, -40.7);
  // A new record that the caller has to free; it equals the list's unit in its line and table, not
  // in its address.
  std::unique_ptr<TFGHR> integral(boiler->getIntegralFGHRInDatabase());
  ASSERT_NE(integral, nullptr);
  EXPECT_EQ(integral->OriginalStr, fghr->OriginalStr);
  EXPECT_EQ(integral->TableStr, "$313,413");

  // Line 4301: a heat pump whose last plant-size group stops one field short.
  const THeatPump2009 *pump = Find<THeatPump2009>(Db().HeatPumps2009List(), 100011, "$362,464");
  ASSERT_NE(pump, nullptr);
  EXPECT_EQ(pump->Manu, "Daikin Europe NV");
  EXPECT_EQ(pump->Model, "ERHQ006BV3 + EKHBH008B");
  EXPECT_EQ(pump->Fuel, 39);
  EXPECT_EQ(pump->HWVessel, 2);
  EXPECT_DOUBLE_EQ(pump->VesselVolume, 150);
  EXPECT_DOUBLE_EQ(pump->zWaterHeatingEfficiency_Schedule2, 140.9);
  EXPECT_EQ(pump->ControlCapabilities, "0000");
  EXPECT_DOUBLE_EQ(pump->MaximumOutput, 1.958);
  EXPECT_EQ(pump->NumberOfAirFlowRates, -1);
  EXPECT_EQ(pump->Number_of_plant_size_ratios, 7);
  // Both dimensions are read from index 1: one group in an outer vector of 2, and seven ratios in
  // an inner vector of 8.
  ASSERT_EQ(pump->HeatPumpPlantSizeRatios.size(), 2u);
  ASSERT_EQ(pump->HeatPumpPlantSizeRatios[1].size(), 8u);
  EXPECT_DOUBLE_EQ(pump->HeatPumpPlantSizeRatios[1][1], 0.2);
  EXPECT_DOUBLE_EQ(pump->HeatPumpSpaceHeatingEffs[1][1], 443.0);
  EXPECT_DOUBLE_EQ(pump->HeatPumpPlantSizeRatios[1][7], 2);
  EXPECT_DOUBLE_EQ(pump->HeatPumpSpaceHeatingEffs[1][7], 321.5);
  // The line ends before this last value, so it is -1 like an empty field, and the short group
  // does not make the record fail.
  EXPECT_DOUBLE_EQ(pump->HeatPumpRunningHours[1][7], -1);

  // Line 5072: a centralised MEV unit with three tested configurations.
  const auto *mev = Find<TCentralMEV_MVHR_2009>(Db().CentralMEV2009List(), 500002, "$323,426");
  ASSERT_NE(mev, nullptr);
  EXPECT_EQ(mev->ManuName, "Vent Axia Ltd");
  EXPECT_EQ(mev->Model, "MVDC - MS");
  EXPECT_EQ(mev->Lastyear, "2012");
  EXPECT_EQ(mev->MainType, 1);
  EXPECT_EQ(mev->DuctingType, 2);
  EXPECT_EQ(mev->SummerByPass, -1);
  EXPECT_EQ(mev->ExhaustConfigsTested, 3);

  // Line 5533: a heating control.
  const auto *control = Find<THeatingControl>(Db().HeatingControls2012List(), 200001, "$371,471");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->ManuRef(), 20088);
  EXPECT_EQ(control->Model(), "711");
  EXPECT_EQ(control->Quaifier(), "ErP Class V");
  EXPECT_EQ(control->HeatingSystemCategory(), 2);
  // 0x15 has bits 0, 2 and 4 set, so the result is to be read as a set of flags and not as a
  // quantity.
  EXPECT_EQ(control->getHeatGeneratorControlRequirementsAsInt(), 0x15);
  EXPECT_DOUBLE_EQ(control->EfficiencyAdjustmentForBoiler(), 3.0);
  EXPECT_DOUBLE_EQ(control->HoursHeatingOff(), -1);
  EXPECT_EQ(control->DelayedStart(), 2);

  // Line 5615: a storage heater; line 4121: a micro-CHP package with seven plant sizes.
  const TBoiler2009 *heater = Find<TBoiler2009>(Db().Boilers2009List(), 230001, "$391,491");
  ASSERT_NE(heater, nullptr);
  EXPECT_EQ(heater->Quaifier, "QM 070");
  EXPECT_DOUBLE_EQ(heater->StorageHeaters_StorageCapacity, 11.61);
  EXPECT_DOUBLE_EQ(heater->StorageHeaters_BoostOutput, 630);
  EXPECT_EQ(heater->StorageHeaters_HighHeatRetention, 1);
  // Storage heaters share the boiler class, and for them Fuel reads 0, not the -1 of an empty
  // number field.
  EXPECT_EQ(heater->Fuel, 0);
  const TBoiler2009 *chp = Find<TBoiler2009>(Db().Boilers2009List(), 692001, "$143,243");
  ASSERT_NE(chp, nullptr);
  EXPECT_EQ(chp->AMPVersionNumber, "5.03");
  EXPECT_EQ(chp->HeatingDuration, "11");
  // Seven plant sizes held from index 1, so the vector has 8 places and the last size is at index
  // 7.
  ASSERT_EQ(chp->CogenPlantSizeRations.size(), 8u);
  EXPECT_DOUBLE_EQ(chp->CogenPlantSizeRations[7], 10);
  EXPECT_DOUBLE_EQ(chp->CogenSpaceHeatingEffs[7], 57.0);

  // Line 4174: a WWHR system, with its record.
  const TProductRecord *wwhr = Db().GetWWHR(80001, "$353,453");
  ASSERT_NE(wwhr, nullptr);
  EXPECT_EQ(wwhr->Model(), "Recoh-tray RT1");
  ASSERT_NE(wwhr->As<TWWHR>(), nullptr);
  EXPECT_EQ(wwhr->As<TWWHR>()->WWHRInstantaneousOrStorage, 1);
}

TEST_F(ProductDatabasesTest, RealPcdf2009ThenPcdf2012) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2009.dat");
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString dir = vuvtest::SharedDir() + "/anchors/pcdb/";
  TRawCount raw2009 = CountRaw(dir + "pcdf2009.dat");
  TRawCount raw2012 = CountRaw(dir + "pcdf2012.dat");

  Db().ResetForLoading();
  Db().PCDF2009_Inf()->SetFilename(dir + "pcdf2009.dat");
  Db().PCDF2012_Inf()->SetFilename(dir + "pcdf2012.dat");
  Db().LoadPCDF2009();
  // The 2009 makers come from two tables that share indexes; merging both sets gives the count
  // after repeats are dropped.
  std::set<int> makers = raw2009.indexes["$102,207"];
  makers.insert(raw2009.indexes["$301,207"].begin(), raw2009.indexes["$301,207"].end());
  EXPECT_EQ(Db().BoilerMakers2009List().Count(), int(makers.size()));
  EXPECT_EQ(Db().FuelPrices2009List().Count(), raw2009.lines["$191,292"]);
  // Checked before the second file is loaded, because that file adds its own heat pumps to this
  // list.
  EXPECT_EQ(Db().HeatPumps2009List().Count(), raw2009.lines["$361,462"]);
  EXPECT_EQ(Db().PCDF2009RevisionText(), "386");

  Db().LoadPCDF2012();
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  // Each file's fuel prices keep a list of their own (the SAP 2005 and the SAP 2009/2012
  // engines read different ones).
  EXPECT_EQ(Db().FuelPrices2009List().Count(), raw2009.lines["$191,292"]) << "kept";
  EXPECT_EQ(Db().FuelPrices2012List().Count(), raw2012.lines["$191,292"]);
  // No reset lies between the loads, so lists that both files feed have to hold the sum of their
  // lines, while the two fuel price lists above stay separate.
  EXPECT_EQ(Db().IndicativeCostsList().Count(),
            raw2009.lines["$181,281"] + raw2012.lines["$181,283"]);
  EXPECT_EQ(Db().HeatPumps2009List().Count(),
            raw2009.lines["$361,462"] + raw2012.lines["$362,464"]);
  EXPECT_EQ(Db().Boilers2009List().Count(),
            raw2009.lines["$104,208"] + raw2009.lines["$131,232"] + raw2009.lines["$142,242"] +
                raw2012.lines["$105,210"] + raw2012.lines["$381,481"] + raw2012.lines["$122,224"] +
                raw2012.lines["$131,233"] + raw2012.lines["$143,243"] + raw2012.lines["$391,491"]);
}

TEST_F(ProductDatabasesTest, RealBedf2005) {
  VUV_REQUIRE_SHARED("anchors/pcdb/bedf2005.dat");
  const QString path = vuvtest::SharedDir() + "/anchors/pcdb/bedf2005.dat";
  TRawCount raw = CountRaw(path);
  Db().ResetForLoading();
  Db().BEDF2005_Inf()->SetFilename(path);
  Db().LoadBEDF2005();
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  EXPECT_TRUE(Db().BREDateFound);
  EXPECT_EQ(Db().BEDF2005_Inf()->RevisionNo(), "386");
  // As in the 2009 file, makers come from two tables and an index found in both is held once.
  std::set<int> makers = raw.indexes["$102,207"];
  makers.insert(raw.indexes["$301,207"].begin(), raw.indexes["$301,207"].end());
  EXPECT_EQ(Db().BoilerMakers2005List().Count(), int(makers.size())) << "duplicates ignored";
  // Four tables end up in this one list; each of their lines has to be there, since boilers are
  // not checked for repeats.
  EXPECT_EQ(Db().Boilers2005List().Count(), raw.lines["$103,206"] + raw.lines["$121,221"] +
                                                raw.lines["$131,231"] + raw.lines["$141,241"]);
  EXPECT_EQ(Db().CentralMEV2005List().Count(), raw.lines["$321,421"]);
  EXPECT_EQ(Db().DeCentralMEV2005List().Count(), raw.lines["$322,422"]);
  EXPECT_EQ(Db().FuelPrices2005List().Count(), raw.lines["$191,291"]);
  EXPECT_TRUE(FLog.isEmpty());

  // Line 704 of bedf2005.dat.
  const TBoiler2005 *boiler = Find<TBoiler2005>(Db().Boilers2005List(), 10641, "$103,206");
  ASSERT_NE(boiler, nullptr);
  EXPECT_EQ(boiler->Manu, "Alpha Therm");
  EXPECT_EQ(boiler->Model, "CD32C");
  EXPECT_EQ(boiler->Firstyear, "2003");
  EXPECT_EQ(boiler->Fuel, 2);
  EXPECT_EQ(boiler->Exposure, 1);
  EXPECT_DOUBLE_EQ(boiler->OutputLo, 32);
  EXPECT_EQ(boiler->Band, "A");
  EXPECT_DOUBLE_EQ(boiler->getEfficiencyz(), 92.0);
  EXPECT_DOUBLE_EQ(boiler->Equation, 104);
  EXPECT_EQ(boiler->LossInTest, -1);
  EXPECT_EQ(boiler->Updated, "2011/Sep/06 13:11");
}

// ---- The lists belong to the object ---------------------------------------------------------

namespace {

using TListAccessor = TProductList &(TProductDatabasesSingle::*)() const;
using D = TProductDatabasesSingle;

// Pairs each name with a pointer to its accessor, so a test can walk over the lists and still
// report which one failed. A new list has to be entered here by hand. FuelPrices2012List and the
// heat network collection are not in the table and are handled separately where they are needed.
const struct {
  const char *name;
  TListAccessor list;
} kNamedLists[] = {
    {"BoilerMakersList", &D::BoilerMakersList},
    {"BoilerMakers2005List", &D::BoilerMakers2005List},
    {"BoilerMakers2009List", &D::BoilerMakers2009List},
    {"BoilerMakers2012List", &D::BoilerMakers2012List},
    {"Boilers2001List", &D::Boilers2001List},
    {"Boilers2005List", &D::Boilers2005List},
    {"Boilers2009List", &D::Boilers2009List},
    {"BoilersSAP10List", &D::BoilersSAP10List},
    {"CentralMEV2005List", &D::CentralMEV2005List},
    {"CentralMEV2009List", &D::CentralMEV2009List},
    {"CentralMEVSAP10List", &D::CentralMEVSAP10List},
    {"DeCentralMEV2005List", &D::DeCentralMEV2005List},
    {"DeCentralMEV2009List", &D::DeCentralMEV2009List},
    {"DeCentralMEVSAP10List", &D::DeCentralMEVSAP10List},
    {"MVHRDuct2012List", &D::MVHRDuct2012List},
    {"MVHRDuctSAP10List", &D::MVHRDuctSAP10List},
    {"MVInUseFactorsList", &D::MVInUseFactorsList},
    {"FGHR2009List", &D::FGHR2009List},
    {"FGHRSAP10List", &D::FGHRSAP10List},
    {"WWHR2009List", &D::WWHR2009List},
    {"WWHRSAP10List", &D::WWHRSAP10List},
    {"HeatPumps2009List", &D::HeatPumps2009List},
    {"HeatPumpsSAP10List", &D::HeatPumpsSAP10List},
    {"HeatingControls2012List", &D::HeatingControls2012List},
    {"HeatingControlsSAP10List", &D::HeatingControlsSAP10List},
    {"HeatNetworks2012List", &D::HeatNetworks2012List},
    {"FuelPrices2005List", &D::FuelPrices2005List},
    {"FuelPrices2009List", &D::FuelPrices2009List},
    {"IndicativeCostsList", &D::IndicativeCostsList},
    {"PostcodeRegions2009List", &D::PostcodeRegions2009List},
    {"PostcodeRegions2012List", &D::PostcodeRegions2012List},
};

// A SAP 2012 gas boiler whose integral flue-gas heat-recovery unit is product 7.
const QString kBoilerWithUnit = u"1,2,0,u,M,B,Mo,Q,ID,2000,,1,1,1,1,1,313,7"_qs;

} // namespace

TEST(ProductDatabasesLists, BeforeTheyAreCreatedListsRaiseAndLookupsFindNothing) {
  // No fixture here: the object is wanted as it is before CreatePCDBLists, which the fixture would
  // already have called.
  TSingletonRef<TProductDatabasesSingle> db;
  ASSERT_FALSE(db->PCDBListsCreated());
  for (const auto &l : kNamedLists) {
    try {
      ((*db).*l.list)();
      ADD_FAILURE() << l.name << ": no error";
    } catch (const EProductDatabasesError &e) {
      // The error has to name the accessor that was called, so an accessor that reports a
      // neighbour's name is found as well.
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("%1 is not loaded: the product lists have not been created")
                    .arg(QLatin1String(l.name)));
    }
  }
  EXPECT_THROW(db->TableK1List(), EProductDatabasesError);
  // Lookups by index treat missing lists like an index that is not found and give nullptr, even
  // though the list accessors themselves raise. Table K1 is the exception and raises in both ways.
  EXPECT_EQ(db->GetWWHR(717002, "$353,454"), nullptr);
  EXPECT_EQ(db->GetWWHR(80001, "$353,453"), nullptr);
  EXPECT_EQ(db->GetCentralMEV(718001), nullptr);
  EXPECT_EQ(db->GetDeCentralMEV(719001), nullptr);
  EXPECT_EQ(db->GetHeatingControl(720001), nullptr);
  EXPECT_THROW(db->GetTableK1_Object("E1"), EProductDatabasesError);
  EXPECT_TRUE(db->PCDF2012RevisionText().isEmpty());

  db->CreatePCDBLists();
  EXPECT_TRUE(db->PCDBListsCreated());
  // A set of addresses: if two accessors returned the same list, the set would be smaller than the
  // table of names.
  std::set<const TProductList *> lists;
  for (const auto &l : kNamedLists)
    lists.insert(&((*db).*l.list)());
  EXPECT_EQ(lists.size(), std::size(kNamedLists)) << "each name its own list";
  db->DestroyPCDBLists();
  EXPECT_FALSE(db->PCDBListsCreated());
  EXPECT_THROW(db->Boilers2009List(), EProductDatabasesError);
}

// The dwelling model's lookups read the object's lists: once it is released they find nothing,
// as after DestroyPCDBLists.
TEST(ProductDatabasesLists, AReleasedObjectLeavesLookupsThatFindNothing) {
  // Made outside the block so that it outlives the database object; it carries just the reference
  // to unit 7 and looks the unit up when asked.
  const TBoiler2009 boiler(u"$105,210"_qs, kBoilerWithUnit);
  {
    TSingletonRef<TProductDatabasesSingle> db;
    db->CreatePCDBLists();
    ASSERT_TRUE(db->AddProductRecord(db->FGHR2009List(), TProductRecordClass::TFGHR, "$313,413",
                                     "7,8,1,2012/01/01,M,Recoup,R7,Q"));
    ASSERT_TRUE(
        db->AddProductRecord(db->BoilersSAP10List(), TProductRecordClass::TBoilerSap10, "$391,491",
                             "716001,2,0,u,M,B,Storage 1.5,medium,2019,,12.0,1000,,0.45,1"));
    ASSERT_TRUE(ProductFieldSeams().Sap10BoilerByIndex);
    EXPECT_NE(ProductFieldSeams().Sap10BoilerByIndex(716001), nullptr);
    EXPECT_NE(std::unique_ptr<TFGHR>(boiler.getIntegralFGHRInDatabase()), nullptr);
  }
  const auto &find = ProductFieldSeams().Sap10BoilerByIndex;
  // The seam may be empty by now, and calling an empty std::function throws, so it is tested
  // before the call. An empty seam and a lookup that finds nothing both count as correct.
  EXPECT_EQ(find ? find(716001) : nullptr, nullptr);
  EXPECT_EQ(std::unique_ptr<TFGHR>(boiler.getIntegralFGHRInDatabase()), nullptr);
}

// The dwelling model's fan-power factor reads the in-use factor table of the loaded lists; with
// no table the factor is 1.
TEST(ProductDatabasesLists, TheFanPowerFactorReadsTheLoadedTable) {
  TSingletonRef<TProductDatabasesSingle> db;
  db->CreatePCDBLists();
  const auto &factor = ProductFieldSeams().MVInUseFactorSFP;
  ASSERT_TRUE(factor);
  EXPECT_DOUBLE_EQ(factor(3, 0, false, false, 1000, false), 1.0);
  // The later results come from this line: 1.7 is its second field, 1.4 its third and 1.3 its
  // eighth. The first field, 3, is the ventilation type that the calls ask for.
  ASSERT_TRUE(db->AddProductRecord(db->MVInUseFactorsList(), TProductRecordClass::TMVInUseFactor,
                                   "$329,430", "3,1.7,1.4,1.0,0.7,0.85,1.5,1.3,-2,0.8,0.9,2012"));
  // Arguments: ventilation type, duct kind, approved, duct from the database, version, insulated.
  EXPECT_DOUBLE_EQ(factor(3, 0, false, false, 1000, false), 1.7);
  // Kind 4 with the same type picks another column: 1.3 when the system is approved, and 1.4 when
  // it is not but the duct comes from the database.
  EXPECT_DOUBLE_EQ(factor(3, 4, true, false, 1000, false), 1.3);
  EXPECT_DOUBLE_EQ(factor(3, 4, false, true, 1000, false), 1.4);
  db->DestroyPCDBLists();
  EXPECT_FALSE(ProductFieldSeams().MVInUseFactorSFP);
}

TEST_F(ProductDatabasesTest, ResetProductListsEmptiesEveryList) {
  LoadSap10(FixtureLines("pcdb10.dat"));
  // Without a $999 line: the end of the file ends the last section too.
  WriteLines(UserFile("pcdf2012.dat"),
             {"$001,400,2020,01,02", "$105,210,1,2020,01,01", "000011,1,1,u,m,b,Second"});
  Db().SetDataFileNames();
  Db().LoadPCDF2012();
  Db().LoadTableK1Defaults();
  // Shows that there was something to empty; on an object that was never filled, the checks after
  // the reset would pass without meaning anything.
  ASSERT_EQ(Db().PCDF2012RevisionText(), "400");
  ASSERT_GT(Db().BoilersSAP10List().Count(), 0);

  Db().ResetProductLists();
  for (const auto &l : kNamedLists)
    EXPECT_EQ((Db().*l.list)().Count(), 0) << l.name;
  // The heat network collection and Table K1 are not in the table of names, so they are checked by
  // themselves, as are the revision texts.
  EXPECT_EQ(Db().ComHeatingNetworkCollectionSAP10()->Count(), 0);
  EXPECT_TRUE(Db().TableK1List().empty());
  EXPECT_TRUE(Db().PCDF2012RevisionText().isEmpty());
  EXPECT_TRUE(Db().PCDF2009RevisionText().isEmpty());
}

// ---- Reading the older files ahead ----------------------------------------------------------

namespace {

// Every entry of every list in order (key, table and line), the revision records and the
// in-date flags: what a load leaves.
QStringList LoadedState(TProductDatabasesSingle &Db) {
  QStringList out;
  // Writes the number of entries first and then one string per entry. The key is included because
  // it decides the order, so a difference in sorting shows even where the records are equal.
  const auto add = [&](const char *name, const TProductList &list) {
    out << QString::fromLatin1(name) + " " + QString::number(list.Count());
    for (int i = 0; i < list.Count(); ++i)
      out << list.Keys(i) + "|" + list.Items(i)->TableStr() + "|" + list.Items(i)->OriginalStr() +
                 "|" + ProductRecordClassName(list.Items(i)->RecordClass());
  };
  for (const auto &l : kNamedLists)
    add(l.name, (Db.*l.list)());
  // Not in the table of names, so it is added by hand; without this line a difference in the 2012
  // fuel prices would go unnoticed.
  add("FuelPrices2012List", Db.FuelPrices2012List());
  for (const TDAT_FileInformation *info : {Db.BEDF2005_Inf(), Db.PCDF2009_Inf(), Db.PCDF2012_Inf()})
    out << info->Filename() + " " + info->RevisionNo() + " " +
               QString::number(info->RevisionDate());
  out << Db.PCDF2009RevisionText() + " " + Db.PCDF2012RevisionText();
  // The three flags as one string of digits, 111 when all three files are in date.
  out << QString::number(Db.BoilerDB2005IsInDate()) + QString::number(Db.BoilerDB2009IsInDate()) +
             QString::number(Db.BoilerDB2012IsInDate());
  return out;
}

// What the log categories were told, in order, while installed.
QStringList *gCategoryMessages = nullptr;
// The handler that was installed before; messages go on to it while nothing is being recorded.
QtMessageHandler gTestPreviousHandler = nullptr;
// Qt takes a plain function pointer as message handler, which cannot capture anything, so the
// target list is reached through a global pointer. The category may be null and is then written as
// an empty text.
void RecordCategoryMessage(QtMsgType Type, const QMessageLogContext &Context, const QString &Text) {
  if (gCategoryMessages)
    gCategoryMessages->append(QString::fromLatin1(Context.category ? Context.category : "") + ": " +
                              Text);
  else
    gTestPreviousHandler(Type, Context, Text);
}

} // namespace

// Adds a repeatable load of the three older files to the main fixture and drops what was read
// ahead afterwards.
class ProductDatabasesReadAheadTest : public ProductDatabasesTest {
protected:
  // bedf2005.dat, pcdf2009.dat and pcdf2012.dat loaded as start-up loads them (into the lists
  // as they are, without Reset); what the user, the event log and the log categories were
  // told, in order, and the lists.
  struct TLoad {
    // Kept apart so that a failed comparison shows where two loads differ: in the questions put,
    // the event log, the category messages or the resulting lists.
    QStringList Prompts, Log, Messages, State;
  };
  TLoad Load(bool Reset = true) {
    FPrompts.Clear();
    FLog.clear();
    // A log of its own for each load: the log stores a burst of one entry only once.
    FLogging.reset();
    // The listener of the base fixture need not be subscribed again: it reads through FLogging
    // when an event arrives and so finds the new log.
    FLogging.emplace();
    TLoad load;
    // Set before the handler is installed, so that the first message is already recorded.
    gCategoryMessages = &load.Messages;
    gTestPreviousHandler = qInstallMessageHandler(RecordCategoryMessage);
    // A fixed date, so that the in-date flags in the compared state are the same for each load.
    Db().SetClock([] { return Day(2020, 1, 20); });
    if (Reset)
      Db().ResetForLoading();
    // Chooses the paths anew, which is how a changed data folder reaches the load. The three loads
    // then run in a fixed order, because prompts, log and messages are compared in order.
    Db().SetDataFileNames();
    Db().LoadBEDF2005();
    Db().LoadPCDF2009();
    Db().LoadPCDF2012();
    // The previous handler goes back before the pointer is cleared and before the results are
    // collected, so the comparison itself records nothing.
    qInstallMessageHandler(gTestPreviousHandler);
    gCategoryMessages = nullptr;
    load.Prompts = FPrompts.Texts();
    load.Log = FLog;
    load.State = LoadedState(Db());
    return load;
  }
  void TearDown() override {
    // The readings are static and would outlive the database object; dropped here, they cannot be
    // taken by the next test.
    TProductDatabasesSingle::DropOlderFilesReadAhead();
    ProductDatabasesTest::TearDown();
  }
};

// Lines the classes refuse and a maker the list refuses, in each file; the serial load and the
// one that takes the readings ahead leave the same lists and say the same things in the same
// order.
TEST_F(ProductDatabasesReadAheadTest, GivesWhatTheSerialLoadGives) {
  WriteLines(UserFile("bedf2005.dat"),
             {"$001,300,2019,12,01", "$102,207,1,2019,12,01", "000001,Maker A",
              "000001,Maker A twice", "$103,206,1,2019,12,01", "000100,1,1,u,m,b,Old boiler",
              "not a boiler", "$999"});
  WriteLines(UserFile("pcdf2009.dat"),
             {"$001,386,2020,01,02", "$102,207,1,2020,01,01", "000001,Maker One",
              "000002,Maker Two", "$301,207,1,2020,01,01", "000002,Maker Two again",
              "000003,Maker Three", "$104,208,1,2020,01,01", "000010,1,1,u,m,b,Boiler 2009", "x,y",
              "$999"});
  WriteLines(UserFile("pcdf2012.dat"),
             {"$001,400,2020,01,02", "$102,207,1,2020,01,01", "000001,Maker One",
              "000001,Maker One again", "$105,210,1,2020,01,01", "000011,1,1,u,m,b,Second", "bad",
              "$313,413,1,2020,01,01", "000020,1,0,u,m,b,Fghr", "$105,210,1,2020,01,01",
              "000012,1,1,u,m,b,Third", "$999"});
  const TLoad serial = Load();
  // The log has to hold something, or comparing the two logs would prove nothing about refused
  // entries.
  ASSERT_FALSE(serial.Log.isEmpty()) << "the fixture has entries that are refused";
  ASSERT_GT(Db().Boilers2009List().Count(), 0);

  // The counter runs on over the whole program, so the test looks at the difference and not at the
  // value.
  const int taken = TProductDatabasesSingle::OlderFilesReadAheadTaken();
  TProductDatabasesSingle::ReadOlderFilesAhead();
  // Waits for the workers, so that the load meets finished readings and the count of those taken
  // is certain.
  TProductDatabasesSingle::WaitForOlderFilesReadAhead();
  const TLoad ahead = Load();
  // One for each of the three files. Equal lists alone would also result if the readings had been
  // ignored and the files read again.
  EXPECT_EQ(TProductDatabasesSingle::OlderFilesReadAheadTaken(), taken + 3);
  EXPECT_EQ(ahead.Prompts, serial.Prompts);
  EXPECT_EQ(ahead.Log, serial.Log);
  EXPECT_EQ(ahead.Messages, serial.Messages);
  EXPECT_EQ(ahead.State, serial.State);
}

// Loaded again into the lists of the first load: the files whose makers lists (which refuse or
// ignore duplicates) already hold makers are read by their loaders, the one that only adds to
// lists that take duplicates is taken, and the lists and what is told come out as a second
// load without reading ahead.
TEST_F(ProductDatabasesReadAheadTest, ListsAlreadyFilledComeOutAsWithoutReadingAhead) {
  WriteLines(UserFile("bedf2005.dat"),
             {"$001,300,2019,12,01", "$102,207,1,2019,12,01", "000001,Maker A",
              "$103,206,1,2019,12,01", "000100,1,1,u,m,b,Old boiler", "$999"});
  WriteLines(UserFile("pcdf2009.dat"),
             {"$001,386,2020,01,02", "$102,207,1,2020,01,01", "000001,Maker One",
              "$104,208,1,2020,01,01", "000010,1,1,u,m,b,Boiler 2009", "$999"});
  WriteLines(UserFile("pcdf2012.dat"),
             {"$001,400,2020,01,02", "$105,210,1,2020,01,01", "000011,1,1,u,m,b,Boiler 2009",
              "000012,1,1,u,m,b,Another", "bad", "$999"});
  Load();
  const int once = Db().Boilers2009List().Count();
  ASSERT_GT(once, 0);
  // Without the reset, the lists still hold the first load: makers are refused or ignored as
  // repeats, while boilers are added a second time.
  const TLoad serial = Load(false);
  ASSERT_FALSE(serial.Log.isEmpty()) << "the makers of the second load are refused";
  ASSERT_EQ(Db().Boilers2009List().Count(), 2 * once) << "the boilers are held twice";

  // Brings the lists back to the same starting point, one load into empty lists, before the run
  // that uses the readings.
  Load();
  const int taken = TProductDatabasesSingle::OlderFilesReadAheadTaken();
  TProductDatabasesSingle::ReadOlderFilesAhead();
  TProductDatabasesSingle::WaitForOlderFilesReadAhead();
  const TLoad ahead = Load(false);
  // Just pcdf2012.dat counts as taken: its lines here have no makers table. The other two files
  // have one, and their makers lists are no longer empty.
  EXPECT_EQ(TProductDatabasesSingle::OlderFilesReadAheadTaken(), taken + 1);
  EXPECT_EQ(ahead.Prompts, serial.Prompts);
  EXPECT_EQ(ahead.Log, serial.Log);
  EXPECT_EQ(ahead.Messages, serial.Messages);
  EXPECT_EQ(ahead.State, serial.State);
}

// A file replaced after it was read ahead (an online update), or a data folder changed, is
// read again by the load: its lists are those of the file as it is then.
TEST_F(ProductDatabasesReadAheadTest, AChangedFileIsReadAgain) {
  const QString file = UserFile("pcdf2012.dat");
  WriteLines(file, {"$001,400,2020,01,02", "$105,210,1,2020,01,01", "000011,1,1,u,m,b,Old"});
  TProductDatabasesSingle::ReadOlderFilesAhead();
  TProductDatabasesSingle::WaitForOlderFilesReadAhead();
  // Overwrites the file after its reading is complete. A load that trusted the reading would show
  // Old and revision 400.
  WriteLines(file, {"$001,401,2020,01,03", "$105,210,1,2020,01,01", "000011,1,1,u,m,b,New",
                    "000012,1,1,u,m,b,Newer"});
  const int stale = TProductDatabasesSingle::OlderFilesReadAheadStale();
  const TLoad updated = Load();
  // One more and not three: the other two older files do not exist in this test and do not count
  // as stale.
  EXPECT_EQ(TProductDatabasesSingle::OlderFilesReadAheadStale(), stale + 1);
  EXPECT_EQ(Models(Db().Boilers2009List()), (QStringList{"New", "Newer"}));
  EXPECT_EQ(Db().PCDF2012RevisionText(), "401");
  // No reading is left by now, so this load goes to the file directly and serves as the standard
  // for the one before.
  const TLoad serial = Load();
  EXPECT_EQ(updated.State, serial.State);

  // Read ahead from one data folder, loaded from another.
  TProductDatabasesSingle::ReadOlderFilesAhead();
  TProductDatabasesSingle::WaitForOlderFilesReadAhead();
  const QString other = FDir.filePath("other");
  ASSERT_TRUE(QDir().mkpath(other));
  WriteLines(other + "/pcdf2012.dat",
             {"$001,402,2020,01,04", "$105,210,1,2020,01,01", "000013,1,1,u,m,b,Elsewhere"});
  // Changed after the reading was made; Load picks up the new folder through SetDataFileNames and
  // finds that the reading belongs to another path.
  QelSettings().UserDateSourceFolderUserDefined = other;
  Load();
  // Put back at once, since the checks below do not need the other folder.
  QelSettings().UserDateSourceFolderUserDefined = UserFolder();
  EXPECT_EQ(Models(Db().Boilers2009List()), QStringList{"Elsewhere"});
  // The file in the first folder did not change this time, so a different path is enough to make a
  // reading stale.
  EXPECT_EQ(TProductDatabasesSingle::OlderFilesReadAheadStale(), stale + 2);
}

// The real files read ahead give every record field for field as the serial load does.
TEST_F(ProductDatabasesReadAheadTest, RealFilesGiveTheSameLists) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString dir = vuvtest::SharedDir() + "/anchors/pcdb/";
  // Copied into the user folder because reading ahead finds its files through the folder settings,
  // not through a name set on the information record.
  for (const char *name : {"bedf2005.dat", "pcdf2009.dat", "pcdf2012.dat"})
    ASSERT_TRUE(QFile::copy(dir + name, UserFile(name))) << name;
  const TLoad serial = Load();
  TProductDatabasesSingle::ReadOlderFilesAhead();
  // No wait before this load, unlike the tests above, so it has to give the same result when it
  // meets a reading that is not finished.
  const TLoad ahead = Load(); // taken while the workers may still be reading
  EXPECT_EQ(ahead.Prompts, serial.Prompts);
  EXPECT_EQ(ahead.Log, serial.Log);
  EXPECT_EQ(ahead.Messages, serial.Messages);
  EXPECT_EQ(ahead.State.size(), serial.State.size());
  // Compared inside EXPECT_TRUE so that a failure does not print both lists, which hold a string
  // for each record of three real files; the size check above gives a first hint.
  EXPECT_TRUE(ahead.State == serial.State);
}

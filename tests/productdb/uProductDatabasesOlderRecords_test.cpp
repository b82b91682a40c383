// Every entry of the lists the older product files fill holds the record of its class: the
// makers, the SAP 2001 boiler, WWHR, MVHR ducts, in-use factors, the older heat networks, fuel
// prices, costs and postcodes among them, as many as the raw file has lines for each table.

#include "MVInUseFactor.h"
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "TestSupport.h"
#include "WWHR.h"
#include "uBoilerMakerRecord.h"
#include "uMVHRDuctRecord.h"
#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <typeinfo>

namespace {

// Data lines of each table ("$code,format"), every section, counted from the raw file.
std::map<QString, int> RawLines(const QString &Path) {
  std::map<QString, int> lines;
  QFile f(Path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(Path);
  QString table;
  for (const QByteArray &raw : f.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).remove('\r');
    // Lines after the $999 end mark are not counted, just as the loaders stop there.
    if (line.startsWith("$999"))
      break;
    if (line.startsWith('$')) {
      // The first two fields make the key, so a header such as $105,210,1,2020,01,01 counts under
      // "$105,210" and a table split into several sections adds up under one key.
      table = line.section(',', 0, 1).trimmed();
      continue;
    }
    if (!line.isEmpty() && !line.startsWith('#'))
      ++lines[table];
  }
  return lines;
}

// The distinct first fields of a table's lines.
std::set<int> RawIndexes(const QString &Path, const QString &Table) {
  // A set, because the makers lists hold one entry per index however often the file repeats it.
  // Leading zeros go in toInt, so 000001 and 1 are the same index.
  std::set<int> out;
  QFile f(Path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QString table;
  for (const QByteArray &raw : f.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).remove('\r');
    if (line.startsWith('$'))
      table = line.section(',', 0, 1).trimmed();
    else if (table == Table && !line.isEmpty() && !line.startsWith('#'))
      out.insert(line.section(',', 0, 0).toInt());
  }
  return out;
}

// Every entry of the list has a record of exactly that class.
void ExpectTyped(const TProductList &List, const std::type_info &Type, const char *Name) {
  // typeid on the dereferenced record gives its dynamic type, so a record of a derived class does
  // not count, and neither does an entry without a record. Either one leaves typed below Count().
  int typed = 0;
  for (const auto &entry : List)
    if (entry->Record() && typeid(*entry->Record()) == Type)
      ++typed;
  EXPECT_EQ(typed, List.Count()) << Name;
  // Without this an empty list would pass, since 0 typed entries equal a count of 0.
  EXPECT_GT(List.Count(), 0) << Name;
}

} // namespace

// Gives each test its own user and common data folders under one temporary directory, recorded
// prompts instead of dialogs, and a database object with empty lists.
class OlderRecordsInTheListsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // The settings object is shared by the whole test program, so the user's folder is kept here
    // and put back in TearDown; otherwise later tests would look into a deleted directory.
    FSavedUserFolder = QelSettings().UserDateSourceFolderUserDefined;
    QelSettings().UserDateSourceFolderUserDefined = FDir.filePath("user");
    ASSERT_TRUE(QDir().mkpath(FDir.filePath("user")));
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.filePath("common"));
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    FDb.emplace();
    Db().CreatePCDBLists();
  }
  // Releases in the reverse order of SetUp, the database before the logging singleton, and then
  // restores the two folder settings.
  void TearDown() override {
    Db().DestroyPCDBLists();
    FDb.reset();
    FLogging.reset();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
    QelSettings().UserDateSourceFolderUserDefined = FSavedUserFolder;
  }
  TProductDatabasesSingle &Db() { return **FDb; }

  QTemporaryDir FDir;
  QString FSavedUserFolder;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  TRecordingPromptService FPrompts;
  // Takes the address of FPrompts, so it has to be declared after it: members are built in this
  // order and destroyed backwards, which keeps the recorder alive as long as it is installed.
  TScopedPromptService FScopedPrompts{&FPrompts};
  std::optional<TSingletonRef<TProductDatabasesSingle>> FDb;
};

TEST_F(OlderRecordsInTheListsTest, Pcdf2012) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString path = vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat";
  // Not const, because operator[] adds a missing table with 0 lines. A table absent from the file
  // then shows up as a failed "more than 0" check in ExpectTyped, not as an exception.
  std::map<QString, int> raw = RawLines(path);
  // The file name is set directly on the information record after the reset, so the load reads the
  // shared file and not one from the user folder.
  Db().ResetForLoading();
  Db().PCDF2012_Inf()->SetFilename(path);
  Db().LoadPCDF2012();

  // Pairs each list with the one table that feeds it from this file. The count shows that no line
  // was lost, the type that the line became a record of the right class.
  const struct {
    const TProductList &list;
    const std::type_info &type;
    const char *name;
    int lines;
  } lists[] = {
      {Db().PostcodeRegions2012List(), typeid(TTable171PostcodeRegion2012), "postcodes",
       raw["$172,272"]},
      {Db().WWHR2009List(), typeid(TWWHR), "WWHR", raw["$353,453"]},
      {Db().MVHRDuct2012List(), typeid(TMVHRDuct_2012), "ducts", raw["$341,441"]},
      {Db().HeatNetworks2012List(), typeid(TComHeatingNetwork), "heat networks", raw["$501,601"]},
      {Db().FuelPrices2012List(), typeid(TTable191Fuel2005), "fuel prices", raw["$191,292"]},
      {Db().IndicativeCostsList(), typeid(TTable181Cost), "costs", raw["$181,283"]},
      {Db().HeatingControls2012List(), typeid(THeatingControl), "controls", raw["$371,471"]},
      {Db().HeatPumps2009List(), typeid(THeatPump2009), "heat pumps", raw["$362,464"]},
      {Db().CentralMEV2009List(), typeid(TCentralMEV_MVHR_2009), "central MEV", raw["$323,426"]},
      {Db().FGHR2009List(), typeid(TFGHR), "FGHRS", raw["$313,413"]},
  };
  for (const auto &l : lists) {
    EXPECT_EQ(l.list.Count(), l.lines) << l.name;
    ExpectTyped(l.list, l.type, l.name);
  }
  // Makers are compared with the distinct indexes, not with the lines, because the list refuses a
  // second maker of the same index.
  EXPECT_EQ(Db().BoilerMakers2012List().Count(), int(RawIndexes(path, "$102,207").size()));
  ExpectTyped(Db().BoilerMakers2012List(), typeid(TBoilerMaker2005), "makers");

  // the records give what the entries did
  const TProductRecord *duct = Db().MVHRDuct2012List().Items(0);
  // The entry answers Index, Model and Name through its own methods; these checks hold them equal
  // to the fields of the typed record behind it.
  EXPECT_EQ(duct->Index(), duct->As<TMVHRDuct_2012>()->Index);
  EXPECT_EQ(duct->Model(), duct->As<TMVHRDuct_2012>()->Model);
  for (const auto &maker : Db().BoilerMakers2012List())
    ASSERT_EQ(maker->Name(), maker->As<TBoilerMaker2005>()->Name);
}

TEST_F(OlderRecordsInTheListsTest, Pcdf2009AndBedf2005) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2009.dat");
  VUV_REQUIRE_SHARED("anchors/pcdb/bedf2005.dat");
  const QString path2009 = vuvtest::SharedDir() + "/anchors/pcdb/pcdf2009.dat";
  std::map<QString, int> raw = RawLines(path2009);
  Db().ResetForLoading();
  Db().PCDF2009_Inf()->SetFilename(path2009);
  Db().LoadPCDF2009();
  // Some lists are shared between files: WWHR2009List is filled from $351,451 here and from
  // $353,453 in the 2012 file, so the expected table differs although the list is the same.
  const struct {
    const TProductList &list;
    const std::type_info &type;
    const char *name;
    int lines;
  } lists[] = {
      {Db().MVInUseFactorsList(), typeid(TMVInUseFactor), "in-use factors", raw["$329,430"]},
      {Db().PostcodeRegions2009List(), typeid(TTable171PostcodeRegion), "postcodes",
       raw["$171,271"]},
      {Db().WWHR2009List(), typeid(TWWHR), "WWHR", raw["$351,451"]},
      {Db().IndicativeCostsList(), typeid(TTable181Cost), "costs", raw["$181,281"]},
      {Db().FuelPrices2009List(), typeid(TTable191Fuel2005), "fuel prices", raw["$191,292"]},
  };
  for (const auto &l : lists) {
    EXPECT_EQ(l.list.Count(), l.lines) << l.name;
    ExpectTyped(l.list, l.type, l.name);
  }
  // Just the class is checked here; the count would need the distinct indexes of two maker tables.
  ExpectTyped(Db().BoilerMakers2009List(), typeid(TBoilerMaker2005), "makers 2009");
  // the in-use factors the dwelling model looks up are the records themselves
  const TMVInUseFactor *factor = Db().MVInUseFactorsList().Items(0)->As<TMVInUseFactor>();
  ASSERT_NE(factor, nullptr);
  EXPECT_GT(factor->SystemType, 0);

  const QString path2005 = vuvtest::SharedDir() + "/anchors/pcdb/bedf2005.dat";
  // Counted again for the second file; the expected numbers of the first were already copied into
  // the table above.
  raw = RawLines(path2005);
  // Empties what the 2009 file left before the 2005 file is loaded.
  Db().ResetForLoading();
  Db().BEDF2005_Inf()->SetFilename(path2005);
  Db().LoadBEDF2005();
  EXPECT_EQ(Db().FuelPrices2005List().Count(), raw["$191,291"]);
  ExpectTyped(Db().FuelPrices2005List(), typeid(TTable191Fuel2005), "fuel prices 2005");
  ExpectTyped(Db().BoilerMakers2005List(), typeid(TBoilerMaker2005), "makers 2005");
}

TEST_F(OlderRecordsInTheListsTest, Sap2001BoilerDatabaseOfHandMadeLines) {
  // bedf.dat is not public: a file in its layout, in the user data folder.
  QFile f(FDir.filePath("user/bedf.dat"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The second boiler ends at its efficiency, 88.1, and the second maker after its street, so
  // shortened lines have to be accepted. The $103,206 section is empty and must not raise a
  // prompt.
  f.write("$001,250,2004,06,01\r\n"
          "$101,204\r\n"
          "# boilers\r\n"
          "001234,000056,Maker Ltd,Classic 30,Q1,G123,1990,1999,1,2,1,2,0,1,1,9.5,30,D,B,72.5,3,"
          "1,2,1,0,0.1,0.2,0,1,0,110,25,2,65,1.5,1,0,0.5,2001/Jan/01\r\n"
          "001235,000057,Other Ltd,Combi 24,,G124,1995,2001,1,1,1,2,1,1,1,8,24,B,A,88.1\r\n"
          "$102,205\r\n"
          "000056,Maker Ltd,1 Street,Town,,,,,,AB1 2CD,0123 456,www.maker.example\r\n"
          "000057,Other Ltd,2 Road\r\n"
          "$103,206\r\n"
          "$999\r\n");
  f.close();
  // Called without SetDataFileNames: LoadBEDF finds bedf.dat in the user folder by itself.
  Db().LoadBEDF();
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  ASSERT_EQ(Db().Boilers2001List().Count(), 2);
  ExpectTyped(Db().Boilers2001List(), typeid(TBoiler), "SAP 2001 boilers");
  ASSERT_EQ(Db().BoilerMakersList().Count(), 2);
  ExpectTyped(Db().BoilerMakersList(), typeid(TBoilerMaker), "SAP 2001 makers");
  // Looked up by key and not by position, so the test does not depend on the order in the list.
  // The qualifier of this boiler is empty and its key is the model alone.
  const int combi = Db().Boilers2001List().IndexOf("Combi 24");
  ASSERT_GE(combi, 0);
  const TBoiler *boiler = Db().Boilers2001List().ItemAs<TBoiler>(combi);
  EXPECT_EQ(boiler->Index, 1235);
  EXPECT_DOUBLE_EQ(boiler->Efficiency, 88.1);
  // The 2001 makers are found by name, unlike the 2009 list, whose key is the maker's index.
  const int maker = Db().BoilerMakersList().IndexOf("Maker Ltd");
  ASSERT_GE(maker, 0);
  EXPECT_EQ(Db().BoilerMakersList().ItemAs<TBoilerMaker>(maker)->URL, "www.maker.example");
}

// The older engines' database prices come from the list of their own file: the SAP 2005
// routines from pcdf2009.dat, the SAP 2009/2012 ones from pcdf2012.dat, with its key rule.
TEST_F(OlderRecordsInTheListsTest, FuelPricesOfEachFile) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2009.dat");
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  // One reset before both loads, so the prices of the two files are held side by side, as the two
  // sets of routines need them.
  Db().ResetForLoading();
  Db().PCDF2009_Inf()->SetFilename(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2009.dat");
  Db().PCDF2012_Inf()->SetFilename(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
  Db().LoadPCDF2009();
  Db().LoadPCDF2012();
  ASSERT_GT(Db().FuelPrices2009List().Count(), 0);
  ASSERT_GT(Db().FuelPrices2012List().Count(), 0);

  // Standard tariff: "4,30,0,15.32" in pcdf2009.dat, "4,30,67,15.32" in pcdf2012.dat.
  const V98FuelsRecord &standard = V98FuelsRow(20);
  // The price, 15.32, is the same in both files and cannot tell them apart; the standing charge
  // can, being 0 in the 2009 file and 67 in the 2012 file.
  EXPECT_EQ(GetAdditionalStandingChargeV98(standard, true, true), 0);
  EXPECT_EQ(GetAdditionalStandingChargeV99(standard, true, 992), 67);
  EXPECT_DOUBLE_EQ(GetFuelUnitPriceV99(standard, true, 992), 15.32);
  EXPECT_DOUBLE_EQ(GetFuelUnitPriceV98(standard, true, true), 15.32);
  // LNG (1,8) is only in pcdf2009.dat.
  EXPECT_DOUBLE_EQ(GetFuelUnitPriceV98(V98FuelsRow(2), true, true), 4.32);
  // A fuel the file does not hold gives a price of -1 but a standing charge of 0, so the price is
  // what tells a caller that nothing was found.
  EXPECT_EQ(GetFuelUnitPriceV99(V98FuelsRow(2), true, 992), -1);
  EXPECT_EQ(GetAdditionalStandingChargeV99(V98FuelsRow(2), true, 992), 0);

  // The V99 lookup does not use the fuel's own code for every row: several codes of categories 5
  // and 6 are led to one shared code, 47 or 48, while row 47 keeps its own.
  const struct {
    int row;
    double price, charge;
  } keyed[] = {
      {30, 5.27, 95}, // heat from boilers - mains gas, category 5: code 47
      {48, 5.27, 95}, // category 5 code 56: code 47
      {42, 3.69, 0},  // heat from CHP, category 6: code 48
      {40, 3.69, 0},  // waste heat, code 45: category 6 code 48
      {41, 3.69, 0},  // geothermal, code 46: category 6 code 48
      {47, 7.10, 0},  // biodiesel, category 2 code 73 as it stands
      {1, 4.32, 95},
  };
  for (const auto &k : keyed) {
    EXPECT_DOUBLE_EQ(GetFuelUnitPriceV99(V98FuelsRow(k.row), true, 992), k.price) << k.row;
    EXPECT_EQ(GetAdditionalStandingChargeV99(V98FuelsRow(k.row), true, 992), k.charge) << k.row;
  }

  // Indicative costs of table 181 in pcdf2012.dat: "A,0,2,1,100,,350,..." is a range,
  // "@,0,1,1,7.0,..." a price per item.
  EXPECT_EQ(GetIndicativeCostText("A", "$181,283", 3), QString::fromUtf8("£100.00 - £350.00"));
  // The quantity, 3, multiplies a price per item, 3 x 7.0 = 21.00, and leaves a range as it
  // stands.
  EXPECT_EQ(GetIndicativeCostText("@", "$181,283", 3), QString::fromUtf8("£21.00"));
  // A table that was not loaded gives an empty text, not an error.
  EXPECT_EQ(GetIndicativeCostText("A", "$181,999", 3), "");
}

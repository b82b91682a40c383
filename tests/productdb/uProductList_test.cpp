/*
 * Checks how product lines become typed records and how a list keeps those records in order. A
 * record class, a table string and a comma-separated line go into a TProductRecord, through its
 * constructor or through Make, and the tests read back its index, model, name and concrete record
 * type. The list takes ownership of records through Add or Append and gives them back by key
 * order, under a chosen key and duplicate policy. Expected orders are written out by hand, worked
 * out with Qt's own comparison, or taken from a second list filled one record at a time. Where
 * several records share a model, the index in the line tells them apart.
 */
#include "MVInUseFactor.h"
#include "OlderProductTables.h"
#include "Sap10ProductRecords.h"
#include "WWHR.h"
#include "uBoilerMakerRecord.h"
#include "uMVHRDuctRecord.h"
#include "uProductList.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using C = TProductRecordClass;

// Builds a heat pump entry in which just the index and the model vary. The model goes in last, as
// the eighth comma-separated field, so it must hold no comma itself. The index must be numeric
// text if a test is to recognise the entry by Index() later.
std::unique_ptr<TProductRecord> HeatPump(const QString &index, const QString &model) {
  return std::make_unique<TProductRecord>(C::THeatPump2009, "$362,464",
                                          index + ",020045,0,2011/May/25 12:40,1.01,Maker,Brand," +
                                              model);
}

// Goes through the list by its iterators, so the result shows the order that iteration gives.
// Entries with equal keys still show up as different numbers.
QStringList Indexes(const TProductList &list) {
  QStringList out;
  for (const auto &r : list)
    out << QString::number(r->Index());
  return out;
}

} // namespace

// Three of the five models differ only in case: beta (1), BETA (3) and Beta (5). They tie, so they
// stand newest first as 5, 3, 1, between Alpha (2) and gamma (4). IndexOf lands on the first of
// the tied run, position 1, whatever case the caller uses, and gives -1 for a key that is not
// held.
TEST(ProductList, SortedByKeyWithoutCaseAndLastReadFirst) {
  TProductList list(TProductList::lkModel, TProductList::dupAccept);
  list.Add(HeatPump("1", "beta"));
  list.Add(HeatPump("2", "Alpha"));
  list.Add(HeatPump("3", "BETA"));
  list.Add(HeatPump("4", "gamma"));
  list.Add(HeatPump("5", "Beta"));
  EXPECT_EQ(Indexes(list), (QStringList{"2", "5", "3", "1", "4"}));
  EXPECT_EQ(list.IndexOf("bEtA"), 1);
  EXPECT_EQ(list.IndexOf("delta"), -1);
}

// The third constructor argument decides what happens without a key. Left at its default, adding
// 1, 2, 3 reads back as 3, 2, 1; given as false, the entries keep the order they were added in.
TEST(ProductList, WithoutKeyTheNewestComesFirst) {
  TProductList list(TProductList::lkNone, TProductList::dupAccept);
  for (const char *i : {"1", "2", "3"})
    list.Add(HeatPump(i, "x"));
  EXPECT_EQ(Indexes(list), (QStringList{"3", "2", "1"}));

  TProductList collection(TProductList::lkNone, TProductList::dupAccept, false);
  for (const char *i : {"1", "2", "3"})
    collection.Add(HeatPump(i, "x"));
  EXPECT_EQ(Indexes(collection), (QStringList{"1", "2", "3"}));
}

// The index key is the number without its leading zeros, so "000001" and "1" clash. With
// dupIgnore, Add returns false and the entry already held stays, here Alpha Therm. With dupError,
// Add throws and the list keeps its single entry, so a caller can catch the error and go on using
// the list.
TEST(ProductList, DuplicatePolicies) {
  const auto maker = [](const char *line) {
    return std::make_unique<TProductRecord>(C::TBoilerMaker2005, QString(), line);
  };
  TProductList ignoring(TProductList::lkIndex, TProductList::dupIgnore);
  EXPECT_TRUE(ignoring.Add(maker("000001,Alpha Therm")));
  EXPECT_FALSE(ignoring.Add(maker("1,Someone else")));
  ASSERT_EQ(ignoring.Count(), 1);
  EXPECT_EQ(ignoring.Items(0)->Name(), "Alpha Therm");
  EXPECT_EQ(ignoring.Keys(0), "1");

  TProductList rejecting(TProductList::lkIndex, TProductList::dupError);
  rejecting.Add(maker("000001,Alpha Therm"));
  EXPECT_THROW(rejecting.Add(maker("000001,Again")), EProductListError);
  EXPECT_EQ(rejecting.Count(), 1);
}

// The table string takes part in finding the model, not the class alone. For TBoiler2009 the model
// Wm is the seventh field under "$105,210" but the sixth under "$104,208", whose line has one
// field fewer before the date. An index that is not a number, or an empty line, gives -1, while
// the model is still read if it is there. The fuel table gives 0 although its line begins with 1,
// because such tables have no index.
TEST(ProductRecord, ReadsIndexAndModelByLayout) {
  const struct {
    C recordClass;
    const char *table;
    const char *line;
    int index;
    const char *model;
  } cases[] = {
      {C::TBoiler2009, "$105,210", "000098,000005,1,2010/Sep/13,Baxi,Baxi Heating,Wm,20/3rs", 98,
       "Wm"},
      {C::TBoiler2009, "$104,208", "000098,000005,2010/Sep/13,Baxi,Baxi Heating,Wm,20/3rs", 98,
       "Wm"},
      {C::TBoiler2009, "$143,243", "692001,300900,1,2011/Sep/08,5.03,SAP,Illustrative,Ex 1", 692001,
       "Ex 1"},
      {C::TBoiler2009, "$142,242", "040001,000005,2010/Sep/08,5.03,Baxi,Baxi,Ecogen", 40001,
       "Ecogen"},
      // The SAP 10 boiler reads every field of its format: these lines are complete.
      {C::TBoilerSap10, "$143,244", "1,2,0,u,5.03,Manu,Brand,Model,Q,2019,,1,,1,2,1,1,A,,,,,,,,1,0",
       1, "Model"},
      {C::TBoilerSap10, "$105,211",
       "1,2,0,u,Manu,Brand,Model,Q,,2019,,1,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", 1,
       "Model"},
      {C::TBoiler2005, "$103,206", "010641,000001,Alpha Therm,Alpha,CD32C", 10641, "CD32C"},
      {C::TFGHR, "$312,412", "060001,020006,2010/Apr/06,Zenex,Zenex,GasSaver", 60001, "GasSaver"},
      {C::TFGHR, "$313,413", "060001,020006,0,2010/Apr/06,Zenex,Zenex,GasSaver", 60001, "GasSaver"},
      {C::THeatPump2009, "$361,462", "100011,020045,2011,1.01,Daikin,Altherma,ERHQ", 100011,
       "ERHQ"},
      {C::TCentralMEV_MVHR_2009, "$321,425", "500002,020002,2013,Vent Axia,Vent Axia,MVDC", 500002,
       "MVDC"},
      {C::TBoiler2009, "$105,210", "abc,1,1,u,m,b,Model", -1, "Model"},
      {C::TBoiler2009, "$105,210", "", -1, ""},
      {C::TTable191Fuel2005, "", "1,1,95,4.32,2015/Dec/08 14:40", 0, ""},
  };
  for (const auto &c : cases) {
    // The constructor is used directly here, so the record lives on the stack. The line and table
    // string must come back unchanged, whatever was parsed out of them.
    const TProductRecord r(c.recordClass, c.table, c.line);
    EXPECT_EQ(r.Index(), c.index) << c.line;
    EXPECT_EQ(r.Model(), c.model) << c.line;
    EXPECT_EQ(r.TableStr(), c.table);
    EXPECT_EQ(r.OriginalStr(), c.line);
  }
  // The name must match the enumerator letter for letter; other tests use it to label their
  // failures.
  EXPECT_EQ(ProductRecordClassName(C::TComHeatingNetwork_DB_SAP10), "TComHeatingNetwork_DB_SAP10");
}

// Made entries share blocks of memory: enough of them to fill several blocks, made on two
// threads, outlive the threads that made them, stay intact while others are freed around them
// and are all freed (the leak check sees any block kept).
TEST(ProductRecord, EntriesOutliveTheThreadThatMadeThemAndFreeInAnyOrder) {
  // The number goes into both the index and the model, so an entry whose memory was overwritten by
  // a neighbour would no longer match its own line.
  const auto line = [](int i) {
    return QString::number(i) + ",000005,1,2010/Sep/13,Baxi,Baxi Heating,Model " +
           QString::number(i) + ",20/3rs";
  };
  // Thread 0 makes the entries numbered 0 to 399 and thread 1 those from 400 to 799, so no number
  // occurs twice.
  constexpr int perThread = 400;
  std::vector<std::unique_ptr<TProductRecord>> made[2];
  // Each thread appends to its own vector, made[t], so the vectors need no lock. The number t is
  // captured by value because the loop variable changes while the threads run. Both threads are
  // joined before the main thread touches the entries.
  std::thread makers[2];
  for (int t = 0; t < 2; ++t)
    makers[t] = std::thread([&, t] {
      for (int i = 0; i < perThread; ++i)
        made[t].push_back(
            TProductRecord::Make(C::TBoiler2009, "$105,210", line(t * perThread + i)));
      // A refused line frees what was carved for it.
      EXPECT_THROW(TProductRecord::Make(C::TBoilerSap10, "$105,211", "x"), EProductLineError);
    });
  for (std::thread &maker : makers)
    maker.join();
  // Every other entry of the first thread goes, then the second thread's from the last.
  for (int i = 0; i < perThread; i += 2)
    made[0][std::size_t(i)].reset();
  // Taking entries from the back frees them in the reverse of the order they were made in, whereas
  // the first thread's entries were freed forwards with gaps between them.
  while (!made[1].empty())
    made[1].pop_back();
  // The 200 odd-numbered entries of the first thread are left, each having had its neighbours
  // freed. Everything read from them must still be their own: index, model, full line and the
  // typed record.
  for (int i = 1; i < perThread; i += 2) {
    const TProductRecord &r = *made[0][std::size_t(i)];
    EXPECT_EQ(r.Index(), i);
    EXPECT_EQ(r.Model(), "Model " + QString::number(i));
    EXPECT_EQ(r.OriginalStr(), line(i));
    ASSERT_NE(r.As<TBoiler2009>(), nullptr);
  }
}

#if defined(__SANITIZE_ADDRESS__)
// An entry freed while its block lives on is still caught when it is read again.
TEST(ProductRecordDeathTest, ReadingAFreedEntryIsCaught) {
  // The "threadsafe" style starts the test program again for the child process instead of carrying
  // on from a plain fork, which matters in a program whose other tests start threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The entry named kept stays alive so that the memory block is not given back when freed goes.
  // The expected text is the one AddressSanitizer prints for memory the program itself has marked
  // as unusable. Memory returned to the heap would be reported as heap-use-after-free instead, so
  // the match also shows that the block was still held.
  EXPECT_DEATH(
      {
        auto kept = TProductRecord::Make(C::TBoiler2009, "$105,210",
                                         "1,000005,1,2010/Sep/13,Baxi,Baxi Heating,Kept,20/3rs");
        auto freed = TProductRecord::Make(C::TBoiler2009, "$105,210",
                                          "2,000005,1,2010/Sep/13,Baxi,Baxi Heating,Gone,20/3rs");
        const TProductRecord *dangling = freed.get();
        freed.reset();
        std::fprintf(stderr, "%d\n", dangling->Index());
      },
      "use-after-poison");
}
#endif

// The same line is tried through both ways of building an entry, because the refusal must not
// depend on which one the caller picked. "X1" stands where the index belongs, and these classes
// throw rather than fall back to -1 as TBoiler2009 does for "abc".
TEST(ProductRecord, Sap10RecordsRefuseAnIndexThatIsNotANumber) {
  const struct {
    C recordClass;
    const char *table;
  } cases[] = {
      {C::TBoilerSap10, "$105,211"},         {C::THeatPumpSAP10, "$362,465"},
      {C::THeatingControlSAP10, "$371,473"}, {C::TCentralMEV_MVHR_SAP10, "$323,431"},
      {C::TDeCentralMEV_SAP10, "$322,428"},  {C::TComHeatingNetwork_DB_SAP10, "$501,602"},
  };
  for (const auto &c : cases) {
    EXPECT_THROW(TProductRecord(c.recordClass, c.table, "X1,020900,0"), EProductLineError)
        << qPrintable(ProductRecordClassName(c.recordClass));
    EXPECT_THROW(TProductRecord::Make(c.recordClass, c.table, "X1,020900,0"), EProductLineError)
        << qPrintable(ProductRecordClassName(c.recordClass));
  }
  // Strictness belongs to the record class: TWWHR takes the very line that the classes above
  // refuse.
  EXPECT_NO_THROW(TProductRecord(C::TWWHR, "$353,454", "X1,020900,0"));
}

// Pairs a record class with the C++ type that must stand behind it. The type is kept as a
// reference to its type_info, since type_info objects cannot be copied.
TEST(ProductRecord, EntryHoldsTheRecordOfItsClass) {
  const struct {
    C recordClass;
    const char *table;
    const char *line;
    const std::type_info &type;
    const char *model;
  } cases[] = {
      {C::TBoiler2005, "$103,206", "010641,000001,Alpha Therm,Alpha,CD32C", typeid(TBoiler2005),
       "CD32C"},
      {C::TBoiler2009, "$105,210", "000098,000005,1,u,Baxi,Baxi Heating,Wm", typeid(TBoiler2009),
       "Wm"},
      {C::TBoilerSap10, "$391,491", "716001,2,0,u,M,B,Storage 1.5,medium,2019,,12.0,1000,,0.45,1",
       typeid(TBoilerSap10), "Storage 1.5"},
      {C::TCentralMEV_MVHR, "$321,421", "500002,020002,Vent Axia,Vent Axia,MVDC",
       typeid(TCentralMEV_MVHR), "MVDC"},
      {C::TCentralMEV_MVHR_2009, "$323,426", "500002,020002,0,u,M,B,MVDC",
       typeid(TCentralMEV_MVHR_2009), "MVDC"},
      {C::TCentralMEV_MVHR_SAP10, "$323,431", "718001,2,0,u,M,B,MVHR 200,,2019,,,2,0,1,1,1,0",
       typeid(TCentralMEV_MVHR_SAP10), "MVHR 200"},
      {C::TDeCentralMEV, "", "500017,020004,M,B,Unity", typeid(TDeCentralMEV), "Unity"},
      {C::TDeCentralMEV_2009, "$322,427", "500017,020004,0,u,M,B,Unity", typeid(TDeCentralMEV_2009),
       "Unity"},
      {C::TDeCentralMEV_SAP10, "$322,428", "719001,2,0,u,M,B,Fan 100,,2019,,,1,1",
       typeid(TDeCentralMEV_SAP10), "Fan 100"},
      {C::TFGHR, "$313,413", "060001,020006,0,u,Zenex,Zenex,GasSaver", typeid(TFGHR), "GasSaver"},
      {C::THeatPump2009, "$362,464", "100011,020045,0,u,1.01,M,B,ERHQ", typeid(THeatPump2009),
       "ERHQ"},
      {C::THeatPumpSAP10, "$362,465", "721001,2,0,u,1.01,M,B,Air Source 8", typeid(THeatPumpSAP10),
       "Air Source 8"},
      {C::THeatingControl, "$371,471", "1,2,0,u,M,B,Zone", typeid(THeatingControl), "Zone"},
      {C::THeatingControlSAP10, "$371,473", "720001,2,0,u,M,B,Zone,,2019,,,2,1,1,1,6,,,1,2,,,",
       typeid(THeatingControlSAP10), "Zone"},
      {C::TComHeatingNetwork_DB_SAP10, "$501,602", "722001,01,0,u,N,D,2030,ZZ1,1,1,2020,0",
       typeid(TComHeatingNetwork_DB_SAP10), ""},
  };
  for (const auto &c : cases) {
    // Built on its own or made together with its record, the entry is the same.
    const TProductRecord built(c.recordClass, c.table, c.line);
    const std::unique_ptr<TProductRecord> made =
        TProductRecord::Make(c.recordClass, c.table, c.line);
    // The cast gives both pointers the same type, which a braced list in a range-based for needs:
    // &built already points to const, made.get() does not.
    for (const TProductRecord *r : {&built, static_cast<const TProductRecord *>(made.get())}) {
      // The null check must come first and must stop the test, because typeid on a dereferenced
      // null pointer throws. On a real object it gives the type the object was created with, not
      // the declared type of the pointer.
      ASSERT_NE(r->Record(), nullptr) << c.line;
      EXPECT_EQ(typeid(*r->Record()), c.type) << c.line;
      EXPECT_EQ(r->RecordClass(), c.recordClass) << c.line;
      EXPECT_EQ(r->Model(), c.model) << c.line;
      // The expected index is worked out from the first field of the line, so this table needs no
      // column for it: "010641" becomes 10641. That works because the lines here all begin with a
      // numeric index; the next table holds lines that do not and states its indexes.
      EXPECT_EQ(r->Index(), QString(c.line).section(',', 0, 0).toInt()) << c.line;
      EXPECT_EQ(r->TableStr(), c.table) << c.line;
      EXPECT_EQ(r->OriginalStr(), c.line) << c.line;
    }
  }
  const TProductRecord control(C::THeatingControlSAP10, "$371,473",
                               "720001,2,0,u,M,B,Zone,,2019,,,2,1,1,1,6,,,1,2,,,");
  // As follows the class hierarchy: a THeatingControlSAP10 record can be asked for as
  // THeatingControl, while an unrelated type gives null. Callers can therefore use it to test what
  // kind of record they hold.
  EXPECT_NE(control.As<THeatingControl>(), nullptr) << "a base of the class";
  EXPECT_EQ(control.As<TBoilerSap10>(), nullptr);

  // The makers, the SAP 2001 boiler, WWHR, ducts, in-use factors, the older heat networks and
  // the tables are records too; the tables have no index, the makers give their name.
  const struct {
    // The index is written out here because it cannot always be read off the line. "1,1.70,..."
    // for the in-use factors must give 0, not 1, and "A,0,2,..." has no number in front at all.
    // Model and name are separate columns since a maker fills the name and leaves the model empty,
    // whereas a boiler does the opposite.
    C recordClass;
    const char *table;
    const char *line;
    const std::type_info &type;
    int index;
    const char *model;
    const char *name;
  } older[] = {
      {C::TBoilerMaker, "", "000056,Maker Ltd,Street", typeid(TBoilerMaker), 56, "", "Maker Ltd"},
      {C::TBoilerMaker2005, "", "020001,Applied Energy,,", typeid(TBoilerMaker2005), 20001, "",
       "Applied Energy"},
      {C::TBoiler, "", "000012,000056,Maker,Classic 30,,A1", typeid(TBoiler), 12, "Classic 30", ""},
      {C::TWWHR, "$353,453", "080001,020064,0,u,Hei-tech,Shower-save,RT1", typeid(TWWHR), 80001,
       "RT1", ""},
      {C::TMVHRDuct_2012, "$341,441", "520001,020023,0,u,Ubbink,Air Excellent,AE35",
       typeid(TMVHRDuct_2012), 520001, "AE35", ""},
      {C::TMVInUseFactor, "", "1,1.70,1.40,,,,1.60,1.30,,,,2011/Dec/16", typeid(TMVInUseFactor), 0,
       "", ""},
      {C::TComHeatingNetwork, "$501,601", "210000,01,u,District heat", typeid(TComHeatingNetwork),
       210000, "", ""},
      {C::TTable191Fuel2005, "", "1,1,95,4.32,2015/Dec/08", typeid(TTable191Fuel2005), 0, "", ""},
      {C::TTable181Cost, "$181,283", "A,0,2,1,100,,350", typeid(TTable181Cost), 0, "", ""},
      {C::TTable171PostcodeRegion, "", "AB,10,16,2,90,5.5", typeid(TTable171PostcodeRegion), 0, "",
       ""},
      {C::TTable171PostcodeRegion2012, "", "AB,10,u,16,2,0,52,57.1",
       typeid(TTable171PostcodeRegion2012), 0, "", ""},
  };
  for (const auto &c : older) {
    const TProductRecord built(c.recordClass, c.table, c.line);
    const std::unique_ptr<TProductRecord> made =
        TProductRecord::Make(c.recordClass, c.table, c.line);
    for (const TProductRecord *r : {&built, static_cast<const TProductRecord *>(made.get())}) {
      ASSERT_NE(r->Record(), nullptr) << c.line;
      EXPECT_EQ(typeid(*r->Record()), c.type) << c.line;
      EXPECT_EQ(r->Index(), c.index) << c.line;
      EXPECT_EQ(r->Model(), c.model) << c.line;
      EXPECT_EQ(r->Name(), c.name) << c.line;
      EXPECT_EQ(r->TableStr(), c.table) << c.line;
      EXPECT_EQ(r->OriginalStr(), c.line) << c.line;
    }
  }
}

// The order of a keyed list is Qt's order without case, whatever the keys hold: prefixes that
// tie, keys of sixteen characters and more, characters beyond ASCII, symbols that fall
// between the upper- and lower-case letters, and the empty key.
namespace {

// A record added to a list: its model and its place in the adding order.
struct TAddedModel {
  QString model;
  // Doubles as the index given to HeatPump, so Items(i)->Index() says exactly which added record
  // stands at a place, even among equal models.
  int seq;
};

// The list holds the records in Qt's case-blind order of their models, of equal models the
// one added last first.
void ExpectInQtOrder(const TProductList &list, std::vector<TAddedModel> expected) {
  // Works on a copy of the caller's vector, so the caller can go on appending to its own in adding
  // order and check again later.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const TAddedModel &a, const TAddedModel &b) {
                     // Equal models are settled by the higher number first: beta added as 1 and
                     // BETA added as 3 come out as 3, 1. As no two records share a number, there
                     // is just one correct order to compare with.
                     const int c = QString::compare(a.model, b.model, Qt::CaseInsensitive);
                     return c != 0 ? c < 0 : a.seq > b.seq;
                   });
  // Stops the helper when the counts differ, since the loop below uses the list's count to index
  // the expected entries.
  ASSERT_EQ(list.Count(), int(expected.size()));
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list.Items(i)->Index(), expected[std::size_t(i)].seq)
        << i << " " << qPrintable(expected[std::size_t(i)].model);
}

} // namespace

TEST(ProductList, OrderIsQtsOrderWithoutCase) {
  const QStringList models = {
      u"Vitodens 100-W B1HC"_qs,
      u"vitodens 100-w b1hc"_qs,
      u"Vitodens 100-W B1KC"_qs,
      u"Vitodens 100-W"_qs,
      u"VITODENS 100-W"_qs,
      u"Vitodens 100-W B"_qs,
      u"Vitodens 100-W B\u00e9"_qs,
      u"Vitodens 100-W C"_qs,
      u"A_"_qs,
      u"a_"_qs,
      u"Ab"_qs,
      u"_a"_qs,
      u"[x"_qs,
      u"Z"_qs,
      u"z"_qs,
      u""_qs,
      u"\u00c9cole"_qs,
      u"\u00e9cole"_qs,
      u"Ecole"_qs,
      u"Stra\u00dfe"_qs,
      u"STRASSE"_qs,
      u"0123456789abcdefX"_qs,
      u"0123456789ABCDEF"_qs,
      u"0123456789abcdef"_qs,
      u"0123456789ABCDEFx"_qs,
      u"0123456789abcdefY"_qs,
      u"0123456789abcdef\u00e9"_qs,
      u"0123456789abcde\u00e9x"_qs,
      u"a\u0000b"_qs,
      u"a"_qs,
      u"24 kW"_qs,
      u"24kW"_qs,
      u"Combi 30"_qs,
      u"combi 30"_qs,
      u"0123456789abcdef0123456789ABCDEF"_qs,
      u"0123456789ABCDEF0123456789abcdef"_qs,
      u"0123456789abcdef0123456789abcdefX"_qs,
      u"0123456789abcdef0123456789abcdeF_"_qs,
      u"0123456789abcdef0123456789abcde\u00e9"_qs,
      u"0123456789abcdef0123456789abcdef\u00e9"_qs,
      u"0123456789abcdef0123456789abcdE"_qs,
  };
  // There are 41 models, so a model's second copy has a number 41 higher. The first two differ
  // only in case and get 0 and 1, then 41 and 42, and must come out as 42, 41, 1, 0.
  TProductList list(TProductList::lkModel, TProductList::dupAccept);
  std::vector<TAddedModel> added;
  int seq = 0;
  for (int pass = 0; pass < 2; ++pass) // every key twice: the one added last comes first
    for (const QString &m : models) {
      list.Add(HeatPump(QString::number(seq), m));
      added.push_back({m, seq++});
    }
  ExpectInQtOrder(list, added);
  // The key found is compared without case because the entry that IndexOf reaches may carry
  // another spelling: a search for "Vitodens 100-W" can land on "VITODENS 100-W".
  for (const QString &m : models)
    EXPECT_EQ(QString::compare(list.Keys(list.IndexOf(m)), m, Qt::CaseInsensitive), 0)
        << qPrintable(m);
}

// Records added after the list was read are put in order among those already in it.
TEST(ProductList, AddedAfterAReadGoInOrder) {
  // The two Greenstar names share their first 31 characters and part only at NG and LPG. The
  // second batch brings a tie with one of them, the bare prefix "Greenstar 30i", and keys that
  // belong before the entries already in place.
  const QStringList first = {u"Greenstar 30i ErP Combi Boiler NG"_qs, u"Ecotec Plus 832"_qs,
                             u"ecotec plus 832"_qs, u"Greenstar 30i ErP Combi Boiler LPG"_qs,
                             u"Zeta"_qs};
  const QStringList second = {u"greenstar 30i erp combi boiler ng"_qs, u"Alpha"_qs,
                              u"Ecotec Plus 832"_qs, u"\u00c9cole"_qs, u"Greenstar 30i"_qs};
  TProductList list(TProductList::lkModel, TProductList::dupAccept);
  std::vector<TAddedModel> added;
  int seq = 0;
  // The check at the end reads the list and so puts it in order. That makes the sequence of the
  // two calls matter: the second batch meets a list of five sorted entries, and the check then
  // covers all ten.
  const auto add = [&](const QStringList &models) {
    for (const QString &m : models) {
      list.Add(HeatPump(QString::number(seq), m));
      added.push_back({m, seq++});
    }
    ExpectInQtOrder(list, added);
  };
  add(first);
  add(second);
}

// Keys worked out ahead on another thread, as the reading ahead of the product files does,
// fill a list as the keys it works out itself: the same entries in the same order, the same
// duplicates ignored or refused with the same message. Keys made for another kind of list are
// worked out again.
TEST(ProductList, KeysGivenFillTheListAsItsOwnKeys) {
  using L = TProductList;
  // Line three repeats index 1 without its zeros, one model is empty and one index is not a
  // number, so the keys given are compared on awkward input too.
  const QStringList lines = {
      "000001,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Vitodens 100-W B1HC",
      "000002,020045,0,2011/May/25 12:40,1.01,Maker,Brand,vitodens 100-w b1hc",
      "1,020045,0,2011/May/25 12:40,1.01,Maker,Brand,\u00c9cole",
      "000003,020045,0,2011/May/25 12:40,1.01,Maker,Brand,0123456789abcdef0123456789abcdefX",
      "000004,020045,0,2011/May/25 12:40,1.01,Maker,Brand,0123456789ABCDEF0123456789abcdef",
      "000005,020045,0,2011/May/25 12:40,1.01,Maker,Brand,",
      "x,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Stra\u00dfe",
      "000006,020045,0,2011/May/25 12:40,1.01,Maker,Brand,ecole",
  };
  // By index, the third and fifth makers repeat earlier ones (1 and 3). By name, the third and
  // sixth do, differing in case only. Both kinds of key therefore meet duplicates, at different
  // places.
  const QStringList makers = {"000001,Alpha Therm", "000002,Baxi",  "1,ALPHA THERM",
                              "000003,B\u00e9ta",   "000003,Again", "000004,b\u00c9TA"};
  // The first three fields set up the list, and makers picks which set of lines fills it. The last
  // two say which kind of list the keys were made for; when they differ from the list's own key or
  // policy, the keys must not be used as they are.
  struct TCase {
    L::TKey key;
    L::TDuplicates duplicates;
    bool sorted;
    bool makers;
    L::TKey madeFor;
    L::TDuplicates madeForDuplicates;
  };
  const TCase cases[] = {
      {L::lkModel, L::dupAccept, true, false, L::lkModel, L::dupAccept},
      {L::lkIndex, L::dupAccept, true, false, L::lkIndex, L::dupAccept},
      {L::lkNone, L::dupAccept, true, false, L::lkNone, L::dupAccept},
      {L::lkModel, L::dupAccept, false, false, L::lkModel, L::dupAccept},
      {L::lkIndex, L::dupIgnore, true, true, L::lkIndex, L::dupIgnore},
      {L::lkIndex, L::dupError, true, true, L::lkIndex, L::dupError},
      {L::lkName, L::dupError, true, true, L::lkName, L::dupError},
      {L::lkName, L::dupIgnore, true, true, L::lkName, L::dupIgnore},
      // Keys for another list: the list works its own out.
      {L::lkIndex, L::dupError, true, true, L::lkIndex, L::dupAccept},
      {L::lkModel, L::dupAccept, true, false, L::lkIndex, L::dupAccept},
      {L::lkName, L::dupIgnore, true, true, L::lkModel, L::dupIgnore},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "key " << c.key << " duplicates " << c.duplicates << " sorted " << c.sorted
                 << " made for " << c.madeFor << "/" << c.madeForDuplicates);
    // Makes a fresh set of records on each call, because Add takes ownership of them. The two
    // lists compared below each need their own set from the same lines.
    const auto make = [&] {
      std::vector<std::unique_ptr<TProductRecord>> records;
      for (const QString &line : c.makers ? makers : lines)
        records.push_back(
            c.makers ? std::make_unique<TProductRecord>(C::TBoilerMaker2005, QString(), line)
                     : std::make_unique<TProductRecord>(C::THeatPump2009, "$362,464", line));
      return records;
    };
    // What became of each record.
    const auto add = [](TProductList &list, auto &&adding) {
      // Folds the three ways Add can end, true, false or a throw, into one string. Comparing the
      // strings then also compares the text of the error.
      try {
        return adding(list) ? QString("added") : QString("ignored");
      } catch (const EProductListError &e) {
        return QString("refused: ") + e.what();
      }
    };

    // The reference list: it works out its own keys, and the other list has to match it in
    // outcomes, order and lookups.
    TProductList own(c.key, c.duplicates, c.sorted);
    QStringList ownOutcomes;
    for (auto &r : make())
      ownOutcomes << add(own, [&](TProductList &l) { return l.Add(std::move(r)); });

    std::vector<std::unique_ptr<TProductRecord>> records = make();
    std::vector<L::TKeys> keys;
    // The keys are made in the order of the records, so keys[i] belongs to records[i]. The thread
    // is joined at once, which makes the vector ready for use here without a lock.
    std::thread([&] {
      for (const auto &r : records)
        keys.push_back(L::KeysOf(c.madeFor, c.madeForDuplicates, *r));
    }).join();
    TProductList given(c.key, c.duplicates, c.sorted);
    QStringList givenOutcomes;
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Only keys made for the same kind of key can equal the list's own; the duplicate policy may
      // differ. The comparison has to come before the Add below, which moves both the record and
      // its keys away.
      if (c.madeFor == c.key) {
        EXPECT_EQ(keys[i].Key, given.KeyOf(*records[i])) << i;
      }
      givenOutcomes << add(
          given, [&](TProductList &l) { return l.Add(std::move(records[i]), std::move(keys[i])); });
    }

    EXPECT_EQ(givenOutcomes, ownOutcomes);
    // Guards against a comparison that proves nothing: two lists would also agree if no duplicate
    // had ever been met.
    if (c.duplicates != L::dupAccept) {
      EXPECT_TRUE(ownOutcomes.contains(c.duplicates == L::dupIgnore
                                           ? "ignored"
                                           : "refused: String list does not allow duplicates"));
    }
    ASSERT_EQ(given.Count(), own.Count());
    for (int i = 0; i < own.Count(); ++i) {
      EXPECT_EQ(given.Keys(i), own.Keys(i)) << i;
      EXPECT_EQ(given.Items(i)->OriginalStr(), own.Items(i)->OriginalStr()) << i;
    }
    // Some of these keys are not held by some of the lists. The two lists must then agree on the
    // miss as well as on the position of a hit.
    for (const char *key : {"1", "3", "vitodens 100-W B1HC", "alpha therm", "B\u00c9TA", ""})
      EXPECT_EQ(given.IndexOf(key), own.IndexOf(key)) << key;
  }
}

// A list built apart (on a reading thread) and appended gives the list the records would have
// made added one by one in the same order: the same entries in the same order, the same
// lookups, and the same duplicates caught when more records are added afterwards.
TEST(ProductList, AppendedGivesWhatAddingOneByOneGives) {
  using L = TProductList;
  // The seventh line repeats both the index and, apart from case, the model of the second. Other
  // ties, such as the two Vitodens lines, end up on one side of the split or on both, depending on
  // the case.
  const QStringList lines = {
      "000001,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Vitodens 100-W B1HC",
      "000002,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Alpha",
      "000003,020045,0,2011/May/25 12:40,1.01,Maker,Brand,vitodens 100-w b1hc",
      "000004,020045,0,2011/May/25 12:40,1.01,Maker,Brand,\u00c9cole",
      "000005,020045,0,2011/May/25 12:40,1.01,Maker,Brand,0123456789abcdef0123456789abcdefX",
      "000006,020045,0,2011/May/25 12:40,1.01,Maker,Brand,0123456789ABCDEF0123456789abcdef",
      "000002,020045,0,2011/May/25 12:40,1.01,Maker,Brand,alpha",
      "000007,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Zeta",
      "000008,020045,0,2011/May/25 12:40,1.01,Maker,Brand,ecole",
  };
  // Its model ties with both Alpha entries while its index is new, so it counts as a duplicate in
  // a list keyed by model but not in one keyed by index.
  const QString later = "000009,020045,0,2011/May/25 12:40,1.01,Maker,Brand,ALPHA";
  struct TCase {
    L::TKey key;
    L::TDuplicates duplicates;
    bool sorted;
    int apart;         // the records from this one on are built apart
    bool readFirst;    // the list appended to was read (put in order) first
    bool laterInOrder; // the list built apart was put in order before it was appended
  };
  const TCase cases[] = {
      {L::lkModel, L::dupAccept, true, 5, true, true},
      {L::lkModel, L::dupAccept, true, 5, false, false},
      {L::lkModel, L::dupAccept, true, 1, true, false},
      {L::lkIndex, L::dupAccept, true, 4, true, true},
      {L::lkNone, L::dupAccept, true, 5, true, true},
      {L::lkNone, L::dupAccept, true, 3, false, false},
      {L::lkModel, L::dupAccept, false, 5, true, true},
      {L::lkModel, L::dupAccept, true, 0, false, true},
      {L::lkModel, L::dupAccept, true, 9, true, true},
      // A list that checks duplicates takes a list built apart only when it is empty.
      {L::lkIndex, L::dupIgnore, true, 0, false, true},
      {L::lkIndex, L::dupError, true, 0, false, false},
      {L::lkModel, L::dupIgnore, true, 0, false, true},
  };
  const auto record = [](const QString &line) {
    return std::make_unique<TProductRecord>(C::THeatPump2009, "$362,464", line);
  };
  // What became of each record.
  const auto add = [&](TProductList &list, const QString &line) {
    try {
      return list.Add(record(line)) ? QString("added") : QString("ignored");
    } catch (const EProductListError &e) {
      return QString("refused: ") + e.what();
    }
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "key " << c.key << " duplicates " << c.duplicates << " sorted " << c.sorted
                 << " apart from " << c.apart << " read first " << c.readFirst << " in order "
                 << c.laterInOrder);
    TProductList own(c.key, c.duplicates, c.sorted);
    QStringList ownOutcomes;
    for (const QString &line : lines)
      ownOutcomes << add(own, line);

    TProductList appended(c.key, c.duplicates, c.sorted);
    TProductList apart(c.key, c.duplicates, c.sorted);
    QStringList outcomes;
    for (int i = 0; i < lines.size(); ++i)
      outcomes << add(i < c.apart ? appended : apart, lines[i]);
    // A read puts a list in order.
    if (c.readFirst)
      appended.IndexOf("alpha");
    if (c.laterInOrder)
      apart.IndexOf("alpha");
    // Append takes the entries over and leaves the other list empty but usable, which the count on
    // the next line relies on.
    appended.Append(std::move(apart));
    EXPECT_EQ(apart.Count(), 0);
    EXPECT_EQ(outcomes, ownOutcomes);
    if (c.duplicates != L::dupAccept) {
      EXPECT_TRUE(ownOutcomes.contains(c.duplicates == L::dupIgnore
                                           ? "ignored"
                                           : "refused: String list does not allow duplicates"));
    }
    // The whole list, then again after one more record.
    const auto expectSame = [&] {
      // The assertion leaves only this lambda, not the test, but it keeps the loop from reading
      // past the end of a shorter list.
      ASSERT_EQ(appended.Count(), own.Count());
      for (int i = 0; i < own.Count(); ++i) {
        EXPECT_EQ(appended.Keys(i), own.Keys(i)) << i;
        EXPECT_EQ(appended.Items(i)->OriginalStr(), own.Items(i)->OriginalStr()) << i;
      }
      for (const char *key : {"alpha", "7", "vitodens 100-W B1HC", "\u00c9COLE", "zeta", ""})
        EXPECT_EQ(appended.IndexOf(key), own.IndexOf(key)) << key;
    };
    expectSame();
    // The extra record goes into both lists, so they can be compared a second time. This shows
    // that an appended list still places new entries and still notices a duplicate among the
    // entries it took over.
    EXPECT_EQ(add(appended, later), add(own, later));
    expectSame();
  }
}

// A list that checks duplicates and already holds records, or a list keyed otherwise, does not
// take another: both are left as they were.
TEST(ProductList, AppendRefusesWhatItCannotTakeAlike) {
  using L = TProductList;
  // The two lines differ in both index and model, so a refusal comes from the kind of the lists
  // and not from a clash between their entries.
  const QString line = "000001,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Alpha";
  const QString other = "000002,020045,0,2011/May/25 12:40,1.01,Maker,Brand,Beta";
  struct TCase {
    L::TKey key, laterKey;
    L::TDuplicates duplicates, laterDuplicates;
  };
  // The first two cases have matching lists that check duplicates, and fail because the first list
  // already holds a record. The third differs in the key and the fourth in the duplicate policy.
  const TCase cases[] = {
      {L::lkIndex, L::lkIndex, L::dupIgnore, L::dupIgnore},
      {L::lkName, L::lkName, L::dupError, L::dupError},
      {L::lkModel, L::lkIndex, L::dupAccept, L::dupAccept},
      {L::lkModel, L::lkModel, L::dupAccept, L::dupIgnore},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << "/" << c.laterKey << " duplicates "
                                    << c.duplicates << "/" << c.laterDuplicates);
    TProductList list(c.key, c.duplicates);
    list.Add(std::make_unique<TProductRecord>(C::THeatPump2009, "$362,464", line));
    TProductList later(c.laterKey, c.laterDuplicates);
    later.Add(std::make_unique<TProductRecord>(C::THeatPump2009, "$362,464", other));
    // std::move only casts, so later still owns its record unless Append takes it. The refusal
    // therefore has to happen before anything is moved, and the checks below look at both lists to
    // prove it.
    EXPECT_THROW(list.Append(std::move(later)), std::logic_error);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->OriginalStr(), line);
    ASSERT_EQ(later.Count(), 1);
    EXPECT_EQ(later.Items(0)->OriginalStr(), other);
  }
}

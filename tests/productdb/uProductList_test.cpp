#include "uProductList.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using C = TProductRecordClass;

std::unique_ptr<TProductRecord> HeatPump(const QString &index, const QString &model) {
  return std::make_unique<TProductRecord>(C::THeatPump2009, "$362,464",
                                          index + ",020045,0,2011/May/25 12:40,1.01,Maker,Brand," +
                                              model);
}

QStringList Indexes(const TProductList &list) {
  QStringList out;
  for (const auto &r : list)
    out << QString::number(r->Index());
  return out;
}

} // namespace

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
      {C::TBoilerSap10, "$143,244", "1,2,0,u,5.03,Manu,Brand,Model,Q", 1, "Model"},
      {C::TBoilerSap10, "$105,211", "1,2,0,u,Manu,Brand,Model,Q", 1, "Model"},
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
    const TProductRecord r(c.recordClass, c.table, c.line);
    EXPECT_EQ(r.Index(), c.index) << c.line;
    EXPECT_EQ(r.Model(), c.model) << c.line;
    EXPECT_EQ(r.TableStr(), c.table);
    EXPECT_EQ(r.OriginalStr(), c.line);
  }
  EXPECT_EQ(ProductRecordClassName(C::TComHeatingNetwork_DB_SAP10), "TComHeatingNetwork_DB_SAP10");
}

TEST(ProductRecord, Sap10RecordsRefuseAnIndexThatIsNotANumber) {
  for (C rc : {C::TBoilerSap10, C::THeatPumpSAP10, C::THeatingControlSAP10,
               C::TCentralMEV_MVHR_SAP10, C::TDeCentralMEV_SAP10, C::TComHeatingNetwork_DB_SAP10})
    EXPECT_THROW(TProductRecord(rc, "$362,465", "X1,020900,0"), EProductLineError)
        << qPrintable(ProductRecordClassName(rc));
  EXPECT_NO_THROW(TProductRecord(C::TWWHR, "$353,454", "X1,020900,0"));
}

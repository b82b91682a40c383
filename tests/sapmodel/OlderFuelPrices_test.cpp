/*
 * Checks fuel prices, standing charges, money texts and indicative costs for the older engines.
 * Prices come either from built-in fuel rows or, when the database flag is set, through
 * replaceable lookup functions. FakePriceLists supplies those functions from hand-written records,
 * and a TScopedSeam puts them in place for the length of a test. Fuels are addressed in two ways,
 * by table row and by fuel id, and the same number can mean different fuels in each, so the tests
 * keep the two apart.
 */
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "OlderProductTables.h"
#include "ScopedSeam.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Price lists of hand-made table 191 lines; remembers the keys it was asked for.
class FakePriceLists {
public:
  void Add2009(const char *Line) { F2009.push_back(std::make_unique<TTable191Fuel2005>(Line)); }
  void Add2012(const char *Line) { F2012.push_back(std::make_unique<TTable191Fuel2005>(Line)); }
  void AddCost(const char *Table, const char *Line) {
    FCosts.push_back(std::make_unique<TTable181Cost>(Table, Line));
  }

  // Filled by the 2012 lookup alone, in call order, misses included.
  std::vector<std::pair<int, int>> Asked2012;

  TOlderPriceLookups Lookups() {
    TOlderPriceLookups l;
    l.FindFuel2009 = [this](int c, int f) { return Find(F2009, c, f); };
    l.FindFuel2012 = [this](int c, int f) {
      Asked2012.emplace_back(c, f);
      return Find(F2012, c, f);
    };
    // Both returns are cast to the same pointer type, since a lambda without a stated return type
    // may not mix a record pointer with nullptr.
    l.FindIndicativeCost = [this](const QString &Item, const QString &Table) {
      for (const auto &cost : FCosts)
        if (cost->Item == Item && cost->TableStr == Table)
          return static_cast<const TTable181Cost *>(cost.get());
      return static_cast<const TTable181Cost *>(nullptr);
    };
    return l;
  }

private:
  // A linear search on category and code together; the first match wins and a miss gives null,
  // which the price routines must handle.
  static const TTable191Fuel2005 *Find(const std::vector<std::unique_ptr<TTable191Fuel2005>> &List,
                                       int c, int f) {
    for (const auto &r : List)
      if (r->Table191Fuel2005FuelCategory == c && r->Table191Fuel2005Fuel == f)
        return r.get();
    return nullptr;
  }
  std::vector<std::unique_ptr<TTable191Fuel2005>> F2009, F2012;
  std::vector<std::unique_ptr<TTable181Cost>> FCosts;
};

} // namespace

TEST(OlderFuelPrices, PricesAndChargesByVersion) {
  const V98FuelsRecord &gas = V98FuelsRow(1);
  const V98FuelsRecord &sold = V98FuelsRow(28); // 9.80 and 9.81 prices differ: 3 and 5.7
  // The first flag chooses the 9.81 price over the 9.80 one, and the second says whether the
  // database may be used. The database is read when both are true, so these two calls stay with
  // the built-in rows.
  EXPECT_EQ(GetFuelUnitPriceV98(sold, false, true), 3);
  EXPECT_EQ(GetFuelUnitPriceV98(sold, true, false), 5.7);
  EXPECT_EQ(GetAdditionalStandingChargeV98(gas, false, true), 34);
  EXPECT_EQ(GetAdditionalStandingChargeV98(gas, true, false), 34);
  EXPECT_EQ(GetFuelUnitPriceV98ByFuelID(27, true, false), 5.7);
  // An unknown id is reported as -1, which callers must not take for a price.
  EXPECT_EQ(GetFuelUnitPriceV98ByFuelID(200, true, false), -1);

  const struct {
    int version;
    double price, charge;
  } versions[] = {{990, 3.1, 106}, {992, 3.48, 120}, {991, 0, -1}, {1000, 0, -1}, {981, 0, -1}};
  for (const auto &v : versions) {
    EXPECT_EQ(GetFuelUnitPriceV99(gas, false, v.version), v.price) << v.version;
    EXPECT_EQ(GetAdditionalStandingChargeV99(gas, false, v.version), v.charge) << v.version;
  }
  EXPECT_EQ(GetFuelUnitPriceV99ByFuelID(1, false, 992), 3.48);
  EXPECT_EQ(GetFuelUnitPriceV99ByFuelID(49, false, 992), 13.67);
  EXPECT_EQ(GetFuelUnitPriceV99ByFuelID(200, false, 992), -1);
  EXPECT_EQ(GetFuelUnitPriceV99ByFuelID(0, false, 992), -1);
}

TEST(OlderFuelPrices, BlendedPricesTakeIdsOfTwoRateTariffsAndRowsOtherwise) {
  for (int version : {990, 992}) {
    // Either id of a two-rate pair gives the same blend, weighted 0.9 to 0.1 for the 7-hour tariff
    // and 0.8 to 0.2 for the 10-hour one. At 990 the first is 0.9 x 12.82 + 0.1 x 4.78 = 12.016.
    const double seven = 0.9 * GetFuelUnitPriceV99ByFuelID(22, false, version) +
                         0.1 * GetFuelUnitPriceV99ByFuelID(23, false, version);
    const double ten = 0.8 * GetFuelUnitPriceV99ByFuelID(24, false, version) +
                       0.2 * GetFuelUnitPriceV99ByFuelID(25, false, version);
    EXPECT_DOUBLE_EQ(GetFuelUnitPriceBlended(22, false, version), seven);
    EXPECT_DOUBLE_EQ(GetFuelUnitPriceBlended(23, false, version), seven);
    EXPECT_DOUBLE_EQ(GetFuelUnitPriceBlended(24, false, version), ten);
    EXPECT_DOUBLE_EQ(GetFuelUnitPriceBlended(25, false, version), ten);
  }
  EXPECT_DOUBLE_EQ(GetFuelUnitPriceBlended(22, false, 990), 0.9 * 12.82 + 0.1 * 4.78);
  // Row 21 is the 7-hour on-peak tariff; id 21 is the standard tariff.
  EXPECT_EQ(GetFuelUnitPriceBlended(21, false, 990), 12.82);
  EXPECT_EQ(GetFuelUnitPriceV99ByFuelID(21, false, 990), 11.46);
  EXPECT_EQ(GetFuelUnitPriceBlended(51, false, 992), 0);
  EXPECT_EQ(GetFuelUnitPriceBlended(0, false, 992), 0);
  // Rows 0 and 51 are accepted and price at 0, but one step outside them throws instead of
  // returning -1 as the id routines do.
  EXPECT_THROW(GetFuelUnitPriceBlended(52, false, 992), std::out_of_range);
  EXPECT_THROW(GetFuelUnitPriceBlended(-1, false, 992), std::out_of_range);
}

TEST(OlderFuelPrices, DatabasePricesNeedTheProductDatabase) {
  // Empty lookups stand for a database that was not loaded. The routines must throw then, not fall
  // back silently to the built-in price.
  TScopedSeam none(OlderPriceLookups(), TOlderPriceLookups());
  EXPECT_THROW(GetFuelUnitPriceV99(V98FuelsRow(1), true, 992), EOlderPriceTablesNotLoaded);
  EXPECT_THROW(GetFuelUnitPriceV98(V98FuelsRow(1), true, true), EOlderPriceTablesNotLoaded);
  EXPECT_THROW(GetAdditionalStandingChargeV98(V98FuelsRow(1), true, true),
               EOlderPriceTablesNotLoaded);
  EXPECT_THROW(GetIndicativeCostText("A", "$181,283", 1), EOlderPriceTablesNotLoaded);
  // Without the database flag no lookup is needed.
  EXPECT_EQ(GetFuelUnitPriceV99(V98FuelsRow(1), false, 992), 3.48);
}

TEST(OlderFuelPrices, DatabasePricesAndTheKeyRuleOf2012) {
  FakePriceLists lists;
  // The record order is category, fuel code, charge, price, date. Fuel 1 is in both lists with
  // different figures, so a result shows which list was read: 4.32 from 2009, 4.25 from 2012.
  lists.Add2009("1,1,95,4.32,2015/Dec/08 14:40");
  lists.Add2012("1,1,101,4.25,2015/Jun/19 17:07");
  lists.Add2012("5,47,95,5.27,2015/Dec/08 14:40");
  lists.Add2012("6,48,0,3.69,2015/Dec/08 14:40");
  TScopedSeam seam(OlderPriceLookups(), lists.Lookups());

  EXPECT_EQ(GetFuelUnitPriceV98(V98FuelsRow(1), true, true), 4.32);
  EXPECT_EQ(GetAdditionalStandingChargeV98(V98FuelsRow(1), true, true), 95);
  EXPECT_EQ(GetAdditionalStandingChargeV98(V98FuelsRow(1), true, false), 34) << "database not ok";
  // A missing record is -1 as a price but 0 as a charge, so a charge of 0 does not prove that the
  // record exists.
  EXPECT_EQ(GetFuelUnitPriceV98(V98FuelsRow(3), true, true), -1) << "no record";
  EXPECT_EQ(GetAdditionalStandingChargeV98(V98FuelsRow(3), true, true), 0) << "no record";

  // Before the 2012 search, codes 45 and 46 of category 5 become 6/48, other tested rows of
  // category 5 become 5/47, and those of category 6 become 6/48. Row 1 keeps its own key.
  const struct {
    int row, category, code;
    double price, charge;
  } keys[] = {
      {1, 1, 1, 4.25, 101},  // as it stands
      {30, 5, 47, 5.27, 95}, // category 5 (code 51)
      {39, 5, 47, 5.27, 95}, // category 5 (code 99)
      {42, 6, 48, 3.69, 0},  // category 6 (code 47)
      {43, 6, 48, 3.69, 0},  // category 6 (code 58)
      {40, 6, 48, 3.69, 0},  // code 45 of category 5
      {41, 6, 48, 3.69, 0},  // code 46 of category 5
      {3, 1, 2, -1, 0},      // not in the list
  };
  for (const auto &k : keys) {
    lists.Asked2012.clear();
    EXPECT_EQ(GetFuelUnitPriceV99(V98FuelsRow(k.row), true, 992), k.price) << k.row;
    // Asked with version 990 on purpose: with the database flag set, the charge still comes from
    // the 2012 list.
    EXPECT_EQ(GetAdditionalStandingChargeV99(V98FuelsRow(k.row), true, 990), k.charge) << k.row;
    // One lookup for the price and one for the charge.
    ASSERT_EQ(lists.Asked2012.size(), 2u);
    EXPECT_EQ(lists.Asked2012[0], std::make_pair(k.category, k.code)) << k.row;
  }
  EXPECT_EQ(GetFuelUnitPriceV99ByFuelID(29, true, 992), 5.27);
}

TEST(OlderFuelPrices, MoneyIsPoundsWithTwoDecimalsWhateverTheLocale) {
  // Keeps the default locale so that it can be restored at the end. The checks between are
  // EXPECTs, so a failure does not skip the restoring line.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    double pounds;
    const char *text;
  } cases[] = {{0, "£0.00"},      {1234.5, "£1,234.50"}, {999.999, "£1,000.00"},    {-3, "-£3.00"},
               {-0.001, "£0.00"}, {0.125, "£0.13"},      {1234567, "£1,234,567.00"}};
  for (const auto &c : cases)
    EXPECT_EQ(FormatMoney(c.pounds), QString::fromUtf8(c.text)) << c.pounds;
  QLocale::setDefault(saved);
}

TEST(OlderFuelPrices, IndicativeCostTexts) {
  FakePriceLists lists;
  lists.AddCost("$181,283", "A,0,2,1,100,,350,,2012/Jan/25 09:42");   // range, first set
  lists.AddCost("$181,283", "B,0,2,2,500,600,1500,1800,2012/Jan/25"); // range, second set
  lists.AddCost("$181,283", "C,0,1,1,7.5,9,,,2011/Sep/23 08:40");     // per item, first set
  lists.AddCost("$181,283", "D,0,1,2,7.5,9,,,2011/Sep/23 08:40");     // per item, second set
  lists.AddCost("$181,281", "E,0,1,1,1,1,1,1,2011/Sep/23 08:40");
  TScopedSeam seam(OlderPriceLookups(), lists.Lookups());
  // A range takes the first and third amounts in set one, the second and fourth in set two, and
  // ignores the quantity. A per-item cost multiplies: 7.5 x 4 = 30 or 9 x 4 = 36. E exists under
  // another table only, so like the unknown Z it gives an empty text.
  const struct {
    const char *item, *table;
    double quantity;
    const char *text;
  } cases[] = {
      {"A", "$181,283", 3, "£100.00 - £350.00"},
      {"B", "$181,283", 3, "£600.00 - £1,800.00"},
      {"C", "$181,283", 4, "£30.00"},
      {"D", "$181,283", 4, "£36.00"},
      {"E", "$181,283", 1, ""},
      {"Z", "$181,283", 1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetIndicativeCostText(c.item, c.table, c.quantity), QString::fromUtf8(c.text))
        << c.item;
}

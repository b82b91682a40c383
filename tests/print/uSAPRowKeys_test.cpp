// The row keys of the continued worksheet sections and the rules by which a row is laid out,
// recorded and drawn.

#include "PrintTestSupport.h"
#include "uSAPRowKeys.h"

using printtest::PrintStateTest;

namespace {

class SAPRowKeys : public PrintStateTest {};

TEST_F(SAPRowKeys, KeysHaveTheLayoutsOfTheWorksheets) {
  const struct {
    QString Key, Expected;
  } cases[] = {
      {OpeningRowKey99(2, 1, 14, 3, 0, 2), "2|a|1|14|3|0|2"},
      {ElementRowKey99(3, 5, 7, 1), "3|b|5|7|1"},
      {OpeningRowKey2001(1, 4, 2, 0, 1), "1|a|4|2|0|1"},
      {ElementRowKey2001(12, 3, 9), "12|b|3|9"},
      {EntryRowKey(4, 11), "4|11"},
      {SAPRowKey(5, "q", {1, -2}), "5|q|1|-2"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.Key, c.Expected);
  EXPECT_EQ(RowKeyWithoutPage("12|b|3|9"), "b|3|9");
  EXPECT_EQ(RowKeyWithoutPage("12"), "");
}

TEST_F(SAPRowKeys, ListMatchIgnoresThePageOnly) {
  const QStringList list = {"1|a|1|0|0|0|2", "2|b|5|3|2"};
  const struct {
    QString Key;
    bool Found;
  } cases[] = {{"1|a|1|0|0|0|2", true}, {"7|a|1|0|0|0|2", true}, {"1|a|1|0|0|0|1", false},
               {"2|b|5|3", false},      {"11|b|5|3|2", true},    {"2|b|5|3|2|0", false}};
  for (const auto &c : cases)
    EXPECT_EQ(ListContainsRowKeyAnyPage(list, c.Key), c.Found) << qPrintable(c.Key);
}

TEST_F(SAPRowKeys, CountingRecordsRowsUntilTheFirstThatEndsBelowTheLimit) {
  TPrintState &s = PrintState();
  s.CountingOnly = true;
  s.PageBottomInches = 10;
  s.PageList = {"1", "3"}; // page 2 being laid out
  QStringList placed = {"1|b|1|0|0"};
  TContinuedRows rows(placed, 1);
  EXPECT_EQ(rows.Page(), 2);
  const double ends[] = {9.0, 9.9, 10.0, 10.2, 9.5}; // y after each row [in]
  for (int r = 0; r < 5; ++r) {
    const QString key = ElementRowKey99(rows.Page(), 1, r, 0);
    if (r == 0) {
      EXPECT_FALSE(rows.Wanted(key)); // placed on page 1 already
      continue;
    }
    ASSERT_TRUE(rows.Wanted(key));
    s.PrintY = ends[r];
    rows.Placed(key);
  }
  // Rows 1 and 2 end within the limit; row 3 overflows, and row 4 is not recorded after it.
  EXPECT_EQ(placed, QStringList({"1|b|1|0|0", "2|b|1|1|0", "2|b|1|2|0"}));
  EXPECT_TRUE(rows.Overflowed());
}

TEST_F(SAPRowKeys, PagePassDrawsExactKeysAndSingleDocumentEveryRow) {
  TPrintState &s = PrintState();
  QStringList placed = {"1|b|1|0|0", "2|b|1|1|0"};
  s.CountingOnly = false;
  {
    TContinuedRows rows(placed, 2);
    EXPECT_EQ(rows.Page(), 2);
    EXPECT_FALSE(rows.Wanted(ElementRowKey99(2, 1, 0, 0)));
    EXPECT_TRUE(rows.Wanted(ElementRowKey99(2, 1, 1, 0)));
    EXPECT_FALSE(rows.Wanted(ElementRowKey99(2, 1, 2, 0)));
    s.PrintY = 20;
    rows.Placed(ElementRowKey99(2, 1, 1, 0)); // a page pass records nothing
  }
  EXPECT_EQ(placed.size(), 2);
  s.SelectorMode = true;
  {
    TContinuedRows rows(placed, 1);
    EXPECT_TRUE(rows.Wanted(ElementRowKey99(1, 1, 9, 0)));
  }
  {
    TContinuedRows keepsTest(placed, 1, true); // the SAP 2001 target U-value rows
    EXPECT_FALSE(keepsTest.Wanted(ElementRowKey99(1, 1, 9, 0)));
    EXPECT_TRUE(keepsTest.Wanted(ElementRowKey99(1, 1, 0, 0)));
  }
}

TEST_F(SAPRowKeys, BlockIsPlacedOnceAndDrawnOnItsPage) {
  TPrintState &s = PrintState();
  int placedOn = -1;
  s.CountingOnly = true;
  s.PageList = {"1", "5", "5"};
  EXPECT_FALSE(BlockWanted(placedOn, 1, false)); // no room on page 3
  EXPECT_EQ(placedOn, -1);
  EXPECT_TRUE(BlockWanted(placedOn, 1, true));
  EXPECT_EQ(placedOn, 3);
  EXPECT_FALSE(BlockWanted(placedOn, 1, true)); // once only
  s.CountingOnly = false;
  EXPECT_FALSE(BlockWanted(placedOn, 2, true));
  EXPECT_TRUE(BlockWanted(placedOn, 3, false));
  s.SelectorMode = true;
  EXPECT_TRUE(BlockWanted(placedOn, 1, false));
}

} // namespace

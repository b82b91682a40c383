/*
 * Checks the built-in SAP 10 fuel table: its order, its lookup by code, its sub-lists per heat
 * source and its smoke control texts. Each test builds its own list. Where a lookup may prompt the
 * user, a recording service takes the message so that the test can read it.
 */
#include "Sap10FuelList.h"
#include "uPromptService.h"

#include <gtest/gtest.h>

TEST(TSap10FuelList, TableOrderAndLookups) {
  const TSap10FuelList list;
  ASSERT_EQ(list.Items().size(), 42u);
  // Position and code are unrelated: code 4 stands at index 34.
  EXPECT_EQ(list.Items()[34]->Code(), 4); // heating oil follows the community fuels
  EXPECT_EQ(list.Items().back()->Code(), 99);
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  // Code 0 is a real entry with an empty name, not a failed lookup.
  const TSap10Fuel *blank = list.GetFuel(0);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->Name(), "");
  EXPECT_EQ(list.GetFuel(48)->ShortName(), "High");
  EXPECT_EQ(list.GetFuel(71)->Name(), "biodiesel from any biomass source");
  EXPECT_EQ(list.GetFuel(1)->FuelNameWithCode(), "Gas: mains gas (1)");
  // The order matters: the lookups so far must have left no message, and the miss on code 5 then
  // returns null and adds exactly one.
  EXPECT_TRUE(prompts.Texts().isEmpty());
  EXPECT_EQ(list.GetFuel(5), nullptr);
  EXPECT_EQ(prompts.Texts(), QStringList{"Cannot find SAP10 fuel with code of 5"});
}

TEST(TSap10FuelList, HeatSourceSubLists) {
  const TSap10FuelList list;
  // The result is dereferenced without a check, so this may be called only for types 1 to 5; 0 and
  // 6 return null.
  auto codes = [&](int type) {
    QList<int> result;
    for (const TSap10Fuel *f : *list.GetListForHeatSourceType(type))
      result << f->Code();
    return result;
  };
  EXPECT_EQ(list.GetListForHeatSourceType(0), nullptr);
  EXPECT_EQ(list.GetListForHeatSourceType(6), nullptr);
  EXPECT_EQ(codes(1), (QList<int>{41, 43, 44, 51, 52, 53, 54, 55, 56, 57, 58}));
  EXPECT_EQ(codes(2), (QList<int>{0, 43, 44, 51, 52, 53, 54, 55, 56, 57, 58}));
  EXPECT_EQ(codes(3), (QList<int>{41}));
  EXPECT_EQ(codes(4), (QList<int>{0, 42, 45, 46, 47, 49}));
  EXPECT_EQ(codes(5), (QList<int>{46}));
  for (int type = 1; type <= 5; ++type)
    EXPECT_FALSE(codes(type).contains(48)) << type;
}

TEST(TSap10FuelList, SmokeControlStatements) {
  const TSap10FuelList list;
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  // Area 1 gives no statement for house coal, while area 2 does. Where a fuel has no statement the
  // result stays empty even with addName set, so a name never appears by itself.
  const struct {
    int code;
    bool addName;
    int area;
    const char *expected;
  } cases[] = {
      {11, true, 2, "Solid fuel: house coal - Not permitted"},
      {11, true, 1, ""},
      {10, false, 0, "Not permitted"},
      {12, false, 2, "Authorised smokeless fuel only"},
      {21, false, 0, "Exempted appliances only"},
      {15, true, 0, ""},
      {15, true, 2, ""},
      {1, true, 0, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(list.GetFuel(c.code)->getFuelSmokeyStatement(c.addName, c.area), c.expected)
        << c.code << " " << c.area;
}

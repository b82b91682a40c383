// The worksheet label table of the older SAP prints: every entry from 101 to 275 and nothing
// else, each formatted with its one argument.

#include "uSAPWorksheetLabels.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(SAPWorksheetLabels, EveryEntryFormatsWithItsArgument) {
  for (int entry = FirstSAPWorksheetLabel; entry <= LastSAPWorksheetLabel; ++entry) {
    SCOPED_TRACE(entry);
    QString label;
    ASSERT_NO_THROW(label = SAPWorksheetLabel(entry));
    EXPECT_FALSE(label.trimmed().isEmpty());
    EXPECT_FALSE(label.contains('%'));
    EXPECT_EQ(SAPWorksheetLabelPattern(entry).contains("%0.1f"), entry == 246);
  }
  EXPECT_TRUE(SAPWorksheetLabel(246).contains("0.7"));
}

TEST(SAPWorksheetLabels, EntriesOutsideTheTableRaise) {
  for (int entry : {0, 100, 276, -1})
    EXPECT_THROW(SAPWorksheetLabel(entry), std::out_of_range) << entry;
}

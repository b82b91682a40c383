// The BRE test-case lists: counts, the empty entries of the English list, and names kept
// letter for letter.

#include "uBRELists.h"

#include <gtest/gtest.h>

namespace {

TEST(BRELists, CountsEmptyEntriesAndPrefixes) {
  const TBRELists lists;
  // An ASSERT, because the loop below indexes up to 104 and would run past a shorter list.
  ASSERT_EQ(lists.FEngland.size(), 105);
  EXPECT_EQ(lists.FScotland.size(), 14);
  EXPECT_EQ(lists.FWales.size(), 10);
  const QList<int> empty{27, 44, 62, 75, 102}; // numbered from 1
  // Checks both ways: a listed number must be empty and an unlisted one must not. Number 27 is
  // index 26.
  for (int n = 1; n <= 105; ++n)
    EXPECT_EQ(lists.FEngland[n - 1].isEmpty(), empty.contains(n)) << n;
  EXPECT_EQ(lists.FEngland.first(), "EN-1a-SAP10-dwelling Type 1 - Detached medium size_EPC.xml");
  const struct {
    const QStringList *List;
    const char *Prefix;
  } countries[] = {{&lists.FEngland, "EN-"}, {&lists.FScotland, "SC-"}, {&lists.FWales, "WLS-"}};
  for (const auto &c : countries)
    for (const QString &name : *c.List) {
      // Empty names are passed over for England alone; in the other two lists one would fail the
      // prefix check.
      if (name.isEmpty() && c.List == &lists.FEngland)
        continue;
      EXPECT_TRUE(name.startsWith(QLatin1String(c.Prefix))) << qPrintable(name);
      EXPECT_TRUE(name.endsWith(QLatin1String("_EPC.xml"))) << qPrintable(name);
    }
}

TEST(BRELists, NamesAreKeptExactly) {
  const TBRELists lists;
  // Indices count from 0 here, so 86 is the entry numbered 87 in the count from 1 used above.
  EXPECT_EQ(lists.FEngland[86],
            "EN-7b - semi with garage_Appendix Q  air change rates_EPC.xml"); // two blanks
  EXPECT_EQ(lists.FEngland[10], "EN-1L-SAP10-dwelling Type 2 - Detached small_EPC.xml");
  EXPECT_EQ(lists.FEngland[55], "EN-10R-SAP10-dwelling Type 1 - Detached medium size_EPC.xml");
  // The blank before the hyphen belongs to the name; a tidied spelling fails.
  EXPECT_EQ(lists.FEngland[96],
            "EN-511g -SAP10-dwelling Type 1 - Detached medium size_Hydro_Month_EPC.xml");
  // The last entries also show that each list ends where it should.
  EXPECT_EQ(lists.FEngland.last(), "EN-536v- community heating - Existing Network index 496402 "
                                   "space + water assessed as new network_EPC.xml");
  EXPECT_EQ(lists.FScotland.last(), "SC-604b- semi - with multi-system heating - heatpump "
                                    "100033 and gas boiler_DHW from 1st_EPC.xml");
  EXPECT_EQ(lists.FWales.last(), "WLS-536p- community heating - Network index 496406 space + "
                                 "water_EPC.xml");
}

} // namespace

/*
 * Checks how community heat sources are described as text, how unknown codes are looked up, and
 * how a heating system is copied and cleared. Source builds a heat source through its setters, and
 * the systems hold such sources by unique_ptr, so a copy has to create new ones. Display lines
 * look up the type and fuel names by code, and a recording prompt service shows which failed
 * lookups are reported to the user.
 */
#include "CommunityHeatingSystem.h"
#include "uPromptService.h"

#include <gtest/gtest.h>

namespace {
std::unique_ptr<TCommunityHeatSource> Source(int type, int fuel, double fraction, double eff,
                                             double power = 0) {
  auto s = std::make_unique<TCommunityHeatSource>();
  s->SetHeatSourceTypeCode(type);
  s->SetFuelTypeCode(fuel);
  s->SetHeatFraction(fraction);
  s->SetHeatEfficiency(eff);
  s->SetPowerEfficiency(power);
  return s;
}
} // namespace

TEST(TCommunityHeatSource, DisplayString) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  EXPECT_EQ(Source(2, 51, 0.6, 90)->DisplayString(),
            "Source : Boilers  Fuel : Heat from mains gas  Heat fraction : 0.6000  Efficiency "
            "90.0000%");
  EXPECT_EQ(Source(1, 48, 0.4, 45.5, 30.25)->DisplayString(),
            "Source : CHP  Fuel : High  Heat fraction : 0.4000  Efficiency 45.5000%  CHP power "
            "efficiency : 30.2500");
  EXPECT_TRUE(Source(7, 0, 0, 0)->DisplayString().startsWith("Source :   Fuel :"));
  // Fuel code 0 gives a blank name without a report, unlike the unknown code 5 below.
  EXPECT_TRUE(prompts.Texts().isEmpty());
  // An unknown fuel is reported and the line shows no fuel name.
  EXPECT_TRUE(Source(2, 5, 1, 80)->DisplayString().startsWith("Source : Boilers  Fuel :   Heat"));
  EXPECT_EQ(prompts.Texts(), QStringList{"Cannot find SAP10 fuel with code of 5"});
}

TEST(TSap10HeatSourceTypeList, UnknownCodeGivesTheEmptyType) {
  const TSap10HeatSourceTypeList list;
  // A failed lookup returns an entry with code 0, not a null pointer, so the result can be used
  // directly.
  EXPECT_EQ(list.GetItem(7)->Code(), 0);
  EXPECT_EQ(list.GetItem(5)->Name(), "Geothermal");
  const TSap10CHPGenerationList chp;
  ASSERT_EQ(chp.Items().size(), 10u);
  EXPECT_EQ(chp.Items()[6]->Name(), "Existing CHP (2015+),standard.");
}

TEST(TCommunityHeatingSystem, CloneCopiesValuesAndHeatSources) {
  TCommunityHeatingSystem from;
  from.SetActive(true);
  from.SetCommunityHeatingUse(chuSpaceHeatingOnly);
  from.SetHeatDistributionTypeCode(3);
  from.SetHeatingDistributionLossFactor(1.5);
  from.SetHeatNetworkExisting(true);
  from.SetChargingLinkedToHeatUse(true);
  from.HeatSources().push_back(Source(1, 51, 0.5, 40, 30));
  from.HeatSources().push_back(Source(2, 51, 0.3, 90));
  from.HeatSources().push_back(Source(4, 45, 0.2, 100));
  TCommunityHeatingSystem to;
  // The target starts with a source of its own: three afterwards, not four, shows that Clone
  // replaces the list instead of adding to it.
  to.HeatSources().push_back(Source(3, 41, 1, 300));
  to.Clone(from);
  ASSERT_EQ(to.HeatSources().size(), 3u);
  EXPECT_EQ(from.HeatSources().size(), 3u);
  // Different addresses prove a deep copy, so clearing one system cannot affect the sources of the
  // other.
  EXPECT_NE(to.HeatSources()[0].get(), from.HeatSources()[0].get());
  EXPECT_DOUBLE_EQ(to.HeatSources()[2]->HeatFraction(), 0.2);
  EXPECT_DOUBLE_EQ(to.HeatSources()[0]->PowerEfficiency(), 30);
  EXPECT_TRUE(to.Active());
  EXPECT_EQ(to.CommunityHeatingUse(), chuSpaceHeatingOnly);
  EXPECT_FALSE(to.ChargingLinkedToHeatUse()); // keeps its own value
  EXPECT_TRUE(to.IncludesCHP());
  EXPECT_TRUE(to.IncludesBoilers());
  EXPECT_FALSE(to.IncludesHeatPumps());

  from.Clear();
  EXPECT_FALSE(from.Active());
  EXPECT_TRUE(from.HeatSources().empty());
  EXPECT_EQ(from.HeatDistributionTypeCode(), -1);
  // Clear leaves this flag true, although the untouched flag of the other system above is false.
  EXPECT_TRUE(from.ChargingLinkedToHeatUse());
  EXPECT_FALSE(TCommunityHeatingSystem().IncludesHeatPumps());
}

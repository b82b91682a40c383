// Community heating factors and the price of a heat source's heat.
#include "uV99Community.h"
#include "uV99Rating.h"

#include <gtest/gtest.h>

namespace {

// Space and water factors are looked up separately: 2308 and 2309 raise space heating by 1.1 but
// leave water at 1.0. A code outside the table gives 0 for both, not a neutral 1.
TEST(V99Community, ChargingFactorsByControlsCode) {
  const struct {
    int Code;
    double Space, Water;
  } cases[] = {{2301, 1.1, 1.05},  {2302, 1.1, 1.05}, {2303, 1.05, 1.05}, {2307, 1.05, 1.05},
               {2311, 1.05, 1.05}, {2308, 1.1, 1.0},  {2309, 1.1, 1.0},   {2306, 1.0, 1.0},
               {2312, 1.0, 1.0},   {2300, 0, 0},      {2313, 0, 0},       {0, 0, 0}};
  for (const auto &c : cases) {
    const TV99ChargingFactors f = CommunityChargingFactors(c.Code);
    EXPECT_DOUBLE_EQ(f.Space, c.Space) << c.Code;
    EXPECT_DOUBLE_EQ(f.Water, c.Water) << c.Code;
  }
  // The first argument decides: 1 gives 1.05 and 2 gives 1.0 whatever factor is passed in, while 0
  // hands back the second argument.
  EXPECT_DOUBLE_EQ(DHWOnlyChargingFactor(1, 0), 1.05);
  EXPECT_DOUBLE_EQ(DHWOnlyChargingFactor(2, 1.05), 1.0);
  EXPECT_DOUBLE_EQ(DHWOnlyChargingFactor(0, 1.05), 1.05);
}

TEST(V99Community, DistributionLossBySystem) {
  // System 5 returns the caller's own factor, here 1.37, and a number outside 0 to 5 gives 0.
  const std::pair<int, double> cases[] = {{0, 1.2}, {1, 1.1},  {2, 1.1}, {3, 1.05},
                                          {4, 1.5}, {5, 1.37}, {6, 0},   {-1, 0}};
  for (const auto &[system, factor] : cases)
    EXPECT_DOUBLE_EQ(CommunityDistributionLossFactor(system, 1.37), factor) << system;
}

TEST(V99Community, HeatSourcePrices) {
  EXPECT_DOUBLE_EQ(HeatSourceUnitPrice(992, 1, 0), V99UnitPrice(992, 29));
  EXPECT_DOUBLE_EQ(HeatSourceUnitPrice(992, 1, 0), 4.24);
  EXPECT_DOUBLE_EQ(HeatSourceUnitPrice(990, 4, 35), 2.65); // CHP: heat from CHP, not biomass
  EXPECT_DOUBLE_EQ(HeatSourceUnitPrice(990, 1, 35), 3.78);
}

TEST(V99Community, NetworkPumping) {
  // A database value of -1 means none is given, so pumping is 1 % of the heat: 8000 gives 80. With
  // 0 the 55 is taken as it stands and is not part of delivered energy.
  const TV99NetworkPumping own = NetworkPumpingElectricity(8000, -1, 55);
  EXPECT_DOUBLE_EQ(own.Electricity, 80);
  EXPECT_TRUE(own.InDeliveredEnergy);
  const TV99NetworkPumping database = NetworkPumpingElectricity(8000, 0, 55);
  EXPECT_DOUBLE_EQ(database.Electricity, 55);
  EXPECT_FALSE(database.InDeliveredEnergy);
}

} // namespace

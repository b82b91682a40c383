// The fuel factor of the target emission rate and the emission factor adjustments.
#include "V99TestDwelling.h"
#include "uV99FuelFactor.h"

#include <gtest/gtest.h>

namespace {

// Target is the dwelling asked about, but its fuels are read from Actual through the parent
// pointer. Second plays no part until TwoSystems links it to Target.
class V99FuelFactorTest : public ::testing::Test {
protected:
  V99FuelFactorTest() { Target.ParentSAP_V99_Dwelling = &Actual; }
  void Versions(int Version) {
    for (TSAP_V99_Dwelling *d : {&Actual, &Target, &Second})
      d->SetSAPVersion(Version);
  }
  void MainFuel(TSAP_V99_Dwelling &d, const char *Name) {
    d.GetSAP_V9x_Data()->SetPrimeFuelName(Name);
  }
  // Share and link both go on Target, not on Actual. FirstShare belongs to the first system, so
  // 0.4 leaves 0.6 to Second.
  void TwoSystems(double FirstShare) {
    Target.SetAB(AB_SecondMainHeatingSystem, true);
    Target.SetAR(AR_FirstMainSystemShare, FirstShare);
    Target.SecondMainHeatingSystemObjectToUse = &Second;
  }
  double Factor() { return getFuelFactor(Target, Deciding); }

  TSAP_V99_Dwelling Actual{ActualDER_V98SAPTypes};
  TSAP_V99_Dwelling Target{TargetTER_V98_SAPTypes};
  TSAP_V99_Dwelling Second{SecondMainHeating_V98SAPTypes};
  TSAP_V99_Dwelling *Deciding = &Second; // overwritten by every call
};

TEST_F(V99FuelFactorTest, MainsGasAnywhereGivesOneAndNoDecidingDwelling) {
  Versions(990);
  MainFuel(Actual, "Heating oil");
  Actual.GetSAP_V9x_Data()->SecondFuelName = "Gas (mains)";
  EXPECT_DOUBLE_EQ(Factor(), 1.0);
  EXPECT_EQ(Deciding, nullptr);

  // With the gas gone the oil factor counts, and the deciding dwelling is set again after the null
  // of the call before.
  Actual.GetSAP_V9x_Data()->SecondFuelName.clear();
  EXPECT_DOUBLE_EQ(Factor(), 1.17);
  EXPECT_EQ(Deciding, &Actual);

  // a multipoint heater without a tank counts as gas
  Actual.GetSAP_V9x_Data()->HotWaterSource = id_HotWaterMultiPoint;
  Actual.GetSAP_Data()->TankVolumeRealToUseInCalculation = 0;
  EXPECT_DOUBLE_EQ(Factor(), 1.0);
  Actual.GetSAP_Data()->TankVolumeRealToUseInCalculation = 80;
  EXPECT_DOUBLE_EQ(Factor(), 1.17);
}

TEST_F(V99FuelFactorTest, TheLargerMainSystemDecides) {
  // At 0.4 the second system holds 0.6 and its LPG factor counts. At 0.5 neither is larger, and
  // the tie goes to the first system, read from Actual.
  const struct {
    int Version;
    double FirstShare;
    double Factor;
    bool SecondDecides;
  } cases[] = {{990, 0.4, 1.10, true},
               {992, 0.4, 1.06, true},
               {990, 0.5, 1.47, false},
               {992, 0.5, 1.55, false}};
  for (const auto &c : cases) {
    Versions(c.Version);
    MainFuel(Actual, "Standard tariff");
    MainFuel(Second, "Bulk LPG");
    TwoSystems(c.FirstShare);
    EXPECT_DOUBLE_EQ(Factor(), c.Factor) << c.Version << " " << c.FirstShare;
    EXPECT_EQ(Deciding, c.SecondDecides ? &Second : &Actual);
  }
}

TEST_F(V99FuelFactorTest, OverridesToOne) {
  Versions(992);
  MainFuel(Actual, "Standard tariff");
  Actual.GetSAP_Data()->CHPFuelName = "Heat from boilers - biomass";
  EXPECT_DOUBLE_EQ(Factor(), 1.0);
  EXPECT_EQ(Deciding, &Actual); // the override keeps the deciding dwelling
  Actual.GetSAP_Data()->CHPFuelName = "Heat from boilers - oil";
  EXPECT_DOUBLE_EQ(Factor(), 1.55);
  // a second main system on mains gas
  MainFuel(Second, "Gas (mains)");
  // The first system would decide by its share of 0.7, with 1.55, yet mains gas in the smaller
  // second system is enough for a factor of 1.
  TwoSystems(0.7);
  EXPECT_DOUBLE_EQ(Factor(), 1.0);
}

TEST_F(V99FuelFactorTest, HeatingAdjustmentIsTheQuotientOfTheDecidingFuel) {
  MainFuel(Actual, "Standard tariff");
  Versions(992);
  EXPECT_DOUBLE_EQ(getEFAH(Target), 0.519 / 0.422);
  // The quotient's deciding dwelling is left in Target, where later steps can read it. It is null
  // when mains gas gives the factor 1.
  EXPECT_EQ(Target.TempSAP_V99_Dwelling, &Actual);
  Versions(990);
  EXPECT_DOUBLE_EQ(getEFAH(Target), 0.517 / 0.422);
  Versions(991);
  EXPECT_DOUBLE_EQ(getEFAH(Target), 0.517 / 0.422);
  // factor 1: the mains-gas quotient
  Versions(992);
  Actual.GetSAP_V9x_Data()->SecondFuelName = "Gas (mains)";
  EXPECT_DOUBLE_EQ(getEFAH(Target), 0.216 / 0.194);
  EXPECT_EQ(Target.TempSAP_V99_Dwelling, nullptr);
}

TEST(V99EmissionFactorAdjustment, LightingIsTheGridQuotient) {
  EXPECT_DOUBLE_EQ(getEFAL(), 1.2251184834123223);
  // Ties the written-out figure to its quotient. The function takes no dwelling, so version and
  // fuel cannot change it.
  EXPECT_NEAR(getEFAL(), 0.517 / 0.422, 1e-15);
}

} // namespace

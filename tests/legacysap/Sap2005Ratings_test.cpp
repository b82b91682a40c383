// The rating getters of the SAP 2005 dwelling: rating and band, EI, TER by country and fuel,
// the Code for Sustainable Homes reduction and level.

#include "uBuilding.h"

#include <gtest/gtest.h>

namespace {

// An assessed dwelling whose results are set by hand (no calculation is run).
struct TRatedDwelling : ::testing::Test {
  TSAP_V98_Dwelling Dwelling{ActualDER_V98SAPTypes};
  TSAP_Data &d = *Dwelling.SAP_Data();
  TSAP_V9x_Data &v = *Dwelling.SAP_V9x_Data();

  void SetUp() override {
    Dwelling.NeedsRecalc = false;
    Dwelling.RattingsSAP_V98_Dwelling->NeedsRecalc = false;
    v.SetPrimeFuelName(QStringLiteral("Heating oil"));
    d.Target_Ch = 20;
    d.zTarget_Cl = 2;
  }
  void SetDER(double DER) { Dwelling.RattingsSAP_V98_Dwelling->ActualDCER = DER; }
};

} // namespace

TEST_F(TRatedDwelling, SapRatingIsNeverNegativeAndRoundsHalvesToEven) {
  const struct {
    double Sap;
    int Rating;
    const char *Band;
  } cases[] = {{-3.2, 0, "G"}, {72.5, 72, "C"}, {73.5, 74, "C"}, {92, 92, "A"}};
  for (const auto &c : cases) {
    Dwelling.ActualSAP = c.Sap;
    EXPECT_EQ(Dwelling.getV98SAPrating(), c.Rating) << c.Sap;
    EXPECT_EQ(Dwelling.getSAPBand(), c.Band) << c.Sap;
    EXPECT_DOUBLE_EQ(Dwelling.getV98SAPvalue(), c.Sap);
  }
  Dwelling.ActualSAP = 72.5;
  EXPECT_EQ(Dwelling.getV98SAPratingAsStr(true), "C 72");
  EXPECT_EQ(Dwelling.getV98SAPratingAsStr(false), " 72");
}

TEST_F(TRatedDwelling, EiRatingIsAtLeastOneAndTakesHalvesDown) {
  const struct {
    double Ei;
    int Rating;
  } cases[] = {{0.3, 1}, {54.5, 54}, {54.6, 55}, {-5, 1}};
  for (const auto &c : cases) {
    Dwelling.EIValue = c.Ei;
    EXPECT_EQ(Dwelling.getEIRating(), c.Rating) << c.Ei;
  }
  Dwelling.EIValue = 54.6;
  EXPECT_EQ(Dwelling.getEIBand(), "D");
}

TEST_F(TRatedDwelling, TerByCountryWithTheOilFuelFactor) {
  const struct {
    Countries Country;
    double Ter;
  } cases[] = {
      {id_England, 20.32}, {id_Wales, 20.32}, {id_NortherIreland, 22.9408}, {id_Scotland, 22}};
  for (const auto &c : cases) {
    Dwelling.Country = c.Country;
    EXPECT_NEAR(Dwelling.getTCER(), c.Ter, 1e-9) << int(c.Country);
  }
  Dwelling.Country = id_England;
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1.17);
  EXPECT_DOUBLE_EQ(Dwelling.getNI_XtraFuelFactor(), 1.14);
  EXPECT_EQ(Dwelling.getTCERAsStr(), "20.32");
}

TEST_F(TRatedDwelling, FuelFactorOneForGasAnywhereOrLowCarbonCommunityHeat) {
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1.17);
  v.SecondFuelName = QStringLiteral("Gas (mains)");
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1);
  EXPECT_DOUBLE_EQ(Dwelling.getNI_XtraFuelFactor(), 1);
  v.SecondFuelName.clear();
  v.HotWaterSource = id_HotWaterMultiPoint;
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1);
  v.HotWaterSource = id_HotWaterTank;
  d.CHPFuelName = QStringLiteral("Heat from boilers - biomass");
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1);
  d.CHPFuelName.clear();
  v.SetPrimeFuelName(QStringLiteral("Bulk LPG"));
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), 1.10);
  // A target dwelling reads the fuels of the dwelling it belongs to.
  TSAP_V98_Dwelling &target = *Dwelling.TargetSAP_V98_Dwelling2;
  target.SAP_V9x_Data()->SetPrimeFuelName(QStringLiteral("Gas (mains)"));
  EXPECT_DOUBLE_EQ(target.getFuelFactor(), 1.10);
  TSAP_V98_Dwelling alone(TargetTER_V98_SAPTypes);
  alone.ParentSAP_V98_Dwelling = nullptr;
  EXPECT_DOUBLE_EQ(alone.getFuelFactor(), -1);
}

TEST_F(TRatedDwelling, MainFuelOutsideTheTableGivesNoTer) {
  v.SetPrimeFuelName(QStringLiteral("No such fuel"));
  EXPECT_DOUBLE_EQ(Dwelling.getFuelFactor(), -1);
  for (Countries country : {id_England, id_Wales, id_NortherIreland}) {
    Dwelling.Country = country;
    EXPECT_DOUBLE_EQ(Dwelling.getTCER(), -1) << int(country);
    EXPECT_FALSE(Dwelling.HasTCER());
    EXPECT_EQ(Dwelling.getTCERAsStr(), "none (main heating fuel has no TER fuel factor)");
  }
  SetDER(10);
  EXPECT_DOUBLE_EQ(Dwelling.getCSHReduction(true, false), 0);
  EXPECT_EQ(Dwelling.getCSHLevelStr(), "");
  // Scotland needs no fuel factor.
  Dwelling.Country = id_Scotland;
  EXPECT_TRUE(Dwelling.HasTCER());
  EXPECT_DOUBLE_EQ(Dwelling.getTCER(), 22);
}

TEST_F(TRatedDwelling, CodeLevelFromTheReductionRoundedUpAtOneDecimal) {
  const double ter = Dwelling.getTCER();
  const struct {
    double Reduction;
    const char *Level;
  } cases[] = {{43.96, "(Level 4)"}, {9.91, "(Level 1)"}, {9.84, ""},
               {25, "(Level 3)"},    {18, "(Level 2)"},   {100, "(Level 5)"}};
  for (const auto &c : cases) {
    SetDER(ter * (1 - c.Reduction / 100));
    EXPECT_EQ(Dwelling.getCSHLevelStr(), c.Level) << c.Reduction;
  }
  d.IsZeroCarbonDwelling = true;
  EXPECT_EQ(Dwelling.getCSHLevelStr(), "(Level 6)");
}

TEST_F(TRatedDwelling, DerAboveTerGivesNoReductionUnlessNegativesAreAsked) {
  const double ter = Dwelling.getTCER();
  SetDER(ter * 1.25);
  EXPECT_DOUBLE_EQ(Dwelling.getCSHReduction(false, false), 0);
  EXPECT_NEAR(Dwelling.getCSHReduction(true, false), -25, 1e-9);
  EXPECT_EQ(Dwelling.getCSHReductionStr(true), "-25.0%");
  EXPECT_EQ(Dwelling.getCSHReductionStr(false), "0.0%");
  SetDER(ter * (1 - 0.123));
  EXPECT_NEAR(Dwelling.getCSHReduction(false, false), 12.3, 1e-9);
  EXPECT_DOUBLE_EQ(Dwelling.getCSHReduction(false, true), 12);
  SetDER(-ter);
  EXPECT_DOUBLE_EQ(Dwelling.getCSHReduction(false, false), 100);
  // A Scottish dwelling compares its own DER.
  Dwelling.Country = id_Scotland;
  Dwelling.ActualDCER = 11;
  EXPECT_NEAR(Dwelling.getCSHReduction(false, false), 50, 1e-9);
}

TEST_F(TRatedDwelling, ValidForRegulationsOnlyWithATestedOrAssumedAirPermeability) {
  v.PressTest = id_PressTestSourceOfQ50;
  EXPECT_TRUE(Dwelling.isValidForBuildingRegulations());
  v.PressTest = id_AssumedSourceOfQ50;
  EXPECT_TRUE(Dwelling.isValidForBuildingRegulations());
  v.PressTest = PressTestsV98(0);
  EXPECT_FALSE(Dwelling.isValidForBuildingRegulations());
}

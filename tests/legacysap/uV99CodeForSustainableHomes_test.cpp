// The Code for Sustainable Homes credits of a SAP 2009/2012 dwelling: Ene 1 from the DER over
// the TER, the Code level, Ene 2 from the FEE by house type, Ene 7 from the standard case, and
// the texts that read the validation findings.
#include "TestSupport.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uSingle.h"
#include "uV99CodeForSustainableHomes.h"

#include <gtest/gtest.h>

namespace {

// A Scottish SAP 2009 dwelling, whose TER is Target_Ch + zTarget_Cl, calculated already.
class CodeForSustainableHomesTest : public ::testing::Test {
protected:
  // With a TER of 10, each 0.1 of DER is one per cent of reduction.
  void SetUp() override {
    D.Country = id_Scotland;
    D.SetSAPVersion(990);
    D.NeedsRecalc = false;
    S().Target_Ch = 8;
    S().zTarget_Cl = 2; // TER 10
  }
  TSAP_Data &S() { return *D.GetSAP_Data(); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

// The level is worked out from the credits alone: 3 to 8 credits give level 4, 9 give 5 and 10
// give 6. Fewer than 3 give -1, which the level text shows as "n/a".
TEST(CodeForSustainableHomesRules, Ene1CreditsAndLevelsByReduction) {
  struct TCase {
    double Reduction;
    bool ZeroCarbon;
    int Credits, Level;
  };
  // The limit belongs to the better band: 18 % earns 2 credits and 19 % earns 3, which also opens
  // level 4. The zero carbon flag counts only at 100 %, so 99 % with the flag stays at 8 credits.
  const TCase cases[] = {
      {0, false, 0, -1},  {5, false, 0, -1},  {6, false, 1, -1}, {11, false, 1, -1},
      {12, false, 2, -1}, {18, false, 2, -1}, {19, false, 3, 4}, {31, false, 3, 4},
      {32, false, 4, 4},  {44, false, 5, 4},  {56, false, 6, 4}, {70, false, 7, 4},
      {83, false, 7, 4},  {84, false, 8, 4},  {99, false, 8, 4}, {99, true, 8, 4},
      {100, false, 9, 5}, {100, true, 10, 6},
  };
  for (const TCase &c : cases) {
    const int credits = CSHCreditsOf(c.Reduction, c.ZeroCarbon);
    EXPECT_EQ(credits, c.Credits) << c.Reduction << " " << c.ZeroCarbon;
    EXPECT_EQ(CSHLevelOfCredits(credits), c.Level) << c.Reduction;
  }
}

// The reduction is (TER - DER) / TER in per cent. The third argument lets it go below zero, the
// fourth drops the decimals, and anything above 100 is cut to 100, as for a DER of -3, which would
// give 130.
TEST(CodeForSustainableHomesRules, ReductionTruncatesThenClampsAndCaps) {
  EXPECT_DOUBLE_EQ(CSHReductionOf(8.11, 10, false, true), 18);
  EXPECT_NEAR(CSHReductionOf(8.11, 10, false, false), 18.9, 1e-9);
  EXPECT_DOUBLE_EQ(CSHReductionOf(10, 10, false, true), 0);
  EXPECT_DOUBLE_EQ(CSHReductionOf(12, 10, false, false), 0);
  EXPECT_NEAR(CSHReductionOf(12, 10, true, false), -20, 1e-9);
  // truncation is towards zero, also for a negative improvement
  EXPECT_DOUBLE_EQ(CSHReductionOf(10.55, 10, true, true), -5);
  EXPECT_DOUBLE_EQ(CSHReductionOf(0, 10, false, true), 100);
  EXPECT_DOUBLE_EQ(CSHReductionOf(-3, 10, false, true), 100);
  EXPECT_DOUBLE_EQ(CSHReductionOf(5, 0, false, true), 100); // no TER
}

// The house type picks one of two FEE scales, so 46 earns 7 credits in a semi-detached house but 3
// in a mid-floor flat. A name that is not recognised falls on the stricter scale.
TEST(CodeForSustainableHomesRules, Ene2CreditsByHouseTypeAndFEE) {
  struct TCase {
    const char *HouseType;
    double FEE;
    int Credits;
  };
  // A FEE on the limit still earns its credits. Past the last limit they drop from 3 straight to
  // 0, as 60 and 60.01 show. The enclosed end-terrace row fails if the type is matched on part of
  // its name, since that would give it the looser limits.
  const TCase cases[] = {
      {"Semi-detached house", 46, 7},
      {"Semi-detached house", 46.01, 6},
      {"Detached house", 38, 9},
      {"End-terrace house", 60, 3},
      {"Detached bungalow", 60.01, 0},
      {"Semi-detached bungalow", 42, 8},
      {"End-terrace bungalow", 55, 4},
      {"Mid-floor flat", 46, 3},
      {"Mid-floor flat", 32, 9},
      {"Mid-terrace house", 39, 7},
      {"Mid-terrace bungalow", 48, 3},
      {"Top-floor maisonette", 48.5, 0},
      {"Park home", 41, 6},
      {"Enclosed end-terrace house", 43, 5},
      {"Not a house type", 45, 4},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(CSHFEECreditsOf(c.FEE, CSHHasLooserFEELimits(c.HouseType)), c.Credits)
        << c.HouseType << " " << c.FEE;
}

TEST(CodeForSustainableHomesRules, Ene7ReductionAndCredits) {
  EXPECT_DOUBLE_EQ(CSHLowCarbonReductionOf(false, 50, 100), 0);
  EXPECT_DOUBLE_EQ(CSHLowCarbonReductionOf(true, 50, 100), 50);
  EXPECT_DOUBLE_EQ(CSHLowCarbonReductionOf(true, 120, 100), 0);   // never negative
  EXPECT_DOUBLE_EQ(CSHLowCarbonReductionOf(true, -20, 100), 120); // not capped
  EXPECT_DOUBLE_EQ(CSHLowCarbonReductionOf(true, 20, 0), 100);    // no standard case
  // The limits of 10 and 15 % are inclusive, and a larger reduction earns no third credit.
  const struct {
    double Reduction;
    int Credits;
  } cases[] = {{0, 0}, {9.99, 0}, {10, 1}, {14.99, 1}, {15, 2}, {80, 2}};
  for (const auto &c : cases)
    EXPECT_EQ(CSHLowCarbonCreditsOf(c.Reduction), c.Credits) << c.Reduction;
}

// The text keeps the decimal but the credits use the truncated 18. Rounding 18.9 up to 19 instead
// would give 3 credits and level 4.
TEST_F(CodeForSustainableHomesTest, DERBelowTERTruncatesToTwoCredits) {
  D.ActualDCER = 8.11; // 18.9 % below the TER
  EXPECT_DOUBLE_EQ(getCSHReduction(D, false, true), 18);
  EXPECT_EQ(getCSHReductionStr(D, false), "18.9%");
  EXPECT_EQ(getCSHCredits(D), 2);
  EXPECT_EQ(getCSHLevelInt(D), -1);
  EXPECT_EQ(getCSHLevelStr(D, false), "n/a");
}

TEST_F(CodeForSustainableHomesTest, DEREqualToOrAboveTER) {
  D.ActualDCER = 10;
  EXPECT_EQ(getCSHReductionStr(D, false), "0.0%");
  EXPECT_EQ(getCSHCredits(D), 0);
  D.ActualDCER = 11;
  EXPECT_EQ(getCSHReductionStr(D, false), "0.0%");
  EXPECT_EQ(getCSHReductionStr(D, true), "-10.0%");
  EXPECT_EQ(getCSHCredits(D), 0);
}

TEST_F(CodeForSustainableHomesTest, ZeroOrNegativeDERGivesLevelFiveOrSix) {
  for (double der : {0.0, -1.5}) {
    D.ActualDCER = der;
    S().IsZeroCarbonDwelling = false;
    EXPECT_EQ(getCSHCredits(D), 9) << der;
    EXPECT_EQ(getCSHLevelStr(D, false), "(Level 5)");
    EXPECT_EQ(getCSHLevelStr(D, true), "5");
    S().IsZeroCarbonDwelling = true;
    EXPECT_EQ(getCSHCredits(D), 10) << der;
    EXPECT_EQ(getCSHLevelStr(D, false), "(Level 6)");
    EXPECT_EQ(getCSHReductionStr(D, false), "100.0%");
  }
  // The zero carbon flag is still set from the loop, but it has no effect at 35 %, which lies in
  // the 4-credit band.
  D.ActualDCER = 6.5; // 35 %: level 4
  EXPECT_EQ(getCSHLevelStr(D, false), "(Level 4)");
}

TEST_F(CodeForSustainableHomesTest, FEECreditsOfTheDwelling) {
  D.ActualFEE = 46;
  D.SetHouseType("Semi-detached house");
  EXPECT_EQ(getCSHFEECredits(D), 7);
  EXPECT_EQ(getCSHFEELevelStr(D), "5 & 6");
  D.SetHouseType("Mid-floor flat");
  EXPECT_EQ(getCSHFEECredits(D), 3);
  EXPECT_EQ(getCSHFEELevelStr(D), "n/a");
}

TEST_F(CodeForSustainableHomesTest, FindingsBlankTheTextsButNotTheCredits) {
  D.ActualDCER = 0;
  D.ActualFEE = 30;
  D.SetHouseType("Detached house");
  // The findings are shared state outside the dwelling, so they are cleared first to drop whatever
  // an earlier test left. One finding is enough to blank the texts, while the credits and the
  // integer level are still worked out from DER and FEE.
  TSingletonRef<TAnomaliesSingle> anomalies;
  anomalies->Clear();
  anomalies->AddDiscrepancy(id_DwellingInfoDlg, false, "Undefined project type");
  EXPECT_EQ(getCSHReductionStr(D, false), "");
  EXPECT_EQ(getCSHLevelStr(D, false), "n/a");
  EXPECT_EQ(getCSHLevelStr(D, true), "n/a");
  EXPECT_EQ(getCSHCredits(D), 9);
  EXPECT_EQ(getCSHLevelInt(D), 5);
  EXPECT_EQ(getCSHFEECredits(D), 9);
  // Clearing brings the level text back without touching the dwelling, and leaves no finding
  // behind for later tests.
  anomalies->Clear();
  EXPECT_EQ(getCSHLevelStr(D, false), "(Level 5)");
}

TEST_F(CodeForSustainableHomesTest, Ene7ReadsTheRatingsCompanionsSources) {
  D.CSHStandardCaseCO2Emmisions = 100;
  D.CSHActualCaseCO2Emmisions = 85;
  EXPECT_FALSE(getCHSLowCarbonEnergySource(D));
  EXPECT_EQ(getCHSLowCarbonEnergySourceReductionStr(D), "n/a");
  EXPECT_EQ(getCHSLowCarbonEnergySourceReductionCredits(D), 0);
  // The sources are read from the ratings companion, not from D's own data, so the text has to be
  // set there. Until it holds an entry, the 15 % saving below earns nothing.
  TSAP_Data &ratings = *D.RattingsSAP_V99_Dwelling->GetSAP_Data();
  ratings.zLowOrZeroCarbonEnergySources = "  ";
  EXPECT_FALSE(getCHSLowCarbonEnergySource(D)); // blank is none
  ratings.zLowOrZeroCarbonEnergySources = "Solar water heating^10|Gwresogi drwy ynni'r haul^10¬";
  EXPECT_TRUE(getCHSLowCarbonEnergySource(D));
  EXPECT_EQ(getCHSLowCarbonEnergySourceReductionStr(D), "15.0%");
  EXPECT_EQ(getCHSLowCarbonEnergySourceReductionCredits(D), 2);
  // 89.9 saves 10.1 % and keeps one credit; 90.1 saves 9.9 % and gets none.
  D.CSHActualCaseCO2Emmisions = 89.9;
  EXPECT_EQ(getCHSLowCarbonEnergySourceReductionCredits(D), 1);
  D.CSHActualCaseCO2Emmisions = 90.1;
  EXPECT_EQ(getCHSLowCarbonEnergySourceReductionCredits(D), 0);
}

} // namespace

/*
 * Pins down the text that getCombinedUvalueStr builds for a construction and the copy of its parts
 * that it leaves in a TUValueDetails. Most tests set result fields such as CombinedMethodUvalue by
 * hand, so no calculation runs and only selection, rounding and formatting are under test. Region,
 * heat flow direction, display settings and calculation state decide which value is shown and how.
 * The last test covers the separate description of a layer's bridging and the fractions behind it.
 */
#include "UvalueTestHelpers.h"
#include "uUValueDetails.h"

using namespace uvtest;

namespace {

// The uneven spacing, with no blank after dUp and dUr, is part of the expected output, because the
// lines are compared character for character.
const QString NoCorrections =
    QStringLiteral(" (dUf 0.0000, dUg 0.0000, dUp0.0000, dUr0.0000, dUrc1 0.0000, dUrc2 0.0000)");

} // namespace

class UValueDetailsTest : public UvalueTest {};

// Rows differ in one or two switches so that their precedence shows. 0.2341 becomes 0.234 by
// normal rounding but 0.235 with roundUp. PrintCombinedUvalueTo2DPs turns the printed figure into
// 0.23 although dps3 is set, while add2dp keeps three decimals and appends the two-decimal figure
// in brackets.
TEST_F(UValueDetailsTest, UkLine) {
  const struct {
    double U;
    bool longForm, dps3, forPrint, add2dp, roundUp, gap, print2dp;
    QString line;
  } cases[] = {
      {0.2346, false, true, false, false, false, false, false,
       "U-value, Combined Method  : 0.235W/m²K" + NoCorrections},
      {0.2341, false, true, false, false, true, false, false,
       "U-value, Combined Method  : 0.235W/m²K" + NoCorrections},
      {0.2341, false, true, false, false, false, false, false,
       "U-value, Combined Method  : 0.234W/m²K" + NoCorrections},
      {0.2346, false, true, false, true, false, false, false,
       "U-value, Combined Method  : 0.235 (0.23) W/m²K" + NoCorrections},
      {0.2346, false, true, false, false, false, true, false,
       "U-value, Combined Method  : 0.235 W/m²K" + NoCorrections},
      {0.2346, false, false, false, false, false, false, false,
       "U-value, Combined Method  : 0.23W/m²K" + NoCorrections},
      {0.2346, false, true, true, false, false, false, true,
       "U-value, Combined Method  : 0.23W/m²K" + NoCorrections},
      {0.2346, false, true, true, true, false, false, true,
       "U-value, Combined Method  : 0.235 (0.23) W/m²K" + NoCorrections},
      {0.2346, true, true, false, false, false, false, false,
       "U-value, Combined Method  : 0.235W/m²K (upper/lower limit 4.500 / 4.000m²K/W, dUf "
       "0.0000, dUg 0.0000, dUp0.0000, dUr0.0000, dUrc1 0.0000, dUrc2 0.0000)"},
  };
  for (const auto &k : cases) {
    // These settings outlive a pass, so both are assigned for each row. The last row has both off
    // and leaves them that way.
    QelSettings().AddSpaceBetweenValueAndUnit = k.gap;
    QelSettings().PrintCombinedUvalueTo2DPs = k.print2dp;
    TConstruction c("Wall", "");
    c.CombinedMethodUvalue = k.U;
    c.UnmodifiedCombinedMethodUvalue = k.U;
    c.UpperLimit = 4.5;
    c.LowerLimit = 4.0;
    EXPECT_EQ(
        c.getCombinedUvalueStr(k.longForm, k.dps3, k.forPrint, 0, k.add2dp, nullptr, k.roundUp),
        k.line);
  }
}

TEST_F(UValueDetailsTest, DetailsAndMethodName) {
  TConstruction c("Wall", "");
  c.isSCI_P312 = true;
  c.CombinedMethodUvalue = 0.3;
  c.UnmodifiedCombinedMethodUvalue = 0.28;
  c.UpperLimit = 3.5;
  c.LowerLimit = 3.4;
  c.isRainscreenCladding = true; // bracket system 1: 0.02 x 2.77
  TUValueDetails d;
  // A leftover correction in a reused details object must not survive the call; dUp is expected to
  // be 0 further down.
  d.SetdUp(9); // cleared first
  const QString line = c.getCombinedUvalueStr(false, true, false, 0, true, &d, false);
  // Only the start and end of the line are compared here; the corrections between them are left
  // open.
  EXPECT_TRUE(line.startsWith("U-value, SCI P312  : 0.300 (0.30) W/m²K (dUf 0.0000"));
  EXPECT_TRUE(line.endsWith("dUrc1 0.0554, dUrc2 0.0000)"));
  EXPECT_EQ(d.CombinedUvalueStr(), line);
  EXPECT_EQ(d.UValue(), "0.300");
  EXPECT_DOUBLE_EQ(d.UpperLimit(), 3.5);
  EXPECT_DOUBLE_EQ(d.LowerLimit(), 3.4);
  EXPECT_NEAR(d.dUrc1(), 0.0554, 1e-12);
  EXPECT_DOUBLE_EQ(d.dUp(), 0);
  EXPECT_DOUBLE_EQ(d.CombinedMethodUvalue(), 0.3);
  EXPECT_DOUBLE_EQ(d.UnmodifiedCombinedMethodUvalue(), 0.28);
  // Clear empties the texts and the corrections, so a details object can be reused without showing
  // an old line.
  d.Clear();
  EXPECT_TRUE(d.CombinedUvalueStr().isEmpty());
  EXPECT_DOUBLE_EQ(d.dUrc1(), 0);
  EXPECT_DOUBLE_EQ(d.CombinedMethodUvalue(), 0.3); // the U-values stay
}

// Region decides between U and R, direction decides which stored value is used. Australia with
// direction 0 shows 1 / 0.25 = 4.000, New Zealand with direction 1 shows 1 / 0.2 = 5.000 from the
// outward value, and the Middle East with direction 2 shows the inward U-value 0.333 directly.
TEST_F(UValueDetailsTest, InwardOutwardRegions) {
  const struct {
    int region;
    int direction;
    QString line, value;
  } cases[] = {
      {id_Australia_UvalueRegion, 0, "R-value : 4.000m²K/W" + NoCorrections, "4.000"},
      {id_NewZealand_UvalueRegion, 1, "R-value : 5.000m²K/W" + NoCorrections, "5.000"},
      {id_MiddleEast_UvalueRegionz, 0, "U-value : 0.250W/m²K" + NoCorrections, "0.250"},
      {id_MiddleEast_UvalueRegionz, 2, "U-value : 0.333W/m²K" + NoCorrections, "0.333"},
  };
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    c.ConstructionProjectRegion = UValueRegions(k.region);
    c.CombinedMethodUvalue = 0.25;
    c.CombinedMethodUvalueOutward = 0.2;
    c.CombinedMethodUvalueInward = 1.0 / 3;
    TUValueDetails d;
    EXPECT_EQ(c.getCombinedUvalueStr(false, true, false, k.direction, false, &d, false), k.line)
        << k.region;
    EXPECT_EQ(d.UValue(), k.value);
  }
}

TEST_F(UValueDetailsTest, AnRValueIsOneOverTheUnroundedUvalueRoundedOnce) {
  // 1 / 0.07436 = 13.448; inverting the U rounded to 0.074 would give 13.514.
  const struct {
    // For an R-value roundUp works downwards, since a smaller R is the cautious figure: 13.4481 to
    // two decimals gives 13.45 normally but 13.44 with roundUp. To three decimals both ways give
    // 13.448.
    bool dps3, roundUp;
    QString value;
  } cases[] = {{true, false, "13.448"},
               {false, false, "13.45"},
               {true, true, "13.448"},
               {false, true, "13.44"}};
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    c.ConstructionProjectRegion = id_NewZealand_UvalueRegion;
    // Just the outward value is set, so reading another direction's field could not produce the
    // expected figure.
    c.CombinedMethodUvalueOutward = 0.07436;
    TUValueDetails d;
    EXPECT_EQ(c.getCombinedUvalueStr(false, k.dps3, false, id_Outwardz, false, &d, k.roundUp),
              "R-value : " + k.value + "m²K/W" + NoCorrections)
        << k.dps3 << k.roundUp;
    EXPECT_EQ(d.UValue(), k.value);
  }
}

TEST_F(UValueDetailsTest, VariableLayerAndNoBridgeLine) {
  TConstruction c("Wall", "");
  c.CombinedMethodUvalue = 0.3;
  c.OldUvalue = 0.25;
  // This must be read before the variable layer is added, because afterwards the same call returns
  // an empty string.
  EXPECT_EQ(c.getNoBridgeUvalueStr(), "U-value (discounting thermal bridges) : 0.250 W/m²K");
  // With a variable layer there is no single U-value to show, so the line becomes a pointer to the
  // list and the details stay empty.
  c.AddLayer(1, false, new TLayer(Fixed("Var", id_VariableLayer, 1.0)), true);
  TUValueDetails d;
  EXPECT_EQ(c.getCombinedUvalueStr(true, true, false, 0, false, &d, false),
            "For U-values see variable layer list.");
  EXPECT_TRUE(d.CombinedUvalueStr().isEmpty());
  EXPECT_TRUE(d.UValue().isEmpty());
  EXPECT_EQ(c.getNoBridgeUvalueStr(), "");
}

TEST_F(UValueDetailsTest, NotCalculatedShowsNoValue) {
  const struct {
    int region;
    QString line;
  } cases[] = {
      {id_UK_UvalueRegion, "U-value, Combined Method  : not calculated"},
      {id_Australia_UvalueRegion, "R-value : not calculated"},
      {id_MiddleEast_UvalueRegionz, "U-value : not calculated"},
  };
  for (const auto &k : cases) {
    TConstruction c("Wall", "");
    c.ConstructionProjectRegion = UValueRegions(k.region);
    // The state alone suppresses the number. Long form, print, two decimals and roundUp are all
    // switched on below to show that none of them appends limits, corrections or a rounded zero.
    c.UvalueCalcState = ucsTooManyBridgedLayers;
    TUValueDetails d;
    EXPECT_EQ(c.getCombinedUvalueStr(true, true, true, 0, true, &d, true), k.line);
    // The details keep the message for display, but the bare value stays empty so that it cannot
    // be taken for a result.
    EXPECT_EQ(d.CombinedUvalueStr(), k.line);
    EXPECT_TRUE(d.UValue().isEmpty());
  }
}

TEST_F(UValueDetailsTest, LayerBridgingDescription) {
  // Builds a layer from the few inputs that matter here. A second bridge is switched on just by
  // giving it a width above 0, while the names are set regardless.
  auto layer = [](int moist, int bridgeType, double w, double b, double b2, double airGap) {
    TLayerParams p = Params("Layer", id_Normal, 100, 0.04);
    p.NewMoistSens = moist;
    p.NewBridgeType = bridgeType;
    p.NewNonBridgeWidth = w;
    p.NewNonBridgeHeight = 215;
    p.NewBridgeWidth = b;
    p.NewBridgeName = "Timber";
    p.NewBridgeThickness = 38;
    p.NewAirGapDeltaU = airGap;
    p.NewLayerHasSecondBridge = b2 > 0;
    p.NewSecondBridgeWidth = b2;
    p.NewSecondBridgeName = "Steel";
    return std::make_unique<TLayer>(p);
  };
  // One bridge of 50 beside 350 covers 50 / 400 = 12.5%. With two bridges the divisor is the sum
  // of all three widths, 300 + 50 + 50. Type 2 counts the 10 mm joint in both directions: 1 - (440
  // x 215) / (450 x 225) = 6.568%. Type 0 describes no bridge even when widths are present. The
  // air gap line appears for a nonzero correction, and also for moist -1, where it reads level 0.
  const struct {
    int moist, bridgeType;
    double w, b, b2, airGap;
    QString text;
  } cases[] = {
      {-1, 1, 350, 50, 0, 0, "12.500% Timber (38.0mm)\r\nL:0 0.000W/m²K"},
      {1, 0, 350, 50, 0, 0, ""},
      {1, 1, 300, 50, 50, 0, "12.500% Timber 12.500% Steel (38.0mm)"},
      {1, 0, 0, 0, 0, 0.01, "\r\nL:1 0.010W/m²K"},
      {1, 2, 440, 10, 0, 0, "6.568% Timber (38.0mm)"},
  };
  for (const auto &k : cases) {
    auto l = layer(k.moist, k.bridgeType, k.w, k.b, k.b2, k.airGap);
    EXPECT_EQ(GetLayerBridgingDescription(*l, true), k.text);
  }
  auto user = layer(1, 1, 350, 50, 0, 0);
  // The widths would give 0.125, so 0.15 proves that the user's proportion takes precedence.
  user->TLayer_UseUserDefinedThermalBridgeProportion = true;
  user->TLayer_UserDefinedThermalBridgeProportion = 0.15;
  EXPECT_DOUBLE_EQ(LayerBridgeFraction(*user), 0.15);
  // Switching the bridge off beats the user's proportion, which is still set.
  user->BridgeType = 0;
  EXPECT_DOUBLE_EQ(LayerBridgeFraction(*user), 0);
  EXPECT_DOUBLE_EQ(LayerSecondBridgeFraction(*user), 0);
}

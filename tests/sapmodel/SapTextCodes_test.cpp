// Text and code routines of the older engines.

#include "SapTextCodes.h"

#include <gtest/gtest.h>
#include <stdexcept>

// The letter comes from the rating rounded half to even, the number from the unrounded rating. So
// 20.5 rounds to 20 and stays G, 20.6 rounds to 21 and becomes F, yet both keep number 7 because
// they are below 21. Likewise 91.99 has letter A but number 2, and number 1 starts at exactly 92.
// A negative rating falls in the lowest band.
TEST(SapTextCodes, BandsRoundTheLetterButNotTheNumber) {
  struct TCase {
    double Rating;
    const char *Letter;
    int Number;
  } cases[] = {{20.4, "G", 7}, {20.5, "G", 7}, {20.6, "F", 7},  {20.9, "F", 7}, {38.5, "F", 6},
               {54.6, "D", 5}, {91.5, "A", 2}, {91.99, "A", 2}, {92, "A", 1},   {-3, "G", 7}};
  for (const TCase &c : cases) {
    EXPECT_EQ(GetSAPBandLetter(c.Rating), c.Letter) << c.Rating;
    EXPECT_EQ(GetSAPBandNumber(c.Rating), c.Number) << c.Rating;
  }
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and a negative input gives 0.
TEST(SapTextCodes, RoundNonNegativeTakesHalvesToEvenAndRefusesBeyond32Bits) {
  EXPECT_EQ(RoundNonNegative(-0.7), 0);
  EXPECT_EQ(RoundNonNegative(2.5), 2);
  EXPECT_EQ(RoundNonNegative(3.5), 4);
  EXPECT_EQ(RoundNonNegativeAsStr(41.6), "42");
  // The largest 32-bit signed value is still accepted; one more, or infinity, throws instead of
  // wrapping.
  EXPECT_EQ(RoundNonNegative(2147483647.0), 2147483647);
  EXPECT_THROW(RoundNonNegative(2147483648.0), std::out_of_range);
  EXPECT_THROW(RoundNonNegative(std::numeric_limits<double>::infinity()), std::out_of_range);
}

TEST(SapTextCodes, WordsAndBracedNumbers) {
  EXPECT_EQ(GetPassFailStr(1), "Pass");
  EXPECT_EQ(GetPassFailStr(2), "Fail");
  EXPECT_EQ(GetPassFailNAStr(0, 3), "Fail");
  EXPECT_EQ(GetYesNoStr(1), "Yes");
  EXPECT_EQ(GetOKFailStr(0), "Fail");
  // 0xB9 is the superscript one character.
  EXPECT_EQ(GetFootnoteMark(true), QString(QChar(0xB9)));
  EXPECT_TRUE(IsCondensingText("Condensing boiler"));
  // The text contains the word "condensing", so a plain search for it would give the wrong answer
  // here.
  EXPECT_FALSE(IsCondensingText("Non-condensing combi"));
  // The number ends at the closing brace, which is required: "{12" gives -1. The opening brace is
  // not, so "7}" gives 7. Letters between the braces or nothing at all give -1.
  struct TCase {
    const char *Text;
    int Number;
  } braced[] = {{"Boiler {12} x", 12}, {"{1a}", -1}, {"", -1}, {"{12", -1}, {"7}", 7}, {"{}", -1}};
  for (const TCase &c : braced)
    EXPECT_EQ(GetBracedNumber(c.Text), c.Number) << c.Text;
  // The flag picks the fallback for text that is not a number: -1 when true, 0 when false.
  EXPECT_EQ(StrToFloatOrMinusOne("1.25", true), 1.25);
  EXPECT_EQ(StrToFloatOrMinusOne("x", true), -1);
  EXPECT_EQ(StrToFloatOrMinusOne("x", false), 0);
}

TEST(SapTextCodes, ElementPrintOrderAndOldGlazingCodes) {
  // Indexed by print position, with the element type as the value: position 2 prints type 9.
  // Positions 0 and 12 lie outside the printed range and give 0, and types 4 and 5 have no
  // position. The loop limit must stay in step with the array length.
  const int order[] = {0, 1, 9, 10, 8, 7, 2, 6, 3, 11, 12, 13, 0};
  for (int p = 0; p <= 12; ++p)
    EXPECT_EQ(GetElementTypeInPrintOrder(p), order[p]) << p;
  // Hard and Soft are the glazing types expected with the flag false and true. They differ only
  // for codes 3 and 5; code 3 gives 3 or 4. Code 11 has an opening kind but glazing type 0, while
  // 0 and 14 give zero for everything.
  struct TCase {
    int Code, Hard, Soft, Kind;
  } glazing[] = {{1, 1, 1, 1},  {2, 2, 2, 1},  {3, 3, 4, 1},  {4, 5, 5, 1},  {5, 6, 7, 1},
                 {6, 8, 8, 1},  {7, 1, 1, 4},  {8, 1, 1, 3},  {9, 2, 2, 4},  {10, 2, 2, 3},
                 {11, 0, 0, 2}, {12, 2, 2, 5}, {13, 2, 2, 6}, {14, 0, 0, 0}, {0, 0, 0, 0}};
  for (const TCase &c : glazing) {
    EXPECT_EQ(ConvertOldGlazingType(c.Code, false).GlazingType, c.Hard) << c.Code;
    EXPECT_EQ(ConvertOldGlazingType(c.Code, true).GlazingType, c.Soft) << c.Code;
    EXPECT_EQ(ConvertOldGlazingType(c.Code, true).OpeningKind, c.Kind) << c.Code;
  }
  EXPECT_TRUE(IsWindowOrRooflight(6));
  EXPECT_FALSE(IsWindowOrRooflight(4));
}

// In the Scottish rows for type 2, group 1 with efficiency 90 against a minimum of 86 gets 0.3,
// but 80 falls short and gets the stricter 0.27. Group 4 gets 0.27 even at 90. A result of 0 means
// there is no required value, as for types 12 and 25.
TEST(SapTextCodes, ElementalUvaluesByCountryWithTheStricterScottishRule) {
  struct TCase {
    int Type;
    Countries Country;
    int Group;
    double Eff, Minimum;
    bool New;
    double U;
  } cases[] = {
      {2, id_England, 4, 0, 0, true, 0.35},
      {2, id_SoutherIreland, 1, 90, 86, true, 0.27},
      {2, id_SoutherIreland, 1, 90, 86, false, 0.6},
      {3, id_SoutherIreland, 1, 0, 0, false, 0},
      {2, id_Scotland, 1, 90, 86, true, 0.3},
      {2, id_Scotland, 1, 80, 86, true, 0.27},
      {2, id_Scotland, 4, 90, 86, true, 0.27},
      {9, id_Scotland, 3, 90, 0, true, 0.22},
      {7, id_Scotland, 2, 0, 0, true, 0.18},
      {11, id_Wales, 1, 0, 0, true, 0.7},
      {12, id_England, 1, 0, 0, true, 0},
      {25, id_England, 1, 0, 0, true, 0},
  };
  for (const TCase &c : cases)
    EXPECT_DOUBLE_EQ(
        GetRequiredElementUvalueForMinimum(c.Type, c.Country, c.Group, c.Eff, c.Minimum, c.New),
        c.U)
        << c.Type << " " << int(c.Country) << " " << c.Group;
}

TEST(SapTextCodes, ScottishElementalUvaluesFollowTheMinimumEfficiencyOfTheFuel) {
  // Mains gas needs 86 % under the newer rules and 78 % under the older ones.
  EXPECT_DOUBLE_EQ(
      GetRequiredElementUvalue(2, id_Scotland, 1, id_HotWaterTank, 87, "Gas (mains)", true, false),
      0.3);
  // 80 is below the 86 needed under the newer rules, so the stricter value applies.
  EXPECT_DOUBLE_EQ(
      GetRequiredElementUvalue(2, id_Scotland, 1, id_HotWaterTank, 80, "Gas (mains)", true, false),
      0.27);
  // The same 80 passes once the last flag selects the older rules, because it is above 78.
  EXPECT_DOUBLE_EQ(
      GetRequiredElementUvalue(2, id_Scotland, 1, id_HotWaterTank, 80, "Gas (mains)", true, true),
      0.3);
  // A fuel without a minimum always takes the stricter value.
  EXPECT_DOUBLE_EQ(GetRequiredElementUvalue(8, id_Scotland, 1, id_HotWaterTank, 95,
                                            "Bottled gas - propane 47kg cylinder", true, false),
                   0.25);
  EXPECT_DOUBLE_EQ(GetRequiredElementUvalue(9, id_Scotland, 1, id_HotWaterTank, 95,
                                            "Bottled gas - propane 47kg cylinder", true, false),
                   0.22);
  // Wales gets its value even with efficiency 0 and no fuel name.
  EXPECT_DOUBLE_EQ(GetRequiredElementUvalue(2, id_Wales, 4, id_HotWaterTank, 0, "", true, false),
                   0.35);
}

TEST(SapTextCodes, DefaultsAndHotWaterCodes) {
  // Indexed by the ventilation code passed in; -1 at codes 9 and 10 marks no default, as distinct
  // from a default of 0.
  const double sfp[] = {0, 0, 0, 2.0, 2.0, 0.8, 0, 0.8, 0.8, -1, -1};
  for (int v = 0; v <= 10; ++v)
    EXPECT_DOUBLE_EQ(GetDefaultSpecificFanPower(v), sfp[v]) << v;
  EXPECT_TRUE(IsMultiPointHotWater(id_HotWaterMultiPoint));
  EXPECT_TRUE(IsInstantHotWater(id_HotWaterInstantAtPointOfUse));
  // A database heat pump has a cylinder only when both flags are set.
  EXPECT_TRUE(IsWithoutHotWaterCylinderV99(true, false, id_HotWaterFromMicroCHPOrDBHeatPump, 150,
                                           id_UndefinedCombiBoilerType,
                                           id_FromDatabaseSourceOfBoilerEffs, 0, 0));
  // The function answers whether there is no cylinder, so false here means that one is present.
  EXPECT_FALSE(IsWithoutHotWaterCylinderV99(true, true, id_HotWaterFromMicroCHPOrDBHeatPump, 0,
                                            id_UndefinedCombiBoilerType,
                                            id_FromDatabaseSourceOfBoilerEffs, 0, 0));
  // The first two flags match the first call, but with a hot water tank as the source the dwelling
  // still counts as having a cylinder.
  EXPECT_FALSE(IsWithoutHotWaterCylinderV99(true, false, id_HotWaterTank, 150,
                                            id_UndefinedCombiBoilerType,
                                            id_SourceOfBoilerEffsDefault, 0, 0));
}

// Checks one text, one number and one array entry, so a clear that skipped the array or worked on
// another record would show.
TEST(SapTextCodes, ClearEPCRecordClearsTheRecordItIsGiven) {
  EPCRecord r;
  r.HouseType = "Detached house";
  r.BaseSAPValue = 71;
  r.BuildingProjectStrs[2] = "x";
  ClearEPCRecord(r);
  EXPECT_TRUE(r.HouseType.isEmpty());
  EXPECT_EQ(r.BaseSAPValue, 0);
  EXPECT_TRUE(r.BuildingProjectStrs[2].isEmpty());
}

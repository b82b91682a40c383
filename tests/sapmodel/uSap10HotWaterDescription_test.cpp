/*
 * Checks how a dwelling's hot-water data become a description in English and Welsh and star
 * ratings for cost and emissions. The band and text functions are tested directly with a value or
 * pointer and a version. The row tests start from a valid dwelling, set its source, heater, tank
 * and thermostat, and run the calculation, which writes into the dwelling's SAP data. Description
 * texts hold the English before the '|' and the Welsh after it. A changed input shows up only
 * after the calculation has run again.
 */
#include "Sap10ValidDwelling.h"
#include "Sap_VarLookups.h"
#include "uSap10HotWaterDescription.h"

#include <gtest/gtest.h>

namespace {

TEST(HotWaterStars, CostAndEmissionBands) {
  // Each value goes through both functions, so a row tests two scales at once. The limits depend
  // on the version: 0.21 earns five emission stars under 1000, where 0.22 still does, but four
  // under 991, where the limit lies at 0.2.
  const struct {
    double value;
    int version;
    int cost;
    int emission;
  } cases[] = {
      {3.824, 1000, 5, 1}, // within 0.005 of 3.82
      {3.83, 1000, 4, 1},  {5.285, 1000, 4, 1}, {10.67, 1000, 1, 1}, {3.4, 991, 5, 1},
      {3.41, 991, 4, 1},   {0.22, 1000, 5, 5},  {0.221, 1000, 5, 4}, {0.2, 991, 5, 5},
      {0.21, 991, 5, 4},   {0.55, 1000, 5, 2},  {0.56, 1000, 5, 1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(HotWaterCostStars(c.value, c.version), c.cost) << c.value << " " << c.version;
    EXPECT_EQ(HotWaterEmissionStars(c.value, c.version), c.emission) << c.value << " " << c.version;
  }
}

TEST(HotWaterDescription, TextsOfThePointers) {
  EXPECT_EQ(WaterHeatingDescription(15, 1000), "Community scheme with CHP");
  // The same pointer has a different text under the older version number.
  EXPECT_EQ(WaterHeatingDescription(15, 991), "Community scheme");
  EXPECT_EQ(WaterHeatingDescription(-1, 1000), "Error");
  // Pointers on both sides of the range, -1 and 17, give "Error" instead of reading outside the
  // texts.
  EXPECT_EQ(WaterHeatingDescription(17, 1000), "Error");
  EXPECT_EQ(WaterHeatingDescriptionWelsh(9), QString::fromUtf16(u"Bwyler/cylchredydd\u00a0olew"));
}

class HotWaterRow : public ::testing::Test {
protected:
  TValidSap10Dwelling F;
  TSAP_Data &S() { return F.Sap(); }
  // Column 3 holds the cost stars and column 4 the emission stars; a number other than 3 reads
  // column 4.
  int Stars(int column) {
    return StarTextToStars(column == 3 ? S().Page3TableCol3Strs[ftrHotWater]
                                       : S().Page3TableCol4Strs[ftrHotWater]);
  }
};

TEST_F(HotWaterRow, StorageCombiShowsNoCylinder) {
  S().SetCombiBoilerType(id_CombiBoilerTypeStorageCombiPrim);
  // The volume alone would suggest a cylinder. The store belongs to the combi, so no tank is
  // reported and no thermostat note appears.
  S().TankVolumeRealToUseInCalculation = 50;
  CalcSap10WaterHeatingDescriptionAndStars(F.D());
  EXPECT_FALSE(S().EPCHasHotWaterTank);
  EXPECT_EQ(S().Page3TableCol2Strs[ftrHotWater], "From main system |O'r brif system");
  EXPECT_EQ(S().Page3TableCol2Strs[ftrLighting], ""); // the lighting row is not this step's
  EXPECT_EQ(Stars(3), 5);
  EXPECT_EQ(Stars(4), 5);
  // With neither cost nor energy the quotient is given as 0, which falls in the best band.
  EXPECT_EQ(S().WaterHeatingCostBandEquStr, "0.00 / 0.0000 = 0.0000, stars = 5");
}

TEST_F(HotWaterRow, CylinderWithoutThermostatLosesAStar) {
  F.Sap10().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_BoilerFeedz;
  S().TankVolumeRealToUseInCalculation = 150;
  // The cost is still zero, which earns five stars as in the test above, so the four below show
  // the deduction for the missing thermostat by itself.
  S().zCylinderStat = false;
  CalcSap10WaterHeatingDescriptionAndStars(F.D());
  EXPECT_TRUE(S().EPCHasHotWaterTank);
  EXPECT_EQ(
      S().Page3TableCol2Strs[ftrHotWater],
      "From main system, no cylinder thermostat|O'r brif system, dim thermostat ar y silindr");
  EXPECT_EQ(Stars(3), 4);
  EXPECT_EQ(Stars(4), 4);

  // a solar panel gives the star back, never above five
  S().SolarPannelArea = 3;
  CalcSap10WaterHeatingDescriptionAndStars(F.D());
  EXPECT_EQ(Stars(3), 5);
  // Without the deduction the solar star would make six, and the result is held at five.
  S().zCylinderStat = true;
  CalcSap10WaterHeatingDescriptionAndStars(F.D());
  EXPECT_EQ(Stars(3), 5);
  EXPECT_EQ(
      S().Page3TableCol2Strs[ftrHotWater],
      QString::fromUtf16(u"From main system, plus solar|O'r brif system, gydag ynni\u2019r haul"));

  // a high cost never falls below one star
  S().SolarPannelArea = 0;
  // The solar star is taken away and the thermostat deduction brought back, so that it acts on top
  // of a poor cost band.
  S().zCylinderStat = false;
  S().HeatPumpWaterEff = 1;
  S().AnnualHotwaterCost = 500;
  S().WaterHeatingFuelBoiler = 1;
  CalcSap10WaterHeatingDescriptionAndStars(F.D());
  EXPECT_EQ(Stars(3), 1);
}

TEST_F(HotWaterRow, CommunityHotWaterOnlyWithCHP) {
  F.Sap10().HotWaterSource = id_HotWaterCommunityDHWOnly;
  S().TankHeater = id_BoilerFeedz;
  S().DHWOnlyComunityHeatIsCHPz = true;
  S().zCylinderStat = true;
  S().HeatPumpWaterEff = 1;
  S().AnnualHotwaterCost = 500;
  S().WaterHeatingFuelBoiler = 1;
  // Both outputs start at -1, which is none of the expected values, so a call that left them unset
  // would fail.
  int pointer = -1, code = -1;
  QString welsh, english;
  GetWaterHeatingPointerAndNoteSAP10(F.D(), pointer, code, 0, welsh, english);
  EXPECT_EQ(pointer, 14);
  EXPECT_EQ(code, 951);
  CalcSap10WaterHeatingDescriptionAndStars(F.D());
  // The same efficiency, cost and fuel gave one star for the cylinder. Here both bands are 0, so
  // these figures are not turned into a band for community CHP.
  EXPECT_DOUBLE_EQ(S().ObjectHotWaterCostBand, 0);
  EXPECT_DOUBLE_EQ(S().ObjectHotWaterEmmBand, 0);

  S().DHWOnlyComunityHeatIsCHPz = false;
  // Once CHP is off, the fuel text decides, and the heat pump gets its own pointer and code.
  S().DHWOnlyComunityHeatFuelz = "Heat from electric heat pump";
  GetWaterHeatingPointerAndNoteSAP10(F.D(), pointer, code, 0, welsh, english);
  EXPECT_EQ(pointer, 16);
  EXPECT_EQ(code, 952);
}

TEST_F(HotWaterRow, HotWaterOnlyBoilers) {
  F.Sap10().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_HotWaterOnlyBoiler;
  S().zCylinderStat = true;
  // The ids are not consecutive and do not map to pointers in order: 14 leads back to pointer 2
  // and 40 to pointer 1.
  const struct {
    int id;
    int pointer;
    int code;
  } cases[] = {{0, 8, 911},   {2, 10, 913}, {3, 11, 921}, {9, 12, 927},
               {13, 13, 931}, {14, 2, 902}, {40, 1, 958}};
  for (const auto &c : cases) {
    S().SetHotWaterOnlyBoiler_id(c.id);
    int pointer = -1, code = -1;
    QString welsh, english;
    GetWaterHeatingPointerAndNoteSAP10(F.D(), pointer, code, 0, welsh, english);
    EXPECT_EQ(pointer, c.pointer) << c.id;
    EXPECT_EQ(code, c.code) << c.id;
  }
}

} // namespace

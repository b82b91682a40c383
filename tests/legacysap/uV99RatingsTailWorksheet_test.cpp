// The tail after the worksheet steps built so far, on the typical semi-detached gas-combi house:
// every companion is cloned and calculated by the same worksheet, and a second calculation of
// the family repeats the results.
#include "OlderFuelPrices.h"
#include "V99TestDwelling.h"
#include "uRecalcV99.h"
#include "uV99RatingsTail.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

class V99RatingsTailWorksheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterUnitInUseFactors(*Services);
    Services->PostcodeRegion = [](const QString &) {
      return static_cast<const TTable171PostcodeRegion2012 *>(nullptr);
    };
    SavedLookups = OlderPriceLookups();
    OlderPriceLookups().FindIndicativeCost = [](const QString &, const QString &) {
      return static_cast<const TTable181Cost *>(nullptr);
    };
    // A price list without records: the EPC-cost companions keep the built-in prices.
    OlderPriceLookups().FindFuel2012 = [](int, int) {
      return static_cast<const TTable191Fuel2005 *>(nullptr);
    };
    // the driver with its tail, counting the worksheets
    RegisterRecalcV99Engine([this](TSAP_V99_Dwelling &Dw, bool First, bool EPC, bool LEL, bool RHI,
                                   bool Ratings, bool NI, double Factor) {
      Kinds.push_back(Dw.V98SAPType);
      RecalcV99(Dw, {First, EPC, LEL, RHI, Ratings, NI, Factor});
    });
    MakeSemiDetachedGasCombi(D);
    D.SetHouseType("Semi-detached house");
    D.GetSAP_Data()->SetCombiBoilerType(id_CombiBoilerTypeInstantCombi);
  }
  void TearDown() override {
    RegisterRecalcV99Engine({});
    OlderPriceLookups() = SavedLookups;
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
  }

  TV99ServicesScope Services;
  TOlderPriceLookups SavedLookups;
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
  std::vector<int> Kinds;
};

TEST_F(V99RatingsTailWorksheetTest, FamilyCalculatesAndRepeats) {
  ASSERT_NO_THROW(D.RecalcV99(false, false, false, false, false, false, 0));
  // the actual dwelling, its second main companion first, every companion, the evaluations'
  // calculations and the standard case with its own second main companion
  ASSERT_GT(Kinds.size(), 10u);
  for (int k : {TargetTER_V98_SAPTypes, zTER_FEE_V98_SAPTypes, HeatDemand_V98_SAPTypes,
                EPCCostEmmAndPrimEnergy_V98_SAPType, Ratings_V98SAPTypes,
                zFabricEnergyEfficiency_V98SAPTypes, ImprovedDwelling_V98SAPType,
                ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, StandardCase_V98SAPTypes})
    EXPECT_NE(std::find(Kinds.begin(), Kinds.end(), k), Kinds.end()) << k;
  const double fee = D.ActualFEE, tfee = D.TFEE, rhi = D.RHI_SpaceHeating;
  EXPECT_GT(fee, 0);
  EXPECT_GT(tfee, 0);
  EXPECT_GT(rhi, 0);
  const TSAP_Data &improved = *D.ImprovedDwellingSAP_V99_Dwelling->GetSAP_Data();
  EXPECT_EQ(improved.PhotovoltaicsPeakkW, 2.5); // a house without PV keeps the measure
  // the certificate record of the dwelling carries what its companions worked out
  const EPCRecord &epc = D.GetSAP_Data()->DynamicEPCRecord;
  const TSAP_Data &ratings = *D.RattingsSAP_V99_Dwelling->GetSAP_Data();
  const TSAP_Data &improvedEPC = *D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling->GetSAP_Data();
  EXPECT_FALSE(epc.Page3TableCol2Strs[0].isEmpty());
  EXPECT_EQ(epc.Page3TableCol2Strs, ratings.Page3TableCol2Strs);
  EXPECT_EQ(epc.Page3TableCol3Strs, ratings.Page3TableCol3Strs);
  EXPECT_GT(epc.BaseSAPValue, 1);
  EXPECT_EQ(epc.BaseSAPValue, improved.BaseSAPValue);
  EXPECT_EQ(epc.ImprovedSAPValue_103, improved.ImprovedSAPValue_103);
  EXPECT_EQ(epc.PhotovoltaicsUsefullImprovement_103, improved.PhotovoltaicsUsefullImprovement_103);
  EXPECT_GT(epc.AnnualHeatingCostCurrent, 0);
  EXPECT_EQ(epc.AnnualHeatingCostCurrent, improvedEPC.AnnualHeatingCostCurrent);
  EXPECT_EQ(epc.BaseTonnesOfCO2PerYear, improvedEPC.BaseTonnesOfCO2PerYear);
  EXPECT_GT(D.GetSAP_Data()->BasekgOfCO2PerYearPerm2, 0);
  EXPECT_EQ(D.GetSAP_Data()->BasekgOfCO2PerYearPerm2, improvedEPC.BasekgOfCO2PerYearPerm2);
  EXPECT_EQ(epc.TotalFloorArea, D.GetSAP_Data()->TotalFloorArea());
  EXPECT_EQ(epc.HouseType, "Semi-detached house");
  const auto first = Kinds.size();
  RecordProperty("Worksheets", static_cast<int>(first));
  Kinds.clear();
  ASSERT_NO_THROW(D.RecalcV99(false, false, false, false, false, false, 0));
  EXPECT_EQ(Kinds.size(), first);
  EXPECT_EQ(D.ActualFEE, fee);
  EXPECT_EQ(D.TFEE, tfee);
  EXPECT_EQ(D.RHI_SpaceHeating, rhi);
  EXPECT_EQ(D.GetSAP_Data()->PhotovoltaicsPeakkW, 0); // the dwelling keeps its own
}

} // namespace

// The tail after the worksheet steps built so far, on the typical semi-detached gas-combi house:
// every companion is cloned and calculated by the same worksheet, and a second calculation of
// the family repeats the results.
#include "OlderFuelPrices.h"
#include "V99TestDwelling.h"
#include "uRecalcV99.h"
#include "uV99Improvements.h"
#include "uV99RatingsTail.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a calculation keeps of an EPC companion: its feature table with the texts and values
// built beside it, its boxes, its overheating figures and the results of the measures, each a
// named text (numbers to the last digit).
using TKept = std::vector<std::pair<std::string, QString>>;

void KeepNumber(TKept &K, const std::string &Name, double v) {
  K.emplace_back(Name, QString::number(v, 'g', 17));
}

TKept KeptOf(const TSAP_V99_Dwelling &C) {
  TKept k;
  const TSAP_Data &d = *C.GetSAP_Data();
  for (std::size_t i = 0; i < d.Page3TableCol2Strs.size(); ++i) {
    const std::string row = std::to_string(i);
    k.emplace_back("description " + row, d.Page3TableCol2Strs[i]);
    k.emplace_back("efficiency " + row, d.Page3TableCol3Strs[i]);
    k.emplace_back("environment " + row, d.Page3TableCol4Strs[i]);
  }
  k.emplace_back("low carbon sources", d.zLowOrZeroCarbonEnergySources);
  k.emplace_back("heating cost text", d.HeatingCostBandEquStr);
  k.emplace_back("heating emission text", d.HeatingEmmBandEquStr);
  k.emplace_back("water cost text", d.WaterHeatingCostBandEquStr);
  k.emplace_back("water emission text", d.WaterHeatingEmmBandEquStr);
  KeepNumber(k, "heating cost", d.ObjectHeatingCostBand);
  KeepNumber(k, "heating emission", d.ObjectHeatingEmmBand);
  KeepNumber(k, "water cost", d.ObjectHotWaterCostBand);
  KeepNumber(k, "water emission", d.ObjectHotWaterEmmBand);
  KeepNumber(k, "hot water tank", d.EPCHasHotWaterTank);
  KeepNumber(k, "air tested", C.AirTested);
  KeepNumber(k, "overheating threshold", d.Tthreshold);
  KeepNumber(k, "overheating fails", C.GetSAP_V9x_Data()->CheckListSummerOverheatingFail);
  for (int b = d.Box.Low(); b <= d.Box.High(); ++b)
    KeepNumber(k, "box " + std::to_string(b), d.Box[b]);
  KeepNumber(k, "SAP", C.ActualSAP);
  KeepNumber(k, "EI", C.EIValue);
  for (const auto &[name, v] : std::initializer_list<std::pair<const char *, double>>{
           {"base SAP", d.BaseSAPValue},
           {"base EI", d.BaseEIValue},
           {"base primary energy", d.BaseTotalPrimaryEnergyPerm2},
           {"base CO2", d.BaseTonnesOfCO2PerYear},
           {"SAP 1", d.ImprovedSAPValue_101},
           {"SAP 2", d.ImprovedSAPValue_102},
           {"SAP 3", d.ImprovedSAPValue_103},
           {"SAP 4", d.ImprovedSAPValue_104},
           {"EI 1", d.ImprovedEIValue_101},
           {"EI 2", d.ImprovedEIValue_102},
           {"EI 3", d.ImprovedEIValue_103},
           {"EI 4", d.ImprovedEIValue_104},
           {"saving 1", d.AnnualCostSaving_101},
           {"saving 2", d.AnnualCostSaving_102},
           {"saving 3", d.AnnualCostSaving_103},
           {"saving 4", d.AnnualCostSaving_104},
           {"potential energy", d.PotentailAnnualEnergyUse_101},
           {"potential CO2", d.PotentailCO2AnnualEmmisions_101},
           {"heating cost now", d.AnnualHeatingCostCurrent},
           {"total cost now", d.AnnualTotalCostCurrent}})
    KeepNumber(k, name, v);
  for (const auto &[name, useful] : std::initializer_list<std::pair<const char *, bool>>{
           {"useful 1", d.LEL_UsefullImprovement_101},
           {"useful 2", d.SolarWaterHeatingUsefullImprovement_102},
           {"useful 3", d.PhotovoltaicsUsefullImprovement_103},
           {"useful 4", d.WindTurbineUsefullImprovement_104}})
    KeepNumber(k, name, useful);
  for (const QString *t :
       {&C.IndicativeCost_101, &C.IndicativeCost_102, &C.IndicativeCost_103, &C.IndicativeCost_104})
    k.emplace_back("cost text", *t);
  return k;
}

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
                                   bool Ratings, bool NI, double Factor, bool Features) {
      Kinds.push_back(Dw.V98SAPType);
      if (!Features)
        ++WithoutFeatures;
      RecalcV99(Dw, {First, EPC, LEL, RHI, Ratings, NI, Factor, Features || FeaturesAlways});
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
  int WithoutFeatures = 0;     // recalculations asked to leave the feature table out
  bool FeaturesAlways = false; // every recalculation builds it all the same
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

// The improvement measures' recalculations leave the feature table out, all but the last; what
// the calculation keeps is the same as when every recalculation builds it.
TEST_F(V99RatingsTailWorksheetTest, KeptFeatureTablesAsWhenEveryRecalculationBuildsThem) {
  ASSERT_NO_THROW(D.RecalcV99(false, false, false, false, false, false, 0));
  EXPECT_GT(WithoutFeatures, 10); // about ten for each of the two improved companions
  const auto companions = [](const TSAP_V99_Dwelling &Dw) {
    return std::vector<const TSAP_V99_Dwelling *>{
        Dw.RattingsSAP_V99_Dwelling.get(), Dw.ImprovedDwellingSAP_V99_Dwelling.get(),
        Dw.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()};
  };
  std::vector<TKept> skipped;
  for (const TSAP_V99_Dwelling *c : companions(D)) {
    ASSERT_NE(c, nullptr);
    skipped.push_back(KeptOf(*c));
  }
  const TSAP_Data &improved = *D.ImprovedDwellingSAP_V99_Dwelling->GetSAP_Data();
  ASSERT_TRUE(improved.PhotovoltaicsUsefullImprovement_103);
  // the table of the last recalculation, with the measures kept
  EXPECT_TRUE(improved.zLowOrZeroCarbonEnergySources.contains("Solar photovoltaics"))
      << improved.zLowOrZeroCarbonEnergySources.toStdString();
  EXPECT_FALSE(improved.Page3TableCol2Strs[0].isEmpty());
  const EPCRecord record = D.GetSAP_Data()->DynamicEPCRecord;

  // The same dwelling again: a separately built one has elements of its own, whose sums may
  // differ in the last digit.
  FeaturesAlways = true;
  WithoutFeatures = 0;
  ASSERT_NO_THROW(D.RecalcV99(false, false, false, false, false, false, 0));
  EXPECT_GT(WithoutFeatures, 10);
  const std::vector<const TSAP_V99_Dwelling *> built = companions(D);
  for (std::size_t i = 0; i < built.size(); ++i) {
    ASSERT_NE(built[i], nullptr);
    const TKept all = KeptOf(*built[i]);
    ASSERT_EQ(all.size(), skipped[i].size());
    for (std::size_t j = 0; j < all.size(); ++j)
      EXPECT_EQ(skipped[i][j].second, all[j].second) << "companion " << i << ", " << all[j].first;
  }
  const EPCRecord &r = D.GetSAP_Data()->DynamicEPCRecord;
  EXPECT_EQ(record.Page3TableCol2Strs, r.Page3TableCol2Strs);
  EXPECT_EQ(record.Page3TableCol3Strs, r.Page3TableCol3Strs);
  EXPECT_EQ(record.Page3TableCol4Strs, r.Page3TableCol4Strs);
  EXPECT_EQ(record.zLowOrZeroCarbonEnergySources, r.zLowOrZeroCarbonEnergySources);
  EXPECT_EQ(record.ImprovedSAPValue_103, r.ImprovedSAPValue_103);
  EXPECT_EQ(record.AnnualCostSaving_103, r.AnnualCostSaving_103);
  EXPECT_EQ(record.TotalPrimaryEnergyPerm2, r.TotalPrimaryEnergyPerm2);
  EXPECT_EQ(record.TonnesOfCO2PerYear, r.TonnesOfCO2PerYear);
}

// Print mode 6 skips the measures, so nothing builds the improved companions' feature tables
// after their own recalculations: those build them. Without measures the improved companion is
// prepared as the ratings companion is, and its table is the same.
TEST_F(V99RatingsTailWorksheetTest, WithoutTheMeasuresTheImprovedCompanionsBuildTheirTables) {
  struct TPrintMode6 {
    std::function<int()> Saved = V99ImprovementServices().PrintMode;
    TPrintMode6() {
      V99ImprovementServices().PrintMode = [] { return 6; };
    }
    ~TPrintMode6() { V99ImprovementServices().PrintMode = Saved; }
  } printMode6;
  ASSERT_NO_THROW(D.RecalcV99(false, false, false, false, false, false, 0));
  EXPECT_EQ(WithoutFeatures, 0);
  const TSAP_V99_Dwelling *ratings = D.RattingsSAP_V99_Dwelling.get();
  const TSAP_V99_Dwelling *improved = D.ImprovedDwellingSAP_V99_Dwelling.get();
  const TSAP_V99_Dwelling *improvedEPC = D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get();
  ASSERT_NE(ratings, nullptr);
  ASSERT_NE(improved, nullptr);
  ASSERT_NE(improvedEPC, nullptr);
  const TSAP_Data &r = *ratings->GetSAP_Data();
  const TSAP_Data &i = *improved->GetSAP_Data();
  ASSERT_FALSE(r.Page3TableCol2Strs[0].isEmpty());
  EXPECT_EQ(i.Page3TableCol2Strs, r.Page3TableCol2Strs);
  EXPECT_EQ(i.Page3TableCol3Strs, r.Page3TableCol3Strs);
  EXPECT_EQ(i.Page3TableCol4Strs, r.Page3TableCol4Strs);
  EXPECT_EQ(i.HeatingCostBandEquStr, r.HeatingCostBandEquStr);
  const TSAP_Data &e = *improvedEPC->GetSAP_Data();
  for (int row : {ftrWalls, ftrMainHeating, ftrMainHeatingControls, ftrHotWater})
    EXPECT_FALSE(e.Page3TableCol2Strs[std::size_t(row)].isEmpty()) << "row " << row;
  EXPECT_FALSE(e.HeatingCostBandEquStr.isEmpty());
}

} // namespace

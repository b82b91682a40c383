#include "uBuildingMultipleDwelling.h"
#include "uDelphiFormat.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The calculation result record is defined by the calculation-service module; the test
// program stands one in and registers it the way that module does.
class TCalcItem {
public:
  TCalcItemResults Results;
};

namespace {

class MultipleDwelling : public ::testing::Test {
protected:
  void SetUp() override {
    auto &seam = TObjectSeam<TCalcItem>::Get();
    seam.CreateBlank = [] { return new TCalcItem(); };
    seam.Free = [](TCalcItem *p) { delete p; };
    SetCalcItemResultsHook(
        [](const TCalcItem *item) { return item ? item->Results : TCalcItemResults{}; });
  }
  void TearDown() override {
    Group.reset(); // before the members: the group never frees them
    Members.clear();
    SetCalcItemResultsHook(nullptr);
    TObjectSeam<TCalcItem>::Get() = {};
  }
  // Members owns the dwelling and the group gets the plain pointer, so the returned pointer is
  // valid until Members is cleared. The results are texts, so a test can pass one that is not a
  // number.
  TSAP_10_Base_Dwelling *Add(double area, const char *der, const char *ter, const char *dfee,
                             const char *tfee, Countries country = id_England, bool valid = true) {
    Members.push_back(std::make_unique<TSAP_10_Base_Dwelling>());
    TSAP_10_Base_Dwelling *d = Members.back().get();
    d->GetSAP_Data()->SetTotalFloorArea(area);
    d->Country = country;
    d->SAP_10_Data()->CalcItem()->Results = {der, ter, dfee, tfee, valid};
    Group->DwellingsCollection().push_back(d);
    return d;
  }
  std::vector<std::unique_ptr<TSAP_10_Base_Dwelling>> Members;
  std::unique_ptr<TSAP10MultipleDwelling> Group = std::make_unique<TSAP10MultipleDwelling>();
};

} // namespace

TEST_F(MultipleDwelling, EmptyGroup) {
  EXPECT_EQ(Group->BuildingType, id_MultipleDwellingBuilding);
  EXPECT_FALSE(Group->isDirty());
  EXPECT_DOUBLE_EQ(Group->getTotalFloorArea(), 0);
  EXPECT_DOUBLE_EQ(Group->getAverageDER(), 0);
  EXPECT_DOUBLE_EQ(Group->getAverageTFEE(), 0);
  EXPECT_TRUE(Group->getDERPassFailAsBool());
  EXPECT_FALSE(Group->getDFEEPassFailAsBool());
  EXPECT_TRUE(Group->GetCountriesMatch());
  EXPECT_EQ(Group->GetDwellingsWithErrors(), 0);
  EXPECT_FALSE(Group->getShowTFEEandDFEE());
}

TEST_F(MultipleDwelling, AreaWeightedAveragesAndPassFail) {
  Add(50, "10", "17.504", "45.001", "45.009");
  Add(150, "20", "17.504", "45.001", "45.009");
  EXPECT_DOUBLE_EQ(Group->TotalDwellingsFloorArea(), 200);
  // (50 * 10 + 150 * 20) / 200 = 17.5; an unweighted mean would give 15.
  EXPECT_DOUBLE_EQ(Group->getAverageDER(), 17.5);
  EXPECT_NEAR(Group->getAverageTER(), 17.504, 1e-12);
  EXPECT_TRUE(Group->getDERPassFailAsBool()); // both round to 17.5
  EXPECT_EQ(Group->getDERPassFail(), "Pass");
  // Equality passes for DER but fails for DFEE, which is also why the empty group with its zero
  // averages passes one and fails the other.
  EXPECT_FALSE(Group->getDFEEPassFailAsBool()); // both truncate to 4500
  EXPECT_EQ(Group->getDFEEPassFail(), "Fail");
}

TEST_F(MultipleDwelling, ResultsThatAreNotNumbersRaise) {
  Add(50, "10", "", "1", "2", id_England, false);
  EXPECT_EQ(Group->GetDwellingsWithErrors(), 1);
  EXPECT_DOUBLE_EQ(Group->getAverageDER(), 10);
  EXPECT_THROW(Group->getAverageTER(), EConvertError);
}

TEST_F(MultipleDwelling, Countries) {
  // An undefined country is skipped while it leads the list, but after a defined one it counts as
  // a mismatch.
  const struct {
    std::vector<Countries> countries;
    bool match;
    bool showFee;
  } cases[] = {
      {{id_England, id_Wales}, false, true},
      {{id_Scotland, id_Scotland}, true, false},
      {{id_UndefinedCountry, id_Wales, id_Wales}, true, false},
      {{id_Wales, id_UndefinedCountry}, false, false},
  };
  for (const auto &c : cases) {
    // The old group is replaced before its members are cleared, so it does not outlive the
    // dwellings it points to.
    Group = std::make_unique<TSAP10MultipleDwelling>();
    Members.clear();
    for (Countries country : c.countries)
      Add(10, "1", "1", "1", "1", country);
    EXPECT_EQ(Group->GetCountriesMatch(), c.match);
    EXPECT_EQ(Group->getShowTFEEandDFEE(), c.showFee);
  }
}

TEST_F(MultipleDwelling, FreeingTheGroupLeavesTheMembers) {
  TSAP_10_Base_Dwelling *member = Add(50, "1", "1", "1", "1");
  Group.reset();
  EXPECT_DOUBLE_EQ(member->GetSAP_Data()->TotalFloorArea(), 50);
}

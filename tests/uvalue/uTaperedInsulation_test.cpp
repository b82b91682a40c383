/*
 * Checks the average U-value of a flat roof with tapered insulation against hand-worked results.
 * The fixture builds one roof, Add hangs tapered areas on it, and RoofU supplies the U-value
 * passed to CalculateTaperAverageUvalue. That call leaves its results on the areas and the
 * construction too, so the tests read them back from there as well as from the return value.
 */
#include "UvalueTestHelpers.h"
#include "uTaperedInsulation.h"

#include <cmath>

using namespace uvtest;

// A flat roof with a tapered layer of d0 100 mm at lambda 0.025 (R 4.0).
class TaperTest : public UvalueTest {
protected:
  void SetUp() override {
    UvalueTest::SetUp();
    con = std::make_unique<TConstruction>("Flat roof", "");
    con->ConstructionElement = id_UFlatRoof;
    AddInner(*con, {Params("Deck", id_Normal, 18, 0.13),
                    Params("Tapered PIR", id_TapperedLayer, 100, 0.025)});
  }
  // The moved unique_ptr makes the list the owner. The returned pointer is for changing inputs and
  // reading results, and must not be used after TaperedAreas.Clear().
  TTaperedArea *Add(TaperTypes type, double mm, double mmMin, double lambda, double area) {
    auto owned = std::make_unique<TTaperedArea>();
    TTaperedArea *a = owned.get();
    a->TaperType = type;
    a->mmTaperThickness = mm;
    a->mmTaperMinThickness = mmMin;
    a->TaperLambda = lambda;
    a->TaperArea = area;
    con->TaperedAreas.Add(QStringLiteral("Area"), std::move(owned));
    return a;
  }
  // U of the roof whose rest (without the tapered layer) is restR.
  static double RoofU(double restR) { return 1 / (restR + 4.0); }
  std::unique_ptr<TConstruction> con;
};

TEST_F(TaperTest, EachAreaTypeByItsFormula) {
  // R0 = R1 = 2: the rest of the roof 2.0, a 50 mm board at lambda 0.025, no minimum.
  const double ln2 = std::log(2.0);
  // The rectangular row is ln(1 + 2.0 / 2.0) / 2.0 = 0.3466. The cast value 9 stands for an
  // unknown kind, which must yield 0.
  struct Case {
    TaperTypes type;
    double expected;
  } cases[] = {
      {id_RectArea, 0.3466},
      {id_TriangThickAtApex, 2 * ln2 - 1},
      {id_TriangThinAtApexz, 1 - ln2},
      {TaperTypes(9), 0},
  };
  for (const Case &c : cases) {
    con->TaperedAreas.Clear();
    TTaperedArea *a = Add(c.type, 50, 0, 0.025, 10);
    const double U = CalculateTaperAverageUvalue(*con, RoofU(2.0));
    EXPECT_NEAR(a->TaperUvalue, c.expected, 0.00005) << c.type;
    EXPECT_NEAR(a->UA, 10 * a->TaperUvalue, 1e-12);
    EXPECT_NEAR(U, a->TaperUvalue, 1e-12);
    EXPECT_EQ(con->TaperAverageUvalue, U);
  }
}

TEST_F(TaperTest, SumpUsesItsFullThicknessAndMinimumThicknessAddsToR0) {
  // Full thickness 0.050 / 0.025 = 2.0 plus the rest 3.0 gives R 5.0, so U is 0.2. Adding the 20
  // mm minimum as well would give 5.8 and about 0.172.
  TTaperedArea *sump = Add(id_SumpGullyFlatArea, 50, 20, 0.025, 1);
  CalculateTaperAverageUvalue(*con, RoofU(3.0));
  EXPECT_NEAR(sump->TaperUvalue, 0.2, 1e-12);

  con->TaperedAreas.Clear();
  // The thinnest 20 mm of the board belongs to R0: R0 = 2.0 + 0.8, R1 = 2.0.
  TTaperedArea *rect = Add(id_RectArea, 50, 20, 0.025, 1);
  CalculateTaperAverageUvalue(*con, RoofU(2.0));
  EXPECT_NEAR(rect->TaperUvalue, std::log(1 + 2.0 / 2.8) / 2.0, 1e-12);
}

TEST_F(TaperTest, AreaWeightedAverageRecomputedEachTime) {
  TTaperedArea *rect = Add(id_RectArea, 50, 0, 0.025, 10);
  TTaperedArea *sump = Add(id_SumpGullyFlatArea, 50, 0, 0.025, 30);
  // (3.466 + 7.5) / 40 = 0.274. The second run would show totals that were added to instead of
  // restarted.
  const double expected = (10 * std::log(2.0) / 2 + 30 * 0.25) / 40;
  for (int run = 0; run < 2; ++run) {
    EXPECT_NEAR(CalculateTaperAverageUvalue(*con, RoofU(2.0)), expected, 1e-12);
    EXPECT_NEAR(con->TaperTotalA, 40, 1e-12);
    EXPECT_NEAR(con->TaperTotalUA, rect->UA + sump->UA, 1e-12);
  }
}

TEST_F(TaperTest, NoAreasOrNoAreaGivesZero) {
  // A stale average must be overwritten even when there is nothing to average.
  con->TaperAverageUvalue = 0.5;
  EXPECT_EQ(CalculateTaperAverageUvalue(*con, RoofU(2.0)), 0);
  EXPECT_EQ(con->TaperTotalA, 0);
  EXPECT_EQ(con->TaperTotalUA, 0);
  EXPECT_EQ(con->TaperAverageUvalue, 0);
  // An area of 0 m² leaves a total of 0 to divide by, and the result must still be 0.
  Add(id_RectArea, 50, 0, 0.025, 0);
  EXPECT_EQ(CalculateTaperAverageUvalue(*con, RoofU(2.0)), 0);
}

TEST_F(TaperTest, ZeroConductivityOrZeroUvalueStaysFinite) {
  TTaperedArea *a = Add(id_TriangThickAtApex, 50, 0, 0, 5);
  EXPECT_TRUE(std::isfinite(CalculateTaperAverageUvalue(*con, RoofU(2.0))));
  // With the conductivity valid again, the remaining hazard is the roof U-value of 0, whose
  // reciprocal is not finite.
  a->TaperLambda = 0.025;
  EXPECT_TRUE(std::isfinite(CalculateTaperAverageUvalue(*con, 0)));
}

// Reduced-data building parts: the wall thickness of a part and the floor areas of a SAP
// 2009/2012 dwelling converted from external to internal dimensions.

#include "uBuilding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a part with the three inputs of the thickness lookup. The thickness is not marked as
// measured, so a test that wants a measured wall sets that itself.
std::unique_ptr<TrdSAPBuildingPart> Part(int Construction, int Insulation, char AgeBand) {
  auto p = std::make_unique<TrdSAPBuildingPart>();
  p->WallConstruction = Construction;
  p->WallInsulationType = Insulation;
  p->ConstructionAgeBand = QChar(AgeBand);
  return p;
}

} // namespace

TEST(RdSAPWallThickness, RowsOneAndThreeWithTheScottishAdditions) {
  // The same wall can differ by country: construction 1 in band A gives 500 mm in England and 700
  // mm in Scotland, 200 mm more. Band L, the twelfth letter, gives the 450 mm of band I, the
  // ninth.
  const struct {
    int construction, insulation;
    char age;
    Countries country;
    int mm;
  } cases[] = {
      {1, 4, 'A', id_England, 500},  {2, 4, 'E', id_Wales, 450},
      {1, 4, 'F', id_England, 420},  {1, 4, 'I', id_England, 450},
      {1, 4, 'L', id_England, 450}, // capped at the ninth band
      {1, 4, 'A', id_Scotland, 700}, {2, 4, 'B', id_Scotland, 700},
      {1, 4, 'C', id_Scotland, 550}, {2, 4, 'K', id_Scotland, 500},
      {3, 4, 'A', id_England, 220},  {3, 4, 'E', id_Scotland, 240},
      {3, 4, 'G', id_England, 270},  {3, 4, 'I', id_NortherIreland, 300},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Part(c.construction, c.insulation, c.age)->getmmWallThickness(c.country), c.mm)
        << c.construction << " " << c.age << " " << int(c.country);

  // Construction 3 in band A would be looked up at 220 mm in England. Once marked as measured, the
  // part returns its own 375 mm, and Scotland adds nothing to it.
  const auto measured = Part(3, 4, 'A');
  measured->WallThicknessMeasured = true;
  measured->mmWallThickness = 375;
  EXPECT_EQ(measured->getmmWallThickness(id_Scotland), 375);

  // the rows the program does not hold, and no row at all
  for (const auto &c : {std::pair{1, 1}, std::pair{3, 2}, std::pair{4, 4}, std::pair{5, 4},
                        std::pair{8, 4}, std::pair{9, 1}, std::pair{6, 4}, std::pair{0, 4}})
    EXPECT_THROW(Part(c.first, c.second, 'C')->getmmWallThickness(id_England),
                 ERdSAPWallThicknessError)
        << c.first << " " << c.second;
  // The loop above already proves that this pair throws; the call is repeated to read the message,
  // which EXPECT_THROW does not hand over.
  try {
    Part(5, 4, 'C')->getmmWallThickness(id_England);
  } catch (const ERdSAPWallThicknessError &e) {
    EXPECT_TRUE(QString(e.what()).startsWith("no wall-thickness row")) << e.what();
  }
  // '@' is the character just before 'A', so it tests the lower edge of the bands. A band outside
  // the letters raises a different exception from a wall type without a row.
  EXPECT_THROW(Part(1, 4, '@')->getmmWallThickness(id_England), std::out_of_range);
  EXPECT_THROW(Part(1, 4, '\0')->getmmWallThickness(id_England), std::out_of_range);
}

TEST(RdSAPInflation, EachBuiltFormAtOneCase) {
  // one part of one floor: 100 m2 within 40 m of heat-loss perimeter, walls 500 mm (stone,
  // band A), except where the form needs 8A >= P2
  const struct {
    // With walls of 0.5 m, form 1 can be checked as a square: 10 m by 10 m outside has a perimeter
    // of 40 m, and 9 m by 9 m inside gives the 81 m2. Form 2 takes the root of P2 - 8A, here 1600
    // - 800 = 800. Form 3 is given 20 m, so that P2 is 400 and stays below 8A = 800. Form 7 is
    // expected to give 0.
    int builtForm;
    double perimeter;
    double internal; // worked by hand [m2]
  } cases[] = {
      {1, 40, 100 - 0.5 * (40 - 4) - 1},                              // 81
      {2, 40, 100 - 0.5 * (40 + (40 - std::sqrt(800.0)) / 4) + 0.75}, // 79.2855
      {3, 20, 100 - 0.5 * (20 - 1.5) + 1},                            // 91.75
      {4, 40, 100 - 0.5 * (40 + 5) + 0.5},                            // 78
      {5, 40, 100 - 30 + 0.5625},                                     // 70.5625
      {6, 40, 100 - 0.5 * (2.5 + 60) + 0.375},                        // 69.125
      {7, 40, 0},
  };
  // Both dimension kinds run on the same part, so the two results differ by the conversion alone:
  // kind 1 leaves the 100 m2 as entered.
  for (const auto &c : cases)
    for (int kind : {1, 2}) {
      TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
      d.SetAI(AI_rdSAPBuiltForm, c.builtForm);
      d.SetAI(AI_rdSAPDimensionKind, kind);
      auto part = std::make_unique<TrdSAPBuildingPart>();
      part->BuildingPartNumber = 1;
      part->WallConstruction = 1;
      part->WallInsulationType = 4;
      part->ConstructionAgeBand = QChar('A');
      auto dim = std::make_unique<TrdSAPFloorDimension>();
      dim->Floor = 2;
      dim->TotalFloorArea = 100;
      dim->HeatLossPerimeter = c.perimeter;
      // release() gives the floor up to the part's list, and the next line gives the part up to
      // the dwelling's, so the local pointers no longer free them.
      part->rdSAPFloorDimensions.AddObject("0002", dim.release());
      d.rdSAPBuildingParts.AddObject("0001", part.release());
      d.Inflate_rdSAP();
      // external dimensions only with AI[39] = 2
      const double expected = kind == 2 ? std::round(c.internal * 100) / 100 : 100;
      // The first index is the part number and the second the floor. Converted areas are rounded
      // to two decimals, so form 2 is stored as 79.29 and not 79.2855.
      EXPECT_NEAR(d.rdSAPFloorAreas[1][2], expected, 1e-9) << c.builtForm << " " << kind;
    }
}

TEST(RdSAPInflation, FloorsAddUpOverThePartsAndTheGroundFloorIndex) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  EXPECT_EQ(d.getMainDwelling(), nullptr);
  // Without a building part there is no main dwelling, and the conversion throws instead of
  // leaving areas of zero.
  EXPECT_THROW(d.Inflate_rdSAP(), std::runtime_error);
  d.SetAI(AI_rdSAPBuiltForm, 5);
  d.SetAI(AI_rdSAPDimensionKind, 2);
  // Both parts have a floor 0, and their 60 and 20 m2 and 24 and 8 m are added up before the
  // conversion. The resulting factor is 69.5489 / 80, about 0.8694, and is applied to each part's
  // own area: 52.16 and 17.39 m2.
  for (int number : {1, 2}) {
    auto part = std::make_unique<TrdSAPBuildingPart>();
    part->BuildingPartNumber = number;
    part->WallConstruction = 3;
    part->WallInsulationType = 4;
    part->ConstructionAgeBand = QChar('A'); // 220 mm
    auto dim = std::make_unique<TrdSAPFloorDimension>();
    dim->Floor = 0;
    // The negative value moves part 1 to index 1, while part 2 keeps index 0. The two still count
    // as the same floor in the sums.
    dim->FloorConstruction = number == 1 ? -1 : 2;
    dim->TotalFloorArea = number == 1 ? 60 : 20;
    dim->HeatLossPerimeter = number == 1 ? 24 : 8;
    part->rdSAPFloorDimensions.AddObject("0000", dim.release());
    d.rdSAPBuildingParts.AddObject(QString("%1").arg(number, 4, 10, QChar('0')), part.release());
  }
  ASSERT_NE(d.getMainDwelling(), nullptr);
  EXPECT_EQ(d.getMainDwelling()->BuildingPartNumber, 1);
  d.Inflate_rdSAP();
  // the floor of both parts: A 80, P 32, w 0.22: 80 - 1.5 x 0.22 x 32 + 2.25 x 0.0484
  const double c = (80 - 1.5 * 0.22 * 32 + 2.25 * 0.22 * 0.22) / 80;
  EXPECT_NEAR(d.rdSAPFloorAreas[1][1], std::round(c * 60 * 100) / 100, 1e-9)
      << "floor 0 with a negative floor construction is index 1";
  EXPECT_NEAR(d.rdSAPFloorAreas[2][0], std::round(c * 20 * 100) / 100, 1e-9);
  // The area of part 1 was moved and not doubled, so its index 0 stays empty.
  EXPECT_EQ(d.rdSAPFloorAreas[1][0], 0);
}

/*
 * Checks how a layer's resistance is read for a given heat flow direction, and the resistances a
 * construction builds from its layers and surfaces. Reading passes through several rules: cavity
 * ventilation, region, direction, temperature adjustment and rounding down. Region and rounding
 * settings are consulted when the value is read, so tests change them between calls on the same
 * object. Layers are numbered from the first surface at 0, and those added by AddInner start at 1.
 * The remaining tests cover free functions for surface tables, roof pitch, small airspaces and the
 * rounding of results.
 */
#include "UvalueTestHelpers.h"
#include "uPlatformFolders.h"
#include "uResistances.h"

#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <numbers>

using namespace uvtest;

class ResistanceTest : public UvalueTest {};

TEST_F(ResistanceTest, InsulationRoundedDownToMultiplesOf005) {
  TLayerParams p = Params("PIR", id_Normal, 90, 0.022);
  // The -1 marks the layer as one to be rounded down. The board below has the same sizes but a 1
  // here, and keeps its 4.0909.
  p.NewMoistSens = -1;
  TLayer insulation(p);
  EXPECT_NEAR(insulation.GetUNRoundedThermalResistance(id_ReturnUK), 4.0909, 0.00005);
  // 0.09 / 0.022 = 4.0909 holds 81 whole steps of 0.05, which gives 4.05.
  EXPECT_NEAR(insulation.GetRoundedThermalResistance(id_ReturnUK), 4.05, 1e-12);
  p.NewMoistSens = 1;
  TLayer board(p);
  EXPECT_NEAR(board.GetRoundedThermalResistance(id_ReturnUK), 4.0909, 0.00005);
  QelSettings().GlobalRoundDownThermalResistance = false;
  // The same object now gives the unrounded figure, so the setting is read on each call and not
  // kept in the layer.
  EXPECT_NEAR(insulation.GetRoundedThermalResistance(id_ReturnUK), 4.0909, 0.00005);
}

TEST_F(ResistanceTest, UnroundableResistanceGivesZero) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Sends anything written under the common application data folder to a temporary directory. That
  // directory is deleted at the end of the test, so the override has to be lifted again on the
  // last line.
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, dir.path());
  TLayerParams p = Fixed("Broken", id_Normal, std::numeric_limits<double>::infinity());
  p.NewMoistSens = -1;
  TLayer broken(p);
  // Infinity has no whole number of 0.05 steps, so the result is 0 and no exception reaches the
  // caller.
  EXPECT_EQ(broken.GetRoundedThermalResistance(id_ReturnUK), 0);
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
}

TEST_F(ResistanceTest, WellVentedCavityAndLayersBeyondCountZero) {
  TLayer cavity(Fixed("Cavity", id_VentedClearCavity6946_2007, 0.18));
  EXPECT_EQ(cavity.GetUNRoundedThermalResistance(id_ReturnUK), 0);
  TLayer beyond(Fixed("Cladding", id_Normal, 0.1));
  beyond.OutsideVentedCavity6946_2007 = true;
  EXPECT_EQ(beyond.GetUNRoundedThermalResistance(id_ReturnUK), 0);
  TLayer surface(Fixed("Outside", id_ExtAirSurface, 0.04));
  // The outside surface lies beyond the cavity too but keeps its 0.04, while the cladding above
  // drops to 0.
  surface.OutsideVentedCavity6946_2007 = true;
  EXPECT_DOUBLE_EQ(surface.GetUNRoundedThermalResistance(id_ReturnUK), 0.04);
  TLayer membrane(Fixed("Membrane", id_Membrane, 0.5));
  EXPECT_EQ(membrane.GetUNRoundedThermalResistance(id_ReturnUK), 0);
}

TEST_F(ResistanceTest, DirectionalResistanceWithTemperatureAdjustment) {
  QelSettings().DefaultUvalueRegionID = id_Australia_UvalueRegion;
  TConstruction con("Wall", "");
  TLayerParams p = Fixed("Batts", id_Normal, 2.5);
  AddInner(con, {p});
  TLayer *l = con.Layer(1);
  l->TLayer_AustralianProductCB = true;
  // The percentage is scaled by direction: 8 * 0.5 = 4 % more outward, 2.5 * 1.04 = 2.6, and 7 *
  // 0.5 = 3.5 % less inward, 2.5 * 0.965 = 2.4125.
  l->TLayer_AuzInsulationDecreasePercent = 0.5;
  const struct {
    int treatment, direction;
    double expected;
  } cases[] = {
      {1, id_Outwardz, 2.6},   {2, id_Outwardz, 2.5}, {1, id_Inwardz, 2.4125},
      {2, id_Inwardz, 2.4125}, {0, id_Outwardz, 2.5}, {1, id_ReturnUK, 2.5},
  };
  for (const auto &c : cases) {
    QelSettings().TwoDirectionTreatment = c.treatment;
    EXPECT_NEAR(l->GetUNRoundedThermalResistance(c.direction), c.expected, 1e-12)
        << c.treatment << " " << c.direction;
  }
}

TEST_F(ResistanceTest, DirectionalZeroUsesSingleValueExceptLoftSpace) {
  QelSettings().DefaultUvalueRegionID = id_NewZealand_UvalueRegion;
  TConstruction con("Roof", "");
  AddInner(con, {Fixed("Board", id_Normal, 0.3), Fixed("Loft", id_LoftSpace, 0.2)});
  con.Layer(1)->TLayer_AustralianProductCB = true;
  // No outward value was set, so the single value 0.3 stands in. For a loft space a directional 0
  // is taken as a real 0, as the next check shows.
  EXPECT_DOUBLE_EQ(con.Layer(1)->GetUNRoundedThermalResistance(id_Outwardz), 0.3);
  EXPECT_EQ(con.Layer(2)->GetUNRoundedThermalResistance(id_Outwardz), 0);
  // In a directional region this writes the inward value and leaves the single Resistance at 0.2.
  con.Layer(2)->SetThermalResistance(0.45, id_Inwardz);
  EXPECT_DOUBLE_EQ(con.Layer(2)->TLayer_InwardThermalResistance, 0.45);
  EXPECT_DOUBLE_EQ(con.Layer(2)->GetUNRoundedThermalResistance(id_Inwardz), 0.45);
  EXPECT_DOUBLE_EQ(con.Layer(2)->Resistance, 0.2);
  // Outside the inward/outward regions there is one value only.
  con.ConstructionProjectRegion = id_UK_UvalueRegion;
  con.Layer(2)->SetThermalResistance(0.25, id_Inwardz);
  EXPECT_DOUBLE_EQ(con.Layer(2)->Resistance, 0.25);
  // The layer still holds 0.45 as its inward value, but with the region changed to UK both writing
  // and reading go to the single value.
  EXPECT_DOUBLE_EQ(con.Layer(2)->GetUNRoundedThermalResistance(id_Inwardz), 0.25);
}

TEST_F(ResistanceTest, SurfaceResistanceGettersAndSetSurfRes) {
  QelSettings().DefaultUvalueRegionID = id_Australia_UvalueRegion;
  TConstruction con("Wall", "");
  EXPECT_DOUBLE_EQ(con.zgetExternalSurfaceResistance(id_ReturnUK), 0.03);
  EXPECT_DOUBLE_EQ(con.zgetExternalSurfaceResistance(id_Outwardz), 0.03);
  EXPECT_DOUBLE_EQ(con.zgetExternalSurfaceResistance(id_Inwardz), 0.04);
  EXPECT_DOUBLE_EQ(con.getInternalSurfaceResistance(id_Inwardz), 0.12);

  // An argument of -1 means leave unchanged. The second argument sets layer 0, both its single and
  // its outward value, and its inward 0.04 stays.
  con.SetSurfRes(-1, 0.06, -1, -1);
  EXPECT_DOUBLE_EQ(con.Layer(0)->Resistance, 0.06);
  EXPECT_DOUBLE_EQ(con.Layer(0)->TLayer_OutwardThermalResistance, 0.06);
  EXPECT_DOUBLE_EQ(con.Layer(0)->TLayer_InwardThermalResistance, 0.04);
  EXPECT_DOUBLE_EQ(con.Layer(1)->Resistance, 0.12);
  // The third and fourth arguments are the inward values of the last and the first layer, in that
  // order.
  con.SetSurfRes(0.1, -1, 0.2, 0.3);
  EXPECT_DOUBLE_EQ(con.Layer(1)->Resistance, 0.1);
  EXPECT_DOUBLE_EQ(con.Layer(1)->TLayer_InwardThermalResistance, 0.2);
  EXPECT_DOUBLE_EQ(con.Layer(0)->TLayer_InwardThermalResistance, 0.3);
  // Outside the directional regions the single value answers every direction.
  con.ConstructionProjectRegion = id_UK_UvalueRegion;
  // Layer 0 has 0.3 stored as its inward value, yet the answer is the single 0.06.
  EXPECT_DOUBLE_EQ(con.zgetExternalSurfaceResistance(id_Inwardz), 0.06);
}

TEST_F(ResistanceTest, SurfaceTables) {
  EXPECT_EQ(SurfaceResistanceClass(id_UCathRoof), 1);
  EXPECT_EQ(SurfaceResistanceClass(id_BasementWall), 2);
  EXPECT_EQ(SurfaceResistanceClass(id_USuspendedGroundFloor), 3);
  EXPECT_EQ(SurfaceResistanceClass(id_BasementFloor), 4);
  // Pins single cells of the tables, so a row that is moved or inserted shows up here and not as a
  // shifted U-value elsewhere.
  EXPECT_DOUBLE_EQ(IntSurfaceResistances[1][4][LowEmmissivity], 0.55);
  EXPECT_DOUBLE_EQ(ExtSurfaceResistances[1][2][LowEmmissivity], 0.07);
  EXPECT_DOUBLE_EQ(IntSurfaceResistancesInward[2][1][HighEmmissivity], 0.16);
  EXPECT_EQ(RegionSurfaceResistanceSet(id_MiddleEast_UvalueRegionz), 2);
  EXPECT_EQ(RegionSurfaceResistanceSet(id_NewZealand_UvalueRegion), 3);
  EXPECT_EQ(RegionSurfaceResistanceSet(id_Europe_UvalueRegion), 1);
}

TEST_F(ResistanceTest, PitchFactor) {
  TConstruction con("Roof", "");
  // The factor is the cosine of the pitch in degrees, cos 30 = 0.866. The Australian region below
  // gets 1 whatever the pitch.
  EXPECT_NEAR(PitchFactor(id_Normal, &con, 30), 0.866, 0.0005);
  EXPECT_DOUBLE_EQ(PitchFactor(id_Normal, &con, 0), 1);
  con.ConstructionProjectRegion = id_Australia_UvalueRegion;
  EXPECT_DOUBLE_EQ(PitchFactor(id_Normal, &con, 30), 1);
}

TEST_F(ResistanceTest, UnbridgedResistanceOfAPitchedRoof) {
  TConstruction con("Roof", "");
  con.ConstructionElement = id_UPitchedRoofz;
  TLayerParams rafters = Fixed("Rafters", id_Normal, 2.0);
  // The bridge type is what keeps the rafters' 2.0 out of the sums below.
  rafters.NewBridgeType = 1;
  AddInner(con, {Fixed("Tiles", id_Normal, 0.1), rafters, Fixed("Loft", id_LoftSpace, 0.2),
                 Fixed("Board", id_Normal, 0.06)});
  const double cos30 = std::cos(std::numbers::pi / 6);
  // Layers before the loft space are slope-corrected; the bridged layer is left out.
  EXPECT_NEAR(con.getUnBridgedThermalResistance(id_ReturnUK),
              (0.04 + 0.1) * cos30 + 0.2 + 0.06 + 0.13, 1e-12);
  // As a suspended floor the same layers get no slope factor, and the inside surface counts 0.17
  // in place of 0.13, which makes 0.57.
  con.ConstructionElement = id_USuspendedGroundFloor;
  EXPECT_NEAR(con.getUnBridgedThermalResistance(id_ReturnUK), 0.04 + 0.1 + 0.2 + 0.06 + 0.17,
              1e-12);
}

TEST_F(ResistanceTest, UnheatedSpaceResistance) {
  TConstruction con("Wall", "");
  EXPECT_EQ(con.getUnheatedSpaceResistance(), 0);
  con.A_Internal = 50;
  // Each entry is an area and a U-value, split by the bar: 60 * 0.3 + 40 * 2.0 = 98.
  con.ExternalElements << "60|0.3"
                       << "40|2.0";
  con.VentilationRate = 3;
  con.VolumeOfUnheatedSpace = 100;
  // 50 / (98 + 0.33 * 3 * 100) = 50 / 197 = 0.2538, where the 99 is the ventilation loss.
  EXPECT_NEAR(con.getUnheatedSpaceResistance(), 0.2538, 0.00005);
  con.Use6946Post2007 = false;
  con.A_Externalz = 100;
  // The older rule is 0.09 + 0.4 * internal area / external area = 0.09 + 0.4 * 0.5. It uses
  // A_Externalz and ignores the element list.
  EXPECT_NEAR(con.getUnheatedSpaceResistance(), 0.29, 1e-12);
  con.A_Externalz = 10;
  // The formula would give 0.09 + 0.4 * 5 = 2.09, so the result is held at 0.5. A zero external
  // area below drops the ratio and leaves 0.09.
  EXPECT_DOUBLE_EQ(con.getUnheatedSpaceResistance(), 0.5);
  con.A_Externalz = 0;
  EXPECT_NEAR(con.getUnheatedSpaceResistance(), 0.09, 1e-12);
}

TEST_F(ResistanceTest, SmallAirspace) {
  bool small = false;
  // The second argument is an output: the call sets it to say whether the airspace counts as
  // small. Here 0.1 m is 5 times the 0.02 m thickness, which is small, while 0.5 m further down is
  // 25 times and is not.
  const double r = SmallAirspaceResistance(0, small, 0.02, 0.1, 0.9, 0.9, 5.1);
  EXPECT_TRUE(small);
  // The 0.04 is the square of thickness over width, 0.2. The radiative part comes to about 3.86,
  // so r = 1 / 5.11, about 0.196.
  const double hr = 5.1 / (1 / 0.9 + 1 / 0.9 - 2 + 2 / (1 + std::sqrt(1 + 0.04) - 0.2));
  EXPECT_NEAR(r, 1 / (1.25 + hr), 1e-12);
  SmallAirspaceResistance(1, small, 0.02, 0.5, 0.9, 0.9, 5.1);
  EXPECT_FALSE(small);
  // The first argument picks the convective part, 1.95 here against 1.25 above, and a wide space
  // uses the plain two-surface emissivity term.
  EXPECT_NEAR(SmallAirspaceResistance(1, small, 0.02, 0.5, 0.9, 0.9, 5.1),
              1 / (1.95 + 5.1 / (2 / 0.9 - 1)), 1e-12);
  // Zero sizes must not divide by zero.
  EXPECT_TRUE(std::isfinite(SmallAirspaceResistance(2, small, 0, 0, 0, 0, 5.1)));
}

TEST_F(ResistanceTest, RoundingOfResultTexts) {
  // The flag chooses the decimals: three when true, two when false.
  EXPECT_DOUBLE_EQ(RoundHalfUp(true, 0.2345), 0.235);
  EXPECT_DOUBLE_EQ(RoundHalfUp(false, 0.234), 0.23);
  EXPECT_DOUBLE_EQ(RoundUpDecimal(false, 0.231), 0.24);
  EXPECT_DOUBLE_EQ(RoundUpDecimal(true, 0.2311), 0.232);
  // On a step already: binary noise in x * 1000 must not push it up.
  EXPECT_DOUBLE_EQ(RoundUpDecimal(true, 0.057), 0.057);
  EXPECT_DOUBLE_EQ(RoundUpDecimal(false, 0.29), 0.29);
}

TEST_F(ResistanceTest, ResetThermalResistance) {
  TLayer layer(Params("Block", id_Normal, 100, 0.11));
  layer.Resistance = 0;
  layer.ResetThermalResistance(false);
  EXPECT_NEAR(layer.Resistance, 0.1 / 0.11, 1e-12);
  layer.ResetThermalResistance(true);
  // True rounds the derived 0.9091 to two decimals, while false keeps it in full.
  EXPECT_DOUBLE_EQ(layer.Resistance, 0.91);
}

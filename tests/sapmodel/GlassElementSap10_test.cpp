/*
 * Checks the SAP 10 openings: default U-values by glazing, frame and gap, the U-value and UA of an
 * opening, sizes derived from its area, and the codes and names of its glazing. An opening points
 * to a type object that in turn holds a glazing object, so the tests change the type and read the
 * result through the opening. Two tests touch shared state: one sets the orientation seam and
 * clears it, the other puts a recording prompt service in place for its own scope.
 */
#include "GlassElementSap10.h"
#include "uPromptService.h"
#include "uSapModelSeams.h"

#include <gtest/gtest.h>

namespace {

// The result is 0 when the table has no figure for the glazing, frame and gap together. Double
// argon at 16 mm or more gives 2.6, or 3.2 with a metal frame, while the same glazing without a
// gap gives 0. A caller has to read 0 as unknown, not as a perfect insulator.
TEST(DefaultUvalue, TableLookups) {
  const struct {
    TSAP_10_GlazingTypeFull type;
    bool metal;
    TSAP10_GlazingGapType gap;
    double expected;
  } rows[] = {
      {sgtfDouble_Argon, false, ggt16mmOrMore, 2.6},
      {sgtfDouble_Argon, true, ggt16mmOrMore, 3.2},
      {sgtfDouble_Argon, false, ggtNone, 0},
      {sgtfSingle, false, ggt6mm, 4.8},
      {sgtfSingle, true, ggt12mm, 5.7},
      {sgtfTriple_Argon_low_E_soft_0_05, true, ggt16mmOrMore, 1.6},
      {sgtfDouble_Krypton, false, ggt12mm, 0},
      {sgtfSecondary_glazing, false, ggt12mm, 3.0},
      {sgtfSecondary_glazing, true, ggt6mm, 0},
      {sgtfNotApplicable, false, ggt6mm, 0},
  };
  const TSAP10_GetDefaultUvalue table;
  EXPECT_EQ(table.Items().size(), 33u);
  for (const auto &r : rows)
    EXPECT_DOUBLE_EQ(table.GetDefaultUvalue(r.type, r.metal, r.gap), r.expected)
        << int(r.type) << " metal " << r.metal << " gap " << int(r.gap);
  // a value outside the enumeration finds no row
  EXPECT_EQ(table.GetDefaultUvalue(static_cast<TSAP_10_GlazingTypeFull>(40), false, ggt6mm), 0);
}

struct OpeningFixture : ::testing::Test {
  TSAP10_OpeningType type;
  TGlassElementSap10 opening{"W1", &type, 2.5, id_Front, "desc", 10, 0, 0, 2, 0, 0};
};

TEST_F(OpeningFixture, EffectiveUvalueOnlyForWindowsAndLike) {
  // The effective value adds a resistance of 0.04 to the opening's own: for a window of 1.4, 1 /
  // (0.7143 + 0.04) = 1.3258. Windows, rooflights and doors to a corridor get it; solid and
  // semi-glazed doors keep their 3.0 even when it is asked for.
  const struct {
    TSAP10_OpeningTypeCode code;
    double u;
    bool effective;
    double expected;
  } rows[] = {
      {otcWindow, 1.4, true, 1 / (1 / 1.4 + 0.04)},
      {otcWindow, 1.4, false, 1.4},
      {otcRoofLight, 1.4, true, 1 / (1 / 1.4 + 0.04)},
      {otcDoorToCorridor, 2.0, true, 1 / (1 / 2.0 + 0.04)},
      {otcSolidDoor, 3.0, true, 3.0},
      {otcSemiGlazedDoor, 3.0, true, 3.0},
      {otcWindow, 0, true, 0}, // zero U stays zero through the safe division
  };
  for (const auto &r : rows) {
    type.SetOpeningTypeCode(r.code);
    type.SetUValue(r.u);
    EXPECT_NEAR(opening.GetGlassUvalue(r.effective), r.expected, 1e-9) << int(r.code);
    EXPECT_NEAR(opening.getGlassUA(r.effective), r.expected * 2.5, 1e-9);
  }
  type.SetOpeningTypeCode(otcWindow);
  type.SetUValue(1.4);
  EXPECT_NEAR(opening.GetGlassUvalue(true), 1.3258, 1e-4);
}

TEST_F(OpeningFixture, NoOpeningTypeGivesZeroNotACrash) {
  // With no opening type there is nothing to read a U-value from, so the results fall back to 0 or
  // an empty name. Code that reads a new opening also has to expect a window size of -1.
  TGlassElementSap10 bare;
  EXPECT_EQ(bare.GetGlassUvalue(true), 0);
  EXPECT_EQ(bare.getGlassFactoredUA(true), 0);
  EXPECT_EQ(bare.getzGlassElementName(true, true), "");
  EXPECT_EQ(bare.Name(), "New");
  EXPECT_EQ(bare.WindowSize(), -1);
  EXPECT_EQ(bare.Overshading(), 2);
}

TEST_F(OpeningFixture, DerivedSizes) {
  // True asks for a size worked out from the area when none is stored: the height is taken as 1000
  // mm, and 2.5 m2 over 1 m gives a width of 2500 mm. False returns the stored value, still 0
  // here.
  EXPECT_EQ(opening.getmmWindowHeight(true), 1000);
  EXPECT_EQ(opening.getmmWindowWidth(true), 2500);
  EXPECT_EQ(opening.getmmWindowHeight(false), 0);
  EXPECT_EQ(opening.getmmWindowWidth(false), 0);
  opening.SetArea(0);
  EXPECT_EQ(opening.getmmWindowHeight(true), 1000);
  EXPECT_EQ(opening.getmmWindowWidth(true), 0);
  // a negative area read from a file gives no derived size
  const TGlassElementSap10 negative("n", &type, -1, id_Front, "", 0, 0, 0, 2, 0, 0);
  EXPECT_EQ(negative.getmmWindowHeight(true), 0);
  EXPECT_EQ(negative.getmmWindowWidth(true), 0);
  opening.SetArea(1e12); // far too wide for the field: the stored width stays
  EXPECT_EQ(opening.getmmWindowWidth(true), 0);
  // A stored size wins over a derived one: the area is still 1e12, yet the width comes back as
  // 900.
  opening.SetmmWide(900);
  opening.SetzmmHeigh(1200);
  EXPECT_EQ(opening.getmmWindowWidth(true), 900);
  EXPECT_EQ(opening.getmmWindowHeight(true), 1200);
}

// The type is shared by pointer, not duplicated, so a change to it reaches both openings. The
// name, description and IESRoomID start empty, and code that needs them on the copy has to set
// them itself.
TEST_F(OpeningFixture, CopyKeepsTypeAndGeometryButNotNames) {
  opening.IESRoomID = "R1";
  opening.SetWindowSize(3);
  const TGlassElementSap10 copy(opening);
  EXPECT_EQ(copy.SAP10_OpeningType(), &type);
  EXPECT_EQ(copy.Area(), 2.5);
  EXPECT_EQ(copy.FaceOfBuilding(), id_Front);
  EXPECT_EQ(copy.CostPer(), 10);
  EXPECT_EQ(copy.WindowSize(), 3);
  EXPECT_EQ(copy.Overshading(), 2);
  EXPECT_EQ(copy.Name(), "");
  EXPECT_EQ(copy.Description(), "");
  EXPECT_EQ(copy.IESRoomID, "");
}

// One number from 0 to 32 stands for a glazing type and a fill together: setting it splits it into
// the two, reading joins them again. 18 and 28 share a glazing type and differ in the fill, air
// against krypton. Two numbers that split into the same pair would fail the loop.
TEST(GlazingTypeFull, EveryValueRoundTrips) {
  TSAP10_GlazingTypeObject glazing;
  for (int v = 0; v <= 32; ++v) {
    glazing.SetSAP10_GlazingTypeFull(v);
    EXPECT_EQ(int(glazing.SAP10_GlazingTypeFull()), v);
  }
  glazing.SetSAP10_GlazingTypeFull(18);
  EXPECT_EQ(glazing.SAP10_GlazingType(), sgtTriple_low_E_hard_0_2);
  EXPECT_EQ(glazing.GlazingFill(), gfAir);
  glazing.SetSAP10_GlazingTypeFull(28);
  EXPECT_EQ(glazing.SAP10_GlazingType(), sgtTriple_low_E_hard_0_2);
  EXPECT_EQ(glazing.GlazingFill(), gfKrypton);
  glazing.SetSAP10_GlazingTypeFull(33); // above the range: nothing changes
  glazing.SetSAP10_GlazingTypeFull(-1);
  EXPECT_EQ(int(glazing.SAP10_GlazingTypeFull()), 28);
}

// The fill may hold a leftover value where it has no meaning: single glazing with krypton still
// reads as sgtfSingle. For double and triple glazing it helps select the number, so triple with
// argon gives sgtfTriple_Argon.
TEST(GlazingTypeFull, ReadingIgnoresFillWhereItDoesNotApply) {
  const struct {
    TSAP10_GlazingType type;
    TGlazingFill fill;
    TSAP_10_GlazingTypeFull expected;
  } rows[] = {
      {sgtSingle, gfKrypton, sgtfSingle},
      {sgtSecondary_glazing, gfArgon, sgtfSecondary_glazing},
      {sgtInvalid, gfArgon, sgtfNotApplicable},
      {sgtNotApplicable, gfKrypton, sgtfNotApplicable},
      {sgtDouble_low_E_soft_0_05, gfArgon, sgtfDouble_Argon_low_E_soft_0_05},
      {sgtTriple, gfArgon, sgtfTriple_Argon},
  };
  for (const auto &r : rows)
    EXPECT_EQ(TSAP10_GlazingTypeObject(r.type, r.fill).SAP10_GlazingTypeFull(), r.expected)
        << int(r.type);
}

// The name is put together from the panes, the fill and the coating, with no space before the
// bracket. Single, secondary and non-glazed entries leave the fill out, and an invalid type gives
// an empty text.
TEST(GlazingTypeFull, FullNames) {
  const struct {
    TSAP10_GlazingType type;
    TGlazingFill fill;
    const char *name;
  } rows[] = {
      {sgtDouble_low_Ehard_0_2, gfArgon, "Double-glazed, argon filled(low-E En=0.2, hard coat)"},
      {sgtTriple_low_E_soft_0_05, gfKrypton,
       "Triple-glazed, krypton filled(low-E En=0.05, soft coat)"},
      {sgtDouble, gfAir, "Double-glazed, air filled"},
      {sgtSingle, gfArgon, "Single"},
      {sgtSecondary_glazing, gfKrypton, "Secondary glazing"},
      {sgtNotApplicable, gfAir, "Not applicable (non-glazed door)"},
      {sgtInvalid, gfAir, ""},
  };
  for (const auto &r : rows)
    EXPECT_EQ(TSAP10_GlazingTypeObject(r.type, r.fill).FullName(), QString::fromUtf8(r.name));
}

TEST(OpeningType, ConstructionDefaultsAndFixedTexts) {
  TSAP10_OpeningType type;
  EXPECT_EQ(type.DataSource(), odscNone);
  EXPECT_EQ(type.FrameType(), ft_Unknown);
  EXPECT_EQ(type.GlazingGapType(), ggtNone);
  EXPECT_EQ(type.OpeningTypeCode(), otcNone);
  EXPECT_EQ(type.SAP10_GlazingTypeObject()->SAP10_GlazingType(), sgtNotApplicable);
  EXPECT_EQ(type.SAP10_GlazingTypeObject()->GlazingFill(), gfAir);
  EXPECT_EQ(type.FrameTypeName(), "Unknown");
  EXPECT_EQ(type.GlazingGapTypeName(), "n/a");
  EXPECT_EQ(type.OpeningTypeCodeName(), "None");
  type.SetFrameType(ft_Metal4mmBreak);
  type.SetGlazingGapType(ggt16mmOrMore);
  type.SetOpeningTypeCode(otcRoofLight);
  EXPECT_EQ(type.FrameTypeName(), "Metal, 4mm thermal break");
  EXPECT_EQ(type.GlazingGapTypeName(), "16mm or more");
  EXPECT_EQ(type.OpeningTypeCodeName(), "Rooflight");
}

// A user factor applies when its flag is set and it is not 0. Otherwise wood gives 0.7 and metal
// without a break 0.8, but solar transmittance with manufacturer or BRFC data gives 1. An unknown
// frame under the SAP table gives -1, which would turn a product negative if a caller did not test
// for it.
TEST(OpeningType, FrameFactor) {
  const struct {
    TSAP10_FrameType frame;
    TSAP10_OpeningDataSourceCode source;
    bool user;
    double userFactor;
    TransmittanceTypes kind;
    double expected;
  } rows[] = {
      {ft_Unknown, odscSaptable, false, 0, id_SolarTransmittanceType, -1},
      {ft_Unknown, odscManufacturerDeclaration, false, 0, id_SolarTransmittanceType, 1},
      {ft_Unknown, odscSaptable, false, 0, id_LightTransmittanceType, -1},
      {ft_Wood, odscSaptable, false, 0, id_SolarTransmittanceType, 0.7},
      {ft_PVCU, odscBrfcData, false, 0, id_SolarTransmittanceType, 1},
      {ft_PVCU, odscBrfcData, false, 0, id_LightTransmittanceType, 0.7},
      {ft_Metal32mmBreak, odscBrfcData, false, 0, id_LightTransmittanceType, 0.7},
      {ft_MetalNoBreak, odscSaptable, false, 0, id_LightTransmittanceType, 0.8},
      {ft_UndefinedWindowFrame, odscNone, false, 0, id_SolarTransmittanceType, 1},
      {ft_Wood, odscBrfcData, true, 0.55, id_SolarTransmittanceType, 0.55},
      {ft_Wood, odscSaptable, true, 0, id_LightTransmittanceType, 0.7}, // user factor 0 ignored
  };
  for (const auto &r : rows) {
    TSAP10_OpeningType type;
    type.SetFrameType(r.frame);
    type.SetDataSource(r.source);
    type.SetUseUserdefinedFrameFactor(r.user);
    type.SetUserdefinedFrameFactor(r.userFactor);
    EXPECT_DOUBLE_EQ(type.getFrameFactor(r.kind), r.expected)
        << int(r.frame) << "/" << int(r.source) << "/" << int(r.kind);
  }
}

TEST(OpeningType, TransmittanceFactors) {
  const struct {
    TSAP10_GlazingType glazing;
    double solar;
    double light;
  } rows[] = {
      {sgtSingle, 0.85, 0.90},
      {sgtDouble, 0.76, 0.80},
      {sgtSecondary_glazing, 0.76, 0.80},
      {sgtDouble_low_E_hard_0_15, 0.72, 0.80},
      {sgtDouble_low_E_soft_0_05, 0.63, 0.80},
      {sgtTriple, 0.68, 0.70},
      {sgtTriple_low_E_hard_0_2, 0.64, 0.70},
      {sgtTriple_low_E_soft_0_1, 0.57, 0.70},
      {sgtNotApplicable, 0, 0},
      {sgtInvalid, 0, 0},
  };
  for (const auto &r : rows) {
    TSAP10_OpeningType type;
    type.SAP10_GlazingTypeObject()->SetSAP10_GlazingType(r.glazing);
    EXPECT_DOUBLE_EQ(type.getTransmittanceFactors(id_SolarTransmittanceType), r.solar);
    EXPECT_DOUBLE_EQ(type.getTransmittanceFactors(id_LightTransmittanceType), r.light);
  }
  TSAP10_OpeningType user;
  user.SAP10_GlazingTypeObject()->SetSAP10_GlazingType(sgtSingle);
  user.SetUseUserdefinedFrameFactor(true);
  user.SetSolarTransmittance(0.5);
  EXPECT_DOUBLE_EQ(user.getTransmittanceFactors(id_SolarTransmittanceType), 0.5);
  // No light transmittance was given, so light falls back to the single-glazed 0.90 although solar
  // uses the user's 0.5.
  EXPECT_DOUBLE_EQ(user.getTransmittanceFactors(id_LightTransmittanceType), 0.90);
}

TEST_F(OpeningFixture, FactoredUvalueUsesTheSolarFrameFactor) {
  type.SetOpeningTypeCode(otcWindow);
  type.SetUValue(2.0);
  type.SetFrameType(ft_PVCU);
  type.SetDataSource(odscSaptable);
  // 2.0 times the 0.7 solar factor of a PVCU frame gives 1.4, and 2.5 m2 of that make 3.5. The
  // data source set above matters, since BRFC data would turn the factor into 1.
  EXPECT_NEAR(opening.getGlassFactoredUvalue(false), 1.4, 1e-12);
  EXPECT_NEAR(opening.getGlassFactoredUA(false), 3.5, 1e-12);
}

TEST_F(OpeningFixture, NameWithDash) {
  type.SetOpeningTypeCode(otcWindow);
  type.SAP10_GlazingTypeObject()->SetSAP10_GlazingTypeFull(sgtfDouble);
  EXPECT_EQ(opening.getzGlassElementName(true, false), " - Double-glazed, air filled");
  EXPECT_EQ(opening.getzGlassElementName(false, false), "Double-glazed, air filled");
  // without orientation names the name goes without one
  EXPECT_EQ(opening.getzGlassElementName(false, true), "Double-glazed, air filled");
  // The seam outlives this test. It is cleared again below, because a later test that asks for an
  // orientation would otherwise read North.
  OlderSapSeams().OrientationName = [](int) { return QString("North"); };
  EXPECT_EQ(opening.getzGlassElementName(true, true), " - Double-glazed, air filled (North)");
  OlderSapSeams().OrientationName = nullptr;
  type.SetOpeningTypeCode(otcNone);
  EXPECT_EQ(opening.getzGlassElementName(true, false), "");
}

TEST(OpeningSetters, RefuseUnknownCodesAndNegativeAreas) {
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TSAP10_OpeningType type;
  // A value other than the default goes in first, so the check for ft_Wood shows that a refused
  // code leaves the old value and does not reset it.
  type.SetFrameType(ft_Wood);
  type.SetFrameType(static_cast<TSAP10_FrameType>(10));
  type.SetOpeningTypeCode(static_cast<TSAP10_OpeningTypeCode>(7));
  type.SetGlazingGapType(static_cast<TSAP10_GlazingGapType>(4));
  type.SetDataSource(static_cast<TSAP10_OpeningDataSourceCode>(5));
  type.SAP10_GlazingTypeObject()->SetSAP10_GlazingType(static_cast<TSAP10_GlazingType>(14));
  type.SAP10_GlazingTypeObject()->SetGlazingFill(static_cast<TGlazingFill>(3));
  EXPECT_EQ(type.FrameType(), ft_Wood);
  EXPECT_EQ(type.OpeningTypeCode(), otcNone);
  EXPECT_EQ(type.GlazingGapType(), ggtNone);
  EXPECT_EQ(type.DataSource(), odscNone);
  EXPECT_EQ(type.SAP10_GlazingTypeObject()->SAP10_GlazingType(), sgtNotApplicable);
  EXPECT_EQ(type.SAP10_GlazingTypeObject()->GlazingFill(), gfAir);

  TGlassElementSap10 opening;
  opening.SetArea(2);
  opening.SetArea(-0.5);
  opening.SetFaceOfBuilding(static_cast<NewBuildingOrientations>(11));
  EXPECT_EQ(opening.Area(), 2);
  EXPECT_EQ(opening.FaceOfBuilding(), id_UndefinedNewBuildingOrientation);
  // One message per refused call, in the order of the calls. The accepted ones, such as ft_Wood
  // and the area of 2, must leave none.
  EXPECT_EQ(
      prompts.Texts(),
      QStringList({"Unknown frame type code 10; the value was not changed.",
                   "Unknown opening type code 7; the value was not changed.",
                   "Unknown glazing gap code 4; the value was not changed.",
                   "Unknown opening data source code 5; the value was not changed.",
                   "Unknown glazing type code 14; the value was not changed.",
                   "Unknown glazing fill code 3; the value was not changed.",
                   "The opening area cannot be negative (-0.5 m2); the value was not changed.",
                   "Unknown building face code 11; the value was not changed."}));
}

} // namespace

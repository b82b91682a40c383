// What the older openings answer besides the sun: U-values, names, sizes, overhang texts, EPC
// XML codes and the checklist's key feature.

#include "OlderGlassElements.h"
#include "SapTextHelpers.h"

#include <gtest/gtest.h>

namespace {

// Builds an opening from the values a test cares about and fixes the rest: factor 0.5, back face,
// "20mm" as the air gap text, no overhang. Later expectations rest on these defaults, such as
// U-value 2.0 and area 1.5, so changing one here changes results in several tests.
TGlassElementV98 V98(GlassElementTypesNew Type, WindowRooflightDoorElements Kind,
                     SourcesOfGlassUvalue Source = id_Table6e_SourceOfGlassUvalue,
                     double Uvalue = 2.0, double Area = 1.5, std::int32_t Width = 0,
                     std::int32_t Height = 0, NewSAPWindowFrames Frame = id_PVCU) {
  return TGlassElementV98(Type, Uvalue, Area, 0.5, id_Back, Frame, id_OtherGlassSpace, "W", "20mm",
                          10, 3, Width, Height, 2, Source, Kind, 0, 0, 0, 0, 0, 7, false, 0, 30);
}

} // namespace

TEST(OlderOpenings, ConstructorsKeepWhatWasEntered) {
  // Almost every argument has its own value, so two swapped constructor parameters of the same
  // type would show up in the checks below.
  const TGlassElementV98 o(id_DblArgonLowESoft, 1.6, 2.2, 0.9, id_BackLeft, id_Metal8mmBreak,
                           id_12mm, "Lounge", "", 25, 4, 1200, 1800, 3, id_BFRC_SourceOfGlassUvalue,
                           id_FullGlazedDoor, 0.61, 400, 3000, 5, 0.5, 9, true, 0.82, 45);
  EXPECT_EQ(o.NewGlassElementType, id_DblArgonLowESoft);
  EXPECT_EQ(o.FaceOfBuilding, id_BackLeft);
  EXPECT_EQ(o.Frame, id_Metal8mmBreak);
  EXPECT_EQ(o.zmmHeigh, 1800);
  EXPECT_EQ(o.mmWide, 1200);
  EXPECT_EQ(o.Overshading, 3);
  EXPECT_EQ(o.SourceOfGlassUvalue, id_BFRC_SourceOfGlassUvalue);
  EXPECT_DOUBLE_EQ(o.BFRC_GWindow, 0.61);
  EXPECT_EQ(o.mmOverhangDepth, 400);
  EXPECT_EQ(o.mmOverhangWidth, 3000);
  EXPECT_EQ(o.OverheatingBlindsCurtainsAndShutters, 5);
  EXPECT_DOUBLE_EQ(o.OverheatingFractionOfDaylightHoursClosed, 0.5);
  EXPECT_EQ(o.SortFall_id, 9);
  EXPECT_TRUE(o.UseUserdefinedFrameFactor);
  EXPECT_DOUBLE_EQ(o.UserdefinedFrameFactor, 0.82);
  EXPECT_DOUBLE_EQ(o.RooflightPitch, 45);
  EXPECT_FALSE(o.MarkedForDeletion);
  // The cost is the area times the rate passed in, 2.2 * 25 = 55.
  EXPECT_DOUBLE_EQ(o.getTotalCost(), 2.2 * 25);

  // The older class takes a compass orientation directly, where the V98 class takes a face of the
  // building that has to be turned into one.
  const TGlassElementOld old(id_zSng, 4.8, 1.2, 0.3, id_SE, id_Wood, id_6mm, "Hall", "", 12, 2, 600,
                             2000, 0.77, true, id_HalfGlazedDoor);
  EXPECT_EQ(old.Orientation, id_SE);
  EXPECT_EQ(old.getWindowWidth(), 600);
  EXPECT_EQ(old.getWindowHeight(), 2000);
  EXPECT_TRUE(old.getManuDeclaredGlassUvalue());
  EXPECT_DOUBLE_EQ(old.getGlassSolarAccessFactor(), 0.77);
  // UA is U-value times area, 4.8 * 1.2 = 5.76. The factored U-value is 4.8 * 0.3 = 1.44, and
  // multiplying that by the area gives 1.728.
  EXPECT_DOUBLE_EQ(old.getGlassUA(), 4.8 * 1.2);
  EXPECT_DOUBLE_EQ(old.getGlassFactoredUvalue(), 4.8 * 0.3);
  EXPECT_DOUBLE_EQ(old.getGlassFactoredUA(), 4.8 * 0.3 * 1.2);
  // The air gap text was passed empty, so the answer comes from the id_6mm value.
  EXPECT_EQ(old.getAirGapDescription(), "6mm");
  EXPECT_EQ(old.getGlassElementTypeName(), "Half glazed door");
  EXPECT_EQ(old.getzGlassElementName(true), " - Single-glazed");
}

TEST(OlderOpenings, EffectiveUvalueForWindowsAndRooflightsOnly) {
  // Windows and both rooflight kinds get an extra resistance of 0.04 added to 1/U: 1 / (0.5 +
  // 0.04) is about 1.85 instead of 2.0. The three door kinds keep the entered U-value even when
  // the effective one is asked for.
  const struct {
    WindowRooflightDoorElements kind;
    double effective;
  } cases[] = {
      {id_Window, 1 / (1 / 2.0 + 0.04)},
      {id_RLightDblUnder70, 1 / (1 / 2.0 + 0.04)},
      {id_RLightDblOver70, 1 / (1 / 2.0 + 0.04)},
      {id_SolidDoor, 2.0},
      {id_HalfGlazedDoor, 2.0},
      {id_FullGlazedDoor, 2.0},
  };
  for (const auto &c : cases) {
    const TGlassElementV98 o = V98(id_DblAir, c.kind);
    EXPECT_DOUBLE_EQ(o.GetGlassUvalue(false), 2.0);
    EXPECT_DOUBLE_EQ(o.GetGlassUvalue(true), c.effective) << int(c.kind);
    // The flag carries through to the derived figures, so a window's effective UA is about 1.85 *
    // 1.5 = 2.78, while its plain factored UA stays 2.0 * 0.5 * 1.5 = 1.5.
    EXPECT_DOUBLE_EQ(o.getGlassUA(true), c.effective * 1.5);
    EXPECT_DOUBLE_EQ(o.getGlassFactoredUvalue(true), c.effective * 0.5);
    EXPECT_DOUBLE_EQ(o.getGlassFactoredUA(false), 2.0 * 0.5 * 1.5);
  }
  // A U-value of zero adds no resistance of its own, which leaves only the 0.04 and gives 25.
  // Putting 1/0 through the formula in floating point would give 0 instead.
  EXPECT_DOUBLE_EQ(
      V98(id_DblAir, id_Window, id_Table6e_SourceOfGlassUvalue, 0).GetGlassUvalue(true), 1 / 0.04);
}

TEST(OlderOpenings, SizesOfAnOpeningWithoutThem) {
  // No width or height is entered here. Asked with true, the opening assumes a height of 1000 mm
  // and works out the width from the area: 1.5 m² over 1 m is 1500 mm. Asked with false, it gives
  // the stored zeros.
  const TGlassElementV98 plain = V98(id_DblAir, id_Window);
  EXPECT_EQ(plain.getmmWindowWidth(true), 1500);
  EXPECT_EQ(plain.getmmWindowHeight(true), 1000);
  EXPECT_EQ(plain.getmmWindowWidth(false), 0);
  EXPECT_EQ(plain.getmmWindowHeight(false), 0);
  // Entered sizes win over the assumed ones.
  const TGlassElementV98 sized =
      V98(id_DblAir, id_Window, id_Table6e_SourceOfGlassUvalue, 2, 1.5, 1200, 1250);
  EXPECT_EQ(sized.getmmWindowWidth(true), 1200);
  EXPECT_EQ(sized.getmmWindowHeight(true), 1250);
  // With no area the derived width is 0, but the assumed height stays 1000.
  const TGlassElementV98 empty = V98(id_DblAir, id_Window, id_Table6e_SourceOfGlassUvalue, 2, 0);
  EXPECT_EQ(empty.getmmWindowWidth(true), 0);
  EXPECT_EQ(empty.getmmWindowHeight(true), 1000);

  // The copy still has no entered size, so the overhang is judged against the derived 1500 by 1000
  // mm. A depth of 500 gives a ratio of 0.5.
  TGlassElementV98 overhung = plain;
  EXPECT_EQ(overhung.getOverhangTypeStr(), "None");
  overhung.mmOverhangDepth = 500;
  overhung.mmOverhangWidth = 3000;
  EXPECT_DOUBLE_EQ(overhung.getOverhangDepthOverH(), 0.5);
  EXPECT_EQ(overhung.getOverhangTypeStr(), "Overhang twice as wide as window");
  // Twice the 1500 mm width is 3000, and that exact value counted as twice as wide above. One
  // millimetre less changes the text.
  overhung.mmOverhangWidth = 2999;
  EXPECT_EQ(overhung.getOverhangTypeStr(), "Overhang width less than twice window");
}

TEST(OlderOpenings, XmlGlazingTypeCodes) {
  // glazing type, its code from the table, and from a manufacturer's or BFRC value
  const struct {
    GlassElementTypesNew type;
    // With a declared U-value the coating no longer matters: double and secondary glazing become 3
    // and triple glazing 8, while undefined and single glazing keep their codes. Low-E double
    // glazing with a soft coat, for example, is 6 from the table but 3 when declared.
    int table, declared;
  } cases[] = {
      {id_NewzUndefinedGlassElementType, 1, 1},
      {id_zSng, 2, 2},
      {id_DblAir, 3, 3},
      {id_DblArgon, 3, 3},
      {id_DblAirLowEHard, 4, 3},
      {id_DblArgonLowEHard, 4, 3},
      {id_DblAirLowESoft, 6, 3},
      {id_DblArgonLowESoft, 6, 3},
      {id_TrpAir, 8, 8},
      {id_TrpArgon, 8, 8},
      {id_TrpAirLowEHard, 9, 8},
      {id_TrpArgonLowEHard, 9, 8},
      {id_TrpAirLowESoft, 11, 8},
      {id_TrpArgonLowESoftz, 11, 8},
      {id_DblAirLowEHardEn15, 5, 3},
      {id_DblArgonLowEHardEn15, 5, 3},
      {id_DblAirLowESoftEn05, 7, 3},
      {id_DblArgonLowESoftEn05, 7, 3},
      {id_TrpAirLowEHardEn15, 10, 8},
      {id_TrpArgonLowEHardEn15, 10, 8},
      {id_TrpAirLowESoftEn05, 12, 8},
      {id_TrpArgonLowESoftEn05z, 12, 8},
      {id_SecondaryGlazing, 13, 3},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(V98(c.type, id_Window).getXMLGlazingTypeCodez(), c.table) << int(c.type);
    // The declared column is checked once with a rooflight and a manufacturer's value, and once
    // with a half glazed door and a BFRC value, so both sources must give the same code.
    EXPECT_EQ(V98(c.type, id_RLightDblOver70, id_ManufactureDeclaired_SourceOfGlassUvalue)
                  .getXMLGlazingTypeCodez(),
              c.declared)
        << int(c.type);
    EXPECT_EQ(V98(c.type, id_HalfGlazedDoor, id_BFRC_SourceOfGlassUvalue).getXMLGlazingTypeCodez(),
              c.declared)
        << int(c.type);
    // an undefined opening and a solid door are 1 whatever the glazing
    EXPECT_EQ(V98(c.type, id_SolidDoor).getXMLGlazingTypeCodez(), 1);
    EXPECT_EQ(V98(c.type, id_UndefinedWindowRooflightDoorElement, id_BFRC_SourceOfGlassUvalue)
                  .getXMLGlazingTypeCodez(),
              1);
  }
}

TEST(OlderOpenings, ArgonFramesBoxesAndPropNoti) {
  int argon = 0;
  // Runs through the numeric values of the glazing types, 0 to 22, adding 1 for each argon-filled
  // one. A type added past 22 would be missed unless this bound is raised too.
  for (int t = 0; t <= 22; ++t)
    argon += V98(GlassElementTypesNew(t), id_Window).getIsArgonFilled();
  EXPECT_EQ(argon, 10);
  EXPECT_TRUE(V98(id_TrpArgonLowESoftEn05z, id_FullGlazedDoor).getIsArgonFilled());
  // The kind is checked as well as the glazing: the same argon type counts in a window but not in
  // a solid door or an undefined opening.
  EXPECT_FALSE(V98(id_DblArgon, id_SolidDoor).getIsArgonFilled());
  EXPECT_FALSE(V98(id_DblArgon, id_UndefinedWindowRooflightDoorElement).getIsArgonFilled());

  const struct {
    WindowRooflightDoorElements kind;
    NewSAPWindowFrames frame;
    // An undefined frame gets the same two numbers as wood, 1 and 11. PVCU shares the 11 with
    // wood, metal with a thermal break gives 10 and metal without one 12.
    int xmlFrame, propNoti;
    // The box depends on the kind alone: windows and rooflights go in 27, doors in 26, glazed or
    // not.
    const char *box;
  } cases[] = {
      {id_Window, id_Wood, 1, 11, "27"},
      {id_Window, id_Metal32mmBreak, 8, 10, "27"},
      {id_Window, id_UndefinedWindowFrame, 1, 11, "27"},
      {id_RLightDblUnder70, id_MetalNoBreak, 3, 12, "27"},
      {id_SolidDoor, id_PVCU, 2, 11, "26"},
      {id_HalfGlazedDoor, id_PVCU, 2, 11, "26"},
      {id_FullGlazedDoor, id_Metal4mmBreak, 4, 10, "26"},
  };
  for (const auto &c : cases) {
    const TGlassElementV98 o =
        V98(id_DblAir, c.kind, id_Table6e_SourceOfGlassUvalue, 2, 1.5, 0, 0, c.frame);
    EXPECT_EQ(o.getXMLFrameTypeCode(), c.xmlFrame);
    EXPECT_EQ(o.GetPropNotiNum(), c.propNoti);
    EXPECT_EQ(o.getBoxNumber(), c.box);
  }
}

TEST(OlderOpenings, ChecklistKeyFeature) {
  // The limits are strict, so a U-value equal to the limit is not a key feature. At version 992
  // Wales passes below 1.4, while 1.2 already fails in Scotland. For 991 and 990 the limit is 1.5,
  // which is why 1.49 passes in Wales there.
  const struct {
    double u;
    int version;
    Countries country;
    bool key99;
  } cases[] = {
      {1.39, 992, id_Wales, true},    {1.4, 992, id_Wales, false}, {1.19, 992, id_England, true},
      {1.2, 992, id_Scotland, false}, {1.49, 991, id_Wales, true}, {1.5, 990, id_England, false},
  };
  for (const auto &c : cases) {
    const TGlassElementV98 o = V98(id_DblAir, id_Window, id_Table6e_SourceOfGlassUvalue, c.u);
    EXPECT_EQ(o.IsChecklistKeyFeature99(c.version, c.country), c.key99)
        << c.u << " " << c.version << " " << int(c.country);
  }
  // Without a version or country the limit is 1.8, again not included.
  EXPECT_TRUE(
      V98(id_DblAir, id_Window, id_Table6e_SourceOfGlassUvalue, 1.79).IsChecklistKeyFeature());
  EXPECT_FALSE(
      V98(id_DblAir, id_Window, id_Table6e_SourceOfGlassUvalue, 1.8).IsChecklistKeyFeature());
}

TEST(OlderOpenings, NamesAndKeys) {
  TGlassElementV98 o = V98(id_TrpArgonLowESoftEn05z, id_RLightDblOver70);
  TOpeningOwner owner;
  owner.BuildingFaces = id_NE; // the back faces south-west
  // The two rooflight names end in different characters, U+00BA here and U+00B0 in the name for 70
  // or less. They look alike, but the comparison tells them apart.
  EXPECT_EQ(o.getGlassElementTypeName(), "Rooflight over 70\u00BA");
  EXPECT_EQ(o.getGlassElementCompasPointFaces(owner), "SouthWest");
  // With both flags true the name gets a leading dash and the compass direction in brackets. With
  // both false it is the bare glazing description.
  EXPECT_EQ(o.getzGlassElementName(true, true, owner),
            " - Triple-glazed, argon filled, low-E, En=0.05, soft coat (SouthWest)");
  EXPECT_EQ(o.getzGlassElementName(false, false, owner),
            "Triple-glazed, argon filled, low-E, En=0.05, soft coat");
  EXPECT_EQ(o.getAirGapDescription(), "20mm");
  // Without a known face the owner's orientation can't be used, and the answer falls back to
  // "East/West".
  o.FaceOfBuilding = id_UndefinedNewBuildingOrientation;
  EXPECT_EQ(o.getGlassElementCompasPointFaces(owner), "East/West");
  // Undefined glazing has no name, and the dash and direction are dropped with it.
  o.NewGlassElementType = id_NewzUndefinedGlassElementType;
  EXPECT_EQ(o.getzGlassElementName(true, true, owner), "");
  EXPECT_EQ(V98(id_DblAir, id_RLightDblUnder70).getGlassElementTypeName(),
            "Rooflight at 70\u00B0 or less");
  EXPECT_EQ(CompassOrientationName(id_Horizontal), "n/a");
  EXPECT_EQ(GlassElementTypeNewName(id_SecondaryGlazing), "Window with secondary glazing");
  // 23 is one past the last glazing type, and gives an empty name.
  EXPECT_EQ(GlassElementTypeNewName(23), "");

  const struct {
    // Type and kind are passed as plain numbers, so out-of-range pairs are possible. Both 0, 0 and
    // 23, 7 give an empty key.
    int type, kind;
    const char *key;
  } keys[] = {{2, 4, "b"}, {1, 1, "aa"}, {22, 6, "ey"}, {13, 5, "dt"}, {0, 0, ""}, {23, 7, ""}};
  for (const auto &k : keys)
    EXPECT_EQ(GetOpeningTypeLetter(k.type, k.kind), k.key) << k.type << " " << k.kind;
}

// The SAP 2005-2012 calculations take the openings of that kind from an element's list and
// pass over the others and the empty places.
TEST(OlderOpenings, AsV98TakesOnlyThatKind) {
  const TGlassElementV98 v98 = V98(id_DblAirLowEHard, id_Window);
  const TGlassElementOld old(id_zSng, 4.8, 1.2, 0.3, id_SE, id_Wood, id_6mm, "Hall", "", 12, 2, 600,
                             2000, 0.77, true, id_HalfGlazedDoor);
  const TGlassElementSap10 sap10;
  EXPECT_EQ(AsGlassElementV98(&v98), &v98);
  // The object's own type decides, so a V98 opening reached through a base pointer comes back as
  // the same object, not a copy.
  EXPECT_EQ(AsGlassElementV98(static_cast<const TGlassElementBase *>(&v98)), &v98);
  EXPECT_EQ(AsGlassElementV98(&old), nullptr);
  EXPECT_EQ(AsGlassElementV98(&sap10), nullptr);
  // A null pointer is accepted and comes back as null, the same answer as for an opening of
  // another kind, so one null check covers both.
  EXPECT_EQ(AsGlassElementV98(nullptr), nullptr);
}

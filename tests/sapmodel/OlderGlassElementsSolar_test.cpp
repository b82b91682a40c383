// The solar side of the older openings: the SAP 2001 flux table, transmittance, frame, access,
// overhang, blind and summer factors, the SAP 2005 seasonal flux and the SAP 2009/2012 monthly
// flux, the last against an evaluation of its formulas with the published constants.

#include "OlderGlassElements.h"
#include "OlderProductTables.h"
#include "TestSupport.h"
#include "uDwellingInfoRules.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>

namespace {

// Input for one opening, with defaults that let a test set only the fields it studies. Several
// expected figures rest on these defaults: area 1.5, solar transmittance 0.72 of this glazing and
// frame factor 0.7 of PVCU. Changing one here breaks sums such as 72 * 1.5 * 0.72 * 0.7 further
// down.
struct TOpeningInput {
  GlassElementTypesNew Type = id_DblAirLowEHard;
  WindowRooflightDoorElements Kind = id_Window;
  NewBuildingOrientations Face = id_Front;
  NewSAPWindowFrames Frame = id_PVCU;
  double Area = 1.5;
  // With width and height left at 0 the overhang rules work from a 1500 by 1000 mm opening.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // Codes 0 to 3 run from the heaviest shading to very little; 2 is average.
  std::int32_t Overshading = 2;
  SourcesOfGlassUvalue Source = id_Table6e_SourceOfGlassUvalue;
  // Takes effect only when Source is a manufacturer's or BFRC value; with the table as source it
  // is ignored.
  double GWindow = 0;
  std::int32_t OverhangDepth = 0;
  std::int32_t OverhangWidth = 0;
  std::int32_t Blinds = 0;
  // Share of the time the blinds are closed, as a fraction or a percentage: 0.5 and 50 give the
  // same factor, and 0 counts as fully closed.
  double Closed = 0;
  bool UserFrame = false;
  double UserFrameFactor = 0;
  double Pitch = 30;
};

// The one place that knows the long positional argument list of the constructor. Most of the
// arguments are numbers, so the compiler would accept two that were exchanged; the tests name
// fields instead.
TGlassElementV98 Opening(const TOpeningInput &i) {
  return TGlassElementV98(i.Type, 2.0, i.Area, 0, i.Face, i.Frame, id_16mm, "W1", "", 0, 0, i.Width,
                          i.Height, i.Overshading, i.Source, i.Kind, i.GWindow, i.OverhangDepth,
                          i.OverhangWidth, i.Blinds, i.Closed, 0, i.UserFrame, i.UserFrameFactor,
                          i.Pitch);
}

// The dwelling's side of a calculation: the way its front faces, its country and its version. The
// front matters most, since an opening's face is relative to it and gets a compass point only
// through the owner.
TOpeningOwner Owner(Orientations Faces, Countries Country = id_England, int Version = 992) {
  TOpeningOwner o;
  o.BuildingFaces = Faces;
  o.Country = Country;
  o.SAPVersion = Version;
  o.IsV99 = true;
  return o;
}

// The SAP 2001 opening is given its compass orientation directly and needs no front to turn it.
// Its area is fixed at 2, the factor in the check of the gains.
TGlassElementOld OldOpening(GlassElementTypesNew Type, WindowRooflightDoorElements Kind,
                            Orientations Orientation) {
  return TGlassElementOld(Type, 2.0, 2.0, 0, Orientation, id_PVCU, id_12mm, "", "", 0, 0, 0, 0, 1,
                          false, Kind);
}

// A CSV of the shared data: rows of fields, the header first.
std::vector<QStringList> ReadCsv(const QString &Relative) {
  QFile f(vuvtest::SharedDir() + "/" + Relative);
  std::vector<QStringList> rows;
  // A file that does not open gives an empty list, so the row count has to be known before rows
  // are indexed.
  if (!f.open(QIODevice::ReadOnly))
    return rows;
  // Splits at every comma, so it suits only files without quoted commas. Trimming also removes a
  // carriage return that would cling to the last field. The header stays as row 0, so data row n
  // has index n.
  for (const QString &line : QString::fromUtf8(f.readAll()).split('\n'))
    if (!line.trimmed().isEmpty())
      rows.push_back(line.trimmed().split(','));
  return rows;
}

// The tables give degrees, while std::sin and std::cos take radians.
double Radians(double d) {
  return d * std::numbers::pi / 180;
}

// A postcode district far north of the UK average latitude, with its own climate months.
TTable171PostcodeRegion2012 AberdeenDistrict() {
  // The tests draw on the latitude, 57.1, and on the last twelve figures, the monthly radiation
  // that starts with 20 for January.
  return TTable171PostcodeRegion2012(
      "AB,12,2012/Sep/10 12:00,16,2,0,53,57.1,-2.2,4,4.3,5.5,7.4,9.5,12.3,14.3,14.2,12.4,9.4,6.4,"
      "3.8,6.6,6.6,6.3,5.5,5.2,4.9,4.5,4.7,5.4,6.1,6.3,6.2,20,46,93,148,201,195,185,150,104,57,27,"
      "15");
}

} // namespace

TEST(OlderOpeningFlux2001, TableRowsByCountryKindAndOrientation) {
  // The country picks the table: a single-glazed south window has 32 in England, 34 in Southern
  // Ireland and 40 in Jersey. The kind of opening then alters the figure, as when the half-glazed
  // door takes 32 down to 16. Secondary glazing and a window without an orientation give 0 and not
  // an error.
  const struct {
    GlassElementTypesNew type;
    WindowRooflightDoorElements kind;
    Orientations orientation;
    Countries country;
    double flux; // [W/m2]
  } cases[] = {
      {id_zSng, id_Window, id_S, id_England, 32},
      {id_zSng, id_Window, id_N, id_England, 13},
      {id_DblAir, id_Window, id_SW, id_Scotland, 26},
      {id_TrpArgonLowESoftz, id_Window, id_E, id_Wales, 14},
      // a half-glazed door halves single and plain double glazing only
      {id_zSng, id_HalfGlazedDoor, id_S, id_England, 16},
      {id_DblArgon, id_HalfGlazedDoor, id_S, id_England, 14},
      {id_DblAirLowEHard, id_HalfGlazedDoor, id_S, id_England, 27},
      {id_zSng, id_SolidDoor, id_S, id_England, 0},
      {id_TrpAir, id_SolidDoor, id_S, id_England, 25},
      // rooflights at 70 degrees or less: north column facing north, else horizontal
      {id_zSng, id_RLightDblUnder70, id_UndefinedOrientation, id_England, 34},
      {id_zSng, id_RLightDblUnder70, id_N, id_England, 13},
      {id_zSng, id_RLightDblUnder70, id_E, id_England, 34},
      {id_zSng, id_RLightDblOver70, id_E, id_England, 22},
      {id_zSng, id_Window, id_UndefinedOrientation, id_England, 0},
      {id_SecondaryGlazing, id_Window, id_S, id_England, 0},
      {id_zSng, id_Window, id_S, id_SoutherIreland, 34},
      {id_DblAirLowESoft, id_Window, id_NE, id_SoutherIreland, 9},
      {id_TrpArgonLowEHard, id_Window, id_Horizontal, id_SoutherIreland, 24},
      {id_zSng, id_Window, id_S, id_Jersey, 40},
      {id_DblArgon, id_Window, id_NW, id_Jersey, 16},
      {id_TrpAir, id_Window, id_SE, id_Jersey, 23},
  };
  for (const auto &c : cases) {
    const TGlassElementOld o = OldOpening(c.type, c.kind, c.orientation);
    // Only the country is set; the orientation comes from the opening itself.
    TOpeningOwner owner;
    owner.Country = c.country;
    EXPECT_DOUBLE_EQ(o.getFlux(owner), c.flux)
        << int(c.type) << " kind " << int(c.kind) << " o " << int(c.orientation);
    EXPECT_DOUBLE_EQ(o.getGains(owner), c.flux * 2.0);
  }
}

TEST(OlderOpeningFactors, Transmittance) {
  // A declared g-value replaces the solar factor and leaves the light factor alone: double glazing
  // with air goes from 0.76 to 0.55 while its light stays 0.8.
  const struct {
    GlassElementTypesNew type;
    SourcesOfGlassUvalue source;
    double g;
    double solar, light;
  } cases[] = {
      {id_zSng, id_Table6e_SourceOfGlassUvalue, 0, 0.85, 0.9},
      {id_SecondaryGlazing, id_Table6e_SourceOfGlassUvalue, 0, 0.76, 0.8},
      {id_DblArgonLowEHardEn15, id_Table6e_SourceOfGlassUvalue, 0, 0.72, 0.8},
      {id_DblAirLowESoftEn05, id_Table6e_SourceOfGlassUvalue, 0, 0.63, 0.8},
      {id_TrpArgon, id_Table6e_SourceOfGlassUvalue, 0, 0.68, 0.7},
      {id_TrpAirLowEHardEn15, id_Table6e_SourceOfGlassUvalue, 0, 0.64, 0.7},
      {id_TrpArgonLowESoftEn05z, id_Table6e_SourceOfGlassUvalue, 0, 0.57, 0.7},
      {id_NewzUndefinedGlassElementType, id_Table6e_SourceOfGlassUvalue, 0, 0, 0},
      // a declared g-value replaces the table for a manufacturer's or BFRC value only
      {id_DblAir, id_BFRC_SourceOfGlassUvalue, 0.55, 0.55, 0.8},
      {id_DblAir, id_ManufactureDeclaired_SourceOfGlassUvalue, 0.5, 0.5, 0.8},
      {id_DblAir, id_Table6e_SourceOfGlassUvalue, 0.5, 0.76, 0.8},
  };
  for (const auto &c : cases) {
    TOpeningInput in;
    in.Type = c.type;
    in.Source = c.source;
    in.GWindow = c.g;
    const TGlassElementV98 o = Opening(in);
    EXPECT_DOUBLE_EQ(o.getTransmittanceFactors(id_SolarTransmittanceType), c.solar) << int(c.type);
    EXPECT_DOUBLE_EQ(o.getTransmittanceFactors(id_LightTransmittanceType), c.light) << int(c.type);
    // A kind of transmittance that is neither solar nor light gives 0.
    EXPECT_DOUBLE_EQ(o.getTransmittanceFactors(7), 0);
  }
}

TEST(OlderOpeningFactors, FrameFactor) {
  // The cases pin an order of precedence. A user factor above 0 comes first; next a BFRC value
  // gives 1.0 for type 0, but for type 1 the frame's own 0.7, even in a curtain wall; then come
  // the curtain wall rules and last the frame's table value. An undefined frame gives -1, not 0.
  const struct {
    NewSAPWindowFrames frame;
    SourcesOfGlassUvalue source;
    bool user;
    double userFactor;
    int type;
    bool curtainWall;
    V98SAPTypes kind;
    bool v990;
    double factor;
  } cases[] = {
      {id_Wood, id_Table6e_SourceOfGlassUvalue, false, 0, 0, false, ActualDER_V98SAPTypes, true,
       0.7},
      {id_Metal20mmBreak, id_Table6e_SourceOfGlassUvalue, false, 0, 0, false, ActualDER_V98SAPTypes,
       true, 0.8},
      {id_UndefinedWindowFrame, id_Table6e_SourceOfGlassUvalue, false, 0, 0, false,
       ActualDER_V98SAPTypes, true, -1},
      // a user factor of 0 is ignored, one above 0 is used whatever else holds
      {id_PVCU, id_Table6e_SourceOfGlassUvalue, true, 0, 0, false, ActualDER_V98SAPTypes, true,
       0.7},
      {id_PVCU, id_BFRC_SourceOfGlassUvalue, true, 0.75, 1, true, ActualDER_V98SAPTypes, true,
       0.75},
      {id_PVCU, id_BFRC_SourceOfGlassUvalue, false, 0, 0, false, ActualDER_V98SAPTypes, true, 1.0},
      {id_PVCU, id_BFRC_SourceOfGlassUvalue, false, 0, 1, true, ActualDER_V98SAPTypes, false, 0.7},
      // curtain walls: SAP 2005 always, SAP 2009/2012 for light only; not the target dwelling
      {id_PVCU, id_Table6e_SourceOfGlassUvalue, false, 0, 0, true, ActualDER_V98SAPTypes, false,
       1.0},
      {id_PVCU, id_Table6e_SourceOfGlassUvalue, false, 0, 0, true, ActualDER_V98SAPTypes, true,
       0.7},
      {id_PVCU, id_Table6e_SourceOfGlassUvalue, false, 0, 1, true, Ratings_V98SAPTypes, true, 1.0},
      {id_PVCU, id_Table6e_SourceOfGlassUvalue, false, 0, 0, true, TargetTER_V98_SAPTypes, false,
       0.7},
  };
  for (const auto &c : cases) {
    TOpeningInput in;
    in.Frame = c.frame;
    in.Source = c.source;
    in.UserFrame = c.user;
    in.UserFrameFactor = c.userFactor;
    EXPECT_DOUBLE_EQ(Opening(in).getFrameFactor(c.type, c.curtainWall, c.kind, c.v990), c.factor)
        << int(c.frame) << " " << c.type << " " << c.curtainWall << " " << c.v990;
  }
}

TEST(OlderOpeningFactors, SolarAccess) {
  // A rooflight has 1.0 even at the heaviest overshading. The two special rules replace the code
  // by average before the table is read, so codes 3 and 0 both end at 0.77. An unknown code or
  // factor type gives -1, which a caller must not multiply by.
  const struct {
    int overshading;
    WindowRooflightDoorElements kind;
    int type;
    bool sap981, forDER;
    V98SAPTypes dwellingKind;
    Countries country;
    int version;
    double factor;
  } cases[] = {
      {0, id_Window, id_SolarAccessFactorTypes, false, false, ActualDER_V98SAPTypes, id_England,
       992, 0.3},
      {1, id_Window, id_LightAccessFactorTypes, false, false, ActualDER_V98SAPTypes, id_England,
       992, 0.67},
      {2, id_Window, id_SolarAccessFactorForSummerType, false, false, ActualDER_V98SAPTypes,
       id_England, 992, 0.9},
      {3, id_Window, id_SolarAccessFactorTypes, false, false, ActualDER_V98SAPTypes, id_England,
       992, 1.0},
      // very little overshading counts as average for the DER of SAP 9.81 on
      {3, id_Window, id_SolarAccessFactorTypes, true, true, ActualDER_V98SAPTypes, id_England, 992,
       0.77},
      {3, id_Window, id_SolarAccessFactorTypes, true, false, ActualDER_V98SAPTypes, id_England, 992,
       1.0},
      // the Scottish ratings before SAP 2012 take average overshading
      {0, id_Window, id_SolarAccessFactorTypes, false, false, Ratings_V98SAPTypes, id_Scotland, 991,
       0.77},
      {0, id_Window, id_SolarAccessFactorTypes, false, false, Ratings_V98SAPTypes, id_Scotland, 992,
       0.3},
      {0, id_Window, id_SolarAccessFactorTypes, false, false, Ratings_V98SAPTypes, id_Wales, 990,
       0.3},
      {0, id_RLightDblUnder70, id_SolarAccessFactorTypes, false, false, ActualDER_V98SAPTypes,
       id_England, 992, 1.0},
      {4, id_Window, id_SolarAccessFactorTypes, false, false, ActualDER_V98SAPTypes, id_England,
       992, -1},
      {2, id_Window, 9, false, false, ActualDER_V98SAPTypes, id_England, 992, -1},
  };
  for (const auto &c : cases) {
    TOpeningInput in;
    in.Overshading = c.overshading;
    in.Kind = c.kind;
    // The front is irrelevant to this factor; the owner is passed for its country and version, on
    // which the Scottish rule depends.
    EXPECT_DOUBLE_EQ(Opening(in).getGlassSolarAccessFactorV98(c.type, c.sap981, c.forDER,
                                                              c.dwellingKind,
                                                              Owner(id_N, c.country, c.version)),
                     c.factor)
        << c.overshading << " " << c.type;
  }
}

TEST(OlderOpeningFactors, OverhangsInterpolateAndChooseTheWideTable) {
  // The depth is taken relative to the height of 1000: 300 gives 0.3, halfway between the rows for
  // 0.2 and 0.4, so (0.77 + 0.55) / 2 = 0.66. The wide table needs at least twice the width, 2 *
  // 1500 = 3000, so 2999 falls to the narrow one. Below zero the line through the first two rows
  // goes on: 1.0 at 0 and 0.77 at 0.2 give 1.23 at -0.2.
  const struct {
    NewBuildingOrientations face;
    std::int32_t depth, width; // [mm] of an opening of 1.5 m2 without a size: 1500 x 1000
    double factor;
  } cases[] = {
      {id_Back, 0, 0, 1.0},
      {id_Back, 200, 3000, 0.77}, // exactly twice as wide: the wide table
      {id_Back, 200, 2999, 0.79}, // narrow
      {id_Back, 300, 3000, (0.77 + 0.55) / 2},
      {id_Back, 1200, 3000, 0.29},
      {id_Back, 2000, 3000, 0.29}, // at and above 1.2 the 1.2 row
      {id_Front, 500, 3000, (0.85 + 0.79) / 2},
      {id_Top, 500, 3000, (0.85 + 0.79) / 2}, // horizontal reads the north column
      {id_Right, 1000, 0, 0.61},
      {id_BackRight, 800, 3000, 0.43},
      {id_FrontLeft, 600, 0, 0.81},
      {id_Back, -200, 3000, 1.23}, // extrapolated from the first two rows
  };
  for (const auto &c : cases) {
    TOpeningInput in;
    in.Face = c.face;
    in.OverhangDepth = c.depth;
    in.OverhangWidth = c.width;
    // With the front facing north, id_Back is south and id_Right is east. The tolerance allows for
    // rounding in the interpolation.
    EXPECT_NEAR(Opening(in).getZoverhangs(Owner(id_N)), c.factor, 1e-12)
        << int(c.face) << " " << c.depth << " " << c.width;
  }
}

TEST(OlderOpeningFactors, BlindsAndSummer) {
  // The factor applies for the closed share and 1 for the rest: blind 1 at 0.5 gives 0.5 * 0.8 +
  // 0.5 = 0.9. Codes outside 1 to 10 mean no blind and give 1.0 whatever the share.
  const struct {
    int blinds;
    double closed;
    double z;
  } cases[] = {
      {1, 0, 0.8},   {1, 0.5, 0.9}, {1, 50, 0.9}, {7, 1, 0.24},
      {10, 0, 0.65}, {0, 0.7, 1.0}, {11, 0, 1.0}, {-1, 0.5, 1.0},
  };
  for (const auto &c : cases) {
    TOpeningInput in;
    in.Blinds = c.blinds;
    in.Closed = c.closed;
    EXPECT_NEAR(Opening(in).getZblinds(), c.z, 1e-12) << c.blinds << " " << c.closed;
  }

  // (overhang + summer access - 1) x blinds, not below 0.1 x blinds
  TOpeningInput in;
  // The back of a dwelling facing north faces south, where this depth and width give the overhang
  // factor 0.29. Then 0.29 + 0.5 - 1 is -0.21, so the floor of 0.1 applies and 0.1 * 0.6 = 0.06.
  in.Face = id_Back;
  in.OverhangDepth = 1200;
  in.OverhangWidth = 3000;
  in.Overshading = 0; // summer access 0.5
  in.Blinds = 4;      // 0.6
  EXPECT_NEAR(Opening(in).getZsummer(false, false, ActualDER_V98SAPTypes, Owner(id_N)), 0.06,
              1e-12);
  // Without depth the overhang factor is 1.0, so the sum is 1.0 + 0.5 - 1 = 0.5, above the floor,
  // and 0.5 * 0.6 = 0.3.
  in.OverhangDepth = 0;
  EXPECT_NEAR(Opening(in).getZsummer(false, false, ActualDER_V98SAPTypes, Owner(id_N)), 0.3, 1e-12);
}

TEST(OlderOpeningFlux2005, SeasonalTableDoorsAndRooflights) {
  // The compass point is the front turned by the face, so the back of a south-facing dwelling
  // reads the north row. A half-glazed door gets nothing here, whereas SAP 2001 gave it half. A
  // rooflight at 70 degrees or less reads the horizontal row, the same as id_Top, unless it faces
  // north.
  const struct {
    NewBuildingOrientations face;
    Orientations front;
    WindowRooflightDoorElements kind;
    double heating, summer; // [W/m2]
  } cases[] = {
      {id_Front, id_S, id_Window, 72, 107},
      {id_Back, id_S, id_Window, 29, 75},       // faces north
      {id_Right, id_S, id_Window, 48, 109},     // faces west
      {id_FrontLeft, id_S, id_Window, 64, 112}, // south-east
      {id_Top, id_S, id_Window, 75, 187},
      {id_Front, id_UndefinedOrientation, id_Window, 48, 109}, // E/W
      {id_Front, id_S, id_SolidDoor, 0, 0},
      {id_Front, id_S, id_HalfGlazedDoor, 0, 0},
      {id_Front, id_S, id_FullGlazedDoor, 72, 107},
      {id_Front, id_N, id_RLightDblUnder70, 29, 75},
      {id_Front, id_S, id_RLightDblUnder70, 75, 187},
      {id_Front, id_S, id_RLightDblOver70, 72, 107},
  };
  for (const auto &c : cases) {
    TOpeningInput in;
    in.Face = c.face;
    in.Kind = c.kind;
    const TGlassElementV98 o = Opening(in);
    // One opening answers for any front, because the direction is worked out from the owner at
    // each call and is not kept in the opening.
    EXPECT_DOUBLE_EQ(o.GetFlux(id_HeatingFluxSeason, Owner(c.front, id_England, 981)), c.heating)
        << int(c.face) << " " << int(c.front);
    EXPECT_DOUBLE_EQ(o.GetFlux(id_SummerFluxSeason, Owner(c.front, id_England, 981)), c.summer);
  }
  TOpeningInput in;
  in.Face = id_Front;
  const TGlassElementV98 o = Opening(in);
  // 72 x 1.5 m2 x 0.72 x 0.7
  EXPECT_NEAR(o.GetGains(false, ActualDER_V98SAPTypes, Owner(id_S)), 72 * 1.5 * 0.72 * 0.7, 1e-9);
}

// The monthly flux of SAP 2012 for each orientation group against the published formula with
// the constants of Appendix U (shared data): k1 to k9, declination, UK radiation and latitude.
TEST(OlderOpeningFluxV99, Sap2012AgainstAppendixU) {
  VUV_REQUIRE_SHARED("data/sap2012/table_U5_solar_flux_constants.csv");
  const auto constants = ReadCsv("data/sap2012/table_U5_solar_flux_constants.csv");
  const auto radiation = ReadCsv("data/sap2012/table_U3_horizontal_solar_irradiance.csv");
  const auto declination = ReadCsv("data/sap2012/table_U3_solar_declination.csv");
  const auto latitudes = ReadCsv("data/sap2012/table_U4_latitude_and_height.csv");
  // The header and k1 to k9.
  ASSERT_EQ(constants.size(), 10u);
  // The header and twelve months, so the month number is also the row index.
  ASSERT_EQ(declination.size(), 13u);
  // Data row 1 has to be region 0, the UK average, since the latitude and radiation below are read
  // from that row without a search.
  ASSERT_EQ(radiation[1][0], "0");
  ASSERT_EQ(latitudes[1][0], "0");
  const double phi = latitudes[1][2].toDouble();
  EXPECT_DOUBLE_EQ(phi, 53.5);

  // orientation group (the table's column), and a compass orientation of that group
  const struct {
    // North-east and north-west share column 2, east and west column 3: the formula depends on the
    // angle from north and not on the side.
    int column;
    Orientations front;
  } groups[] = {{1, id_N}, {2, id_NE}, {2, id_NW}, {3, id_E}, {3, id_W}, {4, id_SE}, {5, id_S}};
  TOpeningInput in;
  in.Face = id_Front;
  const TGlassElementV98 window = Opening(in);
  for (const auto &g : groups)
    for (int month = 1; month <= 12; ++month) {
      double k[9];
      // i + 1 steps over the header row, so k[0] is the constant k1.
      for (int i = 0; i < 9; ++i)
        k[i] = constants[std::size_t(i + 1)][g.column].toDouble();
      // The formula works with the sine of half the pitch; for a vertical window that is sin(45
      // degrees), about 0.707.
      const double h = std::sin(Radians(90) / 2); // a vertical window
      // A, B and C are cubics in h, and the result is a quadratic in the cosine of latitude less
      // declination, scaled by the month's horizontal radiation S. C ends in + 1, so a flat
      // surface with h = 0 has A = B = 0 and C = 1 and receives exactly S.
      const double A = k[0] * h * h * h + k[1] * h * h + k[2] * h;
      const double B = k[3] * h * h * h + k[4] * h * h + k[5] * h;
      const double C = k[6] * h * h * h + k[7] * h * h + k[8] * h + 1;
      const double cosine = std::cos(Radians(phi - declination[std::size_t(month)][1].toDouble()));
      // Two leading columns come before January, hence month + 1.
      const double S = radiation[1][month + 1].toDouble();
      const double expected = (A * cosine * cosine + B * cosine + C) * S;
      // Location 0 asks for the UK average, matching the rows read above. The front is passed both
      // as an argument and in the owner, and the two are kept the same here.
      EXPECT_NEAR(window.getFluxV99(id_HeatingFluxSeason, month, 0, g.front, 992,
                                    ActualDER_V98SAPTypes, nullptr, Owner(g.front)),
                  expected, 1e-9)
          << "front " << int(g.front) << " month " << month;
    }

  // A rooflight over 70 degrees takes the horizontal radiation of the month in the heating
  // season (pitch 0), whichever way it faces.
  in.Kind = id_RLightDblOver70;
  for (Orientations front : {id_N, id_E, id_S})
    for (int month = 1; month <= 12; ++month)
      EXPECT_NEAR(Opening(in).getFluxV99(id_HeatingFluxSeason, month, 0, front, 992,
                                         ActualDER_V98SAPTypes, nullptr, Owner(front)),
                  radiation[1][month + 1].toDouble(), 1e-9)
          << int(front) << " " << month;
}

// SAP 2009: the heating season with the UK constants, the cooling season with the regional
// climate of Table 10 (shared data, June to August).
TEST(OlderOpeningFluxV99, Sap2009AgainstTheFormulaAndTable10) {
  VUV_REQUIRE_SHARED("data/sap2009/table_10_summer_climate_by_region.csv");
  const auto table10 = ReadCsv("data/sap2009/table_10_summer_climate_by_region.csv");
  const auto declination = ReadCsv("data/sap2012/table_U3_solar_declination.csv");
  // The header and 21 regions, so the region number is the row index.
  ASSERT_EQ(table10.size(), 22u);
  ASSERT_EQ(declination.size(), 13u);
  // UK horizontal radiation of SAP 2009 from January to December; month - 1 is the index, unlike
  // the tables with a header.
  const double uk2009[12] = {26, 54, 94, 150, 190, 201, 194, 164, 116, 68, 33, 21};
  // The angle is counted from north. Latitude less declination sets A, B and C; the angle enters
  // through its cosine and that of its double, so west at 270 degrees gives the same as east at
  // 90. S scales the result.
  const auto formula = [&](double phi, int month, double alphaDegrees, double S) {
    const double d = phi - declination[std::size_t(month)][1].toDouble();
    const double A = 0.702 - 0.0119 * d + 0.000204 * d * d;
    const double B = -0.107 + 0.0081 * d - 0.000218 * d * d;
    const double C = 0.117 - 0.0098 * d + 0.000143 * d * d;
    return (A + B * std::cos(Radians(alphaDegrees)) + C * std::cos(2 * Radians(alphaDegrees))) * S;
  };
  TOpeningInput in;
  in.Face = id_Front;
  const TGlassElementV98 window = Opening(in);
  const struct {
    Orientations front;
    double alpha;
  } groups[] = {{id_N, 0}, {id_NE, 45}, {id_E, 90}, {id_SE, 135}, {id_S, 180}, {id_W, 270}};
  // The heating season ignores the region and uses latitude 53.4, where the SAP 2012 test has
  // 53.5.
  for (const auto &g : groups)
    for (int month = 1; month <= 12; ++month)
      EXPECT_NEAR(window.getFluxV99(id_HeatingFluxSeason, month, 0, g.front, 990,
                                    ActualDER_V98SAPTypes, nullptr,
                                    Owner(g.front, id_England, 990)),
                  formula(53.4, month, g.alpha, uk2009[month - 1]), 1e-9)
          << int(g.front) << " " << month;

  // Cooling: region of the location, its latitude and radiation (June to August).
  for (int region = 1; region <= 21; ++region) {
    // The flux functions take a location index and not the region number of the table, so each
    // region is translated first.
    const int location = SAPRegionToLocationIndex(region);
    // 0 is what the heating calls above pass when no region is meant, so a region that translated
    // to 0 would test the wrong climate.
    ASSERT_GT(location, 0) << region;
    const double phi = table10[std::size_t(region)][2].toDouble();
    for (int month = 6; month <= 8; ++month) {
      // June, July and August stand in columns 3, 4 and 5, hence month - 3.
      const double S = table10[std::size_t(region)][std::size_t(month - 3)].toDouble();
      for (const auto &g : groups)
        EXPECT_NEAR(window.getFluxV99(id_CoolingFluxSeason, month, location, g.front, 990,
                                      ActualDER_V98SAPTypes, nullptr,
                                      Owner(g.front, id_England, 990)),
                    formula(phi, month, g.alpha, S), 1e-9)
            << "region " << region << " month " << month;
      // a rooflight at 70 degrees or less not facing north sees the regional horizontal
      // radiation, the table's value itself
      TOpeningInput light = in;
      light.Kind = id_RLightDblUnder70;
      // Compared without a tolerance to the last few bits' precision only, as the table's figure
      // must come through with no formula applied to it.
      EXPECT_DOUBLE_EQ(Opening(light).getFluxV99(id_CoolingFluxSeason, month, location, id_S, 991,
                                                 ActualDER_V98SAPTypes, nullptr,
                                                 Owner(id_S, id_England, 991)),
                       S)
          << "region " << region << " month " << month;
    }
  }
}

TEST(OlderOpeningFluxV99, SeasonsDoorsRegionsAndPostcodes) {
  TOpeningInput in;
  in.Face = id_Front;
  // The opening takes its values when it is built, so the later changes of in.Kind do not touch
  // this window.
  const TGlassElementV98 window = Opening(in);
  in.Kind = id_SolidDoor;
  const TGlassElementV98 door = Opening(in);
  in.Kind = id_HalfGlazedDoor;
  const TGlassElementV98 halfDoor = Opening(in);
  // Both doors are tried in the three seasons and in both formula generations, so the zero must
  // come before a season or version is looked at or hold in each branch.
  for (int season : {id_HeatingFluxSeason, id_SummerFluxSeason, id_CoolingFluxSeason})
    for (int version : {990, 992}) {
      EXPECT_EQ(door.getFluxV99(season, 1, 17, id_S, version, ActualDER_V98SAPTypes, nullptr,
                                Owner(id_S)),
                0);
      EXPECT_EQ(halfDoor.getFluxV99(season, 7, 17, id_S, version, ActualDER_V98SAPTypes, nullptr,
                                    Owner(id_S)),
                0);
    }
  // summer: the SAP 2005 summer row
  EXPECT_DOUBLE_EQ(window.getFluxV99(id_SummerFluxSeason, 7, 0, id_S, 992, ActualDER_V98SAPTypes,
                                     nullptr, Owner(id_S)),
                   107);
  // with RHI the SAP 2009 heating season takes the region's climate (Thames: 51.5, 29 in Jan)
  TOpeningOwner rhi = Owner(id_S, id_England, 990);
  // This flag alone moves the heating season from the UK average to the climate of location 17.
  rhi.ForRHI = true;
  // January's declination is -20.7, so the difference is 72.2 degrees.
  const double d = 51.5 - -20.7;
  // For south the angle is 180 degrees, where cos is -1 and the cosine of the double angle is 1,
  // so the sum becomes A - B + C, times the January radiation of 29.
  const double rhiFlux =
      (0.702 - 0.0119 * d + 0.000204 * d * d - (-0.107 + 0.0081 * d - 0.000218 * d * d) +
       (0.117 - 0.0098 * d + 0.000143 * d * d)) *
      29;
  EXPECT_NEAR(window.getFluxV99(id_HeatingFluxSeason, 1, 17, id_S, 990, ActualDER_V98SAPTypes,
                                nullptr, rhi),
              rhiFlux, 1e-9);
  // the EPC companions of SAP 2012 take the postcode's climate, none without a record
  const TTable171PostcodeRegion2012 aberdeen = AberdeenDistrict();
  // The latitude of the postcode record, 57.1, replaces the UK's 53.5 and makes the angle 77.8
  // degrees.
  const double cosine = std::cos(Radians(57.1 - -20.7));
  const double S = 20;
  // south: k1 -0.66, k2 -0.106, k3 2.93, k4 3.63, k5 -0.374, k6 -7.4, k7 -2.71, k8 -0.991,
  // k9 4.59 at sin(45 degrees)
  const double h = std::sin(Radians(45));
  // The same cubics as in the Appendix U test, written out with the south column so that this test
  // needs no shared file.
  const double A = -0.66 * h * h * h - 0.106 * h * h + 2.93 * h;
  const double B = 3.63 * h * h * h - 0.374 * h * h - 7.4 * h;
  const double C = -2.71 * h * h * h - 0.991 * h * h + 4.59 * h + 1;
  EXPECT_NEAR(window.getFluxV99(id_HeatingFluxSeason, 1, 0, id_S, 992, HeatDemand_V98_SAPTypes,
                                &aberdeen, Owner(id_S)),
              (A * cosine * cosine + B * cosine + C) * S, 1e-9);
  // The heating season of this kind has no climate without a record and gives 0, not the UK
  // average.
  EXPECT_EQ(window.getFluxV99(id_HeatingFluxSeason, 1, 0, id_S, 992,
                              EPCCostEmmAndPrimEnergy_V98_SAPType, nullptr, Owner(id_S)),
            0);
  // The cooling season still has a flux without a record, so the zero above is not a general
  // answer to a null pointer.
  EXPECT_GT(window.getFluxV99(id_CoolingFluxSeason, 7, 0, id_S, 992,
                              ImprovedEPCCostEmmAndPrimEnergy_V98SAPType, nullptr, Owner(id_S)),
            0);
  // Month 13 must throw and not read past the twelve.
  EXPECT_THROW(window.getFluxV99(id_HeatingFluxSeason, 13, 0, id_S, 992, ActualDER_V98SAPTypes,
                                 nullptr, Owner(id_S)),
               std::out_of_range);
}

TEST(OlderOpeningFluxV99, GainsChainTheFluxAndFactors) {
  TOpeningInput in;
  in.Face = id_Front;
  // The heavier shading gives 0.54 in winter and 0.7 in summer, two different figures, so a mix-up
  // of the seasons shows below.
  in.Overshading = 1; // winter access 0.54
  const TGlassElementV98 window = Opening(in);
  const TOpeningOwner owner = Owner(id_SE);
  // The flux is taken from the code itself; this test checks only what is multiplied onto it, as
  // the formulas have tests of their own.
  const double flux = window.getFluxV99(id_HeatingFluxSeason, 3, 0, id_SE, 992,
                                        ActualDER_V98SAPTypes, nullptr, owner);
  const double gains = window.GetGainsV99(false, ActualDER_V98SAPTypes, 3, 0, id_HeatingFluxSeason,
                                          id_SE, 992, nullptr, owner);
  EXPECT_NEAR(gains, flux * 1.5 * 0.72 * 0.7, 1e-9);
  // The month's total adds the access factor 0.54 and the constant 0.9, which GetGainsV99 leaves
  // out.
  EXPECT_NEAR(window.GetMonthTotalGainsV99(false, true, ActualDER_V98SAPTypes, 3, 0,
                                           id_HeatingFluxSeason, id_SE, 992, nullptr,
                                           id_SolarAccessFactorTypes, owner),
              gains * 0.54 * 0.9, 1e-9);
  // summer solar gain of SAP 2009/2012: area, 0.9, cooling flux, g, frame and summer factor
  const double cooling = window.getFluxV99(id_CoolingFluxSeason, 7, 17, id_SE, 992,
                                           ActualDER_V98SAPTypes, nullptr, owner);
  // Of the two factors 0.7, one is the PVCU frame and the other the summer factor: no overhang
  // gives 1.0, so 1.0 + 0.7 - 1 = 0.7, and no blinds leave it there. The second argument chooses
  // between the monthly cooling flux and the SAP 2005 summer table, whose south-east figure is
  // 112.
  EXPECT_NEAR(window.getGSummerSolar(true, true, false, ActualDER_V98SAPTypes, 7, 17, id_SE, 992,
                                     nullptr, owner),
              1.5 * 0.9 * cooling * 0.72 * 0.7 * 0.7, 1e-9);
  // SAP 2005: the summer table
  EXPECT_NEAR(window.getGSummerSolar(true, false, false, ActualDER_V98SAPTypes, 7, 17, id_SE, 981,
                                     nullptr, owner),
              1.5 * 0.9 * 112 * 0.72 * 0.7 * 0.7, 1e-9);
}

// The solar gains take an opening's twelve months at once: each month is, to the bit, the
// month asked alone, whatever the rule (SAP 2012 surface, SAP 2009 formula, sky rooflight,
// summer table, postcode climate) and whatever the openings asked in between.
TEST(OlderOpeningFluxV99, TwelveMonthsAtOnceAreEachMonthAlone) {
  const TTable171PostcodeRegion2012 aberdeen = AberdeenDistrict();
  // Both ways of asking would agree on a wrongly parsed record as well, so the record is checked
  // by itself first.
  ASSERT_EQ(aberdeen.Latitude, 57.1);
  struct TCase {
    WindowRooflightDoorElements Kind;
    double Pitch;
    NewBuildingOrientations Face;
    Orientations Front;
    int Season, Location, Version;
    V98SAPTypes SAPType;
    const TTable171PostcodeRegion2012 *Postcode;
    bool ForRHI;
  };
  const TCase cases[] = {
      {id_Window, 0, id_Front, id_S, id_HeatingFluxSeason, 0, 992, ActualDER_V98SAPTypes, nullptr,
       false},
      {id_Window, 0, id_Right, id_NE, id_CoolingFluxSeason, 17, 992, Ratings_V98SAPTypes, nullptr,
       false},
      {id_RLightDblUnder70, 30, id_Back, id_SW, id_HeatingFluxSeason, 0, 992, ActualDER_V98SAPTypes,
       nullptr, false},
      {id_RLightDblOver70, 0, id_Top, id_N, id_HeatingFluxSeason, 0, 992, ActualDER_V98SAPTypes,
       nullptr, false},
      {id_Window, 0, id_Left, id_E, id_HeatingFluxSeason, 0, 992, HeatDemand_V98_SAPTypes,
       &aberdeen, false},
      {id_Window, 0, id_Left, id_E, id_HeatingFluxSeason, 0, 992,
       EPCCostEmmAndPrimEnergy_V98_SAPType, nullptr, false},
      {id_Window, 0, id_FrontLeft, id_SE, id_HeatingFluxSeason, 0, 990, ActualDER_V98SAPTypes,
       nullptr, false},
      {id_Window, 0, id_FrontLeft, id_SE, id_HeatingFluxSeason, 17, 991, ActualDER_V98SAPTypes,
       nullptr, true},
      {id_Window, 0, id_LeftRight, id_EW, id_CoolingFluxSeason, 5, 990, ActualDER_V98SAPTypes,
       nullptr, false},
      {id_RLightDblUnder70, 45, id_Front, id_S, id_HeatingFluxSeason, 0, 990, ActualDER_V98SAPTypes,
       nullptr, false},
      {id_RLightDblUnder70, 45, id_Front, id_S, id_CoolingFluxSeason, 21, 990,
       ActualDER_V98SAPTypes, nullptr, false},
      {id_Window, 0, id_Back, id_W, id_SummerFluxSeason, 0, 992, ActualDER_V98SAPTypes, nullptr,
       false},
      {id_FullGlazedDoor, 0, id_Front, id_N, id_HeatingFluxSeason, 0, 992, ActualDER_V98SAPTypes,
       nullptr, false},
      {id_SolidDoor, 0, id_Front, id_N, id_HeatingFluxSeason, 0, 990, ActualDER_V98SAPTypes,
       nullptr, false},
  };
  // The second pass asks every case again after all the others have run, so an answer kept from a
  // different opening would show.
  for (int pass = 0; pass < 2; ++pass)
    for (const TCase &c : cases) {
      TOpeningInput in;
      in.Kind = c.Kind;
      in.Pitch = c.Pitch;
      in.Face = c.Face;
      const TGlassElementV98 g = Opening(in);
      TOpeningOwner owner = Owner(c.Front, id_England, c.Version);
      owner.ForRHI = c.ForRHI;
      // Indexed by month number, 1 to 12.
      Double12Array months;
      g.GetGainsV99Months(false, c.SAPType, c.Location, c.Season, c.Front, c.Version, c.Postcode,
                          owner, months);
      for (int m = 1; m <= 12; ++m) {
        const double alone = g.GetGainsV99(false, c.SAPType, m, c.Location, c.Season, c.Front,
                                           c.Version, c.Postcode, owner);
        // Equality is exact on purpose. Regrouping the multiplications in one of the two methods
        // could change the last bit and fail here, so a change to one has to be made in the other
        // too.
        EXPECT_EQ(months[m], alone) << "kind " << c.Kind << " version " << c.Version << " season "
                                    << c.Season << " month " << m;
      }
    }
}

// The summer overheating takes an opening's three summer months at once: each is, to the bit,
// the summer solar gain of the month asked alone, and the other months are left as they were.
TEST(OlderOpeningFluxV99, SummerMonthsAtOnceAreEachMonthAlone) {
  const TTable171PostcodeRegion2012 aberdeen = AberdeenDistrict();
  ASSERT_EQ(aberdeen.Latitude, 57.1);
  struct TCase {
    WindowRooflightDoorElements Kind;
    double Pitch;
    NewBuildingOrientations Face;
    Orientations Front;
    int Location, Version;
    V98SAPTypes SAPType;
    const TTable171PostcodeRegion2012 *Postcode;
    SourcesOfGlassUvalue Source;
    bool CurtainWall, SAP981;
    std::int32_t Overshading, OverhangDepth, Blinds;
  };
  const auto table = id_Table6e_SourceOfGlassUvalue;
  const auto bfrc = id_BFRC_SourceOfGlassUvalue;
  const TCase cases[] = {
      {id_Window, 0, id_Front, id_S, 0, 992, ActualDER_V98SAPTypes, nullptr, table, false, true, 2,
       0, 0},
      {id_Window, 0, id_Right, id_NE, 17, 992, Ratings_V98SAPTypes, nullptr, bfrc, false, false, 3,
       600, 4},
      {id_Window, 0, id_Left, id_E, 0, 992, HeatDemand_V98_SAPTypes, &aberdeen, table, true, true,
       1, 0, 7},
      {id_RLightDblUnder70, 30, id_Back, id_SW, 0, 992, ActualDER_V98SAPTypes, nullptr, table,
       false, true, 3, 0, 0},
      {id_RLightDblOver70, 0, id_Top, id_N, 0, 992, TargetTER_V98_SAPTypes, nullptr, table, true,
       true, 0, 0, 1},
      {id_Window, 0, id_FrontLeft, id_SE, 17, 991, ActualDER_V98SAPTypes, nullptr, table, false,
       true, 3, 1200, 0},
      {id_Window, 0, id_LeftRight, id_EW, 5, 990, ActualDER_V98SAPTypes, nullptr, bfrc, true, false,
       2, 0, 10},
      {id_RLightDblUnder70, 45, id_Front, id_S, 21, 990, ActualDER_V98SAPTypes, nullptr, table,
       false, true, 2, 0, 0},
      {id_RLightDblUnder70, 45, id_Front, id_N, 21, 990, ActualDER_V98SAPTypes, nullptr, table,
       false, true, 2, 0, 0},
      {id_FullGlazedDoor, 0, id_Front, id_N, 3, 992, ActualDER_V98SAPTypes, nullptr, table, false,
       true, 2, 0, 0},
      {id_SolidDoor, 0, id_Back, id_W, 3, 990, ActualDER_V98SAPTypes, nullptr, table, false, true,
       2, 0, 0},
  };
  for (const TCase &c : cases) {
    TOpeningInput in;
    in.Kind = c.Kind;
    in.Pitch = c.Pitch;
    in.Face = c.Face;
    in.Source = c.Source;
    in.Overshading = c.Overshading;
    in.OverhangDepth = c.OverhangDepth;
    // At 2000 the overhang is less than twice the 1200 width, so the narrow table applies. With
    // the height of 1000, the depths 600 and 1200 give the ratios 0.6 and 1.2.
    in.OverhangWidth = 2000;
    in.Width = 1200;
    in.Height = 1000;
    in.Blinds = c.Blinds;
    // Half closed, so a case with blinds mixes their factor with 1.
    in.Closed = 0.5;
    const TGlassElementV98 g = Opening(in);
    const TOpeningOwner owner = Owner(c.Front, id_England, c.Version);
    Double12Array months;
    // Each month starts with its own negative number, which no gain can equal, so a month written
    // by mistake is noticed.
    for (int m = 1; m <= 12; ++m)
      months[m] = -m;
    g.GetGSummerSolarMonthsV99(c.SAP981, c.CurtainWall, c.SAPType, c.Location, c.Front, c.Version,
                               c.Postcode, owner, months);
    for (int m = 1; m <= 12; ++m) {
      if (m < 6 || m > 8) {
        EXPECT_EQ(months[m], -m) << "month " << m;
        continue;
      }
      // The true here selects the SAP 2009/2012 cooling flux, the rule the three-month method
      // applies by itself.
      const double alone = g.getGSummerSolar(c.SAP981, true, c.CurtainWall, c.SAPType, m,
                                             c.Location, c.Front, c.Version, c.Postcode, owner);
      // Two zeros would agree as well, so the gain must be above 0 for the comparison below to
      // mean anything.
      if (c.Kind != id_SolidDoor) { // a solid door lets no sun in
        EXPECT_GT(alone, 0) << "kind " << c.Kind << " month " << m;
      }
      EXPECT_EQ(months[m], alone) << "kind " << c.Kind << " version " << c.Version << " month "
                                  << m;
    }
  }
}

// The maximum permitted U-values of the three countries and a refused country.

#include "uDelphiFormat.h"
#include "uMaxPermitted.h"

#include <gtest/gtest.h>

// Compares the U-value limits TMaxPermitted gives for a country with a table, and checks that
// other countries are refused. The country comes in through the constructor or SetCountry, and the
// getters then answer for it. A refusal raises EMaxPermitted and leaves an existing object as it
// was.
TEST(MaxPermitted, LimitsOfTheThreeCountries) {
  struct TRow {
    Countries Country;
    double Walls, WallsFlats, PartyWalls, CurtainWalls, Floors, Roofs, Windows, RoofLights;
  };
  const TRow rows[] = {
      {id_England, 0.26, 0.26, 0.2, 1.6, 0.18, 0.16, 1.6, 2.2},
      {id_Scotland, 0.17, 0.17, 0.0, 0.17, 0.15, 0.12, 1.4, 2.1},
      {id_Wales, 0.18, 0.21, 0.2, 1.6, 0.15, 0.13, 1.4, 2.2},
  };
  for (const TRow &r : rows) {
    SCOPED_TRACE(int(r.Country));
    const TMaxPermitted m(r.Country);
    EXPECT_EQ(m.Country(), r.Country);
    EXPECT_DOUBLE_EQ(m.ExternalWalls(), r.Walls);
    EXPECT_DOUBLE_EQ(m.ExternalWallsFlats(), r.WallsFlats);
    EXPECT_DOUBLE_EQ(m.PartyWalls(), r.PartyWalls);
    EXPECT_DOUBLE_EQ(m.CurtainWalls(), r.CurtainWalls);
    EXPECT_DOUBLE_EQ(m.Floors(), r.Floors);
    EXPECT_DOUBLE_EQ(m.Roofs(), r.Roofs);
    EXPECT_DOUBLE_EQ(m.WindowsDoorsAnRoofWindows(), r.Windows);
    EXPECT_DOUBLE_EQ(m.RoofLights(), r.RoofLights);
  }
  const TMaxPermitted england(id_England);
  // The %f of this Format gives two decimals here, so 0.2 reads 0.20, where the printf of C would
  // give six.
  EXPECT_EQ(Format(QStringLiteral("%f"), england.Roofs()), QStringLiteral("0.16"));
  EXPECT_EQ(Format(QStringLiteral("%f"), england.PartyWalls()), QStringLiteral("0.20"));
  EXPECT_EQ(Format(QStringLiteral("%f"), england.CurtainWalls()), QStringLiteral("1.60"));
}

TEST(MaxPermitted, ARefusedCountryKeepsCountryAndLimitsTogether) {
  // Wales has 0.21 for the walls of flats, a figure neither England nor Scotland shares, so the
  // check after the refusal tells that the limits stayed along with the country.
  TMaxPermitted m(id_Wales);
  for (Countries c : {id_NortherIreland, id_SoutherIreland, id_Jersey, id_UndefinedCountry}) {
    SCOPED_TRACE(int(c));
    try {
      m.SetCountry(c);
      // Reached only if SetCountry returned without raising.
      ADD_FAILURE() << "accepted";
    } catch (const EMaxPermitted &e) {
      EXPECT_STREQ(e.what(), "Country no handled");
    }
    EXPECT_EQ(m.Country(), id_Wales);
    EXPECT_DOUBLE_EQ(m.ExternalWallsFlats(), 0.21);
    // The constructor refuses too, so no object can come into being for one of these countries.
    EXPECT_THROW(TMaxPermitted{c}, EMaxPermitted);
  }
}

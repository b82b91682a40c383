// The Appendix U tables against the published ones (shared data).
#include "TestSupport.h"
#include "uAppendixU2012.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// A file that can't be opened yields no rows, so a caller has to assert the row count before it
// indexes. Blank lines are dropped and the header line stays as row 0, which lets a 1-based key
// such as a month index its own row directly. Cells are split on plain commas, without any
// handling of quotes.
std::vector<QStringList> ReadRows(const QString &Relative) {
  QFile f(vuvtest::SharedDir() + "/" + Relative);
  std::vector<QStringList> rows;
  if (!f.open(QIODevice::ReadOnly))
    return rows;
  for (const QString &line : QString::fromUtf8(f.readAll()).split('\n'))
    if (!line.trimmed().isEmpty())
      rows.push_back(line.trimmed().split(','));
  return rows;
}
} // namespace

TEST(AppendixU2012, ConstantsAgreeWithTableU5) {
  VUV_REQUIRE_SHARED("data/sap2012/table_U5_solar_flux_constants.csv");
  const auto rows = ReadRows("data/sap2012/table_U5_solar_flux_constants.csv");
  // One header row plus k1 to k9. An unreadable file gives 0 rows and stops the test here, before
  // any row is indexed.
  ASSERT_EQ(rows.size(), 10u);
  // file columns: north, NE/NW, E/W, SE/SW, south
  const TAppendixU5Column columns[] = {u5North, u5NorthEastWest, u5EastWest, u5SouthEastWest,
                                       u5South};
  // Cell 0 holds the label, so column c of the array is compared with cell c + 1: for k = 3 and c
  // = 4, the south value is cell 5 of row 3.
  for (int k = 1; k <= 9; ++k) {
    ASSERT_EQ(rows[std::size_t(k)][0], QString("k%1").arg(k));
    for (int c = 0; c < 5; ++c)
      EXPECT_DOUBLE_EQ(AppendixU5Constant(k, columns[c]), rows[std::size_t(k)][c + 1].toDouble())
          << "k" << k << " column " << c;
  }
  EXPECT_THROW(AppendixU5Constant(0, u5South), std::out_of_range);
}

TEST(AppendixU2012, DeclinationAndUKRadiationAgreeWithTableU3) {
  VUV_REQUIRE_SHARED("data/sap2012/table_U3_solar_declination.csv");
  VUV_REQUIRE_SHARED("data/sap2012/table_U3_horizontal_solar_irradiance.csv");
  const auto declination = ReadRows("data/sap2012/table_U3_solar_declination.csv");
  const auto radiation = ReadRows("data/sap2012/table_U3_horizontal_solar_irradiance.csv");
  // A header and twelve months, so row m is month m.
  ASSERT_EQ(declination.size(), 13u);
  ASSERT_GE(radiation.size(), 2u);
  ASSERT_EQ(radiation[1][0], "0"); // UK average
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(SolarDeclination2012(m), declination[std::size_t(m)][1].toDouble()) << m;
    // Two cells come before January in the radiation row, so month m is at cell m + 1: January at
    // 2, December at 13.
    EXPECT_DOUBLE_EQ(UKHorizontalRadiation2012(m), radiation[1][m + 1].toDouble()) << m;
  }
  EXPECT_THROW(SolarDeclination2012(0), std::out_of_range);
  EXPECT_THROW(UKHorizontalRadiation2012(13), std::out_of_range);
}

TEST(AppendixU2012, DaysOfTheMonths) {
  int sum = 0;
  for (int m = 1; m <= 12; ++m)
    sum += DaysInMonth(m);
  // The total and the February check together fix a year without a leap day.
  EXPECT_EQ(sum, 365);
  EXPECT_EQ(DaysInMonth(2), 28);
  EXPECT_THROW(DaysInMonth(13), std::out_of_range);
}

// The ratio is kept for the last tilt of each orientation and the last latitude: asked in any
// order on one thread, each answer is the one a thread that never asked before gives.
TEST(AppendixU2012, SurfaceRadiationAnswersForItsOwnTiltAndLatitude) {
  struct TAsk {
    double Tilt;
    TAppendixU5Column Column;
    double Latitude;
    int Month;
  };
  // Neighbouring asks change the tilt, the orientation or the latitude, and ask 6 repeats ask 0
  // after other south tilts and another latitude have come between. The last two share an
  // orientation and have tilts -0.0 and 0, which compare equal, so there only the latitude tells
  // them apart.
  const TAsk asks[] = {{90, u5South, 53.5, 1},        {30, u5South, 53.5, 1},
                       {90, u5North, 57.1, 6},        {90, u5South, 57.1, 6},
                       {0, u5EastWest, 53.5, 12},     {45, u5SouthEastWest, 50.6, 3},
                       {90, u5South, 53.5, 1},        {30, u5South, 53.5, 7},
                       {-0.0, u5NorthEastWest, 0, 9}, {0, u5NorthEastWest, 53.5, 9}};
  std::vector<double> here;
  for (const TAsk &a : asks)
    here.push_back(SurfaceRadiationFactor2012(a.Tilt, a.Column, a.Latitude, a.Month));
  for (std::size_t i = 0; i < std::size(asks); ++i) {
    double fresh = 0;
    // A new thread per ask starts without a kept ratio. Joining at once means fresh is written
    // before it is compared.
    std::thread([&] {
      const TAsk &a = asks[i];
      fresh = SurfaceRadiationFactor2012(a.Tilt, a.Column, a.Latitude, a.Month);
    }).join();
    // Exact equality is intended: a kept ratio must give the same double as a newly computed one,
    // not merely a close one.
    EXPECT_EQ(here[i], fresh) << "ask " << i;
  }
  // a surface facing south at 90 degrees sees less in midsummer than in midwinter
  EXPECT_LT(here[3], here[0]);
  EXPECT_THROW(SurfaceRadiationFactor2012(90, u5South, 53.5, 13), std::out_of_range);
  EXPECT_THROW(LatitudeCosine2012(53.5, 0), std::out_of_range);
}

// The small dwelling of Sap2001TestDwelling.h against its worksheet worked by hand
// (fixtures/sap2001_worked_dwelling.csv): every box from (7) to (145), the SAP value and the
// Carbon Index; a second run gives the same boxes and leaves the inputs as they were.

#include "Sap2001Run.h"
#include "Sap2001TestDwelling.h"
#include "TestSupport.h"
#include "common.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace sap2001test;

namespace {

QMap<QString, double> WorkedSheet() {
  QMap<QString, double> sheet;
  QFile f(vuvtest::TestsDir() + QStringLiteral("/legacysap/fixtures/sap2001_worked_dwelling.csv"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  while (!f.atEnd()) {
    const QString line = QString::fromLatin1(f.readLine()).trimmed();
    if (line.startsWith('#') || line.startsWith(QLatin1String("box,")) || line.isEmpty())
      continue;
    const QStringList parts = line.split(',');
    sheet.insert(parts[0], parts[1].toDouble());
  }
  return sheet;
}

TEST(Sap2001WorkedDwelling, EveryBoxAsWorkedByHand) {
  const QMap<QString, double> sheet = WorkedSheet();
  ASSERT_GT(sheet.size(), 80);
  InstallFixtureTables();
  QuietMode = true;
  TDwelling d;
  MakeSmallDwelling(d);
  for (int pass = 1; pass <= 2; ++pass) {
    TSap2001Run run(d);
    RunSap2001Worksheet(run);
    for (int n = 7; n <= 145; ++n)
      EXPECT_NEAR(d.Box[n], sheet.value(QString::number(n), 0.0), 1e-9)
          << "box (" << n << "), run " << pass;
    EXPECT_NEAR(d.ActualSAP, sheet.value("SAP"), 1e-9) << pass;
    EXPECT_NEAR(d.ActualCarbonIndex, sheet.value("CI"), 1e-9) << pass;
    EXPECT_EQ(d.TankHeater, id_BoilerFeedz);
    EXPECT_TRUE(d.SecondFuelName.isEmpty());
    EXPECT_EQ(d.TankVolumeReal, 110);
  }
  QuietMode = false;
  ClearFixtureTables();
}

} // namespace

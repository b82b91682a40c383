// The costs and emissions of a community CHP scheme against its sheet: every box from (82) on,
// no box the sheet does not name, and the SAP value, DER, EI and primary energy. The whole
// worksheets of two dwellings on the installed tables are Sap2005WorkedSheets_test.cpp's.

#include "Sap2005TestDwelling.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <map>

using namespace sap2005test;

namespace {

struct TSheet {
  std::map<int, double> Boxes;
  std::map<QString, double> Results; // named values: Tthreshold, ActualSAP, ...
};

// Sorts each line by its first field: "82 12.5" would go to Boxes[82], while "ActualSAP 71.6"
// would go to Results. Fields after the second are ignored, and a repeated key keeps its last
// value.
TSheet ReadSheet(const char *Name) {
  TSheet sheet;
  const QString path =
      vuvtest::TestsDir() + QStringLiteral("/legacysap/fixtures/") + QString::fromLatin1(Name);
  QFile file(path);
  // A file that can't be opened gives an empty sheet, not an error, so the caller has to check
  // that something was read.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return sheet;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
      continue;
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 2)
      continue;
    bool isBox = false;
    const int box = parts[0].toInt(&isBox);
    if (isBox)
      sheet.Boxes[box] = parts[1].toDouble();
    else
      sheet.Results[parts[0]] = parts[1].toDouble();
  }
  return sheet;
}

} // namespace

TEST_F(Sap2005EngineTest, CommunityChpSchemeMatchesItsWorkedSheet) {
  const TSheet sheet = ReadSheet("Sap2005CommunityChpScheme.txt");
  // Without this stop an empty sheet would skip the loop over its boxes and compare nothing there.
  ASSERT_GE(sheet.Boxes.size(), 55u) << "the worked sheet beside this test was not read";
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  dwelling.SAP_981 = true;
  TSAP_Data &d = *dwelling.SAP_Data();
  TSAP_V9x_Data &v = *dwelling.SAP_V9x_Data();
  d.SetTotalFloorArea(80);
  d.DwellingVolume = 200;
  // Boxes 81 and 51 and El are given by hand because just the two steps called below are run, not
  // the ones that would work these figures out.
  d.Box[81] = 5397.0295653921739;
  d.Box[51] = 2891.3316480000003;
  d.El = 622.963543707958;
  v.PrimeHeatingGroup = id_zCommunityHeatingscheme;
  v.SetPrimeFuelName(QStringLiteral("Heat from boilers - mains gas"));
  v.HotWaterSource = id_HotWaterCommunityHeating;
  d.TankHeater = id_BoilerFeedz;
  d.TankVolumeRealToUseInCalculation = 120;
  d.FractionHeatFromCHP = 0.5;
  d.ComunityHeatDistSystem = 1;
  d.ElecEffOfCHP = 20;
  d.HeatEffOfCHP = 60;
  d.CHPFuelName = QStringLiteral("Gas (mains)");
  d.CommunityHeatingsBoilerEfficiency = 80;
  d.VentType = id_zV98WholeHouseExtracrVentilation;
  d.SourceOfMechVentParams = 0;
  d.PhotovoltaicsPeakkW = 1;
  d.PVPitch = id_30SolarPannelPitch;
  v.PVDirection = id_SouthSolarTankDirection;
  d.PVOvershading = 3;
  TSap2005Run run(dwelling, false, false, false);
  run.MainSpaceEfficiency = 100;
  EnergyRequirementsAndCosts(run);
  RatingEmissionsAndImpact(run);
  for (const auto &[box, value] : sheet.Boxes)
    EXPECT_NEAR(d.Box[box], value, 1e-9) << "box (" << box << ")";
  // Compares exactly with 0, with no tolerance, so even a tiny amount written to a box that the
  // sheet leaves out fails the test.
  for (int box = 82; box <= 409; ++box) {
    if (!sheet.Boxes.count(box)) {
      EXPECT_EQ(d.Box[box], 0) << "box (" << box << ") is not on the sheet";
    }
  }
  // at() throws for a missing name, where operator[] would not even compile on the const map, so a
  // result absent from the sheet can't pass as 0.
  EXPECT_NEAR(dwelling.ActualSAP, sheet.Results.at("ActualSAP"), 1e-9);
  EXPECT_NEAR(dwelling.ActualDCER, sheet.Results.at("ActualDCER"), 1e-9);
  EXPECT_NEAR(dwelling.EIValue, sheet.Results.at("EIValue"), 1e-9);
  EXPECT_NEAR(d.TotalPrimaryEnergy, sheet.Results.at("TotalPrimaryEnergy"), 1e-9);
  EXPECT_DOUBLE_EQ(d.SavedBox115, 0);
}

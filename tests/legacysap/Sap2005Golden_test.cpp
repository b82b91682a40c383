// The small gas-boiler dwelling against its hand-worked sheet: every box (7) to (120) and the
// lettered boxes of that range, no box the sheet does not name, and the SAP value, DER, EI and
// primary energy.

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

TSheet ReadSheet() {
  TSheet sheet;
  const QString path =
      vuvtest::TestsDir() + QStringLiteral("/legacysap/fixtures/Sap2005SmallGasBoilerDwelling.txt");
  QFile file(path);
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

TEST_F(Sap2005EngineTest, SmallGasBoilerDwellingMatchesItsWorkedSheet) {
  const TSheet sheet = ReadSheet();
  ASSERT_GE(sheet.Boxes.size(), 95u) << "the worked sheet beside this test was not read";
  ASSERT_EQ(sheet.Results.size(), 5u);
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  MakeSmallGasBoilerDwelling(dwelling);
  dwelling.RecalcV98(false, false, false);
  const TSAP_Data &d = *dwelling.SAP_Data();
  for (const auto &[box, value] : sheet.Boxes)
    EXPECT_NEAR(d.Box[box], value, 1e-9) << "box (" << box << ")";
  for (int box = 7; box <= 409; ++box) {
    if (!sheet.Boxes.count(box)) {
      EXPECT_EQ(d.Box[box], 0) << "box (" << box << ") is not on the sheet";
    }
  }
  const std::map<QString, double> results{{"Tthreshold", d.Tthreshold},
                                          {"ActualSAP", dwelling.ActualSAP},
                                          {"ActualDCER", dwelling.ActualDCER},
                                          {"EIValue", dwelling.EIValue},
                                          {"TotalPrimaryEnergy", d.TotalPrimaryEnergy}};
  for (const auto &[name, value] : sheet.Results) {
    ASSERT_TRUE(results.count(name)) << name.toStdString();
    EXPECT_NEAR(results.at(name), value, 1e-9) << name.toStdString();
  }
  EXPECT_EQ(dwelling.getV98SAPrating(), 78);
  EXPECT_EQ(dwelling.getSAPBand(), QStringLiteral("C"));
  EXPECT_EQ(dwelling.getDCERAsStr(), QStringLiteral("27.90"));
  EXPECT_EQ(dwelling.getEIRating(), 76);
  EXPECT_FALSE(dwelling.NeedsRecalc);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());

  // A second run from the same inputs gives the same worksheet bit for bit.
  const auto first = d.Box.Items;
  const double sap = dwelling.ActualSAP;
  dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(d.Box.Items, first);
  EXPECT_EQ(dwelling.ActualSAP, sap);
}

// The small gas-boiler dwelling against its hand-worked sheet: every box (7) to (81) and the
// lettered boxes of that range, and no box the sheet does not name.

#include "Sap2005TestDwelling.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>
#include <map>

using namespace sap2005test;

namespace {

struct TSheet {
  std::map<int, double> Boxes;
  double Tthreshold = 0;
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
    if (parts[0] == QLatin1String("Tthreshold"))
      sheet.Tthreshold = parts[1].toDouble();
    else
      sheet.Boxes[parts[0].toInt()] = parts[1].toDouble();
  }
  return sheet;
}

} // namespace

TEST_F(Sap2005EngineTest, SmallGasBoilerDwellingMatchesItsWorkedSheet) {
  const TSheet sheet = ReadSheet();
  ASSERT_GE(sheet.Boxes.size(), 60u) << "the worked sheet beside this test was not read";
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
  EXPECT_NEAR(d.Tthreshold, sheet.Tthreshold, 1e-9);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

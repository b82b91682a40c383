// The two dwellings of Sap2005WorkedDwellings.h, calculated on the installed heating, control
// and fuel tables, against their worksheets worked by hand (fixtures/sap2005_worked_sheets.py
// and the sheets it wrote): every box of the assessed dwelling, of its target reference dwelling
// and of its ratings dwelling, the solar water heating and zero-carbon boxes, the fabric
// statistics, the checklist values and the results, each with the tolerance its sheet line
// gives.

#include "Sap2005Run.h"
#include "Sap2005WorkedDwellings.h"
#include "TestSupport.h"
#include "uPromptService.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

using namespace sap2005worked;

namespace {

struct TSheetLine {
  QString Key;
  double Value = 0;
  double Tolerance = 0;
  QString Working;
};

std::vector<TSheetLine> ReadSheet(const QString &Name) {
  std::vector<TSheetLine> lines;
  QFile file(vuvtest::TestsDir() + QStringLiteral("/legacysap/fixtures/") + Name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return lines;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
      continue;
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 4)
      continue;
    lines.push_back(
        {parts[0], parts[1].toDouble(), parts[2].toDouble(), line.section(QLatin1Char(' '), 3)});
  }
  return lines;
}

// The engine's value of a sheet key: a box "n", "H<n>", "Gl", "El" of a dwelling.
std::optional<double> WorksheetValue(const TSAP_V98_Dwelling &D, const QString &Key) {
  const TSAP_Data &d = *D.SAP_Data();
  bool isBox = false;
  const int box = Key.toInt(&isBox);
  if (isBox && box >= 7 && box <= 409)
    return d.Box[box];
  static const QRegularExpression solar(QStringLiteral("^H(\\d+)$"));
  if (const auto m = solar.match(Key); m.hasMatch())
    return d.HBoxes.at(std::size_t(m.captured(1).toInt() - 1));
  if (Key == QLatin1String("Gl"))
    return d.Gl;
  if (Key == QLatin1String("El"))
    return d.El;
  return std::nullopt;
}

// The fabric statistics and checklist values of an assessed dwelling by their names.
std::optional<double> StatisticValue(const TSAP_V98_Dwelling &D, const QString &Key) {
  const TSAP_Data &d = *D.SAP_Data();
  const TSAP_V9x_Data &v = *D.SAP_V9x_Data();
  static const QRegularExpression achieved(QStringLiteral("^AchievedElementsV1_(\\d+)$"));
  if (const auto m = achieved.match(Key); m.hasMatch())
    return d.AchievedElementsV1.at(std::size_t(m.captured(1).toInt()));
  const std::pair<const char *, double> named[] = {
      {"RoofsWorstUvalue", d.RoofsWorstUvalue},
      {"RoofsTotalArea", d.RoofsTotalArea},
      {"RoofsAreaWeightedUvalue", d.RoofsAreaWeightedUvalue},
      {"WallsWorstUvalue", d.WallsWorstUvalue},
      {"WallsTotalArea", d.WallsTotalArea},
      {"WallsAreaWeightedUvalue", d.WallsAreaWeightedUvalue},
      {"FloorsWorstUvalue", d.FloorsWorstUvalue},
      {"FloorsTotalArea", d.FloorsTotalArea},
      {"FloorsAreaWeightedUvalue", d.FloorsAreaWeightedUvalue},
      {"WallAndCurtainWallAreaWeightedUvalue", d.WallAndCurtainWallAreaWeightedUvalue},
      {"HighestWindowUvalue", d.HighestWindowUvalue},
      {"WindowsAreaWeightedUvalue", d.WindowsAreaWeightedUvalue},
      {"WindowsTotalArea", d.WindowsTotalArea},
      {"WindowsPercentDoubleGlazed", d.WindowsPercentDoubleGlazed},
      {"TotalRoofAreaForMaxUvalue", d.TotalRoofAreaForMaxUvalue},
      {"TotalRoofUAForMaxUvalue", d.TotalRoofUAForMaxUvalue},
      {"TotalWallAreaForMaxUvalue", d.TotalWallAreaForMaxUvalue},
      {"TotalWallUAForMaxUvalue", d.TotalWallUAForMaxUvalue},
      {"TotalFloorAreaForMaxUvalue", d.TotalFloorAreaForMaxUvalue},
      {"TotalFloorUAForMaxUvalue", d.TotalFloorUAForMaxUvalue},
      {"TotalGlassAreaForMaxUvalue", d.TotalGlassAreaForMaxUvalue},
      {"TotalGlassUAForMaxUvalue", d.TotalGlassUAForMaxUvalue},
      {"ChecklistPrimeBoilerEff", v.ChecklistPrimeBoilerEff},
      {"ChecklistPrimeMinBoilerEff", v.ChecklistPrimeMinBoilerEff},
      {"ChecklistSecondBoilerEff", v.ChecklistSecondBoilerEff},
      {"ChecklistSecondMinBoilerEff", v.ChecklistSecondMinBoilerEff},
      {"PermittedByDHCGCylinderLoss", d.PermittedByDHCGCylinderLoss},
      {"ChecklistCylinderLoss", v.ChecklistCylinderLoss},
      {"CheckListMinSolarHotWaterCylinderSize", v.CheckListMinSolarHotWaterCylinderSize},
  };
  for (const auto &[name, value] : named)
    if (Key == QLatin1String(name))
      return value;
  return std::nullopt;
}

// The engine's value of any key of a sheet of an assessed dwelling: "T" and "R" in front of a
// worksheet key name the target and the ratings dwelling.
std::optional<double> SheetValue(TSAP_V98_Dwelling &D, const QString &Key) {
  const TSAP_Data &d = *D.SAP_Data();
  static const QRegularExpression zeroCarbon(QStringLiteral("^ZC(\\d)$"));
  if (const auto m = zeroCarbon.match(Key); m.hasMatch())
    return d.ZCBoxes.at(std::size_t(m.captured(1).toInt() - 1));
  const std::pair<const char *, double> results[] = {
      {"ActualSAP", D.ActualSAP},
      {"ActualDCER", D.ActualDCER},
      {"EIValue", D.EIValue},
      {"TotalPrimaryEnergy", d.TotalPrimaryEnergy},
      {"Tthreshold", d.Tthreshold},
      {"TER", D.getTCER()},
      {"RatingsDER", D.RattingsSAP_V98_Dwelling->ActualDCER},
  };
  for (const auto &[name, value] : results)
    if (Key == QLatin1String(name))
      return value;
  if (const auto value = StatisticValue(D, Key))
    return value;
  if (Key.startsWith(QLatin1Char('T')))
    return WorksheetValue(*D.TargetSAP_V98_Dwelling2, Key.mid(1));
  if (Key.startsWith(QLatin1Char('R')))
    return WorksheetValue(*D.RattingsSAP_V98_Dwelling, Key.mid(1));
  return WorksheetValue(D, Key);
}

// The installed rows a dwelling's calculation must find: EPC code and space efficiency [%] of
// the main and secondary systems and the EPC code of the main controls.
struct TFoundRows {
  int MainCode, SecondCode, ControlsCode;
  double MainEfficiency, SecondEfficiency;
};

struct TWorkedCase {
  const char *Name;
  const char *Sheet;
  void (*Make)(TSAP_V98_Dwelling &);
  TFoundRows Actual;
  TFoundRows Target;
  int Rating;
};

void PrintTo(const TWorkedCase &C, std::ostream *os) {
  *os << C.Name;
}

void ExpectRowsFound(const TSAP_V98_Dwelling &D, const TFoundRows &Rows, const char *Which) {
  const TSAP_V9x_Data &v = *D.SAP_V9x_Data();
  EXPECT_EQ(v.GlobalPrimeHeatingSystem.XMLSystemCode, Rows.MainCode) << Which;
  EXPECT_DOUBLE_EQ(v.GlobalPrimeHeatingSystem.SpaceEfficiency, Rows.MainEfficiency) << Which;
  EXPECT_EQ(v.GlobalSecondSystem.XMLSystemCode, Rows.SecondCode) << Which;
  EXPECT_DOUBLE_EQ(v.GlobalSecondSystem.SpaceEfficiency, Rows.SecondEfficiency) << Which;
  EXPECT_EQ(v.GlobalPrimHeatingControl.XMLSystemCode, Rows.ControlsCode) << Which;
}

class Sap2005WorkedSheet : public ::testing::TestWithParam<TWorkedCase> {
protected:
  void SetUp() override {
    ReadInstalledHeatingTables();
    RegisterSap2005Engine({});
  }
  void TearDown() override { ClearHeatingTables(); }
  TRecordingPromptService FPrompts;
  TScopedPromptService FPromptScope{&FPrompts};
};

TEST_P(Sap2005WorkedSheet, EveryBoxAsWorkedByHand) {
  const TWorkedCase &c = GetParam();
  const std::vector<TSheetLine> sheet = ReadSheet(QString::fromLatin1(c.Sheet));
  ASSERT_GE(sheet.size(), 300u) << "the worked sheet " << c.Sheet << " was not read";
  TSAP_V98_Dwelling dwelling(ActualDER_V98SAPTypes);
  c.Make(dwelling);
  dwelling.RecalcV98(false, false, false);
  ASSERT_FALSE(dwelling.NeedsRecalc) << "the calculation did not finish";
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << FPrompts.Texts().join(u'\n').toStdString();
  ExpectRowsFound(dwelling, c.Actual, "assessed dwelling");
  ExpectRowsFound(*dwelling.TargetSAP_V98_Dwelling2, c.Target, "target dwelling");

  std::set<int> listed;
  int nonZero = 0;
  for (const TSheetLine &line : sheet) {
    const std::optional<double> value = SheetValue(dwelling, line.Key);
    ASSERT_TRUE(value.has_value()) << "unknown key " << line.Key.toStdString();
    EXPECT_NEAR(*value, line.Value, line.Tolerance)
        << line.Key.toStdString() << ": " << line.Working.toStdString();
    bool isBox = false;
    const int box = line.Key.toInt(&isBox);
    if (isBox)
      listed.insert(box);
    if (line.Value != 0)
      ++nonZero;
  }
  EXPECT_GT(nonZero, int(sheet.size() * 2 / 3)) << "a worked sheet of mostly empty boxes";
  // The worksheet writes no box its sheet does not name.
  QStringList unlisted;
  for (int box = 7; box <= 409; ++box)
    if (!listed.count(box) && dwelling.SAP_Data()->Box[box] != 0)
      unlisted << QStringLiteral("(%1) = %2").arg(box).arg(dwelling.SAP_Data()->Box[box]);
  EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(dwelling.getV98SAPrating(), c.Rating);

  // A second run from the same inputs gives the same worksheets: bit for bit for the assessed
  // and ratings dwellings; the target's elements are new, under new GUIDs, every run, so its
  // sums may add up in another order, to within a rounding error.
  const auto first = dwelling.SAP_Data()->Box.Items;
  const auto target = dwelling.TargetSAP_V98_Dwelling2->SAP_Data()->Box.Items;
  const auto ratings = dwelling.RattingsSAP_V98_Dwelling->SAP_Data()->Box.Items;
  const double ter = dwelling.getTCER();
  dwelling.RecalcV98(false, false, false);
  EXPECT_EQ(dwelling.SAP_Data()->Box.Items, first);
  EXPECT_EQ(dwelling.RattingsSAP_V98_Dwelling->SAP_Data()->Box.Items, ratings);
  const auto &again = dwelling.TargetSAP_V98_Dwelling2->SAP_Data()->Box.Items;
  for (std::size_t i = 0; i < target.size(); ++i)
    EXPECT_NEAR(again[i], target[i], 1e-12 * std::max(1.0, std::abs(target[i])))
        << "target box (" << i + 7 << ")";
  EXPECT_NEAR(dwelling.getTCER(), ter, 1e-12);
}

// Main and secondary systems by EPC code: 102 condensing gas boiler, 126 oil boiler of 1998 or
// later, 603 open-flued gas fire, 691 electric panel heaters; the target's boiler takes the
// declared 78 %. Controls 2106 programmer, room thermostat and TRVs; 2104 programmer and room
// thermostat.
const TWorkedCase WorkedCases[] = {
    {"GasSemiWithSolarAndGasFire",
     "Sap2005GasSemiWithSolarAndGasFire.txt",
     &MakeGasSemiWithSolarAndGasFire,
     {102, 603, 2106, 84, 63},
     {102, 691, 2106, 78, 100},
     82},
    {"OilBungalow",
     "Sap2005OilBungalowInstalledTables.txt",
     &MakeOilBungalow,
     {126, 0, 2104, 80, 0},
     {102, 691, 2106, 78, 100},
     69},
};

INSTANTIATE_TEST_SUITE_P(InstalledTables, Sap2005WorkedSheet, ::testing::ValuesIn(WorkedCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace

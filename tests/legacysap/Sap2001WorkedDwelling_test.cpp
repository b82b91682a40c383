// The semi of Sap2001TestDwelling.h (MakeWorkedSemi) against its worksheet worked by hand
// (fixtures/sap2001_worked_sheet.py and the sheet it wrote, Sap2001WorkedSemi.txt): every box
// of the worksheet, the SAP value, the Carbon Index, the elemental and target U-value figures and
// the Southern Irish values every run works out, each with its tolerance; the worksheet writes no
// other box, and a second run gives the same boxes and leaves the inputs as they were. The heating
// rows are the test's own: no source gives the SAP 2001 tables.

#include "Sap2001Run.h"
#include "Sap2001TestDwelling.h"
#include "TestSupport.h"
#include "WorkedSheet.h"
#include "common.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

using namespace sap2001test;

namespace {

using workedsheet::TSheetLine;

std::vector<TSheetLine> WorkedSheet() {
  return workedsheet::ReadWorkedSheet(QStringLiteral("Sap2001WorkedSemi.txt"));
}

// The Southern Irish values by their box numbers.
constexpr std::pair<int, double TDwelling::*> IrishValues[] = {
    {29, &TDwelling::SI_Box29}, {30, &TDwelling::SI_Box30}, {31, &TDwelling::SI_Box31},
    {32, &TDwelling::SI_Box32}, {34, &TDwelling::SI_Box34}, {35, &TDwelling::SI_Box35},
    {36, &TDwelling::SI_Box36}, {37, &TDwelling::SI_Box37}, {38, &TDwelling::SI_Box38},
    {39, &TDwelling::SI_Box39}, {40, &TDwelling::SI_Box40}, {41, &TDwelling::SI_Box41},
    {42, &TDwelling::SI_Box42}, {43, &TDwelling::SI_Box43}, {44, &TDwelling::SI_Box44},
    {47, &TDwelling::SI_Box47}, {48, &TDwelling::SI_Box48}, {49, &TDwelling::SI_Box49},
    {50, &TDwelling::SI_Box50}, {76, &TDwelling::SI_Box76}, {77, &TDwelling::SI_Box77},
    {78, &TDwelling::SI_Box78}, {79, &TDwelling::SI_Box79}, {80, &TDwelling::SI_Box80},
    {81, &TDwelling::SI_Box81}, {82, &TDwelling::SI_Box82}, {83, &TDwelling::SI_Box83},
    {84, &TDwelling::SI_Box84}, {85, &TDwelling::SI_Box85}, {86, &TDwelling::SI_Box86},
    {87, &TDwelling::SI_Box87},
};

std::optional<double> Value(const TDwelling &d, const QString &Key) {
  bool isBox = false;
  const int box = Key.toInt(&isBox);
  if (isBox && box >= 7 && box <= 145)
    return d.Box[box];
  static const QRegularExpression achieved(QStringLiteral("^A(\\d+)$"));
  if (const auto m = achieved.match(Key); m.hasMatch())
    return d.AchievedElementsV1[m.captured(1).toInt()];
  static const QRegularExpression irish(QStringLiteral("^SI(\\d+)$"));
  if (const auto m = irish.match(Key); m.hasMatch())
    for (const auto &[n, field] : IrishValues)
      if (n == m.captured(1).toInt())
        return d.*field;
  const std::pair<const char *, double> named[] = {
      {"SAP", d.ActualSAP},
      {"CI", d.ActualCarbonIndex},
      {"TotalExposedArea", d.TotalExposedArea},
      {"AverageUValue", d.AverageUValue},
      {"Reduction", d.Reduction},
      {"UnmodifiedTargetUValue", d.UnmodifiedTargetUValue},
      {"BoilerModifier", d.BoilerModifier},
      {"TargetUValue", d.TargetUValue},
  };
  for (const auto &[name, value] : named)
    if (Key == QLatin1String(name))
      return value;
  return std::nullopt;
}

TEST(Sap2001WorkedDwelling, EveryBoxAsWorkedByHand) {
  const std::vector<TSheetLine> sheet = WorkedSheet();
  ASSERT_GT(sheet.size(), 100u) << "the worked sheet was not read";
  InstallFixtureTables();
  QuietMode = true;
  TDwelling d;
  MakeWorkedSemi(d);
  for (int pass = 1; pass <= 2; ++pass) {
    TSap2001Run run(d);
    RunSap2001Worksheet(run);
    // The look-ups found the fixture's rows: the boiler, the gas fire and both controls.
    EXPECT_DOUBLE_EQ(run.MainSystem.SpaceEfficiency, 85) << pass;
    EXPECT_EQ(run.MainSystem.zSystemName, kCondensing) << pass;
    EXPECT_EQ(run.SecondSystem.zSystemName, kGasFire) << pass;
    EXPECT_EQ(run.MainControls.ControlCode, 2) << pass;
    EXPECT_EQ(run.SecondControls.ControlCode, 3) << pass;
    std::set<int> listed;
    int nonZero = 0;
    for (const TSheetLine &line : sheet) {
      const std::optional<double> value = Value(d, line.Key);
      ASSERT_TRUE(value.has_value()) << "unknown key " << line.Key.toStdString();
      EXPECT_NEAR(*value, line.Value, line.Tolerance)
          << line.Key.toStdString() << ": " << line.Working.toStdString() << ", run " << pass;
      bool isBox = false;
      const int box = line.Key.toInt(&isBox);
      if (isBox)
        listed.insert(box);
      nonZero += line.Value != 0;
    }
    EXPECT_GT(nonZero, int(sheet.size() * 3 / 4)) << "a worked sheet of mostly empty boxes";
    QStringList unlisted;
    for (int n = 7; n <= 145; ++n)
      if (!listed.count(n) && d.Box[n] != 0)
        unlisted << QStringLiteral("(%1) = %2").arg(n).arg(d.Box[n]);
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(d.getSAPrating(), 85);
    // The inputs are as they were entered.
    EXPECT_EQ(d.TankHeater, id_BoilerFeedz);
    EXPECT_EQ(d.SecondFuelName, kGas);
    EXPECT_EQ(d.TankVolumeReal, 130);
  }
  QuietMode = false;
  ClearFixtureTables();
}

} // namespace

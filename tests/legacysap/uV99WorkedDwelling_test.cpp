// The regular-boiler semi of V99WorkedDwelling.h, calculated with its companions on the
// installed heating and control tables, against its SAP 2012 worksheet worked by hand
// (fixtures/v99_worked_sheet.py and the sheet it wrote): every value of the dwelling's own
// worksheet, month by month, each with the tolerance its sheet line gives.

#include "TestSupport.h"
#include "V99InstalledHeatingTables.h"
#include "V99WorkedDwelling.h"
#include "WorkedSheet.h"
#include "uPromptService.h"
#include "uV99Rating.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using workedsheet::TSheetLine;

std::vector<TSheetLine> ReadSheet() {
  return workedsheet::ReadWorkedSheet(QStringLiteral("V99RegularBoilerSemi.txt"));
}

// The monthly arrays of the dwelling by their worksheet names.
const std::pair<const char *, Double12Array TSAP_V99_Dwelling::*> MonthlyBoxes[] = {
    {"22", &TSAP_V99_Dwelling::Box22},
    {"22a", &TSAP_V99_Dwelling::Box22a},
    {"22b", &TSAP_V99_Dwelling::Box22b},
    {"25", &TSAP_V99_Dwelling::Box25},
    {"38", &TSAP_V99_Dwelling::Box38},
    {"39", &TSAP_V99_Dwelling::Box39},
    {"40", &TSAP_V99_Dwelling::Box40},
    {"44", &TSAP_V99_Dwelling::Box44},
    {"45", &TSAP_V99_Dwelling::Box45},
    {"46", &TSAP_V99_Dwelling::Box46},
    {"56", &TSAP_V99_Dwelling::Box56},
    {"57", &TSAP_V99_Dwelling::Box57},
    {"59", &TSAP_V99_Dwelling::Box59},
    {"61", &TSAP_V99_Dwelling::Box61},
    {"62", &TSAP_V99_Dwelling::Box62},
    {"63", &TSAP_V99_Dwelling::Box63},
    {"64", &TSAP_V99_Dwelling::Box64},
    {"65", &TSAP_V99_Dwelling::Box65},
    {"66", &TSAP_V99_Dwelling::Box66},
    {"67", &TSAP_V99_Dwelling::Box67},
    {"68", &TSAP_V99_Dwelling::Box68},
    {"69", &TSAP_V99_Dwelling::Box69},
    {"70", &TSAP_V99_Dwelling::Box70},
    {"71", &TSAP_V99_Dwelling::Box71},
    {"72", &TSAP_V99_Dwelling::Box72},
    {"73", &TSAP_V99_Dwelling::Box73},
    {"83", &TSAP_V99_Dwelling::Box83},
    {"84", &TSAP_V99_Dwelling::Box84},
    {"86", &TSAP_V99_Dwelling::Box86},
    {"87", &TSAP_V99_Dwelling::Box87},
    {"90", &TSAP_V99_Dwelling::Box90},
    {"92", &TSAP_V99_Dwelling::Box92},
    {"93", &TSAP_V99_Dwelling::Box93},
    {"94", &TSAP_V99_Dwelling::Box94},
    {"95", &TSAP_V99_Dwelling::Box95},
    {"96", &TSAP_V99_Dwelling::Box96},
    {"97", &TSAP_V99_Dwelling::Box97},
    {"98", &TSAP_V99_Dwelling::Box98},
    {"211", &TSAP_V99_Dwelling::Box211},
    {"217", &TSAP_V99_Dwelling::Box217},
    {"219", &TSAP_V99_Dwelling::Box219},
    {"tau", &TSAP_V99_Dwelling::tau},
    {"alpha", &TSAP_V99_Dwelling::alpha},
    {"TweekdayLivingArea", &TSAP_V99_Dwelling::TweekdayLivingArea},
    {"TweekendLivingArea", &TSAP_V99_Dwelling::TweekendLivingArea},
    {"TweekdayRestOfHouse", &TSAP_V99_Dwelling::TweekdayRestOfHouse},
    {"TweekendRestOfHouse", &TSAP_V99_Dwelling::TweekendRestOfHouse},
};

// Resolves a sheet key in three steps: a plain number, a name with a month, then a fixed name.
// "98" reads Box[98] of the SAP data, "98/1" reads element 1 of the dwelling's own Box98, and
// "TFA" reads the floor area. A key that fits none of them gives nullopt, which the caller can
// tell apart from a value of zero.
std::optional<double> SheetValue(const TSAP_V99_Dwelling &D, const QString &Key) {
  const TSAP_Data &d = *D.GetSAP_Data();
  bool isBox = false;
  const int box = Key.toInt(&isBox);
  // The number becomes the index as it stands, so a plain number on the sheet has to be a valid
  // index of Box. Keys such as "22a/3" or "230c" fail toInt and go on to the later steps.
  if (isBox)
    return d.Box[box];
  // Static, so the pattern is compiled once for the hundreds of keys looked up. For "22a/3" it
  // captures "22a" and "3".
  static const QRegularExpression month(QStringLiteral("^(\\w+)/(\\d+)$"));
  if (const auto m = month.match(Key); m.hasMatch()) {
    for (const auto &[name, array] : MonthlyBoxes)
      if (m.captured(1) == QLatin1String(name))
        return (D.*array)[m.captured(2).toInt()];
    // A month key whose name is not in MonthlyBoxes ends here, so a new monthly array on the sheet
    // also needs its row in that table.
    return std::nullopt;
  }
  // Built anew on each call, so the values are those D holds at that moment.
  const std::pair<const char *, double> named[] = {
      {"TFA", d.TotalFloorArea()},
      {"DwellingVolume", d.DwellingVolume},
      {"Gl", d.Gl},
      {"C1", d.C1},
      {"C2", d.C2},
      {"El", d.El},
      {"230c", D.EnergyBoxes.Box230c},
      {"230e", D.EnergyBoxes.Box230e},
      {"ActualSAP", D.ActualSAP},
      {"TotalPrimaryEnergy", d.TotalPrimaryEnergy},
  };
  for (const auto &[name, value] : named)
    if (Key == QLatin1String(name))
      return value;
  return std::nullopt;
}

// The heating tables are globals outside the dwelling. SetUp installs them before each test body
// and TearDown blanks every row, so installed rows do not carry over into the next test.
class V99WorkedDwellingTest : public ::testing::Test {
protected:
  void SetUp() override { InstallV99HeatingTables(vuvtest::DataDir(), {}); }
  void TearDown() override {
    HeatingSystems2005Table.fill({});
    HeatingSystems2012Table.fill({});
    HeatingControls2005Table.fill({});
    HeatingControls2012Table.fill({});
  }
  TV99ServicesScope Services;
  // Has to stay above FPromptScope, which is given its address: members are built in order of
  // declaration and destroyed in reverse, so the recorder outlives the scope.
  TRecordingPromptService FPrompts;
  TScopedPromptService FPromptScope{&FPrompts};
};

TEST_F(V99WorkedDwellingTest, RegularBoilerSemiOnTheInstalledTablesAsWorkedByHand) {
  const std::vector<TSheetLine> sheet = ReadSheet();
  // The loop over the lines would pass on an empty list, so a failed read has to stop the test
  // here.
  ASSERT_GT(sheet.size(), 600u) << "the worked sheet was not read";
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
  MakeRegularBoilerSemi(D);
  RecalcV99(D, {});
  ASSERT_FALSE(D.NeedsRecalc);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << FPrompts.Texts().join(u'\n').toStdString();
  // The installed rows were found: the condensing gas boiler and its controls.
  const TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  EXPECT_EQ(x.GlobalPrimeHeatingSystem.XMLSystemCode, 102);
  EXPECT_DOUBLE_EQ(x.GlobalPrimeHeatingSystem.SpaceEfficiency, 84);
  EXPECT_DOUBLE_EQ(x.GlobalPrimeHeatingSystem.SpaceEfficiencySummer, 74);
  EXPECT_EQ(x.GlobalPrimHeatingControl.XMLSystemCode, 2106);
  EXPECT_EQ(x.GlobalPrimHeatingControl.ControlCode, 2);
  int nonZero = 0;
  for (const TSheetLine &line : sheet) {
    const std::optional<double> value = SheetValue(D, line.Key);
    // An ASSERT, because the next check dereferences the optional and an empty one has no value to
    // read.
    ASSERT_TRUE(value.has_value()) << "unknown key " << line.Key.toStdString();
    // An EXPECT, so the loop runs on and one run reports every value out of tolerance, each with
    // its working.
    EXPECT_NEAR(*value, line.Value, line.Tolerance)
        << line.Key.toStdString() << ": " << line.Working.toStdString();
    nonZero += line.Value != 0;
  }
  // A sheet of zeros could agree with boxes that were never filled. The limit is worked in whole
  // numbers: 601 lines give 601 * 3 / 4 = 450, so at least 451 of them must be non-zero.
  EXPECT_GT(nonZero, int(sheet.size() * 3 / 4)) << "a worked sheet of mostly empty boxes";
  EXPECT_EQ(getV99SAPrating(D), 77);
}

// A dwelling whose single-burner range cooker failed the checklist keeps no part of that
// failure once its heating is changed and it is calculated again.
TEST_F(V99WorkedDwellingTest, AChangedMainSystemTakesNoChecklistFailureOfTheLastOne) {
  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
  MakeRegularBoilerSemi(D);
  TSAP_V9x_Data &x = *D.GetSAP_V9x_Data();
  // Copied before both names are overwritten, so that the first boiler can be put back below.
  const QString boilerSubGroup = x.PrimeSubGroupName, boiler = x.PrimeTypeName();
  x.PrimeSubGroupName = QStringLiteral("Range cooker boilers (mains gas and LPG)");
  x.SetPrimeTypeName(QStringLiteral("Single burner with permanent pilot"));
  RecalcV99(D, {});
  ASSERT_FALSE(D.isCalculationRefused()) << D.CalculationRefusal.toStdString();
  ASSERT_EQ(x.GlobalPrimeHeatingSystem.XMLSystemCode, 133);
  // The flag has to be seen set first; otherwise finding it false at the end would prove nothing.
  EXPECT_TRUE(x.ChecklistSingleBurinerRangeCookerFail);
  // The same dwelling is changed back and recalculated, since a new one would not carry the
  // earlier result.
  x.PrimeSubGroupName = boilerSubGroup;
  x.SetPrimeTypeName(boiler);
  RecalcV99(D, {});
  ASSERT_EQ(x.GlobalPrimeHeatingSystem.XMLSystemCode, 102);
  EXPECT_FALSE(x.ChecklistSingleBurinerRangeCookerFail);
}

} // namespace

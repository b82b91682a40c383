// Appendix Q items and alternative technologies: prices, costs, emissions and primary energy,
// the rewritten item lines and the dwelling's totals.
#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "Sap_VarFields.h"
#include "V99TestDwelling.h"
#include "common.h"
#include "uRecalcV99.h"
#include "uV99AppendixQ.h"
#include "uV99CalcContext.h"
#include "uV99Renewables.h"

#include <gtest/gtest.h>

namespace {

// Positions in the fuel table, not fuel ids; item lines store their fuels this way.
constexpr int MainsGasRow = 1;
constexpr int NoFuelRow = 0;

// A stored item line of 21 fields: name, saved, saved fuel, used, used fuel, the two given
// emissions, the air-change flag, field 9 and twelve monthly values.
QString ItemLine(const QString &Name, double Saved, int SavedFuel, double Used, int UsedFuel,
                 double GivenSaved = 0, double GivenUsed = 0) {
  // The name is put in first, so a name holding a percent sign and a digit would be taken for one
  // of the later places. Nine fields are written here and the loop adds twelve.
  QString line = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|1|-1")
                     .arg(Name)
                     .arg(Saved)
                     .arg(SavedFuel)
                     .arg(Used)
                     .arg(UsedFuel)
                     .arg(GivenSaved)
                     .arg(GivenUsed);
  for (int m = 1; m <= 12; ++m)
    line += QStringLiteral("|0");
  return line;
}

class V99AppendixQTest : public ::testing::Test {
protected:
  // Sets the version before the run is built and leaves the results on D; the run itself is gone
  // afterwards, so a test that needs its values has to build its own.
  void Calculate(int Version = 990) {
    D.SetSAPVersion(Version);
    TV99CalcRun run(D, {});
    Renewables(run);
  }
  TSAP_Data &Data() { return *D.GetSAP_Data(); }

  TSAP_V99_Dwelling D{ActualDER_V98SAPTypes};
};

} // namespace

// The first line has a fuel but no energy, the second has energy but no fuel, and both end at the
// given values. A given saving is written as a positive number and comes back negative, 120 as
// -120. Primary energy has no given value to fall back on and stays 0.
TEST(V99AppendixQItem, GivenEmissionsStandInWhenTheFuelGivesNone) {
  // no energy, or a fuel without a factor: fields 6 and 7 are the emissions
  for (const QString &line : {ItemLine("a", 0, MainsGasRow, 0, MainsGasRow, 120, 35),
                              ItemLine("b", 500, NoFuelRow, 200, NoFuelRow, 120, 35)}) {
    const TV99AppendixQResults r = AppendixQItemResults(line, 990, false);
    EXPECT_DOUBLE_EQ(r.EmissionsSaved, -120) << line.toStdString(); // saves 120 kg a year
    EXPECT_DOUBLE_EQ(r.EmissionsUsed, 35) << line.toStdString();
    EXPECT_DOUBLE_EQ(r.PrimaryEnergySaved, 0);
    EXPECT_DOUBLE_EQ(r.PrimaryEnergyUsed, 0);
  }
}

// 990 and 991 share one set of columns and 992 has its own. Prices are in hundredths of the cost
// unit, hence the 0.01: at a price of 3 the 500 saved would cost -15 and the 200 used 6.
TEST(V99AppendixQItem, ComputedValuesFromTheFuelTableRowsOfBothVersions) {
  const V98FuelsRecord &gas = V98FuelsRow(MainsGasRow);
  // Without a factor in the table the given emissions would stand in, and the comparison below
  // would no longer test the computed ones.
  ASSERT_GT(gas.zEmissionsV99, 0);
  ASSERT_GT(gas.EmissionsV992, 0);
  const QString line = ItemLine("Heat recovery", 500, MainsGasRow, 200, MainsGasRow, 120, 35);
  const struct {
    int version;
    double price, co2, pe;
  } cases[] = {
      {990, gas.zV99UnitPrice, gas.zEmissionsV99, gas.zPrimaryEnergyFactorV99},
      {991, gas.zV99UnitPrice, gas.zEmissionsV99, gas.zPrimaryEnergyFactorV99},
      {992, gas.V992UnitPrice, gas.EmissionsV992, gas.PrimaryEnergyFactorV992},
  };
  for (const auto &c : cases) {
    const TV99AppendixQResults r = AppendixQItemResults(line, c.version, false);
    EXPECT_DOUBLE_EQ(r.SavedPrice, c.price) << c.version;
    EXPECT_DOUBLE_EQ(r.CostSaved, -0.01 * c.price * 500) << c.version;
    EXPECT_DOUBLE_EQ(r.CostUsed, 0.01 * c.price * 200) << c.version;
    // a computed value wins over the given one
    EXPECT_DOUBLE_EQ(r.EmissionsSaved, -c.co2 * 500) << c.version;
    EXPECT_DOUBLE_EQ(r.EmissionsUsed, c.co2 * 200) << c.version;
    EXPECT_DOUBLE_EQ(r.PrimaryEnergySaved, -c.pe * 500) << c.version;
    EXPECT_DOUBLE_EQ(r.PrimaryEnergyUsed, c.pe * 200) << c.version;
  }
}

// Either fuel of a tariff leads to the same blend, 90 to 10 for rows 22 and 23 and 80 to 20 for 24
// and 25. With rates of 10 and 5 the first would be 9.5 and the second 9. Row 30 stands for the
// fuels outside the tariffs, which take the price of their own row.
TEST(V99AppendixQItem, TwoRateTariffsAreBlendedAndOtherFuelsArePositions) {
  auto price = [](int id) { return GetFuelUnitPriceV99ByFuelID(id, false, 990); };
  const double seven = 0.9 * price(22) + 0.1 * price(23);
  const double ten = 0.8 * price(24) + 0.2 * price(25);
  ASSERT_GT(seven, 0);
  // If the two blends were equal, a fuel put in the wrong tariff would go unnoticed.
  ASSERT_NE(seven, ten);
  const std::pair<int, double> cases[] = {
      {22, seven}, {23, seven}, {24, ten}, {25, ten}, {30, V98FuelsRow(30).zV99UnitPrice}};
  for (const auto &[fuel, expected] : cases) {
    const TV99AppendixQResults r =
        AppendixQItemResults(ItemLine("x", 100, fuel, 100, fuel), 990, false);
    EXPECT_DOUBLE_EQ(r.SavedPrice, expected) << fuel;
    EXPECT_DOUBLE_EQ(r.UsedPrice, expected) << fuel;
    // the factors are those of the fuel id of the row at that position
    EXPECT_DOUBLE_EQ(r.SavedEmissionFactor,
                     GetFuelEmissionFactorByVersion(V98FuelsRow(fuel).V98FuelID, 990, 0))
        << fuel;
  }
}

// Here the number is a fuel id, unlike the table position in an item line. Id 0 gives a price of
// 0, and the two-rate ids get the same blends as above.
TEST(V99AlternativeTechnology, UnitPricesByFuelIdAndCosts) {
  auto price = [](int id) { return GetFuelUnitPriceV99ByFuelID(id, false, 990); };
  EXPECT_DOUBLE_EQ(AlternativeTechnologyUnitPrice(23, 990, false),
                   0.9 * price(22) + 0.1 * price(23));
  EXPECT_DOUBLE_EQ(AlternativeTechnologyUnitPrice(24, 990, false),
                   0.8 * price(24) + 0.2 * price(25));
  EXPECT_DOUBLE_EQ(AlternativeTechnologyUnitPrice(id_GasMains_V98FuelID, 990, false),
                   price(id_GasMains_V98FuelID));
  // price() is bound to 990, so this line states that 991 keeps the 990 price.
  EXPECT_DOUBLE_EQ(AlternativeTechnologyUnitPrice(id_GasMains_V98FuelID, 991, false),
                   price(id_GasMains_V98FuelID));
  EXPECT_DOUBLE_EQ(AlternativeTechnologyUnitPrice(0, 990, false), 0);

  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  d.SetSAPVersion(990);
  d.AltTechEnergySaved = 1000;
  d.AltTechFuelTypeSaved = id_GasMains_V98FuelID;
  d.AltTechEnergyUsed = 300;
  d.AltTechFuelTypeUsed = V98FuelIDs(22);
  // The step is run alone on a dwelling that holds nothing but the two energies and their fuels.
  // The 1000 saved gives a negative cost and the 300 used a positive one.
  TV99CalcRun run(d, {});
  AlternativeTechnologies(run);
  const TSAP_Data &data = *d.GetSAP_Data();
  EXPECT_DOUBLE_EQ(data.AltTechEnergySavedUnitPrice, price(id_GasMains_V98FuelID));
  EXPECT_DOUBLE_EQ(data.AltTechTotalEnergySaved, -0.01 * price(id_GasMains_V98FuelID) * 1000);
  EXPECT_DOUBLE_EQ(data.AltTechTotalEnergyUsed, 0.01 * (0.9 * price(22) + 0.1 * price(23)) * 300);
}

// With no energy used, the fuel -1 is read as no fuel and its side of the item is 0, while the
// saved side is still worked out. The next test has the same -1 with 500 of energy, and there it
// is an error.
TEST(V99AppendixQItem, AFuelOutsideTheTableWithoutEnergyIsNoFuel) {
  const TV99AppendixQResults r =
      AppendixQItemResults(ItemLine("Saves only", 500, MainsGasRow, 0, -1, 0, 0), 990, false);
  EXPECT_DOUBLE_EQ(r.UsedPrice, 0);
  EXPECT_DOUBLE_EQ(r.CostUsed, 0);
  EXPECT_DOUBLE_EQ(r.UsedEmissionFactor, 0);
  EXPECT_DOUBLE_EQ(r.EmissionsUsed, 0);
  EXPECT_LT(r.CostSaved, 0);
}

TEST(V99AppendixQItem, AFuelOutsideTheTableStopsTheCalculationNamingTheItem) {
  // One position before the table and the first one behind it.
  for (int fuel : {-1, V98FuelsRowCount}) {
    // The exception is caught by hand because its message has to be searched for the item's name.
    try {
      AppendixQItemResults(ItemLine("Heat recovery", 500, fuel, 0, 0), 990, false);
      ADD_FAILURE() << fuel;
    } catch (const EV99CalcError &e) {
      EXPECT_NE(std::string(e.what()).find("Heat recovery"), std::string::npos) << e.what();
    }
  }
}

// The 21 stored fields stay as they are and the results follow as fields 22 to 33, counted from 1,
// so the number of separators rises by twelve. The order of expected is the order in the line.
TEST(V99AppendixQItem, TheRewrittenLineHasTwelveFieldsOfFourDecimals) {
  const QString line = ItemLine("Heat recovery", 500, MainsGasRow, 200, MainsGasRow);
  const TV99AppendixQResults r = AppendixQItemResults(line, 990, false);
  const QString rewritten = AppendixQLineWithResults(line, r);
  ASSERT_TRUE(rewritten.startsWith(line + u'|'));
  EXPECT_EQ(CountChar(rewritten, u'|'), CountChar(line, u'|') + 12);
  const double expected[] = {r.SavedPrice,         r.CostSaved,           r.UsedPrice,
                             r.CostUsed,           r.SavedEmissionFactor, r.EmissionsSaved,
                             r.UsedEmissionFactor, r.EmissionsUsed,       r.SavedPrimaryFactor,
                             r.PrimaryEnergySaved, r.UsedPrimaryFactor,   r.PrimaryEnergyUsed};
  for (int i = 0; i < 12; ++i) {
    const QString field = GetField(rewritten, u'|', 22 + i);
    const int point = field.indexOf(u'.');
    ASSERT_GE(point, 0) << field.toStdString();
    EXPECT_EQ(field.size() - point - 1, 4) << field.toStdString();
    // Half a unit of the fourth decimal, the largest difference that rounding can make.
    EXPECT_NEAR(field.toDouble(), expected[i], 0.00005) << i;
  }
  // the reports' field getters read them back by position
  EXPECT_NEAR(GetAppendixQField23(rewritten), r.CostSaved, 0.00005);
  EXPECT_NEAR(GetAppendixQField27(rewritten), r.EmissionsSaved, 0.00005);
  EXPECT_NEAR(GetAppendixQField33(rewritten), r.PrimaryEnergyUsed, 0.00005);
}

TEST_F(V99AppendixQTest, EveryLineIsRewrittenAndTheTotalsAddUp) {
  const QString b = ItemLine("B item", 500, MainsGasRow, 200, MainsGasRow);
  const QString a = ItemLine("a item", 0, NoFuelRow, 0, NoFuelRow, 120, 35);
  // Added in the reverse of the expected order. By character code B comes before a, so finding the
  // a item first also shows that the sort ignores case.
  D.AppendixQCollection.Add(b);
  D.AppendixQCollection.Add(a);
  Calculate();
  const TV99AppendixQResults ra = AppendixQItemResults(a, 990, false);
  const TV99AppendixQResults rb = AppendixQItemResults(b, 990, false);
  ASSERT_EQ(D.AppendixQCollection.Count(), 2);
  // still sorted, each with its own results
  EXPECT_EQ(D.AppendixQCollection.Strings(0), AppendixQLineWithResults(a, ra));
  EXPECT_EQ(D.AppendixQCollection.Strings(1), AppendixQLineWithResults(b, rb));
  // The totals are sums of the unrounded results, not of the four-decimal fields in the lines.
  EXPECT_DOUBLE_EQ(D.AltAddTechTotalEnergySaved, ra.CostSaved + rb.CostSaved);
  EXPECT_DOUBLE_EQ(D.AltAddTechTotalEnergyUsed, ra.CostUsed + rb.CostUsed);
  EXPECT_DOUBLE_EQ(D.AltAddTechTotalEmissionSaved, -120 + rb.EmissionsSaved);
  EXPECT_DOUBLE_EQ(D.AltAddTechTotalEmissionUsed, 35 + rb.EmissionsUsed);
  // The a item has no energy and so no primary energy; the B item makes up the whole total.
  EXPECT_DOUBLE_EQ(D.AltAddTechTotalPrimaryEnergySaved, rb.PrimaryEnergySaved);
  EXPECT_DOUBLE_EQ(D.AltAddTechTotalPrimaryEnergyUsed, rb.PrimaryEnergyUsed);
}

TEST_F(V99AppendixQTest, HydroAndValuedPhotovoltaicElectricityForThePricingSteps) {
  D.SetAR(AR_HydroGeneration, 850);
  Data().PhotovoltaicsPeakkW = 2;
  Data().PVPitch = id_30SolarPannelPitch;
  D.GetSAP_V9x_Data()->PVDirection = id_SouthSolarTankDirection;
  Data().PVOvershading = 3;
  D.SetSAPVersion(990);
  // The two electricity values are passed on through the run, so the test keeps it. The
  // photovoltaic one is 0.8 x 2 x 1073 x 1.0 = 1716.8.
  TV99CalcRun run(D, {});
  Renewables(run);
  EXPECT_DOUBLE_EQ(run.HydroElectricity, 850);
  EXPECT_DOUBLE_EQ(run.PhotovoltaicElectricityValued, 0.8 * 2 * 1073 * 1.0);
}

// The item texts are set once and each calculation builds the collection from them. Were the
// rewritten lines taken as input again, the second pass could append twelve more fields or count
// the totals twice.
TEST(V99AppendixQRun, ASecondCalculationGivesTheSameLinesAndTotals) {
  TV99ServicesScope services;
  // The in-use factors are registered before the first calculation, and services stays in scope
  // for both.
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  d.SetSAPVersion(992);
  d.SetAS(AS_AppendixQItems, ItemLine("Heat recovery", 500, MainsGasRow, 200, MainsGasRow) +
                                 QStringLiteral("¬") + ItemLine("Given", 0, 0, 0, 0, 120, 0));
  RecalcV99(d, {});
  ASSERT_EQ(d.AppendixQCollection.Count(), 2);
  const QString first = d.AppendixQCollection.Strings(0), second = d.AppendixQCollection.Strings(1);
  const double emissions = d.AltAddTechTotalEmissionSaved, cost = d.AltAddTechTotalEnergySaved;
  // The given item alone accounts for -120; a lower total shows that the computed saving of the
  // other item was added.
  EXPECT_LT(emissions, -120);
  RecalcV99(d, {});
  EXPECT_EQ(d.AppendixQCollection.Strings(0), first);
  EXPECT_EQ(d.AppendixQCollection.Strings(1), second);
  EXPECT_DOUBLE_EQ(d.AltAddTechTotalEmissionSaved, emissions);
  EXPECT_DOUBLE_EQ(d.AltAddTechTotalEnergySaved, cost);
}

// CO2 and primary energy factors by version, companion and country; the passed factor; the
// floor of community emissions.
#include "V99TestDwelling.h"
#include "uV99Emissions.h"

#include <gtest/gtest.h>

namespace {

// Checks the factor lookups for fuel emissions, primary energy and displaced electricity by SAP
// version, kind of dwelling, country and fuel, then the rules that build on them. The lookups take
// plain arguments. The heating factor needs a dwelling and a run, because a passed factor travels
// in the run's arguments. The community floor also depends on a second dwelling, reached through
// the parent pointer.
constexpr int MainsGas = 1, StandardTariff = 21;

// The country matters for the target companion at 990: gas is 0.194 in England and Wales, but
// 0.198 in Scotland, the figure of the actual dwelling. At 992 both kinds give 0.216 in England.
TEST(V99EmissionFactors, ByVersionCompanionAndCountry) {
  const struct {
    int Version;
    V98SAPTypes Kind;
    Countries Country;
    double Gas, Electricity;
  } cases[] = {
      {990, ActualDER_V98SAPTypes, id_England, 0.198, 0.517},
      {991, ActualDER_V98SAPTypes, id_England, 0.198, 0.517}, // read as SAP 2009
      {992, ActualDER_V98SAPTypes, id_England, 0.216, 0.519},
      {990, TargetTER_V98_SAPTypes, id_England, 0.194, 0.422}, // SAP 2005 column
      {990, TargetTER_V98_SAPTypes, id_Wales, 0.194, 0.422},
      {990, TargetTER_V98_SAPTypes, id_Scotland, 0.198, 0.517},
      {992, TargetTER_V98_SAPTypes, id_England, 0.216, 0.519},
  };
  for (const auto &c : cases) {
    EXPECT_DOUBLE_EQ(GetDwellingFuelEmissionFactor(MainsGas, c.Country, c.Kind, 0, c.Version),
                     c.Gas)
        << c.Version << " " << c.Kind << " " << c.Country;
    EXPECT_DOUBLE_EQ(GetDwellingFuelEmissionFactor(StandardTariff, c.Country, c.Kind, 0, c.Version),
                     c.Electricity)
        << c.Version << " " << c.Kind << " " << c.Country;
  }
  EXPECT_DOUBLE_EQ(V99PrimaryEnergyFactor(MainsGas, 991), 1.02);
  EXPECT_DOUBLE_EQ(V99PrimaryEnergyFactor(MainsGas, 992), 1.22);
}

// Both conditions are needed: the first call gives 0.394, and changing only the country (0.226) or
// only the version (0.206) loses the higher factor.
TEST(V99EmissionFactors, DualFuelInScotlandFrom2012TakesHouseCoal) {
  EXPECT_DOUBLE_EQ(GetDwellingFuelEmissionFactor(20, id_Scotland, ActualDER_V98SAPTypes, 0, 992),
                   0.394);
  EXPECT_DOUBLE_EQ(GetDwellingFuelEmissionFactor(20, id_England, ActualDER_V98SAPTypes, 0, 992),
                   0.226);
  EXPECT_DOUBLE_EQ(GetDwellingFuelEmissionFactor(20, id_Scotland, ActualDER_V98SAPTypes, 0, 990),
                   0.206);
}

TEST(V99EmissionFactors, DisplacedElectricity) {
  EXPECT_DOUBLE_EQ(GetDisplacedElectricityEmissionFactor(990), 0.529);
  EXPECT_DOUBLE_EQ(GetDisplacedElectricityEmissionFactor(992), 0.519);
  EXPECT_DOUBLE_EQ(GetDisplacedElectricityPrimaryEnergyFactor(992), 3.07);
}

// A passed factor counts only at 992, when it is above zero and the Source8 flag is false. Each
// row after the first breaks one of these conditions and gets the table factor of its version
// instead.
TEST(V99EmissionFactors, PassedFactorReplacesTheHeatingFactorAt2012Only) {
  const struct {
    int Version;
    double Passed;
    bool Source8;
    double Factor;
  } cases[] = {{992, 0.1, false, 0.1},
               {992, 0, false, 0.216},
               {992, -1, false, 0.216},
               {990, 0.1, false, 0.198},
               {992, 0.1, true, 0.216}};
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    d.SetSAPVersion(c.Version);
    TV99RecalcArgs args;
    args.PassedEmissionFactor = c.Passed;
    TV99CalcRun run(d, args);
    EXPECT_DOUBLE_EQ(V99HeatingEmissionFactor(run, MainsGas, c.Source8), c.Factor)
        << c.Version << " " << c.Passed << " " << c.Source8;
  }
}

// An improved dwelling keeps a negative sum while its parent's ActualFEE does not exceed its TFEE.
// Equality is enough: 40 against 40 keeps -120, while 50 against 45 gives 0.
TEST(V99CommunityEmissions, NegativeSumsGiveZeroButForAnImprovedDwellingMeetingItsTarget) {
  TSAP_V99_Dwelling parent(ActualDER_V98SAPTypes);
  TSAP_V99_Dwelling improved(ImprovedDwelling_V98SAPType);
  // The pointer refers to a local object, declared first so that it outlives the dwelling pointing
  // to it. The loop writes the FEE figures to the parent, not to the improved dwelling.
  improved.ParentSAP_V99_Dwelling = &parent;
  TSAP_V99_Dwelling actual(ActualDER_V98SAPTypes);
  const struct {
    const TSAP_V99_Dwelling *D;
    double FEE, Target, Sum, Emissions;
  } cases[] = {{&actual, 0, 0, -120, 0},
               {&actual, 0, 0, 80, 80},
               {&improved, 40, 45, -120, -120},
               {&improved, 40, 40, -120, -120},
               {&improved, 50, 45, -120, 0}};
  for (const auto &c : cases) {
    parent.ActualFEE = c.FEE;
    parent.TFEE = c.Target;
    EXPECT_DOUBLE_EQ(CommunitySpaceAndWaterEmissions(*c.D, c.Sum), c.Emissions)
        << c.FEE << " " << c.Target << " " << c.Sum;
  }
}

TEST(V99TERComponents, HeatingLeavesOutLightingAndFrom2012PumpsAndFans) {
  const struct {
    int Version;
    double Heating;
  } cases[] = {{990, (2000 - 150) / 80.0}, {992, (2000 - 150 - 60) / 80.0}};
  // With 2000 in total, 150 for lighting and 60 for pumps and fans over 80 m2, heating is 23.125
  // at 990 and 22.375 at 992.
  for (const auto &c : cases) {
    const TV99TERComponents t = TERComponents(c.Version, 60, 150, 2000, 80);
    EXPECT_DOUBLE_EQ(t.Lighting, 150 / 80.0);
    EXPECT_DOUBLE_EQ(t.PumpsAndFans, 60 / 80.0);
    EXPECT_DOUBLE_EQ(t.Heating, c.Heating) << c.Version;
  }
  EXPECT_DOUBLE_EQ(TERComponents(992, 60, 150, 2000, 0).Heating, 0); // no floor area
}

} // namespace

// Prices by version and tariff, standing charges, the deflator and the SAP rating.
#include "OlderFuelTable.h"
#include "V99TestDwelling.h"
#include "uV99Rating.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(V99SAPValue, LogarithmicFromAnECFOf3Point5) {
  EXPECT_DOUBLE_EQ(V99SAPValue(3.5), 117 - 121 * std::log10(3.5));
  EXPECT_NEAR(V99SAPValue(3.5), 51.17, 0.01);
  EXPECT_DOUBLE_EQ(V99SAPValue(3.4999), 100 - 13.95 * 3.4999);
  EXPECT_GT(V99SAPValue(-0.5), 100); // photovoltaics can make the cost negative
  EXPECT_LT(V99SAPValue(9.3), 0);
  EXPECT_GT(V99SAPValue(9.2), 0);
}

TEST(V99SAPRating, RoundsHalvesToEvenAndNegativesToZero) {
  const std::pair<double, int> cases[] = {{64.5, 64}, {65.5, 66}, {57.49, 57}, {-3.2, 0}, {0, 0}};
  for (const auto &[value, rating] : cases)
    EXPECT_EQ(V99SAPRatingOf(value), rating) << value;
  EXPECT_THROW(V99SAPRatingOf(1e12), std::range_error);
}

TEST(V99SAPRating, DeflatorByVersion) {
  const std::pair<int, double> cases[] = {{990, 0.47}, {991, 0.47}, {992, 0.42}, {1000, 0}};
  for (const auto &[version, deflator] : cases)
    EXPECT_DOUBLE_EQ(V99Deflator(version), deflator) << version;
}

TEST(V99SAPRating, StepFromTheTotalCost) {
  const struct {
    int Version;
    double Cost, Area, SAP;
    int Rating;
  } cases[] = {
      {992, 1000, 80, 100 - 13.95 * 0.42 * 1000 / 125, 53},
      {990, 1000, 80, 117 - 121 * std::log10(0.47 * 1000 / 125), 47},
      {992, 4000, 55, 117 - 121 * std::log10(0.42 * 4000 / 100), 0}, // ECF 16.8: negative
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d(Ratings_V98SAPTypes);
    d.SetSAPVersion(c.Version);
    d.GetSAP_Data()->SetTotalFloorArea(c.Area);
    d.GetSAP_Data()->Box[255] = c.Cost;
    TV99CalcRun run(d, {});
    SAPRating(run);
    EXPECT_NEAR(d.ActualSAP, c.SAP, 1e-9) << c.Cost;
    EXPECT_DOUBLE_EQ(d.GetSAP_Data()->Box[258], c.Rating) << c.Cost;
    EXPECT_EQ(getV99SAPrating(d), c.Rating);
    EXPECT_DOUBLE_EQ(getV99SAPvalue(d), d.ActualSAP);
  }
}

TEST(V99SAPRating, TextWithAndWithoutBand) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  d.ActualSAP = 57.2;
  EXPECT_EQ(getV99SAPratingAsStr(d, false), QStringLiteral(" 57"));
  EXPECT_EQ(getV99SAPratingAsStr(d, true), QStringLiteral("D 57"));
}

TEST(V99Prices, ByVersionColumn) {
  EXPECT_DOUBLE_EQ(V99UnitPrice(990, 1), 3.1);
  EXPECT_DOUBLE_EQ(V99UnitPrice(991, 1), 3.1);
  EXPECT_DOUBLE_EQ(V99UnitPrice(992, 1), 3.48);
  EXPECT_DOUBLE_EQ(V99UnitPrice(1000, 1), 0);
  EXPECT_DOUBLE_EQ(V99AdditionalStandingCharge(990, 23), 27);
  EXPECT_DOUBLE_EQ(V99AdditionalStandingCharge(992, 23), 24);
}

TEST(V99Prices, AuxiliaryElectricityByTariff) {
  const struct {
    int Version, Tariff;
    double Pumps, MechVent, Lighting;
  } cases[] = {
      {990, 22, 0.9 * 12.82 + 0.1 * 4.78, 0.71 * 12.82 + 0.29 * 4.78, 0.9 * 12.82 + 0.1 * 4.78},
      {990, 24, 0.8 * 11.83 + 0.2 * 6.17, 0.58 * 11.83 + 0.42 * 6.17, 0.8 * 11.83 + 0.2 * 6.17},
      {992, 49, 13.67, 13.67, 13.67},
      {992, 21, 13.19, 13.19, 13.19},
      {992, 23, 13.19, 13.19, 13.19}, // an off-peak id is no tariff of the table
  };
  for (const auto &c : cases) {
    const TV99AuxiliaryPrices p = AuxiliaryElectricityPrices(c.Version, c.Tariff);
    EXPECT_NEAR(p.PumpsAndFans, c.Pumps, 1e-12) << c.Tariff;
    EXPECT_NEAR(p.MechVentFans, c.MechVent, 1e-12) << c.Tariff;
    EXPECT_NEAR(p.Lighting, c.Lighting, 1e-12) << c.Tariff;
  }
}

TEST(V99Prices, StandingChargesOfTheCollectedFuels) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  d.SetSAPVersion(990);
  auto &fuels = d.AdditionalStandingChargesCollection;
  for (const char *id : {"1", "23", "1"}) // mains gas as main and secondary counts once
    fuels.Add(id);
  TV99CalcRun run(d, {});
  EXPECT_DOUBLE_EQ(AdditionalStandingCharges(run, false), 106 + 27);
  fuels.Add("29"); // heat from boilers: half outside a community scheme
  EXPECT_DOUBLE_EQ(AdditionalStandingCharges(run, false), 106 + 27 + 53);
  EXPECT_DOUBLE_EQ(AdditionalStandingCharges(run, true), 106 + 27 + 106);
}

// A charged fuel's text is read as QString::toInt reads it, whatever its form: each text
// charges what the plain text of the number it reads as charges.
TEST(V99Prices, StandingChargeOfEachFormOfAFuelsText) {
  for (const char *text : {"1", "01", "001", "0001", "+1", " 1", "1 ", "23", "023", "29", "1a", "a",
                           "", "-1", "999", "1000"}) {
    const QString written = QString::fromLatin1(text);
    bool read = false;
    const int id = written.toInt(&read);
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes), plain(ActualDER_V98SAPTypes);
    d.SetSAPVersion(990);
    plain.SetSAPVersion(990);
    d.AdditionalStandingChargesCollection.Add(written);
    plain.AdditionalStandingChargesCollection.Add(QString::number(id));
    TV99CalcRun run(d, {}), plainRun(plain, {});
    EXPECT_DOUBLE_EQ(AdditionalStandingCharges(run, false),
                     AdditionalStandingCharges(plainRun, false))
        << text << (read ? " read as " : " not read, ") << id;
  }
}

} // namespace

namespace {

TEST(V99Prices, HighRateFractionOfMainSystem1) {
  const struct {
    const char *Description;
    TV99MainTariff Tariff;
    double Fraction;
  } cases[] = {
      {"storage of the other group, 7-hour", {5, 2, 1, 1, 0, 22, 23}, 1.0},
      {"storage of the other group, 7-hour named off-peak", {5, 2, 1, 1, 0, 23, 23}, 1.0},
      {"storage of the other group, 10-hour", {5, 2, 1, 1, 0, 24, 25}, 0.5},
      {"underfloor 423, 7-hour", {7, 7, 1, 1, 423, 22, 23}, 0.2},
      {"underfloor 423, 10-hour", {7, 7, 1, 1, 423, 24, 25}, 0},
      {"underfloor 421", {7, 7, 1, 1, 421, 22, 23}, 0},
      {"underfloor other, 10-hour", {7, 7, 1, 1, 400, 24, 25}, 0.5},
      {"heat pump 1|8|2, 7-hour", {1, 1, 8, 2, 0, 22, 23}, 0.8},
      {"heat pump 1|8|4, 7-hour", {1, 1, 8, 4, 0, 22, 23}, 0.9},
      {"heat pump 1|8|1, 7-hour", {1, 1, 8, 1, 0, 22, 23}, 0.7},
      {"heat pump 1|8|1, named off-peak", {1, 1, 8, 1, 0, 23, 23}, 0},
      {"heat pump 1|8|1, 10-hour", {1, 1, 8, 1, 0, 24, 25}, 0.6},
      {"heat pump from the database, standard", {1, 1, 8, 1, 0, 21, 21, true}, 0.8},
      {"warm-air heat pump 3|5|3", {3, 3, 5, 3, 0, 22, 23}, 0.7},
      {"record 2|1|8, 10-hour", {2, 2, 1, 8, 0, 24, 25}, 0.2},
      {"room heaters 4 sub-group 3", {4, 4, 3, 1, 0, 22, 23}, 1.0},
      {"record 1|7|6, 10-hour off-peak named", {1, 1, 7, 6, 0, 25, 25}, 0.5},
      {"gas boiler", {1, 1, 1, 104, 0, 1, 1}, 0},
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(MainHighRateFraction(c.Tariff), c.Fraction) << c.Description;
}

TEST(V99Prices, MainSystemPriceBlendsTheTwoRates) {
  // the 7-hour storage of the other group wholly at the on-peak price
  EXPECT_DOUBLE_EQ(MainSystemUnitPrice(990, {5, 2, 1, 1, 0, 22, 23}), 12.82);
  EXPECT_NEAR(MainSystemUnitPrice(990, {7, 7, 1, 1, 423, 22, 23}), 0.2 * 12.82 + 0.8 * 4.78, 1e-12);
  // a standard-tariff heat pump from the database blends 0.8/0.2 of the same price
  EXPECT_NEAR(MainSystemUnitPrice(992, {1, 1, 8, 1, 0, 21, 21, true}), 13.19, 1e-12);
  // not a two-rate system: the converted fuel's price
  EXPECT_DOUBLE_EQ(MainSystemUnitPrice(992, {1, 1, 1, 104, 0, 1, 1}), 3.48);
  EXPECT_DOUBLE_EQ(MainSystemUnitPrice(990, {2, 2, 1, 1, 0, 22, 23}), 4.78);
}

TEST(V99Prices, SecondaryAndMicroCHPElectricity) {
  // 10-hour: half of each rate, also when named on-peak
  EXPECT_NEAR(SecondaryUnitPrice(990, 24, 21), 0.5 * 11.83 + 0.5 * 6.17, 1e-12);
  EXPECT_NEAR(SecondaryUnitPrice(990, 25, 21), 6.17, 1e-12);
  EXPECT_DOUBLE_EQ(SecondaryUnitPrice(990, 22, 21), 12.82); // 7-hour: its own price
  EXPECT_DOUBLE_EQ(SecondaryUnitPrice(992, 0, 22), 15.29);  // none named: the tariff's on-peak
  EXPECT_DOUBLE_EQ(MicroCHPElectricityUnitPrice(992, 100, 9), 13.19);
  EXPECT_NEAR(MicroCHPElectricityUnitPrice(992, -100, 9), 0.6 * 13.19 + 0.4 * 9, 1e-12);
  EXPECT_NEAR(MicroCHPElectricityUnitPrice(992, 0, 9), 0.6 * 13.19 + 0.4 * 9, 1e-12);
}

// The run keeps the fuel ids it looked up: every name of the fuel table, as named and converted,
// asked in turn and again, more names than it keeps, gives the table's own answer.
TEST(V99Prices, FuelIdsOfARunAreTheTablesOwn) {
  TSAP_V99_Dwelling d(Ratings_V98SAPTypes);
  const TV99CalcRun run(d, {});
  // the on-peak names first, so the kept answers hold names whose two ids differ
  QStringList names, others{QStringLiteral("Default"), QStringLiteral("no such fuel")};
  for (const V98FuelsRecord &r : V98FuelsTable())
    if (!r.FuelName.isEmpty())
      (GetV98FuelIDByName(r.FuelName, false) != GetV98FuelIDByName(r.FuelName, true) ? names
                                                                                     : others)
          .append(r.FuelName);
  ASSERT_GE(names.size(), 2);
  names += others;
  ASSERT_GT(names.size(), 20);
  for (int round = 0; round < 2; ++round)
    for (const QString &name : names) {
      EXPECT_EQ(NamedFuelID(run, name), GetV98FuelIDByName(name, false)) << name.toStdString();
      EXPECT_EQ(ConvertedFuelID(run, name), GetV98FuelIDByName(name, true)) << name.toStdString();
    }
  EXPECT_EQ(NamedFuelID(run, QStringLiteral("Default")),
            GetV98FuelIDByName(QStringLiteral("Standard tariff"), false));
}

// The run knows a name it kept without reading it again: a name changed after it was asked, one
// assigned another text, an equal text in storage of its own and one over storage its caller
// changes give their own ids.
TEST(V99Prices, FuelIdsOfARunFollowTheNamesText) {
  TSAP_V99_Dwelling d(Ratings_V98SAPTypes);
  const TV99CalcRun run(d, {});
  QString name = QString::fromLatin1("7-hour tariff (on-peak)");
  ASSERT_EQ(NamedFuelID(run, name), id_7HourTarriffOnPeak_V98FuelID);
  ASSERT_EQ(ConvertedFuelID(run, name), id_7HourTarriffOffPeak_V98FuelID);
  name[0] = u'8';
  EXPECT_EQ(NamedFuelID(run, name), id_UnidentifiedV98FuelID);
  EXPECT_EQ(ConvertedFuelID(run, name), id_UnidentifiedV98FuelID);
  name[0] = u'7';
  EXPECT_EQ(NamedFuelID(run, name), id_7HourTarriffOnPeak_V98FuelID);
  EXPECT_EQ(ConvertedFuelID(run, name), id_7HourTarriffOffPeak_V98FuelID);
  name = QString::fromLatin1("Gas (mains)");
  EXPECT_EQ(NamedFuelID(run, name), id_GasMains_V98FuelID);
  name = QString::fromLatin1("Gas (mainz)");
  EXPECT_EQ(NamedFuelID(run, name), id_UnidentifiedV98FuelID);
  const QString same = QString::fromLatin1("Gas (mains)");
  EXPECT_EQ(NamedFuelID(run, same), id_GasMains_V98FuelID);
  EXPECT_EQ(ConvertedFuelID(run, QString()), id_UnidentifiedV98FuelID);
  // a string over storage the caller owns and changes
  char16_t storage[] = u"Standard tariff";
  const QString raw = QString::fromRawData(reinterpret_cast<const QChar *>(storage), 15);
  EXPECT_EQ(NamedFuelID(run, raw), id_StandardTarriff_V98FuelID);
  storage[0] = u's';
  EXPECT_EQ(NamedFuelID(run, raw), id_UnidentifiedV98FuelID);
}

// The tariff entered, or for "Default" and nothing the main fuel's own when that is
// electricity, else standard: its on-peak and off-peak ids, asked twice of one run as the
// steps of a worksheet ask them.
TEST(V99Prices, ElectricityTariffOfTheDwelling) {
  const struct {
    const char *Tariff, *MainFuel;
    int OnPeak, OffPeak;
  } cases[] = {
      {"", "Gas (mains)", id_StandardTarriff_V98FuelID, id_StandardTarriff_V98FuelID},
      {"Default", "Gas (mains)", id_StandardTarriff_V98FuelID, id_StandardTarriff_V98FuelID},
      {"", "7-hour tariff (on-peak)", id_7HourTarriffOnPeak_V98FuelID,
       id_7HourTarriffOffPeak_V98FuelID},
      {"Default", "10-hour tariff (on-peak)", id_10HourTarriffOnPeak_V98FuelID,
       id_10HourTarriffOffPeak_V98FuelID},
      {"7-hour tariff (on-peak)", "Gas (mains)", id_7HourTarriffOnPeak_V98FuelID,
       id_7HourTarriffOffPeak_V98FuelID},
      {"24-hour heating tariff", "Standard tariff", id_24HourHeatingTarriff_V98FuelID,
       id_24HourHeatingTarriff_V98FuelID},
  };
  for (const auto &c : cases) {
    TSAP_V99_Dwelling d(Ratings_V98SAPTypes);
    d.SetAS(AS_ElectricityTariff, QString::fromLatin1(c.Tariff));
    d.GetSAP_V9x_Data()->SetPrimeFuelName(QString::fromLatin1(c.MainFuel));
    const TV99CalcRun run(d, {});
    for (int asked = 0; asked < 2; ++asked) {
      const TV99Tariff t = ElectricityTariff(run);
      EXPECT_EQ(t.OnPeak, c.OnPeak) << c.Tariff << " / " << c.MainFuel;
      EXPECT_EQ(t.OffPeak, c.OffPeak) << c.Tariff << " / " << c.MainFuel;
    }
  }
}

} // namespace

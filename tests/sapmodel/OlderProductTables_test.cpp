// The older product records read from their lines: the SAP 2001 boiler and maker, the 2012
// heat networks with their heat-source groups, fuel prices, postcode districts and costs; and
// the report line records.

#include "OlderProductTables.h"
#include "TestSupport.h"
#include "uBoilerMakerRecord.h"
#include "uReportLines.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// The lines of a table of a real product file, in file order.
QStringList RealLines(const char *File, const char *Table) {
  // A file that cannot be opened gives an empty list, not an error, so callers check the size or
  // the found line before they index into the result.
  QFile f(vuvtest::SharedDir() + "/anchors/pcdb/" + File);
  QStringList out;
  if (!f.open(QIODevice::ReadOnly))
    return out;
  // The bytes are decoded as Windows-1252 before the split, so that the texts compared later are
  // already Unicode.
  QStringDecoder decode("windows-1252");
  bool inTable = false;
  // Splitting at "\r\n" and not at "\n" keeps a carriage return off the last field, which in
  // several of these records is a date compared exactly.
  for (const QString &line : QString(decode(f.readAll())).split("\r\n")) {
    // A line starting with '$' ends the table before it and opens the wanted one when it begins
    // with Table. Only the beginning is compared, so further fields on that line do not matter.
    // The '$' line itself is not returned, and neither are empty lines or those starting with '#'.
    if (line.startsWith('$'))
      inTable = line.startsWith(QLatin1String(Table));
    else if (inTable && !line.isEmpty() && !line.startsWith('#'))
      out << line;
  }
  return out;
}

} // namespace

// Fields are taken by position, so a layout slip shows as a neighbour's value. The leading zeros
// of "001234" and "000056" must not change the numbers read.
TEST(OlderProductTables, Sap2001BoilerAndMakerFromHandMadeLines) {
  // The SAP 2001 boiler database is not public: a line in its layout.
  const TBoiler boiler("001234,000056,Maker Ltd,Classic 30,Q1,G123,1990,1999,1,2,1,2,0,1,1,9.5,"
                       "30,D,B,72.5,3,1,2,1,0,0.1,0.2,0,1,0,110,25,2,65,1.5,1,0,0.5,2001/Jan/01");
  EXPECT_EQ(boiler.Index, 1234);
  EXPECT_EQ(boiler.ManuRef, 56);
  EXPECT_EQ(boiler.Manu, "Maker Ltd");
  EXPECT_EQ(boiler.Model, "Classic 30");
  EXPECT_EQ(boiler.ID, "G123");
  // The line holds two years side by side, 1990 and 1999; this must be the second of them.
  EXPECT_EQ(boiler.Lastyear, "1999");
  EXPECT_EQ(boiler.Fuel, 1);
  EXPECT_EQ(boiler.Mounting, 2);
  EXPECT_EQ(boiler.FanAssist, 1);
  EXPECT_DOUBLE_EQ(boiler.OutputLo, 9.5);
  EXPECT_DOUBLE_EQ(boiler.OutputHi, 30);
  EXPECT_EQ(boiler.Band, "D");
  EXPECT_EQ(boiler.BoilerClass, "B");
  EXPECT_DOUBLE_EQ(boiler.Efficiency, 72.5);
  EXPECT_EQ(boiler.TestGas, 1);
  EXPECT_DOUBLE_EQ(boiler.Equation, 2);
  EXPECT_DOUBLE_EQ(boiler.Elect2, 0.2);
  EXPECT_DOUBLE_EQ(boiler.StoreVol, 110);
  EXPECT_DOUBLE_EQ(boiler.InsThick, 25);
  EXPECT_EQ(boiler.InsType, 2);
  EXPECT_DOUBLE_EQ(boiler.Temp, 65);
  EXPECT_DOUBLE_EQ(boiler.StoreLoss, 1.5);
  EXPECT_DOUBLE_EQ(boiler.khPower, 0.5);
  EXPECT_EQ(boiler.Updated, "2001/Jan/01");
  // a field that does not read is -1; a short line leaves the rest empty
  const TBoiler shortLine("7,x,Maker,Model");
  EXPECT_EQ(shortLine.ManuRef, -1);
  // Fuel would be the ninth field and this line has only four. A whole number past the end
  // therefore reads -1, the same as the unreadable "x", and not 0.
  EXPECT_EQ(shortLine.Fuel, -1);
  EXPECT_EQ(shortLine.Updated, "");

  // The five empty fields between the town and the postcode keep their places, so the postcode
  // lands in addr8 and does not move up.
  const TBoilerMaker maker(
      "000056,Maker Ltd,1 Street,Town,,,,,,AB1 2CD,0123 456,www.maker.example");
  EXPECT_EQ(maker.Index, 56);
  EXPECT_EQ(maker.Name, "Maker Ltd");
  EXPECT_EQ(maker.addr1, "1 Street");
  EXPECT_EQ(maker.addr8, "AB1 2CD");
  EXPECT_EQ(maker.tel, "0123 456");
  EXPECT_EQ(maker.URL, "www.maker.example");
  // A maker built from an empty line keeps Index 0, unlike the -1 that an unreadable boiler field
  // gives.
  EXPECT_EQ(TBoilerMaker("").Index, 0);
}

TEST(OlderProductTables, HeatNetworkOf2012WithItsHeatSources) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QStringList lines = RealLines("pcdf2012.dat", "$501,601");
  // An assertion, not an expectation, because the next statement takes lines[0] and must not run
  // on an empty list.
  ASSERT_EQ(lines.size(), 1);
  const TComHeatingNetwork network("$501,601", lines[0]);
  EXPECT_EQ(network.Index, 210000);
  EXPECT_EQ(network.CommunityHeatNetworkVersionNumber, "01");
  EXPECT_EQ(network.Updated, "2014/Nov/17 08:30");
  EXPECT_TRUE(network.Description.startsWith("This is an existing network supplying 993"));
  EXPECT_EQ(network.ValidityEndDate, "");
  EXPECT_EQ(network.CommunityHeatNetworkName, "Lerwick District Heating");
  EXPECT_EQ(network.Postcode, "ZE1 0PY");
  EXPECT_EQ(network.Town, "Lerwick");
  EXPECT_EQ(network.AdministrativeArea, "Shetland Islands");
  EXPECT_EQ(network.DateOfInitialOperation, "1998/Nov/01");
  EXPECT_EQ(network.TotalNumberOfDwellingsIncluded, "993");
  EXPECT_EQ(network.NumberOfFlats, "22");
  EXPECT_EQ(network.TotalNumberOfExistingDwellings, "993");
  EXPECT_EQ(network.ServiceProvision, 1);
  EXPECT_EQ(network.ProvisionalOrActualData, 2);
  EXPECT_EQ(network.Year, "2013");
  EXPECT_DOUBLE_EQ(network.DistributionLossFactor, 1.49);
  EXPECT_DOUBLE_EQ(network.PumpingElectricalEnergyPerDwelling, 138.82);
  EXPECT_EQ(network.NumberOfHeatSources, 2);
  // Everything from the first group onwards is kept as one unparsed string. The first group has
  // its eight fields, empty ones included; the second stops after its sixth, so its last two are
  // missing altogether.
  EXPECT_EQ(network.GroupValuesStr, "2,42,,69.0,,0.848,,,2,53,,86.1,,0.152");
  EXPECT_EQ(network.getSummaryStr(), " " + network.Description);

  // field OffsetToGroups + g x GroupsFieldCount + k of the groups
  const struct {
    // Groups count from 0. The third row asks for group 2, which the string does not have, and
    // expects zeros instead of an error.
    int g;
    int code, fuel;
    double heat, power, fraction;
  } sources[] = {{0, 2, 42, 69.0, 0, 0.848}, {1, 2, 53, 86.1, 0, 0.152}, {2, 0, 0, 0, 0, 0}};
  // For g = 1 the heat efficiency is field 1 x 8 + 3 = 11 of the string, counting from 0, which is
  // 86.1.
  for (const auto &s : sources) {
    EXPECT_EQ(network.getHeatSourceCode(s.g), s.code) << s.g;
    EXPECT_EQ(network.getFuelCode(s.g), s.fuel) << s.g;
    EXPECT_EQ(network.getFuelDescription(s.g), "") << s.g;
    EXPECT_DOUBLE_EQ(network.getHeatEff(s.g), s.heat) << s.g;
    EXPECT_DOUBLE_EQ(network.getPowerEff(s.g), s.power) << s.g;
    EXPECT_DOUBLE_EQ(network.getHeatFraction(s.g), s.fraction) << s.g;
    // In group 0 this field is empty and in group 1 it lies past the end of the string; both must
    // read 0.
    EXPECT_DOUBLE_EQ(network.getEmmFactor(s.g), 0) << s.g;
    EXPECT_DOUBLE_EQ(network.getFuelFactor(s.g), 0) << s.g;
  }
  // each reader at its own k, on groups of eight whatever the values
  TComHeatingNetwork numbered;
  // The string is set directly, without a line to parse. Neighbouring values differ, so a reader
  // one field off is caught: the heat fraction of group 1 is field 8 + 5 = 13, which is 0.14.
  numbered.GroupValuesStr = "1,2,gas,4.5,5.5,0.6,0.216,1.22,9,10,oil,12,13,0.14,0.298,1.1";
  EXPECT_EQ(numbered.getHeatSourceCode(1), 9);
  EXPECT_EQ(numbered.getFuelCode(1), 10);
  EXPECT_EQ(numbered.getFuelDescription(0), "gas");
  EXPECT_EQ(numbered.getFuelDescription(1), "oil");
  EXPECT_DOUBLE_EQ(numbered.getHeatEff(0), 4.5);
  EXPECT_DOUBLE_EQ(numbered.getPowerEff(0), 5.5);
  EXPECT_DOUBLE_EQ(numbered.getHeatFraction(1), 0.14);
  EXPECT_DOUBLE_EQ(numbered.getEmmFactor(0), 0.216);
  EXPECT_DOUBLE_EQ(numbered.getFuelFactor(1), 1.1);
  // Without a description the summary is empty; the leading space seen above is not added.
  EXPECT_EQ(TComHeatingNetwork().getSummaryStr(), "");
}

TEST(OlderProductTables, PostcodeDistrictsOfTheRealFiles) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QStringList lines2012 = RealLines("pcdf2012.dat", "$172,272");
  QString ab12;
  // The district is found by its key, so rows added to the file do not disturb the test. The comma
  // after 12 keeps longer district codes from matching, and the last match would win.
  for (const QString &line : lines2012)
    if (line.startsWith("AB,12,"))
      ab12 = line;
  ASSERT_FALSE(ab12.isEmpty());
  const TTable171PostcodeRegion2012 region(ab12);
  EXPECT_EQ(region.OutwardCode(), "AB12");
  EXPECT_EQ(region.Updated, "2012/Sep/10 12:00");
  EXPECT_EQ(region.Region, 16);
  EXPECT_EQ(region.Country, 2);
  EXPECT_EQ(region.AreaValues, 0);
  EXPECT_DOUBLE_EQ(region.Height, 53);
  EXPECT_DOUBLE_EQ(region.Latitude, 57.1);
  EXPECT_DOUBLE_EQ(region.Longitude, -2.2);
  // The expected array counts from 0 while the record's monthly arrays count from 1, hence month -
  // 1 in the comparison.
  const double temperatures[12] = {4, 4.3, 5.5, 7.4, 9.5, 12.3, 14.3, 14.2, 12.4, 9.4, 6.4, 3.8};
  for (int month = 1; month <= 12; ++month)
    EXPECT_DOUBLE_EQ(region.ExternalTemperaturers[month], temperatures[month - 1]) << month;
  EXPECT_DOUBLE_EQ(region.WindSpeeds[1], 6.6);
  EXPECT_DOUBLE_EQ(region.WindSpeeds[12], 6.2);
  EXPECT_DOUBLE_EQ(region.SolarRadiations[1], 20);
  EXPECT_DOUBLE_EQ(region.SolarRadiations[6], 195);
  EXPECT_DOUBLE_EQ(region.SolarRadiations[12], 15);
  EXPECT_EQ(region.AmmendDate, "");
  // The monthly arrays check their index: 13 is one past December and must throw, not read the
  // memory behind the array.
  EXPECT_THROW(region.SolarRadiations[13], std::out_of_range);

  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2009.dat");
  const QStringList lines2009 = RealLines("pcdf2009.dat", "$171,271");
  // The row is taken by position here, so at least three lines are needed before index 2 is used.
  ASSERT_GT(lines2009.size(), 2);
  const TTable171PostcodeRegion district(lines2009[2]);
  EXPECT_EQ(district.AreaCode, "AB");
  EXPECT_EQ(district.District, "12");
  EXPECT_EQ(district.ClimateRegionCode, 16);
  EXPECT_EQ(district.CountryCode, 2);
  // The height differs from the 53 expected above for the same district because each file carries
  // its own figures.
  EXPECT_EQ(district.HeightAboveSea, 97);
  EXPECT_DOUBLE_EQ(district.WindSpeed, 5);
  EXPECT_EQ(district.AmmendDate, "2011/Feb/07 09:00");
}

TEST(OlderProductTables, FuelPricesAndCosts) {
  const TTable191Fuel2005 gas("1,1,95,4.32,2015/Dec/08 14:40");
  EXPECT_EQ(gas.Table191Fuel2005FuelCategory, 1);
  EXPECT_EQ(gas.Table191Fuel2005Fuel, 1);
  EXPECT_EQ(gas.Table191Fuel2005AdditionalPoundsStandingCharge, 95);
  EXPECT_DOUBLE_EQ(gas.Table191Fuel2005FuelPricePencePerKW, 4.32);
  EXPECT_EQ(gas.AmmendDate, "2015/Dec/08 14:40");

  const TTable181Cost cost281("$181,281", "A,0,2,1,100,,350,,2013/Jun/03 14:14");
  EXPECT_EQ(cost281.Item, "A");
  EXPECT_EQ(cost281.Rec, 0);
  EXPECT_EQ(cost281.Range, 2);
  EXPECT_EQ(cost281.CostType, 1);
  EXPECT_DOUBLE_EQ(cost281.Alow, 100);
  // An empty cost reads as -1, which keeps "not given" apart from a real cost of 0.
  EXPECT_DOUBLE_EQ(cost281.Blow, -1);
  EXPECT_DOUBLE_EQ(cost281.Ahigh, 350);
  EXPECT_DOUBLE_EQ(cost281.Bhigh, -1);
  EXPECT_EQ(cost281.AmmendDate, "2013/Jun/03 14:14");
  // "$181,283" has six more fields before its date: read in the same layout, the first of them
  // is where the date stands in "$181,281"
  const TTable181Cost cost283("$181,283", "A,0,2,1,100,,350,,42,,1,1,0.65,0.95,2012/Jan/25 09:42");
  EXPECT_DOUBLE_EQ(cost283.Ahigh, 350);
  // The date is kept as plain text and not checked, so "42" is accepted as it stands.
  EXPECT_EQ(cost283.AmmendDate, "42");
  EXPECT_EQ(cost283.TableStr, "$181,283");
  // The whole line is kept, so the fields this layout does not read can still be recovered from
  // it.
  EXPECT_EQ(cost283.OriginalStr, "A,0,2,1,100,,350,,42,,1,1,0.65,0.95,2012/Jan/25 09:42");
}

TEST(ReportLines, BlankOnlyWhenEveryColumnIsEmpty) {
  EXPECT_TRUE(TInputDataLine("", "", "", "").isBlankLine());
  // Each column in turn is the only one with text. A single space is enough to make the line not
  // blank, so the check does not trim.
  for (int column = 0; column < 4; ++column) {
    QString texts[4];
    texts[column] = " ";
    EXPECT_FALSE(TInputDataLine(texts[0], texts[1], texts[2], texts[3]).isBlankLine()) << column;
  }
  // The six texts come first and the six styles after them in the same column order. Styles are
  // bit flags, so one column can combine two of them.
  const TCheckListLine line("a", "b", "c", "d", "e", "f", fsBold, 0, fsItalic | fsUnderline, 0, 0,
                            fsStrikeOut);
  EXPECT_EQ(line.Col5Text, "f");
  EXPECT_EQ(line.Col0Style, fsBold);
  EXPECT_EQ(line.Col2Style, fsItalic | fsUnderline);
  EXPECT_EQ(line.Col5Style, fsStrikeOut);
}

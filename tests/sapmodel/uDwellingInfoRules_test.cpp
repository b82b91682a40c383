// The details dialogs' rules that need no window: the accreditation number, the pasted client
// address, the country names, the location positions and the postcode-district lines.

#include "TestSupport.h"
#include "uDwellingInfoRules.h"

#include <gtest/gtest.h>

// A mark is a capital letter, a slash or an underscore, as the cases show; small letters and a
// hyphen are refused. A valid number inside a longer text does not count, nor does one whose
// digits are broken by a line end.
TEST(AccreditationNumber, TheWholeTextMustBeFourMarksAndSixDigits) {
  const struct {
    const char *Number;
    bool Valid;
  } cases[] = {
      {"ABCD123456", true},
      {"AB/D123456", true},
      {"AB_D123456", true},
      {"////000000", true},
      {"abcd123456", false},
      {"ABC123456", false},
      {"ABCD12345", false},
      {"ABCD1234567", false},
      {"xABCD123456", false},
      {"ABCD123456x", false},
      {"Ref ABCD123456", false},
      {"ABCD123456 ABCD123456", false},
      {"", false},
      {"ABCD 123456", false},
      {"AB-D123456", false},
      {"ABCD12345\n6", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsValidAccreditationNumber(QString::fromLatin1(c.Number)), c.Valid) << c.Number;
}

TEST(ClientPaste, CommasSplitTheFieldsAndLinesStayTogether) {
  // Separators counts commas, not line ends. "Jo Bloggs\n1 High St, CF10 1AA" has one: the part
  // before it becomes a single field with its lines joined, and the part after it the post code.
  // With "a,b,c,d,e,f,g" the fields stop at e, g is the post code and f is dropped.
  const struct {
    const char *Text;
    int Separators;
    const char *PostCode;
    QStringList Fields;
  } cases[] = {
      {"Jo Bloggs, 1 High St, Cardiff, CF10 1AA",
       3,
       "CF10 1AA",
       {"Jo Bloggs", "1 High St", "Cardiff"}},
      // Lines without commas are one field, joined with ", ": all of it goes to the post code.
      {"Jo Bloggs\r\n1 High St\r\nCardiff\r\nCF10 1AA",
       0,
       "Jo Bloggs, 1 High St, Cardiff, CF10 1AA",
       {}},
      {"Jo Bloggs\n1 High St, CF10 1AA", 1, "CF10 1AA", {"Jo Bloggs, 1 High St"}},
      {"  CF10 1AA  ", 0, "CF10 1AA", {}},
      {"", 0, "", {}},
      // Past five fields the name and four lines are filled, the last field is the post code.
      {"a,b,c,d,e,f,g", 6, "g", {"a", "b", "c", "d", "e"}},
  };
  for (const auto &c : cases) {
    const TClientPaste p = ParseClientPaste(QString::fromLatin1(c.Text));
    EXPECT_EQ(p.Separators, c.Separators) << c.Text;
    EXPECT_EQ(p.PostCode, QString::fromLatin1(c.PostCode)) << c.Text;
    EXPECT_EQ(p.Fields, c.Fields) << c.Text;
  }
}

TEST(CountryNames, TheListNamesMapToTheCountriesEnumeration) {
  EXPECT_EQ(GetCountryFromName("England"), id_England);
  EXPECT_EQ(GetCountryFromName("Scotland"), id_Scotland);
  EXPECT_EQ(GetCountryFromName("Wales"), id_Wales);
  EXPECT_EQ(GetCountryFromName("Northern Ireland"), id_NortherIreland);
  // An unknown name gives 0, not an exception, so callers have to check for it.
  EXPECT_EQ(GetCountryFromName(""), 0);
  EXPECT_EQ(GetCountryFromName("wales"), 0) << "exact match only";
  // Goes there and back for each value in the range, which needs the enumeration to run without
  // gaps from id_England to id_Wales.
  for (int c = id_England; c <= id_Wales; ++c)
    EXPECT_EQ(GetCountryFromName(CountryDisplayName(c)), c) << c;
  EXPECT_TRUE(CountryDisplayName(id_UndefinedCountry).isEmpty());
  // The PCDB numbers its countries in its own way, so its values must be converted and not cast; a
  // number without a counterpart, such as 1, gives id_UndefinedCountry.
  EXPECT_EQ(PCDBCountryToCountry(2), id_Scotland);
  EXPECT_EQ(PCDBCountryToCountry(4), id_England);
  EXPECT_EQ(PCDBCountryToCountry(5), id_Wales);
  EXPECT_EQ(PCDBCountryToCountry(1), id_UndefinedCountry);
}

TEST(LocationPositions, RegionsAndPositionsAreInverse) {
  // This alone would also pass if both functions shared the same wrong order, so the order itself
  // is pinned by the table below.
  for (int p = 1; p <= 21; ++p)
    EXPECT_EQ(SAPRegionToLocationIndex(LocationIndexToSAPRegion(p)), p) << p;
  EXPECT_EQ(LocationIndexToSAPRegion(1), 9); // Borders
  // Positions count from 1 and the array from 0: position 14 is regions[13], which is region 2.
  // Each region from 1 to 21 stands here once, as the inverse needs.
  const int regions[21] = {9, 12, 11, 15, 17, 6, 10, 16, 8,  21, 19,
                           5, 20, 2,  4,  3,  1, 13, 7,  14, 18};
  for (int p = 1; p <= 21; ++p)
    EXPECT_EQ(LocationIndexToSAPRegion(p), regions[p - 1]) << p;
  EXPECT_EQ(LocationIndexToSAPRegion(14), 2);  // South East England
  EXPECT_EQ(LocationIndexToSAPRegion(18), 13); // Wales
  // Out of range the two directions answer differently: 0 for no region, but -1 for no position.
  EXPECT_EQ(LocationIndexToSAPRegion(0), 0);
  EXPECT_EQ(LocationIndexToSAPRegion(22), 0);
  EXPECT_EQ(SAPRegionToLocationIndex(0), -1);
  EXPECT_EQ(SAPRegionToLocationIndex(22), -1);
}

TEST(PostcodeDistricts, LinesOfBothTablesGiveTheirOutwardCodeAndRegion) {
  EXPECT_EQ(OutwardCode("  CF10 1AA "), "CF10");
  EXPECT_EQ(OutwardCode("CF10"), "CF10");
  EXPECT_EQ(OutwardCode(""), "");

  QString outward;
  int region = 0, country = 0;
  // The area and district are joined to "AB10", and the region is the third field, directly after
  // them.
  ASSERT_TRUE(ReadOlderPostcodeDistrict("AB,10,16,2,90,5.5,2011/Feb/07 09:00", outward, region));
  EXPECT_EQ(outward, "AB10");
  EXPECT_EQ(region, 16);
  // In this layout a date stands third, which moves the region to the fourth field and the country
  // to the fifth. The two readers are therefore not interchangeable.
  ASSERT_TRUE(ReadPostcodeDistrict2012("AB,10,2012/Sep/10 12:00,16,2,0,52,57.1,-2.1,4", outward,
                                       region, country));
  EXPECT_EQ(outward, "AB10");
  EXPECT_EQ(region, 16);
  EXPECT_EQ(country, 2);
  // A line is refused when it is too short or its region is not a number. The second rule also
  // drops the heading line, where the word "Region" stands in that place.
  for (const char *bad : {"", "AB", "AB,10", "AB,10,x,2", "# Area,District,Region"})
    EXPECT_FALSE(ReadOlderPostcodeDistrict(QString::fromLatin1(bad), outward, region)) << bad;
  // Here the country is required as well: a line ending after region 16 is refused, and so is one
  // whose country is "y".
  for (const char *bad : {"", "AB,10,2012,16", "AB,10,2012,x,2", "AB,10,2012,16,y"})
    EXPECT_FALSE(ReadPostcodeDistrict2012(QString::fromLatin1(bad), outward, region, country))
        << bad;
}

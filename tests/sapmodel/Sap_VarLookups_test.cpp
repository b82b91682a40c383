/*
 * Checks the lookup, conversion and text functions of the model against small tables of inputs and
 * expected results. A test typically loops over a local array and streams the input into the
 * failure message, because the rows share one assertion and the line number alone would not tell
 * which one failed. Two program-wide lists, EnglishToWelshList and MonthlyConditionLines, are
 * swapped for short test lists by fixtures that save them in SetUp and put them back in TearDown.
 * No other test here assigns to a global, so the tests can run in any order.
 */
#include "Sap_VarLookups.h"
#include "uDelphiFormat.h"

#include <QDomDocument>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// ---- Junction table ----

struct TPsiCase {
  // Passed on as written, spaces and letter case included, since both matter to the lookup.
  const char *code;
  int n;
  double expected;
};

// The same code can have a different value for each n: E5 gives 0.16 for 1 and 0.32 for 2, while
// E17 gives -0.09 for 1 and for 4. Surrounding spaces are ignored. An unknown code gives 0, just
// as the known code P-1 does for n = 4, so a caller cannot tell from a 0 whether the code exists.
TEST(SapVarJunctions, PsiValues) {
  const TPsiCase cases[] = {
      {"E5", 2, 0.32},   {"E5", 1, 0.16},   {"E5 ", 2, 0.32}, {" E15", 2, 0.56},
      {"E17", 1, -0.09}, {"E17", 4, -0.09}, {"R9", 2, 0.04},  {"P-1", 4, 0},
      {"E99", 2, 0},     {"", 2, 0},        {"e5", 2, 0}, // codes compare with their letter case
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(GetJunctionPsiValue(QString::fromUtf8(c.code), c.n), c.expected)
        << c.code << " n=" << c.n;
}

// One text in, one text out; also used further down for comma lists and tariff spelling. An empty
// expected text matches a null QString too, because QString's == treats null and empty as equal.
struct TCodeTextCase {
  const char *input;
  const char *expected;
};

// The argument is the number stored in a row, not the row's position: "20" finds E15, although the
// 20th line of the table is E14 with number 19. It arrives as text, is trimmed, and gives an empty
// code when it is no number or no row has it.
TEST(SapVarJunctions, CodeByNumber) {
  const TCodeTextCase cases[] = {
      {"20", "E15"}, {"19", "E14"}, {"1", "E1"}, {"26", "P4"}, {"24", "P-1"},
      {" 5 ", "E5"}, {"28", ""},    {"0", ""},   {"-1", ""}, // -1 marks junctions without a number
      {"abc", ""},   {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetJunctionCodeByNumber(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
        << c.input;
}

// Trims the code and also looks it up: "E1 " comes back as "E1", but "E26" comes back empty
// because no junction has that code.
TEST(SapVarJunctions, NormaliseJunctionCode) {
  const TCodeTextCase cases[] = {
      {"R9", "R9"}, {"E1 ", "E1"}, {"  P-2", "P-2"}, {"E26", ""}, {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NormaliseJunctionCode(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
        << c.input;
}

TEST(SapVarJunctions, LinesByNumber) {
  struct TLineCase {
    int n;
    const char *code;
    int number;
  };
  const TLineCase cases[] = {
      {1, "E1", 1},   {6, "E19", -1}, {20, "E14", 19}, {23, "E17", 15}, {34, "P4", 26},
      {46, "R9", -1}, {0, "", -1},    {47, "", -1},    {-3, "", -1},
  };
  // Both functions get the same line, so a row also fails if they disagree about which line n
  // means.
  for (const auto &c : cases) {
    EXPECT_EQ(GetJunctionCode(c.n), QString::fromUtf8(c.code)) << c.n;
    EXPECT_EQ(GetJunctionNumber(c.n), c.number) << c.n;
  }
}

// Unlike GetJunctionNumber, the lookup by code returns the number as text and uses an empty text,
// not -1, for a junction without one: E14 gives "19", E19 gives nothing.
TEST(SapVarJunctions, DescriptionsAndOrder) {
  EXPECT_EQ(GetJunctionDescription(u"E17"_qs),
            QString::fromUtf8("Corner (inverted – internal area greater than external area)"));
  EXPECT_EQ(GetJunctionDescription(u"R7"_qs), u"Flat ceiling(inverted)"_qs);
  EXPECT_EQ(GetJunctionDescription(u"X1"_qs), QString());
  EXPECT_EQ(GetJunctionOrderByCode(u"E14"_qs), u"19"_qs);
  EXPECT_EQ(GetJunctionOrderByCode(u"P-1"_qs), u"12"_qs);
  EXPECT_EQ(GetJunctionOrderByCode(u"E19"_qs), QString());
  // The raw line begins with number, code and description, separated by '^'. Only this start is
  // compared, which leaves the later fields free to change.
  EXPECT_TRUE(FindJunctionLine(u"E4"_qs).startsWith(u"4^E4^Jamb"_qs));
  EXPECT_TRUE(FindJunctionLine(u"nope"_qs).isEmpty());
}

// Goes from position to code and from code back to line, so each code in the table has to be one
// that FindJunctionLine can find.
TEST(SapVarJunctions, EveryLineHasSevenFieldsAndItsOwnCode) {
  std::set<QString> codes;
  for (int n = 1; n <= JunctionTableLineCount; ++n) {
    const QString line = FindJunctionLine(GetJunctionCode(n));
    // Six separators make seven fields. An empty line, as returned for an unknown code, has none
    // and fails here as well.
    EXPECT_EQ(line.count(u'^'), 6) << n;
    codes.insert(GetJunctionCode(n));
  }
  // A set keeps one copy of each code, so a code used by two lines makes it smaller than the
  // table. The cast avoids comparing a signed with an unsigned number.
  EXPECT_EQ(codes.size(), std::size_t(JunctionTableLineCount));
}

// Having a line in the table does not make a code standard: P-1 has one, with number 12, and is
// still refused. The refused codes here are the ones with a minus sign.
TEST(SapVarJunctions, StandardCodes) {
  const std::pair<const char *, bool> cases[] = {
      {"E-1", false}, {"E-2", false}, {"P-1", false}, {"P-2", false},
      {"E1", true},   {"P1", true},   {"R9", true},
  };
  for (const auto &[code, expected] : cases)
    EXPECT_EQ(IsStandardJunctionCode(QString::fromUtf8(code)), expected) << code;
}

// ---- House types ----

struct THouseTypeCase {
  const char *text;
  // -1 when the text is not one of the indexed house types.
  int index;
  // The English text itself when there is no translation, so callers always have something to
  // show.
  const char *welsh;
  // 1 for ground, 2 for mid and 3 for top floor; -1 for houses and for basements.
  int flatLevel;
  bool houseOrBungalow;
};

// The four functions do not accept the same texts, so a result from one says little about another.
// "Park home" has a Welsh text but no index, and "detached house" in small letters has neither,
// yet still counts as a house. "Castle" is refused by all four and comes back untranslated.
TEST(SapVarHouseTypes, IndexWelshAndLevel) {
  const THouseTypeCase cases[] = {
      {"Detached house", 0, "Ty ar wahân", -1, true},
      {"Semi-detached bungalow", 5, "Byngalo pâr", -1, true},
      {"Ground-floor flat", 8, "Fflat llawr isaf", 1, false},
      {"Mid-floor maisonette", 12, "Fflat deulawr llawr canol", 2, false},
      {"Top-floor flat", 10, "Fflat llawr uchaf", 3, false},
      {"Basement flat", 14, "Fflat islawr", -1, false},
      {"Basement maisonette", 15, "Fflat deulawr islawr", -1, false},
      {"Park home", -1, "Cartref mewn parc", -1, false},
      {"Enclosed mid-terrace house", -1, "Enclosed mid-terrace house", -1, true},
      {"Castle", -1, "Castle", -1, false},
      {"detached house", -1, "detached house", -1, true},
  };
  for (const auto &c : cases) {
    // The Welsh texts hold accented letters, so the narrow literals are decoded as UTF-8 on both
    // sides of the comparison.
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(GetHouseTypeIndex(text), c.index) << c.text;
    EXPECT_EQ(WelshHouseType(text), QString::fromUtf8(c.welsh)) << c.text;
    EXPECT_EQ(GetFlatLevel(text), c.flatLevel) << c.text;
    EXPECT_EQ(IsHouseOrBungalow(text), c.houseOrBungalow) << c.text;
  }
}

struct TXmlHouseCase {
  int propertyType, builtForm, flatLevel;
  // For a combination without a house type the text is "Error" with the property type and built
  // form; the flat level is left out.
  const char *expected;
};

// The property type decides which other code counts. Houses and bungalows (0 and 1) use the built
// form and ignore the level: 0, 1 with level 9 is still "Detached house". Flats and maisonettes (2
// and 3) use the level and ignore the built form: 2, 1 with level 3 is "Top-floor flat". Level 0
// means basement here, whereas GetFlatLevel answers -1 for one. Built form 5 is valid for a house
// but an error for a bungalow.
TEST(SapVarHouseTypes, FromXmlCodes) {
  const TXmlHouseCase cases[] = {
      {0, 1, 9, "Detached house"},
      {0, 3, 0, "End-terrace house"},
      {0, 4, 2, "Mid-terrace house"},
      {0, 5, 0, "Enclosed end-terrace house"},
      {0, 6, 0, "Enclosed mid-terrace house"},
      {1, 3, 0, "End-terrace bungalow"},
      {1, 4, 0, "Mid-terrace bungalow"},
      {2, 7, 0, "Basement flat"},
      {2, 1, 3, "Top-floor flat"},
      {3, 0, 0, "Basement maisonette"},
      {3, 2, 1, "Ground-floor maisonette"},
      {4, 1, 0, "Error 4 1"},
      {0, 7, 0, "Error 0 7"},
      {1, 5, 0, "Error 1 5"},
      {2, 1, 4, "Error 2 1"},
      {-1, -2, 0, "Error -1 -2"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetHouseTypeFromXMLCodes(c.propertyType, c.builtForm, c.flatLevel),
              QString::fromUtf8(c.expected))
        << c.propertyType << "," << c.builtForm << "," << c.flatLevel;
}

// ---- Regions, ratings, stars ----

TEST(SapVarTexts, RegionsRatingsAndStars) {
  struct TIndexCase {
    // A plain function pointer lets lookups of the same signature share one table.
    int (*lookup)(const QString &);
    const char *text;
    int expected;
  };
  // Region and rating texts must match exactly: "Wales " with a space and "very good" in small
  // letters both give -1. The two star functions differ on a dash: StarTextToStars answers -1 for
  // it, StarTextToRating answers 0, and both take the long dash as well as the hyphen.
  const TIndexCase cases[] = {
      {GetClimateRegionIndex, "Undefined", 0},
      {GetClimateRegionIndex, "North West England/South West Scotland", 9},
      {GetClimateRegionIndex, "Western Isles", 21},
      {GetClimateRegionIndex, "Wales ", -1},
      {GetEfficiencyRatingIndex, "-", 0},
      {GetEfficiencyRatingIndex, "Very Good", 5},
      {GetEfficiencyRatingIndex, "very good", -1},
      {StarTextToStars, "★☆☆☆☆", 1},
      {StarTextToStars, "★★★★★", 5},
      {StarTextToStars, "‒", -1},
      {StarTextToStars, "-", -1},
      {StarTextToRating, "‒", 0},
      {StarTextToRating, "-", 0},
      {StarTextToRating, "★★★☆☆", 3},
      {StarTextToRating, "***", -1},
      {GetAccreditationSchemeID, "Veltrane", 1},
      {GetAccreditationSchemeID, "Stroma", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.lookup(QString::fromUtf8(c.text)), c.expected) << c.text;
  // the texts of the stars, their shared copies unchanged by a caller's edit of its own
  const char *stars[] = {"‒", "★☆☆☆☆", "★★☆☆☆", "★★★☆☆", "★★★★☆", "★★★★★"};
  for (int i = 0; i < 6; ++i) {
    QString text = GetStarText(i);
    EXPECT_EQ(text, QString::fromUtf8(stars[i])) << i;
    // Writing through operator[] makes the string detach from data it shares, so only this copy
    // may change; the next call shows whether it did.
    text[0] = u'x';
    EXPECT_EQ(GetStarText(i), QString::fromUtf8(stars[i])) << i;
  }
  // Tests for null, not just empty: an index outside 0 to 5 must give a string that was never set.
  EXPECT_TRUE(GetStarText(-1).isNull());
  EXPECT_TRUE(GetStarText(6).isNull());
  // The two poor ratings are replaced by "Compliant"; "Good" passes through unchanged.
  EXPECT_EQ(GetComplianceText(u"Poor"_qs), u"Compliant"_qs);
  EXPECT_EQ(GetComplianceText(u"Very Poor"_qs), u"Compliant"_qs);
  EXPECT_EQ(GetComplianceText(u"Good"_qs), u"Good"_qs);
}

// ---- Orientations ----

TEST(SapVarOrientations, RotateAndUnrotate) {
  struct TRotateCase {
    // Values 1 to 8 are steps of 45 degrees round the compass; the rest of the range has rules of
    // its own.
    int face, facing, expected;
  };
  // Within 1 to 8 the result is face + facing - 1, less 8 when it passes 8: face 3 with facing 7
  // gives 9, which wraps to 1, and facing 1 leaves the face alone. Face 10 stays 10 even with an
  // unusable facing such as 0 or 11, but facing 9 turns it into 9. For the other faces, a value
  // outside 1 to 8 on either side gives 9.
  const TRotateCase cases[] = {
      {3, 7, 1},    {1, 1, 1},  {1, 5, 5}, {8, 8, 7}, {5, 3, 7}, {10, 0, 10},
      {10, 11, 10}, {10, 9, 9}, {9, 3, 9}, {0, 3, 9}, {3, 0, 9}, {3, 9, 9},
  };
  for (const auto &c : cases)
    EXPECT_EQ(RotateOrientation(c.face, c.facing), c.expected) << c.face << "," << c.facing;
  // The way back: 1 - 7 + 1 is -5, and adding 8 gives 3.
  EXPECT_EQ(UnrotateOrientation(1, 7), 3);
  // Covers all 64 pairs, so every wrap past 8 is undone correctly.
  for (int facing = 1; facing <= 8; ++facing)
    for (int face = 1; face <= 8; ++face)
      EXPECT_EQ(UnrotateOrientation(RotateOrientation(face, facing), facing), face)
          << face << "," << facing;
  // Faces outside 1 to 8 are not restored but become 0, so a rotated 10 cannot be recovered this
  // way.
  EXPECT_EQ(UnrotateOrientation(10, 3), 0);
  EXPECT_EQ(UnrotateOrientation(0, 3), 0);
}

TEST(SapVarOrientations, XmlCodesAndDegrees) {
  struct TCase {
    // The same value is read as an XML code for the first column and as an orientation for the
    // other two.
    int value, fromXml, toXml, degrees;
  };
  // Codes 1 to 8 are equal on both sides. Beyond them they shift: orientation 10 is XML code 9,
  // and orientation 9 is XML code 0. Anything else maps to 0. Orientation 0 does not survive the
  // round trip, since it is written as 0 and read back as 9. Degrees are 45 for each step after 1,
  // so 3 gives 90; unknown values give 0, the same as orientation 1.
  const TCase cases[] = {
      {0, 9, 0, 0},   {1, 1, 1, 0},  {3, 3, 3, 90}, {8, 8, 8, 315},
      {9, 10, 0, 90}, {10, 0, 9, 0}, {11, 0, 0, 0}, {-1, 0, 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(XMLOrientationToOrientation(c.value), c.fromXml) << c.value;
    EXPECT_EQ(OrientationToXMLOrientation(c.value), c.toXml) << c.value;
    EXPECT_EQ(OrientationToDegrees(c.value), c.degrees) << c.value;
  }
}

// ---- Overheating ----

TEST(SapVarOverheating, Classes) {
  struct TCase {
    double t;
    int likelihood;
    const char *longText;
    const char *shortText;
  };
  // The limits belong to the higher class: 20.49 is class 1 and 20.5 class 2, 21.99 is class 2 and
  // 22 class 3. There is no lower bound, so -5 is simply class 1.
  const TCase cases[] = {
      {20.49, 1, "Not significant", "Not sig."},
      {20.5, 2, "Slight", "Slight"},
      {21.99, 2, "Slight", "Slight"},
      {22, 3, "Medium", "Medium"},
      {23.5, 4, "High", "High"},
      {-5, 1, "Not significant", "Not sig."},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(GetOverheatingLikelihood(c.t), c.likelihood) << c.t;
    // The first argument picks the short form, which differs from the long one only in class 1.
    EXPECT_EQ(getOverheatingLikelihoodStr(false, c.t), QString::fromUtf8(c.longText)) << c.t;
    EXPECT_EQ(getOverheatingLikelihoodStr(true, c.t), QString::fromUtf8(c.shortText)) << c.t;
  }
}

// ---- Translation and record texts ----

class SapVarTranslation : public ::testing::Test {
protected:
  // The entries are "English=Welsh" lines chosen for their edges: spaces round a translation, a
  // key of two words, and a key with nothing after the sign.
  void SetUp() override {
    // Has to come before the assignment, or TearDown would restore the test list.
    FSaved = EnglishToWelshList;
    EnglishToWelshList = {u"Gas=Nwy"_qs, u"boiler= boeler "_qs, u"Main heating=Prif wres"_qs,
                          u"Empty="_qs};
  }
  // Runs after a failed assertion too, so later tests find the list as it was.
  void TearDown() override { EnglishToWelshList = FSaved; }
  QStringList FSaved;
};

// "Main heating" is one entry, so it translates as a whole but not word by word, as neither word
// is listed alone. "Gas boiler" is the reverse. Keys match in any letter case, spaces round the
// translation are dropped, and an entry with an empty translation leaves the text as it was.
TEST_F(SapVarTranslation, WholeTextsAndWords) {
  struct TCase {
    const char *text;
    bool wordByWord;
    // Only 1 translates; 0 and 2 return the text unchanged.
    int language;
    const char *expected;
  };
  const TCase cases[] = {
      {"Main heating", false, 1, "Prif wres"},
      {"Main heating", true, 1, "Main heating"},
      {"Gas boiler", true, 1, "Nwy boeler"},
      {"Gas boiler", false, 1, "Gas boiler"},
      {"GAS", false, 1, "Nwy"},
      {"Empty", false, 1, "Empty"},
      {"Gas", false, 0, "Gas"},
      {"Gas", false, 2, "Gas"},
      {"", true, 1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TranslateText(QString::fromUtf8(c.text), c.wordByWord, c.language),
              QString::fromUtf8(c.expected))
        << c.text << " " << c.wordByWord << " " << c.language;
}

TEST(SapVarRecordTexts, LanguageFieldsAndCommaLists) {
  // The offset is the index of the language's field in a '|' record whose field 0 holds something
  // else. A language of -1 falls back to the first text.
  EXPECT_EQ(LanguageFieldOffset(0), 1);
  EXPECT_EQ(LanguageFieldOffset(1), 2);
  EXPECT_EQ(LanguageFieldOffset(-1), 1);
  EXPECT_EQ(GetRecordTextForLanguage(0, u"7|Wall|Wal"_qs), u"Wall"_qs);
  EXPECT_EQ(GetRecordTextForLanguage(1, u"7|Wall|Wal"_qs), u"Wal"_qs);
  // A record without the Welsh field gives an empty text, not the English one.
  EXPECT_EQ(GetRecordTextForLanguage(1, u"7|Wall"_qs), QString());

  // The text is split at '|' and every second field is joined, starting from the given index: for
  // the first row fields 0, 2 and 4, which skips x and y. Blank list items are dropped, so "a,
  // ,|x|b" becomes "a,b". When nothing is left, as for "|x|", the input comes back unchanged.
  const TCodeTextCase lists[] = {
      {"Loft, |x|walls, |y|floor", "Loft, walls, floor"},
      {" a |b", "a"},
      {"|x|", "|x|"},
      {"a, ,|x|b", "a,b"},
      {"", ""},
  };
  for (const auto &c : lists)
    EXPECT_EQ(RecordStringToCommaList(QString::fromUtf8(c.input), 0), QString::fromUtf8(c.expected))
        << c.input;
  // Starting at 1 takes fields 1 and 3, "Loft, " and "walls". The same record from 0 takes fields
  // 0 and 2, "9" and "x".
  EXPECT_EQ(RecordStringToCommaList(u"9|Loft, |x|walls"_qs, 1), u"Loft, walls"_qs);
  EXPECT_EQ(RecordStringToCommaList(u"9|Loft, |x|walls"_qs, 0), u"9x"_qs);
}

TEST(SapVarRecordTexts, SmallTextFixes) {
  // The misspelling is found in any letter case and replaced by small letters, but only the first
  // time it occurs: the second one in "Tarriff A tarriff B" stays.
  const TCodeTextCase tariffs[] = {
      {"7 hour TARRIFF", "7 hour tariff"},
      {"Tarriff A tarriff B", "tariff A tarriff B"},
      {"tariff", "tariff"},
  };
  for (const auto &c : tariffs) {
    // FixTariffSpelling changes its argument in place, so it needs a variable of its own.
    QString text = QString::fromUtf8(c.input);
    FixTariffSpelling(text);
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.input;
  }
  EXPECT_EQ(GetGeothermalOrCHPText(true), u"geothermal"_qs);
  EXPECT_EQ(GetGeothermalOrCHPText(false), u"CHP"_qs);
  // The width counts digits without the sign, so -5 padded to 2 is "-05". A longer number is never
  // cut.
  EXPECT_EQ(IntToStrZeroPad(7, 3), u"007"_qs);
  EXPECT_EQ(IntToStrZeroPad(1234, 2), u"1234"_qs);
  EXPECT_EQ(IntToStrZeroPad(-5, 2), u"-05"_qs);
  EXPECT_EQ(IntToStrPlus100(5, true), u"105"_qs);
  EXPECT_EQ(IntToStrPlus100(5, false), u"5"_qs);
}

TEST(SapVarRecordTexts, ElementGroups) {
  // Several types can share a heading, as 1, 7 and 10 do. Numbers inside the range without a
  // heading, such as 4, 5 and 11, give an empty text just like 20 or -1.
  const std::pair<int, const char *> cases[] = {
      {1, "Roofs"},
      {7, "Roofs"},
      {10, "Roofs"},
      {2, "Walls"},
      {3, "Ground floors"},
      {6, "Exposed floors"},
      {12, "Basement walls"},
      {13, "Basement floors"},
      {14, "Party walls"},
      {16, "Party ceilings"},
      {17, "Internal Walls"},
      {19, "Internal ceilings"},
      {0, ""},
      {4, ""},
      {5, ""},
      {11, ""},
      {20, ""},
      {-1, ""},
  };
  for (const auto &[type, expected] : cases)
    EXPECT_EQ(GetElementGroupName(type), QString::fromUtf8(expected)) << type;
}

TEST(SapVarRecordTexts, ProductStatus) {
  const struct {
    int status;
    // Matters for status 4 only, where it names the methodology; a header that is not recognised
    // is quoted in the text instead.
    const char *header;
    const char *expected;
  } cases[] = {
      {1, "",
       "The selected product is \"illustrative (non-existent)\" and cannot be used in your SAP "
       "assesment."},
      {2, "", "under investigation"},
      {3, "", "not valid"},
      {4, "$104,208",
       "The SAP Gas and Oil Boiler methodology is currently being reviewed. This entry may "
       "change."},
      {4, "$362,410",
       "The SAP Unknow Table Format \"$362,410\" methodology is currently being reviewed. This "
       "entry may change."},
      {0, "$104,208", "unknown"},
      {5, "", "unknown"},
  };
  // The whole sentence is compared, so a change to the wording in the function has to be made in
  // this table too.
  for (const auto &c : cases)
    EXPECT_EQ(GetPCDBProductStatusText(c.status, QString::fromUtf8(c.header)),
              QString::fromUtf8(c.expected))
        << c.status;
}

TEST(SapVarRecordTexts, SmallTests) {
  // A loose test: something before the '@' and a dot are needed, so "@b.c" and "a@bc" fail, but a
  // second '@' is let through.
  const std::pair<const char *, bool> emails[] = {
      {"a@b.c", true}, {"@b.c", false}, {"a@bc", false}, {"abc", false}, {"a@b@c.d", true},
  };
  for (const auto &[text, expected] : emails)
    EXPECT_EQ(IsValidEmailAddress(QString::fromUtf8(text)), expected) << text;
  EXPECT_TRUE(IsYes(u"y"_qs));
  EXPECT_TRUE(IsYes(u"Y"_qs));
  EXPECT_FALSE(IsYes(u"Yes"_qs));
  // The letter case counts here, unlike in IsYes, where both "y" and "Y" are accepted.
  EXPECT_TRUE(IsOffPeakText(u"Electricity (off-peak)"_qs));
  EXPECT_FALSE(IsOffPeakText(u"Electricity (Off-peak)"_qs));
}

TEST(SapVarConversions, DatesFromXml) {
  EXPECT_DOUBLE_EQ(ParseDateTimeText(u"2023-04-05"_qs), EncodeDate(2023, 4, 5));
  // Day zero of the Delphi date count, so results are days from that date.
  EXPECT_DOUBLE_EQ(ParseDateTimeText(u"1899-12-30"_qs), 0);
  // Each text breaks another rule: the order of the parts, the month, the day in its month, an
  // empty text, a missing day, letters, and a time after the date.
  for (const char *bad :
       {"05/04/2023", "2023-13-01", "2023-02-30", "", "2023-04", "x-y-z", "2023-04-05T10:00:00"})
    EXPECT_THROW(ParseDateTimeText(QString::fromUtf8(bad)), EConvertError) << bad;
}

TEST(SapVarConversions, Hexadecimal) {
  // Eight digits fill the 32 bits, so "FFFFFFFF" is read as -1 instead of being refused. A ninth
  // digit, as in "100000000", throws.
  const std::pair<const char *, int32_t> cases[] = {
      {"0", 0}, {"ff", 255}, {"FF", 255}, {"7FFFFFFF", 0x7FFFFFFF}, {"FFFFFFFF", -1}, {"10", 16},
  };
  for (const auto &[text, expected] : cases)
    EXPECT_EQ(HexStrToInt(QString::fromUtf8(text)), expected) << text;
  for (const char *bad : {"", "g1", "12 34", "-1", "100000000"})
    EXPECT_THROW(HexStrToInt(QString::fromUtf8(bad)), EConvertError) << bad;
}

TEST(SapVarConversions, NodeText) {
  QDomDocument doc;
  // ASSERT, because the checks below mean nothing without a parsed document.
  ASSERT_TRUE(doc.setContent(u"<a><b>text</b><c/></a>"_qs));
  EXPECT_EQ(GetNodeText(doc.documentElement().firstChildElement(u"b"_qs)), u"text"_qs);
  EXPECT_EQ(GetNodeText(doc.documentElement().firstChildElement(u"c"_qs)), QString());
  // firstChildElement returns a null element when nothing matches, and GetNodeText has to take
  // that like an empty one.
  EXPECT_EQ(GetNodeText(doc.documentElement().firstChildElement(u"missing"_qs)), QString());
}

// ---- Fuel-name based tests (the names of the fuel table) ----

TEST(SapVarFuelNames, SmokeControlTexts) {
  const struct {
    const char *fuel;
    // Puts the fuel name and " - " before the statement, but only if there is one: "Anthracite"
    // with the name still gives an empty text.
    bool withName;
    // 0 and 2 give the statement; 1 gives none, even for house coal.
    int kind;
    const char *expected;
  } cases[] = {
      {"House coal", false, 0, "Not permitted"},
      {"Dual fuel appliance (anthracite & wood)", true, 2,
       "Dual fuel appliance (anthracite & wood) - Not permitted"},
      {"Anthracite", true, 0, ""},
      {"Manufactured smokeless fuel", false, 0, "Authorised smokeless fuel only"},
      {"Wood logs", true, 0, "Wood logs - Exempted appliances only"},
      {"Wood chips", false, 2, "Exempted appliances only"},
      {"Gas (mains)", true, 0, ""},
      {"House coal", true, 1, ""},
      {"Unknown", false, 0, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetSmokeControlText(QString::fromUtf8(c.fuel), c.withName, c.kind),
              QString::fromUtf8(c.expected))
        << c.fuel << " kind " << c.kind;
}

// Solid fuel and smoke control are separate questions: "Anthracite" is a solid fuel although it
// has no smoke control statement.
TEST(SapVarFuelNames, SolidFuels) {
  const std::pair<const char *, bool> cases[] = {
      {"House coal", true},   {"Dual fuel appliance (anthracite & wood)", true},
      {"Wood chips", true},   {"Anthracite", true},
      {"Gas (mains)", false}, {"Unknown", false},
  };
  for (const auto &[fuel, expected] : cases)
    EXPECT_EQ(IsSolidFuelName(QString::fromUtf8(fuel)), expected) << fuel;
}

TEST(SapVarFuelNames, NamesOutsideTheTableHaveNoStatement) {
  EXPECT_FALSE(IsSolidFuelName(u"Peat"_qs));
  EXPECT_EQ(GetSmokeControlText(u"Peat"_qs, true, 0), QString());
  EXPECT_EQ(GetSmokeControlText(u"House coal"_qs, false, 1), QString()); // kind needs no lookup
}

// ---- Codes and numbers ----

TEST(SapVarCodes, ElectricHeatingCodes) {
  // The rows sit on the edges: 400 and 499 are in while 399 and 500 are out, and 691 and 694 are
  // in while 690 and 695 are out. 194 is a gap between the accepted 193 and 195.
  const std::pair<int, bool> cases[] = {
      {399, false}, {400, true},  {499, true},  {500, false}, {515, true},  {701, true},
      {195, true},  {190, false}, {191, true},  {193, true},  {194, false}, {690, false},
      {691, true},  {694, true},  {695, false}, {0, false},
  };
  for (const auto &[code, expected] : cases)
    EXPECT_EQ(IsElectricHeatingCode(code), expected) << code;
}

TEST(SapVarCodes, HeatingSystemsInList) {
  // The three codes are judged together: system 3 is accepted under 1, 6 but not under 4, 2.
  const struct {
    int group, subGroup, system;
    bool expected;
  } cases[] = {
      {1, 6, 5, true},  {1, 6, 11, true}, {1, 6, 3, true},  {4, 2, 6, true},  {1, 8, 6, true},
      {1, 6, 4, false}, {1, 6, 1, false}, {4, 2, 3, false}, {0, 0, 0, false},
  };
  for (const auto &c : cases) {
    HeatingSystemRecord r;
    r.GroupCode = c.group;
    r.SubGroupCode = c.subGroup;
    r.SystemCode = c.system;
    EXPECT_EQ(IsHeatingSystemInList(r), c.expected) << c.group << c.subGroup << c.system;
  }
  EXPECT_TRUE(IsSolidFuelBoilerGroup(u"Solid fuel boilers"_qs));
  EXPECT_FALSE(IsSolidFuelBoilerGroup(u"Solid fuel boiler"_qs));
}

TEST(SapVarCodes, SmallMappings) {
  const struct {
    // Goes to three unrelated mappings; one table just saves writing the numbers three times.
    int n;
    int year, printOrder, kind7to13;
  } cases[] = {
      {0, -1, -1, 0},       {1, -1, 1, 1},   {2, -1, 5, 2},        {4, -1, 10, 4},
      {7, -1, 3, 1},        {9, -1, 11, 1},  {10, -1, -1, 1},      {11, -1, -1, 11},
      {12, -1, -1, 2},      {13, -1, -1, 3}, {990, 2009, -1, 990}, {991, -1, -1, 991},
      {992, 2012, -1, 992},
  };
  // A year or print order of -1 means there is none. MapKind7to13 instead returns unmapped numbers
  // as they are: 7, 9 and 10 become 1, 12 becomes 2 and 13 becomes 3, but 11 and 990 stay.
  for (const auto &c : cases) {
    EXPECT_EQ(SAPVersionToYear(c.n), c.year) << c.n;
    EXPECT_EQ(MapPrintOrder(c.n), c.printOrder) << c.n;
    EXPECT_EQ(MapKind7to13(c.n), c.kind7to13) << c.n;
  }
  // Months 6 and 9 both count as inside the period. IsKind6to8 ends a month earlier, so 9 is false
  // for all three functions.
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(IsOutsideKinds6to9A(month), month < 6 || month > 9) << month;
    EXPECT_EQ(IsOutsideKinds6to9B(month), month < 6 || month > 9) << month;
    EXPECT_EQ(IsKind6to8(month), month >= 6 && month <= 8) << month;
  }
  EXPECT_TRUE(IsNotKind15to19(14));
  EXPECT_FALSE(IsNotKind15to19(15));
  EXPECT_FALSE(IsNotKind15to19(19));
  EXPECT_TRUE(IsNotKind15to19(20));
  EXPECT_TRUE(IsKindTwo(2));
  EXPECT_TRUE(IsMinusOne(-1));
  EXPECT_FALSE(IsMinusOne(1));
  EXPECT_EQ(MaxInt(-3, 2), 2);
  EXPECT_TRUE(AlwaysTrue());
  EXPECT_DOUBLE_EQ(NoRounding(2.345), 2.345);
}

TEST(SapVarRounding, RoundHalfAway) {
  // An exact half goes towards zero: 2.5 gives 2 and -2.5 gives -2. The fraction has to pass the
  // half by a small margin to go up, which is why 2.50001 gives 3 but 2.500009 still gives 2. The
  // last rows are the largest and smallest 32-bit results.
  const std::pair<double, int32_t> cases[] = {
      {2.5, 2},
      {2.6, 3},
      {-2.5, -2},
      {-2.6, -3},
      {0, 0},
      {0.4, 0},
      {-0.4, 0},
      {2.50001, 3},
      {2.500009, 2},
      {1.0, 1},
      {-1.0, -1},
      {2147483647.0, 2147483647},
      {-2147483648.0, -2147483648LL},
  };
  for (const auto &[x, expected] : cases)
    EXPECT_EQ(RoundHalfAway(x), expected) << x;
  // Values that do not fit 32 bits, and NaN, throw instead of giving a wrapped number.
  for (double bad : {2147483648.0, -2147483649.0, 1e300, std::nan("")})
    EXPECT_THROW(RoundHalfAway(bad), std::range_error) << bad;
}

// A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. A negative n rounds left of the
// decimal point, so with -1 the value 25 gives 20 and 35 gives 40.
TEST(SapVarRounding, RoundToDecimalsTakesHalvesToEven) {
  const struct {
    int n;
    double x, expected;
  } cases[] = {
      {0, 2.5, 2},      {0, 3.5, 4},  {0, -2.5, -2}, {1, 0.25, 0.2},
      {2, 1.234, 1.23}, {-1, 25, 20}, {-1, 35, 40},
  };
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.n, c.x), c.expected) << c.n << " " << c.x;
}

// ---- Monthly condition lookup ----

class SapVarMonthlyConditions : public ::testing::Test {
protected:
  // Builds one line of each layout. The London line reads 1|x|London, then month and value pairs
  // 1|51 to 12|62, then 7|8. The ~Pool line holds 10 to 240 in a row, then 3|4. The short London
  // lines round them are decoys: the first has another leading field, and the last has the right
  // one but comes later and has different numbers.
  void SetUp() override {
    FSaved = MonthlyConditionLines;
    QString pairs = u"1|x|London"_qs;
    QString blocks = u"1|x|~Pool"_qs;
    for (int m = 1; m <= 12; ++m)
      pairs += u"|%1|%2"_qs.arg(m).arg(50 + m);
    for (int i = 1; i <= 24; ++i)
      blocks += u"|%1"_qs.arg(i * 10);
    MonthlyConditionLines = {u"0|x|London|99"_qs, pairs + u"|7|8"_qs, blocks + u"|3|4"_qs,
                             u"1|x|London|1|1|1"_qs};
  }
  void TearDown() override { MonthlyConditionLines = FSaved; }
  QStringList FSaved;
};

// For type 3 and month 1, the pair 1|51 becomes 1 - 2 = -1 in v[0] and 51 + 4 = 55 in v[12]. So
// the months fill the first twelve places and the second values the last twelve.
TEST_F(SapVarMonthlyConditions, PairsAreMonthThenSecondValue) {
  std::array<double, 24> v{};
  int a = -9, b = -9;
  LookupVariantValues(u"London"_qs, u"1"_qs, v, a, b, 3);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_DOUBLE_EQ(v[m - 1], m - 2) << m;       // lower offset of type 3 is -2
    EXPECT_DOUBLE_EQ(v[11 + m], 50 + m + 4) << m; // upper offset +4
  }
  // The two numbers at the end of the line are stored in reverse order of the parameters: 7 goes
  // to b, 8 to a.
  EXPECT_EQ(b, 7);
  EXPECT_EQ(a, 8);
}

TEST_F(SapVarMonthlyConditions, TildeKeysHoldTwoBlocks) {
  std::array<double, 24> v{};
  int a = 0, b = 0;
  // The caller passes the key without its '~'; the mark belongs to the stored line and selects the
  // plain layout.
  LookupVariantValues(u"Pool"_qs, u"1"_qs, v, a, b, 0);
  for (int i = 0; i < 24; ++i)
    EXPECT_DOUBLE_EQ(v[i], (i + 1) * 10) << i;
  EXPECT_EQ(b, 3);
  EXPECT_EQ(a, 4);
}

// Both key and leading field must match: Paris is unknown, and London exists only under 0 and 1.
// The outputs then keep what the caller put in, so a caller must set them beforehand.
TEST_F(SapVarMonthlyConditions, NoMatchChangesNothing) {
  std::array<double, 24> v;
  v.fill(-7);
  int a = 11, b = 12;
  LookupVariantValues(u"Paris"_qs, u"1"_qs, v, a, b, 1);
  LookupVariantValues(u"London"_qs, u"2"_qs, v, a, b, 1);
  for (double x : v)
    EXPECT_DOUBLE_EQ(x, -7);
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 12);
}

TEST(SapVarMonthlyConditionRanges, AxisRanges) {
  const struct {
    int type, lower, upper;
  } cases[] = {{0, 0, 0}, {1, -1, 2}, {2, -1, 4}, {3, -2, 4}, {4, -4, 6}, {5, 0, 0}, {-1, 0, 0}};
  for (const auto &c : cases) {
    // Starting from 99 shows that both outputs are written even for types without a range, such as
    // 5 and -1, which give 0 and 0.
    int lower = 99, upper = 99;
    GetVariantAxisRange(c.type, lower, upper);
    EXPECT_EQ(lower, c.lower) << c.type;
    EXPECT_EQ(upper, c.upper) << c.type;
  }
}

} // namespace

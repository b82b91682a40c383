// The junction list text of string input 2: its rows, their round trip under either decimal
// separator, the default rows, the heat-loss sums, flushing and the import from openings.

#include "Sap10DwellingBuilders.h"
#include "Sap_VarLookups.h"
#include "uThermalBridgeJunctions.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the functions that turn a stored junction list into rows and back. In a list each row is
// followed by the separator held here, and a row is six fields joined by "|": code, description,
// length, psi, source and origin. SplitJunctionList and Parse take a list apart, Text and
// JoinJunctionList put it together, and the functions for defaults, heat loss, flushing and import
// work on the row texts in between. Rows are compared as text in many places, so the four decimals
// of length and psi are part of the format.
const QString Not = QString(QChar(JunctionRowSeparator));

TEST(JunctionRow, StoredRowRoundTrips) {
  const QString stored = "E3|Sill|1.2000|0.0400|0|2" + Not;
  const QStringList rows = SplitJunctionList(stored);
  ASSERT_EQ(rows.size(), 1);
  const TJunctionRow r = TJunctionRow::Parse(rows.at(0));
  EXPECT_EQ(r.Code, "E3");
  EXPECT_EQ(r.Description, "Sill");
  EXPECT_DOUBLE_EQ(r.Length, 1.2);
  EXPECT_DOUBLE_EQ(r.Psi, 0.04);
  EXPECT_EQ(r.Source, 0);
  EXPECT_EQ(r.Origin, 2);
  EXPECT_EQ(JoinJunctionList({r.Text()}), stored);

  // Written under a comma decimal separator: the same row.
  const TJunctionRow comma = TJunctionRow::Parse("E3|Sill|1,2000|0,0400|0|2");
  EXPECT_DOUBLE_EQ(comma.Length, 1.2);
  EXPECT_DOUBLE_EQ(comma.Psi, 0.04);
  EXPECT_EQ(comma.Text(), r.Text());
}

TEST(JunctionRow, SeparatorsInTextsCannotAddFields) {
  TJunctionRow r;
  r.Code = "E1";
  // Holds both separators. Text drops them from the description, leaving "abc"; kept, the first
  // would shift the later fields and the second would split the row in two.
  r.Description = QString("a|b") + Not + "c";
  r.Length = 1;
  // The fields not set above show a new row's starting values: psi 0, source -1 and origin 0.
  EXPECT_EQ(r.Text(), "E1|abc|1.0000|0.0000|-1|0");
  EXPECT_EQ(SplitJunctionList(JoinJunctionList({r.Text()})).size(), 1);
}

// An empty piece ends the list, so in the last case the E2 row is lost although it is well formed.
// Code that builds a list must therefore never put an empty row in it.
TEST(JunctionList, SplittingStopsAtTheFirstEmptyPiece) {
  const struct {
    const char *Name;
    QString Stored;
    int Rows;
  } cases[] = {
      {"empty", "", 0},
      {"one without its separator", "E1|x|1|1|0|0", 1},
      {"two", "E1|x|1|1|0|0" + Not + "E2|y|1|1|0|0" + Not, 2},
      {"an empty piece in between", "E1|x|1|1|0|0" + Not + Not + "E2|y|1|1|0|0" + Not, 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SplitJunctionList(c.Stored).size(), c.Rows) << c.Name;
  EXPECT_EQ(JoinJunctionList({}), "");
}

TEST(JunctionList, DefaultRowsLeaveOutThePlaceholders) {
  const QStringList rows = DefaultJunctionRows();
  // Four lines of the junction table are placeholders and give no row.
  EXPECT_EQ(rows.size(), JunctionTableLineCount - 4);
  for (const QString &text : rows) {
    const TJunctionRow r = TJunctionRow::Parse(text);
    EXPECT_TRUE(IsStandardJunctionCode(r.Code)) << qPrintable(r.Code);
    EXPECT_EQ(r.Description, r.Code);
    EXPECT_EQ(r.Length, 0);
    EXPECT_DOUBLE_EQ(r.Psi, GetJunctionPsiValue(r.Code, 2));
    EXPECT_EQ(r.Source, 2);
    EXPECT_EQ(r.Origin, 0);
  }
  EXPECT_TRUE(TJunctionRow::Parse(rows.at(0)).Code == "E1");
}

TEST(JunctionList, RowsToEditFollowTheFlushFlag) {
  // The steps build on one dwelling and their order matters: flag 34 is set while the list is
  // still empty, then a list is stored, then the flag is cleared with that list in place.
  TSAP_10_Dwelling d;
  EXPECT_EQ(JunctionRowsToEdit(d).size(), JunctionTableLineCount - 4) << "a new dwelling";
  d.SetAB(34, true);
  EXPECT_TRUE(JunctionRowsToEdit(d).isEmpty()) << "flushed once: no defaults again";
  d.SetAS(2, "E3|Sill|1.2000|0.0400|0|2" + Not);
  EXPECT_EQ(JunctionRowsToEdit(d).size(), 1);
  d.SetAB(34, false);
  EXPECT_EQ(JunctionRowsToEdit(d).size(), 1) << "a stored list wins over the defaults";
}

TEST(JunctionList, HeatLossAsTheGridShowsIt) {
  TJunctionRow r;
  r.Length = 2.5;
  r.Psi = 0.05;
  EXPECT_DOUBLE_EQ(JunctionRowHeatLoss(r), 0.125);
  EXPECT_DOUBLE_EQ(JunctionListHtb({r.Text()}), 0.125);
  // Each factor is taken as shown, to three decimals.
  r.Length = 1.0004;
  r.Psi = 0.0496;
  EXPECT_DOUBLE_EQ(JunctionRowHeatLoss(r), 0.05);
  TJunctionRow s;
  s.Length = 10;
  s.Psi = 0.1;
  // Text keeps four decimals, so the rounding to three happens in the sum: 0.05 for the first row
  // plus 1 for the second.
  EXPECT_NEAR(JunctionListHtb({r.Text(), s.Text()}), 1.05, 1e-12);
}

TEST(JunctionList, FlushAndImportedRows) {
  QStringList rows = {"E1|a|0.0000|0.5|2|0", "E3|b|1.0000|0.04|0|2", "E4|c|2.0000|0.05|0|0",
                      "E3|d|0.0000|0.04|0|2"};
  EXPECT_TRUE(HasImportedJunctions(rows));
  // A copy, because both removals change the list they are given and each has to start from the
  // same four rows.
  QStringList flushed = rows;
  RemoveZeroLengthJunctions(flushed);
  EXPECT_EQ(flushed, (QStringList{rows.at(1), rows.at(2)}));
  // Returns how many rows went: the two whose last field is 2. The zero-length E1 row stays, since
  // length plays no part here.
  EXPECT_EQ(RemoveImportedJunctions(rows), 2);
  EXPECT_EQ(rows, (QStringList{"E1|a|0.0000|0.5|2|0", "E4|c|2.0000|0.05|0|0"}));
  EXPECT_FALSE(HasImportedJunctions(rows));
}

class JunctionsFromOpenings : public ::testing::Test {
protected:
  void SetUp() override {
    Window = AddSap10OpeningType(D, "Windows (1)", otcWindow, 1.4, sgtDouble);
    Wall = AddSap10Element(D, "wall", id_ExposedWall, "Walls (1)", 0.25, 100, 0, false);
  }
  // Sizes are in millimetres and the area in square metres: 1200 by 1050 gives 1260000 / 1e6 =
  // 1.26. The current count serves as the key, so each opening gets a different one.
  void AddOpening(int mmWide, int mmHigh, const QString &description = QString()) {
    Wall->GlassCollection->AddObject(QString::number(Wall->GlassCollection->Count()),
                                     new TGlassElementSap10("w", Window, mmWide * mmHigh / 1e6,
                                                            id_Front, description, 0, mmWide,
                                                            mmHigh, 2, 0, 0));
  }
  TSAP_10_Dwelling D;
  TSAP10_OpeningType *Window = nullptr;
  TElement *Wall = nullptr;
};

TEST_F(JunctionsFromOpenings, OneSetPerOpening) {
  AddOpening(1200, 1050, "Kitchen");
  const QStringList rows = JunctionRowsFromOpenings(D, "E2", false);
  ASSERT_EQ(rows.size(), 3);
  const struct {
    const char *Code;
    double Length;
  } expected[] = {{"E3", 1.2}, {"E2", 1.2}, {"E4", 2.1}};
  // The sill and the lintel are as long as the opening is wide, 1.2. The jambs are two sides of
  // 1.05, so 2.1. The lintel row takes the code passed in, E2.
  for (int i = 0; i < 3; ++i) {
    const TJunctionRow r = TJunctionRow::Parse(rows.at(i));
    EXPECT_EQ(r.Code, expected[i].Code);
    EXPECT_DOUBLE_EQ(r.Length, expected[i].Length);
    // Psi is looked up with 1 while the row stores source 0, so the two numbers are not
    // interchangeable, although the default rows use 2 for both.
    EXPECT_DOUBLE_EQ(r.Psi, GetJunctionPsiValue(r.Code, 1));
    EXPECT_EQ(r.Source, 0);
    EXPECT_EQ(r.Origin, 2);
    EXPECT_TRUE(r.Description.startsWith("Window")) << qPrintable(r.Description);
    EXPECT_TRUE(r.Description.endsWith(", Kitchen")) << qPrintable(r.Description);
  }
  EXPECT_EQ(rows.at(0).section('|', 2, 2), "1.2000");
  EXPECT_EQ(rows.at(2).section('|', 2, 2), "2.1000");
}

TEST_F(JunctionsFromOpenings, CombinedGivesThreeRowsWhateverTheCount) {
  for (int openings : {0, 1, 3}) {
    // The wall is shared by the passes, so openings of the previous pass must go first.
    Wall->GlassCollection->Clear();
    for (int i = 0; i < openings; ++i)
      AddOpening(1000, 500);
    const QStringList rows = JunctionRowsFromOpenings(D, "E1", true);
    ASSERT_EQ(rows.size(), 3) << openings;
    EXPECT_EQ(TJunctionRow::Parse(rows.at(0)).Description, "Openings sills");
    EXPECT_EQ(TJunctionRow::Parse(rows.at(1)).Code, "E1");
    EXPECT_EQ(TJunctionRow::Parse(rows.at(1)).Description, "Openings lintels");
    EXPECT_EQ(TJunctionRow::Parse(rows.at(2)).Description, "Openings jambs");
    // Each opening is 1 m wide and has two jambs of 0.5 m, so both lengths equal the number of
    // openings. Without openings the three rows still come, with length 0.
    EXPECT_DOUBLE_EQ(TJunctionRow::Parse(rows.at(0)).Length, openings * 1.0);
    EXPECT_DOUBLE_EQ(TJunctionRow::Parse(rows.at(2)).Length, openings * 1.0);
  }
}

TEST(JunctionSource, Markers) {
  // Values on either side of the range -1 to 2 get the question mark, so an unknown stored source
  // still has something to show.
  const struct {
    int Source;
    const char *Marker;
  } cases[] = {{-1, "[D]"}, {0, "[GA]"}, {1, "[NGA]"}, {2, "[C]"}, {3, "[?]"}, {-2, "[?]"}};
  for (const auto &c : cases)
    EXPECT_EQ(JunctionSourceMarker(c.Source), c.Marker) << c.Source;
}

} // namespace

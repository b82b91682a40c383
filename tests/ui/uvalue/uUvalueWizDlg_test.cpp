// The wall U-value wizard: the published rows of its tables reached through the four groups,
// the rows each choice reads, "n/a" for an incomplete choice, the cascade of the groups, the
// element description for the caller and the table check.

#include "TestSupport.h"
#include "uDelphiFormat.h"
#include "uUvalueWizDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// The label text is compared with this word for word, so the double space before "specified" is
// part of the expected wording.
const QString NaNote = QStringLiteral("n/a signals the U-value will be greater than 0.7 and will "
                                      "not comply with Part L or you haven't  specified all "
                                      "options");

// Each test gets its own dialog, so no choice carries over from one test to the next. SetUp shows
// it and waits until it is exposed, because the tests below click with mouse events and check
// visibility.
class UvalueWizard : public ::testing::Test {
protected:
  void SetUp() override {
    Dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dlg));
  }

  // Works through a mouse event instead of setting the index, so the group's own reaction to a
  // click runs too. The assertion on a missing button leaves this helper alone; the calling test
  // goes on after the failure.
  static void Click(TWizRadioGroup *group, int index) {
    QRadioButton *b = group->Button(index);
    ASSERT_NE(b, nullptr) << qPrintable(group->title()) << " item " << index;
    // The click lands 8 pixels from the left edge, on the round indicator. The centre of a button
    // stretched wider than its caption can lie outside the part that reacts.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }
  // Wall type, option and thickness; the block comes last so that every block can be tried.
  void Choose(int wall, int option, int thickness) {
    // The order matters: the wall type refills the options and the option refills the thicknesses,
    // so clicking in another order would pick from the old lists.
    Click(Dlg.WallTypeRG, wall);
    Click(Dlg.OptionRG, option);
    // An option with one thickness has it chosen already by the dialog, so the click is left out
    // when the wanted item is set.
    if (Dlg.ThicknessRG->ItemIndex() != thickness)
      Click(Dlg.ThicknessRG, thickness);
  }
  // isHidden() tells whether the note itself was hidden. isVisible() would also turn false when
  // the whole dialog is closed.
  bool NoteShown() const { return !Dlg.naNoteST->isHidden(); }

  TUvalueWizDlg Dlg;
};

// As the dialog shows an entry: a choice without a published value reads "n/a".
QString Hundredths(int v) {
  // 59 becomes "0.59". Both 0, an empty table cell, and -1, a lookup without a result, become
  // "n/a".
  return v > 0 ? Format("%0.2f", v / 100.0) : QStringLiteral("n/a");
}

// The table row of an option and thickness, as the tables are laid out.
int ExpectedRow(int wall, int option, int thickness) {
  // Worked out apart from UvalueWiz, so that an error in its row arithmetic shows. Full fill has
  // 1, 2, 3 and 3 thicknesses of three rows each, which gives the starts 0, 3, 9 and 18; option 3
  // with thickness 2 is row 18 + 6 = 24. The solid wall has 1, 1, 2, 2 and 2 thicknesses of one
  // row each, so option 4 with thickness 1 is row 7.
  static const int fullFillBase[] = {0, 3, 9, 18};
  static const int solidBase[] = {0, 1, 2, 4, 6};
  switch (wall) {
  case 0:
    return 3 * option + thickness;
  case 1:
    return 6 * option + 3 * thickness;
  case 2:
    return fullFillBase[option] + 3 * thickness;
  default:
    return solidBase[option] + thickness;
  }
}

} // namespace

// The figures are written out here, so a wrong number in the tables fails.
// EveryChoiceReadsItsRowAndColumn compares with TableEntry() and would not notice one.
TEST_F(UvalueWizard, PublishedRowsShowThroughTheGroups) {
  struct Row {
    const char *what;
    int wall, option, thickness;
    std::vector<int> hundredths; // one per block
  } rows[] = {
      {"clear cavity row 0", 0, 0, 0, {59, 56, 54, 49, 66, 58, 50, 71, 63}},
      {"clear cavity row 8", 0, 2, 2, {28, 27, 27, 25, 29, 27, 25, 30, 29}},
      {"partial fill row 0", 1, 0, 0, {53, 50, 44, 58, 51, 45, 62, 55}},
      {"full fill row 24", 2, 3, 2, {26, 25, 24, 27, 25, 24, 28, 27}},
      {"solid wall row 0", 3, 0, 0, {57, 48, 43, 76, 73, 61, 85, 80}},
      {"solid wall row 7", 3, 4, 1, {24, 22, 21, 27, 27, 25, 28, 28}},
  };
  for (const Row &r : rows) {
    Choose(r.wall, r.option, r.thickness);
    // The count is checked before the loop, so that the figures and the blocks on offer pair up
    // one to one.
    ASSERT_EQ(Dlg.CorbeltRG->Items().size(), qsizetype(r.hundredths.size())) << r.what;
    for (size_t block = 0; block < r.hundredths.size(); ++block) {
      Click(Dlg.CorbeltRG, int(block));
      EXPECT_EQ(Dlg.UvalueText(), Hundredths(r.hundredths[block])) << r.what << " block " << block;
      EXPECT_FALSE(NoteShown()) << r.what;
    }
  }
}

// Every offered choice reads its own row (a partial fill never rows 1, 2, 4, 5 and the like)
// and the block's column.
TEST_F(UvalueWizard, EveryChoiceReadsItsRowAndColumn) {
  for (int wall = 0; wall < UvalueWiz::WallTypeCount; ++wall) {
    Click(Dlg.WallTypeRG, wall);
    const int options = int(Dlg.OptionRG->Items().size());
    for (int option = 0; option < options; ++option) {
      Click(Dlg.OptionRG, option);
      // Read after the option click, because that click refills the group. The number of options
      // above is read after the wall click for the same reason.
      const int thicknesses = int(Dlg.ThicknessRG->Items().size());
      for (int t = 0; t < thicknesses; ++t) {
        // With a single thickness this clicks a button that is already checked, and a radio button
        // stays checked then.
        Click(Dlg.ThicknessRG, t);
        const int row = ExpectedRow(wall, option, t);
        for (int block = 0; block < int(Dlg.CorbeltRG->Items().size()); ++block) {
          Click(Dlg.CorbeltRG, block);
          EXPECT_EQ(Dlg.UvalueText(), Hundredths(UvalueWiz::TableEntry(wall, row, block)))
              << "wall " << wall << " option " << option << " thickness " << t << " block "
              << block;
        }
      }
    }
  }
}

// Only the published rows hold values; every other choice looks up as none, never as a figure
// of our own.
TEST(UvalueWizardTables, OnlyThePublishedRowsHoldValues) {
  // Pairs of wall type and table row. The comparison below works both ways: a listed row must have
  // a figure in each column, and an unlisted row must have 0 throughout.
  const std::set<std::pair<int, int>> published = {{0, 0}, {0, 8}, {1, 0}, {2, 24}, {3, 0}, {3, 7}};
  for (int w = 0; w < UvalueWiz::WallTypeCount; ++w)
    for (int r = 0; r < UvalueWiz::TableRows(w); ++r)
      for (int c = 0; c < UvalueWiz::TableColumns(w); ++c)
        EXPECT_EQ(UvalueWiz::TableEntry(w, r, c) > 0, published.count({w, r}) == 1)
            << w << " [" << r << "][" << c << "]";
  // LookupUvalue() takes wall, block, option, thickness, so this is row 1 of the clear cavity. The
  // table holds 0 there, but the lookup answers -1.
  EXPECT_EQ(UvalueWiz::LookupUvalue(0, 0, 0, 1), -1) << "clear cavity row 1 is not published";
  EXPECT_EQ(UvalueWiz::LookupUvalue(0, 0, 0, 0), 59);
}

TEST(UvalueWizardTables, ShapesChoicesAndRange) {
  struct Shape {
    int rows, columns, blocks, options;
    const char *caption;
  } shapes[] = {{9, 9, 9, 3, "Internal finish"},
                {30, 8, 8, 5, "Cavity insulation"},
                {27, 8, 8, 4, "Full cavity fill"},
                {8, 8, 8, 5, "Internal finish"}};
  // The row counts above follow from these lists. Clear cavity has 9 thicknesses at one row each,
  // partial fill 10 at three rows (30), full fill 9 at three rows (27) and the solid wall 8 at one
  // row. A thickness added here needs its rows in the table as well.
  const QList<QStringList> thicknesses[] = {
      {{"22mm", "30mm", "40mm"}, {"27mm", "35mm", "50mm"}, {"30mm", "40mm", "50mm"}},
      {{"25mm", "50mm"}, {"30mm", "40mm"}, {"30mm", "50mm"}, {"12mm", "20mm"}, {"25mm", "30mm"}},
      {{"50mm"}, {"65mm", "75mm"}, {"50mm", "65mm", "75mm"}, {"50mm", "65mm", "100mm"}},
      {{"13mm"}, {"12.5mm"}, {"22mm", "40mm"}, {"27mm", "50mm"}, {"30mm", "50mm"}},
  };
  EXPECT_EQ(UvalueWiz::WallTypes(),
            (QStringList{"Clear cavity", "Partial fill", "Full fill", "Solid wall"}));
  for (int w = 0; w < UvalueWiz::WallTypeCount; ++w) {
    const Shape &s = shapes[w];
    EXPECT_EQ(UvalueWiz::TableRows(w), s.rows) << w;
    EXPECT_EQ(UvalueWiz::TableColumns(w), s.columns) << w;
    EXPECT_EQ(UvalueWiz::Blocks(w).size(), s.blocks) << w;
    EXPECT_EQ(UvalueWiz::Options(w).size(), s.options) << w;
    EXPECT_EQ(UvalueWiz::OptionCaption(w), s.caption) << w;
    for (int o = 0; o < s.options; ++o)
      EXPECT_EQ(UvalueWiz::Thicknesses(w, o), thicknesses[w][o]) << w << " option " << o;
    for (int r = 0; r < s.rows; ++r)
      for (int c = 0; c < s.columns; ++c) {
        const int v = UvalueWiz::TableEntry(w, r, c);
        // The entries are hundredths, so a filled cell lies between 0.21 and 0.85, and 0 marks an
        // empty one.
        EXPECT_TRUE(v == 0 || (v >= 21 && v <= 85)) << w << " [" << r << "][" << c << "] = " << v;
      }
  }
  // The solid wall's blocks are the thick ones.
  for (const QString &b : UvalueWiz::Blocks(3)) {
    // A block name without a number in front of "mm" converts to 0 and fails the range below.
    const int mm = b.left(b.indexOf("mm")).toInt();
    EXPECT_TRUE(mm >= 190 && mm <= 300) << qPrintable(b);
  }
  EXPECT_EQ(UvalueWiz::Options(2).mid(0, 2),
            (QStringList{"Blown glass wool", "Blown mineral wool"}));
  EXPECT_EQ(UvalueWiz::Options(3).mid(0, 2), (QStringList{"L/wt Plaster", "Plasterboard on dabs"}));
  // The grades match by name while their thicknesses differ: three each for the clear cavity, two
  // each for the solid wall.
  EXPECT_EQ(UvalueWiz::Options(3).mid(2), UvalueWiz::Options(0)) << "the same three grades";
}

TEST(UvalueWizardTables, OutOfRangeChoicesLookUpNothing) {
  // The last two cases are the subtle ones. Full fill option 0 has one thickness, so thickness 1
  // would compute row 3, which exists but belongs to option 1. Block 8 is valid for the clear
  // cavity but one too many for the solid wall, although row 7 there has figures.
  struct Case {
    int wall, block, option, thickness;
  } cases[] = {{-1, 0, 0, 0}, {4, 0, 0, 0},  {0, -1, 0, 0}, {0, 9, 0, 0}, {0, 0, -1, 0},
               {0, 0, 3, 0},  {0, 0, 0, -1}, {0, 0, 0, 3},  {2, 0, 0, 1}, {3, 8, 4, 1}};
  for (const Case &c : cases)
    EXPECT_EQ(UvalueWiz::LookupUvalue(c.wall, c.block, c.option, c.thickness), -1)
        << c.wall << " " << c.block << " " << c.option << " " << c.thickness;
}

TEST_F(UvalueWizard, IncompleteChoiceShowsNaWithItsNote) {
  EXPECT_EQ(Dlg.windowTitle(), "U-value Wizard");
  EXPECT_EQ(Dlg.UvalueText(), "n/a");
  EXPECT_TRUE(NoteShown());
  EXPECT_EQ(Dlg.naNoteST->text(), NaNote);
  EXPECT_EQ(Dlg.UvalueST->toolTip(),
            "n/a signals the Uvalue will be greater than 0.7 and will not comply with Part L");
  Click(Dlg.WallTypeRG, 0);
  EXPECT_EQ(Dlg.UvalueText(), "n/a");
  // Here the block is chosen before option and thickness, so the result may not depend on the
  // block being the last click.
  Click(Dlg.CorbeltRG, 2);
  EXPECT_EQ(Dlg.UvalueText(), "n/a");
  Click(Dlg.OptionRG, 2);
  EXPECT_EQ(Dlg.UvalueText(), "n/a") << "three thicknesses: none chosen yet";
  EXPECT_TRUE(NoteShown());
  Click(Dlg.ThicknessRG, 2);
  // Option 2 with thickness 2 is row 3 * 2 + 2 = 8, a published row, so the note goes away as the
  // figure appears.
  EXPECT_EQ(Dlg.UvalueText(), Hundredths(UvalueWiz::TableEntry(0, 8, 2)));
  EXPECT_FALSE(NoteShown());
  EXPECT_TRUE(Dlg.WallDescription().startsWith(UvalueWiz::DescriptionPrefix()));
}

TEST_F(UvalueWizard, SingleThicknessIsChosenAtOnce) {
  Click(Dlg.WallTypeRG, 2);
  EXPECT_EQ(Dlg.OptionRG->title(), "Full cavity fill");
  Click(Dlg.CorbeltRG, 0);
  Click(Dlg.OptionRG, 0);
  EXPECT_EQ(Dlg.OptionRG->ItemText(), "Blown glass wool");
  EXPECT_EQ(Dlg.ThicknessRG->Items(), QStringList{"50mm"});
  EXPECT_EQ(Dlg.ThicknessRG->ItemIndex(), 0);
  EXPECT_EQ(Dlg.UvalueText(), Hundredths(UvalueWiz::TableEntry(2, 0, 0)));
  EXPECT_EQ(NoteShown(), UvalueWiz::TableEntry(2, 0, 0) == 0) << "the note goes with n/a";
  // The description depends on a complete choice, not on a figure. Row 0 of full fill is empty, so
  // the value reads "n/a" while the text is still built in full.
  EXPECT_EQ(Dlg.WallDescription(), UvalueWiz::DescriptionPrefix() +
                                       "Full fill, Blown glass wool, " + UvalueWiz::Blocks(2)[0] +
                                       " Corbelt 50mm thick.");
  // The block maker's own words, word for word.
  EXPECT_EQ(UvalueWiz::DescriptionPrefix(), "Corbelt Wall Specification : ");
}

TEST_F(UvalueWizard, NewWallTypeShowsNaUntilOptionAndThicknessAreChosenAgain) {
  Choose(0, 0, 0);
  Click(Dlg.CorbeltRG, 0);
  ASSERT_EQ(Dlg.UvalueText(), "0.59");
  Click(Dlg.WallTypeRG, 3);
  EXPECT_EQ(Dlg.UvalueText(), "n/a");
  EXPECT_TRUE(NoteShown());
  // The block is cleared along with the other choices, since the same index would mean a different
  // block in the new list.
  EXPECT_EQ(Dlg.CorbeltRG->ItemIndex(), -1);
  EXPECT_EQ(Dlg.CorbeltRG->Items(), UvalueWiz::Blocks(3));
  EXPECT_EQ(Dlg.OptionRG->Items(), UvalueWiz::Options(3));
  EXPECT_EQ(Dlg.OptionRG->title(), "Internal finish");
  EXPECT_EQ(Dlg.ThicknessRG->Items(), UvalueWiz::Thicknesses(0, 0)) << "kept until an option";
  EXPECT_TRUE(Dlg.WallDescription().isEmpty());
  Click(Dlg.CorbeltRG, 7);
  EXPECT_EQ(Dlg.UvalueText(), "n/a");
  Click(Dlg.OptionRG, 3);
  EXPECT_EQ(Dlg.ThicknessRG->Items(), (QStringList{"27mm", "50mm"}));
  EXPECT_EQ(Dlg.UvalueText(), "n/a");
  Click(Dlg.ThicknessRG, 1);
  // Solid wall option 3 starts at row 4, so its second thickness is row 5; block 7 is the last
  // column.
  EXPECT_EQ(Dlg.UvalueText(), Hundredths(UvalueWiz::TableEntry(3, 5, 7)));
}

TEST_F(UvalueWizard, ButtonsCloseWithTheirResults) {
  // Partial fill, option 2, thickness 1 reads row 6 * 2 + 3 * 1 = 15. The choice has to outlast
  // the closing, as the caller reads it afterwards.
  Choose(1, 2, 1);
  Click(Dlg.CorbeltRG, 3);
  QTest::mouseClick(Dlg.UseBtn, Qt::LeftButton);
  EXPECT_FALSE(Dlg.isVisible());
  EXPECT_EQ(Dlg.result(), QDialog::Accepted);
  // What the caller reads after closing.
  EXPECT_EQ(Dlg.UvalueText(), Hundredths(UvalueWiz::TableEntry(1, 15, 3)));
  EXPECT_EQ(Dlg.WallDescription(), UvalueWiz::DescriptionPrefix() + "Partial fill, " +
                                       UvalueWiz::Options(1)[2] + ", " + UvalueWiz::Blocks(1)[3] +
                                       " Corbelt 50mm thick.");
  // Shown again because the first button closed the dialog, and the second click needs a visible
  // one.
  Dlg.show();
  QTest::mouseClick(Dlg.CancelBtn, Qt::LeftButton);
  EXPECT_FALSE(Dlg.isVisible());
  EXPECT_EQ(Dlg.result(), QDialog::Rejected);
}

TEST_F(UvalueWizard, DoubleClickOnTheFourthNumberShowsTheChecksums) {
  ASSERT_EQ(Dlg.ThicknessNumberST->text(), "4.");
  EXPECT_FALSE(Dlg.ChecksumsMemo->isVisible());
  QTest::mouseDClick(Dlg.ThicknessNumberST, Qt::LeftButton);
  ASSERT_TRUE(Dlg.ChecksumsMemo->isVisible());
  EXPECT_EQ(Dlg.ChecksumsMemo->geometry(), Dlg.rect()) << "shown over the dialog";
  // Each table lists its column sums first and then its row sums, one line each. The split also
  // shows that no line break follows the last sum, as that would add an empty line.
  const QStringList lines = Dlg.ChecksumsMemo->toPlainText().split('\n');
  // 1 heading + columns and rows of 9x9, 30x8, 27x8 and 8x8.
  ASSERT_EQ(lines.size(), 1 + 18 + 38 + 35 + 16);
  EXPECT_EQ(lines[0], "Checksums:-");
  int column0 = 0, row0 = 0;
  for (int r = 0; r < 9; ++r)
    column0 += UvalueWiz::TableEntry(0, r, 0);
  for (int c = 0; c < 9; ++c)
    row0 += UvalueWiz::TableEntry(0, 0, c);
  // Rows 0 and 8 are the filled ones, so the first column adds up to 59 + 28 = 87 and the line
  // reads "8 0 87 ", with the space at its end.
  EXPECT_EQ(lines[1], Format("8 0 %d ", column0)) << "last row, column, column sum";
  EXPECT_EQ(row0, 59 + 56 + 54 + 49 + 66 + 58 + 50 + 71 + 63);
  EXPECT_EQ(lines[10], Format("0 8 %d ", row0)) << "row, last column, row sum";
  EXPECT_EQ(lines[19], Format("29 0 %d ",
                              [] {
                                int s = 0;
                                for (int r = 0; r < 30; ++r)
                                  s += UvalueWiz::TableEntry(1, r, 0);
                                return s;
                              }()))
      << "the partial-fill table follows";
  EXPECT_EQ(lines.last(), Format("7 7 %d ", 24 + 22 + 21 + 27 + 27 + 25 + 28 + 28));
  // The click goes to the viewport, because a text edit receives its mouse events there and not on
  // its frame.
  QTest::mouseClick(Dlg.ChecksumsMemo->viewport(), Qt::LeftButton);
  EXPECT_FALSE(Dlg.ChecksumsMemo->isVisible());
}

TEST_F(UvalueWizard, Screenshot) {
  Choose(1, 2, 1);
  Click(Dlg.CorbeltRG, 3);
  QApplication::processEvents();
  EXPECT_TRUE(Dlg.grab().save(vuvtest::ScreenshotDir() + "/uvalue_wizard.png"));
  // The widest groups: nine blocks and the plasterboard grades, with the note shown.
  Click(Dlg.WallTypeRG, 0);
  // Nothing is chosen for the block or the thickness after the new wall type, so this picture has
  // the "n/a" state.
  Click(Dlg.OptionRG, 2);
  QApplication::processEvents();
  EXPECT_TRUE(Dlg.grab().save(vuvtest::ScreenshotDir() + "/uvalue_wizard_na.png"));
  // A button narrower than its size hint would cut off its caption. The check after the loop does
  // the same for the height of the wrapped note.
  for (QRadioButton *b : Dlg.findChildren<QRadioButton *>())
    EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text());
  EXPECT_GE(Dlg.naNoteST->height(), Dlg.naNoteST->heightForWidth(Dlg.naNoteST->width()));
}

// The text rules the worksheet lines are rewritten with.

#include "TestSupport.h"
#include "uWorksheetText.h"

#include <gtest/gtest.h>

namespace {

// Runs the string functions behind the worksheet columns over fixed inputs and expected outputs.
// They pad and align text, cut the box number from a line, split its values into tokens and part a
// details element into title and rest.
TEST(WorksheetText, PaddingAndAlignmentNeverCutALongerText) {
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadRight("abcdef", 5), "abcdef");
  EXPECT_EQ(PadJoin("2", "  + ", 15), "2  +           ");
  EXPECT_EQ(PadJoin("12345678901234", " = ", 15), "12345678901234 = ");
  EXPECT_EQ(RightAlign("2", 3), "  2");
  EXPECT_EQ(RightAlign("1234", 3), "1234");
  // A run of blanks at the end shrinks to one blank too; it is not trimmed away.
  EXPECT_EQ(CollapseBlanks("a  b   c d    "), "a b c d ");
}

TEST(WorksheetText, TheBoxNumberIsEverythingFromTheFirstParenthesis) {
  struct TCase {
    const char *Text, *Value, *Box;
  } cases[] = {
      {"2 160 (6a)", "2 160", "(6a)"},
      {" 45.5 2.4 109.2 (1a) (2a) (3a) ", "45.5 2.4 109.2", "(1a) (2a) (3a)"},
      {"(26)", "", "(26)"},
      {"no box here ", "no box here ", ""},
      {"", "", ""},
  };
  // The value is trimmed only when a box was found: "no box here " keeps its last blank. Several
  // boxes in a row stay together as one text.
  for (const TCase &c : cases) {
    const TBoxSplit s = SplitBox(QString::fromLatin1(c.Text));
    EXPECT_EQ(s.Value, c.Value) << c.Text;
    EXPECT_EQ(s.BoxNo, c.Box) << c.Text;
  }
}

TEST(WorksheetText, TokensAreReadAsACommaTextList) {
  // Blanks and commas both part tokens, but a run of blanks is one break while two commas hold an
  // empty token between them, and a comma at the end adds one more. Inside quotes a doubled quote
  // stands for one.
  struct TCase {
    const char *Text;
    QStringList Tokens;
  } cases[] = {
      {"2 160", {"2", "160"}},
      {"  1.0   2.0  ", {"1.0", "2.0"}},
      {"1,2,,3", {"1", "2", "", "3"}},
      {"1,", {"1", ""}},
      {"\"a b\" c", {"a b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"", {}},
      {"   ", {}},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(CommaTokens(QString::fromLatin1(c.Text)), c.Tokens) << c.Text;
}

TEST(WorksheetText, ADetailsElementSplitsAtItsColonElseAtThreeBlanks) {
  struct TCase {
    const char *Text, *Title, *Rest;
  } cases[] = {
      {"Door: 1.85 1.00 1.85 (26)", "Door:", " 1.85 1.00 1.85 (26)"},
      {"Windows (Uw = 1.20): 14.2 1.1 (27)", "Windows (Uw = 1.20):", " 14.2 1.1 (27)"},
      {"Party wall   45.0 45.0 (32)", "Party wall", "45.0 45.0 (32)"},
      {"no separator", "", ""},
  };
  // The colon stays with the title and the blank after it with the rest, while the three blanks
  // are dropped. Without either separator both parts are empty, so the text itself is not handed
  // back.
  for (const TCase &c : cases) {
    const TDetailSplit s = SplitDetail(QString::fromLatin1(c.Text));
    EXPECT_EQ(s.Title, c.Title) << c.Text;
    EXPECT_EQ(s.Rest, c.Rest) << c.Text;
  }
}

} // namespace

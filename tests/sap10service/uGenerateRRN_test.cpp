// Report reference numbers: UPRN forms, the date and random parts, the check digit, the
// reordering by the position tables and the printed form.

#include "uGenerateRRN.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Works on a copy, since remove edits in place. With the hyphens gone, printed position p is found
// at index p - 1, which the position checks below rely on.
QString Digits(const QString &RRN) {
  return QString(RRN).remove(QLatin1Char('-'));
}

// digitValue gives -1 for a character that is not a digit; qMax turns that into 0, so such a
// character leaves the sum unchanged.
int SumOfDigits(const QString &Text) {
  int sum = 0;
  for (QChar c : Text)
    sum += qMax(0, c.digitValue());
  return sum;
}

} // namespace

// A number missing or repeated in a row would send two joined digits to one printed place and lose
// one of them. The row is sorted as a copy, so the shared table keeps its order.
TEST(GenerateRRN, EveryPositionTableIsAnArrangementOfOneToNineteen) {
  for (const auto &row : TGenerateRRN::PositionTables()) {
    std::array<std::int32_t, 19> sorted = row;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 19; ++i)
      EXPECT_EQ(sorted[size_t(i)], i + 1);
  }
}

TEST(GenerateRRN, UprnFormsAreAcceptedOrRefused) {
  const TDateTime date = EncodeDate(2025, 1, 9);
  const struct {
    const char *UPRN;
    // The prefix is stripped before the length test, so "UPRN-" is refused with an empty rest. The
    // prefix match is case-sensitive: "upRN-" stays in the text that the message names.
    const char *Refused; // the rest named in the message; nullptr: accepted
  } cases[] = {
      {"UPRN-0123456789", nullptr},
      {"NPRN-0123456789", nullptr},
      {"0123456789", nullptr},
      {"UPRN-012345678901", nullptr},
      {"01234567890", "01234567890"},
      {"UPRN-01234A6789", "01234A6789"},
      {"UPRN-", ""},
      {"upRN-0123456789", "upRN-0123456789"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.UPRN);
    QString rrn;
    try {
      TGenerateRRN::GenerateRRN(c.UPRN, 3, date, 7, rrn);
      EXPECT_EQ(c.Refused, nullptr) << "accepted as " << rrn.toStdString();
      EXPECT_TRUE(IsRRN(rrn)) << rrn.toStdString();
    } catch (const TQEL_GenerateRRN_Exception &e) {
      ASSERT_NE(c.Refused, nullptr) << e.what();
      EXPECT_EQ(e.Message(),
                QStringLiteral("UPRN (%1) must be 10 or 12 digits in Length").arg(c.Refused));
      // A refusal must leave the output untouched, so a caller never sees a half-built number.
      EXPECT_TRUE(rrn.isEmpty());
    }
  }
}

TEST(GenerateRRN, DateAndRandomParts) {
  EXPECT_EQ(TGenerateRRN::DateDigits(EncodeDate(2025, 1, 9)), "250109");
  // Each odd digit d becomes 10 - d and even digits stay: in 250109 the 5 stays 5, the 1 becomes 9
  // and the 9 becomes 1, giving 250901.
  EXPECT_EQ(TGenerateRRN::SwapOddDigits("250109"), "250901");
  EXPECT_EQ(TGenerateRRN::SwapOddDigits("1357902468"), "9753102468");
  EXPECT_EQ(TGenerateRRN::RandomDigits(7), "07");
  EXPECT_EQ(TGenerateRRN::RandomDigits(42), "42");
  // A negative argument asks for a random draw. Repeating it makes it likely that a value below
  // ten comes up, which must still be padded to two digits.
  for (int i = 0; i < 50; ++i) {
    const QString drawn = TGenerateRRN::RandomDigits(-1);
    ASSERT_EQ(drawn.size(), 2);
    ASSERT_TRUE(drawn[0].isDigit() && drawn[1].isDigit());
  }
}

TEST(GenerateRRN, TenDigitUprnKeepsEveryDigitReorderedThenTheCheckDigit) {
  // 10 UPRN digits, 6 swapped date digits, 2 random digits and the 3 passed as second argument
  // make 19. Their sum is 45 + 17 + 7 + 3 = 72, and 72 % 7 gives check digit 2.
  const QString joined = QStringLiteral("0123456789") + "250901" + "07" + "3";
  ASSERT_EQ(joined.size(), 19);
  const int check = SumOfDigits(joined) % 7;
  EXPECT_EQ(TGenerateRRN::CheckDigit(joined), check);

  QString rrn;
  TGenerateRRN::GenerateRRN("UPRN-0123456789", 3, EncodeDate(2025, 1, 9), 7, rrn);
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{4}-\\d{4}-\\d{4}-\\d{4}$").match(rrn).hasMatch());
  const QString digits = Digits(rrn);
  ASSERT_EQ(digits.size(), 20);
  // The check digit also picks the table: 2 % 4 is row 2. An entry is the 1-based printed place of
  // the joined digit with the same index.
  const auto &row = TGenerateRRN::PositionTables()[size_t(check % 4)];
  for (int i = 0; i < 19; ++i)
    EXPECT_EQ(digits[row[size_t(i)] - 1], joined[i]) << "joined position " << i + 1;
  EXPECT_EQ(digits.right(1), QString::number(check));

  QString again;
  TGenerateRRN::GenerateRRN("UPRN-0123456789", 3, EncodeDate(2025, 1, 9), 7, again);
  EXPECT_EQ(again, rrn);
}

TEST(GenerateRRN, TwelveDigitUprnKeepsTheReorderedNineteenAndTheTwentiethCharacter) {
  // 12 + 6 + 2 + 1 gives 21 characters for 20 places. The table places the first 19 and the
  // twentieth, here the 7 of "07", is copied as it is; the check digit (65 % 7 = 2) still picks
  // the row but is not printed.
  const QString joined = QStringLiteral("100023336956") + "250901" + "07" + "3";
  ASSERT_EQ(joined.size(), 21);
  const int check = SumOfDigits(joined) % 7;
  QString rrn;
  TGenerateRRN::GenerateRRN("UPRN-100023336956", 3, EncodeDate(2025, 1, 9), 7, rrn);
  const QString digits = Digits(rrn);
  ASSERT_EQ(digits.size(), 20);
  const auto &row = TGenerateRRN::PositionTables()[size_t(check % 4)];
  for (int i = 0; i < 19; ++i)
    EXPECT_EQ(digits[row[size_t(i)] - 1], joined[i]) << "joined position " << i + 1;
  EXPECT_EQ(digits[19], joined[19]);
}

TEST(GenerateRRN, TheFormIsFiveGroupsOfFourDigits) {
  EXPECT_TRUE(IsRRN(BlankRRN));
  EXPECT_TRUE(IsRRN("1234-5678-9012-3456-7890"));
  // One digit short, one too many, wrong separators, a letter, and a good number inside a longer
  // text: the whole string has to match, not just a part of it.
  for (const char *bad :
       {"", "1234-5678-9012-3456-789", "1234-5678-9012-3456-78901", "1234 5678 9012 3456 7890",
        "1234-5678-9012-3456-789a", "../../x?q=1234-5678-9012-3456-7890"})
    EXPECT_FALSE(IsRRN(bad)) << bad;
}

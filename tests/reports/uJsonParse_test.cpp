// The worksheet JSON tree: nodes found by exact member name, numbers as written, members in
// document order, and what is not an object gives no root without raising.

#include "TestSupport.h"
#include "uJsonParse.h"

#include <gtest/gtest.h>

namespace {

// Feeds short JSON texts to TJsonParse and walks the TJSONItem tree it builds. Parse replaces the
// tree, Root gives its top node or null, and from there Items lists the children in order, GetPair
// finds a member's node and GetPairValue its text. Tests that go down the tree check Root first,
// since the calls after it go through that pointer. Remarks on literals such as true are read from
// Diagnostics, and StripQuotes is tried on its own at the end.
TEST(JsonParse, AWorksheetObjectGivesRootKindAndMember) {
  TJsonParse parse;
  parse.Parse(QStringLiteral("{\"DER\":{\"Title\":\"T\"}}"));
  TJSONItem *root = parse.Root();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Items().size(), 1u);
  TJSONItem *der = root->GetPair(QStringLiteral("DER"));
  ASSERT_NE(der, nullptr);
  // GetPair hands out the node that sits in the tree and not a copy, so the caller holds a pointer
  // into the tree.
  EXPECT_EQ(der, root->Items().front().get());
  EXPECT_EQ(der->PairName(), "DER");
  ASSERT_EQ(der->Items().size(), 1u);
  EXPECT_EQ(der->Items().front()->PairName(), "Title");
  EXPECT_TRUE(der->Items().front()->Items().empty()) << "a string has no children";
  EXPECT_EQ(der->GetPairValue(QStringLiteral("Title")), "T");
  EXPECT_EQ(root->GetPair(QStringLiteral("der")), nullptr) << "names match exactly";
  // The text of an absent member is "Not Found" and not an empty string; to ask whether a member
  // exists, use GetPair and test for null.
  EXPECT_EQ(der->GetPairValue(QStringLiteral("Date")), "Not Found");
  EXPECT_TRUE(parse.Diagnostics().isEmpty());
}

TEST(JsonParse, NumbersKeepTheirTextAndMembersTheirOrder) {
  TJsonParse parse;
  // The doubled backslashes leave the JSON escapes in the text, so it is the parser that has to
  // turn them into characters.
  parse.Parse(QStringLiteral("{\"z\":1.50,\"a\":-0.0e+2,\"m\":\"x \\\"y\\\" \\u00b3\"}"));
  ASSERT_NE(parse.Root(), nullptr);
  const auto &items = parse.Root()->Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->PairName(), "z");
  EXPECT_EQ(items[1]->PairName(), "a");
  EXPECT_EQ(items[2]->PairName(), "m");
  // The value is the text as written. A round trip through a floating point number would lose the
  // trailing zero of 1.50 and the exponent of -0.0e+2.
  EXPECT_EQ(parse.Root()->GetPairValue(QStringLiteral("z")), "1.50");
  EXPECT_EQ(parse.Root()->GetPairValue(QStringLiteral("a")), "-0.0e+2");
  EXPECT_EQ(parse.Root()->GetPairValue(QStringLiteral("m")), QString::fromUtf8("x \"y\" \xC2\xB3"));
  EXPECT_TRUE(items[0]->Items().empty()) << "a number has no children";
}

TEST(JsonParse, ArrayElementsThatAreObjectsGetTheirMembers) {
  TJsonParse parse;
  parse.Parse(QStringLiteral("{\"s\":{\"Details\":[\"Door: 1 2 (26)\",{\"k\":\"v\"},[3]]}}"));
  ASSERT_NE(parse.Root(), nullptr);
  TJSONItem *details = parse.Root()->GetPair("s")->GetPair("Details");
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->Items().size(), 3u);
  // An array element has no name, so it is not a pair and its text comes from ValueText.
  EXPECT_FALSE(details->Items()[0]->IsPair());
  EXPECT_EQ(details->Items()[0]->ValueText(), "Door: 1 2 (26)");
  EXPECT_TRUE(details->Items()[0]->Items().empty());
  // The members of an object in an array hang directly below the element's node, with no node
  // between them, so GetPairValue works on the element itself. The inner array [3] likewise has
  // its one number as a child.
  ASSERT_EQ(details->Items()[1]->Items().size(), 1u);
  EXPECT_EQ(details->Items()[1]->GetPairValue("k"), "v");
  ASSERT_EQ(details->Items()[2]->Items().size(), 1u);
  EXPECT_EQ(details->Items()[2]->Items()[0]->ValueText(), "3");
  // An object's text form is the JSON it was read from, written compactly.
  EXPECT_EQ(parse.Root()->GetPairValue("s"),
            "{\"Details\":[\"Door: 1 2 (26)\",{\"k\":\"v\"},[3]]}");
}

TEST(JsonParse, TrueFalseAndNullGetANodeAndOneDiagnosticLineEach) {
  TJsonParse parse;
  parse.Parse(QStringLiteral("{\"a\":true,\"b\":[false],\"c\":null,\"d\":\"kept\"}"));
  ASSERT_NE(parse.Root(), nullptr);
  ASSERT_EQ(parse.Root()->Items().size(), 4u);
  EXPECT_EQ(parse.Root()->GetPairValue("a"), "true");
  EXPECT_TRUE(parse.Root()->GetPair("a")->Items().empty());
  ASSERT_EQ(parse.Root()->GetPair("b")->Items().size(), 1u);
  EXPECT_TRUE(parse.Root()->GetPair("b")->Items()[0]->Items().empty());
  EXPECT_EQ(parse.Root()->GetPairValue("c"), "null");
  EXPECT_EQ(parse.Root()->GetPairValue("d"), "kept") << "the rest of the tree is built";
  // The lines come in document order: the true of a, the false inside the array of b, then the
  // null of c. The string d adds none.
  EXPECT_EQ(parse.Diagnostics(),
            QStringList({"Unhandled ClassName TJSONTrue", "Unhandled ClassName TJSONFalse",
                         "Unhandled ClassName TJSONNull"}));
}

TEST(JsonParse, TextThatIsNotAJsonObjectGivesNoRoot) {
  struct TCase {
    const char *Text;
  } cases[] = {
      {"[{\"DER\":{}}]"},   // a top-level array
      {"\"DER\""},          // a string
      {""},                 // nothing
      {"{\"DER\":"},        // cut short
      {"{\"a\":1} x"},      // something after the object
      {"{'a':1}"},          // not JSON quotes
      {"{\"a\":01}"},       // a number JSON does not allow
      {"{\"a\":\"\x01\"}"}, // a raw control character
      {"<html>502 Bad Gateway</html>"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text);
    // A new parser for each text, so that the null root comes from this text and not from an
    // earlier case.
    TJsonParse parse;
    // Bad input is reported by the null root alone. A reply that is an HTML error page, as in the
    // last row, must not raise, so callers test Root instead of catching.
    EXPECT_NO_THROW(parse.Parse(QString::fromUtf8(c.Text)));
    EXPECT_EQ(parse.Root(), nullptr);
  }
}

TEST(JsonParse, NestingDeeperThanTheLimitIsNotRead) {
  // Gives Depth arrays one inside the other: 3 makes [[[]]].
  const auto nested = [](int Depth) {
    return QString(Depth, QLatin1Char('[')) + QString(Depth, QLatin1Char(']'));
  };
  TJsonParse parse;
  // The object around the arrays is a level too, so JsonMaxDepth - 1 arrays make exactly
  // JsonMaxDepth levels, which must still be read.
  parse.Parse(QStringLiteral("{\"a\":%1}").arg(nested(JsonMaxDepth - 1)));
  EXPECT_NE(parse.Root(), nullptr);
  // Far beyond the limit, on the parser that has just held a good tree: the null root shows both
  // that the text was refused and that the earlier tree is gone.
  parse.Parse(QStringLiteral("{\"a\":%1}").arg(nested(100000)));
  EXPECT_EQ(parse.Root(), nullptr);
}

TEST(JsonParse, ASecondParseReplacesTheFirstTree) {
  TJsonParse parse;
  parse.Parse(QStringLiteral("{\"DER\":{\"Title\":\"first\"},\"TER\":{}}"));
  ASSERT_NE(parse.Root(), nullptr);
  parse.Parse(QStringLiteral("{\"TER\":{\"Title\":\"second\"}}"));
  ASSERT_NE(parse.Root(), nullptr);
  EXPECT_EQ(parse.Root()->Items().size(), 1u);
  EXPECT_EQ(parse.Root()->GetPair("DER"), nullptr);
  EXPECT_EQ(parse.Root()->GetPair("TER")->GetPairValue("Title"), "second");
  EXPECT_EQ(parse.Json(), "{\"TER\":{\"Title\":\"second\"}}");
  // A failed parse clears the tree as well; the good one from the call before does not stay
  // behind.
  parse.Parse(QStringLiteral("not json"));
  EXPECT_EQ(parse.Root(), nullptr);
}

TEST(JsonParse, StripQuotesTakesOnePairOfEnclosingQuotesOnly) {
  // Quotes go only as a pair from both ends. A lone quote is first and last character at once and
  // must stay, and a text in two pairs loses just the outer one.
  struct TCase {
    const char *In, *Out;
  } cases[] = {{"\"a\"", "a"},         {"\"\"", ""}, {"\"", "\""}, {"\"a", "\"a"},
               {"\"\"a\"\"", "\"a\""}, {"a", "a"},   {"", ""}};
  for (const TCase &c : cases)
    EXPECT_EQ(StripQuotes(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out)) << c.In;
}

} // namespace

/*
 * Checks the helpers that read fields out of records separated by "|": searching lists of records,
 * reading a leading code, padding records from older layouts, and picking numbered fields from
 * heat source and Appendix Q lines. The numbered getters count fields from 1, and a field beyond
 * the end of a record reads as zero or empty. The generated lines give each field a value tied to
 * its number, so a getter that is one field out returns a visibly wrong value.
 */
#include "Sap_VarFields.h"

#include <gtest/gtest.h>

namespace {

TEST(SapVarFieldSearch, FirstAndLastMatches) {
  // "70|d" is there to show that keys are compared whole, not by how they begin.
  const QStringList list = {u"3|a"_qs, u"7|b|x"_qs, u"4|c|x"_qs, u"70|d"_qs, u"7|e|y"_qs};
  // The key "7" is on the 2nd and 5th lines (indices 1 and 4).
  EXPECT_EQ(IndexOfFirstField(list, u"7"_qs), 4);
  EXPECT_EQ(IndexOfRecordKey(list, u"7"_qs), 1);
  EXPECT_EQ(IndexOfFirstField(list, u"9"_qs), -1);
  EXPECT_EQ(IndexOfRecordKey(list, u"9"_qs), -1);
  // Field 3 is "x" at indices 1 and 2, and the later one is returned.
  EXPECT_EQ(IndexOfField(list, u"x"_qs, 3), 2);
  EXPECT_EQ(IndexOfField(list, u"y"_qs, 3), 4);
  EXPECT_EQ(IndexOfField(list, u""_qs, 3), 3); // a missing field reads empty
  EXPECT_EQ(IndexOfFirstField({}, u"7"_qs), -1);

  // With true only the key "4" has to match; with false the whole record must be equal.
  EXPECT_TRUE(ListContainsRecordKey(list, u"4|other"_qs, true));
  EXPECT_FALSE(ListContainsRecordKey(list, u"4|other"_qs, false));
  EXPECT_TRUE(ListContainsRecordKey(list, u"4|c|x"_qs, false));
  EXPECT_FALSE(ListContainsRecordKey(list, u"5|c|x"_qs, true));
}

TEST(SapVarFieldSearch, RecordCodes) {
  // Only a positive whole number counts as a code. Spaces around it are ignored, while zero,
  // negatives, decimals, text and empty records all give -1.
  const std::pair<const char *, int> cases[] = {
      {"12|name", 12}, {"1", 1},   {" 5 |x", 5}, {"0|x", -1},   {"abc|x", -1},
      {"-3|x", -1},    {"|x", -1}, {"", -1},     {"2.5|x", -1},
  };
  for (const auto &[record, expected] : cases)
    EXPECT_EQ(GetRecordCode(QString::fromUtf8(record)), expected) << record;
  EXPECT_EQ(GetRecordField1or2(u"a|b"_qs, 1), u"b"_qs);
  EXPECT_EQ(GetRecordField1or2(u"a|b"_qs, 0), u"a"_qs);
  // Index 1 gives the second field; 0 and 2 both give the first.
  EXPECT_EQ(GetRecordField1or2(u"a|b"_qs, 2), u"a"_qs);
}

// A record short of seven separators gets exactly three more at its end, however many it had: 4
// become 7, but 6 become 9.
TEST(SapVarOlderLayouts, PadRecordString7) {
  const struct {
    const char *record;
    const char *expected;
  } cases[] = {
      {"1|2|3|4|5|6|7|8", "1|2|3|4|5|6|7|8"}, // 7 separators: unchanged
      {"1|2|3|4|5", "1|2|3|4|5|||"},          // 4 separators: three empty fields
      {"1|2|3|4|5|6|7", "1|2|3|4|5|6|7|||"},  // 6 separators
      {"", "|||"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PadRecordString7(QString::fromUtf8(c.record)), QString::fromUtf8(c.expected))
        << c.record;
}

// Records with 9 or 19 separators stay as they are. Others get two empty fields after the fifth,
// so 7 separators become 9 and 18 become 20. With fewer than five fields the missing ones are
// filled in first: "1|2" grows to 4 separators, then takes 3 more.
TEST(SapVarOlderLayouts, PadRecordString18) {
  const QString nine = u"1|2|3|4|5|6|7|8|9|10"_qs;
  const QString nineteen = u"a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t"_qs;
  const struct {
    QString record;
    QString expected;
  } cases[] = {
      {nine, nine},
      {nineteen, nineteen},
      {u"1|2|3|4|5|6|7|8"_qs, u"1|2|3|4|5|||6|7|8"_qs},
      {u"a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s"_qs,
       u"a|b|c|d|e|||f|g|h|i|j|k|l|m|n|o|p|q|r|s"_qs}, // 18 separators
      {u"1|2"_qs, u"1|2||||||"_qs},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PadRecordString18(c.record), c.expected) << qPrintable(c.record);
  EXPECT_EQ(CountCharInText(u"a|b||c"_qs, u'|'), 3);
  EXPECT_EQ(CountCharInText(QString(), u'|'), 0);
}

TEST(SapVarHeatSources, FieldsByNumber) {
  QString line;
  // Field n holds n times 1.5, so field 20 reads 30; field 8 is the one text field.
  for (int n = 1; n <= 30; ++n)
    line += (n == 8 ? u"Boilers"_qs : QString::number(n * 1.5)) + u'|';
  EXPECT_DOUBLE_EQ(GetHeatSourceField1(line), 1.5);
  EXPECT_DOUBLE_EQ(GetHeatSourceField3(line), 4.5);
  // Kind and fuel are whole numbers in fields 4 and 5, so they use their own record: the generated
  // line would hold 6 and 7.5 there.
  EXPECT_EQ(GetHeatSourceKind(u"0|0|0|3|29"_qs), 3);
  EXPECT_EQ(GetHeatSourceFuelID(u"0|0|0|3|29"_qs), 29);
  EXPECT_DOUBLE_EQ(GetHeatSourceField7(line), 10.5);
  EXPECT_EQ(GetHeatSourceField8Str(line), u"Boilers"_qs);
  EXPECT_DOUBLE_EQ(GetHeatSourceField9(line), 13.5);
  EXPECT_DOUBLE_EQ(GetHeatSourceField20(line), 30);
  EXPECT_DOUBLE_EQ(GetHeatSourceField30(line), 45);
  // Old short records: missing fields read as zero or empty.
  EXPECT_DOUBLE_EQ(GetHeatSourceField30(u"1|2"_qs), 0);
  EXPECT_EQ(GetHeatSourceField8Str(u"1|2"_qs), QString());
  EXPECT_EQ(GetHeatSourceKind(QString()), 0);
}

TEST(SapVarAppendixQ, FieldsAndMonths) {
  QString line;
  for (int n = 1; n <= 33; ++n)
    line += QString::number(n) + u'|';
  EXPECT_DOUBLE_EQ(GetAppendixQField2(line), 2);
  EXPECT_EQ(GetAppendixQField3(line), 3);
  EXPECT_EQ(GetAppendixQField5(line), 5);
  EXPECT_EQ(GetAppendixQField8(line), 8);
  // Months 1 to 12 sit in fields 10 to 21, so month m is read from field m + 9.
  EXPECT_DOUBLE_EQ(GetAppendixQMonthValue(line, 1), 10);
  EXPECT_DOUBLE_EQ(GetAppendixQMonthValue(line, 12), 21);
  EXPECT_DOUBLE_EQ(GetAppendixQField22(line), 22);
  EXPECT_DOUBLE_EQ(GetAppendixQField33(line), 33);
  EXPECT_FALSE(IsAppendixQField9Unset(line));
  // Only -1 in field 9 means unset.
  EXPECT_TRUE(IsAppendixQField9Unset(u"1|2|3|4|5|6|7|8|-1|0"_qs));
  EXPECT_FALSE(IsAppendixQField9Unset(u"1|2"_qs)); // missing reads 0, not unset
  EXPECT_EQ(GetAppendixQField5(u"1|2|3|4|0"_qs), 0);
}

} // namespace

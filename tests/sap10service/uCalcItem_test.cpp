// The calculation result record: bands and colours of the ratings, the values read from both
// reply shapes, clearing, and the registration that gives every dwelling one and brings a
// stored result back with the dwelling's EPC XML.

#include "../epcxml/EpcFixtureDwellings.h"
#include "CalcReplies.h"
#include "Sap10TablesRegistration.h"
#include "uCalcItem.h"
#include "uOutsideXml.h"
#include "uSap10ServiceRegistration.h"
#include "uXML_SAP10_Reading.h"

#include <gtest/gtest.h>

using namespace calcreplies;

namespace {

// Ratings come in pairs on both sides of each band limit, such as 20 and 21 for G and F or 91 and
// 92 for B and A. The row of -1 stands for a rating that could not be read, and 0 and 150 show
// that G and A are not cut off at those values.
TEST(CalcItemBands, BandsAndColoursFollowTheRating) {
  struct TCase {
    int Rating;
    const char *Band;
    TRatingColour Colour;
  } cases[] = {
      {-1, "Invalid", {255, 0, 0}}, {0, "G", {233, 21, 59}},   {20, "G", {233, 21, 59}},
      {21, "F", {239, 128, 35}},    {38, "F", {239, 128, 35}}, {39, "E", {252, 170, 101}},
      {54, "E", {252, 170, 101}},   {55, "D", {255, 213, 0}},  {68, "D", {255, 213, 0}},
      {69, "C", {141, 206, 70}},    {80, "C", {141, 206, 70}}, {81, "B", {25, 180, 89}},
      {91, "B", {25, 180, 89}},     {92, "A", {0, 199, 129}},  {150, "A", {0, 199, 129}},
  };
  for (const TCase &c : cases) {
    TCalcItem item;
    // QString::arg replaces each %1, so one call puts the same number into both elements. It runs
    // before RatingsReply wraps the text, and the two bands checked below can therefore be
    // compared with one expected letter.
    item.SetCalcResults(RatingsReply(QStringLiteral("<Energy-Rating-Current>%1"
                                                    "</Energy-Rating-Current>"
                                                    "<Environmental-Impact-Current>%1"
                                                    "</Environmental-Impact-Current>")
                                         .arg(c.Rating)));
    EXPECT_EQ(item.SAPRating(), QString::fromLatin1(c.Band)) << c.Rating;
    EXPECT_EQ(item.EnvironmentaImpactRating(), QString::fromLatin1(c.Band)) << c.Rating;
    EXPECT_EQ(item.SAPRatingColor(), c.Colour) << c.Rating;
    // The display joins band and number, "F (38)" for 38. A reply with -1 still gives "Invalid
    // (-1)", because a text is held; the display is empty only in the tests where the record holds
    // no reply.
    EXPECT_EQ(item.SAPRatingDisplay(), QStringLiteral("%1 (%2)").arg(c.Band).arg(c.Rating));
  }
}

TEST(CalcItemResults, BothReplyShapesFillTheSameFieldsOnlyTheComplianceOneIsCompliance) {
  for (const bool compliance : {false, true}) {
    TCalcItem item;
    // The finding count is set before the reply and checked after it, since it belongs to the
    // caller and must not be reset by SetCalcResults.
    item.SetAnomalies(3);
    const QString reply = compliance ? ComplianceReply() : RatingsReply();
    item.SetCalcResults(reply);
    EXPECT_EQ(item.CalcResults(), reply);
    EXPECT_EQ(item.IsCompliance(), compliance);
    EXPECT_TRUE(item.IsValid());
    EXPECT_EQ(item.TER(), "20.1");
    EXPECT_EQ(item.DER(), "19.9");
    EXPECT_EQ(item.TFEE(), "45.2");
    EXPECT_EQ(item.DFEE(), "44.0");
    EXPECT_EQ(item.TPER(), "110.5");
    EXPECT_EQ(item.DPER(), "101.3");
    EXPECT_EQ(item.TDER(), "18.0");
    EXPECT_EQ(item.DDER(), "17.5");
    EXPECT_EQ(item.ISHD(), "12.0");
    EXPECT_EQ(item.DSHD(), "11.0");
    EXPECT_EQ(item.EnergyRatingCurrent(), 84);
    EXPECT_EQ(item.EnvironmentalImpactCurrent(), 88);
    EXPECT_EQ(item.SAPRatingDisplay(), "B (84)");
    EXPECT_EQ(item.Anomalies(), 3);
  }
}

TEST(CalcItemResults, AnEmptyReplyClearsTheResultsAndKeepsTheFindingCount) {
  TCalcItem item;
  item.SetAnomalies(2);
  // The compliance shape goes in first, so that the compliance flag is true and has to fall back
  // to false when the empty reply arrives.
  item.SetCalcResults(ComplianceReply());
  item.SetCalcResults(QString());
  EXPECT_FALSE(item.IsValid());
  EXPECT_FALSE(item.IsCompliance());
  EXPECT_TRUE(item.CalcResults().isEmpty());
  EXPECT_TRUE(item.DER().isEmpty());
  EXPECT_TRUE(item.DSHD().isEmpty());
  // Clearing leaves -1 in both ratings, whereas a newly made record holds 0. Code that looks for
  // "no rating" by number has to allow for both.
  EXPECT_EQ(item.EnergyRatingCurrent(), -1);
  EXPECT_EQ(item.EnvironmentalImpactCurrent(), -1);
  EXPECT_TRUE(item.SAPRatingDisplay().isEmpty());
  EXPECT_EQ(item.Anomalies(), 2);
}

TEST(CalcItemResults, ANewRecordHoldsNothingAndRatesZero) {
  TCalcItem item;
  EXPECT_FALSE(item.IsValid());
  EXPECT_EQ(item.EnergyRatingCurrent(), 0);
  // Rating 0 falls in band G, so SAPRating gives a letter even though no result is held. IsValid
  // or an empty display tells an unfilled record from a dwelling that really rates G.
  EXPECT_EQ(item.SAPRating(), "G");
  EXPECT_TRUE(item.SAPRatingDisplay().isEmpty());
}

TEST(CalcItemResults, MissingAndUnreadableValuesStayEmptyOrInvalid) {
  TCalcItem item;
  // Two kinds of gap in one reply: "eighty" is no number and the environmental impact is absent.
  // Both ratings end at -1, and neither stops the TER and DER beside them from being read.
  item.SetCalcResults(RatingsReply(QStringLiteral(
      "<TER>20.1</TER><DER>19.9</DER><Energy-Rating-Current>eighty</Energy-Rating-Current>")));
  EXPECT_TRUE(item.TFEE().isEmpty());
  EXPECT_EQ(item.TER(), "20.1");
  EXPECT_EQ(item.DER(), "19.9");
  EXPECT_EQ(item.EnergyRatingCurrent(), -1);
  EXPECT_EQ(item.EnvironmentalImpactCurrent(), -1);
  EXPECT_EQ(item.SAPRating(), "Invalid");

  // No Energy-Use at all: nothing read, the text kept.
  const QString bare = QStringLiteral("<SAP-Report><Report-Header/></SAP-Report>");
  // The same record is used again, so the TER of 20.1 from the first reply must be gone
  // afterwards. IsValid is still true here: it does not promise that values were read.
  item.SetCalcResults(bare);
  EXPECT_EQ(item.CalcResults(), bare);
  EXPECT_TRUE(item.IsValid());
  EXPECT_TRUE(item.TER().isEmpty());
  EXPECT_EQ(item.SAPRating(), "Invalid");
}

TEST(CalcItemResults, AReplyThatIsNotXmlRaisesKeepsTheTextAndDropsTheOldValues) {
  TCalcItem item;
  item.SetCalcResults(RatingsReply());
  const QString broken = QStringLiteral("<SAP-Report><Energy-Assessment>");
  // The elements are never closed, so parsing fails. The exception leaves the record changed: it
  // holds the new text with no values, not the earlier result.
  EXPECT_THROW(item.SetCalcResults(broken), ECalcResultsParse);
  EXPECT_EQ(item.CalcResults(), broken);
  EXPECT_TRUE(item.DER().isEmpty());
  EXPECT_EQ(item.EnergyRatingCurrent(), -1);
}

// Replies that break a limit of outside XML are refused before any tree is built, with the
// limit's message; the values of an earlier reply do not stay.
TEST(CalcItemResults, AReplyBeyondTheLimitsOfOutsideXmlIsRefusedWithTheLimitsMessage) {
  const QString reply = ComplianceReply();
  const int root = int(reply.indexOf(QStringLiteral("<SAP-Compliance-Report")));
  // root is the place of the root element's opening bracket and rootEnd the place just behind its
  // closing one. A DOCTYPE has to go in at root, after the XML declaration, and extra children go
  // in at rootEnd.
  const int rootEnd = int(reply.indexOf(u'>', root)) + 1;
  QString attributes;
  // Names run from a0 to a1000, which is 1001 different attributes and one more than the limit.
  // They must differ, because XML does not allow an attribute twice on one element.
  for (int i = 0; i < 1001; ++i)
    attributes += QStringLiteral(" a%1=\"\"").arg(i);
  QString blowUp = reply;
  // Expanded, 100,000 references to a text of 4,000 characters would make 400 million characters,
  // while the reply itself stays below the size limit. The replacement lies behind root, so the
  // offset taken from the unchanged reply still fits for the insert that follows.
  blowUp.replace(QStringLiteral("<TER>20.1"),
                 QStringLiteral("<TER>") + QStringLiteral("&e;").repeated(100000));
  blowUp.insert(root, QStringLiteral("<!DOCTYPE SAP-Compliance-Report [<!ENTITY e \"") +
                          QString(4000, u'x') + QStringLiteral("\">]>"));
  // Each reply is built to pass one limit. The 257 nested elements are too deep even without
  // counting the root, the offset 22 is the length of the opening bracket and root name, and
  // 12,000 small elements exceed the node limit together with those already in the reply.
  const struct {
    const char *What;
    QString Reply;
    QString Message;
  } cases[] = {
      {"entity blow-up", blowUp,
       "The XML document has a DOCTYPE declaration, which is not accepted in this document"},
      {"nesting",
       QString(reply).insert(rootEnd, QStringLiteral("<x>").repeated(257) +
                                          QStringLiteral("</x>").repeated(257)),
       "The XML document nests elements more than 256 deep"},
      {"attributes", QString(reply).insert(root + 22, attributes),
       "An element of the XML document has more than 1000 attributes"},
      // Ten times the largest real reply is 512 KB; a hostile server may send 64 MB.
      {"size", QString(reply).insert(rootEnd, QString(OutsideXmlCalcReplyLimits.MaxSize, u' ')),
       "The XML document is larger than 512 KB (524,288 bytes)"},
      // A small reply of many nodes would still cost a tree of some hundred times its size.
      {"nodes", QString(reply).insert(rootEnd, QStringLiteral("<x/>").repeated(12000)),
       "The XML document holds more than 12,000 elements, attributes and texts"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.What);
    TCalcItem item;
    // A good reply goes in first; without it the checks for empty values at the end would pass on
    // a record that never held any.
    item.SetCalcResults(RatingsReply());
    try {
      item.SetCalcResults(c.Reply);
      ADD_FAILURE() << "accepted";
    } catch (const ECalcResultsParse &e) {
      // Where in the reply, except for its size.
      const QString message = QString::fromUtf8(e.what());
      EXPECT_TRUE(message.startsWith(c.Message.contains(u" bytes)")
                                         ? u"Invalid calculation result: "_qs
                                         : u"Invalid calculation result (line 1, column "_qs))
          << qPrintable(message);
      EXPECT_TRUE(message.endsWith(c.Message)) << qPrintable(message);
    }
    EXPECT_TRUE(item.TER().isEmpty());
    EXPECT_TRUE(item.DER().isEmpty());
    EXPECT_EQ(item.EnergyRatingCurrent(), -1);
  }
}

// With the hooks registered a dwelling owns a record, a copy of the dwelling's record is a
// copy of the values, and the result goes out and comes back with the dwelling's EPC XML.
class CalcItemRegistration : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterSapTableSeams(); }
  // The hooks are set and cleared around each test, so none stay behind for tests outside this
  // fixture. The table registration above runs once for the whole suite.
  void SetUp() override { RegisterSap10ServiceHooks(); }
  void TearDown() override { ClearSap10ServiceHooks(); }
};

TEST_F(CalcItemRegistration, EveryDwellingOwnsARecordAndTheResultTravelsWithItsXml) {
  TEpcFixture source;
  ASSERT_NE(source.Sap10().CalcItem(), nullptr);
  source.Sap10().CalcItem()->SetCalcResults(ComplianceReply());
  const QString xml = source.Text();
  // Checked after the writing on purpose: the record must still hold its result once Text has run.
  ASSERT_TRUE(source.Sap10().CalcItem()->IsValid()) << "the writer's validation kept it";

  TEpcFixture target;
  // The target starts with an empty record of its own, so whatever it holds after the import can
  // only have come from the XML.
  EXPECT_FALSE(target.Sap10().CalcItem()->IsValid());
  QString result;
  TXML_SAP10_Import reader;
  reader.Import_SAP10_XML_FromString(xml, &target.D(), result);
  ASSERT_TRUE(result.isEmpty()) << result.toStdString();
  const TCalcItem *back = target.Sap10().CalcItem();
  EXPECT_EQ(back->CalcResults(), ComplianceReply());
  EXPECT_TRUE(back->IsCompliance());
  EXPECT_EQ(back->SAPRatingDisplay(), "B (84)");
}

TEST_F(CalcItemRegistration, AStoredResultThatNoLongerParsesIsDroppedNotFatal) {
  TEpcFixture d;
  // This is the hook for stored results, called here without a document. SetCalcResults on its own
  // would throw for this unclosed text and keep it; through the hook nothing is thrown and the
  // record ends up invalid.
  const auto &set = EpcXmlReadSeams().SetCalcResults;
  ASSERT_TRUE(set);
  set(d.Sap10().CalcItem(), QStringLiteral("<SAP-Report>"));
  EXPECT_FALSE(d.Sap10().CalcItem()->IsValid());
}

TEST_F(CalcItemRegistration, AStoredReplyBeyondTheLimitsIsDroppedAndTheDwellingStillReads) {
  TEpcFixture source;
  source.Sap10().CalcItem()->SetCalcResults(ComplianceReply());
  QString xml = source.Text();
  const QString open = QStringLiteral("<Calc-Results>"), close = QStringLiteral("</Calc-Results>");
  const int from = int(xml.indexOf(open)) + int(open.size());
  const int to = int(xml.indexOf(close, from));
  // Also stops the test when the closing tag is not found, as to is then -1, or when the element
  // is empty.
  ASSERT_GT(to, from) << "the writer stores the reply";
  const QString hostile =
      QStringLiteral("<!DOCTYPE r [<!ENTITY e \"") + QString(4000, u'x') + QStringLiteral("\">]>") +
      ComplianceReply().replace(QStringLiteral("<TER>20.1"), QStringLiteral("<TER>&e;&e;&e;"));
  // The reply is stored as text inside an element, so it has to be escaped. Unescaped, its markup
  // would become part of the dwelling's own document and break that instead of the stored reply.
  xml.replace(from, to - from, hostile.toHtmlEscaped());

  TEpcFixture target;
  // The target already holds a good result, so the import has to remove it and not merely skip the
  // stored one.
  target.Sap10().CalcItem()->SetCalcResults(RatingsReply());
  QString result;
  TXML_SAP10_Import reader;
  reader.Import_SAP10_XML_FromString(xml, &target.D(), result);
  EXPECT_TRUE(result.isEmpty()) << result.toStdString();
  EXPECT_EQ(target.D().BuildingDescription, source.D().BuildingDescription);
  EXPECT_FALSE(target.Sap10().CalcItem()->IsValid());
  EXPECT_TRUE(target.Sap10().CalcItem()->TER().isEmpty());
}

TEST_F(CalcItemRegistration, ACloneCopiesTheValuesAndClearEmptiesThem) {
  TEpcFixture d;
  d.Sap10().CalcItem()->SetCalcResults(RatingsReply());
  TCalcItem copy;
  // The destination comes first and the source second. The copy is a plain local record, so
  // cloning and clearing work without a dwelling around it.
  TObjectSeam<TCalcItem>::Get().Clone(&copy, d.Sap10().CalcItem());
  EXPECT_EQ(copy.DER(), "19.9");
  TObjectSeam<TCalcItem>::Get().Clear(&copy);
  EXPECT_FALSE(copy.IsValid());
}

} // namespace

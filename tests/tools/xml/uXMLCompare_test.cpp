// The comparison of two XML documents: how the elements of document 2 pair with those of
// document 1, the status of every pair, the counts, the non-geometry mode and the documents that
// cannot be compared.

#include "TestSupport.h"
#include "uOutsideXml.h"
#include "uXMLCompare.h"
#include "uXmlToolSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// status added later.
const char *StatusName(TValueCompare Status) {
  switch (Status) {
  case vcNotSet:
    return "NotSet";
  case vcSame:
    return "Same";
  case vcNumberSame:
    return "NumberSame";
  case vcDifferent:
    return "Different";
  case vcFile1Missing:
    return "File1Missing";
  case vcFile2Missing:
    return "File2Missing";
  case vcEnergyAssessmentGroup:
    return "EnergyAssessment";
  }
  // Reached only by a value that has no case above.
  return "?";
}

// Every pair, depth first: "<indent>name 1|name 2|status".
QStringList Pairs(const TXMLNodeObject *Pair, int Level = 0) {
  // A null pair gives no lines, so the function can be called on a comparison that left no tree.
  QStringList lines;
  if (!Pair)
    return lines;
  // Two blanks per level, and an empty name for the side that lacks the element. A Z found only in
  // document 2, two levels below the roots, reads "    |Z|File1Missing".
  lines << QString(2 * Level, ' ') +
               QStringLiteral("%1|%2|%3")
                   .arg(Pair->XmlFile1Node().isNull() ? QString() : Pair->XmlFile1Node().nodeName(),
                        Pair->XmlFile2Node().isNull() ? QString() : Pair->XmlFile2Node().nodeName(),
                        QLatin1String(StatusName(Pair->Status())));
  for (const auto &c : Pair->Children())
    lines << Pairs(c.get(), Level + 1);
  return lines;
}

// The order of the fields is the order of the braces in the table: {2, 1, 0, 0} means two numbers
// written differently, one different value and nothing missing.
struct TCounted {
  int NumberFormat, Different, File1Missing, File2Missing;
};

struct TPairCase {
  // Becomes the name of the gtest case, so it may hold only letters, digits and underscores and
  // must be unique in the table.
  const char *Name;
  const char *Document1;
  const char *Document2;
  // A missing element counts together with all that lies below it. The fourth SAP-Building-Part
  // with N, X and Y gives File1Missing 4.
  TCounted Counts;
  // The pairs below the roots' pair; empty to skip.
  std::vector<const char *> Pairs;
};

// Document 1 decides the status when only one side has text. Text in document 1 against children
// or nothing is Different; children or nothing in document 1 against text is NotSet and counts
// only the missing children. Pairs with children on both sides are NotSet too, outside
// Energy-Assessment. In the case of equal opening names, both W of document 2 go to the first W of
// document 1, so the second one's Name and U appear there as File1Missing (2), while D with its
// Name and U is File2Missing (3).
const TPairCase PairCases[] = {
    {"IdenticalDocumentsCountNothing",
     "<R><A>1</A><B><C>x</C></B></R>",
     "<R><A>1</A><B><C>x</C></B></R>",
     {0, 0, 0, 0},
     {"  A|A|Same", "  B|B|NotSet", "    C|C|Same"}},
    {"NumbersWrittenDifferentlyAreTheSameNumber",
     "<R><A>1.0</A><B>0.50</B><C>1,5</C></R>",
     "<R><A>1</A><B>0.5</B><C>1.5</C></R>",
     {2, 1, 0, 0},
     {"  A|A|NumberSame", "  B|B|NumberSame", "  C|C|Different"}},
    {"RepeatedElementsPairInOrderAndAFourthIsMissingWithAllBelowIt",
     "<R><SAP-Building-Part><N>1</N></SAP-Building-Part><SAP-Building-Part><N>2</N>"
     "</SAP-Building-Part><SAP-Building-Part><N>3</N></SAP-Building-Part></R>",
     "<R><SAP-Building-Part><N>1</N></SAP-Building-Part><SAP-Building-Part><N>2</N>"
     "</SAP-Building-Part><SAP-Building-Part><N>3</N></SAP-Building-Part><SAP-Building-Part>"
     "<N>4</N><X><Y>5</Y></X></SAP-Building-Part></R>",
     {0, 0, 4, 0},
     {"  SAP-Building-Part|SAP-Building-Part|NotSet", "    N|N|Same",
      "  SAP-Building-Part|SAP-Building-Part|NotSet", "    N|N|Same",
      "  SAP-Building-Part|SAP-Building-Part|NotSet", "    N|N|Same",
      "  |SAP-Building-Part|File1Missing", "    |N|File1Missing", "    |X|File1Missing",
      "      |Y|File1Missing"}},
    {"OpeningTypesOfOneNamePairWithTheFirstOfThatName",
     "<R><SAP-Opening-Type><Name>W</Name><U>1.4</U></SAP-Opening-Type>"
     "<SAP-Opening-Type><Name>D</Name><U>2</U></SAP-Opening-Type></R>",
     "<R><SAP-Opening-Type><Name>W</Name><U>1.4</U></SAP-Opening-Type>"
     "<SAP-Opening-Type><Name>W</Name><U>1.2</U></SAP-Opening-Type></R>",
     {0, 0, 2, 3},
     {"  SAP-Opening-Type|SAP-Opening-Type|NotSet", "    Name|Name|Same", "    U|U|Same",
      "    |Name|File1Missing", "    |U|File1Missing", "  SAP-Opening-Type||File2Missing",
      "    Name||File2Missing", "    U||File2Missing"}},
    {"OpeningTypesPairByNameWhateverTheirOrder",
     "<R><SAP-Opening-Type><Name>W</Name></SAP-Opening-Type>"
     "<SAP-Opening-Type><Name>D</Name></SAP-Opening-Type></R>",
     "<R><SAP-Opening-Type><Name>D</Name></SAP-Opening-Type>"
     "<SAP-Opening-Type><Name>W</Name></SAP-Opening-Type></R>",
     {0, 0, 0, 0},
     {}},
    {"ASap10DataBlockPairsWithASap2012One",
     "<R><SAP10-Data><A>1</A></SAP10-Data></R>",
     "<R><SAP2012-Data><A>1</A></SAP2012-Data></R>",
     {0, 0, 0, 0},
     {"  SAP10-Data|SAP2012-Data|NotSet", "    A|A|Same"}},
    {"TextAgainstChildrenIsDifferent",
     "<R><A>1</A></R>",
     "<R><A><B>1</B></A></R>",
     {0, 1, 1, 0},
     {"  A|A|Different", "    |B|File1Missing"}},
    {"ChildrenAgainstTextIsNotSet",
     "<R><A><B>1</B></A></R>",
     "<R><A>2</A></R>",
     {0, 0, 0, 1},
     {"  A|A|NotSet", "    B||File2Missing"}},
    {"BelowTheEnergyAssessmentOnlyWhatDocument2AddsCounts",
     "<R><Energy-Assessment><X>1</X><Y>2</Y></Energy-Assessment><A>1</A></R>",
     "<R><Energy-Assessment><X>9</X><Z>3</Z></Energy-Assessment><A>2</A></R>",
     {0, 1, 1, 0},
     {"  Energy-Assessment|Energy-Assessment|EnergyAssessment", "    X|X|EnergyAssessment",
      "    Y||EnergyAssessment", "    |Z|File1Missing", "  A|A|Different"}},
    {"TheRootsPairWhateverTheirNames",
     "<SAP-Report><A>1</A></SAP-Report>",
     "<SAP-Compliance-Report><A>1</A></SAP-Compliance-Report>",
     {0, 0, 0, 0},
     {"  A|A|Same"}},
    {"AnEmptyElementAgainstAValueIsNotSet",
     "<R><A/><B>1</B></R>",
     "<R><A>1</A><B/></R>",
     {0, 1, 0, 0},
     {"  A|A|NotSet", "  B|B|Different"}},
};

// Adds nothing to the base; it gives TEST_P and the instantiation below a suite name to share.
class XmlComparePairs : public ::testing::TestWithParam<TPairCase> {};

} // namespace

TEST_P(XmlComparePairs, PairsStatusesAndCounts) {
  const TPairCase &c = GetParam();
  TXMLCompare compare;
  compare.SetXmlString1(QString::fromUtf8(c.Document1));
  compare.SetXmlString2(QString::fromUtf8(c.Document2));
  compare.Compare();
  // Must be fatal: without a tree the list of pairs would be empty, and removeFirst may not be
  // called on an empty list.
  ASSERT_NE(compare.NodeItemRoot(), nullptr);
  const TCounts &n = compare.Counts();
  EXPECT_EQ(n.NumberSameFormatDifferent(), c.Counts.NumberFormat);
  EXPECT_EQ(n.Different(), c.Counts.Different);
  EXPECT_EQ(n.File1Missing(), c.Counts.File1Missing);
  EXPECT_EQ(n.File2Missing(), c.Counts.File2Missing);
  if (!c.Pairs.empty()) {
    QStringList expected;
    for (const char *p : c.Pairs)
      expected << QString::fromUtf8(p);
    QStringList pairs = Pairs(compare.NodeItemRoot());
    pairs.removeFirst(); // the roots' pair
    // Joined into one std::string each, so that a failure prints the whole tree in readable form
    // and not just the first line that differs.
    EXPECT_EQ(pairs.join('\n').toStdString(), expected.join('\n').toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, XmlComparePairs, ::testing::ValuesIn(PairCases),
                         [](const auto &Info) { return std::string(Info.param.Name); });

TEST(XmlCompare, ASecondComparisonReplacesTheFirstAndCountsAfresh) {
  TXMLCompare compare;
  compare.SetXmlString1("<R><A>1</A></R>");
  compare.SetXmlString2("<R><A>2</A></R>");
  compare.Compare();
  EXPECT_EQ(compare.Counts().Different(), 1);
  // Only document 2 is set again. Document 1 is kept from the first comparison, so 1 now meets 1
  // and the earlier difference must be gone.
  compare.SetXmlString2("<R><A>1</A></R>");
  compare.Compare();
  EXPECT_EQ(compare.Counts().Different(), 0);
  // Two lines, R and A: the second tree has not been added to the first.
  EXPECT_EQ(Pairs(compare.NodeItemRoot()).size(), 2);
}

TEST(XmlCompare, WithoutDocument2EverythingIsMissingInFile2) {
  TXMLCompare compare;
  compare.SetXmlString1("<R><A>1</A><B><C>2</C></B></R>");
  compare.Compare();
  // The four are R, A, B and C, so the root counts as well. A document 2 that was never set is no
  // error, unlike an empty document 1, which the next test expects to be refused.
  EXPECT_EQ(compare.Counts().File2Missing(), 4);
}

// A comparison that cannot be made leaves no tree behind, and the next one works.
TEST(XmlCompare, DocumentsThatCannotBeComparedLeaveNoTree) {
  // Message is only a part of the expected text, because the parser's wording around the line
  // number is not fixed here.
  const struct {
    const char *Name;
    const char *Document1;
    const char *Document2;
    const char *Message;
  } cases[] = {
      {"no side 1", "", "<R/>", "File 1 holds no XML to compare"},
      {"side 1 malformed", "<R><A></R>", "<R/>", "line 1"},
      {"side 2 malformed", "<R/>", "<R>", "line 1"},
      {"an opening type without a name", "<R><SAP-Opening-Type><U>1</U></SAP-Opening-Type></R>",
       "<R><SAP-Opening-Type><Name>W</Name></SAP-Opening-Type></R>",
       "Element Name not found in SAP-Opening-Type"},
      {"a document type", "<!DOCTYPE R [<!ENTITY e \"x\">]><R>&e;</R>", "<R/>", "DOCTYPE"},
  };
  for (const auto &c : cases) {
    TXMLCompare compare;
    // A comparison that succeeds comes first on the same object, so there is a tree that the
    // failing one has to remove. On a fresh object the null check at the end would prove nothing.
    compare.SetXmlString1("<R><A>1</A></R>");
    compare.SetXmlString2("<R><A>1</A></R>");
    compare.Compare();
    ASSERT_NE(compare.NodeItemRoot(), nullptr);
    compare.SetXmlString1(QString::fromUtf8(c.Document1));
    compare.SetXmlString2(QString::fromUtf8(c.Document2));
    // Written as try and catch because the message is examined too. An exception of another type
    // is not caught here and fails the test.
    try {
      compare.Compare();
      ADD_FAILURE() << c.Name << ": compared";
    } catch (const EXmlToolError &e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Message))) << c.Name << ": " << e.what();
    }
    EXPECT_EQ(compare.NodeItemRoot(), nullptr) << c.Name;
    EXPECT_EQ(compare.Counts().Different() + compare.Counts().File1Missing() +
                  compare.Counts().File2Missing() + compare.Counts().NumberSameFormatDifferent(),
              0)
        << c.Name;
  }
}

TEST(XmlCompare, DeeplyNestedDocumentsAreRefusedBeforeATreeIsBuilt) {
  // The limit is tested from both sides: one level more than OutsideXmlMaxDepth must throw,
  // exactly that many must pass.
  const int depth = OutsideXmlMaxDepth + 1;
  const QString deep = QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
  TXMLCompare compare;
  compare.SetXmlString1(deep);
  compare.SetXmlString2(deep);
  EXPECT_THROW(compare.Compare(), EXmlToolError);
  const int fits = OutsideXmlMaxDepth;
  // The object that has just thrown is used again, which also shows that a refusal does not spoil
  // it.
  compare.SetXmlString1(QString("<a>").repeated(fits) + QString("</a>").repeated(fits));
  compare.SetXmlString2(compare.XmlString1());
  EXPECT_NO_THROW(compare.Compare());
}

// ---- Non-geometry mode ----

namespace {

// A SAP 10 document whose header, assessment and geometry differ between the two forms.
QString Sap10Document(const QString &Variant) {
  // One arg call fills every %1 with the same text, so two variants differ at each of these
  // places. Property-Type and Pressure-Test are fixed and stay equal. Orientation stands both in
  // the property details and in SAP-Ventilation, so leaving it out at one level only would still
  // show.
  return QStringLiteral(
             "<SAP-Report><User-Interface-Name>%1</User-Interface-Name>"
             "<Report-Header><RRN>%1</RRN></Report-Header>"
             "<Energy-Assessment><Rating>%1</Rating></Energy-Assessment>"
             "<SAP10-Data><SAP-Property-Details><Property-Type>2</Property-Type>"
             "<SAP-Opening-Types><SAP-Opening-Type><Name>%1</Name></SAP-Opening-Type>"
             "</SAP-Opening-Types><SAP-Building-Parts><Area>%1</Area></SAP-Building-Parts>"
             "<Living-Area>%1</Living-Area><Orientation>%1</Orientation>"
             "<SAP-Ventilation><QEL-Open-Flues-Count>%1</QEL-Open-Flues-Count>"
             "<QEL-No-Of-Storeys>%1</QEL-No-Of-Storeys><Orientation>%1</Orientation>"
             "<Pressure-Test>1</Pressure-Test></SAP-Ventilation>"
             "</SAP-Property-Details></SAP10-Data><QEL-SAP-Project>%1</QEL-SAP-Project>"
             "</SAP-Report>")
      .arg(Variant);
}

} // namespace

TEST(XmlCompareNonGeometry, HeaderAssessmentAndGeometryAreLeftOut) {
  TXMLCompare compare;
  compare.SetXmlString1(Sap10Document("1"));
  compare.SetXmlString2(Sap10Document("2"));
  compare.Compare();
  // Shows first that the two documents do differ in the full comparison; otherwise the zero below
  // would say nothing about the mode.
  EXPECT_GT(compare.Counts().Different(), 5);
  // The texts stay as set. The new mode takes effect with the next Compare.
  compare.SetXMLCompareType(xctNonGeometry);
  compare.Compare();
  EXPECT_EQ(compare.Counts().Different(), 0);
  // Elements left out must vanish from both sides, not turn up as missing on one.
  EXPECT_EQ(compare.Counts().File1Missing() + compare.Counts().File2Missing(), 0);
  const QStringList pairs = Pairs(compare.NodeItemRoot());
  // Eight blanks are level 4: SAP-Report, SAP10-Data, SAP-Property-Details, SAP-Ventilation,
  // Pressure-Test. The line shows that the mode still compares what is not geometry and has not
  // simply dropped everything.
  EXPECT_TRUE(pairs.contains("        Pressure-Test|Pressure-Test|Same"))
      << pairs.join('\n').toStdString();
  EXPECT_FALSE(pairs.join('\n').contains("Orientation"));
}

TEST(XmlCompareNonGeometry, RequiredElementsMissingStopTheComparison) {
  // Each document gets one level further than the one before: no SAP10-Data, then no
  // SAP-Property-Details, then no SAP-Ventilation. The first also shows that SAP2012-Data does not
  // stand in for SAP10-Data here, although the two pair in the full comparison.
  const struct {
    const char *Document;
    const char *Message;
  } cases[] = {
      {"<SAP-Report><SAP2012-Data><SAP-Property-Details/></SAP2012-Data></SAP-Report>",
       "Element SAP10-Data not found in SAP-Report"},
      {"<SAP-Report><SAP10-Data><X/></SAP10-Data></SAP-Report>",
       "Element SAP-Property-Details not found in SAP10-Data"},
      {"<SAP-Report><SAP10-Data><SAP-Property-Details/></SAP10-Data></SAP-Report>",
       "Element SAP-Ventilation not found in SAP-Property-Details"},
  };
  for (const auto &c : cases) {
    TXMLCompare compare;
    compare.SetXMLCompareType(xctNonGeometry);
    // Document 1 is complete, so the message can only come from document 2.
    compare.SetXmlString1(Sap10Document("1"));
    compare.SetXmlString2(QString::fromUtf8(c.Document));
    try {
      compare.Compare();
      ADD_FAILURE() << c.Message << ": compared";
    } catch (const EXmlToolError &e) {
      // The whole message is compared, as it names both the missing element and the parent it was
      // looked for in.
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
    EXPECT_EQ(compare.NodeItemRoot(), nullptr);
  }
}

// ---- Files ----

TEST(XmlCompareFiles, AFileNameReadsTheFileAndAFileThatDoesNotReadChangesNothing) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.XML");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A UTF-8 mark followed by a two-byte letter. The mark must not reach the text, and the letter
  // must come back as one character.
  f.write("\xEF\xBB\xBF<R>T\xC5\xB4</R>");
  // Closing flushes the bytes; the comparer opens the file by its name and would otherwise find it
  // unfinished.
  f.close();
  TXMLCompare compare;
  compare.SetXmlFilename1(file);
  EXPECT_EQ(compare.XmlString1(), QString::fromUtf8("<R>T\xC5\xB4</R>"));
  EXPECT_THROW(compare.SetXmlFilename1(dir.filePath("missing.xml")), EXmlToolError);
  // Name and text must still belong together after the failure, so the name may change only once
  // the new file has been read.
  EXPECT_EQ(compare.XmlFilename1(), file);
  EXPECT_EQ(compare.XmlString1(), QString::fromUtf8("<R>T\xC5\xB4</R>"));
  // An empty name keeps the text.
  compare.SetXmlFilename1(QString());
  // The name is now empty while the text remains, so an empty file name does not mean that there
  // is nothing to compare.
  EXPECT_TRUE(compare.XmlFilename1().isEmpty());
  EXPECT_FALSE(compare.XmlString1().isEmpty());
}

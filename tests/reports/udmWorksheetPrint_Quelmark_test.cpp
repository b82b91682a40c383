// The worksheet print module's tables: how the service's lines are rewritten into columns,
// which rows move to which section, the month headings, the header and the identity's company
// block, and what a reply without a section gives.

#include "../sapmodel/Sap10DwellingBuilders.h"
#include "ReportsTestSupport.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "WorksheetJsonBuilder.h"
#include "uWorksheetText.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QImage>
#include <QSqlQuery>

using namespace reportstest;

namespace {

// One DataLines row read back as text, in the column order that Rows selects.
struct TRow {
  QString Section, Title, Value, BoxNo;
};

// FParse is declared before FModule, so it is destroyed after it; the module is handed a pointer
// that comes from the parser. FSheet holds the service reply a test is composing, and keeps its
// edits from one Setup to the next within a test.
class WorksheetPrintModule : public TReportsTest {
protected:
  // Parses the reply, gives its root to the module and sets up the kind.
  void Setup(const QString &Reply, TWorksheetType Kind = wtDER, int Identity = 0) {
    // A fatal assertion leaves only Setup, not the test that called it, so after a bad reply the
    // test body still runs on, with the module not set up from that reply.
    FParse.Parse(Reply);
    ASSERT_NE(FParse.Root(), nullptr) << qPrintable(Reply);
    FModule.SetItem(FParse.Root());
    FModule.SetupReportData(Kind, Identity);
  }
  std::vector<TRow> Rows(const QString &Section = QString()) const {
    QSqlQuery q(FModule.Database());
    // The order by ID matters because several tests pick rows by position and compare titles as
    // ordered lists.
    q.exec("select Section, Title, Value, BoxNo from DataLines order by ID");
    std::vector<TRow> rows;
    // An empty Section takes rows of every section, which is how a test proves that nothing at all
    // was written.
    while (q.next())
      if (Section.isEmpty() || q.value(0).toString() == Section)
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString()});
    return rows;
  }
  // Month names or column captions of one section, one entry per heading line; an empty list means
  // the section has none.
  QStringList Headings(const QString &Section) const {
    QSqlQuery q(FModule.Database());
    q.prepare("select Value from Headings where Section = :s order by ID");
    q.bindValue(":s", Section);
    q.exec();
    QStringList out;
    while (q.next())
      out << q.value(0).toString();
    return out;
  }
  QString Column(const char *Table, const char *Column) const {
    QSqlQuery q(FModule.Database());
    // Table and column names cannot be bound as SQL parameters, so they are put into the text
    // itself. Both come from literals in the tests.
    q.exec(QStringLiteral("select %1 from %2 where ID = 1").arg(Column, Table));
    // The marker differs from an empty string, so a check for "" cannot pass merely because the
    // row is missing.
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
  }
  // Returns the first row with that box. A missing box is a non-fatal failure and gives an empty
  // row, so the test goes on and its remaining checks still report.
  TRow Row(const QString &Section, const QString &Box) const {
    for (const TRow &r : Rows(Section))
      if (r.BoxNo == Box)
        return r;
    ADD_FAILURE() << "no row " << qPrintable(Box) << " in " << qPrintable(Section);
    return {};
  }

  TJsonParse FParse;
  TdmWorksheetPrint_Quelmark FModule;
  TWorksheetBuilder FSheet;
};

const QString Ventilation = QStringLiteral("2.0 Ventilation rate");
const QString HeatLoss = QStringLiteral("3. Heat losses and heat loss parameter");

TEST_F(WorksheetPrintModule, WithoutADwellingTwoTokenVentilationLinesGetTheBoxFactor) {
  // Factor is the multiplier expected in the printed text. Box (8) has none of its own and is
  // expected to show 0 as long as no dwelling is set.
  struct TCase {
    const char *Box;
    int Factor;
  } cases[] = {{"(6a)", 80}, {"(6b)", 20}, {"(6c)", 10}, {"(6d)", 20}, {"(6e)", 35},
               {"(6f)", 20}, {"(7a)", 10}, {"(7b)", 10}, {"(7c)", 40}, {"(8)", 0}};
  // Once the box is taken off, each line holds two tokens, 2 and 160. The count goes before the
  // factor and 160 is copied as the result, not worked out again: (6b) is expected to read 2 x 20
  // = 160.
  for (const TCase &c : cases)
    FSheet.Lines[Ventilation] << qMakePair(QStringLiteral("Line %1").arg(c.Box),
                                           QStringLiteral("2   160 %1").arg(c.Box));
  FSheet.Lines[Ventilation] << qMakePair(QStringLiteral("Three"), QStringLiteral("1 2 3 (6a)"));
  Setup(FSheet.Reply());
  const std::vector<TRow> rows = Rows("2");
  // Fatal, because the loop below indexes rows by case number; the extra one is the three-token
  // line.
  ASSERT_EQ(rows.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Box);
    EXPECT_EQ(rows[i].BoxNo, cases[i].Box);
    EXPECT_EQ(rows[i].Value, QStringLiteral("  2 x %1 =      160").arg(cases[i].Factor));
  }
  EXPECT_EQ(rows.back().Value, "1 2 3") << "only two-token lines are rebuilt";
  EXPECT_EQ(Headings("2").size(), 2);
}

// The counts on the left of each line come from the dwelling, while the service's text is kept
// whole at the end. The service value is deliberately unrelated to the counts, so the two sources
// cannot be mistaken for each other.
TEST_F(WorksheetPrintModule, WithADwellingVentilationLinesShowItsOwnCounts) {
  TSAP_10_Dwelling dwelling;
  TSAP_10_Data &v = *dwelling.SAP_10_Data();
  v.OpenChimneys = 1;
  v.OpenChimneysSecondary = 2;
  v.OpenChimneysOther = 3;
  v.FluesToOtherHeater = 4;
  v.BlockedChimneys = 5;
  dwelling.SAP_Data()->NumberOfFans = 3;
  dwelling.SetAI(0, 2); // passive vents
  dwelling.SAP_Data()->NumberOfFluelessGasFires = 1;
  // Has to come before Setup, since the lines are rewritten while the report data is set up.
  FModule.SetDwelling(&dwelling);
  for (const char *box : {"(6a)", "(6e)", "(6f)", "(7a)", "(7b)", "(7c)", "(8)"})
    FSheet.Lines[Ventilation] << qMakePair(QStringLiteral("Line %1").arg(box),
                                           QStringLiteral("9 99 %1").arg(box));
  Setup(FSheet.Reply());
  const QString service = PadRight("9 99", 9);
  // Joins text and separator and fills up with blanks on the right to 15 characters, so these
  // columns are left-aligned.
  const auto col = [](const char *Count, const char *Sep) { return PadJoin(Count, Sep, 15); };
  // Box (6a) adds up three counts: 1 + 2 + 3 = 6, then the factor 80. Box (6e) has the same shape
  // with 4 + 0 + 0 = 4 and the factor 35; the boxes after it show a single count.
  EXPECT_EQ(Row("2", "(6a)").Value, col("1", "  + ") + col("2", "  + ") + col("3", "  = ") +
                                        col("6", "  x 80 = ") + service);
  // The same line written out in full, so that the layout is also checked without the padding
  // helpers the module's text functions offer.
  EXPECT_EQ(Row("2", "(6a)").Value,
            "1  +           2  +           3  =           6  x 80 =      9 99     ");
  EXPECT_EQ(Row("2", "(6e)").Value, col("4", "  + ") + col("0", "  + ") + col("0", "  = ") +
                                        col("4", "  x 35 = ") + service);
  EXPECT_EQ(Row("2", "(6f)").Value, col("5", "  x 20 = ") + service);
  EXPECT_EQ(Row("2", "(7a)").Value, col("3", "  x 10 = ") + service);
  EXPECT_EQ(Row("2", "(7b)").Value, col("2", "  x 10 = ") + service);
  EXPECT_EQ(Row("2", "(7c)").Value, col("1", "  x 40 = ") + service);
  EXPECT_EQ(Row("2", "(8)").Value, "9 99") << "other boxes keep the service's value";
}

TEST_F(WorksheetPrintModule, RowsMoveToTheMonthlyVentilationVentLossAndLongEnergySections) {
  // Boxes (22) to (25) are expected in section 2a. The lines on either side, (20) and (26), stay
  // in section 2, which shows that the move ends again after (25).
  FSheet.Lines[Ventilation] = {{"Shelter", "0.85 (20)"},
                               {"Wind", "5 5 5 5 5 5 5 5 5 5 5 5 (22)"},
                               {"Wind factor", "1 1 1 1 1 1 1 1 1 1 1 1 (22a)"},
                               {"Effective", "1 1 1 1 1 1 1 1 1 1 1 1 (25)"},
                               {"After", "2 (26)"}};
  // From the "Vent loss" line on, the rows go to 3c, including HTC, whose own title does not say
  // so; Fabric, which comes before it, stays in 3b.
  FSheet.Lines[HeatLoss] = {{"Fabric", "54 (33)"},
                            {"Vent loss", "1 2 3 4 5 6 7 8 9 10 11 12 (38)"},
                            {"HTC", "9 9 9 9 9 9 9 9 9 9 9 9 (39)"}};
  // The two values are 20 and 21 characters long, one on each side of the limit: 20 stays in
  // section 9, 21 goes to 9a.
  FSheet.Lines["9. Energy requirements"] = {{"Short", "12345678901234567890 (201)"},
                                            {"Long", "123456789012345678901 (211)"}};
  Setup(FSheet.Reply());
  const auto titles = [&](const char *Section) {
    QStringList t;
    for (const TRow &r : Rows(Section))
      t << r.Title;
    return t;
  };
  EXPECT_EQ(titles("2"), QStringList({"Shelter", "After"}));
  EXPECT_EQ(titles("2a"), QStringList({"Wind", "Wind factor", "Effective"}));
  EXPECT_EQ(titles("3b"), QStringList({"Fabric"}));
  EXPECT_EQ(titles("3c"), QStringList({"Vent loss", "HTC"}));
  EXPECT_EQ(titles("9"), QStringList({"Short"}));
  EXPECT_EQ(titles("9a"), QStringList({"Long"}));

  // HTC keeps its box (39) but now stays in 3b, so that box alone does not start the move. The
  // second Setup also shows that rows of the previous reply are gone, not added to.
  FSheet.Lines[HeatLoss] = {{"Fabric", "54 (33)"}, {"HTC", "9 9 (39)"}};
  Setup(FSheet.Reply());
  EXPECT_EQ(titles("3b"), QStringList({"Fabric", "HTC"}));
  EXPECT_TRUE(Rows("3c").empty()) << "no \"Vent loss\": nothing moves";
}

TEST_F(WorksheetPrintModule, SectionColumnsAreAsWideAsTheLongestTokenPlusOne) {
  // The longest token, 123456, has 6 characters, so every column of the section is 7 wide and
  // right-aligned. The width is shared by all rows: 7.5 gets four blanks in front although its own
  // line is short.
  FSheet.Lines["5. Internal gains"] = {{"Metabolic", "1 22 333 4444 55555 123456 (66)"},
                                       {"Single", "7.5 (67)"}};
  Setup(FSheet.Reply());
  const std::vector<TRow> rows = Rows("5");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Value, "      1     22    333   4444  55555 123456");
  EXPECT_EQ(rows[1].Value, "    7.5");
  const QStringList heading = Headings("5");
  ASSERT_EQ(heading.size(), 1);
  EXPECT_TRUE(heading[0].startsWith("Jan"));
  const char *months[] = {"Feb", "Mar", "Apr", "May", "Jun", "Jul",
                          "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Jan stands at the start without padding and takes 3 characters; each later month fills a
  // 7-character column, so month m begins at 3 + 7 * m. The whole heading is 3 + 7 * 11 = 80
  // characters.
  for (int m = 0; m < 11; ++m)
    EXPECT_EQ(heading[0].mid(3 + 7 * m, 7), "    " + QString::fromLatin1(months[m]));
  EXPECT_EQ(heading[0].size(), 3 + 7 * 11);

  EXPECT_TRUE(Headings("4").isEmpty()) << "a section without tokens has no month heading";
  EXPECT_TRUE(Headings("1").isEmpty());
}

TEST_F(WorksheetPrintModule, HeatLossElementsGetTheColumnsOfTheirBoxAndTokenCount) {
  TSAP_10_Dwelling dwelling;
  // Both elements have no openings, so gross and net area are equal and the expected subtraction
  // shows 0.0000.
  TElement *wall =
      AddSap10Element(dwelling, "wall", id_ExposedWall, "Walls (1)", 0.18, 120.5, 0, true);
  AddSap10Element(dwelling, "roof", id_PitchedRoofsInsuBetweenJoist, "Roof (1)", 0.11, 45.5, 0,
                  false);
  // The detail lines below give the wall's area as 120.5000. With another net area the cases that
  // expect this wall's own name would fail for a reason unrelated to the column layout.
  ASSERT_EQ(Format("%.4f", wall->getNetArea()), "120.5000");

  // B is an empty column and K the placeholder printed when the line has no value for the last
  // column. Both are 12 wide like the filled ones, so that the columns stay under each other.
  const QString B(12, ' ');
  const QString K = PadRight("  _", 12);
  const auto c = [](const char *T, const char *Sep) { return PadJoin(T, Sep, 12); };
  // The box and the token count together choose the layout: (32) with three tokens, 45 9 405, puts
  // 45 in column one and 9 and 405 in columns four and five, while four tokens fill columns one to
  // four. With a dwelling, a (29a) line whose area equals the wall's 120.5000 takes the element's
  // name and grows to seven columns, 120.5000 - 0.0000 = 120.5000 x 0.18 = 21.69 and two more;
  // 99.0000 matches nothing and gets five. A combination without a layout keeps its tokens, with
  // runs of blanks reduced to one.
  struct TCase {
    const char *Detail;
    bool WithDwelling;
    QString Title, Value;
  } cases[] = {
      {"Door: 1.85 1.00 (26)", false, "Door:", c("1.85", " x ") + c("1.00", " ") + B + B + K},
      {"Door: 1.85 1.00 1.85 (26a)", false,
       "Door:", c("1.85", " x ") + c("1.00", " = ") + c("1.85", "   ") + B + K},
      {"Window: 1 2 3 4 (27)", false,
       "Window:", c("1", " x ") + c("2", " = ") + c("3", "   ") + B + K},
      {"Party: 45 9 405 (32)", false,
       "Party:", c("45", "   ") + B + B + c("9", "   ") + c("405", "")},
      {"Party: 1 2 3 4 (32)", false,
       "Party:", c("1", " x ") + c("2", " = ") + c("3", "   ") + c("4", "   ") + K},
      {"Party: 1 2 3 4 5 (32b)", false,
       "Party:", c("1", "   ") + c("2", "   ") + c("3", "   ") + c("4", "   ") + c("5", "")},
      {"Party: 1 2 3 4 (32c)", false,
       "Party:", c("1", "   ") + c("2", "   ") + c("3", "   ") + c("4", "   ") + K},
      {"Party: 1 2 3 (32d)", false, "Party:", c("1", "   ") + B + B + c("2", "   ") + c("3", "")},
      {"Party: 1 2 (32e)", false, "Party:", c("1", "   ") + B + B + c("2", "   ") + K},
      {"Floor: 1 2 3 4 5 (28a)", false,
       "Floor:", c("1", " x ") + c("2", " = ") + c("3", "   ") + c("4", "   ") + c("5", "")},
      {"Wall: 1 2 3 4 5 6 7 (29)", false, "Wall:",
       c("1", " x ") + c("2", " = ") + c("3", " x ") + c("4", " = ") + c("5", "   ") +
           c("6", "   ") + c("7", "")},
      {"Wall: 120.5000 0.18 21.69 60 7230 (29a)", false, "Wall:", "120.5000 0.18 21.69 60 7230"},
      {"Wall: 120.5000 0.18 21.69 60 7230 (29a)", true, "Walls (1)",
       c("120.5000", " - ") + c("0.0000", " = ") + c("120.5000", " x ") + c("0.18", " = ") +
           c("21.69", "   ") + c("60", "   ") + c("7230", "")},
      {"Wall: 99.0000 0.18 17.82 60 5940 (29a)", true, "Wall:",
       c("99.0000", " x ") + c("0.18", " = ") + c("17.82", "   ") + c("60", "   ") + c("5940", "")},
      {"Roof: 45.5000 0.11 5.01 9 409 (30)", true, "Roof (1)",
       c("45.5000", " - ") + c("0.0000", " = ") + c("45.5000", " x ") + c("0.11", " = ") +
           c("5.01", "   ") + c("9", "   ") + c("409", "")},
      {"Wall: 120.5000 0.18 21.69 60 7230 (29)", true, "Wall:",
       c("120.5000", " x ") + c("0.18", " = ") + c("21.69", "   ") + c("60", "   ") +
           c("7230", "")}, // (29) takes basement walls only
      {"Door: 1 2 3 4 5 6 (31)", false, "Door:", "1 2 3 4 5 6"},
      {"Door: 1   2    3 (28)", false, "Door:", "1 2 3"},
      {"Heat capacity   42.5 (34)", false, "Heat capacity", "42.5"},
  };
  for (const TCase &tc : cases) {
    SCOPED_TRACE(tc.Detail);
    // Set for every case, null included, because the module keeps its dwelling from one Setup to
    // the next and would otherwise carry it into a case that expects none.
    FModule.SetDwelling(tc.WithDwelling ? &dwelling : nullptr);
    // Replaces the whole list, so section 3a holds exactly the one row being checked.
    FSheet.HeatLossDetails = {QString::fromLatin1(tc.Detail)};
    Setup(FSheet.Reply());
    const std::vector<TRow> rows = Rows("3a");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Title, tc.Title);
    EXPECT_EQ(rows[0].Value, tc.Value);
  }
  // The fixture's module outlives the local dwelling, so the pointer is taken back here.
  FModule.SetDwelling(nullptr);
  EXPECT_EQ(Headings("3a1").size(), 2);
}

TEST_F(WorksheetPrintModule, SevenTokenOpeningsBecomeSevenColumnsOthersKeepTheirText) {
  // The first line has seven tokens after its title and becomes seven columns. The last one is
  // printed as the service sent it: the first six multiply to about 11.70, yet 11.80 is expected.
  // The second line has no colon, so its title ends at the run of blanks.
  FSheet.SolarDetails = {"North: 3.60 10.63 0.63 0.90 0.70 0.77 11.80 (74)",
                         "East   4.4 19.6   0.63 (76)"};
  Setup(FSheet.Reply());
  const std::vector<TRow> rows = Rows("6b");
  ASSERT_EQ(rows.size(), 2u);
  const auto c = [](const char *T, const char *Sep) { return PadJoin(T, Sep, 12); };
  EXPECT_EQ(rows[0].Title, "North:");
  EXPECT_EQ(rows[0].BoxNo, "(74)");
  EXPECT_EQ(rows[0].Value, c("3.60", " x ") + c("10.63", " x ") + c("0.63", " x ") +
                               c("0.90", " x ") + c("0.70", " x ") + c("0.77", " = ") +
                               c("11.80", ""));
  EXPECT_EQ(rows[1].Title, "East");
  EXPECT_EQ(rows[1].Value, "4.4 19.6   0.63") << "blanks are not collapsed here";
}

TEST_F(WorksheetPrintModule, EmissionAndPrimaryEnergyLinesReadEnergyTimesFactor) {
  // Three tokens are right-aligned in 12 characters each, with " x " and " = " between them. A
  // line with a single token, such as the total, keeps its text.
  FSheet.Lines["12. Carbon dioxide emissions"] = {{"Heating", "4105.67 0.210 862.19 (261)"},
                                                  {"Total", "1460.54 (272)"}};
  FSheet.Lines["13. Primary Energy"] = {{"Heating", "4105.67 1.130 4639.41 (275)"}};
  Setup(FSheet.Reply());
  EXPECT_EQ(Row("12", "(261)").Value, "     4105.67 x        0.210 =       862.19");
  EXPECT_EQ(Row("12", "(272)").Value, "1460.54");
  EXPECT_EQ(Row("13", "(275)").Value, "     4105.67 x        1.130 =      4639.41");
}

TEST_F(WorksheetPrintModule, TheHeaderComesFromTheServiceWithoutADwellingAndFromItWithOne) {
  // A header entry that is not in the reply is expected to read "Not Found", not to stop the
  // report.
  FSheet.Header.remove("Date");
  // The entry's name itself carries the software's name and its value the version, so one header
  // entry fills two columns.
  FSheet.Header["Calculated by Veltrane KCE Calculation Engine"] = "9.9 older";
  Setup(FSheet.Reply());
  EXPECT_EQ(Column("Header", "Title"), "Test worksheet");
  EXPECT_EQ(Column("Header", "ReportDate"), "Not Found");
  EXPECT_EQ(Column("Header", "Address"), "From the service");
  EXPECT_EQ(Column("Header", "DwellingType"), "Detached");
  EXPECT_EQ(Column("Header", "ProjectType"), "Existing");
  EXPECT_EQ(Column("Header", "CalcSoftwareName"), "Calculated by Veltrane KCE Calculation Engine");
  EXPECT_EQ(Column("Header", "CalcSoftwareVersion"), "9.9 older");
  EXPECT_TRUE(Column("Header", "QelSoftwareVersion").startsWith("QEL Vuvazavi 10"));
  EXPECT_EQ(Column("Header", "WaterMark"), "");

  // The older entry is still in the header, so both are present now, and the version is expected
  // from this one.
  FSheet.Header["Calculated by Kestrow Calculation Engine (KCE)"] = "10.2 current";
  TSAP_10_Dwelling dwelling;
  // The blank and the empty part must vanish from the joined address without leaving a doubled
  // comma.
  dwelling.BuildingProjectStrs = {"Plot 5", "High Street", " ", "", "Townsville", "TE1 1ST"};
  dwelling.SetHouseType("Semi-detached house");
  // The project type is a number in the dwelling and a phrase in the header; 4 gives the change of
  // use text checked below.
  dwelling.XMLSAPDataTypeInt = 4;
  FModule.SetDwelling(&dwelling);
  Setup(FSheet.Reply());
  EXPECT_EQ(Column("Header", "Address"), "Plot 5, High Street, Townsville, TE1 1ST");
  EXPECT_EQ(Column("Header", "DwellingType"), "Semi-detached house");
  EXPECT_EQ(Column("Header", "ProjectType"), "New dwelling created by change of use");
  EXPECT_EQ(Column("Header", "CalcSoftwareVersion"), "10.2 current");
}

TEST_F(WorksheetPrintModule, TheIdentitysCompanyBlockHasFiveLinesAndItsDisclaimer) {
  // Identity 0 prints no company data, but still gets a disclaimer, here the long standard
  // wording. This is checked before the default text is replaced further down.
  Setup(FSheet.Reply(), wtDER, 0);
  for (const char *c : {"CompanyName", "CompanyAddress1", "CompanyAddress2", "CompanyAddress3",
                        "CompanyAddress4", "CompanyAddress5", "Logo"})
    EXPECT_EQ(Column("CompanyDetails", c), "") << c;
  EXPECT_EQ(Column("CompanyDetails", "SAPDisclaimer"),
            "This report covers items included within the SAP calculations. It is not a "
            "complete report of regulations compliance;");

  // A reference into the shared array, so later changes through it alter identity 3 itself and are
  // picked up by the next Setup with that number.
  CompanyDetailsForPrintRecord &set = CompanyDetailsArray()[3];
  set.CompanyName = "Acme Energy";
  set.CompanyTown = "Leeds";
  set.zCompanyemail = "info@acme.example";
  set.LogoFileName = Path("missing-logo.png");
  // Blanks alone count as no disclaimer, so the default text is expected in its place.
  set.DisclaimerSAPText = "  ";
  DefaultSAPDisclaimer() = "The default SAP disclaimer";
  Setup(FSheet.Reply(), wtDER, 3);
  EXPECT_EQ(Column("CompanyDetails", "CompanyName"), "Acme Energy");
  EXPECT_EQ(Column("CompanyDetails", "CompanyAddress1"), "Leeds");
  EXPECT_EQ(Column("CompanyDetails", "CompanyAddress2"), "Email: info@acme.example");
  for (const char *c : {"CompanyAddress3", "CompanyAddress4", "CompanyAddress5"})
    EXPECT_EQ(Column("CompanyDetails", c), "") << c;
  EXPECT_EQ(Column("CompanyDetails", "Logo"), "") << "a logo file that is missing is left out";
  EXPECT_TRUE(FModule.LogoFileName().isEmpty());
  EXPECT_EQ(Column("CompanyDetails", "SAPDisclaimer"), "The default SAP disclaimer");

  // The logo is used only if its file exists, so a real image has to be written before its path
  // can be expected in the table.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(Path("logo.png")));
  set.LogoFileName = Path("logo.png");
  set.CompanyAddress = "1 Road";
  set.CompanyNumbers = "0113 000";
  set.DisclaimerSAPText = " Own words ";
  Setup(FSheet.Reply(), wtDER, 3);
  EXPECT_EQ(Column("CompanyDetails", "CompanyAddress1"), "1 Road");
  EXPECT_EQ(Column("CompanyDetails", "CompanyAddress3"), "Tel: 0113 000");
  EXPECT_EQ(Column("CompanyDetails", "CompanyAddress4"), "Email: info@acme.example");
  EXPECT_EQ(Column("CompanyDetails", "Logo"), Path("logo.png"));
  EXPECT_EQ(FModule.LogoFileName(), Path("logo.png"));
  // The blanks around the text are kept; they are ignored only when deciding whether there is a
  // text at all.
  EXPECT_EQ(Column("CompanyDetails", "SAPDisclaimer"), " Own words ");
}

TEST_F(WorksheetPrintModule, AMissingSectionOrDetailsStopsWithTheElementsName) {
  FSheet.Missing = {"5. Internal gains"};
  FSheet.Lines["1.0 Overall dwelling dimensions"] = {{"Ground floor", "45 (1a)"}};
  // The module is called directly here, not through Setup, so that the exception can be caught
  // right around SetupReportData.
  FParse.Parse(FSheet.Reply());
  FModule.SetItem(FParse.Root());
  // Caught by hand because the message matters: it has to name the element that was not found.
  try {
    FModule.SetupReportData(wtDER, 0);
    ADD_FAILURE() << "no error";
  } catch (const EWorksheetPrint &e) {
    EXPECT_STREQ(e.what(), "can't find element 5. Internal gains");
  }
  // The rows of section 1 were written before the missing section was reached and are not taken
  // back when the error is thrown.
  EXPECT_EQ(Rows("1").size(), 1u) << "what came before stays";

  // Section 5 has to be back, otherwise the error for it would come first and the missing Details
  // would not be reached.
  FSheet.Missing.clear();
  FSheet.NoSolarDetails = true;
  FParse.Parse(FSheet.Reply());
  FModule.SetItem(FParse.Root());
  try {
    FModule.SetupReportData(wtDER, 0);
    ADD_FAILURE() << "no error";
  } catch (const EWorksheetPrint &e) {
    EXPECT_STREQ(e.what(), "can't find element Details in 6. Solar gains");
  }
}

TEST_F(WorksheetPrintModule, AKindTheReplyLacksIsReportedAndNotSetUp) {
  // The reply parses, so Setup's own assertion holds; only the TER part is absent. That is told to
  // the user as a prompt, unlike a missing section, which throws.
  Setup(FSheet.Reply({"DER"}), wtTER);
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Cannot find TER element"}));
  EXPECT_TRUE(Rows().empty());
  // The second argument decides whether a missing kind is also shown as a message; the result is
  // false either way.
  EXPECT_FALSE(FModule.GetRootFromJson(wtTER, false));
  EXPECT_EQ(FPrompts.Texts().size(), 1) << "without the message flag nothing is shown";
  EXPECT_TRUE(FModule.GetRootFromJson(wtDER, false));
}

TEST_F(WorksheetPrintModule, TwoModulesKeepTheirOwnRows) {
  // The second module is filled after the first, from a reply without lines. If both used the same
  // tables, its setup would disturb the first module's row or its own count would not be 0.
  TdmWorksheetPrint_Quelmark other;
  FSheet.Lines["1.0 Overall dwelling dimensions"] = {{"Ground floor", "45 (1a)"}};
  Setup(FSheet.Reply());
  // A parser of its own, so that the tree given to the first module is not replaced.
  TJsonParse parse;
  TWorksheetBuilder empty;
  parse.Parse(empty.Reply());
  other.SetItem(parse.Root());
  other.SetupReportData(wtDER, 0);
  EXPECT_EQ(Rows("1").size(), 1u);
  QSqlQuery q(other.Database());
  q.exec("select count(*) from DataLines");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(WorksheetPrintModule, TheFixtureFillsEverySection) {
  FParse.Parse(ReadFixture("WorksheetReply.json"));
  ASSERT_NE(FParse.Root(), nullptr);
  FModule.SetItem(FParse.Root());
  FModule.SetupReportData(wtDER, 0);
  // The list includes the sections that only exist because rows are moved, such as 2a, 3c and 9a,
  // so a stored reply has to pass through the moving rules as well as the plain copying.
  for (const char *section : {"1", "2", "2a", "3a", "3b", "3c", "4", "5", "6a", "6b", "7", "8",
                              "8c", "9", "9a", "10", "11", "12", "13"})
    EXPECT_FALSE(Rows(section).empty()) << section;
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

} // namespace

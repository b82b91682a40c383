// The SAP 2005 print of a dwelling whose worksheet values are given: written page by page
// through the dispatcher into a PDF and read back, and single sections laid out directly.

#include "Element.h"
#include "OlderGlassElements.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uPrintGeometry.h"
#include "uSAPPageParts.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2005Print.h"

#include <QFile>
#include <QRegularExpression>

using saptest::SAPPrintTest;

namespace {

// Puts a new element into the dwelling's collection and returns the raw pointer, which the tests
// use to hang openings on it and do not delete. The perimeter matters for floors, whose printed
// P/A is made from it.
TElement *AddElement(TSAP_V98_Dwelling &d, ElementTypes Type, double U, double Area,
                     double Perimeter = 0) {
  // The count runs on through all tests of the program, so no two elements made here share a GUID,
  // which also goes into the collection key.
  static int serial = 0;
  auto *e = new TElement(Type, U, Area, 0, Perimeter, QString(), 0, QString(), 0, 0, 0, true, false,
                         QString(), 0, 0, 0, QString::number(++serial), QString());
  d.GetElementCollection()->AddObject(GetElementTypeLetter(Type, e->GUID), e);
  return e;
}

// Adds an opening to an element under a key made from its glass and kind. The description is the
// mark by which tests find the opening's rows in the printed text, so it should be unlike any
// other text in the report. Solid doors pass the undefined glass type in place of the default
// double glazing.
TGlassElementV98 *AddOpening(TElement &e, WindowRooflightDoorElements Kind, double U, double Area,
                             const QString &Description = QString(),
                             GlassElementTypesNew Glass = id_DblAirLowEHard) {
  auto *o = new TGlassElementV98(Glass, U, Area, 1.0, id_Front, id_PVCU, id_12mm, Description,
                                 QString(), 0, 0, 0, 0, 2, id_Table6e_SourceOfGlassUvalue, Kind, 0,
                                 0, 0, 0, 1.0, 0, false, 0, 30.0);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(Glass, Kind), o);
  return o;
}

// Prints worksheets from boxes filled by hand, so a test knows each figure beforehand and can tell
// which of the three dwellings it came from. Pages writes the report through the dispatcher and
// reads the PDF back; Count lays out a single section and leaves the resulting position in
// PrintState(). The print, the line sources and the clock are registered outside the fixture, so
// TearDown resets them.
class Sap2005Print : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    RegisterSap2005Print();
    FContext.Dwelling = &D;
    // Each part tells itself by its boxes and floor area: the dwelling n + 0.25, the target
    // n + 0.5, the ratings sub-dwelling n + 0.75.
    const double offsets[] = {0.25, 0.5, 0.75};
    // The order has to match the offsets: it also gives the floor areas 101 for the dwelling, 102
    // for the target and 103 for the ratings sub-dwelling.
    TSAP_V98_Dwelling *parts[] = {&D, D.TargetSAP_V98_Dwelling2.get(),
                                  D.RattingsSAP_V98_Dwelling.get()};
    for (int p = 0; p < 3; ++p) {
      TSAP_V98_Dwelling &part = *parts[p];
      // Marks the part as already calculated, so that the values given below are what gets
      // printed.
      part.NeedsRecalc = false;
      part.Country = id_England;
      TSAP_Data &data = *part.SAP_Data();
      // Box 35, for example, becomes 35.25 in the dwelling, 35.5 in the target and 35.75 in the
      // ratings sub-dwelling.
      for (int n = 7; n <= 409; ++n)
        data.Box[n] = n + offsets[p];
      data.SetTotalFloorArea(101 + p);
      // Index 2 is the ground floor. Area, height and volume are given separately, so 50 x 2.5 =
      // 125 has to be kept consistent by hand.
      data.zFloorAreaV98[2] = 50;
      data.zRoomHeightV98[2] = 2.5;
      data.zVolumeV98[2] = 125;
      data.SecondFraction = 0.1;
      data.RangeCookerAdj = -1;
      part.SAP_V9x_Data()->SetPrimeFuelName(QStringLiteral("Gas (mains)"));
      part.SAP_V9x_Data()->HotWaterSource = id_HotWaterTank;
      data.TankHeater = id_BoilerFeedz;
      data.TankVolumeRealToUseInCalculation = 110;
    }
    // The wall goes into the dwelling alone; tests that print elements of the ratings sub-dwelling
    // add their own.
    Wall = AddElement(D, id_ExposedWall, 0.35, 80);
    SetAll(true);
  }
  void TearDown() override {
    FContext.Dwelling = nullptr;
    UnregisterSap2005Print();
    // Empty functions drop a test's lambdas. One of them refers to a local of its test body, which
    // no longer exists here.
    SetSap2005ReportLineSources({}, {});
    SetSap2005PrintClock({});
    SAPPrintTest::TearDown();
  }
  TSAP_V98_Dwelling &Target() { return *D.TargetSAP_V98_Dwelling2; }
  TSAP_V98_Dwelling &Ratings() { return *D.RattingsSAP_V98_Dwelling; }
  // Applies one setting to the dwelling and both sub-dwellings, so that it holds whichever of them
  // a worksheet takes its values from.
  void ForParts(const std::function<void(TSAP_V98_Dwelling &)> &Set) {
    Set(D);
    Set(Target());
    Set(Ratings());
  }
  void SetCountry(Countries Country) {
    ForParts([&](TSAP_V98_Dwelling &p) { p.Country = Country; });
  }
  // Sets the section choices used by these tests. KeyFeaturersOnlyCB is left alone: it narrows the
  // checklist and does not choose a section.
  void SetAll(bool On) {
    TSAPSectionsToPrint &s = FContext.Options.Sections;
    s.zSAPWorksheetCB = s.PrintTERCB = s.PrintRegsWorkSheetCB = s.PartLcheckCB = s.InputDataCB =
        s.PartLComplianceCB = s.CertificateCB = s.PriceCB = s.EnergyRatingNoticeCB = s.PEA_EPC_CB =
            s.zAssessmentOfZeroCarbonHomeCB = On;
  }
  // Clears the other choices first, so a test can go from one section to another without switching
  // the earlier one off.
  void Only(bool TSAPSectionsToPrint::*Choice) {
    SetAll(false);
    FContext.Options.Sections.*Choice = true;
  }
  // Pdf holds the file written last, so checks on the paper refer to the latest call. A second
  // call under the same name writes to the same path again, while texts returned earlier stay
  // valid as they are copies.
  QStringList Pages(const QString &Name = QStringLiteral("sap2005")) {
    const QString file = Path(Name + ".pdf");
    const int pages = WritePdf(file, 9);
    EXPECT_GT(pages, 0);
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf);
  }
  QString All() { return Pages().join("\n"); }
  // The text from the first From to the next To (or the end).
  static QString Between(const QString &All, const QString &From, const QString &To) {
    // From is part of the result and To is not. A missing From gives an empty string, which
    // callers test for; a missing or empty To gives everything up to the end. The search for To
    // begins behind From, so an earlier To does no harm.
    const qsizetype a = All.indexOf(From);
    if (a < 0)
      return {};
    const qsizetype b = To.isEmpty() ? -1 : All.indexOf(To, a + From.size());
    return b < 0 ? All.mid(a) : All.mid(a, b - a);
  }
  // Lays one section out in the counting pass from y, first on its page or not.
  bool Count(int Section, double Y, bool First = true) {
    // The page is begun before the position and the flag are set, so Y and First are what the
    // section starts from. No painter is needed, as nothing is drawn.
    BeginPrintPage(nullptr, -1, 600, 600);
    TPrintState &s = PrintState();
    s.PageList = QStringList{QStringLiteral("1")};
    s.PrintY = Y;
    s.FirstOnPage = First;
    SAPColumn(0) = LeftMarginInches(false);
    bool skipped = false;
    EPCRecord record{};
    // False means that part of the section did not fit and has to go on to the next page. The
    // caller can then read the position and the section state lists from PrintState().
    return PrintSAPSections98(Section, 1, skipped, record, true);
  }

  // The Scottish summary is expected to print this version number as 9.81.
  saptest::TFakeV98Dwelling D{981};
  // Points to an element in D's collection, so it no longer belongs to the dwelling after
  // D.ClearElements().
  TElement *Wall = nullptr;
  QPdfDocument Pdf;
};

TEST_F(Sap2005Print, ChoicesAndFixedRulesDecideWhatIsSkipped) {
  TPrintState &s = PrintState();
  s.CountingOnly = true;
  EPCRecord record{};
  // Flag and position are set afresh on each call, so that the checks after it see what this one
  // section did to them. Print stays off where just the decision is wanted.
  auto skipped = [&](int Section, bool Print = false) {
    bool out = false;
    s.FirstOnPage = true;
    s.PrintY = 1;
    PrintSAPSections98(Section, 1, out, record, Print);
    return out;
  };
  SetAll(false);
  // Printing is asked for here, which shows that a section without its choice changes neither the
  // flag nor the position.
  for (int section = 1; section <= 70; ++section) {
    EXPECT_TRUE(skipped(section, true)) << section;
    EXPECT_TRUE(s.FirstOnPage) << section << ": a skipped section keeps the flag";
    EXPECT_EQ(s.PrintY, 1.0);
  }
  // Section 0 hangs on no choice: it is not skipped and uses up the first-on-page flag, yet leaves
  // the position alone.
  EXPECT_FALSE(skipped(0, true));
  EXPECT_FALSE(s.FirstOnPage);
  EXPECT_EQ(s.PrintY, 1.0) << "section 0 prints nothing";
  // Either of two choices is enough for section 66, so each is tried with the other off.
  FContext.Options.Sections.EnergyRatingNoticeCB = true;
  EXPECT_FALSE(skipped(66));
  FContext.Options.Sections.EnergyRatingNoticeCB = false;
  FContext.Options.Sections.PEA_EPC_CB = true;
  EXPECT_FALSE(skipped(66));
  SetAll(true);
  for (int section = 0; section <= 67; ++section) {
    // Each block holds the six detail sections of one worksheet, and the blocks lie 19 apart: 14,
    // 33 and 52. Outside selector mode they are skipped even with all choices on.
    const bool details = (section >= 14 && section <= 19) || (section >= 33 && section <= 38) ||
                         (section >= 52 && section <= 57);
    const bool never = section == 60 || section == 61 || section == 63;
    EXPECT_EQ(skipped(section), details || never) << section;
  }
  EXPECT_TRUE(skipped(68));
  // Selector mode takes the place of the choices: with all of them off, the ends of the detail
  // blocks and two ordinary sections still print. Sections 60, 61 and 63 stay skipped even so.
  s.SelectorMode = true;
  SetAll(false);
  for (int section : {14, 19, 33, 38, 52, 57, 1, 58})
    EXPECT_FALSE(skipped(section)) << section;
  for (int section : {60, 61, 63})
    EXPECT_TRUE(skipped(section)) << section;
}

TEST_F(Sap2005Print, EachWorksheetShowsItsDwellingByCountry) {
  SetAll(false);
  FContext.Options.Sections.zSAPWorksheetCB = true;
  FContext.Options.Sections.PrintTERCB = true;
  FContext.Options.Sections.PrintRegsWorkSheetCB = true;
  // The floor area tells the source. In England the rating worksheet shows the dwelling, 101, and
  // the DER worksheet the ratings sub-dwelling, 103; in Scotland the two change places. The TER
  // worksheet shows the target, 102, in both.
  const struct {
    Countries Country;
    const char *Rating, *DER;
  } cases[] = {{id_England, "101.00", "103.00"}, {id_Scotland, "103.00", "101.00"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Country));
    SetCountry(c.Country);
    const QString all = All();
    const QString rating = Between(all, "SAP Rating Worksheet", "TER Worksheet");
    const QString ter = Between(all, "TER Worksheet", "DER Worksheet");
    const QString der = Between(all, "DER Worksheet - ", {});
    ASSERT_FALSE(rating.isEmpty());
    ASSERT_FALSE(ter.isEmpty());
    ASSERT_FALSE(der.isEmpty()) << qPrintable(Between(all, "DER Worksheet", {}).left(300));
    const QString area = SAPWorksheetLabel(105) + " ";
    EXPECT_TRUE(rating.contains(area + c.Rating)) << qPrintable(rating.left(600));
    EXPECT_TRUE(ter.contains(area + "102.00"));
    EXPECT_TRUE(der.contains(area + c.DER));
    // sections 10, 11 and 13 belong to the rating worksheet
    EXPECT_EQ(all.count("10a. Does not apply"), 2);
    // The two are the TER and DER worksheets. The rating worksheet has the real sections, so their
    // headings are expected once in the report.
    EXPECT_EQ(all.count("11a. Does not apply"), 2);
    EXPECT_EQ(all.count("13a. Primary energy"), 1);
    EXPECT_EQ(all.count("10a. Fuel costs"), 1);
    EXPECT_TRUE(rating.contains("11a. SAP rating"));
  }
  // The heading follows the DER worksheet dwelling's as-designed flag (Scotland: the dwelling).
  D.SAP_V9x_Data()->AsDesigned = true;
  // This relies on Scotland being the last case of the loop, which leaves D as the source of the
  // DER worksheet. Under England the flag of the ratings sub-dwelling would be the one to set.
  EXPECT_TRUE(All().contains("DER Worksheet - Proposed Dwelling"));
  D.SAP_V9x_Data()->AsDesigned = false;
  EXPECT_TRUE(All().contains("DER Worksheet - Dwelling as Built"));
}

TEST_F(Sap2005Print, FloorsWithoutAreaPrintNoLines) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  QString dims = Between(All(), "1. Overall dwelling dimensions", "2. Ventilation rate");
  EXPECT_TRUE(dims.contains("Ground floor (1) 50.00 2.50 125.00 (1)")) << qPrintable(dims);
  for (const char *gone :
       {"First floor", "Second floor", "Third and other floors", "(2)", "(3)", "(4)"})
    EXPECT_FALSE(dims.contains(gone)) << gone;
  // Index 6 is the second floor. An area is enough to bring the row back, so height and volume,
  // which are not given, print as 0.00.
  D.SAP_Data()->zFloorAreaV98[6] = 30;
  dims = Between(All(), "1. Overall dwelling dimensions", "2. Ventilation rate");
  EXPECT_TRUE(dims.contains("Second floor 30.00 0.00 0.00 (3)")) << qPrintable(dims);
  EXPECT_TRUE(dims.contains("(5)") && dims.contains("(6)"));
}

TEST_F(Sap2005Print, HeatLossRowsCarryOverPagesWithTheirHeadings) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // The names run from d100d to d179d. Three digits and a closing letter keep one name from being
  // found inside another, which the exact counts below depend on.
  for (int i = 0; i < 80; ++i)
    AddOpening(*Wall, id_Window, 2.0, 1.0 + i / 100.0, Format("d%dd", 100 + i));
  const QStringList pages = Pages(QStringLiteral("heat losses"));
  const QString all = pages.join("\n");
  for (int i = 0; i < 80; ++i)
    // section 3, the solar gains and the lighting rows each print the opening once
    EXPECT_EQ(all.count(Format("d%dd", 100 + i)), 3) << i;
  int headed = 0;
  // The heading has to come again on each page the rows run on to, so at least two pages must
  // carry it, each with its header lines.
  for (const QString &page : pages)
    if (page.contains("3. Heat losses and heat loss parameter")) {
      ++headed;
      EXPECT_TRUE(page.contains("A x U")) << "the header lines come with the heading";
    }
  EXPECT_GE(headed, 2);
  EXPECT_EQ(all.count("Total area of elements Sigma A"), 1);
  // indexOf finds the first printing of the last opening, its row in section 3, so the total must
  // stand below the complete list.
  EXPECT_GT(all.indexOf("Total area of elements Sigma A"), all.indexOf("d179d"));
  EXPECT_EQ(all.count(SAPWorksheetLabel(152) + " "), 1) << "the gains summary prints once";
  EXPECT_EQ(all.count("GL = "), 1);
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 heat losses");
}

TEST_F(Sap2005Print, HeatLossTotalsMoveOnWithoutRoomForThem) {
  // Without elements, section 3 is just its heading, two header lines and the totals, so the room
  // left for the totals can be worked out exactly. The dwelling is marked as calculated again
  // after the change.
  D.ClearElements();
  D.NeedsRecalc = false;
  BeginPrintPage(nullptr, -1, 600, 600);
  TPrintState &s = PrintState();
  // The font is set before measuring, since the line height and the height of the heading depend
  // on it.
  SetPrintFont(PrintFont());
  const double lh = PrintTextHeight(QStringLiteral("Xy"));
  s.LineHeight = lh;
  // Starting from 0, the position after the heading is the heading's own height.
  s.PrintY = 0;
  PrintSectionHeading(QStringLiteral("3. Heat losses and heat loss parameter"));
  const double rowsEnd = s.PrintY + 2 * lh; // the heading and two header lines
  const double bottom = s.PageBottomInches;
  ASSERT_GT(bottom, 5);
  // The half lines put the limit between two whole numbers: the totals fit with 8.5 free lines but
  // not with 7.5 when there is a tank. For the micro-CHP source the limit lies four lines higher,
  // between 11.5 and 12.5.
  const struct {
    double FreeLines;
    HotWaterSources Source;
    bool Moved;
  } cases[] = {{7.5, id_HotWaterTank, true},
               {8.5, id_HotWaterTank, false},
               {11.5, id_HotWaterFromMicroCHPOrDBHeatPump, true},
               {12.5, id_HotWaterFromMicroCHPOrDBHeatPump, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.FreeLines);
    D.SAP_V9x_Data()->HotWaterSource = c.Source;
    // Starting this far up, the header ends exactly FreeLines above the bottom. With lines of 0.2
    // inches, 7.5 free lines would leave 1.5 inches for the totals.
    const bool fits = Count(3, bottom - rowsEnd - c.FreeLines * lh);
    if (c.Moved) {
      EXPECT_FALSE(fits);
      EXPECT_DOUBLE_EQ(s.PrintY, bottom) << "the totals wait for the next page";
    } else {
      EXPECT_NE(s.PrintY, bottom);
    }
  }
}

TEST_F(Sap2005Print, OpeningUvaluesAndBFRCGains) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  AddOpening(*Wall, id_Window, 2.0, 3.0, QStringLiteral("tableglass"));
  AddOpening(*Wall, id_SolidDoor, 3.0, 2.0, QStringLiteral("thedoor"),
             id_NewzUndefinedGlassElementType);
  TGlassElementV98 *bfrc = AddOpening(*Wall, id_Window, 1.5, 4.0, QStringLiteral("bfrcglass"));
  // AddOpening gives each opening the Table 6e source, so the BFRC one is changed afterwards.
  bfrc->SetSourceOfGlassUvalue(id_BFRC_SourceOfGlassUvalue);
  const QString all = All();
  // For the window of U 2.0 the effective value is 1 / (0.5 + 0.04) = 1.85, so the row reads 3.00,
  // 1.85 and then the plain 2.00 in brackets. The door's 2.00 x 3.00 gives 6.00.
  const QString losses = Between(all, "3. Heat losses", "Total area of elements");
  // a window's effective U with a curtain differs from the plain one: both show
  EXPECT_TRUE(losses.contains(Format("3.00 %0.2f (2.00)", 1 / (1 / 2.0 + 0.04))))
      << qPrintable(losses);
  EXPECT_TRUE(losses.contains("2.00 3.00 6.00 (26)")) << "a door shows one U-value";
  const QString gains = Between(all, "6. Solar gains", "Lighting calculations");
  ASSERT_FALSE(gains.isEmpty());
  const QStringList rows = gains.split('\n');
  // The figures of an opening stand on the lines above its description, so this returns the line
  // before it joined with the one before that, if there is one. The search starts at row 1 because
  // row 0 has no line above it. An empty result means the description was not found.
  auto rowOf = [&](const QString &Before) {
    for (int r = 1; r < rows.size(); ++r)
      if (rows[r].contains(Before))
        return rows[r - 1] + (r >= 2 ? rows[r - 2] : QString());
    return QString();
  };
  const QString plain = rowOf("tableglass");
  const QString withBFRC = rowOf("bfrcglass");
  EXPECT_TRUE(plain.contains(" x 0.9 ")) << qPrintable(plain);
  EXPECT_FALSE(plain.contains("--"));
  // A BFRC opening has no 0.9 factor in its row and shows dashes instead.
  EXPECT_FALSE(withBFRC.contains("x 0.9")) << qPrintable(withBFRC);
  EXPECT_TRUE(withBFRC.contains(" --")) << qPrintable(withBFRC);
  EXPECT_FALSE(rowOf("thedoor").isEmpty()) << "a door gains too";
}

TEST_F(Sap2005Print, SolarGainsWithoutOpeningsStillSumUp) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  const QString all = All();
  EXPECT_FALSE(all.contains("6. Solar gains"));
  // The wall of the fixture has no openings, so the table and its heading fall away, but the
  // summary still prints box 65 with its given 65.25.
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(152) + " 65.25 (65)")) << qPrintable(all);
  EXPECT_TRUE(all.contains("Lighting calculations"));
  EXPECT_TRUE(all.contains("GL = "));
}

TEST_F(Sap2005Print, BlocksUnderTablesWithoutRoomGoToTheNextPage) {
  // A page is begun first because its bottom edge is needed to work out the start position.
  BeginPrintPage(nullptr, -1, 600, 600);
  TPrintState &s = PrintState();
  // no openings: the section is only its two blocks
  const bool fits = Count(6, s.PageBottomInches - 3 * PrintTextHeight("Xy"));
  EXPECT_FALSE(fits) << "the blocks do not fit in three lines";
  // List 9 records the blocks already laid out. It is kept from one Count to the next, which is
  // how a section knows what is left for the following page. Here it is still empty, so neither
  // block was placed.
  EXPECT_TRUE(s.SectionStateList(9).isEmpty());
  const bool next = Count(6, 1.0);
  EXPECT_TRUE(next);
  EXPECT_EQ(s.SectionStateList(9).size(), 2) << qPrintable(s.SectionStateList(9).join(","));
  // The closing block of the overheating assessment moves on the same way.
  EXPECT_FALSE(Count(62, s.PageBottomInches - 5 * PrintTextHeight("Xy")));
  // Still the two entries from section 6: the closing block did not fit. The next call places it
  // and adds the third.
  EXPECT_EQ(s.SectionStateList(9).size(), 2);
  EXPECT_TRUE(Count(62, 1.0));
  EXPECT_EQ(s.SectionStateList(9).size(), 3);
}

TEST_F(Sap2005Print, SummerImmersionHeaterSplitsTheWaterLines) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  QString water = Between(All(), "4. Water heating energy requirements", "5. Internal gains");
  EXPECT_TRUE(water.contains("Primary circuit loss 48.25 (48)")) << qPrintable(water);
  EXPECT_TRUE(water.contains("Combi loss 49.25 (49)"));
  // Different winter and summer losses, 11 and 7, show that each line takes its own value.
  ForParts([](TSAP_V98_Dwelling &p) {
    p.SAP_Data()->SummerImmersionHeater = true;
    p.SAP_Data()->PrimaryCircuitLossWinter = 11;
    p.SAP_Data()->PrimaryCircuitLossSummer = 7;
  });
  water = Between(All(), "4. Water heating energy requirements", "5. Internal gains");
  EXPECT_TRUE(water.contains("Primary circuit loss (winter) 11.00")) << qPrintable(water);
  EXPECT_TRUE(water.contains("Primary circuit loss (summer) 7.00"));
  EXPECT_TRUE(water.contains("Solar input (winter)"));
  EXPECT_TRUE(water.contains("Solar input (summer)"));
  // The split lines replace the single ones, so the box numbers of the latter must be gone as
  // well.
  EXPECT_FALSE(water.contains("(48)"));
  EXPECT_FALSE(water.contains("(49)"));
}

TEST_F(Sap2005Print, SecondaryHeatingAndCommunityHeadings) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // A share of zero removes the secondary system from the efficiency, fuel and emission lines, not
  // just from one section.
  D.SAP_Data()->SecondFraction = 0;
  QString all = All();
  EXPECT_TRUE(all.contains("No secondary heating system selected"));
  EXPECT_FALSE(all.contains("Efficiency of secondary heating system"));
  EXPECT_FALSE(all.contains("Space heating fuel (secondary)"));
  EXPECT_FALSE(all.contains("Space heating - secondary system"));
  EXPECT_TRUE(all.contains("9a. Energy requirements"));
  D.SAP_Data()->SecondFraction = 0.1;
  all = All();
  EXPECT_FALSE(all.contains("No secondary heating system selected"));
  EXPECT_TRUE(all.contains("Space heating - secondary system"));

  // Community heating turns the headings of sections 9, 10, 11 and 13 to their b form. Section 12
  // stays at 12a, and no box number has a star, as long as no heat comes from CHP.
  D.SAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  all = All();
  for (const char *b : {"9b. Energy requirements", "10b. Fuel costs", "11b. SAP rating",
                        "12a. Carbon dioxide emissions", "13b. Primary energy"})
    EXPECT_TRUE(all.contains(b)) << b;
  EXPECT_FALSE(all.contains("*)"));
  D.SAP_Data()->FractionHeatFromCHP = 0.4;
  D.SAP_Data()->CHPFuelName = QStringLiteral("Gas (mains)");
  // The negative result is kept in SavedBox115 while box 115 holds the value after it was set to
  // zero. The worksheet has to show both: first -12.50, then the 0.00 that replaces it.
  D.SAP_Data()->SavedBox115 = -12.5;
  D.SAP_Data()->Box[115] = 0;
  all = All();
  const QString co2 = Between(all, "12b. Carbon dioxide emissions", "13b. Primary energy");
  ASSERT_FALSE(co2.isEmpty()) << qPrintable(all);
  EXPECT_TRUE(co2.contains("(101*)")) << qPrintable(co2);
  EXPECT_TRUE(co2.contains("(119*)"));
  EXPECT_TRUE(co2.contains("-12.50 (115*)"));
  EXPECT_TRUE(co2.contains("Since it is negative, set to 0.00 (115*)"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 community CHP");
}

TEST_F(Sap2005Print, TERFormulaByCountryAndPVPrice) {
  Only(&TSAPSectionsToPrint::PrintTERCB);
  Target().SAP_Data()->Target_Ch = 20;
  Target().SAP_Data()->zTarget_Cl = 3;
  // Scotland adds the two target figures directly, 20 + 3. England multiplies the first by a
  // factor and the sum by 0.80: with a factor of 1.00 that would be 23 x 0.80 = 18.40. Northern
  // Ireland has one more factor, 1.00 or 1.14. The factors not given here are matched by their
  // form, and the last country has no formula.
  const struct {
    Countries Country;
    QRegularExpression Formula;
  } cases[] = {
      {id_England, QRegularExpression(R"(= \[ \(20\.00 x -?\d+\.\d\d\) \+ 3\.00 \] x 0\.80)")},
      {id_Scotland, QRegularExpression(R"(= 20\.00 \+ 3\.00)")},
      {id_NortherIreland,
       QRegularExpression(R"(= \[ \((1\.00|1\.14) \* 20\.00 x -?\d+\.\d\d\) \+ 3\.00 \] x 0\.80)")},
      {id_SoutherIreland, QRegularExpression("Country error")}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.Country));
    SetCountry(c.Country);
    const QString all = All();
    EXPECT_TRUE(all.contains(c.Formula)) << qPrintable(Between(all, "kg/m²/year", {}));
    EXPECT_FALSE(all.contains("13a. Primary energy"));
  }
  // The loop ends on the country without a formula, so a valid one is set before the rating
  // worksheet is printed.
  SetCountry(id_England);
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  D.SAP_Data()->PhotovoltaicsPeakkW = 2;
  D.SAP_Data()->Box[95] = 100;
  D.SAP_Data()->Box[135] = 50;
  const QString costs = Between(All(), "10a. Fuel costs", "11a. SAP rating");
  EXPECT_TRUE(costs.contains("PVs 0.75 x 2.000 x 0.000 x 0.000 100.000 -50.000 50.00 (95a)"))
      << qPrintable(costs);
}

TEST_F(Sap2005Print, AdditionalPagesOfSingleDocuments) {
  TPrintState &s = PrintState();
  s.SelectorMode = true;
  // Section 14 begins a page of its own.
  EXPECT_FALSE(Count(14, 2.0, false));
  // The same position passes when the section is first on its page, so it was the flag and not the
  // lack of room that moved it on.
  EXPECT_TRUE(Count(14, 2.0, true));
  // Section 19 without secondary heating prints nothing.
  D.SAP_Data()->SecondFraction = 0;
  // Count starts at 2.0, so an unchanged position shows that nothing was laid out.
  Count(19, 2.0, false);
  EXPECT_DOUBLE_EQ(s.PrintY, 2.0);
  // Section 17's columns hang from the right margin.
  s.SelectorMode = false;
  // The page with the elements, drawn: a wall without perimeter has nothing in its third
  // column, a floor with one its P/A. The element rows and the openings table of the rating
  // worksheet come from the ratings sub-dwelling, a copy of the dwelling's inputs.
  AddElement(Ratings(), id_GroundFloor, 0.25, 50, 30);
  // The opening is taken off the wall, so the wall's row shows 80 - 3 = 77.00.
  AddOpening(*AddElement(Ratings(), id_ExposedWall, 0.35, 80), id_Window, 2.0, 3.0);
  const QString file = Path("details.pdf");
  ASSERT_TRUE(reportpdf::DrawSectionPdf(file, [&] {
    // Selector mode was switched off above. It has to be on while drawing, since sections 14 to 19
    // are otherwise skipped.
    PrintState().SelectorMode = true;
    SAPColumn(0) = LeftMarginInches(false);
    PrintState().PrintY = 1;
    EPCRecord record{};
    bool skipped = false;
    for (int section = 14; section <= 19; ++section)
      PrintSAPSections98(section, 1, skipped, record, true);
  }));
  ASSERT_EQ(Pdf.load(file), QPdfDocument::Error::None);
  const QString page = reportpdf::PageTexts(Pdf).join("\n");
  EXPECT_TRUE(page.contains("Ground floors 50.00 0.25 30.00, 0.60")) << qPrintable(page);
  // Nothing but blanks may follow the U-value up to the end of the line, which shows that the
  // wall's third column is empty.
  EXPECT_TRUE(page.contains(
      QRegularExpression("Walls 77\\.00 0\\.35\\s*$", QRegularExpression::MultilineOption)));
  EXPECT_TRUE(page.contains("Source of HTB : calculated : dwelling, detailing is NOT \"Robust\""));
  EXPECT_TRUE(page.contains("Windows, doors and rooflights"));
  EXPECT_TRUE(page.contains("Primary space heating"));
  EXPECT_FALSE(page.contains("Secondary space heating"));
}

TEST_F(Sap2005Print, OpeningsTableMovesWithTheRightMargin) {
  TPrintState &s = PrintState();
  s.SelectorMode = true;
  AddOpening(*AddElement(Ratings(), id_ExposedWall, 0.35, 80), id_Window, 2.0, 3.0);
  // The columns are restored after the section, so they are read back from the drawn page.
  auto orientationX = [&](int RightMm) {
    QelSettings().MarginRmm = RightMm;
    const QString file = Path(Format("openings%d.pdf", RightMm));
    EXPECT_TRUE(reportpdf::DrawSectionPdf(file, [&] {
      PrintState().SelectorMode = true;
      SAPColumn(0) = LeftMarginInches(false);
      PrintState().PrintY = 1;
      EPCRecord record{};
      bool skipped = false;
      PrintSAPSections98(17, 1, skipped, record, true);
    }));
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::TextBox(Pdf, 0, QStringLiteral("Orientation")).left();
  };
  const double at15 = orientationX(15);
  const double at40 = orientationX(40);
  // The margin grows by 25 mm, which is 25 / 25.4 x 72 = 70.9 points, and the column must move
  // left by as much, within 2 points.
  EXPECT_NEAR(at15 - at40, 25 / 25.4 * 72, 2);
}

TEST_F(Sap2005Print, ChecklistEntriesInTheirOrder) {
  Only(&TSAPSectionsToPrint::PartLcheckCB);
  std::vector<int> asked;
  SetSap2005ReportLineSources(
      [&](TSAP_V98_Dwelling &, int Section, std::vector<TSap2005ReportRow> &Lines) {
        asked.push_back(Section);
        TSap2005ReportRow row;
        row.Texts[0] = Format("entry%d", Section);
        row.Texts[1] = QStringLiteral("second");
        row.Styles[0] = 1;
        // Ten rows for each of the 20 sections make 200, enough to run over several pages.
        for (int k = 0; k < 10; ++k)
          Lines.push_back(row);
      },
      {});
  QStringList pages = Pages(QStringLiteral("checklist"));
  QString all = pages.join("\n");
  // Starting at -1 lets the first entry stand at position 0. Each later section must be found
  // further on, and an entry that is missing gives -1 and fails too. The word after the number
  // keeps entry2 from matching entry21.
  int last = -1;
  for (int section :
       {0, 1, 21, 22, 23, 24, 25, 26, 27, 31, 41, 42, 43, 44, 45, 46, 47, 50, 51, 99}) {
    const qsizetype at = all.indexOf(Format("entry%d second", section));
    EXPECT_GT(at, last) << section;
    last = int(at);
  }
  EXPECT_FALSE(pages.last().contains("entry51"));
  FContext.Options.Sections.KeyFeaturersOnlyCB = true;
  all = All();
  EXPECT_TRUE(all.contains("entry41"));
  // Ten rows are what one section supplies, so section 41 must be the sole one left.
  EXPECT_EQ(all.count("entry"), 10);
  // In Northern Ireland section 99 begins a page.
  FContext.Options.Sections.KeyFeaturersOnlyCB = false;
  // The key features choice has to be off again by now, or sections 51 and 99 would not be printed
  // at all.
  SetCountry(id_NortherIreland);
  pages = Pages(QStringLiteral("checklist NI"));
  for (const QString &page : pages)
    if (page.contains("entry99")) {
      EXPECT_FALSE(page.contains("entry51"));
    }
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 checklist");
}

TEST_F(Sap2005Print, InputDataOverheatingSummaryAndZeroCarbonPages) {
  SetAll(false);
  TSAPSectionsToPrint &o = FContext.Options.Sections;
  o.InputDataCB = o.PartLComplianceCB = o.CertificateCB = o.zAssessmentOfZeroCarbonHomeCB = true;
  // A fixed clock makes the printed time predictable: 14:05 comes out as 02:05 PM.
  SetSap2005PrintClock([] { return QDateTime(QDate(2026, 3, 4), QTime(14, 5)); });
  SetSap2005ReportLineSources({}, [](TSAP_V98_Dwelling &, std::vector<TSap2005ReportRow> &Lines) {
    TSap2005ReportRow row;
    row.Texts = {QStringLiteral("Input one"),
                 QStringLiteral("value one"),
                 QString(),
                 QString(),
                 QString(),
                 QString()};
    Lines.push_back(row);
    // An empty row between two filled ones must not end the listing. The row added after it still
    // has "value one", since just its first text is changed.
    Lines.push_back({});
    row.Texts[0] = QStringLiteral("Input two");
    Lines.push_back(row);
  });
  // The first entry is printed as the DER and the last, -1, as the net CO2 emissions. The heat
  // loss parameter comes from box 38 instead, as 38.2500. That and the DER of 1.5 are above their
  // limits, so the result is not a zero carbon home although the net emissions pass.
  D.SAP_Data()->ZCBoxes = {1.5, 2, 3, 4, 5, 6, 7, -1};
  D.SAP_Data()->IsZeroCarbonDwellingNETCO2OK = true;
  const QStringList pages = Pages(QStringLiteral("pages"));
  const QString all = pages.join("\n");
  EXPECT_TRUE(all.contains("SAP 2005 input data Printed on 4 Mar 2026 at 02:05 PM"))
      << qPrintable(all.left(1500));
  EXPECT_FALSE(all.contains("Summary of compliance with standard 6.1"));
  EXPECT_TRUE(all.contains("Input one value one"));
  EXPECT_TRUE(all.contains("Input two"));
  // no windows or glazed doors: the closing block only
  EXPECT_FALSE(all.contains("Summer Overheating Assessment"));
  EXPECT_FALSE(all.contains("Solar shading"));
  EXPECT_TRUE(all.contains("Likelihood of high internal temperature"));
  EXPECT_TRUE(all.contains("SAP SUMMARY"));
  EXPECT_TRUE(all.contains(QRegularExpression("SAP Rating = \\S* ?\\d+ DER = \\S+ TER = ")))
      << qPrintable(all);
  EXPECT_TRUE(all.contains("Reference / Summary Number"));
  EXPECT_TRUE(all.contains("ASSESSMENT OF ZERO CARBON HOME AND LZC TECHNOLOGY"));
  EXPECT_TRUE(all.contains("HLP <= 0.80 38.2500"));
  EXPECT_TRUE(all.contains("DER <= 0.00 1.5000"));
  EXPECT_TRUE(all.contains("Net CO2 emissions <= 0.00 -1.0000"));
  EXPECT_TRUE(all.contains("Result: None Zero Carbon Home"));
  EXPECT_TRUE(all.contains("(ZC8)"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 closing pages");
  // A Scottish dwelling's listing opens with the summary of standard 6.1.
  SetCountry(id_Scotland);
  Only(&TSAPSectionsToPrint::InputDataCB);
  const QString scottish = All();
  EXPECT_TRUE(scottish.contains("Summary of compliance with standard 6.1"));
  EXPECT_TRUE(scottish.contains("implementing SAP 2005 version 9.81"));
  // The summary of standard 6.1 has to stand before the heading of the listing.
  EXPECT_LT(scottish.indexOf("Summary of compliance"), scottish.indexOf("SAP 2005 input data"));
}

TEST_F(Sap2005Print, SummaryTakesRatingAndDERFromTheirDwellings) {
  Only(&TSAPSectionsToPrint::CertificateCB);
  // Four different values show where each figure comes from. In England the rating is the
  // dwelling's 80 and the DER the sub-dwelling's 22.00; in Scotland they are 60 and 11.00.
  D.ActualSAP = 80;
  D.ActualDCER = 11;
  Ratings().ActualSAP = 60;
  Ratings().ActualDCER = 22;
  EXPECT_TRUE(All().contains(QRegularExpression("SAP Rating = [A-G] 80 DER = 22.00 TER = ")));
  SetCountry(id_Scotland);
  EXPECT_TRUE(All().contains(QRegularExpression("SAP Rating = [A-G] 60 DER = 11.00 TER = ")));
  // A signature file that is missing or not a picture leaves only the picture out.
  const QString broken = ExeFolder() + QStringLiteral("sig2005-broken.png");
  QFile file(broken);
  // If the file could not be written, the broken picture would turn into a second missing one, so
  // the test stops.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  for (const QString &name :
       {QStringLiteral("sig2005-missing.png"), QStringLiteral("sig2005-broken.png")}) {
    QelSettings().SigFileName = name;
    const QString all = All();
    EXPECT_TRUE(all.contains("Reference / Summary Number")) << qPrintable(name);
    EXPECT_TRUE(all.contains("Government's Standard Assessment Procedure (SAP)."));
    EXPECT_TRUE(FPrompts.Entries().empty());
  }
  // The file lies in the program's folder and not under the test's Path, so it is removed by hand.
  QFile::remove(broken);
}

TEST_F(Sap2005Print, InputDataAndOverheatingRowsContinueOverPages) {
  SetAll(false);
  FContext.Options.Sections.InputDataCB = true;
  FContext.Options.Sections.PartLComplianceCB = true;
  SetSap2005ReportLineSources({}, [](TSAP_V98_Dwelling &, std::vector<TSap2005ReportRow> &Lines) {
    // The bar closes each name, so that the counts below match whole names.
    for (int i = 0; i < 150; ++i) {
      TSap2005ReportRow row;
      row.Texts[0] = Format("line%d|", 100 + i);
      Lines.push_back(row);
    }
  });
  for (int i = 0; i < 40; ++i)
    AddOpening(*Wall, id_Window, 2.0, 1.0, Format("glz%d|", 100 + i));
  const QStringList pages = Pages(QStringLiteral("continued"));
  const QString all = pages.join("\n");
  EXPECT_GE(pages.size(), 4);
  // Unlike the heat loss table, the listing and the overheating assessment do not repeat their
  // heading on the pages they run on to.
  EXPECT_EQ(all.count("SAP 2005 input data"), 1);
  for (int i = 0; i < 150; ++i)
    EXPECT_EQ(all.count(Format("line%d|", 100 + i)), 1) << i;
  // each glazed opening once in the shading rows and once in the gains rows
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(all.count(Format("glz%d|", 100 + i)), 2) << i;
  EXPECT_EQ(all.count("Summer Overheating Assessment"), 1);
  EXPECT_EQ(all.count("Likelihood of high internal temperature"), 1);
  // The closing block must come after the last glazing row, on whichever page that falls.
  EXPECT_GT(all.indexOf("Likelihood of high internal temperature"), all.lastIndexOf("glz"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 continued pages");
}

TEST_F(Sap2005Print, OverheatingRowsOfGlazing) {
  Only(&TSAPSectionsToPrint::PartLComplianceCB);
  AddOpening(*Wall, id_Window, 2.0, 3.0, QStringLiteral("glazedrow"));
  // The solid door is left out here, although the worksheet's solar gains list doors as well.
  AddOpening(*Wall, id_SolidDoor, 3.0, 2.0, QStringLiteral("soliddoor"),
             id_NewzUndefinedGlassElementType);
  const QString all = All();
  EXPECT_TRUE(all.contains("Summer Overheating Assessment"));
  EXPECT_EQ(all.count("glazedrow"), 2);
  EXPECT_FALSE(all.contains("soliddoor"));
  // The three parts are compared by their first appearance, so shading, gains and the closing
  // block must follow in this order.
  EXPECT_LT(all.indexOf("Solar shading"), all.indexOf("Solar gains"));
  EXPECT_LT(all.indexOf("Solar gains"), all.indexOf("Likelihood of high internal temperature"));
}

TEST_F(Sap2005Print, WholeReportStaysOnThePaper) {
  // Openings 0, 3, 6 and 9 are fully glazed doors and the other eight windows, with areas from 1.0
  // to 2.1. SetUp has switched on the section choices, so the parts are printed together in one
  // report.
  for (int i = 0; i < 12; ++i)
    AddOpening(*Wall, i % 3 ? id_Window : id_FullGlazedDoor, 1.8, 1.0 + i / 10.0,
               Format("Opening %d", i));
  AddElement(D, id_GroundFloor, 0.22, 50, 28);
  AddElement(D, id_PitchedRoofsInsuBetweenJoist, 0.16, 50);
  const QStringList pages = Pages(QStringLiteral("whole"));
  EXPECT_GE(pages.size(), 6);
  const QString all = pages.join("\n");
  // worksheet values read back in their formats
  EXPECT_TRUE(all.contains("Total fabric heat loss 35.25 (35)"));
  // Box 70 prints with four decimals, the boxes around it with two. The .25 shows that these are
  // the dwelling's own values.
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(157) + " 70.2500 (70)"));
  EXPECT_TRUE(all.contains("Space heating requirement (useful) 81.25 (81)"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 report");
}

} // namespace

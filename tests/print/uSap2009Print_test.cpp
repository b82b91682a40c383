// The SAP 2009/2012 print of a dwelling whose worksheet values are given: written page by page
// through the dispatcher into a PDF and read back.

#include "Element.h"
#include "OlderGlassElements.h"
#include "OlderProductRecords.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "SAP_Data.h"
#include "SapTextHelpers.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2009Print.h"

#include <QRegularExpression>

using saptest::SAPPrintTest;
using saptest::TFakeV99Dwelling;

namespace {

// Builds an element with only its type, U-value and area given, and files it in the dwelling's
// collection under the letter worked out from its type. The element has to exist before it can be
// filed, because its own GUID is an argument to that lookup. The returned pointer lets a test set
// further fields, such as HeatCap, or hang openings on the element.
TElement *AddElement(TSAP_V99_Dwelling &d, ElementTypes Type, double U, double Area) {
  auto *e = new TElement(Type, U, Area, 0, 0, QString(), 0, QString(), 0, 0, -1, false, false,
                         QString(), 0, 0, 0, QString(), QString());
  d.GetElementCollection()->AddObject(GetElementTypeLetter(Type, e->GUID), e);
  return e;
}

// Adds an opening to an element that is already in place, filed under the letter for the same
// glazing type and kind that the opening is built with. All openings share one glazing type, so
// tests tell them apart by kind, U-value and area, and by Source, which decides how the solar
// gains table shows the row.
TGlassElementV98 *AddOpening(TElement &e, WindowRooflightDoorElements Kind, double U, double Area,
                             SourcesOfGlassUvalue Source = id_Table6e_SourceOfGlassUvalue) {
  auto *o =
      new TGlassElementV98(id_DblAir, U, Area, 1, id_Front, id_PVCU, id_12mm, QString(), QString(),
                           0, 0, 0, 0, 2, Source, Kind, 0.63, 0, 0, 0, 0, 0, false, 0, 0);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(id_DblAir, Kind), o);
  return o;
}

// Each test follows one path: SetUp fills a dwelling and its nested dwellings with recognisable
// numbers, the test picks worksheets through the section choices and alters a few inputs, and the
// report is written to a PDF whose text is searched. Because a box's value follows from its
// number, a figure found in the text shows which box it came from. Changes made to a dwelling
// between two prints show up in the second one, so one test can compare several states.
class Sap2009Print : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    TSap2009PrintResults results;
    // The two energy efficiency figures reach the print through callbacks instead of boxes. Fixed,
    // different strings let the fabric tests see which of the two was printed.
    results.FEEAsStr = [](TSAP_V99_Dwelling &) { return QStringLiteral("43.2"); };
    results.TargetFEEAsStr = [](TSAP_V99_Dwelling &) { return QStringLiteral("51.7"); };
    RegisterSap2009Print(std::move(results));
    FContext.Dwelling = &D;
    D.Country = id_England;
    for (TSAP_V99_Dwelling *part : Parts())
      Fill(*part);
  }
  // The context's pointer is cleared first because D belongs to this derived fixture and is
  // destroyed before the base part. The callbacks are taken out as well, so the next test
  // registers its own.
  void TearDown() override {
    FContext.Dwelling = nullptr;
    UnregisterSap2009Print();
    SAPPrintTest::TearDown();
  }
  // Lists the dwelling itself and its ten nested dwellings, as plain pointers that stay valid only
  // while D lives. Different worksheets read different members of this list, so a test that sets a
  // value on the wrong one sees no change in its print.
  std::vector<TSAP_V99_Dwelling *> Parts() {
    return {&D,
            D.TargetSAP_V99_Dwelling2.get(),
            D.RattingsSAP_V99_Dwelling.get(),
            D.FabricSAP_V99_Dwelling.get(),
            D.SecondMainHeatingSAP_V99_Dwelling.get(),
            D.CSHStandardCaseActual_V99_Dwelling.get(),
            D.TargetFEESAP_V99_Dwelling.get(),
            D.zHeatDemandSAP_V99_Dwelling.get(),
            D.zEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get(),
            D.ImprovedDwellingSAP_V99_Dwelling.get(),
            D.ImprovedEPCCostEmmAndPrimEnergySAP_V99_Dwelling.get()};
  }
  // Box n holds n + 0.25 and the monthly rows the month number plus 0.5.
  static void Fill(TSAP_V99_Dwelling &d) {
    // Version 992 is the starting point for every part. Tests that want the older layout set 990
    // afterwards on the dwelling their worksheet reads.
    d.SetSAPVersion(992);
    d.XMLSAPDataTypeInt = 1;
    TSAP_Data &data = *d.SAP_Data();
    for (int n = 7; n <= 409; ++n)
      data.Box[n] = n + 0.25;
    // The monthly arrays are indexed from 1 to 12 here. January becomes 1.5 and December 12.5, so
    // a full row is easy to find in the text and its twelve values sum to 84.
    for (Double12Array *a : {&d.Box98, &d.Box25, &d.Box22, &d.Box64})
      for (int m = 1; m <= 12; ++m)
        (*a)[m] = m + 0.5;
    // The floor area of 100 is also the divisor in the lighting formula: a Gl of 0.25 is printed
    // there as 25.00 / 100.00.
    data.SetTotalFloorArea(100);
    data.VentType = id_V98NaturalWithIntermittentExtractFans;
    data.FloorType = id_NonTimber;
    data.ConstructionType = id_Masonry;
    data.RangeCookerAdj = -1;
    d.SAP_V9x_Data()->HotWaterSource = id_HotWaterTank;
    // The calculated source makes the worksheet print the infiltration rows (9) to (16), and the
    // non-timber floor above leaves out (12). The ventilation test starts from this pair and
    // changes both.
    d.SAP_V9x_Data()->PressTest = id_CalculatedSourceOfQ50;
    data.TankVolumeRealToUseInCalculation = 150;
  }
  // Clears every choice before setting the one named by the member pointer, so a second call in
  // the same test replaces the earlier choice and does not add to it.
  void Only(bool TSAPSectionsToPrint::*Choice) {
    FContext.Options.Sections = {};
    FContext.Options.Sections.*Choice = true;
  }
  // Writes the current state of the context to a PDF, loads it into Pdf and returns one string per
  // page. Pdf then holds this latest print, which later position and paper checks read. The same
  // name overwrites the earlier file. The checks are EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  QStringList Pages(const QString &Name = QStringLiteral("sap2009")) {
    const QString file = Path(Name + ".pdf");
    const int pages = WritePdf(file, 9);
    EXPECT_GT(pages, 0);
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf);
  }
  QString All() { return Pages().join("\n"); }
  TSAP_V99_Dwelling &R() { return *D.RattingsSAP_V99_Dwelling; }
  TSAP_Data &RData() { return *R().SAP_Data(); }
  // This is a plain substring count, so a search text that begins a longer one is counted there
  // too: "x 10" would also match in "x 100".
  static int Count(const QString &Text, const QString &Part) {
    return static_cast<int>(Text.count(Part));
  }
  // Runs a single section outside a PDF and returns whether the driver skipped it. FirstOnPage is
  // set before each call, so whether it still holds afterwards tells if the section used up the
  // page's first place. With Print false the tests look at the skip decision alone.
  bool Driver(int Section, bool Print = true) {
    bool skipped = false;
    EPCRecord record{};
    PrintState().FirstOnPage = true;
    PrintSAPSections99(Section, 1, skipped, record, Print);
    return skipped;
  }

  TFakeV99Dwelling D{992};
  QPdfDocument Pdf;
};

// With no choice set, a worksheet section must be skipped, while 132, 152 and 171 are passed
// whatever the choices are. The later steps add one influence at a time: a single choice,
// single-document mode, then the y-value rule, which depends on the version.
TEST_F(Sap2009Print, DriverSkipsByChoicesAndFixedRules) {
  FContext.Options.Sections = {};
  TPrintState &s = PrintState();
  // The driver is called here without a PDF being written, so the state is put into counting mode
  // first.
  s.CountingOnly = true;
  for (int section : {0, 1, 14, 21, 41, 61, 62, 65, 69, 70, 71, 96, 97, 108, 117, 133})
    EXPECT_TRUE(Driver(section, false)) << section;
  for (int section : {132, 152, 171})
    EXPECT_FALSE(Driver(section, false)) << section;
  // Sections that print nothing keep the page's first place for the next.
  for (int section : {132, 171}) {
    Driver(section, true);
    EXPECT_TRUE(s.FirstOnPage) << section;
    EXPECT_TRUE(s.FooterSuppressed) << section;
  }
  TSAPSectionsToPrint &o = FContext.Options.Sections;
  o.PrintTERCB = true;
  EXPECT_FALSE(Driver(21, false));
  EXPECT_TRUE(Driver(29, false)) << "space cooling of the TER worksheet";
  EXPECT_TRUE(Driver(35, false));
  // Single-document mode reads no choice, but the fixed rules hold.
  o = {};
  s.SelectorMode = true;
  EXPECT_FALSE(Driver(1, false));
  for (int section : {29, 63, 64, 66})
    EXPECT_TRUE(Driver(section, false)) << section;
  s.SelectorMode = false;
  // A SAP 2012 dwelling with a y-value has no TER and no TFEE worksheet.
  o.PrintTERCB = o.TER_FEE_WorksheetCB = true;
  // The flag is set on D itself although the skipped sections belong to the target worksheets.
  // Going back to version 990 with the flag still set brings both sections back, which shows that
  // the rule needs the version and the flag together.
  D.SAP_Data()->EnterThermalBridgingYvalue = true;
  EXPECT_TRUE(Driver(21, false));
  EXPECT_TRUE(Driver(97, false));
  D.SetSAPVersion(990);
  EXPECT_FALSE(Driver(21, false));
  EXPECT_FALSE(Driver(97, false));
}

TEST_F(Sap2009Print, EveryChoiceClearIsOneEmptyPageWithoutFooter) {
  FContext.Options.Sections = {};
  const QString file = Path("empty.pdf");
  EXPECT_EQ(WritePdf(file, 9), 1);
  // Sections 132 and 152 are visited even with nothing chosen, and that is why the run still
  // yields one page and not none.
  EXPECT_EQ(PrintState().PageList, QStringList({"132", "152"}));
  ASSERT_EQ(Pdf.load(file), QPdfDocument::Error::None);
  ASSERT_EQ(Pdf.pageCount(), 1);
  // Nothing on the paper, not even the footer (the text reader is not asked about a blank page).
  const QImage image = Pdf.render(0, (Pdf.pagePointSize(0) * 100 / 72).toSize());
  EXPECT_TRUE(printtest::InkBounds(image).isEmpty());
}

// The print is checked for order as well as content: 8f has to come after 8c. The expected 43.2 is
// the string SetUp registered for the dwelling's own figure, and the target heading must stay away
// because only the fabric worksheet is chosen.
TEST_F(Sap2009Print, FabricWorksheetEndsWith8fAndNoFooterAfterSection81) {
  Only(&TSAPSectionsToPrint::FEEWorksheetCB);
  const QString all = All();
  EXPECT_TRUE(all.contains("SAP 2012 worksheet for - calculation of fabric energy efficiency"))
      << qPrintable(all.left(400));
  const qsizetype cooling = all.indexOf("8c. Space cooling requirement");
  const qsizetype fee = all.indexOf("8f. Fabric Energy Efficiency");
  ASSERT_GE(cooling, 0);
  ASSERT_GT(fee, cooling);
  EXPECT_TRUE(all.contains("Dwelling Fabric Energy Efficiency"));
  EXPECT_TRUE(all.contains("43.2"));
  EXPECT_FALSE(all.contains("Target Fabric Energy Efficiency"));
  // Section 81 prints nothing and leaves no footer after it.
  TSAPSectionDriver *driver = SAPSectionDriver(TSAPWorksheetSet::SAP2009);
  ASSERT_NE(driver, nullptr);
  EPCRecord record{};
  bool skipped = false;
  PrintState().CountingOnly = true;
  driver->PrintSection(81, 1, skipped, record, true);
  EXPECT_FALSE(skipped);
  EXPECT_TRUE(PrintState().FooterSuppressed);
}

TEST_F(Sap2009Print, ImprovedDwellingWorksheetPrintsPastItsFifthSection) {
  Only(&TSAPSectionsToPrint::SAPWorksheetImprovedDwellingCB);
  const QString all = All();
  EXPECT_TRUE(all.contains("calculation of energy ratings for improved dwelling"));
  // Either text will do. The dwelling has no openings here, and without them the heading of
  // section 6 is left out while the January total is still printed.
  EXPECT_TRUE(all.contains("6. Solar gains") || all.contains("Total solar gains, January"));
  EXPECT_TRUE(all.contains("8. Space heating requirement"));
  // The page list names the section that opened each page. Its first entry is 132 and the second
  // must not be 133, since that would mean 133 had been pushed to a page of its own.
  EXPECT_TRUE(all.contains("8c. Space cooling requirement"));
  // Section 132 shares its page with the worksheet's first section: no blank page first.
  const QStringList list = PrintState().PageList;
  ASSERT_GE(list.size(), 3);
  EXPECT_EQ(list.first(), "132");
  EXPECT_NE(list[1], "133");
  EXPECT_EQ(list.last(), "152");
  EXPECT_TRUE(Pages("improved")[0].contains("1. Overall dwelling dimensions"));
}

TEST_F(Sap2009Print, TargetFabricWorksheetShowsTheTargetAndItsFormula) {
  Only(&TSAPSectionsToPrint::TER_FEE_WorksheetCB);
  const QString all = All();
  EXPECT_TRUE(all.contains("Target Fabric Energy Efficiency"));
  EXPECT_TRUE(all.contains("51.7"));
  // The 109.25 is the filled value of box 109, that is 109 + 0.25, printed with four decimals as
  // 109.2500. Only the text of the formula is checked here; the 51.7 comes from the callback and
  // is not worked out from it.
  EXPECT_TRUE(all.contains(Format("= %0.4f x 1.15, rounded to 1 d.p.", 109.25)));
}

TEST_F(Sap2009Print, DimensionsLetterTheFloorsPrintedAndTheTitleHeadsEveryPage) {
  Only(&TSAPSectionsToPrint::PrintRegsWorkSheetCB);
  // Only two entries of the floor array get an area. The box letters must follow the floors that
  // are printed, (3a) then (3b), and not the positions 2 and 5, so (3c) and the basement row must
  // not appear.
  D.SAP_Data()->zFloorAreaV98[2] = 40;
  D.SAP_Data()->zFloorAreaV98[5] = 35;
  const QStringList pages = Pages();
  ASSERT_GE(pages.size(), 2);
  const QString title(
      "SAP 2012 worksheet for New dwelling as designed - calculation of dwelling emissions");
  EXPECT_TRUE(pages[0].contains(title)) << qPrintable(pages[0].left(600));
  EXPECT_TRUE(pages[1].contains(title)) << qPrintable(pages[1].left(300));
  EXPECT_TRUE(pages[0].contains("Ground floor (1)"));
  EXPECT_TRUE(pages[0].contains("(3a)"));
  EXPECT_TRUE(pages[0].contains("First floor"));
  EXPECT_TRUE(pages[0].contains("(3b)"));
  EXPECT_FALSE(pages[0].contains("(3c)"));
  EXPECT_FALSE(pages[0].contains("Basement floor"));
}

// The test walks one ratings dwelling through three pressure test sources. The calculated source
// prints the infiltration rows, while a measured or assumed q50 prints its own line. The changes
// build on each other, so the last step still has the sealed timber floor from the second.
TEST_F(Sap2009Print, VentilationRowsFollowThePressureTestFloorAndVersion) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  QString all = All();
  for (const char *m : {"x 40", "x 20", "x 10"})
    EXPECT_TRUE(all.contains(m)) << m;
  EXPECT_EQ(Count(all, "x 40"), 2);
  EXPECT_EQ(Count(all, "x 10"), 2);
  for (const char *box : {"(9)", "(10)", "(11)", "(13)", "(14)", "(15)", "(16)"})
    EXPECT_TRUE(all.contains(box)) << box;
  EXPECT_FALSE(all.contains("(12)")) << "FloorType 1";
  EXPECT_TRUE(all.contains("1.50 2.50 3.50")) << "the dwelling's own wind speeds";
  EXPECT_FALSE(all.contains("Monthly average wind speed from Table 7"));
  // Box (12) was already missing with the non-timber floor. The floor is changed along with the
  // pressure test so that the absence of (12) below depends on the test result and not on the
  // floor.
  RData().FloorType = id_SealedTimber;
  R().SAP_V9x_Data()->PressTest = id_PressTestSourceOfQ50;
  all = All();
  EXPECT_TRUE(all.contains("Pressure test, result q50"));
  for (const char *box : {"(9)", "(10)", "(11)", "(12)", "(13)", "(14)", "(15)", "(16)"})
    EXPECT_FALSE(all.contains(box)) << box;
  R().SAP_V9x_Data()->PressTest = id_AssumedSourceOfQ50;
  // Version 990 swaps the wind row: the dwelling's own monthly speeds, filled as 1.5, 2.5 and so
  // on, give way to the fixed Table 7 values.
  R().SetSAPVersion(990);
  all = All();
  EXPECT_TRUE(all.contains("Pressure test, assumed q50"));
  EXPECT_TRUE(all.contains("Monthly average wind speed from Table 7"));
  EXPECT_TRUE(all.contains("5.40 5.10 5.10 4.50 4.10 3.90 3.70 3.70 4.20 4.50 4.80 5.10"))
      << qPrintable(all);
}

TEST_F(Sap2009Print, HeatLossesKappaColumnsAndUserThermalMass) {
  // The same wall goes to the target and the ratings dwelling, because the two worksheets printed
  // below read one each. Since both hold a heat capacity of 190, its absence from the TER print is
  // a matter of layout and not of missing data.
  for (TSAP_V99_Dwelling *d : {D.TargetSAP_V99_Dwelling2.get(), &R()})
    AddElement(*d, id_ExposedWall, 0.3, 80)->HeatCap = 190;
  Only(&TSAPSectionsToPrint::PrintTERCB);
  QString all = All();
  EXPECT_TRUE(all.contains("A x U"));
  EXPECT_FALSE(all.contains("kappa-value"));
  EXPECT_FALSE(all.contains("190.00"));
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  all = All();
  EXPECT_TRUE(all.contains("kappa-value"));
  EXPECT_TRUE(all.contains("190.00"));
  EXPECT_TRUE(all.contains("Heat capacity"));
  EXPECT_FALSE(all.contains("(user-specified TMP)"));
  // With a user-entered thermal mass parameter the wall's heat capacity stays in the data, but its
  // row gives way to the line marked as user-specified.
  R().SetAB(AB_OverheatingTMPUserEntered, true);
  all = All();
  EXPECT_FALSE(all.contains("Heat capacity"));
  EXPECT_TRUE(all.contains("Thermal mass parameter, kJ/m²K (user-specified TMP)"));
}

// A heat pump from the product database prints its record's figures after the heat loss
// summary; a micro-CHP, whose product record the dwelling does not hold, only the calculated
// ones; the fabric worksheet neither.
TEST_F(Sap2009Print, HeatPumpAndMicroCHPBlockAfterTheHeatLossSummary) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // Both names are references into the ratings dwelling, so each assignment below changes what the
  // next print reads.
  TSAP_V9x_Data &x = *R().SAP_V9x_Data();
  TSAP_Data &data = RData();
  x.PrimeHeatingGroup = id_Wet;
  x.PrimeSubGroupName = "Heat pumps";
  x.SetPrimeTypeName("Air source heat pump");
  x.SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  R().HeatPump2009 = std::make_unique<THeatPump2009>(QString(), QString());
  // The record's codes are turned into words: service provision 3 reads "space heating only" and
  // vessel 2 "separate cylinder, specified". The duration "V" reads "variable" and any number,
  // such as 11, is followed by "hours". A vessel code the print does not know, such as 7, gives
  // "error".
  R().HeatPump2009->ServiceProvision = 3;
  R().HeatPump2009->HWVessel = 2;
  R().HeatPump2009->FHeatingDuration = "V";
  R().HeatPumpRunningHoursToUse = 2190;
  R().MicroCHPSecondFraction = 0.1;
  data.MicroCHPDesignHeatLoss = 4.5;
  data.MicroCHPPlantSizeRatio = 1.25;
  // A negative summer efficiency is printed as zero: -3 becomes 0.0000.
  data.MicroCHPSummerSeasonThermEff = -3;
  data.MicroCHPFuelSoldBack = 1234.567;
  QString all = All();
  for (const char *line :
       {"Heat pump calculations", "Design heat loss 4.5000", "Plant size ratio 1.2500",
        "Service provision space heating only", "DHW vessel separate cylinder, specified",
        "Heating duration variable", "Heat pump running hours 2190.0 hours/year",
        "Secondary fraction 0.1000", "Summer thermal efficiency 0.0000",
        "Annual electricity consumed 1234.57"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
  // A text that is not found has index -1, so this comparison also fails if the heat pump block is
  // missing.
  EXPECT_GT(all.indexOf("Heat pump calculations"), all.indexOf("Number of days in month"));
  R().HeatPump2009->FHeatingDuration = "11";
  R().HeatPump2009->HWVessel = 7;
  all = All();
  EXPECT_TRUE(all.contains("Heating duration 11 hours"));
  EXPECT_TRUE(all.contains("DHW vessel error"));

  // The heat pump record stays in the dwelling. Its lines must still go, because the heating type
  // selects the block and not the mere presence of a record.
  x.PrimeSubGroupName = "Micro-CHP";
  x.SetPrimeTypeName("Micro-CHP");
  all = All();
  EXPECT_FALSE(all.contains("Heat pump calculations"));
  EXPECT_FALSE(all.contains("Service provision"));
  EXPECT_TRUE(all.contains("Secondary fraction 0.1000"));
  EXPECT_TRUE(all.contains("Annual electricity consumed 1234.57"));

  // The block also needs a wet heating group: with room heating even the calculated figures
  // disappear, although the micro-CHP names are still set.
  x.PrimeHeatingGroup = id_Room;
  all = All();
  EXPECT_FALSE(all.contains("Secondary fraction"));
}

// Seventy walls with areas 10 to 79 give rows that can be told apart. Area, U-value and their
// product are matched together, from "10.00 0.30 3.00" to "79.00 0.30 23.70", so a row lost or
// repeated at a page break shows up as a count other than 1. The total must come once, after the
// last wall.
TEST_F(Sap2009Print, LongElementListCarriesOverPagesEachRowOnce) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  for (int k = 0; k < 70; ++k)
    AddElement(R(), id_ExposedWall, 0.30, 10 + k);
  const QStringList pages = Pages();
  const QString all = pages.join("\n");
  for (int k = 0; k < 70; ++k)
    EXPECT_EQ(Count(all, Format("%0.2f 0.30 %0.2f", 10.0 + k, 0.3 * (10 + k))), 1) << k;
  EXPECT_EQ(Count(all, "Total area of external elements Sigma A"), 1);
  const qsizetype last = all.indexOf(Format("%0.2f 0.30", 79.0));
  EXPECT_GT(all.indexOf("Total area of external elements Sigma A"), last);
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2012 long element list");
}

// Monthly values of 1,000 and more fit their 13 mm cells: no two cells' texts overlap and none
// runs past its cell.
TEST_F(Sap2009Print, LargeMonthlyValuesStayInsideTheirCells) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // The values lie on both sides of 2000, where the row drops from two decimals to one: 1999.99
  // keeps its form, 2000.01 becomes 2000.0 and 99999.99 becomes 100000.0, the widest text here.
  const std::array<double, 12> values{1945.40,  1866.52, 12345.67, 99999.99, 1000.00,  54321.09,
                                      88888.88, 1999.99, 2000.01,  77777.77, 66666.66, 99999.98};
  R().Box45.Items = values;
  const QStringList pages = Pages(QStringLiteral("large"));
  int page = 0;
  qsizetype from = -1;
  // The loop's step runs once more after the row is found, so page ends one too high and is taken
  // back below. If no page has the row, from stays at -1 and the ASSERT stops the test.
  for (; page < pages.size() && from < 0; ++page)
    from = pages[page].indexOf("Energy content of hot water used");
  --page;
  ASSERT_GE(from, 0) << "the row of (45)";
  QRectF previous;
  for (std::size_t m = 0; m < values.size(); ++m) {
    SCOPED_TRACE(m + 1);
    // the text of each cell as the row prints it
    const QString shown =
        std::abs(values[m]) < 2000 ? Format("%0.2f", values[m]) : Format("%0.1f", values[m]);
    const qsizetype at = pages[page].indexOf(shown, from);
    ASSERT_GE(at, 0) << qPrintable(shown);
    // Each search starts behind the previous cell. Without that, the last value, 99999.98, would
    // find the text of the fourth, since both are printed as 100000.0.
    from = at + shown.size();
    // The width limit works out as 13 / 25.4 x 72, about 36.9 points. The comparison with the
    // previous box catches texts that run into each other even where each is narrow enough by
    // itself.
    const QRectF box = reportpdf::TextBox(Pdf, page, shown, at);
    ASSERT_FALSE(box.isEmpty()) << qPrintable(shown);
    // 13 mm cells at 72 points per inch
    EXPECT_LE(box.width(), 13 / 25.4 * 72) << qPrintable(shown);
    if (m > 0) {
      EXPECT_LE(previous.right(), box.left()) << qPrintable(shown);
    }
    previous = box;
  }
}

TEST_F(Sap2009Print, WaterHeatingBySourceAndVersion) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // Water heated at the point of use drops the distribution loss and cylinder rows, but the totals
  // for storage and primary loss are still printed.
  R().SAP_V9x_Data()->HotWaterSource = id_HotWaterInstantAtPointOfUse;
  QString all = All();
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(132)));
  EXPECT_FALSE(all.contains("Distribution loss"));
  EXPECT_FALSE(all.contains("Hot water cylinder loss factor"));
  EXPECT_TRUE(all.contains("Total storage loss"));
  EXPECT_TRUE(all.contains("Primary loss"));
  EXPECT_FALSE(all.contains("Primary circuit loss (annual)"));

  R().SAP_V9x_Data()->HotWaterSource = id_HotWaterTank;
  // The declared loss factor appears with 48.25 and the temperature factor with 49.25, the filled
  // values of boxes 48 and 49. In version 990 the temperature factor still shows 49.25 but is
  // labelled (48), so the printed box number and the box that is read differ there.
  R().UseManuDeclaredHotWaterTankLossFactor = true;
  R().UseTableH5 = true;
  all = All();
  // the engine keeps the declared loss factor in (48) and its temperature factor in (49)
  EXPECT_TRUE(all.contains("Manufacturer's declared cylinder loss factor (kWh/day) 48.25 (48)"))
      << qPrintable(all);
  EXPECT_TRUE(all.contains("Temperature Factor 49.2500 (49)"));
  EXPECT_TRUE(all.contains("1.00 1.00 0.94 0.70 0.45 0.44 0.44 0.48 0.76 0.94 1.00 1.00"));
  R().SetSAPVersion(990);
  all = All();
  EXPECT_TRUE(all.contains("Primary circuit loss (annual)"));
  EXPECT_TRUE(all.contains("Temperature Factor 49.2500 (48)"));
}

TEST_F(Sap2009Print, HeatDemandOmitsRecoveryAndSolarAndRoundsTheDemand) {
  Only(&TSAPSectionsToPrint::HeatDemandWorksheetCB);
  TSAP_V99_Dwelling &h = *D.zHeatDemandSAP_V99_Dwelling;
  // Recovery and solar panels are both switched on, so the two "omitted" lines are tested on a
  // dwelling that really has them.
  h.SetAB(AB_WWHRSPresent, true);
  h.SAP_Data()->SolarPannelArea = 3;
  h.SpaceHeatingDemand = 4321;
  const QString all = All();
  EXPECT_TRUE(all.contains("Waste water heat recovery omitted for heat demand calculation"));
  EXPECT_TRUE(all.contains("Solar water heating omitted for heat demand calculation"));
  // Months 1.5 to 12.5 sum to 84.
  EXPECT_TRUE(all.contains("Water heating demand 84 (64)")) << qPrintable(all);
  EXPECT_TRUE(all.contains("Space heating demand 4321 (98)"));
  EXPECT_TRUE(all.contains("SAP 2012 worksheet for - calculation of Heat Demand"));
  EXPECT_FALSE(all.contains("8f. Fabric Energy Efficiency"));
}

TEST_F(Sap2009Print, SolarGainsRowsAndLighting) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // The first print has no openings: the table for January is missing, but its total and the
  // lighting part are there.
  QString all = All();
  EXPECT_FALSE(all.contains("6. Solar gains (calculation for January)"));
  EXPECT_TRUE(all.contains("Total solar gains, January"));
  EXPECT_TRUE(all.contains("Lighting calculations"));
  // Gl is held per square metre of floor. The formula shows it multiplied back by the area, 0.25 x
  // 100 = 25.00, and then divided again to 0.250.
  RData().Gl = 0.25;
  TElement *wall = AddElement(R(), id_ExposedWall, 0.3, 80);
  AddOpening(*wall, id_Window, 2.0, 3.0);
  // The second window's U-value has a BFRC source, so its area of 2.000 is printed without the
  // "0.9 x" that the first window's 3.000 gets, and columns that do not apply show "--".
  AddOpening(*wall, id_Window, 1.4, 2.0, id_BFRC_SourceOfGlassUvalue);
  all = All();
  EXPECT_TRUE(all.contains("6. Solar gains (calculation for January)"));
  EXPECT_EQ(Count(all, "0.9 x 3.000"), 1) << qPrintable(all);
  EXPECT_FALSE(all.contains("0.9 x 2.000"));
  EXPECT_TRUE(all.contains("2.000"));
  EXPECT_TRUE(all.contains("--"));
  EXPECT_TRUE(all.contains(Format("GL = %0.2f / %0.2f = %0.3f", 25.0, 100.0, 0.25)));
}

TEST_F(Sap2009Print, SecondMainSystemHeatingLessThanMostOfTheHouseGetsItsOwnRows) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  EXPECT_FALSE(All().contains("(88a)"));
  R().SetAB(AB_SecondMainHeatingSystem, true);
  const QString all = All();
  qsizetype at = 0;
  // Each search starts where the last box was found, so the boxes must come in exactly this order.
  // A missing box gives -1 and fails, while max keeps the position for the rest. The closing
  // bracket keeps the final "(90)" from matching "(90a)" or "(90b)".
  for (const char *box : {"(88a)", "(89a)", "(90a)", "(88b)", "(89b)", "(90b)", "(90)"}) {
    const qsizetype next = all.indexOf(box, at);
    EXPECT_GT(next, at) << box;
    at = std::max(at, next);
  }
  // The second system is still present, but once it heats most of the house the separate rows are
  // no longer printed.
  R().SecondMainHeatingSystemHeatsMostOfHouse = true;
  EXPECT_FALSE(All().contains("(88a)"));
}

TEST_F(Sap2009Print, SpaceHeatingSeasonAndCoolingNotApplicable) {
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  const QString all = All();
  // The row comes from the filled months, 1.5 to 12.5, with June to September replaced by dashes
  // as outside the heating season.
  EXPECT_TRUE(all.contains("1.50 2.50 3.50 4.50 5.50 - - - - 10.50 11.50 12.50"))
      << qPrintable(all);
  EXPECT_TRUE(all.contains("8c. Space cooling requirement - not applicable"));
  // Fixed air conditioning is what turns the cooling section from a "not applicable" heading into
  // a printed calculation.
  RData().DwellingHasFixedAirConditioning = true;
  const QString cooled = All();
  EXPECT_FALSE(cooled.contains("8c. Space cooling requirement - not applicable"));
  EXPECT_TRUE(cooled.contains("Space cooling (June to August)"));
}

TEST_F(Sap2009Print, EveryWorksheetStaysOnThePaper) {
  FContext.Options.Sections = {};
  TSAPSectionsToPrint &o = FContext.Options.Sections;
  o.zSAPWorksheetCB = o.PrintTERCB = o.PrintRegsWorkSheetCB = o.FEEWorksheetCB = true;
  o.TER_FEE_WorksheetCB = o.HeatDemandWorksheetCB = o.EPCCostsCB = o.StandardCaseWorksheetCB = true;
  // Every nested dwelling gets a wall with a window, a roof and two floors, so that whichever one
  // a worksheet reads, its element, opening and floor rows are filled. Eight choices are set, and
  // the bound of 16 pages amounts to two pages each.
  for (TSAP_V99_Dwelling *d : Parts()) {
    TElement *wall = AddElement(*d, id_ExposedWall, 0.3, 80);
    AddOpening(*wall, id_Window, 2.0, 3.0);
    AddElement(*d, id_PitchedRoofsInsuBetweenJoist, 0.15, 50);
    d->SAP_Data()->zFloorAreaV98[2] = 50;
    d->SAP_Data()->zFloorAreaV98[5] = 50;
  }
  const QStringList pages = Pages("full");
  EXPECT_GE(pages.size(), 16);
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2012 worksheets");
}

TEST_F(Sap2009Print, ADwellingPrintedAfterAnotherGivesItsOwnPagesAgain) {
  // B has other values in every box and a ratings dwelling whose 70 walls carry the element
  // rows over pages: the state those rows leave must not reach the next print of A.
  FContext.Options.Sections = {};
  TSAPSectionsToPrint &o = FContext.Options.Sections;
  o.zSAPWorksheetCB = o.PrintTERCB = o.PrintRegsWorkSheetCB = o.FEEWorksheetCB = true;
  TElement *wall = AddElement(R(), id_ExposedWall, 0.3, 80);
  AddOpening(*wall, id_Window, 2.0, 3.0);
  TFakeV99Dwelling b{992};
  b.Country = id_England;
  // Parts() serves only D, so the parts of b that the four chosen worksheets need are listed here.
  // The cast gives the first entry the same pointer type as the others, without which the list
  // would have no single element type.
  for (TSAP_V99_Dwelling *part :
       {static_cast<TSAP_V99_Dwelling *>(&b), b.TargetSAP_V99_Dwelling2.get(),
        b.RattingsSAP_V99_Dwelling.get(), b.FabricSAP_V99_Dwelling.get(),
        b.TargetFEESAP_V99_Dwelling.get()}) {
    Fill(*part);
    // Box n becomes 2n + 0.75, so box 45 is 90.75 against 45.25 in the other dwelling. The endings
    // .75 and .25 never coincide, so a box value carried over from b cannot pass for one of D.
    for (int n = 7; n <= 409; ++n)
      part->SAP_Data()->Box[n] = 2 * n + 0.75;
  }
  for (int k = 0; k < 70; ++k)
    AddElement(*b.RattingsSAP_V99_Dwelling, id_ExposedWall, 0.30, 10 + k);
  ExpectABA(9, D, b);
}

TEST_F(Sap2009Print, AContextOfItsOwnPrintsThroughThePdfWriterAsThroughTheDispatcher) {
  // The caller's road: a context made from the dwelling alone, written by WriteReportPdf, while
  // the test's context holds another dwelling.
  Only(&TSAPSectionsToPrint::zSAPWorksheetCB);
  // The expected pages are taken before the context is pointed at the other, unfilled dwelling. If
  // the writer read the test's context and not the one it is given, the two texts would differ.
  const QStringList expected = Pages("dispatcher");
  TFakeV99Dwelling other{992};
  FContext.Dwelling = &other;
  TSAPPrintContext print(&D);
  print.Options.Sections.zSAPWorksheetCB = true;
  EXPECT_EQ(print.ReportKind(), 9);
  const QString file = Path(QStringLiteral("writer.pdf"));
  ASSERT_TRUE(WriteReportPdf(file, SAPReportRun(print)));
  ASSERT_EQ(Pdf.load(file), QPdfDocument::Error::None);
  EXPECT_EQ(reportpdf::PageTexts(Pdf), expected);
  EXPECT_EQ(print.PageCount, int(expected.size()));
}

TEST_F(Sap2009Print, ACommunityDwellingWithCHPAndThreeSourcesStaysOnThePaper) {
  FContext.Options.Sections = {};
  TSAPSectionsToPrint &o = FContext.Options.Sections;
  o.zSAPWorksheetCB = o.PrintTERCB = o.PrintRegsWorkSheetCB = o.EPCCostsCB = true;
  // A heat-source line whose field n holds Base + n, with its kind in field 4.
  const auto source = [](int Kind, double Base) {
    QStringList fields;
    for (int n = 1; n <= 30; ++n)
      fields << (n == 4 ? QString::number(Kind) : Format("%0.2f", Base + n));
    return fields.join('|');
  };
  for (TSAP_V99_Dwelling *d : Parts()) {
    TElement *wall = AddElement(*d, id_ExposedWall, 0.3, 80);
    AddOpening(*wall, id_Window, 2.0, 3.0);
    d->SAP_Data()->zFloorAreaV98[2] = 50;
    // The community scheme is set on each part, as the chosen worksheets read different ones. The
    // three sources, added in this order, should give one lettered box each, (303a) to (303c).
    d->GetSAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
    d->SAP_Data()->FractionHeatFromCHP = 0.5;
    d->CommunityHeatingHeatSourceCollection.Add(source(0, 0));
    d->CommunityHeatingHeatSourceCollection.Add(source(4, 100));
    d->CommunityHeatingHeatSourceCollection.Add(source(1, 200));
  }
  const QString all = Pages("community").join("\n");
  for (const char *box : {"(303a)", "(303b)", "(303c)"})
    EXPECT_TRUE(all.contains(QString::fromLatin1(box))) << box;
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2012 community worksheets");
}

// Checklist sections 0 to 12 and 99, each of Lines lines "S<section> line <n>".
void FakeChecklist(TSap2009PrintResults &R, int Lines) {
  R.CheckListSectionLines = [Lines](TSAP_V99_Dwelling &, int Section,
                                    std::vector<TSap2009CheckLine> &Out) {
    for (int n = 1; n <= Lines; ++n)
      Out.push_back({{Format("S%d line %d", Section, n), {}, {}, {}, {}, {}}, {}});
  };
}

// Swaps the callbacks for ones that produce as many checklist and input lines as a test asks for,
// so that order and page breaks can be tested with known text.
class Sap2009PrintPages : public Sap2009Print {
protected:
  void Use(int ChecklistLines, int InputLines = 0) {
    TSap2009PrintResults r;
    FakeChecklist(r, ChecklistLines);
    // Every fifth input line is empty, the ones with n = 4, 9 and so on, so "Input 4" is never
    // printed and leaves a gap between "Input 3" and "Input 5".
    r.InputDataLines = [InputLines](TSAP_V99_Dwelling &, std::vector<TSap2009InputLine> &Out) {
      for (int n = 0; n < InputLines; ++n)
        Out.push_back(n % 5 == 4 ? TSap2009InputLine{}
                                 : TSap2009InputLine{{Format("Input %d", n), "a", "b", "c"}});
    };
    // SetUp has already registered a set, so that one is removed first. The new set has no energy
    // efficiency strings. TearDown removes whichever set is current.
    UnregisterSap2009Print();
    RegisterSap2009Print(std::move(r));
  }
  // The checklist section numbers in the order the page prints them.
  static std::vector<int> Order(const QString &All) {
    std::vector<int> order;
    static const QRegularExpression line(QStringLiteral("S(\\d+) line 1\\b"));
    for (auto it = line.globalMatch(All); it.hasNext();)
      order.push_back(it.next().captured(1).toInt());
    return order;
  }
};

TEST_F(Sap2009PrintPages, ChecklistEntriesInTheirOrderAndKeyFeaturesAlone) {
  Use(2);
  Only(&TSAPSectionsToPrint::PartLcheckCB);
  EXPECT_EQ(Order(All()), (std::vector<int>{0, 1, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99}));
  // The choice for key features does not replace the checklist choice but narrows it: both are set
  // here, and only section 8 remains.
  FContext.Options.Sections.KeyFeaturersOnlyCB = true;
  EXPECT_EQ(Order(All()), (std::vector<int>{8}));
}

TEST_F(Sap2009PrintPages, SAP2012NewBuildNotesReplaceTheChecklist) {
  Use(2);
  Only(&TSAPSectionsToPrint::PartLcheckCB);
  // The checklist follows the DER worksheet's state: the dwelling itself.
  TSAP_V99_Dwelling &r = D;
  r.SAP_Data()->EnterThermalBridgingYvalue = true;
  r.SetAB(32, true);
  QString all = All();
  EXPECT_TRUE(
      all.contains("User entered y-value not valid for new build calculations under SAP 9.92"));
  EXPECT_TRUE(Order(all).empty());
  // The entered y-value stays on, yet its note must disappear once flag 32 is cleared, so the note
  // needs both. The second note is set up with Scotland, details that are not robust and flag 36.
  r.SetAB(32, false);
  r.Country = id_Scotland;
  r.SAP_Data()->AllDetailsAreRobust = id_AllDetailsAreNOTRobust;
  r.SetAB(36, true);
  all = All();
  EXPECT_TRUE(all.contains("\"Not accredited construction details\" are not valid for new build "
                           "calculations under SAP 9.92 in Scotland"));
  EXPECT_FALSE(all.contains("User entered y-value"));
  EXPECT_TRUE(Order(all).empty());
  // The conditions for the second note still hold, but in version 990 they no longer matter, and
  // all 14 checklist sections are back.
  r.SetSAPVersion(990);
  EXPECT_EQ(Order(All()).size(), 14u);
}

TEST_F(Sap2009PrintPages, ChecklistOverThreePagesPrintsEveryEntryOnce) {
  Use(12);
  Only(&TSAPSectionsToPrint::PartLcheckCB);
  const QStringList pages = Pages();
  ASSERT_GE(pages.size(), 3);
  const QString all = pages.join("\n");
  for (int section : {0, 1, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99})
    for (int n = 1; n <= 12; ++n)
      EXPECT_EQ(all.count(QRegularExpression(Format("S%d line %d(?!\\d)", section, n))), 1)
          << section << " " << n;
  EXPECT_EQ(Count(all, "Project Information"), 1);
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2012 checklist");
}

TEST_F(Sap2009PrintPages, AChecklistEntryTallerThanAPageStillEnds) {
  Use(90);
  Only(&TSAPSectionsToPrint::PartLcheckCB);
  const int pages = WritePdf(Path("tall.pdf"), 9);
  // Each of the 14 sections is too long for one page, so there must be at least 14 pages. The
  // upper bound catches a print that keeps moving the entry to a new page without getting through
  // it.
  EXPECT_GE(pages, 14);
  EXPECT_LE(pages, 30);
}

TEST_F(Sap2009PrintPages, PageSectionsBeginAPage) {
  Use(2, 3);
  FContext.Options.Sections.PartLcheckCB = FContext.Options.Sections.InputDataCB = true;
  TPrintState &s = PrintState();
  s.CountingOnly = true;
  // No PDF is open here, so the page depth and resolution that a real print would supply are set
  // by hand.
  s.PageBottomInches = 10;
  s.PixelsPerInchX = s.PixelsPerInchY = 300;
  EPCRecord record{};
  for (int section : {61, 62}) {
    bool skipped = false;
    s.FirstOnPage = false;
    s.PrintY = 3;
    EXPECT_FALSE(PrintSAPSections99(section, 1, skipped, record, true)) << section;
    EXPECT_FALSE(skipped);
    // The first call only had to go through unskipped from halfway down a page. The second starts
    // as the first on its page and must really advance the print position, by more than 1.
    s.FirstOnPage = true;
    const double top = s.PrintY;
    PrintSAPSections99(section, 1, skipped, record, true);
    EXPECT_GT(s.PrintY, top + 1) << section;
  }
}

TEST_F(Sap2009PrintPages, InputDataHeadingAndBlankLines) {
  Use(0, 10);
  Only(&TSAPSectionsToPrint::InputDataCB);
  // A fixed clock makes the heading predictable: 15:07 is shown as 03:07 PM and the day without a
  // leading zero. It is reset straight after the print, ahead of the checks, so that later prints
  // do not inherit it.
  SetSap2009PrintClock([] { return QDateTime(QDate(2026, 3, 4), QTime(15, 7)); });
  D.BuildingDescription = QStringLiteral("Plot 12, the cottage");
  const QString all = All();
  SetSap2009PrintClock({});
  EXPECT_TRUE(all.contains("SAP 2012 input data Printed on 4 Mar 2026 at 03:07 PM"))
      << qPrintable(all.left(600));
  EXPECT_FALSE(all.contains("Summary of compliance with standard 6.1"));
  EXPECT_TRUE(all.contains("Plot 12, the cottage"));
  EXPECT_TRUE(all.contains("Input 3 a b c"));
  EXPECT_FALSE(all.contains("Input 4"));
  // A blank line moves half a line: Input 3 to Input 5 are one and a half lines apart.
  const QRectF two = reportpdf::TextBox(Pdf, 0, "Input 2");
  const QRectF three = reportpdf::TextBox(Pdf, 0, "Input 3");
  const QRectF five = reportpdf::TextBox(Pdf, 0, "Input 5");
  const double line = three.top() - two.top();
  EXPECT_GT(line, 0);
  // From "Input 3" to "Input 5" there is one full line and the half line of the blank entry. The
  // tolerance of 0.2 of a line is small enough to tell 1.5 from both 1 and 2.
  EXPECT_NEAR(five.top() - three.top(), 1.5 * line, 0.2 * line);
}

TEST_F(Sap2009PrintPages, ScottishInputDataOpensWithTheStandard61Summary) {
  Use(0, 2);
  Only(&TSAPSectionsToPrint::InputDataCB);
  // The country alone brings in the summary; it must stand ahead of the input data heading, and
  // the previous test checks that it is absent for England.
  D.Country = id_Scotland;
  const QString all = All();
  EXPECT_TRUE(all.contains("Summary of compliance with standard 6.1"));
  EXPECT_LT(all.indexOf("Summary of compliance with standard 6.1"),
            all.indexOf("SAP 2012 input data"));
}

TEST_F(Sap2009PrintPages, OverheatingTablesByKindAndTheMonthlyTable) {
  Only(&TSAPSectionsToPrint::PartLComplianceCB);
  TSAP_V99_Dwelling &r = R();
  TElement *wall = AddElement(r, id_ExposedWall, 0.3, 80);
  TElement *roof = AddElement(r, id_PitchedRoofsInsuBetweenJoist, 0.15, 50);
  AddOpening(*roof, id_RLightDblUnder70, 1.6, 1.2);
  // An overhang depth of 0 is used so that the table has to show "-" for the ratio with a factor
  // of 1.00.
  AddOpening(*wall, id_Window, 1.4, 2.5)->mmOverhangDepth = 0;
  r.SetBuildingFaces(Orientations(9));
  r.SAP_Data()->WorstCaseBuildingOrientationForSummerOverheating = Orientations(3);
  r.BoxP7[7] = 20.5;
  const QString all = All();
  EXPECT_TRUE(all.contains(" - calculation done for East (worst case)")) << qPrintable(all);
  // The positions of the three headings cut the text into tables, so that a row can be looked for
  // in one table only. The ASSERTs below must hold first, as the differences are used as lengths.
  const qsizetype overhangs = all.indexOf("Orientation Ratio Z_overhangs");
  const qsizetype shading = all.indexOf("Solar shading");
  const qsizetype july = all.indexOf("Solar gains (calculation for July)");
  ASSERT_GE(overhangs, 0) << qPrintable(all);
  ASSERT_GT(shading, overhangs);
  ASSERT_GT(july, shading);
  // The overhangs table has the window only, with "-" for its ratio of 0.
  EXPECT_EQ(Count(all.mid(overhangs, shading - overhangs), "East/West"), 1);
  EXPECT_TRUE(all.mid(overhangs, shading - overhangs).contains("East/West - 1.00"));
  // Shading and gains list the window first, then the rooflight.
  EXPECT_EQ(Count(all.mid(shading, july - shading), "(P8)"), 2);
  EXPECT_TRUE(all.mid(july).contains("0.9 x 2.50"));
  EXPECT_LT(all.indexOf("0.9 x 2.50", july), all.indexOf("0.9 x 1.20", july));
  EXPECT_TRUE(all.contains("Threshold temperature"));
  EXPECT_TRUE(all.contains("Assessment of likelihood of high internal temperature"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2012 overheating");
}

TEST_F(Sap2009PrintPages, OverheatingTableGoesToTheNextPageWithTooLittleRoom) {
  Only(&TSAPSectionsToPrint::PartLComplianceCB);
  TElement *wall = AddElement(R(), id_ExposedWall, 0.3, 80);
  // Sixteen windows with areas 1.00 to 1.15 make the tables long enough to need a second page.
  // Each area is different, so a count of 1 shows that its July row was neither dropped nor
  // repeated when the table moved.
  for (int k = 0; k < 16; ++k)
    AddOpening(*wall, id_Window, 1.4, 1.0 + k / 100.0);
  const QStringList pages = Pages();
  ASSERT_GE(pages.size(), 2);
  const QString all = pages.join("\n");
  EXPECT_EQ(Count(all, "Assessment of likelihood of high internal temperature"), 1);
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(Count(all, Format("0.9 x %0.2f", 1.0 + k / 100.0)), 1) << k;
}

} // namespace

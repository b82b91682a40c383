// The summary-of-features certificate page: drawn through the print run and the certificate
// dispatcher into a PDF, read back as text and as rendered pixels.

#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "SapTextCodes.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uCertificate.h"
#include "uCertificateFeatures.h"
#include "uPrintGeometry.h"

using saptest::SAPPrintTest;
using saptest::TCertificateOnlyDriver;
using saptest::TFakeV98Dwelling;
using saptest::TFakeV99Dwelling;

namespace {

// Prints certificate sets from records filled in by hand and measures the summary-of-features page
// as text, as positions in millimetres and as pixels. The fixture prepares one SAP 2012 and one
// SAP 2005 dwelling, and a test changes the record, then prints and loads the PDF with
// FeaturesPage or DrawnAlone. Those two set FPdf and FPage, which the measuring helpers read, so
// one of them has to run first. Each further print replaces the loaded PDF; a position needed for
// comparison must be taken before it.
const QString OneStar = GetStarText(1);
const QString TwoStars = GetStarText(2);
const QString ThreeStars = GetStarText(3);
const QString FourStars = GetStarText(4);
const QString FiveStars = GetStarText(5);

// The text before the bar is the English description, the text after it the Welsh one. The English
// part wraps to two lines in its column.
const QString LongWall = QStringLiteral(
    "Cavity wall, as built, insulated with a partial fill of mineral wool to the whole of the "
    "outer leaf|Wal geudod");
// Long enough to wrap to three lines, which gives a row of 16.5 mm.
const QString ThreeLineWall = QStringLiteral(
    "Timber frame, as built, insulated with mineral wool between the studs, with a further "
    "lining of plasterboard on dabs|Wal");

// Both dwellings get the same record, and both section drivers are registered, so a test changes
// the SAP version by calling MakeCurrent alone. D99 is the dwelling printed unless a test says
// otherwise.
class CertificateFeatures : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &F99Driver);
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, &F98Driver);
    // The word list is global; the copy is put back in TearDown so that other tests do not see
    // this short one.
    FSavedWelsh = EnglishToWelshList;
    // Entries are English=Welsh. The last translation is long on purpose: it wraps although its
    // English text fits on one line, which the Welsh test uses to see the row grow.
    EnglishToWelshList = {u"Page=Tudalen"_qs,
                          u"of=o"_qs,
                          u"None=Dim"_qs,
                          u"Average=Cyfartalog"_qs,
                          u"Room heaters, electric=Gwresogyddion"_qs,
                          u"From main system=O’r brif system, sef y boeler a’r silindr dŵr poeth "
                          u"sydd yn y gegin gefn"_qs};
    FContext.Options.FinalIssue = true;
    // The casts give both pointers the common base type, since a braced list in a range-for needs
    // elements of one type.
    for (TSAP_V98_Dwelling *d :
         {static_cast<TSAP_V98_Dwelling *>(&D99), static_cast<TSAP_V98_Dwelling *>(&D98)}) {
      // The figures are written into the record by hand, so the dwelling is marked as needing no
      // calculation.
      d->NeedsRecalc = false;
      d->Country = id_England;
      d->SAP_981 = true;
      d->BuildingProjectStrs = {QStringLiteral("1 Test Street"),
                                QString(),
                                QStringLiteral("Testtown"),
                                QString(),
                                QString(),
                                QStringLiteral("TT1 1TT")};
      EPCRecord &r = d->GetSAP_Data()->DynamicEPCRecord;
      // Clears the whole record, so the address and all other fields have to be set after this
      // line.
      r = {};
      r.BuildingProjectStrs = d->BuildingProjectStrs;
      r.EPCReferenceNumber = QStringLiteral("1234-5678-9012-3456-7890");
      r.BaseSAPValue = 85;
      r.BaseEIValue = 80;
      // Entries 0 to 9 are the rows from Walls to Air tightness. Entries 10 and 11 are the second
      // main heating system and its controls; left empty, they add no sub-rows.
      r.Page3TableCol2Strs = {QStringLiteral("Cavity wall, as built|Wal geudod"),
                              QStringLiteral("Pitched, 250 mm loft insulation"),
                              QStringLiteral("Solid, no insulation"),
                              QStringLiteral("Fully double glazed"),
                              QStringLiteral("Boiler and radiators, mains gas"),
                              QStringLiteral("Programmer, room thermostat and TRVs"),
                              QStringLiteral("Room heaters, electric"),
                              QStringLiteral("From main system"),
                              QStringLiteral("Low energy lighting in all fixed outlets"),
                              QStringLiteral("Air permeability 5.0 m³/h.m² (as tested)"),
                              QString(),
                              QString()};
      // Five stars down to one in the first five rows, then "-" for the heating controls, so a
      // single page shows each kind of rating.
      r.Page3TableCol3Strs = {FiveStars,           FourStars, ThreeStars, TwoStars,  OneStar,
                              QStringLiteral("-"), FiveStars, FiveStars,  FiveStars, FiveStars};
      r.Page3TableCol4Strs = r.Page3TableCol3Strs;
      r.AirTested = true;
      r.zLowOrZeroCarbonEnergySources = QStringLiteral("Solar water heating|Gwresogi dŵr solar¬");
    }
    MakeCurrent(D99);
  }
  void TearDown() override {
    EnglishToWelshList = FSavedWelsh;
    // The dwellings are members of this class and are destroyed before the context, which belongs
    // to the base class; the pointer is cleared so that it does not outlive them.
    FContext.Dwelling = nullptr;
    SAPPrintTest::TearDown();
  }
  void MakeCurrent(TBuilding &Dwelling) { FContext.Dwelling = &Dwelling; }
  EPCRecord &Record(TSAP_V98_Dwelling &D) { return D.GetSAP_Data()->DynamicEPCRecord; }

  // The text of the features page (page Index of the set) of a whole certificate run.
  QString FeaturesPage(const QString &Name, int Index, bool Look = false) {
    const QString file = Path(Name + ".pdf");
    // The count comes from the counting pass of the print, not from the finished PDF.
    FPages = WritePdf(file, 9);
    FPdf = std::make_unique<QPdfDocument>();
    EXPECT_EQ(FPdf->load(file), QPdfDocument::Error::None);
    // Set before ExpectOnPaper, which renders the page FPage names.
    FPage = Index;
    if (Look && Index < FPdf->pageCount())
      ExpectOnPaper(Name);
    // A set with too few pages gives an empty text, so the checks for expected words fail instead
    // of reading a page that is not there.
    return Index < FPdf->pageCount() ? FPdf->getAllText(Index).text() : QString();
  }
  // The page drawn on its own with the routine.
  QString DrawnAlone(const std::function<void()> &Draw) {
    // Bypasses the print run, so FPages keeps the value of an earlier FeaturesPage call, if there
    // was one.
    const QString file = Path("alone.pdf");
    EXPECT_TRUE(reportpdf::DrawSectionPdf(file, Draw));
    FPdf = std::make_unique<QPdfDocument>();
    EXPECT_EQ(FPdf->load(file), QPdfDocument::Error::None);
    FPage = 0;
    return FPdf->getAllText(0).text();
  }
  // The page rendered into the screenshot folder, its ink a quarter inch off every side.
  void ExpectOnPaper(const QString &Name) {
    // At 100 px per inch the quarter-inch margin is the 25 px used in the checks below.
    const QImage image = Render(100);
    if (const QString shots = vuvtest::ScreenshotDir(); !shots.isEmpty())
      image.save(QDir(shots).filePath(Name + ".png"));
    const QRect ink = printtest::InkBounds(image);
    // Without ink the bounds mean nothing. The assertion leaves only this helper; the calling test
    // goes on.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 25);
    EXPECT_GE(ink.top(), 25);
    EXPECT_LE(ink.right(), image.width() - 25);
    EXPECT_LE(ink.bottom(), image.height() - 25);
  }
  double TopMM(const QString &Text) {
    // PDF positions are in points, 72 to the inch: 72 pt gives 25.4 mm.
    return reportpdf::TextBox(*FPdf, FPage, Text).top() * 25.4 / 72;
  }
  double LeftMM(const QString &Text) {
    return reportpdf::TextBox(*FPdf, FPage, Text).left() * 25.4 / 72;
  }
  // The page rendered at Dpi, and a pixel of it at (x, y) [mm].
  QImage Render(int Dpi) {
    // A page 595 pt wide becomes 4958 px wide at 600 dpi.
    return FPdf->render(FPage, (FPdf->pagePointSize(FPage) * Dpi / 72).toSize());
  }
  static QPoint At(double XMM, double YMM, int Dpi) {
    // Fractions are cut off, not rounded: 16.5 mm at 600 dpi is 389.76 and gives pixel 389.
    return {static_cast<int>(XMM / 25.4 * Dpi), static_cast<int>(YMM / 25.4 * Dpi)};
  }
  // Pixels darker than Below (or lighter than -Below when negative) in the rectangle [mm].
  static int Pixels(const QImage &Image, int Dpi, double X1, double Y1, double X2, double Y2,
                    int Below = 100) {
    // A rectangle made from two points includes both corners, hence the <= in the loops.
    const QRect r(At(X1, Y1, Dpi), At(X2, Y2, Dpi));
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const int gray = qGray(Image.pixel(x, y));
        // With 100 a pixel counts when its gray value is under 100; with -230 it counts when the
        // value is over 230.
        n += (Below > 0 ? gray < Below : gray > -Below) ? 1 : 0;
      }
    return n;
  }

  TCertificateOnlyDriver F99Driver{false};
  TCertificateOnlyDriver F98Driver{true};
  TFakeV99Dwelling D99{992};
  TFakeV98Dwelling D98{981};
  QStringList FSavedWelsh;
  std::unique_ptr<QPdfDocument> FPdf;
  // Counted from zero, so page 4 of the set is index 3, while FPages is a plain count.
  int FPage = 0;
  int FPages = 0;
};

// The cell text has to match what GetStarText gives for three, four or five stars. Three bare star
// characters give 0, as does any other wording, and such cells are printed as text.
TEST_F(CertificateFeatures, OnlyThreeToFiveStarsArePictures) {
  const struct {
    QString Text;
    int Stars;
  } cases[] = {{OneStar, 0}, {TwoStars, 0},   {ThreeStars, 3}, {FourStars, 4}, {FiveStars, 5},
               {u"-"_qs, 0}, {u"Good"_qs, 0}, {QString(), 0},  {u"★★★"_qs, 0}, {u"☆☆☆☆☆"_qs, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(FeatureCellStars(c.Text), c.Stars) << c.Text.toStdString();
  EXPECT_EQ(FeatureRowHeightMM(false, 1), 6.5);
  EXPECT_EQ(FeatureRowHeightMM(false, 0), 6.5) << "an empty description";
  EXPECT_EQ(FeatureRowHeightMM(true, 2), 11.5);
  // With the first argument true, the row is never lower than two lines: one and two lines both
  // give 11.5 mm, and three give 11.5 + 5 = 16.5 mm.
  EXPECT_EQ(FeatureRowHeightMM(true, 1), 11.5);
  EXPECT_EQ(FeatureRowHeightMM(true, 3), 16.5) << "a third line does not overlap the next row";
}

// The England and Wales set of SAP 2009/2012 carries the page as page 4.
TEST_F(CertificateFeatures, EnglandPageFourRatesEachElement) {
  EXPECT_TRUE(CertificateLaterPages().FeaturesSummary) << "installed with no registration";
  const QString text = FeaturesPage("features-england", 3, true);
  ASSERT_EQ(FPages, 5);
  for (const char *expected :
       {"Summary of this home's energy performance related features", "Page 4 of 5",
        "Energy Report", "1 Test Street", "RRN: 1234-5678-9012-3456-7890", "Element", "Description",
        "Current performance", "Energy Efficiency", "Environmental", "Walls", "Air tightness",
        "Cavity wall, as built", "Thermal transmittance is a measure",
        "Air permeability is a measure", "Low and zero carbon energy sources",
        "The following low or zero carbon energy sources", "Solar water heating",
        "The table below gives an assessment"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // The Welsh halves of the wall description and of the energy source must not reach an English
  // page.
  EXPECT_FALSE(text.contains("Wal geudod"));
  EXPECT_FALSE(text.contains("Gwresogi"));
  EXPECT_FALSE(text.contains("Recommended measurers")) << "only Northern Ireland has the header";
  // Windows (two stars), main heating (one) and its controls ("-") print "-" in both columns;
  // the reference holds the only other dashes.
  EXPECT_EQ(text.count('-') - 4, 6);

  // Pixels: the stars of rows 1 to 4 in the energy column, five pictures each.
  const int dpi = 600;
  // A high resolution, because each star is only about 2 mm wide and is judged by how many of its
  // pixels are dark.
  const QImage page = Render(dpi);
  // The middle of the energy column in millimetres from the left edge of the page, here 151.
  const double energyCentre = 15 + 136;
  const std::array<std::pair<const char *, int>, 4> rows{
      {{"Walls", 5}, {"Roof", 4}, {"Floor", 3}, {"Windows", 0}}};
  for (const auto &[name, stars] : rows) {
    SCOPED_TRACE(name);
    // The stars have no text to search for, so the row is found by its element name.
    const double top = TopMM(QString::fromLatin1(name));
    for (int i = 1; i <= 5; ++i) {
      // The five places begin at 144, 147, 150, 153 and 156 mm, each 2.25 mm wide with a gap of
      // 0.75 mm.
      const double x = energyCentre - 7 + (i - 1) * 3;
      const int dark = Pixels(page, dpi, x, top - 1, x + 2.25, top + 3.5);
      // 53 by 47 pixels at 600 dpi, so 2491. A filled star must have more than 622 dark pixels, an
      // empty one fewer than 249.
      const int area = At(2.25, 2, dpi).x() * At(2.25, 2, dpi).y(); // one star's box
      if (stars == 0) {
        // Two stars print "-" in the middle of the column, nothing where stars 1, 2, 4, 5 go.
        if (i != 3) {
          // The third place, 150 to 152.25 mm, is left out because the dash at 151 mm falls into
          // it.
          EXPECT_EQ(dark, 0) << i;
        }
      } else if (i <= stars) {
        EXPECT_GT(dark, area / 4) << i << " filled";
      } else {
        // An empty star still has its outline, so some dark pixels are required; none would mean
        // that the picture was not drawn.
        EXPECT_GT(dark, 0) << i << " outlined";
        EXPECT_LT(dark, area / 10) << i << " empty";
      }
    }
  }
}

TEST_F(CertificateFeatures, RowsGrowWithTheirDescription) {
  // The first two rows are Walls and Roof. The distance from one element name to the next is the
  // height of the upper row.
  Record(D99).Page3TableCol2Strs[0] = LongWall;
  Record(D99).Page3TableCol2Strs[1] = ThreeLineWall;
  FeaturesPage("features-rows", 3, true);
  EXPECT_NEAR(TopMM("Roof") - TopMM("Walls"), 11.5, 0.2) << "two lines";
  EXPECT_NEAR(TopMM("Floor") - TopMM("Roof"), 16.5, 0.2) << "three lines";
  EXPECT_NEAR(TopMM("Windows") - TopMM("Floor"), 6.5, 0.2) << "one line";
  // The name and the first line of its description start level, also in a row that has grown.
  EXPECT_NEAR(TopMM("Cavity wall") - TopMM("Walls"), 0, 0.3) << "the description's top";
}

TEST_F(CertificateFeatures, ASecondMainHeatingSystemAddsSubRows) {
  // Entry 10 goes under Main heating and entry 11 under Main heating controls, so both rows get a
  // second line.
  Record(D99).Page3TableCol2Strs[10] = QStringLiteral("Heat pump, electric");
  Record(D99).Page3TableCol2Strs[11] = QStringLiteral("Time and temperature zone control");
  Record(D99).Page3TableCol3Strs[10] = ThreeStars;
  Record(D99).Page3TableCol4Strs[10] = ThreeStars;
  const QString text = FeaturesPage("features-second", 3, true);
  EXPECT_TRUE(text.contains("Heat pump, electric"));
  EXPECT_NEAR(TopMM("Heat pump") - TopMM("Boiler and radiators"), 5, 0.2)
      << "a sub-row begins 1.5 mm above the row end";
  // The sub-row starts 5 mm down and is itself 6.5 mm high, together 11.5 mm.
  EXPECT_NEAR(TopMM("Main heating controls") - TopMM("Main heating"), 11.5, 0.2);
  EXPECT_NEAR(TopMM("Time and temperature") - TopMM("Programmer"), 5, 0.2);
  EXPECT_NEAR(TopMM("Secondary heating") - TopMM("Main heating controls"), 11.5, 0.2);
  // The two hits are "Main heating" and the start of "Main heating controls"; a name repeated on a
  // sub-row would make a third.
  EXPECT_EQ(text.count("Main heating"), 2) << "sub-rows have no element name";
}

TEST_F(CertificateFeatures, CurrentRatingsAboveOneHundredAndOneAreBandA) {
  Record(D99).BaseSAPValue = 105.4;
  Record(D99).BaseEIValue = 30.2;
  const QString text = FeaturesPage("features-rating", 3);
  EXPECT_TRUE(text.contains("A 105")) << "lettered as band A, the number rounded";
  EXPECT_TRUE(text.contains("F 30"));
  const int dpi = 100;
  const QImage page = Render(dpi);
  // Both heights are taken from the first PDF. They serve for the second print as well, whose
  // labels stand in the same place.
  const double energy = TopMM("Current energy efficiency rating");
  const double environment = TopMM("Current environmental impact");
  // The bands are numbered from A as 0, so F is 5. The pixel at 120 mm lies to the right of the
  // label, on the plain band colour.
  EXPECT_EQ(page.pixelColor(At(120, energy, dpi)), EnergyEfficiencyBandColours[0]);
  EXPECT_EQ(page.pixelColor(At(120, environment, dpi)), EnvironmentalImpactBandColours[5]);
  // White letters on A (and on F of the environmental scale): the label's ink is light.
  // White letters on A, black ones on C.
  const auto label = [&](const QImage &Page, int Below) {
    // Searches the label's area, 18 to 60 mm across and 3 mm down. A negative limit finds light
    // letters and a positive one dark letters, so each band is checked for the presence of one and
    // the absence of the other.
    return Pixels(Page, dpi, 18, energy, 60, energy + 3, Below);
  };
  EXPECT_GT(label(page, -230), 0) << "white letters on band A";
  EXPECT_EQ(label(page, 40), 0);
  Record(D99).BaseSAPValue = 75;
  FeaturesPage("features-rating-c", 3);
  const QImage c = Render(dpi);
  // The first page is an image of its own and stays valid after the second PDF has replaced the
  // first.
  EXPECT_EQ(page.pixelColor(At(120, energy, dpi)), EnergyEfficiencyBandColours[0]);
  EXPECT_EQ(c.pixelColor(At(120, energy, dpi)), EnergyEfficiencyBandColours[2]);
  EXPECT_EQ(label(c, -230), 0);
  EXPECT_GT(label(c, 40), 0) << "black letters on band C";
}

TEST_F(CertificateFeatures, NorthernIrelandStartsTheSummaryFortyFourMillimetresLower) {
  FeaturesPage("features-england-top", 3);
  // Kept as a number, because the next print replaces the PDF it was measured in.
  const double england = TopMM("Summary of this home's");
  D99.Country = id_NortherIreland;
  const QString text = FeaturesPage("features-ni", 3, true);
  // One page more than the England set, with the features still on page 4.
  ASSERT_EQ(FPages, 6);
  EXPECT_TRUE(text.contains("Page 4 of 6"));
  EXPECT_NEAR(TopMM("Summary of this home's") - england, 44, 0.2);
  EXPECT_TRUE(text.contains("Recommended measurers to improve this home's energy performance"));
  EXPECT_TRUE(text.contains("Each element is assessed by the national calculation methodology; 1 "
                            "star means least efficient"));
  EXPECT_FALSE(text.contains("The table below gives"));
  // The address and the reference under the header band, the lines without gaps.
  EXPECT_NEAR(TopMM("Testtown") - TopMM("1 Test Street"), TopMM("TT1 1TT") - TopMM("Testtown"),
              0.2);
  EXPECT_NEAR(TopMM("1 Test Street"), TopMM("Testtown") - (TopMM("TT1 1TT") - TopMM("Testtown")),
              0.2);
  EXPECT_GT(TopMM("1 Test Street"), 48);
}

TEST_F(CertificateFeatures, ScottishPagesPrintNAForTheReference) {
  const EPCRecord &r = Record(D99);
  // The routine is called directly with the country as an argument, so the record and the dwelling
  // stay the same for both countries and the argument alone makes the difference.
  QString text = DrawnAlone([&] { PrintFeaturesSummaryEW(r, 3, 5, id_Scotland); });
  EXPECT_TRUE(text.contains("RRN: N/A"));
  EXPECT_FALSE(text.contains("1234-5678"));
  text = DrawnAlone([&] { PrintFeaturesSummaryEW(r, 3, 5, id_Wales); });
  EXPECT_TRUE(text.contains("RRN: 1234-5678-9012-3456-7890"));
}

// The notes box: its line colour found down a column left of the note text.
TEST_F(CertificateFeatures, WithoutAnAirTestTheNotesBoxHasTwoLines) {
  // Measures the box in the PDF loaded at the time of the call, so each call has to follow its own
  // print.
  const auto boxHeight = [&] {
    const int dpi = 600;
    const QImage page = Render(dpi);
    // The search is limited to the space between the rating label and the next heading, so that
    // lines of the same colour elsewhere on the page are not taken for the box.
    const double from = TopMM("Current environmental impact") + 3;
    const double to = TopMM("Low and zero carbon energy sources") - 1;
    std::vector<int> rows; // pixel rows of the line colour; a line is a run of them
    for (int y = At(0, from, dpi).y(); y <= At(0, to, dpi).y(); ++y) {
      const QColor c = page.pixelColor(At(16.5, 0, dpi).x(), y);
      // A margin of 40 per colour channel lets softened edge pixels count as part of the line.
      if (std::abs(c.red() - 32) < 40 && std::abs(c.green() - 28) < 40 &&
          std::abs(c.blue() - 103) < 40)
        rows.push_back(y);
    }
    // No line found gives 0, which fails both height checks.
    if (rows.empty())
      return 0.0;
    // Walks to the end of the first unbroken run of pixel rows, the top line; the next loop does
    // the same upwards from the bottom line.
    std::size_t firstEnd = 0;
    while (firstEnd + 1 < rows.size() && rows[firstEnd + 1] == rows[firstEnd] + 1)
      ++firstEnd;
    std::size_t lastStart = rows.size() - 1;
    while (lastStart > 0 && rows[lastStart - 1] == rows[lastStart] - 1)
      --lastStart;
    // Centre to centre.
    const double first = (rows.front() + rows[firstEnd]) / 2.0;
    const double last = (rows[lastStart] + rows.back()) / 2.0;
    // Measuring between the middles leaves out the line thickness: 9 mm is about 213 pixel rows at
    // 600 dpi.
    return (last - first) * 25.4 / dpi;
  };
  Record(D99).AirTested = false;
  QString text = FeaturesPage("features-untested", 3, true);
  EXPECT_FALSE(text.contains("Air permeability is a measure"));
  EXPECT_NEAR(boxHeight(), 9, 0.3);
  // The band 8 mm below the last note line, its heading 1 mm into it.
  EXPECT_NEAR(TopMM("Low and zero carbon energy sources") - TopMM("the energy performance."), 9,
              0.3);
  Record(D99).AirTested = true;
  text = FeaturesPage("features-tested", 3);
  EXPECT_TRUE(text.contains("Air permeability is a measure"));
  // The third note adds 4 mm to the 9 mm of two notes.
  EXPECT_NEAR(boxHeight(), 13, 0.3);
  // The heading keeps its 9 mm distance from the last note, so it moves down with the box.
  EXPECT_NEAR(TopMM("Low and zero carbon energy sources") - TopMM("Air permeability is"), 9, 0.3);
}

TEST_F(CertificateFeatures, WelshPageTranslatesLabelsAndDescriptions) {
  // The language of the page is set in the record, apart from the country of the dwelling.
  Record(D99).EPCLanguage_id = 1;
  // Without energy sources the page prints "None", which the word list turns into the "Dim"
  // expected below.
  Record(D99).zLowOrZeroCarbonEnergySources.clear();
  D99.Country = id_Wales;
  const QString text = FeaturesPage("features-welsh", 3, true);
  // The words come from different places: "Wal geudod" from the description after its bar,
  // "Gwresogyddion" from the fixture's word list, and labels such as "Waliau" from neither.
  for (const char *expected :
       {"Crynodeb o nodweddion", "Waliau", "Wal geudod", "Gwresogyddion", "Aerglosrwydd",
        "Perfformiad cyfredol", "Cyfraddiad effeithlonrwydd ynni cyfredol", "Tudalen 4 o 5",
        "Adroddiad Ynni", "Mae’r tabl isod", "Mae athreiddedd aer", "Dim"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  EXPECT_FALSE(text.contains("Cavity wall"));
  EXPECT_FALSE(text.contains("Walls"));
  // A translation that fits keeps the one-line row; one that wraps grows its row, although
  // the English text fits on one line.
  EXPECT_NEAR(TopMM(u"Dŵr poeth"_qs) - TopMM("Gwres eilaidd"), 6.5, 0.2);
  // The hot water row holds the long translation of "From main system": 6.5 mm and 5 mm for the
  // second line.
  EXPECT_NEAR(TopMM("Goleuo") - TopMM(u"Dŵr poeth"_qs), 11.5, 0.2);
}

TEST_F(CertificateFeatures, SAP2005PagePrintsRatingWords) {
  MakeCurrent(D98);
  EPCRecord &r = Record(D98);
  // Two of the ten ratings are poor, at Walls and Floor, and six are Average; the counts below
  // rest on this.
  r.Page3TableCol3Strs = {u"Poor"_qs,      u"Average"_qs, u"Very Poor"_qs, u"Good"_qs,
                          u"Very good"_qs, u"Average"_qs, u"Average"_qs,   u"Average"_qs,
                          u"Average"_qs,   u"Average"_qs};
  r.Page3TableCol4Strs = r.Page3TableCol3Strs;
  r.Page3TableCol2Strs[10] = QStringLiteral("Heat pump, electric"); // no sub-rows in SAP 2005
  r.AirTested = false;
  r.BaseSAPValue = 120;
  r.BaseEIValue = 50;
  const QString text = FeaturesPage("features-2005", 2, true);
  ASSERT_EQ(FPages, 5);
  // "Poor" and "Very Poor" are both printed as "Compliant", so neither word may appear.
  EXPECT_FALSE(text.contains("Poor"));
  EXPECT_EQ(text.count("Compliant"), 4 + 2) << "two rows in two columns, and the paragraph";
  // Six rows in two columns make 12, and the paragraph holds one more.
  EXPECT_EQ(text.count("Average"), 12 + 1);
  EXPECT_TRUE(text.contains("Page 3 of 5"));
  EXPECT_TRUE(text.contains("Recommended measures to improve"));
  // The record has no air test, yet the note is printed; the SAP 2012 page leaves it out in that
  // case.
  EXPECT_TRUE(text.contains("Air permeability is a measure")) << "always three notes";
  EXPECT_TRUE(text.contains("Date of certificate:"));
  EXPECT_TRUE(text.contains("A 120"));
  // Entry 10 is filled, but this page has no place for a second heating system.
  EXPECT_FALSE(text.contains("Heat pump"));
  EXPECT_FALSE(text.contains("Energy Report")) << "no page header";
  EXPECT_TRUE(text.contains("TT1 1TT")) << "the postcode stays when the fifth line is empty";
  EXPECT_GE(TopMM("Low and zero carbon energy sources"), 209 + 0.5);
  EXPECT_GE(TopMM("Walls"), TopMM("Compliant / Average") + 4) << "below the paragraph";

  // Only the language changes; the rating words and figures set above are still in the record for
  // the second print.
  r.EPCLanguage_id = 1;
  const QString welsh = FeaturesPage("features-2005-welsh", 2);
  EXPECT_TRUE(welsh.contains("Cyfartalog")) << "rating words are translated";
  EXPECT_TRUE(welsh.contains("Dyddiad y dystysgrif:"));
}

} // namespace

// The Scottish certificate pages 1 to 3 drawn by the dispatcher through the print run into a
// PDF and read back: the main page with its low energy lighting evaluation, the Energy Report
// and the summary of features; and whole sets of dwellings calculated by the engines.

#include "../legacysap/Sap2005SmallDwelling.h"
#include "../legacysap/V99TestDwelling.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "Sap2005Run.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uCertificate.h"
#include "uCertificateScotland.h"
#include "uPrintGeometry.h"
#include "uRecalcV99.h"
#include "uV99Gains.h"
#include "uV99Rating.h"

#include <QRegularExpression>
#include <stdexcept>
#include <type_traits>

using saptest::SAPPrintTest;
using saptest::TCertificateOnlyDriver;
using saptest::TFakeV98Dwelling;
using saptest::TFakeV99Dwelling;

namespace {

// What the fake engine saw when it was called. The tests compare these entries to prove the order
// of the calculations and the inputs each one was given.
struct TEngineCall {
  double Fraction;
  bool Quiet;
  // Filled for SAP 2012 dwellings; for SAP 2005 it stays 0.
  int LowEnergyOutlets = 0;
};

// Prints the Scottish pages from two hand-filled dwellings. Both engines are replaced by
// FakeResults, whose ratings rise in a straight line with the lighting fraction, so each current
// and potential rating can be worked out by hand. Every call is kept in Calls, and RaiseAtCall
// makes one of them fail.
class ScottishCertificate : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &F99Driver);
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, &F98Driver);
    // Only this entry of the later pages is set; TearDown clears the whole structure again.
    CertificateLaterPages().ScottishPage = ScottishCertificatePages();
    // Saved before it is changed, because the lighting evaluation switches this global itself and
    // the tests check that it comes back.
    FQuiet = QuietMode;
    QuietMode = false;
    FSavedWelsh = EnglishToWelshList;
    EnglishToWelshList = {u"Cavity wall, as built=Wal geudod, fel y’i hadeiladwyd"_qs};
    FContext.Options.Sections.CertificateCB = true;
    // Both dwellings get the same building, so differences between the printed pages come from the
    // SAP version. The casts give the list one element type.
    for (TSAP_V98_Dwelling *d :
         {static_cast<TSAP_V98_Dwelling *>(&D99), static_cast<TSAP_V98_Dwelling *>(&D98)}) {
      d->NeedsRecalc = false;
      d->Country = id_Scotland;
      d->SAP_981 = true;
      d->SetHouseType(QStringLiteral("Detached house"));
      // Lines two, four and five are left empty on purpose: the main page test checks that they
      // take up no room in the printed address.
      d->BuildingProjectStrs = {QStringLiteral("1 Test Street"),
                                QString(),
                                QStringLiteral("Testtown"),
                                QString(),
                                QString(),
                                QStringLiteral("TT1 1TT")};
      TSAP_Data &data = *d->GetSAP_Data();
      data.SetTotalFloorArea(92.4);
      // Half the outlets already have low energy lamps. With a Gain of 2 the fake engine gives a
      // SAP rating of 72.3 + 1 = 73.3 now and 74.3 with all outlets, and EI ratings of 67.6 and
      // 68.6. These are the 73, 74, 68 and 69 of the main page.
      data.LowEnergyLightingFraction = 0.5;
      data.BasekgOfCO2PerYearPerm2 = 24.6;
      d->GetSAP_V9x_Data()->PrimeHeatingGroup = id_Wet;
      data.WetHeatingEmitter = id_WetEmmitterRadsz;
      d->GetSAP_V9x_Data()->SetPrimeFuelName(QStringLiteral("Gas (mains)"));
      EPCRecord &r = data.DynamicEPCRecord;
      r.BuildingProjectStrs = d->BuildingProjectStrs;
      r.BaseSAPValue = 72.3;
      r.BaseEIValue = 66.6;
      r.BaseTotalPrimaryEnergyPerm2 = 123.4;
      r.TotalPrimaryEnergyPerm2 = 123.4;
      // One description for each place in the record's feature table. The first carries English
      // and Welsh with a bar between them. The last two belong to the second main heating system
      // and its controls and are empty, so no second line is printed by default.
      const char *descriptions[12] = {"Cavity wall, as built|Wal geudod, fel y’i hadeiladwyd",
                                      "Pitched, 250 mm loft insulation",
                                      "Solid, no insulation (assumed)",
                                      "Fully double glazed",
                                      "Boiler and radiators, mains gas",
                                      "Programmer, room thermostat and TRVs",
                                      "None",
                                      "From main system",
                                      "Low energy lighting in 50% of fixed outlets",
                                      "Air permeability 5.0 m³/h.m² (as tested)",
                                      "",
                                      ""};
      for (std::size_t i = 0; i < 12; ++i) {
        r.Page3TableCol2Strs.at(i) = QString::fromUtf8(descriptions[i]);
        // SAP 2005 gives its ratings as words and the later version as stars, so each dwelling
        // gets the kind its page expects.
        r.Page3TableCol3Strs.at(i) = d == &D98 ? QStringLiteral("Good") : u"★★★★☆"_qs;
        r.Page3TableCol4Strs.at(i) = d == &D98 ? QStringLiteral("Good") : u"★★★★☆"_qs;
      }
    }
    D98.SAP_981 = true;
    MakeCurrent(D99);
    // Takes the place of the real SAP 2012 calculation and ignores the options it is called with.
    // The function holds this fixture's address, so TearDown must take it out again.
    RegisterRecalcV99Engine([this](TSAP_V99_Dwelling &D, bool, bool, bool, bool, bool, bool, double,
                                   bool) { FakeCalculation(D); });
    TSAP_V98_Dwelling::RegisterSap2005Engine(
        [this](TSAP_V98_Dwelling &D, bool, bool, bool) { FakeCalculation(D); });
  }
  void TearDown() override {
    // Both engines are replaced by empty functions; the ones registered in SetUp would otherwise
    // still point to a fixture that no longer exists.
    RegisterRecalcV99Engine({});
    TSAP_V98_Dwelling::RegisterSap2005Engine({});
    EnglishToWelshList = FSavedWelsh;
    CertificateLaterPages() = {};
    FContext.Dwelling = nullptr;
    QuietMode = FQuiet;
    SAPPrintTest::TearDown();
  }

  // SAP and EI values of the ratings sub-dwelling grow by Gain with the lighting fraction (the
  // SAP 2009/2012 dwelling keeps its results in members of its own).
  template <typename TDwelling> void FakeResults(TDwelling &D, TDwelling *Ratings) {
    // The fraction is read from the outer dwelling, because that is the one whose inputs the
    // evaluation changes.
    const double fraction = D.GetSAP_Data()->LowEnergyLightingFraction;
    // The call is recorded before it may fail, so a failing call counts as well and its inputs can
    // still be checked.
    Calls.push_back({fraction, QuietMode});
    // Decided at compile time, so the outlet count is read for the SAP 2012 type alone.
    if constexpr (std::is_same_v<TDwelling, TSAP_V99_Dwelling>)
      Calls.back().LowEnergyOutlets = D.getAI(AI_LowEnergyFixedLightingOutlets);
    // The list has at least one entry by now, so a RaiseAtCall of 0 never raises. The comparison
    // is for one exact call; later calls succeed again, which lets a recovery calculation go
    // through. Counting starts afresh when a test clears Calls.
    if (RaiseAtCall == static_cast<int>(Calls.size()))
      throw std::runtime_error("the engine failed");
    // Results go to the ratings sub-dwelling where there is one, otherwise to the dwelling itself.
    TDwelling &r = Ratings ? *Ratings : D;
    r.GetSAP_Data()->LowEnergyLightingFraction = fraction;
    // A straight line from BaseSAP with no low energy outlets to BaseSAP + Gain with all of them.
    // A fraction of 0.25 and a Gain of 2 give 72.8.
    r.ActualSAP = BaseSAP + Gain * fraction;
    r.EIValue = BaseEI + Gain * fraction;
    r.GetSAP_Data()->TotalPrimaryEnergyPerm2 = 123.4;
    r.NeedsRecalc = false;
    D.NeedsRecalc = false;
  }
  // The sub-dwelling is lent as a plain pointer and stays owned by D. It may be null, which
  // FakeResults allows for.
  void FakeCalculation(TSAP_V99_Dwelling &D) { FakeResults(D, D.RattingsSAP_V99_Dwelling.get()); }
  void FakeCalculation(TSAP_V98_Dwelling &D) { FakeResults(D, D.RattingsSAP_V98_Dwelling.get()); }

  void MakeCurrent(TBuilding &Dwelling) { FContext.Dwelling = &Dwelling; }
  EPCRecord &Record(TSAP_V98_Dwelling &D) { return D.GetSAP_Data()->DynamicEPCRecord; }
  QStringList Pages(const QString &Name, bool Look = false) {
    const QString file = Path(Name + ".pdf");
    // An exception from the engine leaves through this call. FPdf then still holds the earlier
    // document, or none.
    FPages = WritePdf(file, 9);
    FPdf = std::make_unique<QPdfDocument>();
    EXPECT_EQ(FPdf->load(file), QPdfDocument::Error::None);
    if (Look)
      LookAt(Name);
    // A page without ink is read as empty: the PDF library leaks the text of a page that has none.
    QStringList texts;
    for (int page = 0; page < FPdf->pageCount(); ++page) {
      // Drawn at 50 dots per inch, which is coarse but enough to tell whether there is any ink on
      // the page.
      const QImage image = FPdf->render(page, (FPdf->pagePointSize(page) * 50 / 72).toSize());
      texts << (printtest::InkBounds(image).isEmpty() ? QString() : FPdf->getAllText(page).text());
    }
    return texts;
  }
  // Renders the pages into the screenshot folder; the ink of each drawn page keeps a quarter inch
  // off the paper's edges (the later pages of the set are drawn by other routines).
  void LookAt(const QString &Name) {
    const QString shots = vuvtest::ScreenshotDir();
    for (int page = 0; page < FPdf->pageCount(); ++page) {
      SCOPED_TRACE(page + 1);
      // At 100 dots per inch the quarter inch kept free at each edge is 25 pixels, the number used
      // in the four checks below.
      const QImage image = FPdf->render(page, (FPdf->pagePointSize(page) * 100 / 72).toSize());
      // Without a screenshot folder the images are not saved, but the margins are still checked.
      if (!shots.isEmpty())
        image.save(QDir(shots).filePath(Format("%s %d.png", Name, page + 1)));
      const QRect ink = printtest::InkBounds(image);
      // A page without ink has no margins to measure.
      if (ink.isEmpty())
        continue;
      EXPECT_GE(ink.left(), 25);
      EXPECT_GE(ink.top(), 25);
      EXPECT_LE(ink.right(), image.width() - 25);
      EXPECT_LE(ink.bottom(), image.height() - 25);
    }
  }
  QRectF Box(int Page, const QString &Text, qsizetype From = 0) {
    return reportpdf::TextBox(*FPdf, Page, Text, From);
  }
  double TopMM(int Page, const QString &Text, qsizetype From = 0) {
    // PDF points are 1/72 inch, so 72 points are 25.4 mm. Page counts from 0.
    return Box(Page, Text, From).top() * 25.4 / 72;
  }
  double LeftMM(int Page, const QString &Text, qsizetype From = 0) {
    return Box(Page, Text, From).left() * 25.4 / 72;
  }
  // Mean darkness (0 white to 255 black) of a rectangle of Page given in mm.
  double Darkness(int Page, double Left, double Top, double Width, double Height) {
    const QImage image = FPdf->render(Page, (FPdf->pagePointSize(Page) * 300 / 72).toSize())
                             .convertToFormat(QImage::Format_RGB32);
    // At 300 dots per inch one millimetre is about 11.8 pixels; the edges of the rectangle are cut
    // to whole pixels.
    const double px = 300 / 25.4;
    double sum = 0;
    int n = 0;
    for (int y = int(Top * px); y < int((Top + Height) * px); ++y)
      for (int x = int(Left * px); x < int((Left + Width) * px); ++x, ++n)
        sum += 255 - qGray(image.pixel(x, y));
    // A rectangle smaller than a pixel covers nothing and gives 0, not a division by zero.
    return n ? sum / n : 0;
  }
  // The top and bottom [mm] of the ink in the band area of a main-page chart column at X [mm].
  std::pair<double, double> PointerSpan(int Page, double XMM) {
    const QImage image = FPdf->render(Page, (FPdf->pagePointSize(Page) * 300 / 72).toSize())
                             .convertToFormat(QImage::Format_RGB32);
    const double px = 300 / 25.4;
    // A single column of pixels is enough: X is chosen so that it passes through a pointer and the
    // result is that pointer's height. Ink of anything else crossing the column in the band area
    // would widen the span.
    const int x = int(XMM * px);
    int top = -1, bottom = -1;
    for (int y = int(100.5 * px); y < int(156 * px); ++y) {
      // Nearly white pixels count as background, so faint smoothing at an edge doesn't lengthen
      // the pointer.
      if (qGray(image.pixel(x, y)) > 240)
        continue;
      if (top < 0)
        top = y;
      bottom = y;
    }
    // The last dark row is included by adding 1: rows 1200 to 1282 are 83 pixels, about 7 mm. A
    // column without ink gives a top just below 0 and a bottom of 0.
    return {top / px, (bottom + 1) / px};
  }
  QColor ColourAt(int Page, double XMM, double YMM) {
    const QImage image = FPdf->render(Page, (FPdf->pagePointSize(Page) * 100 / 72).toSize());
    // A pixel is about a quarter of a millimetre wide here, so the point should lie well inside a
    // coloured area.
    return image.pixelColor(int(XMM * 100 / 25.4), int(YMM * 100 / 25.4));
  }

  TCertificateOnlyDriver F99Driver{false};
  TCertificateOnlyDriver F98Driver{true};
  TFakeV99Dwelling D99{992};
  TFakeV98Dwelling D98{981};
  std::vector<TEngineCall> Calls;
  // The number of the engine call that fails, counted from 1; 0 lets all calls succeed.
  int RaiseAtCall = 0;
  double BaseSAP = 72.3;
  double BaseEI = 66.6;
  // The points gained from no low energy lamps to lamps in all outlets, added to the SAP and the
  // EI rating alike.
  double Gain = 2;
  QStringList FSavedWelsh;
  bool FQuiet = false;
  std::unique_ptr<QPdfDocument> FPdf;
  int FPages = 0;
};

// ---- Low energy lighting evaluation ----

TEST_F(ScottishCertificate, ImprovementCountsFromNearlyHalfASAPPoint) {
  // The two lines pin the limit between a gain of 0.44, which doesn't count, and one of 0.45,
  // which does.
  EXPECT_TRUE(LowEnergyLightingImprovementUseful(70.45, 70));
  EXPECT_FALSE(LowEnergyLightingImprovementUseful(70.44, 70));
  const struct {
    double Fraction, Gain;
    bool Useful;
  } cases[] = {{0, 0.45, true}, {0, 0.44, false}, {1, 2, false}, {0.5, 2, true}};
  for (const auto &k : cases) {
    for (bool quiet : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.Fraction << " " << k.Gain << " quiet " << quiet);
      Calls.clear();
      Gain = k.Gain;
      QuietMode = quiet;
      TSAP_Data &data = *D99.GetSAP_Data();
      data.LowEnergyLightingFraction = k.Fraction;
      // Ten outlets, three with low energy lamps. The evaluation has to raise the three to ten for
      // its first calculation and put the three back for the second, as the outlets are an input
      // of their own beside the fraction.
      D99.SetAI(AI_FixedLightingOutlets, 10);
      D99.SetAI(AI_LowEnergyFixedLightingOutlets, 3);
      EvaluateLowEnergyLightingV99(D99);
      EXPECT_EQ(D99.getAI(AI_LowEnergyFixedLightingOutlets), 3);
      EXPECT_EQ(data.LEL_UsefullImprovement_101, k.Useful);
      EXPECT_DOUBLE_EQ(data.ImprovedSAPValue_101, BaseSAP + Gain);
      EXPECT_DOUBLE_EQ(data.ImprovedEIValue_101, BaseEI + Gain);
      EXPECT_DOUBLE_EQ(data.SavedLELPercent, k.Fraction);
      EXPECT_DOUBLE_EQ(data.LowEnergyLightingFraction, k.Fraction);
      EXPECT_EQ(QuietMode, quiet) << "the earlier quiet mode is put back";
      // Asserted before the entries are indexed. The first calculation is for all outlets and the
      // second is for the dwelling as it is, so the dwelling ends with results that match its
      // inputs.
      ASSERT_EQ(Calls.size(), 2u);
      EXPECT_DOUBLE_EQ(Calls[0].Fraction, 1.0);
      EXPECT_DOUBLE_EQ(Calls[1].Fraction, k.Fraction) << "results of the dwelling's own inputs";
      EXPECT_TRUE(Calls[0].Quiet && Calls[1].Quiet);
      EXPECT_EQ(Calls[0].LowEnergyOutlets, 10) << "SAP 2012 reads the outlets";
      EXPECT_EQ(Calls[1].LowEnergyOutlets, 3);
      // The ratings left behind are those of the second calculation. If the order were reversed,
      // the dwelling would keep the ratings of a house with all its lamps changed.
      EXPECT_DOUBLE_EQ(D99.RattingsSAP_V99_Dwelling->ActualSAP, BaseSAP + Gain * k.Fraction);
    }
  }
}

// The failure is tried in the calculation with all outlets and in the one with the dwelling's own
// inputs. Either way the exception must reach the caller, with the inputs, the results and the
// quiet mode put back first.
TEST_F(ScottishCertificate, RaisingRecalculationPutsTheDwellingBack) {
  for (bool sap2005 : {false, true}) {
    for (int raiseAt : {1, 2}) {
      for (bool quiet : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << (sap2005 ? "SAP 2005" : "SAP 2012") << " call " << raiseAt);
        // The checks after the call are the same for both versions, so they work on the common
        // base; the evaluation itself has a function for each type.
        TSAP_V98_Dwelling &d = sap2005 ? static_cast<TSAP_V98_Dwelling &>(D98) : D99;
        Calls.clear();
        RaiseAtCall = raiseAt;
        QuietMode = quiet;
        d.GetSAP_Data()->LowEnergyLightingFraction = 0.3;
        if (sap2005)
          EXPECT_THROW(EvaluateLowEnergyLightingV98(D98), std::runtime_error);
        else
          EXPECT_THROW(EvaluateLowEnergyLightingV99(D99), std::runtime_error);
        EXPECT_DOUBLE_EQ(d.GetSAP_Data()->LowEnergyLightingFraction, 0.3);
        EXPECT_EQ(QuietMode, quiet);
        ASSERT_FALSE(Calls.empty());
        EXPECT_DOUBLE_EQ(Calls.back().Fraction, 0.3) << "recalculated with its own inputs";
        // One calculation follows the failed one. A failure in call 1 gives two calls, and a
        // failure in call 2 gives three.
        EXPECT_EQ(Calls.size(), static_cast<std::size_t>(raiseAt + 1));
      }
    }
  }
  // Through the page: the print raises and leaves the dwelling as it was.
  RaiseAtCall = 1;
  // RaiseAtCall is compared with the length of this list, so entries left from the loop would keep
  // the first calculation from failing.
  Calls.clear();
  QuietMode = false;
  D99.GetSAP_Data()->LowEnergyLightingFraction = 0.3;
  // The evaluation runs as part of printing the main page, so its exception comes out of the whole
  // print run.
  EXPECT_THROW(Pages("raising"), std::runtime_error);
  EXPECT_DOUBLE_EQ(D99.GetSAP_Data()->LowEnergyLightingFraction, 0.3);
  EXPECT_FALSE(QuietMode);
}

// ---- Main page ----

TEST_F(ScottishCertificate, MainPageShowsTheLowEnergyLightingPotential) {
  QStringList pages = Pages("main", true);
  // Without the full energy report the set is the main page alone, and the page says nothing about
  // an appended report.
  ASSERT_EQ(FPages, 1);
  const QString &p = pages[0];
  EXPECT_TRUE(p.contains("1 Low energy lighting for all fixed outlets"));
  EXPECT_TRUE(p.contains("Page 1 of 1"));
  EXPECT_TRUE(p.contains("This dwelling's performance ratings"));
  EXPECT_TRUE(p.contains("indicated in the tables above."));
  EXPECT_TRUE(p.contains("This dwelling has been assessed using the SAP 2012 methodology."));
  EXPECT_TRUE(p.contains(", energy efficiency based on fuel costs and environmental impact"));
  EXPECT_TRUE(p.contains("Boiler and radiators, mains gas"));
  EXPECT_TRUE(p.contains("Scotland"));
  EXPECT_FALSE(p.contains("A full energy report is appended to this certificate"));
  // The potential pointers stand above the current ones (73 and 74, EI 68 and 69).
  for (double xc : {15.0, 15.0 + 93}) {
    // The two charts start 15 and 108 mm from the left edge. At 60.5 mm into a chart the column
    // crosses the current pointer, and at 74 mm the potential one.
    const auto [currentTop, currentBottom] = PointerSpan(0, xc + 60.5);
    const auto [potentialTop, potentialBottom] = PointerSpan(0, xc + 74);
    EXPECT_NEAR(currentBottom - currentTop, 7, 0.6);
    EXPECT_NEAR(potentialBottom - potentialTop, 7, 0.6);
    // Better ratings stand higher on the chart, so a smaller distance from the top means a higher
    // rating.
    EXPECT_LT(potentialTop, currentTop - 0.2);
  }
  // Empty address lines leave no gap.
  const double step = TopMM(0, "Name of protocol:") - TopMM(0, "Dwelling type:");
  // The distance between two neighbouring labels is taken as the row height. The street and the
  // town have an empty line between them in the data, yet must be one row apart.
  EXPECT_NEAR(TopMM(0, "Testtown") - TopMM(0, "1 Test Street"), step, 0.2);
  EXPECT_NEAR(TopMM(0, "TT1 1TT") - TopMM(0, "Testtown"), step, 0.2);
  EXPECT_NEAR(TopMM(0, "1 Test Street"), TopMM(0, "Dwelling type:"), 0.2);

  // Lighting already in every outlet: nothing to improve, potential equals current.
  D99.GetSAP_Data()->LowEnergyLightingFraction = 1.0;
  // With a fraction of 1 both calculations give 72.3 + 2 = 74.3, so the gain is 0 and no measure
  // is listed. The improved value is stored all the same.
  pages = Pages("main-all-lel");
  EXPECT_TRUE(pages[0].contains("Not applicable"));
  EXPECT_FALSE(pages[0].contains("1 Low energy lighting for all fixed outlets"));
  EXPECT_DOUBLE_EQ(D99.GetSAP_Data()->ImprovedSAPValue_101, BaseSAP + Gain);
  for (double xc : {15.0, 15.0 + 93}) {
    const auto [currentTop, currentBottom] = PointerSpan(0, xc + 60.5);
    const auto [potentialTop, potentialBottom] = PointerSpan(0, xc + 74);
    // Equal ratings put both pointers at the same height.
    EXPECT_NEAR(potentialTop, currentTop, 0.3);
    EXPECT_NEAR(potentialBottom, currentBottom, 0.3);
  }
}

TEST_F(ScottishCertificate, MainPageDetailsFollowTheChoices) {
  // The protocol's name depends on the option alone. The membership number also needs the option,
  // and a number made of blanks counts as missing.
  const struct {
    bool Approved;
    const char *Membership;
    const char *Protocol, *Number;
  } cases[] = {{false, "ABC/123", "N/A", "N/A"},
               {true, "ABC/123", "Veltrane", "ABC/123"},
               {true, "   ", "Veltrane", "N/A"}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.Membership);
    FContext.Options.Sections.ApprovedOrganisationCB = k.Approved;
    D99.MembershipNumber = QString::fromLatin1(k.Membership);
    const QString p = Pages("details")[0];
    // The values are read from the text that follows the house type: the first line after it is
    // the protocol and the second the number. This relies on the order in which the page's text is
    // read back.
    const qsizetype at = p.indexOf("Detached house");
    ASSERT_GE(at, 0);
    // Runs of line breaks count as one separator, so the result has no empty lines between the
    // values.
    const QStringList values = p.mid(at).split(QRegularExpression("[\r\n]+"));
    ASSERT_GE(values.size(), 3);
    EXPECT_EQ(values[1].trimmed(), k.Protocol);
    EXPECT_EQ(values[2].trimmed(), k.Number);
  }

  for (const auto &[co2, text] : {std::pair{0.8, " emissions: 0.8 kg/m² per year"},
                                  std::pair{12.4, " emissions: 12 kg/m² per year"},
                                  std::pair{-1.0, " emissions: -1.0 kg/m² per year"}}) {
    // 0.8 and -1.0 are printed with one decimal and 12.4 as the whole number 12, so a small
    // emission doesn't lose its only significant figure.
    D99.GetSAP_Data()->BasekgOfCO2PerYearPerm2 = co2;
    EXPECT_TRUE(Pages("co2")[0].contains(QString::fromUtf8(text))) << text;
  }

  // Omit cost rating: one chart at x0 + 47 mm and the singular headings.
  FContext.Options.Sections.OmitCostRatingCB = true;
  FContext.Options.Sections.FullEnergyReportCB = false;
  const QString p = Pages("omit-cost", true)[0];
  EXPECT_FALSE(p.contains("Energy Efficiency Rating"));
  // The plural has to be ruled out on its own, because the singular checked in the next line is
  // also the beginning of the plural.
  EXPECT_FALSE(p.contains("This dwelling's performance ratings"));
  EXPECT_TRUE(p.contains("This dwelling's performance rating"));
  EXPECT_TRUE(p.contains("indicated in the table above."));
  EXPECT_TRUE(p.contains("energy use per square metre of floor area and environmental impact"));
  // The remaining chart moves 47 mm to the right of the 15 mm box edge, and its title starts 2 mm
  // inside it.
  EXPECT_NEAR(LeftMM(0, "Environmental Impact"), 15 + 47 + 2, 0.6);
  EXPECT_NEAR(LeftMM(0, "Scotland"), 15 + 47 + 2, 0.6);
}

// Calls the text function directly, without a print. The emitter is named for wet systems only
// among these cases, and the heat pump comes from the sub-group's name. Storage heaters, electric
// underfloor heating and the dwelling's own system are given without a fuel.
TEST_F(ScottishCertificate, MainHeatingDescribesTheGroupAndFuel) {
  TSAP_Data &data = *D99.GetSAP_Data();
  TSAP_V9x_Data &v = *D99.GetSAP_V9x_Data();
  const struct {
    HeatingSystemGroups Group;
    WetHeatingEmitters Emitter;
    const char *SubGroup;
    double CHP;
    const char *Expected;
  } cases[] = {
      {id_zCommunityHeatingscheme, id_WetEmmitterRadsz, "", 0.5,
       "Community scheme with CHP, mains gas"},
      {id_zCommunityHeatingscheme, id_WetEmmitterRadsz, "", 0, "Community scheme, mains gas"},
      {id_Wet, id_WetUnderScreed, "", 0, "Boiler and underfloor heating, mains gas"},
      {id_Wet, id_WetEmmitterUndefined, "", 0, "Boiler and undefined heat emmiters, mains gas"},
      {id_Wet, id_FanCoilUnitsHeatEmmiters, "Heat pumps", 0,
       "Heat pump, fan coil units, mains gas"},
      {id_WarmAir, id_WetEmmitterRadsz, "Heat pumps", 0, "Warm air, heat pump, mains gas"},
      {id_WarmAir, id_WetEmmitterRadsz, "", 0, "Warm air, mains gas"},
      {id_Storage, id_WetEmmitterRadsz, "", 0, "Electric storage heaters"},
      {id_Room, id_WetEmmitterRadsz, "", 0, "Room heaters, mains gas"},
      {id_zOtherHeatingSystemGroup, id_WetEmmitterRadsz, "", 0, "Own system"},
      {id_ElectricUnderfloorHeating, id_WetEmmitterRadsz, "", 0, "Electric underfloor heating"},
      {id_UndefinedHeatingSystemGroup, id_WetEmmitterRadsz, "", 0,
       "Error finding heating system (drawpage)"}};
  // This name is set for all cases but expected in one, the group of other heating systems. In the
  // rest it must not show.
  v.SetPrimeTypeName(QStringLiteral("Own system"));
  for (const auto &k : cases) {
    // Each case sets all four inputs, so nothing is left over from the case before it.
    v.PrimeHeatingGroup = k.Group;
    v.PrimeSubGroupName = QString::fromLatin1(k.SubGroup);
    data.WetHeatingEmitter = k.Emitter;
    data.FractionHeatFromCHP = k.CHP;
    EXPECT_EQ(ScottishMainHeatingText(D99), QString::fromLatin1(k.Expected));
  }
}

// ---- Energy Report ----

TEST_F(ScottishCertificate, EnergyReportLabelsAddressAndFrame) {
  FContext.Options.Sections.FullEnergyReportCB = true;
  // A reference to the shared settings; changes made through it later in the test are seen by the
  // next print.
  TAssessorRecord &a = QelSettings().Assessor;
  a.AssessorFirstName = QStringLiteral("Ann");
  a.AssessorLastName = QStringLiteral("Assessor");
  a.AssessorCompanyName = QStringLiteral("Energy Surveys Ltd");
  a.AssessorCompanyAddress1 = QStringLiteral("2 High Street");
  a.AssessorCompanyPostcode = QStringLiteral("EH1 1AA");
  a.AssessorCompanyPhone = QStringLiteral("0131 000 0000");
  a.AssessorCompanyEmail = QStringLiteral("ann@example.com");
  QStringList pages = Pages("report", true);
  ASSERT_EQ(FPages, 5);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("A full energy report is appended to this certificate"));
  EXPECT_TRUE(pages[0].contains("Page 1 of 5"));
  const QString &r = pages[1];
  for (const char *text : {"Energy Report", "RRN: N/A", "Page 2 of 5", "SAP Version 9.92",
                           "Assessor's name:", "Phone number:", "Ann Assessor", "Veltrane",
                           "About the building's performance ratings"})
    EXPECT_TRUE(r.contains(text)) << text;
  EXPECT_FALSE(r.contains("SAP Version 9.90"));
  // The wording of the scheme takes up a varying number of lines, so its lowest edge is compared
  // with the first row of details.
  EXPECT_LT(Box(1, "Amendment Regulations 2006.").bottom() * 25.4 / 72,
            TopMM(1, "Assessor's name:"))
      << "the scheme paragraph ends above the assessor's details";
  EXPECT_FALSE(r.contains("1234"));
  const double step = TopMM(1, "Company name/trading name:") - TopMM(1, "Assessor's name:");
  // Name, company, two rows of address and phone follow each other, so the phone stands four rows
  // below the name and two below the address label.
  EXPECT_NEAR(TopMM(1, "0131 000 0000") - TopMM(1, "Ann Assessor"), 4 * step, 0.6);
  EXPECT_NEAR(TopMM(1, "Phone number:") - TopMM(1, "Address:"), 2 * step, 0.6);
  EXPECT_NEAR(TopMM(1, "About the building's performance ratings"), 176 + 1, 0.8);

  // A long address stays on its two rows: the phone row does not move and is not written over.
  a.AssessorCompanyAddress2 = QStringLiteral("The Long Building Of Many Offices");
  a.AssessorCompanyAddress3 = QStringLiteral("Business Park Of The Western Outskirts");
  a.AssessorCompanyAddress4 = QStringLiteral("Edinburgh Midlothian Scotland United Kingdom");
  // With no translations in the list, the Welsh labels expected below can't have come from it.
  EnglishToWelshList.clear();
  Record(D99).EPCLanguage_id = 1;
  pages = Pages("report-welsh", true);
  EXPECT_TRUE(pages[1].contains(u"Enw’r Asesydd:"_qs));
  EXPECT_TRUE(pages[1].contains(u"Rhif ffôn:"_qs));
  EXPECT_FALSE(pages[1].contains("Assessor's name:"));
  // The row height is measured again from the Welsh labels, since the English ones are no longer
  // on the page.
  const double welshStep =
      TopMM(1, u"Enw’r cwmni/enw masnachu:"_qs) - TopMM(1, u"Enw’r Asesydd:"_qs);
  const double phone = TopMM(1, "0131 000 0000");
  EXPECT_NEAR(phone - TopMM(1, "Ann Assessor"), 4 * welshStep, 0.6);
  // The postcode is the last part of the address; if it ends above the phone number, the whole
  // address does.
  EXPECT_LT(Box(1, "EH1 1AA").bottom() * 25.4 / 72, phone);

  // The SAP 2005 page.
  MakeCurrent(D98);
  Record(D98).EPCLanguage_id = 0;
  pages = Pages("report-2005", true);
  ASSERT_EQ(FPages, 5);
  EXPECT_TRUE(pages[1].contains("Page 2 of 5"));
  EXPECT_TRUE(pages[1].contains("SAP Version 9.81"));
  // The SAP 2005 main page has no page number, although the second page is numbered 2 of 5.
  EXPECT_FALSE(pages[0].contains("Page 1 of"));
  EXPECT_TRUE(pages[0].contains("using the SAP 2005 methodology"));
  // The frame starts at 171 mm here and at 176 mm on the SAP 2012 page; in both, the heading
  // stands about 1 mm below its top.
  EXPECT_NEAR(TopMM(1, "About the building's performance ratings"), 171 + 1, 0.8);
}

// ---- Summary of features ----

TEST_F(ScottishCertificate, FeaturesRowsGrowWithTheirDescriptions) {
  // A row is 1.5 mm plus 5 mm for each line and never less than one line: 0 and 1 give 6.5, and 3
  // gives 16.5. The positions of the printed rows are checked against these heights below.
  EXPECT_DOUBLE_EQ(ScottishFeaturesRowHeightMM(0), 6.5);
  EXPECT_DOUBLE_EQ(ScottishFeaturesRowHeightMM(1), 6.5);
  EXPECT_DOUBLE_EQ(ScottishFeaturesRowHeightMM(2), 11.5);
  EXPECT_DOUBLE_EQ(ScottishFeaturesRowHeightMM(3), 16.5);
  FContext.Options.Sections.FullEnergyReportCB = true;
  EPCRecord &r = Record(D99);
  // The lengths of these two texts matter: they must wrap to two and three lines in the
  // description column for the distances checked below to hold.
  r.Page3TableCol2Strs[1] = QStringLiteral("Pitched, 250 mm loft insulation, with a description "
                                           "long enough for two lines");
  r.Page3TableCol2Strs[2] = QStringLiteral("Solid, no insulation (assumed), with a description "
                                           "that is long enough to need three lines in the "
                                           "description column of the table");
  // Two stars in one column and three in the other give both ways of printing a rating in the same
  // row.
  r.Page3TableCol3Strs[0] = u"★★☆☆☆"_qs;
  r.Page3TableCol4Strs[0] = u"★★★☆☆"_qs;
  // With no sources in the record the page prints the sentence that none apply.
  r.zLowOrZeroCarbonEnergySources.clear();
  r.BaseSAPValue = 105.2;
  r.BaseEIValue = 15;
  const QStringList pages = Pages("features", true);
  ASSERT_GE(pages.size(), 3);
  const QString &f = pages[2];
  for (const char *text : {"Energy Report", "RRN: N/A", "Page 3 of 5", "SAP Version 9.92",
                           "Summary of this home's energy performance related features",
                           "There are none applicable to this home.", "A 105", "G 15"})
    EXPECT_TRUE(f.contains(text)) << text;
  EXPECT_FALSE(f.contains("SAP Version 9.90"));
  // The table starts at 60 mm; its heading takes 10 mm and the text stands 1.5 mm inside the row.
  EXPECT_NEAR(TopMM(2, "Walls"), 60 + 10 + 1.5, 0.8);
  EXPECT_NEAR(TopMM(2, "Roof") - TopMM(2, "Walls"), 6.5, 0.2);
  // The distance to the next element is the height of the row above: the roof has two lines, so
  // 11.5 mm, and the floor three, so 16.5 mm.
  EXPECT_NEAR(TopMM(2, "Floor") - TopMM(2, "Roof"), 11.5, 0.2);
  EXPECT_NEAR(TopMM(2, "Windows") - TopMM(2, "Floor"), 16.5, 0.2) << "three lines: no overlap";
  // The description's third line ends above the next row.
  EXPECT_LT(Box(2, "table").bottom() * 25.4 / 72, TopMM(2, "Windows") - 1);

  // The low and zero carbon section moves below the grown table's notes box.
  EXPECT_GT(TopMM(2, "Low and zero carbon energy sources"),
            Box(2, "the better the air tightness.").bottom() * 25.4 / 72 + 2);
  // Two stars print "-"; three stars three filled pictures and two empty ones.
  EXPECT_TRUE(f.contains("-"));
  double stars[5];
  // The first row starts at 70 mm. The pictures are 3 mm apart and 2.25 mm wide, so the first is
  // measured from 174 mm and the fifth from 186 mm.
  for (int k = 1; k <= 5; ++k)
    stars[k - 1] = Darkness(2, 15 + 166 - 10 + 3 * k, 70 + 2.25, 2.25, 2);
  // The third picture is filled and the fourth empty, so the step in darkness must lie between
  // them; the next two lines check that pictures of the same kind look alike.
  EXPECT_GT(stars[2], stars[3] + 20) << stars[2] << " " << stars[3];
  EXPECT_NEAR(stars[0], stars[2], 10);
  EXPECT_NEAR(stars[3], stars[4], 10);
  // The same five places in the other column are measured as one strip, 14 mm wide. It must be
  // lighter than an empty star, as only a dash is printed there.
  EXPECT_LT(Darkness(2, 15 + 136 - 10 + 3, 70 + 2.25, 14, 2), stars[3]) << "no stars for two";
  // A rating above 101 is coloured as band A.
  const QRectF band = Box(2, "Current energy efficiency rating");
  // The row is found by its label, and its colour is taken 1 mm inside the left edge of the box,
  // clear of the text.
  const QColor a = ColourAt(2, 16, (band.center().y()) * 25.4 / 72);
  EXPECT_NEAR(a.red(), 0, 8);
  EXPECT_NEAR(a.green(), 128, 8);
  EXPECT_NEAR(a.blue(), 62, 8);
}

TEST_F(ScottishCertificate, SecondMainHeatingAddsALineToItsTwoRows) {
  FContext.Options.Sections.FullEnergyReportCB = true;
  EPCRecord &r = Record(D99);
  // Places 10 and 11 hold the second system and its controls. They don't get rows of their own but
  // are added to the rows of the main heating and its controls.
  r.Page3TableCol2Strs[10] = QStringLiteral("Room heaters, electric");
  r.Page3TableCol2Strs[11] = QStringLiteral("Appliance thermostats");
  r.Page3TableCol3Strs[10] = u"★★★★★"_qs;
  const QStringList pages = Pages("features-second", true);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[2].contains("Room heaters, electric"));
  EXPECT_TRUE(pages[2].contains("Appliance thermostats"));
  // Each of the two rows takes its own line and the second system's line 1.5 mm above its end.
  EXPECT_NEAR(TopMM(2, "Main heating controls") - TopMM(2, "Main heating"), 6.5 + 5, 0.2);
  // The second system's text stands one line, 5 mm, below the first system's in the same row.
  EXPECT_NEAR(TopMM(2, "Room heaters, electric") - TopMM(2, "Boiler and radiators"), 5, 0.2);
  EXPECT_NEAR(TopMM(2, "Secondary heating") - TopMM(2, "Main heating controls"), 6.5 + 5, 0.2);

  // The SAP 2005 page has no second line.
  MakeCurrent(D98);
  // The same entry is filled for the SAP 2005 dwelling, so its absence from the page is due to the
  // page and not to missing data.
  Record(D98).Page3TableCol2Strs[10] = QStringLiteral("Room heaters, electric");
  EXPECT_FALSE(Pages("features-second-2005")[2].contains("Room heaters, electric"));
}

TEST_F(ScottishCertificate, FeaturesLanguageAndLowCarbonSources) {
  FContext.Options.Sections.FullEnergyReportCB = true;
  EPCRecord &r = Record(D99);
  r.EPCLanguage_id = 1;
  // Each source ends with its own mark and holds English and Welsh with a bar between them. The
  // page must take the Welsh half, as it does for the wall description.
  r.zLowOrZeroCarbonEnergySources = QStringLiteral("Solar water heating|Gwresogi dŵr solar¬"
                                                   "Photovoltaics|Ffotofoltäig¬");
  QStringList pages = Pages("features-welsh", true);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[2].contains("Walls")) << "element names stay English";
  EXPECT_TRUE(pages[2].contains(u"Wal geudod, fel y’i hadeiladwyd"_qs));
  EXPECT_FALSE(pages[2].contains("Cavity wall"));
  EXPECT_FALSE(pages[2].contains("There are none applicable to this home."));
  EXPECT_TRUE(pages[2].contains(u"Gwresogi dŵr solar"_qs));
  EXPECT_TRUE(pages[2].contains(u"Ffotofoltäig"_qs));

  // SAP 2005: rating words, "Poor" as "Compliant".
  MakeCurrent(D98);
  EPCRecord &r98 = Record(D98);
  // The stored word must not reach the page. The other rows keep "Good" from SetUp, so the check
  // for "Poor" below covers the whole page.
  r98.Page3TableCol3Strs[0] = QStringLiteral("Poor");
  r98.Page3TableCol4Strs[0] = QStringLiteral("Average");
  pages = Pages("features-2005", true);
  ASSERT_EQ(FPages, 5);
  EXPECT_TRUE(pages[2].contains("Compliant"));
  EXPECT_TRUE(pages[2].contains("Average"));
  EXPECT_FALSE(pages[2].contains("Poor"));
  EXPECT_TRUE(pages[2].contains("Page 3 of 5"));
  EXPECT_TRUE(pages[2].contains("SAP Version 9.81"));
  EXPECT_TRUE(pages[2].contains("Compliant / Average / Good / Very good."));
  // The SAP 2005 table starts at 55 mm, 5 mm higher than the one of SAP 2012.
  EXPECT_NEAR(TopMM(2, "Walls"), 55 + 10 + 1.5, 0.8);
}

// ---- Dwellings calculated by the engines ----

TEST_F(ScottishCertificate, EngineDwellingsPrintTheirWholeSets) {
  FContext.Options.Sections.FullEnergyReportCB = true;
  QelSettings().Assessor.AssessorCompanyName = QStringLiteral("Energy Surveys Ltd");

  // Declared before the dwelling, so it is destroyed after it and the services last as long as the
  // dwelling does.
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  // Replaces the fake engine from SetUp; TearDown removes whichever engine is registered.
  RegisterV99Engine(); // the whole calculation, its companions included
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  MakeSemiDetachedGasCombi(d);
  d.Country = id_Scotland;
  d.GetSAP_Data()->LowEnergyLightingFraction = 0.25;
  d.BuildingProjectStrs = {
      QStringLiteral("3 Engine Road"), QString(), QStringLiteral("Glasgow"), QString(), QString(),
      QStringLiteral("G1 1AA")};
  d.SetHouseType(QStringLiteral("Semi-detached house"));
  // Two of eight outlets agree with the fraction of 0.25 set above, so both inputs describe the
  // same house.
  d.SetAI(AI_FixedLightingOutlets, 8);
  d.SetAI(AI_LowEnergyFixedLightingOutlets, 2);
  // The dwelling is calculated before the print. The rating read next is the mark against which
  // the print's own recalculations are compared.
  d.RecalcV99(false, false, false, false, false, false, 0);
  const double sap = getV99SAPvalue(*d.RattingsSAP_V99_Dwelling);
  EPCRecord &r = d.GetSAP_Data()->DynamicEPCRecord;
  // The address is copied into the record as well, since the record is filled separately from the
  // dwelling.
  r.BuildingProjectStrs = d.BuildingProjectStrs;
  MakeCurrent(d);
  QStringList pages = Pages("engine-2012", true);
  EXPECT_EQ(FPages, 5);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("1 Low energy lighting for all fixed outlets"));
  EXPECT_TRUE(pages[0].contains("Boiler and radiators, mains gas"));
  // the base emission rate the calculation evaluated, not a blank 0.0
  const double co2 = d.GetSAP_Data()->BasekgOfCO2PerYearPerm2;
  EXPECT_GT(co2, 1);
  EXPECT_TRUE(pages[0].contains(Format(" emissions: %0.0f kg/m² per year", co2)));
  // Printing changed the lighting inputs for the potential rating, so both inputs and the rating
  // must be back at their earlier values afterwards.
  EXPECT_DOUBLE_EQ(d.GetSAP_Data()->LowEnergyLightingFraction, 0.25);
  EXPECT_EQ(d.getAI(AI_LowEnergyFixedLightingOutlets), 2);
  EXPECT_NEAR(getV99SAPvalue(*d.RattingsSAP_V99_Dwelling), sap, 1e-9)
      << "left as its own inputs give it";
  // Three quarters of the outlets still have room for improvement, so the potential must be above
  // the current rating.
  EXPECT_GT(d.GetSAP_Data()->ImprovedSAPValue_101, sap);
  EXPECT_TRUE(pages[1].contains("Energy Report"));
  EXPECT_TRUE(pages[2].contains("Summary of this home's energy performance related features"));
  // These tables are global; they are emptied so that their contents don't reach the tests that
  // follow.
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
  // The dwelling is a local of the test, so the context must not point to it any longer once the
  // test ends.
  MakeCurrent(D99);

  // SAP 2005.
  sap2005test::FillHeatingTables();
  // From here on SAP 2005 dwellings are calculated by the engine and no longer by FakeResults.
  RegisterSap2005Engine({});
  TSAP_V98_Dwelling d98(ActualDER_V98SAPTypes);
  sap2005test::MakeSmallGasBoilerDwelling(d98);
  d98.Country = id_Scotland;
  d98.SAP_981 = true;
  d98.GetSAP_Data()->LowEnergyLightingFraction = 0.25;
  d98.BuildingProjectStrs = d.BuildingProjectStrs;
  // Run before the address is copied into the record, and before the dwelling is made the current
  // one.
  d98.RecalcV98(false, false, false);
  d98.GetSAP_Data()->DynamicEPCRecord.BuildingProjectStrs = d98.BuildingProjectStrs;
  MakeCurrent(d98);
  pages = Pages("engine-2005", true);
  EXPECT_EQ(FPages, 5);
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("using the SAP 2005 methodology"));
  EXPECT_DOUBLE_EQ(d98.GetSAP_Data()->LowEnergyLightingFraction, 0.25);
  // Neither the calculations nor the print may have raised a prompt; if one did, its text is shown
  // with the failure.
  EXPECT_TRUE(FPrompts.Entries().empty()) << qPrintable(FPrompts.Texts().join("; "));
  // Moves the context off the local SAP 2005 dwelling before it is destroyed; the tables filled
  // for it are then cleared.
  MakeCurrent(D99);
  sap2005test::ClearHeatingTables();
}

} // namespace

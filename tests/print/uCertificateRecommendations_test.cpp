// The recommendations page and the page about the cost effective measures of the older
// certificates: drawn through the print run or on a page of their own, written to PDF and read
// back.

#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uCertificate.h"
#include "uCertificateRecommendations.h"
#include "uEpcExternalDefinitions.h"
#include "uPrintGeometry.h"

using saptest::SAPPrintTest;
using saptest::TCertificateOnlyDriver;
using saptest::TFakeV98Dwelling;
using saptest::TFakeV99Dwelling;

namespace {

// Count words give Count times 11 minus 1 characters, so 10 words are 109 characters long; a Count
// of 0 gives an empty string. The overflow test uses it to lengthen a text step by step.
QString Words(int Count) {
  QStringList words;
  for (int n = 0; n < Count; ++n)
    words << QStringLiteral("insulation");
  return words.join(QLatin1Char(' '));
}

// Gives the tests two hand-filled dwellings and known measure texts, so the expected strings don't
// depend on loaded definitions. It changes global state (drivers, later pages, Welsh list,
// external definitions, print context); the texts and the Welsh list are saved in SetUp and put
// back in TearDown. Each print goes through Load, which replaces FPdf, so positions are measured
// in the PDF printed last.
class Recommendations : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    // The drivers are handed over by address and are members of the fixture, so they live through
    // the whole test body.
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &F99Driver);
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, &F98Driver);
    InstallRecommendationPages(CertificateLaterPages());
    // The global list must be saved before the next line replaces it. The two entries left in it
    // are what turn "Page 3 of 5" into "Tudalen 3 o 5".
    FSavedWelsh = EnglishToWelshList;
    EnglishToWelshList = {u"Page=Tudalen"_qs, u"of=o"_qs};
    TEpcExternalDefinitions &x = TEpcExternalDefinitions::Instance();
    // The texts are saved by position and put back by index, so their order must match that of
    // kept in TearDown. A text overwritten below but missing from either list would leak into
    // later tests.
    FSavedTexts = {x.Rec35TitleEng, x.Rec35TextEng, x.Rec35TitleWelsh, x.Rec35TextWelsh,
                   x.Rec44TitleEng, x.Rec44TextEng, x.Rec44TitleNIR,   x.Rec44TextNIR,
                   x.Rec19TitleEng, x.Rec34TitleEng};
    x.Rec35TitleEng = QStringLiteral("Low energy lighting title");
    x.Rec35TextEng = QStringLiteral("Low energy lamps last longer.");
    x.Rec35TitleWelsh = QStringLiteral("Goleuo ynni isel teitl");
    x.Rec35TextWelsh = QStringLiteral("Mae lampau ynni isel yn para.");
    x.Rec19TitleEng = QStringLiteral("Solar water heating title");
    x.Rec34TitleEng = QStringLiteral("Photovoltaics title");
    x.Rec44TitleEng = QStringLiteral("Wind turbine title");
    x.Rec44TextEng = QStringLiteral("A wind turbine makes electricity.");
    // The turbine has a title and text of its own for Northern Ireland. They start equal to the
    // English ones, so that both countries measure the same page until a test changes one of them.
    x.Rec44TitleNIR = x.Rec44TitleEng;
    x.Rec44TextNIR = x.Rec44TextEng;
    FContext.Options.Sections.EnergyRatingNoticeCB = true;
    // An initialiser list needs one element type, hence the casts to the common base. Both
    // dwellings get the same record, so a test can switch from SAP 2012 to SAP 2005 by changing
    // the current dwelling alone.
    for (TSAP_V98_Dwelling *d :
         {static_cast<TSAP_V98_Dwelling *>(&D99), static_cast<TSAP_V98_Dwelling *>(&D98)}) {
      // The record is filled by hand and not by a calculation, so the dwelling is marked as up to
      // date.
      d->NeedsRecalc = false;
      d->Country = id_England;
      d->SAP_981 = true;
      EPCRecord &r = d->GetSAP_Data()->DynamicEPCRecord;
      r.BuildingProjectStrs[0] = QStringLiteral("1 Test Street");
      r.EPCReferenceNumber = QStringLiteral("1234-5678-9012-3456-7890");
      r.BaseSAPValue = 70;
      r.BaseEIValue = 66;
    }
    MakeCurrent(D99);
  }
  void TearDown() override {
    TEpcExternalDefinitions &x = TEpcExternalDefinitions::Instance();
    // The pointers stand in the order in which SetUp filled FSavedTexts. A text added there needs
    // its pointer here at the same place.
    QString *kept[] = {&x.Rec35TitleEng, &x.Rec35TextEng, &x.Rec35TitleWelsh, &x.Rec35TextWelsh,
                       &x.Rec44TitleEng, &x.Rec44TextEng, &x.Rec44TitleNIR,   &x.Rec44TextNIR,
                       &x.Rec19TitleEng, &x.Rec34TitleEng};
    // The loop is bounded by the saved list, so kept must have at least as many entries.
    for (int n = 0; n < FSavedTexts.size(); ++n)
      *kept[n] = FSavedTexts[n];
    EnglishToWelshList = FSavedWelsh;
    CertificateLaterPages() = {};
    // The dwellings are members and go away with the fixture; a pointer left in the context would
    // dangle.
    FContext.Dwelling = nullptr;
    SAPPrintTest::TearDown();
  }
  // Stores the address without taking ownership, so the dwelling must outlive its time as the
  // current one.
  void MakeCurrent(TBuilding &Dwelling) { FContext.Dwelling = &Dwelling; }
  EPCRecord &Record(TSAP_V98_Dwelling &D) { return D.GetSAP_Data()->DynamicEPCRecord; }
  // This is the record of D99 whichever dwelling is current. A test that prints D98 has to go
  // through Record(D98).
  EPCRecord &R() { return Record(D99); }

  // The whole set through the print run; the pages' texts.
  QStringList Pages(const QString &Name) {
    const QString file = Path(Name + ".pdf");
    // The print run reports its own page count, kept apart from the PDF's. Tests assert it before
    // they index the list of texts.
    FPages = WritePdf(file, 9);
    return Load(file, Name);
  }
  // One page drawn by Draw on a page of its own.
  QString Page(const QString &Name, const std::function<void(EPCRecord &)> &Draw) {
    const QString file = Path(Name + ".pdf");
    // Draw is called from within the section drawing, so the painter and the print state are ready
    // when the page routine runs.
    EXPECT_TRUE(reportpdf::DrawSectionPdf(file, [&] {
      TCertificatePageContext &c = CertificatePageContext();
      // The context is shared between prints and is cleared first, so that nothing from an earlier
      // page carries over. The page routine then finds the box set by the next two lines: 15 mm
      // from the left and 15 mm short of the right edge, which is 180 mm on paper 210 mm wide.
      c = {};
      c.BoxLeft = MMToInches(15);
      c.BoxWidth = PrintState().PageWidthInches - MMToInches(30);
      Draw(R());
    }));
    const QStringList pages = Load(file, Name);
    // A PDF without pages gives an empty string, so the caller's text checks fail instead of an
    // index running out of range.
    return pages.isEmpty() ? QString() : pages[0];
  }
  QStringList Load(const QString &File, const QString &Name) {
    // The earlier document is dropped here. Measure a page before the next call of Page or Pages,
    // or the position comes from the wrong PDF.
    FPdf = std::make_unique<QPdfDocument>();
    EXPECT_EQ(FPdf->load(File), QPdfDocument::Error::None);
    reportpdf::ExpectPagesOnPaper(*FPdf, Name);
    return reportpdf::PageTexts(*FPdf);
  }
  double TopMM(int Page, const QString &Text, qsizetype From = 0) {
    // PDF positions are in points of 1/72 inch, so 72 points become 25.4 mm. Page counts from 0
    // here, while the printed page numbers count from 1.
    return reportpdf::TextBox(*FPdf, Page, Text, From).top() * 25.4 / 72;
  }
  // Measures the page as the counting pass does.
  bool Fits(int Country, bool SAP2005 = false) {
    TPrintState &s = PrintState();
    // The painter records into a picture that is thrown away at the end; the return value of the
    // page routine is all that is wanted.
    QPicture picture;
    QPainter painter(&picture);
    BeginPrintPage(&painter, -1, ReportPdfResolution, ReportPdfResolution);
    TCertificatePageContext &c = CertificatePageContext();
    c = {};
    c.BoxLeft = MMToInches(15);
    c.BoxWidth = s.PageWidthInches - MMToInches(30);
    // The flag belongs to the shared print state. It is put back after the call, because a real
    // print that follows would otherwise still be counting.
    const bool counting = s.CountingOnly;
    s.CountingOnly = true;
    // The page number and the total are passed as 0, as the measured answer is about height and no
    // page text is read. The true asks for the page with the explanations, whose answer says
    // whether the advice still fits under them.
    const bool fits = SAP2005 ? PrintAboutCostEffectiveMeasuresEW98(R(), 0, 0, true, Country)
                              : PrintAboutCostEffectiveMeasuresEW(R(), 0, 0, true, Country);
    s.CountingOnly = counting;
    return fits;
  }

  TCertificateOnlyDriver F99Driver{false};
  TCertificateOnlyDriver F98Driver{true};
  TFakeV99Dwelling D99{992};
  TFakeV98Dwelling D98{981};
  QStringList FSavedWelsh;
  QStringList FSavedTexts;
  std::unique_ptr<QPdfDocument> FPdf;
  int FPages = 0;
};

// No improvement flag is set in SetUp, so the record has no useful measure. Printed page 3 is
// index 2 and printed page 5 is index 4 in the list of texts.
TEST_F(Recommendations, NoUsefulMeasurePrintsNoneUnderBothHeadingsAndNoClosingNote) {
  QStringList pages = Pages("none");
  ASSERT_EQ(FPages, 5);
  const QString &page = pages[2];
  EXPECT_TRUE(page.contains("Page 3 of 5"));
  EXPECT_EQ(page.count("None."), 2);
  EXPECT_TRUE(page.contains("Further measures to achieve even higher standards"));
  EXPECT_FALSE(page.contains("Lower cost measures"));
  EXPECT_FALSE(page.contains("Improvements to the energy efficiency"));
  EXPECT_TRUE(page.contains("RRN: 1234-5678-9012-3456-7890"));
  // The measures page says so under both of its headings and still gives its advice.
  EXPECT_EQ(pages[4].count("Not applicable"), 2);
  EXPECT_TRUE(pages[4].contains("What can I do today?"));
  EXPECT_TRUE(pages[4].contains("Page 5 of 5"));

  // The language and the country are both changed before the set is printed again as Welsh.
  R().EPCLanguage_id = 1;
  D99.Country = id_Wales;
  pages = Pages("none-welsh");
  ASSERT_EQ(FPages, 5);
  EXPECT_EQ(pages[2].count("Dim."), 1);
  // The shorter text also matches "Dim.", so two matches here and one above mean that one of the
  // two headings has the word without a full stop.
  EXPECT_EQ(pages[2].count("Dim"), 2);
  EXPECT_FALSE(pages[2].contains("None"));
  EXPECT_EQ(pages[4].count("Anghymwys"), 2);
  EXPECT_TRUE(pages[4].contains("Beth galla ei wneud heddiw?"));
  EXPECT_TRUE(pages[2].contains("Tudalen 3 o 5"));
}

// The numbering runs on from the lower cost measures into the further ones. With lighting useful,
// lighting is 1 and the turbine 2; without it, photovoltaics is 1 and the turbine is 2 again.
TEST_F(Recommendations, MeasuresAreNumberedAndTheLastGivesTheEnhancedRatings) {
  struct TCase {
    bool Lighting;
    const char *Wind;      // the wind turbine's row text
    const char *Lighting1; // the first row, empty when none
  };
  for (const TCase &t : {TCase{false, "2 Wind turbine", ""},
                         TCase{true, "2 Wind turbine", "1 Low energy lighting"}}) {
    SCOPED_TRACE(t.Lighting);
    EPCRecord &r = R();
    // Clears the flags and values of the previous case, and with them what SetUp wrote, so the
    // address and the base ratings are set again.
    r = {};
    r.BuildingProjectStrs[0] = QStringLiteral("1 Test Street");
    r.BaseSAPValue = 60;
    r.BaseEIValue = 55;
    r.LEL_UsefullImprovement_101 = t.Lighting;
    r.ImprovedSAPValue_101 = 62.5;
    r.ImprovedEIValue_101 = 57.4;
    r.AnnualCostSaving_101 = 12.5;
    r.IndicativeCost_101 = QStringLiteral("£45");
    // Photovoltaics takes the place of lighting in the other case, which keeps the turbine at
    // number 2 in both.
    r.PhotovoltaicsUsefullImprovement_103 = !t.Lighting;
    r.ImprovedSAPValue_103 = 75.2;
    r.ImprovedEIValue_103 = 72.2;
    r.AnnualCostSaving_103 = 230.5;
    r.IndicativeCost_103 = QStringLiteral("£11,000 - £20,000");
    r.WindTurbineUsefullImprovement_104 = true;
    r.ImprovedSAPValue_104 = 83.6;
    r.ImprovedEIValue_104 = 86.5; // RoundHalfAway keeps an exact half down
    r.AnnualCostSaving_104 = 20.5;
    r.IndicativeCost_104 = QStringLiteral("£1,500 - £4,000");
    const QString page = Page(t.Lighting ? "lel-wind" : "further-only",
                              [](EPCRecord &Rec) { PrintRecommendationsEW(Rec, 3, 5, 0); });
    EXPECT_EQ(page.contains(t.Wind), true);
    if (t.Lighting) {
      EXPECT_TRUE(page.contains(t.Lighting1));
      // The expected text is built with the same format, so this line doesn't fix which way 12.5
      // is rounded. The further saving of 20.5 below has a fixed result, £21.
      EXPECT_TRUE(page.contains(Format("£%0.0f", 12.5))) << "lower cost saving";
      EXPECT_TRUE(page.contains("£21")) << "further saving, half away from zero";
      EXPECT_TRUE(page.contains("£45"));
      EXPECT_TRUE(page.contains("Potential energy efficiency rating"));
      EXPECT_TRUE(page.contains("D 62")) << "a lower cost rating rounds half to even";
      EXPECT_TRUE(page.contains("The further measures listed below should be considered"));
      EXPECT_FALSE(page.contains("1 Solar photovoltaic"));
    } else {
      EXPECT_TRUE(page.contains("1 Solar photovoltaic panels, 2.5kWp"));
      EXPECT_TRUE(page.contains("£231"));
      EXPECT_TRUE(page.contains("The measures listed below should be considered if aiming"));
      EXPECT_TRUE(page.contains("However you should check the conditions in any covenants"));
      EXPECT_FALSE(page.contains("Lower cost measures"));
      EXPECT_FALSE(page.contains("Potential energy efficiency rating"));
      EXPECT_TRUE(page.contains("C 75")) << "the photovoltaics row";
    }
    // The enhanced ratings repeat the turbine row's ratings.
    EXPECT_EQ(page.count("B 84"), 2);
    EXPECT_EQ(page.count("B 86"), 2);
    EXPECT_TRUE(page.contains("Enhanced energy efficiency rating"));
    EXPECT_TRUE(page.contains("Enhanced environmental impact (CO"));
    EXPECT_TRUE(page.contains("Improvements to the energy efficiency and environmental impact"));
    EXPECT_TRUE(page.contains("£1,500 - £4,000"));
  }
  // Halves move away from zero on both sides, so a negative saving mirrors a positive one; 20.49
  // lies below the half and stays at 20.
  EXPECT_EQ(RoundSavingToPounds(20.5), 21);
  EXPECT_EQ(RoundSavingToPounds(-20.5), -21);
  EXPECT_EQ(RoundSavingToPounds(20.49), 20);
}

// Values over 100 are neither cut off nor refused: 104.4 is printed as 104 and 103 as itself, both
// with the letter A.
TEST_F(Recommendations, RatingsAboveOneHundredAndOneAreBandAWithTheirOwnNumber) {
  R().LEL_UsefullImprovement_101 = true;
  R().ImprovedSAPValue_101 = 104.4;
  R().ImprovedEIValue_101 = 103;
  const QString page =
      Page("above101", [](EPCRecord &Rec) { PrintRecommendationsEW(Rec, 3, 5, 0); });
  EXPECT_EQ(page.count("A 104"), 2) << "row and potential box";
  EXPECT_EQ(page.count("A 103"), 2);
  EXPECT_EQ(page.count("None."), 1) << "no further measure";
}

TEST_F(Recommendations, SAP2005AndScottishPagesUseTheirOwnHeadings) {
  MakeCurrent(D98);
  Record(D98).LEL_UsefullImprovement_101 = true;
  Record(D98).ImprovedSAPValue_101 = 72;
  Record(D98).AnnualCostSaving_101 = 30;
  const QStringList pages = Pages("sap2005");
  ASSERT_EQ(FPages, 5);
  // The SAP 2005 set has the same five pages, but the recommendations stand on page 4, one later
  // than in the SAP 2012 set.
  EXPECT_TRUE(pages[3].contains("Lower cost measures (up to £500)"));
  EXPECT_TRUE(pages[3].contains("Performance ratings after improvements"));
  EXPECT_TRUE(pages[3].contains("Page 4 of 5"));
  EXPECT_TRUE(pages[4].contains("These measures are relatively inexpensive to install"));
  EXPECT_TRUE(pages[4].contains("1 Low energy lighting title"));
  EXPECT_TRUE(pages[4].contains("About the further measures achieve even higher standards"));

  // Page draws from the record of D99 although D98 is current. That record has a reference number
  // from SetUp, yet the Scottish page prints "N/A".
  const QString scottish =
      Page("scotland", [](EPCRecord &Rec) { PrintRecommendationsEW(Rec, 4, 6, id_Scotland); });
  EXPECT_TRUE(scottish.contains(
      QString::fromUtf8("Recommended measures to improve this home’s energy performance")));
  EXPECT_TRUE(scottish.contains("RRN: N/A"));
}

TEST_F(Recommendations, AdviceThatDoesNotFitGoesOnASixthPage) {
  R().LEL_UsefullImprovement_101 = true;
  R().WindTurbineUsefullImprovement_104 = true;
  EXPECT_TRUE(Fits(id_England));
  // Lengthen the turbine's text until the explanations end below 170 mm.
  TEpcExternalDefinitions &x = TEpcExternalDefinitions::Instance();
  int words = 0;
  // Adds ten words a turn until the advice no longer fits. The limit of 2000 ends the loop even if
  // the page never overflows, and the assertion after it then fails.
  while (Fits(id_England) && words < 2000) {
    words += 10;
    x.Rec44TextEng = Words(words);
  }
  ASSERT_LT(words, 2000);
  // The Northern Ireland page reads its own text, so the English text that has just overflowed is
  // copied over before measuring. It must still fit there, which shows that the lower limit is in
  // use.
  x.Rec44TextNIR = x.Rec44TextEng;
  EXPECT_TRUE(Fits(id_NortherIreland)) << "Northern Ireland allows down to 205 mm";
  int niWords = words;
  while (Fits(id_NortherIreland) && niWords < 2000) {
    niWords += 10;
    x.Rec44TextNIR = Words(niWords);
  }
  EXPECT_LT(niWords, 2000) << "and not below it";
  // Takes back the longer text, so that both countries again hold the shortest one found to
  // overflow in England.
  x.Rec44TextNIR = x.Rec44TextEng;

  const QStringList pages = Pages("sixth");
  // The overflowing advice moves to a page of its own, which raises the total from 5 to 6 in the
  // page numbers too.
  ASSERT_EQ(FPages, 6);
  EXPECT_FALSE(pages[4].contains("What can I do today?"));
  EXPECT_TRUE(pages[4].contains("2 Wind turbine title"));
  EXPECT_TRUE(pages[4].contains("Page 5 of 6"));
  EXPECT_TRUE(pages[5].contains("What can I do today?"));
  EXPECT_FALSE(pages[5].contains("Wind turbine title"));
  EXPECT_TRUE(pages[5].contains("Page 6 of 6"));
  EXPECT_NEAR(TopMM(5, "What can I do today?"), 32, 1.0) << "drawn from 31 mm";
  EXPECT_NEAR(TopMM(4, QString::fromUtf8("¹ For information")), 267, 1.0);
  EXPECT_FALSE(pages[5].contains("For information")) << "the footnote goes with the explanations";

  // The continuation call answers true.
  bool drawn = false;
  // The variable starts with the opposite of the expected answer, so a page routine that was not
  // called would be noticed. The same holds for shortDrawn below.
  Page("continuation", [&](EPCRecord &Rec) {
    drawn = PrintAboutCostEffectiveMeasuresEW(Rec, 6, 6, false, id_England);
  });
  EXPECT_TRUE(drawn);
  bool shortDrawn = true;
  Page("explanations", [&](EPCRecord &Rec) {
    // With the long text still in place the first call draws the explanations and answers false,
    // telling the caller that the advice is still to be drawn.
    shortDrawn = PrintAboutCostEffectiveMeasuresEW(Rec, 5, 6, true, id_England);
  });
  EXPECT_FALSE(shortDrawn);
}

TEST_F(Recommendations, WelshOnlyAdviceLineHasItsOwnLineAndTheEnglishPageNoGap) {
  QString page = Page("advice-english", [](EPCRecord &Rec) {
    PrintAboutCostEffectiveMeasuresEW(Rec, 5, 5, true, id_England);
  });
  EXPECT_FALSE(page.contains("adeilad."));
  EXPECT_FALSE(page.contains("The dwelling has a conservatory"));
  EXPECT_FALSE(page.contains("air conditioning"));
  EXPECT_FALSE(page.contains("cylinder thermostat"));
  // The text read back may break lines with either character. The check is that the sentence ends
  // its line here, with nothing of the Welsh line after it.
  EXPECT_TRUE(page.contains("programme.\n") || page.contains("programme.\r"));
  // Lines of advice are 4 mm apart. A gap left for the Welsh line would double this distance to 8
  // mm.
  EXPECT_NEAR(TopMM(0, "Turn off lights") - TopMM(0, "suggested) and use the timer"), 4, 0.3);
  EXPECT_NEAR(TopMM(0, QString::fromUtf8("¹ For information")), 267, 1.0);

  R().EPCLanguage_id = 1;
  // These three flags add the advice about the conservatory, the air conditioning and the cylinder
  // thermostat, which the English page above was checked not to have.
  R().SeparatedConservatoryWithFixedHeater = true;
  R().DwellingHasFixedAirConditioning = true;
  R().EPCHasHotWaterTank = true;
  page = Page("advice-welsh",
              [](EPCRecord &Rec) { PrintAboutCostEffectiveMeasuresEW(Rec, 5, 5, true, id_Wales); });
  EXPECT_NEAR(TopMM(0, "adeilad.") - TopMM(0, "ystafell fyw)"), 4, 0.3);
  EXPECT_NEAR(TopMM(0, "Make sure your hot water") - TopMM(0, "adeilad."), 4, 0.5);
  EXPECT_TRUE(page.contains("dymheredd rhesymol."));
  EXPECT_TRUE(page.contains(QString::fromUtf8("Defnyddiwch gyn lleied arni")));
  EXPECT_TRUE(page.contains("llwyth neu")) << "the bilingual washing item";

  // Scotland always names the conservatory; Northern Ireland has no footnote.
  R().EPCLanguage_id = 0;
  // The flag is cleared so that the conservatory advice on the Scottish page can't come from it.
  R().SeparatedConservatoryWithFixedHeater = false;
  page = Page("advice-scotland", [](EPCRecord &Rec) {
    PrintAboutCostEffectiveMeasuresEW(Rec, 5, 6, true, id_Scotland);
  });
  EXPECT_TRUE(page.contains("If you have a conservatory or sunroom"));
  EXPECT_TRUE(page.contains("Minimise the use of tumble dryers"));
  EXPECT_TRUE(page.contains("RRN: N/A"));
  page = Page("advice-ni", [](EPCRecord &Rec) {
    PrintAboutCostEffectiveMeasuresEW(Rec, 6, 6, true, id_NortherIreland);
  });
  EXPECT_FALSE(page.contains("For information on approved"));
  EXPECT_TRUE(page.contains("Minimise the use of tumble dryers"));
}

TEST_F(Recommendations, WelshPageNumbersAllFourMeasures) {
  EPCRecord &r = R();
  r.EPCLanguage_id = 1;
  // All four measures are useful, so the numbers 1 to 4 appear in one page: two lower cost and two
  // further measures.
  r.LEL_UsefullImprovement_101 = r.SolarWaterHeatingUsefullImprovement_102 = true;
  r.PhotovoltaicsUsefullImprovement_103 = r.WindTurbineUsefullImprovement_104 = true;
  r.ImprovedSAPValue_101 = 72;
  r.ImprovedSAPValue_102 = 74;
  r.ImprovedSAPValue_103 = 80;
  r.ImprovedSAPValue_104 = 95;
  for (QString *cost :
       {&r.IndicativeCost_101, &r.IndicativeCost_102, &r.IndicativeCost_103, &r.IndicativeCost_104})
    *cost = QString::fromUtf8("£11,000 - £20,000");
  // The document loaded here stays in FPdf and is measured for the column check at the end of the
  // test.
  const QString page =
      Page("welsh-all", [](EPCRecord &Rec) { PrintRecommendationsEW(Rec, 3, 5, id_Wales); });
  for (const char *text : {"Argymhellion", "Mesurau costau is", "Cyfanswm", "1 Goleuo ynni isel",
                           "2 Gwresogi drwy ynni'r haul", "3 Paneli solar", "4 Tyrbin gwynt",
                           "A 95", "Cyfraddiad effeithlonrwydd ynni potensial",
                           "Cyfraddiad effeithlonrwydd ynni uwch", "Bydd gwelliannau i"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(page.contains("Lower cost measures"));
  // The Welsh column headings stay inside their columns (from the box left at 15 mm).
  struct TColumn {
    const char *Heading;
    double Left, Right; // [mm]
  };
  // The limits are distances from the box's left edge, so 15 mm is added for the paper. The
  // savings heading, for example, must lie between 112 and 139 mm. Welsh headings that were too
  // long would run into the next column.
  for (const TColumn &t : {TColumn{"Arbedion arferol", 97, 124}, TColumn{"Cost ddangosol", 67, 97},
                           TColumn{"Cyfraddiadau yn dilyn y gwelliannau", 124, 180},
                           TColumn{"amgylcheddol", 154, 180}}) {
    const QRectF box = reportpdf::TextBox(*FPdf, 0, QString::fromUtf8(t.Heading));
    EXPECT_GT(box.left() * 25.4 / 72, 15 + t.Left) << t.Heading;
    EXPECT_LT(box.right() * 25.4 / 72, 15 + t.Right) << t.Heading;
  }
}

} // namespace

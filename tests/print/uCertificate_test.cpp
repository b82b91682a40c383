// The certificate section of the SAP 2005 and SAP 2009/2012 prints: pages decided by the
// dispatcher in the counting pass, drawn through the print run into a PDF and read back.

#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uCertificate.h"
#include "uPrintGeometry.h"

#include <QDate>
#include <QLocale>

using saptest::SAPPrintTest;
using saptest::TFakeV98Dwelling;
using saptest::TFakeV99Dwelling;

namespace {

// Sections before the certificate draw "Filler n" and may end their page; the certificate
// section goes to the dispatcher; every other section is skipped.
class TCertificateDriver : public TSAPSectionDriver {
public:
  // The flag picks both the certificate's section number and the page function to call, so each
  // worksheet set needs a driver of its own.
  explicit TCertificateDriver(bool SAP2005) : FSAP2005(SAP2005) {}
  // Skipped and the result are separate answers. With Print false a section that takes part leaves
  // Skipped false and returns true without drawing. When drawing, a false result means the page is
  // finished and the next section starts on a new one.
  bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print) override {
    TPrintState &s = PrintState();
    const int certificate = FSAP2005 ? 66 : 69;
    const bool filler = Fillers.count(Section) > 0;
    Skipped = Section != certificate && !filler;
    if (Skipped || !Print)
      return true;
    bool fits = true;
    if (filler) {
      PrintText(Format("Filler %d", Section), -1, false, s.PrintX, s.PrintY);
      s.PrintY += 1;
      // The map value says "ends its page", the result says "there is still room", hence the
      // negation: {10, true} returns false and closes the page after "Filler 10".
      fits = !Fillers.at(Section);
    } else {
      fits = FSAP2005 ? PrintCertificatePage98(Record, Page) : PrintCertificatePage99(Record, Page);
    }
    // Set only after something was drawn, so the next section can tell a page already in use from
    // a fresh one. Skipped sections return earlier and leave the flag alone.
    s.FirstOnPage = false;
    return fits;
  }
  std::map<int, bool> Fillers; // section -> ends its page
  bool FSAP2005;
};

// Fixture with one dwelling per worksheet set, both filled with the same figures. A test adjusts
// the current dwelling, its record, the options or the fillers, calls Pages() to print and read
// back, then checks the texts, FPages or positions in the PDF kept open.
class Certificate : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    // Both drivers are registered whichever dwelling is current, so MakeCurrent() alone is enough
    // to switch a test from SAP 2012 to SAP 2005.
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &F99Driver);
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2005, &F98Driver);
    // The translation list is global. The tests need known words in it, so the previous list is
    // kept here and put back in TearDown().
    FSavedWelsh = EnglishToWelshList;
    EnglishToWelshList = {u"January=Ionawr"_qs,
                          u"February=Chwefror"_qs,
                          u"March=Mawrth"_qs,
                          u"April=Ebrill"_qs,
                          u"May=Mai"_qs,
                          u"June=Mehefin"_qs,
                          u"July=Gorffennaf"_qs,
                          u"August=Awst"_qs,
                          u"September=Medi"_qs,
                          u"October=Hydref"_qs,
                          u"November=Tachwedd"_qs,
                          u"December=Rhagfyr"_qs,
                          u"Current=Presennol"_qs,
                          u"Potential=Potensial"_qs,
                          u"None=Dim"_qs,
                          u"Page=Tudalen"_qs,
                          u"of=o"_qs,
                          u"per=y"_qs,
                          u"year=flwyddyn"_qs,
                          u"Detached house=Tŷ ar wahân"_qs};
    FContext.Options.Sections.EnergyRatingNoticeCB = true;
    for (TSAP_V98_Dwelling *d :
         {static_cast<TSAP_V98_Dwelling *>(&D99), static_cast<TSAP_V98_Dwelling *>(&D98)}) {
      // With the recalculation flag off, the ratings assigned below stand as the results the
      // certificate prints.
      d->NeedsRecalc = false;
      d->Country = id_England;
      // For the SAP 2005 dwelling this selects the five-page set in England. The Northern Ireland
      // test for SAP 2005 clears it to get the other set.
      d->SAP_981 = true;
      d->ActualSAP = 85;
      d->EIValue = 80;
      d->SetHouseType(QStringLiteral("Detached house"));
      d->BuildingProjectStrs = {QStringLiteral("1 Test Street"),
                                QString(),
                                QStringLiteral("Testtown"),
                                QString(),
                                QString(),
                                QStringLiteral("TT1 1TT")};
      d->GetSAP_Data()->SetTotalFloorArea(92.4);
      // The record holds its own address, house type, floor area and ratings. They are given the
      // dwelling's values so that a page shows the same figures whichever source it reads.
      EPCRecord &r = d->GetSAP_Data()->DynamicEPCRecord;
      r.BuildingProjectStrs = d->BuildingProjectStrs;
      r.HouseType = QStringLiteral("Detached house");
      r.BuildingProjectDate = QStringLiteral("1 December 2012");
      r.EPCReferenceNumber = QStringLiteral("1234-5678-9012-3456-7890");
      r.TotalFloorArea = 92.4;
      r.BaseSAPValue = 85;
      r.ImprovedSAPValue_101 = 88;
      r.BaseEIValue = 80;
      r.ImprovedEIValue_101 = 84;
      r.BaseTotalPrimaryEnergyPerm2 = 123.4;
      r.PotentailAnnualEnergyUse_101 = 101.2;
      r.AnnualHeatingCostCurrent = 300.5;
      r.AnnualHeatingCostPotential_101 = 250.5;
    }
    // The nested ratings dwelling is optional. When present it gets the same 85 and 80, so ratings
    // taken from it agree with the outer dwelling.
    if (D99.RattingsSAP_V99_Dwelling) {
      D99.RattingsSAP_V99_Dwelling->NeedsRecalc = false;
      D99.RattingsSAP_V99_Dwelling->ActualSAP = 85;
      D99.RattingsSAP_V99_Dwelling->EIValue = 80;
    }
    MakeCurrent(D99);
    // The Scottish main page recalculates the dwelling: these engines keep the values set here.
    RegisterRecalcV99Engine(
        [](TSAP_V99_Dwelling &, bool, bool, bool, bool, bool, bool, double, bool) {});
    TSAP_V98_Dwelling::RegisterSap2005Engine([](TSAP_V98_Dwelling &, bool, bool, bool) {});
  }
  // Undoes the global state of SetUp() and of the test itself before the base class cleans up.
  // Whatever a new test changes outside the fixture has to be reset here or at the end of that
  // test.
  void TearDown() override {
    RegisterRecalcV99Engine({});
    TSAP_V98_Dwelling::RegisterSap2005Engine({});
    EnglishToWelshList = FSavedWelsh;
    // Removes page functions installed by a test. The one in the England test captures a local
    // variable by reference, so it must not be called once that test has returned.
    CertificateLaterPages() = {};
    // The context points at a member of this fixture, which is destroyed after TearDown(), so the
    // pointer must not stay behind.
    FContext.Dwelling = nullptr;
    SAPPrintTest::TearDown();
  }
  void MakeCurrent(TBuilding &Dwelling) { FContext.Dwelling = &Dwelling; }
  // Returns the live record, not a copy: what a test assigns through it appears in the next print.
  EPCRecord &Record(TSAP_V98_Dwelling &D) { return D.GetSAP_Data()->DynamicEPCRecord; }
  // Edge: the ink keeps this many pixels at 100 px per inch off the sides.
  QStringList Pages(const QString &Name, bool Look = false, int Edge = 25) {
    const QString file = Path(Name + ".pdf");
    FPages = WritePdf(file, 9);
    FPdf = std::make_unique<QPdfDocument>(); // a document loaded twice keeps its first text pages
    QPdfDocument &Pdf = *FPdf;
    // EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    if (Look)
      reportpdf::ExpectPagesOnPaper(Pdf, Name, Edge);
    // A page without ink is read as empty: the PDF library leaks the text of a page that has none.
    QStringList texts;
    for (int page = 0; page < Pdf.pageCount(); ++page) {
      // Page sizes are in points, 72 to the inch, so the factor 50/72 renders at 50 pixels per
      // inch: a page 595 by 842 points becomes 413 by 585 pixels. That is enough to tell whether
      // there is ink.
      const QImage image = Pdf.render(page, (Pdf.pagePointSize(page) * 50 / 72).toSize());
      texts << (printtest::InkBounds(image).isEmpty() ? QString() : Pdf.getAllText(page).text());
    }
    return texts;
  }
  // The top of Text on Page [mm].
  double TopMM(int Page, const QString &Text) {
    // Converts points to millimetres: 72 points are one inch, or 25.4 mm. Page counts from 0, as
    // in the list from Pages().
    return reportpdf::TextBox(*FPdf, Page, Text).top() * 25.4 / 72;
  }
  double LeftMM(int Page, const QString &Text) {
    return reportpdf::TextBox(*FPdf, Page, Text).left() * 25.4 / 72;
  }

  // The drivers are registered by address, so fillers changed between two Pages() calls take
  // effect in the second.
  TCertificateDriver F99Driver{false};
  TCertificateDriver F98Driver{true};
  // The number is the version in hundredths: 992 is printed as "SAP Version 9.92" and 981 as "SAP
  // Version 9.81".
  TFakeV99Dwelling D99{992};
  TFakeV98Dwelling D98{981};
  QStringList FSavedWelsh;
  std::unique_ptr<QPdfDocument> FPdf;
  int FPages = 0;
};

// The same dwelling is printed three times: as a draft, with the measures reported as not fitting,
// and as a final issue.
TEST_F(Certificate, EnglandTakesFivePagesOrSixWhenTheMeasuresDoNotFit) {
  const QStringList pages = Pages("england", true);
  // ASSERT stops the test here, because the indexing below needs the pages to exist.
  ASSERT_EQ(FPages, 5);
  EXPECT_EQ(PrintState().FirstCertificatePage, 1);
  EXPECT_TRUE(pages[0].contains("Energy Performance Certificate"));
  EXPECT_TRUE(pages[0].contains("PREVIEW - NOT FOR ISSUE")) << "draft until final";
  EXPECT_TRUE(pages[0].contains("Page 1 of 5"));
  EXPECT_TRUE(pages[1].contains("About this document"));
  EXPECT_TRUE(pages[1].contains("Page 2 of 5"));
  EXPECT_TRUE(pages[1].contains("SAP Version 9.92")) << "the dwelling's own version";
  EXPECT_FALSE(pages[1].contains("SAP Version 9.90"));
  // The top band reads "(92 plus)" on the certificate, while the Predicted Energy Assessment
  // labels it "(92-100)". The check after the loop keeps the two from being mixed up.
  for (const char *label : {"(92 plus)", "(81-91)", "(69-80)", "(55-68)", "(39-54)", "(21-38)",
                            "(1-20)", "Type of assessment:", "SAP, new dwelling"})
    EXPECT_TRUE(pages[0].contains(label)) << label;
  EXPECT_FALSE(pages[0].contains("(92-100)"));

  bool measured = false;
  // Stands in for the page that lists the measures. The call with Page 0 is the measuring call,
  // and false says the text does not fit, which makes the certificate take a sixth page.
  // CountingOnly must be on during that call, or measuring would draw.
  CertificateLaterPages().AboutCostEffectiveMeasures = [&](int Page, int, bool, int) {
    if (Page == 0)
      measured = PrintState().CountingOnly;
    return false;
  };
  Pages("england6");
  EXPECT_TRUE(measured) << "the measuring call only measures";
  EXPECT_EQ(FPages, 6);

  FContext.Options.FinalIssue = true;
  EXPECT_FALSE(Pages("final")[0].contains("PREVIEW - NOT FOR ISSUE"));
}

TEST_F(Certificate, NorthernIrelandAndScotlandTakeTheirPageCounts) {
  D99.Country = id_NortherIreland;
  Pages("ni");
  EXPECT_EQ(FPages, 6);

  D99.Country = id_Scotland;
  Pages("scotland1");
  EXPECT_EQ(FPages, 1) << "reached on page 1";

  // Reached on page 3: the certificate takes page 4.
  F99Driver.Fillers = {{10, true}, {11, true}, {12, false}};
  // Sections 10 and 11 each end a page and 12 leaves page 3 open, so the certificate is reached
  // partway down page 3.
  const QStringList pages = Pages("scotland4");
  EXPECT_EQ(FPages, 4);
  EXPECT_EQ(PrintState().FirstCertificatePage, 4);
  ASSERT_EQ(pages.size(), 4);
  EXPECT_TRUE(pages[2].contains("Filler 12"));
}

TEST_F(Certificate, ReachedAtTheTopOfPageThreeStartsOnPageFourAndLeavesPageThreeEmpty) {
  // Both fillers end their page, so the certificate is reached with nothing on page 3. It still
  // starts on page 4.
  F99Driver.Fillers = {{10, true}, {11, true}};
  const QStringList pages = Pages("top3");
  // Three pages before the certificate and five of its own make 8. Its footer counts only its own
  // pages, so page 4 of the print reads "Page 1 of 5".
  ASSERT_EQ(FPages, 8);
  EXPECT_EQ(PrintState().FirstCertificatePage, 4);
  EXPECT_TRUE(pages[2].trimmed().isEmpty()) << pages[2].toStdString();
  EXPECT_TRUE(pages[3].contains("Page 1 of 5"));
  EXPECT_TRUE(pages[4].contains("About this document"));
}

TEST_F(Certificate, ACountryWithoutASetGetsNoCertificatePage) {
  for (Countries c : {id_SoutherIreland, id_Jersey, id_UndefinedCountry}) {
    D99.Country = c;
    // The filler gives the print one page of its own, so a total of 1 shows that the certificate
    // added none.
    F99Driver.Fillers = {{10, false}};
    const QStringList pages = Pages("none");
    EXPECT_EQ(FPages, 1) << c;
    EXPECT_FALSE(pages.join("").contains("Energy Performance")) << c;
  }
}

TEST_F(Certificate, PredictedEnergyAssessmentIsOnePageOfItsOwnWithoutDraftMarks) {
  FContext.Options.Sections.PEA_EPC_CB = true;
  // Section 10 leaves page 1 open, so the assessment is reached mid-page and has to move to page
  // 2.
  F99Driver.Fillers = {{10, false}};
  const QStringList pages = Pages("pea", true);
  ASSERT_EQ(FPages, 2) << "moved to the next page when reached mid-page";
  EXPECT_TRUE(pages[0].contains("Filler 10"));
  EXPECT_FALSE(pages[0].contains("Predicted Energy Assessment"));
  const QString &pea = pages[1];
  EXPECT_TRUE(pea.contains("Predicted Energy Assessment"));
  EXPECT_FALSE(pea.contains("PREVIEW"));
  EXPECT_TRUE(pea.contains("Energy performance has been assessed using the SAP 2012 methodology"));
  // One loop checks both ways: each label must be present except "Ref: ", which must be missing.
  // The floor area of 92.4 is printed as "92 m²".
  for (const char *label :
       {"(92-100)", "(81-91)", "(69-80)", "(55-68)", "(39-54)", "(21-38)", "(1-20)",
        "Energy Efficiency Rating", "Dwelling type:", "Detached house", "92 m²", "Ref: "})
    EXPECT_EQ(pea.contains(label), std::string(label) != "Ref: ") << label;
  // Each chart shows its band labels once.
  EXPECT_EQ(pea.count("(92-100)"), 2);

  FContext.Options.Sections.OmitCostRatingCB = true;
  // Without a filler the assessment is reached at the top of page 1, so it stays there and is the
  // only page.
  F99Driver.Fillers.clear();
  const QStringList omitted = Pages("pea-omit", true);
  ASSERT_EQ(FPages, 1);
  EXPECT_FALSE(omitted[0].contains("Energy Efficiency Rating"));
  // With the cost rating left out only the environmental chart remains, so the top band label
  // drops from two to one.
  EXPECT_EQ(omitted[0].count("(92-100)"), 1);
  EXPECT_NEAR(LeftMM(0, "The environmental impact rating"), 15 + 47, 1.0);
}

TEST_F(Certificate, TheSAP2005PredictedEnergyAssessmentSitsTenMillimetresHigher) {
  FContext.Options.Sections.PEA_EPC_CB = true;
  Pages("pea2012");
  // Both positions are read now because the next Pages() call replaces the open document.
  const double top2012 = TopMM(0, "The environmental impact rating");
  const double title2012 = TopMM(0, "Predicted Energy Assessment");
  MakeCurrent(D98);
  const QStringList pages = Pages("pea2005", true);
  ASSERT_EQ(FPages, 1);
  EXPECT_TRUE(pages[0].contains("SAP 2005 methodology"));
  EXPECT_TRUE(pages[0].contains("Home Information Pack"));
  // A smaller distance from the top means higher on the page, so the SAP 2012 position minus the
  // SAP 2005 one is positive.
  EXPECT_NEAR(top2012 - TopMM(0, "The environmental impact rating"), 10, 0.3);
  EXPECT_NEAR(title2012, TopMM(0, "Predicted Energy Assessment"), 0.3) << "title band unchanged";
}

TEST_F(Certificate, RatingPointerIsPlacedByValue) {
  // The pointer position is worked out from this shared context, which a page function normally
  // fills. Here it is set by hand: bands 0.24 high with 0.04 between them, so each starts 0.28
  // below the one before.
  TCertificatePageContext &c = CertificatePageContext();
  c.FirstBandTop = 2;
  c.BandHeight = 0.24;
  c.BandGap = 0.04;
  const double pitch = c.BandHeight + c.BandGap;
  // The top band spans 8 points, from 100 at its top edge to 92 at its bottom, so one point is
  // 0.24 / 8 = 0.03. Ratings above 100 are held one point over the edge: 101 and 150 both give
  // 1.97.
  EXPECT_NEAR(RatingPointerY(101), 2 - 0.24 / 8, 1e-9);
  EXPECT_NEAR(RatingPointerY(150), 2 - 0.24 / 8, 1e-9);
  EXPECT_NEAR(RatingPointerY(100), 2, 1e-9);
  EXPECT_NEAR(RatingPointerY(92), 2 + 0.24, 1e-9);
  // One point less crosses into the next band, so the pointer also jumps the gap: 92 lies at 2.24
  // and 91 at 2.28.
  EXPECT_NEAR(RatingPointerY(91), 2 + pitch, 1e-9);
  // The lowest band has six bands above it and spans 19 points, from 20 down to 1. A rating of 0
  // is 20 points from its top and so lands just below it: 2 + 1.68 + 0.2526 = 3.9326.
  EXPECT_NEAR(RatingPointerY(0), 2 + 6 * pitch + 0.24 * 20 / 19, 1e-9);
  // The pointer advances the print state's y by one band pitch.
  PrintState().CountingOnly = true;
  // In counting mode the call still has to move y, so that the counting pass and the drawing
  // agree: 1 becomes 1.28.
  PrintState().PrintY = 1;
  PrintRatingPointer(0, QStringLiteral(" 0"), EnergyEfficiencyBandColours, 1, 2, 3, 0.2);
  EXPECT_NEAR(PrintState().PrintY, 1 + pitch, 1e-9);
}

TEST_F(Certificate, EnergyUseTableTextsRoundAndTranslate) {
  EPCRecord r{};
  r.AnnualHeatingCostCurrent = 100.5;
  r.AnnualHeatingCostPotential_101 = 100.5;
  // The last argument is the language, 0 for English and 1 for Welsh. Rows run energy use, carbon
  // dioxide, lighting, heating, hot water; columns are the label, the current value and the
  // potential value.
  auto rows = EnergyUseTableTexts(r, 12, 3.25, 0);
  EXPECT_EQ(rows[3][0], "Heating");
  // The current cost goes through Format, so the expected text is built with Format too. The
  // potential cost has a rounding rule of its own, checked next with the same 100.5.
  EXPECT_EQ(rows[3][1], Format("£%0.0f per year", 100.5));
  EXPECT_EQ(rows[3][2], "£100 per year") << "an exact half goes down";
  EXPECT_EQ(rows[0][1], "12 kWh/m² per year");
  rows = EnergyUseTableTexts(r, 12, 3.25, 1);
  const QStringList welsh{"Defnydd o ynni", "Allyriadau carbon deuocsid", "Golau", "Gwres",
                          "Dŵr poeth"};
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(rows[static_cast<std::size_t>(n)][0], welsh[n]);
  // The translation list has "per" and "year" as separate entries and none for the whole phrase,
  // so this text only comes out if each word is looked up.
  EXPECT_EQ(rows[2][2], "£0 y flwyddyn") << "word by word";
}

TEST_F(Certificate, CompanyAddressJoinsTheTrimmedParts) {
  // This is the settings object itself, so the test clears it before use and again at the end to
  // leave no address for other tests.
  TAssessorRecord &a = QelSettings().Assessor;
  a = {};
  EXPECT_EQ(GetAssessorCompanyAddress(), "");
  a.AssessorCompanyAddress1 = QStringLiteral("  1 High Street ");
  a.AssessorCompanyPostcode = QStringLiteral(" AB1 2CD");
  // Empty parts are dropped together with their separator, so the unused lines between street and
  // postcode leave no stray commas.
  EXPECT_EQ(GetAssessorCompanyAddress(), "1 High Street, AB1 2CD");
  a.AssessorCompanyAddress3 = QStringLiteral("Town");
  EXPECT_EQ(GetAssessorCompanyAddress98(), "1 High Street, Town, AB1 2CD");
  a = {};
}

TEST_F(Certificate, LowOrZeroCarbonSourcesListBulletsOrNone) {
  const auto draw = [&](const QString &List, int Language) {
    const QString file = Path("lzc.pdf");
    EXPECT_TRUE(reportpdf::DrawSectionPdf(file, [&] {
      TCertificatePageContext &c = CertificatePageContext();
      c.CursorX = 1;
      c.CursorY = 1;
      c.BoxWidth = 6;
      // The font has to be set before the line height, which is measured in the current font.
      SetPrintFont(QStringLiteral("Arial"), {}, 10);
      PrintState().LineHeight = PrintTextHeight(QStringLiteral("Xy"));
      PrintLZCSourceListEW(List, Language);
    }));
    // The document is local, so lzc.pdf is released before the next call writes it again.
    QPdfDocument pdf;
    EXPECT_EQ(pdf.load(file), QPdfDocument::Error::None);
    return pdf.getAllText(0).text();
  };
  QString text = draw(QStringLiteral("  "), 0);
  EXPECT_TRUE(text.contains("None"));
  EXPECT_FALSE(text.contains("low or zero carbon"));
  EXPECT_TRUE(draw(QString(), 1).contains("Dim"));
  // An entry ends at "¬", "|" parts the English from the Welsh and the text from "^" on is not
  // printed. This list gives two entries: the closing "¬" adds no third bullet.
  text = draw(QStringLiteral("Solar panels|Paneli solar^tail¬Wind turbine¬"), 0);
  EXPECT_EQ(text.count("The following low or zero carbon energy sources"), 1);
  EXPECT_EQ(text.count("•"), 2);
  EXPECT_TRUE(text.contains("Solar panels"));
  EXPECT_TRUE(text.contains("Wind turbine"));
  EXPECT_FALSE(text.contains("Paneli"));
  EXPECT_FALSE(text.contains("tail"));
  EXPECT_FALSE(text.contains("None"));
  text = draw(QStringLiteral("Solar panels|Paneli solar^tail"), 1);
  EXPECT_TRUE(text.contains("Paneli solar"));
  EXPECT_FALSE(text.contains("Solar panels"));
  EXPECT_TRUE(text.contains("Darperir y ffynonellau"));
  // A negative language index selects no field and returns the text whole.
  EXPECT_EQ(SelectLanguageField(QStringLiteral("English|Welsh"), -1), "English|Welsh");
}

TEST_F(Certificate, WelshPagesTranslateAndMoveTheLowerBlock) {
  Pages("english");
  // The distance between two texts on the page is compared, not their absolute positions, so the
  // check measures only how far the lower block moves against the upper one. It is read before the
  // Welsh print replaces the document.
  const double english = TopMM(1, "The average household") - TopMM(1, "One of the biggest");
  Record(D99).EPCLanguage_id = 1;
  D99.Country = id_Wales;
  const QStringList pages = Pages("welsh", true);
  ASSERT_EQ(FPages, 5);
  // Some of these texts are built from the translation list: "1 December 2012" becomes "1 Rhagfyr
  // 2012" because only the month is translated, and "Page 1 of 5" becomes "Tudalen 1 o 5".
  for (const char *text :
       {"Tystysgrif Perfformiad Ynni", "Tŷ ar wahân", "1 Rhagfyr 2012", "Presennol", "Potensial",
        "Tudalen 1 o 5", "Math o asesiad:", "SAP, annedd newydd", "Defnydd o ynni", "^"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(pages[0].contains("Dwelling type:"));
  EXPECT_TRUE(pages[1].contains("Ynghylch y ddogfen hon"));
  EXPECT_TRUE(pages[1].contains("Tudalen 2 o 5"));
  const double welsh = TopMM(1, QString::fromUtf8("Mae’r cartref cyffredin")) -
                       TopMM(1, QString::fromUtf8("Un o’r"));
  EXPECT_NEAR(welsh - english, 5, 0.3);
}

TEST_F(Certificate, SAP2005EnglishPageOneHasNoTypeOfAssessmentLine) {
  MakeCurrent(D98);
  // One useful improvement is needed for the sentence about reaching the potential rating. The
  // Northern Ireland test checks that it is missing when there is none.
  Record(D98).LEL_UsefullImprovement_101 = true;
  // The text has three fields: a leading number, the English and the Welsh. Only the one for the
  // record's language may appear.
  Record(D98).EPCRecordAssessorCompanyRelatedPartDisclosure =
      QStringLiteral("1|No related party|Dim parti perthnasol");
  QStringList pages = Pages("sap2005", true);
  ASSERT_EQ(FPages, 5);
  EXPECT_FALSE(pages[0].contains("Type of assessment:"));
  EXPECT_TRUE(pages[0].contains("To see how this home can achieve its potential rating"));
  EXPECT_TRUE(pages[0].contains("Based on standardised assumptions"));
  EXPECT_TRUE(pages[1].contains("SAP Version 9.81"));
  EXPECT_TRUE(pages[1].contains("No related party"));
  EXPECT_FALSE(pages[1].contains("Dim parti"));
  Record(D98).EPCLanguage_id = 1;
  pages = Pages("sap2005-welsh", true);
  EXPECT_TRUE(pages[0].contains("Math o asesiad:"));
  EXPECT_TRUE(pages[1].contains("Dim parti perthnasol"));
}

TEST_F(Certificate, OmitCostRatingMovesTheEnvironmentalChartOnPageOne) {
  FContext.Options.Sections.OmitCostRatingCB = true;
  const QStringList pages = Pages("omit", true);
  EXPECT_TRUE(pages[0].contains("Energy Efficiency Rating")) << "both title bands stay";
  EXPECT_FALSE(pages[0].contains("The energy efficiency rating is a measure"));
  EXPECT_NEAR(LeftMM(0, "The environmental impact rating"), 15 + 47, 1.0);
}

} // namespace

namespace {

TEST_F(Certificate, NorthernIrelandPagesOneToThree) {
  D99.Country = id_NortherIreland;
  Record(D99).Page3TableCol2Strs[4] = QStringLiteral("Boiler and radiators, mains gas|Boeler");
  // 2.5 tonnes are 2500 kg, and over 100 m² that gives the 25 kg/m² expected on page 1. The round
  // area replaces the fixture's 92.4.
  Record(D99).BaseTonnesOfCO2PerYear = 2.5;
  Record(D99).TotalFloorArea = 100;
  QStringList pages = Pages("ni", true);
  ASSERT_EQ(FPages, 6);
  EXPECT_TRUE(pages[0].contains("Page 1 of 6"));
  EXPECT_TRUE(pages[0].contains("Northern Ireland"));
  EXPECT_TRUE(pages[0].contains("PREVIEW - NOT FOR ISSUE"));
  EXPECT_TRUE(pages[0].contains("Boiler and radiators, mains gas"));
  EXPECT_FALSE(pages[0].contains("Boeler"));
  EXPECT_TRUE(pages[0].contains("25 kg/m² per year"));
  EXPECT_TRUE(pages[1].contains("Page 2 of 6"));
  EXPECT_TRUE(pages[1].contains("SAP Version 9.92"));
  EXPECT_TRUE(pages[1].contains("band D (rating 57)"));
  EXPECT_TRUE(pages[1].contains("SAP 2012 assessment methodology"));
  EXPECT_FALSE(pages[1].contains("To see how this home can achieve")) << "no improving measure";
  EXPECT_TRUE(pages[2].contains("Page 3 of 6"));
  EXPECT_TRUE(pages[2].contains("Find how to confirm the authenticity"));
  EXPECT_EQ(NIEmissionsPerM2(2.5, 100), 25);
  // A floor area of zero yields 0 instead of a division by zero.
  EXPECT_EQ(NIEmissionsPerM2(2.5, 0), 0);

  Record(D99).PhotovoltaicsUsefullImprovement_103 = true;
  // Welsh reaches only parts of this set: the heating text on page 1 and the authenticity text on
  // page 3 change, while the headings checked here stay English.
  Record(D99).EPCLanguage_id = 1;
  pages = Pages("ni-welsh");
  EXPECT_TRUE(pages[1].contains("To see how this home can achieve"));
  EXPECT_TRUE(pages[0].contains("Boeler")) << "the heating text follows the language";
  EXPECT_TRUE(pages[0].contains("Energy Efficiency Rating")) << "page 1 stays English";
  EXPECT_TRUE(pages[1].contains("About this document"));
  EXPECT_TRUE(pages[2].contains("Darganfod sut i gadarnhau"));
  EXPECT_FALSE(pages[2].contains("Find how to confirm"));
  EXPECT_TRUE(pages[2].contains("About the impact of buildings on the environment"));
}

TEST_F(Certificate, ALongCompanyAddressMovesTheNorthernIrelandChartDownOneLine) {
  D99.Country = id_NortherIreland;
  TAssessorRecord &a = QelSettings().Assessor;
  a = {};
  a.AssessorCompanyAddress1 = QStringLiteral("1 High Street");
  Pages("ni-short");
  // One line of text is measured as the distance between two neighbouring lines of the short
  // print, so the test does not depend on a fixed font size.
  const double line = TopMM(0, "Date of certificate:") - TopMM(0, "Date of assessment:");
  const double chart = TopMM(0, "Energy Efficiency Rating");
  const double technical = TopMM(0, "Technical Information");
  // Joined with commas, these four parts are too long for one line, and the wrapped line pushes
  // everything below it down.
  a.AssessorCompanyAddress1 = QStringLiteral("Unit 12 Long Business Park");
  a.AssessorCompanyAddress2 = QStringLiteral("Industrial Estate Road");
  a.AssessorCompanyAddress3 = QStringLiteral("Someplace");
  a.AssessorCompanyPostcode = QStringLiteral("BT1 1AA");
  Pages("ni-long", true);
  EXPECT_NEAR(TopMM(0, "Energy Efficiency Rating") - chart, line, 0.3);
  EXPECT_NEAR(TopMM(0, "Technical Information") - technical, line, 0.3);
  a = {};
}

TEST_F(Certificate, SAP2005NorthernIrelandUsesItsOwnFiguresAndBenchmarks) {
  MakeCurrent(D98);
  // This also changes the version shown: the dwelling was built with 981, yet page 3 must read
  // 9.80.
  D98.SAP_981 = false; // every SAP 9.80 dwelling takes the Northern Ireland set
  Record(D98).TonnesOfCO2PerYear = 3;
  Record(D98).TotalFloorArea = 100;
  // The fixture leaves the base figure at 123.4, so 140 on the page shows that SAP 2005 takes this
  // field. Likewise 3 tonnes over 100 m² give 30.
  Record(D98).TotalPrimaryEnergyPerm2 = 140;
  const QStringList pages = Pages("ni2005", true);
  ASSERT_EQ(FPages, 6);
  EXPECT_TRUE(pages[0].contains("30 kg/m/m per year"));
  EXPECT_TRUE(pages[0].contains("140 kWh/m² per year"));
  EXPECT_TRUE(pages[1].contains("band E (rating 50)"));
  EXPECT_TRUE(pages[1].contains("SAP 2005 assessment methodology"));
  EXPECT_TRUE(pages[2].contains("SAP Version 9.80"));
}

} // namespace

namespace {

TEST_F(Certificate, SingleDocumentPagesHaveNoDraftMarks) {
  for (bool single : {false, true}) {
    const QString file = Path("single.pdf");
    ASSERT_TRUE(reportpdf::DrawSectionPdf(file, [&] {
      // The page function is called directly, without the dispatcher, so the first page and the
      // page count it needs are set by hand.
      TPrintState &s = PrintState();
      s.SelectorMode = single;
      s.FirstCertificatePage = 1;
      s.CertificatePageCount = 5;
      EXPECT_TRUE(PrintCertificatePage99(Record(D99), 1)) << "drawn at the top of its page";
      EXPECT_TRUE(s.FooterSuppressed);
      // Cleared inside the drawing, so that the mode does not carry over into later prints.
      s.SelectorMode = false;
    }));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    const QString text = pdf.getAllText(0).text();
    EXPECT_TRUE(text.contains("Energy Performance Certificate"));
    EXPECT_EQ(text.contains("PREVIEW - NOT FOR ISSUE"), !single);
  }
}

TEST_F(Certificate, NorthernIrelandBandsAreTallerWithWiderGaps) {
  ASSERT_TRUE(reportpdf::DrawSectionPdf(Path("ni-geometry.pdf"),
                                        [&] { PrintCertificatePage1NI(Record(D99)); }));
  // The drawing leaves its band sizes in the shared context, so they can be read after the PDF is
  // done. A height of 10.6 mm and a gap of 2.4 mm put the bands 13 mm apart.
  const TCertificatePageContext &c = CertificatePageContext();
  EXPECT_NEAR(c.BandHeight, MMToInches(10.6), 1e-9);
  EXPECT_NEAR(c.BandGap, MMToInches(2.4), 1e-9);
}

} // namespace

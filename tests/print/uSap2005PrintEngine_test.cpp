// The SAP 2005 print of a dwelling calculated by the SAP 2005 engine: every page stays on the
// paper and the worksheet values read back from the PDF are the engine's boxes in their formats.

#include "../legacysap/Sap2005SmallDwelling.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "uCertificate.h"
#include "uSap2005Print.h"

using saptest::SAPPrintTest;

namespace {

// Tests here print what the engine calculates. A test fills a dwelling, then Print recalculates
// it, prints it and hands back the text of the PDF, leaving Pdf loaded for the checks on the
// paper. The engine, the print and the heating tables live outside the fixture, so they are set up
// for each test and taken down after it.
class Sap2005PrintEngine : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    // QuietMode is shared outside the fixture, so its value is kept here and put back in TearDown.
    FQuiet = QuietMode;
    QuietMode = true;
    sap2005test::FillHeatingTables();
    RegisterSap2005Engine({});
    RegisterSap2005Print();
    TSAPSectionsToPrint &s = FContext.Options.Sections;
    s.zSAPWorksheetCB = s.PrintTERCB = s.PrintRegsWorkSheetCB = s.PartLcheckCB = s.InputDataCB =
        s.PartLComplianceCB = s.CertificateCB = s.PriceCB = s.zAssessmentOfZeroCarbonHomeCB = true;
  }
  void TearDown() override {
    // The dwelling is a local of the test body and already destroyed at this point, so the pointer
    // goes before anything else is taken down.
    FContext.Dwelling = nullptr;
    UnregisterSap2005Print();
    TSAP_V98_Dwelling::RegisterSap2005Engine({});
    sap2005test::ClearHeatingTables();
    QuietMode = FQuiet;
    SAPPrintTest::TearDown();
  }
  // D must stay alive while it is printed, since the context holds its address. The pages are
  // joined into one text, so a search covers the whole report. The checks are EXPECT because an
  // ASSERT returns without a value and cannot stand in a function that returns a QString.
  QString Print(TSAP_V98_Dwelling &D, const QString &Name) {
    D.RecalcV98(false, false, false);
    FContext.Dwelling = &D;
    const QString file = Path(Name + ".pdf");
    EXPECT_GT(WritePdf(file, 9), 4);
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    EXPECT_TRUE(FPrompts.Entries().empty()) << qPrintable(FPrompts.Texts().join("; "));
    return reportpdf::PageTexts(Pdf).join("\n");
  }
  // Builds the text expected for a box: a box 35 of 35.25 gives "35.25 (35)". With the number
  // included, an equal figure in another box does not pass.
  static QString Box(const TSAP_V98_Dwelling &D, int n, const char *Pattern = "%0.2f") {
    return Format(Pattern, D.SAP_Data()->Box[n]) + Format(" (%d)", n);
  }

  bool FQuiet = false;
  QPdfDocument Pdf;
};

TEST_F(Sap2005PrintEngine, HandWorkedDwellingPrintsTheEngineBoxes) {
  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  sap2005test::MakeSmallGasBoilerDwelling(d);
  const QString all = Print(d, QStringLiteral("engine"));
  // The rating worksheet of an English dwelling is the dwelling's own.
  const QString rating = all.mid(all.indexOf("SAP Rating Worksheet"));
  for (int n : {35, 36, 37, 38, 39, 81})
    EXPECT_TRUE(rating.contains(Box(d, n))) << n << qPrintable(rating.left(400));
  // These two boxes print with four decimals, so the two-decimal default would not find them.
  for (int n : {70, 77})
    EXPECT_TRUE(rating.contains(Box(d, n, "%0.4f"))) << n;
  EXPECT_TRUE(all.contains(Format("SAP value %0.2f (99a)", d.getV98SAPvalue())));
  // The DER worksheet prints the ratings sub-dwelling's DER.
  TSAP_V98_Dwelling &ratings = *d.RattingsSAP_V98_Dwelling;
  EXPECT_TRUE(all.contains(
      Format("Dwelling Carbon Dioxide Emission Rate (DER) %0.2f (113)", ratings.getDCER())))
      << qPrintable(all.mid(all.indexOf("DER Worksheet")).right(1500));
  EXPECT_TRUE(all.contains(Format("Heat loss parameter (HLP) %0.2f (38)",
                                  d.TargetSAP_V98_Dwelling2->SAP_Data()->Box[38])));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 engine dwelling");
}

// The certificate pages show the SAP 2005 calculation's own figures.
TEST_F(Sap2005PrintEngine, TheCertificateShowsTheCalculatedFigures) {
  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  sap2005test::MakeSmallGasBoilerDwelling(d);
  FContext.Options.Sections.EnergyRatingNoticeCB = true;
  const QString all = Print(d, QStringLiteral("certificate"));
  const qsizetype at = all.indexOf("Energy Performance Certificate");
  ASSERT_GE(at, 0) << qPrintable(all.right(3000));
  const QString certificate = all.mid(at);
  const TSAP_Data &data = *d.SAP_Data();
  // With a zero area or cost the expected figures would themselves be built from zeros, so the
  // test stops here.
  ASSERT_GT(data.TotalFloorArea(), 0);
  ASSERT_GT(data.AnnualHeatingCost, 0);
  // The index steps on while the rating is below the limit in the next entry. A rating that
  // reaches entry 1 stays at index 0, letter A; one below entries 1 to 6 ends at index 6, letter
  // G. The bound i < 6 also keeps at() from going past entry 6.
  const QString band = QString(QChar(u'A' + [&] {
    const int r = d.getV98SAPrating();
    int i = 0;
    while (i < 6 && r < CertificateBandLimits.at(std::size_t(i + 1)))
      ++i;
    return i;
  }()));
  for (const QString &figure :
       {Format("%0.0f m²", data.TotalFloorArea()),
        Format("%0.0f kWh/m² per year", data.TotalPrimaryEnergyPerm2),
        Format("%0.1f tonnes per year n/a", data.TonnesOfCO2PerYear),
        Format("Heating £%0.0f per year n/a", data.AnnualHeatingCost),
        Format("Lighting £%0.0f per year n/a", data.AnnualLightingCost),
        Format("Hot water £%0.0f per year n/a", data.AnnualHotwaterCost),
        Format("Current energy efficiency rating %s %d", band, d.getV98SAPrating()),
        Format("Current environmental impact (CO2) rating")})
    EXPECT_TRUE(certificate.contains(figure)) << qPrintable(figure) << "\n"
                                              << qPrintable(certificate.left(4000));
  EXPECT_FALSE(certificate.contains("rating G 0")) << qPrintable(certificate);
  // The leading blank keeps a figure such as "50 m²" from matching; the pound sign does the same
  // for the costs.
  EXPECT_FALSE(certificate.contains(" 0 m²"));
  EXPECT_FALSE(certificate.contains("£0 per year"));
}

TEST_F(Sap2005PrintEngine, CommunityDwellingWithCHPStaysOnThePaper) {
  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  sap2005test::MakeSmallGasBoilerDwelling(d);
  TSAP_Data &data = *d.SAP_Data();
  // the scheme's row and its controls among the community ones
  sap2005test::AddFixtureSystem(2, 6, 1, 302, "Community CHP", id_UndefinedFuelGroup, 75);
  // Row 1 starts as a copy of row 0 and differs in its group code, 6, the same number passed to
  // AddFixtureSystem above.
  HeatingControls2005Table[1] = HeatingControls2005Table[0];
  HeatingControls2005Table[1].GroupCode = 6;
  d.SAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  d.SAP_V9x_Data()->PrimeSubGroupName = QStringLiteral("All");
  d.SAP_V9x_Data()->SetPrimeTypeName(QStringLiteral("Community CHP"));
  // A CHP share above zero brings the 12b form of the emissions section checked below. The two CHP
  // efficiencies are entered as fractions, the boiler's as 80.
  data.FractionHeatFromCHP = 0.5;
  data.CHPFuelName = QStringLiteral("Gas (mains)");
  data.ElecEffOfCHP = 0.3;
  data.HeatEffOfCHP = 0.5;
  data.CommunityHeatingsBoilerEfficiency = 80;
  const QString all = Print(d, QStringLiteral("community"));
  EXPECT_TRUE(all.contains("9b. Energy requirements"));
  EXPECT_TRUE(all.contains("12b. Carbon dioxide emissions"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2005 engine community");
}

TEST_F(Sap2005PrintEngine, ADwellingPrintedAfterAnotherGivesItsOwnPagesAgain) {
  // A gas boiler dwelling, then the community one with its extra sections, then A again.
  TSAP_V98_Dwelling a(ActualDER_V98SAPTypes), b(ActualDER_V98SAPTypes);
  sap2005test::MakeSmallGasBoilerDwelling(a);
  sap2005test::MakeSmallGasBoilerDwelling(b);
  sap2005test::AddFixtureSystem(2, 6, 1, 302, "Community CHP", id_UndefinedFuelGroup, 75);
  HeatingControls2005Table[1] = HeatingControls2005Table[0];
  HeatingControls2005Table[1].GroupCode = 6;
  b.SAP_V9x_Data()->PrimeHeatingGroup = id_zCommunityHeatingscheme;
  b.SAP_V9x_Data()->PrimeSubGroupName = QStringLiteral("All");
  b.SAP_V9x_Data()->SetPrimeTypeName(QStringLiteral("Community CHP"));
  TSAP_Data &data = *b.SAP_Data();
  data.FractionHeatFromCHP = 0.5;
  data.CHPFuelName = QStringLiteral("Gas (mains)");
  data.ElecEffOfCHP = 0.3;
  data.HeatEffOfCHP = 0.5;
  data.CommunityHeatingsBoilerEfficiency = 80;
  b.BuildingProjectStrs[0] = QStringLiteral("9 Other Road");
  // Print is not used here, so both dwellings are recalculated by hand, after the shared tables
  // have their community rows and before the first drawing.
  a.RecalcV98(false, false, false);
  b.RecalcV98(false, false, false);
  const TDrawnReport first = ExpectABA(9, a, b);
  EXPECT_GT(first.Pages.size(), 4u);
  EXPECT_TRUE(FPrompts.Entries().empty()) << qPrintable(FPrompts.Texts().join("; "));
}

} // namespace

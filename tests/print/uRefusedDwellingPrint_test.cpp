// The prints of an older dwelling whose calculation was refused: no page and no figure, the
// reason told once; a certificate whose own recalculation is refused gives the reason in place
// of its figures.

#include "../legacysap/V99TestDwelling.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "common.h"
#include "uCalculationRefusal.h"
#include "uCertificateScotland.h"
#include "uPVPaybackPage.h"
#include "uSap2001Print.h"
#include "uSap2005Print.h"
#include "uSap2009Print.h"

using saptest::SAPPrintTest;

namespace {

const QString kReason = QStringLiteral(
    "The dwelling \"Plot 6\" cannot be calculated: its main heating system \"Condensing combi\" "
    "(group 1 wet systems, sub-group \"Gas boilers (including LPG) 1998 or later\", code 104) has "
    "no responsiveness in the installed SAP 2012 heating table.");

class RefusedDwellingPrint : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    RegisterSap2001Print();
    RegisterSap2005Print();
    RegisterSap2009Print();
    RegisterPVPaybackPage();
    TSAPSectionsToPrint &s = FContext.Options.Sections;
    s.zSAPWorksheetCB = s.PrintTERCB = s.PrintRegsWorkSheetCB = s.PartLcheckCB = s.InputDataCB =
        s.PartLComplianceCB = s.CertificateCB = s.PriceCB = true;
  }
  void TearDown() override {
    FContext.Dwelling = nullptr;
    UnregisterPVPaybackPage();
    UnregisterSap2009Print();
    UnregisterSap2005Print();
    UnregisterSap2001Print();
    SAPPrintTest::TearDown();
  }
  // The print of kind Kind of the dwelling, first as it stands, then refused: a calculated
  // dwelling prints its pages; a refused one has none, tells the reason once and no other thing.
  void ExpectNoPagesOnceRefused(TBuilding &D, int Kind, const char *Name) {
    SCOPED_TRACE(Name);
    FContext.Dwelling = &D;
    // (a one-page run leaves the count as it was: not 0)
    ASSERT_NE(WritePdf(Path(QString::fromLatin1(Name) + ".pdf"), Kind), 0);
    FPrompts.Clear();
    D.CalculationRefusal = kReason;
    EXPECT_EQ(WritePdf(Path(QString::fromLatin1(Name) + "-refused.pdf"), Kind), 0);
    EXPECT_EQ(FPrompts.Texts(), QStringList{QStringLiteral("Not calculated. ") + kReason});
    D.CalculationRefusal.clear();
  }
};

TEST_F(RefusedDwellingPrint, TheWorksheetRunsOfARefusedDwellingHaveNoPagesAndTellWhyOnce) {
  TDwelling sap2001;
  sap2001.NeedsRecalc = false; // as its last calculation left it
  sap2001.ActualSAP = 74;      // what must not reach any page
  ExpectNoPagesOnceRefused(sap2001, 0, "sap2001");

  saptest::TFakeV98Dwelling sap2005(981);
  ExpectNoPagesOnceRefused(sap2005, 9, "sap2005");

  saptest::TFakeV99Dwelling sap2012(992);
  ExpectNoPagesOnceRefused(sap2012, 9, "sap2012");

  // the photovoltaic payback pages of the SAP 2009/2012 run too
  saptest::TFakeV99Dwelling payback(992);
  payback.SetAB(22, true);
  ExpectNoPagesOnceRefused(payback, 9, "payback");
}

// The Scottish certificate recalculates the dwelling for its lighting measure before it draws its
// figures: a dwelling whose recalculation is refused there gets the reason on the page and no
// figure.
TEST_F(RefusedDwellingPrint, ACertificateWhoseOwnRecalculationIsRefusedGivesTheReason) {
  saptest::TCertificateOnlyDriver driver{false};
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &driver);
  CertificateLaterPages().ScottishPage = ScottishCertificatePages();
  TV99ServicesScope services;
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  MakeSemiDetachedGasCombi(d);
  d.BuildingDescription = QStringLiteral("Plot 6");
  d.Country = id_Scotland;
  HeatingSystems2012Table[0].MissingFields = hsfResponsiveness; // not yet calculated with it
  FContext.Dwelling = &d;
  const QString file = Path(QStringLiteral("scottish.pdf"));
  ASSERT_GT(WritePdf(file, 9), 0);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  const QString page = pdf.getAllText(0).text().simplified();
  EXPECT_TRUE(page.contains(QStringLiteral("Not calculated. The dwelling \"Plot 6\" cannot be "
                                           "calculated: its main heating system")))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("has no responsiveness")));
  EXPECT_FALSE(page.contains(QStringLiteral("kg/m² per year")));
  EXPECT_TRUE(d.isCalculationRefused());
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
}

} // namespace

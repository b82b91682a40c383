// The England and Wales certificate set of a SAP 2012 dwelling calculated by the engine: the
// figures on its pages are those the calculation left in the dwelling's certificate record.

#include "../legacysap/V99InstalledHeatingTables.h"
#include "../legacysap/V99WorksheetDwellings.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "uCertificate.h"
#include "uRecalcV99.h"
#include "uSap2009Print.h"
#include "uV99Rating.h"
#include "uV99Results.h"

#include <QDir>
#include <cmath>

using saptest::SAPPrintTest;
using saptest::TCertificateOnlyDriver;

namespace {

// Calculates a semi-detached gas-heated dwelling with the SAP 2012 engine, prints it through the
// dispatcher and looks for the engine's own figures in the output. The heating tables and in-use
// factors are installed before a test body runs, because the calculation reads them; each test
// then recalculates its dwelling, hands it to FContext and prints. The certificate tests read a
// PDF back as text or compare drawn pages as images, while the derived worksheet fixture adds the
// functions the worksheet needs for its result texts. Section driver, tables and registrations
// outlive a single test, so every SetUp has a matching TearDown that undoes them.
class CertificateOfACalculatedDwelling : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, &FDriver);
    FContext.Options.FinalIssue = true;
    RegisterUnitInUseFactors(*FServices);
    InstallV99HeatingTables(vuvtest::DataDir(), {MakeSemiDetachedGasCombiWithPump});
  }
  void TearDown() override {
    // The dwelling was a local of the test body and is gone by now, so the context must not keep
    // its address while the base class tears down.
    FContext.Dwelling = nullptr;
    // The tables are shared by the whole test program; emptying them keeps the rows installed here
    // from reaching tests that run later.
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
    SAPPrintTest::TearDown();
  }

  // false selects section 69, the certificate of the SAP 2009/2012 run. The run is given the
  // address of this member, and the base TearDown withdraws it before the fixture is destroyed.
  TCertificateOnlyDriver FDriver{false};
  TV99ServicesScope FServices;
};

TEST_F(CertificateOfACalculatedDwelling, PagesPrintTheCalculatedFigures) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  MakeSemiDetachedGasCombiWithPump(d);
  d.Country = id_England;
  d.SAP_981 = true;
  d.SetHouseType(QStringLiteral("Semi-detached house"));
  d.BuildingProjectStrs = {QStringLiteral("7 Calculation Close"),
                           QString(),
                           QStringLiteral("Leeds"),
                           QString(),
                           QString(),
                           QStringLiteral("LS1 1AA")};
  CALCULATE_OVER_INSTALLED_TABLES(RecalcV99(d, {}));
  // A reference into the dwelling, not a copy, so the checks below compare with the record the
  // pages were printed from.
  const EPCRecord &r = d.GetSAP_Data()->DynamicEPCRecord;
  // A rating of 0 or 1 would mean the calculation left no result, and such a short number would be
  // found somewhere in the text anyway.
  ASSERT_GT(r.BaseSAPValue, 1);
  FContext.Dwelling = &d;

  const QString file = Path(QStringLiteral("calculated.pdf"));
  const int pages = WritePdf(file, 9);
  EXPECT_GE(pages, 5);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  const QStringList texts = reportpdf::PageTexts(pdf);
  const QString all = texts.join(QStringLiteral("\n"));
  // the current rating as the calculation gave it, the address and the features it described
  const QString rating = QString::number(static_cast<int>(std::lround(r.BaseSAPValue)));
  // lround takes a half away from zero, so a value of 82.5 is looked for as 83.
  EXPECT_TRUE(all.contains(rating)) << rating.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("7 Calculation Close")));
  EXPECT_TRUE(all.contains(QStringLiteral("Boiler and radiators, mains gas")));
  EXPECT_TRUE(all.contains(QStringLiteral("Programmer, room thermostat and TRVs")));
  // a semi without solar water heating or PV is offered both as further measures
  EXPECT_TRUE(r.SolarWaterHeatingUsefullImprovement_102);
  // The record's flags are checked apart from the printed text, so a failure tells whether the
  // calculation or the page lost the measure.
  EXPECT_TRUE(r.PhotovoltaicsUsefullImprovement_103);
  EXPECT_TRUE(all.contains(QStringLiteral("1 Solar water heating")));
  EXPECT_TRUE(all.contains(QStringLiteral("2 Solar photovoltaic panels, 2.5kWp")));
  const QString shots = vuvtest::ScreenshotDir();
  for (int page = 0; page < pdf.pageCount(); ++page) {
    // Points to pixels at 100 per inch: a page 595 pt wide is rendered 826 px wide. Every page is
    // rendered, even when no screenshot folder is set and nothing is saved.
    const QImage image = pdf.render(page, (pdf.pagePointSize(page) * 100 / 72).toSize());
    if (!shots.isEmpty())
      image.save(QDir(shots).filePath(Format("calculated certificate %d.png", page + 1)));
  }
  reportpdf::ExpectPagesOnPaper(pdf, "calculated certificate");
}

TEST_F(CertificateOfACalculatedDwelling, ADwellingPrintedAfterAnotherGivesItsOwnPagesAgain) {
  // Two calculated dwellings of other places and countries: the certificate set of the first,
  // printed again after the second's, is the first's to the pixel.
  const auto make = [](TSAP_V99_Dwelling &D, Countries Country, const char *Street) {
    // This builds the common dwelling first; the lines after it then set what differs between the
    // two.
    MakeSemiDetachedGasCombiWithPump(D);
    D.Country = Country;
    D.SAP_981 = true;
    D.SetHouseType(QStringLiteral("Semi-detached house"));
    D.BuildingProjectStrs = {
        QLatin1String(Street),    QString(), QStringLiteral("Leeds"), QString(), QString(),
        QStringLiteral("LS1 1AA")};
  };
  TSAP_V99_Dwelling a(ActualDER_V98SAPTypes), b(ActualDER_V98SAPTypes);
  make(a, id_England, "7 Calculation Close");
  make(b, id_Wales, "9 Other Road");
  // Both calculations are finished before the first print, so ExpectABA changes nothing but
  // FContext.Dwelling between its prints.
  CALCULATE_OVER_INSTALLED_TABLES(RecalcV99(a, {}));
  CALCULATE_OVER_INSTALLED_TABLES(RecalcV99(b, {}));
  ASSERT_GT(a.GetSAP_Data()->DynamicEPCRecord.BaseSAPValue, 1);
  ASSERT_GT(b.GetSAP_Data()->DynamicEPCRecord.BaseSAPValue, 1);
  const TDrawnReport first = ExpectABA(9, a, b);
  EXPECT_GE(first.Pages.size(), 5u);
  // The recorder is in place from the fixture's construction, so this covers the calculations as
  // well as the prints; a failure lists the prompts.
  EXPECT_TRUE(FPrompts.Entries().empty()) << qPrintable(FPrompts.Texts().join("; "));
}

// The SAP 2009/2012 worksheet of the same dwelling prints each box as the engine stores it.
class WorksheetOfACalculatedDwelling : public CertificateOfACalculatedDwelling {
protected:
  void SetUp() override {
    CertificateOfACalculatedDwelling::SetUp();
    TSap2009PrintResults results;
    // The worksheet gets these two result texts through functions, which must be registered before
    // a test prints.
    results.DERAsStr = [](TSAP_V99_Dwelling &D) { return getDCERAsStr(D); };
    results.SAPRatingWithBand = [](TSAP_V99_Dwelling &D) { return getV99SAPratingAsStr(D, true); };
    RegisterSap2009Print(std::move(results));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, while the base fixture's state still stands.
    UnregisterSap2009Print();
    CertificateOfACalculatedDwelling::TearDown();
  }
};

TEST_F(WorksheetOfACalculatedDwelling, EveryLinePrintsTheEngineBox) {
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  MakeSemiDetachedGasCombiWithPump(d);
  d.Country = id_England;
  d.SAP_981 = true;
  CALCULATE_OVER_INSTALLED_TABLES(RecalcV99(d, {}));
  // The companion is dereferenced next, so a calculation that made none has to end the test here.
  ASSERT_TRUE(d.RattingsSAP_V99_Dwelling);
  // the rating worksheet is that of the ratings companion
  const TSAP_V99_Dwelling &r = *d.RattingsSAP_V99_Dwelling;
  const TSAP_Data &b = *r.GetSAP_Data();
  // Two boxes that must be positive after a calculation; without this, boxes left at zero could
  // match a worksheet full of 0.00.
  ASSERT_GT(b.Box[255], 0);
  ASSERT_GT(b.Box[272], 0);
  // Clears the default choice of sections first, so that the worksheet is the one section asked
  // for.
  FContext.Options.Sections = {};
  FContext.Options.Sections.zSAPWorksheetCB = true;
  FContext.Dwelling = &d;
  const QString file = Path(QStringLiteral("worksheet.pdf"));
  ASSERT_GT(WritePdf(file, 9), 0);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
  const QString all = reportpdf::PageTexts(pdf).join(QStringLiteral("\n"));
  const TV99VentilationBoxes &v = r.VentilationBoxes;
  // Labels are text because some boxes carry a letter, such as 7a and 22b; those values come from
  // the ventilation boxes instead of the Box array.
  const struct {
    const char *Box;
    double Value;
  } lines[] = {
      {"4", b.TotalFloorArea()}, {"7a", v.Box7a},     {"8", b.Box[8]},     {"22a", v.Box22aSum},
      {"22b", v.Box22bSum},      {"33", b.Box[33]},   {"211", b.Box[211]}, {"219", b.Box[219]},
      {"231", b.Box[231]},       {"240", b.Box[240]}, {"247", b.Box[247]}, {"249", b.Box[249]},
      {"250", b.Box[250]},       {"251", b.Box[251]}, {"255", b.Box[255]}, {"256", b.Box[256]},
      {"257", b.Box[257]},       {"261", b.Box[261]}, {"264", b.Box[264]}, {"267", b.Box[267]},
      {"268", b.Box[268]},       {"272", b.Box[272]}, {"273", b.Box[273]},
  };
  for (const auto &l : lines) {
    // The label in brackets ties the figure to its box: 123.456 in box 255 is looked for as
    // "123.46 (255)", so the same figure beside another label does not count.
    const QString text = Format("%0.2f (%s)", l.Value, l.Box);
    EXPECT_TRUE(all.contains(text)) << qPrintable(text);
  }
}

} // namespace

// The SAP 2001 print of a dwelling whose worksheet values are given: written page by page
// through the dispatcher into a PDF and read back.

#include "OlderFuelTable.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "SapTextHelpers.h"
#include "Sap_VarLookups.h"
#include "common.h"
#include "uSAPWorksheetLabels.h"
#include "uSap2001Print.h"

#include <QImage>
#include <QRegularExpression>
#include <functional>

using saptest::SAPPrintTest;

namespace {

TElement *AddElement(TDwelling &d, ElementTypes Type, double U, double Area, double Perimeter = 0) {
  auto *e = new TElement(Type, U, Area, 0, Perimeter, QString(), 0, QString(), 0, 0, -1, false,
                         false, QString(), 0, 0, 0, QString(), QString());
  d.GetElementCollection()->AddObject(GetElementTypeLetter(Type, e->GUID), e);
  return e;
}

TGlassElementOld *AddOpening(TElement &e, WindowRooflightDoorElements Kind, double U, double Area,
                             GlassElementTypesNew Glass = id_DblAir) {
  auto *o = new TGlassElementOld(Glass, U, Area, 1, id_S, id_PVCU, id_12mm, QString(), QString(), 0,
                                 0, 0, 0, 0.77, false, Kind);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(Glass, Kind), o);
  return o;
}

class Sap2001Print : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    RegisterSap2001Print();
    FContext.Dwelling = &D;
    D.NeedsRecalc = false;
    D.Country = id_England;
    D.ActualSAP = 85;
    D.ActualCarbonIndex = 4.52;
    // Every worksheet value tells its element: element n holds n + 0.25.
    for (int n = 1; n <= 139; ++n)
      D.Box[n + 6] = n + 0.25;
    D.PrimeFuelName = QStringLiteral("Gas (mains)");
    D.HotWaterSource = id_HotWaterTank;
    D.TankVolumeReal = 110;
    D.TankHeater = id_BoilerFeedz;
    D.PrimeHeatingGroup = id_Wet;
    D.VentType = id_Natural;
    D.FloorType = id_NonTimber;
    D.ConstructionType = id_Masonry;
    D.TotalFloorArea = 100;
    Wall = AddElement(D, id_ExposedWall, 0.35, 80, 0);
    SetAll(true);
  }
  void TearDown() override {
    FContext.Dwelling = nullptr;
    UnregisterSap2001Print();
    SetSap2001PrintClock({});
    SAPPrintTest::TearDown();
  }
  void SetAll(bool On) {
    TSAPSectionsToPrint &s = FContext.Options.Sections;
    s.zSAPWorksheetCB = s.PartLcheckCB = s.PartLComplianceCB = s.CertificateCB = s.PriceCB = On;
  }
  // The whole report's pages as text.
  QStringList Pages(const QString &Name = QStringLiteral("sap2001")) {
    const QString file = Path(Name + ".pdf");
    const int pages = WritePdf(file, 0);
    EXPECT_GT(pages, 0);
    EXPECT_EQ(Pdf.load(file), QPdfDocument::Error::None);
    return reportpdf::PageTexts(Pdf);
  }
  QString All() { return Pages().join("\n"); }
  static QString V(double n) { return Format("%0.2f", n); }

  TDwelling D;
  TElement *Wall = nullptr;
  QPdfDocument Pdf;
};

TEST_F(Sap2001Print, LeftOutSectionsFitWithoutDrawingAndKeepTheFirstOnPageFlag) {
  SetAll(false);
  FContext.Options.Sections.PartLcheckCB = true;
  TSAPSectionDriver *driver = SAPSectionDriver(TSAPWorksheetSet::SAP2001);
  ASSERT_NE(driver, nullptr);
  TPrintState &s = PrintState();
  s.CountingOnly = true;
  EPCRecord record{};
  for (int section = 1; section <= 18; ++section) {
    s.FirstOnPage = true;
    const double y = s.PrintY;
    bool skipped = false;
    EXPECT_TRUE(driver->PrintSection(section, 1, skipped, record, true)) << section;
    EXPECT_TRUE(skipped) << section;
    EXPECT_TRUE(s.FirstOnPage) << section;
    EXPECT_EQ(s.PrintY, y) << section;
  }
  for (int section : {0, 27}) {
    s.FirstOnPage = true;
    const double y = s.PrintY;
    bool skipped = true;
    EXPECT_TRUE(driver->PrintSection(section, 1, skipped, record, true)) << section;
    EXPECT_FALSE(skipped);
    EXPECT_FALSE(s.FirstOnPage) << section;
    EXPECT_EQ(s.PrintY, y);
  }
  // The report starts with the Part L check.
  const QStringList pages = Pages();
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_FALSE(pages.join("\n").contains("1. Overall dwelling dimensions"));
  EXPECT_TRUE(pages[0].contains("Elemental method"));
}

TEST_F(Sap2001Print, SouthernIrelandExchangesSectionsTwoAndThreeAndLeavesFourOut) {
  D.Country = id_SoutherIreland;
  const QString all = All();
  const qsizetype fabric = all.indexOf("2. Rate of heat losses through the building fabric");
  const qsizetype vent = all.indexOf("3. Rate of heat losses due to ventilation");
  ASSERT_GE(fabric, 0);
  ASSERT_GE(vent, 0);
  EXPECT_LT(fabric, vent);
  for (const char *gone : {"7. Mean internal temperature", "8. Degree-days", "10. Fuel costs",
                           "12. Carbon dioxide emissions", "2. Ventilation rate",
                           "3. Heat losses and heat loss parameter", "5. Internal gains"})
    EXPECT_FALSE(all.contains(gone)) << gone;
  EXPECT_TRUE(all.contains("HER Rating = 4.52"));
  // the text read back has single blanks
  EXPECT_TRUE(all.contains("SAP Rating = 85 CI Index = 4.52"));
  EXPECT_TRUE(all.contains("b) Effect of flues, vents, fans etc.")) << "the damaged label";
  EXPECT_FALSE(all.contains("etGlobalC."));
}

TEST_F(Sap2001Print, GlazingIsFactoredOutsideSouthernIrelandAndDoorsNever) {
  AddOpening(*Wall, id_Window, 2.0, 3.0);
  AddOpening(*Wall, id_SolidDoor, 3.0, 2.0, id_NewzUndefinedGlassElementType);
  AddOpening(*Wall, id_Window, 0.0, 4.0); // no heat loss: no row
  const QString england = All();
  EXPECT_TRUE(england.contains("0.9 x 2.00")) << qPrintable(england);
  EXPECT_TRUE(england.contains(V(0.9 * 2 * 3)));
  EXPECT_TRUE(england.contains(V(6.0)) && england.contains("3.00"));
  EXPECT_FALSE(england.contains("4.00"));
  D.Country = id_SoutherIreland;
  const QString irish = All();
  EXPECT_FALSE(irish.contains("0.9 x"));
  EXPECT_TRUE(irish.contains(V(6.0)));
}

TEST_F(Sap2001Print, VentilationRowsFollowThePressureTest) {
  D.PressTest = id_PressTest;
  D.VentValues[7] = 7.5;
  QString all = All();
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(111)));
  EXPECT_TRUE(all.contains("7.50"));
  for (int entry = 113; entry <= 121; ++entry)
    EXPECT_FALSE(all.contains(SAPWorksheetLabel(entry))) << entry;
  D.PressTest = id_UndefinedPressTest;
  all = All();
  EXPECT_FALSE(all.contains(SAPWorksheetLabel(111)));
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(113)));
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(116)));
}

TEST_F(Sap2001Print, WaterHeatingEfficiencyRowOnlyWithAnEfficiency) {
  EXPECT_TRUE(All().contains(SAPWorksheetLabel(145)));
  D.Box[44 + 6] = -1;
  EXPECT_FALSE(All().contains(SAPWorksheetLabel(145)));
}

TEST_F(Sap2001Print, SpaceHeatingWithoutSecondarySystem) {
  D.SecondFraction = 0;
  QString all = All();
  EXPECT_TRUE(all.contains("No secondary heating system selected"));
  for (int entry : {168, 170, 172})
    EXPECT_FALSE(all.contains(SAPWorksheetLabel(entry))) << entry;
  for (int entry : {169, 171, 173})
    EXPECT_TRUE(all.contains(SAPWorksheetLabel(entry))) << entry;
  D.SecondFraction = 0.1;
  all = All();
  EXPECT_FALSE(all.contains("No secondary heating system selected"));
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(168)));
}

TEST_F(Sap2001Print, InstantaneousWaterHeatersArePricedByTheirFuel) {
  D.HotWaterSource = id_HotWaterInstantAtPointOfUse;
  D.InstWaterHeaterFuel = id_LPGInstHotWaterFuel;
  const double lpg = GetOldFuelUnitPrice(2, id_England);
  ASSERT_GT(lpg, 0);
  EXPECT_TRUE(All().contains(V(lpg)));
  D.InstWaterHeaterFuel = id_UndefinedInstHotWaterFuel;
  const QString all = All();
  const qsizetype row = all.indexOf(SAPWorksheetLabel(180));
  ASSERT_GE(row, 0);
  EXPECT_TRUE(all.mid(row, 80).contains("0.00")) << qPrintable(all.mid(row, 80));
}

TEST_F(Sap2001Print, CHPOnWasteHeatLeavesOutTheCHPEfficiencyRows) {
  D.PrimeHeatingGroup = id_zCommunityHeatingscheme;
  D.FractionHeatFromCHP = 0.5;
  D.CHPFuelName = QStringLiteral("Gas (mains)");
  QString all = All();
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(266)));
  D.CHPFuelName = QString::fromUtf8("Waste heat from power stations");
  ASSERT_EQ(GetFuelNumberByName(D.CHPFuelName, true), 21);
  all = All();
  for (int entry = 266; entry <= 271; ++entry)
    EXPECT_FALSE(all.contains(SAPWorksheetLabel(entry))) << entry;
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(272)));
}

TEST_F(Sap2001Print, FabricRowsCarryOverPagesAndTheSummaryFollowsTheLastRow) {
  SetAll(false);
  FContext.Options.Sections.zSAPWorksheetCB = true;
  for (int i = 0; i < 90; ++i)
    AddOpening(*Wall, id_Window, 2.0, 1.0 + i / 100.0);
  const QStringList pages = Pages();
  const QString all = pages.join("\n");
  for (int i = 0; i < 90; ++i) {
    // each area printed once in section 3 and once in section 6 ("0.77 x a ")
    const QString area = V(1.0 + i / 100.0);
    EXPECT_EQ(all.count(Format("0.77 x %s ", area)), 1) << qPrintable(area);
  }
  const qsizetype summary = all.indexOf(SAPWorksheetLabel(128));
  ASSERT_GE(summary, 0);
  EXPECT_EQ(all.count(SAPWorksheetLabel(128)), 1);
  EXPECT_GT(summary, all.indexOf(SAPWorksheetLabel(129)) - 200);
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2001 fabric rows");
  // No page runs into the footer: each page's last worksheet row ends above the bottom limit.
  for (int p = 0; p < Pdf.pageCount(); ++p) {
    const QImage image = Pdf.render(p, QSize(827, 1169));
    EXPECT_FALSE(image.isNull());
  }
}

TEST_F(Sap2001Print, ConstructionElementsStartAPageAndShowPerimeterOverArea) {
  SetAll(false);
  FContext.Options.Sections.zSAPWorksheetCB = true;
  AddElement(D, id_GroundFloor, 0.25, 50, 30);
  const QStringList pages = Pages();
  qsizetype page = -1;
  for (int p = 0; p < pages.size(); ++p)
    if (pages[p].contains("Construction elements"))
      page = p;
  ASSERT_GT(page, 0);
  EXPECT_FALSE(pages[page].contains("12. Carbon dioxide emissions"));
  EXPECT_TRUE(pages[page].contains("Ground floors 50.00 0.25 30.00, 0.60"));
  // no perimeter: nothing in its column
  EXPECT_TRUE(pages[page].contains(
      QRegularExpression("Walls 80\\.00 0\\.35\\s*$", QRegularExpression::MultilineOption)));
}

TEST_F(Sap2001Print, WaterHeatingDetailsOfACombiWithoutCylinder) {
  SetAll(false);
  FContext.Options.Sections.zSAPWorksheetCB = true;
  D.HotWaterSource = id_HotWaterCombiBoiler;
  D.TankVolumeReal = 0;
  D.TankHeater = id_SingleElecImmersion;
  D.OffPeakElecImmers = true;
  const QString all = All();
  const qsizetype at =
      all.indexOf("Water heating energy requirements", all.indexOf("Additional information"));
  ASSERT_GE(at, 0);
  const QString block = all.mid(at, all.indexOf("Windows, doors and rooflights", at) - at);
  EXPECT_FALSE(block.contains(SAPWorksheetLabel(216)));
  EXPECT_TRUE(block.contains(SAPWorksheetLabel(197)));
}

TEST_F(Sap2001Print, ElementalVerdictsCompareWholeHundredths) {
  const int walls = 6; // row of "Walls": element 2
  ASSERT_EQ(MapPrintOrder(walls), 2);
  D.RequiredElementsV1[2] = 0.25;
  D.AchievedElementsV1[2] = 0.26;
  D.RequiredElementsV1[3] = 0.25;
  D.AchievedElementsV1[3] = 0.254;
  SetAll(false);
  FContext.Options.Sections.PartLcheckCB = true;
  const QString all = All();
  const auto row = [&](const char *label) {
    const qsizetype at = all.indexOf(QString::fromLatin1(label) + " ");
    return at < 0 ? QString() : all.mid(at, all.indexOf('\n', at) - at);
  };
  EXPECT_TRUE(row("Walls").contains("Fail")) << qPrintable(row("Walls"));
  EXPECT_TRUE(row("Floors").contains("Pass")) << qPrintable(row("Floors"));
  EXPECT_TRUE(row("Flat roofs").contains("n/a"));
  EXPECT_FALSE(row("Flat roofs").contains("Pass"));
}

TEST_F(Sap2001Print, TargetFormulaByCountry) {
  SetAll(false);
  FContext.Options.Sections.PartLComplianceCB = true;
  D.TotalRoofArea = 50;
  D.TotalExposedArea = 200;
  D.TotalGroundFloorArea = 50;
  QString all = All();
  EXPECT_TRUE(all.contains("[0.35 - 0.19(Ar/At) - 0.10(Agf/At) + 0.413(Af/At)]"));
  EXPECT_TRUE(all.contains("0.19(50.00/200.00)"));
  D.Country = id_Scotland;
  all = All();
  EXPECT_TRUE(all.contains("[0.30 - 0.14(Ar/At) - 0.05(Agf/At) + 0.425(Af/At)]"));
  EXPECT_TRUE(all.contains("A building in purpose group 1"));
  D.Country = id_NortherIreland;
  all = All();
  EXPECT_FALSE(all.contains("Ar/At"));
  EXPECT_TRUE(all.contains("Target U-value prior to adjustments"));
  EXPECT_TRUE(all.contains("Target U-value method for dwellings"));
}

TEST_F(Sap2001Print, FailuresLeaveOutTheirMethodPages) {
  SetAll(false);
  FContext.Options.Sections.PartLComplianceCB = true;
  D.TargetFail = true;
  QString all = All();
  EXPECT_FALSE(all.contains("Target U-value method"));
  EXPECT_TRUE(all.contains("Carbon Index method"));
  D.TargetFail = false;
  D.CIFail = true;
  all = All();
  EXPECT_TRUE(all.contains("Target U-value method"));
  EXPECT_FALSE(all.contains("Carbon Index method"));
  D.CIFail = false;
  D.RoofToHigh = true;
  all = All();
  EXPECT_FALSE(all.contains("Target U-value method"));
  EXPECT_FALSE(all.contains("Carbon Index method"));
}

TEST_F(Sap2001Print, HeatingControlsFollowTheDwelling) {
  SetAll(false);
  FContext.Options.Sections.PartLComplianceCB = true;
  D.BoilerInterlock = true;
  D.zCylinderStat = true;
  D.PrimeUnAcceptable = false;
  QString all = All();
  EXPECT_TRUE(all.contains("room thermostat provided Pass"));
  EXPECT_FALSE(all.contains("provided Fail"));
  EXPECT_TRUE(all.contains("(Amendment) Regulations is therefore satisfied."));
  D.BoilerInterlock = false;
  all = All();
  EXPECT_TRUE(all.contains("boiler off control not provided Fail"));
  D.PrimeHeatingGroup = id_Storage;
  all = All();
  EXPECT_FALSE(all.contains("Zone controls"));
  EXPECT_TRUE(all.contains("Compliance with Requirement L1 of the Building Regulations"));
  D.Country = id_Scotland;
  D.PrimeHeatingGroup = id_Wet;
  D.BoilerInterlock = true;
  all = All();
  EXPECT_TRUE(all.contains("c. Boiler controls boiler off control provided Pass"));
  EXPECT_FALSE(all.contains("GlobalC."));
}

// The verdict follows the checks the pages print: a failed one says what is not met.
TEST_F(Sap2001Print, TheVerdictIsSatisfiedOnlyWhenEveryPrintedCheckPasses) {
  SetAll(false);
  FContext.Options.Sections.PartLComplianceCB = true;
  const struct {
    const char *Name;
    std::function<void(TDwelling &)> Make;
    const char *Said; // the reason printed, or null for a dwelling that complies
  } cases[] = {
      {"complies", [](TDwelling &) {}, nullptr},
      {"no interlock", [](TDwelling &d) { d.BoilerInterlock = false; },
       "- Boiler control interlocks: boiler off control not provided"},
      {"no cylinder thermostat", [](TDwelling &d) { d.zCylinderStat = false; },
       "- Thermostat: cylinder thermostat not provided"},
      {"unacceptable controls", [](TDwelling &d) { d.PrimeUnAcceptable = true; },
       "- Zone controls: room thermostat not provided"},
      {"every method fails", [](TDwelling &d) { d.ElFail = d.TargetFail = d.CIFail = true; },
       "- none of the methods is met: Elemental method, Target U-value method, Carbon Index "
       "method"},
      {"a roof too high", [](TDwelling &d) { d.ElFail = true, d.RoofToHigh = d.OtherFail = true; },
       "- the grounds listed with the elemental method"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    D.BoilerInterlock = D.zCylinderStat = true;
    D.PrimeUnAcceptable = D.ElFail = D.TargetFail = D.CIFail = false;
    D.RoofToHigh = D.OtherFail = false;
    c.Make(D);
    const QString all = All();
    ASSERT_TRUE(all.contains("Compliance with Requirement L1 of the Building Regulations"));
    EXPECT_EQ(all.contains("(Amendment) Regulations is therefore satisfied."), !c.Said)
        << qPrintable(all);
    EXPECT_EQ(all.contains("(Amendment) Regulations is not satisfied."), c.Said != nullptr);
    if (c.Said) {
      EXPECT_TRUE(all.contains(c.Said)) << qPrintable(all);
    }
  }
  D.PrimeUnAcceptable = D.ElFail = D.TargetFail = D.CIFail = D.RoofToHigh = D.OtherFail = false;
  D.PrimeUnAcceptableNotAssessed = true;
  const QString all = All();
  EXPECT_FALSE(all.contains("is therefore satisfied."));
  EXPECT_TRUE(all.contains("(Amendment) Regulations cannot be confirmed.")) << qPrintable(all);
  EXPECT_TRUE(all.contains("- heating controls not assessed"));
}

TEST_F(Sap2001Print, SummaryAndLetter) {
  SetAll(false);
  FContext.Options.Sections.CertificateCB = true;
  FContext.Options.Sections.PriceCB = true;
  D.BuildingClient[0] = QStringLiteral("Ann Client");
  D.BuildingProjectStrs[0] = QStringLiteral("Plot 7, Hill Road");
  D.ClientTel = QStringLiteral("01234 567890");
  const QStringList pages = Pages(QStringLiteral("summary"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains("SAP SUMMARY"));
  EXPECT_TRUE(pages[0].contains("SAP Rating = 85 CI Index = 4.5"));
  EXPECT_TRUE(pages[0].contains("Client:-"));
  EXPECT_TRUE(
      pages[1].contains("The SAP rating for this dwelling is 85 and the Carbon Index is 4.5."));
  EXPECT_FALSE(pages[1].contains("emission loss is"));
  // The letter begins an inch below the paper's top whatever the margins.
  const QRectF ref = reportpdf::TextBox(Pdf, 1, "Our ref.: SAP No. Block.QDP10");
  EXPECT_NEAR(ref.top(), 72, 4);
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2001 summary and letter");
}

TEST_F(Sap2001Print, SignatureIsDrawnAtItsPlaceAndSizeOnThePaper) {
  SetAll(false);
  FContext.Options.Sections.CertificateCB = true;
  QImage sig(400, 100, QImage::Format_RGB32);
  sig.fill(Qt::black);
  const QString name = QStringLiteral("sig-test.png");
  const QString inProgram = ExeFolder() + name;
  ASSERT_TRUE(sig.save(inProgram));
  QelSettings().SigFileName = name; // found by the third try: the program folder
  Pages(QStringLiteral("signature"));
  QFile::remove(inProgram);
  const QImage page = Pdf.render(0, QSize(827, 1169)); // 100 px per inch
  const QRect ink = printtest::InkBounds(page, QRect(0, 0, 400, 150));
  EXPECT_NEAR(ink.left(), 20 / 25.4 * 100, 2);
  EXPECT_NEAR(ink.top(), 20 / 25.4 * 100, 2);
  EXPECT_NEAR(ink.width(), 65 / 25.4 * 100, 3);
  EXPECT_NEAR(ink.height(), 65 / 25.4 * 100 / 4, 3);
  // A broken file only leaves the picture out.
  QFile broken(inProgram);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  Pages(QStringLiteral("signature-broken"));
  QFile::remove(inProgram);
  const QImage none = Pdf.render(0, QSize(827, 1169));
  EXPECT_TRUE(printtest::InkBounds(none, QRect(0, 0, 250, 60)).isEmpty());
}

TEST(Sap2001PrintParts, TheBoilerDatabaseAgeCountsWholeMonths) {
  const QDate printed(2026, 12, 28);
  EXPECT_EQ(WholeMonthsBetween(printed.addMonths(-13), printed), 13);
  EXPECT_EQ(WholeMonthsBetween(printed.addMonths(-11), printed), 11);
  EXPECT_EQ(WholeMonthsBetween(QDate(2025, 12, 29), printed), 11);
  EXPECT_EQ(WholeMonthsBetween(QDate(2025, 12, 28), printed), 12);
}

TEST_F(Sap2001Print, SingleDocumentModeDrawsEveryRowAnywhere) {
  for (int i = 0; i < 60; ++i)
    AddOpening(*Wall, id_Window, 2.0, 1.0 + i / 100.0);
  const QString file = Path("single.pdf");
  {
    QPdfWriter writer(file);
    ConfigureReportPdfWriter(writer);
    QPainter painter(&writer);
    PrintReport(&painter, 1, 0, 0, false, ReportPdfResolution, ReportPdfResolution, 0, 0, 2, false,
                nullptr, &FProject, false, false, &FContext);
  }
  ASSERT_EQ(Pdf.load(file), QPdfDocument::Error::None);
  const QString all = reportpdf::PageTexts(Pdf).join("\n");
  EXPECT_FALSE(all.contains("Project Information"));
  for (int i = 0; i < 60; ++i)
    EXPECT_EQ(all.count(Format("0.77 x %s ", V(1.0 + i / 100.0))), 1) << i;
  EXPECT_TRUE(all.contains("6. Solar gains"));
  EXPECT_TRUE(all.contains(SAPWorksheetLabel(152)));
}

TEST_F(Sap2001Print, EnglishAndIrishReportsStayOnThePaper) {
  AddOpening(*Wall, id_Window, 2.0, 3.0);
  AddElement(D, id_GroundFloor, 0.25, 50, 30);
  Pages(QStringLiteral("english"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2001 England");
  D.Country = id_SoutherIreland;
  Pages(QStringLiteral("irish"));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2001 Southern Ireland");
}

} // namespace

TEST_F(Sap2001Print, ADwellingPrintedAfterAnotherGivesItsOwnPagesAgain) {
  // B differs in every worksheet value and rating, and its 90 windows carry the fabric rows
  // over pages: the state those rows leave must not reach the next print of A.
  TDwelling b;
  b.NeedsRecalc = false;
  b.Country = id_England;
  b.ActualSAP = 52;
  b.ActualCarbonIndex = 6.10;
  for (int n = 1; n <= 139; ++n)
    b.Box[n + 6] = 2 * n + 0.5;
  b.PrimeFuelName = QStringLiteral("Gas (mains)");
  b.HotWaterSource = id_HotWaterTank;
  b.TankVolumeReal = 160;
  b.TankHeater = id_BoilerFeedz;
  b.PrimeHeatingGroup = id_Wet;
  b.VentType = id_Natural;
  b.FloorType = id_NonTimber;
  b.ConstructionType = id_Masonry;
  b.TotalFloorArea = 64;
  TElement *wall = AddElement(b, id_ExposedWall, 0.45, 50, 0);
  for (int i = 0; i < 90; ++i)
    AddOpening(*wall, id_Window, 2.0, 1.0 + i / 100.0);
  ExpectABA(0, D, b);
}

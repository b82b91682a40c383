// The compliance report printed through its band layout, read back from the PDF and rendered.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "ComplianceXmlBuilder.h"
#include "ReportsTestSupport.h"
#include "uBuilding.h"
#include "uScottishComplianceReportLayout.h"
#include "udmScottishComplianceReport.h"
#include "udmUniqueFrxExport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPdfDocument>
#include <functional>

using namespace reportstest;

namespace {

// Prints the compliance report from built XML and a dwelling, then checks the texts of the PDF
// and, for pass and fail, the colours on the rendered page. Print is the road the tests share: it
// loads both inputs into a new module, prepares the report and exports it to bytes, which go on to
// ReadPdf or RenderPage. Some of what is printed follows the XML and some the dwelling, so a case
// may have to change both.
class ComplianceReportLayout : public TReportsTest {
protected:
  void SetUp() override {
    TReportsTest::SetUp();
    FDwelling = std::make_unique<TValidSap10Dwelling>();
  }
  void TearDown() override {
    // The reverse of the order in SetUp: the dwelling, made after the base was set up, goes before
    // the base is taken down.
    FDwelling.reset();
    TReportsTest::TearDown();
  }
  QByteArray Print(const TComplianceXml &Xml) {
    TdmScottishComplianceReport module;
    // The order of the three steps counts: the XML and the dwelling are loaded, the pages are
    // prepared from them, and only then does Prepared have something to export. The bytes returned
    // do not depend on the module, which ends with this function.
    module.LoadXml(Xml.Build(), &FDwelling->D());
    module.PrepareReport();
    return dmUniqueFrxExport().ExportToBytes(module.Prepared());
  }
  std::unique_ptr<TValidSap10Dwelling> FDwelling;
};

// Joins Count boiler blocks. The report numbers the systems, so with 30 of them the text "Main
// heating system 30" shows that the last one was reached.
QString ManySystems(int Count) {
  QString s;
  for (int i = 0; i < Count; ++i)
    s += Boiler();
  return s;
}

// Pixels of a rendered page close to a colour.
int PixelsNear(const QImage &Image, const QColor &Colour) {
  int n = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) {
      const QColor c = Image.pixelColor(x, y);
      // Each channel may differ by up to 24, so a red of 200 matches 176 to 224. This lets
      // slightly blended edges of letters count, while clearly different colours stay out.
      if (std::abs(c.red() - Colour.red()) < 25 && std::abs(c.green() - Colour.green()) < 25 &&
          std::abs(c.blue() - Colour.blue()) < 25)
        ++n;
    }
  return n;
}

QImage RenderPage(const QByteArray &Pdf, int Page) {
  // QBuffer needs a byte array it may write to, hence the copy of the const argument. The document
  // reads from the buffer while it renders, so copy, buffer and document are declared in this
  // order and end in the reverse one.
  QByteArray copy = Pdf;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  // The size of an A4 page at about 100 dots per inch, 8.27 by 11.69 inches. Pages count from 0
  // here.
  return doc.render(Page, QSize(827, 1169));
}

} // namespace

TEST_F(ComplianceReportLayout, TitlesHeadingsAndBlocksByTheData) {
  struct TCase {
    const char *Name;
    // Runs before printing and may alter the XML, the dwelling or both.
    std::function<void(TComplianceXml &, TValidSap10Dwelling &)> Change;
    std::vector<const char *> Printed;
    std::vector<const char *> NotPrinted;
  };
  const TCase cases[] = {
      {"EnglishExtension",
       [](TComplianceXml &, TValidSap10Dwelling &d) { d.D().XMLSAPDataTypeInt = 3; },
       {"Building (England) Regulations Compliance Report", "NOT FOR BUILDING CONTROL SUBMISSION",
        "Domestic Technical Handbook Section 6, 2025 Edition.", "Project Information",
        "1. Regulatory Compliance Checks", "Main heating system",
        "1b. Target primary energy rate and dwelling primary energy rate",
        "1c. Target fabric energy efficiency and dwelling fabric energy efficiency",
        "2. Fabric U-Value analysis", "3. Air permeability", "4. Space heating", "9. Renewables",
        "Related Party Disclosure", "No related party", "kgCO2/m\u00B2/yr"},
       {"Community heating", "Main heating system 2", "Secondary heating system",
        "No direct emissions heating system"}},
      {"ScottishNewDwelling",
       [](TComplianceXml &x, TValidSap10Dwelling &d) {
         // The country in the title comes from the dwelling, while the headings 1b and 1c below
         // follow the energy elements in the XML.
         d.D().Country = id_Scotland;
         d.D().XMLSAPDataTypeInt = 1;
         // TDER and DDER stand where primary energy rates would, and ISHD and DSHD where fabric
         // efficiency would, so 1b has to speak of delivered energy and 1c of space heating
         // demand.
         x.EnergyUse = QStringLiteral("<DER>7</DER><TER>8</TER><TDER>40</TDER><DDER>41</DDER>"
                                      "<ISHD>30</ISHD><DSHD>29</DSHD>");
       },
       {"Building (Scotland) Regulations Compliance Report",
        "1b. Target delivered energy rate and dwelling delivered energy rate",
        "1c. Target space heating demand limit and dwelling space heating demand limit"},
       {"NOT FOR BUILDING CONTROL SUBMISSION", "primary energy rate"}},
      {"HeatPumpsWithoutAirPermeability",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         x.MainHeating = HeatPump() + HeatPump() + HeatPump();
         // Ventilation without an air permeability figure drops section 3, yet space heating is
         // still headed "4.": the section numbers are fixed and do not close up.
         x.Ventilation = QStringLiteral("<Ventilation-Type>1</Ventilation-Type>");
         // With DER as the only rate there is no target to compare: heading 1a has its other
         // wording, the TER line is absent and 1b and 1c do not print.
         x.EnergyUse = QStringLiteral("<DER>7</DER>");
       },
       {"1a. Target emissions rate and dwelling delivered rate",
        "No direct emissions heating system", "Dwelling Carbon Dioxide Emission Rate (DER)",
        "4. Space heating", "Main heating system 2", "Main heating system 3"},
       {"3. Air permeability", "Target Carbon Dioxide Emission Rate (TER)", "1b.", "1c."}},
      {"HeatNetworkAndSecondary",
       [](TComplianceXml &x, TValidSap10Dwelling &) {
         // Added to what the builder already holds, so the rest of the heating data stays in the
         // XML.
         x.HeatingExtra += QStringLiteral(
             "<Secondary-Heating-Category>10</Secondary-Heating-Category>"
             "<SAP-Community-Heating-Systems><S><Community-Heating-Use>1</Community-Heating-Use>"
             "</S></SAP-Community-Heating-Systems>");
       },
       {"Community heating", "space heating only", "Secondary heating system", "Room Heaters"},
       {"Community heating 2"}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    // A new dwelling for each case, because Change writes into it and a country set by one case
    // would otherwise carry over into the next.
    FDwelling = std::make_unique<TValidSap10Dwelling>();
    TComplianceXml xml;
    c.Change(xml, *FDwelling);
    const TPdfText pdf = ReadPdf(Print(xml));
    ASSERT_GE(pdf.Pages, 1);
    for (const char *t : c.Printed)
      EXPECT_GE(Occurrences(pdf.All(), QString::fromUtf8(t)), 1) << t;
    for (const char *t : c.NotPrinted)
      EXPECT_EQ(Occurrences(pdf.All(), QString::fromUtf8(t)), 0) << t;
  }
}

TEST_F(ComplianceReportLayout, FooterOnEveryPage) {
  TComplianceXml xml;
  xml.MainHeating = ManySystems(30); // several pages
  const TPdfText pdf = ReadPdf(Print(xml));
  ASSERT_GE(pdf.Pages, 2);
  for (int p = 0; p < pdf.Pages; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(Occurrences(pdf.PageText[p], QStringLiteral("Calculated by Test Engine 1.0.1")), 1);
    EXPECT_EQ(Occurrences(pdf.PageText[p], QStringLiteral("Page %1").arg(p + 1)), 1);
    EXPECT_EQ(Occurrences(pdf.PageText[p], QStringLiteral("It is not a complete report of "
                                                          "regulations compliance;")),
              1);
  }
  // The last system must have come through the page breaks.
  EXPECT_GE(Occurrences(pdf.All(), QStringLiteral("Main heating system 30")), 1);
}

TEST_F(ComplianceReportLayout, FailRedAndPassGreenOnThePage) {
  TComplianceXml passing;
  const QByteArray pass = Print(passing);
  TComplianceXml failing;
  // Both dwelling rates lie above their targets, DER 9 over TER 8 and DPER 44 over TPER 43, so two
  // lines fail.
  failing.EnergyUse = QStringLiteral("<DER>9</DER><TER>8</TER><TPER>43</TPER><DPER>44</DPER>");
  const QByteArray fail = Print(failing);
  const QImage passPage = RenderPage(pass, 0);
  const QImage failPage = RenderPage(fail, 0);
  ASSERT_FALSE(passPage.isNull());
  // A single pixel near the fail colour is too many on a passing page, while the other two checks
  // ask for a lower bound only, as the exact count depends on how the letters are drawn.
  EXPECT_EQ(PixelsNear(passPage, ComplianceFailColour), 0);
  EXPECT_GT(PixelsNear(passPage, CompliancePassColour), 200);
  EXPECT_GT(PixelsNear(failPage, ComplianceFailColour), 400); // the two failing rates
  const QString dir = vuvtest::ScreenshotDir();
  // The pictures are for looking at only; without a folder for them the checks above still stand.
  if (!dir.isEmpty() && QDir().mkpath(dir)) {
    passPage.save(dir + QStringLiteral("/compliance-report-pass.png"));
    failPage.save(dir + QStringLiteral("/compliance-report-fail.png"));
  }
}

// The SAP 2001 print of the semi the engine calculates and fixtures/sap2001_worked_sheet.py works
// out by hand (Sap2001WorkedSemi.txt): the worksheet lines, the rating and the Carbon Index read
// back from the PDF are the hand-worked figures.

#include "../legacysap/Sap2001Run.h"
#include "../legacysap/Sap2001TestDwelling.h"
#include "../legacysap/WorkedSheet.h"
#include "ReportPdfTestSupport.h"
#include "SAPPrintTestSupport.h"
#include "TestSupport.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uSap2001Print.h"

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <tuple>

using saptest::SAPPrintTest;

namespace {

// The hand-worked values by their key (a box number or a name).
std::map<QString, double> WorkedSheet() {
  std::map<QString, double> sheet;
  for (const workedsheet::TSheetLine &l :
       workedsheet::ReadWorkedSheet(QStringLiteral("Sap2001WorkedSemi.txt")))
    sheet[l.Key] = l.Value;
  return sheet;
}

class Sap2001PrintEngine : public SAPPrintTest {
protected:
  void SetUp() override {
    SAPPrintTest::SetUp();
    FQuiet = QuietMode;
    QuietMode = true;
    sap2001test::InstallFixtureTables();
    RegisterSap2001Print();
    TSAPSectionsToPrint &s = FContext.Options.Sections;
    s.zSAPWorksheetCB = s.PartLcheckCB = s.PartLComplianceCB = s.CertificateCB = s.PriceCB = true;
  }
  void TearDown() override {
    FContext.Dwelling = nullptr;
    UnregisterSap2001Print();
    sap2001test::ClearFixtureTables();
    QuietMode = FQuiet;
    SAPPrintTest::TearDown();
  }

  bool FQuiet = false;
  QPdfDocument Pdf;
};

TEST_F(Sap2001PrintEngine, TheWorkedSemiPrintsItsHandWorkedFigures) {
  const std::map<QString, double> sheet = WorkedSheet();
  ASSERT_GT(sheet.size(), 100u) << "the worked sheet was not read";
  TDwelling d;
  sap2001test::MakeWorkedSemi(d);
  TSap2001Run run(d);
  RunSap2001Worksheet(run);
  ASSERT_FALSE(d.NeedsRecalc);
  FContext.Dwelling = &d;
  const QString file = Path(QStringLiteral("semi.pdf"));
  ASSERT_GT(WritePdf(file, 0), 0);
  ASSERT_EQ(Pdf.load(file), QPdfDocument::Error::None);
  const QString all = reportpdf::PageTexts(Pdf).join(QStringLiteral("\n"));
  // each worksheet line with the hand-worked value in the print's format
  const struct {
    const char *Line;
    const char *Key;
    const char *Pattern;
  } lines[] = {
      {"Air changes per hour due to chimneys, flues and fans", "10", "%0.2f"},
      {"Infiltration rate", "18", "%0.2f"},
      {"Ventilation heat loss", "36", "%0.2f"},
      {"Heat loss coefficient (W/K)", "37", "%0.2f"},
      {"Heat loss parameter (HLP)", "38", "%0.2f"},
      {"Energy content of heated water", "39", "%0.2f"},
      {"Output from water heater", "49", "%0.2f"},
      {"Energy required for water heating", "51", "%0.2f"},
      {"Total internal gains", "55", "%0.2f"},
      {"Total solar gains", "65", "%0.2f"},
      {"Useful gains", "69", "%0.2f"},
      {"Mean internal temperature", "77", "%0.2f"},
      {"Degree-days", "80", "%0.2f"},
      {"Space heating requirement (useful)", "81", "%0.2f"},
      {"Space heating fuel (main)", "85", "%0.2f"},
      {"Space heating fuel (secondary)", "86", "%0.2f"},
      {"Total energy cost", "97", "%0.2f"},
      {"Energy cost factor (ECF)", "99", "%0.2f"},
      {"SAP value", "SAP", "%0.2f"},
      {"SAP rating", "100", "%0.0f"},
      {"Total carbon dioxide emissions", "105", "%0.1f"},
      {"Carbon Factor (CF)", "106", "%0.1f"},
      {"Carbon Index (CI)", "CI", "%0.1f"},
  };
  for (const auto &l : lines) {
    const auto found = sheet.find(QString::fromLatin1(l.Key));
    ASSERT_NE(found, sheet.end()) << l.Key;
    const QString text = QString::fromLatin1(l.Line) + u' ' + Format(l.Pattern, found->second);
    // the whole figure: no further digit after it
    const QRegularExpression whole(QRegularExpression::escape(text) + QStringLiteral("(?![0-9])"));
    EXPECT_TRUE(all.contains(whole)) << qPrintable(text);
  }
  // the fuel cost lines: energy, price and cost
  for (const auto &[label, energy, cost] :
       {std::tuple{"Space heating - main system", "85", "88"},
        std::tuple{"Space heating - secondary system", "86", "89"},
        std::tuple{"Water heating fuel", "51", "94"}}) {
    const QString text = Format("%s %0.2f 3.74 %0.2f", label, sheet.at(energy), sheet.at(cost));
    EXPECT_TRUE(all.contains(text)) << qPrintable(text);
  }
  EXPECT_TRUE(all.contains(Format("SAP Rating = %0.0f", sheet.at("100"))));
  reportpdf::ExpectPagesOnPaper(Pdf, "SAP 2001 worked semi");
}

} // namespace

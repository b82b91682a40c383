/*
 * Draws one page for the selected Psi value calculation and offers it to the print run as a
 * callback. The page goes from the header through the two elements to the result, each step moving
 * the shared print line down. SAPColumn positions must be set after the header, which uses the
 * same columns for its own layout.
 */
#include "uPsiValuePage.h"

#include "PsivalueCalculation.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintRun.h"
#include "uUvalueReportItems.h"

namespace {

// Fills just the label and first value column and leaves the others empty.
void Line(const QString &Label, const QString &Value) {
  PrintWorksheetLine(Label, Value, QString(), QString(), QString(), false, QString());
}

void ElementLines(int n, const QString &Description, double Uvalue, double Length) {
  Line(QStringLiteral("Element %1 Description:").arg(n), Description);
  Line(QStringLiteral("Element %1 U-value:").arg(n), Format("%0.3f W/m²K", Uvalue));
  Line(QStringLiteral("Element %1 Length:").arg(n), Format("%0.1f mm", Length));
  AdvancePrintLine(0.25);
}

} // namespace

void PrintPsiValuePage(int) {
  TPrintState &s = PrintState();
  if (QelSettings().PrintHeader)
    PrintCompanyDetails();
  // Source 13 makes the header read the Psi calculation instead of the building.
  PrintProjectInformationHeader(false, 13);
  const TPsivalueCalculation *psi = SAPPrintContext().PsiValueCalculation;
  if (!psi)
    return;

  // The header changes the font, line height and columns, so all three are set again. The font
  // comes first because the widths below are measured with it.
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  s.TextAlign = TTextAlign::Left;
  s.PrintX = SAPColumn(0) = LeftMarginInches(false);
  // A sample label sets the column width, and the XXX adds a gap.
  SAPColumn(1) = SAPColumn(0) + PrintTextWidth(QStringLiteral("Total length of 2D model (mm):XXX"));
  SAPColumn(2) = SAPColumn(1) + PrintTextWidth(QStringLiteral("XXXXXX.XkWh/yearXXX"));

  PrintHorizontalRule(0.5);
  AdvancePrintLine(-1);
  PrintSectionHeading(QStringLiteral("Psi Value Calculator (Alpha Test Version)"));
  AdvancePrintLine(0.25);
  PrintSectionHeading(psi->PsiCalculationName);
  AdvancePrintLine(0.25);

  ElementLines(1, psi->DescriptionOfElement1, psi->UvalueOfElement1, psi->Length1);
  ElementLines(2, psi->DescriptionOfElement2, psi->UvalueOfElement2, psi->Length2);

  Line(QStringLiteral("U-value Factor:"), Format("%0.4f W/m²K", psi->UvalueFactor));
  Line(QStringLiteral("Total length of 2D model"), Format("%0.1f mm", psi->TotalLengthOf2Dmodel));
  AdvancePrintLine(1);

  PrintSectionHeading(Format("Psi Value = %s", psi->getPsiValueAsStr()));
  AdvancePrintLine(1);
  PrintHorizontalRule(0.5);
}

void RegisterPsiValuePage() {
  SetPsiValuePageRoutine(PrintPsiValuePage);
}

void UnregisterPsiValuePage() {
  // An empty routine replaces the page.
  SetPsiValuePageRoutine({});
}

/*
 * Prints a dwelling of an older SAP version in two passes over the same page routine: page -1 into
 * a throwaway QPicture to count, then page 1 up to the count into a PDF held in memory. The count
 * travels through the shared print state, which is set before the first pass and read straight
 * after it. The dwelling's class decides the report kind, and a version without worksheets ends
 * after the counting pass with an empty result.
 */
#include "uOlderDwellingPrint.h"

#include "uBuilding.h"
#include "uPrintGeometry.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uUvalueAndSAPProject.h"
#include "udmUniqueFrxExport.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <stdexcept>

namespace {

// The pages of the photovoltaic and wind payback report, which its counting pass does not count.
constexpr int PVPaybackPageCount = 3;

// Only these versions have worksheets of kind 9; another one is told "Error printing SAP." by the
// run, which then draws a page that holds only its footer.
bool PrintableVersion(const TBuilding &Dwelling) {
  const auto *v98 = dynamic_cast<const TSAP_V98_Dwelling *>(&Dwelling);
  if (!v98)
    return true;
  const int version = static_cast<const ISAP_V98_Dwelling *>(v98)->getSAPVersion();
  return version == 980 || version == 981 || version == 990 || version == 992;
}

bool PVPaybackWanted(const TBuilding &Dwelling) {
  const auto *v99 = dynamic_cast<const TSAP_V99_Dwelling *>(&Dwelling);
  return v99 && static_cast<const ISAP_V99_Dwelling *>(v99)->getAB(AB_PaybackWanted);
}

// Counting and drawing both go through this call, so they see the same kind, resolution and
// options; only the canvas and page number differ.
void CallPage(QPainter *Canvas, int Page, int Kind, TSAPPrintContext &Print) {
  PrintReport(Canvas, Page, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, Kind, 2,
              false, nullptr, CurrentProject, false, false, &Print);
}

} // namespace

int OlderDwellingReportKind(const TBuilding &Dwelling) {
  if (dynamic_cast<const TDwelling *>(&Dwelling))
    return 0;
  if (dynamic_cast<const TSAP_V98_Dwelling *>(&Dwelling))
    return 9;
  return -1;
}

bool AnySAPSectionChosen(const TSAPSectionsToPrint &Sections) {
  for (const TSAPSectionChoice &c : SAPSectionChoices) {
    const QLatin1String name(c.Name);
    // Matched by name, so a choice added to the table counts as selecting pages unless it is
    // listed here too.
    const bool appearanceOnly = name == QLatin1String("KeyFeaturersOnlyCB") ||
                                name == QLatin1String("OmitCostRatingCB") ||
                                name == QLatin1String("FullEnergyReportCB") ||
                                name == QLatin1String("ApprovedOrganisationCB");
    if (!appearanceOnly && Sections.*c.Member)
      return true;
  }
  return false;
}

TOlderDwellingPages PrintOlderDwellingPages(TSAPPrintContext &Print) {
  if (!Print.Dwelling || OlderDwellingReportKind(*Print.Dwelling) < 0)
    throw std::logic_error("Only a dwelling of SAP 2001, SAP 2005 or SAP 2009/2012 prints here.");
  TBuilding &Dwelling = *Print.Dwelling;
  const int kind = OlderDwellingReportKind(Dwelling);
  TPrintState &s = PrintState();
  ClearPrinterOffsets();
  // A start value, not a reset: with payback wanted it is 3, and if the counting pass adds 5 the
  // loop below draws 8 pages.
  s.PageCount = PVPaybackWanted(Dwelling) ? PVPaybackPageCount : 0;
  {
    QPicture counting;
    QPainter painter(&counting);
    CallPage(&painter, -1, kind, Print);
  }
  TOlderDwellingPages pages;
  // Tested only after the counting pass, since that run is what tells the user about an
  // unsupported version.
  if (s.PageCount < 1 || !PrintableVersion(Dwelling))
    return pages;
  pages.PageCount = s.PageCount;
  QBuffer buffer(&pages.Pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in this inner scope so that the PDF is complete in the buffer before the
    // pages are returned.
    QPdfWriter writer(&buffer);
    ConfigureReportPdfWriter(writer);
    writer.setTitle(Dwelling.BuildingDescription);
    writer.setCreator(ReportProgramNameAndVersion());
    QPainter painter;
    if (!painter.begin(&writer))
      throw std::runtime_error("The pages of the report could not be drawn.");
    for (int page = 1; page <= pages.PageCount; ++page) {
      // The painter begins on a first page already, so three pages need only two breaks.
      if (page > 1)
        writer.newPage();
      CallPage(&painter, page, kind, Print);
    }
    painter.end();
  }
  return pages;
}

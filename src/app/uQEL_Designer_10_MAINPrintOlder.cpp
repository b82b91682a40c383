// "Print SAP Dwelling..." of a dwelling of SAP 2001, SAP 2005 or SAP 2009/2012 from the project
// tree: the dwelling is calculated afresh with its own engine, the user chooses the sections in
// "Sections To Print", and the report drawn through the print dispatcher shows in the preview
// with Print and Save PDF.

#include "uBuilding.h"
#include "uOlderDwellingPrint.h"
#include "uPromptService.h"
#include "uQEL_Designer_10_MAIN.h"
#include "uReportPreviewWindow.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uSAPSectionsToPrintDlg.h"
#include "uSanitizeFilename.h"
#include "uUvalueAndSAPProject.h"
#include "udmUniqueFrxExport.h"

#include <QFileInfo>

namespace {

// A refused calculation tells the user why and keeps the reason on the dwelling.
void CalculateWithItsOwnEngine(TBuilding &Dwelling) {
  if (auto *v99 = dynamic_cast<TSAP_V99_Dwelling *>(&Dwelling))
    v99->RecalcV99(false, false, false, false, false, false, 0);
  else if (auto *v98 = dynamic_cast<TSAP_V98_Dwelling *>(&Dwelling))
    v98->RecalcV98(false, false, false);
  else if (auto *v97 = dynamic_cast<TDwelling *>(&Dwelling))
    v97->Recalc(false);
}

// "<project> - <dwelling> - SAP Report.pdf", the names made file-safe.
QString ReportFileName(const TBuilding &Dwelling) {
  const QString project =
      CurrentProject ? QFileInfo(CurrentProject->ProjectFileName).completeBaseName() : QString();
  const QString name =
      SanitizeFilename(Dwelling.BuildingDescription) + QStringLiteral(" - SAP Report.pdf");
  return project.isEmpty() ? name : project + QStringLiteral(" - ") + name;
}

// The sections last chosen, offered again at the next print of the session.
TSAPPrintOptions &LastOlderPrintOptions() {
  static TSAPPrintOptions options;
  return options;
}

} // namespace

void TQEL_DESIGNER_10_MAIN::actPrintOtherSapDwellingExecute() {
  const QList<TBuilding *> selected = SelectedObjectsOf(&TProjectTreeNode::OlderDwelling);
  if (selected.size() != 1)
    return;
  TBuilding &dwelling = *selected.first();
  CalculateWithItsOwnEngine(dwelling);
  if (dwelling.isCalculationRefused())
    return;

  TSAPPrintContext print(&dwelling);
  print.Options = LastOlderPrintOptions();
  TSAPSectionsToPrintDlg sections(this, print.Options);
  if (sections.exec() != QDialog::Accepted)
    return;
  LastOlderPrintOptions() = print.Options;
  if (!AnySAPSectionChosen(print.Options.Sections)) {
    PromptWarning(QStringLiteral("No section was chosen in \"Sections To Print\": nothing has "
                                 "been printed."));
    return;
  }
  const TOlderDwellingPages pages = PrintOlderDwellingPages(print);
  if (pages.PageCount < 1)
    return;
  dmUniqueFrxExport().DefaultFileName = ReportFileName(dwelling);
  TfrmReportPreview preview(this, pages.Pdf,
                            QStringLiteral("SAP Report: %1").arg(dwelling.BuildingDescription));
  preview.exec();
}

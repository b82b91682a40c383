// The SAP 2009/2012 print of a calculated semi-detached house with every worksheet chosen: the
// counting pass and every page written to a PDF through the print dispatcher.

#include "../tests/legacysap/V99TestDwelling.h"
#include "PrintReportToPdf.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uRecalcV99.h"
#include "uSAPPrintOptions.h"
#include "uSAPPrintRun.h"
#include "uSap2009PrintRegistration.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Sets up the whole program state inside the benchmark function, prints one calculated house to
// PDF in the timed loop, then takes the state down by hand. Folders, settings and hooks come
// first, then the singleton and current project, then the calculation services, the dwelling and
// the print registration. The order of the locals matters, because they are destroyed in reverse
// after the manual steps.
constexpr int WorksheetReportKind = 9;

void BM_Sap2009WorksheetsToPdf(benchmark::State &state) {
  // Declared first so that the recorder outlives everything that might raise a prompt.
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  QTemporaryDir dir;
  for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                 TPlatformFolder::Documents, TPlatformFolder::Temp}) {
    const QString p = dir.filePath(QString::number(int(f)));
    QDir().mkpath(p);
    SetPlatformFolderOverride(f, p);
  }
  TRegistryIniFile::SetStorageFolderOverride(dir.filePath("registry"));
  TQelSingle::SetSubsystemHooks({});
  TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
  auto qel = std::make_unique<TSingletonRef<TQelSingle>>();
  TUvalueAndSAPProject project;
  project.ProjectFileName = dir.filePath("House.QDP10");
  CurrentProject = &project;

  // the engine, no postcode climate and empty price lists, put back at the end
  TV99ServicesScope services;
  // The factors are registered in the scoped services before RecalcV99 runs, so the calculation
  // can use them.
  RegisterUnitInUseFactors(*services);
  TSAP_V99_Dwelling d{ActualDER_V98SAPTypes};
  MakeSemiDetachedGasCombi(d);
  // Calculated once here, outside the loop, so the timing covers printing from finished results.
  RecalcV99(d, {});
  TSAPPrintContext print(&d);
  RegisterSap2009PrintWithEngine();
  TSAPSectionsToPrint &o = print.Options.Sections;
  o.zSAPWorksheetCB = o.PrintTERCB = o.PrintRegsWorkSheetCB = o.FEEWorksheetCB = true;
  o.TER_FEE_WorksheetCB = o.HeatDemandWorksheetCB = o.EPCCostsCB = true;
  o.StandardCaseWorksheetCB = o.SAPWorksheetImprovedDwellingCB = o.PartLComplianceCB = true;

  int pages = 0;
  for (auto _ : state) {
    pages = PrintReportToPdf(WorksheetReportKind, &print);
  }
  state.counters["pages"] = pages;
  // The section driver is removed while the dwelling and print context still exist.
  SetSAPSectionDriver(TSAPWorksheetSet::SAP2009, nullptr);
  CurrentProject = nullptr;
  // Every row is reset to its default value, so that no heating data carries over into the next
  // repetition.
  HeatingSystems2012Table.fill({});
  HeatingControls2012Table.fill({});
  // The reference is released before the singletons are finalised; the settings override is lifted
  // only after that.
  qel.reset();
  FinalizeSingletons();
  TRegistryIniFile::SetStorageFolderOverride(QString());
  // Checked after finalising, so prompts raised during that step count as well.
  if (!prompts.Entries().empty())
    state.SkipWithError(qPrintable(prompts.Texts().join("; ")));
}
BENCHMARK(BM_Sap2009WorksheetsToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
  // Lets the benchmark run without a display; it has no effect once QGuiApplication exists.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

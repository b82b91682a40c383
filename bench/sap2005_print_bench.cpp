// The full SAP 2005 report of the small gas-boiler dwelling as calculated by the SAP 2005 engine:
// the counting pass and every page written to a PDF through the print dispatcher.

#include "../tests/legacysap/Sap2005SmallDwelling.h"
#include "PrintReportToPdf.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAPPrintOptions.h"
#include "uSap2005Print.h"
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

// Prints one calculated dwelling to PDF again and again and reports the page count of the last
// print. The fixture moves the folders and stored settings into a temporary directory, starts the
// main singleton, makes its project current, registers engine and print, and calculates the
// dwelling. The benchmark installs the prompt recorder and quiet mode before building the fixture,
// so set-up is covered as well but not timed.
constexpr int SAPWorksheetReportKind = 9;

// The application's state in folders of the benchmark's own, with the calculated dwelling
// current and every section of the report chosen.
class TBenchDwelling {
public:
  TBenchDwelling() {
    // Each folder becomes a subdirectory named after its enum number, so the four stay apart;
    // mkpath is needed because QTemporaryDir creates only the root.
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp}) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    TRegistryIniFile::SetStorageFolderOverride(FDir.filePath("registry"));
    // Empty hooks and a do-nothing startup check must be in place before the singleton reference
    // is taken below.
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    FProject.ProjectFileName = FDir.filePath("House.QDP10");
    CurrentProject = &FProject;
    // The tables and the engine come before RecalcV98, which calculates the dwelling with them.
    sap2005test::FillHeatingTables();
    RegisterSap2005Engine({});
    RegisterSap2005Print();
    sap2005test::MakeSmallGasBoilerDwelling(FDwelling);
    FDwelling.RecalcV98(false, false, false);
    TSAPSectionsToPrint &s = FPrint.Options.Sections;
    s.zSAPWorksheetCB = s.PrintTERCB = s.PrintRegsWorkSheetCB = s.PartLcheckCB = s.InputDataCB =
        s.PartLComplianceCB = s.CertificateCB = s.PriceCB = s.zAssessmentOfZeroCarbonHomeCB = true;
  }
  // The project pointer is cleared while FProject still exists, and the singleton reference is
  // given up before the singletons are finalised. The settings folder override goes last, so it
  // still applies during finalising.
  ~TBenchDwelling() {
    UnregisterSap2005Print();
    sap2005test::ClearHeatingTables();
    CurrentProject = nullptr;
    FQel.reset();
    FinalizeSingletons();
    TRegistryIniFile::SetStorageFolderOverride(QString());
  }

private:
  QTemporaryDir FDir;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TUvalueAndSAPProject FProject;
  TSAP_V98_Dwelling FDwelling{ActualDER_V98SAPTypes};

public:
  // Declared after FDwelling because it takes that member's address.
  TSAPPrintContext FPrint{&FDwelling};
};

void BM_Sap2005ReportToPdf(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  const bool quiet = QuietMode;
  QuietMode = true;
  TBenchDwelling dwelling;
  int pages = 0;
  for (auto _ : state) {
    pages = PrintReportToPdf(SAPWorksheetReportKind, &dwelling.FPrint);
  }
  QuietMode = quiet;
  state.counters["pages"] = pages;
  // A prompt recorded during set-up or printing turns the run into an error that carries the
  // prompt texts.
  if (!prompts.Entries().empty())
    state.SkipWithError(qPrintable(prompts.Texts().join("; ")));
}
BENCHMARK(BM_Sap2005ReportToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

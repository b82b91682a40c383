// The Scottish main certificate page of a calculated SAP 2012 semi-detached house: the counting
// pass and page 1 written to a PDF through the print dispatcher (with the page's two quiet
// recalculations), and the low energy lighting evaluation alone.

#include "../tests/legacysap/V99TestDwelling.h"
#include "PrintReportToPdf.h"
#include "uCertificateScotland.h"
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
#include "uV99Gains.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Two benchmarks share one fixture class, and each builds its own house outside the timed loop.
// The fixture redirects the program's folders, starts the singleton, calculates a Scottish house
// with little low energy lighting and selects only the certificate section itself. One benchmark
// then prints page 1 through the dispatcher, the other calls the lighting evaluation directly, so
// the two times can be compared.
constexpr int WorksheetReportKind = 9;

// The program's state in a throw-away home, the engine registered and the Scottish house
// calculated and current; undone when it ends.
class TScottishHouse {
public:
  // FScope can take the address of FPrompts here because FPrompts is declared before it.
  TScottishHouse() : FScope(&FPrompts) {
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp}) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    TRegistryIniFile::SetStorageFolderOverride(FDir.filePath("registry"));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    FProject.ProjectFileName = FDir.filePath("House.QDP10");
    CurrentProject = &FProject;
    // Must come before the dwelling is calculated further down.
    RegisterUnitInUseFactors(*FServices);
    FDwelling = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    TSAP_V99_Dwelling &d = *FDwelling;
    MakeSemiDetachedGasCombi(d);
    d.Country = id_Scotland;
    // The fraction agrees with the outlet counts set below: 2 of 8 is 0.25. A change to one needs
    // the same change to the others.
    d.GetSAP_Data()->LowEnergyLightingFraction = 0.25;
    d.SetAI(AI_FixedLightingOutlets, 8);
    d.SetAI(AI_LowEnergyFixedLightingOutlets, 2);
    // Runs after the country and lighting are set, so the results belong to the Scottish house and
    // not to the plain test dwelling.
    d.RecalcV99(false, false, false, false, false, false, 0);
    // Assigned here because FPrint is constructed first, before the dwelling exists.
    FPrint.Dwelling = &d;
    RegisterSap2009PrintWithEngine();
    FPrint.Options.Sections.CertificateCB = true;
  }
  // Printing is unregistered before the dwelling it prints is freed, and the dwelling goes while
  // the project and the services are still alive. Both heating tables are then blanked, so that
  // the next house starts from empty rows.
  ~TScottishHouse() {
    UnregisterSap2009PrintWithEngine();
    FDwelling.reset();
    CurrentProject = nullptr;
    HeatingSystems2012Table.fill({});
    HeatingControls2012Table.fill({});
    FQel.reset();
    FinalizeSingletons();
    TRegistryIniFile::SetStorageFolderOverride(QString());
  }
  QString Prompts() const { return FPrompts.Texts().join("; "); }
  TSAP_V99_Dwelling &Dwelling() { return *FDwelling; }
  TSAPPrintContext FPrint;

private:
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope;
  QTemporaryDir FDir;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TUvalueAndSAPProject FProject;
  TV99ServicesScope FServices; // the engine, no postcode climate, empty price lists
  std::unique_ptr<TSAP_V99_Dwelling> FDwelling;
};

void BM_ScottishMainPageToPdf(benchmark::State &state) {
  TScottishHouse house;
  // The last argument limits the output to page 1.
  for (auto _ : state)
    PrintReportToPdf(WorksheetReportKind, &house.FPrint, 1);
  // Read from the shared print state as the last print left it, since the loop does not keep the
  // call's result.
  state.counters["pages"] = PrintState().PageCount;
  if (!house.Prompts().isEmpty())
    state.SkipWithError(qPrintable(house.Prompts()));
}
BENCHMARK(BM_ScottishMainPageToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The two quiet recalculations alone.
void BM_ScottishLowEnergyLightingEvaluation(benchmark::State &state) {
  TScottishHouse house;
  // Every pass evaluates the same dwelling, without a fresh calculation in between.
  for (auto _ : state) {
    EvaluateLowEnergyLightingV99(house.Dwelling());
    benchmark::DoNotOptimize(house.Dwelling().GetSAP_Data()->ImprovedSAPValue_101);
  }
}
BENCHMARK(BM_ScottishLowEnergyLightingEvaluation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
  // A platform chosen by the caller wins over this default.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

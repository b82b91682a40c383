// The multiple-dwelling compliance summary of a group of 200 calculated dwellings: the counting
// pass and every page written to a PDF through the print dispatcher.

#include "PrintReportToPdf.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSap10ServiceRegistration.h"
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
#include <vector>

namespace {

constexpr int MultipleDwellingReportKind = 14;

// The application's SAP 10 state in folders of the benchmark's own, with a current group.
class TBenchGroup {
public:
  // Folders, settings storage and hooks come before the singleton, so that it starts with them in
  // force. The project and the members follow, as they belong to the running application.
  explicit TBenchGroup(int Members) {
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp}) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    TRegistryIniFile::SetStorageFolderOverride(FDir.filePath("registry"));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    RegisterSap10ServiceHooks();
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    FProject.ProjectFileName = FDir.filePath("Block.QDP10");
    // The print helper passes this global to PrintReport, so it must point to the project before
    // any page is printed.
    CurrentProject = &FProject;
    for (int i = 0; i < Members; ++i) {
      auto d = std::make_unique<TSAP_10_Base_Dwelling>();
      d->BuildingDescription = QStringLiteral("Flat %1, second floor, north block").arg(i + 1);
      // Areas run from 50 to 89 and then start again: member 0 and member 40 both get 50.
      d->GetSAP_Data()->SetTotalFloorArea(50 + i % 40);
      // The one argument fills both places marked %1, padded to two digits: member 7 gets a TER of
      // 18.07 and a DER of 17.07, and member 107 gets the same. The DER is thus 1 below the TER in
      // every dwelling.
      d->SAP_10_Data()->CalcItem()->SetCalcResults(
          QStringLiteral("<SAP-Report><Energy-Assessment><Energy-Use><TER>18.%1</TER>"
                         "<DER>17.%1</DER><TFEE>50.5</TFEE><DFEE>48.2</DFEE></Energy-Use>"
                         "</Energy-Assessment></SAP-Report>")
              .arg(i % 100, 2, 10, QLatin1Char('0')));
      // The group keeps a plain pointer, while FMembers owns the dwelling.
      FGroup.DwellingsCollection().push_back(d.get());
      FMembers.push_back(std::move(d));
    }
  }
  // Undoes the constructor from the outside in. The group's plain pointers are cleared before
  // their owner frees the dwellings, and the reference to the singleton is dropped before the
  // singletons are finalised.
  ~TBenchGroup() {
    CurrentProject = nullptr;
    FGroup.DwellingsCollection().clear();
    FMembers.clear();
    FQel.reset();
    FinalizeSingletons();
    TRegistryIniFile::SetStorageFolderOverride(QString());
  }

private:
  QTemporaryDir FDir;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TUvalueAndSAPProject FProject;
  TSAP10MultipleDwelling FGroup;
  std::vector<std::unique_ptr<TSAP_10_Base_Dwelling>> FMembers;

public:
  // Holds the address of FGroup, so it is declared after it and destroyed before it.
  TSAPPrintContext FPrint{&FGroup};
};

// The group is built once, so the time covers the counting pass and the drawing of the pages, not
// the making of 200 dwellings.
void BM_MultipleDwellingSummary200ToPdf(benchmark::State &state) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TBenchGroup group(200);
  int pages = 0;
  for (auto _ : state) {
    pages = PrintReportToPdf(MultipleDwellingReportKind, &group.FPrint);
  }
  state.counters["pages"] = pages;
  // A prompt during the printing would mean that the report did not run as expected, so any
  // recorded text turns the result into an error.
  if (!prompts.Entries().empty())
    state.SkipWithError(qPrintable(prompts.Texts().join("; ")));
}
BENCHMARK(BM_MultipleDwellingSummary200ToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv) {
  // Set before the application object is made, as the platform is chosen there; a platform already
  // named in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The boiler tab of the PCDB browser over the boilers loaded from pcdf2012.dat (about six
// thousand): filling the list as showing the window does (sorted by manufacturer), and one
// search over makers and models.

#include "uPlatformFolders.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "ufrmBrowsePCD.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

// Times two calls on the boiler tab, rebuilding the list and searching it, with all loading and
// window showing done before the timed loops. Each benchmark checks that the data file exists,
// builds its own loaded browser, shows the window and then repeats one call. The file is sought
// under VUV_SHARED_DIR, or else in a shared folder three levels above the executable.
QString SharedPcdf2012() {
  QString shared = qEnvironmentVariable("VUV_SHARED_DIR");
  if (shared.isEmpty())
    shared = QCoreApplication::applicationDirPath() + "/../../../shared";
  return QDir::cleanPath(shared + "/anchors/pcdb/pcdf2012.dat");
}

// SkipWithError marks the run as failed but does not leave the benchmark function, so a caller
// must return when this gives false.
bool FileThere(benchmark::State &state) {
  if (QFileInfo::exists(SharedPcdf2012()))
    return true;
  state.SkipWithError(qPrintable("reference data not found: " + SharedPcdf2012()));
  return false;
}

// The product databases with pcdf2012.dat loaded, and a browser of the SAP 2012 boilers.
class TLoadedBrowser {
public:
  TLoadedBrowser() {
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    FDb->CreatePCDBLists();
    FDb->ResetForLoading();
    FDb->PCDF2012_Inf()->SetFilename(SharedPcdf2012());
    FDb->LoadPCDF2012();
    Window.SetIsSAP10(false);
    Window.resize(1100, 720);
  }
  ~TLoadedBrowser() {
    // This body runs before the members are destroyed, so Window still exists while the lists go;
    // it is hidden first.
    Window.hide();
    FDb->DestroyPCDBLists();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  int Boilers() const { return FDb->Boilers2009List().Count(); }

private:
  // Construction follows declaration order: FScope takes the address of FPrompts, which must
  // therefore come first.
  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
  TSingletonRef<TProductDatabasesSingle> FDb;

public:
  TfrmBrowsePCD Window;
};

void BM_FillSap2012BoilerList(benchmark::State &state) {
  if (!FileThere(state))
    return;
  TLoadedBrowser browser;
  browser.Window.show();
  for (auto _ : state) {
    browser.Window.RebuildBoilerList();
    benchmark::DoNotOptimize(browser.Window.BoilerModel()->rowCount());
  }
  state.counters["boilers"] = browser.Boilers();
}
BENCHMARK(BM_FillSap2012BoilerList)->Unit(benchmark::kMillisecond);

void BM_SearchSap2012Boilers(benchmark::State &state) {
  if (!FileThere(state))
    return;
  TLoadedBrowser browser;
  browser.Window.show();
  // Set once before the loop, so that every pass repeats the same search.
  browser.Window.BoilerSearchBox()->setText(QStringLiteral("vaillant"));
  for (auto _ : state) {
    browser.Window.BoilerSearch();
    benchmark::DoNotOptimize(browser.Window.BoilerList()->isRowHidden(0, QModelIndex()));
  }
  state.counters["boilers"] = browser.Boilers();
}
BENCHMARK(BM_SearchSap2012Boilers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // QApplication picks its platform while being constructed, so the default must be set before it;
  // a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

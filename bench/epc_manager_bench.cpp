// The EPC manager's list filled from a database of 10,000 lodgement records, and the compaction
// of that file.

#include "uEPCManagmentForm.h"
#include "uEpcDatabase.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSingle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Both the number of rows inserted and the row count the list must show after the run.
constexpr int Records = 10000;

// The application's folders and settings in a folder of the benchmark's own, with a
// development database of Records lodgements.
class TBenchDatabase {
public:
  TBenchDatabase() {
    // Each folder becomes a subfolder named after its enum number. The overrides, the hooks and
    // the prompt recorder are all in place before the singleton is made, so that its start-up
    // already meets them.
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp}) {
      const QString p = FDir.filePath(QString::number(int(f)));
      QDir().mkpath(p);
      SetPlatformFolderOverride(f, p);
    }
    TRegistryIniFile::SetStorageFolderOverride(FDir.filePath("registry"));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    SetPromptService(&FPrompts);
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    QelSettings().EPC_API_Selection = EpcDevelopment;
    { TEpcDatabase made; } // the file and its table
    // Filled in one transaction of a connection of its own: the benchmark measures the list.
    {
      // A named connection stays apart from the default one, and the inner block ends the query
      // and the handle before removeDatabase, which Qt requires to be called with neither still in
      // use.
      QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "bench-fill");
      raw.setDatabaseName(TQelFilenames::EPCDatabaseFileName());
      raw.open();
      // Without a transaction around the loop SQLite would commit each of the 10,000 inserts by
      // itself, which is far slower.
      raw.transaction();
      QSqlQuery q(raw);
      q.prepare("INSERT INTO \"EPCs\" (\"Status\",\"UPRN\",\"Add1\",\"PostCode\","
                "\"EPCReferenceNumber\",\"SAP05-ReportXML\",\"UploadResultText\") "
                "VALUES (?,?,?,?,?,?,?)");
      // 4000 characters in each of 10,000 records give the file some 40 million characters of
      // report text, so the compaction has real bulk to move.
      const QString xml(4000, QChar('x'));
      for (int i = 0; i < Records; ++i) {
        // Values are bound in the order of the columns above. Every third record from the first
        // gets status 12, which makes 3334 of them, and the other 6666 get 11.
        q.addBindValue(i % 3 == 0 ? 12 : 11);
        q.addBindValue(QStringLiteral("UPRN-0123456789"));
        q.addBindValue(QStringLiteral("%1 High Street").arg(i + 1));
        q.addBindValue(QStringLiteral("AB1 2CD"));
        q.addBindValue(QStringLiteral("1234-5678-9012-3456-7890"));
        q.addBindValue(xml);
        q.addBindValue(QStringLiteral("200: Lodged"));
        q.exec();
      }
      raw.commit();
      raw.close();
    }
    QSqlDatabase::removeDatabase("bench-fill");
  }
  // The singleton goes while the prompt recorder is still installed. FDir is declared first and so
  // destroyed last, after everything that uses its files.
  ~TBenchDatabase() {
    FQel.reset();
    SetPromptService(nullptr);
  }

private:
  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
};

// Made on first use, freed before the application object goes.
std::unique_ptr<TBenchDatabase> TheDatabase;
// Both benchmarks share the one filled database, so only the first call pays for the filling, and
// it does so before any timed loop.
TBenchDatabase &Database() {
  if (!TheDatabase)
    TheDatabase = std::make_unique<TBenchDatabase>();
  return *TheDatabase;
}

void BM_FillEpcManagerFrom10000Records(benchmark::State &State) {
  Database();
  TEPCManagmentForm form;
  for (auto _ : State) {
    form.RefillList();
    benchmark::DoNotOptimize(form.SubmisionsSG->rowCount());
  }
  // Checked after the loop, so the check adds nothing to the time.
  if (form.SubmisionsSG->rowCount() != Records)
    State.SkipWithError("the list does not hold every record");
}
BENCHMARK(BM_FillEpcManagerFrom10000Records)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CompactEpcDatabaseOf10000Records(benchmark::State &State) {
  Database();
  const QString file = TQelFilenames::EPCDatabaseFileName();
  const QString scratch = TQelFilenames::TempEPCDatabaseFileName();
  // The rounds work on the same file: from the second on, each gets what the round before left,
  // not a freshly filled database.
  for (auto _ : State) {
    QString error;
    if (!CompactEPCDatabase(file, scratch, error))
      State.SkipWithError(error.toStdString().c_str());
  }
  State.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_CompactEpcDatabaseOf10000Records)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Has to happen before main returns: a global would otherwise be destroyed after the local
  // application object that Qt's classes rely on.
  TheDatabase.reset();
  benchmark::Shutdown();
  return 0;
}

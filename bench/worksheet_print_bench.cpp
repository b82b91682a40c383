// The SAP 10 worksheets of the service's JSON: setting up the tables of one full worksheet, and
// the combined print of all fourteen kinds into one PDF in memory, as "Print preview" and the
// batch print make it.

#include "uJsonParse.h"
#include "udmUniqueFrxExport.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// A reply holding all fourteen kinds, each the fixture's full DER worksheet.
QString FourteenKinds() {
  QFile f(QStringLiteral(VUV_WORKSHEET_FIXTURE));
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  TJsonParse fixture;
  fixture.Parse(QString::fromUtf8(f.readAll()));
  const TJSONItem *der = fixture.Root() ? fixture.Root()->GetPair(QStringLiteral("DER")) : nullptr;
  if (!der)
    return QString();
  const QString worksheet = der->Target()->ToJsonText();
  QStringList members;
  for (int k = 0; k < WorksheetTypeCount; ++k)
    members << QStringLiteral("\"%1\":%2")
                   .arg(QLatin1String(WorksheetJsonMember(TWorksheetType(k))), worksheet);
  return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

void BM_SetupReportData(benchmark::State &state) {
  TJsonParse parse;
  parse.Parse(FourteenKinds());
  if (!parse.Root()) {
    state.SkipWithError("worksheet fixture not found");
    return;
  }
  TdmWorksheetPrint_Quelmark module;
  module.SetItem(parse.Root());
  for (auto _ : state)
    module.SetupReportData(wtDER, 0);
}
BENCHMARK(BM_SetupReportData)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_PrintCombinedFourteenKinds(benchmark::State &state) {
  TJsonParse parse;
  parse.Parse(FourteenKinds());
  if (!parse.Root()) {
    state.SkipWithError("worksheet fixture not found");
    return;
  }
  TdmWorksheetPrint_Quelmark module;
  module.SetItem(parse.Root());
  TWorksheetSelection all;
  all.Chosen.fill(true);
  int pages = 0;
  for (auto _ : state) {
    // The combined print as it runs before the export, then the PDF in memory.
    ReportPreviewHook() = [&](const TPreparedReport &Report, const QString &) {
      pages = Report.PageCount();
      benchmark::DoNotOptimize(dmUniqueFrxExport().ExportToBytes(Report));
    };
    module.PrintCombined(all, QString());
  }
  ReportPreviewHook() = nullptr;
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintCombinedFourteenKinds)->Unit(benchmark::kMillisecond)->Repetitions(5);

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

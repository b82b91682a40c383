// The compliance report of a full compliance reply: reading it into the report's tables, and
// the whole road the window takes, reading it, laying out the report and writing it to a PDF
// in memory; and the input data report of the same reply (a results XML in the compliance
// wrapper) from its text to a PDF in memory, and the PEA from it. The reply is the public sample of
// the national schema, read for an English dwelling.

#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "uBuilding.h"
#include "uCalcItem.h"
#include "uPlatformFolders.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "udmInputDataReport.h"
#include "udmPredictiveEnergyAssessmentReport.h"
#include "udmScottishComplianceReport.h"
#include "udmUniqueFrxExport.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString Sample() {
  QFile f(QStringLiteral(VUV_COMPLIANCE_SAMPLE));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The application singleton holding an English dwelling as current.
struct TCurrentDwelling {
  QTemporaryDir Folder;
  TSap10FuelList Fuels;
  std::unique_ptr<TSingletonRef<TQelSingle>> Qel;
  std::unique_ptr<TSAP_10_Dwelling> Dwelling;
  TCurrentDwelling() {
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp})
      SetPlatformFolderOverride(f, Folder.filePath(QString::number(int(f))));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    Qel = std::make_unique<TSingletonRef<TQelSingle>>();
    Dwelling = std::make_unique<TSAP_10_Dwelling>(TSapTablesContext(&Fuels, nullptr));
    Dwelling->Country = id_England;
    (*Qel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(Dwelling.get());
  }
  ~TCurrentDwelling() { (*Qel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr); }
};

void BM_LoadXml(benchmark::State &state) {
  const QString xml = Sample();
  if (xml.isEmpty()) {
    state.SkipWithError("the public compliance sample is not at hand");
    return;
  }
  TCurrentDwelling current;
  TdmScottishComplianceReport module;
  for (auto _ : state)
    module.LoadXml(xml, current.Dwelling.get());
  state.counters["lines"] = double(module.DataLines().size());
}
BENCHMARK(BM_LoadXml)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The window's road with the module given: read, lay out, write the PDF in memory.
template <class TModule> void LoadAndPdf(benchmark::State &state) {
  const QString xml = Sample();
  if (xml.isEmpty()) {
    state.SkipWithError("the public compliance sample is not at hand");
    return;
  }
  TCurrentDwelling current;
  TModule module;
  qint64 bytes = 0;
  for (auto _ : state) {
    module.LoadXml(xml, current.Dwelling.get());
    module.PrepareReport();
    const QByteArray pdf = dmUniqueFrxExport().ExportToBytes(module.Prepared());
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["lines"] = double(module.DataLines().size());
  state.counters["pages"] = module.Prepared().PageCount();
  state.counters["bytes"] = double(bytes);
}

void BM_LoadXmlAndPdf(benchmark::State &state) {
  LoadAndPdf<TdmScottishComplianceReport>(state);
}
BENCHMARK(BM_LoadXmlAndPdf)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_InputDataToPdf(benchmark::State &state) {
  LoadAndPdf<TdmInputDataReport>(state);
}
BENCHMARK(BM_InputDataToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The PEA of the same dwelling: the result record read from the reply, the page laid out and
// written to a PDF in memory.
void BM_PeaToPdf(benchmark::State &state) {
  const QString xml = Sample();
  if (xml.isEmpty()) {
    state.SkipWithError("the public compliance sample is not at hand");
    return;
  }
  TCurrentDwelling current;
  TdmPredictiveEnergyAssessmentReport module;
  qint64 bytes = 0;
  for (auto _ : state) {
    TCalcItem result;
    result.SetCalcResults(xml);
    module.PrintReport(current.Dwelling.get(), &result, 0, QString());
    const QByteArray pdf = dmUniqueFrxExport().ExportToBytes(module.Prepared());
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PeaToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5);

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

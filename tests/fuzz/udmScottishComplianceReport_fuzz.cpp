// libFuzzer target of the compliance report's reader: any reply text gives the report's tables
// or EComplianceReport (or the conversion error of a number that is not one), never a crash, a
// sanitizer report or a hang. Seeds: corpus/compliance_report.

#include "FuzzSap10Tables.h"
#include "FuzzSupport.h"
#include "uBuilding.h"
#include "uExceptions.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "udmScottishComplianceReport.h"

#include <memory>

namespace {

// The application singleton holding an English dwelling as current, made once.
TdmScottishComplianceReport *Module(int *argc, char ***argv) {
  static std::unique_ptr<TSingletonRef<TQelSingle>> qel;
  static std::unique_ptr<TSAP_10_Dwelling> dwelling;
  static std::unique_ptr<TdmScottishComplianceReport> module;
  if (!module) {
    const TSapTablesContext tables = vuvfuzz::Sap10Tables(argc, argv);
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    qel = std::make_unique<TSingletonRef<TQelSingle>>();
    dwelling = std::make_unique<TSAP_10_Dwelling>(tables);
    dwelling->Country = id_England;
    (*qel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(dwelling.get());
    module = std::make_unique<TdmScottishComplianceReport>();
  }
  return module.get();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  vuvfuzz::Folder();
  Module(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  TdmScottishComplianceReport *module = Module(nullptr, nullptr);
  const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  try {
    module->LoadXml(reply);
  } catch (const EComplianceReport &) {
  } catch (const EConvertError &) {
  }
  // What the report prints of it.
  module->ReportData();
  module->DataLines();
  return 0;
}

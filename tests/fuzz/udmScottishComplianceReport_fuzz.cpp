// libFuzzer target of the compliance report's reader: any reply text gives the report's tables
// or EComplianceReport (or the conversion error of a number that is not one), never a crash, a
// sanitizer report or a hang. Seeds: corpus/compliance_report.

#include "FuzzSap10Tables.h"
#include "FuzzSupport.h"
#include "uBuilding.h"
#include "uExceptions.h"
#include "udmScottishComplianceReport.h"

namespace {

// An English dwelling and the module, made once and kept to the end of the process: freed at
// exit they would outlive the SQL driver they use.
TSAP_10_Dwelling *gDwelling = nullptr;

TdmScottishComplianceReport *Module(int *argc, char ***argv) {
  static TdmScottishComplianceReport *module = nullptr;
  if (!module) {
    gDwelling = new TSAP_10_Dwelling(vuvfuzz::Sap10Tables(argc, argv));
    gDwelling->Country = id_England;
    module = new TdmScottishComplianceReport();
  }
  return module;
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
    module->LoadXml(reply, gDwelling);
  } catch (const EComplianceReport &) {
  } catch (const EConvertError &) {
  }
  // What the report prints of it.
  module->ReportData();
  module->DataLines();
  return 0;
}

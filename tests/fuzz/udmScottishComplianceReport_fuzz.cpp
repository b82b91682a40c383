// libFuzzer target of the compliance report's reader: any reply text gives the report's tables
// or EComplianceReport (or the conversion error of a number that is not one), never a crash, a
// sanitizer report or a hang. Seeds: corpus/compliance_report.

#include "FuzzComplianceReports.h"
#include "udmScottishComplianceReport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return vuvfuzz::InitializeReport<TdmScottishComplianceReport>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return vuvfuzz::FuzzReport<TdmScottishComplianceReport>(data, size);
}

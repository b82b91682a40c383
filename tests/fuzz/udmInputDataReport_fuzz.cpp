// libFuzzer target of the input data report's reader: any results text (with or without the
// compliance wrapper) gives the report's tables or EComplianceReport (or the conversion error of
// a number that is not one), never a crash, a sanitizer report or a hang. Seeds:
// corpus/input_data_report.

#include "FuzzComplianceReports.h"
#include "udmInputDataReport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return vuvfuzz::InitializeReport<TdmInputDataReport>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  return vuvfuzz::FuzzReport<TdmInputDataReport>(data, size);
}

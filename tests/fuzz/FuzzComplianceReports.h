#pragma once
// What the fuzz targets of the compliance report and the reports built on it share: an English
// dwelling and one module, made once and kept to the end of the process (freed at exit they
// would outlive the SQL driver they use), and one input read as the reply text.

#include "FuzzSap10Tables.h"
#include "FuzzSupport.h"
#include "uBuilding.h"
#include "uExceptions.h"
#include "udmScottishComplianceReport.h"

#include <cstddef>
#include <cstdint>

namespace vuvfuzz {

inline TSAP_10_Dwelling *&ReportDwelling() {
  static TSAP_10_Dwelling *dwelling = nullptr;
  return dwelling;
}

template <class TModule> TModule *ReportModule(int *argc, char ***argv) {
  static TModule *module = nullptr;
  if (!module) {
    ReportDwelling() = new TSAP_10_Dwelling(Sap10Tables(argc, argv));
    ReportDwelling()->Country = id_England;
    module = new TModule();
  }
  return module;
}

template <class TModule> int InitializeReport(int *argc, char ***argv) {
  Folder();
  ReportModule<TModule>(argc, argv);
  return 0;
}

// Any text gives the report's tables or EComplianceReport (or the conversion error of a number
// that is not one), never a crash, a sanitizer report or a hang.
template <class TModule> int FuzzReport(const std::uint8_t *data, std::size_t size) {
  TModule *module = ReportModule<TModule>(nullptr, nullptr);
  const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  try {
    module->LoadXml(reply, ReportDwelling());
  } catch (const EComplianceReport &) {
  } catch (const EConvertError &) {
  }
  // What the report prints of it.
  module->ReportData();
  module->DataLines();
  return 0;
}

} // namespace vuvfuzz

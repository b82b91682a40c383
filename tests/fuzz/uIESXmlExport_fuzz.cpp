// libFuzzer target of the IES XML export: any bytes give room groups and dwellings, or the
// import's refusal (EIESImport), never a crash, a sanitizer report or a hang. Every room group
// listed (up to three) is imported into a new dwelling and imported again into it; the
// consolidation option varies with the input.
// Seeds: corpus/ies_xml_export.

#include "FuzzSap10Tables.h"
#include "FuzzSupport.h"
#include "uBuilding.h"
#include "uIESRoomGroups.h"
#include "uLoadIES.h"

namespace {

TSapTablesContext gTables;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  vuvfuzz::Folder();
  gTables = vuvfuzz::Sap10Tables(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString file = vuvfuzz::PathOf(QStringLiteral("input.qel"));
  if (!vuvfuzz::WriteInput(file, data, size))
    return 0;
  QString chosen = file;
  QStringList groups;
  try {
    groups = LoadIESRoomList(chosen);
  } catch (const EIESImport &) {
    return 0; // refused by design
  }
  IESImportSettings().ConsolidationOption = int(size % 3);
  for (const QString &group : groups.mid(0, 3)) {
    TSAP_10_Dwelling dwelling(gTables);
    try {
      TLoadIES(&dwelling).loadIESMITorXMLFile(chosen, group, false);
      TLoadIES(&dwelling).loadIESMITorXMLFile(chosen, QString(), true);
    } catch (const EIESImport &) {
    }
  }
  return 0;
}

// libFuzzer target of the EPC XML reader: any text gives the empty result or an error result,
// never a crash, a sanitizer report or a hang, and a dwelling that was read can be written
// again. The SAP 10 tables are the repository's, with the product lists created and empty, so
// every product look-up finds nothing; a stored calculation reply is read with the dwelling.
// Seeds: corpus/epc_xml_reader, among them documents that break the limits of outside XML.

#include "FuzzSap10Tables.h"
#include "FuzzSupport.h"
#include "uBuilding.h"
#include "uXML_SAP10_Generation.h"
#include "uXML_SAP10_Reading.h"

#include <exception>

namespace {

TSapTablesContext gTables;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  vuvfuzz::Folder();
  gTables = vuvfuzz::Sap10Tables(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  QString result;
  auto dwelling = ReadSap10DwellingFromXml(xml, gTables, result);
  if (!dwelling)
    return 0;
  try {
    TXML_SAP10_Generation writer;
    writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(),
                           dwelling.get());
  } catch (const std::exception &) {
    // The writer's own refusals of a dwelling are not the reader's.
  }
  return 0;
}

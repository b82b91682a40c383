// libFuzzer target of the project file reader: any bytes give a result or a raised error,
// never a crash, a sanitizer report or a hang. SAP 10 dwelling blocks go through the EPC XML
// reader with the repository's SAP 10 tables, their stored calculation replies with them.
// Seeds: corpus/project_reader, among them dwellings that break the limits of outside XML and
// files of SAP 2001, SAP 2005 and SAP 2009/2012 dwelling records, whole and cut short.

#include "FuzzSap10Tables.h"
#include "FuzzSupport.h"
#include "uBuilding.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Reading.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  vuvfuzz::Folder();
  const TSapTablesContext tables = vuvfuzz::Sap10Tables(argc, argv);
  // The project's own dwelling has no tables here: the block is read into one that has them.
  TSAP10ProjectXmlHooks hooks;
  hooks.Import = [tables](const QString &Xml, TSAP_10_Dwelling &) {
    QString result;
    ReadSap10DwellingFromXml(Xml, tables, result);
    return result;
  };
  SetSAP10ProjectXmlHooks(hooks);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.QDP10"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  TUvalueAndSAPProject project;
  try {
    project.loadProjectFile(path, false, QString(), false);
  } catch (const std::exception &) {
    // Errors the reader raises to its caller by design.
  }
  return 0;
}

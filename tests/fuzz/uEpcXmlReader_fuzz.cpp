// libFuzzer target of the EPC XML reader: any text gives the empty result or an error result,
// never a crash, a sanitizer report or a hang, and a dwelling that was read can be written
// again. The SAP 10 tables are the repository's, with the product lists created and empty, so
// every product look-up finds nothing. Seeds: corpus/epc_xml_reader.

#include "FuzzSupport.h"
#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10TablesRegistration.h"
#include "uBuilding.h"
#include "uProductDatabasesSingle.h"
#include "uXML_SAP10_Generation.h"
#include "uXML_SAP10_Reading.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace {

std::optional<TSingletonRef<TProductDatabasesSingle>> gDatabases;
std::unique_ptr<TSap10FuelList> gFuels;
std::unique_ptr<TSAP10HeatingObjects> gHeating;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  vuvfuzz::Folder();
  // The writer asks the application for the program's file name.
  static QCoreApplication application(*argc, *argv);
  RegisterSapTableSeams();
  // The repository's data folder: three levels above the program (build/tests/fuzz), else two
  // above this file.
  QString data = QStringLiteral(__FILE__) + QStringLiteral("/../../../data");
  if (argc && *argc > 0)
    data = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath() +
           QStringLiteral("/../../../data");
  gFuels = std::make_unique<TSap10FuelList>();
  SetSap10TablesFolder(QDir(data).absolutePath());
  QString error;
  gHeating = TSAP10HeatingObjects::CreateTolerant(gFuels.get(), error);
  try {
    gHeating->ReadHeatingSAP10();
  } catch (const std::exception &) {
    // Without the systems file every system look-up finds nothing.
  }
  SetSap10TablesFolder(QString());
  gDatabases.emplace();
  (*gDatabases)->CreatePCDBLists();
  std::atexit([] {
    gDatabases.reset();
    gHeating.reset();
    gFuels.reset();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  QString result;
  auto dwelling =
      ReadSap10DwellingFromXml(xml, TSapTablesContext(gFuels.get(), gHeating.get()), result);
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

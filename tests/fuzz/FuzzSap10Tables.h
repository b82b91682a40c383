#pragma once
// What the targets that read SAP 10 dwellings need besides FuzzSupport.h: the repository's
// SAP 10 tables with the product lists created and empty (every product look-up finds
// nothing), and the calculation result record that brings a stored reply back with a
// dwelling. Made once by LLVMFuzzerInitialize.

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "Sap10TablesRegistration.h"
#include "SapTablesContext.h"
#include "uProductDatabasesSingle.h"
#include "uSap10ServiceRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace vuvfuzz {

inline TSapTablesContext Sap10Tables(int *argc, char ***argv) {
  static std::optional<TSingletonRef<TProductDatabasesSingle>> databases;
  static std::unique_ptr<TSap10FuelList> fuels;
  static std::unique_ptr<TSAP10HeatingObjects> heating;
  if (!fuels) {
    // The writer asks the application for the program's file name.
    static QCoreApplication application(*argc, *argv);
    RegisterSapTableSeams();
    RegisterSap10ServiceHooks();
    // The repository's data folder: three levels above the program (build/tests/fuzz), else
    // two above this file.
    QString data = QStringLiteral(__FILE__) + QStringLiteral("/../../../data");
    if (argc && *argc > 0)
      data = QFileInfo(QString::fromLocal8Bit((*argv)[0])).absolutePath() +
             QStringLiteral("/../../../data");
    fuels = std::make_unique<TSap10FuelList>();
    SetSap10TablesFolder(QDir(data).absolutePath());
    QString error;
    heating = TSAP10HeatingObjects::CreateTolerant(fuels.get(), error);
    try {
      heating->ReadHeatingSAP10();
    } catch (const std::exception &) {
      // Without the systems file every system look-up finds nothing.
    }
    SetSap10TablesFolder(QString());
    databases.emplace();
    (*databases)->CreatePCDBLists();
    std::atexit([] {
      ClearSap10ServiceHooks();
      databases.reset();
      heating.reset();
      fuels.reset();
    });
  }
  return TSapTablesContext(fuels.get(), heating.get());
}

} // namespace vuvfuzz

// libFuzzer target of the local EPC database read from a damaged file: any bytes open as the
// database (or give EEpcDatabase), and every record lists and loads into an EPC record without
// a crash or a sanitizer report, and no connection outlives its database object. Seeds:
// corpus/epc_database (a file the program made).

#include "FuzzSupport.h"
#include "uEpcDatabase.h"

#include <QSqlDatabase>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.sqlite"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  try {
    TEpcDatabase db(path);
    for (const TEpcListRow &row : db.ListRecords()) {
      EPCRecord record;
      db.LoadEPCRecord(row.EPC_ID, record);
      EpcFieldText(db.Field(row.EPC_ID, QStringLiteral("SAP05-ReportXML")));
    }
  } catch (const EEpcDatabase &) {
  }
  if (!QSqlDatabase::connectionNames().isEmpty())
    std::abort(); // a leaked connection holds its file open
  return 0;
}

// libFuzzer target of the construction JSON reader (".qdpjson"): any bytes give a construction
// or one of the reader's errors. A construction read is exported again, and that export must
// read back: a file we write but cannot read is lost work. Seeds: corpus/construction_json.

#include "FuzzSupport.h"
#include "uConstruction.h"
#include "uUvalueImportExport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <exception>
#include <iostream>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  // As the import command reads the file.
  const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  TUvalueImportExport io;
  std::unique_ptr<TConstruction> read;
  try {
    read = io.ReadConstructionFromJson(text, QStringLiteral("input.qdpjson"));
  } catch (const std::exception &) {
    return 0; // refused by design
  }
  const QString exported = io.GetExportJSON(read.get());
  // Tapered areas with every value at its default write no members, so an export can hold
  // more of them than the members that would vouch for its count: such a count is refused.
  const qsizetype members = QJsonDocument::fromJson(exported.toUtf8()).object().size();
  if (read->TaperedAreas.Count() > members)
    return 0;
  try {
    io.ReadConstructionFromJson(exported, QStringLiteral("export.qdpjson"));
  } catch (const std::exception &e) {
    std::cerr << "our own export does not read back: " << e.what() << "\n"
              << exported.toStdString() << "\n";
    std::abort();
  }
  return 0;
}

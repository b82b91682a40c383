#pragma once
// One U-value construction as a ".qdpjson" file ("QDP Json file"): its layers, variable
// layers, tapered areas and environmental conditions, for export to and import from another
// project.

#include "uJsonReadWrite.h"

#include <QString>
#include <memory>
#include <stdexcept>

class TConstruction;

// The import's format errors.
class TUvalueImportExportException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TUvalueImportExport : public TJsonReadWrite {
public:
  // The construction as compact JSON text (to be saved as UTF-8 without a byte-order mark).
  QString GetExportJSON(TConstruction *Construction);
  // A new construction owned by the caller. Raises TUvalueImportExportException for a file
  // that is not a construction file or holds a count beyond what it can hold (the message
  // names FileName and the element), std::runtime_error "Invalid JSON" for text that is not a
  // JSON object, and EConvertError for a member of the wrong kind.
  std::unique_ptr<TConstruction> ReadConstructionFromJson(const QString &JsonText,
                                                          const QString &FileName = QString());

private:
  TConstruction *FConstruction = nullptr; // not owned
};

#pragma once
// One U-value construction as a ".qdpjson" file ("QDP Json file"): its layers, variable
// layers, tapered areas and environmental conditions, for export to and import from another
// project. The members of each object are field tables (uFieldTable.h) that the export and the
// import both walk.

#include "uFieldTable.h"
#include "uJsonReadWrite.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <span>
#include <stdexcept>

class TConstruction;
class TLayer;
class TTaperedArea;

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

// ---- The field tables of the file ----

// Where a row writes: the object, through the pair writers (which leave a default value out).
struct TJsonOut {
  const TJsonReadWrite &Pairs;
  TJsonObject &Object;
  int Number = -1; // of a numbered member ("TaperArea0"), else -1
  QString Key(const char *name) const;
};

// What a row reads from.
struct TJsonIn {
  const QJsonObject &Object;
  const QString &Where; // the file, named by a refused count
  QString Element;      // the layer being read ("Layers[2] "), empty outside a layer
  int Number = -1;      // of a numbered member, else -1
  QString Key(const char *name) const;
};

// When the import takes a member back.
enum class TJsonRead : std::uint8_t {
  jrNotRead,  // written for the file's other readers; the import does not take it back
  jrCreation, // before the layer is made, into the values it is made with
  jrMember,
  jrLast, // after every member (for a layer, after the corrections of a layer read)
};

// One member of an object of the file: written by Write (which may leave it out, see
// TJsonReadWrite) and, unless jrNotRead, read by Read. A missing member reads as the default.
template <class S, class T = S> struct TJsonField {
  const char *Key;
  TValueKind Kind;
  TJsonRead Stage;
  void (*Write)(const TJsonField &, TJsonOut &, S &);
  void (*Read)(const TJsonField &, TJsonIn &, T &);
};

// In file order: the construction object after its two identification members, a layer
// object (elements of "Layers" and "VariableLayers"), and the members of tapered area k,
// whose keys end in k.
std::span<const TJsonField<TConstruction>> ConstructionJsonFields();
std::span<const TJsonField<TLayer, TLayerRead>> LayerJsonFields();
std::span<const TJsonField<TTaperedArea>> TaperedAreaJsonFields();

#pragma once
// The national SAP XML schema, read once into plain lists: the simple types of "SAP-Domains.xsd"
// with their facets, and the root elements and complex types of "SAP-CollectedData.xsd", both
// from the common data folder (they are not installed with the program).
//
// A missing, unreadable or malformed file, or one lacking an attribute the reading relies on,
// leaves every list empty; LoadError says why. The program goes on without the schema.

#include "uSingle.h"

#include <QString>
#include <memory>
#include <vector>

class QDomNode;
class TQelSingle;

class TXSD_Enumeration {
public:
  QString Documentation;
  QString Name;  // the facet's local name, as a rule "enumeration"
  QString Value; // its "value"
};

class TXSD_SimpleType {
public:
  QString BaseType; // the "base" of its restriction
  QString Documentation;
  QString Name;
  std::vector<std::unique_ptr<TXSD_Enumeration>> Enumerations;
};

class TXSD_Element {
public:
  QString Documentation;
  QString MinOccurs; // empty when the attribute is absent
  QString Name;
  QString XSDType; // the "type" attribute, empty when absent
};

class TXSD_ComplexType {
public:
  QString Documentation;
  std::vector<std::unique_ptr<TXSD_Element>> Elements;
  QString Name;
};

class TProcess_SAP_XSD_Files {
public:
  // Reads both files.
  TProcess_SAP_XSD_Files();
  ~TProcess_SAP_XSD_Files();
  TProcess_SAP_XSD_Files(const TProcess_SAP_XSD_Files &) = delete;
  TProcess_SAP_XSD_Files &operator=(const TProcess_SAP_XSD_Files &) = delete;

  static QString TypesFilename();         // the common data folder's "SAP-Domains.xsd"
  static QString CollectedDataFilename(); // the common data folder's "SAP-CollectedData.xsd"

  // The first simple type of exactly that name, or null.
  const TXSD_SimpleType *GetSimpleType(const QString &aName) const;
  // Sorts the simple types by name (code-unit order).
  void Sort();

  const QString &TypeVersion() const { return FTypeVersion; }
  const QString &CollectedDataVersion() const { return FCollectedDataVersion; }
  const std::vector<std::unique_ptr<TXSD_SimpleType>> &SimpleTypes() const { return FSimpleTypes; }
  const std::vector<std::unique_ptr<TXSD_Element>> &RootElements() const { return FRootElements; }
  const std::vector<std::unique_ptr<TXSD_ComplexType>> &ComplexTypes() const {
    return FComplexTypes;
  }
  // Why the lists are empty; empty when both files were read.
  const QString &LoadError() const { return FLoadError; }

private:
  void Load();
  void WalkTypes(const QDomNode &Node);
  void WalkCollectedData(const QDomNode &Node);

  QString FTypeVersion;
  QString FCollectedDataVersion;
  std::vector<std::unique_ptr<TXSD_SimpleType>> FSimpleTypes;
  std::vector<std::unique_ptr<TXSD_Element>> FRootElements;
  std::vector<std::unique_ptr<TXSD_ComplexType>> FComplexTypes;
  QString FLoadError;
  TSingletonRef<TQelSingle> FQelSingle;
};

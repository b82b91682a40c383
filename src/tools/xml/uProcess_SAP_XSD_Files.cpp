/*
 * Reads two schema files into lists of simple types, root elements and complex types. The
 * constructor loads both, domains first and collected data second; each walk recurses from the
 * document element and stops descending where it turns a declaration into a record. An error in
 * either file discards what both have supplied and leaves a message instead, so a caller never
 * sees half a load. Complex types are sorted while loading; simple types keep file order until
 * Sort is called.
 */
#include "uProcess_SAP_XSD_Files.h"

#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uXmlToolSupport.h"

#include <QDomDocument>
#include <QTextStream>
#include <algorithm>
#include <exception>

namespace {

// An attribute the schema must carry.
QString RequiredAttribute(const QDomNode &Node, const char *Name) {
  const QDomElement e = Node.toElement();
  const QString name = QLatin1String(Name);
  // An attribute that is present but empty passes; only a missing one raises, which aborts the
  // whole load.
  if (e.isNull() || !e.hasAttribute(name))
    throw EXmlToolError(QStringLiteral("Attribute \"%1\" missing in %2 (line %3)")
                            .arg(name, Node.nodeName())
                            .arg(Node.lineNumber()));
  return e.attribute(name);
}

QString OptionalAttribute(const QDomNode &Node, const char *Name) {
  // A missing attribute and an empty one both come back as an empty string.
  return Node.toElement().attribute(QLatin1String(Name));
}

// The text of the first "documentation" of the first "annotation"; empty when either is missing.
QString DocumentationOf(const QDomNode &Node) {
  return FirstChildByLocalName(FirstChildByLocalName(Node, QStringLiteral("annotation")),
                               QStringLiteral("documentation"))
      .text();
}

QString XmlTextOf(const QDomNode &Node) {
  QString text;
  QTextStream stream(&text);
  Node.save(stream, -1); // as written, without added layout
  return text;
}

// A type without a restriction, such as a list or union, keeps an empty BaseType and no facets.
std::unique_ptr<TXSD_SimpleType> ReadSimpleType(const QDomNode &Node) {
  auto type = std::make_unique<TXSD_SimpleType>();
  type->Name = RequiredAttribute(Node, "name");
  type->Documentation = DocumentationOf(Node);
  const QDomElement restriction = FirstChildByLocalName(Node, QStringLiteral("restriction"));
  if (!restriction.isNull()) {
    type->BaseType = OptionalAttribute(restriction, "base");
    // Every facet, not only the enumerations.
    for (QDomElement f = restriction.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
      auto facet = std::make_unique<TXSD_Enumeration>();
      // A facet must have a value. Its element name tells the kind: a maxLength facet with value
      // 10 is stored as Name "maxLength", Value "10".
      facet->Value = RequiredAttribute(f, "value");
      facet->Name = LocalNameOf(f);
      facet->Documentation = DocumentationOf(f);
      type->Enumerations.push_back(std::move(facet));
    }
  }
  return type;
}

std::unique_ptr<TXSD_Element> ReadElement(const QDomNode &Node) {
  auto element = std::make_unique<TXSD_Element>();
  // A choice has no name attribute to require. It becomes one entry that carries its whole XML as
  // documentation; its alternatives are not read as elements.
  if (LocalNameOf(Node) == u"choice") {
    element->Name = QStringLiteral("Choice");
    element->Documentation = XmlTextOf(Node);
    return element;
  }
  element->Name = RequiredAttribute(Node, "name");
  element->XSDType = OptionalAttribute(Node, "type");
  // Stays empty when absent; the schema default of 1 is not filled in.
  element->MinOccurs = OptionalAttribute(Node, "minOccurs");
  element->Documentation = DocumentationOf(Node);
  return element;
}

std::unique_ptr<TXSD_ComplexType> ReadComplexType(const QDomNode &Node) {
  auto type = std::make_unique<TXSD_ComplexType>();
  type->Name = RequiredAttribute(Node, "name");
  type->Documentation = DocumentationOf(Node);
  // Only groups directly below the type are read, "all" before "sequence". A missing group gives a
  // null element, and the inner loop then does nothing.
  for (const char *group : {"all", "sequence"}) {
    const QDomElement g = FirstChildByLocalName(Node, QLatin1String(group));
    for (QDomElement e = g.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
      type->Elements.push_back(ReadElement(e));
  }
  return type;
}

// Stable, so equal names keep their file order. Comparison goes by character code, which puts
// "Zone" before "area".
template <class T> void SortByName(std::vector<std::unique_ptr<T>> &List) {
  std::stable_sort(List.begin(), List.end(),
                   [](const auto &a, const auto &b) { return a->Name < b->Name; });
}

void OpenSchema(QDomDocument &Document, const QString &FileName) {
  ParseXmlBytes(Document, ReadXmlFileBytes(FileName));
}

} // namespace

// Schema errors do not escape from here; Load turns them into FLoadError.
TProcess_SAP_XSD_Files::TProcess_SAP_XSD_Files() {
  Load();
}

TProcess_SAP_XSD_Files::~TProcess_SAP_XSD_Files() = default;

QString TProcess_SAP_XSD_Files::TypesFilename() {
  return TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(), "SAP-Domains.xsd");
}

QString TProcess_SAP_XSD_Files::CollectedDataFilename() {
  return TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(),
                                 "SAP-CollectedData.xsd");
}

void TProcess_SAP_XSD_Files::Load() {
  // Declared outside the try block so that the handler can name the file being read when the error
  // came.
  QString file;
  try {
    // One document for both files.
    QDomDocument document;
    file = TypesFilename();
    OpenSchema(document, file);
    WalkTypes(document.documentElement());
    document.clear();
    file = CollectedDataFilename();
    OpenSchema(document, file);
    WalkCollectedData(document.documentElement());
    document.clear();
    SortByName(FComplexTypes);
  } catch (const std::exception &e) {
    FTypeVersion.clear();
    FCollectedDataVersion.clear();
    FSimpleTypes.clear();
    FRootElements.clear();
    FComplexTypes.clear();
    FLoadError = QStringLiteral("%1: %2").arg(file, QString::fromUtf8(e.what()));
  }
}

// Compares names with their prefix, so only declarations written with "xs:" are collected. The
// schema element records its version and the walk then goes on into its children.
void TProcess_SAP_XSD_Files::WalkTypes(const QDomNode &Node) {
  const QString name = Node.nodeName();
  if (name == u"xs:schema")
    FTypeVersion = RequiredAttribute(Node, "version");
  if (name == u"xs:simpleType") {
    FSimpleTypes.push_back(ReadSimpleType(Node));
    return;
  }
  if (IsTextElement(Node))
    return;
  for (QDomNode c = Node.firstChild(); !c.isNull(); c = c.nextSibling())
    WalkTypes(c);
}

// Returning at an element or complex type keeps the walk out of its content. Elements inside a
// complex type therefore belong to that type and do not appear among the root elements.
void TProcess_SAP_XSD_Files::WalkCollectedData(const QDomNode &Node) {
  const QString name = Node.nodeName();
  if (name == u"xs:schema")
    FCollectedDataVersion = RequiredAttribute(Node, "version");
  if (name == u"xs:element") {
    FRootElements.push_back(ReadElement(Node));
    return;
  }
  if (name == u"xs:complexType") {
    FComplexTypes.push_back(ReadComplexType(Node));
    return;
  }
  if (IsTextElement(Node))
    return;
  for (QDomNode c = Node.firstChild(); !c.isNull(); c = c.nextSibling())
    WalkCollectedData(c);
}

// Exact, case-sensitive linear search; the first of several equal names wins, and null means not
// found. The record stays owned by this object.
const TXSD_SimpleType *TProcess_SAP_XSD_Files::GetSimpleType(const QString &aName) const {
  for (const auto &t : FSimpleTypes)
    if (t->Name == aName)
      return t.get();
  return nullptr;
}

// Moves the owning pointers, not the records, so pointers from GetSimpleType stay valid. Being
// stable, it also leaves the first of several equal names first.
void TProcess_SAP_XSD_Files::Sort() {
  SortByName(FSimpleTypes);
}

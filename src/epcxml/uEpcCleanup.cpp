/*
 * Parses an EPC XML text into a DOM tree, takes a fixed set of elements out of it and hands the
 * tree back as text. All the work happens in the constructor, which runs the cleaning steps one
 * after another on the shared FXMLDocument; GetUpdatedXML only prints the result. The steps find
 * their section through FindChild, which raises for a section marked as required, and delete
 * through RemoveChild. QDomElement is a handle to a node of the tree, so removing through a copy
 * changes the document itself.
 */
#include "uEpcCleanup.h"

#include "uDelphiFormat.h"

#include <QStringList>

namespace {

// The three lists differ only in the type element they name. Any kind other than roof or floor
// gets the wall list.
const QStringList &ElementTailNames(const QString &KindElement) {
  static const QStringList roof = {
      "Element-Construction", "QEL-Roof-Type",      "QEL_Cost", "QEL_Effective_Thermal_Resistance",
      "QEL_Perimeter",        "QEL_UvalueFileName", "QEL_Area", "QEL_AreaIsGross",
      "QEL_PartyWallType",    "QEL_UvalueFileDate"};
  static const QStringList floor = {
      "Element-Construction", "QEL-Floor-Type",     "QEL_Cost", "QEL_Effective_Thermal_Resistance",
      "QEL_Perimeter",        "QEL_UvalueFileName", "QEL_Area", "QEL_AreaIsGross",
      "QEL_PartyWallType",    "QEL_UvalueFileDate"};
  static const QStringList wall = {
      "Element-Construction", "QEL-Wall-Type",      "QEL_Cost", "QEL_Effective_Thermal_Resistance",
      "QEL_Perimeter",        "QEL_UvalueFileName", "QEL_Area", "QEL_AreaIsGross",
      "QEL_PartyWallType",    "QEL_UvalueFileDate"};
  if (KindElement == u"QEL-Roof-Type")
    return roof;
  if (KindElement == u"QEL-Floor-Type")
    return floor;
  return wall;
}

// The child elements of Node, first to last.
QList<QDomElement> ChildElements(const QDomElement &Node) {
  // The children are collected before the caller changes anything: a node taken out of the tree
  // has no next sibling, so a live walk that removes as it goes would stop at the first removal. A
  // null Node gives an empty list, which lets callers pass an optional section without testing it.
  QList<QDomElement> children;
  for (QDomElement e = Node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    children.append(e);
  return children;
}

} // namespace

// An exception from any step leaves the constructor, so no object exists and a half-cleaned
// document can never be fetched. No step removes a section that a later one looks up; the order
// only decides which missing element is reported first.
TEpcCleanup::TEpcCleanup(const QString &aSourceXML) : FSourceXML(aSourceXML) {
  QString error;
  int line = 0, column = 0;
  if (!FXMLDocument.setContent(FSourceXML, &error, &line, &column))
    throw EEpcCleanup(Format("%s (line %d, column %d)", error, line, column));
  CleanLighting();
  CleanOpenings();
  CleanOpeningTypes();
  CleanBuildingElements();
  CleanHeating();
  CleanThermalBridges();
  CleanVentilation();
  CleanPropertyDetails();
  RemoveProjectSection();
  RemoveEmptyInsuranceDetails();
}

// Prints the tree afresh with an indent of 2, so the white space may differ from the source text
// even where nothing was removed.
QString TEpcCleanup::GetUpdatedXML() const {
  return FXMLDocument.toString(2);
}

// Looks at direct children only, not deeper descendants. Without Required a missing child comes
// back as a null element, which the caller has to allow for.
QDomElement TEpcCleanup::FindChild(const QDomElement &Node, const QString &Name, bool Required) {
  const QDomElement child = Node.firstChildElement(Name);
  if (child.isNull() && Required)
    throw EEpcCleanup(Format("Element %s not found in %s", Name, Node.tagName()));
  return child;
}

// Removes one direct child, the first of that name; a missing one is no error, so the steps can
// list names that a given document may not carry.
void TEpcCleanup::RemoveChild(QDomElement &Node, const QString &Name) {
  const QDomElement child = Node.firstChildElement(Name);
  if (!child.isNull())
    Node.removeChild(child);
}

QDomElement TEpcCleanup::PropertyDetails() const {
  const QDomElement data = FindChild(FXMLDocument.documentElement(), u"SAP10-Data"_qs, true);
  return FindChild(data, u"SAP-Property-Details"_qs, true);
}

// Building elements and thermal bridges are looked up in this part, while CleanOpenings goes
// through every part.
QDomElement TEpcCleanup::FirstBuildingPart() const {
  const QDomElement parts = FindChild(PropertyDetails(), u"SAP-Building-Parts"_qs, true);
  return FindChild(parts, u"SAP-Building-Part"_qs, true);
}

// Only the lighting section is optional: PropertyDetails still raises when its own path is
// missing.
void TEpcCleanup::CleanLighting() {
  // A dwelling without fixed lights has no lighting section; there is nothing to clean then.
  const QDomElement lighting = FindChild(PropertyDetails(), u"SAP-Lighting"_qs, false);
  const QDomElement lights =
      lighting.isNull() ? QDomElement() : FindChild(lighting, u"Fixed-Lights"_qs, false);
  for (QDomElement light : ChildElements(lights))
    RemoveChild(light, u"Name"_qs);
}

void TEpcCleanup::CleanOpenings() {
  const QDomElement parts = FindChild(PropertyDetails(), u"SAP-Building-Parts"_qs, true);
  for (const QDomElement &part : ChildElements(parts)) {
    // Each part must have this section, though it may be empty; a part without it ends the whole
    // clean-up with an exception.
    const QDomElement openings = FindChild(part, u"SAP-Openings"_qs, true);
    for (QDomElement opening : ChildElements(openings)) {
      RemoveChild(opening, u"Description"_qs);
      for (const char *own :
           {"QEL-Area", "QEL-Width", "QEL-Height", "QEL-Window-Size", "QEL-Overshading"})
        RemoveChild(opening, QString::fromLatin1(own));
    }
  }
}

void TEpcCleanup::CleanOpeningTypes() {
  const QDomElement types = FindChild(PropertyDetails(), u"SAP-Opening-Types"_qs, false);
  for (QDomElement type : ChildElements(types))
    for (const char *own :
         {"QEL-Use-User-Frame-Factor", "QEL-User-Frame-Factor", "QEL-Glazing-Gap"})
      RemoveChild(type, QString::fromLatin1(own));
}

void TEpcCleanup::CleanBuildingElements() {
  const QDomElement part = FirstBuildingPart();
  // Children named OwnKind are removed whole; the others stay and lose only the names listed for
  // KindElement. An empty OwnKind, as for the walls, means that no child is removed whole.
  auto clean = [](const QDomElement &List, const QString &OwnKind, const QString &KindElement,
                  bool LastToFirst) {
    if (List.isNull())
      return;
    // Since this is a snapshot, the direction of the walk does not change the result.
    QList<QDomElement> children = ChildElements(List);
    if (LastToFirst)
      std::reverse(children.begin(), children.end());
    for (QDomElement child : children) {
      if (!OwnKind.isEmpty() && child.tagName() == OwnKind) {
        // removeChild is not const, hence the temporary copy of the handle; it still acts on the
        // list's node in the document.
        QDomElement(List).removeChild(child);
        continue;
      }
      for (const QString &name : ElementTailNames(KindElement))
        RemoveChild(child, name);
    }
  };
  clean(FindChild(part, u"SAP-Roofs"_qs, false), u"QEL-SAP-Roof-Internal-Ceiling"_qs,
        u"QEL-Roof-Type"_qs, true);
  clean(FindChild(part, u"SAP-Floor-Dimensions"_qs, false), u"QEL-EXPOSED-SAP-Floor-Dimension"_qs,
        u"QEL-Floor-Type"_qs, true);
  clean(FindChild(part, u"SAP-Walls"_qs, false), QString(), u"QEL-Wall-Type"_qs, false);
}

void TEpcCleanup::CleanHeating() {
  QDomElement heating = FindChild(PropertyDetails(), u"SAP-Heating"_qs, true);
  RemoveChild(heating, u"QEL-InstWaterHeaterFuel"_qs);
}

void TEpcCleanup::CleanThermalBridges() {
  const QDomElement bridges = FindChild(FirstBuildingPart(), u"SAP-Thermal-Bridges"_qs, false);
  for (QDomElement bridge : ChildElements(bridges))
    RemoveChild(bridge, u"QEL-JunctionType"_qs);
}

void TEpcCleanup::CleanVentilation() {
  QDomElement ventilation = FindChild(PropertyDetails(), u"SAP-Ventilation"_qs, true);
  // One storey count plus five kinds of chimney or flue, each plain, Secondary and Other: 1 + 5 x
  // 3 = 16 names. A new kind needs all three of its names here.
  static const char *const names[] = {"QEL-No-Of-Storeys",
                                      "QEL-Open-Chimneys-Count",
                                      "QEL-Open-Chimneys-Count-Secondary",
                                      "QEL-Open-Chimneys-Count-Other",
                                      "QEL-Open-Flues-Count",
                                      "QEL-Open-Flues-Count-Secondary",
                                      "QEL-Open-Flues-Count-Other",
                                      "QEL-Closed-Flues-Count",
                                      "QEL-Closed-Flues-Count-Secondary",
                                      "QEL-Closed-Flues-Count-Other",
                                      "QEL-Boilers-Flues-Count",
                                      "QEL-Boilers-Flues-Count-Secondary",
                                      "QEL-Boilers-Flues-Count-Other",
                                      "QEL-Other-Flues-Count",
                                      "QEL-Other-Flues-Count-Secondary",
                                      "QEL-Other-Flues-Count-Other"};
  for (const char *name : names)
    RemoveChild(ventilation, QString::fromLatin1(name));
}

void TEpcCleanup::CleanPropertyDetails() {
  QDomElement details = PropertyDetails();
  RemoveChild(details, u"QEL-Property-Type"_qs);
}

void TEpcCleanup::RemoveProjectSection() {
  QDomElement root = FXMLDocument.documentElement();
  RemoveChild(root, u"QEL-SAP-Project"_qs);
}

void TEpcCleanup::RemoveEmptyInsuranceDetails() {
  // The Scottish document carries an empty insurance block, which no schema accepts; the block
  // itself is optional.
  QDomElement root = FXMLDocument.documentElement();
  const QDomElement insurance = root.firstChildElement(u"Insurance-Details"_qs);
  // Only child elements count as content, so a block holding nothing but white space or text is
  // removed too.
  if (!insurance.isNull() && insurance.firstChildElement().isNull())
    root.removeChild(insurance);
}

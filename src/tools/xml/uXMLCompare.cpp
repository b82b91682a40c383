/*
 * Pairs the nodes of two XML documents in one tree and counts how the pairs differ. Compare drops
 * the last result, filters both texts if asked to, builds the tree from document 1, walks document
 * 2 into it and counts last. That order matters: PairFile2Tree looks for partners among the
 * children BuildFile1Tree has made and adds a one-sided pair where it finds none. A status is not
 * stored; Status works it out from the two nodes at each call.
 */
#include "uXMLCompare.h"

#include "uDelphiFormat.h"
#include "uXmlToolSupport.h"

#include <initializer_list>

namespace {

const QString EnergyAssessmentName = QStringLiteral("Energy-Assessment");
const QString OpeningTypeName = QStringLiteral("SAP-Opening-Type");

bool IsDataBlockName(const QString &Name) {
  return Name == u"SAP10-Data" || Name == u"SAP2012-Data";
}

// The text of an opening type's "Name".
QString OpeningTypeNameOf(const QDomNode &OpeningType) {
  // A missing Name raises, but an empty one reads as an empty string, so two opening types with
  // empty names match. A Name that holds elements or several nodes raises too.
  const QDomElement name = OpeningType.firstChildElement(QStringLiteral("Name"));
  if (name.isNull())
    throw EXmlToolError(QStringLiteral("Element Name not found in %1").arg(OpeningType.nodeName()));
  if (!name.hasChildNodes())
    return QString();
  if (!IsTextElement(name))
    throw EXmlToolError(
        QStringLiteral("The Name of %1 is not a text value").arg(OpeningType.nodeName()));
  return TextOfTextElement(name);
}

// Deletes the first child node named exactly Name, when there is one.
void DeleteChild(QDomNode &Parent, const QString &Name) {
  for (QDomNode n = Parent.firstChild(); !n.isNull(); n = n.nextSibling())
    if (n.nodeName() == Name) {
      // The loop has to end here, because a removed node has no next sibling to go on from. A
      // further child of the same name stays.
      Parent.removeChild(n);
      return;
    }
}

void DeleteChildren(QDomNode &Parent, std::initializer_list<const char *> Names) {
  for (const char *name : Names)
    DeleteChild(Parent, QLatin1String(name));
}

QDomNode RequiredChild(const QDomNode &Parent, const QString &Name) {
  for (QDomNode n = Parent.firstChild(); !n.isNull(); n = n.nextSibling())
    if (n.nodeName() == Name)
      return n;
  throw EXmlToolError(QStringLiteral("Element %1 not found in %2").arg(Name, Parent.nodeName()));
}

} // namespace

// ---- TXMLNodeObject ----

TXMLNodeObject::TXMLNodeObject(TXMLNodeObject *Parent, const QDomNode &XmlFile1Node)
    : FParent(Parent), FXmlFile1Node(XmlFile1Node) {}

// The index is taken before the append, so it equals the position, and it stays right because
// children are only ever appended. The returned pointer survives later growth of the list, as the
// list holds pointers and not the pairs themselves.
TXMLNodeObject *TXMLNodeObject::AddChild(const QDomNode &XmlFile1Node) {
  auto child = std::make_unique<TXMLNodeObject>(this, XmlFile1Node);
  child->FIndexInParent = int(FChildren.size());
  FChildren.push_back(std::move(child));
  return FChildren.back().get();
}

bool TXMLNodeObject::CompareWithFile1(const QDomNode &aFile2Node) const {
  // A pair that came from document 2 alone takes no further partner.
  if (FXmlFile1Node.isNull())
    return false;
  const QString name1 = FXmlFile1Node.nodeName();
  const QString name2 = aFile2Node.nodeName();
  if (name1 == OpeningTypeName && name2 == OpeningTypeName)
    return OpeningTypeNameOf(FXmlFile1Node) == OpeningTypeNameOf(aFile2Node);
  if (IsDataBlockName(name1) && IsDataBlockName(name2))
    return true;
  return name1 == name2;
}

TXMLNodeObject *TXMLNodeObject::FindChildInFile1(const QDomNode &aFile2Node, int index) const {
  const bool openingType = aFile2Node.nodeName() == OpeningTypeName;
  int count = 0;
  for (const auto &child : FChildren) {
    if (!child->CompareWithFile1(aFile2Node))
      continue;
    // An opening type is known by its Name, so its order of occurrence is ignored. For other
    // nodes, index 1 skips the first match and returns the second.
    if (openingType || count == index)
      return child.get();
    ++count;
  }
  return nullptr;
}

// The result is the index for the next node of that name. If document 1 has two such children, the
// third from document 2 arrives with index 2, finds nothing and becomes a pair of its own.
int TXMLNodeObject::CountPairedSameName(const QDomNode &aFile2Node) const {
  const QString name = aFile2Node.nodeName();
  int count = 0;
  for (const auto &child : FChildren)
    if (!child->FXmlFile2Node.isNull() && child->FXmlFile2Node.nodeName() == name)
      ++count;
  return count;
}

TValueCompare TXMLNodeObject::Status() const {
  // Tested first, so that a flagged pair stays out of the counts even when document 2 has no
  // partner for it.
  if (FRootIsEnergyAssessment)
    return vcEnergyAssessmentGroup;
  if (FXmlFile1Node.isNull())
    return vcFile1Missing;
  if (FXmlFile2Node.isNull())
    return vcFile2Missing;
  const bool text1 = IsTextElement(FXmlFile1Node);
  const bool text2 = IsTextElement(FXmlFile2Node);
  if (text1 && text2) {
    const QString a = TextOfTextElement(FXmlFile1Node);
    const QString b = TextOfTextElement(FXmlFile2Node);
    if (a == b)
      return vcSame;
    double x = 0;
    double y = 0;
    // Both texts must convert, and the numbers must be exactly equal; there is no tolerance, so
    // "1.5" and "1.5001" are different.
    if (TryStrToFloat(a, x) && TryStrToFloat(b, y) && x == y)
      return vcNumberSame;
    return vcDifferent;
  }
  if (text1)
    return vcDifferent;
  // Two elements that both hold child elements end here: they have no finding of their own, since
  // their children carry the differences.
  return vcNotSet;
}

QString TXMLNodeObject::Name() const {
  if (!FXmlFile1Node.isNull())
    return FXmlFile1Node.nodeName();
  if (!FXmlFile2Node.isNull())
    return FXmlFile2Node.nodeName();
  return QString();
}

// ---- TCounts ----

void TCounts::Clear() {
  FNumberSameFormatDifferent = 0;
  FDifferent = 0;
  FFile1Missing = 0;
  FFile2Missing = 0;
}

// Adds to the present counters, so Clear must come first for a fresh result. A missing element
// counts once for itself and once for each pair below it: one with two text children adds 3.
void TCounts::Update(const TXMLNodeObject *aNodeItemRoot) {
  if (!aNodeItemRoot)
    return;
  switch (aNodeItemRoot->Status()) {
  case vcNumberSame:
    ++FNumberSameFormatDifferent;
    break;
  case vcDifferent:
    ++FDifferent;
    break;
  case vcFile1Missing:
    ++FFile1Missing;
    break;
  case vcFile2Missing:
    ++FFile2Missing;
    break;
  default:
    break;
  }
  for (const auto &child : aNodeItemRoot->Children())
    Update(child.get());
}

// ---- TXMLCompare ----

void TXMLCompare::SetXmlFilename1(const QString &Value) {
  // A file that does not read changes nothing.
  const QString text = Value.isEmpty() ? FXmlString1 : ReadXmlFileAsText(Value);
  FXmlFilename1 = Value;
  FXmlString1 = text;
}

void TXMLCompare::SetXmlFilename2(const QString &Value) {
  // An empty name keeps the present text and clears only the name.
  const QString text = Value.isEmpty() ? FXmlString2 : ReadXmlFileAsText(Value);
  FXmlFilename2 = Value;
  FXmlString2 = text;
}

QString TXMLCompare::StripNonGeometry(const QString &Xml) {
  QDomDocument document;
  ParseXmlText(document, Xml);
  // A QDomNode is a handle to shared data, so deleting through root, property or ventilation
  // changes the document that toString writes at the end.
  QDomNode root = document.documentElement();
  DeleteChildren(root, {"User-Interface-Name", "User-Interface-Version",
                        "ExternalDefinitions-Revision-Number", "Report-Header", "Energy-Assessment",
                        "QEL-SAP-Project", "Insurance-Details"});
  const QDomNode data = RequiredChild(root, QStringLiteral("SAP10-Data"));
  QDomNode property = RequiredChild(data, QStringLiteral("SAP-Property-Details"));
  DeleteChildren(property, {"SAP-Opening-Types", "SAP-Building-Parts", "Living-Area",
                            "Lowest-Storey-Area", "Orientation", "SAP-Flat-Details"});
  QDomNode ventilation = RequiredChild(property, QStringLiteral("SAP-Ventilation"));
  DeleteChildren(ventilation, {"QEL-Open-Chimneys-Count", "QEL-Open-Chimneys-Count-Secondary",
                               "QEL-Open-Chimneys-Count-Other", "QEL-Open-Flues-Count",
                               "QEL-Open-Flues-Count-Secondary", "QEL-Open-Flues-Count-Other",
                               "QEL-Closed-Flues-Count", "QEL-Closed-Flues-Count-Secondary",
                               "QEL-Closed-Flues-Count-Other", "QEL-Boilers-Flues-Count",
                               "QEL-Boilers-Flues-Count-Secondary", "QEL-Boilers-Flues-Count-Other",
                               "QEL-Other-Flues-Count", "QEL-Other-Flues-Count-Secondary",
                               "QEL-Other-Flues-Count-Other", "QEL-No-Of-Storeys", "Orientation"});
  return document.toString();
}

void TXMLCompare::BuildFile1Tree(TXMLNodeObject *aPair) {
  for (QDomNode c = aPair->XmlFile1Node().firstChild(); !c.isNull(); c = c.nextSibling()) {
    TXMLNodeObject *child = aPair->AddChild(c);
    // The flag passes from parent to child, so the whole subtree under the assessment carries it.
    child->SetRootIsEnergyAssessment(c.nodeName() == EnergyAssessmentName ||
                                     aPair->RootIsEnergyAssessment());
    // A text element is a leaf; going into it would make its text node a row of its own.
    if (!IsTextElement(c))
      BuildFile1Tree(child);
  }
}

void TXMLCompare::PairFile2Tree(TXMLNodeObject *aPair) {
  // This matters for the root only, as the recursive call below is already guarded by the same
  // test.
  if (IsTextElement(aPair->XmlFile2Node()))
    return;
  for (QDomNode c2 = aPair->XmlFile2Node().firstChild(); !c2.isNull(); c2 = c2.nextSibling()) {
    TXMLNodeObject *target = nullptr;
    if (!aPair->XmlFile1Node().isNull())
      target = aPair->FindChildInFile1(c2, aPair->CountPairedSameName(c2));
    if (!target)
      target = aPair->AddChild(QDomNode());
    target->SetXmlFile2Node(c2);
    if (!IsTextElement(c2))
      PairFile2Tree(target);
  }
}

void TXMLCompare::Compare() {
  // Nothing of the last result may outlive a comparison that fails.
  FNodeItemRoot.reset();
  FCounts.Clear();
  FXMLDocument1.clear();
  FXMLDocument2.clear();
  // The filter works on copies, so the stored texts stay whole and a later Compare can use the
  // other mode.
  QString text1 = FXmlString1;
  QString text2 = FXmlString2;
  if (FXMLCompareType == xctNonGeometry) {
    if (!text1.isEmpty())
      text1 = StripNonGeometry(text1);
    if (!text2.isEmpty())
      text2 = StripNonGeometry(text2);
  }
  // Only side 1 is required. With side 2 empty, the unflagged pairs all come out as missing in
  // file 2.
  if (text1.isEmpty())
    throw EXmlToolError(QStringLiteral("File 1 holds no XML to compare"));
  ParseXmlText(FXMLDocument1, text1);
  const QDomElement element1 = FXMLDocument1.documentElement();
  auto root = std::make_unique<TXMLNodeObject>(nullptr, element1);
  root->SetRootIsEnergyAssessment(element1.nodeName() == EnergyAssessmentName);
  BuildFile1Tree(root.get());
  if (!text2.isEmpty()) {
    ParseXmlText(FXMLDocument2, text2);
    // The two roots pair whatever their names.
    root->SetXmlFile2Node(FXMLDocument2.documentElement());
    PairFile2Tree(root.get());
  }
  FCounts.Update(root.get());
  // Handed over only when everything has succeeded; if a step above raises, the local tree is
  // freed and NodeItemRoot stays null.
  FNodeItemRoot = std::move(root);
}

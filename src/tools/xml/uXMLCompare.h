#pragma once
// Two XML documents side by side in one tree: the elements of document 2 are paired with those
// of document 1 (repeated elements by order of occurrence, opening types by their name, a SAP 10
// data block with a SAP 2012 one), every pair gets a status, and the findings are counted.
//
// The pairs refer to the nodes of the two documents (shared with the documents, never copied).
// Every Compare frees the whole previous tree of pairs: whoever shows it must let go of it first.

#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

enum TXMLCompareType : std::uint8_t {
  xctAll = 0,         // the documents whole
  xctNonGeometry = 1, // after StripNonGeometry
};

// The status of one pair.
enum TValueCompare : std::uint8_t {
  vcNotSet = 0,
  vcSame = 1,
  vcNumberSame = 2, // the same number written differently ("1.50" and "1.5")
  vcDifferent = 3,
  vcFile1Missing = 4,
  vcFile2Missing = 5,
  vcEnergyAssessmentGroup = 6, // at or below "Energy-Assessment" of document 1: never counted
};

// One row of the comparison: a node of document 1, a node of document 2, or both.
class TXMLNodeObject {
public:
  // Parent is not owned (null for the root).
  TXMLNodeObject(TXMLNodeObject *Parent, const QDomNode &XmlFile1Node);
  TXMLNodeObject(const TXMLNodeObject &) = delete;
  TXMLNodeObject &operator=(const TXMLNodeObject &) = delete;

  const std::vector<std::unique_ptr<TXMLNodeObject>> &Children() const { return FChildren; }
  TXMLNodeObject *Parent() const { return FParent; }
  // The position among the parent's children (0 for the root).
  int IndexInParent() const { return FIndexInParent; }
  const QDomNode &XmlFile1Node() const { return FXmlFile1Node; }
  const QDomNode &XmlFile2Node() const { return FXmlFile2Node; }
  void SetXmlFile2Node(const QDomNode &Node) { FXmlFile2Node = Node; }
  bool RootIsEnergyAssessment() const { return FRootIsEnergyAssessment; }
  void SetRootIsEnergyAssessment(bool Value) { FRootIsEnergyAssessment = Value; }

  // Appends a child pair (owned) and returns it.
  TXMLNodeObject *AddChild(const QDomNode &XmlFile1Node);

  // Whether this pair's document-1 node can take aFile2Node as its partner. Raises
  // EXmlToolError for an opening type without a readable "Name".
  bool CompareWithFile1(const QDomNode &aFile2Node) const;
  // The child pair aFile2Node is to join (the index-th that can take it; for an opening type
  // the first), or null.
  TXMLNodeObject *FindChildInFile1(const QDomNode &aFile2Node, int index) const;
  // Children already holding a document-2 node of aFile2Node's name.
  int CountPairedSameName(const QDomNode &aFile2Node) const;
  TValueCompare Status() const;

  // The document-1 name, else the document-2 name, else empty.
  QString Name() const;

private:
  std::vector<std::unique_ptr<TXMLNodeObject>> FChildren;
  TXMLNodeObject *FParent;
  int FIndexInParent = 0;
  QDomNode FXmlFile1Node;
  QDomNode FXmlFile2Node;
  bool FRootIsEnergyAssessment = false;
};

class TCounts {
public:
  void Clear();
  // Adds the status of every pair of the tree, the root included.
  void Update(const TXMLNodeObject *aNodeItemRoot);

  std::int32_t NumberSameFormatDifferent() const { return FNumberSameFormatDifferent; }
  std::int32_t Different() const { return FDifferent; }
  std::int32_t File1Missing() const { return FFile1Missing; }
  std::int32_t File2Missing() const { return FFile2Missing; }

private:
  std::int32_t FNumberSameFormatDifferent = 0;
  std::int32_t FDifferent = 0;
  std::int32_t FFile1Missing = 0;
  std::int32_t FFile2Missing = 0;
};

class TXMLCompare {
public:
  TXMLCompare() = default;
  TXMLCompare(const TXMLCompare &) = delete;
  TXMLCompare &operator=(const TXMLCompare &) = delete;

  // Compares the two texts; the result is NodeItemRoot and Counts. Raises EXmlToolError when a
  // document does not read, when side 1 holds no text, or (non-geometry mode) when a required
  // element is missing; NodeItemRoot is then null.
  void Compare();

  // The document without the header, assessment and geometry elements. Raises EXmlToolError
  // "Element %s not found in %s" when SAP10-Data, SAP-Property-Details or SAP-Ventilation is
  // missing.
  static QString StripNonGeometry(const QString &Xml);

  TXMLCompareType XMLCompareType() const { return FXMLCompareType; }
  void SetXMLCompareType(TXMLCompareType Value) { FXMLCompareType = Value; }
  const TCounts &Counts() const { return FCounts; }
  TXMLNodeObject *NodeItemRoot() const { return FNodeItemRoot.get(); }
  const QDomDocument &XMLDocument1() const { return FXMLDocument1; }
  const QDomDocument &XMLDocument2() const { return FXMLDocument2; }

  const QString &XmlFilename1() const { return FXmlFilename1; }
  const QString &XmlFilename2() const { return FXmlFilename2; }
  // Stores the name and, when it is not empty, reads the file into the side's text. A file that
  // cannot be read raises EXmlToolError and leaves name and text as they were.
  void SetXmlFilename1(const QString &Value);
  void SetXmlFilename2(const QString &Value);
  const QString &XmlString1() const { return FXmlString1; }
  const QString &XmlString2() const { return FXmlString2; }
  void SetXmlString1(const QString &Value) { FXmlString1 = Value; }
  void SetXmlString2(const QString &Value) { FXmlString2 = Value; }

private:
  static void BuildFile1Tree(TXMLNodeObject *aPair);
  static void PairFile2Tree(TXMLNodeObject *aPair);

  TXMLCompareType FXMLCompareType = xctAll;
  TCounts FCounts;
  std::unique_ptr<TXMLNodeObject> FNodeItemRoot;
  QDomDocument FXMLDocument1;
  QDomDocument FXMLDocument2;
  QString FXmlFilename1;
  QString FXmlFilename2;
  QString FXmlString1;
  QString FXmlString2;
};

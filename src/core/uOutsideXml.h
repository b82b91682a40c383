#pragma once
// The one gate for XML that comes from outside the program (EPC documents, dwellings inside
// project files, the replies of the calculation service and of the other services): it runs
// before any tree is built and refuses a document that has a DOCTYPE, nests elements deeper
// than 256, has an element with more than 1000 attributes, or is larger or holds more nodes
// than the limits of its kind. None of these documents has a DOCTYPE; without one there is no
// entity to expand, so a small document cannot grow into a large tree.
//
// A tree costs some hundreds of bytes a node whatever the text it came from (a 63 MB document
// of empty elements took 6.9 GB): the node count, not the size alone, bounds the memory of the
// reader that builds it. Nodes are elements, attributes, texts that are not only blanks,
// comments and processing instructions.
//
// The check takes time linear in the text. The attributes of a start tag are counted on the
// text itself before the stream reader parses the tag (its test for a repeated attribute takes
// time quadratic in their number); depth, nodes, the DOCTYPE and well-formedness are taken from
// a QXmlStreamReader pass. A document that is not well-formed is reported here with the stream
// reader's message, so a tree is only ever built from a document the check has read to its end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

constexpr int OutsideXmlMaxDepth = 256;
constexpr int OutsideXmlMaxAttributes = 1000;

struct TOutsideXmlLimits {
  qint64 MaxSize;  // characters of a text, bytes of a file
  qint64 MaxNodes; // elements, attributes, texts, comments and processing instructions
};

// Ten times the largest real documents of each kind, rounded up. The national schemas' samples:
// the largest EPC document is 28,048 bytes with 1,024 nodes (the Scottish sample), the largest
// calculation reply is the compliance report, 25,976 bytes with 869 nodes.
//
// An EPC document, or a SAP 10 dwelling block of a project file, which carries its calculation
// results (a reply) as one text besides the document.
constexpr TOutsideXmlLimits OutsideXmlEpcLimits{qint64(1) << 20, 12000};
// A reply of the SAP 10 calculation service: a compliance report, or for the ratings an EPC
// document with its ratings filled in.
constexpr TOutsideXmlLimits OutsideXmlCalcReplyLimits{qint64(512) << 10, 12000};
// The dwelling blocks of one project file together: a thousand dwellings of the largest size
// with their results.
constexpr TOutsideXmlLimits OutsideXmlProjectLimits{qint64(64) << 20, 1500000};
// Any other XML from outside (exports of other programs, other services' replies, the
// developer tools' documents).
constexpr TOutsideXmlLimits OutsideXmlDocumentLimits{qint64(64) << 20, 2000000};
// The largest size of any kind.
constexpr qint64 OutsideXmlMaxSize = OutsideXmlDocumentLimits.MaxSize;

struct TOutsideXmlCheck {
  enum TOutcome { xcAccepted, xcRefused, xcNotWellFormed };
  TOutcome Outcome = xcAccepted;
  // Refused: the limit the document breaks; not well-formed: the stream reader's message.
  QString Message;
  // Where, from 1; 0 for a refusal of the whole document (its size).
  qint64 Line = 0;
  qint64 Column = 0;
  // Accepted: the nodes the document holds (for limits over several documents).
  qint64 Nodes = 0;

  bool Accepted() const { return Outcome == xcAccepted; }
  // "Message (line L, column C)", or the message alone when it has no position.
  QString Text() const;
};

// NamespaceProcessing as the tree will be built, so that the message of a document that is not
// well-formed is the one the tree builder would give.
TOutsideXmlCheck CheckOutsideXml(const QString &Xml, bool NamespaceProcessing = false,
                                 const TOutsideXmlLimits &Limits = OutsideXmlDocumentLimits);
// Bytes in the encoding their declaration or byte-order mark gives (UTF-8 without either).
TOutsideXmlCheck CheckOutsideXml(const QByteArray &Xml, bool NamespaceProcessing = false,
                                 const TOutsideXmlLimits &Limits = OutsideXmlDocumentLimits);
// The size limit alone, for a file before it is read or a text before it is gathered.
TOutsideXmlCheck CheckOutsideXmlSize(qint64 Size,
                                     const TOutsideXmlLimits &Limits = OutsideXmlDocumentLimits);
// The node limit alone, for a count summed over several documents.
TOutsideXmlCheck CheckOutsideXmlNodes(qint64 Nodes, const TOutsideXmlLimits &Limits);

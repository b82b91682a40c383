#pragma once
// The one gate for XML that comes from outside the program (EPC documents, dwellings inside
// project files, the replies of the calculation service and of the other services): it runs
// before any tree is built and refuses a document that has a DOCTYPE, nests elements deeper
// than 256, has an element with more than 1000 attributes or is larger than 64 MB. None of
// these documents has a DOCTYPE; without one there is no entity to expand, so a small document
// cannot grow into a large tree.
//
// The check takes time linear in the text. The attributes of a start tag are counted on the
// text itself before the stream reader parses the tag (its test for a repeated attribute takes
// time quadratic in their number); depth, the DOCTYPE and well-formedness are taken from a
// QXmlStreamReader pass. A document that is not well-formed is reported here with the stream
// reader's message, so a tree is only ever built from a document the check has read to its end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

constexpr int OutsideXmlMaxDepth = 256;
constexpr int OutsideXmlMaxAttributes = 1000;
// Characters of a text, bytes of a file.
constexpr qint64 OutsideXmlMaxSize = qint64(64) * 1024 * 1024;

struct TOutsideXmlCheck {
  enum TOutcome { xcAccepted, xcRefused, xcNotWellFormed };
  TOutcome Outcome = xcAccepted;
  // Refused: the limit the document breaks; not well-formed: the stream reader's message.
  QString Message;
  // Where, from 1; 0 for a refusal of the whole document (its size).
  qint64 Line = 0;
  qint64 Column = 0;

  bool Accepted() const { return Outcome == xcAccepted; }
  // "Message (line L, column C)", or the message alone when it has no position.
  QString Text() const;
};

// NamespaceProcessing as the tree will be built, so that the message of a document that is not
// well-formed is the one the tree builder would give.
TOutsideXmlCheck CheckOutsideXml(const QString &Xml, bool NamespaceProcessing = false);
// Bytes in the encoding their declaration or byte-order mark gives (UTF-8 without either).
TOutsideXmlCheck CheckOutsideXml(const QByteArray &Xml, bool NamespaceProcessing = false);
// The size limit alone, for a file before it is read or a text before it is gathered.
TOutsideXmlCheck CheckOutsideXmlSize(qint64 Size);

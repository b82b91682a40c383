#pragma once
// Reading the XML the developer tools show and compare: documents from the calculation service,
// files a maintainer picks or drops, the national schema files. Every one passes the gate for
// outside XML (uOutsideXml.h) first: no document type declaration is ever read (so no DTD and no
// entity, external or internal), and the bounded nesting keeps the tools' recursive walks within
// their stack.

#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <stdexcept>

// A document the tools could not read: the text says why (the XML reader's message, a missing
// element, a refused document type).
class EXmlToolError : public std::runtime_error {
public:
  explicit EXmlToolError(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// Parses Text into Document (without namespace processing: node names keep their prefixes);
// blanks before the first markup are skipped. Raises EXmlToolError with the gate's or the
// reader's message and position; Document is then empty.
void ParseXmlText(QDomDocument &Document, const QString &Text);
// The same for the bytes of a file: the document's own declaration names the encoding.
void ParseXmlBytes(QDomDocument &Document, const QByteArray &Bytes);

// The whole file as text: a byte-order mark decides the encoding, else UTF-8 when the bytes are
// valid UTF-8, else Windows-1252. Raises EXmlToolError when the file cannot be read.
QString ReadXmlFileAsText(const QString &FileName);
// The file's bytes; raises EXmlToolError when it cannot be read.
QByteArray ReadXmlFileBytes(const QString &FileName);

// An element whose only child is one text (or CDATA) node.
bool IsTextElement(const QDomNode &Node);
// The text of a text element; empty for any other node.
QString TextOfTextElement(const QDomNode &Node);
// The node name without its prefix.
QString LocalNameOf(const QDomNode &Node);
// The first child element whose name without prefix is LocalName.
QDomElement FirstChildByLocalName(const QDomNode &Parent, const QString &LocalName);

#include "uXmlToolSupport.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

// Refuses a document type declaration and nesting past the bound; the XML reader reports every
// other fault itself when the tree is built.
template <class Input> void CheckOutline(const Input &Xml) {
  QXmlStreamReader reader(Xml);
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
      throw EXmlToolError(QStringLiteral("The document has a document type declaration (DOCTYPE), "
                                         "which the tools do not read (line %1)")
                              .arg(reader.lineNumber()));
    case QXmlStreamReader::StartElement:
      if (++depth > MaxXmlToolDepth)
        throw EXmlToolError(QStringLiteral("The document is nested deeper than %1 levels (line %2)")
                                .arg(MaxXmlToolDepth)
                                .arg(reader.lineNumber()));
      break;
    case QXmlStreamReader::EndElement:
      --depth;
      break;
    default:
      break;
    }
  }
  // A malformed document is left to the tree's reader, whose message names the fault.
}

template <class Input> void Parse(QDomDocument &Document, const Input &Xml) {
  Document.clear();
  CheckOutline(Xml);
  QString error;
  int line = 0;
  int column = 0;
  if (!Document.setContent(Xml, false, &error, &line, &column)) {
    Document.clear();
    throw EXmlToolError(QStringLiteral("%1 (line %2, column %3)").arg(error).arg(line).arg(column));
  }
}

} // namespace

void ParseXmlText(QDomDocument &Document, const QString &Text) {
  // Blanks (and a byte-order mark) before the declaration, as texts pasted or passed on carry
  // them, are no part of the document.
  qsizetype start = 0;
  while (start < Text.size() && (Text.at(start).isSpace() || Text.at(start) == QChar(0xFEFF)))
    ++start;
  Parse(Document, start == 0 ? Text : Text.mid(start));
}

void ParseXmlBytes(QDomDocument &Document, const QByteArray &Bytes) {
  Parse(Document, Bytes);
}

QByteArray ReadXmlFileBytes(const QString &FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EXmlToolError(
        QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
  return file.readAll();
}

QString ReadXmlFileAsText(const QString &FileName) {
  const QByteArray bytes = ReadXmlFileBytes(FileName);
  if (const auto bom = QStringConverter::encodingForData(bytes)) {
    QStringDecoder decoder(*bom);
    return decoder.decode(bytes);
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError())
    return text;
  QStringDecoder ansi("windows-1252");
  return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

bool IsTextElement(const QDomNode &Node) {
  if (!Node.isElement())
    return false;
  const QDomNode child = Node.firstChild();
  return !child.isNull() && child.nextSibling().isNull() &&
         (child.isText() || child.isCDATASection());
}

QString TextOfTextElement(const QDomNode &Node) {
  return IsTextElement(Node) ? Node.firstChild().nodeValue() : QString();
}

QString LocalNameOf(const QDomNode &Node) {
  const QString name = Node.nodeName();
  const qsizetype colon = name.indexOf(u':');
  return colon < 0 ? name : name.mid(colon + 1);
}

QDomElement FirstChildByLocalName(const QDomNode &Parent, const QString &LocalName) {
  for (QDomElement e = Parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (LocalNameOf(e) == LocalName)
      return e;
  return QDomElement();
}

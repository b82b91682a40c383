#include "uXmlToolSupport.h"

#include "uOutsideXml.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

// The gate for outside XML refuses a DOCTYPE (so no DTD and no entity is ever read), deep
// nesting and oversized documents, and reports one that is not well-formed, before a tree is
// built.
template <class Input> void Parse(QDomDocument &Document, const Input &Xml) {
  Document.clear();
  const TOutsideXmlCheck check = CheckOutsideXml(Xml);
  if (!check.Accepted())
    throw EXmlToolError(check.Text());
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

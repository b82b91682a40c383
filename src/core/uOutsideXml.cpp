/*
 * Checks a document in three steps, cheapest first: its size, a scan of the raw markup, then a
 * pass of the stream reader that counts depth and nodes. The first step that does not accept gives
 * the result. The scan has to come before the reader, which takes in a whole start tag with its
 * attributes at once. The two CheckOutsideXml overloads differ in how the scan gets its
 * characters.
 */
#include "uOutsideXml.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cstring>

namespace {

// "64 MB (67,108,864 bytes)": the megabytes are binary ones, the bytes say it exactly.
QString Amount(qint64 N, const char *Unit) {
  QString digits = QString::number(N);
  // Works from the right so that the positions still to come stay valid: 1048576 becomes 1048,576
  // and then 1,048,576. Stopping at 0 keeps a comma from leading a number such as 524,288.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, QLatin1Char(','));
  return digits + QLatin1Char(' ') + QLatin1String(Unit);
}

QString TooLargeText(qint64 MaxSize) {
  const QString bytes = Amount(MaxSize, "bytes");
  // Megabytes are tried first because a whole number of them is also a whole number of kilobytes.
  // A limit of 524288 fails this test and reads as 512 KB.
  if (MaxSize % (qint64(1) << 20) == 0)
    return QStringLiteral("The XML document is larger than %1 MB (%2)")
        .arg(MaxSize >> 20)
        .arg(bytes);
  if (MaxSize % (qint64(1) << 10) == 0)
    return QStringLiteral("The XML document is larger than %1 KB (%2)")
        .arg(MaxSize >> 10)
        .arg(bytes);
  return QStringLiteral("The XML document is larger than %1").arg(bytes);
}

QString TooManyNodesText(qint64 MaxNodes) {
  return QStringLiteral("The XML document holds more than %1 elements, attributes and texts")
      .arg(Amount(MaxNodes, "").trimmed());
}
const char *const MsgDoctype =
    "The XML document has a DOCTYPE declaration, which is not accepted in this document";
// The 256 here and the 1000 below are typed out, so change them together with OutsideXmlMaxDepth
// and OutsideXmlMaxAttributes.
const char *const MsgTooDeep = "The XML document nests elements more than 256 deep";
const char *const MsgTooManyAttributes =
    "An element of the XML document has more than 1000 attributes";

TOutsideXmlCheck Refused(const QString &Message, qint64 Line = 0, qint64 Column = 0) {
  TOutsideXmlCheck c;
  c.Outcome = TOutsideXmlCheck::xcRefused;
  c.Message = Message;
  c.Line = Line;
  c.Column = Column;
  return c;
}

// Walks the markup of the text without parsing it, to count the attributes of every start tag
// before the stream reader sees it, and to stop at a DOCTYPE. On text that is not XML it may
// stop early: the stream reader then stops at the same place with its own message.
template <class C> TOutsideXmlCheck ScanStartTags(const C *s, qsizetype n) {
  qint64 line = 1;
  // Index of the first character of the current line. A tag at index 12 in a line that starts at
  // 10 is in column 3.
  qsizetype lineStart = 0;
  const auto at = [&](qsizetype i, const char *lit) {
    for (qsizetype k = 0; lit[k]; ++k)
      if (i + k >= n || s[i + k] != C(lit[k]))
        return false;
    return true;
  };
  const auto newLine = [&](qsizetype i) {
    if (s[i] == C('\n')) {
      ++line;
      lineStart = i + 1;
    }
  };
  // Moves i just past the next Lit; false at the end of the text.
  const auto skipPast = [&](qsizetype &i, const char *lit) {
    const auto len = qsizetype(std::strlen(lit));
    for (; i < n; ++i) {
      if (at(i, lit)) {
        i += len;
        return true;
      }
      // Skipped characters still have to be counted for line ends, or later positions would be
      // wrong.
      newLine(i);
    }
    return false;
  };

  qsizetype i = 0;
  while (i < n) {
    if (s[i] != C('<')) {
      newLine(i);
      ++i;
      continue;
    }
    const qint64 tagLine = line;
    const qint64 tagColumn = i - lineStart + 1;
    bool more = true;
    // The longer openers must be tested before the bare "<!". Comments and CDATA are skipped
    // whole, so markup quoted inside them is not taken for tags.
    if (at(i, "<!--")) {
      i += 4;
      more = skipPast(i, "-->");
    } else if (at(i, "<![CDATA[")) {
      i += 9;
      more = skipPast(i, "]]>");
    } else if (at(i, "<!DOCTYPE")) {
      return Refused(QString::fromLatin1(MsgDoctype), tagLine, tagColumn);
    } else if (at(i, "<!")) {
      // Ends the scan without refusing; the stream reader judges the rest.
      more = false;
    } else if (at(i, "<?")) {
      i += 2;
      more = skipPast(i, "?>");
    } else if (at(i, "</")) {
      i += 2;
      more = skipPast(i, ">");
    } else {
      // A start tag: each attribute has exactly one "=" outside the quoted values.
      int attributes = 0;
      // The quote that opened the current value, or 0 outside one. In <a b="1=2>" c='3'> the inner
      // "=" and ">" are passed over and the count is 2.
      C quote = 0;
      for (++i; i < n; ++i) {
        const C t = s[i];
        newLine(i);
        if (quote) {
          if (t == quote)
            quote = 0;
        } else if (t == C('"') || t == C('\'')) {
          quote = t;
        } else if (t == C('=')) {
          // The 1000th attribute passes and the 1001st refuses.
          if (++attributes > OutsideXmlMaxAttributes)
            return Refused(QString::fromLatin1(MsgTooManyAttributes), tagLine, tagColumn);
        } else if (t == C('>')) {
          ++i;
          break;
        } else if (t == C('<')) {
          break; // not XML; the stream reader reports it
        }
      }
    }
    if (!more)
      break;
  }
  // Means no more than that nothing was refused; the callers still have to run StreamPass.
  return {};
}

TOutsideXmlCheck StreamPass(QXmlStreamReader &Reader, const TOutsideXmlLimits &Limits) {
  int depth = 0;
  qint64 nodes = 0;
  const auto tooMany = [&] {
    return Refused(TooManyNodesText(Limits.MaxNodes), Reader.lineNumber(), Reader.columnNumber());
  };
  // The loop also ends on a parse error, which is why hasError is asked afterwards.
  while (!Reader.atEnd()) {
    switch (Reader.readNext()) {
    // Tested again on the reader's tokens, since the scan may have stopped early.
    case QXmlStreamReader::DTD:
      return Refused(QString::fromLatin1(MsgDoctype), Reader.lineNumber(), Reader.columnNumber());
    case QXmlStreamReader::StartElement: {
      if (++depth > OutsideXmlMaxDepth)
        return Refused(QString::fromLatin1(MsgTooDeep), Reader.lineNumber(), Reader.columnNumber());
      // With namespace processing on, the reader lists xmlns declarations apart from the
      // attributes; the sum counts them either way.
      const qint64 attributes = Reader.attributes().size() + Reader.namespaceDeclarations().size();
      if (attributes > OutsideXmlMaxAttributes)
        return Refused(QString::fromLatin1(MsgTooManyAttributes), Reader.lineNumber(),
                       Reader.columnNumber());
      // An element with three attributes adds 4. Testing the limit inside the loop stops a huge
      // document before it is read to its end.
      nodes += 1 + attributes;
      if (nodes > Limits.MaxNodes)
        return tooMany();
      break;
    }
    case QXmlStreamReader::EndElement:
      // Cannot fall below zero, as the reader reports an unmatched end tag as an error. An empty
      // element gives both a start and an end.
      --depth;
      break;
    case QXmlStreamReader::Characters:
      // Blanks between elements make no node of the tree.
      if (!Reader.isWhitespace() && ++nodes > Limits.MaxNodes)
        return tooMany();
      break;
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
    case QXmlStreamReader::EntityReference:
      if (++nodes > Limits.MaxNodes)
        return tooMany();
      break;
    default:
      break;
    }
  }
  if (Reader.hasError()) {
    TOutsideXmlCheck c;
    c.Outcome = TOutsideXmlCheck::xcNotWellFormed;
    c.Message = Reader.errorString();
    c.Line = Reader.lineNumber();
    c.Column = Reader.columnNumber();
    return c;
  }
  TOutsideXmlCheck accepted;
  // Set on acceptance alone, so a sum over several documents must be made from accepted results.
  accepted.Nodes = nodes;
  return accepted;
}

} // namespace

QString TOutsideXmlCheck::Text() const {
  if (Line <= 0)
    return Message;
  return QStringLiteral("%1 (line %2, column %3)").arg(Message).arg(Line).arg(Column);
}

TOutsideXmlCheck CheckOutsideXmlSize(qint64 Size, const TOutsideXmlLimits &Limits) {
  // A size equal to the limit is accepted.
  return Size > Limits.MaxSize ? Refused(TooLargeText(Limits.MaxSize)) : TOutsideXmlCheck();
}

TOutsideXmlCheck CheckOutsideXmlNodes(qint64 Nodes, const TOutsideXmlLimits &Limits) {
  return Nodes > Limits.MaxNodes ? Refused(TooManyNodesText(Limits.MaxNodes)) : TOutsideXmlCheck();
}

TOutsideXmlCheck CheckOutsideXml(const QString &Xml, bool NamespaceProcessing,
                                 const TOutsideXmlLimits &Limits) {
  TOutsideXmlCheck c = CheckOutsideXmlSize(Xml.size(), Limits);
  if (!c.Accepted())
    return c;
  // The pointer refers to the string's own UTF-16 data, so nothing is copied.
  c = ScanStartTags(reinterpret_cast<const char16_t *>(Xml.utf16()), Xml.size());
  if (!c.Accepted())
    return c;
  QXmlStreamReader reader(Xml);
  reader.setNamespaceProcessing(NamespaceProcessing);
  return StreamPass(reader, Limits);
}

TOutsideXmlCheck CheckOutsideXml(const QByteArray &Xml, bool NamespaceProcessing,
                                 const TOutsideXmlLimits &Limits) {
  TOutsideXmlCheck c = CheckOutsideXmlSize(Xml.size(), Limits);
  if (!c.Accepted())
    return c;
  // Markup is ASCII in UTF-8 and the single-byte code pages; UTF-16 and UTF-32 are decoded.
  const auto wide = QStringConverter::encodingForData(Xml, u'<');
  // No detected encoding also leads to the byte scan below.
  if (wide && *wide != QStringConverter::Utf8) {
    // The decoded text must outlive the scan, which reads it through a bare pointer.
    const QString text = QStringDecoder(*wide).decode(Xml);
    c = ScanStartTags(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
  } else {
    c = ScanStartTags(Xml.constData(), Xml.size());
  }
  if (!c.Accepted())
    return c;
  // The reader gets the original bytes, not the decoded text, so it works out the encoding itself.
  QXmlStreamReader reader(Xml);
  reader.setNamespaceProcessing(NamespaceProcessing);
  return StreamPass(reader, Limits);
}

/*
 * Turns values into XML text and collects the document as a list of lines. In WriteElement a value
 * is checked for characters XML cannot hold, trimmed on request, escaped and appended to FXML, and
 * a value that fails the check is also noted in FUncarried. The escaper and the checks share one
 * character test and the same surrogate rule, so what is dropped is also what gets reported. Both
 * lists only grow here; a derived class has to clear them before it starts another document.
 */
#include "uXML_Base_Generation.h"

#include <QStringView>
#include <algorithm>
#include <initializer_list>

namespace {

// Works on single UTF-16 units and lets surrogates through, so callers must test for unpaired ones
// themselves.
bool IsXmlChar(char16_t c) {
  if (c < 0x20)
    return c == 0x09 || c == 0x0A || c == 0x0D;
  return c != 0xFFFE && c != 0xFFFF;
}

// A surrogate is not plain even in a valid pair, because judging it needs its neighbour; the slow
// path of XmlEscape does that.
bool IsPlain(char16_t c) {
  switch (c) {
  case u'&':
  case u'>':
  case u'<':
  case u'\'':
  case u'"':
  case u'\r':
    return false;
  default:
    return IsXmlChar(c) && !QChar::isSurrogate(c);
  }
}

// One line of the document from its pieces, with a single allocation.
QString Line(std::initializer_list<QStringView> Pieces) {
  // The string is created uninitialised, so this sum must match exactly what the copy loop writes.
  qsizetype size = 0;
  for (const QStringView piece : Pieces)
    size += piece.size();
  QString line(size, Qt::Uninitialized);
  QChar *out = line.data();
  for (const QStringView piece : Pieces)
    out = std::copy(piece.begin(), piece.end(), out);
  return line;
}

} // namespace

QString XmlEscape(const QString &Text) {
  // Most values hold nothing to escape or drop: those go out as they are, without a copy.
  if (std::all_of(Text.begin(), Text.end(), [](QChar c) { return IsPlain(c.unicode()); }))
    return Text;
  QString out;
  out.reserve(Text.size() + 16);
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = Text.at(i).unicode();
    if (QChar::isHighSurrogate(c)) {
      // A high half counts only with a low half right after it. The index then steps over the
      // second half, so the low-surrogate test below meets unpaired ones only.
      if (i + 1 < n && QChar::isLowSurrogate(Text.at(i + 1).unicode())) {
        out += Text.at(i);
        out += Text.at(++i);
      }
      continue;
    }
    if (QChar::isLowSurrogate(c) || !IsXmlChar(c))
      continue;
    switch (c) {
    case u'&':
      out += u"&amp;";
      break;
    case u'>':
      out += u"&gt;";
      break;
    case u'<':
      out += u"&lt;";
      break;
    case u'\'':
      out += u"&apos;";
      break;
    case u'"':
      out += u"&quot;";
      break;
    case u'\r':
      out += u"&#13;";
      break;
    default:
      out += QChar(c);
    }
  }
  return out;
}

// A carriage return counts as carried, because XmlEscape writes it as a reference and does not
// drop it.
bool XmlCarries(const QString &Text) {
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = Text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(Text.at(i + 1).unicode()))
      ++i;
    else if (QChar::isSurrogate(c) || !IsXmlChar(c))
      return false;
  }
  return true;
}

QString XmlUncarriedCharacter(const QString &Text) {
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = Text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(Text.at(i + 1).unicode())) {
      ++i;
      continue;
    }
    if (!QChar::isSurrogate(c) && IsXmlChar(c))
      continue;
    // Padded to four hex digits: 0x1 becomes U+0001 and 0xFFFE becomes U+FFFE.
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    if (QChar::isSurrogate(c))
      return QStringLiteral("half of a character (%1)").arg(code);
    if (c < 0x20)
      return QStringLiteral("the control character %1").arg(code);
    return QStringLiteral("the non-character %1").arg(code);
  }
  return QString();
}

QString XmlTrim(const QString &Text) {
  qsizetype first = 0;
  qsizetype last = Text.size();
  // The empty test comes first because front() and back() need at least one character.
  if (last == 0 || (Text.front().unicode() > u' ' && Text.back().unicode() > u' '))
    return Text;
  while (first < last && Text.at(first).unicode() <= u' ')
    ++first;
  while (last > first && Text.at(last - 1).unicode() <= u' ')
    --last;
  return Text.mid(first, last - first);
}

QString XmlReal(double Value, int Decimals) {
  char buffer[FixedCharsCapacity];
  const int count = FixedChars(Value, Decimals, buffer);
  // With one decimal, -0.04 comes out as "-0.0" and is returned as "0.0", while -0.06 comes out as
  // "-0.1" and keeps its sign.
  if (buffer[0] == '-') {
    bool allZero = true;
    for (int i = 1; i < count && allZero; ++i)
      allZero = buffer[i] == '0' || buffer[i] == '.';
    if (allZero)
      return QString::fromLatin1(buffer + 1, count - 1);
  }
  return QString::fromLatin1(buffer, count);
}

QString XmlBool(bool Value) {
  return Value ? QStringLiteral("true") : QStringLiteral("false");
}

QString XmlYesNo(bool Value) {
  return Value ? QStringLiteral("Y") : QStringLiteral("N");
}

QString XmlDate(TDateTime Value) {
  return FormatDateTime(QStringLiteral("yyyy-mm-dd"), Value);
}

QString XmlGeneralNumber(double Value) {
  return FloatToStr(Value);
}

void TXML_Base_Generation::WriteOpenTag(const QString &Prefix, const QString &Name) {
  FXML.append(Line({u"<", Prefix, Name, u">"}));
}

void TXML_Base_Generation::WriteCloseTag(const QString &Prefix, const QString &Name) {
  FXML.append(Line({u"</", Prefix, Name, u">"}));
}

void TXML_Base_Generation::WriteEmptyElement(const QString &Prefix, const QString &Name) {
  FXML.append(Line({u"<", Prefix, Name, u" />"}));
}

void TXML_Base_Generation::WriteElement(const QString &Prefix, const QString &Name,
                                        const QString &Value, bool Trim) {
  // Trimming removes controls at the ends as well: the whole value is looked at.
  if (!XmlCarries(Value))
    FUncarried.append({Name, Value});
  const QString escaped = XmlEscape(Trim ? XmlTrim(Value) : Value);
  // Tested after escaping and not before, so a value made up solely of dropped characters also
  // becomes an empty element.
  if (escaped.isEmpty()) {
    WriteEmptyElement(Prefix, Name);
    return;
  }
  FXML.append(Line({u"<", Prefix, Name, u">", escaped, u"</", Prefix, Name, u">"}));
}

/*
 * Builds JSON as plain text, reads members back out of parsed QJsonObject values, and turns bytes
 * into wrapped Base64. A TJsonObject holds names next to finished JSON text, so nested objects and
 * arrays are rendered when they are added, and later changes to them do not reach the parent. The
 * typed writers drop default values unless FWriteJsonAnyway is set. The static readers return that
 * same default for a missing member, so a dropped pair reads back unchanged.
 */
#include "uJsonReadWrite.h"

#include "uDelphiFormat.h"

#include <QFile>
#include <QJsonValue>
#include <cmath>

namespace {

// Base64 lines of at most 76 characters.
QStringList Base64Lines(const QByteArray &bytes) {
  // Empty input gives an empty list, not one empty line. 58 bytes encode to 80 characters, which
  // become lines of 76 and 4.
  const QString all = QString::fromLatin1(bytes.toBase64());
  QStringList lines;
  for (qsizetype i = 0; i < all.size(); i += 76)
    lines.append(all.mid(i, 76));
  return lines;
}

// JSON has no spelling for NaN or infinity, so both are written as 0 to keep the document
// parseable.
QString JsonNumber(double value) {
  return std::isfinite(value) ? FloatToStr(value) : QStringLiteral("0");
}

} // namespace

// Works on UTF-16 units, so a surrogate pair passes through as its two halves in order. Quotes,
// backslashes and control characters are escaped; other characters stay as they are.
QString JsonQuote(const QString &text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (QChar c : text) {
    switch (c.unicode()) {
    case '"':
      out += QLatin1String("\\\"");
      break;
    case '\\':
      out += QLatin1String("\\\\");
      break;
    case '\b':
      out += QLatin1String("\\b");
      break;
    case '\f':
      out += QLatin1String("\\f");
      break;
    case '\n':
      out += QLatin1String("\\n");
      break;
    case '\r':
      out += QLatin1String("\\r");
      break;
    case '\t':
      out += QLatin1String("\\t");
      break;
    default:
      if (c.unicode() < 0x20)
        out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
      else
        out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

// An empty vector still adds the pair, as [].
void TJsonObject::AddArray(const QString &name, const std::vector<TJsonObject> &items) {
  QString text = QStringLiteral("[");
  for (size_t i = 0; i < items.size(); ++i) {
    if (i)
      text += QLatin1Char(',');
    text += items[i].ToJson();
  }
  text += QLatin1Char(']');
  AddRaw(name, text);
}

// Names are quoted here but values are inserted verbatim, so whatever goes to AddRaw must already
// be valid JSON text. A name added twice is printed twice.
QString TJsonObject::ToJson() const {
  QString text = QStringLiteral("{");
  for (size_t i = 0; i < FPairs.size(); ++i) {
    if (i)
      text += QLatin1Char(',');
    text += JsonQuote(FPairs[i].first);
    text += QLatin1Char(':');
    text += FPairs[i].second;
  }
  text += QLatin1Char('}');
  return text;
}

void TJsonReadWrite::AddStringPair(TJsonObject &o, const QString &name,
                                   const QString &value) const {
  if (!value.isEmpty() || FWriteJsonAnyway)
    o.AddRaw(name, JsonQuote(value));
}

void TJsonReadWrite::AddIntegerPair(TJsonObject &o, const QString &name, int value) const {
  if (value != 0 || FWriteJsonAnyway)
    o.AddRaw(name, QString::number(value));
}

void TJsonReadWrite::AddFloatPair(TJsonObject &o, const QString &name, double value) const {
  // NaN differs from 0.0 and is therefore written, as 0; negative zero equals 0.0 and is left out.
  if (value != 0.0 || FWriteJsonAnyway)
    o.AddRaw(name, JsonNumber(value));
}

// The value is a JSON string, not a JSON boolean; GetBoolPair accepts either form.
void TJsonReadWrite::AddBoolPair(TJsonObject &o, const QString &name, bool value) const {
  if (value)
    o.AddRaw(name, JsonQuote(QStringLiteral("true")));
  else if (FWriteJsonAnyway)
    o.AddRaw(name, JsonQuote(QStringLiteral("false")));
}

QString TJsonReadWrite::GetStringPair(const QJsonObject &o, const QString &name) {
  if (!o.contains(name))
    return QString();
  const QJsonValue v = o.value(name);
  switch (v.type()) {
  case QJsonValue::String:
    return v.toString();
  case QJsonValue::Double:
    return JsonNumber(v.toDouble());
  case QJsonValue::Bool:
    return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Null:
    return QStringLiteral("null");
  default:
    throw EConvertError(QStringLiteral("Conversion from %1 to string is not supported")
                            .arg(v.isArray() ? QStringLiteral("array") : QStringLiteral("object")));
  }
}

int TJsonReadWrite::GetIntegerPair(const QJsonObject &o, const QString &name) {
  if (!o.contains(name))
    return 0;
  const QJsonValue v = o.value(name);
  if (v.isDouble()) {
    const double d = v.toDouble();
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. 2.5 and 2147483648 both raise.
    if (d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0)
      throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(JsonNumber(d)));
    return int(d);
  }
  if (v.isString())
    return StrToInt(v.toString().trimmed());
  // A boolean or null is named in this message; for an array or object GetStringPair raises its
  // own error first.
  throw EConvertError(
      QStringLiteral("'%1' is not a valid integer value").arg(GetStringPair(o, name)));
}

double TJsonReadWrite::GetFloatPair(const QJsonObject &o, const QString &name) {
  if (!o.contains(name))
    return 0.0;
  const QJsonValue v = o.value(name);
  if (v.isDouble())
    return v.toDouble();
  if (v.isString())
    return StrToFloat(v.toString().trimmed());
  throw EConvertError(
      QStringLiteral("'%1' is not a valid floating point value").arg(GetStringPair(o, name)));
}

bool TJsonReadWrite::GetBoolPair(const QJsonObject &o, const QString &name) {
  if (!o.contains(name))
    return false;
  const QJsonValue v = o.value(name);
  if (v.isBool())
    return v.toBool();
  // The text is compared without regard to case but is not trimmed. Numbers, null, arrays and
  // objects give false instead of raising.
  return v.isString() && v.toString().toLower() == QLatin1String("true");
}

QString TJsonReadWrite::FileToBase64(const QString &fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                          .arg(fileName, file.errorString())
                          .toStdString());
  return Base64Lines(file.readAll()).join(QStringLiteral("\r\n"));
}

QString TJsonReadWrite::BytesToBase64(const QByteArray &bytes) {
  QString out;
  for (const QString &line : Base64Lines(bytes))
    out += line + QStringLiteral("\r\n");
  return out;
}

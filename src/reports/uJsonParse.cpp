/*
 * Reads JSON text by recursive descent into a tree of values, then builds a second tree of lookup
 * nodes over it. Parse drives both steps: ParseJsonValue runs the reader, and AddChildren walks
 * the result and hangs a node on the tree for each member or element. The nodes hold plain
 * pointers into the value tree, which must therefore outlive them. Lookup by name goes through
 * GetPair, and a node's text is made on demand by writing its value out and taking off the outer
 * quotes.
 */
#include "uJsonParse.h"

#include <QLoggingCategory>
#include <cctype>
#include <exception>

Q_LOGGING_CATEGORY(lcWorksheetJson, "qel.diagnostic.json")

namespace {

// RFC 8259 reader that keeps member order and number texts. Every failure is a null result.
class TJsonReader {
public:
  explicit TJsonReader(const QString &Text) : FText(Text) {}

  std::unique_ptr<TJsonValue> ReadDocument() {
    SkipBlanks();
    auto value = ReadValue(1);
    if (!value)
      return nullptr;
    SkipBlanks();
    // Something left after the value, as in "{} x", makes the whole text fail.
    return AtEnd() ? std::move(value) : nullptr;
  }

private:
  bool AtEnd() const { return FPos >= FText.size(); }
  // At the end this gives the null character, which matches no token, so callers can compare the
  // result without testing for the end first.
  QChar Peek() const { return AtEnd() ? QChar() : FText[FPos]; }

  void SkipBlanks() {
    while (!AtEnd()) {
      const char16_t c = FText[FPos].unicode();
      if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
        return;
      ++FPos;
    }
  }

  // Moves on only after a full match; near the end mid returns a shorter text, so "tru" does not
  // match. For "truex" the first four characters match here and the caller then refuses the "x".
  bool Literal(const char *Word) {
    const qsizetype n = qsizetype(qstrlen(Word));
    if (FText.mid(FPos, n) != QLatin1String(Word, n))
      return false;
    FPos += n;
    return true;
  }

  static std::unique_ptr<TJsonValue> Make(TJsonKind Kind, QString Text = QString()) {
    auto v = std::make_unique<TJsonValue>();
    v->Kind = Kind;
    v->Text = std::move(Text);
    return v;
  }

  // Expects FPos on the first character of the value, blanks already skipped; that one character
  // decides the kind.
  std::unique_ptr<TJsonValue> ReadValue(int Depth) {
    // Bounds the recursion. The top value has depth 1 and containers pass on Depth + 1, so 200
    // nested arrays are read if the innermost is empty, while an element inside it would have
    // depth 201 and fails the text.
    if (Depth > JsonMaxDepth)
      return nullptr;
    switch (Peek().unicode()) {
    case u'{':
      return ReadObject(Depth);
    case u'[':
      return ReadArray(Depth);
    case u'"': {
      QString s;
      return ReadString(s) ? Make(TJsonKind::String, s) : nullptr;
    }
    case u't':
      return Literal("true") ? Make(TJsonKind::True) : nullptr;
    case u'f':
      return Literal("false") ? Make(TJsonKind::False) : nullptr;
    case u'n':
      return Literal("null") ? Make(TJsonKind::Null) : nullptr;
    // Any other character, and the end of the text, lands here and fails in ReadNumber for want of
    // a digit.
    default:
      return ReadNumber();
    }
  }

  // Entered with FPos on the brace. A member becomes a Pair with the name in Text and the value as
  // its only item; repeated names are all kept, in document order.
  std::unique_ptr<TJsonValue> ReadObject(int Depth) {
    ++FPos; // {
    auto object = Make(TJsonKind::Object);
    SkipBlanks();
    if (Peek() == u'}') {
      ++FPos;
      return object;
    }
    for (;;) {
      SkipBlanks();
      QString name;
      // A name is required after a comma too, so {"a":1,} is refused.
      if (Peek() != u'"' || !ReadString(name))
        return nullptr;
      SkipBlanks();
      if (Peek() != u':')
        return nullptr;
      ++FPos;
      SkipBlanks();
      auto value = ReadValue(Depth + 1);
      if (!value)
        return nullptr;
      auto pair = Make(TJsonKind::Pair, name);
      pair->Items.push_back(std::move(value));
      object->Items.push_back(std::move(pair));
      SkipBlanks();
      if (Peek() == u',') {
        ++FPos;
        continue;
      }
      if (Peek() != u'}')
        return nullptr;
      ++FPos;
      return object;
    }
  }

  std::unique_ptr<TJsonValue> ReadArray(int Depth) {
    ++FPos; // [
    auto array = Make(TJsonKind::Array);
    SkipBlanks();
    if (Peek() == u']') {
      ++FPos;
      return array;
    }
    for (;;) {
      SkipBlanks();
      // In "[1,]" this meets the closing bracket, which no value starts with, and the array fails.
      auto value = ReadValue(Depth + 1);
      if (!value)
        return nullptr;
      array->Items.push_back(std::move(value));
      SkipBlanks();
      if (Peek() == u',') {
        ++FPos;
        continue;
      }
      if (Peek() != u']')
        return nullptr;
      ++FPos;
      return array;
    }
  }

  bool ReadHex4(char16_t &Unit) {
    // The length is checked first because the loop below indexes four characters directly.
    if (FPos + 4 > FText.size())
      return false;
    bool ok = false;
    Unit = char16_t(FText.mid(FPos, 4).toUShort(&ok, 16));
    // toUShort accepts a sign or blanks; four hex digits only.
    for (qsizetype i = FPos; i < FPos + 4; ++i)
      if (!isxdigit(FText[i].toLatin1()))
        return false;
    FPos += 4;
    return ok;
  }

  // Entered with FPos on the opening quote; on success FPos is just past the closing one. On
  // failure Out may hold part of the text, which the callers drop.
  bool ReadString(QString &Out) {
    ++FPos; // opening quote
    Out.clear();
    while (!AtEnd()) {
      const QChar c = FText[FPos++];
      if (c == u'"')
        return true;
      // Raw control characters are not allowed inside a string; a line break has to arrive as an
      // escape.
      if (c.unicode() < 0x20)
        return false;
      if (c != u'\\') {
        Out.append(c);
        continue;
      }
      if (AtEnd())
        return false;
      const QChar e = FText[FPos++];
      switch (e.unicode()) {
      case u'"':
      case u'\\':
      case u'/':
        Out.append(e);
        break;
      case u'b':
        Out.append(QChar(0x08));
        break;
      case u'f':
        Out.append(QChar(0x0C));
        break;
      case u'n':
        Out.append(QChar(0x0A));
        break;
      case u'r':
        Out.append(QChar(0x0D));
        break;
      case u't':
        Out.append(QChar(0x09));
        break;
      case u'u': {
        char16_t unit = 0;
        if (!ReadHex4(unit))
          return false;
        Out.append(QChar(unit));
        break;
      }
      default:
        return false;
      }
    }
    return false;
  }

  // Checks only the grammar and returns the characters passed over, without converting them, so no
  // digit is lost or rounded. For "-0.5e+3" it takes the sign, the single zero, the fraction "5",
  // then the exponent with its sign and "3".
  std::unique_ptr<TJsonValue> ReadNumber() {
    const qsizetype start = FPos;
    const auto digits = [this] {
      const qsizetype from = FPos;
      while (!AtEnd() && FText[FPos] >= u'0' && FText[FPos] <= u'9')
        ++FPos;
      return FPos - from;
    };
    if (Peek() == u'-')
      ++FPos;
    // A leading zero stands alone: of "01" only the "0" is taken, and the caller refuses the "1"
    // that follows.
    if (Peek() == u'0')
      ++FPos;
    else if (digits() == 0)
      return nullptr;
    if (Peek() == u'.') {
      ++FPos;
      if (digits() == 0)
        return nullptr;
    }
    if (Peek() == u'e' || Peek() == u'E') {
      ++FPos;
      if (Peek() == u'+' || Peek() == u'-')
        ++FPos;
      if (digits() == 0)
        return nullptr;
    }
    return Make(TJsonKind::Number, FText.mid(start, FPos - start));
  }

  // A reference, so the text must outlive the reader; ParseJsonValue keeps to this by using the
  // reader within one expression.
  const QString &FText;
  qsizetype FPos = 0;
};

QString QuotedJsonString(const QString &Text) {
  QString out;
  out.reserve(Text.size() + 2);
  out.append(QLatin1Char('"'));
  for (const QChar c : Text) {
    switch (c.unicode()) {
    case u'"':
      out.append(QLatin1String("\\\""));
      break;
    case u'\\':
      out.append(QLatin1String("\\\\"));
      break;
    case u'\n':
      out.append(QLatin1String("\\n"));
      break;
    case u'\r':
      out.append(QLatin1String("\\r"));
      break;
    case u'\t':
      out.append(QLatin1String("\\t"));
      break;
    default:
      if (c.unicode() < 0x20)
        out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
      else
        out.append(c);
    }
  }
  out.append(QLatin1Char('"'));
  return out;
}

} // namespace

namespace {

// Nested values written with their escapes, so the text is JSON again.
QString Serialized(const TJsonValue &V) {
  switch (V.Kind) {
  case TJsonKind::String:
    return QuotedJsonString(V.Text);
  case TJsonKind::Number:
    return V.Text;
  case TJsonKind::True:
    return QStringLiteral("true");
  case TJsonKind::False:
    return QStringLiteral("false");
  case TJsonKind::Null:
    return QStringLiteral("null");
  // Writes no braces of its own; they come from the enclosing object. A pair named a with an array
  // value gives {"a":[1.50,true]} once its object is written.
  case TJsonKind::Pair: {
    const TJsonValue *v = V.PairValue();
    return QuotedJsonString(V.Text) + QLatin1Char(':') + (v ? Serialized(*v) : QString());
  }
  case TJsonKind::Object:
  case TJsonKind::Array: {
    QStringList parts;
    for (const auto &item : V.Items)
      parts << Serialized(*item);
    const bool object = V.Kind == TJsonKind::Object;
    return (object ? QLatin1Char('{') : QLatin1Char('[')) + parts.join(QLatin1Char(',')) +
           (object ? QLatin1Char('}') : QLatin1Char(']'));
  }
  }
  return QString();
}

} // namespace

QString TJsonValue::ToJsonText() const {
  // A string keeps its decoded characters between the quotes, so that stripping them gives the
  // text itself.
  if (Kind == TJsonKind::String)
    return QLatin1Char('"') + Text + QLatin1Char('"');
  return Serialized(*this);
}

QString TJsonValue::ClassName() const {
  switch (Kind) {
  case TJsonKind::Object:
    return QStringLiteral("TJSONObject");
  case TJsonKind::Array:
    return QStringLiteral("TJSONArray");
  case TJsonKind::String:
    return QStringLiteral("TJSONString");
  case TJsonKind::Number:
    return QStringLiteral("TJSONNumber");
  case TJsonKind::True:
    return QStringLiteral("TJSONTrue");
  case TJsonKind::False:
    return QStringLiteral("TJSONFalse");
  case TJsonKind::Null:
    return QStringLiteral("TJSONNull");
  case TJsonKind::Pair:
    return QStringLiteral("TJSONPair");
  }
  return QString();
}

std::unique_ptr<TJsonValue> ParseJsonValue(const QString &Text) {
  return TJsonReader(Text).ReadDocument();
}

QString StripQuotes(const QString &Text) {
  // The size test stops a lone quote from counting as both ends. Two quotes with nothing between
  // them give an empty text.
  if (Text.size() > 1 && Text.front() == QLatin1Char('"') && Text.back() == QLatin1Char('"'))
    return Text.mid(1, Text.size() - 2);
  return Text;
}

// ---- TJSONItem ----

TJSONItem *TJSONItem::GetPair(const QString &APairName) const {
  // Looks at direct children only and compares case-sensitively; array elements are passed over,
  // and of repeated names the first in the document wins.
  for (const auto &child : FItems)
    if (child->IsPair() && child->FValue->Text == APairName)
      return child.get();
  return nullptr;
}

QString TJSONItem::GetPairValue(const QString &APairName) const {
  const TJSONItem *pair = GetPair(APairName);
  // A member whose value is the text "Not Found" gives the same result, so use GetPair to test for
  // presence.
  return pair ? pair->ValueText() : QStringLiteral("Not Found");
}

QString TJSONItem::PairName() const {
  return IsPair() ? FValue->Text : QString();
}

const TJsonValue *TJSONItem::Target() const {
  if (!FValue)
    return nullptr;
  return IsPair() ? FValue->PairValue() : FValue;
}

// A member "a":"x" gives x, while "a":["x"] gives ["x"], since only the outermost quotes of a
// string come off.
QString TJSONItem::ValueText() const {
  const TJsonValue *v = Target();
  return v ? StripQuotes(v->ToJsonText()) : QString();
}

// ---- TJsonParse ----

void TJsonParse::Diagnostic(const QString &Line) {
  FDiagnostics << Line;
  qCInfo(lcWorksheetJson).noquote() << Line;
}

void TJsonParse::Parse(const QString &aJsonText) {
  // The nodes point into the value tree, so they are freed before it.
  FRoot.reset();
  FSourceRoot.reset();
  FDiagnostics.clear();
  FJson = aJsonText;
  try {
    FSourceRoot = ParseJsonValue(aJsonText);
    // Leaves the root null, so callers must test Root() before using it.
    if (!FSourceRoot || FSourceRoot->Kind != TJsonKind::Object)
      return;
    FRoot = std::make_unique<TJSONItem>(FSourceRoot.get());
    AddChildren(*FSourceRoot, *FRoot);
  } catch (const std::exception &e) {
    // What was built stays; the reply is reported by the caller when it lacks what it needs.
    Diagnostic(QString::fromUtf8(e.what()));
  }
}

void TJsonParse::AddChildren(const TJsonValue &Value, TJSONItem &Parent) {
  switch (Value.Kind) {
  case TJsonKind::Object:
    for (const auto &pair : Value.Items) {
      // The node is held by pointer, so its address stays the same when the parent's list grows.
      Parent.Items().push_back(std::make_unique<TJSONItem>(pair.get()));
      const TJsonValue *v = pair->PairValue();
      // Strings and numbers are leaves and are not visited. True, false and null are, and end in
      // the default branch below, which records a diagnostic line and adds no children; their own
      // node is already in place.
      if (v && v->Kind != TJsonKind::String && v->Kind != TJsonKind::Number)
        AddChildren(*v, *Parent.Items().back());
    }
    break;
  case TJsonKind::Array:
    for (const auto &element : Value.Items) {
      Parent.Items().push_back(std::make_unique<TJSONItem>(element.get()));
      if (element->Kind != TJsonKind::String && element->Kind != TJsonKind::Number)
        AddChildren(*element, *Parent.Items().back());
    }
    break;
  case TJsonKind::Number:
    break;
  default:
    Diagnostic(QStringLiteral("Unhandled ClassName %1").arg(Value.ClassName()));
    break;
  }
}

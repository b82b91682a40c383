#pragma once
// The worksheet JSON of the remote calculation service as a small tree whose nodes are found by
// member name. The reader underneath keeps what the tree needs and a general-purpose JSON
// document does not: the members of an object in document order and every number as written
// ("1.50" stays "1.50").
//
// Shape: the root stands for the top object. A node over an object member (a pair) or an array
// element has one child per member or element of its value when that value is an object or an
// array; a string or number has none. So a worksheet is the root's child named by its kind
// ("DER"), a section the worksheet's child named by the section title.
//
// Text that is not JSON, or whose top value is not an object, gives no root and raises nothing.
// Escape sequences in strings are decoded. Nesting deeper than JsonMaxDepth is not JSON here.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

inline constexpr int JsonMaxDepth = 200;

enum class TJsonKind { Object, Array, String, Number, True, False, Null, Pair };

// One value of the reader's tree. A pair holds its name (decoded) and its one value.
class TJsonValue {
public:
  TJsonKind Kind = TJsonKind::Null;
  QString Text; // decoded string, number as written, or the pair's name
  std::vector<std::unique_ptr<TJsonValue>> Items; // members, elements, or a pair's value

  const TJsonValue *PairValue() const { return Items.empty() ? nullptr : Items.front().get(); }
  // The JSON text form: a string in its double quotes, a number as written, an object or array
  // written out compactly, a pair as "name":value.
  QString ToJsonText() const;
  // The reader's name for the kind, as the diagnostic lines give it ("TJSONTrue").
  QString ClassName() const;
};

// Parses Text; null when it is not one JSON value (with nothing but white space around it).
std::unique_ptr<TJsonValue> ParseJsonValue(const QString &Text);

// Text between one pair of enclosing double quotes, when it is longer than one character and
// starts and ends with one; otherwise the text unchanged.
QString StripQuotes(const QString &Text);

class TJSONItem {
public:
  // A node over Value (not owned: the reader's tree owns it).
  explicit TJSONItem(const TJsonValue *aValue) : FValue(aValue) {}
  TJSONItem(const TJSONItem &) = delete;
  TJSONItem &operator=(const TJSONItem &) = delete;

  const TJsonValue *Value() const { return FValue; }
  const std::vector<std::unique_ptr<TJSONItem>> &Items() const { return FItems; }
  std::vector<std::unique_ptr<TJSONItem>> &Items() { return FItems; }

  // The first child that is a pair named exactly APairName; null when none.
  TJSONItem *GetPair(const QString &APairName) const;
  // The JSON text of that pair's value without its enclosing quotes; "Not Found" when none.
  QString GetPairValue(const QString &APairName) const;

  bool IsPair() const { return FValue && FValue->Kind == TJsonKind::Pair; }
  // The pair's name without quotes (empty for a node that is not a pair).
  QString PairName() const;
  // The JSON text of the pair's value, or of the element itself, without its enclosing quotes.
  QString ValueText() const;
  // The value a pair stands for, or the element itself.
  const TJsonValue *Target() const;

private:
  const TJsonValue *FValue;
  std::vector<std::unique_ptr<TJSONItem>> FItems;
};

class TJsonParse {
public:
  TJsonParse() = default;
  TJsonParse(const TJsonParse &) = delete;
  TJsonParse &operator=(const TJsonParse &) = delete;

  // Replaces the tree by the tree of aJsonText; nodes of the previous tree are freed first.
  void Parse(const QString &aJsonText);

  TJSONItem *Root() const { return FRoot.get(); }
  const QString &Json() const { return FJson; }
  // The diagnostic lines of the last Parse ("Unhandled ClassName TJSONNull", parse errors);
  // each is also sent to the diagnostic log.
  const QStringList &Diagnostics() const { return FDiagnostics; }

private:
  void AddChildren(const TJsonValue &Value, TJSONItem &Parent);
  void Diagnostic(const QString &Line);

  QString FJson;
  std::unique_ptr<TJsonValue> FSourceRoot;
  std::unique_ptr<TJSONItem> FRoot;
  QStringList FDiagnostics;
};

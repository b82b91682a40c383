#pragma once
// Base of the program's own JSON writers and readers: typed pair writers that leave a pair out
// when it holds its type's default, typed pair readers that give the default for a missing
// pair, and two Base64 helpers. Objects keep their pairs in the order they were added.

#include "uExceptions.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

// A JSON object under construction; printed compact with the pairs in the order added.
class TJsonObject {
public:
  void AddRaw(const QString &name, const QString &jsonText) { FPairs.emplace_back(name, jsonText); }
  void AddObject(const QString &name, const TJsonObject &object) { AddRaw(name, object.ToJson()); }
  void AddArray(const QString &name, const std::vector<TJsonObject> &items);
  int Count() const { return int(FPairs.size()); }
  QString ToJson() const;

private:
  std::vector<std::pair<QString, QString>> FPairs;
};

// A JSON string literal with its quotes.
QString JsonQuote(const QString &text);

class TJsonReadWrite {
public:
  virtual ~TJsonReadWrite() = default;

  void AddStringPair(TJsonObject &o, const QString &name, const QString &value) const;
  void AddIntegerPair(TJsonObject &o, const QString &name, int value) const;
  void AddFloatPair(TJsonObject &o, const QString &name, double value) const;
  // "true" for true; "false" only when writing anyway.
  void AddBoolPair(TJsonObject &o, const QString &name, bool value) const;

  // A member present but not convertible raises EConvertError naming the value and the type.
  static QString GetStringPair(const QJsonObject &o, const QString &name);
  static int GetIntegerPair(const QJsonObject &o, const QString &name);
  static double GetFloatPair(const QJsonObject &o, const QString &name);
  static bool GetBoolPair(const QJsonObject &o, const QString &name);

  // Base64 in lines of at most 76 characters joined by CR LF; no break after the last line.
  // Raises EFOpenError when the file cannot be read.
  static QString FileToBase64(const QString &fileName);
  // As above, but every line is followed by CR LF; empty for no bytes.
  static QString BytesToBase64(const QByteArray &bytes);

  bool FWriteJsonAnyway = false;
};

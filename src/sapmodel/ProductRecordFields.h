#pragma once
// Reading the comma-separated lines of the product-characteristics database into record
// fields, and building a record so that a line it cannot read is logged and skipped.

#include "uLogEvent.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>

// A product line that its record class cannot read; the text says why.
class EProductRecordError : public std::runtime_error {
public:
  explicit EProductRecordError(const QString &message)
      : std::runtime_error(message.toStdString()) {}
};

// The fields of one line, split at every comma (no quoting), numbered from 0.
class TProductLineFields {
public:
  explicit TProductLineFields(const QString &line) : FFields(line.split(QLatin1Char(','))) {}

  int Count() const { return int(FFields.size()); }
  // Raises EProductRecordError for a field past the end of the line.
  const QString &Text(int i) const;
  // Raises EConvertError for a text that is not an integer.
  std::int32_t Int(int i) const;
  // -1 for an empty field, else as Int.
  std::int32_t IntOrMinus1(int i) const;
  // -1 for an empty field, else the real ("." decimal point); raises EConvertError.
  double RealOrMinus1(int i) const;
  // As RealOrMinus1, the text ">70kW" reading as 99 (an output above the table's range).
  double OutputOrMinus1(int i) const;
  // Successive texts from field i on (for ReadMakerAndModel).
  auto TextsFrom(int i) const {
    return [this, i]() mutable { return Text(i++); };
  }
  // Successive RealOrMinus1 values from field i on.
  auto RealsOrMinus1From(int i) const {
    return [this, i]() mutable { return RealOrMinus1(i++); };
  }

private:
  QStringList FFields;
};

void LogProductLineIgnored(const QString &Table, const QString &Line, const QString &Reason);

// Builds a record from its table header and line; a line the class cannot read is written to
// the event log as "Error Parsing Data File, entry ignored" with the line, and null returned.
template <class T>
std::unique_ptr<T> CreateProductRecordOrLog(const QString &Table, const QString &Line) {
  try {
    return std::make_unique<T>(Table, Line);
  } catch (const std::exception &e) {
    LogProductLineIgnored(Table, Line, QString::fromUtf8(e.what()));
    return nullptr;
  }
}

#pragma once
// Reading the comma-separated lines of the product-characteristics database into record
// fields, and building a record so that a line it cannot read is logged and skipped.

#include "uLogEvent.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

// A product line that its record class cannot read; the text says why.
class EProductRecordError : public std::runtime_error {
public:
  explicit EProductRecordError(const QString &message)
      : std::runtime_error(message.toStdString()) {}
};

// A count of the line (equations, tested configurations, table rows ...) that the rest of the
// line cannot hold: the record refuses the line, even where it otherwise keeps what it read.
class EProductCountError : public EProductRecordError {
public:
  using EProductRecordError::EProductRecordError;
};

// Refuses Count groups of GroupSize fields starting at field First of a line of FieldCount
// fields when the last group would begin past the end of the line. A short last group is let
// through (its missing fields read as empty): real files drop the trailing empty fields of a
// line. A count of 0 or less asks for nothing. Raises EProductCountError naming What.
void CheckGroupCount(const char *What, std::int64_t Count, std::int64_t GroupSize,
                     std::int64_t First, std::int64_t FieldCount);

// Number of comma-separated fields of a line (an empty line has none).
int FieldCountOf(const QString &Line);

// Fields taken from the front of a working copy of a line, separated by ",": an empty or
// malformed number reads as -1 (or 0 where asked); missing fields read as empty.
class TFieldTaker {
public:
  explicit TFieldTaker(QString Line) : FLine(std::move(Line)) {}

  QString Text();
  std::int32_t Int();
  double Real();
  // A real that reads as 0 when it does not parse.
  double RealOr0();
  void Skip(int n);
  // Fields not yet taken.
  int Left() const;
  // The line from the first field not yet taken.
  QString Rest() const { return FLine.mid(FAt); }

private:
  QStringView Next();

  QString FLine;
  qsizetype FAt = 0; // start of the first field not yet taken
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

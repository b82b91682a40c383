/*
 * Loads a "|"-separated resource into a table of text fields and converts a field to a number or
 * flag only when it is asked for. Read fetches the bytes and hands them to FromText, which checks
 * the shape of the table. The typed getters then fetch their field through Text, which checks the
 * bounds, and report a bad value through Fault. Fault and the shape checks both end in Raise, so
 * these errors leave as one kind of exception.
 */
#include "BuiltInTables.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <stdexcept>

namespace {

const QString ResourceFolder = QStringLiteral(":/tables/");

[[noreturn]] void Raise(const QString &FileName, int Line, const QString &What) {
  const QString where = Line > 0 ? QStringLiteral("%1, line %2").arg(FileName).arg(Line) : FileName;
  // The two-text form of arg fills both places in one pass, so a "%1" inside What is not replaced.
  throw std::runtime_error(QStringLiteral("Built-in table %1: %2").arg(where, What).toStdString());
}

bool IsBlank(const QString &Line) {
  return Line.trimmed().isEmpty();
}

} // namespace

TBuiltInTable TBuiltInTable::Read(const QString &FileName, int FieldCount, int Rows) {
  QFile file(ResourceFolder + FileName);
  if (!file.open(QIODevice::ReadOnly))
    Raise(FileName, 0, QStringLiteral("not built into the program"));
  return FromText(FileName, QString::fromUtf8(file.readAll()), FieldCount, Rows);
}

TBuiltInTable TBuiltInTable::FromText(const QString &FileName, const QString &Text, int FieldCount,
                                      int Rows) {
  TBuiltInTable table;
  table.FFileName = FileName;
  const QStringList lines = Text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    // Left in place, the carriage return of a CRLF file would become part of the last field, and
    // Real or Integer would then refuse that field.
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    if (IsBlank(line) || line.startsWith(QLatin1String("//")))
      continue;
    // Empty fields count: "1||3" and "1|2|" both give three. Skipped lines are counted in i + 1,
    // so Number matches the file.
    TBuiltInTableLine record{i + 1, line.split(QLatin1Char('|'))};
    if (record.Fields.size() != FieldCount)
      Raise(FileName, record.Number,
            QStringLiteral("%1 fields where %2 are expected")
                .arg(record.Fields.size())
                .arg(FieldCount));
    table.FLines.push_back(std::move(record));
  }
  if (Rows >= 0 && table.Count() != Rows)
    Raise(FileName, 0,
          QStringLiteral("%1 records where %2 are expected").arg(table.Count()).arg(Rows));
  return table;
}

// The reference points into the table and is valid only as long as the table is.
const QString &TBuiltInTable::Text(int Record, int Field) const {
  if (Record < 0 || Record >= Count())
    Raise(FFileName, 0, QStringLiteral("no record %1").arg(Record + 1));
  const TBuiltInTableLine &line = FLines[std::size_t(Record)];
  if (Field < 0 || Field >= line.Fields.size())
    Raise(FFileName, line.Number, QStringLiteral("no field %1").arg(Field + 1));
  return line.Fields[Field];
}

const QString &TBuiltInTable::Source(int Record, int Field) const {
  const QString &text = Text(Record, Field);
  // Blanks alone count as empty, but a source with blanks around it is returned untrimmed.
  if (text.trimmed().isEmpty())
    Fault(Record, QStringLiteral("field %1 names no source").arg(Field + 1));
  return text;
}

double TBuiltInTable::Real(int Record, int Field) const {
  const QString &text = Text(Record, Field);
  bool ok = text == text.trimmed() && !text.isEmpty();
  const double value = ok ? text.toDouble(&ok) : 0;
  if (!ok || !std::isfinite(value))
    Fault(Record, QStringLiteral("field %1 \"%2\" is not a number").arg(Field + 1).arg(text));
  return value;
}

int TBuiltInTable::Integer(int Record, int Field, int Min, int Max) const {
  const QString &text = Text(Record, Field);
  bool ok = text == text.trimmed() && !text.isEmpty();
  // A value too large for int fails here: 3000000000 is reported as not a whole number, not as out
  // of range.
  const int value = ok ? text.toInt(&ok, 10) : 0;
  if (!ok)
    Fault(Record, QStringLiteral("field %1 \"%2\" is not a whole number").arg(Field + 1).arg(text));
  if (value < Min || value > Max)
    Fault(Record, QStringLiteral("field %1 is %2, outside %3 to %4")
                      .arg(Field + 1)
                      .arg(value)
                      .arg(Min)
                      .arg(Max));
  return value;
}

bool TBuiltInTable::Flag(int Record, int Field) const {
  const QString &text = Text(Record, Field);
  if (text == QLatin1String("1"))
    return true;
  if (text == QLatin1String("0"))
    return false;
  Fault(Record, QStringLiteral("field %1 \"%2\" is not 0 or 1").arg(Field + 1).arg(text));
}

void TBuiltInTable::Fault(int Record, const QString &What) const {
  const int line = Record >= 0 && Record < Count() ? FLines[std::size_t(Record)].Number : 0;
  Raise(FFileName, line, What);
}

QStringList BuiltInTableFileNames() {
  QStringList names = QDir(ResourceFolder).entryList(QDir::Files, QDir::Name);
  return names;
}

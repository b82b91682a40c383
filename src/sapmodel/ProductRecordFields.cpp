#include "ProductRecordFields.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "udmQelLogging.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProductRecords, "vuv.sapmodel.productrecords")

const QString &TProductLineFields::Text(int i) const {
  if (i < 0 || i >= FFields.size())
    throw EProductRecordError(Format(u"List index out of bounds (%d)"_qs, i));
  return FFields.at(i);
}

std::int32_t TProductLineFields::Int(int i) const {
  return StrToInt(Text(i));
}

std::int32_t TProductLineFields::IntOrMinus1(int i) const {
  const QString &t = Text(i);
  return t.trimmed().isEmpty() ? -1 : StrToInt(t);
}

double TProductLineFields::RealOrMinus1(int i) const {
  const QString &t = Text(i);
  return t.trimmed().isEmpty() ? -1.0 : StrToFloat(t);
}

double TProductLineFields::OutputOrMinus1(int i) const {
  if (Text(i).trimmed() == QLatin1String(">70kW"))
    return 99;
  return RealOrMinus1(i);
}

void CheckGroupCount(const char *What, std::int64_t Count, std::int64_t GroupSize,
                     std::int64_t First, std::int64_t FieldCount) {
  if (Count <= 0)
    return;
  // Within the line's length a count is small, so the products below cannot overflow.
  if (Count > FieldCount || First + (Count - 1) * GroupSize >= FieldCount)
    throw EProductCountError(QStringLiteral("%1 %2 is more than the line holds (%3 fields)")
                                 .arg(QString::fromLatin1(What))
                                 .arg(Count)
                                 .arg(FieldCount));
}

int FieldCountOf(const QString &Line) {
  return Line.isEmpty() ? 0 : int(Line.count(QLatin1Char(','))) + 1;
}

// As TakeField: the text up to the next comma (all of the rest when there is none), which is
// then passed over with its comma.
QStringView TFieldTaker::Next() {
  if (FAt >= FLine.size())
    return QStringView();
  const qsizetype comma = FLine.indexOf(u',', FAt);
  const qsizetype end = comma < 0 ? FLine.size() : comma;
  const QStringView field = QStringView(FLine).mid(FAt, end - FAt);
  FAt = comma < 0 ? FLine.size() : comma + 1;
  return field;
}

QString TFieldTaker::Text() {
  return Next().toString();
}

std::int32_t TFieldTaker::Int() {
  return ValInt(Next().left(20).toString(), true);
}

double TFieldTaker::Real() {
  double v;
  return TryStrToFloat(Next(), v) ? v : -1;
}

double TFieldTaker::RealOr0() {
  double v;
  return TryStrToFloat(Next(), v) ? v : 0;
}

void TFieldTaker::Skip(int n) {
  for (int i = 0; i < n; ++i)
    Next();
}

int TFieldTaker::Left() const {
  if (FAt >= FLine.size())
    return 0;
  return int(QStringView(FLine).mid(FAt).count(u',')) + 1;
}

void LogProductLineIgnored(const QString &Table, const QString &Line, const QString &Reason) {
  qCWarning(lcProductRecords).noquote() << Table << Reason;
  try {
    LogEvent(QStringLiteral("Error Parsing Data File, entry ignored"), Table + u' ' + Line,
             eltWarning);
  } catch (const std::exception &e) {
    // The log may be unavailable (no logs folder); the line is skipped all the same.
    qCWarning(lcProductRecords).noquote() << "event log:" << e.what();
  }
}

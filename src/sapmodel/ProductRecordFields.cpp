/*
 * Holds the less frequent paths of reading product lines: fields past the end, number forms the
 * inline readers decline, count checks and the logging of refused lines. The text pool is a
 * per-thread pointer that a TScope sets and a cursor copies when it is built, so the scope must be
 * open before the cursor is made. Errors raised while a record is built reach
 * CreateProductRecordOrLog, which logs the line and returns null.
 */
#include "ProductRecordFields.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "udmQelLogging.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProductRecords, "vuv.sapmodel.productrecords")

namespace {

thread_local TProductTextPool *CurrentTextPool = nullptr;

} // namespace

// Remembers the pool installed before, so scopes can nest; they must close in reverse order and on
// the same thread.
TProductTextPool::TScope::TScope(TProductTextPool &Pool) : FPrevious(CurrentTextPool) {
  CurrentTextPool = &Pool;
}

TProductTextPool::TScope::~TScope() {
  CurrentTextPool = FPrevious;
}

TProductTextPool *TProductTextPool::Current() {
  return CurrentTextPool;
}

void TProductTextPool::Keep(TLast &Last, const void *Key, QStringView Field) {
  Last.Key = Key;
  Last.Text = Field.toString();
}

void FieldRowDoesNotFitItsMember() {
  throw std::logic_error("a product field row does not fit its member");
}

QStringView TFieldCursor::PastEnd() {
  if (FPastEnd == EmptyPastEnd)
    return QStringView();
  // With a padding of 2, two reads past the end give empty fields and the third raises.
  if (FPadding > 0) {
    --FPadding;
    return QStringView();
  }
  throw EProductRecordError(Format(u"List index out of bounds (%d)"_qs, FIndex - 1));
}

// Uses up padding but never raises past the end. A zero or negative n does nothing, which SkipTo
// relies on.
void TFieldCursor::Skip(int n) {
  for (int i = 0; i < n; ++i) {
    ++FIndex;
    if (FAt <= FLine.size())
      FAt = FieldEnd(FAt) + 1;
    else if (FPadding > 0)
      --FPadding;
  }
}

int TFieldCursor::Left() const {
  if (FAt >= FLine.size())
    return 0;
  // A plain count, which the compiler vectorises: the rest of a line is a few hundred
  // characters, and the general search costs several instructions for each.
  const char16_t *text = FLine.utf16();
  qsizetype commas = 0;
  for (qsizetype i = FAt, n = FLine.size(); i < n; ++i)
    commas += text[i] == u',';
  return int(commas) + 1;
}

std::int32_t TFieldCursor::IntOf(QStringView Field) {
  return ValInt(Field.left(20).toString(), true);
}

double TFieldCursor::RealOf(QStringView Field, double Unreadable) {
  double v;
  return TryStrToFloat(Field, v) ? v : Unreadable;
}

std::int32_t TFieldCursor::WholeOf(QStringView Field) {
  return StrToInt(Field.toString());
}

std::int32_t TFieldCursor::IntOrMinus1Of(QStringView Field) {
  return Field.trimmed().isEmpty() ? -1 : StrToInt(Field.toString());
}

double TFieldCursor::RealOrMinus1General(QStringView Field) {
  return Field.trimmed().isEmpty() ? -1.0 : StrToFloat(Field.toString());
}

double TFieldCursor::OutputOrMinus1() {
  const QStringView field = Next();
  // Tested before any conversion, which would raise on this text. The field is already taken, so
  // the fallback converts it instead of reading another.
  if (field.trimmed() == u">70kW")
    return 99;
  return RealOrMinus1Of(field);
}

// With 10 fields, First 4 and GroupSize 3, a Count of 2 passes (last group begins at 7) and 3
// raises (it would begin at 10).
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

// A trailing comma counts one more, empty field: "a," has 2.
int FieldCountOf(const QString &Line) {
  return Line.isEmpty() ? 0 : int(Line.count(QLatin1Char(','))) + 1;
}

void LogProductLineIgnored(const QString &Table, const QString &Line, const QString &Reason) {
  qCWarning(lcProductRecords).noquote() << Table << Reason;
  // The log may be unavailable (no logs folder); the line is skipped all the same.
  if (!LogEventQuietly(QStringLiteral("Error Parsing Data File, entry ignored"),
                       Table + u' ' + Line, eltWarning))
    qCWarning(lcProductRecords).noquote() << "event log: not written";
}

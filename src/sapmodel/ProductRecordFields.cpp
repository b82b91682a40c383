#include "ProductRecordFields.h"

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

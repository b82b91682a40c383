/*
 * Builds an RRN by joining the UPRN digits, the altered report date, two random digits and the
 * report type, then reordering them by a table row that the check digit selects. The small static
 * steps feed GenerateRRN in that order and hold no state. Bad UPRNs raise before RRN is written.
 */
#include "uGenerateRRN.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Fixed arrangements of the positions 1 to 19; the check digit modulo 4 chooses the row.
constexpr TGenerateRRN::TPositionTable Tables = {{
    {7, 14, 2, 19, 11, 5, 16, 9, 1, 13, 18, 4, 10, 15, 3, 17, 8, 12, 6},
    {12, 3, 17, 8, 1, 15, 6, 19, 10, 4, 13, 2, 18, 7, 11, 16, 5, 9, 14},
    {5, 18, 10, 1, 14, 7, 3, 16, 12, 19, 2, 9, 15, 6, 17, 11, 4, 13, 8},
    {16, 9, 4, 13, 19, 2, 11, 6, 18, 1, 8, 15, 3, 12, 5, 14, 10, 7, 17},
}};

// Accepts only ASCII digits, not those of other scripts. Empty text passes, so the caller tests
// the length first.
bool AllDigits(const QString &Text) {
  for (const QChar c : Text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

} // namespace

bool IsRRN(const QString &Text) {
  static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{4}-\\d{4}-\\d{4}-\\d{4}$"));
  return form.match(Text).hasMatch();
}

const TGenerateRRN::TPositionTable &TGenerateRRN::PositionTables() {
  return Tables;
}

QString TGenerateRRN::DateDigits(TDateTime ReportDate) {
  return FormatDateTime(QStringLiteral("yymmdd"), ReportDate);
}

QString TGenerateRRN::SwapOddDigits(const QString &Digits) {
  QString result = Digits;
  for (QChar &c : result) {
    const int d = c.digitValue();
    // 1 and 9 change places, as do 3 and 7, while 5 and the even digits stay: "250317" becomes
    // "250793".
    if (d >= 0 && d % 2 == 1)
      c = QChar(QLatin1Char(char('0' + 10 - d)));
  }
  return result;
}

QString TGenerateRRN::RandomDigits(int RandomDigit) {
  // The process's generator is seeded once by the system; re-seeding from the clock on every
  // call would give the same digits to numbers made within one clock tick.
  const int value = RandomDigit == -1 ? int(QRandomGenerator::global()->bounded(100))
                                      : qBound(0, RandomDigit, 99);
  // Padded to two digits, so 7 gives "07" and the total length holds. Values out of range are
  // clamped: 150 gives 99.
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int TGenerateRRN::CheckDigit(const QString &Joined) {
  int sum = 0;
  for (const QChar c : Joined)
    sum += qMax(0, c.digitValue());
  return sum % 7;
}

void TGenerateRRN::GenerateRRN(const QString &UPRN, int ReportType, TDateTime ReportDate,
                               int RandomDigit, QString &RRN) {
  QString rest = UPRN;
  for (const QString &prefix : {QStringLiteral("UPRN-"), QStringLiteral("NPRN-")}) {
    const int at = rest.indexOf(prefix);
    if (at >= 0)
      rest.remove(at, prefix.size());
  }
  if ((rest.size() != 10 && rest.size() != 12) || !AllDigits(rest))
    throw TQEL_GenerateRRN_Exception(
        QStringLiteral("UPRN (%1) must be 10 or 12 digits in Length").arg(rest));

  const QString joined = rest + SwapOddDigits(DateDigits(ReportDate)) + RandomDigits(RandomDigit) +
                         QString::number(ReportType);
  // UPRN 1234567890, date digits "250793", random "07" and type 3 sum to 81, so the check digit is
  // 4 and row 4 % 4 = 0 is used.
  const int check = CheckDigit(joined);
  const auto &row = Tables[size_t(check % 4)];
  QString result = joined;
  // Table positions count from 1, hence the - 1: in row 0 the first digit lands in position 7.
  // Each row is a full arrangement, so no digit is overwritten or lost.
  for (int i = 0; i < 19 && i < joined.size(); ++i)
    result[row[size_t(i)] - 1] = joined[i];
  result += QString::number(check);
  result.truncate(20);
  QStringList groups;
  for (int i = 0; i < 20; i += 4)
    groups << result.mid(i, 4);
  RRN = groups.join(QLatin1Char('-'));
}

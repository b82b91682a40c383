/*
 * Cuts separated text into fields, converts text to numbers and does tolerant arithmetic. The
 * field routines rest on TakeField and DeleteField, which shorten the caller's text, while
 * GetField and ReplaceField consume a copy. Conversions report unreadable text by 0 or -1, whereas
 * RoundUp raises when its result leaves the 32-bit range. Interpolation and complex division
 * divide through Over, so they inherit its 0 for a tiny divisor or a quotient that is not finite.
 */
#include "common.h"

#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <cmath>
#include <limits>
#include <numbers>

Q_LOGGING_CATEGORY(lcCommonDiagnostic, "vuv.diagnostic.common")

bool QuietMode = false;

// ---- Fields of separated text ----

void DeleteField(QString &text, QChar separator) {
  const qsizetype p = text.indexOf(separator);
  if (p < 0)
    text.clear();
  else
    text.remove(0, p + 1);
}

QString TakeField(QString &text, QChar separator) {
  const qsizetype p = text.indexOf(separator);
  // Copied out before DeleteField cuts the text: "a;b;c" returns "a" and leaves "b;c".
  const QString field = p < 0 ? text : text.left(p);
  DeleteField(text, separator);
  return field;
}

double TakeFloatField(QString &text, QChar separator, bool errorFlag) {
  QString field = TakeField(text, separator);
  // The field is already cut off here, so an unreadable one is consumed too and the next call
  // reads the field after it.
  field.replace(QLatin1Char(','), QLatin1Char('.'));
  double v;
  if (TryStrToFloat(field, v))
    return v;
  return errorFlag ? -1 : 0;
}

int32_t TakeIntField(QString &text, QChar separator, bool errorFlag) {
  return ValInt(TakeField(text, separator).left(20), errorFlag);
}

QString GetField(const QString &text, QChar separator, int n) {
  try {
    if (n < 1)
      return QString();
    QString rest = text;
    QString field;
    for (int i = 0; i < n; ++i) {
      // Stops once the text is used up, so a large n costs no further passes. An empty field in
      // the middle still counts: field 2 of "a;;b" is empty and field 3 is "b".
      if (rest.isEmpty())
        return QString();
      field = TakeField(rest, separator);
    }
    return field;
  } catch (...) {
    qCDebug(lcCommonDiagnostic).noquote()
        << QStringLiteral("index %1 Sep %2 String \"%3\"").arg(n).arg(separator).arg(text);
    throw;
  }
}

double GetFieldAsFloat(const QString &text, QChar separator, int n) {
  return ValFloat(GetField(text, separator, n).trimmed());
}

int32_t GetFieldAsInt(const QString &text, QChar separator, int n) {
  // Going through a real means "3.9" gives 3 and "-3.9" gives -3. The range test has to precede
  // the cast, since converting an out-of-range double to an integer is undefined.
  const double v = GetFieldAsFloat(text, separator, n);
  // Out of 32-bit range cannot be a field count or code: treat it as nothing read.
  if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0)
    return 0;
  return int32_t(v);
}

void ReplaceField(QString &text, QChar separator, int n, const QString &newValue) {
  QString rest = text;
  QString out;
  // With n = 2 and "X", "a;b;c" becomes "a;X;c". With n = 3, the text "a" becomes "a;;X;", because
  // TakeField on an exhausted text yields empty fields.
  for (int i = 1; i < n; ++i)
    out += TakeField(rest, separator) + separator;
  DeleteField(rest, separator);
  out += newValue + separator + rest;
  text = out;
}

int CountChar(const QString &text, QChar c) {
  return int(text.count(c));
}

void SplitDelimited(QChar delimiter, const QString &text, QStringList &list) {
  list.clear();
  const QChar quote = QLatin1Char('"');
  const qsizetype n = text.size();
  auto blank = [&](qsizetype i) { return i < n && text[i] <= QLatin1Char(' '); };
  qsizetype i = 0;
  while (blank(i))
    ++i;
  // Each pass takes one item, then skips blanks and at most one delimiter. So "a b,c" gives three
  // items and "a,,b" gives a, an empty item and b. An unquoted item can be empty only when the
  // scan stands on the delimiter, which is skipped below, so the loop always advances.
  while (i < n) {
    QString item;
    if (text[i] == quote) {
      ++i;
      // Blanks and delimiters inside quotes belong to the item. A missing closing quote takes in
      // the rest of the text.
      while (i < n) {
        if (text[i] == quote) {
          if (i + 1 < n && text[i + 1] == quote) {
            item += quote; // a doubled quote stands for one
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && text[i] > QLatin1Char(' ') && text[i] != delimiter)
        ++i;
      item = text.mid(start, i - start);
    }
    list.append(item);
    while (blank(i))
      ++i;
    if (i < n && text[i] == delimiter) {
      // Applies only when the delimiter is the very last character; after "a, " the trailing blank
      // is skipped and no empty item follows.
      if (i + 1 == n)
        list.append(QString()); // a final delimiter ends with an empty item
      do
        ++i;
      while (blank(i));
    }
  }
}

// ---- Conversions ----

int32_t ValInt(const QString &text, bool errorFlag) {
  int32_t v;
  if (TryStrToInt(text, v))
    return v;
  return errorFlag ? -1 : 0;
}

int64_t ValIntViaFloat(const QString &text, bool errorFlag) {
  int code;
  const double v = Val(text, code);
  if (code != 0 && errorFlag)
    return -1;
  // The bound is 2 to the power 63, beyond which the cast is undefined. "12abc" gives -1 with
  // errorFlag and 12 without it.
  if (std::fabs(v) >= 9223372036854775808.0)
    return errorFlag ? -1 : 0;
  return int64_t(v);
}

double ValFloat(const QString &text) {
  int code;
  return Val(text, code);
}

bool IsNumeric(const QString &text) {
  double v;
  return TryStrToFloat(text, v);
}

QString BoolToTrueFalse(bool b) {
  return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString BoolToLowerTrueFalse(bool b) {
  return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString PadWithZeros(int64_t n, int width) {
  const QString s = QString::number(n);
  if (s.size() > width)
    return s;
  // The extra zero makes the result one longer than width: at width 4, "1234" becomes "01234".
  return QString(width - s.size() + 1, QLatin1Char('0')) + s;
}

QString ProgramTitle() {
  return QStringLiteral("QEL Vuvazavi ");
}

QString ExeFolder() {
  // Qt knows the program's folder only once the application object exists; before that the current
  // directory stands in.
  QString dir =
      QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  if (!dir.endsWith(QLatin1Char('/')))
    dir += QLatin1Char('/');
  return dir;
}

double DegreesToRadians(double x) {
  return x / 180 * std::numbers::pi;
}

double RadiansToDegrees(double x) {
  return x * 180 / std::numbers::pi;
}

// ---- Rounding ----

int32_t RoundUp(double x) {
  // The 0.49999 offset ignores tiny excesses: 2.1 becomes 2.59999 and gives 3, while 2.000001
  // becomes 2.499991 and gives 2. The check below must see the 64-bit value, before narrowing can
  // lose it.
  const int64_t r = RoundUpToInt64(x);
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    throw ERangeError();
  return int32_t(r);
}

double Round2DP(double x) {
  // The small addend lifts positive halves off the tie: 0.125 gives 12.5001 and so 0.13, where
  // halves-to-even would give 0.12. It also moves negative halves upwards, so -0.125 gives -0.12.
  return double(Round((x + 0.000001) * 100)) / 100;
}

// ---- Safe division and interpolation ----

namespace {

// The divisor shows as "0.0000" with four decimals.
// Out of line: the common divisions then need no frame for the texts.
[[gnu::noinline]] bool ShowsAsZero4DPByText(double a) {
  return FormatFloat(QStringLiteral("0.0000"), a) == QLatin1String("0.0000");
}

// The two limits settle the clear cases cheaply; only values between them, around the rounding
// point 0.00005, need formatting. NaN counts as not zero, so the caller goes on to divide and
// catches the quotient.
bool ShowsAsZero4DP(double b) {
  const double a = std::fabs(b);
  if (a >= 0.0001 || std::isnan(a))
    return false;
  if (a < 0.00004)
    return true;
  return ShowsAsZero4DPByText(a);
}

[[gnu::noinline]] double NotANumberQuotient(double t, double b) {
  qCDebug(lcCommonDiagnostic).noquote()
      << Format(QStringLiteral("Exception in Common Over t = %f b = %s"), t,
                FormatFloat(QStringLiteral("0.0000"), b));
  return 0;
}

} // namespace

double OverSmallDivisorOrNotFinite(double t, double b) {
  // Over lands here for small divisors too, and some still divide: 0.00007 shows as "0.0001", so 1
  // / 0.00007 is computed, while 0.00003 gives 0.
  if (ShowsAsZero4DP(b))
    return 0;
  const double q = t / b;
  if (!std::isfinite(q))
    return NotANumberQuotient(t, b);
  return q;
}

double Interpolate(double y1, double y2, double x1, double x2, double x) {
  // When x1 equals x2 the quotient is 0 and the result is y1. Outside the range the line
  // continues: from (0, 10) to (4, 20), x = 6 gives 25.
  return y1 + Over(x - x1, x2 - x1) * (y2 - y1);
}

void ClampInt(int &v, int low, int high) {
  if (v < low)
    v = low;
  else if (v > high)
    v = high;
}

// ---- Tolerance comparisons ----

bool IsLessThan4DP(double x, double y) {
  return y - x > 0.0001;
}

bool IsLessThan2DP(double x, double y) {
  return y - x > 0.005;
}

bool IsGreaterThan2DP(double x, double y) {
  return x - y > 0.005;
}

bool IsEqual2DP(double x, double y) {
  return std::fabs(x - y) <= 0.005;
}

bool IsLessOrEqual2DP(double x, double y) {
  // For finite values this is the opposite of IsGreaterThan2DP, so x may exceed y slightly: 1.004
  // counts as less than or equal to 1.
  return IsLessThan2DP(x, y) || IsEqual2DP(x, y);
}

// ---- Complex numbers ----

Complex ComplexDivide(const Complex &z1, const Complex &z2) {
  // The squared magnitude of z2 is what Over tests, so a divisor of magnitude 0.005 already gives
  // (0, 0), as d is 0.000025. For (1, 2) / (3, 4), d is 25 and the result (0.44, 0.08).
  const double d = z2.re * z2.re + z2.im * z2.im;
  return {Over(z1.re * z2.re + z1.im * z2.im, d), Over(z1.im * z2.re - z1.re * z2.im, d)};
}

double ComplexAbs(const Complex &z) {
  return std::sqrt(z.re * z.re + z.im * z.im);
}

// The dynamic thermal calculation expects these branches, including the positive value on
// the upper imaginary axis, so they are kept exactly.
double ComplexAngle(const Complex &z) {
  constexpr double pi = std::numbers::pi;
  // At most one test below matches. For (1, 1), g is pi / 4 and the result -7 pi / 4; for (-1, 1)
  // it is -5 pi / 4. With a zero imaginary part none matches and the result stays 0.
  const double g = std::atan(Over(z.im, z.re));
  double result = 0;
  if (z.re > 0 && z.im > 0)
    result = g - 2 * pi;
  if (z.re == 0 && z.im > 0)
    result = 4.71238898038469;
  if (z.re < 0 && z.im > 0)
    result = g - pi;
  if (z.re > 0 && z.im < 0)
    result = g;
  if (z.re == 0 && z.im < 0)
    result = -1.5707963267948966;
  if (z.re < 0 && z.im < 0)
    result = g - pi;
  return result;
}

// ---- Messages ----

void ShowMsg(const QString &text) {
  // QuietMode is not consulted in this function.
  PromptService().Show(TPromptKind::Plain, text, QString());
}

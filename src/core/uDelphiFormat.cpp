#include "uDelphiFormat.h"

#include <QTime>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

EConvertError::EConvertError(const QString &message) : std::runtime_error(message.toStdString()) {}

// ---- Decimal digits of a real ----

namespace {

// A finite real as significant digits with value 0.d1d2d3... * 10^Exponent (no trailing
// zeros; empty digits for zero).
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

void StripTrailingZeros(TDecimal &d) {
  while (!d.Digits.empty() && d.Digits.back() == '0')
    d.Digits.pop_back();
  if (d.Digits.empty())
    d.Exponent = 0;
}

// The 18 significant digits the program has always rounded from.
TDecimal ToDecimal(double x) {
  TDecimal d;
  d.Negative = std::signbit(x);
  if (x == 0)
    return d;
  char buf[64];
  // d.ddddddddddddddddde[+-]xx, the same in every locale
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  const std::string s(buf, r.ptr);
  const auto ePos = s.find('e');
  d.Digits = s.substr(0, 1) + s.substr(2, ePos - 2);
  d.Exponent = std::stoi(s.substr(ePos + 1)) + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps `keep` significant digits, a half going away from zero; keep <= 0 may give zero.
void RoundDigits(TDecimal &d, int keep) {
  if (d.Digits.empty() || keep >= int(d.Digits.size()))
    return;
  if (keep < 0) {
    d.Digits.clear();
    d.Exponent = 0;
    return;
  }
  const bool up = d.Digits[keep] >= '5';
  d.Digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[i] == '9') {
      d.Digits[i] = '0';
      --i;
    }
    if (i < 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      d.Digits.resize(std::max(keep, 1));
      ++d.Exponent;
    } else {
      ++d.Digits[i];
    }
  }
  StripTrailingZeros(d);
}

// Rounded to `decimals` places after the point.
TDecimal FixedDecimal(double x, int decimals) {
  TDecimal d = ToDecimal(x);
  RoundDigits(d, d.Exponent + decimals);
  if (d.Digits.empty())
    d.Negative = false; // a value that rounds to zero is shown without its sign
  return d;
}

QString SpecialText(double x) {
  if (std::isnan(x))
    return QStringLiteral("NAN");
  return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString GroupThousands(const QString &intPart) {
  QString out;
  const int n = intPart.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0)
      out += QLatin1Char(',');
    out += intPart[i];
  }
  return out;
}

// Integer and fraction texts of a rounded decimal; the integer part has at least minInt digits.
void SplitFixed(const TDecimal &d, int decimals, int minInt, QString &intPart, QString &frac) {
  intPart.clear();
  frac.clear();
  const int nd = int(d.Digits.size());
  for (int i = 0; i < d.Exponent; ++i)
    intPart += QLatin1Char(i < nd ? d.Digits[i] : '0');
  while (intPart.size() < minInt)
    intPart.prepend(QLatin1Char('0'));
  for (int i = 0; i < decimals; ++i) {
    const int k = d.Exponent + i;
    frac += QLatin1Char(k >= 0 && k < nd ? d.Digits[k] : '0');
  }
}

QString FixedText(double x, int decimals, bool thousands) {
  if (!std::isfinite(x))
    return SpecialText(x);
  const TDecimal d = FixedDecimal(x, decimals);
  QString intPart, frac;
  SplitFixed(d, decimals, 1, intPart, frac);
  if (thousands)
    intPart = GroupThousands(intPart);
  QString out = d.Negative ? QStringLiteral("-") : QString();
  out += intPart;
  if (decimals > 0)
    out += QLatin1Char('.') + frac;
  return out;
}

[[noreturn]] void BadFormat(const QString &pattern) {
  throw EConvertError(
      QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
}

} // namespace

// ---- Rounding ----

int64_t Round(double x) {
  if (!std::isfinite(x) || std::fabs(x) >= 9223372036854775808.0)
    throw EInvalidOp();
  const double f = std::floor(x);
  const double diff = x - f;
  double r = f;
  if (diff > 0.5)
    r = f + 1;
  else if (diff == 0.5)
    r = std::fmod(f, 2.0) == 0 ? f : f + 1;
  if (r >= 9223372036854775808.0)
    throw EInvalidOp();
  return int64_t(r);
}

int64_t Trunc(double x) {
  if (!std::isfinite(x) || std::fabs(x) >= 9223372036854775808.0)
    throw EInvalidOp();
  return int64_t(x);
}

// ---- Format ----

QString Format(const QString &pattern, std::initializer_list<TFormatArg> args) {
  QString out;
  auto next = args.begin();
  const int n = pattern.size();
  int i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    if (c != QLatin1Char('%')) {
      out += c;
      ++i;
      continue;
    }
    ++i;
    if (i < n && pattern[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    bool left = false;
    if (i < n && pattern[i] == QLatin1Char('-')) {
      left = true;
      ++i;
    }
    int width = 0;
    while (i < n && pattern[i].isDigit())
      width = std::min(width * 10 + pattern[i++].digitValue(), 10000);
    int precision = -1;
    if (i < n && pattern[i] == QLatin1Char('.')) {
      ++i;
      precision = 0;
      while (i < n && pattern[i].isDigit())
        precision = std::min(precision * 10 + pattern[i++].digitValue(), 10000);
    }
    if (i >= n || next == args.end())
      BadFormat(pattern);
    const char type = char(pattern[i].toLower().toLatin1());
    ++i;
    const auto &value = next->Value();
    ++next;
    QString text;
    switch (type) {
    case 'd': {
      const auto *v = std::get_if<int64_t>(&value);
      if (!v)
        BadFormat(pattern);
      // Magnitude as unsigned so the most negative value has no overflow.
      const uint64_t mag = *v < 0 ? uint64_t(0) - uint64_t(*v) : uint64_t(*v);
      QString digits = QString::number(mag);
      while (digits.size() < precision)
        digits.prepend(QLatin1Char('0'));
      text = (*v < 0 ? QStringLiteral("-") : QString()) + digits;
      break;
    }
    case 's': {
      const auto *v = std::get_if<QString>(&value);
      if (!v)
        BadFormat(pattern);
      text = precision >= 0 ? v->left(precision) : *v;
      break;
    }
    case 'f':
    case 'n': {
      double x;
      if (const auto *r = std::get_if<double>(&value))
        x = *r;
      else if (const auto *k = std::get_if<int64_t>(&value))
        x = double(*k);
      else
        BadFormat(pattern);
      text = FixedText(x, precision < 0 ? 2 : std::min(precision, 18), type == 'n');
      break;
    }
    default:
      BadFormat(pattern);
    }
    if (text.size() < width)
      text = left ? text.leftJustified(width) : text.rightJustified(width);
    out += text;
  }
  return out;
}

QString FormatFloat(const QString &pattern, double x) {
  if (!std::isfinite(x))
    return SpecialText(x);
  int first = -1, last = -1;
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
        c == QLatin1Char(',')) {
      if (first < 0)
        first = i;
      last = i;
    }
  }
  if (first < 0)
    return pattern;
  const QString prefix = pattern.left(first);
  const QString suffix = pattern.mid(last + 1);
  const QString body = pattern.mid(first, last - first + 1);
  const int dot = body.indexOf(QLatin1Char('.'));
  const QString intPat = dot < 0 ? body : body.left(dot);
  const QString fracPat = dot < 0 ? QString() : body.mid(dot + 1);
  const int minInt = int(intPat.count(QLatin1Char('0')));
  const bool thousands = intPat.contains(QLatin1Char(','));
  const int minFrac = int(fracPat.count(QLatin1Char('0')));
  const int maxFrac = minFrac + int(fracPat.count(QLatin1Char('#')));

  const TDecimal d = FixedDecimal(x, maxFrac);
  QString intPart, frac;
  SplitFixed(d, maxFrac, minInt, intPart, frac);
  while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
    frac.chop(1);
  if (thousands)
    intPart = GroupThousands(intPart);
  QString out = d.Negative ? QStringLiteral("-") : QString();
  out += prefix + intPart;
  if (!frac.isEmpty())
    out += QLatin1Char('.') + frac;
  return out + suffix;
}

QString FloatToStr(double x) {
  if (!std::isfinite(x))
    return SpecialText(x);
  TDecimal d = ToDecimal(x);
  RoundDigits(d, 15);
  if (d.Digits.empty())
    return QStringLiteral("0");
  QString out = d.Negative ? QStringLiteral("-") : QString();
  const int nd = int(d.Digits.size());
  if (d.Exponent > 15 || d.Exponent < -3) {
    out += QLatin1Char(d.Digits[0]);
    if (nd > 1)
      out += QLatin1Char('.') + QString::fromLatin1(d.Digits.substr(1));
    out += QStringLiteral("E") + QString::number(d.Exponent - 1);
    return out;
  }
  if (d.Exponent <= 0) {
    out += QStringLiteral("0.") + QString(-d.Exponent, QLatin1Char('0')) +
           QString::fromLatin1(d.Digits);
    return out;
  }
  for (int i = 0; i < std::max(nd, d.Exponent); ++i) {
    if (i == d.Exponent)
      out += QLatin1Char('.');
    out += QLatin1Char(i < nd ? d.Digits[i] : '0');
  }
  return out;
}

QString FloatToFileStr(double x) {
  if (!std::isfinite(x))
    x = 0;
  TDecimal d = ToDecimal(x);
  RoundDigits(d, 15);
  std::string digits = d.Digits;
  int exponent = digits.empty() ? 0 : d.Exponent - 1;
  digits.resize(15, '0');
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  QString out = (d.Negative && !d.Digits.empty()) ? QStringLiteral("-") : QStringLiteral(" ");
  out += QLatin1Char(digits[0]) + QStringLiteral(".") + QString::fromLatin1(digits.substr(1)) +
         QString::fromLatin1(exp);
  return out;
}

// ---- Reading numbers ----

namespace {

// Length of the longest prefix of s (from pos) that reads as a real; 0 when none.
// Sets `clean` to the ASCII text of that prefix.
int ScanReal(const QString &s, int pos, std::string &clean) {
  clean.clear();
  int i = pos;
  const int n = s.size();
  if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    if (s[i] == QLatin1Char('-'))
      clean += '-';
    ++i;
  }
  int digits = 0;
  while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
    clean += char(s[i++].unicode());
    ++digits;
  }
  if (i < n && s[i] == QLatin1Char('.')) {
    int j = i + 1;
    std::string frac = ".";
    while (j < n && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9')) {
      frac += char(s[j++].unicode());
      ++digits;
    }
    if (digits == 0)
      return 0;
    clean += frac;
    i = j;
  }
  if (digits == 0)
    return 0;
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
    int j = i + 1;
    std::string e = "e";
    if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
      e += char(s[j++].unicode());
    int expDigits = 0;
    while (j < n && s[j] >= QLatin1Char('0') && s[j] <= QLatin1Char('9')) {
      e += char(s[j++].unicode());
      ++expDigits;
    }
    if (expDigits > 0) {
      clean += e;
      i = j;
    }
  }
  return i - pos;
}

// Value of a clean real text; false when it is too large for a double.
bool CleanToDouble(const std::string &clean, double &value) {
  const char *b = clean.data();
  const char *e = b + clean.size();
  const auto r = std::from_chars(b, e, value);
  if (r.ec == std::errc())
    return true;
  if (r.ec != std::errc::result_out_of_range)
    return false;
  // Out of range: tiny values read as zero, huge ones fail.
  const auto ePos = clean.find('e');
  const std::string mant = clean.substr(0, ePos);
  long long exp10 = 0;
  if (ePos != std::string::npos) {
    const std::string ex = clean.substr(ePos + 1);
    exp10 = ex.size() > 6 ? (ex[0] == '-' ? -1000000 : 1000000) : std::stoll(ex);
  }
  const auto dot = mant.find('.');
  const auto firstNonZero = mant.find_first_of("123456789");
  if (firstNonZero == std::string::npos) {
    value = 0;
    return true;
  }
  const long long intEnd = dot == std::string::npos ? (long long)mant.size() : (long long)dot;
  const long long magnitude = exp10 + (intEnd - (long long)firstNonZero);
  if (magnitude <= 0) {
    value = mant[0] == '-' ? -0.0 : 0.0;
    return true;
  }
  return false;
}

int SkipBlanks(const QString &s, int i) {
  while (i < s.size() && s[i] <= QLatin1Char(' '))
    ++i;
  return i;
}

} // namespace

double Val(const QString &text, int &code) {
  const int start = SkipBlanks(text, 0);
  std::string clean;
  const int len = ScanReal(text, start, clean);
  double v = 0;
  code = len > 0 && start + len == text.size() ? 0 : start + len + 1;
  if (len > 0 && !CleanToDouble(clean, v)) {
    code = start + 1;
    v = 0;
  }
  return v;
}

bool TryStrToFloat(const QString &text, double &value) {
  const int start = SkipBlanks(text, 0);
  std::string clean;
  const int len = ScanReal(text, start, clean);
  if (len == 0 || SkipBlanks(text, start + len) != text.size())
    return false;
  double v;
  if (!CleanToDouble(clean, v))
    return false;
  value = v;
  return true;
}

double StrToFloat(const QString &text) {
  double v;
  if (!TryStrToFloat(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return v;
}

double StrToFloatDef(const QString &text, double def) {
  double v;
  return TryStrToFloat(text, v) ? v : def;
}

bool TryStrToInt(const QString &text, int32_t &value) {
  int i = SkipBlanks(text, 0);
  const int n = text.size();
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < n && text[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  if (i >= n)
    return false;
  uint64_t acc = 0;
  for (; i < n; ++i) {
    const int dv = text[i].unicode() < 128 ? QChar(text[i]).digitValue() : -1;
    int digit = dv;
    if (base == 16 && digit < 0) {
      const char c = char(text[i].toLower().unicode());
      if (c >= 'a' && c <= 'f')
        digit = 10 + (c - 'a');
    }
    if (digit < 0 || digit >= base)
      return false;
    acc = acc * base + digit;
    if (acc > 0xFFFFFFFFull)
      return false;
  }
  int64_t v;
  if (base == 16) {
    v = int64_t(int32_t(uint32_t(acc))); // hexadecimal fills all 32 bits
  } else {
    v = int64_t(acc);
    if ((!negative && v > 2147483647LL) || (negative && v > 2147483648LL))
      return false;
  }
  value = int32_t(negative ? -v : v);
  return true;
}

int32_t StrToInt(const QString &text) {
  int32_t v;
  if (!TryStrToInt(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

int32_t StrToIntDef(const QString &text, int32_t def) {
  int32_t v;
  return TryStrToInt(text, v) ? v : def;
}

// ---- Date and time ----

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

// Whole days and milliseconds of the day; before the epoch the fraction still counts forward
// from midnight (-1.25 is 29 December 1899 06:00).
void SplitDateTime(TDateTime dt, qint64 &days, qint64 &ms) {
  if (!std::isfinite(dt) || std::fabs(dt) > 3e6)
    throw EConvertError(QStringLiteral("Invalid date-time value %1").arg(FloatToStr(dt)));
  const double whole = std::trunc(dt);
  days = qint64(whole);
  ms = qint64(Round(std::fabs(dt - whole) * kMsPerDay));
  if (ms >= qint64(kMsPerDay)) {
    ms -= qint64(kMsPerDay);
    days += dt < 0 ? -1 : 1;
  }
}

TDateTime Combine(qint64 days, qint64 ms) {
  const double frac = double(ms) / kMsPerDay;
  return days < 0 ? double(days) - frac : double(days) + frac;
}

} // namespace

TDateTime QDateTimeToDateTime(const QDateTime &dt) {
  const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
  return Combine(kEpoch.daysTo(local.date()), local.time().msecsSinceStartOfDay());
}

QDateTime DateTimeToQDateTime(TDateTime dt) {
  qint64 days, ms;
  SplitDateTime(dt, days, ms);
  return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::LocalTime);
}

TDateTime EncodeDate(int year, int month, int day) {
  const QDate d(year, month, day);
  if (!d.isValid() || year < 1 || year > 9999)
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return double(kEpoch.daysTo(d));
}

TDateTime EncodeTime(int hour, int minute, int sec, int ms) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || sec < 0 || sec > 59 || ms < 0 ||
      ms > 999)
    throw EConvertError(QStringLiteral("Invalid argument to time encode"));
  return (((hour * 60.0 + minute) * 60.0 + sec) * 1000.0 + ms) / kMsPerDay;
}

void DecodeDate(TDateTime dt, int &year, int &month, int &day) {
  qint64 days, ms;
  SplitDateTime(dt, days, ms);
  kEpoch.addDays(days).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime dt, int &hour, int &minute, int &sec, int &ms) {
  qint64 days, t;
  SplitDateTime(dt, days, t);
  ms = int(t % 1000);
  t /= 1000;
  sec = int(t % 60);
  t /= 60;
  minute = int(t % 60);
  hour = int(t / 60);
}

TDateTime Now() {
  return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Date() {
  return std::trunc(Now());
}

QString FormatDateTime(const QString &pattern, TDateTime dt) {
  int year, month, day, hour, minute, sec, ms;
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, minute, sec, ms);
  auto pad = [](int v, int w) { return QString::number(v).rightJustified(w, QLatin1Char('0')); };
  QString out;
  bool afterHour = false; // "m" straight after an hour means minutes
  const int n = pattern.size();
  int i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    const QChar lc = c.toLower();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int close = pattern.indexOf(c, i + 1);
      const int end = close < 0 ? n : close;
      out += pattern.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    int run = 1;
    while (i + run < n && pattern[i + run].toLower() == lc)
      ++run;
    if (lc == QLatin1Char('d')) {
      out += run >= 2 ? pad(day, 2) : QString::number(day);
      afterHour = false;
    } else if (lc == QLatin1Char('m')) {
      if (afterHour)
        out += run >= 2 ? pad(minute, 2) : QString::number(minute);
      else
        out += run >= 2 ? pad(month, 2) : QString::number(month);
      afterHour = false;
    } else if (lc == QLatin1Char('y')) {
      out += run >= 3 ? pad(year, 4) : pad(year % 100, 2);
      afterHour = false;
    } else if (lc == QLatin1Char('h')) {
      out += run >= 2 ? pad(hour, 2) : QString::number(hour);
      afterHour = true;
    } else if (lc == QLatin1Char('n')) {
      out += run >= 2 ? pad(minute, 2) : QString::number(minute);
      afterHour = false;
    } else if (lc == QLatin1Char('s')) {
      out += run >= 2 ? pad(sec, 2) : QString::number(sec);
      afterHour = false;
    } else if (lc == QLatin1Char('z')) {
      out += run >= 3 ? pad(ms, 3) : QString::number(ms);
      afterHour = false;
    } else {
      out += pattern.mid(i, run);
    }
    i += run;
  }
  return out;
}

QString DateToStr(TDateTime dt) {
  return FormatDateTime(QStringLiteral("dd/mm/yyyy"), dt);
}

QString DateTimeToStr(TDateTime dt) {
  int hour, minute, sec, ms;
  DecodeTime(dt, hour, minute, sec, ms);
  if (hour == 0 && minute == 0 && sec == 0 && ms == 0)
    return DateToStr(dt);
  return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
}

namespace {

// Reads up to `maxDigits` decimal digits; false when there is none.
bool ReadNumber(const QString &s, int &i, int maxDigits, int &value, int &count) {
  value = 0;
  count = 0;
  while (i < s.size() && count < maxDigits && s[i] >= QLatin1Char('0') &&
         s[i] <= QLatin1Char('9')) {
    value = value * 10 + s[i].digitValue();
    ++i;
    ++count;
  }
  return count > 0;
}

} // namespace

bool TryStrToDateTime(const QString &text, TDateTime &value) {
  const QString s = text.trimmed();
  int i = 0, day, month, year, cnt;
  if (!ReadNumber(s, i, 2, day, cnt) || i >= s.size() || s[i++] != QLatin1Char('/'))
    return false;
  if (!ReadNumber(s, i, 2, month, cnt) || i >= s.size() || s[i++] != QLatin1Char('/'))
    return false;
  if (!ReadNumber(s, i, 4, year, cnt) || cnt == 3)
    return false;
  if (cnt <= 2)
    year += year < 50 ? 2000 : 1900;
  const QDate d(year, month, day);
  if (!d.isValid() || year < 1)
    return false;
  int hour = 0, minute = 0, sec = 0;
  if (i < s.size()) {
    if (s[i] != QLatin1Char(' '))
      return false;
    while (i < s.size() && s[i] == QLatin1Char(' '))
      ++i;
    if (!ReadNumber(s, i, 2, hour, cnt) || i >= s.size() || s[i++] != QLatin1Char(':'))
      return false;
    if (!ReadNumber(s, i, 2, minute, cnt))
      return false;
    if (i < s.size()) {
      if (s[i++] != QLatin1Char(':') || !ReadNumber(s, i, 2, sec, cnt) || i != s.size())
        return false;
    }
    if (hour > 23 || minute > 59 || sec > 59)
      return false;
  }
  value = double(kEpoch.daysTo(d));
  value += (value < 0 ? -1 : 1) * EncodeTime(hour, minute, sec, 0);
  return true;
}

TDateTime StrToDateTime(const QString &text) {
  TDateTime v;
  if (!TryStrToDateTime(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
  return v;
}

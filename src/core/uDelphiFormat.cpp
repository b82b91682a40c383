#include "uDelphiFormat.h"

#include <QTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// The digits of TDecimal in a fixed buffer: Format, FloatToStr and FloatToFileStr run for every
// value of a project file, where strings and 18-digit conversions cost more than the rest.
struct TDigits {
  bool Negative = false;
  int Count = 0;    // significant digits, no trailing zeros; 0 for zero
  int Exponent = 0; // value 0.d1d2d3... * 10^Exponent
  char Digits[20];
};

// Digits of to_chars' scientific text "d.ddde[+-]xx".
TDigits ParseScientific(const char *b, const char *e, bool negative) {
  TDigits d;
  d.Negative = negative;
  d.Digits[0] = b[0];
  const char *p = b + 1;
  if (p < e && *p == '.')
    ++p;
  int n = 1;
  while (p < e && *p != 'e')
    d.Digits[n++] = *p++;
  ++p; // 'e'
  const bool negExp = *p == '-';
  ++p;
  int x = 0;
  for (; p < e; ++p)
    x = x * 10 + (*p - '0');
  d.Exponent = (negExp ? -x : x) + 1;
  while (n > 0 && d.Digits[n - 1] == '0')
    --n;
  d.Count = n;
  if (n == 0)
    d.Exponent = 0;
  return d;
}

// The 18 significant digits of TDecimal.
TDigits FastDecimal(double x) {
  if (x == 0) {
    TDigits d;
    d.Negative = std::signbit(x);
    return d;
  }
  char buf[40];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  return ParseScientific(buf, r.ptr, std::signbit(x));
}

// The shortest digits that read back as x (at most 17), much quicker to get than 18 digits.
TDigits ShortestDecimal(double x) {
  if (x == 0) {
    TDigits d;
    d.Negative = std::signbit(x);
    return d;
  }
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  return ParseScientific(buf, r.ptr, std::signbit(x));
}

void FastRound(TDigits &d, int keep) {
  if (d.Count == 0 || keep >= d.Count)
    return;
  if (keep < 0) {
    d.Count = 0;
    d.Exponent = 0;
    return;
  }
  const bool up = d.Digits[keep] >= '5';
  d.Count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[i] == '9') {
      d.Digits[i] = '0';
      --i;
    }
    if (i < 0) {
      d.Digits[0] = '1'; // the digits after it are all '0' now
      d.Count = std::max(keep, 1);
      ++d.Exponent;
    } else {
      ++d.Digits[i];
    }
  }
  while (d.Count > 0 && d.Digits[d.Count - 1] == '0')
    --d.Count;
  if (d.Count == 0)
    d.Exponent = 0;
}

// Values with a few decimals (most values of a file) get their digits from an integer: when
// r / 10^k reads back as x, r's digits are a decimal of x as good as the shortest ones for the
// rounding below, and much quicker to find.
bool FewDecimals(double x, TDigits &d) {
  static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  const double a = std::fabs(x);
  if (!(a >= 1e-8 && a < 1e15))
    return false;
  for (int k = 0; k <= 8; ++k) {
    const double y = a * kPow10[k];
    if (y >= 1e15)
      return false;
    const double r = std::round(y);
    if (r / kPow10[k] != a)
      continue;
    char buf[24];
    const int n = int(std::to_chars(buf, buf + sizeof buf, uint64_t(r)).ptr - buf);
    d.Negative = std::signbit(x);
    int count = n;
    while (count > 0 && buf[count - 1] == '0')
      --count;
    std::copy(buf, buf + count, d.Digits);
    d.Count = count;
    d.Exponent = n - k;
    return true;
  }
  return false;
}

// The digits the rounding starts from: a short decimal of a normal value, else the 18 digits.
TDigits StartDigits(double x) {
  if (!std::isnormal(x))
    return FastDecimal(x);
  TDigits d;
  if (FewDecimals(x, d))
    return d;
  return ShortestDecimal(x);
}

// Why a short decimal may stand in for the 18 digits: a decimal of at most 15 significant
// digits that reads back as a normal value lies within 1.2e-16 of the value from the 18 digits,
// while every rounding place up to the 15th lies at least 1e-15 of the value from it, unless the
// decimal ends in exactly a half there. Both then round to the same digits; else the 18 digits
// are worked out.

// Rounded to `decimals` places after the point, as FixedDecimal does.
TDigits FixedDigits(double x, int decimals) {
  TDigits s = StartDigits(x);
  const int keep = s.Exponent + decimals;
  const bool half = keep >= 0 && keep == s.Count - 1 && s.Digits[keep] == '5';
  if (s.Count > 15 || keep > 15 || half || !std::isnormal(x)) {
    s = FastDecimal(x);
    FastRound(s, s.Exponent + decimals);
  } else {
    FastRound(s, keep);
  }
  return s;
}

// Rounded to 15 significant digits, as FloatToStr and FloatToFileStr round.
TDigits Digits15(double x) {
  TDigits s = StartDigits(x);
  if (s.Count > 15) {
    s = FastDecimal(x);
    FastRound(s, 15);
  }
  return s;
}

constexpr int kFixedBufferSize = FixedCharsCapacity;

// Most values scaled by 10^decimals lie below 1e12 and away from a half. The scaled double then
// differs from the 18 digits scaled by under 1.2e-16 of itself (under 1.2e-4 here), and a half
// at least 1e-3 away cannot come between them: its nearest integer is their rounding. Writes
// the text and returns its length, or -1 for any other value.
int ScaledFixed(double x, int decimals, char *out) {
  static constexpr double kPow10[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  const double y = std::fabs(x) * kPow10[decimals];
  if (!(y < 1e12))
    return -1;
  const uint64_t whole = uint64_t(y);
  const double frac = y - double(whole); // exact below 2^52
  if (std::fabs(frac - 0.5) <= 1e-3)
    return -1;
  uint64_t r = whole + (frac > 0.5 ? 1 : 0);
  const bool negative = std::signbit(x) && r != 0; // a value that rounds to zero has no sign
  // Right to left: the decimals, two at a time, the point, then the integer digits (at least
  // one).
  static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                   "25262728293031323334353637383940414243444546474849"
                                   "50515253545556575859606162636465666768697071727374"
                                   "75767778798081828384858687888990919293949596979899";
  char text[48];
  char *p = text + sizeof text;
  int i = 0;
  for (; i + 2 <= decimals; i += 2, r /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (r % 100), 2);
  }
  if (i < decimals) {
    *--p = char('0' + r % 10);
    r /= 10;
  }
  if (decimals > 0)
    *--p = '.';
  do
    *--p = char('0' + r % 10);
  while ((r /= 10) != 0);
  if (negative)
    *--p = '-';
  const int n = int(text + sizeof text - p);
  std::memcpy(out, p, size_t(n));
  return n;
}

// FastFixed from the 18 digits, for the values ScaledFixed leaves.
int DigitsFixed(double x, int decimals, char *out) {
  const TDigits d = FixedDigits(x, decimals);
  char *p = out;
  if (d.Negative && d.Count > 0)
    *p++ = '-';
  if (d.Exponent <= 0)
    *p++ = '0';
  for (int i = 0; i < d.Exponent; ++i)
    *p++ = i < d.Count ? d.Digits[i] : '0';
  if (decimals > 0) {
    *p++ = '.';
    for (int i = 0; i < decimals; ++i) {
      const int k = d.Exponent + i;
      *p++ = k >= 0 && k < d.Count ? d.Digits[k] : '0';
    }
  }
  return int(p - out);
}

// The text of FixedText without thousands, for a finite value and 0..18 decimals.
int FastFixed(double x, int decimals, char *out) {
  if (const int n = ScaledFixed(x, decimals, out); n >= 0)
    return n;
  return DigitsFixed(x, decimals, out);
}

QString Latin1Text(const char *text, int length) {
  return QString::fromLatin1(text, length);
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

void ThrowRoundInvalidOp() {
  throw EInvalidOp();
}

int64_t Trunc(double x) {
  if (!std::isfinite(x) || std::fabs(x) >= 9223372036854775808.0)
    throw EInvalidOp();
  return int64_t(x);
}

// ---- Format ----

namespace {

// "%d" and "%0.<digit>f" with one number are most calls (every layer's creation record): the
// same text as the general loop below, without the pattern walk.
bool FormatSingleNumber(const QString &pattern, const TFormatArg &arg, QString &out) {
  const qsizetype n = pattern.size();
  if (n < 2 || pattern[0] != QLatin1Char('%'))
    return false;
  const auto &value = arg.Value();
  const char16_t type = pattern[n - 1].unicode();
  if (n == 2 && (type == u'd' || type == u'D')) {
    const auto *v = std::get_if<int64_t>(&value);
    if (!v)
      return false;
    char buf[24];
    out = Latin1Text(buf, int(std::to_chars(buf, buf + sizeof buf, *v).ptr - buf));
    return true;
  }
  if (n != 5 || (type != u'f' && type != u'F') || pattern[1] != QLatin1Char('0') ||
      pattern[2] != QLatin1Char('.') || pattern[3] < QLatin1Char('0') ||
      pattern[3] > QLatin1Char('9'))
    return false;
  double x;
  if (const auto *r = std::get_if<double>(&value))
    x = *r;
  else if (const auto *k = std::get_if<int64_t>(&value))
    x = double(*k);
  else
    return false;
  if (!std::isfinite(x))
    return false;
  char buf[kFixedBufferSize];
  out = Latin1Text(buf, FastFixed(x, pattern[3].unicode() - u'0', buf));
  return true;
}

} // namespace

QString Format(const QString &pattern, std::initializer_list<TFormatArg> args) {
  QString out;
  if (args.size() == 1 && FormatSingleNumber(pattern, *args.begin(), out))
    return out;
  out.reserve(pattern.size() + 16);
  auto next = args.begin();
  const int n = pattern.size();
  int i = 0;
  while (i < n) {
    if (pattern[i] != QLatin1Char('%')) {
      const int start = i;
      while (i < n && pattern[i] != QLatin1Char('%'))
        ++i;
      out += QStringView(pattern).mid(start, i - start);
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
    // Numbers go straight from a character buffer into the result.
    auto appendPadded = [&](const char *text, int length) {
      const int pad = width - length;
      for (int k = 0; !left && k < pad; ++k)
        out += QLatin1Char(' ');
      out += QLatin1String(text, length);
      for (int k = 0; left && k < pad; ++k)
        out += QLatin1Char(' ');
    };
    QString text;
    switch (type) {
    case 'd': {
      const auto *v = std::get_if<int64_t>(&value);
      if (!v)
        BadFormat(pattern);
      // Magnitude as unsigned so the most negative value has no overflow.
      const uint64_t mag = *v < 0 ? uint64_t(0) - uint64_t(*v) : uint64_t(*v);
      char digits[24];
      const int count = int(std::to_chars(digits, digits + sizeof digits, mag).ptr - digits);
      if (precision <= 40) {
        char buf[64];
        char *p = buf;
        if (*v < 0)
          *p++ = '-';
        for (int k = count; k < precision; ++k)
          *p++ = '0';
        p = std::copy(digits, digits + count, p);
        appendPadded(buf, int(p - buf));
        continue;
      }
      text.reserve(precision + 1);
      if (*v < 0)
        text += QLatin1Char('-');
      for (int k = count; k < precision; ++k)
        text += QLatin1Char('0');
      text += QLatin1String(digits, count);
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
      const int decimals = precision < 0 ? 2 : std::min(precision, 18);
      if (type == 'f' && std::isfinite(x)) {
        char buf[kFixedBufferSize];
        appendPadded(buf, FastFixed(x, decimals, buf));
        continue;
      }
      text = FixedText(x, decimals, type == 'n');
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

int FixedChars(double x, int decimals, char *out) {
  decimals = std::clamp(decimals, 0, 18);
  if (const int n = ScaledFixed(x, decimals, out); n >= 0) // never for NAN and INF
    return n;
  if (std::isfinite(x))
    return DigitsFixed(x, decimals, out);
  const QString special = SpecialText(x);
  for (qsizetype i = 0; i < special.size(); ++i)
    out[i] = char(special[i].unicode());
  return int(special.size());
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
  const TDigits d = Digits15(x);
  if (d.Count == 0)
    return QStringLiteral("0");
  char buf[40];
  char *p = buf;
  if (d.Negative)
    *p++ = '-';
  if (d.Exponent > 15 || d.Exponent < -3) {
    *p++ = d.Digits[0];
    if (d.Count > 1) {
      *p++ = '.';
      for (int i = 1; i < d.Count; ++i)
        *p++ = d.Digits[i];
    }
    *p++ = 'E';
    p = std::to_chars(p, buf + sizeof buf, d.Exponent - 1).ptr;
  } else if (d.Exponent <= 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -d.Exponent; ++i)
      *p++ = '0';
    for (int i = 0; i < d.Count; ++i)
      *p++ = d.Digits[i];
  } else {
    for (int i = 0; i < std::max(d.Count, d.Exponent); ++i) {
      if (i == d.Exponent)
        *p++ = '.';
      *p++ = i < d.Count ? d.Digits[i] : '0';
    }
  }
  return Latin1Text(buf, int(p - buf));
}

QString FloatToFileStr(double x) {
  char buf[FloatToFileLength];
  FloatToFileChars(x, buf);
  return Latin1Text(buf, FloatToFileLength);
}

void FloatToFileChars(double x, char *buf) {
  if (!std::isfinite(x))
    x = 0;
  const TDigits d = Digits15(x);
  const int exponent = d.Count == 0 ? 0 : d.Exponent - 1;
  const int e = std::abs(exponent); // at most 324
  buf[0] = d.Negative && d.Count > 0 ? '-' : ' ';
  buf[1] = d.Count > 0 ? d.Digits[0] : '0';
  buf[2] = '.';
  for (int i = 1; i < 15; ++i)
    buf[2 + i] = i < d.Count ? d.Digits[i] : '0';
  buf[17] = 'E';
  buf[18] = exponent < 0 ? '-' : '+';
  buf[19] = char('0' + e / 1000 % 10);
  buf[20] = char('0' + e / 100 % 10);
  buf[21] = char('0' + e / 10 % 10);
  buf[22] = char('0' + e % 10);
}

namespace DelphiFormatReference {

QString FixedText(double x, int decimals) {
  return ::FixedText(x, decimals, false);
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

} // namespace DelphiFormatReference

// ---- Reading numbers ----

namespace {

// The ASCII text of a scanned real as from_chars takes it: no leading "+", a small "e". Kept on
// the stack, as the reader of a project file scans one for every real line.
class TCleanReal {
public:
  // Room for the text of a real of `length` characters at most.
  char *Reserve(int length) {
    if (length <= int(sizeof FSmall))
      return FData = FSmall;
    FLarge.resize(size_t(length));
    return FData = FLarge.data();
  }
  void SetSize(size_t size) { FSize = size; }
  const char *Data() const { return FData; }
  size_t Size() const { return FSize; }

private:
  char FSmall[64];
  std::string FLarge;
  char *FData = FSmall;
  size_t FSize = 0;
};

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Length of the longest prefix of s (from pos) that reads as a real; 0 when none.
// Sets `clean` to the ASCII text of that prefix.
int ScanReal(QStringView text, int pos, TCleanReal &clean) {
  const char16_t *s = text.utf16();
  const int n = int(text.size());
  char *out = clean.Reserve(n - pos);
  char *o = out;
  int i = pos;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    if (s[i] == u'-')
      *o++ = '-';
    ++i;
  }
  int digits = 0;
  while (i < n && IsDigit(s[i])) {
    *o++ = char(s[i++]);
    ++digits;
  }
  if (i < n && s[i] == u'.') {
    *o++ = '.';
    ++i;
    while (i < n && IsDigit(s[i])) {
      *o++ = char(s[i++]);
      ++digits;
    }
  }
  if (digits == 0)
    return 0;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    // The exponent counts only with a digit; else the real ends before the "e".
    char *mark = o;
    int j = i + 1;
    *o++ = 'e';
    if (j < n && (s[j] == u'+' || s[j] == u'-'))
      *o++ = char(s[j++]);
    const int expStart = j;
    while (j < n && IsDigit(s[j]))
      *o++ = char(s[j++]);
    if (j > expStart)
      i = j;
    else
      o = mark;
  }
  clean.SetSize(size_t(o - out));
  return i - pos;
}

// Value of a clean real text; false when it is too large for a double.
bool CleanToDouble(const TCleanReal &text, double &value) {
  const char *b = text.Data();
  const char *e = b + text.Size();
  const auto r = std::from_chars(b, e, value);
  if (r.ec == std::errc())
    return true;
  if (r.ec != std::errc::result_out_of_range)
    return false;
  // Out of range: tiny values read as zero, huge ones fail.
  const std::string clean(b, e);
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

int SkipBlanks(QStringView s, int i) {
  while (i < s.size() && s[i] <= QLatin1Char(' '))
    ++i;
  return i;
}

} // namespace

double Val(const QString &text, int &code) {
  const int start = SkipBlanks(text, 0);
  TCleanReal clean;
  const int len = ScanReal(text, start, clean);
  double v = 0;
  code = len > 0 && start + len == text.size() ? 0 : start + len + 1;
  if (len > 0 && !CleanToDouble(clean, v)) {
    code = start + 1;
    v = 0;
  }
  return v;
}

bool TryStrToFloat(QStringView text, double &value) {
  const int start = SkipBlanks(text, 0);
  TCleanReal clean;
  const int len = ScanReal(text, start, clean);
  if (len == 0 || SkipBlanks(text, start + len) != text.size())
    return false;
  double v;
  if (!CleanToDouble(clean, v))
    return false;
  value = v;
  return true;
}

bool TryStrToFloat(const QString &text, double &value) {
  return TryStrToFloat(QStringView(text), value);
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

#include "uProjectTextFile.h"

#include "uDelphiFormat.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define VUV_LINE_SCAN_SSE2 1
#else
#define VUV_LINE_SCAN_SSE2 0
#endif

EProjectInOutError::EProjectInOutError(int code)
    : EInOutError(code == ioInvalidNumeric  ? "Invalid numeric input"
                  : code == ioReadBeyondEnd ? "Read beyond end of file"
                                            : "I/O error"),
      ErrorCode(code) {}

// ---- Escapes ----

namespace {

// The characters Windows-1252 puts at 0x80 to 0x9F, and the five code points it keeps there as
// themselves (0x81, 0x8D, 0x8F, 0x90, 0x9D: ICU and Windows read and write them so).
bool IsWindows1252High(char32_t c) {
  switch (c) {
  case 0x20AC:
  case 0x201A:
  case 0x0192:
  case 0x201E:
  case 0x2026:
  case 0x2020:
  case 0x2021:
  case 0x02C6:
  case 0x2030:
  case 0x0160:
  case 0x2039:
  case 0x0152:
  case 0x017D:
  case 0x2018:
  case 0x2019:
  case 0x201C:
  case 0x201D:
  case 0x2022:
  case 0x2013:
  case 0x2014:
  case 0x02DC:
  case 0x2122:
  case 0x0161:
  case 0x203A:
  case 0x0153:
  case 0x017E:
  case 0x0178:
  case 0x81:
  case 0x8D:
  case 0x8F:
  case 0x90:
  case 0x9D:
    return true;
  default:
    return false;
  }
}

bool AllPlain(const QString &s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return IsPlainInProjectFile(c.unicode()); });
}

} // namespace

bool IsPlainInProjectFile(char32_t c) {
  if (c == U'\t' || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
    return true;
  return IsWindows1252High(c);
}

QString EscapeProjectText(QStringView Text) {
  QString out;
  out.reserve(Text.size() + 16);
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = Text[i].unicode();
    if (u == u'&' && i + 1 < n && Text[i + 1] == u'#') {
      out += u"&#38;";
      continue;
    }
    if (IsPlainInProjectFile(u)) {
      out += QChar(u);
      continue;
    }
    // A pair of surrogates is one character, a lone surrogate one of its own.
    char32_t c = u;
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(Text[i + 1].unicode()))
      c = QChar::surrogateToUcs4(u, Text[++i].unicode());
    out += u"&#";
    out += QString::number(std::uint32_t(c));
    out += u';';
  }
  return out;
}

QString UnescapeProjectText(QStringView Text) {
  if (!Text.contains(u"&#"))
    return Text.toString();
  QString out;
  out.reserve(Text.size());
  const qsizetype n = Text.size();
  for (qsizetype i = 0; i < n;) {
    if (Text[i] == u'&' && i + 1 < n && Text[i + 1] == u'#') {
      // At most seven digits: the largest code point, 1114111, has seven.
      qsizetype j = i + 2;
      std::uint32_t c = 0;
      for (; j < n && j - (i + 2) < 8 && Text[j] >= u'0' && Text[j] <= u'9'; ++j)
        c = c * 10 + std::uint32_t(Text[j].unicode() - u'0');
      const qsizetype digits = j - (i + 2);
      if (digits > 0 && digits <= 7 && j < n && Text[j] == u';' && c <= 0x10FFFF) {
        if (c > 0xFFFF) {
          out += QChar(QChar::highSurrogate(c));
          out += QChar(QChar::lowSurrogate(c));
        } else {
          out += QChar(char16_t(c));
        }
        i = j + 1;
        continue;
      }
    }
    out += Text[i++];
  }
  return out;
}

// ---- Writer ----

namespace {

// Windows-1252 and Latin-1 agree on every character up to 0xFF but those of 0x80 to 0x9F.
// Written without an early exit so that the compiler can check many characters at once.
template <class C> bool SameInLatin1(const C *d, qsizetype n) {
  unsigned bad = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned c = d[i];
    bad |= unsigned(c - 0x80u < 0x20u) | unsigned(c > 0xFFu);
  }
  return bad == 0;
}

constexpr int kRealTextLength = FloatToFileLength;
constexpr int kCachedRealBits = 12; // 4096 texts

// The first of the two slots of a value's remembered text in a table of 2^TableBits slots, by
// the bits of the value. Whole numbers and halves differ in a few high bits only, which a plain
// product spreads badly; two slots a value keep values whose slots meet from replacing each
// other.
std::size_t SlotPairOf(quint64 Bits, int TableBits) {
  std::uint64_t h = (Bits ^ (Bits >> 29)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  return std::size_t(h & ((std::uint64_t(1) << TableBits) - 2));
}

} // namespace

struct TProjectLineWriter::TCachedReal {
  quint64 Bits = 0;
  bool Used = false;
  char Text[kRealTextLength + 2];
};

TProjectLineWriter::TProjectLineWriter(bool EscapeTexts)
    : FEscapeTexts(EscapeTexts), FReals(new TCachedReal[size_t(1) << kCachedRealBits]) {
  FBytes.resize(1 << 20); // a project of a few constructions fits without growing
}

TProjectLineWriter::~TProjectLineWriter() = default;

QByteArray TProjectLineWriter::Bytes() {
  FBytes.truncate(FUsed);
  return FBytes;
}

namespace {

// A line through the code page, which is stateless: each text with its line end encodes as it
// would within the whole file.
QByteArray AnsiLine(const QString &s) {
  QStringEncoder ansi("windows-1252");
  const QString line = s + QLatin1String("\r\n");
  return ansi.isValid() ? QByteArray(ansi(line)) : line.toLatin1();
}

} // namespace

void TProjectLineWriter::Text(const QString &s) {
  const char16_t *d = reinterpret_cast<const char16_t *>(s.constData());
  const qsizetype n = s.size();
  // Narrowed while checked, in one pass the compiler can do many characters at a time: plain
  // ASCII and Latin-1 go as they are; controls, 0x7F to 0x9F and beyond 0xFF take the slow road,
  // and so does an "&" when texts are escaped.
  char *out = Grow(n + 2);
  unsigned bad = 0, amp = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned c = d[i];
    bad |= unsigned(c - 0x7Fu < 0x21u) | unsigned(c > 0xFFu) |
           (unsigned(c < 0x20u) & unsigned(c != 9u));
    amp |= unsigned(c == 0x26u);
    out[i] = char(c);
  }
  if (bad || (amp && FEscapeTexts)) {
    FUsed -= n + 2;
    SlowText(s);
    return;
  }
  out[n] = '\r';
  out[n + 1] = '\n';
}

void TProjectLineWriter::SlowText(const QString &s) {
  if (FEscapeTexts) {
    const QByteArray bytes = AnsiLine(EscapeProjectText(s));
    Append(bytes.constData(), bytes.size());
    return;
  }
  // Written as earlier versions wrote it; the file is to be written again with escapes.
  if (!AllPlain(s))
    FNeedsEscapes = true;
  const QByteArray bytes = AnsiLine(s);
  Append(bytes.constData(), bytes.size());
}

void TProjectLineWriter::RawText(const QString &s) {
  const char16_t *d = reinterpret_cast<const char16_t *>(s.constData());
  const qsizetype n = s.size();
  char *out = Grow(n + 2);
  unsigned high = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const unsigned c = d[i];
    high |= unsigned(c - 0x80u < 0x20u) | unsigned(c > 0xFFu);
    out[i] = char(c);
  }
  if (high) {
    FUsed -= n + 2;
    const QByteArray bytes = AnsiLine(s);
    Append(bytes.constData(), bytes.size());
    return;
  }
  out[n] = '\r';
  out[n + 1] = '\n';
}

void TProjectLineWriter::BlockLine(const QString &s, const QString &EndLine, bool Trimmed) {
  if ((Trimmed ? s.trimmed() : s) != EndLine || s.isEmpty()) {
    Text(s);
    return;
  }
  if (!FEscapeTexts) {
    FNeedsEscapes = true;
    Text(s);
    return;
  }
  // The first character as a reference: the line no longer reads as the end line, and the
  // reader gives back the text.
  RawText(QStringLiteral("&#%1;").arg(std::uint32_t(s[0].unicode())) +
          EscapeProjectText(QStringView(s).mid(1)));
}

void TProjectLineWriter::Int(std::int64_t i) {
  constexpr qsizetype room = 24; // 20 digits and a sign, and the line end
  char *out = Grow(room);
  char *end = std::to_chars(out, out + room - 2, i).ptr;
  *end++ = '\r';
  *end++ = '\n';
  FUsed -= room - (end - out);
}

void TProjectLineWriter::Real(double x) {
  // Project files repeat few distinct values; the same bits always give the same text.
  quint64 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  TCachedReal *pair = &FReals[SlotPairOf(bits, kCachedRealBits)];
  TCachedReal &c = pair[0].Used && pair[0].Bits == bits   ? pair[0]
                   : pair[1].Used && pair[1].Bits == bits ? pair[1]
                   : !pair[0].Used                        ? pair[0]
                                                          : pair[1];
  if (!c.Used || c.Bits != bits) {
    FloatToFileChars(x, c.Text);
    c.Text[kRealTextLength] = '\r';
    c.Text[kRealTextLength + 1] = '\n';
    c.Bits = bits;
    c.Used = true;
  }
  Append(c.Text, kRealTextLength + 2);
}

void TProjectLineWriter::Bool(bool b) {
  if (b)
    Append("TRUE\r\n", 6);
  else
    Append("FALSE\r\n", 7);
}

void TProjectLineWriter::Empty(int n) {
  char *out = Grow(2 * qsizetype(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    out[2 * i] = '\r';
    out[2 * i + 1] = '\n';
  }
}

void TProjectLineWriter::Repeat(const QString &s, int n) {
  if (n <= 0)
    return;
  const qsizetype start = FUsed;
  Text(s);
  CopyRun(start, FUsed - start, n);
}

void TProjectLineWriter::Repeat(QLatin1String ascii, int n) {
  if (n <= 0)
    return;
  const qsizetype start = FUsed;
  const qsizetype line = ascii.size() + 2;
  char *out = Grow(line);
  std::memcpy(out, ascii.data(), size_t(ascii.size()));
  out[line - 2] = '\r';
  out[line - 1] = '\n';
  CopyRun(start, line, n);
}

void TProjectLineWriter::CopyRun(qsizetype start, qsizetype line, int n) {
  // Each copy doubles the lines written, so a run of n lines takes about log2(n) copies.
  const qsizetype total = line * n;
  Grow(total - line);
  char *run = FBytes.data() + start;
  for (qsizetype done = line; done < total;) {
    const qsizetype k = std::min(done, total - done);
    std::memcpy(run + done, run, size_t(k));
    done += k;
  }
}

namespace {

constexpr int kTwoDecimalsBits = 10;     // 1024 texts
constexpr int kTwoDecimalsCapacity = 30; // longer texts are made each time

} // namespace

struct TProjectLineWriter::TCachedTwoDecimals {
  quint64 Bits = 0;
  int Length = -1; // -1: empty slot
  char Text[kTwoDecimalsCapacity];
};

const TProjectLineWriter::TCachedTwoDecimals *TProjectLineWriter::TwoDecimalsText(double x) {
  if (!FTwoDecimals)
    FTwoDecimals.reset(new TCachedTwoDecimals[size_t(1) << kTwoDecimalsBits]);
  quint64 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  TCachedTwoDecimals *pair = &FTwoDecimals[SlotPairOf(bits, kTwoDecimalsBits)];
  for (int k = 0; k < 2; ++k)
    if (pair[k].Length >= 0 && pair[k].Bits == bits)
      return &pair[k];
  TCachedTwoDecimals &c = pair[0].Length < 0 ? pair[0] : pair[1];
  c.Length = -1; // until it holds the new text
  const QString text = Format("%0.2f", x);
  if (text.size() > kTwoDecimalsCapacity)
    return nullptr;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    if (ch >= 0x80)
      return nullptr;
    c.Text[i] = char(ch);
  }
  c.Bits = bits;
  c.Length = int(text.size());
  return &c;
}

void TProjectLineWriter::TwoDecimalsLine(std::span<const double> values, char separator) {
  const qsizetype start = FUsed;
  for (const double x : values) {
    const TCachedTwoDecimals *c = TwoDecimalsText(x);
    if (!c) {
      // A text the table does not hold: the line is made as text and encoded as such.
      FUsed = start;
      QString line;
      for (const double v : values) {
        line += Format("%0.2f", v);
        line += QLatin1Char(separator);
      }
      Text(line);
      return;
    }
    char *out = Grow(c->Length + 1);
    std::memcpy(out, c->Text, size_t(c->Length));
    out[c->Length] = separator;
  }
  Append("\r\n", 2);
}

// ---- Reader ----

bool ParseFileInteger(QStringView line, std::int32_t &value) {
  const QStringView s = line.trimmed();
  if (s.isEmpty())
    return false;
  // Plain digits (the lines this program writes) without the general conversion.
  const qsizetype start = s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+') ? 1 : 0;
  if (s.size() > start && s.size() - start <= 18 &&
      std::all_of(s.begin() + start, s.end(),
                  [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
    qlonglong v = 0;
    for (qsizetype i = start; i < s.size(); ++i)
      v = v * 10 + (s[i].unicode() - '0');
    if (s[0] == QLatin1Char('-'))
      v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
      return false;
    value = std::int32_t(v);
    return true;
  }
  bool ok = false;
  const qlonglong v = s.toLongLong(&ok, 10);
  if (!ok || v < INT32_MIN || v > INT32_MAX)
    return false;
  value = std::int32_t(v);
  return true;
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kPowersOfTenInt[] = {1,
                                             10,
                                             100,
                                             1000,
                                             10000,
                                             100000,
                                             1000000,
                                             10000000,
                                             100000000,
                                             1000000000,
                                             10000000000,
                                             100000000000,
                                             1000000000000,
                                             10000000000000,
                                             100000000000000,
                                             1000000000000000,
                                             10000000000000000};
constexpr std::uint64_t kExactMantissa = std::uint64_t(1) << 53;
// The largest m for which m * 10^k plus a digit stays exact.
constexpr auto kMantissaBefore = [] {
  std::array<std::uint64_t, 17> limits{};
  for (size_t k = 0; k < limits.size(); ++k)
    limits[k] = (kExactMantissa - 9) / kPowersOfTenInt[k];
  return limits;
}();

template <class C> bool IsDigit(C c) {
  return unsigned(c) - unsigned('0') < 10u;
}

// m * 10^e10 when both are exact doubles: one rounded operation gives the correctly rounded
// value, as the general conversion does.
bool ExactReal(std::uint64_t m, int e10, bool negative, double &value) {
  if (m == 0) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  for (; e10 < -22 && m % 10 == 0; m /= 10)
    ++e10;
  for (; e10 > 22 && m <= kExactMantissa / 10; m *= 10)
    --e10;
  if (e10 < -22 || e10 > 22)
    return false;
  const double v = e10 >= 0 ? double(m) * kPowersOfTen[e10] : double(m) / kPowersOfTen[-e10];
  value = negative ? -v : v;
  return true;
}

// Eight ASCII digits read at once (the first in the lowest byte); false when one is not a digit.
bool EightDigits(const char *p, std::uint64_t &value) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, 8);
  // Every byte is 0x30 to 0x39 when it and the byte with 6 added both start with 3.
  if (((v & 0xF0F0F0F0F0F0F0F0ull) |
       (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) != 0x3333333333333333ull)
    return false;
  v -= 0x3030303030303030ull;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  value = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
  return true;
}

// Four ASCII digits read at once, as EightDigits.
bool FourDigits(const char *p, std::uint32_t &value) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  if (((v & 0xF0F0F0F0u) | (((v + 0x06060606u) & 0xF0F0F0F0u) >> 4)) != 0x33333333u)
    return false;
  v -= 0x30303030u;
  v = (v * 10 + (v >> 8)) & 0x00FF00FFu;
  value = (v * 100 + (v >> 16)) & 0xFFFFu;
  return true;
}

// The writer's own form: a blank or "-", a digit, ".", 14 digits, "E", a sign and 4 digits.
// Fifteen digits always fit in 53 bits.
template <class C> bool FileFormReal(const C *d, double &value) {
  if ((d[0] != C(' ') && d[0] != C('-')) || d[2] != C('.') || d[17] != C('E') ||
      (d[18] != C('+') && d[18] != C('-')))
    return false;
  unsigned bad = 0;
  auto digit = [&](C c) {
    const unsigned v = unsigned(c) - unsigned('0');
    bad |= unsigned(v > 9);
    return v;
  };
  std::uint64_t m = digit(d[1]);
  int exponent = 0;
  if constexpr (std::is_same_v<C, char> && std::endian::native == std::endian::little) {
    // Digits 3 to 10, then 9 to 16 of which the last six count, then the exponent.
    std::uint64_t high = 0, low = 0;
    std::uint32_t e = 0;
    if (!EightDigits(d + 3, high) || !EightDigits(d + 9, low) || !FourDigits(d + 19, e))
      return false;
    m = (m * 100000000 + high) * 1000000 + low % 1000000;
    exponent = int(e);
  } else {
    for (int i = 3; i <= 16; ++i)
      m = m * 10 + digit(d[i]);
    for (int i = 19; i <= 22; ++i)
      exponent = exponent * 10 + int(digit(d[i]));
  }
  return !bad && ExactReal(m, (d[18] == C('-') ? -exponent : exponent) - 14, d[0] == C('-'), value);
}

// The value of a plain decimal text (blanks, [sign] digits [. digits] [E [sign] digits]), when
// it can be had exactly without the general conversion: digits that fit in 53 bits and a
// power of ten up to 1e22 are both exact doubles. False leaves the text to the general
// conversion, which also decides whether it reads at all.
template <class C> bool QuickReal(const C *p, qsizetype size, double &value) {
  if (size == 23 && FileFormReal(p, value))
    return true;
  const C *const end = p + size;
  while (p < end && *p == C(' '))
    ++p;
  bool negative = false;
  if (p < end && (*p == C('-') || *p == C('+')))
    negative = *p++ == C('-');
  // Zeros are held back until a digit follows them, so that trailing ones cost nothing.
  std::uint64_t m = 0;
  int zeros = 0, e10 = 0;
  bool any = false;
  auto take = [&](C c) {
    any = true;
    if (c == C('0')) {
      zeros += m != 0;
      return true;
    }
    if (zeros >= 16 || m > kMantissaBefore[zeros + 1])
      return false;
    m = m * kPowersOfTenInt[zeros + 1] + (unsigned(c) - unsigned('0'));
    zeros = 0;
    return true;
  };
  for (; p < end && IsDigit(*p); ++p)
    if (!take(*p))
      return false;
  if (p < end && *p == C('.'))
    for (++p; p < end && IsDigit(*p); ++p, --e10)
      if (!take(*p))
        return false;
  if (!any)
    return false;
  if (p < end && (*p == C('e') || *p == C('E'))) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == C('-') || *p == C('+')))
      negativeExponent = *p++ == C('-');
    int exponent = 0, exponentDigits = 0;
    for (; p < end && IsDigit(*p); ++p)
      if (++exponentDigits > 5)
        return false;
      else
        exponent = exponent * 10 + int(unsigned(*p) - unsigned('0'));
    if (exponentDigits == 0)
      return false;
    e10 += negativeExponent ? -exponent : exponent;
  }
  return p == end && ExactReal(m, e10 + zeros, negative, value);
}

// [blanks] [sign] 1 to 18 digits [blanks], as ParseFileInteger reads it.
bool QuickInteger(const char *p, qsizetype size, std::int32_t &value) {
  const char *end = p + size;
  while (p < end && *p == ' ')
    ++p;
  while (end > p && end[-1] == ' ')
    --end;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+'))
    negative = *p++ == '-';
  if (p == end || end - p > 18)
    return false;
  std::int64_t v = 0;
  for (; p < end; ++p) {
    if (!IsDigit(*p))
      return false;
    v = v * 10 + (*p - '0');
  }
  if (negative)
    v = -v;
  if (v < INT32_MIN || v > INT32_MAX)
    return false;
  value = std::int32_t(v);
  return true;
}

// A line's text: Windows-1252, which agrees with Latin-1 but for 0x80 to 0x9F.
QString Decode(const char *data, qsizetype size) {
  if (SameInLatin1(reinterpret_cast<const uchar *>(data), size))
    return QString::fromLatin1(data, size);
  QStringDecoder ansi("windows-1252");
  return ansi.isValid() ? QString(ansi(QByteArrayView(data, size)))
                        : QString::fromLatin1(data, size);
}

constexpr qsizetype kSharedTextMax = 64; // longer texts seldom repeat word for word

// A hash of a line of ASCII characters (never 0), or 0 for a line with any other byte: those
// lines go through the code page and are not shared.
std::uint64_t AsciiHash(const char *d, qsizetype n) {
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = std::uint64_t(n) * k, bytes = 0, w = 0;
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&w, d + i, 8);
    bytes |= w;
    h = (h ^ w) * k;
    h ^= h >> 32;
  }
  for (w = 0; i < n; ++i)
    w = w << 8 | uchar(d[i]);
  bytes |= w;
  h = (h ^ w) * k;
  return bytes & 0x8080808080808080ull ? 0 : h | 1;
}

bool SameLatin1Text(const QString &s, const char *d, qsizetype n) {
  if (s.size() != n)
    return false;
  const char16_t *u = reinterpret_cast<const char16_t *>(s.constData());
  for (qsizetype i = 0; i < n; ++i)
    if (u[i] != char16_t(uchar(d[i])))
      return false;
  return true;
}

} // namespace

QString TProjectLineReader::SharedText(const char *data, qsizetype size) {
  const std::uint64_t hash = size > 0 && size <= kSharedTextMax ? AsciiHash(data, size) : 0;
  if (!hash)
    return Decode(data, size);
  QString &slot = FTexts[size_t(hash >> (64 - kSharedTextBits))];
  if (!SameLatin1Text(slot, data, size))
    slot = QString::fromLatin1(data, size);
  return slot;
}

bool ParseFileReal(QStringView line, double &value) {
  return QuickReal(line.utf16(), line.size(), value) || TryStrToFloat(line.trimmed(), value);
}

bool ParseRealField(QStringView field, double &value) {
  return QuickReal(field.utf16(), field.size(), value) || TryStrToFloat(field, value);
}

bool TProjectLineReader::Open(const QString &fileName, QString &reason) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    reason = file.errorString();
    return false;
  }
  SetBytes(bytes);
  return true;
}

namespace {

// Index of the first CR or LF from i on, or n.
qsizetype NextLineBreak(const char *d, qsizetype i, qsizetype n) {
#if VUV_LINE_SCAN_SSE2
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
    const int breaks =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    if (breaks)
      return i + std::countr_zero(unsigned(breaks));
  }
#endif
  for (; i < n; ++i)
    if (d[i] == '\n' || d[i] == '\r')
      return i;
  return n;
}

// Lines end at CR LF, LF or CR, and a final line end does not start another line: one line per
// LF and per CR not followed by LF, and one more when the last byte ends no line.
qsizetype CountLines(const char *d, qsizetype n) {
  if (n == 0)
    return 0;
  qsizetype ends = 0, i = 0;
#if VUV_LINE_SCAN_SSE2
  // Each byte lane counts its own line ends (a match is -1), summed before a lane can overflow.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  while (i + 17 <= n) {
    __m128i lanes = zero;
    for (int run = 0; run < 127 && i + 17 <= n; ++run, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i + 1));
      const __m128i bareCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, lf));
      lanes = _mm_sub_epi8(lanes, bareCr);
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    ends += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  }
#endif
  for (; i < n; ++i)
    ends += d[i] == '\n' || (d[i] == '\r' && (i + 1 == n || d[i + 1] != '\n'));
  return ends + (d[n - 1] != '\n' && d[n - 1] != '\r');
}

// Where the line from `at` ends, and where the line after it starts.
struct TLineEnd {
  qsizetype End, Next;
};
TLineEnd LineEndFrom(const QByteArray &bytes, qsizetype at) {
  const char *d = bytes.constData();
  const qsizetype n = bytes.size();
  const qsizetype end = NextLineBreak(d, at, n);
  return {end, end + (end + 1 < n && d[end] == '\r' && d[end + 1] == '\n' ? 2 : 1)};
}

} // namespace

void TProjectLineReader::SetBytes(const QByteArray &bytes) {
  FBytes = bytes;
  FAt = 0;
  FError = 0;
  FUnescapeTexts = false;
}

int TProjectLineReader::LineNumberAt(qsizetype at) const {
  at = std::clamp<qsizetype>(at, 0, FBytes.size());
  return 1 + int(std::count(FBytes.constBegin(), FBytes.constBegin() + at, '\n'));
}

bool TProjectLineReader::NextLineIsReal() const {
  if (FError || AtEnd())
    return false;
  const TLineEnd e = LineEndFrom(FBytes, FAt);
  double v = 0;
  return ParseFileReal(Decode(FBytes.constData() + FAt, e.End - FAt), v);
}

int TProjectLineReader::Remaining() const {
  return AtEnd() ? 0 : int(CountLines(FBytes.constData() + FAt, FBytes.size() - FAt));
}

bool TProjectLineReader::HasLines(qsizetype n) const {
  qsizetype at = FAt;
  for (qsizetype k = 0; k < n; ++k) {
    if (at >= FBytes.size())
      return false;
    at = LineEndFrom(FBytes, at).Next;
  }
  return true;
}

bool TProjectLineReader::NextLine(TLine &line) {
  if (FError)
    return false;
  if (AtEnd()) {
    Fail(ioReadBeyondEnd);
    return false;
  }
  const TLineEnd e = LineEndFrom(FBytes, FAt);
  line = {FBytes.constData() + FAt, e.End - FAt};
  FAt = e.Next;
  return true;
}

QString TProjectLineReader::Text() {
  TLine line;
  if (!NextLine(line))
    return QString();
  const QString s = SharedText(line.Data, line.Size);
  return FUnescapeTexts && std::memchr(line.Data, '&', size_t(line.Size)) ? UnescapeProjectText(s)
                                                                          : s;
}

QString TProjectLineReader::RawText() {
  TLine line;
  return NextLine(line) ? SharedText(line.Data, line.Size) : QString();
}

QString TProjectLineReader::TextMax(int maxChars) {
  TLine line;
  if (!NextLine(line))
    return QString();
  const QString s = Decode(line.Data, line.Size);
  return (FUnescapeTexts ? UnescapeProjectText(s) : s).left(maxChars);
}

bool TProjectLineReader::BlockLine(const QString &EndLine, QString &Text, bool Trimmed) {
  QString raw = RawText();
  if (Trimmed)
    raw = raw.trimmed();
  if (raw == EndLine)
    return true;
  Text = FUnescapeTexts ? UnescapeProjectText(raw) : raw;
  return false;
}

std::int32_t TProjectLineReader::Int() {
  // Most lines are bare digits: the number shows where the line ends.
  if (!FError && !AtEnd()) {
    const char *d = FBytes.constData() + FAt;
    const qsizetype left = FBytes.size() - FAt;
    const qsizetype sign = left > 0 && d[0] == '-' ? 1 : 0;
    // Eleven characters hold every 32-bit value; a longer number takes the general route.
    std::int64_t v = 0;
    qsizetype k = sign;
    for (; k < left && k < 11 && IsDigit(d[k]); ++k)
      v = v * 10 + (d[k] - '0');
    v = sign ? -v : v;
    const qsizetype next = k > sign ? LineEndAfter(FAt, k) : -1;
    if (next >= 0 && v >= INT32_MIN && v <= INT32_MAX) {
      FAt = next;
      return std::int32_t(v);
    }
  }
  TLine line;
  if (!NextLine(line))
    return 0;
  std::int32_t v = 0;
  if (!QuickInteger(line.Data, line.Size, v) &&
      !ParseFileInteger(Decode(line.Data, line.Size), v)) {
    Fail(ioInvalidNumeric);
    return 0;
  }
  return v;
}

// Inline: Real is its only caller, and the call would cost a good part of the lookup.
inline bool TProjectLineReader::FileFormValue(const char *d, double &value) {
  // Never the text of an empty slot, whose words are 0.
  if (d[0] != ' ' && d[0] != '-')
    return false;
  // The 23 characters as three words (the last two share a character).
  TKnownReal known;
  std::memcpy(&known.Text[0], d, 8);
  std::memcpy(&known.Text[1], d + 8, 8);
  std::memcpy(&known.Text[2], d + 15, 8);
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  const std::uint64_t hash = ((known.Text[0] * k + known.Text[1]) * k + known.Text[2]) * k;
  TKnownReal &slot = FKnownReals[size_t(hash >> (64 - kKnownRealBits))];
  if (slot.Text[0] == known.Text[0] && slot.Text[1] == known.Text[1] &&
      slot.Text[2] == known.Text[2]) {
    value = slot.Value;
    return true;
  }
  return NewFileFormValue(d, known, slot, value);
}

bool TProjectLineReader::NewFileFormValue(const char *d, TKnownReal &known, TKnownReal &slot,
                                          double &value) {
  if (!FileFormReal(d, known.Value))
    return false;
  slot = known;
  value = known.Value;
  return true;
}

double TProjectLineReader::Real() {
  // Most lines are in the writer's own form, which shows where the line ends.
  if (!FError && !AtEnd()) {
    double v = 0;
    const qsizetype next = LineEndAfter(FAt, kFileFormLength);
    if (next >= 0 && FileFormValue(FBytes.constData() + FAt, v)) {
      FAt = next;
      return v;
    }
  }
  TLine line;
  if (!NextLine(line))
    return 0;
  double v = 0;
  if (!QuickReal(line.Data, line.Size, v) && !ParseFileReal(Decode(line.Data, line.Size), v)) {
    Fail(ioInvalidNumeric);
    return 0;
  }
  return v;
}

namespace {

bool IsTrue(const char *data, qsizetype size) {
  return size == 4 && std::memcmp(data, "TRUE", 4) == 0;
}

} // namespace

// "TRUE" or "FALSE" and a line end: the line read without looking for its end.
bool TProjectLineReader::QuickBool(bool &value) {
  if (FError || AtEnd())
    return false;
  const char *d = FBytes.constData() + FAt;
  const qsizetype left = FBytes.size() - FAt;
  qsizetype next = -1;
  if (left >= 4 && std::memcmp(d, "TRUE", 4) == 0)
    next = LineEndAfter(FAt, 4), value = true;
  else if (left >= 5 && std::memcmp(d, "FALSE", 5) == 0)
    next = LineEndAfter(FAt, 5), value = false;
  if (next < 0)
    return false;
  FAt = next;
  return true;
}

bool TProjectLineReader::Bool() {
  bool quick = false;
  if (QuickBool(quick))
    return quick;
  TLine line;
  return NextLine(line) && IsTrue(line.Data, line.Size);
}

bool TProjectLineReader::BoolRoutine() {
  if (FError) {
    FError = 0;
    return false;
  }
  if (AtEnd())
    return false;
  bool quick = false;
  if (QuickBool(quick))
    return quick;
  TLine line;
  NextLine(line);
  return IsTrue(line.Data, line.Size);
}

void TProjectLineReader::Skip(int n) {
  if (FError)
    return;
  for (int i = 0; i < n; ++i) {
    if (AtEnd()) {
      Fail(ioReadBeyondEnd);
      return;
    }
    const qsizetype start = FAt;
    const TLineEnd e = LineEndFrom(FBytes, start);
    FAt = e.Next;
    // The reserved runs of the writer are one line repeated: when the lines that follow are
    // byte for byte this one with its CR LF (each byte equals the one a line before it), they
    // are passed over at once.
    const qsizetype line = e.Next - start;
    const int left = n - i - 1;
    if (left > 0 && e.Next - e.End == 2 && FBytes.size() - FAt >= line * left &&
        std::memcmp(FBytes.constData() + FAt, FBytes.constData() + start, size_t(line * left)) ==
            0) {
      FAt += line * left;
      i += left;
    }
  }
}

int TProjectLineReader::Count() {
  const std::int32_t n = Int();
  if (n <= 0)
    return 0;
  if (!HasLines(n)) {
    Fail(ioReadBeyondEnd);
    return 0;
  }
  return n;
}

void TProjectLineReader::Check() const {
  if (FError)
    throw EProjectInOutError(FError);
}

QString TProjectLineReader::CheckedText() {
  Check();
  QString s = Text();
  Check();
  return s;
}

QString TProjectLineReader::CheckedRawText() {
  Check();
  QString s = RawText();
  Check();
  return s;
}

std::int32_t TProjectLineReader::CheckedInt() {
  Check();
  const std::int32_t v = Int();
  Check();
  return v;
}

double TProjectLineReader::CheckedReal() {
  Check();
  const double v = Real();
  Check();
  return v;
}

bool TProjectLineReader::CheckedBool() {
  Check();
  const bool v = Bool();
  Check();
  return v;
}

void TProjectLineReader::CheckedSkip(int n) {
  Check();
  Skip(n);
  Check();
}

int TProjectLineReader::CheckedCount() {
  Check();
  const int n = Count();
  Check();
  return n;
}

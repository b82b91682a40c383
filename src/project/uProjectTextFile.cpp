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

constexpr int kRealTextLength = 23;
constexpr int kCachedRealBits = 12; // 4096 texts

} // namespace

struct TProjectLineWriter::TCachedReal {
  quint64 Bits = 0;
  bool Used = false;
  char Text[kRealTextLength + 2];
};

TProjectLineWriter::TProjectLineWriter() : FReals(new TCachedReal[size_t(1) << kCachedRealBits]) {
  FBytes.resize(1 << 20); // a project of a few constructions fits without growing
}

TProjectLineWriter::~TProjectLineWriter() = default;

QByteArray TProjectLineWriter::Bytes() {
  FBytes.truncate(FUsed);
  return FBytes;
}

void TProjectLineWriter::Text(const QString &s) {
  const char16_t *d = reinterpret_cast<const char16_t *>(s.constData());
  const qsizetype n = s.size();
  // The code page is stateless: each text with its line end encodes as it would within the
  // whole file.
  if (!SameInLatin1(d, n)) {
    QStringEncoder ansi("windows-1252");
    const QString line = s + QLatin1String("\r\n");
    const QByteArray bytes = ansi.isValid() ? QByteArray(ansi(line)) : line.toLatin1();
    Append(bytes.constData(), bytes.size());
    return;
  }
  char *out = Grow(n + 2);
  for (qsizetype i = 0; i < n; ++i)
    out[i] = char(d[i]);
  out[n] = '\r';
  out[n + 1] = '\n';
}

void TProjectLineWriter::Int(std::int64_t i) {
  char buf[24];
  char *end = std::to_chars(buf, buf + sizeof buf - 2, i).ptr;
  *end++ = '\r';
  *end++ = '\n';
  Append(buf, end - buf);
}

void TProjectLineWriter::Real(double x) {
  // Project files repeat few distinct values; the same bits always give the same text.
  quint64 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  TCachedReal &c = FReals[size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - kCachedRealBits))];
  if (!c.Used || c.Bits != bits) {
    const QString text = FloatToFileStr(x);
    if (text.size() != kRealTextLength) {
      Text(text);
      return;
    }
    for (int i = 0; i < kRealTextLength; ++i)
      c.Text[i] = char(text[i].unicode());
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
  const qsizetype line = FUsed - start;
  char *out = Grow(line * (n - 1));
  for (int i = 1; i < n; ++i, out += line)
    std::memcpy(out, FBytes.constData() + start, size_t(line));
}

void TProjectLineWriter::Repeat(QLatin1String ascii, int n) {
  const qsizetype line = ascii.size() + 2;
  char *out = Grow(line * std::max(n, 0));
  for (int i = 0; i < n; ++i, out += line) {
    std::memcpy(out, ascii.data(), size_t(ascii.size()));
    out[line - 2] = '\r';
    out[line - 1] = '\n';
  }
}

const QString &TProjectLineWriter::TwoDecimals(double x) {
  quint64 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  auto it = FTwoDecimals.constFind(bits);
  if (it == FTwoDecimals.constEnd())
    it = FTwoDecimals.insert(bits, Format("%0.2f", x));
  return *it;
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
  if constexpr (std::is_same_v<C, char> && std::endian::native == std::endian::little) {
    // Digits 3 to 10, then 9 to 16 of which the last six count.
    std::uint64_t high = 0, low = 0;
    if (!EightDigits(d + 3, high) || !EightDigits(d + 9, low))
      return false;
    m = (m * 100000000 + high) * 1000000 + low % 1000000;
  } else {
    for (int i = 3; i <= 16; ++i)
      m = m * 10 + digit(d[i]);
  }
  int exponent = 0;
  for (int i = 19; i <= 22; ++i)
    exponent = exponent * 10 + int(digit(d[i]));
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

} // namespace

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

} // namespace

void TProjectLineReader::SetBytes(const QByteArray &bytes) {
  FBytes = bytes;
  FAt = 0;
  FPos = 0;
  FError = 0;
  FLineCount = CountLines(FBytes.constData(), FBytes.size());
}

// Where a line of the given length starting at `at` ends, when a line end (or the end of the
// file) follows it there; else -1.
qsizetype TProjectLineReader::LineEndAfter(qsizetype at, qsizetype length) const {
  const qsizetype end = at + length;
  const qsizetype n = FBytes.size();
  if (end > n)
    return -1;
  const char *d = FBytes.constData();
  if (end == n)
    return n + 1;
  if (d[end] == '\n')
    return end + 1;
  if (d[end] == '\r')
    return end + (end + 1 < n && d[end + 1] == '\n' ? 2 : 1);
  return -1;
}

bool TProjectLineReader::NextLine(TLine &line) {
  if (FError)
    return false;
  if (FPos >= FLineCount) {
    Fail(ioReadBeyondEnd);
    return false;
  }
  const char *d = FBytes.constData();
  const qsizetype n = FBytes.size();
  const qsizetype end = NextLineBreak(d, FAt, n);
  line = {d + FAt, end - FAt};
  FAt = end + (end + 1 < n && d[end] == '\r' && d[end + 1] == '\n' ? 2 : 1);
  ++FPos;
  return true;
}

QString TProjectLineReader::Text() {
  TLine line;
  return NextLine(line) ? Decode(line.Data, line.Size) : QString();
}

QString TProjectLineReader::TextMax(int maxChars) {
  TLine line;
  return NextLine(line) ? Decode(line.Data, line.Size).left(maxChars) : QString();
}

std::int32_t TProjectLineReader::Int() {
  // Most lines are bare digits: the number shows where the line ends.
  if (!FError && FPos < FLineCount) {
    const char *d = FBytes.constData() + FAt;
    const qsizetype left = FBytes.size() - FAt;
    qsizetype k = left > 0 && d[0] == '-' ? 1 : 0;
    while (k < left && k < 19 && IsDigit(d[k]))
      ++k;
    std::int32_t v = 0;
    const qsizetype next = LineEndAfter(FAt, k);
    if (next >= 0 && QuickInteger(d, k, v)) {
      FAt = next;
      ++FPos;
      return v;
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

double TProjectLineReader::Real() {
  // Most lines are in the writer's own form, which shows where the line ends.
  if (!FError && FPos < FLineCount) {
    double v = 0;
    const qsizetype next = LineEndAfter(FAt, 23);
    if (next >= 0 && FileFormReal(FBytes.constData() + FAt, v)) {
      FAt = next;
      ++FPos;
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
  if (FError || FPos >= FLineCount)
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
  ++FPos;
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
  TLine line;
  for (int i = 0; i < n; ++i)
    if (!NextLine(line))
      return;
}

int TProjectLineReader::Count() {
  const std::int32_t n = Int();
  if (n <= 0)
    return 0;
  if (n > Remaining()) {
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

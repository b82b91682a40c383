#include "uProjectTextFile.h"

#include "uDelphiFormat.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstring>

EProjectInOutError::EProjectInOutError(int code)
    : EInOutError(code == ioInvalidNumeric  ? "Invalid numeric input"
                  : code == ioReadBeyondEnd ? "Read beyond end of file"
                                            : "I/O error"),
      ErrorCode(code) {}

// ---- Writer ----

void TProjectLineWriter::Text(const QString &s) {
  FText += s;
  FText += QLatin1String("\r\n");
}

void TProjectLineWriter::Int(std::int64_t i) {
  char buf[24];
  char *end = std::to_chars(buf, buf + sizeof buf - 2, i).ptr;
  *end++ = '\r';
  *end++ = '\n';
  FText += QLatin1String(buf, end);
}

void TProjectLineWriter::Real(double x) {
  // Project files repeat few distinct values; the same bits always give the same text.
  quint64 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  auto it = FRealTexts.constFind(bits);
  if (it == FRealTexts.constEnd())
    it = FRealTexts.insert(bits, FloatToFileStr(x));
  FText += *it;
  FText += QLatin1String("\r\n");
}

void TProjectLineWriter::Bool(bool b) {
  FText += b ? QLatin1String("TRUE\r\n") : QLatin1String("FALSE\r\n");
}

void TProjectLineWriter::Empty(int n) {
  for (int i = 0; i < n; ++i)
    FText += QLatin1String("\r\n");
}

void TProjectLineWriter::Repeat(const QString &s, int n) {
  for (int i = 0; i < n; ++i)
    Text(s);
}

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

} // namespace

QByteArray TProjectLineWriter::Bytes() const {
  if (SameInLatin1(reinterpret_cast<const char16_t *>(FText.constData()), FText.size()))
    return FText.toLatin1();
  QStringEncoder ansi("windows-1252");
  if (!ansi.isValid())
    return FText.toLatin1();
  QByteArray out = ansi(FText);
  return out;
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

bool ParseFileReal(QStringView line, double &value) {
  return TryStrToFloat(line.trimmed(), value);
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

void TProjectLineReader::SetBytes(const QByteArray &bytes) {
  if (SameInLatin1(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size())) {
    FText = QString::fromLatin1(bytes);
  } else {
    QStringDecoder ansi("windows-1252");
    FText = ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
  }
  FLines.clear();
  FPos = 0;
  FError = 0;
  // Lines end at CR LF, LF or CR; a final line end does not start another line.
  qsizetype start = 0;
  const qsizetype n = FText.size();
  const char16_t *d = reinterpret_cast<const char16_t *>(FText.constData());
  FLines.reserve(size_t(n / 8));
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i];
    if (c > u'\r' || (c != u'\n' && c != u'\r'))
      continue;
    FLines.emplace_back(start, i - start);
    if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
      ++i;
    start = i + 1;
  }
  if (start < n)
    FLines.emplace_back(start, n - start);
}

bool TProjectLineReader::NextLine(QStringView &line) {
  if (FError)
    return false;
  if (FPos >= qsizetype(FLines.size())) {
    Fail(ioReadBeyondEnd);
    return false;
  }
  const auto &[start, length] = FLines[size_t(FPos++)];
  line = QStringView(FText).mid(start, length);
  return true;
}

QString TProjectLineReader::Text() {
  QStringView line;
  return NextLine(line) ? line.toString() : QString();
}

QString TProjectLineReader::TextMax(int maxChars) {
  QStringView line;
  return NextLine(line) ? line.left(maxChars).toString() : QString();
}

std::int32_t TProjectLineReader::Int() {
  QStringView line;
  if (!NextLine(line))
    return 0;
  std::int32_t v = 0;
  if (!ParseFileInteger(line, v)) {
    Fail(ioInvalidNumeric);
    return 0;
  }
  return v;
}

double TProjectLineReader::Real() {
  QStringView line;
  if (!NextLine(line))
    return 0;
  double v = 0;
  if (!ParseFileReal(line, v)) {
    Fail(ioInvalidNumeric);
    return 0;
  }
  return v;
}

bool TProjectLineReader::Bool() {
  QStringView line;
  return NextLine(line) && line == QLatin1String("TRUE");
}

bool TProjectLineReader::BoolRoutine() {
  if (FError) {
    FError = 0;
    return false;
  }
  if (AtEnd())
    return false;
  QStringView line;
  NextLine(line);
  return line == QLatin1String("TRUE");
}

void TProjectLineReader::Skip(int n) {
  QStringView line;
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

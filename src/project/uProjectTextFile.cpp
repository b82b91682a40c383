#include "uProjectTextFile.h"

#include "uDelphiFormat.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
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
  FText += QString::number(i);
  FText += QLatin1String("\r\n");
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

QByteArray TProjectLineWriter::Bytes() const {
  QStringEncoder ansi("windows-1252");
  if (!ansi.isValid())
    return FText.toLatin1();
  QByteArray out = ansi(FText);
  return out;
}

// ---- Reader ----

bool ParseFileInteger(const QString &line, std::int32_t &value) {
  const QString s = line.trimmed();
  if (s.isEmpty())
    return false;
  bool ok = false;
  const qlonglong v = s.toLongLong(&ok, 10);
  if (!ok || v < INT32_MIN || v > INT32_MAX)
    return false;
  value = std::int32_t(v);
  return true;
}

bool ParseFileReal(const QString &line, double &value) {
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
  QStringDecoder ansi("windows-1252");
  const QString text = ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
  FLines.clear();
  FPos = 0;
  FError = 0;
  // Lines end at CR LF, LF or CR; a final line end does not start another line.
  qsizetype start = 0;
  const qsizetype n = text.size();
  const QChar *d = text.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = d[i];
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      FLines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
        ++i;
      start = i + 1;
    }
  }
  if (start < n)
    FLines.append(text.mid(start));
}

const QString *TProjectLineReader::NextLine() {
  if (FError)
    return nullptr;
  if (FPos >= FLines.size()) {
    Fail(ioReadBeyondEnd);
    return nullptr;
  }
  return &FLines[FPos++];
}

QString TProjectLineReader::Text() {
  const QString *line = NextLine();
  return line ? *line : QString();
}

QString TProjectLineReader::TextMax(int maxChars) {
  const QString *line = NextLine();
  return line ? line->left(maxChars) : QString();
}

std::int32_t TProjectLineReader::Int() {
  const QString *line = NextLine();
  if (!line)
    return 0;
  std::int32_t v = 0;
  if (!ParseFileInteger(*line, v)) {
    Fail(ioInvalidNumeric);
    return 0;
  }
  return v;
}

double TProjectLineReader::Real() {
  const QString *line = NextLine();
  if (!line)
    return 0;
  double v = 0;
  if (!ParseFileReal(*line, v)) {
    Fail(ioInvalidNumeric);
    return 0;
  }
  return v;
}

bool TProjectLineReader::Bool() {
  const QString *line = NextLine();
  return line && *line == QLatin1String("TRUE");
}

bool TProjectLineReader::BoolRoutine() {
  if (FError) {
    FError = 0;
    return false;
  }
  if (AtEnd())
    return false;
  return *NextLine() == QLatin1String("TRUE");
}

void TProjectLineReader::Skip(int n) {
  for (int i = 0; i < n; ++i)
    if (!NextLine())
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

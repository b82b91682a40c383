#pragma once
// The line-oriented project file: one value per line, Windows-1252, CR LF. The writer builds
// the whole file in memory; the reader takes the whole file in and keeps the error state of
// the old text-file routines: after a failed read every later unchecked read yields nothing
// until the error is cleared, while checked reads raise at once.

#include "uQelSingle.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

// Input/output error codes of the project file (those of the platform's text files).
enum : int {
  ioReadBeyondEnd = 100,  // read past the end of the file (truncated file)
  ioInvalidNumeric = 106, // a number line that is not a number
};

// A failed read where every read is checked; ErrorCode is one of the codes above.
class EProjectInOutError : public EInOutError {
public:
  explicit EProjectInOutError(int code);
  int ErrorCode;
};

class TProjectLineWriter {
public:
  TProjectLineWriter() { FText.reserve(1 << 16); }

  void Text(const QString &s);
  void Int(std::int64_t i);
  // The 23-character exponent form (" 1.50000000000000E+0000").
  void Real(double x);
  void Bool(bool b);
  void Empty(int n = 1);
  void Repeat(const QString &s, int n);

  // The file's bytes in the ANSI code page.
  QByteArray Bytes() const;

private:
  QString FText;
  QHash<quint64, QString> FRealTexts; // texts of the reals written so far, by their bits
};

class TProjectLineReader {
public:
  // Takes the file in; false with the operating system's reason when it cannot be read.
  bool Open(const QString &fileName, QString &reason);
  void SetBytes(const QByteArray &bytes);

  bool AtEnd() const { return FPos >= qsizetype(FLines.size()); }
  int Remaining() const { return int(qsizetype(FLines.size()) - FPos); }
  // 0, or the code of the pending failed read.
  int Error() const { return FError; }
  void ClearError() { FError = 0; }

  // ---- Unchecked reads: a failure is kept and later reads yield empty, 0 or false ----
  QString Text();
  // At most maxChars of the line; the rest of the line is skipped.
  QString TextMax(int maxChars);
  std::int32_t Int();
  double Real();
  // "TRUE" exactly; no other test. A pending failure is kept.
  bool Bool();
  // The Boolean routine of the record readers: a pending failure gives false and is cleared;
  // a line that cannot be read gives false without an error.
  bool BoolRoutine();
  void Skip(int n = 1);
  // A count of records that follow, each at least one line long: a count beyond the lines left
  // is a failed read (so a damaged file cannot make the reader loop for ever); below 0 is 0.
  int Count();

  // ---- Checked reads: a failure, or one still pending, raises EProjectInOutError ----
  QString CheckedText();
  std::int32_t CheckedInt();
  double CheckedReal();
  bool CheckedBool();
  void CheckedSkip(int n = 1);
  int CheckedCount();
  // Raises when a failure is pending.
  void Check() const;

private:
  // The next line, or false (with the failure kept) when none can be read.
  bool NextLine(QStringView &line);
  void Fail(int code) {
    if (!FError)
      FError = code;
  }

  // The whole text, and where each line starts and how long it is: a number line is read
  // where it stands, only text lines become strings of their own.
  QString FText;
  std::vector<std::pair<qsizetype, qsizetype>> FLines;
  qsizetype FPos = 0;
  int FError = 0;
};

// Parse helpers shared with the JSON reader.
bool ParseFileInteger(QStringView line, std::int32_t &value);
bool ParseFileReal(QStringView line, double &value);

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
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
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
  TProjectLineWriter();
  ~TProjectLineWriter();

  void Text(const QString &s);
  void Int(std::int64_t i);
  // The 23-character exponent form (" 1.50000000000000E+0000").
  void Real(double x);
  void Bool(bool b);
  void Empty(int n = 1);
  void Repeat(const QString &s, int n);
  // n lines of a plain ASCII text.
  void Repeat(QLatin1String ascii, int n);

  // One line of Format("%0.2f", x) and the separator for each value, as Text of that line
  // writes it. The texts are remembered by the bits of x: the monthly conditions of a
  // project's constructions repeat a few values.
  void TwoDecimalsLine(std::span<const double> values, char separator);

  // The file's bytes in the ANSI code page.
  QByteArray Bytes();

private:
  struct TCachedReal;
  struct TCachedTwoDecimals;
  // The remembered text of x, or null when it is not plain ASCII of a few characters.
  const TCachedTwoDecimals *TwoDecimalsText(double x);
  // Room for n more bytes, which the caller fills.
  char *Grow(qsizetype n) {
    if (FUsed + n > FBytes.size())
      FBytes.resize(std::max(2 * FBytes.size(), FUsed + n));
    char *at = FBytes.data() + FUsed;
    FUsed += n;
    return at;
  }
  void Append(const char *bytes, qsizetype n) { std::memcpy(Grow(n), bytes, size_t(n)); }
  // The line of line bytes written at start, repeated until it stands there n times.
  void CopyRun(qsizetype start, qsizetype line, int n);

  // The lines written so far are the first FUsed bytes, each text encoded on its own.
  QByteArray FBytes;
  qsizetype FUsed = 0;
  std::unique_ptr<TCachedReal[]> FReals;              // exponent texts, by the bits of the real
  std::unique_ptr<TCachedTwoDecimals[]> FTwoDecimals; // made on first use
};

class TProjectLineReader {
public:
  // Takes the file in; false with the operating system's reason when it cannot be read.
  bool Open(const QString &fileName, QString &reason);
  void SetBytes(const QByteArray &bytes);

  // A line starts wherever a byte is left: the last line end starts no line.
  bool AtEnd() const { return FAt >= FBytes.size(); }
  int Remaining() const;
  // 0, or the code of the pending failed read.
  int Error() const { return FError; }
  void ClearError() { FError = 0; }
  // The number (from 1) of the next line, and of the line where the pending failure happened.
  int LineNumber() const { return LineNumberAt(FAt); }
  int ErrorLine() const { return LineNumberAt(FErrorAt); }
  // At least n more lines: a count of records can be checked before anything is made.
  bool HasLinesLeft(qsizetype n) const { return n <= 0 || HasLines(n); }
  // Whether the next line reads as a real number (nothing is read).
  bool NextLineIsReal() const;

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
  // A line of the file as its bytes, without its line end.
  struct TLine {
    const char *Data = nullptr;
    qsizetype Size = 0;
  };
  // The next line, or false (with the failure kept) when none can be read.
  bool NextLine(TLine &line);
  // Where a line of the given length starting at `at` ends, when a line end (or the end of the
  // file) follows it there; else -1.
  qsizetype LineEndAfter(qsizetype at, qsizetype length) const {
    const qsizetype end = at + length;
    const qsizetype n = FBytes.size();
    if (end > n)
      return -1;
    if (end == n)
      return n + 1;
    const char *d = FBytes.constData();
    if (d[end] == '\n')
      return end + 1;
    if (d[end] == '\r')
      return end + (end + 1 < n && d[end + 1] == '\n' ? 2 : 1);
    return -1;
  }
  bool QuickBool(bool &value);
  // The value of a line of kFileFormLength characters in the writer's own form; false when it
  // is in no such form.
  bool FileFormValue(const char *d, double &value);
  static constexpr qsizetype kFileFormLength = 23;
  // The text of a line, shared with the last equal line of the same slot.
  QString SharedText(const char *data, qsizetype size);
  void Fail(int code) {
    if (!FError) {
      FError = code;
      FErrorAt = FAt;
    }
  }
  int LineNumberAt(qsizetype at) const;
  // At least n more lines: only as far as they reach is looked at, so the count check of a
  // record costs what its lines do.
  bool HasLines(qsizetype n) const;

  // The file's bytes, read where they stand: the code page maps every byte to one character
  // and line ends and digits to themselves, so only text lines are decoded.
  QByteArray FBytes;
  qsizetype FAt = 0; // where the next line starts
  int FError = 0;
  qsizetype FErrorAt = 0; // where the line of the pending failure ends
  // Texts recently read, by a hash of their bytes: a project repeats its materials, names and
  // marks in every layer, and equal texts that share one string spare an allocation each while
  // the file is read and a free when the project goes.
  static constexpr int kSharedTextBits = 10; // 1024 slots
  std::vector<QString> FTexts = std::vector<QString>(size_t(1) << kSharedTextBits);
  // Values of real lines read, by their text: project files repeat few distinct values (as the
  // writer's texts of them), and the same text always gives the same value. An empty slot
  // holds no text of the form, which starts with a blank or "-".
  struct TKnownReal {
    std::array<std::uint64_t, 3> Text{};
    double Value = 0;
  };
  static constexpr int kKnownRealBits = 11; // 2048 values
  std::vector<TKnownReal> FKnownReals = std::vector<TKnownReal>(size_t(1) << kKnownRealBits);
  // FileFormValue of a text not in its slot: read, and kept there (the lookup stays small
  // enough to go into Real).
  bool NewFileFormValue(const char *d, TKnownReal &known, TKnownReal &slot, double &value);
};

// Parse helpers shared with the JSON reader: a line read as the general conversions read it
// after trimming.
bool ParseFileInteger(QStringView line, std::int32_t &value);
bool ParseFileReal(QStringView line, double &value);
// TryStrToFloat's rules (blanks around the number allowed), for a field of a line.
bool ParseRealField(QStringView field, double &value);

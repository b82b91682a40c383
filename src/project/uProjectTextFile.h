#pragma once
// The line-oriented project file: one value per line, Windows-1252, CR LF. The writer builds
// the whole file in memory; the reader takes the whole file in and keeps the error state of
// the old text-file routines: after a failed read every later unchecked read yields nothing
// until the error is cleared, while checked reads raise at once.
//
// Texts are written as they are wherever the code page and the line format hold them, which
// keeps the files of earlier versions byte for byte. A file in which some text holds more (a
// character outside Windows-1252, a line break, a control character) is written with escapes
// instead, and its first line says so: each such character as "&#N;" (N its decimal code
// point) and each "&#" of a text as "&#38;#". Earlier versions open that file as ever and show
// the escapes in the texts; this reader undoes them.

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

// A text as an escaped file line holds it, and back. A "&#" not followed by digits and ";"
// stays as it is.
QString EscapeProjectText(QStringView Text);
QString UnescapeProjectText(QStringView Text);
// Whether a file line holds the character as it is: tab, printable ASCII and Latin-1, the
// characters Windows-1252 puts at 0x80 to 0x9F and the five code points it keeps there as
// themselves. Never a line break or another control character.
bool IsPlainInProjectFile(char32_t c);

class TProjectLineWriter {
public:
  // With EscapeTexts every text goes through EscapeProjectText; without it texts are written
  // as they are, and one that needs an escape is only noted (NeedsEscapes).
  explicit TProjectLineWriter(bool EscapeTexts = false);
  ~TProjectLineWriter();

  bool EscapesTexts() const { return FEscapeTexts; }
  // A text was written that only an escaped file holds as it is: write the file again with
  // escapes.
  bool NeedsEscapes() const { return FNeedsEscapes; }

  void Text(const QString &s);
  // A line as it is, escapes or not: its characters are all plain in the file (lines of an XML
  // block, which carries its own character references, and the version line).
  void RawText(const QString &s);
  // A line of a block that ends at a line equal to EndLine (once trimmed, with Trimmed): the
  // text's own line of that value is escaped, so that no text can end the block.
  void BlockLine(const QString &s, const QString &EndLine, bool Trimmed = false);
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

  // Texts with characters the fast path leaves to the code page or to escapes.
  void SlowText(const QString &s);

  // The lines written so far are the first FUsed bytes, each text encoded on its own.
  QByteArray FBytes;
  qsizetype FUsed = 0;
  bool FEscapeTexts = false;
  bool FNeedsEscapes = false;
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
  // Texts of a file written with escapes are read back through UnescapeProjectText.
  void SetUnescapeTexts(bool Value) { FUnescapeTexts = Value; }
  bool UnescapesTexts() const { return FUnescapeTexts; }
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
  // The line as it stands, escapes or not (the counterpart of TProjectLineWriter::RawText).
  QString RawText();
  // At most maxChars of the line; the rest of the line is skipped.
  QString TextMax(int maxChars);
  // The next line of a block that ends at a line equal to EndLine (once trimmed, with Trimmed):
  // true for that end line, compared as it stands so that an escaped line of a text never ends
  // the block; else the line's text (trimmed, with Trimmed).
  bool BlockLine(const QString &EndLine, QString &Text, bool Trimmed = false);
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
  QString CheckedRawText();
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
  bool FUnescapeTexts = false;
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

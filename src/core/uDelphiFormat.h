#pragma once
// Number and date texts as the program has always written them, whatever the locale:
// "." as decimal point, Delphi's rounding rules and its number and date layouts. Stored files
// and reports depend on these exact texts, so every layer formats through here.

#include "uExceptions.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <variant>

// ---- Rounding ----

[[noreturn]] void ThrowRoundInvalidOp();
// To the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// In line: every rounded box comes here. The floor is taken by truncation, exact below 2^63.
inline int64_t Round(double x) {
  if (!(x < 9223372036854775808.0 && x > -9223372036854775808.0)) // also not a number
    ThrowRoundInvalidOp();
  int64_t f = int64_t(x);
  if (x < double(f))
    --f;
  const double diff = x - double(f);
  if (diff > 0.5 || (diff == 0.5 && (f & 1) != 0))
    ++f;
  return f;
}
// Towards zero.
int64_t Trunc(double x);

// ---- Format ----

// One argument of Format: an integer, a real or a text.
class TFormatArg {
public:
  TFormatArg(int v) : FValue(int64_t(v)) {}
  TFormatArg(unsigned v) : FValue(int64_t(v)) {}
  TFormatArg(long v) : FValue(int64_t(v)) {}
  TFormatArg(long long v) : FValue(int64_t(v)) {}
  TFormatArg(unsigned long v) : FValue(int64_t(v)) {}
  TFormatArg(unsigned long long v) : FValue(int64_t(v)) {}
  TFormatArg(double v) : FValue(v) {}
  TFormatArg(float v) : FValue(double(v)) {}
  TFormatArg(const QString &v) : FValue(v) {}
  TFormatArg(QStringView v) : FValue(v.toString()) {}
  TFormatArg(QLatin1String v) : FValue(QString(v)) {}
  TFormatArg(const char *v) : FValue(QString::fromUtf8(v)) {}
  TFormatArg(QChar v) : FValue(QString(v)) {}
  TFormatArg(bool) = delete; // Format has no Boolean conversion: use BoolToTrueFalse

  const std::variant<int64_t, double, QString> &Value() const { return FValue; }

private:
  std::variant<int64_t, double, QString> FValue;
};

// Delphi's Format: "%" ["-"] [width] ["." precision] type, with the types
//   d  integer; the precision is the minimum number of digits ("%0.6d" of 42 is "000042")
//   s  text; the precision is the maximum number of characters
//   f  fixed with the precision's decimals, 2 when none is given ("%f" of 0.2 is "0.20")
//   n  as f with "," between thousands ("%.0n" of 1234567 is "1,234,567")
// and "%%" for a percent sign. Reals round half away from zero on their 18-digit decimal text
// ("%0.2f" of 0.125 is "0.13", of 2.675 (held as 2.67499...) is "2.67"). An unknown type, a
// missing argument or one of the wrong kind raises EConvertError.
QString Format(const QString &pattern, std::initializer_list<TFormatArg> args);
template <class... A> QString Format(const QString &pattern, const A &...args) {
  return Format(pattern, {TFormatArg(args)...});
}

// Room for any text of FixedChars: a sign, the integer digits of the largest real, a point
// and 18 decimals.
inline constexpr int FixedCharsCapacity = 400;
// The text of Format("%0.<decimals>f", x) (decimals outside 0..18 taken as 0 or 18) as Latin-1
// characters at out, which has room for FixedCharsCapacity of them; returns their count. For
// texts of many numbers, which then need no pattern and no text of their own for each.
int FixedChars(double x, int decimals, char *out);

// Delphi's FormatFloat for the patterns the program uses: "0" and "#" digit places, one "."
// and "," for thousands ("0.0000" of 0.00004 is "0.0000", of -0.00004 is "0.0000").
QString FormatFloat(const QString &pattern, double x);

// Shortest text with at most 15 significant digits: "1.5", "12", "0.0001", "1E-5", "1.5E20";
// "NAN", "INF", "-INF" for the special values.
QString FloatToStr(double x);

// The 23-character real of the program's line files: a blank or "-", one digit, ".", 14
// digits, "E", sign and four exponent digits (" 1.50000000000000E+0000"). A value that is not
// a finite number is written as zero so that the file stays readable.
QString FloatToFileStr(double x);
// The same text as FloatToFileLength Latin-1 characters at out, for writers of many numbers.
inline constexpr int FloatToFileLength = 23;
void FloatToFileChars(double x, char *out);

// The plain digit-string forms of the rules above. Format's "f", FloatToStr and FloatToFileStr
// take a faster path with a fixed buffer; these stay so that tests can hold the two together.
namespace DelphiFormatReference {
QString FixedText(double x, int decimals); // Format's "%0.<decimals>f"
QString FloatToStr(double x);
QString FloatToFileStr(double x);
} // namespace DelphiFormatReference

// ---- Reading numbers ("." only; blanks around the number allowed) ----

// Delphi's Val for reals: the value of the longest readable start of the text (blanks before
// it skipped, 0 when nothing reads); code is 0 when the whole text was read, else the 1-based
// position of the first character that was not.
double Val(const QString &text, int &code);
// Accepts [sign] digits [. digits] [E [sign] digits] with at least one digit before the
// exponent, nothing else.
bool TryStrToFloat(const QString &text, double &value);
bool TryStrToFloat(QStringView text, double &value);
// Raises EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const QString &text);
double StrToFloatDef(const QString &text, double def);
// Decimal (or "$"/"0x" hexadecimal) 32-bit integer; raises EConvertError
// "'<text>' is not a valid integer value".
bool TryStrToInt(const QString &text, int32_t &value);
int32_t StrToInt(const QString &text);
int32_t StrToIntDef(const QString &text, int32_t def);

// ---- Date and time: a real counting days since 30 December 1899, the fraction the time ----

using TDateTime = double;

// Local date and time of a QDateTime (its time zone ignored beyond its local wall clock).
TDateTime QDateTimeToDateTime(const QDateTime &dt);
// Local wall-clock QDateTime of a date-time (milliseconds rounded).
QDateTime DateTimeToQDateTime(TDateTime dt);
TDateTime EncodeDate(int year, int month, int day);          // raises EConvertError when invalid
TDateTime EncodeTime(int hour, int minute, int sec, int ms); // raises EConvertError when invalid
void DecodeDate(TDateTime dt, int &year, int &month, int &day);
void DecodeTime(TDateTime dt, int &hour, int &minute, int &sec, int &ms);
TDateTime Now();
TDateTime Date(); // today at midnight

// Delphi's FormatDateTime: d dd m mm yy yyyy h hh n nn s ss z zzz, "/" and ":" as written,
// text in quotes copied; "dd/mm/yyyy" and "hh:nn:ss" are the program's forms.
QString FormatDateTime(const QString &pattern, TDateTime dt);
// "dd/mm/yyyy", the program's short date form.
QString DateToStr(TDateTime dt);
// "dd/mm/yyyy hh:nn:ss"; the time is left out at exactly midnight.
QString DateTimeToStr(TDateTime dt);
// Day-first date "d/m/yyyy" (two-digit years in 1950..2049), optionally followed by a blank
// and "h:n[:s]"; "-" is not a separator (callers replace it). False for anything else.
bool TryStrToDateTime(const QString &text, TDateTime &value);
// Raises EConvertError "'<text>' is not a valid date and time".
TDateTime StrToDateTime(const QString &text);

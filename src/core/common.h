#pragma once
// Small stateless routines shared by every layer: fields of separated text, conversions,
// rounding rules, the safe division, tolerance comparisons and complex arithmetic.
// Window helpers live in src/app/commonGui.h; page drawing lives with the report printing.

#include "uDelphiFormat.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>

// Process-wide switch: callers that recalculate in the background set it so that model code
// proposes defaults and keeps message boxes away.
extern bool QuietMode;

// A and B are one text in one shared buffer: equal without reading them (shared text cannot
// change in place).
inline bool SharesText(const QString &A, const QString &B) {
  return A.isSharedWith(B) && A.constData() == B.constData() && A.size() == B.size();
}
// Target = Source, skipped where Target already holds Source's own text: the companions'
// copies and the feature table mostly write again what they wrote last time, and a copy costs
// two atomic counts.
inline void AssignShared(QString &Target, const QString &Source) {
  if (!SharesText(Target, Source))
    Target = Source;
}

// ---- Fields of separated text (fields are counted from 1) ----

// Removes everything up to and including the first separator; no separator empties the text.
void DeleteField(QString &text, QChar separator);
// The text before the first separator (all of it when there is none), removed with it.
QString TakeField(QString &text, QChar separator);
// TakeField read as a real, "," taken as "."; unreadable: -1 when errorFlag, else 0.
double TakeFloatField(QString &text, QChar separator, bool errorFlag);
// TakeField, its first 20 characters read as an integer; unreadable: -1 when errorFlag, else 0.
int32_t TakeIntField(QString &text, QChar separator, bool errorFlag);
// The n-th field; empty when n < 1 or the text has fewer fields.
QString GetField(const QString &text, QChar separator, int n);
// GetField trimmed and read as ValFloat does.
double GetFieldAsFloat(const QString &text, QChar separator, int n);
// GetFieldAsFloat truncated towards zero.
int32_t GetFieldAsInt(const QString &text, QChar separator, int n);
// Puts newValue in field n; fields before n are kept (missing ones empty), the old field n is
// dropped, and field n is always followed by a separator.
void ReplaceField(QString &text, QChar separator, int n, const QString &newValue);
// Number of occurrences of c in text.
int CountChar(const QString &text, QChar c);
// Empties list and fills it from text by the delimited-text rules of a string list: '"' quotes,
// blanks separate as well as the delimiter.
void SplitDelimited(QChar delimiter, const QString &text, QStringList &list);

// ---- Conversions ----

// The text as a 32-bit integer (blanks before, sign, "$"/"0x" hexadecimal accepted);
// otherwise -1 when errorFlag, else 0.
int32_t ValInt(const QString &text, bool errorFlag);
// The text read as ValFloat does, truncated to 64 bits; -1 when not wholly a number and
// errorFlag is set, else the truncated partial value.
int64_t ValIntViaFloat(const QString &text, bool errorFlag);
// The text as a real ("." whatever the locale), read up to the first character that does not
// fit; 0 for nothing readable. Never raises.
double ValFloat(const QString &text);
// True when the whole text converts as a real.
bool IsNumeric(const QString &text);
QString BoolToTrueFalse(bool b);      // "TRUE" / "FALSE"
QString BoolToLowerTrueFalse(bool b); // "true" / "false"
// n in decimal; when its text has at most width characters, width - length + 1 zeros go in
// front (so 7 at width 4 gives "00007"); a longer text is returned unchanged.
QString PadWithZeros(int64_t n, int width);
// "QEL Vuvazavi " (with the trailing blank).
QString ProgramTitle();
// Folder of the running program with a trailing separator.
QString ExeFolder();
double DegreesToRadians(double x);
double RadiansToDegrees(double x);

// ---- Rounding (round-to-nearest takes halves to the even neighbour) ----

// Away from zero to the next integer: Round(x + 0.49999) for x > 0, else Round(x - 0.49999).
int32_t RoundUp(double x);
inline int64_t RoundUpToInt64(double x) {
  return Round(x > 0 ? x + 0.49999 : x - 0.49999);
}
// RoundUp at n decimal places. Dividing by 10^n (rather than multiplying by 10^-n) gives the
// nearest double of the decimal result, as the original extended-precision arithmetic did.
inline double RoundUpTo(double x, int n) {
  // 1e0 .. 1e22 are exact doubles, so the table gives what pow gives, without its cost.
  static constexpr double PowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double scale = n >= 0 && n <= 22 ? PowersOfTen[n] : std::pow(10.0, n);
  return double(RoundUpToInt64(x * scale)) / scale;
}
// Round((x + 0.000001) * 100) / 100.
double Round2DP(double x);

// ---- Safe division and interpolation ----

// t / b, or 0 when b shows as "0.0000" with four decimals or the quotient is not a number.
// In line for the common case (a divisor of 0.0001 or more and a finite quotient): the
// calculations divide this way hundreds of times a worksheet.
double OverSmallDivisorOrNotFinite(double t, double b);
inline double Over(double t, double b) {
  if (std::fabs(b) >= 0.0001) {
    const double q = t / b;
    if (std::isfinite(q))
      return q;
  }
  return OverSmallDivisorOrNotFinite(t, b);
}
// y1 + Over(x - x1, x2 - x1) * (y2 - y1); not clamped to the range.
double Interpolate(double y1, double y2, double x1, double x2, double x);
void ClampInt(int &v, int low, int high);

// ---- Tolerance comparisons ----

bool IsLessThan4DP(double x, double y);    // y - x > 0.0001
bool IsLessThan2DP(double x, double y);    // y - x > 0.005
bool IsGreaterThan2DP(double x, double y); // x - y > 0.005
bool IsEqual2DP(double x, double y);       // |x - y| <= 0.005
bool IsLessOrEqual2DP(double x, double y);

// ---- Complex numbers ----

struct Complex {
  double re = 0;
  double im = 0;
};

// 2x2 complex matrix in row order.
struct ComplexMatrix {
  Complex m11, m12, m21, m22;
};

// In line: the dynamic properties multiply a matrix for every layer of every calculation.
inline void SetComplex(Complex &z, double re, double im) {
  z.re = re;
  z.im = im;
}
inline Complex ComplexAdd(const Complex &z1, const Complex &z2) {
  return {z1.re + z2.re, z1.im + z2.im};
}
inline Complex ComplexMultiply(const Complex &z1, const Complex &z2) {
  return {z1.re * z2.re - z1.im * z2.im, z2.re * z1.im + z1.re * z2.im};
}
// Both quotients through Over, so division by (0, 0) gives (0, 0).
Complex ComplexDivide(const Complex &z1, const Complex &z2);
double ComplexAbs(const Complex &z);
// Argument in (-2 pi, 0] except on the imaginary axis (3 pi / 2 above, -pi / 2 below).
double ComplexAngle(const Complex &z);
inline ComplexMatrix ComplexMatrixMultiply(const ComplexMatrix &p, const ComplexMatrix &q) {
  auto sum = [](const Complex &a, const Complex &b, const Complex &c, const Complex &d) {
    return ComplexAdd(ComplexMultiply(a, b), ComplexMultiply(c, d));
  };
  return {sum(p.m11, q.m11, p.m12, q.m21), sum(p.m11, q.m12, p.m12, q.m22),
          sum(p.m21, q.m11, p.m22, q.m21), sum(p.m21, q.m12, p.m22, q.m22)};
}

// ---- Messages ----

// Shows the text in a plain message box (through the prompt service).
void ShowMsg(const QString &text);

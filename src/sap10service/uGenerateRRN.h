#pragma once
// Report reference numbers (RRN) of lodged EPCs: 20 digits in five groups of four joined by
// hyphens. A number is made from the property's UPRN, the report date, two random digits and
// the report type, with a check digit; the digits are then reordered by one of four fixed
// position tables chosen by the check digit. The tables never change: every RRN this
// installation produces must come from the same ones.

#include "uDelphiFormat.h"

#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>

class TQEL_GenerateRRN_Exception : public std::runtime_error {
public:
  explicit TQEL_GenerateRRN_Exception(const QString &Message)
      : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

// The value written while no RRN has been assigned.
inline constexpr const char *BlankRRN = "0000-0000-0000-0000-0000";

// True for five groups of four digits joined by "-".
bool IsRRN(const QString &Text);

class TGenerateRRN {
public:
  // Four rows of 19 one-based positions; each row is an arrangement of 1 to 19.
  using TPositionTable = std::array<std::array<std::int32_t, 19>, 4>;
  static const TPositionTable &PositionTables();

  // RandomDigit: 0 to 99 to use as the random part, -1 to draw one. Raises
  // TQEL_GenerateRRN_Exception "UPRN (%s) must be 10 or 12 digits in Length" when what is left
  // after the "UPRN-" and "NPRN-" prefixes is not 10 or 12 digits.
  static void GenerateRRN(const QString &UPRN, int ReportType, TDateTime ReportDate,
                          int RandomDigit, QString &RRN);

  // The steps, for the tests and the lodgement's log.
  static QString DateDigits(TDateTime ReportDate);     // "yymmdd"
  static QString SwapOddDigits(const QString &Digits); // d -> 10 - d for odd d
  static QString RandomDigits(int RandomDigit);        // two digits; -1 draws
  static int CheckDigit(const QString &Joined);        // 0 to 6
};

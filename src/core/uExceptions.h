#pragma once
// The exceptions every layer raises alike, defined once: a file that cannot be opened, a file
// operation that failed, a text that is not a number, a number out of range.

#include <QString>
#include <stdexcept>

// A file that is missing or cannot be opened for reading; the text names the file.
class EFOpenError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The platform's input/output error (a file that could not be read, written or copied).
class EInOutError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Raised by the strict converters and by Format on a bad pattern or argument.
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const QString &message);
  QString Message() const { return QString::fromUtf8(what()); }
};

// Raised by Round and Trunc for NaN, infinities and values beyond 64 bits.
class EInvalidOp : public std::runtime_error {
public:
  EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};

// Raised where a result does not fit the integer type it is given in.
class ERangeError : public std::runtime_error {
public:
  ERangeError() : std::runtime_error("Range check error") {}
};

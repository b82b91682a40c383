#pragma once
// The stand-alone SAP 2001 dwelling file of the earliest product generation: plain text in the
// ANSI code page (Windows-1252), one value a line, versions 1 to 12. The program only reads it
// (TDwelling::loadSAPFile). Numbers are read with "." whatever the locale.

#include "uExceptions.h"

#include <QString>

// Results of TDwelling::loadSAPFile besides 0 (read).
enum : int {
  sfCannotOpen = 2,   // the file is missing or cannot be read
  sfNotASapFile = -2, // neither magic, or a version this reader does not know
};

// A damaged file once its magic has matched: a read past the end, a line without the number
// due, a code outside its list or a count larger than the rest of the file can hold.
class ESap2001FileError : public EInOutError {
public:
  ESap2001FileError(int Code, int LineNumber, const QString &Message);
  int ErrorCode;  // 100 read past the end, 106 not a valid value
  int LineNumber; // 1-based line of the file where reading stopped
};

// Largest file read; a larger one is refused before anything is allocated for it.
inline constexpr qint64 Sap2001FileMaxBytes = 16 * 1024 * 1024;

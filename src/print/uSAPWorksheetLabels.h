#pragma once
// The numbered line labels of the older SAP worksheets, entries 101 to 275, shared by the SAP
// 2001, SAP 2005 and SAP 2009/2012 prints: one table, entry number to text, in
// uSAPWorksheetLabels.cpp. Each text is a format pattern that takes one argument: the empty text,
// except entry 246, which takes the number 0.7.
//
// An entry is worded as the published worksheet of its SAP version words the line of its box;
// an entry whose wording is not yet settled stays neutral ("Worksheet entry n") until the print
// that uses it writes it. Tests find worksheet lines by box number and value, never by label.

#include <QString>

inline constexpr int FirstSAPWorksheetLabel = 101;
inline constexpr int LastSAPWorksheetLabel = 275;

// The entry's pattern; raises std::out_of_range outside 101 to 275.
QString SAPWorksheetLabelPattern(int Entry);
// The entry formatted with the empty text (entry 246 with 0.7), as the worksheet lines print it.
QString SAPWorksheetLabel(int Entry);

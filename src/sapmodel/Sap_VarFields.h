#pragma once
// Named accessors of the fields of "|"-separated record strings (heat sources of community
// heating, Appendix Q items and other lists), searches of lists of such records, and the
// padding that brings records of older layouts up to the current number of fields.
// A missing field reads as 0 or empty.

#include <QString>
#include <QStringList>

// ---- Searching lists (the first field is the record's key) ----

// Index of the last line whose first field equals the text; -1 when none.
int IndexOfFirstField(const QStringList &list, const QString &text);
// Index of the last line whose n-th field equals the text; -1 when none.
int IndexOfField(const QStringList &list, const QString &text, int n);
// Index of the first line whose first field equals the text; -1 when none.
int IndexOfRecordKey(const QStringList &list, const QString &text);
// byKey: a line has the record's first field as its own; else the record is a line of the list.
bool ListContainsRecordKey(const QStringList &list, const QString &record, bool byKey);
// The first field as an integer; -1 when it is below 1 or not a number.
int GetRecordCode(const QString &record);
// Field 2 when the selector is 1, else field 1.
QString GetRecordField1or2(const QString &record, int selector);

// ---- Older record layouts ----

int CountCharInText(const QString &text, QChar c);
// Three empty fields appended when the record holds fewer than 7 separators.
QString PadRecordString7(const QString &record);
// Two empty fields inserted after the fifth when the record holds at most 18 separators and not
// exactly 9.
QString PadRecordString18(const QString &record);

// ---- Heat-source lines of the community heating of the SAP 2009/2012 dwellings ----

double GetHeatSourceField1(const QString &line);
double GetHeatSourceField2(const QString &line);
double GetHeatSourceField3(const QString &line);
int GetHeatSourceKind(const QString &line);
int GetHeatSourceFuelID(const QString &line); // a V98 fuel id
double GetHeatSourceField6(const QString &line);
double GetHeatSourceField7(const QString &line);
QString GetHeatSourceField8Str(const QString &line);
double GetHeatSourceField9(const QString &line);
double GetHeatSourceField10(const QString &line);
double GetHeatSourceField11(const QString &line);
double GetHeatSourceField12(const QString &line);
double GetHeatSourceField13(const QString &line);
double GetHeatSourceField14(const QString &line);
double GetHeatSourceField15(const QString &line);
double GetHeatSourceField16(const QString &line);
double GetHeatSourceField17(const QString &line);
double GetHeatSourceField18(const QString &line);
double GetHeatSourceField19(const QString &line);
double GetHeatSourceField20(const QString &line);
double GetHeatSourceField21(const QString &line);
double GetHeatSourceField22(const QString &line);
double GetHeatSourceField23(const QString &line);
double GetHeatSourceField24(const QString &line);
double GetHeatSourceField25(const QString &line);
double GetHeatSourceField26(const QString &line);
double GetHeatSourceField27(const QString &line);
double GetHeatSourceField28(const QString &line);
double GetHeatSourceField29(const QString &line);
double GetHeatSourceField30(const QString &line);

// ---- Appendix Q item lines of the SAP 2009/2012 dwellings ----

double GetAppendixQField2(const QString &line);
int GetAppendixQField3(const QString &line);
double GetAppendixQField4(const QString &line);
int GetAppendixQField5(const QString &line);
double GetAppendixQField6(const QString &line);
double GetAppendixQField7(const QString &line);
int GetAppendixQField8(const QString &line);
bool IsAppendixQField9Unset(const QString &line); // field 9 reads -1
// Fields 10 to 21 for the months 1 to 12.
double GetAppendixQMonthValue(const QString &line, int month);
double GetAppendixQField22(const QString &line);
double GetAppendixQField23(const QString &line);
double GetAppendixQField24(const QString &line);
double GetAppendixQField25(const QString &line);
double GetAppendixQField26(const QString &line);
double GetAppendixQField27(const QString &line);
double GetAppendixQField28(const QString &line);
double GetAppendixQField29(const QString &line);
double GetAppendixQField30(const QString &line);
double GetAppendixQField31(const QString &line);
double GetAppendixQField32(const QString &line);
double GetAppendixQField33(const QString &line);

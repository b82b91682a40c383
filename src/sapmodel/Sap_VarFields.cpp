/*
 * Works on records kept as plain strings whose fields are separated by a bar and counted from 1.
 * Every accessor parses the text it is handed again on each call, so nothing is cached and the
 * accessors can be called in any order. The two padding functions lengthen a record of an older
 * layout, which has to happen before a numbered accessor reads positions behind the padding. The
 * list searches compare one field, or the whole line, exactly and with regard to letter case.
 */
#include "Sap_VarFields.h"

#include "common.h"
#include "uDelphiFormat.h"

namespace {

constexpr QChar Sep = u'|';

// The two helpers fix the separator in one place, so the accessors below differ only in position
// and number type.
double RealField(const QString &line, int n) {
  return GetFieldAsFloat(line, Sep, n);
}
int IntField(const QString &line, int n) {
  return GetFieldAsInt(line, Sep, n);
}

} // namespace

int IndexOfFirstField(const QStringList &list, const QString &text) {
  return IndexOfField(list, text, 1);
}

int IndexOfField(const QStringList &list, const QString &text, int n) {
  // There is no early exit, so the last match wins. With the lines "A|1", "B|2", "A|3", the text
  // "A" and n = 1 the result is 2, where IndexOfRecordKey gives 0.
  int found = -1;
  for (int i = 0; i < list.size(); ++i)
    if (GetField(list[i], Sep, n) == text)
      found = i;
  return found;
}

int IndexOfRecordKey(const QStringList &list, const QString &text) {
  for (int i = 0; i < list.size(); ++i)
    if (GetField(list[i], Sep, 1) == text)
      return i;
  return -1;
}

bool ListContainsRecordKey(const QStringList &list, const QString &record, bool byKey) {
  // For the record "7|new" and a list holding "7|old" the answer is false for the whole line but
  // true by key.
  if (!byKey)
    return list.contains(record);
  return IndexOfRecordKey(list, GetField(record, Sep, 1)) >= 0;
}

int GetRecordCode(const QString &record) {
  // Spaces around the key are accepted, so " 12 |x" gives 12. Zero, negative and non-numeric keys
  // share the result -1, so a caller needs only one test.
  int32_t code = 0;
  if (!TryStrToInt(GetField(record, Sep, 1).trimmed(), code) || code < 1)
    return -1;
  return code;
}

QString GetRecordField1or2(const QString &record, int selector) {
  return GetField(record, Sep, selector == 1 ? 2 : 1);
}

int CountCharInText(const QString &text, QChar c) {
  return CountChar(text, c);
}

QString PadRecordString7(const QString &record) {
  // Separators are counted, not fields: 7 separators already mean 8 fields. A record with 4 to 6
  // separators ends with 7 to 9 and is left alone by a second call; a shorter one would be padded
  // again.
  if (CountChar(record, Sep) < 7)
    return record + u"|||"_qs;
  return record;
}

QString PadRecordString18(const QString &record) {
  // Use it once per record: 16 separators become 18, which still passes the test and would be
  // padded again.
  const int separators = CountChar(record, Sep);
  if (separators > 18 || separators == 9)
    return record;
  // Five fields are moved from the copy to the result, each with its separator put back.
  // "a|b|c|d|e|f" becomes "a|b|c|d|e|||f", so the old field 6 is now field 8.
  QString rest = record;
  QString result;
  for (int i = 0; i < 5; ++i)
    result += TakeField(rest, Sep) + Sep;
  return result + u"||"_qs + rest;
}

double GetHeatSourceField1(const QString &line) {
  return RealField(line, 1);
}
double GetHeatSourceField2(const QString &line) {
  return RealField(line, 2);
}
double GetHeatSourceField3(const QString &line) {
  return RealField(line, 3);
}
int GetHeatSourceKind(const QString &line) {
  return IntField(line, 4);
}
int GetHeatSourceFuelID(const QString &line) {
  return IntField(line, 5);
}
double GetHeatSourceField6(const QString &line) {
  return RealField(line, 6);
}
double GetHeatSourceField7(const QString &line) {
  return RealField(line, 7);
}
// Kept as text, so a caller can tell an empty field from a zero, which the numeric accessors
// cannot show.
QString GetHeatSourceField8Str(const QString &line) {
  return GetField(line, Sep, 8);
}
double GetHeatSourceField9(const QString &line) {
  return RealField(line, 9);
}
double GetHeatSourceField10(const QString &line) {
  return RealField(line, 10);
}
double GetHeatSourceField11(const QString &line) {
  return RealField(line, 11);
}
double GetHeatSourceField12(const QString &line) {
  return RealField(line, 12);
}
double GetHeatSourceField13(const QString &line) {
  return RealField(line, 13);
}
double GetHeatSourceField14(const QString &line) {
  return RealField(line, 14);
}
double GetHeatSourceField15(const QString &line) {
  return RealField(line, 15);
}
double GetHeatSourceField16(const QString &line) {
  return RealField(line, 16);
}
double GetHeatSourceField17(const QString &line) {
  return RealField(line, 17);
}
double GetHeatSourceField18(const QString &line) {
  return RealField(line, 18);
}
double GetHeatSourceField19(const QString &line) {
  return RealField(line, 19);
}
double GetHeatSourceField20(const QString &line) {
  return RealField(line, 20);
}
double GetHeatSourceField21(const QString &line) {
  return RealField(line, 21);
}
double GetHeatSourceField22(const QString &line) {
  return RealField(line, 22);
}
double GetHeatSourceField23(const QString &line) {
  return RealField(line, 23);
}
double GetHeatSourceField24(const QString &line) {
  return RealField(line, 24);
}
double GetHeatSourceField25(const QString &line) {
  return RealField(line, 25);
}
double GetHeatSourceField26(const QString &line) {
  return RealField(line, 26);
}
double GetHeatSourceField27(const QString &line) {
  return RealField(line, 27);
}
double GetHeatSourceField28(const QString &line) {
  return RealField(line, 28);
}
double GetHeatSourceField29(const QString &line) {
  return RealField(line, 29);
}
double GetHeatSourceField30(const QString &line) {
  return RealField(line, 30);
}

double GetAppendixQField2(const QString &line) {
  return RealField(line, 2);
}
int GetAppendixQField3(const QString &line) {
  return IntField(line, 3);
}
double GetAppendixQField4(const QString &line) {
  return RealField(line, 4);
}
int GetAppendixQField5(const QString &line) {
  return IntField(line, 5);
}
double GetAppendixQField6(const QString &line) {
  return RealField(line, 6);
}
double GetAppendixQField7(const QString &line) {
  return RealField(line, 7);
}
int GetAppendixQField8(const QString &line) {
  return IntField(line, 8);
}
// A missing field reads as 0 and therefore does not count as unset; the -1 has to be written in
// the record.
bool IsAppendixQField9Unset(const QString &line) {
  return IntField(line, 9) == -1;
}
// The month is not checked: 0 would read the marker in field 9, and 13 would read field 22, which
// belongs to the next accessor.
double GetAppendixQMonthValue(const QString &line, int month) {
  return RealField(line, 9 + month);
}
double GetAppendixQField22(const QString &line) {
  return RealField(line, 22);
}
double GetAppendixQField23(const QString &line) {
  return RealField(line, 23);
}
double GetAppendixQField24(const QString &line) {
  return RealField(line, 24);
}
double GetAppendixQField25(const QString &line) {
  return RealField(line, 25);
}
double GetAppendixQField26(const QString &line) {
  return RealField(line, 26);
}
double GetAppendixQField27(const QString &line) {
  return RealField(line, 27);
}
double GetAppendixQField28(const QString &line) {
  return RealField(line, 28);
}
double GetAppendixQField29(const QString &line) {
  return RealField(line, 29);
}
double GetAppendixQField30(const QString &line) {
  return RealField(line, 30);
}
double GetAppendixQField31(const QString &line) {
  return RealField(line, 31);
}
double GetAppendixQField32(const QString &line) {
  return RealField(line, 32);
}
double GetAppendixQField33(const QString &line) {
  return RealField(line, 33);
}

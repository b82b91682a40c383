#pragma once
// Small lookups and conversions shared by the SAP code of every version: the thermal-bridge
// junction table, house types, regions, rating and star texts, EPC XML code conversions,
// orientation arithmetic, overheating classes, text fixes, Welsh translation and code tests.
// Stateless; their tables are constants of this module.

#include "Sap_Var.h"

#include <QDomNode>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// ---- Thermal-bridge junction table (46 lines of seven "^" fields) ----

inline constexpr int JunctionTableLineCount = 46;

// Trimmed code of line n (1 to 46); empty outside.
QString GetJunctionCode(int n);
// The number of line n (1 to 46), -1 for a junction without one; -1 outside the table too.
int GetJunctionNumber(int n);
// The whole line whose trimmed code equals the trimmed text; empty when none.
QString FindJunctionLine(const QString &code);
QString NormaliseJunctionCode(const QString &code);
QString GetJunctionDescription(const QString &code);
QString GetJunctionOrderByCode(const QString &code);
// Code of the first line whose number is the text read as a number; empty when none.
QString GetJunctionCodeByNumber(const QString &number);
// Field 3 + n of the code's line [W/mK] (n = 1 approved details, 2 default); 0 when not found.
double GetJunctionPsiValue(const QString &code, int n);
// False for the user-defined codes "E-1", "E-2", "P-1", "P-2".
bool IsStandardJunctionCode(const QString &code);

// ---- House types, climate regions, ratings and stars ----

inline constexpr int HouseTypeCount = 19;
inline constexpr int ClimateRegionCount = 22;

QString GetHouseTypeName(int index);      // English name of index 0-18, else empty
QString GetWelshHouseTypeName(int index); // Welsh name of index 0-18, else empty
// Index 0-15 of the English name; -1 for anything else, the park home included.
int GetHouseTypeIndex(const QString &text);
// Welsh name of an English house-type name; the text unchanged when it is not one.
QString WelshHouseType(const QString &text);
// 1 ground floor, 2 mid floor, 3 top floor for the flats and maisonettes; else -1.
int GetFlatLevel(const QString &text);
bool IsHouseOrBungalow(const QString &text);
// House-type name from the EPC XML property type, built form and flat level.
QString GetHouseTypeFromXMLCodes(int propertyType, int builtForm, int flatLevel);
QString GetClimateRegionName(int index); // 0-21, else empty
int GetClimateRegionIndex(const QString &text);
QString GetEfficiencyRatingText(int index); // 0-5, else empty
int GetEfficiencyRatingIndex(const QString &text);
QString GetComplianceText(const QString &text);
QString GetStarText(int index); // 0-5, else empty
int StarTextToStars(const QString &text);
int StarTextToRating(const QString &text);
int GetAccreditationSchemeID(const QString &text);

// ---- Orientations (1-8 compass points from north clockwise, 9 east-west, 10 horizontal) ----

int XMLOrientationToOrientation(int code);
int OrientationToXMLOrientation(int orientation);
int OrientationToDegrees(int orientation);
// Compass orientation of building face `face` (1-8, 1 the front) when the front faces `facing`.
int RotateOrientation(int face, int facing);
// The face 1-8 that RotateOrientation turns into the compass orientation (the last one); else 0.
int UnrotateOrientation(int compassOrientation, int facing);

// ---- Overheating (summer temperature [C]) ----

int GetOverheatingLikelihood(double t);
QString getOverheatingLikelihoodStr(bool shortText, double t);

// ---- Texts and translation ----

// The program-wide English-to-Welsh list of name=value pairs, filled when the translations are
// loaded.
extern QStringList EnglishToWelshList;

QString TranslateText(const QString &text, bool wordByWord, int language);
int LanguageFieldOffset(int language);
QString GetRecordTextForLanguage(int language, const QString &recordText);
QString RecordStringToCommaList(const QString &text, int skipFirst);

QString GetSmokeControlText(const QString &fuelName, bool withName, int kind);
QString GetGeothermalOrCHPText(bool geothermal);
void FixTariffSpelling(QString &text);
QString GetElementGroupName(int elementType);
QString GetPCDBProductStatusText(int status, const QString &tableHeader);
QString IntToStrZeroPad(int n, int digits);
QString IntToStrPlus100(int n, bool plus100);
// "yyyy-mm-dd" to a date-time; raises EConvertError for any other form.
double ParseDateTimeText(const QString &text);
QString GetNodeText(const QDomNode &node);
// Raises EConvertError for a text that is not hexadecimal.
int32_t HexStrToInt(const QString &text);
bool IsValidEmailAddress(const QString &text);
bool IsYes(const QString &text);
bool IsOffPeakText(const QString &text);

// ---- Codes and numbers ----

bool IsElectricHeatingCode(int code);
bool IsSolidFuelName(const QString &fuelName);
bool IsSolidFuelBoilerGroup(const QString &groupName);
bool IsHeatingSystemInList(const HeatingSystemRecord &record);
int SAPVersionToYear(int version);
bool IsOutsideKinds6to9A(int month);
bool IsOutsideKinds6to9B(int month);
bool IsKind6to8(int month);
bool IsNotKind15to19(int elementType);
int MapKind7to13(int elementType);
bool IsKindTwo(int n);
bool IsMinusOne(int n);
int MapPrintOrder(int n);
double RoundToDecimals(int n, double x);
// Nearest integer with an exact half going towards zero (2.5 -> 2, -2.5 -> -2); raises
// std::range_error beyond 32 bits.
int32_t RoundHalfAway(double x);
double NoRounding(double x);
int MaxInt(int a, int b);
bool AlwaysTrue();

// ---- Monthly condition lookup of the environmental conditions ----

// The program-wide monthly condition lines ("|" fields: name, -, key, 24 reals, 2 integers),
// filled when the environmental-conditions files are loaded.
extern QStringList MonthlyConditionLines;

void GetVariantAxisRange(int variationType, int &lower, int &upper);
// Fills values, a and b from the first matching line; changes nothing when none matches.
void LookupVariantValues(const QString &key, const QString &name, std::array<double, 24> &values,
                         int &a, int &b, int variationType);

#pragma once
// Text and code routines of the older SAP engines, their worksheets, reports and EPC writers:
// rating bands, pass/fail words, element print order, old glazing codes, elemental U-values,
// defaults and small tests. None keeps state; lookups that find nothing return a neutral
// value (0, -1, empty) and never raise, except where a range error is stated.

#include "Sap_Var.h"

#include <QString>
#include <vector>

// ---- Ratings ----
// Band letter of a SAP or environmental-impact rating, rounded first (20.5 is "G").
QString GetSAPBandLetter(double Rating);
// Band number 1 (A) to 7 (G) of the unrounded rating (20.6 is band 7).
int GetSAPBandNumber(double Rating);
// Negative values give 0; others round to the nearest integer, halves to the even neighbour.
// Raises std::out_of_range beyond the 32-bit range.
std::int32_t RoundNonNegative(double Value);
QString RoundNonNegativeAsStr(double Value);

// ---- Words ----
QString GetPassFailStr(int Value);
QString GetPassFailNAStr(int Value, int Kind); // the kind changes nothing
QString GetYesNoStr(int Value);
QString GetOKFailStr(int Value);
QString GetFootnoteMark(bool Flag);         // "¹" or empty
bool IsCondensingText(const QString &Text); // contains "Condensing", case-sensitive
// Whether a heating code of the older tables is a condensing gas or oil boiler: one of the codes
// of the list built into the program (data/CondensingBoilers.txt), read on first use.
bool IsCondensingBoilerCode(int XMLSystemCode);
const std::vector<int> &CondensingBoilerCodes();
// The integer between the first "{" and the first "}"; -1 when it does not convert.
int GetBracedNumber(const QString &Text);
// The text as a real ("." decimal separator); -1 for a non-number when MinusOne, else 0.
double StrToFloatOrMinusOne(const QString &Text, bool MinusOne);

// ---- Elements and openings ----
// Element type printed at position 1..11 of the worksheet's element list; 0 otherwise.
int GetElementTypeInPrintOrder(int Position);
bool IsWindowOrRooflight(int OpeningKind);
struct TOldGlazing {
  int GlazingType = 0; // GlassElementTypesNew
  int OpeningKind = 0; // WindowRooflightDoorElements
};
// Glazing type and opening kind of a glazing code of SAP 2001 project files.
TOldGlazing ConvertOldGlazingType(int OldCode, bool SoftLowE);
// Elemental U-value [W/m2K] required of an opaque element; in Scotland the stricter value
// unless the main system is a boiler or warm air (group 1 or 3) that reaches the minimum
// efficiency of its fuel (GetMinimumBoilerEfficiency).
double GetRequiredElementUvalue(int ElementType, Countries Country, int HeatingGroup,
                                HotWaterSources WaterSource, double MainHeatingEfficiency,
                                const QString &MainFuelName, bool NewBuilding, bool OlderRules);
// The same, given the minimum boiler
// efficiency [%] of the main fuel (0 when none applies).
double GetRequiredElementUvalueForMinimum(int ElementType, Countries Country, int HeatingGroup,
                                          double MainHeatingEfficiency, double MinimumEfficiency,
                                          bool NewBuilding);

// ---- Defaults ----
// SFP [W/(l/s)] of a SAP 10 ventilation type index; -1 for 9 and above.
double GetDefaultSpecificFanPower(int VentilationType);

// ---- Hot water ----
bool IsMultiPointHotWater(HotWaterSources Source);
bool IsInstantHotWater(HotWaterSources Source);
// Source 8 with the efficiency from the product database: true unless both flags are set;
// otherwise IsWithoutHotWaterCylinder of the same values.
bool IsWithoutHotWaterCylinderV99(bool FirstFlag, bool SecondFlag, HotWaterSources Source,
                                  double CylinderVolume, CombiBoilerTypes CombiType,
                                  SourceOfBoilerEffs SourceOfBoilerEff, int UnusedCode,
                                  double HeatStoreVolume);

// ---- Files and records ----
// "ExternalDefinitions.xml" in the program's common application-data folder.
QString GetExternalDefinitionsFileName();
// Resets the certificate record it is given.
void ClearEPCRecord(EPCRecord &Record);

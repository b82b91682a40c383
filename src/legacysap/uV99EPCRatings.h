#pragma once
// The main heating, controls and hot-water rows of the certificate feature table of a
// SAP 2009/2012 dwelling: their English|Welsh descriptions, their energy-efficiency (cost) and
// environmental (CO2) star ratings, and the equation texts that show how each rated value was
// reached. Run after the dwelling has been calculated; the inputs are read from the source
// dwelling and the results written into the target's record.

#include <QString>

class TSAP_V99_Dwelling;

// ---- The bands ----

// Stars 1 to 5 of a heating cost value (x 1000, rounded half away) and of a heating emission
// value (x 10000, rounded); the bounds of 992 differ from those before it.
int V99HeatingCostStars(double Value, int SAPVersion);
int V99HeatingEmissionStars(double Value, int SAPVersion);
// Stars of a controls XML code before any compensator star; 0 for a code not in the bands.
int V99HeatingControlsStars(int XMLCode);

// ---- Descriptions ----

// The main heating as alternating English and Welsh fields. RadiatorFlag is set for a wet heat
// pump with radiators (or under-floor heating of boolean input 5).
QString GetMainHeatingDescriptionV99(const TSAP_V99_Dwelling &D, bool &RadiatorFlag);
// "%s|%s" of the English text and its Welsh translation by control code; the English text
// twice for a code without one.
QString GetControlsEnglishWelsh(const QString &English, int ControlCode);
// English and Welsh names of a hot-water description index (0 to 16, else "Error").
QString V99HotWaterDescriptionEnglish(int Index, int SAPVersion);
QString V99HotWaterDescriptionWelsh(int Index);

// ---- The rows ----

// Rows 4 + RowOffset (main heating) and 5 + RowOffset (its controls) of Target from Source;
// RowOffset 0 for the main system, 6 for the second main system. A controls code without a
// band rates "Error" and, outside QuietMode and for a code other than 0, tells the user.
void SetEPCHeatingRows(int RowOffset, TSAP_V99_Dwelling &Target, const TSAP_V99_Dwelling &Source,
                       int SAPVersion);
// The same with the id of Source's main fuel as named (GetV98FuelIDByName, not off-peak),
// where the caller knows it; it is not read for a community scheme.
void SetEPCHeatingRows(int RowOffset, TSAP_V99_Dwelling &Target, const TSAP_V99_Dwelling &Source,
                       int SAPVersion, int MainFuelId);
// Row 7 (hot water) of D, its cylinder flag, rated values and equation texts; the monthly water
// efficiencies are Source's.
void SetEPCHotWaterRow(TSAP_V99_Dwelling &D, const TSAP_V99_Dwelling &Source);

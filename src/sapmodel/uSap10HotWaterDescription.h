#pragma once
// The hot-water row of a SAP 10 dwelling's certificate feature table: the description in
// English and Welsh, whether a cylinder is shown, the rated cost and emission values with the
// text of how each was formed, and their star ratings.

#include <QString>

class TSAP_10_Base_Dwelling;

// Index into the description tables (0 to 16), the EPC XML water-heating code and the notes
// for the dwelling. The main system's XML code is not read.
void GetWaterHeatingPointerAndNoteSAP10(const TSAP_10_Base_Dwelling &Dwelling,
                                        int &WaterHeatingPointer, int &XMLWaterHeatingsystemCode,
                                        int XMLHeatingSystemSystemCode, QString &WelshNoteStr,
                                        QString &NoteStr);

// English and Welsh description of a pointer; "Error" outside 0 to 16.
QString WaterHeatingDescription(int Pointer, int SAPVersion);
QString WaterHeatingDescriptionWelsh(int Pointer);

// Stars (1 to 5) of a hot-water cost value and of an emission value, before the cylinder-
// thermostat and recovery adjustments.
int HotWaterCostStars(double CostValue, int SAPVersion);
int HotWaterEmissionStars(double EmissionValue, int SAPVersion);

// Fills EPCHasHotWaterTank, row 8 of the feature table, the rated values and their texts.
void CalcSap10WaterHeatingDescriptionAndStars(TSAP_10_Base_Dwelling &Dwelling);

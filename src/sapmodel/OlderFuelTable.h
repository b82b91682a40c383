#pragma once
// The fuel table of the SAP 2005 and SAP 2009/2012 engines (52 rows, row 0 the empty row
// returned when nothing matches) with its SAP 2005, 2009 and 2012 prices, standing charges,
// CO2 and primary energy factors, EPC names and codes; the fuel list and prices of the SAP 2001
// engine; and the lookups between names, ids, rows and codes. The rows are read once, on first
// use, from the tables built into the program (data/OlderFuels.txt, data/Sap2001Fuels.txt).

#include "Sap_Var.h"

#include <QString>
#include <array>

inline constexpr int V98FuelsRowCount = 52;

// The whole table, rows 0 to 51.
const std::array<V98FuelsRecord, V98FuelsRowCount> &V98FuelsTable();
// Row 0 to 51; any other row raises std::out_of_range.
const V98FuelsRecord &V98FuelsRow(int Row);

// V98 fuel id of the first row 1..51 with exactly that name; 0 when none. "Default" is read as
// "Standard tariff"; with OffPeak, the first "on-peak" becomes "off-peak" first.
V98FuelIDs GetV98FuelIDByName(const QString &FuelName, bool OffPeak);
// A copy of the first row 1..51 with that id (or, ByXMLCode, that SAP 2009/2012 XML fuel code);
// a copy of row 0 when none.
V98FuelsRecord GetV98FuelsRecord(int FuelID);
// The same row of that id without the copy.
const V98FuelsRecord &V98FuelsRecordOfId(int FuelID);
V98FuelsRecord GetV98FuelsRecordByXMLCode(int Code);
// Name of the first row 0..51 with that id; empty when none.
QString GetV98FuelName(int FuelID);
// Name of the last row 1..51 whose product-database fuel code is Code; empty when none.
QString GetV98FuelNameByTable191Fuel(int Code);
// The off-peak partner of a two-rate tariff (22 -> 23, 24 -> 25, 49 -> 50); any other id as is.
int GetOffPeakFuelID(int FuelID);

// CO2 [kg/kWh] and primary energy factor of a fuel for a SAP version: 990 the SAP 2009 column,
// 992 and 1000 the SAP 2012 one; fuel 52 (special fuel) takes the Given value; any other
// version 0.
double GetFuelEmissionFactorByVersion(int FuelID, int SAPVersion, double Given);
double GetFuelPrimaryEnergyFactorByVersion(int FuelID, int SAPVersion, double Given);
// SAP 2005 CO2 and primary energy factor of electricity displaced from the grid (fuel 28).
double GetElectricityEmissionFactorV98();
double GetElectricityPrimaryEnergyFactorV98();

// Product-database fuel codes: low-carbon 20-23, 42-46, 71-73, 76; biofuels 43, 71, 76;
// renewable heat 42, 43, 44, 55.
bool IsLowCarbonFuelCode(int Code);
bool IsBiofuelCode(int Code);
bool IsRenewableHeatFuelCode(int Code);

// Fuels of the instantaneous water heater and the hot-water-only boiler.
// Heater fuel 1, 2, 3, 4 -> SAP 2001 fuel number 1, 2, 3, 12; other -1.
int InstHotWaterFuelToFuelNumber(int Fuel);
// Heater fuel 1 -> 1, 2 -> 3, 3 -> 4; 4 -> 21 when the tariff is the standard one, else the
// tariff; other 0.
int InstHotWaterFuelToV98FuelID(int Fuel, int TariffFuelID, int StandardTariffFuelID);
// Boiler fuel index 0..11 -> fuel id by the SAP 2005 and the SAP 2009/2012 lists; other 0.
int HotWaterOnlyBoilerFuelToV98FuelID(int Index);
int HotWaterOnlyBoilerFuelToV99FuelID(int Index);
// Inverse of the SAP 2009/2012 list; Default for an id that is not in it.
int V98FuelIDToHotWaterOnlyBoilerFuel(int FuelID, int Default);

// ---- SAP 2001 ----

inline constexpr int Sap2001FuelCount = 26;
// Name of SAP 2001 fuel number 1..26; empty for any other number.
QString GetOldFuelName(int FuelNumber);
// Number 1..26 of the exact name in the SAP 2001 list, 0 when none; with OffPeak, the first
// "on-peak" becomes "off-peak" first.
int GetFuelNumberByName(const QString &FuelName, bool OffPeak);
// Standing charge [pounds/year] and unit price of SAP 2001 fuel number 0..26, from the Jersey
// column for id_Jersey; 0 for a number outside 0..26. The SAP 2001 engine reads the prices as
// pounds per GJ.
double GetOldFuelStandingCharge(int FuelNumber, Countries Country);
double GetOldFuelUnitPrice(int FuelNumber, Countries Country);

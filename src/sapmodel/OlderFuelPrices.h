#pragma once
// Fuel prices and standing charges of the SAP 2005 and SAP 2009/2012 engines, by version from
// the fuel table or from the product database's current prices (table 191 of pcdf2009.dat and
// pcdf2012.dat), and the indicative costs of improvements (table 181) as money texts.
//
// The product database registers its lookups (OlderPriceLookups) while its lists exist. A
// routine asked for a database price without them raises EOlderPriceTablesNotLoaded: a price
// is never made up.

#include "Sap_Var.h"

#include <QString>
#include <functional>
#include <stdexcept>

class TTable191Fuel2005;
class TTable181Cost;

class EOlderPriceTablesNotLoaded : public std::runtime_error {
public:
  EOlderPriceTablesNotLoaded();
};

struct TOlderPriceLookups {
  // The first record of the list with that category and fuel code; null when none (the 2012
  // list also when pcdf2012.dat has none).
  std::function<const TTable191Fuel2005 *(int Category, int Code)> FindFuel2009;
  std::function<const TTable191Fuel2005 *(int Category, int Code)> FindFuel2012;
  // The first indicative cost with that item and table header; null when none.
  std::function<const TTable181Cost *(const QString &Item, const QString &Table)>
      FindIndicativeCost;
};
TOlderPriceLookups &OlderPriceLookups();

// The records of the two price lists; raise EOlderPriceTablesNotLoaded without the lookups.
const TTable191Fuel2005 *FindTable191FuelRecord(int Category, int Code);
const TTable191Fuel2005 *FindTable191FuelRecord2012(int Category, int Code);

// ---- SAP 2005 ----

// [pounds/year] With both flags the 2009 list's charge for the row's category and code (0 when
// none); otherwise the row's SAP 2005 charge.
double GetAdditionalStandingChargeV98(const V98FuelsRecord &Fuel, bool UseDatabase,
                                      bool DatabaseOK);
// [p/kWh] Flag 1 clear: the 9.80 price; flag 2 clear: the 9.81 price; both set: the 2009
// list's price for the row's category and code, -1 when none.
double GetFuelUnitPriceV98(const V98FuelsRecord &Fuel, bool Flag1, bool Flag2);
// The same for the last row with that fuel id; -1 when none.
double GetFuelUnitPriceV98ByFuelID(int FuelID, bool Flag1, bool Flag2);

// ---- SAP 2009/2012 ----
// From the database: the 2012 list's record of the row's category and code, except that
// category 5 uses code 47, category 6 code 48, and codes 45 and 46 are read as category 6
// code 48.

// [pounds/year] Database: the record's charge, 0 when none. Otherwise the SAP 2009 charge at
// 990, the SAP 2012 one at 992, -1 at any other version.
double GetAdditionalStandingChargeV99(const V98FuelsRecord &Fuel, bool UseDatabase, int SAPVersion);
// [p/kWh] Database: the record's price, -1 when none. Otherwise the SAP 2009 price at 990, the
// SAP 2012 one at 992, 0 at any other version.
double GetFuelUnitPriceV99(const V98FuelsRecord &Fuel, bool UseDatabase, int SAPVersion);
// The same for the first row 1..51 with that fuel id; -1 when none.
double GetFuelUnitPriceV99ByFuelID(int FuelID, bool UseDatabase, int SAPVersion);
// The price of a two-rate tariff as used: ids 22 and 23 0.9 on-peak + 0.1 off-peak, ids 24 and
// 25 0.8 on-peak + 0.2 off-peak. Any other value 0..51 is a ROW of the fuel table, not an id
// (they differ from row 8 on); a value outside 0..51 raises std::out_of_range.
double GetFuelUnitPriceBlended(int FuelIDOrRow, bool UseDatabase, int SAPVersion);

// ---- Indicative costs ----

// Pounds with two decimals and "," between thousands, whatever the locale: "£1,234.50",
// "-£3.00".
QString FormatMoney(double Pounds);
// The cost of an improvement from the indicative cost with that item and table header: the
// unit cost times the quantity for a record priced per item (Range 1), else "low - high";
// the second set of columns (Blow, Bhigh) when CostType is 2. Empty when there is no record.
QString GetIndicativeCostText(const QString &Item, const QString &TableHeader, double Quantity);

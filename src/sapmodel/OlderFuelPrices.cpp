/*
 * Picks unit prices, standing charges and improvement costs either from the fuel table's columns
 * or from database records reached through the registered lookups. The V98 and V99 routines take a
 * row and choose the source; the ByFuelID and blended ones first find the row and then pass it on.
 * The lookups are shared state that must be filled before any database figure is asked for. A
 * missing lookup throws, while a missing record gives 0, -1 or an empty text.
 */
#include "OlderFuelPrices.h"

#include "OlderFuelTable.h"
#include "OlderProductTables.h"
#include "uDelphiFormat.h"

#include <cmath>
#include <string>

EOlderPriceTablesNotLoaded::EOlderPriceTablesNotLoaded()
    : std::runtime_error("The fuel prices and costs of the product database are not loaded") {}

// Hands out a mutable reference to the one shared set. Until it is filled, its members are empty
// std::function objects, which the callers test before calling.
TOlderPriceLookups &OlderPriceLookups() {
  static TOlderPriceLookups lookups;
  return lookups;
}

const TTable191Fuel2005 *FindTable191FuelRecord(int Category, int Code) {
  const auto &find = OlderPriceLookups().FindFuel2009;
  if (!find)
    throw EOlderPriceTablesNotLoaded();
  return find(Category, Code);
}

const TTable191Fuel2005 *FindTable191FuelRecord2012(int Category, int Code) {
  const auto &find = OlderPriceLookups().FindFuel2012;
  if (!find)
    throw EOlderPriceTablesNotLoaded();
  return find(Category, Code);
}

namespace {

// The record of the 2012 list for a row (the key rule of that list).
const TTable191Fuel2005 *Record2012Of(const V98FuelsRecord &Fuel) {
  int category = Fuel.Table191Cat;
  int code = Fuel.Table191Fuel;
  // Tested before the category, so code 45 in category 5 becomes category 6 code 48, not category
  // 5 code 47.
  if (code == 45 || code == 46) {
    category = 6;
    code = 48;
  } else if (category == 5) {
    code = 47;
  } else if (category == 6) {
    code = 48;
  }
  return FindTable191FuelRecord2012(category, code);
}

const V98FuelsRecord *LastRowWithId(int FuelID) {
  const auto &table = V98FuelsTable();
  // Runs downwards and so finds the last row, while FirstRowWithId finds the first: an id held by
  // two rows gives different rows to the V98 and V99 routines. Both skip row 0.
  for (int row = V98FuelsRowCount - 1; row >= 1; --row)
    if (int(table[row].V98FuelID) == FuelID)
      return &table[row];
  return nullptr;
}

const V98FuelsRecord *FirstRowWithId(int FuelID) {
  const auto &table = V98FuelsTable();
  for (int row = 1; row < V98FuelsRowCount; ++row)
    if (int(table[row].V98FuelID) == FuelID)
      return &table[row];
  return nullptr;
}

} // namespace

double GetAdditionalStandingChargeV98(const V98FuelsRecord &Fuel, bool UseDatabase,
                                      bool DatabaseOK) {
  if (!(UseDatabase && DatabaseOK))
    return Fuel.AddStandingCharge;
  const TTable191Fuel2005 *record = FindTable191FuelRecord(Fuel.Table191Cat, Fuel.Table191Fuel);
  // A missing record costs nothing here, but a missing price is -1, which callers must tell from a
  // real price.
  return record ? record->Table191Fuel2005AdditionalPoundsStandingCharge : 0;
}

double GetFuelUnitPriceV98(const V98FuelsRecord &Fuel, bool Flag1, bool Flag2) {
  if (!Flag1)
    return Fuel.V980UnitPrice;
  if (!Flag2)
    return Fuel.V981UnitPrice;
  const TTable191Fuel2005 *record = FindTable191FuelRecord(Fuel.Table191Cat, Fuel.Table191Fuel);
  return record ? record->Table191Fuel2005FuelPricePencePerKW : -1;
}

double GetFuelUnitPriceV98ByFuelID(int FuelID, bool Flag1, bool Flag2) {
  const V98FuelsRecord *row = LastRowWithId(FuelID);
  return row ? GetFuelUnitPriceV98(*row, Flag1, Flag2) : -1;
}

double GetAdditionalStandingChargeV99(const V98FuelsRecord &Fuel, bool UseDatabase,
                                      int SAPVersion) {
  // With the database in use SAPVersion is not looked at.
  if (UseDatabase) {
    const TTable191Fuel2005 *record = Record2012Of(Fuel);
    return record ? record->Table191Fuel2005AdditionalPoundsStandingCharge : 0;
  }
  if (SAPVersion == 990)
    return Fuel.zAddStandingCharge99;
  if (SAPVersion == 992)
    return Fuel.AddStandingCharge992;
  return -1;
}

double GetFuelUnitPriceV99(const V98FuelsRecord &Fuel, bool UseDatabase, int SAPVersion) {
  if (UseDatabase) {
    const TTable191Fuel2005 *record = Record2012Of(Fuel);
    return record ? record->Table191Fuel2005FuelPricePencePerKW : -1;
  }
  if (SAPVersion == 990)
    return Fuel.zV99UnitPrice;
  if (SAPVersion == 992)
    return Fuel.V992UnitPrice;
  return 0;
}

double GetFuelUnitPriceV99ByFuelID(int FuelID, bool UseDatabase, int SAPVersion) {
  const V98FuelsRecord *row = FirstRowWithId(FuelID);
  return row ? GetFuelUnitPriceV99(*row, UseDatabase, SAPVersion) : -1;
}

double GetFuelUnitPriceBlended(int FuelIDOrRow, bool UseDatabase, int SAPVersion) {
  auto price = [&](int id) { return GetFuelUnitPriceV99ByFuelID(id, UseDatabase, SAPVersion); };
  switch (FuelIDOrRow) {
  case 22:
  case 23:
    // With prices of 10 and 5 this gives 0.9 * 10 + 0.1 * 5 = 9.5. Either id of the pair gives the
    // same blend.
    return 0.9 * price(22) + 0.1 * price(23);
  case 24:
  case 25:
    return 0.8 * price(24) + 0.2 * price(25);
  default:
    return GetFuelUnitPriceV99(V98FuelsRow(FuelIDOrRow), UseDatabase, SAPVersion);
  }
}

QString FormatMoney(double Pounds) {
  // Formats the magnitude so that the minus can go before the pound sign: -3 gives "-£3.00", and
  // -0.004 gives "£0.00".
  const QString digits = Format("%.2n", std::fabs(Pounds));
  // A value that rounds to 0.00 carries no sign.
  const bool negative = Pounds < 0 && digits != QLatin1String("0.00");
  return (negative ? QStringLiteral("-\u00A3") : QStringLiteral("\u00A3")) + digits;
}

QString GetIndicativeCostText(const QString &Item, const QString &TableHeader, double Quantity) {
  const auto &find = OlderPriceLookups().FindIndicativeCost;
  if (!find)
    throw EOlderPriceTablesNotLoaded();
  const TTable181Cost *cost = find(Item, TableHeader);
  if (!cost)
    return QString();
  const bool second = cost->CostType == 2;
  // Only a Range of 1 uses Quantity: a low cost of 12.5 for 4 items reads "£50.00". A span is
  // shown as stored.
  if (cost->Range == 1)
    return FormatMoney((second ? cost->Blow : cost->Alow) * Quantity);
  return FormatMoney(second ? cost->Blow : cost->Alow) + QStringLiteral(" - ") +
         FormatMoney(second ? cost->Bhigh : cost->Ahigh);
}

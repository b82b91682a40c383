#pragma once
// The tariff, climate and cost tables of the older product databases, one record a line:
// fuel prices (table 191), postcode districts (table 171 of the 2009 database, table 172 with
// monthly climate of the 2012 one) and indicative costs (table 181). Each keeps its raw line.

#include "OlderProductRecords.h"
#include "Sap_Var.h"

#include <QString>
#include <cstdint>

// Fuel prices, table 191 in formats 291 and 292.
class TTable191Fuel2005 : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  explicit TTable191Fuel2005(const QString &StringToParse);

  std::int32_t Table191Fuel2005FuelCategory = 0;
  std::int32_t Table191Fuel2005Fuel = 0;
  std::int32_t Table191Fuel2005AdditionalPoundsStandingCharge = 0; // [whole pounds/year]
  double Table191Fuel2005FuelPricePencePerKW = 0;                  // [p/kWh]
  QString AmmendDate;
  QString OriginalStr;
};

// A postcode district of the 2009 database, table 171 in format 271.
class TTable171PostcodeRegion : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  explicit TTable171PostcodeRegion(const QString &StringToParse);

  QString AreaCode;
  QString District;
  std::int32_t ClimateRegionCode = 0;
  std::int32_t CountryCode = 0;
  std::int32_t HeightAboveSea = 0; // [m]
  double WindSpeed = 0;            // [m/s]
  QString AmmendDate;
  QString OriginalStr;
};

// A postcode district with its monthly climate, table 172 in format 272 of the 2012 database.
class TTable171PostcodeRegion2012 : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  explicit TTable171PostcodeRegion2012(const QString &StringToParse);

  // The outward code: Area followed directly by District ("AB" and "12" give "AB12").
  QString OutwardCode() const { return Area + District; }

  QString Area;
  QString District;
  QString Updated;
  std::int32_t Region = 0;
  std::int32_t Country = 0;
  std::int32_t AreaValues = 0;
  double Height = 0;                   // [m]
  double Latitude = 0;                 // [degrees north]
  double Longitude = 0;                // [degrees east]
  Double12Array ExternalTemperaturers; // [C], January to December
  Double12Array WindSpeeds;            // [m/s]
  Double12Array SolarRadiations;       // [W/m2] on the horizontal
  QString OriginalStr;
  QString AmmendDate; // never filled: the line's date is Updated
};

// An indicative cost, table 181: read in the layout of format 281 whatever the header says.
// The "$181,283" lines of the 2012 database have six more fields between Bhigh and their date,
// so for them AmmendDate holds the first of those; the whole line stays in OriginalStr.
class TTable181Cost : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  TTable181Cost(const QString &Table, const QString &StringToParse);

  QString Item;
  std::int32_t Rec = 0;
  std::int32_t Range = 0;
  std::int32_t CostType = 0;
  double Alow = 0; // [pounds]
  double Blow = 0;
  double Ahigh = 0;
  double Bhigh = 0;
  QString AmmendDate;
  QString TableStr;
  QString OriginalStr;
};

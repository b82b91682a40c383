/*
 * Turns single comma-separated lines of older tables into records. Each constructor keeps the raw
 * line, opens a cursor on it and lets ReadFields walk a constant row table, so the order of the
 * rows is the order of the fields. The cursors take the default past-end rule: a short line leaves
 * its missing texts empty and its missing numbers at -1.
 */
#include "OlderProductTables.h"

#include "ProductRecordFields.h"

namespace {

using namespace productfields;
using F = TTable191Fuel2005;
using P = TTable171PostcodeRegion;
using P12 = TTable171PostcodeRegion2012;
using C = TTable181Cost;

// "1,4,106,3.1" gives category 1, fuel 4, charge 106, price 3.1 and an empty date.
constexpr TFieldRow<F> FuelPriceFields[] = {
    {fkInt, &F::Table191Fuel2005FuelCategory},
    {fkInt, &F::Table191Fuel2005Fuel},
    {fkInt, &F::Table191Fuel2005AdditionalPoundsStandingCharge},
    {fkReal, &F::Table191Fuel2005FuelPricePencePerKW},
    {fkText, &F::AmmendDate},
};

constexpr TFieldRow<P> Postcode2009Fields[] = {
    {fkText, &P::AreaCode},   {fkText, &P::District},      {fkInt, &P::ClimateRegionCode},
    {fkInt, &P::CountryCode}, {fkInt, &P::HeightAboveSea}, {fkReal, &P::WindSpeed},
    {fkText, &P::AmmendDate},
};

// The array is indexed from 1, so the first field taken lands in Months[1].
void ReadMonths(TFieldCursor &f, Double12Array &Months) {
  for (int month = 1; month <= 12; ++month)
    Months[month] = f.Real();
}

// Runs as a step row once Longitude (field 8) is taken: temperatures are fields 9 to 20, wind
// speeds 21 to 32, solar radiation 33 to 44. Swapping the calls would swap the data without an
// error.
void ReadMonthlyClimate(TFieldCursor &f, P12 &r) {
  ReadMonths(f, r.ExternalTemperaturers);
  ReadMonths(f, r.WindSpeeds);
  ReadMonths(f, r.SolarRadiations);
}

constexpr TFieldRow<P12> Postcode2012Fields[] = {
    {fkText, &P12::Area},   {fkText, &P12::District}, {fkText, &P12::Updated},
    {fkInt, &P12::Region},  {fkInt, &P12::Country},   {fkInt, &P12::AreaValues},
    {fkReal, &P12::Height}, {fkReal, &P12::Latitude}, {fkReal, &P12::Longitude},
    ReadMonthlyClimate,
};

constexpr TFieldRow<C> CostFields[] = {
    {fkText, &C::Item},    {fkInt, &C::Rec},    {fkInt, &C::Range},
    {fkInt, &C::CostType}, {fkReal, &C::Alow},  {fkReal, &C::Blow},
    {fkReal, &C::Ahigh},   {fkReal, &C::Bhigh}, {fkText, &C::AmmendDate},
};

} // namespace

TTable191Fuel2005::TTable191Fuel2005(const QString &StringToParse) : OriginalStr(StringToParse) {
  TFieldCursor f(StringToParse);
  ReadFields(f, FuelPriceFields, *this);
}

TTable171PostcodeRegion::TTable171PostcodeRegion(const QString &StringToParse)
    : OriginalStr(StringToParse) {
  TFieldCursor f(StringToParse);
  ReadFields(f, Postcode2009Fields, *this);
}

TTable171PostcodeRegion2012::TTable171PostcodeRegion2012(const QString &StringToParse)
    : OriginalStr(StringToParse) {
  TFieldCursor f(StringToParse);
  ReadFields(f, Postcode2012Fields, *this);
}

TTable181Cost::TTable181Cost(const QString &Table, const QString &StringToParse)
    : TableStr(Table), OriginalStr(StringToParse) {
  TFieldCursor f(StringToParse);
  ReadFields(f, CostFields, *this);
}

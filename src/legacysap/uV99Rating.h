#pragma once
// Section (10) of the SAP 2009/2012 worksheet as far as it does not depend on the delivered
// energies: unit prices and additional standing charges of the dwelling's version, the prices
// of electricity for pumps, fans and lighting by tariff, the standing-charge sum of the
// collected fuels, the deflator (256), the energy cost factor (257) and the SAP rating (258),
// and the rating getters of a dwelling.

#include <QString>

struct TV99CalcRun;
class TSAP_V99_Dwelling;

// The fuel table's first row of a fuel id (row 0 when none), without copying it.
struct V98FuelsRecord;
const V98FuelsRecord &V99FuelRecord(int FuelID);

// Unit price [p/kWh] and additional standing charge [pounds/year] of a fuel id for a version:
// the SAP 2009 columns for 990 and 991, the SAP 2012 ones for 992, else 0.
double V99UnitPrice(int Version, int FuelID);
double V99AdditionalStandingCharge(int Version, int FuelID);

// The prices a calculation uses: the version's built-in ones, or for an EPC the product
// database's current prices (table 191 of pcdf2012.dat). A fuel the database has no price for
// keeps its built-in price rather than a price of -1; without the database's price list the
// look-up raises EOlderPriceTablesNotLoaded.
struct TV99Prices {
  TV99Prices(int SAPVersion, bool PriceForEPC = false) // a version alone: the built-in prices
      : Version(SAPVersion), ForEPC(PriceForEPC) {}
  int Version;
  bool ForEPC;
  double Unit(int FuelID) const;           // [p/kWh]
  double StandingCharge(int FuelID) const; // [pounds/year]
};
TV99Prices PricesOf(const TV99CalcRun &Run);

// Fuel ids of a fuel name, as named and with on-peak electricity turned into its off-peak
// partner, looked up once a run.
int NamedFuelID(const TV99CalcRun &Run, const QString &FuelName);
int ConvertedFuelID(const TV99CalcRun &Run, const QString &FuelName);

// The electricity tariff of the dwelling (AS[1]): "Default" (or nothing entered) follows the
// main fuel, standard tariff for a fuel that is not electricity.
struct TV99Tariff {
  int OnPeak = 21, OffPeak = 21;
};
TV99Tariff ElectricityTariff(const TV99CalcRun &Run);

// Electricity for auxiliary uses [p/kWh], blended by the high-rate fractions of the on-peak
// tariff (7-hour 22, 10-hour 24, 18-hour 49, any other standard tariff).
struct TV99AuxiliaryPrices {
  double PumpsAndFans = 0;
  double MechVentFans = 0;
  double Lighting = 0;
};
TV99AuxiliaryPrices AuxiliaryElectricityPrices(const TV99Prices &Prices, int OnPeakTariff);

// What the high-rate fraction of main system 1's electricity depends on.
struct TV99MainTariff {
  int HeatingGroup = 0;                                      // the dwelling's main heating group
  int RecordGroup = 0, RecordSubGroup = 0, RecordSystem = 0; // of the main heating-system record
  int XMLSystemCode = 0;
  int NamedFuel = 0;     // main fuel id as named
  int ConvertedFuel = 0; // main fuel id with on-peak electricity turned into its off-peak partner
  bool FromDatabase = false; // efficiency from the product database
};
// Whether main system 1 is priced by a blend of its tariff's two rates.
bool IsTwoRateMainSystem(const TV99MainTariff &T);
// The high-rate fraction f of the blend (SAP Table 12a), 0 when no row sets it.
double MainHighRateFraction(const TV99MainTariff &T);
// The unit price [p/kWh] of main system 1: the converted fuel's, or for a two-rate system
// f x price(on-peak) + (1 - f) x price(off-peak partner).
double MainSystemUnitPrice(const TV99Prices &Prices, const TV99MainTariff &T);

// (251): the sum of the additional standing charges of the dwelling's collected fuel ids, a
// community fuel counting half unless the main heating is a community scheme.
double AdditionalStandingCharges(const TV99CalcRun &Run, bool CommunityMainHeating);

// Energy cost deflator (256): 0.47 for SAP 2009 (990, 991), 0.42 for SAP 2012, else 0.
double V99Deflator(int Version);
// The unrounded SAP value of an energy cost factor (257).
double V99SAPValue(double ECF);
// The rating of a SAP value: nearest integer with halves to even, a negative value 0; a value
// outside the integer range raises std::range_error.
int V99SAPRatingOf(double SAPValue);
// (256), (257), ActualSAP and (258) from the total cost (255) and the floor area.
void SAPRating(TV99CalcRun &Run);

// The rating getters; each recalculates first when the dwelling needs it.
int getV99SAPrating(TSAP_V99_Dwelling &D);
double getV99SAPvalue(TSAP_V99_Dwelling &D);
// "<band> <rating>", the band empty without IncudeBand (so the text begins with a blank).
QString getV99SAPratingAsStr(TSAP_V99_Dwelling &D, bool IncudeBand);

// Unit price [p/kWh] of the secondary system: half and half of the two rates for a 10-hour
// fuel, else the fuel's own price, or the tariff's on-peak price when no fuel is named (id 0).
double SecondaryUnitPrice(const TV99Prices &Prices, int SecondaryFuel, int TariffOnPeak);
// Unit price [p/kWh] of micro-CHP electricity: standard tariff when the dwelling uses more than
// it generates (positive net), else 0.6 of the sold-to-grid price and 0.4 of lighting's.
double MicroCHPElectricityUnitPrice(const TV99Prices &Prices, double NetElectricity,
                                    double LightingPrice);

// The price of a fuel as an alternative technology or generated electricity values it: the
// 7-hour ids 0.9 on-peak and 0.1 off-peak, the 10-hour ids 0.8 and 0.2, any other fuel id its
// own price.
double BlendedUnitPrice(const TV99Prices &Prices, int FuelID);

// The unit price [p/kWh] of an instantaneous water heater's fuel (1 mains gas, 2 LPG, 3 bottled
// gas, 4 electricity at the lighting price); 0 for any other.
double InstantaneousWaterHeaterPrice(const TV99Prices &Prices, int HeaterFuel,
                                     double LightingPrice);

// The generated electricity valued: photovoltaics (252), the wind turbine's price, cost, CO2
// and primary energy, and the hydro generator's unit price and cost.
void PriceGeneratedElectricity(TV99CalcRun &Run);

// Section (10): prices the delivered energies, the generated electricity and the standing
// charges into (240) to (255) (or takes the community total (355)), then the rating.
void FuelCostsAndRating(TV99CalcRun &Run);

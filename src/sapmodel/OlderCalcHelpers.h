#pragma once
// Calculation helpers of the older engines (SAP 2001, SAP 2005, SAP 2009/2012): the climate
// tables, the monthly utilisation factor and rest-of-dwelling temperature of the SAP 2009/2012
// worksheet, occupancy and hot-water energy, cylinder loss factors, internal gains and those of
// pumps and fans, the secondary-heating fraction, the table interpolations, the on-peak
// fraction of electric water heating, the Carbon Index and a few small tests.
//
// Every input is an argument: nothing reads the selected dwelling or a process-wide flag. Months
// are 1 (January) to 12 and regions 0 (all zero) to 21; outside those a routine raises
// std::out_of_range. Floor areas in m2, volumes in litres (dwelling volume in m3), thicknesses
// in mm, temperatures in C, powers in W.

#include "Sap_Var.h"

#include <QString>
#include <array>

class TTable171PostcodeRegion2012;

// ---- Climate ----

// Monthly external temperature [C] of the UK average before SAP 2012 (version 992) and from it.
double UKExternalTemperature2009(int Month);
double UKExternalTemperature2012(int Month);
// The same, the twelve months at once (January first).
const std::array<double, 12> &UKExternalTemperatures2009();
const std::array<double, 12> &UKExternalTemperatures2012();
// Monthly external temperature [C] of a SAP climate region 0..21 (0 gives 0).
double RegionalExternalTemperature(int Region, int Month);
// SAP 2012 Table U1 [C]: region 0 the UK average, 1..21 the climate regions. These tables are
// read once, on first use, from the tables built into the program (data/TableU1.txt,
// data/ExternalTemperatures2009.txt); a region or month outside raises std::out_of_range.
double TableU1ExternalTemperature(int Region, int Month);
// Both of a region's twelve months at once (January first).
std::array<double, 12> RegionalExternalTemperatures(int Region);
const std::array<double, 12> &TableU1ExternalTemperatures(int Region);

// Whether a location code (1..21 of the location list) lies in the country; code 0 and codes
// above 21 are valid everywhere.
bool IsLocationInCountry(Countries Country, int LocationCode);

// ---- Worksheet steps of the SAP 2009/2012 engine ----

// What the utilisation factor needs of the calculation besides its arrays.
struct TV99ClimateContext {
  std::int32_t SAPVersion = 0;
  V98SAPTypes SAPType = ActualDER_V98SAPTypes; // the companion dwelling calculated
  // The dwelling's postcode district; may be null. Not owned.
  const TTable171PostcodeRegion2012 *PostcodeRegion = nullptr;
  bool ForRHI = false; // the calculation asks for the regional climate
};

// The utilisation factor of the month's gains (SAP Table 9a), with the gain-loss ratio in
// Gamma. The external temperature is the given one with UseGivenValues (and the gains the given
// ones), else the region's with ForRHI, else the UK average before 992, else (992) the postcode
// district's for the EPC companions (the UK average without a district) and the UK
// average otherwise.
double CalcUtilisationFactorV99(double &Gamma, int Region, int Month, double T,
                                const Double12Array &H, const Double12Array &G,
                                const Double12Array &a, const TV99ClimateContext &Climate,
                                bool UseGivenValues = false, double GivenExternalTemperature = 0,
                                double GivenGains = 0);

// The external temperatures the utilisation factor of a region and calculation weighs the
// losses by (CalcUtilisationFactorV99 without given values), resolved once for all twelve months.
struct TV99UtilisationClimate {
  std::array<double, 12> Te{}; // [C], January to December
  bool From992 = false;        // the gain-loss ratio rounded, a loss of 0 taken as 1,000,000
};
// Raises std::out_of_range for a region outside 0..21.
TV99UtilisationClimate UtilisationClimateV99(int Region, const TV99ClimateContext &Climate);

// The utilisation factors worked out on this thread so far are not reused from here on; the
// outermost calculation of a dwelling starts with this.
void ForgetUtilisationFactors();

// CalcUtilisationFactorV99 of months 1 to 12 at once, at the heating temperatures T; the
// gain-loss ratios go to Gamma when it is set.
void CalcUtilisationFactorsV99(Double12Array &Eta, Double12Array *Gamma, const Double12Array &T,
                               const Double12Array &H, const Double12Array &G,
                               const Double12Array &a, const TV99UtilisationClimate &Climate);
// The same with UseGivenValues for months First to Last (1 <= First <= Last <= 12, else
// std::out_of_range): the external temperatures Te and gains of those months.
void CalcGivenUtilisationFactorsV99(Double12Array &Eta, Double12Array *Gamma, int First, int Last,
                                    const Double12Array &T, const Double12Array &H,
                                    const Double12Array &Te, const Double12Array &Gains,
                                    const Double12Array &a);

// The arrays of the rest-of-dwelling temperature (SAP Tables 9 and 9c); all indexed by month.
struct TElsewhereTemperatureArrays {
  const Double12Array *TimeConstant = nullptr; // [h]
  const Double12Array *H = nullptr;            // heat transfer [W/K]
  const Double12Array *G = nullptr;            // gains [W]
  const Double12Array *G2 = nullptr;           // the second gains
  const Double12Array *Te = nullptr;           // external temperatures [C]
  const Double12Array *Te2 = nullptr;
  const Double12Array *a = nullptr; // utilisation parameter
  Double12Array *Th2 = nullptr;     // out: heating temperature of the rest
  Double12Array *Eta = nullptr;     // out: utilisation factor
  Double12Array *Eta2 = nullptr;    // out (June to August only)
  Double12Array *T1 = nullptr;      // out: mean temperatures of the day patterns
  Double12Array *T2 = nullptr;
  Double12Array *T3 = nullptr;
  Double12Array *T4 = nullptr;
};

// One month of the rest-of-dwelling temperature: Th2 by control type (1; 2 and 3; any other
// keeps the caller's value), its utilisation factor, and the mean temperatures with the heating
// off t1 + t2 (T1, T2) and t3 + t4 hours (T3, T4). All array pointers must be set.
void CalcElsewhereTemperatureV99(int ControlType, int Month, int LocationCode, double HLP, double R,
                                 double t1, double t2, double t3, double t4,
                                 const TElsewhereTemperatureArrays &Arrays,
                                 const TV99ClimateContext &Climate);

// CalcElsewhereTemperatureV99 of months 1 to 12 at once, HLP by month.
void CalcElsewhereTemperaturesV99(int ControlType, int LocationCode, const Double12Array &HLP,
                                  double R, double t1, double t2, double t3, double t4,
                                  const TElsewhereTemperatureArrays &Arrays,
                                  const TV99ClimateContext &Climate);

// ---- Occupancy and hot water ----

// Occupancy of a floor area: SAP 2005 form (8 above 420 m2) and SAP 2001 form (7 above 300).
double CalcOccupancyV98(double A);
double CalcOccupancySAP2001(double A);

struct THotWaterEnergyTDwelling {
  double Main = 0;  // (61 N + 92) x 0.85 / 31.71
  double Extra = 0; // (61 N + 92) x 0.15 / 31.71
};
THotWaterEnergyTDwelling CalcHotWaterEnergyTDwelling(double A);

struct THotWaterEnergyV98 {
  double DailyVolume = 0; // 25 N + 38 [litres/day]
  double Energy15 = 0;    // (61 N + 92) x 0.15 x 8.76
  double Energy85 = 0;    // (61 N + 92) x 0.85 x 8.76
};
THotWaterEnergyV98 CalcHotWaterEnergyV98(double A);

struct THotWaterEnergySAP2001 {
  int First = 0;  // 425 N + 230, truncated
  int Second = 0; // 71 N + 38, truncated
};
THotWaterEnergySAP2001 CalcHotWaterEnergySAP2001(double A);

// ---- Cylinders ----

// (120 / V)^(1/3); 0 for V <= 0.
double CalcCylinderVolumeFactor(double V);
// The SAP 2001 cylinder loss of Southern Ireland by insulation, thickness and floor area; 0
// below the first thickness of its kind or for another kind.
double GetCylinderLossSouthernIreland(Jackets Kind, double Thickness, double A);
// The SAP 2001 storage loss factor.
double CalcCylinderLossFactorTDwelling(Jackets Kind, CombiBoilerTypes CombiType,
                                       ThermalStoreTypes StoreType, double t,
                                       HotWaterSources Source, bool OffPeakImmersion,
                                       bool InAiringCupboard, const QString &FuelName);
// The SAP 2005 and 2009/2012 storage loss factor: 0.022 for a CPSU burning electricity, else
// by insulation (-1 for an unknown kind). The combi type, store type and flags are not read.
double CalcCylinderLossFactor(Jackets Kind, CombiBoilerTypes CombiType, ThermalStoreTypes StoreType,
                              double t, HotWaterSources Source, bool OffPeakImmersion,
                              bool InAiringCupboard, const QString &PrimeFuelName);

// ---- Gains ----

// Internal gains [W] by country and floor area.
double CalcInternalGains(Countries Country, double A);

// SAP 2001 gains [W] of pumps and fans.
double CalcPumpAndFanGainsTDwelling(int Pumps, HeatingSystemGroups Group,
                                    BuildingVentilations Ventilation, bool PumpInHeatedSpace,
                                    bool OilPumpInHeatedSpace, const QString &FuelName);
// SAP 2005 gains [W] of pumps and fans; V the dwelling volume [m3], SFP [W/(l/s)].
double CalcPumpAndFanGainsV98(int Pumps, HeatingSystemGroups Group,
                              BuildingVentilationsV98 Ventilation, bool PumpInHeatedSpace,
                              bool OilPumpInHeatedSpace, const QString &PrimeFuelName, double V,
                              double SFP, bool SAP981);

struct TPumpAndFanGainsV99 {
  double Fans = 0;    // [W]
  double Pumps = 0;   // [W]
  double OilPump = 0; // [W]
};
// SAP 2009/2012 gains of pumps and fans; IUF the in-use factor, AB27 boolean input 27.
TPumpAndFanGainsV99 CalcPumpAndFanGainsV99(int Pumps, HeatingSystemGroups Group,
                                           BuildingVentilationsV98 Ventilation,
                                           bool PumpInHeatedSpace, bool OilPumpInHeatedSpace,
                                           const QString &PrimeFuelName, double V, double SFP,
                                           double IUF, int SAPVersion, bool AB27);

// ---- Tables ----

// Secondary fraction of Table 11 group 1, 2, 3: 0.1, 0.15, 0.2; -1 otherwise.
double GetSecondaryHeatingFraction(int Group);
// 1 - exp(-18 / x), the division safe.
double CalcExpDecayFactor(double x);
// Mean-temperature table row 1..7 at x (1.0 to 6.0, clamped).
double InterpolateTableByValueA(int Row, double x);
struct TMeanTemperaturesT16T9 {
  double T16 = 0; // row 6
  double T9 = 0;  // row 7
};
TMeanTemperaturesT16T9 InterpolateTableByValueB(double x);
// Temperature difference between zones for control type 1..3 at x.
double InterpolateTableByValueC(int ControlType, double x);
// SAP 2001 degree-days at base temperature x (6 to 20, clamped).
double InterpolateTableByValue15(double x);

// ---- On-peak fraction of electric water heating [%] ----
// Formula 1 a single immersion, any other a dual one; the 10-hour tariff takes 1.5 V.

// N the occupancy; the fraction may be negative (callers clamp it).
double CalcOnPeakFractionV99(int Formula, int FuelID, double Unused, double V, double N);
// N from the floor area (at least 40 m2); the 1.5 V only with the dual immersion.
double CalcOnPeakFractionV98(int Formula, int FuelID, double A, double V);
// As V98 with the 10-hour tariff found by its SAP 2001 names.
double CalcOnPeakFractionTDwelling(int Formula, const QString &FuelName, double A, double V);

// ---- Small tests and constants ----

// 17.7 - 9 log10(CF); 0 when CF <= 0.
double CalcCarbonIndex(double CF);
// Minimum seasonal efficiency [%] of a boiler by the SAP 2001 fuel of its name; OlderRules for
// a dwelling built before 1 April 2005 or outside England and Wales. 0 for other fuels.
double GetMinimumBoilerEfficiency(const QString &FuelName, HotWaterSources Source, bool OlderRules);
// A window or rooflight; with IncludeDoors also half- and full-glazed doors.
bool IsGlazedOpening(int OpeningKind, bool IncludeDoors);
// Frames 3 to 8 are metal.
bool IsMetalFrame(int Frame);
bool IsFluelessGasFire(const HeatingSystemRecord &System);
// Photovoltaic output: the product of the three values x 0.8 for SAP 9.81, x 0.75 otherwise.
double CalcPVElectricity(bool SAP981, double a, double b, double c);
// f B + (1 - f) A.
double BlendByFraction(double B, double A, double f);
double GetZeroTermA();
double GetZeroTermB();

#pragma once
// The results of a SAP 2009/2012 dwelling as reports, certificates, the EPC data and the
// checklist read them: fabric energy efficiency, TER and DER (as numbers, and as texts that read
// "n/a" while the validation list holds a finding), the environmental impact rating, storeys,
// the yearly payback sums, the boiler, heat-pump and storage-heater summaries and the thermal
// bridges. A getter taking a non-const dwelling recalculates it first when it NeedsRecalc;
// the others read what the last calculation left.

#include "Sap_Var.h"

#include <QString>
#include <stdexcept>

class TBoiler2009;
class THeatPump2009;
class TSAP_V99_Dwelling;

// Raised by the yearly payback sums for a year outside the monthly arrays.
class EV99YearRangeError : public std::out_of_range {
public:
  using std::out_of_range::out_of_range;
};

// True when the process-wide validation list is live and holds at least one finding.
bool V99HasAnomalies(const TSAP_V99_Dwelling &D);

// ---- Fabric energy efficiency [kWh/m2 per year] ----
double getFEE(TSAP_V99_Dwelling &D);
QString getFEEAsStr(TSAP_V99_Dwelling &D); // "%0.1f", "n/a" with findings
// 46 for detached, semi-detached and end-terrace houses and bungalows, else 39.
double getTargetFEE(const TSAP_V99_Dwelling &D);
double get2012TargetFEE(const TSAP_V99_Dwelling &D);
QString get2012TargetFEEAsStr(const TSAP_V99_Dwelling &D); // never "n/a"

// ---- Target and dwelling emission rates [kg/m2 per year] ----
// What the TER formula of a version and country multiplies together.
struct TV99TERInputs {
  int Version = 990;
  Countries Country = id_England;
  double Target_Ch = 0;
  double zTarget_Cl = 0;
  double Target_Cp = 0;
  double FuelFactor = 1;
  double EFAH = 1;
  double EFAL = 1;
  double NIFactor = 1;
  double CommunityTER = 0; // a Scottish community TER, 0 when none
  double TargetDER = -1;   // DER of the owner's target companion; -1 when there is none
};
// The TER by the formula of the version and country; -1 outside the UK countries.
double V99TargetEmissionRate(const TV99TERInputs &In);
// The Northern Ireland extra fuel factor: 1 for a fuel factor of 1, else 1.14.
double V99NIExtraFuelFactor(double FuelFactor);
// The TER of the dwelling: its target parts and the factors of the target calculation.
double getTCER(TSAP_V99_Dwelling &D);
double getDCER(TSAP_V99_Dwelling &D);
QString getTCERAsStr(TSAP_V99_Dwelling &D); // "%0.2f", "n/a" with findings
QString getDCERAsStr(TSAP_V99_Dwelling &D); // "%0.2f", "n/a" with findings
// (DER - TER) / TER x 100 [%], 0 without a TER.
double getExcessEmmisions(TSAP_V99_Dwelling &D);

// ---- Environmental impact and SAP band ----
double getEIValue(const TSAP_V99_Dwelling &D);
int getEIRating(const TSAP_V99_Dwelling &D); // at least 1
QString getEIBand(const TSAP_V99_Dwelling &D);
QString getSAPBand(TSAP_V99_Dwelling &D);

// ---- Dwelling ----
int getNumberOfStories(const TSAP_V99_Dwelling &D);
bool isSingleStorey(const TSAP_V99_Dwelling &D);
bool getHotWtareIsByElectricImmersionHeater(const TSAP_V99_Dwelling &D);

// ---- Yearly sums of the payback, year 1 being months 1 to 12 [money] ----
double getYearFeedinTarrif(const TSAP_V99_Dwelling &D, int YearToReturn);
double getYearExportIncome(const TSAP_V99_Dwelling &D, int YearToReturn);
double getYearCostOfEnergySaved(const TSAP_V99_Dwelling &D, int YearToReturn);
double getYearTotalBenefit(const TSAP_V99_Dwelling &D, int YearToReturn);

// ---- Products ----
// The first SAP 2009/2012 boiler-list record (storage heaters included) of that index in the
// loaded product database; null when none or when no database is loaded.
const TBoiler2009 *FindBoiler2009ByIndex(int Index);
// False for the liquid biofuels (biodiesel from biomass or cooking oil, rapeseed oil,
// bioethanol), true for every other fuel.
bool IsNotLiquidBiofuel(const QString &FuelName);
QString FindJunctionLineByID(const QString &JunctionID);
bool isDBHeatPumpHotWaterVessel(HotWaterSources HotWaterSource, SourceOfBoilerEffs Source,
                                bool MainHeatingIsHeatPump, const THeatPump2009 *HeatPump);
// Brand, model and qualifier of the database boiler (with its summer and winter efficiencies
// in front when IncEff), or the database storage heaters of a storage-heating dwelling.
QString getBoilerSummaryStr(const TSAP_V99_Dwelling &D, bool IncEff);
QString getHeatPumpSummaryStr(const TSAP_V99_Dwelling &D);

// ---- Thermal bridges ----
int getNumberOfThermalBridges(const TSAP_V99_Dwelling &D);
// Bridge BridgeToGet (from 1): its fields, the junction code as result. A bridge that is not in
// the list is told to the user ("Error finding junction number %d") and gives empty.
QString getNthThermalBridge(const TSAP_V99_Dwelling &D, int BridgeToGet, QString &JunctionID,
                            int &SourceOfValue, int &XMLSourceOfValue, int &JunctionType,
                            QString &JunctionDescription, double &JunctionLength, double &Achived);
// Descriptions of the listed junctions that have no SAP 2009 number, joined by "|".
QString get992Junctions(const TSAP_V99_Dwelling &D);

#pragma once
// The SAP 2005 worksheet (versions 9.80 and 9.81) of one dwelling: one run context handed down
// the worksheet's steps, so nothing of one dwelling's run reaches another's. Boxes keep their
// worksheet numbers (Box[37] is box (37)); the solar boxes are H1 to H20 (HBox).
//
// An assessed dwelling also runs its companions after its own worksheet (the checklist values,
// the target reference dwelling and the ratings dwelling, Sap2005AssessedDwellingSteps) and the
// zero-carbon assessment once its ratings dwelling has been calculated in the same run.

#include "Sap_Var.h"
#include "uCalculationRefusal.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class TSAP_V98_Dwelling;
class TSAP_Data;
class TSAP_V9x_Data;

// The calculated combined-method U-value [W/m2K] of the project construction with exactly
// that name, or nothing when the project has none.
using TLinkedUvalueLookup = std::function<std::optional<double>(const QString &UniqueName)>;

struct TSap2005Run {
  TSap2005Run(TSAP_V98_Dwelling &ADwelling, bool AFirst, bool APriceForEPC,
              bool ASupressLELOverWrite, TLinkedUvalueLookup ALinkedUvalue = {});

  TSAP_V98_Dwelling &Dwelling;
  TSAP_Data &D;
  TSAP_V9x_Data &V;
  bool First;
  bool PriceForEPC;
  bool SupressLELOverWrite;
  TLinkedUvalueLookup LinkedUvalue;

  // Limiting area-weighted average U-values of the checklist [W/m2K].
  double OpeningsAverageULimit = 0;
  double FloorsAverageULimit = 0;
  double WallsAverageULimit = 0;
  double RoofsAverageULimit = 0;

  // Heating records and efficiencies of the run.
  HeatingSystemRecord MainSystem;
  HeatingSystemRecord SecondSystem;
  HeatingControlsRecord MainControls;
  HeatingControlsRecord SecondControls;
  double MainSpaceAdjustment = 0;          // [percentage points]
  double MainWaterAdjustment = 0;          // [percentage points]
  double SecondSpaceAdjustment = 0;        // [percentage points]
  double ControlTemperatureAdjustment = 0; // [K], box (71)
  double MainSpaceEfficiency = 0;          // [%]
  double SecondSpaceEfficiency = 0;        // [%]

  double DailyHotWaterVolume = 0; // [litres/day]
  double WindHubHeight = 0;       // [m] the turbine height above the ridge the run uses
  // A Scottish assessed dwelling without secondary heating is calculated with electric panel
  // heaters (its companions' copies inherit them).
  bool ScottishSecondarySubstituted = false;
  // The main system is an electric CPSU: its on-peak heat is the secondary heating.
  bool ElectricCpsu = false;
};

// The whole run (the driver); what RecalcV98 of a SAP 2005 dwelling calls. Raises
// ESAPCalculationRefused when a heating system or control is not installed or its row lacks a
// value the worksheet reads (also for a companion that cannot be calculated); the registered
// engine then stores no result.
void RunSap2005Worksheet(TSap2005Run &Run);
// Refuses the calculation of the run's dwelling over the installed SAP 2005 and 2009 tables.
TOlderHeatingRefusals Sap2005Refusals(const TSap2005Run &Run);

// A companion step of an assessed dwelling, run after its own worksheet (step 20) in the order of
// Sap2005AssessedDwellingSteps: checklist values, target reference dwelling, ratings dwelling
// with the DER/TER comparison. A step that is not built yet is present by name and does nothing.
struct TSap2005AssessedStep {
  const char *Name;
  void (*Run)(TSap2005Run &); // null while the step is not built
};
const std::array<TSap2005AssessedStep, 3> &Sap2005AssessedDwellingSteps();

// Registers this engine with the SAP 2005 dwelling and the construction lookup its runs use
// for linked U-values (may be empty: linked elements then keep their U-values).
void RegisterSap2005Engine(TLinkedUvalueLookup LinkedUvalue);

// The daylight correction of the lighting energy for the daylight factor Gl: the quadratic up to
// 0.095, 0.96 above.
double DaylightCorrectionC2(double Gl);

// ---- The worksheet's steps, in the order the driver runs them ----
void DefaultSpecificFanPower(TSap2005Run &Run);
void FabricStatistics(TSap2005Run &Run);
void RefreshLinkedUvalues(TSap2005Run &Run);
void HeatingSystemsAndControls(TSap2005Run &Run);
void DimensionsVentilationAndHeatLosses(TSap2005Run &Run); // (7) to (38), micro-CHP size
void WaterHeatingRequirement(TSap2005Run &Run);            // (39) to (52)
void GainsTemperatureAndSpaceHeating(TSap2005Run &Run);    // (53) to (81)
void SummerOverheating(TSap2005Run &Run);                  // one facing
void SummerOverheatingAllFacings(TSap2005Run &Run);        // step 19 of the run

// ---- Energy requirements and costs (step 15) ----
// The community heating branch or the individual systems branch, each with the renewables and
// ending with the total cost (97).
void EnergyRequirementsAndCosts(TSap2005Run &Run);
// (82) to (94), (97), (121), (137) to (142), (145) of a community heating scheme.
void CommunityHeatingEnergyAndCosts(TSap2005Run &Run);
// (82) to (97), (121) to (136), (145) of individual heating systems.
void IndividualSystemsEnergyAndCosts(TSap2005Run &Run);
// Distribution loss factor of a community distribution system code: 1.2, 1.1, 1.1, 1.05; 0 for
// any other code.
double CommunityDistributionLossFactor(int Code);
// (88) of a community scheme: electricity of the mechanical ventilation fans and the solar pump.
double CommunityFanElectricity(const TSap2005Run &Run);
// [p/kWh] The instantaneous water heater's fuel price; 0 for a heater of no known fuel.
double InstantaneousWaterHeaterPrice(const TSap2005Run &Run);
// The main fuel by its name as entered and its off-peak partner for a two-rate tariff.
int MainFuelID(const TSap2005Run &Run);
int MainOffPeakFuelID(const TSap2005Run &Run);
bool IsHeatPumpMainSystem(const TSap2005Run &Run);

// ---- Energy requirements of individual systems ----
void SecondaryHeatingFraction(TSap2005Run &Run); // SecondFraction by the Table 11 group
void SpaceHeatingFuel(TSap2005Run &Run);         // (82) to (85), (130)
void PumpsAndFansElectricity(TSap2005Run &Run);  // (87), (121) to (125), (145)
// WaterHeatingEff; a hot-water-only boiler without a published efficiency refuses the
// calculation.
void WaterHeatingEfficiency(TSap2005Run &Run);
void WaterHeatingFuel(TSap2005Run &Run); // (131) or the summer immersion split
// [p/kWh] the run's price of a fuel id (SAP 9.80 or 9.81 prices, or the database's for an EPC).
double FuelPrice(const TSap2005Run &Run, int FuelID);
// The wind speed factor of a terrain (0 to 2; 0 for any other) at a hub height, which is
// limited to the terrain's last height.
double WindSpeedFactor(int Terrain, double &HubHeight);
// PV (95), (135), wind turbines (SAP 9.81) and the alternative technology's costs.
void RenewablesAndAlternativeTechnology(TSap2005Run &Run);
void SpaceHeatingCosts(TSap2005Run &Run);         // (88), (89), split-tariff heating
void PumpsFansAndLightingCosts(TSap2005Run &Run); // (92), (93)
void StandingCharges(TSap2005Run &Run);           // (94)
// The electric CPSU: its on-peak heat as the secondary fraction and (90), priced on the tariff.
void ElectricCpsuMainSystem(TSap2005Run &Run);
// Micro-CHP main system: secondary fraction, efficiency, its water heating fuel and costs, the
// electricity it exchanges with the grid and its emissions.
void MicroChpMainSystem(TSap2005Run &Run);
// (91), (132) to (134) and the summer immersion costs; a storage combi heats its store from the
// boiler in this run.
void WaterHeatingCosts(TSap2005Run &Run);
// (97) and the annual heating, hot water and lighting costs of individual systems.
void IndividualSystemsTotalCost(TSap2005Run &Run);

// ---- SAP rating and environmental impact ----
// (99): [cost x 0.91 - 30] / (TFA + 45), 0 for no floor area.
double EnergyCostFactor(double TotalCost, double FloorArea);
// The unrounded SAP value: logarithmic from ECF 3.4 up, linear below.
double SapValueFromEcf(double Ecf);
// The EI value of the carbon factor CF: logarithmic from 28.3 up, linear below.
double EiValueFromCf(double Cf);
// (101) to (113), (167), the DER, the primary energy and the Northern Ireland inputs of a
// dwelling with individual systems; EIValue holds the annual CO2 [kg] for the EI step.
void IndividualSystemsEmissions(TSap2005Run &Run);
// (146) to (154), (177) to (184) of community hot water only from CHP, for the heat BaseHeat.
void HotWaterOnlyChpFactors(TSap2005Run &Run, double BaseHeat);
void SapRating(TSap2005Run &Run); // (98) to (100) and ActualSAP from (97)
// (104) to (113) of a community scheme heated by boilers only (with a second boiler, (174) to
// (176)), the DER and the primary energy.
void CommunityBoilerEmissions(TSap2005Run &Run);
// (101) to (120), (146) to (166), (168) to (171) of a community scheme with CHP.
void CommunityChpEmissions(TSap2005Run &Run);
// Steps 16 to 18: the SAP rating, the CO2 emissions and primary energy by the way the dwelling
// is heated, the environmental impact value and the Northern Ireland typical new-build rating.
// What the target and ratings dwellings' own runs compute too.
void RatingEmissionsAndImpact(TSap2005Run &Run);
// NITypicalNewBuild from the NI_ values of the emissions step, at the SAP 9.81 prices.
void NorthernIrelandTypicalNewBuild(TSap2005Run &Run);
// The certificate record (DynamicEPCRecord) of the assessed dwelling from this run's results: the
// ratings, floor area, CO2, primary energy, costs and address. The calculation works out no
// improvements, so the potential figures are marked as not given.
void FillSap2005DynamicEPCRecord(TSap2005Run &Run);
void EnvironmentalImpact(TSap2005Run &Run); // EIValue from the annual CO2 it holds

// ---- DER/TER comparison and zero carbon ----
// True when the DER (of the ratings dwelling outside Scotland) is above the TER in whole
// hundredths, or there is no TER.
bool DerAboveTer(TSAP_V98_Dwelling &Assessed);
// Occupancy of the zero-carbon appliance and cooking emissions for a floor area [m2].
double ZeroCarbonOccupancy(double FloorArea);
// The zero-carbon boxes and flags of an assessed dwelling from its ratings dwelling's results.
void ZeroCarbonAssessment(TSAP_V98_Dwelling &Assessed, const TSAP_V98_Dwelling &Ratings);

// ---- Target reference dwelling ----
struct TReferenceOpenings {
  double Glazing = 0; // G [m2]
  double Window = 0;  // [m2]
  double Door = 0;    // [m2]
};
// G = 25 % of the floor area, at most the exposed wall area and the area of the walls that may
// take the openings; a window of G - 1.85 m2 (never below 0) and a door of the rest.
TReferenceOpenings ReferenceOpeningAreas(double FloorArea, double ExposedWallArea,
                                         double OpeningWallsArea);

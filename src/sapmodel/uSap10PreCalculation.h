#pragma once
// The local part of the SAP worksheet that a SAP 10 dwelling runs before it is validated:
// floor area and volume, exposed area, element and glazing summaries, occupancy, plant size
// ratios of a database heat pump or micro-CHP, the primary circuit loss and the cooled
// fraction. It writes into the dwelling's records and into the working fields below.

#include <array>

class TAnomaliesSingle;
class TSAP_10_Dwelling;

// Working values of the pre-calculation that are not part of the dwelling.
struct TSap10PreCalcWork {
  double LargestUToDate = 0;
  double SolidDoorArea = 0; // [m2]
  double AssumedOccupancy = 0;
  double LowEnergyLightingFractionToUse = 0;
  int HeatingDuration_x = -1;
  bool PSRLargerThanDBRecord = false;
  double LargestPSR = 0;
  double HeatingEffsForLargestPSR = 0;
  double ThroughPut = 0;      // [l/s]
  double ThroughPutToUse = 0; // [l/s]
  double HeatPumpOverVentilatioRatio_Rhp = 0;
  double BotAirFlowRate = 0;
  double TopAirFlowRate = 0;
  int BotAirFlowTestSetToUse = 0;
  int TopAirFlowTestSetToUse = 0;
  double BotHeatPumpRunningHoursToUse = 0;
  double TopHeatPumpRunningHoursToUse = 0;
  double BotMicroCHPHeatingSeasonThermEff = 0;
  double TopMicroCHPHeatingSeasonThermEff = 0;
  double Bot_CogenSpaceHeatingEffs = 0;
  double Top_CogenSpaceHeatingEffs = 0;
  double Bot_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  double Top_CogenNetSpecificEllecConsumedSpaceHeating = 0;
  double VdAverage = 0; // [litres/day]
  double FGHRSystemHeatStoreTotalVolume = 0;
  double FractionInsulated_p = 0;
  int HoursPerDat_h = 0;
};

// Plant size ratio of the dwelling's database heat pump for a heat transfer coefficient
// [W/K] (worksheet box 39), and what the ratio selects in the heat pump's test data: the too
// large and too small flags, the bracketing rows, efficiencies, electricity, back-up fraction
// and running hours. Does nothing without a database heat pump.
void CalcDatabaseHeatPumpPlantSize(TSAP_10_Dwelling &Dwelling, TSap10PreCalcWork &Work,
                                   double HeatTransferCoefficient);

// Runs the pre-calculation of the dwelling assigned to Anomalies; the opening-size and
// storey-height findings go into Anomalies.
void RunSap10PreCalculation(TAnomaliesSingle &Anomalies, TSAP_10_Dwelling &Dwelling);

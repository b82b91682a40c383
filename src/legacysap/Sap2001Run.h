#pragma once
// The SAP 2001 worksheet (version 9.70) of one dwelling: one run context handed down the
// worksheet's steps, so nothing of one dwelling's run reaches another's. Boxes keep their
// worksheet numbers in the dwelling's Box (Box[37] is box (37)); energies in GJ per year,
// heat-loss coefficients in W/K, prices in pounds per GJ.
//
// The calculation leaves the user's inputs as they were entered: what the worksheet substitutes
// for a run (the secondary system of an electric CPSU, the boiler-fed cylinder of a storage
// combi) are values of the run only, so a second run gives the same boxes.

#include "Sap2005Run.h" // TLinkedUvalueLookup
#include "Sap_Var.h"
#include "uCalculationRefusal.h"

#include <QString>

class TDwelling;

struct TSap2001Run {
  explicit TSap2001Run(TDwelling &ADwelling, TLinkedUvalueLookup ALinkedUvalue = {});

  TDwelling &Dwelling;
  TLinkedUvalueLookup LinkedUvalue;
  // Refuses the calculation of this dwelling over the installed SAP 2001 tables.
  TOlderHeatingRefusals Refusals() const;

  double TFA = 0; // total floor area [m2]
  double V = 0;   // dwelling volume [m3]

  HeatingSystemRecord MainSystem;
  HeatingSystemRecord SecondSystem;
  HeatingControlsRecord MainControls;
  HeatingControlsRecord SecondControls;
  double E1 = 0; // main space-heating efficiency [%]
  double E2 = 0; // secondary efficiency [%]
  double T1 = 0; // temperature adjustment of the main system [K]

  bool WithoutCylinder = false;
  int ImmersionKind = 0; // 1 single, 2 dual immersion, 0 otherwise
  bool KeepHotElectric = false;
  double KeepHotElectricity = 0; // [GJ/year]
  bool ElectricCPSU = false;

  // Inputs as this run uses them (the dwelling keeps the entered ones).
  HotWaterHeatings TankHeater = id_UndefinedHotWaterHeating;
  HeatingSystemGroups SecondHeatingGroup = id_UndefinedHeatingSystemGroup;
  QString SecondFuelName;
  int MainPumps = 0;
  int SecondPumps = 0;
};

// The whole run; what TDwelling::Recalc calls once the engine is registered. Raises
// ESAPCalculationRefused when a heating system or control is not installed or its row lacks a
// value the worksheet reads; the registered engine stores no result then.
void RunSap2001Worksheet(TSap2001Run &Run);

// Registers this engine with the SAP 2001 dwelling; LinkedUvalue finds the U-value of the
// project construction an element names (may be empty: elements keep their U-values).
void RegisterSap2001Engine(TLinkedUvalueLookup LinkedUvalue);

// ---- The worksheet's steps, in the order the driver runs them ----
void ResetSap2001Results(TSap2001Run &Run);
void RefreshSap2001LinkedUvalues(TSap2001Run &Run);
void Sap2001HeatingRecords(TSap2001Run &Run);
void Sap2001Dimensions(TSap2001Run &Run);
void Sap2001Ventilation(TSap2001Run &Run);             // (7) to (25), (36), (143)
void Sap2001FabricHeatLoss(TSap2001Run &Run);          // (37), (38)
void Sap2001WaterHeating(TSap2001Run &Run);            // (39) to (52), (144)
void Sap2001Gains(TSap2001Run &Run);                   // (53) to (69), (140)
void Sap2001SpaceHeatingRequirement(TSap2001Run &Run); // (70) to (81)
void Sap2001FuelCostsAndRating(TSap2001Run &Run);      // (82) to (100), (121) to (124) ...
void Sap2001CarbonIndex(TSap2001Run &Run);             // (101) to (116)
void Sap2001Compliance(TSap2001Run &Run);              // methods, flags, boiler test

// ---- The Southern Ireland values, calculated in every run ----
void Sap2001IrishVentilation(TSap2001Run &Run);             // SI_Box32 to SI_Box49
void Sap2001IrishFabric(TSap2001Run &Run, double FabricUA); // SI_Box29 to SI_Box31, SI_Box50
void Sap2001IrishEnergyPerArea(TSap2001Run &Run);           // SI_Box76 to SI_Box87
// Mean internal temperature [C] by controls class 1..3 and system class 1..4; -1 outside.
double Sap2001IrishMeanTemperature(int Controls, int System);
// The window row of the elemental method: required U-value [W/m2K] and allowed area [m2]; F for
// the older rules.
void GetRequiredWindowUvalueAndArea(const TDwelling &d, double &RequiredU, double &AllowedArea,
                                    bool F, double AverageOpeningU, double TFA);

// CO2 factor [kg/GJ] of SAP 2001 fuel number n (0 outside 0 to 26).
double Sap2001CO2Factor(int FuelNumber);
// Secondary fraction of main column group Row (1..5) and secondary group Column (1..3); 0
// outside.
double Sap2001SecondaryFraction(int Row, int Column);
// Heat value of an electric CPSU by operating temperature [C] and store size [litres]; 0 for
// any other pair.
double Sap2001CPSUHeatValue(int OpTemp, int CylSize);

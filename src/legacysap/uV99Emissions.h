#pragma once
// The CO2 and primary energy factors of the SAP 2009/2012 worksheet's sections (12) and (13)
// as the dwelling uses them: the version's column (SAP 2009 for 990 and 991, SAP 2012 for 992),
// the SAP 2005 column of the target companion outside Scotland before 992, the emission factor
// passed to a SAP 2012 calculation, and the floor of a community scheme's emissions.

#include "Sap_Var.h"

struct TV99CalcRun;
class TSAP_V99_Dwelling;

// The table column's version: 991, which has no column of its own, reads SAP 2009.
int V99FactorColumnVersion(int Version);

// CO2 [kg/kWh] of a fuel id for the dwelling: the SAP 2005 column for the target companion
// outside Scotland before 992, else the version's column (fuel 52 takes Default); the actual
// dwelling in Scotland from 992 takes house coal (13) for a dual fuel appliance (20).
double GetDwellingFuelEmissionFactor(int FuelID, Countries Country, V98SAPTypes Kind,
                                     double Default, int Version);
// Primary energy factor of a fuel id for the version (fuel 52 takes Default).
double V99PrimaryEnergyFactor(int FuelID, int Version, double Default = 0);
// Electricity displaced from the grid (fuel 28) for the version.
double GetDisplacedElectricityEmissionFactor(int Version);
double GetDisplacedElectricityPrimaryEnergyFactor(int Version);

// The CO2 factor of main heating or of water heating: the calculation's passed factor when it
// is positive at 992 (never for water from micro-CHP or a database heat pump), else the fuel's.
double V99HeatingEmissionFactor(const TV99CalcRun &Run, int FuelID, bool FromSource8 = false);

// The emissions of a community scheme's space and water heating: not below 0, except in the
// improved-dwelling companion whose parent meets its fabric energy efficiency target.
double CommunitySpaceAndWaterEmissions(const TSAP_V99_Dwelling &D, double Sum);

// The components of the emissions the target emission rate uses [kg/m2 per year]: lighting
// (268), pumps and fans (267) and heating, (272) less lighting and, from 992, less pumps and
// fans too.
struct TV99TERComponents {
  double Lighting = 0, PumpsAndFans = 0, Heating = 0;
};
TV99TERComponents TERComponents(int Version, double Box267, double Box268, double Box272,
                                double FloorArea);

// Sections (12) and (13): the emission and primary energy factors of the nine slots, (261) to
// (273), the community scheme's sources, the components of the target emission rate, the DER
// and the primary energy.
void EmissionsAndPrimaryEnergy(TV99CalcRun &Run);

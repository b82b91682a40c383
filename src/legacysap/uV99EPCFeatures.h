#pragma once
// The feature table of the certificate of a SAP 2009/2012 dwelling (twelve rows of an
// English|Welsh description, an energy-efficiency and an environmental star rating) and its
// list of low and zero carbon energy sources, built from the results of its calculation.

#include <QString>

class TSAP_V99_Dwelling;

// Stars of the fabric, window, lighting and air-permeability rows (1 to 5).
int V99WallStars(double Uvalue);  // [W/m2K]
int V99RoofStars(double Uvalue);  // [W/m2K]
int V99FloorStars(double Uvalue); // [W/m2K]
int V99WindowStars(double Uvalue);
int V99LightingStars(double LowEnergyFraction);
int V99AirPermeabilityStars(double L50); // [m3/h.m2]
// The English|Welsh description of the windows by their glazing shares [%] and U-value.
QString V99WindowsDescription(double Single, double Double, double Triple, double Secondary,
                              double Uvalue);
QString V99LightingDescription(double LowEnergyFraction);

// Appends Entry and "¬" to the dwelling's low and zero carbon sources unless it is listed.
void AddLowCarbonSource(TSAP_V99_Dwelling &D, const QString &Entry);

// Fills the whole feature table of D (the heating, controls and hot-water rows included), sets
// AirTested and rebuilds the list of low and zero carbon sources.
void BuildEPCFeatureTable(TSAP_V99_Dwelling &D);

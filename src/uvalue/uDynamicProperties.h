#pragma once
// J2 provides: uDynamicProperties.h CalculateDynamicProperties
// Periodic thermal properties for a 24-hour cycle by the heat-transfer matrices of ISO 13786
// (admittance, decrement factor and delay) and the areal heat capacity kappa m by the SAP
// convention (inside layers up to the first insulation, 100 mm or half the construction).

#include <QString>

class TConstruction;
struct TLayerCalcSettings;

// Both calculations below; the last step of every calculation run, after OldUvalue is set.
void CalculateDynamicProperties(TConstruction &Con, int AustralianHeatflowInOutType);
// The three with the settings the calculation has read.
void CalculateDynamicProperties(TConstruction &Con, int AustralianHeatflowInOutType,
                                const TLayerCalcSettings &settings);

// Layer matrices (MvaluesMatrix), Admitance, DecrementFactor and DecrementDelay.
void CalculateAdmittance(TConstruction &Con, int AustralianHeatflowInOutType);
void CalculateAdmittance(TConstruction &Con, int AustralianHeatflowInOutType,
                         const TLayerCalcSettings &settings);

// Layers' HeatCapacity and ThicknessBelow100mm, Kappam [kJ/m2K] and KappaMLimitingCondition.
void CalculateKappam(TConstruction &Con);
void CalculateKappam(TConstruction &Con, const TLayerCalcSettings &settings);

// The time lag of the heat flow through the construction [hours], a positive number: the model
// keeps DecrementDelay as the phase of the periodic thermal transmittance (EN ISO 13786), which
// is negative for a lag.
double DecrementDelayHours(const TConstruction &Con);
// "Admittance : ... W/m²K    Decrement : ... factor    Decrement delay : ... hours"
QString getAdmittanceStr(const TConstruction &Con);
// "Kappa m: ... kJ/m²K"
QString getKappamStr(const TConstruction &Con);

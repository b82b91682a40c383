#pragma once
// J2 provides: uGroundFloor.h GroundFloorUvalue
// Ground floors and basements by ISO 13370, applied to the resistance of the construction's
// own layers. The intermediate values stay in the construction's GroundFloor_ fields for the
// report and the ground-floor dialog.

class TConstruction;

// U-value [W/m2K] of a ground floor, basement wall or basement floor; x is the total resistance
// of the construction's layers including both surfaces [m2K/W]. Stores the result in
// GroundFloor_GroundFloorUvalue.
double GroundFloorUvalue(TConstruction &Con, int AustralianHeatflowInOutType, double x);

// The positive edge-insulation correction psi [W/mK] of a floor of resistance Rf [m2K/W].
double EdgeInsulationPsi(TConstruction &Con, int AustralianHeatflowInOutType, double Rf);

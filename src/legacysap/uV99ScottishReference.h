#pragma once
// The Scottish notional dwelling of the target emission rate: the reference dwelling whose
// heating follows a numbered fuel package, with the Scottish fabric values, solar water heating
// below version 9.92 and waste-water heat recovery with photovoltaics at 9.92; and the blended
// TER of a dwelling with two main systems or served by community heating.

#include <QString>
#include <functional>
#include <memory>

class TSAP_V99_Dwelling;
class TWWHR;

// Product lines the reference dwellings take from the loaded product database, registered by
// the application: the line of the product of that index in the table ("$105,210",
// "$353,453" ...), empty when the database holds none.
struct TV99ReferenceProducts {
  std::function<QString(const QString &Table, int Index)> ProductLine;
};
TV99ReferenceProducts &V99ReferenceProducts();

// Package names 1..6 and heat-source kind names 0..4 of the explanation lines; empty outside.
QString ScottishPackageName(int Package);
QString HeatSourceKindName(int Kind);

// The solar collector area [m2] of the notional dwelling below 9.92 for a total floor area.
double ScottishSolarCollectorArea(double TotalFloorArea);

// The package of a community heat source: the fuel's own, or for fuel 52 on a heat network of
// the database by the emission factor [kg/kWh].
int CommunityHeatSourcePackage(int FuelID, bool NetworkFromDatabase, double EmissionFactor);

// Applies a package's main and secondary heating to a dwelling.
void SetScottishPackageHeating(int Package, TSAP_V99_Dwelling &Dwelling);
// The photovoltaics of the target T: removed, and set from D's floor and roof areas.
void ClearScottishReferencePV(TSAP_V99_Dwelling &T);
void SetScottishReferencePV(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T);

// Replaces the waste-water record by the product of its index in the table of the dwelling's
// version and stores the product's line in text input VarToSet; false (record kept, message
// to the debug output) when no product has the index.
bool getWWHRSystemFromIndex(std::unique_ptr<TWWHR> &WWHR, int VarToSet,
                            TSAP_V99_Dwelling &Dwelling);

// Steps 1 to 4: the package, the target's settings, fabric and photovoltaics.
void BuildScottishReferenceDwelling(TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T);

// How the target companion is calculated and what TER it gives; the driver passes the
// companion recalculation and the TER getter.
struct TV99TargetCalculation {
  std::function<void(TSAP_V99_Dwelling &Target, double PassedEmissionFactor)> Recalc;
  std::function<double(const TSAP_V99_Dwelling &Target)> TER;
};
// Steps 5 and 6: the target calculated once, or blended over two main systems or over the
// community heat sources into CommunityTER with its explanation lines.
void ScottishTargetCalculation(TSAP_V99_Dwelling &D, const TV99TargetCalculation &Calc);

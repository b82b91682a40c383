#pragma once
// Step 3 of the SAP 2009/2012 worksheet: the heating-system and controls records of the main and
// secondary systems, their seasonal efficiencies with the Table 4c adjustments, the SEDBUK
// conversion of Appendix D, the secondary fraction, the Scottish fuel package and the vessel
// data of database heat pumps, micro-CHP and flue-gas heat stores.

#include "BuiltInTables.h"
#include "Sap_Var.h"

#include <QString>
#include <array>

struct TV99CalcRun;
class TBoiler2009;
class THeatingControl;

void HeatingSystemsAndEfficiencies(TV99CalcRun &Run);

// Text.toUpper() contains (or, Whole, is) Upper, an upper-case ASCII text; an ASCII text is
// read in place, without the upper-case copy.
bool UpperHolds(const QString &Text, QLatin1StringView Upper, bool Whole);

// ---- Appendix D: SEDBUK to seasonal efficiencies ----

enum class TSEDBUKBoilerKind { Regular, InstantaneousCombi, StorageCombi, CPSU };

struct TSEDBUKCoefficients {
  double k1, k2, k3;
};
// The 14 gas and LPG rows and the 6 oil rows of Table D2.1, in table order, read on first use
// from the table built into the program (data/SedbukCoefficients.txt).
extern const TBuiltInRows<TSEDBUKCoefficients, 14> SEDBUKGasCoefficients;
extern const TBuiltInRows<TSEDBUKCoefficients, 6> SEDBUKOilCoefficients;

struct TSEDBUKConversion {
  double FullLoad = 0;        // before the reduction above 95.5 [%]
  double PartLoad = 0;        // before the reduction above 96.6 [%]
  double FullLoadReduced = 0; // [%]
  double PartLoadReduced = 0; // [%]
  double FullLoadLimited = 0; // [%]
  double PartLoadLimited = 0; // [%]
  double Annual = 0;          // [%] one decimal
  double Winter = 0;          // [%]
  double Summer = 0;          // [%]
  double WinterOffset = 0;
  double SummerOffset = 0;
};
// Fuel ids 1 to 12 (1-5 gas and LPG, 6-12 oil); Modulating is AB[1]. Another fuel gives zeros.
TSEDBUKConversion ConvertSEDBUK(int FuelID, double SEDBUK, TSEDBUKBoilerKind Kind, bool Condensing,
                                bool Modulating);
// The winter and summer offsets of the boiler kind for a fuel (data/SedbukOffsets.txt); zeros
// for a fuel other than 1 to 12.
void SEDBUKOffsets(int FuelID, TSEDBUKBoilerKind Kind, bool Modulating, double &Winter,
                   double &Summer);

// ---- Table 4c rules ----

// The controls checklist: the small column for a single-storey dwelling whose living area is
// at least 0.7 of the floor area, the medium up to 150 m2, the large above; heat pumps by their
// own column. True when the controls pass.
bool ControlsChecklistPass(const HeatingControlsRecord &Controls, int NumberOfStoreys,
                           double LivingArea, double TotalFloorArea, bool HeatPump);
// The pass of the record that test reads.
THeatingControlsField ControlsChecklistPassField(int NumberOfStoreys, double LivingArea,
                                                 double TotalFloorArea, bool HeatPump);
// The 992 heat-pump space and water factors [%] by the system's XML code; false for another code.
bool HeatPumpFactors992(int XMLSystemCode, double &SpaceFactor, double &WaterFactor);
// The 992 control-class bonus [percentage points] by fuel id and class (3 or 4).
double ControlClassBonus992(int FuelID, int ControlClass);
// Whether a heat generator and controller go together; Text the reason when not ("Different
// fuels" wins). A missing record or a boiler without declared capabilities is compatible.
bool HeatGeneratorAndControllerCompatible(const TBoiler2009 *Boiler,
                                          const THeatingControl *Controller, QString &Text);
// Secondary fraction of the main system's Table 11 group; 0.1 for a gas, oil or solid main.
double SecondaryFractionOf(int Table11Column1Group, FuelGroups MainFuelGroup);

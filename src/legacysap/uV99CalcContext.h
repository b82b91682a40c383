#pragma once
// The run context of one SAP 2009/2012 worksheet calculation and the services the application
// registers for it. Everything one calculation decides (the ForRHI flag, QuietMode, the six
// limiting U-values, each system's adjustments, the climate look-up) lives in one TV99CalcRun
// that the driver sets up and hands down the steps, so a dwelling's boxes never depend on which
// dwelling was calculated before it.

#include "SAP_Data.h"
#include "Sap_Var.h"
#include "common.h"
#include "uCalculationRefusal.h"

#include <QString>
#include <array>
#include <functional>
#include <stdexcept>

class TSAP_V99_Dwelling;
class TTable171PostcodeRegion2012;

// A calculation that cannot go on: a service nobody registered, or a step that is missing.
class EV99CalcError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Services of higher layers (the open project, the loaded product database), registered by the
// application. One that a step needs and nobody registered raises EV99CalcError naming it.
struct TV99CalcServices {
  // The combined-method U-value [W/m2K] of the open project's construction of that name,
  // recalculated; false when the project has no such construction.
  std::function<bool(const QString &UvalueFileName, double &Uvalue)> ConstructionUvalue;
  // The postcode climate district of a whole postcode; null when none is found.
  std::function<const TTable171PostcodeRegion2012 *(const QString &Postcode)> PostcodeRegion;
  // In-use factors of product table 329 on the specific fan power and on heat recovery.
  std::function<double(int VentType, int DuctType, bool Approved, bool DuctFromDatabase,
                       int SAPVersion, bool InsulatedDuct)>
      MVInUseFactorSFP;
  std::function<double(int VentType, int DuctType, bool Approved, int SAPVersion,
                       bool InsulatedDuct)>
      MVInUseFactorHR;
};
TV99CalcServices &V99CalcServices();

// The service, or EV99CalcError "<Name> is not registered" when it is empty.
template <class F> const F &RequireV99Service(const F &Service, const char *Name) {
  if (!Service)
    throw EV99CalcError(std::string("SAP 2009/2012 calculation: the service ") + Name +
                        " is not registered");
  return Service;
}

// The seven arguments of a calculation, in their order.
struct TV99RecalcArgs {
  bool First = false;
  bool PassedPriceForEPC = false;
  bool SupressLELOverWrite = false;
  bool ForRHI = false;
  bool RatingsOnly = false;
  bool ForNIBenchmark = false;
  double PassedEmissionFactor = 0;
  // The certificate feature table of a ratings or improved companion is built. Off only for
  // a recalculation whose results are overwritten by a later one that builds it.
  bool EPCFeatures = true;
};

// Efficiency adjustments of one heating system worked out by the heating step.
struct TV99SystemAdjustments {
  double SpaceEffAdj = 0;      // [percentage points]
  double WaterEffAdj = 0;      // [percentage points]
  double SpaceEffFactor = 100; // [%]
  double WaterEffFactor = 100; // [%]
  double WinterOffset = 0;     // [percentage points]
  double SummerOffset = 0;     // [percentage points]
  double ControlsTempAdj = 0;  // [C]
  bool ControlsFail = false;
  // The checklist pass the controls need is not installed: not judged (and not failed).
  bool ControlsNotAssessed = false;
  // The controls' efficiency, which the unacceptable-controls test reads, is not installed.
  bool ControlsEfficiencyMissing = false;
  bool IncrementControlStar = false;
  bool WaterEffIncreased = false;
};

struct TV99CalcRun {
  TV99CalcRun(TSAP_V99_Dwelling &Dwelling, const TV99RecalcArgs &Arguments);

  TSAP_V99_Dwelling &D;
  TSAP_Data &Data;
  TSAP_V9x_Data &V9x;
  const TV99RecalcArgs Args;
  const TV99CalcServices &Services;
  int Version = 990;
  V98SAPTypes Kind = ActualDER_V98SAPTypes;
  bool ForRHI = false;
  bool Quiet = false; // QuietMode when the run started
  // The six limiting U-values chosen for the dwelling's country and version [W/m2K].
  TLimitingUvalues Limits{0.35, 0.25, 0.25, 2.2, 2.2, 2.2};
  TV99SystemAdjustments Prime, Second;
  // Exhaust-air heat pumps: the flow factor of the dwelling's air flow (Appendix N).
  double ExhaustAirFlowFactor = 1;
  // Electricity of the renewables step that the cost, emission and primary-energy steps
  // value [kWh/year]: the photovoltaic arrays counted for cost, and the hydro generator.
  double PhotovoltaicElectricityValued = 0;
  double HydroElectricity = 0;
  // The main system's fuel, not the second main system's, set the Scottish fuel package.
  bool ScottishPackageFromMainSystem = false;
  // The electricity tariff's fuel ids, on-peak and off-peak (standard tariff 21 for both).
  int TariffOnPeak = 21, TariffOffPeak = 21;

  // Monthly wind speed [m/s] of the climate the run uses (the postcode district's for the
  // heat-demand and EPC-cost companions at 992, else the UK average of the version); a 992
  // companion without a district gets the SAP 2012 UK average.
  double WindSpeed(int Month) const;
  // Whether this run takes the postcode district's climate.
  bool UsesPostcodeClimate() const;
  // Refuses the calculation of this dwelling over the installed tables of its version.
  TOlderHeatingRefusals Refusals() const;
  // GetV98FuelIDByName of a fuel name, looked up once a run: the cost, emission and energy
  // steps ask it of the same few names many times a worksheet.
  int FuelID(const QString &FuelName, bool OffPeak) const {
    for (std::size_t i = 0; i < FuelIDCount; ++i)
      if (FuelIDs[i].Holds(FuelName, OffPeak))
        return FuelIDs[i].ID;
    return FirstFuelID(FuelName, OffPeak);
  }

private:
  struct TFuelIDOfName {
    QString Name;
    bool OffPeak = false;
    int ID = 0;
    // The steps mostly hand in the dwelling's own strings: a name whose text this one shares is
    // known without reading it (shared text cannot change in place), as is the empty name.
    bool Holds(const QString &FuelName, bool Peak) const {
      return OffPeak == Peak &&
             (SharesText(Name, FuelName) || (Name.isEmpty() && FuelName.isEmpty()));
    }
  };
  // FuelID of a name not asked before in its own text.
  int FirstFuelID(const QString &FuelName, bool OffPeak) const;
  mutable std::array<TFuelIDOfName, 8> FuelIDs;
  mutable std::size_t FuelIDCount = 0;
};

// The UK average monthly wind speed [m/s] of SAP 2009 (versions 990, 991) and SAP 2012 (992).
double UKWindSpeed2009(int Month);
double UKWindSpeed2012(int Month);

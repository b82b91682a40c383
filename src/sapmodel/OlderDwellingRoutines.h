#pragma once
// Routines of the older engines that read a dwelling's hot-water inputs: the EPC hot-water
// description, the combi-boiler loss and the temperature factor of storage loss. Each reads
// the dwelling its caller hands in (a companion of the family, not the selected dwelling).

#include "Sap_Var.h"

#include <QString>

class TDwelling;
class TSAP_V98_Dwelling;
class TSAP_V99_Dwelling;

struct THotWaterDescription {
  int Number = 0;  // description number of the EPC
  int Code = 0;    // hot-water description code of the EPC
  QString English; // suffixes such as ", no cylinder thermostat"
  QString Welsh;
};
THotWaterDescription GetHotWaterDescriptionV99(const TSAP_V99_Dwelling &Dwelling);

// Daily additional loss of a combi of a SAP 2001 dwelling whose boiler comes from the product
// database; KeepHotElectric is set for a keep-hot of kind 2 or 3 (left alone otherwise).
double CalcCombiLossFromDatabase(const TDwelling &Dwelling, bool KeepHotDefault,
                                 bool &KeepHotElectric);
// Annual combi loss [kWh] of a SAP 2005 or 2009/2012 dwelling; DailyVolume Vd [litres]. Sets the
// dwelling's ElectPartOfCombiLoss.
double CalcCombiLossFromDatabaseV98(TSAP_V98_Dwelling &Dwelling, double DailyVolume,
                                    bool &KeepHotElectric);

// Temperature factor of storage loss (Table 2b); Declared when the store's loss is the
// manufacturer's declared loss factor.
double GetStorageTemperatureFactorV98(bool Declared, const HeatingSystemRecord &System,
                                      const TSAP_V98_Dwelling &Dwelling);
double GetStorageTemperatureFactorV99(bool Declared, const HeatingSystemRecord &System,
                                      const TSAP_V99_Dwelling &Dwelling, int SAPVersion);

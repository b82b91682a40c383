#pragma once
// The temperature factor of storage loss of the SAP 2005 and SAP 2009/2012 worksheets. Each is
// handed the dwelling it is for (the assessed dwelling or one of its companions), never the
// one selected in the program.

#include "Sap_Var.h"

class TSAP_V98_Dwelling;
class TSAP_V99_Dwelling;

// DeclaredLoss: the store's loss comes from the manufacturer's declared loss factor; System the
// main heating system's record (its fuel group tells a gas CPSU from an electric one).
double GetStorageTemperatureFactorV98(const TSAP_V98_Dwelling &Dwelling, bool DeclaredLoss,
                                      const HeatingSystemRecord &System);
double GetStorageTemperatureFactorV99(const TSAP_V99_Dwelling &Dwelling, bool DeclaredLoss,
                                      const HeatingSystemRecord &System, int SAPVersion);

#pragma once
// Factors of the SAP 2009/2012 worksheet's community heating: the charging factors by the
// heating controls' code, the distribution loss factors by the distribution system and the unit
// price of a heat source's heat.

#include "OwnedStringList.h"
#include "uV99Rating.h"

#include <QStringList>

struct TV99CalcRun;

// Distribution loss factor (306) of a distribution system code; code 5 takes the entered
// factor. An unknown code gives 0.
double CommunityDistributionLossFactor(int DistributionSystem, double Entered);

// Charging factors of space heating (305) and water heating (305a) by the main heating
// controls' XML code 2301 to 2312; any other code gives 0 and 0, and so no community heat.
struct TV99ChargingFactors {
  double Space = 0;
  double Water = 0;
};
TV99ChargingFactors CommunityChargingFactors(int ControlsXMLCode);
// The water factor of community hot water alone by its charging kind (1 by use, 2 flat rate);
// any other kind keeps the factor given.
double DHWOnlyChargingFactor(int ChargingKind, double Water);

// Unit price [p/kWh] of a heat source's heat: heat from CHP (37) for a CHP source, heat from
// gas boilers (29) for a source without a fuel, else the source's fuel.
double HeatSourceUnitPrice(const TV99Prices &Prices, int SourceKind, int FuelID);

// The electricity for pumping a heat network [kWh/year]: 1 % of the heat it delivers, or the
// network's pumping energy per dwelling when the network comes from the product database
// (index 0 or more), which the delivered energy (338) then leaves out.
struct TV99NetworkPumping {
  double Electricity = 0;
  bool InDeliveredEnergy = true;
};
TV99NetworkPumping NetworkPumpingElectricity(double HeatDelivered, int NetworkIndex,
                                             double PumpingPerDwelling);

// The lines of a heat-source list, and the list refilled from lines.
QStringList HeatSourceLines(const TOwnedStringList<TNoObject> &List);
void StoreHeatSourceLines(TOwnedStringList<TNoObject> &List, const QStringList &Lines);

// The fuel id of a scheme: that of its source with the largest share of the heat (the first on
// a tie), heat from gas boilers (29) when any source burns it or has no fuel (0).
int SchemeFuelID(const QStringList &Lines);

// The community heating step: the factors for every dwelling, the heat of the community
// hot-water-only scheme's sources, and for a community-heated dwelling its sources, pumping,
// delivered energy (338) and costs (340) to (355).
void CommunityHeating(TV99CalcRun &Run);

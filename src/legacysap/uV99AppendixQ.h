#pragma once
// Appendix Q items and the alternative technologies of the SAP 2009/2012 worksheet: the price,
// cost, CO2 and primary energy of the energy each one saves and uses. Every Appendix Q line gets
// its twelve results appended, which the reports read by position, and the dwelling keeps their
// six totals for the cost, emission and primary-energy sections.

#include <QString>

struct TV99CalcRun;

// The results of one Appendix Q item, in the order they are appended to its line.
struct TV99AppendixQResults {
  double SavedPrice = 0;          // [p/kWh]
  double CostSaved = 0;           // [pounds/year], negative
  double UsedPrice = 0;           // [p/kWh]
  double CostUsed = 0;            // [pounds/year]
  double SavedEmissionFactor = 0; // [kg/kWh]
  double EmissionsSaved = 0;      // [kg/year], negative
  double UsedEmissionFactor = 0;  // [kg/kWh]
  double EmissionsUsed = 0;       // [kg/year]
  double SavedPrimaryFactor = 0;
  double PrimaryEnergySaved = 0; // [kWh/year], negative
  double UsedPrimaryFactor = 0;
  double PrimaryEnergyUsed = 0; // [kWh/year]
};

// The results of one item line: fields 2 and 4 the energy saved and used [kWh/year], fields 3
// and 5 their fuels as positions in the fuel table, fields 6 and 7 the emissions saved and used
// [kg/year] that stand in when the fuel gives none. A fuel position outside the table (such as
// -1 for none) is no fuel when its energy is 0, else raises EV99CalcError naming the item.
TV99AppendixQResults AppendixQItemResults(const QString &Line, int Version, bool PriceForEPC);
// The line with the results appended as "%0.4f" fields.
QString AppendixQLineWithResults(const QString &Line, const TV99AppendixQResults &Results);

// Prices, costs, emissions and primary energies of every Appendix Q item: each line rewritten
// with its results and the dwelling's six totals.
void AppendixQItems(TV99CalcRun &Run);

// The unit price [p/kWh] of an alternative technology's fuel id: the 7-hour and 10-hour tariffs
// blended from their two rates, any other fuel its own price, 0 for none.
double AlternativeTechnologyUnitPrice(int FuelID, int Version, bool PriceForEPC);
// The unit prices and costs of the energy the alternative technologies save and use.
void AlternativeTechnologies(TV99CalcRun &Run);

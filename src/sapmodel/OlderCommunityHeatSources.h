#pragma once
// The heat sources of a SAP 2009/2012 dwelling's community scheme: one "|" line each with 13
// input fields (1 heat-to-power ratio of a CHP source, 2 efficiency [%], 3 share of the heat,
// 4 kind (4 CHP), 5 fuel id, 6 and 7 a CO2 and a primary energy factor given by the user,
// 10 and 11 space and water heating from the source [kWh/year]). The routines below append
// computed fields, each as "|" and the value with four decimals, and leave the list sorted.

#include "common.h"

#include <QString>
#include <QStringList>

// Whether any line's fuel has a low-carbon, respectively biofuel, product-database code.
bool HeatSourceListHasLowCarbonFuel(const QStringList &List);
bool HeatSourceListHasBiofuel(const QStringList &List);
// Whether any line is of kind 4 (CHP), 1 or 3.
bool HeatSourceListHasKind4(const QStringList &List);
bool HeatSourceListHasKind1(const QStringList &List);
bool HeatSourceListHasKind3(const QStringList &List);
// The kind as the EPC XML and the reports number it: 1 -> 3, 3 -> 1, 4 -> 0, any other 2.
int MapHeatSourceType(int Kind);

// Appends A = field 3 x b, then a x A x c x e, then e x field 3 x f x d with WaterFlag (else 0).
void AppendHeatSourceResults(QStringList &List, bool WaterFlag, double a, double b, double c,
                             double d, double e, double f);
// Appends the space and water heating costs [pounds/year]: fields 10 and 11 x price / 100, the
// price [p/kWh] that of heat from CHP (fuel 37) for a CHP line, of the line's fuel, or of heat
// from mains-gas boilers (fuel 29) when the line has none.
void AppendHeatSourceCosts(QStringList &List, bool UseDatabase, int SAPVersion);

// Appends fields 14 to 30 (fuel, CO2 [kg/year] and primary energy [kWh/year] of each source),
// adds the CO2 and primary energy to the totals, and sets RenewableTotal to minus the CO2 of
// the sources burning a renewable-heat fuel. With UseTableFactors each fuel's CO2 factor comes
// from the fuel table, else from field 6 when it is above 0.
void CalcCommunityHeatSources(bool UseTableFactors, QStringList &List, double &CO2Total,
                              double &PrimaryEnergyTotal, double &RenewableTotal, int SAPVersion);

// Mean temperature reduction [K] of a heating-off period of toff hours, with time constant tc
// [h], the temperature Tsc reached without heating and the heating temperature Th.
// In line: the temperature steps ask for it a hundred times a worksheet.
inline double CalcOffPeriodTemperatureReduction(double toff, double tc, double Tsc, double Th) {
  if (toff > tc)
    return (Th - Tsc) * (toff - 0.5 * tc) / 24;
  return 0.5 * toff * toff * Over(Th - Tsc, 24 * tc);
}
// The same for the off periods of one day pattern (one tc, Tsc and Th): the periods not longer
// than the time constant share the rate (Th - Tsc) / (24 tc), worked out when first needed.
class TOffPeriodReductions {
public:
  TOffPeriodReductions(double tc, double Tsc, double Th) : Ftc(tc), FTsc(Tsc), FTh(Th) {}
  double operator()(double toff) {
    if (toff > Ftc)
      return (FTh - FTsc) * (toff - 0.5 * Ftc) / 24;
    if (!FHasRate) {
      FRate = Over(FTh - FTsc, 24 * Ftc);
      FHasRate = true;
    }
    return 0.5 * toff * toff * FRate;
  }

private:
  double Ftc, FTsc, FTh;
  double FRate = 0;
  bool FHasRate = false;
};

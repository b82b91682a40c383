/*
 * Rewrites a list of "|" lines in place, one line per heat source. The yes/no queries and the fuel
 * lookup read a line's input fields, while the three appending routines compute from those fields,
 * add their results at the end of the same line and then sort the list. They read no appended
 * field, so an earlier append does not change a later result, but the order of calls does decide
 * which column a result lands in. The emissions routine also passes totals back through its
 * reference parameters.
 */
#include "OlderCommunityHeatSources.h"

#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <algorithm>
#include <initializer_list>

namespace {

int FuelCodeOf(const QString &Line) {
  return GetV98FuelsRecord(GetHeatSourceFuelID(Line)).Table191Fuel;
}

// Stops at the first line that passes the test; an empty list gives false.
template <class Test> bool AnyLine(const QStringList &List, Test test) {
  return std::any_of(List.begin(), List.end(), test);
}

// Each value as "%s|%0.4f" would add it.
void Append(QString &Line, std::initializer_list<double> Values) {
  // One buffer serves each value in turn, because += copies the characters into Line before the
  // next value overwrites them.
  char text[FixedCharsCapacity];
  for (double v : Values) {
    Line += QLatin1Char('|');
    Line += QLatin1String(text, FixedChars(v, 4, text));
  }
}

// The list is read and rewritten in its own order, then sorted as the platform's sorted string
// lists sort (case-insensitive).
void SortLines(QStringList &List) {
  // a list of none or one is sorted, and left unshared: begin() would copy it
  if (List.size() < 2)
    return;
  // Lines are compared as text, so "10|" comes before "2|". The stable sort keeps lines that
  // differ only in case in their previous order.
  std::stable_sort(List.begin(), List.end(), [](const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
}

} // namespace

bool HeatSourceListHasLowCarbonFuel(const QStringList &List) {
  return AnyLine(List, [](const QString &l) { return IsLowCarbonFuelCode(FuelCodeOf(l)); });
}

bool HeatSourceListHasBiofuel(const QStringList &List) {
  return AnyLine(List, [](const QString &l) { return IsBiofuelCode(FuelCodeOf(l)); });
}

bool HeatSourceListHasKind4(const QStringList &List) {
  return AnyLine(List, [](const QString &l) { return GetHeatSourceKind(l) == 4; });
}

bool HeatSourceListHasKind1(const QStringList &List) {
  return AnyLine(List, [](const QString &l) { return GetHeatSourceKind(l) == 1; });
}

bool HeatSourceListHasKind3(const QStringList &List) {
  return AnyLine(List, [](const QString &l) { return GetHeatSourceKind(l) == 3; });
}

// 0 is a real result here (CHP), so an unknown kind must not be reported as 0; it gets 2.
int MapHeatSourceType(int Kind) {
  switch (Kind) {
  case 1:
    return 3;
  case 3:
    return 1;
  case 4:
    return 0;
  default:
    return 2;
  }
}

void AppendHeatSourceResults(QStringList &List, bool WaterFlag, double a, double b, double c,
                             double d, double e, double f) {
  if (List.isEmpty()) // an empty list is left unallocated
    return;
  for (QString &line : List) {
    const double share = GetHeatSourceField3(line);
    const double A = share * b;
    // With share 0.6, a 1, b 1000, c 1.05 and e 1.1, A is 600 and the second value 693. Without
    // WaterFlag a 0 is still written, so that later columns keep their positions.
    Append(line, {A, a * A * c * e, WaterFlag ? e * share * f * d : 0.0});
  }
  // Sorting waits until the loop is done, since moving lines during it could skip one or append to
  // it twice.
  SortLines(List);
}

void AppendHeatSourceCosts(QStringList &List, bool UseDatabase, int SAPVersion) {
  for (QString &line : List) {
    int fuel = GetHeatSourceFuelID(line);
    // A CHP line is priced as CHP heat even when it names a fuel of its own.
    if (GetHeatSourceKind(line) == 4)
      fuel = id_HeatFromCHP_V98FuelID;
    else if (fuel == 0)
      fuel = id_HeatFromBoilersGas_V98FuelID;
    const double price = GetFuelUnitPriceV99ByFuelID(fuel, UseDatabase, SAPVersion);
    Append(line,
           {GetHeatSourceField10(line) * price / 100, GetHeatSourceField11(line) * price / 100});
  }
  SortLines(List);
}

void CalcCommunityHeatSources(bool UseTableFactors, QStringList &List, double &CO2Total,
                              double &PrimaryEnergyTotal, double &RenewableTotal, int SAPVersion) {
  // This total starts afresh, while the CO2 and primary energy totals are added to and must hold a
  // value before the call.
  RenewableTotal = 0;
  const double gridCO2 =
      GetFuelEmissionFactorByVersion(id_ElectricityDisplacedFromGrid_V98FuelID, SAPVersion, 0);
  const double gridPE =
      GetFuelPrimaryEnergyFactorByVersion(id_ElectricityDisplacedFromGrid_V98FuelID, SAPVersion, 0);
  for (QString &line : List) {
    const bool chp = GetHeatSourceKind(line) == 4;
    const int fuel = GetHeatSourceFuelID(line);
    const double given = GetHeatSourceField6(line);
    const double tableCO2 = GetFuelEmissionFactorByVersion(fuel, SAPVersion, given);
    double chosenCO2 = tableCO2;
    // With table factors the user's field 6 does not replace the factor; otherwise it does when
    // above 0, and a 0 leaves the looked-up one.
    if (UseTableFactors) {
      // Before SAP 2012 the B30D boilers take the factor of oil.
      if (SAPVersion < 992 && fuel == id_HeatFromBoilersB30D_V98FuelID)
        chosenCO2 = GetFuelEmissionFactorByVersion(
            chp ? id_HeatingOil_V98FuelID : id_HeatFromBoilersOil_V98FuelID, SAPVersion, given);
    } else if (given > 0) {
      chosenCO2 = given;
    }
    const double pe =
        GetFuelPrimaryEnergyFactorByVersion(fuel, SAPVersion, GetHeatSourceField7(line));
    const bool renewable = IsRenewableHeatFuelCode(FuelCodeOf(line));
    const double space = GetHeatSourceField10(line);
    const double water = GetHeatSourceField11(line);

    if (chp) {
      // Splits the overall efficiency into a power part e and a heat part t. Efficiency 75 with a
      // heat-to-power ratio of 2 gives e 25 and t 50.
      const double e = Over(GetHeatSourceField2(line), GetHeatSourceField1(line) + 1);
      const double t = GetHeatSourceField1(line) * e;
      const double F = Over(space, t / 100);
      const double co2F = chosenCO2 * F;
      // Electricity generated alongside the heat, negative so that it counts as a credit at the
      // grid factors. For 1000 kWh of space heat with e 25 and t 50, F is 2000 and G is -500.
      const double G = -space * Over(e, t);
      const double W = Over(water, t / 100);
      const double co2W = tableCO2 * W;
      const double H = -water * Over(e, t);
      CO2Total += co2F + gridCO2 * G + co2W + gridCO2 * H;
      PrimaryEnergyTotal += pe * F + gridPE * G + pe * W + gridPE * H;
      if (renewable)
        RenewableTotal -= co2F + co2W;
      Append(line, {e, t, F, co2F, pe * F, G, gridCO2 * G, gridPE * G, W, co2W, pe * W, H,
                    gridCO2 * H, gridPE * H, 0.0, 0.0, 0.0});
    } else {
      const double efficiency = GetHeatSourceField2(line);
      // Fuel for both uses together: 9000 kWh of heat at 90 % takes 10000 kWh.
      const double I = Over((space + water) * 100, efficiency);
      const double co2 = chosenCO2 * I;
      CO2Total += co2;
      PrimaryEnergyTotal += pe * I;
      if (renewable)
        RenewableTotal -= co2;
      // Both branches append 17 values, so the columns line up: a CHP line fills the first 14 and
      // leaves the last three 0, while another source fills the first and the last three.
      Append(line, {efficiency, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, I,
                    co2, pe * I});
    }
  }
  SortLines(List);
}

/*
 * Values the energy that Appendix Q items and the alternative technologies save and use.
 * AppendixQItems passes each line of the dwelling's list through AppendixQItemResults for its
 * prices, factors and products, has AppendixQLineWithResults append them, and adds the sums to the
 * dwelling's totals. AlternativeTechnologies works separately, on one saved and one used fuel, and
 * yields prices and costs only. Computed savings carry a minus sign in both, so saved and used
 * amounts can simply be added.
 */
#include "uV99AppendixQ.h"

#include "OlderFuelPrices.h"
#include "OlderFuelTable.h"
#include "Sap_VarFields.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uV99CalcContext.h"
#include "uV99Emissions.h"

#include <QStringList>
#include <utility>

namespace {

// The fuel-table row of an item's fuel: a fuel outside the table is no fuel when there is no
// energy to price, and an error otherwise.
int FuelRow(const QString &Line, int Position, double Energy) {
  if (Position >= 0 && Position < V98FuelsRowCount)
    return Position;
  // Row 0 only keeps the later lookups within the table. Its price and factors still appear in the
  // results, but they are multiplied by an energy of 0.
  if (Energy == 0)
    return 0;
  throw EV99CalcError(QStringLiteral("Appendix Q item \"%1\": fuel %2 is not in the fuel table")
                          .arg(GetField(Line, u'|', 1).trimmed())
                          .arg(Position)
                          .toStdString());
}

// Emissions given with the item stand in when the fuel gives none.
double OrGiven(double Computed, double Given) {
  // The computed value is also 0 when the energy is 0, so a given figure counts then too: no
  // energy with 120 kg given yields 120.
  return Computed == 0 && Given != 0 ? Given : Computed;
}

} // namespace

TV99AppendixQResults AppendixQItemResults(const QString &Line, int Version, bool PriceForEPC) {
  const int column = V99FactorColumnVersion(Version);
  const double saved = GetAppendixQField2(Line); // [kWh/year]
  const double used = GetAppendixQField4(Line);  // [kWh/year]
  const int savedPosition = FuelRow(Line, GetAppendixQField3(Line), saved);
  const int usedPosition = FuelRow(Line, GetAppendixQField5(Line), used);
  const V98FuelsRecord &savedFuel = V98FuelsRow(savedPosition);
  const V98FuelsRecord &usedFuel = V98FuelsRow(usedPosition);

  TV99AppendixQResults r;
  // Prices are looked up by position in the fuel table, the emission and primary factors below by
  // the fuel id of that row; the two must not be swapped.
  r.SavedPrice = GetFuelUnitPriceBlended(savedPosition, PriceForEPC, column);
  r.UsedPrice = GetFuelUnitPriceBlended(usedPosition, PriceForEPC, column);
  // The factor 0.01 turns pence into pounds: 1000 kWh saved at 15 p/kWh gives -150.
  r.CostSaved = -0.01 * r.SavedPrice * saved;
  r.CostUsed = 0.01 * r.UsedPrice * used;
  r.SavedEmissionFactor = GetFuelEmissionFactorByVersion(savedFuel.V98FuelID, column, 0);
  r.UsedEmissionFactor = GetFuelEmissionFactorByVersion(usedFuel.V98FuelID, column, 0);
  // The given saving is negated so that it has the same sign as the computed one it replaces.
  r.EmissionsSaved = OrGiven(-r.SavedEmissionFactor * saved, -GetAppendixQField6(Line));
  r.EmissionsUsed = OrGiven(r.UsedEmissionFactor * used, GetAppendixQField7(Line));
  r.SavedPrimaryFactor = GetFuelPrimaryEnergyFactorByVersion(savedFuel.V98FuelID, column, 0);
  r.UsedPrimaryFactor = GetFuelPrimaryEnergyFactorByVersion(usedFuel.V98FuelID, column, 0);
  r.PrimaryEnergySaved = -r.SavedPrimaryFactor * saved;
  r.PrimaryEnergyUsed = r.UsedPrimaryFactor * used;
  return r;
}

QString AppendixQLineWithResults(const QString &Line, const TV99AppendixQResults &Results) {
  const TV99AppendixQResults &r = Results;
  // The order of the fields is fixed, since readers find them by position. Only the text is
  // rounded to four decimals; AppendixQItems sums the unrounded values.
  return Format("%s|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f|%0.4f", Line,
                r.SavedPrice, r.CostSaved, r.UsedPrice, r.CostUsed, r.SavedEmissionFactor,
                r.EmissionsSaved, r.UsedEmissionFactor, r.EmissionsUsed, r.SavedPrimaryFactor,
                r.PrimaryEnergySaved, r.UsedPrimaryFactor, r.PrimaryEnergyUsed);
}

void AppendixQItems(TV99CalcRun &Run) {
  TSAP_V99_Dwelling &D = Run.D;
  QStringList lines;
  if (D.AppendixQCollection.Count() > 0) // an empty list is left unallocated
    lines.reserve(D.AppendixQCollection.Count());
  double costSaved = 0, costUsed = 0, emissionsSaved = 0, emissionsUsed = 0;
  double primarySaved = 0, primaryUsed = 0;
  // The list is left alone while it is read, as inserting into a sorted list could move the lines
  // still to come. An item that raises an error therefore leaves both list and totals as they
  // were.
  for (int i = 0; i < D.AppendixQCollection.Count(); ++i) {
    const QString &line = D.AppendixQCollection.Strings(i);
    const TV99AppendixQResults r =
        AppendixQItemResults(line, Run.Version, Run.Args.PassedPriceForEPC);
    lines.append(AppendixQLineWithResults(line, r));
    costSaved += r.CostSaved;
    costUsed += r.CostUsed;
    emissionsSaved += r.EmissionsSaved;
    emissionsUsed += r.EmissionsUsed;
    primarySaved += r.PrimaryEnergySaved;
    primaryUsed += r.PrimaryEnergyUsed;
  }
  // The list stays sorted: the rewritten lines go back in through its sorted insert.
  D.AppendixQCollection.Clear();
  for (const QString &line : std::as_const(lines))
    D.AppendixQCollection.Add(line);
  // Added to what the totals already hold, not assigned, so the starting values matter.
  D.AltAddTechTotalEnergySaved += costSaved;
  D.AltAddTechTotalEnergyUsed += costUsed;
  D.AltAddTechTotalEmissionSaved += emissionsSaved;
  D.AltAddTechTotalEmissionUsed += emissionsUsed;
  D.AltAddTechTotalPrimaryEnergySaved += primarySaved;
  D.AltAddTechTotalPrimaryEnergyUsed += primaryUsed;
}

double AlternativeTechnologyUnitPrice(int FuelID, int Version, bool PriceForEPC) {
  const int column = V99FactorColumnVersion(Version);
  switch (FuelID) {
  case 22:
  case 23:
  case 24:
  case 25:
    return GetFuelUnitPriceBlended(FuelID, PriceForEPC, column);
  default:
    break;
  }
  // An id of 0 or less means no fuel and is priced at 0 without a lookup.
  if (FuelID <= 0)
    return 0;
  const double price = GetFuelUnitPriceV99ByFuelID(FuelID, PriceForEPC, column);
  // A negative price from the lookup counts as 0, so it cannot reverse the sign of a cost.
  return price < 0 ? 0 : price;
}

void AlternativeTechnologies(TV99CalcRun &Run) {
  const TSAP_V99_Dwelling &D = Run.D;
  TSAP_Data &d = Run.Data;
  const bool epc = Run.Args.PassedPriceForEPC;
  d.AltTechEnergySavedUnitPrice =
      AlternativeTechnologyUnitPrice(D.AltTechFuelTypeSaved, Run.Version, epc);
  d.AltTechEnergyUsedUnitPrice =
      AlternativeTechnologyUnitPrice(D.AltTechFuelTypeUsed, Run.Version, epc);
  // Despite their names these two fields hold yearly costs in pounds, not energy; the saving is
  // negative.
  d.AltTechTotalEnergySaved = -0.01 * d.AltTechEnergySavedUnitPrice * D.AltTechEnergySaved;
  d.AltTechTotalEnergyUsed = 0.01 * d.AltTechEnergyUsedUnitPrice * D.AltTechEnergyUsed;
}

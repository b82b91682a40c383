// Product lookups by index and the built-in SAP 10 Table K1 junction defaults.

#include "MVInUseFactor.h"
#include "OlderFuelPrices.h"
#include "OlderProductTables.h"
#include "uBoiler2009.h"
#include "uProductDatabasesSingle.h"
#include "uSapModelSeams.h"

namespace {

// The first record of the list with that index, as its class.
template <class T> T *FirstWithIndex(const TProductList *List, int Index) {
  // A list that was never created gives the same answer as one without the index, so callers of
  // the lookups below have a single null case to handle.
  if (!List)
    return nullptr;
  // The search ends at the first index match, whatever As then yields for it; a later record with
  // the same index is not tried.
  for (const auto &record : *List)
    if (record->Index() == Index)
      return record->As<T>();
  return nullptr;
}

// The pointers refer to string literals, so rows can be copied freely; LoadTableK1Defaults turns
// the texts into QStrings.
struct TK1Row {
  const char *Ref;
  const char *Name;    // UTF-8
  double DefaultValue; // [W/mK]
};

// Rows follow the order of the junctions, not of their numbers (E19 comes straight after E5), and
// LoadTableK1Defaults keeps that order. Each Ref must stay unique, because GetTableK1_Object
// returns the first match. A value of 0.0, as for E17, P2 and P3, is a real default and not a gap.
const TK1Row kTableK1[] = {
    {"E1", "Steel lintel with perforated steel base plate", 1.0},
    {"E2", "Other lintels (including other steel lintels)", 1.0},
    {"E3", "Sill", 0.1},
    {"E4", "Jamb", 0.1},
    {"E5", "Ground floor (normal)", 0.32},
    {"E19", "Ground floor (inverted)", 0.1},
    {"E20", "Exposed floor (normal)", 0.32},
    {"E21", "Exposed floor (inverted)", 0.32},
    {"E22", "Basement floor", 0.22},
    {"E6", "Intermediate floor within a dwelling", 0.14},
    {"E7", "Party floor between dwellings (in blocks of flats)", 0.28},
    {"E8", "Balcony within a dwelling, wall insulation continuous *", 0.1},
    {"E9", "Balcony between dwellings, wall insulation continuous *", 0.15},
    {"E23", "Balcony within or between dwellings, balcony support penetrates wall insulation", 1.0},
    {"E10", "Eaves (insulation at ceiling level)", 0.12},
    {"E24", "Eaves (insulation at ceiling level - inverted)", 0.15},
    {"E11", "Eaves (insulation at rafter level)", 0.15},
    {"E12", "Gable (insulation at ceiling level)", 0.25},
    {"E13", "Gable (insulation at rafter level)", 0.25},
    {"E14", "Flat roof", 0.16},
    {"E15", "Flat roof with parapet", 0.3},
    {"E16", "Corner (normal)", 0.18},
    {"E17", "Corner (inverted \u2013 internal area greater than external area)", 0.0},
    {"E18", "Party wall between dwellings", 0.24},
    {"E25", "Staggered party wall between dwellings", 0.24},
    {"P1", "Ground floor", 0.32},
    {"P6", "Ground floor (inverted)", 0.32},
    {"P2", "Intermediate floor within a dwelling", 0.0},
    {"P3", "Intermediate floor between dwellings (in blocks of flats)", 0.0},
    {"P7", "Exposed floor (normal)", 0.48},
    {"P8", "Exposed floor (inverted)", 0.48},
    {"P4", "Roof (insulation at ceiling level)", 0.48},
    {"P5", "Roof (insulation at rafter level)", 0.48},
    {"R1", "Head of roof window", 0.24},
    {"R2", "Sill of roof window", 0.24},
    {"R3", "Jamb of roof window", 0.24},
    {"R4", "Ridge (vaulted ceiling)", 0.12},
    {"R5", "Ridge (inverted)", 0.12},
    {"R6", "Flat ceiling", 0.12},
    {"R7", "Flat ceiling (inverted)", 0.12},
    {"R8", "Roof to wall (rafter)", 0.12},
    {"R9", "Roof to wall (flat ceiling)", 0.32},
    {"R10", "All other roof or room-in-roof junctions", 0.32},
    {"R11", "Upstands or kerbs of rooflights**", 0.24},
};

} // namespace

// Only "$353,454" selects the SAP 10 list; any other table text goes to the 2009 list. That list
// is loaded from both "$351,451" and "$353,453", so the index alone could hit a record of the
// wrong table, and the table text must match too. The list keeps ownership of the record returned.
TProductRecord *TProductDatabasesSingle::GetWWHR(int Index, const QString &Table) const {
  const TProductList *list =
      Table == QLatin1String("$353,454") ? FWWHRSAP10List.get() : FWWHR2009List.get();
  if (!list)
    return nullptr;
  for (const auto &record : *list)
    if (record->Index() == Index && record->TableStr() == Table)
      return record.get();
  return nullptr;
}

TCentralMEV_MVHR_SAP10 *TProductDatabasesSingle::GetCentralMEV(int Index) const {
  return FirstWithIndex<TCentralMEV_MVHR_SAP10>(FCentralMEVSAP10List.get(), Index);
}

TDeCentralMEV_SAP10 *TProductDatabasesSingle::GetDeCentralMEV(int Index) const {
  return FirstWithIndex<TDeCentralMEV_SAP10>(FDeCentralMEVSAP10List.get(), Index);
}

THeatingControlSAP10 *TProductDatabasesSingle::GetHeatingControl(int Index) const {
  return FirstWithIndex<THeatingControlSAP10>(FHeatingControlsSAP10List.get(), Index);
}

// ---- Lookups of the dwelling model ----------------------------------------------------------

namespace {

// The line of the first record with that index and table header.
bool FindLine(const TProductList *List, int Index, const QString &Table, QString &OriginalStr) {
  // OriginalStr is written only on a match, so after a false result the caller still has its
  // earlier value.
  if (!List)
    return false;
  for (const auto &record : *List)
    if (record->Index() == Index && record->TableStr() == Table) {
      OriginalStr = record->OriginalStr();
      return true;
    }
  return false;
}

} // namespace

// The instance that the static Model lookups read from. It is borrowed, not owned, and while it is
// null they find nothing.
TProductDatabasesSingle *TProductDatabasesSingle::FModelLookups = nullptr;

TBoilerSap10 *TProductDatabasesSingle::ModelSap10Boiler(int Index) {
  return FModelLookups ? FirstWithIndex<TBoilerSap10>(FModelLookups->FBoilersSAP10List.get(), Index)
                       : nullptr;
}

// As with GetWWHR, one table text selects the SAP 10 list and the rest share the 2009 list, which
// is loaded from "$312,412" and "$313,413". FindLine then compares the full table text to tell
// those two apart.
bool TProductDatabasesSingle::ModelFGHRLine(int Index, const QString &Table, QString &OriginalStr) {
  if (!FModelLookups)
    return false;
  const TProductList *list = Table == QLatin1String("$313,414")
                                 ? FModelLookups->FFGHRSAP10List.get()
                                 : FModelLookups->FFGHR2009List.get();
  return FindLine(list, Index, Table, OriginalStr);
}

double TProductDatabasesSingle::ModelMVInUseFactorSFP(int VentType, int DuctType, bool Approved,
                                                      bool DuctFromDatabase, int SAPVersion,
                                                      bool InsulatedDuct) {
  // The table is a handful of records, walked for each look-up.
  TMVInUseFactorList factors;
  // With no instance or no list, factors stays empty and GetMVInUseFactorSFP is still called, so
  // the result for that case is decided there.
  if (FModelLookups && FModelLookups->FMVInUseFactorsList)
    for (const auto &record : *FModelLookups->FMVInUseFactorsList)
      factors.push_back(record->As<TMVInUseFactor>());
  // The argument order differs from this method's own: InsulatedDuct comes before SAPVersion, and
  // DuctFromDatabase goes last. Bools and ints convert silently, so a swapped pair would still
  // compile.
  return GetMVInUseFactorSFP(factors, VentType, DuctType, Approved, InsulatedDuct, SAPVersion,
                             DuctFromDatabase);
}

// Searches just the list chosen by Of2012, with no fall-back to the other year, and needs both
// category and code to match. Null means no such fuel or nothing loaded.
const TTable191Fuel2005 *TProductDatabasesSingle::ModelFuelPrice(bool Of2012, int Category,
                                                                 int Code) {
  if (!FModelLookups)
    return nullptr;
  const TProductList *list =
      Of2012 ? FModelLookups->FFuelPrices2012List.get() : FModelLookups->FFuelPrices2009List.get();
  // A record that does not convert to the fuel class is passed over and the search goes on, unlike
  // in FirstWithIndex.
  if (list)
    for (const auto &record : *list)
      if (const auto *fuel = record->As<TTable191Fuel2005>();
          fuel && fuel->Table191Fuel2005FuelCategory == Category &&
          fuel->Table191Fuel2005Fuel == Code)
        return fuel;
  return nullptr;
}

// The list takes records from both "$181,281" and "$181,283", so the same item may appear under
// each; Table decides which cost is returned.
const TTable181Cost *TProductDatabasesSingle::ModelIndicativeCost(const QString &Item,
                                                                  const QString &Table) {
  if (!FModelLookups || !FModelLookups->FIndicativeCostsList)
    return nullptr;
  for (const auto &record : *FModelLookups->FIndicativeCostsList)
    if (const auto *cost = record->As<TTable181Cost>();
        cost && cost->Item == Item && cost->TableStr == Table)
      return cost;
  return nullptr;
}

// Publishes this instance through process-wide hooks. They are plain functions without an object,
// so they reach the data through FModelLookups, and a later call from another instance takes over.
// The instance must be unregistered before it is destroyed, or the hooks would read a dangling
// pointer.
void TProductDatabasesSingle::RegisterModelLookups() {
  FModelLookups = this;
  ProductFieldSeams().Sap10BoilerByIndex = ModelSap10Boiler;
  ProductFieldSeams().MVInUseFactorSFP = ModelMVInUseFactorSFP;
  SetFindFGHR2009LineHook(ModelFGHRLine);
  TOlderPriceLookups &prices = OlderPriceLookups();
  // The lambdas capture nothing; they only fix the year flag, so one ModelFuelPrice serves both
  // hooks.
  prices.FindFuel2009 = [](int Category, int Code) {
    return ModelFuelPrice(false, Category, Code);
  };
  prices.FindFuel2012 = [](int Category, int Code) { return ModelFuelPrice(true, Category, Code); };
  prices.FindIndicativeCost = ModelIndicativeCost;
}

void TProductDatabasesSingle::UnregisterModelLookups() {
  if (FModelLookups == this)
    FModelLookups = nullptr;
  ProductFieldSeams().Sap10BoilerByIndex = nullptr;
  ProductFieldSeams().MVInUseFactorSFP = nullptr;
  SetFindFGHR2009LineHook(nullptr);
  // Assigning a fresh value resets the three price lookups together, including any added to the
  // struct later.
  OlderPriceLookups() = TOlderPriceLookups();
}

// Unlike the index lookups, this throws when nothing matches, also when the list has not been
// created, so the result is never null. The comparison is exact and case-sensitive: "e1" does not
// find "E1".
TTableK1_Object *TProductDatabasesSingle::GetTableK1_Object(const QString &Ref) const {
  if (FTableK1List)
    for (const auto &row : *FTableK1List)
      if (row->Ref() == Ref)
        return row.get();
  throw EProductDatabasesError(
      QStringLiteral("Cannot find a sSAP10 table K1 object with a ref of %1")
          .arg(Ref)
          .toStdString());
}

void TProductDatabasesSingle::LoadTableK1Defaults() {
  if (!FTableK1List)
    FTableK1List = std::make_unique<TTableK1List>();
  // Clearing first makes a repeated call restore the defaults instead of adding duplicates. It
  // destroys the old rows, so pointers obtained earlier from GetTableK1_Object are no longer valid
  // and must be looked up again.
  FTableK1List->clear();
  for (const TK1Row &row : kTableK1)
    FTableK1List->push_back(std::make_unique<TTableK1_Object>(
        QString::fromLatin1(row.Ref), QString::fromUtf8(row.Name), row.DefaultValue));
}

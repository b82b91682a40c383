/*
 * Connects four seams (object creation, validation, EPC XML reading, multiple-dwelling averages)
 * to TCalcItem, so those layers reach calculation results through callbacks rather than by calling
 * the class here. The lambdas capture nothing, so they depend on no object's lifetime, and those
 * that take an item accept null. Registering again simply overwrites the hooks. Clearing resets
 * them all except Free.
 */
#include "uSap10ServiceRegistration.h"

#include "uAnomaliesSingle.h"
#include "uBuildingMultipleDwelling.h"
#include "uCalcItem.h"
#include "uSapModelSeams.h"
#include "uXML_SAP10_Reading.h"

void RegisterSap10ServiceHooks() {
  auto &seam = TObjectSeam<TCalcItem>::Get();
  seam.CreateBlank = [] { return new TCalcItem(); };
  seam.Free = [](TCalcItem *Item) { delete Item; };
  seam.Clone = [](TCalcItem *Target, const TCalcItem *Source) {
    if (Target && Source)
      *Target = *Source;
  };
  seam.Clear = [](TCalcItem *Item) {
    if (Item)
      Item->Clear();
  };

  AnomaliesSeams().CalcResults = [](const TCalcItem *Item) {
    return Item ? Item->CalcResults() : QString();
  };
  // Empties the record but does not delete it, so pointers to the item stay valid.
  AnomaliesSeams().ClearCalcResults = [](TCalcItem *Item) {
    if (Item)
      Item->Clear();
  };
  // A stored result that no longer parses is dropped rather than stopping the reading of the
  // project: the dwelling then needs a calculation, as any dwelling without results.
  EpcXmlReadSeams().SetCalcResults = [](TCalcItem *Item, const QString &ResultXml) {
    if (!Item)
      return;
    // Only a parse failure is absorbed here; another exception type passes on to the reader.
    try {
      Item->SetCalcResults(ResultXml);
    } catch (const ECalcResultsParse &) {
      Item->Clear();
    }
  };
  SetCalcItemResultsHook([](const TCalcItem *Item) {
    TCalcItemResults r;
    if (!Item)
      return r;
    r.FDER = Item->DER();
    r.FTER = Item->TER();
    r.FDFEE = Item->DFEE();
    r.FTFEE = Item->TFEE();
    r.IsValid = Item->IsValid();
    return r;
  });
}

void ClearSap10ServiceHooks() {
  auto &seam = TObjectSeam<TCalcItem>::Get();
  seam.CreateBlank = nullptr;
  seam.Clone = nullptr;
  seam.Clear = nullptr;
  AnomaliesSeams().CalcResults = nullptr;
  AnomaliesSeams().ClearCalcResults = nullptr;
  EpcXmlReadSeams().SetCalcResults = nullptr;
  SetCalcItemResultsHook(nullptr);
}

#pragma once
// Helpers the reader's section files share: product look-ups and the replacement of product
// records made through the model's seams.

#include "Sap10ProductRecords.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uSapModelSeams.h"

#include <QString>

// The product record of the list with that index (and table text when given); null when none.
inline const TProductRecord *FindProduct(const TProductList &List, int Index,
                                         const QString &Table) {
  for (const auto &r : List)
    if (r && r->Index() == Index && (Table.isEmpty() || r->TableStr() == Table))
      return r.get();
  return nullptr;
}

// Replaces the seam-made record in Slot by one rebuilt from the table text and line.
template <class T>
inline bool ReplaceSeamRecord(T *&Slot, const QString &Table, const QString &Line) {
  T *made = TSeamPtr<T>::NewFromLine(Table, Line);
  if (!made)
    return false;
  if (Slot && Slot != made) {
    auto &seam = TObjectSeam<T>::Get();
    if (seam.Free)
      seam.Free(Slot);
  }
  Slot = made;
  return true;
}

// The line of the maker of a product found by the reader, from the newest file that has makers;
// empty when none has it (or Products is null: no lists loaded). The document carries no maker.
inline QString MakerLineOf(const TProductDatabasesSingle *Products, const TProductRecord &Product) {
  const auto *head = Product.As<TProductRecordHead>();
  if (!head || !Products)
    return QString();
  for (const TProductList *makers :
       {&Products->BoilerMakers2012List(), &Products->BoilerMakers2009List(),
        &Products->BoilerMakers2005List()})
    if (const TProductRecord *m = FindProduct(*makers, head->ManuRef, QString()))
      return m->OriginalStr();
  return QString();
}

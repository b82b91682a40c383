/*
 * Adds ready-made elements and opening types to a dwelling, so that a test states only the values
 * it cares about and gets back a pointer for further changes.
 */
#pragma once
// Building blocks of the test dwellings: an element and an opening type added as the editor
// would add them.

#include "Element.h"
#include "GlassElementSap10.h"
#include "SAP_10_Data.h"
#include "uBuilding.h"

#include <QString>
#include <memory>

inline TElement *AddSap10Element(TSAP_10_Dwelling &Dwelling, const QString &key, ElementTypes type,
                                 const QString &name, double u, double area, int storey,
                                 bool areasAreGross) {
  auto *e = new TElement(type, u, area, 0, 0, key, 0, QString(), 0, 0, -1, areasAreGross, false,
                         QString(), 100, 0, storey, QString(), QString());
  // The constructor receives the key but not the display name, which is therefore set separately.
  e->SAP_Name = name;
  Dwelling.GetElementCollection()->AddObject(key, e);
  return e;
}

inline TSAP10_OpeningType *AddSap10OpeningType(TSAP_10_Dwelling &Dwelling, const QString &name,
                                               TSAP10_OpeningTypeCode code, double u,
                                               TSAP10_GlazingType glazing) {
  auto type = std::make_unique<TSAP10_OpeningType>();
  type->SetName(name);
  type->SetOpeningTypeCode(code);
  type->SetDataSource(odscSaptable);
  type->SetFrameType(ft_PVCU);
  type->SetGlazingGapType(ggt16mmOrMore);
  type->SetUValue(u);
  type->SAP10_GlazingTypeObject()->SetSAP10_GlazingType(glazing);
  auto &types = Dwelling.SAP_10_Data()->SAP10_OpeningTypes();
  types.push_back(std::move(type));
  // The local pointer is null after the move, so the address is taken from the container. It stays
  // valid when the container grows, because only the owning pointers move and not the opening type
  // itself.
  return types.back().get();
}

/*
 * Answers a dwelling's questions about fuels, heating groups, controls and systems from two tables
 * it only points at. Blank entries fall back to built-in objects, while lookups by code raise an
 * error when their table is absent.
 */
#include "SapTablesContext.h"

#include "SAP10HeatingObjects.h"
#include "Sap10FuelList.h"
#include "uQelSingle.h"

#include <QString>
#include <typeinfo>

ESapTablesNotLoaded::ESapTablesNotLoaded() : std::runtime_error("SAP 10 tables are not loaded") {}

TSapTablesContext TSapTablesContext::Application() {
  // The cast is unchecked: it relies on the instance held under this type being a TQelSingle.
  auto *single = static_cast<TQelSingle *>(TSingleton::FindInstance(typeid(TQelSingle)));
  if (!single)
    return {};
  return {single->FuelList(), single->HeatingObjects()};
}

TSap10Fuel *TSapTablesContext::BlankFuel() const {
  if (FFuelList)
    return FFuelList->GetFuel(0);
  // The same entry as code 0 of the table; lives as long as the process.
  static TSap10Fuel builtIn(0, id_UndefinedFuelGroup, QString(), QString());
  // This one object is shared and handed out as a modifiable pointer, so a change made through it
  // shows in every context without a fuel table.
  return &builtIn;
}

TSAP10HeatingGroup *TSapTablesContext::UndefinedHeatingGroup() const {
  if (FHeatingObjects)
    return FHeatingObjects->HeatingGroups()->UndefinedHeatingGroup();
  static TSAP10HeatingGroup builtIn(TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup);
  return &builtIn;
}

TSAP10ControlType *TSapTablesContext::NoneControlType() const {
  return FHeatingObjects ? FHeatingObjects->ControlTypes()->ControlTypeNone() : nullptr;
}

TSap10Fuel *TSapTablesContext::FuelByCode(int aCode) const {
  if (!FFuelList)
    throw ESapTablesNotLoaded();
  return FFuelList->GetFuel(aCode);
}

TSAP10HeatingSystem *TSapTablesContext::HeatingSystemByCode(const TSAP10HeatingGroup *aGroup,
                                                            int aCode) const {
  if (!FHeatingObjects)
    throw ESapTablesNotLoaded();
  return FHeatingObjects->FindHeatingSystem(
      aCode, aGroup ? aGroup->HeatingSystemGroup()
                    : TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup);
}

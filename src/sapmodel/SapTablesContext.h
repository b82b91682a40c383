#pragma once
// The SAP 10 reference tables a dwelling reads: the fuel table and the heating-system and
// control tables. The application singleton owns one of each for the life of the process; a
// context only points at them, and a dwelling is given one when it is made.
//
// Without tables a context still answers the blank entries (the fuel of code 0, the
// undefined heating group, no "none" control), so a dwelling can be made and initialised
// anywhere. A lookup by code needs the real table and raises ESapTablesNotLoaded without it.

#include <stdexcept>

class TSap10Fuel;
class TSap10FuelList;
class TSAP10ControlType;
class TSAP10HeatingGroup;
class TSAP10HeatingObjects;
class TSAP10HeatingSystem;

// "SAP 10 tables are not loaded": a lookup by code was asked of a context without tables.
class ESapTablesNotLoaded : public std::runtime_error {
public:
  ESapTablesNotLoaded();
};

class TSapTablesContext {
public:
  // No tables.
  TSapTablesContext() = default;
  // Either may be null. Not owned: the tables outlive every dwelling that is given them.
  TSapTablesContext(const TSap10FuelList *aFuelList, const TSAP10HeatingObjects *aHeatingObjects)
      : FFuelList(aFuelList), FHeatingObjects(aHeatingObjects) {}

  // The application singleton's tables; none before it has made them.
  static TSapTablesContext Application();

  const TSap10FuelList *FuelList() const { return FFuelList; }
  const TSAP10HeatingObjects *HeatingObjects() const { return FHeatingObjects; }
  bool HasHeatingTables() const { return FHeatingObjects != nullptr; }

  // The blank fuel of code 0; without a fuel table one built into the program. Never null.
  TSap10Fuel *BlankFuel() const;
  // The undefined heating group; without heating tables one built into the program. Never
  // null.
  TSAP10HeatingGroup *UndefinedHeatingGroup() const;
  // The control type of no controls; null when the controls file has none or there are no
  // heating tables.
  TSAP10ControlType *NoneControlType() const;

  // The fuel of that code; null (with the fuel table's message) when the table has none.
  // Raises ESapTablesNotLoaded without a fuel table.
  TSap10Fuel *FuelByCode(int aCode) const;
  // The first system of that XML code in the group (the undefined group for null); null when
  // none. Raises ESapTablesNotLoaded without heating tables.
  TSAP10HeatingSystem *HeatingSystemByCode(const TSAP10HeatingGroup *aGroup, int aCode) const;

private:
  const TSap10FuelList *FFuelList = nullptr;             // not owned
  const TSAP10HeatingObjects *FHeatingObjects = nullptr; // not owned
};

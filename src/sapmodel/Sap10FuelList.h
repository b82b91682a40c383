#pragma once
// The SAP 10 fuels by their EPC fuel codes, built in code, with the sub-lists of fuels a
// community heat source of each kind may burn. No prices or factors: the remote calculation
// service owns those.

#include "Sap_Var.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TSap10Fuel {
public:
  TSap10Fuel(std::int32_t aCode, FuelGroups aFuelGroup, const QString &aName,
             const QString &aShortName);

  std::int32_t Code() const { return FCode; }
  FuelGroups FuelGroup() const { return FFuelGroup; }
  const QString &Name() const { return FName; }
  const QString &ShortName() const { return FShortName; }
  // "Name (code)".
  QString FuelNameWithCode() const;
  // The smoke-control statement for a dwelling in smoke-control-area code SmokelessArea
  // (IntSmokelessArea of TSAP_Data); empty where none applies.
  QString getFuelSmokeyStatement(bool AddFuelName, int SmokelessArea) const;

private:
  std::int32_t FCode;
  FuelGroups FFuelGroup;
  QString FName;
  QString FShortName;
};

class TSap10FuelList {
public:
  TSap10FuelList();
  TSap10FuelList(const TSap10FuelList &) = delete;
  TSap10FuelList &operator=(const TSap10FuelList &) = delete;

  const std::vector<std::unique_ptr<TSap10Fuel>> &Items() const { return FItems; }
  // The fuel of that code; shows "Cannot find SAP10 fuel with code of %d" and returns null
  // when the table has none.
  TSap10Fuel *GetFuel(std::int32_t aCode) const;
  // Fuels allowed for a community heat-source type (1 CHP, 2 boilers, 3 heat pumps, 4 waste
  // heat, 5 geothermal); null for 0 and any other code.
  const std::vector<TSap10Fuel *> *GetListForHeatSourceType(int AHeatSourceType) const;

  const std::vector<TSap10Fuel *> &SAP10_HeatSource_CHPItems() const {
    return FSAP10_HeatSource_CHPItems;
  }
  const std::vector<TSap10Fuel *> &SAP10_HeatSource_BoilerItems() const {
    return FSAP10_HeatSource_BoilerItems;
  }
  const std::vector<TSap10Fuel *> &SAP10_HeatSource_HeatPumpItems() const {
    return FSAP10_HeatSource_HeatPumpItems;
  }
  const std::vector<TSap10Fuel *> &SAP10_HeatSource_WasteHeatItems() const {
    return FSAP10_HeatSource_WasteHeatItems;
  }
  const std::vector<TSap10Fuel *> &SAP10_HeatSource_GeothermalItems() const {
    return FSAP10_HeatSource_GeothermalItems;
  }

private:
  std::vector<std::unique_ptr<TSap10Fuel>> FItems;
  // Not owning: entries of FItems.
  std::vector<TSap10Fuel *> FSAP10_HeatSource_CHPItems;
  std::vector<TSap10Fuel *> FSAP10_HeatSource_BoilerItems;
  std::vector<TSap10Fuel *> FSAP10_HeatSource_HeatPumpItems;
  std::vector<TSap10Fuel *> FSAP10_HeatSource_WasteHeatItems;
  std::vector<TSap10Fuel *> FSAP10_HeatSource_GeothermalItems;
};

#pragma once
// The SAP 10 heating-system groups and sub-groups (built in code), the heating systems read
// from HEATINGSAP10.TXT and the heating-control types read from CONTROLSSAP10.TXT. Read-only
// once loaded; the dwelling model keeps references into these lists.

#include "Sap_Var.h"
#include "uExceptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class TSap10Fuel;
class TSap10FuelList;

// Scoped: its first value shares its name with one of the older engines' HeatingSystemGroups.
enum class TSAPHeatingSystemGroup : std::uint8_t {
  id_UndefinedHeatingSystemGroup,
  id_BoilerWithRadiatorsOrUnderFloor,
  id_MicroCogeneration,
  id_HeatPumpWithRadiatorsOrUnderFloor,
  id_HeatPumpWithWarmAir,
  id_CommunityHeating,
  id_ElectricStorage,
  id_ElectricUnderFloor,
  id_WarmAirNotHeatPump,
  id_RoomHeaters,
  id_Other,
};

enum TSAP10ControlGroups : std::uint8_t {
  cg_None,
  cg_BoilerAbdMicroCHP,
  cg_HeatPumps,
  cg_CommunityHeatNetworks,
  cg_ElectricStorageSystems,
  cg_WarmAirSystems,
  cg_RoomHeaterSystems,
  cg_OtherSystems,
};

inline constexpr const char *HeatingSap10FileName = "HEATINGSAP10.TXT";
inline constexpr const char *ControlsSap10FileName = "CONTROLSSAP10.TXT";

// Folder the two tables are read from: the program's folder unless set (tests, tools).
QString Sap10TablesFolder();
void SetSap10TablesFolder(const QString &Folder); // empty goes back to the program's folder

class TSAP10HeatingGroup;
class TSAP10HeatingSystem;

class TSAP10HeatingSubGroup {
public:
  // Fuels: the fuels of aFuelGroup in table order, from aFuelList (none when null).
  TSAP10HeatingSubGroup(TSAP10HeatingGroup *aHeatingSystemGroup, std::int32_t aSubGroupCode,
                        const QString &aSubGroupName, FuelGroups aFuelGroup,
                        const TSap10FuelList *aFuelList);

  FuelGroups FuelGroup() const { return FFuelGroup; }
  TSAP10HeatingGroup *HeatingSystemGroup() const { return FHeatingSystemGroup; }
  std::vector<TSAP10HeatingSystem *> &HeatingSystems() { return FHeatingSystems; }
  const std::vector<TSAP10HeatingSystem *> &HeatingSystems() const { return FHeatingSystems; }
  const std::vector<TSap10Fuel *> &Fuels() const { return FFuels; }
  std::int32_t SubGroupCode() const { return FSubGroupCode; }
  const QString &SubGroupName() const { return FSubGroupName; }
  bool isCPSUBoiler() const;

private:
  FuelGroups FFuelGroup;
  TSAP10HeatingGroup *FHeatingSystemGroup;            // not owned; may be null for a detached blank
  std::vector<TSAP10HeatingSystem *> FHeatingSystems; // not owned
  std::vector<TSap10Fuel *> FFuels;                   // not owned
  std::int32_t FSubGroupCode;
  QString FSubGroupName;
};

class TSAP10HeatingGroup {
public:
  explicit TSAP10HeatingGroup(TSAPHeatingSystemGroup aGroup) : FHeatingSystemGroup(aGroup) {}

  const std::vector<TSAP10HeatingSubGroup *> &SubGroups() const { return FSubGroups; }
  std::vector<TSAP10HeatingSubGroup *> &SubGroups() { return FSubGroups; }
  TSAPHeatingSystemGroup HeatingSystemGroup() const { return FHeatingSystemGroup; }
  // The group number of EPC lodgement, 1..11.
  int GroupCode() const { return int(FHeatingSystemGroup) + 1; }
  QString HeatingGroupName() const;
  bool IsWet() const;

private:
  std::vector<TSAP10HeatingSubGroup *> FSubGroups; // not owned
  TSAPHeatingSystemGroup FHeatingSystemGroup;
};

class TSAP10HeatingGroups {
public:
  explicit TSAP10HeatingGroups(const TSap10FuelList *aFuelList);
  TSAP10HeatingGroups(const TSAP10HeatingGroups &) = delete;
  TSAP10HeatingGroups &operator=(const TSAP10HeatingGroups &) = delete;

  const std::vector<std::unique_ptr<TSAP10HeatingSubGroup>> &SubGroups() const {
    return FSubGroups;
  }
  const std::vector<std::unique_ptr<TSAP10HeatingGroup>> &Groups() const { return FGroups; }
  TSAP10HeatingGroup *UndefinedHeatingGroup() const { return FUndefinedHeatingGroup; }
  // The group of the low byte of aCode; the undefined group when none.
  TSAP10HeatingGroup *FindGroup(int aCode) const;
  // Null when the pair is not built in.
  TSAP10HeatingSubGroup *FindSubGroup(int aHeatingSystemGroup, int aSubGroupCode) const;

private:
  std::vector<std::unique_ptr<TSAP10HeatingSubGroup>> FSubGroups;
  std::vector<std::unique_ptr<TSAP10HeatingGroup>> FGroups;
  TSAP10HeatingGroup *FUndefinedHeatingGroup = nullptr;
};

class TSAP10HeatingSystem {
public:
  // The blank system: group 0, sort order 1, XML code -1. Its blank sub-group refers to the
  // undefined group of the application singleton's heating groups (a built-in one while there
  // are none).
  TSAP10HeatingSystem();
  // One line of HEATINGSAP10.TXT; the pair is looked up in aSAP10HeatingGroups.
  TSAP10HeatingSystem(const QString &aLine, const TSAP10HeatingGroups *aSAP10HeatingGroups);
  TSAP10HeatingSystem(const TSAP10HeatingSystem &) = delete;
  TSAP10HeatingSystem &operator=(const TSAP10HeatingSystem &) = delete;

  TSAPHeatingSystemGroup HeatingSystemGroup() const { return FHeatingSystemGroup; }
  // Never null: the blank sub-group when the file's pair is unknown.
  TSAP10HeatingSubGroup *SubGroup() const;
  // The looked-up sub-group itself, null when the pair is unknown.
  TSAP10HeatingSubGroup *SubGroupReference() const { return FSubGroup; }
  std::int32_t SortOrder() const { return FSortOrder; }
  const QString &SystemName() const { return FSystemName; }
  FuelGroups FuelGroup() const { return FFuelGroup; }
  std::int32_t XMLSystemCode() const { return FXMLSystemCode; }
  QString SystemNameWithCode() const;
  QString TableString() const;
  bool isCombi() const;
  bool isCodensingBoiler() const;
  bool IsHeatPump() const;
  bool isRangeCookerBoiler() const;
  bool isSolidFuelBoiler() const;
  bool isAutoIgnitionBoiler() const;
  bool CanHaveSummerImersionHeater() const;
  int SolidFuelBoilerTypeToXML() const;

private:
  void MakeBlankSubGroup(TSAP10HeatingGroup *UndefinedGroup);

  std::unique_ptr<TSAP10HeatingSubGroup> FBlankHeatingSubGroup;
  TSAPHeatingSystemGroup FHeatingSystemGroup =
      TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup;
  TSAP10HeatingSubGroup *FSubGroup = nullptr; // not owned
  std::int32_t FSortOrder = 1;
  QString FSystemName;
  FuelGroups FFuelGroup = id_UndefinedFuelGroup;
  std::int32_t FXMLSystemCode = -1;
};

class TSAP10ControlType {
public:
  // One line of CONTROLSSAP10.TXT.
  explicit TSAP10ControlType(const QString &aLine);

  TSAP10ControlGroups ControlGroup() const { return FControlGroup; }
  // The group number as the file gives it (groups outside 0..7 stay out of the group lists).
  int ControlGroupNumber() const { return FControlGroupNumber; }
  std::int32_t ControlCode() const { return FControlCode; }
  const QString &ControlsName() const { return FControlsName; }
  const QString &ControlsNameForEPC() const { return FControlsNameForEPC; }
  bool HasDelayedStartThermostat() const { return FHasDelayedStartThermostat; }
  std::int32_t OrderCode() const { return FOrderCode; }
  std::int32_t XMLSystemCode() const { return FXMLSystemCode; }
  QString ControlNameWithCode() const;

private:
  TSAP10ControlGroups FControlGroup = cg_None;
  int FControlGroupNumber = 0;
  std::int32_t FControlCode = 0;
  QString FControlsName;
  QString FControlsNameForEPC;
  bool FHasDelayedStartThermostat = false;
  std::int32_t FOrderCode = 0;
  std::int32_t FXMLSystemCode = 0;
};

class TSAP10ControlTypes {
public:
  using TControlList = std::vector<TSAP10ControlType *>;

  // Reads CONTROLSSAP10.TXT at once; raises EFOpenError when it cannot.
  TSAP10ControlTypes();
  // An empty table (used when the file could not be read, so lookups still answer).
  struct TEmpty {};
  explicit TSAP10ControlTypes(TEmpty) {}
  TSAP10ControlTypes(const TSAP10ControlTypes &) = delete;
  TSAP10ControlTypes &operator=(const TSAP10ControlTypes &) = delete;

  // Rereads the file; raises EFOpenError when it cannot (the table is then empty).
  void ReadFromFile();
  const std::vector<std::unique_ptr<TSAP10ControlType>> &Items() const { return FItems; }
  // The first control of that XML code and flag, else the last control of code 2699 in the
  // file, else null.
  TSAP10ControlType *FindControl(int aCode, bool aHasDelayedStartThermostat) const;
  TSAP10ControlType *ControlTypeNone() const { return FindControl(2699, false); }
  const TControlList &GetListForHeatingGroup(TSAPHeatingSystemGroup SAPHeatingSystemGroup) const;
  const TControlList &List(TSAP10ControlGroups Group) const { return FLists[Group]; }

private:
  TControlList FLists[8]; // one per control group, in the group order
  std::vector<std::unique_ptr<TSAP10ControlType>> FItems;
};

class TSAP10HeatingObjects {
public:
  // Makes the groups from aFuelList (the application singleton's when null) and reads the
  // control types; the heating systems wait for ReadHeatingSAP10. Raises EFOpenError when the
  // controls file cannot be read.
  explicit TSAP10HeatingObjects(const TSap10FuelList *aFuelList = nullptr);
  // As above, but a controls file that cannot be read leaves an empty control table and the
  // error text in LoadError.
  static std::unique_ptr<TSAP10HeatingObjects> CreateTolerant(const TSap10FuelList *aFuelList,
                                                              QString &LoadError);
  TSAP10HeatingObjects(const TSAP10HeatingObjects &) = delete;
  TSAP10HeatingObjects &operator=(const TSAP10HeatingObjects &) = delete;
  ~TSAP10HeatingObjects();

  // (Re)reads HEATINGSAP10.TXT; raises EFOpenError when it cannot (no systems are kept then).
  void ReadHeatingSAP10();
  // First system in file order with that XML code in that group; null when none.
  TSAP10HeatingSystem *FindHeatingSystem(int aCode,
                                         TSAPHeatingSystemGroup aHeatingSystemGroup) const;

  const std::vector<std::unique_ptr<TSAP10HeatingSystem>> &HeatingSystems() const {
    return FHeatingSystems;
  }
  TSAP10HeatingGroups *HeatingGroups() const { return FHeatingGroups.get(); }
  TSAP10ControlTypes *ControlTypes() const { return FControlTypes.get(); }

private:
  struct TNoControls {};
  TSAP10HeatingObjects(const TSap10FuelList *aFuelList, TNoControls);
  void ClearHeatingSystems();

  std::vector<std::unique_ptr<TSAP10HeatingSystem>> FHeatingSystems;
  std::unique_ptr<TSAP10HeatingGroups> FHeatingGroups;
  std::unique_ptr<TSAP10ControlTypes> FControlTypes;
};

// Lines of a table file, with the encoding taken from a byte-order mark, else Windows-1252.
// Raises EFOpenError for a file that is missing or cannot be read.
QStringList ReadSap10TableLines(const QString &FileName);

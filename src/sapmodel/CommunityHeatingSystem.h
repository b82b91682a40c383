/*
 * Holds the values of a community heating system and of the heat sources in it, with little logic
 * beyond lookups and copying. Sources refer to their type and fuel by number, and the names are
 * found through lists that each source builds for itself. The setters store what they are given
 * without checking it or adjusting related values, so keeping the values consistent is up to the
 * caller. Copying goes through Clone, since the copy operations are deleted.
 */
#pragma once
// A SAP 10 dwelling's community heating: either a heat network chosen from the product
// database or its own list of heat sources, with the fixed lists of heat-source types and
// CHP electricity-generation kinds.

#include "Sap10FuelList.h"
#include "Sap10ProductRecords.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One heat-source type. The code is kept in one byte, so it must lie within 0 to 255: 256 would be
// stored as 0 and then pass for the blank type.
class TSap10HeatSourceType {
public:
  TSap10HeatSourceType(std::int32_t aCode, const QString &aName)
      : FCode(std::uint8_t(aCode)), FName(aName) {}

  std::int32_t Code() const { return FCode; }
  // Gives the same value as Code().
  std::int32_t HeatSourceType() const { return FCode; }
  const QString &Name() const { return FName; }

private:
  std::uint8_t FCode;
  QString FName;
};

// Owns the heat-source types, codes 0 to 5 in that order. The pointers from GetItem stay valid
// only as long as the list does.
class TSap10HeatSourceTypeList {
public:
  TSap10HeatSourceTypeList();

  const std::vector<std::unique_ptr<TSap10HeatSourceType>> &Items() const { return FItems; }
  // The type of that code; the empty type of code 0 when none matches.
  TSap10HeatSourceType *GetItem(std::int32_t aCode) const;

private:
  std::vector<std::unique_ptr<TSap10HeatSourceType>> FItems;
};

// One kind of CHP electricity generation: a code and the text that goes with it. The code is kept
// in full width here, unlike that of TSap10HeatSourceType.
class TSap10CHPGeneration {
public:
  TSap10CHPGeneration(std::int32_t aCode, const QString &aName) : FCode(aCode), FName(aName) {}

  std::int32_t Code() const { return FCode; }
  const QString &Name() const { return FName; }

private:
  std::int32_t FCode;
  QString FName;
};

// Owns the blank entry of code 0 followed by codes 81 to 89. There is no lookup by code: a caller
// walks Items() and compares Code().
class TSap10CHPGenerationList {
public:
  TSap10CHPGenerationList();

  const std::vector<std::unique_ptr<TSap10CHPGeneration>> &Items() const { return FItems; }

private:
  std::vector<std::unique_ptr<TSap10CHPGeneration>> FItems;
};

// One heat source of a system. Type, fuel and generation kind are held as plain codes that may
// match no list entry. An unknown type code reads as the blank type, and an unknown fuel shows no
// name in DisplayString.
class TCommunityHeatSource {
public:
  // Builds both lists anew for this source, so creating one costs more than its few values
  // suggest.
  TCommunityHeatSource();
  TCommunityHeatSource(const TCommunityHeatSource &) = delete;
  TCommunityHeatSource &operator=(const TCommunityHeatSource &) = delete;

  // Copies the values of another source; the own lists stay.
  void Clone(const TCommunityHeatSource &aCommunityHeatSource);
  // The line of the heat-source lists and the PEA report.
  QString DisplayString() const;

  std::int32_t CHPElectricityGenerationCode() const { return FCHPElectricityGenerationCode; }
  void SetCHPElectricityGenerationCode(std::int32_t Value) {
    FCHPElectricityGenerationCode = Value;
  }
  const QString &Description() const { return FDescription; }
  void SetDescription(const QString &Value) { FDescription = Value; }
  std::int32_t FuelTypeCode() const { return FFuelTypeCode; }
  void SetFuelTypeCode(std::int32_t Value) { FFuelTypeCode = Value; }
  double HeatEfficiency() const { return FHeatEfficiency; } // [%]
  void SetHeatEfficiency(double Value) { FHeatEfficiency = Value; }
  // A share and not a percentage, unlike HeatEfficiency: DisplayString prints 0.6 without a
  // percent sign.
  double HeatFraction() const { return FHeatFraction; }
  void SetHeatFraction(double Value) { FHeatFraction = Value; }
  std::int32_t HeatSourceTypeCode() const { return FHeatSourceTypeCode; }
  void SetHeatSourceTypeCode(std::int32_t Value) { FHeatSourceTypeCode = Value; }
  std::int32_t PCDFFuelIndex() const { return FPCDFFuelIndex; }
  void SetPCDFFuelIndex(std::int32_t Value) { FPCDFFuelIndex = Value; }
  // Shown by DisplayString only when the type code is 1; for other types the value is stored and
  // copied but not printed.
  double PowerEfficiency() const { return FPowerEfficiency; }
  void SetPowerEfficiency(double Value) { FPowerEfficiency = Value; }
  // Never null. The object belongs to this source's own list and must not be kept after the source
  // is gone.
  TSap10HeatSourceType *HeatSourceType() const;
  const TSap10FuelList &Sap10FuelList() const { return *FSap10FuelList; }

private:
  // 0 is the code of the blank entry in TSap10CHPGenerationList.
  std::int32_t FCHPElectricityGenerationCode = 0;
  QString FDescription;
  std::int32_t FFuelTypeCode = 0;
  double FHeatEfficiency = 0;
  double FHeatFraction = 0;
  std::int32_t FHeatSourceTypeCode = 0;
  std::int32_t FPCDFFuelIndex = 0;
  double FPowerEfficiency = 0;
  std::unique_ptr<TSap10HeatSourceTypeList> FSap10HeatSourceTypesList;
  std::unique_ptr<TSap10FuelList> FSap10FuelList;
};

// The community heating of a dwelling. It owns its heat sources but only points to a sub-network,
// and it does not clear one when the other is set.
class TCommunityHeatingSystem {
public:
  TCommunityHeatingSystem() = default;
  TCommunityHeatingSystem(const TCommunityHeatingSystem &) = delete;
  TCommunityHeatingSystem &operator=(const TCommunityHeatingSystem &) = delete;

  // Back to a system that is not in use; ChargingLinkedToHeatUse keeps its value.
  void Clear();
  // Copies the other system's values and clones its heat sources; ChargingLinkedToHeatUse
  // keeps its value.
  void Clone(const TCommunityHeatingSystem &aCommunityHeatingSystem);

  bool Active() const { return FActive; }
  // Switches only the flag: the sources and the sub-network stay as they are. Clear() is what
  // empties the system.
  void SetActive(bool Value) { FActive = Value; }
  bool ChargingLinkedToHeatUse() const { return FChargingLinkedToHeatUse; }
  void SetChargingLinkedToHeatUse(bool Value) { FChargingLinkedToHeatUse = Value; }
  // Gives the caller the list itself, to add and remove sources directly. Entries must not be
  // null, because Clone and Includes use each one without a test.
  std::vector<std::unique_ptr<TCommunityHeatSource>> &HeatSources() { return FHeatSources; }
  const std::vector<std::unique_ptr<TCommunityHeatSource>> &HeatSources() const {
    return FHeatSources;
  }
  TCommunityHeatingUse CommunityHeatingUse() const { return FCommunityHeatingUse; }
  void SetCommunityHeatingUse(TCommunityHeatingUse Value) { FCommunityHeatingUse = Value; }
  std::int32_t HeatDistributionTypeCode() const { return FHeatDistributionTypeCode; }
  void SetHeatDistributionTypeCode(std::int32_t Value) { FHeatDistributionTypeCode = Value; }
  double HeatingDistributionLossFactor() const { return FHeatingDistributionLossFactor; }
  void SetHeatingDistributionLossFactor(double Value) { FHeatingDistributionLossFactor = Value; }
  bool HeatNetworkExisting() const { return FHeatNetworkExisting; }
  void SetHeatNetworkExisting(bool Value) { FHeatNetworkExisting = Value; }
  bool HeatNetworkAssessedAsNew() const { return FHeatNetworkAssessedAsNew; }
  void SetHeatNetworkAssessedAsNew(bool Value) { FHeatNetworkAssessedAsNew = Value; }
  bool IsCommunityHeatingCylinderInDwelling() const {
    return FIsCommunityHeatingCylinderInDwelling;
  }
  void SetIsCommunityHeatingCylinderInDwelling(bool Value) {
    FIsCommunityHeatingCylinderInDwelling = Value;
  }
  // Not owned: a sub-network of the loaded product list; null when the heat sources describe
  // the network.
  TSubHeatNetwork *SubHeatNetwork() const { return FSubHeatNetwork; }
  // Stores the pointer only. It has to be replaced or set to null before the sub-network it points
  // to is destroyed.
  void SetSubHeatNetwork(TSubHeatNetwork *Value) { FSubHeatNetwork = Value; }
  // The numbers in these three calls are the codes that TSap10HeatSourceTypeList gives its names
  // by position, so they must change together.
  bool IncludesCHP() const { return Includes(1); }
  bool IncludesBoilers() const { return Includes(2); }
  bool IncludesHeatPumps() const { return Includes(3); }

private:
  // True when at least one source has this type code; several sources of one type make no
  // difference.
  bool Includes(int HeatSourceTypeCode) const;

  bool FActive = false;
  // Changed by its setter alone, as Clear and Clone both pass over it.
  bool FChargingLinkedToHeatUse = false;
  std::vector<std::unique_ptr<TCommunityHeatSource>> FHeatSources;
  // The starting values from here on are repeated in Clear(), so a changed default must be changed
  // there too.
  TCommunityHeatingUse FCommunityHeatingUse = chuNotSet;
  std::int32_t FHeatDistributionTypeCode = -1;
  double FHeatingDistributionLossFactor = 0;
  bool FHeatNetworkExisting = false;
  bool FHeatNetworkAssessedAsNew = false;
  bool FIsCommunityHeatingCylinderInDwelling = false;
  TSubHeatNetwork *FSubHeatNetwork = nullptr;
};

#pragma once
// The product records of the older databases, which the SAP 10 records build on: their fields,
// their line readers and the configuration lookups of the ventilation records. Each record
// keeps its raw line (and, where the class has one, its table header), so that it can be
// rebuilt from exactly those texts. A default-constructed record is the blank record a
// dwelling holds while no product is chosen.

#include "ProductRecordFields.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// Root of every record built from one product line, so that a product list can own records
// of any kind and hand out the one it holds.
class TProductLineRecord {
public:
  virtual ~TProductLineRecord() = default;

protected:
  TProductLineRecord() = default;
  TProductLineRecord(const TProductLineRecord &) = default;
  TProductLineRecord &operator=(const TProductLineRecord &) = default;
};

// A record of class T rebuilt from its table header and raw line (from the line alone for the
// classes that take no header); the blank record for an empty line.
template <class T>
std::unique_ptr<T> RebuiltProductRecord(const QString &Table, const QString &Line) {
  if (Line.isEmpty())
    return std::make_unique<T>();
  if constexpr (std::is_constructible_v<T, const QString &, const QString &>)
    return std::make_unique<T>(Table, Line);
  else
    return std::make_unique<T>(Line);
}

// The fields that every kind of product line carries: the raw line, its index and maker
// reference, the model's names and years, and the date of its last update.
class TProductRecordHead : public TProductLineRecord {
public:
  QString OriginalStr;
  std::int32_t Index = 0;
  std::int32_t ManuRef = 0;
  QString Brand;
  QString Model;
  QString Quaifier;
  QString Firstyear;
  QString Lastyear;
  QString Updated;

protected:
  TProductRecordHead() = default;
  ~TProductRecordHead() override = default;
  TProductRecordHead(const TProductRecordHead &) = default;
  TProductRecordHead &operator=(const TProductRecordHead &) = default;
};

// Boilers, range cookers and micro-cogeneration of the 2005 and later databases.
class TBoiler2005 : public TProductRecordHead {
public:
  // Tables "$103,206", "$121,221", "$131,231" and "$141,241"; any other header reads the head
  // and Updated only. Never raises: a field that does not read is -1.
  TBoiler2005(const QString &Table, const QString &TestLine);
  ~TBoiler2005() override = default;

  // A blank record.
  TBoiler2005() = default;

  // The efficiency in per cent: the line's seasonal efficiency, or for a "$121,221" solid-fuel
  // boiler without one the mean of its full- and part-power efficiencies.
  double getEfficiencyz() const;

  QString TableStr;
  QString Manu;
  QString ID;
  std::int32_t Fuel = 0;
  std::int32_t Mounting = 0;
  std::int32_t Exposure = 0;
  std::int32_t Maintype = 0;
  std::int32_t Condensing = 0;
  std::int32_t FlueType = 0;
  std::int32_t FanAssist = 0;
  double OutputLo = 0; // [kW]
  double OutputHi = 0; // [kW]
  QString Band;
  QString BoilerClass;
  std::int32_t Category = 0;
  std::int32_t TestGasForLPG = 0;
  double Equation = 0;
  std::int32_t Ignition = 0;
  std::int32_t Burner = 0;
  double Elect1 = 0;
  double Elect2 = 0;
  std::int32_t StoreType = 0;
  std::int32_t LossInTest = 0;
  std::int32_t SepStore = 0;
  double StoreVol = 0; // [litres]
  double InsThick = 0; // [mm]
  std::int32_t InsType = 0;
  double Temp = 0;
  double StoreLoss = 0;
  std::int32_t KeepHot = 0;
  std::int32_t khTimer = 0;
  double khPower = 0;
  double AdditionalVentilationRate = 0;
  double BoilerPowerAtMinBurnRate = 0;
  double FuelInAtFullPower = 0;
  double HeatToWaterAtFullPower = 0;
  double HeatToRoomAtFullPower = 0;
  double FuelInAtPartPower = 0;
  double HeatToWaterAtPartPower = 0;
  double HeatToRoomAtPartPower = 0;
  std::int32_t PLETestMethod = 0;
  double CaseLossAtFullOutput = 0;
  double FullOutputPower = 0;
  double CogenPackagePowerBottom = 0;
  double CogenPackagePowerTop = 0;
  std::int32_t CogenDHWService = 0;
  std::int32_t CogenSeperateDHWStore = 0;
  std::int32_t CogenSeperateCirculator = 0;
  // One of the four plant-size groups A to D of the "$141,241" micro-cogeneration format.
  struct TCogenGroup {
    double CogenPlantSizeRatio = 0;
    double CogenAnnualHeatGeneratedForSpaceHeating = 0;
    double CogenAnnualHeatGeneratedForDHW = 0;
    double CogenAuxHeatRequired = 0;
    double CogenHeatingSeasonThermalEff = 0;
    double CogenSummerSeasonThermalEff = 0;
    double CogenHeatingSeasonElecConsumed = 0;
    double CogenSummerSeasonElecConsumed = 0;
    std::int32_t CogenDaysOfExcessHeating16_9hrs = 0;
    std::int32_t CogenDaysOfExcessHeating24_9hrs = 0;
    std::int32_t CogenDaysOfExcessHeating24_16hrs = 0;
  };
  TCogenGroup A_, B_, C_, D_;
  std::int32_t WA_FanPosition = 0;
  std::int32_t WA_IntegralWarmAirDistributionFan = 0;
  std::int32_t WA_WaterPump = 0;
  std::int32_t WA_HotWaterService = 0;
  std::int32_t WA_HotWaterServiceType = 0;
  std::int32_t WA_FlowDirection = 0;
  std::int32_t WA_HeatExchangerType = 0;
  double WA_SpecificFanPower = 0;
  double WA_PumpElectrcity = 0;
  double WA_StoreLossFactor = 0;
  double WA_WaterHeatingEff = 0;
  double PrivEfficiency = 0; // [%]

protected:
  // The mean of the full- and part-power efficiencies of a solid-fuel test [%].
  double FullAndPartPowerEfficiency() const;
};

// A heating control of table "$371,471".
class THeatingControl : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  THeatingControl(const QString &Table, const QString &TestLine);
  // An empty record.
  THeatingControl() = default;

  // Re-parses the record from a header and line.
  virtual void Update(const QString &Table, const QString &TestLine);
  // "Brand Model Qualifier"; empty for an empty record.
  QString getSummaryStr() const;
  // The control requirements read as a hexadecimal number.
  std::int32_t getHeatGeneratorControlRequirementsAsInt() const;

  const QString &Brand() const { return FBrand; }
  std::int32_t ControllerType() const { return FControllerType; }
  std::int32_t DelayedStart() const { return FDelayedStart; }
  double EfficiencyAdjustmentForBoiler() const { return FEfficiencyAdjustmentForBoiler; }
  const QString &Firstyear() const { return FFirstyear; }
  std::int32_t Fuel() const { return FFuel; }
  const QString &HeatGeneratorControlRequirements() const {
    return FHeatGeneratorControlRequirements;
  }
  std::int32_t HeatingControlStatus() const { return FHeatingControlStatus; }
  std::int32_t HeatingSystemCategory() const { return FHeatingSystemCategory; }
  double HoursHeatingOff() const { return FHoursHeatingOff; }
  std::int32_t Index() const { return FIndex; }
  const QString &Lastyear() const { return FLastyear; }
  const QString &Manu() const { return FManu; }
  std::int32_t ManuRef() const { return FManuRef; }
  const QString &Model() const { return FModel; }
  const QString &OriginalStr() const { return FOriginalStr; }
  const QString &Quaifier() const { return FQuaifier; }
  const QString &TableStr() const { return FTableStr; }
  const QString &Updated() const { return FUpdated; }

protected:
  QString FBrand;
  std::int32_t FControllerType = 0;
  std::int32_t FDelayedStart = 0;
  double FEfficiencyAdjustmentForBoiler = 0;
  QString FFirstyear;
  std::int32_t FFuel = 0;
  QString FHeatGeneratorControlRequirements;
  std::int32_t FHeatingControlStatus = 0;
  std::int32_t FHeatingSystemCategory = 0;
  double FHoursHeatingOff = 0;
  std::int32_t FIndex = 0;
  QString FLastyear;
  QString FManu;
  std::int32_t FManuRef = 0;
  QString FModel;
  QString FOriginalStr;
  QString FQuaifier;
  QString FTableStr;
  QString FUpdated;

  // FManu to FLastyear, as both control layouts have them.
  static const TFieldRow<THeatingControl> MakerAndModelFields[6];

private:
  static const TFieldRow<THeatingControl> LineFields[];
};

// Heat pumps of the 2009 and 2012 databases.
class THeatPump2009 : public TProductRecordHead {
public:
  // Tables "$361,462" and "$362,464". A field that does not read is -1; raises
  // EProductCountError for a plant-size block larger than the rest of the line.
  THeatPump2009(const QString &Table, const QString &TestLine);
  ~THeatPump2009() override = default;

  // [air-flow rate][plant size ratio], both from 1; index 0 unused.
  using TPlantSizeArray = std::vector<std::vector<double>>;

  QString FHeatingDuration;
  QString ControlCapabilities;
  QString TableStr;
  std::int32_t Status = 0;
  QString APMVersionNumber;
  QString Manu;
  std::int32_t DataQuality = 0;
  std::int32_t Fuel = 0;
  std::int32_t EmitterType = 0;
  std::int32_t FlueType = 0;
  std::int32_t HeatSource = 0;
  std::int32_t ServiceProvision = 0;
  std::int32_t HWVessel = 0;
  double VesselVolume = 0;
  double VesselHeatLoss = 0;
  double VesselHeatExchangerArea = 0;
  QString EnergyEfficiencyClass;
  double zWaterHeatingEfficiency_Schedule2 = 0;
  double NetSpecificElectricityConsumed_Schedule2 = 0;
  double WaterHeatingEfficiency_Schedule3 = 0;
  double NetSpecificElectricityConsumed_Schedule3 = 0;
  std::int32_t Reversible = 0;
  double EER = 0;
  double MaximumOutput = 0;
  QString MEV_or_MVHR_ProductIndex;
  std::int32_t CompensatorEffect = 0;
  std::int32_t SeparateCirculator = 0;
  std::int32_t NumberOfAirFlowRates = 0;
  double Air_flow_rate_1 = 0;
  double Air_flow_rate_2 = 0;
  double Air_flow_rate_3 = 0;
  std::int32_t Number_of_plant_size_ratios = 0;
  QString PlantSizeData;
  TPlantSizeArray HeatPumpPlantSizeRatios;
  TPlantSizeArray HeatPumpSpaceHeatingEffs;
  TPlantSizeArray HeatPumpNetSpecificEllecConsumedSpaceHeating;
  TPlantSizeArray HeatPumpRunningHours;

protected:
  THeatPump2009() = default;
};

// Centralised mechanical extract or balanced ventilation units.
class TCentralMEV_MVHR : public TProductRecordHead {
public:
  // Table "$321,421". A field that does not read is -1; raises EProductCountError for more
  // tested configurations than the rest of the line holds.
  TCentralMEV_MVHR(const QString &Table, const QString &TestStr);
  // A blank record.
  TCentralMEV_MVHR() = default;
  ~TCentralMEV_MVHR() override = default;

  // Specific fan power [W/(l/s)] and heat-recovery efficiency [%] of the tested configuration
  // for that number of wet rooms, read from the raw line: fields 4n + 10 and 4n + 11 (from 1).
  // A field that is not a number gives what of it reads as one, an empty field 0.
  virtual double zgetSPF(int NumberOfWetRooms) const;
  virtual double getEfficiency(int NumberOfWetRooms) const;

  QString TableStr;
  QString ManuName;
  std::int32_t MainType = 0;
  std::int32_t DuctingType = 0;
  std::int32_t ExhaustConfigsTested = 0;
};

class TCentralMEV_MVHR_2009 : public TCentralMEV_MVHR {
public:
  // Tables "$321,425" and "$323,426"; as TCentralMEV_MVHR.
  TCentralMEV_MVHR_2009(const QString &Table, const QString &TestStr);
  // A blank record.
  TCentralMEV_MVHR_2009() = default;

  // Field (from 1) of the last tested configuration whose first field, its number of wet
  // rooms, is NumberOfWetRooms; -1 when none is. Blocks of five fields from field 16, of six
  // from field 18 for "$323,426".
  int getOffsetToTestConfig(int NumberOfWetRooms) const;
  // Fields 3 and 4 after that offset (4 and 5 for "$323,426"). Without a tested configuration
  // for that number of wet rooms both give 0: no value, rather than another field of the line.
  double zgetSPF(int NumberOfWetRooms) const override;
  double getEfficiency(int NumberOfWetRooms) const override;

  std::int32_t IntegralOnly = 0;
  std::int32_t TestDuctSize = 0;
  std::int32_t SummerByPass = 0;
  QString TestFlowRatesBasis;
  std::int32_t CentralMEV_StatusFlag = 0;
};

// Decentralised mechanical extract ventilation.
class TDeCentralMEV : public TProductRecordHead {
public:
  // Table 322 in format 422. Never raises: a field that does not read is -1.
  explicit TDeCentralMEV(const QString &StringToParse);
  // A blank record.
  TDeCentralMEV() = default;
  ~TDeCentralMEV() override = default;

  // Value of configuration n (from 1) read from the raw line: field 3(n - 1) + 15 (from 1),
  // read as zgetSPF reads.
  virtual double getEfficiency(int NumberOfWetRooms) const;

  QString ManuName;
  std::int32_t MainType = 0;
  std::int32_t DuctingType = 0;
  std::int32_t ConfigsTested = 0;
};

class TDeCentralMEV_2009 : public TDeCentralMEV {
public:
  // Tables "$322,424" and "$322,427". Never raises: a field that does not read is -1.
  TDeCentralMEV_2009(const QString &Table, const QString &PassedStringToParse);
  // A blank record.
  TDeCentralMEV_2009() = default;

  // Field 4(n - 1) + 15, one further for "$322,427".
  double getEfficiency(int NumberOfWetRooms) const override;

  QString TableStr;
  std::int32_t DeCentralMEV_StatusFlag = 0;
};

// A boiler of the SAP 2001 boiler database (table 101 of bedf.dat).
class TBoiler : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  explicit TBoiler(const QString &StringToParse);
  // A blank record.
  TBoiler() = default;

  QString OriginalStr;
  std::int32_t Index = 0;
  std::int32_t ManuRef = 0;
  QString Manu;
  QString Model;
  QString Quaifier;
  QString ID;
  QString Firstyear;
  QString Lastyear;
  std::int32_t Fuel = 0;
  std::int32_t Mounting = 0;
  std::int32_t Exposure = 0;
  std::int32_t Maintype = 0;
  std::int32_t Condensing = 0;
  std::int32_t FlueType = 0;
  std::int32_t FanAssist = 0;
  double OutputLo = 0; // [kW]
  double OutputHi = 0; // [kW]
  QString Band;
  QString BoilerClass;
  double Efficiency = 0; // [%]
  std::int32_t Category = 0;
  std::int32_t TestGas = 0;
  double Equation = 0;
  std::int32_t Ignition = 0;
  std::int32_t Burner = 0;
  double Elect1 = 0;
  double Elect2 = 0;
  std::int32_t StoreType = 0;
  std::int32_t LossInTest = 0;
  std::int32_t SepStore = 0;
  double StoreVol = 0; // [litres]
  double InsThick = 0; // [mm]
  std::int32_t InsType = 0;
  double Temp = 0; // read as a whole number
  double StoreLoss = 0;
  std::int32_t KeepHot = 0;
  std::int32_t khTimer = 0;
  double khPower = 0;
  QString Updated;
};

// A community heat network of the 2012 database ("$501,601"). After the fixed fields the line
// holds one group of GroupsFieldCount fields per heat source, kept unparsed in GroupValuesStr.
class TComHeatingNetwork : public TProductLineRecord {
public:
  // Never raises: a field that does not read is -1.
  TComHeatingNetwork(const QString &Table, const QString &TestLine);
  // A blank record.
  TComHeatingNetwork() = default;

  // "ValidityEndDate Description"; empty for a blank record.
  QString getSummaryStr() const;

  // Heat source g (from 0): field OffsetToGroups + g * GroupsFieldCount + k (from 1) of
  // GroupValuesStr, k = 0 to 7 in this order. Past the line: 0 or empty.
  std::int32_t getHeatSourceCode(int g) const;
  std::int32_t getFuelCode(int g) const;
  QString getFuelDescription(int g) const;
  double getHeatEff(int g) const;  // [%]
  double getPowerEff(int g) const; // [%]
  double getHeatFraction(int g) const;
  double getEmmFactor(int g) const; // [kg/kWh]
  double getFuelFactor(int g) const;

  std::int32_t OffsetToGroups = 1;
  std::int32_t GroupsFieldCount = 8;
  QString TableStr;
  QString GroupValuesStr;
  QString OriginalStr;
  QString Year;
  QString ValidityEndDate;
  QString CommunityHeatNetworkVersionNumber;
  QString Updated;
  QString Description;
  double DistributionLossFactor = 0;
  double PumpingElectricalEnergyPerDwelling = 0; // [kWh/year]
  std::int32_t Index = 0;
  std::int32_t ServiceProvision = 0;
  std::int32_t ProvisionalOrActualData = 0;
  std::int32_t NumberOfHeatSources = 0;
  QString CommunityHeatNetworkName;
  QString Postcode;
  QString Locality;
  QString Town;
  QString AdministrativeArea;
  QString DateOfInitialOperation;
  QString TotalNumberOfDwellingsIncluded;
  QString NumberOfFlats;
  QString NondomesticFloorAreaConnected;
  QString TotalNumberOfExistingDwellings;

private:
  // The field of heat source g at k.
  QString GroupField(int g, int k) const;
};

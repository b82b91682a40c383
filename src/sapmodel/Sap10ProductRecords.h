#pragma once
// The product records of the SAP 10 product-characteristics database: boilers, storage
// heaters and warm-air systems, heat pumps, heating controls, central and decentralised
// mechanical ventilation, heat networks and flue-gas heat recovery. Each keeps its table
// header (TableStr) and raw line (OriginalStr) so that it can be rebuilt from those two texts.

#include "OlderProductRecords.h"
#include "uBoiler2009.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Flue-gas heat recovery ("$313,413", "$313,414" and the older "$312,412").
class TFGHR : public TProductRecordHead {
public:
  // An empty line gives an empty record. Unreadable numbers are -1; raises EProductCountError
  // for more equations than the rest of the line holds.
  TFGHR(const QString &Table, const QString &TestLine);
  TFGHR() = default;

  // The equations either side of the space-heating demand Qspm [kWh/year].
  void getCoefs(double Qspm, bool InInstCombiWithOUTKeepHot, double &a_below, double &b_below,
                double &c_below, double &Qspm_below, double &a_above, double &b_above,
                double &c_above, double &Qspm_above) const;
  QString getSummaryStr() const;
  bool IsPhotoVoltaic() const { return PhotovoltaicModule == 1; }

  QString TableStr;
  QString Manu;
  QString ApplicableBoilerTypes;
  std::int32_t ApplicableFuel = 0;
  std::int32_t TestFuel = 0;
  std::int32_t IntegralOnly = 0;
  std::int32_t HeatStore = 0;
  double HeatStoreTotalVolume = 0;
  double HeatStoreRecaputuredVolume = 0;
  double HeatStoreLossRate = 0;
  double DirectTotalHeatTecovered = 0;
  double DirectUsefulHeatRecovered = 0;
  double PowerConsumption = 0;
  std::int32_t PhotovoltaicModule = 0;
  double CableLoss = 0;
  std::int32_t NumberOfEquations = 0;
  // 7 per equation, numbered from 1 (element 0 unused): threshold, a, b, c for an
  // instantaneous combi without keep-hot, then a, b, c for other cases.
  std::vector<double> Coefficients;
  std::int32_t FGHR_StatusFlag = 0;
};

enum TCommunityHeatingUse : std::uint8_t {
  chuNotSet,
  chuSpaceHeatingOnly,
  chuWaterHeatingOnly,
  chuSpaceAndWaterHeating,
};

class TComHeatingNetwork_DB_SAP10;

class TSubHeatNetwork {
public:
  explicit TSubHeatNetwork(TComHeatingNetwork_DB_SAP10 *aParent) : FParent(aParent) {}

  double DistributionLossFactor() const { return FDistributionLossFactor; }
  void SetDistributionLossFactor(double Value) { FDistributionLossFactor = Value; }
  TComHeatingNetwork_DB_SAP10 *Parent() const { return FParent; }
  const QString &SubNetworkName() const { return FSubNetworkName; }
  void SetSubNetworkName(const QString &Value) { FSubNetworkName = Value; }

private:
  double FDistributionLossFactor = 0;
  TComHeatingNetwork_DB_SAP10 *FParent; // not owned: the network that owns this one
  QString FSubNetworkName;
};

// A heat network of the SAP 10 database with its sub-networks.
class TComHeatingNetwork_DB_SAP10 : public TProductLineRecord {
public:
  // Raises for a malformed number and (EProductCountError) for more sub-networks than the
  // line holds.
  TComHeatingNetwork_DB_SAP10(const QString &Table, const QString &TestStr);
  TComHeatingNetwork_DB_SAP10(const TComHeatingNetwork_DB_SAP10 &) = delete;
  TComHeatingNetwork_DB_SAP10 &operator=(const TComHeatingNetwork_DB_SAP10 &) = delete;

  const std::vector<std::unique_ptr<TSubHeatNetwork>> &SubHeatNetworkList() const {
    return FSubHeatNetworkList;
  }
  std::int32_t Status() const { return FStatus; }
  TCommunityHeatingUse CommunityHeatingUse() const { return GetCommunityHeatingUse(); }
  QString CommunityHeatingUseDescription() const { return GetCommunityHeatingUseDescription(); }
  TCommunityHeatingUse GetCommunityHeatingUse() const;
  QString GetCommunityHeatingUseDescription() const;

  std::int32_t OffsetToGroups = 1;
  std::int32_t GroupsFieldCount = 8;
  QString TableStr;
  QString OriginalStr;
  QString Year;
  QString ValidityEndDate;
  QString CommunityHeatNetworkVersionNumber;
  QString Updated;
  QString Description;
  std::int32_t Index = 0;
  // 1 space and water heating, 3 space heating only, 4 water heating only.
  std::int32_t ServiceProvision = 0;
  std::int32_t ProvisionalOrActualData = 0;
  QString CommunityHeatNetworkName;
  QString Postcode;
  QString Locality;

private:
  std::vector<std::unique_ptr<TSubHeatNetwork>> FSubHeatNetworkList;
  std::int32_t FStatus = 0;

  static const TFieldRow<TComHeatingNetwork_DB_SAP10> LineFields[];
};

// The text of a heat-network use ("Not set", "Space heating only", ...).
QString CommunityHeatingUseDescription(TCommunityHeatingUse Use);

class THeatingControlSAP10 : public THeatingControl {
public:
  THeatingControlSAP10(const QString &Table, const QString &PassedStringToParse);
  // An empty record: how a dwelling holds the absence of a control product.
  THeatingControlSAP10() = default;

  // Stores the header and line and re-parses; raises for a malformed number.
  void Update(const QString &Table, const QString &TestLine) override;

  double AdditionalHoursHeatingOffZone1() const { return FAdditionalHoursHeatingOffZone1; }
  double AdditionalHoursHeatingOffZone2() const { return FAdditionalHoursHeatingOffZone2; }
  std::int32_t EcodesignCategory() const { return FEcodesignCategory; }
  std::int32_t HeatingControlType() const { return FHeatingControlType; }
  std::int32_t IndexNumberOfFuel() const { return FIndexNumberOfFuel; }
  std::int32_t IndexNumberOfMasterModel() const { return FIndexNumberOfMasterModel; }
  void SetIndexNumberOfMasterModel(std::int32_t Value) { FIndexNumberOfMasterModel = Value; }
  double TemperatureReductionZone1() const { return FTemperatureReductionZone1; }
  double TemperatureReductionZone2() const { return FTemperatureReductionZone2; }

private:
  double FAdditionalHoursHeatingOffZone1 = 0;
  double FAdditionalHoursHeatingOffZone2 = 0;
  std::int32_t FEcodesignCategory = 0;
  std::int32_t FHeatingControlType = 0;
  std::int32_t FIndexNumberOfFuel = 0;
  std::int32_t FIndexNumberOfMasterModel = 0;
  double FTemperatureReductionZone1 = 0;
  double FTemperatureReductionZone2 = 0;

  static const TFieldRow<THeatingControlSAP10> LineFields[];
};

class TDeCentralMEV_SAP10 : public TDeCentralMEV_2009 {
public:
  // Parsed only when Table is not empty; raises for a malformed number.
  TDeCentralMEV_SAP10(const QString &Table, const QString &PassedStringToParse);
  TDeCentralMEV_SAP10() = default;

  std::int32_t IndexNumberOfMasterModel() const { return FIndexNumberOfMasterModel; }

private:
  std::int32_t FIndexNumberOfMasterModel = 0;

  static const TFieldRow<TDeCentralMEV_SAP10> LineFields[];
};

class TExhaustConfigTested {
public:
  TExhaustConfigTested(std::int32_t aNumAdditionalWetRooms, double aNominalTestFlow,
                       double aSpecificFanPower, double aHeatExchangerEfficiency)
      : FNumAdditionalWetRooms(aNumAdditionalWetRooms), FNominalTestFlow(aNominalTestFlow),
        FSpecificFanPower(aSpecificFanPower), FHeatExchangerEfficiency(aHeatExchangerEfficiency) {}

  std::int32_t NumAdditionalWetRooms() const { return FNumAdditionalWetRooms; }
  double NominalTestFlow() const { return FNominalTestFlow; }
  double SpecificFanPower() const { return FSpecificFanPower; }
  double HeatExchangerEfficiency() const { return FHeatExchangerEfficiency; }

private:
  std::int32_t FNumAdditionalWetRooms;
  double FNominalTestFlow;
  double FSpecificFanPower;
  double FHeatExchangerEfficiency;
};

class TCentralMEV_MVHR_SAP10 : public TCentralMEV_MVHR_2009 {
public:
  // Parsed only when Table is not empty; raises for a malformed number in the head and
  // (EProductCountError) for more tested configurations than the line holds. A tested
  // configuration that does not read is left out.
  TCentralMEV_MVHR_SAP10(const QString &Table, const QString &TestStr);
  TCentralMEV_MVHR_SAP10() = default;

  std::int32_t IndexNumberOfMasterModel() const { return FIndexNumberOfMasterModel; }
  const std::vector<std::unique_ptr<TExhaustConfigTested>> &ExhaustConfigsTestedList() const {
    return FExhaustConfigsTestedList;
  }

private:
  std::int32_t FIndexNumberOfMasterModel = 0;
  std::vector<std::unique_ptr<TExhaustConfigTested>> FExhaustConfigsTestedList;

  static const TFieldRow<TCentralMEV_MVHR_SAP10> LineFields[];
};

class TBoilerSap10 : public TBoiler2009 {
public:
  // Raises "Unhandled Table %s" for a header it does not know, and for a malformed number;
  // an empty header gives an empty record.
  TBoilerSap10(const QString &Table, const QString &TestLine);
  TBoilerSap10() = default;

private:
  // The warm-air layout keeps what it read when a field stops the reading.
  void LoadWarmAirTable();
};

class THeatPumpSAP10 : public THeatPump2009 {
public:
  // A line that stops reading keeps what was read (the raw line goes to the diagnostic log),
  // except that a malformed index raises, and so does a plant-size block larger than the line
  // (EProductCountError). An empty line gives an empty record.
  THeatPumpSAP10(const QString &Table, const QString &PassedStringToParse);
  THeatPumpSAP10() = default;

  std::int32_t getControlCompatibilitiesAsInt() const;

  std::int32_t CombinedElecHeatPumpBoilerPackage() const {
    return FCombinedElecHeatPumpBoilerPackage;
  }
  std::int32_t IndexNumberOfBoilerWithinCombined() const {
    return FIndexNumberOfBoilerWithinCombined;
  }
  std::int32_t IndexNumberOfFuel() const { return FIndexNumberOfFuel; }
  std::int32_t IndexNumberOfMasterModel() const { return FIndexNumberOfMasterModel; }
  void SetIndexNumberOfMasterModel(std::int32_t Value) { FIndexNumberOfMasterModel = Value; }
  const QString &WeatherCompensationControl() const { return FWeatherCompensationControl; }

private:
  std::int32_t FCombinedElecHeatPumpBoilerPackage = 0;
  std::int32_t FIndexNumberOfBoilerWithinCombined = 0;
  std::int32_t FIndexNumberOfFuel = 0;
  std::int32_t FIndexNumberOfMasterModel = 0;
  QString FWeatherCompensationControl;

  // Fields 1 to 34, and 35 to 58 that a heat pump for water heating only does not have.
  static const TFieldRow<THeatPumpSAP10> LineFields[];
  static const TFieldRow<THeatPumpSAP10> SpaceHeatingFields[];

  void ReadPlantSizes(TFieldCursor &f);
};

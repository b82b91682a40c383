#pragma once
// The heat-generator record of the SAP 2009 and SAP 2012 product databases: gas, oil and
// solid-fuel boilers, range cookers, micro-cogeneration, warm-air systems and electric
// storage heaters, built from a table header and one product line.

#include "OlderProductRecords.h"
#include "Sap_Var.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class TFGHR;

class TBoiler2009 : public TBoiler2005 {
public:
  // Parses TestLine by the layout of Table; an unknown header leaves the head only. A field
  // that does not read is -1; raises EProductCountError only for more plant sizes than the
  // rest of the line holds.
  TBoiler2009(const QString &Table, const QString &TestLine);

  // Space-heating efficiency [%] for a season.
  double getSpaceEfficiency(Seasons Season) const;
  bool getHasIntegralFGHRInDatabase() const;
  bool zgetHasIntegralFGHRInDatabaseWithSubsiduary() const;
  // A new record of the boiler's integral flue-gas heat-recovery unit (the caller owns it), or
  // null: from the loaded 2009 and 2012 list, for a SAP 10 gas or oil boiler ("$105,211") from
  // the SAP 10 list under "$313,414".
  TFGHR *getIntegralFGHRInDatabase() const;
  std::int32_t getControlCompatibilitiesAsInt() const;

  std::int32_t Boiler2009Status = 0;
  QString ControlCapabilities;
  double HotWaterEfficiency2 = 0;
  double StorageHeaters_StorageCapacity = 0;
  double StorageHeaters_OutputPower = 0;
  double StorageHeaters_BoostOutput = 0;
  double StorageHeaters_HeatRetention = 0;
  std::int32_t StorageHeaters_HighHeatRetention = 0;
  QString SubsiduaryType;
  QString SubsiduaryTypeTable;
  QString SubsiduaryTypeIndex;
  QString khPowerAsStr;
  double AnnualSeasonalEfficiency = 0;
  double SAPWinterSeasonalEfficiency = 0;
  double SAPSummerSeasonalEfficiency = 0;
  double HotWaterEfficiency = 0;
  double SAP2005SeasonalEfficiency = 0;
  double StoreSolarVol = 0;
  double FuelEnergyForHWTest1 = 0;
  double ElectricalEnergyForHWTest1 = 0;
  double RejectedEnergy_R1_inHWTest1 = 0;
  double StorageLossFactor_F1 = 0;
  double FuelEnergyForHWTest2 = 0;
  double ElectricalEnergyForHWTest2 = 0;
  double RejectedEnergy_R2_inHWTest2 = 0;
  double StorageLossFactorF2 = 0;
  double StorageLossFactorF3 = 0;
  double WaterHeatingEfficiency = 0;
  std::int32_t FuelFeed = 0;
  std::int32_t TestCorrectionForLPG = 0;
  std::int32_t SeparateDHWTests = 0;
  QString EnergyEffClass;
  QString HeatingDuration;
  QString AMPVersionNumber;
  std::int32_t ServiceProvision = 0;
  std::int32_t HWVessel = 0;
  std::int32_t NumberOfPlantSizes = 0;
  double WaterHeatingEffSch2 = 0;
  double WaterHeatingEffSch3 = 0;
  double NetSpecificEllecConsumedSch2 = 0;
  double NetSpecificEllecConsumedSch3 = 0;
  std::vector<double> CogenPlantSizeRations;
  std::vector<double> CogenSpaceHeatingEffs;
  std::vector<double> CogenNetSpecificEllecConsumedSpaceHeating;

protected:
  // For descendants that parse their own formats.
  TBoiler2009() = default;
};

// Finds a line of the loaded flue-gas heat-recovery products: the first record with that Index
// and table header in the list of the 2009 and 2012 databases, or for "$313,414" in the SAP 10
// list; false when there is none. The product databases register it while their lists exist;
// without it no integral unit is found.
using TFindFGHR2009LineHook =
    std::function<bool(int Index, const QString &Table, QString &OriginalStr)>;
void SetFindFGHR2009LineHook(TFindFGHR2009LineHook Hook);

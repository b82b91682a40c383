#pragma once
// A waste water heat recovery system of the product database (tables "$351,451", "$353,453"
// and "$353,454"), read from its product line, which it keeps. The dwelling holds its two
// systems through the model's seams; RegisterWWHRSeams gives the seams this class.

#include "OlderProductRecords.h"

#include <QString>
#include <cstdint>

class TWWHR : public TProductRecordHead {
public:
  TWWHR() = default;
  // Never raises: a field that does not read is -1 (the electricity consumption 0).
  TWWHR(const QString &Table, const QString &TestLine) { Update(Table, TestLine); }

  // Re-reads the record from a line laid out as the table gives.
  void Update(const QString &Table, const QString &TestLine);
  // Brand, model, qualifier, efficiency and utilisation; empty for a blank record.
  QString getSummaryStr() const;
  bool IsInstantaneous() const { return WWHRInstantaneousOrStorage == 1; }
  bool IsStorage() const { return WWHRInstantaneousOrStorage == 2; }

  QString TableStr;
  QString Manu;
  double MixerShowerEfficiency = 0; // [%]; -1 when the line gives none
  double MixerShowerUtilisationFactor = 0;
  std::int32_t WWHRInstantaneousOrStorage = 0; // 1 instantaneous, 2 storage
  double WWHRWasteWaterFraction = 0;
  QString WWHRSystemType;
  QString WWHRStorageType;
  QString WWHRTestDedicatedVolume;
  QString WWHRLowDedicatedVolume;
  QString WWHRHighDedicatedVolume;
  double WWHRElectricityConsumption = 0; // [kWh/year]
  std::int32_t WWHR_StatusFlag = 0;
};

// Makes, copies and frees the dwelling's WWHRS records and answers the model's kind and
// storage-type questions with this class.
void RegisterWWHRSeams();

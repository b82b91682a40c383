#pragma once
// Water-efficiency calculation of a new dwelling: the estimated water use in litres per person
// per day from the sanitary fittings installed, with a pass below 126.

#include "OwnedStringList.h"
#include "Sap_Var.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One sanitary fitting or appliance.
class TPlumbingItem {
public:
  PlumbingTypes PlumbingType = id_Undefined_PlumbingType;
  QString PlumbingMake, PlumbingModel, PlumbingRoom, PlumbingRef, PlumbingDescription;
  double PlumbingWaterUsage = 0; // capacity, flushing volume or flow rate in the type's unit
  std::int32_t PlumbingWaterQuatity = 0;

  double getUseFactor() const;
  double getFixedUsage() const; // [litres/person/day]
  // Use factor x usage x quantity, plus the fixed use once.
  double getInstallationWaterUsage() const;
  // "ttt|room|make|model": the item's key in its calculation's list.
  QString getSortationString() const;
  QString getFullDescription() const;
};

// Unit-of-measure text and group heading of a plumbing type (empty for undefined or unknown).
QString PlumbingUnitText(int plumbingType);
QString PlumbingTypeName(int plumbingType);

class TWaterCalculation {
public:
  TWaterCalculation(const QString &NewName, const QString &NewDescription);
  TWaterCalculation(const TWaterCalculation &) = delete;
  TWaterCalculation &operator=(const TWaterCalculation &) = delete;

  void WaterRecalc();
  std::int32_t getWaterUsage();
  bool getWaterUsagePass();
  QString getWaterUsageStr(bool incUnits);
  // Rebuilds the result rows and returns their number.
  int getCalculationResultStringsCount();
  void AddCalculationResultString(const QString &s0, const QString &s1, const QString &s2,
                                  const QString &s3, const QString &s4, const QString &s5,
                                  const QString &s6, int st0, int st1, int st2, int st3, int st4,
                                  int st5);

  QString WaterCalculationName, WaterCalculationDescription;
  std::array<QString, 6> WaterClient;      // lines 1..6 at [0..5]
  std::array<QString, 6> WaterProjectStrs; // lines 1..6 at [0..5]
  QString WaterProjectDate, WaterProjectRef, WaterClientTel, WaterClientFax, WaterClientEmail;
  std::int32_t NumberOfOcupants = 0;
  double m2RainCollectionArea = 0, RainYieldCoef = 0, RainFallRate = 0, DailyRainCollection = 0,
         UserEnteredDailyRainCollection = 0;
  // Unsorted, in the order the items were added; whoever changes it sets NeedsWaterRecalc.
  TOwnedStringList<TPlumbingItem> PlumbingItems{false, TDuplicates::dupAccept};
  bool NeedsWaterRecalc = true;
  QStringList CalculationResultStrings;
  std::int32_t WaterUsage = 0; // [litres/person/day], rounded
};

// Today as "d mmmm yyyy" in the user's locale.
QString TodayAsProjectDate();

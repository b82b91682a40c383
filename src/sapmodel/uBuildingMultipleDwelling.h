#pragma once
// Groups of SAP 10 dwellings assessed together: floor-area-weighted averages of the members'
// emission rates and fabric energy efficiencies, pass or fail, and checks on the set.
// uBuilding.h includes it after the dwelling classes.

#include "uBuilding.h"

#include <QString>
#include <functional>
#include <vector>

class TCalcItem;

class TBaseMultipleDwelling : public TBuilding {
public:
  TBaseMultipleDwelling();
  // Frees the list, never the members: the project owns every dwelling.
  ~TBaseMultipleDwelling() override = default;

  // The members in the order they were added; not owned.
  std::vector<TBuilding *> &DwellingsCollection() { return FDwellingsCollection; }
  const std::vector<TBuilding *> &DwellingsCollection() const { return FDwellingsCollection; }
  bool isDirty() const { return FisDirty; }
  void SetisDirty(bool Value) { FisDirty = Value; }

private:
  std::vector<TBuilding *> FDwellingsCollection;
  bool FisDirty = false;
};

class TSAP10MultipleDwelling : public TBaseMultipleDwelling {
public:
  double getTotalFloorArea();
  double GetTotalDwellingsFloorArea() { return getTotalFloorArea(); }
  double TotalDwellingsFloorArea() { return GetTotalDwellingsFloorArea(); }
  // Each average recomputes its sums from the members; a result text that is not a number
  // raises EConvertError.
  double getAverageDER();
  double getAverageTER();
  double getAverageDFEE();
  double getAverageTFEE();
  bool getDERPassFailAsBool();
  bool getDFEEPassFailAsBool();
  QString getDERPassFail();
  QString getDFEEPassFail();
  int GetDwellingsWithErrors() const;
  int DwellingsWithErrors() const { return GetDwellingsWithErrors(); }
  bool GetCountriesMatch() const;
  bool CountriesMatch() const { return GetCountriesMatch(); }
  bool getShowTFEEandDFEE() const;

private:
  double GetTotalDERxFloorArea();
  double GetTotalTERxFloorArea() const;
  double GetTotalDFEExFloorArea();
  double GetTotalTFEExFloorArea();

  double FTotalDERxFloorArea = 0;
  double MultipleDwellingsTotalFloorArea = 0;
  double FTotalTFEExFloorArea = 0;
  double FTotalDFEExFloorArea = 0;
};

// What a group reads of a member's last calculation result. The calculation-result module
// registers it; until then a member has no valid result and its texts are empty.
struct TCalcItemResults {
  QString FDER;
  QString FTER;
  QString FDFEE;
  QString FTFEE;
  bool IsValid = false;
};
using TCalcItemResultsHook = std::function<TCalcItemResults(const TCalcItem *)>;
void SetCalcItemResultsHook(TCalcItemResultsHook Hook);
// A member's results as the group reads them; raises std::runtime_error for a member that is
// not a SAP 10 dwelling.
TCalcItemResults MemberCalcItemResults(const TBuilding *Member);

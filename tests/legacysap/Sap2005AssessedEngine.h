#pragma once
// An engine for the tests of an assessed dwelling's own steps: the worksheet, then the checklist
// values, target and ratings dwellings and the zero-carbon assessment, unless the worksheet ran
// the companions itself. A test may adjust each dwelling's results after its worksheet.

#include "Sap2005Assessed.h"
#include "uBuilding.h"

#include <functional>

namespace sap2005test {

using TAfterWorksheet = std::function<void(TSAP_V98_Dwelling &, TSap2005Run &)>;

inline TAfterWorksheet &AfterWorksheetHook() {
  static TAfterWorksheet hook;
  return hook;
}

inline void RegisterAssessedTestEngine(TAfterWorksheet AfterWorksheet = {}) {
  AfterWorksheetHook() = std::move(AfterWorksheet);
  TSAP_V98_Dwelling::RegisterSap2005Engine(
      [](TSAP_V98_Dwelling &dw, bool First, bool Price, bool Supress) {
        static int companionRuns = 0;
        const bool assessed = dw.V98SAPType == ActualDER_V98SAPTypes;
        if (!assessed)
          ++companionRuns;
        const int before = companionRuns;
        const bool substituted =
            assessed && dw.Country == id_Scotland &&
            dw.SAP_V9x_Data()->SecondHeatingGroup == id_UndefinedHeatingSystemGroup;
        TSap2005Run run(dw, First, Price, Supress);
        RunSap2005Worksheet(run);
        if (AfterWorksheetHook())
          AfterWorksheetHook()(dw, run);
        if (assessed && companionRuns == before) {
          AssessedDwellingSteps(run, substituted);
          ZeroCarbonStep(run);
        }
      });
}

} // namespace sap2005test

#pragma once
// The EPC improvement measures of a SAP 2009/2012 dwelling, worked out on one of its improved
// companions: low-energy lighting, solar water heating, 2.5 kWp of photovoltaics and a wind
// turbine, each applied on top of the measures already kept, recalculated, and kept when it is
// worth recommending. The improved EPC-costs companion keeps the measures its sibling, the
// improved companion, kept.

#include "uV99CalcContext.h"

#include <QString>
#include <functional>
#include <memory>

class IProgress;
class TSAP_V99_Dwelling;

// The product-database table of the indicative costs of the measures.
inline constexpr const char *ImprovementCostTable = "$181,283";

// What the evaluation uses besides the companion.
struct TV99ImprovementContext {
  // The second-main-heating companion of the evaluated companion's parent; null when none.
  TSAP_V99_Dwelling *SecondMainHeating = nullptr;
  IProgress *Progress = nullptr; // null shows nothing
  int PrintMode = 0;             // 6 skips the evaluation
  // Recalculates the companion; empty runs TSAP_V99_Dwelling::RecalcV99.
  std::function<void(TSAP_V99_Dwelling &, const TV99RecalcArgs &)> Recalc;
  // The indicative cost text of a measure's code for a count; empty reads the product
  // database's table ImprovementCostTable.
  std::function<QString(const QString &Code, double Count)> CostText;
};

// What the application registers: its progress window and the print mode.
struct TV99ImprovementServices {
  std::shared_ptr<IProgress> Progress;
  std::function<int()> PrintMode;
};
TV99ImprovementServices &V99ImprovementServices();

// The total annual energy cost the savings are counted from [pounds/year].
double V99TotalAnnualEnergyCost(const TSAP_Data &d);

// Evaluates the four measures on C (a companion of kind 9 or 10). QuietMode is set while it
// runs and put back on every exit; an exception of a recalculation passes to the caller.
void EvaluateEPCImprovements(TSAP_V99_Dwelling &C, const TV99ImprovementContext &Context);
// The same with the registered services and the second-main companion of C's parent.
void EvaluateEPCImprovements(TSAP_V99_Dwelling &C);
// Whether EvaluateEPCImprovements(C) recalculates C with the registered print mode, its last
// recalculation building the feature table (print mode 6 skips the evaluation).
bool V99ImprovementsRecalculate();

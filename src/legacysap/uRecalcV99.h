#pragma once
// The SAP 2009/2012 worksheet calculation of one dwelling: the preparation every calculation
// performs, in its fixed order, then the worksheet steps in the order of their table. Steps
// not built yet are present by name and do nothing.

#include "uV99CalcContext.h"

#include <array>

class TSAP_V99_Dwelling;

struct TV99WorksheetStep {
  const char *Name;
  void (*Run)(TV99CalcRun &); // null while the step is not built
};
// The 21 steps in the order the calculation runs them.
const std::array<TV99WorksheetStep, 21> &V99WorksheetSteps();

// Calculates the dwelling (and, for the actual dwelling, its second-main-heating companion
// first). Raises EV99CalcError when a service a step needs is not registered, and
// ESAPCalculationRefused when a heating system or control is not installed, its row lacks a
// value the worksheet reads, or a companion cannot be calculated; the registered engine then
// stores no result (RunRefusableCalculation).
void RecalcV99(TSAP_V99_Dwelling &Dwelling, const TV99RecalcArgs &Args);

// The preparation alone (steps 1 to 12 before the worksheet), for the run given.
void PrepareV99Calculation(TV99CalcRun &Run);

// Makes TSAP_V99_Dwelling::RecalcV99 run this engine.
void RegisterV99Engine();

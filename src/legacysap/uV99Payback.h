#pragma once
// Photovoltaic and wind payback of a SAP 2009/2012 dwelling: the yearly output of its arrays
// and turbine and, when the user asks for it, a month-by-month account of the installation over
// the assessment period (feed-in, export and saved-electricity income, CO2 saved, the
// outstanding cost with interest and the month it is repaid).

struct TV99CalcRun;

inline constexpr double DefaultAssesmentPeriodYears = 25;
inline constexpr double MaxAssesmentPeriodYears = 1000;
inline constexpr double DefaultCO2FactorUsedInDwelling = 0.529; // [kg/kWh]
inline constexpr double DefaultCO2FactorExported = 0.517;       // [kg/kWh]

// Whether the tail of the calculation reaches the payback and the validation: the actual
// dwelling and the standard case of the Code for Sustainable Homes, not asked for ratings only.
bool ReachesPaybackAndValidation(const TV99CalcRun &Run);

// The step: the yearly outputs always, the monthly payback when AB[22] is set. The step does
// nothing for a run that ReachesPaybackAndValidation refuses. An assessment period below one
// year (after 0 became 25) or above MaxAssesmentPeriodYears gets no monthly account: its arrays
// are emptied, the sums and the CO2 saved are 0 and PaybackPeriod is -1.
void PhotovoltaicAndWindPayback(TV99CalcRun &Run);

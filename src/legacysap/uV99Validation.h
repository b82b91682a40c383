#pragma once
// The validation of a SAP 2009/2012 dwelling, the last step of its calculation: missing or
// contradictory inputs become discrepancies, implausible ones anomalies, in the process-wide
// findings list (TAnomaliesSingle), section by section in a fixed order and with fixed texts.
// The findings gate the regulation results: their texts read "n/a" while the list holds any.

#include "uBuilding.h"

#include <QString>
#include <QStringList>

class TAnomaliesSingle;
class TSAP_V99_Dwelling;
struct TV99CalcRun;

// Heat fractions (field 3 of each heat-source line) that add up to 1 within a tolerance.
bool HeatSourceFractionsAddUpToOne(const QStringList &HeatSourceLines);
// True for the condensing boilers' SAP heating codes.
bool isCondensing(int XMLSystemCode);
// "%s %s %s %s %d" of the ventilation maker and the product the dwelling's own VentType uses
// (central MEV/MVHR for 3, 4 and 7, decentralised MEV for 8); empty otherwise, and while that
// product record is the blank one of no product chosen.
QString getMechVentSummaryStr(const TSAP_V99_Dwelling &D, int VentType);

// Clears the findings list and makes every check, in order, into it.
void ValidateV99Dwelling(TSAP_V99_Dwelling &D, TAnomaliesSingle &Findings);

// The step: the validation of the actual dwelling and the standard case outside a ratings-only
// calculation, into the process-wide list (nothing when that list is not live).
void V99Validation(TV99CalcRun &Run);

#pragma once
// The band layout of the compliance report (udmScottishComplianceReport.h) on portrait A4,
// margins 10 mm: the page header with the title, subtitle, watermark, the not-for-submission
// notice and the date; the project information block; one block per section code of the
// DataLines table, each under its heading bar, with the status cell at the right edge ("Pass"
// on green, "Fail" on red, nothing when empty); the page footer with the disclaimer, the page
// number and "Calculated by" with the engine's and the program's versions.
//
// The run-time texts come from the table "RunTime" (MemoTitle,
// MemoNotForBuildingControlSubmission, Memo1b, Memo1c). Headings print only above a block that
// prints a row; "4. Space heating" above any heat-network or heating-system block, the 1a
// heading (with the no-direct-emissions message) above the DER line also without a TER line.
// The maker's logo is not supplied: its place at the top right stays empty.

#include "uBandReport.h"

#include <QColor>

// Heat networks "4-CHS1" .. and main heating systems "4-1" .. get a block each (at least two of
// each, as the printed report has always had).
TBandLayout ScottishComplianceReportLayout(int HeatNetworks, int MainHeatingSystems);

// The same layout for the input data report (udmInputDataReport.h): the fixed title, no subtitle,
// notice or closing remark; after the project information the property details, opening types,
// openings (dataset "Openings": GroupTitle, Value1 .. Value5, a group row per element) and
// thermal bridges; "1. Regulatory Compliance Checks" heads section 1.
TBandLayout InputDataReportLayout(int HeatNetworks, int MainHeatingSystems);

inline const QColor CompliancePassColour{0, 150, 60};
inline const QColor ComplianceFailColour{210, 20, 20};

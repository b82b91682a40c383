#pragma once
// Layout helpers of the condensation sections of the U-value report
// (uUvalueReportCondensation.cpp).

#include <QString>

// The x of the Gc column of condensing interface N (from 1); its Ma column is one width further.
double InterfaceColumnX(int N, double FirstInterfaceColumnX, double ColumnWidth);

// The worst-condensation cell of the older method for a peak build-up [g/m2] in Month (1-12):
// empty up to 0.1, one decimal up to 10, none above.
QString WorstCondensationText(double PeakBuildup, int Month);

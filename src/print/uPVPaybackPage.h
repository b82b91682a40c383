#pragma once
// The PV and wind payback report (report kind 9 for a SAP 2009/2012 dwelling whose input AB[22]
// is set): page 1 the system summary and the input data with notes, page 2 the electricity
// generation chart, page 3 the payback chart and the first year's summary. Every figure is read
// from the worksheet dwelling as the engine's payback step left it.

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class TSAP_V99_Dwelling;

// Draws (or, counting, lays out) page 1, 2 or 3; any other page only the page header.
void PrintPVPaybackPage(int Page);

// Hands the pages to the print run (kind 9 with the payback flag).
void RegisterPVPaybackPage();
void UnregisterPVPaybackPage();

// "n/a" below one month, else "%dy %dm".
QString PaybackPeriodText(int Months);
// The texts of the input data rows; a value outside its table gives an empty text (terrain:
// "n/a").
QString PVPitchText(int Pitch);
QString PVDirectionText(int Direction);
QString PVOvershadingText(int Overshading);
QString WindTerrainText(int Terrain);

// One series of a chart: bars side by side in their category, or a line through the categories.
struct TChartSeries {
  QString Name;
  QColor Colour;
  std::vector<double> Values; // one per category
  bool Bars = true;
};
struct TChart {
  QString XTitle, YTitle;
  QStringList Categories;
  std::vector<TChartSeries> Series;
};
// The generation chart: months January to December, the PV generation of each month of the
// first year and the wind output spread evenly over the year [kWh].
TChart PVGenerationChart(const TSAP_V99_Dwelling &D);
// The payback chart: years 0 to the end of the assessment period, the benefit summed to the end
// of each year against the installed cost [money].
TChart PVPaybackChart(const TSAP_V99_Dwelling &D);
// Draws a chart through the print primitives in a square of 500 by 500 pixels and
// places it from column 0 at the current y, 135 mm wide in its proportion; y goes to its bottom.
void PlaceChart(const TChart &Chart);

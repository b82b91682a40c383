#pragma once
// The page parts every older-version SAP print shares: the project information header, the
// worksheet title, the bold worksheet line, the month rows of the SAP 2009/2012 worksheets, the
// draft marks of certificate previews and the page footer. They draw through the primitives of
// uPrinting.h and so only measure during the counting pass.
//
// Worksheet columns are named as the worksheets name them: column n is PrintState().ColumnX(n +
// 1) (SAPColumn).

#include <QString>
#include <array>
#include <functional>

class TDwelling;
class TSAP_V99_Dwelling;

// Worksheet column n (0 to 18) of the print state.
double &SAPColumn(int n);

// The dwelling or sub-dwelling the worksheet sections print: the part of the print context's
// dwelling for the run's worksheet state (0 the dwelling, 1 the notional dwelling, 2 the ratings
// dwelling ...).
TSAP_V99_Dwelling *GetPrintDwelling();

// " IES iSAP" for a project imported from IES, else empty. This build has no IES import, so no
// project is one.
QString GetIESiSAPSuffix();

// The SAP 2001 engine tells the header the rating of the current SAP 2001 dwelling: its SAP
// rating text, or for a dwelling in Southern Ireland its carbon index rating text.
using TSAP2001RatingText = std::function<QString(TDwelling &Dwelling, bool SouthernIreland)>;
void SetSAP2001RatingText(TSAP2001RatingText Routine);

// The project information header from the current y; leaves y below it, the columns 2 to 5 at
// column 0 + 3.5, 4.5, 5.5 and 6.5 inches and, with ShowRating, the 13-point bold font and its
// line height. Source 0 and 9 read the print context's dwelling or group, 13 its Psi value
// calculation; the rating (and its box) belongs to source 0 only, source 9 leaves its space.
void PrintProjectInformationHeader(bool ShowRating, int Source);

// The frame name of an opening's frame type (0 "n/a" to 8), empty outside the table.
QString OpeningFrameName(int Frame);

// Column := the larger of Column and X + the width of Text followed by "XXX".
void ExtendColumnForText(double &Column, const QString &Text, double X);

// "DRAFT" turned to read upwards across the middle of the page and "PREVIEW - NOT FOR ISSUE" at
// 10 mm and 286 mm from the top of the paper.
void DrawDraftWatermark();

// PrintWorksheetLine in bold; Value4 right-aligned also when a single character; the box number
// always printed when given; nothing at all (y unchanged) when all five texts are empty. The
// Bold argument is not read.
void PrintSAPWorksheetLine(const QString &Label, const QString &Text1, const QString &Value2,
                           const QString &Value3, const QString &Value4, bool Bold,
                           const QString &BoxNo);

// The twelve 13 mm month cells from column 0 with the month names (with Days, the days of each
// month).
void PrintMonthHeaderRow(bool NoClosingGap, bool Days);

// Twelve month cells with values, months First to Last shown (a season over the new year when
// First > Last) and "-" in the others; |v| < 2000 as "%0.2f", else "%0.1f".
void PrintMonthlyRow(const std::array<double, 12> &Values, const QString &BoxNo, int FirstMonth,
                     int LastMonth);
// Whether month M (1 to 12) shows its value in a row of FirstMonth to LastMonth.
bool MonthShown(int M, int FirstMonth, int LastMonth);
// The text of a shown monthly value.
QString MonthlyValueText(double Value);

// The project type names of XMLSAPDataTypeInt 1 to 6; empty for any other value.
QString SAPProjectTypeText(int XMLSAPDataTypeInt);

// The title of a SAP 2009/2012 worksheet kind (0 to 10; 4, 6 and others empty); nothing drawn.
void PrintWorksheetTitle(int WorksheetKind, QString &Title);

// The approval sentence of the footer of report kinds 0, 9 and 14.
QString SAPApprovalText();
// The footer of a SAP print page: version line, "Page n of N", project file name and reference,
// approval text and disclaimer. x, y and the text alignment are left as they were; the font is
// left at 8 points.
void PrintSAPPageFooter(int Page, int ReportKind, bool PVPaybackPage);

// The cylinder rows of the older prints' water heating details, the worksheet label entries
// 216 and 190 to 197: insulation, heater, primary pipework and thermostat of a cylinder, then
// the off-peak immersion. Each row is drawn by Row (label and first value).
struct TCylinderDetails {
  bool HasCylinder = false;
  double InsulationThickness = 0; // [mm]
  int InsulationType = 0;         // Jackets
  int TankHeater = 0;             // HotWaterHeatings
  bool InsulatedPrimary = false;
  bool CylinderStat = false;
  bool OffPeakImmersion = false;
};
void PrintCylinderDetailRows(const TCylinderDetails &Cylinder,
                             const std::function<void(const QString &, const QString &)> &Row);

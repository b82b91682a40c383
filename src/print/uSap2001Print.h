#pragma once
// The SAP 2001 print (report kind 0): 26 sections of the current SAP 2001 dwelling, the
// worksheet (1-12), the additional information pages (13-18), the Part L1 (2002) compliance
// pages (19-24), the SAP summary (25) and the covering letter (26). The print run paginates them
// through PrintSAPSections2001; every printer only reads what the engine left in the dwelling.
//
// Fit result of every printer: true when the next section may follow on the page. The plain
// fit test is "y above the page's bottom limit"; most sections also fit when they began the
// page (a section taller than a page then overflows its own page).

#include <QDateTime>
#include <QString>
#include <functional>

class TDwelling;
class TElement;
class TGlassElementOld;

// One section of the print; a number outside 1 to 26 draws nothing and fits.
bool PrintSAPSections2001(int Section, int Page);

// The SAP 2001 driver registered with the print run (and the SAP 2001 rating text of the
// project information header).
void RegisterSap2001Print();
void UnregisterSap2001Print();

// The moment the age of the boiler database and the letter's date are measured from; tests fix
// it. Empty: now.
using TSap2001PrintClock = std::function<QDateTime()>;
void SetSap2001PrintClock(TSap2001PrintClock Clock);
QDateTime Sap2001PrintNow();
// Whole months from From to To (a month is whole once its day of the month is reached); the
// boiler database's age line shows from twelve.
int WholeMonthsBetween(const QDate &From, const QDate &To);

// The signature picture of the SAP summary pages (settings "SigFileName", "mmSigTop",
// "mmSigLeft", "mmSigWidth"): as named, else in the user data folder, else in the program
// folder. A missing, unreadable, oversized or broken file draws nothing.
void DrawSAPSummarySignature();

// The section printers, in section order.
bool PrintOverallDimensions2001(int Page);
bool PrintVentilationRate2001();
bool PrintHeatLosses2001(int Page);
bool PrintWaterHeatingRequirements2001();
bool PrintInternalGains2001();
bool PrintSolarGains2001(int Page);
bool PrintMeanInternalTemperature2001();
bool PrintDegreeDays2001();
bool PrintSpaceHeatingRequirement2001();
bool PrintFuelCosts2001();
bool PrintSAPRating2001();
bool PrintCO2Emissions2001();
bool PrintConstructionElements2001();
bool PrintDimensionsDetails2001();
bool PrintWaterHeatingDetails2001();
bool PrintOpenings2001(int Page);
bool PrintPrimaryHeatingDetails2001();
bool PrintSecondaryHeatingDetails2001();
bool PrintElementalMethod2001();
bool PrintComplianceIntroduction2001(int Page);
bool PrintElementalRequirements2001();
bool PrintTargetUvalueMethod2001(int Page);
bool PrintCarbonIndexMethod2001();
bool PrintHeatingControls2001();
bool PrintSAPSummary2001(int Page);
bool PrintCoveringLetter2001();

// What the section printers share (uSap2001PrintParts.cpp).
namespace sap2001print {
TDwelling &Dwelling();  // the current SAP 2001 dwelling; raises when there is none
double BoxValue(int n); // element n (1 to 139) of the worksheet array: box (n + 6)
bool SouthernIreland(); // the current dwelling is in Southern Ireland
bool FitTest();         // y above the bottom limit
bool FitsOrFirst();     // the fit test with the first-on-page override
QString F2(double v);   // "%0.2f"
QString Entry(int n);   // worksheet label table entry n
// PrintWorksheetLine with the bold flag set and no box number.
void Row(const QString &Label, const QString &C2 = {}, const QString &C3 = {},
         const QString &C4 = {});
// The same with the label at column 1 (a second text).
void Row2(const QString &Label, const QString &C2 = {}, const QString &C3 = {},
          const QString &C4 = {});
// A row in the report font made bold: the label at column 0 (column 1 as a second text) and a
// value in column 4; the worksheet lines themselves always draw in the report font.
void BoldRow(const QString &Label, bool SecondText = false, const QString &C4 = {});
// A description drawn below a row (nothing when blank).
void Description(const QString &Text);
// "%0.2f (Ru=%0.2f)" or "%0.2f" of the factored U-value.
QString ElementUvalueText(const TElement &Element);
// The walks of the fabric: opening kinds 1 to 6, glass types 0 to 22, elements in collection
// order, openings in list order (getGlassUA not 0); element types 1 to 19, elements in
// collection order (getUA not 0). The visitor gets the positions the row keys use.
void ForEachOpening2001(const std::function<void(const TGlassElementOld &Opening, int Kind,
                                                 int GlassType, int Element, int Index)> &Visit);
void ForEachElement2001(
    const std::function<void(const TElement &Element, int Type, int Index)> &Visit);
} // namespace sap2001print

#pragma once
// The SAP 2009/2012 print (report kind 9 for SAP versions 9.90 and 9.92): sections 0 to 170 of
// the current dwelling, eleven worksheets of one set of section printers, each printing the
// values its worksheet dwelling (GetPrintDwelling) kept from the last calculation.
//
//   0 Code for Sustainable Homes page     61 compliance checklist    62 input data
//   1-14 energy ratings worksheet (2)     65 overheating assessment  69 certificate pages
//   21-34 TER worksheet (1)               70 Ene 7 page              96 thermal-bridge table
//   41-54 DER worksheet (0)               71-80 DFEE worksheet (3), 8f tenth
//   82-95 CSH standard case (5)           97-106 TFEE worksheet (6), 8f tenth
//   108-116 heat demand (7), to 8c        117-131 EPC costs (8): 1 to 8c, 8f, 9 to 13
//   133-146 improved dwelling (9)         152-165 improved EPC costs (10)
// (n): the worksheet state the driver sets. The numbers between print nothing and fit.
//
// Fit result of every printer: true when the next section may follow on the page. The plain
// fit test is "y above the page's bottom limit"; most sections also fit when they began the
// page (a section taller than a page then fills a page of its own).

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct EPCRecord;
class TSAP_V99_Dwelling;
class TSAP_Data;
class TSAP_V9x_Data;
class TElement;
class TGlassElementV98;

// One section of the print (the driver registered with the print run calls it).
bool PrintSAPSections99(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print);

// One line of the compliance checklist: six column texts and their font styles (bits 1 bold,
// 2 italic, 4 underline, 8 struck out).
struct TSap2009CheckLine {
  std::array<QString, 6> Texts;
  std::array<std::uint8_t, 6> Styles{};
};
// One line of the input data listing; all four texts empty is a blank line.
struct TSap2009InputLine {
  std::array<QString, 4> Texts;
};

// What the print shows but the engine computes. The application registers them with the
// engine; while one is missing, its lines print empty.
struct TSap2009PrintResults {
  std::function<QString(TSAP_V99_Dwelling &)> FEEAsStr;       // "%0.1f"
  std::function<QString(TSAP_V99_Dwelling &)> TargetFEEAsStr; // SAP 2012 target, "%0.1f"
  // The lines of one checklist section (0 to 12, 99), appended.
  std::function<void(TSAP_V99_Dwelling &, int Section, std::vector<TSap2009CheckLine> &)>
      CheckListSectionLines;
  // The input data listing of the dwelling, appended.
  std::function<void(TSAP_V99_Dwelling &, std::vector<TSap2009InputLine> &)> InputDataLines;
  std::function<QString(TSAP_V99_Dwelling &)> TERAsStr; // "%0.2f" or "n/a"
  std::function<QString(TSAP_V99_Dwelling &)> DERAsStr;
  std::function<QString(TSAP_V99_Dwelling &)> SAPRatingWithBand; // "C 74"
  std::function<QString(TSAP_V99_Dwelling &)> EIBand;
};
void RegisterSap2009Print(TSap2009PrintResults Results = {});
void UnregisterSap2009Print();

// The worksheet section printers.
bool PrintOverallDimensions99(int Page);
bool PrintVentilationRate99();
bool PrintHeatLosses99(int Page);
bool PrintWaterHeatingRequirements99();
bool PrintInternalGains99();
bool PrintSolarGains99(int Page);
bool PrintMeanInternalTemperature99();
bool PrintSpaceHeatingRequirement99();
bool PrintSpaceCoolingRequirement99();
bool PrintFabricEnergyEfficiency99();
// Sections with nothing to print yet (or nothing at all): fit.
bool PrintEmptySection99();
// Section 61, the compliance checklist; 62, the input data listing; 65, the overheating
// assessment. The first two begin a page and run over as many as they need.
bool PrintComplianceChecklist99(int Page);
bool PrintInputData99(int Page);
bool PrintOverheatingAssessment99(int Page);
// The moment the input data listing says it was printed on; tests fix it. Empty: now.
void SetSap2009PrintClock(std::function<QDateTime()> Clock);

// What the section printers share (uSap2009PrintParts.cpp).
namespace sap2009print {
TSAP_V99_Dwelling &Dwelling();     // the worksheet dwelling; raises when there is none
TSAP_V99_Dwelling &MainDwelling(); // its parent (the dwelling itself for the main one)
TSAP_Data &Data();
TSAP_V9x_Data &V9x();
int SAPVersion();
int Kind();        // the worksheet dwelling's V98SAPType
double Box(int n); // box n (7 to 409) of the worksheet box array
const TSap2009PrintResults &Results();
bool FitTest();     // y above the bottom limit
bool FitsOrFirst(); // the fit test with the first-on-page override
QString F2(double v);
QString F4(double v);
QString Entry(int n); // worksheet label table entry n
// PrintWorksheetLine with the bold flag set: label, values in columns A, B, C and the box
// number "(n)" (none when empty).
void Line(const QString &Label, const QString &A = {}, const QString &B = {}, const QString &C = {},
          const QString &BoxNo = {});
// A value in column C with its box and no label, in the report font (the total of the
// month row above it).
void Total(const QString &C, const QString &BoxNo);
// A header line: no label, bold.
void Header(const QString &A, const QString &B = {}, const QString &C = {});
// A label line followed by the twelve months of Values, all shown or First to Last.
void MonthLine(const QString &Label, const std::array<double, 12> &Values,
               const QString &BoxNo = {}, int First = 1, int Last = 12);
// Every worksheet section that begins a page repeats the worksheet title first.
void ContinuedTitle();
// A description drawn below a row (nothing when blank).
void Description(const QString &Text);
// The element type names of the worksheet (0 to 19; empty outside).
QString ElementTypeName99(int Type);
// The openings in worksheet order: kinds 1 to 6 (windows and rooflights only when asked),
// glazing types 0 to 22, elements in collection order, openings in list order, each with a heat
// loss; the visitor gets the host and the positions the row keys use.
void ForEachOpening99(const std::function<void(const TElement &Host, const TGlassElementV98 &,
                                               int Kind, int Type, int Element, int Index)> &Visit,
                      bool WindowsAndRooflightsOnly);
} // namespace sap2009print

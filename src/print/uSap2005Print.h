#pragma once
// The SAP 2005 print (report kind 9, SAP versions 9.80 and 9.81): sections 0 to 67 of the current
// SAP 2005 dwelling. Sections 1 to 19, 20 to 38 and 39 to 57 are the same nineteen printers run
// for the SAP rating, TER and DER worksheets (worksheet state 2, 1 and 0); 58 to 67 are the
// checklist, input data, overheating, summary, price and zero carbon pages. The print run
// paginates them through PrintSAPSections98; every printer only reads what the engine left in
// the dwelling and its sub-dwellings.
//
// Fit result of every printer: true when the next section may follow on the page. The plain fit
// test is "y above the page's bottom limit"; most sections also fit when they began the page (a
// section taller than a page then overflows its own page).

#include "uSAPRowKeys.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

struct EPCRecord;
class TSAP_V98_Dwelling;
class TSAP_Data;
class TSAP_V9x_Data;
class TElement;
class TGlassElementV98;

// One section of the print; see TSAPSectionDriver::PrintSection.
bool PrintSAPSections98(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print);

// The SAP 2005 driver registered with the print run.
void RegisterSap2005Print();
void UnregisterSap2005Print();

// The moment the boiler database's age and the input data heading are measured from; tests fix
// it. Empty: now. The input data heading takes it once per counting pass so that every page of a
// report shows the same time.
using TSap2005PrintClock = std::function<QDateTime()>;
void SetSap2005PrintClock(TSap2005PrintClock Clock);
QDateTime Sap2005PrintNow();

// The section printers, in section order (n, n + 19 and n + 38 share printer n).
bool PrintOverallDimensions98(int Page);
bool PrintVentilationRate98();
bool PrintHeatLosses98(int Page);
bool PrintWaterHeatingRequirements98();
bool PrintInternalGains98();
bool PrintSolarGains98(int Page);
bool PrintMeanInternalTemperature98();
bool PrintDegreeDays98();
bool PrintEnergyRequirements98();
bool PrintFuelCosts98();
bool PrintSAPRating98();
bool PrintCO2Emissions98();
bool PrintPrimaryEnergy98();
bool PrintConstructionElements98();
bool PrintDimensionsDetails98();
bool PrintWaterHeatingDetails98();
bool PrintOpenings98(int Page);
bool PrintPrimaryHeatingDetails98();
bool PrintSecondaryHeatingDetails98();
bool PrintComplianceChecklist98(int Page);
bool PrintInputData98(int Page);
bool PrintSummerOverheating98(int Page);
bool PrintSAPSummary98(int Page);
bool PrintPriceSummary98();
bool PrintZeroCarbonHome98();

// A line of the checklist (six texts) or of the input data (the first four texts), with the
// font style bits of each text (1 bold, 2 italic, 4 underline, 8 strike-out).
struct TSap2005ReportRow {
  std::array<QString, 6> Texts;
  std::array<unsigned, 6> Styles{};
};
// The SAP 2005 engine makes the checklist lines of a checklist section and the input data
// lines of a dwelling; the application registers them. Without them the checklist entries and
// the input data listing have no lines.
using TSap2005ChecklistSource =
    std::function<void(TSAP_V98_Dwelling &Dwelling, int Section, std::vector<TSap2005ReportRow> &)>;
using TSap2005InputDataSource =
    std::function<void(TSAP_V98_Dwelling &Dwelling, std::vector<TSap2005ReportRow> &)>;
void SetSap2005ReportLineSources(TSap2005ChecklistSource Checklist,
                                 TSap2005InputDataSource InputData);

// What the section printers share (uSap2005PrintParts.cpp).
namespace sap2005print {
// The worksheet dwelling of the run's worksheet state: state 2 the ratings sub-dwelling in
// Scotland and the dwelling elsewhere, state 1 the target sub-dwelling, state 0 the dwelling in
// Scotland and the ratings sub-dwelling elsewhere. Raises when there is none.
TSAP_V98_Dwelling &WorksheetDwelling();
// The part of the printed dwelling for the worksheet state itself.
TSAP_V98_Dwelling &StatePart();
// The SAP rating dwelling (the worksheet dwelling of state 2).
TSAP_V98_Dwelling &RatingDwelling();
// The dwelling the DER is calculated on (the worksheet dwelling of state 0).
TSAP_V98_Dwelling &DERDwelling();
// The current dwelling itself (part 0).
TSAP_V98_Dwelling &MainDwelling();
bool Scotland(); // the current dwelling is in Scotland
TSAP_Data &Data(const TSAP_V98_Dwelling &d);
TSAP_V9x_Data &V9x(const TSAP_V98_Dwelling &d);
double BoxOf(const TSAP_V98_Dwelling &d, int n); // Box[n] of the dwelling's data

// A section starts in the report font with left alignment; most end one line further on with
// the fit test with the first-on-page override.
void StartSection();
bool EndSection();
bool FitTest();     // y above the bottom limit
bool FitsOrFirst(); // the fit test with the first-on-page override
// Whether Lines lines of the line height are left above the bottom limit.
bool RoomFor(int Lines);
QString F(const char *Pattern, double v);
QString F2(double v); // "%0.2f"
QString D(int v);     // "%d"
QString Entry(int n); // worksheet label table entry n
// PrintWorksheetLine with the values in A, B and C and the box number.
void Line(const QString &Label, const QString &A = {}, const QString &B = {}, const QString &C = {},
          const QString &Box = {});
// A bold header line of values.
void Header(const QString &A, const QString &B = {}, const QString &C = {});
// A bold line with a label and a value in C.
void BoldLine(const QString &Label, const QString &C = {}, const QString &Box = {});
// A description drawn below a row (nothing when blank).
void Description(const QString &Text);
// "%0.2f (Ru=%0.2f)" or "%0.2f" of the factored U-value.
QString ElementUvalueText(const TElement &Element);
// Glazing type name and the opening's own name.
QString OpeningName(const TSAP_V98_Dwelling &d, const TGlassElementV98 &Opening);
// The walks of the fabric of a dwelling: opening kinds 1 to 6, glazing types 0 to 22, elements
// in collection order, openings in list order (getGlassUA not 0); element types 1 to 19,
// elements in collection order (getUA not 0). The visitor gets the positions the row keys use.
void ForEachOpening98(
    const TSAP_V98_Dwelling &d,
    const std::function<void(const TGlassElementV98 &Opening, const TElement &Host, int Kind,
                             int GlassType, int Element, int Index)> &Visit);
void ForEachElement98(
    const TSAP_V98_Dwelling &d,
    const std::function<void(const TElement &Element, int Type, int Index)> &Visit);
// The page-1 company details of sections 1, 58, 59 and 64.
void CompanyDetailsOnPageOne(int Page);
bool Community(const TSAP_V98_Dwelling &d); // community heating scheme
bool NoCylinder(const TSAP_V98_Dwelling &d);

// A block under a continued table that must not split (section 6's summaries, section 62's
// closing lines): laid out once per worksheet, on the first page with room for it, which is
// also the page a page pass draws it on. Its key "page|tag|worksheet state" lives in
// section-state list 9; single-document mode always draws it.
class TWorksheetBlock {
public:
  TWorksheetBlock(int Page, const char *Tag);
  // Whether the block is laid out or drawn in this call.
  bool Wanted(bool RoomLeft) const;
  // Counting pass: the block has not been laid out on any page yet.
  bool Pending() const;
  // After the block was laid out.
  void Placed();

private:
  TContinuedRows FRows;
  QString FKey;
};
} // namespace sap2005print

#pragma once
// The one-page Predicted Energy Assessment (PEA) of a SAP 10 dwelling: its address and key
// facts, and its energy efficiency and environmental impact ratings drawn as the A-to-G band
// charts with a pointer at the dwelling's rating. PrintReport fills two tables (Header,
// CompanyDetails) of a private in-memory SQLite database from the dwelling, its calculation
// result and optionally a company-details set; the layout (frxPEA_Report, A4 portrait) prints
// them through the band printer.
//
// Every PrintReport rebuilds both tables, so one module prints any number of dwellings in turn.
// The module reports nothing itself: database and export failures raise to the caller.
//
// GUI thread only. The dwelling and the result are not owned.

#include "uBandReport.h"
#include "uReportTables.h"

#include <QColor>
#include <QString>
#include <array>
#include <functional>

class TCalcItem;
class TSAP_10_Dwelling;

// An export of the prepared PEA that did not write its file.
class EPredictiveEnergyAssessmentReport : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Where a chart's pointer stands: its top row [1/96 in from the top of the summary band], its
// colour and the number it shows.
struct TPEAPointer {
  int Top = 480;
  QColor Colour = Qt::black;
  QString Number;
};

class TdmPredictiveEnergyAssessmentReport {
public:
  TdmPredictiveEnergyAssessmentReport();
  ~TdmPredictiveEnergyAssessmentReport();
  TdmPredictiveEnergyAssessmentReport(const TdmPredictiveEnergyAssessmentReport &) = delete;
  TdmPredictiveEnergyAssessmentReport &
  operator=(const TdmPredictiveEnergyAssessmentReport &) = delete;

  // aCompanyIndex 1 to 20 prints that company-details set, 0 or below none. With a file name
  // the prepared page is exported to it through the shared PDF export (never a dialog); without
  // one it is shown in the bound preview (BoundPreview), else in the report preview window.
  // A dwelling without calculation results has no ratings to show: it raises
  // EPredictiveEnergyAssessmentReport with NotCalculatedText, and nothing is shown or written.
  void PrintReport(TSAP_10_Dwelling *aSAP_10_Dwelling, TCalcItem *aCalcItem, int aCompanyIndex,
                   const QString &aFilename);

  // Whether the result holds a calculation to print.
  static bool IsCalculated(const TCalcItem *aCalcItem);
  // "The dwelling "Plot 1" has not been calculated: ..." (what the PEA says instead of a page).
  static QString NotCalculatedText(const TSAP_10_Dwelling &aSAP_10_Dwelling);

  // The embedded preview a window binds the report to; empty when unbound.
  std::function<void(const TPreparedReport &Report)> BoundPreview;

  // Paints the bars, sets the country captions and moves both pointers (before every print).
  void frxPEA_ReportBeforePrint();

  const TPreparedReport &Prepared() const { return FPrepared; }
  const TBandLayout &Layout() const { return FLayout; }
  TReportData ReportData() const { return FTables.ReportData(); }
  const TPEAPointer &EnergyEfficiencyPointer() const { return FPointers[0]; }
  const TPEAPointer &EnvironmentalImpactPointer() const { return FPointers[1]; }
  const QString &LogoFileName() const { return FLogoFileName; }

  // The top [1/96 in] of a band letter's row: A 240 to G 480 in steps of 40; 480 otherwise.
  static int PointerTopOfBand(const QString &Band);
  // The bar colours of the two charts, A to G.
  static const std::array<QColor, 7> &EnergyEfficiencyColours();
  static const std::array<QColor, 7> &EnvironmentalImpactColours();

  // The fixed disclaimer of the page footer.
  static const QString &PEADisclaimer();

private:
  void SetupCompanyDetails(int aCompanyIndex);
  void SetupHeader();

  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned
  TCalcItem *FCalcItem = nullptr;               // not owned
  QString FLogoFileName;
  QString FProgramNameAndVersion;
  TReportTables FTables;
  TBandLayout FLayout;
  std::array<TPEAPointer, 2> FPointers;
  TPreparedReport FPrepared;
};

#pragma once
// The pages of the SAP 2009/2012 print that are not worksheet sections: the thermal-bridge table
// "Htb Values" (section 96), the Code for Sustainable Homes page (section 0) and the Ene 7 low
// and zero carbon technologies page (section 70). Each returns the fit result of the print run.

#include <QString>
#include <functional>

class TSAP_V99_Dwelling;

// The junctions of the current dwelling, as many rows as the page takes; true once the last row
// is printed, false while rows remain (the next page carries on with them) or when the table is
// called after another section on the page (it begins a page, unless in single-document mode).
// The running total is the sum of the rows printed on this page.
bool PrintThermalBridgeTable(int Page);
// Ene 1, Ene 2 and Ene 7 of the current dwelling with the Ene 7 emissions table; always fits.
bool PrintCodeForSustainableHomesPage(int Page);
// The eight zero-carbon lines of the worksheet dwelling; begins a page.
bool PrintEne7Page99(int Page);

// Worksheet section 9 of the worksheet dwelling: the energy requirements ("9a." individual,
// "9b." community heating with one lettered line per heat source).
bool PrintEnergyRequirements99(int Page);
// Worksheet section 10 of the worksheet dwelling: the fuel costs ("10a." individual, "10b."
// community heating); "10a. Does not apply" alone on the dwelling, notional dwelling and
// standard case worksheets. The EPC cost worksheets name the revision of the 2012 product
// characteristics file, which the application tells through the routine.
bool PrintFuelCosts99(int Page);
void SetPCDF2012RevisionRoutine(std::function<QString()> Routine);
// Worksheet section 11 of the worksheet dwelling: the SAP rating ("11a." individual, "11b."
// community heating); "11a. Does not apply" on the dwelling, notional dwelling and standard case
// worksheets, nothing on the EPC cost worksheets.
bool PrintSAPRating99(int Page);
// Worksheet section 12: the emissions of every use, then the rate block of the worksheet (TER
// with its formula, DER, or the EI lines) and, on a SAP 2012 ratings worksheet, the stars.
bool PrintCO2Emissions99(int Page);
// Worksheet section 13 of the worksheet dwelling ("13a." individual, "13b." community heating):
// the delivered energy of every use, its primary energy factor and primary energy. A SAP 9.92
// dwelling prints it only on the EPC cost worksheets (worksheet states 8 and 10); the actual
// and the target dwelling never print it.
bool PrintPrimaryEnergy99(int Page);

// The name of a community heat-source kind: 0 "Boilers" ... 4 "CHP"; any other kind the
// neutral "Other heat source".
QString HeatSourceKindText(int Kind);
// The fuel name of a SAP 2005 and 2009/2012 fuel id; an id outside the fuel table the neutral
// "Unknown fuel".
QString WorksheetFuelName(int FuelId);

// What sections 11 and 12 show but the engine derives from its results. The application
// registers them with the engine; while one is missing its value prints 0 or empty ("n/a" for
// the TER).
struct TSap2009RatingFigures {
  std::function<double(TSAP_V99_Dwelling &)> SAPValue;
  std::function<QString(TSAP_V99_Dwelling &)> SAPRatingText; // without band letter
  std::function<QString(TSAP_V99_Dwelling &)> SAPBand;
  std::function<QString(TSAP_V99_Dwelling &)> TERAsStr; // "%0.2f" or "n/a"
  std::function<double(TSAP_V99_Dwelling &)> DER;
  std::function<double(TSAP_V99_Dwelling &)> EIValue;
  std::function<int(TSAP_V99_Dwelling &)> EIRating;
  std::function<QString(TSAP_V99_Dwelling &)> EIBand;
  std::function<double(TSAP_V99_Dwelling &)> FuelFactor;
  std::function<double(TSAP_V99_Dwelling &)> EFAH;
  std::function<double()> EFAL;
};
void SetSap2009RatingFigures(TSap2009RatingFigures Figures);

// The source marker of a SAP 2009/2012 junction: -1 "[T]", 0 "[A]", 1 "[N]", 2 "[D]", else "[?]".
QString JunctionSourceMarker99(int Source);
// The zero-carbon line labels ZC1 to ZC8 (empty outside); ZC6 is the one in kWh/m2/year.
QString ZeroCarbonLabel(int n);

// The Code for Sustainable Homes figures the engine derives from its results. The application
// registers the routine with the engine; without it the texts read "n/a" and the numbers 0.
struct TCSHPrintFigures {
  QString TER = QStringLiteral("n/a"), DER = QStringLiteral("n/a");
  QString Reduction = QStringLiteral("n/a"); // "%0.1f%%", negative values shown
  int Credits = 0;
  QString Level = QStringLiteral("n/a"); // "%d", the title left out
  QString FEE = QStringLiteral("n/a");
  double TargetFEE = 0;
  int FEECredits = 0;
  bool LowCarbonSource = false;
  double LowCarbonReduction = 0; // [%]
  QString LowCarbonReductionText = QStringLiteral("n/a");
  int LowCarbonCredits = 0;
};
using TCSHPrintFiguresRoutine = std::function<TCSHPrintFigures(TSAP_V99_Dwelling &)>;
void SetCSHPrintFiguresRoutine(TCSHPrintFiguresRoutine Routine);

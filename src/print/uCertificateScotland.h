#pragma once
// The Scottish certificate set's own pages: the main certificate page, the Energy Report and the
// summary of energy performance related features, each for SAP 2009/2012 (the plain names) and
// SAP 2005 dwellings (the names ending in 98). The dispatcher draws them as pages 1 to 3 of the
// set through the hook that ScottishCertificatePages returns.
//
// The main page works out the potential ratings itself: it recalculates the dwelling with low
// energy lighting in every fixed outlet and again with the dwelling's own fraction.

#include "uCertificate.h"

#include <QString>
#include <functional>

struct EPCRecord;
class TSAP_V98_Dwelling;
class TSAP_V99_Dwelling;

// What the dispatcher calls for Scottish pages 0 (main), 1 (Energy Report) and 2 (features);
// it draws nothing without a dwelling or record in the context.
std::function<void(int Index, int Count)> ScottishCertificatePages();

// ---- Potential with low energy lighting in all fixed outlets ----
// An improvement counts from 0.45 SAP points (the difference plus 0.005 at least 0.45).
bool LowEnergyLightingImprovementUseful(double ImprovedSAPValue, double CurrentSAPValue);
// Recalculates the dwelling quietly with LowEnergyLightingFraction 1.0, keeps the ratings
// sub-dwelling's SAP and EI values as ImprovedSAPValue_101 and ImprovedEIValue_101, puts the
// fraction back (SavedLELPercent) and recalculates again, then sets LEL_UsefullImprovement_101.
// QuietMode and the fraction are put back on every exit; when a recalculation raises, the
// dwelling is recalculated with its own inputs once more and the first error raised again.
void EvaluateLowEnergyLightingV99(TSAP_V99_Dwelling &Dwelling);
void EvaluateLowEnergyLightingV98(TSAP_V98_Dwelling &Dwelling);

// "Main type of heating and fuel" of the main page, from the dwelling's main heating group.
QString ScottishMainHeatingText(const TSAP_V98_Dwelling &Dwelling);

// ---- The pages (drawn inside the dispatcher's CertificatePageContext) ----
void PrintCertificateMainPage(EPCRecord &Record, int PageCount);
void PrintCertificateMainPage98(EPCRecord &Record);
void PrintEnergyReport(EPCRecord &Record, int PageCount);
void PrintEnergyReport98(EPCRecord &Record);
void PrintSummaryOfFeatures(EPCRecord &Record, int PageCount);
void PrintSummaryOfFeatures98(EPCRecord &Record);

// The height [mm] of a features row whose description takes Lines lines (at least one).
double ScottishFeaturesRowHeightMM(int Lines);

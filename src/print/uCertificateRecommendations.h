#pragma once
// The two certificate pages that follow the ratings: the recommendations (the lower cost
// measure and the further measures with their indicative costs, typical savings and the ratings
// after each, ending with the potential and the enhanced ratings) and the explanations of those
// measures with the advice section "What can I do today?", which goes on a page of its own when
// it does not fit below the explanations.
//
// The measures, savings, costs and improved ratings are those the engine left in the
// certificate record; the explanations are the titles and texts of the loaded EPC
// recommendations. Country is the dwelling's Countries code (1 Scotland, 2 Northern Ireland).

#include <cstdint>

struct EPCRecord;
struct TCertificateLaterPages;

void PrintRecommendationsEW(EPCRecord &Record, int Page, int PageCount, int Country);
void PrintRecommendationsEW98(EPCRecord &Record, int Page, int PageCount, int Country);

// Explanations true: the explanations and the footnote, then the advice section if it fits;
// false: a continuation page with the advice section only. Answers whether the advice section
// was drawn on this page (while counting it only measures).
bool PrintAboutCostEffectiveMeasuresEW(EPCRecord &Record, int Page, int PageCount,
                                       bool Explanations, int Country);
bool PrintAboutCostEffectiveMeasuresEW98(EPCRecord &Record, int Page, int PageCount,
                                         bool Explanations, int Country);

// Puts both pages into the dispatcher's later pages; they draw the record of the dispatcher
// call in the version of its run. Always answers true.
bool InstallRecommendationPages(TCertificateLaterPages &Pages);

// The typical saving of a further measure in whole pounds, an exact half away from zero.
std::int32_t RoundSavingToPounds(double Saving);

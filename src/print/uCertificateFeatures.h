#pragma once
// The certificate page "summary of this home's energy performance related features": the
// features table that rates walls, roof, floor, windows, heating, hot water, lighting and air
// tightness (stars in the SAP 2009/2012 run, rating words in the SAP 2005 run), the current
// ratings, the notes box and the low and zero carbon energy sources. One page serves the
// England and Wales bilingual set and the Northern Ireland set of its run.

#include <QString>

struct EPCRecord;

// The star pictures a rating cell draws: 3 to 5 for a star text of that many filled stars; 0 for
// one or two stars and for any other text, which the cell prints as "-".
int FeatureCellStars(const QString &RatingText);
// The height [mm] of a features-table row: 6.5 mm for one line, 11.5 mm when the description is
// wider than its column, and 5 mm more for every further line the printed text needs.
double FeatureRowHeightMM(bool WiderThanColumn, int PrintedLines);

// The SAP 2009/2012 page; Country is the dwelling's country code (Countries): Northern Ireland
// pages start below an address header, Scottish pages print "N/A" for the reference.
void PrintFeaturesSummaryEW(const EPCRecord &Record, int Page, int PageCount, int Country);
// The SAP 2005 page, a fixed layout with rating words.
void PrintFeaturesSummaryEW98(const EPCRecord &Record, int Page, int PageCount);
// The page as the certificate dispatcher calls it: the record of the dispatcher call, drawn as
// the SAP 2005 page in the SAP 2005 run.
void PrintFeaturesSummaryPage(int Page, int PageCount, int Country);

#pragma once
// Postcode districts of the 2012 product database (table 172) looked up by outward code, for
// the older engines and their reports. Exact, case-sensitive comparison; nothing is found
// while the product lists are not loaded.

#include "Sap_Var.h"
#include "uDelphiFormat.h"

#include <QString>

class TTable171PostcodeRegion2012;

// The first district whose Area followed by District is the outward code; null when none.
const TTable171PostcodeRegion2012 *FindPostcodeDistrict2012(const QString &OutwardCode);
// The district's climate region; -1 when there is none.
int GetPostcodeRegionIndex(const QString &OutwardCode);
// The district's country; id_UndefinedCountry when there is none.
Countries GetPostcodeRegionCountry(const QString &OutwardCode);

// The district of a whole postcode: trimmed and cut at its first blank (" AB12 3CD" finds
// "AB12"); null when none.
const TTable171PostcodeRegion2012 *FindPostcodeRegion(const QString &Postcode);

// The revision date of the product file of a SAP version: above 992 the SAP 10 file, 992 the
// 2012 file, any other version the 2009 file; 0 before the product databases exist. AsStr gives
// it as the program's short date.
TDateTime GetPCDBRevisionDate(int SAPVersion);
QString GetPCDBRevisionDateAsStr(int SAPVersion);

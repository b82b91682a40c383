#pragma once
// The rules behind the dwelling, project and assessor details dialogs that need no window:
// the accreditation number's form, the client address pasted from the clipboard, the country
// names of the country lists, the climate-region positions of the location list and the
// reading of the postcode-district table lines.

#include "Sap_Var.h"

#include <QString>
#include <QStringList>

// Four capital letters, slashes or underscores and then six digits, as the whole text: a number
// merely containing such a run is refused.
bool IsValidAccreditationNumber(const QString &Number);

// A client address pasted as one text. Commas and line breaks end fields; a text broken into
// lines keeps its lines as one field joined with ", ", as the pasted text was meant.
struct TClientPaste {
  int Separators = 0; // number of "|" separators once the commas are replaced
  QString PostCode;   // the last field, or the whole text when there is no separator
  QStringList Fields; // fields 1 to Separators (name, lines 2 to 5), trimmed; at most 5
};
TClientPaste ParseClientPaste(const QString &Text);

// "England", "Scotland", "Northern Ireland", "Southern Ireland", "Jersey", "Wales" by the
// Countries enumeration; empty for any other value.
QString CountryDisplayName(int Country);
// Position 0..5 of the text in the table "England or Wales", "Scotland", "Northern Ireland",
// "Southern Ireland", "Jersey", "Wales" (the last match); 0 when it is none of them.
int GetCountryFromName(const QString &Name);
// The country of a product-database country code: 2 Scotland, 3 Northern Ireland, 4 England,
// 5 Wales; id_UndefinedCountry otherwise.
Countries PCDBCountryToCountry(int Code);

// The SAP climate region of a location position 1 to 21 of the location list; 0 otherwise.
int LocationIndexToSAPRegion(int Position);
// The highest location position 1 to 21 of the region; -1 when none.
int SAPRegionToLocationIndex(int Region);

// The outward code of a post code: the trimmed text up to its first blank.
QString OutwardCode(const QString &PostCode);

// One line of the older postcode-district table (Area, District, Region, Country, ...): its
// outward code (area followed by district) and climate region. False for a line that is not one.
bool ReadOlderPostcodeDistrict(const QString &Line, QString &Outward, int &ClimateRegion);
// One line of the 2012 postcode-district table (Area, District, Updated, Region, Country, ...).
bool ReadPostcodeDistrict2012(const QString &Line, QString &Outward, int &Region, int &Country);

#pragma once
// Saving the process-wide contact lists (ClientsList, AdvisorsList, RepresentativesList of
// uQelSingle.h) to the files ReadTextFiles loads them from: one row a line, Windows-1252,
// CR LF. A list is always written whole, whatever its length.

#include <QString>
#include <QStringList>

// Writes the rows to the file, replacing it only once the whole text is written; raises
// EInOutError when the file cannot be written.
void SaveContactList(const QString &FileName, const QStringList &Rows);

void SaveClientsList();         // "Clients.TXT"
void SaveAdvisorsList();        // "Advisors.TXT"
void SaveRepresentativesList(); // "SalesReps.TXT"

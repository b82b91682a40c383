#pragma once
// Readers of the six heating-system and control text tables of the older SAP engines
// (heating.txt, controls.txt, heating2005.txt, heating2012.txt, controls2005.txt,
// controls2012.txt, installed beside the program) into the program-wide arrays of Sap_Var.h.
//
// Invariants: a reader never writes past its array; entries it does not fill are zero; a file
// holding more records than its array is read up to the array's size and reported once in the
// event log. Reading never raises: a file that cannot be read is told through the prompt
// service and the next file is still read.

#include "Sap_Var.h"

#include <QString>
#include <QStringList>
#include <span>

// The six files, in reading order.
struct TOlderHeatingTableFiles {
  QString Heating;      // SAP 2001 systems
  QString Controls;     // SAP 2001 controls
  QString Heating2005;  // SAP 2005 and 2009 systems
  QString Heating2012;  // SAP 2012 systems
  QString Controls2005; // SAP 2005 and 2009 controls
  QString Controls2012; // SAP 2012 controls
};
// The installed files, named by TQelFilenames.
TOlderHeatingTableFiles InstalledOlderHeatingTableFiles();

// One line of each format. Whole numbers that do not read give 0, reals accept "." or ",".
HeatingSystemRecord ReadHeatingSystemLine2001(const QString &Line);
HeatingSystemRecord ReadHeatingSystemLine2005(const QString &Line);
HeatingControlsRecord ReadHeatingControlsLine2001(const QString &Line);
HeatingControlsRecord ReadHeatingControlsLine2005(const QString &Line);

// Fills Table from the lines of one file (zeroing it first) and returns the number of entries
// filled. TooMany is set when the file holds records beyond MaxRecords (or the table's size).
int ReadHeatingSystemLines(const QStringList &Lines, bool Newer,
                           std::span<HeatingSystemRecord> Table, bool &TooMany);
// controls.txt: exactly the first Table.size() lines, each a record.
int ReadHeatingControlsLines2001(const QStringList &Lines, std::span<HeatingControlsRecord> Table);
// controls2005.txt and controls2012.txt: trimmed lines, "//" comments, at most MaxRecords.
int ReadHeatingControlsLines2005(const QStringList &Lines, int MaxRecords,
                                 std::span<HeatingControlsRecord> Table, bool &TooMany);

// Reads the six files into HeatingSystemsTable ... HeatingControls2012Table.
void ReadOlderHeatingTables(const TOlderHeatingTableFiles &Files);

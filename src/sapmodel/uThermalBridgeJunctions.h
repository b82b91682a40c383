#pragma once
// The thermal-bridge junction list of a SAP 10 dwelling (string input 2): rows of six "|"
// fields (code, description, length [m], psi [W/mK], source of value, origin), each row
// followed by "¬". This module is the one place that reads and writes that text; the Htb
// dialog, the calculation and the EPC XML all go through it or through the dwelling's reader.
//
// Lengths and psi values are written with "." and read back with "," or ".", so a list saved
// under another decimal separator reads the same.

#include <QString>
#include <QStringList>

class TSAP_10_Base_Dwelling;

// The separator that follows every row of the stored list.
inline constexpr char16_t JunctionRowSeparator = u'\u00AC';

// Source of a junction's psi value (field 5).
enum TJunctionSource : int {
  jsSapDefault = -1,        // SAP default, Table K1
  jsGovernmentApproved = 0, // government approved detail
  jsNonGovernmentApproved = 1,
  jsSuitableExpertise = 2,
};
// Origin of a row (field 6): rows imported from the openings are replaced on the next import.
inline constexpr int JunctionOriginOther = 0;
inline constexpr int JunctionOriginOpenings = 2;

struct TJunctionRow {
  QString Code;
  QString Description;
  double Length = 0; // [m]
  double Psi = 0;    // [W/mK]
  int Source = jsSapDefault;
  int Origin = JunctionOriginOther;

  // "%s|%s|%0.4f|%0.4f|%d|%d"; "|" and "¬" in the texts are dropped so the row stays six fields.
  QString Text() const;
  // Reads a row text (without the "¬"); missing or unreadable numbers read as 0.
  static TJunctionRow Parse(const QString &RowText);
};

// The stored text split into row texts, in order; splitting stops at the first empty piece.
QStringList SplitJunctionList(const QString &Stored);
// Every row followed by "¬"; an empty list gives the empty text.
QString JoinJunctionList(const QStringList &Rows);

// The rows a dwelling starts from: one per junction-table code that is not a placeholder, the
// code standing as its description, length 0, the table's default psi, source 2, origin 0.
QStringList DefaultJunctionRows();
// The rows the Htb dialog opens with: the stored list, or the default rows while the list is
// empty and has never been flushed (boolean input 34).
QStringList JunctionRowsToEdit(const TSAP_10_Base_Dwelling &Dwelling);

// "[D]", "[GA]", "[NGA]", "[C]" for sources -1 to 2, "[?]" for any other.
QString JunctionSourceMarker(int Source);

// psi x length as the grid shows it: both rounded to three decimals, and the product too [W/K].
double JunctionRowHeatLoss(const TJunctionRow &Row);
// The sum of the rows' heat losses [W/K].
double JunctionListHtb(const QStringList &Rows);

// Removes every row whose length is exactly 0.
void RemoveZeroLengthJunctions(QStringList &Rows);
// Removes every row imported from the openings; the number removed.
int RemoveImportedJunctions(QStringList &Rows);
bool HasImportedJunctions(const QStringList &Rows);

// Sill (E3), lintel (LintelCode) and jamb (E4) rows from every opening of the dwelling's
// elements, in collection order: three rows per opening, or with Combine three rows of the
// totals. Each takes its code's approved psi from the junction table, source 0 and origin 2.
QStringList JunctionRowsFromOpenings(const TSAP_10_Base_Dwelling &Dwelling,
                                     const QString &LintelCode, bool Combine);

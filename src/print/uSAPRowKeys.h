#pragma once
// Row keys of the worksheet sections that continue from page to page, built and matched here
// for the SAP 2001, SAP 2005 and SAP 2009/2012 prints alike.
//
// A continued section gives every row a key: the page number, a kind letter or tag and the
// numbers that identify the row, joined with "|" ("2|a|1|0|3|0|2"). The page number is, in the
// counting pass, the page being laid out (the number of entries of the run's page list) and, in
// a page pass, the page being drawn. Each continued section keeps its keys in its own list
// among the run's section-state lists, which the run empties before every counting pass.
//   counting pass: a row is laid out unless the list holds its key, page apart; after it the
//     key is recorded while every row of this call so far ended within the bottom limit; the
//     first row that ends below it stops the recording for the rest of the call, so the next
//     page, which begins with the same section, lays out the rows not yet placed;
//   page pass: a row is drawn only when the list holds its exact key (this page's number);
//   single-document mode: every row is drawn (unless the section keeps the list test).
//
// In a section printer:
//   TContinuedRows rows(PrintState().SectionStateList(1), Page);
//   for (each row) {
//     const QString key = OpeningRowKey99(rows.Page(), kind, type, element, opening, state);
//     if (!rows.Wanted(key))
//       continue;
//     ... lay out or draw the row ...
//     rows.Placed(key);
//   }
// A block that must not split (a summary under a table) keeps instead, in a section-state
// integer, the page it was laid out on: see BlockWanted.

#include <QString>
#include <QStringList>
#include <initializer_list>

// Format("%d|<tag>|%d|%d...", page, numbers...).
QString SAPRowKey(int Page, const QString &Tag, std::initializer_list<int> Numbers);
// Opening rows of SAP 2005 and 2009/2012: "%d|a|%d|%d|%d|%d|%d" of page, opening kind, glazing
// type, element index, opening index and worksheet state.
QString OpeningRowKey99(int Page, int OpeningKind, int GlazingType, int ElementIndex,
                        int OpeningIndex, int WorksheetState);
// Element rows of SAP 2005 and 2009/2012: "%d|b|%d|%d|%d" of page, element type, element
// index and worksheet state.
QString ElementRowKey99(int Page, int ElementType, int ElementIndex, int WorksheetState);
// SAP 2001: "%d|a|%d|%d|%d|%d" (page, opening kind, glass type, element and opening positions)
// and "%d|b|%d|%d" (page, element type, element position).
QString OpeningRowKey2001(int Page, int OpeningKind, int GlassType, int ElementIndex,
                          int OpeningIndex);
QString ElementRowKey2001(int Page, int ElementType, int ElementIndex);
// Checklist entries and input data lines: "%d|%d" of page and entry or line.
QString EntryRowKey(int Page, int Entry);

// The key without its page number (everything after the first "|").
QString RowKeyWithoutPage(const QString &Key);
// Some entry of the list equals the key once the page number is taken off both.
bool ListContainsRowKeyAnyPage(const QStringList &List, const QString &Key);

// The rows of one call of a continued section. List is the section's own list (not owned,
// outlives the object); DriverPage the page argument the driver passed on.
class TContinuedRows {
public:
  TContinuedRows(QStringList &List, int DriverPage, bool ListTestInSingleDocument = false);

  // The page number of this call's keys.
  int Page() const { return FPage; }
  // Whether the row of this key is laid out or drawn in this call.
  bool Wanted(const QString &Key) const;
  // After a wanted row: the counting pass records the key while no row of this call has ended
  // below the bottom limit.
  void Placed(const QString &Key);
  // A row of this call ended below the bottom limit (counting pass).
  bool Overflowed() const { return FOverflowed; }

private:
  QStringList &FList;
  int FPage = 1;
  bool FCounting = false;
  bool FEveryRow = false;
  bool FOverflowed = false;
};

// A block placed once: in the counting pass when there is room and PlacedOnPage is still -1
// (it then holds the page being laid out), in a page pass on that page only, always in
// single-document mode. PlacedOnPage is one of the run's section-state integers.
bool BlockWanted(int &PlacedOnPage, int DriverPage, bool RoomLeft);

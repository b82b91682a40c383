#pragma once
// Report kind 14: the compliance summary of a multiple-dwelling group (the dwelling of the print
// context, uSAPPrintContext.h). One row per member with its TER, DER and floor area; on the last
// page the group's total floor area, its area-weighted averages and the pass or fail texts (outside
// Scotland also the fabric energy efficiency averages).
//
// The counting pass records in PrintState().MultipleDwellingPageList the first dwelling index
// of every page and then the number of dwellings. Rows stop where y passes the bottom limit
// less 6.5 line heights, which leaves room for the totals; the row that crossed that line
// begins the next page. A member whose TER or DER is not a number shows "-" in its cell, and
// then the averages are left out (a page never raises for a result not yet calculated).

// Lays out (counting pass) or draws one page; Index returns the first dwelling of the next
// page; true when the group's last dwelling is on this page and the page did not overflow.
bool PrintMultipleDwellingsSummary(int &Index, int Page);
bool PrintMultipleDwellingsPage(int &Index, int Page);

// The kind 14 branch of the run: the counting pass (Page 1 while counting) or one page with its
// footer.
void PrintMultipleDwellingsRun(int Page);

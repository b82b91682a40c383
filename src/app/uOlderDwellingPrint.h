#pragma once
// The print of one dwelling of an older SAP version (SAP 2001, SAP 2005 or SAP 2009/2012)
// through the print dispatcher: the print context in (the dwelling, and the sections and the
// final-issue flag in its options), its pages out as one A4 PDF that the preview shows and Save
// PDF writes.
//
//   TSAPPrintContext print(&dwelling);
//   print.Options.Sections.zSAPWorksheetCB = true;
//   const TOlderDwellingPages pages = PrintOlderDwellingPages(print);
//   if (pages.PageCount > 0) { /* show pages.Pdf */ }

#include <QByteArray>
#include <QString>

class TBuilding;
struct TSAPPrintContext;
struct TSAPSectionsToPrint;

// The dispatcher's report kind of a dwelling: 0 for SAP 2001, 9 for SAP 2005 and SAP 2009/2012;
// -1 for any other building.
int OlderDwellingReportKind(const TBuilding &Dwelling);

// Whether any choice that selects pages is set; the four that only change how pages look
// ("key featurers only", "Omit cost rating", "Full energy report", "Approved organisation") do
// not count.
bool AnySAPSectionChosen(const TSAPSectionsToPrint &Sections);

struct TOlderDwellingPages {
  int PageCount = 0; // 0: nothing to print (the print run has told the user why)
  QByteArray Pdf;    // empty without pages
};

// Counts and draws every page of the report of Print's dwelling. Raises std::logic_error for a
// building that is not an older dwelling.
TOlderDwellingPages PrintOlderDwellingPages(TSAPPrintContext &Print);

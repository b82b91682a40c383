#pragma once
// The SAP print run behind the dispatcher (PrintSAPRun, uPrintReport.h): report kinds 0 (SAP
// 2001 worksheets), 9 (SAP 2005 and 2009/2012 worksheets, or the PV payback pages), 13 (Psi
// value page) and 14 (the multiple-dwelling summary).
//
// Pagination runs the same section printers twice. The counting pass (page -1) lays every
// section out on page 1 while the primitives only measure, and records in the page list of the
// print state the first section of every page, then an end marker ("138" for SAP 2005, "152"
// for SAP 2009/2012, "27" for SAP 2001); the page count is the number of entries less one. A page
// pass p then draws the sections from entry p - 1 up to entry p:
//   - entries first and next: sections first to next - 1;
//   - next not above first (a section longer than a page): section first again, which carries
//     on with the rows it did not place before (uSAPRowKeys.h);
//   - next a follow-on section (kind 9 only): section next too, so that the rows it placed on
//     this page before the page ended are drawn here.
// A section printer answers a fit result: true when the next section may follow on the page,
// false when the page ends before it and the next page begins with it. A section that began a
// page, did not fit and recorded no progress in the section-state lists is given the page to
// itself, so that a faulty printer cannot hold the counting pass for ever.
//
// Kind 9 passes over the sections its driver skips before the first page ("pre-pass") and draws
// the footer after every section drawn; kind 0 draws it once per page. Single-document mode (a
// document selector of 0 or more) draws a fixed stretch of sections from the top-left corner of
// the canvas with no footer (SingleDocumentPreset).
//
// A run of kind 0 or 9 for a dwelling whose calculation was refused has no pages: its counting
// pass (or single-document mode) tells the reason once.
//
// The drivers of the three worksheet sets and the pages of kinds 9 (PV payback) and 13 live
// with their prints and register here; a run for a kind whose printer is not registered tells
// the user once per counting pass and has no pages.

#include <QStringList>
#include <functional>

struct EPCRecord;

// The section driver of one worksheet set.
class TSAPSectionDriver {
public:
  virtual ~TSAPSectionDriver() = default;
  // Lays out (counting pass) or draws one numbered section and returns its fit result.
  // Section: the section number. Page: the run's page argument, 1 throughout the counting pass
  // (continued sections take the page being laid out from the page list). Skipped: set true
  // when the print options or the fixed rules leave the section out. Record: the run's
  // certificate data, handed to the certificate section only. Print false: decide Skipped only.
  // A driver clears PrintState().FirstOnPage after a section that is not skipped, and may set
  // PrintState().FooterSuppressed for a section that must have no footer after it.
  virtual bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &Record,
                            bool Print) = 0;
};

enum class TSAPWorksheetSet {
  SAP2001, // kind 0, SAP version 9.70
  SAP2005, // kind 9, SAP versions 9.80 and 9.81
  SAP2009, // kind 9, SAP versions 9.90 and 9.92
};

// Registers the driver of a set (not owned; nullptr removes it).
void SetSAPSectionDriver(TSAPWorksheetSet Set, TSAPSectionDriver *Driver);
TSAPSectionDriver *SAPSectionDriver(TSAPWorksheetSet Set);

// The pages of kinds 13 and 9 with the PV payback flag: draw (or, counting, lay out) one page.
using TSAPPageRoutine = std::function<void(int Page)>;
void SetPsiValuePageRoutine(TSAPPageRoutine Routine);
void SetPVPaybackPageRoutine(TSAPPageRoutine Routine);

// How a worksheet set is paginated.
struct TSAPPagination {
  int FirstSection = 0;  // where counting starts: 0 for SAP 2009/2012, 1 for SAP 2005 and 2001
  int LastSection = 137; // 137 (151 for SAP 2009/2012), 26 for SAP 2001; the marker is one more
  bool PrePass = true;   // pass over the skipped sections before the first page
  bool FollowOn = true;  // draw a follow-on section with the page that ends before it
  bool SAP2005 = false;  // which follow-on list applies
};
TSAPPagination SAPPagination(TSAPWorksheetSet Set);
// The follow-on sections: SAP 2009/2012 3, 6, 17, 23, 26, 37, 40, 43, 46, 57, 60, 73, 76;
// SAP 2005 3, 6, 16, 22, 25, 35, 38, 41, 44, 54, 57.
bool IsFollowOnSection(int Section, bool SAP2005);

// The counting pass of a worksheet set: fills PrintState().PageList and PageCount. The caller
// has emptied the section-state lists it owns.
void CountSAPPages(TSAPSectionDriver &Driver, const TSAPPagination &Rules, EPCRecord &Record);
// A page pass: draws page Page of the page list. AfterSection runs after every section drawn
// that was not skipped (kind 9 draws its footer there); may be empty.
void DrawSAPPage(TSAPSectionDriver &Driver, const TSAPPagination &Rules, int Page,
                 EPCRecord &Record, const std::function<void()> &AfterSection);

// The page list single-document mode presets for a selector: [first, next] and, for kind 9, the
// end marker "138". Kind 9 raises a selector above 4 by 2 for a Scottish dwelling; selector 3
// and 4 depend on the SAP version. A selector without a stretch gives only the end marker (kind
// 9) or nothing (kind 0).
QStringList SingleDocumentPreset(int ReportKind, int Selector, int SAPVersion, bool Scotland);

// The message of kind 9 for a dwelling of no printable SAP version.
inline constexpr const char *ErrorPrintingSAP = "Error printing SAP.";

#pragma once
// What one SAP print is about, handed to the print dispatcher (PrintReport, uPrintReport.h) by
// its caller: the dwelling with its calculated companions, the print options and the page state
// of the print. Nothing in the print reads the application's current dwelling: a print of
// dwelling A after a print of dwelling B gives A's pages as A's first print gave them.
//
// The caller makes one context per print and hands the same context to the counting pass and to
// every page pass of it; the counting pass starts its page state afresh. Two contexts may be open
// at once (a preview of one dwelling while another is printed): each keeps its own page list.
//
//   TSAPPrintContext print(&dwelling);                // a SAP 2001, 2005 or 2009/2012 dwelling
//   print.Options.Sections.zSAPWorksheetCB = true;    // what to print (uSAPPrintOptions.h)
//   WriteReportPdf(fileName, SAPReportRun(print));     // or PrintReportOnPrinter (uPrintOutput.h)
//   TzPreviewForm preview(parent, QString(), false, nullptr, print.ReportKind(), &print);
//
// During one dispatcher call the context is the run's (SAPPrintContext()); the section printers
// and pages take the dwelling, the options and the page state from it. GUI thread only.

#include "uPrintOutput.h"
#include "uPrinting.h"
#include "uSAPPrintOptions.h"

class TBuilding;
class TDwelling;
class TPsivalueCalculation;
class TSAP10MultipleDwelling;
class TSAP_V98_Dwelling;
class TSAP_V99_Dwelling;

struct TSAPPrintContext {
  TSAPPrintContext() = default;
  explicit TSAPPrintContext(TBuilding *aDwelling) : Dwelling(aDwelling) {}

  // What is printed (not owned; it outlives the print): the SAP 2001, SAP 2005 or SAP 2009/2012
  // dwelling of a worksheet or certificate print (kinds 0 and 9), the group of the
  // multiple-dwelling summary (kind 14).
  TBuilding *Dwelling = nullptr;
  // The Psi value calculation of the Psi value page (kind 13; not owned).
  TPsivalueCalculation *PsiValueCalculation = nullptr;
  // The sections to print and the final-issue flag; set before the counting pass.
  TSAPPrintOptions Options;
  // The page state between the calls of this print (the run works on it in PrintState()).
  TSAPPageState Pages;
  int PageCount = 0; // of the last counting pass

  // The report kind that prints the dwelling: 0 for SAP 2001, 9 for SAP 2005 and 2009/2012, 14
  // for a multiple-dwelling group; -1 for anything else.
  int ReportKind() const;

  // The dwelling and its companions by the worksheet state's index (uBuilding.h). A lookup that
  // finds nothing tells the user as the application's lookups do ("Error finding SAP
  // dwelling."), unless Quiet.
  TSAP_V98_Dwelling *V98Part(int Index, bool Quiet = false) const;
  TSAP_V99_Dwelling *V99Part(int Index, bool Quiet = false) const;
  // The SAP 2005 part, else the SAP 2009/2012 part; no message.
  TSAP_V98_Dwelling *V9xPart(int Index) const;
  // The SAP 2001 dwelling ("Error finding dwelling." unless Quiet).
  TDwelling *SAP2001Dwelling(bool Quiet = false) const;
  // The dwelling or group whose project details the pages print ("Error finding building.").
  TBuilding *Building() const;
  TSAP10MultipleDwelling *MultipleDwelling() const;
  // 970, 980, 981, 990, 992 of the dwelling; -1 without one.
  int SapVersion() const;
};

// The run of uPrintOutput.h that prints Context's dwelling (its report kind, Context as the run's).
TReportRun SAPReportRun(TSAPPrintContext &Context);

// The context of the dispatcher call being drawn; an empty one (no dwelling) outside a call.
TSAPPrintContext &SAPPrintContext();

// Makes Context the run's for its lifetime: its page state goes into the drawing state, and
// back into the context at the end (the context that was the run's before gets its own back).
// The dispatcher opens one per call; a test that draws section printers directly opens one.
class TSAPPrintContextScope {
public:
  explicit TSAPPrintContextScope(TSAPPrintContext &Context);
  ~TSAPPrintContextScope();
  TSAPPrintContextScope(const TSAPPrintContextScope &) = delete;
  TSAPPrintContextScope &operator=(const TSAPPrintContextScope &) = delete;

private:
  TSAPPrintContext &FContext;
  TSAPPrintContext *FPrevious;
};

// The start of a print (its counting pass): the context's page state afresh, and the drawing
// state back to its defaults but for what the caller set up for the print (printer offsets and
// resolution, the pages to send, the page count it asked to be counted).
void BeginSAPPrint(TSAPPrintContext &Context);

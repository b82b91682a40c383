/*
 * Keeps the page state of one print apart from that of another by swapping it in and out of the
 * shared drawing state behind PrintState(). TSAPPrintContextScope loads a context's Pages when it
 * opens, stores them when it closes and then reinstates the context that was active before, so
 * scopes must close in the reverse order of opening. BeginSAPPrint clears that state for a
 * counting pass and belongs inside the scope. The lookups tell the kinds of building apart by
 * dynamic_cast, so a null dwelling matches none of them.
 */
#include "uSAPPrintContext.h"

#include "uBuilding.h"
#include "uPromptService.h"

namespace {

TSAPPrintContext *gActive = nullptr;

TSAPPrintContext &NoPrint() {
  // Outside a call: nothing to print. Kept empty: every scope hands its page state back.
  static TSAPPrintContext none;
  // Reset at each lookup, so whatever one caller writes into the idle context is gone at the next;
  // references handed out earlier refer to this same object.
  none = TSAPPrintContext{};
  return none;
}

void Tell(bool Quiet, const char *Text) {
  if (!Quiet)
    PromptError(QString::fromLatin1(Text));
}

TSAPPageState &WorkingPages() {
  return PrintState();
}

} // namespace

int TSAPPrintContext::ReportKind() const {
  if (dynamic_cast<const TDwelling *>(Dwelling))
    return 0;
  // This catches SAP 2009/2012 as well: V9xPart returns a TSAP_V99_Dwelling as a
  // TSAP_V98_Dwelling, so the newer class derives from the older one and passes the cast.
  if (dynamic_cast<const TSAP_V98_Dwelling *>(Dwelling))
    return 9;
  if (dynamic_cast<const TSAP10MultipleDwelling *>(Dwelling))
    return 14;
  return -1;
}

TSAP_V98_Dwelling *TSAPPrintContext::V98Part(int Index, bool Quiet) const {
  TSAP_V98_Dwelling *part = V98DwellingPartOf(Dwelling, Index);
  if (!part)
    Tell(Quiet, "Error finding SAP Version 9.8 dwelling.");
  return part;
}

TSAP_V99_Dwelling *TSAPPrintContext::V99Part(int Index, bool Quiet) const {
  TSAP_V99_Dwelling *part = V99DwellingPartOf(Dwelling, Index);
  if (!part)
    Tell(Quiet, "Error finding SAP dwelling.");
  return part;
}

TSAP_V98_Dwelling *TSAPPrintContext::V9xPart(int Index) const {
  if (TSAP_V98_Dwelling *part = V98DwellingPartOf(Dwelling, Index))
    return part;
  return V99DwellingPartOf(Dwelling, Index);
}

TDwelling *TSAPPrintContext::SAP2001Dwelling(bool Quiet) const {
  auto *d = dynamic_cast<TDwelling *>(Dwelling);
  if (!d)
    Tell(Quiet, "Error finding dwelling.");
  return d;
}

TBuilding *TSAPPrintContext::Building() const {
  if (dynamic_cast<TDwelling *>(Dwelling) || dynamic_cast<TSAP_V98_Dwelling *>(Dwelling) ||
      dynamic_cast<TSAP_10_Dwelling *>(Dwelling) || dynamic_cast<TBaseMultipleDwelling *>(Dwelling))
    return Dwelling;
  Tell(false, "Error finding building.");
  return nullptr;
}

TSAP10MultipleDwelling *TSAPPrintContext::MultipleDwelling() const {
  return dynamic_cast<TSAP10MultipleDwelling *>(Dwelling);
}

int TSAPPrintContext::SapVersion() const {
  if (SAP2001Dwelling(true))
    return 970;
  if (TSAP_V98_Dwelling *v98 = V98Part(0, true))
    return static_cast<ISAP_V98_Dwelling *>(v98)->getSAPVersion();
  if (TSAP_V99_Dwelling *v99 = V99Part(0, true))
    return static_cast<ISAP_V99_Dwelling *>(v99)->getSAPVersion();
  return -1;
}

TReportRun SAPReportRun(TSAPPrintContext &Context) {
  TReportRun run;
  run.ReportKind = Context.ReportKind();
  run.SAPContext = &Context;
  return run;
}

TSAPPrintContext &SAPPrintContext() {
  return gActive ? *gActive : NoPrint();
}

TSAPPrintContextScope::TSAPPrintContextScope(TSAPPrintContext &Context)
    : FContext(Context), FPrevious(gActive) {
  // Until now the outer print's progress exists only in the drawing state, and loading the new
  // pages would overwrite it.
  if (FPrevious)
    FPrevious->Pages = WorkingPages();
  WorkingPages() = FContext.Pages;
  gActive = &FContext;
}

TSAPPrintContextScope::~TSAPPrintContextScope() {
  FContext.Pages = WorkingPages();
  WorkingPages() = FPrevious ? FPrevious->Pages : TSAPPageState{};
  gActive = FPrevious;
}

void BeginSAPPrint(TSAPPrintContext &Context) {
  Context.Pages = {};
  // -1 means not counted yet; while it stands, PrintSAPRun leaves the drawing state's own page
  // count in place.
  Context.PageCount = -1;
  TPrintState &s = PrintState();
  TPrintState fresh;
  static_cast<TSAPPageState &>(fresh) = Context.Pages;
  fresh.PageCount = s.PageCount;
  fresh.FirstPrintPage = s.FirstPrintPage;
  fresh.LastPrintPage = s.LastPrintPage;
  fresh.PrinterOffsetX = s.PrinterOffsetX;
  fresh.PrinterOffsetY = s.PrinterOffsetY;
  fresh.PrinterPixelsPerInchX = s.PrinterPixelsPerInchX;
  fresh.PrinterPixelsPerInchY = s.PrinterPixelsPerInchY;
  s = fresh;
}

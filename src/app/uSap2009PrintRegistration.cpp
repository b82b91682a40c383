/*
 * Fills a struct of callbacks that lead from the print to the engine, then moves it into the
 * print's registration. Nothing is calculated at that point: each callback works on the dwelling
 * it is given when it is called.
 */
#include "uSap2009PrintRegistration.h"

#include "uBuilding.h"
#include "uReportLines.h"
#include "uSap2009Print.h"
#include "uV99CheckListLines.h"
#include "uV99Rating.h"
#include "uV99Results.h"

void RegisterSap2009PrintWithEngine() {
  TSap2009PrintResults results;
  results.FEEAsStr = [](TSAP_V99_Dwelling &D) { return getFEEAsStr(D); };
  results.TargetFEEAsStr = [](TSAP_V99_Dwelling &D) { return get2012TargetFEEAsStr(D); };
  results.TERAsStr = [](TSAP_V99_Dwelling &D) { return getTCERAsStr(D); };
  results.DERAsStr = [](TSAP_V99_Dwelling &D) { return getDCERAsStr(D); };
  results.SAPRatingWithBand = [](TSAP_V99_Dwelling &D) { return getV99SAPratingAsStr(D, true); };
  results.EIBand = [](TSAP_V99_Dwelling &D) { return getEIBand(D); };
  // The engine fills its own list type, which lives only for this call. Each row is appended to
  // Lines as six texts, then six styles, in the same column order, and rows already in Lines are
  // kept.
  results.CheckListSectionLines = [](TSAP_V99_Dwelling &D, int Section,
                                     std::vector<TSap2009CheckLine> &Lines) {
    TCheckListLines lines;
    getCheckListSectionLines(D, Section, lines);
    for (int i = 0; i < lines.Count(); ++i) {
      const TCheckListLine &l = *lines.Objects(i);
      Lines.push_back(
          {{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text, l.Col4Text, l.Col5Text},
           {l.Col0Style, l.Col1Style, l.Col2Style, l.Col3Style, l.Col4Style, l.Col5Style}});
    }
  };
  // Same hand-over as above, with four texts and no styles.
  results.InputDataLines = [](TSAP_V99_Dwelling &D, std::vector<TSap2009InputLine> &Lines) {
    TInputDataLines lines;
    D.getInputDataLines(lines);
    for (int i = 0; i < lines.Count(); ++i) {
      const TInputDataLine &l = *lines.Objects(i);
      Lines.push_back({{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text}});
    }
  };
  RegisterSap2009Print(std::move(results));
}

void UnregisterSap2009PrintWithEngine() {
  UnregisterSap2009Print();
}

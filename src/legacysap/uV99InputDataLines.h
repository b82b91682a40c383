#pragma once
// The input data listing of a SAP 2009/2012 dwelling: every input, in the order of the SAP
// data-collection sheet, as lines of four columns for the printed input-data report. It reads
// the inputs only (and the few values the last calculation left, such as the q50 used): it
// never recalculates.

#include "OwnedStringList.h"
#include "uDelphiFormat.h"
#include "uReportLines.h"

#include <QString>
#include <functional>

class TSAP_V99_Dwelling;

// What the listing takes from outside the dwelling: today's date and the revisions of the two
// product databases.
struct TV99InputDataContext {
  TDateTime Today = 0; // "Date of certificate:"
  QString PCDF2009Revision;
  QString PCDF2012Revision;
};

// Clears the list and appends the listing of the dwelling; returns 1. A dwelling whose
// calculation was refused is listed as one line, the reason.
int GetV99InputDataLines(const TSAP_V99_Dwelling &Dwelling,
                         TOwnedStringList<TInputDataLine> &SectionLines,
                         const TV99InputDataContext &Context);

// The lines of one main heating system (the dwelling's own or its second-main-heating
// companion's), appended.
void AddMainHeatingInputLines(const TSAP_V99_Dwelling &Dwelling,
                              TOwnedStringList<TInputDataLine> &SectionLines);

// The lines of each heat source of a community scheme ("¬"-separated rows), appended.
void AddHeatSourceInputLines(const QString &HeatSources,
                             TOwnedStringList<TInputDataLine> &SectionLines);

// Makes TSAP_V99_Dwelling::getInputDataLines give this listing, with the context the function
// gives at each call.
void RegisterV99InputDataLines(std::function<TV99InputDataContext()> ContextOf);

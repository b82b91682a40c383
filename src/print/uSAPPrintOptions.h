#pragma once
// The print options of an older-version SAP report (SAP 2001, 2005 and 2009/2012): one choice
// per check box of "Sections To Print" and the final-issue flag. They belong to the print
// (TSAPPrintContext::Options, uSAPPrintContext.h): the caller sets them before the counting pass
// and leaves them alone until the last page of the same report is drawn, so that every pass sees
// the same choices; the section drivers and pages only read them. Single-document mode ignores
// the choices.
//
// A new record has every choice clear and the final-issue flag clear: certificate pages carry
// their draft marks until the user says the report is the final issue.

#include <QString>

struct TSAPSectionsToPrint {
  bool zSAPWorksheetCB = false;                // SAP worksheet (rating worksheet)
  bool PrintTERCB = false;                     // TER worksheet
  bool PrintRegsWorkSheetCB = false;           // DER worksheet
  bool PartLcheckCB = false;                   // compliance checklist
  bool InputDataCB = false;                    // input data listing
  bool PartLComplianceCB = false;              // overheating / Part L compliance pages
  bool CertificateCB = false;                  // summary (certificate)
  bool PriceCB = false;                        // price summary / covering letter
  bool EnergyRatingNoticeCB = false;           // Energy Performance Certificate
  bool PEA_EPC_CB = false;                     // the certificate section as a PEA
  bool zAssessmentOfZeroCarbonHomeCB = false;  // zero carbon home / Ene 7 page
  bool CodeForSustainableHomesCB = false;      // Code for Sustainable Homes page
  bool FEEWorksheetCB = false;                 // fabric energy efficiency of the dwelling
  bool StandardCaseWorksheetCB = false;        // Ene 7 standard case
  bool HtbValuesCB = false;                    // thermal-bridge table
  bool TER_FEE_WorksheetCB = false;            // target fabric energy efficiency
  bool HeatDemandWorksheetCB = false;          // heat demand worksheet
  bool EPCCostsCB = false;                     // EPC costs, emissions and primary energy
  bool SAPWorksheetImprovedDwellingCB = false; // worksheet of the improved dwelling
  bool KeyFeaturersOnlyCB = false;             // checklist: key features only
  bool OmitCostRatingCB = false;               // certificates without the cost rating
  bool FullEnergyReportCB = false;             // Scottish certificate: every page
  bool ApprovedOrganisationCB = false;         // main certificate: approved organisation
};

struct TSAPPrintOptions {
  TSAPSectionsToPrint Sections;
  // Clear: the England and Wales and Northern Ireland certificate pages carry the draft marks.
  bool FinalIssue = false;
};

// The options of the report being printed (of the print context of the dispatcher call); all
// clear outside a call.
const TSAPPrintOptions &SAPPrintOptions();

// One check box of "Sections To Print": the choice it sets and its caption ("&" marks the
// accelerator). The dialog and the tests walk this table, in the form's order.
struct TSAPSectionChoice {
  const char *Name;    // the choice's name, also the check box's object name
  const char *Caption; // as the form holds it
  bool TSAPSectionsToPrint::*Member;
};
extern const TSAPSectionChoice SAPSectionChoices[23];

/*
 * Gives the section code read access to the options of the print being drawn, and holds the table
 * that ties each choice's name and caption to its field. The lookup goes through the active print
 * context on each call, so it follows whichever context scope is open. The table stores pointers
 * to members, so one entry can read or set its choice in whatever TSAPSectionsToPrint record the
 * user of the table has.
 */
#include "uSAPPrintOptions.h"

#include "uSAPPrintContext.h"

const TSAPPrintOptions &SAPPrintOptions() {
  return SAPPrintContext().Options;
}

using S = TSAPSectionsToPrint;

// A new choice needs its field in TSAPSectionsToPrint, an entry here and the size raised here and
// in the header.
const TSAPSectionChoice SAPSectionChoices[23] = {
    {"zSAPWorksheetCB", "SAP &Worksheet", &S::zSAPWorksheetCB},
    {"PrintTERCB", "TER Worksheet", &S::PrintTERCB},
    {"PrintRegsWorkSheetCB", "DER Worksheet", &S::PrintRegsWorkSheetCB},
    {"PartLcheckCB", "Part &L check", &S::PartLcheckCB},
    {"InputDataCB", "Input Data", &S::InputDataCB},
    {"PartLComplianceCB", "Part L compli&ance", &S::PartLComplianceCB},
    {"CertificateCB", "Summary (&Certificate)", &S::CertificateCB},
    {"PriceCB", "Price s&ummary", &S::PriceCB},
    {"EnergyRatingNoticeCB", "Energy Performance Certificate", &S::EnergyRatingNoticeCB},
    {"PEA_EPC_CB", "Predicted Energy Assessment", &S::PEA_EPC_CB},
    {"zAssessmentOfZeroCarbonHomeCB", "Assessment of Zero Carbon Home",
     &S::zAssessmentOfZeroCarbonHomeCB},
    {"CodeForSustainableHomesCB", "Code for Sustainable Homes", &S::CodeForSustainableHomesCB},
    {"FEEWorksheetCB", "TFEE Worksheet", &S::FEEWorksheetCB},
    {"StandardCaseWorksheetCB", "Standard Case", &S::StandardCaseWorksheetCB},
    {"HtbValuesCB", "Htb values", &S::HtbValuesCB},
    {"TER_FEE_WorksheetCB", "DFEE Worksheet", &S::TER_FEE_WorksheetCB},
    {"HeatDemandWorksheetCB", "Heat Demand", &S::HeatDemandWorksheetCB},
    {"EPCCostsCB", "EPC Costs", &S::EPCCostsCB},
    {"SAPWorksheetImprovedDwellingCB", "SAP Worksheet - improved dwelling",
     &S::SAPWorksheetImprovedDwellingCB},
    {"KeyFeaturersOnlyCB", "key featurers only", &S::KeyFeaturersOnlyCB},
    {"OmitCostRatingCB", "Omit cost rating", &S::OmitCostRatingCB},
    {"FullEnergyReportCB", "Full energy report", &S::FullEnergyReportCB},
    {"ApprovedOrganisationCB", "Approved organisation", &S::ApprovedOrganisationCB},
};

#pragma once
// The current choice of U-value report sections, shared by the printed report, the report JSON
// and the sections dialog, and the report templates of the report-rendering service.

#include <QString>
#include <memory>
#include <vector>

class TReportTemplate {
public:
  TReportTemplate(const QString &aName, bool aNeedsHeaderImage)
      : Name(aName), NeedsHeaderImage(aNeedsHeaderImage) {}

  QString Name;                  // the template's name on the portal
  bool NeedsHeaderImage = false; // the template prints the company header logo
};

class TUSectionsToPrint {
public:
  bool CoverSheet = false; // printed report only
  bool ISOMoisturePage = false;
  bool PrintAdmittance = false; // thermal mass
  bool PrintBridgeDetails = true;
  bool PrintCondensationRiskAnalysis = false; // winter
  bool PrintSummerCondensation = false;
  bool PrintUvalueCalculation = true; // printed report only
  bool TaperedInsulation = false;
  bool zPrintTIMSALogo = false; // printed report only
  // The templates last fetched from the portal; owned.
  std::vector<std::unique_ptr<TReportTemplate>> TemplatesFromPortal;
};

// The one instance; null outside the U-value singleton's lifetime.
TUSectionsToPrint *SectionsToPrint();
// Creates the instance when there is none (the U-value singleton's set-up).
TUSectionsToPrint &CreateSectionsToPrint();
// Frees it and clears the reference (the tear-down).
void FreeSectionsToPrint();

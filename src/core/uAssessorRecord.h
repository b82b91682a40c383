/*
 * Holds plain data with no methods and no checks. A member that nobody fills stays 0 for the two
 * day counts and an empty string for the rest. Copying the struct copies every member by value, so
 * a copy can be changed without touching its source.
 */
#pragma once
// The assessor's details, read from the main ini file at start-up and copied into every
// dwelling's SAP record.

#include <QString>

// Dates are day counts of the Delphi date-time (days since 30/12/1899).
struct TAssessorRecord {
  // Zero is the default here but also a real day count, 30/12/1899, so test for 0 before showing
  // it as a date. The fraction is the time of day: 1.5 is noon on 31/12/1899.
  double AssessorInsurancePolicyEffectiveDate = 0;
  double AssessorInsurancePolicyExpiryDate = 0;
  QString zAssessorInsurancePolicyPIlimit;
  QString zAssessorInsuranceCompany;
  QString zAssessorInsurancePolicyNumber;
  QString AssessorSchemeName;
  QString AssessorAccreditationNumber;
  QString AssessorPrefix;
  QString AssessorFirstName;
  QString AssessorLastName;
  QString AssessorSuffix;
  QString AssessorQualifications;
  QString AssessorStatus;
  // Text, unlike the two policy dates above, so it cannot be compared or calculated with as a day
  // count.
  QString AssessorCertificationDate;
  QString AssessorSpecialism;
  QString AssessorRegistered_Name;
  QString AssessorCompanyName;
  QString AssessorCompanyAddress1;
  QString AssessorCompanyAddress2;
  QString AssessorCompanyAddress3;
  QString AssessorCompanyAddress4;
  QString AssessorCompanyPostcode;
  QString AssessorCompanyPhone;
  QString AssessorCompanyFax;
  QString AssessorCompanyEmail;
  QString AssessorCompanyURL;
  QString DefaultAssessorCompanyRelatedPartDisclosure;
  QString zAssessorUsername;
  QString zAssessorPassword;
  QString AssessorCompanyID;
  // Not stored in the ini file from here on.
  QString ExternalDefinitionsRevisionNumber;
  QString AssessorCertificationSchemeRegisteredName;
  QString AssessorCertificationSchemeURL;
  QString AssessorCertificationSchemeEmail;
  QString AssessorCertificationSchemeFax;
  QString AssessorCertificationSchemeTelephone;
  QString AssessorCertificationSchemeComplaintsAdd1;
  QString AssessorCertificationSchemeComplaintsAdd2;
  QString AssessorCertificationSchemeComplaintsAdd3;
  QString AssessorCertificationSchemeComplaintsAdd4;
  QString AssessorCertificationSchemeComplaintsPostcode;
  QString AssessorCertificationSchemeContactAdd1;
  QString AssessorCertificationSchemeContactAdd2;
  QString AssessorCertificationSchemeContactAdd3;
  QString AssessorCertificationSchemeContactAdd4;
  QString AssessorCertificationSchemeContactPostcode;
};

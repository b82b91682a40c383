#pragma once
// The client of the remote SAP 10 calculation service: the endpoint of the current dwelling's
// SAP 10 version, the request every call sends, and the four calling forms.
//
// To reach the real service a user sets (see uSap10ServiceSettings.h):
//   - main ini (Lunet.ini in the QEL common application-data folder), section [Services]:
//     Sap102CalcHost and Sap103CalcHost (hosts of the two calculation families),
//     Sap102ComplianceReportHost and Sap103ComplianceReportHost (compliance-report PDF services),
//     optionally ReadTimeoutSeconds (default 120) and DeadlineSeconds (default 300);
//   - credential store, key "Sap10CalcApiKey": the service's API key;
//   - Test.ini, section [Main], UseDevCalcApi=1 for the development paths of both families.
//
// The endpoint family follows the SAP 10 version of the dwelling that the SAP 10 state holds
// as current (not the XML posted), so every caller makes the dwelling it posts current first.
// With no SAP 10 dwelling current the SAP 10.2 family is used. A builder whose host is not set
// returns an empty text.
//
// Outcomes:
//   - Offline (IsInternetAvailable false): the calculation forms send and broadcast nothing;
//     the worksheet forms offer the internet check and return.
//   - Host or API key not set: EServiceCallError before anything is sent or broadcast.
//   - CallCalculationApi: cmsCalcStarted, then always cmsFinishedOK or cmsFinishedFailed. When
//     the server gave no answer (no connection, TLS failure, time-out, deadline passed, dropped
//     connection, a reply too large, a redirect) the failed message (code 0, the failure as
//     ExceptionMsg) is followed by EServiceCallError. Cancelled by the user (the wait window of
//     uSchemeService.h), the dwelling's state from before the call is broadcast instead (its
//     stored results as cmsFinishedOK, or cmsCalcNeeded when it held none) and
//     EServiceCallCancelled follows.
//   - CallCalculationApiAndWait, RequestWorksheetJson: EServiceCallError when no answer came.
//   - CallWorksheetApi (worker thread): never raises; every outcome is one TWorksheetApiMessage
//     delivered on the GUI thread.

#include "uSchemeService.h"

#include <QString>
#include <QtGlobal>

// Endpoint names.
inline constexpr const char *CalculateRatingsEndpointName = "sap-calculateratings";
inline constexpr const char *ComplianceReportEndpointName = "sap-compliancereport-lig-in-lig-out";
inline constexpr const char *FullSAPWorksheetEndpointName = "sap-fullsapworksheet-lig-in-json-out";
inline constexpr const char *ScotlandComplianceWorksheetEndpointName =
    "sap-scotland-complianceworksheet-json";

// Family bases, live or development (Test.ini "UseDevCalcApi").
QString GetKCEBaseURL_SAP10_2();
QString GetKCEBaseURL_SAP10_3();
// The same with the development or live path chosen by the caller (the test toolbar shows the
// endpoint it is told of, title and address alike).
QString GetKCEBaseURL_SAP10_2(bool UseDevEndpoint);
QString GetKCEBaseURL_SAP10_3(bool UseDevEndpoint);
// Full endpoint URLs; the family by the current dwelling's version, except the Scottish
// compliance worksheets, which are always on the SAP 10.2 family.
QString GetCalculateRatingsEndpoint();
QString GetComplianceReportEndpoint();
QString GetFullSAPWorksheetEndpoint();
QString GetScotlandComplianceWorksheetEndpoint();
// The compliance-report PDF services (no development variant).
QString GetComplianceReportServiceURL_SAP10_2();
QString GetComplianceReportServiceURL_SAP10_3();

// Mode 1: ratings; any other mode: compliance report. The outcome is broadcast as
// TCalculateMessage on the GUI thread; the listeners have run when it returns.
void CallCalculationApi(const QString &Xml, quint8 Mode);
// The reply text whatever the status; empty after an HTTP error status (logged) or offline.
QString CallCalculationApiAndWait(const QString &Xml, quint8 Mode);
void CallCalculationApiAndWait(const QString &Xml, quint8 Mode, QString &Reply);
// The worksheet JSON into Reply; left as passed on an HTTP error status or offline.
void RequestWorksheetJson(const QString &Xml, bool Scottish, QString &Reply);
// For the worksheets window's worker thread: broadcasts TWorksheetApiMessage (code and JSON;
// -1 and the error text on an HTTP error or when no answer came) on the GUI thread.
void CallWorksheetApi(const QString &Xml, bool Scottish);

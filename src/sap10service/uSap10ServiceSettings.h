#pragma once
// Where the SAP 10 calculation service and the scheme's web services are, and how long a call
// may wait. Hosts are installation settings of the main ini file (Lunet.ini in the QEL common
// application-data folder), section [Services]:
//   - Sap102CalcHost: the SAP 10.2 calculation family ("/sap10/v2", "/sap10dev/v2");
//   - Sap103CalcHost: the SAP 10.3 calculation family ("/103/live/v2", "/103/dev/v2");
//   - Sap102ComplianceReportHost, Sap103ComplianceReportHost: the compliance-report PDF
//     services;
//   - LodgementServerLive, LodgementServerDevelopment: the scheme's lodgement;
//   - AddressServerLive, AddressServerDevelopment, AddressServerTraining: the address look-up;
//   - ReadTimeoutSeconds: how long a call waits for the server to send anything (default 120);
//   - DeadlineSeconds: how long a whole call may take, however the reply trickles in (default
//     300).
//
// A host is written as "name", "name:port" or "https://name[:port][/base path]"; every service
// is reached over HTTPS only, so a value with another scheme counts as not set.
//
// The calculation service's API key and the scheme service password are secrets: they live in
// the credential store (uSecretStore.h) under the key names below, never in an ini file.

#include <QString>

inline constexpr const char *ServicesIniSection = "Services";

inline constexpr const char *ServiceKeySap102CalcHost = "Sap102CalcHost";
inline constexpr const char *ServiceKeySap103CalcHost = "Sap103CalcHost";
inline constexpr const char *ServiceKeySap102ComplianceReportHost = "Sap102ComplianceReportHost";
inline constexpr const char *ServiceKeySap103ComplianceReportHost = "Sap103ComplianceReportHost";
inline constexpr const char *ServiceKeyLodgementServerLive = "LodgementServerLive";
inline constexpr const char *ServiceKeyLodgementServerDevelopment = "LodgementServerDevelopment";
inline constexpr const char *ServiceKeyAddressServerLive = "AddressServerLive";
inline constexpr const char *ServiceKeyAddressServerDevelopment = "AddressServerDevelopment";
inline constexpr const char *ServiceKeyAddressServerTraining = "AddressServerTraining";
inline constexpr const char *ServiceKeyReadTimeoutSeconds = "ReadTimeoutSeconds";
inline constexpr const char *ServiceKeyDeadlineSeconds = "DeadlineSeconds";

// Credential-store keys.
inline constexpr const char *SecretKeySap10CalcApiKey = "Sap10CalcApiKey";
inline constexpr const char *SecretKeySchemeServicePassword = "SchemeServicePassword";

inline constexpr int DefaultServiceReadTimeoutSeconds = 120;
inline constexpr int DefaultServiceDeadlineSeconds = 300;
// The connection (with the TLS handshake) must be made within this.
inline constexpr int ServiceConnectTimeoutMs = 10000;

// "https://name[:port][/path]" without a trailing slash, or empty when the key is missing,
// blank or names another scheme. Read from the main ini at every call.
QString ServiceBaseAddress(const char *Key);
// The same normalisation for a value already read (for tests and the settings dialog).
QString NormaliseServiceAddress(const QString &Value);

// ReadTimeoutSeconds in milliseconds; a missing or non-positive value gives the default.
int ServiceReadTimeoutMs();
// DeadlineSeconds in milliseconds, the same way.
int ServiceDeadlineMs();

// The secret under Key, trimmed; empty when none is stored or the store is unavailable.
QString ServiceSecret(const char *Key);

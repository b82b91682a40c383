#pragma once
// Keeping the product-characteristics files and the system half of the materials database
// current from the network.
//
// Hosts are settings of the main ini file, section [Hosts] (uCheckForInternet.h): PcdbSite for
// the public PCDB download site, DownloadSite for the maker's materials-download page. The
// download page's password lives in the credential store under
// SecretKeyMaterialsDownloadPassword; it is sent as HTTP Basic authentication over TLS only,
// never to another host (no redirects), and never logged or shown.
//
// Every call runs on the GUI thread and waits in a local event loop (user input held back),
// within the data-file download limits of uProductsDatabaseParser.h: connect 10 s, read 30 s,
// a deadline for each download ([Hosts] DownloadDeadlineSeconds, default 120 s) and a cap of
// MaxDataFileDownloadBytes, refused as it streams. Redirects are followed only on the same host,
// and never for the version page, which carries the password.
// A file is replaced only by a complete, readable download: the bytes go to a temporary file in
// the same folder, which is renamed over the old file when written (QSaveFile). A failed,
// truncated, oversized or redirected download leaves the old file as it was.
//
// Entry points for the main window:
//   start-up, when online:  CheckForPCDBUpdates(singleton); CheckForMaterialsUpdates();
//                           inside one guard (both raise, see below), each only when its
//                           site is configured;
//   "Update Materials From Server":  actUpdateMaterialsFromServer().

#include "uDelphiFormat.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class TProductDatabasesSingle;

// Credential-store key of the materials-download page's password.
inline constexpr const char *SecretKeyMaterialsDownloadPassword = "MaterialsDownloadPassword";
// The fixed user name of the materials-download page.
inline constexpr const char *MaterialsDownloadUserName = "QEL_SAP_Designer";

// Raised by the checks: a setting or the password missing, the version page answering with an
// error status, no answer, or an answer that is not a date. The text holds no secret.
class EDataUpdateError : public std::runtime_error {
public:
  explicit EDataUpdateError(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

// The version page's reply: day first, "-" or "/" between the date parts, with an optional
// time ("20-12-2026 10:15:00"). False for anything else.
bool ParseMaterialsVersionDate(const QString &Reply, TDateTime &Value);

// Whether downloaded materials-file bytes are a whole file: not empty, ending with a line
// break, every non-empty line holding at least MinFields "|"-separated fields.
bool MaterialsFileBytesComplete(const QByteArray &Bytes, int MinFields);
// Fields a published category line and product line hold at least (the product line's last
// field, the active flag, may be left off).
inline constexpr int CategoryLineFields = 6;
inline constexpr int ProductLineFields = 53;

// Whether the sites of the two checks below are set (the checks can run at all).
bool PcdbSiteConfigured();
bool MaterialsSiteConfigured();

// Compares the revision of pcdb10.dat, pcdf2012.dat and pcdf2009.dat with the site's files and
// writes a later one over the local file. A download that fails is logged and the next file is
// checked. Raises the file error when a local file cannot be read.
void CheckForPCDBUpdates(TProductDatabasesSingle &Databases);

// Asks the version page for the date of the current materials files and downloads them when
// that date is not earlier than the local "products.txt" (always when there is none). True
// when the files were downloaded and replaced. Raises EDataUpdateError (see above).
bool CheckForMaterialsUpdates();

// Downloads "products.txt" and "category.txt" into the user data folder. Both files are fetched
// and checked before either is replaced. True only when both were replaced; a failure is
// written to the event log and the local files stay as they were.
bool DownloadmaterialsFromServer();

// The main window's "Update Materials From Server": asks, downloads, reloads the system
// categories and products (system records cleared first) and says "Materials have been
// updated." only when the files were replaced; otherwise it says the update failed and the
// lists stay as they were. Offline, it offers the internet check instead.
void actUpdateMaterialsFromServer();

// Whether the internet can be reached; registered by the main window (until then, online).
void SetDataUpdaterInternetCheck(std::function<bool()> IsOnline);

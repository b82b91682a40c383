#include "uDataUpdater.h"

#include "uCheckForInternet.h"
#include "uHttpsExchange.h"
#include "uLogEvent.h"
#include "uMaterialsObjects.h"
#include "uMessages.h"
#include "uProductDatabasesSingle.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uSecretStore.h"
#include "udmQelLogging.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QUrlQuery>

namespace {

std::function<bool()> &InternetCheck() {
  static std::function<bool()> check;
  return check;
}

void Splash(const QString &Text) {
  TMessageManager::DefaultManager().SendMessage(TSplashMessage(Text));
}

struct THttpsReply {
  int Status = 0;
  QByteArray Body;
};

// The version page answers one date and time.
constexpr qint64 MaxVersionPageBytes = 64 * 1024;

// One GET within the data-file download limits (uProductsDatabaseParser.h). Raises
// EDataUpdateError when no whole reply came back: no connection, TLS failure, time-out, the
// deadline passed, a connection closed before the announced length arrived, a reply above the
// cap, or a redirect it may not follow (any, when it carries credentials; else to another host).
THttpsReply HttpsGet(const QUrl &Url, const QByteArray &Authorization, bool FollowRedirects,
                     qint64 MaxBytes = MaxDataFileDownloadBytes) {
  THttpsCall call;
  call.Url = Url;
  call.Limits = DataFileDownloadLimits();
  call.Limits.MaxReplyBytes = MaxBytes;
  // Credentials must never follow a redirect to wherever it points.
  call.Redirects = FollowRedirects && Authorization.isEmpty() ? THttpsRedirects::SameHost
                                                              : THttpsRedirects::None;
  if (!Authorization.isEmpty())
    call.Headers.append({"Authorization", Authorization});
  const THttpsResult reply = RunHttpsExchange(call);
  if (!reply.Answered())
    throw EDataUpdateError(HttpsFailureText(reply, call.Limits, Url.host()));
  THttpsReply result;
  result.Status = reply.Status;
  result.Body = reply.Body;
  return result;
}

QUrl SiteUrl(const char *HostKeyName, const QString &Path) {
  return HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(HostKeyName)), Path);
}

// Writes the bytes through a temporary file in the same folder; the old file stays until the
// new one is whole.
bool ReplaceFile(const QString &FileName, const QByteArray &Bytes, QString &ErrorText) {
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit()) {
    ErrorText = file.errorString();
    if (file.isOpen())
      file.cancelWriting();
    return false;
  }
  return true;
}

// A download that ends with the "$999" line is whole.
bool PcdLinesComplete(const QStringList &Lines) {
  for (qsizetype i = Lines.size() - 1; i >= 0; --i) {
    const QString line = TrimPcdLine(Lines.at(i));
    if (!line.isEmpty())
      return line.startsWith(QLatin1String("$999"));
  }
  return false;
}

// The local data files are read as Windows-1252 unless they begin with a byte-order mark, so
// the text is written back in that code page, or as UTF-8 with the mark when it holds a
// character the code page lacks; either way it reads back as downloaded.
QByteArray PcdFileBytes(QString Text) {
  if (!Text.endsWith(QLatin1Char('\n')))
    Text += QStringLiteral("\r\n");
  QStringEncoder ansi("windows-1252");
  const QByteArray bytes = ansi(Text);
  if (!ansi.hasError())
    return bytes;
  return QByteArray("\xEF\xBB\xBF") + Text.toUtf8();
}

// Whether the bytes about to be written read as the downloaded file did: its revision and
// its end line.
bool PcdBytesReadAs(const QByteArray &Bytes, const TProductsDatabaseParser &Downloaded) {
  try {
    TProductsDatabaseParser check;
    const QStringList lines = DecodePcdLines(Bytes);
    check.ParseLines(lines);
    return PcdLinesComplete(lines) && check.RevisionDate() == Downloaded.RevisionDate() &&
           check.RevisionNo() == Downloaded.RevisionNo();
  } catch (const std::exception &) {
    return false;
  }
}

struct TPcdFileCheck {
  QString Label;      // "PCDF 10"
  QString SavingText; // "PCDB10 Update found - saving"
  QString LocalFile;
  QString SiteName; // "pcdb10.dat"
};

void CheckOnePcdFile(const TPcdFileCheck &Check) {
  TProductsDatabaseParser local;
  TProductsDatabaseParser remote;
  local.OpenPcdFile(Check.LocalFile); // a file error ends the caller's online checks

  const QUrl url = SiteUrl(HostKey::PcdbSite, QStringLiteral("/data1/") + Check.SiteName);
  QString failure;
  if (url.isEmpty()) {
    failure = QStringLiteral("Not configured: %1").arg(QString::fromLatin1(HostKey::PcdbSite));
  } else {
    remote.LoadFromURL(url.toString());
    if (!remote.URL_ResultOK())
      failure = remote.URL_Result();
    else if (!PcdLinesComplete(remote.PcdFile()))
      failure = QStringLiteral("The downloaded file is incomplete (no end line).");
  }
  if (!failure.isEmpty()) {
    Splash(QStringLiteral("Error found - check log"));
    LogEvent(QStringLiteral("Error downloading ") + Check.Label, failure, eltError);
    return;
  }
  if (!(remote.RevisionDate() > local.RevisionDate()))
    return;

  Splash(Check.SavingText);
  const QByteArray bytes = PcdFileBytes(remote.URL_Result());
  QString errorText;
  if (!PcdBytesReadAs(bytes, remote)) {
    LogEvent(
        QStringLiteral("Error saving ") + Check.Label,
        QStringLiteral("The downloaded file does not read back as downloaded; %1 is unchanged.")
            .arg(Check.LocalFile),
        eltError);
    return;
  }
  if (!ReplaceFile(Check.LocalFile, bytes, errorText)) {
    LogEvent(QStringLiteral("Error saving ") + Check.Label,
             Check.LocalFile + QStringLiteral(": ") + errorText, eltError);
    return;
  }
  LogEvent(Check.Label + QStringLiteral(" updated"),
           QStringLiteral("updated from\r\n  version %1, date %2\r\nTo\r\n  version %3, date %4")
               .arg(local.RevisionNo(), DateToStr(local.RevisionDate()), remote.RevisionNo(),
                    DateToStr(remote.RevisionDate())),
           eltInformation);
}

QByteArray BasicAuthorization() {
  QString password;
  if (ReadSecret(QString::fromLatin1(SecretKeyMaterialsDownloadPassword), password) !=
          TSecretResult::Ok ||
      password.trimmed().isEmpty())
    throw EDataUpdateError(QStringLiteral("The materials download password is not set."));
  return "Basic " +
         (QByteArray(MaterialsDownloadUserName) + ':' + password.trimmed().toUtf8()).toBase64();
}

// The modification time of the local products file; zero when there is none.
TDateTime LocalProductsFileTime() {
  const QFileInfo info(TQelFilenames::ProductsFileName());
  if (!info.exists())
    return 0;
  return QDateTimeToDateTime(info.lastModified());
}

struct TMaterialsDownload {
  QString Path; // "/downloads/products.txt"
  QString FileName;
  int MinFields;
  QByteArray Bytes;
};

} // namespace

void SetDataUpdaterInternetCheck(std::function<bool()> IsOnline) {
  InternetCheck() = std::move(IsOnline);
}

bool ParseMaterialsVersionDate(const QString &Reply, TDateTime &Value) {
  QString text = Reply.trimmed();
  text.replace(QLatin1Char('-'), QLatin1Char('/'));
  // A date alone, or a date with a time: nothing else is a reply of the version page.
  static const QRegularExpression form(
      QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{2,4}( +\\d{1,2}:\\d{1,2}(:\\d{1,2})?)?$"));
  if (!form.match(text).hasMatch())
    return false;
  text.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
  return TryStrToDateTime(text, Value);
}

bool MaterialsFileBytesComplete(const QByteArray &Bytes, int MinFields) {
  if (Bytes.isEmpty() || !(Bytes.endsWith('\n') || Bytes.endsWith('\r')))
    return false;
  int records = 0;
  for (QByteArray line : Bytes.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    if (line.isEmpty())
      continue;
    if (line.count('|') + 1 < MinFields)
      return false;
    ++records;
  }
  return records > 0;
}

bool PcdbSiteConfigured() {
  return !SiteUrl(HostKey::PcdbSite, QStringLiteral("/")).isEmpty();
}

bool MaterialsSiteConfigured() {
  return !SiteUrl(HostKey::DownloadSite, QStringLiteral("/")).isEmpty();
}

void CheckForPCDBUpdates(TProductDatabasesSingle &Databases) {
  Databases.SetDataFileNames();
  Splash(QStringLiteral("Checking for boiler updates..."));
  Splash(QStringLiteral("Checking PCDF 10"));
  // The SAP 10 file is always pcdb10.dat here, whatever the test mode loads.
  CheckOnePcdFile(
      {QStringLiteral("PCDF 10"), QStringLiteral("PCDB10 Update found - saving"),
       TQelFilenames::JoinPath(TQelFilenames::UserDataDirectory(), QStringLiteral("pcdb10.dat")),
       QStringLiteral("pcdb10.dat")});
  CheckOnePcdFile({QStringLiteral("PCDF 2012"), QStringLiteral("PCDF2012 Update found - saving"),
                   Databases.PCDF2012_Inf()->Filename(), QStringLiteral("pcdf2012.dat")});
  Splash(QStringLiteral("Checking PCDF 2009"));
  CheckOnePcdFile({QStringLiteral("PCDF 2009"), QStringLiteral("PCDF 2009 Update found - saving"),
                   Databases.PCDF2009_Inf()->Filename(), QStringLiteral("pcdf2009.dat")});
}

bool CheckForMaterialsUpdates() {
  const QUrl url =
      SiteUrl(HostKey::DownloadSite, QStringLiteral("/downloads/UvalueDB_version.asp"));
  if (url.isEmpty())
    throw EDataUpdateError(
        QStringLiteral("Not configured: %1").arg(QString::fromLatin1(HostKey::DownloadSite)));
  const THttpsReply reply = HttpsGet(url, BasicAuthorization(), false, MaxVersionPageBytes);
  if (reply.Status != 200)
    throw EDataUpdateError(
        QStringLiteral("The materials version page answered with status %1.").arg(reply.Status));
  TDateTime serverDate = 0;
  const QString text = QString::fromUtf8(reply.Body.left(200));
  if (!ParseMaterialsVersionDate(text, serverDate))
    throw EDataUpdateError(
        QStringLiteral("The materials version page did not answer with a date: \"%1\"")
            .arg(text.left(40).simplified()));
  if (serverDate < LocalProductsFileTime())
    return false;
  Splash(QStringLiteral("Updating materials..."));
  return DownloadmaterialsFromServer();
}

bool DownloadmaterialsFromServer() {
  TMaterialsDownload files[] = {
      {QStringLiteral("/downloads/products.txt"),
       TQelFilenames::ProductsFileName(),
       ProductLineFields,
       {}},
      {QStringLiteral("/downloads/category.txt"),
       TQelFilenames::CategoryFileName(),
       CategoryLineFields,
       {}},
  };
  // Fetch and check both first: a working pair is never replaced by half a new one.
  for (TMaterialsDownload &file : files) {
    QUrl url = SiteUrl(HostKey::DownloadSite, file.Path);
    QString failure;
    if (url.isEmpty()) {
      failure =
          QStringLiteral("Not configured: %1").arg(QString::fromLatin1(HostKey::DownloadSite));
    } else {
      // The time in the query keeps any cache from answering.
      QUrlQuery query;
      query.addQueryItem(QStringLiteral("t"), DateTimeToStr(Now()));
      url.setQuery(query);
      try {
        const THttpsReply reply = HttpsGet(url, QByteArray(), true);
        if (reply.Status != 200)
          failure = QStringLiteral("HTTP status %1").arg(reply.Status);
        else if (!MaterialsFileBytesComplete(reply.Body, file.MinFields))
          failure = QStringLiteral("The downloaded file is incomplete or not a materials file.");
        else
          file.Bytes = reply.Body;
      } catch (const EDataUpdateError &e) {
        failure = e.Message();
      }
    }
    if (!failure.isEmpty()) {
      LogEventQuietly(QStringLiteral("Error downloading materials from server"),
                      QFileInfo(file.FileName).fileName() + QStringLiteral(": ") + failure,
                      eltError);
      return false;
    }
  }
  for (const TMaterialsDownload &file : files) {
    QString errorText;
    if (!ReplaceFile(file.FileName, file.Bytes, errorText)) {
      LogEventQuietly(QStringLiteral("Error downloading materials from server"),
                      file.FileName + QStringLiteral(": ") + errorText, eltError);
      return false;
    }
  }
  LogEventQuietly(QStringLiteral("Materials updated from server"),
                  QStringLiteral("Products.txt and Category.txt"), eltInformation);
  return true;
}

void actUpdateMaterialsFromServer() {
  if (InternetCheck() && !InternetCheck()()) {
    AskToRunInternetCheck();
    return;
  }
  if (PromptQuestion(QStringLiteral("Are you sure you want to update materials from the server?"),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  if (!DownloadmaterialsFromServer()) {
    PromptError(QStringLiteral("Materials could not be updated from the server; the materials "
                               "database is unchanged. See the event log for details."));
    return;
  }
  TMaterialsLoadAndSave::LoadCategoryTable(TQelFilenames::CategoryFileName(), false, true);
  TMaterialsLoadAndSave::LoadProductTable(TQelFilenames::ProductsFileName(), false, true);
  PromptInformation(QStringLiteral("Materials have been updated."));
}

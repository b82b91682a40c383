/*
 * Gathers a support report and sends it either as a draft mail file or as a JSON issue posted to
 * the tracker. The TMantisSend constructor does most of the collecting: it fills FQelData with
 * summary lines and FAdditionalFiles with the paths to attach, and keeps generated files in a
 * temporary folder. Callers then set the message and details and call Send, which writes the
 * summary out and hands the same file list to either route. Attached files are read only at that
 * moment, so they must still exist then. Failures surface as EMantisSend, and the destructor
 * removes what was generated.
 */
#include "SendToMantis.h"

#include "WyAppVerInfo.h"
#include "uCheckForInternet.h"
#include "uDelphiFormat.h"
#include "uGridAndFileHelpers.h"
#include "uHttpsExchange.h"
#include "uIniFile.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

namespace {

const char *const EmailName = "QEL_Support_Message.eml";
// A reply above this is not read further; the tracker answers with a short JSON.
constexpr qint64 MaxTrackerReplyBytes = 1024 * 1024;

QString Sep() {
  return QString::fromLatin1(SupportLineSeparator);
}

// Opens the ini file by name on each call. A missing key and a value of blanks both come back
// empty, which the callers take as "not set".
QString IniSetting(const char *Key) {
  return TIniFile(TQelFilenames::IniFileName())
      .ReadString(QString::fromLatin1(SupportSection), QString::fromLatin1(Key), QString())
      .trimmed();
}

// A header value in RFC 2047 form when it is not plain ASCII.
QByteArray HeaderText(const QString &Text) {
  // Control characters fail this test too, so a line break in the text is encoded and cannot end
  // the header early. "Café" becomes "=?UTF-8?B?Q2Fmw6k=?=", while an empty text stays empty.
  bool ascii = true;
  for (const QChar c : Text)
    ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
  if (ascii)
    return Text.toLatin1();
  return "=?UTF-8?B?" + Text.toUtf8().toBase64() + "?=";
}

// Cuts the Base64 text into lines of 76 characters, each ended by CR LF, as MIME demands. 100
// bytes give 136 characters, hence lines of 76 and 60 and 140 bytes in all, which is just what the
// reserve asks for: 136 + 1 * 2 + 2.
QByteArray Base64Lines(const QByteArray &Bytes) {
  const QByteArray b64 = Bytes.toBase64();
  QByteArray out;
  out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < b64.size(); i += 76)
    out += b64.mid(i, 76) + "\r\n";
  return out;
}

// Loads the file into memory. A file that cannot be opened raises EMantisSend, which stops the
// whole report and not just this attachment.
QByteArray ReadWhole(const QString &Path) {
  QFile f(Path);
  if (!f.open(QIODevice::ReadOnly))
    throw EMantisSend(
        Format("Cannot read %s: %s", QDir::toNativeSeparators(Path), f.errorString()));
  return f.readAll();
}

QString ProgramVersionText() {
  try {
    const TVersionInfo info(nullptr, ProgramFileName());
    return QStringLiteral("%1.%2.%3.%4")
        .arg(info.GetFileVersionPart(0))
        .arg(info.GetFileVersionPart(1))
        .arg(info.GetFileVersionPart(2))
        .arg(info.GetFileVersionPart(3));
  } catch (const std::exception &) {
    // A report is still worth sending when the version cannot be read, so the failure ends here.
    return QStringLiteral("0.0.0.0");
  }
}

// Windows sets USERNAME and Unix systems set USER; with neither set the name stays empty.
QString UserName() {
  QString name = qEnvironmentVariable("USERNAME");
  if (name.isEmpty())
    name = qEnvironmentVariable("USER");
  return name;
}

} // namespace

void MakeOwnerOnly(const QString &Path) {
  // A folder also needs the execute right, since without it on Unix its owner could not reach the
  // files inside.
  QFile::setPermissions(Path, QFileInfo(Path).isDir()
                                  ? QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner
                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QList<QPair<QString, QString>> &CrashReportAdditionalFields() {
  // Built on the first call, so it is ready whichever code registers first. The reference gives
  // callers the one shared list to change in place.
  static QList<QPair<QString, QString>> fields;
  return fields;
}

// Drops a line when one of the words occurs in its key, in any letter case. The part before the
// word cannot cross "=", so "TrackerToken=x" goes while "Mailbox1=token" stays. Lines are decoded
// only for the test; the kept ones are copied byte for byte, including a CR before the line feed.
QByteArray IniTextWithoutSecrets(const QByteArray &Text) {
  static const QRegularExpression secret(
      QStringLiteral("^\\s*[^=;\\[]*(password|passwd|pwd|apikey|api_key|api key|token|secret)"
                     "[^=]*="),
      QRegularExpression::CaseInsensitiveOption);
  QByteArray out;
  for (const QByteArray &line : Text.split('\n')) {
    if (secret.match(TMemIniFile::DecodeAnsi(line)).hasMatch())
      continue;
    out += line + '\n';
  }
  // The loop ends each line with a line feed, so a text that had none at its end would gain one:
  // "a=1" becomes "a=1\n" and is cut back here.
  if (!Text.endsWith('\n') && out.endsWith('\n'))
    out.chop(1);
  return out;
}

QStringList CurrentProjectSummaryLines() {
  if (!CurrentProject || CurrentProject->ProjectFileName.trimmed().isEmpty())
    return {};
  // The empty first entry puts a blank line between this block and the one before it in the
  // summary.
  return {QString(), QStringLiteral("Current Project"), Sep(),
          QStringLiteral("Filename - %1").arg(CurrentProject->ProjectFileName),
          QStringLiteral("Description - %1").arg(CurrentProject->ProjectDescription)};
}

QStringList SystemSummaryLines() {
  return {QString(), QStringLiteral("System Information"), Sep(),
          QStringLiteral("Regional Setting - %1")
              .arg(QLocale::territoryToString(QLocale().territory()))};
}

// Writes the headers, a blank line, the body as the first part and then one part per attachment.
// An attachment that cannot be read raises EMantisSend, so the caller gets a complete message or
// none.
QByteArray BuildUnsentEmail(const QStringList &Recipients, const QString &Subject,
                            const QStringList &Body, const QStringList &Attachments) {
  // The underscore is not in the Base64 alphabet, so no encoded line can be mistaken for this
  // boundary. The "=" in it is why the header below puts it in quotes.
  const QByteArray boundary =
      "=_QEL_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "_=";
  QByteArray m;
  QStringList to;
  // Blank entries are left out so that an unset second mailbox leaves no stray comma.
  for (const QString &r : Recipients)
    if (!r.trimmed().isEmpty())
      to << r.trimmed();
  m += "To: " + HeaderText(to.join(QStringLiteral(", "))) + "\r\n";
  m += "Subject: " + HeaderText(Subject) + "\r\n";
  // Mail programs that know this header open the file as a draft ready to be sent, not as a
  // received message.
  m += "X-Unsent:1\r\n";
  m += "Date: " +
       QLocale::c()
           .toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy "
                                                                  "HH:mm:ss t"))
           .toLatin1() +
       "\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  m += "This is a multi-part message in MIME format.\r\n\r\n";
  m += "--" + boundary + "\r\n";
  m += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  m += Base64Lines(Body.join(QStringLiteral("\r\n")).toUtf8());
  for (const QString &path : Attachments) {
    // The name stands between double quotes below, so a quote inside it would end it early:
    // a"b.txt goes out as a'b.txt.
    const QByteArray name = HeaderText(QFileInfo(path).fileName()).replace('"', "'");
    m += "--" + boundary + "\r\n";
    m += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    m += Base64Lines(ReadWhole(path));
  }
  // The two extra hyphens mark the end of the last part; without them a reader would expect
  // another one.
  m += "--" + boundary + "--\r\n";
  return m;
}

// ---------------------------------------------------------------------------------------------

TMantisSend::TMantisSend()
    : FQelSingle(TSingleton::Create<TQelSingle>()),
      FTempDir(
          std::make_unique<QTemporaryDir>(QDir(PlatformFolder(TPlatformFolder::Temp))
                                              .filePath(QStringLiteral("QEL Support-XXXXXX")))) {
  // A constructor that throws gets no destructor call, so the singleton must be released by hand
  // here and in the handler below.
  if (!FTempDir->isValid()) {
    FQelSingle->Free();
    throw EMantisSend(QStringLiteral("Cannot make a folder for the support files: %1")
                          .arg(FTempDir->errorString()));
  }
  MakeOwnerOnly(FTempDir->path());
  try {
    // The order counts: this starts FQelData with its heading, and AttachStandardFiles later
    // appends a line for each standard file it misses. The bug report header becomes the first
    // attachment.
    BuildQelData();
    WriteBugReportHeader();
    AttachStandardFiles();
  } catch (...) {
    FTempDir.reset();
    FQelSingle->Free();
    throw;
  }
}

TMantisSend::~TMantisSend() {
  // Holds generated files only, as far as this class fills it; paths given to AddAttachment are
  // not entered and so survive. A path can be listed twice when a text was saved again under its
  // name, hence the check.
  for (const QString &f : FFilesToDeleteAfter)
    if (QFileInfo::exists(f))
      QFile::remove(f);
  FTempDir.reset(); // the folder and anything left in it
  FQelSingle->Free();
}

QString TMantisSend::TempDir() const {
  return FTempDir->path();
}

QString TMantisSend::EmailFileName() {
  // The name is fixed, so a new message replaces the previous one.
  return QDir(PlatformFolder(TPlatformFolder::UserAppData))
      .filePath(QStringLiteral("QEL Support/") + QString::fromLatin1(EmailName));
}

QString TMantisSend::GetDefaultPrinterString() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull())
    return QStringLiteral("No default printer is set or available.");
  // Takes the printer's default page size in inches; a Letter page reads "8.50 in x 11.00 in". The
  // text holds a line break and so fills two lines of the summary.
  const QSizeF inches = printer.defaultPageSize().size(QPageSize::Inch);
  return Format("Default Printer: %s\r\nPaper Size: %.2f in x %.2f in", printer.printerName(),
                inches.width(), inches.height());
}

void TMantisSend::BuildQelData() {
  FQelData << QStringLiteral("QEL DATA") << Sep();
  FQelData << QStringLiteral("Common app data directory - %1")
                  .arg(TQelFilenames::QelCommonAppDataDirectory())
           << QStringLiteral("User app data directory - %1").arg(TQelFilenames::UserDataDirectory())
           << QStringLiteral("Ini File - %1").arg(TQelFilenames::IniFileName())
           << QStringLiteral("Default printer - %1").arg(GetDefaultPrinterString());
  FQelData << CurrentProjectSummaryLines();
  FQelData << SystemSummaryLines();
  TQelFilenames files;
  // The messages are listed whatever the outcome; the errors get a block of their own only when
  // validation fails.
  const bool ok = files.Validate();
  FQelData << QString() << QStringLiteral("Files") << Sep() << files.Messages();
  if (!ok)
    FQelData << QString() << QStringLiteral("Errors") << Sep() << files.Errors();
}

void TMantisSend::WriteBugReportHeader() {
  QStringList lines;
  const QList<QPair<QString, QString>> fields = {
      {QStringLiteral("date/time"),
       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
      {QStringLiteral("computer name"), ComputerName()},
      {QStringLiteral("user name"), UserName()},
      {QStringLiteral("operating system"), QSysInfo::prettyProductName()},
      {QStringLiteral("kernel"),
       QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
      {QStringLiteral("cpu architecture"), QSysInfo::currentCpuArchitecture()},
      {QStringLiteral("executable"), QFileInfo(ProgramFileName()).fileName()},
      {QStringLiteral("version"), ProgramVersionText()},
      {QStringLiteral("system language"), QLocale::system().name()}};
  for (const auto &[name, value] : fields)
    lines << QStringLiteral("%1 - %2").arg(name, value);
  AddTextFileFromStringList(QStringLiteral("BugReportHeader.txt"), lines);
}

// A missing file does not stop the report. The note reaches the reader because FQelData is not
// written to disk until Send.
void TMantisSend::AttachIfExists(const QString &Path) {
  if (QFileInfo(Path).isFile())
    AddAttachment(Path);
  else
    FQelData << QStringLiteral("ERROR - File %1 not found").arg(Path);
}

void TMantisSend::AttachStandardFiles() {
  // The settings go as a copy that holds no secret.
  const QString ini = TQelFilenames::IniFileName();
  if (QFileInfo(ini).isFile()) {
    // Only this filtered copy is attached, never the path of the ini file itself. It keeps the
    // original file name, so the recipient sees the usual one.
    const QString copy =
        SaveTextFile(QFileInfo(ini).fileName(), IniTextWithoutSecrets(ReadWhole(ini)));
    FAdditionalFiles << copy;
    FFilesToDeleteAfter << copy;
  } else {
    FQelData << QStringLiteral("ERROR - File %1 not found").arg(ini);
  }
  AttachIfExists(TQelFilenames::UserMatsFileName());
  AttachIfExists(TQelFilenames::UserCatsFileName());
  AttachIfExists(TQelFilenames::UserDefinedThermalBridgesFileName());
  {
    TSingletonRef<TdmQelLoggingSingle> logging;
    const QDateTime now = QDateTime::currentDateTime();
    // addMonths keeps to the end of a shorter month, so 31 March gives the last day of February
    // and the previous month is not skipped. A month without a log is passed over silently.
    for (const QDateTime &month : {now, now.addMonths(-1)}) {
      const QString log = logging->dmQelLogging()->GetEventLogFileNameForDate(month);
      if (QFileInfo(log).isFile())
        AddAttachment(log);
    }
  }
  if (CurrentProject && !CurrentProject->ProjectFileName.trimmed().isEmpty() &&
      QFileInfo(CurrentProject->ProjectFileName).isFile()) {
    const QString name = CurrentProject->ProjectFileName;
    AddAttachment(name);
    // Backups are numbered from 1 and the search ends at the first gap: with .bak1 and .bak3 on
    // disk only .bak1 is attached.
    for (int n = 1;; ++n) {
      const QString backup = QStringLiteral("%1.bak%2").arg(name).arg(n);
      if (!QFileInfo(backup).isFile())
        break;
      AddAttachment(backup);
    }
  }
}

QString TMantisSend::SaveTextFile(const QString &Name, const QByteArray &Bytes) {
  // Taking only the last part of the name keeps the file inside the report's folder: "a/b.txt" is
  // saved as "b.txt". Names that share this last part overwrite each other.
  const QString path = QDir(FTempDir->path()).filePath(QFileInfo(Name).fileName());
  QSaveFile f(path);
  // QSaveFile puts the file in place only on commit, so a failed write leaves no half-written file
  // under this name.
  if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size() || !f.commit())
    throw EMantisSend(
        Format("Cannot write %s: %s", QDir::toNativeSeparators(path), f.errorString()));
  // Must follow the commit, because the file does not exist under its final name before it.
  MakeOwnerOnly(path);
  return path;
}

void TMantisSend::AddTextFileFromStringList(const QString &Name, const QStringList &Lines) {
  // Ends the last line as well, so an empty list still gives a file with one line break.
  AddTextFileFromString(Name, Lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Saving a name again replaces the file's content but leaves it attached once.
void TMantisSend::AddTextFileFromString(const QString &Name, const QString &Text) {
  const QString path = SaveTextFile(Name, Text.toUtf8());
  if (!FAdditionalFiles.contains(path))
    FAdditionalFiles << path;
  FFilesToDeleteAfter << path;
}

void TMantisSend::AddAttachment(const QString &Path) {
  // Compares the paths as plain text, so two spellings of one path count as two files.
  if (!FAdditionalFiles.contains(Path))
    FAdditionalFiles << Path;
}

void TMantisSend::Send(int SendType) {
  if (SendType != mstEmail && SendType != mstMantis)
    return;
  // Written this late so that it includes lines added to FQelData since construction. A second
  // Send rewrites the file with the current lines.
  AddTextFileFromStringList(QStringLiteral("QEL Data.txt"), FQelData);
  // An event-log file goes whole: the entries still held beside it join it first.
  for (const QString &f : FAdditionalFiles)
    if (f.endsWith(QLatin1String(".qellog")))
      TdmQelLogging::CompleteFile(f);
  if (SendType == mstEmail)
    SendEmail();
  else
    SendToTracker();
}

void TMantisSend::SendEmail() {
  const QStringList recipients{IniSetting("Mailbox1"), IniSetting("Mailbox2")};
  // The message is built in memory before the old file is touched, so an unreadable attachment
  // leaves the earlier message in place.
  const QByteArray mail = BuildUnsentEmail(recipients, FExceptMsg, FDetails, FAdditionalFiles);
  const QString path = EmailFileName();
  const QString folder = QFileInfo(path).absolutePath();
  QDir().mkpath(folder);
  MakeOwnerOnly(folder);
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(mail) != mail.size() || !f.commit())
    throw EMantisSend(
        Format("Cannot write %s: %s", QDir::toNativeSeparators(path), f.errorString()));
  MakeOwnerOnly(path);
  if (FCanLog)
    LogEvent(QStringLiteral("QEL Support File created"), path, eltInformation);
  // Without a recipient the message is still written, so that nothing typed is lost, and the
  // user hears which setting to make.
  if (recipients.join(QString()).isEmpty())
    PromptWarning(Format("The support message has no recipient: the setting Mailbox1 (and "
                         "Mailbox2) of section [%s] in \"%s\" is not set. The message has been "
                         "saved as %s; enter the recipient in your mail program.",
                         QString::fromLatin1(SupportSection),
                         QDir::toNativeSeparators(TQelFilenames::IniFileName()),
                         QDir::toNativeSeparators(path)));
  // When nothing takes the file, the user at least learns where it lies and can open it by hand.
  if (!DesktopOpener()(QUrl::fromLocalFile(path)))
    PromptInformation(Format("No mail program opened the support message. It has been saved as %s",
                             QDir::toNativeSeparators(path)));
}

void TMantisSend::SendToTracker() {
  const QUrl url = HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(HostKey::IssueTracker)),
                                   QStringLiteral("/api/rest/issues"));
  const QString project = IniSetting("TrackerProject");
  QString token;
  // The tests run left to right, so the credential store is asked only once host and project are
  // known. A token of blanks counts as none.
  if (url.isEmpty() || project.isEmpty() ||
      SecretStore().Read(QString::fromLatin1(SecretKeyIssueTrackerToken), token) !=
          TSecretResult::Ok ||
      token.trimmed().isEmpty())
    throw EMantisSend(QStringLiteral("MadExcept not configured to use Mantis"));
  QJsonObject issue;
  issue.insert(QStringLiteral("summary"), FExceptMsg);
  issue.insert(QStringLiteral("description"), FDetails.join(QStringLiteral("\r\n")));
  issue.insert(QStringLiteral("project"), QJsonObject{{QStringLiteral("name"), project}});
  const QString category = IniSetting("TrackerCategory");
  // Category and assignee are optional; an unset one is left out of the issue and not sent as an
  // empty name.
  if (!category.isEmpty())
    issue.insert(QStringLiteral("category"), QJsonObject{{QStringLiteral("name"), category}});
  const QString assignee = IniSetting("TrackerAssignee");
  if (!assignee.isEmpty())
    issue.insert(QStringLiteral("handler"), QJsonObject{{QStringLiteral("name"), assignee}});
  issue.insert(QStringLiteral("version"),
               QJsonObject{{QStringLiteral("name"), ProgramVersionText()}});
  issue.insert(QStringLiteral("os_build"), QSysInfo::prettyProductName());
  QJsonArray files;
  // Each file travels inside the JSON as Base64, a third larger than on disk: 3 MB becomes 4 MB.
  // The whole request is held in memory.
  for (const QString &path : FAdditionalFiles)
    files.append(
        QJsonObject{{QStringLiteral("name"), QFileInfo(path).fileName()},
                    {QStringLiteral("content"), QString::fromLatin1(ReadWhole(path).toBase64())}});
  issue.insert(QStringLiteral("files"), files);
  THttpsCall call;
  call.Method = "POST";
  call.Url = url;
  // The token stands alone in the Authorization header, with no scheme word such as "Bearer"
  // before it.
  call.Headers = {{"Content-Type", "application/json"},
                  {"Accept", "application/json"},
                  {"Authorization", token.trimmed().toUtf8()}};
  call.Body = QJsonDocument(issue).toJson(QJsonDocument::Compact);
  call.Limits = {10000, 60000, 300000, MaxTrackerReplyBytes};
  // The token must not follow a redirect.
  call.Redirects = THttpsRedirects::None;
  const THttpsResult reply = RunHttpsExchange(call);
  // Without an answer there is no status to judge, so this test has to come before the range
  // check.
  if (!reply.Answered())
    throw EMantisSend(HttpsFailureText(reply, call.Limits, QStringLiteral("the issue tracker")));
  // Only 200 to 299 counts as accepted; a redirect such as 302 is therefore reported as a refusal.
  if (reply.Status < 200 || reply.Status >= 300)
    throw EMantisSend(
        QStringLiteral("The issue tracker refused the report (HTTP %1)").arg(reply.Status));
  // Reached only after the tracker has accepted the issue, so a failed attempt leaves no such
  // entry.
  if (FCanLog)
    LogEvent(QStringLiteral("Support request sent to the issue tracker"), FExceptMsg,
             eltInformation);
}

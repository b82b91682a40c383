#pragma once
// A support report: the user's text, a data summary of the installation and the attached files
// (settings without secrets, the user's data files, two months of event log, the project and
// its backups), sent as an unsent e-mail opened in the mail program or straight to the issue
// tracker.
//
// Every file the report makes lives in a fresh folder of the user's own (owner-only) and goes
// when the sender goes, also after an exception; only "QEL_Support_Message.eml" stays, in the
// user's "QEL Support" folder, for the mail program to open.
//
// Settings: [Support] Mailbox1 and Mailbox2 (the recipients); [Hosts] IssueTracker (host of the
// tracker, HTTPS), [Support] TrackerProject, TrackerCategory and TrackerAssignee; the tracker's
// API token in the credential store under SecretKeyIssueTrackerToken.

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QTemporaryDir;
class TQelSingle;

enum TMantisSendType : int { mstEmail = 0, mstMantis = 1 };

class EMantisSend : public std::runtime_error {
public:
  explicit EMantisSend(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

inline constexpr const char *SupportSection = "Support";
inline constexpr const char *SecretKeyIssueTrackerToken = "IssueTrackerToken";
inline constexpr const char *SupportLineSeparator = "_______________________________";

class TMantisSend {
public:
  TMantisSend();
  ~TMantisSend();
  TMantisSend(const TMantisSend &) = delete;
  TMantisSend &operator=(const TMantisSend &) = delete;

  void SetExceptMsg(const QString &Value) { FExceptMsg = Value; }
  void SetCanLog(bool Value) { FCanLog = Value; }
  void SetDetails(const QStringList &Value) { FDetails = Value; }
  void SetSendBoxTitle(const QString &Value) { FSendBoxTitle = Value; }

  // Saves the text under Name (no folder) in the report's folder and attaches it.
  void AddTextFileFromStringList(const QString &Name, const QStringList &Lines);
  void AddTextFileFromString(const QString &Name, const QString &Text);
  // Attaches an existing file (not deleted afterwards); a path already attached is skipped.
  void AddAttachment(const QString &Path);

  static QString GetDefaultPrinterString();

  // Saves the summary as "QEL Data.txt", then mails (mstEmail) or uploads (mstMantis); any other
  // value does nothing. The tracker route raises EMantisSend when it is not set up or refuses.
  void Send(int SendType);

  // The report's own folder (owner-only, removed with the sender).
  QString TempDir() const;
  // Where the e-mail file is written.
  static QString EmailFileName();

  QStringList FAdditionalFiles;
  bool FCanLog = true;
  QStringList FFilesToDeleteAfter;
  QStringList FDetails;
  QStringList FQelData;
  QString FExceptMsg;
  QString FSendBoxTitle;

private:
  void BuildQelData();
  void WriteBugReportHeader();
  void AttachStandardFiles();
  void AttachIfExists(const QString &Path);
  QString SaveTextFile(const QString &Name, const QByteArray &Bytes);
  void SendEmail();
  void SendToTracker();

  TQelSingle *FQelSingle = nullptr;
  std::unique_ptr<QTemporaryDir> FTempDir;
};

// The MIME text of an unsent e-mail (X-Unsent:1) with Base64 attachments; for the sender.
QByteArray BuildUnsentEmail(const QStringList &Recipients, const QString &Subject,
                            const QStringList &Body, const QStringList &Attachments);
// The main ini file's text without the lines of keys that could hold a secret.
QByteArray IniTextWithoutSecrets(const QByteArray &Text);
// Makes a file readable and writable by its owner only.
void MakeOwnerOnly(const QString &Path);
// The summary's lines about the open project ("Current Project" block); empty without one.
QStringList CurrentProjectSummaryLines();
// The summary's "System Information" block.
QStringList SystemSummaryLines();
// Fields every crash report adds to its summary ("%s - %s"); windows register them.
QList<QPair<QString, QString>> &CrashReportAdditionalFields();

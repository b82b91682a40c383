/*
 * Collects the material for a crash report and offers to send it when a contained exception is
 * reported. The registered callback leads to OfferCrashReport, which builds a
 * TQelMantisSupportFile, asks the user, and passes the file paths to the request window through a
 * lambda. That object is a local, so its temporary files exist only until OfferCrashReport
 * returns. The parent getter is shared state, set on registration and cleared on unregistration.
 */
#include "uQelMadexceptSupportFile.h"

#include "SendToMantis.h"
#include "uContainment.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"
#include "udmQelLogging.h"
#include "ufrmMantisSupportRequest.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// Empty until registration; the request is then shown with a null parent.
std::function<QWidget *()> gParent;

// QSaveFile writes beside Path and renames on commit, so a short or failed write leaves no partial
// file under that name. MakeOwnerOnly comes last because the file has its final name only after
// the commit.
bool WriteOwnerOnly(const QString &Path, const QByteArray &Bytes) {
  QSaveFile f(Path);
  if (!f.open(QIODevice::WriteOnly) || f.write(Bytes) != Bytes.size() || !f.commit())
    return false;
  MakeOwnerOnly(Path);
  return true;
}

bool AskToSend(const QString &Message) {
  if (CrashReportOfferAnswer())
    return CrashReportOfferAnswer()(Message);
  return PromptService().ShowOffering(TPromptKind::Error, Message,
                                      QStringLiteral("Send Support Request"), QString());
}

void OfferCrashReport(const QString &Where, const QString &Message) {
  // The files are made at once, so the project copy holds the state the error met.
  TQelMantisSupportFile files;
  if (!AskToSend(Message))
    return;
  // Message "Disk full" with Where "btnOK" gives "Unexpected error", a blank line, "Disk full",
  // then "In btnOK". The two-argument arg() fills both markers in one pass, so a "%2" inside
  // Message stays as it is.
  const QString prefill =
      QStringLiteral("Unexpected error\n\n%1%2")
          .arg(Message, Where.isEmpty() ? QString() : QStringLiteral("\nIn %1").arg(Where));
  RunSupportRequest(gParent ? gParent() : nullptr, QStringLiteral("SAP10 Support Request"), prefill,
                    [&files](TMantisSend &Send) {
                      // The sender writes the fuller summary; the crash fields join it.
                      for (const auto &[name, value] : CrashReportAdditionalFields())
                        Send.FQelData << QStringLiteral("%1 - %2").arg(name, value);
                      // The text summary is skipped because the sender produces its own; the
                      // project copy is still attached.
                      for (const QString &f : files.FTempFileNames)
                        if (QFileInfo(f).fileName() != QLatin1String("QEL Data.txt"))
                          Send.AddAttachment(f);
                      for (const QString &f : files.FOtherFileNames)
                        Send.AddAttachment(f);
                    });
}

} // namespace

// The static is built on first use, so it can be assigned at any time, and the returned reference
// is what callers assign to.
std::function<bool(const QString &Message)> &CrashReportOfferAnswer() {
  static std::function<bool(const QString &)> answer;
  return answer;
}

// Without a valid temporary folder the summary lines and log names are still gathered, but nothing
// is written and FTempDir stays empty.
TQelMantisSupportFile::TQelMantisSupportFile()
    : FDir(std::make_unique<QTemporaryDir>(QDir(PlatformFolder(TPlatformFolder::Temp))
                                               .filePath(QStringLiteral("QEL Crash-XXXXXX")))) {
  const bool haveDir = FDir->isValid();
  if (haveDir) {
    FTempDir = FDir->path();
    MakeOwnerOnly(FTempDir);
  }
  const QString sep = QString::fromLatin1(SupportLineSeparator);
  FQelData << QStringLiteral("QEL DATA") << sep
           << QStringLiteral("QEL common data directory - %1")
                  .arg(TQelFilenames::QelCommonAppDataDirectory())
           << QStringLiteral("Ini File - %1").arg(TQelFilenames::IniFileName());
  FQelData << CurrentProjectSummaryLines() << SystemSummaryLines();
  for (const auto &[name, value] : CrashReportAdditionalFields())
    FQelData << QStringLiteral("%1 - %2").arg(name, value);
  if (haveDir) {
    const QString path = QDir(FTempDir).filePath(QStringLiteral("QEL Data.txt"));
    // Only a file that was fully written is listed, so the attachments name no failed one.
    if (WriteOwnerOnly(path,
                       (FQelData.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
      FTempFileNames << path;
  }
  {
    TSingletonRef<TdmQelLoggingSingle> logging;
    const QDateTime now = QDateTime::currentDateTime();
    // addMonths keeps to a valid day: 31 March minus one month gives the last day of February, so
    // the previous month is never skipped.
    for (const QDateTime &month : {now, now.addMonths(-1)}) {
      const QString log = logging->dmQelLogging()->GetEventLogFileNameForDate(month);
      if (QFileInfo(log).isFile())
        FOtherFileNames << log;
    }
  }
  if (CurrentProject && haveDir) {
    const QString own = QFileInfo(CurrentProject->ProjectFileName).fileName();
    const QString path = QDir(FTempDir).filePath(own.isEmpty() ? QStringLiteral("NEW.QDP10") : own);
    try {
      if (WriteOwnerOnly(path, CurrentProject->ProjectFileBytes()))
        FTempFileNames << path;
    } catch (const std::exception &e) {
      // A project that cannot be written is told in the summary, not raised over the error.
      LogEventQuietly(QStringLiteral("Project copy for the support files failed"),
                      QString::fromUtf8(e.what()), eltWarning);
    }
  }
}

// Only the files made here are removed. FOtherFileNames holds the program's own logs, not copies,
// and must stay untouched. Resetting FDir then deletes the folder itself.
TQelMantisSupportFile::~TQelMantisSupportFile() {
  for (const QString &f : FTempFileNames)
    if (QFileInfo::exists(f))
      QFile::remove(f);
  FDir.reset();
}

// A getter is stored rather than a window, so the parent is looked up when an error occurs, not at
// registration.
void RegisterCrashReportHook(std::function<QWidget *()> Parent) {
  gParent = std::move(Parent);
  ContainedExceptionOffer() = [](const QString &Where, const QString &Message) {
    OfferCrashReport(Where, Message);
  };
}

// Dropping the getter also releases whatever it captured.
void UnregisterCrashReportHook() {
  ContainedExceptionOffer() = nullptr;
  gParent = nullptr;
}

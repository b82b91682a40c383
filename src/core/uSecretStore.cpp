/*
 * Routes secret reads, writes and deletes to whichever store is registered, and turns the first
 * Unavailable answer into a single warning. The keychain store makes QtKeychain's asynchronous
 * jobs look like blocking calls: its operations and its availability probe go through Run, which
 * starts a job and waits in a local event loop. Run leaves its verdict in FReason or FAnswered,
 * and later calls consult these before asking the platform again. The in-memory store and the
 * scoped registration let tests swap the backend without touching the callers.
 */
#include "uSecretStore.h"

#include "uPromptService.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <vector>

namespace {

class TNoSecretStore : public ISecretStore {
public:
  bool IsAvailable() override { return false; }
  QString UnavailableReason() const override {
    return QStringLiteral("no password store has been set up in this program");
  }
  TSecretResult Read(const QString &, QString &) override { return TSecretResult::Unavailable; }
  TSecretResult Write(const QString &, const QString &) override {
    return TSecretResult::Unavailable;
  }
  TSecretResult Delete(const QString &) override { return TSecretResult::Unavailable; }
};

// Used while gStore is null. Keeping it out of gStore lets TScopedSecretStore save and restore
// "nothing registered" as a plain null.
TNoSecretStore gStandIn;
ISecretStore *gStore = nullptr;
bool gWarned = false;

// Held here so they stay reachable until they finish and free themselves.
std::vector<QPointer<QKeychain::Job>> gTimedOutJobs;

// Passes the result through unchanged. NotFound raises no warning, because a missing entry still
// means a working store. The flag is set before the prompt opens, so a secret call made while it
// is showing cannot open a second one.
TSecretResult Reported(TSecretResult Result) {
  if (Result == TSecretResult::Unavailable && !gWarned) {
    gWarned = true;
    PromptWarning(
        QStringLiteral(
            "The password store of this computer cannot be used: %1.\n\n"
            "Passwords and keys you enter are kept only until the program closes; they are not "
            "saved anywhere and will have to be entered again next time.\n\n"
            "On Linux a Secret Service (for example GNOME Keyring or KWallet) must be running.")
            .arg(SecretStore().UnavailableReason()),
        QStringLiteral("Password store"));
  }
  return Result;
}

// The texts carry no closing full stop because Reported places them inside a sentence that
// supplies it.
QString JobErrorText(const QKeychain::Job &Job) {
  switch (Job.error()) {
  case QKeychain::NoBackendAvailable:
    return QStringLiteral("no keychain service is available");
  case QKeychain::AccessDeniedByUser:
  case QKeychain::AccessDenied:
    return QStringLiteral("access to the keychain was refused");
  case QKeychain::NotImplemented:
    return QStringLiteral("this platform has no keychain support");
  default:
    break;
  }
  const QString detail = Job.errorString().trimmed();
  return detail.isEmpty() ? QStringLiteral("the keychain reported an error")
                          : QStringLiteral("the keychain reported an error (%1)").arg(detail);
}

} // namespace

ISecretStore &SecretStore() {
  return gStore ? *gStore : gStandIn;
}

void SetSecretStore(ISecretStore *Store) {
  gStore = Store;
  gWarned = false;
}

TSecretResult ReadSecret(const QString &Key, QString &Value) {
  return Reported(SecretStore().Read(Key, Value));
}

TSecretResult WriteSecret(const QString &Key, const QString &Value) {
  return Reported(SecretStore().Write(Key, Value));
}

TSecretResult DeleteSecret(const QString &Key) {
  return Reported(SecretStore().Delete(Key));
}

// ---------------------------------------------------------------------------------------------
// TQtKeychainSecretStore

TQtKeychainSecretStore::TQtKeychainSecretStore(const QString &Service, int TimeoutMs)
    : FService(Service), FTimeoutMs(TimeoutMs) {}

TQtKeychainSecretStore::~TQtKeychainSecretStore() = default;

// An entry's QPointer turns null once its job is deleted, but the entry stays in the list until
// the next time-out purges it, so live pointers are counted rather than the list's size.
int TQtKeychainSecretStore::PendingTimedOutJobs() {
  int n = 0;
  for (const auto &job : gTimedOutJobs)
    n += job ? 1 : 0;
  return n;
}

bool TQtKeychainSecretStore::IsAvailable() {
  // Tested before FAnswered, so a store that worked earlier and then failed counts as unavailable.
  if (!FReason.isEmpty())
    return false;
  if (FAnswered)
    return true;
  // Asking for a key that is never written: "not found" proves the store answers.
  QString ignored;
  // Run sets either FAnswered or FReason, so the probe reaches the platform at most once per
  // object.
  return Run(TJob::Read, QStringLiteral("StoreProbe"), QString(), &ignored) !=
         TSecretResult::Unavailable;
}

TSecretResult TQtKeychainSecretStore::Read(const QString &Key, QString &Value) {
  // Reading into a local leaves the caller's Value untouched on NotFound or Unavailable.
  QString out;
  const TSecretResult r = Run(TJob::Read, Key, QString(), &out);
  if (r == TSecretResult::Ok)
    Value = out;
  return r;
}

TSecretResult TQtKeychainSecretStore::Write(const QString &Key, const QString &Value) {
  return Run(TJob::Write, Key, Value, nullptr);
}

TSecretResult TQtKeychainSecretStore::Delete(const QString &Key) {
  return Run(TJob::Delete, Key, QString(), nullptr);
}

TSecretResult TQtKeychainSecretStore::Run(TJob Kind, const QString &Key, const QString &In,
                                          QString *Out) {
  if (!FReason.isEmpty())
    return TSecretResult::Unavailable;

  QKeychain::Job *job = nullptr;
  switch (Kind) {
  case TJob::Read:
    job = new QKeychain::ReadPasswordJob(FService);
    break;
  case TJob::Write: {
    auto *write = new QKeychain::WritePasswordJob(FService);
    write->setTextData(In);
    job = write;
    break;
  }
  case TJob::Delete:
    job = new QKeychain::DeletePasswordJob(FService);
    break;
  }
  job->setKey(Key);
  // The error and text are read after the loop ends, so the job must not free itself on finishing.
  job->setAutoDelete(false);
  // Without a keychain QtKeychain could fall back to a plain settings file: never.
  job->setInsecureFallback(false);

  // Tells the two ways out of the loop apart: the job's signal sets it, the timer does not.
  bool finished = false;
  {
    // The loop is the context object of both connections, so they end with this block. A job
    // finishing after the time-out therefore cannot reach the dead loop or flag.
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop] {
      finished = true;
      loop.quit();
    });
    QTimer::singleShot(FTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // User input waits, so no handler runs again while we wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }

  if (!finished) {
    // Ownership goes back to the job, which now frees itself whenever it finishes.
    job->setAutoDelete(true);
    std::erase_if(gTimedOutJobs, [](const QPointer<QKeychain::Job> &j) { return j.isNull(); });
    gTimedOutJobs.emplace_back(job);
    // Three significant digits keep the text short: 5000 ms reads "5 seconds", 1500 ms reads "1.5
    // seconds".
    FReason = QStringLiteral("it gave no answer within %1 seconds")
                  .arg(QString::number(FTimeoutMs / 1000.0, 'g', 3));
    return TSecretResult::Unavailable;
  }

  TSecretResult result = TSecretResult::Ok;
  if (job->error() == QKeychain::NoError) {
    // The cast holds because only read jobs are started with a non-null Out.
    if (Out)
      *Out = static_cast<QKeychain::ReadPasswordJob *>(job)->textData();
  } else if (job->error() == QKeychain::EntryNotFound) {
    result = TSecretResult::NotFound;
  } else {
    // Any other error, including a refusal by the user, closes the store for this object: later
    // calls return at the FReason check without starting a job.
    FReason = JobErrorText(*job);
    result = TSecretResult::Unavailable;
  }
  if (result != TSecretResult::Unavailable)
    FAnswered = true;
  delete job;
  return result;
}

// ---------------------------------------------------------------------------------------------
// TMemorySecretStore

QString TMemorySecretStore::UnavailableReason() const {
  return FAvailable ? QString() : QStringLiteral("the test store is switched off");
}

TSecretResult TMemorySecretStore::Read(const QString &Key, QString &Value) {
  // Counted before the availability check, so refused calls show up in CallCount too.
  ++FCalls;
  if (!FAvailable)
    return TSecretResult::Unavailable;
  const auto it = FValues.find(Key);
  if (it == FValues.end())
    return TSecretResult::NotFound;
  Value = it->second;
  return TSecretResult::Ok;
}

TSecretResult TMemorySecretStore::Write(const QString &Key, const QString &Value) {
  ++FCalls;
  if (!FAvailable)
    return TSecretResult::Unavailable;
  FValues[Key] = Value;
  return TSecretResult::Ok;
}

TSecretResult TMemorySecretStore::Delete(const QString &Key) {
  ++FCalls;
  if (!FAvailable)
    return TSecretResult::Unavailable;
  // The map's erase returns the number of entries removed, 0 or 1, which separates NotFound from
  // Ok.
  return FValues.erase(Key) ? TSecretResult::Ok : TSecretResult::NotFound;
}

// ---------------------------------------------------------------------------------------------

TScopedSecretStore::TScopedSecretStore(ISecretStore *Store) : FPrevious(gStore) {
  // FPrevious was captured in the initialiser list, before this call replaces gStore.
  SetSecretStore(Store);
}

TScopedSecretStore::~TScopedSecretStore() {
  // Scopes must end in reverse order of creation, or an older pointer would replace a newer
  // registration. Going through SetSecretStore also re-arms the warning on leaving the scope.
  SetSecretStore(FPrevious);
}

#pragma once
// User secrets (the assessor's scheme password; API keys and scheme credentials later) live in
// the operating system's credential store: Windows Credential Manager, the macOS Keychain, the
// Secret Service on Linux. They are never written to the ini files or the settings store, and
// never logged or shown.
//
// Code reaches the store through ReadSecret / WriteSecret / DeleteSecret, which tell the user
// once per run when the store cannot be used; the secret then lives in memory for the run only.
// The program registers a TQtKeychainSecretStore at start-up; tests register a
// TMemorySecretStore. With nothing registered a stand-in answers that no store is available, so
// nothing reaches the real user's keychain by accident.

#include <QString>
#include <map>

// Every secret of the program is filed under this service name.
inline constexpr const char *SecretServiceName = "QEL Vuvazavi 10";

// Keys of the secrets kept.
inline constexpr const char *SecretKeyAssessorPassword = "AssessorPassword";

enum class TSecretResult {
  Ok,
  NotFound,    // the store works but holds nothing under the key
  Unavailable, // no store, no answer in time, or an error: nothing was read or written
};

class ISecretStore {
public:
  virtual ~ISecretStore() = default;
  // Whether secrets can be kept; the first call may ask the platform.
  virtual bool IsAvailable() = 0;
  // Why not, in words for the user; empty while available. Never holds a secret.
  virtual QString UnavailableReason() const = 0;
  virtual TSecretResult Read(const QString &Key, QString &Value) = 0;
  virtual TSecretResult Write(const QString &Key, const QString &Value) = 0;
  // Removing a key that is not there gives NotFound.
  virtual TSecretResult Delete(const QString &Key) = 0;
};

// The store in use (not owned). Never null.
ISecretStore &SecretStore();
// Registers a store (not owned); nullptr goes back to the stand-in. Re-arms the one warning.
void SetSecretStore(ISecretStore *Store);

// The store in use, warning the user the first time in a run that it is unavailable.
TSecretResult ReadSecret(const QString &Key, QString &Value);
TSecretResult WriteSecret(const QString &Key, const QString &Value);
TSecretResult DeleteSecret(const QString &Key);

// The platform's credential store through QtKeychain. Each call waits for its job in a local
// event loop (user input held back) for at most TimeoutMs. The first failure or time-out marks
// the store unavailable for the life of the object, so a missing Secret Service costs one wait
// per run, not one per call.
class TQtKeychainSecretStore : public ISecretStore {
public:
  static constexpr int DefaultTimeoutMs = 5000;

  explicit TQtKeychainSecretStore(const QString &Service = QString::fromLatin1(SecretServiceName),
                                  int TimeoutMs = DefaultTimeoutMs);
  ~TQtKeychainSecretStore() override;

  bool IsAvailable() override;
  QString UnavailableReason() const override { return FReason; }
  TSecretResult Read(const QString &Key, QString &Value) override;
  TSecretResult Write(const QString &Key, const QString &Value) override;
  TSecretResult Delete(const QString &Key) override;

  // Jobs that timed out and are still running somewhere in the platform (kept alive until they
  // finish, as freeing one mid-flight would leave the backend a dangling callback).
  static int PendingTimedOutJobs();

private:
  enum class TJob { Read, Write, Delete };
  TSecretResult Run(TJob Kind, const QString &Key, const QString &In, QString *Out);

  QString FService;
  int FTimeoutMs;
  bool FAnswered = false; // a call has shown that the store works
  QString FReason;        // set once the store has failed
};

// Keeps secrets in memory; can be told to act as an unavailable store. For tests.
class TMemorySecretStore : public ISecretStore {
public:
  bool IsAvailable() override { return FAvailable; }
  QString UnavailableReason() const override;
  TSecretResult Read(const QString &Key, QString &Value) override;
  TSecretResult Write(const QString &Key, const QString &Value) override;
  TSecretResult Delete(const QString &Key) override;

  void SetAvailable(bool Value) { FAvailable = Value; }
  const std::map<QString, QString> &Values() const { return FValues; }
  int CallCount() const { return FCalls; }

private:
  bool FAvailable = true;
  int FCalls = 0;
  std::map<QString, QString> FValues;
};

// Registers a store for the life of a scope and restores the previous one after.
class TScopedSecretStore {
public:
  explicit TScopedSecretStore(ISecretStore *Store);
  ~TScopedSecretStore();
  TScopedSecretStore(const TScopedSecretStore &) = delete;
  TScopedSecretStore &operator=(const TScopedSecretStore &) = delete;

private:
  ISecretStore *FPrevious;
};

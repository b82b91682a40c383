#include "uPromptService.h"
#include "uSecretStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

const QString kKey = QString::fromLatin1(SecretKeyAssessorPassword);

} // namespace

TEST(MemorySecretStore, KeepsReplacesAndDeletesByKey) {
  TMemorySecretStore store;
  QString value = "untouched";
  EXPECT_TRUE(store.IsAvailable());
  EXPECT_EQ(store.Read(kKey, value), TSecretResult::NotFound);
  EXPECT_EQ(value, "untouched");
  EXPECT_EQ(store.Write(kKey, "first"), TSecretResult::Ok);
  EXPECT_EQ(store.Write("UCMAPIKEY", "key-1"), TSecretResult::Ok);
  EXPECT_EQ(store.Write(kKey, QString::fromUtf8("sëcond")), TSecretResult::Ok);
  EXPECT_EQ(store.Read(kKey, value), TSecretResult::Ok);
  EXPECT_EQ(value, QString::fromUtf8("sëcond"));
  EXPECT_EQ(store.Delete(kKey), TSecretResult::Ok);
  EXPECT_EQ(store.Delete(kKey), TSecretResult::NotFound);
  EXPECT_EQ(store.Read("UCMAPIKEY", value), TSecretResult::Ok);
  EXPECT_EQ(value, "key-1") << "keys are independent";

  store.SetAvailable(false);
  EXPECT_FALSE(store.IsAvailable());
  EXPECT_FALSE(store.UnavailableReason().isEmpty());
  EXPECT_EQ(store.Write(kKey, "lost"), TSecretResult::Unavailable);
  EXPECT_EQ(store.Read("UCMAPIKEY", value), TSecretResult::Unavailable);
  EXPECT_EQ(store.Delete("UCMAPIKEY"), TSecretResult::Unavailable);
  EXPECT_EQ(store.Values().count(kKey), 0u) << "a switched-off store keeps nothing";
}

TEST(SecretStoreAccess, NothingRegisteredMeansNoStore) {
  // Code run without set-up (tests, tools) must never reach the user's real keychain.
  TRecordingPromptService prompts;
  TScopedPromptService promptScope(&prompts);
  SetSecretStore(nullptr);
  EXPECT_FALSE(SecretStore().IsAvailable());
  EXPECT_EQ(WriteSecret(kKey, "pw"), TSecretResult::Unavailable);
  QString value;
  EXPECT_EQ(ReadSecret(kKey, value), TSecretResult::Unavailable);
  EXPECT_TRUE(value.isEmpty());
  EXPECT_EQ(prompts.Entries().size(), 1);
}

TEST(SecretStoreAccess, AnUnavailableStoreIsReportedOncePerRun) {
  TRecordingPromptService prompts;
  TScopedPromptService promptScope(&prompts);
  TMemorySecretStore store;
  store.SetAvailable(false);
  {
    TScopedSecretStore scope(&store);
    QString value;
    EXPECT_EQ(ReadSecret(kKey, value), TSecretResult::Unavailable);
    EXPECT_EQ(WriteSecret(kKey, "hunter2-secret"), TSecretResult::Unavailable);
    EXPECT_EQ(DeleteSecret(kKey), TSecretResult::Unavailable);
    EXPECT_EQ(WriteSecret("UCMAPIKEY", "hunter2-secret"), TSecretResult::Unavailable);
    ASSERT_EQ(prompts.Entries().size(), 1) << "one warning, not one per call";
    const auto &warning = prompts.Entries().front();
    EXPECT_EQ(warning.kind, TPromptKind::Warning);
    EXPECT_TRUE(warning.text.contains(store.UnavailableReason())) << qPrintable(warning.text);
    EXPECT_TRUE(warning.text.contains("not saved")) << qPrintable(warning.text);
    EXPECT_FALSE(warning.text.contains("hunter2")) << "never shows a secret";
  }
  // A store that works says nothing.
  TMemorySecretStore working;
  {
    TScopedSecretStore scope(&working);
    EXPECT_EQ(WriteSecret(kKey, "pw"), TSecretResult::Ok);
    QString value;
    EXPECT_EQ(ReadSecret("missing", value), TSecretResult::NotFound);
  }
  EXPECT_EQ(prompts.Entries().size(), 1);
  // A new run (a store registered afresh) warns again.
  TScopedSecretStore again(&store);
  EXPECT_EQ(DeleteSecret(kKey), TSecretResult::Unavailable);
  EXPECT_EQ(prompts.Entries().size(), 2);
}

// ---------------------------------------------------------------------------------------------
// The QtKeychain store against a private session bus of our own: never the user's keychain.

#ifdef Q_OS_LINUX
namespace {

// Owns the keychain names on the bus (Secret Service and KWallet) and answers only the KWallet
// wallet-name question, so a client picks it and then waits for ever on the real calls. Runs
// on its own thread so it can answer blocking calls of the test thread.
class TSilentKeychainObject : public QDBusVirtualObject {
public:
  QString introspect(const QString &) const override { return QString(); }
  bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
    if (message.member() == QLatin1String("networkWallet"))
      connection.send(message.createReply(QStringLiteral("kdewallet")));
    return true; // everything else: no reply
  }
};

class TSilentKeychainService {
public:
  explicit TSilentKeychainService(const QString &address) {
    FThread.start();
    FContext.moveToThread(&FThread);
    QMetaObject::invokeMethod(
        &FContext,
        [this, address] {
          FObject = std::make_unique<TSilentKeychainObject>();
          QDBusConnection bus = QDBusConnection::connectToBus(address, Name());
          for (const char *name :
               {"org.freedesktop.secrets", "org.kde.kwalletd5", "org.kde.kwalletd"})
            FOwned = bus.registerService(QString::fromLatin1(name)) && FOwned;
          FOwned =
              bus.registerVirtualObject("/", FObject.get(), QDBusConnection::SubPath) && FOwned;
        },
        Qt::BlockingQueuedConnection);
  }
  ~TSilentKeychainService() {
    Stop();
    FThread.quit();
    FThread.wait();
  }
  bool Owned() const { return FOwned; }
  // Leaving the bus makes it answer every call still waiting with an error.
  void Stop() {
    if (!FObject)
      return;
    QMetaObject::invokeMethod(
        &FContext,
        [this] {
          QDBusConnection::disconnectFromBus(Name());
          FObject.reset();
        },
        Qt::BlockingQueuedConnection);
  }

private:
  static QString Name() { return QStringLiteral("vuv-silent-keychain"); }
  QThread FThread;
  QObject FContext;
  std::unique_ptr<TSilentKeychainObject> FObject;
  bool FOwned = true;
};

const char *kBusConfig =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:path=%1</listen>\n"
    // No service folders: nothing (such as the user's keyring daemon) is started on demand.
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

} // namespace

class QtKeychainStoreTest : public ::testing::Test {
protected:
  // The session bus is fixed at its first use in the process, so the whole suite shares one.
  static void SetUpTestSuite() {
    FDir = std::make_unique<QTemporaryDir>();
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (!daemon.isEmpty()) {
      QFile config(FDir->filePath("bus.conf"));
      if (config.open(QIODevice::WriteOnly))
        config.write(QString::fromLatin1(kBusConfig).arg(FDir->filePath("bus")).toUtf8());
      config.close();
      FDaemon = std::make_unique<QProcess>();
      // The bus goes with the test program, however that ends.
      FDaemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
      FDaemon->start(daemon,
                     {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
      if (FDaemon->waitForStarted(5000) && FDaemon->waitForReadyRead(5000))
        FAddress = QString::fromUtf8(FDaemon->readLine().trimmed());
    }
    // Without a daemon: a bus address where nothing listens, which is "no Secret Service" too.
    qputenv("DBUS_SESSION_BUS_ADDRESS", FAddress.isEmpty()
                                            ? ("unix:path=" + FDir->filePath("no-bus")).toUtf8()
                                            : FAddress.toUtf8());
  }
  static void TearDownTestSuite() {
    if (FDaemon) {
      FDaemon->terminate();
      if (!FDaemon->waitForFinished(5000))
        FDaemon->kill();
      FDaemon.reset();
    }
    FDir.reset();
  }
  static QString Service() { return QStringLiteral("QEL Vuvazavi 10 test"); }

  static inline std::unique_ptr<QTemporaryDir> FDir;
  static inline std::unique_ptr<QProcess> FDaemon;
  static inline QString FAddress;
};

// First in the suite: the keychain backend is chosen once per process, at the first job.
TEST_F(QtKeychainStoreTest, ASilentKeychainIsCutOffAtTheTimeOut) {
  if (FAddress.isEmpty())
    GTEST_SKIP() << "dbus-daemon not found or not started: cannot stage a silent keychain";
  TSilentKeychainService silent(FAddress);
  ASSERT_TRUE(silent.Owned());
  TQtKeychainSecretStore store(Service(), 300);

  QElapsedTimer clock;
  clock.start();
  QString value = "untouched";
  EXPECT_EQ(store.Read(kKey, value), TSecretResult::Unavailable);
  EXPECT_GE(clock.elapsed(), 250) << "gave up before the time-out";
  EXPECT_LT(clock.elapsed(), 3000) << "waited past the time-out";
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(store.UnavailableReason().contains("no answer"))
      << qPrintable(store.UnavailableReason());

  clock.restart();
  EXPECT_FALSE(store.IsAvailable());
  EXPECT_EQ(store.Write(kKey, "pw"), TSecretResult::Unavailable);
  EXPECT_LT(clock.elapsed(), 200) << "one wait per run, not one per call";

  // The abandoned job is kept alive until the platform answers it, then frees itself.
  EXPECT_EQ(TQtKeychainSecretStore::PendingTimedOutJobs(), 1);
  silent.Stop();
  clock.restart();
  while (TQtKeychainSecretStore::PendingTimedOutJobs() > 0 && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(TQtKeychainSecretStore::PendingTimedOutJobs(), 0);
}

TEST_F(QtKeychainStoreTest, NoSecretServiceIsReportedWithoutWaitingForTheTimeOut) {
  TQtKeychainSecretStore store(Service());
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(store.IsAvailable());
  EXPECT_LT(clock.elapsed(), TQtKeychainSecretStore::DefaultTimeoutMs);
  EXPECT_FALSE(store.UnavailableReason().isEmpty());
  EXPECT_FALSE(store.UnavailableReason().contains("no answer"))
      << "the platform said no; the time-out did not have to";
  QString value;
  EXPECT_EQ(store.Write(kKey, "pw"), TSecretResult::Unavailable);
  EXPECT_EQ(store.Read(kKey, value), TSecretResult::Unavailable);
  EXPECT_EQ(store.Delete(kKey), TSecretResult::Unavailable);
  EXPECT_TRUE(value.isEmpty());
  EXPECT_LT(clock.elapsed(), TQtKeychainSecretStore::DefaultTimeoutMs);
}
#else
TEST(QtKeychainStoreTest, NeedsAPrivateSessionBus) {
  GTEST_SKIP() << "would reach the user's real keychain on this platform";
}
#endif

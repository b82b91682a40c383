/*
 * Checks that an exception thrown in a handler becomes one error prompt and one event log entry
 * instead of escaping to the caller or the event loop. Contain runs a handler and answers whether
 * it returned normally; ConnectContained, Contained and NotifyContained give slots, timer
 * callbacks and event delivery the same protection. The fixture records prompts through a
 * substitute prompt service and log entries through the message bus, with the log kept in a
 * temporary folder.
 */
#include "uContainment.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "udmQelLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

// Q_OBJECT in a .cpp file needs the generated moc file included at the end of the same file, or
// the signal does not link.
class TSignalSource : public QObject {
  Q_OBJECT
signals:
  void Fired(int Value, const QString &Text);
};

class TReceiver : public QObject {
public:
  int Calls = 0;
  int LastValue = 0;
  void Take(int Value) {
    // Counted before the throw, so Calls also shows the slots that ran and failed.
    ++Calls;
    LastValue = Value;
    if (Value < 0)
      throw std::runtime_error("Read beyond end of file");
  }
  void TakeNothing() { ++Calls; }
};

class ContainmentTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    // Singletons left from earlier tests are dropped before the folder is redirected, so the
    // logging singleton is created anew against the temporary folder.
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FTemp.path());
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    FLogging.emplace();
    FSavedId = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &m) { FSaved.push_back(m.QEL_EventLogType()); });
  }
  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FSavedId);
    // The reference is released before the singletons are finalized, and the folder override is
    // lifted last, when no log is using it.
    FLogging.reset();
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  const TLogEvent &LastEntry() { return (*FLogging)->dmQelLogging()->LastLogEvent(); }

  TRecordingPromptService FPrompts;
  // Members are built in order and destroyed in reverse, so FPrompts has to stay declared before
  // the scope that points to it.
  TScopedPromptService FScope{&FPrompts};
  QTemporaryDir FTemp;
  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  std::vector<TQEL_EventLogType> FSaved;
  int FSavedId = 0;
};

TEST_F(ContainmentTest, ExceptionBecomesOneMessageAndOneExceptionEntry) {
  struct TCase {
    const char *name;
    std::function<void()> handler;
    bool returns;
    QString text;
  };
  const TCase cases[] = {
      {"normal", [] {}, true, QString()},
      {"std exception", [] { throw std::runtime_error("Read beyond end of file"); }, false,
       "Read beyond end of file"},
      {"logic error", [] { throw std::out_of_range("index 3"); }, false, "index 3"},
      {"anything else", [] { throw 42; }, false, "Unknown error"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    FPrompts.Clear();
    FSaved.clear();
    // The name passed in comes back in the log detail as "In actImportUvalue", while the
    // exception's text serves as both the prompt and the entry's title.
    EXPECT_EQ(Contain("actImportUvalue", c.handler), c.returns);
    if (c.returns) {
      EXPECT_TRUE(FPrompts.Entries().isEmpty());
      EXPECT_TRUE(FSaved.empty());
      continue;
    }
    ASSERT_EQ(FPrompts.Entries().size(), 1);
    EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
    EXPECT_EQ(FPrompts.Entries()[0].text, c.text);
    ASSERT_EQ(FSaved.size(), 1u);
    EXPECT_EQ(FSaved[0], eltException);
    EXPECT_EQ(LastEntry().Title(), c.text);
    EXPECT_EQ(LastEntry().Detail(), "In actImportUvalue");
  }
}

TEST_F(ContainmentTest, AnExceptionWithoutTextStillSaysSomething) {
  EXPECT_FALSE(Contain("x", [] { throw std::runtime_error(""); }));
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Unknown error"}));
}

TEST_F(ContainmentTest, ABrokenEventLogStillShowsTheMessage) {
  // Both the reference and the singleton must go, or the open log would still be used and the
  // unusable folder below never tried. The one prompt expected is the handler's own; the log's
  // failure adds none.
  FLogging.reset();
  FinalizeSingletons();
  SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FTemp.path() + "/missing\x01/x");
  EXPECT_FALSE(Contain("x", [] { throw std::runtime_error("boom"); }));
  EXPECT_EQ(FPrompts.Texts(), QStringList({"boom"}));
}

TEST_F(ContainmentTest, ConnectedSlotsRunContainedWithTheArgumentsTheyTake) {
  TSignalSource source;
  TReceiver receiver;
  int lambdaCalls = 0;
  ConnectContained(&source, &TSignalSource::Fired, &receiver, &TReceiver::Take);
  ConnectContained(&source, &TSignalSource::Fired, &receiver, &TReceiver::TakeNothing);
  ConnectContained(&source, &TSignalSource::Fired, &receiver, [&](int v, const QString &t) {
    ++lambdaCalls;
    if (t == "throw")
      throw std::runtime_error("lambda failed");
  });

  emit source.Fired(5, "ok");
  // Two calls from one signal: Take uses the first argument and TakeNothing drops both.
  EXPECT_EQ(receiver.Calls, 2);
  EXPECT_EQ(receiver.LastValue, 5);
  EXPECT_EQ(lambdaCalls, 1);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());

  // Each slot is contained on its own: the one that throws does not stop the others.
  emit source.Fired(-1, "throw");
  EXPECT_EQ(receiver.Calls, 4);
  EXPECT_EQ(lambdaCalls, 2);
  // Qt calls slots in the order they were connected, so the receiver's message comes before the
  // lambda's. TakeNothing ran between them without a prompt.
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Read beyond end of file", "lambda failed"}));
}

TEST_F(ContainmentTest, TimerHandlerThatThrowsLeavesTheEventLoopRunning) {
  int after = 0;
  // Contained wraps the handler for later use, so the exception is caught when the timer fires
  // inside the event loop.
  QTimer::singleShot(0, Contained("timer", [] { throw std::runtime_error("timer failed"); }));
  QTimer::singleShot(0, [&] { ++after; });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(FPrompts.Texts(), QStringList({"timer failed"}));
}

TEST_F(ContainmentTest, NotifyContainedAnswersUnhandledWhenTheHandlerRaised) {
  QObject target;
  target.setObjectName("frmTarget");
  EXPECT_TRUE(NotifyContained(&target, [] { return true; }));
  // The return type is spelled out because a lambda that only throws would be deduced as void.
  EXPECT_FALSE(NotifyContained(&target, []() -> bool { throw std::runtime_error("paint"); }));
  // The log detail takes its name from the target's objectName.
  EXPECT_EQ(LastEntry().Detail(), "In frmTarget");
}

} // namespace

#include "uContainment_test.moc"

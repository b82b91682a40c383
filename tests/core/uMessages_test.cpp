/*
 * Exercises a publish and subscribe bus that delivers messages by their C++ class, then the value
 * classes it carries. The bus tests share one process-wide instance: each subscribes recording
 * lambdas through the fixture, broadcasts, and compares the recorded calls with the expected
 * order. The fixture removes those lambdas afterwards and checks that none remain. The remaining
 * tests need no bus; they construct messages directly and read back their fields, a code derived
 * from failure text, and enumerator values.
 */
#include "uAnomalyItem.h"
#include "uMessages.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

TMessageManager &Bus() {
  return TMessageManager::DefaultManager();
}

// Unsubscribes whatever a test left behind, so the process-wide bus starts clean each time.
class MessageBusTest : public ::testing::Test {
protected:
  // T cannot be deduced from a lambda, so callers name the message class. The cleanup copies the
  // id because the local is gone by the time it runs. A test may unsubscribe early itself, since
  // removing the same id again is ignored.
  template <class T> int Subscribe(std::function<void(const T &)> Listener) {
    const int id = Bus().SubscribeToMessage<T>(std::move(Listener));
    FCleanup.push_back([id] { Bus().Unsubscribe<T>(id); });
    return id;
  }
  // Runs after the test body has returned, when the locals that the listeners captured by
  // reference no longer exist. Nothing may be broadcast here before the cleanups have run.
  void TearDown() override {
    for (auto &cleanup : FCleanup)
      cleanup();
    // These counts catch listeners subscribed on the bus directly, past the fixture. Just these
    // two classes are checked, so a test that listens to another one needs its own line here.
    EXPECT_EQ(Bus().ListenerCount<TSplashMessage>(), 0);
    EXPECT_EQ(Bus().ListenerCount<TDirtyFlagChangedMessage>(), 0);
  }

  // One entry for each Subscribe call, including calls made from inside a listener during a
  // broadcast.
  std::vector<std::function<void()>> FCleanup;
};

TEST_F(MessageBusTest, SendWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(Bus().SendMessage(TSplashMessage("nobody hears this")));
  EXPECT_NO_THROW(Bus().SendMessage(TAnomaliesUpDatedMessage()));
}

TEST_F(MessageBusTest, ListenersHearOnlyTheirOwnClassInSubscriptionOrder) {
  QStringList heard;
  Subscribe<TSplashMessage>([&](const TSplashMessage &m) { heard << "first " + m.Title(); });
  // The bool is formatted as a number, so true is recorded as "dirty 1".
  Subscribe<TDirtyFlagChangedMessage>(
      [&](const TDirtyFlagChangedMessage &m) { heard << QString("dirty %1").arg(m.IsDirty()); });
  Subscribe<TSplashMessage>([&](const TSplashMessage &m) { heard << "second " + m.Title(); });

  Bus().SendMessage(TSplashMessage("Loading"));
  EXPECT_EQ(heard, QStringList({"first Loading", "second Loading"}));

  heard.clear();
  Bus().SendMessage(TDirtyFlagChangedMessage(true));
  Bus().SendMessage(TInternetConnected(true)); // nobody listens to this class
  EXPECT_EQ(heard, QStringList({"dirty 1"}));
}

// Ids differ even between message classes, and they are positive, which leaves 0 free to mean no
// subscription.
TEST_F(MessageBusTest, SubscriptionIdsAreDistinctAndUnsubscribeNeedsTheRightClass) {
  int calls = 0;
  const int a = Subscribe<TSplashMessage>([&](const TSplashMessage &) { ++calls; });
  const int b = Subscribe<TDirtyFlagChangedMessage>([&](const TDirtyFlagChangedMessage &) {});
  EXPECT_NE(a, b);
  EXPECT_GT(a, 0);

  Bus().Unsubscribe<TDirtyFlagChangedMessage>(a); // wrong class: ignored
  Bus().Unsubscribe<TSplashMessage>(987654);      // unknown id: ignored
  Bus().SendMessage(TSplashMessage("x"));
  EXPECT_EQ(calls, 1);

  Bus().Unsubscribe<TSplashMessage>(a);
  Bus().Unsubscribe<TSplashMessage>(a); // twice is harmless
  Bus().SendMessage(TSplashMessage("x"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Bus().ListenerCount<TSplashMessage>(), 0);
}

// Changes of the subscriber list during a broadcast, seen from three listeners A, B, C.
TEST_F(MessageBusTest, UnsubscribingDuringABroadcastIsSafe) {
  // None takes the value 0, so A, B and C are 1 to 3 and index ids directly, while slot 0 stays
  // unused.
  enum TWho { None, A, B, C };
  struct TCase {
    const char *name;
    TWho caller;  // the listener that unsubscribes during the first broadcast
    TWho removed; // the listener it removes
    QStringList firstBroadcast;
    QStringList secondBroadcast;
  };
  // A listener removed before its turn is skipped in the running broadcast: when A removes B, the
  // first round gives A, C. One removed after its turn has already been heard: when C removes A,
  // the first round is still A, B, C and the second is B, C.
  const TCase cases[] = {
      {"A removes itself", A, A, {"A", "B", "C"}, {"B", "C"}},
      {"B removes itself", B, B, {"A", "B", "C"}, {"A", "C"}},
      {"C removes itself", C, C, {"A", "B", "C"}, {"A", "B"}},
      {"A removes the later B", A, B, {"A", "C"}, {"A", "C"}},
      {"A removes the last C", A, C, {"A", "B"}, {"A", "B"}},
      {"C removes the earlier A", C, A, {"A", "B", "C"}, {"B", "C"}},
      {"B removes the earlier A", B, A, {"A", "B", "C"}, {"B", "C"}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList heard;
    int ids[4] = {0, 0, 0, 0};
    // Confines the removal to the first broadcast, so the second one just shows which listeners
    // are left.
    bool done = false;
    for (TWho who : {A, B, C}) {
      const QString name = QString(QChar('A' + (who - A)));
      // who and name are copied because they end with each pass of the loop. ids is captured by
      // reference since it is still being filled here, and it is read when the broadcast runs.
      ids[who] = Subscribe<TSplashMessage>([&, who, name](const TSplashMessage &) {
        heard << name;
        if (who == c.caller && !done) {
          done = true;
          Bus().Unsubscribe<TSplashMessage>(ids[c.removed]);
        }
      });
    }
    Bus().SendMessage(TSplashMessage("1"));
    EXPECT_EQ(heard, c.firstBroadcast);
    heard.clear();
    Bus().SendMessage(TSplashMessage("2"));
    EXPECT_EQ(heard, c.secondBroadcast);
    // The listeners refer to heard, ids and done of this pass, so they must go before the next
    // case broadcasts; waiting for TearDown would be too late. Id 0 and the id already removed are
    // ignored.
    for (int id : ids)
      Bus().Unsubscribe<TSplashMessage>(id);
  }
}

// The first listener still uses its captured heard after removing itself, so the bus has to keep a
// running callable alive until it returns. The second listener is removed before its turn and
// records nothing.
TEST_F(MessageBusTest, ListenerThatUnsubscribesEveryoneFinishesItsOwnCall) {
  QStringList heard;
  std::vector<int> ids;
  ids.push_back(Subscribe<TSplashMessage>([&](const TSplashMessage &) {
    for (int id : ids)
      Bus().Unsubscribe<TSplashMessage>(id); // frees nothing that is still running
    heard << "after removing all";
  }));
  ids.push_back(Subscribe<TSplashMessage>([&](const TSplashMessage &) { heard << "second"; }));
  Bus().SendMessage(TSplashMessage("x"));
  EXPECT_EQ(heard, QStringList({"after removing all"}));
  EXPECT_EQ(Bus().ListenerCount<TSplashMessage>(), 0);
}

TEST_F(MessageBusTest, SubscribingDuringABroadcastTakesEffectFromTheNextOne) {
  QStringList heard;
  bool added = false;
  Subscribe<TSplashMessage>([&](const TSplashMessage &m) {
    heard << "old " + m.Title();
    // Without this flag the second broadcast would subscribe yet another listener.
    if (!added) {
      added = true;
      Subscribe<TSplashMessage>([&](const TSplashMessage &n) { heard << "new " + n.Title(); });
    }
  });
  // The listener added during this send does not hear it, so "new 1" is absent; the next send
  // reaches both, the older one first.
  Bus().SendMessage(TSplashMessage("1"));
  Bus().SendMessage(TSplashMessage("2"));
  EXPECT_EQ(heard, QStringList({"old 1", "old 2", "new 2"}));
}

// "inner" between the two dirty entries shows that a send made inside a listener completes before
// it returns. A queued delivery would put it after "dirty done".
TEST_F(MessageBusTest, NestedSendsAreDeliveredAtOnce) {
  QStringList heard;
  Subscribe<TDirtyFlagChangedMessage>([&](const TDirtyFlagChangedMessage &) {
    heard << "dirty";
    Bus().SendMessage(TSplashMessage("inner"));
    heard << "dirty done";
  });
  Subscribe<TSplashMessage>([&](const TSplashMessage &m) { heard << m.Title(); });
  Bus().SendMessage(TDirtyFlagChangedMessage(true));
  EXPECT_EQ(heard, QStringList({"dirty", "inner", "dirty done"}));
}

TEST_F(MessageBusTest, ListenerExceptionReachesTheSenderAndLeavesTheBusUsable) {
  int calls = 0;
  bool fail = true;
  Subscribe<TSplashMessage>([&](const TSplashMessage &) {
    // Counted before the throw, so the failed call and the later successful one add up to 2, which
    // also shows that the throwing listener stays subscribed.
    ++calls;
    if (fail)
      throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(Bus().SendMessage(TSplashMessage("x")), std::runtime_error);
  fail = false;
  Bus().SendMessage(TSplashMessage("x"));
  EXPECT_EQ(calls, 2);
}

TEST(CalculateMessage, ErrorCodeComesFromTheExceptionText) {
  struct TCase {
    TCalcMessageStatus status;
    const char *exceptionMsg;
    TCalcMessageErrorCode expected;
  };
  // The code is recognised when the name directly follows an opening ErrorCode tag, in exact case.
  // Text before the tag and a missing closing tag do not matter, and neither does the status, as
  // the cmsCalcNeeded row shows. An unlisted name gives msecNone.
  const TCase cases[] = {
      {cmsFinishedFailed, "", msecNone},
      {cmsFinishedOK, "", msecNone},
      {cmsFinishedFailed, "<ErrorCode>ERROR_PLANT_SIZE_RATIO</ErrorCode>",
       msecERROR_PLANT_SIZE_RATIO},
      {cmsFinishedFailed, "<Errors><Error><ErrorCode>ERROR_PLANT_SIZE_RATIO</ErrorCode></Error>",
       msecERROR_PLANT_SIZE_RATIO},
      {cmsCalcNeeded, "x<ErrorCode>ERROR_PLANT_SIZE_RATIO", msecERROR_PLANT_SIZE_RATIO},
      {cmsFinishedFailed, "<ErrorCode>error_plant_size_ratio", msecNone},
      {cmsFinishedFailed, "ERROR_PLANT_SIZE_RATIO", msecNone},
      {cmsFinishedFailed, "<ErrorCode>ERROR_OTHER</ErrorCode>", msecNone},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.exceptionMsg);
    const TCalculateMessage m(500, "", "", c.status, c.exceptionMsg);
    EXPECT_EQ(m.CalcMessageErrorCode(), c.expected);
    EXPECT_EQ(m.CalcMessageStatus(), c.status);
  }
}

// The constructors take their arguments in an order of their own; same-typed texts must not
// change places.
TEST(MessageClasses, ConstructorArgumentsReachTheRightFields) {
  // Each text is different, so two swapped arguments of the same type would fail a comparison.
  const TCalculateMessage calc(422, "results", "sent", cmsFinishedFailed, "failure");
  EXPECT_EQ(calc.ApiResponseCode(), 422);
  EXPECT_EQ(calc.CalcResults(), "results");
  EXPECT_EQ(calc.SentToCalc(), "sent");
  EXPECT_EQ(calc.CalcMessageStatus(), cmsFinishedFailed);
  EXPECT_EQ(calc.ExceptionMsg(), "failure");

  const TWorksheetApiMessage worksheet(200, "error", "{json}");
  EXPECT_EQ(worksheet.ApiResponseCode(), 200);
  EXPECT_EQ(worksheet.ExceptionMsg(), "error");
  EXPECT_EQ(worksheet.JsonApiResults(), "{json}");

  const TWorkSheetProgressMessage progress(wsptSavePDF, "Plot 4", 7);
  EXPECT_EQ(progress.ProgressType(), wsptSavePDF);
  EXPECT_EQ(progress.DwellingName(), "Plot 4");
  EXPECT_EQ(progress.DwellingCount(), 7);

  const TProductUpdateFoundMessage update("download", "portal", "10.2.1");
  EXPECT_EQ(update.DownloadURL(), "download");
  EXPECT_EQ(update.PortalURL(), "portal");
  EXPECT_EQ(update.UpdateVersion(), "10.2.1");

  // The pointer is only compared here, so no real object is needed behind the address.
  auto *construction = reinterpret_cast<TConstruction *>(0x10);
  const TUpdateUvalueReportFormsMessage forms(uurfmConstructionClosed, construction);
  EXPECT_EQ(forms.MessageType(), uurfmConstructionClosed);
  EXPECT_EQ(forms.Construction(), construction);

  const TAnomalyItem item(id_DlgHotWater, "Cylinder volume missing", atDiscrepancy, akClientError);
  EXPECT_EQ(item.Section(), id_DlgHotWater);
  EXPECT_EQ(item.Title(), "Cylinder volume missing");
  EXPECT_EQ(item.AnomalyType(), atDiscrepancy);
  EXPECT_EQ(item.AnomalyKey(), akClientError);
  // The cast is needed because item is const and the constructor takes a plain pointer. Comparing
  // addresses shows that the message refers to this very item and not to a copy.
  EXPECT_EQ(TAnomalyClickedMessage(const_cast<TAnomalyItem *>(&item)).AnomalyItem(), &item);
}

TEST(MessageClasses, EnumerationsAreOneByteWithTheirOrdinals) {
  // A change of size stops the build, while the ordinals below fail at run time if an enumerator
  // is inserted before one of them.
  static_assert(sizeof(TCalcMessageStatus) == 1 && sizeof(TAnomalySectionType) == 1);
  EXPECT_EQ(int(cmsFinishedFailed), 3);
  EXPECT_EQ(int(wsptSaveBREL), 7);
  EXPECT_EQ(int(uurfrmConstructionSelected), 3);
  EXPECT_EQ(int(id_Assessment), 12);
  EXPECT_EQ(int(eltException), 3);
}

} // namespace

/*
 * Tests the singleton registry: one instance per class, Init on the first Create, Done when the
 * last reference is freed, and a forced teardown through FinalizeSingletons. The helper classes
 * append their Init and Done calls to one shared list, whose order the tests compare. The fixture
 * finalizes leftovers before it clears that list, so their Done entries do not reach the next
 * test.
 */
#include "uSingle.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Never destroyed: singletons still live at process end run Done after the test program's own
// statics may be gone (the registry's guard lives in the core library).
QStringList &gEvents = *new QStringList;

class TCounted : public TSingleton {
  friend class TSingleton;

protected:
  void Init() override { gEvents << ClassName() + ".Init"; }
  void Done() override { gEvents << ClassName() + ".Done"; }
};

// Adds nothing to its parent, so the only thing that can separate the two in the registry is the
// type itself.
class TCountedChild : public TCounted {
  friend class TSingleton;
};

class TOther : public TSingleton {
  friend class TSingleton;

protected:
  void Init() override { gEvents << "TOther.Init"; }
  void Done() override { gEvents << "TOther.Done"; }
};

class SingletonTest : public ::testing::Test {
protected:
  void SetUp() override {
    FinalizeSingletons();
    gEvents.clear();
  }
  void TearDown() override { FinalizeSingletons(); }
};

} // namespace

TEST_F(SingletonTest, TwoConstructionsShareOneInstanceAndInitOnce) {
  auto *a = TSingleton::Create<TCounted>();
  auto *b = TSingleton::Create<TCounted>();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->RefCount(), 2);
  EXPECT_EQ(gEvents, QStringList({"(anonymous namespace)::TCounted.Init"}));
  a->Free();
  EXPECT_EQ(TSingleton::FindInstance(typeid(TCounted)), b);
  EXPECT_EQ(gEvents.size(), 1) << "first Free must not run Done";
  b->Free();
  EXPECT_EQ(TSingleton::FindInstance(typeid(TCounted)), nullptr);
  EXPECT_EQ(gEvents.last(), "(anonymous namespace)::TCounted.Done");
}

TEST_F(SingletonTest, CreateAfterLastReleaseRunsInitAgain) {
  TSingleton::Create<TOther>()->Free();
  auto *again = TSingleton::Create<TOther>();
  EXPECT_EQ(again->RefCount(), 1);
  EXPECT_EQ(gEvents, QStringList({"TOther.Init", "TOther.Done", "TOther.Init"}));
  again->Free();
}

TEST_F(SingletonTest, DerivedClassHasItsOwnInstance) {
  TSingletonRef<TCounted> parent;
  TSingletonRef<TCountedChild> child;
  EXPECT_NE(static_cast<TCounted *>(child.get()), parent.get());
  EXPECT_EQ(parent->RefCount(), 1);
  EXPECT_EQ(child->RefCount(), 1);
  EXPECT_EQ(TSingleton::InstanceCount(), 2);
  EXPECT_EQ(TSingleton::FindInstance(QStringLiteral("(anonymous namespace)::TCountedChild")),
            child.get());
}

// FinalizeSingletons disregards the count of 3: Done runs once per instance, and TOther, created
// last, goes first. The pointer in held is dead after that call.
TEST_F(SingletonTest, ShutDownTearsDownLastCreatedFirstAndDoneOnce) {
  auto *held = TSingleton::Create<TCounted>();
  TSingleton::Create<TCounted>();
  TSingleton::Create<TCounted>();
  EXPECT_EQ(held->RefCount(), 3);
  TSingleton::Create<TOther>();
  gEvents.clear();
  FinalizeSingletons();
  EXPECT_EQ(gEvents, QStringList({"TOther.Done", "(anonymous namespace)::TCounted.Done"}));
  EXPECT_EQ(TSingleton::InstanceCount(), 0);
}

// A singleton still live when the process ends is torn down while the registry still exists.
TEST(SingletonDeathTest, ALiveSingletonAtProcessEndIsFreedCleanly) {
  // In this style the child process runs the test binary afresh, so std::exit(0) goes through a
  // real static teardown there; a crash in it would change the exit code.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TSingleton::Create<TOther>();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

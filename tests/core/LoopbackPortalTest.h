#pragma once
// A throw-away home with an event log whose clock moves a few minutes per entry, the entries
// recorded as they are written, and a loopback portal the settings can point at.

#include "LoopbackHttpsServer.h"
#include "TestHomeFolders.h"
#include "TestSupport.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uQelFilenames.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class TLoopbackPortalTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    QDir().mkpath(TdmQelLoggingSingle::LogsFolder());
    FLogging = std::make_unique<TSingletonRef<TdmQelLoggingSingle>>();
    // Each entry a few minutes after the last, so the log's repeat filter hides no call.
    (*FLogging)->dmQelLogging()->SetClock(
        [this] { return QDateTime(QDate(2026, 1, 10), QTime(8, 0)).addSecs(180 * FClockTicks++); });
    FLogListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          const auto &e = (*FLogging)->dmQelLogging()->LastLogEvent();
          FLogTitles.append(e.Title());
          FLog.append(e.Title() + " | " + e.Detail());
        });
  }
  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FLogListener);
    FLogging.reset();
    FinalizeSingletons();
    FHome.reset();
  }

  // Starts the portal and points the settings at it; false (test skipped) without TLS.
  bool StartPortal() {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    TIniFile(TQelFilenames::IniFileName()).WriteString("Hosts", "Portal", FServer.Host());
    return true;
  }
  int LogCount(const QString &Title) const { return int(FLogTitles.count(Title)); }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  vuvtest::TLoopbackHttpsServer FServer;
  std::unique_ptr<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  int FClockTicks = 0;
  QStringList FLogTitles; // titles
  QStringList FLog;       // "title | detail"
  int FLogListener = 0;
};

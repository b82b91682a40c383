#pragma once
// A throw-away home for the service clients' tests: folders, main ini, Test.ini, an in-memory
// credential store, a recording prompt service, the reachability hooks, the event-log entries
// written during the test and the loopback HTTPS server.

#include "LoopbackHttpsServer.h"
#include "TestSupport.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10ServiceSettings.h"
#include "uSchemeService.h"
#include "uSecretStore.h"
#include "uSingle.h"
#include "udmQelLogging.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TServiceTestEnvironment : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FRoot.isValid());
    FinalizeSingletons();
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FRoot.filePath("common"));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath("registry"));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    SetInternetCheckHooks({[this] { return FOnline; }, [this] { ++FAskedToCheck; }});
    FLogListener = TMessageManager::DefaultManager().SubscribeToMessage<TEventLogMessageSaved>(
        [this](const TEventLogMessageSaved &) {
          FLogged.push_back((*FQel)->dmQelLogging()->LastLogEvent());
        });
  }

  void TearDown() override {
    TMessageManager::DefaultManager().Unsubscribe<TEventLogMessageSaved>(FLogListener);
    SetInternetCheckHooks({});
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    TRegistryIniFile::SetStorageFolderOverride(QString());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }

  // False when TLS is unavailable here (the test skips then).
  bool StartServer() {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    return true;
  }

  static void SetService(const char *Key, const QString &Value) {
    TIniFile(TQelFilenames::IniFileName())
        .WriteString(QLatin1String(ServicesIniSection), QLatin1String(Key), Value);
  }

  static vuvtest::TCannedReply Reply(int Status, const QByteArray &Body,
                                     const QByteArray &ContentType = "application/xml") {
    vuvtest::TCannedReply r;
    r.Status = Status;
    r.Body = Body;
    r.ContentType = ContentType;
    return r;
  }
  static vuvtest::TCannedReply Kind(vuvtest::TCannedReply::TKind K) {
    vuvtest::TCannedReply r;
    r.Kind = K;
    return r;
  }
  // Qt resends a GET when the connection drops before any reply (a POST goes out once), so
  // dropping takes a responder rather than one queued reply.
  void DropEveryConnection() {
    FServer.SetResponder([](const vuvtest::TReceivedRequest &) {
      return Kind(vuvtest::TCannedReply::DropConnection);
    });
  }

  // Every file of the test's folders (ini files, event log) whose bytes hold Text.
  QStringList FilesHolding(const QByteArray &Text) const {
    QStringList found;
    QDirIterator it(FRoot.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      QFile f(file);
      if (f.open(QIODevice::ReadOnly) && f.readAll().contains(Text))
        found << file;
    }
    return found;
  }

  QTemporaryDir FRoot;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TMemorySecretStore FSecrets;
  TScopedSecretStore FScopedSecrets{&FSecrets};
  TRecordingPromptService FPrompts;
  TScopedPromptService FScopedPrompts{&FPrompts};
  vuvtest::TLoopbackHttpsServer FServer;
  bool FOnline = true;
  int FAskedToCheck = 0;
  int FLogListener = 0;
  std::vector<TLogEvent> FLogged;
};

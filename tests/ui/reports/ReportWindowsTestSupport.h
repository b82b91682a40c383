#pragma once
// What the report window tests share: a throw-away home with the application singleton holding
// a valid SAP 10 dwelling as current, an in-memory credential store, the reachability hooks, the
// loopback HTTPS service as the calculation service, the worksheet fixtures, and the identity
// sets and settings back to fresh after each test.

#include "../../app/AppTestFolders.h"
#include "../../reports/ReportsTestSupport.h"
#include "../../sapmodel/Sap10ValidDwelling.h"
#include "LoopbackHttpsServer.h"
#include "Sap10TablesRegistration.h"
#include "uCompanyDetails.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uReportSectionsDlg.h"
#include "uSap10ServiceRegistration.h"
#include "uSap10ServiceSettings.h"
#include "uSchemeService.h"
#include "uSecretStore.h"
#include "uUvalueAndSAPProject.h"
#include "udmWorksheetPrint_Quelmark.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace reportwindowtest {

// Runs Act on the next modal dialog of type T once it is the active one, then closes it with
// Result unless Act closed it. Call before the code that runs exec().
template <class T>
void WhenModalShows(std::function<void(T &)> Act, int Result = QDialog::Accepted, int Tries = 400) {
  QTimer::singleShot(5, [Act, Result, Tries] {
    auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!dlg) {
      if (Tries > 0)
        WhenModalShows<T>(Act, Result, Tries - 1);
      else
        ADD_FAILURE() << "the expected modal dialog never showed";
      return;
    }
    Act(*dlg);
    if (dlg->isVisible())
      dlg->done(Result);
  });
}

class TReportWindowTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    FinalizeSingletons();
    FSavedHooks = TQelSingle::SubsystemHooks();
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    RegisterSapTablesWithQelSingle();
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    SetInternetCheckHooks({[this] { return FOnline; }, [this] { ++FAskedToCheck; }});
    RegisterSap10ServiceHooks(); // the dwelling owns a result record
    FDwelling = std::make_unique<TValidSap10Dwelling>();
    FDwelling->D().BuildingDescription = QStringLiteral("Plot 1");
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(&FDwelling->D());
    FProject = std::make_unique<TUvalueAndSAPProject>();
    FSavedProject = CurrentProject;
    CurrentProject = FProject.get();
    reportstest::ResetIdentities();
  }
  void TearDown() override {
    ReportPreviewHook() = nullptr;
    FreeUSectionsToPrintFrm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CurrentProject = FSavedProject;
    FProject.reset();
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    FDwelling.reset();
    ClearSap10ServiceHooks();
    SetInternetCheckHooks({});
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    TQelSingle::SetSubsystemHooks(FSavedHooks);
    reportstest::ResetIdentities();
    QelSettings() = TQelSettings();
    TAppTestFolders::TearDown();
  }

  // The loopback server as the calculation service; false when TLS is not available here.
  bool UseServer(int ReadTimeoutSeconds = 20) {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    TMemIniFile ini(TQelFilenames::IniFileName());
    const QString section = QString::fromLatin1(ServicesIniSection);
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap102CalcHost), FServer.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap103CalcHost), FServer.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeyReadTimeoutSeconds),
                    QString::number(ReadTimeoutSeconds));
    ini.UpdateFile();
    FSecrets.Write(QString::fromLatin1(SecretKeySap10CalcApiKey),
                   QStringLiteral("K3y0fTheTestServiceK3y0fTheTestService12"));
    return true;
  }
  static vuvtest::TCannedReply Json(const QString &Body, int Status = 200) {
    vuvtest::TCannedReply r;
    r.Status = Status;
    r.Body = Body.toUtf8();
    r.ContentType = "application/json";
    return r;
  }
  static void SendCalculation(TCalcMessageStatus Status) {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(Status == cmsFinishedOK ? 200 : 0, QStringLiteral("<SAP-Report/>"),
                          QString(), Status, QString()));
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  std::unique_ptr<TValidSap10Dwelling> FDwelling;
  std::unique_ptr<TUvalueAndSAPProject> FProject;
  TUvalueAndSAPProject *FSavedProject = nullptr;
  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
  vuvtest::TLoopbackHttpsServer FServer;
  bool FOnline = true;
  int FAskedToCheck = 0;
};

} // namespace reportwindowtest

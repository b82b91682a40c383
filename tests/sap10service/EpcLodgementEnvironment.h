#pragma once
// A throw-away home for the lodgement tests: the service test environment with a fixture
// dwelling ready to lodge (Veltrane assessor, UPRN, today's application date, made current) in
// the development selection, and the loopback server standing in for the calculation service's
// ratings endpoint and the scheme's lodgement service.

#include "../epcxml/EpcFixtureDwellings.h"
#include "CalcReplies.h"
#include "ServiceTestEnvironment.h"
#include "uEpcDatabase.h"
#include "uGenerateRRN.h"
#include "uQEL_SAP10.h"

#include <QFile>
#include <memory>

class TEpcLodgementEnvironment : public TServiceTestEnvironment {
protected:
  void SetUp() override {
    TServiceTestEnvironment::SetUp();
    FSavedSelection = QelSettings().EPC_API_Selection;
    QelSettings().EPC_API_Selection = EpcDevelopment;
    FFixture = std::make_unique<TEpcFixture>();
    TSAP_10_Dwelling &d = FFixture->D();
    d.XMLSAPDataTypeInt = 2; // existing dwelling, so its pressure test is as built
    d.SAP_10_Data()->PressTest()->SetAsDesigned(false);
    d.UPRN = "UPRN-0123456789";
    d.EPCReferenceNumber = BlankRRN;
    d.SAP_Data()->ApplicationDate = Date();
    QelSettings().Assessor.AssessorSchemeName = "Veltrane";
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(&d);
  }
  void TearDown() override {
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    FFixture.reset();
    QelSettings().EPC_API_Selection = FSavedSelection;
    TServiceTestEnvironment::TearDown();
  }

  // The calculation family and both lodgement servers on the loopback, with their secrets.
  bool UseServices() {
    if (!StartServer())
      return false;
    SetService(ServiceKeySap102CalcHost, FServer.Host());
    SetService(ServiceKeySap103CalcHost, FServer.Host());
    SetService(ServiceKeyLodgementServerLive, FServer.BaseUrl() + "/lodge-live");
    SetService(ServiceKeyLodgementServerDevelopment, FServer.BaseUrl() + "/lodge-dev");
    FSecrets.Write(QLatin1String(SecretKeySap10CalcApiKey),
                   QStringLiteral("Ab12Cd34Ef56Gh78Ij90Kl12Mn34Op56Qr78St90"));
    FSecrets.Write(QLatin1String(SecretKeySchemeServicePassword),
                   QStringLiteral("abcd1234efgh5678"));
    return true;
  }
  // The calculated EPC the ratings endpoint hands back.
  static QString CalculatedXml() { return calcreplies::RatingsReply(); }
  // The two replies of one lodgement: the calculation, then the scheme.
  void EnqueueLodgement(int SchemeStatus, const QByteArray &SchemeReply) {
    FServer.Enqueue(Reply(200, CalculatedXml().toUtf8()));
    FServer.Enqueue(Reply(SchemeStatus, SchemeReply, "text/plain"));
  }
  // The request bodies the server received at a path holding Part.
  QList<QByteArray> BodiesTo(const QByteArray &Part) const {
    QList<QByteArray> bodies;
    for (const auto &r : FServer.Requests())
      if (r.Path.contains(Part))
        bodies << r.Body;
    return bodies;
  }

  static QByteArray FileBytes(const QString &FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TSAP_10_Dwelling &D() { return FFixture->D(); }

  std::unique_ptr<TEpcFixture> FFixture;
  int FSavedSelection = 0;
};

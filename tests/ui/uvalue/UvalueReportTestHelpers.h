#pragma once
// Shared set-up of the U-value report window tests: throw-away folders and settings, an
// in-memory credential store, the loopback HTTPS server as the maker's portal, a stand-in report
// page routine that counts and draws numbered pages, and small PDFs for canned replies.

#include "LoopbackHttpsServer.h"
#include "UvalueDialogTestHelpers.h"
#include "uCheckForInternet.h"
#include "uIniFile.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uQelFilenames.h"
#include "uSecretStore.h"
#include "uUSectionsToPrint.h"
#include "uUvalueReportPortal.h"
#include "uUvalueReportWindow.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

namespace uvreporttest {

struct TPageCall {
  int Page;
  int PpiX;
  bool Preview;
  int ReportKind;
  TConstruction *Construction;
  bool CondensationRisk;
};

// A PDF of Pages numbered pages (Pages 0 gives a document whose page tree counts none).
inline QByteArray MakePdf(int Pages) {
  if (Pages == 0)
    return QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                      "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                      "trailer << /Root 1 0 R >>\n%%EOF\n");
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  QPainter p(&writer);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
  for (int i = 1; i <= Pages; ++i) {
    if (i > 1)
      writer.newPage();
    p.drawText(400, 800, QStringLiteral("Portal page %1").arg(i));
  }
  p.end();
  return pdf;
}

class ReportWindowTest : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    CreateSectionsToPrint();
    PrintState().PageCount = 0;
    SetUvaluePageRoutine([this](QPainter *Canvas, int Page, int W, int H, bool Preview, int PpiX,
                                int, int, int Kind, int, TConstruction *Construction,
                                TUvalueAndSAPProject *, bool Condensation, int, int) {
      FCalls.push_back({Page, PpiX, Preview, Kind, Construction, Condensation});
      if (Page == -1) {
        PrintState().PageCount = FPages;
        return;
      }
      if (Page < 1 || !Canvas)
        return;
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(std::max(8, PpiX / 3));
      Canvas->setFont(f);
      Canvas->setPen(Qt::black);
      Canvas->drawRect(PpiX / 2, PpiX / 2, W > 0 ? W - PpiX : PpiX * 7, PpiX);
      Canvas->drawText(PpiX, PpiX + PpiX / 2, QStringLiteral("Report page %1").arg(Page));
      (void)H;
    });
    UvaluePortalOnlineCheck() = [this] { return FOnline; };
    UvalueReportPortalTimeouts() = {3000, 1500, 3000};
  }
  void TearDown() override {
    UvalueReportWindowHooks() = {};
    UvaluePortalOnlineCheck() = nullptr;
    UvalueReportPortalTimeouts() = {};
    SetUvaluePageRoutine(nullptr);
    FreeSectionsToPrint();
    PrintState().PageCount = 0;
    DialogTest::TearDown();
  }

  // False when TLS is unavailable here (the test skips then).
  bool StartPortal() {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    TIniFile(TQelFilenames::IniFileName())
        .WriteString(QLatin1String(HostsSection), QLatin1String(HostKey::Portal), FServer.Host());
    return true;
  }

  static vuvtest::TCannedReply Reply(int Status, const QByteArray &Body,
                                     const QByteArray &ContentType = "application/json") {
    vuvtest::TCannedReply r;
    r.Status = Status;
    r.Body = Body;
    r.ContentType = ContentType;
    return r;
  }
  // A PDF that never ends: a little every 0.2 s, never silent long enough for the read time-out.
  static vuvtest::TCannedReply Dripping() {
    vuvtest::TCannedReply r;
    r.Kind = vuvtest::TCannedReply::Stream;
    r.ContentType = "application/pdf";
    r.Body = "%PDF-1.4\n";
    r.StreamFill = "% filler line\n";
    r.StreamBytes = 64LL * 1024 * 1024;
    r.DripBytes = 512;
    r.DripIntervalMs = 200;
    return r;
  }
  static vuvtest::TCannedReply Stalled() {
    vuvtest::TCannedReply r;
    r.Kind = vuvtest::TCannedReply::NeverAnswer;
    return r;
  }

  int CountCalls(int Page) const {
    int n = 0;
    for (const TPageCall &c : FCalls)
      n += c.Page == Page;
    return n;
  }

  int FPages = 2;
  bool FOnline = true;
  std::vector<TPageCall> FCalls;
  TMemorySecretStore FSecrets;
  TScopedSecretStore FScopedSecrets{&FSecrets};
  vuvtest::TLoopbackHttpsServer FServer;
};

} // namespace uvreporttest

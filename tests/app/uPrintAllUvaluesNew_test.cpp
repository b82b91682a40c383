// "Print All U-values (new)" from the main window, against a loopback portal configured as a user
// would: the templates are fetched, every construction of the project is rendered by the portal
// and saved beside the project file.

#include "../uvalue/UvalueTestHelpers.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "uCheckForInternet.h"
#include "uConstruction.h"
#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uReportSectionsDlg.h"
#include "uSecretStore.h"
#include "uUvalueReportPortal.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>

namespace {

// Runs the main window's action through to the saved files, with the portal played by a local
// HTTPS server. The test stores the server's address and a key in the settings, puts two walls in
// the current project and triggers the action; the server answers with a template list and then
// with the one-page PDF made here. The dialog is answered by a hook and the closing question by a
// queued answer, so both have to be in place before the trigger.
QByteArray OnePagePdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Painter and writer end with this block, painter first; the PDF is complete only then, so
    // bytes must not be returned earlier.
    QPdfWriter writer(&buffer);
    QPainter p(&writer);
    p.drawText(200, 200, QStringLiteral("Rendered by the portal"));
  }
  return bytes;
}

std::unique_ptr<TConstruction> Wall(const QString &Name) {
  auto c = std::make_unique<TConstruction>(Name, "Mineral wool");
  c->ConstructionElement = id_UWall;
  uvtest::AddInner(*c, {uvtest::Params("Mineral wool cavity batt", id_Normal, 100, 0.037)});
  return c;
}

class PrintAllUvaluesNew : public TMainWindowTest {
protected:
  void TearDown() override {
    // The hook refers to locals of the test body, so it is dropped before anything else can show
    // the shared dialog.
    USectionsToPrintFrm().ShowModal = nullptr;
    TMainWindowTest::TearDown();
  }

  vuvtest::TLoopbackHttpsServer FServer;
  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
};

TEST_F(PrintAllUvaluesNew, EveryConstructionIsRenderedByThePortalAndSavedBesideTheProject) {
  if (!FServer.Start())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  FServer.TrustCertificate();
  const QByteArray pdf = OnePagePdf();
  FServer.SetResponder([&pdf](const vuvtest::TReceivedRequest &r) {
    vuvtest::TCannedReply reply;
    reply.ContentType = "application/json";
    if (r.Path == "/") {
      reply.Body = "<html>portal</html>";
      reply.ContentType = "text/html";
    } else if (r.Path == "/api/templates") {
      reply.Body = R"([{"name":"Standard","needsHeaderImage":"False"}])";
    } else if (r.Path.startsWith("/api/uvaluereport?templateName=Standard")) {
      // Reached only when the request names the Standard template; another name falls through to
      // 404 and leaves its PDF out.
      reply.Body = pdf;
      reply.ContentType = "application/pdf";
    } else {
      reply.Status = 404;
    }
    return reply;
  });
  {
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString(QString::fromLatin1(HostsSection), QString::fromLatin1(HostKey::Portal),
                    FServer.Host());
    ini.UpdateFile();
  }
  ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeyUvalueReportPortal),
                           QStringLiteral("P0rtalK3yP0rtalK3yP0rtalK3yP0rtalK3y1234")),
            TSecretResult::Ok);

  Window();
  CurrentProject->ProjectFileName = Path("Job.qdp10");
  CurrentProject->UvalueObjectsList.Add("Wall A", Wall("Wall A"));
  CurrentProject->UvalueObjectsList.Add("Wall B", Wall("Wall B"));
  TUSectionsToPrintFrm &dlg = USectionsToPrintFrm();
  bool templatesShown = false;
  dlg.ShowModal = [&dlg, &templatesShown] {
    // isHidden looks at the panel's own flag; isVisible would be false here because the hook never
    // puts the dialog on screen.
    templatesShown = !dlg.pnlTemplates->isHidden();
    dlg.ZipReportsCB->setChecked(false);
    dlg.done(QDialog::Accepted);
    return int(QDialog::Accepted);
  };
  FPrompts.QueueAnswer(pbNo);
  Act("actPrintAllUvaluesNew")->trigger();

  EXPECT_TRUE(templatesShown);
  int rendered = 0;
  for (const auto &r : FServer.Requests())
    rendered += r.Path.startsWith("/api/uvaluereport") ? 1 : 0;
  // Two walls make two requests; the page and template requests add 0.
  EXPECT_EQ(rendered, 2);
  for (const char *name : {"Job - Wall A.PDF", "Job - Wall B.PDF"}) {
    SCOPED_TRACE(name);
    QPdfDocument doc;
    EXPECT_EQ(doc.load(Path(name)), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 1);
  }
  EXPECT_EQ(FPrompts.Texts().last(), "2 reports saved. Do you want to open the project folder?");
}

} // namespace

// The worksheets end to end, offscreen: a valid dwelling is calculated against the loopback
// HTTPS service, the card's "Worksheets..." opens the window, which fetches the worksheets and
// shows their tabs; identity 2 is chosen and three worksheets are saved from "Print preview".
// The saved PDF is read back and its pages and the window are kept as pictures to look at.

#include "../sap10service/CalcReplies.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uCompanyDetails.h"
#include "uFrameSAP10Controls.h"
#include "uIniFile.h"
#include "uPdfPagesView.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uReportPreviewWindow.h"
#include "uSap10ServiceSettings.h"
#include "uSecretStore.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmWorksheetReportSelect.h"
#include "ufrmWorksheets.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the worksheets from calculation to saved PDF in one test, with a loopback server standing
// in for the calculation service. The fixture class points the client's settings and API key at
// that server and restores the program-wide state afterwards. The test calculates a dwelling,
// opens the worksheets window, waits for its fetch and picks a company identity. It then works
// through two modal dialogs with handlers armed beforehand, and finally reads the PDF back for its
// text and page pictures.
QByteArray Fixture(const char *Name) {
  QFile f(vuvtest::TestsDir() + QStringLiteral("/reports/fixtures/") + QString::fromLatin1(Name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
  return f.readAll();
}

// Runs Act on the modal dialog of type T once it is the active one.
template <class T> void WhenModalShows(std::function<void(T &)> Act, int Tries = 1000) {
  // A modal dialog blocks the code that opens it, so the action has to be armed first and run from
  // a timer inside the dialog's own event loop. Each miss arms a new 5 ms shot with one try fewer:
  // 1000 tries give at least 5 seconds before the failure is reported.
  QTimer::singleShot(5, [Act, Tries] {
    auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!dlg) {
      if (Tries > 0)
        WhenModalShows<T>(Act, Tries - 1);
      else
        ADD_FAILURE() << "the expected modal dialog never showed";
      return;
    }
    Act(*dlg);
    // A dialog that Act left open is rejected here, otherwise the call that opened it would not
    // return and the test would hang.
    if (dlg->isVisible())
      dlg->reject();
  });
}

// Adds to the main-window fixture the SAP tables, a secret store held in memory and the clean-up
// of the company details.
class WorksheetsEndToEnd : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // The hooks are copied before the registration below changes them, so that TearDown can put
    // the earlier set back.
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
    // The company details outlive the test, which fills in slot 2. Slots count from 1 while the
    // blank names count from 0, so slot 1 becomes "Blank 0" and slot 2 "Blank 1".
    for (int n = 1; n <= CompanyDetailsSetCount; ++n) {
      CompanyDetailsForPrintRecord r;
      r.CompanyName = QStringLiteral("Blank %1").arg(n - 1);
      CompanyDetailsArray()[n] = r;
    }
  }
  // Sends the SAP 10.2 and 10.3 calculation hosts to the same loopback server and stores an API
  // key. It must run before the first calculation. The ASSERT at its end leaves only this method,
  // not the calling test.
  void PointClientAt(const vuvtest::TLoopbackHttpsServer &Server) {
    TMemIniFile ini(TQelFilenames::IniFileName());
    const QString section = QString::fromLatin1(ServicesIniSection);
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap102CalcHost), Server.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeySap103CalcHost), Server.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeyReadTimeoutSeconds),
                    QStringLiteral("20"));
    ini.UpdateFile();
    ASSERT_EQ(FSecrets.Write(QString::fromLatin1(SecretKeySap10CalcApiKey),
                             QStringLiteral("K3y0fTheTestServiceK3y0fTheTestService12")),
              TSecretResult::Ok);
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  TMemorySecretStore FSecrets;
  // Declared after FSecrets because members are destroyed in reverse order: the scope, which holds
  // a pointer to the store, ends before the store does.
  TScopedSecretStore FSecretScope{&FSecrets};
};

TEST_F(WorksheetsEndToEnd, CalculatedDwellingsWorksheetsAreShownAndThreeAreSavedAsOnePdf) {
  vuvtest::TLoopbackHttpsServer server;
  if (!server.Start())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  server.TrustCertificate();
  const QByteArray worksheets = Fixture("WorksheetReply.json");
  server.SetResponder([&](const vuvtest::TReceivedRequest &Request) {
    vuvtest::TCannedReply reply;
    // The path's ending picks the reply: the worksheet request gets the fixture file, and any
    // other request gets the compliance reply.
    if (Request.Path.endsWith("sap-fullsapworksheet-lig-in-json-out")) {
      reply.Body = worksheets;
      reply.ContentType = "application/json";
    } else {
      reply.Body = calcreplies::ComplianceReply().toUtf8();
    }
    return reply;
  });

  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  PointClientAt(server);
  TValidSap10Dwelling fixture;
  // The slash is deliberate: it cannot stand in a file name, and the PDF name proposed further
  // down has "House A_1" in its place.
  fixture.D().BuildingDescription = QStringLiteral("House A/1");
  // The project takes the dwelling over here, so fixture.D() must not be used after this line.
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  // The project's path supplies both the folder and the "Plot 5" part of the proposed PDF name.
  CurrentProject->ProjectFileName = Path("Plot 5.QDP10");
  w.RebuildProjectTree();
  Select({"House A/1"});
  w.TreeDoubleClick();
  ASSERT_EQ(w.Cards()->currentWidget(), w.SAP10DwellingCard());

  // Calculate, then open the worksheets from the card.
  ASSERT_TRUE(w.CalculatePanel()->isVisible());
  QTest::mouseClick(w.CalculatePanel(), Qt::LeftButton);
  // The request is counted straight after the click with no waiting, so the calculation must be
  // complete when the click returns. The prompt texts are printed on failure because they may say
  // why nothing was sent.
  ASSERT_EQ(server.Requests().size(), 1) << qPrintable(FPrompts.Texts().join("\n"));
  TframeSAP10Controls &frame = *w.SAP10Controls();
  ASSERT_TRUE(frame.sbWorksheets->isEnabled());
  QTest::mouseClick(frame.sbWorksheets, Qt::LeftButton);
  TfrmWorksheets *sheets = w.Worksheets();
  ASSERT_NE(sheets, nullptr);
  sheets->resize(1280, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(sheets));
  // Unlike the calculation, the fetch goes on after the window has opened, so the test waits up to
  // 30 seconds for it. Only then are the second request and the tabs looked at.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sheets->RefreshRunning(); }, 30000));
  ASSERT_EQ(server.Requests().size(), 2);
  EXPECT_EQ(server.Requests()[1].Path, "/sap10/v2/sap-fullsapworksheet-lig-in-json-out");
  QStringList tabs;
  // Hidden pages still count in the tab widget, so only the visible ones are collected.
  for (int i = 0; i < sheets->PageControl->count(); ++i)
    if (sheets->PageControl->isTabVisible(i))
      tabs << sheets->PageControl->tabText(i);
  EXPECT_EQ(tabs, QStringList({"DER", "TER", "DFEE"}));
  EXPECT_TRUE(sheets->frxPreview->isVisible());

  // Identity 2.
  CompanyDetailsForPrintRecord &identity = CompanyDetailsArray()[2];
  identity.CompanyName = QStringLiteral("Quelmark Test Assessors");
  identity.CompanyAddress = QStringLiteral("1 Energy Way");
  identity.CompanyTown = QStringLiteral("Leeds");
  identity.zCompanyemail = QStringLiteral("sap@example.org");
  // The list is refilled after the array was edited, so that the combo box offers the new name
  // before index 2 is chosen.
  sheets->FillCompanyDetailsList();
  sheets->CompanyDetailsArrayCB->setCurrentIndex(2);
  sheets->CompanyDetailsArrayCBChange();
  QTest::qWait(50);
  EXPECT_TRUE(sheets->grab().save(vuvtest::ScreenshotDir() + "/e2e_worksheets_window.png"));

  // "Print preview": the three kinds of the reply, saved from the preview.
  QString proposed;
  QString saved;
  // Both handlers are armed before the "Print preview" click, which does not return until the
  // dialogs are done. While the selection dialog is up, the preview's handler fails its cast and
  // keeps retrying, so its tries also have to cover the time the first dialog takes.
  WhenModalShows<TfrmWorksheetReportSelect>([](TfrmWorksheetReportSelect &f) {
    EXPECT_EQ(f.CompanyDetailsArrayCB->currentIndex(), 2);
    for (int k = 0; k < WorksheetTypeCount; ++k) {
      // Only kinds present in the reply may be ticked: DER, TER and DFEE are enabled and every
      // other box is disabled.
      const auto kind = TWorksheetType(k);
      EXPECT_EQ(f.WorksheetCheckBox(kind)->isEnabled(),
                kind == wtDER || kind == wtTER || kind == wtDFEE)
          << k;
    }
    QTest::mouseClick(f.OKBtn, Qt::LeftButton);
  });
  WhenModalShows<TfrmReportPreview>([&](TfrmReportPreview &p) {
    // Takes the place of the file chooser, which would wait for a user. It records the proposed
    // name and accepts it unchanged, so proposed and saved must end up equal.
    p.ChooseSaveFileName = [&](QWidget *, const QString &Proposed) {
      proposed = Proposed;
      return Proposed;
    };
    p.resize(1280, 800);
    QTest::qWait(50);
    EXPECT_TRUE(p.grab().save(vuvtest::ScreenshotDir() + "/e2e_worksheets_preview.png"));
    QTest::mouseClick(p.btnSavePdf, Qt::LeftButton);
    saved = p.LastSavedPDF();
    QTest::mouseClick(p.btnClose, Qt::LeftButton);
  });
  QTest::mouseClick(sheets->btnPrintPreview, Qt::LeftButton);
  EXPECT_EQ(proposed, Path("Plot 5 - House A_1.pdf"));
  ASSERT_EQ(saved, Path("Plot 5 - House A_1.pdf")) << qPrintable(FPrompts.Texts().join("\n"));

  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // QBuffer reads from this array without copying it, and the PDF document reads from the buffer.
  // Both must therefore outlive the document, which the order of declaration ensures.
  QByteArray bytes = file.readAll();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument pdf;
  pdf.load(&buffer);
  ASSERT_EQ(pdf.status(), QPdfDocument::Status::Ready);
  QString all;
  for (int p = 0; p < pdf.pageCount(); ++p)
    all += pdf.getAllText(p).text() + QLatin1Char('\n');
  for (const char *title : {"Dwelling Emission Rate (DER)", "Target Emission Rate (TER)",
                            "Dwelling Fabric Energy Efficiency (DFEE)"})
    EXPECT_TRUE(all.contains(QString::fromLatin1(title))) << title;
  EXPECT_EQ(all.count("Property Type"), 3) << "one property block per worksheet";
  EXPECT_TRUE(all.contains("Quelmark Test Assessors"));
  EXPECT_TRUE(all.contains("Email: sap@example.org"));
  // Looks for the number of the last page, which shows that the numbering runs through the whole
  // document and does not restart for each worksheet.
  EXPECT_TRUE(all.contains(QStringLiteral("Page %1").arg(pdf.pageCount())));
  for (int p = 0; p < pdf.pageCount(); ++p) {
    const QSizeF points = pdf.pagePointSize(p);
    // Page sizes come in points, 72 to the inch, and are turned into pixels at 110 per inch. An A4
    // page of 595 by 842 points becomes 909 by 1286 pixels.
    const QSize size(int(points.width() / 72 * 110), int(points.height() / 72 * 110));
    QImage page(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the rendered page may be transparent where nothing
    // is printed, so white is laid down first.
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, pdf.render(p, size));
    painter.end();
    page.save(vuvtest::ScreenshotDir() + QStringLiteral("/e2e_worksheets_page_%1.png").arg(p + 1));
  }
  pdf.close();
}

} // namespace

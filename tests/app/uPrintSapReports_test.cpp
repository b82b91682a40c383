// "Print SAP Reports" against the loopback HTTPS service with calculated dwellings in a saved
// project: files beside the project or one zip of whole dwellings, names made unique, Cancel,
// a failed worksheet request, Scottish dwellings in EPC mode, an archive that cannot be
// replaced, a project never saved. The PDFs and zip entries are read back.

#include "../reports/InputDataXmlBuilder.h"
#include "../reports/ReportsTestSupport.h"
#include "../sap10service/CalcReplies.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "LoopbackHttpsServer.h"
#include "MainWindowTestSupport.h"
#include "SAP_10_Data.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uCalcItem.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10ServiceSettings.h"
#include "uSecretStore.h"
#include "uUvalueAndSAPProject.h"
#include "ufrmWorksheetPrintProgress.h"
#include "ufrmWorksheetReportSelect.h"
#include "ufrmWorksheets.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>
#include <quazip.h>
#include <quazipfile.h>

namespace {

// Drives the main window's batch printing of SAP reports from a selection in the project tree to
// the files on disk. A local HTTPS server stands for the calculation and compliance services, and
// the fixture keeps its request counter and canned answers, which the tests change to make
// requests fail. Each test starts the server, adds dwellings with stored results, selects them and
// arms timers that answer the dialogs; only then does it start the printing, which blocks while a
// dialog is open. The results are judged by the file names, the text read back from the PDFs and
// the prompts shown.
QByteArray Fixture(const char *Name) {
  QFile f(vuvtest::TestsDir() + QStringLiteral("/reports/fixtures/") + QString::fromLatin1(Name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
  return f.readAll();
}

// Runs Act on every modal dialog of type T as it becomes the active one, closing it with
// Result unless Act closed it, until Stop is set.
template <class T>
void OnEveryModal(std::function<void(T &)> Act, int Result, std::shared_ptr<bool> Stop) {
  // The event loop of an open dialog still runs timers, which is how Act gets in while the
  // printing call is blocked. Stop is captured as a shared pointer, so a timer left over after the
  // test still has a valid flag to read.
  QTimer::singleShot(5, [Act, Result, Stop] {
    if (*Stop)
      return;
    // Null when no modal dialog is open or the active one is of another type; the next round
    // simply looks again.
    if (auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget())) {
      Act(*dlg);
      if (dlg->isVisible())
        dlg->done(Result);
    }
    // Armed again even after a dialog was handled, because the same type may open more than once
    // in one run.
    OnEveryModal<T>(Act, Result, Stop);
  });
}

struct TZipContents {
  QStringList Names;
  std::map<QString, QByteArray> Bytes;
};
// An archive that can't be opened gives an empty result, and an entry that can't be read is left
// out of Names, so both show up as a mismatch in the caller's comparison.
TZipContents ReadZip(const QString &File) {
  TZipContents z;
  QuaZip zip(File);
  if (!zip.open(QuaZip::mdUnzip))
    return z;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    // Reads whichever entry zip currently stands on, so it is made anew for each step and closed
    // before the next one.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
      continue;
    const QString name = zip.getCurrentFileName();
    z.Names << name;
    z.Bytes[name] = entry.readAll();
  }
  // Sorted so that the expected lists don't depend on the order in which entries were written.
  z.Names.sort();
  return z;
}

class PrintSapReports : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    // Taken before the SAP tables are registered, so that TearDown can put back the hooks as they
    // were for other tests.
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    *FStop = false;
  }
  // The stop flag goes up first so that no timer acts on a dialog during the teardown; the hooks
  // go back last, after the base class has finished.
  void TearDown() override {
    *FStop = true;
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // False means that the server could not start, and the tests then skip themselves. Nothing has
  // been written to the settings at that point.
  bool StartServer() {
    if (!FServer.Start())
      return false;
    FServer.TrustCertificate();
    const QByteArray worksheets = Fixture("WorksheetReply.json");
    // The worksheet reply is copied into the responder, which outlives this call. The fields are
    // reached through this and read at each request, so a test may still set FCompliancePdf or
    // FFailWorksheetRequest after the server has started.
    FServer.SetResponder([this, worksheets](const vuvtest::TReceivedRequest &Request) {
      vuvtest::TCannedReply reply;
      if (Request.Path.endsWith("/compliance-report")) {
        reply.Body = FCompliancePdf;
        reply.ContentType = "application/pdf";
        return reply;
      }
      // Whatever isn't a compliance request counts as a worksheet request, numbered from 1. With
      // FFailWorksheetRequest at 2, the first gets the fixture's reply, the second status 500 and
      // the third the reply again.
      ++FWorksheetRequests;
      if (FWorksheetRequests == FFailWorksheetRequest) {
        reply.Status = 500;
        reply.Body = "worksheet engine down";
        return reply;
      }
      reply.Body = worksheets;
      reply.ContentType = "application/json";
      (void)Request;
      return reply;
    });
    TMemIniFile ini(TQelFilenames::IniFileName());
    const QString section = QString::fromLatin1(ServicesIniSection);
    // All four services point at the one server, so the responder has to tell them apart by the
    // path.
    for (const char *key :
         {ServiceKeySap102CalcHost, ServiceKeySap103CalcHost, ServiceKeySap102ComplianceReportHost,
          ServiceKeySap103ComplianceReportHost})
      ini.WriteString(section, QString::fromLatin1(key), FServer.Host());
    ini.WriteString(section, QString::fromLatin1(ServiceKeyReadTimeoutSeconds),
                    QStringLiteral("20"));
    // The values are held in memory until this call writes them to the file that the program
    // reads.
    ini.UpdateFile();
    FSecrets.Write(QString::fromLatin1(SecretKeySap10CalcApiKey),
                   QStringLiteral("K3y0fTheTestServiceK3y0fTheTestService12"));
    return true;
  }
  // Calculated dwellings (their stored results) in a project saved as "B.QDP10".
  void AddDwellings(const QStringList &Names, Countries Country = id_England) {
    Window(); // the window registers the dwellings' result records
    for (const QString &name : Names) {
      // The fixture holds the tables its dwelling refers to: it lives as long as the test.
      auto &fixture = *FFixtures.emplace_back(std::make_unique<TValidSap10Dwelling>());
      fixture.D().BuildingDescription = name;
      fixture.D().Country = Country;
      fixture.D().SAP_10_Data()->CalcItem()->SetCalcResults(calcreplies::ComplianceReply());
      // The dwelling belongs to the project from here on, so its name, country and results are set
      // before the move. The rest of the fixture stays in FFixtures.
      CurrentProject->AddBuilding(std::move(fixture.Dwelling));
    }
    // Sets both the folder and the prefix of the output: B.QDP10 gives "B - House 1 - PEA.pdf" and
    // "B - SAP Reports.zip".
    CurrentProject->ProjectFileName = Path("B.QDP10");
    // The dwellings went straight into the project, so the tree has to be rebuilt before a test
    // selects them by name.
    Window().RebuildProjectTree();
  }
  // The choice of the first dwelling: DER and TER with PEA, zipped or not.
  void ChooseReports(bool Zip, bool Compliance = false, bool Inputs = false) {
    // Only arms the timers and returns at once; it must be called before the printing starts,
    // since that call doesn't return while the dialog is open.
    OnEveryModal<TfrmWorksheetReportSelect>(
        [Zip, Compliance, Inputs](TfrmWorksheetReportSelect &s) {
          // Clears whatever the dialog starts with, so that the ticks below are the whole choice.
          s.Deselectall1Click();
          s.chkDER->setChecked(true);
          s.chkTER->setChecked(true);
          s.chkPEA->setChecked(true);
          s.chkCompliance->setChecked(Compliance);
          s.chkSapInputsReport->setChecked(Inputs);
          s.chkZipReports->setChecked(Zip);
          // setChecked doesn't emit clicked, so the dialog's handler is called by hand to take in
          // the new ticks.
          s.OnCheckClick();
          s.accept();
        },
        QDialog::Accepted, FStop);
    // The progress window at the end, shown modally for the user to close.
    OnEveryModal<TfrmWorksheetPrintProgress>([](TfrmWorksheetPrintProgress &) {}, QDialog::Accepted,
                                             FStop);
  }
  QStringList FilesBesideProject() const {
    // QDir::Files leaves folders out, even one whose name ends in .zip; the last test relies on
    // that.
    QStringList files = QDir(Path(QString())).entryList({"*.pdf", "*.zip"}, QDir::Files);
    files.sort();
    return files;
  }

  std::vector<std::unique_ptr<TValidSap10Dwelling>> FFixtures;
  TQelSingle::TSubsystemHooks FSavedHooks;
  TMemorySecretStore FSecrets;
  TScopedSecretStore FSecretScope{&FSecrets};
  vuvtest::TLoopbackHttpsServer FServer;
  int FWorksheetRequests = 0;
  // The counter starts at 1, so -1 matches no request and nothing fails unless a test asks for it.
  int FFailWorksheetRequest = -1;
  QByteArray FCompliancePdf;
  std::shared_ptr<bool> FStop = std::make_shared<bool>(false);
};

TEST_F(PrintSapReports, WithoutZipThePdfsCarryTheProjectNameAndReadBackWithTheirTitles) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  AddDwellings({"House 1", "House 2"});
  Select({"House 1", "House 2"});
  ChooseReports(false);
  Window().actPrintSapReportsExecute();
  // Two dwellings with two kinds each make four files: DER and TER share one Worksheets file, and
  // PEA has its own.
  EXPECT_EQ(FilesBesideProject(),
            QStringList({"B - House 1 - PEA.pdf", "B - House 1 - Worksheets.pdf",
                         "B - House 2 - PEA.pdf", "B - House 2 - Worksheets.pdf"}))
      << qPrintable(FPrompts.Texts().join("\n"));
  const QString sheets = reportstest::ReadPdfFile(Path("B - House 2 - Worksheets.pdf")).All();
  EXPECT_GE(reportstest::Occurrences(sheets, "Dwelling Emission Rate (DER)"), 1);
  EXPECT_GE(reportstest::Occurrences(sheets, "Target Emission Rate (TER)"), 1);
  EXPECT_GE(reportstest::Occurrences(reportstest::ReadPdfFile(Path("B - House 1 - PEA.pdf")).All(),
                                     "Predicted Energy Assessment"),
            1);
  // Files alone don't prove a clean run, so the prompts must not report missing worksheets or a
  // compliance failure either.
  for (const QString &text : FPrompts.Texts())
    EXPECT_FALSE(text.startsWith("No worksheets") || text.startsWith("The compliance report"))
        << qPrintable(text);
  // The batch prints through the same data module as the worksheets window, so the module must
  // point at the window's own tree afterwards.
  EXPECT_EQ(Window().Worksheets()->dmWorksheetPrint()->Item(), Window().Worksheets()->JsonRoot())
      << "the worksheets window has its own tree again";
}

TEST_F(PrintSapReports, EveryReportOfThreeDwellingsGoesIntoTheArchive) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  {
    // The block closes the painter and the writer, which completes the PDF before the first
    // compliance request can ask for it.
    QBuffer buffer(&FCompliancePdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter p(&writer);
    p.drawText(QPointF(300, 600), QStringLiteral("Compliance report of the scheme"));
  }
  AddDwellings({"One", "Two", "Three"});
  for (const auto &b : CurrentProject->Buildings())
    if (auto *d = dynamic_cast<TSAP_10_Dwelling *>(b.get())) {
      d->XMLSAPDataTypeInt = 1;
      // Replaces the compliance reply that AddDwellings stored with results built from the input
      // data XML.
      d->SAP_10_Data()->CalcItem()->SetCalcResults(reportstest::TInputXml().Build());
    }
  Select({"One", "Two", "Three"});
  ChooseReports(true, true, true);
  Window().actPrintSapReportsExecute();
  EXPECT_EQ(FilesBesideProject(), QStringList({"B - SAP Reports.zip"}))
      << qPrintable(FPrompts.Texts().join("\n"));
  const TZipContents zip = ReadZip(Path("B - SAP Reports.zip"));
  // Three dwellings with four kinds each make 12 entries. The test stops here on another count, as
  // the at() calls below throw for a missing name.
  ASSERT_EQ(zip.Names.size(), 12) << qPrintable(zip.Names.join("\n")) << "\n"
                                  << qPrintable(FPrompts.Texts().join("\n"));
  const std::pair<const char *, const char *> titles[] = {
      {"One - Worksheets.pdf", "Dwelling Emission Rate (DER)"},
      {"One - PEA.pdf", "Predicted Energy Assessment"},
      {"One - SAP Inputs.pdf", "SAP INPUT DATA"},
      {"One - Compliance.pdf", "Compliance report of the scheme"}};
  for (const auto &[name, title] : titles) {
    const reportstest::TPdfText pdf = reportstest::ReadPdf(zip.Bytes.at(QString::fromLatin1(name)));
    EXPECT_GE(reportstest::Occurrences(pdf.All(), QString::fromLatin1(title)), 1) << name;
    if (QString::fromLatin1(name).endsWith("PEA.pdf") ||
        QString::fromLatin1(name).endsWith("Inputs.pdf"))
      reportstest::SavePdfPagesAsPng(zip.Bytes.at(QString::fromLatin1(name)),
                                     QStringLiteral("batch_%1").arg(QString::fromLatin1(name)));
  }
}

// Names up to what the name box takes still give files the file system holds: the dwelling's
// part is cut so that the project's name and the longest kind fit in 255 bytes and characters,
// and two names that are the same once cut stay apart.
TEST_F(PrintSapReports, LongDwellingNamesAreCutSoEveryFileNameFitsAndStaysUnique) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  // 240 bytes of Welsh letters, then what tells the two dwellings apart.
  const QString stem = QString(120, QChar(0x0177));
  // Each name is 121 characters but 241 bytes, as the letter takes two in UTF-8. With "B - " (4)
  // and " - Worksheets.pdf" (17) that makes 262 bytes, over the limit of 255. The cut takes the
  // end of the name, and with it the A or B that told the two apart.
  AddDwellings({stem + "A", stem + "B"});
  Select({stem + "A", stem + "B"});
  ChooseReports(false);
  Window().actPrintSapReportsExecute();
  const QStringList files = FilesBesideProject();
  ASSERT_EQ(files.size(), 4) << qPrintable(files.join("\n") + "\n" + FPrompts.Texts().join("\n"));
  for (const QString &file : files) {
    // Measured in UTF-8 bytes, since a count of characters would let a name of two-byte letters
    // through at nearly twice the limit.
    EXPECT_LE(file.toUtf8().size(), 255) << qPrintable(file);
    EXPECT_TRUE(file.startsWith("B - " + stem.left(10))) << qPrintable(file);
  }
  for (const char *kind : {" - PEA.pdf", " - Worksheets.pdf"})
    EXPECT_EQ(files.filter(QString::fromLatin1(kind)).size(), 2) << kind;
  // Both files of one dwelling carry the same number, so its PEA and its worksheets can still be
  // matched: one dwelling, two kinds, two hits.
  EXPECT_EQ(files.filter(" (2) - ").size(), 2) << qPrintable(files.join("\n"));
}

TEST_F(PrintSapReports, WithZipTheFolderEndsWithOneArchiveOfUniqueNames) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  // A slash can't stand in a file name, so "A/1" becomes "A_1" and collides with the second
  // dwelling; "C" shows that a name without a clash gets no number.
  AddDwellings({"A/1", "A_1", "C"});
  Select({"A/1", "A_1", "C"});
  ChooseReports(true);
  Window().actPrintSapReportsExecute();
  EXPECT_EQ(FilesBesideProject(), QStringList({"B - SAP Reports.zip"}))
      << qPrintable(FPrompts.Texts().join("\n"));
  const TZipContents zip = ReadZip(Path("B - SAP Reports.zip"));
  // The numbered names come first because "(" sorts before "-".
  EXPECT_EQ(zip.Names,
            QStringList({"A_1 (2) - PEA.pdf", "A_1 (2) - Worksheets.pdf", "A_1 - PEA.pdf",
                         "A_1 - Worksheets.pdf", "C - PEA.pdf", "C - Worksheets.pdf"}));
  for (const auto &[name, bytes] : zip.Bytes)
    EXPECT_EQ(reportstest::ReadPdf(bytes).Pages > 0, true) << qPrintable(name);
}

TEST_F(PrintSapReports, CancelDuringTheSecondDwellingKeepsTheFirstInTheArchive) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  AddDwellings({"One", "Two", "Three"});
  Select({"One", "Two", "Three"});
  ChooseReports(true);
  int started = 0;
  const int id = TMessageManager::DefaultManager().SubscribeToMessage<TWorkSheetProgressMessage>(
      [&](const TWorkSheetProgressMessage &m) {
        // The counter moves only on save messages, as the left side of && is tested first. The
        // second save belongs to dwelling "Two", so the cancel arrives when one dwelling is
        // finished and another has begun.
        if (m.ProgressType() == wsptSavePDF && ++started == 2)
          for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TfrmWorksheetPrintProgress *>(w); p && p->isVisible())
              p->btnCancelClick();
      });
  Window().actPrintSapReportsExecute();
  // The handler refers to the local counter, so it must be gone before the test returns.
  TMessageManager::DefaultManager().Unsubscribe<TWorkSheetProgressMessage>(id);
  EXPECT_TRUE(FPrompts.Texts().contains(
      "Printing cancelled after 1 of 3 dwellings.\r\nThe reports already created are in B - "
      "SAP Reports.zip."))
      << qPrintable(FPrompts.Texts().join("\n"));
  // Dwelling "Two" was under way but leaves nothing behind: the archive holds whole dwellings
  // only.
  EXPECT_EQ(ReadZip(Path("B - SAP Reports.zip")).Names,
            QStringList({"One - PEA.pdf", "One - Worksheets.pdf"}));
  EXPECT_EQ(FilesBesideProject(), QStringList({"B - SAP Reports.zip"}));
}

TEST_F(PrintSapReports, AFailedWorksheetRequestCostsOnlyThatDwellingsWorksheets) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  // The second in tree order fails; the first one's reply sets the choice of kinds.
  AddDwellings({"Alpha", "Beta"});
  FFailWorksheetRequest = 2;
  Select({"Alpha", "Beta"});
  ChooseReports(false);
  Window().actPrintSapReportsExecute();
  // Beta still gets its PEA, since the failed request takes away only the worksheets.
  EXPECT_EQ(FilesBesideProject(), QStringList({"B - Alpha - PEA.pdf", "B - Alpha - Worksheets.pdf",
                                               "B - Beta - PEA.pdf"}));
  EXPECT_TRUE(FPrompts.Texts().contains("No worksheets could be printed for 1 dwelling:\r\nBeta"))
      << qPrintable(FPrompts.Texts().join("\n"));
}

TEST_F(PrintSapReports, ScottishDwellingsInEpcModeGetNoComplianceFile) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  AddDwellings({"Glasgow"}, id_Scotland);
  // A ratings result, not a compliance one.
  for (const auto &b : CurrentProject->Buildings())
    if (auto *d = dynamic_cast<TSAP_10_Dwelling *>(b.get()))
      d->SAP_10_Data()->CalcItem()->SetCalcResults(calcreplies::RatingsReply());
  Select({"Glasgow"});
  // Compliance is ticked here, so the missing file comes from the check on the dwelling and not
  // from the choice.
  ChooseReports(false, true);
  Window().actPrintSapReportsExecute();
  EXPECT_TRUE(FPrompts.Texts().contains("Compliance reports can only be produced for dwelling in "
                                        "compliance mode - not available for 1 dwelling"))
      << qPrintable(FPrompts.Texts().join("\n"));
  EXPECT_FALSE(FilesBesideProject().contains("B - Glasgow - Compliance.pdf"));
}

TEST_F(PrintSapReports, NothingIsMadeWhenTheArchiveCannotBeReplacedOrTheProjectIsNotSaved) {
  if (!StartServer())
    GTEST_SKIP() << "TLS is not available for the loopback server";
  AddDwellings({"House"});
  // A folder under the archive's name can't be replaced by a file, which brings about the failure
  // without a second program.
  ASSERT_TRUE(QDir().mkpath(Path("B - SAP Reports.zip")));
  Select({"House"});
  ChooseReports(true);
  Window().actPrintSapReportsExecute();
  EXPECT_TRUE(FPrompts.Texts().contains(QStringLiteral("Can't replace %1.\r\nIs it open in "
                                                       "another program?")
                                            .arg(Path("B - SAP Reports.zip"))))
      << qPrintable(FPrompts.Texts().join("\n"));
  // The folder itself isn't listed, so an empty list means that no loose PDFs were left either.
  EXPECT_TRUE(FilesBesideProject().isEmpty());

  // The prompts of the first run are dropped, so the text checked below must come from the second.
  FPrompts.Clear();
  CurrentProject->ProjectFileName.clear();
  // The timers are still armed and would accept a choice dialog, so an unchanged count shows that
  // the run stopped before it asked for worksheets.
  const int requests = FWorksheetRequests;
  Window().actPrintSapReportsExecute();
  EXPECT_TRUE(FPrompts.Texts().contains(
      "The project has not been saved yet: save it before printing its SAP reports, so that "
      "they have a folder to go to."));
  EXPECT_EQ(FWorksheetRequests, requests);
}

} // namespace

// The input data report window on calculation messages, with Print and Save PDF.

#include "../../reports/InputDataXmlBuilder.h"
#include "ReportWindowsTestSupport.h"
#include "uBuilding.h"
#include "uPdfPagesView.h"
#include "udmInputDataReport.h"
#include "udmQelLogging.h"
#include "ufrmInputDataReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

using namespace reportwindowtest;

namespace {

// Drives the window with calculation messages. The file and printer dialogs are replaced by
// callbacks that count their calls, so no test waits for a user.
class InputDataReportWindow : public TReportWindowTest {
protected:
  void SetUp() override {
    TReportWindowTest::SetUp();
    // If this fails, the test body is skipped but TearDown still runs; resetting the empty members
    // there does no harm.
    ASSERT_TRUE(QDir().mkpath(TdmQelLoggingSingle::LogsFolder()));
    // Holds the logging singleton for as long as the window exists. It is taken before the window
    // is made and given up after it is gone, and LastLog() reads through it.
    FLogging.emplace();
    FWindow = std::make_unique<TfrmInputDataReport>();
    // Reads FSaveAnswer when it is called, so a test can change the answer between two clicks. The
    // proposed name is kept for checking.
    FWindow->ChooseSaveFileName = [this](QWidget *, const QString &Proposed) {
      ++FSaveAsked;
      FProposed = Proposed;
      return FSaveAnswer;
    };
    // Returns false each time, so the tests can only tell that a printer was asked for.
    FWindow->ChoosePrinter = [this](QWidget *, QPrinter &, int) {
      ++FPrinterAsked;
      return false;
    };
  }
  void TearDown() override {
    FWindow.reset();
    FLogging.reset();
    TReportWindowTest::TearDown();
  }
  // Goes through the message manager, so it also proves that the window is subscribed. An empty
  // Results stands for a message without results.
  static void Send(TCalcMessageStatus Status, const QString &Results) {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(200, Results, QString(), Status, QString()));
  }
  static QString Results() { return reportstest::TInputXml().Build(); }
  bool Shown() const {
    return FWindow->ReportShown() && FWindow->tbPrint->isEnabled() &&
           FWindow->tbSavePDF->isEnabled();
  }
  // Not simply the opposite of Shown(): each asks for the preview and both buttons to agree, so a
  // half-updated window fails both. isHidden() is used because it reports an explicit hide, even
  // when the window itself was never shown.
  bool Hidden() const {
    return FWindow->frxPreview->isHidden() && !FWindow->tbPrint->isEnabled() &&
           !FWindow->tbSavePDF->isEnabled();
  }
  const TLogEvent &LastLog() { return (*FLogging)->dmQelLogging()->LastLogEvent(); }

  std::optional<TSingletonRef<TdmQelLoggingSingle>> FLogging;
  std::unique_ptr<TfrmInputDataReport> FWindow;
  QString FProposed;
  QString FSaveAnswer;
  int FSaveAsked = 0;
  int FPrinterAsked = 0;
};

} // namespace

TEST_F(InputDataReportWindow, FollowsEveryCalculationMessage) {
  EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("SAP Input Data"));
  EXPECT_TRUE(Hidden());
  Send(cmsFinishedOK, Results());
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(FWindow->memTextResults->isHidden());
  const reportstest::TPdfText pdf = reportstest::ReadPdf(FWindow->PreviewPdf());
  EXPECT_GE(reportstest::Occurrences(pdf.All(), QStringLiteral("SAP INPUT DATA")), 1);
  // Messages without results hide the report; the next success shows it again.
  for (TCalcMessageStatus status : {cmsCalcNeeded, cmsCalcStarted, cmsFinishedFailed}) {
    // Each round begins with a report showing, so the hidden state checked below must come from
    // the status message just sent.
    Send(cmsFinishedOK, Results());
    ASSERT_TRUE(Shown());
    Send(status, QString());
    EXPECT_TRUE(Hidden()) << int(status);
    EXPECT_TRUE(FWindow->CalcResults().isEmpty());
  }
  // While hidden, Print and Save PDF do nothing.
  CurrentProject->ProjectFileName = Path(QStringLiteral("B.QDP10"));
  // Called directly, since a click would not get through a disabled button. The project has a file
  // name, so a wrong save would go beside it without asking; the folder is therefore checked for
  // PDFs as well as the counters.
  FWindow->tbPrintClick();
  FWindow->tbSavePDFClick();
  EXPECT_EQ(FPrinterAsked, 0);
  EXPECT_EQ(FSaveAsked, 0);
  EXPECT_TRUE(QDir(Path(QString())).entryList({QStringLiteral("*.pdf")}).isEmpty());
  // A failed calculation whose reply is a results XML shows its report.
  Send(cmsFinishedFailed, Results());
  // The same status hid the report in the loop above when it came without results, so here it is
  // the results text that decides.
  EXPECT_TRUE(Shown());
}

TEST_F(InputDataReportWindow, AReportThatCannotBeMadeStaysInTheWindow) {
  struct TCase {
    const char *Name;
    QString Results;
    const char *Why;
  };
  // A complete input with just the living area taken out, so the report fails on that one missing
  // element.
  reportstest::TInputXml noLiving;
  noLiving.LivingArea.clear();
  // Three ways to fail: XML that is no report, a report lacking one element, and text that is not
  // XML. Why is a fragment to be found within the message, not the whole of it.
  const TCase cases[] = {
      {"NotAResultsXml", QStringLiteral("<Error>busy</Error>"), "Element SAP-Report not found"},
      {"NoLivingArea", noLiving.Build(), "Element Living-Area not found in SAP-Property-Details"},
      {"NotXml", QStringLiteral("Internal Server Error"), "cannot be read"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    // Shows a good report first, so each bad one has to replace it and cannot pass on a window
    // that was empty anyway.
    Send(cmsFinishedOK, Results());
    ASSERT_TRUE(Shown());
    // The sender sees no exception.
    EXPECT_NO_THROW(FWindow->CalculateUpdateMessageListener(
        TCalculateMessage(200, c.Results, QString(), cmsFinishedOK, QString())));
    // The listener was called directly above, so nothing between sender and window could swallow
    // an exception. The reason must appear in the text box in place of the report.
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(FWindow->memTextResults->isHidden());
    EXPECT_TRUE(FWindow->memTextResults->toPlainText().contains(QString::fromUtf8(c.Why)))
        << qPrintable(FWindow->memTextResults->toPlainText());
    EXPECT_EQ(LastLog().Title(), QStringLiteral("SAP input data report not made"));
  }
}

TEST_F(InputDataReportWindow, ANorthernIrelandDwellingGetsItsReport) {
  // Set before the message, because the report is made while the message is being handled.
  FDwelling->D().Country = id_NortherIreland;
  EXPECT_NO_THROW(FWindow->CalculateUpdateMessageListener(
      TCalculateMessage(200, Results(), QString(), cmsFinishedOK, QString())));
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(FWindow->memTextResults->isHidden());
}

TEST_F(InputDataReportWindow, SavePdfNamesTheFileAfterProjectAndDwelling) {
  // A slash cannot stand in a file name, so it becomes an underscore: "House A/1" is saved as
  // "House A_1".
  FDwelling->D().BuildingDescription = QStringLiteral("House A/1");
  Send(cmsFinishedOK, Results());
  ASSERT_TRUE(Shown());
  // A saved project: beside it, without asking.
  CurrentProject->ProjectFileName = Path(QStringLiteral("Plot 5.QDP10"));
  FWindow->tbSavePDFClick();
  EXPECT_EQ(FSaveAsked, 0);
  // Built from the project's file name without its extension, then the dwelling, then a fixed
  // ending: "Plot 5.QDP10" gives "Plot 5 - House A_1 - SAP Inputs.pdf".
  const QString beside = Path(QStringLiteral("Plot 5 - House A_1 - SAP Inputs.pdf"));
  ASSERT_TRUE(QFile::exists(beside));
  EXPECT_GE(reportstest::Occurrences(reportstest::ReadPdfFile(beside).All(),
                                     QStringLiteral("SAP INPUT DATA")),
            1);
  // A project never saved: asks, proposing the dwelling's name in the documents folder.
  CurrentProject->ProjectFileName.clear();
  // An empty answer acts as a cancelled dialog, so this click tests only the question and the
  // proposed name.
  FSaveAnswer.clear();
  FWindow->tbSavePDFClick();
  EXPECT_EQ(FSaveAsked, 1);
  EXPECT_EQ(QFileInfo(FProposed).fileName(), QStringLiteral("House A_1 - SAP Inputs.pdf"));
  EXPECT_EQ(QFileInfo(FProposed).absolutePath(),
            QDir(PlatformFolder(TPlatformFolder::Documents)).absolutePath());
  // Given without an extension on purpose: the file must come out as "chosen.pdf".
  FSaveAnswer = Path(QStringLiteral("chosen"));
  FWindow->tbSavePDFClick();
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("chosen.pdf"))));
  // Print asks for the printer while the report shows.
  FWindow->tbPrintClick();
  EXPECT_EQ(FPrinterAsked, 1);
}

TEST_F(InputDataReportWindow, CloseAndReopenShowTheLastReportWithoutRebuilding) {
  FWindow->show();
  Send(cmsFinishedOK, Results());
  ASSERT_TRUE(Shown());
  const QByteArray shown = FWindow->PreviewPdf();
  // The count is taken after the first report, so the later comparison shows that reopening adds
  // none, whatever the number was.
  const int made = FWindow->ReportsMade();
  QTest::mouseClick(FWindow->btnClose, Qt::LeftButton);
  EXPECT_FALSE(FWindow->isVisible());
  FWindow->show();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(FWindow->ReportsMade(), made);
  EXPECT_EQ(FWindow->PreviewPdf(), shown);
  // Messages reach it while it is closed too.
  FWindow->hide();
  // The hidden window is still subscribed, so it must drop its outdated report now and not only
  // when it is next shown.
  Send(cmsCalcNeeded, QString());
  EXPECT_TRUE(Hidden());
}

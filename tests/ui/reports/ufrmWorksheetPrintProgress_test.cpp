// "SAP Worksheet Print": the bar, the lines and the buttons as the batch print's messages drive
// them, and Cancel as the batch print sees it.

#include "ReportWindowsTestSupport.h"
#include "uMessages.h"
#include "ufrmWorksheetPrintProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

using namespace reportwindowtest;

namespace {

// Drives the progress window with broadcast messages and simulated input, and reads its widgets
// straight after each step. This relies on the message manager delivering before SendMessage
// returns, as no test waits in between. The window is a member of the fixture, so it exists before
// the first message and each test gets a new one. A run is a start message, then a new-dwelling
// message and its steps for each dwelling, then a finish; the tests give the dwelling count only
// with start and finish.
void Send(TWorkSheetProgressType Type, const QString &Name = QString(), int Count = 0) {
  TMessageManager::DefaultManager().SendMessage(TWorkSheetProgressMessage(Type, Name, Count));
}

class WorksheetPrintProgress : public TAppTestFolders {
protected:
  TfrmWorksheetPrintProgress F;
};

TEST_F(WorksheetPrintProgress, TenUnitsPerDwellingAndStepsThatNeverEnterTheNextDwelling) {
  F.show();
  Send(wsptStart, QString(), 3);
  EXPECT_EQ(F.ProgressBar1->maximum(), 30);
  EXPECT_EQ(F.ProgressBar1->value(), 0);
  EXPECT_EQ(F.lblStatus->text(), "Starting");
  EXPECT_TRUE(F.btnCancel->isVisible() && F.btnCancel->isEnabled());
  EXPECT_FALSE(F.btnClose->isVisible());
  EXPECT_FALSE(F.btnShowInFolder->isVisible());

  Send(wsptNewDwelling, "Plot 1");
  EXPECT_EQ(F.lblDwellingName->text(), "Plot 1  (1 of 3)");
  Send(wsptConnectToApi);
  EXPECT_EQ(F.lblStatus->text(), "Connecting to server...");
  // Plot 1 made only one step, yet the bar moves to 10: a dwelling starts at ten times the number
  // of dwellings before it, however far their steps got.
  Send(wsptNewDwelling, "Plot 2");
  EXPECT_EQ(F.ProgressBar1->value(), 10);
  EXPECT_EQ(F.lblStatus->text(), "Dwelling");
  EXPECT_EQ(F.lblDwellingName->text(), "Plot 2  (2 of 3)");
  struct TStep {
    TWorkSheetProgressType Type;
    const char *Status;
    int Value;
  } steps[] = {{wsptConnectToApi, "Connecting to server...", 12},
               {wsptSavePDF, "Saving PDF...", 14},
               {wsptSavePEA, "Saving PEA...", 16},
               {wsptSapInputReport, "Saving SAP Inputs Report...", 18},
               {wsptSaveBREL, "Saving Compliance...", 19},
               {wsptSavePDF, "Saving PDF...", 19}};
  // Each step adds 2 to the 10 where Plot 2 starts: 12, 14, 16, 18. A fifth full step would give
  // 20, where Plot 3 starts, so the bar is held at 19 and a sixth step leaves it there.
  for (const TStep &s : steps) {
    Send(s.Type);
    EXPECT_EQ(F.lblStatus->text(), s.Status);
    EXPECT_EQ(F.ProgressBar1->value(), s.Value) << s.Status;
  }

  Send(wsptFinish, QString(), 3);
  EXPECT_EQ(F.lblStatus->text(), "Complete");
  EXPECT_TRUE(F.lblDwellingName->text().isEmpty());
  EXPECT_FALSE(F.ProgressBar1->isVisible());
  EXPECT_FALSE(F.btnCancel->isVisible());
  EXPECT_TRUE(F.btnClose->isVisible() && F.btnShowInFolder->isVisible());
  F.hide();
}

TEST_F(WorksheetPrintProgress, CancelShowsCancellingAtOnceAndOnEveryLaterMessage) {
  F.show();
  Send(wsptStart, QString(), 3);
  Send(wsptNewDwelling, "Plot 1");
  Send(wsptNewDwelling, "Plot 2");
  EXPECT_FALSE(F.Cancelled());
  QTest::mouseClick(F.btnCancel, Qt::LeftButton);
  EXPECT_TRUE(F.Cancelled());
  EXPECT_FALSE(F.btnCancel->isEnabled());
  EXPECT_EQ(F.lblStatus->text(), "Cancelling...");
  // A new dwelling is among the messages because it would otherwise set the status to "Dwelling";
  // cancelling has to win over that too.
  for (TWorkSheetProgressType t : {wsptConnectToApi, wsptSavePDF, wsptNewDwelling}) {
    Send(t, "Plot 3");
    EXPECT_EQ(F.lblStatus->text(), "Cancelling...");
  }
  // A new run starts uncancelled.
  Send(wsptStart, QString(), 1);
  EXPECT_FALSE(F.Cancelled());
  EXPECT_EQ(F.lblStatus->text(), "Starting");
  F.hide();
}

TEST_F(WorksheetPrintProgress, EscapePressesCancelAndShowInFolderOpensTheSaveFolder) {
  QList<QUrl> opened;
  F.OpenUrl = [&](const QUrl &Url) { opened << Url; };
  F.SetSaveDirectory(Path("reports"));
  F.show();
  Send(wsptStart, QString(), 2);
  // A QDialog closes on Escape by default. Here the key must only cancel, so that the window is
  // still there for the finish message.
  QTest::keyClick(&F, Qt::Key_Escape);
  EXPECT_TRUE(F.Cancelled());
  EXPECT_TRUE(F.isVisible()) << "Escape does not close the window";
  Send(wsptFinish, QString(), 2);
  QTest::mouseClick(F.btnShowInFolder, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toLocalFile(), Path("reports"));
  QTest::mouseClick(F.btnClose, Qt::LeftButton);
  EXPECT_FALSE(F.isVisible());
  EXPECT_EQ(F.result(), QDialog::Accepted);
}

} // namespace

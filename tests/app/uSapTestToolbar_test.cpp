// The SAP test toolbar in the main window: made with the window whether or not the schema files
// are there, shown on the SAP 10 card while the manual-test mode is on, and kept up to date as a
// dwelling becomes current and a calculation is needed.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPlatformFolders.h"
#include "uProcess_SAP_XSD_Files.h"
#include "uXmlCompareModel.h"
#include "uframeTestOptions.h"
#include "ufrmXmlCompare.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace {

class SapTestToolbar : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // The test ini the window reads at start-up.
  static void WriteTestIni(const QByteArray &Text) {
    const QString folder =
        QDir(PlatformFolder(TPlatformFolder::CommonAppData)).filePath("QEL/" + ProgramBaseName());
    QDir().mkpath(folder);
    Write(QDir(folder).filePath("Test.ini"), Text);
  }
  // A new dwelling opened from the project tree.
  void OpenNewDwelling(const QString &Name, bool Is10_3) {
    FChooser.Names << Name;
    FChooser.Use10_3 = Is10_3;
    Act("actNewSap10Dwelling")->trigger();
    Select({Name});
    Window().TreeDoubleClick();
    ASSERT_EQ(Window().Cards()->currentWidget(), Window().SAP10DwellingCard());
  }
  TframeTestOptions &Frame() { return *Window().TestOptionsFrame(); }

  TQelSingle::TSubsystemHooks FSavedHooks;
};

} // namespace

TEST_F(SapTestToolbar, TheWindowOpensWithoutTheSchemaFilesAndTheToolbarStaysHidden) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  ASSERT_NE(w.TestOptionsFrame(), nullptr);
  const TProcess_SAP_XSD_Files *reader = Frame().Process_SAP_XSD_Files();
  EXPECT_TRUE(reader->LoadError().contains("SAP-Domains.xsd")) << qPrintable(reader->LoadError());
  EXPECT_TRUE(reader->ComplexTypes().empty());
  EXPECT_FALSE(QelSettings().SAPManualTestMode);
  OpenNewDwelling("Plot 1", false);
  EXPECT_FALSE(w.TestPanel()->isVisible());
  // It listens all the same: the dwelling's XML is the comparison source.
  EXPECT_TRUE(Frame().SourceXML().contains("<SAP-Report"))
      << qPrintable(FPrompts.Texts().join('\n'));
}

TEST_F(SapTestToolbar, ShownOnTheSap10CardWhileTheManualTestModeIsOn) {
  WriteTestIni("[Main]\r\nSAP_Manual_TestMode=1\r\nUseDevCalcApi=1\r\n");
  TQEL_DESIGNER_10_MAIN &w = Window();
  FPrompts.Clear(); // what start-up says of the missing product files
  EXPECT_TRUE(QelSettings().SAPManualTestMode);
  EXPECT_TRUE(Frame().UseDevEndpoint());
  EXPECT_EQ(Frame().lblEndpointTitle()->text(), "Using DEV 10.2 endpoint");
  EXPECT_FALSE(w.TestPanel()->isVisible());

  OpenNewDwelling("Plot 1", true);
  EXPECT_TRUE(w.TestPanel()->isVisible());
  QDir().mkpath(vuvtest::ScreenshotDir());
  EXPECT_TRUE(w.grab().save(vuvtest::ScreenshotDir() + "/Sap10CardWithTestToolbar.png"));
  EXPECT_EQ(Frame().lblEndpointTitle()->text(), "Using DEV 10.3 endpoint");
  const QString source = Frame().SourceXML();
  EXPECT_TRUE(source.contains("<SAP-Report"));
  Act("actBackToProject")->trigger();
  EXPECT_NE(w.Cards()->currentWidget(), w.SAP10DwellingCard());

  // With the comparer open, a needed calculation on the SAP 10 card compares again.
  OpenNewDwelling("Plot 2", false);
  EXPECT_EQ(Frame().lblEndpointTitle()->text(), "Using DEV 10.2 endpoint");
  EXPECT_NE(Frame().SourceXML(), source);
  Frame().actCompareSourceAndGenerated->trigger();
  TfrmXmlCompare *compare = Frame().frmXmlCompare();
  ASSERT_NE(compare, nullptr);
  ASSERT_EQ(compare->Model()->rowCount(), 1);
  compare->Clear();
  TMessageManager::DefaultManager().SendMessage(
      TCalculateMessage(0, QString(), QString(), cmsCalcNeeded, QString()));
  EXPECT_EQ(compare->Model()->rowCount(), 1);
  // Another dwelling made current: its own XML is the source, compared again as its calculation
  // is needed.
  OpenNewDwelling("Plot 3", false);
  EXPECT_EQ(compare->Model()->rowCount(), 1);
  EXPECT_EQ(compare->CountsList()->topLevelItemCount(), 0);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
  compare->hide();
}

// A user adds a SAP 10 dwelling and opens it in the editor from the main window: every page is
// there, and OK marks the project changed.

#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class Sap10EditorWalkthrough : public TMainWindowTest {};

} // namespace

TEST_F(Sap10EditorWalkthrough, TheEditorOpensOnTheCurrentDwelling) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  FPrompts.Clear();
  FChooser.Names << "Plot 1";
  Act("actNewSap10Dwelling")->trigger();
  // Opening the dwelling's card comes with the calculation road; the editor works on the
  // current dwelling.
  auto *plot = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 1"));
  ASSERT_NE(plot, nullptr);
  TSingletonRef<TQelSingle> qel;
  qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(plot);
  ASSERT_TRUE(Act("actEdit")->isEnabled());
  CurrentProject->SetDirty(false);

  QStringList captions;
  uidlgtest::WhenModal<TSAP_10_EditWorksheetValuesDlg>([&](TSAP_10_EditWorksheetValuesDlg &dlg) {
    auto *pages = dlg.findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
      captions << pages->tabText(i);
      if (i <= 3) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(vuvtest::ScreenshotDir() +
                                    QStringLiteral("/walkthrough_sap10_page%1.png").arg(i)));
      }
    }
    dlg.accept();
  });
  Act("actEdit")->trigger();
  EXPECT_EQ(captions.size(), 10);
  EXPECT_EQ(captions.value(0), "&General");
  EXPECT_TRUE(CurrentProject->Dirty());
}

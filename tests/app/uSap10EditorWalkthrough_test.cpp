// A user adds a SAP 10 dwelling and opens it in the editor from the main window: every page is
// there, and OK marks the project changed.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class Sap10EditorWalkthrough : public TMainWindowTest {};

// What the project file holds for a dwelling (the writer the main window registers).
QString ProjectDwellingXml(TSAP_10_Dwelling &Dwelling) {
  TXML_SAP10_Generation writer;
  return QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                  false, 0, QString(), &Dwelling));
}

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

// Two SAP 10 dwellings go into the project file as their EPC XML and come back: after the
// first reading (which settles what the document form keeps, as the reader's known
// asymmetries say) every further save and reload gives the same XML for each.
TEST_F(Sap10EditorWalkthrough, DwellingsSaveAndReopenWithTheProject) {
  // The program's own tables, as the program registers them at start.
  const TQelSingle::TSubsystemHooks saved = TQelSingle::SubsystemHooks();
  RegisterSapTablesWithQelSingle();
  struct TRestore {
    TQelSingle::TSubsystemHooks Hooks;
    ~TRestore() { TQelSingle::SetSubsystemHooks(Hooks); }
  } restore{saved};
  Window();
  TValidSap10Dwelling first, second;
  first.D().BuildingDescription = QStringLiteral("Plot 1");
  second.D().BuildingDescription = QStringLiteral("Plot 2");
  const int elements = first.D().GetElementCollection()->Count();
  CurrentProject->AddBuilding(std::move(first.Dwelling));
  CurrentProject->AddBuilding(std::move(second.Dwelling));

  const auto saveAndReopen = [&](TUvalueAndSAPProject &project, const QString &name) {
    const QString file = FDir.filePath(name);
    EXPECT_EQ(project.saveProjectFile(file), 0) << FPrompts.Texts().join("\n").toStdString();
    auto reopened = std::make_unique<TUvalueAndSAPProject>();
    EXPECT_EQ(reopened->loadProjectFile(file, false, QString(), false), 0)
        << FPrompts.Texts().join("\n").toStdString();
    return reopened;
  };
  const auto xmlOf = [](TUvalueAndSAPProject &project, const char *name) {
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(project.FindBuilding(QString::fromUtf8(name)));
    return d ? ProjectDwellingXml(*d) : QString();
  };
  std::unique_ptr<TUvalueAndSAPProject> once = saveAndReopen(*CurrentProject, "one.QDP10");
  ASSERT_EQ(once->BuildingCount(), 2);
  auto *plot1 = dynamic_cast<TSAP_10_Dwelling *>(once->FindBuilding(QStringLiteral("Plot 1")));
  ASSERT_NE(plot1, nullptr);
  EXPECT_EQ(plot1->GetElementCollection()->Count(), elements);
  std::unique_ptr<TUvalueAndSAPProject> twice = saveAndReopen(*once, "two.QDP10");
  for (const char *name : {"Plot 1", "Plot 2"}) {
    const QString xml = xmlOf(*once, name);
    EXPECT_FALSE(xml.isEmpty()) << name;
    EXPECT_EQ(xmlOf(*twice, name), xml) << name;
  }
}

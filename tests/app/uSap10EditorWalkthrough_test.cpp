// A user adds a SAP 10 dwelling and opens it in the editor from the main window: every page is
// there, and OK marks the project changed.

#include "../epcxml/EpcFixtureDwellings.h"
#include "../epcxml/EpcSchemaValidation.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "Element.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uEditElementSAP10Dlg.h"
#include "uEditGlassElementSAP10Dlg.h"
#include "uEpcCleanup.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10GeneralPage.h"
#include "uSap10OpeningTypesPage.h"
#include "uSap10OpeningsPage.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"
#include "ufrmEditOpeningTypesSAP10.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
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

// Types into the edit as a user does: the old text selected and replaced.
void Type(QLineEdit *e, const QString &text) {
  e->selectAll();
  e->del();
  QTest::keyClicks(e, text);
}

void Choose(QComboBox *box, const QString &text) {
  const int i = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(text);
  box->setCurrentIndex(i);
  emit box->activated(i);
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

// A dwelling's fabric entered through the editor from empty: two storeys, four elements, two
// opening types and four openings. The rest (details, ventilation, heating, water) stands in
// for the pages and dialogs of their own. It validates with no finding on the pages entered,
// its EPC XML validates against the SAP 10.2 schema after clean-up, and it saves and reopens
// unchanged.
TEST_F(Sap10EditorWalkthrough, ADwellingEnteredFromEmptyValidatesWritesAndReopens) {
  VUV_REQUIRE_EPC_SCHEMA("SAP-Schema-19.0.0");
  const TQelSingle::TSubsystemHooks saved = TQelSingle::SubsystemHooks();
  RegisterSapTablesWithQelSingle();
  struct TRestore {
    TQelSingle::TSubsystemHooks Hooks;
    ~TRestore() { TQelSingle::SetSubsystemHooks(Hooks); }
  } restore{saved};

  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  TEpcFixture fixture;
  // Empty the pages the editor enters: storeys, living area, elements and opening types.
  TSAP_Data &s = fixture.Sap();
  for (int i = 1; i <= 7; ++i)
    s.zFloorAreaV98[i] = s.zRoomHeightV98[i] = s.zVolumeV98[i] = 0;
  s.SetTotalFloorArea(0);
  s.LivingArea = 0;
  fixture.D().GetElementCollection()->Clear();
  fixture.Sap10().SAP10_OpeningTypes().clear();
  fixture.D().BuildingDescription = QStringLiteral("Plot 1");
  TSAP_10_Dwelling *plot = &fixture.D();
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  TSingletonRef<TQelSingle> qel;
  qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(plot);
  CurrentProject->SetDirty(false);
  FPrompts.Clear();

  using uidlgtest::WhenModal;
  bool visited = false;
  WhenModal<TSAP_10_EditWorksheetValuesDlg>([&](TSAP_10_EditWorksheetValuesDlg &dlg) {
    visited = true;
    auto *general = qobject_cast<TSap10GeneralPage *>(dlg.Page(0));
    auto *walls = qobject_cast<TSap10WallsRoofsFloorsPage *>(dlg.Page(1));
    auto *types = qobject_cast<TSap10OpeningTypesPage *>(dlg.Page(2));
    auto *openings = qobject_cast<TSap10OpeningsPage *>(dlg.Page(3));
    ASSERT_TRUE(general && walls && types && openings);

    // Storeys: 50 m2 x 2.5 m and 50 m2 x 2.4 m, living area 25 m2.
    dlg.SetPageIndex(0);
    Type(general->GroundFloorArea1EC, "50");
    Type(general->GroundFloorHeight1EC, "2.5");
    Type(general->FirstFloorAreaEC, "50");
    Type(general->FirstFloorHeightEC, "2.4");
    Type(general->LivingAreaEC, "25");
    EXPECT_EQ(general->LivingAreaFractionEC->text(), "0.2500");

    // A wall, a pitched roof, the ground floor and the floor between the storeys.
    dlg.SetPageIndex(1);
    struct TNewElement {
      const char *Type;
      const char *Area;
      const char *Uvalue;
      const char *Storey; // nullptr: as offered
    };
    for (const TNewElement &e :
         {TNewElement{"Walls", "95", "0.25", nullptr},
          TNewElement{"Pitched roofs insulated between joists", "50", "0.15", nullptr},
          TNewElement{"Ground floors", "50", "0.18", nullptr},
          TNewElement{"Internal floor", "50", "", "1st"}}) {
      WhenModal<TEditOpaqueElementDlg>([&](TEditOpaqueElementDlg &d) {
        Choose(d.ElementTypeCB, QString::fromLatin1(e.Type));
        d.ElementAreaEC->setText(QString::fromLatin1(e.Area));
        if (d.ElementUvalueEC->isEnabled())
          d.ElementUvalueEC->setText(QString::fromLatin1(e.Uvalue));
        if (e.Storey)
          Choose(d.RelativeStoreyCB, QString::fromLatin1(e.Storey));
        if (d.ConstructionCB->isEnabled() && d.ConstructionCB->count() > 0)
          d.ConstructionCB->setCurrentIndex(0);
        if (d.HeatCapEC->isEnabled() && d.HeatCapEC->text().isEmpty())
          d.HeatCapEC->setText("60");
        if (d.HeatCapBelowEC->isEnabled() && d.HeatCapBelowEC->text().isEmpty())
          d.HeatCapBelowEC->setText("18");
      });
      walls->NewElementBT->click();
    }
    EXPECT_EQ(plot->GetElementCollection()->Count(), 4);

    // A double-glazed PVC-u window and a solid door.
    dlg.SetPageIndex(2);
    const auto newType = [&](const QString &Kind, int Glazing, const QString &Frame,
                             const QString &Uvalue) {
      WhenModal<TfrmEditOpeningTypesSAP10>([&](TfrmEditOpeningTypesSAP10 &d) {
        const int kind = d.GlazingElementTypeCB->findText(Kind);
        ASSERT_GE(kind, 0) << qPrintable(Kind);
        d.GlazingElementTypeCB->setCurrentIndex(kind);
        if (Glazing >= 0)
          d.GlazingTypeCB->setCurrentIndex(Glazing);
        if (!Frame.isEmpty())
          d.FrameTypeCB->setCurrentIndex(d.FrameTypeCB->findText(Frame));
        if (!Uvalue.isEmpty())
          d.ElementUvalueEC->setText(Uvalue);
      });
      types->NewOpeningTypeBTN->click();
    };
    newType(QStringLiteral("Window"), 2, QStringLiteral("PVC-u"), QString()); // double, air
    newType(QStringLiteral("Solid door"), -1, QString(), QStringLiteral("1.8"));
    EXPECT_EQ(plot->SAP_10_Data()->SAP10_OpeningTypes().size(), 2u);

    // Three windows and the door, on the wall.
    dlg.SetPageIndex(3);
    TElement *wall = nullptr;
    for (int i = 0; i < plot->GetElementCollection()->Count(); ++i)
      if (plot->GetElementCollection()->Objects(i)->ElementType == id_ExposedWall)
        wall = plot->GetElementCollection()->Objects(i);
    ASSERT_NE(wall, nullptr);
    for (int i = 0; i < 4; ++i) {
      WhenModal<TEditGlassElementSAP10Dlg>([&](TEditGlassElementSAP10Dlg &d) {
        d.SAP_OpeningTypeCB->setCurrentIndex(i < 3 ? 0 : 1);
        d.BelongsToCB->setCurrentIndex(d.BelongsToCB->findData(QVariant::fromValue<void *>(wall)));
        d.StdWindowsCB->setCurrentIndex(8);
      });
      openings->NewGlassElementBT->click();
    }
    EXPECT_EQ(wall->GlassCollection->Count(), 4);
    for (int page = 0; page <= 3; ++page) {
      dlg.SetPageIndex(page);
      QCoreApplication::processEvents();
      EXPECT_TRUE(dlg.grab().save(vuvtest::ScreenshotDir() +
                                  QStringLiteral("/entered_sap10_page%1.png").arg(page)));
    }
    dlg.OKBT->click();
  });
  Act("actEdit")->trigger();
  ASSERT_TRUE(visited);
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_DOUBLE_EQ(plot->SAP_Data()->TotalFloorArea(), 100);
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join("\n").toStdString();

  // No finding on the pages entered.
  {
    TSingletonRef<TAnomaliesSingle> anomalies;
    anomalies->SetSAP_10_Dwelling(plot);
    anomalies->Validate();
    QStringList entered;
    for (TAnomalySectionType section :
         {id_DlgDimensions, id_DlgRoofWallFloor, id_DlgOpeningTypes, id_DlgGlazing})
      for (const auto &item : anomalies->GetAnomolySection(section)->Anomalies())
        entered << item->Title();
    EXPECT_TRUE(entered.isEmpty()) << entered.join("\n").toStdString();
  }

  // The EPC XML validates once cleaned.
  const QString epc = QString::fromUtf8(TXML_SAP10_Generation().Generate_10_XML(
      -1, EpcDevelopment, false, false, false, false, false, 0, QString(), plot));
  EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(epc).GetUpdatedXML(), "SAP-Schema-19.0.0"),
            QString());

  // Saved and reopened, the project holds the same dwelling.
  const QString before = ProjectDwellingXml(*plot);
  const QString file = FDir.filePath("entered.QDP10");
  ASSERT_EQ(CurrentProject->saveProjectFile(file), 0) << FPrompts.Texts().join("\n").toStdString();
  auto reopened = std::make_unique<TUvalueAndSAPProject>();
  ASSERT_EQ(reopened->loadProjectFile(file, false, QString(), false), 0)
      << FPrompts.Texts().join("\n").toStdString();
  auto *again = dynamic_cast<TSAP_10_Dwelling *>(reopened->FindBuilding("Plot 1"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetElementCollection()->Count(), 4);
  int openingsBack = 0;
  for (int i = 0; i < again->GetElementCollection()->Count(); ++i)
    openingsBack += again->GetElementCollection()->Objects(i)->GlassCollection->Count();
  EXPECT_EQ(openingsBack, 4);
  EXPECT_EQ(again->SAP_10_Data()->SAP10_OpeningTypes().size(), 2u);
  EXPECT_DOUBLE_EQ(again->SAP_Data()->TotalFloorArea(), 100);
  // The certificate's element table is the calculation's, not input: the document form keeps
  // it for the certificate only. Everything else comes back as it went.
  const auto input = [](QString Xml) {
    static const QRegularExpression summary(
        QStringLiteral("<Property-Summary>.*</Property-Summary>"),
        QRegularExpression::DotMatchesEverythingOption);
    return Xml.remove(summary).split('\n');
  };
  const QStringList a = input(before), b = input(ProjectDwellingXml(*again));
  EXPECT_EQ(a.size(), b.size());
  for (int i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) {
      ADD_FAILURE() << "first difference at line " << i << ":\n"
                    << a.mid(i - 8, 14).join("\n").toStdString() << "\n----\n"
                    << b.mid(i - 8, 14).join("\n").toStdString();
      break;
    }
}

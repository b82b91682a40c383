// A user builds two constructions on the U-value card, adds a SAP 10 dwelling and enters it
// through every page of the editor, its wall and roof taking their U-values from the two
// constructions; renames one construction, saves the project and opens it again. The dwelling
// comes back with every field as entered, its item dialogs included, and both links.

#include "../sapmodel/Sap10ValidDwelling.h"
#include "../ui/sap10/Sap10EditorSteps.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "Element.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uConstruction.h"
#include "uLayer.h"
#include "uMaterialsObjects.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSap10GeneralPage.h"
#include "uSap10OpeningTypesPage.h"
#include "uSap10OpeningsPage.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "uUvalueDatabaseDialog.h"
#include "uframeSAP10Uvalue.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace sap10steps;

namespace {

class Sap10DwellingReopenWalkthrough : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    ClearMaterials();
  }
  void TearDown() override {
    TMainWindowTest::TearDown();
    ClearMaterials();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  static void ClearMaterials() {
    UvalueCategoriesList.Clear();
    UvalueProductsList.Clear();
  }
  static void AddProduct(const QString &Name, const QString &Code, LayerTypes Type, double Mm,
                         double Lambda, double Resistance, double VpResV) {
    if (UvalueCategoriesList.IndexOf(CategoryKeyText(10)) < 0) {
      auto c = std::make_unique<TUvalueCategory>(false);
      c->Category_ID = 10;
      c->CategoryName = "Walls";
      UvalueCategoriesList.Add(CategoryKeyText(10), c);
    }
    auto p = std::make_unique<TUvalueProduct>(false);
    p->ProductCategory_ID = 10;
    p->Name = Name;
    p->Shortcode = Code;
    p->ProductType = Type;
    p->Thickness = Mm;
    p->zThResV = Lambda > 0 ? 1 / Lambda : 0;
    p->ThResT = Resistance;
    p->VpResV = VpResV;
    p->VpResT = Type == id_Normal ? 0 : 0.1;
    p->Moisturesens = 1;
    UvalueProductsList.Add(p->GetKeyText(), p);
  }
  // A construction made on the card: its layers picked from the products by short code.
  void MakeConstruction(const QString &Name, const QStringList &Codes) {
    FChooser.Names << Name;
    Act("actNewUvalue")->trigger();
    Select({Name});
    Act("actEditUvalue")->trigger();
    TframeSAP10Uvalue &card = *Window().UvalueFrame();
    card.FocusGrid(card.UvalueSG);
    card.SetSelectedRow(card.UvalueSG, 2);
    uidlgtest::WhenModal<TUvalueDatabaseDialog>([Codes](TUvalueDatabaseDialog &dlg) {
      for (const QString &code : Codes) {
        QTest::keyClicks(dlg.ShortCodeEC, code);
        QTest::keyClick(dlg.ShortCodeEC, Qt::Key_Return);
      }
      dlg.reject();
    });
    card.actInsertMaterialFromDbExecute();
    ASSERT_EQ(card.Construction()->LayerCount(), Codes.size() + 2) << qPrintable(Name);
  }
  TSAP_10_Dwelling *Plot() {
    return dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(QStringLiteral("Plot 1")));
  }
  // An element made through the element dialog.
  static TStep NewElement(const char *Kind, const char *Area, const char *Link, const char *Uvalue,
                          const char *HeatCap, const char *Storey = nullptr) {
    return Do([=](TSAP_10_EditWorksheetValuesDlg &Dlg) {
      auto &walls = PageOf<TSap10WallsRoofsFloorsPage>(Dlg);
      uidlgtest::WhenModal<TEditOpaqueElementDlg>([=](TEditOpaqueElementDlg &d) {
        Choose(d.ElementTypeCB, QString::fromLatin1(Kind));
        Type(d.ElementAreaEC, QString::fromLatin1(Area));
        if (Link) {
          d.UvalueLinkCB->setCurrentIndex(d.UvalueLinkCB->findText(QString::fromLatin1(Link)));
          emit d.UvalueLinkCB->activated(d.UvalueLinkCB->currentIndex());
          EXPECT_NE(d.ElementUvalueEC->text(), "") << "the construction's U-value";
        }
        if (Uvalue)
          Type(d.ElementUvalueEC, QString::fromLatin1(Uvalue));
        if (d.ConstructionCB->count() > 0)
          d.ConstructionCB->setCurrentIndex(0);
        Type(d.HeatCapEC, QString::fromLatin1(HeatCap));
        if (d.HeatCapBelowEC->isVisibleTo(&d))
          Type(d.HeatCapBelowEC, "9");
        if (Storey)
          Choose(d.RelativeStoreyCB, QString::fromLatin1(Storey));
      });
      walls.NewElementBT->click();
    });
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
};

TEST_F(Sap10DwellingReopenWalkthrough, EveryFieldAndEveryLinkComesBack) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  FPrompts.QueueInput("Riverside Terrace");
  Act("actNew")->trigger();

  // Two constructions through the card.
  AddProduct("Brick outer leaf", "BRK", id_Normal, 102.5, 0.77, 0, 50);
  AddProduct("Clear cavity", "CAV", id_UnVentedClearCavityz, 50, 0, 0.18, 0);
  AddProduct("PIR board", "PIR", id_Normal, 90, 0.022, 0, 300);
  AddProduct("Dense block", "BLK", id_Normal, 100, 1.13, 0, 100);
  AddProduct("Plasterboard", "PLB", id_Normal, 12.5, 0.21, 0, 45);
  AddProduct("Mineral wool", "MWL", id_Normal, 270, 0.044, 0, 1);
  MakeConstruction("Cavity wall", {"brk", "cav", "pir", "blk", "plb"});
  MakeConstruction("Pitched roof", {"mwl", "plb"});

  // The dwelling, entered through every page.
  FChooser.Names << "Plot 1";
  Act("actNewSap10Dwelling")->trigger();
  TSAP_10_Dwelling *plot = Plot();
  ASSERT_NE(plot, nullptr);
  TSingletonRef<TQelSingle> qel;
  qel->QelSAP10()->SetCurrent_SAP_10_Dwelling(plot);
  const std::vector<TStep> steps = {
      // General.
      K("GeneralTS/GroundFloorArea1EC", "50"),
      K("GeneralTS/GroundFloorHeight1EC", "2.5"),
      K("GeneralTS/FirstFloorAreaEC", "48.5"),
      K("GeneralTS/FirstFloorHeightEC", "2.45"),
      K("GeneralTS/LivingAreaEC", "24.5"),
      K("GeneralTS/BuildingFacesCB", "SouthWest"),
      K("GeneralTS/ShelteredSidesEC", "2"),
      K("GeneralTS/TerrainTypeCB", "Suburban"),
      K("GeneralTS/ConservatoryTypeCB", "No conservatory"),
      // Walls, roofs and floors: the wall and the roof linked to the constructions.
      NewElement("Walls", "92.456", "Cavity wall", nullptr, "150"),
      NewElement("Pitched roofs insulated between joists", "50", "Pitched roof", nullptr, "9"),
      NewElement("Ground floors", "50", nullptr, "0.13", "110"),
      NewElement("Internal floor", "48.5", nullptr, nullptr, "18", "1st"),
      M(&TSap10WallsRoofsFloorsPage::KnownThermalBridgeDetailsRB, "checked"),
      // Opening types and openings.
      Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
        auto &types = PageOf<TSap10OpeningTypesPage>(Dlg);
        uidlgtest::WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
          Choose(d.GlazingElementTypeCB, "Window");
          d.GlazingTypeCB->setCurrentIndex(4);
          d.FrameTypeCB->setCurrentIndex(2);
          Type(d.ElementUvalueEC, "1.3");
          d.memDescription->setPlainText("Front sashes");
        });
        types.NewOpeningTypeBTN->click();
        uidlgtest::WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
          Choose(d.GlazingElementTypeCB, "Solid door");
          Type(d.ElementUvalueEC, "1.4");
        });
        types.NewOpeningTypeBTN->click();
      }),
      Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
        auto &openings = PageOf<TSap10OpeningsPage>(Dlg);
        TElement *wall = nullptr;
        const TElementCollection *c = Dlg.Dwelling().GetElementCollection();
        for (int i = 0; i < c->Count(); ++i)
          if (c->Objects(i)->ElementType == id_ExposedWall)
            wall = c->Objects(i);
        ASSERT_NE(wall, nullptr);
        for (int type : {0, 1}) {
          uidlgtest::WhenModal<TEditGlassElementSAP10Dlg>([=](TEditGlassElementSAP10Dlg &d) {
            d.SAP_OpeningTypeCB->setCurrentIndex(type);
            d.BelongsToCB->setCurrentIndex(
                d.BelongsToCB->findData(QVariant::fromValue<void *>(wall)));
            (type == 0 ? d.SERB : d.NWRB)->click();
            Type(d.WindowWidthEC, type == 0 ? "1235" : "915");
            Type(d.WindowHeightEC, type == 0 ? "1355" : "2030");
            d.DescriptionMemo->setPlainText(type == 0 ? "Kitchen" : "Front door");
          });
          openings.NewGlassElementBT->click();
        }
      }),
      // Ventilation.
      K("VentilationTS/IntermittentFansSE", "3"),
      K("VentilationTS/'q50'", "checked"),
      K("VentilationTS/'Pressure Test'", "checked"),
      K("VentilationTS/L50EC", "4.5"),
      K("VentilationTS/'as built'", "checked"),
      // Primary heating: a gas combi with fanned draught and the interlock off.
      K("PrimaryHeatingTS/PrimSpaceHeatingGroupCB",
        "Boiler systems with radiators or underfloor heating"),
      K("PrimaryHeatingTS/PrimSpaceHeatingSubGroupCB", "Gas boilers (including LPG) 1998 or later"),
      K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB", "Condensing combi with automatic ignition"),
      K("PrimaryHeatingTS/PrimSpaceHeatingFuelCB", "Mains gas"),
      K("PrimaryHeatingTS/PrimSpaceHeatingComtrolsCB", "#1"),
      K("PrimaryHeatingTS/BoilerEfficGB/BoilerEfficSourcesPanel/UseDefaultSEDBUKRB", "checked"),
      K("PrimaryHeatingTS/BoilerEfficGB/DraughtTypeGB/DraughtFannedRB", "checked"),
      K("PrimaryHeatingTS/BoilerEfficGB/FlueTypeGB/FlueRoomSealedRB", "checked"),
      K("PrimaryHeatingTS/HeatEmmiterRG/RadiatorsRB", "checked"),
      K("PrimaryHeatingTS/DelayedStartThermostatCB", "checked"),
      K("PrimaryHeatingTS/ElectTarrifCB", "Default"),
      K("PrimaryHeatingTS/DwellingInSmokeControlAreaGB/DwellingInSmokeControlAreaNoRB", "checked"),
      // Secondary heating: a room heater with declared values.
      K("SecondaryHeatingTS/SecondSpaceHeatingGroupCB", "Room heaters"),
      K("SecondaryHeatingTS/secondSpaceHeatingSubGroupCB", "#0"),
      K("SecondaryHeatingTS/SecondSpaceHeatingSystemCB", "#0"),
      K("SecondaryHeatingTS/SecondHeatingUseManuSEDBUKCB", "checked"),
      K("SecondaryHeatingTS/SecondHeatingMakeEC", "Valor"),
      K("SecondaryHeatingTS/SecondHeatingModelEC", "Inspire"),
      K("SecondaryHeatingTS/SecondHeatingDeclaredSEDBUKEC", "82.5"),
      // Water heating.
      K("WaterHeating/HotWaterSourceCB", "Combination boiler"),
      K("WaterHeating/CombiBoilerTypeGB/InstantCombiRB", "checked"),
      K("WaterHeating/NumberOfBathsEC", "1"),
      K("WaterHeating/ColdWaterSourceRG/'Mains'", "checked"),
      // Renewable hot water: solar panels.
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPanelAreaEC", "3"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarCollectorTypeRG/'Flat plate collector'",
        "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelDirectionRG/'South'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelPitchRG/'30 degrees'", "checked"),
      // Renewables: one photovoltaic array.
      K("RenewablesTS/PhotovoltaicsPeakkWEC", "2.4"),
      K("RenewablesTS/PVDirectionRG/'South West'", "checked"),
      K("RenewablesTS/PVPitchRG/'45 degrees'", "checked"),
      K("RenewablesTS/PVOvershadingRG/'None or very little <10%'", "checked"),
  };
  bool entered = false;
  uidlgtest::WhenModal<TSAP_10_EditWorksheetValuesDlg>([&](TSAP_10_EditWorksheetValuesDlg &Dlg) {
    entered = true;
    for (const TStep &step : steps) {
      step.Act(Dlg);
      QCoreApplication::processEvents();
    }
    Dlg.OKBT->click();
    EXPECT_FALSE(Dlg.isVisible()) << "the editor took every field";
  });
  Act("actEdit")->trigger();
  ASSERT_TRUE(entered);
  ASSERT_EQ(plot->GetElementCollection()->Count(), 4);

  // One construction renamed.
  Select({"Pitched roof"});
  FChooser.Names << "Pitched roof 270mm";
  Act("actRenameUvalue")->trigger();
  const auto links = [](TSAP_10_Dwelling &D) {
    QStringList out;
    for (int i = 0; i < D.GetElementCollection()->Count(); ++i)
      if (!D.GetElementCollection()->Objects(i)->UvalueFileName.isEmpty())
        out << D.GetElementCollection()->Objects(i)->UvalueFileName;
    out.sort();
    return out;
  };
  EXPECT_EQ(links(*plot), (QStringList{"Cavity wall", "Pitched roof 270mm"}));
  const QMap<QString, QString> before = EditorValues(*plot);

  // Saved and opened again.
  const QString file = FDir.filePath("Riverside Terrace.QDP10");
  FChooser.Files << file;
  Act("actSaveAs")->trigger();
  ASSERT_FALSE(CurrentProject->Dirty()) << FPrompts.Texts().join('\n').toStdString();
  FChooser.Files << file;
  Act("actOpen")->trigger();
  TSAP_10_Dwelling *again = Plot();
  ASSERT_NE(again, nullptr) << FPrompts.Texts().join('\n').toStdString();
  EXPECT_EQ(links(*again), (QStringList{"Cavity wall", "Pitched roof 270mm"}));
  EXPECT_NE(CurrentProject->UvalueObjectsList.IndexOf("Pitched roof 270mm"), -1);
  const QMap<QString, QString> after = EditorValues(*again);
  const QStringList lost = LostOnReopen(before, after);
  EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
  // The element dialogs show the links as entered, the renamed one by its new name.
  QStringList shownLinks;
  for (auto it = after.begin(); it != after.end(); ++it)
    if (it.key().startsWith(u"Element ") &&
        (it.value().endsWith(u":Cavity wall") || it.value().endsWith(u":Pitched roof") ||
         it.value().endsWith(u":Pitched roof 270mm")))
      shownLinks << it.value();
  shownLinks.sort();
  EXPECT_EQ(shownLinks.join(u'|').remove(QRegularExpression(QStringLiteral("-?[0-9]+:"))),
            "Cavity wall|Pitched roof 270mm");
}

} // namespace

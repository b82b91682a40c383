// A user builds a cavity wall, a timber-frame wall, a pitched roof and a solid ground floor on
// the U-value card, types a year's climate for both walls into the environmental conditions
// dialog, adds a SAP 10 dwelling and enters it through every page of the editor, its wall, roof
// and ground floor taking their U-values from the constructions; renames one construction, saves
// the project and opens it again. The dwelling comes back with every field as entered, its item
// dialogs included, and every link. The U-value reports printed from the reopened project say
// what is true of condensation, printed all at once and in the card's report window: the roof,
// whose climate was never set, has no condensation pages and says why; each wall's summary names
// exactly the interfaces its tables show condensing, and its annual accumulation is what its
// table leaves after a year.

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
#include "uReportSectionsDlg.h"
#include "uSap10GeneralPage.h"
#include "uSap10OpeningTypesPage.h"
#include "uSap10OpeningsPage.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "uUvalueDatabaseDialog.h"
#include "uUvalueReportWindow.h"
#include "uframeSAP10Uvalue.h"
#include "uzEditConstructionDlg.h"
#include "uzEnvironmentalDlg.h"
#include "uzzGroundFloorDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <array>

using namespace sap10steps;

namespace {

// A year's climate, month by month: inside [°C, %RH] and outside [°C, %RH].
struct TClimate {
  std::array<double, 12> IntT, IntRH, ExtT, ExtRH;
};

// A north-west England year outside and a living room at 20 °C and 60 %RH inside.
const TClimate kClimate = {
    {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
    {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
    {4.3, 4.4, 6.3, 8.4, 11.6, 14.3, 16.2, 15.9, 13.6, 10.4, 6.8, 4.8},
    {87, 85, 82, 78, 76, 77, 78, 80, 83, 86, 88, 88},
};

const QStringList kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void ClickOk(QDialog &Dlg) {
  QTest::mouseClick(Dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
}

void ChooseData(QComboBox *Box, int Data) {
  const int i = Box->findData(Data);
  ASSERT_GE(i, 0) << Data << " not in " << qPrintable(Box->objectName());
  Box->setCurrentIndex(i);
}

// The text of every page of a PDF file, and each page rendered to a picture named after it.
QStringList PdfPages(const QString &File, const QString &Pictures) {
  QPdfDocument doc;
  EXPECT_EQ(doc.load(File), QPdfDocument::Error::None) << qPrintable(File);
  QStringList pages;
  QDir().mkpath(vuvtest::ScreenshotDir());
  for (int i = 0; i < doc.pageCount(); ++i) {
    pages << doc.getAllText(i).text();
    const QSizeF points = doc.pagePointSize(i);
    const QImage image = doc.render(i, (points * 1.5).toSize());
    EXPECT_TRUE(image.save(
        QStringLiteral("%1/%2_page%3.png").arg(vuvtest::ScreenshotDir(), Pictures).arg(i + 1)));
  }
  return pages;
}

// What a report says of condensation, read back from its pages.
struct TCondensationPages {
  bool Moisture = false, Winter = false, Summer = false; // the pages printed
  bool NoneSentence = false, OccuringSentence = false;
  QStringList Named;     // the summary's interfaces, "upper / lower"
  QStringList Gc, Ma;    // per interface of the moisture table, its twelve months as printed
  QString Annual, Peak;  // [kg/m2] as printed
  QStringList YesRows;   // winter risk analysis rows saying "Yes", "upper / lower"
  QStringList Rows;      // every winter row, "upper / lower"
  QStringList WorstText; // of the "Yes" rows: worst condensation and peak build-up, "982 in Jan"
};

TCondensationPages ReadCondensationPages(const QStringList &Pages) {
  TCondensationPages r;
  for (const QString &page : Pages) {
    const QString flat = page.simplified();
    if (flat.contains(u"Condensation calculations performed in accordance with BS5250:2021")) {
      r.Moisture = true;
      r.NoneSentence = flat.contains(u"No condensation is predicted at any layer interface.");
      r.OccuringSentence =
          flat.contains(u"Condensation is occuring at the following layers interfaces:-");
      static const QRegularExpression named(QStringLiteral("^Interface (\\d+) : (.+)$"));
      static const QRegularExpression pair(QStringLiteral("^(-?\\d+\\.\\d{5}) (-?\\d+\\.\\d{5})$"));
      QStringList gc, ma;
      for (const QString &line : page.split(u'\n')) {
        if (const auto m = named.match(line.trimmed()); m.hasMatch())
          r.Named << m.captured(2);
        if (const auto m = pair.match(line.trimmed()); m.hasMatch()) {
          gc << m.captured(1);
          ma << m.captured(2);
        }
      }
      for (int n = 0; n + 12 <= gc.size(); n += 12) {
        r.Gc << gc.mid(n, 12).join(u' ');
        r.Ma << ma.mid(n, 12).join(u' ');
      }
      static const QRegularExpression annual(
          QStringLiteral("Annual moisture accumulation = (-?[0-9.]+) Kg/m²"));
      static const QRegularExpression peak(
          QStringLiteral("Peak accumulated moisture content per area at interface \\(Ma\\) = "
                         "(-?[0-9.]+) Kg/m²"));
      r.Annual = annual.match(flat).captured(1);
      r.Peak = peak.match(flat).captured(1);
    }
    r.Summer = r.Summer || flat.contains(u"Summer Condensation Risk Analysis");
    if (!flat.contains(u"Winter Condensation Risk Analysis"))
      continue;
    r.Winter = true;
    // Each row: the layer's number and name, then the values at the interface below it.
    static const QRegularExpression row(QStringLiteral(
        "(\\d+) ([A-Za-z][A-Za-z ]*?) -?\\d+\\.\\d -?\\d+\\.\\d -?\\d+\\.\\d\\d "
        "-?\\d+\\.\\d\\d (?:(\\S+ in [A-Z][a-z]{2}) )?(?:(\\S+ in [A-Z][a-z]{2}) )?(Yes|No)"));
    static const QRegularExpression last(QStringLiteral("(\\d+) ([A-Za-z][A-Za-z ]*?) Worst case"));
    QStringList names;
    QList<QRegularExpressionMatch> rows;
    for (auto it = row.globalMatch(flat); it.hasNext();) {
      rows << it.next();
      names << rows.last().captured(2);
    }
    names << last.match(flat).captured(2);
    for (int k = 0; k < rows.size(); ++k) {
      const QString interface = names[k] + " / " + names[k + 1];
      r.Rows << interface;
      if (rows[k].captured(5) == "Yes") {
        r.YesRows << interface;
        r.WorstText << rows[k].captured(3) + " | " + rows[k].captured(4);
      }
    }
  }
  return r;
}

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
  // The construction of that name opened on the card.
  TframeSAP10Uvalue &Card(const QString &Name) {
    Select({Name});
    Act("actEditUvalue")->trigger();
    TframeSAP10Uvalue &card = *Window().UvalueFrame();
    EXPECT_TRUE(card.Construction() && card.Construction()->ConstructionName == Name);
    return card;
  }
  // The construction dialog opened by the card's command, Edit done in it, closed with OK.
  void EditConstruction(const QString &Name,
                        const std::function<void(TzEditConstructionDlg &)> &Edit) {
    TframeSAP10Uvalue &card = Card(Name);
    bool shown = false;
    uidlgtest::WhenModal<TzEditConstructionDlg>([&](TzEditConstructionDlg &d) {
      shown = true;
      Edit(d);
      ClickOk(d);
    });
    card.actEditConstruction->trigger();
    EXPECT_TRUE(shown) << qPrintable(Name);
  }
  // The climate typed month by month into the grid of the environmental conditions dialog,
  // opened by the card's command, the inside taken as design data.
  void SetConditions(const QString &Name, const TClimate &C) {
    TframeSAP10Uvalue &card = Card(Name);
    bool shown = false;
    uidlgtest::WhenModal<TzEnvironmentalDlg>([&](TzEnvironmentalDlg &d) {
      shown = true;
      EXPECT_TRUE(d.Use2003CondensationMethodCB->isChecked()) << "a new construction is monthly";
      EXPECT_TRUE(d.MaritimeRB->isChecked());
      d.UseInternalDesignDataRB->click();
      const std::array<double, 12> *columns[] = {&C.IntT, &C.IntRH, &C.ExtT, &C.ExtRH};
      for (int m = 0; m < 12; ++m)
        for (int col = 0; col < 4; ++col)
          uidlgtest::TypeInCell(d.ConditionsSG, m, col,
                                QString::number((*columns[col])[std::size_t(m)], 'f', 1));
      QDir().mkpath(vuvtest::ScreenshotDir());
      EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/walkthrough_conditions_" +
                                QString(Name).replace(' ', '_') + ".png"));
      ClickOk(d);
      EXPECT_FALSE(d.isVisible()) << FPrompts.Texts().join('\n').toStdString();
    });
    card.actEditEnvirnomentalConditions->trigger();
    ASSERT_TRUE(shown);
    const TConstruction &c = *card.Construction();
    EXPECT_TRUE(c.Use2003CondensationMethod());
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_DOUBLE_EQ(c.IntConditions[m], C.IntT[m]) << m;
      EXPECT_DOUBLE_EQ(c.IntConditions[m + 12], C.IntRH[m]) << m;
      EXPECT_DOUBLE_EQ(c.ExtConditions[m], C.ExtT[m]) << m;
      EXPECT_DOUBLE_EQ(c.ExtConditions[m + 12], C.ExtRH[m]) << m;
    }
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

  static QStringList Links(TSAP_10_Dwelling &D) {
    QStringList out;
    for (int i = 0; i < D.GetElementCollection()->Count(); ++i)
      if (!D.GetElementCollection()->Objects(i)->UvalueFileName.isEmpty())
        out << D.GetElementCollection()->Objects(i)->UvalueFileName;
    out.sort();
    return out;
  }

  // From empty folders to the project opened again: the constructions made on the card, the
  // dwelling entered through every page, the roof renamed, the project saved and opened.
  // Before takes what the editor showed of the dwelling before the save.
  void Walkthrough(QMap<QString, QString> *Before = nullptr) {
    TQEL_DESIGNER_10_MAIN &w = Window();
    w.resize(1280, 800);
    FPrompts.QueueInput("Riverside Terrace");
    Act("actNew")->trigger();

    // Four constructions through the card.
    AddProduct("Brick outer leaf", "BRK", id_Normal, 102.5, 0.77, 0, 50);
    AddProduct("Clear cavity", "CAV", id_UnVentedClearCavityz, 50, 0, 0.18, 0);
    AddProduct("PIR board", "PIR", id_Normal, 90, 0.022, 0, 300);
    AddProduct("Dense block", "BLK", id_Normal, 100, 1.13, 0, 100);
    AddProduct("Plasterboard", "PLB", id_Normal, 12.5, 0.21, 0, 45);
    AddProduct("Mineral wool", "MWL", id_Normal, 270, 0.044, 0, 1);
    AddProduct("OSB sheathing", "OSB", id_Normal, 11, 0.13, 0, 600);
    AddProduct("Timber frame batt", "TFB", id_Normal, 140, 0.038, 0, 5);
    AddProduct("Floor screed", "SCR", id_Normal, 65, 1.15, 0, 100);
    AddProduct("Concrete slab", "SLB", id_Normal, 150, 1.13, 0, 100);
    MakeConstruction("Cavity wall", {"brk", "cav", "pir", "blk", "plb"});
    // No vapour control layer: the room's moisture passes the batt and meets the tight
    // sheathing on its cold side.
    MakeConstruction("Timber frame wall", {"brk", "cav", "osb", "tfb", "plb"});
    MakeConstruction("Pitched roof", {"mwl", "plb"});
    MakeConstruction("Ground floor", {"scr", "pir", "slb"});
    EditConstruction("Pitched roof", [](TzEditConstructionDlg &d) {
      ChooseData(d.ElementTypeCB, id_BRE443PitchedRoofInsulationAtCeilingz);
      ChooseData(d.RoofConstructionCB, id_SheetedRoofOverUnderlay);
      ChooseData(d.LoftHatchInsulationCB, id_UninsulatedLoftHatch);
    });
    EditConstruction("Ground floor", [](TzEditConstructionDlg &d) {
      ChooseData(d.ElementTypeCB, id_USolidGroundFloorz);
      uidlgtest::WhenModal<TzzGroundFloorDialog>([](TzzGroundFloorDialog &gf) {
        EXPECT_TRUE(gf.SolidFloorRB->isChecked());
        if (!gf.PoverACalculatedCB->isChecked())
          gf.PoverACalculatedCB->click();
        EXPECT_TRUE(gf.FloorPerimeterEC->isVisibleTo(&gf));
        Type(gf.FloorPerimeterEC, "30");
        Type(gf.FloorAreaEC, "50");
        EXPECT_EQ(gf.FloorPOverAEC->text().toDouble(), 0.6);
        gf.NoneEdgeInsulationRB->click();
        ClickOk(gf);
      });
    });
    const auto &made = CurrentProject->UvalueObjectsList;
    ASSERT_EQ(made.Count(), 4);
    EXPECT_EQ(made.Object(made.IndexOf("Pitched roof"))->ConstructionElement,
              id_BRE443PitchedRoofInsulationAtCeilingz);
    EXPECT_EQ(made.Object(made.IndexOf("Ground floor"))->ConstructionElement,
              id_USolidGroundFloorz);
    // The walls' climate; the roof's and the floor's are never set.
    SetConditions("Cavity wall", kClimate);
    SetConditions("Timber frame wall", kClimate);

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
        // Walls, roofs and floors: the wall, the roof and the ground floor linked to the
        // constructions.
        NewElement("Walls", "92.456", "Cavity wall", nullptr, "150"),
        NewElement("Pitched roofs insulated between joists", "50", "Pitched roof", nullptr, "9"),
        NewElement("Ground floors", "50", "Ground floor", nullptr, "110"),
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
        K("PrimaryHeatingTS/PrimSpaceHeatingSubGroupCB",
          "Gas boilers (including LPG) 1998 or later"),
        K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB", "Condensing combi with automatic ignition"),
        K("PrimaryHeatingTS/PrimSpaceHeatingFuelCB", "Mains gas"),
        K("PrimaryHeatingTS/PrimSpaceHeatingComtrolsCB", "#1"),
        K("PrimaryHeatingTS/BoilerEfficGB/BoilerEfficSourcesPanel/UseDefaultSEDBUKRB", "checked"),
        K("PrimaryHeatingTS/BoilerEfficGB/DraughtTypeGB/DraughtFannedRB", "checked"),
        K("PrimaryHeatingTS/BoilerEfficGB/FlueTypeGB/FlueRoomSealedRB", "checked"),
        K("PrimaryHeatingTS/HeatEmmiterRG/RadiatorsRB", "checked"),
        K("PrimaryHeatingTS/DelayedStartThermostatCB", "checked"),
        K("PrimaryHeatingTS/ElectTarrifCB", "Default"),
        K("PrimaryHeatingTS/DwellingInSmokeControlAreaGB/DwellingInSmokeControlAreaNoRB",
          "checked"),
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
    EXPECT_EQ(Links(*plot), (QStringList{"Cavity wall", "Ground floor", "Pitched roof 270mm"}));
    if (Before)
      *Before = EditorValues(*plot);

    // Saved and opened again.
    const QString file = FDir.filePath("Riverside Terrace.QDP10");
    FChooser.Files << file;
    Act("actSaveAs")->trigger();
    ASSERT_FALSE(CurrentProject->Dirty()) << FPrompts.Texts().join('\n').toStdString();
    FChooser.Files << file;
    Act("actOpen")->trigger();
    TSAP_10_Dwelling *again = Plot();
    ASSERT_NE(again, nullptr) << FPrompts.Texts().join('\n').toStdString();
    EXPECT_EQ(Links(*again), (QStringList{"Cavity wall", "Ground floor", "Pitched roof 270mm"}));
    EXPECT_NE(CurrentProject->UvalueObjectsList.IndexOf("Pitched roof 270mm"), -1);
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
};

TEST_F(Sap10DwellingReopenWalkthrough, EveryFieldAndEveryLinkComesBack) {
  QMap<QString, QString> before;
  Walkthrough(&before);
  TSAP_10_Dwelling *again = Plot();
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->GetElementCollection()->Count(), 4);
  const QMap<QString, QString> after = EditorValues(*again);
  const QStringList lost = LostOnReopen(before, after);
  EXPECT_TRUE(lost.isEmpty()) << lost.join(u'\n').toStdString();
  // The element dialogs show the links as entered, the renamed one by its new name.
  QStringList shownLinks;
  for (auto it = after.begin(); it != after.end(); ++it)
    if (it.key().startsWith(u"Element ") &&
        (it.value().endsWith(u":Cavity wall") || it.value().endsWith(u":Ground floor") ||
         it.value().endsWith(u":Pitched roof") || it.value().endsWith(u":Pitched roof 270mm")))
      shownLinks << it.value();
  shownLinks.sort();
  EXPECT_EQ(shownLinks.join(u'|').remove(QRegularExpression(QStringLiteral("-?[0-9]+:"))),
            "Cavity wall|Ground floor|Pitched roof 270mm");
}

// The reports of the reopened project, printed with every condensation section asked for.
TEST_F(Sap10DwellingReopenWalkthrough, TheReportsSayWhatIsTrueOfCondensation) {
  Walkthrough();
  if (HasFatalFailure())
    return;
  TUSectionsToPrintFrm &sections = USectionsToPrintFrm();
  sections.ShowModal = [&sections] {
    for (QCheckBox *box :
         {sections.PrintUvalueCalculationCB, sections.PrintCondensationRiskAnalysisCB,
          sections.PrintSummerCondensationCB, sections.ISOMoisturePageCB}) {
      EXPECT_TRUE(box->isVisibleTo(&sections)) << qPrintable(box->text());
      box->setChecked(true);
    }
    sections.ZipReportsCB->setChecked(false);
    sections.adjustSize();
    EXPECT_TRUE(sections.grab().save(vuvtest::ScreenshotDir() + "/walkthrough_sections.png"));
    sections.done(QDialog::Accepted);
    return int(QDialog::Accepted);
  };
  FPrompts.QueueAnswer(pbNo);
  Act("actPrintAllUvalues")->trigger();
  sections.ShowModal = nullptr;
  const auto report = [this](const QString &Name) {
    return PdfPages(FDir.filePath("Riverside Terrace - " + Name + ".PDF"),
                    "walkthrough_report_" + QString(Name).replace(' ', '_'));
  };

  // The roof's climate was never set: no condensation pages, and the first page says why.
  const QStringList roof = report("Pitched roof 270mm");
  ASSERT_FALSE(roof.isEmpty());
  const TCondensationPages roofPages = ReadCondensationPages(roof);
  EXPECT_FALSE(roofPages.Moisture || roofPages.Winter || roofPages.Summer);
  EXPECT_FALSE(roof.join('\n').contains("Condensation Risk Analysis"));
  const QString note = QStringLiteral("Condensation risk analysis and ISO moisture table not "
                                      "included: the environmental conditions of this "
                                      "construction have not been set.");
  EXPECT_TRUE(roof.first().simplified().contains(note)) << qPrintable(roof.first());
  // A ground floor has no condensation sections at all, so none is missing either.
  const QStringList floor = report("Ground floor");
  const TCondensationPages floorPages = ReadCondensationPages(floor);
  EXPECT_FALSE(floorPages.Moisture || floorPages.Winter || floorPages.Summer);
  EXPECT_FALSE(floor.join('\n').contains("not included")) << qPrintable(floor.value(0));

  // Both walls in the same climate. The cavity wall's PIR board on the warm side of the cavity
  // holds the room's moisture back (at the cavity in January about 0.80 kPa against a
  // saturation pressure of 0.86 kPa); the timber frame wall's open batt lets it reach the cold
  // side of the OSB (about 1.33 kPa against 0.93 kPa at 5.9 °C) from October to April, and the
  // summer months do not dry it all out again.
  struct {
    const char *Name;
    QStringList Condensing;
  } walls[] = {{"Cavity wall", {}}, {"Timber frame wall", {"OSB sheathing / Timber frame batt"}}};
  for (const auto &wall : walls) {
    SCOPED_TRACE(wall.Name);
    const QStringList pages = report(wall.Name);
    const TCondensationPages p = ReadCondensationPages(pages);
    ASSERT_TRUE(p.Moisture && p.Winter && p.Summer);
    EXPECT_FALSE(pages.join('\n').simplified().contains("not included:"));
    const TConstruction &c = *CurrentProject->UvalueObjectsList.Object(
        CurrentProject->UvalueObjectsList.IndexOf(QString::fromLatin1(wall.Name)));

    // The summary says one thing, and names the interfaces the risk analysis marks "Yes".
    const bool condenses = !wall.Condensing.isEmpty();
    EXPECT_EQ(p.NoneSentence, !condenses);
    EXPECT_EQ(p.OccuringSentence, condenses);
    EXPECT_EQ(p.Named, wall.Condensing);
    EXPECT_EQ(p.YesRows, wall.Condensing);
    EXPECT_EQ(p.Rows.size(), c.LayerCount() - 1) << qPrintable(p.Rows.join(u'|'));

    // The moisture table has a column pair for each named interface and no other; each shows
    // the months the model condenses in.
    ASSERT_EQ(p.Gc.size(), wall.Condensing.size());
    QStringList modelGc;
    for (int i = 1; i <= c.LayerCount() - 3; ++i) {
      const TLayer &l = *c.Layer(i);
      if (std::none_of(l.WaterBuildup.begin(), l.WaterBuildup.end(),
                       [](double g) { return g > 0; }))
        continue;
      QStringList months;
      for (double g : l.WaterBuildup)
        months << QString::number(g / 1000, 'f', 5);
      modelGc << months.join(u' ');
    }
    EXPECT_EQ(p.Gc, modelGc);
    for (int n = 0; n < p.Gc.size(); ++n) {
      const QStringList gc = p.Gc[n].split(u' '), ma = p.Ma[n].split(u' ');
      QStringList wet;
      int worst = 0, peak = 0;
      for (int m = 0; m < 12; ++m) {
        if (gc[m].toDouble() > 0)
          wet << kMonths[m];
        if (gc[m].toDouble() > gc[worst].toDouble())
          worst = m;
        if (ma[m].toDouble() > ma[peak].toDouble())
          peak = m;
      }
      EXPECT_EQ(wet.join(u' '), "Jan Feb Mar Apr Oct Nov Dec");
      // The risk analysis names the same worst month and peak.
      EXPECT_EQ(p.WorstText.value(n), QStringLiteral("%1 in %2 | %3 in %4")
                                          .arg(qRound(gc[worst].toDouble() * 1000))
                                          .arg(kMonths[worst])
                                          .arg(qRound(ma[peak].toDouble() * 1000))
                                          .arg(kMonths[peak]));
      EXPECT_EQ(p.Peak, ma[peak]);
      // The cycle starts in the first wet month after a dry one. What its last month leaves
      // stays in the wall, the table never coming back to 0: that is the annual accumulation.
      int start = 0;
      while (start < 12 && !(gc[start].toDouble() > 0 && gc[(start + 11) % 12].toDouble() <= 0))
        ++start;
      ASSERT_LT(start, 12);
      EXPECT_EQ(kMonths[start], "Oct");
      EXPECT_GT(ma[(start + 11) % 12].toDouble(), 0);
      EXPECT_EQ(p.Annual, ma[(start + 11) % 12]) << "the moisture left after a year";
    }
    if (!condenses) {
      EXPECT_EQ(p.Annual, "0.00000");
      EXPECT_EQ(p.Peak, "0.00000");
    }
  }

  // The report window of the card shows the same.
  const QStringList viewed = {"Pitched roof 270mm", "Timber frame wall"};
  for (const QString &name : viewed) {
    SCOPED_TRACE(qPrintable(name));
    TframeSAP10Uvalue &card = Card(name);
    ASSERT_TRUE(card.CondensationRiskCB->isChecked());
    card.sbViewUvalueLegacy->click();
    auto *window = Window().findChild<TfrmUValueReportLegacy *>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const QString file = FDir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(window->SaveReportPdfTo(file, error)) << qPrintable(error);
    const QStringList shown =
        PdfPages(file, "walkthrough_window_" + QString(name).replace(' ', '_'));
    const QStringList printed = report(name);
    const TCondensationPages a = ReadCondensationPages(shown), b = ReadCondensationPages(printed);
    EXPECT_EQ(a.Moisture, b.Moisture);
    EXPECT_EQ(a.Winter, b.Winter);
    EXPECT_EQ(a.Named, b.Named);
    EXPECT_EQ(a.Gc, b.Gc);
    EXPECT_EQ(a.YesRows, b.YesRows);
    EXPECT_EQ(a.Annual, b.Annual);
    EXPECT_EQ(shown.first().simplified().contains(note),
              printed.first().simplified().contains(note));
    window->close();
  }
}

} // namespace

// Nothing entered in the SAP 10 editor is lost on reopen. Each row sets fields through their
// widgets (the pages, and the item dialogs the list pages open) to values other than those the
// dwelling had, closes the editor with OK, saves the project and opens it again. The editor
// opened on the reopened dwelling must show every control, the item dialogs included, as the
// editor opened on the dwelling before saving shows it.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "Sap10EditorSteps.h"
#include "Sap10EditorWindowTestFixture.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "Sap10WidgetValues.h"
#include "WWHR.h"
#include "uCommunityHeatingHeatSourceSAP10DLG.h"
#include "uEditElementSAP10Dlg.h"
#include "uEditGlassElementSAP10Dlg.h"
#include "uNewEditAppendixQItem.h"
#include "uProductDatabasesSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10GeneralPage.h"
#include "uSap10LightingFrm.h"
#include "uSap10OpeningTypesPage.h"
#include "uSap10OpeningsPage.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSap10Showersfrm.h"
#include "uSap10VentilationPage.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "uSap10WaterHeatingPage.h"
#include "uSap10WindTurbineFrm.h"
#include "uSelectBoilerSAP10Dlg.h"
#include "uUserDefinedMechVentDetailsForm.h"
#include "uUvalueAndSAPProject.h"
#include "uXML_SAP10_Generation.h"
#include "uXML_SAP10_Reading.h"
#include "ufrmEditOpeningTypesSAP10.h"
#include "uzFGHRDlg.h"
#include "uzWHRRDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <optional>

using namespace sap10steps;
using uidlgtest::WhenModal;

namespace {

// Products the rows pick, laid out as the SAP 10 product files have them: a combi boiler, a
// shower tray WWHRS and their maker.
const QString GasOil = QStringLiteral("$105,211");
// Made-up record in the database's comma-separated layout. Two fields tie it to the rest of the
// test: the first, 710001, is the text the boiler row looks for in column 0 of the picker grid,
// and the second, 020900, is the same code that opens the maker record below. Change either here
// and the matching place must change with it.
const QString Combi = QStringLiteral(
    "710001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,Combi 30,ErP,47-000-01,2019,"
    "current,1,1,1,2,,,,1,2,1,6.0,>70kW,A,89.5,88.9,87.1,85.0,,,1,,,,,,,,0,,,,,,,,,,,,,,,,,,,0,,,"
    "0F");
// Its first field, 020900, is the code that both product records carry in their second field. Its
// name starts with "Fixture", which is the prefix the WWHRS row uses to find the maker in the
// picker's list, so a renamed maker would make that search return -1.
const QString Maker = QStringLiteral("020900,Fixture Products Ltd,1 Test Road,,,,Testtown,,,TT1 "
                                     "1TT,01234 567890,www.fixture.example,"
                                     "2021/Mar/01 00:00");
// The text "Shower Tray A" in this record is what the WWHRS row searches for in column 4 of the
// picker grid, so the name and that search must be kept in step.
const QString TrayA = QStringLiteral("717001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,Shower Tray A,System A,2019,current,,1,A,,37.6,0."
                                     "979,,,,0");

// Walks the grid from the top and makes the first row whose cell in Column has exactly this text
// the current one. Cells without an item are passed over, since item() returns null for them. The
// current cell is set in column 0 whichever column matched, because the pickers need a row and not
// a cell. Returns false, leaving the selection as it was, when nothing matches; callers assert on
// the result.
bool SelectRow(QTableWidget *Grid, const QString &Text, int Column) {
  for (int r = 0; r < Grid->rowCount(); ++r)
    if (Grid->item(r, Column) && Grid->item(r, Column)->text() == Text) {
      Grid->setCurrentCell(r, 0);
      return true;
    }
  return false;
}

// One test case as data. The test applies Context to a fresh fixture dwelling, runs Steps in the
// open editor, and drops the differences listed in Rederived before it decides whether anything
// was lost. Rederived has a default so that rows can leave it out, and it should stay empty unless
// the reader really works the control out from other data.
struct TRow {
  const char *Name;
  std::function<void(TEpcFixture &)> Context; // the dwelling the row starts from
  // Run in order, with pending events processed after each one, so a later step can rely on
  // controls that an earlier one filled or enabled. A step with a non-empty Key must also change
  // the value the editor shows under that key.
  std::vector<TStep> Steps;
  // Controls the reader sets from something else the document carries, by the rules of the
  // EPC XML reading (each row says which and why).
  std::vector<const char *> Rederived = {};
};

// googletest finds this overload by its name and argument types and uses it to print the
// parameter. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const TRow &Row, std::ostream *Out) {
  *Out << Row.Name;
}

// Changes nothing: the row starts from the dwelling as the fixture builds it. It exists because
// the test calls Context for each row without checking whether it is empty, and calling an empty
// std::function throws.
void GasBoiler(TEpcFixture &) {}

// A regular boiler heating a cylinder.
void RegularBoiler(TEpcFixture &F) {
  // The cylinder is described in two records: the hot water source is in the SAP 10 data, while
  // the heater, volume, insulation and thermostat are in the general SAP data. Both have to be set
  // for the dwelling to describe one consistent system.
  TSAP_10_Data &t = F.Sap10();
  TSAP_Data &s = F.Sap();
  t.HotWaterSource = id_HotWaterTank;
  s.TankHeater = id_BoilerFeedz;
  s.TankVolumeRealUserEntered = 150;
  s.HotWaterTankInsulationType = id_Foam;
  s.HotWaterTankInsulationThickness = 50;
  s.zCylinderStat = true;
  s.EPCHasHotWaterTank = true;
  // Set last, once the cylinder is in place. This replaces the fixture's main heating on the same
  // dwelling that the two references above point into.
  F.SetMainHeating(F.D(), 1, 102, 1);
}

// Changes only the country. The row that enters the numbers of dwellings above and below starts
// from here instead of from the unchanged dwelling.
void Scotland(TEpcFixture &F) {
  F.D().Country = id_Scotland;
}

// Takes a second argument, so it cannot serve as a Context by itself; rows wrap it in a small
// lambda that fixes the heating family.
void Family(TEpcFixture &F, THeatingFamily Heating) {
  F.SetHeatingFamily(Heating);
}

// Each entry becomes one test. Names must remain distinct after RowName has replaced their
// punctuation and spaces, since googletest refuses two parameters with the same name. A value
// given with a key must differ from what the dwelling already shows, or the test reports that the
// editor did not take it. The table is built during static initialisation, before any window
// exists, so steps hold only callables and values and touch widgets when they are run.
const TRow Rows[] = {
    // ---- General ----
    {"basement storey",
     GasBoiler,
     {K("GeneralTS/BasementFloorAreaEC", "12.5"), K("GeneralTS/BasementFloorHeightEC", "2.35")}},
    {"second ground floor",
     GasBoiler,
     {K("GeneralTS/GroundFloorArea2EC", "8"), K("GeneralTS/GroundFloorHeight2EC", "2.4")}},
    {"exposed floor",
     GasBoiler,
     {K("GeneralTS/ExposedFloorAreaEC", "6.25"), K("GeneralTS/ExposedFloorHeightEC", "2.45")}},
    {"ground and first floor",
     GasBoiler,
     {K("GeneralTS/GroundFloorArea1EC", "55.5"), K("GeneralTS/GroundFloorHeight1EC", "2.65"),
      K("GeneralTS/FirstFloorAreaEC", "45.25"), K("GeneralTS/FirstFloorHeightEC", "2.55")}},
    {"second and third floor",
     GasBoiler,
     {K("GeneralTS/SecondFloorAreaEC", "40"), K("GeneralTS/SecondFloorHeightEC", "2.4"),
      K("GeneralTS/ThirdFloorAreaEC", "30"), K("GeneralTS/ThirdFloorHeightEC", "2.3")}},
    {"fourth and other floors",
     GasBoiler,
     {K("GeneralTS/FourthFloorAreaEC", "20"), K("GeneralTS/FourthFloorHeightEC", "2.2")}},
    {"lowest storey area",
     GasBoiler,
     {K("GeneralTS/LowestStoreyAreaSameAsGroundFloorCB", "unchecked"),
      K("GeneralTS/LowestStoreyAreaEC", "42.5")}},
    {"living area", GasBoiler, {K("GeneralTS/LivingAreaEC", "31.5")}},
    {"party floors",
     GasBoiler,
     {K("GeneralTS/GroundFloorIsPartyCB", "checked"), K("GeneralTS/FirstFloorIsPartyCB", "checked"),
      K("GeneralTS/SecondFloorIsPartyCB", "checked"),
      K("GeneralTS/zThirdFloorIsPartyCB", "checked"),
      K("GeneralTS/FourthAndOtherFloorIsPartyCB", "checked"),
      K("GeneralTS/FourthAndOtherPartyStoryEC", "5")}},
    {"orientation", GasBoiler, {K("GeneralTS/BuildingFacesCB", "SouthWest")}},
    {"sheltered sides", GasBoiler, {K("GeneralTS/ShelteredSidesEC", "3")}},
    {"terrain", GasBoiler, {K("GeneralTS/TerrainTypeCB", "Rural")}},
    {"conservatory",
     GasBoiler,
     {K("GeneralTS/ConservatoryTypeCB", "Separated unheated conservatory")}},
    {"dwellings above and below",
     Scotland,
     {K("GeneralTS/NumberOfDwellingsAboveEC", "2"), K("GeneralTS/NumberOfDwellingsBelowEC", "1")}},
    {"light fittings", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // This row works on the lighting list through its dialog: it adds one fitting and then
       // edits another, so both ways into the dialog are followed by a save and a reopen.
       auto &g = *Dlg.GeneralPage();
       Dlg.SetPageIndex(0);
       // The handler has to be in place before the button is clicked. The click opens a modal
       // dialog, and the code after it goes on only once that dialog has closed, so a handler
       // registered later would come too late. The handler just fills in fields and does not press
       // OK itself. The other dialog rows follow the same order.
       WhenModal<TSap10LightingFrm>([](TSap10LightingFrm &d) {
         Type(d.NameEC, "Halogen");
         Type(d.PowerEC, "35");
         Type(d.EfficacyEC, "15");
         Type(d.NumberEC, "4");
       });
       g.NewLightingBT->click();
       // The edit button works on the selected row, so the selection has to be made after the new
       // fitting is added and before the second handler's dialog is opened. The new values differ
       // from those typed for the added fitting, which keeps the two apart in the comparison.
       g.LightingSG->selectRow(2);
       WhenModal<TSap10LightingFrm>([](TSap10LightingFrm &d) {
         Type(d.NameEC, "LED strip");
         Type(d.PowerEC, "6");
         Type(d.EfficacyEC, "95");
         Type(d.NumberEC, "9");
       });
       g.EditLightingBT->click();
     })}},

    // ---- Walls, roofs and floors ----
    {"thermal mass parameter",
     GasBoiler,
     {M(&TSap10WallsRoofsFloorsPage::UserDefinedTMPCB, "checked"),
      M(&TSap10WallsRoofsFloorsPage::TMP_EC, "250")}},
    {"thermal bridge details known",
     GasBoiler,
     {M(&TSap10WallsRoofsFloorsPage::KnownThermalBridgeDetailsRB, "checked")}},
    {"a new wall with every field", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // Fills the opaque element dialog for an external wall. The rows after this one use the
       // same dialog for a party wall, an internal floor and an exposed floor, and set different
       // fields for each: the party wall has no U-value typed, and the internal floor has two heat
       // capacities.
       auto &walls = PageOf<TSap10WallsRoofsFloorsPage>(Dlg);
       WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &d) {
         // The element type is chosen first in these dialogs, and the fields that belong to that
         // type are filled in afterwards.
         Choose(d.ElementTypeCB, "Walls");
         Type(d.ElementAreaEC, "23.456");
         Type(d.ElementUvalueEC, "0.28");
         Type(d.ElementPerimeter, "12.5");
         Type(d.ElementUvalueFactor, "0.33");
         Type(d.ElemetCostEC, "45.5");
         d.DescriptionMemo->setPlainText("Timber frame to the rear");
         // click() toggles the box, unlike setChecked(), and sends the same signals as a user's
         // click. The outcome depends on the state in which the dialog opens for a new element.
         d.CurtainWallCB->click();
         // Indexes count from 0, so this picks the third construction in the list. Choosing by
         // position keeps the row independent of the wording, but ties it to the order of the
         // entries.
         d.ConstructionCB->setCurrentIndex(2);
         Type(d.HeatCapEC, "135");
       });
       walls.NewElementBT->click();
     })}},
    {"a party wall", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto &walls = PageOf<TSap10WallsRoofsFloorsPage>(Dlg);
       WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &d) {
         Choose(d.ElementTypeCB, "Party wall");
         Type(d.ElementAreaEC, "30");
         // Picks the third party wall type by position. The row gives an area, a type and a heat
         // capacity, and leaves the U-value as the dialog has it.
         d.PartyWallTypeCB->setCurrentIndex(2);
         Type(d.HeatCapEC, "180");
       });
       walls.NewElementBT->click();
     })}},
    {"an internal floor in the roof", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto &walls = PageOf<TSap10WallsRoofsFloorsPage>(Dlg);
       WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &d) {
         Choose(d.ElementTypeCB, "Internal floor");
         Type(d.ElementAreaEC, "20");
         // The two heat capacities are deliberately unequal, 18 here and 9 below. If writing or
         // reading exchanged them, the reopened editor would show 9 and 18 and the comparison
         // would report both; equal values would hide that.
         Type(d.HeatCapEC, "18");
         Type(d.HeatCapBelowEC, "9");
         // Places the floor by storey name. The exposed floor row below chooses "2nd" in the same
         // list, so the two rows cover a named position and a numbered one.
         Choose(d.RelativeStoreyCB, "Roof");
       });
       walls.NewElementBT->click();
     })}},
    {"an exposed floor on the second storey",
     GasBoiler,
     {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto &walls = PageOf<TSap10WallsRoofsFloorsPage>(Dlg);
       WhenModal<TEditOpaqueElementDlg>([](TEditOpaqueElementDlg &d) {
         Choose(d.ElementTypeCB, "Exposed floors");
         Type(d.ElementAreaEC, "4.5");
         Type(d.ElementUvalueEC, "0.22");
         Type(d.HeatCapEC, "20");
         Choose(d.RelativeStoreyCB, "2nd");
       });
       walls.NewElementBT->click();
     })}},

    // ---- Opening types and openings ----
    {"a new window type with every field", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // Opening types are the templates that openings refer to. This row fills in the whole
       // dialog for a window; the rooflight, roof window and door cases further on set only some
       // of the fields and leave the rest at what the dialog offers.
       auto &types = PageOf<TSap10OpeningTypesPage>(Dlg);
       WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
         Choose(d.GlazingElementTypeCB, "Window");
         d.GlazingTypeCB->setCurrentIndex(4);
         d.FrameTypeCB->setCurrentIndex(2);
         // QList::value() returns a null pointer when the index is past the end, so the click is
         // simply left out if the group has fewer than three buttons. The other button groups in
         // these rows are read in the same way.
         if (auto *b = d.AirGapGroup->buttons().value(2))
           b->click();
         Type(d.ElementUvalueEC, "1.35");
         Type(d.BFRC_GWindowEC, "0.55");
         // The box is ticked before the frame factor is typed, because 0.65 is meant as the user's
         // own figure. A later row leaves this box alone and so covers the default factor that
         // goes with the frame type.
         d.UserdefinedFrameFactorCB->click();
         Type(d.FrameFactorEC, "0.65");
         d.memDescription->setPlainText("Rear sashes");
         if (auto *b = d.SourceGroup->buttons().value(0))
           b->click();
       });
       types.NewOpeningTypeBTN->click();
     })}},
    {"a new rooflight type", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto &types = PageOf<TSap10OpeningTypesPage>(Dlg);
       WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
         Choose(d.GlazingElementTypeCB, "Rooflight");
         // Only the glazing and the U-value are given for the rooflight, so its remaining fields
         // go through the file with the values the dialog put there.
         d.GlazingTypeCB->setCurrentIndex(2);
         Type(d.ElementUvalueEC, "1.6");
       });
       types.NewOpeningTypeBTN->click();
     })}},
    {"an opening of a standard size and a roof window",
     GasBoiler,
     {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // The order matters in this row. The roof window type has to exist before the openings are
       // made, because the second opening picks it from the list of types.
       auto &types = PageOf<TSap10OpeningTypesPage>(Dlg);
       WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
         Choose(d.GlazingElementTypeCB, "Roof window");
         d.GlazingTypeCB->setCurrentIndex(3);
         Type(d.ElementUvalueEC, "1.5");
       });
       types.NewOpeningTypeBTN->click();
       auto &openings = PageOf<TSap10OpeningsPage>(Dlg);
       // The openings need parent elements that are already in the dwelling being edited. They are
       // looked up by element type and not by position, so the row does not depend on the order in
       // which the fixture adds its elements.
       const TElementCollection *c = Dlg.Dwelling().GetElementCollection();
       TElement *wall = nullptr, *roof = nullptr;
       // There is no break, so when several elements have the wanted type the last one is kept.
       // Both parents are found in a single pass.
       for (int i = 0; i < c->Count(); ++i) {
         if (c->Objects(i)->ElementType == id_ExposedWall)
           wall = c->Objects(i);
         if (c->Objects(i)->ElementType == id_PitchedRoofsInsuBetweenJoist)
           roof = c->Objects(i);
       }
       // An ASSERT inside a lambda returns from that lambda only. On failure this step ends here,
       // before either null pointer is used, while the test itself carries on and is reported as
       // failed.
       ASSERT_TRUE(wall && roof);
       // The parent is captured by value, so the handler holds its own copy of the pointer
       // whenever the dialog calls it.
       WhenModal<TEditGlassElementSAP10Dlg>([wall](TEditGlassElementSAP10Dlg &d) {
         d.SAP_OpeningTypeCB->setCurrentIndex(0);
         // The parent list keeps the element's address as item data, so the entry is found by
         // pointer and not by caption. findData() returns -1 when the element is not offered, and
         // setCurrentIndex(-1) then leaves the list with no selection.
         d.BelongsToCB->setCurrentIndex(d.BelongsToCB->findData(QVariant::fromValue<void *>(wall)));
         d.WRB->click();
         // The size comes from the sixth entry of the standard sizes, and no width or height is
         // typed. The second opening does the opposite and types both, so the two ways of giving a
         // size are covered in one row.
         d.StdWindowsCB->setCurrentIndex(5);
       });
       openings.NewGlassElementBT->click();
       WhenModal<TEditGlassElementSAP10Dlg>([roof](TEditGlassElementSAP10Dlg &d) {
         // The last entry is taken to be the roof window type added at the start of this step.
         // With three types in the list, for instance, count() - 1 is index 2. Index 0, used for
         // the wall opening, is a type the dwelling already had.
         d.SAP_OpeningTypeCB->setCurrentIndex(d.SAP_OpeningTypeCB->count() - 1);
         d.BelongsToCB->setCurrentIndex(d.BelongsToCB->findData(QVariant::fromValue<void *>(roof)));
         d.SRB->click();
         Type(d.WindowWidthEC, "780");
         Type(d.WindowHeightEC, "1180");
         // The pitch is typed only if the dialog leaves the field enabled for this combination of
         // type and parent. Otherwise the opening keeps the pitch the dialog gives it.
         if (d.ElementPitchEC->isEnabled())
           Type(d.ElementPitchEC, "35");
       });
       openings.NewGlassElementBT->click();
     })}},
    {"a window type with its default frame factor and a door type",
     GasBoiler,
     {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // Adds two types one after the other. A new handler is registered before each click, since
       // each one serves a single dialog.
       auto &types = PageOf<TSap10OpeningTypesPage>(Dlg);
       WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
         Choose(d.GlazingElementTypeCB, "Window");
         // The glazing and frame are chosen but the user-defined frame factor box is not touched,
         // so what has to come back is the factor the dialog itself derives from those choices.
         d.GlazingTypeCB->setCurrentIndex(5);
         d.FrameTypeCB->setCurrentIndex(1);
         Type(d.ElementUvalueEC, "1.2");
       });
       types.NewOpeningTypeBTN->click();
       WhenModal<TfrmEditOpeningTypesSAP10>([](TfrmEditOpeningTypesSAP10 &d) {
         Choose(d.GlazingElementTypeCB, "Semi-glazed door");
         Type(d.ElementUvalueEC, "1.5");
       });
       types.NewOpeningTypeBTN->click();
     })}},
    {"a new opening with every field", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto &openings = PageOf<TSap10OpeningsPage>(Dlg);
       // Looks for the exposed wall that is to hold the window. As in the earlier row, the loop
       // runs to the end and so keeps the last match.
       TElement *wall = nullptr;
       const TElementCollection *c = Dlg.Dwelling().GetElementCollection();
       for (int i = 0; i < c->Count(); ++i)
         if (c->Objects(i)->ElementType == id_ExposedWall)
           wall = c->Objects(i);
       WhenModal<TEditGlassElementSAP10Dlg>([wall](TEditGlassElementSAP10Dlg &d) {
         d.SAP_OpeningTypeCB->setCurrentIndex(0);
         d.BelongsToCB->setCurrentIndex(d.BelongsToCB->findData(QVariant::fromValue<void *>(wall)));
         d.SERB->click();
         // Chooses the fourth overshading button if there is one; value() gives null for a shorter
         // group and the click is skipped.
         if (auto *b = d.OvershadingGroup->buttons().value(3))
           b->click();
         // Width and height are close but unequal, 1450 and 1350, so an exchange of the two on the
         // way through the file would show up as a difference.
         Type(d.WindowWidthEC, "1450");
         Type(d.WindowHeightEC, "1350");
         Type(d.ElementPitchEC, "90");
         d.DescriptionMemo->setPlainText("Kitchen window");
       });
       openings.NewGlassElementBT->click();
     })}},

    // ---- Ventilation ----
    {"chimneys, flues and fans",
     GasBoiler,
     {K("VentilationTS/ChimneysSE", "1"), K("VentilationTS/ChimneysSecondSE", "2"),
      K("VentilationTS/ChimneysOtherSE", "3"), K("VentilationTS/FluesSE", "1"),
      K("VentilationTS/FluesSecondSE", "2"), K("VentilationTS/FluesOtherSE", "1"),
      K("VentilationTS/ChimneysFluesClosedSE", "1"),
      K("VentilationTS/ChimneysFluesClosedSecondarySE", "2"),
      K("VentilationTS/ChimneysFluesClosedOtherSE", "3"),
      K("VentilationTS/FluesToSolidFuelSE", "1"),
      K("VentilationTS/FluesToSolidFuelSecondarySE", "2"),
      K("VentilationTS/FluesToSolidFuelOtherSE", "1"), K("VentilationTS/FluesToOtherHeaterSE", "2"),
      K("VentilationTS/FluesToOtherHeaterSecondarySE", "1"),
      K("VentilationTS/FluesToOtherHeaterOtherSE", "3"), K("VentilationTS/BlockedChimneySE", "2"),
      K("VentilationTS/FluelessGasFiresSE", "1"), K("VentilationTS/IntermittentFansSE", "4"),
      K("VentilationTS/PassiveVentsSE", "3")}},
    {"passive stack ventilation",
     GasBoiler,
     {K("VentilationTS/VentilationTypeCB", "Natural ventilation with passive stack")}},
    {"air permeability q50 measured as built",
     GasBoiler,
     {K("VentilationTS/'q50'", "checked"), K("VentilationTS/L50EC", "4.25"),
      K("VentilationTS/'as built'", "checked")}},
    {"air permeability q4",
     GasBoiler,
     {K("VentilationTS/'q4'", "checked"), K("VentilationTS/L50EC", "1.75")}},
    {"air permeability assumed",
     GasBoiler,
     {K("VentilationTS/'q50'", "checked"), K("VentilationTS/'Assumed'", "checked")}},
    {"air permeability calculated from the construction",
     GasBoiler,
     {K("VentilationTS/'q50'", "checked"), K("VentilationTS/'Calculated '", "checked"),
      K("VentilationTS/'Timber or metal frame'", "checked"),
      K("VentilationTS/'Unsealed suspended timber floor'", "checked"),
      K("VentilationTS/'Draught lobby'", "checked"),
      M(&TSap10VentilationPage::PercentDraughtStrippedEC, "75")}},
    {"small development without pressure test",
     GasBoiler,
     {K("VentilationTS/'q50'", "checked"), K("VentilationTS/'Assumed'", "checked"),
      K("VentilationTS/'Small development - no pressure testing carried out'", "checked")}},
    {"not pressure tested",
     GasBoiler,
     {K("VentilationTS/'This dwelling has been pressure tested'", "unchecked")}},
    {"mechanical ventilation with heat recovery, default data",
     GasBoiler,
     {K("VentilationTS/VentilationTypeCB",
        "Balanced whole house mechanical ventilation with heat recovery"),
      K("VentilationTS/'Outside heated envelope'", "checked"),
      K("VentilationTS/'Approved installation scheme'", "checked"),
      K("VentilationTS/'MEV or MVHR is part of exhaust air heat pump'", "checked")}},
    {"mechanical extract ventilation",
     GasBoiler,
     {K("VentilationTS/VentilationTypeCB", "Mechanical whole house extract ventilation")}},
    {"fixed air conditioning",
     GasBoiler,
     {K("VentilationTS/'Dwelling has fixed air conditioning system'", "checked"),
      M(&TSap10VentilationPage::CooledFractionEC, "0.35"),
      K("VentilationTS/'User defined Energy Efficiency Ratio'", "checked"),
      M(&TSap10VentilationPage::EnergyEfficiencyRatioEC, "3.4")}},
    {"fixed air conditioning of a labelled class",
     GasBoiler,
     {K("VentilationTS/'Dwelling has fixed air conditioning system'", "checked"),
      M(&TSap10VentilationPage::CooledFractionEC, "0.5"),
      M(&TSap10VentilationPage::Cooling_System_ClassCB, "B")}},

    // ---- Primary heating ----
    {"draught fanned",
     GasBoiler,
     {K("PrimaryHeatingTS/BoilerEfficGB/DraughtTypeGB/DraughtFannedRB", "checked")}},
    {"draught natural",
     GasBoiler,
     {K("PrimaryHeatingTS/BoilerEfficGB/DraughtTypeGB/DraughtNaturalRB", "checked")}},
    {"open flue without fan",
     GasBoiler,
     {K("PrimaryHeatingTS/BoilerEfficGB/FlueTypeGB/FlueOpenRB", "checked"),
      K("PrimaryHeatingTS/BoilerEfficGB/SEDBUKFannedFlueCB", "unchecked")}},
    {"pump outside the heated space",
     GasBoiler,
     {K("PrimaryHeatingTS/PumpInHeatedSpaceCB", "unchecked")}},
    {"pump of 2013 or later",
     GasBoiler,
     {K("PrimaryHeatingTS/CentralHeatingPump2013OrLaterCB", "checked")}},
    {"delayed start thermostat",
     GasBoiler,
     {K("PrimaryHeatingTS/DelayedStartThermostatCB", "checked")}},
    {"underfloor heating in screed with radiators",
     GasBoiler,
     {K("PrimaryHeatingTS/HeatEmmiterRG/UnderfloorScreedRB", "checked"),
      K("PrimaryHeatingTS/HeatEmmiterRG/UnderfloorHeatingAlsoHasRadiatorsCB", "checked")}},
    {"design flow temperature", GasBoiler, {K("PrimaryHeatingTS/HeatDistributionEC", "3")}},
    {"meters and export",
     GasBoiler,
     {K("PrimaryHeatingTS/DwellingIsExportCapableCB", "checked"),
      K("PrimaryHeatingTS/ElectricitySmartMeterPresentCB", "checked"),
      K("PrimaryHeatingTS/GasSmartMeterPresentCB", "checked")}},
    {"smoke control area yes",
     GasBoiler,
     {K("PrimaryHeatingTS/DwellingInSmokeControlAreaGB/DwellingInSmokeControlAreaYesRB",
        "checked")}},
    {"smoke control area unknown",
     GasBoiler,
     {K("PrimaryHeatingTS/DwellingInSmokeControlAreaGB/DwellingInSmokeControlAreaDontKnowRB",
        "checked")}},
    {"electricity tariff",
     GasBoiler,
     {K("PrimaryHeatingTS/ElectTarrifCB", "10-hour tariff (on-peak)")}},
    {"standard electricity tariff",
     GasBoiler,
     {K("PrimaryHeatingTS/ElectTarrifCB", "Standard tariff")}},
    {"heating controls", GasBoiler, {K("PrimaryHeatingTS/PrimSpaceHeatingComtrolsCB", "#2")}},
    {"another combi boiler",
     GasBoiler,
     {K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB",
        "Non-condensing combi with automatic ignition")}},
    {"boiler interlock off with a cylinder",
     RegularBoiler,
     {K("PrimaryHeatingTS/BoilerInterlockCB", "unchecked")}},
    {"storage heaters without interlock",
     [](TEpcFixture &F) { Family(F, THeatingFamily::StorageHeaters); },
     {K("PrimaryHeatingTS/BoilerInterlockCB", "unchecked")}},
    {"storage heaters with the interlock ticked",
     [](TEpcFixture &F) {
       Family(F, THeatingFamily::StorageHeaters);
       // Cleared so that ticking the box in the editor is a real change. Were the interlock
       // already on, the value before and after the step would be the same and the test would
       // report that the editor had not taken it.
       F.Sap().BoilerInterlock = false;
     },
     {K("PrimaryHeatingTS/BoilerInterlockCB", "checked")}},
    {"room heater flue and draught",
     [](TEpcFixture &F) { Family(F, THeatingFamily::RoomHeaters); },
     {K("PrimaryHeatingTS/BoilerEfficGB/FlueTypeGB/FlueOpenRB", "checked"),
      K("PrimaryHeatingTS/BoilerEfficGB/DraughtTypeGB/DraughtNaturalRB", "checked")}},
    {"room heater declared efficiency",
     [](TEpcFixture &F) { Family(F, THeatingFamily::RoomHeaters); },
     {K("PrimaryHeatingTS/PrimaryHeatingUseManuSEDBUKCB", "checked"),
      K("PrimaryHeatingTS/PrimaryHeatingUseManuSEDBUKGB/PrimaryHeatingMakeEC", "Stovax"),
      K("PrimaryHeatingTS/PrimaryHeatingUseManuSEDBUKGB/PrimaryHeatingModelEC", "Riva 40"),
      K("PrimaryHeatingTS/PrimaryHeatingUseManuSEDBUKGB/PrimaryHeatingDeclaredSEDBUKEC", "78.5"),
      K("PrimaryHeatingTS/PrimaryHeatingUseManuSEDBUKGB/PrimaryHeaterTestMethodCB",
        "BS EN 13240")}},
    {"a heat pump in the boiler group",
     RegularBoiler,
     {K("PrimaryHeatingTS/PrimSpaceHeatingSubGroupCB", "Heat pumps"),
      K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB", "#0"),
      K("PrimaryHeatingTS/PrimSpaceHeatingFuelCB", "#0"),
      K("PrimaryHeatingTS/MCSApprovedInstallerCB", "checked"),
      K("PrimaryHeatingTS/HeatPumpInstalledToMisCB", "checked"),
      K("WaterHeating/HeatPumpSupplementedByImmersionCB", "checked")}},

    // ---- Secondary heating ----
    {"secondary room heater with declared efficiency",
     GasBoiler,
     {K("SecondaryHeatingTS/SecondSpaceHeatingGroupCB", "Room heaters"),
      K("SecondaryHeatingTS/secondSpaceHeatingSubGroupCB", "#0"),
      K("SecondaryHeatingTS/SecondSpaceHeatingSystemCB", "#1"),
      K("SecondaryHeatingTS/SecondHeatingUseManuSEDBUKCB", "checked"),
      K("SecondaryHeatingTS/SecondHeatingMakeEC", "Valor"),
      K("SecondaryHeatingTS/SecondHeatingModelEC", "Inspire"),
      K("SecondaryHeatingTS/SecondHeatingDeclaredSEDBUKEC", "82.5"),
      K("SecondaryHeatingTS/SecondHeaterTestMethodCB", "BS EN 13278")}},
    {"secondary room heater from the table",
     GasBoiler,
     {K("SecondaryHeatingTS/SecondSpaceHeatingGroupCB", "Room heaters"),
      K("SecondaryHeatingTS/secondSpaceHeatingSubGroupCB", "#1"),
      K("SecondaryHeatingTS/SecondSpaceHeatingSystemCB", "#0")}},

    // ---- Water heating ----
    {"baths and cold water",
     GasBoiler,
     {K("WaterHeating/NumberOfBathsEC", "2"),
      K("WaterHeating/ColdWaterSourceRG/'Header tank'", "checked")}},
    {"showers", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // Showers are kept in a list of their own and are entered through a dialog, so this row
       // cannot be written with plain control values. The figures given are for the second shower
       // type in the list.
       auto &w = PageOf<TSap10WaterHeatingPage>(Dlg);
       WhenModal<TSap10Showersfrm>([](TSap10Showersfrm &d) {
         d.ShowerTypeCB->setCurrentIndex(1);
         Type(d.FlowRateEC, "9.5");
         Type(d.PowerEC, "8.5");
       });
       w.btnNewShower->click();
     })}},
    {"storage combi",
     GasBoiler,
     {K("WaterHeating/CombiBoilerTypeGB/StorageCombiPrimRB", "checked")}},
    {"water use and diverter",
     GasBoiler,
     {K("WaterHeating/TotalWaterUseLessThan125CB", "checked"),
      K("WaterHeating/PvDiverterPresentCB", "checked")}},
    {"cylinder heated by the boiler",
     [](TEpcFixture &F) { Family(F, THeatingFamily::HeatPump); },
     {K("WaterHeating/HotWaterTankVolGB/TankVolumeEC", "210"),
      K("WaterHeating/CylinderStatCB", "unchecked"),
      K("WaterHeating/SeperateTimerForDHWCB", "unchecked")}},
    {"cylinder insulation instead of a loss factor",
     [](TEpcFixture &F) { Family(F, THeatingFamily::StorageHeaters); },
     {K("WaterHeating/TankInsulationGB/JacketRB", "checked"),
      K("WaterHeating/TankInsulationGB/TankInsulationThicknessEC", "80")}},
    {"cylinder immersion off-peak and summer",
     [](TEpcFixture &F) { Family(F, THeatingFamily::StorageHeaters); },
     {K("WaterHeating/TankHeaterGB/SingleImmersionHeaterRB", "checked"),
      K("WaterHeating/OffPeakElectricCB", "checked")}},
    // ---- More of the water heating ----
    {"thermal store",
     RegularBoiler,
     {K("WaterHeating/HotWaterSourceCB", "Boiler with a thermal store"),
      K("WaterHeating/ThermalStoreTypeGB/HotWaterOnlyThermalStoreRB", "checked"),
      K("WaterHeating/ThermalStoreCloseCoupledGB/NOTThermalStoreCloseCoupledRB", "checked"),
      K("WaterHeating/CPSU_or_ThermalStoreInCupboardGB/InCupboardYesRB", "checked")}},
    {"combined primary storage unit",
     RegularBoiler,
     {K("WaterHeating/HotWaterSourceCB", "Combined primary storage unit (CPSU)"),
      K("WaterHeating/CPSUOpTempGB/CPSUOpTemp90", "checked"),
      K("WaterHeating/CPSUCylSizeGB/CPSUCylSize300", "checked")}},
    {"hot-water-only boiler",
     [](TEpcFixture &F) { Family(F, THeatingFamily::StorageHeaters); },
     {K("WaterHeating/TankHeaterGB/HotWaterOnlyBoilerRB", "checked"),
      K("WaterHeating/TankHeaterGB/HotWaterOnlyBoilerCB", "#1"),
      K("WaterHeating/TankHeaterGB/HotWaterOnlyBoilerFuelCB", "#1")}},
    {"primary pipework",
     [](TEpcFixture &F) { Family(F, THeatingFamily::HeatPump); },
     {K("WaterHeating/xInsulatedPrimaryCB", "#2")}},
    {"declared cylinder loss",
     [](TEpcFixture &F) { Family(F, THeatingFamily::HeatPump); },
     {K("WaterHeating/ManuDeclaredLossFactorGB/ManuDeclaredHotWaterTankLossFactorEC", "1.45")}},
    {"community hot water",
     [](TEpcFixture &F) { Family(F, THeatingFamily::Community); },
     {K("WaterHeating/PlateHeatExchangerInCommunityHeatingCB", "checked")}},
    {"community cylinder insulation",
     [](TEpcFixture &F) { Family(F, THeatingFamily::Community); },
     {K("WaterHeating/TankInsulationGB/JacketRB", "checked")}},

    // ---- More of the primary heating ----
    {"community heat network",
     [](TEpcFixture &F) { Family(F, THeatingFamily::Community); },
     {K("PrimaryHeatingTS/CommunityHeatingGB/frameCommunityHeatingSystem/ExistingHeatNetworkCB",
        "checked"),
      K("PrimaryHeatingTS/CommunityHeatingGB/frameCommunityHeatingSystem/pnlCustom/rbSpaceOnly",
        "checked"),
      K("PrimaryHeatingTS/CommunityHeatingGB/frameCommunityHeatingSystem/pnlCustom/"
        "ComunityHeatDistSystemCalculatedValueEC",
        "1.75")}},
    {"two main heating systems",
     GasBoiler,
     {K("PrimaryHeatingTS/DwellingHasTwoMainHeatingSystemsCB", "checked"),
      K("PrimaryHeatingTS/MainHeatingSystemNumberGB/MainHeatingSystem1FractionEC", "0.65"),
      K("PrimaryHeatingTS/MainHeatingSystemNumberGB/BothSystemsHeatWholeHouseCB", "checked"),
      // The second system, shown in the same controls.
      Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
        // Both heating systems use the same controls, so these steps are grouped into one action
        // that has no key of its own: a check by key could not tell which system a value belonged
        // to. The list switches to system 2 first, fills in group, sub-group, system, fuel and
        // controls in that order, and returns to system 1 at the end. Because the actions are
        // called directly, events are not processed between them as they are for top-level steps.
        for (TStep step :
             {K("PrimaryHeatingTS/MainHeatingSystemNumberGB/MainHeatingSystem2CB", "checked"),
              K("PrimaryHeatingTS/PrimSpaceHeatingGroupCB",
                "Boiler systems with radiators or underfloor heating"),
              K("PrimaryHeatingTS/PrimSpaceHeatingSubGroupCB", "#0"),
              K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB", "#0"),
              K("PrimaryHeatingTS/PrimSpaceHeatingFuelCB", "#0"),
              K("PrimaryHeatingTS/PrimSpaceHeatingComtrolsCB", "#1"),
              K("PrimaryHeatingTS/BoilerEfficGB/DraughtTypeGB/DraughtFannedRB", "checked"),
              K("PrimaryHeatingTS/BoilerEfficGB/FlueTypeGB/FlueOpenRB", "checked"),
              K("PrimaryHeatingTS/PumpInHeatedSpaceCB", "unchecked"),
              K("PrimaryHeatingTS/DelayedStartThermostatCB", "checked"),
              K("PrimaryHeatingTS/MainHeatingSystemNumberGB/System2UsesSystem1PumpCB", "checked"),
              K("PrimaryHeatingTS/MainHeatingSystemNumberGB/MainHeatingSystem1CB", "checked")})
          step.Act(Dlg);
      })}},

    // ---- Renewable hot water ----
    {"solar water heating",
     GasBoiler,
     {K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPanelAreaEC", "3.5"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarCollectorTypeRG/'Evacuated tube collector'",
        "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelDirectionRG/'South West'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelPitchRG/'30 degrees'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelsOvershadingRG/'Heavy >60% - 80%'",
        "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPoweredPumpCB", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SeparateSolarCylinderCB", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/DedecatedSolarTankVolumeEC", "75"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarServiceProvisionRG/'Water heatiing only'",
        "checked")}},
    {"solar collector declared values",
     GasBoiler,
     {K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPanelAreaEC", "4"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarCollectorTypeRG/'Flat plate collector'",
        "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelDirectionRG/'South'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelPitchRG/'45 degrees'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/DeclaredValuesCB", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarZeroLossEffEC", "0.78"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarCollectorHeatLossCoefEC", "3.45"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SecondOrderSolarCollectorHeatLossCoefEC", "0.012"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/IncidenceAngleModifierEC", "0.92")}},
    {"community solar",
     GasBoiler,
     {K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPanelAreaEC", "6"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarCollectorTypeRG/'Unglazed'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelDirectionRG/'East'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelPitchRG/'60 degrees'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/IsCommunitySolarCB", "checked")}},

    // ---- Renewables ----
    {"photovoltaic arrays",
     GasBoiler,
     {K("RenewablesTS/PhotovoltaicsPeakkWEC", "2.5"),
      K("RenewablesTS/PVDirectionRG/'South'", "checked"),
      K("RenewablesTS/PVPitchRG/'30 degrees'", "checked"),
      K("RenewablesTS/PVOvershadingRG/'None or very little <10%'", "checked"),
      K("RenewablesTS/PhotovoltaicsPeakkW2EC", "1.25"),
      K("RenewablesTS/PVDirection2RG/'East'", "checked"),
      K("RenewablesTS/PVPitch2RG/'45 degrees'", "checked"),
      K("RenewablesTS/PVOvershading2RG/'Heavy >60% - 80%'", "checked"),
      K("RenewablesTS/PhotovoltaicsPeakkW3EC", "0.75"),
      K("RenewablesTS/PVDirection3RG/'West'", "checked"),
      K("RenewablesTS/PVPitch3RG/'Horizontal'", "checked"),
      K("RenewablesTS/PVOvershading3RG/'Significant >25% - 60% '", "checked"),
      K("RenewablesTS/PVConnectionCB", "checked")}},
    {"battery and hydro",
     GasBoiler,
     {K("RenewablesTS/BatteryCapacityEC", "5.2"),
      K("RenewablesTS/HydroElectricGenerationEC", "120"),
      K("RenewablesTS/HydroConnectedToElectricMeterCB", "checked")}},
    {"wind turbine",
     GasBoiler,
     {K("RenewablesTS/WindTurbineConnectedToElectricMeterCB", "checked"),
      Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
        // The page is found by name and its tab is brought to the front before any of its buttons
        // is used, so the row does not depend on the order of the tabs.
        auto *page = PageNamed(Dlg, "RenewablesTS");
        Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(page));
        WhenModal<TSap10WindTurbineFrm>([](TSap10WindTurbineFrm &d) {
          Type(d.HubHeightEC, "6.5");
          Type(d.RotorDiameterEC, "1.8");
        });
        sap10values::Control(*page, "NewWindTurbineBT")->findChild<QWidget *>();
        // Control() hands back a more general type, so the cast is needed to reach click(). The
        // dialog handler above is already registered at this point.
        qobject_cast<QPushButton *>(sap10values::Control(*page, "NewWindTurbineBT"))->click();
      })}},
    // ---- Still more: dialogs and the rarer choices ----
    {"mechanical ventilation with user-defined values",
     GasBoiler,
     {K("VentilationTS/VentilationTypeCB",
        "Balanced whole house mechanical ventilation with heat recovery"),
      K("VentilationTS/'User defined'", "checked"),
      K("VentilationTS/'Inside heated envelope'", "checked"),
      Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
        // Runs after the steps that select heat recovery, user-defined data and the position
        // inside the envelope, so the details dialog is opened for a system that is already set
        // up.
        auto &vent = PageOf<TSap10VentilationPage>(Dlg);
        WhenModal<TUserDefinedMechVentDetailsForm>([](TUserDefinedMechVentDetailsForm &d) {
          Type(d.UserDefinedMechVentBrandModelEC, "Vent-Axia Sentinel");
          // Takes the second button of the group by position, or skips the click when there is no
          // second one. The duct level below is chosen in the same way.
          if (auto *b = d.DuctTypeGroup->buttons().value(1))
            b->click();
          d.MechVentInsulatedDuctCB->setChecked(true);
          if (auto *b = d.DuctLevelGroup->buttons().value(1))
            b->click();
          // A spin box takes a number directly, where the edit fields around it are given text
          // through Type().
          d.MechVentNumberOfWetRoomsEC->setValue(3);
          Type(d.MechVentUserDefinedSPFEC, "0.65");
          Type(d.MechVentUserDefinedEfficiencyEC, "88");
        });
        vent.DefineMechVentDBBT->click();
      })}},
    {"Part O cooling of a SAP 10.3 dwelling",
     [](TEpcFixture &F) { F.Sap10().SAP10_Version = SAP_10_3; },
     {K("VentilationTS/'Part O Cooling Required'", "checked")}},
    {"an oil boiler's pump",
     RegularBoiler,
     {K("PrimaryHeatingTS/PrimSpaceHeatingSubGroupCB", "Liquid fuel boilers"),
      K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB", "#0"),
      K("PrimaryHeatingTS/PrimSpaceHeatingFuelCB", "#0"),
      K("PrimaryHeatingTS/OilPumpInHeatedSpaceCB", "unchecked")}},
    {"range cooker values",
     GasBoiler,
     {K("PrimaryHeatingTS/BoilerEfficGB/RangeCookerDetails/RangeCookerEmissionFactorEC", "1.25"),
      K("PrimaryHeatingTS/BoilerEfficGB/RangeCookerDetails/RangeCookerHeatTransferToWaterEC",
        "3.5")}},
    {"underfloor heating in concrete",
     GasBoiler,
     {K("PrimaryHeatingTS/HeatEmmiterRG/UnderfloorConcreteRB", "checked")}},
    {"underfloor heating in timber",
     GasBoiler,
     {K("PrimaryHeatingTS/HeatEmmiterRG/UnderfloorTimberRB", "checked")}},
    {"fan coil units", GasBoiler, {K("PrimaryHeatingTS/HeatEmmiterRG/FanCoilUnitsRB", "checked")}},
    {"a solid fuel room heater as main heating",
     [](TEpcFixture &F) { Family(F, THeatingFamily::RoomHeaters); },
     {K("PrimaryHeatingTS/PrimSpaceHeatingSubGroupCB", "Solid fuel"),
      K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB", "#0"),
      K("PrimaryHeatingTS/PrimSpaceHeatingFuelCB", "#0"),
      K("PrimaryHeatingTS/PrimSpaceHeatingComtrolsCB", "#0"),
      K("PrimaryHeatingTS/isHETASPrimSolidFuelRoomHeaterCB", "checked")}},
    {"a solid fuel secondary heater",
     GasBoiler,
     {K("SecondaryHeatingTS/SecondSpaceHeatingGroupCB", "Room heaters"),
      K("SecondaryHeatingTS/secondSpaceHeatingSubGroupCB", "Solid fuel"),
      K("SecondaryHeatingTS/SecondSpaceHeatingSystemCB", "#0"),
      K("SecondaryHeatingTS/SecondSpaceHeatingFuelCB", "#0"),
      K("SecondaryHeatingTS/isHETASSecondSolidFuelRoomHeaterCB", "checked")}},
    {"summer immersion", RegularBoiler, {K("WaterHeating/SummerImmersionHeaterCB", "checked")}},
    {"hot water from the secondary heater",
     RegularBoiler,
     {K("WaterHeating/HWFromSecondaryHeatingSystemCB", "checked")}},
    {"solar custom pitch, loop efficiency and service",
     GasBoiler,
     {K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPanelAreaEC", "5"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarCollectorTypeRG/'Flat plate collector'",
        "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarPannelDirectionRG/'South East'", "checked"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/CustomPitchEC", "35"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/CollectorLoopEfficiencyEC", "0.85"),
      K("RenewableHWS_TS/SolarPanelDetailsGB/SolarServiceProvisionRG/'Space and water heatiing'",
        "checked")}},
    {"hydro by month", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // The monthly figures live in a grid and not in named controls, so the row finds the grid
       // by its object name and types into its cells.
       auto *page = PageNamed(Dlg, "RenewablesTS");
       Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(page));
       auto *grid = page->findChild<QTableWidget *>("HydroElecGenMonthsSG");
       // Returns from this action only. It keeps the loop below from using a null grid, and the
       // test is still reported as failed.
       ASSERT_NE(grid, nullptr);
       // Columns stand for months from 0, and the figures go into the last row of the grid. Each
       // month gets its own figure, 10 + month * 2.5: the first is 10, the second 12.5 and the
       // twelfth 37.5. A month that was dropped or shifted by one would therefore be seen, which
       // one repeated number would not show. The loop also stops at the last column if the grid is
       // narrower than twelve.
       for (int month = 0; month < 12 && month < grid->columnCount(); ++month)
         uidlgtest::TypeInCell(grid, grid->rowCount() - 1, month,
                               QString::number(10 + month * 2.5));
     })}},
    {"a special feature", GasBoiler, {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto *page = PageNamed(Dlg, "RenewablesTS");
       Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(page));
       WhenModal<TNewEditAppendixQItem>([](TNewEditAppendixQItem &d) {
         Type(d.DescriptionEC, "Wastewater heat pump");
         // The second fuel is chosen only if the list has one; otherwise the dialog's own choice
         // stands. The energy saved and the energy used are given different amounts, 350 and 120,
         // so that they cannot stand in for each other in the comparison.
         if (d.FuelTypeSavedCB->count() > 1)
           d.FuelTypeSavedCB->setCurrentIndex(1);
         Type(d.EnergySavedEC, "350");
         if (d.FuelTypeUsedCB->count() > 1)
           d.FuelTypeUsedCB->setCurrentIndex(1);
         Type(d.EnergyUsedEC, "120");
       });
       qobject_cast<QPushButton *>(sap10values::Control(*page, "NewAppendixQBT"))->click();
     })}},
    {"a community heat source",
     [](TEpcFixture &F) { Family(F, THeatingFamily::Community); },
     {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       auto *page = PageNamed(Dlg, "PrimaryHeatingTS");
       Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(page));
       // The heat source list sits in a frame nested in the page. The frame is looked up first,
       // and the path of the button further down is given relative to it.
       auto *frame = page->findChild<QWidget *>("frameCommunityHeatingSystem");
       ASSERT_NE(frame, nullptr);
       WhenModal<TCommunityHeatingHeatSourceSAP10DLG>([](TCommunityHeatingHeatSourceSAP10DLG &d) {
         d.HeatSourceCB->setCurrentIndex(1);
         // Qt sends activated() only when a user picks an entry, not when the index is set from
         // code. It is emitted by hand so that whatever the dialog does on a user's choice is done
         // here too. The fuel list below needs the same.
         emit d.HeatSourceCB->activated(1);
         // Read after the heat source has been activated, so the count is that of the list as it
         // stands for the chosen source. The second fuel is taken when there is one, the first
         // when there is not.
         d.FuelCB->setCurrentIndex(d.FuelCB->count() > 1 ? 1 : 0);
         emit d.FuelCB->activated(d.FuelCB->currentIndex());
         Type(d.zHeatFractionEC, "0.25");
         Type(d.EfficiencyEC, "91");
         // isVisibleTo() asks whether the field would be visible if the dialog were, so it tells
         // fields hidden for this heat source from those in use. A hidden field is left alone.
         if (d.PowerEfficiencyEC->isVisibleTo(&d))
           Type(d.PowerEfficiencyEC, "32");
         if (d.CHPElecGenCB->isVisibleTo(&d) && d.CHPElecGenCB->count() > 1)
           d.CHPElecGenCB->setCurrentIndex(1);
         // The text contains an apostrophe, a character that XML allows to be escaped, so the
         // description must come back with it unchanged.
         d.DescriptionEC->setPlainText("The plant room's CHP");
       });
       qobject_cast<QPushButton *>(sap10values::Control(*frame, "pnlCustom/NewBT"))->click();
     })}},
    {"the product database chosen before a product",
     GasBoiler,
     {K("PrimaryHeatingTS/BoilerEfficGB/BoilerEfficSourcesPanel/zSelectBoilerRB", "checked")}},
    {"a combi boiler from the product database",
     GasBoiler,
     {K("PrimaryHeatingTS/PrimSpaceHeatingSystemCB",
        "Non-condensing combi with automatic ignition"),
      K("PrimaryHeatingTS/BoilerEfficGB/BoilerEfficSourcesPanel/zSelectBoilerRB", "checked"),
      Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
        auto *page = PageNamed(Dlg, "PrimaryHeatingTS");
        Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(page));
        // Records that the picker really opened. The assertion inside the handler is reached only
        // if the handler is called, so without this flag a click that opened nothing would pass
        // unnoticed at this point. The flag is captured by reference and is read after the click
        // has returned.
        bool looked = false;
        WhenModal<TSelectBoilerSAP10Dlg>([&](TSelectBoilerSAP10Dlg &d) {
          looked = true;
          // Selects the fixture's boiler by its number in the first column. If it is missing, the
          // handler returns here and the failure is recorded.
          ASSERT_TRUE(SelectRow(d.BoilersSG, "710001", 0));
        });
        qobject_cast<QPushButton *>(
            sap10values::Control(*page, "BoilerEfficGB/BoilerEfficSourcesPanel/SelectBoilerBT"))
            ->click();
        EXPECT_TRUE(looked);
      })},
     // The document gives a database product and no system: the reader takes the system from
     // the product's type.
     {"PrimaryHeatingTS/PrimSpaceHeatingSystemCB"}},
    {"a shower with a WWHRS from the product database",
     GasBoiler,
     {Do([](TSAP_10_EditWorksheetValuesDlg &Dlg) {
       // The shower and the heat recovery system are entered on different pages and then joined.
       // The order is fixed: add the shower, choose the product as system 1, then edit the shower
       // so that it refers to that system.
       auto &w = PageOf<TSap10WaterHeatingPage>(Dlg);
       WhenModal<TSap10Showersfrm>([](TSap10Showersfrm &d) {
         d.ShowerTypeCB->setCurrentIndex(2);
         Type(d.FlowRateEC, "8");
       });
       w.btnNewShower->click();
       auto *page = PageNamed(Dlg, "RenewableHWS_TS");
       Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(page));
       WhenModal<TzWHRRDlg>([](TzWHRRDlg &Picker) {
         // Matches the start of the maker's name only, so whatever follows "Fixture" in the list
         // does not matter. findText() returns -1 when nothing matches, which the next line turns
         // into a failure before the index is used.
         const int brand = Picker.WWHRManufacturersCB->findText("Fixture", Qt::MatchStartsWith);
         ASSERT_GE(brand, 0);
         Picker.WWHRManufacturersCB->setCurrentIndex(brand);
         // Setting the index from code does not send activated(), so it is sent by hand; the grid
         // searched next is expected to hold this maker's products.
         emit Picker.WWHRManufacturersCB->activated(brand);
         ASSERT_TRUE(SelectRow(Picker.WWHRSG, "Shower Tray A", 4));
         // Takes the selected product as system 1, the number the shower is given further down.
         Picker.SelectSystem1BT->click();
       });
       qobject_cast<QPushButton *>(sap10values::Control(*page, "WasteWaterHeatRecovery1DBBT"))
           ->click();
       // The shower added at the start of this step is taken to be the last row, so it is selected
       // by counting from the end and not by a fixed number, which would depend on how many
       // showers the dwelling already had.
       w.ShowersSG->selectRow(w.ShowersSG->rowCount() - 1);
       WhenModal<TSap10Showersfrm>([](TSap10Showersfrm &d) { d.SetShowerWWHRS(1); });
       w.btnEditShower->click();
     })}},
    {"instantaneous water heater fuel",
     [](TEpcFixture &F) { Family(F, THeatingFamily::RoomHeaters); },
     {K("WaterHeating/FuelGB/MainsGasRB", "checked")}},
};

// Gives each row its own dwelling, product lists, program tables and temporary folder. The editor
// and the project file code reach part of this through global hooks, so SetUp installs them and
// TearDown removes them again. The order in both is deliberate, because the hooks and the
// singleton point into objects that the fixture owns.
class EditorFieldsReopen : public sap10editor::EditorTest,
                           public ::testing::WithParamInterface<TRow> {
protected:
  void SetUp() override {
    // The base class is set up first and torn down last, so the additions below can rely on it for
    // their whole life.
    EditorTest::SetUp();
    RegisterSapTableSeams();
    RegisterWWHRSeams();
    EpcXmlSeams().WWHRIndex = [](const TWWHR *p) { return p->Index; };
    // This is a static call, so the setting is shared by all pages and outlives a test. Setting it
    // here makes a row start from system 1 even if an earlier test left the editor on the other
    // one.
    TSap10PrimaryHeatingPage::SetShownMainHeatingSystem(1);
    Epc.emplace();
    // A plain pointer into the fixture's products. It is valid only while Epc holds its value, so
    // TearDown finishes with it before resetting Epc.
    Db = &*Epc->Products;
    if (!Db->PCDBListsCreated())
      Db->CreatePCDBLists();
    // Empties the lists so that they hold only the records added below, whatever was loaded
    // before. The rows can then find their products without meeting others.
    Db->ResetProductLists();
    Db->PCDF10_Inf()->SetRevisionNo("501");
    // A failure here ends SetUp. googletest then skips the test body but still calls TearDown, so
    // the hooks and lists are cleaned up in that case as well.
    ASSERT_TRUE(Db->AddProductRecord(Db->BoilersSAP10List(), TProductRecordClass::TBoilerSap10,
                                     GasOil, Combi));
    ASSERT_TRUE(Db->AddProductRecord(Db->BoilerMakers2012List(),
                                     TProductRecordClass::TBoilerMaker2005, QString(), Maker));
    ASSERT_TRUE(
        Db->AddProductRecord(Db->WWHRSAP10List(), TProductRecordClass::TWWHR, "$353,454", TrayA));
    // A dwelling read from a project file takes the program's tables: here the fixture's.
    TQelSingle::TSubsystemHooks tables;
    // The tables are lent and not handed over: they belong to the fixture, which is why both free
    // hooks do nothing. A hook that deleted them would free the fixture's objects a second time.
    // The lambdas keep this pointer, so they must not outlive the fixture.
    tables.NewFuelList = [this] { return &Epc->Fuels; };
    tables.FreeFuelList = [](TSap10FuelList *) {};
    tables.NewHeatingObjects = [this] { return Epc->Heating.get(); };
    tables.FreeHeatingObjects = [](TSAP10HeatingObjects *) {};
    TQelSingle::SetSubsystemHooks(tables);
    // Created after the hooks are installed, so that the singleton asks them for its tables and
    // gets the fixture's.
    Qel.emplace();
    // The project file keeps a SAP 10 dwelling as its EPC XML, as the program writes it.
    TSAP10ProjectXmlHooks xml;
    // Builds a writer for each dwelling and converts its UTF-8 output to a QString. Import is the
    // counterpart that reads the same XML back, and together they make up the round trip that the
    // rows exercise.
    xml.Generate = [](TSAP_10_Dwelling &Dwelling) {
      TXML_SAP10_Generation writer;
      return QString::fromUtf8(writer.Generate_10_XML(-1, EpcDevelopment, true, true, false, false,
                                                      false, 0, QString(), &Dwelling));
    };
    xml.Import = ReadSap10DwellingXml;
    SetSAP10ProjectXmlHooks(xml);
  }
  // Undoes SetUp from the outside in: first the project file hooks, then the picker dialogs and
  // the product lists they show, then the singleton, and only after that the fixture whose tables
  // it was using.
  void TearDown() override {
    SetSAP10ProjectXmlHooks({});
    FreezWHRRDlg();
    FreezFGHRDlg();
    // Db stays null if SetUp stopped before the fixture was built, and then there are no lists to
    // clear.
    if (Db) {
      Db->ResetProductLists();
      Db->DestroyPCDBLists();
    }
    // Released before Epc, since the singleton was given pointers to the fuel list and heating
    // objects inside it. Swapping these two lines would leave it holding pointers to destroyed
    // tables.
    Qel.reset();
    Epc.reset();
    // The installed hooks captured this fixture, so they are replaced with empty ones before it is
    // destroyed.
    TQelSingle::SetSubsystemHooks({});
    EpcXmlSeams().WWHRIndex = nullptr;
    EditorTest::TearDown();
  }

  // The dwelling saved in a project file and read back from it.
  std::unique_ptr<TSAP_10_Dwelling> SaveAndReopen() {
    // The test calls this function twice and both calls use the same path. The folder belongs to
    // one test, so rows do not meet each other's files.
    const QString file = Dir.filePath("reopen.QDP10");
    {
      // The dwelling is only lent to the project. It is moved in, saved, and taken out again into
      // Epc, so after the call the fixture still has the original and the caller gets a separate
      // one read from the file. The inner scope closes the saving project before the file is
      // loaded into another.
      TUvalueAndSAPProject saved;
      saved.AddBuilding(std::move(Epc->Dwelling));
      // An EXPECT and not an ASSERT, for two reasons: ASSERT cannot be used in a function that
      // returns a value, and the dwelling must be put back into Epc even when saving fails.
      EXPECT_EQ(saved.saveProjectFile(file), 0) << Prompts.Texts().join("\n").toStdString();
      // ExtractBuilding() gives up ownership through a pointer to a more general type. release()
      // followed by reset() passes that ownership on, and the cast relies on the building being
      // the SAP 10 dwelling added just above.
      Epc->Dwelling.reset(
          static_cast<TSAP_10_Dwelling *>(saved.ExtractBuilding(saved.Building(0)).release()));
    }
    TUvalueAndSAPProject reopened;
    EXPECT_EQ(reopened.loadProjectFile(file, false, QString(), false), 0)
        << Prompts.Texts().join("\n").toStdString();
    // A null result stands for a file that did not give back exactly one building. Both callers
    // assert on it before they go on.
    if (reopened.BuildingCount() != 1)
      return nullptr;
    return std::unique_ptr<TSAP_10_Dwelling>(
        static_cast<TSAP_10_Dwelling *>(reopened.ExtractBuilding(reopened.Building(0)).release()));
  }

  std::optional<TEpcFixture> Epc;
  TProductDatabasesSingle *Db = nullptr; // the fixture's
  // Optional so that it can be created after the hooks are set and destroyed before Epc. As a
  // plain member it would be built before SetUp runs.
  std::optional<TSingletonRef<TQelSingle>> Qel;
  // Qt removes the folder and the saved project in it when this member is destroyed.
  QTemporaryDir Dir;
};

// Takes three snapshots of what the editor shows: before the row's changes, after them, and after
// saving and reopening. The first pair proves that the row really changed something, and the
// second pair proves that nothing of it was lost. Without the first check, a step that had no
// effect would pass the second one trivially.
TEST_P(EditorFieldsReopen, WhatTheEditorShowsComesBack) {
  const TRow &row = GetParam();
  row.Context(*Epc);
  // The row starts from the dwelling as a project file gives it back.
  {
    // This first round trip settles anything that the file format or the reader sets by itself.
    // Such changes are then already in the starting point and cannot be mistaken later for losses
    // of what the row entered.
    std::unique_ptr<TSAP_10_Dwelling> stored = SaveAndReopen();
    ASSERT_NE(stored, nullptr);
    Epc->Dwelling = std::move(stored);
  }
  // What the dwelling shows before the row's changes, as the editor itself keeps it.
  {
    // Opens the editor and closes it with OK without touching it, so that whatever the editor
    // adjusts on its own is part of the "before" values. Otherwise such an adjustment could pass
    // for the effect of a step.
    TSAP_10_EditWorksheetValuesDlg dlg(nullptr, Epc->D());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.OKBT->click();
  }
  const QMap<QString, QString> before = sap10steps::EditorValues(Epc->D());

  {
    // A second editor on the same dwelling, this time with the row's steps. The first one has gone
    // out of scope, so no two editors work on the dwelling at once.
    TSAP_10_EditWorksheetValuesDlg dlg(nullptr, Epc->D());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QCoreApplication::processEvents();
    for (const TStep &step : row.Steps) {
      step.Act(dlg);
      // Lets queued signals and updates run, so that the next step finds the controls in the state
      // this one leads to, such as a list refilled after a choice in another.
      QCoreApplication::processEvents();
    }
    dlg.OKBT->click();
    // A dialog still visible after OK means that the editor refused the input. The test stops here
    // with the editor's messages, because a comparison of values that were not accepted would say
    // nothing.
    ASSERT_FALSE(dlg.isVisible()) << Errors().join('\n').toStdString();
  }
  const QMap<QString, QString> entered = sap10steps::EditorValues(Epc->D());
  // Checks the steps one by one where they name a control. value() gives an empty string for an
  // unknown key, so a key found in neither snapshot also fails, as two empty strings are equal.
  for (const TStep &step : row.Steps) {
    if (!step.Key.isEmpty()) {
      EXPECT_NE(entered.value(step.Key), before.value(step.Key))
          << qPrintable(step.Key) << " was not taken by the editor";
    }
  }
  // Catches the rows whose actions have no key, such as those that only work through a dialog: at
  // least one displayed value must differ from the snapshot taken before.
  EXPECT_FALSE(entered == before) << "the row changed nothing; "
                                  << Prompts.Texts().join(u'\n').toStdString();

  std::unique_ptr<TSAP_10_Dwelling> again = SaveAndReopen();
  ASSERT_NE(again, nullptr) << Prompts.Texts().join(u'\n').toStdString();
  // Read from the separate dwelling that came out of the file, while the entered values were read
  // from the one still held by Epc. No object is shared that could hide a loss.
  const QMap<QString, QString> reopened = sap10steps::EditorValues(*again);
  QStringList lost = sap10steps::LostOnReopen(entered, reopened);
  // Drops the differences the row has declared as rederived. An entry starts with its control's
  // key and a colon, and the colon is part of the match so that a key cannot also remove a longer
  // one that begins with the same letters. For the database boiler row this removes entries
  // starting with "PrimaryHeatingTS/PrimSpaceHeatingSystemCB:" and leaves other controls of that
  // page in the list.
  for (const char *key : row.Rederived)
    lost.removeIf(
        [key](const QString &d) { return d.startsWith(QString::fromLatin1(key) + u':'); });
  EXPECT_TRUE(lost.isEmpty()) << row.Name << ":\n"
                              << lost.join(u'\n').toStdString()
                              << "\nmessages: " << Prompts.Texts().join(u'|').toStdString();
}

// Turns a row's name into one googletest accepts, by replacing whatever is not a letter or digit
// with an underscore. "Part O cooling of a SAP 10.3 dwelling" becomes
// "Part_O_cooling_of_a_SAP_10_3_dwelling". Two names that differ only in punctuation would end up
// the same. The cast to unsigned char is needed because isalnum() is undefined for negative
// values.
std::string RowName(const ::testing::TestParamInfo<TRow> &Info) {
  std::string name;
  for (const char *c = Info.param.Name; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// ValuesIn copies the rows and RowName labels them, so a single row can be run by filtering on its
// name, for example Rows/EditorFieldsReopen.WhatTheEditorShowsComesBack/living_area.
INSTANTIATE_TEST_SUITE_P(Rows, EditorFieldsReopen, ::testing::ValuesIn(Rows), RowName);

} // namespace

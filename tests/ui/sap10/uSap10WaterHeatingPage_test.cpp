// The water heating page of the SAP 10 editor: what each hot water source shows and forces,
// the combination boiler that follows the main system and keeps its type, the CPSU size and
// temperature, the loss factor rules, the shower list, the strict number of baths, and one
// dwelling per hot water family entered through the page that validates, writes schema-valid
// EPC XML and reads back to the same page.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../../epcxml/EpcSchemaValidation.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "uAnomaliesSingle.h"
#include "uAnomalyItem.h"
#include "uEpcCleanup.h"
#include "uExceptions.h"
#include "uSap10RadioGroup.h"
#include "uSap10WaterHeatingPage.h"
#include "uXML_SAP10_Reading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// isHidden() reports the widget's own hide state, whereas isVisible() would be false for
// everything here while the page is not on screen. A control inside a hidden group box therefore
// still counts as shown, so tests ask about the group when the group is what the page hides.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// Everything of the dwelling the page enters, back to nothing entered.
void ClearHotWater(TSAP_10_Dwelling &D) {
  // Values go straight into the dwelling, so a page that is already loaded keeps its old controls
  // until the next Load().
  TSAP_Data &s = *D.SAP_Data();
  TSAP_10_Data &t = *D.SAP_10_Data();
  t.HotWaterSource = id_UndefinedHotWaterSource;
  s.SetCombiBoilerType(id_UndefinedCombiBoilerType);
  s.TankHeater = id_UndefinedHotWaterHeating;
  s.InstWaterHeaterFuel = id_UndefinedInstHotWaterFuel;
  s.TankVolumeRealUserEntered = 0;
  s.HotWaterTankInsulationThickness = 0;
  s.HotWaterTankInsulationType = id_UndefinedJacket;
  s.ManuDeclaredHotWaterTankLossFactorUserEntered = 0;
  s.zCylinderStat = false;
  s.CylinderInHeatedSpace = false;
  s.OffPeakElecImmers = false;
  s.ThermalStoreType = id_UndefinedThermalStoreType;
  s.ThermalStoreCoupling = id_UndefinedThermalStoreCouplings;
  s.ThermalStoreOrCPSUInAiringCupboard = false;
  s.CPSUCylSize = 0;
  s.CPSUOpTemp = 0;
  s.SeperateTimerForDHW = false;
  t.NumberOfBaths = 0;
  t.ShowerOutlets().clear();
}

// What the page shows: every named control the user can see, with its value.
QStringList PageValues(TSap10WaterHeatingPage &P) {
  // Each entry is "name=value", so two pages can be compared as text and a difference names the
  // control. Widgets of other kinds, such as labels, add nothing to the list.
  QStringList out;
  for (QWidget *w : P.findChildren<QWidget *>()) {
    // Unnamed widgets could not be told apart in the list, and the "qt_" prefix marks the children
    // Qt creates inside its own widgets. isVisibleTo(&P) asks whether the control would be visible
    // once the page is, so it works on a page that was never shown.
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
        !w->isVisibleTo(&P))
      continue;
    const QString name = w->objectName();
    if (auto *c = qobject_cast<QCheckBox *>(w))
      out << name + "=" + (c->isChecked() ? "checked" : "clear");
    else if (auto *r = qobject_cast<QRadioButton *>(w))
      out << name + "=" + (r->isChecked() ? "checked" : "clear");
    else if (auto *e = qobject_cast<QLineEdit *>(w))
      out << name + "=" + e->text();
    else if (auto *b = qobject_cast<QComboBox *>(w))
      out << name + "=" + b->currentText();
    else if (auto *g = qobject_cast<QTableWidget *>(w))
      for (int row = 0; row < g->rowCount(); ++row)
        for (int col = 0; col < g->columnCount(); ++col)
          out << QStringLiteral("%1[%2,%3]=%4")
                     .arg(name)
                     .arg(row)
                     .arg(col)
                     .arg(g->item(row, col) ? g->item(row, col)->text() : QString());
  }
  // Added outside the loop, so the chosen index is listed whatever the visibility of the group.
  out << QStringLiteral("ColdWaterSourceRG=%1").arg(P.ColdWaterSourceRG->ItemIndex());
  // Sorting makes the list independent of the order in which child widgets are found, so lists
  // from two page objects compare line by line.
  out.sort();
  return out;
}

// Holds a fixture dwelling and a page bound to it. The page's callbacks are recorded in plain
// members, and prompts and the shower dialog are answered from values the test sets beforehand, so
// nothing waits for a user. Tests write to the dwelling, call Load(), work the controls, call
// Store() and read the dwelling again.
class WaterHeatingPage : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterSapTableSeams();
    F = std::make_unique<TEpcFixture>();
    Page = std::make_unique<TSap10WaterHeatingPage>(nullptr);
    // The page works on the fixture's dwelling itself, so what S() and T() change is seen at the
    // next Load(), and Store() writes where the tests look.
    Page->SetDwelling(&F->D());
    Page->OnSolarGroupVisible = [this](bool Visible) { Solar = Visible; };
    Page->OnBoilerInterlockVisible = [this](bool Visible) { BoilerInterlockShown = Visible; };
    Page->OnUncheckBoilerInterlock = [this] { ++BoilerInterlockUnchecked; };
    // Takes the place of the shower dialog. The call and its IsNew flag are recorded before the
    // answer is looked at, so a cancelled dialog is counted too.
    Page->EditShower = [this](TSAP_10_ShowerOutlet &Outlet, bool IsNew) {
      ++ShowerDialogs;
      LastShowerWasNew = IsNew;
      if (!ShowerAnswer)
        return false;
      // The answer is copied and stays set, so later dialogs give the same values until a test
      // replaces or resets it.
      Outlet = *ShowerAnswer;
      return true;
    };
  }
  void TearDown() override {
    // The page refers to the fixture's dwelling, so it has to go first.
    Page.reset();
    F.reset();
  }

  TSAP_Data &S() { return F->Sap(); }
  TSAP_10_Data &T() { return F->Sap10(); }
  // Direction 1 carries the dwelling to the controls, direction 2 in Store() carries the controls
  // to the dwelling.
  void Load() { Page->TransferData(1); }
  // CheckFields() comes first because it throws on a bad entry. The transfer is then not reached
  // and the dwelling keeps its values.
  void Store() {
    Page->CheckFields();
    Page->TransferData(2);
  }
  // The rules run again as the source list runs them.
  void Rerun() { Page->SetupControls(Page->HotWaterSourceCB); }
  // The source chosen as a user does.
  void ChooseSource(int Index) {
    // Qt signals a change of index only when the index differs, so choosing the source already
    // shown would not run the rules. Rerun() covers that case.
    Page->HotWaterSourceCB->setCurrentIndex(Index);
    // An index outside the list leaves the combo box at -1 and is caught here. A failed ASSERT
    // returns from this helper only, and the calling test goes on.
    ASSERT_EQ(Page->HotWaterSourceCB->currentIndex(), Index);
  }
  // The next shower dialog ends with OK and these values, or with Cancel for null.
  void AnswerShower(TShowerOutletType Type, int Flow, int Power, TConnectedToWWHRS Wwhrs) {
    // The constructor takes its arguments in another order than this helper. AnswerShower(type,
    // 12, 0, ctwNone) becomes (type, ctwNone, 0, 12), which is a flow of 12 and a power of 0.
    ShowerAnswer = std::make_unique<TSAP_10_ShowerOutlet>(Type, Wwhrs, Power, Flow);
  }
  // Validates the whole dwelling but returns only the titles filed under the hot water section, so
  // findings about other parts of the dwelling do not fail a water heating test.
  QStringList HotWaterFindings(TSAP_10_Dwelling &D) {
    TSingletonRef<TAnomaliesSingle> anomalies;
    anomalies->SetSAP_10_Dwelling(&D);
    anomalies->Validate();
    QStringList out;
    for (const auto &section : anomalies->AnomalyGroups())
      for (const auto &item : section->Anomalies())
        if (item->Section() == id_DlgHotWater)
          out << item->Title();
    // The titles are already copied, and the shared validator must not keep pointing at a dwelling
    // that ends with the test.
    anomalies->SetSAP_10_Dwelling(nullptr);
    return out;
  }

  TRecordingPromptService Prompts;
  // Takes the address of Prompts, so it has to be declared after it. Members are destroyed in
  // reverse order, which ends the scope while the recorder still exists.
  TScopedPromptService ScopedPrompts{&Prompts};
  std::unique_ptr<TEpcFixture> F;
  std::unique_ptr<TSap10WaterHeatingPage> Page;
  // Starts true, like the interlock flag below, so a test that expects false passes only if the
  // page really made the call.
  bool Solar = true;
  bool BoilerInterlockShown = true;
  int BoilerInterlockUnchecked = 0;
  int ShowerDialogs = 0;
  bool LastShowerWasNew = false;
  std::unique_ptr<TSAP_10_ShowerOutlet> ShowerAnswer;
};

// ---- What each source shows ----

struct TSourceCase {
  // Source is the position in the page's source list, not a HotWaterSources value. ShownGroups is
  // the complete expectation: whatever else is named in Groups has to be hidden.
  const char *Name;
  int Source;
  QStringList ShownGroups;
  bool Solar;
};

// Object names looked up with findChild, check boxes as well as group boxes. Each must exist on
// the page, since Shown() dereferences the result. A group missing from this array is not checked
// at all, and a case that expects it would fail.
const char *const Groups[] = {"FuelGB",
                              "TankHeaterGB",
                              "CombiBoilerTypeGB",
                              "ThermalStoreTypeGB",
                              "ThermalStoreCloseCoupledGB",
                              "CPSU_or_ThermalStoreInCupboardGB",
                              "CPSUOpTempGB",
                              "CPSUCylSizeGB",
                              "HotWaterTankVolGB",
                              "ManuDeclaredLossFactorGB",
                              "TankInsulationGB",
                              "HotWaterOnlyCommunityHeatingGB",
                              "ComunityHeatHotWaterCylInHouseCB",
                              "MicroCHPHasSummerImmersionCB",
                              "ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB"};

// The cases run on one page without reloading, so each source also has to hide what the one before
// it left showing. Inserting or reordering cases changes which transitions are covered.
TEST_F(WaterHeatingPage, EachSourceShowsItsGroups) {
  const QString tank = "HotWaterTankVolGB", loss = "ManuDeclaredLossFactorGB",
                insulation = "TankInsulationGB", heater = "TankHeaterGB";
  const TSourceCase cases[] = {
      {"storage tank", 0, {tank, loss, insulation, heater}, true},
      {"instantaneous", 1, {"FuelGB"}, false},
      {"combination boiler", 2, {"CombiBoilerTypeGB"}, true},
      {"community", 3, {tank, loss, insulation, heater, "ComunityHeatHotWaterCylInHouseCB"}, true},
      {"multi-point", 4, {tank, loss, insulation}, false},
      {"thermal store",
       5,
       {tank, loss, insulation, heater, "ThermalStoreTypeGB", "ThermalStoreCloseCoupledGB",
        "CPSU_or_ThermalStoreInCupboardGB", "ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB"},
       true},
      {"CPSU",
       6,
       {tank, loss, insulation, heater, "CPSU_or_ThermalStoreInCupboardGB", "CPSUOpTempGB",
        "CPSUCylSizeGB", "ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB"},
       true},
      // The insulation follows the empty loss factor, whether or not the database values
      // are overridden.
      {"micro-CHP or heat pump", 7, {tank, loss, insulation, "MicroCHPHasSummerImmersionCB"}, true},
      // No cylinder in the dwelling: no tank, but the insulation follows the empty loss factor.
      {"community hot water only",
       8,
       {loss, insulation, heater, "HotWaterOnlyCommunityHeatingGB",
        "ComunityHeatHotWaterCylInHouseCB"},
       true},
  };
  Load();
  for (const TSourceCase &c : cases) {
    SCOPED_TRACE(c.Name);
    ChooseSource(c.Source);
    QStringList shown;
    for (const char *g : Groups)
      if (Shown(Page->findChild<QWidget *>(QString::fromLatin1(g))))
        shown << QString::fromLatin1(g);
    // Both lists are sorted and compared as joined text, so order does not matter and a failure
    // prints the two complete sets.
    QStringList expected = c.ShownGroups;
    expected.sort();
    shown.sort();
    EXPECT_EQ(shown.join(", ").toStdString(), expected.join(", ").toStdString());
    EXPECT_EQ(Solar, c.Solar);
  }
}

TEST_F(WaterHeatingPage, CombinationBoilerUnchecksTheTankHeaterAndEnablesJacket) {
  Load();
  ChooseSource(5); // the thermal store forces the feed and "Factory"
  // Checks the starting state, because the expectations below would prove nothing if the feed had
  // been clear and the jacket enabled all along.
  ASSERT_TRUE(Page->BoilerFeedRB->isChecked());
  ASSERT_FALSE(Page->JacketRB->isEnabled());
  ChooseSource(2);
  for (QRadioButton *r : {Page->SingleImmersionHeaterRB, Page->DualImmersionHeaterRB,
                          Page->BoilerFeedRB, Page->HotWaterOnlyBoilerRB})
    EXPECT_FALSE(r->isChecked()) << qPrintable(r->objectName());
  EXPECT_TRUE(Page->JacketRB->isEnabled());
  EXPECT_FALSE(Shown(Page->HotWaterTankVolGB));
  EXPECT_FALSE(Shown(Page->CylinderStatCB));
}

TEST_F(WaterHeatingPage, InstantaneousAndMultiPointHideTheSolarGroupUntilAHeaterIsClicked) {
  Load();
  ChooseSource(1);
  EXPECT_FALSE(Solar);
  ChooseSource(0);
  EXPECT_TRUE(Solar);
  ChooseSource(4);
  EXPECT_FALSE(Solar);
  // The tank heater group is not shown for source 4, but click() acts on any enabled button,
  // hidden or not. The source stays multi-point, so it is the heater alone that brings the solar
  // group back.
  Page->SingleImmersionHeaterRB->click();
  EXPECT_TRUE(Solar);
}

TEST_F(WaterHeatingPage, ThermalStoreForcesTheBoilerFeedAndFactoryInsulation) {
  ClearHotWater(F->D());
  // The jacket and the immersion heater are the opposite of what the thermal store forces, so the
  // checks below cannot pass on values that were already there.
  S().HotWaterTankInsulationType = id_Jacket;
  S().TankHeater = id_SingleElecImmersion;
  Load();
  ChooseSource(5);
  EXPECT_TRUE(Page->BoilerFeedRB->isChecked());
  for (QRadioButton *r : {Page->SingleImmersionHeaterRB, Page->DualImmersionHeaterRB,
                          Page->BoilerFeedRB, Page->HotWaterOnlyBoilerRB})
    EXPECT_FALSE(r->isEnabled()) << qPrintable(r->objectName());
  EXPECT_TRUE(Page->FoamRB->isChecked());
  EXPECT_FALSE(Page->JacketRB->isChecked());
  EXPECT_FALSE(Page->JacketRB->isEnabled());
  // The forced choices must reach the dwelling although the user can no longer click those
  // buttons.
  Store();
  EXPECT_EQ(T().HotWaterSource, id_HotWaterBoilerWithThermalStore);
  EXPECT_EQ(S().TankHeater, id_BoilerFeedz);
  EXPECT_EQ(S().HotWaterTankInsulationType, id_Foam);
}

// ---- The combination boiler ----

TEST_F(WaterHeatingPage, CombiMainSystemTakesHotWaterToTheCombiAndKeepsItsType) {
  // The fixture's main system is a condensing combi; nothing is chosen for hot water yet.
  ClearHotWater(F->D());
  // Set after ClearHotWater(), which would have reset the type to undefined.
  S().SetCombiBoilerType(id_CombiBoilerTypeStorageCombiSecond);
  Load();
  EXPECT_EQ(Page->HotWaterSourceCB->currentText(), "Combination boiler");
  EXPECT_TRUE(Shown(Page->CombiBoilerTypeGB));
  EXPECT_TRUE(Page->StorageCombiSecondRB->isChecked());
  Store();
  EXPECT_EQ(T().HotWaterSource, id_HotWaterCombiBoiler);
  EXPECT_EQ(S().CombiBoilerType(), id_CombiBoilerTypeStorageCombiSecond);

  // A source chosen before is what the dwelling holds; a combi chosen on the primary page
  // later takes hot water to it, the type chosen staying.
  T().HotWaterSource = id_HotWaterTank;
  // Replaces the combi main system, so that loading keeps the stored tank as source 0 instead of
  // moving to the combination boiler.
  T().SetPrimeHeatingSystem(F->Heating->FindHeatingSystem(102, TSAPHeatingSystemGroup(1)));
  Load();
  EXPECT_EQ(Page->HotWaterSourceCB->currentIndex(), 0);
  QString mainSystem = "Regular condensing with automatic ignition";
  // The lambda reads the local string by reference, so assigning to mainSystem changes what the
  // page is told at its next question.
  Page->PrimarySystemName = [&] { return mainSystem; };
  Page->MainHeatingSystemChanged();
  EXPECT_EQ(Page->HotWaterSourceCB->currentIndex(), 0);
  // Only the reported name changes; the dwelling still holds system 102. The move to the
  // combination boiler therefore follows from the text PrimarySystemName returns.
  mainSystem = "Condensing combi with automatic ignition";
  Page->MainHeatingSystemChanged();
  EXPECT_EQ(Page->HotWaterSourceCB->currentText(), "Combination boiler");
  EXPECT_TRUE(Page->StorageCombiSecondRB->isChecked());
  Store();
  EXPECT_EQ(S().CombiBoilerType(), id_CombiBoilerTypeStorageCombiSecond);
}

TEST_F(WaterHeatingPage, TheCombinationBoilerTypeChosenIsStored) {
  // Pointers to members name a button without needing a page, so the table can be written once and
  // applied to the fixture's page in the loop.
  const struct {
    QRadioButton *TSap10WaterHeatingPage::*Radio;
    CombiBoilerTypes Stored;
  } cases[] = {
      {&TSap10WaterHeatingPage::InstantCombiRB, id_CombiBoilerTypeInstantCombi},
      {&TSap10WaterHeatingPage::StorageCombiPrimRB, id_CombiBoilerTypeStorageCombiPrim},
      {&TSap10WaterHeatingPage::StorageCombiSecondRB, id_CombiBoilerTypeStorageCombiSecond},
  };
  for (const auto &c : cases) {
    // Reset on each pass, so that the type stored by the previous case cannot satisfy this one.
    S().SetCombiBoilerType(id_UndefinedCombiBoilerType);
    Load();
    ChooseSource(2);
    (Page.get()->*c.Radio)->click();
    Store();
    EXPECT_EQ(S().CombiBoilerType(), c.Stored);
  }
}

TEST_F(WaterHeatingPage, CombiOrCPSUBoilerFromTheDatabaseSetsTheStore) {
  TBoilerSap10 boiler;
  boiler.Maintype = 2;
  boiler.StoreType = 1;
  boiler.StoreVol = 45;
  boiler.InsThick = 30;
  Load();
  // Typed in beforehand to show that choosing a product clears a declared loss factor instead of
  // leaving it beside the product's store.
  Page->ManuDeclaredHotWaterTankLossFactorEC->setText("1.5");
  // Traced for this boiler: main type 2 selects the combination boiler, store type 1 the primary
  // storage combi, volume 45 appears as "45.00" and insulation 30 as "30.0" with the foam button
  // checked.
  Page->BoilerProductChosen(boiler);
  EXPECT_EQ(Page->HotWaterSourceCB->currentText(), "Combination boiler");
  EXPECT_TRUE(Page->StorageCombiPrimRB->isChecked());
  EXPECT_EQ(Page->TankVolumeEC->currentText(), "45.00");
  EXPECT_EQ(Page->ManuDeclaredHotWaterTankLossFactorEC->text(), "");
  EXPECT_EQ(Page->TankInsulationThicknessEC->text(), "30.0");
  EXPECT_TRUE(Page->FoamRB->isChecked());
  // Only the main type differs from the first call, so the move to the CPSU comes from the 3
  // alone.
  boiler.Maintype = 3;
  Page->BoilerProductChosen(boiler);
  EXPECT_EQ(Page->HotWaterSourceCB->currentText(), "Combined primary storage unit (CPSU)");
}

// ---- CPSU ----

TEST_F(WaterHeatingPage, CPSUSizeIsNotOverwrittenByTheTankVolume) {
  // In the first row the volume of 270 must neither check the 270 button nor change the size of
  // 300. In the second the size of 250 has no button, so none may be checked even though the
  // volume matches one. In the third both values agree.
  const struct {
    int Size;
    double Volume;
    const char *Radio; // "" for none
  } cases[] = {{300, 270, "CPSUCylSize300"}, {250, 270, ""}, {330, 330, "CPSUCylSize330"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Size);
    T().HotWaterSource = id_HotWaterCPSU;
    S().CPSUCylSize = c.Size;
    S().TankVolumeRealUserEntered = c.Volume;
    Load();
    // An empty Radio equals no object name, so the same line then expects all three buttons clear.
    for (QRadioButton *r : {Page->CPSUCylSize270, Page->CPSUCylSize300, Page->CPSUCylSize330})
      EXPECT_EQ(r->isChecked(), r->objectName() == c.Radio) << qPrintable(r->objectName());
    EXPECT_EQ(Page->CPSUCylSizeOtherEC->text(), QString::number(c.Size));
    Store();
    EXPECT_EQ(S().CPSUCylSize, c.Size);
    // The volume has to survive as well: for 300 and 270 both numbers come back from the page
    // unchanged.
    EXPECT_DOUBLE_EQ(S().TankVolumeRealUserEntered, c.Volume);
  }
}

TEST_F(WaterHeatingPage, CPSUTemperatureShowsAndKeepsItsValue) {
  // 80 has no button of its own, so it is visible only in the free text field and must still be
  // stored as 80.
  const struct {
    int Stored;
    const char *Radio;
  } cases[] = {{85, "CPSUOpTemp85"}, {90, "CPSUOpTemp90"}, {80, ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Stored);
    T().HotWaterSource = id_HotWaterCPSU;
    S().CPSUOpTemp = c.Stored;
    Load();
    for (QRadioButton *r : {Page->CPSUOpTemp85, Page->CPSUOpTemp90, Page->CPSUOpTemp95})
      EXPECT_EQ(r->isChecked(), r->objectName() == c.Radio) << qPrintable(r->objectName());
    EXPECT_EQ(Page->CPSUOpOtherTempEC->text(), QString::number(c.Stored));
    Store();
    EXPECT_EQ(S().CPSUOpTemp, c.Stored);
  }
}

TEST_F(WaterHeatingPage, CPSUSizeAndTemperatureChoices) {
  T().HotWaterSource = id_HotWaterCPSU;
  Load();
  // One click fills both the volume and the free size field with "300".
  Page->CPSUCylSize300->click();
  EXPECT_TRUE(Page->CPSUCylSize300->isChecked());
  EXPECT_EQ(Page->TankVolumeEC->currentText(), "300");
  EXPECT_EQ(Page->CPSUCylSizeOtherEC->text(), "300");
  // Typing a size clears the button and copies the raw text to the volume, bad character included.
  // The text is turned into a number only when the page is stored.
  Page->CPSUCylSizeOtherEC->setText("285x");
  EXPECT_FALSE(Page->CPSUCylSize300->isChecked());
  EXPECT_EQ(Page->TankVolumeEC->currentText(), "285x");
  Page->CPSUOpTemp95->click();
  EXPECT_EQ(Page->CPSUOpOtherTempEC->text(), "95");
  Page->CPSUOpOtherTempEC->setText("88");
  EXPECT_FALSE(Page->CPSUOpTemp95->isChecked());
  Store();
  EXPECT_EQ(S().CPSUCylSize, 285); // the whole number before the bad character
  EXPECT_EQ(S().CPSUOpTemp, 88);
}

// ---- Loss factor, cylinder thermostat, water use ----

TEST_F(WaterHeatingPage, DeclaredLossFactorReplacesTheInsulation) {
  Load();
  ChooseSource(0);
  ASSERT_TRUE(Shown(Page->TankInsulationGB));
  Page->ManuDeclaredHotWaterTankLossFactorEC->setText("1.4");
  EXPECT_FALSE(Shown(Page->TankInsulationGB));
  // The group returns as soon as the field is empty, without a reload or a new choice of source.
  Page->ManuDeclaredHotWaterTankLossFactorEC->clear();
  EXPECT_TRUE(Shown(Page->TankInsulationGB));
  Page->ManuDeclaredHotWaterTankLossFactorEC->setText("1.4");
  Store();
  EXPECT_DOUBLE_EQ(S().ManuDeclaredHotWaterTankLossFactorUserEntered, 1.4);

  // Community hot water without a cylinder in the dwelling has no loss factor to store.
  ChooseSource(8);
  ASSERT_FALSE(Page->ComunityHeatHotWaterCylInHouseCB->isChecked());
  Page->ManuDeclaredHotWaterTankLossFactorEC->setText("1.4");
  Store();
  EXPECT_EQ(S().ManuDeclaredHotWaterTankLossFactorUserEntered, 0);
  // The text "1.4" is still in the field, since storing zero did not clear it. Ticking the box
  // brings the cylinder back into the dwelling, so the same entry is stored this time.
  Page->ComunityHeatHotWaterCylInHouseCB->click();
  EXPECT_TRUE(Shown(Page->HotWaterTankVolGB));
  Store();
  EXPECT_DOUBLE_EQ(S().ManuDeclaredHotWaterTankLossFactorUserEntered, 1.4);
}

TEST_F(WaterHeatingPage, UncheckingTheCylinderThermostatUnchecksTheBoilerInterlock) {
  S().zCylinderStat = false;
  T().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_BoilerFeedz;
  Load(); // showing a clear box changes nothing on the primary page
  EXPECT_EQ(BoilerInterlockUnchecked, 0);
  // The first click ticks the box and must not report anything; the second clears it and reports
  // once.
  Page->CylinderStatCB->click();
  EXPECT_EQ(BoilerInterlockUnchecked, 0);
  Page->CylinderStatCB->click();
  EXPECT_EQ(BoilerInterlockUnchecked, 1);
}

TEST_F(WaterHeatingPage, WaterUseIsNotAskedInScotlandOrNorthernIreland) {
  for (Countries country : {id_England, id_Wales, id_Scotland, id_NortherIreland}) {
    SCOPED_TRACE(int(country));
    F->D().Country = country;
    // Set to true for each country, so false after storing shows that the page cleared the answer
    // where the question is hidden. For England and Wales the same true has to come back.
    F->D().SetAB(0, true);
    Load();
    const bool asked = country == id_England || country == id_Wales;
    EXPECT_EQ(Shown(Page->TotalWaterUseLessThan125CB), asked);
    Store();
    EXPECT_EQ(F->D().getAB(0), asked);
  }
}

TEST_F(WaterHeatingPage, NumberOfBathsThatIsNotAWholeNumberLeavesTheDwelling) {
  T().NumberOfBaths = 2;
  Load();
  // An empty field is refused too, not read as no baths, and "1.5" is not cut to 1. This is
  // stricter than the CPSU size, where "285x" is stored as 285.
  for (const char *text : {"", "two", "1.5"}) {
    Page->NumberOfBathsEC->setText(text);
    // CheckFields() is called directly instead of Store(), so the check that the dwelling still
    // holds 2 follows the throw itself.
    EXPECT_THROW(Page->CheckFields(), EConvertError) << text;
    EXPECT_EQ(T().NumberOfBaths, 2);
  }
  Page->NumberOfBathsEC->setText("3");
  Store();
  EXPECT_EQ(T().NumberOfBaths, 3);
}

// ---- The main system's heat pump and boiler ----

TEST_F(WaterHeatingPage, HeatPumpMainSystemDecidesThePrimaryPageControls) {
  bool mis = false;
  Page->OnHeatPumpInstalledToMisVisible = [&](bool Visible) { mis = Visible; };
  QString fuel = "Electricity";
  // The page learns about the primary page only through these functions. Changing what they return
  // tells it nothing, so each change below is followed by Rerun().
  Page->PrimarySubGroupText = [] { return QStringLiteral("Heat pumps"); };
  Page->PrimaryFuelText = [&] { return fuel; };
  T().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_BoilerFeedz;
  Load();
  EXPECT_FALSE(BoilerInterlockShown);
  EXPECT_TRUE(mis);
  // Still the heat pump sub-group, so the fuel alone decides here: with electricity the interlock
  // is hidden, with gas it is shown.
  fuel = "Gas";
  Rerun();
  EXPECT_TRUE(BoilerInterlockShown);
  Page->PrimarySubGroupText = [] {
    return QStringLiteral("Gas boilers (including LPG) 1998 or later");
  };
  Rerun();
  EXPECT_TRUE(BoilerInterlockShown);
  EXPECT_FALSE(mis);
  // Without a tank heater the page leaves the interlock hidden.
  ChooseSource(2);
  EXPECT_FALSE(BoilerInterlockShown);
}

TEST_F(WaterHeatingPage, HeatPumpVesselsAndTheOverrideBox) {
  THeatPumpSAP10 heatPump;
  heatPump.HWVessel = 1;
  F->D().SetHeatPump(&heatPump);
  Load();
  ChooseSource(7);
  EXPECT_FALSE(Shown(Page->xInsulatedPrimaryCB));
  EXPECT_EQ(Page->xInsulatedPrimaryST->text(), "Heat Pump HW Vessel is integrated");
  EXPECT_FALSE(Shown(Page->HeatExchangerAreaEC));
  Page->DontUseHPOverrideDatabaseValuesCB->click();
  EXPECT_TRUE(Shown(Page->HeatExchangerAreaEC));
  Page->DontUseHPOverrideDatabaseValuesCB->click();
  EXPECT_FALSE(Shown(Page->HeatExchangerAreaEC));

  // A water-only heat pump with its own vessel beside the main system: nothing of the
  // cylinder to enter, and "Factory" insulation.
  heatPump.ServiceProvision = 4;
  heatPump.VesselVolume = 200;
  heatPump.VesselHeatLoss = 1.1;
  Page->DwellingHasTwoMainHeatingSystems = [] { return true; };
  // Checked first, so that the foam button found checked afterwards was set by the page.
  Page->JacketRB->setChecked(true);
  ChooseSource(0);
  EXPECT_FALSE(Shown(Page->HotWaterTankVolGB));
  EXPECT_FALSE(Shown(Page->ManuDeclaredLossFactorGB));
  EXPECT_FALSE(Shown(Page->TankInsulationGB));
  EXPECT_TRUE(Page->FoamRB->isChecked());
  // The source stays at index 0, so choosing it again would signal nothing and the rules have to
  // be run by hand.
  Page->DwellingHasTwoMainHeatingSystems = [] { return false; };
  Rerun();
  EXPECT_TRUE(Shown(Page->HotWaterTankVolGB));
  EXPECT_TRUE(Shown(Page->TankVolumeEC));
  // heatPump is a local and ends with this test, while the dwelling lives on until TearDown(), so
  // it must not keep the pointer.
  F->D().SetHeatPump(nullptr);
}

TEST_F(WaterHeatingPage, BoilerWithIntegralFlueGasHeatRecoveryDisablesFGHRS) {
  bool fghrs = false;
  Page->OnFGHRSEnabled = [&](bool Enabled) { fghrs = Enabled; };
  Load();
  EXPECT_TRUE(fghrs);
  auto *boiler = new TBoilerSap10();
  boiler->SubsiduaryType = "1";
  // Boiler is a plain pointer, so the old object is freed before it is replaced; delete accepts
  // null if there was none. The test does not free the new one and leaves it with the dwelling.
  delete F->D().Boiler;
  F->D().Boiler = boiler;
  Rerun();
  EXPECT_FALSE(fghrs);
}

TEST_F(WaterHeatingPage, ImmersionAndTimerBoxesFollowTheTankHeater) {
  // All three flags are set in the dwelling, so a box found clear later was cleared by the page's
  // rules and not by a lack of data.
  S().SummerImmersionHeater = true;
  S().HeatPumpSupplementedByImmersion = true;
  S().ThermalStoreOrCPSUHasSeperateTimerForHeatingStore = true;
  T().HotWaterSource = id_HotWaterTank;
  S().TankHeater = id_BoilerFeedz;
  Load();
  EXPECT_TRUE(Page->SummerImmersionHeaterCB->isChecked());
  EXPECT_TRUE(Shown(Page->OffPeakElectricCB)); // a summer immersion heater
  EXPECT_TRUE(Shown(Page->SeperateTimerForDHWCB));
  EXPECT_TRUE(Shown(Page->xInsulatedPrimaryCB));
  // The store's own timer belongs to thermal stores and CPSUs.
  EXPECT_FALSE(Page->ThermalStoreOrCPSUHasSeperateTimerForHeatingStoreCB->isChecked());
  Page->SingleImmersionHeaterRB->click();
  EXPECT_FALSE(Page->SummerImmersionHeaterCB->isChecked());
  EXPECT_FALSE(Page->HeatPumpSupplementedByImmersionCB->isChecked());
  EXPECT_FALSE(Shown(Page->xInsulatedPrimaryCB));
  Page->HotWaterOnlyBoilerRB->click();
  EXPECT_TRUE(Shown(Page->HotWaterOnlyBoilerCB));
  EXPECT_TRUE(Shown(Page->xInsulatedPrimaryCB));
  // The list positions are what the dwelling stores as ids: position 14 comes back as boiler 14,
  // and position 11 as fuel 11, shown as "Bulk LPG".
  Page->HotWaterOnlyBoilerCB->setCurrentIndex(14);
  Page->HotWaterOnlyBoilerFuelCB->setCurrentIndex(11);
  Store();
  EXPECT_EQ(S().TankHeater, id_HotWaterOnlyBoiler);
  EXPECT_EQ(S().HotWaterOnlyBoiler_id(), 14);
  EXPECT_EQ(S().HotWaterOnlyBoilerFuel_id(), 11);
  EXPECT_FALSE(S().SummerImmersionHeater);
  EXPECT_EQ(Page->HotWaterOnlyBoilerFuelCB->currentText(), "Bulk LPG");
}

TEST_F(WaterHeatingPage, CommunityFrameTakesPartInBothTransfers) {
  QList<int> directions;
  Page->OnCommunityFrameTransfer = [&](int Direction) { directions << Direction; };
  T().HotWaterSource = id_HotWaterCommunityDHWOnly;
  Load();
  EXPECT_TRUE(Shown(Page->HotWaterOnlyCommunityHeatingGB));
  Store();
  // The exact list also shows that the frame is called once per transfer and that CheckFields()
  // does not call it.
  EXPECT_EQ(directions, QList<int>({1, 2}));
}

// ---- Showers ----

TEST_F(WaterHeatingPage, ShowerOutletsAreAddedEditedAndDeletedInTheWorkingList) {
  T().ShowerOutlets().push_back(
      std::make_unique<TSAP_10_ShowerOutlet>(sotVentedHotWaterSystem, ctwNone, 0, 9));
  Load();
  QTableWidget *g = Page->ShowersSG;
  // Row 0 holds the headings, so one outlet makes two rows and outlet i is found in row i + 1. The
  // columns are type, flow, power and WWHRS connection.
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 3)->text(), "Connected to WWHRS");
  EXPECT_EQ(g->item(1, 0)->text(), "Vented hot water system");
  EXPECT_EQ(g->item(1, 1)->text(), "9");

  AnswerShower(sotInstantaneousElectricShower, 0, 9, ctwInstantaneousWWHRS1);
  Page->btnNewShower->click();
  EXPECT_TRUE(LastShowerWasNew);
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->item(2, 0)->text(), "Instantaneous electric shower");
  EXPECT_EQ(g->item(2, 2)->text(), "9");
  EXPECT_EQ(g->item(2, 3)->text(), "Instantaneous WWHRS 1");
  EXPECT_EQ(T().ShowerOutlets().size(), 1u); // the dwelling waits for the transfer

  // With no answer set both the new and the edit dialog are cancelled, so the row count and the
  // text of row 1 must stay as they were.
  ShowerAnswer.reset(); // Cancel
  Page->btnNewShower->click();
  g->setCurrentCell(1, 0);
  Page->btnEditShower->click();
  EXPECT_FALSE(LastShowerWasNew);
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->item(1, 0)->text(), "Vented hot water system");
  AnswerShower(sotUnventedHotWaterSystem, 12, 0, ctwNone);
  // Row 1 is still the current cell, and that is what selects the outlet to edit.
  Page->btnEditShower->click();
  EXPECT_EQ(g->item(1, 0)->text(), "Unvented hot water system");
  EXPECT_EQ(g->item(1, 1)->text(), "12");

  // The answer is queued before the click because the question is asked and answered while the
  // click is being handled.
  Prompts.QueueAnswer(pbNo);
  g->setCurrentCell(2, 0);
  Page->btnDeleteShower->click();
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_TRUE(Prompts.Texts().contains(
      "Are you sure you want tol delete Shower Outlet Instantaneous electric shower?"));
  Prompts.QueueAnswer(pbYes);
  Page->btnDeleteShower->click();
  ASSERT_EQ(g->rowCount(), 2);
  Store();
  ASSERT_EQ(T().ShowerOutlets().size(), 1u);
  EXPECT_EQ(T().ShowerOutlets()[0]->ShowerType(), sotUnventedHotWaterSystem);
  EXPECT_EQ(T().ShowerOutlets()[0]->FlowRate(), 12);

  // The only outlet deleted: headings and one empty row; a row past the list deletes nothing.
  Prompts.QueueAnswer(pbYes);
  g->setCurrentCell(1, 0);
  Page->btnDeleteShower->click();
  ASSERT_EQ(g->rowCount(), 2);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(g->item(1, c)->text(), "");
  // The table keeps its blank row either way, so the row count could not tell whether a deletion
  // was tried. An unchanged number of prompts shows that the page did not even ask.
  const int asked = int(Prompts.Entries().size());
  Page->btnDeleteShower->click();
  EXPECT_EQ(int(Prompts.Entries().size()), asked);
  Store();
  EXPECT_TRUE(T().ShowerOutlets().empty());
}

// ---- One dwelling per family, entered through the page ----

enum class TWaterFamily { Combi, CylinderWithImmersion, CPSU, ThermalStore, Community };

// Name becomes part of the test name and of the screenshot's file name, so it must be unique and
// use only letters, digits and underscores. Source is what the dwelling must hold after the page
// is stored.
struct TWaterFamilyCase {
  const char *Name;
  TWaterFamily Family;
  HotWaterSources Source;
};

class WaterHeatingFamilies : public WaterHeatingPage,
                             public ::testing::WithParamInterface<TWaterFamilyCase> {};

// The main heating is set first, then hot water is cleared and entered through the controls alone.
// The stored dwelling is validated, written as XML, checked against the schema where possible and
// read into a second page, which must show the same values as the first.
TEST_P(WaterHeatingFamilies, EnteredOnThePageValidatesWritesAndReadsBack) {
  const TWaterFamilyCase &c = GetParam();
  TSAP_10_Dwelling &d = F->D();
  // Has to happen before Load(), because the main system influences the source the page starts
  // with. The combi case uses the fixture's own main system.
  switch (c.Family) {
  case TWaterFamily::Combi:
    break;
  case TWaterFamily::CylinderWithImmersion:
    F->SetHeatingFamily(THeatingFamily::StorageHeaters);
    break;
  case TWaterFamily::CPSU:
    F->SetMainHeating(d, 1, 121, 1);
    break;
  case TWaterFamily::ThermalStore:
    F->SetMainHeating(d, 1, 102, 1);
    break;
  case TWaterFamily::Community:
    F->SetHeatingFamily(THeatingFamily::Community);
    break;
  }
  // Cleared after the heating set-up, so that the hot water values checked later come from the
  // page and not from the fixture.
  ClearHotWater(d);
  Load();

  TSap10WaterHeatingPage &p = *Page;
  switch (c.Family) {
  case TWaterFamily::Combi:
    // Nothing chosen yet: the combi main system has chosen the source.
    p.InstantCombiRB->click();
    break;
  case TWaterFamily::CylinderWithImmersion:
    ChooseSource(0);
    p.DualImmersionHeaterRB->click();
    p.TankVolumeEC->setEditText("150");
    p.FoamRB->click();
    p.TankInsulationThicknessEC->setText("50");
    p.CylinderStatCB->click();
    p.CylinderInHeatedSpaceCB->click();
    // Immersion heaters on the standard tariff of the dwelling.
    ASSERT_TRUE(Shown(p.OffPeakElectricCB));
    break;
  case TWaterFamily::CPSU:
    ChooseSource(6);
    // No volume is typed for this family, because the size button fills the volume field too.
    p.CPSUCylSize270->click();
    p.CPSUOpTemp85->click();
    p.InCupboardYesRB->click();
    p.TankInsulationThicknessEC->setText("50");
    p.CylinderStatCB->click();
    p.CylinderInHeatedSpaceCB->click();
    break;
  case TWaterFamily::ThermalStore:
    // No heater or insulation type is clicked here, since this source forces the boiler feed and
    // the foam button.
    ChooseSource(5);
    p.IntegratedThermalStoreRB->click();
    p.ThermalStoreCloseCoupledRB->click();
    p.InCupboardNoRB->click();
    p.TankVolumeEC->setEditText("180");
    p.TankInsulationThicknessEC->setText("50");
    p.CylinderStatCB->click();
    p.CylinderInHeatedSpaceCB->click();
    break;
  case TWaterFamily::Community:
    ChooseSource(3);
    p.BoilerFeedRB->click();
    p.TankVolumeEC->setEditText("160");
    p.FoamRB->click();
    p.TankInsulationThicknessEC->setText("50");
    p.CylinderInHeatedSpaceCB->click();
    break;
  }
  p.NumberOfBathsEC->setText("1");
  p.ColdWaterSourceRG->ClickItem(0);
  AnswerShower(sotVentedHotWaterSystem, 9, 0, ctwNone);
  p.btnNewShower->click();
  Store();
  EXPECT_EQ(T().HotWaterSource, c.Source);

  // Joined to one string, so a failure prints the titles of the findings instead of a count.
  EXPECT_EQ(HotWaterFindings(d).join('\n').toStdString(), "");

  // What the page shows of the dwelling, for the screenshot and the read-back.
  Load();
  // Taken after the second Load(), so typed text has been through the dwelling and both sides of
  // the later comparison are pages filled from stored data. It is also taken before show(), which
  // isVisibleTo() allows.
  const QStringList shown = PageValues(p);
  p.resize(1180, 640); // the page's size in the editor window
  p.show();
  // Lets the pending layout and paint events run, so the picture shows the finished page.
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.grab().save(vuvtest::ScreenshotDir() + "/sap10_water_heating_" + c.Name + ".png"));

  const QString xml = F->Text();
  // A reason to skip leaves out the schema check only. The read-back still runs, and the test
  // reports itself as skipped at the very end; skipping here would return before the comparison.
  const QString skip = vuvtest::EpcSchemaSkipReason("SAP-Schema-19.1.0");
  if (skip.isEmpty()) {
    // The schema is applied to the text after TEpcCleanup, while the read-back below uses the text
    // as written.
    EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml).GetUpdatedXML(), "SAP-Schema-19.1.0",
                                       QString::fromLatin1(c.Name)),
              QString());
  }
  QString result;
  auto read = ReadSap10DwellingFromXml(xml, TSapTablesContext(&F->Fuels, F->Heating.get()), result);
  ASSERT_EQ(result, "");
  ASSERT_TRUE(read);
  // Declared after read, so it is destroyed before the dwelling it points to. None of the
  // callbacks are set, so loading has to work without them.
  TSap10WaterHeatingPage again(nullptr);
  again.SetDwelling(read.get());
  again.TransferData(1);
  EXPECT_EQ(PageValues(again).join('\n').toStdString(), shown.join('\n').toStdString());
  if (!skip.isEmpty())
    GTEST_SKIP() << skip.toStdString();
}

// One row per family. A new family also needs an enum value and a branch in both switches of the
// test, or it would run with the fixture's heating and no source chosen.
const TWaterFamilyCase Families[] = {
    {"combi", TWaterFamily::Combi, id_HotWaterCombiBoiler},
    {"cylinder_immersion", TWaterFamily::CylinderWithImmersion, id_HotWaterTank},
    {"cpsu", TWaterFamily::CPSU, id_HotWaterCPSU},
    {"thermal_store", TWaterFamily::ThermalStore, id_HotWaterBoilerWithThermalStore},
    {"community", TWaterFamily::Community, id_HotWaterCommunityHeating},
};

// The generated names replace the default numbers, so a failing family is reported as "combi" or
// "cpsu" and can be picked by a test filter.
INSTANTIATE_TEST_SUITE_P(Families, WaterHeatingFamilies, ::testing::ValuesIn(Families),
                         [](const auto &Info) { return std::string(Info.param.Name); });

} // namespace

// The heat-source dialog of a heat network: its two kind lists, the fuel list that follows the
// kind, the checks of OK in their order (each one message, the dialog kept open), what OK
// writes into the heat source, and that Cancel writes nothing.

#include "CommunityHeatingSystem.h"
#include "Sap10EditorWindowTestFixture.h"
#include "Sap10FuelList.h"
#include "uCommunityHeatingHeatSourceSAP10DLG.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using sap10editor::EditorTest;

namespace {

// Fills in the heat-source dialog as a user would, clicks its real buttons, and compares the
// recorded messages and the fields of one TCommunityHeatSource with what is expected. The kind has
// to be chosen before the fuel, because choosing it refills the fuel list and decides whether
// power efficiency and CHP generation count. OK stops at the first failed check and writes to the
// source only when all have passed, so after a refusal the source must still hold its old values.
QStringList Items(const QComboBox *Combo) {
  QStringList out;
  for (int i = 0; i < Combo->count(); ++i)
    out << Combo->itemText(i);
  return out;
}

// Qt emits activated only when a user picks an entry, so it is emitted by hand after the index
// change to run handlers of that signal too. When the text is missing, the ASSERT leaves only this
// function and the test goes on.
void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(Combo->objectName());
  Combo->setCurrentIndex(i);
  emit Combo->activated(i);
}

// Asks for the control's own hidden state. isVisible() would be false for every control as long as
// the dialog has not been shown, and the tests check visibility before that.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

class HeatSourceDialog : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    Dlg = std::make_unique<TCommunityHeatingHeatSourceSAP10DLG>(nullptr, &Valid->Fuels);
    Dlg->SetCommunityHeatSource(&Source);
  }
  // The dialog holds a pointer to the dwelling's fuel list, so it has to go before the base class
  // frees the dwelling.
  void TearDown() override {
    Dlg.reset();
    EditorTest::TearDown();
  }
  QString FuelShortName(int Code) { return Valid->Fuels.GetFuel(Code)->ShortName(); }
  // Presses OK; true when the dialog accepted.
  bool PressOK() {
    // Shown first so that closing can be observed, and cleared so that Prompts holds only the
    // messages of this click.
    Dlg->show();
    Prompts.Clear();
    QTest::mouseClick(Dlg->OKBT, Qt::LeftButton);
    return Dlg->result() == QDialog::Accepted && !Dlg->isVisible();
  }

  TCommunityHeatSource Source;
  std::unique_ptr<TCommunityHeatingHeatSourceSAP10DLG> Dlg;
};

TEST_F(HeatSourceDialog, KindListsAndFuelsFollowTheKind) {
  EXPECT_EQ(Dlg->windowTitle(), "Community Heating Heat-source");
  EXPECT_EQ(Items(Dlg->HeatSourceCB),
            QStringList({"", "CHP", "Boilers", "Heat pumps", "Waste heat", "Geothermal"}));
  EXPECT_EQ(Items(Dlg->CHPElecGenCB).size(), 10);
  EXPECT_EQ(Items(Dlg->CHPElecGenCB).at(6), "Existing CHP (2015+),standard.");
  EXPECT_EQ(Dlg->HeatSourceCB->currentIndex(), 0) << "a new source's code 0 is the empty kind";
  EXPECT_EQ(Dlg->FuelCB->count(), 0);

  Choose(Dlg->HeatSourceCB, "Boilers");
  QStringList boilerFuels;
  for (const TSap10Fuel *f : Valid->Fuels.SAP10_HeatSource_BoilerItems())
    boilerFuels << f->ShortName();
  EXPECT_EQ(Items(Dlg->FuelCB), boilerFuels);
  EXPECT_FALSE(Shown(Dlg->PowerEfficiencyEC));
  EXPECT_FALSE(Shown(Dlg->CHPElecGenCB));
  EXPECT_FALSE(Shown(Dlg->CHPElecGenLB));
  Choose(Dlg->HeatSourceCB, "CHP");
  EXPECT_TRUE(Shown(Dlg->PowerEfficiencyEC));
  EXPECT_TRUE(Shown(Dlg->CHPHeatToPowerRatioST));
  EXPECT_TRUE(Shown(Dlg->CHPElecGenCB));
  // A single CHP fuel is selected automatically; with several, none is, and the user has to
  // choose.
  EXPECT_EQ(Dlg->FuelCB->currentIndex(),
            Valid->Fuels.SAP10_HeatSource_CHPItems().size() == 1 ? 0 : -1);
  // The empty kind leaves the fuel list empty, and OK then stops at the fuel.
  Choose(Dlg->HeatSourceCB, "");
  EXPECT_EQ(Dlg->FuelCB->count(), 0);
  // The empty kind is a real list entry at index 0, so it passes the check of the kind, which
  // refuses only index -1.
  EXPECT_FALSE(PressOK());
  EXPECT_EQ(Prompts.Texts(), QStringList({"Select a \"Fuel\""}));
}

TEST_F(HeatSourceDialog, ChecksOfOKInTheirOrder) {
  struct TCase {
    const char *Kind; // nullptr: none chosen
    bool ChooseFuel;
    const char *Fraction, *Efficiency, *Power;
    int Generation; // index in the CHP list
    const char *Message;
  };
  // Each case has valid entries up to the one its message names. The first lacks both kind and
  // fuel, yet only the kind is reported, which shows the order. Zero and unreadable text are
  // refused alike as a fraction, and so are the CHP entries at index 0 and -1.
  const TCase cases[] = {
      {nullptr, false, "0.5", "80", "30", 1, "Select a \"Heat-source\""},
      {"Boilers", false, "0.5", "80", "30", 1, "Select a \"Fuel\""},
      {"Boilers", true, "0", "80", "30", 1, "Enter a \"Heat fraction\""},
      {"Boilers", true, "abc", "80", "30", 1, "Enter a \"Heat fraction\""},
      {"Boilers", true, "0.5", "-1", "30", 1, "Enter a \"Efficiency (%)\""},
      {"CHP", true, "0.5", "80", "0", 1, "Enter \"Power efficiency\""},
      {"CHP", true, "0.5", "80", "30", 0, "Enter \"CHP Electricity\""},
      {"CHP", true, "0.5", "80", "30", -1, "Enter \"CHP Electricity\""},
  };
  for (const TCase &c : cases) {
    // A refused dialog stays open with its entries, so each case starts with a new one. The source
    // is shared by all cases, so a value written by mistake would remain visible in the later
    // ones.
    Dlg = std::make_unique<TCommunityHeatingHeatSourceSAP10DLG>(nullptr, &Valid->Fuels);
    Dlg->SetCommunityHeatSource(&Source);
    if (c.Kind)
      Choose(Dlg->HeatSourceCB, c.Kind);
    else
      Dlg->HeatSourceCB->setCurrentIndex(-1); // a stored code the list does not hold
    // The boilers' list starts with the blank fuel, which counts as no fuel.
    Dlg->FuelCB->setCurrentIndex(c.ChooseFuel ? Dlg->FuelCB->count() - 1 : 0);
    Dlg->zHeatFractionEC->setText(c.Fraction);
    Dlg->EfficiencyEC->setText(c.Efficiency);
    Dlg->PowerEfficiencyEC->setText(c.Power);
    Dlg->CHPElecGenCB->setCurrentIndex(c.Generation);
    EXPECT_FALSE(PressOK()) << c.Message;
    EXPECT_EQ(Prompts.Texts(), QStringList({c.Message}));
    EXPECT_TRUE(Dlg->isVisible());
    EXPECT_EQ(Source.HeatSourceTypeCode(), 0) << "a refused OK writes nothing";
  }
}

TEST_F(HeatSourceDialog, CHPNeedsPowerEfficiencyAndGenerationAndWritesThem) {
  Choose(Dlg->HeatSourceCB, "CHP");
  const TSap10Fuel *fuel = Valid->Fuels.SAP10_HeatSource_CHPItems().back();
  // Looked up by name because the position in the combo box need not match the position in the
  // fuel list.
  Dlg->FuelCB->setCurrentIndex(Dlg->FuelCB->findText(fuel->ShortName()));
  Dlg->zHeatFractionEC->setText("0.6");
  Dlg->EfficiencyEC->setText("45");
  Dlg->PowerEfficiencyEC->setText("30.5");
  Choose(Dlg->CHPElecGenCB, "New CHP, standard.");
  Dlg->DescriptionEC->setPlainText("Energy centre");
  ASSERT_TRUE(PressOK()) << qPrintable(Prompts.Texts().join('\n'));
  EXPECT_EQ(Source.HeatSourceTypeCode(), 1);
  EXPECT_EQ(Source.FuelTypeCode(), fuel->Code());
  EXPECT_DOUBLE_EQ(Source.HeatFraction(), 0.6);
  EXPECT_DOUBLE_EQ(Source.HeatEfficiency(), 45);
  EXPECT_DOUBLE_EQ(Source.PowerEfficiency(), 30.5);
  // What is stored is the entry's code, 83 for "New CHP, standard.", and not its position in the
  // list.
  EXPECT_EQ(Source.CHPElectricityGenerationCode(), 83);
  EXPECT_EQ(Source.Description(), "Energy centre");

  // Shown again: every control from the source.
  TCommunityHeatingHeatSourceSAP10DLG again(nullptr, &Valid->Fuels);
  again.SetCommunityHeatSource(&Source);
  EXPECT_EQ(again.HeatSourceCB->currentText(), "CHP");
  EXPECT_EQ(again.FuelCB->currentText(), fuel->ShortName());
  // Numbers are shown with four decimals when a source is loaded, however they were typed: 0.6
  // returns as 0.6000.
  EXPECT_EQ(again.zHeatFractionEC->text(), "0.6000");
  EXPECT_EQ(again.EfficiencyEC->text(), "45.0000");
  EXPECT_EQ(again.PowerEfficiencyEC->text(), "30.5000");
  EXPECT_EQ(again.CHPElecGenCB->currentText(), "New CHP, standard.");
  EXPECT_EQ(again.DescriptionEC->toPlainText(), "Energy centre");
}

TEST_F(HeatSourceDialog, BoilerIgnoresPowerAndGeneration) {
  Source.SetPowerEfficiency(12);
  Source.SetCHPElectricityGenerationCode(81);
  // SetUp loaded the source before these two values were set, so it is loaded again.
  Dlg->SetCommunityHeatSource(&Source);
  Choose(Dlg->HeatSourceCB, "Boilers");
  Dlg->FuelCB->setCurrentIndex(Dlg->FuelCB->count() - 1);
  Dlg->zHeatFractionEC->setText("1");
  Dlg->EfficiencyEC->setText("90");
  // Zero power and generation entry 0 would stop OK for a CHP. For a boiler they are neither
  // checked nor written, so the stored 12 and 81 remain.
  Dlg->PowerEfficiencyEC->setText("0");
  Dlg->CHPElecGenCB->setCurrentIndex(0);
  ASSERT_TRUE(PressOK()) << qPrintable(Prompts.Texts().join('\n'));
  EXPECT_EQ(Source.HeatSourceTypeCode(), 2);
  EXPECT_DOUBLE_EQ(Source.PowerEfficiency(), 12) << "not a boiler's value: left as it was";
  EXPECT_EQ(Source.CHPElectricityGenerationCode(), 81);
}

TEST_F(HeatSourceDialog, CancelWritesNothing) {
  Choose(Dlg->HeatSourceCB, "Boilers");
  // Entry 0 is the blank fuel, which OK would refuse; Cancel has to close the dialog all the same.
  Dlg->FuelCB->setCurrentIndex(0);
  Dlg->zHeatFractionEC->setText("1");
  Dlg->EfficiencyEC->setText("90");
  Dlg->show();
  QTest::mouseClick(Dlg->CancelBT, Qt::LeftButton);
  EXPECT_FALSE(Dlg->isVisible());
  EXPECT_EQ(Source.HeatSourceTypeCode(), 0);
  EXPECT_DOUBLE_EQ(Source.HeatFraction(), 0);
}

TEST_F(HeatSourceDialog, Screenshot) {
  Choose(Dlg->HeatSourceCB, "CHP");
  // Set after the kind, since choosing the kind refills this list.
  Dlg->FuelCB->setCurrentIndex(0);
  Dlg->zHeatFractionEC->setText("0.6");
  Dlg->EfficiencyEC->setText("45");
  Dlg->PowerEfficiencyEC->setText("30");
  Dlg->CHPElecGenCB->setCurrentIndex(3);
  Dlg->show();
  Screenshot(*Dlg, "CommunityHeatingHeatSourceSAP10DLG");
}

} // namespace

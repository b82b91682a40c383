// The two community heating dialogs of the older product database: the heat source whose fuel
// list follows its kind and whose OK runs every check, each with its own message; the network
// grid with its headings, its rows and the empty row after them, and the description of the
// network clicked.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "OlderFuelTable.h"
#include "OlderProductRecords.h"
#include "uCommunityHeatingHeatSourceDLG.h"
#include "uCommunityHeatingNetworkDlg.h"
#include "uPromptService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Reads the stored data and not the shown text, so one comparison covers number and name together,
// as in "0|Boilers".
QStringList Entries(const QComboBox *Combo) {
  QStringList out;
  for (int i = 0; i < Combo->count(); ++i)
    out << Combo->itemData(i).toString();
  return out;
}

// Moves the list by index only, without sending activated, so the dialog has to react to the
// change of index itself. A text that is not in the list stops this helper before an index of -1
// could clear the choice, but the calling test runs on.
void Choose(QComboBox *Combo, const QString &Text) {
  const int i = Combo->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text);
  Combo->setCurrentIndex(i);
}

// Builds the stored form of a fuel entry: for 39 it is "39|" followed by the name the fuel table
// gives for 39.
QString FuelEntry(int Number) {
  return QString::number(Number) + '|' + GetV98FuelName(Number);
}

class OlderCommunityHeatingDialogs : public uidlgtest::DialogTest {
protected:
  // The recorder takes the place of the real prompts, so a message is noted and the test goes on
  // instead of waiting for someone to close it.
  void SetUp() override {
    DialogTest::SetUp();
    SetPromptService(&Prompts);
  }
  // The recorder is a member of the fixture, so its address is withdrawn here, before the fixture
  // is destroyed.
  void TearDown() override {
    SetPromptService(nullptr);
    DialogTest::TearDown();
  }
  TRecordingPromptService Prompts;
};

TEST_F(OlderCommunityHeatingDialogs, TheFuelsFollowTheHeatSource) {
  TCommunityHeatingHeatSourceDLG dlg;
  EXPECT_EQ(dlg.windowTitle(), "Community Heating Heat-source");
  EXPECT_EQ(Entries(dlg.HeatSourceCB),
            QStringList({"0|Boilers", "1|Heat pumps", "2|Waste heat", "3|Geothermal", "4|CHP"}));
  // No heat source is chosen at the start, which is why the fuel list is still empty.
  EXPECT_EQ(dlg.HeatSourceCB->currentIndex(), -1);
  EXPECT_EQ(dlg.FuelCB->count(), 0);
  EXPECT_EQ(dlg.FuelCB->maxVisibleItems(), 20);
  const struct {
    const char *Kind;
    int Fuel;
  } single[] = {{"Heat pumps", 39}, {"Waste heat", 36}, {"Geothermal", 41}};
  // These kinds have a single fuel each, and it is selected at once (index 0). Boilers and CHP
  // offer nine fuels; the CHP step below checks that none is selected.
  for (const auto &c : single) {
    Choose(dlg.HeatSourceCB, c.Kind);
    EXPECT_EQ(Entries(dlg.FuelCB), QStringList{FuelEntry(c.Fuel)}) << c.Kind;
    EXPECT_EQ(dlg.FuelCB->currentIndex(), 0) << c.Kind << ": the one fuel is chosen";
    EXPECT_EQ(dlg.FuelNumber(), c.Fuel);
    // The dialog is never shown in this test, so isVisible would be false for each control
    // whatever the rule. isHidden tells whether the control itself was hidden.
    EXPECT_TRUE(dlg.CHPHeatToPowerRatioEC->isHidden()) << c.Kind;
  }
  QStringList boilerFuels;
  for (int n : {29, 30, 31, 32, 33, 34, 35, 40, 52})
    boilerFuels << FuelEntry(n);
  // CHP comes after Geothermal, which hid the ratio field, and before Boilers, so the field has to
  // come back and then go again. The fuels are the same for both kinds.
  Choose(dlg.HeatSourceCB, "CHP");
  EXPECT_EQ(Entries(dlg.FuelCB), boilerFuels);
  EXPECT_EQ(dlg.FuelCB->currentIndex(), -1);
  EXPECT_FALSE(dlg.CHPHeatToPowerRatioEC->isHidden());
  EXPECT_FALSE(dlg.CHPHeatToPowerRatioST->isHidden());
  Choose(dlg.HeatSourceCB, "Boilers");
  EXPECT_EQ(Entries(dlg.FuelCB), boilerFuels);
  EXPECT_TRUE(dlg.CHPHeatToPowerRatioEC->isHidden());
  // the list shows the names, each entry keeps its number
  EXPECT_EQ(dlg.FuelCB->itemText(8), GetV98FuelName(52));
}

TEST_F(OlderCommunityHeatingDialogs, OKShowsEveryFailingCheckInTurn) {
  // The messages in the order in which the checks run. The space before the closing quote in the
  // emission factor text is part of what is compared.
  const QString heat = "Enter a \"Heat fraction\"";
  const QString eff = "Enter a \"Efficiency (%)\"";
  const QString ratio = "Enter a \"CHP heat to power ratio\"";
  const QString name = "Enter a \"Special fuel name\"";
  const QString factor = "Enter a \"Special fuel emission factor \"";
  const struct {
    const char *Kind;
    // The two lists differ only in the ratio message, which belongs to CHP.
    QStringList Messages;
  } cases[] = {{"CHP", {heat, eff, ratio, name, factor}}, {"Boilers", {heat, eff, name, factor}}};
  for (const auto &c : cases) {
    TCommunityHeatingHeatSourceDLG dlg;
    Choose(dlg.HeatSourceCB, c.Kind);
    // Fuel 52 brings in the checks of the special fuel's name and emission factor. The last part
    // of the test has no fuel chosen, and there neither message comes.
    Choose(dlg.FuelCB, GetV98FuelName(52));
    // A name of blanks alone counts as empty, so its message is still expected.
    dlg.SpecialFuelNameEC->setText("   ");
    dlg.show();
    Prompts.Clear();
    QTest::mouseClick(dlg.OKBT, Qt::LeftButton);
    // One click gives the whole list: a failed check does not stop those after it, and the dialog
    // stays open.
    EXPECT_EQ(Prompts.Texts(), c.Messages) << c.Kind;
    for (const auto &e : Prompts.Entries())
      EXPECT_EQ(e.kind, TPromptKind::Plain);
    EXPECT_TRUE(dlg.isVisible()) << c.Kind;
    // filled in, the dialog closes; the primary factor has no check
    dlg.zHeatFractionEC->setText("0.5");
    // Letters after the number do not bring up the efficiency message.
    dlg.EfficiencyEC->setText("80abc");
    // Filled for both kinds, although with Boilers the field is hidden and not checked.
    dlg.CHPHeatToPowerRatioEC->setText("1.2");
    dlg.SpecialFuelNameEC->setText("Tallow");
    dlg.SpecialFuelEmissionFactorEC->setText("0.2");
    Prompts.Clear();
    QTest::mouseClick(dlg.OKBT, Qt::LeftButton);
    EXPECT_TRUE(Prompts.Texts().isEmpty()) << Prompts.Texts().join(", ").toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
  }
  // without a heat source or fuel, the first two messages too; Cancel checks nothing
  TCommunityHeatingHeatSourceDLG dlg;
  dlg.show();
  Prompts.Clear();
  QTest::mouseClick(dlg.OKBT, Qt::LeftButton);
  // With no kind the ratio is not asked for, and with no fuel the special fuel fields are not, so
  // four messages remain.
  EXPECT_EQ(Prompts.Texts(),
            QStringList({"Select a \"Heat-source\"", "Select a \"Fuel\"", heat, eff}));
  Prompts.Clear();
  QTest::mouseClick(dlg.CancelBT, Qt::LeftButton);
  EXPECT_TRUE(Prompts.Texts().isEmpty());
  EXPECT_FALSE(dlg.isVisible());
}

// Only the reference, the two codes and the description vary between networks. The loss factor
// 1.456 and the pumping energy 120.5 are fixed so that the grid's two decimals can be seen: "1.46"
// and "120.50".
TComHeatingNetwork Network(int Index, int Service, int Data, const char *Description) {
  TComHeatingNetwork n;
  n.Index = Index;
  n.Updated = "2013/04/01";
  n.CommunityHeatNetworkVersionNumber = "2";
  n.ValidityEndDate = "2020/12/31";
  n.DateOfInitialOperation = "2011/06/01";
  n.TotalNumberOfDwellingsIncluded = "120";
  n.NumberOfFlats = "80";
  n.NondomesticFloorAreaConnected = "1500";
  n.TotalNumberOfExistingDwellings = "40";
  n.ServiceProvision = Service;
  n.ProvisionalOrActualData = Data;
  n.Year = "2012";
  n.DistributionLossFactor = 1.456;
  n.PumpingElectricalEnergyPerDwelling = 120.5;
  n.NumberOfHeatSources = 3;
  n.Description = Description;
  return n;
}

TEST_F(OlderCommunityHeatingDialogs, TheNetworkGridAndTheDescriptionOfAClickedRow) {
  // The codes are picked to reach each text: service 1, 3 and 4 have names and 9 gives "error";
  // data 1 and 2 have names, 7 and 0 give "error". Networks b and d share reference 502, which the
  // click on row 2 needs. All four are declared before the dialog, so the pointers it is given
  // outlive it.
  const TComHeatingNetwork a = Network(501, 1, 1, "North estate, gas boilers");
  const TComHeatingNetwork b = Network(502, 3, 2, "Riverside CHP");
  const TComHeatingNetwork c = Network(503, 4, 7, "Tower block");
  const TComHeatingNetwork d = Network(502, 9, 0, "Riverside, second phase");
  TCommunityHeatingNetworkDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Community Heating Network Database");
  EXPECT_TRUE(dlg.SavedSystemST->isHidden());
  QTableWidget *grid = dlg.NetworkSG;
  EXPECT_EQ(grid->rowCount(), 2) << "no networks: the heading row and one empty row";
  dlg.FillListAndClearTable({&a, &b, &c, &d});
  // Four networks plus the heading row and the empty last row make six rows.
  ASSERT_EQ(grid->rowCount(), 4 + 2);
  ASSERT_EQ(grid->columnCount(), 15);
  // A cell without an item reads as an empty string, so an absent item and an empty one count as
  // the same.
  auto cell = [grid](int Row, int Column) {
    const QTableWidgetItem *item = grid->item(Row, Column);
    return item ? item->text() : QString();
  };
  QStringList headings;
  for (int col = 0; col < 15; ++col)
    headings << cell(0, col);
  EXPECT_EQ(headings,
            QStringList({"Ref.", "DB Entry Date", "DB Entry Version", "Validity end date",
                         "Date of initial operation", "Total number of dwellings included",
                         "Number of flats", "Non-domestic floor area connected",
                         "Total number of existing dwellings", "Service provision",
                         "Provisional or actual data", "Year", "Distribution loss factor",
                         "Pumping electrical energy per dwelling", "Number of heat sources"}));
  QStringList first;
  for (int col = 0; col < 15; ++col)
    first << cell(1, col);
  EXPECT_EQ(first, QStringList({"501", "2013/04/01", "2", "2020/12/31", "2011/06/01", "120", "80",
                                "1500", "40", "space and water heating",
                                "provisional (estimated) data", "2012", "1.46", "120.50", "3"}));
  const QString services[] = {"space and water heating", "space heating only", "water heating only",
                              "error"};
  const QString data[] = {"provisional (estimated) data", "actual recorded data", "error", "error"};
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(cell(row, 9), services[row - 1]) << row;
    EXPECT_EQ(cell(row, 10), data[row - 1]) << row;
  }
  for (int col = 0; col < 15; ++col)
    EXPECT_TRUE(cell(5, col).isEmpty()) << "the last row is empty";
  EXPECT_GE(grid->columnWidth(5), grid->fontMetrics().horizontalAdvance(headings[5]));

  dlg.show();
  // The click goes to the viewport, where an item view takes its mouse events, at the centre of
  // the row's first cell. The dialog is shown beforehand so that the rows have their places.
  auto click = [grid](int Row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(Row, 0)).center());
  };
  // Rows 2 and 4 both carry reference 502, so a click on one gathers both descriptions, in list
  // order and on separate lines.
  click(2);
  EXPECT_EQ(dlg.NetworkDescriptionMemo->toPlainText(), "Riverside CHP\nRiverside, second phase");
  click(1);
  EXPECT_EQ(dlg.NetworkDescriptionMemo->toPlainText(), "North estate, gas boilers");
  click(5);
  EXPECT_TRUE(dlg.NetworkDescriptionMemo->toPlainText().isEmpty());
  // Row 3 fills the memo first. Without it the memo would still be empty from row 5, and the click
  // on the heading row would prove nothing.
  click(3);
  click(0);
  EXPECT_TRUE(dlg.NetworkDescriptionMemo->toPlainText().isEmpty());
  // a new list replaces the grid
  dlg.FillListAndClearTable({&c});
  // Heading, one network and the empty row: nothing of the earlier six rows may remain.
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(cell(1, 0), "503");
  EXPECT_TRUE(dlg.NetworkDescriptionMemo->toPlainText().isEmpty());
}

} // namespace

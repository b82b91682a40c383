// "Calculate Htb" driven through its widgets: the default rows of a new dwelling and Flush, the
// import from openings (with and without combining, replacing an earlier import), Add and Edit
// through "Junction", the totals, the stored text on OK and on Cancel, and the closing checks
// of "Junction" and "Lintel Type".

#include "../../sapmodel/Sap10ValidDwelling.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap_VarLookups.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uProductDatabasesSingle.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "uThermalBridgeJunctions.h"
#include "ufrmCalculateHtbSAP10.h"
#include "ufrmNewJunction.h"
#include "ufrmSelectThermalBridgeHeadDetail.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using uidlgtest::WhenModal;

namespace {

// Exercises the junction table end to end against a complete dwelling, with message boxes answered
// from a queue and modal dialogs answered by a handler armed before the click that opens them. A
// row travels as text "code|description|length|psi|source|origin" between the dwelling's stored
// text AS 2, the form's Rows() and the grid, and in the stored text a row is followed by the
// separator held in Not. Closing with OK writes the rows back and Cancel does not, while Flush
// sets flag AB 34 at once. Tests that need an empty list set that flag before they open the form,
// because without it a new dwelling gets the default rows.
const QString Not = QString(QChar(JunctionRowSeparator));

// A grid position without an item reads as empty text, so a missing cell fails a comparison and
// does not crash the test.
QString Cell(const QTableWidget *g, int row, int column) {
  const QTableWidgetItem *item = g->item(row, column);
  return item ? item->text() : QString();
}

class HtbTable : public uidlgtest::DialogTest {
protected:
  // The prompt service goes in first so that messages from the later steps are recorded. Table K1
  // has to be loaded before a form opens, since the default rows and the proposed psi values come
  // from it.
  void SetUp() override {
    DialogTest::SetUp();
    SetPromptService(&Prompts);
    Products.emplace();
    (*Products)->LoadTableK1Defaults();
    Valid = std::make_unique<TValidSap10Dwelling>();
  }
  // Takes things down from user to used: the form works on the dwelling, so it goes first. The
  // lintel dialog is one shared instance and is freed here so that its selection does not reach
  // the next test. The prompt service is unset before Prompts itself is destroyed.
  void TearDown() override {
    Form.reset();
    FreeSelectThermalBridgeHeadDetailDlg();
    Valid.reset();
    Products.reset();
    SetPromptService(nullptr);
    DialogTest::TearDown();
  }
  TSAP_10_Dwelling &D() { return Valid->D(); }

  // The dialog shown (not modally) as the editor shows it, its rows loaded.
  TCalculateHtbSAP10Form &Open() {
    // On a second call the new form is built before the assignment destroys the old one, so a test
    // may reopen without Close; the old form then ends without done().
    Form = std::make_unique<TCalculateHtbSAP10Form>(nullptr, D());
    Form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    return *Form;
  }
  // Closes with OK (or Cancel) as the buttons do.
  void Close(int Result) {
    // done() runs the same OK or Cancel handling without a modal loop. The reset afterwards leaves
    // every reference returned by Open() dangling, so copy what is needed before closing.
    Form->done(Result);
    Form.reset();
  }
  // Answers are used in the order the questions come. A first import asks only whether to combine;
  // when imported rows already exist, the question whether to replace them comes first, so two
  // answers are needed. LintelRow 0 is E1 and 1 is E2.
  void ImportWith(int LintelRow, QList<int> Answers) {
    for (int a : Answers)
      Prompts.QueueAnswer(a);
    WhenModal<TSelectThermalBridgeHeadDetailDlg>([LintelRow](TSelectThermalBridgeHeadDetailDlg &d) {
      d.LintelTypeLB->setCurrentRow(LintelRow);
    });
    Form->ImportFromOpeningsBT->click();
  }
  // The valid dwelling's window, 1200 mm by 1050 mm; its door without sizes.
  void SizeTheWindow() {
    // The ASSERT lines leave only this helper when they fail; the calling test carries on with an
    // unsized window.
    TElement *wall = Valid->Element("wall");
    ASSERT_NE(wall, nullptr);
    for (int i = 0; i < wall->GlassCollection->Count(); ++i) {
      auto *o = dynamic_cast<TGlassElementSap10 *>(wall->GlassCollection->Objects(i));
      ASSERT_NE(o, nullptr);
      if (o->SAP10_OpeningType()->OpeningTypeCode() == otcWindow) {
        o->SetmmWide(1200);
        o->SetzmmHeigh(1050);
      }
    }
  }

  TRecordingPromptService Prompts;
  std::optional<TSingletonRef<TProductDatabasesSingle>> Products;
  std::unique_ptr<TValidSap10Dwelling> Valid;
  // Null until Open() and again after Close().
  std::unique_ptr<TCalculateHtbSAP10Form> Form;
};

TEST_F(HtbTable, NewDwellingShowsTheDefaultsUntilFlushed) {
  TCalculateHtbSAP10Form &f = Open();
  EXPECT_EQ(f.windowTitle(), "Calculate Htb");
  const int defaults = JunctionTableLineCount - 4;
  ASSERT_EQ(f.Rows().size(), defaults);
  // The heading takes grid row 0, so Rows().at(n) is shown in grid row n + 1.
  EXPECT_EQ(f.JunctionsSG->rowCount(), 1 + defaults);
  EXPECT_EQ(Cell(f.JunctionsSG, 0, 0), "Junction type");
  EXPECT_TRUE(Cell(f.JunctionsSG, 1, 0).startsWith("E1 Steel lintel"))
      << qPrintable(Cell(f.JunctionsSG, 1, 0));
  EXPECT_TRUE(Cell(f.JunctionsSG, 1, 0).contains("[C]\n   E1"));
  EXPECT_EQ(Cell(f.JunctionsSG, 1, 1),
            Format("%0.3f", TCalculateHtbSAP10Form::TableK1Default("E1")));
  EXPECT_NE(TCalculateHtbSAP10Form::TableK1Default("E1"), 0) << "Table K1 is loaded";
  EXPECT_EQ(f.TotalText(), "0.0000");

  // An empty stored text alone cannot tell a new dwelling from one whose list was emptied on
  // purpose. Flag AB 34 makes that difference, which is why it has to survive the Cancel below.
  f.FlushBT->click();
  EXPECT_TRUE(f.Rows().isEmpty());
  EXPECT_TRUE(D().getAB(34)) << "written at once";
  EXPECT_EQ(Prompts.Texts().last(), "All done.");
  Close(QDialog::Rejected);
  EXPECT_TRUE(D().getAS(2).isEmpty());

  // Cancelled, but the flag stays: no defaults again.
  EXPECT_TRUE(Open().Rows().isEmpty());
  EXPECT_EQ(Form->JunctionsSG->rowCount(), 2) << "heading and one empty row";
  Close(QDialog::Accepted);
  EXPECT_EQ(D().getAS(2), "");
}

TEST_F(HtbTable, FlushTellsTheOpenerTheDwellingChanged) {
  int changes = 0;
  // Flush alters the dwelling while the form is still open, so the opener learns of it through
  // this callback and not from the dialog's result.
  Open().OnDwellingChanged = [&changes] { ++changes; };
  Form->FlushBT->click();
  EXPECT_EQ(changes, 1);
}

TEST_F(HtbTable, ImportFromOpeningsWithoutCombining) {
  SizeTheWindow();
  D().SetAB(34, true); // start from an empty list
  Open();
  ImportWith(1, {pbNo});
  // The window gives three rows; the door (no sizes) three of length 0.
  ASSERT_EQ(Form->Rows().size(), 6);
  // Expected rows of the window in import order: sill, lintel, jambs. Sill and lintel take the
  // width, 1200 mm = 1.2 m; the jambs count both sides, 2 x 1050 mm = 2.1 m. E2 is the lintel type
  // chosen in row 1.
  const struct {
    const char *Code;
    const char *Length;
  } window[] = {{"E3", "1.2000"}, {"E2", "1.2000"}, {"E4", "2.1000"}};
  int found = 0;
  // Without combining, each opening gives three consecutive rows starting with its sill, so the
  // loop steps by three. A sill of length 0 marks the group of the unsized door.
  for (int i = 0; i < Form->Rows().size(); i += 3) {
    const TJunctionRow sill = TJunctionRow::Parse(Form->Rows().at(i));
    if (sill.Length == 0)
      continue;
    ++found;
    for (int k = 0; k < 3; ++k) {
      const QStringList f = Form->Rows().at(i + k).split('|');
      EXPECT_EQ(f.at(0), window[k].Code);
      EXPECT_EQ(f.at(2), window[k].Length);
      EXPECT_EQ(f.at(4), "0") << "government approved";
      EXPECT_EQ(f.at(5), "2") << "imported";
      EXPECT_EQ(f.at(3), Format("%0.4f", GetJunctionPsiValue(window[k].Code, 1)));
    }
  }
  // Without this count the test would also pass if every group had been skipped as unsized.
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Prompts.Texts().last(), "All done.");

  // Again, replacing the first import: one set.
  ImportWith(1, {pbYes, pbNo});
  // Yes to replacing drops the six imported rows before six new ones arrive; No to combining keeps
  // three rows for each opening.
  EXPECT_EQ(Form->Rows().size(), 6);
  EXPECT_TRUE(
      Prompts.Texts().contains("Would you like to replace the previous imported openings?"));

  // Again, keeping it: two sets.
  ImportWith(0, {pbNo, pbNo});
  EXPECT_EQ(Form->Rows().size(), 12);
  // The kept rows fill positions 0 to 5 and the new set follows: 6 is its first sill and 7 the
  // lintel beside it.
  EXPECT_EQ(Form->Rows().at(7).section('|', 0, 0), "E1") << "the first lintel type";

  // Copied because Close() destroys the form that holds the list.
  const QStringList rows = Form->Rows();
  Close(QDialog::Accepted);
  EXPECT_EQ(D().getAS(2), JoinJunctionList(rows));
  // Rows of length 0 are counted too: six of the twelve belong to the door.
  EXPECT_EQ(D().getNumberOfThermalBridges(), 12);
}

TEST_F(HtbTable, ImportCombinedGivesThreeRows) {
  SizeTheWindow();
  D().SetAB(34, true);
  Open();
  ImportWith(0, {pbYes});
  // Combining adds up the lengths by kind, so two openings still give three rows. The unsized door
  // adds 0, which leaves the window's own 1.2 m, 1.2 m and 2.1 m.
  ASSERT_EQ(Form->Rows().size(), 3);
  EXPECT_EQ(Form->Rows().at(0).section('|', 0, 2), "E3|Openings sills|1.2000");
  EXPECT_EQ(Form->Rows().at(1).section('|', 0, 2), "E1|Openings lintels|1.2000");
  EXPECT_EQ(Form->Rows().at(2).section('|', 0, 2), "E4|Openings jambs|2.1000");
}

TEST_F(HtbTable, CancelledLintelTypeImportsNothing) {
  D().SetAB(34, true);
  Open();
  // A lintel type is selected before cancelling, so it is the Cancel that stops the import and not
  // a missing selection. No answer is queued because no question may be asked.
  WhenModal<TSelectThermalBridgeHeadDetailDlg>(
      [](TSelectThermalBridgeHeadDetailDlg &d) { d.LintelTypeLB->setCurrentRow(0); },
      QDialog::Rejected);
  Form->ImportFromOpeningsBT->click();
  EXPECT_TRUE(Form->Rows().isEmpty());
  EXPECT_TRUE(Prompts.Texts().isEmpty());
}

TEST_F(HtbTable, LintelTypeNeedsASelection) {
  TSelectThermalBridgeHeadDetailDlg &d = SelectThermalBridgeHeadDetailDlg();
  EXPECT_EQ(&d, &SelectThermalBridgeHeadDetailDlg()) << "one shared instance";
  EXPECT_EQ(d.windowTitle(), "Lintel Type");
  EXPECT_EQ(d.LintelTypeLB->item(0)->text(),
            "E1, steel lintel with perforated base  - psi-value 0.50. ");
  EXPECT_EQ(d.LintelTypeLB->item(1)->text(), "E2, other lintels - psi-value  0.30.");
  d.LintelTypeLB->setCurrentRow(-1);
  // The dialog must be visible before done(), since staying visible is how a refused OK is
  // recognised.
  d.show();
  d.done(QDialog::Accepted);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Prompts.Texts(), QStringList{"Please select the type of lintel to use."});
  d.LintelTypeLB->setCurrentRow(1);
  d.done(QDialog::Accepted);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.LintelCode(), "E2");
}

TEST_F(HtbTable, AddedRowAndItsTotal) {
  D().SetAB(34, true);
  Open();
  WhenModal<TNewJunctionForm>([](TNewJunctionForm &j) {
    j.SelectCode("E5");
    // The stored source number is one less than the list index, because index 0 is the SAP
    // default: index 2 is stored as 1.
    j.SourceOfValueCB->setCurrentIndex(2);
    j.LengthEC->setText("2.5");
    j.AchievedEC->setText("0.05");
    j.DescriptionEC->setText("Ground floor edge");
  });
  Form->AddBT->click();
  ASSERT_EQ(Form->Rows().size(), 1);
  // Length and psi are stored with four decimals though the grid shows three. The last field is
  // the origin: 0 for a row typed in, 2 for an imported one.
  EXPECT_EQ(Form->Rows().at(0), "E5|Ground floor edge|2.5000|0.0500|1|0");
  EXPECT_EQ(Cell(Form->JunctionsSG, 1, 2), "0.050");
  EXPECT_EQ(Cell(Form->JunctionsSG, 1, 3), "2.500");
  // The last column is length times psi: 2.5 x 0.05 = 0.125.
  EXPECT_EQ(Cell(Form->JunctionsSG, 1, 4), "0.125");
  EXPECT_EQ(Form->TotalST->text(), "0.1250");
  EXPECT_TRUE(Cell(Form->JunctionsSG, 1, 0).contains("[NGA]"));
  EXPECT_EQ(Form->JunctionsSG->currentRow(), 1) << "the new row is selected";

  QString total;
  Close(QDialog::Accepted);
  // The separator ends a row and does not just divide two, so it is there even after a single row.
  EXPECT_EQ(D().getAS(2), "E5|Ground floor edge|2.5000|0.0500|1|0" + Not);
}

TEST_F(HtbTable, StoredRowReadsBackAndEditKeepsThreeDecimals) {
  D().SetAS(2, "E3|Sill|1.2000|0.0400|0|2" + Not);
  Open();
  ASSERT_EQ(Form->Rows().size(), 1);
  EXPECT_EQ(Cell(Form->JunctionsSG, 1, 3), "1.200");
  // 1.2 x 0.04 = 0.048, computed from the stored row without any edit.
  EXPECT_EQ(Form->TotalST->text(), "0.0480");

  // A row with more decimals than the form shows: edited and OK'd unchanged.
  D().SetAS(2, "E4|Jamb|2.12345|0.05678|2|2" + Not);
  Open();
  QString shownPsi;
  WhenModal<TNewJunctionForm>([&shownPsi](TNewJunctionForm &j) {
    EXPECT_EQ(j.SelectedCode(), "E4");
    EXPECT_EQ(j.LengthEC->text(), "2.123");
    shownPsi = j.AchievedEC->text();
    EXPECT_EQ(j.SourceOfValueCB->currentIndex(), 3);
    EXPECT_EQ(j.DescriptionEC->text(), "Jamb");
  });
  Form->EditBT->click();
  EXPECT_EQ(shownPsi, "0.057") << "the row's psi, not a proposal";
  // Confirming the edit form takes over the rounded texts it shows: 2.12345 becomes 2.123 and is
  // kept as 2.1230, 0.05678 becomes 0.0570. Opening a row and pressing OK can therefore change its
  // value.
  EXPECT_EQ(Form->Rows(), QStringList{"E4|Jamb|2.1230|0.0570|2|2"}) << "origin kept";

  // Delete removes the selected row at once.
  Form->DeleteBT->click();
  EXPECT_TRUE(Form->Rows().isEmpty());
  Form->DeleteBT->click(); // nothing selected: nothing happens
  Close(QDialog::Rejected);
  EXPECT_EQ(D().getAS(2), "E4|Jamb|2.12345|0.05678|2|2" + Not) << "Cancel stores nothing";
}

TEST_F(HtbTable, JunctionFormClosingChecks) {
  TCalculateHtbSAP10Form &f = Open();
  TNewJunctionForm &j = *f.NewJunctionForm();
  EXPECT_EQ(j.windowTitle(), "Junction");
  EXPECT_EQ(j.zSAPVersionStr->text(), D().getSAPVersionStr());
  EXPECT_EQ(j.SourceOfValueCB->itemText(0), "SAP Default (Table K1)");
  EXPECT_EQ(j.SourceOfValueCB->count(), 4);
  EXPECT_EQ(j.JunctionTypeCB->itemText(0), "Junctions with an external wall");
  EXPECT_EQ(j.JunctionTypeCB->findText("   E-1 other type 1"), -1) << "no placeholders";
  EXPECT_GE(j.JunctionTypeCB->findText("   E23", Qt::MatchStartsWith), 0)
      << "SAP 2012 junctions for a SAP 10 dwelling";

  const struct {
    const char *Name;
    const char *Code;
    int Source;
    const char *Length;
    QStringList Messages;
  } cases[] = {
      {"no source", "E3", -1, "1", {"Enter a \"Detail length\" and select a \"Source of value\""}},
      {"negative length",
       "E3",
       1,
       "-1",
       {"Enter a \"Detail length\" and select a \"Source of value\""}},
      {"a heading", "-1", 1, "1", {"Select a junction type."}},
      {"both",
       "-1",
       -1,
       "1",
       {"Enter a \"Detail length\" and select a \"Source of value\"", "Select a junction type."}},
      {"empty length is 0", "E3", 1, "", {}},
  };
  // One form serves all cases, so each pass sets every input again and clears the recorded
  // messages. The case "both" shows that the checks do not stop at the first failure: one OK
  // reports both messages.
  for (const auto &c : cases) {
    Prompts.Clear();
    j.show();
    j.SelectCode(c.Code);
    // Index 0 is a group heading, which carries no junction and must be refused as a choice.
    if (QString(c.Code) == "-1")
      j.JunctionTypeCB->setCurrentIndex(0);
    j.SourceOfValueCB->setCurrentIndex(c.Source);
    j.LengthEC->setText(c.Length);
    j.done(QDialog::Accepted);
    EXPECT_EQ(Prompts.Texts(), c.Messages) << c.Name;
    EXPECT_EQ(j.isVisible(), !c.Messages.isEmpty()) << c.Name;
    j.done(QDialog::Rejected);
    EXPECT_FALSE(j.isVisible()) << "Cancel always closes: " << c.Name;
  }
}

TEST_F(HtbTable, JunctionFormProposesTheTableK1Psi) {
  TNewJunctionForm &j = *Open().NewJunctionForm();
  j.SourceOfValueCB->setCurrentIndex(0);
  j.SelectCode("E2");
  EXPECT_EQ(j.AchievedEC->text(), Format("%0.3f", TCalculateHtbSAP10Form::TableK1Default("E2")));
  EXPECT_FALSE(j.AchievedEC->isEnabled()) << "SAP default: not typed";
  j.AchievedEC->setText("9");
  // Changing the source proposes the table value again and so overwrites the typed 9; from here on
  // the field can be edited.
  j.SourceOfValueCB->setCurrentIndex(1);
  EXPECT_EQ(j.AchievedEC->text(), Format("%0.3f", TCalculateHtbSAP10Form::TableK1Default("E2")));
  EXPECT_TRUE(j.AchievedEC->isEnabled());
  j.JunctionTypeCB->setCurrentIndex(0); // a heading proposes nothing
  EXPECT_EQ(j.AchievedEC->text(), Format("%0.3f", TCalculateHtbSAP10Form::TableK1Default("E2")));
}

TEST_F(HtbTable, OpenerGetsTheTotal) {
  D().SetAS(2, "E3|Sill|2.5000|0.0500|0|2" + Not);
  QString total;
  WhenModal<TCalculateHtbSAP10Form>([](TCalculateHtbSAP10Form &) {});
  EXPECT_TRUE(CalculateHtb(nullptr, D(), total));
  // 2.5 x 0.05 = 0.125, given with four decimals.
  EXPECT_EQ(total, "0.1250");
  WhenModal<TCalculateHtbSAP10Form>([](TCalculateHtbSAP10Form &) {}, QDialog::Rejected);
  // Emptied so that the check below proves that Cancel leaves the caller's text alone.
  total.clear();
  EXPECT_FALSE(CalculateHtb(nullptr, D(), total));
  EXPECT_TRUE(total.isEmpty());
}

TEST_F(HtbTable, Screenshots) {
  SizeTheWindow();
  D().SetAB(34, true);
  Open();
  ImportWith(1, {pbNo});
  Form->resize(1280, 800);
  // Lets the pending resize and paint events run, so that the picture shows the final layout.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form->grab().save(vuvtest::ScreenshotDir() + "/CalculateHtb.png"));
  TNewJunctionForm &j = *Form->NewJunctionForm();
  j.SelectCode("E3");
  j.SourceOfValueCB->setCurrentIndex(1);
  j.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(j.grab().save(vuvtest::ScreenshotDir() + "/NewJunction.png"));
  j.hide();
  TSelectThermalBridgeHeadDetailDlg &l = SelectThermalBridgeHeadDetailDlg();
  l.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(l.grab().save(vuvtest::ScreenshotDir() + "/LintelType.png"));
  l.hide();
}

} // namespace

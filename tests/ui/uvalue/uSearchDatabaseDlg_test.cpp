/*
 * Checks the search dialog that steps through the category and product lists of another dialog.
 * The fixture wires it to a materials editor by hand, handing over both list boxes and a callback
 * that refills the products, so a hit shows up as the editor's current lines. Find sets the
 * options and presses a button, and Chosen reads the result back. One test goes through the
 * product picker instead, where inactive products are left out.
 */
#include "MaterialsDatabaseTestHelpers.h"
#include "TestSupport.h"
#include "uSearchDatabaseDlg.h"
#include "uUvalueDatabaseDialog.h"
#include "uzUvalueEditDatabaseDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using matdbtest::MaterialsDatabaseTest;
using uidlgtest::WhenModal;

namespace {

// Searches the materials editor's lists, as "Search database..." does.
class SearchDatabase : public MaterialsDatabaseTest {
protected:
  void SetUp() override {
    MaterialsDatabaseTest::SetUp();
    AddCategory(10, "A boards");
    AddCategory(20, "B linings");
    AddCategory(30, "C empty");
    AddCategory(40, "D more");
    // Four names match "plasterboard" when case is ignored: two in one category, one in capitals
    // and one inactive. The category without products lies between matches, so a walk has to cross
    // it.
    AddProduct(10, "Chipboard", 18);
    AddProduct(10, "Plasterboard standard", 12.5);
    AddProduct(10, "Plasterboard wallboard", 15);
    AddProduct(20, "Lining", 9);
    AddProduct(20, "PLASTERBOARD 12.5mm", 12.5);
    AddProduct(40, "Render", 20);
    AddProduct(40, "Plasterboard old", 9.5, false);
    FEditor = std::make_unique<TzUvalueEditDatabaseDialog>();
    FEditor->show();
    FSearch = std::make_unique<TSearchDatabaseDlg>(FEditor.get());
    FSearch->CallingCategoryListBox = FEditor->CategoryLB;
    FSearch->CallingProductListBox = FEditor->ProductLB;
    FSearch->CallingDlg = FEditor.get();
    FSearch->SetActiveOnly(false);
    // Changing the category has to reload the product list, and the search does that through the
    // editor's own handler.
    FSearch->RefillProducts = [this] { FEditor->CategoryChosen(); };
    FSearch->show();
  }
  void TearDown() override {
    // The search dialog was built on the editor and points at its list boxes, so it has to go
    // first.
    FSearch.reset();
    FEditor.reset();
    MaterialsDatabaseTest::TearDown();
  }
  // Category display name / product display name of the lines chosen in the editor.
  QString Chosen() const {
    const QListWidgetItem *c = FEditor->CategoryLB->currentItem();
    const QListWidgetItem *p = FEditor->ProductLB->currentItem();
    return (c ? c->text() : QString("-")) + " / " + (p ? p->text() : QString("-"));
  }
  // Every option is set on each call, so nothing carries over from an earlier search but the
  // position reached.
  void Find(const QString &text, bool first, bool back = false, bool ignoreCase = true) {
    FSearch->SearchTextEC->setText(text);
    (back ? FSearch->BackRB : FSearch->FowardRB)->setChecked(true);
    FSearch->IgnoreCaseCB->setChecked(ignoreCase);
    QTest::mouseClick(first ? FSearch->FindFirstBT : FSearch->FindNextBT, Qt::LeftButton);
  }
  std::unique_ptr<TzUvalueEditDatabaseDialog> FEditor;
  std::unique_ptr<TSearchDatabaseDlg> FSearch;
};

TEST_F(SearchDatabase, FindFirstThenNextWalksEveryMatchInCategoryOrder) {
  Find("plasterboard", true);
  EXPECT_EQ(Chosen(), "A boards / Plasterboard standard 12.50mm");
  Find("plasterboard", false); // the very next line of the same category
  EXPECT_EQ(Chosen(), "A boards / Plasterboard wallboard 15.00mm");
  Find("plasterboard", false); // upper case matches with "Ignore case"
  EXPECT_EQ(Chosen(), "B linings / PLASTERBOARD 12.5mm 12.50mm");
  Find("plasterboard", false); // past the empty category; inactive products count here
  EXPECT_EQ(Chosen(), "D more / Plasterboard old 9.50mm");
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  // The fifth search has no match left: it prompts instead of starting again at the top, and both
  // buttons stay usable.
  Find("plasterboard", false);
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Reached the end of the database."});
  EXPECT_TRUE(FSearch->FindFirstBT->isEnabled());
  EXPECT_TRUE(FSearch->FindNextBT->isEnabled());
}

TEST_F(SearchDatabase, CaseDirectionAndNumbers) {
  // Case-sensitive: every name has a capital P, and the upper-case one is passed over.
  Find("plasterboard", true, false, false);
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Reached the end of the database."});
  Find("Plasterboard", true, false, false);
  EXPECT_EQ(Chosen(), "A boards / Plasterboard standard 12.50mm");
  // Two steps reach the last category: the first stops at the wallboard, the second passes over
  // the capitals in B linings.
  Find("Plasterboard", false, false, false);
  Find("Plasterboard", false, false, false);
  EXPECT_EQ(Chosen(), "D more / Plasterboard old 9.50mm");

  // Backwards, the first search starts from the end, so the matches come in reverse order.
  Find("plasterboard", true, true);
  EXPECT_EQ(Chosen(), "D more / Plasterboard old 9.50mm");
  Find("plasterboard", false, true);
  EXPECT_EQ(Chosen(), "B linings / PLASTERBOARD 12.5mm 12.50mm");
  Find("plasterboard", false, true);
  EXPECT_EQ(Chosen(), "A boards / Plasterboard wallboard 15.00mm");

  // Digits also match the list position in braces: Render is at index 6 of the list.
  ASSERT_EQ(UvalueProductsList[6]->Name, "Render");
  // No displayed name or thickness contains a 6, so only the position can match. Render is the
  // sixth product added, which would make it 5 by order of adding, hence the check of the index
  // first.
  Find("6", true);
  EXPECT_EQ(Chosen(), "D more / Render 20.00mm");
}

TEST_F(SearchDatabase, EmptyTextIsRefused) {
  // A row other than the first is chosen so that a search restarting from the top would be
  // noticed.
  FEditor->CategoryLB->setCurrentRow(1);
  Find("", true);
  Find("", false);
  EXPECT_EQ(FPrompts.Texts(), QStringList({"Please enter the text you want to search for.",
                                           "Please enter the text you want to search for."}));
  EXPECT_EQ(FEditor->CategoryLB->currentRow(), 1);
}

TEST_F(SearchDatabase, ThePickersSearchPassesOverInactiveProducts) {
  TUvalueDatabaseDialog picker;
  picker.show();
  ASSERT_TRUE(picker.SearchBT->isEnabled());
  WhenModal<TSearchDatabaseDlg>([](TSearchDatabaseDlg &dlg) {
    EXPECT_TRUE(dlg.ActiveOnly());
    dlg.SearchTextEC->setText("plasterboard");
    // Searching backwards would meet the inactive "Plasterboard old" in D more first; landing in B
    // linings shows that it was skipped.
    dlg.BackRB->setChecked(true);
    QTest::mouseClick(dlg.FindFirstBT, Qt::LeftButton);
    // A hit leaves the search open, ready for the next one.
    EXPECT_TRUE(dlg.isVisible());
  });
  QTest::mouseClick(picker.SearchBT, Qt::LeftButton);
  EXPECT_EQ(picker.CategoryLB->currentItem()->text(), "B linings");
  EXPECT_EQ(picker.ProductLB->currentItem()->text(), "PLASTERBOARD 12.5mm 12.50mm");
}

TEST_F(SearchDatabase, Screenshot) {
  FSearch->SearchTextEC->setText("plasterboard");
  EXPECT_TRUE(FSearch->grab().save(vuvtest::ScreenshotDir() + "/materials_search.png"));
}

} // namespace

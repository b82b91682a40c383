// The "XML Compare" window on real widgets: the counts list, the colours, the differences
// filter and the search, files chosen or dropped on a side box, a comparison that fails, and the
// subtree's names as text.

#include "ToolTestSupport.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uXmlCompareModel.h"
#include "ufrmXmlCompare.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

using namespace tooltest;

namespace {

// Drives a real TfrmXmlCompare through its actions, boxes and key presses, and checks what its
// model, counts list, labels and tree then hold. Each test gets its own window, usually fills it
// through Compare(), and looks rows up by element name with Row() and Cell(). The second side's
// text is what starts the comparison, so both documents must be loaded before rows can be looked
// up. Prompts go to a recording service and file dialogs to scoped seams, so the tests can read a
// message or supply a file name without a user. Most of them use the pair Document1 and Document2,
// whose few deliberate differences fix the expected counts, colours and row lists.
const char *const Document1 = "<SAP-Report><Energy-Assessment><Rating>80</Rating>"
                              "</Energy-Assessment><SAP10-Data><SAP-Property-Details>"
                              "<Area>1.0</Area><Height>2.5</Height><Name>House</Name>"
                              "<SAP-Openings><SAP-Opening><Width>1</Width></SAP-Opening>"
                              "<SAP-Opening><Width>2</Width></SAP-Opening></SAP-Openings>"
                              "<Gone>1</Gone></SAP-Property-Details></SAP10-Data></SAP-Report>";
// Against Document1: Rating 80 became 81, Area 1.0 became 1, Height 2.5 became 2.6, Gone was
// dropped and New was added. Changing any of these shifts the counts, the filtered names and the
// total of 15 rows expected further down.
const char *const Document2 = "<SAP-Report><Energy-Assessment><Rating>81</Rating>"
                              "</Energy-Assessment><SAP10-Data><SAP-Property-Details>"
                              "<Area>1</Area><Height>2.6</Height><Name>House</Name>"
                              "<SAP-Openings><SAP-Opening><Width>1</Width></SAP-Opening>"
                              "<SAP-Opening><Width>2</Width></SAP-Opening></SAP-Openings>"
                              "<New>1</New></SAP-Property-Details></SAP10-Data></SAP-Report>";

// The window is built in SetUp, after the members below are initialised, so the recording prompt
// service is already in place when its constructor runs.
class XmlCompareWindow : public ::testing::Test {
protected:
  void SetUp() override {
    W = std::make_unique<TfrmXmlCompare>();
    W->show();
  }
  TXmlCompareModel &M() { return *W->Model(); }
  // The row whose File 1 (else File 2) name is Name, the n-th of them.
  QModelIndex Row(const QString &Name, int n = 0) {
    // Stays invalid when no row matches. It is a plain QModelIndex, so it must be looked up again
    // after anything that rebuilds the model.
    QModelIndex found;
    // The order of the tests in the condition matters: n is lowered only on a row whose name
    // matches, and no longer once a row is found. With n = 1 the first match lowers it to 0 and
    // the second match is returned.
    ForEachRow(W->Tree(), [&](const QModelIndex &i) {
      const TXMLNodeObject *p = TXmlCompareModel::PairOf(i);
      if (!found.isValid() && p->Name() == Name && n-- == 0)
        found = i;
    });
    return found;
  }
  // Moves to another column of the same row. The parent has to be passed on, because a row number
  // is unique only among its siblings.
  QModelIndex Cell(const QModelIndex &Row, int Column) {
    return M().index(Row.row(), Column, Row.parent());
  }
  // Gives each line of the counts list as "caption=count", so one comparison checks captions,
  // numbers and their order together.
  QStringList CountRows() {
    QStringList rows;
    for (int i = 0; i < W->CountsList()->topLevelItemCount(); ++i)
      rows << W->CountsList()->topLevelItem(i)->text(0) + "=" +
                  W->CountsList()->topLevelItem(i)->text(1);
    return rows;
  }
  // Lists the names of the rows a filter leaves, parents before their children. A name appears as
  // often as its rows do, which lets a test tell one SAP-Opening from two.
  QStringList VisibleNames() {
    QStringList names;
    ForEachRow(W->Tree(), [&](const QModelIndex &i) {
      if (RowIsVisible(W->Tree(), i))
        names << TXmlCompareModel::PairOf(i)->Name();
    });
    return names;
  }
  // On a fresh window the first call only stores its text; the second finds both sides filled and
  // runs the comparison.
  void Compare(const QString &A, const QString &B) {
    W->LoadFile1AsString(A, "Source XML");
    W->LoadFile2AsString(B, "Generated XML");
  }

  // The order of these three members is a rule: the scope needs the service's address, and
  // destruction runs backwards, so the window goes first, then the scope, then the service it
  // points to.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
  std::unique_ptr<TfrmXmlCompare> W;
};

} // namespace

TEST_F(XmlCompareWindow, StartsEmptyWithRefreshDisabled) {
  EXPECT_EQ(W->windowTitle(), "XML Compare");
  EXPECT_TRUE(W->File1Box()->text().isEmpty());
  EXPECT_TRUE(W->File2Box()->text().isEmpty());
  EXPECT_EQ(W->CountsList()->topLevelItemCount(), 0);
  EXPECT_TRUE(W->FilterLabel()->text().isEmpty());
  EXPECT_FALSE(W->actRefresh->isEnabled());
  EXPECT_TRUE(W->DragDropEnabled());
  EXPECT_EQ(M().rowCount(), 0);
  QStringList items;
  for (int i = 0; i < W->SearchBox()->count(); ++i)
    items << W->SearchBox()->itemText(i);
  // The order counts as well as the names: the search test further down picks "SAP-Openings" from
  // the popup by its position, 3, with the blank entry at 0.
  EXPECT_EQ(items, (QStringList{"", "SAP-Property-Details", "SAP-Floor-Dimensions", "SAP-Openings",
                                "SAP-Roofs", "SAP-Walls", "SAP-Opening-Types", "SAP-Lighting",
                                "SAP-Thermal-Bridges", "SAP-Ventilation", "SAP-Heating",
                                "SAP-Community-Heating-Systems"}));
  EXPECT_EQ(W->OptionsBox()->currentText(), "All");
}

TEST_F(XmlCompareWindow, OneSideAloneComparesNothingUntilTheOtherHoldsText) {
  W->LoadFile1AsString(Document1, "Source XML");
  EXPECT_FALSE(W->actRefresh->isEnabled());
  EXPECT_EQ(M().rowCount(), 0);
  // isVisibleTo asks whether the group itself is hidden within the window, whatever the state of
  // the window on the screen.
  EXPECT_FALSE(W->DifferencesGroup()->isVisibleTo(W.get()));
  W->LoadFile2AsString(Document1, "Generated XML");
  EXPECT_TRUE(W->actRefresh->isEnabled());
  // The one top-level row is the pair of the two root elements; everything else hangs below it.
  EXPECT_EQ(M().rowCount(), 1);
  EXPECT_EQ(W->File1Box()->text(), "Source XML");
  EXPECT_EQ(W->File2Box()->text(), "Generated XML");
}

TEST_F(XmlCompareWindow, IdenticalDocumentsCountNothingAndTheDifferencesFilterHidesEveryRow) {
  Compare(Document1, Document1);
  EXPECT_EQ(W->CountsList()->topLevelItemCount(), 0);
  EXPECT_TRUE(W->DifferencesGroup()->isVisibleTo(W.get()));
  ForEachRow(W->Tree(), [&](const QModelIndex &i) {
    for (int c = 0; c < TXmlCompareModel::ColumnCount; ++c) {
      const QModelIndex cell = Cell(i, c);
      // The assessment keeps its background even when both sides agree, so its cells are left out
      // of the check that equal rows have no colour.
      if (TXmlCompareModel::PairOf(cell)->Status() != vcEnergyAssessmentGroup) {
        EXPECT_FALSE(M().data(cell, Qt::BackgroundRole).isValid());
      }
    }
  });
  // Taken before the filter goes on, to prove that switching it off brings back the same number of
  // rows.
  const int all = VisibleRowCount(W->Tree());
  W->DifferencesSwitch()->setChecked(true);
  EXPECT_EQ(W->DifferencesSwitch()->text(), "Showing Differences");
  EXPECT_EQ(W->FilterLabel()->text(), "Showing Differences");
  // Even the root goes: an ancestor is kept for the sake of a differing descendant, and here there
  // is none.
  EXPECT_EQ(VisibleRowCount(W->Tree()), 0);
  // Search and the differences filter exclude each other, so the search controls stay disabled
  // until the switch is off again.
  EXPECT_FALSE(W->SearchBox()->isEnabled());
  EXPECT_FALSE(W->actSearch->isEnabled());
  W->DifferencesSwitch()->setChecked(false);
  EXPECT_EQ(W->DifferencesSwitch()->text(), "Showing All Elements");
  EXPECT_TRUE(W->FilterLabel()->text().isEmpty());
  EXPECT_EQ(VisibleRowCount(W->Tree()), all);
  EXPECT_TRUE(W->SearchBox()->isEnabled());
}

TEST_F(XmlCompareWindow, CountsColoursAndTheValueColumns) {
  Compare(Document1, Document2);
  // Height is the different value, Area the number format, New is missing in File 1 and Gone in
  // File 2. Rating differs too, 80 against 81, but lies inside the assessment, so the first count
  // stays at 1.
  EXPECT_EQ(CountRows(), (QStringList{"Different Values=1", "Num Format Different=1",
                                      "Nodes missing in File 1=1", "Nodes missing in File 2=1"}));
  // Columns 0 and 1 hold the names of the two sides, 2 and 3 their values. 1.0 and 1 are the same
  // number written differently, so both texts are shown, in blue instead of the red of a real
  // difference.
  const QModelIndex area = Row("Area");
  EXPECT_EQ(M().data(Cell(area, 2)).toString(), "1.0");
  EXPECT_EQ(M().data(Cell(area, 3)).toString(), "1");
  EXPECT_EQ(M().data(Cell(area, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
  const QModelIndex height = Row("Height");
  EXPECT_EQ(M().data(Cell(height, 3), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // Values that agree leave the second value column empty.
  EXPECT_EQ(M().data(Cell(Row("Name"), 2)).toString(), "House");
  EXPECT_EQ(M().data(Cell(Row("Name"), 3)).toString(), "");
  EXPECT_FALSE(M().data(Cell(Row("Name"), 2), Qt::ForegroundRole).isValid());
  // A missing node's cell on its missing side is wheat.
  const QModelIndex gone = Row("Gone");
  EXPECT_EQ(M().data(Cell(gone, 1), Qt::BackgroundRole).value<QColor>(), QColor(245, 222, 179));
  // The side that does have the node keeps no background, so the colour alone tells which file
  // lacks it.
  EXPECT_FALSE(M().data(Cell(gone, 0), Qt::BackgroundRole).isValid());
  const QModelIndex added = Row("New");
  EXPECT_EQ(M().data(Cell(added, 0), Qt::BackgroundRole).value<QColor>(), QColor(245, 222, 179));
  EXPECT_EQ(M().data(Cell(added, 0)).toString(), "");
  EXPECT_EQ(M().data(Cell(added, 1)).toString(), "New");
  // A pair with children is purple in its value columns.
  EXPECT_EQ(M().data(Cell(Row("SAP-Openings"), 2), Qt::ForegroundRole).value<QColor>(),
            QColor(128, 0, 128));
  // The assessment is silver throughout, collapsed, and never counted.
  const QModelIndex assessment = Row("Energy-Assessment");
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(M().data(Cell(assessment, c), Qt::BackgroundRole).value<QColor>(),
              QColor(192, 192, 192));
  EXPECT_FALSE(W->Tree()->isExpanded(assessment));
  EXPECT_TRUE(W->Tree()->isExpanded(Row("SAP-Openings")));
  // The caption names what the next trigger will do. It offers to collapse although the assessment
  // is already closed, as the rest of the tree is open.
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
  SaveScreenshot(W.get(), "XmlCompare");
}

TEST_F(XmlCompareWindow, TheDifferencesFilterShowsDifferencesWithTheirAncestorsOnly) {
  Compare(Document1, Document2);
  W->DifferencesSwitch()->setChecked(true);
  // Area is absent because a different number format alone does not pass the filter, and the
  // assessment is absent although its Rating differs.
  EXPECT_EQ(VisibleNames(), (QStringList{"SAP-Report", "SAP10-Data", "SAP-Property-Details",
                                         "Height", "Gone", "New"}));
}

TEST_F(XmlCompareWindow, ASearchPickedFromTheListShowsDescendantsATypedOneDoesNot) {
  Compare(Document1, Document2);
  QLineEdit *edit = W->SearchBox()->lineEdit();
  // Typing alone does not search.
  QTest::keyClicks(edit, "SAP-Openings");
  // All the rows of the merged tree, including Rating under the collapsed assessment: a row counts
  // as visible unless a filter hides it, whether or not its parent is open.
  EXPECT_EQ(VisibleRowCount(W->Tree()), 15);
  EXPECT_TRUE(W->FilterLabel()->text().isEmpty());
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(W->FilterLabel()->text(), "Filtering on Search");
  // Return on typed text keeps the matching row and its ancestors, but not the two SAP-Opening
  // rows below it.
  EXPECT_EQ(VisibleNames(),
            (QStringList{"SAP-Report", "SAP10-Data", "SAP-Property-Details", "SAP-Openings"}));

  // The same item picked from the list.
  W->SearchBox()->showPopup();
  QAbstractItemView *list = W->SearchBox()->view();
  // Position 3 in the fixed list of search items; the assertion below stops the test if that list
  // has been reordered.
  const QModelIndex item = list->model()->index(3, 0);
  ASSERT_EQ(item.data().toString(), "SAP-Openings");
  list->setCurrentIndex(item);
  // The box already reads "SAP-Openings", so the wider result must come from the act of picking,
  // not from a change of text.
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(W->SearchBox()->currentText(), "SAP-Openings");
  EXPECT_EQ(VisibleNames(),
            (QStringList{"SAP-Report", "SAP10-Data", "SAP-Property-Details", "SAP-Openings",
                         "SAP-Opening", "Width", "SAP-Opening", "Width"}));

  // "Clear Search" shows every row again and keeps the selected row.
  SelectRow(W->Tree(), Row("SAP-Openings"));
  // The selection is compared by name afterwards, so it is the pair that must survive, not a
  // particular index.
  W->actClearSearch->trigger();
  EXPECT_TRUE(W->SearchBox()->currentText().isEmpty());
  EXPECT_TRUE(W->FilterLabel()->text().isEmpty());
  EXPECT_EQ(VisibleRowCount(W->Tree()), 15);
  EXPECT_EQ(TXmlCompareModel::PairOf(W->Tree()->currentIndex())->Name(), "SAP-Openings");
}

TEST_F(XmlCompareWindow, TreeExpandTogglesItsCaption) {
  Compare(Document1, Document2);
  W->actTreeExpand->trigger();
  EXPECT_EQ(W->actTreeExpand->text(), "Expand Tree");
  EXPECT_EQ(W->actTreeExpand->toolTip(), "Expand Tree");
  // The root row stands for the whole tree here: it closes on the first trigger and opens on the
  // second.
  EXPECT_FALSE(W->Tree()->isExpanded(Row("SAP-Report")));
  W->actTreeExpand->trigger();
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
  EXPECT_TRUE(W->Tree()->isExpanded(Row("SAP-Report")));
}

// A comparison that fails has freed the pairs the tree showed: the tree is empty, the message
// is the reader's, and the window paints without touching what was freed.
TEST_F(XmlCompareWindow, AComparisonThatFailsLeavesAnEmptyTreeAndSaysWhy) {
  // Neither document has a SAP10-Data element. The whole documents still compare, but a comparison
  // type that needs that element must fail.
  Compare("<R><A>1</A></R>", "<R><A>2</A></R>");
  ASSERT_EQ(M().rowCount(), 1);
  // Opens the rows first, so the view has been working with the child pairs before the failure
  // takes them away.
  W->Tree()->expandAll();
  // Changing the option by key compares at once, without "Refresh".
  QTest::keyClick(W->OptionsBox(), Qt::Key_Down); // "Non Geometry Only"
  EXPECT_EQ(W->XMLCompareType(), xctNonGeometry);
  // The chosen type stays in force on the window and on its comparison object, even though the
  // comparison itself failed.
  EXPECT_EQ(W->XMLCompare().XMLCompareType(), xctNonGeometry);
  EXPECT_EQ(M().rowCount(), 0);
  EXPECT_EQ(W->CountsList()->topLevelItemCount(), 0);
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_TRUE(FPrompts.Texts().constFirst().contains("Element SAP10-Data not found in R"))
      << qPrintable(FPrompts.Texts().join('\n'));
  // grab() renders the window at once, which makes the view ask the emptied model for its rows.
  // The two triggers after it then run with no row to work on.
  W->grab();
  W->actTreeExpand->trigger();
  W->actShowNodeNames->trigger();
  EXPECT_TRUE(W->Memo()->toPlainText().isEmpty());

  // Back to the whole documents, it compares again.
  QTest::keyClick(W->OptionsBox(), Qt::Key_Up);
  // Both texts outlived the failure, so going back to "All" is enough to rebuild the tree; A is 1
  // against 2, hence one difference.
  EXPECT_EQ(M().rowCount(), 1);
  EXPECT_EQ(CountRows(), QStringList{"Different Values=1"});
}

TEST_F(XmlCompareWindow, TheCompareTypeSetInCodeSelectsTheOptionWithoutComparing) {
  Compare("<R><A>1</A></R>", "<R><A>2</A></R>");
  // These documents cannot be compared as non geometry. Had the setter started a comparison, the
  // tree would be empty and a prompt recorded, so the two checks at the end prove it did not.
  W->SetXMLCompareType(xctNonGeometry);
  EXPECT_EQ(W->OptionsBox()->currentText(), "Non Geometry Only");
  EXPECT_EQ(M().rowCount(), 1);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(XmlCompareWindow, ClearEmptiesTheTreeOnly) {
  Compare(Document1, Document2);
  W->Clear();
  EXPECT_EQ(M().rowCount(), 0);
  // The four count lines and the comparison's own root survive; just the model's view of the pairs
  // is dropped.
  EXPECT_EQ(W->CountsList()->topLevelItemCount(), 4);
  EXPECT_NE(W->XMLCompare().NodeItemRoot(), nullptr);
  W->grab();
}

TEST_F(XmlCompareWindow, FilesDroppedOnASideBox) {
  QTemporaryDir dir;
  // Returns the full path. The local QFile closes when the lambda ends, so the text is on disk
  // before the window reads it.
  auto write = [&](const QString &Name, const char *Text) {
    QFile f(dir.filePath(Name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text);
    return f.fileName();
  };
  const QString upper = write("one.XML", "<R><A>1</A></R>");
  const QString lower = write("two.xml", "<R><A>2</A></R>");
  const QString text = write("notes.txt", "<R/>");

  // Of several files the first is taken: the text file behind it is neither loaded nor complained
  // about. The upper-case extension passes as xml.
  EXPECT_TRUE(DropFiles(W->File1Box(), {upper, text}));
  EXPECT_EQ(W->File1Box()->text(), upper);
  EXPECT_EQ(W->XMLCompare().XmlString1(), "<R><A>1</A></R>");
  EXPECT_FALSE(W->actRefresh->isEnabled());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());

  // The drop itself is accepted, but its content is refused with a message, and the side keeps its
  // empty name and text.
  EXPECT_TRUE(DropFiles(W->File2Box(), {text}));
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Files must be xml"});
  EXPECT_TRUE(W->File2Box()->text().isEmpty());
  EXPECT_TRUE(W->XMLCompare().XmlString2().isEmpty());

  EXPECT_TRUE(DropFiles(W->File2Box(), {lower}));
  EXPECT_TRUE(W->actRefresh->isEnabled());
  EXPECT_EQ(M().rowCount(), 0); // nothing compares until "Refresh"
  EXPECT_FALSE(W->DifferencesGroup()->isVisibleTo(W.get()));
  W->actRefresh->trigger();
  EXPECT_EQ(CountRows(), QStringList{"Different Values=1"});
  EXPECT_TRUE(W->DifferencesGroup()->isVisibleTo(W.get()));

  // Choosing a file again empties the tree and hides the group until the next "Refresh".
  EXPECT_TRUE(DropFiles(W->File2Box(), {upper}));
  // The old pairs and counts belong to the previous File 2, so they go as soon as another file
  // arrives.
  EXPECT_EQ(M().rowCount(), 0);
  EXPECT_EQ(W->CountsList()->topLevelItemCount(), 0);
  EXPECT_FALSE(W->DifferencesGroup()->isVisibleTo(W.get()));

  // This switch covers the buttons as well as the drops: both select actions vanish, and a refused
  // drop leaves the file name as it was.
  W->SetDragDropEnabled(false);
  EXPECT_FALSE(W->actSelectFile1->isVisible());
  EXPECT_FALSE(W->actSelectFile2->isVisible());
  EXPECT_FALSE(DropFiles(W->File1Box(), {lower}));
  EXPECT_EQ(W->File1Box()->text(), upper);
}

TEST_F(XmlCompareWindow, FilesChosenByDialogAndATextHandedInDoesNotCountAsAFile) {
  QTemporaryDir dir;
  QFile f(dir.filePath("a.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<R><A>1</A></R>");
  // Closing flushes the buffered text, so the window finds the whole document when it opens the
  // file.
  f.close();
  TScopedToolSeams seams;
  W->LoadFile2AsString("<R><A>1</A></R>", "Generated XML");
  // The seam answers the next open dialog with this name, so it has to be queued before the action
  // is triggered. With nothing queued, the dialog counts as cancelled.
  seams.OpenFiles << f.fileName();
  W->actSelectFile1->trigger();
  EXPECT_EQ(W->File1Box()->text(), f.fileName());
  // Both sides hold text now, yet "Refresh" stays disabled because File 2 was handed in as a
  // string. It is enabled once that side too has come from a file.
  EXPECT_FALSE(W->actRefresh->isEnabled());
  seams.OpenFiles << f.fileName();
  W->actSelectFile2->trigger();
  EXPECT_TRUE(W->actRefresh->isEnabled());
  // A cancelled dialog changes nothing.
  W->actSelectFile1->trigger();
  EXPECT_EQ(W->File1Box()->text(), f.fileName());
}

TEST_F(XmlCompareWindow, NodeNamesTypeAndName) {
  Compare(Document1, Document2);
  SelectRow(W->Tree(), Row("SAP-Openings"));
  W->actShowNodeNames->trigger();
  EXPECT_TRUE(W->TextPanel()->isVisible());
  // Each level below the selected row is indented by two more spaces; the selected row itself
  // starts at the margin, however deep it lies in the tree.
  EXPECT_EQ(W->Memo()->toPlainText(),
            "SAP-Openings\n  SAP-Opening\n    Width\n  SAP-Opening\n    Width");
  // While shown it follows the selected row.
  SelectRow(W->Tree(), Row("New"));
  EXPECT_EQ(W->Memo()->toPlainText(), "New");
  W->actCloseTextPanel->trigger();
  EXPECT_FALSE(W->TextPanel()->isVisible());

  QStringList asked;
  // The handler holds a reference to the local list, so it must be unsubscribed before the test
  // ends.
  const int id =
      TMessageManager::DefaultManager().SubscribeToMessage<TComplexTypeFindElementMessage>(
          [&](const TComplexTypeFindElementMessage &m) { asked << m.ElementToFind(); });
  W->actShowType->trigger();
  W->actCopyName->trigger();
  TMessageManager::DefaultManager().Unsubscribe<TComplexTypeFindElementMessage>(id);
  // One entry after two actions: showing the type sends the message, copying the name does not.
  // The name comes from File 2, as this node has none in File 1.
  EXPECT_EQ(asked, QStringList{"New"});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "New");
}

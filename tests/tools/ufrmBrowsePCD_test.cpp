// The PCDB browser: the file tree of a hand-made file and of the public pcdf2012.dat, a data
// line's numbered fields, the search over the tree, dropped files, and the boiler list of the
// loaded product data with its sorting, search and control capabilities.

#include "Sap10ProductRecords.h"
#include "TestHomeFolders.h"
#include "ToolTestSupport.h"
#include "uBoiler2009.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"
#include "uSingle.h"
#include "ufrmBrowsePCD.h"

#include <QAction>
#include <QCollator>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <optional>

using namespace tooltest;

namespace {

// A testing version with one table of data lines (an empty field, a line without commas, a line
// far longer than a row shows) and one table without any.
QByteArray HandMadeFile(bool TestingMarker, const QByteArray &LongLine) {
  // The bytes decide the tree the tests expect: comment lines ahead of the first table go to the
  // top "Comments" row, and $001 becomes the revision row.
  QByteArray text = "# Product Characteristics Data File\r\n"
                    "# made by hand\r\n"
                    "$001,386,2015,12,17\r\n";
  // The marker adds a top-level row of its own, so "Tables" is row 3 of the tree with it and row 2
  // without it. Paths given to Row() depend on this choice.
  if (TestingMarker)
    text += "$998\r\n";
  // The header's fields are read in order: code 105, format 210, revision 5, the date as year,
  // month and day, then the source, where 2 shows as tsBRE and the second table's 1 as tsNone. The
  // comments before and after the data lines end up in two separate "Comments" rows.
  text += "$105,210,5,2015,12,1,2\r\n"
          "# index,maker,model\r\n"
          "000001,1,a,,b\r\n"
          "000002\r\n" +
          LongLine +
          "\r\n"
          "# the end of the boilers\r\n"
          "$191,292,1,2015,1,1\r\n"
          "$999\r\n";
  return text;
}

// Gives f1 to f120 joined by commas, 491 characters in all. That passes the 255 a row shows, so
// f120 exists only in the full text, while f30 starts at character 108 and stays in the shown
// part.
QByteArray LongDataLine() {
  QStringList fields;
  for (int i = 1; i <= 120; ++i)
    fields << QStringLiteral("f%1").arg(i);
  return fields.join(u',').toLatin1();
}

// Each test gets a new form over an empty temporary directory that also serves as its home folder,
// with prompts recorded instead of shown. The helpers address the form's tree by row numbers.
class BrowsePCD : public ::testing::Test {
protected:
  // The home folder is set up before the form is built. A failed assertion leaves W null.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    W = std::make_unique<TfrmBrowsePCD>();
  }
  // The form goes first, while the singletons and the home folder still exist. The singletons are
  // then finalized before the home folder is taken away.
  void TearDown() override {
    W.reset();
    FinalizeSingletons();
    FHome.reset();
  }
  // The file is closed when f leaves scope, so the bytes are on disk before a caller loads the
  // returned path. Writing the same name again replaces the earlier content.
  QString Write(const QString &Name, const QByteArray &Bytes) {
    const QString path = FDir.filePath(Name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    return path;
  }
  TPcdFileTreeModel &M() { return *W->FileModel(); }
  // Walks down from the root, one row number per level: {2, 0, 7, 1} is "Tables", its first table,
  // that table's "Lines" row, and the second data line. An empty path gives the invalid index,
  // which stands for the root. Indexes are looked up on each call, so none is kept across a
  // reload.
  QModelIndex Row(std::initializer_list<int> Path) {
    QModelIndex at;
    for (int r : Path)
      at = M().index(r, 0, at);
    return at;
  }
  // Lists the texts of the direct children only, as a row shows them. An invalid parent, written
  // {} by the callers, lists the top level.
  QStringList Children(const QModelIndex &Parent) {
    QStringList texts;
    for (int r = 0; r < M().rowCount(Parent); ++r)
      texts << M().RowText(M().index(r, 0, Parent));
    return texts;
  }
  // An invalid index clears the current row, which the tests use to check that the details go
  // away.
  void Select(const QModelIndex &Index) { W->FileTree()->setCurrentIndex(Index); }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts because it holds its address: members are destroyed in reverse order,
  // so the scope ends before the service does.
  TScopedPromptService FScope{&FPrompts};
  std::unique_ptr<TfrmBrowsePCD> W;
};

TEST_F(BrowsePCD, TheTreeShowsCommentsRevisionTestingMarkerAndEachTable) {
  W->LoadFile(Write("pcdb10.dat", HandMadeFile(true, LongDataLine())));
  EXPECT_EQ(W->lblFileName()->text(), "pcdb10.dat");
  EXPECT_EQ(Children({}),
            (QStringList{"Comments", "Revision Information", "Testing Version", "Tables"}));
  EXPECT_EQ(Children(Row({0})),
            (QStringList{"# Product Characteristics Data File", "# made by hand"}));
  EXPECT_EQ(Children(Row({1})), QStringList{"$001,386,2015,12,17"});
  EXPECT_EQ(Children(Row({2})), QStringList{"True"});
  EXPECT_EQ(Children(Row({3})),
            (QStringList{"Gas and Oil Boiler Table ($105,210)", "Fuel Price Table ($191,292)"}));
  // The nine rows have fixed places: 6 holds the comments before the data lines, 7 the data lines
  // and 8 the comments after them. Other tests reach data lines through row 7.
  EXPECT_EQ(Children(Row({3, 0})),
            (QStringList{"Code $105", "Format 210", "Revision 5",
                         "Revision Date " + DateToStr(EncodeDate(2015, 12, 1)), "Source tsBRE",
                         "Line1 $105,210,5,2015,12,1,2", "Comments", "Lines - 3", "Comments"}));
  EXPECT_EQ(Children(Row({3, 0, 6})), QStringList{"# index,maker,model"});
  EXPECT_EQ(Children(Row({3, 0, 8})), QStringList{"# the end of the boilers"});
  // A table without data lines, and without a source.
  EXPECT_EQ(M().RowText(Row({3, 1, 4})), "Source tsNone");
  // The "Lines" row stays in place at 7 even when it has no children, so the paths hold for an
  // empty table as well.
  EXPECT_EQ(M().RowText(Row({3, 1, 7})), "Lines - 0");
  EXPECT_EQ(M().rowCount(Row({3, 1, 7})), 0);
  // Only the data lines are flagged; a long one is cut in the tree.
  EXPECT_TRUE(M().IsDataLine(Row({3, 0, 7, 0})));
  EXPECT_FALSE(M().IsDataLine(Row({3, 0, 6, 0})));
  EXPECT_FALSE(M().IsDataLine(Row({3, 0, 7})));
  EXPECT_EQ(M().RowText(Row({3, 0, 7, 2})).size(), PcdRowTextLength);
  // Only "Tables" is open.
  EXPECT_TRUE(W->FileTree()->isExpanded(Row({3})));
  for (int r : {0, 1, 2})
    EXPECT_FALSE(W->FileTree()->isExpanded(Row({r})));
  EXPECT_FALSE(W->FileTree()->isExpanded(Row({3, 0})));
  // The text names what the next trigger will do, and an open "Tables" row is enough to offer
  // collapsing.
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
}

TEST_F(BrowsePCD, ADataLineIsSplitIntoNumberedFields) {
  W->LoadFile(Write("pcdb10.dat", HandMadeFile(false, LongDataLine())));
  // Qt reports a child widget as not visible until its window is shown, so without this the
  // details checks could not succeed.
  W->show();
  // The last two rows are a comment line and a table, which leave the memo empty. Their empty
  // FirstLines matches any text, so it is LineCount 0 that proves the memo was cleared.
  const struct {
    std::initializer_list<int> Path;
    bool Details;
    QString FirstLines; // of the memo
    int LineCount;
  } rows[] = {
      {{2, 0, 7, 0}, true, "001 - 000001\n002 - 1\n003 - a\n004 - \n005 - b", 5},
      {{2, 0, 7, 1}, true, "001 - 000002", 1},
      // The fields past the row's 255 characters are all there.
      {{2, 0, 7, 2}, true, "001 - f1\n002 - f2", 120},
      {{2, 0, 6, 0}, false, "", 0},
      {{2, 0}, false, "", 0},
  };
  for (const auto &r : rows) {
    Select(Row(r.Path));
    const QString memo = W->Memo()->toPlainText();
    EXPECT_TRUE(memo.startsWith(r.FirstLines)) << qPrintable(memo.left(80));
    // Splitting an empty string gives one empty element, so an empty memo has to be counted as 0
    // separately.
    EXPECT_EQ(memo.isEmpty() ? 0 : memo.split(u'\n').size(), r.LineCount);
    EXPECT_EQ(W->FileDetails()->isVisible(), r.Details) << qPrintable(r.FirstLines);
  }
  // The loop ended on a row without details, so this also checks that the pane comes back with a
  // usable width.
  Select(Row({2, 0, 7, 2}));
  EXPECT_TRUE(W->Memo()->toPlainText().endsWith("120 - f120"));
  EXPECT_GT(W->FileDetails()->width(), 100);
  SaveScreenshot(W.get(), "BrowsePCD_DataLine");
  Select(QModelIndex());
  EXPECT_FALSE(W->FileDetails()->isVisible());
}

TEST_F(BrowsePCD, EachFileGetsAFreshReadingAndAFileThatCannotBeReadChangesNothing) {
  W->LoadFile(Write("testing.dat", HandMadeFile(true, "x")));
  EXPECT_EQ(Children({})[2], "Testing Version");
  // Without the marker the row is gone: nothing of the testing version carries over.
  W->LoadFile(Write("issued.dat", HandMadeFile(false, "x")));
  EXPECT_EQ(Children({}), (QStringList{"Comments", "Revision Information", "Tables"}));
  // The label, the top-level rows and the two tables checked below must still be those of
  // issued.dat after the failure.
  EXPECT_ANY_THROW(W->LoadFile(FDir.filePath("missing.dat")));
  EXPECT_EQ(W->lblFileName()->text(), "issued.dat");
  EXPECT_EQ(Children({}).size(), 3);
  EXPECT_EQ(M().rowCount(Row({2})), 2);
}

TEST_F(BrowsePCD, SearchingForATableCodeShowsTheMatchesAndTheirAncestorsOnly) {
  W->LoadFile(Write("pcdb10.dat", HandMadeFile(false, LongDataLine())));
  W->show();
  // The blanks around the text are trimmed before the search; with them no row would match.
  W->SearchBox()->setText("  $191 ");
  W->Search();
  QStringList visible;
  ForEachRow(W->FileTree(), [&](const QModelIndex &i) {
    if (RowIsVisible(W->FileTree(), i))
      visible << M().RowText(i);
  });
  // "Tables" has no match itself and stays only as an ancestor. The table's own text matches, yet
  // its other children, such as the format row, are hidden: a match does not bring its children
  // along.
  EXPECT_EQ(visible, (QStringList{"Tables", "Fuel Price Table ($191,292)", "Code $191",
                                  "Line1 $191,292,1,2015,1,1"}));
  EXPECT_TRUE(W->FileTree()->isExpanded(Row({2, 1})));
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
  SaveScreenshot(W.get(), "BrowsePCD_Search");

  // A match in a data line shows the line, its table and the rows above; case does not count.
  W->SearchBox()->setText("F30,F31");
  // The new search starts from the whole tree: this line's table was hidden by the search for
  // $191.
  W->Search();
  EXPECT_TRUE(RowIsVisible(W->FileTree(), Row({2, 0, 7, 2})));
  EXPECT_FALSE(RowIsVisible(W->FileTree(), Row({2, 0, 7, 0})));
  EXPECT_FALSE(RowIsVisible(W->FileTree(), Row({2, 0, 0})));
  // Only what a row shows is searched: the fields past its 255 characters are not.
  W->SearchBox()->setText("f120");
  // The shown part ends long before f120. It does hold f12, which is not enough for a match.
  W->Search();
  EXPECT_FALSE(RowIsVisible(W->FileTree(), Row({2, 0, 7, 2})));

  // An empty search does nothing; clearing rebuilds the tree.
  W->SearchBox()->setText("   ");
  // The rows hidden by the f120 search stay hidden, which the next check on "Comments" shows.
  W->Search();
  EXPECT_FALSE(RowIsVisible(W->FileTree(), Row({0})));
  W->actClearSearch->trigger();
  EXPECT_EQ(W->SearchBox()->text(), "");
  // Counts every row of the model to compare with the visible ones. Rows under collapsed parents
  // count as visible here, so the comparison is about hiding, not about expansion.
  int rows = 0;
  ForEachRow(W->FileTree(), [&](const QModelIndex &) { ++rows; });
  EXPECT_EQ(VisibleRowCount(W->FileTree()), rows);
  EXPECT_TRUE(W->FileTree()->isExpanded(Row({2})));
  EXPECT_FALSE(W->FileTree()->isExpanded(Row({2, 0})));
  W->actTreeExpand->trigger();
  EXPECT_EQ(W->actTreeExpand->text(), "Expand Tree");
  EXPECT_EQ(W->actTreeExpand->toolTip(), "Expand Tree");
  EXPECT_FALSE(W->FileTree()->isExpanded(Row({2})));
  W->actTreeExpand->trigger();
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
  // Expanding through the action opens the levels below the tables too, whereas loading and
  // clearing open just "Tables".
  EXPECT_TRUE(W->FileTree()->isExpanded(Row({2, 0, 7})));
}

TEST_F(BrowsePCD, OnlyADroppedDatFileIsShown) {
  W->LoadFile(Write("first.dat", HandMadeFile(false, "x")));
  // DropFiles returns true for the refused file as well; the refusal shows in the prompt and in
  // the unchanged label.
  ASSERT_TRUE(DropFiles(W.get(), {Write("notes.txt", "text")}));
  ASSERT_EQ(FPrompts.Entries().size(), 1u);
  EXPECT_EQ(FPrompts.Entries()[0].text, "Files must be .dat");
  EXPECT_EQ(W->lblFileName()->text(), "first.dat");
  // The extension is compared in lower case; only the first file counts.
  ASSERT_TRUE(DropFiles(
      W.get(), {Write("SECOND.DAT", HandMadeFile(true, "x")), FDir.filePath("notes.txt")}));
  // Still the one prompt from the first drop: the .txt file in second place is neither shown nor
  // reported.
  EXPECT_EQ(FPrompts.Entries().size(), 1u);
  EXPECT_EQ(W->lblFileName()->text(), "SECOND.DAT");
  EXPECT_EQ(Children({})[2], "Testing Version");
}

TEST_F(BrowsePCD, ThePublicPcdf2012ShowsEveryTableTheParserReads) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QString file = vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat";
  W->LoadFile(file);
  // A separate parser reads the same file and serves as the reference for the tree. Its tables and
  // the tree's rows are compared by position, so both must keep the file's order.
  TProductsDatabaseParser parser;
  parser.OpenPcdFile(file);
  ASSERT_GT(parser.Tables().size(), 10u);
  // This file has no testing marker, so "Tables" is at row 2.
  const QModelIndex tables = Row({2});
  EXPECT_EQ(M().RowText(tables), "Tables");
  EXPECT_EQ(M().rowCount(tables), int(parser.Tables().size()));
  EXPECT_EQ(Children({})[0], "Comments");
  EXPECT_EQ(M().RowText(Row({1, 0})), "$001,386,2015,12,17");
  // Every data line of every table, each with all its fields.
  int lines = 0, longLines = 0;
  for (int t = 0; t < M().rowCount(tables); ++t) {
    const QModelIndex data = M().index(7, 0, M().index(t, 0, tables));
    const auto &table = *parser.Tables()[std::size_t(t)];
    EXPECT_EQ(M().RowText(data), QStringLiteral("Lines - %1").arg(table.Lines().size()));
    for (int i = 0; i < M().rowCount(data); ++i, ++lines) {
      const QModelIndex line = M().index(i, 0, data);
      if (M().FullText(line).size() > PcdRowTextLength)
        ++longLines;
      // FullText is compared because RowText is cut at PcdRowTextLength; the longLines count
      // proves that the file really has lines where the two differ.
      EXPECT_EQ(M().FullText(line), table.Lines().at(i));
    }
  }
  EXPECT_GT(lines, 12000);
  EXPECT_GT(longLines, 0);
}

TEST(BrowsePCDDetails, ControlCapabilitiesAsTenHexadecimalDigits) {
  // The value is padded with zeros to ten digits and written in upper case. An empty or blank text
  // stays empty and does not become ten zeros.
  const struct {
    const char *Stored, *Hex;
  } cases[] = {{"ab", "00000000AB"}, {"0F", "000000000F"},       {"", ""},
               {"  ", ""},           {"FFFFFFFF", "00FFFFFFFF"}, {"1a2b3c", "00001A2B3C"}};
  for (const auto &c : cases)
    EXPECT_EQ(ControlCapabilitiesAsHex(c.Stored), c.Hex) << c.Stored;
  // The boiler tab meets this failure with a prompt and hidden details, as the test of the
  // selected boiler checks.
  EXPECT_ANY_THROW(ControlCapabilitiesAsHex("zz"));
  // An empty field keeps its number, so the numbers always match the positions in the line.
  EXPECT_EQ(NumberedFields("a,,b"), (QStringList{"001 - a", "002 - ", "003 - b"}));
  EXPECT_EQ(NumberedFields("solo"), QStringList{"001 - solo"});
}

// The boiler tab over the product lists of the product databases.
class BrowsePCDBoilers : public BrowsePCD {
protected:
  // The base runs first because the home folder has to be in place before the product databases
  // are obtained. The lists are created before they are reset.
  void SetUp() override {
    BrowsePCD::SetUp();
    FProducts.emplace();
    Db().CreatePCDBLists();
    Db().ResetProductLists();
  }
  // The form shows records of these lists, so it is destroyed before them. The reference is
  // dropped before the base finalizes the singletons; the base's own reset of W then finds nothing
  // to do.
  void TearDown() override {
    W.reset();
    Db().DestroyPCDBLists();
    FProducts.reset();
    BrowsePCD::TearDown();
  }
  TProductDatabasesSingle &Db() { return **FProducts; }
  QStringList Column(int C) {
    QStringList texts;
    for (int r = 0; r < W->BoilerModel()->rowCount(); ++r)
      texts << W->BoilerModel()->CellText(r, C);
    return texts;
  }
  // Compares neighbours without regard to case. Equal neighbours pass in both directions, so many
  // boilers of one manufacturer do not disturb the check, and a list of fewer than two texts is in
  // order.
  static bool InOrder(const QStringList &Texts, bool Ascending) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < Texts.size(); ++i) {
      const int c = collator.compare(Texts[i - 1], Texts[i]);
      if (Ascending ? c > 0 : c < 0)
        return false;
    }
    return true;
  }
  // Clicks 5 pixels inside the section's left edge, halfway down. The event goes to the viewport,
  // which is the widget that receives a header's mouse input.
  void ClickHeader(int Column) {
    QHeaderView *header = W->BoilerList()->header();
    const QPoint at(header->sectionViewportPosition(Column) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  std::optional<TSingletonRef<TProductDatabasesSingle>> FProducts;
};

TEST_F(BrowsePCDBoilers, TheLoadedSap2012BoilersSortAndSearch) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  Db().PCDF2012_Inf()->SetFilename(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
  Db().LoadPCDF2012();
  const int count = Db().Boilers2009List().Count();
  ASSERT_GT(count, 1000);
  // Set before show(), because showing the window is what fills the list.
  W->SetIsSAP10(false);
  // Choosing the second tab beforehand makes the check below meaningful: showing must bring the
  // first one back to the front.
  W->Tabs()->setCurrentIndex(1);
  W->show();
  // Showing the window fills the list, sorted by manufacturer, with the "PCDB" tab in front.
  EXPECT_EQ(W->Tabs()->currentIndex(), 0);
  EXPECT_EQ(W->Tabs()->tabText(1), "SAP2012 Boilers");
  ASSERT_EQ(W->BoilerModel()->rowCount(), count);
  EXPECT_TRUE(InOrder(Column(TPcdBoilerListModel::colManufacturer), true));
  EXPECT_FALSE(Column(TPcdBoilerListModel::colFuel).contains("Unknown heating code 1"));
  EXPECT_TRUE(Column(TPcdBoilerListModel::colFuel).contains("Gas: mains gas"));
  // An unknown column gives a message as its text, trailing blank included, and does not throw.
  EXPECT_EQ(W->BoilerModel()->CellText(0, 2), "Invalid column 2 ");
  W->Tabs()->setCurrentIndex(1);

  // The first click on a column sorts it descending, the next ascending.
  const struct {
    int Column;
    bool Ascending;
  } clicks[] = {{TPcdBoilerListModel::colManufacturer, false},
                {TPcdBoilerListModel::colManufacturer, true},
                {TPcdBoilerListModel::colFuel, false},
                {TPcdBoilerListModel::colFuel, true},
                {TPcdBoilerListModel::colFuel, false}};
  for (const auto &c : clicks) {
    ClickHeader(c.Column);
    EXPECT_EQ(W->BoilerSortColumn(), c.Column);
    EXPECT_TRUE(InOrder(Column(c.Column), c.Ascending)) << c.Column << " " << c.Ascending;
  }

  // A search shows the boilers whose maker or model holds the text, whatever its case.
  W->BoilerSearchBox()->setText(" VAILLANT ");
  W->BoilerSearch();
  int shown = 0;
  // The search hides rows in the view and leaves the model whole, so every row is visited and its
  // hidden state compared with the boiler it stands for.
  for (int r = 0; r < count; ++r) {
    const TBoiler2009 *b = W->BoilerModel()->BoilerOf(W->BoilerModel()->index(r, 0));
    const bool matches = (b->Manu + b->Model).contains("vaillant", Qt::CaseInsensitive);
    EXPECT_EQ(!W->BoilerList()->isRowHidden(r, {}), matches) << qPrintable(b->Manu);
    shown += matches ? 1 : 0;
  }
  // Both limits are needed: a search that hid everything or nothing would otherwise pass unnoticed
  // if no boiler, or each one, matched.
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, count);
  // Sorting keeps the search's rows.
  ClickHeader(TPcdBoilerListModel::colManufacturer);
  for (int r = 0; r < count; ++r) {
    const TBoiler2009 *b = W->BoilerModel()->BoilerOf(W->BoilerModel()->index(r, 0));
    ASSERT_EQ(!W->BoilerList()->isRowHidden(r, {}),
              (b->Manu + b->Model).contains("vaillant", Qt::CaseInsensitive));
  }
  SaveScreenshot(W.get(), "BrowsePCD_Boilers");
  W->actClearBoilerSearch->trigger();
  EXPECT_EQ(W->BoilerSearchBox()->text(), "");
  EXPECT_EQ(VisibleRowCount(W->BoilerList()), count);
}

TEST_F(BrowsePCDBoilers, TheSelectedBoilerShowsItsModelAndControlCapabilities) {
  // A SAP 10 combi as the SAP 10 product file lays it out.
  const QString combi = QStringLiteral(
      "710001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,Fixture,Combi 30,ErP,47-000-01,"
      "2019,current,1,1,1,2,,,,1,2,1,6.0,>70kW,A,89.5,88.9,87.1,85.0,,,1,,,,,,,,0,,,,,,,,,,,,,,,,"
      ",,,0,,,0F");
  for (const char *model : {"Combi 30", "Combi 35", "Combi 40"})
    ASSERT_TRUE(Db().AddProductRecord(Db().BoilersSAP10List(), TProductRecordClass::TBoilerSap10,
                                      "$105,211", QString(combi).replace("Combi 30", model)));
  // Writes the text straight into the stored records, so each of the three cases is set regardless
  // of what the product line holds.
  auto capabilities = [&](const char *Model, const char *Stored) {
    for (int i = 0; i < Db().BoilersSAP10List().Count(); ++i)
      if (auto *b = Db().BoilersSAP10List().ItemAs<TBoilerSap10>(i); b->Model == Model)
        b->ControlCapabilities = Stored;
  };
  capabilities("Combi 30", "ab");
  capabilities("Combi 35", "");
  capabilities("Combi 40", "zz");
  W->SetIsSAP10(true);
  W->show();
  EXPECT_EQ(W->Tabs()->tabText(1), "SAP10 Boilers");
  ASSERT_EQ(W->BoilerModel()->rowCount(), 3);
  EXPECT_FALSE(W->BoilerDetails()->isVisible());
  W->Tabs()->setCurrentIndex(1);
  // Finds the row by model name because the order of the rows depends on the sorting, and all
  // three boilers share one manufacturer.
  auto select = [&](const char *Model) {
    for (int r = 0; r < 3; ++r) {
      const QModelIndex i = W->BoilerModel()->index(r, 0);
      if (W->BoilerModel()->BoilerOf(i)->Model == Model)
        W->BoilerList()->setCurrentIndex(i);
    }
  };
  // An empty value still shows the details with an empty hexadecimal text; only the unreadable one
  // hides them. Its labels are not compared, as the loop moves on.
  const struct {
    const char *Model, *Stored, *Hex;
    bool Details;
  } rows[] = {{"Combi 30", "ab", "00000000AB", true},
              {"Combi 35", "", "", true},
              {"Combi 40", "zz", "", false}};
  for (const auto &r : rows) {
    select(r.Model);
    EXPECT_EQ(W->BoilerDetails()->isVisible(), r.Details) << r.Model;
    if (!r.Details)
      continue;
    EXPECT_EQ(W->lblModel->text(), r.Model);
    EXPECT_EQ(W->lblControlCapabilities->text(), r.Stored);
    EXPECT_EQ(W->lblControlCapabilitiesHex->text(), r.Hex);
  }
  // The text that is not hexadecimal is reported.
  ASSERT_EQ(FPrompts.Entries().size(), 1u);
  // A single entry also proves that the valid and the empty value raised no prompt.
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains("zz")) << qPrintable(FPrompts.Entries()[0].text);
  // Selecting a readable boiler after the failed one must bring the details back.
  select("Combi 30");
  EXPECT_GT(W->BoilerDetails()->width(), 100);
  SaveScreenshot(W.get(), "BrowsePCD_Sap10Boiler");

  // A reload of the product databases leaves rows that find nothing, never a freed record.
  Db().ResetProductLists();
  // The row can still be addressed after its boiler is gone, so callers of BoilerOf have to expect
  // null.
  EXPECT_EQ(W->BoilerModel()->BoilerOf(W->BoilerModel()->index(0, 0)), nullptr);
  EXPECT_EQ(W->BoilerModel()->CellText(0, 0), "");
  W->BoilerSearchBox()->setText("combi");
  // With the records gone the rows have no text to match, so even the word all three models
  // contained hides every one of them.
  W->BoilerSearch();
  EXPECT_EQ(VisibleRowCount(W->BoilerList()), 0);
}

} // namespace

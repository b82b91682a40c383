/*
 * Shows the system information window with some of its data sources replaced, then checks its
 * rows, its red error cells and the text file it saves. The source functions are shared program
 * state: the fixture keeps the set before each test and puts it back afterwards. A test copies the
 * current set, swaps single functions and registers the copy before it constructs the window.
 * Expected counts and saved lines come from the window's own item list, so the tests hold whatever
 * the machine reports.
 */
#include "AppTestFolders.h"
#include "WYSystemInformation.h"
#include "frmSystemInformation.h"
#include "uIniFile.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class SystemInformationWindowTest : public TAppTestFolders {
protected:
  void SetUp() override {
    TAppTestFolders::SetUp();
    // Kept before RegisterSystemInformation runs, so TearDown also undoes that registration.
    FKept = SystemInformationSources();
    RegisterSystemInformation();
  }
  void TearDown() override {
    SetSystemInformationSources(FKept);
    TAppTestFolders::TearDown();
  }
  // Makes the window believe in one printer with these paper settings.
  static void FakePrinter(const TPrinterDeviceMode &mode) {
    // Starting from the current set leaves every source other than the three printer ones as
    // registered.
    TSystemInformationSources s = SystemInformationSources();
    s.HasPrinters = [] { return true; };
    s.DefaultPrinterName = [] { return QStringLiteral("Plotter"); };
    // The lambda holds its own copy of the mode, because callers pass a temporary that is gone
    // once FakePrinter returns.
    s.DefaultPrinterDeviceMode = [mode] { return mode; };
    SetSystemInformationSources(s);
  }
  // Matches the whole title in column 0 among the top-level rows; nullptr means no such row, which
  // a test can also check for.
  static QTreeWidgetItem *Node(TfrmSystemInformation &w, const QString &title) {
    const auto found = w.vtInf()->findItems(title, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
  }
  TSystemInformationSources FKept;
};

TEST_F(SystemInformationWindowTest, ShowsRowsWithErrorsInRed) {
  // Sizes are in tenths of a millimetre: 2100 and 2970 show as 210 x 297 mm.
  FakePrinter({true, true, 256, 2100, 2970});
  TfrmSystemInformation w;
  EXPECT_EQ(w.windowTitle(), "System information");
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTreeWidget *t = w.vtInf();
  EXPECT_EQ(t->headerItem()->text(0), "Title");
  EXPECT_EQ(t->headerItem()->text(1), "Value");
  EXPECT_EQ(t->headerItem()->text(2), "Error");
  ASSERT_EQ(t->topLevelItemCount(), int(w.WYSystemInformation()->Items().size()));
  EXPECT_EQ(t->topLevelItem(0)->text(0), "Product");

  QTreeWidgetItem *paper = Node(w, "Default Paper Name");
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->text(1), "Custom (210 x 297 mm)");
  EXPECT_EQ(Node(w, "Default Printer")->text(1), "Plotter");

  // The competent-members file is absent here: its row is red in every cell.
  QTreeWidgetItem *cm = Node(w, "U-Value CM File");
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->text(2), "Not Found");
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(cm->background(c).color(), QColor(Qt::red));
  // A row without an error keeps an unset background, not a white one.
  EXPECT_EQ(Node(w, "Product")->background(0).style(), Qt::NoBrush);

  // The real screen of the GUI answers the resolution.
  EXPECT_TRUE(Node(w, "Screen Resolution")->text(1).contains(" x "));
  QTest::mouseClick(w.btnOK(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(SystemInformationWindowTest, NoPrinterShowsOneRowAndNoPaper) {
  TSystemInformationSources s = SystemInformationSources();
  s.HasPrinters = [] { return false; };
  SetSystemInformationSources(s);
  TfrmSystemInformation w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_NE(Node(w, "No Printers configured"), nullptr);
  EXPECT_EQ(Node(w, "No Printers configured")->text(1), "");
  EXPECT_EQ(Node(w, "Default Paper Name"), nullptr);
}

TEST_F(SystemInformationWindowTest, SaveWritesOneLinePerRowInOrder) {
  FakePrinter({true, true, 9, 2100, 2970});
  TfrmSystemInformation w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QString file = Path("info.txt");
  // Stands in for the file dialog; it captures by reference, so the path must outlive the click.
  w.SetSaveFileChooser([&](QWidget *) { return file; });
  QTest::mouseClick(w.btnSave(), Qt::LeftButton);

  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = TMemIniFile::DecodeAnsi(f.readAll());
  ASSERT_TRUE(text.endsWith("\r\n"));
  // Dropping the last line end first avoids an empty extra entry: "a\r\nb\r\n" gives two lines,
  // not three.
  const QStringList lines = text.chopped(2).split("\r\n");
  const auto &items = w.WYSystemInformation()->Items();
  ASSERT_EQ(lines.size(), int(items.size()));
  for (int i = 0; i < lines.size(); ++i) {
    const auto &row = items[i];
    const QString expected = row->Error().isEmpty()
                                 ? row->Item() + " -- " + row->Value()
                                 : row->Item() + " -- " + row->Value() + " (" + row->Error() + ")";
    EXPECT_EQ(lines[i], expected);
  }
  EXPECT_TRUE(lines.contains("Default Paper Name -- A4"));
  EXPECT_TRUE(
      lines.contains("U-Value CM File -- " + Node(w, "U-Value CM File")->text(1) + " (Not Found)"));

  // A file that cannot be written is reported, not ignored.
  EXPECT_FALSE(w.SaveToFile(Path("no/such/folder/info.txt")));
  // Exactly one prompt also proves that the earlier successful save raised none.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
}

} // namespace

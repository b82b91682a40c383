// The grid export read back from its workbook, the grid helpers and the file-name helpers.

#include "TestHomeFolders.h"
#include "uGridAndFileHelpers.h"
#include "uIniFile.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// Gives each test its own home folder, a recorder in place of the desktop opener and scripted
// prompts. FDir must be valid before FHome is built on its path.
class GridHelpersTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    // DesktopOpener() gives access to the opener in use, so the old one is kept here and put back
    // in TearDown. The replacement captures this and must not outlive the fixture.
    FOpener = DesktopOpener();
    DesktopOpener() = [this](const QUrl &Url) {
      FOpened << Url;
      // The result tells the exporter whether the desktop accepted the file; a test sets FOpens to
      // false to play a refusal.
      return FOpens;
    };
  }
  void TearDown() override {
    DesktopOpener() = FOpener;
    FHome.reset();
  }
  // Returns a marker text instead of failing, so a missing part shows up in the caller's
  // comparison. Neither marker starts with "<?xml", which the check of the workbook parts relies
  // on.
  static QByteArray Entry(const QString &Zip, const QString &Name) {
    QuaZip zip(Zip);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(Name))
      return "<missing>";
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
      return "<unreadable>";
    return f.readAll();
  }
  // Cell reference -> text of the sheet.
  static std::map<QString, QString> Cells(const QByteArray &Sheet) {
    std::map<QString, QString> cells;
    // Matches only cells with inline text. The text is captured as it stands in the XML, so
    // entities stay escaped and the expected values must be written as &lt;&amp;&gt;.
    static const QRegularExpression cell(
        QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*><is><t[^>]*>([^<]*)</t></is></c>"));
    for (auto it = cell.globalMatch(QString::fromUtf8(Sheet)); it.hasNext();) {
      const auto m = it.next();
      cells[m.captured(1)] = m.captured(2);
    }
    return cells;
  }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  TRecordingPromptService FPrompts;
  // Declared after FPrompts, so it is built later and destroyed earlier than the service it points
  // to.
  TScopedPromptService FScope{&FPrompts};
  std::function<bool(const QUrl &)> FOpener;
  QList<QUrl> FOpened;
  bool FOpens = true;
};

TEST_F(GridHelpersTest, ExportWritesEveryCellFromA1AndOpensTheWorkbook) {
  QTableWidget grid(3, 2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c)
      grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2 <&>").arg(r).arg(c)));
  const QString path = ExportGridToExcel(&grid);
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_EQ(FOpened[0].toLocalFile(), path);
  EXPECT_TRUE(path.endsWith(".xlsx"));
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  const auto cells = Cells(Entry(path, "xl/worksheets/sheet1.xml"));
  // Comparing whole maps also catches surplus cells. Grid row 0, column 0 must land in A1, and row
  // 2, column 1 in B3, with no header row in between.
  const std::map<QString, QString> expected = {
      {"A1", "r0c0 &lt;&amp;&gt;"}, {"B1", "r0c1 &lt;&amp;&gt;"}, {"A2", "r1c0 &lt;&amp;&gt;"},
      {"B2", "r1c1 &lt;&amp;&gt;"}, {"A3", "r2c0 &lt;&amp;&gt;"}, {"B3", "r2c1 &lt;&amp;&gt;"}};
  EXPECT_EQ(cells, expected);
  // The parts a spreadsheet program needs to open the file.
  for (const char *part :
       {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels"})
    EXPECT_TRUE(Entry(path, part).startsWith("<?xml")) << part;
  EXPECT_TRUE(Entry(path, "xl/workbook.xml").contains("sheet name=\"Sheet1\""));
}

TEST_F(GridHelpersTest, WhenNothingOpensTheWorkbookTheUserIsToldWhereItIs) {
  FOpens = false;
  QTableWidget grid(1, 1);
  grid.setItem(0, 0, new QTableWidgetItem("x"));
  const QString path = ExportGridToExcel(&grid);
  ASSERT_EQ(FPrompts.Texts().size(), 1);
  EXPECT_TRUE(FPrompts.Texts()[0].contains(QDir::toNativeSeparators(path)));
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(GridHelpersTest, AWorkbookThatCannotBeWrittenRaises) {
  QTableWidget grid(1, 1);
  // The parent folder does not exist, so the file cannot be created.
  EXPECT_THROW(WriteGridWorkbook(&grid, FDir.filePath("no such folder/x.xlsx")), EGridExport);
}

TEST(GridHelpers, ColumnNames) {
  // The cases sit on each side of a change in length or leading letter. There is no zero digit: 26
  // single letters take 0 to 25, the 676 pairs take 26 to 701, so 702 is the first name of three
  // letters.
  const std::pair<int, const char *> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},  {51, "AZ"},
                                                {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto &[column, name] : cases)
    EXPECT_EQ(SpreadsheetColumnName(column), name) << column;
}

TEST(GridHelpers, RowToRecordString) {
  // Cell (0, 1) has no item and gives an empty field between the bars. Row 1 has no items at all:
  // the result is false, yet the text is still replaced by its two separators.
  QTableWidget grid(2, 3);
  grid.setItem(0, 0, new QTableWidgetItem("a"));
  grid.setItem(0, 2, new QTableWidgetItem("c"));
  QString text;
  EXPECT_TRUE(GridRowToRecordString(&grid, 0, text));
  EXPECT_EQ(text, "a||c");
  EXPECT_FALSE(GridRowToRecordString(&grid, 1, text));
  EXPECT_EQ(text, "||");
}

TEST(GridHelpers, HideAndUncheckClearsChecksOfButtonsOnly) {
  QWidget parent;
  auto *box = new QCheckBox("x", &parent);
  auto *radio = new QRadioButton("r", &parent);
  // Radio buttons with the same parent exclude each other, and Qt ignores setChecked(false) on the
  // checked one of such a group. Unchecking therefore needs the exclusivity lifted for a moment,
  // and the third button shows that it is back afterwards.
  auto *other = new QRadioButton("o", &parent);
  parent.show();
  box->setChecked(true);
  radio->setChecked(true);
  HideAndUncheck(box);
  HideAndUncheck(radio);
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(box->isVisible());
  EXPECT_FALSE(radio->isChecked());
  EXPECT_FALSE(radio->isVisible());
  // The group stays exclusive afterwards.
  other->setChecked(true);
  radio->setChecked(true);
  EXPECT_FALSE(other->isChecked());
}

TEST(GridHelpers, AutoSizeWidensEachColumnToItsWidestTextPlusTen) {
  QTableWidget grid(2, 2);
  grid.setItem(0, 0, new QTableWidgetItem("short"));
  grid.setItem(1, 0, new QTableWidgetItem("a much longer text"));
  // Starts wide, so the later width of 0 proves that columns are narrowed as well as widened.
  grid.setColumnWidth(1, 300);
  AutoSizeGridColumns(&grid);
  const QFontMetrics fm(grid.font());
  EXPECT_EQ(grid.columnWidth(0), fm.horizontalAdvance("a much longer text") + 10);
  EXPECT_EQ(grid.columnWidth(1), 0); // an empty column shrinks to nothing
}

TEST(FileHelpers, RemoveInvalidFileNameChars) {
  // Forbidden characters are dropped, not replaced: "a**b?" becomes "ab". Spaces and dots stay.
  const std::pair<const char *, const char *> cases[] = {
      {"a**b?", "ab"}, {"x\"/:<>\\|y", "xy"}, {"Plain name.pdf", "Plain name.pdf"}, {"", ""}};
  for (const auto &[in, out] : cases)
    EXPECT_EQ(RemoveInvalidFileNameChars(in), out) << in;
}

TEST_F(GridHelpersTest, AskPDFFileNameAsksAgainUntilANewNameOrAnAgreedOverwrite) {
  const QString existing = FDir.filePath("exists.pdf");
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString fresh = FDir.filePath("new.pdf");
  // The queue plays one dialogue: an existing file, No to overwriting it, a blank name, then a new
  // name. Only the last ends the loop.
  FPrompts.QueueInput(existing);
  FPrompts.QueueAnswer(pbNo);
  FPrompts.QueueInput("  ");
  FPrompts.QueueInput(fresh);
  QString name;
  EXPECT_TRUE(AskPDFFileName(name));
  EXPECT_EQ(name, fresh);
  // One question in all: neither the blank name nor the new one leads to an overwrite prompt.
  EXPECT_EQ(FPrompts.Texts().count("The file already exists, do you want to overwrite it?"), 1);

  FPrompts.QueueInput(existing);
  FPrompts.QueueAnswer(pbYes);
  EXPECT_TRUE(AskPDFFileName(name));
  EXPECT_EQ(name, existing);

  EXPECT_FALSE(AskPDFFileName(name)); // nothing typed: cancelled
}

TEST_F(GridHelpersTest, ThePcdbPageIsAnHttpsSetting) {
  // Nothing has been written to the settings yet, so this is the built-in default.
  EXPECT_EQ(PCDBSapPageUrl().scheme(), "https");
  TIniFile ini(TQelFilenames::IniFileName());
  ini.WriteString("Hosts", PcdbSapPageKey, "https://pcdb.example.org/sap/");
  ini.UpdateFile();
  EXPECT_EQ(PCDBSapPageUrl().toString(), "https://pcdb.example.org/sap/");
  OpenPCDBWebPage();
  ASSERT_EQ(FOpened.size(), 1);
  EXPECT_EQ(FOpened[0].toString(), "https://pcdb.example.org/sap/");
  // A plain http address is refused, not upgraded: the URL comes back empty, the page is not
  // opened and the user gets an error prompt. The count of opened pages therefore stays at 1.
  ini.WriteString("Hosts", PcdbSapPageKey, "http://pcdb.example.org/sap/");
  ini.UpdateFile();
  EXPECT_TRUE(PCDBSapPageUrl().isEmpty());
  OpenPCDBWebPage();
  EXPECT_EQ(FOpened.size(), 1);
  EXPECT_EQ(FPrompts.Entries().last().kind, TPromptKind::Error);
}

} // namespace

// The contact-list grids: rows split into the columns, empty rows dropped, rows typed below
// empty ones moved up, lists longer than the grid's first 49 rows kept whole, and the advisors
// and representatives saved to their files on OK.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "uEditClientsForm.h"
#include "uEditStaffDlg.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QFile>
#include <QTableWidget>

namespace {

// The three contact lists are shared string lists whose rows hold their fields separated by bars,
// so they are emptied before and after each test to keep rows from leaking. A test fills a list,
// shows the dialog, edits grid cells and closes it, then compares the list and, for advisors and
// representatives, the file on disk. Messages go to a recording service instead of the screen.
class ContactGrids : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    AdvisorsList().clear();
    RepresentativesList().clear();
    ClientsList().clear();
  }
  void TearDown() override {
    AdvisorsList().clear();
    RepresentativesList().clear();
    ClientsList().clear();
    DialogTest::TearDown();
  }
  // A file that cannot be opened gives the marker row, which sets it apart from an empty file with
  // no rows. Skipping empty parts drops the piece after the last line break, and would hide blank
  // rows as well.
  static QStringList FileRows(const QString &File) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
      return {"<missing>"};
    return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  }
  TRecordingPromptService Prompts;
  // Declared after Prompts, so it is destroyed first and never outlives the service it points to.
  TScopedPromptService ScopedPrompts{&Prompts};
};

} // namespace

TEST_F(ContactGrids, AdvisorsAndRepresentativesAreRebuiltWholeAndSaved) {
  for (int i = 1; i <= 75; ++i)
    AdvisorsList() << QStringLiteral("Mr|Advisor %1|01|02|a%1@x").arg(i);
  // The second row has two of the eleven fields, to test the padding.
  RepresentativesList() << "Rep One|Manager|1 St|||Town|AB1|01|02|07|r@x"
                        << "Short|row";
  TEditStaffDlg d;
  d.show();
  EXPECT_EQ(d.windowTitle(), "Advisors & Representatives");
  ASSERT_GE(d.TechAdvisorsSG->rowCount(), 75);
  EXPECT_EQ(d.TechAdvisorsSG->item(74, 1)->text(), "Advisor 75");
  EXPECT_EQ(d.TechAdvisorsSG->horizontalHeaderItem(4)->text(), "Email");
  EXPECT_EQ(d.RepsSG->columnCount(), 11);
  EXPECT_EQ(d.RepsSG->item(0, 10)->text(), "r@x");
  EXPECT_EQ(d.RepsSG->item(1, 2)->text(), "") << "missing fields leave empty cells";
  // Row 2 emptied; a row typed below empty rows moves up.
  for (int c = 0; c < 11; ++c)
    d.RepsSG->item(1, c)->setText(QString());
  // Row 20 lies far below the used rows. It must come back as the second entry with all eleven
  // cells joined, hence the ten bars after the name.
  d.RepsSG->item(20, 0)->setText("Late rep");
  d.accept();
  EXPECT_EQ(AdvisorsList().size(), 75) << "nothing past the 49th row is lost";
  EXPECT_EQ(RepresentativesList(),
            (QStringList{"Rep One|Manager|1 St|||Town|AB1|01|02|07|r@x", "Late rep||||||||||"}));
  EXPECT_EQ(FileRows(TQelFilenames::AdvisorsFileName()).size(), 75);
  EXPECT_EQ(FileRows(TQelFilenames::SalesRepsFileName()), RepresentativesList());
}

// The edit touches the grid alone, so the list keeps its old row. The missing file shows that
// nothing was written, which needs a test folder that starts without one.
TEST_F(ContactGrids, CancelChangesNothing) {
  AdvisorsList() << "Mr|Advisor|01|02|a@x";
  TEditStaffDlg d;
  d.show();
  d.TechAdvisorsSG->item(0, 1)->setText("Changed");
  d.reject();
  EXPECT_EQ(AdvisorsList(), QStringList{"Mr|Advisor|01|02|a@x"});
  EXPECT_EQ(FileRows(TQelFilenames::AdvisorsFileName()), QStringList{"<missing>"});
}

// Renaming the last of 55 rows shows that edits beyond row 49 are read back too, in their old
// order. OK updates the list in memory.
TEST_F(ContactGrids, TheClientsGridKeepsLongListsAndTheCallerSaves) {
  for (int i = 1; i <= 55; ++i)
    ClientsList() << QStringLiteral("Client %1|a2|a3|a4|a5|PC|01|02|e").arg(i);
  TEditClientsForm f;
  f.show();
  EXPECT_EQ(f.windowTitle(), "Edit Clients");
  EXPECT_EQ(f.ClientsListSG->columnCount(), 9);
  EXPECT_EQ(f.ClientsListSG->horizontalHeaderItem(5)->text(), "Postcode");
  f.ClientsListSG->item(54, 0)->setText("Client 55 renamed");
  f.accept();
  ASSERT_EQ(ClientsList().size(), 55);
  EXPECT_EQ(ClientsList().last(), "Client 55 renamed|a2|a3|a4|a5|PC|01|02|e");
}

TEST_F(ContactGrids, Screenshots) {
  AdvisorsList() << "Mr|Alan Advisor|029 2000 0000|029 2000 0001|alan@example.org";
  RepresentativesList()
      << "Rita Rep|Area Manager|1 High St|Cardiff|||CF10 1AA|029 1|029 2|07700|rita@x";
  ClientsList() << "Jo Bloggs|1 High Street|Cardiff|||CF10 1AA|029 3|029 4|jo@example.org";
  TEditStaffDlg d;
  d.show();
  // Lets pending layout and paint events run before the picture is taken.
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/EditStaffDlg.png"));
  TEditClientsForm f;
  f.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.grab().save(vuvtest::ScreenshotDir() + "/EditClientsForm.png"));
}

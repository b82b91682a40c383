/*
 * Exercises the shared helpers for grids, file copying and dialogs on real widgets and temporary
 * files. The dialog tests follow one path: a button or a direct call gives a result, a rejection
 * passes unchecked, and an acceptance closes only if the check passes and, where there is one, the
 * write-back finishes. A refusal and an exception are kept apart, since only the exception reaches
 * the prompt service. For that reason those tests put a recording prompt service in place before
 * anything can raise.
 */
#include "commonGui.h"
#include "uPromptService.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Returns the address of its argument so that the call can stand inside another. The table owns
// the items and deletes them.
QTableWidget *FilledGrid(QTableWidget &grid) {
  grid.setRowCount(3);
  grid.setColumnCount(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
  return &grid;
}

TEST(CommonGui, ClearStringGridEmptiesFromTheFirstCell) {
  QTableWidget grid;
  ClearStringGrid(FilledGrid(grid), false, 1, 2, true);
  EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 18);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The arguments 1, 2 are column and then row. Only the cells (2,1) and (2,2), given as row
      // and column, are emptied; the others keep their text.
      const bool cleared = c >= 1 && r >= 2;
      EXPECT_EQ(grid.item(r, c)->text().isEmpty(), cleared) << r << "," << c;
    }
  EXPECT_EQ(grid.rowCount(), 3);

  // With true as the second argument the rows and columns themselves go, not only the texts.
  ClearStringGrid(&grid, true, 0, 0, false);
  EXPECT_EQ(grid.rowCount(), 0);
  EXPECT_EQ(grid.columnCount(), 0);
  ClearStringGrid(nullptr, true, 0, 0, true); // no grid: nothing to do
}

// A file that does not open gives the same empty array as an empty file, so compare only with
// content that is not empty.
QByteArray ReadAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString &path, const QByteArray &data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

TEST(CommonGui, CopyFileWithProgressOverwritesOrLeavesTheDestination) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString src = dir.filePath("pcdb10.dat");
  const QString dst = dir.filePath("copy.dat");
  // 3 << 20 is 3,145,728 bytes.
  const QByteArray data(3 << 20, 'x'); // more than one read block
  ASSERT_TRUE(WriteAll(src, data));
  ASSERT_TRUE(WriteAll(dst, "old"));

  EXPECT_EQ(CopyFileWithProgress(nullptr, src, dst, 1), 0);
  EXPECT_EQ(ReadAll(dst), data);

  // Gives the destination a known content again, to show that a missing source is noticed before
  // the destination is touched.
  ASSERT_TRUE(WriteAll(dst, "kept"));
  EXPECT_NE(CopyFileWithProgress(nullptr, dir.filePath("missing.dat"), dst, 3), 0);
  EXPECT_EQ(ReadAll(dst), QByteArray("kept"));
  EXPECT_NE(CopyFileWithProgress(nullptr, src, dir.filePath("no/such/folder/x.dat"), 0), 0);
}

// What a step in the table does: return true, return false or throw. A write-back returns nothing,
// so Refuses has no meaning for it.
enum class TStep { Passes, Refuses, Raises };

TEST(CommonGui, DialogMayCloseOnlyAfterACheckAndWriteBackThatBothWent) {
  struct Case {
    const char *Name;
    int Result;
    TStep Check, WriteBack;
    bool MayClose, Checked, WrittenBack, Reported;
  };
  // In the first row both steps would raise if they were called, so a rejection that ran either of
  // them could not go unnoticed.
  const Case cases[] = {
      {"a rejection is not checked", QDialog::Rejected, TStep::Raises, TStep::Raises, true, false,
       false, false},
      {"a passing check writes back", QDialog::Accepted, TStep::Passes, TStep::Passes, true, true,
       true, false},
      {"a refused value writes nothing", QDialog::Accepted, TStep::Refuses, TStep::Passes, false,
       true, false, false},
      {"a check that raises keeps it open", QDialog::Accepted, TStep::Raises, TStep::Passes, false,
       true, false, true},
      // a write-back cut short must not pass for an accepted edit
      {"a write-back that raises keeps it open", QDialog::Accepted, TStep::Passes, TStep::Raises,
       false, true, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    // New for each row, so a prompt of one row cannot count for the next.
    TRecordingPromptService prompts;
    TScopedPromptService scope(&prompts);
    bool checked = false, writtenBack = false;
    const bool mayClose = DialogMayClose(
        c.Result, QStringLiteral("Validate"),
        [&] {
          checked = true;
          if (c.Check == TStep::Raises)
            throw std::runtime_error("check failed");
          return c.Check == TStep::Passes;
        },
        [&] {
          writtenBack = true;
          if (c.WriteBack == TStep::Raises)
            throw std::runtime_error("write-back failed");
        });
    EXPECT_EQ(mayClose, c.MayClose);
    EXPECT_EQ(checked, c.Checked);
    EXPECT_EQ(writtenBack, c.WrittenBack);
    // A refusal stays silent here; only an exception is reported, and as an error.
    EXPECT_EQ(!prompts.Entries().isEmpty(), c.Reported);
    for (const auto &e : prompts.Entries())
      EXPECT_EQ(e.kind, TPromptKind::Error);
  }
  EXPECT_TRUE(DialogMayClose(QDialog::Accepted, QString(), [] { return true; })); // no write-back
}

// A dialog of fields with the shared error line, as the SAP 10 entry forms build it.
class TFieldsDialog : public QDialog {
public:
  TFieldsDialog() {
    setObjectName(QStringLiteral("FieldsDialog"));
    auto *main = new QVBoxLayout(this);
    ErrorLine = AddErrorLineAndOkCancel(*this, *main);
  }
  // Returns the text to show, or an empty one if the fields are in order.
  std::function<QString()> Check;
  QLabel *ErrorLine = nullptr;
  int Results = 0; // dialogs closed

protected:
  // OK, Cancel and closing by key all end in done, so one check here covers them. The base is
  // called only on a pass; without that call the dialog stays open.
  void done(int Result) override {
    if (FieldsCheckPasses(Result, QStringLiteral("FieldsDialog.OK"), *ErrorLine, Check)) {
      ++Results;
      QDialog::done(Result);
    }
  }
};

TEST(CommonGui, ErrorLineShowsTheRefusalAndKeepsTheDialogOpen) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  TFieldsDialog dlg;
  ASSERT_EQ(dlg.ErrorLine->objectName(), QStringLiteral("lblError"));
  // isHidden is used because a child of a dialog not yet shown is never visible, whatever its own
  // state.
  EXPECT_TRUE(dlg.ErrorLine->isHidden());
  auto *box = dlg.findChild<QDialogButtonBox *>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  dlg.Check = [] { return QStringLiteral("Please enter name"); };
  dlg.show();
  box->button(QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.ErrorLine->text(), QStringLiteral("Please enter name"));
  EXPECT_FALSE(dlg.ErrorLine->isHidden());

  dlg.Check = []() -> QString { throw std::runtime_error("no fields"); };
  box->button(QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(dlg.isVisible());
  // Exactly one text: the exception went to the prompt service, and the refusal before it did not.
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("no fields")});

  // Check still throws at this point, so closing without a further prompt depends on Cancel
  // skipping it.
  box->button(QDialogButtonBox::Cancel)->click(); // unchecked
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);

  dlg.Check = [] { return QString(); };
  dlg.show();
  box->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // Cancel and the last OK. The two clicks that were held back do not count.
  EXPECT_EQ(dlg.Results, 2);
}

} // namespace

#include "commonGui.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
      const bool cleared = c >= 1 && r >= 2;
      EXPECT_EQ(grid.item(r, c)->text().isEmpty(), cleared) << r << "," << c;
    }
  EXPECT_EQ(grid.rowCount(), 3);

  ClearStringGrid(&grid, true, 0, 0, false);
  EXPECT_EQ(grid.rowCount(), 0);
  EXPECT_EQ(grid.columnCount(), 0);
  ClearStringGrid(nullptr, true, 0, 0, true); // no grid: nothing to do
}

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
  const QByteArray data(3 << 20, 'x'); // more than one read block
  ASSERT_TRUE(WriteAll(src, data));
  ASSERT_TRUE(WriteAll(dst, "old"));

  EXPECT_EQ(CopyFileWithProgress(nullptr, src, dst, 1), 0);
  EXPECT_EQ(ReadAll(dst), data);

  ASSERT_TRUE(WriteAll(dst, "kept"));
  EXPECT_NE(CopyFileWithProgress(nullptr, dir.filePath("missing.dat"), dst, 3), 0);
  EXPECT_EQ(ReadAll(dst), QByteArray("kept"));
  EXPECT_NE(CopyFileWithProgress(nullptr, src, dir.filePath("no/such/folder/x.dat"), 0), 0);
}

} // namespace

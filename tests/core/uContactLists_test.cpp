// Saving the contact lists: every row, however many, one a line, Windows-1252 and CR LF.

#include "uContactLists.h"
#include "uExceptions.h"
#include "uIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ContactLists, ALongListIsSavedWholeInTheProgramsCodePage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList rows;
  for (int i = 1; i <= 120; ++i)
    rows << QStringLiteral("Client %1|1 High St|||Caf\u00e9 \u00a3|CF10 1AA|||").arg(i);
  const QString file = dir.filePath("sub/Clients.TXT");
  SaveContactList(file, rows);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.count("\r\n"), 120);
  EXPECT_TRUE(bytes.contains("Caf\xe9 \xa3")) << "Windows-1252, not UTF-8";
  QStringList back = TMemIniFile::DecodeAnsi(bytes).split(QStringLiteral("\r\n"));
  EXPECT_EQ(back.takeLast(), QString());
  EXPECT_EQ(back, rows);

  // An empty list leaves an empty file, not the old rows.
  SaveContactList(file, {});
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().isEmpty());
}

// A name the code page cannot hold was saved as "?": the list is then saved as UTF-8 with the
// byte-order mark, which the list reader takes.
TEST(ContactLists, NamesBeyondTheCodePageAreSavedAsTyped) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QStringList rows = {QString::fromUtf8("\u0141ukasz|T\u0177 Newydd|||\u4e2d|CF10 1AA|||"),
                            QStringLiteral("Caf\u00e9|||||||")};
  const QString file = dir.filePath("Clients.TXT");
  SaveContactList(file, rows);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList back = TMemIniFile::DecodeAnsi(bytes).split(QStringLiteral("\r\n"));
  EXPECT_EQ(back.takeLast(), QString());
  EXPECT_EQ(back, rows);
}

TEST(ContactLists, AFileThatCannotBeWrittenRaises) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder stands where the file should be.
  ASSERT_TRUE(QDir(dir.path()).mkpath("Clients.TXT"));
  EXPECT_THROW(SaveContactList(dir.filePath("Clients.TXT"), {"a"}), EInOutError);
}

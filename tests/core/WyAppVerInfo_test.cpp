/*
 * Checks how version details are read from a program file or from a block built in memory. Texts
 * are found under a key made of the language and code page of the block's first translation, while
 * the numeric parts come from the fixed record and need no translation. A file that cannot supply
 * a version resource makes the constructor throw.
 */
#include "WyAppVerInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Language 0809 (English, United Kingdom) followed by code page 04E4 (1252), in hexadecimal.
const QString kLang = QStringLiteral("080904E4");

QString Key(const QString &name) {
  return "\\StringFileInfo\\" + kLang + "\\" + name;
}

TVersionBlock BlockWithFileVersion2122() {
  TVersionBlock b;
  // Written as eight hex digits the first entry is kLang, so it selects the keys made by Key; the
  // second has a text that must not be found.
  b.Translations = {0x080904E4u, 0x040904B0u};
  b.Strings.insert(Key("FileVersion"), "2.1.2.2");
  b.Strings.insert(Key("ProductName"), "Test Product");
  b.Strings.insert(Key("Comments"), QString(300, 'c'));
  b.Strings.insert("\\StringFileInfo\\040904B0\\CompanyName", "second translation");
  // Each 32-bit field packs two parts, the earlier one in the high word: 2 and 1 here, then 2 and
  // 2, which makes 2.1.2.2.
  b.Fixed.dwFileVersionMS = (2u << 16) | 1u;
  b.Fixed.dwFileVersionLS = (2u << 16) | 2u;
  return b;
}

TEST(VersionInfo, TheRunningProgramCarriesTheBuildRecord) {
  // Reads the test program's own resource, so these expectations must change together with the
  // version and product name it is built with.
  TVersionInfo info(nullptr, QCoreApplication::applicationFilePath());
  EXPECT_EQ(info.GetFileVersionPart(0), 10);
  EXPECT_EQ(info.GetFileVersionPart(1), 2);
  EXPECT_EQ(info.GetFileVersionPart(2), 0);
  EXPECT_EQ(info.GetFileVersionPart(3), 1);
  EXPECT_EQ(info.GetByIndex(3), QStringLiteral("10.2.0.1"));
  EXPECT_EQ(info.GetByIndex(8), QStringLiteral("QEL Vuvazavi 10"));
  EXPECT_EQ(info.GetByIndex(1), QStringLiteral("Quelmark"));
  EXPECT_EQ(info.GetByIndex(0), QStringLiteral("English (United Kingdom)"));
  EXPECT_EQ(info.LangCharSet(), kLang);
  EXPECT_EQ(info.ProductNameAndVersion(), QStringLiteral("QEL Vuvazavi 10 10.2.0.1"));
}

TEST(VersionInfo, FieldsOfABlock) {
  // The block is passed in, so no file called other.exe has to exist.
  TVersionInfo info(nullptr, "other.exe", BlockWithFileVersion2122());
  const int parts[] = {2, 1, 2, 2};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(info.GetFileVersionPart(i), parts[i]) << i;
  // A part number outside 0 to 3 gives 0 and does not throw.
  EXPECT_EQ(info.GetFileVersionPart(4), 0);
  EXPECT_EQ(info.GetFileVersionPart(-1), 0);
  EXPECT_EQ(info.GetByIndex(3), QStringLiteral("2.1.2.2"));
  EXPECT_EQ(info.GetByIndex(10).size(), 254); // longer values are cut
  EXPECT_EQ(info.GetByIndex(1), QString());   // only the first translation is read
  EXPECT_EQ(info.GetByIndex(5), QString());   // missing
  EXPECT_EQ(info.GetByIndex(11), QString());
  EXPECT_EQ(info.GetByIndex(-1), QString());
  EXPECT_EQ(info.GetProductNameAndVersion(), QStringLiteral("Test Product 2.1.2.2"));
}

TEST(VersionInfo, ABlockWithoutTranslationsHasNoStrings) {
  TVersionBlock b = BlockWithFileVersion2122();
  b.Translations.clear();
  TVersionInfo info(nullptr, "other.exe", b);
  EXPECT_EQ(info.LangCharSet(), QString());
  EXPECT_EQ(info.GetByIndex(3), QString());
  // The number survives because it is taken from the fixed record, not from the strings.
  EXPECT_EQ(info.GetFileVersionPart(0), 2);
}

TEST(VersionInfo, AFileWithoutVersionResourceRaises) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString plain = dir.filePath("plain.dat");
  QFile f(plain);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no resource here");
  f.close();
  struct {
    QString file;
    const char *message;
  } cases[] = {
      {plain, "GetFileVersionInfoSize error #:1813"},
      {dir.filePath("missing.exe"), "GetFileVersionInfoSize error #:2"},
  };
  for (const auto &c : cases) {
    try {
      TVersionInfo info(nullptr, c.file);
      // Reached only if the constructor returns, which would mean that the error was swallowed.
      ADD_FAILURE() << "no exception for " << qPrintable(c.file);
    } catch (const EVersionInfoError &e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

} // namespace

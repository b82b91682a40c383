/*
 * Checks how the twenty sets of company details travel between memory, section SAP_2 of an ini
 * file and the disclaimer files in the ini's folder. The sets, the default disclaimers and the
 * selected index are globals handed out by reference, so the fixture resets them before each test
 * by reading an empty ini. The reading tests fill an ini object or write disclaimer files, call
 * TReadIdentityDetails::Read and look at the globals. The saving test goes the other way with
 * SaveIdentities, checks keys and raw bytes, then reads everything back.
 */
#include "uCompanyDetails.h"
#include "uIniFile.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CompanyDetailsTest : public ::testing::Test {
protected:
  void SetUp() override {
    QelSettings() = TQelSettings{};
    CompanyDetailsIndex() = 1;
    // No such file exists in the new temporary folder, so the ini is empty and reading it puts the
    // defaults into the sets.
    const TMemIniFile empty(IniPath());
    TReadIdentityDetails::Read(empty);
  }
  // The folder matters even when the ini is never written to disk, because the disclaimer files
  // are looked for beside it.
  QString IniPath() const { return QDir(FDir.path()).filePath("Lunet.ini"); }
  QString FilePath(const QString &Name) const { return QDir(FDir.path()).filePath(Name); }
  // A failed ASSERT leaves this helper only, not the calling test, which carries on and fails at
  // its own checks.
  void WriteBytes(const QString &Name, const QByteArray &Bytes) const {
    QFile f(FilePath(Name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  // A file that cannot be opened gives empty bytes, the same as an empty file, so use
  // QFile::exists where the difference matters.
  QByteArray ReadBytes(const QString &Name) const {
    QFile f(FilePath(Name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir FDir;
};

TEST_F(CompanyDetailsTest, FreshIniGivesTwentyBlankSets) {
  for (int n = 1; n <= CompanyDetailsSetCount; ++n) {
    SCOPED_TRACE(n);
    const CompanyDetailsForPrintRecord &r = CompanyDetailsArray()[n];
    // Sets count from 1 but the blank names from 0: set 1 is "Blank 0" and set 20 is "Blank 19".
    EXPECT_EQ(r.CompanyName, QStringLiteral("Blank %1").arg(n - 1));
    EXPECT_TRUE(r.PrintCompanyDetails);
    EXPECT_TRUE(r.PrintConstructionDate);
    EXPECT_EQ(r.mmLogoTop, 20);
    EXPECT_EQ(r.mmLogoLeft, 20);
    EXPECT_EQ(r.mmLogoWidth, 65);
    EXPECT_EQ(r.mmFooterDisclaimerTop, 280);
    EXPECT_EQ(r.mm_UCM_CL, 150);
    EXPECT_EQ(r.DateFontName, "Arial");
    EXPECT_FALSE(r.PrintHeaderLogoOnAllPages);
    EXPECT_TRUE(r.DisclaimerSAPText.isEmpty());
  }
  EXPECT_THROW(CompanyDetailsArray()[0], std::out_of_range);
  EXPECT_THROW(CompanyDetailsArray()[21], std::out_of_range);
}

// Set 1 uses the bare key and the other sets add an underscore and their number, so CoName belongs
// to set 1 and CoName_2 to set 2.
TEST_F(CompanyDetailsTest, KeysTakeTheSetSuffix) {
  EXPECT_EQ(CompanyDetailsKey("CoName", 1), "CoName");
  EXPECT_EQ(CompanyDetailsKey("CoName", 2), "CoName_2");
  EXPECT_EQ(CompanyDetailsKey("mmUCMTop", 20), "mmUCMTop_20");
  TMemIniFile ini(IniPath());
  ini.WriteString("SAP_2", "CoName", "Quelmark Ltd");
  ini.WriteString("SAP_2", "CoName_2", "Second Ltd");
  ini.WriteString("SAP_2", "mmUCMTop_2", "55");
  ini.WriteBool("SAP_2", "PrintHeaderLogoOnAllPages_20", true);
  TReadIdentityDetails::Read(ini);
  EXPECT_EQ(CompanyDetailsArray()[1].CompanyName, "Quelmark Ltd");
  EXPECT_EQ(CompanyDetailsArray()[2].CompanyName, "Second Ltd");
  // Set 3 has no key of its own and keeps its default; it does not borrow from set 1 or 2.
  EXPECT_EQ(CompanyDetailsArray()[3].CompanyName, "Blank 2");
  EXPECT_EQ(CompanyDetailsArray()[2].mm_UCM_Top, 55);
  // The 55 was written for set 2 only, so set 1 still has the default of 40.
  EXPECT_EQ(CompanyDetailsArray()[1].mm_UCM_Top, 40);
  EXPECT_TRUE(CompanyDetailsArray()[20].PrintHeaderLogoOnAllPages);
}

TEST_F(CompanyDetailsTest, DisclaimerFileOverridesIniValueOfItsSetOnly) {
  TMemIniFile ini(IniPath());
  ini.WriteString("SAP_2", "SAPDisclaimer_3", "From the ini 3");
  ini.WriteString("SAP_2", "SAPDisclaimer_4", "From the ini 4");
  ini.WriteString("SAP_2", "SAPDisclaimer", "Set one's ini text");
  ini.WriteString("SAP_2", "UvalueDisclaimer", "U-value ini text");
  // The file name has a hyphen where the ini key has an underscore. The ŷ does not exist in
  // Windows-1252, so the text survives only if the file is read as UTF-8.
  WriteBytes("SAPDisclaimer-3", QString::fromUtf8("Ffeil Tŷ\r\nline two").toUtf8());
  TReadIdentityDetails::Read(ini);
  EXPECT_EQ(CompanyDetailsArray()[3].DisclaimerSAPText, QString::fromUtf8("Ffeil Tŷ\r\nline two"));
  EXPECT_EQ(CompanyDetailsArray()[4].DisclaimerSAPText, "From the ini 4");
  // Without the default files the defaults come from set 1's keys.
  EXPECT_EQ(DefaultSAPDisclaimer(), "Set one's ini text");
  EXPECT_EQ(DefaultUvalueDisclaimer(), "U-value ini text");
  // The new file is picked up by the next Read. It replaces the U-value default only; the SAP
  // default has no file and still comes from the ini.
  WriteBytes("UvalueDisclaimer-Default", "Default from its file");
  TReadIdentityDetails::Read(ini);
  EXPECT_EQ(DefaultUvalueDisclaimer(), "Default from its file");
  EXPECT_EQ(DefaultSAPDisclaimer(), "Set one's ini text");
}

// A folder of a disclaimer file's name is no file: the ini's text stands.
TEST_F(CompanyDetailsTest, AFolderNamedLikeADisclaimerFileIsNoFile) {
  TMemIniFile ini(IniPath());
  ini.WriteString("SAP_2", "SAPDisclaimer_2", "From the ini 2");
  ASSERT_TRUE(QDir(FDir.path()).mkdir("SAPDisclaimer-2"));
  TReadIdentityDetails::Read(ini);
  EXPECT_EQ(CompanyDetailsArray()[2].DisclaimerSAPText, "From the ini 2");
}

TEST_F(CompanyDetailsTest, DisclaimerFileEncodings) {
  // The literals after the byte-order marks are split because a hex escape would otherwise swallow
  // the letters of "caf" as further hex digits. The UTF-16 row gives its length, 2 bytes of mark
  // plus 4 characters of 2 bytes, as its zero bytes would end the string early.
  const struct {
    const char *Description;
    QByteArray Bytes;
    QString Expected;
  } cases[] = {
      {"UTF-8 without mark", QByteArray("caf\xc3\xa9"), QString::fromUtf8("café")},
      {"UTF-8 with mark",
       QByteArray("\xef\xbb\xbf"
                  "caf\xc3\xa9"),
       QString::fromUtf8("café")},
      {"Windows-1252", QByteArray("caf\xe9 \x80"), QString::fromUtf8("café €")},
      {"UTF-16 with mark",
       QByteArray("\xff\xfe"
                  "c\0a\0f\0\xe9\0",
                  10),
       QString::fromUtf8("café")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DecodeDisclaimerText(c.Bytes), c.Expected) << c.Description;
}

TEST_F(CompanyDetailsTest, SaveWritesKeysAndFilesThatReadBack) {
  CompanyDetailsArray()[1].CompanyName = "Quelmark Ltd";
  CompanyDetailsArray()[2].CompanyName = "Second Ltd";
  CompanyDetailsArray()[2].mmDateLeft = 120;
  CompanyDetailsArray()[2].PrintDate = true;
  CompanyDetailsArray()[1].DisclaimerSAPText = QString::fromUtf8("Dim gwarant – Tŷ\r\nLine 2");
  CompanyDetailsArray()[20].DisclaimerUvalueText = "Last set";
  DefaultSAPDisclaimer() = "Default SAP";
  QelSettings().PrintHeader = true;
  {
    // The ini is written to disk and closed in this block, so that the object opened below loads
    // what was really saved.
    TMemIniFile ini(IniPath());
    SaveIdentities(ini);
    ini.UpdateFile();
  }
  const TMemIniFile saved(IniPath());
  EXPECT_EQ(saved.ReadString("SAP_2", "CoName", ""), "Quelmark Ltd");
  EXPECT_EQ(saved.ReadString("SAP_2", "CoName_2", ""), "Second Ltd");
  EXPECT_EQ(saved.ReadString("SAP_2", "CoName_20", ""), "Blank 19");
  // Set 1 is saved under its bare key, so a suffixed _1 key must not appear, although its
  // disclaimer file does carry the number.
  EXPECT_FALSE(saved.ValueExists("SAP_2", "CoName_1"));
  // The disclaimer itself goes to its file and the ini keeps only a notice, which is harmless on
  // reading because the file wins over the key.
  EXPECT_EQ(saved.ReadString("SAP_2", "SAPDisclaimer_2", ""), DisclaimerMovedNotice);
  EXPECT_TRUE(saved.ReadBool("SAP_2", "PrintHeader", false));
  EXPECT_TRUE(saved.ValueExists("SAP_2", "OmitFilenameOnPrintout"));
  // Files whole, UTF-8, no byte-order mark; set 1's file carries the number 1.
  const QByteArray bytes = ReadBytes("SAPDisclaimer-1");
  EXPECT_EQ(bytes, QString::fromUtf8("Dim gwarant – Tŷ\r\nLine 2").toUtf8());
  EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
  EXPECT_TRUE(QFile::exists(FilePath("UvalueDisclaimer-20")));
  EXPECT_EQ(ReadBytes("SAPDisclaimer-Default"), "Default SAP");

  // Everything reads back as it was saved.
  const CompanyDetailsForPrintRecord before2 = CompanyDetailsArray()[2];
  // Sets 1 and 2 and the SAP default are blanked first, so the values found after Read can only
  // have come from disk.
  CompanyDetailsArray()[1] = {};
  CompanyDetailsArray()[2] = {};
  DefaultSAPDisclaimer().clear();
  TReadIdentityDetails::Read(saved);
  EXPECT_EQ(CompanyDetailsArray()[1].CompanyName, "Quelmark Ltd");
  EXPECT_EQ(CompanyDetailsArray()[1].DisclaimerSAPText,
            QString::fromUtf8("Dim gwarant – Tŷ\r\nLine 2"));
  EXPECT_EQ(CompanyDetailsArray()[2].mmDateLeft, before2.mmDateLeft);
  EXPECT_EQ(CompanyDetailsArray()[2].PrintDate, true);
  EXPECT_EQ(CompanyDetailsArray()[20].DisclaimerUvalueText, "Last set");
  EXPECT_EQ(DefaultSAPDisclaimer(), "Default SAP");
}

TEST_F(CompanyDetailsTest, UnwritableDisclaimerFolderIsReported) {
  // The folder "missing" is never created, so the disclaimer files cannot be written, and the save
  // must raise an error instead of losing the texts quietly.
  TMemIniFile ini(QDir(FDir.path()).filePath("missing/Lunet.ini"));
  EXPECT_THROW(SaveIdentities(ini), EIniFileException);
}

TEST_F(CompanyDetailsTest, SelectedSetFallsBackToSetOne) {
  CompanyDetailsArray()[5].CompanyName = "Five";
  CompanyDetailsIndex() = 5;
  EXPECT_EQ(SelectedCompanyDetails().CompanyName, "Five");
  // One past the last set. Direct access with 21 throws, but the selected set falls back to set 1,
  // still "Blank 0" from the fixture's reset.
  CompanyDetailsIndex() = 21;
  EXPECT_EQ(SelectedCompanyDetails().CompanyName, "Blank 0");
}

} // namespace

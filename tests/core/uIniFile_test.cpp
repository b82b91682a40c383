/*
 * Checks the settings classes on real files in temporary folders. TMemIniFile reads a file,
 * changes it in memory and writes on UpdateFile; TIniFile saves a change at once; TRegistryIniFile
 * keeps an ini file per subkey in a storage folder. A typical test writes raw bytes, loads and
 * changes them, then loads the same path with a second object, so that the disk is checked and not
 * the memory of the first. A save that fails must raise EIniFileException and leave the old bytes.
 * Tests that redirect the registry folder change static state and have to reset it.
 */
#include "uIniFile.h"
#include "uPromptService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Each test gets its own fixture object and so its own empty folder, which QTemporaryDir removes
// with its files when the test ends.
class IniFileTest : public ::testing::Test {
protected:
  QString Path(const QString &name = QStringLiteral("test.ini")) const {
    return FDir.filePath(name);
  }
  // Opening for writing empties an existing file, so one path can serve many cases. A failed
  // ASSERT leaves this helper but not the calling test. The bytes are on their way to the file
  // when f is closed at the end of the scope, so a load may follow directly.
  void WriteBytes(const QString &path, const QByteArray &bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray ReadBytes(const QString &path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir FDir;
};

} // namespace

TEST_F(IniFileTest, MissingFileReadsDefaults) {
  const TMemIniFile ini(Path("absent.ini"));
  EXPECT_EQ(ini.ReadString("SAP_2", "FaceName", "Arial"), "Arial");
  EXPECT_EQ(ini.ReadInteger("SAP_2", "FaceSize", 10), 10);
  EXPECT_TRUE(ini.ReadBool("SAP_2", "makeBackupsOfProjectFiles", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("SAP_2", "x", 1.15), 1.15);
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_TRUE(sections.isEmpty());
}

TEST_F(IniFileTest, RoundTripKeepsValuesAndBytes) {
  const QDateTime date(QDate(2024, 3, 7), QTime(15, 45));
  {
    TMemIniFile ini(Path());
    ini.WriteString("SAP_2", "AssessorCompanyName", QString::fromUtf8("Café € Ltd"));
    ini.WriteInteger("SAP_2", "MarginTmm", -5);
    ini.WriteBool("SAP_2", "PrintHeader", true);
    ini.WriteBool("SAP_2", "IsML", false);
    // 0.1 + 0.2 is held as 0.30000000000000004 and needs 17 digits, so the exact comparison after
    // reloading would fail if the value were written with the fifteen digits of FloatToStr.
    ini.WriteFloat("SAP_2", "Screed", 0.1 + 0.2);
    ini.WriteDate("SAP_2", "AssessorInsurancePolicyExpiryDate", date);
    ini.WriteString("Check", "Check", "OK");
    ini.WriteString("Check", "Empty", "");
    EXPECT_FALSE(QFile::exists(Path())) << "TMemIniFile writes only on UpdateFile";
    ini.UpdateFile();
  }
  const QByteArray first = ReadBytes(Path());
  // In Windows-1252 é is the byte E9 and € the byte 80. The space after each ends the hex escape,
  // which would otherwise run on into hex digits that follow.
  EXPECT_TRUE(first.contains("AssessorCompanyName=Caf\xE9 \x80 Ltd\r\n")) << first.constData();
  EXPECT_TRUE(first.startsWith("[SAP_2]\r\n"));
  EXPECT_FALSE(first.contains("\n\n")) << "every line ends in CR LF";
  EXPECT_TRUE(first.contains("PrintHeader=1\r\nIsML=0\r\n"));
  EXPECT_TRUE(first.contains("AssessorInsurancePolicyExpiryDate=07/03/2024\r\n"));

  // A new object has to parse the file. The defaults passed below differ from the written values,
  // so a lost entry cannot pass unnoticed.
  TMemIniFile again(Path());
  EXPECT_EQ(again.ReadString("SAP_2", "AssessorCompanyName", ""), QString::fromUtf8("Café € Ltd"));
  EXPECT_EQ(again.ReadInteger("SAP_2", "MarginTmm", 0), -5);
  EXPECT_TRUE(again.ReadBool("SAP_2", "PrintHeader", false));
  EXPECT_FALSE(again.ReadBool("SAP_2", "IsML", true));
  EXPECT_EQ(again.ReadFloat("SAP_2", "Screed", 0), 0.1 + 0.2) << "shortest text reads back exactly";
  EXPECT_EQ(again.ReadDate("SAP_2", "AssessorInsurancePolicyExpiryDate", QDateTime()).date(),
            date.date());
  EXPECT_EQ(again.ReadString("Check", "Empty", "default"), "") << "a present empty value is empty";
  again.UpdateFile();
  EXPECT_EQ(ReadBytes(Path()), first) << "write, read, write gives the same bytes";
}

TEST_F(IniFileTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  TMemIniFile ini(Path());
  ini.WriteString("SAP_2", "FaceName", "Arial");
  // This write finds the section and key despite the other letters, so it replaces the value and
  // adds no second entry.
  ini.WriteString("sap_2", "FACENAME", "Tahoma");
  EXPECT_EQ(ini.ReadString("Sap_2", "facename", ""), "Tahoma");
  QStringList keys;
  ini.ReadSection("SAP_2", keys);
  EXPECT_EQ(keys, QStringList({"FaceName"}));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, QStringList({"SAP_2"}));
  EXPECT_TRUE(ini.SectionExists("SAP_2"));
  EXPECT_TRUE(ini.ValueExists("SAP_2", "FaceName"));
}

TEST_F(IniFileTest, MalformedValuesReadAsTheirDefault) {
  struct Case {
    const char *text;
    int integer;  // default 42
    double real;  // default -1
    bool boolean; // default true
  };
  // One text is read as three types. 99999999999 does not fit a 32-bit integer and gives the
  // default 42, yet it reads as a real; $1F and 0x10 are hexadecimal for integers, 31 and 16, but
  // not for reals. With a default of true, 0 is the one text here that reads false.
  const Case cases[] = {
      {"25", 25, 25, true},
      {"0", 0, 0, false},
      {"-5", -5, -5, true},
      {"abc", 42, -1, true},
      {"12x", 42, -1, true},
      {"", 42, -1, true},
      {"99999999999", 42, 99999999999.0, true},
      {"$1F", 31, -1, true},
      {"0x10", 16, -1, true},
      {"1.5", 42, 1.5, true},
      {"1,5", 42, -1, true},
      {"1e3", 42, 1000, true},
      {"nan", 42, -1, true},
      {"inf", 42, -1, true},
      {"true", 42, -1, true},
      {"2", 2, 2, true},
  };
  for (const Case &c : cases) {
    WriteBytes(Path(), QByteArray("[S]\r\nK=") + c.text + "\r\n");
    const TMemIniFile ini(Path());
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ini.ReadInteger("S", "K", 42), c.integer);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "K", -1), c.real);
    EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean);
  }
  struct DateCase {
    const char *text;
    QDate expected; // invalid: the default
  };
  const DateCase dates[] = {{"07/03/2024", QDate(2024, 3, 7)},
                            {"7/3/2024", QDate(2024, 3, 7)},
                            {"31/02/2024", QDate()},
                            {"2024-03-07", QDate()},
                            {"", QDate()}};
  // The fallback differs from the expected dates, so a refused text such as 31/02/2024 can be told
  // from a parsed one.
  const QDateTime fallback(QDate(2000, 1, 1), QTime(12, 0));
  for (const DateCase &d : dates) {
    WriteBytes(Path(), QByteArray("[S]\r\nD=") + d.text + "\r\n");
    const TMemIniFile ini(Path());
    SCOPED_TRACE(d.text);
    EXPECT_EQ(ini.ReadDate("S", "D", fallback).date(),
              d.expected.isValid() ? d.expected : fallback.date());
  }
}

TEST_F(IniFileTest, CorruptFileReadsWhatIsSound) {
  QByteArray bytes;
  bytes += "stray text before any section\r\n";
  bytes += "[SAP_2]\r\n";
  bytes += "; a comment\r\n";
  bytes += "  FaceName =  Verdana  \r\n";
  bytes += "no equals sign here\r\n";
  bytes += "=value without key\r\n";
  bytes += "FaceSize=12\n";   // LF only
  bytes += "FaceSize=99\r\n"; // a second copy: the first wins
  // A header without its closing bracket still ends the section before it. Were it skipped like a
  // stray line, Hidden would land in SAP_2.
  bytes += "[Broken\r\n";
  bytes += "Hidden=1\r\n";
  bytes += "[Check]\r\n";
  bytes += "Check=OK\r\n";
  bytes += "[sap_2]\r\n"; // the same section again: merged
  bytes += "MarginTmm=25\r\n";
  bytes += "Margin";
  bytes += QByteArray(64, '\0'); // what a crash half-way through a write leaves
  WriteBytes(Path(), bytes);

  TMemIniFile ini(Path());
  EXPECT_EQ(ini.ReadString("SAP_2", "FaceName", ""), "Verdana");
  EXPECT_EQ(ini.ReadInteger("SAP_2", "FaceSize", 0), 12);
  EXPECT_EQ(ini.ReadInteger("SAP_2", "MarginTmm", 0), 25);
  EXPECT_EQ(ini.ReadString("Check", "Check", ""), "OK");
  EXPECT_FALSE(ini.ValueExists("Broken", "Hidden"));
  EXPECT_FALSE(ini.ValueExists("SAP_2", "Hidden")) << "keys under a damaged header go nowhere";
  QStringList sections;
  ini.ReadSections(sections);
  // Sections come in order of first appearance; [sap_2] adds its keys to SAP_2 and the damaged
  // header is not listed.
  EXPECT_EQ(sections, QStringList({"SAP_2", "Check"}));

  ini.WriteString("Check", "Check", "OK2");
  ini.UpdateFile();
  const QByteArray saved = ReadBytes(Path());
  EXPECT_FALSE(saved.contains('\0')) << "the damaged tail is not written back";
  EXPECT_TRUE(saved.contains("; a comment\r\n")) << "comments and stray lines are kept";
  EXPECT_TRUE(saved.contains("stray text before any section\r\n"));
  EXPECT_EQ(TMemIniFile(Path()).ReadString("Check", "Check", ""), "OK2");
  // Hidden must stay lost after the save too: written back without its broken header, it would
  // join a sound section on the next load.
  EXPECT_FALSE(TMemIniFile(Path()).ValueExists("SAP_2", "Hidden"));
}

TEST_F(IniFileTest, ValuesWithLineBreaksStayOnOneLine) {
  TMemIniFile ini(Path());
  // CR LF and a lone LF become one space each. Written as they are, the last part would start a
  // line of its own and be read back as a section header.
  ini.WriteString("S", "Address", "line 1\r\nline 2\n[Evil]");
  ini.UpdateFile();
  const TMemIniFile again(Path());
  EXPECT_EQ(again.ReadString("S", "Address", ""), "line 1 line 2 [Evil]");
  EXPECT_FALSE(again.SectionExists("Evil"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  TMemIniFile ini(Path());
  ini.WriteString("A", "x", "1");
  ini.WriteString("A", "y", "2");
  ini.WriteString("B", "z", "3");
  ini.DeleteKey("a", "X");
  QStringList values;
  ini.ReadSectionValues("A", values);
  EXPECT_EQ(values, QStringList({"y=2"}));
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_EQ(ini.ReadString("B", "z", "gone"), "gone");
}

TEST_F(IniFileTest, TIniFileSavesEveryChangeAtOnce) {
  TIniFile ini(Path());
  ini.WriteInteger("Main", "BreTestMode", 2);
  // Read through a second object while ini still exists and without UpdateFile, so the value must
  // have reached the disk inside WriteInteger.
  EXPECT_EQ(TMemIniFile(Path()).ReadInteger("Main", "BreTestMode", 0), 2);
}

// Saving what a file already holds does not write it again (a save is forced to the disk, and
// start-up saves its write tests every time); a change is saved.
TEST_F(IniFileTest, SavingUnchangedContentLeavesTheFileAlone) {
  QTemporaryDir reg;
  // The override sends registry settings into the temporary folder, so the test does not read or
  // change those of the user.
  TRegistryIniFile::SetStorageFolderOverride(reg.path());
  const QString regFile = reg.filePath("Quelmark/QEL Vuvazavi 10.ini");
  // A save that puts a new file in place of the old gives the path a new inode, so an equal number
  // means the file was not replaced. -1 stands for a file that cannot be examined.
  const auto inode = [](const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : -1;
  };
  struct TCase {
    const char *name;
    QString file;
    // save makes a new object on each call, so an unchanged value has to be recognised from what
    // the file holds and not from what an earlier object remembers.
    std::function<void(const QString &value)> save;
  };
  const TCase cases[] = {
      {"ini file", Path(),
       [&](const QString &value) {
         TMemIniFile ini(Path());
         ini.WriteString("Check", "Check", value);
         ini.UpdateFile();
       }},
      {"registry", regFile,
       [&](const QString &value) {
         TRegistryIniFile r;
         r.WriteBool("QEL Vuvazavi 10", "BREAddClientIfMissing", value == "OK");
         r.WriteString("QEL Vuvazavi 10", "Value", value);
       }},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.name);
    c.save("OK");
    const qint64 first = inode(c.file);
    // Without this check two failed lookups would compare equal as -1, and the unchanged case
    // would pass with no file at all.
    ASSERT_GE(first, 0);
    c.save("OK");
    EXPECT_EQ(inode(c.file), first) << "the same content was written again";
    c.save("changed");
    EXPECT_NE(inode(c.file), first) << "a change was not saved";
  }
  EXPECT_EQ(TMemIniFile(Path()).ReadString("Check", "Check", ""), "changed");
  TRegistryIniFile r;
  EXPECT_FALSE(r.ReadBool("QEL Vuvazavi 10", "BREAddClientIfMissing", true));
  EXPECT_EQ(r.ReadString("QEL Vuvazavi 10", "Value", ""), "changed");
  // The override is static and would outlive this test, pointing at a folder that reg removes.
  TRegistryIniFile::SetStorageFolderOverride(QString());
}

TEST_F(IniFileTest, FailedSaveRaisesAndLeavesTheFileAsItWas) {
  const QByteArray original("[Test]\r\nQELTest=old\r\n");
  WriteBytes(Path(), original);
  // On Unix a rename over a read-only file succeeds when the folder is writable, so the refusal
  // has to depend on the permissions of the file itself and not on a failing rename.
  QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
  TMemIniFile ini(Path());
  EXPECT_EQ(ini.ReadString("Test", "QELTest", ""), "old");
  ini.WriteString("Test", "QELTest", "new");
  EXPECT_THROW(ini.UpdateFile(), EIniFileException);
  QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(ReadBytes(Path()), original);

  // UpdateFile does not create the folders of the path. The message has to contain the file name,
  // so that whoever sees it knows which settings were not saved.
  TMemIniFile nowhere(FDir.filePath("missing/folder/x.ini"));
  nowhere.WriteString("S", "K", "V");
  try {
    nowhere.UpdateFile();
    FAIL() << "saving into a missing folder must raise";
  } catch (const EIniFileException &e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("x.ini")) << e.what();
  }

  // A file we could not read is never overwritten with what little we know.
  QDir(FDir.path()).mkdir("adir.ini");
  // A folder under that name exists but cannot be opened as a file, which stands for settings that
  // are there but unreadable; a missing file, by contrast, may be created.
  TMemIniFile unreadable(FDir.filePath("adir.ini"));
  unreadable.WriteString("S", "K", "V");
  EXPECT_THROW(unreadable.UpdateFile(), EIniFileException);

  // No temporary file is left beside the ini.
  const QStringList left = QDir(FDir.path()).entryList(QDir::Files);
  EXPECT_EQ(left, QStringList({"test.ini"}));
}

TEST_F(IniFileTest, Utf8FileWithByteOrderMarkIsRead) {
  // EF BB BF is the UTF-8 mark and C3 A9 is é; read as Windows-1252, those last two bytes would
  // give two characters.
  WriteBytes(Path(), QByteArray("\xEF\xBB\xBF[S]\r\nName=Caf\xC3\xA9\r\n"));
  EXPECT_EQ(TMemIniFile(Path()).ReadString("S", "Name", ""), QString::fromUtf8("Café"));
}

// Found by fuzzing: what we save must read back as it was. Text Windows-1252 cannot hold was
// saved as "?" or dropped, and a first line (after dropped damaged or empty lines) beginning
// with "ï»¿" was saved as a UTF-8 byte-order mark, so the next load read the file as UTF-8 and
// garbled every other non-ASCII character. Such files are saved as UTF-8 with the mark.
TEST_F(IniFileTest, SavedFileReadsBackUnchanged) {
  // In the second case the damaged first line is dropped, which moves the line starting with EF BB
  // BF to the front of the saved file. Its literal is split before the 2 so that the hex escape
  // does not swallow the digit.
  const struct {
    const char *name;
    QByteArray bytes;
    QString value; // of S/K
    bool utf8;     // saved as UTF-8 with the mark
  } cases[] = {
      {"plain Windows-1252", QByteArray("[S]\r\nK=Caf\xE9\r\n"), QString::fromUtf8("Café"), false},
      {"stray line after a damaged one",
       QByteArray("\x01\n\xEF\xBB\xBF"
                  "2\r\n[S]\r\nK=Caf\xE9\r\n"),
       QString::fromUtf8("Café"), true},
      {"stray line after an empty one", QByteArray("\r\n\xEF\xBB\xBFx\r\n[S]\r\nK=Caf\xE9\r\n"),
       QString::fromUtf8("Café"), true},
      {"UTF-8 beyond Windows-1252", QByteArray("\xEF\xBB\xBF[S]\r\nK=\xC5\x81ukasz\r\n"),
       QString::fromUtf8("Łukasz"), true},
      {"U+FEFF after the mark", QByteArray("\xEF\xBB\xBF\r\n\xEF\xBB\xBF\r\n[S]\r\nK=a\r\n"), "a",
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(), c.bytes);
    // ContentBytes gives the bytes a save would write, and the file is not touched until
    // UpdateFile on the next line.
    const QByteArray first = TMemIniFile(Path()).ContentBytes();
    TMemIniFile(Path()).UpdateFile();
    const QByteArray saved = ReadBytes(Path());
    EXPECT_EQ(saved, first);
    EXPECT_EQ(saved.startsWith("\xEF\xBB\xBF"), c.utf8);
    const TMemIniFile again(Path());
    EXPECT_EQ(again.ReadString("S", "K", ""), c.value);
    EXPECT_EQ(again.ContentBytes(), saved) << "saving again changes nothing";
  }
  // A value written by the program reads back as written.
  {
    TMemIniFile ini(Path("new.ini"));
    ini.WriteString("SAP_2", "AssessorFirstName", QString::fromUtf8("Łukasz"));
    ini.UpdateFile();
  }
  EXPECT_EQ(TMemIniFile(Path("new.ini")).ReadString("SAP_2", "AssessorFirstName", ""),
            QString::fromUtf8("Łukasz"));
}

// Each header used to search every section before it, so a large file of sections took minutes
// to load (80000 sections: about 85 s here).
TEST_F(IniFileTest, ManySectionsLoadInOnePass) {
  QByteArray bytes;
  const int n = 80000;
  for (int i = 0; i < n; ++i)
    bytes += "[S" + QByteArray::number(i) + "]\r\nK=" + QByteArray::number(i) + "\r\n";
  bytes += "[s79999]\r\nL=last\r\n"; // the same section again, in other letters
  WriteBytes(Path(), bytes);
  QElapsedTimer timer;
  timer.start();
  const TMemIniFile ini(Path());
  // A search through the earlier sections for each header would need about 80000 * 80000 / 2 = 3.2
  // billion comparisons; the bound sits far below that time yet leaves room for a slow machine.
  EXPECT_LT(timer.elapsed(), 20000);
  QStringList sections;
  ini.ReadSections(sections);
  // 80000 and not 80001, because the last header is merged into S79999, whose added key L is read
  // below.
  EXPECT_EQ(sections.size(), n);
  EXPECT_EQ(ini.ReadInteger("s12345", "k", -1), 12345);
  EXPECT_EQ(ini.ReadString("S79999", "L", ""), "last");
}

// "4,194,305", as a file's properties show the size.
static QString Thousands(qint64 N) {
  // The locale is fixed, so the grouping does not follow the settings of the machine that runs the
  // test.
  return QLocale(QLocale::English).toString(N);
}

// A main ini file of a million sections took 218 s and 908 MB to start with; no settings file
// is that large. It is refused with a message naming it (once a run), reads as defaults and is
// never saved over.
TEST_F(IniFileTest, AFileAboveTheLimitIsRefusedWithAMessageNamingIt) {
  // A million headers take 5 bytes each plus 5,888,890 digits, about 10.9 million bytes, well past
  // the limit of 4,194,304.
  QByteArray bytes;
  for (int i = 0; i < 1000000; ++i)
    bytes += "[S" + QByteArray::number(i) + "]\r\n";
  bytes += "[SAP_2]\r\nFaceName=Courier\r\n";
  ASSERT_GT(bytes.size(), TMemIniFile::MaxFileSize);
  const QString path = Path(QStringLiteral("Lunet.ini"));
  WriteBytes(path, bytes);
  // prompts collects the messages for the checks below. It is declared before scoped so that it
  // outlives the object that was given its address.
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  {
    TMemIniFile ini(path);
    // The file holds Courier, so Arial shows that no part of it was taken in. The write below is
    // accepted in memory; it is the save that raises.
    EXPECT_EQ(ini.ReadString("SAP_2", "FaceName", "Arial"), "Arial");
    EXPECT_FALSE(ini.SectionExists("S1"));
    ini.WriteString("SAP_2", "FaceName", "Times");
    try {
      ini.UpdateFile();
      ADD_FAILURE() << "a file that was not read must not be saved over";
    } catch (const EIniFileException &e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(
          QStringLiteral("the file could not be read (it holds %1 bytes, "
                         "more than the 4,194,304 bytes (4 MiB) a settings "
                         "file may hold)")
              .arg(Thousands(bytes.size()))))
          << e.what();
    }
  }
  // A second load of the same path reads defaults again but adds no message: the count below is
  // still 1.
  EXPECT_EQ(TMemIniFile(path).ReadInteger("SAP_2", "FaceSize", 10), 10);
  ASSERT_EQ(prompts.Entries().size(), 1) << prompts.Texts().join(" | ").toStdString();
  EXPECT_EQ(prompts.Entries()[0].kind, TPromptKind::Warning);
  EXPECT_EQ(prompts.Texts()[0],
            QStringLiteral("The settings file \"%1\" holds %2 bytes, more than the 4,194,304 "
                           "bytes (4 MiB) a settings file may hold, and has not been read. The "
                           "program uses its defaults instead and does not save over the file.")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                     Thousands(bytes.size())));
  EXPECT_EQ(ReadBytes(path), bytes);

  // Just within the limit it reads.
  QByteArray within = "[SAP_2]\r\nFaceName=Courier\r\n;";
  // Fills the comment line until the file holds exactly MaxFileSize bytes, which shows that the
  // limit itself is still accepted.
  within += QByteArray(int(TMemIniFile::MaxFileSize) - within.size(), 'x');
  WriteBytes(Path(), within);
  EXPECT_EQ(TMemIniFile(Path()).ReadString("SAP_2", "FaceName", "Arial"), "Courier");
  EXPECT_EQ(prompts.Entries().size(), 1);
}

// A file of 4,193,274 bytes with LF line ends reads; saved with CR LF it would pass the limit
// and the next start would refuse it as too large. The save is refused with both sizes instead,
// and the file stays as it was.
TEST_F(IniFileTest, ASaveThatWouldPassTheLimitIsRefusedAndTheFileStaysReadable) {
  QByteArray bytes = "[SAP_2]\nFaceName=Courier\n";
  int line = 0;
  // A numbered line takes at most 25 bytes here, so stopping 40 short leaves space for the closing
  // comment line that brings the size to exactly 4193274.
  while (bytes.size() < 4193274 - 40)
    bytes += "K" + QByteArray::number(line++) + "=" + QByteArray(16, 'v') + "\n";
  bytes += ";" + QByteArray(4193274 - bytes.size() - 2, 'x') + "\n";
  ASSERT_EQ(bytes.size(), 4193274);
  const QString path = Path(QStringLiteral("Lunet.ini"));
  WriteBytes(path, bytes);
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadString("SAP_2", "FaceName", "Arial"), "Courier");
  EXPECT_TRUE(prompts.Entries().empty()) << prompts.Texts().join(" | ").toStdString();
  ini.WriteString("SAP_2", "FaceName", "Times");
  // A CR for each of the lines, two letters fewer.
  const qint64 saved = 4193274 + (line + 3) - 2;
  ASSERT_GT(saved, TMemIniFile::MaxFileSize);
  try {
    ini.UpdateFile();
    ADD_FAILURE() << "a file the next start refuses was written";
  } catch (const EIniFileException &e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(
        QStringLiteral("the settings would take %1 bytes, more than the "
                       "4,194,304 bytes (4 MiB) a settings file may hold; "
                       "the file was left as it was")
            .arg(Thousands(saved))))
        << e.what();
  }
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(TMemIniFile(path).ReadString("SAP_2", "FaceName", "Arial"), "Courier");
  EXPECT_TRUE(prompts.Entries().empty());
}

// Sections and keys are found through an index that every change keeps: a key written, deleted
// or found again in other letters, a section erased before others, the first of two entries.
TEST_F(IniFileTest, LookupsFollowEveryChange) {
  // k and K are one key, and [B] and [b] one section: the first k wins over the second, while z
  // joins x in B.
  WriteBytes(Path(), "[A]\r\nk=first\r\nK=second\r\n[B]\r\nx=1\r\n[C]\r\ny=2\r\n[b]\r\nz=3\r\n");
  TMemIniFile ini(Path());
  EXPECT_EQ(ini.ReadString("a", "K", ""), "first");
  QStringList keys;
  ini.ReadSection("A", keys);
  EXPECT_EQ(keys, QStringList({"k"}));
  EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
  // Erasing the first section moves the later ones forward, so an index of positions that was not
  // renewed would now find the wrong section or none.
  ini.EraseSection("A");
  EXPECT_EQ(ini.ReadString("c", "Y", ""), "2");
  EXPECT_EQ(ini.ReadString("B", "X", ""), "1");
  ini.WriteString("D", "w", "4");
  ini.WriteString("d", "W", "5");
  EXPECT_EQ(ini.ReadString("D", "w", ""), "5");
  ini.DeleteKey("b", "x");
  EXPECT_FALSE(ini.ValueExists("B", "x"));
  EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
  // x was deleted above, so this write adds it at the end of B; that is why x=6 follows z=3 in the
  // text checked below.
  ini.WriteString("B", "x", "6");
  EXPECT_EQ(ini.ReadString("B", "X", ""), "6");
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, QStringList({"B", "C", "D"}));
  // A blank line parts the sections though the loaded file had none, and no blank line follows the
  // last one.
  EXPECT_EQ(TMemIniFile::DecodeAnsi(ini.ContentBytes()),
            "[B]\r\nz=3\r\nx=6\r\n\r\n[C]\r\ny=2\r\n\r\n[D]\r\nw=5\r\n");

  // A section of many keys, as the main one, finds them through its own index.
  QByteArray many = "[Main]\r\n";
  for (int i = 0; i < 40; ++i)
    many += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
  many += "KEY7=again\r\n";
  WriteBytes(Path(), many);
  TMemIniFile big(Path());
  EXPECT_EQ(big.ReadInteger("main", "key7", -1), 7);
  // Were the first entry alone removed, KEY7=again would come forward as the value. The keys
  // behind it also move, so KEY39 is looked up afterwards.
  big.DeleteKey("Main", "Key7");
  EXPECT_FALSE(big.ValueExists("Main", "KEY7")) << "both entries of the key go";
  EXPECT_EQ(big.ReadInteger("Main", "KEY39", -1), 39);
  big.WriteInteger("Main", "key40", 40);
  big.WriteInteger("MAIN", "Key40", 41);
  EXPECT_EQ(big.ReadInteger("Main", "KEY40", -1), 41);
  big.ReadSection("Main", keys);
  // 40 keys were loaded, one was deleted and key40 was added; its second write, in other letters,
  // changed the value and added nothing.
  EXPECT_EQ(keys.size(), 40);
  EXPECT_EQ(keys.first(), "Key0");
  EXPECT_EQ(keys.last(), "key40");
}

TEST(RegistryIniFileTest, ValuesRoundTripPerSubkey) {
  QTemporaryDir dir;
  TRegistryIniFile::SetStorageFolderOverride(dir.path());
  {
    TRegistryIniFile reg;
    EXPECT_EQ(reg.ReadInteger("Vuvazavi", "TwoDirectionTreatment", 1), 1);
    EXPECT_DOUBLE_EQ(reg.ReadFloat("Vuvazavi", "Default_r_FeedinTarrif", 43.3), 43.3);
    reg.WriteInteger("Vuvazavi", "TwoDirectionTreatment", 2);
    reg.WriteFloat("Vuvazavi", "Default_r_RPI", 3.75);
    reg.WriteBool("QEL Vuvazavi 10", "AutoCalculate", true);
    reg.WriteString("QEL Vuvazavi 10", "File-0", "C:\\Projects\\a.QDP10");
  }
  {
    TRegistryIniFile reg;
    EXPECT_EQ(reg.ReadInteger("Vuvazavi", "TwoDirectionTreatment", 1), 2);
    EXPECT_DOUBLE_EQ(reg.ReadFloat("Vuvazavi", "Default_r_RPI", 4), 3.75);
    EXPECT_TRUE(reg.ReadBool("QEL Vuvazavi 10", "AutoCalculate", false));
    EXPECT_EQ(reg.ReadString("QEL Vuvazavi 10", "File-0", ""), "C:\\Projects\\a.QDP10");
    EXPECT_FALSE(reg.ValueExists("Vuvazavi", "AutoCalculate")) << "subkeys are separate";
  }
  // A subkey has its own file named after it, which is why AutoCalculate is not seen under
  // Vuvazavi.
  EXPECT_TRUE(QFile::exists(dir.filePath("Quelmark/Vuvazavi.ini")));
  {
    // The old program stored reals as 8-byte binary values.
    QSettings raw(dir.filePath("Quelmark/Vuvazavi.ini"), QSettings::IniFormat);
    const double d = 11.46;
    // The eight bytes of the double are stored as they lie in memory, and ReadFloat has to turn
    // them back into 11.46.
    raw.setValue("Default_r_UnitElectrictyCost",
                 QByteArray(reinterpret_cast<const char *>(&d), sizeof d));
    raw.setValue("mmTIMSATop", "not a number");
  }
  TRegistryIniFile reg;
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Vuvazavi", "Default_r_UnitElectrictyCost", 0), 11.46);
  EXPECT_EQ(reg.ReadInteger("Vuvazavi", "mmTIMSATop", 10), 10);
  // Reset before dir removes its folder, so that later tests do not look for their settings there.
  TRegistryIniFile::SetStorageFolderOverride(QString());
}

// The local EPC database: the file of each selection, the table and its columns, the null-safe
// readers, the copy of a record into the EPC record and the compaction that never loses it.

#include "EpcLodgementEnvironment.h"
#include "Sap_VarFileSize.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Adds nothing to the shared environment. It gives the tests below their own suite name, while the
// dwelling, the temporary folder and the recorded prompts still come from the base.
class EpcDatabaseTest : public TEpcLodgementEnvironment {};

// Values of every certificate column that differ from their defaults.
void FillCertificate(TSAP_10_Dwelling &d) {
  TSAP_Data &s = *d.SAP_Data();
  // The step of one third is added before each write, so the fields get 1.5833, 1.9167, 2.25 and
  // so on. No two are equal, so a column bound to the wrong field shows up when the record is
  // loaded. Most of the values have no exact short decimal form, so the exact comparisons later
  // also notice lost digits.
  double x = 1.25;
  for (double *v : {&s.BaseSAPValue,
                    &s.BaseEIValue,
                    &s.ImprovedSAPValue_101,
                    &s.ImprovedSAPValue_102,
                    &s.ImprovedSAPValue_103,
                    &s.ImprovedSAPValue_104,
                    &s.ImprovedEIValue_101,
                    &s.ImprovedEIValue_102,
                    &s.ImprovedEIValue_103,
                    &s.ImprovedEIValue_104,
                    &s.AnnualCostSaving_101,
                    &s.AnnualCostSaving_102,
                    &s.AnnualCostSaving_103,
                    &s.AnnualCostSaving_104,
                    &s.PotentailCO2AnnualEmmisions_101,
                    &s.TonnesOfCO2PerYear,
                    &s.PotentailAnnualEnergyUse_101,
                    &s.TotalPrimaryEnergyPerm2,
                    &s.AnnualHeatingCostCurrent,
                    &s.AnnualHeatingCostPotential_101,
                    &s.AnnualLightingCostCurrent,
                    &s.AnnualLightingCostPotential_101,
                    &s.AnnualHotWaterCostCurrent,
                    &s.AnnualHotWaterCostPotential_101,
                    &s.SolarPannelArea,
                    &s.PhotovoltaicsPeakkW})
    *v = (x += 1.0 / 3);
  // Just some of the flags are turned on. The loading test expects others, such as the 102 and 104
  // improvements, to stay false, so a mix-up between neighbouring flags is noticed.
  s.LEL_UsefullImprovement_101 = true;
  s.PhotovoltaicsUsefullImprovement_103 = true;
  s.DwellingHasFixedAirConditioning = true;
  s.EPCHasHotWaterTank = true;
  s.CHPFuelName = "Mains gas";
  s.zLowOrZeroCarbonEnergySources = "Solar photovoltaics";
  d.BuildingProjectDate = "1 March 2024";
  d.EPCReferenceNumber = "1111-2222-3333-4444-5555";
  // The loading test expects a turbine count of 1 from this single entry.
  d.SAP_10_Data()->SapWindTurbines().push_back(std::make_unique<TSapWindTurbine>(10, 2));
}

} // namespace

TEST(EpcDatabaseReaders, NullGivesZeroFalseAndEmpty) {
  // A default QVariant is invalid and counts as null, which is also what the readers must cope
  // with when a column is empty.
  const QVariant null;
  EXPECT_EQ(EpcFieldInteger(null), 0);
  EXPECT_FALSE(EpcFieldYesNo(null));
  EXPECT_EQ(EpcFieldReal(null), 0.0);
  EXPECT_EQ(EpcFieldText(null), "");
  // Yes is -1, as a number or as text, or the text "True" with exactly that capital. 1 and "true"
  // read as no, so a writer that stores a yes as 1 would get a no back.
  const struct {
    QVariant Value;
    bool YesNo;
  } cases[] = {{-1, true}, {QString("-1"), true},    {QString("True"), true},  {0, false},
               {1, false}, {QString("true"), false}, {QString("False"), false}};
  for (const auto &c : cases)
    EXPECT_EQ(EpcFieldYesNo(c.Value), c.YesNo) << c.Value.toString().toStdString();
  EXPECT_EQ(EpcFieldInteger(12), 12);
  EXPECT_EQ(EpcFieldReal(2.5), 2.5);
  EXPECT_EQ(EpcFieldText(QString("a")), "a");
}

TEST_F(EpcDatabaseTest, TheFileIsMadeWithEveryColumnSpeltAsTheTableHasThem) {
  const QString file = TQelFilenames::EPCDatabaseFileName();
  EXPECT_TRUE(file.endsWith("QEL_EPCS_UTA_SAP10.sqlite")) << file.toStdString();
  // Asking for the name must not create anything; the file appears once a TEpcDatabase has been
  // constructed.
  EXPECT_FALSE(QFile::exists(file));
  {
    // The inner block ends the database object before the same file is opened through a second
    // connection.
    TEpcDatabase db;
    EXPECT_EQ(db.FileName(), file);
    EXPECT_EQ(db.RecordCount(), 0);
  }
  ASSERT_TRUE(QFile::exists(file));
  QStringList onDisk;
  {
    // A separate named connection reads the schema with plain Qt, so the result does not depend on
    // the class under test.
    QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "columns");
    raw.setDatabaseName(file);
    ASSERT_TRUE(raw.open());
    QSqlQuery q(raw);
    ASSERT_TRUE(q.exec("PRAGMA table_info(\"EPCs\")"));
    while (q.next())
      onDisk << q.value(1).toString();
  }
  // Qt requires that no QSqlDatabase or QSqlQuery still uses a connection when it is removed. Both
  // live in the block above for that reason.
  QSqlDatabase::removeDatabase("columns");
  // Compares two lists, so the order of the columns has to match as well as their spelling.
  EXPECT_EQ(onDisk, TEpcDatabase::ColumnNames());
  // These spellings are the stored names and must stay as they are, odd ones included. A corrected
  // name would no longer match the column in existing files.
  for (const char *name :
       {"EPC_ID", "DateAdded", "SAP05-ReportXML", "PotentailCO2AnnualEmmisions_101",
        "LEL_UsefullImprovement_101", "SolarPannelArea", "DrafteEPC_PDF", "QEL_QDPFile",
        "Page3TableCol2Strs0", "Page3TableCol4Strs9", "WindTurbines_NumberOfTurbines"})
    EXPECT_TRUE(onDisk.contains(name)) << name;
  // The table strings run from 0 to 9, ten to a column, so a name ending in 10 must not exist.
  EXPECT_FALSE(onDisk.contains("Page3TableCol2Strs10"));
}

TEST_F(EpcDatabaseTest, RecordsAreNumberedDatedAndWrittenOnlyToKnownColumns) {
  TEpcDatabase db;
  const int first = db.AppendRecord({{"Status", 1}, {"Add1", "1 High St"}, {"PostCode", "AB1"}});
  const int second = db.AppendRecord({{"Status", 12}});
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, first + 1);
  // The date is added by the database, as neither record passes one. It is stored as ISO text,
  // while the list shows it in another format.
  const QString added = db.Field(first, "DateAdded").toString();
  EXPECT_TRUE(QDateTime::fromString(added, Qt::ISODate).isValid()) << added.toStdString();
  const auto rows = db.ListRecords();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].EPC_ID, second) << "newest first";
  EXPECT_EQ(rows[1].Add1, "1 High St");
  EXPECT_EQ(rows[1].PostCode, "AB1");
  EXPECT_EQ(rows[1].Status, 1);
  // Shown in local time.
  EXPECT_EQ(
      rows[1].DateAdded,
      QDateTime::fromString(added, Qt::ISODate).toLocalTime().toString("dd/MM/yyyy hh:mm:ss"));

  // SQL cannot bind a column name as a parameter, so a name that is not a known column has to be
  // refused before it becomes part of a statement.
  EXPECT_THROW(db.AppendRecord({{"Status\" ) ; DROP TABLE EPCs; --", 1}}), EEpcDatabase);
  EXPECT_THROW(db.UpdateRecord(first, {{"NoSuchColumn", 1}}), EEpcDatabase);
  // An UPDATE that matches no row is not an error in SQL. The class has to notice it and raise, or
  // a lost write would pass for a success.
  EXPECT_THROW(db.UpdateRecord(9999, {{"Status", 1}}), EEpcDatabase);
  // Quotes and a semicolon inside a value are plain data and must come back character for
  // character.
  db.UpdateRecord(first, {{"UploadResultText", "it's \"quoted\"; DROP TABLE EPCs"}});
  EXPECT_EQ(db.Field(first, "UploadResultText").toString(), "it's \"quoted\"; DROP TABLE EPCs");
  EXPECT_TRUE(db.DeleteRecord(second));
  // Deleting an id that has already gone is reported by false and does not raise, unlike an update
  // of a missing id.
  EXPECT_FALSE(db.DeleteRecord(second));
  // Two records added and one deleted leave one, which also shows that the refused append above
  // stored nothing.
  EXPECT_EQ(db.RecordCount(), 1);
}

TEST_F(EpcDatabaseTest, LoadingCopiesTheAddressAndEveryCertificateColumn) {
  // Must come before EPCRecordColumns, which takes the column values from the dwelling as it
  // stands at the call.
  FillCertificate(D());
  TEpcDatabase db;
  const int id = db.AppendRecord(EPCRecordColumns(D()));
  EXPECT_EQ(EpcFieldInteger(db.Field(id, "Status")), 1);
  EXPECT_EQ(db.Field(id, "LEL_UsefullImprovement_101").toInt(), -1) << "yes is stored as -1";

  EPCRecord r;
  // A marker in slot 4. Loading fills slots 0 to 3 and 5 and has to leave this one alone, which is
  // why the loop below skips it.
  r.BuildingProjectStrs[4] = "kept";
  db.LoadEPCRecord(id, r);
  const TSAP_Data &s = *D().SAP_Data();
  for (int i : {0, 1, 2, 3, 5})
    EXPECT_EQ(r.BuildingProjectStrs[size_t(i)], D().BuildingProjectStrs[size_t(i)]) << i;
  EXPECT_EQ(r.BuildingProjectStrs[4], "kept");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(r.Page3TableCol2Strs[size_t(i)], s.Page3TableCol2Strs[size_t(i)]);
    EXPECT_EQ(r.Page3TableCol3Strs[size_t(i)], s.Page3TableCol3Strs[size_t(i)]);
    EXPECT_EQ(r.Page3TableCol4Strs[size_t(i)], s.Page3TableCol4Strs[size_t(i)]);
  }
  EXPECT_EQ(r.TotalFloorArea, s.TotalFloorArea());
  EXPECT_EQ(r.HouseType, D().HouseType());
  EXPECT_EQ(r.BuildingProjectDate, "1 March 2024");
  EXPECT_EQ(r.EPCReferenceNumber, "1111-2222-3333-4444-5555");
  // Pairs each loaded value with its source under the column name, so a failure says which column
  // went wrong. The doubles are compared exactly, since storing them must not round them.
  const struct {
    const char *Name;
    double Record, Data;
  } reals[] = {{"BaseSAPValue", r.BaseSAPValue, s.BaseSAPValue},
               {"BaseEIValue", r.BaseEIValue, s.BaseEIValue},
               {"ImprovedSAPValue_101", r.ImprovedSAPValue_101, s.ImprovedSAPValue_101},
               {"ImprovedSAPValue_104", r.ImprovedSAPValue_104, s.ImprovedSAPValue_104},
               {"ImprovedEIValue_102", r.ImprovedEIValue_102, s.ImprovedEIValue_102},
               {"ImprovedEIValue_103", r.ImprovedEIValue_103, s.ImprovedEIValue_103},
               {"AnnualCostSaving_101", r.AnnualCostSaving_101, s.AnnualCostSaving_101},
               {"AnnualCostSaving_104", r.AnnualCostSaving_104, s.AnnualCostSaving_104},
               {"PotentailCO2AnnualEmmisions_101", r.PotentailCO2AnnualEmmisions_101,
                s.PotentailCO2AnnualEmmisions_101},
               {"TonnesOfCO2PerYear", r.TonnesOfCO2PerYear, s.TonnesOfCO2PerYear},
               {"PotentailAnnualEnergyUse_101", r.PotentailAnnualEnergyUse_101,
                s.PotentailAnnualEnergyUse_101},
               {"TotalPrimaryEnergyPerm2", r.TotalPrimaryEnergyPerm2, s.TotalPrimaryEnergyPerm2},
               {"AnnualHeatingCostCurrent", r.AnnualHeatingCostCurrent, s.AnnualHeatingCostCurrent},
               {"AnnualHotWaterCostPotential_101", r.AnnualHotWaterCostPotential_101,
                s.AnnualHotWaterCostPotential_101},
               {"SolarPannelArea", r.SolarPannelArea, s.SolarPannelArea},
               {"PhotovoltaicsPeakkW", r.PhotovoltaicsPeakkW, s.PhotovoltaicsPeakkW}};
  for (const auto &c : reals)
    EXPECT_EQ(c.Record, c.Data) << c.Name;
  EXPECT_TRUE(r.LEL_UsefullImprovement_101);
  EXPECT_FALSE(r.SolarWaterHeatingUsefullImprovement_102);
  EXPECT_TRUE(r.PhotovoltaicsUsefullImprovement_103);
  EXPECT_FALSE(r.WindTurbineUsefullImprovement_104);
  EXPECT_FALSE(r.SeparatedConservatoryWithFixedHeater);
  EXPECT_TRUE(r.DwellingHasFixedAirConditioning);
  EXPECT_TRUE(r.EPCHasHotWaterTank);
  EXPECT_EQ(r.CHPFuelName, "Mains gas");
  EXPECT_EQ(r.zLowOrZeroCarbonEnergySources, "Solar photovoltaics");
  const TSAP_10_Data &t = *D().SAP_10_Data();
  // The fuel name and heating codes are compared with what the dwelling's own objects give now, so
  // the test does not fix particular codes.
  EXPECT_EQ(r.PrimeFuelName, t.PrimeFuel()->Name());
  EXPECT_TRUE(r.SecondFuelName.isEmpty());
  EXPECT_EQ(r.GlobalPrimeHeatingSystemGroupCode, t.PrimeHeatingGroup()->GroupCode());
  EXPECT_EQ(r.GlobalPrimeHeatingSystemSubGroupCode,
            t.GetPrimeHeatingSystem()->SubGroup()->SubGroupCode());
  EXPECT_EQ(r.GlobalPrimeHeatingSystemSystemCode, t.GetPrimeHeatingSystem()->XMLSystemCode());
  EXPECT_EQ(r.WindTurbines_NumberOfTurbines, 1);

  // An id that is not there raises and leaves the record as it was.
  EPCRecord untouched = r;
  EXPECT_THROW(db.LoadEPCRecord(id + 100, r), EEpcDatabase);
  EXPECT_EQ(r.EPCReferenceNumber, untouched.EPCReferenceNumber);
}

TEST_F(EpcDatabaseTest, EachSelectionHasItsOwnFile) {
  QelSettings().EPC_API_Selection = EpcLive;
  // The name follows the current selection, so it is kept here while the live one is set and stays
  // valid as a path after the selection changes.
  const QString live = TQelFilenames::EPCDatabaseFileName();
  { TEpcDatabase(live).AppendRecord({{"Status", 11}}); }
  // Read after the temporary database object above has gone, so the bytes are those of a closed
  // file.
  const QByteArray liveBytes = FileBytes(live);
  ASSERT_FALSE(liveBytes.isEmpty());

  const struct {
    TEPC_API_Selection Selection;
    const char *Name;
  } cases[] = {{EpcDevelopment, "QEL_EPCS_UTA_SAP10.sqlite"},
               {EpcTraining, "QEL_EPCS_Test_SAP10.sqlite"}};
  for (const auto &c : cases) {
    // Has to be set before the default constructor runs, as that picks its file from the
    // selection.
    QelSettings().EPC_API_Selection = c.Selection;
    TEpcDatabase db;
    EXPECT_EQ(QFileInfo(db.FileName()).fileName(), c.Name);
    // The live file already holds one record, so a count of 0 shows that another file was opened.
    EXPECT_EQ(db.RecordCount(), 0);
    db.AppendRecord({{"Status", 1}});
    EXPECT_EQ(db.RecordCount(), 1);
  }
  EXPECT_EQ(FileBytes(live), liveBytes) << "the live file is untouched";
  QelSettings().EPC_API_Selection = EpcLive;
  EXPECT_EQ(TEpcDatabase().RecordCount(), 1);
}

TEST_F(EpcDatabaseTest, CompactionKeepsEveryRecordAndAFailureLeavesTheFileAsItWas) {
  const QString file = TQelFilenames::EPCDatabaseFileName();
  const QString scratch = TQelFilenames::TempEPCDatabaseFileName();
  {
    TEpcDatabase db;
    // Forty records of 20,000 characters come to about 800 kB, and three quarters of them are then
    // deleted. By default SQLite keeps the freed pages in the file, which gives the compaction
    // something to remove.
    for (int i = 0; i < 40; ++i)
      db.AppendRecord({{"Status", i % 13}, {"SAP05-ReportXML", QString(20000, QChar('x'))}});
    for (int i = 1; i <= 30; ++i)
      db.DeleteRecord(i);
  }
  // Taken after the deletions, so the smaller size expected later can come from the compaction
  // alone.
  const qint64 before = GetFileSize(file);
  // A stale scratch file from an earlier run is replaced.
  QDir().mkpath(QFileInfo(scratch).absolutePath());
  {
    QFile stale(scratch);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
  }
  QString error;
  ASSERT_TRUE(CompactEPCDatabase(file, scratch, error)) << error.toStdString();
  EXPECT_LT(GetFileSize(file), before);
  EXPECT_FALSE(QFile::exists(scratch));
  {
    TEpcDatabase db;
    EXPECT_EQ(db.RecordCount(), 10);
    // Records keep their ids through the compaction: 31 to 40 remain, and the newest comes first.
    EXPECT_EQ(db.ListRecords().front().EPC_ID, 40);
    EXPECT_EQ(db.Field(31, "SAP05-ReportXML").toString().size(), 20000);
  }

  // Compactions that cannot write their copy: the error comes back, the database stays byte
  // for byte as it was. A scratch folder that is a file, a scratch file that is a folder, and
  // (where the rights allow the test) a read-only scratch folder.
  const QByteArray bytes = FileBytes(file);
  // An ordinary file stands where a folder is needed, so no path below it can be created.
  const QString blocker = FRoot.filePath("blocker");
  {
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString folderScratch = FRoot.filePath("scratch-is-a-folder");
  // The subfolder keeps the folder from being empty, so a plain removal of the scratch path cannot
  // clear the way.
  QDir().mkpath(folderScratch + "/inside");
  const QString readOnlyFolder = FRoot.filePath("read-only");
  QDir().mkpath(readOnlyFolder);
  QFile::setPermissions(readOnlyFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QStringList scratches = {blocker + "/temp/x.sqlite", folderScratch};
  // Some accounts, such as root, may write in spite of the permissions. The case is then left out,
  // because the compaction could succeed.
  if (!QFileInfo(readOnlyFolder).isWritable())
    scratches << readOnlyFolder + "/x.sqlite";
  for (const QString &s : scratches) {
    SCOPED_TRACE(s.toStdString());
    // Cleared each time, so that an old message cannot stand in for the one this attempt has to
    // give.
    error.clear();
    EXPECT_FALSE(CompactEPCDatabase(file, s, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(file), bytes);
  }
  // Write permission is given back so that the temporary folder can be deleted afterwards.
  QFile::setPermissions(readOnlyFolder,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(TEpcDatabase().RecordCount(), 10);

  EXPECT_FALSE(CompactEPCDatabase(file + ".missing", scratch, error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(EpcDatabaseTest, FileSizeAndTheSizeWarning) {
  const QString file = FRoot.filePath("size.bin");
  // -1 tells a missing file from an empty one, whose size would be 0.
  EXPECT_EQ(GetFileSize(file), -1);
  CheckEPCDatabaseSize(file);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << "a missing file shows nothing";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1234, 'x'));
  }
  EXPECT_EQ(GetFileSize(file), 1234);
  CheckEPCDatabaseSize(file);
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  // A sparse file just over the limit.
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // One byte above 1.8e9, that is 1,800,000,001 bytes, is enough for the warning. Growing the
    // file by resize writes no data, so a file system with sparse files needs hardly any space for
    // it.
    if (!f.resize(qint64(1.8e9) + 1))
      GTEST_SKIP() << "no sparse files here";
  }
  CheckEPCDatabaseSize(file);
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].text,
            QString::fromUtf8("The size of your EPC database (%1) is close to the maximum size "
                              "of 2GB. Please make a backup of the database file and delete some "
                              "records. Once the database reaches it\u2019s maximum size, data "
                              "corruption will occur.")
                .arg(file));
  // Where sparse files are not supported the file may take up its full size, so it is removed at
  // once.
  QFile::remove(file);
}

TEST(EpcDatabaseAssessor, FullNameJoinsTheFourPartsWithSingleBlanks) {
  // The settings are shared by the whole process and this test has no fixture, so the assessor is
  // saved here and put back at the end.
  const TAssessorRecord saved = QelSettings().Assessor;
  TAssessorRecord &a = QelSettings().Assessor;
  a.AssessorPrefix = "Dr";
  a.AssessorFirstName = "Ann";
  a.AssessorLastName = "Assessor";
  a.AssessorSuffix = "MSc";
  EXPECT_EQ(GetAssessorFullName(), "Dr Ann Assessor MSc");
  a.AssessorPrefix.clear();
  a.AssessorSuffix.clear();
  // An empty part keeps its separator, so the result begins and ends with a blank. It is not
  // trimmed.
  EXPECT_EQ(GetAssessorFullName(), " Ann Assessor ");
  QelSettings().Assessor = saved;
}

TEST_F(EpcDatabaseTest, DamagedFilesRaiseAndTablesOfOtherToolsReadTheirColumns) {
  const QString seeds = vuvtest::TestsDir() + "/fuzz/corpus/epc_database";
  const QByteArray good = FileBytes(seeds + "/two_records.sqlite");
  ASSERT_FALSE(good.isEmpty());
  // The last case swaps the 16-byte header of a good database for one that differs in a single
  // digit, while the rest stays intact. The explicit length 16 keeps the closing zero byte, which
  // a plain C string would drop.
  const struct {
    const char *Case;
    QByteArray Bytes;
  } damaged[] = {
      {"garbage", QByteArray(4096, 'x')},
      {"another format", "PK\x03\x04 not a database at all"},
      {"wrong header", QByteArray("SQLite format 2\0", 16) + good.mid(16)},
  };
  for (const auto &c : damaged) {
    SCOPED_TRACE(c.Case);
    const QString file = FRoot.filePath("damaged.sqlite");
    QFile::remove(file);
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.Bytes);
    }
    // Qt keeps named connections in a process-wide list. Comparing it before and after shows
    // whether a failed constructor cleaned up its own.
    const QStringList connectionsBefore = QSqlDatabase::connectionNames();
    // SQLite may notice a bad file only at the first real read, so the constructor and a query
    // both stand inside the check.
    EXPECT_THROW(
        {
          TEpcDatabase db(file);
          db.ListRecords();
        },
        EEpcDatabase);
    // A file that failed to open leaves no connection, and so no open handle, behind.
    EXPECT_EQ(QSqlDatabase::connectionNames(), connectionsBefore);
  }

  // A table with fewer columns: what is there is read, the rest reads as null.
  const QString file = FRoot.filePath("older.sqlite");
  QFile::copy(seeds + "/two_records.sqlite", file);
  // QFile::copy also copies the permissions. If the seed is read-only its copy would be too, so
  // writing is allowed here.
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  TEpcDatabase db(file);
  const auto rows = db.ListRecords();
  ASSERT_EQ(rows.size(), 2u);
  EPCRecord r;
  db.LoadEPCRecord(rows[0].EPC_ID, r);
  EXPECT_EQ(r.BuildingProjectStrs[0], "1 High Street");
  EXPECT_EQ(r.TotalFloorArea, 100.5);
  EXPECT_TRUE(r.LEL_UsefullImprovement_101);
  // A stored number outside the known heating groups becomes the undefined group instead of being
  // cast to an enum value that does not exist.
  EXPECT_EQ(r.PrimeHeatingGroup, id_UndefinedHeatingSystemGroup) << "a group out of range";
  EXPECT_TRUE(r.HouseType.isEmpty());
  // Asking for a missing column by name raises, whereas LoadEPCRecord leaves the same column
  // empty, as the line above shows.
  EXPECT_THROW(db.Field(rows[0].EPC_ID, "HouseType"), EEpcDatabase);
}

// The MVHR duct record: every duct of the published 2012 file reads field by field, lines it
// cannot read give -1 rather than a wrong figure, and the dwelling holds, reports and copies
// the chosen duct through the seams registered for it.

#include "SAP_Data.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uMVHRDuctRecord.h"
#include "uSapModelSeams.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The data lines of one table of a product file (Windows-1252, CRLF).
QStringList TableLines(const QString &Path, const QString &Header) {
  QFile file(Path);
  // An unreadable file gives an empty list, which the size assertion in the calling test turns
  // into a failure instead of a loop that checks nothing.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringDecoder decode("windows-1252");
  const QString text = decode(file.readAll());
  QStringList lines;
  bool in = false;
  for (const QString &raw : text.split(QStringLiteral("\r\n"))) {
    // A '$' line opens a table, and the next one after the wanted table ends the read. The comma
    // added to Header keeps "$341,441" from matching a longer number such as "$341,4410".
    if (raw.startsWith(u'$')) {
      if (in)
        break;
      in = raw.startsWith(Header + u',');
      continue;
    }
    // Skipping empty lines also drops the empty string that split() leaves after a final line
    // break.
    if (in && !raw.startsWith(u'#') && !raw.isEmpty())
      lines << raw;
  }
  return lines;
}

// Eleven fields with the eighth, the qualifier, left empty, so a reader that dropped empty fields
// would shift the years and the duct type.
const QString Airflex =
    QStringLiteral("520002,020017,0,2012/Nov/26 10:05,Airflow Developments Ltd,Airflex Pro,"
                   "VFS7563,,2011,current,3");

} // namespace

TEST(TMVHRDuct_2012, EveryDuctOfThePublishedFileReads) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  const QStringList lines =
      TableLines(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat", QStringLiteral("$341,441"));
  ASSERT_GT(lines.size(), 5);
  for (const QString &line : lines) {
    SCOPED_TRACE(line.toStdString());
    const QStringList f = line.split(u',');
    const TMVHRDuct_2012 duct(QStringLiteral("$341,441"), line);
    EXPECT_EQ(duct.TableStr, "$341,441");
    EXPECT_EQ(duct.OriginalStr, line);
    // toInt() gives 0 for text that is not a number, while the record gives -1, so an index or
    // status in the file that did not read would fail these comparisons.
    EXPECT_EQ(duct.Index, f.value(0).toInt());
    EXPECT_GT(duct.Index, 0);
    EXPECT_EQ(duct.ManuRef, f.value(1).toInt());
    EXPECT_EQ(duct.MVHR_StatusFlag, f.value(2).toInt());
    EXPECT_EQ(duct.ManuName, f.value(4));
    EXPECT_EQ(duct.Brand, f.value(5));
    EXPECT_EQ(duct.Model, f.value(6));
    EXPECT_EQ(duct.Quaifier, f.value(7));
    EXPECT_TRUE(duct.DuctType >= 1 && duct.DuctType <= 3) << duct.DuctType;
  }
}

TEST(TMVHRDuct_2012, FieldsInLineOrder) {
  const TMVHRDuct_2012 d(QStringLiteral("$341,442"), Airflex);
  EXPECT_EQ(d.Index, 520002);
  // The field is "020017"; the leading zero is lost because it is read as a number.
  EXPECT_EQ(d.ManuRef, 20017);
  EXPECT_EQ(d.MVHR_StatusFlag, 0);
  EXPECT_EQ(d.Updated, "2012/Nov/26 10:05");
  EXPECT_EQ(d.ManuName, "Airflow Developments Ltd");
  EXPECT_EQ(d.Brand, "Airflex Pro");
  EXPECT_EQ(d.Model, "VFS7563");
  EXPECT_EQ(d.Quaifier, "");
  EXPECT_EQ(d.Firstyear, "2011");
  EXPECT_EQ(d.Lastyear, "current");
  EXPECT_EQ(d.DuctType, 3);
}

TEST(TMVHRDuct_2012, LinesThatDoNotRead) {
  // An empty line gives 0 in the number fields, as in a blank record, while a line that has text
  // but lacks a readable number gives -1. Text fields that are absent stay empty.
  const struct {
    const char *Line;
    int Index, Status, DuctType;
    const char *Model;
  } cases[] = {
      {"", 0, 0, 0, ""}, // an empty record
      {"52x,020017,a,d,M,B,Model,Q,2011,current,rigid", -1, -1, -1, "Model"},
      {"520002,020017", 520002, -1, -1, ""}, // cut short: the rest does not read
      {",,,,,,,,,,", -1, -1, -1, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Line);
    const TMVHRDuct_2012 d(QStringLiteral("$341,442"), QString::fromLatin1(c.Line));
    EXPECT_EQ(d.Index, c.Index);
    EXPECT_EQ(d.MVHR_StatusFlag, c.Status);
    EXPECT_EQ(d.DuctType, c.DuctType);
    EXPECT_EQ(d.Model, c.Model);
    // The line is kept as it came, even where its fields did not read.
    EXPECT_EQ(d.OriginalStr, c.Line);
  }
}

TEST(TMVHRDuct_2012, TheDwellingHoldsReportsAndCopiesItsDuct) {
  // The seams are registered before the dwelling is built, and the dwelling then starts with a
  // blank duct instead of a null pointer.
  RegisterSapTableSeams();
  TSAP_10_Dwelling d;
  ASSERT_NE(d.MVHRDuct, nullptr) << "a blank duct";
  d.SetAB(35, true);
  // The flag set above is not enough by itself. Further down the same flag with duct 520002 in
  // place gives true, so the record's index decides the answer.
  EXPECT_FALSE(d.getDuctFromDatabase()) << "a blank duct has no index";

  auto &seam = TObjectSeam<TMVHRDuct_2012>::Get();
  // MVHRDuct is a raw pointer, so the blank duct is freed through the seam before the pointer is
  // overwritten; otherwise nothing would refer to it any more.
  seam.Free(d.MVHRDuct);
  d.MVHRDuct = TSeamPtr<TMVHRDuct_2012>::NewFromLine(QStringLiteral("$341,442"), Airflex);
  ASSERT_NE(d.MVHRDuct, nullptr);
  EXPECT_EQ(ProductFieldSeams().DuctIndex(d.MVHRDuct), 520002);
  EXPECT_TRUE(d.getDuctFromDatabase());

  TSAP_10_Dwelling copy;
  copy.CloneNonGeometryData(&d);
  ASSERT_NE(copy.MVHRDuct, nullptr);
  // Comparing the pointers shows that the copy did not just take over the address; the next lines
  // show that line and table came across with it.
  EXPECT_NE(copy.MVHRDuct, d.MVHRDuct) << "a record of its own";
  EXPECT_EQ(copy.MVHRDuct->OriginalStr, Airflex);
  EXPECT_EQ(copy.MVHRDuct->TableStr, "$341,442");
  EXPECT_TRUE(copy.getDuctFromDatabase());
}

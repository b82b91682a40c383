// The manufacturer record: the makers of the published 2012 file read field by field, and the
// dwelling's ventilation maker makes its product summary, stays nil (no summary) until a
// product is chosen and is copied with the dwelling's data.

#include "SAP_Data.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "TestSupport.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uSapModelSeams.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Address cells start at index 2, so addrN is cell N + 1. The blanks between the filled ones make
// a shift by one cell show up.
const QString Fixture = QStringLiteral("020900,Fixture Products Ltd,,1 Road,,,Town,,AB1 2CD,,"
                                       "01234 567890,www.example.com,2021/Mar/01 10:00");
// The second cell repeats the index of the maker in Fixture.
const QString Fan100 =
    QStringLiteral("719101,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                   "Fixture,Fan 100,Q2,2019,current,,2,6,1,13.0,Boost,0.35,2,8.0,"
                   "10 l/s,0.26,3,13.0,Boost,0.43,4,8.0,10 l/s,0.31,5,13.0,Boost,"
                   "0.31,6,8.0,10 l/s,0.25");

} // namespace

TEST(TBoilerMaker2005, FieldsInLineOrder) {
  const TBoilerMaker2005 m(Fixture);
  EXPECT_EQ(m.OriginalStr, Fixture);
  // The index is kept as a number, so the leading zero of "020900" is lost.
  EXPECT_EQ(m.Index, 20900);
  EXPECT_EQ(m.Name, "Fixture Products Ltd");
  EXPECT_EQ(m.addr1, "");
  EXPECT_EQ(m.addr2, "1 Road");
  EXPECT_EQ(m.addr5, "Town");
  EXPECT_EQ(m.addr7, "AB1 2CD");
  EXPECT_EQ(m.addr8, "");
  EXPECT_EQ(m.tel, "01234 567890");
  EXPECT_EQ(m.URL, "www.example.com");
  EXPECT_EQ(m.AmmendDate, "2021/Mar/01 10:00");

  // An empty line gives index 0, while text that is present but not a number gives -1; code that
  // tests the index has to tell the two apart.
  const TBoilerMaker2005 empty{QString()};
  EXPECT_EQ(empty.Index, 0);
  EXPECT_EQ(empty.Name, "");
  EXPECT_EQ(TBoilerMaker2005(QStringLiteral("x1,Name")).Index, -1) << "an index that does not read";
}

TEST(TBoilerMaker2005, TheMakersOfThePublishedFileRead) {
  VUV_REQUIRE_SHARED("anchors/pcdb/pcdf2012.dat");
  QFile file(vuvtest::SharedDir() + "/anchors/pcdb/pcdf2012.dat");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes are windows-1252, where reading them as UTF-8 would spoil accented letters in names.
  QStringDecoder decode("windows-1252");
  const QStringList lines = QString(decode(file.readAll())).split(QStringLiteral("\r\n"));
  const qsizetype header = lines.indexOf(QStringLiteral("$102,207,0191,2015,12,02,1"));
  // indexOf gives -1 when the header is absent, and the loop would then start at the top of the
  // file and read other lines as makers.
  ASSERT_GE(header, 0);
  int read = 0;
  // The table runs until the next line that starts with '$'; comment lines and blank lines inside
  // it are skipped.
  for (qsizetype i = header + 1; i < lines.size() && !lines[i].startsWith(u'$'); ++i) {
    if (lines[i].startsWith(u'#') || lines[i].isEmpty())
      continue;
    SCOPED_TRACE(lines[i].toStdString());
    const QStringList f = lines[i].split(u',');
    const TBoilerMaker2005 m(lines[i]);
    // value() returns an empty string past the end of the list, so a line with fewer cells is
    // compared against blanks instead of indexing out of range.
    EXPECT_EQ(m.Index, f.value(0).toInt());
    EXPECT_EQ(m.Name, f.value(1));
    EXPECT_EQ(m.tel, f.value(10));
    EXPECT_EQ(m.URL, f.value(11));
    EXPECT_EQ(m.AmmendDate, f.value(12));
    ++read;
  }
  // Without a minimum, a loop that found no makers would pass.
  EXPECT_GT(read, 100);
}

TEST(TBoilerMaker2005, TheVentilationMakerMakesTheProductSummary) {
  // Comes first because the product below is created and freed through a seam.
  RegisterSapTableSeams();
  TSAP_10_Dwelling d;
  TSAP_Data &s = *d.SAP_Data();
  s.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;
  auto &products = TObjectSeam<TDeCentralMEV_SAP10>::Get();
  // The product the dwelling already has is released before its pointer is overwritten, otherwise
  // it would leak.
  products.Free(d.DeCentralMEV_SAP10);
  d.DeCentralMEV_SAP10 = products.CreateFrom(QStringLiteral("$322,428"), Fan100);
  EXPECT_EQ(s.MechVentMaker, nullptr) << "no maker before a product is chosen";
  EXPECT_EQ(d.getMechVentSummaryStr(0), "");

  s.MechVentMaker = TSeamPtr<TBoilerMaker2005>::NewFromLine(QString(), Fixture);
  ASSERT_NE(s.MechVentMaker, nullptr);
  // The company name appears twice; both the maker record and the product line carry it. Model,
  // qualifier and product index follow.
  EXPECT_EQ(d.getMechVentSummaryStr(0),
            "Fixture Products Ltd Fixture Products Ltd Fan 100 Q2 719101");
  s.VentType = id_V98NaturalWithIntermittentExtractFans;
  EXPECT_EQ(d.getMechVentSummaryStr(8), "") << "the dwelling's own type decides";
  // Put back so that the copy below has a summary to compare; with the natural type both sides
  // would be blank and the check would prove nothing.
  s.VentType = id_V98DecentralizedWholeHouseExtracrVentilation;

  TSAP_10_Dwelling copy;
  copy.CloneNonGeometryData(&d);
  // The copy needs a maker with equal content at a different address. Sharing the pointer would
  // tie two dwellings to one record.
  ASSERT_NE(copy.SAP_Data()->MechVentMaker, nullptr);
  EXPECT_NE(copy.SAP_Data()->MechVentMaker, s.MechVentMaker) << "a record of its own";
  EXPECT_EQ(copy.getMechVentSummaryStr(0), d.getMechVentSummaryStr(0));
}

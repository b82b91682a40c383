// The SAP 2001, SAP 2005 and SAP 2009/2012 dwellings in the project file: their records line by
// line, the layouts of older file versions, the reader's corrections, elements, openings and
// descriptions, naming and merging, the boiler-details check and damaged records.

#include "OlderProductRecords.h"
#include "ProjectTestEnv.h"
#include "Sap10ProductRecords.h"
#include "SapTextHelpers.h"
#include "WWHR.h"
#include "uBoiler2009.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uProductDatabasesSingle.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uProjectFileOlder.h"
#include "uUvalueAndSAPProject.h"

#include <QDate>
#include <QRegularExpression>

namespace {

using TLines = QList<QByteArray>;

// Every line gets CRLF, the last one included, so the result has the shape the writer leaves
// behind. An empty list still gives one blank line.
QByteArray Join(const TLines &l) {
  return l.join("\r\n") + "\r\n";
}

// A real line as the writer writes it.
QByteArray RealLine(double x) {
  // The writer ends each value with CRLF. Dropping those two bytes leaves the bare text, so tests
  // can compare it with, or put it in place of, one line of a record.
  TProjectLineWriter w;
  w.Real(x);
  return w.Bytes().chopped(2);
}

// The inverse of Join. Splitting after the final newline leaves one empty piece, and just that one
// is removed, so a blank last line of a record survives: "a\r\n\r\n" gives "a" and "". A text
// holding CRLF comes back as several lines, which matters when positions are counted.
TLines LinesOf(const QByteArray &bytes) {
  TLines lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  for (QByteArray &l : lines)
    if (l.endsWith('\r'))
      l.chop(1);
  return lines;
}

// Runs the callable on a fresh writer, so the returned lines start at index 0 of whatever was
// written. The position constants in the tests depend on that.
template <class F> TLines Written(F write) {
  TProjectLineWriter w;
  write(w);
  return LinesOf(w.Bytes());
}

// A TSAP_V99_Dwelling also lands in this overload, because it derives from TSAP_V98_Dwelling. Its
// store blocks still appear in the output, so the record writer tells the two kinds apart from the
// object and not from the parameter type.
TLines RecordOf(TSAP_V98_Dwelling &d) {
  return Written([&](TProjectLineWriter &w) { WriteSap2005Record(w, d); });
}
TLines RecordOf(TDwelling &d) {
  return Written([&](TProjectLineWriter &w) { WriteSap2001Record(w, d); });
}

// Reads one record from its lines; the reader's first failure, or 0.
template <class Dw> int ReadRecord(const TLines &lines, int version, Dw &d) {
  // The reader must outlive the TRecordReads built on it, since error state is asked of both at
  // the end. A dwelling of type TSAP_V99_Dwelling takes the SAP 2005 branch below, as the type
  // test matches TDwelling alone.
  TProjectLineReader r;
  r.SetBytes(Join(lines));
  TRecordReads reads(r, std::is_same_v<Dw, TDwelling>);
  TOlderRead older;
  if constexpr (std::is_same_v<Dw, TDwelling>)
    ReadSap2001Record(reads, version, d, older);
  else
    ReadSap2005Record(reads, version, d, older);
  // Failed comes first because a Boolean read clears the error pending in the line reader, as
  // BooleanLines shows. Asking the line reader alone would report 0 for a record that had failed
  // earlier.
  return reads.Failed ? reads.Failed : r.Error();
}

// Fixed GUIDs let the tests tell a GUID read from the file from one the reader made up for an old
// file version: the latter is simply different from these.
const QString Guid1 = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString Guid2 = QStringLiteral("{22222222-2222-2222-2222-222222222222}");

// Returns a raw pointer that the caller hands to a collection or a unique_ptr. The fixed 0.3, 4,
// 190, 2 and 1 are looked for again in ElementRecords as ThermalResOfUnheatedSpace, SortFall_id,
// HeatCap, PartyWallTypeID and RelativeStorey, so changing them here changes the expectations
// there.
TElement *NewElement(ElementTypes type, double u, double area, const QString &guid,
                     const QString &description = QStringLiteral("Wall")) {
  return new TElement(type, u, area, 0.3, 12, description, 5, QStringLiteral("wall.qtf"), 7, 0, 4,
                      false, true, QStringLiteral("Dense block"), 190, 2, 1, guid,
                      QStringLiteral("{linked}"));
}

// Area is in square metres and the sizes in millimetres. The reader rewrites sizes that do not
// give the area, so an opening meant to survive a round trip needs them to agree: 1.0 m by 1.5 m
// for 1.5. The air gap chosen here is the kind that writes its own "20mm" line.
TGlassElementV98 *NewV98Opening(int type, int kind, double area, int wide, int high) {
  return new TGlassElementV98(GlassElementTypesNew(type), 1.4, area, 0.7,
                              NewBuildingOrientations(2), NewSAPWindowFrames(1), id_OtherGlassSpace,
                              QStringLiteral("Front window"), QStringLiteral("20mm"), 3, 1, wide,
                              high, 2, SourcesOfGlassUvalue(1), WindowRooflightDoorElements(kind),
                              0.63, 300, 1200, 1, 0.5, 9, true, 0.75, 40);
}

// The air gap decides the length of the written opening: with 3 the "22mm" text gets a line of its
// own, with 1 that line is left out and everything after it moves up by one.
TGlassElementOld *NewOldOpening(int type, int kind, int airGap) {
  return new TGlassElementOld(GlassElementTypesNew(type), 2.8, 1.5, 0.9, Orientations(3),
                              NewSAPWindowFrames(2), GlassSpaces(airGap),
                              QStringLiteral("Kitchen window"), QStringLiteral("22mm"), 4, 2, 1000,
                              1500, 0.77, true, WindowRooflightDoorElements(kind));
}

// The key is built from the element type and GUID, and the collection takes the pointer over.
// Elements added with another key would land in a different place in the written record.
void AddV98Element(TSAP_V98_Dwelling &d, TElement *e) {
  d.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
}

// Tests compare this text with OriginalStr character for character and also search a written
// record for it to find the boiler lines, so it must not occur elsewhere in a filled dwelling.
const QString BoilerLine2005 = QStringLiteral(
    "10001,002,1,Maker,Model,,1998,2004,1,1,1,1,1,1,1,10.0,20.0,A,B,78.5,2006/Jan/01");
const QString MakerLine2005 = QStringLiteral("2,Maker Ltd,Road,Town,,,,,,,0123,www.maker,2006");

// A SAP 2005 dwelling with something in most of its parts.
void FillSap2005(TSAP_V98_Dwelling &d, const QString &description) {
  // The description is the sort name of the dwelling in a project and the text by which tests find
  // its record, 18 lines after the record's start.
  d.BuildingDescription = description;
  d.BuildingProjectDate = QStringLiteral("1 May 2010");
  // The arrays count from 0 and the texts from 1, and every slot gets its own text, so a shifted
  // or swapped line shows up in a comparison.
  for (size_t i = 0; i < 6; ++i) {
    d.BuildingClient[i] = QStringLiteral("client %1").arg(i + 1);
    d.BuildingProjectStrs[i] = QStringLiteral("project %1").arg(i + 1);
  }
  d.SetHouseType(QStringLiteral("Semi-detached house"));
  d.Country = Countries(2);
  d.LocationInCountry = 7;
  d.SetBuildingFaces(Orientations(3));
  d.UPRN = QStringLiteral("U1");
  TSAP_Data &s = *d.GetSAP_Data();
  // Storeys count from 1. Each gets its own area and a matching volume, for example storey 3 has
  // 30 and 72, which is 30 times 2.4, so a storey read into the wrong slot is noticed.
  for (int i = 1; i <= 7; ++i) {
    s.zFloorAreaV98[i] = 10 * i;
    s.zRoomHeightV98[i] = 2.4;
    s.zVolumeV98[i] = 24 * i;
  }
  // The sum of the areas above, 10 times (1 + 2 + ... + 7). It is set by hand, and the version 10
  // test relies on it being kept apart from the storeys.
  s.SetTotalFloorArea(280);
  // This and several values below are probes: Sap2005RecordVersionThresholds checks that they turn
  // up or stay at their defaults depending on the file version, so each must differ from what a
  // new dwelling holds.
  s.LinearThermalTransmittance[3] = 0.05;
  s.TheralBridegLength[15] = 12.5;
  s.ApplicationDate = EncodeDate(2011, 4, 5);
  s.Kit_Room_SPF = 0.25;
  s.Other_Wall_Num = 3;
  s.SecondHeatingUseManuSEDBUK = true;
  // Must not be 0, which the reader replaces with 1.0. The y-value, the collector data source and
  // the XML data type below are non-zero for the same reason: each has a correction for 0 that
  // would make the second save differ from the first.
  s.Boiler1HeatFraction = 0.5;
  s.ThermalBridgingYvalue = 0.11;
  s.SortFall_PrimaryHeating = QStringLiteral("Gas boiler");
  s.OverheatingTMP = 250;
  s.MechVentUserDefinedSPF = 1.2;
  s.Solar_Panel_Collector_Data_Source = 1;
  // A blank text here would be replaced with the default from the settings when the record is
  // read.
  d.SetProjectAssessorCompanyRelatedPartDisclosure(QStringLiteral("No related party"));
  d.XMLSAPDataTypeInt = 2;
  d.GetSAP_V9x_Data()->SetPrimeFuelName(QStringLiteral("mains gas"));
  d.GetSAP_V9x_Data()->HotWaterSource = HotWaterSources(1);
  d.Boiler = std::make_unique<TBoiler2005>(QStringLiteral("$103,206"), BoilerLine2005);
  d.BoilerMaker = std::make_unique<TBoilerMaker2005>(MakerLine2005);
  auto *wall = NewElement(id_ExposedWall, 0.3, 80, Guid1);
  // Type 5 and kind 1 form the key, and the same two values go into the opening. The size 1000 by
  // 1500 gives exactly the area 1.5, so the reader leaves it alone.
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(5, 1),
                                   NewV98Opening(5, 1, 1.5, 1000, 1500));
  // The door has glazing type 0 because the reader turns any glazed type of a kind 2 opening into
  // 0, and another value would not come back as written. Its size fits as well: 0.9 by 2.1 is
  // 1.89.
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(0, 2),
                                   NewV98Opening(0, 2, 1.89, 900, 2100));
  AddV98Element(d, wall);
  // The line break puts this description on two lines of the file, so the round trip also covers a
  // description block longer than one line. The U-value 0.4 is written as 0, since the element is
  // a party floor.
  AddV98Element(d, NewElement(id_PartyFloor, 0.4, 50, Guid2, QStringLiteral("Party\r\nfloor")));
}

void FillSap2009(TSAP_V99_Dwelling &d, const QString &description) {
  // The SAP 2009/2012 record starts with the whole SAP 2005 record, so the same filling serves for
  // both and just the store and the companion are added here.
  FillSap2005(d, description);
  d.SetSAPVersion(992);
  d.SetAR(3, 1.25);
  // One junction row, closed by the 0xAC separator that follows each row in the store, the last
  // one included.
  d.SetAS(2, QStringLiteral("E2|Other lintels|4.0000|0.3000|2|0") + QChar(0xAC));
  d.SetAS(AS_WWHRSystem1Line, QStringLiteral("020001,3,0,2015/Nov/11,Maker,Brand,WWHRS,,2012,"
                                             "current,1,0,2,1,1,0"));
  // With this flag set the companion dwelling is written after the store, giving a second set of
  // store blocks. Tests that count or cut lines by position switch it off again.
  d.SetAB(AB_SecondMainHeatingSystem, true);
  d.A_13.resize(2);
  // Values of a row count from 1, so 13 is the last one of the second row. A reader that stopped
  // one short, or skipped the second row, would lose it.
  d.A_13[1][13] = 4.5;
  d.SecondMainHeatingSAP_V99_Dwelling->BuildingDescription = QStringLiteral("second system");
  d.SecondMainHeatingSAP_V99_Dwelling->SetAI(5, 42);
  // What the reader would make of the companion's defaults.
  d.SecondMainHeatingSAP_V99_Dwelling->XMLSAPDataTypeInt = 1;
  d.SecondMainHeatingSAP_V99_Dwelling->BuildingProjectDate = QStringLiteral("1 May 2012");
  // An empty application date is read as the current time, which would make two saves differ. A
  // fixed date keeps both files equal.
  d.SecondMainHeatingSAP_V99_Dwelling->GetSAP_Data()->ApplicationDate = EncodeDate(2012, 5, 1);
  // A zero y-value is replaced on reading, with 0.15 where the robust setting does not apply, so
  // the companion holds that number from the start.
  d.SecondMainHeatingSAP_V99_Dwelling->GetSAP_Data()->ThermalBridgingYvalue = 0.15;
}

// The last field is the date the boiler check compares. Tests make a differing record by replacing
// just "2002/Jan/01", so the text must contain it once.
const QString BoilerLine2001 = QStringLiteral(
    "500,12,Maker,Model,,ID,1990,2000,1,1,1,1,1,1,1,10,20,A,B,78,1,1,0,1,1,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,2002/Jan/01");
// The leading 12 is the same number as the second field of BoilerLine2001, tying the maker to the
// boiler.
const QString MakerLine2001 = QStringLiteral("12,Maker Ltd,Road,Town,,,,,,,0123,www.maker");

void FillSap2001(TDwelling &d, const QString &description) {
  d.BuildingDescription = description;
  d.BuildingProjectDate = QStringLiteral("1 May 2003");
  d.FloorArea[2] = 40;
  d.VentValues[7] = 9.5;
  d.HeatingSystemCosts[2] = 1500;
  // 90 and 300 pass the reader unchanged, whereas values such as 60 and 200 are replaced with 85
  // and 270 and would break the round trip.
  d.CPSUOpTemp = 90;
  d.CPSUCylSize = 300;
  d.LocationInCountry = 12;
  // A country the reader accepts. With 7, for example, it would keep the country the dwelling had
  // before.
  d.Country = Countries(5);
  // The SAP 2001 reader keeps this wording, while the SAP 2005 reader rewrites it according to the
  // hot-water source. Sap2001RecordRoundTrip checks that the two are not mixed up.
  d.PrimeTypeName = QStringLiteral("Condensing (including combis) boiler");
  d.Boiler = std::make_unique<TBoiler>(BoilerLine2001);
  d.BoilerMaker = std::make_unique<TBoilerMaker>(MakerLine2001);
  auto *wall = NewElement(id_ExposedWall, 0.35, 60, Guid1);
  // Both openings share one key and differ in their air gap, so a test can see which is which
  // after reading. The different gaps also give the two records different lengths.
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(4, 1), NewOldOpening(4, 1, 3));
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(4, 1), NewOldOpening(4, 1, 1));
  d.GetElementCollection()->AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
}

// Gives each test a fixed default disclosure and helpers to save and load in the test's own paths.
// The current project and the SAP 10 hooks are global, so they are put back after each test.
class OlderDwellings : public TProjectTestEnv {
protected:
  void SetUp() override {
    TProjectTestEnv::SetUp();
    // Constant dates and settings, so that written files compare.
    QelSettings().Assessor.DefaultAssessorCompanyRelatedPartDisclosure =
        QStringLiteral("default disclosure");
  }
  void TearDown() override {
    // The pointer still refers to a project that was local to the test body and is destroyed by
    // now, so it is cleared before the base class tears anything down.
    CurrentProject = nullptr;
    SetSAP10ProjectXmlHooks({});
    TProjectTestEnv::TearDown();
  }
  // A failed save is recorded with the prompts it raised, but the test goes on and gets whatever
  // bytes are on disk.
  QByteArray Save(TUvalueAndSAPProject &p, const QString &name) {
    EXPECT_EQ(p.saveProjectFile(Path(name)), 0) << Prompts.Texts().join("\n").toStdString();
    return ReadBytes(Path(name));
  }
  // The last argument turns the progress window off. ProgressShowsEachDwelling needs it on and
  // therefore calls loadProjectFile itself.
  int Load(TUvalueAndSAPProject &p, const QString &path, bool merging = false) {
    return p.loadProjectFile(path, merging, QString(), false);
  }
  // Names come in the project's own order, which the project keeps by description and not by the
  // order of adding. Tests that care about the set alone sort the result.
  static QStringList Names(const TUvalueAndSAPProject &p) {
    QStringList names;
    for (int i = 0; i < p.BuildingCount(); ++i)
      names << p.BuildingDescriptionOf(i);
    return names;
  }
};

// ---- Whole projects ----

TEST_F(OlderDwellings, ProjectOfEveryKindSavesReloadsAndSavesAgainByteForByte) {
  // Saves one project with every kind of dwelling, loads it into a second one and saves that.
  // Equal bytes mean that neither reading nor writing changed or dropped anything the file holds;
  // the checks at the end then make sure that the values really reached the objects.
  TUvalueAndSAPProject p;
  CurrentProject = &p;
  auto d01 = std::make_unique<TDwelling>();
  FillSap2001(*d01, QStringLiteral("Cottage"));
  p.AddBuilding(std::move(d01));
  auto d05 = std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2005(*d05, QStringLiteral("Flat 1"));
  p.AddBuilding(std::move(d05));
  auto d09 = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2009(*d09, QStringLiteral("House 2012"));
  p.AddBuilding(std::move(d09));
  p.UvalueObjectsList.Add("Wall", std::make_unique<TConstruction>("Wall", "d"));
  // SAP 10 dwellings travel as their XML: a stand-in that carries the description.
  TSAP10ProjectXmlHooks hooks;
  hooks.Generate = [](TSAP_10_Dwelling &d) {
    return QStringLiteral("<SAP-Report>%1</SAP-Report>").arg(d.BuildingDescription);
  };
  hooks.Import = [](const QString &xml, TSAP_10_Dwelling &d) {
    d.BuildingDescription = QString(xml).remove(QRegularExpression("<[^>]*>|\\s"));
    return QString();
  };
  SetSAP10ProjectXmlHooks(hooks);
  // These names sort before and after the three older dwellings, so the expected order below mixes
  // the kinds instead of grouping them.
  for (const char *name : {"Apartment", "Zed"}) {
    auto d = std::make_unique<TSAP_10_Dwelling>();
    d->BuildingDescription = QString::fromLatin1(name);
    p.AddBuilding(std::move(d));
  }
  const QByteArray first = Save(p, "a.QDP10");

  TUvalueAndSAPProject q;
  CurrentProject = &q;
  ASSERT_EQ(Load(q, Path("a.QDP10")), 0) << Prompts.Texts().join("\n").toStdString();
  // The SAP 10 dwellings were added last, yet "Apartment" comes first: the order is by
  // description. The indexes used in the rest of the test rely on it.
  EXPECT_EQ(Names(q), (QStringList{"Apartment", "Cottage", "Flat 1", "House 2012", "Zed"}));
  EXPECT_EQ(q.BuildingTypeOf(0), id_SAP_10_Dwelling);
  EXPECT_EQ(q.BuildingTypeOf(1), id_Dwelling);
  EXPECT_EQ(q.BuildingTypeOf(2), id_SAP_V98_Dwellingz);
  EXPECT_EQ(q.BuildingTypeOf(3), id_SAP_V99_Dwelling);
  EXPECT_EQ(q.UvalueObjectsList.Count(), 1);
  const QByteArray second = Save(q, "b.QDP10");
  EXPECT_TRUE(second == first);
  // Only names the first differing line, with some lines before it for context. If one file is
  // just a longer copy of the other, the loop finds nothing and the comparison above is the sole
  // failure reported.
  if (second != first) {
    const TLines a = LinesOf(first), b = LinesOf(second);
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i]) {
        ADD_FAILURE() << "line " << i + 1 << ": " << a[i].toStdString() << " | "
                      << b[i].toStdString() << " after "
                      << a.mid(std::max(0, i - 6), 6).join("/").toStdString();
        break;
      }
  }

  // What was read is what was written.
  SetSAP10ProjectXmlHooks({});
  // Index 3 is "House 2012". The cast also proves that the reader made the derived class, without
  // which the store would have had nowhere to go.
  const auto *v99 = dynamic_cast<TSAP_V99_Dwelling *>(q.Building(3));
  ASSERT_NE(v99, nullptr);
  EXPECT_EQ(v99->SecondMainHeatingSAP_V99_Dwelling->BuildingDescription,
            QStringLiteral("second system"));
  EXPECT_EQ(v99->SecondMainHeatingSAP_V99_Dwelling->getAI(5), 42);
  EXPECT_EQ(v99->getAR(3), 1.25);
  ASSERT_EQ(v99->A_13.size(), 2u);
  EXPECT_EQ(v99->A_13[1][13], 4.5);
  EXPECT_TRUE(v99->SAP_981);
  EXPECT_FALSE(v99->getAB(13));
  // The store holds the product line as text. The object is rebuilt from it after reading, so
  // equality shows that this step has run.
  EXPECT_EQ(v99->WWHRSystem1->OriginalStr, v99->getAS(AS_WWHRSystem1Line));
  const auto *v98 = dynamic_cast<TSAP_V98_Dwelling *>(q.Building(2));
  EXPECT_EQ(v98->Boiler->OriginalStr, BoilerLine2005);
  EXPECT_EQ(v98->Boiler->TableStr, QStringLiteral("$103,206"));
  EXPECT_EQ(v98->BoilerMaker->OriginalStr, MakerLine2005);
  EXPECT_EQ(v98->GetElementCollection()->Count(), 2);
  const auto *d01read = dynamic_cast<TDwelling *>(q.Building(1));
  EXPECT_EQ(d01read->Boiler->OriginalStr, BoilerLine2001);
  EXPECT_EQ(d01read->VentValues[7], 9.5);
}

// The project of every kind as the writer writes it; the file is also a seed of the project
// reader's fuzz target.
TEST_F(OlderDwellings, GoldenFile) {
  // Builds the same three older dwellings as the round trip, without SAP 10 dwellings, and
  // compares the bytes with a stored fixture. A layout change made equally in reader and writer
  // passes the round trip but is caught here.
  TUvalueAndSAPProject p;
  CurrentProject = &p;
  auto d01 = std::make_unique<TDwelling>();
  FillSap2001(*d01, QStringLiteral("Cottage"));
  p.AddBuilding(std::move(d01));
  auto d05 = std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2005(*d05, QStringLiteral("Flat 1"));
  p.AddBuilding(std::move(d05));
  auto d09 = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2009(*d09, QStringLiteral("House 2012"));
  p.AddBuilding(std::move(d09));
  // Fixed, so that the bytes do not depend on the day of the run.
  p.ProjectDate = QStringLiteral("1 June 2012");
  const QByteArray bytes = Save(p, "golden.QDP10");
  const QString path = Fixture(QStringLiteral("golden_older.QDP10"));
  // With the variable set the fixture is overwritten with the present output and the comparison
  // below then holds by construction. The change in the fixture itself is what has to be looked
  // at.
  if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN"))
    WriteBytes(path, bytes);
  const QByteArray golden = ReadBytes(path);
  ASSERT_FALSE(golden.isEmpty()) << "missing golden file " << path.toStdString();
  EXPECT_TRUE(bytes == golden) << "differs from " << path.toStdString();
  const TLines l = LinesOf(golden);
  EXPECT_EQ(l.mid(200, 2), (TLines{"3", "0"})) << "three buildings, the first a SAP 2001 one";
  EXPECT_EQ(l[202 + 18], "Cottage");
  EXPECT_EQ(l.count("Size A_R"), 2) << "the SAP 2009/2012 dwelling and its companion";
}

// With the progress window, each older dwelling's description shows as it is read.
TEST_F(OlderDwellings, ProgressShowsEachDwelling) {
  QStringList captions;
  QList<int> maxima;
  TProjectProgressHooks hooks;
  hooks.Reset = [&](int maximum) { maxima << maximum; };
  hooks.Step = [&](int position, const QString &caption) {
    captions << QStringLiteral("%1 %2").arg(position).arg(caption);
  };
  SetProjectProgressHooks(hooks);
  TUvalueAndSAPProject p;
  CurrentProject = &p;
  const int rc =
      p.loadProjectFile(Fixture(QStringLiteral("golden_older.QDP10")), false, QString(), true);
  // The hooks hold references to the two local lists, so they are removed before an assertion can
  // leave the test.
  SetProjectProgressHooks({});
  ASSERT_EQ(rc, 0);
  // Positions count from 0, so three dwellings give a maximum of 2, reached with the last caption.
  EXPECT_EQ(maxima.value(0), 2);
  EXPECT_EQ(captions, (QStringList{"0 Cottage", "1 Flat 1", "2 House 2012"}));
}

// ---- The SAP 2005 / SAP 2009-2012 record, line by line ----

TEST_F(OlderDwellings, Sap2005RecordLayout) {
  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  d.GetElementCollection()->Clear();
  const TLines l = RecordOf(d);
  // The table's rows summed by hand: 513 lines and the three boiler lines.
  ASSERT_EQ(l.size(), 516);
  EXPECT_EQ(l[42], "0"); // element count after description, storeys, Country, IsNewBuilding
  EXPECT_EQ(l[181], "") << "the last of the 20 reserved lines of version 13";
  EXPECT_EQ(l[190], "Veltrane");
  // A SAP 2005 dwelling never writes store blocks.
  EXPECT_FALSE(l.contains("Size A_R"));

  TSAP_V99_Dwelling v(ActualDER_V98SAPTypes);
  v.GetElementCollection()->Clear();
  const TLines lv = RecordOf(v);
  // The first store block follows directly on the 516 lines shared with SAP 2005, so its index
  // equals the length of that part.
  const int store = int(lv.indexOf("Size A_R"));
  ASSERT_EQ(store, 516);
  // Each block: header, length, the values, end line.
  const int nr = v.LengthAR(), ni = v.LengthAI(), ns = v.LengthAS(), nb = v.LengthAB();
  // Each of the four blocks adds three lines to its values: header, length and end line. The final
  // 3 is the A_13 block of a new dwelling, which has no rows. The lengths are asked from the
  // object, so a longer array does not break the sum.
  EXPECT_EQ(lv.size(), 516 + (3 + nr) + (3 + ni) + (3 + ns) + (3 + nb) + 3);
  EXPECT_EQ(lv[516 + 1], QByteArray::number(nr));
  EXPECT_EQ(lv.last(), "End Size A_13");
}

TEST_F(OlderDwellings, StoreBlocks) {
  TSAP_V99_Dwelling v(ActualDER_V98SAPTypes);
  v.GetElementCollection()->Clear();
  // An empty array still writes its header, the length 0 and its end line, so the blocks after it
  // stay findable.
  v.StoreArrays().R.clear();
  v.A_13.resize(2);
  const TLines l = RecordOf(v);
  const int at = int(l.indexOf("Size A_R"));
  EXPECT_EQ(l.mid(at, 3), (TLines{"Size A_R", "0", "End Size A_R"}));
  const int rows = int(l.indexOf("Size A_13"));
  EXPECT_EQ(l[rows + 1], "2");
  // The length line counts rows, not values: two rows of 13 values make 26 lines between the
  // length and the end line.
  EXPECT_EQ(l[rows + 2 + 26], "End Size A_13");
  EXPECT_EQ(l.size(), rows + 2 + 26 + 1);
}

// A file of version 10 has 12 storey lines (storeys 2, 5, 6, 7), 12 lines after
// CondensingBoilerExempt, and nothing of version 13 on.
TEST_F(OlderDwellings, Sap2005RecordOfVersion10) {
  // Builds the old layout by cutting the present one into pieces, so the values in it are known,
  // and then reads it as version 10.
  TSAP_V98_Dwelling full(ActualDER_V98SAPTypes);
  FillSap2005(full, QStringLiteral("Old flat"));
  full.GetElementCollection()->Clear();
  const TLines l = RecordOf(full);
  ASSERT_EQ(l.size(), 516);
  TLines old = l.mid(0, 19);
  for (int storey : {2, 5, 6, 7})
    old << l.mid(19 + 3 * (storey - 1), 3);
  old << l.mid(40, 10);
  // Twelve lines the version 10 reader has to pass over. The word is no number, so reading one of
  // them into a numeric field would fail and not go unnoticed.
  for (int i = 0; i < 12; ++i)
    old << "skipped";
  old << l.mid(50, 80);   // up to the two timer lines
  old << l.mid(182, 150); // after the 32 bridge lines and 20 reserved lines, to version 14
  ASSERT_EQ(old.size(), 283);

  TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
  ASSERT_EQ(ReadRecord(old, 10, d), 0);
  const TSAP_Data &s = *d.GetSAP_Data();
  // Storeys 1, 3 and 4 have no lines in this version and must stay 0 instead of receiving the
  // values of a neighbour.
  for (int i = 1; i <= 7; ++i) {
    const bool kept = i == 2 || i >= 5;
    EXPECT_EQ(s.zFloorAreaV98[i], kept ? 10 * i : 0) << i;
    EXPECT_EQ(s.zVolumeV98[i], kept ? 24 * i : 0) << i;
  }
  // The four storeys read add up to 20 + 50 + 60 + 70 = 200, so 280 shows that the total comes
  // from its own line and is not summed again.
  EXPECT_EQ(s.TotalFloorArea(), 280);
  EXPECT_EQ(s.LinearThermalTransmittance[3], 0) << "bridges are of version 13";
  EXPECT_EQ(s.SortFall_PrimaryHeating, QString()) << "of version 14";
  EXPECT_EQ(s.OverheatingTMP, 0) << "of version 16";
  EXPECT_EQ(d.UPRN, QStringLiteral("U1"));
  EXPECT_EQ(d.Boiler->OriginalStr, BoilerLine2005);
  // Written again: the full layout.
  EXPECT_EQ(RecordOf(d).size(), 516);
}

// Each later part of the record is read only from the file version that brought it.
TEST_F(OlderDwellings, Sap2005RecordVersionThresholds) {
  TSAP_V99_Dwelling full(ActualDER_V98SAPTypes);
  FillSap2009(full, QStringLiteral("House"));
  full.GetElementCollection()->Clear();
  // Without the companion the store is the last thing in the record, so the lines from index 516
  // on can be kept or dropped as one piece.
  full.SetAB(AB_SecondMainHeatingSystem, false);
  const TLines l = RecordOf(full);
  // From the table: where each part starts and how long it is.
  struct Part {
    // The file version that brought the part, the index of its first line in the full record, and
    // its number of lines.
    int from, at, lines;
  };
  // The last three parts adjoin: 332 + 21 = 353, 353 + 8 = 361 and 361 + 155 = 516, where the
  // store begins. A line added to the record moves every later entry here.
  const Part parts[] = {{13, 130, 52}, {14, 332, 21}, {16, 353, 8}, {24, 361, 155}};
  const int store = 516;
  // The flags say which probe value must have been read. The versions lie close to the thresholds:
  // 12 and 13 on both sides of the first, 15 just below 16, and 26 and 27 around the store.
  struct Case {
    int version;
    bool bridges, sortFall, overheating, ventilation, store;
  } cases[] = {
      {12, false, false, false, false, false}, {13, true, false, false, false, false},
      {15, true, true, false, false, false},   {22, true, true, true, false, false},
      {26, true, true, true, true, false},     {27, true, true, true, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.version);
    TLines old;
    int next = 0;
    for (const Part &p : parts) {
      old << l.mid(next, p.at - next);
      if (c.version >= p.from)
        old << l.mid(p.at, p.lines);
      next = p.at + p.lines;
    }
    old << l.mid(next, store - next);
    if (c.store)
      old << l.mid(store);
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    ASSERT_EQ(ReadRecord(old, c.version, d), 0);
    const TSAP_Data &s = *d.GetSAP_Data();
    // Each check uses one value from its part, set by the fill functions to something a new
    // dwelling does not hold, so "read" and "left at the default" can be told apart.
    EXPECT_EQ(s.LinearThermalTransmittance[3] != 0, c.bridges);
    EXPECT_EQ(!s.SortFall_PrimaryHeating.isEmpty(), c.sortFall);
    EXPECT_EQ(s.OverheatingTMP != 0, c.overheating);
    EXPECT_EQ(s.MechVentUserDefinedSPF != 0, c.ventilation);
    EXPECT_EQ(d.getAR(3) == 1.25, c.store);
  }
}

// The record has always been written with the SAP 2005 boiler, its table and its maker after
// SEDBUKKeepHotFuel; records without them are still read.
TEST_F(OlderDwellings, Sap2005BoilerLinesPresentOrAbsent) {
  TSAP_V98_Dwelling full(ActualDER_V98SAPTypes);
  FillSap2005(full, QStringLiteral("Boiler flat"));
  const TLines l = RecordOf(full);
  // The position is searched for because this record contains elements, which move everything
  // after them. A missing line gives -1, and the assertion after it stops the test.
  const int at = int(l.indexOf(BoilerLine2005.toLatin1()));
  ASSERT_GT(at, 0);
  EXPECT_EQ(l[at + 1], "$103,206");
  EXPECT_EQ(l[at + 2], MakerLine2005.toLatin1());
  for (bool with : {true, false}) {
    SCOPED_TRACE(with);
    TLines record = l;
    // Removes the boiler, its table header and its maker. The version passed to the reader stays
    // 36 in both runs, so it has to recognise their absence from the lines and not from the
    // version.
    if (!with)
      record.erase(record.begin() + at, record.begin() + at + 3);
    TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
    ASSERT_EQ(ReadRecord(record, 36, d), 0);
    // Without the lines the objects still exist and hold an empty text, so code that uses them
    // need not expect a null pointer after reading.
    EXPECT_EQ(d.Boiler->OriginalStr, with ? BoilerLine2005 : QString());
    EXPECT_EQ(d.BoilerMaker->OriginalStr, with ? MakerLine2005 : QString());
    EXPECT_EQ(d.GetSAP_Data()->TotalFloorArea(), 280);
    EXPECT_EQ(d.UPRN, QStringLiteral("U1"));
    // Both runs give the full length again: a dwelling read without boiler lines is written with
    // all three.
    EXPECT_EQ(RecordOf(d).size(), l.size() - 0);
  }
}

TEST_F(OlderDwellings, Sap2005ReaderCorrections) {
  TSAP_V98_Dwelling base(ActualDER_V98SAPTypes);
  base.GetElementCollection()->Clear();
  const TLines l = RecordOf(base);
  // Line positions from the table.
  constexpr int Robust = 71, HotWaterSource = 72, PrimeTypeName = 100, PrimeFuelName = 102,
                SecondFuel = 107, ApplicationDate = 185, Disclosure = 199, CollectorSource = 235,
                Boiler1Fraction = 268, SecondManu = 277, XMLType = 396, Yvalue = 426, EnterY = 486;
  // Checks the hand-counted positions against a text known from SetUp. If the layout has shifted,
  // the test stops here and not with a row of puzzling corrections.
  ASSERT_EQ(l[Disclosure], "default disclosure");
  // Each case changes a few lines of a plain record and checks what the reader makes of them.
  // Dates are day first, with dashes or slashes; an empty date or one with month 13 gives the
  // current time, hence the comparison within 0.01 of a day.
  struct Case {
    const char *name;
    std::vector<std::pair<int, QByteArray>> lines;
    // Several cases show 0 standing for "not filled in": the collector source becomes 2, the
    // boiler fraction 1.0 and the XML data type 1. A zero y-value becomes 0.08 with robust setting
    // 1 and 0.15 with 2, while 0.11 is kept.
    std::function<void(TSAP_V98_Dwelling &)> check;
  } cases[] = {
      {"combi type name",
       {{HotWaterSource, "3"}, {PrimeTypeName, "Condensing (including combis) boiler"}},
       [](auto &d) {
         // The hot-water source decides the new wording: with 3 the boiler also heats the water
         // and the phrase becomes "combi".
         EXPECT_EQ(d.GetSAP_V9x_Data()->PrimeTypeName(), QStringLiteral("Condensing combi boiler"));
       }},
      {"regular type name",
       {{HotWaterSource, "1"}, {PrimeTypeName, "Condensing (including combis) boiler"}},
       [](auto &d) {
         // With source 1 the phrase in brackets is dropped and nothing takes its place.
         EXPECT_EQ(d.GetSAP_V9x_Data()->PrimeTypeName(), QStringLiteral("Condensing boiler"));
       }},
      {"name beginning with the phrase",
       {{HotWaterSource, "3"}, {PrimeTypeName, "(including combis) boiler"}},
       [](auto &d) {
         // A name that starts with the phrase has nothing in front of it and is left as it stands.
         EXPECT_EQ(d.GetSAP_V9x_Data()->PrimeTypeName(),
                   QStringLiteral("(including combis) boiler"));
       }},
      {"tariff",
       {{PrimeFuelName, "Electricity (7-hour TARRIFF)"},
        {SecondFuel, "Electricity (10-hour Tarriff)"}},
       [](auto &d) {
         // The misspelling is found whatever its case, and the rest of the name is kept. The
         // second fuel name gets the same treatment.
         EXPECT_EQ(d.GetSAP_V9x_Data()->PrimeFuelName(),
                   QStringLiteral("Electricity (7-hour tariff)"));
         EXPECT_EQ(d.GetSAP_V9x_Data()->SecondFuelName,
                   QStringLiteral("Electricity (10-hour tariff)"));
       }},
      {"date with dashes",
       {{ApplicationDate, "05-04-2011"}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->ApplicationDate, EncodeDate(2011, 4, 5)); }},
      {"date with slashes",
       {{ApplicationDate, "05/04/2011"}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->ApplicationDate, EncodeDate(2011, 4, 5)); }},
      {"empty date",
       {{ApplicationDate, ""}},
       [](auto &d) { EXPECT_NEAR(d.GetSAP_Data()->ApplicationDate, Now(), 0.01); }},
      {"no such date",
       {{ApplicationDate, "31-13-2010"}},
       [](auto &d) { EXPECT_NEAR(d.GetSAP_Data()->ApplicationDate, Now(), 0.01); }},
      {"empty disclosure",
       {{Disclosure, "  "}},
       [](auto &d) {
         // A line of blanks counts as empty.
         EXPECT_EQ(d.ProjectAssessorCompanyRelatedPartDisclosure(),
                   QStringLiteral("default disclosure"));
       }},
      {"collector data source 0",
       {{CollectorSource, "0"}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->Solar_Panel_Collector_Data_Source, 2); }},
      {"collector data source 1",
       {{CollectorSource, "1"}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->Solar_Panel_Collector_Data_Source, 1); }},
      {"boiler fraction 0",
       {{Boiler1Fraction, RealLine(0)}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->Boiler1HeatFraction, 1.0); }},
      {"boiler fraction 0.5",
       {{Boiler1Fraction, RealLine(0.5)}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->Boiler1HeatFraction, 0.5); }},
      {"second heating manufacturer's SEDBUK",
       {{SecondManu, "FALSE"}},
       [](auto &d) { EXPECT_TRUE(d.GetSAP_Data()->SecondHeatingUseManuSEDBUK); }},
      {"XML data type 0", {{XMLType, "0"}}, [](auto &d) { EXPECT_EQ(d.XMLSAPDataTypeInt, 1); }},
      {"y-value robust",
       {{Robust, "1"}, {Yvalue, RealLine(0)}, {EnterY, "FALSE"}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->ThermalBridgingYvalue, 0.08); }},
      {"y-value not robust",
       {{Robust, "2"}, {Yvalue, RealLine(0)}, {EnterY, "FALSE"}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->ThermalBridgingYvalue, 0.15); }},
      {"y-value entered 0.11",
       {{Robust, "1"}, {Yvalue, RealLine(0.11)}},
       [](auto &d) { EXPECT_EQ(d.GetSAP_Data()->ThermalBridgingYvalue, 0.11); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TLines record = l;
    // Lines are replaced and not inserted, so every other position constant still holds for the
    // changed record.
    for (const auto &[at, text] : c.lines)
      record[at] = text;
    TSAP_V98_Dwelling d(ActualDER_V98SAPTypes);
    ASSERT_EQ(ReadRecord(record, 36, d), 0);
    c.check(d);
  }
  // Written back negated.
  TSAP_V98_Dwelling manu(ActualDER_V98SAPTypes);
  manu.GetElementCollection()->Clear();
  manu.GetSAP_Data()->SecondHeatingUseManuSEDBUK = true;
  // The reader turns this line round as well, as the case with "FALSE" above shows. Changing one
  // side alone would flip the setting at each save and load.
  EXPECT_EQ(RecordOf(manu)[SecondManu], "FALSE");
}

TEST_F(OlderDwellings, CommunityHotWaterEmptiesTheTankUnlessTheCylinderIsInTheDwelling) {
  struct Case {
    bool v99;
    bool cylInHouse; // the flag the record version reads
    double tank;
  } cases[] = {{false, false, 0}, {false, true, 150}, {true, false, 0}, {true, true, 150}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.v99 << c.cylInHouse);
    // The pointer type is the base class for both kinds, and the record written still follows the
    // object's real class.
    std::unique_ptr<TSAP_V98_Dwelling> d =
        c.v99 ? std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes)
              : std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
    d->GetElementCollection()->Clear();
    TSAP_Data &s = *d->GetSAP_Data();
    d->GetSAP_V9x_Data()->HotWaterSource = id_HotWaterCommunityDHWOnly;
    // The volume to be lost or kept. With community hot water the reader sets it to 0 unless the
    // flag says the cylinder is in the dwelling; SAP 2005 looks at the DHWOnly flag and SAP
    // 2009/2012 at the other one.
    s.TankVolumeRealUserEntered = 150;
    (c.v99 ? s.ComunityHeatHotWaterCylInHousez : s.DHWOnlyComunityHeatHotWaterCylInHousez) =
        c.cylInHouse;
    // The other flag says the opposite, so that the wrong one would show.
    (c.v99 ? s.DHWOnlyComunityHeatHotWaterCylInHousez : s.ComunityHeatHotWaterCylInHousez) =
        !c.cylInHouse;
    const TLines l = RecordOf(*d);
    std::unique_ptr<TSAP_V98_Dwelling> r =
        c.v99 ? std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes)
              : std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
    // ReadRecord takes its type from the argument as declared, so the cast is needed to have the
    // call made for the derived class.
    ASSERT_EQ(
        c.v99 ? ReadRecord(l, 36, static_cast<TSAP_V99_Dwelling &>(*r)) : ReadRecord(l, 36, *r), 0);
    EXPECT_EQ(r->GetSAP_Data()->TankVolumeRealUserEntered, c.tank);
  }
}

// ---- The SAP 2001 record ----

TEST_F(OlderDwellings, Sap2001RecordLayoutAndCorrections) {
  TDwelling base;
  base.GetElementCollection()->Clear();
  const TLines l = RecordOf(base);
  ASSERT_EQ(l.size(), 141); // the table's rows summed by hand
  // Zero-based positions in a record without elements. All of them but the first three lie after
  // the element count at 72 and would move with each element line.
  constexpr int TankHeater = 51, InstFuel = 56, HotWaterSource = 60, Country = 74, OpTemp = 119,
                CylSize = 120, Location = 132;
  EXPECT_EQ(l[72], "0") << "the element count";
  EXPECT_EQ(l.mid(112, 3), (TLines{"TRUE", "TRUE", "TRUE"}));
  // Besides the CPSU values, the cases cover instant fuel 6 read as 4, hot-water source 7 setting
  // the tank heater to 3, and a location written as a real, where 12.75 gives 12: cut, not
  // rounded. Their partners show that neighbouring values pass unchanged.
  struct Case {
    const char *name;
    std::vector<std::pair<int, QByteArray>> lines;
    std::function<void(TDwelling &)> check;
  } cases[] = {
      {"CPSU 60 and 300",
       {{OpTemp, "60"}, {CylSize, "300"}},
       [](TDwelling &d) {
         // Temperature and cylinder size are corrected independently: 60 becomes 85 while 300
         // stays, and in the next case 90 stays while 200 becomes 270.
         EXPECT_EQ(d.CPSUOpTemp, 85);
         EXPECT_EQ(d.CPSUCylSize, 300);
       }},
      {"CPSU 90 and 200",
       {{OpTemp, "90"}, {CylSize, "200"}},
       [](TDwelling &d) {
         EXPECT_EQ(d.CPSUOpTemp, 90);
         EXPECT_EQ(d.CPSUCylSize, 270);
       }},
      {"instant fuel 6",
       {{InstFuel, "6"}},
       [](TDwelling &d) { EXPECT_EQ(int(d.InstWaterHeaterFuel), 4); }},
      {"instant fuel 3",
       {{InstFuel, "3"}},
       [](TDwelling &d) { EXPECT_EQ(int(d.InstWaterHeaterFuel), 3); }},
      {"hot-water source 7",
       {{TankHeater, "1"}, {HotWaterSource, "7"}},
       [](TDwelling &d) { EXPECT_EQ(int(d.TankHeater), 3); }},
      {"hot-water source 6",
       {{TankHeater, "1"}, {HotWaterSource, "6"}},
       [](TDwelling &d) { EXPECT_EQ(int(d.TankHeater), 1); }},
      {"country 7", {{Country, "7"}}, [](TDwelling &d) { EXPECT_EQ(int(d.Country), 3); }},
      {"country 5", {{Country, "5"}}, [](TDwelling &d) { EXPECT_EQ(int(d.Country), 5); }},
      {"location 12", {{Location, "12"}}, [](TDwelling &d) { EXPECT_EQ(d.LocationInCountry, 12); }},
      {"location as a real",
       {{Location, RealLine(12.75)}},
       [](TDwelling &d) { EXPECT_EQ(d.LocationInCountry, 12); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TLines record = l;
    for (const auto &[at, text] : c.lines)
      record[at] = text;
    TDwelling d;
    // Must be a value other than those in the cases. For country 7 the reader leaves the field
    // alone, so this 3 has to be there to be found again.
    d.Country = Countries(3); // the default the settings gave
    ASSERT_EQ(ReadRecord(record, 36, d), 0);
    c.check(d);
  }
  // Every read is checked: a record cut short, or a word where a number stands, raises.
  for (const TLines &bad : {l.mid(0, 100), [&] {
                              TLines g = l;
                              // A word where the operating temperature stands. The other bad
                              // record simply ends after 100 of its 141 lines.
                              g[OpTemp] = "hot";
                              return g;
                            }()}) {
    TDwelling d;
    // The failure arrives as an exception, so the code ReadRecord would return is never reached
    // here.
    EXPECT_THROW(ReadRecord(bad, 36, d), EProjectInOutError);
  }
}

TEST_F(OlderDwellings, Sap2001RecordRoundTrip) {
  TDwelling d;
  FillSap2001(d, QStringLiteral("Cottage"));
  const TLines l = RecordOf(d);
  TDwelling r;
  ASSERT_EQ(ReadRecord(l, 36, r), 0);
  // Comparing whole records covers every field the writer knows, including those without a check
  // of their own below.
  EXPECT_EQ(RecordOf(r), l);
  EXPECT_EQ(r.PrimeTypeName, QStringLiteral("Condensing (including combis) boiler"));
  EXPECT_EQ(r.HeatingSystemCosts[2], 1500);
  ASSERT_EQ(r.GetElementCollection()->Count(), 1);
  const TElement &wall = *r.GetElementCollection()->Objects(0);
  ASSERT_EQ(wall.GlassCollection->Count(), 2);
  // Openings of one key keep their order.
  EXPECT_EQ(dynamic_cast<TGlassElementOld *>(wall.GlassCollection->Objects(0))->AirGapCode,
            GlassSpaces(1));
  // The opening with gap 3 was added first and stands second: a new entry goes in front of those
  // with the same key. The reader must therefore make up for this when it adds openings in file
  // order, or they would swap places at each load.
  EXPECT_EQ(dynamic_cast<TGlassElementOld *>(wall.GlassCollection->Objects(1))->AirGapCode,
            GlassSpaces(3));
}

// A project file of version 4: no contact, region or building-type lines, and elements without
// anything of version 15 on; the building is a SAP 2001 dwelling.
TEST_F(OlderDwellings, Sap2001DwellingInAVersion4File) {
  TDwelling d;
  FillSap2001(d, QStringLiteral("Cottage"));
  TLines record = RecordOf(d);
  // The element count stands at 72, so the first element begins here.
  constexpr int element = 73; // after the element count
  ASSERT_EQ(record[element - 1], "1");
  // An element has 19 lines before its openings. The first 11 exist in version 4 and the 8 after
  // them came later, so those are cut out while the openings behind them stay.
  record.erase(record.begin() + element + 11, record.begin() + element + 19);
  // The number in the first line is the file version that steers everything read afterwards.
  TLines file{"A.04", "QELDESA.01", "Old project"};
  for (int i = 0; i < 18; ++i)
    file << "";
  file << "1 May 2003"
       << "REF"
       << "1";
  // The record follows directly on the building count "1", since this version has no line naming
  // the kind of building.
  file << record << "0";
  WriteBytes(Path("v4.QDP"), Join(file));
  TUvalueAndSAPProject p;
  CurrentProject = &p;
  ASSERT_EQ(Load(p, Path("v4.QDP")), 0) << Prompts.Texts().join("\n").toStdString();
  ASSERT_EQ(p.BuildingCount(), 1);
  const auto *read = dynamic_cast<TDwelling *>(p.Building(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->BuildingDescription, QStringLiteral("Cottage"));
  ASSERT_EQ(read->GetElementCollection()->Count(), 1);
  const TElement &wall = *read->GetElementCollection()->Objects(0);
  // Fields without lines get the reader's defaults: -1 here, and a newly made GUID below in place
  // of the one the element was created with.
  EXPECT_EQ(wall.SortFall_id, -1);
  EXPECT_NE(wall.GUID, Guid1);
  // Version 4 is the first in which this line counts as a resistance. ElementRecords shows that
  // the same line gives 0 when read as version 3.
  EXPECT_EQ(wall.ThermalResOfUnheatedSpace, 0.3);
  // Both openings are found, which shows that the reader passed over none of their lines while
  // leaving out the later part of the element.
  EXPECT_EQ(wall.GlassCollection->Count(), 2);
  EXPECT_EQ(read->Boiler->OriginalStr, BoilerLine2001);
}

// ---- Elements, openings, descriptions, Boolean lines ----

template <class G> TLines OpeningLines(const G &g) {
  return Written([&](TProjectLineWriter &w) {
    // The opening classes have separate writers, so the choice has to be made at compile time from
    // the type of the argument.
    if constexpr (std::is_same_v<G, TGlassElementV98>)
      WriteSap2005Opening(w, g);
    else
      WriteSap2001Opening(w, g);
  });
}

TEST_F(OlderDwellings, DescriptionBlocks) {
  const TLines two = Written(
      [](TProjectLineWriter &w) { WriteDescriptionBlock(w, QStringLiteral("first\r\nsecond")); });
  EXPECT_EQ(two, (TLines{"first", "second", "{End of description}"}));
  EXPECT_EQ(Written([](TProjectLineWriter &w) { WriteDescriptionBlock(w, QString()); }),
            (TLines{"", "{End of description}"}));
  // Each case gives the lines, the kind of block and the text expected from it. The kind matters
  // because trimming and the length limit differ between elements and the two sorts of opening.
  struct Case {
    const char *name;
    // The first line is taken as text whatever it says, even the end mark. This is what makes an
    // empty description, a blank line followed by the end mark, readable like any other.
    TLines lines;
    // For SAP 2005 openings the lines after the first are trimmed, and so is the end mark. The
    // first line keeps its trailing blank. An element trims nothing, so an end mark with blanks
    // around it is part of the text.
    TDescriptionKind kind;
    // The limit of 255 for SAP 2001 openings includes the line breaks: 200 characters, 2 for CRLF
    // and 53 from the second line. The rest of the block is still read up to its end mark.
    QString text;
    QByteArray next; // the line read after the block
  } cases[] = {
      {"two lines",
       {"first", "second", "{End of description}", "next"},
       TDescriptionKind::dkElement,
       "first\r\nsecond",
       "next"},
      {"empty", {"", "{End of description}", "next"}, TDescriptionKind::dkElement, "", "next"},
      {"opening trims its lines",
       {"first ", "  second  ", " {End of description} ", "next"},
       TDescriptionKind::dkSap2005Opening,
       "first \r\nsecond",
       "next"},
      {"an element does not",
       {"first", " {End of description} ", "{End of description}", "next"},
       TDescriptionKind::dkElement,
       "first\r\n {End of description} ",
       "next"},
      {"an end line first is the text",
       {"{End of description}", "x", "{End of description}", "next"},
       TDescriptionKind::dkElement,
       "{End of description}\r\nx",
       "next"},
      {"without its end line the block ends with the file",
       {"first", "second"},
       TDescriptionKind::dkElement,
       "first\r\nsecond",
       ""},
      {"SAP 2001 openings keep 255 characters",
       {QByteArray(200, 'a'), QByteArray(300, 'b'), "{End of description}", "next"},
       TDescriptionKind::dkSap2001Opening,
       QString(200, 'a') + "\r\n" + QString(53, 'b'),
       "next"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TProjectLineReader r;
    r.SetBytes(Join(c.lines));
    TRecordReads reads(r, false);
    EXPECT_EQ(ReadDescriptionBlock(reads, c.kind), c.text);
    // Shows where the block ended. A reader that stopped early or went one line too far would
    // return something else; after a block that ends with the file there is nothing left to read.
    EXPECT_EQ(r.Text().toLatin1(), c.next);
  }
  // A longer SAP 2001 description is cut when it is written, so that the file reads back as
  // the opening holds it.
  std::unique_ptr<TGlassElementOld> g(NewOldOpening(4, 1, 1));
  g->Description = QString(300, 'c');
  const TLines l = OpeningLines(*g);
  EXPECT_EQ(l[6], QByteArray(255, 'c'));
}

TEST_F(OlderDwellings, BooleanLines) {
  const TLines lines{"TRUE", "true", "1", "", "FALSE", "TRUE"};
  TProjectLineReader r;
  r.SetBytes(Join(lines));
  TRecordReads reads(r, false);
  // Braces guarantee that the calls run from left to right, so the results match the order of the
  // lines. Only the exact word "TRUE" counts: "true", "1" and an empty line give false.
  const std::vector<bool> read{reads.B(), reads.B(), reads.B(), reads.B(), reads.B(), reads.B()};
  EXPECT_EQ(read, (std::vector<bool>{true, false, false, false, false, true}));
  // A failure still pending gives false and is cleared, so reading goes on.
  r.SetBytes("x\r\nTRUE\r\n");
  EXPECT_EQ(r.Int(), 0);
  EXPECT_NE(r.Error(), 0);
  // There are just two lines, and the last read still gets its "TRUE", so a failed number does not
  // throw the reader out of step with the lines.
  EXPECT_FALSE(reads.B());
  EXPECT_EQ(r.Error(), 0);
  EXPECT_TRUE(reads.B());
  EXPECT_EQ(reads.Failed, ioInvalidNumeric) << "the record still knows it failed";
}

TEST_F(OlderDwellings, Sap2005Openings) {
  // Demands that the reader consumes exactly the lines given. In a real file a line too many or
  // too few would shift every opening and element after this one.
  auto read = [](const TLines &lines, int version) {
    TProjectLineReader r;
    r.SetBytes(Join(lines));
    TRecordReads reads(r, false);
    auto g = ReadSap2005Opening(reads, version);
    EXPECT_TRUE(r.AtEnd());
    return g;
  };
  std::unique_ptr<TGlassElementV98> window(NewV98Opening(5, 1, 1.5, 1000, 1500));
  const TLines l = OpeningLines(*window);
  ASSERT_EQ(l.size(), 51);
  EXPECT_EQ(l[6], "20mm");
  EXPECT_EQ(OpeningLines(*read(l, 36)), l);
  // Air gap 1: no air-gap line.
  window->AirGapCode = GlassSpaces(1);
  // One line fewer than with the other gap, where the text "20mm" stood at index 6.
  EXPECT_EQ(OpeningLines(*window).size(), 50);

  // Width times height is compared with the area. 1000 by 1500 is 1.5 and not 2.0, so the height
  // becomes 1000 and the width 2000, which gives the area again. Sizes of 0 are left alone, and
  // 1000 by 2000 already fits.
  struct Size {
    double area;
    int wide, high, readWide, readHigh;
  } sizes[] = {{2.0, 1000, 1500, 2000, 1000}, {2.0, 0, 0, 0, 0}, {2.0, 1000, 2000, 1000, 2000}};
  for (const Size &c : sizes) {
    SCOPED_TRACE(testing::Message() << c.wide << " x " << c.high);
    std::unique_ptr<TGlassElementV98> g(NewV98Opening(5, 1, c.area, c.wide, c.high));
    auto r = read(OpeningLines(*g), 36);
    EXPECT_EQ(r->mmWide, c.readWide);
    EXPECT_EQ(r->zmmHeigh, c.readHigh);
  }

  std::unique_ptr<TGlassElementV98> door(NewV98Opening(5, 2, 1.89, 900, 2100));
  // Kind 2 with glazing type 5 comes back with type 0: the reader treats it as a solid door.
  EXPECT_EQ(int(read(OpeningLines(*door), 36)->NewGlassElementType), 0);

  // Version 11: one line, "TRUE" in any case, in place of the 26 of version 12; version 15:
  // nothing of version 16.
  TLines v11 = l.mid(0, 16);
  v11 << "True";
  v11 << l.mid(42, 1);
  auto old = read(v11, 11);
  EXPECT_EQ(int(old->SourceOfGlassUvalue), 1);
  EXPECT_FALSE(old->UseUserdefinedFrameFactor);
  // From here on the fields have no line in version 11 and must hold the reader's defaults, among
  // them 1.0 and not 0 for the daylight fraction.
  EXPECT_EQ(old->BFRC_GWindow, 0);
  EXPECT_EQ(old->RooflightPitch, 0);
  EXPECT_EQ(old->OverheatingFractionOfDaylightHoursClosed, 1.0);
  EXPECT_EQ(old->mmOverhangDepth, 0);
  EXPECT_EQ(old->SortFall_id, 0);
  v11[16] = "FALSE";
  EXPECT_EQ(int(read(v11, 11)->SourceOfGlassUvalue), 0);
  auto v15 = read(l.mid(0, 43), 15);
  // Version 15 already has the lines of version 12, so this value is read, while the fraction from
  // version 16 keeps its default.
  EXPECT_EQ(v15->BFRC_GWindow, 0.63);
  EXPECT_EQ(v15->OverheatingFractionOfDaylightHoursClosed, 1.0);

  // Overshading is read as a number and rounded.
  TLines half = l;
  half[15] = RealLine(2.6);
  EXPECT_EQ(read(half, 36)->Overshading, 3);

  // A glazing type outside 0 to 22 is read to its end and not made.
  for (const QByteArray type : {"23", "256", "-1"}) {
    TLines bad = l;
    // 256 and -1 are there because they would turn into 0 and 255 if cut to one byte before the
    // check, and 256 would then pass as a valid type. The helper still insists that all lines are
    // consumed, so the next opening starts at the right place.
    bad[0] = type;
    EXPECT_EQ(read(bad, 36), nullptr) << type.toStdString();
  }
  // The solid-door rule comes first: such a door is unglazed, and made.
  TLines doorLines = OpeningLines(*door);
  // The same 256 that makes a window unreadable is harmless here, since the type is set to 0
  // before its range is checked.
  doorLines[0] = "256";
  auto unglazed = read(doorLines, 36);
  ASSERT_NE(unglazed, nullptr);
  EXPECT_EQ(int(unglazed->NewGlassElementType), 0);
  // Every read is checked.
  TLines cut = l.mid(0, 30);
  TProjectLineReader r;
  r.SetBytes(Join(cut));
  TRecordReads reads(r, false);
  EXPECT_THROW(ReadSap2005Opening(reads, 36), EProjectInOutError);
}

TEST_F(OlderDwellings, Sap2001Openings) {
  std::unique_ptr<TGlassElementOld> other(NewOldOpening(4, 1, 3));
  std::unique_ptr<TGlassElementOld> sixMm(NewOldOpening(4, 1, 1));
  const TLines l3 = OpeningLines(*other), l1 = OpeningLines(*sixMm);
  // The one extra line is the text of the air gap, which gap 1 leaves out.
  EXPECT_EQ(l3.size(), l1.size() + 1);
  EXPECT_EQ(l3[6], "22mm");
  for (const TLines &l : {l3, l1}) {
    TProjectLineReader r;
    r.SetBytes(Join(l));
    TRecordReads reads(r, true);
    EXPECT_EQ(OpeningLines(*ReadSap2001Opening(reads, 36)), l);
  }
  std::unique_ptr<TGlassElementOld> door(NewOldOpening(5, 2, 1));
  TProjectLineReader r;
  r.SetBytes(Join(OpeningLines(*door)));
  TRecordReads reads(r, true);
  // The solid-door rule holds for SAP 2001 openings as well.
  EXPECT_EQ(int(ReadSap2001Opening(reads, 36)->NewGlassElementType), 0);
}

TEST_F(OlderDwellings, ElementRecords) {
  // Duplicate keys must be accepted, because openings and elements of one type may share a key.
  TOwnedStringList<TElement> list(true, TDuplicates::dupAccept);
  auto *floor = NewElement(id_PartyFloor, 0.4, 50, Guid2);
  list.AddObject(GetElementTypeLetter(floor->ElementType, floor->GUID), floor);
  auto *wall = NewElement(id_ExposedWall, 0.3, 80, Guid1);
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(5, 1),
                                   NewV98Opening(5, 1, 1.5, 1000, 1500));
  // The same key as the opening before it, with another area and a size to match, so the order of
  // the two can be checked after reading.
  wall->GlassCollection->AddObject(GetOpeningTypeLetter(5, 1),
                                   NewV98Opening(5, 1, 2.5, 1000, 2500));
  list.AddObject(GetElementTypeLetter(wall->ElementType, wall->GUID), wall);
  const TLines l = Written([&](TProjectLineWriter &w) { WriteElementCollection(w, list, true); });
  ASSERT_EQ(l[0], "2");
  // The keys decide which element is written first. If it is the wall, the floor starts after the
  // count line, the wall's 19 lines and two openings of 51 lines each: 1 + 19 + 102 = 122.
  const int floorAt = list.Objects(0) == floor ? 1 : 1 + 19 + 2 * 51;
  EXPECT_EQ(l[floorAt + 1], RealLine(0)) << "a party floor's U-value is written 0";

  auto read = [](const TLines &lines, int version) {
    auto out = std::make_unique<TOwnedStringList<TElement>>(true, TDuplicates::dupAccept);
    TProjectLineReader r;
    r.SetBytes(Join(lines));
    TRecordReads reads(r, false);
    ReadElementCollection(reads, version, *out, true, true);
    EXPECT_EQ(reads.R.Error(), 0);
    return out;
  };
  auto back = read(l, 36);
  // The second list is written again and compared as lines, which covers the fields not checked
  // one by one.
  EXPECT_EQ(Written([&](TProjectLineWriter &w) { WriteElementCollection(w, *back, true); }), l);
  const TElement *w2 = back->Objects(back->Objects(0)->ElementType == id_ExposedWall ? 0 : 1);
  ASSERT_EQ(w2->GlassCollection->Count(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(w2->GlassCollection->Objects(i)->getGlassArea(),
              wall->GlassCollection->Objects(i)->getGlassArea())
        << "openings of one key keep their order";
  EXPECT_TRUE(w2->ElementAreasAreGross);

  // Version 14: nothing from SortFall_id on.
  std::unique_ptr<TElement> one(NewElement(id_ExposedWall, 0.3, 80, Guid1));
  TOwnedStringList<TElement> single(true, TDuplicates::dupAccept);
  single.AddObject("W", one.release());
  // The count line and the first 11 lines of the element, which is all that version 14 has.
  TLines v14 =
      Written([&](TProjectLineWriter &w) { WriteElementCollection(w, single, true); }).mid(0, 12);
  auto old = read(v14, 14);
  const TElement &e = *old->Objects(0);
  EXPECT_EQ(e.SortFall_id, -1);
  EXPECT_FALSE(e.CurtainWall);
  EXPECT_EQ(e.ElementHeatCapConstruction, QString());
  EXPECT_EQ(e.HeatCap, 0);
  EXPECT_EQ(e.PartyWallTypeID, 0);
  EXPECT_EQ(e.RelativeStorey, 0);
  EXPECT_NE(e.GUID, Guid1);
  // A made-up GUID has the same form in braces as a stored one.
  EXPECT_TRUE(e.GUID.startsWith('{'));
  EXPECT_EQ(e.ThermalResOfUnheatedSpace, 0.3);
  // Before version 4 the unheated-space line is not a resistance.
  EXPECT_EQ(read(v14, 3)->Objects(0)->ThermalResOfUnheatedSpace, 0);

  // Each later part of the element record from the version that brought it.
  const TLines full =
      Written([&](TProjectLineWriter &w) { WriteElementCollection(w, single, true); });
  ASSERT_EQ(full.size(), 20);
  // Pairs a file version with the number of element lines it contains: 12 in version 15, then 13,
  // 15, 16, 17 and finally the full 19 in version 32. The checks below turn on at the same
  // versions.
  struct Threshold {
    int version;
    int lines; // of the element after its count line
  } thresholds[] = {{15, 12}, {22, 13}, {28, 15}, {29, 16}, {31, 17}, {32, 19}};
  for (const Threshold &c : thresholds) {
    SCOPED_TRACE(c.version);
    // The 1 is the count line in front of the element. The helper checks that cutting the record
    // at this length leaves no read error.
    auto cut = read(full.mid(0, 1 + c.lines), c.version);
    const TElement &x = *cut->Objects(0);
    EXPECT_EQ(x.SortFall_id, 4);
    EXPECT_EQ(x.CurtainWall, c.version >= 22);
    EXPECT_EQ(x.HeatCap, c.version >= 28 ? 190 : 0);
    EXPECT_EQ(x.PartyWallTypeID, c.version >= 29 ? 2 : 0);
    EXPECT_EQ(x.RelativeStorey, c.version >= 31 ? 1 : 0);
    EXPECT_EQ(x.GUID == Guid1, c.version >= 32);
  }

  // A count the rest of the file cannot hold is refused before anything is made.
  TLines hostile = v14;
  // Far more elements than the dozen lines could hold. The reader has to compare the count with
  // what is left of the file before it starts making elements.
  hostile[0] = "2000000000";
  TProjectLineReader r;
  r.SetBytes(Join(hostile));
  TRecordReads reads(r, false);
  TOwnedStringList<TElement> none(true, TDuplicates::dupAccept);
  EXPECT_THROW(ReadElementCollection(reads, 36, none, true, false), EOlderRecordError);
  EXPECT_EQ(none.Count(), 0);
}

// ---- Names and merging ----

TEST_F(OlderDwellings, ClashingNamesAreMergedIn) {
  TUvalueAndSAPProject file;
  CurrentProject = &file;
  // A project being built accepts equal names; they are made distinct when the file is read.
  for (const char *name : {"House", "House", "House", "Merged in - 1 House"}) {
    auto d = std::make_unique<TDwelling>();
    FillSap2001(*d, QString::fromLatin1(name));
    file.AddBuilding(std::move(d));
  }
  Save(file, "names.QDP10");
  TUvalueAndSAPProject q;
  CurrentProject = &q;
  ASSERT_EQ(Load(q, Path("names.QDP10")), 0);
  QStringList names = Names(q);
  names.sort();
  // The first "House" keeps its name, the second becomes "Merged in - 1 House" and the third finds
  // number 1 taken and gets 2. The dwelling that was really called "Merged in - 1 House" now
  // clashes with the renamed one and gets the prefix a second time.
  EXPECT_EQ(names, (QStringList{"House", "Merged in - 1 House", "Merged in - 1 Merged in - 1 House",
                                "Merged in - 2 House"}));

  // SAP 2005 dwellings always, SAP 2009/2012 dwellings when merging.
  TUvalueAndSAPProject flats;
  CurrentProject = &flats;
  auto v98 = std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2005(*v98, QStringLiteral("Flat 1"));
  flats.AddBuilding(std::move(v98));
  auto v99 = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2009(*v99, QStringLiteral("House 2012"));
  flats.AddBuilding(std::move(v99));
  Save(flats, "flats.QDP10");
  TUvalueAndSAPProject open;
  open.AddBuilding(std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes))
      ->BuildingDescription = QStringLiteral("Flat 1");
  // A SAP 2005 dwelling with the name of the SAP 2009/2012 one in the file, so the clash is
  // between dwellings of different kinds.
  open.AddBuilding(std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes))
      ->BuildingDescription = QStringLiteral("House 2012");
  CurrentProject = &open;
  ASSERT_EQ(Load(open, Path("flats.QDP10"), true), 0);
  // The second merge meets the names of the first, so the number rises to 2 instead of the prefix
  // being repeated.
  ASSERT_EQ(Load(open, Path("flats.QDP10"), true), 0);
  names = Names(open);
  names.sort();
  EXPECT_EQ(names,
            (QStringList{"Flat 1", "House 2012", "Merged in - 1 Flat 1", "Merged in - 1 House 2012",
                         "Merged in - 2 Flat 1", "Merged in - 2 House 2012"}));
  // Opened, not merged: a SAP 2009/2012 dwelling keeps its name.
  TUvalueAndSAPProject other;
  other.AddBuilding(std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes))
      ->BuildingDescription = QStringLiteral("House 2012");
  CurrentProject = &other;
  TUvalueAndSAPProject opened;
  ASSERT_EQ(Load(opened, Path("flats.QDP10")), 0);
  EXPECT_EQ(Names(opened), (QStringList{"Flat 1", "House 2012"}));
}

// ---- The boiler-details check ----

TEST_F(OlderDwellings, BoilerDetailsCheck) {
  // The same boiler with another date in its last field, which is what the check compares.
  const QString newer = QString(BoilerLine2001).replace("2002/Jan/01", "2004/Mar/03");
  const QString otherMaker = QString(MakerLine2001).replace("Road", "Street");
  auto list = [](TProductRecordClass kind, const QStringList &lines) {
    auto l = std::make_unique<TProductList>(TProductList::lkIndex, TProductList::dupAccept);
    for (const QString &line : lines)
      l->Add(TProductRecord::Make(kind, QString(), line));
    return l;
  };
  // A changed boiler replaces the stored one and the message asks for the results to be looked at
  // again. A changed maker alone gives the shorter message. Without a stored boiler nothing is
  // compared, and even a differing maker line leaves the dwelling as it was.
  struct Case {
    const char *name;
    QString storedBoiler;
    QStringList boilers, makers;
    QString boilerAfter, makerAfter;
    QStringList prompts;
  } cases[] = {
      {"same Updated",
       BoilerLine2001,
       {BoilerLine2001},
       {MakerLine2001},
       BoilerLine2001,
       MakerLine2001,
       {}},
      {"newer boiler",
       BoilerLine2001,
       {newer},
       {MakerLine2001},
       newer,
       MakerLine2001,
       {"\"Cottage\" - the boiler details have changed since this file was created. The new "
        "details will be used. You should review the calculation results."}},
      {"another maker line",
       BoilerLine2001,
       {BoilerLine2001},
       {otherMaker},
       BoilerLine2001,
       otherMaker,
       {"\"Cottage\" - the boiler details have changed since this file was created. The new "
        "details will be used."}},
      {"no stored boiler", QString(), {newer}, {otherMaker}, QString(), MakerLine2001, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Prompts.Clear();
    TDwelling d;
    FillSap2001(d, QStringLiteral("Cottage"));
    // Replaces the boiler from FillSap2001, so that the last case can start with an empty one.
    d.Boiler = std::make_unique<TBoiler>(c.storedBoiler);
    const auto boilers = list(TProductRecordClass::TBoiler, c.boilers);
    const auto makers = list(TProductRecordClass::TBoilerMaker, c.makers);
    RefreshSap2001BoilerDetails(d, boilers.get(), makers.get());
    EXPECT_EQ(d.Boiler->OriginalStr, c.boilerAfter);
    EXPECT_EQ(d.BoilerMaker->OriginalStr, c.makerAfter);
    EXPECT_EQ(Prompts.Texts(), c.prompts);
  }
}

// Opening a project: the product lists loaded at start-up are the ones compared with.
TEST_F(OlderDwellings, OpeningAProjectRefreshesSap2001BoilersFromTheLoadedLists) {
  TUvalueAndSAPProject file;
  CurrentProject = &file;
  auto d = std::make_unique<TDwelling>();
  FillSap2001(*d, QStringLiteral("Cottage"));
  file.AddBuilding(std::move(d));
  Save(file, "boiler.QDP10");
  const QString newer = QString(BoilerLine2001).replace("2002/Jan/01", "2004/Mar/03");
  {
    // The product lists belong to a singleton shared with other tests. The block bounds the time
    // this test holds its reference.
    TSingletonRef<TProductDatabasesSingle> products;
    if (!products->PCDBListsCreated())
      products->CreatePCDBLists();
    // Empties the lists first, so that the record added next is the one the check finds for this
    // boiler.
    products->ResetProductLists();
    ASSERT_TRUE(products->AddProductRecord(products->Boilers2001List(),
                                           TProductRecordClass::TBoiler, QString(), newer));
    TUvalueAndSAPProject q;
    CurrentProject = &q;
    Prompts.Clear();
    ASSERT_EQ(Load(q, Path("boiler.QDP10")), 0);
    ASSERT_EQ(q.BuildingCount(), 1);
    EXPECT_EQ(dynamic_cast<TDwelling *>(q.Building(0))->Boiler->OriginalStr, newer);
    // One changed boiler gives one message, and it is for information: loading does not depend on
    // an answer.
    ASSERT_EQ(Prompts.Entries().size(), 1);
    EXPECT_EQ(Prompts.Entries()[0].kind, TPromptKind::Information);
    // Takes the added record out again before the next test uses the lists.
    products->ResetProductLists();
  }
}

// ---- Store steps ----

TEST_F(OlderDwellings, StoredProductRecordsAreRebuiltWithTheirVersionsHeaders) {
  // The same text goes into the boiler, WWHR and MEV slots, since the test is about the header
  // each gets and not about the fields.
  const QString line = QStringLiteral("020001,3,0,2015/Nov/11,Maker,Brand,Model,,2012,current,1,0,"
                                      "2,1,1,0");
  struct Case {
    // The SAP version of the dwelling picks the header for each product: for 992 the boiler gets
    // "$105,210", for 991 "$104,208".
    int version;
    const char *boiler, *wwhr, *mev;
  } cases[] = {{1000, "$105,211", "$353,454", "$323,431"},
               {992, "$105,210", "$353,453", "$323,426"},
               {991, "$104,208", "$351,451", "$321,425"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.version);
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    d.SetSAPVersion(c.version);
    d.SetAS(AS_BoilerLine, line);
    d.SetAS(AS_WWHRSystem1Line, line);
    d.SetAS(AS_CentralMEVLine, line);
    // The address is noted so that the check can tell an object left in place from one replaced by
    // an equal one.
    TWWHR *kept = d.WWHRSystem2.get();
    RebuildStoredProductRecords(d);
    EXPECT_EQ(d.getAS(AS_BoilerTableHeader), QString::fromLatin1(c.boiler));
    ASSERT_TRUE(d.Boiler);
    EXPECT_EQ(d.Boiler->OriginalStr, line);
    EXPECT_EQ(d.WWHRSystem1->TableStr, QString::fromLatin1(c.wwhr));
    EXPECT_EQ(d.zCentralMEV_MVHR_2009->TableStr, QString::fromLatin1(c.mev));
    EXPECT_EQ(d.WWHRSystem2.get(), kept) << "an empty input leaves the object";
  }
  // A boiler header already stored is used.
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  d.SetAS(AS_BoilerLine, line);
  // Differs from no default by itself; what counts is that a header found in the store goes to the
  // boiler as it is, without being chosen again from the version.
  d.SetAS(AS_BoilerTableHeader, QStringLiteral("$105,210"));
  RebuildStoredProductRecords(d);
  EXPECT_EQ(d.Boiler->TableStr, QStringLiteral("$105,210"));
}

TEST_F(OlderDwellings, StoredJunctionRows) {
  const QChar sep(0xAC);
  // The row numbered 3 stands before the row numbered 1. After conversion the row "a" is first and
  // its number has been replaced, while the fields after it are unchanged.
  const QString rows = QStringLiteral("3|b|1.0|0.1|2|0") + sep + "1|a|2.0|0.2|2|0" + sep;
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  d.SetAS(2, rows);
  // The flag marks rows that have been converted, and the step must leave them alone, or a second
  // load would convert them again.
  d.SetAB(AB_JunctionRowsConverted, true);
  ConvertStoredJunctionRows(d);
  EXPECT_EQ(d.getAS(2), rows) << "already converted";
  d.SetAB(AB_JunctionRowsConverted, false);
  ConvertStoredJunctionRows(d);
  const QStringList out = d.getAS(2).split(sep);
  // Two rows give three pieces, because the separator also follows the last row.
  ASSERT_EQ(out.size(), 3);
  EXPECT_EQ(out[2], QString()) << "each row followed by the separator";
  EXPECT_TRUE(out[0].endsWith("|a|2.0|0.2|2|0"));
  EXPECT_FALSE(out[0].startsWith("1|"));
  EXPECT_TRUE(d.getAB(AB_JunctionRowsConverted));
}

TEST_F(OlderDwellings, StoredHeatSourcesAreCompleted) {
  const QChar sep(0xAC);
  // Fields 1 to 8: the row of a heat network whose network fields are not filled in.
  const QString row = QStringLiteral("1|2|3|4|52|0|0| ");
  // Field 5 is 51 here and 52 in the row above. This row must come through untouched even when the
  // other is completed.
  const QString other = QStringLiteral("1|2|3|4|51|0|0|");
  // Completion needs three things together: version 992, a network name and a first factor other
  // than 0. Each of the last three cases takes one of them away, and the rows must then stay as
  // they are.
  struct Case {
    int version;
    QString network;
    double factor41;
    bool completed;
  } cases[] = {{992, "Net", 0.5, true},
               {991, "Net", 0.5, false},
               {992, "", 0.5, false},
               {992, "Net", 0, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.version);
    TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
    d.SetSAPVersion(c.version);
    d.SetAS(AS_CommunityHeatSources, row + sep + other);
    d.SetAS(27, c.network);
    d.SetAR(41, c.factor41);
    d.SetAR(43, 0.25);
    CompleteStoredHeatSources(d);
    // The factors 0.5 and 0.25 go into fields 6 and 7 with four decimals and the network name into
    // field 8, each closed by a bar.
    EXPECT_EQ(d.getAS(AS_CommunityHeatSources),
              c.completed ? QStringLiteral("1|2|3|4|52|0.5000|0.2500|Net|") + sep + other
                          : row + sep + other);
  }
}

// ---- Damaged records ----

TEST_F(OlderDwellings, CorruptRecordsAreLeftOutWithTheLoadError) {
  TUvalueAndSAPProject p;
  CurrentProject = &p;
  auto d05 = std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2005(*d05, QStringLiteral("Flat 1"));
  p.AddBuilding(std::move(d05));
  auto d01 = std::make_unique<TDwelling>();
  FillSap2001(*d01, QStringLiteral("Cottage"));
  p.AddBuilding(std::move(d01));
  auto d09 = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  FillSap2009(*d09, QStringLiteral("House 2012"));
  p.AddBuilding(std::move(d09));
  // "Flat 1" was added first but "Cottage" is written first, as the project orders by description.
  // Each record starts 18 lines before its description, which gives the starts of the other two.
  const TLines lines = LinesOf(Save(p, "good.QDP10"));
  // The records in file order: Cottage (SAP 2001), Flat 1, House 2012.
  const int cottage = 202, flat = int(lines.indexOf("Flat 1")) - 18,
            house = int(lines.indexOf("House 2012")) - 18;
  // The first such header belongs to "House 2012" itself. The last one in the file belongs to its
  // companion.
  const int store = int(lines.indexOf("Size A_R"));
  auto cut = [&](int n) { return Join(lines.mid(0, n)); };
  auto replaced = [&](int at, const QByteArray &text) {
    TLines l = lines;
    l[at] = text;
    return Join(l);
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    // 100 is expected where the lines run out, and also for a count larger than the rest of the
    // file could hold; 106 where a line is not a number.
    int code;
    int read; // dwellings read before the failure
  } cases[] = {
      {"SAP 2001 cut in its project texts", cut(cottage + 5), 100, 0},
      {"SAP 2001 cut in an opening", cut(cottage + 100), 100, 0},
      {"SAP 2001 garbage number", replaced(cottage + 20, "many"), 106, 0},
      {"SAP 2001 hostile element count", replaced(cottage + 72, "99999999"), 100, 0},
      {"SAP 2005 cut in its storeys", cut(flat + 25), 100, 1},
      {"SAP 2005 cut in its reserved lines", cut(flat + 500), 100, 1},
      {"SAP 2005 garbage number", replaced(flat + 50, "1.5.5"), 106, 1},
      {"SAP 2005 hostile opening count", replaced(flat + 53, "2147483647"), 100, 1},
      {"SAP 2009 cut in its store", cut(store + 10), 100, 2},
      {"SAP 2009 hostile store count", replaced(store + 1, "1000000000"), 100, 2},
      {"SAP 2009 garbage in the store", replaced(store + 2, "x"), 106, 2},
      {"SAP 2009 cut in its companion", cut(int(lines.lastIndexOf("Size A_R")) - 5), 100, 2},
      {"description without its end line", cut(house + 47), 100, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Prompts.Clear();
    WriteBytes(Path("bad.QDP10"), c.bytes);
    TUvalueAndSAPProject q;
    CurrentProject = &q;
    EXPECT_EQ(Load(q, Path("bad.QDP10")), c.code);
    // Dwellings before the damaged one stay in the project and the damaged one is left out whole,
    // so a failure in the store of "House 2012" still leaves two.
    EXPECT_EQ(q.BuildingCount(), c.read);
    EXPECT_EQ(q.UnreadDwellingCount(), 1);
    EXPECT_EQ(Prompts.Texts(), QStringList{Format(MsgLoadError, c.code)});
    Prompts.Clear();
    // Saving over the file would lose the dwelling that could not be read, so it is refused, and
    // the last check makes sure that not a byte on disk has changed.
    EXPECT_EQ(q.saveProjectFile(Path("bad.QDP10")), spDwellingsNotWritable);
    EXPECT_TRUE(ReadBytes(Path("bad.QDP10")) == c.bytes);
  }
}

} // namespace

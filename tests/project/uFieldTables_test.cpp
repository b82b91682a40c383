// The field tables of the construction JSON file and of the project file, driven by the tables
// themselves: every row is given a value of its own through its own reader, which must reach
// what its writer writes (a row whose reader and writer name different fields fails here), and
// the record must then come back field by field through the whole writer and reader.

#include "OlderProductRecords.h"
#include "ProjectTestConstructions.h"
#include "ProjectTestEnv.h"
#include "SapTextHelpers.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uProjectFileOlder.h"
#include "uProjectFileParts.h"
#include "uUvalueImportExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <functional>
#include <map>
#include <string>

namespace {

// A group row's own filler, by row name.
template <class T> using TFillers = std::map<std::string, std::function<void(T &)>>;

// Seeds 1 and 2 give thicknesses 101 and 102, so layers that come back in the wrong order are
// noticed as well as lost ones.
void AddTwoLayers(TConstruction &c) {
  AddTestLayer(c, 1, false, MakeTestLayer(QStringLiteral("Brick"), 1));
  AddTestLayer(c, 2, false, MakeTestLayer(QStringLiteral("Board"), 2));
}

// The seed differs from those of AddTwoLayers, so a variable layer read into the ordinary list, or
// the reverse, does not go unseen.
void AddVarLayer(TConstruction &c) {
  AddTestLayer(c, 0, true, MakeTestLayer(QStringLiteral("Variable"), 3));
}

// The areas differ in area (10.5 and 11.5), thickness (40 and 41), minimum (20 and 21), type and
// description, so their order is checked too.
void AddTwoAreas(TConstruction &c) {
  for (int k = 0; k < 2; ++k) {
    auto a = std::make_unique<TTaperedArea>();
    a->TaperArea = 10.5 + k;
    a->mmTaperThickness = 40 + k;
    a->TaperType = TaperTypes(k + 1);
    a->TaperDescription = QStringLiteral("Area %1").arg(k);
    a->mmTaperMinThickness = 20 + k;
    a->TaperLambda = 0.025;
    // Copied before the move for the call below, which takes the area away.
    const QString key = a->TaperDescription;
    c.TaperedAreas.Add(key, std::move(a));
  }
}

// The first array runs from -5.25 to 17.75 and the second from 40.5 to 63.5. Negative values and
// halves are covered, and the ranges do not meet, so swapped arrays are seen.
void FillConditions(TConstruction &c) {
  for (int i = 0; i < 24; ++i) {
    c.ExtConditions[size_t(i)] = i - 5.25;
    c.IntConditions[size_t(i)] = 40 + i + 0.5;
  }
}

// ---- Construction JSON ----

// What one row writes of a record, as text for readable failures.
template <class S, class T> std::string Written(const TJsonField<S, T> &f, S &s, int number = -1) {
  // A single row is written into an object of its own, so the text holds nothing from other rows.
  // The number is for records that are written by index, such as a tapered area; -1 stands for
  // none.
  TJsonReadWrite pairs;
  TJsonObject o;
  TJsonOut out{pairs, o, number};
  f.Write(f, out, s);
  return o.ToJson().toStdString();
}

// Offers two values per kind, because the first may equal what a fresh record already holds. The
// row number makes them vary along the table: row 2 gets 5 or 6 as an integer and 1.75 or 2.75 as
// a real.
QList<QJsonValue> JsonCandidates(TValueKind kind, int row, const char *key) {
  switch (kind) {
  case TValueKind::fkText:
    return {QStringLiteral("%1 %2|b|c|d|e").arg(key).arg(row), QStringLiteral("x")};
  case TValueKind::fkInteger:
  case TValueKind::fkEnum:
    return {3 + row, 4 + row};
  case TValueKind::fkReal:
    // Eighths are exact in binary, so no rounding can make a value differ after it has been
    // written and read.
    return {1.5 + row / 8.0, 2.5 + row / 8.0};
  case TValueKind::fkBool:
    return {QStringLiteral("true"), QStringLiteral("false")};
  default:
    // Group rows have no general candidate. FillJson stops at such a row unless the test supplies
    // a filler for it.
    return {};
  }
}

// Gives every row the table reads a value of its own through its reader, in the reader's
// stages; `made` runs once the creation values are in, and `filled` is the record as written.
template <class S, class T>
void FillJson(std::span<const TJsonField<S, T>> fields, T &target,
              const std::function<S &()> &filled, S &fresh, const TFillers<T> &fillers,
              const std::function<void()> &made = nullptr, int number = -1) {
  const QString where = QStringLiteral("test");
  // The table is walked once per stage, so creation rows are read before member rows wherever they
  // stand in it. Rows marked jrNotRead match no stage and are passed over.
  for (const TJsonRead stage : {TJsonRead::jrCreation, TJsonRead::jrMember, TJsonRead::jrLast}) {
    // Runs once, between the creation and member stages, so that the object exists before any
    // member row writes to it.
    if (stage == TJsonRead::jrMember && made)
      made();
    for (size_t i = 0; i < fields.size(); ++i) {
      const TJsonField<S, T> &f = fields[i];
      if (f.Stage != stage)
        continue;
      SCOPED_TRACE(f.Key);
      // A filler replaces the row's reader here. The reader of such a row is then exercised only
      // by the full round trip of the calling test.
      if (const auto filler = fillers.find(f.Key); filler != fillers.end()) {
        filler->second(target);
        continue;
      }
      // A new group row in a table needs an entry in the test's filler map; without one the
      // filling ends here and the rows after it keep their fresh values.
      ASSERT_NE(f.Kind, TValueKind::fkGroup) << "a group the test cannot fill";
      for (const QJsonValue &value : JsonCandidates(f.Kind, int(i), f.Key)) {
        QJsonObject o;
        TJsonIn in{o, where, QString(), number};
        // The key comes from the input object, which therefore has to be built before the value
        // can be inserted.
        o.insert(in.Key(f.Key), value);
        f.Read(f, in, target);
        // Stops at the first value that changes the output. For a flag that is true in a fresh
        // record, "true" changes nothing, so "false" is read next. If neither changes it,
        // ExpectEveryFieldBack reports the row.
        if (Written(f, filled(), number) != Written(f, fresh, number))
          break;
      }
    }
  }
}

// Every row read now differs from a fresh record, and comes back as written.
template <class S, class T>
void ExpectEveryFieldBack(std::span<const TJsonField<S, T>> fields, S &filled, S &fresh, S &back,
                          int number = -1) {
  // Compares written text and not members, so it needs no knowledge of the fields. The comparison
  // with the fresh record matters: without it a row that is lost on both sides would still compare
  // equal.
  for (const TJsonField<S, T> &f : fields) {
    if (f.Stage == TJsonRead::jrNotRead)
      continue;
    SCOPED_TRACE(f.Key);
    const std::string written = Written(f, filled, number);
    EXPECT_NE(written, Written(f, fresh, number)) << "the reader does not reach what is written";
    EXPECT_EQ(Written(f, back, number), written);
  }
}

// Checks the table without any record: unique keys, a writer in each row, and a reader exactly in
// those rows that have a reading stage.
template <class S, class T> void ExpectSoundJsonTable(std::span<const TJsonField<S, T>> fields) {
  QSet<QString> keys;
  for (const TJsonField<S, T> &f : fields) {
    SCOPED_TRACE(f.Key);
    EXPECT_FALSE(keys.contains(f.Key)) << "two rows with one key";
    keys.insert(f.Key);
    EXPECT_TRUE(f.Write);
    EXPECT_EQ(f.Read == nullptr, f.Stage == TJsonRead::jrNotRead);
  }
}

class FieldTables : public TProjectTestEnv {};

TEST_F(FieldTables, JsonTablesHaveOneRowPerKeyAndReadWhatTheySay) {
  ExpectSoundJsonTable(ConstructionJsonFields());
  ExpectSoundJsonTable(LayerJsonFields());
  ExpectSoundJsonTable(TaperedAreaJsonFields());
}

TEST_F(FieldTables, JsonConstructionComesBackFieldByField) {
  TConstruction fresh{QString(), QString()};
  TConstruction c{QString(), QString()};
  // Group rows need fillers, as no single value fits them. The region has one too, because its
  // general candidate would be 3 plus the row number, which need not be a region.
  const TFillers<TConstruction> fillers = {
      {"Layers", AddTwoLayers},
      {"VariableLayers", AddVarLayer},
      {"STaperedAreasCount", AddTwoAreas},
      {"WeatherConditions", FillConditions},
      {"ConstructionProjectRegion",
       [](TConstruction &x) { x.ConstructionProjectRegion = id_Ireland_UvalueRegion; }},
  };
  // The template arguments are spelled out because a lambda is not a std::function and S cannot be
  // deduced from it. Target and written record are the same object here.
  FillJson<TConstruction, TConstruction>(
      ConstructionJsonFields(), c, [&]() -> TConstruction & { return c; }, fresh, fillers);
  TUvalueImportExport io;
  // FillJson called the rows one at a time; this goes through the complete export and import,
  // where a missing or misplaced row shows.
  std::unique_ptr<TConstruction> back = io.ReadConstructionFromJson(io.GetExportJSON(&c));
  ExpectEveryFieldBack(ConstructionJsonFields(), c, fresh, *back);
}

TEST_F(FieldTables, JsonLayerComesBackFieldByField) {
  TLayer fresh{TLayerParams()};
  // Holds the creation parameters first and the layer once it is made, which is why the reading
  // target and the written record differ in type.
  TLayerRead t;
  // These fillers use x.Layer without a check, so their rows must belong to a stage after
  // creation, when the layer has been made.
  const TFillers<TLayerRead> fillers = {
      {"ListOfThicknessesCount",
       [](TLayerRead &x) {
         x.Layer->ListOfThicknesses = {"100", "90"};
       }},
      {"ListOfLayersNotToUseWithThisCount",
       [](TLayerRead &x) { x.Layer->ListOfLayersNotToUseWithThisOne = {"Foil"}; }},
  };
  // Until the layer is made, what the creation values give is seen on a scratch layer.
  std::unique_ptr<TLayer> scratch;
  FillJson<TLayer, TLayerRead>(
      LayerJsonFields(), t,
      [&]() -> TLayer & {
        if (t.Layer)
          return *t.Layer;
        // Built again on each call, so it reflects the parameter just read. The reference is good
        // only until the next call, which is enough because the row is written at once.
        scratch = std::make_unique<TLayer>(t.Params);
        return *scratch;
      },
      fresh, fillers, [&] { t.Layer = std::make_unique<TLayer>(t.Params); });
  TConstruction c(QStringLiteral("C"), QString());
  // Ownership passes to the construction and t.Layer is empty afterwards; the returned pointer is
  // what the comparison uses.
  TLayer *layer = c.AddLayer(1, false, std::move(t.Layer));
  TUvalueImportExport io;
  std::unique_ptr<TConstruction> back = io.ReadConstructionFromJson(io.GetExportJSON(&c));
  // Only one layer was added, yet three are counted. The added one is at index 1, with one on
  // either side that this test does not supply.
  ASSERT_EQ(back->LayerCount(), 3);
  ExpectEveryFieldBack(LayerJsonFields(), *layer, fresh, *back->Layer(1));
}

TEST_F(FieldTables, JsonTaperedAreaComesBackFieldByField) {
  TTaperedArea fresh;
  auto a = std::make_unique<TTaperedArea>();
  // Refers to the object and not to the pointer, so it can still be used after the pointer has
  // been moved into the construction.
  TTaperedArea &filled = *a;
  // The index 0 is passed to the filling and again to the comparison, since the area is the first
  // of its construction. There is no object to make between the stages, hence the null callback.
  FillJson<TTaperedArea, TTaperedArea>(
      TaperedAreaJsonFields(), filled, [&]() -> TTaperedArea & { return filled; }, fresh, {},
      nullptr, 0);
  TConstruction c(QStringLiteral("C"), QString());
  // Taken after the filling, because the description is itself one of the rows filled.
  const QString key = a->TaperDescription;
  c.TaperedAreas.Add(key, std::move(a));
  TUvalueImportExport io;
  std::unique_ptr<TConstruction> back = io.ReadConstructionFromJson(io.GetExportJSON(&c));
  ASSERT_EQ(back->TaperedAreas.Count(), 1);
  ExpectEveryFieldBack(TaperedAreaJsonFields(), filled, fresh, *back->TaperedAreas.Object(0), 0);
}

// ---- Project file ----

template <class S, class T> std::string Written(const TFileLine<S, T> &l, S &s) {
  // A row without a writer gives an empty text, so steps and old lines can be passed in without a
  // check by the caller.
  TProjectLineWriter w;
  TFileOut out{w};
  if (l.Write)
    l.Write(l, out, s);
  return w.Bytes().toStdString();
}

// Counterpart of JsonCandidates for text lines: row 4 gets 7 or 8 as an integer and 2 or 3 as a
// real. QByteArray::number prints six significant digits, which hold eighths exactly below 1000.
QList<QByteArray> LineCandidates(TValueKind kind, int row, const char *name) {
  switch (kind) {
  case TValueKind::fkText:
    return {QByteArray(name) + ' ' + QByteArray::number(row) + "|b|c|d|e", "x"};
  case TValueKind::fkInteger:
  case TValueKind::fkEnum:
    return {QByteArray::number(3 + row), QByteArray::number(4 + row)};
  case TValueKind::fkReal:
    return {QByteArray::number(1.5 + row / 8.0), QByteArray::number(2.5 + row / 8.0)};
  case TValueKind::fkBool:
    // The project file spells flags in capitals, unlike the JSON candidates above.
    return {"TRUE", "FALSE"};
  default:
    return {};
  }
}

// Runs the table over a fresh record as the reader would, each line row given a value of its
// own, each step taken where it stands, reserved and skipped lines passed over.
template <class S, class T>
void FillLines(std::span<const TFileLine<S, T>> lines, T &target,
               const std::function<S &()> &filled, S &fresh, const TFillers<T> &fillers) {
  TBridgeWarning warning;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TFileLine<S, T> &l = lines[i];
    SCOPED_TRACE(l.Name);
    // A new reader for each row keeps a row from seeing what was left over from the one before.
    TProjectLineReader reader;
    TRecordReads reads(reader, false);
    TFileIn in{reads, ProjectFileWriterVersion, warning};
    // Steps read no value of their own but act on what the earlier rows gave, for example by
    // making the layer from its parameters. They must therefore run at their place in the table.
    if (l.Rule == TFileRead::frStep) {
      l.Read(l, in, target);
      continue;
    }
    if (l.Rule != TFileRead::frLines)
      continue;
    // Rows are matched by their exact name. If a group row is renamed in the table and not here,
    // the assertion below stops the test.
    if (const auto filler = fillers.find(l.Name); filler != fillers.end()) {
      filler->second(target);
      continue;
    }
    ASSERT_NE(l.Kind, TValueKind::fkGroup) << "a group the test cannot fill";
    for (const QByteArray &value : LineCandidates(l.Kind, int(i), l.Name)) {
      // Each candidate is presented as a complete line with its CR LF end, as in a real file.
      reader.SetBytes(value + "\r\n");
      l.Read(l, in, target);
      ASSERT_EQ(reader.Error(), 0);
      // The second candidate is tried only when the first leaves the output as in a fresh record,
      // as with a flag that is already TRUE.
      if (Written(l, filled()) != Written(l, fresh))
        break;
    }
  }
}

template <class S, class T>
void ExpectEveryLineBack(std::span<const TFileLine<S, T>> lines, S &filled, S &fresh, S &back) {
  for (const TFileLine<S, T> &l : lines) {
    // Only ordinary rows carry a value to compare. Steps, skipped lines and old lines have none of
    // the record's own.
    if (l.Rule != TFileRead::frLines)
      continue;
    SCOPED_TRACE(l.Name);
    const std::string written = Written(l, filled);
    EXPECT_NE(written, Written(l, fresh)) << "the reader does not reach what is written";
    EXPECT_EQ(Written(l, back), written);
  }
}

// What is written is read (or passed over) in the same place; steps and old lines write
// nothing.
template <class S, class T> void ExpectSoundFileTable(std::span<const TFileLine<S, T>> lines) {
  for (const TFileLine<S, T> &l : lines) {
    SCOPED_TRACE(l.Name);
    EXPECT_TRUE(l.Read);
    // A skipped line is still written, because the reader steps over it by count and would lose
    // its place if it were absent.
    const bool writes = l.Rule == TFileRead::frLines || l.Rule == TFileRead::frSkipped;
    EXPECT_EQ(l.Write != nullptr, writes);
    // A row that starts at a version newer than the writer's would be written but not read back,
    // which would shift the lines after it.
    EXPECT_LE(l.From, ProjectFileWriterVersion);
    if (l.Rule == TFileRead::frSkipped || l.Rule == TFileRead::frOldLines) {
      // These rows are passed over by number of lines, so a count of 0 would leave the reader
      // standing on them.
      EXPECT_GT(l.Count, 0);
    }
  }
}

TEST_F(FieldTables, FileTablesWriteOnlyWhatTheyReadInTheSamePlace) {
  ExpectSoundFileTable(ConstructionFileLines());
  ExpectSoundFileTable(LayerFileLines());
  ExpectSoundFileTable(TaperedAreaFileLines());
  ExpectSoundFileTable(LayerListFileLines());
}

TEST_F(FieldTables, FileConstructionComesBackFieldByField) {
  TConstruction fresh{QString(), QString()};
  TConstruction c{QString(), QString()};
  // The names are those of the file table and differ from the JSON keys for the same data, so a
  // change to one map does not serve the other.
  const TFillers<TConstruction> fillers = {
      {"layers", AddTwoLayers},
      {"variable layers", AddVarLayer},
      {"tapered areas", AddTwoAreas},
      {"monthly conditions", FillConditions},
      {"external elements",
       [](TConstruction &x) {
         x.ExternalElements = {"10.5|0.3", "4|1.8"};
       }},
      {"ConstructionProjectRegion",
       [](TConstruction &x) { x.ConstructionProjectRegion = id_Ireland_UvalueRegion; }},
  };
  FillLines<TConstruction, TConstruction>(
      ConstructionFileLines(), c, [&]() -> TConstruction & { return c; }, fresh, fillers);
  TProjectLineWriter w;
  WriteConstructionRecord(w, c, 0);
  TProjectLineReader reader;
  reader.SetBytes(w.Bytes());
  TRecordReads reads(reader, false);
  TBridgeWarning warning;
  std::unique_ptr<TConstruction> back =
      ReadConstructionRecord(reads, ProjectFileWriterVersion, warning);
  EXPECT_EQ(reader.Error(), 0);
  // Equal fields alone would not show lines left over. Being at the end proves that the reader
  // took as many lines as the writer gave.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(warning.Flag);
  ExpectEveryLineBack(ConstructionFileLines(), c, fresh, *back);
}

TEST_F(FieldTables, FileLayerComesBackFieldByField) {
  TLayer fresh{TLayerParams()};
  TLayerRead t;
  std::unique_ptr<TLayer> scratch;
  // Both fillers use x.Layer, so their rows have to come after the step that makes the layer.
  const TFillers<TLayerRead> fillers = {
      {"ListOfThicknesses",
       [](TLayerRead &x) {
         x.Layer->ListOfThicknesses = {"100", "90"};
       }},
      {"ListOfLayersNotToUseWithThisOne",
       [](TLayerRead &x) { x.Layer->ListOfLayersNotToUseWithThisOne = {"Foil"}; }},
  };
  // Until the layer is made, what the creation values will give is seen on a scratch layer.
  FillLines<TLayer, TLayerRead>(
      LayerFileLines(), t,
      [&]() -> TLayer & {
        if (t.Layer)
          return *t.Layer;
        scratch = std::make_unique<TLayer>(t.Params);
        return *scratch;
      },
      fresh, fillers);
  // Unlike the JSON test, nothing here creates the layer; a step in the table does it. Without it
  // the code below would use a null pointer.
  ASSERT_TRUE(t.Layer) << "the table makes the layer";
  // The layer is written the same way for both cases and read back under each setting. The second
  // argument of TRecordReads is the reverse of inConstruction, so the two must be changed
  // together.
  for (const bool inConstruction : {false, true}) {
    SCOPED_TRACE(inConstruction ? "layer of a construction" : "layer of a layer list");
    TProjectLineWriter w;
    WriteLayerRecord(w, *t.Layer);
    TProjectLineReader reader;
    reader.SetBytes(w.Bytes());
    TRecordReads reads(reader, !inConstruction);
    TBridgeWarning warning;
    TFileIn in{reads, ProjectFileWriterVersion, warning, QStringLiteral("C"), inConstruction};
    std::unique_ptr<TLayer> back = ReadLayerRecord(in);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(warning.Flag);
    ExpectEveryLineBack(LayerFileLines(), *t.Layer, fresh, *back);
  }
}

TEST_F(FieldTables, FileTaperedAreaAndLayerListComeBackFieldByField) {
  TBridgeWarning warning;
  // Serves records whose reading target and written record have the same type. That type is
  // deduced from the filled argument, and reading goes into an object that already exists.
  auto roundTrip = [&](auto lines, auto &filled, auto &fresh, auto &back) {
    using R = std::remove_reference_t<decltype(filled)>;
    FillLines<R, R>(lines, filled, [&]() -> R & { return filled; }, fresh, {});
    TProjectLineWriter w;
    TFileOut out{w};
    WriteLines(lines, out, filled);
    TProjectLineReader reader;
    reader.SetBytes(w.Bytes());
    TRecordReads reads(reader, true);
    TFileIn in{reads, ProjectFileWriterVersion, warning};
    ReadLines(lines, in, back);
    EXPECT_TRUE(reader.AtEnd());
    ExpectEveryLineBack(lines, filled, fresh, back);
  };
  {
    SCOPED_TRACE("tapered area");
    TTaperedArea filled, fresh, back;
    roundTrip(TaperedAreaFileLines(), filled, fresh, back);
  }
  {
    SCOPED_TRACE("layer list");
    // All three lists start out alike, so a difference between them can come only from the rows of
    // the table.
    TListOfLayers filled(QStringLiteral("L"), QString()), fresh(QStringLiteral("L"), QString()),
        back(QStringLiteral("L"), QString());
    roundTrip(LayerListFileLines(), filled, fresh, back);
  }
}

// ---- Records of the older dwellings ----

TEST_F(FieldTables, OlderDwellingTablesWriteOnlyWhatTheyReadInTheSamePlace) {
  ExpectSoundFileTable(Sap2005FileLines());
  ExpectSoundFileTable(Sap2001FileLines());
  ExpectSoundFileTable(ElementFileLines());
  ExpectSoundFileTable(Sap2001OpeningFileLines());
  ExpectSoundFileTable(Sap2005OpeningFileLines());
}

TEST_F(FieldTables, Sap2009DwellingComesBackFieldByField) {
  using D = TSAP_V98_Dwelling;
  // The table is typed for TSAP_V98_Dwelling while the objects are of the derived class, so its
  // rows reach them through a base reference.
  TSAP_V99_Dwelling fresh(ActualDER_V98SAPTypes), filled(ActualDER_V98SAPTypes),
      back(ActualDER_V98SAPTypes);
  const TFillers<D> fillers = {
      {"BuildingClient, BuildingProjectStrs",
       [](D &d) {
         // Different slots are set in the two arrays, the sixth of one and the first of the other,
         // so swapping the arrays changes the text.
         d.BuildingClient[5] = "client 6";
         d.BuildingProjectStrs[0] = "project 1";
       }},
      {"storeys 1 to 7",
       [](D &d) {
         // These arrays are used from index 1, matching the storeys in the row name. Each of the
         // three gets a value at another storey, so an exchange between them is seen.
         d.GetSAP_Data()->zFloorAreaV98[7] = 12;
         d.GetSAP_Data()->zRoomHeightV98[1] = 2.5;
         d.GetSAP_Data()->zVolumeV98[4] = 30;
       }},
      {"elements",
       [](D &d) {
         // The list key is worked out from the type and GUID of the element itself, so the element
         // has to exist before it is added.
         auto *e = new TElement(id_ExposedWall, 0.3, 20, 0, 0, "Wall", 0, QString(), 0, 0, -1,
                                false, false, QString(), 0, 0, 0, "{g}", QString());
         d.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
       }},
      {"Boiler line, its TableStr, BoilerMaker line",
       [](D &d) {
         d.Boiler = std::make_unique<TBoiler2005>("$103,206", "10001,002,1,Maker,Model");
         d.BoilerMaker = std::make_unique<TBoilerMaker2005>("2,Maker Ltd");
       }},
      {"LinearThermalTransmittance, TheralBridegLength 1 to 16",
       [](D &d) {
         // Index 0 and index 15 are the first and last of the 16 entries in the row name; these
         // arrays count from 0, unlike the storeys above.
         d.GetSAP_Data()->LinearThermalTransmittance[0] = 0.08;
         d.GetSAP_Data()->TheralBridegLength[15] = 3.5;
       }},
      {"ApplicationDate", [](D &d) { d.GetSAP_Data()->ApplicationDate = EncodeDate(2010, 3, 9); }},
      {"extract fans",
       [](D &d) {
         // The row covers several members, so one real and one integer are set to values a fresh
         // record does not give.
         d.GetSAP_Data()->Kit_Duct_SPF = 0.125;
         d.GetSAP_Data()->Other_Wall_Num = 2;
       }},
      {"MechVentMaker, CentralMEV_MVHR, DeCentralMEV lines",
       [](D &d) {
         // These members are raw pointers, so the old object is deleted before the new one takes
         // its place. Deleting a null pointer does nothing, so a member that is not set needs no
         // check.
         delete d.GetSAP_Data()->MechVentMaker;
         d.GetSAP_Data()->MechVentMaker = new TBoilerMaker2005("7,Fan Maker");
         delete d.GetSAP_Data()->DeCentralMEV;
         d.GetSAP_Data()->DeCentralMEV = new TDeCentralMEV("8,1,Fan Maker,Brand,Model");
       }},
      {"BuildingFaces", [](D &d) { d.SetBuildingFaces(Orientations(5)); }},
      {"numbered input store",
       [](D &d) {
         // The cast is valid because the record being filled is a TSAP_V99_Dwelling. The table
         // hands it over only as its base class.
         auto &v = static_cast<TSAP_V99_Dwelling &>(d);
         v.SetAR(30, 2.5);
         v.SetAI(2, 9);
         v.SetAS(14, "text");
         v.SetAB(31, true);
         v.A_13.resize(1);
       }},
  };
  FillLines<D, D>(
      Sap2005FileLines(), filled, [&]() -> D & { return filled; }, fresh, fillers);
  TProjectLineWriter w;
  WriteSap2005Record(w, filled);
  TProjectLineReader reader;
  reader.SetBytes(w.Bytes());
  TRecordReads reads(reader, false);
  TOlderRead older;
  ReadSap2005Record(reads, ProjectFileWriterVersion, back, older);
  EXPECT_EQ(reads.Failed, 0);
  EXPECT_TRUE(reader.AtEnd());
  // The types are named because the table gives the base class and the records the derived one, so
  // deduction would conflict.
  ExpectEveryLineBack<D, D>(Sap2005FileLines(), filled, fresh, back);
}

TEST_F(FieldTables, Sap2001DwellingComesBackFieldByField) {
  TDwelling fresh, filled, back;
  // Where a row limits its values, the filler stays inside the limit: Country is 4, within the 0
  // to 5 that its row name says are kept.
  const TFillers<TDwelling> fillers = {
      {"BuildingClient, BuildingProjectStrs",
       [](TDwelling &d) { d.BuildingClient[2] = "client 3"; }},
      {"FloorArea, RoomHeight, Volume of storeys 1 to 4", [](TDwelling &d) { d.Volume[4] = 44; }},
      {"VentValues 1 to 7", [](TDwelling &d) { d.VentValues[1] = 1; }},
      {"elements",
       [](TDwelling &d) {
         auto *e = new TElement(id_ExposedWall, 0.3, 20, 0, 0, "Wall", 0, QString(), 0, 0, -1,
                                false, false, QString(), 0, 0, 0, "{g}", QString());
         d.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
       }},
      {"Country (0 to 5 kept)", [](TDwelling &d) { d.Country = Countries(4); }},
      {"HeatingSystemCosts 1 and 2", [](TDwelling &d) { d.HeatingSystemCosts[1] = 250; }},
      {"Boiler and BoilerMaker lines",
       [](TDwelling &d) {
         d.Boiler = std::make_unique<TBoiler>("500,12,Maker");
         d.BoilerMaker = std::make_unique<TBoilerMaker>("12,Maker Ltd");
       }},
      {"LocationInCountry (read as a number, truncated)",
       [](TDwelling &d) { d.LocationInCountry = 11; }},
  };
  // The row-based numbers go in first, and the assignments below then replace three of them. They
  // must come before the writing, since the same record is both written and compared.
  FillLines<TDwelling, TDwelling>(
      Sap2001FileLines(), filled, [&]() -> TDwelling & { return filled; }, fresh, fillers);
  // The corrections of the reader keep the values this test gives.
  filled.CPSUOpTemp = 95;
  filled.CPSUCylSize = 330;
  filled.InstWaterHeaterFuel = InstHotWaterFuels(2);
  TProjectLineWriter w;
  WriteSap2001Record(w, filled);
  TProjectLineReader reader;
  reader.SetBytes(w.Bytes());
  TRecordReads reads(reader, true);
  TOlderRead older;
  ReadSap2001Record(reads, ProjectFileWriterVersion, back, older);
  EXPECT_TRUE(reader.AtEnd());
  ExpectEveryLineBack<TDwelling, TDwelling>(Sap2001FileLines(), filled, fresh, back);
}

TEST_F(FieldTables, ElementAndOpeningsComeBackFieldByField) {
  TElement fresh(id_UndefinedElementType, 0, 0, 0, 0, QString(), 0, QString(), 0, 0, -1, false,
                 false, QString(), 0, 0, 0, QString(), QString());
  TElementRead t;
  // Each call makes a new opening, which the receiver has to own: the element's collection in one
  // place, a unique_ptr in the other.
  auto oldOpening = [] {
    return new TGlassElementOld(GlassElementTypesNew(0), 0, 0, 0, Orientations(0),
                                NewSAPWindowFrames(0), GlassSpaces(0), QString(), QString(), 0, 0,
                                0, 0, 0, false, WindowRooflightDoorElements(0));
  };
  // The description contains a CR LF on purpose. Lines of the file end the same way, so a break
  // inside a text has to come back without being taken for the end of the line.
  const TFillers<TElementRead> elementFillers = {
      {"Description", [](TElementRead &x) { x.Element->Description = "Wall\r\nsouth"; }},
      {"ThermalResOfUnheatedSpace",
       [](TElementRead &x) { x.Element->ThermalResOfUnheatedSpace = 0.4; }},
      {"number of openings",
       [&](TElementRead &x) {
         // One opening serves two rows, the count and the list itself, which is why the filler for
         // "openings" does nothing. A second opening added there would no longer agree with the
         // count checked before it.
         x.Element->GlassCollection->AddObject(GetOpeningTypeLetter(0, 0), oldOpening());
       }},
      {"openings", [](TElementRead &) {}},
  };
  // The callback uses t.Element without a check, so the step that makes the element must stand
  // before the first row that is filled from candidates.
  FillLines<TElement, TElementRead>(
      ElementFileLines(), t, [&]() -> TElement & { return *t.Element; }, fresh, elementFillers);
  ASSERT_TRUE(t.Element);
  TOwnedStringList<TElement> list(true, TDuplicates::dupAccept),
      backList(true, TDuplicates::dupAccept);
  // The reference has to be taken before release(), after which t.Element is null. The object
  // itself lives on in the list.
  TElement &filled = *t.Element;
  list.AddObject("E", t.Element.release());
  TProjectLineWriter w;
  WriteElementCollection(w, list, false);
  TProjectLineReader reader;
  reader.SetBytes(w.Bytes());
  TRecordReads reads(reader, false);
  ReadElementCollection(reads, ProjectFileWriterVersion, backList, false, false);
  EXPECT_TRUE(reader.AtEnd());
  // Makes sure there is an element to compare before the first one is used.
  ASSERT_EQ(backList.Count(), 1);
  ExpectEveryLineBack<TElement, TElementRead>(ElementFileLines(), filled, fresh,
                                              *backList.Objects(0));

  // Runs one opening through filling, writing and reading. The caller passes the reader and writer
  // functions, so both opening formats share the steps, and the reader must return a pointer that
  // owns its result.
  auto openings = [](auto Lines, auto &Filled, auto &Fresh, const auto &Fillers, auto Read,
                     auto Write) {
    using R = std::remove_reference_t<decltype(Filled)>;
    FillLines<R, R>(
        Lines, Filled, [&]() -> R & { return Filled; }, Fresh, Fillers);
    TProjectLineWriter out;
    Write(out, Filled);
    TProjectLineReader in;
    in.SetBytes(out.Bytes());
    TRecordReads inReads(in, true);
    auto back = Read(inReads);
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.AtEnd());
    ExpectEveryLineBack<R, R>(Lines, Filled, Fresh, *back);
  };
  {
    SCOPED_TRACE("SAP 2001 opening");
    // Two separate objects with the same starting values: o is filled and written, and f stays as
    // it was for comparison.
    std::unique_ptr<TGlassElementOld> o(oldOpening()), f(oldOpening());
    const TFillers<TGlassElementOld> fillers = {
        {"AirGapDescription when the code is 3",
         [](TGlassElementOld &g) {
           // The description row counts only when the code is 3, so the filler sets the code along
           // with the text.
           g.AirGapCode = GlassSpaces(3);
           g.AirGapDescription = "25mm";
         }},
        {"Description", [](TGlassElementOld &g) { g.Description = "Kitchen"; }},
    };
    openings(
        Sap2001OpeningFileLines(), *o, *f, fillers,
        [](TRecordReads &r) { return ReadSap2001Opening(r, ProjectFileWriterVersion); },
        [](TProjectLineWriter &Out, const TGlassElementOld &g) { WriteSap2001Opening(Out, g); });
  }
  {
    SCOPED_TRACE("SAP 2005 opening");
    // A factory is used so that the filled and the fresh opening start from exactly the same
    // arguments.
    auto v98 = [] {
      return std::make_unique<TGlassElementV98>(
          GlassElementTypesNew(0), 0, 0, 0, NewBuildingOrientations(0), NewSAPWindowFrames(0),
          GlassSpaces(0), QString(), QString(), 0, 0, 0, 0, 0, SourcesOfGlassUvalue(0),
          WindowRooflightDoorElements(0), 0, 0, 0, 0, 1.0, 0, false, 0, 0);
    };
    auto o = v98(), f = v98();
    // Enum rows get named values here, because 3 plus the row number could fall outside the enum.
    // Overshading is a whole number, so the rounding mentioned in its row name leaves it
    // unchanged.
    const TFillers<TGlassElementV98> fillers = {
        {"NewGlassElementType",
         [](TGlassElementV98 &g) { g.NewGlassElementType = GlassElementTypesNew(7); }},
        {"AirGapDescription when the code is 3",
         [](TGlassElementV98 &g) {
           g.AirGapCode = GlassSpaces(3);
           g.AirGapDescription = "25mm";
         }},
        {"Description", [](TGlassElementV98 &g) { g.Description = "Kitchen"; }},
        {"Overshading (read as a number, rounded)", [](TGlassElementV98 &g) { g.Overshading = 3; }},
        {"SourceOfGlassUvalue",
         [](TGlassElementV98 &g) { g.SourceOfGlassUvalue = SourcesOfGlassUvalue(2); }},
    };
    openings(
        Sap2005OpeningFileLines(), *o, *f, fillers,
        [](TRecordReads &r) { return ReadSap2005Opening(r, ProjectFileWriterVersion); },
        [](TProjectLineWriter &Out, const TGlassElementV98 &g) { WriteSap2005Opening(Out, g); });
  }
}

} // namespace

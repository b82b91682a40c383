// Construction JSON files and the JSON base they are built on.

#include "ProjectTestConstructions.h"
#include "ProjectTestEnv.h"
#include "uDelphiFormat.h"
#include "uUvalueImportExport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Text that does not parse gives an empty object, so a slip in a test's literal looks as if the
// members were missing.
QJsonObject Parse(const QString &json) {
  return QJsonDocument::fromJson(json.toUtf8()).object();
}

TEST(JsonReadWrite, DefaultsAreLeftOutUnlessWritingAnyway) {
  TJsonReadWrite j;
  TJsonObject o;
  j.AddStringPair(o, "s", QString());
  j.AddIntegerPair(o, "i", 0);
  j.AddFloatPair(o, "f", 0.0);
  j.AddBoolPair(o, "b", false);
  EXPECT_EQ(o.ToJson(), QStringLiteral("{}"));
  // Nothing was added to o above, so the next text holds just the four members written from here
  // on. The flag makes the writer put out default values too: numbers stand bare, while a bool
  // becomes the quoted text "false".
  j.FWriteJsonAnyway = true;
  j.AddStringPair(o, "s", QString());
  j.AddIntegerPair(o, "i", 0);
  j.AddFloatPair(o, "f", 0.0);
  j.AddBoolPair(o, "b", false);
  EXPECT_EQ(o.ToJson(), QStringLiteral("{\"s\":\"\",\"i\":0,\"f\":0,\"b\":\"false\"}"));
  TJsonObject t;
  j.AddStringPair(t, "quote", QStringLiteral("a\"b\\c\nd\x01"));
  j.AddFloatPair(t, "x", 1.5);
  EXPECT_EQ(t.ToJson(), QStringLiteral("{\"quote\":\"a\\\"b\\\\c\\nd\\u0001\",\"x\":1.5}"));
}

TEST(JsonReadWrite, Readers) {
  const QJsonObject o = Parse(QStringLiteral(
      "{\"a\":\"TRUE\",\"b\":\"True\",\"c\":true,\"d\":\"yes\",\"e\":\"1\",\"n\":\"1\","
      "\"f\":\"2.5\",\"g\":3,\"h\":1.5,\"t\":\"abc\"}"));
  using J = TJsonReadWrite;
  // The word true counts in either case and as a real JSON bool. Other texts, "1" and "yes" among
  // them, read as false, just like a missing member.
  for (const char *yes : {"a", "b", "c"})
    EXPECT_TRUE(J::GetBoolPair(o, yes)) << yes;
  for (const char *no : {"d", "e", "missing"})
    EXPECT_FALSE(J::GetBoolPair(o, no)) << no;
  // Numbers are accepted both as text ("n") and as JSON numbers ("g"); a missing member reads as 0
  // instead of failing.
  EXPECT_EQ(J::GetIntegerPair(o, "n"), 1);
  EXPECT_EQ(J::GetIntegerPair(o, "g"), 3);
  EXPECT_EQ(J::GetIntegerPair(o, "missing"), 0);
  EXPECT_DOUBLE_EQ(J::GetFloatPair(o, "f"), 2.5);
  EXPECT_DOUBLE_EQ(J::GetFloatPair(o, "missing"), 0.0);
  EXPECT_EQ(J::GetStringPair(o, "g"), QStringLiteral("3"));
  EXPECT_EQ(J::GetStringPair(o, "c"), QStringLiteral("true"));
  // A fraction is refused, not cut down to 1, and text that is no number is an error, not 0.
  EXPECT_THROW(J::GetIntegerPair(o, "h"), EConvertError);
  EXPECT_THROW(J::GetFloatPair(o, "t"), EConvertError);
}

class UvalueImportExport : public TProjectTestEnv {};

TEST_F(UvalueImportExport, Base64Helpers) {
  const QByteArray three("abc");
  // Encoded bytes end with a line break, except that empty input stays empty; the file variant
  // below returns the same text without the break.
  EXPECT_EQ(TJsonReadWrite::BytesToBase64(three), QStringLiteral("YWJj\r\n"));
  EXPECT_EQ(TJsonReadWrite::BytesToBase64(QByteArray()), QString());
  WriteBytes(Path("three.bin"), three);
  EXPECT_EQ(TJsonReadWrite::FileToBase64(Path("three.bin")), QStringLiteral("YWJj"));
  // 100 bytes encode to 136 characters (34 groups of 4), more than one line holds, so the text
  // breaks after 76 and leaves 60 for the second line.
  const QString lines = TJsonReadWrite::BytesToBase64(QByteArray(100, 'x'));
  EXPECT_EQ(lines.split("\r\n").first().size(), 76);
  EXPECT_THROW(TJsonReadWrite::FileToBase64(Path("missing.bin")), EFOpenError);
}

TEST_F(UvalueImportExport, ExportedConstructionImportsEqual) {
  auto c = MakeTestConstruction(QStringLiteral("Wall"), 2);
  TUvalueImportExport io;
  const QString json = io.GetExportJSON(c.get());
  EXPECT_TRUE(json.startsWith(
      QStringLiteral("{\"QDP_JSON_Identifier\":\"QDP_JSON\",\"QDP_JSON_Version\":\"1\","
                     "\"ConstructionName\":\"Wall\"")));
  EXPECT_FALSE(json.contains(QStringLiteral("\": "))) << "compact, no blank after a name";
  std::unique_ptr<TConstruction> back = io.ReadConstructionFromJson(json);
  ASSERT_TRUE(back);
  // Equal: exporting the import gives the same text.
  EXPECT_EQ(io.GetExportJSON(back.get()), json);
  // A member missing from both exports would leave the two texts equal, so some fields are also
  // compared directly.
  EXPECT_EQ(back->LayerCount(), c->LayerCount());
  EXPECT_EQ(back->ConstructionProjectStrs, c->ConstructionProjectStrs);
  EXPECT_EQ(back->ConstructionClient, c->ConstructionClient);
  EXPECT_DOUBLE_EQ(back->Layer(1)->Layer_mmConstructionSteelStudSpacing, 600);
  EXPECT_EQ(back->IntConditions, c->IntConditions);
  EXPECT_EQ(back->TaperedAreas.Count(), 2);
  EXPECT_EQ(back->ExternalElements, c->ExternalElements);
  EXPECT_DOUBLE_EQ(back->getInternalSurfaceResistance(id_ReturnUK), 0.13);
}

// The export's bytes are pinned: the reader of another project must see the same members.
TEST_F(UvalueImportExport, ExportMatchesTheGoldenFile) {
  // The name brings a letter outside ASCII and two quotes into the file, which pins how both are
  // written.
  auto c = MakeTestConstruction(QStringLiteral("Wall \u00e9\"1\""), 2);
  c->Layer(2)->VarLayerUvalue = 0.25;
  const QByteArray json = TUvalueImportExport().GetExportJSON(c.get()).toUtf8();
  const QString path = Fixture("golden_construction.qdpjson");
  // With this variable set the file is overwritten and then read back, so that run compares the
  // export with itself. Only a run without it tests against the stored bytes.
  if (qEnvironmentVariableIsSet("VUV_REGENERATE_GOLDEN"))
    WriteBytes(path, json);
  const QByteArray golden = ReadBytes(path);
  ASSERT_FALSE(golden.isEmpty()) << "missing golden file " << path.toStdString();
  // Compared as a bool so that a failure names the file instead of printing both texts in full.
  EXPECT_TRUE(json == golden) << "differs from " << path.toStdString();
}

TEST_F(UvalueImportExport, ConstructionWithoutLayers) {
  TConstruction c(QStringLiteral("Bare"), QString());
  TUvalueImportExport io;
  const QString json = io.GetExportJSON(&c);
  EXPECT_TRUE(json.contains(QStringLiteral("\"Layers\":[]")));
  EXPECT_TRUE(json.contains(QStringLiteral("\"VariableLayers\":[]")));
  // A construction read without any layers still has two. Layers from the file come between them:
  // the next test gives one layer, counts 3 and finds it at index 1.
  EXPECT_EQ(io.ReadConstructionFromJson(json)->LayerCount(), 2);
}

TEST_F(UvalueImportExport, LayerDefaultsAndWeatherWithCommas) {
  // The comma is the decimal sign and the bar parts the values, so "2,50" has to arrive as 2.5 in
  // both the external and the internal conditions.
  const QString json =
      QStringLiteral("{\"QDP_JSON_Identifier\":\"QDP_JSON\",\"QDP_JSON_Version\":\"1\","
                     "\"WeatherConditions\":\"%1\",\"Layers\":[{\"LayerName\":\"Air\","
                     "\"TLayer_StandardThermalBridgestr\":\"a|b|c|d\"}]}")
          .arg(QStringLiteral("2,50|").repeated(48));
  auto c = TUvalueImportExport().ReadConstructionFromJson(json);
  ASSERT_EQ(c->LayerCount(), 3);
  const TLayer &l = *c->Layer(1);
  EXPECT_EQ(l.LayerName, QStringLiteral("Air"));
  // The file gives this layer neither of these two values, so 5.1 and 0.9 are what a layer gets by
  // default.
  EXPECT_DOUBLE_EQ(l.SmallAirSpace_hro, 5.1);
  EXPECT_DOUBLE_EQ(l.SmallAirSpace_E1, 0.9);
  // Four parts were given; the reader adds a fifth with the value 0.
  EXPECT_EQ(l.TLayer_StandardThermalBridgestr, QStringLiteral("a|b|c|d|0"));
  EXPECT_DOUBLE_EQ(c->ExtConditions[0], 2.5);
  EXPECT_DOUBLE_EQ(c->IntConditions[23], 2.5);
}

TEST_F(UvalueImportExport, RefusedFiles) {
  struct Case {
    const char *name;
    QString json;
    QString message;
    // True when the refusal is a TUvalueImportExportException, false when it is another
    // runtime_error. The latter is expected for text that holds the identifier but is no JSON
    // object, such as the array case.
    bool formatError;
  } cases[] = {
      {"no identifier", "{\"a\":1}", "Invalid QDP Json file", true},
      {"identifier only inside a text", "[\"QDP_JSON_Identifier\"]", "Invalid JSON", false},
      {"not JSON", "QDP_JSON_Identifier {", "Invalid JSON", false},
      {"wrong identifier", "{\"QDP_JSON_Identifier\":\"QDP\",\"QDP_JSON_Version\":\"1\"}",
       "Expecting QDP_JSON getting \"QDP\"", true},
      {"no version", "{\"QDP_JSON_Identifier\":\"QDP_JSON\"}", "Version missing", true},
      {"version 0", "{\"QDP_JSON_Identifier\":\"QDP_JSON\",\"QDP_JSON_Version\":0}",
       "Version missing", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    try {
      TUvalueImportExport().ReadConstructionFromJson(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const TUvalueImportExportException &e) {
      EXPECT_TRUE(c.formatError);
      EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
    } catch (const std::runtime_error &e) {
      EXPECT_FALSE(c.formatError);
      EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
    }
  }
  // The header passes, with the version given as a number, and the error comes from RiskLevel: 1.5
  // is no whole number, and the EConvertError reaches the caller.
  EXPECT_THROW(TUvalueImportExport().ReadConstructionFromJson(
                   "{\"QDP_JSON_Identifier\":\"QDP_JSON\",\"QDP_JSON_Version\":2,"
                   "\"RiskLevel\":1.5}"),
               EConvertError);
}

// Counts and sizes are checked against what the file holds before anything is looped or
// allocated; the refusal names the file and the element.
TEST_F(UvalueImportExport, CountsBeyondTheFileAreRefused) {
  // Left open after the comma: each case adds its own members and the closing brace.
  const QString head =
      QStringLiteral("{\"QDP_JSON_Identifier\":\"QDP_JSON\",\"QDP_JSON_Version\":\"1\",");
  // 99998 empty layers with a comma and one without make 99999, one above the limit named in the
  // message.
  const QString manyLayers = QStringLiteral("\"Layers\":[") +
                             QStringLiteral("{},").repeated(99998) + QStringLiteral("{}]}");
  const struct {
    const char *name;
    QString json;
    QString message; // empty: accepted
  } cases[] = {
      {"tapered areas claimed", head + "\"STaperedAreasCount\":100000}",
       "C:/in/wall.qdpjson: STaperedAreasCount 100000 is more than the file holds"},
      {"tapered areas at the limit", head + "\"STaperedAreasCount\":3}", ""},
      {"negative tapered count", head + "\"STaperedAreasCount\":-5}", ""},
      {"thicknesses claimed",
       head + "\"Layers\":[{\"LayerName\":\"A\"},{\"ListOfThicknessesCount\":2000000000}]}",
       "C:/in/wall.qdpjson: Layers[1] ListOfThicknessesCount 2000000000 is more than the layer "
       "holds"},
      {"layers not to use with claimed",
       head + "\"VariableLayers\":[{\"ListOfLayersNotToUseWithThisCount\":50,"
              "\"ListOfLayersNotToUseWithThisOne0\":\"X\"}]}",
       "C:/in/wall.qdpjson: VariableLayers[0] ListOfLayersNotToUseWithThisCount 50 is more than "
       "the layer holds"},
      {"more layers than positions", head + manyLayers,
       "C:/in/wall.qdpjson: Layers holds 99999 layers, more than a construction can hold (99998)"},
  };
  // In the limit case the object has three members (identifier, version and count) and a count of
  // 3 passes, whereas the same object claiming 9 is refused further down. A negative count is
  // accepted.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The text read is c.json; the path beside it supplies the start of the message.
      auto back = TUvalueImportExport().ReadConstructionFromJson(c.json, "C:/in/wall.qdpjson");
      EXPECT_TRUE(c.message.isEmpty()) << "accepted";
    } catch (const TUvalueImportExportException &e) {
      // This also fails a case that should have been accepted, since its expected message is
      // empty.
      EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
    }
  }
  // Without a file name the message says what kind of text it was.
  try {
    TUvalueImportExport().ReadConstructionFromJson(head + "\"STaperedAreasCount\":9}");
    ADD_FAILURE() << "accepted";
  } catch (const TUvalueImportExportException &e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              QStringLiteral("QDP Json file: STaperedAreasCount 9 is more than the file holds"));
  }
  // A count the members can hold still reads every entry.
  auto c = TUvalueImportExport().ReadConstructionFromJson(
      head + "\"STaperedAreasCount\":2,\"TaperDescription1\":\"North\",\"TaperArea1\":4.5}");
  // Entry 0 has no members in the file but keeps its place, so North stays at index 1.
  ASSERT_EQ(c->TaperedAreas.Count(), 2);
  EXPECT_EQ(c->TaperedAreas.Key(1), QStringLiteral("North"));
}

} // namespace

// The schema reader with the public national schemas, copied into a throw-away common data
// folder as an installation would hold them; and the files it cannot use, which leave its lists
// empty.

#include "TestHomeFolders.h"
#include "TestSupport.h"
#include "uProcess_SAP_XSD_Files.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace {

// Each published pair with the version its files carry.
const struct {
  // The folder name and the version are kept apart because one does not follow from the other:
  // SAP-Schema-S-19.0.0 carries plain 19.0.0, while SAP-Schema-S-20.0.0 carries S-20.0.0.
  const char *Folder;
  const char *Version;
} SchemaFolders[] = {{"SAP-Schema-19.0.0", "19.0.0"},
                     {"SAP-Schema-19.1.0", "19.1.0"},
                     {"SAP-Schema-19.2.0", "19.2.0"},
                     {"SAP-Schema-S-19.0.0", "19.0.0"},
                     {"SAP-Schema-S-20.0.0", "S-20.0.0"}};

// Each test gets its own temporary folder that stands in for the home folders, so what one test
// installs is never seen by the next.
class SchemaReader : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body but still run TearDown, which copes
    // because resetting an empty optional does nothing.
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    // Neither QFile::copy nor QFile::open creates missing folders, so this one must exist before
    // Install or Write is called. It comes after FHome is set, since the path is asked for under
    // the throw-away home.
    QDir().mkpath(TQelFilenames::QelCommonAppDataDirectory());
  }
  void TearDown() override {
    // The singletons are finalised while the temporary home is still in force. FHome goes last, so
    // nothing here runs against other folders.
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    FHome.reset();
  }
  // For "SAP-Schema-19.2.0" and "UDT/SAP-Domains.xsd" this gives
  // anchors/epc-schema/SAP-Schema-19.2.0/schema/SAP/UDT/SAP-Domains.xsd below the shared folder,
  // the same file that the tests name in VUV_REQUIRE_SHARED.
  static QString SchemaFile(const char *Folder, const char *Part) {
    return vuvtest::SharedDir() + "/anchors/epc-schema/" + Folder + "/schema/SAP/" + Part;
  }
  // Installs the pair of one schema version.
  static void Install(const char *Folder) {
    for (const auto &[from, to] : {std::pair{SchemaFile(Folder, "UDT/SAP-Domains.xsd"),
                                             TProcess_SAP_XSD_Files::TypesFilename()},
                                   std::pair{SchemaFile(Folder, "Templates/SAP-CollectedData.xsd"),
                                             TProcess_SAP_XSD_Files::CollectedDataFilename()}}) {
      // QFile::copy never overwrites, so the file of the version installed before has to go first.
      // The result is not checked because on the first call there is nothing to remove.
      QFile::remove(to);
      // A failed ASSERT leaves only Install, not the test that called it. The caller goes on and
      // its own expectations then fail as well, so read the first message.
      ASSERT_TRUE(QFile::copy(from, to)) << qPrintable(from);
    }
  }
  // The file is closed when f goes out of scope, so the bytes are on disk before a reader is
  // built.
  static void Write(const QString &File, const QByteArray &Bytes) {
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }

  // FDir is declared before FHome so that it is destroyed after it; the folder outlives the object
  // that points to it.
  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
};

// The pointer is borrowed from the reader's list and is good only while that reader lives. Null
// means that no type has exactly this name.
const TXSD_ComplexType *ComplexType(const TProcess_SAP_XSD_Files &Reader, const QString &Name) {
  for (const auto &t : Reader.ComplexTypes())
    if (t->Name == Name)
      return t.get();
  return nullptr;
}

} // namespace

TEST_F(SchemaReader, EveryPublishedVersionIsReadWithBothVersionNumbers) {
  VUV_REQUIRE_SHARED("anchors/epc-schema/SAP-Schema-19.2.0/schema/SAP/UDT/SAP-Domains.xsd");
  for (const auto &[folder, version] : SchemaFolders) {
    Install(folder);
    // The reader is built after Install and gets no path and no load call; what it found is asked
    // for straight away.
    TProcess_SAP_XSD_Files reader;
    EXPECT_EQ(reader.LoadError(), "") << folder;
    EXPECT_EQ(reader.TypeVersion(), version) << folder;
    EXPECT_EQ(reader.CollectedDataVersion(), version) << folder;
    // Fifty is a floor and not the real number, so the same check serves versions with different
    // numbers of types.
    EXPECT_GT(reader.SimpleTypes().size(), 50u) << folder;
    EXPECT_GT(reader.ComplexTypes().size(), 50u) << folder;
    EXPECT_GT(reader.RootElements().size(), 50u) << folder;
    // The complex types come sorted; the simple types once Sort has run.
    EXPECT_TRUE(std::is_sorted(reader.ComplexTypes().begin(), reader.ComplexTypes().end(),
                               [](const auto &a, const auto &b) { return a->Name < b->Name; }));
    // Sort runs only after the complex types were checked, so that check sees the order in which
    // the reader itself left them.
    reader.Sort();
    EXPECT_TRUE(std::is_sorted(reader.SimpleTypes().begin(), reader.SimpleTypes().end(),
                               [](const auto &a, const auto &b) { return a->Name < b->Name; }));
  }
}

TEST_F(SchemaReader, SimpleTypesWithTheirFacets) {
  VUV_REQUIRE_SHARED("anchors/epc-schema/SAP-Schema-19.2.0/schema/SAP/UDT/SAP-Domains.xsd");
  Install("SAP-Schema-19.2.0");
  TProcess_SAP_XSD_Files reader;
  const TXSD_SimpleType *storey = reader.GetSimpleType("SAP-StoreyFloorCode");
  // Stops the test here, as the lines below dereference the pointer.
  ASSERT_NE(storey, nullptr);
  EXPECT_EQ(storey->BaseType, "xs:string");
  EXPECT_EQ(storey->Documentation, "Code which identifies a particular storey in a building part.");
  ASSERT_GT(storey->Enumerations.size(), 2u);
  // Name holds the facet's element name without the xs prefix, and Value its value attribute.
  EXPECT_EQ(storey->Enumerations[0]->Name, "enumeration");
  EXPECT_EQ(storey->Enumerations[0]->Value, "-1");
  EXPECT_EQ(storey->Enumerations[0]->Documentation, "Lower ground");
  // Every facet is listed, not only enumerations.
  const TXSD_SimpleType *water = reader.GetSimpleType("SAP-WaterHeatingCode");
  ASSERT_NE(water, nullptr);
  ASSERT_EQ(water->Enumerations.size(), 2u);
  EXPECT_EQ(water->Enumerations[0]->Name, "maxInclusive");
  EXPECT_EQ(water->Enumerations[0]->Value, "999");
  EXPECT_EQ(water->Enumerations[1]->Name, "minInclusive");
  // Names are matched exactly.
  EXPECT_EQ(reader.GetSimpleType("sap-storeyfloorcode"), nullptr);
}

TEST_F(SchemaReader, ComplexTypesWithTheirElementsAndAChoice) {
  VUV_REQUIRE_SHARED("anchors/epc-schema/SAP-Schema-19.2.0/schema/SAP/UDT/SAP-Domains.xsd");
  Install("SAP-Schema-19.2.0");
  TProcess_SAP_XSD_Files reader;
  const TXSD_ComplexType *wall = ComplexType(reader, "SAP-Wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(wall->Documentation.contains("Various measurements for each wall"));
  // Guards the indexes 0 to 2 used below.
  ASSERT_GT(wall->Elements.size(), 3u);
  EXPECT_EQ(wall->Elements[0]->Name, "Name");
  EXPECT_EQ(wall->Elements[0]->XSDType, "xs:string");
  // The reader leaves MinOccurs empty instead of filling in the XML Schema default of 1, so an
  // empty text and "0" mean different things.
  EXPECT_EQ(wall->Elements[0]->MinOccurs, "");
  EXPECT_EQ(wall->Elements[1]->Name, "Description");
  EXPECT_EQ(wall->Elements[1]->MinOccurs, "0");
  EXPECT_EQ(wall->Elements[2]->XSDType, "SAP-WallTypeCode");

  const TXSD_ComplexType *feature = ComplexType(reader, "SAP-Special-Feature");
  ASSERT_NE(feature, nullptr);
  ASSERT_EQ(feature->Elements.size(), 2u);
  EXPECT_EQ(feature->Elements[0]->Name, "Description");
  // A choice becomes one entry of the element list under the made-up name "Choice". Its
  // alternatives are not entries themselves: they stand only as markup in Documentation, which is
  // why the list has two entries and the choice has no type.
  const TXSD_Element &choice = *feature->Elements[1];
  EXPECT_EQ(choice.Name, "Choice");
  EXPECT_TRUE(choice.Documentation.startsWith("<xs:choice>")) << qPrintable(choice.Documentation);
  EXPECT_TRUE(choice.Documentation.contains("name=\"Energy-Feature\""));
  EXPECT_TRUE(choice.Documentation.contains("name=\"Emissions-Feature\""));
  EXPECT_TRUE(choice.XSDType.isEmpty());

  // Elements of the schema are root elements; those inside a complex type never are.
  const auto &roots = reader.RootElements();
  EXPECT_TRUE(std::any_of(roots.begin(), roots.end(), [](const auto &e) {
    return e->Name == "SAP-Wall" && e->XSDType == "SAP-Wall";
  }));
  EXPECT_FALSE(std::any_of(roots.begin(), roots.end(),
                           [](const auto &e) { return e->Name == "Wall-Type"; }));
}

TEST_F(SchemaReader, FilesItCannotUseLeaveEveryListEmpty) {
  // The two files carry different versions, 1 and 2, so a mix-up of TypeVersion and
  // CollectedDataVersion would show. Together they hold one simple type T, one root element E and
  // one complex type C, which gives the size 1 expected of each list.
  const QByteArray types = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" version=\"1\">"
                           "<xs:simpleType name=\"T\"><xs:restriction base=\"xs:string\">"
                           "<xs:enumeration value=\"1\"/></xs:restriction></xs:simpleType>"
                           "</xs:schema>";
  const QByteArray data = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" version=\"2\">"
                          "<xs:element name=\"E\" type=\"C\"/><xs:complexType name=\"C\">"
                          "<xs:sequence><xs:element name=\"A\" type=\"T\"/></xs:sequence>"
                          "</xs:complexType></xs:schema>";
  // The first row is the good pair and the others spoil it. Each replace works on a copy, so types
  // and data stay intact for the rows that follow.
  const struct {
    const char *Name;
    QByteArray Types; // null: no file
    QByteArray Data;
  } cases[] = {
      {"both readable", types, data},
      {"no files", QByteArray(), QByteArray()},
      {"no collected data", types, QByteArray()},
      {"malformed types", "<xs:schema", data},
      {"a simple type without a name", QByteArray(types).replace(" name=\"T\"", ""), data},
      {"a facet without a value", QByteArray(types).replace(" value=\"1\"", ""), data},
      {"an element without a name", types, QByteArray(data).replace(" name=\"A\"", "")},
      {"no version", QByteArray(types).replace(" version=\"1\"", ""), data},
      {"a document type", "<!DOCTYPE xs:schema>" + types, data},
  };
  for (const auto &c : cases) {
    // Both files of the previous row must go, or "no files" would read the good pair left by "both
    // readable".
    QFile::remove(TProcess_SAP_XSD_Files::TypesFilename());
    QFile::remove(TProcess_SAP_XSD_Files::CollectedDataFilename());
    if (!c.Types.isNull())
      Write(TProcess_SAP_XSD_Files::TypesFilename(), c.Types);
    if (!c.Data.isNull())
      Write(TProcess_SAP_XSD_Files::CollectedDataFilename(), c.Data);
    TProcess_SAP_XSD_Files reader;
    // The good row is known by its name alone, so renaming it in the table means changing this
    // text too.
    const bool readable = QLatin1String(c.Name) == QLatin1String("both readable");
    EXPECT_EQ(reader.LoadError().isEmpty(), readable)
        << c.Name << ": " << qPrintable(reader.LoadError());
    // One bad file empties the lists of both: with "no collected data" the types file is good, and
    // still no simple type is kept.
    EXPECT_EQ(reader.SimpleTypes().size(), readable ? 1u : 0u) << c.Name;
    EXPECT_EQ(reader.ComplexTypes().size(), readable ? 1u : 0u) << c.Name;
    EXPECT_EQ(reader.RootElements().size(), readable ? 1u : 0u) << c.Name;
    EXPECT_EQ(reader.TypeVersion(), readable ? "1" : "") << c.Name;
    EXPECT_EQ(reader.CollectedDataVersion(), readable ? "2" : "") << c.Name;
  }
}

// The EPC XML reader: what the writer wrote comes back (write, read, write gives the same text),
// the version and wrapper tests, the derived values of the fabric, heating and water sections,
// and documents of other software.

#include "EpcFixtureDwellings.h"
#include "Sap10ProductRecords.h"
#include "Sap10TablesRegistration.h"
#include "common.h"
#include "uEpcCleanup.h"
#include "uProductRecord.h"
#include "uXML_SAP10_Reading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The model holds waste-water heat-recovery products through its seams only; this program's
// stand-in keeps the index and the kind (1 instantaneous, 2 storage) of the product line.
class TWWHR {
public:
  // The heat-recovery test fills this type with brace lists such as TWWHR{491001, 1}, so Index has
  // to stay the first member and Kind the second.
  int Index = 0;
  int Kind = 0;
};

namespace {

// Lines that differ between two documents (dates of writing left out).
QStringList DifferingLines(const QString &A, const QString &B) {
  // Splits a document into the lines worth comparing. The two date lines go because they depend on
  // when the document was written, and the property summary goes as a block.
  auto lines = [](const QString &x) {
    // The property summary shows results of the last calculation, which come back with the
    // result record rather than from the summary's texts.
    QStringList kept;
    // True while the loop is inside the summary block. It is raised before the line is tested and
    // lowered after it, so the opening and the closing tag are dropped together with what stands
    // between them. This relies on each of the two tags having a line to itself.
    bool summary = false;
    for (const QString &l : x.split(QStringLiteral("\r\n"))) {
      summary = summary || l == u"<Property-Summary>";
      if (!summary && !l.startsWith(u"<Completion-Date>") && !l.startsWith(u"<Registration-Date>"))
        kept << l;
      summary = summary && l != u"</Property-Summary>";
    }
    return kept;
  };
  const QStringList a = lines(A), b = lines(B);
  // Longest common subsequence of the lines; what is not in it is the difference.
  const qsizetype n = a.size(), m = b.size();
  // lcs[i][j] is the length of the longest common subsequence of a from line i on and b from line
  // j on. The extra row and column stay 0 and stand for an exhausted side, so the fill needs no
  // bounds checks. It runs backwards because each cell depends on its neighbours at i + 1 and j +
  // 1.
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (qsizetype i = n - 1; i >= 0; --i)
    for (qsizetype j = m - 1; j >= 0; --j)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  QStringList diff;
  qsizetype i = 0, j = 0;
  // Walks both texts from the top, passing over common lines and otherwise stepping to the side
  // that keeps the longer common rest. A tie takes the line of B first: for A = X, Y and B = X, Z
  // the result is "+ Z", "- Y". The test i == n comes before the table lookup, since lcs[i + 1]
  // would be out of range there.
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      ++i, ++j;
    } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
      diff << u"+ "_qs + b[j++];
    } else {
      diff << u"- "_qs + a[i++];
    }
  }
  return diff;
}

// What a dwelling looks like after the reader has had it once, where that differs from how the
// fixtures are built: the application's collection keys and the tank heater a water heating code
// 901 gives.
void MakeAsTheReaderLeavesIt(TSAP_10_Dwelling &D) {
  // Every element is taken out before any is changed, because the collection key is built from the
  // GUID that is about to be replaced. Extracted elements are put back below, so none is lost or
  // left without an owner.
  TElementCollection *c = D.GetElementCollection();
  std::vector<TElement *> elements;
  while (c->Count() > 0)
    elements.push_back(c->Extract(0));
  QStringList guids;
  // GUIDs are numbered by position, padded with zeros to eight digits: the element at index 3 gets
  // {00000003-0000-0000-0000-000000000000}.
  for (std::size_t i = 0; i < elements.size(); ++i)
    guids << QString("{%1-0000-0000-0000-000000000000}").arg(i, 8, 10, QChar('0'));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    TElement *e = elements[i];
    e->GUID = guids[int(i)];
    std::vector<TGlassElementBase *> openings;
    while (e->GlassCollection->Count() > 0)
      openings.push_back(e->GlassCollection->Extract(0));
    // The openings go back from last to first, keyed by the full name of their glazing type, so
    // openings of one type share a key and only their order tells them apart.
    for (auto it = openings.rbegin(); it != openings.rend(); ++it) {
      auto *o = static_cast<TGlassElementSap10 *>(*it);
      e->GlassCollection->AddObject(o->SAP10_OpeningType()->SAP10_GlazingTypeObject()->FullName(),
                                    o);
    }
    c->AddObject(ElementCollectionKey(e->ElementType, e->GUID), e);
  }
  TSAP_10_Data &t = *D.SAP_10_Data();
  if (t.HotWaterSource == id_HotWaterCombiBoiler)
    D.SAP_Data()->TankHeater = id_UndefinedHotWaterHeating; // a combi feeds no cylinder
}

class EpcReaderTest : public ::testing::Test {
protected:
  // GoogleTest calls this once for each suite that uses the fixture or inherits it, so the
  // registration has to bear being repeated within one run.
  static void SetUpTestSuite() { RegisterSapTableSeams(); }

  // The context points at the tables of F, so a document is resolved against the same fuels and
  // heating systems that the fixture's dwelling was built from.
  TSapTablesContext Tables() { return TSapTablesContext(&F.Fuels, F.Heating.get()); }

  // Reads the text into a new dwelling; the messages shown go to Messages.
  std::unique_ptr<TSAP_10_Dwelling> Read(const QString &Xml, QString &Result) {
    // The recording service takes the place of message boxes for the length of the call. Messages
    // is overwritten by each read, so a test has to look at it before it reads again.
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    auto d = ReadSap10DwellingFromXml(Xml, Tables(), Result);
    Messages = prompts.Texts();
    return d;
  }
  // Reads a document that is expected to succeed. The check on the result does not stop the test,
  // so the pointer returned can still be null, and a caller that goes on to use it at length
  // asserts it first.
  std::unique_ptr<TSAP_10_Dwelling> ReadOk(const QString &Xml) {
    QString result;
    auto d = Read(Xml, result);
    EXPECT_EQ(result, "");
    return d;
  }
  // Writes any dwelling, in particular one that was just read. The round-trip tests compare this
  // text with F.Text(), so an argument here that changes the document would show up as differences
  // in all of them.
  QString Write(TSAP_10_Dwelling &D) {
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    TXML_SAP10_Generation writer;
    return QString::fromUtf8(
        writer.Generate_10_XML(0, EpcLive, true, true, false, false, false, 0, QString(), &D));
  }
  // The writer's document with Old replaced by New (each must occur).
  QString Edited(const QString &Xml, std::initializer_list<std::pair<QString, QString>> Edits) {
    // The edits are applied in the order given, each to the result of the one before, and each
    // replaces every occurrence of its text.
    QString x = Xml;
    for (const auto &[from, to] : Edits) {
      // Without this check a change in the writer's format could leave the document unedited, and
      // a test would then pass or fail for a reason that has nothing to do with its edit.
      EXPECT_TRUE(x.contains(from)) << qPrintable(from);
      x.replace(from, to);
    }
    return x;
  }

  // GoogleTest builds a new fixture object for each test, so changes to the dwelling in F do not
  // carry over. Tests that change the product lists or the database revision put those back
  // themselves.
  TEpcFixture F;
  QStringList Messages;
};

// ---- Write, read, write ----

struct TRoundTripCase {
  // Used as the suffix of the test's name and as the name of a kept file, so it has to be unique
  // and made of letters and digits only.
  const char *Name;
  Countries Country;
  TSAP10_Version Version;
  THeatingFamily Family;
};

// A selection and not the full product of countries, versions and heating families: both versions
// and all four countries occur, Northern Ireland with one row. A further combination needs only
// another row.
const TRoundTripCase RoundTripCases[] = {
    {"EnglandGasCombi102", id_England, SAP_10_2, THeatingFamily::GasCombi},
    {"EnglandHeatPump102", id_England, SAP_10_2, THeatingFamily::HeatPump},
    {"EnglandCommunity102", id_England, SAP_10_2, THeatingFamily::Community},
    {"EnglandStorage103", id_England, SAP_10_3, THeatingFamily::StorageHeaters},
    {"EnglandGasCombi103", id_England, SAP_10_3, THeatingFamily::GasCombi},
    {"EnglandCommunity103", id_England, SAP_10_3, THeatingFamily::Community},
    {"WalesRoomHeaters102", id_Wales, SAP_10_2, THeatingFamily::RoomHeaters},
    {"WalesHeatPump103", id_Wales, SAP_10_3, THeatingFamily::HeatPump},
    {"ScotlandGasCombi102", id_Scotland, SAP_10_2, THeatingFamily::GasCombi},
    {"ScotlandHeatPump103", id_Scotland, SAP_10_3, THeatingFamily::HeatPump},
    {"ScotlandStorage102", id_Scotland, SAP_10_2, THeatingFamily::StorageHeaters},
    {"NorthernIrelandGasCombi103", id_NortherIreland, SAP_10_3, THeatingFamily::GasCombi},
};

class EpcRoundTripTest : public EpcReaderTest,
                         public ::testing::WithParamInterface<TRoundTripCase> {};

TEST_P(EpcRoundTripTest, WriteReadWriteGivesTheSameText) {
  const TRoundTripCase &c = GetParam();
  F.D().Country = c.Country;
  F.Sap10().SAP10_Version = c.Version;
  F.SetHeatingFamily(c.Family);
  // Has to run before the first text is written. Otherwise the first document would carry the
  // fixture's own keys and the second the reader's, and every such difference would be reported as
  // a loss.
  MakeAsTheReaderLeavesIt(F.D());
  const QString first = F.Text();
  // The documents can be kept, for instance as seeds of the reader's fuzz target.
  if (qEnvironmentVariableIsSet("VUV_KEEP_EPC_XML")) {
    // The variable holds the path of a folder, and each case writes one file named after itself.
    // If the file cannot be opened the test simply goes on, as keeping the document is no part of
    // what it checks.
    QFile keep(qEnvironmentVariable("VUV_KEEP_EPC_XML") + "/" + c.Name + ".xml");
    if (keep.open(QIODevice::WriteOnly))
      keep.write(first.toUtf8());
  }
  auto read = ReadOk(first);
  ASSERT_TRUE(read);
  const QString second = Write(*read);
  // Comparing the joined differences with an empty text, and not the two documents with each
  // other, makes a failure print just the lines concerned: "- " for a line only in the first
  // document, "+ " for one only in the second.
  EXPECT_EQ(DifferingLines(first, second).join('\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EpcRoundTripTest, ::testing::ValuesIn(RoundTripCases),
                         [](const auto &testInfo) { return std::string(testInfo.param.Name); });

// Each a value the reader used to lose on a save and reload.
TEST_F(EpcReaderTest, ValuesOnceLostSurviveASaveAndReload) {
  // Set changes a new fixture before it is written, and Check looks at the dwelling read back. The
  // loop below also compares the two texts, so a case fails as well when its value survives but
  // disturbs something else in the document.
  const struct {
    const char *Case;
    std::function<void(TEpcFixture &)> Set;
    std::function<void(TSAP_10_Dwelling &)> Check;
  } cases[] = {
      {"an off-peak immersion heater",
       [](TEpcFixture &f) {
         // The off-peak flag belongs to an immersion heater in a cylinder, so the case sets the
         // hot water source, the heater and a tank volume along with it.
         f.Sap10().HotWaterSource = id_HotWaterTank;
         f.Sap().TankHeater = id_DualElecImmersion;
         f.Sap().OffPeakElecImmers = true;
         f.Sap().TankVolumeRealUserEntered = 120;
       },
       [](TSAP_10_Dwelling &d) { EXPECT_TRUE(d.SAP_Data()->OffPeakElecImmers); }},
      {"an internal ceiling",
       [](TEpcFixture &f) { f.AddElement("ceiling", id_InternalCeiling, "Ceiling (1)", 0, 40); },
       [](TSAP_10_Dwelling &d) {
         // Counts by adding the comparison, which is 0 or 1. Exactly one is expected, so an
         // internal ceiling that is dropped and one that is read twice both fail.
         int ceilings = 0;
         for (int i = 0; i < d.GetElementCollection()->Count(); ++i)
           ceilings += d.GetElementCollection()->Objects(i)->ElementType == id_InternalCeiling;
         EXPECT_EQ(ceilings, 1);
       }},
      {"monthly hydro values without a meter connection",
       [](TEpcFixture &f) {
         // The first and the last month are set, so a shift by one at either end of the year would
         // be noticed. The meter connection is left off and has to stay off: the presence of
         // monthly values must not switch it on.
         f.Sap10().HydroMonthData.Jan = 12.5;
         f.Sap10().HydroMonthData.Dec = 3;
       },
       [](TSAP_10_Dwelling &d) {
         EXPECT_EQ(d.SAP_10_Data()->HydroMonthData.Jan, 12.5);
         EXPECT_EQ(d.SAP_10_Data()->HydroMonthData.Dec, 3);
         EXPECT_FALSE(d.SAP_10_Data()->HydroConnectedToElectricMeter);
       }},
      {"hot-water-only boiler of type 2",
       [](TEpcFixture &f) {
         // Type 2 is given a fuel of its own, which has to come back as well as the type. The case
         // of type 14 further down sets no fuel and so checks the type alone.
         f.Sap10().HotWaterSource = id_HotWaterTank;
         f.Sap().TankHeater = id_HotWaterOnlyBoiler;
         f.Sap().SetHotWaterOnlyBoiler_id(2);
         f.Sap().SetHotWaterOnlyBoilerFuel_id(1);
         f.Sap().TankVolumeRealUserEntered = 120;
       },
       [](TSAP_10_Dwelling &d) {
         EXPECT_EQ(d.SAP_Data()->TankHeater, id_HotWaterOnlyBoiler);
         EXPECT_EQ(d.SAP_Data()->HotWaterOnlyBoiler_id(), 2);
         EXPECT_EQ(d.SAP_Data()->HotWaterOnlyBoilerFuel_id(), 1);
       }},
      {"hot-water-only boiler of type 14",
       [](TEpcFixture &f) {
         f.Sap10().HotWaterSource = id_HotWaterTank;
         f.Sap().TankHeater = id_HotWaterOnlyBoiler;
         f.Sap().SetHotWaterOnlyBoiler_id(14);
         f.Sap().TankVolumeRealUserEntered = 120;
       },
       [](TSAP_10_Dwelling &d) {
         EXPECT_EQ(d.SAP_Data()->TankHeater, id_HotWaterOnlyBoiler);
         EXPECT_EQ(d.SAP_Data()->HotWaterOnlyBoiler_id(), 14);
       }},
      {"no house type yet, its codes naming none",
       [](TEpcFixture &f) {
         f.D().SetHouseType(QString());
         f.D().SetAI(31, 0);
         f.D().SetAI(32, 0);
       },
       [](TSAP_10_Dwelling &d) { EXPECT_EQ(d.HouseType(), ""); }},
      {"a park home", [](TEpcFixture &f) { f.D().SetHouseType("Park home"); },
       [](TSAP_10_Dwelling &d) { EXPECT_EQ(d.HouseType(), "Park home"); }},
      {"no efficiency source chosen",
       [](TEpcFixture &f) { f.Sap10().SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs; },
       [](TSAP_10_Dwelling &d) {
         EXPECT_EQ(d.SAP_10_Data()->SourceOfBoilerEff, id_UndefinedSourceOfBoilerEffs);
       }},
      {"no efficiency source chosen, declared values ticked",
       [](TEpcFixture &f) {
         // The tick for declared values is set while the source stays undefined. The reader must
         // not conclude from the tick that a source had been chosen.
         f.Sap10().SourceOfBoilerEff = id_UndefinedSourceOfBoilerEffs;
         f.Sap10().PrimaryRoomHeatingUseManuSEDBUK = true;
       },
       [](TSAP_10_Dwelling &d) {
         EXPECT_EQ(d.SAP_10_Data()->SourceOfBoilerEff, id_UndefinedSourceOfBoilerEffs);
       }},
      {"an efficiency source not needed",
       [](TEpcFixture &f) { f.Sap10().SourceOfBoilerEff = id_NotNeededSourceOfBoilerEffs; },
       [](TSAP_10_Dwelling &d) {
         EXPECT_EQ(d.SAP_10_Data()->SourceOfBoilerEff, id_NotNeededSourceOfBoilerEffs);
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    // Each case gets its own fixture, hiding nothing of F but leaving it unused, so settings of
    // one case cannot reach the next. That is also why the document is read directly below and not
    // through Read(), whose tables are those of F.
    TEpcFixture f;
    c.Set(f);
    MakeAsTheReaderLeavesIt(f.D());
    const QString first = f.Text();
    QString result;
    auto read =
        ReadSap10DwellingFromXml(first, TSapTablesContext(&f.Fuels, f.Heating.get()), result);
    // An assertion and not an expectation, because Check dereferences the dwelling. A failure here
    // ends the whole test, so the later cases do not run.
    ASSERT_EQ(result, "");
    c.Check(*read);
    EXPECT_EQ(DifferingLines(first, Write(*read)).join('\n').toStdString(), "");
  }
}

// ---- Frame ----

TEST_F(EpcReaderTest, VersionsWrappersAndRequiredElements) {
  const QString xml = F.Text();
  QString result;
  // An unsupported version and a missing one are told apart: the first names the version found,
  // the second says that the document is no SAP dwelling. Neither result has the "Error, Exception
  // : " prefix of the failures tested after them.
  EXPECT_FALSE(
      Read(Edited(xml, {{"<SAP-Version>10.2</SAP-Version>", "<SAP-Version>10.1</SAP-Version>"}}),
           result));
  EXPECT_EQ(result, "10.1 not supported. Only V10.2");
  EXPECT_FALSE(Read(Edited(xml, {{"<SAP-Version>10.2</SAP-Version>", ""}}), result));
  EXPECT_EQ(result, "XML file is not a valid SAP Dwelling");
  // A missing required element, a document cut in half and an impossible date all end the same
  // way, with no dwelling and a result that starts with the exception prefix. Only the prefix is
  // checked, as the rest depends on where the reading stopped.
  EXPECT_FALSE(Read(Edited(xml, {{"<Region-Code>1</Region-Code>", ""}}), result));
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  EXPECT_FALSE(Read(xml.left(xml.size() / 2), result));
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  // 2024 is a leap year, so February has 29 days and the 30th is a well-formed date text that
  // names no day. The reader has to refuse it and not roll it over into March.
  EXPECT_FALSE(
      Read(Edited(xml, {{"<Inspection-Date>2024-03-01", "<Inspection-Date>2024-02-30"}}), result));
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);

  // Only the opening tag and the number are replaced, the closing tag stays in place. Version 10.3
  // is accepted although the message for 10.1 names V10.2 alone.
  auto d = ReadOk(Edited(xml, {{"<SAP-Version>10.2", "<SAP-Version>10.3"}}));
  EXPECT_EQ(d->SAP_10_Data()->SAP10_Version, SAP_10_3);
}

TEST_F(EpcReaderTest, ADocumentInTheOlderWrappersReadsInTheirNamespace) {
  // The version inside Content/EPC-Data, the sections beside it under the root, everything in
  // the namespace "DCLG-HIP" (compared without case).
  QString xml = F.Text();
  // The body is taken from just behind the root's start tag, so it still ends with the closing
  // SAP-Report tag, which then closes the new root put in front of it.
  const int open = int(xml.indexOf("<SAP-Report "));
  const int body = int(xml.indexOf('>', open)) + 1;
  QString inner = xml.mid(body);
  // The version is removed from its usual place so that the one inside the wrapper is the only one
  // left. Otherwise the test could pass without the wrapper being looked at.
  inner.replace("<SAP-Version>10.2</SAP-Version>", "");
  const QString wrapped =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SAP-Report xmlns=\"dclg-hip\">"
      "<Content><EPC-Data><SAP-Version>10.2</SAP-Version></EPC-Data></Content>" +
      inner;
  // The namespace is given in lower case on purpose, which covers the comparison without case. The
  // description and the first client line show that the sections beside the wrapper were read too,
  // and not only the version.
  auto d = ReadOk(wrapped);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->BuildingDescription, "House type A");
  EXPECT_EQ(d->BuildingClient[0], "A Client");

  // In another namespace the version is not found.
  QString other = wrapped;
  // Nothing but the namespace name changes, so this failure shows that the elements are matched by
  // namespace as well as by name. The outcome is the same as for a document that has no version.
  other.replace("xmlns=\"dclg-hip\"", "xmlns=\"urn:other\"");
  QString result;
  EXPECT_FALSE(Read(other, result));
  EXPECT_EQ(result, "XML file is not a valid SAP Dwelling");
}

TEST_F(EpcReaderTest, EntitiesOfADocumentTypeAreNeitherFetchedNorExpandedWithoutBound) {
  const QString xml = F.Text();
  // A document type declaration has to stand after the XML declaration and before the root
  // element, so both documents of this test are put together by splitting the text at the root.
  const int root = int(xml.indexOf("<SAP-Report "));
  QTemporaryDir dir;
  QFile secret(dir.filePath("secret.txt"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("SECRET");
  secret.close();
  const QString external = xml.left(root) + "<!DOCTYPE SAP-Report [<!ENTITY x SYSTEM \"file://" +
                           secret.fileName() + "\">]>\r\n" + xml.mid(root);
  QString result;
  auto d =
      Read(Edited(external, {{"<RRN>1234-5678-9012-3456-7890</RRN>", "<RRN>&x;</RRN>"}}), result);
  // Two outcomes are accepted: the import fails, or it succeeds with a reference number that lacks
  // the file's text. Which of them occurs is up to the XML parser, so the result text is not
  // checked.
  EXPECT_FALSE(d && d->EPCReferenceNumber.contains("SECRET"));

  QString laughs = "<!DOCTYPE SAP-Report [<!ENTITY a \"aaaaaaaaaa\">";
  // Entity a is ten characters long and each of b to j repeats the one before it ten times: b
  // gives 100 characters, c 1,000, and j 10,000,000,000. The document itself stays small, so the
  // import has to stop while expanding and cannot rely on the size of its input.
  for (char c = 'b'; c <= 'j'; ++c)
    laughs +=
        QString("<!ENTITY %1 \"%2\">").arg(c).arg(QString("&%1;").arg(QChar(c - 1)).repeated(10));
  laughs += "]>\r\n";
  const QString bomb = xml.left(root) + laughs + xml.mid(root);
  EXPECT_FALSE(
      Read(Edited(bomb, {{"<RRN>1234-5678-9012-3456-7890</RRN>", "<RRN>&j;</RRN>"}}), result));
  // Only the first 200 characters are printed on a failure, in case the result holds expanded
  // text.
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result.left(200));
}

TEST_F(EpcReaderTest, AFailedImportLeavesTheCallersDwellingAsItWas) {
  F.D().BuildingDescription = "Mine";
  // Windows-Overshading is a required element, so the text parses but the import stops part of the
  // way through, which is the case where something half read could be left behind.
  const QString broken = Edited(F.Text(), {{"<Windows-Overshading>2</Windows-Overshading>", ""}});
  QString result;
  EXPECT_EQ(Read(broken, result), nullptr);
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  EXPECT_EQ(F.D().BuildingDescription, "Mine");

  // Read straight into a dwelling, an import that stops leaves it reset, not half read.
  TSAP_10_Dwelling into(Tables());
  TXML_SAP10_Import reader;
  // This function returns the error text itself, and an empty text means success.
  EXPECT_FALSE(ReadSap10DwellingXml(broken, into).isEmpty());
  // The reset state is compared with a newly built dwelling instead of fixed texts, so the test
  // still holds if the defaults of the constructor change.
  const TSAP_10_Dwelling fresh(Tables());
  EXPECT_EQ(into.BuildingDescription, fresh.BuildingDescription);
  EXPECT_EQ(into.EPCReferenceNumber, fresh.EPCReferenceNumber);
  EXPECT_EQ(into.GetElementCollection()->Count(), 0);
  // A text that does not parse does not touch it at all.
  into.BuildingDescription = "Kept";
  // The root element is never closed, so this fails in the parser. Together with the import above
  // it fixes the order of the steps: parse first, reset the dwelling next, then read into it.
  reader.Import_SAP10_XML_FromString("<SAP-Report>", &into, result);
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  EXPECT_EQ(into.BuildingDescription, "Kept");
}

TEST_F(EpcReaderTest, FileImportTakesTheEncodingAndKeepsTheDwellingOnAnUnsupportedVersion) {
  QTemporaryDir dir;
  const QString name = dir.filePath("d.xml");
  QFile out(name);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // The writer's bytes go into the file as they are, without passing through a QString, so the
  // import has to decode them itself as it would any file on disk.
  out.write(F.Generate());
  out.close();
  TSAP_10_Dwelling into(Tables());
  TXML_SAP10_Import reader;
  QString result;
  {
    // The recording service is limited to this block and covers the successful import only.
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    reader.Import_SAP10_XML(name, &into, result);
  }
  EXPECT_EQ(result, "");
  EXPECT_EQ(into.BuildingDescription, "House type A");
  // A file that does not exist is reported through the result, like any other failure, and not by
  // a message. The dwelling keeps what the import before it had read.
  reader.Import_SAP10_XML(dir.filePath("missing.xml"), &into, result);
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  EXPECT_EQ(into.BuildingDescription, "House type A");
}

TEST_F(EpcReaderTest, OrientationWithAndWithoutTheNorthDefault) {
  F.D().SetBuildingFaces(id_UndefinedOrientation);
  const QString xml = F.Text();
  // Makes sure that the document really carries code 0, the undefined orientation. With any other
  // code both passes of the loop would read the same direction.
  ASSERT_EQ(FirstValue(xml, "Orientation"), "0");
  for (bool north : {false, true}) {
    TSAP_10_Dwelling into(Tables());
    TXML_SAP10_Import reader;
    // The default has to be set before the import, and each pass uses a new reader so that the
    // choice and the flag of the first pass are not carried into the second.
    reader.SetDefaultBuildingFaceToNorth(north);
    QString result;
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    reader.Import_SAP10_XML_FromString(xml, &into, result);
    ASSERT_EQ(result, "");
    // Without the default an undefined orientation comes back as id_EW and not as undefined; with
    // it as id_N. The reader then tells through BuildingFaceSetToNorth() that the direction was
    // its own choice and not the document's.
    EXPECT_EQ(into.BuildingFaces(), north ? id_N : id_EW);
    EXPECT_EQ(reader.BuildingFaceSetToNorth(), north);
  }
}

TEST_F(EpcReaderTest, TheProductDatabaseRevisionReadIsWrittenBackWithoutADatabaseFile) {
  const QString xml = F.Text();
  ASSERT_EQ(FirstValue(xml, "PCDF-Revision-Number"), "345");
  const struct {
    // The revision is changed after the document is read and before it is written, so the cases
    // differ only in what the writer finds loaded.
    const char *Loaded; // the revision of the loaded product database file, "" for none
    const char *Written;
  } cases[] = {
      {"", "345"},    // none loaded: the document's own, as read
      {"351", "351"}, // a loaded file gives its own
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Loaded);
    auto read = ReadOk(xml);
    ASSERT_TRUE(read);
    // On the second pass the loaded revision is still the empty one set by the first, so the 345
    // found here can only have come from the document.
    EXPECT_EQ(read->SAP_10_Data()->PCDFRevisionNumber, "345");
    F.Products->PCDF10_Inf()->SetRevisionNo(QString::fromLatin1(c.Loaded));
    EXPECT_EQ(FirstValue(Write(*read), "PCDF-Revision-Number"), c.Written);
  }
  // Restored before the next document is written, because a loaded revision takes precedence over
  // the dwelling's own and F.Text() has to give 345 again.
  F.Products->PCDF10_Inf()->SetRevisionNo("345");
  // A Northern Irish document names it BEDF and keeps it the same way.
  F.D().Country = id_NortherIreland;
  const QString ni = F.Text();
  ASSERT_EQ(FirstValue(ni, "BEDF-Revision-Number"), "345");
  auto read = ReadOk(ni);
  ASSERT_TRUE(read);
  F.Products->PCDF10_Inf()->SetRevisionNo(QString());
  EXPECT_EQ(FirstValue(Write(*read), "BEDF-Revision-Number"), "345");
  // Put back for whatever uses these products next.
  F.Products->PCDF10_Inf()->SetRevisionNo("345");
}

// ---- Fabric ----

TEST_F(EpcReaderTest, JunctionsOpeningsAndUpperFloors) {
  const QString xml = F.Text();
  // Replaces only the start of the section, so the text has the opening tag but not the closing
  // one, which the document still supplies. The third junction has a length of 0 and a large psi
  // value: it would be easy to see in the total if it were counted with any length.
  const QString bridges =
      "<SAP-Thermal-Bridges>\r\n<Thermal-Bridge-Code>5</Thermal-Bridge-Code>\r\n"
      "<SAP-Thermal-Bridge><Thermal-Bridge-Type>E2</Thermal-Bridge-Type>"
      "<Length>10</Length><Psi-Value>0.05</Psi-Value>"
      "<Psi-Value-Source>1</Psi-Value-Source></SAP-Thermal-Bridge>"
      "<SAP-Thermal-Bridge><Thermal-Bridge-Type>E3</Thermal-Bridge-Type>"
      "<Length>5</Length><Psi-Value>0.1</Psi-Value>"
      "<Psi-Value-Source>3</Psi-Value-Source></SAP-Thermal-Bridge>"
      "<SAP-Thermal-Bridge><Length>0</Length><Psi-Value>9</Psi-Value>"
      "</SAP-Thermal-Bridge>";
  // The exposed-floor records of the writer replaced by a register-style upper floor.
  const QString upper =
      "<SAP-Floor-Dimension><Storey>1</Storey><Floor-Type>3</Floor-Type>"
      "<Total-Floor-Area>50</Total-Floor-Area><Storey-Height>2.4</Storey-Height>"
      "<Heat-Loss-Area>12</Heat-Loss-Area><U-Value>0.22</U-Value></SAP-Floor-Dimension>";
  QString edited = Edited(
      xml, {{"<SAP-Thermal-Bridges>\r\n<Thermal-Bridge-Code>1</Thermal-Bridge-Code>", bridges},
            {"<Width>1.20</Width>", "<Width>1.2</Width>"},
            {"<Height>1.00</Height>", "<Height>1.05</Height>"}});
  // 22 is the length of the tag "<SAP-Floor-Dimensions>", so from points just behind it. The tags
  // stay, and all floor records between them are exchanged for the single upper floor.
  const int from = int(edited.indexOf("<SAP-Floor-Dimensions>")) + 22;
  const int to = int(edited.indexOf("</SAP-Floor-Dimensions>"));
  edited = edited.left(from) + upper + edited.mid(to);

  auto d = ReadOk(edited);
  ASSERT_TRUE(d);
  // The heat loss is the sum of length times psi value over the junctions: 10 x 0.05 + 5 x 0.1 =
  // 1.0. It is compared with a tolerance because these decimals have no exact binary form.
  EXPECT_NEAR(d->SAP_Data()->UserSpecifiedHtbValue, 1.0, 1e-9);
  // The character U+00AC occurs once for each junction kept in the text, so a count of 2 shows
  // that the junction of length 0 was left out of the list.
  EXPECT_EQ(d->getAS(2).count(QChar(0x00AC)), 2);
  EXPECT_TRUE(d->getAS(2).startsWith("E2|")) << qPrintable(d->getAS(2));

  // These stay null when nothing suitable is found, and the assertions after the loop turn that
  // into a failure instead of a crash. If several elements or openings fit, the last one wins.
  const TGlassElementSap10 *window = nullptr;
  const TElement *internal = nullptr, *exposed = nullptr;
  for (int i = 0; i < d->GetElementCollection()->Count(); ++i) {
    const TElement *e = d->GetElementCollection()->Objects(i);
    if (e->ElementType == id_InternalFloor)
      internal = e;
    if (e->ElementType == id_ExposedFloor)
      exposed = e;
    for (int j = 0; j < e->GlassCollection->Count(); ++j) {
      auto *o = dynamic_cast<const TGlassElementSap10 *>(e->GlassCollection->Objects(j));
      if (o && o->SAP10_OpeningType()->OpeningTypeCode() == otcWindow)
        window = o;
    }
  }
  ASSERT_TRUE(window);
  // The document gives metres and the opening keeps millimetres: 1.2 becomes 1200 and 1.05 becomes
  // 1050. The area then follows as 1.2 x 1.05 = 1.26 square metres.
  EXPECT_EQ(window->getmmWindowWidth(false), 1200);
  EXPECT_EQ(window->getmmWindowHeight(false), 1050);
  EXPECT_NEAR(window->getGlassArea(), 1.26, 1e-9);
  ASSERT_TRUE(internal);
  ASSERT_TRUE(exposed);
  // One floor record gives two elements here. The heat-loss area of 12 out of a total of 50
  // becomes an exposed floor with the record's U-value of 0.22, and an internal floor with a
  // U-value of 0 is made beside it.
  EXPECT_EQ(internal->getUvalue(), 0);
  EXPECT_EQ(exposed->getGrossArea(), 12);
  EXPECT_EQ(exposed->getUvalue(), 0.22);
  EXPECT_EQ(exposed->RelativeStorey, 1);
  // The section holds one floor record, yet the dwelling has two storeys: the record is for storey
  // 1, which lies above storey 0, so the number of records alone would give the wrong answer.
  EXPECT_EQ(d->SAP_Data()->NumberOfStoreys, 2);
}

TEST_F(EpcReaderTest, OpeningsWhoseTypeOrElementIsMissingAreReportedAndSkipped) {
  const QString xml = F.Text();
  auto d = ReadOk(Edited(xml, {{"<Location>Walls (1)</Location>", "<Location>Nowhere</Location>"},
                               {"<Type>Doors (1)</Type>", "<Type>No such type</Type>"}}));
  // ReadOk has already checked that the import succeeded, so a reference that cannot be resolved
  // costs the opening concerned and a message, not the document. The messages have to quote the
  // name that was looked for.
  EXPECT_TRUE(Messages.contains("Element \"Nowhere\" not found."))
      << qPrintable(Messages.join('|'));
  EXPECT_TRUE(Messages.contains("Glazing type \"No such type\" element not found."))
      << qPrintable(Messages.join('|'));
}

TEST_F(EpcReaderTest, ReducedDataBuildingParts) {
  QString xml = F.Text();
  xml.replace("<Report-Type>3</Report-Type>", "<Report-Type>2</Report-Type>");
  // 20 is the length of the tag "<SAP-Building-Parts>". The writer's parts are cut out between the
  // tags and the reduced-data part is put in their place.
  const int from = int(xml.indexOf("<SAP-Building-Parts>")) + 20;
  const int to = int(xml.indexOf("</SAP-Building-Parts>"));
  const QString part =
      "<SAP-Building-Part><Building-Part-Number>1</Building-Part-Number>"
      "<Construction-Age-Band>K</Construction-Age-Band><Wall-Thickness>300.7</Wall-Thickness>"
      "<Wall-Insulation-Type>x</Wall-Insulation-Type><Roof-U-Value>0.2</Roof-U-Value>"
      "<SAP-Floor-Dimensions><SAP-Floor-Dimension><Floor>0</Floor>"
      "<Total-Floor-Area>40</Total-Floor-Area></SAP-Floor-Dimension></SAP-Floor-Dimensions>"
      "<SAP-Room-In-Roof><Room><Floor-Area>10</Floor-Area><Insulation>1</Insulation>"
      "<Roof-Insulation-Thickness>100</Roof-Insulation-Thickness></Room></SAP-Room-In-Roof>"
      "</SAP-Building-Part>";
  const QString rd = xml.left(from) + part + xml.mid(to);
  TSAP_10_Dwelling into(Tables());
  TXML_SAP10_Import reader;
  QString result;
  TRecordingPromptService prompts;
  TScopedPromptService scoped(&prompts);
  reader.Import_SAP10_XML_FromString(rd, &into, result);
  ASSERT_EQ(result, "");
  // The dwelling owns the part.
  ASSERT_EQ(into.rdSAPBuildingParts.Count(), 1);
  // The key in the list is the building part number padded with zeros to four digits, so number 1
  // becomes "0001".
  EXPECT_EQ(into.rdSAPBuildingParts.Strings(0), "0001");
  const TrdSAPBuildingPart *p = into.rdSAPBuildingParts.Objects(0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ConstructionAgeBand, QChar('K'));
  // The decimals are cut off and not rounded: 300.7 becomes 300.
  EXPECT_EQ(p->mmWallThickness, 300);
  // The text "x" is no number and is kept as -1, the same value that an absent code gets below.
  // Neither stops the import, unlike the missing element tested at the end.
  EXPECT_EQ(p->WallInsulationType, -1);
  // There is no element for this flag in the part; it follows from the roof's U-value being
  // present.
  EXPECT_TRUE(p->RoofUvalueKnown);
  EXPECT_EQ(p->rdSAPFloorDimensions.Count(), 1);
  EXPECT_EQ(p->rdSAPFloorDimensions.Objects(0)->FloorConstruction, -1); // absent
  EXPECT_EQ(p->rdSAPRoomInRoofs.Objects(0)->RoofInsulationThickness, 100);
  // Report type 2 fills the reduced-data parts only, and no walls, roofs or floors are made from
  // them.
  EXPECT_EQ(into.GetElementCollection()->Count(), 0);
  // Written back (as a full report) and read again, the parts come back from the own section.
  auto back = ReadOk(Write(into));
  ASSERT_TRUE(back);
  EXPECT_EQ(RdSAPValues(*back), RdSAPValues(into));

  // Two storeys of one part with the same floor number, and a room without its insulation.
  QString twice = rd;
  // Puts a second floor record with number 0 at the end of the same part. Storeys have to be
  // unique within a part, so the import stops, and the part it was in the middle of building must
  // not be left in the dwelling.
  twice.replace("</SAP-Floor-Dimensions>", "<SAP-Floor-Dimension><Floor>0</Floor>"
                                           "</SAP-Floor-Dimension></SAP-Floor-Dimensions>");
  TSAP_10_Dwelling broken(Tables());
  reader.Import_SAP10_XML_FromString(twice, &broken, result);
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  EXPECT_EQ(broken.rdSAPBuildingParts.Count(), 0);
  QString noInsulation = rd;
  noInsulation.replace("<Insulation>1</Insulation>", "");
  // The same dwelling is used again after the failed import. A required element is missing this
  // time, and again no part may remain.
  reader.Import_SAP10_XML_FromString(noInsulation, &broken, result);
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  EXPECT_EQ(broken.rdSAPBuildingParts.Count(), 0);
}

// The parts of an imported existing dwelling go with it wherever its EPC XML goes: the national
// building part carries the age band, the own section the parts, so the project file and a
// duplicate give them back.
TEST_F(EpcReaderTest, ReducedDataBuildingPartsSurviveWritingAndReadingBack) {
  AddReducedDataBuildingParts(F.D());
  MakeAsTheReaderLeavesIt(F.D());
  // Taken as texts before anything is written, so the comparison does not depend on the state of
  // the fixture's dwelling later on.
  const QStringList before = RdSAPValues(F.D());
  const QString first = F.Text();
  // The age band is looked for in the lines of the national building part, because finding it
  // anywhere in the document would not tell that part from the system's own section.
  const QStringList building = LinesOf(first, "SAP-Building-Part");
  EXPECT_TRUE(building.contains("<Construction-Age-Band>C</Construction-Age-Band>"))
      << qPrintable(building.join('\n'));
  auto d = ReadOk(first);
  ASSERT_TRUE(d);
  EXPECT_EQ(RdSAPValues(*d).join('\n').toStdString(), before.join('\n').toStdString());
  // Read again from what was written, the dwelling writes the same document.
  EXPECT_EQ(DifferingLines(first, Write(*d)).join('\n').toStdString(), "");

  // The cleaned document for the register keeps the age band and none of the own section.
  TEpcCleanup cleanup(first);
  const QString cleaned = cleanup.GetUpdatedXML();
  EXPECT_TRUE(cleaned.contains("<Construction-Age-Band>C</Construction-Age-Band>"));
  EXPECT_FALSE(cleaned.contains("RdSAP-Building-Part"));
}

// A full building part of other software carries its age band too: the dwelling keeps it and
// writes it back, and reading its own document back does not double it.
TEST_F(EpcReaderTest, TheAgeBandOfAFullBuildingPartIsKept) {
  const QString xml = F.Text();
  // The fixture writes no age band of its own, so the B found below can only come from the edit.
  ASSERT_FALSE(xml.contains("<Construction-Age-Band>"));
  auto d = ReadOk(Edited(xml, {{"<Construction-Year>", "<Construction-Age-Band>B</Construction-Age-"
                                                       "Band>\r\n<Construction-Year>"}}));
  ASSERT_TRUE(d);
  ASSERT_EQ(d->rdSAPBuildingParts.Count(), 1);
  EXPECT_EQ(d->rdSAPBuildingParts.Strings(0), "0001");
  EXPECT_EQ(d->rdSAPBuildingParts.Objects(0)->ConstructionAgeBand, QChar('B'));
  // This document carries the band in the national building part and the part itself in the own
  // section. Reading it must join the two into one record, which the count of 1 after the second
  // read checks.
  const QString again = Write(*d);
  EXPECT_EQ(FirstValue(again, "Construction-Age-Band"), "B");
  auto twice = ReadOk(again);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->rdSAPBuildingParts.Count(), 1);
  EXPECT_EQ(DifferingLines(again, Write(*twice)).join('\n').toStdString(), "");

  // A dwelling whose only part is not number 1 gets no second record from its own document.
  auto part = std::make_unique<TrdSAPBuildingPart>();
  // The part is held by a unique_ptr until it is complete and then released to the dwelling's
  // list, which owns its parts.
  part->BuildingPartNumber = 2;
  part->ConstructionAgeBand = 'D';
  F.D().rdSAPBuildingParts.AddObject("0002", part.release());
  auto second = ReadOk(Write(F.D()));
  ASSERT_TRUE(second);
  // The national building part carries the band without telling that it belongs to part 2. The
  // record of the own section has to win, since otherwise a part "0001" would appear beside
  // "0002".
  ASSERT_EQ(second->rdSAPBuildingParts.Count(), 1);
  EXPECT_EQ(second->rdSAPBuildingParts.Strings(0), "0002");
}

// xs:boolean has "1" for true, which documents of other software write.
TEST_F(EpcReaderTest, BooleansWrittenAsOneAreTrue) {
  // The cooling flag belongs to the 10.3 data, so the document has to be of that version to
  // contain the element that is edited below.
  F.Sap10().SAP10_Version = SAP_10_3;
  const QString xml = F.Text();
  // The text with blanks around it is included because XML Schema collapses white space before it
  // interprets a boolean.
  for (const char *text : {"1", " true ", "true"}) {
    SCOPED_TRACE(text);
    auto d = ReadOk(Edited(
        xml, {{"<Part-O-Cooling-Required>false</Part-O-Cooling-Required>",
               QStringLiteral("<Part-O-Cooling-Required>%1</Part-O-Cooling-Required>").arg(text)},
              {"<Is-Dwelling-Export-Capable>false</Is-Dwelling-Export-Capable>",
               QStringLiteral("<Is-Dwelling-Export-Capable>%1</Is-Dwelling-Export-Capable>")
                   .arg(text)}}));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->SAP_10_Data()->SAP_10_3_Data.PartOCoolingRequired);
    EXPECT_TRUE(d->SAP_10_Data()->DwellingExportCapable);
  }
  // The counterpart to the loop: "0" has to give false, so a reader that took any text at all for
  // true would fail here.
  auto d = ReadOk(Edited(xml, {{"<Part-O-Cooling-Required>false</Part-O-Cooling-Required>",
                                "<Part-O-Cooling-Required>0</Part-O-Cooling-Required>"}}));
  EXPECT_FALSE(d->SAP_10_Data()->SAP_10_3_Data.PartOCoolingRequired);
}

// ---- Heating and water ----

TEST_F(EpcReaderTest, CommunityHeatingUseOutsideTheRangeIsTakenAsSpaceHeating) {
  F.SetHeatingFamily(THeatingFamily::Community);
  const QString xml = F.Text();
  auto d = ReadOk(Edited(xml, {{"<Community-Heating-Use>3</Community-Heating-Use>",
                                "<Community-Heating-Use>7</Community-Heating-Use>"}}));
  // A use of 7 is reported and replaced by 1, space heating only, and the import goes on. The
  // system stays active and keeps both its heat sources, so the correction touches nothing but the
  // use.
  EXPECT_TRUE(Messages.contains("Invalid Community-Heating-Use 7 setting to 1"));
  const TCommunityHeatingSystem &c = *d->SAP_10_Data()->CommunityHeatingSystem_1or3;
  EXPECT_EQ(c.CommunityHeatingUse(), chuSpaceHeatingOnly);
  EXPECT_TRUE(c.Active());
  EXPECT_EQ(c.HeatSources().size(), 2u);
}

// A document with a separate delayed start keeps its control and the flag, read and written back.
TEST_F(EpcReaderTest, AControlWithASeparateDelayedStartKeepsItsCodeAndFlag) {
  F.Sap10().PrimControlType = F.Heating->ControlTypes()->FindControl(2106, false);
  ASSERT_TRUE(F.Sap10().PrimControlType);
  const QString xml = F.Text();
  // The fixture starts with the control that has no delayed start, which gives the edits below a
  // known text to replace.
  ASSERT_EQ(FirstValue(xml, "Has-Separate-Delayed-Start"), "false");
  for (const bool delayed : {false, true}) {
    SCOPED_TRACE(delayed);
    auto d = ReadOk(Edited(xml, {{"<Has-Separate-Delayed-Start>false</Has-Separate-Delayed-Start>",
                                  QStringLiteral("<Has-Separate-Delayed-Start>%1"
                                                 "</Has-Separate-Delayed-Start>")
                                      .arg(delayed ? "true" : "false")}}));
    ASSERT_TRUE(d);
    const TSAP10ControlType *c = d->SAP_10_Data()->PrimControlType;
    ASSERT_TRUE(c);
    // The controls with and without the delayed start share code 2106, so the code alone does not
    // identify the control. The reader has to use the flag to choose between them, and the writer
    // has to give both back.
    EXPECT_EQ(c->XMLSystemCode(), 2106);
    EXPECT_EQ(c->HasDelayedStartThermostat(), delayed);
    const QString again = Write(*d);
    EXPECT_EQ(FirstValue(again, "Main-Heating-Control"), "2106");
    EXPECT_EQ(FirstValue(again, "Has-Separate-Delayed-Start"), delayed ? "true" : "false");
  }
}

TEST_F(EpcReaderTest, WaterHeatingCodesGiveTheHotWaterOnlyBoiler) {
  const QString xml = F.Text();
  // The water fuel is removed from the document, so the fuel expected here can come from the code
  // alone; -1 stands for a code that gives none. In these three rows the boiler's number is the
  // code less 918: 925 gives 7, 928 gives 10 and 930 gives 12.
  const struct {
    const char *Code;
    int Boiler, Fuel;
  } cases[] = {{"925", 7, 0}, {"928", 10, 3}, {"930", 12, -1}};
  for (const auto &c : cases) {
    auto d = ReadOk(
        Edited(xml, {{"<Water-Heating-Code>901</Water-Heating-Code>",
                      QStringLiteral("<Water-Heating-Code>%1</Water-Heating-Code>").arg(c.Code)},
                     {"<Water-Fuel-Type>1</Water-Fuel-Type>", ""}}));
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(d->SAP_10_Data()->HotWaterSource, id_HotWaterTank);
    EXPECT_EQ(d->SAP_Data()->TankHeater, id_HotWaterOnlyBoiler);
    EXPECT_EQ(d->SAP_Data()->HotWaterOnlyBoiler_id(), c.Boiler);
    EXPECT_EQ(d->SAP_Data()->HotWaterOnlyBoilerFuel_id(), c.Fuel);
  }
}

TEST_F(EpcReaderTest, ElectricityTariffCodes) {
  // The register's codes alone, as another program's document gives them.
  static const QRegularExpression inputs(QStringLiteral("<Inputs>.*</Inputs>\\s*"),
                                         QRegularExpression::DotMatchesEverythingOption);
  // The dot has to match line breaks as well, because the Inputs section runs over many lines. If
  // the section stayed in, its own record of the tariff could answer in place of the code under
  // test.
  const QString xml = F.Text().remove(inputs);
  const struct {
    const char *Element, *Tariff;
  } cases[] = {{"<Electricity-Tariff>4</Electricity-Tariff>", "24-hour heating tariff"},
               {"<Electricity-Tariff>9</Electricity-Tariff>", "Default"},
               {"", "Default"},
               {"<Electricity-Tariff>1</Electricity-Tariff>", "Standard tariff"}};
  // Code 9, which is unknown, and a missing element both end as "Default" and neither stops the
  // import. Code 1 in a document without the own section is taken as the standard tariff.
  for (const auto &c : cases) {
    auto d = ReadOk(Edited(xml, {{"<Electricity-Tariff>1</Electricity-Tariff>", c.Element}}));
    EXPECT_EQ(d->getAS(1), c.Tariff) << c.Element;
  }
  // This system's own document tells "Default", the standard tariff and none chosen apart,
  // which share code 1.
  for (const char *tariff : {"Default", "Standard tariff", ""}) {
    // The three names are written one after the other by the same fixture with its Inputs section
    // in place. The code cannot separate them, so the name has to travel in that section.
    F.D().SetAS(1, QString::fromLatin1(tariff));
    EXPECT_EQ(ReadOk(F.Text())->getAS(1), tariff);
  }
}

// The PV connection is written only for a dwelling with PV: one without reads back as not
// connected, as it was.
TEST_F(EpcReaderTest, APVConnectionIsReadOnlyWhereItIsWritten) {
  const QString xml = F.Text();
  ASSERT_FALSE(xml.contains("<PV-Connection>"));
  EXPECT_FALSE(ReadOk(xml)->SAP_10_Data()->PVConnectedToGrid);
  // The fixture has no PV and so writes no such element; it is put in by hand with code 2, which
  // means connected. The check before it shows that a missing element is read as not connected.
  const QString withPV = Edited(
      xml, {{"<SAP-Property-Details>", "<SAP-Property-Details><PV-Connection>2</PV-Connection>"}});
  EXPECT_TRUE(ReadOk(withPV)->SAP_10_Data()->PVConnectedToGrid);
}

TEST_F(EpcReaderTest, HydroMonthsThatDoNotReadStopTheImport) {
  // With the connection set the document has the month and value elements that the edits below
  // need.
  F.Sap10().HydroConnectedToElectricMeter = true;
  F.Sap10().HydroMonthData.Sep = 4;
  const QString xml = F.Text();
  QString result;
  EXPECT_FALSE(
      Read(Edited(xml, {{"<Hydro-Month>Sep</Hydro-Month>", "<Hydro-Month>Sept</Hydro-Month>"}}),
           result));
  // The message quotes the value of the month, 4, and not the name that could not be recognised.
  EXPECT_EQ(result, "Error, Exception : Invalid hydro month node found with value - 4");
  // The whole text of a value has to be a number. "4x" must not be read as 4 with the rest
  // ignored.
  EXPECT_FALSE(Read(
      Edited(xml, {{"<Hydro-Value>4</Hydro-Value>", "<Hydro-Value>4x</Hydro-Value>"}}), result));
  EXPECT_TRUE(result.startsWith("Error, Exception : ")) << qPrintable(result);
  // The same document without edits reads, so both failures above come from the edits and not from
  // the hydro section as such.
  auto d = ReadOk(xml);
  EXPECT_EQ(d->SAP_10_Data()->HydroMonthData.Sep, 4);
}

// ---- Heating from the product database ----

class EpcReaderProductTest : public EpcReaderTest {
protected:
  void SetUp() override {
    if (!F.Products->PCDBListsCreated())
      F.Products->CreatePCDBLists();
    // The repository's heating table with the systems the products select that it lacks.
    ASSERT_TRUE(TablesDir.isValid());
    // The table is copied into a temporary folder because rows are added to it, and the file in
    // the repository must stay as it is.
    QFile::copy(vuvtest::DataDir() + "/HEATINGSAP10.TXT", TablesDir.filePath("HEATINGSAP10.TXT"));
    QFile table(TablesDir.filePath("HEATINGSAP10.TXT"));
    ASSERT_TRUE(table.open(QIODevice::Append));
    // The text begins with a line break so that the first new row cannot run into the last row of
    // the file. The codes 213 and 9901 at the ends of the rows are those the tests below expect
    // from a heat pump and a micro-CHP unit.
    table.write(
        "\r\n3|1|9|Heat pump of code 213|4|213\r\n1|1|99|Micro-CHP of code 9901|1|9901\r\n");
    table.close();
    // The folder setting is global, so it points at the copy only while the heating table is read
    // and is reset straight after.
    SetSap10TablesFolder(TablesDir.path());
    F.Heating->ReadHeatingSAP10();
    SetSap10TablesFolder(QString());
    // The main heating is chosen after the table has been read again, so that the dwelling's
    // system comes from the extended table.
    F.SetMainHeating(F.D(), 1, 104, 1);
  }
  void TearDown() override {
    // Also called in the middle of tests, to take a product out of the lists after a document that
    // names it has been written. The waste-water list is not cleared here; the test that fills it
    // does that itself.
    F.Products->BoilersSAP10List().Clear();
    F.Products->HeatPumpsSAP10List().Clear();
  }
  // A gas or oil boiler line of "$105,211" with its fuel, main type and store.
  static QString GasBoilerLine(int Index, int Fuel, int MainType, int StoreType, double StoreVol,
                               double InsThick) {
    // The line has 66 fields, all empty except those set below. The numbers are positions counted
    // from 0, so each one has to match the layout of the "$105,211" table.
    QStringList f(66, QString());
    f[0] = QString::number(Index);
    f[1] = "2";
    f[2] = "0";
    f[3] = "u";
    f[6] = "Model";
    f[11] = QString::number(Fuel);
    f[14] = QString::number(MainType);
    f[38] = QString::number(StoreType);
    f[41] = QString::number(StoreVol);
    f[43] = QString::number(InsThick);
    return f.join(',');
  }
  // The dwelling's boiler becomes the product of the list (as the database picker leaves it).
  void UseBoiler(const QString &Table, const QString &Line) {
    // The line is used twice: once for the record in the product list, where the reader looks for
    // it, and once for the dwelling's own boiler object, which the writer takes the index from.
    // The list can therefore be emptied without the dwelling losing its boiler.
    ASSERT_TRUE(F.Products->AddProductRecord(F.Products->BoilersSAP10List(),
                                             TProductRecordClass::TBoilerSap10, Table, Line));
    // The dwelling holds a plain pointer, so a boiler set earlier is freed before it is replaced,
    // and through the same seam that creates them.
    auto &seam = TObjectSeam<TBoilerSap10>::Get();
    if (F.D().Boiler)
      seam.Free(F.D().Boiler);
    F.D().Boiler = seam.CreateFrom(Table, Line);
    F.Sap10().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  }
  // The folder and the copied table are deleted when the fixture object is destroyed.
  QTemporaryDir TablesDir;
  int SystemCode(const TSAP_10_Dwelling &D) {
    return D.SAP_10_Data()->GetPrimeHeatingSystem()->XMLSystemCode();
  }
};

TEST_F(EpcReaderProductTest, HeatPumpOfFuel39HeatSource7AndEmitter3GivesCode213) {
  F.SetHeatingFamily(THeatingFamily::HeatPump);
  auto record = TProductRecord::Make(TProductRecordClass::THeatPumpSAP10, "$362,465",
                                     "721001,2,0,u,1.01,M,B,Air Source 8");
  // The short product line does not carry the fuel, heat source and emitter, so they are set on
  // the object directly. These three together have to lead the reader to system code 213.
  THeatPumpSAP10 *hp = record->As<THeatPumpSAP10>();
  ASSERT_TRUE(hp);
  hp->Fuel = 39;
  hp->HeatSource = 7;
  hp->EmitterType = 3;
  // The list takes over the record while hp goes on pointing to the object inside it. The check
  // below compares addresses: the dwelling read has to refer to this very object and not to a copy
  // of it.
  F.Products->HeatPumpsSAP10List().Add(std::move(record));
  F.D().SetHeatPump(hp);
  F.Sap10().SourceOfBoilerEff = id_FromDatabaseSourceOfBoilerEffs;
  auto d = ReadOk(F.Text());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->HeatPump(), hp);
  EXPECT_EQ(SystemCode(*d), 213);
  EXPECT_EQ(d->getAS(13), "721001,2,0,u,1.01,M,B,Air Source 8");
  EXPECT_TRUE(Messages.isEmpty()) << qPrintable(Messages.join('|'));
}

TEST_F(EpcReaderProductTest, DatabaseBoilersGiveTheirSystemCodeAndStore) {
  // The arguments after the index are fuel 1, main type 2, store type 1, a volume of 40 and an
  // insulation thickness of 25. The last two come back below as the tank's volume and insulation
  // thickness, though the fixture set no such tank.
  UseBoiler("$105,211", GasBoilerLine(17001, 1, 2, 1, 40, 25));
  auto d = ReadOk(F.Text());
  ASSERT_TRUE(d);
  EXPECT_EQ(SystemCode(*d), 104);
  // A storage combination boiler with a 40-litre store.
  const TSAP_Data &s = *d->SAP_Data();
  EXPECT_EQ(d->SAP_10_Data()->HotWaterSource, id_HotWaterCombiBoiler);
  EXPECT_EQ(s.CombiBoilerType(), id_CombiBoilerTypeStorageCombiPrim);
  EXPECT_EQ(s.TankVolumeRealUserEntered, 40);
  EXPECT_EQ(s.HotWaterTankInsulationThickness, 25);
  EXPECT_EQ(s.HotWaterTankInsulationType, id_Foam);
  EXPECT_TRUE(s.CylinderInHeatedSpace);

  // Empties the lists before the second half, so that only the micro-CHP record can be found.
  TearDown();
  // A line of another table goes through the same boiler list. The product then has to give its
  // own system, 9901, and a different hot water source from the combination boiler above.
  UseBoiler("$143,244", "17002,2,0,u,5.03,Manu,Brand,Model,Q,2019,,1,,1,2,1,1,A,,,,,,,,1,0");
  auto chp = ReadOk(F.Text());
  ASSERT_TRUE(chp);
  EXPECT_EQ(SystemCode(*chp), 9901);
  EXPECT_EQ(chp->SAP_10_Data()->HotWaterSource, id_HotWaterFromMicroCHPOrDBHeatPump);
}

TEST_F(EpcReaderProductTest, AnIndexNoListHoldsIsReported) {
  UseBoiler("$105,211", GasBoilerLine(17003, 1, 2, 0, 0, 0));
  // The text has to be written while the product is still listed; the list is emptied after that.
  // The index in the document then leads nowhere, which gives a message but leaves the result
  // empty.
  const QString xml = F.Text();
  TearDown();
  auto d = ReadOk(xml);
  EXPECT_TRUE(Messages.contains("Boiler or heat pump \"17003\" not found"))
      << qPrintable(Messages.join('|'));
}

TEST_F(EpcReaderProductTest, BothWasteWaterHeatRecoveryProductsKeepTheirRecords) {
  auto &object = TObjectSeam<TWWHR>::Get();
  // GetField counts from 1, so for the line "491001,2,1" the index is 491001 and the kind is its
  // third field, 1.
  object.CreateFrom = [](const QString &, const QString &Line) {
    return new TWWHR{GetField(Line, u',', 1).toInt(), GetField(Line, u',', 3).toInt()};
  };
  object.Free = [](TWWHR *p) { delete p; };
  ProductFieldSeams().WWHRInstantaneousOrStorage = [](const TWWHR *p) { return p->Kind; };
  EpcXmlSeams().WWHRIndex = [](const TWWHR *p) { return p->Index; };
  // The last digit of each index equals the kind, which lets the cases below work out the index as
  // 491000 plus the kind.
  for (const char *line : {"491001,2,1", "491002,2,2"})
    ASSERT_TRUE(F.Products->AddProductRecord(F.Products->WWHRSAP10List(),
                                             TProductRecordClass::TWWHR, "$353,454", line));
  const struct {
    const char *Case;
    int First, Second; // kinds
  } cases[] = {{"storage, then instantaneous", 2, 1}, {"instantaneous, then storage", 1, 2}};
  // Both orders are tried because the kind says nothing about the position: a reader that sorted
  // the products by kind would pass one case and swap the two systems in the other.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Case);
    TEpcFixture f;
    f.D().SetAB(6, true);
    f.D().SetWWHRSystem1(new TWWHR{491000 + c.First, c.First});
    f.D().SetWWHRSystem2(new TWWHR{491000 + c.Second, c.Second});
    MakeAsTheReaderLeavesIt(f.D());
    const QString first = f.Text();
    QString result;
    auto d = ReadSap10DwellingFromXml(first, TSapTablesContext(&f.Fuels, f.Heating.get()), result);
    ASSERT_EQ(result, "");
    ASSERT_TRUE(d->WWHRSystem1() && d->WWHRSystem2());
    EXPECT_EQ(d->WWHRSystem1()->Kind, c.First);
    EXPECT_EQ(d->WWHRSystem2()->Kind, c.Second);
    // The placeholder stands twice in the pattern and both are filled by one call: for kind 2 the
    // text is "491002,2,2", the product line as it was added to the list.
    EXPECT_EQ(d->getAS(4), QString("49100%1,2,%1").arg(c.First));
    EXPECT_EQ(d->getAS(5), QString("49100%1,2,%1").arg(c.Second));
    EXPECT_EQ(DifferingLines(first, Write(*d)).join('\n').toStdString(), "");
  }
  // The list and the function seams are not part of this test's objects, so they are emptied and
  // reset here for the tests that follow.
  F.Products->WWHRSAP10List().Clear();
  ProductFieldSeams().WWHRInstantaneousOrStorage = nullptr;
  EpcXmlSeams().WWHRIndex = nullptr;
}

// ---- Documents of other software ----

TEST_F(EpcReaderTest, PublicSampleDocumentsRead) {
  VUV_REQUIRE_SHARED("anchors/epc-schema");
  const QDir root(vuvtest::SharedDir() + "/anchors/epc-schema");
  // Counts the samples that were really read. Without the check at the end, a folder that holds no
  // sample documents would let the test pass without having tested anything.
  int read = 0;
  for (const QString &schema : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    // Each schema has a folder of its own, and those without a sample at this path are passed
    // over.
    const QString file = root.filePath(schema + "/samples/epc.xml");
    if (!QFileInfo::exists(file))
      continue;
    TSAP_10_Dwelling into(Tables());
    TXML_SAP10_Import reader;
    reader.SetDefaultBuildingFaceToNorth(true);
    QString result;
    TRecordingPromptService prompts;
    TScopedPromptService scoped(&prompts);
    reader.Import_SAP10_XML(file, &into, result);
    ++read;
    // The result and the messages are printed for each schema but only the result is checked,
    // since what a foreign document causes in the way of messages is of interest without being
    // fixed.
    std::cout << qPrintable(schema) << ": result \"" << qPrintable(result) << "\", messages "
              << qPrintable(prompts.Texts().join(" | ")) << "\n";
    // Main-Fuel-Type 5 is no fuel of the SAP 10 table, which stops the import.
    const QString expected = schema == u"SAP-Schema-19.2.0"
                                 ? u"Error, Exception : Cannot find SAP10 fuel with code of 5"_qs
                                 : QString();
    // The expected outcome is picked by the name of the folder, so renaming the folder of that one
    // schema would make its known failure count as an unexpected one.
    EXPECT_EQ(result, expected) << qPrintable(schema);
  }
  EXPECT_GT(read, 0);
}

} // namespace

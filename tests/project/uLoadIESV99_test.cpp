// SAP 2009/2012 dwellings from IES exports: the text export (DER and DFA, both field layouts)
// and the XML export, the glazing codes, storeys from the rooms below, party flags,
// consolidation and the refused versions.

#include "IESTestExports.h"
#include "OlderGlassElements.h"
#include "ProjectTestEnv.h"
#include "uLoadIESV99.h"
#include "uUvalueAndSAPProject.h"

#include <QDir>

using namespace iestest;

namespace {

// Runs whole imports against a temporary folder and inspects the dwelling that comes out. A test
// places fixture files there, often after editing a line, lets the loader fill a new dwelling, and
// then picks elements and openings out of it by type. The import settings and the text field
// layout are global, so the fixture saves or resets them around each test; a test that changes
// them must do so before it imports. Refusals show up either as a return code with a prompt or as
// an EIESImport exception, depending on the cause.
class LoadIESV99 : public TProjectTestEnv {
protected:
  // The settings are copied before being changed, so that TearDown can put them back.
  // Consolidation is set to 0, under which the walls stay separate and their areas can be checked
  // one by one. The apache folder must exist before TextExport copies files into it.
  void SetUp() override {
    TProjectTestEnv::SetUp();
    FSaved = IESImportSettings();
    IESImportSettings().ConsolidationOption = 0;
    ResetIESTextExportFields();
    QDir(Dir.path()).mkpath("apache");
  }
  void TearDown() override {
    IESImportSettings() = FSaved;
    ResetIESTextExportFields();
    TProjectTestEnv::TearDown();
  }
  // The fixture pair under the name B in the temporary folder; returns the chosen file.
  QString TextExport(const QString &Der = "B.DER", const QString &Dfa = "B.DFA") {
    // QFile::copy does not overwrite, so the files of an earlier call have to go first; several
    // tests call this in a loop.
    QFile::remove(Path("apache/B.DER"));
    QFile::remove(Path("apache/B.DFA"));
    EXPECT_TRUE(QFile::copy(Fixture("ies/apache/" + Der), Path("apache/B.DER")));
    EXPECT_TRUE(QFile::copy(Fixture("ies/apache/" + Dfa), Path("apache/B.DFA")));
    // B.mit itself is not created. Its path is enough for the loader to find B.DER and B.DFA in
    // the apache folder next to it.
    return Path("B.mit");
  }
  // Line is given without its line end: the text up to the first CRLF is replaced and that CRLF is
  // kept. The file must therefore use CRLF line ends.
  void SetFirstLine(const QString &File, const QByteArray &Line) {
    QByteArray bytes = ReadBytes(File);
    bytes = Line + bytes.mid(bytes.indexOf("\r\n"));
    WriteBytes(File, bytes);
  }
  // The dwelling is returned even when a refusal is expected, so that the caller can check that
  // nothing was added to it.
  std::unique_ptr<TSAP_V99_Dwelling> Import(const QString &File, const QString &Group,
                                            int Expected = 0) {
    auto d = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    EXPECT_EQ(TLoadIESV99(d.get()).loadIESMITorXMLFile(File, Group, false), Expected);
    return d;
  }
  // The pointers still belong to the dwelling, so it must outlive the returned list.
  static std::vector<TElement *> OfType(const TSAP_V99_Dwelling &d, ElementTypes t) {
    std::vector<TElement *> out;
    for (int i = 0; i < d.GetElementCollection()->Count(); ++i)
      if (d.GetElementCollection()->Objects(i)->ElementType == t)
        out.push_back(d.GetElementCollection()->Objects(i));
    return out;
  }
  // Openings are not in the main collection but hang under the element that holds them, hence the
  // two loops. The cast is unchecked and relies on the glass collections holding TGlassElementV98
  // objects only.
  static std::vector<TGlassElementV98 *> Openings(const TSAP_V99_Dwelling &d) {
    std::vector<TGlassElementV98 *> out;
    for (int i = 0; i < d.GetElementCollection()->Count(); ++i) {
      const TElement *e = d.GetElementCollection()->Objects(i);
      for (int j = 0; j < e->GlassCollection->Count(); ++j)
        out.push_back(static_cast<TGlassElementV98 *>(e->GlassCollection->Objects(j)));
    }
    return out;
  }
  // Sorting makes the comparison independent of the order in which the import adds the elements.
  static std::vector<double> SortedAreas(const std::vector<TElement *> &Elements) {
    std::vector<double> areas;
    for (const TElement *e : Elements)
      areas.push_back(e->getNetArea());
    std::sort(areas.begin(), areas.end());
    return areas;
  }
  TIESImportSettings FSaved;
};

TEST_F(LoadIESV99, TextExportOfBothLayoutsGivesTheFlat) {
  // The two pairs describe the same flat in different field layouts, so apart from the wall
  // U-value the expectations are shared.
  for (const auto &[der, dfa] : {std::pair{"B.DER", "B.DFA"}, std::pair{"B5.DER", "B5.DFA"}}) {
    SCOPED_TRACE(der);
    ResetIESTextExportFields();
    QString chosen = TextExport(der, dfa);
    EXPECT_EQ(LoadIESRoomList(chosen), (QStringList{"Flat 1", "Flat 2"}));
    ResetIESTextExportFields(); // the import sets the fields of its own file's version
    auto d = Import(chosen, "Flat 1");
    EXPECT_EQ(d->BuildingFaces(), id_NE);
    EXPECT_EQ(d->GetSAP_Data()->NumberOfStoreys, 1);
    EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zFloorAreaV98[2], 32);
    EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zRoomHeightV98[2], 2.5);
    EXPECT_DOUBLE_EQ(d->GetSAP_Data()->LivingArea, 20);
    EXPECT_TRUE(d->getAB(21)) << "the living room is under Flat 2";
    EXPECT_EQ(OfType(*d, id_PartyCeiling).size(), 1u);
    EXPECT_EQ(OfType(*d, id_PartyWall).size(), 1u);
    EXPECT_EQ(OfType(*d, id_InternalWall).size(), 2u);
    EXPECT_EQ(OfType(*d, id_GroundFloor).size(), 2u);
    const auto walls = OfType(*d, id_ExposedWall);
    // The entry of 0 is a container wall, which has no area of its own and exists to hold one
    // opening.
    EXPECT_EQ(SortedAreas(walls), (std::vector<double>{0, 3, 8, 9, 10.5}));
    for (const TElement *w : walls)
      if (w->getNetArea() == 0) {
        EXPECT_EQ(w->Description, "Container wall for Double glazed window, Flat 1 Bedroom");
        EXPECT_EQ(w->GlassCollection->Count(), 1);
      } else {
        // The layout decides which field the U-value is read from, so the two files give different
        // figures for the same walls.
        EXPECT_DOUBLE_EQ(w->getUvalue(), QString(dfa) == "B.DFA" ? 0.25 : 0.35);
      }
    const auto openings = Openings(*d);
    ASSERT_EQ(openings.size(), 3u);
    for (const TGlassElementV98 *o : openings) {
      // A door has a U-value but no air gap, so the window checks below do not apply to it.
      if (o->getWindowRooflightDoorElement() == id_SolidDoor) {
        EXPECT_DOUBLE_EQ(o->getGlassUvalue(), 1.4);
        EXPECT_EQ(o->getAirGapCode(), id_UndefinedGlasSpace);
        continue;
      }
      EXPECT_EQ(o->getWindowRooflightDoorElement(), id_Window);
      EXPECT_DOUBLE_EQ(o->getGlassUvalue(), 1.4); // from 10.4 the U-value is field 16
      EXPECT_EQ(o->getAirGapCode(), id_16mm);
      EXPECT_EQ(o->AirGapDescription, "16.0");
    }
  }
}

// Flat 2 lies above Flat 1, and following the rooms below raises the storey count to 2. Its area
// of 32 is therefore stored at index 5 and not at index 2, where the area of Flat 1 goes.
TEST_F(LoadIESV99, RoomsBelowGiveTheStoreysAndPartyFlags) {
  auto d = Import(TextExport(), "Flat 2");
  EXPECT_EQ(d->GetSAP_Data()->NumberOfStoreys, 2);
  EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zFloorAreaV98[5], 32);
  EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zFloorAreaV98[2], 0);
  EXPECT_TRUE(d->getAB(17));
  const auto floors = OfType(*d, id_PartyFloor);
  ASSERT_EQ(floors.size(), 2u);
  // Relative storey 1 is the level above the lowest one, which matches the count of 2.
  for (const TElement *f : floors)
    EXPECT_EQ(f->RelativeStorey, 1);
  const auto roofs = OfType(*d, id_PitchedRoofsInsuBetweenJoist);
  ASSERT_EQ(roofs.size(), 1u);
  ASSERT_EQ(roofs[0]->GlassCollection->Count(), 1);
  const auto *rooflight = static_cast<TGlassElementV98 *>(roofs[0]->GlassCollection->Objects(0));
  EXPECT_EQ(rooflight->getWindowRooflightDoorElement(), id_RLightDblUnder70);
  EXPECT_EQ(rooflight->getAirGapCode(), id_12mm); // 12, already in millimetres
  EXPECT_DOUBLE_EQ(rooflight->getGlassUvalue(), 1.7);
}

TEST_F(LoadIESV99, ACycleOfRoomsBelowEnds) {
  const QString file = TextExport();
  // The edit turns a party wall record into a floor above R3, which closes the loop. Following the
  // rooms below without a stop would then not end.
  QByteArray der = ReadBytes(Path("apache/B.DER"));
  // The bedroom is also above Flat 2's living room, which is above it.
  der.replace("P,PW1,x,7.5,R4", "F,PF1,x,12,R3");
  WriteBytes(Path("apache/B.DER"), der);
  auto d = Import(file, "Flat 1");
  // The bounds leave open how far round the loop the count goes before it stops.
  EXPECT_LE(d->GetSAP_Data()->NumberOfStoreys, 3);
  // Without the edit Flat 1 has one storey, so the lower bound also shows that the replacement
  // found its text and took effect.
  EXPECT_GE(d->GetSAP_Data()->NumberOfStoreys, 2);
}

// Merging adds areas up and loses none, so each row totals 30.5. Option 1 joins 3 and 10.5 into
// 13.5, and option 2 joins the 9 as well, giving 22.5. The wall of 8 and the container of 0 stay
// separate under each option.
TEST_F(LoadIESV99, ConsolidationOfTextElements) {
  struct Case {
    int Option;
    std::vector<double> Walls;
  } cases[] = {{0, {0, 3, 8, 9, 10.5}}, {1, {0, 8, 9, 13.5}}, {2, {0, 8, 22.5}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Option);
    // Set before the import, because the elements are merged while the file is being loaded.
    IESImportSettings().ConsolidationOption = c.Option;
    auto d = Import(TextExport(), "Flat 1");
    EXPECT_EQ(SortedAreas(OfType(*d, id_ExposedWall)), c.Walls);
  }
}

TEST_F(LoadIESV99, VersionsOfTheTextExport) {
  struct Case {
    const char *Der;
    const char *Dfa;
    int Result;
    const char *Message;
    double OpaqueU;
    double GlazedU;
  } cases[] = {
      {"DER,4.0", "DFA,11,0", 0, nullptr, 0.25, 1.4},
      {"DER,4.0", "DFA,10,1", 0, nullptr, 0.25, 1.6},
      {"DER,4.0", "DFA,12,0", 0, nullptr, 0.35, 1.4},
      {"DER,4.0", "DFA,10,0", IESRefusedVersion,
       "DFA File version 10.0 is not supported. File must be Version 10.1 or later.", 0, 0},
      {"DER,2.9", "DFA,12,0", IESRefusedVersion,
       "DER File version 2.90 is not supported. File must be Version 3.0 or later.", 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.Der) + " " + c.Dfa);
    // Prompts pile up across rows, so they are cleared to compare the messages of this import
    // alone.
    Prompts.Clear();
    const QString file = TextExport();
    SetFirstLine(Path("apache/B.DER"), c.Der);
    SetFirstLine(Path("apache/B.DFA"), c.Dfa);
    auto d = Import(file, "Flat 1", c.Result);
    // A refusal gives exactly one message and leaves the dwelling empty. The checks after this
    // block index into the element list, so they must be skipped.
    if (c.Message) {
      EXPECT_EQ(Prompts.Texts(), QStringList{c.Message});
      EXPECT_EQ(d->GetElementCollection()->Count(), 0);
      continue;
    }
    EXPECT_DOUBLE_EQ(OfType(*d, id_GroundFloor)[0]->getUvalue(), 0.15);
    // Container walls have an area of 0 and are left out, since the expected U-value is that of
    // the real walls.
    for (const TElement *w : OfType(*d, id_ExposedWall))
      if (w->getNetArea() > 0) {
        EXPECT_DOUBLE_EQ(w->getUvalue(), c.OpaqueU);
      }
    for (const TGlassElementV98 *o : Openings(*d))
      if (o->getWindowRooflightDoorElement() == id_Window) {
        EXPECT_DOUBLE_EQ(o->getGlassUvalue(), c.GlazedU);
      }
  }
  // Missing files read as version 0.
  Prompts.Clear();
  // Both files are missing, yet only the DER message appears: that version is checked first and
  // ends the import.
  auto d = Import(Path("none.mit"), "Flat 1", IESRefusedVersion);
  EXPECT_EQ(
      Prompts.Texts(),
      QStringList{"DER File version 0.00 is not supported. File must be Version 3.0 or later."});
}

// Codes 1 to 3 give the id_Dbl types and 4 to 6 the id_Trp ones. NOGAS counts as air and KRYPTON
// gives the same family as ARGON. Codes outside 1 to 6, such as 0 and 7, give id_zSng whatever the
// gas.
TEST_F(LoadIESV99, GlazingCodesOfTheTextExport) {
  const struct {
    int Pane;
    const char *Gas;
    GlassElementTypesNew Expected;
  } panes[] = {{1, "NOGAS", id_DblAir},
               {2, "AIR", id_DblAirLowEHard},
               {3, "AIR", id_DblAirLowESoft},
               {4, "AIR", id_TrpAir},
               {5, "NOGAS", id_TrpAirLowEHard},
               {6, "AIR", id_TrpAirLowESoft},
               {1, "ARGON", id_DblArgon},
               {2, "KRYPTON", id_DblArgonLowEHard},
               {3, "ARGON", id_DblArgonLowESoft},
               {4, "ARGON", id_TrpArgon},
               {5, "ARGON", id_TrpArgonLowEHard},
               {6, "ARGON", id_TrpArgonLowESoftz},
               {0, "AIR", id_zSng},
               {7, "ARGON", id_zSng}};
  for (const auto &p : panes)
    EXPECT_EQ(IESTextGlazingType(p.Pane, p.Gas), p.Expected) << p.Pane << p.Gas;
  // The metal codes are 2, 3 and 5 with id_PVCU at 4 between them, so they cannot be tested as one
  // range. Unknown and negative codes give the undefined frame.
  const std::pair<int, NewSAPWindowFrames> frames[] = {{0, id_Wood},
                                                       {1, id_Wood},
                                                       {2, id_MetalNoBreak},
                                                       {3, id_MetalNoBreak},
                                                       {5, id_MetalNoBreak},
                                                       {4, id_PVCU},
                                                       {6, id_UndefinedWindowFrame},
                                                       {-1, id_UndefinedWindowFrame}};
  for (const auto &[code, frame] : frames)
    EXPECT_EQ(IESTextFrame(code), frame) << code;
  // Each pair straddles a limit, and the limit itself belongs to the upper band: 8.9 still gives
  // id_6mm while 9 gives id_12mm. Below 5 the gap is undefined, and from 20 it is the other kind.
  const std::pair<double, GlassSpaces> gaps[] = {{4.9, id_UndefinedGlasSpace},
                                                 {5, id_6mm},
                                                 {8.9, id_6mm},
                                                 {9, id_12mm},
                                                 {13.9, id_12mm},
                                                 {14, id_16mm},
                                                 {19.9, id_16mm},
                                                 {20, id_OtherGlassSpace}};
  for (const auto &[mm, gap] : gaps)
    EXPECT_EQ(IESTextGap(mm), gap) << mm;
}

// A glazing or frame code beyond what an integer holds refuses the file with the line it is on;
// the largest integer itself is only an unknown code.
TEST_F(LoadIESV99, ACodeOutOfRangeRefusesTheFileWithItsLine) {
  // In B.DFA the window GL1 has its glazing code in field 12 of line 59 and its frame code in
  // field 4 of line 60; the version is on line 1.
  const struct {
    // Line and Field count from 1, as the error message does, so one is subtracted wherever they
    // index a list. The values include the first integers beyond each end of the 32-bit range,
    // 2147483648 and -2147483649, and numbers that only a floating-point type can hold.
    int Line;
    int Field;
    const char *Value;
  } cases[] = {{59, 12, "1e308"},       {59, 12, "-1e308"},      {59, 12, "2147483648"},
               {59, 12, "-2147483649"}, {60, 4, "4294967296.5"}, {60, 4, "-1e300"},
               {1, 2, "1e308"},         {1, 3, "-2147483649"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Value) + " on line " + std::to_string(c.Line));
    const QString file = TextExport();
    // Splitting at the line feed leaves the carriage return at the end of each line, so joining
    // with a line feed restores the CRLF ends.
    QList<QByteArray> lines = ReadBytes(Path("apache/B.DFA")).split('\n');
    ASSERT_GT(lines.size(), c.Line);
    QList<QByteArray> fields = lines[c.Line - 1].split(',');
    ASSERT_GE(fields.size(), c.Field);
    ASSERT_TRUE(lines[57].startsWith(",GL1,"));
    fields[c.Field - 1] = c.Value;
    lines[c.Line - 1] = fields.join(',');
    WriteBytes(Path("apache/B.DFA"), lines.join('\n'));
    auto d = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
    // This refusal comes as an exception and not as a return code, so the Import helper cannot be
    // used.
    try {
      TLoadIESV99(d.get()).loadIESMITorXMLFile(file, "Flat 1", false);
      ADD_FAILURE() << "the file was read";
    } catch (const EIESImport &e) {
      // The message repeats the value as it was written in the file, for example -1e300, and not a
      // converted number.
      EXPECT_EQ(QString::fromUtf8(e.what()),
                QStringLiteral("The IES export \"%1\" cannot be imported: field %2 of line %3 "
                               "holds \"%4\", which is out of range for a code.")
                    .arg(Path("apache/B.DFA"))
                    .arg(c.Field)
                    .arg(c.Line)
                    .arg(c.Value));
    }
  }
  // The largest integer is read, as an unknown glazing.
  const QString file = TextExport();
  QList<QByteArray> lines = ReadBytes(Path("apache/B.DFA")).split('\n');
  QList<QByteArray> fields = lines[58].split(',');
  fields[11] = "2147483647";
  lines[58] = fields.join(',');
  WriteBytes(Path("apache/B.DFA"), lines.join('\n'));
  auto d = Import(file, "Flat 1");
  // Import has already checked for result 0; this adds that an unknown glazing code does not cost
  // the dwelling its openings.
  EXPECT_FALSE(Openings(*d).empty());
}

TEST_F(LoadIESV99, XmlExportGivesTheFlatWithTheFrameCodeAsGlazing) {
  // The fixture is copied under an upper-case extension, so the XML form must be recognised
  // whatever the case of the file name.
  QFile::copy(Fixture("ies/B.qel"), Path("B.QEL"));
  auto d = Import(Path("B.QEL"), "Flat 1");
  EXPECT_EQ(d->BuildingFaces(), id_NE);
  EXPECT_TRUE(d->getAB(21));
  const auto walls = OfType(*d, id_ExposedWall);
  ASSERT_EQ(walls.size(), 3u);
  for (const TElement *w : walls)
    EXPECT_DOUBLE_EQ(w->HeatCap, 60);
  const auto openings = Openings(*d);
  ASSERT_EQ(openings.size(), 4u);
  // Counting makes sure that the checks inside the loop really ran: three of the four openings
  // must be windows.
  int windows = 0;
  for (const TGlassElementV98 *o : openings) {
    if (o->getWindowRooflightDoorElement() != id_Window)
      continue;
    ++windows;
    // The gap code stays undefined although a figure is kept in the description, unlike the text
    // export, where the same windows get a code.
    EXPECT_EQ(o->getAirGapCode(), id_UndefinedGlasSpace);
    EXPECT_EQ(o->AirGapDescription, "1400.0");
    EXPECT_DOUBLE_EQ(o->getGlassUvalue(), 1.4);
    EXPECT_EQ(o->getSourceOfGlassUvalue(), id_ManufactureDeclaired_SourceOfGlassUvalue);
  }
  EXPECT_EQ(windows, 3);
}

TEST_F(LoadIESV99, ABrokenXmlExportLeavesTheDwellingAsItWas) {
  QByteArray xml = ReadBytes(Fixture("ies/B.qel"));
  // Removes the slope of a ground floor. If the text were not found, the file would load and the
  // failure after the call would report it.
  xml.replace("<slope>180</slope></ground_floor>", "</ground_floor>");
  WriteBytes(Path("B.qel"), xml);
  TSAP_V99_Dwelling d(ActualDER_V98SAPTypes);
  // An element is put in beforehand, so that the final count of 1 shows both that the old content
  // was kept and that nothing from the broken file was added.
  d.GetElementCollection()->AddObject("keep", TElement::NewUndefinedElement(false));
  try {
    TLoadIESV99(&d).loadIESMITorXMLFile(Path("B.qel"), "Flat 1", true);
    ADD_FAILURE() << "accepted";
  } catch (const EIESImport &e) {
    // The message has to name both the missing node and the file, so that the user can find the
    // fault.
    EXPECT_TRUE(e.Text().contains("\"slope\" is missing")) << e.Text().toStdString();
    EXPECT_TRUE(e.Text().contains("B.qel"));
  }
  EXPECT_EQ(d.GetElementCollection()->Count(), 1);
}

// The project creates the dwelling itself, describes it by group and file name, and marks itself
// as changed.
TEST_F(LoadIESV99, ProjectOperationAddsAMarkedDwelling) {
  TUvalueAndSAPProject p;
  EXPECT_EQ(p.xaddIES_MITFileToProject(TextExport(), "Flat 1"), 0);
  ASSERT_EQ(p.BuildingCount(), 1);
  auto *d = dynamic_cast<TSAP_V99_Dwelling *>(p.Building(0));
  // The cast gives null for another kind of building, and the test must stop here because the next
  // lines use the pointer.
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->SAP_981);
  EXPECT_TRUE(d->BuildingDescription.startsWith("Flat 1 in B.mit SAP "));
  EXPECT_TRUE(p.Dirty());
  // The same export is now given a DER version below 3.0. The refusal code must come through the
  // project call, and the count must stay at 1, so no empty dwelling is left behind.
  SetFirstLine(Path("apache/B.DER"), "DER,2");
  EXPECT_EQ(p.xaddIES_MITFileToProject(Path("B.mit"), "Flat 1"), IESRefusedVersion);
  EXPECT_EQ(p.BuildingCount(), 1);
}

} // namespace

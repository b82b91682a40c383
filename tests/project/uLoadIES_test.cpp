// SAP 10 dwellings from an IES XML export: the hand-made two-flat export and small exports built
// in code for one rule each.

#include "IESTestExports.h"
#include "ProjectTestEnv.h"
#include "common.h"
#include "uBuilding.h"
#include "uLoadIES.h"
#include "uUvalueAndSAPProject.h"

#include <cmath>

using namespace iestest;

namespace {

// Import writes the XML to a file, loads it into a new dwelling and hands that back; Elements,
// OfType and Openings then list what the load made. The import settings are one object shared by
// the whole process, so the fixture saves them before a test and puts them back after it.
class LoadIES : public TProjectTestEnv {
protected:
  void SetUp() override {
    TProjectTestEnv::SetUp();
    // Copied before the reset below. With the two lines swapped, TearDown would restore the blank
    // settings and later tests would run on those.
    FSaved = IESImportSettings();
    IESImportSettings() = TIESImportSettings{};
    // Option 0 keeps walls of one construction apart, which the tests that count or index walls
    // rely on. The consolidation test sets its own value over this one.
    IESImportSettings().ConsolidationOption = 0;
  }
  void TearDown() override {
    IESImportSettings() = FSaved;
    TProjectTestEnv::TearDown();
  }
  // Imports the rooms into a new dwelling; the group is "Flat".
  std::unique_ptr<TSAP_10_Dwelling> Import(const QString &Xml, const QString &Group = "Flat") {
    // The name is the same on each call, so a second Import in one test overwrites the first
    // export.
    const QString file = Path(QStringLiteral("export.qel"));
    EXPECT_TRUE(WriteText(file, Xml));
    auto d = std::make_unique<TSAP_10_Dwelling>();
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one. A load that gives another code is therefore recorded as a failure and the
    // dwelling is still returned. A refused export is a different path: it throws EIESImport.
    EXPECT_EQ(TLoadIES(d.get()).loadIESMITorXMLFile(file, Group, false), 0);
    return d;
  }
  // The pointers still belong to the dwelling's collection. Keep the dwelling alive while using
  // them, and fetch them again after a re-import, which replaces the elements.
  static std::vector<TElement *> Elements(const TSAP_10_Dwelling &d) {
    std::vector<TElement *> out;
    for (int i = 0; i < d.GetElementCollection()->Count(); ++i)
      out.push_back(d.GetElementCollection()->Objects(i));
    return out;
  }
  static std::vector<TElement *> OfType(const TSAP_10_Dwelling &d, ElementTypes t) {
    std::vector<TElement *> out;
    for (TElement *e : Elements(d))
      if (e->ElementType == t)
        out.push_back(e);
    return out;
  }
  // Walks the elements in collection order and, within an element, its openings in their own
  // order. The cast is unchecked and holds because the dwellings here are SAP 10 ones.
  static std::vector<TGlassElementSap10 *> Openings(const TSAP_10_Dwelling &d) {
    std::vector<TGlassElementSap10 *> out;
    for (TElement *e : Elements(d))
      for (int i = 0; i < e->GlassCollection->Count(); ++i)
        out.push_back(static_cast<TGlassElementSap10 *>(e->GlassCollection->Objects(i)));
    return out;
  }
  // The default azimuth equals that of Window. A wall and a window made with the defaults in one
  // room therefore belong together, and the window lands in that wall instead of in a container
  // wall.
  static TSurface Wall(const QString &c, double area, double azimuth = 0) {
    return TSurface{QStringLiteral("wall"), c, area, QStringLiteral("EXPOSED"), azimuth, 90};
  }
  static TSurface Window(double area, double azimuth = 0, const QString &c = "G1") {
    return TSurface{QStringLiteral("window"), c, area, QStringLiteral("EXPOSED"), azimuth, 90};
  }
  TIESImportSettings FSaved;
};

TEST_F(LoadIES, TwoFlatExportGivesTwoNamedDwellingsAndCopiesOnASecondImport) {
  const QString file = Path(QStringLiteral("B.qel"));
  ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("ies/B.qel")), file));
  QString chosen = file;
  const QStringList groups = LoadIESRoomList(chosen);
  ASSERT_EQ(groups, (QStringList{"Flat 1", "Flat 2"}));
  TUvalueAndSAPProject p;
  // The first round takes the plain names. The second finds them in use and gets the prefix "Copy
  // 1 of", so two groups in two rounds give four dwellings.
  for (int round = 0; round < 2; ++round)
    for (const QString &g : groups)
      EXPECT_EQ(p.xaddIES_MITFileToProject_SAP10(chosen, g), 0);
  QStringList names;
  for (int i = 0; i < p.BuildingCount(); ++i)
    names << p.Building(i)->BuildingDescription;
  // Sorting makes the comparison independent of the order in which the project holds its
  // buildings; "Copy" comes before "Flat".
  names.sort();
  EXPECT_EQ(names, (QStringList{"Copy 1 of Flat 1 in B.qel SAP 10.00 Dwelling",
                                "Copy 1 of Flat 2 in B.qel SAP 10.00 Dwelling",
                                "Flat 1 in B.qel SAP 10.00 Dwelling",
                                "Flat 2 in B.qel SAP 10.00 Dwelling"}));
  EXPECT_TRUE(p.Dirty());
  auto *flat1 =
      static_cast<TSAP_10_Dwelling *>(p.FindBuilding("Flat 1 in B.qel SAP 10.00 Dwelling"));
  ASSERT_TRUE(flat1);
  EXPECT_TRUE(flat1->getAB(27));
  // With eight sectors of 45 degrees centred on the compass points, north ends at 22.5 degrees, so
  // 22.6 is just inside north-east.
  EXPECT_EQ(flat1->BuildingFaces(), id_NE); // 22.6 degrees
  // Flat 1: living room 20 m2, ground storey of 32 m2 at 2.5 m, below Flat 2.
  const TSAP_Data &data = *flat1->GetSAP_Data();
  EXPECT_EQ(data.NumberOfStoreys, 1);
  EXPECT_DOUBLE_EQ(data.LivingArea, 20);
  // The storey arrays are not indexed by storey number. The tests here find storey 0 at index 2,
  // storey 1 at index 5 and storey 2 at index 6.
  EXPECT_DOUBLE_EQ(data.zFloorAreaV98[2], 32);
  EXPECT_DOUBLE_EQ(data.zRoomHeightV98[2], 2.5);
  EXPECT_TRUE(flat1->getAB(21));
  EXPECT_EQ(OfType(*flat1, id_PartyCeiling).size(), 2u);
  EXPECT_EQ(OfType(*flat1, id_PartyWall).size(), 1u);
  EXPECT_EQ(OfType(*flat1, id_InternalWall).size(), 2u);
  EXPECT_EQ(OfType(*flat1, id_GroundFloor).size(), 2u);
  const auto walls = OfType(*flat1, id_ExposedWall);
  // ASSERT stops the test here if the count is wrong, since the lines below index the vector.
  ASSERT_EQ(walls.size(), 3u);
  // The text is the description of the construction, a comma and the name of the room. A
  // construction that is not found leaves the first part empty and the comma in place.
  EXPECT_EQ(walls[0]->Description, "Cavity wall, Flat 1 Living");
  EXPECT_DOUBLE_EQ(walls[0]->getUvalue(), 0.25);
  EXPECT_DOUBLE_EQ(walls[0]->HeatCap, 60);
  EXPECT_EQ(walls[0]->IES_DFAFileElementID, "EW1");
  // Two windows of GL1 in one wall, the door in the other, one window in the bedroom.
  EXPECT_EQ(walls[0]->GlassCollection->Count(), 2);
  EXPECT_EQ(walls[1]->GlassCollection->Count(), 1);
  EXPECT_EQ(walls[2]->GlassCollection->Count(), 1);
  EXPECT_EQ(flat1->SAP_10_Data()->SAP10_OpeningTypes().size(), 2u); // GL1 and the door
  // Flat 2 is on storey 1 over Flat 1, with a rooflight in its roof.
  auto *flat2 =
      static_cast<TSAP_10_Dwelling *>(p.FindBuilding("Flat 2 in B.qel SAP 10.00 Dwelling"));
  ASSERT_TRUE(flat2);
  // The count follows the highest storey number, not the storeys the flat occupies: rooms on
  // storey 1 alone give 1 + 1 = 2.
  EXPECT_EQ(flat2->GetSAP_Data()->NumberOfStoreys, 2);
  EXPECT_DOUBLE_EQ(flat2->GetSAP_Data()->zFloorAreaV98[5], 32);
  EXPECT_TRUE(flat2->getAB(17));
  const auto partyFloors = OfType(*flat2, id_PartyFloor);
  ASSERT_EQ(partyFloors.size(), 2u);
  for (TElement *e : partyFloors)
    EXPECT_EQ(e->RelativeStorey, 1);
  const auto roofs = OfType(*flat2, id_PitchedRoofsInsuBetweenJoist);
  ASSERT_EQ(roofs.size(), 1u);
  ASSERT_EQ(roofs[0]->GlassCollection->Count(), 1);
  auto *rooflight = static_cast<TGlassElementSap10 *>(roofs[0]->GlassCollection->Objects(0));
  EXPECT_EQ(rooflight->SAP10_OpeningType()->OpeningTypeCode(), otcRoofLight);
  EXPECT_EQ(rooflight->FaceOfBuilding(), NewBuildingOrientations(10));
}

TEST_F(LoadIES, OpeningSidesMultiplyToTheArea) {
  // The side is that of a square of the given area, in whole millimetres: the root of 2.0 is
  // 1.41421 m, which gives 1414.
  EXPECT_EQ(IESOpeningSideMm(2.0), 1414);
  EXPECT_EQ(IESOpeningSideMm(1.0), 1000);
  EXPECT_EQ(IESOpeningSideMm(0), 0);
  // A negative area gives 0 as well, so no root of a negative number reaches the conversion to an
  // integer.
  EXPECT_EQ(IESOpeningSideMm(-1), 0);
  auto d = Import(ExportXml({TRoom{"R1", "Flat", 0, 20, 50, 0, {Wall("W1", 10), Window(2.0)}}}));
  const auto o = Openings(*d);
  ASSERT_EQ(o.size(), 1u);
  // The area is the 2.0 of the export and not the product of the rounded sides, which would be
  // 1.414 x 1.414 = 1.999396.
  EXPECT_DOUBLE_EQ(o[0]->Area(), 2.0);
  EXPECT_EQ(o[0]->getmmWindowWidth(false), 1414);
  EXPECT_EQ(o[0]->getmmWindowHeight(false), 1414);
  EXPECT_EQ(o[0]->Name(), "1");
  EXPECT_EQ(o[0]->Overshading(), 2);
}

// The height of a room is its volume over its floor area. R1 has 10 / 8 = 1.25 m and is left out
// in both cases. R2 has the same 1.25 m in the first case and 20 / 8 = 2.5 m in the second, where
// it alone makes up the storey.
TEST_F(LoadIES, RoomsLowerThanOneAndAHalfMetresAddNothingToTheStoreys) {
  struct Case {
    double Volume;
    double Area;
  } cases[] = {{10, 0}, {20, 8}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Volume);
    auto d = Import(ExportXml(
        {TRoom{"R1", "Flat", 0, 8, 10, 6, {}}, TRoom{"R2", "Flat", 0, 8, c.Volume, 0, {}}}));
    EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zFloorAreaV98[2], c.Volume == 10 ? 0 : 8);
    EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zRoomHeightV98[2], c.Volume == 10 ? 0 : 2.5);
    // The figure is the whole floor area of 8 and not the 6 that R1 carries.
    EXPECT_DOUBLE_EQ(d->GetSAP_Data()->LivingArea, 8); // counted however low the room
  }
}

TEST_F(LoadIES, StoreysFourAndAboveShareTheExtraStoreyInputs) {
  // Storey 5 is listed before storey 4, which tells the storey of the last room apart from the
  // highest one. R3 on storey 2 must stay out of the shared inputs.
  auto d = Import(
      ExportXml({TRoom{"R1", "Flat", 5, 10, 30, 0, {}}, TRoom{"R2", "Flat", 4, 20, 50, 0, {}},
                 TRoom{"R3", "Flat", 2, 15, 45, 0, {}}}));
  // R1 and R2 together: 10 + 20 = 30 m2 of floor and 30 + 50 = 80 m3 of volume. The height on the
  // next line is the total volume over the total area, about 2.67 m, not a mean of the two room
  // heights.
  EXPECT_DOUBLE_EQ(d->getAR(25), 30);
  EXPECT_DOUBLE_EQ(d->getAR(26), 80.0 / 30);
  EXPECT_EQ(d->getAI(53), 4); // the last such room
  // Storey 5 is the highest, so the count is 6 although just three storeys have rooms.
  EXPECT_EQ(d->GetSAP_Data()->NumberOfStoreys, 6);
  EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zFloorAreaV98[6], 15);
  EXPECT_DOUBLE_EQ(d->GetSAP_Data()->zRoomHeightV98[6], 3);
}

TEST_F(LoadIES, ConsolidationMergesWallsOfOneConstruction) {
  // R1: two W1 walls and one holding a window; R2: one W1 wall.
  const QString xml = ExportXml(
      {TRoom{"R1",
             "Flat",
             0,
             20,
             50,
             0,
             {Wall("W1", 5, 0), Wall("W1", 6, 1.5708), Wall("W1", 7, 3.14159), Window(1, 3.14159)}},
       TRoom{"R2", "Flat", 0, 20, 50, 0, {Wall("W1", 4, 0), Wall("W2", 3, 0)}}});
  // Option 1 merges within a room: 5 + 6 = 11 in R1, while the 4 of R2 stays apart. Option 2
  // merges across rooms: 5 + 6 + 4 = 15. Under both, the wall of 7 keeps to itself because it
  // holds the window, and W2 is another construction. Azimuth does not hold walls apart, as the
  // walls of 5 and 6 face different ways.
  struct Case {
    int Option;
    std::vector<double> Areas; // exposed walls, in collection order
  } cases[] = {
      {0, {5, 6, 7, 4, 3}},
      {1, {11, 7, 4, 3}},
      {2, {15, 7, 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Option);
    IESImportSettings().ConsolidationOption = c.Option;
    auto d = Import(xml);
    std::vector<double> areas;
    for (TElement *e : OfType(*d, id_ExposedWall))
      areas.push_back(e->getNetArea());
    EXPECT_EQ(areas, c.Areas);
    EXPECT_EQ(Openings(*d).size(), 1u);
  }
}

TEST_F(LoadIES, AnOpeningWithoutAMatchingWallGetsAContainerWall) {
  // The window's azimuth of 1.0 differs from the wall's 0, so W1 cannot take it although both are
  // in the same room.
  auto d =
      Import(ExportXml({TRoom{"R1", "Flat", 0, 20, 50, 0, {Wall("W1", 10, 0), Window(1.2, 1.0)}}}));
  const auto walls = OfType(*d, id_ExposedWall);
  ASSERT_EQ(walls.size(), 2u);
  // Told apart by its opening, so the test does not fix which of the two walls comes first.
  const TElement *container = walls[0]->GlassCollection->Count() ? walls[0] : walls[1];
  EXPECT_EQ(container->Description, "Container wall for ");
  // With no area and no U-value the container adds no wall heat loss; it is there to hold the
  // opening.
  EXPECT_DOUBLE_EQ(container->getUserEnteredArea(), 0);
  EXPECT_DOUBLE_EQ(container->getUvalue(), 0);
  EXPECT_EQ(container->GlassCollection->Count(), 1);
}

TEST_F(LoadIES, GlazedConstructionCodes) {
  // The gap is in metres and matches 6 mm and 12 mm exactly, or anything from 16 mm up: 0.014 and
  // 0.01 give no gap type, while 0.02 counts as 16 mm or more. Glazing codes outside the known
  // ones, "7" and "double", fall back to single glazing, and frame codes "6" and "x" to an
  // undefined frame.
  struct Case {
    const char *Glazing;
    const char *Frame;
    const char *Gap;
    TSAP10_GlazingType Type;
    TSAP10_FrameType FrameType;
    TSAP10_GlazingGapType GapType;
  } cases[] = {
      {"1", "0", "0.006", sgtDouble, ft_Wood, ggt6mm},
      {"2", "1", "0.012", sgtDouble_low_Ehard_0_2, ft_Wood, ggt12mm},
      {"3", "2", "0.014", sgtDouble_low_E_soft_0_1, ft_MetalNoBreak, ggtNone},
      {"6", "3", "0.016", sgtDouble_low_E_soft_0_1, ft_MetalNoBreak, ggt16mmOrMore},
      {"4", "4", "0.02", sgtTriple, ft_PVCU, ggt16mmOrMore},
      {"5", "5", "0", sgtTriple_low_E_hard_0_2, ft_MetalNoBreak, ggtNone},
      {"7", "6", "0.01", sgtSingle, ft_UndefinedWindowFrame, ggtNone},
      {"double", "x", "0.012", sgtSingle, ft_UndefinedWindowFrame, ggt12mm},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Glazing);
    auto d = Import(ExportXml({TRoom{"R1", "Flat", 0, 20, 50, 0, {Wall("W1", 10), Window(1)}}},
                              StandardOpaque(), Glazed("G1", 1.2, c.Glazing, c.Frame, c.Gap)));
    const auto &types = d->SAP_10_Data()->SAP10_OpeningTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->SAP10_GlazingTypeObject()->SAP10_GlazingType(), c.Type);
    EXPECT_EQ(types[0]->FrameType(), c.FrameType);
    EXPECT_EQ(types[0]->GlazingGapType(), c.GapType);
    EXPECT_DOUBLE_EQ(types[0]->UValue(), 1.2);
    EXPECT_EQ(types[0]->DataSource(), odscSaptable);
    EXPECT_EQ(types[0]->IesImportName(), "G1");
  }
}

TEST_F(LoadIES, OpeningsOfOneConstructionShareAType) {
  auto d =
      Import(ExportXml({TRoom{"R1",
                              "Flat",
                              0,
                              20,
                              50,
                              0,
                              {Wall("W1", 10), Window(1), Window(2), Window(1.5, 0, "G2"),
                               TSurface{"door", "D1", 1.9, "EXPOSED", 0, 90},
                               TSurface{"rooflight", "G2", 0.8, "EXPOSED", 0, 30}}}},
                       StandardOpaque(),
                       Glazed("G1", 1.4, "1", "4", "0.012") + Glazed("G2", 1.1, "4", "1", "0.02")));
  const auto &types = d->SAP_10_Data()->SAP10_OpeningTypes();
  ASSERT_EQ(types.size(), 3u); // G1, G2 (first made by a window), D1
  EXPECT_EQ(types[0]->Name(), "Windows (1)");
  EXPECT_EQ(types[1]->IesImportName(), "G2");
  // The rooflight is also of G2. Types are looked up by construction, so it shares this one and
  // leaves its kind as the window set it.
  EXPECT_EQ(types[1]->OpeningTypeCode(), otcWindow);
  // The door's type has no glazing or gap whatever was looked up before it, and the frame of a
  // door's type made anew (the one its document reads back), not an undefined one.
  EXPECT_EQ(types[2]->OpeningTypeCode(), otcSolidDoor);
  EXPECT_EQ(types[2]->FrameType(), ft_Unknown);
  EXPECT_EQ(types[2]->GlazingGapType(), ggtNone);
  EXPECT_EQ(types[2]->SAP10_GlazingTypeObject()->SAP10_GlazingType(), sgtNotApplicable);
  EXPECT_DOUBLE_EQ(types[2]->UValue(), 1.5);
  // The number in the name runs per kind of opening: this is the third type of the dwelling but
  // the first for doors.
  EXPECT_EQ(types[2]->Name(), "Doors (1)");
  // Five openings share the three types, as G1 serves two windows and G2 a window and the
  // rooflight.
  EXPECT_EQ(Openings(*d).size(), 5u);
}

TEST_F(LoadIES, AnUnknownConstructionClearsEveryValue) {
  // The known W2 comes before the unknown code. Values left over from its lookup would show up in
  // the second wall.
  auto d =
      Import(ExportXml({TRoom{"R1", "Flat", 0, 20, 50, 0, {Wall("W2", 10), Wall("NOPE", 4, 1)}}}));
  const auto walls = OfType(*d, id_ExposedWall);
  ASSERT_EQ(walls.size(), 2u);
  const TElement *unknown = walls[0]->IES_DFAFileElementID == "NOPE" ? walls[0] : walls[1];
  EXPECT_DOUBLE_EQ(unknown->getUvalue(), 0);
  EXPECT_DOUBLE_EQ(unknown->HeatCap, 0);
  EXPECT_EQ(unknown->Description, ", R1 room");
}

TEST_F(LoadIES, SurfaceKindsBecomeTheirElements) {
  // R2 is a room of the same group, so the partition towards it is internal. No room R9 exists in
  // the export, and the ceiling towards it becomes a party ceiling.
  auto d = Import(ExportXml(
      {TRoom{"R1",
             "Flat",
             0,
             20,
             50,
             0,
             {TSurface{"partition", "W1", 5, "R2", 0, 90, true},
              TSurface{"ceiling", "W1", 6, "R9", 0, 0}, TSurface{"floor", "F1", 7, "", 0, 180},
              TSurface{"ground_floor", "F1", 20, "EXPOSED", 0, 180},
              TSurface{"wall", "W1", 3, "R2", 0, 90}}},
       TRoom{"R2", "Flat", 0, 20, 50, 0, {}}}));
  EXPECT_EQ(OfType(*d, id_InternalWall).size(), 1u);
  EXPECT_EQ(OfType(*d, id_PartyCeiling).size(), 1u);
  EXPECT_EQ(OfType(*d, id_PartyFloor).size(), 1u); // no adjacency: party by its kind alone
  EXPECT_EQ(OfType(*d, id_GroundFloor).size(), 1u);
  EXPECT_EQ(Elements(*d).size(), 4u); // a wall that is not exposed makes nothing
  // The party floor's room is not a room of the export: its storey stays.
  EXPECT_EQ(OfType(*d, id_PartyFloor)[0]->RelativeStorey, 0);
}

TEST_F(LoadIES, RefusedExportsNameTheFileAndNodeAndChangeNothing) {
  // The cases below edit a copy, since QString::replace changes the string in place. It replaces
  // each occurrence, so "glazed>" renames both the opening and the closing tag; the XML stays well
  // formed and the refusal is about the missing node, not about parsing.
  const QString good = ExportXml({TRoom{"R1", "Flat", 0, 20, 50, 0, {Wall("W1", 10), Window(1)}}});
  struct Case {
    const char *Name;
    QString Xml;
    const char *Expected;
  } cases[] = {
      {"no orientation", QString(good).replace("<orient_angle>0</orient_angle>", ""),
       "\"orient_angle\" is missing in \"export\""},
      {"no rooms", QString(good).replace("<rooms>", "<roomz>").replace("</rooms>", "</roomz>"),
       "\"rooms\""},
      {"no glazed", QString(good).replace("glazed>", "glazd>"), "\"glazed\""},
      {"no opaque", QString(good).replace("opaque>", "opake>"), "\"opaque\""},
      {"no constructions", QString(good).replace("constructions>", "c>"), "\"constructions\""},
      {"surface without area", QString(good).replace("<net_area>10</net_area>", ""),
       "\"net_area\" is missing in \"export/rooms/R1/external/wall\""},
      {"room without volume", QString(good).replace("<volume>50</volume>", ""), "\"volume\""},
      {"glazing without gap", QString(good).replace("<glazing_gap>0.012</glazing_gap>", ""),
       "\"glazing_gap\""},
      {"not XML", QStringLiteral("<export><rooms>"), "export.qel"},
      {"a DOCTYPE", QStringLiteral("<!DOCTYPE x [<!ENTITY a \"b\">]>") + good, "DOCTYPE"},
      {"no rooms of the group", QString(good).replace(">Flat<", ">House<"), "\"Flat\""},
      {"negative area", QString(good).replace("<net_area>10</net_area>", "<net_area>-1</net_area>"),
       "negative"},
  };
  const QString file = Path(QStringLiteral("export.qel"));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(WriteText(file, c.Xml));
    auto d = std::make_unique<TSAP_10_Dwelling>();
    // A marker element and a fixed orientation, set before the load. If the loader cleared or
    // filled the dwelling before it had checked the whole export, the checks after the catch would
    // see it.
    d->GetElementCollection()->AddObject("keep", TElement::NewUndefinedElement(false));
    d->SetBuildingFaces(id_S);
    try {
      // Called in replacing mode, the one that would remove the marker element on success.
      TLoadIES(d.get()).loadIESMITorXMLFile(file, "Flat", true);
      ADD_FAILURE() << "accepted";
    } catch (const EIESImport &e) {
      EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.Expected))) << e.Text().toStdString();
    }
    EXPECT_EQ(d->GetElementCollection()->Count(), 1);
    EXPECT_EQ(d->BuildingFaces(), id_S);
    EXPECT_TRUE(d->SAP_10_Data()->SAP10_OpeningTypes().empty());
  }
}

TEST_F(LoadIES, ReImportTakesTheExportsOneGroupAndReplacesTheElements) {
  const QString xml = ExportXml({TRoom{"R1", "Flat 9", 0, 20, 50, 0, {Wall("W1", 10), Window(1)}},
                                 TRoom{"R2", "OTHER", 0, 20, 50, 0, {Wall("W1", 10)}}});
  auto d = Import(xml, "Flat 9");
  ASSERT_EQ(Elements(*d).size(), 1u);
  // An area the export does not hold. Reading 10 again after the re-import proves that the element
  // was replaced and not kept.
  Elements(*d)[0]->SetArea(99);
  ASSERT_TRUE(WriteText(Path("export.qel"), xml));
  // With an empty group name the loader takes the one group in the export. The room marked "OTHER"
  // does not count as a second group, and its wall is not imported.
  EXPECT_EQ(TLoadIES(d.get()).loadIESMITorXMLFile(Path("export.qel"), QString(), true), 0);
  ASSERT_EQ(Elements(*d).size(), 1u);
  EXPECT_DOUBLE_EQ(Elements(*d)[0]->getNetArea(), 10);
  EXPECT_EQ(Openings(*d).size(), 1u);
  // The opening type of the first import is found again, not made twice.
  EXPECT_EQ(d->SAP_10_Data()->SAP10_OpeningTypes().size(), 1u);
  // An export of two groups is not re-imported into one dwelling.
  const QString two = ExportXml({TRoom{"R1", "A", 0, 20, 50, 0, {Wall("W1", 10)}},
                                 TRoom{"R2", "B", 0, 20, 50, 0, {Wall("W1", 10)}}});
  ASSERT_TRUE(WriteText(Path("export.qel"), two));
  EXPECT_THROW(TLoadIES(d.get()).loadIESMITorXMLFile(Path("export.qel"), QString(), true),
               EIESImport);
  // The refusal comes before the old elements are removed, so the dwelling still has its wall.
  EXPECT_EQ(Elements(*d).size(), 1u);
}

TEST_F(LoadIES, AnUnreadableExportAddsNoDwelling) {
  TUvalueAndSAPProject p;
  ASSERT_TRUE(WriteText(Path("bad.qel"), "<export/>"));
  EXPECT_THROW(p.xaddIES_MITFileToProject_SAP10(Path("bad.qel"), "Flat"), EIESImport);
  // The dwelling joins the project after a successful read, so the exception leaves the project
  // empty and not marked as changed.
  EXPECT_EQ(p.BuildingCount(), 0);
  EXPECT_FALSE(p.Dirty());
}

TEST_F(LoadIES, WithoutARoomGroupTheDescriptionIsAsked) {
  const QString xml = ExportXml({TRoom{"R1", "Flat", 0, 20, 50, 0, {Wall("W1", 10)}}});
  ASSERT_TRUE(WriteText(Path("e.qel"), xml));
  TUvalueAndSAPProject p;
  // Restored by hand further down. The checks in between are EXPECTs, because a failing ASSERT
  // would leave the test early with QuietMode still off for the tests that follow.
  const bool quiet = QuietMode;
  QuietMode = false;
  Prompts.QueueInput("");
  EXPECT_EQ(p.xaddIES_MITFileToProject_SAP10(Path("e.qel"), QString()), -1); // cancelled
  EXPECT_EQ(p.BuildingCount(), 0);
  Prompts.QueueInput("");
  Prompts.QueueInput("My flat");
  EXPECT_EQ(p.xaddIES_MITFileToProject_SAP10(Path("e.qel"), QString()), 0);
  QuietMode = quiet;
  ASSERT_EQ(p.BuildingCount(), 1);
  // The typed text is used as it stands, without the file name and "SAP 10.00 Dwelling" that a
  // named group gets.
  EXPECT_EQ(p.Building(0)->BuildingDescription, "My flat");
}

} // namespace

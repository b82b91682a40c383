// Rooms and surfaces of IES exports in both forms: what kind of element or opening each
// surface becomes, its orientation, and the room values.

#include "uIESRecords.h"
#include "uIESRoomGroups.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// Builds one surface or room at a time in memory and compares what the record classes derive from
// it with tables of expected values. XML input goes through SurfaceXml and Parse, while text input
// is a comma-separated line or a list of lines handed straight to the record constructors. The
// surface tests feed the same facts to both forms and expect equal answers. The text room test
// also switches the field layout, which is shared state, so it resets the layout before and after
// use.
QDomElement Parse(QDomDocument &Doc, const QString &Xml) {
  EXPECT_TRUE(Doc.setContent(Xml));
  return Doc.documentElement();
}

// A null Adjacency leaves the node out altogether, while an empty string that is not null would
// still write an empty node. The area is fixed at 2.5, which the area checks rely on. The first
// arg call fills %1 and %2 together, so the two numbers that follow land in %3 and %4.
QString SurfaceXml(const QString &Kind, const QString &Adjacency, double Azimuth, double Slope) {
  QString adj =
      Adjacency.isNull()
          ? QString()
          : QStringLiteral("<adjacency_condition>%1</adjacency_condition>").arg(Adjacency);
  return QStringLiteral("<%1><construction_id>C</construction_id><net_area>2.5</net_area>%2"
                        "<azimuth>%3</azimuth><slope>%4</slope></%1>")
      .arg(Kind, adj)
      .arg(Azimuth)
      .arg(Slope);
}

TEST(IESRecords, OrientationOfSurfaces) {
  struct Case {
    double Azimuth; // [rad]
    double Slope;
    int Expected;
  } cases[] = {{3.14159, 90, 5}, {3.14159, 45, 10}, {0, 90, 1},       {0.3926, 90, 1},
               {0.3928, 90, 2},  {1.5708, 70, 3},   {4.71239, 90, 7}, {6.2, 90, 1}};
  for (const Case &c : cases) {
    QDomDocument doc;
    const TIESXMLRoomElement s(Parse(doc, SurfaceXml("wall", "EXPOSED", c.Azimuth, c.Slope)),
                               false);
    EXPECT_EQ(s.getQELOrientation(), c.Expected) << c.Azimuth << " " << c.Slope;
  }
  // The text export gives degrees.
  EXPECT_EQ(TIESRoomElement("W,C,x,4,EXPOSED,x,180,90").getQELOrientation(), 5);
  EXPECT_EQ(TIESRoomElement("W,C,x,4,EXPOSED,x,180,45").getQELOrientation(), 10);
}

// Each row is built twice, as an XML node and as a text line, and both must give the same kinds.
// Only the XML constructor is told whether the surface is internal; the text record has to find
// that from its adjacency field, where INTERNAL and 12 count as internal and R2 does not.
TEST(IESRecords, KindsOfSurfaces) {
  struct Case {
    const char *Kind;
    const char *Letter;
    const char *Adjacency; // nullptr: no node
    bool Internal;
    double Slope;
    int Opaque; // element type of the one opaque test that holds, 0 for none
    int Glass;  // opening kind when exposed glass, else 0
    int SAP10;  // opening type code
  } cases[] = {
      {"wall", "W", "EXPOSED", false, 90, id_ExposedWall, 0, 0},
      {"roof", "R", "TOFFSET", false, 0, id_PitchedRoofsInsuBetweenJoist, 0, 0},
      {"ground_floor", "S", "TPROFILE", false, 180, id_GroundFloor, 0, 0},
      {"wall", "W", "R2", false, 90, 0, 0, 0},
      {"partition", "P", "R2", false, 90, id_PartyWall, 0, 0},
      {"floor", "F", nullptr, false, 180, id_PartyFloor, 0, 0},
      {"ceiling", "C", "R2", false, 0, id_PartyCeiling, 0, 0},
      // Internal and also party-like: internal.
      {"ceiling", "C", "INTERNAL", true, 0, id_InternalCeiling, 0, 0},
      {"floor", "F", "12", true, 180, id_InternalFloor, 0, 0},
      {"partition", "P", "INTERNAL", true, 90, id_InternalWall, 0, 0},
      {"window", "G", "EXPOSED", false, 90, 0, id_Window, otcWindow},
      {"door", "D", "EXPOSED", false, 90, 0, id_SolidDoor, otcSolidDoor},
      {"rooflight", "L", "EXPOSED", false, 30, 0, id_RLightDblUnder70, otcRoofLight},
      {"rooflight", "L", "EXPOSED", false, 80, 0, id_RLightDblOver70, otcRoofLight},
      {"window", "G", "R2", false, 90, 0, 0, otcWindow},
      {"shade", "X", "EXPOSED", false, 90, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " " + (c.Adjacency ? c.Adjacency : "(none)"));
    QDomDocument doc;
    const TIESXMLRoomElement x(
        Parse(doc, SurfaceXml(c.Kind, c.Adjacency ? QString(c.Adjacency) : QString(), 0, c.Slope)),
        c.Internal);
    // The text fields run letter, construction, a filler, area, adjacency, a filler, azimuth in
    // degrees and slope. A missing adjacency becomes an empty field here, because the position of
    // the later fields must not shift.
    const TIESRoomElement t(QStringLiteral("%1,C,x,2.5,%2,x,0,%3")
                                .arg(c.Letter, c.Adjacency ? c.Adjacency : "")
                                .arg(c.Slope));
    for (const TIESSurfaceFacts &f : {x.Facts(), t.Facts()}) {
      // The order matters: a surface can pass the internal and the party test at once, and
      // internal has to win. A wall next to R2 passes none of the three and gives 0.
      const int opaque = f.isOpaqueInternal()  ? f.getQELInternalElemetType()
                         : f.isOpaqueParty()   ? f.getQELPartElemetType()
                         : f.isOpaqueExposed() ? f.getQELElemetType()
                                               : 0;
      EXPECT_EQ(opaque, c.Opaque);
      // The glass kind is asked for only when the glass is exposed, so a window next to R2 gives 0
      // here and yet keeps its opening code in the next check. Slope changes the kind of a
      // rooflight, 30 against 80, but not its code.
      EXPECT_EQ(f.isGlassExposed() ? int(f.getQELGlassElemetType()) : 0, c.Glass);
      EXPECT_EQ(f.getQELSAP10OpeningType(), c.SAP10);
    }
    EXPECT_EQ(x.getElementID(), "C");
    EXPECT_DOUBLE_EQ(t.getArea(), 2.5);
    EXPECT_DOUBLE_EQ(x.getArea(), 2.5);
  }
}

// A missing storey reads as 0 and one that is not a number as -1. Room types 0, 3 and 6 are
// included, 1 and the unreadable x are not, and of these only 6 is a living area.
TEST(IESRecords, XmlRooms) {
  struct Case {
    const char *Storey; // nullptr: no node
    int ExpectedStorey;
    const char *Type;
    bool Included;
    bool Living;
  } cases[] = {{nullptr, 0, "0", true, false},
               {"2", 2, "3", true, false},
               {"upper", -1, "6", true, true},
               {"1", 1, "1", false, false},
               {"0", 0, "x", false, false}};
  for (const Case &c : cases) {
    QDomDocument doc;
    const QString storey =
        c.Storey ? QStringLiteral("<storey>%1</storey>").arg(c.Storey) : QString();
    // The tag name of the node, R7, serves as the room id. Volume over floor area gives the
    // height, 20 / 8 = 2.5.
    const TIESXMLRoom r(
        Parse(doc, QStringLiteral("<R7><name>Kitchen</name><room_group>Flat 1</room_group>"
                                  "<room_type>%1</room_type><floor_area>8</floor_area>"
                                  "<volume>20</volume>%2<external>%3</external></R7>")
                       .arg(c.Type, storey, SurfaceXml("wall", "EXPOSED", 0, 90))));
    EXPECT_EQ(r.Storey, c.ExpectedStorey);
    EXPECT_EQ(r.IncludeInSAP(), c.Included);
    EXPECT_EQ(r.IsLivingArea(), c.Living);
    EXPECT_EQ(r.getRoomId(), "R7");
    EXPECT_EQ(r.getUserRoomName(), "Kitchen");
    EXPECT_EQ(r.getGroupNameAKATheDwellingThisRoomBelongsTo(), "Flat 1");
    EXPECT_DOUBLE_EQ(r.getRoomHeight(), 2.5);
    EXPECT_FALSE(r.IsPartyRoom);
  }
  // With no floor area the height is 0 instead of the result of a division by zero.
  QDomDocument doc;
  const TIESXMLRoom flat(Parse(doc, "<R><floor_area>0</floor_area><volume>20</volume></R>"));
  EXPECT_DOUBLE_EQ(flat.getRoomHeight(), 0);
}

TEST(IESRecords, TextRooms) {
  // Starts from the default layout, whatever an earlier test left behind.
  ResetIESTextExportFields();
  // Volume is at index 0, floor area at 2 and room type at 6, so the height is 30 / 12 = 2.5. The
  // group name is put at both 30 and 33, with different values, to show which layout is in force.
  QStringList data(40, QStringLiteral("0"));
  data[0] = "30";
  data[2] = "12";
  data[6] = "6";
  data[30] = " Flat 3 ";
  data[33] = "Flat 5";
  const TIESRoom r({"ROOM, R12 ", "x", " Lounge ,y", data.join(u','), "", "", ""});
  EXPECT_EQ(r.getIESRoomName(), "R12");
  EXPECT_EQ(r.getUserRoomName(), "Lounge");
  EXPECT_EQ(r.getGroupNameAKATheDwellingThisRoomBelongsTo(), "Flat 3");
  // The room was built before this switch and still answers with the other field, so the group
  // name is looked up at each call and not stored when the record is read.
  SetIESTextExportFieldsForVersion(5);
  EXPECT_EQ(r.getGroupNameAKATheDwellingThisRoomBelongsTo(), "Flat 5");
  ResetIESTextExportFields();
  EXPECT_DOUBLE_EQ(r.getRoomHeight(), 2.5);
  EXPECT_TRUE(r.IncludeInSAP());
  EXPECT_TRUE(r.IsLivingArea());
  EXPECT_FALSE(r.StoreyAssigned);
}

} // namespace

/*
 * Puts an export together as plain text, from the inside out: ExportXml calls RoomXml for each
 * room, which calls SurfaceXml for each surface, and WriteText saves the result for an importer to
 * open. Rooms refer to constructions by element name, so a surface's Construction has to match a
 * name in the opaque or glazed block unless a test wants a missing one. Strings go into the markup
 * unescaped, and ids and kinds become element names, so callers must pass text that is valid
 * there.
 */
#pragma once
// Small IES XML exports built in code for the import tests: rooms with their surfaces and the
// constructions they use, written in the layout the exporting program gives.

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace iestest {

struct TSurface {
  QString Kind; // wall, window, door, rooflight, floor, ceiling, partition, roof, ground_floor
  QString Construction;
  double Area = 0;
  QString Adjacency = QStringLiteral("EXPOSED"); // empty: no node
  double Azimuth = 0;                            // [rad]
  double Slope = 90;                             // [degrees]
  // Chooses the list the surface is written to, <internal> or <external>; it has no element of its
  // own.
  bool Internal = false;
};

struct TRoom {
  QString Id;
  QString Group;
  int Storey = 0;
  double FloorArea = 20;
  double Volume = 50;
  int RoomType = 0;
  std::vector<TSurface> Surfaces;
  QString Scheme = QStringLiteral("UK Dwellings");
  // False leaves the <storey> element out, which is not the same as storey 0, written as
  // <storey>0</storey>.
  bool HasStorey = true;
};

// Seventeen significant digits bring a double back unchanged when it is read, at the price of
// longer text: 0.3 is written as 0.29999999999999999. The decimal sign is a point in any locale.
inline QString Number(double v) {
  return QString::number(v, 'g', 17);
}

inline QString SurfaceXml(const TSurface &s) {
  QString x = QStringLiteral("<%1><construction_id>%2</construction_id><net_area>%3</net_area>")
                  .arg(s.Kind, s.Construction, Number(s.Area));
  if (!s.Adjacency.isEmpty())
    x += QStringLiteral("<adjacency_condition>%1</adjacency_condition>").arg(s.Adjacency);
  x += QStringLiteral("<azimuth>%1</azimuth><slope>%2</slope></%3>")
           .arg(Number(s.Azimuth), Number(s.Slope), s.Kind);
  return x;
}

inline QString RoomXml(const TRoom &r) {
  // The id names the element and also gives the name: R1 becomes <R1><name>R1 room</name>. The
  // later arg calls fill the lowest markers left, so id, group and scheme must not contain a
  // percent sign followed by a digit.
  QString x = QStringLiteral("<%1><name>%1 room</name><room_group>%2</room_group>"
                             "<grouping_scheme_name>%3</grouping_scheme_name>"
                             "<room_type>%4</room_type><floor_area>%5</floor_area>"
                             "<volume>%6</volume>")
                  .arg(r.Id, r.Group, r.Scheme)
                  .arg(r.RoomType)
                  .arg(Number(r.FloorArea), Number(r.Volume));
  if (r.HasStorey)
    x += QStringLiteral("<storey>%1</storey>").arg(r.Storey);
  // External surfaces come first, then internal ones, each in the order of r.Surfaces. A group
  // without surfaces gets no element at all.
  for (const bool internal : {false, true}) {
    QString list;
    for (const TSurface &s : r.Surfaces)
      if (s.Internal == internal)
        list += SurfaceXml(s);
    if (!list.isEmpty())
      x += QStringLiteral("<%1>%2</%1>").arg(internal ? "internal" : "external", list);
  }
  return x + QStringLiteral("</%1>").arg(r.Id);
}

// Constructions used by the builders: walls W1 and W2, floors, a door, glazing G1.
inline QString StandardOpaque() {
  // The U-values are literal text here and do not pass through Number, so they stay short.
  return QStringLiteral("<W1><description>Wall one</description><u_value>0.3</u_value>"
                        "<thermal_mass_cm>60</thermal_mass_cm></W1>"
                        "<W2><description>Wall two</description><u_value>0.2</u_value>"
                        "<thermal_mass_cm>100</thermal_mass_cm></W2>"
                        "<F1><description>Floor</description><u_value>0.1</u_value>"
                        "<thermal_mass_cm>40</thermal_mass_cm></F1>"
                        "<D1><description>Door</description><u_value>1.5</u_value>"
                        "<thermal_mass_cm>0</thermal_mass_cm></D1>");
}

// Types and gap are text, so a test can also pass an empty or non-numeric value.
inline QString Glazed(const QString &Id, double U, const QString &GlazingType,
                      const QString &FrameType, const QString &Gap) {
  return QStringLiteral("<%1><description>Glazing %1</description><u_value>%2</u_value>"
                        "<glazing_type>%3</glazing_type><frame_type>%4</frame_type>"
                        "<glazing_gap>%5</glazing_gap></%1>")
      .arg(Id, Number(U), GlazingType, FrameType, Gap);
}

// The defaults give a complete export from rooms alone. With no rooms, <rooms> is still written,
// but empty.
inline QString ExportXml(const std::vector<TRoom> &Rooms, const QString &Opaque = StandardOpaque(),
                         const QString &GlazedXml = Glazed("G1", 1.4, "1", "4", "0.012"),
                         const QString &Orient = QStringLiteral("0")) {
  QString rooms;
  for (const TRoom &r : Rooms)
    rooms += RoomXml(r);
  // All four parts go in with one arg call, so percent signs inside the rooms or constructions are
  // not taken for markers.
  return QStringLiteral("<?xml version=\"1.0\"?><export><orient_angle>%1</orient_angle>"
                        "<rooms>%2</rooms><constructions><opaque>%3</opaque><glazed>%4</glazed>"
                        "</constructions></export>")
      .arg(Orient, rooms, Opaque, GlazedXml);
}

// Replaces an existing file; the result tells whether it could be opened. UTF-8 is what XML
// assumes when, as here, the declaration names no encoding.
inline bool WriteText(const QString &Path, const QString &Text) {
  QFile f(Path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  f.write(Text.toUtf8());
  return true;
}

} // namespace iestest

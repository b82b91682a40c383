/*
 * Reads the facts of rooms and surfaces from an IES export, either from XML nodes or from
 * comma-separated lines. The getters parse their source again on each call; the XML room's storey
 * is the exception, being read once in the constructor. Each surface form boils its source down to
 * a TIESSurfaceFacts in Facts(), with both angles in degrees. The element, opening and orientation
 * answers are then worked out from those facts alone, so the two forms share one set of rules.
 * TIESSurfaceAnswers connects them by calling Facts() anew for each question.
 */
#include "uIESRecords.h"

#include "SapTextHelpers.h"
#include "common.h"
#include "uIESRoomGroups.h"

namespace {

// Looks at direct children only. A missing child gives a null element with empty text, so callers
// cannot tell it from an empty one.
QString ChildText(const QDomElement &Node, const QString &Name) {
  return Node.firstChildElement(Name).text();
}

double ChildReal(const QDomElement &Node, const QString &Name) {
  return ValFloat(ChildText(Node, Name).trimmed());
}

// Code 6 is also the one IsLivingArea tests for, so a living area is always among the included
// rooms.
bool IncludedRoomType(int Code) {
  return Code == 0 || Code == 3 || Code == 6;
}

// 180 divided by pi, for the XML azimuth, which is in radians.
constexpr double RadiansToDegreesFactor = 57.295779513082320877;

} // namespace

// The match is exact and case-sensitive: "roof" is found, while "Roof" gives Other.
TIESSurfaceKind IESSurfaceKindOfNodeName(const QString &Name) {
  static const struct {
    const char16_t *Name;
    TIESSurfaceKind Kind;
  } Kinds[] = {{u"ground_floor", TIESSurfaceKind::GroundFloor},
               {u"roof", TIESSurfaceKind::Roof},
               {u"wall", TIESSurfaceKind::Wall},
               {u"floor", TIESSurfaceKind::Floor},
               {u"ceiling", TIESSurfaceKind::Ceiling},
               {u"partition", TIESSurfaceKind::Partition},
               {u"door", TIESSurfaceKind::Door},
               {u"window", TIESSurfaceKind::Window},
               {u"rooflight", TIESSurfaceKind::Rooflight}};
  for (const auto &k : Kinds)
    if (Name == QStringView(k.Name))
      return k.Kind;
  return TIESSurfaceKind::Other;
}

// The letters are not all initials: S is the ground floor, G a window and L a rooflight. The
// length test rejects strings like "WD" and also keeps at(0) from being reached on an empty one.
TIESSurfaceKind IESSurfaceKindOfLetter(const QString &Letter) {
  static const struct {
    char16_t Letter;
    TIESSurfaceKind Kind;
  } Kinds[] = {{u'S', TIESSurfaceKind::GroundFloor}, {u'R', TIESSurfaceKind::Roof},
               {u'W', TIESSurfaceKind::Wall},        {u'F', TIESSurfaceKind::Floor},
               {u'C', TIESSurfaceKind::Ceiling},     {u'P', TIESSurfaceKind::Partition},
               {u'D', TIESSurfaceKind::Door},        {u'G', TIESSurfaceKind::Window},
               {u'L', TIESSurfaceKind::Rooflight}};
  if (Letter.size() == 1)
    for (const auto &k : Kinds)
      if (Letter.at(0) == QChar(k.Letter))
        return k.Kind;
  return TIESSurfaceKind::Other;
}

// Any other text, an empty one included, counts as not exposed.
bool IsIESExposedCondition(const QString &Condition) {
  return Condition == u"EXPOSED" || Condition == u"TOFFSET" || Condition == u"TPROFILE";
}

// ---- Shared answers ----

ElementTypes TIESSurfaceFacts::getQELElemetType() const {
  // isOpaqueExposed compares this result with 0, so it relies on the undefined type being 0 to
  // rule out the remaining kinds. The party and internal variants are used in the same way.
  switch (Kind) {
  case TIESSurfaceKind::GroundFloor:
    return id_GroundFloor;
  case TIESSurfaceKind::Roof:
    return id_PitchedRoofsInsuBetweenJoist;
  case TIESSurfaceKind::Wall:
    return id_ExposedWall;
  default:
    return id_UndefinedElementType;
  }
}

ElementTypes TIESSurfaceFacts::getQELPartElemetType() const {
  switch (Kind) {
  case TIESSurfaceKind::Floor:
    return id_PartyFloor;
  case TIESSurfaceKind::Ceiling:
    return id_PartyCeiling;
  case TIESSurfaceKind::Partition:
    return id_PartyWall;
  default:
    return id_UndefinedElementType;
  }
}

// Covers the same three kinds as the party variant. A partition that is internal and not exposed
// therefore answers true to both isOpaqueParty and isOpaqueInternal, and the order in which a
// caller asks matters.
ElementTypes TIESSurfaceFacts::getQELInternalElemetType() const {
  switch (Kind) {
  case TIESSurfaceKind::Floor:
    return id_InternalFloor;
  case TIESSurfaceKind::Ceiling:
    return id_InternalCeiling;
  case TIESSurfaceKind::Partition:
    return id_InternalWall;
  default:
    return id_UndefinedElementType;
  }
}

WindowRooflightDoorElements TIESSurfaceFacts::getQELGlassElemetType() const {
  switch (Kind) {
  case TIESSurfaceKind::Window:
    return id_Window;
  case TIESSurfaceKind::Door:
    return id_SolidDoor;
  case TIESSurfaceKind::Rooflight:
    // Exactly 70 degrees falls on the steep side: 69.9 gives the under-70 type, 70 the over-70
    // type.
    return SlopeDegrees < 70 ? id_RLightDblUnder70 : id_RLightDblOver70;
  default:
    // No enumerator is named for a surface without glazing, so 0 is cast. isGlassExposed tests
    // Kind itself and does not depend on this value.
    return WindowRooflightDoorElements(0);
  }
}

TSAP10_OpeningTypeCode TIESSurfaceFacts::getQELSAP10OpeningType() const {
  switch (Kind) {
  case TIESSurfaceKind::Door:
    return otcSolidDoor;
  case TIESSurfaceKind::Window:
    return otcWindow;
  case TIESSurfaceKind::Rooflight:
    return otcRoofLight;
  default:
    return otcNone;
  }
}

// Uses the same 70 degree limit as the rooflight type. A slope of 30 gives 10 whatever the
// azimuth; a slope of 90 goes by the azimuth, which has to be in degrees by now.
int TIESSurfaceFacts::getQELOrientation() const {
  if (SlopeDegrees < 70)
    return 10;
  return DegreesToOrientation(AzimuthDegrees);
}

bool TIESSurfaceFacts::isGlassExposed() const {
  return (Kind == TIESSurfaceKind::Window || Kind == TIESSurfaceKind::Door ||
          Kind == TIESSurfaceKind::Rooflight) &&
         Exposed;
}

// ---- XML surface ----

QString TIESXMLRoomElement::getElementID() const {
  return ChildText(RoomElementNode, QStringLiteral("construction_id"));
}

double TIESXMLRoomElement::getArea() const {
  return ChildReal(RoomElementNode, QStringLiteral("net_area"));
}

QString TIESXMLRoomElement::getAdjCondition() const {
  return ChildText(RoomElementNode, QStringLiteral("adjacency_condition"));
}

double TIESXMLRoomElement::getAzimuth() const {
  return ChildReal(RoomElementNode, QStringLiteral("azimuth"));
}

double TIESXMLRoomElement::getSlope() const {
  return ChildReal(RoomElementNode, QStringLiteral("slope"));
}

TIESSurfaceFacts TIESXMLRoomElement::Facts() const {
  TIESSurfaceFacts f;
  f.Kind = IESSurfaceKindOfNodeName(getElementType());
  f.Exposed = isExposed();
  // Here the flag is the one passed to the constructor, not derived from the adjacency condition
  // as in the text form.
  f.Internal = isInternal;
  f.SlopeDegrees = getSlope();
  // Only the azimuth is converted, as the slope is already in degrees: 1.5708 becomes about 90.
  f.AzimuthDegrees = getAzimuth() * RadiansToDegreesFactor;
  return f;
}

// ---- XML room ----

TIESXMLRoom::TIESXMLRoom(const QDomElement &aRoomNode)
    : RoomNode(aRoomNode), IESXMLRoomElements(false, TDuplicates::dupAccept) {
  // A room without a storey node is put on storey 0.
  const QDomElement storey = RoomNode.firstChildElement(QStringLiteral("storey"));
  Storey = storey.isNull() ? 0 : ValInt(storey.text().trimmed(), true);
}

QString TIESXMLRoom::getUserRoomName() const {
  return ChildText(RoomNode, QStringLiteral("name"));
}

QString TIESXMLRoom::getGroupNameAKATheDwellingThisRoomBelongsTo() const {
  return ChildText(RoomNode, QStringLiteral("room_group"));
}

double TIESXMLRoom::getFloorArea() const {
  return ChildReal(RoomNode, QStringLiteral("floor_area"));
}

double TIESXMLRoom::getRoomVolume() const {
  return ChildReal(RoomNode, QStringLiteral("volume"));
}

double TIESXMLRoom::getRoomHeight() const {
  // A mean height: 60 m3 over 24 m2 gives 2.5 m.
  return Over(getRoomVolume(), getFloorArea());
}

bool TIESXMLRoom::IncludeInSAP() const {
  return IncludedRoomType(ValInt(ChildText(RoomNode, QStringLiteral("room_type")).trimmed(), true));
}

bool TIESXMLRoom::IsLivingArea() const {
  return ValInt(ChildText(RoomNode, QStringLiteral("room_type")).trimmed(), true) == 6;
}

// ---- Text surface ----

QString TIESRoomElement::getElementType() const {
  // Fields count from 1. In "W,C1,x,12.5,EXPOSED,x,180,90" the getters take kind W, construction
  // C1, area 12.5, condition EXPOSED, azimuth 180 and slope 90; they do not read fields 3 and 6.
  return GetField(CreationString, u',', 1).trimmed();
}

QString TIESRoomElement::getElementID() const {
  return GetField(CreationString, u',', 2).trimmed();
}

double TIESRoomElement::getArea() const {
  return GetFieldAsFloat(CreationString, u',', 4);
}

QString TIESRoomElement::getAdjCondition() const {
  return GetField(CreationString, u',', 5).trimmed();
}

double TIESRoomElement::getAzimuth() const {
  return GetFieldAsFloat(CreationString, u',', 7);
}

double TIESRoomElement::getSlope() const {
  return GetFieldAsFloat(CreationString, u',', 8);
}

// A condition such as "12" refers to another room and so counts as internal. Text that is neither
// this nor an exposed condition leaves both flags false, which makes a partition party only.
bool TIESRoomElement::isInternal() const {
  const QString a = getAdjCondition();
  return a == u"INTERNAL" || IsNumeric(a);
}

TIESSurfaceFacts TIESRoomElement::Facts() const {
  TIESSurfaceFacts f;
  f.Kind = IESSurfaceKindOfLetter(getElementType());
  f.Exposed = isExposed();
  f.Internal = isInternal();
  f.SlopeDegrees = getSlope();
  f.AzimuthDegrees = getAzimuth();
  return f;
}

// ---- Text room ----

QString TIESRoom::getUserRoomName() const {
  return GetField(HeaderStrings[2], u',', 1).trimmed();
}

QString TIESRoom::getIESRoomName() const {
  return GetField(HeaderStrings[0], u',', 2).trimmed();
}

QString TIESRoom::getGroupNameAKATheDwellingThisRoomBelongsTo() const {
  // The field number is shared state outside the room, and the name is looked up on each call. The
  // same room can thus give a different group once the file's version is known, so rooms should be
  // grouped after that.
  const int field = IESRoomGroupField() > 0 ? IESRoomGroupField() : 31;
  return GetField(HeaderStrings[3], u',', field).trimmed();
}

double TIESRoom::getFloorArea() const {
  // HeaderStrings[3], the fourth header line, holds the figures: volume in field 1, floor area in
  // field 3 and room type in field 7. The two names come from the third and first lines instead.
  return GetFieldAsFloat(HeaderStrings[3], u',', 3);
}

double TIESRoom::getRoomVolume() const {
  return GetFieldAsFloat(HeaderStrings[3], u',', 1);
}

double TIESRoom::getRoomHeight() const {
  return Over(getRoomVolume(), getFloorArea());
}

bool TIESRoom::IncludeInSAP() const {
  // Applies the same room type codes as the XML form, so both exports include the same kinds of
  // room.
  return IncludedRoomType(GetFieldAsInt(HeaderStrings[3], u',', 7));
}

bool TIESRoom::IsLivingArea() const {
  return GetFieldAsInt(HeaderStrings[3], u',', 7) == 6;
}

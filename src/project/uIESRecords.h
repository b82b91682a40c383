#pragma once
// One room or one surface of a building-simulation (IES) export, in its XML form (a node of
// the export's tree) or its text form (the comma-separated lines of the DER file), and the
// questions the imports ask of them: names, group, areas, the kind of surface, whether it is
// exposed, internal or party, and the element or opening kind the dwelling model uses.

#include "Element.h"
#include "GlassElementSap10.h"
#include "OwnedStringList.h"
#include "Sap_Var.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// Kinds of surface as the XML export names them; the text export's letters map onto these.
enum class TIESSurfaceKind {
  Other,
  GroundFloor,
  Roof,
  Wall,
  Floor,
  Ceiling,
  Partition,
  Door,
  Window,
  Rooflight,
};

TIESSurfaceKind IESSurfaceKindOfNodeName(const QString &Name);
// S, R, W, F, C, P, D, G, L.
TIESSurfaceKind IESSurfaceKindOfLetter(const QString &Letter);

// The answers both surface forms share, from the kind, the exposure, the internal flag and
// slope and azimuth in degrees.
struct TIESSurfaceFacts {
  TIESSurfaceKind Kind = TIESSurfaceKind::Other;
  bool Exposed = false;
  bool Internal = false;
  double SlopeDegrees = 0;
  double AzimuthDegrees = 0;

  ElementTypes getQELElemetType() const;
  ElementTypes getQELPartElemetType() const;
  ElementTypes getQELInternalElemetType() const;
  WindowRooflightDoorElements getQELGlassElemetType() const;
  TSAP10_OpeningTypeCode getQELSAP10OpeningType() const;
  // 10 (horizontal) below a slope of 70 degrees, else the compass sector 1..8 of the azimuth.
  int getQELOrientation() const;
  bool isOpaqueExposed() const { return getQELElemetType() != 0 && Exposed; }
  bool isOpaqueParty() const { return getQELPartElemetType() != 0 && !Exposed; }
  bool isOpaqueInternal() const { return getQELInternalElemetType() != 0 && Internal; }
  bool isGlassExposed() const;
};

// "EXPOSED", "TOFFSET" or "TPROFILE".
bool IsIESExposedCondition(const QString &Condition);

// The kind questions of a surface form that answers Facts().
template <class D> class TIESSurfaceAnswers {
public:
  ElementTypes getQELElemetType() const { return F().getQELElemetType(); }
  ElementTypes getQELPartElemetType() const { return F().getQELPartElemetType(); }
  ElementTypes getQELInternalElemetType() const { return F().getQELInternalElemetType(); }
  WindowRooflightDoorElements getQELGlassElemetType() const { return F().getQELGlassElemetType(); }
  TSAP10_OpeningTypeCode getQELSAP10OpeningType() const { return F().getQELSAP10OpeningType(); }
  int getQELOrientation() const { return F().getQELOrientation(); }
  bool isOpaqueExposed() const { return F().isOpaqueExposed(); }
  bool isOpaqueParty() const { return F().isOpaqueParty(); }
  bool isOpaqueInternal() const { return F().isOpaqueInternal(); }
  bool isGlassExposed() const { return F().isGlassExposed(); }

private:
  TIESSurfaceFacts F() const { return static_cast<const D *>(this)->Facts(); }
};

// One surface node under a room's "external" or "internal" node.
class TIESXMLRoomElement : public TIESSurfaceAnswers<TIESXMLRoomElement> {
public:
  TIESXMLRoomElement(const QDomElement &aRoomElementNode, bool aIsInternal)
      : isInternal(aIsInternal), RoomElementNode(aRoomElementNode) {}

  QString getElementType() const { return RoomElementNode.tagName(); }
  QString getElementID() const;
  double getArea() const; // [m2]
  // Empty when the node has no "adjacency_condition".
  QString getAdjCondition() const;
  double getAzimuth() const; // [rad]
  double getSlope() const;   // [degrees]
  bool isExposed() const { return IsIESExposedCondition(getAdjCondition()); }
  TIESSurfaceFacts Facts() const;

  bool isInternal = false;
  QDomElement RoomElementNode;
};

// One room node of the export's "rooms" node.
class TIESXMLRoom {
public:
  explicit TIESXMLRoom(const QDomElement &aRoomNode);
  TIESXMLRoom(const TIESXMLRoom &) = delete;
  TIESXMLRoom &operator=(const TIESXMLRoom &) = delete;

  QString getUserRoomName() const;
  QString getIESRoomName() const { return getUserRoomName(); }
  QString getGroupNameAKATheDwellingThisRoomBelongsTo() const;
  double getFloorArea() const;  // [m2]
  double getRoomVolume() const; // [m3]
  double getRoomHeight() const; // [m], 0 for a floor area of 0
  QString getRoomId() const { return RoomNode.tagName(); }
  bool IncludeInSAP() const;
  bool IsLivingArea() const;

  QDomElement RoomNode;
  bool IsPartyRoom = false;
  std::int32_t Storey = 0;
  QStringList IESXMLRoomsBelowThisRoomList;
  TOwnedStringList<TIESXMLRoomElement> IESXMLRoomElements;
};

// One surface line of the text export.
class TIESRoomElement : public TIESSurfaceAnswers<TIESRoomElement> {
public:
  explicit TIESRoomElement(const QString &aCreationString) : CreationString(aCreationString) {}

  QString getElementType() const;
  QString getElementID() const;
  double getArea() const; // [m2]
  QString getAdjCondition() const;
  double getAzimuth() const; // [degrees]
  double getSlope() const;   // [degrees]
  bool isExposed() const { return IsIESExposedCondition(getAdjCondition()); }
  // "INTERNAL" or a number (a room reference).
  bool isInternal() const;
  TIESSurfaceFacts Facts() const;

  QString CreationString;
};

// One room block of the text export: its seven header lines and its surfaces.
class TIESRoom {
public:
  explicit TIESRoom(const std::array<QString, 7> &aHeaderStrings) : HeaderStrings(aHeaderStrings) {}
  TIESRoom(const TIESRoom &) = delete;
  TIESRoom &operator=(const TIESRoom &) = delete;

  QString getUserRoomName() const;
  QString getIESRoomName() const;
  // The room-group field of the fourth line where the file's version puts it (field 31 before
  // a text export's version is known).
  QString getGroupNameAKATheDwellingThisRoomBelongsTo() const;
  double getFloorArea() const;
  double getRoomVolume() const;
  double getRoomHeight() const;
  bool IncludeInSAP() const;
  bool IsLivingArea() const;

  QStringList IESRoomsBelowThisRoomList;
  TOwnedStringList<TIESRoomElement> IESRoomElements;
  bool StoreyAssigned = false;
  std::int32_t Storey = 0;
  bool IsPartyRoom = false;
  std::array<QString, 7> HeaderStrings;
};

#pragma once
// SAP 10 dwellings from the XML export of the IES building-simulation program: the rooms of
// one dwelling room group become the dwelling's walls, roofs, floors, party and internal
// elements, its windows, doors and rooflights with their opening types, its storey areas and
// heights, living area and party flags, and the building's orientation.
//
// The whole export is read and checked before the dwelling is touched: a file that cannot be
// read, a missing node, a room group without rooms or an export too large to be sound raises
// EIESImport naming the file (and the node and where), and the dwelling stays as it was.

#include "uBuilding.h"
#include "uIESRecords.h"
#include "uIESRoomGroups.h"

#include <QDomDocument>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Set by the main window before each import.
struct TIESImportSettings {
  int TargetSAPVersion = 1000;
  // 0 none, 1 within rooms, 2 within the dwelling.
  int ConsolidationOption = 1;
};
TIESImportSettings &IESImportSettings();

// Surfaces of one room group beyond which an export is refused.
inline constexpr int IESMaxSurfacesPerRoomGroup = 5000;

// Width and height [mm] of a square opening of that area [m2]: the integer part of
// 1000 x its square root, so that their product is the area.
int IESOpeningSideMm(double Area);

// Which merged elements match: the same construction and party-wall type, and within rooms
// also the same description (which names the room).
struct TIESConsolidationKey {
  QString ConstructionID;
  int PartyWallTypeID = 0;
  QString Description;
  bool operator==(const TIESConsolidationKey &o) const {
    return ConstructionID == o.ConstructionID && PartyWallTypeID == o.PartyWallTypeID &&
           Description == o.Description;
  }
};
size_t qHash(const TIESConsolidationKey &k, size_t seed = 0);
// Merges, in collection order, every later element without openings into the first element
// of its key (its area becomes the sum of net areas); the merged ones are freed. Option 0 does
// nothing; elements without a construction id (not from an export) are never merged.
void ConsolidateIESElements(TElementCollection &Elements, int Option);

struct TIESOpaqueConstruction {
  QString Description;
  double Uvalue = 0;      // [W/m2K]
  double ThermalMass = 0; // [kJ/m2K]
};
struct TIESGlazedConstruction {
  QString Description;
  double Uvalue = 0; // [W/m2K]
  int GlazingType = 0;
  int FrameType = 0;
  double GlazingGap = 0; // [m]
};

// The XML export read and checked whole: its dwelling rooms with their surfaces, the rooms of
// the room group being imported and the constructions by id.
class TIESXmlExport {
public:
  // Raises EIESImport for an unreadable file, a missing node (FullGlazed: a glazed construction
  // has "glazing_type" and "glazing_gap" as well), a room group without rooms or too many
  // surfaces. An empty RoomGroup becomes the export's one room group.
  void Read(const QString &FileToLoad, QString &RoomGroup, bool FullGlazed);
  // Rooms below and party rooms: a surface that is not exposed and names a dwelling room;
  // a room next to one of another group is a party room.
  void FindPartyRooms(const QString &RoomGroup);

  QString FileName;
  QDomDocument Document;
  double OrientAngle = 0; // [degrees]
  // Every dwelling room in file order; the first under each room id; the group's rooms.
  std::vector<std::unique_ptr<TIESXMLRoom>> AllRooms;
  QHash<QString, TIESXMLRoom *> RoomsById;
  std::vector<TIESXMLRoom *> GroupRooms;
  // When an id repeats the last construction counts.
  QHash<QString, TIESOpaqueConstruction> Opaque;
  QHash<QString, TIESGlazedConstruction> Glazed;
};

// A room of the group as the storeys take it.
struct TIESStoreyRoom {
  int Storey = 0;
  double FloorArea = 0; // [m2]
  double Volume = 0;    // [m3]
  bool IsPartyRoom = false;
};
// Number of storeys, storey areas and heights (rooms above 1.5 m only), the party flags of the
// storeys, the inputs of storeys 4 and above, and the living area.
void SetIESStoreys(ISAP_V99_Dwelling &Dwelling, const std::vector<TIESStoreyRoom> &Rooms,
                   double LivingArea);
// Adds the elements under ascending new GUIDs, so elements of one kind keep their order in the
// sorted collection.
void AddIESElements(TElementCollection &Elements, std::vector<std::unique_ptr<TElement>> &New);
// Party floors and ceilings take the storey of their room; a room not found leaves it.
void SetIESPartyElementStoreys(TElementCollection &Elements,
                               const std::function<const int *(const QString &)> &StoreyOfRoom);

// Where an opening goes: the first element, in collection order, of the same slope, azimuth,
// adjacency and room; else a new container wall of area 0.
struct TIESPlacementKey {
  double Slope;
  double Azimuth;
  QString Adjacency;
  QString RoomID;
  bool operator==(const TIESPlacementKey &o) const {
    return Slope == o.Slope && Azimuth == o.Azimuth && Adjacency == o.Adjacency &&
           RoomID == o.RoomID;
  }
};
size_t qHash(const TIESPlacementKey &k, size_t seed = 0);
struct TIESOpeningToPlace {
  TIESPlacementKey Key;
  TGlassElementBase *Opening; // handed to the element
  QString ListKey;            // its key in the element's opening list
  QString Description;
};
// Takes the openings.
void PlaceIESOpenings(TElementCollection &Elements, std::vector<TIESOpeningToPlace> &Openings,
                      bool ElementAreasAreGross);

class TLoadIES {
public:
  explicit TLoadIES(TSAP_10_Dwelling *aSAP_10_Dwelling);
  TLoadIES(const TLoadIES &) = delete;
  TLoadIES &operator=(const TLoadIES &) = delete;
  ~TLoadIES();

  // Imports the room group of the export into the dwelling; with RefreshData the dwelling's
  // elements are replaced. An empty RoomGroup takes the export's one room group. Returns 0.
  int loadIESMITorXMLFile(const QString &FileToLoad, const QString &RoomGroup, bool RefreshData);

private:
  void LookUpOpaque(const QString &ID);
  void LookUpGlazed(const QString &ID);
  TSAP10_OpeningType *FindOrMakeOpeningType(const QString &ConstructionID,
                                            TSAP10_OpeningTypeCode Code);
  void MakeSurfaces(double &LivingArea);

  TSAP_10_Dwelling *FSAP_10_Dwelling; // not owned
  TIESXmlExport FExport;
  std::vector<std::unique_ptr<TElement>> FPendingElements;
  std::vector<TIESOpeningToPlace> FTempGlazingElementsList;
  QHash<QString, TSAP10_OpeningType *> FOpeningTypesByImportName;

  QString FElementDescription;
  double FElementUvalue = 0;
  double FElementThermalMass = 0;
  TSAP10_GlazingType FElementGlazingType = sgtNotApplicable;
  TSAP10_FrameType FFrameType = ft_UndefinedWindowFrame;
  TSAP10_GlazingGapType FGlazingGapType = ggtNone;
};

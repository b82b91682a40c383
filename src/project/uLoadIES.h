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
  struct TOpaque {
    QString Description;
    double Uvalue = 0;
    double ThermalMass = 0;
  };
  struct TGlazed {
    QString Description;
    double Uvalue = 0;
    int GlazingType = 0;
    int FrameType = 0;
    double GlazingGap = 0;
  };

  void ReadAndCheck(const QString &FileToLoad, QString &RoomGroup);
  void LookUpOpaque(const QString &ID);
  void LookUpGlazed(const QString &ID);
  TSAP10_OpeningType *FindOrMakeOpeningType(const QString &ConstructionID,
                                            TSAP10_OpeningTypeCode Code);
  void MakeSurfaces(const QString &RoomGroup, double &LivingArea);
  void PlaceOpenings();
  void FindPartyRooms(const QString &RoomGroup);
  void SetStoreys(double LivingArea);
  void SetPartyElementStoreys();

  TSAP_10_Dwelling *FSAP_10_Dwelling; // not owned
  QString FFileName;
  QDomDocument FXMLDocument;
  double FOrientAngle = 0; // [degrees]
  // Every dwelling room of the export in file order, and the first under each room id.
  std::vector<std::unique_ptr<TIESXMLRoom>> F_IES_AllRoomsRoomColection;
  QHash<QString, TIESXMLRoom *> FRoomsById;
  // The rooms of the room group being imported; not owning.
  std::vector<TIESXMLRoom *> F_IES_RoomColection;
  QHash<QString, TOpaque> FOpaque;
  QHash<QString, TGlazed> FGlazed;
  std::vector<std::unique_ptr<TElement>> FPendingElements;
  std::vector<std::unique_ptr<TGlassElementSap10>> FTempGlazingElementsList;
  QHash<QString, TSAP10_OpeningType *> FOpeningTypesByImportName;

  QString FElementDescription;
  double FElementUvalue = 0;
  double FElementThermalMass = 0;
  TSAP10_GlazingType FElementGlazingType = sgtNotApplicable;
  TSAP10_FrameType FFrameType = ft_UndefinedWindowFrame;
  TSAP10_GlazingGapType FGlazingGapType = ggtNone;
};

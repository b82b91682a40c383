#include "uLoadIES.h"

#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uUvalueAndSAPProject.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Slots of the numbered input store the import fills.
constexpr int AB_PartyGroundFloorStorey = 21;
constexpr int AB_PartyFirstFloorStorey = 17;
constexpr int AB_PartySecondFloorStorey = 18;
constexpr int AB_PartyThirdFloorStorey = 19;
constexpr int AB_PartyUpperStoreys = 26;
constexpr int AI_UpperStoreyNumber = 53;
constexpr int AB_Input27 = 27; // set for every dwelling of a target version above 991

const QString kRooms = QStringLiteral("rooms");
const QString kConstructions = QStringLiteral("constructions");

QString ChildText(const QDomElement &Node, const QString &Name) {
  return Node.firstChildElement(Name).text();
}

double ChildReal(const QDomElement &Node, const QString &Name) {
  return ValFloat(ChildText(Node, Name).trimmed());
}

// Where a node sits, for the messages: its path from the document element.
QString PathOf(const QDomElement &Node) {
  QStringList parts;
  for (QDomNode n = Node; !n.isNull() && n.isElement(); n = n.parentNode())
    parts.prepend(n.toElement().tagName());
  return parts.join(u'/');
}

[[noreturn]] void Missing(const QString &File, const QString &Node, const QDomElement &Parent) {
  throw EIESImport(QStringLiteral("The IES export \"%1\" cannot be imported: the node \"%2\" is "
                                  "missing in \"%3\".")
                       .arg(File, Node, PathOf(Parent)));
}

QDomElement Required(const QString &File, const QDomElement &Parent, const QString &Name) {
  const QDomElement e = Parent.firstChildElement(Name);
  if (e.isNull())
    Missing(File, Name, Parent);
  return e;
}

void RequireChildren(const QString &File, const QDomElement &Parent,
                     std::initializer_list<const char16_t *> Names) {
  for (const char16_t *n : Names)
    Required(File, Parent, QString::fromUtf16(n));
}

// Doubles as hash keys: 0 and -0 are the same number.
double HashableReal(double d) {
  return d == 0 ? 0.0 : d;
}

struct TPlacementKey {
  double Slope;
  double Azimuth;
  QString Adjacency;
  QString RoomID;
  bool operator==(const TPlacementKey &o) const {
    return Slope == o.Slope && Azimuth == o.Azimuth && Adjacency == o.Adjacency &&
           RoomID == o.RoomID;
  }
};

size_t qHash(const TPlacementKey &k, size_t seed = 0) {
  return qHashMulti(seed, HashableReal(k.Slope), HashableReal(k.Azimuth), k.Adjacency, k.RoomID);
}

TSAP10_GlazingType GlazingTypeOfCode(int Code) {
  switch (Code) {
  case 1:
    return sgtDouble;
  case 2:
    return sgtDouble_low_Ehard_0_2;
  case 3:
  case 6:
    return sgtDouble_low_E_soft_0_1;
  case 4:
    return sgtTriple;
  case 5:
    return sgtTriple_low_E_hard_0_2;
  default:
    return sgtSingle;
  }
}

TSAP10_FrameType FrameTypeOfCode(int Code) {
  switch (Code) {
  case 0:
  case 1:
    return ft_Wood;
  case 2:
  case 3:
  case 5:
    return ft_MetalNoBreak;
  case 4:
    return ft_PVCU;
  default:
    return ft_UndefinedWindowFrame;
  }
}

TSAP10_GlazingGapType GapTypeOfMetres(double Gap) {
  if (Gap == 0.006)
    return ggt6mm;
  if (Gap == 0.012)
    return ggt12mm;
  if (Gap >= 0.016)
    return ggt16mmOrMore;
  return ggtNone;
}

} // namespace

TIESImportSettings &IESImportSettings() {
  static TIESImportSettings settings;
  return settings;
}

int IESOpeningSideMm(double Area) {
  if (!(Area > 0))
    return 0;
  const double mm = std::floor(1000 * std::sqrt(Area));
  return mm < double(std::numeric_limits<int>::max()) ? int(mm) : std::numeric_limits<int>::max();
}

size_t qHash(const TIESConsolidationKey &k, size_t seed) {
  return qHashMulti(seed, k.ConstructionID, k.PartyWallTypeID, k.Description);
}

void ConsolidateIESElements(TElementCollection &Elements, int Option) {
  if (Option != 1 && Option != 2)
    return;
  // The first element of each key absorbs every later one without openings; removing from a
  // sorted list keeps its order, so the list stays sorted.
  QHash<TIESConsolidationKey, TElement *> first;
  for (int i = 0; i < Elements.Count();) {
    TElement *e = Elements.Objects(i);
    if (!e || e->IES_DFAFileElementID.isEmpty()) {
      ++i;
      continue;
    }
    const TIESConsolidationKey key{e->IES_DFAFileElementID, e->PartyWallTypeID,
                                   Option == 1 ? e->Description : QString()};
    const auto found = first.constFind(key);
    if (found == first.constEnd()) {
      first.insert(key, e);
      ++i;
    } else if (e->GlassCollection && e->GlassCollection->Count() > 0) {
      ++i;
    } else {
      found.value()->SetArea(found.value()->getNetArea() + e->getNetArea());
      Elements.Delete(i);
    }
  }
}

TLoadIES::TLoadIES(TSAP_10_Dwelling *aSAP_10_Dwelling) : FSAP_10_Dwelling(aSAP_10_Dwelling) {}

TLoadIES::~TLoadIES() = default;

void TLoadIES::ReadAndCheck(const QString &FileToLoad, QString &RoomGroup) {
  FFileName = FileToLoad;
  FXMLDocument = LoadIESXmlExport(FileToLoad);
  const QDomElement root = FXMLDocument.documentElement();
  const QDomElement orient = Required(FFileName, root, QStringLiteral("orient_angle"));
  FOrientAngle = ValFloat(orient.text().trimmed());
  const QDomElement rooms = Required(FFileName, root, kRooms);
  const QDomElement constructions = Required(FFileName, root, kConstructions);
  const QDomElement opaque = Required(FFileName, constructions, QStringLiteral("opaque"));
  const QDomElement glazed = Required(FFileName, constructions, QStringLiteral("glazed"));

  // Dwelling rooms and their surfaces.
  QStringList groups;
  for (QDomElement r = rooms.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
    RequireChildren(FFileName, r, {u"room_group", u"grouping_scheme_name"});
    QString group;
    if (!IsIESDwellingRoomGroupNode(r, group))
      continue;
    RequireChildren(FFileName, r, {u"name", u"room_type", u"floor_area", u"volume"});
    auto room = std::make_unique<TIESXMLRoom>(r);
    for (const bool internal : {false, true}) {
      const QDomElement list = r.firstChildElement(internal ? u"internal"_qs : u"external"_qs);
      for (QDomElement s = list.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        RequireChildren(FFileName, s, {u"construction_id", u"net_area", u"azimuth", u"slope"});
        if (ChildReal(s, QStringLiteral("net_area")) < 0)
          throw EIESImport(QStringLiteral("The IES export \"%1\" cannot be imported: the area of "
                                          "\"%2\" is negative.")
                               .arg(FFileName, PathOf(s)));
        room->IESXMLRoomElements.AddObject(s.tagName(), new TIESXMLRoomElement(s, internal));
      }
    }
    if (!groups.contains(group))
      groups << group;
    F_IES_AllRoomsRoomColection.push_back(std::move(room));
  }
  // Rooms under a repeated id: the first one answers for the id.
  for (const auto &room : F_IES_AllRoomsRoomColection)
    if (!FRoomsById.contains(room->getRoomId()))
      FRoomsById.insert(room->getRoomId(), room.get());

  if (RoomGroup.isEmpty()) {
    // A re-import takes the export's one room group.
    if (groups.size() != 1)
      throw EIESImport(
          groups.isEmpty()
              ? QStringLiteral("The IES export \"%1\" holds no dwelling rooms.").arg(FFileName)
              : QStringLiteral("The IES export \"%1\" holds %2 dwellings; choose a new import "
                               "to import them.")
                    .arg(FFileName)
                    .arg(groups.size()));
    RoomGroup = groups.first();
  }
  int surfaces = 0;
  for (const auto &room : F_IES_AllRoomsRoomColection)
    if (room->getGroupNameAKATheDwellingThisRoomBelongsTo() == RoomGroup) {
      F_IES_RoomColection.push_back(room.get());
      surfaces += room->IESXMLRoomElements.Count();
    }
  if (F_IES_RoomColection.empty())
    throw EIESImport(QStringLiteral("The IES export \"%1\" has no rooms of the dwelling \"%2\".")
                         .arg(FFileName, RoomGroup));
  if (surfaces > IESMaxSurfacesPerRoomGroup)
    throw EIESImport(QStringLiteral("The dwelling \"%1\" of the IES export \"%2\" has %3 surfaces; "
                                    "at most %4 can be imported.")
                         .arg(RoomGroup, FFileName)
                         .arg(surfaces)
                         .arg(IESMaxSurfacesPerRoomGroup));

  // Constructions by id; when an id repeats the last one counts.
  for (QDomElement c = opaque.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    RequireChildren(FFileName, c, {u"description", u"u_value", u"thermal_mass_cm"});
    FOpaque.insert(c.tagName(), TOpaque{ChildText(c, QStringLiteral("description")),
                                        ChildReal(c, QStringLiteral("u_value")),
                                        ChildReal(c, QStringLiteral("thermal_mass_cm"))});
  }
  for (QDomElement c = glazed.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    RequireChildren(FFileName, c,
                    {u"description", u"u_value", u"glazing_type", u"frame_type", u"glazing_gap"});
    FGlazed.insert(c.tagName(),
                   TGlazed{ChildText(c, QStringLiteral("description")),
                           ChildReal(c, QStringLiteral("u_value")),
                           ValInt(ChildText(c, QStringLiteral("glazing_type")).trimmed(), true),
                           ValInt(ChildText(c, QStringLiteral("frame_type")).trimmed(), true),
                           ChildReal(c, QStringLiteral("glazing_gap"))});
  }
}

void TLoadIES::LookUpOpaque(const QString &ID) {
  FElementDescription.clear();
  FElementUvalue = 0;
  FElementThermalMass = 0;
  if (const auto it = FOpaque.constFind(ID); it != FOpaque.constEnd()) {
    FElementDescription = it->Description;
    FElementUvalue = it->Uvalue;
    FElementThermalMass = it->ThermalMass;
  }
}

void TLoadIES::LookUpGlazed(const QString &ID) {
  FElementDescription.clear();
  FElementUvalue = 0;
  FElementGlazingType = sgtNotApplicable;
  FFrameType = ft_UndefinedWindowFrame;
  FGlazingGapType = ggtNone;
  if (const auto it = FGlazed.constFind(ID); it != FGlazed.constEnd()) {
    FElementDescription = it->Description;
    FElementUvalue = it->Uvalue;
    FElementGlazingType = GlazingTypeOfCode(it->GlazingType);
    FFrameType = FrameTypeOfCode(it->FrameType);
    FGlazingGapType = GapTypeOfMetres(it->GlazingGap);
  }
}

TSAP10_OpeningType *TLoadIES::FindOrMakeOpeningType(const QString &ConstructionID,
                                                    TSAP10_OpeningTypeCode Code) {
  if (TSAP10_OpeningType *t = FOpeningTypesByImportName.value(ConstructionID))
    return t;
  auto type = std::make_unique<TSAP10_OpeningType>();
  type->SetDataSource(odscSaptable);
  type->SetFrameType(FFrameType);
  type->SetGlazingGapType(FGlazingGapType);
  if (TSAP10_GlazingTypeObject *g = type->SAP10_GlazingTypeObject())
    g->SetSAP10_GlazingType(FElementGlazingType);
  type->SetUValue(FElementUvalue);
  type->SetOpeningTypeCode(Code);
  type->SetIesImportName(ConstructionID);
  TSAP10_OpeningType *made = type.get();
  FSAP_10_Dwelling->SAP_10_Data()->SAP10_OpeningTypes().push_back(std::move(type));
  FOpeningTypesByImportName.insert(ConstructionID, made);
  FSAP_10_Dwelling->UpdateOpeningTypeNames();
  return made;
}

void TLoadIES::MakeSurfaces(const QString & /*RoomGroup*/, double &LivingArea) {
  const bool gross = FSAP_10_Dwelling->ElementAreasAreGross;
  for (TIESXMLRoom *room : F_IES_RoomColection) {
    if (!room->IncludeInSAP())
      continue;
    if (room->IsLivingArea())
      LivingArea += room->getFloorArea();
    for (int i = 0; i < room->IESXMLRoomElements.Count(); ++i) {
      const TIESXMLRoomElement &s = *room->IESXMLRoomElements.Objects(i);
      const TIESSurfaceFacts f = s.Facts();
      const bool internal = f.isOpaqueInternal();
      if (internal || f.isOpaqueParty() || f.isOpaqueExposed()) {
        LookUpOpaque(s.getElementID());
        const ElementTypes type = internal            ? f.getQELInternalElemetType()
                                  : f.isOpaqueParty() ? f.getQELPartElemetType()
                                                      : f.getQELElemetType();
        auto e = std::make_unique<TElement>(
            type, FElementUvalue, s.getArea(), 0, 0,
            FElementDescription + QStringLiteral(", ") + room->getUserRoomName(), 0, QString(), 0,
            0, 0, gross, false, QString(), FElementThermalMass, 0, 0, QString(), QString());
        e->IESAdjCondition = s.getAdjCondition();
        e->IESAzimuth = s.getAzimuth();
        e->IESSlope = s.getSlope();
        e->IESRoomID = room->getRoomId();
        e->IES_DFAFileElementID = s.getElementID();
        FPendingElements.push_back(std::move(e));
      } else if (f.isGlassExposed()) {
        if (f.Kind == TIESSurfaceKind::Door) {
          LookUpOpaque(s.getElementID());
          // A door has no glazing, frame or gap of its own.
          FElementGlazingType = sgtNotApplicable;
          FFrameType = ft_UndefinedWindowFrame;
          FGlazingGapType = ggtNone;
        } else {
          LookUpGlazed(s.getElementID());
        }
        FElementDescription += QStringLiteral(", ") + room->getUserRoomName();
        TSAP10_OpeningType *type =
            FindOrMakeOpeningType(s.getElementID(), f.getQELSAP10OpeningType());
        const int side = IESOpeningSideMm(s.getArea());
        auto o = std::make_unique<TGlassElementSap10>(
            QString::number(FTempGlazingElementsList.size() + 1), type, s.getArea(),
            NewBuildingOrientations(f.getQELOrientation()), QString(), 0, side, side, 2, 0, 0);
        o->IESAdjCondition = s.getAdjCondition();
        o->zIESAzimuth = s.getAzimuth();
        o->IESSlope = s.getSlope();
        o->IESRoomID = room->getRoomId();
        FTempGlazingElementsList.push_back(std::move(o));
      }
    }
  }
  // The new elements go in under ascending GUIDs, so elements of one kind keep the export's
  // order in the sorted collection.
  QStringList guids;
  for (std::size_t i = 0; i < FPendingElements.size(); ++i)
    guids << NewGuidString();
  std::sort(guids.begin(), guids.end());
  TElementCollection *collection = FSAP_10_Dwelling->GetElementCollection();
  for (std::size_t i = 0; i < FPendingElements.size(); ++i) {
    TElement *e = FPendingElements[i].release();
    e->GUID = guids[qsizetype(i)];
    collection->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  }
  FPendingElements.clear();
}

void TLoadIES::PlaceOpenings() {
  TElementCollection *collection = FSAP_10_Dwelling->GetElementCollection();
  QHash<TPlacementKey, TElement *> holders;
  for (int i = 0; i < collection->Count(); ++i) {
    TElement *e = collection->Objects(i);
    if (!e)
      continue;
    const TPlacementKey key{e->IESSlope, e->IESAzimuth, e->IESAdjCondition, e->IESRoomID};
    if (!holders.contains(key))
      holders.insert(key, e);
  }
  struct TPlaced {
    TElement *Holder;
    TGlassElementSap10 *Opening;
    QString Key;
  };
  std::vector<TPlaced> placed;
  std::vector<std::unique_ptr<TElement>> containers;
  for (auto &o : FTempGlazingElementsList) {
    const TPlacementKey key{o->IESSlope, o->zIESAzimuth, o->IESAdjCondition, o->IESRoomID};
    TElement *holder = holders.value(key);
    if (!holder) {
      containers.push_back(std::make_unique<TElement>(
          id_ExposedWall, 0, 0, 0, 0, Format("Container wall for %s", o->Description()), 0,
          QString(), 0, 0, 0, FSAP_10_Dwelling->ElementAreasAreGross, false, QString(), 0, 0, 0,
          QString(), QString()));
      holder = containers.back().get();
    }
    const TSAP10_GlazingTypeObject *g =
        o->SAP10_OpeningType() ? o->SAP10_OpeningType()->SAP10_GlazingTypeObject() : nullptr;
    placed.push_back({holder, o.release(), g ? g->FullName() : QString()});
  }
  FTempGlazingElementsList.clear();
  // Equal keys go in front of those already there: adding in reverse keeps the export's order.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it)
    it->Holder->GlassCollection->AddObject(it->Key, it->Opening);
  QStringList guids;
  for (std::size_t i = 0; i < containers.size(); ++i)
    guids << NewGuidString();
  std::sort(guids.begin(), guids.end());
  for (std::size_t i = 0; i < containers.size(); ++i) {
    TElement *e = containers[i].release();
    e->GUID = guids[qsizetype(i)];
    collection->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  }
}

void TLoadIES::FindPartyRooms(const QString &RoomGroup) {
  for (const auto &room : F_IES_AllRoomsRoomColection) {
    if (!room->IncludeInSAP())
      continue;
    for (int i = 0; i < room->IESXMLRoomElements.Count(); ++i) {
      const TIESXMLRoomElement &s = *room->IESXMLRoomElements.Objects(i);
      if (s.isExposed())
        continue;
      const TIESXMLRoom *other = FRoomsById.value(s.getAdjCondition());
      if (!other)
        continue;
      if (s.getElementType() == u"floor")
        room->IESXMLRoomsBelowThisRoomList << other->getRoomId();
      if (other->getGroupNameAKATheDwellingThisRoomBelongsTo() != RoomGroup)
        room->IsPartyRoom = true;
    }
  }
}

void TLoadIES::SetStoreys(double LivingArea) {
  TSAP_Data &data = *FSAP_10_Dwelling->GetSAP_Data();
  int highest = 0;
  for (const TIESXMLRoom *room : F_IES_RoomColection)
    highest = std::max(highest, room->Storey);
  data.NumberOfStoreys = highest + 1;
  for (int i = 1; i <= 7; ++i) {
    data.zFloorAreaV98[i] = 0;
    data.zRoomHeightV98[i] = 0;
  }
  // Storeys 0..3 and their entries and party flags; 4 and above share real inputs 25 and 26.
  struct TStoreySum {
    int Entry;
    int PartyFlag;
    double Area = 0;
    double Volume = 0;
    bool Used = false;
  };
  TStoreySum sums[4] = {{2, AB_PartyGroundFloorStorey},
                        {5, AB_PartyFirstFloorStorey},
                        {6, AB_PartySecondFloorStorey},
                        {7, AB_PartyThirdFloorStorey}};
  double upperVolume = 0;
  bool upperUsed = false;
  for (const TIESXMLRoom *room : F_IES_RoomColection) {
    const double area = room->getFloorArea();
    const double volume = room->getRoomVolume();
    if (!(volume > 0 && area > 0 && room->getRoomHeight() > 1.5))
      continue;
    if (room->Storey >= 0 && room->Storey <= 3) {
      TStoreySum &s = sums[room->Storey];
      s.Area += area;
      s.Volume += volume;
      s.Used = true;
      if (room->IsPartyRoom)
        FSAP_10_Dwelling->SetAB(s.PartyFlag, true);
    } else if (room->Storey >= 4) {
      FSAP_10_Dwelling->SetAR(AR_ExtraStoreyFloorArea,
                              FSAP_10_Dwelling->getAR(AR_ExtraStoreyFloorArea) + area);
      upperVolume += volume;
      upperUsed = true;
      FSAP_10_Dwelling->SetAI(AI_UpperStoreyNumber, room->Storey);
      if (room->IsPartyRoom)
        FSAP_10_Dwelling->SetAB(AB_PartyUpperStoreys, true);
    }
  }
  for (const TStoreySum &s : sums)
    if (s.Used) {
      data.zFloorAreaV98[s.Entry] = s.Area;
      data.zRoomHeightV98[s.Entry] = Over(s.Volume, s.Area);
    }
  if (upperUsed)
    FSAP_10_Dwelling->SetAR(AR_ExtraStoreyRoomHeight,
                            Over(upperVolume, FSAP_10_Dwelling->getAR(AR_ExtraStoreyFloorArea)));
  data.LivingArea = LivingArea;
}

void TLoadIES::SetPartyElementStoreys() {
  TElementCollection *collection = FSAP_10_Dwelling->GetElementCollection();
  for (int i = 0; i < collection->Count(); ++i) {
    TElement *e = collection->Objects(i);
    if (!e || (e->ElementType != id_PartyFloor && e->ElementType != id_PartyCeiling))
      continue;
    if (const TIESXMLRoom *room = FRoomsById.value(e->IESRoomID))
      e->RelativeStorey = room->Storey;
  }
}

int TLoadIES::loadIESMITorXMLFile(const QString &FileToLoad, const QString &RoomGroup,
                                  bool RefreshData) {
  QString group = RoomGroup;
  ReadAndCheck(FileToLoad, group);
  // Nothing of the dwelling changes before the export has been read and checked.
  if (RefreshData)
    FSAP_10_Dwelling->GetElementCollection()->Clear();
  FSAP_10_Dwelling->SetBuildingFaces(DegreesToOrientation(FOrientAngle));
  for (const auto &t : FSAP_10_Dwelling->SAP_10_Data()->SAP10_OpeningTypes())
    if (!t->IesImportName().isEmpty())
      FOpeningTypesByImportName.insert(t->IesImportName(), t.get()); // the last of a name
  double livingArea = 0;
  MakeSurfaces(group, livingArea);
  PlaceOpenings();
  FindPartyRooms(group);
  SetStoreys(livingArea);
  SetPartyElementStoreys();
  ConsolidateIESElements(*FSAP_10_Dwelling->GetElementCollection(),
                         IESImportSettings().ConsolidationOption);
  // Names are what the EPC XML places openings by: renewed after every import.
  FSAP_10_Dwelling->UpdateOpaqueElementNames();
  return 0;
}

// ---- The project operation ----

int TUvalueAndSAPProject::xaddIES_MITFileToProject_SAP10(const QString &FileToLoad,
                                                         const QString &RoomGroup) {
  const int version = IESImportSettings().TargetSAPVersion;
  const QString versionText = Format("%0.2f", version / 100.0);
  QString description;
  const QString file = QFileInfo(FileToLoad).fileName();
  if (!RoomGroup.isEmpty()) {
    description = Format("%s in %s SAP %s Dwelling", RoomGroup, file, versionText);
  } else {
    description =
        Format("Building %d - %s - SAP %s Dwelling", BuildingCount() + 1, file, versionText);
    if (!QuietMode) {
      do {
        if (!PromptInputQuery(QStringLiteral("Description"),
                              QStringLiteral("Enter a description for the dwelling:-"),
                              description))
          return -1;
      } while (description.isEmpty());
    }
  }
  const QString base = description;
  for (int copy = 1; FindBuilding(description); ++copy)
    description = Format("Copy %d of %s", copy, base);
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  const int result = TLoadIES(dwelling.get()).loadIESMITorXMLFile(FileToLoad, RoomGroup, false);
  dwelling->BuildingDescription = description;
  if (version > 991)
    dwelling->SetAB(AB_Input27, true);
  AddBuilding(std::move(dwelling));
  SetDirty(true);
  return result;
}

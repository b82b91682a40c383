/*
 * Imports one dwelling, a room group of an IES XML export, into a SAP 10 dwelling. The export is
 * first read and checked as a whole, so a refused file leaves the dwelling unchanged. Opaque
 * surfaces then become elements while openings wait in a list, because an opening can be hung on
 * its host only once the elements are in the collection. Party rooms, storeys, consolidation and
 * names follow in that order, each step using results of earlier ones. Room pointers in the
 * lookups refer to objects owned by AllRooms.
 */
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

const QString kRooms = QStringLiteral("rooms");
const QString kConstructions = QStringLiteral("constructions");

// An absent child gives empty text, just as an empty one does; RequireChildren is what tells them
// apart.
QString ChildText(const QDomElement &Node, const QString &Name) {
  return Node.firstChildElement(Name).text();
}

double ChildReal(const QDomElement &Node, const QString &Name) {
  return ValFloat(ChildText(Node, Name).trimmed());
}

// Where a node sits, for the messages: its path from the document element.
QString PathOf(const QDomElement &Node) {
  // Prepending while climbing puts the document element first. The climb ends at the document
  // node, which is not an element.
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

// Tests presence only: an empty node passes, and its text is left to the caller.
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

// Codes 3 and 6 share one type. A code outside 1 to 6, 0 included, counts as single glazing.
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

// Several codes fall together: 0 and 1 are wood, 2, 3 and 5 metal without a break. An unknown code
// gives the undefined frame, not a default material.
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

// One instance for the whole process, created on first use. It is returned by reference, so a
// change made through it affects later imports.
TIESImportSettings &IESImportSettings() {
  static TIESImportSettings settings;
  return settings;
}

int IESOpeningSideMm(double Area) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative areas.
  if (!(Area > 0))
    return 0;
  // The side of a square of this area, rounded down to whole millimetres: an area of 2 gives 1414.
  // The cap below keeps the cast to int within range.
  const double mm = std::floor(1000 * std::sqrt(Area));
  return mm < double(std::numeric_limits<int>::max()) ? int(mm) : std::numeric_limits<int>::max();
}

// Covers the fields that make up a consolidation key; keys that compare equal must also hash
// equal, or a lookup in the QHash would miss them.
size_t qHash(const TIESConsolidationKey &k, size_t seed) {
  return qHashMulti(seed, k.ConstructionID, k.PartyWallTypeID, k.Description);
}

void ConsolidateIESElements(TElementCollection &Elements, int Option) {
  // Option 1 also compares descriptions, which in this import end with the room's name, so it
  // merges within equally named rooms. Option 2 ignores them and merges across rooms. Any other
  // value leaves the list as it is.
  if (Option != 1 && Option != 2)
    return;
  // The first element of each key absorbs every later one without openings; removing from a
  // sorted list keeps its order, so the list stays sorted.
  QHash<TIESConsolidationKey, TElement *> first;
  for (int i = 0; i < Elements.Count();) {
    TElement *e = Elements.Objects(i);
    // Without a construction ID there is nothing to match on, so such an element is neither merged
    // nor a target for merging.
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
      // An element with openings is kept, since nothing here would move its openings to the first
      // element of the key.
      ++i;
    } else {
      // Net areas of 10 and 6 leave one element of 16. The area is read before the element is
      // deleted, and i stays put because the next element moves into this slot.
      found.value()->SetArea(found.value()->getNetArea() + e->getNetArea());
      Elements.Delete(i);
    }
  }
}

// Slope and azimuth enter as exact numbers, without tolerance, so an opening finds its host only
// when both carry the same values.
size_t qHash(const TIESPlacementKey &k, size_t seed) {
  return qHashMulti(seed, HashableReal(k.Slope), HashableReal(k.Azimuth), k.Adjacency, k.RoomID);
}

// ---- The export read whole ----

void TIESXmlExport::Read(const QString &FileToLoad, QString &RoomGroup, bool FullGlazed) {
  FileName = FileToLoad;
  Document = LoadIESXmlExport(FileToLoad);
  const QDomElement root = Document.documentElement();
  OrientAngle = ValFloat(Required(FileName, root, QStringLiteral("orient_angle")).text().trimmed());
  // These container nodes are demanded up front. The loops below would otherwise treat an absent
  // one as an empty list and import without it.
  const QDomElement rooms = Required(FileName, root, kRooms);
  const QDomElement constructions = Required(FileName, root, kConstructions);
  const QDomElement opaque = Required(FileName, constructions, QStringLiteral("opaque"));
  const QDomElement glazed = Required(FileName, constructions, QStringLiteral("glazed"));

  QStringList groups;
  for (QDomElement r = rooms.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
    RequireChildren(FileName, r, {u"room_group", u"grouping_scheme_name"});
    QString group;
    // Rooms outside any dwelling are skipped before their other nodes are checked, so only their
    // two grouping nodes have to be present.
    if (!IsIESDwellingRoomGroupNode(r, group))
      continue;
    RequireChildren(FileName, r, {u"name", u"room_type", u"floor_area", u"volume"});
    auto room = std::make_unique<TIESXMLRoom>(r);
    // External surfaces are read first, which sets the order elements are later created in. A room
    // without one of the lists simply yields no surfaces from it.
    for (const bool internal : {false, true}) {
      const QDomElement list = r.firstChildElement(internal ? u"internal"_qs : u"external"_qs);
      for (QDomElement s = list.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        RequireChildren(FileName, s, {u"construction_id", u"net_area", u"azimuth", u"slope"});
        if (ChildReal(s, QStringLiteral("net_area")) < 0)
          throw EIESImport(QStringLiteral("The IES export \"%1\" cannot be imported: the area of "
                                          "\"%2\" is negative.")
                               .arg(FileName, PathOf(s)));
        room->IESXMLRoomElements.AddObject(s.tagName(), new TIESXMLRoomElement(s, internal));
      }
    }
    if (!groups.contains(group))
      groups << group;
    // The first room with an ID wins the lookup, while a duplicate is still kept in AllRooms. The
    // pointer must be taken before the move below; it stays valid afterwards because only the
    // owning unique_ptr moves.
    if (!RoomsById.contains(room->getRoomId()))
      RoomsById.insert(room->getRoomId(), room.get());
    AllRooms.push_back(std::move(room));
  }
  // The group found is handed back through RoomGroup, so the caller's later steps work on the same
  // dwelling. No group and more than one group are both refused, since neither leaves a clear
  // choice.
  if (RoomGroup.isEmpty()) {
    // A re-import takes the export's one room group.
    if (groups.size() != 1)
      throw EIESImport(
          groups.isEmpty()
              ? QStringLiteral("The IES export \"%1\" holds no dwelling rooms.").arg(FileName)
              : QStringLiteral("The IES export \"%1\" holds %2 dwellings; choose a new import "
                               "to import them.")
                    .arg(FileName)
                    .arg(groups.size()));
    RoomGroup = groups.first();
  }
  // Only surfaces of the chosen group count towards the limit, so a large export with many
  // dwellings can still be imported one at a time.
  int surfaces = 0;
  for (const auto &room : AllRooms)
    if (room->getGroupNameAKATheDwellingThisRoomBelongsTo() == RoomGroup) {
      GroupRooms.push_back(room.get());
      surfaces += room->IESXMLRoomElements.Count();
    }
  if (GroupRooms.empty())
    throw EIESImport(QStringLiteral("The IES export \"%1\" has no rooms of the dwelling \"%2\".")
                         .arg(FileName, RoomGroup));
  if (surfaces > IESMaxSurfacesPerRoomGroup)
    throw EIESImport(QStringLiteral("The dwelling \"%1\" of the IES export \"%2\" has %3 surfaces; "
                                    "at most %4 can be imported.")
                         .arg(RoomGroup, FileName)
                         .arg(surfaces)
                         .arg(IESMaxSurfacesPerRoomGroup));

  // Constructions are keyed by tag name, which is what a surface's construction_id is looked up
  // against. If a tag occurs twice, the later entry replaces the earlier one.
  for (QDomElement c = opaque.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    RequireChildren(FileName, c, {u"description", u"u_value", u"thermal_mass_cm"});
    Opaque.insert(c.tagName(),
                  TIESOpaqueConstruction{ChildText(c, QStringLiteral("description")),
                                         ChildReal(c, QStringLiteral("u_value")),
                                         ChildReal(c, QStringLiteral("thermal_mass_cm"))});
  }
  for (QDomElement c = glazed.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
    RequireChildren(FileName, c, {u"description", u"u_value", u"frame_type"});
    // Glazing type and gap are demanded only on request. Without it they may be absent and are
    // then read from empty text.
    if (FullGlazed)
      RequireChildren(FileName, c, {u"glazing_type", u"glazing_gap"});
    Glazed.insert(
        c.tagName(),
        TIESGlazedConstruction{ChildText(c, QStringLiteral("description")),
                               ChildReal(c, QStringLiteral("u_value")),
                               ValInt(ChildText(c, QStringLiteral("glazing_type")).trimmed(), true),
                               ValInt(ChildText(c, QStringLiteral("frame_type")).trimmed(), true),
                               ChildReal(c, QStringLiteral("glazing_gap"))});
  }
}

// Marks a room as party when one of its unexposed surfaces borders a room of another group. The
// neighbour is compared with RoomGroup, not with the room's own group, so the flag is meaningful
// only for rooms of RoomGroup.
void TIESXmlExport::FindPartyRooms(const QString &RoomGroup) {
  for (const auto &room : AllRooms) {
    if (!room->IncludeInSAP())
      continue;
    for (int i = 0; i < room->IESXMLRoomElements.Count(); ++i) {
      const TIESXMLRoomElement &s = *room->IESXMLRoomElements.Objects(i);
      if (s.isExposed())
        continue;
      // The adjacency text is tried as a room ID. Text that names no dwelling room finds nothing,
      // and the surface is passed over.
      const TIESXMLRoom *other = RoomsById.value(s.getAdjCondition());
      if (!other)
        continue;
      // A floor's neighbour lies below, so it is recorded whichever dwelling it belongs to.
      if (s.getElementType() == u"floor")
        room->IESXMLRoomsBelowThisRoomList << other->getRoomId();
      if (other->getGroupNameAKATheDwellingThisRoomBelongsTo() != RoomGroup)
        room->IsPartyRoom = true;
    }
  }
}

// ---- Shared steps ----

void SetIESStoreys(ISAP_V99_Dwelling &Dwelling, const std::vector<TIESStoreyRoom> &Rooms,
                   double LivingArea) {
  TSAP_Data &data = *Dwelling.GetSAP_Data();
  // Taken over all rooms given, including those the height test below leaves out. Storeys 0 to 2
  // give 3 storeys, and an empty list gives 1.
  int highest = 0;
  for (const TIESStoreyRoom &room : Rooms)
    highest = std::max(highest, room.Storey);
  data.NumberOfStoreys = highest + 1;
  // Clears all seven entries so that values from an earlier import do not linger; only entries 2,
  // 5, 6 and 7 are filled again below.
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
  };
  TStoreySum sums[4] = {{2, AB_GroundFloorIsParty},
                        {5, AB_FirstFloorIsParty},
                        {6, AB_SecondFloorIsParty},
                        {7, AB_ThirdFloorIsParty}};
  double upperVolume = 0;
  bool upperUsed = false;
  for (const TIESStoreyRoom &room : Rooms) {
    // A room counts only if its mean height exceeds 1.5. A floor area of 20 with a volume of 28
    // gives 1.4, so the room adds neither area nor volume and sets no party flag.
    if (!(room.Volume > 0 && room.FloorArea > 0 && Over(room.Volume, room.FloorArea) > 1.5))
      continue;
    // A negative storey matches neither branch and contributes nothing.
    if (room.Storey >= 0 && room.Storey <= 3) {
      TStoreySum &s = sums[room.Storey];
      s.Area += room.FloorArea;
      s.Volume += room.Volume;
      if (room.IsPartyRoom)
        Dwelling.SetAB(s.PartyFlag, true);
    } else if (room.Storey >= 4) {
      Dwelling.SetAR(AR_ExtraStoreyFloorArea,
                     Dwelling.getAR(AR_ExtraStoreyFloorArea) + room.FloorArea);
      upperVolume += room.Volume;
      upperUsed = true;
      Dwelling.SetAI(AI_FourthAndOtherPartyStorey, room.Storey);
      if (room.IsPartyRoom)
        Dwelling.SetAB(AB_FourthAndOtherFloorsAreParty, true);
    }
  }
  // Dividing summed volume by summed area weights the height by floor area: rooms of 20 at 2.4 and
  // 10 at 3.0 give 78 / 30 = 2.6. Storeys without rooms pass through here as well, with zero sums.
  for (const TStoreySum &s : sums) {
    data.zFloorAreaV98[s.Entry] = s.Area;
    data.zRoomHeightV98[s.Entry] = Over(s.Volume, s.Area);
  }
  // With no room counted at storey 4 or above, the height input keeps the value it had.
  if (upperUsed)
    Dwelling.SetAR(AR_ExtraStoreyRoomHeight,
                   Over(upperVolume, Dwelling.getAR(AR_ExtraStoreyFloorArea)));
  data.LivingArea = LivingArea;
}

// Moves every element of New into the collection and leaves New empty. Each element gets its GUID
// here, before its list key is made from it.
void AddIESElements(TElementCollection &Elements, std::vector<std::unique_ptr<TElement>> &New) {
  QStringList guids;
  for (std::size_t i = 0; i < New.size(); ++i)
    guids << NewGuidString();
  // GUIDs come in no useful order, so they are sorted and then dealt out in sequence. In a list
  // sorted by type and GUID, elements of one type added together then stay in the order they were
  // created.
  std::sort(guids.begin(), guids.end());
  for (std::size_t i = 0; i < New.size(); ++i) {
    // Ownership passes to the collection from here; the unique_ptr no longer deletes the element.
    TElement *e = New[i].release();
    e->GUID = guids[qsizetype(i)];
    Elements.AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  }
  New.clear();
}

// Gives party floors and ceilings the storey of the room they came from. The callback returns null
// for an unknown room, and RelativeStorey is then left alone.
void SetIESPartyElementStoreys(TElementCollection &Elements,
                               const std::function<const int *(const QString &)> &StoreyOfRoom) {
  for (int i = 0; i < Elements.Count(); ++i) {
    TElement *e = Elements.Objects(i);
    if (!e || (e->ElementType != id_PartyFloor && e->ElementType != id_PartyCeiling))
      continue;
    if (const int *storey = StoreyOfRoom(e->IESRoomID))
      e->RelativeStorey = *storey;
  }
}

void PlaceIESOpenings(TElementCollection &Elements, std::vector<TIESOpeningToPlace> &Openings,
                      bool ElementAreasAreGross) {
  QHash<TIESPlacementKey, TElement *> holders;
  // Indexes the elements that can hold openings. When several share slope, azimuth, adjacency and
  // room, the first in the list takes all the openings of that key.
  for (int i = 0; i < Elements.Count(); ++i) {
    TElement *e = Elements.Objects(i);
    if (!e || !e->GlassCollection)
      continue;
    const TIESPlacementKey key{e->IESSlope, e->IESAzimuth, e->IESAdjCondition, e->IESRoomID};
    if (!holders.contains(key))
      holders.insert(key, e);
  }
  // Hosts are settled for all openings before any is attached. The stored pointers into Openings
  // stay valid because the vector is not resized until it is cleared.
  std::vector<std::pair<TElement *, TIESOpeningToPlace *>> placed;
  std::vector<std::unique_ptr<TElement>> containers;
  for (TIESOpeningToPlace &o : Openings) {
    TElement *holder = holders.value(o.Key);
    if (!holder) {
      // An opening without a matching element gets a wall of zero area and zero U-value to carry
      // it. The wall is not entered in holders, so two unmatched openings get two walls even if
      // their keys are equal.
      containers.push_back(std::make_unique<TElement>(
          id_ExposedWall, 0, 0, 0, 0, Format("Container wall for %s", o.Description), 0, QString(),
          0, 0, 0, ElementAreasAreGross, false, QString(), 0, 0, 0, QString(), QString()));
      holder = containers.back().get();
    }
    placed.emplace_back(holder, &o);
  }
  // Equal keys go in front of those already there: adding in reverse keeps the export's order.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    it->first->GlassCollection->AddObject(it->second->ListKey, it->second->Opening);
    // The host now has the opening. Clearing the pointer keeps the loader's destructor from
    // deleting it a second time should a later step throw.
    it->second->Opening = nullptr;
  }
  Openings.clear();
  AddIESElements(Elements, containers);
}

// ---- SAP 10 ----

TLoadIES::TLoadIES(TSAP_10_Dwelling *aSAP_10_Dwelling) : FSAP_10_Dwelling(aSAP_10_Dwelling) {}

// Openings are held by raw pointer until they are placed. If an import stops midway, those still
// waiting are deleted here; after a complete import the list is empty.
TLoadIES::~TLoadIES() {
  for (TIESOpeningToPlace &o : FTempGlazingElementsList)
    delete o.Opening;
}

// The result is left in members for the caller to use straight away. They are reset first, so an
// ID the export does not list gives empty values instead of those of the previous surface.
void TLoadIES::LookUpOpaque(const QString &ID) {
  FElementDescription.clear();
  FElementUvalue = 0;
  FElementThermalMass = 0;
  if (const auto it = FExport.Opaque.constFind(ID); it != FExport.Opaque.constEnd()) {
    FElementDescription = it->Description;
    FElementUvalue = it->Uvalue;
    FElementThermalMass = it->ThermalMass;
  }
}

// An unlisted ID leaves the glazing type not applicable, whereas a listed construction with an
// unknown code becomes single glazing.
void TLoadIES::LookUpGlazed(const QString &ID) {
  FElementDescription.clear();
  FElementUvalue = 0;
  FElementGlazingType = sgtNotApplicable;
  FFrameType = ft_UndefinedWindowFrame;
  FGlazingGapType = ggtNone;
  if (const auto it = FExport.Glazed.constFind(ID); it != FExport.Glazed.constEnd()) {
    FElementDescription = it->Description;
    FElementUvalue = it->Uvalue;
    FElementGlazingType = GlazingTypeOfCode(it->GlazingType);
    FFrameType = FrameTypeOfCode(it->FrameType);
    FGlazingGapType = GapTypeOfMetres(it->GlazingGap);
  }
}

// Keeps one opening type per construction ID. A type already indexed is returned as it stands,
// even if the export's values differ. A new one is filled from the lookup members, so the lookup
// for this ID must have run just before.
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
  // The pointer is taken before the vector receives ownership. It stays valid when the vector
  // grows, as only the unique_ptr objects are relocated.
  TSAP10_OpeningType *made = type.get();
  FSAP_10_Dwelling->SAP_10_Data()->SAP10_OpeningTypes().push_back(std::move(type));
  FOpeningTypesByImportName.insert(ConstructionID, made);
  FSAP_10_Dwelling->UpdateOpeningTypeNames();
  return made;
}

// Adds to LivingArea instead of setting it, so the caller starts it at zero. Opaque elements are
// collected first and reach the dwelling in one batch at the end.
void TLoadIES::MakeSurfaces(double &LivingArea) {
  const bool gross = FSAP_10_Dwelling->ElementAreasAreGross;
  for (TIESXMLRoom *room : FExport.GroupRooms) {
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
        // Internal is tested before party, and party before exposed; the first that applies
        // decides which mapping supplies the element type.
        const ElementTypes type = internal            ? f.getQELInternalElemetType()
                                  : f.isOpaqueParty() ? f.getQELPartElemetType()
                                                      : f.getQELElemetType();
        auto e = std::make_unique<TElement>(
            type, FElementUvalue, s.getArea(), 0, 0,
            FElementDescription + QStringLiteral(", ") + room->getUserRoomName(), 0, QString(), 0,
            0, 0, gross, false, QString(), FElementThermalMass, 0, 0, QString(), QString());
        // Slope, azimuth, adjacency and room together form the key by which PlaceIESOpenings finds
        // this element. The construction ID is what consolidation merges on.
        e->IESAdjCondition = s.getAdjCondition();
        e->IESAzimuth = s.getAzimuth();
        e->IESSlope = s.getSlope();
        e->IESRoomID = room->getRoomId();
        e->IES_DFAFileElementID = s.getElementID();
        FPendingElements.push_back(std::move(e));
      } else if (f.isGlassExposed()) {
        // A door is an opening here, but its construction is looked up among the opaque ones. That
        // lookup does not touch the glazing members, so they are set by hand or the previous
        // window's values would carry over.
        if (f.Kind == TIESSurfaceKind::Door) {
          LookUpOpaque(s.getElementID());
          // A door has no glazing or gap of its own, and its frame is the one a door's type
          // starts with and reads back from its document: no finding then comes or goes with a
          // save.
          FElementGlazingType = sgtNotApplicable;
          FFrameType = TSAP10_OpeningType().FrameType();
          FGlazingGapType = ggtNone;
        } else {
          LookUpGlazed(s.getElementID());
        }
        FElementDescription += QStringLiteral(", ") + room->getUserRoomName();
        TSAP10_OpeningType *type =
            FindOrMakeOpeningType(s.getElementID(), f.getQELSAP10OpeningType());
        // Width and height are taken as equal, giving a square with the area that was read.
        const int side = IESOpeningSideMm(s.getArea());
        auto *o = new TGlassElementSap10(
            QString::number(FTempGlazingElementsList.size() + 1), type, s.getArea(),
            NewBuildingOrientations(f.getQELOrientation()), QString(), 0, side, side, 2, 0, 0);
        o->IESAdjCondition = s.getAdjCondition();
        o->zIESAzimuth = s.getAzimuth();
        o->IESSlope = s.getSlope();
        o->IESRoomID = room->getRoomId();
        const TSAP10_GlazingTypeObject *g = type->SAP10_GlazingTypeObject();
        // The key is copied from the fields just set on the opening, in the order TIESPlacementKey
        // is built for the elements.
        FTempGlazingElementsList.push_back(
            {{o->IESSlope, o->zIESAzimuth, o->IESAdjCondition, o->IESRoomID},
             o,
             g ? g->FullName() : QString(),
             o->Description()});
      }
    }
  }
  // Adding everything in one call lets the sorted GUIDs run through the whole import, not just one
  // room.
  AddIESElements(*FSAP_10_Dwelling->GetElementCollection(), FPendingElements);
}

int TLoadIES::loadIESMITorXMLFile(const QString &FileToLoad, const QString &RoomGroup,
                                  bool RefreshData) {
  // A local copy, because Read fills in the group when none was given and FindPartyRooms needs the
  // result.
  QString group = RoomGroup;
  FExport.Read(FileToLoad, group, true);
  // Nothing of the dwelling changes before the export has been read and checked.
  TElementCollection &elements = *FSAP_10_Dwelling->GetElementCollection();
  // Only elements are cleared on a refresh. Opening types stay, and the index built below lets the
  // new openings use them again.
  if (RefreshData)
    elements.Clear();
  FSAP_10_Dwelling->SetBuildingFaces(DegreesToOrientation(FExport.OrientAngle));
  for (const auto &t : FSAP_10_Dwelling->SAP_10_Data()->SAP10_OpeningTypes())
    if (!t->IesImportName().isEmpty())
      FOpeningTypesByImportName.insert(t->IesImportName(), t.get()); // the last of a name
  double livingArea = 0;
  MakeSurfaces(livingArea);
  PlaceIESOpenings(elements, FTempGlazingElementsList, FSAP_10_Dwelling->ElementAreasAreGross);
  // Has to run before the storey list is built, since IsPartyRoom is copied into it.
  FExport.FindPartyRooms(group);
  std::vector<TIESStoreyRoom> storeys;
  for (const TIESXMLRoom *room : FExport.GroupRooms)
    storeys.push_back(
        {room->Storey, room->getFloorArea(), room->getRoomVolume(), room->IsPartyRoom});
  SetIESStoreys(*FSAP_10_Dwelling, storeys, livingArea);
  // The returned address points into a room owned by FExport, which outlives this call.
  SetIESPartyElementStoreys(elements, [this](const QString &id) -> const int * {
    const TIESXMLRoom *room = FExport.RoomsById.value(id);
    return room ? &room->Storey : nullptr;
  });
  // Runs after openings are placed and storeys set, because merging drops elements whose room,
  // slope and azimuth those steps match on.
  ConsolidateIESElements(elements, IESImportSettings().ConsolidationOption);
  // Names are what the EPC XML places openings by: renewed after every import.
  FSAP_10_Dwelling->UpdateOpaqueElementNames();
  return 0;
}

// ---- The project operation ----

int TUvalueAndSAPProject::xaddIES_MITFileToProject_SAP10(const QString &FileToLoad,
                                                         const QString &RoomGroup) {
  // The version is held in hundredths: 1020 is shown as 10.20.
  const int version = IESImportSettings().TargetSAPVersion;
  const QString versionText = Format("%0.2f", version / 100.0);
  QString description;
  const QString file = QFileInfo(FileToLoad).fileName();
  if (!RoomGroup.isEmpty()) {
    description = Format("%s in %s SAP %s Dwelling", RoomGroup, file, versionText);
  } else {
    // Without a group the name is built from the next building number. In quiet mode it is used as
    // it stands; otherwise the user may change it, an empty answer asks again, and cancelling
    // returns -1 before anything is created.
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
  // Each try starts from the base text, so a taken name X becomes Copy 1 of X, then Copy 2 of X,
  // and never a copy of a copy.
  for (int copy = 1; FindBuilding(description); ++copy)
    description = Format("Copy %d of %s", copy, base);
  // The dwelling is filled before the project knows of it. If the import throws, it is destroyed
  // here and the project's buildings and dirty flag are unchanged.
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  const int result = TLoadIES(dwelling.get()).loadIESMITorXMLFile(FileToLoad, RoomGroup, false);
  dwelling->BuildingDescription = description;
  if (version > 991)
    dwelling->SetAB(AB_CentralHeatingPump2013, true);
  AddBuilding(std::move(dwelling));
  SetDirty(true);
  return result;
}
